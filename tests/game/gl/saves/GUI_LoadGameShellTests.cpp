// The load-game screen in the real shell, full screen at 1920 x 1080 on
// the shipped content, driven by events: the saves folder's files listed
// with their dates (a long name cut to the row's 370 pixels with dots, a
// foreign ".xml" with no date and no report, an empty folder); eleven saves
// scroll by one; a delete at the end keeps the position, inside its own
// click; clicks reach a row only inside the list's client rectangle;
// Escape and the close button; a load of a file that is no save is
// reported and leaves the player on the menu side. Pictures:
// screens/load-game.png and screens/load-game-bin.png (a lit bin).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GUIDriver.h"
#include "GUI_Host.h"
#include "GUI_LoadGame.h"
#include "GUI_Message.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "SIM_LoadGame.h"
#include "SIM_Presenter.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"
#include "TestSupport.h"
#include "TextEngineUTF8.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The head of a save as the game writes it, enough for its date.
std::string SaveHead(const std::string& date) {
  return "<xml>\n<load_data>\n<version>13</version>\n<date>" + date +
         "</date>\n</load_data>\n</xml>\n";
}

class LoadGameShellTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(guidrive::MoveMouse(5, 5));
  }
  void TearDown() override {
    game_.reset();
    EngineStartTest::TearDown();
  }

  static std::string Saves() { return SIM_SaveGame::SaveFolder(); }
  static void Write(const std::string& file, const std::string& bytes) {
    ASSERT_TRUE(testsupport::WriteFile(Saves() + "/" + file, bytes)) << file;
  }
  static void WriteSaves(int32_t count) {
    for (int32_t i = 0; i < count; ++i)
      Write("save " + std::to_string(i) + ".xml", SaveHead("1/2/2033 (DD-MM-YYYY) - 4:5"));
  }
  static void EmptyTheFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(Saves()))
      std::filesystem::remove_all(entry.path());
  }
  static bool Exists(const std::string& file) {
    return std::filesystem::exists(Saves() + "/" + file);
  }
  std::string Errors() const {
    return testsupport::ReadFile(game_->UserFolder() + "/debug/errors.txt");
  }

  void Enter() {
    SIM_GetPresenter()->SetGameMode(SIM_Presenter::GAMEMODE_LOADGAME);
    ASSERT_TRUE(game_->SettleTransition());
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_LOADGAME);
    ASSERT_NE(List(), nullptr);
  }
  static GUI_LoadGameList* List() { return GUI_LoadGameList::PTheWindow; }
  static bool Shown(const GUI_LoadGameStrip* strip) { return strip->PParent == List(); }
  // A turn of the wheel (positive away from the player) through SDL's
  // queue and one pass of the main loop.
  void WheelThroughTheLoop(int32_t steps) {
    SDL_Event event = {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.timestamp = SDL_GetTicks();
    event.wheel.windowID = SDL_GetWindowID(GEngine::GetEngine()->GetWindow());
    event.wheel.y = steps;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
    game_->Frame();
  }
  void ClickAt(POINT p) {
    ASSERT_TRUE(guidrive::MoveMouse(p.x, p.y));
    game_->Frame();
    game_->ClickThroughTheLoop();
  }

  std::unique_ptr<WindowedGame> game_;
};

}  // namespace

