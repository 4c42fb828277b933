// The ring of sectors in a real window, on the shipped country's first
// mission (seed 1, a new game through the game flow): its first frame lays
// every sector out, inside its wedge, clear of the screen's edges, the top
// strip and the cluster's middle, without touching the game's random
// sequence; the sector under the mouse is lit with its group's texture and
// the border rays are drawn; a re-layout asks for the picture cache again.
// Ending the game deletes the icons while the objects they show still
// exist. The lit map is left in screens/sectors.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../ChromeTestSupport.h"
#include "APP_Input.h"
#include "GRandom.h"
#include "GUIDriver.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_IconsList.h"
#include "GUI_PolicyGroup.h"
#include "GUI_PolicyGroupManager.h"
#include "HeadlessGame.h"
#include "MainScreens.h"
#include "PlatformCore.h"
#include "SIM_Gameplay.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "Utils.h"

namespace {

using gltest::Pixel;

constexpr double kFrameMs = 16.0;
constexpr uint32_t kBackground = 0xFFE8E4DC;
const Pixel kBackgroundPixel = {0xDC, 0xE4, 0xE8, 255};

class RingTest : public chrometest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (HasFatalFailure()) return;
    {
      gltest::ScopedRendererLock hold;
      engine_->CreateRenderTarget(GEngine::GetRenderTargetDimension(gltest::kWidth),
                                  GEngine::GetRenderTargetDimension(gltest::kHeight),
                                  GUI_IconManager::kCacheTarget, true);
    }
    root_.emplace(VELMORANT_SOURCE_DIR);
    game_ = std::make_unique<headless::HeadlessGame>();
    game_->Settings().userFolder = user_.Path();
    game_->Settings().options["OPTIONS_RANDOMSTART"] = 0.0f;
    headless::GameSetup setup;
    setup.mission = "ostreval";
    ASSERT_TRUE(game_->NewGame(setup));
    SetClockSource(&clock_);
    ASSERT_TRUE(GUI_GetIconManager()->All.empty());
    gltest::ScopedRendererLock hold;
    GUI_PolicyGroupManager::Open();
    ASSERT_NE(Ring(), nullptr);
    Ring()->Resize();
  }

  void TearDown() override {
    {
      gltest::ScopedRendererLock hold;
      GUI_PolicyGroupManager::Close();
    }
    SetClockSource(nullptr);
    game_.reset();
    root_.reset();
    EXPECT_TRUE(GUI_GetIconManager()->All.empty());
    ScreenTest::TearDown();
  }

  static GUI_PolicyGroupManager* Ring() { return GUI_PolicyGroupManager::PTheWindow; }

  // Lines of the error log so far.
  int32_t ErrorLines() const {
    const std::string errors = ErrorLog();
    return static_cast<int32_t>(std::count(errors.begin(), errors.end(), '\n'));
  }

  // A frame of the map as the main screen draws it: the ring, then the
  // icons over it.
  void MapFrame() {
    clock_.AdvanceMs(kFrameMs);
    guidrive::FrameOptions options;
    options.DrawScreen = [this] {
      engine_->ClearScreen(kBackground);
      Ring()->Draw();
      GUI_GetIconManager()->Draw();
    };
    options.AllTooltips = true;
    guidrive::Frame(options);
  }

  testsupport::TempDir user_;
  std::optional<testsupport::ScopedWorkingDir> root_;
  std::unique_ptr<headless::HeadlessGame> game_;
  testsupport::HandClock clock_;
};

