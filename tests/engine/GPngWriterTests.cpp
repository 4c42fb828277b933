// PNG files read back with libpng: size, colour type and which memory row
// becomes the file's first.
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "GPngWriter.h"
#include "TestSupport.h"

namespace {

struct Decoded {
  int32_t width = 0, height = 0;
  bool alpha = false;
  std::vector<uint8_t> pixels;  // RGBA, file rows in order
};

bool Decode(const std::string& bytes, Decoded* out) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  out->width = static_cast<int32_t>(image.width);
  out->height = static_cast<int32_t>(image.height);
  out->alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  out->pixels.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, out->pixels.data(), 0, nullptr) != 0;
}

}  // namespace

TEST(GPngWriterTest, RowsComeOutInTheOrderAsked) {
  // Three RGB rows of two pixels, padded to 8 bytes a row: red, green, blue.
  const uint8_t rows[3][8] = {{255, 0, 0, 255, 0, 0, 9, 9},
                              {0, 255, 0, 0, 255, 0, 9, 9},
                              {0, 0, 255, 0, 0, 255, 9, 9}};
  // clang-format off
  const struct { bool bottomUp; uint8_t firstRed, lastBlue; } kCases[] = {
    // bottomUp  file's first row red?  file's last row blue?
    {false,      255,                   255},
    {true,       0,                     0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    std::string bytes;
    ASSERT_TRUE(GPngWriter::Encode(&rows[0][0], 2, 3, 3, 8, c.bottomUp, &bytes));
    Decoded png;
    ASSERT_TRUE(Decode(bytes, &png));
    EXPECT_EQ(png.width, 2);
    EXPECT_EQ(png.height, 3);
    EXPECT_FALSE(png.alpha);
    EXPECT_EQ(png.pixels[0], c.firstRed) << c.bottomUp;
    EXPECT_EQ(png.pixels[2 * 2 * 4 + 2], c.lastBlue) << c.bottomUp;
    // Bottom up, the last row in memory (blue) is the file's first.
    if (c.bottomUp) {
      EXPECT_EQ(png.pixels[2], 255);
    }
  }
}

TEST(GPngWriterTest, RgbaKeepsAlphaAndFilesAreWrittenWhole) {
  const uint8_t pixel[4] = {10, 20, 30, 40};
  testsupport::TempDir folder;
  ASSERT_TRUE(GPngWriter::Write(folder / "one.png", pixel, 1, 1, 4, 4, false));
  Decoded png;
  ASSERT_TRUE(Decode(testsupport::ReadFile(folder / "one.png"), &png));
  EXPECT_TRUE(png.alpha);
  EXPECT_EQ(std::vector<uint8_t>(png.pixels.begin(), png.pixels.end()),
            (std::vector<uint8_t>{10, 20, 30, 40}));
  // A folder that cannot hold the file, and shapes no PNG has: nothing.
  EXPECT_FALSE(GPngWriter::Write(folder / "one.png/inside.png", pixel, 1, 1, 4, 4, false));
  std::string bytes;
  EXPECT_FALSE(GPngWriter::Encode(pixel, 0, 1, 4, 4, false, &bytes));
  EXPECT_FALSE(GPngWriter::Encode(pixel, 1, 1, 2, 4, false, &bytes));
}
