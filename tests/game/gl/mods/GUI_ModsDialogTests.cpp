// The mods dialog in the real shell, full screen at 1920 x 1080 on the
// shipped content, with mods as real archives in the player's mods folder:
// entered from the main menu by a click; listed in the shell's load order;
// an entry chosen by a click; a mod switched off and on again by clicks,
// "mod_status.ini" written and read back by the mod support; a ".vqmod"
// removed with the others left; an add-on pack's mod offered no removal;
// clicks below the list miss the entry the list cuts; back with Escape,
// which relaunches into the menu only after a change. Picture:
// screens/mods.png (a few mods, one chosen, its details shown).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "APP_ModSupport.h"
#include "GFile.h"
#include "GLTestSupport.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_FrontEndModes.h"
#include "GUI_MainMenu.h"
#include "GUI_Mod.h"
#include "GUI_ModDetails.h"
#include "GUI_ModsBrowser.h"
#include "GUI_ModsDialog.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_WindowManager.h"
#include "SIM_Presenter.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using Names = std::vector<std::string>;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The player's mods. The scan lists the ".zip" archives in the folder's own
// order, which is not by name, then the ".vqmod" ones: the tests take the
// order from the mod support and find entries by name.
const struct {
  const char* file;
  const char* name;
  const char* guiname;
} kMods[] = {
    {"harbour.zip", "harbour", "Harbour Lights"},
    {"lanterns.zip", "lanterns", "Lantern Festival"},
    {"mills.zip", "mills", "The Old Mills and the Long Valley Road Past the Weirs"},
    {"quarry.zip", "quarry", "Quarry Towns"},
    {"tides.zip", "tides", "Spring Tides"},
    {"cantons.vqmod", "cantons", "Twelve Cantons"},
};

// The shell's answers, input and modes included, but one name (set once
// the list is known) is an add-on pack.
class PackHost : public GUI_Host {
 public:
  std::string Pack;

  int32_t ModeId() const override { return GetGame()->ModeId(); }
  bool HasMode(int32_t id) const override { return GetGame()->HasMode(id); }
  bool CheckClick() override { return GetGame()->CheckClick(); }
  bool CheckRightClick() override { return GetGame()->CheckRightClick(); }
  void MouseWheelUp() override { GetGame()->MouseWheelUp(); }
  void MouseWheelDown() override { GetGame()->MouseWheelDown(); }
  void HandleKey(uint32_t scancode) override { GetGame()->HandleKey(scancode); }
  void DrawGameMode() override { GetGame()->DrawGameMode(); }
  void ScheduleRestart(RESTARTMODE mode) override { GetGame()->ScheduleRestart(mode); }
  std::vector<std::string> ModConfigFiles() const override { return GetGame()->ModConfigFiles(); }
  bool IsDLC(const std::string& name) const override { return name == Pack; }
  void EnableMod(const std::string& name) override { GetGame()->EnableMod(name); }
  void DisableMod(const std::string& name) override { GetGame()->DisableMod(name); }
  void RefreshMods() override { GetGame()->RefreshMods(); }
  std::vector<std::string> ModInstallFolders() const override {
    return GetGame()->ModInstallFolders();
  }
};

class ModsDialogTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(guidrive::MoveMouse(5, 5));
    for (const auto& mod : kMods) {
      testsupport::TempDir staging;
      ASSERT_TRUE(testsupport::WriteFile(
          staging / ("data/mods/" + std::string(mod.name) + ".txt"),
          std::string("[config]\nname = ") + mod.name +
              "\npath = content\nguiname = " + mod.guiname + "\nauthor = The " + mod.name +
              " makers\ndescription = A mod made for the test: new towns, new voters and "
              "new quarrels for the " +
              mod.name + " people.\n\n"));
      ASSERT_TRUE(testsupport::WriteFile(staging / "content/data/readme.txt", "x"));
      const std::string archive = Archive(mod.file);
      const std::string command = "mkdir -p '" + game_->UserFolder() + "/mods' && cd '" +
                                  staging.Path() + "' && zip -q -r '" + archive + "' .";
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    GetGame()->RefreshMods();
  }
  void TearDown() override {
    GUI_SetHost(GetGame());
    game_.reset();
    EngineStartTest::TearDown();
  }

  std::string Archive(const char* file) const { return game_->UserFolder() + "/mods/" + file; }
  std::string Config(const char* file, const char* name) const {
    std::string archive = Archive(file);
    return archive + "/data/mods/" + name + ".txt";
  }
  void ClickAt(POINT p) {
    ASSERT_TRUE(guidrive::MoveMouse(p.x, p.y));
    game_->Frame();
    game_->ClickThroughTheLoop();
  }
  // The main menu, then its mods button.
  void EnterFromTheMenu() {
    SIM_GetPresenter()->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
    ASSERT_TRUE(game_->SettleTransition());
    const GUI_MainMenu::Layout menu = GUI_MainMenu::LayoutFor(game_->Width(), game_->Height());
    ClickAt(Centre(menu.Buttons[GUI_MainMenu::BUTTON_MODS]));
    ASSERT_TRUE(game_->SettleTransition());
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MODS);
    ASSERT_NE(GUI_ModsDialog::PTheWindow, nullptr);
    ASSERT_NE(GUI_ModsBrowser::PTheWindow, nullptr);
    ASSERT_NE(GUI_ModDetails::PTheWindow, nullptr);
  }
  // Escape as the loop hands it on; the restart it may schedule is taken
  // back before the frame's end would carry it out.
  bool LeaveWithEscape() {
    GetGame()->HandleKey(GUI_FrontEndMode::kEscapeScancode);
    const bool restart = GetGame()->RestartPending;
    GetGame()->RestartPending = false;
    return restart;
  }
  Names Listed() const {
    Names names;
    for (const auto& entry : GUI_ModsBrowser::PTheWindow->Entries) names.push_back(entry->Name);
    return names;
  }
  // The mod support's own load order, by the description files' names
  // (each file here is named after its mod).
  static Names LoadOrder() {
    Names names;
    for (const std::string& config : APP_GetModSupport()->ModConfigFiles) {
      const size_t slash = config.rfind('/');
      names.push_back(config.substr(slash + 1, config.size() - slash - 1 - 4));
    }
    return names;
  }
  // The entry of that mod; null when none is listed.
  static GUI_Mod* Entry(const std::string& name) {
    for (const auto& entry : GUI_ModsBrowser::PTheWindow->Entries)
      if (entry->Name == name) return entry.get();
    return nullptr;
  }
  // A pixel of the details panel's ground, clear of every text.
  gltest::Pixel PanelGround() {
    const RECT& r = GUI_ModDetails::PTheWindow->Rect;
    const std::vector<gltest::Pixel> look = game_->Look();
    return look[static_cast<size_t>(r.top + 74) * static_cast<size_t>(game_->Width()) +
                static_cast<size_t>(r.left + 10)];
  }
  std::string Status() const {
    return testsupport::ReadFile(game_->UserFolder() + "/mod_status.ini");
  }

  std::unique_ptr<WindowedGame> game_;
};

}  // namespace

