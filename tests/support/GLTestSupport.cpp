/*
 * Opens the engine's window for a test, closes it afterwards, and moves pixels between memory and
 * OpenGL. SetUp loads the driver and directs the logs before SDL video starts, then Open makes the
 * window and runs Init3D under the renderer lock. The reading and drawing helpers work on whatever
 * context and framebuffer are current, so they need an opened engine.
 */
#include "GLTestSupport.h"

#include <GL/glew.h>
#include <SDL.h>
#include <dlfcn.h>
#include <png.h>

#include <cstdio>
#include <ostream>
#include <sstream>

#include "GDebugEngine.h"
#include "GEngineOpenGL.h"

namespace gltest {

namespace {

bool gContextMade = false;

// SDL unloads the GL library with the last GL window (and the EGL one,
// when a test asks for EGL), and the driver's modules go with them;
// LeakSanitizer would then find what Mesa keeps in its own globals orphaned
// in unmapped code. Both stay loaded for the process, as the game's window
// keeps them to the end.
void KeepTheDriverLoaded() {
  // Static locals make each dlopen run once per process. A library that fails to load leaves a
  // null handle, which is ignored.
  static void* glx = dlopen("libGL.so.1", RTLD_NOW | RTLD_NODELETE);
  static void* egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_NODELETE);
  (void)glx;
  (void)egl;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Pixel& pixel) {
  // The casts to int print numbers; a uint8_t would be streamed as a character. Alpha is shown
  // although operator== ignores it.
  return out << "(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ", "
             << int(pixel.a) << ")";
}

bool ContextMadeInThisProcess() { return gContextMade; }

void EngineWindowTest::SetUp() {
  KeepTheDriverLoaded();
  GetDebug()->Initialise(logs_.Path());
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // Set before Open, so TearDown can still release a window when Open fails halfway. If SDL fails
  // first, engine_ stays null and TearDown skips the release.
  engine_ = GEngine::GetEngine();
  GEngine::VideoMode mode;
  mode.Width = kWidth;
  mode.Height = kHeight;
  ASSERT_TRUE(Open(mode));
}

// Stops short of Open, so the test can prepare the process first and then call Open itself. The
// inherited TearDown releases the engine only if a window exists.
void EngineStartTest::SetUp() {
  KeepTheDriverLoaded();
  GetDebug()->Initialise(logs_.Path());
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  engine_ = GEngine::GetEngine();
}

bool EngineWindowTest::Open(const GEngine::VideoMode& mode) {
  if (!engine_->Initialise("velmorant3 test", mode, true, nullptr)) return false;
  ScopedRendererLock hold;
  // Set before Init3D, so a failed Init3D still counts as a context made in this process.
  gContextMade = true;
  return engine_->Init3D();
}

void EngineWindowTest::ReleaseEngine() {
  ScopedRendererLock hold;
  engine_->Release();
}

void EngineWindowTest::TearDown() {
  if (engine_ && engine_->GetWindow()) ReleaseEngine();
  // SDL video stays up to the end of the process: quitting it closes the X
  // display, which unloads Mesa's driver with what it still holds.
  GetDebug()->Initialise("");
}

int EngineWindowTest::CountDebugLines(const std::string& text) const {
  std::istringstream lines(DebugLog());
  std::string line;
  int count = 0;
  // A line holding the text twice counts once.
  while (std::getline(lines, line))
    if (line.find(text) != std::string::npos) ++count;
  return count;
}

Pixel ReadPixel(int32_t x, int32_t y, int32_t height) {
  Pixel pixel = {0, 0, 0, 0};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL counts rows from the bottom: with height 768, y 0 reads GL row 767 and y 767 reads row 0.
  glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
  return pixel;
}

std::vector<Pixel> ReadPixels(int32_t width, int32_t height, int32_t framebufferHeight) {
  std::vector<Pixel> raw(static_cast<size_t>(width) * height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The top block starts at framebufferHeight - height: 100 rows of 768 start at GL row 668. They
  // arrive bottom first, so the loop below copies raw row 99 to row 0.
  glReadPixels(0, framebufferHeight - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  std::vector<Pixel> rows(raw.size());
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      rows[static_cast<size_t>(y) * width + x] =
          raw[static_cast<size_t>(height - 1 - y) * width + x];
  return rows;
}

std::vector<Pixel> ReadTexture(const OGLTexture& texture) {
  std::vector<Pixel> pixels(static_cast<size_t>(texture.GetWidth()) * texture.GetHeight());
  GLint previous = 0;
  // The caller's 2D binding on the active texture unit is put back afterwards, so a read in
  // mid-frame does not change what is drawn next.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, texture.GetTextureName());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  return pixels;
}

bool WritePng(const std::string& path, const std::vector<Pixel>& pixels, int32_t width,
              int32_t height) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // The row stride of 0 tells libpng that rows are packed without gaps, so pixels must hold at
  // least width * height entries.
  return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

OGLTexture* MakeFilledTexture(const std::string& name, uint32_t width, uint32_t height,
                              uint32_t bgra) {
  OGLTexture* texture = OGLTexture::CreateBlank(name, width, height, GL_RGBA, GL_RGBA);
  if (!texture) return nullptr;
  std::vector<uint32_t> words(static_cast<size_t>(width) * height, bgra);
  texture->CopyBGRAImageData(0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height),
                             words.data());
  return texture;
}

void MakeQuad(_D3DTLVERTEX* corners, float left, float top, float right, float bottom,
              uint32_t colour) {
  // Corners run top left, top right, bottom left, bottom right. A strip turns them into triangles
  // 0-1-2 and 1-2-3, which share the diagonal; going round the edge instead would not fill the
  // rectangle.
  const float xs[4] = {left, right, left, right};
  const float ys[4] = {top, top, bottom, bottom};
  const float us[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  const float vs[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  for (int i = 0; i < 4; ++i) corners[i] = {xs[i], ys[i], 0.0f, 1.0f, colour, us[i], vs[i]};
}

void DrawQuad(float left, float top, float right, float bottom, uint32_t colour) {
  _D3DTLVERTEX corners[4];
  MakeQuad(corners, left, top, right, bottom, colour);
  // The 2 counts triangles, not vertices; a strip of two uses all four corners.
  GEngine::GetEngine()->DrawPrimitiveUP(GEngine::PT_TRIANGLESTRIP, 2, corners,
                                        sizeof(_D3DTLVERTEX));
}

}  // namespace gltest
