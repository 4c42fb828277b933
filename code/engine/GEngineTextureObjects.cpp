// GL textures and the framebuffer render targets made on them.
#include "GEngineOpenGL.h"

#include "GDebugEngine.h"
#include "GEngineOpenGLInternal.h"

#include <GL/glew.h>

using namespace OGLInternal;

namespace {

// Framebuffer objects through ARB's entry points where the driver has them,
// else through EXT's. Binding GL_FRAMEBUFFER sets the read and the draw
// framebuffer together, which keeps the two alike.
void GenFramebuffer(GLuint* name) {
  if (Features().ArbFramebuffer)
    glGenFramebuffers(1, name);
  else
    glGenFramebuffersEXT(1, name);
}

void BindFramebuffer(GLuint name) {
  if (Features().ArbFramebuffer)
    glBindFramebuffer(GL_FRAMEBUFFER, name);
  else
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, name);
}

GLuint CurrentFramebuffer() {
  GLint name = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
  return static_cast<GLuint>(name);
}

void AttachTexture(GLuint texture) {
  if (Features().ArbFramebuffer)
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  else
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture,
                              0);
}

GLenum FramebufferStatus() {
  if (Features().ArbFramebuffer) return glCheckFramebufferStatus(GL_FRAMEBUFFER);
  return glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
}

void DeleteFramebuffer(GLuint name) {
  if (Features().ArbFramebuffer)
    glDeleteFramebuffers(1, &name);
  else
    glDeleteFramebuffersEXT(1, &name);
  ++Count().GLDeletes;
}

// Uploads and copies bind their texture on whichever unit is active. The
// stages remember what each unit has bound and skip a bind they think is
// done, so such work puts the unit's binding back as it found it.
class ScopedTextureBinding {
 public:
  ScopedTextureBinding() { glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous_); }
  ~ScopedTextureBinding() { BindTexture(static_cast<GLuint>(previous_)); }
  ScopedTextureBinding(const ScopedTextureBinding&) = delete;
  ScopedTextureBinding& operator=(const ScopedTextureBinding&) = delete;

 private:
  GLint previous_ = 0;
};

int64_t BytesPerPixel(uint32_t internalFormat) {
  switch (internalFormat) {
    case GL_RGB:
    case GL_RGB8:
      return 3;
    case GL_LUMINANCE_ALPHA:
      return 2;
    case GL_LUMINANCE:
    case GL_ALPHA:
      return 1;
  }
  return 4;
}

}  // namespace

// --- Textures ------------------------------------------------------------

OGLTexture::OGLTexture(const std::string& name, uint32_t width, uint32_t height,
                       uint32_t internalFormat, uint32_t pixelFormat) {
  name_ = name;
  width_ = width;
  height_ = height;
  if (!GEngine::IsActive()) return;
  ScopedTextureBinding keep;
  glGenTextures(1, &textureName_);
  device_ = GEngine::GetEngine()->GetDeviceGeneration();
  BindTexture(textureName_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), static_cast<GLsizei>(width),
               static_cast<GLsizei>(height), 0, pixelFormat, GL_UNSIGNED_BYTE, nullptr);
  // A size the driver refused holds nothing.
  GLint madeWidth = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &madeWidth);
  if (madeWidth != 0)
    bytes_ =
        static_cast<int64_t>(width) * static_cast<int64_t>(height) * BytesPerPixel(internalFormat);
  ++Count().LiveTextures;
  Count().LiveTextureBytes += bytes_;
}

OGLTexture* OGLTexture::CreateBlank(const std::string& name, uint32_t width, uint32_t height,
                                    uint32_t internalFormat, uint32_t pixelFormat) {
  if (!GEngine::IsActive()) return nullptr;
  return new OGLTexture(name, width, height, internalFormat, pixelFormat);
}

OGLTexture::~OGLTexture() {
  // A stage that still names this texture would take a later texture at the
  // same address for one already bound and skip its bind; GL itself unbinds
  // a deleted texture from the units.
  GEngine::TInternalState* state = GEngine::GetEngine()->GetState();
  if (state) {
    for (GEngine::TInternalState::Stage& stage : state->Stages) {
      if (stage.Bound == this) stage.Bound = nullptr;
      if (stage.Requested == this) stage.Requested = nullptr;
    }
  }
  if (textureName_ == 0) return;
  // A texture that outlived its context has no name under the next one:
  // the same number there is some other picture.
  if (GEngine::IsActive() && device_ == GEngine::GetEngine()->GetDeviceGeneration()) {
    glDeleteTextures(1, &textureName_);
    ++Count().GLDeletes;
  }
  --Count().LiveTextures;
  Count().LiveTextureBytes -= bytes_;
}

GEngine::IRenderTarget* OGLTexture::GetRenderTarget() {
  if (!renderTarget_) renderTarget_ = OGLRenderTarget::CreateForTexture(this);
  if (renderTarget_) renderTarget_->AddRef();
  return renderTarget_;
}

void OGLTexture::Clear() {
  GEngine::IRenderTarget* target = GetRenderTarget();
  if (!target) return;
  const GLuint previous = CurrentFramebuffer();
  BindFramebuffer(static_cast<OGLRenderTarget*>(target)->GetFramebuffer());
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  BindFramebuffer(previous);
  target->Release();
}

