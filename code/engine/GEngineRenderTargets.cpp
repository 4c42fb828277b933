// Render targets by name, the size rule of the screen-sized ones and the
// copy from one target to another (the transition's screen snapshot).
#include "GEngine.h"

#include <GL/glew.h>

#include <algorithm>

#include "GDebugEngine.h"
#include "GEngineOpenGL.h"

namespace {

// Line buffers of the drawing-log and error-log messages.
constexpr size_t kInitialisingBytes = 512;
constexpr size_t kDuplicateBytes = 256;

// Above the classic cap, a target this long is made where the device takes it.
constexpr int32_t kClassicTargetCap = 4096;
constexpr int32_t kWideTargetSide = 8192;

const GEngine::DriverFeatures& Features() { return GEngine::GetEngine()->GetFeatures(); }

void BindReadFramebuffer(GLuint name) {
  if (Features().ArbFramebuffer)
    glBindFramebuffer(GL_READ_FRAMEBUFFER, name);
  else
    glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, name);
}

void BindDrawFramebuffer(GLuint name) {
  if (Features().ArbFramebuffer)
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, name);
  else
    glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, name);
}

void BindBothFramebuffers(GLuint name) {
  if (Features().ArbFramebuffer)
    glBindFramebuffer(GL_FRAMEBUFFER, name);
  else
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, name);
}

void Blit(GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0, GLint dx1, GLint dy1,
          GLenum filter) {
  if (Features().ArbFramebuffer)
    glBlitFramebuffer(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, GL_COLOR_BUFFER_BIT, filter);
  else
    glBlitFramebufferEXT(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, GL_COLOR_BUFFER_BIT, filter);
}

// A rectangle of a target in GL's framebuffer rows. Callers give rows top
// down; the back buffer counts them from its bottom, a texture target from
// its first row, which is the row a screen copy puts the screen's top in.
struct GLBox {
  int32_t Left, Right;
  int32_t TopEdge, BottomEdge;  // GL y of the rectangle's top and bottom edges
};

GLBox ToGL(const OGLRenderTarget& target, const RECT& r) {
  if (!target.IsBackbuffer()) return {r.left, r.right, r.top, r.bottom};
  const int32_t height = static_cast<int32_t>(target.GetHeight());
  return {r.left, r.right, height - r.top, height - r.bottom};
}

