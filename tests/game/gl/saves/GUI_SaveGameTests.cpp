// The save-game dialog in the real shell and a real window, over the map of
// the default game, driven by a player's keys, text and clicks: the name
// field's rules and the save button that follows them, the question before
// a save is written over (Cancel keeps the typed name, OK writes), a delete
// that builds the dialog again with an empty field, the list's rows and the
// clicks it lets through, a save made by clicks that loads back on its own
// turn, and saves that cannot be written reported with no load after them.
// Picture: screens/save-game.png.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_InGameOptions.h"
#include "GUI_Message.h"
#include "GUI_NextTurn.h"
#include "GUI_SaveGame.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TextEditWindow.h"
#include "GUI_WindowManager.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_Presenter.h"
#include "SIM_SaveGame.h"
#include "SIM_ThreadManager.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using D = GUI_SaveGame;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A file of the saves folder as the list sees it: the date line the writer
// puts in its header, or none.
std::string SaveWithDate(const std::string& date) {
  return "<header>\n<load_data>\n<date>" + date + "</date>\n</load_data>\n</header>\n";
}

std::vector<std::string> StripNames(const D* dialog) {
  std::vector<std::string> names;
  for (const auto& strip : dialog->PList->Strips) names.push_back(strip->Name);
  std::sort(names.begin(), names.end());
  return names;
}

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class SaveGameTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    WindowedGame::ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    GUI_NextTurn::Close();
    game_->SettleTransition();
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->Frame(2);
    folder_ = SIM_SaveGame::SaveFolder();
    ASSERT_FALSE(folder_.empty());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    if (!folder_.empty()) chmod(folder_.c_str(), 0755);
    D::Close();
    GUI_ConfirmDialog::Replace();
    if (game_) game_->Frame(2);
    game_.reset();
    GUI_Host::ClearOpeners();
    WindowedGame::ResetCaches();
    EngineStartTest::TearDown();
  }

  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    guidrive::Click();
    game_->Frame();
  }
  void ClickOn(const RECT& r) { ClickAt(Centre(r)); }
  void Type(const std::string& text) {
    guidrive::Text(text.c_str());
    game_->Frame();
  }
  // A fresh dialog, its list read from the folder as it is now.
  D* Open() {
    D::Create();
    game_->Frame(2);
    return D::PTheWindow;
  }
  std::string Path(const std::string& name) const { return folder_ + "/" + name + ".xml"; }
  bool Put(const std::string& name, const std::string& bytes) const {
    return testsupport::WriteFile(Path(name), bytes);
  }
  std::string Errors() const {
    return testsupport::ReadFile(game_->UserFolder() + "/debug/errors.txt");
  }
  // The save's job was started: its worker still runs, or it failed so fast
  // that it was handed back inside the click and the loading screen waits
  // for the click that leads on.
  static bool JobRuns() {
    return SIM_GetThreadManager()->IsThreadRunning() ||
           GetGame()->ModeId() == SIM_Presenter::GAMEMODE_LOADING;
  }

  std::unique_ptr<WindowedGame> game_;
  std::string folder_;
};

}  // namespace

// What the player types is what the field keeps: the file-name filter drops
// a dot and a slash, the field holds 31 bytes and takes a character only
// whole; the save button follows the field. A name the field lets through
// but the writer would refuse (a control byte) is reported and the dialog
// stays, with nothing written and no loading screen.
TEST_F(SaveGameTest, TheNameFieldKeepsOnlyWhatASaveNameMayHold) {
  const std::string a30(30, 'a'), l40(40, 'l'), l31(31, 'l');
  // clang-format off
  const struct { const char* what; std::vector<std::string> typed; std::string kept; bool enabled; bool refused; } kCases[] = {
    //                                      typed                   kept                 enabled refused
    {"a dot is dropped, the letters join",  {"my", ".", "save"},    "mysave",            true,   false},
    {"forty letters keep the first 31",     {l40},                  l31,                 true,   false},
    {"an é past byte 31 is left out whole", {a30, "é"},             a30,                 true,   false},
    {"an é inside the limit goes in whole", {"caf", "é"},           "café",              true,   false},
    {"a slash and a backslash are refused", {"a/b\\c"},             "abc",               true,   false},
    {"blanks and quotes are kept as typed", {" \"Term 2\" "},       " \"Term 2\" ",      true,   false},
    {"nothing typed disables Save",         {},                     "",                  false,  false},
    {"a control byte: the writer's refusal",{"ctl\x01"},            "ctl\x01",           true,   true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const int reportsBefore = Occurrences(Errors(), "A save cannot be named");
    D* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GUI_GetHost()->GetKeyboardHandler(), dialog->PNameField);
    for (const std::string& text : c.typed) Type(text);
    EXPECT_EQ(dialog->PNameField->Text, c.kept);
    EXPECT_LT(dialog->PNameField->Text.size(), 32u);
    EXPECT_EQ(dialog->PSaveButton->BEnabled, c.enabled);
    if (!c.enabled || c.refused) {
      const uint64_t serial = dialog->Serial;
      ClickOn(dialog->PSaveButton->Rect);
      EXPECT_FALSE(JobRuns());
      ASSERT_NE(D::PTheWindow, nullptr);
      EXPECT_EQ(D::PTheWindow->Serial, serial);
      EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
      EXPECT_EQ(Occurrences(Errors(), "A save cannot be named"),
                reportsBefore + (c.refused ? 1 : 0));
      EXPECT_TRUE(std::filesystem::is_empty(folder_));
    }
  }
}

