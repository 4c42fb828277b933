#include "GEngineOpenGL.h"

#include "GDebugEngine.h"

#include <GL/glew.h>

#include <cstdio>

namespace {

GEngine::Counters& Count() { return GEngine::GetEngine()->MutableCounters(); }

const GEngine::DriverFeatures& Features() { return GEngine::GetEngine()->GetFeatures(); }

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

void BindTexture(GLuint name) {
  glBindTexture(GL_TEXTURE_2D, name);
  ++Count().TextureBinds;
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

GLenum GLPrimitive(GEngine::PRIMITIVETYPE type) {
  switch (type) {
    case GEngine::PT_POINTLIST:
      return GL_POINTS;
    case GEngine::PT_LINELIST:
      return GL_LINES;
    case GEngine::PT_LINESTRIP:
      return GL_LINE_STRIP;
    case GEngine::PT_TRIANGLELIST:
      return GL_TRIANGLES;
    case GEngine::PT_TRIANGLESTRIP:
      return GL_TRIANGLE_STRIP;
    case GEngine::PT_TRIANGLEFAN:
      return GL_TRIANGLE_FAN;
  }
  return GL_POINTS;
}

GLenum GLBlendFactor(int32_t value, GLenum keep) {
  switch (value) {
    case GEngine::BLEND_ONE:
      return GL_ONE;
    case GEngine::BLEND_SRCALPHA:
      return GL_SRC_ALPHA;
    case GEngine::BLEND_INVSRCALPHA:
      return GL_ONE_MINUS_SRC_ALPHA;
    case GEngine::BLEND_DESTCOLOR:
      return GL_DST_COLOR;
  }
  return keep;
}

void Enable(GLenum capability, bool on) {
  if (on)
    glEnable(capability);
  else
    glDisable(capability);
}

// A Direct3D texture argument as a GL combiner source; others keep `keep`.
uint32_t GLSource(uint32_t argument, uint32_t keep) {
  switch (argument) {
    case GEngine::TA_DIFFUSE:
      return GL_PRIMARY_COLOR;
    case GEngine::TA_CURRENT:
      return GL_PREVIOUS;
    case GEngine::TA_TEXTURE:
      return GL_TEXTURE;
    case GEngine::TA_TFACTOR:
      return GL_CONSTANT;
  }
  return keep;
}

// Pointers into a bound buffer are offsets: computed as numbers, never as
// arithmetic on a null pointer.
const void* At(uintptr_t base, int32_t offset) {
  return reinterpret_cast<const void*>(base + static_cast<uintptr_t>(offset));
}

void SetClientTexCoords(GEngine::TInternalState& state, uint32_t unit, bool on) {
  if (state.Stages[unit].TexCoordArray == on) return;
  glClientActiveTexture(GL_TEXTURE0 + unit);
  if (on)
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  else
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  state.Stages[unit].TexCoordArray = on;
}

// Points the arrays at vertices laid out by the current format from `base`
// (a pointer, or an offset into the bound vertex buffer), then brings the
// stages' textures and combiners up to date.
void SetUpArrays(GEngine::TInternalState& state, uintptr_t base, int32_t stride) {
  const GEngine::VertexLayout& layout = state.Layout;
  if (layout.TexPairs > 0) {
    SetClientTexCoords(state, 0, true);
    glClientActiveTexture(GL_TEXTURE0);
    glTexCoordPointer(2, GL_FLOAT, stride, At(base, layout.TexOffset0));
    if (layout.TexPairs == 1) {
      SetClientTexCoords(state, 1, false);
    } else {
      SetClientTexCoords(state, 1, true);
      glClientActiveTexture(GL_TEXTURE1);
      glTexCoordPointer(2, GL_FLOAT, stride, At(base, layout.TexOffset1));
    }
  } else {
    SetClientTexCoords(state, 0, false);
    SetClientTexCoords(state, 1, false);
  }
  glClientActiveTexture(GL_TEXTURE0);

  uint32_t wanted = GEngine::TInternalState::kVertexArray;
  // A format without a colour draws in GL's current colour.
  if (layout.ColourOffset >= 0) {
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, At(base, layout.ColourOffset));
    wanted |= GEngine::TInternalState::kColourArray;
  }
  glVertexPointer(layout.PositionCount, GL_FLOAT, stride, At(base, 0));
  // Each array is switched only when it changes; both stay on after.
  state.SetClientState(wanted);
  state.SyncSamplers();
}

}  // namespace

