// The shipped game with its campaign add-on at the two screen sizes players
// use most: 1920 x 1080 full screen and 1366 x 768 in a window. The windows
// a player meets in the first turns, and the front end, are opened and read
// as a player reads them: what they lay out stays on the screen, the map's
// icons keep their layout's rules, a dialog waiting for an answer keeps the
// map from lighting up, and a press is taken where it was made.
// Pictures: screens/<window>-1920.png and <window>-1366.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "APP_Input.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_IconBase.h"
#include "GUI_IconConnector.h"
#include "GUI_IconManager.h"
#include "GUI_MainMenu.h"
#include "GUI_MinisterWarning.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_Polls.h"
#include "GUI_PollsVoterTypes.h"
#include "GUI_Stumpora.h"
#include "GUI_Tooltip.h"
#include "GUI_TopStrip.h"
#include "GUI_VoterDetails.h"
#include "GUI_VoterPanels.h"
#include "GUI_VoterTypeCluster.h"
#include "PlatformCore.h"
#include "SIM_Achievements.h"
#include "SIM_ElectionManager.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Presenter.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterManager.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;

struct ScreenSize {
  int32_t width;
  int32_t height;
};

std::ostream& operator<<(std::ostream& out, const ScreenSize& s) {
  return out << s.width << "x" << s.height;
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

std::string Text(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class TwoSizesTest : public gltest::EngineStartTest,
                     public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false, /*shippedCampaign=*/true);
    ASSERT_TRUE(game_->Started());
    if (game_->Width() != GetParam().width)
      game_->ResizeWindow(GetParam().width, GetParam().height);
    ASSERT_EQ(game_->Width(), GetParam().width);
    ASSERT_EQ(game_->Height(), GetParam().height);
    if (!newGame_) return;
    ASSERT_TRUE(game_->NewDefaultGame());
    ParkMouse();
    game_->SettleTransition();
    game_->Frame(2);
  }
  void TearDown() override {
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }
  static void ResetCaches() {
    GUI_GetPolicySliders()->ClearSliderConfigs();
    SIM_GetAchievements()->Release();
    GTranslation::Close();
    SIM_GetSimConfig()->Reset();
  }

  RECT Screen() const { return {0, 0, game_->Width(), game_->Height()}; }
  // The bottom left corner, where nothing has a tooltip.
  void ParkMouse() { ASSERT_TRUE(guidrive::MoveMouse(2, game_->Height() - 2)); }
  void MoveTo(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
  }
  void ClickAt(POINT at) {
    MoveTo(at);
    game_->ClickThroughTheLoop();
    game_->SettleTransition();
    game_->Frame(2);
  }
  void Escape() {
    game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
    game_->SettleTransition();
    game_->Frame(2);
  }
  void Open(GUI_Host::OPENER opener, uintptr_t value = 0, int32_t tab = 0) {
    {
      gltest::ScopedRendererLock hold;
      GUI_Host::OpenWindow(opener, value, tab);
    }
    game_->SettleTransition();
    game_->Frame(2);
  }
  void Picture(const std::string& name) {
    game_->Frame(2);
    EXPECT_TRUE(game_->SavePicture(name + "-" + std::to_string(game_->Width()), game_->Look()));
  }

  std::unique_ptr<WindowedGame> game_;
  // The front end's tests start no game.
  bool newGame_ = true;
};

class TwoSizesFrontEndTest : public TwoSizesTest {
 protected:
  TwoSizesFrontEndTest() { newGame_ = false; }
  void SetUp() override {
    TwoSizesTest::SetUp();
    SetClockSource(&clock_);
  }
  void TearDown() override {
    SetClockSource(nullptr);
    TwoSizesTest::TearDown();
  }

  testsupport::HandClock clock_;
};