// A name of a save that exists asks first, and so does the automatic
// save's name in any case, file or no file (the next turn's autosave would
// write over it unasked). Cancel leaves the dialog as it was, the typed name
// and any old file kept; OK writes the game.
TEST_F(SaveGameTest, SavingOverASaveOrAsTheAutosaveAsksAndOnlyOKWrites) {
  // clang-format off
  const struct { const char* what; const char* name; bool exists; const char* question; bool ok; } kCases[] = {
    //                                                  name        exists  question                      ok
    {"Cancel keeps the dialog and its text",            "mine",     true,   "CONFIRM_OVERWRITE_SAVE_TEXT", false},
    {"OK writes over the autosave",                     "autosave", true,   "CONFIRM_AUTOSAVE_NAME_TEXT",  true},
    {"the autosave's name in capitals, none there yet", "AutoSave", false,  "CONFIRM_AUTOSAVE_NAME_TEXT",  false},
    {"... OK writes it, warned",                        "Autosave", false,  "CONFIRM_AUTOSAVE_NAME_TEXT",  true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string old = c.exists ? SaveWithDate("1/1/2030 - 9:00") : std::string();
    // The writer finds a file whatever its case: no autosave of an earlier
    // case stays behind.
    std::filesystem::remove(Path(c.name));
    std::filesystem::remove(Path(SIM_SaveGame::kAutoSaveName));
    if (c.exists) {
      ASSERT_TRUE(Put(c.name, old));
    }
    D* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Type(c.name);
    ClickOn(dialog->PSaveButton->Rect);
    const GUI_ConfirmDialog* question = GUI_ConfirmDialog::PTheWindow;
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->Text, GTranslation::GetString(c.question));
    EXPECT_FALSE(JobRuns());
    if (!c.ok) {
      ClickOn(question->PCancelButton->Rect);
      EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
      ASSERT_EQ(D::PTheWindow, dialog);
      EXPECT_EQ(dialog->PNameField->Text, c.name);
      EXPECT_FALSE(JobRuns());
      EXPECT_EQ(std::filesystem::exists(Path(c.name)), c.exists);
      if (c.exists) {
        EXPECT_EQ(testsupport::ReadFile(Path(c.name)), old);
      }
      continue;
    }
    ClickOn(question->POKButton->Rect);
    EXPECT_EQ(D::PTheWindow, nullptr);
    ASSERT_TRUE(JobRuns());
    EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_LOADING);
    ASSERT_TRUE(game_->PlayLoadingScreen());
    EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
    const std::string written = testsupport::ReadFile(Path(c.name));
    EXPECT_NE(written, old);
    EXPECT_EQ(written.rfind("</xml>\n"), written.size() - 7);
  }
}