// --- Sampler tables ------------------------------------------------------

const uint32_t minmipmap[9] = {
    GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST_MIPMAP_LINEAR,  // none
    GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST_MIPMAP_LINEAR,  // point
    GL_LINEAR,  GL_LINEAR_MIPMAP_NEAREST,  GL_LINEAR_MIPMAP_LINEAR,   // linear
};

uint32_t MinFilterFor(int32_t minCode, int32_t mipCode) {
  if (minCode < 0 || minCode > 2) minCode = 0;
  if (mipCode < 0 || mipCode > 2) mipCode = 0;
  return minmipmap[minCode * 3 + mipCode];
}

uint32_t nominmipmap(uint32_t filter) {
  switch (filter) {
    case GL_NEAREST_MIPMAP_NEAREST:
    case GL_NEAREST_MIPMAP_LINEAR:
      return GL_NEAREST;
    case GL_LINEAR_MIPMAP_NEAREST:
    case GL_LINEAR_MIPMAP_LINEAR:
      return GL_LINEAR;
  }
  return filter;
}

uint32_t IndexByteOffset(uint32_t indexSize, uint32_t startIndex) { return startIndex * indexSize; }

bool OGLTexParams::operator==(const OGLTexParams& other) const {
  return WrapS == other.WrapS && WrapT == other.WrapT && MagFilter == other.MagFilter &&
         MinFilter == other.MinFilter && LodBias == other.LodBias;
}

OGLTexParams OGLTexParams::Defaults() {
  return OGLTexParams{GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR, 0.0f};
}

// --- Recorded state ------------------------------------------------------

bool GEngine::TInternalState::TexEnvState::operator==(const TexEnvState& other) const {
  return ColourArg1 == other.ColourArg1 && ColourArg2 == other.ColourArg2 &&
         AlphaArg1 == other.AlphaArg1 && AlphaArg2 == other.AlphaArg2 &&
         ColourOp == other.ColourOp && AlphaOp == other.AlphaOp;
}

GEngine::TInternalState::TexEnvState GEngine::TInternalState::TexEnvState::Defaults() {
  return TexEnvState{GL_TEXTURE, GL_PREVIOUS, GL_TEXTURE, GL_PREVIOUS, TOP_MODULATE, TOP_MODULATE};
}

