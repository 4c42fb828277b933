// Screenshots of the 1024 x 768 window: asked for during a frame, written
// at its Flip as an RGB PNG with the screen's top row first.
#include <png.h>

#include <sstream>

#include "GFile.h"
#include "GLTestSupport.h"

using gltest::EngineWindowTest;

namespace {

struct Shot {
  int32_t width = 0, height = 0;
  uint32_t format = 0;
  std::vector<uint8_t> rgb;
};

bool ReadShot(const std::string& path, Shot* shot) {
  const std::string bytes = testsupport::ReadFile(path);
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  shot->width = static_cast<int32_t>(image.width);
  shot->height = static_cast<int32_t>(image.height);
  shot->format = image.format;
  image.format = PNG_FORMAT_RGB;
  shot->rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, shot->rgb.data(), 0, nullptr) != 0;
}

class ScreenshotTest : public EngineWindowTest {
 protected:
  // One frame: black with a red pixel at the top left and a green one at
  // the bottom right; the requests are made while it is drawn.
  void Frame(const std::vector<std::string>& requests) {
    gltest::ScopedRendererLock hold;
    engine_->BeginRender();
    engine_->ClearScreen(0xFF000000);
    const RECT topLeft = {0, 0, 1, 1};
    const RECT bottomRight = {gltest::kWidth - 1, gltest::kHeight - 1, gltest::kWidth,
                              gltest::kHeight};
    engine_->FillRect(&topLeft, 0xFF0000FF);
    engine_->FillRect(&bottomRight, 0xFF00FF00);
    for (const std::string& path : requests)
      engine_->SaveScreenshot(path.c_str(), GEngine::IFF_JPG);
    engine_->EndRender();
    engine_->Flip();
  }

  int CountDrawLines(const std::string& text) const {
    std::istringstream lines(DrawLog());
    std::string line;
    int count = 0;
    while (std::getline(lines, line))
      if (line.find(text) != std::string::npos) ++count;
    return count;
  }

  std::string Shots() const { return testsupport::TestDataHome() + "/velmorant3/screenshots"; }
  testsupport::TempDir folder_;
};

}  // namespace

TEST_F(ScreenshotTest, TheFrameIsSavedAsRgbWithItsTopRowFirst) {
  const std::string asked = folder_ / "screenshot 2024-05-01.jpg";
  Frame({asked});
  EXPECT_FALSE(engine_->IsScreenshotPending());
  EXPECT_FALSE(GFile::FileExists(asked));
  Shot shot;
  ASSERT_TRUE(ReadShot(folder_ / "screenshot 2024-05-01.png", &shot));
  EXPECT_EQ(shot.width, 1024);
  EXPECT_EQ(shot.height, 768);
  EXPECT_EQ(shot.format, static_cast<uint32_t>(PNG_FORMAT_RGB));  // 8-bit, no alpha
  const std::vector<uint8_t> first(shot.rgb.begin(), shot.rgb.begin() + 3);
  EXPECT_EQ(first, (std::vector<uint8_t>{255, 0, 0}));
  const std::vector<uint8_t> last(shot.rgb.end() - 3, shot.rgb.end());
  EXPECT_EQ(last, (std::vector<uint8_t>{0, 255, 0}));
  EXPECT_EQ(shot.rgb[3], 0);  // the second pixel is black
}

TEST_F(ScreenshotTest, TwoRequestsInOneFrameGiveOneFileAtTheSecondPath) {
  Frame({folder_ / "first.jpg", folder_ / "second.jpg"});
  EXPECT_FALSE(GFile::FileExists(folder_ / "first.png"));
  EXPECT_TRUE(GFile::FileExists(folder_ / "second.png"));
  // A frame without a request writes nothing more.
  GFile::Delete(folder_ / "second.png");
  Frame({});
  EXPECT_FALSE(GFile::FileExists(folder_ / "second.png"));
}

// A folder that cannot be written: no file, one line naming it in the
// drawing log, and the frame still swaps and the next shot works.
TEST_F(ScreenshotTest, AnUnwritableFolderLeavesNoFileOneLineAndTheFrameGoesOn) {
  ASSERT_TRUE(testsupport::WriteFile(folder_ / "taken", "a file, not a folder"));
  const std::string blocked = folder_ / "taken/shot.jpg";
  Frame({blocked});
  EXPECT_FALSE(engine_->IsScreenshotPending());
  EXPECT_FALSE(GFile::FileExists(folder_ / "taken/shot.png"));
  EXPECT_EQ(CountDrawLines("Screenshot could not be written: " + folder_ / "taken/shot.png"), 1)
      << DrawLog();
  EXPECT_EQ(testsupport::ReadFile(folder_ / "taken"), "a file, not a folder");
  Frame({folder_ / "after.jpg"});
  EXPECT_TRUE(GFile::FileExists(folder_ / "after.png"));
}

// The shell names shots in the per-user folder, whose path runs through
// ".local": the name keeps to the screenshots folder.
TEST_F(ScreenshotTest, AShotWithoutAnExtensionStaysInItsFolder) {
  ASSERT_TRUE(testsupport::WriteFile(Shots() + "/.keep", ""));
  Frame({Shots() + "/screenshot"});
  EXPECT_TRUE(GFile::FileExists(Shots() + "/screenshot.png"));
  GFile::Delete(Shots() + "/screenshot.png");
}
