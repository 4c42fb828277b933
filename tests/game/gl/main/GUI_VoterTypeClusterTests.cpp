// The voter-group cluster in a real window on the shipped country
// "ostreval", seed 1, as the game flow builds it after a new game: one strip
// per group in the registry ahead of every other icon, a strip that lights
// once the pointer has rested on it, clicks that the block keeps from the
// map under it, and a picture of it all (screens/cluster.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../main/MapTestSupport.h"
#include "../ChromeTestSupport.h"
#include "APP_Input.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_IconConnector.h"
#include "GUI_IconManager.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_VoterTypeCluster.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "MainScreens.h"
#include "RendererLock.h"
#include "SIM_Achievements.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TestPaths.h"
#include "TextEngineUTF8.h"

namespace {

namespace fs = std::filesystem;
using gltest::Pixel;

// What lives across games is read again from the game's folder.
void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

// The main screen's answers this test needs: clicks to the windows first
// and the icons second, and the tutorial's notices written down.
class MapHost : public GUI_Host {
 public:
  bool CheckClick() override {
    if (GUI_GetWindowManager()->CheckClick()) return true;
    return GUI_GetIconManager()->CheckClick();
  }
  void NotifyTutorial(const std::string& name) override { heard.push_back(name); }
  std::vector<std::string> heard;
};

using MapIcon = maptest::CountingIcon;

// The shipped texts and content in the install folder, the icons' picture
// cache made as the shell makes it, and a new game whose flow opens the
// cluster through the area's presenter.
class ClusterWindowTest : public chrometest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (HasFatalFailure()) return;
    std::error_code copied;
    fs::copy(fs::path(VELMORANT_SOURCE_DIR) / "data", install_ / "data",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, copied);
    ASSERT_FALSE(copied) << copied.message();
    ResetCaches();
    {
      gltest::ScopedRendererLock hold;
      engine_->CreateRenderTarget(GUI_GetHost()->RenderTargetWidth(),
                                  GUI_GetHost()->RenderTargetHeight(),
                                  GUI_IconManager::kCacheTarget, true);
    }
    GUI_SetHost(&host_);
    game_ = std::make_unique<headless::HeadlessGame>();
    game_->Settings().userFolder = user_.Path();
    // The area's own presenter in place of the recorder's.
    RegisterMainScreens(nullptr);
    headless::GameSetup setup;
    setup.mission = "ostreval";
    ASSERT_TRUE(game_->NewGame(setup));
    // The cluster alone: the ring's icons would stand where these tests
    // look and click beside the block, and the top strip, which needs the
    // shell's frame, is no part of the pictures of the block.
    SIM_GetMainScreenPresenter()->CloseWidget(SIM_MainScreenPresenter::WIDGET_POLICYGROUPS);
    SIM_GetMainScreenPresenter()->CloseWidget(SIM_MainScreenPresenter::WIDGET_TOPSTRIP);
    ASSERT_EQ(GUI_GetIconManager()->All.size(), GUI_VoterTypeCluster::PTheWindow->Strips.size());
  }
  void TearDown() override {
    GUI_VoterTypeCluster::Close();
    ReleaseMainScreens();
    game_.reset();
    ResetCaches();
    ScreenTest::TearDown();
  }

  // A frame of the map as the main screen draws it: the cluster's frame
  // under the icons, then the windows.
  static void MapFrame(int32_t count = 1) {
    guidrive::FrameOptions options;
    options.AllTooltips = true;
    options.DrawScreen = [] {
      if (GUI_VoterTypeCluster::PTheWindow) GUI_VoterTypeCluster::PTheWindow->DrawBackground();
      GUI_GetIconManager()->Draw();
      GetTextEngine()->ProcessTextQueue(-1);
    };
    guidrive::Frames(count, options);
  }

  // The strip of the group with the fewest members: white where its
  // share bar ends.
  static GUI_VoterTypeStrip* Smallest(const GUI_VoterTypeCluster& cluster) {
    GUI_VoterTypeStrip* smallest = cluster.Strips[0].get();
    for (const auto& strip : cluster.Strips)
      if (strip->PVoterType->GetPercentage() < smallest->PVoterType->GetPercentage())
        smallest = strip.get();
    return smallest;
  }

  static POINT Inside(const RECT& rect, int32_t dx, int32_t dy) {
    return {rect.left + dx, rect.top + dy};
  }

  MapHost host_;
  testsupport::TempDir user_;
  std::unique_ptr<headless::HeadlessGame> game_;
};