void GEngine::TInternalState::TexEnvState::syncTexParams(const TexEnvState& requested, bool force) {
  const bool colourDiffers = requested.ColourArg1 != ColourArg1 ||
                             requested.ColourArg2 != ColourArg2 || requested.ColourOp != ColourOp;
  if (colourDiffers || force) {
    ColourArg1 = requested.ColourArg1;
    ColourArg2 = requested.ColourArg2;
    ColourOp = requested.ColourOp;
    GLenum combine = 0;
    GLenum sources[3] = {0, 0, 0};
    switch (ColourOp) {
      case TOP_DISABLE:
        combine = GL_REPLACE;
        sources[0] = GL_PREVIOUS;
        break;
      case TOP_SELECTARG1:
        combine = GL_REPLACE;
        sources[0] = ColourArg1;
        break;
      case TOP_SELECTARG2:
        combine = GL_REPLACE;
        sources[0] = ColourArg2;
        break;
      case TOP_MODULATE:
        combine = GL_MODULATE;
        sources[0] = ColourArg1;
        sources[1] = ColourArg2;
        break;
      case TOP_BLENDTEXTUREALPHA:
        combine = GL_INTERPOLATE;
        sources[0] = ColourArg1;
        sources[1] = ColourArg2;
        sources[2] = GL_TEXTURE;
        break;
    }
    if (combine != 0) {
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
      glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, static_cast<GLint>(combine));
      glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, static_cast<GLint>(sources[0]));
      glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
      if (sources[1] != 0) {
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, static_cast<GLint>(sources[1]));
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
      }
      if (sources[2] != 0) {
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB, static_cast<GLint>(sources[2]));
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, GL_SRC_ALPHA);
      }
      glTexEnvi(GL_TEXTURE_ENV, GL_RGB_SCALE, 1);
      ++Count().TexEnvIssues;
    }
  }

  const bool alphaDiffers = requested.AlphaArg1 != AlphaArg1 || requested.AlphaArg2 != AlphaArg2 ||
                            requested.AlphaOp != AlphaOp;
  if (alphaDiffers || force) {
    AlphaArg1 = requested.AlphaArg1;
    AlphaArg2 = requested.AlphaArg2;
    AlphaOp = requested.AlphaOp;
    GLenum combine = 0;
    GLenum sources[3] = {0, 0, 0};
    switch (AlphaOp) {
      case TOP_DISABLE:
        combine = GL_REPLACE;
        sources[0] = GL_PREVIOUS;
        break;
      case TOP_SELECTARG2:
        combine = GL_REPLACE;
        sources[0] = AlphaArg2;
        break;
      case TOP_MODULATE:
        combine = GL_MODULATE;
        sources[0] = AlphaArg1;
        sources[1] = AlphaArg2;
        break;
      case TOP_BLENDTEXTUREALPHA:
        combine = GL_INTERPOLATE;
        sources[0] = AlphaArg1;
        sources[1] = AlphaArg2;
        sources[2] = GL_TEXTURE;
        break;
    }
    if (combine != 0) {
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
      glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, static_cast<GLint>(combine));
      glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, static_cast<GLint>(sources[0]));
      glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
      if (sources[1] != 0) {
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, static_cast<GLint>(sources[1]));
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
      }
      if (sources[2] != 0) {
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_ALPHA, static_cast<GLint>(sources[2]));
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_ALPHA, GL_SRC_ALPHA);
      }
      glTexEnvi(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1);
      ++Count().TexEnvIssues;
    }
  }
}

GEngine::TInternalState::TInternalState()
    : SrcBlend(GL_SRC_ALPHA), DestBlend(GL_ONE_MINUS_SRC_ALPHA), AlphaFunc(GL_ALWAYS) {}

GEngine::TInternalState::~TInternalState() = default;

void GEngine::TInternalState::RecordSamplerState(uint32_t stage, SAMPLERSTATE state,
                                                 uint32_t value) {
  if (stage >= kStages) return;
  Stage& s = Stages[stage];
  switch (state) {
    case SAMP_ADDRESSU:
    case SAMP_ADDRESSV: {
      uint32_t& wrap = state == SAMP_ADDRESSU ? s.Params.WrapS : s.Params.WrapT;
      if (value == TADDRESS_WRAP) wrap = GL_REPEAT;
      if (value == TADDRESS_CLAMP) wrap = GL_CLAMP_TO_EDGE;
      break;
    }
    case SAMP_MAGFILTER:
      if (value == TEXF_NONE || value == TEXF_POINT) s.Params.MagFilter = GL_NEAREST;
      if (value == TEXF_LINEAR) s.Params.MagFilter = GL_LINEAR;
      break;
    case SAMP_MINFILTER:
    case SAMP_MIPFILTER:
      // Only none, point and linear index the filter table.
      if (value > TEXF_LINEAR) break;
      if (state == SAMP_MINFILTER)
        s.MinFilterCode = static_cast<int32_t>(value);
      else
        s.MipFilterCode = static_cast<int32_t>(value);
      s.Params.MinFilter = MinFilterFor(s.MinFilterCode, s.MipFilterCode);
      break;
  }
}

void GEngine::TInternalState::RecordTextureStageState(uint32_t stage, TEXTURESTAGESTATE state,
                                                      uint32_t value) {
  if (stage >= kStages) return;
  TexEnvState& wanted = Stages[stage].Wanted;
  switch (state) {
    case TSS_COLOROP:
      wanted.ColourOp = static_cast<int32_t>(value);
      break;
    case TSS_ALPHAOP:
      wanted.AlphaOp = static_cast<int32_t>(value);
      break;
    case TSS_COLORARG1:
      wanted.ColourArg1 = GLSource(value, wanted.ColourArg1);
      break;
    case TSS_COLORARG2:
      wanted.ColourArg2 = GLSource(value, wanted.ColourArg2);
      break;
    case TSS_ALPHAARG1:
      wanted.AlphaArg1 = GLSource(value, wanted.AlphaArg1);
      break;
    case TSS_ALPHAARG2:
      wanted.AlphaArg2 = GLSource(value, wanted.AlphaArg2);
      break;
  }
}

