// The polls' changes and focus-group panels in the real shell on the
// default game after a few turns, each on its tab of the polls window
// opened through the host's entry (its panel 1500 x 777 at 1920 x 1080),
// driven by real mouse events: the strips show the moves since taking
// office and a click opens the statistic's window; the populate button
// draws a new focus group and the picture follows a member's click. Then
// election night: after the count, its changes tab shows the same strips.
// The pictures go to screens/polls-changes.png, polls-focusgroup.png and
// election-changes.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../election/ElectionPanelWindow.h"
#include "GLTestSupport.h"
#include "GUIDriver.h"
#include "GUITestSupport.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ElectionResults.h"
#include "GUI_FocusGroup.h"
#include "GUI_Host.h"
#include "GUI_NextTurn.h"
#include "GUI_Polls.h"
#include "GUI_PollsChangeStrip.h"
#include "GUI_PollsChanges.h"
#include "GUI_PollsFocusGroup.h"
#include "GUI_ResultsProgress.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_SimValueDetails.h"
#include "GUI_Sounds.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "PlatformCore.h"
#include "SIM_ElectionManager.h"
#include "SIM_ElectionResults.h"
#include "SIM_SimValue.h"
#include "SIM_Voter.h"
#include "TestSupport.h"

namespace {

using gltest::Pixel;

// The rectangle the polls window's panels share at 1920 x 1080 (its frame
// 1500 x 840, centred).
const RECT kPanel = {210, 170, 1710, 947};

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class PollsPanelsWindowTest : public electiontest::ElectionWindowTest {
 protected:
  void SetUp() override {
    ElectionWindowTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game_->NewDefaultGame());
    for (int32_t turn = 0; turn < 3; ++turn) {
      ASSERT_TRUE(game_->NextTurn());
      GUI_NextTurn::Close();
    }
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->Frame(2);
  }
  void TearDown() override {
    SetClockSource(nullptr);
    if (GUI_SimValueDetails::PTheWindow)
      GUI_GetWindowManager()->DeleteWindow(GUI_SimValueDetails::PTheWindow);
    GUI_Polls::Replace();
    ElectionWindowTest::TearDown();
  }
  // The polls window on that tab, as the host's entry opens it.
  void OpenPolls(GUI_Polls::TAB tab) {
    GUI_Host::OpenWindow(GUI_Host::OPENER_POLLS, 0, tab);
    ASSERT_TRUE(game_->SettleTransition());
    game_->Frame(2);
    ASSERT_NE(GUI_Polls::PTheWindow, nullptr);
    ASSERT_EQ(GUI_Polls::PTheWindow->CurrentTab, tab);
  }
  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame();
    guidrive::Click();
    game_->Frame(2);
  }
  // Pixels of a rectangle that are strongly green or strongly red.
  static int32_t Tinted(const std::vector<Pixel>& look, int32_t width, const RECT& r, bool green) {
    int32_t count = 0;
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x) {
        const Pixel& p = look[static_cast<size_t>(y) * width + x];
        if (green ? (p.g > p.r + 80 && p.g > p.b + 80) : (p.r > p.g + 80 && p.r > p.b + 80))
          ++count;
      }
    return count;
  }

  testsupport::HandClock clock_;
};

