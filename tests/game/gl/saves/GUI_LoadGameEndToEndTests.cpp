// A saved game comes back as it was saved, played in the real shell on the
// shipped default content (the first mission by GUID, seed 1): two turns,
// a save by clicks (Escape, the in-game options' Save, a name typed into
// the save dialog, its Save), one more turn, the in-game options' Quit to
// the main menu, then the menu's load button
// and the save's load button clicked, and the main screen shows the saved
// turn's figures again: the money box, the turn and the time to the
// election, the polls bar and the voter groups' strips, and the same
// pixels in the money box and the cluster.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_FinanceSummary.h"
#include "GUI_Host.h"
#include "GUI_InGameOptions.h"
#include "GUI_LoadGame.h"
#include "GUI_MainMenu.h"
#include "GUI_Message.h"
#include "GUI_NextTurn.h"
#include "GUI_SaveGame.h"
#include "GUI_TextEditWindow.h"
#include "GUI_TopStrip.h"
#include "GUI_Transitions.h"
#include "GUI_ValueBars.h"
#include "GUI_VoterTypeCluster.h"
#include "SIM_ElectionManager.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_ManifestoManager.h"
#include "SIM_Presenter.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;

constexpr const char* kSaveName = "Ostreval after two turns";

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// What the main screen shows of a game, as a player reads it.
struct Figures {
  std::vector<std::string> money;  // the money box's four values
  int32_t turn = 0;
  int32_t turnsToElection = 0;
  std::string polls;                // the polls bar's label
  std::vector<std::string> groups;  // each strip: its name and happiness
};

Figures Read() {
  Figures f;
  const GUI_TopStrip* strip = GUI_TopStrip::PTheWindow;
  if (strip && strip->PFinanceSummary)
    for (const std::string& value : strip->PFinanceSummary->Values) f.money.push_back(value);
  f.turn = SIM_GetGameplay()->GetCurrentTurn();
  f.turnsToElection = SIM_GetElections()->GetTurnsUntilElection();
  if (const GUI_VoterTypeCluster* cluster = GUI_VoterTypeCluster::PTheWindow) {
    if (cluster->PPollsBar) f.polls = cluster->PPollsBar->Label;
    for (const auto& group : cluster->Strips)
      f.groups.push_back(group->NameText + " " + std::to_string(group->PHappinessBar->Value));
  }
  return f;
}

void ExpectSame(const Figures& got, const Figures& want) {
  EXPECT_EQ(got.money, want.money);
  EXPECT_EQ(got.turn, want.turn);
  EXPECT_EQ(got.turnsToElection, want.turnsToElection);
  EXPECT_EQ(got.polls, want.polls);
  EXPECT_EQ(got.groups, want.groups);
}

// The pixels of a rectangle of a screen-sized picture.
std::vector<gltest::Pixel> Cut(const std::vector<gltest::Pixel>& pixels, int32_t width,
                               const RECT& r) {
  std::vector<gltest::Pixel> part;
  for (int32_t y = r.top; y < r.bottom; ++y)
    for (int32_t x = r.left; x < r.right; ++x)
      part.push_back(
          pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]);
  return part;
}

