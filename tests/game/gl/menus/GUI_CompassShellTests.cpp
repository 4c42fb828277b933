// The political compass in the real shell, full screen at 1920 x 1080 on
// the shipped default content, driven by events, with fixture results in
// the user folder's "compass.ini": the main menu's button opens the compass
// mode with a marker per result (one of a mission that no longer exists),
// a marker's tooltip under the pointer, Clear asking first and its OK
// emptying the file and reopening the compass as the mode's own, Quit going
// back to the main menu, and a compass opened over another screen whose
// Quit closes only itself. Then the polls window's compass tab after a few
// turns: a marker per recorded turn, the current one red. Last, two games
// governed from either side of the compass, each recorded as a win records
// it, standing either side of the centre. Pictures: screens/compass.png,
// screens/compass-track.png and screens/compass-two-games.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "ContentPlayers.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_CompassDialog.h"
#include "GUI_CompassProgress.h"
#include "GUI_ControlPanel.h"
#include "GUI_Host.h"
#include "GUI_IconTextButton.h"
#include "GUI_MainMenu.h"
#include "GUI_Message.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_Polls.h"
#include "GUI_Tooltip.h"
#include "GUI_TopStrip.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_Compass.h"
#include "SIM_CompassProgress.h"
#include "SIM_Gameplay.h"
#include "SIM_Presenter.h"
#include "SIM_SimulationConfig.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Three wins: at the centre, far left and conservative, and one of a
// mission the game no longer has.
const char kResults[] =
    "[entries]\n"
    "ostreval,1-2-2025,0.5000,0.5000\n"
    "quenmoor,2-3-2025,0.1000,0.8000\n"
    "Lostmark,4-5-2025,0.8000,0.2000\n"
    "\n";

class CompassShellTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ParkMouse();
  }
  void TearDown() override {
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }
  static void ResetCaches() {
    GUI_GetPolicySliders()->ClearSliderConfigs();
    SIM_GetAchievements()->Release();
    SIM_GetCompass()->Clear();
    GUI_CompassEntry::ReportedMissing().clear();
    GTranslation::Close();
    SIM_GetSimConfig()->Reset();
  }
  void ParkMouse() { ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5)); }
  void MoveTo(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
  }
  void ClickAt(POINT at) {
    MoveTo(at);
    game_->ClickThroughTheLoop();
    game_->Frame();
  }
  void Enter(SIM_Presenter::GAMEMODE mode) {
    SIM_GetPresenter()->SetGameMode(mode);
    ASSERT_TRUE(game_->SettleTransition());
    ASSERT_EQ(GetGame()->ModeId(), mode);
  }
  std::string CompassFile() const {
    return testsupport::ReadFile(game_->UserFolder() + "/" + SIM_CompassManager::kFileName);
  }
  // The results on file, read afresh as the compass's first opening reads
  // them.
  void WriteResults(const std::string& text) {
    ASSERT_TRUE(
        testsupport::WriteFile(game_->UserFolder() + "/" + SIM_CompassManager::kFileName, text));
    SIM_GetCompass()->Clear();
  }
  gltest::Pixel PixelAt(const std::vector<gltest::Pixel>& look, int32_t x, int32_t y) const {
    return look[static_cast<size_t>(y) * static_cast<size_t>(game_->Width()) + x];
  }

  std::unique_ptr<WindowedGame> game_;
};

bool IsGrey(const gltest::Pixel& p, int value) {
  return std::abs(p.r - value) <= 3 && std::abs(p.g - value) <= 3 && std::abs(p.b - value) <= 3;
}

}  // namespace

