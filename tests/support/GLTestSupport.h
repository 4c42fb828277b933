// What every window test shares: the engine opened on the private X server,
// the renderer lock as the frame takes it, and pixels read back from the
// real driver.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GEngine.h"
#include "RendererLock.h"
#include "TestSupport.h"

class OGLTexture;

namespace gltest {

constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 768;

// One pixel as GL reads it back.
struct Pixel {
  uint8_t r, g, b, a;
  bool operator==(const Pixel& other) const { return r == other.r && g == other.g && b == other.b; }
  bool IsBlack() const { return r == 0 && g == 0 && b == 0; }
};
std::ostream& operator<<(std::ostream& out, const Pixel& pixel);

// Starts SDL video with the logs in a folder of the test's own, opens the
// engine windowed at 1024 x 768 and runs Init3D inside the lock; releases
// whatever is still open afterwards (SDL video itself stays up).
class EngineWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the engine again (after a test released it), with a mode.
  bool Open(const GEngine::VideoMode& mode);
  // Release under the lock, as the shell shuts down.
  void ReleaseEngine();

  std::string DebugLog() const { return testsupport::ReadFile(logs_ / "debug/debug.txt"); }
  std::string ErrorLog() const { return testsupport::ReadFile(logs_ / "debug/errors.txt"); }
  std::string DrawLog() const { return testsupport::ReadFile(logs_ / "debug/drawdebug.txt"); }
  // Lines of the debug log that contain the text.
  int CountDebugLines(const std::string& text) const;

  GEngine* engine_ = nullptr;
  testsupport::TempDir logs_;
};

// For tests that must make the process's first GL context themselves
// (driver overrides read once per process): SDL video and the logs only.
class EngineStartTest : public EngineWindowTest {
 protected:
  void SetUp() override;
};

// True once this process has made a GL context.
bool ContextMadeInThisProcess();

// Reads one pixel of the bound framebuffer at (x, y), y counted downwards
// from the top of a target `height` pixels high.
Pixel ReadPixel(int32_t x, int32_t y, int32_t height = kHeight);
// The w x h pixels at the top-left of the bound framebuffer (of
// `framebufferHeight` rows), rows top first.
std::vector<Pixel> ReadPixels(int32_t width, int32_t height, int32_t framebufferHeight = kHeight);
// Level 0 of a texture, rows in GL's order (row 0 is the texture's first).
std::vector<Pixel> ReadTexture(const OGLTexture& texture);
// Writes RGBA rows, top first, as a PNG (for looking at a frame).
bool WritePng(const std::string& path, const std::vector<Pixel>& pixels, int32_t width,
              int32_t height);

// A blank RGBA texture filled with one BGRA colour word (0xAARRGGBB).
OGLTexture* MakeFilledTexture(const std::string& name, uint32_t width, uint32_t height,
                              uint32_t bgra);
// A quad from (left, top) to (right, bottom) with the colour word and full
// texture coordinates, drawn as a two-triangle strip.
void DrawQuad(float left, float top, float right, float bottom, uint32_t colour);
void MakeQuad(_D3DTLVERTEX* corners, float left, float top, float right, float bottom,
              uint32_t colour);

}  // namespace gltest
