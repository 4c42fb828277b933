#include "GEngine.h"

#include "BaseSprite.h"
#include "GDebugEngine.h"
#include "GEngineOpenGL.h"
#include "GVertexBuffer.h"
#include "PlatformUtils.h"
#include "SmartTexture.h"
#include "Utils.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cmath>
#include <cstdarg>
#include <set>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The engine, made by the first GetEngine and kept for the whole run.
GEngine* _engine = nullptr;

// 1 while the GL context exists. GL objects destroyed after it (buffers in
// static objects die at exit) must not call into a context that is gone.
SDL_atomic_t isActive;

// Formatted drawing-log lines are cut to this (a 512-byte buffer).
constexpr size_t kDebugMessageBytes = 511;
// The lock's waiting line is built in a 256-byte buffer.
constexpr size_t kWaitingLineBytes = 255;

const char kMissingTitle[] = "Missing OpenGL Extensions";

void Vertex(_D3DTLVERTEX& v, float x, float y, uint32_t colour) {
  v.x = x;
  v.y = y;
  v.z = 0.0f;
  v.rhw = 1.0f;
  v.colour = colour;
  v.u = 0.0f;
  v.v = 0.0f;
}

// The ortho projection every target and clip uses: y runs downwards.
void SetOrtho(double left, double right, double bottom, double top) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(left, right, bottom, top, 0.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
}

// Without a display to show it on, the box says what it would have said in
// the debug log, as every report of the game does.
void ShowMissingFeatures(const std::string& message) {
  PlatformUtils::MessageBox(PlatformUtils::ICON_ERROR, kMissingTitle, message, "OK", "");
}

std::string DisplayModeName(const GEngine::VideoMode& mode, size_t displays) {
  std::string name = std::to_string(mode.Width) + " x " + std::to_string(mode.Height);
  if (displays > 1) name += " Display(" + std::to_string(mode.Display) + ")";
  return name;
}

}  // namespace

bool GEngine::VideoMode::operator<(const VideoMode& other) const {
  if (Display != other.Display) return Display < other.Display;
  if (Width != other.Width) return Width > other.Width;
  return Height > other.Height;
}

int32_t GEngine::IManaged::Release() {
  const int32_t left = --refCount_;
  if (left == 0) delete this;
  return left;
}

GEngine::ITexture::~ITexture() {
  if (renderTarget_) renderTarget_->Release();
}

GEngine::GEngine() = default;

GEngine::~GEngine() = default;

GEngine* GEngine::GetEngine() {
  if (!_engine) _engine = new GEngine();
  return _engine;
}

bool GEngine::IsActive() { return SDL_AtomicGet(&isActive) != 0; }

bool GEngine::IsCurrentHere() const {
  return IsActive() && state_ && state_->Context && SDL_GL_GetCurrentContext() == state_->Context;
}

// --- Device life ---------------------------------------------------------

bool GEngine::Initialise(const char* title, const VideoMode& mode, bool windowed, void*) {
  state_.reset(new TInternalState());

  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  requested_ = mode;
  const int displays = SDL_GetNumVideoDisplays();
  if (requested_.Display >= displays || requested_.Display < 0) requested_.Display = 0;
  if (displays > 1) SDL_SetHint("SDL_VIDEO_MINIMIZE_ON_FOCUS_LOSS", "0");

  GetDebug()->Debug("Setting Resolution: %dx%d@%d [%s]", requested_.Width, requested_.Height,
                    requested_.Display, windowed ? "windowed" : "desktop");

  Uint32 flags = SDL_WINDOW_OPENGL;
  int32_t width = requested_.Width, height = requested_.Height;
  if (!windowed) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made at the desktop's size from the start: the window system makes it
    // full screen later, and SDL, which already counts it that size, reports
    // no change, so the back buffer would keep the windowed size and the
    // game would draw into a corner of the screen.
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(requested_.Display, &desktop) == 0) {
      width = desktop.w;
      height = desktop.h;
    }
  }
  const int position = SDL_WINDOWPOS_CENTERED_DISPLAY(requested_.Display);
  SDL_Window* window =
      SDL_CreateWindow(title ? title : "", position, position, width, height, flags);
  if (!window) {
    // No window, so nothing for the lock to make current either.
    state_.reset();
    return false;
  }
  state_->Window = window;

  current_ = requested_;
  windowed_ = windowed;
  // Desktop full screen takes the desktop's size.
  SDL_GetWindowSize(window, &current_.Width, &current_.Height);
  return true;
}