TEST_F(ClusterWindowTest, ANewGameBuildsAStripForEveryGroupAheadOfTheMapIcons) {
  GUI_VoterTypeCluster* cluster = GUI_VoterTypeCluster::PTheWindow;
  ASSERT_NE(cluster, nullptr);
  const SIM_VoterManager* voters = SIM_GetVoterManager();
  ASSERT_GT(voters->GetVoterTypeCount(), 0);
  ASSERT_EQ(cluster->Strips.size(), static_cast<size_t>(voters->GetVoterTypeCount()));
  const std::vector<GUI_IconBase*>& all = GUI_GetIconManager()->All;
  ASSERT_GE(all.size(), cluster->Strips.size());
  for (size_t i = 0; i < cluster->Strips.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(all[i], cluster->Strips[i].get());
    EXPECT_EQ(cluster->Strips[i]->PVoterType, voters->GetVoterType(static_cast<int32_t>(i)));
    EXPECT_EQ(cluster->Strips[i]->Name,
              "VOTERSTRIP_" + voters->GetVoterType(static_cast<int32_t>(i))->GetName());
  }
  // Centred on the 1024 x 768 window: 480 x 321 from (272, 223).
  const RECT r = cluster->Rect;
  EXPECT_EQ(std::vector<int32_t>({r.left, r.top, r.right, r.bottom}),
            std::vector<int32_t>({272, 223, 752, 544}));
  EXPECT_EQ(cluster->Strips[0]->Rect.left, 274);
  EXPECT_EQ(cluster->Strips[0]->Rect.top, 225);
}

TEST_F(ClusterWindowTest, AStripLightsOnceThePointerHasRestedSixFrames) {
  GUI_VoterTypeCluster* cluster = GUI_VoterTypeCluster::PTheWindow;
  ASSERT_NE(cluster, nullptr);
  ASSERT_FALSE(cluster->Strips.empty());
  GUI_VoterTypeStrip* strip = Smallest(*cluster);
  const POINT on = Inside(strip->Rect, 20, 10);
  ASSERT_TRUE(guidrive::MoveMouse(on.x, on.y));
  int32_t litAt = 0;
  std::vector<int32_t> rests;
  for (int32_t frame = 1; frame <= 12 && litAt == 0; ++frame) {
    MapFrame();
    rests.push_back(GetInput()->RestCount);
    if (strip->BHighlighted) litAt = frame;
  }
  ASSERT_GT(litAt, 0) << "the strip never lit";
  // It lights on the first frame the rest counter passes five, not before.
  EXPECT_EQ(rests.back(), 6);
  for (size_t i = 0; i + 1 < rests.size(); ++i) EXPECT_LE(rests[i], 5);
  EXPECT_TRUE(strip->PConnector->BHighlighted);
  // The other strips stay unlit while the map starts to fade.
  EXPECT_EQ(std::count_if(cluster->Strips.begin(), cluster->Strips.end(),
                          [](const auto& s) { return s->BHighlighted; }),
            1);
  // Resting on, the rest of the map fades out while the strip stays lit.
  // The fade runs on the clock, however fast the frames come.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (GUI_GetIconManager()->Fade > 0.25f && std::chrono::steady_clock::now() < giveUp) {
    MapFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_LE(GUI_GetIconManager()->Fade, 0.25f);
  EXPECT_TRUE(strip->BHighlighted);
  EXPECT_TRUE(SaveScreen("cluster-strip-lit"));
  // The lit strip keeps its full white where its share bar ends; an unlit
  // one fades with the map.
  const GUI_VoterTypeStrip* other = strip == cluster->Strips.back().get()
                                        ? cluster->Strips.front().get()
                                        : cluster->Strips.back().get();
  EXPECT_EQ(At(strip->Rect.right - 4, strip->Rect.top + 18), (Pixel{255, 255, 255, 255}));
  EXPECT_LT(At(other->Rect.right - 4, other->Rect.top + 18).r, 128);
  // Its frame shows beyond it, brighter than the faded block's frame.
  EXPECT_GT(At(strip->Rect.left - 8, strip->Rect.top + 10).r,
            At(other->Rect.right + 8, other->Rect.top + 10).r);
}

