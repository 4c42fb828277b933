// The add-on bar in a real window: three icons at the lower right after
// any screen size, each drawn as its picture on the window background, the
// tooltip and the hand cursor as the pointer rests on an icon, the store
// page opened through a recording opener only for a package not installed,
// a new bar reading the markers afresh, and a picture of the bar on the
// menu's backdrop with the fixture packages.
#include "GUI_DLCBar.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "../ChromeTestSupport.h"
#include "GUI_Cursor.h"
#include "GUI_DLC_Icon.h"
#include "GUI_GameBackground.h"
#include "GUI_RendererLockCheck.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"
#include "RecordingPrograms.h"

using chrometest::SolidDds;
using gltest::Pixel;
using gltest::ScopedRendererLock;

namespace {

const Pixel kFrame = {200, 200, 200, 255};
const Pixel kBackdrop = {10, 10, 10, 255};
constexpr uint32_t kBackdropWord = 0xFF0A0A0A;
// The three packages' pictures, in list order.
const Pixel kPictures[] = {{220, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 220, 255}};

const char kList[] =
    "[dlc]\n"
    "one = harbour,Harbour Lights,pic_harbour.dds,https://example.org/store/harbour,x,1\n"
    "two = cantons,Twelve Cantons,pic_cantons.dds,https://example.org/store/cantons,y,2\n"
    "three = palms,Palm Coast,pic_palms.dds,https://example.org/store/palms,z,3\n";

std::string Text(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A sprite's corners as a rectangle.
RECT Corners(const BaseSprite& sprite) {
  return {static_cast<int32_t>(sprite.Verts[BaseSprite::TOP_LEFT].x),
          static_cast<int32_t>(sprite.Verts[BaseSprite::TOP_LEFT].y),
          static_cast<int32_t>(sprite.Verts[BaseSprite::BOTTOM_RIGHT].x),
          static_cast<int32_t>(sprite.Verts[BaseSprite::BOTTOM_RIGHT].y)};
}

class AddOnBarTest : public chrometest::DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    if (HasFatalFailure()) return;
    const std::string bitmaps = UseBitmapFolder();
    ASSERT_TRUE(testsupport::WriteFile(bitmaps + "/window_background.dds", SolidDds(kFrame)));
    const char* names[] = {"pic_harbour.dds", "pic_cantons.dds", "pic_palms.dds"};
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(testsupport::WriteFile(bitmaps + "/" + names[i], SolidDds(kPictures[i])));
    ASSERT_TRUE(testsupport::WriteFile(install_ / "data/dlc.txt", kList));
    // The second package is installed.
    ASSERT_TRUE(testsupport::WriteFile(install_ / "data/installs/cantons.txt", ""));
    opener_ = programs_.Add("xdg-open");
  }

  // As the main menu makes it, under the renderer lock.
  GUI_DLCBar* MakeBar() {
    ScopedRendererLock hold;
    return new GUI_DLCBar();
  }
  // One frame over a plain backdrop.
  void Frame() {
    guidrive::FrameOptions options;
    options.DrawScreen = [this] { engine_->ClearScreen(kBackdropWord); };
    guidrive::Frame(options);
  }
  // The icon's centre.
  static POINT Centre(const GUI_WindowBase* icon) {
    return {(icon->Rect.left + icon->Rect.right) / 2, (icon->Rect.top + icon->Rect.bottom) / 2};
  }

  testsupport::RecordingPrograms programs_;
  std::string opener_;
};

