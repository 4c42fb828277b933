// Our writers of the picture files the game reads: DDS (uncompressed 32-bit
// BGRA with straight alpha and a full mip chain), 24-bit BMP, JPEG through
// TurboJPEG and PNG through libpng. Each takes Cairo's pixel layout: 32-bit
// words of premultiplied alpha, red, green, blue, one row after another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artwriters {

// A picture as Cairo draws it: premultiplied 0xAARRGGBB words, no padding.
struct Pixels {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> argb;
};

// JPEG quality (1-100) of the art: the backdrops are large and soft.
constexpr int kJpegQuality = 90;

// The mip chain down to 1 x 1: each level the box average of the one above,
// in premultiplied pixels, so a transparent pixel bleeds no colour.
std::vector<Pixels> MipChain(const Pixels& top);

// Straight (not premultiplied) red, green, blue and alpha of one word.
void Unpremultiply(uint32_t argb, uint8_t* red, uint8_t* green, uint8_t* blue, uint8_t* alpha);

// The whole file; empty for an empty picture.
std::string WriteDds(const Pixels& pixels, bool mipmaps = true);
std::string WriteBmp(const Pixels& pixels);
std::string WriteJpeg(const Pixels& pixels, int quality = kJpegQuality);
std::string WritePng(const Pixels& pixels);

}  // namespace artwriters
