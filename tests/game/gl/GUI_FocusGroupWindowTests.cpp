// A focus group in the real shell on the default game with the campaign
// mod, after a few turns, in a plain framed window of the test's own where
// the voter-group window puts its focus-group tab at 1920 x 1080. Driven by
// real mouse events on a clock the test moves: the portraits appear one
// every 10 ms from the first frame, the first voter is a black silhouette,
// a click on another portrait moves the silhouette (and the data block and
// graph with it), and the campaign bars' clicks reach the opener table.
// The picture goes to screens/voter-focusgroup.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "GLTestSupport.h"
#include "GUIDriver.h"
#include "GUITestSupport.h"
#include "GUI_FocusGroup.h"
#include "GUI_FocusGroupGraph.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GUI_ValueBars.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "PlatformCore.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TestSupport.h"
#include "election/ElectionPanelWindow.h"

namespace {

using gltest::Pixel;

// The voter-group window's frame at 1920 x 1080 (1240 x 749, centred) and
// its focus-group tab.
const RECT kFrame = {340, 165, 1580, 914};
const RECT kTab = {596, 340, 1560, 894};

class FramedWindow : public GUI_WindowBase {
 public:
  FramedWindow() {
    Frame.SetTexture("window_background.dds");
    Frame.AddShadow();
    SetPosition(static_cast<float>(kFrame.left), static_cast<float>(kFrame.top),
                static_cast<float>(kFrame.right), static_cast<float>(kFrame.bottom));
    Frame.SetPosition(Rect, 32.0f, true);
  }
  void Draw() override {
    if (!BVisible) return;
    Frame.Draw();
    DrawChildren();
  }
  GUI_WindowBackground Frame;
};

class FocusGroupWindowTest : public electiontest::ElectionWindowTest {
 protected:
  void SetUp() override {
    ElectionWindowTest::SetUp();
    if (HasFatalFailure()) return;
    StartTheCampaignAfterATurn();
    if (HasFatalFailure()) return;
    for (int32_t turn = 0; turn < 2; ++turn) {
      ASSERT_TRUE(game_->NextTurn());
      GUI_NextTurn::Close();
    }
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->Frame(2);
    SetClockSource(&clock_);
  }
  void TearDown() override {
    SetClockSource(nullptr);
    ElectionWindowTest::TearDown();
  }

  // The darkest pixel of a rectangle, by its brightest channel.
  static int32_t Darkest(const std::vector<Pixel>& look, int32_t width, const RECT& r) {
    int32_t darkest = 255;
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x) {
        const Pixel& p = look[static_cast<size_t>(y) * width + x];
        darkest = std::min<int32_t>(darkest, std::max({p.r, p.g, p.b}));
      }
    return darkest;
  }
  static RECT Portrait(const GUI_FocusGroupMember* member) {
    const int32_t cx = (member->Rect.left + member->Rect.right) / 2;
    const int32_t cy = (member->Rect.top + member->Rect.bottom) / 2;
    return {cx - 16, cy - 32, cx + 16, cy + 32};
  }
  static POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  testsupport::HandClock clock_;
};

