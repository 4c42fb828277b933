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

// The player's mods, in the order the scan lists them: the ".zip" archives
// by name, then the ".vqmod" ones.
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

// The shell's answers, but one name is an add-on pack.
class PackHost : public GUI_Host {
 public:
  std::vector<std::string> ModConfigFiles() const override { return GetGame()->ModConfigFiles(); }
  bool IsDLC(const std::string& name) const override { return name == "quarry"; }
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
  EnterFromTheMenu();
  GUI_ModsBrowser* browser = GUI_ModsBrowser::PTheWindow;
  GUI_ModDetails* details = GUI_ModDetails::PTheWindow;
  // The shipped campaign first (off in these tests), then the player's.
  EXPECT_EQ(Listed(),
            (Names{"stumpora", "harbour", "lanterns", "mills", "quarry", "tides", "cantons"}));
  EXPECT_EQ(GetGame()->ModConfigFiles().size(), 7u);
  EXPECT_EQ(details->Name, "stumpora") << "a fill shows the first mod";
  EXPECT_TRUE(details->BVisible);
  EXPECT_FALSE(browser->Entries[0]->BEnabled);
  EXPECT_TRUE(browser->Entries[1]->BEnabled);
  // The long name is cut to what fits on one line, with no dots.
  const std::string& shown = browser->Entries[3]->ShownName;
  EXPECT_LT(shown.size(), std::string(kMods[2].guiname).size());
  EXPECT_EQ(std::string(kMods[2].guiname).compare(0, shown.size(), shown), 0) << shown;
  EXPECT_EQ(shown.find("..."), std::string::npos);

  // Choosing the third entry.
  ClickAt(Centre(browser->Entries[2]->Rect));
  EXPECT_EQ(details->Name, "lanterns");
  EXPECT_EQ(details->Author, "The lanterns makers");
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
  EXPECT_FALSE(APP_GetModSupport()->IsEnabled("lanterns"));
  EXPECT_NE(Status().find("= lanterns\n"), std::string::npos) << Status();
  EXPECT_FALSE(browser->Entries[2]->BEnabled);
  EXPECT_TRUE(details->PEnableButton->BVisible);
  EXPECT_TRUE(GUI_GetMods()->ModsChanged);
  const gltest::Pixel off = PanelGround();
  EXPECT_NEAR(off.r, 255, 2);
  EXPECT_NEAR(off.g, 200, 2);
  EXPECT_NEAR(off.b, 200, 2);
  APP_ReleaseModSupport();
  EXPECT_FALSE(APP_GetModSupport()->IsEnabled("lanterns")) << "read back from the file";

  // And on again.
  ClickAt(Centre(toggle));
  EXPECT_TRUE(APP_GetModSupport()->IsEnabled("lanterns"));
  EXPECT_EQ(Status().find("= lanterns\n"), std::string::npos) << Status();
  EXPECT_TRUE(browser->Entries[2]->BEnabled);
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
  EnterFromTheMenu();
  ClickAt(Centre(GUI_ModsBrowser::PTheWindow->Entries[4]->Rect));
  EXPECT_FALSE(LeaveWithEscape());
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
  EXPECT_EQ(Status(), before);
}

TEST_F(ModsDialogTest, RemovalAddOnPacksAndClicksBelowTheList) {
  PackHost packs;
  GUI_SetHost(&packs);
  EnterFromTheMenu();
  GUI_ModsBrowser* browser = GUI_ModsBrowser::PTheWindow;
  GUI_ModDetails* details = GUI_ModDetails::PTheWindow;

  // The add-on pack offers no removal.
  ClickAt(Centre(browser->Entries[4]->Rect));
  ASSERT_EQ(details->Name, "quarry");
  EXPECT_FALSE(details->PUninstallButton->BVisible);
  EXPECT_TRUE(details->PDisableButton->BVisible);

  // The entry the list cuts takes no click below the list's bottom.
  ASSERT_EQ(browser->Children.size(), 2u + 6u) << "six entries are children, the last cut";
  const GUI_Mod* cut = browser->Entries[5].get();
  ASSERT_GT(cut->Rect.bottom, browser->Places.list.bottom);
  ClickAt({Centre(cut->Rect).x, browser->Places.list.bottom + 3});
  EXPECT_EQ(details->Name, "quarry");
  ClickAt({Centre(cut->Rect).x, browser->Places.list.bottom - 3});
  EXPECT_EQ(details->Name, "tides");

  // The wheel over the details moves neither the list nor the text.
  ASSERT_TRUE(guidrive::MoveMouse(Centre(details->Rect).x, Centre(details->Rect).y));
  guidrive::Wheel(-1);
  game_->Frame();
  EXPECT_EQ(browser->PScrollBar->ScrollPos, 0);

  // Removing the ".vqmod": the archive goes, the others stay, the list is
  // rebuilt (the old entries deleted late) and shows the first mod.
  ASSERT_TRUE(guidrive::MoveMouse(Centre(browser->Places.list).x, Centre(browser->Places.list).y));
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
      EXPECT_TRUE(GFile::FileExists(Archive(mod.file)));
    }
  }
  EXPECT_EQ(Listed(), (Names{"stumpora", "harbour", "lanterns", "mills", "quarry", "tides"}));
  EXPECT_EQ(details->Name, "stumpora");
  EXPECT_TRUE(GUI_GetMods()->ModsChanged);
  EXPECT_EQ(GUI_ModsBrowser::PTheWindow, browser);
  game_->Frame(2);
  EXPECT_TRUE(LeaveWithEscape());
  ASSERT_TRUE(game_->SettleTransition());
}