TEST_F(CompassShellTest, TheMenusButtonShowsTheResultsAndClearingAsksThenEmptiesTheFile) {
  WriteResults(kResults);
  Enter(SIM_Presenter::GAMEMODE_MAINMENU);
  ASSERT_EQ(game_->Width(), 1920);
  const GUI_MainMenu::Layout menu = GUI_MainMenu::LayoutFor(game_->Width(), game_->Height());
  ClickAt(Centre(menu.Buttons[GUI_MainMenu::BUTTON_COMPASS]));
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_COMPASS);
  ASSERT_TRUE(game_->SettleTransition());

  GUI_CompassDialog* dialog = GUI_CompassDialog::PTheWindow;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Origin, GUI_CompassDialog::ORIGIN_GAMEMODE);
  EXPECT_EQ(dialog->Rect.right - dialog->Rect.left, 1480);
  EXPECT_EQ(dialog->Rect.bottom - dialog->Rect.top, 1030);
  EXPECT_EQ(dialog->PGrid->Side(), 890);
  EXPECT_FALSE(dialog->PFriendsButton->BVisible);
  EXPECT_FALSE(dialog->PFriendsButton->BEnabled);
  ASSERT_EQ(dialog->Markers.size(), 3u);
  const GUI_CompassEntry* centre = dialog->Markers[0];
  const GUI_CompassEntry* left = dialog->Markers[1];
  const GUI_CompassEntry* lost = dialog->Markers[2];
  // The centre's result stands on the crossing of the axes.
  EXPECT_FLOAT_EQ(centre->PlottedX, dialog->PGrid->CentreX);
  EXPECT_FLOAT_EQ(centre->PlottedY, dialog->PGrid->CentreY);
  EXPECT_EQ(centre->Name, "ostreval");
  EXPECT_EQ(centre->Icon.Texture.GetTextureName(), "compass_ostreval.dds");
  EXPECT_FALSE(centre->BUnknownMission);
  EXPECT_TRUE(lost->BUnknownMission);
  EXPECT_EQ(lost->Name, "Lostmark");
  EXPECT_EQ(lost->Icon.Texture.GetTextureName(), GUI_CompassEntry::kUnknownTexture);

  // The pointer rests on the far-left result until its tooltip shows.
  MoveTo({static_cast<int32_t>(left->PlottedX), static_cast<int32_t>(left->PlottedY)});
  game_->Frame(GUI_CompassEntry::kTooltipDelay + 10);
  EXPECT_GT(left->PTooltip->Alpha, 0.0f);
  EXPECT_LE(centre->PTooltip->Alpha, 0.0f);
  ASSERT_EQ(left->PTooltip->Lines.size(), 4u);
  EXPECT_EQ(left->Name, "quenmoor");
  EXPECT_EQ(left->PTooltip->Lines[0], "Quenmoor");
  EXPECT_EQ(left->PTooltip->Lines[1],
            std::string(GTranslation::GetString("COMPASS_SOCIALISM")) + " 60.00%");
  EXPECT_EQ(left->PTooltip->Lines[2],
            std::string(GTranslation::GetString("COMPASS_CONSERVATISM")) + " 80.00%");
  EXPECT_EQ(left->PTooltip->Lines[3], "2-3-2025");
  const std::vector<gltest::Pixel> look = game_->Look();
  EXPECT_TRUE(game_->SavePicture("compass", look));
  // The grid's fill, an axis bar away from the markers, and a marker's
  // badge over the grid.
  const RECT grid = dialog->PGrid->Grid;
  EXPECT_TRUE(IsGrey(PixelAt(look, grid.right - 15, grid.bottom - 15), 243));
  EXPECT_TRUE(
      IsGrey(PixelAt(look, grid.right - 15, static_cast<int32_t>(dialog->PGrid->CentreY)), 66));
  EXPECT_FALSE(IsGrey(PixelAt(look, static_cast<int32_t>(centre->PlottedX) + 8,
                              static_cast<int32_t>(centre->PlottedY) + 8),
                      243));

  // Clear asks first: nothing is forgotten until OK.
  ClickAt(Centre(dialog->PClearButton->Rect));
  ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
  EXPECT_EQ(CompassFile(), kResults);
  EXPECT_EQ(SIM_GetCompass()->GetEntries().size(), 3u);
  const uint64_t before = dialog->Serial;
  ClickAt(Centre(GUI_ConfirmDialog::PTheWindow->POKButton->Rect));
  EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
  EXPECT_EQ(CompassFile(), "[entries]\n\n");
  EXPECT_TRUE(SIM_GetCompass()->GetEntries().empty());
  ASSERT_NE(GUI_CompassDialog::PTheWindow, nullptr);
  dialog = GUI_CompassDialog::PTheWindow;
  EXPECT_NE(dialog->Serial, before) << "a new compass";
  EXPECT_EQ(dialog->Origin, GUI_CompassDialog::ORIGIN_GAMEMODE);
  EXPECT_TRUE(dialog->Markers.empty());
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_COMPASS);
  int32_t compasses = 0;
  for (GUI_WindowBase* window : GUI_GetWindowManager()->Windows)
    if (dynamic_cast<GUI_CompassDialog*>(window)) ++compasses;
  EXPECT_EQ(compasses, 1) << "the old one was deleted";

  // Quit goes back to the menu, the compass with its mode, behind a wipe.
  // The wipe is looked for in the pass that took the click: it runs on real
  // time, and a later pass on a slow machine may find it already over.
  MoveTo(Centre(dialog->PQuitButton->Rect));
  game_->ClickThroughTheLoop();
  EXPECT_TRUE(GUI_GetTransition()->BArmed);
  game_->Frame();
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
  EXPECT_EQ(GUI_CompassDialog::PTheWindow, nullptr);
}

