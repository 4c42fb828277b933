// The device on a real window under the private X server: opening, the
// frame, clearing, the viewport rule, the direct drawing operations and the
// start-up failures, checked with glGet and pixels read back.
#include <GL/glew.h>
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "GDebugEngine.h"
#include "GEngineOpenGL.h"
#include "GLTestSupport.h"

using gltest::EngineStartTest;
using gltest::EngineWindowTest;
using gltest::Pixel;
using gltest::ReadPixel;
using gltest::ScopedRendererLock;

namespace {

GEngine::Viewport CurrentViewport() {
  GLint box[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, box);
  return GEngine::Viewport{box[0], box[1], box[2], box[3]};
}

bool SameViewport(const GEngine::Viewport& a, const GEngine::Viewport& b) {
  return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

}  // namespace

TEST_F(EngineWindowTest, OpensWindowedAtTheRequestedSizeWithTheBaseState) {
  EXPECT_EQ(engine_->GetWidth(), gltest::kWidth);
  EXPECT_EQ(engine_->GetHeight(), gltest::kHeight);
  EXPECT_TRUE(engine_->IsWindowed());
  EXPECT_FALSE(engine_->IsHighDensity());
  EXPECT_TRUE(engine_->EffectsReady());
  EXPECT_EQ(CountDebugLines("Setting Resolution: 1024x768@0 [windowed]"), 1);
  EXPECT_EQ(CountDebugLines("OpenGL Renderer: llvmpipe"), 1) << DebugLog();

  ScopedRendererLock hold;
  // Blending source alpha over the rest, fragments with alpha 0 discarded.
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
  GLint value = 0;
  glGetIntegerv(GL_ALPHA_TEST_FUNC, &value);
  EXPECT_EQ(value, GL_GREATER);
  glGetIntegerv(GL_BLEND_SRC, &value);
  EXPECT_EQ(value, GL_SRC_ALPHA);
  glGetIntegerv(GL_BLEND_DST, &value);
  EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  // Both texture units stay enabled for the program's life.
  for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1}) {
    glActiveTexture(unit);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  }
  EXPECT_EQ(engine_->GetState()->Layout.Stride, 28);
  // The projection maps UI units one to one, y downwards.
  GLfloat projection[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  EXPECT_FLOAT_EQ(projection[0], 2.0f / gltest::kWidth);
  EXPECT_FLOAT_EQ(projection[5], -2.0f / gltest::kHeight);

  const GEngine::DriverFeatures& features = engine_->GetFeatures();
  EXPECT_TRUE(features.ArbFramebuffer);
  EXPECT_GE(features.MaxTextureSize, 4096);
}

TEST_F(EngineWindowTest, DisplayIndexBeyondTheDisplaysOpensOnDisplayZero) {
  ReleaseEngine();
  ASSERT_EQ(SDL_GetNumVideoDisplays(), 1);
  GEngine::VideoMode mode;
  mode.Width = 640;
  mode.Height = 480;
  mode.Display = 1;
  ASSERT_TRUE(Open(mode));
  EXPECT_EQ(engine_->GetRequestedMode().Display, 0);
  EXPECT_EQ(engine_->GetCurrentMode().Display, 0);
  EXPECT_EQ(SDL_GetWindowDisplayIndex(engine_->GetWindow()), 0);
  EXPECT_EQ(engine_->GetWidth(), 640);
  EXPECT_EQ(CountDebugLines("Setting Resolution: 640x480@0 [windowed]"), 1);
}