void GEngine::TInternalState::SyncSamplers() {
  for (uint32_t unit = 0; unit < kStages; ++unit) {
    Stage& stage = Stages[unit];
    const auto* texture = static_cast<const OGLTexture*>(stage.Requested);
    bool work = stage.Requested != stage.Bound;
    if (!work && texture)
      work = texture->GetParams() != stage.Params || stage.Wanted != stage.Applied;
    if (!work) continue;
    glActiveTexture(GL_TEXTURE0 + unit);
    stage.Bound = stage.Requested;
    if (texture) {
      BindTexture(texture->GetTextureName());
      texture->syncTexParams(stage.Params);
      stage.Applied.syncTexParams(stage.Wanted, false);
    } else {
      BindTexture(0);
    }
  }
}

void GEngine::TInternalState::SetClientTextureState(uint32_t unit, bool enabled) {
  if (unit >= kStages) return;
  SetClientTexCoords(*this, unit, enabled);
}

void GEngine::TInternalState::SetClientState(uint32_t bits) {
  const uint32_t changed = bits ^ ClientArrays;
  if (changed & kVertexArray) {
    if (bits & kVertexArray)
      glEnableClientState(GL_VERTEX_ARRAY);
    else
      glDisableClientState(GL_VERTEX_ARRAY);
  }
  if (changed & kColourArray) {
    if (bits & kColourArray)
      glEnableClientState(GL_COLOR_ARRAY);
    else
      glDisableClientState(GL_COLOR_ARRAY);
  }
  ClientArrays = bits;
}

// --- Render state on the device ------------------------------------------

int32_t GEngine::SetRenderState(RENDERSTATE state, int32_t value) {
  if (!state_) return 0;
  TInternalState& s = *state_;
  switch (state) {
    case RS_ZENABLE:
      Enable(GL_DEPTH_TEST, value != 0);
      break;
    case RS_FILLMODE:
      if (value == FILL_WIREFRAME) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
      if (value == FILL_SOLID) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
      break;
    case RS_ALPHATESTENABLE:
      Enable(GL_ALPHA_TEST, value != 0);
      break;
    case RS_SRCBLEND:
      s.SrcBlend = GLBlendFactor(value, s.SrcBlend);
      glBlendFunc(s.SrcBlend, s.DestBlend);
      break;
    case RS_DESTBLEND:
      s.DestBlend = GLBlendFactor(value, s.DestBlend);
      glBlendFunc(s.SrcBlend, s.DestBlend);
      break;
    case RS_ALPHAREF:
      s.AlphaRef = static_cast<float>(value) / 255.0f;
      glAlphaFunc(s.AlphaFunc, s.AlphaRef);
      break;
    case RS_ALPHAFUNC:
      if (value == CMP_GREATER) s.AlphaFunc = GL_GREATER;
      glAlphaFunc(s.AlphaFunc, s.AlphaRef);
      break;
    case RS_ALPHABLENDENABLE:
      Enable(GL_BLEND, value != 0);
      break;
    case RS_LIGHTING:
      Enable(GL_LIGHTING, value != 0);
      break;
  }
  return 0;
}

int32_t GEngine::SetSamplerState(uint32_t stage, SAMPLERSTATE state, uint32_t value) {
  if (state_) state_->RecordSamplerState(stage, state, value);
  return 0;
}

int32_t GEngine::SetTextureStageState(uint32_t stage, TEXTURESTAGESTATE state, uint32_t value) {
  if (state_) state_->RecordTextureStageState(stage, state, value);
  return 0;
}