TEST_F(ModsDialogTest, ListedChosenSwitchedOffAndOnAndLeftWithEscape) {
  ASSERT_NO_FATAL_FAILURE(EnterFromTheMenu());
  GUI_ModsBrowser* browser = GUI_ModsBrowser::PTheWindow;
  GUI_ModDetails* details = GUI_ModDetails::PTheWindow;
  // Listed in the mod support's load order: the mod on disk (the shipped
  // campaign, off in these tests) first, the player's ".zip" archives in
  // the folder's order, the ".vqmod" last.
  const Names order = LoadOrder();
  ASSERT_EQ(Listed(), order);
  ASSERT_EQ(order.size(), 7u);
  EXPECT_EQ(order.front(), "stumpora");
  EXPECT_EQ(order.back(), "cantons");
  for (const char* zip : {"harbour", "lanterns", "mills", "quarry", "tides"})
    ASSERT_NE(std::find(order.begin() + 1, order.end() - 1, zip), order.end() - 1) << zip;
  EXPECT_EQ(details->Name, "stumpora") << "a fill shows the first mod";
  EXPECT_TRUE(details->BVisible);
  EXPECT_FALSE(Entry("stumpora")->BEnabled);
  EXPECT_TRUE(Entry("harbour")->BEnabled);
  // The long name is cut to what fits on one line, with no dots.
  const std::string& shown = Entry("mills")->ShownName;
  EXPECT_LT(shown.size(), std::string(kMods[2].guiname).size());
  EXPECT_EQ(std::string(kMods[2].guiname).compare(0, shown.size(), shown), 0) << shown;
  EXPECT_EQ(shown.find("..."), std::string::npos);

  // Choosing the first of the player's mods (the list cuts the sixth
  // entry, so which mod stands whole depends on the folder's order).
  GUI_Mod* chosen = browser->Entries[1].get();
  const std::string name = chosen->Name;
  ASSERT_LE(chosen->Rect.bottom, browser->Places.list.bottom);
  ClickAt(Centre(chosen->Rect));
  EXPECT_EQ(details->Name, name);
  EXPECT_EQ(details->Author, "The " + name + " makers");
  EXPECT_TRUE(details->PDisableButton->BVisible);
  EXPECT_FALSE(details->PEnableButton->BVisible);
  EXPECT_TRUE(details->PUninstallButton->BVisible);
  const gltest::Pixel on = PanelGround();
  EXPECT_NEAR(on.r, 200, 2);
  EXPECT_NEAR(on.g, 255, 2);
  EXPECT_NEAR(on.b, 200, 2);

  // Off by a click: the list of mods switched off is written, the mod
  // support reads it back, the entry and the panel follow.
  const RECT toggle = GUI_ModDetails::LayoutFor(details->Rect).toggle;
  ClickAt(Centre(toggle));
  EXPECT_FALSE(APP_GetModSupport()->IsEnabled(name));
  EXPECT_NE(Status().find("= " + name + "\n"), std::string::npos) << Status();
  EXPECT_FALSE(chosen->BEnabled);
  EXPECT_TRUE(details->PEnableButton->BVisible);
  EXPECT_TRUE(GUI_GetMods()->ModsChanged);
  const gltest::Pixel off = PanelGround();
  EXPECT_NEAR(off.r, 255, 2);
  EXPECT_NEAR(off.g, 200, 2);
  EXPECT_NEAR(off.b, 200, 2);
  APP_ReleaseModSupport();
  EXPECT_FALSE(APP_GetModSupport()->IsEnabled(name)) << "read back from the file";

  // And on again.
  ClickAt(Centre(toggle));
  EXPECT_TRUE(APP_GetModSupport()->IsEnabled(name));
  EXPECT_EQ(Status().find("= " + name + "\n"), std::string::npos) << Status();
  EXPECT_TRUE(chosen->BEnabled);
  ASSERT_TRUE(guidrive::MoveMouse(5, 5));
  game_->Frame(3);
  EXPECT_TRUE(game_->SavePicture("mods", game_->Look()));

  // Switched off and on again is still a change: leaving relaunches into
  // the menu.
  EXPECT_TRUE(LeaveWithEscape());
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
  EXPECT_NE(testsupport::ReadFile(game_->UserFolder() + "/config.txt").find("RESTART_MODE = 2"),
            std::string::npos);
  ASSERT_TRUE(game_->SettleTransition());
  EXPECT_EQ(GUI_ModsDialog::PTheWindow, nullptr);

  // A visit that changes nothing leaves without one, and writes nothing.
  const std::string before = Status();
  ASSERT_NO_FATAL_FAILURE(EnterFromTheMenu());
  ClickAt(Centre(GUI_ModsBrowser::PTheWindow->Entries[1]->Rect));
  EXPECT_FALSE(LeaveWithEscape());
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
  EXPECT_EQ(Status(), before);
}

