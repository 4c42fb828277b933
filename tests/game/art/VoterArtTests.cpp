// The voter screens' art as the build makes it: the approval circle is a
// full disc (opaque in the middle and near its rim, clear in the corners),
// light enough to take the green or red the graph tints it, and each arrow
// is opaque along its shaft and at its heads and clear beside them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DDSReader.h"
#include "TestPaths.h"

namespace fs = std::filesystem;

namespace {

const fs::path kUi = fs::path(VELMORANT_BUILD_DATA) / "bitmaps/ui";

struct Picture {
  std::string bytes;
  const uint8_t* pixels = nullptr;  // BGRA, level 0
  uint32_t width = 0, height = 0;
};

bool Read(const std::string& name, Picture* picture) {
  std::ifstream file(kUi / name, std::ios::binary);
  std::ostringstream all;
  all << file.rdbuf();
  picture->bytes = all.str();
  uint32_t size = 0, format = 0, levels = 0;
  return DDSReader::GetTexture(picture->bytes.data(), picture->bytes.size(), &picture->pixels,
                               &size, &format, &picture->width, &picture->height,
                               &levels) == DDSReader::RESULT_OK;
}

TEST(VoterArt, TheCircleAndTheArrowsAreOpaqueWhereTheyShowAndClearBeside) {
  struct Point {
    uint32_t x, y;
    bool opaque;
  };
  // clang-format off
  const struct { const char* name; uint32_t size; Point points[4]; } kCases[] = {
    //                                     the middle       near an edge      a corner        beside
    {"blue_circicon.dds", 128, {{64, 64, true},  {64, 4, true},   {2, 2, false},  {126, 126, false}}},
    {"arrow_up.dds",      32,  {{16, 20, true},  {16, 9, true},   {3, 28, false}, {28, 28, false}}},
    {"arrow_down.dds",    32,  {{16, 12, true},  {16, 23, true},  {3, 3, false},  {28, 3, false}}},
    {"arrow_both.dds",    32,  {{16, 16, true},  {16, 9, true},   {16, 23, true}, {3, 16, false}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Picture picture;
    ASSERT_TRUE(Read(c.name, &picture));
    EXPECT_EQ(picture.width, c.size);
    EXPECT_EQ(picture.height, c.size);
    for (const Point& p : c.points) {
      const uint8_t* at = picture.pixels + (size_t(p.y) * picture.width + p.x) * 4;
      if (p.opaque) {
        EXPECT_GT(at[3], 200) << p.x << ", " << p.y;
        // Light, so a tint keeps its colour.
        EXPECT_GT(at[1], 150) << p.x << ", " << p.y;
      } else {
        EXPECT_LT(at[3], 20) << p.x << ", " << p.y;
      }
    }
  }
}

}  // namespace