TEST_F(EngineWindowTest, FrameClearsToBlackAndClearScreenTakesTheColourWord) {
  ScopedRendererLock hold;
  engine_->ClearScreen(0xFFFFFFFF);
  engine_->BeginRender();
  EXPECT_TRUE(engine_->IsInFrame());
  EXPECT_TRUE(ReadPixel(500, 400).IsBlack()) << ReadPixel(500, 400);

  // clang-format off
  const struct { uint32_t colour; Pixel expect; } kCases[] = {
    // colour word (0xAABBGGRR)   red  green blue
    {0xFF0000FF,                  {255,   0,   0, 255}},
    {0xFF00FF00,                  {  0, 255,   0, 255}},
    {0xFFFF0000,                  {  0,   0, 255, 255}},
    {0xFF804020,                  { 32,  64, 128, 255}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    engine_->ClearScreen(c.colour);
    EXPECT_EQ(ReadPixel(3, 5), c.expect) << std::hex << c.colour;
  }
  engine_->EndRender();
  EXPECT_FALSE(engine_->IsInFrame());
  engine_->Flip();
}

// A filled rectangle reads its colour word as every other draw does: red in
// the low byte (0xAABBGGRR), so a word written as 0xAARRGGBB comes out with
// red and blue swapped. Over black, half alpha gives half the colour.
TEST_F(EngineWindowTest, AFilledRectangleTakesTheColourWordRedInTheLowByte) {
  ScopedRendererLock hold;
  engine_->BeginRender();
  // clang-format off
  const struct { uint32_t colour; Pixel expect; } kCases[] = {
    // colour word (0xAABBGGRR)   red  green blue
    {0xFF0000FF,                  {255,   0,   0, 255}},
    {0xFF00FF00,                  {  0, 255,   0, 255}},
    {0xFFFF0000,                  {  0,   0, 255, 255}},
    {0xFF804020,                  { 32,  64, 128, 255}},
    {0x800000FF,                  {128,   0,   0, 255}},
  };
  // clang-format on
  const RECT rect = {10, 20, 30, 40};
  for (const auto& c : kCases) {
    engine_->ClearScreen(0xFF000000);
    engine_->FillRect(&rect, c.colour);
    const Pixel p = ReadPixel(20, 30);
    EXPECT_NEAR(p.r, c.expect.r, 1) << std::hex << c.colour;
    EXPECT_NEAR(p.g, c.expect.g, 1) << std::hex << c.colour;
    EXPECT_NEAR(p.b, c.expect.b, 1) << std::hex << c.colour;
  }
  engine_->EndRender();
  engine_->Flip();
}

// FillRect covers pixels from left to right - 1 and top to bottom - 1;
// FrameRect's lines run along the edges themselves, so each side lies
// within one pixel of its coordinate.
TEST_F(EngineWindowTest, RectanglesLightTheirPixels) {
  ScopedRendererLock hold;
  engine_->BeginRender();
  const RECT rect = {10, 20, 30, 40};
  engine_->FillRect(&rect, 0xFF0000FF);
  std::vector<Pixel> filled = gltest::ReadPixels(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool inside = x >= 10 && x <= 29 && y >= 20 && y <= 39;
      const Pixel& p = filled[y * 64 + x];
      ASSERT_EQ(p.r == 255, inside) << "fill at " << x << "," << y << " " << p;
    }

  engine_->ClearScreen(0xFF000000);
  engine_->FrameRect(&rect, 0xFF00FF00);
  std::vector<Pixel> framed = gltest::ReadPixels(64, 64);
  gltest::WritePng("engine_rectangles.png", framed, 64, 64);
  int lit = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      if (framed[y * 64 + x].g != 255) continue;
      ++lit;
      const bool nearVertical =
          (std::abs(x - 10) <= 1 || std::abs(x - 30) <= 1) && y >= 19 && y <= 41;
      const bool nearHorizontal =
          (std::abs(y - 20) <= 1 || std::abs(y - 40) <= 1) && x >= 9 && x <= 31;
      EXPECT_TRUE(nearVertical || nearHorizontal) << "stray pixel " << x << "," << y;
    }
  // Each side is drawn along its whole length.
  auto litNear = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (framed[(y + dy) * 64 + x + dx].g == 255) return true;
    return false;
  };
  for (int x = 11; x < 30; ++x) {
    EXPECT_TRUE(litNear(x, 20)) << "top at " << x;
    EXPECT_TRUE(litNear(x, 40)) << "bottom at " << x;
  }
  for (int y = 21; y < 40; ++y) {
    EXPECT_TRUE(litNear(10, y)) << "left at " << y;
    EXPECT_TRUE(litNear(30, y)) << "right at " << y;
  }
  EXPECT_GE(lit, 76);

  engine_->ClearScreen(0xFF000000);
  engine_->RenderLine(5.0f, 50.5f, 60.0f, 50.5f, 0xFFFFFFFF);
  EXPECT_EQ(ReadPixel(30, 50), (Pixel{255, 255, 255, 255}));
  EXPECT_TRUE(ReadPixel(30, 52).IsBlack());
  engine_->EndRender();
}