// The bar touches the right edge and stands 190 pixels above the bottom;
// each icon is 120 pixels square, its background the whole square and its
// picture the middle 90. A new screen size lays it out again.
TEST_F(AddOnBarTest, ThreeIconsStandAtTheLowerRightAfterAnyScreenSize) {
  GUI_DLCBar* bar = MakeBar();
  ASSERT_EQ(bar->Icons.size(), 3u);
  ASSERT_EQ(bar->Children.size(), 3u);
  // clang-format off
  const struct { int32_t width, height; RECT bar; int32_t firstLeft; } kCases[] = {
    //  screen         bar                           first icon's left
    {1024, 768,  {664, 578, 1024, 698},             664},
    { 800, 600,  {440, 410,  800, 530},             440},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    if (engine_->GetWidth() != c.width) {
      SDL_SetWindowSize(engine_->GetWindow(), c.width, c.height);
      SDL_PumpEvents();
      ScopedRendererLock hold;
      engine_->NotifyResized();
      GUI_GetWindowManager()->Resize();
    }
    ASSERT_EQ(engine_->GetWidth(), c.width);
    EXPECT_TRUE(Same(bar->Rect, c.bar)) << Text(bar->Rect);
    for (size_t i = 0; i < bar->Icons.size(); ++i) {
      SCOPED_TRACE("icon " + std::to_string(i));
      const GUI_DLC_Icon* icon = bar->Icons[i];
      EXPECT_EQ(icon->PParent, bar);
      const int32_t left = c.firstLeft + static_cast<int32_t>(i) * 120;
      const RECT square = {left, c.bar.top, left + 120, c.bar.top + 120};
      EXPECT_TRUE(Same(icon->Rect, square)) << Text(icon->Rect);
      EXPECT_TRUE(Same(Corners(icon->Background), square)) << Text(Corners(icon->Background));
      const RECT middle = {left + 15, c.bar.top + 15, left + 105, c.bar.top + 105};
      EXPECT_TRUE(Same(Corners(icon->PackageImage), middle)) << Text(Corners(icon->PackageImage));
    }
  }

  // Drawn: the picture in the middle, the background around it, nothing
  // right of the bar's left edge outside it.
  Frame();
  const int32_t top = 410;
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("icon " + std::to_string(i));
    const int32_t left = 440 + i * 120;
    auto at = [this](int32_t x, int32_t y) {
      ScopedRendererLock hold;
      return gltest::ReadPixel(x, y, 600);
    };
    EXPECT_EQ(at(left + 60, top + 60), kPictures[i]);
    EXPECT_EQ(at(left + 17, top + 17), kPictures[i]);
    EXPECT_EQ(at(left + 13, top + 60), kFrame);
    EXPECT_EQ(at(left + 60, top + 107), kFrame);
    EXPECT_EQ(at(left + 2, top + 2), kFrame);
    EXPECT_EQ(at(left + 60, top - 2), kBackdrop);
    EXPECT_EQ(at(left + 60, top + 122), kBackdrop);
  }
}

// What a player meets over each icon: the tooltip's text, the hand cursor
// and a click that opens the store page only for a package not installed;
// the icon never takes the click itself.
TEST_F(AddOnBarTest, OnlyAPackageNotInstalledOffersItsStorePage) {
  GUI_DLCBar* bar = MakeBar();
  ASSERT_EQ(bar->Icons.size(), 3u);
  // clang-format off
  const struct { const char* tooltip; bool hand; const char* opens; } kCases[] = {
    // tooltip                              hand    store page opened
    {"Harbour Lights (on sale now)",        true,   "https://example.org/store/harbour"},
    {"Twelve Cantons (installed)",          false,  nullptr},
    {"Palm Coast (on sale now)",            true,   "https://example.org/store/palms"},
  };
  // clang-format on
  for (size_t i = 0; i < bar->Icons.size(); ++i) {
    const auto& c = kCases[i];
    SCOPED_TRACE(c.tooltip);
    GUI_DLC_Icon* icon = bar->Icons[i];
    ASSERT_EQ(icon->Tooltip->Lines.size(), 1u);
    EXPECT_EQ(icon->Tooltip->Lines[0], c.tooltip);
    EXPECT_EQ(icon->Tooltip->Delay, 30);
    EXPECT_EQ(icon->Tooltip->PositionMode, GUI_Tooltip::POSITION_FOLLOW_MOUSE);

    const POINT centre = Centre(icon);
    ASSERT_TRUE(guidrive::MoveMouse(centre.x, centre.y));
    Frame();
    EXPECT_EQ(GUI_GetCursor()->GetCursorStyle(),
              c.hand ? GUI_Cursor::CURSOR_HAND : GUI_Cursor::CURSOR_ARROW);

    guidrive::Click();
    if (c.opens) {
      EXPECT_EQ(programs_.WaitForRecord(), "1\n" + opener_ + "\n" + c.opens + "\n");
    } else {
      EXPECT_FALSE(programs_.HasRecord());
    }
    EXPECT_FALSE(icon->CheckClick(static_cast<float>(centre.x), static_cast<float>(centre.y)));
    if (c.opens) programs_.WaitForRecord();
  }
  // A click the installed package started would have arrived by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(programs_.HasRecord());

  // Off the icons the pointer is an arrow again.
  ASSERT_TRUE(guidrive::MoveMouse(100, 100));
  Frame();
  EXPECT_EQ(GUI_GetCursor()->GetCursorStyle(), GUI_Cursor::CURSOR_ARROW);
}