int32_t GEngine::SetTexture(uint32_t stage, const ITexture* texture) {
  if (state_ && stage < TInternalState::kStages) state_->Stages[stage].Requested = texture;
  return 0;
}

int32_t GEngine::SetVertexFormat(int32_t fvf) {
  if (state_) state_->Layout = DecodeVertexFormat(fvf);
  return 0;
}

void GEngine::SetNormalBlendMode() {
  if (blendMode_ != RENDERMODE_BURN) return;
  blendMode_ = RENDERMODE_NORMAL;
  SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
  SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
}

void GEngine::SetBurnBlendMode() {
  if (blendMode_ == RENDERMODE_BURN) return;
  blendMode_ = RENDERMODE_BURN;
  SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
  SetRenderState(RS_DESTBLEND, BLEND_ONE);
}

void GEngine::SetRenderMode(RENDERMODE mode) {
  if (mode == RENDERMODE_NORMAL) SetNormalBlendMode();
  if (mode == RENDERMODE_BURN) SetBurnBlendMode();
}

void GEngine::SetPointFilter() {
  SetSamplerState(0, SAMP_MINFILTER, TEXF_POINT);
  SetSamplerState(0, SAMP_MAGFILTER, TEXF_POINT);
}

void GEngine::SetLinearFilter() {
  SetSamplerState(0, SAMP_MINFILTER, TEXF_LINEAR);
  SetSamplerState(0, SAMP_MAGFILTER, TEXF_LINEAR);
}

// Window shadows ask for a bias while they draw; each texture passes it to
// GL as its level-of-detail bias when it next differs.
void GEngine::SetMipMapBias(float bias) {
  if (!state_) return;
  for (TInternalState::Stage& stage : state_->Stages) stage.Params.LodBias = bias;
}

int32_t GEngine::DeviceRestore() {
  if (!state_) return 0;
  TInternalState& s = *state_;
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  glEnable(GL_BLEND);

  if (s.Backbuffer) {
    const auto* back = static_cast<const OGLRenderTarget*>(s.Backbuffer);
    glViewport(0, 0, static_cast<GLsizei>(back->GetWidth()),
               static_cast<GLsizei>(back->GetHeight()));
  }
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0.0, current_.Width, current_.Height, 0.0, 0.0, 1.0);
  glShadeModel(GL_SMOOTH);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  s.SrcBlend = GL_SRC_ALPHA;
  s.DestBlend = GL_ONE_MINUS_SRC_ALPHA;
  glBlendFunc(s.SrcBlend, s.DestBlend);
  s.AlphaFunc = GL_ALWAYS;
  s.AlphaRef = 0.0f;

  // Both units stay enabled for good; a unit with no texture passes the
  // previous colour through.
  for (uint32_t unit = 0; unit < TInternalState::kStages; ++unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glEnable(GL_TEXTURE_2D);
    s.Stages[unit].Applied.syncTexParams(s.Stages[unit].Applied, true);
  }
  return 0;
}

void GEngine::SetGlobalDeviceState() {
  SetRenderState(RS_ALPHAFUNC, CMP_GREATER);
  SetTexture(0, nullptr);
  SetRenderState(RS_LIGHTING, 0);
  for (uint32_t stage = 0; stage < TInternalState::kStages; ++stage) {
    SetSamplerState(stage, SAMP_MINFILTER, TEXF_LINEAR);
    SetSamplerState(stage, SAMP_MAGFILTER, TEXF_LINEAR);
    SetSamplerState(stage, SAMP_ADDRESSU, TADDRESS_CLAMP);
    SetSamplerState(stage, SAMP_ADDRESSV, TADDRESS_CLAMP);
    SetSamplerState(stage, SAMP_MIPFILTER, TEXF_LINEAR);
  }
  SetRenderState(RS_ALPHABLENDENABLE, 1);
  SetRenderState(RS_ALPHATESTENABLE, 1);
  SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
  SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
  SetNormalBlendMode();
  SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
  SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
  SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
  SetVertexFormat(FVF_TLVERTEX);
}

// --- Buffers -------------------------------------------------------------