TEST_F(LoadGameShellTest, TheListShowsEverySaveWithItsDateAndCutsALongName) {
  const std::string longName =
      "The long winter of the harbour strikes, when every ferry stood still and the treasury "
      "counted the days";
  // clang-format off
  const struct { std::string name; std::string bytes; std::string date; } kSaves[] = {
    {"autosave",               SaveHead("14/3/2034 (DD-MM-YYYY) - 18:42"), "14/3/2034 (DD-MM-YYYY) - 18:42"},
    {"Ostreval, second term",  SaveHead("2/1/2034 (DD-MM-YYYY) - 9:05"),   "2/1/2034 (DD-MM-YYYY) - 9:05"},
    {"Before the budget",      SaveHead("28/12/2033 (DD-MM-YYYY) - 21:17"), "28/12/2033 (DD-MM-YYYY) - 21:17"},
    {"Quenmoor coalition",     SaveHead("11/11/2033 (DD-MM-YYYY) - 7:30"), "11/11/2033 (DD-MM-YYYY) - 7:30"},
    {longName,                 SaveHead("3/10/2033 (DD-MM-YYYY) - 12:00"), "3/10/2033 (DD-MM-YYYY) - 12:00"},
    {"A foreign file",         "<?xml version=\"1.0\"?><catalog><book>Tides</book></catalog>\n", ""},
  };
  // clang-format on
  for (const auto& s : kSaves) Write(s.name + ".xml", s.bytes);
  Enter();
  GUI_LoadGameList* list = List();
  ASSERT_EQ(list->Strips.size(), 6u);
  LibTextEngineUTF8* text = GetTextEngine();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  for (const auto& s : kSaves) {
    SCOPED_TRACE(s.name);
    const auto found = std::find_if(list->Strips.begin(), list->Strips.end(),
                                    [&](const auto& strip) { return strip->Name == s.name; });
    ASSERT_NE(found, list->Strips.end());
    const GUI_LoadGameStrip* strip = found->get();
    EXPECT_TRUE(Shown(strip));
    EXPECT_EQ(strip->Date, s.date);
    EXPECT_EQ(strip->Path, Saves() + "/" + s.name + ".xml");
    EXPECT_EQ(strip->Width, 530);
    EXPECT_LE(text->GetStringLength(strip->ShortName.c_str()), 370);
    if (s.name == longName) {
      ASSERT_GE(strip->ShortName.size(), 3u);
      EXPECT_EQ(strip->ShortName.substr(strip->ShortName.size() - 3), "...");
      EXPECT_LT(strip->ShortName.size(), longName.size());
    } else {
      EXPECT_EQ(strip->ShortName, s.name) << "a name that fits stays whole";
    }
  }
  EXPECT_EQ(list->PScrollBar->MaxScrollPos, 0);
  EXPECT_EQ(Errors().find("missing tag"), std::string::npos) << Errors();
  EXPECT_EQ(Errors().find("Failed to"), std::string::npos) << Errors();

  // The pointer on the second row's load button, which lights.
  const GUI_LoadGameStrip* second = list->Strips[1].get();
  ASSERT_TRUE(guidrive::MoveMouse(Centre(second->PLoadButton->Rect).x,
                                  Centre(second->PLoadButton->Rect).y));
  game_->Frame(4);
  const std::vector<gltest::Pixel> pixels = game_->Look();
  EXPECT_TRUE(game_->SavePicture("load-game", pixels));
  // Dark text on each row's left half; nothing of a row below the last.
  auto darkIn = [&](const RECT& r) {
    int32_t dark = 0;
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x) {
        const gltest::Pixel& p = pixels[static_cast<size_t>(y) * 1920 + static_cast<size_t>(x)];
        if (p.r < 60 && p.g < 60 && p.b < 60) ++dark;
      }
    return dark;
  };
  for (const auto& strip : list->Strips) {
    const RECT& r = strip->Rect;
    EXPECT_GT(darkIn({r.left + 20, r.top + 6, r.left + 200, r.top + 24}), 20) << strip->Name;
  }
  const RECT& last = list->Strips.back()->Rect;
  EXPECT_EQ(darkIn({last.left + 20, last.bottom + 10, last.left + 300, last.bottom + 50}), 0);

  // The delete button is a bin, red under the pointer.
  const GUI_LoadGameStrip* third = list->Strips[2].get();
  const GUI_IconButton* bin = third->PDeleteButton;
  ASSERT_TRUE(guidrive::MoveMouse(Centre(bin->Rect).x, Centre(bin->Rect).y));
  for (int32_t frame = 0; frame < 200 && bin->HoverState != 1; ++frame) game_->Frame();
  ASSERT_EQ(bin->HoverState, 1);
  game_->Frame();
  const std::vector<gltest::Pixel> lit = game_->Look();
  EXPECT_TRUE(game_->SavePicture("load-game-bin", lit));
  int32_t red = 0;
  for (int32_t y = bin->Rect.top; y < bin->Rect.bottom; ++y)
    for (int32_t x = bin->Rect.left; x < bin->Rect.right; ++x) {
      const gltest::Pixel& p = lit[static_cast<size_t>(y) * 1920 + static_cast<size_t>(x)];
      if (p.r > 150 && p.g < 80 && p.b < 80) ++red;
    }
  EXPECT_GT(red, 100) << "the lit bin is red";
}

