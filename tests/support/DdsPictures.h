// Whole DDS pictures of one colour for the tests: one level of
// uncompressed 32-bit pixels (blue, green, red, alpha in each), no mipmaps.
// Tests write their own portrait layers and other pictures with it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

// A picture of width x height pixels, every pixel of the one colour.
std::string DdsImage(int32_t width, int32_t height, uint8_t red, uint8_t green, uint8_t blue,
                     uint8_t alpha);
// Writes a small picture of that colour to the path, creating missing
// folders; false on failure.
bool WriteDds(const std::string& path, uint8_t red = 255, uint8_t green = 255, uint8_t blue = 255,
              uint8_t alpha = 255, int32_t width = 4, int32_t height = 4);

// A picture of width x height pixels, each the colour word (0xAARRGGBB) the
// function gives for its column and row (row 0 the top).
std::string DdsPicture(int32_t width, int32_t height,
                       const std::function<uint32_t(int32_t x, int32_t y)>& pixel);
bool WriteDdsPicture(const std::string& path, int32_t width, int32_t height,
                     const std::function<uint32_t(int32_t x, int32_t y)>& pixel);

}  // namespace testsupport