void OGLTexture::CopyBGRAImageData(int32_t x, int32_t y, int32_t width, int32_t height,
                                   const void* pixels) {
  if (textureName_ == 0 || !pixels) return;
  ScopedTextureBinding keep;
  BindTexture(textureName_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
}

bool OGLTexture::CopyTextureData(int32_t destX, int32_t destY, int32_t srcX, int32_t srcY,
                                 int32_t width, int32_t height, const GEngine::ITexture* source) {
  if (!source || textureName_ == 0) return false;
  GEngine::IRenderTarget* target = const_cast<GEngine::ITexture*>(source)->GetRenderTarget();
  if (!target) return false;
  const GLuint previous = CurrentFramebuffer();
  BindFramebuffer(static_cast<OGLRenderTarget*>(target)->GetFramebuffer());
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  {
    ScopedTextureBinding keep;
    BindTexture(textureName_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, destX, destY, srcX, srcY, width, height);
  }
  BindFramebuffer(previous);
  target->Release();
  return true;
}

void OGLTexture::syncTexParams(const OGLTexParams& params) const {
  if (params.WrapS != params_.WrapS) {
    params_.WrapS = params.WrapS;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(params.WrapS));
  }
  if (params.WrapT != params_.WrapT) {
    params_.WrapT = params.WrapT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(params.WrapT));
  }
  if (params.MagFilter != params_.MagFilter) {
    params_.MagFilter = params.MagFilter;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(params.MagFilter));
  }
  if (params.MinFilter != params_.MinFilter) {
    params_.MinFilter = params.MinFilter;
    // A texture without levels would be incomplete under a mipmap filter.
    const uint32_t filter = hasMipLevels_ ? params.MinFilter : nominmipmap(params.MinFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
  }
  if (params.LodBias != params_.LodBias) {
    params_.LodBias = params.LodBias;
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, params.LodBias);
  }
}

// --- Render targets ------------------------------------------------------

OGLRenderTarget::OGLRenderTarget(const std::string& name, uint32_t framebuffer, uint32_t width,
                                 uint32_t height)
    : name_(name), framebuffer_(framebuffer), width_(width), height_(height) {}

OGLRenderTarget* OGLRenderTarget::CreateForTexture(OGLTexture* texture) {
  if (!texture || !GEngine::IsActive() || texture->GetTextureName() == 0) return nullptr;
  GLuint framebuffer = 0;
  GenFramebuffer(&framebuffer);
  const GLuint previous = CurrentFramebuffer();
  BindFramebuffer(framebuffer);
  AttachTexture(texture->GetTextureName());
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  // Kept either way, as it draws nothing: but the log says which target
  // and why, so a blank portrait or page can be traced.
  const GLenum status = FramebufferStatus();
  if (status != GL_FRAMEBUFFER_COMPLETE)
    GetDebug()->Error("Render target [%s] framebuffer incomplete: status 0x%04x",
                      texture->GetName().c_str(), static_cast<unsigned>(status));
  BindFramebuffer(previous);
  auto* target = new OGLRenderTarget(texture->GetName(), framebuffer, texture->GetWidth(),
                                     texture->GetHeight());
  target->texture_ = texture;
  target->device_ = GEngine::GetEngine()->GetDeviceGeneration();
  return target;
}

OGLRenderTarget::~OGLRenderTarget() {
  if (framebuffer_ != 0 && GEngine::IsActive() &&
      device_ == GEngine::GetEngine()->GetDeviceGeneration())
    DeleteFramebuffer(framebuffer_);
}

int32_t GEngine::SetCurrentRenderTarget(int32_t, IRenderTarget* target) {
  if (target) target->AddRef();
  if (currentTarget_) currentTarget_->Release();
  currentTarget_ = target;
  if (!target || !state_) return 0;

  const auto* chosen = static_cast<const OGLRenderTarget*>(target);
  BindFramebuffer(chosen->GetFramebuffer());
  if (!chosen->IsBackbuffer()) glDrawBuffer(GL_COLOR_ATTACHMENT0);
  // The back buffer's viewport covers its drawable in pixels, as
  // RestoreViewport's does, while the projection keeps UI units.
  const double width = chosen->IsBackbuffer() ? current_.Width : chosen->GetWidth();
  const double height = chosen->IsBackbuffer() ? current_.Height : chosen->GetHeight();
  glViewport(0, 0, static_cast<GLsizei>(chosen->GetWidth()),
             static_cast<GLsizei>(chosen->GetHeight()));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0.0, width, height, 0.0, 0.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  return 0;
}

GEngine::IRenderTarget* GEngine::GetCurrentRenderTarget(uint32_t) {
  if (currentTarget_) currentTarget_->AddRef();
  return currentTarget_;
}

bool GEngine::IsTextureDimensionsSupported(int32_t width, int32_t height) {
  if (width > features_.MaxTextureSize || height > features_.MaxTextureSize) return false;
  if (!IsActive() || width <= 0 || height <= 0) return false;
  glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  GLint made = 0;
  glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &made);
  return made != 0;
}
