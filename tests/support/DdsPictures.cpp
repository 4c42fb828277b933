#include "DdsPictures.h"

#include "DDSWriter.h"
#include "TestSupport.h"

namespace testsupport {

std::string DdsImage(int32_t width, int32_t height, uint8_t red, uint8_t green, uint8_t blue,
                     uint8_t alpha) {
  const uint32_t w = static_cast<uint32_t>(width < 1 ? 1 : width);
  const uint32_t h = static_cast<uint32_t>(height < 1 ? 1 : height);
  const std::string pixel{static_cast<char>(blue), static_cast<char>(green),
                          static_cast<char>(red), static_cast<char>(alpha)};
  return ddswriter::Write(ddswriter::BGRA, w, h, 1, {ddswriter::Solid(w, h, pixel)});
}

bool WriteDds(const std::string& path, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha,
              int32_t width, int32_t height) {
  return WriteFile(path, DdsImage(width, height, red, green, blue, alpha));
}

}  // namespace testsupport