bool GEngine::Init3D() {
  if (!state_ || !state_->Window) return false;
  SDL_GLContext context = SDL_GL_CreateContext(state_->Window);
  if (!context) return false;
  state_->Context = context;
  ++deviceGeneration_;
  SDL_AtomicSet(&isActive, 1);

  const GLenum loaded = glewInit();
  if (loaded != GLEW_OK) {
    // Without the entry points no GL call may follow, and no GL object may
    // be made: the context goes again.
    Debug("glewInit failed: %s", reinterpret_cast<const char*>(glewGetErrorString(loaded)));
    SDL_AtomicSet(&isActive, 0);
    SDL_GL_DeleteContext(context);
    state_->Context = nullptr;
    return false;
  }

  const struct {
    const char* label;
    GLenum name;
  } kStrings[] = {{"OpenGL Vendor  : ", GL_VENDOR},
                  {"OpenGL Renderer: ", GL_RENDERER},
                  {"OpenGL Version : ", GL_VERSION}};
  for (const auto& line : kStrings) {
    const GLubyte* text = glGetString(line.name);
    GetDebug()->Debug("%s%s", line.label, text ? reinterpret_cast<const char*>(text) : "");
  }

  SDL_GL_SetSwapInterval(1);
  effectsReady_ = true;

  features_ = DriverFeatures();
  features_.ArbFramebuffer = GLEW_ARB_framebuffer_object;
  features_.ExtFramebuffer = GLEW_EXT_framebuffer_object;
  features_.FramebufferBlit = GLEW_EXT_framebuffer_blit || GLEW_ARB_framebuffer_object;
  features_.MapBufferRange = GLEW_ARB_map_buffer_range;
  features_.AppleFlushBufferRange = GLEW_APPLE_flush_buffer_range;
  features_.DrawElementsBaseVertex = GLEW_ARB_draw_elements_base_vertex;
  features_.DrawRangeElements = GLEW_EXT_draw_range_elements;
  features_.TextureCompressionS3TC = GLEW_EXT_texture_compression_s3tc;
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  features_.MaxTextureSize = largest;
  Debug(
      "Driver features: fbo %s, blit %d, map range %d, apple flush %d, base vertex %d, "
      "range elements %d, s3tc %d, largest texture %d",
      features_.ArbFramebuffer   ? "ARB"
      : features_.ExtFramebuffer ? "EXT"
                                 : "none",
      features_.FramebufferBlit, features_.MapBufferRange, features_.AppleFlushBufferRange,
      features_.DrawElementsBaseVertex, features_.DrawRangeElements,
      features_.TextureCompressionS3TC, features_.MaxTextureSize);

  std::string message = "Required OpenGL Extensions are not supported by your hardware.\n";
  bool missing = false;
  if (!GLEW_VERSION_2_0) {
    message += "OpenGL 2.0 or greater is required\n";
    missing = true;
  }
  if (!features_.ArbFramebuffer && !features_.ExtFramebuffer) {
    message += "Either ARB_framebuffer_object or EXT_framebuffer_object exteions is required\n";
    missing = true;
  }
  if (missing) {
    ShowMissingFeatures(message);
    return false;
  }

  DeviceResized();
  DeviceRestore();
  SetGlobalDeviceState();
  return true;
}

void GEngine::NotifyResized() { DeviceResized(); }

void GEngine::DeviceResized() {
  if (!state_ || !state_->Window) return;
  SDL_GetWindowSize(state_->Window, &current_.Width, &current_.Height);
  current_.Display = SDL_GetWindowDisplayIndex(state_->Window);
  requested_.Display = current_.Display;

  int drawableWidth = 0;
  int drawableHeight = 0;
  SDL_GL_GetDrawableSize(state_->Window, &drawableWidth, &drawableHeight);
  highDensity_ = current_.Width < drawableWidth;

  if (state_->Backbuffer) state_->Backbuffer->Release();
  state_->Backbuffer = new OGLRenderTarget("Backbuffer", 0, static_cast<uint32_t>(drawableWidth),
                                           static_cast<uint32_t>(drawableHeight));
  SetCurrentRenderTarget(0, state_->Backbuffer);
}