// The tooltip waits for the pointer to rest 30 frames on the icon, then
// shows beside the pointer, kept on the screen at its right edge.
TEST_F(AddOnBarTest, TheTooltipShowsAfterARestBesideThePointer) {
  GUI_DLCBar* bar = MakeBar();
  GUI_DLC_Icon* icon = bar->Icons[2];
  // A short stop elsewhere first: the rest count a frame reads is the last
  // frame's.
  ASSERT_TRUE(guidrive::MoveMouse(100, 100));
  guidrive::Frames(2);
  const POINT centre = Centre(icon);
  ASSERT_TRUE(guidrive::MoveMouse(centre.x, centre.y));
  // The rest counted by a frame starts two frames after the pointer
  // arrived, so a delay of 30 shows the tooltip in the 33rd frame.
  for (int i = 0; i < 32; ++i) Frame();
  EXPECT_EQ(icon->Tooltip->Alpha, 0.0f);
  Frame();
  EXPECT_GT(icon->Tooltip->Alpha, 0.0f);
  for (int i = 0; i < 12; ++i) Frame();
  const RECT box = icon->Tooltip->Rect;
  EXPECT_LE(box.right, centre.x) << Text(box);
  EXPECT_EQ(box.top, centre.y) << Text(box);
  const Pixel fill = {static_cast<uint8_t>(GUI_Tooltip::Fill.r),
                      static_cast<uint8_t>(GUI_Tooltip::Fill.g),
                      static_cast<uint8_t>(GUI_Tooltip::Fill.b), 255};
  EXPECT_EQ(At(box.left + 1, box.top + 1), fill);
}

// Each bar reads the list and the markers when it is made: a package
// bought while one bar is up shows as installed in the next one.
TEST_F(AddOnBarTest, EachNewBarReadsTheMarkersAfresh) {
  GUI_DLCBar* first = MakeBar();
  ASSERT_EQ(first->Packages.size(), 3u);
  EXPECT_FALSE(first->Packages[0].Installed);
  ASSERT_TRUE(testsupport::WriteFile(install_ / "data/installs/harbour.txt", "bought"));
  EXPECT_FALSE(first->Packages[0].Installed);
  EXPECT_EQ(first->Icons[0]->Tooltip->Lines[0], "Harbour Lights (on sale now)");
  GUI_GetWindowManager()->DeleteWindow(first);

  GUI_DLCBar* second = MakeBar();
  ASSERT_EQ(second->Packages.size(), 3u);
  EXPECT_TRUE(second->Packages[0].Installed);
  EXPECT_TRUE(second->Icons[0]->Package.Installed);
  EXPECT_EQ(second->Icons[0]->Tooltip->Lines[0], "Harbour Lights (installed)");
  EXPECT_EQ(GUI_GetWindowManager()->Windows, std::vector<GUI_WindowBase*>{second});
}

// The bar holds nothing of a game: the windows a game's release closes
// leave it, the main menu deletes it.
TEST_F(AddOnBarTest, AGameReleaseLeavesTheBarToTheMainMenu) {
  GUI_DLCBar* bar = MakeBar();
  GUI_GetWindowManager()->CloseOnRestart();
  EXPECT_EQ(GUI_GetWindowManager()->Windows, std::vector<GUI_WindowBase*>{bar});
  EXPECT_EQ(bar->Icons.size(), 3u);
}

