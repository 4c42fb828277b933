// The DDS reader on files made here: formats told by flags and masks, the
// size of every level, and files whose levels run past their end.
#include <gtest/gtest.h>

#include "DDSReader.h"
#include "DDSWriter.h"

namespace {

using ddswriter::Format;

// Builds small DDS files in memory and checks what the reader reports about them. A Given goes
// through FullFile, which sizes each level with LevelBytes and has ddswriter add the header, so
// the expected sizes do not come from the reader under test. The first test walks a table of such
// files and compares level 0 and the last level with an Expect. The second damages copies of one
// good file, one way per copy, and wants both entry points to refuse them.
struct Given {
  Format format;
  uint32_t width, height, levels;
};
// The row with an unread format holds zeros after its result, because the loop compares nothing
// further for it.
struct Expect {
  DDSReader::Result result;
  uint32_t glFormat, levels, level0Bytes, lastBytes;
};

// Bytes of a level of each format, so the file holds exactly its chain.
uint32_t LevelBytes(Format format, uint32_t w, uint32_t h) {
  // Block formats round each side up to whole 4 by 4 blocks: a 2 by 2 DXT5 level has (2 + 3) / 4 =
  // 1 block each way and takes 16 bytes. The plain formats have no row padding, so 3 by 2 BGR is
  // 18 bytes.
  switch (format) {
    case ddswriter::DXT1:
      return ((w + 3) / 4) * ((h + 3) / 4) * 8;
    case ddswriter::DXT3:
    case ddswriter::DXT5:
      return ((w + 3) / 4) * ((h + 3) / 4) * 16;
    case ddswriter::BGR:
      return w * h * 3;
    case ddswriter::BGRA:
      return w * h * 4;
    case ddswriter::LUMINANCE_ALPHA:
    case ddswriter::RGB565:
      return w * h * 2;
  }
  return 0;
}

std::string FullFile(const Given& given) {
  std::vector<std::string> levels;
  for (uint32_t i = 0; i < given.levels; ++i) {
    // Sides halve per level but stop at 1. An 8 by 2 chain runs 8x2, 4x1, 2x1, 1x1, which in DXT1
    // is 16, 8, 8 and 8 bytes.
    const uint32_t w = std::max(given.width >> i, 1u), h = std::max(given.height >> i, 1u);
    levels.push_back(std::string(LevelBytes(given.format, w, h), '\x5a'));
  }
  return ddswriter::Write(given.format, given.width, given.height, given.levels, levels);
}

}  // namespace