// The circle is a closed polyline through its segment points; the thick
// frame is four bands centred on the rectangle's edges.
TEST_F(EngineWindowTest, CirclesAndThickFramesDrawAroundTheirShapes) {
  ScopedRendererLock hold;
  engine_->BeginRender();
  engine_->RenderCircle(32.0f, 32.0f, 20.0f, 64, 0xFFFFFFFF);
  engine_->RenderCircle(32.0f, 32.0f, 5.0f, 0, 0xFF0000FF);  // no segments: nothing
  std::vector<Pixel> circle = gltest::ReadPixels(64, 64);
  gltest::WritePng("engine_circle.png", circle, 64, 64);
  EXPECT_TRUE(circle[32 * 64 + 32].IsBlack());
  int lit = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      if (circle[y * 64 + x].IsBlack()) continue;
      ++lit;
      const double distance = std::hypot(x + 0.5 - 32.0, y + 0.5 - 32.0);
      EXPECT_NEAR(distance, 20.0, 1.5) << x << "," << y;
      EXPECT_EQ(circle[y * 64 + x].r, 255) << "only the white circle";
    }
  EXPECT_GT(lit, 100);

  engine_->ClearScreen(0xFF000000);
  const RECT rect = {10, 10, 50, 40};
  engine_->FrameThickRect(&rect, 0xFF00FF00, 4.0f);
  // Bands two pixels to each side of every edge; the inside stays clear.
  EXPECT_EQ(ReadPixel(30, 8).g, 255);
  EXPECT_EQ(ReadPixel(30, 11).g, 255);
  EXPECT_TRUE(ReadPixel(30, 12).IsBlack());
  EXPECT_TRUE(ReadPixel(30, 7).IsBlack());
  EXPECT_EQ(ReadPixel(8, 25).g, 255);
  EXPECT_EQ(ReadPixel(51, 25).g, 255);
  EXPECT_EQ(ReadPixel(30, 41).g, 255);
  EXPECT_TRUE(ReadPixel(30, 25).IsBlack());
  engine_->EndRender();
}

TEST_F(EngineWindowTest, BackBufferViewportCoversTheDrawableAndClipsInUiUnits) {
  ScopedRendererLock hold;
  engine_->BeginRender();
  const GEngine::Viewport whole = {0, 0, gltest::kWidth, gltest::kHeight};
  EXPECT_TRUE(SameViewport(CurrentViewport(), whole));

  engine_->ClipViewport(RECT{0, 0, gltest::kWidth, gltest::kHeight});
  EXPECT_TRUE(SameViewport(CurrentViewport(), whole));
  engine_->RestoreViewport();
  EXPECT_TRUE(SameViewport(CurrentViewport(), whole));

  // Drawing keeps UI coordinates inside the clip and nothing leaks out.
  engine_->ClipViewport(RECT{100, 100, 200, 150});
  EXPECT_TRUE(SameViewport(CurrentViewport(), (GEngine::Viewport{100, 768 - 150, 100, 50})));
  const RECT everything = {0, 0, gltest::kWidth, gltest::kHeight};
  engine_->FillRect(&everything, 0xFF0000FF);
  engine_->RestoreViewport();
  EXPECT_EQ(ReadPixel(100, 100).r, 255);
  EXPECT_EQ(ReadPixel(199, 149).r, 255);
  EXPECT_TRUE(ReadPixel(99, 100).IsBlack());
  EXPECT_TRUE(ReadPixel(200, 120).IsBlack());
  EXPECT_TRUE(ReadPixel(150, 150).IsBlack());
  engine_->EndRender();
}