TEST_F(FocusGroupWindowTest, RevealsOneEveryTenMsAndAClickMovesTheSilhouette) {
  SIM_VoterType* group = SIM_GetVoterManager()->GetMiddleIncome();
  ASSERT_NE(group, nullptr);
  ASSERT_GT(group->GetMemberCount(), 40);
  auto* window = new FramedWindow();
  Open(window);
  auto* panel = new GUI_FocusGroup(group);
  window->AddChild(panel);
  panel->SetPosition(static_cast<float>(kTab.left), static_cast<float>(kTab.top),
                     static_cast<float>(kTab.right), static_cast<float>(kTab.bottom));
  panel->Initialise(1);
  GUI_FocusGroupPeople* strip = panel->PPeople;
  ASSERT_EQ(strip->Members.size(), static_cast<size_t>((kTab.right - kTab.left) / 34));
  auto visible = [strip] {
    return std::count_if(strip->Members.begin(), strip->Members.end(),
                         [](const GUI_FocusGroupMember* m) { return m->BVisible; });
  };

  // The first frame shows the first portrait; the clock brings the rest.
  game_->Frame();
  EXPECT_EQ(visible(), 1);
  clock_.AdvanceMs(50.0);
  game_->Frame();
  EXPECT_EQ(visible(), 6);
  clock_.AdvanceMs(400.0);
  game_->Frame(2);
  EXPECT_EQ(visible(), static_cast<long>(strip->Members.size()));
  EXPECT_TRUE(strip->BAllRevealed);

  // The first voter is the black silhouette; the second is light.
  GUI_FocusGroupMember* first = strip->Members[0];
  GUI_FocusGroupMember* second = strip->Members[1];
  ASSERT_EQ(panel->GetCurrentVoter(), first->PVoter);
  std::vector<Pixel> look = game_->Look();
  EXPECT_LT(Darkest(look, game_->Width(), Portrait(first)), 30);
  EXPECT_GT(Darkest(look, game_->Width(), Portrait(second)), 90);

  // The mouse-over sound: once as the pointer comes onto a portrait, not
  // again while it stays there or comes back to it from outside.
  const POINT third = Centre(Portrait(strip->Members[2]));
  const POINT fourth = Centre(Portrait(strip->Members[3]));
  // clang-format off
  const struct { const char* what; POINT at; int32_t sounds; } kMoves[] = {
    {"onto the third portrait",       third,                          1},
    {"within it",                     {third.x + 4, third.y + 10},    0},
    {"out above the strip",           {third.x, third.y - 60},        0},
    {"back onto the same portrait",   third,                          0},
    {"onto the fourth",               fourth,                         1},
  };
  // clang-format on
  const guitest::SoundClockStopped soundClock;
  for (const auto& move : kMoves) {
    SCOPED_TRACE(move.what);
    GUI_GetSounds()->StopAllSounds();
    ASSERT_TRUE(guidrive::MoveMouse(move.at.x, move.at.y));
    game_->Frame(2);
    int32_t sounds = 0;
    for (const GUI_Sounds::GUI_PlayingSound& sound : GUI_GetSounds()->GetPlayingSounds())
      sounds += sound.Name == "vq_mouseover.ogg" ? 1 : 0;
    EXPECT_EQ(sounds, move.sounds);
  }

  // A click on the second moves the silhouette, the data and the graph.
  const POINT at = Centre(Portrait(second));
  ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
  game_->Frame();
  guidrive::Click();
  game_->Frame(2);
  EXPECT_EQ(panel->GetCurrentVoter(), second->PVoter);
  EXPECT_EQ(panel->PData->Values[GUI_FocusGroupData::FIELD_NAME], second->PVoter->GetFullName());
  ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
  game_->Frame(2);
  look = game_->Look();
  EXPECT_LT(Darkest(look, game_->Width(), Portrait(second)), 30);
  EXPECT_GT(Darkest(look, game_->Width(), Portrait(first)), 90);
  EXPECT_TRUE(game_->SavePicture("voter-focusgroup", look));

  // The approval circle in the approval's colour.
  GUI_FocusGroupGraph* graph = panel->PGraph;
  const POINT circle = Centre(graph->ApprovalBox);
  const Pixel c = look[static_cast<size_t>(circle.y + 20) * game_->Width() + circle.x];
  if (graph->Approval >= 0.5f) {
    EXPECT_GT(c.g, c.r + 40) << c;
  } else {
    EXPECT_GT(c.r, c.g + 40) << c;
  }

  // The wheel over the graph brings the last lines, the three campaign
  // bars, into view; they open the campaign on its perceptions and
  // fundraising tabs, and the cabinet.
  ASSERT_TRUE(guidrive::MoveMouse(graph->Rect.left + 100, graph->Rect.top + 40));
  game_->Frame();
  for (int32_t step = graph->PScrollBar->MaxScrollPos; step > 0; --step) {
    guidrive::Wheel(-1);
    game_->Frame();
  }
  EXPECT_EQ(graph->PScrollBar->ScrollPos, graph->PScrollBar->MaxScrollPos);
  maptest::EntryRecorder recorder;
  const struct {
    GUI_FocusGroupGraph::BAR bar;
    maptest::Opened opened;
  } kBars[] = {
      {GUI_FocusGroupGraph::BAR_PERCEPTION, {GUI_Host::OPENER_CAMPAIGN, 0, 4}},
      {GUI_FocusGroupGraph::BAR_FUNDING, {GUI_Host::OPENER_CAMPAIGN, 0, 3}},
      {GUI_FocusGroupGraph::BAR_CAMPAIGN, {GUI_Host::OPENER_CABINET, 0, 0}},
  };
  for (const auto& b : kBars) {
    SCOPED_TRACE(b.bar);
    ASSERT_TRUE(graph->BBarShown[b.bar]);
    maptest::EntryRecorder::Log().clear();
    const POINT p = Centre(graph->Bars[b.bar]->Rect);
    ASSERT_TRUE(guidrive::MoveMouse(p.x, p.y));
    game_->Frame();
    guidrive::Click();
    game_->Frame();
    ASSERT_EQ(maptest::EntryRecorder::Log().size(), 1u);
    EXPECT_EQ(maptest::EntryRecorder::Log()[0], b.opened);
  }
}

}  // namespace