TEST_F(LoadGameShellTest, AnEmptyFolderGivesAnEmptyPanel) {
  EmptyTheFolder();
  Enter();
  EXPECT_TRUE(List()->Strips.empty());
  EXPECT_EQ(List()->PScrollBar->MaxScrollPos, 0);
  EXPECT_EQ(List()->Children.size(), 1u) << "the scroll bar alone";
  game_->Frame(2);
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_LOADGAME);
}

// Ten rows count as visible: eleven saves scroll by one. Scrolled to the
// end, a delete of the last save refills the list inside its own click and
// leaves the position where it was, so the first row stays hidden.
TEST_F(LoadGameShellTest, ElevenSavesScrollByOneAndADeleteAtTheEndKeepsThePosition) {
  EmptyTheFolder();
  WriteSaves(11);
  Enter();
  GUI_LoadGameList* list = List();
  ASSERT_EQ(list->Strips.size(), 11u);
  EXPECT_EQ(list->PScrollBar->MaxScrollPos, 1);
  EXPECT_TRUE(Shown(list->Strips[10].get())) << "the eleventh shows in part";
  EXPECT_GT(list->Strips[10]->Rect.bottom, list->ClientRect.bottom);

  ASSERT_TRUE(guidrive::MoveMouse(Centre(list->Rect).x, Centre(list->Rect).y));
  game_->Frame();
  WheelThroughTheLoop(-1);
  game_->Frame();
  ASSERT_EQ(list->PScrollBar->ScrollPos, 1);
  EXPECT_FALSE(Shown(list->Strips[0].get()));
  EXPECT_EQ(list->Strips[10]->Rect.top, list->ClientRect.top + 9 * 60);

  const std::string last = list->Strips[10]->FileName;
  ClickAt(Centre(list->Strips[10]->PDeleteButton->Rect));
  EXPECT_FALSE(Exists(last));
  ASSERT_EQ(List(), list);
  ASSERT_EQ(list->Strips.size(), 10u);
  EXPECT_EQ(list->PScrollBar->ScrollPos, 1) << "the position stays";
  // Only the nine rows from the position on are counted as visible.
  EXPECT_EQ(list->PScrollBar->MaxScrollPos, 1);
  EXPECT_FALSE(Shown(list->Strips[0].get())) << "the first row stays hidden";
  EXPECT_TRUE(GUI_GetWindowManager()->DeathList.empty()) << "the old rows went after the click";
  game_->Frame(2);
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_LOADGAME);
  // Scrolling back shows it again.
  WheelThroughTheLoop(1);
  game_->Frame();
  EXPECT_EQ(list->PScrollBar->ScrollPos, 0);
  EXPECT_TRUE(Shown(list->Strips[0].get()));
}

// The eleventh row reaches below the client rectangle: its delete button
// takes a click only where the row shows.
TEST_F(LoadGameShellTest, ClicksReachARowOnlyInsideTheListsClientRectangle) {
  // clang-format off
  const struct { const char* what; int32_t y; bool deleted; } kCases[] = {
    {"on the part of the button that shows",          870, true},
    {"on the button below the client rectangle",      900, false},
    {"below the panel, where later rows would lie",   960, false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EmptyTheFolder();
    WriteSaves(11);
    Enter();
    GUI_LoadGameList* list = List();
    ASSERT_EQ(list->Strips.size(), 11u);
    ASSERT_EQ(list->PScrollBar->ScrollPos, 0);
    const GUI_LoadGameStrip* eleventh = list->Strips[10].get();
    ASSERT_LT(eleventh->PDeleteButton->Rect.top, 870);
    ASSERT_GT(eleventh->PDeleteButton->Rect.bottom, 900);
    ASSERT_EQ(list->ClientRect.bottom, 890);
    const std::string file = eleventh->FileName;
    ClickAt({Centre(eleventh->PDeleteButton->Rect).x, c.y});
    EXPECT_EQ(!Exists(file), c.deleted);
    EXPECT_EQ(List()->Strips.size(), c.deleted ? 10u : 11u);
    EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_LOADGAME);
    SIM_GetPresenter()->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
    ASSERT_TRUE(game_->SettleTransition());
  }
}