TEST_P(TwoSizesTest, TheMapKeepsItsIconsOnTheScreenApartAndBelowTheStrip) {
  const RECT screen = Screen();
  const int32_t strip = GUI_TopStrip::TOPSTRIPHEIGHT;
  std::vector<const GUI_IconBase*> icons;
  for (const GUI_IconBase* icon : GUI_GetIconManager()->All)
    if (dynamic_cast<const GUI_PolicyIcon*>(icon) || dynamic_cast<const GUI_SimValueIcon*>(icon) ||
        dynamic_cast<const GUI_SituationIcon*>(icon))
      icons.push_back(icon);
  ASSERT_GT(icons.size(), 20u);
  for (const GUI_IconBase* icon : icons) {
    SCOPED_TRACE(Text(icon->Rect));
    EXPECT_TRUE(Inside(icon->Rect, screen));
    EXPECT_GE(icon->Rect.top, strip);
  }
  // No two icons' circles meet. (Each disc is drawn a fifth wider than its
  // icon, so neighbours at the layout's closest may still touch.)
  for (size_t a = 0; a < icons.size(); ++a)
    for (size_t b = a + 1; b < icons.size(); ++b) {
      const RECT& p = icons[a]->Rect;
      const RECT& q = icons[b]->Rect;
      const float dx = (p.left + p.right - q.left - q.right) / 2.0f;
      const float dy = (p.top + p.bottom - q.top - q.bottom) / 2.0f;
      const float reach = (p.right - p.left + q.right - q.left) / 2.0f;
      EXPECT_GE(dx * dx + dy * dy, reach * reach) << Text(p) << " and " << Text(q);
    }
  Picture("main-map");
}

TEST_P(TwoSizesTest, WindowsOfTheFirstTurnsStayOnTheScreen) {
  const RECT screen = Screen();
  // The first turn's campaign office.
  Open(GUI_Host::OPENER_CAMPAIGN, 0, GUI_Stumpora::TAB_PARTIES);
  ASSERT_NE(GUI_Stumpora::PTheWindow, nullptr);
  Picture("campaign-parties");
  Escape();

  // The first quarterly report.
  ASSERT_TRUE(game_->NextTurn());
  game_->SettleTransition();
  ASSERT_NE(GUI_NextTurn::PTheWindow, nullptr);
  Picture("report");
  GUI_NextTurn::Close();
  game_->SettleTransition();
  game_->Frame(2);

  // The polls' voter-group lines, with the first turn's markers under the
  // chart.
  Open(GUI_Host::OPENER_POLLS, 0, GUI_Polls::TAB_VOTERTYPES);
  ASSERT_NE(GUI_PollsVoterTypes::PTheWindow, nullptr);
  const GUI_Polls* polls = GUI_Polls::PTheWindow;
  EXPECT_TRUE(Inside(polls->Frame, screen)) << Text(polls->Frame);
  for (const GUI_PollsVoterType* row : GUI_PollsVoterTypes::PTheWindow->Rows())
    EXPECT_TRUE(Inside(row->Rect, polls->Frame)) << Text(row->Rect);
  Picture("polls-lines");
  Escape();

  // The voter-group window of the first group a serving minister
  // sympathises with: the ministers' faces stand inside the frame.
  SIM_VoterType* group = nullptr;
  const SIM_VoterManager* voters = SIM_GetVoterManager();
  for (int32_t i = 0; i < voters->GetVoterTypeCount() && !group; ++i) {
    Open(GUI_Host::OPENER_VOTERGROUP, reinterpret_cast<uintptr_t>(voters->GetVoterType(i)));
    const GUI_VoterDetailsSummary* summary = GUI_VoterDetailsSummary::PTheWindow;
    if (summary && summary->PMinisters) group = voters->GetVoterType(i);
    if (!group) Escape();
  }
  ASSERT_NE(group, nullptr);
  const GUI_VoterDetails* window = GUI_VoterDetails::PTheWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Inside(window->Places.frame, screen)) << Text(window->Places.frame);
  for (const GUI_WindowBase* face : GUI_VoterDetailsSummary::PTheWindow->PMinisters->Widgets)
    EXPECT_TRUE(Inside(face->Rect, window->Places.frame)) << Text(face->Rect);
  Picture("voter-window");
  Escape();
}

