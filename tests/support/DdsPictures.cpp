/*
 * Builds uncompressed 32-bit DDS files in memory as byte strings; the Write functions pass those
 * strings to WriteFile and return its result. One builder repeats a single colour over the
 * picture, the other asks a callback for each pixel, and both leave the header to ddswriter.
 */
#include "DdsPictures.h"

#include "DDSWriter.h"
#include "TestSupport.h"

namespace testsupport {

std::string DdsImage(int32_t width, int32_t height, uint8_t red, uint8_t green, uint8_t blue,
                     uint8_t alpha) {
  // A width or height below 1 becomes 1, so a picture has at least one pixel.
  const uint32_t w = static_cast<uint32_t>(width < 1 ? 1 : width);
  const uint32_t h = static_cast<uint32_t>(height < 1 ? 1 : height);
  const std::string pixel{static_cast<char>(blue), static_cast<char>(green), static_cast<char>(red),
                          static_cast<char>(alpha)};
  return ddswriter::Write(ddswriter::BGRA, w, h, 1, {ddswriter::Solid(w, h, pixel)});
}

bool WriteDds(const std::string& path, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha,
              int32_t width, int32_t height) {
  return WriteFile(path, DdsImage(width, height, red, green, blue, alpha));
}

std::string DdsPicture(int32_t width, int32_t height,
                       const std::function<uint32_t(int32_t x, int32_t y)>& pixel) {
  const int32_t w = width < 1 ? 1 : width;
  const int32_t h = height < 1 ? 1 : height;
  std::string level;
  // Widened before multiplying, so the byte count is not computed in 32-bit signed arithmetic.
  level.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t word = pixel(x, y);  // blue, green, red, alpha in the file
      // Lowest byte first: 0xFF102030 is stored as 30 20 10 FF, which is blue, green, red, alpha.
      for (int shift = 0; shift < 32; shift += 8)
        level += static_cast<char>((word >> shift) & 0xFF);
    }
  }
  return ddswriter::Write(ddswriter::BGRA, static_cast<uint32_t>(w), static_cast<uint32_t>(h), 1,
                          {level});
}

bool WriteDdsPicture(const std::string& path, int32_t width, int32_t height,
                     const std::function<uint32_t(int32_t x, int32_t y)>& pixel) {
  return WriteFile(path, DdsPicture(width, height, pixel));
}

}  // namespace testsupport