// The delete button takes its save at once, without asking, and the dialog
// is built again in place of the one holding the button: the list read
// afresh, the typed name gone.
TEST_F(SaveGameTest, ADeleteBuildsTheDialogAgainWithAnEmptyField) {
  for (const char* name : {"first", "second", "third"})
    ASSERT_TRUE(Put(name, SaveWithDate("2/3/2031 - 10:15")));
  D* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Type("draft");
  const uint64_t serial = dialog->Serial;
  const GUI_SaveGameStrip* second = nullptr;
  for (const auto& strip : dialog->PList->Strips)
    if (strip->Name == "second") second = strip.get();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Date, "2/3/2031 - 10:15");
  ClickOn(second->PDeleteButton->Rect);
  EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
  EXPECT_FALSE(std::filesystem::exists(Path("second")));
  const D* rebuilt = D::PTheWindow;
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_NE(rebuilt->Serial, serial);
  EXPECT_EQ(rebuilt->PNameField->Text, "");
  EXPECT_EQ(GUI_GetHost()->GetKeyboardHandler(), rebuilt->PNameField);
  EXPECT_EQ(StripNames(rebuilt), (std::vector<std::string>{"first", "third"}));
  game_->Frame(2);
  EXPECT_EQ(GUI_GetWindowManager()->Windows.back(), rebuilt);
}

// The list is 514 pixels high inside: eight rows count as visible, so nine
// saves scroll by one. Strips are 468 pixels wide and their texts are cut
// to 368 with "...". Every ".xml" file is listed, a tiny one too; a file with no date
// shows none and raises no report. A click where a row lies below the list
// reaches no strip. The picture: a few saves and a typed name.
TEST_F(SaveGameTest, TheListHoldsEveryFileAndTakesClicksOnlyInsideIt) {
  // clang-format off
  const struct { const char* name; std::string bytes; const char* date; } kFiles[] = {
    {"Second term",  SaveWithDate("14/5/2031 (DD-MM-YYYY) - 21:4"), "14/5/2031 (DD-MM-YYYY) - 21:4"},
    {"Before the budget", SaveWithDate("2/6/2031 (DD-MM-YYYY) - 8:30"), "2/6/2031 (DD-MM-YYYY) - 8:30"},
    {"tiny",         "<x/>",                                       ""},
    {"foreign",      "<?xml version=\"1.0\"?>\n<catalogue/>\n",    ""},
    {"A name far too long to be shown whole on its strip in this list", SaveWithDate("1/1/2032 - 0:0"), "1/1/2032 - 0:0"},
  };
  // clang-format on
  for (const auto& f : kFiles) ASSERT_TRUE(Put(f.name, f.bytes));
  const std::string errorsBefore = Errors();
  D* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Errors(), errorsBefore);
  EXPECT_EQ(dialog->PList->Strips.size(), 5u);
  for (const auto& f : kFiles) {
    SCOPED_TRACE(f.name);
    const GUI_SaveGameStrip* found = nullptr;
    for (const auto& strip : dialog->PList->Strips)
      if (strip->Name == f.name) found = strip.get();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Date, f.date);
    EXPECT_EQ(found->Path, Path(f.name));
    EXPECT_EQ(found->Width, 468);
    const bool longName = std::string(f.name).size() > 40;
    if (longName) {
      EXPECT_EQ(found->ShortName.rfind("..."), found->ShortName.size() - 3);
      EXPECT_LT(found->ShortName.size(), found->Name.size());
    } else {
      EXPECT_EQ(found->ShortName, found->Name);
    }
  }
  Type("Third term");
  game_->Frame(3);
  EXPECT_TRUE(game_->SavePicture("save-game", game_->Look()));

  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(Put("more " + std::to_string(i), SaveWithDate("3/3/2033 - 3:3")));
  dialog = Open();
  ASSERT_NE(dialog, nullptr);
  const GUI_SaveGameList* list = dialog->PList;
  EXPECT_EQ(list->ClientRect.bottom - list->ClientRect.top, 514);
  EXPECT_EQ(list->PScrollBar->MaxScrollPos, 1);
  // The ninth row lies from 480 to 540 below the client top, which ends at
  // 514: the lower part of its button is clipped away and takes no click.
  const GUI_SaveGameStrip* ninth = list->Strips[8].get();
  ASSERT_EQ(ninth->PParent, list);
  const POINT below = {Centre(ninth->PDeleteButton->Rect).x, list->ClientRect.bottom + 4};
  ASSERT_LT(below.y, ninth->PDeleteButton->Rect.bottom);
  ASSERT_LT(below.y, list->Rect.bottom);
  const std::string kept = ninth->Path;
  ClickAt(below);
  EXPECT_TRUE(std::filesystem::exists(kept));
  EXPECT_EQ(D::PTheWindow, dialog);
  // Scrolled by one, the same save lies inside and its button works.
  dialog->PList->PScrollBar->SetScrollPos(1);
  game_->Frame(2);
  ClickOn(ninth->PDeleteButton->Rect);
  EXPECT_FALSE(std::filesystem::exists(kept));
  ASSERT_NE(D::PTheWindow, nullptr);
  EXPECT_EQ(D::PTheWindow->PList->Strips.size(), 8u);
}

