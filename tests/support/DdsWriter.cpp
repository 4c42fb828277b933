#include "DdsWriter.h"

#include "TestSupport.h"

namespace testsupport {

namespace {

// The header's fields, each a little-endian 32-bit word.
constexpr uint32_t kMagic = 0x20534444;  // "DDS "
constexpr uint32_t kHeaderSize = 124;
constexpr uint32_t kPixelFormatSize = 32;
// Caps, height, width, pitch and pixel format are given.
constexpr uint32_t kHeaderFlags = 0x1 | 0x2 | 0x4 | 0x8 | 0x1000;
// Uncompressed colour with alpha.
constexpr uint32_t kPixelFlags = 0x40 | 0x1;
constexpr uint32_t kCapsTexture = 0x1000;

void Word(std::string* bytes, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    bytes->push_back(static_cast<char>((value >> shift) & 0xff));
}

}  // namespace

std::string DdsImage(int32_t width, int32_t height, uint8_t red, uint8_t green, uint8_t blue,
                     uint8_t alpha) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  const uint32_t w = static_cast<uint32_t>(width);
  const uint32_t h = static_cast<uint32_t>(height);
  std::string bytes;
  Word(&bytes, kMagic);
  Word(&bytes, kHeaderSize);
  Word(&bytes, kHeaderFlags);
  Word(&bytes, h);
  Word(&bytes, w);
  Word(&bytes, w * 4);                           // pitch: bytes per row
  Word(&bytes, 0);                               // depth
  Word(&bytes, 0);                               // mipmap count
  for (int i = 0; i < 11; ++i) Word(&bytes, 0);  // reserved
  Word(&bytes, kPixelFormatSize);
  Word(&bytes, kPixelFlags);
  Word(&bytes, 0);  // no compression code
  Word(&bytes, 32);
  Word(&bytes, 0x00ff0000);  // red mask
  Word(&bytes, 0x0000ff00);  // green mask
  Word(&bytes, 0x000000ff);  // blue mask
  Word(&bytes, 0xff000000);  // alpha mask
  Word(&bytes, kCapsTexture);
  for (int i = 0; i < 4; ++i) Word(&bytes, 0);  // caps 2 to 4, reserved
  for (uint32_t i = 0; i < w * h; ++i) {
    bytes.push_back(static_cast<char>(blue));
    bytes.push_back(static_cast<char>(green));
    bytes.push_back(static_cast<char>(red));
    bytes.push_back(static_cast<char>(alpha));
  }
  return bytes;
}

bool WriteDds(const std::string& path, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha,
              int32_t width, int32_t height) {
  return WriteFile(path, DdsImage(width, height, red, green, blue, alpha));
}

}  // namespace testsupport