// Opened over another screen (twice: the second replaces the first), Quit
// closes the compass alone; a resize rebuilds its markers without
// reporting the missing mission again.
TEST_F(CompassShellTest, OverAnotherScreenQuitClosesOnlyTheCompass) {
  WriteResults(kResults);
  Enter(SIM_Presenter::GAMEMODE_MAINMENU);
  // A second opening replaces the first: the first goes late, and its
  // going leaves the second the open one.
  GUI_CompassDialog::Create(GUI_CompassDialog::ORIGIN_DIALOG);
  const uint64_t first = GUI_CompassDialog::PTheWindow->Serial;
  GUI_CompassDialog::Create(GUI_CompassDialog::ORIGIN_DIALOG);
  game_->Frame();
  GUI_CompassDialog* dialog = GUI_CompassDialog::PTheWindow;
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(dialog->Serial, first);
  int32_t standing = 0;
  for (GUI_WindowBase* window : GUI_GetWindowManager()->Windows)
    if (dynamic_cast<GUI_CompassDialog*>(window)) ++standing;
  EXPECT_EQ(standing, 1);
  EXPECT_EQ(dialog->Markers.size(), 3u);
  game_->ResizeWindow(1280, 1024);
  ASSERT_EQ(GUI_CompassDialog::PTheWindow, dialog);
  EXPECT_EQ(dialog->Rect.right - dialog->Rect.left, 1280);
  EXPECT_EQ(dialog->Rect.bottom - dialog->Rect.top, 974);
  EXPECT_EQ(dialog->PGrid->Side(), 830);
  EXPECT_EQ(dialog->Markers.size(), 3u);
  EXPECT_EQ(GUI_CompassEntry::ReportedMissing().count("Lostmark"), 1u);

  ClickAt(Centre(dialog->PQuitButton->Rect));
  EXPECT_EQ(GUI_CompassDialog::PTheWindow, nullptr);
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
  for (GUI_WindowBase* window : GUI_GetWindowManager()->Windows)
    EXPECT_EQ(dynamic_cast<GUI_CompassDialog*>(window), nullptr);
}