TEST_F(ClusterWindowTest, TheClusterAndThePollsBarKeepClicksFromTheMapUnderThem) {
  GUI_VoterTypeCluster* cluster = GUI_VoterTypeCluster::PTheWindow;
  ASSERT_NE(cluster, nullptr);
  ASSERT_FALSE(cluster->Strips.empty());
  const RECT r = cluster->Rect;
  // A map icon over the whole window, under the cluster.
  MapIcon icon;
  icon.SetPosition(-2000.0f, -2000.0f, 3000.0f, 3000.0f);
  const std::string first = cluster->Strips[0]->Name;
  // Below the last group's row and above the polls bar, or beside the last
  // strip of an unfinished row: no strip there.
  const size_t count = cluster->Strips.size();
  const POINT gap = count % 3 != 0 ? POINT{r.right - 20, cluster->Strips.back()->Rect.top + 10}
                                   : POINT{r.left + 20, cluster->Strips.back()->Rect.bottom + 1};
  ASSERT_FALSE(
      cluster->Strips.back()->PtInside(static_cast<float>(gap.x), static_cast<float>(gap.y)));
  ASSERT_LT(gap.y, r.bottom - GUI_VoterTypeCluster::kPollsBarHeight);
  struct Expect {
    std::vector<std::string> heard;
    int iconClicks;
  };
  // clang-format off
  const struct { const char* what; POINT at; const char* allowed; Expect expect; } kCases[] = {
    //                                                        at                                     allowed     heard     icon
    {"a strip opens its group and the tutorial hears it",   Inside(cluster->Strips[0]->Rect, 30, 20), nullptr,  {{first}, 0}},
    {"the gap between strips is swallowed",                 gap,                                      nullptr,  {{},      0}},
    {"the polls bar is swallowed",                          POINT{r.left + 200, r.bottom - 8},        nullptr,  {{},      0}},
    {"the polls bar the gate refuses is swallowed too",     POINT{r.left + 20,  r.bottom - 8},        "NOTHING", {{},     0}},
    {"a strip the gate refuses is swallowed",               Inside(cluster->Strips[0]->Rect, 30, 20), "NOTHING", {{},     0}},
    {"outside the cluster the map icon takes it",           POINT{r.right + 40, r.top + 40},          nullptr,  {{},      1}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_GetFeatureManager()->ClearAllowedButtons();
    if (c.allowed) GUI_GetFeatureManager()->AddAllowedButton(c.allowed);
    host_.heard.clear();
    icon.clicks = 0;
    ASSERT_TRUE(guidrive::MoveMouse(c.at.x, c.at.y));
    MapFrame();
    guidrive::Click();
    MapFrame();
    EXPECT_EQ(host_.heard, c.expect.heard);
    EXPECT_EQ(icon.clicks, c.expect.iconClicks);
    // Still the one cluster.
    EXPECT_EQ(GUI_VoterTypeCluster::PTheWindow, cluster);
  }
  GUI_GetFeatureManager()->ClearAllowedButtons();
}

TEST_F(ClusterWindowTest, PictureOfTheClusterAfterANewGame) {
  GUI_VoterTypeCluster* cluster = GUI_VoterTypeCluster::PTheWindow;
  ASSERT_NE(cluster, nullptr);
  // The pointer away from the block, on a still map.
  ASSERT_TRUE(guidrive::MoveMouse(10, 10));
  MapFrame(3);
  const std::vector<Pixel> screen = Screen();
  EXPECT_TRUE(SavePicture("cluster", screen));
  // A strip is white where its share bar ends and light grey where it
  // runs: the smallest group's, at the right end of its top half and at
  // its left edge.
  const GUI_VoterTypeStrip* smallest = Smallest(*cluster);
  ASSERT_LT(smallest->PVoterType->GetPercentage(), 0.5f);
  ASSERT_GT(smallest->ShareBar.Width, 1.0f);
  const RECT s = smallest->Rect;
  EXPECT_EQ(At(s.right - 4, s.top + 18), (Pixel{255, 255, 255, 255}));
  EXPECT_EQ(At(s.left, s.top + 18), (Pixel{220, 220, 220, 255}));
  // The block's frame shows beside the strips, and the screen outside it
  // stays as it was.
  EXPECT_FALSE(At(cluster->Rect.left - 5, cluster->Rect.top + 100).IsBlack());
  EXPECT_TRUE(At(cluster->Rect.left - 40, cluster->Rect.top + 100).IsBlack());
}

}  // namespace