// A dialog that waits for an answer holds the whole mouse: an icon rested
// on outside it neither lights nor shows its lines and labels over it.
TEST_P(TwoSizesTest, UnderAModalDialogTheMapDoesNotLightUp) {
  SIM_Minister* minister = nullptr;
  for (const auto& m : SIM_GetMinisters()->GetMinisters())
    if (m->GetStatus() == SIM_Minister::STATUS_IN_OFFICE) minister = m.get();
  ASSERT_NE(minister, nullptr);
  Open(GUI_Host::OPENER_MINISTERWARNING, reinterpret_cast<uintptr_t>(minister));
  const GUI_MinisterWarning* warning = GUI_MinisterWarning::PTheWindow;
  ASSERT_NE(warning, nullptr);
  ASSERT_TRUE(warning->BModal);
  // The icon nearest the dialog's right edge, outside it.
  const GUI_IconBase* rested = nullptr;
  for (const GUI_IconBase* icon : GUI_GetIconManager()->All) {
    if (!dynamic_cast<const GUI_PolicyIcon*>(icon) || Overlap(icon->Rect, warning->Rect)) continue;
    if (!rested || icon->Rect.left < rested->Rect.left) rested = icon;
  }
  ASSERT_NE(rested, nullptr);
  MoveTo(Centre(rested->Rect));
  for (int32_t i = 0; i < 200 && GetInput()->RestCount <= GUI_IconBase::kHoverRestFrames; ++i)
    game_->Frame();
  ASSERT_GT(GetInput()->RestCount, GUI_IconBase::kHoverRestFrames);
  game_->Frame(2);
  EXPECT_FALSE(rested->BHighlighted);
  EXPECT_TRUE(GUI_GetIconManager()->BNoHighlight);
  Picture("minister-warning");
}

// A dialog the game opens while the player rests on an icon: the lines the
// icon lit fade out beneath it, and none of the names they lit is painted
// over it, neither while they fade nor as the map comes back. The game's
// clock is the test's, a frame every 16 ms.
TEST_P(TwoSizesTest, NamesLitOnTheMapStayUnderADialogThatComes) {
  testsupport::HandClock clock;
  SetClockSource(&clock);
  struct PutBackTheClock {
    ~PutBackTheClock() { SetClockSource(nullptr); }
  } putBack;
  const auto frame = [&] {
    clock.AdvanceMs(16.0);
    game_->Frame();
  };
  SIM_Minister* minister = nullptr;
  for (const auto& m : SIM_GetMinisters()->GetMinisters())
    if (m->GetStatus() == SIM_Minister::STATUS_IN_OFFICE) minister = m.get();
  ASSERT_NE(minister, nullptr);
  const auto warn = [&] {
    gltest::ScopedRendererLock hold;
    GUI_Host::OpenWindow(GUI_Host::OPENER_MINISTERWARNING, reinterpret_cast<uintptr_t>(minister));
  };
  // Where the warning stands, once seen and sent away.
  warn();
  frame();
  ASSERT_NE(GUI_MinisterWarning::PTheWindow, nullptr);
  const RECT dialog = GUI_MinisterWarning::PTheWindow->Rect;
  Escape();
  ASSERT_EQ(GUI_MinisterWarning::PTheWindow, nullptr);

  // An icon of the map whose lines light the name the dialog covers most.
  const auto covered = [&](const RECT& r) {
    return RECT{std::max(r.left, dialog.left), std::max(r.top, dialog.top),
                std::min(r.right, dialog.right), std::min(r.bottom, dialog.bottom)};
  };
  const auto area = [](const RECT& r) {
    return std::max(0, r.right - r.left) * std::max(0, r.bottom - r.top);
  };
  const GUI_IconBase* rested = nullptr;
  const GUI_IconBase* named = nullptr;
  for (const GUI_IconBase* icon : GUI_GetIconManager()->All) {
    if (dynamic_cast<const GUI_VoterTypeStrip*>(icon) || !icon->PConnector) continue;
    for (const auto& line : icon->PConnector->Lines)
      for (const GUI_IconBase* end : {line->PSourceIcon, line->PTargetIcon})
        if (end && !dynamic_cast<const GUI_VoterTypeStrip*>(end) && end->PTooltip &&
            area(covered(end->PTooltip->Rect)) >
                (named ? area(covered(named->PTooltip->Rect)) : 0)) {
          rested = icon;
          named = end;
        }
  }
  ASSERT_TRUE(rested && named);
  const RECT shared = covered(named->PTooltip->Rect);
  MoveTo(Centre(rested->Rect));
  // Both, in one frame: a name still lit from before the move must not end
  // the wait before the pointer has rested long enough to light the icon.
  for (int32_t i = 0; i < 400 && !(rested->BHighlighted && named->PTooltip->Alpha >= 1.0f); ++i)
    frame();
  ASSERT_TRUE(rested->BHighlighted)
      << "pointer at " << GetInput()->MouseX << "," << GetInput()->MouseY << " rested "
      << GetInput()->RestCount << " frames, taken " << GetInput()->MouseTaken;
  ASSERT_GE(named->PTooltip->Alpha, 1.0f) << "the lit line shows no name";

  warn();
  ASSERT_NE(GUI_MinisterWarning::PTheWindow, nullptr);
  const auto lineShows = [&] {
    for (const auto& line : rested->PConnector->Lines)
      if (line->Alpha > 0.0f) return true;
    return false;
  };
  const auto region = [&](const std::vector<gltest::Pixel>& screen) {
    std::vector<gltest::Pixel> part;
    for (int32_t y = shared.top; y < shared.bottom; ++y)
      for (int32_t x = shared.left; x < shared.right; ++x)
        part.push_back(screen[static_cast<size_t>(y) * game_->Width() + x]);
    return part;
  };
  std::vector<std::vector<gltest::Pixel>> fading;
  for (int32_t i = 0; i < 200 && (lineShows() || fading.size() < 10); ++i) {
    frame();
    fading.push_back(region(game_->Look()));
  }
  ASSERT_FALSE(lineShows());
  // The map faded back in, nothing lit: the dialog as it stays.
  clock.AdvanceMs(2000.0);
  game_->Frame(2);
  const std::vector<gltest::Pixel> settled = region(game_->Look());
  for (size_t i = 0; i < fading.size(); ++i)
    EXPECT_TRUE(fading[i] == settled)
        << "a name over the dialog " << i + 1 << " frames after it came";
  Escape();
}