// The back buffer's rectangles come in UI units; high-density drawables
// have more pixels than that.
RECT ToPixels(const OGLRenderTarget& target, const RECT& r, int32_t uiWidth, int32_t uiHeight) {
  if (!target.IsBackbuffer() || uiWidth <= 0 || uiHeight <= 0) return r;
  const int64_t w = target.GetWidth();
  const int64_t h = target.GetHeight();
  return {static_cast<int32_t>(r.left * w / uiWidth), static_cast<int32_t>(r.top * h / uiHeight),
          static_cast<int32_t>(r.right * w / uiWidth),
          static_cast<int32_t>(r.bottom * h / uiHeight)};
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

int32_t GEngine::GetRenderTargetDimension(int32_t size) {
  if (size <= 512) return 512;
  if (size <= 1024) return 1024;
  if (size <= 2048) return 2048;
  if (size <= kClassicTargetCap) return kClassicTargetCap;
  // Wider screens would lose their right part from the snapshot and the
  // icon cache at 4096; without a device nothing longer is promised.
  if (GetEngine()->IsTextureDimensionsSupported(kWideTargetSide, 1)) return kWideTargetSide;
  return kClassicTargetCap;
}

void GEngine::CreateRenderTarget(int32_t width, int32_t height, const std::string& name,
                                 bool alpha) {
  char line[kInitialisingBytes];
  std::snprintf(line, sizeof(line), "Initialising Render target of %d X %d %s", width, height,
                name.c_str());
  DebugOut(line);
  if (HasTexture(name)) {
    char duplicate[kDuplicateBytes];
    std::snprintf(duplicate, sizeof(duplicate), "Error!, render target duplicate name [%s]",
                  name.c_str());
    GetDebug()->ErrorOut(duplicate);
    return;
  }
  const GLenum format = alpha ? GL_RGBA : GL_RGB;
  OGLTexture* made =
      OGLTexture::CreateBlank(name, static_cast<uint32_t>(std::max(width, 0)),
                              static_cast<uint32_t>(std::max(height, 0)), format, format);
  if (!made) return;
  AddTexturePointer(made);
  DebugOut(name.c_str());
}

int32_t GEngine::StretchRect(IRenderTarget* source, const RECT* sourceRect, IRenderTarget* dest,
                             const RECT* destRect, TEXTUREFILTER filter) {
  if (!state_ || !source || !dest || !IsActive()) return 0;
  const auto& from = *static_cast<const OGLRenderTarget*>(source);
  const auto& to = *static_cast<const OGLRenderTarget*>(dest);
  auto whole = [this](const OGLRenderTarget& target) {
    if (target.IsBackbuffer()) return RECT{0, 0, current_.Width, current_.Height};
    return RECT{0, 0, static_cast<int32_t>(target.GetWidth()),
                static_cast<int32_t>(target.GetHeight())};
  };
  const RECT src = sourceRect ? *sourceRect : whole(from);
  const RECT dst = destRect ? *destRect : whole(to);
  IRenderTarget* kept = GetCurrentRenderTarget(0);

  if (features_.FramebufferBlit) {
    const GLBox s = ToGL(from, ToPixels(from, src, current_.Width, current_.Height));
    const GLBox d = ToGL(to, ToPixels(to, dst, current_.Width, current_.Height));
    BindReadFramebuffer(from.GetFramebuffer());
    glReadBuffer(from.IsBackbuffer() ? GL_BACK : GL_COLOR_ATTACHMENT0);
    BindDrawFramebuffer(to.GetFramebuffer());
    glDrawBuffer(to.IsBackbuffer() ? GL_BACK : GL_COLOR_ATTACHMENT0);
    // Bottom edge to bottom edge: a copy from the back buffer into a
    // texture turns over, so the screen's top row is the texture's first.
    Blit(s.Left, s.BottomEdge, s.Right, s.TopEdge, d.Left, d.BottomEdge, d.Right, d.TopEdge,
         filter == TEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    BindReadFramebuffer(0);
  } else if (SameRect(src, dst) && !to.IsBackbuffer()) {
    const RECT s = ToPixels(from, src, current_.Width, current_.Height);
    const int32_t width = s.right - s.left;
    const int32_t height = s.bottom - s.top;
    BindBothFramebuffers(from.GetFramebuffer());
    glReadBuffer(from.IsBackbuffer() ? GL_BACK : GL_COLOR_ATTACHMENT0);
    SetTexture(0, to.GetTexture());
    state_->SyncSamplers();
    glActiveTexture(GL_TEXTURE0);
    if (from.IsBackbuffer()) {
      // Row by row from the bottom up, so the copy has the blit's rows.
      const int32_t rows = static_cast<int32_t>(from.GetHeight());
      for (int32_t i = 0; i < height; ++i)
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, dst.left, dst.top + i, s.left, rows - 1 - (s.top + i),
                            width, 1);
    } else {
      glCopyTexSubImage2D(GL_TEXTURE_2D, 0, dst.left, dst.top, s.left, s.top, width, height);
    }
  } else if (!from.IsBackbuffer()) {
    // One textured quad over the destination rectangle, sampling the source
    // rectangle; no blending, so the copy is exact where it is not scaled.
    const GLBox d = ToGL(to, ToPixels(to, dst, current_.Width, current_.Height));
    BindBothFramebuffers(to.GetFramebuffer());
    if (!to.IsBackbuffer()) glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glViewport(d.Left, std::min(d.TopEdge, d.BottomEdge), d.Right - d.Left,
               std::abs(d.BottomEdge - d.TopEdge));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(dst.left, dst.right, to.IsBackbuffer() ? dst.bottom : dst.top,
            to.IsBackbuffer() ? dst.top : dst.bottom, 0.0, 1.0);
    glMatrixMode(GL_MODELVIEW);

    const float w = static_cast<float>(from.GetWidth());
    const float h = static_cast<float>(from.GetHeight());
    const float x0 = static_cast<float>(dst.left), x1 = static_cast<float>(dst.right);
    const float y0 = static_cast<float>(dst.top), y1 = static_cast<float>(dst.bottom);
    const float u0 = src.left / w, u1 = src.right / w, v0 = src.top / h, v1 = src.bottom / h;
    const _D3DTLVERTEX quad[4] = {{x0, y0, 0.0f, 1.0f, 0xFFFFFFFF, u0, v0},
                                  {x1, y0, 0.0f, 1.0f, 0xFFFFFFFF, u1, v0},
                                  {x0, y1, 0.0f, 1.0f, 0xFFFFFFFF, u0, v1},
                                  {x1, y1, 0.0f, 1.0f, 0xFFFFFFFF, u1, v1}};
    const VertexLayout layout = state_->Layout;
    const ITexture* stage0 = state_->Stages[0].Requested;
    const ITexture* stage1 = state_->Stages[1].Requested;
    const OGLTexParams params = state_->Stages[0].Params;
    state_->Stages[0].Params.MagFilter = filter == TEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
    state_->Stages[0].Params.MinFilter = filter == TEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
    const GLboolean blending = glIsEnabled(GL_BLEND);
    glDisable(GL_BLEND);
    SetVertexFormat(FVF_TLVERTEX);
    SetTexture(0, from.GetTexture());
    SetTexture(1, nullptr);
    DrawPrimitiveUP(PT_TRIANGLESTRIP, 2, quad, sizeof(_D3DTLVERTEX));
    if (blending) glEnable(GL_BLEND);
    state_->Layout = layout;
    state_->Stages[0].Params = params;
    SetTexture(0, stage0);
    SetTexture(1, stage1);
  } else {
    // Without blitting the back buffer can only be copied as it stands.
    Debug("StretchRect: a scaled copy of the back buffer needs framebuffer blitting");
  }

  // The kept target is bound again with its own viewport and projection.
  SetCurrentRenderTarget(0, kept);
  if (kept) kept->Release();
  return 0;
}
