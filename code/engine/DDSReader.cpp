/*
 * Checks a DDS file held in memory and hands out pointers into it, copying no pixels. Both public
 * readers turn the header into a Layout with ReadLayout, then walk the level sizes with
 * LevelOffset to prove that the whole chain fits the buffer. Nothing is kept between calls, so a
 * returned pointer lasts only as long as the caller's buffer.
 */
#include "DDSReader.h"

#include <cstring>

namespace DDSReader {

namespace {

// Header flags, pixel-format flags and capabilities the reader looks at.
constexpr uint32_t kFlagMipMapCount = 0x20000;
constexpr uint32_t kPixelAlpha = 0x1;
constexpr uint32_t kPixelFourCC = 0x4;
constexpr uint32_t kPixelRGB = 0x40;
constexpr uint32_t kPixelLuminance = 0x20000;
constexpr uint32_t kCaps2CubeMap = 0x200;
constexpr uint32_t kCaps2Volume = 0x200000;
// No driver takes a side longer than this; it also keeps level sizes far
// from overflowing.
constexpr uint32_t kMaxSide = 1u << 16;

// The first letter lands in the lowest byte, matching what Word reads: DXT1 gives 0x31545844. The
// uint8_t casts stop a negative char from spreading its sign upwards.
constexpr uint32_t FourCC(char a, char b, char c, char d) {
  return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 |
         uint32_t(uint8_t(d)) << 24;
}

// What the header says, once checked.
struct Layout {
  uint32_t glFormat = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t levels = 1;
  // After a successful ReadLayout exactly one of these two is non-zero, and LevelBytes picks its
  // formula by that.
  uint32_t blockBytes = 0;  // 8 or 16 for S3TC, 0 for rows of pixels
  uint32_t pixelBytes = 0;  // bytes a pixel for rows
};

// Copied rather than cast, since the buffer need not be aligned. Bounds are the caller's job:
// ReadLayout makes sure of kHeaderBytes first.
uint32_t Word(const uint8_t* bytes, size_t offset) {
  uint32_t value = 0;
  std::memcpy(&value, bytes + offset, sizeof(value));  // the file is little-endian, as we are
  return value;
}

// Halves rounding down and stops at 1, so 5 gives 5, 2, 1, 1. Shifting a 32-bit value by 32 or
// more is undefined, hence the test.
uint32_t LevelSide(uint32_t side, uint32_t level) {
  const uint32_t shifted = level < 32 ? side >> level : 0;
  return shifted == 0 ? 1 : shifted;
}

// S3TC stores 4 x 4 blocks, so sides round up: 5 x 5 in DXT1 takes 2 x 2 x 8 = 32 bytes, and 1 x 1
// still takes 8. Rows have no padding: 3 x 3 at 3 bytes is 27.
uint64_t LevelBytes(const Layout& layout, uint32_t level) {
  const uint64_t w = LevelSide(layout.width, level);
  const uint64_t h = LevelSide(layout.height, level);
  if (layout.blockBytes != 0) return ((w + 3) / 4) * ((h + 3) / 4) * layout.blockBytes;
  return w * h * layout.pixelBytes;
}

Result ReadLayout(const void* data, size_t length, Layout* layout) {
  if (!data || length < kHeaderBytes) return RESULT_BAD_FILE;
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (std::memcmp(bytes, "DDS ", 4) != 0) return RESULT_BAD_FILE;
  // The header proper starts after the magic; the pixel format at 76.
  if (Word(bytes, 4) != 124 || Word(bytes, 76) != 32) return RESULT_BAD_FILE;
  const uint32_t flags = Word(bytes, 8);
  layout->height = Word(bytes, 12);
  layout->width = Word(bytes, 16);
  if (layout->width == 0 || layout->height == 0) return RESULT_BAD_FILE;
  if (layout->width > kMaxSide || layout->height > kMaxSide) return RESULT_BAD_FILE;
  const uint32_t mipCount = Word(bytes, 28);
  // The count is believed only with its flag set; a count of 0 still means one level.
  layout->levels = (flags & kFlagMipMapCount) && mipCount > 1 ? mipCount : 1;
  if (layout->levels > kMaxLevels) return RESULT_BAD_FILE;

  const uint32_t pixelFlags = Word(bytes, 80);
  const uint32_t fourCC = Word(bytes, 84);
  const uint32_t bits = Word(bytes, 88);
  const uint32_t red = Word(bytes, 92);
  const uint32_t green = Word(bytes, 96);
  const uint32_t blue = Word(bytes, 100);
  const uint32_t alpha = Word(bytes, 104);
  const uint32_t caps2 = Word(bytes, 112);
  // Cube maps and volumes hold more than one picture a level.
  if (caps2 & (kCaps2CubeMap | kCaps2Volume)) return RESULT_UNKNOWN_FORMAT;

  // A four-letter code decides alone; the bit masks below are then not consulted.
  if (pixelFlags & kPixelFourCC) {
    if (fourCC == FourCC('D', 'X', 'T', '1')) {
      layout->glFormat = kGLCompressedDXT1;
      layout->blockBytes = 8;
    } else if (fourCC == FourCC('D', 'X', 'T', '3')) {
      layout->glFormat = kGLCompressedDXT3;
      layout->blockBytes = 16;
    } else if (fourCC == FourCC('D', 'X', 'T', '5')) {
      layout->glFormat = kGLCompressedDXT5;
      layout->blockBytes = 16;
    } else {
      return RESULT_UNKNOWN_FORMAT;
    }
    return RESULT_OK;
  }
  const bool hasAlpha = (pixelFlags & kPixelAlpha) != 0;
  // The masks must match exactly because the bytes are passed on unswapped: red at 0xFF0000 in a
  // little-endian pixel puts blue first in memory, which is GL's BGR.
  if ((pixelFlags & kPixelRGB) && !hasAlpha && bits == 24 && red == 0xFF0000 && green == 0xFF00 &&
      blue == 0xFF) {
    layout->glFormat = kGLBGR;
    layout->pixelBytes = 3;
    return RESULT_OK;
  }
  if ((pixelFlags & kPixelRGB) && hasAlpha && bits == 32 && red == 0xFF0000 && green == 0xFF00 &&
      blue == 0xFF && alpha == 0xFF000000u) {
    layout->glFormat = kGLBGRA;
    layout->pixelBytes = 4;
    return RESULT_OK;
  }
  if ((pixelFlags & kPixelLuminance) && hasAlpha && bits == 16 && red == 0xFF && alpha == 0xFF00) {
    layout->glFormat = kGLLuminanceAlpha;
    layout->pixelBytes = 2;
    return RESULT_OK;
  }
  return RESULT_UNKNOWN_FORMAT;
}

// Where the level starts; false when it or any level before it runs past the
// end of the buffer.
bool LevelOffset(const Layout& layout, size_t length, uint32_t level, uint64_t* offset) {
  // In a 4 x 4 DXT1 file with 3 levels each level is 8 bytes: they start at 128, 136 and 144, and
  // the buffer needs 152.
  uint64_t at = kHeaderBytes;
  for (uint32_t i = 0; i <= level; ++i) {
    const uint64_t size = LevelBytes(layout, i);
    if (at + size > length) return false;
    if (i == level) break;
    at += size;
  }
  *offset = at;
  return true;
}

}  // namespace

bool IsCompressed(uint32_t glFormat) {
  return glFormat == kGLCompressedDXT1 || glFormat == kGLCompressedDXT3 ||
         glFormat == kGLCompressedDXT5;
}

Result GetTexture(const void* data, size_t length, const uint8_t** level0, uint32_t* level0Bytes,
                  uint32_t* glFormat, uint32_t* width, uint32_t* height, uint32_t* levels) {
  Layout layout;
  const Result read = ReadLayout(data, length, &layout);
  if (read != RESULT_OK) return read;
  // The whole chain is checked now, so the levels asked for later exist.
  uint64_t last = 0;
  if (!LevelOffset(layout, length, layout.levels - 1, &last)) return RESULT_BAD_FILE;
  // Outputs are written only on success, and a null one is skipped.
  if (level0) *level0 = static_cast<const uint8_t*>(data) + kHeaderBytes;
  if (level0Bytes) *level0Bytes = static_cast<uint32_t>(LevelBytes(layout, 0));
  if (glFormat) *glFormat = layout.glFormat;
  if (width) *width = layout.width;
  if (height) *height = layout.height;
  if (levels) *levels = layout.levels;
  return RESULT_OK;
}

Result GetMipMapTexture(const void* data, size_t length, uint32_t level, const uint8_t** bytes,
                        uint32_t* size, uint32_t* width, uint32_t* height) {
  Layout layout;
  const Result read = ReadLayout(data, length, &layout);
  if (read != RESULT_OK) return read;
  if (level >= layout.levels) return RESULT_BAD_FILE;
  uint64_t offset = 0;
  // Checking the full chain first refuses a file cut short in its last level whichever level is
  // asked for, as GetTexture does. The next call replaces this offset.
  if (!LevelOffset(layout, length, layout.levels - 1, &offset)) return RESULT_BAD_FILE;
  if (!LevelOffset(layout, length, level, &offset)) return RESULT_BAD_FILE;
  if (bytes) *bytes = static_cast<const uint8_t*>(data) + offset;
  if (size) *size = static_cast<uint32_t>(LevelBytes(layout, level));
  if (width) *width = LevelSide(layout.width, level);
  if (height) *height = LevelSide(layout.height, level);
  return RESULT_OK;
}

}  // namespace DDSReader