// How many pixels of two equal-sized cuts differ.
int32_t Differing(const std::vector<gltest::Pixel>& a, const std::vector<gltest::Pixel>& b) {
  int32_t count = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (!(a[i] == b[i])) ++count;
  return count +
         static_cast<int32_t>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

class LoadGameEndToEndTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    WindowedGame::ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
  }
  void TearDown() override {
    game_.reset();
    WindowedGame::ResetCaches();
    EngineStartTest::TearDown();
  }

  void ClickAt(POINT p) {
    ASSERT_TRUE(guidrive::MoveMouse(p.x, p.y));
    game_->Frame();
    game_->ClickThroughTheLoop();
  }
  // The quarterly report a turn or a load opens is put away with Escape,
  // the pointer put where no icon lies, and the screen left to settle.
  void ToTheMap() {
    if (GUI_NextTurn::PTheWindow) game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(game_->SettleTransition());
    ASSERT_EQ(GUI_NextTurn::PTheWindow, nullptr);
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
    ASSERT_TRUE(guidrive::MoveMouse(game_->Width() - 3, game_->Height() - 3));
    game_->Frame(30);
  }

  // The map fades in by the clock after a transition: frames until the
  // cluster's pixels stop changing (a minute at most), then its look.
  std::vector<gltest::Pixel> SettledLook(const std::vector<RECT>& parts) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::vector<gltest::Pixel> last = game_->Look();
    while (std::chrono::steady_clock::now() < deadline) {
      game_->Frame(5);
      std::vector<gltest::Pixel> now = game_->Look();
      bool same = true;
      for (const RECT& r : parts)
        same = same && Differing(Cut(now, game_->Width(), r), Cut(last, game_->Width(), r)) == 0;
      if (same) return now;
      last = std::move(now);
    }
    ADD_FAILURE() << "the map never settled";
    return last;
  }

  // Escape on the map opens the in-game options; their Save opens the save
  // dialog, where the name is typed and Save clicked: the save's job runs
  // behind the loading screen, which returns to the map.
  bool SaveByTheDialog(const std::string& name) {
    game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
    game_->Frame();
    if (!GUI_InGameOptions::PTheWindow) return false;
    ClickAt(Centre(GUI_InGameOptions::PTheWindow->PSaveButton->Rect));
    game_->Frame();
    GUI_SaveGame* dialog = GUI_SaveGame::PTheWindow;
    if (GUI_InGameOptions::PTheWindow || !dialog) return false;
    guidrive::Text(name.c_str());
    game_->Frame();
    if (dialog->PNameField->Text != name) return false;
    ClickAt(Centre(dialog->PSaveButton->Rect));
    if (GUI_SaveGame::PTheWindow) return false;
    return game_->PlayLoadingScreen();
  }
  // Escape on the map, then the in-game options' Quit: the main menu, the
  // game let go, nothing saved.
  void QuitByTheOptions() {
    game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
    game_->Frame();
    ASSERT_NE(GUI_InGameOptions::PTheWindow, nullptr);
    ClickAt(Centre(GUI_InGameOptions::PTheWindow->PQuitButton->Rect));
    ASSERT_TRUE(game_->SettleTransition());
  }

  std::unique_ptr<WindowedGame> game_;
};

}  // namespace