// After a long frame the move onto a button and the press on it come in
// the same pass of the main loop; the press is taken where it was made.
TEST_P(TwoSizesTest, APressInThePassThatBringsThePointerIsTakenWhereItWasMade) {
  Open(GUI_Host::OPENER_POLLS, 0, GUI_Polls::TAB_VOTERTYPES);
  GUI_Polls* window = GUI_Polls::PTheWindow;
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->CurrentTab, GUI_Polls::TAB_VOTERTYPES);
  const POINT tab = Centre(window->PTabButtons[GUI_Polls::TAB_CHANGES]->Rect);
  ASSERT_TRUE(guidrive::MoveMouse(tab.x, tab.y));
  game_->ClickThroughTheLoop();
  ASSERT_EQ(GUI_Polls::PTheWindow, window);
  EXPECT_EQ(window->CurrentTab, GUI_Polls::TAB_CHANGES);
}

// The splash once faded in, its line under the logo whole; the main menu
// with every button and the credits plate clear of the screen's edges.
TEST_P(TwoSizesFrontEndTest, TheSplashAndTheMainMenuKeepTheirLinesOnTheScreen) {
  const RECT screen = Screen();
  GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_SPLASH);
  clock_.AdvanceMs(1500.0);
  game_->Frame(2);
  ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_SPLASH);
  Picture("splash");

  GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
  clock_.AdvanceMs(2000.0);
  ASSERT_TRUE(game_->SettleTransition());
  ParkMouse();
  const GUI_MainMenu::Layout layout = GUI_MainMenu::LayoutFor(game_->Width(), game_->Height());
  for (const RECT& button : layout.Buttons) EXPECT_TRUE(Inside(button, screen)) << Text(button);
  EXPECT_TRUE(Inside(layout.Credits, screen));
  EXPECT_LT(layout.CreditsPlate.bottom, screen.bottom) << "the plate stands clear of the edge";
  Picture("main-menu");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sizes, TwoSizesTest,
                         ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{1366, 768}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width);
                         });
INSTANTIATE_TEST_SUITE_P(Sizes, TwoSizesFrontEndTest,
                         ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{1366, 768}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width);
                         });
// clang-format on

}  // namespace