OGLBuffer::OGLBuffer(uint32_t target, uint32_t size)
    : target_(target), usage_(GL_DYNAMIC_DRAW), size_(size) {
  glGenBuffers(1, &bufferName_);
  glBindBuffer(target_, bufferName_);
  glBufferData(target_, size_, nullptr, usage_);
  // Without map-buffer-range, the APPLE path flushes the locked range
  // itself at unlock.
  const GEngine::DriverFeatures& features = Features();
  if (features.AppleFlushBufferRange && !features.MapBufferRange)
    glBufferParameteriAPPLE(target_, GL_BUFFER_FLUSHING_UNMAP_APPLE, GL_FALSE);
  glBindBuffer(target_, 0);
}

OGLBuffer::~OGLBuffer() {
  if (bufferName_ == 0 || !GEngine::IsActive()) return;
  glDeleteBuffers(1, &bufferName_);
  ++Count().GLDeletes;
}

int32_t OGLBuffer::LockBuffer(uint32_t offset, uint32_t size, void** out, int32_t flags) {
  if (size == 0) size = size_;
  lockedOffset_ = offset;
  lockedSize_ = size;
  ++Count().BufferLocks;
  glBindBuffer(target_, bufferName_);
  void* mapped = nullptr;
  if (Features().MapBufferRange) {
    GLbitfield access = (flags & GEngine::LOCK_READONLY) ? GL_MAP_READ_BIT : GL_MAP_WRITE_BIT;
    if (flags & GEngine::LOCK_NOOVERWRITE) access |= GL_MAP_INVALIDATE_RANGE_BIT;
    if (flags & GEngine::LOCK_DISCARD) access |= GL_MAP_INVALIDATE_BUFFER_BIT;
    mapped = glMapBufferRange(target_, offset, size, access);
  } else {
    mapped = glMapBuffer(target_, (flags & GEngine::LOCK_READONLY) ? GL_READ_ONLY : GL_READ_WRITE);
    if (mapped) mapped = static_cast<char*>(mapped) + offset;
  }
  if (out) *out = mapped;
  // A buffer the driver will not map (one already mapped, say) is a
  // failed lock, as Direct3D reports it.
  return mapped ? 0 : -1;
}

// The buffer leaves its target with the unlock: a client-memory draw that
// followed with the buffer still bound would read its vertex pointers as
// offsets into the buffer.
int32_t OGLBuffer::UnlockBuffer() {
  const GEngine::DriverFeatures& features = Features();
  if (features.AppleFlushBufferRange && !features.MapBufferRange && lockedSize_ != 0)
    glFlushMappedBufferRangeAPPLE(target_, lockedOffset_, lockedSize_);
  glUnmapBuffer(target_);
  glBindBuffer(target_, 0);
  return 0;
}

OGLVertexBuffer::OGLVertexBuffer(uint32_t size) : OGLBuffer(GL_ARRAY_BUFFER, size) {}

int32_t OGLVertexBuffer::Lock(uint32_t offset, uint32_t size, void** out, int32_t flags) {
  return LockBuffer(offset, size, out, flags);
}

int32_t OGLVertexBuffer::Unlock() { return UnlockBuffer(); }

OGLIndexBuffer::OGLIndexBuffer(uint32_t size, int32_t format)
    : OGLBuffer(GL_ELEMENT_ARRAY_BUFFER, size), indexSize_(IndexSizeForFormat(format)) {}

int32_t OGLIndexBuffer::Lock(uint32_t offset, uint32_t size, void** out, int32_t flags) {
  return LockBuffer(offset, size, out, flags);
}

int32_t OGLIndexBuffer::Unlock() { return UnlockBuffer(); }

uint32_t OGLIndexBuffer::IndexSizeForFormat(int32_t format) {
  return format == GEngine::FMT_INDEX16 ? 2 : 4;
}

int32_t GEngine::CreateVertexBuffer(uint32_t size, int32_t, int32_t, IVertexBuffer** out) {
  if (!out) return -1;
  *out = nullptr;
  if (!IsActive()) return -1;
  *out = new OGLVertexBuffer(size);
  return 0;
}

int32_t GEngine::CreateIndexBuffer(uint32_t size, int32_t, int32_t format, IIndexBuffer** out) {
  if (!out) return -1;
  *out = nullptr;
  if (!IsActive()) return -1;
  *out = new OGLIndexBuffer(size, format);
  return 0;
}