TEST_F(RingTest, TheFirstFrameLaysEverySectorOutInsideItsWedgeAndClearOfTheMiddle) {
  const auto& groups = SIM_GetPolicyGroupManager()->GetGroups();
  ASSERT_EQ(Ring()->PolicyGroups.size(), groups.size());
  ASSERT_GT(Ring()->CountIcons(), 20);
  for (const auto& sector : Ring()->PolicyGroups) EXPECT_TRUE(sector->BDirty);
  // The layout runs inside the frame and draws nothing from the
  // simulation's table nor from the C library's generator.
  const int32_t position = GRandom::GetSimulationPosition();
  srand(7);
  const int next = rand();
  srand(7);
  // The mouse rests in the middle of the first sector, far out.
  const GUI_PolicyGroup& lit = *Ring()->PolicyGroups[0];
  float middle = (lit.StartAngle + lit.EndAngle) / 2;
  if (lit.StartAngle > lit.EndAngle) middle = GUI_PolicyGroup::NormaliseAngle(middle + 180);
  const V2 mouse = lit.PIconsList->GetPosition(middle, 340);
  ASSERT_TRUE(guidrive::MoveMouse(static_cast<int32_t>(mouse.x), static_cast<int32_t>(mouse.y)));
  MapFrame();
  EXPECT_EQ(rand(), next);
  EXPECT_EQ(GRandom::GetSimulationPosition(), position);
  EXPECT_EQ(Ring()->GetGroupUnderMouse(), &lit);
  EXPECT_TRUE(GUI_GetIconManager()->BIconsCached);

  const V2 centre = {gltest::kWidth / 2, gltest::kHeight / 2};
  for (const auto& sector : Ring()->PolicyGroups) {
    SCOPED_TRACE(sector->PGroup->GetName());
    EXPECT_FALSE(sector->BDirty);
    EXPECT_GT(sector->H, 0.0f);
    // A sector laid out later may come close to an earlier one's icons;
    // within a sector none is too close.
    const float reach = GUI_IconsList::kOverlapFactor * sector->H;
    for (const auto& icon : sector->Icons)
      for (const auto& other : sector->Icons) {
        if (other == icon) continue;
        const V2 a = GUI_IconsList::Centre(icon.get());
        const V2 b = GUI_IconsList::Centre(other.get());
        EXPECT_GE(GetDistSq(a.x, a.y, b.x, b.y), reach * reach);
      }
    for (const auto& icon : sector->Icons) {
      const V2 at = GUI_IconsList::Centre(icon.get());
      EXPECT_TRUE(sector->PIconsList->PosValid(at)) << at.x << ", " << at.y;
      EXPECT_TRUE(sector->HoldsAngle(AngleToObject(centre.x, centre.y, at.x, at.y)));
    }
  }
  const std::vector<Pixel> screen = Screen();
  ASSERT_TRUE(SavePicture("sectors", screen));
  // Inside the lit wedge, between its icons, the group's texture shows
  // through the white; an unlit sector shows the background.
  auto isBackground = [&](V2 p) {
    const Pixel& pixel = screen[static_cast<size_t>(static_cast<int32_t>(p.y) * gltest::kWidth +
                                                    static_cast<int32_t>(p.x))];
    return chrometest::Near(pixel, kBackgroundPixel, 3);
  };
  auto onIcon = [&](V2 p) {
    for (GUI_IconBase* icon : GUI_GetIconManager()->All)
      if (GetDist(p.x, p.y, GUI_IconsList::Centre(icon).x, GUI_IconsList::Centre(icon).y) <
          (icon->Rect.right - icon->Rect.left) * 0.7f)
        return true;
    return false;
  };
  int32_t litPixels = 0, litSamples = 0, plainPixels = 0, plainSamples = 0;
  for (const auto& sector : Ring()->PolicyGroups) {
    const bool isLit = sector.get() == &lit;
    float span = sector->EndAngle - sector->StartAngle;
    if (span < 0) span += 360;
    for (float share = 0.3f; share <= 0.7f; share += 0.1f)
      for (float distance = 200; distance <= 360; distance += 40) {
        const V2 p = sector->PIconsList->GetPosition(
            GUI_PolicyGroup::NormaliseAngle(sector->StartAngle + span * share), distance);
        if (p.x < 0 || p.y < 0 || p.x >= gltest::kWidth || p.y >= gltest::kHeight || onIcon(p))
          continue;
        if (isLit) {
          ++litSamples;
          if (!isBackground(p)) ++litPixels;
        } else {
          ++plainSamples;
          if (isBackground(p)) ++plainPixels;
        }
      }
  }
  ASSERT_GT(litSamples, 0);
  EXPECT_EQ(litPixels, litSamples);
  EXPECT_EQ(plainPixels, plainSamples);
  // The border rays are grey where no icon stands on them.
  int32_t rayPixels = 0, raySamples = 0;
  for (const auto& sector : Ring()->PolicyGroups)
    for (float distance = 100; distance <= 360; distance += 20) {
      const V2 p = sector->PIconsList->GetPosition(sector->StartAngle, distance);
      if (p.x < 1 || p.y < 1 || p.x >= gltest::kWidth - 1 || p.y >= gltest::kHeight - 1 ||
          onIcon(p))
        continue;
      ++raySamples;
      // A one-pixel line may fall either side of the exact point.
      bool grey = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const Pixel& px = screen[static_cast<size_t>(
              (static_cast<int32_t>(p.y) + dy) * gltest::kWidth + static_cast<int32_t>(p.x) + dx)];
          if (px.r < 180 && px.g < 180 && px.b < 180) grey = true;
        }
      if (grey) ++rayPixels;
    }
  ASSERT_GT(raySamples, 0);
  EXPECT_EQ(rayPixels, raySamples);
}