TEST_F(PollsPanelsWindowTest, TheStripsShowTheMovesAndAClickOpensTheStatistic) {
  OpenPolls(GUI_Polls::TAB_CHANGES);
  GUI_PollsChanges* panel = GUI_Polls::PTheWindow->PChanges;
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Rect.left, kPanel.left);
  EXPECT_EQ(panel->Rect.top, kPanel.top);
  EXPECT_EQ(panel->Rect.right, kPanel.right);
  EXPECT_EQ(panel->Rect.bottom, kPanel.bottom);
  ASSERT_FALSE(panel->Strips.empty());
  EXPECT_EQ(panel->Columns, 5);
  ASSERT_FALSE(panel->Shown.empty());
  // Six whole rows of five fit the panel; the bar reaches the rest.
  EXPECT_EQ(panel->FittingRows,
            std::min<int32_t>(6, (static_cast<int32_t>(panel->Strips.size()) + 4) / 5));

  // A few turns move some statistics: each such strip writes its change in
  // its colour, green for a good move and red for a bad one.
  const std::vector<Pixel> look = game_->Look();
  EXPECT_TRUE(game_->SavePicture("polls-changes", look));
  int32_t moved = 0;
  for (const GUI_PollsChangeStrip* strip : panel->Shown) {
    if (strip->Rect.bottom > kPanel.bottom || strip->Shown.text.empty()) continue;
    if (strip->Shown.colour.r == strip->Shown.colour.g) continue;  // neutral
    SCOPED_TRACE(strip->Name);
    ++moved;
    const bool good = strip->Shown.colour.g > strip->Shown.colour.r;
    const RECT text = {static_cast<int32_t>(strip->BaseRight) + 40, strip->Rect.top + 48,
                       strip->Rect.right - 4, strip->Rect.top + 78};
    EXPECT_GT(Tinted(look, game_->Width(), text, good), 20);
    EXPECT_EQ(Tinted(look, game_->Width(), text, !good), 0);
  }
  EXPECT_GT(moved, 0) << "nothing moved in three turns";

  // The wheel over the panel moves the grid a row.
  if (panel->PScrollBar->MaxScrollPos > 0) {
    const GUI_PollsChangeStrip* top = panel->Shown.front();
    ASSERT_TRUE(guidrive::MoveMouse(kPanel.left + 400, kPanel.top + 300));
    game_->Frame();
    guidrive::Wheel(-1);
    game_->Frame(2);
    EXPECT_EQ(panel->PScrollBar->ScrollPos, 1);
    EXPECT_EQ(panel->Shown.front(), panel->Strips[5]);
    EXPECT_NE(panel->Shown.front(), top);
    guidrive::Wheel(1);
    game_->Frame(2);
    EXPECT_EQ(panel->PScrollBar->ScrollPos, 0);
  }

  // The mouse-over sound: once as the pointer comes onto a strip, not
  // again while it stays there or comes back to it from outside.
  const POINT first = Centre(panel->Shown[0]->Rect);
  const POINT second = Centre(panel->Shown[1]->Rect);
  // clang-format off
  const struct { const char* what; POINT at; int32_t sounds; } kMoves[] = {
    {"onto the first strip",        first,                          1},
    {"within it",                   {first.x + 20, first.y + 10},   0},
    {"out above the grid",          {first.x, kPanel.top + 5},      0},
    {"back onto the same strip",    first,                          0},
    {"onto the second",             second,                         1},
  };
  // clang-format on
  // However slow the frames, a sound started stays listed until counted.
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

  // A click on the second strip opens its statistic's window.
  GUI_PollsChangeStrip* strip = panel->Shown[1];
  ClickAt(Centre(strip->Rect));
  ASSERT_NE(GUI_SimValueDetails::PTheWindow, nullptr);
  EXPECT_EQ(GUI_SimValueDetails::PTheWindow->PSimValue, strip->PStatistic);
}

TEST_F(PollsPanelsWindowTest, ThePopulateButtonDrawsANewGroupAndThePictureFollowsAClick) {
  OpenPolls(GUI_Polls::TAB_FOCUSGROUP);
  GUI_PollsFocusGroup* panel = GUI_Polls::PTheWindow->PFocusGroup;
  ASSERT_NE(panel, nullptr);
  SetClockSource(&clock_);
  game_->Frame();
  clock_.AdvanceMs(1000.0);
  game_->Frame(2);
  GUI_FocusGroup* first = panel->PFocusGroup;
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(panel->BNeedsLayout);
  EXPECT_EQ(first->Rows, 2) << "1080 px hold two rows";
  ASSERT_NE(first->GetCurrentVoter(), nullptr);
  EXPECT_EQ(panel->PPictured, first->GetCurrentVoter());
  const std::string firstPicture = panel->Picture.Texture.GetTextureName();
  EXPECT_FALSE(firstPicture.empty());

  // The picture stands in the left-hand 256 px: not the page's white.
  std::vector<Pixel> look = game_->Look();
  const Pixel p =
      look[static_cast<size_t>(kPanel.bottom - 306) * game_->Width() + kPanel.left + 128];
  EXPECT_FALSE(p.r > 235 && p.g > 235 && p.b > 235) << p;

  // A click on a member pictured by another group moves the picture.
  GUI_FocusGroupMember* other = nullptr;
  for (GUI_FocusGroupMember* member : first->PPeople->Members)
    if (member->Portrait.Texture.GetTextureName() != firstPicture) {
      other = member;
      break;
    }
  ASSERT_NE(other, nullptr);
  ClickAt(Centre(other->Rect));
  EXPECT_EQ(first->GetCurrentVoter(), other->PVoter);
  EXPECT_EQ(panel->PPictured, other->PVoter);
  EXPECT_NE(panel->Picture.Texture.GetTextureName(), firstPicture);
  ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
  game_->Frame(2);
  EXPECT_TRUE(game_->SavePicture("polls-focusgroup", game_->Look()));

  // The populate button: a new group, laid out at the next frame with its
  // own first member shown and pictured.
  std::vector<SIM_Voter*> before;
  for (const GUI_FocusGroupMember* m : first->PPeople->Members) before.push_back(m->PVoter);
  ClickAt(Centre(panel->PPopulateButton->Rect));
  GUI_FocusGroup* fresh = panel->PFocusGroup;
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(panel->BNeedsLayout);
  ASSERT_NE(fresh->PPeople, nullptr);
  EXPECT_EQ(fresh->GetCurrentVoter(), fresh->PPeople->GetFirstVoter());
  EXPECT_EQ(panel->PPictured, fresh->GetCurrentVoter());
  std::vector<SIM_Voter*> after;
  for (const GUI_FocusGroupMember* m : fresh->PPeople->Members) after.push_back(m->PVoter);
  EXPECT_NE(after, before);
  SetClockSource(nullptr);
}