// With no list, or no package in it, the bar is an empty window: no icon,
// nothing drawn, no click taken.
TEST_F(AddOnBarTest, WithoutPackagesTheBarShowsNothing) {
  for (const char* list : {"", "[dlc]\n// none yet\n"}) {
    SCOPED_TRACE(*list ? "an empty section" : "no file");
    std::remove((install_ / "data/dlc.txt").c_str());
    if (*list) {
      ASSERT_TRUE(testsupport::WriteFile(install_ / "data/dlc.txt", list));
    }
    GUI_DLCBar* bar = MakeBar();
    EXPECT_TRUE(bar->Packages.empty());
    EXPECT_TRUE(bar->Icons.empty());
    EXPECT_TRUE(bar->Children.empty());
    EXPECT_EQ(bar->Rect.right - bar->Rect.left, 0);
    ASSERT_TRUE(guidrive::MoveMouse(1000, 700));
    Frame();
    EXPECT_EQ(At(1000, 700), kBackdrop);
    EXPECT_EQ(At(0, 0), kBackdrop);
    EXPECT_EQ(GUI_GetCursor()->GetCursorStyle(), GUI_Cursor::CURSOR_ARROW);
    EXPECT_FALSE(bar->CheckClick(1000.0f, 700.0f));
    GUI_GetWindowManager()->DeleteWindow(bar);
  }
}

// The icons load their pictures, so the main menu makes the bar under the
// renderer lock; a bar made outside it is reported once.
TEST_F(AddOnBarTest, ABarMadeOutsideTheRendererLockIsReported) {
  GUI_ForgetRendererLockReports();
  auto reports = [this] {
    const std::string log = ErrorLog();
    int found = 0;
    for (size_t at = log.find("IsRendererLockedHere()"); at != std::string::npos;
         at = log.find("IsRendererLockedHere()", at + 1))
      ++found;
    return found;
  };
  GUI_GetWindowManager()->DeleteWindow(MakeBar());
  EXPECT_EQ(reports(), 0);
  // Without packages nothing is loaded, so the bar may be made here.
  std::remove((install_ / "data/dlc.txt").c_str());
  for (int i = 0; i < 2; ++i) GUI_GetWindowManager()->DeleteWindow(new GUI_DLCBar());
  EXPECT_EQ(reports(), 1);
  EXPECT_NE(ErrorLog().find("GUI_DLCBar.cpp"), std::string::npos);
  GUI_ForgetRendererLockReports();
}

// The fixture's packages on the game's own art, as the main menu shows
// them, the first one's tooltip up.
class AddOnBarPictureTest : public chrometest::ScreenTest {};

TEST_F(AddOnBarPictureTest, ThePictureOfTheBar) {
  const std::string fixture = testsupport::FixturePath("addons/data/");
  for (const char* file : {"dlc.txt", "installs/ballotbox.txt"})
    ASSERT_TRUE(testsupport::WriteFile(install_ / (std::string("data/") + file),
                                       testsupport::ReadFile(fixture + file)));
  GUI_DLCBar* bar = nullptr;
  {
    ScopedRendererLock hold;
    bar = new GUI_DLCBar();
  }
  ASSERT_EQ(bar->Icons.size(), 3u);
  guidrive::FrameOptions options;
  options.DrawScreen = [] { GUI_GetGameBackground()->Draw(); };
  ASSERT_TRUE(guidrive::MoveMouse(100, 100));
  guidrive::Frames(2, options);
  const RECT first = bar->Icons[0]->Rect;
  ASSERT_TRUE(guidrive::MoveMouse(first.left + 70, first.top + 50));
  guidrive::Frames(45, options);
  EXPECT_GT(bar->Icons[0]->Tooltip->Alpha, 1.0f);
  EXPECT_EQ(GUI_GetCursor()->GetCursorStyle(), GUI_Cursor::CURSOR_HAND);
  EXPECT_TRUE(SaveScreen("addon-bar"));
}

}  // namespace