// After three turns of the default game the polls window's compass tab
// shows the game's path: the track made through its entry as the window's
// child, one marker per recorded turn, the current one red.
TEST_F(CompassShellTest, ThePollsCompassTabShowsAMarkerPerTurnTheCurrentOneRed) {
  ASSERT_TRUE(game_->NewDefaultGame());
  for (int turn = 0; turn < 3; ++turn) {
    ASSERT_TRUE(game_->NextTurn());
    GUI_NextTurn::Close();
    game_->SettleTransition();
  }
  ParkMouse();
  game_->Frame(2);
  ClickAt(Centre(
      GUI_TopStrip::PTheWindow->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_POLLS]->Rect));
  game_->SettleTransition();
  GUI_Polls* window = GUI_Polls::PTheWindow;
  ASSERT_NE(window, nullptr);
  ClickAt(Centre(window->PTabButtons[GUI_Polls::TAB_COMPASS]->Rect));
  ASSERT_EQ(window->CurrentTab, GUI_Polls::TAB_COMPASS);
  auto* track = dynamic_cast<GUI_CompassProgress*>(window->PCompass);
  ASSERT_NE(track, nullptr) << "the tab holds the compass track";
  EXPECT_EQ(track->PParent, window);
  EXPECT_TRUE(track->BVisible);

  const std::vector<SIM_CompassProgress::Entry>& path = SIM_GetCompassProgress()->GetEntries();
  ASSERT_GE(path.size(), 3u);
  ASSERT_EQ(track->Markers.size(), path.size());
  const int32_t now = SIM_GetGameplay()->GetCurrentTurn();
  for (size_t k = 0; k < path.size(); ++k) {
    SCOPED_TRACE(k);
    const GUI_CompassTurn* marker = track->Markers[k];
    EXPECT_EQ(marker->Turn, path[k].turn);
    EXPECT_EQ(marker->BCurrent, path[k].turn == now);
    // Blue for a past turn, red for the current one, darker at the foot.
    BaseSprite shade;
    if (marker->BCurrent)
      shade.SetColorGradient(GUI_CompassTurn::kCurrentTop, GUI_CompassTurn::kCurrentBottom);
    else
      shade.SetColorGradient(GUI_CompassTurn::kPastTop, GUI_CompassTurn::kPastBottom);
    for (int corner = 0; corner < 4; ++corner)
      EXPECT_EQ(marker->Sprite.Verts[corner].colour, shade.Verts[corner].colour);
    EXPECT_EQ(marker->PTooltip->Lines[0], std::string(GTranslation::GetString("COMPASS_TURN")) +
                                              ": " + std::to_string(path[k].turn));
    // A 32 px square on its plotted point, inside the grid.
    EXPECT_EQ(marker->Rect.right - marker->Rect.left, GUI_CompassTurn::kMarkerSize);
    EXPECT_NEAR((marker->Rect.left + marker->Rect.right) / 2.0f,
                track->PGrid->PlotX(path[k].socialism), 1.0f);
    EXPECT_NEAR((marker->Rect.top + marker->Rect.bottom) / 2.0f,
                track->PGrid->PlotY(path[k].liberalism), 1.0f);
  }
  const GUI_CompassTurn* last = track->Markers.back();
  ASSERT_TRUE(last->BCurrent) << "the last recorded turn is the current one";
  const RECT panel = window->Places.panel;
  EXPECT_EQ(track->PGrid->Grid.right - track->PGrid->Grid.left,
            GUI_CompassGrid::SideFor(panel.bottom - panel.top));

  // The pointer on the current turn: its tooltip, the marker red under it.
  MoveTo(Centre(last->Rect));
  game_->Frame(8);
  EXPECT_GT(last->PTooltip->Alpha, 0.0f);
  // Markers under it (the path may stand still) keep their tooltips hidden.
  for (size_t k = 0; k + 1 < track->Markers.size(); ++k)
    EXPECT_LE(track->Markers[k]->PTooltip->Alpha, 0.0f) << k;
  const std::vector<gltest::Pixel> look = game_->Look();
  EXPECT_TRUE(game_->SavePicture("compass-track", look));
  const gltest::Pixel red = PixelAt(look, Centre(last->Rect).x - 9, last->Rect.bottom - 7);
  EXPECT_GT(red.r, 150);
  EXPECT_LT(red.g, 90);
  EXPECT_LT(red.b, 90);
}

// Two games of the default country, the first governed by the left of the
// compass and the second by the right, each recorded when it stops as an
// election win records it: the compass shows the left one on the
// socialist side of the centre and the right one on the other.
TEST_F(CompassShellTest, TwoGamesGovernedFromEitherSideStandEitherSideOfTheCentre) {
  WriteResults("[entries]\n\n");
  constexpr int kTurns = 6;
  using Player = std::vector<contentplayers::Move> (*)();
  for (Player play : {contentplayers::PlayLeft, contentplayers::PlayRight}) {
    ASSERT_TRUE(game_->NewDefaultGame());
    for (int turn = 0; turn < kTurns; ++turn) {
      play();
      ASSERT_TRUE(game_->NextTurn());
      GUI_NextTurn::Close();
      game_->SettleTransition();
    }
    SIM_GetCompass()->AddNewEntry();
  }
  // Opened over the second game's screen, as its menu opens it.
  GUI_CompassDialog::Create(GUI_CompassDialog::ORIGIN_DIALOG);
  game_->Frame();
  game_->SettleTransition();
  GUI_CompassDialog* dialog = GUI_CompassDialog::PTheWindow;
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->Markers.size(), 2u);
  const GUI_CompassEntry* left = dialog->Markers[0];
  const GUI_CompassEntry* right = dialog->Markers[1];
  // More socialism plots further left.
  EXPECT_LT(left->PlottedX, dialog->PGrid->CentreX);
  EXPECT_GT(right->PlottedX, dialog->PGrid->CentreX);
  ParkMouse();
  game_->Frame(2);
  EXPECT_TRUE(game_->SavePicture("compass-two-games", game_->Look()));
}