// The player's way: Escape on the map opens the in-game options, its Save
// the save dialog; a name typed and Save clicked write the game behind the
// loading screen, back on the map after its click. A turn later that file
// loads back on the turn it was saved.
TEST_F(SaveGameTest, ASaveMadeByClicksLoadsBackOnItsTurn) {
  ASSERT_TRUE(game_->NextTurn());
  GUI_NextTurn::Close();
  game_->SettleTransition();
  const int32_t savedTurn = SIM_GetGameplay()->GetCurrentTurn();
  game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
  game_->Frame();
  ASSERT_NE(GUI_InGameOptions::PTheWindow, nullptr);
  ClickOn(GUI_InGameOptions::PTheWindow->PSaveButton->Rect);
  EXPECT_EQ(GUI_InGameOptions::PTheWindow, nullptr);
  D* dialog = D::PTheWindow;
  ASSERT_NE(dialog, nullptr);
  Type("By clicks");
  ClickOn(dialog->PSaveButton->Rect);
  EXPECT_EQ(D::PTheWindow, nullptr);
  ASSERT_TRUE(JobRuns());
  ASSERT_TRUE(game_->PlayLoadingScreen());
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
  ASSERT_TRUE(std::filesystem::exists(Path("By clicks")));
  EXPECT_NE(SIM_LoadGame::LoadDateFromFile("By clicks"), "");

  ASSERT_TRUE(game_->NextTurn());
  GUI_NextTurn::Close();
  game_->SettleTransition();
  ASSERT_EQ(SIM_GetGameplay()->GetCurrentTurn(), savedTurn + 1);
  ASSERT_TRUE(game_->LoadGame("By clicks"));
  EXPECT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded());
  EXPECT_EQ(SIM_GetGameplay()->GetCurrentTurn(), savedTurn);
}

// A saves folder the game cannot write into: the writer reports it once,
// the loading screen hands back to the map, and the game in memory goes on.
// The read-only folder holds an older save of the name typed, a turn
// behind: it is not read in place of the save that failed. (A process that
// may write anywhere, root, writes into a read-only folder too; for it
// only the plain file stands in the folder's way.)
TEST_F(SaveGameTest, ASaveThatCannotBeWrittenIsReportedAndNoLoadFollows) {
  ASSERT_TRUE(game_->SaveGame("stuck"));
  const std::string older = testsupport::ReadFile(Path("stuck"));
  ASSERT_FALSE(older.empty());
  ASSERT_TRUE(game_->NextTurn());
  GUI_NextTurn::Close();
  game_->SettleTransition();
  const int32_t turn = SIM_GetGameplay()->GetCurrentTurn();
  // clang-format off
  const struct { const char* what; bool plainFile; } kCases[] = {
    {"a read-only folder holding an older save", false},
    {"a plain file where the folder was",        true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.plainFile) {
      std::filesystem::remove_all(folder_);
      ASSERT_TRUE(testsupport::WriteFile(folder_, "not a folder"));
    } else {
      chmod(folder_.c_str(), 0555);
      if (access(folder_.c_str(), W_OK) == 0) {
        chmod(folder_.c_str(), 0755);
        continue;
      }
    }
    const int reportsBefore = Occurrences(Errors(), "Failed to");
    D* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Type("stuck");
    ClickOn(dialog->PSaveButton->Rect);
    if (GUI_ConfirmDialog::PTheWindow) ClickOn(GUI_ConfirmDialog::PTheWindow->POKButton->Rect);
    ASSERT_TRUE(JobRuns());
    ASSERT_TRUE(game_->PlayLoadingScreen());
    EXPECT_EQ(Occurrences(Errors(), "Failed to"), reportsBefore + 1);
    EXPECT_NE(Errors().find("Failed to open save game file"), std::string::npos);
    EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
    EXPECT_EQ(SIM_GetGameplay()->GetCurrentTurn(), turn);
    if (!c.plainFile) {
      EXPECT_EQ(testsupport::ReadFile(Path("stuck")), older);
      chmod(folder_.c_str(), 0755);
    }
  }
  std::filesystem::remove_all(folder_);
}