TEST_F(RingTest, ReLayingTheMapOutAsksForThePictureCacheAgain) {
  MapFrame();
  ASSERT_TRUE(GUI_GetIconManager()->BIconsCached);
  std::vector<RECT> before;
  for (GUI_IconBase* icon : GUI_GetIconManager()->All) before.push_back(icon->Rect);
  {
    gltest::ScopedRendererLock hold;
    Ring()->JiggleAll();
  }
  EXPECT_FALSE(GUI_GetIconManager()->BIconsCached);
  // The nudges are drawn afresh: the icons do not all stand where they did.
  int32_t moved = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    const RECT& now = GUI_GetIconManager()->All[i]->Rect;
    if (now.left != before[i].left || now.top != before[i].top) ++moved;
  }
  EXPECT_GT(moved, 0);
  MapFrame();
  EXPECT_TRUE(GUI_GetIconManager()->BIconsCached);
}

// The main area's presenter, as the game flow reaches it, writing down how
// many policies the game still held when the ring's icons were cleared.
class PolicyCountingScreens : public SIM_MainScreenPresenter {
 public:
  explicit PolicyCountingScreens(SIM_MainScreenPresenter* real) : real_(real) {}
  void OpenWidget(MAINSCREENWIDGET widget) override { real_->OpenWidget(widget); }
  void CloseWidget(MAINSCREENWIDGET widget) override { real_->CloseWidget(widget); }
  void ClearPolicyGroupIcons() override {
    policiesAtClear = SIM_GetPolicyManager()->GetPolicies().size();
    real_->ClearPolicyGroupIcons();
  }
  int32_t CountMapIcons() const override { return real_->CountMapIcons(); }

  size_t policiesAtClear = 0;

 private:
  SIM_MainScreenPresenter* real_;
};

TEST_F(RingTest, EndingTheGameDeletesTheIconsBeforeTheObjectsTheyShowAndEmptiesTheRegistry) {
  MapFrame();
  ASSERT_FALSE(GUI_GetIconManager()->All.empty());
  SIM_MainScreenPresenter* recorder = SIM_GetMainScreenPresenter();
  RegisterMainScreens(nullptr);
  PolicyCountingScreens screens(SIM_GetMainScreenPresenter());
  SIM_SetMainScreenPresenter(&screens);
  const int32_t errorLines = ErrorLines();
  SIM_GetGameplay()->Release();
  SIM_SetMainScreenPresenter(recorder);
  EXPECT_GT(screens.policiesAtClear, 0u) << "the icons went after their policies";
  EXPECT_TRUE(SIM_GetPolicyManager()->GetPolicies().empty());
  EXPECT_EQ(Ring(), nullptr);
  EXPECT_TRUE(GUI_GetIconManager()->All.empty());
  EXPECT_EQ(ErrorLines(), errorLines) << ErrorLog();
}

}  // namespace
