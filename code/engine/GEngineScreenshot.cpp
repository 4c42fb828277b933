// Screenshots (the frame on screen, saved at the next Flip) and texture
// dumps, both as PNG.
#include "GEngine.h"

#include <GL/glew.h>

#include <new>
#include <vector>

#include "GEngineOpenGL.h"
#include "GPngWriter.h"

std::string GEngine::ScreenshotFileName(const std::string& path) {
  // Only the file name's own extension goes: a dot in a folder's name (as
  // in ".local") must not send the shot out of its folder.
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
  return path.substr(0, dot) + ".png";
}

void GEngine::SaveScreenshot(const char* path, IMAGEFORMAT format) {
  screenshotPath_ = path ? path : "";
  screenshotFormat_ = format;
  screenshotPending_ = true;
}

bool GEngine::WriteScreenshot(const std::string& path, IMAGEFORMAT, const RECT*) {
  const std::string file = ScreenshotFileName(path);
  if (!state_ || !state_->Backbuffer || !IsActive()) {
    Debug("Screenshot not written, no frame to read: %s", file.c_str());
    return false;
  }
  const auto* back = static_cast<const OGLRenderTarget*>(state_->Backbuffer);
  const int32_t width = static_cast<int32_t>(back->GetWidth());
  const int32_t height = static_cast<int32_t>(back->GetHeight());
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);

  // The back buffer as it stands, whatever target the frame ended on.
  GLint readFramebuffer = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
  if (readFramebuffer != 0) {
    if (features_.ArbFramebuffer)
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    else
      glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, 0);
  }
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  if (readFramebuffer != 0) {
    if (features_.ArbFramebuffer)
      glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    else
      glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, static_cast<GLuint>(readFramebuffer));
  }

  // GL gives the bottom row first; the file starts with the top one.
  if (!GPngWriter::Write(file, pixels.data(), width, height, 3, static_cast<size_t>(width) * 3,
                         true)) {
    Debug("Screenshot could not be written: %s", file.c_str());
    return false;
  }
  return true;
}

bool GEngine::SaveImage(const char* textureName, const char* path) {
  if (!textureName || !path) return false;
  ITexture* texture = GetTexture(textureName);
  if (!texture) return false;
  const bool saved = texture->SaveImage(path);
  texture->Release();
  return saved;
}

bool OGLTexture::SaveImage(const char* path) {
  if (!path || textureName_ == 0 || !GEngine::IsActive() || width_ == 0 || height_ == 0)
    return false;
  std::vector<uint8_t> pixels;
  try {
    pixels.resize(static_cast<size_t>(width_) * height_ * 4);
  } catch (const std::bad_alloc&) {
    return false;
  }
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, textureName_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  return GPngWriter::Write(path, pixels.data(), static_cast<int32_t>(width_),
                           static_cast<int32_t>(height_), 4, static_cast<size_t>(width_) * 4,
                           false);
}