TEST_F(LoadGameEndToEndTest, ASaveLoadedFromTheMenusLoadScreenShowsTheSavedTurnAgain) {
  ASSERT_TRUE(game_->NewDefaultGame());
  ASSERT_TRUE(game_->NextTurn());
  ASSERT_TRUE(game_->NextTurn());
  ToTheMap();
  const Figures saved = Read();
  ASSERT_EQ(saved.money.size(), 4u);
  ASSERT_FALSE(saved.groups.empty());
  const RECT money = GUI_TopStrip::PTheWindow->PFinanceSummary->Rect;
  // The voter groups' strips and the polls bar (the map's icons around
  // them are laid out afresh, and their lines cross the frame's margin).
  std::vector<RECT> cluster;
  for (const auto& group : GUI_VoterTypeCluster::PTheWindow->Strips) cluster.push_back(group->Rect);
  cluster.push_back(GUI_VoterTypeCluster::PTheWindow->PPollsBar->Rect);
  const std::vector<gltest::Pixel> savedLook = SettledLook(cluster);

  ASSERT_TRUE(SaveByTheDialog(kSaveName));
  ASSERT_TRUE(std::filesystem::exists(SIM_SaveGame::SavePath(kSaveName)));
  ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);

  // One more turn moves the figures on.
  ASSERT_TRUE(game_->NextTurn());
  ToTheMap();
  EXPECT_EQ(Read().turn, saved.turn + 1);
  QuitByTheOptions();
  ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
  ASSERT_FALSE(SIM_GetSimulation()->IsInitialised());

  // The menu's load button, then the save's own load button.
  ClickAt(Centre(GUI_GetMainMenu()->Button(GUI_MainMenu::BUTTON_LOADGAME)->Rect));
  ASSERT_TRUE(game_->SettleTransition());
  ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_LOADGAME);
  GUI_LoadGameList* list = GUI_LoadGameList::PTheWindow;
  ASSERT_NE(list, nullptr);
  const auto found = std::find_if(list->Strips.begin(), list->Strips.end(),
                                  [](const auto& strip) { return strip->Name == kSaveName; });
  ASSERT_NE(found, list->Strips.end());
  EXPECT_FALSE((*found)->Date.empty()) << "the save's date is listed";
  ClickAt(Centre((*found)->PLoadButton->Rect));
  ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_LOADING);
  ASSERT_TRUE(game_->PlayLoadingScreen());
  EXPECT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded());
  ToTheMap();

  const Figures loaded = Read();
  ExpectSame(loaded, saved);
  const std::vector<gltest::Pixel> loadedLook = SettledLook(cluster);
  EXPECT_TRUE(Cut(loadedLook, game_->Width(), money) == Cut(savedLook, game_->Width(), money))
      << "the money box looks as it did";
  // The strips light and fade with the pointer's rest and the lines: a
  // few pixels may be caught at another step of that.
  for (const RECT& r : cluster)
    EXPECT_LE(Differing(Cut(loadedLook, game_->Width(), r), Cut(savedLook, game_->Width(), r)),
              (r.right - r.left) * (r.bottom - r.top) / 100)
        << "the voter groups look as they did, at " << r.left << "," << r.top;
}

// A save made with the shipped campaign add-on, loaded after the add-on was
// switched off (as the mods screen switches it): the game comes back
// without its pledges, and one notice says why, above the quarterly report
// the load opened, its text whole inside its frame.
TEST_F(LoadGameEndToEndTest, ACampaignSaveLoadedWithTheAddOnOffSaysOnceThatTheCampaignWasLeftOut) {
  game_.reset();
  WindowedGame::ResetCaches();
  game_ = std::make_unique<WindowedGame>(false, true);
  ASSERT_TRUE(game_->Started());
  ASSERT_TRUE(game_->NewDefaultGame());
  // The eve of the election: pledges on offer; two are made.
  SIM_GetElections()->SetTurnsUntilElection(SIM_ManifestoManager::kOfferTurns + 1);
  ASSERT_TRUE(game_->NextTurn());
  ToTheMap();
  SIM_ManifestoManager* manifesto = SIM_GetManifesto();
  ASSERT_GE(manifesto->GetOffered().size(), 2u);
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(manifesto->MoveToMade(manifesto->GetOffered().front().get()));
  ASSERT_TRUE(SaveByTheDialog(kSaveName));

  GUI_GetHost()->DisableMod("stumpora");
  ASSERT_TRUE(game_->LoadGame(kSaveName));
  ASSERT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded());
  EXPECT_TRUE(manifesto->GetMade().empty());
  EXPECT_TRUE(manifesto->GetOffered().empty());
  game_->Frame(3);
  const GUI_Message* notice = GUI_Message::PTheWindow;
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Text, GTranslation::GetString("LOAD_CAMPAIGN_LEFT_OUT"));
  EXPECT_NE(GUI_NextTurn::PTheWindow, nullptr) << "the report stands below it";
  EXPECT_GE(notice->Rect.left, 0);
  EXPECT_GE(notice->Rect.top, 0);
  EXPECT_LE(notice->Rect.right, game_->Width());
  EXPECT_LE(notice->Rect.bottom, game_->Height());
  EXPECT_TRUE(game_->SavePicture("load-campaign-left-out", game_->Look()));
}
