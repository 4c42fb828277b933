// A small writer of DirectDraw Surface files for the texture tests: the
// header for each pixel format the game reads (and one it does not), then
// the levels' bytes as given.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ddswriter {

enum Format { DXT1, DXT3, DXT5, BGR, BGRA, LUMINANCE_ALPHA, RGB565 };

inline void PutWord(std::string* bytes, size_t at, uint32_t value) {
  std::memcpy(&(*bytes)[at], &value, sizeof(value));
}

// The file with `levels` levels declared and the level bytes appended as
// they are (a test may give fewer or shorter ones than declared).
inline std::string Write(Format format, uint32_t width, uint32_t height, uint32_t levels,
                         const std::vector<std::string>& data) {
  std::string bytes(128, '\0');
  std::memcpy(&bytes[0], "DDS ", 4);
  PutWord(&bytes, 4, 124);
  uint32_t flags = 0x1 | 0x2 | 0x4 | 0x1000;  // caps, height, width, pixel format
  if (levels > 1) flags |= 0x20000;
  PutWord(&bytes, 8, flags);
  PutWord(&bytes, 12, height);
  PutWord(&bytes, 16, width);
  PutWord(&bytes, 28, levels);
  PutWord(&bytes, 76, 32);
  auto fourCC = [&](const char* code) {
    PutWord(&bytes, 80, 0x4);
    std::memcpy(&bytes[84], code, 4);
  };
  auto masks = [&](uint32_t pixelFlags, uint32_t bits, uint32_t r, uint32_t g, uint32_t b,
                   uint32_t a) {
    PutWord(&bytes, 80, pixelFlags);
    PutWord(&bytes, 88, bits);
    PutWord(&bytes, 92, r);
    PutWord(&bytes, 96, g);
    PutWord(&bytes, 100, b);
    PutWord(&bytes, 104, a);
  };
  switch (format) {
    case DXT1:
      fourCC("DXT1");
      break;
    case DXT3:
      fourCC("DXT3");
      break;
    case DXT5:
      fourCC("DXT5");
      break;
    case BGR:
      masks(0x40, 24, 0xFF0000, 0xFF00, 0xFF, 0);
      break;
    case BGRA:
      masks(0x41, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u);
      break;
    case LUMINANCE_ALPHA:
      masks(0x20001, 16, 0xFF, 0, 0, 0xFF00);
      break;
    case RGB565:
      masks(0x40, 16, 0xF800, 0x7E0, 0x1F, 0);
      break;
  }
  PutWord(&bytes, 108, 0x1000 | (levels > 1 ? 0x400008 : 0));
  for (const std::string& level : data) bytes += level;
  return bytes;
}

// One 4 x 4 block of a single colour (a 5-6-5 word): DXT1's colour block,
// or DXT3's and DXT5's with their alpha in front (4 bits and 8 bits).
inline std::string ColourBlock(uint16_t colour) {
  std::string block(8, '\0');
  std::memcpy(&block[0], &colour, 2);  // colour 0; colour 1 is black
  return block;                        // every index 0: colour 0 opaque
}
inline std::string DXT3Block(uint16_t colour, uint8_t alpha4) {
  const uint8_t both = static_cast<uint8_t>(alpha4 << 4 | alpha4);
  return std::string(8, static_cast<char>(both)) + ColourBlock(colour);
}
inline std::string DXT5Block(uint16_t colour, uint8_t alpha) {
  std::string alphaBlock(8, '\0');
  alphaBlock[0] = static_cast<char>(alpha);  // alpha 0; every index 0
  return alphaBlock + ColourBlock(colour);
}

// w x h pixels of one colour, given as its bytes in file order.
inline std::string Solid(uint32_t width, uint32_t height, const std::string& pixel) {
  std::string out;
  for (uint32_t i = 0; i < width * height; ++i) out += pixel;
  return out;
}

}  // namespace ddswriter