TEST_F(EngineWindowTest, NotifyResizedFollowsTheWindow) {
  SDL_SetWindowSize(engine_->GetWindow(), 800, 600);
  SDL_PumpEvents();
  ScopedRendererLock hold;
  engine_->NotifyResized();
  EXPECT_EQ(engine_->GetWidth(), 800);
  EXPECT_EQ(engine_->GetHeight(), 600);
  int32_t width = 0, height = 0;
  engine_->GetBackbufferSize(width, height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  engine_->BeginRender();
  EXPECT_TRUE(SameViewport(CurrentViewport(), (GEngine::Viewport{0, 0, 800, 600})));
  const auto* back = static_cast<const OGLRenderTarget*>(engine_->GetState()->Backbuffer);
  EXPECT_EQ(back->GetWidth(), 800u);
  EXPECT_EQ(back->GetHeight(), 600u);
  engine_->ClearScreen(0xFF0000FF);
  EXPECT_EQ(ReadPixel(799, 599, 600).r, 255);
  engine_->EndRender();
}

TEST_F(EngineWindowTest, DisplayModesStartWithTheDesktop) {
  const std::vector<GEngine::VideoMode>* modes = engine_->GetDisplayModes();
  ASSERT_FALSE(modes->empty());
  EXPECT_EQ(modes->front().Name, "Full Desktop");
  int32_t width = 0, height = 0;
  engine_->GetDesktopSize(3, width, height);
  EXPECT_EQ(modes->front().Width, width);
  EXPECT_EQ(modes->front().Height, height);
  // The private display's desktop.
  EXPECT_EQ(width, 1920);
  EXPECT_EQ(height, 1080);
  // Filled once.
  EXPECT_EQ(engine_->GetDisplayModes(), modes);
}

TEST_F(EngineWindowTest, ToggleFullscreenLogsBothStepsAndFlipsTheFlag) {
  ScopedRendererLock hold;
  EXPECT_TRUE(engine_->ToggleFullscreen());
  EXPECT_FALSE(engine_->IsWindowed());
  EXPECT_TRUE(engine_->ToggleFullscreen());
  EXPECT_TRUE(engine_->IsWindowed());
  EXPECT_NE(DrawLog().find("Engine: Starting to toggle fullscreen: fullscreen\n"
                           "Engine: finished toggle fullscreen\n"
                           "Engine: Starting to toggle fullscreen: windowed\n"),
            std::string::npos)
      << DrawLog();
}

// A first start is full screen: the screen, the back buffer and what is
// drawn cover the whole desktop, not the windowed size the shell asked for.
TEST_F(EngineWindowTest, AFullScreenStartCoversTheDesktop) {
  ReleaseEngine();
  GEngine::VideoMode mode;
  mode.Width = 1440;
  mode.Height = 900;
  ASSERT_TRUE(engine_->Initialise("full", mode, false, nullptr));
  {
    ScopedRendererLock hold;
    ASSERT_TRUE(engine_->Init3D());
  }
  int32_t desktopWidth = 0, desktopHeight = 0;
  engine_->GetDesktopSize(0, desktopWidth, desktopHeight);
  EXPECT_EQ(engine_->GetWidth(), desktopWidth);
  EXPECT_EQ(engine_->GetHeight(), desktopHeight);
  ScopedRendererLock hold;
  engine_->BeginRender();
  engine_->ClearScreen(0xff2040c0);
  // The far corner, outside the windowed size.
  EXPECT_EQ(ReadPixel(desktopWidth - 1, desktopHeight - 1, desktopHeight),
            (Pixel{0xc0, 0x40, 0x20, 0xff}));
  engine_->EndRender();
}

// Debian's GLEW needs GLX: on a context SDL made through EGL it fails, and
// the engine must stop there without a GL call.
TEST_F(EngineWindowTest, FailedGlewInitStopsInit3D) {
  ReleaseEngine();
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  GEngine::VideoMode mode;
  mode.Width = 320;
  mode.Height = 200;
  ASSERT_TRUE(engine_->Initialise("egl", mode, true, nullptr));
  bool started = true;
  {
    ScopedRendererLock hold;
    started = engine_->Init3D();
  }
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
  EXPECT_FALSE(started);
  const std::string failed =
      std::string("glewInit failed: ") +
      reinterpret_cast<const char*>(glewGetErrorString(GLEW_ERROR_NO_GLX_DISPLAY));
  EXPECT_NE(DrawLog().find(failed + "\n"), std::string::npos) << DrawLog();
  EXPECT_EQ(CountDebugLines("OpenGL Vendor"), 1);  // the first window's only
  EXPECT_FALSE(GEngine::IsActive());
  // Nothing can be made on a device that never started.
  GEngine::IVertexBuffer* buffer = reinterpret_cast<GEngine::IVertexBuffer*>(1);
  EXPECT_LT(engine_->CreateVertexBuffer(64, 0, 0, &buffer), 0);
  EXPECT_EQ(buffer, nullptr);
}

// Mesa reads its overrides once, when the process makes its first context.
TEST_F(EngineStartTest, MissingFeaturesShowTheBoxAndStopInit3D) {
  if (gltest::ContextMadeInThisProcess()) GTEST_SKIP() << "needs a process of its own";
  testsupport::ScopedEnv version("MESA_GL_VERSION_OVERRIDE");
  testsupport::ScopedEnv extensions("MESA_EXTENSION_OVERRIDE");
  setenv("MESA_GL_VERSION_OVERRIDE", "1.5", 1);
  setenv("MESA_EXTENSION_OVERRIDE", "-GL_ARB_framebuffer_object -GL_EXT_framebuffer_object", 1);
  GEngine::VideoMode mode;
  mode.Width = 320;
  mode.Height = 200;
  ASSERT_TRUE(Open(mode) == false);
  EXPECT_EQ(CountDebugLines("Message box \"Missing OpenGL Extensions\": Required OpenGL "
                            "Extensions are not supported by your hardware."),
            1);
  const std::string log = DebugLog();
  EXPECT_NE(log.find("\nOpenGL 2.0 or greater is required\n"
                     "Either ARB_framebuffer_object or EXT_framebuffer_object exteions is "
                     "required\n [OK]"),
            std::string::npos)
      << log;
}

TEST_F(EngineWindowTest, ReleaseLetsGoOfTheDeviceAndLogsIt) {
  GEngine::IVertexBuffer* buffer = nullptr;
  OGLTexture* texture = nullptr;
  {
    ScopedRendererLock hold;
    ASSERT_EQ(engine_->CreateVertexBuffer(256, 0, 0, &buffer), 0);
    texture = gltest::MakeFilledTexture("kept", 8, 8, 0xFFFFFFFF);
    ASSERT_NE(texture, nullptr);
  }
  ReleaseEngine();
  EXPECT_EQ(CountDebugLines("- releasing GEngine"), 1);
  EXPECT_EQ(CountDebugLines("- GEngine Released"), 1);
  EXPECT_EQ(engine_->GetWindow(), nullptr);
  EXPECT_FALSE(GEngine::IsActive());
  EXPECT_EQ(engine_->GetCurrentRenderTarget(0), nullptr);

  // Holders that outlive the device free memory only.
  engine_->ResetCounters();
  buffer->Release();
  EXPECT_EQ(texture->GetRenderTarget(), nullptr);
  texture->Release();
  EXPECT_EQ(engine_->GetCounters().GLDeletes, 0);
  EXPECT_EQ(engine_->GetCounters().LiveTextures, 0);

  // Nothing can be made without a context.
  GEngine::IIndexBuffer* indices = reinterpret_cast<GEngine::IIndexBuffer*>(1);
  EXPECT_LT(engine_->CreateIndexBuffer(64, 0, GEngine::FMT_INDEX16, &indices), 0);
  EXPECT_EQ(indices, nullptr);
  EXPECT_EQ(OGLTexture::CreateBlank("late", 8, 8, GL_RGBA, GL_RGBA), nullptr);
  EXPECT_FALSE(engine_->IsTextureDimensionsSupported(64, 64));
}