TEST(DDSReader, TellsEachFormatAndFindsEveryLevel) {
  using namespace DDSReader;
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                     format                  w   h  lv    result      glFormat            lv  l0 bytes last
    {"DXT1 blocks of 8 bytes",            {ddswriter::DXT1,            8,  8, 1}, {RESULT_OK, kGLCompressedDXT1, 1,   32,  32}},
    {"DXT3 blocks of 16 bytes",           {ddswriter::DXT3,            8,  4, 1}, {RESULT_OK, kGLCompressedDXT3, 1,   32,  32}},
    {"DXT5, a side under a block",        {ddswriter::DXT5,            2,  2, 1}, {RESULT_OK, kGLCompressedDXT5, 1,   16,  16}},
    {"24-bit BGR rows",                   {ddswriter::BGR,             3,  2, 1}, {RESULT_OK, kGLBGR,            1,   18,  18}},
    {"32-bit BGRA with three levels",     {ddswriter::BGRA,            4,  4, 3}, {RESULT_OK, kGLBGRA,           3,   64,   4}},
    {"luminance-alpha",                   {ddswriter::LUMINANCE_ALPHA, 5,  3, 1}, {RESULT_OK, kGLLuminanceAlpha, 1,   30,  30}},
    {"DXT1 chain down to one pixel",      {ddswriter::DXT1,            8,  2, 4}, {RESULT_OK, kGLCompressedDXT1, 4,   16,   8}},
    {"5-6-5 RGB is not read",             {ddswriter::RGB565,          4,  4, 1}, {RESULT_UNKNOWN_FORMAT, 0,     0,    0,   0}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string file = FullFile(c.given);
    const uint8_t* level0 = nullptr;
    uint32_t bytes = 0, format = 0, width = 0, height = 0, levels = 0;
    ASSERT_EQ(
        GetTexture(file.data(), file.size(), &level0, &bytes, &format, &width, &height, &levels),
        c.expect.result);
    if (c.expect.result != RESULT_OK) continue;
    EXPECT_EQ(format, c.expect.glFormat);
    EXPECT_EQ(width, c.given.width);
    EXPECT_EQ(height, c.given.height);
    EXPECT_EQ(levels, c.expect.levels);
    EXPECT_EQ(bytes, c.expect.level0Bytes);
    // The reader points into the caller's bytes, so the file string must outlive level0 and last.
    EXPECT_EQ(level0, reinterpret_cast<const uint8_t*>(file.data()) + kHeaderBytes);
    const uint8_t* last = nullptr;
    uint32_t lastBytes = 0, w = 0, h = 0;
    ASSERT_EQ(GetMipMapTexture(file.data(), file.size(), levels - 1, &last, &lastBytes, &w, &h),
              RESULT_OK);
    EXPECT_EQ(lastBytes, c.expect.lastBytes);
    // The last level ends exactly where the file does.
    EXPECT_EQ(last + lastBytes, reinterpret_cast<const uint8_t*>(file.data()) + file.size());
    // Levels count from 0, so the count itself is the first index past the chain.
    EXPECT_EQ(GetMipMapTexture(file.data(), file.size(), levels, &last, &lastBytes, &w, &h),
              RESULT_BAD_FILE);
  }
}

TEST(DDSReader, RefusesFilesThatLieAboutTheirLength) {
  using namespace DDSReader;
  // After the header come 64 + 16 + 4 = 84 bytes of levels.
  const std::string whole = FullFile({ddswriter::BGRA, 4, 4, 3});
  std::string noMagic = whole;
  noMagic[0] = 'X';
  std::string zeroWide = whole;
  ddswriter::PutWord(&zeroWide, 16, 0);
  std::string hugeChain = whole;
  ddswriter::PutWord(&hugeChain, 28, 40);
  // In 32-bit arithmetic these sides multiply to 1, and at 4 bytes a pixel level 0 would seem to
  // need 4 bytes and fit the file. The reader has to refuse them all the same.
  std::string hugeSides = whole;
  ddswriter::PutWord(&hugeSides, 12, 0xFFFFFFFFu);
  ddswriter::PutWord(&hugeSides, 16, 0xFFFFFFFFu);
  // clang-format off
  const struct { const char* what; std::string file; } kCases[] = {
    {"the last level one byte short",   whole.substr(0, whole.size() - 1)},
    {"the levels missing altogether",   whole.substr(0, kHeaderBytes)},
    {"half a header",                   whole.substr(0, 64)},
    {"no magic",                        noMagic},
    {"a width of 0",                    zeroWide},
    {"forty levels declared",           hugeChain},
    {"sides no driver takes",           hugeSides},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    uint32_t levels = 0;
    EXPECT_EQ(GetTexture(c.file.data(), c.file.size(), nullptr, nullptr, nullptr, nullptr, nullptr,
                         &levels),
              RESULT_BAD_FILE);
    // Level 0 is refused even in the row where only the last byte of the chain is gone, so a
    // broken chain spoils its intact levels too.
    EXPECT_EQ(GetMipMapTexture(c.file.data(), c.file.size(), 0, nullptr, nullptr, nullptr, nullptr),
              RESULT_BAD_FILE);
  }
  EXPECT_EQ(GetTexture(nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            RESULT_BAD_FILE);
}