bool GEngine::ToggleFullscreen() {
  Debug("Engine: Starting to toggle fullscreen: %s", windowed_ ? "fullscreen" : "windowed");
  const bool wasWindowed = windowed_;
  windowed_ = !windowed_;
  if (state_ && state_->Window)
    SDL_SetWindowFullscreen(state_->Window, wasWindowed ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  DebugOut("Engine: finished toggle fullscreen");
  return true;
}

void GEngine::RaiseWindow() {
  if (state_ && state_->Window) SDL_RaiseWindow(state_->Window);
}

void GEngine::GetDesktopSize(int32_t, int32_t& width, int32_t& height) const {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    width = 0;
    height = 0;
    return;
  }
  width = mode.w;
  height = mode.h;
}

void GEngine::GetBackbufferSize(int32_t& width, int32_t& height) const {
  width = 0;
  height = 0;
  if (state_ && state_->Window) SDL_GetWindowSize(state_->Window, &width, &height);
}

std::vector<GEngine::VideoMode> GEngine::BuildDisplayModes(
    const std::vector<DisplayInfo>& displays) {
  // Ordered as VideoMode orders; the first of two equal modes stays, so the
  // desktop entry survives a listed mode of the same size.
  std::set<VideoMode> modes;
  for (const DisplayInfo& display : displays) {
    VideoMode desktop = display.Desktop;
    desktop.Name = "Full Desktop";
    if (displays.size() > 1) desktop.Name += " Display (" + std::to_string(desktop.Display) + ")";
    modes.insert(desktop);
    for (VideoMode mode : display.Modes) {
      mode.Display = desktop.Display;
      if (mode.Width >= desktop.Width && mode.Height >= desktop.Height) continue;
      mode.Name = DisplayModeName(mode, displays.size());
      modes.insert(mode);
    }
  }
  std::vector<VideoMode> list(modes.begin(), modes.end());
  for (VideoMode& mode : list)
    if (mode.Name.empty())
      mode.Name = std::to_string(mode.Width) + " x " + std::to_string(mode.Height);
  return list;
}

const std::vector<GEngine::VideoMode>* GEngine::GetDisplayModes() {
  if (!displayModes_.empty()) return &displayModes_;
  std::vector<DisplayInfo> displays;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(i, &desktop) != 0) continue;
    DisplayInfo info;
    info.Desktop.Width = desktop.w;
    info.Desktop.Height = desktop.h;
    info.Desktop.Display = i;
    const int listed = SDL_GetNumDisplayModes(i);
    for (int j = 0; j < listed; ++j) {
      SDL_DisplayMode mode;
      if (SDL_GetDisplayMode(i, j, &mode) != 0) continue;
      VideoMode entry;
      entry.Width = mode.w;
      entry.Height = mode.h;
      entry.Display = i;
      info.Modes.push_back(entry);
    }
    displays.push_back(info);
  }
  displayModes_ = BuildDisplayModes(displays);
  return &displayModes_;
}

void GEngine::Release() {
  GetDebug()->DebugOut("releasing GEngine");
  // The shared handles outlive the engine (a later start in the same
  // process finds them by name); their textures do not.
  CLoadedTexture::ReleaseAllTextures();
  for (auto& entry : textures_) entry.second->Release();
  textures_.clear();
  bitmapFolders_.clear();
  DeviceRelease();
  GetDebug()->DebugOut("GEngine Released");
}

void GEngine::DeviceRelease() {
  SDL_AtomicSet(&isActive, 0);
  if (currentTarget_) currentTarget_->Release();
  currentTarget_ = nullptr;
  inFrame_ = false;
  effectsReady_ = false;
  if (!state_) return;
  if (state_->Backbuffer) state_->Backbuffer->Release();
  state_->Backbuffer = nullptr;
  if (state_->StreamVertices) state_->StreamVertices->Release();
  state_->StreamVertices = nullptr;
  if (state_->StreamIndices) state_->StreamIndices->Release();
  state_->StreamIndices = nullptr;
  if (state_->Context) SDL_GL_DeleteContext(state_->Context);
  if (state_->Window) SDL_DestroyWindow(state_->Window);
  state_.reset();
}

SDL_Window* GEngine::GetWindow() const { return state_ ? state_->Window : nullptr; }

void* GEngine::GetContext() const { return state_ ? state_->Context : nullptr; }

// --- Frame ---------------------------------------------------------------