TEST_F(LoadGameShellTest, EscapeClosesADialogFirstAndTheCloseButtonAndEscapeLeave) {
  // clang-format off
  const struct { const char* what; bool message; bool cross; SIM_Presenter::GAMEMODE mode; bool transition; } kCases[] = {
    //                                                message cross  mode                                   transition
    {"Escape with a message open closes the message", true,  false, SIM_Presenter::GAMEMODE_LOADGAME, false},
    {"Escape with none goes to the main menu",        false, false, SIM_Presenter::GAMEMODE_MAINMENU,  true},
    {"the close button goes to the main menu",        false, true,  SIM_Presenter::GAMEMODE_MAINMENU,  true},
  };
  // clang-format on
  WriteSaves(2);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Enter();
    if (c.message) {
      GUI_Message::Create("Note", "Nothing to say.");
      game_->Frame();
      ASSERT_TRUE(GUI_GetWindowManager()->DialogActive());
    }
    if (c.cross)
      ClickAt(Centre(GUI_GetLoadGame()->PCloseButton->Rect));
    else
      game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(GetGame()->ModeId(), c.mode);
    EXPECT_EQ(GUI_GetTransition()->BArmed, c.transition);
    EXPECT_FALSE(GUI_GetWindowManager()->DialogActive());
    ASSERT_TRUE(game_->SettleTransition());
    const bool listStands =
        std::find(GUI_GetWindowManager()->Windows.begin(), GUI_GetWindowManager()->Windows.end(),
                  List()) != GUI_GetWindowManager()->Windows.end();
    EXPECT_EQ(listStands, c.mode == SIM_Presenter::GAMEMODE_LOADGAME)
        << "the list stands only while its mode is current";
    if (c.mode == SIM_Presenter::GAMEMODE_LOADGAME) {
      SIM_GetPresenter()->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
      ASSERT_TRUE(game_->SettleTransition());
    }
  }
}

// A listed file that is no save: the load's job refuses it with one report
// naming it, under its whole name however the row cut it, and with no game
// in memory the click after the loading screen returns to the main menu.
TEST_F(LoadGameShellTest, AFailedLoadIsReportedAndThePlayerStaysOnTheMenuSide) {
  const std::string name =
      "A save copied in from somewhere else, with a name far too long for its row";
  Write(name + ".xml", SaveHead("1/1/2030 (DD-MM-YYYY) - 1:00") + "not the rest of a save");
  Enter();
  ASSERT_EQ(List()->Strips.size(), 1u);
  const GUI_LoadGameStrip* strip = List()->Strips[0].get();
  EXPECT_NE(strip->ShortName, strip->Name);
  ClickAt(Centre(strip->PLoadButton->Rect));
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_LOADING);
  EXPECT_EQ(SIM_GetLoadGame()->SaveName(), name) << "the whole name is loaded";
  EXPECT_FALSE(std::find(GUI_GetWindowManager()->Windows.begin(),
                         GUI_GetWindowManager()->Windows.end(),
                         List()) != GUI_GetWindowManager()->Windows.end());
  ASSERT_TRUE(game_->PlayLoadingScreen());
  EXPECT_FALSE(SIM_GetLoadGame()->LastLoadSucceeded());
  EXPECT_FALSE(SIM_GetSimulation()->IsInitialised());
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
  EXPECT_NE(Errors().find("Failed to load save game " + name), std::string::npos) << Errors();
  EXPECT_TRUE(Exists(name + ".xml")) << "a failed load deletes nothing";
}