TEST_F(ModsDialogTest, RemovalAddOnPacksAndClicksBelowTheList) {
  PackHost packs;
  GUI_SetHost(&packs);
  ASSERT_NO_FATAL_FAILURE(EnterFromTheMenu());
  GUI_ModsBrowser* browser = GUI_ModsBrowser::PTheWindow;
  GUI_ModDetails* details = GUI_ModDetails::PTheWindow;
  const Names order = LoadOrder();
  ASSERT_EQ(Listed(), order);
  ASSERT_EQ(order.size(), 7u);

  // The add-on pack (the fifth entry, whole in the list) offers no removal.
  const GUI_Mod* pack = browser->Entries[4].get();
  packs.Pack = pack->Name;
  ASSERT_LE(pack->Rect.bottom, browser->Places.list.bottom);
  ClickAt(Centre(pack->Rect));
  ASSERT_EQ(details->Name, packs.Pack);
  EXPECT_FALSE(details->PUninstallButton->BVisible);
  EXPECT_TRUE(details->PDisableButton->BVisible);

  // The entry the list cuts takes no click below the list's bottom.
  ASSERT_EQ(browser->Children.size(), 2u + 6u) << "six entries are children, the last cut";
  const GUI_Mod* cut = browser->Entries[5].get();
  ASSERT_GT(cut->Rect.bottom, browser->Places.list.bottom);
  ClickAt({Centre(cut->Rect).x, browser->Places.list.bottom + 3});
  EXPECT_EQ(details->Name, packs.Pack);
  ClickAt({Centre(cut->Rect).x, browser->Places.list.bottom - 3});
  EXPECT_EQ(details->Name, order[5]);

  // The wheel over the details moves neither the list nor the text. The
  // loop reads where the pointer is once a frame, after the frame's events:
  // a frame passes over the new place before the wheel turns, as a hand
  // that moves the pointer and then turns the wheel gives it.
  ASSERT_TRUE(guidrive::MoveMouse(Centre(details->Rect).x, Centre(details->Rect).y));
  game_->Frame();
  guidrive::Wheel(-1);
  game_->Frame();
  EXPECT_EQ(browser->PScrollBar->ScrollPos, 0);

  // Removing the ".vqmod": the archive goes, the others stay, the list is
  // rebuilt (the old entries deleted late) and shows the first mod.
  ASSERT_TRUE(guidrive::MoveMouse(Centre(browser->Places.list).x, Centre(browser->Places.list).y));
  game_->Frame();
  guidrive::Wheel(-1);
  game_->Frame();
  EXPECT_EQ(browser->PScrollBar->ScrollPos, 1);
  ASSERT_EQ(browser->Entries[6]->Name, "cantons");
  // Its visible top: the list cuts it.
  ClickAt({Centre(browser->Entries[6]->Rect).x, browser->Entries[6]->Rect.top + 10});
  ASSERT_EQ(details->Name, "cantons");
  ClickAt(Centre(GUI_ModDetails::LayoutFor(details->Rect).uninstall));
  EXPECT_FALSE(GFile::FileExists(Archive("cantons.vqmod")));
  for (const auto& mod : kMods) {
    if (std::string(mod.name) != "cantons") {
      EXPECT_TRUE(GFile::FileExists(Archive(mod.file))) << mod.file;
    }
  }
  EXPECT_EQ(Listed(), Names(order.begin(), order.end() - 1));
  EXPECT_EQ(details->Name, "stumpora");
  EXPECT_TRUE(GUI_GetMods()->ModsChanged);
  EXPECT_EQ(GUI_ModsBrowser::PTheWindow, browser);
  game_->Frame(2);
  EXPECT_TRUE(LeaveWithEscape());
  ASSERT_TRUE(game_->SettleTransition());
}