TEST_F(PollsPanelsWindowTest, AfterTheCountElectionNightsChangesTabShowsTheStrips) {
  bool election = false;
  for (int32_t turn = 0; turn < 64 && !election; ++turn) {
    election = SIM_GetElections()->GetTurnsUntilElection() <= 1;
    ASSERT_TRUE(game_->NextTurn());
    if (!election) GUI_NextTurn::Close();
  }
  ASSERT_TRUE(election);
  GUI_ElectionResults* screen = GUI_ElectionResults::PTheWindow;
  ASSERT_NE(screen, nullptr);
  GUI_PollsChanges* changes = screen->PPollsChangesPanel;
  ASSERT_NE(changes, nullptr);
  EXPECT_FALSE(changes->BVisible);
  EXPECT_FALSE(changes->Strips.empty());

  // The count, on a clock stepped at 60 frames a second, to its end.
  SetClockSource(&clock_);
  game_->Frame();
  ClickAt(Centre(screen->PStartButton->Rect));
  for (int32_t f = 0; f < 60 * 10 && !screen->PTabButtons[2]->BVisible; ++f) {
    clock_.AdvanceMs(1000.0 / 60.0);
    game_->Frame();
  }
  ASSERT_TRUE(screen->PTabButtons[2]->BVisible);
  ClickAt(Centre(screen->PTabButtons[GUI_ElectionResults::TAB_POLLSCHANGES]->Rect));
  EXPECT_EQ(screen->CurrentTab, GUI_ElectionResults::TAB_POLLSCHANGES);
  EXPECT_TRUE(changes->BVisible);
  EXPECT_FALSE(screen->PCountPanel->BVisible);
  // Three columns in the night's 1024 px panel, below the tabs.
  EXPECT_EQ(changes->Columns, 3);
  ASSERT_FALSE(changes->Shown.empty());
  EXPECT_GE(changes->Shown.front()->Rect.top, screen->PTabButtons[0]->Rect.bottom);
  EXPECT_LE(changes->Shown.front()->Rect.right, screen->Panel.right);
  ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
  for (int32_t f = 0; f < 10; ++f) {
    clock_.AdvanceMs(1000.0 / 60.0);
    game_->Frame();
  }
  const std::vector<Pixel> look = game_->Look();
  EXPECT_TRUE(game_->SavePicture("election-changes", look));
  // A strip's base is drawn in its blue.
  const GUI_PollsChangeStrip* strip = changes->Shown.front();
  const Pixel base = look[static_cast<size_t>(strip->Base.GetCenterY() - 35) * game_->Width() +
                          static_cast<size_t>(strip->Base.GetCenterX())];
  EXPECT_GT(base.b, base.r + 80) << base;
  SetClockSource(nullptr);
  GUI_ElectionResults::Close(0);
  game_->Frame();
}

}  // namespace