void GEngine::BeginRender() {
  if (!state_) return;
  // Every render-to-texture step selects the previous target again, so what
  // is bound here is the back buffer.
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  SetCurrentRenderTarget(0, state_->Backbuffer);
  inFrame_ = true;
  // Every burn draw restores normal blending itself, so GL already has it.
  blendMode_ = RENDERMODE_NORMAL;
}

void GEngine::EndRender() { inFrame_ = false; }

void GEngine::Flip() {
  // The shot is the finished frame, the one the swap is about to show; a
  // shot that cannot be written never holds the frame back.
  if (screenshotPending_) {
    screenshotPending_ = false;
    WriteScreenshot(screenshotPath_, screenshotFormat_, nullptr);
  }
  if (state_ && state_->Window) SDL_GL_SwapWindow(state_->Window);
}

void GEngine::ClearScreen(uint32_t colour) {
  if (!state_) return;
  glClearColor((colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f,
               ((colour >> 16) & 0xFF) / 255.0f, ((colour >> 24) & 0xFF) / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GEngine::Clear() { ClearScreen(0); }

// --- Viewport ------------------------------------------------------------

GEngine::Viewport GEngine::ClipViewportBox(const RECT& r, int32_t drawableW, int32_t drawableH,
                                           int32_t uiW, int32_t uiH) {
  Viewport box;
  // A window of no size has nothing to clip to.
  if (uiW <= 0 || uiH <= 0) return box;
  // Rounded to the nearest pixel, halves up, on both sides of the origin:
  // a list scrolled off the left edge keeps its pixels where they belong.
  auto scaled = [](int32_t pixels, int32_t units, int32_t value) {
    return static_cast<int32_t>(std::floor(static_cast<double>(pixels) * value / units + 0.5));
  };
  const int32_t x0 = scaled(drawableW, uiW, r.left);
  const int32_t x1 = scaled(drawableW, uiW, r.right);
  const int32_t yTop = scaled(drawableH, uiH, r.top);
  const int32_t yBottom = scaled(drawableH, uiH, r.bottom);
  box.X = x0;
  box.Y = drawableH - yBottom;
  box.Width = x1 - x0;
  box.Height = yBottom - yTop;
  return box;
}

void GEngine::RestoreViewport() {
  if (!state_ || !state_->Backbuffer) return;
  const auto* back = static_cast<const OGLRenderTarget*>(state_->Backbuffer);
  glViewport(0, 0, static_cast<GLsizei>(back->GetWidth()), static_cast<GLsizei>(back->GetHeight()));
  SetOrtho(0.0, current_.Width, current_.Height, 0.0);
}

void GEngine::ClipViewport(RECT r) {
  if (!state_ || !state_->Backbuffer) return;
  const auto* back = static_cast<const OGLRenderTarget*>(state_->Backbuffer);
  const Viewport box =
      ClipViewportBox(r, static_cast<int32_t>(back->GetWidth()),
                      static_cast<int32_t>(back->GetHeight()), current_.Width, current_.Height);
  glViewport(box.X, box.Y, box.Width, box.Height);
  SetOrtho(r.left, r.right, r.bottom, r.top);
}

void GEngine::ClipViewport(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  ClipViewport(RECT{left, top, right, bottom});
}

// --- Direct drawing ------------------------------------------------------

void GEngine::FillRect(const RECT* rect, uint32_t colour) {
  if (!rect) return;
  SetTexture(0, nullptr);
  _D3DTLVERTEX v[4];
  Vertex(v[0], rect->left, rect->top, colour);
  Vertex(v[1], rect->right, rect->top, colour);
  Vertex(v[2], rect->left, rect->bottom, colour);
  Vertex(v[3], rect->right, rect->bottom, colour);
  DrawPrimitiveUP(PT_TRIANGLESTRIP, 2, v, sizeof(_D3DTLVERTEX));
}

// The outline runs through the right and bottom edges themselves, one pixel
// outside what FillRect of the same rectangle covers.
void GEngine::FrameRect(const RECT* rect, uint32_t colour) {
  if (!rect) return;
  SetTexture(0, nullptr);
  _D3DTLVERTEX v[5];
  Vertex(v[0], rect->left, rect->top, colour);
  Vertex(v[1], rect->right, rect->top, colour);
  Vertex(v[2], rect->right, rect->bottom, colour);
  Vertex(v[3], rect->left, rect->bottom, colour);
  Vertex(v[4], rect->left, rect->top, colour);
  DrawPrimitiveUP(PT_LINESTRIP, 4, v, sizeof(_D3DTLVERTEX));
}

void GEngine::RenderLine(float x1, float y1, float x2, float y2, uint32_t colour) {
  SetTexture(0, nullptr);
  _D3DTLVERTEX v[2];
  Vertex(v[0], x1, y1, colour);
  Vertex(v[1], x2, y2, colour);
  DrawPrimitiveUP(PT_LINELIST, 1, v, sizeof(_D3DTLVERTEX));
}

void GEngine::RenderCircle(float x, float y, float radius, int32_t segments, uint32_t colour) {
  // No segments, no circle (and no step of 360 / 0 degrees).
  if (segments < 1) return;
  SetTexture(0, nullptr);
  std::vector<_D3DTLVERTEX> points(static_cast<size_t>(segments) + 1);
  for (int32_t i = 0; i <= segments; ++i) {
    const double angle = (i == segments ? 0.0 : 360.0 * i / segments) * kPi / 180.0;
    Vertex(points[i], static_cast<float>(x + std::sin(angle) * radius),
           static_cast<float>(y - std::cos(angle) * radius), colour);
  }
  DrawPrimitiveUP(PT_LINESTRIP, static_cast<uint32_t>(segments), points.data(),
                  sizeof(_D3DTLVERTEX));
}

void GEngine::FrameThickRect(const RECT* rect, uint32_t colour, float thickness) {
  if (!rect) return;
  const float half = thickness / 2.0f;
  auto band = [&](float left, float top, float right, float bottom) {
    const RECT whole = {static_cast<int32_t>(left), static_cast<int32_t>(top),
                        static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
    FillRect(&whole, colour);
  };
  const float l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
  band(l, t - half, r, t + half);  // top
  band(l, b - half, r, b + half);  // bottom
  band(l - half, t, l + half, b);  // left
  band(r - half, t, r + half, b);  // right
}

// The box from the sprite's first to its fourth corner, in whole pixels.
void GEngine::FrameRect(const BaseSprite* sprite, uint32_t colour) {
  if (!sprite) return;
  const RECT box = {
      static_cast<int32_t>(sprite->Verts[0].x), static_cast<int32_t>(sprite->Verts[0].y),
      static_cast<int32_t>(sprite->Verts[3].x), static_cast<int32_t>(sprite->Verts[3].y)};
  FrameRect(&box, colour);
}

void GEngine::FillRect(const BaseSprite* sprite, uint32_t colour) {
  if (!sprite) return;
  const RECT box = {
      static_cast<int32_t>(sprite->Verts[0].x), static_cast<int32_t>(sprite->Verts[0].y),
      static_cast<int32_t>(sprite->Verts[3].x), static_cast<int32_t>(sprite->Verts[3].y)};
  FillRect(&box, colour);
}

void GEngine::RenderThickLine(V2 a, V2 b, float thickness, uint32_t colour) {
  BaseSprite line;
  line.Width = thickness;
  line.Height = GetDist(a.x, a.y, b.x, b.y);
  line.Angle = AngleToObject(a.x, a.y, b.x, b.y);
  line.SetVertexColor(colour);
  line.PlaceLocal((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f);
  line.Draw();
}

void GEngine::FlushVB() { GVertexBuffer::GlobalVB.DrawCopiedIn(); }

// --- Logs ----------------------------------------------------------------

// Each line goes to the debug log as well, never to standard output: that
// belongs to whoever runs the program (the benchmarks write JSON there).
void GEngine::DebugOut(const char* text) {
  const char* line = text ? text : "";
  GetDebug()->DebugOut(line);
  // The drawing log sits beside the debug log. With no log root both stay
  // closed.
  const std::string& root = GetDebug()->LogFolder();
  if (root.empty()) return;
  const std::string path = root + "/debug/drawdebug.txt";
  if (drawLog_ && path != drawLogPath_) {
    std::fclose(drawLog_);
    drawLog_ = nullptr;
  }
  if (!drawLog_) {
    drawLog_ = std::fopen(path.c_str(), "we");
    if (!drawLog_) return;
    drawLogPath_ = path;
    std::setvbuf(drawLog_, nullptr, _IOLBF, BUFSIZ);
  }
  std::fprintf(drawLog_, "%s\n", line);
  std::fflush(drawLog_);
}

void GEngine::Debug(const char* format, ...) {
  char buffer[kDebugMessageBytes + 1];
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(buffer, sizeof(buffer), format ? format : "", args);
  va_end(args);
  if (written < 0) buffer[0] = '\0';
  DebugOut(buffer);
}

void GEngine::Error(int32_t, const char* message) {
  GetDebug()->ErrorOut("Untranslated error");
  GetDebug()->ErrorOut(message ? message : "");
}

// --- Renderer lock -------------------------------------------------------

void GEngine::MakeContextCurrent(bool attach) {
  if (!state_ || !state_->Window) return;
  SDL_GL_MakeCurrent(state_->Window, attach ? state_->Context : nullptr);
}

void GEngine::LockRenderer(const char* file, int32_t line) {
  if (!lock_.TryLock()) {
    char waiting[kWaitingLineBytes + 1];
    std::snprintf(waiting, sizeof(waiting), "Waiting for render thread [%s,%d]]", file ? file : "",
                  line);
    GetDebug()->DebugOut(waiting);
    lock_.Lock();
  }
  // Only the outermost lock on this thread moves the context here.
  if (lock_.Depth() == 1) MakeContextCurrent(true);
}

void GEngine::UnlockRenderer() {
  if (lock_.Depth() == 1) MakeContextCurrent(false);
  lock_.Unlock();
}

// --- Features and counters -----------------------------------------------

void GEngine::LowerFeatures(const DriverFeatures& allowed) {
  features_.ArbFramebuffer = features_.ArbFramebuffer && allowed.ArbFramebuffer;
  features_.ExtFramebuffer = features_.ExtFramebuffer && allowed.ExtFramebuffer;
  features_.FramebufferBlit = features_.FramebufferBlit && allowed.FramebufferBlit;
  features_.MapBufferRange = features_.MapBufferRange && allowed.MapBufferRange;
  features_.AppleFlushBufferRange =
      features_.AppleFlushBufferRange && allowed.AppleFlushBufferRange;
  features_.DrawElementsBaseVertex =
      features_.DrawElementsBaseVertex && allowed.DrawElementsBaseVertex;
  features_.DrawRangeElements = features_.DrawRangeElements && allowed.DrawRangeElements;
  features_.TextureCompressionS3TC =
      features_.TextureCompressionS3TC && allowed.TextureCompressionS3TC;
  if (allowed.MaxTextureSize < features_.MaxTextureSize)
    features_.MaxTextureSize = allowed.MaxTextureSize;
}

void GEngine::ResetCounters() {
  const int64_t liveTextures = counters_.LiveTextures;
  const int64_t liveBytes = counters_.LiveTextureBytes;
  counters_ = Counters();
  counters_.LiveTextures = liveTextures;
  counters_.LiveTextureBytes = liveBytes;
}

// --- Pure rules ----------------------------------------------------------

GEngine::VertexLayout GEngine::DecodeVertexFormat(int32_t fvf) {
  VertexLayout layout;
  layout.Format = fvf;
  int32_t floats = 0;
  if (fvf & FVF_XYZRHW)
    floats = 4;
  else if (fvf & FVF_XYZ)
    floats = 3;
  layout.PositionCount = floats;
  if (fvf & FVF_NORMAL) floats += 3;
  if (fvf & FVF_DIFFUSE) {
    layout.ColourOffset = floats * 4;
    floats += 1;
  }
  if (fvf & FVF_SPECULAR) floats += 1;
  const int32_t sets = (fvf & FVF_TEXCOUNT_MASK) >> FVF_TEXCOUNT_SHIFT;
  if (sets != 0) {
    layout.TexOffset0 = floats * 4;
    if (sets == 1) {
      layout.TexPairs = 1;
      floats += 2;
    } else {
      // Only two pairs are ever read.
      layout.TexPairs = 2;
      layout.TexOffset1 = floats * 4 + 8;
      floats += 4;
    }
  }
  layout.Stride = floats * 4;
  return layout;
}

uint32_t GEngine::PrimitiveVertexCount(PRIMITIVETYPE type, uint32_t primitiveCount) {
  switch (type) {
    case PT_POINTLIST:
      return primitiveCount;
    case PT_LINELIST:
      return primitiveCount * 2;
    case PT_LINESTRIP:
      return primitiveCount + 1;
    case PT_TRIANGLELIST:
      return primitiveCount * 3;
    case PT_TRIANGLESTRIP:
    case PT_TRIANGLEFAN:
      return primitiveCount + 2;
  }
  return 0;
}