int32_t GEngine::SetStreamSource(uint32_t, IVertexBuffer* buffer, uint32_t offset, uint32_t) {
  if (!state_) return 0;
  state_->StreamOffset = offset;
  if (buffer) buffer->AddRef();
  if (state_->StreamVertices) state_->StreamVertices->Release();
  state_->StreamVertices = buffer;
  return 0;
}

int32_t GEngine::SetIndices(IIndexBuffer* buffer) {
  if (!state_) return 0;
  if (buffer) buffer->AddRef();
  if (state_->StreamIndices) state_->StreamIndices->Release();
  state_->StreamIndices = buffer;
  return 0;
}

// --- Draw calls ----------------------------------------------------------

int32_t GEngine::DrawPrimitiveUP(PRIMITIVETYPE type, uint32_t primitiveCount, const void* vertices,
                                 uint32_t stride) {
  if (!state_ || !vertices) return 0;
  const uint32_t count = PrimitiveVertexCount(type, primitiveCount);
  if (count == 0) return 0;
  const int32_t step = stride != 0 ? static_cast<int32_t>(stride) : state_->Layout.Stride;
  SetUpArrays(*state_, reinterpret_cast<uintptr_t>(vertices), step);
  glDrawArrays(GLPrimitive(type), 0, static_cast<GLsizei>(count));
  ++counters_.DrawCalls;
  return 0;
}

int32_t GEngine::DrawIndexedPrimitive(PRIMITIVETYPE type, uint32_t baseVertex, uint32_t minIndex,
                                      uint32_t vertexCount, uint32_t startIndex,
                                      uint32_t primitiveCount) {
  // Without both buffers the offsets below would be read as addresses.
  if (!state_ || !state_->StreamVertices || !state_->StreamIndices) return 0;
  const uint32_t count = PrimitiveVertexCount(type, primitiveCount);
  if (count == 0) return 0;
  TInternalState& s = *state_;
  const auto* vertices = static_cast<const OGLVertexBuffer*>(s.StreamVertices);
  const auto* indices = static_cast<const OGLIndexBuffer*>(s.StreamIndices);
  glBindBuffer(GL_ARRAY_BUFFER, vertices->GetBufferName());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->GetBufferName());

  const int32_t stride = s.Layout.Stride;
  uintptr_t base = s.StreamOffset;
  if (baseVertex != 0 && !features_.DrawElementsBaseVertex)
    base += static_cast<uintptr_t>(baseVertex) * static_cast<uintptr_t>(stride);
  SetUpArrays(s, base, stride);

  const GLenum indexType = indices->GetIndexSize() == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  const void* offset =
      At(0, static_cast<int32_t>(IndexByteOffset(indices->GetIndexSize(), startIndex)));
  const GLenum primitive = GLPrimitive(type);
  if (features_.DrawElementsBaseVertex)
    glDrawRangeElementsBaseVertex(primitive, minIndex, minIndex + vertexCount,
                                  static_cast<GLsizei>(count), indexType, offset,
                                  static_cast<GLint>(baseVertex));
  else if (features_.DrawRangeElements)
    glDrawRangeElements(primitive, minIndex, minIndex + vertexCount, static_cast<GLsizei>(count),
                        indexType, offset);
  else
    glDrawElements(primitive, static_cast<GLsizei>(count), indexType, offset);
  ++counters_.DrawCalls;

  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  return 0;
}

// --- Textures ------------------------------------------------------------

OGLTexture::OGLTexture(const std::string& name, uint32_t width, uint32_t height,
                       uint32_t internalFormat, uint32_t pixelFormat) {
  name_ = name;
  width_ = width;
  height_ = height;
  if (!GEngine::IsActive()) return;
  ScopedTextureBinding keep;
  glGenTextures(1, &textureName_);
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
  if (GEngine::IsActive()) {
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
  return target;
}

OGLRenderTarget::~OGLRenderTarget() {
  if (framebuffer_ != 0 && GEngine::IsActive()) DeleteFramebuffer(framebuffer_);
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

