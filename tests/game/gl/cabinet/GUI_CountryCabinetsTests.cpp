// The cabinet and a policy window of the two countries that are not the
// default one, in the real shell at 1920 x 1080 after their first quarter.
// Every minister in the cabinet, and the minister the policy window shows,
// carries a surname of that country's own names file, and the window of the
// defence force (in force in every country) tells of no other country. The
// pictures go to screens/cabinet-<country>.png and
// screens/policy-window-<country>.png.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Cabinet.h"
#include "GUI_ControlPanel.h"
#include "GUI_Host.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicyPanels.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_TextContainer.h"
#include "GUI_TopStrip.h"
#include "IniLoader.h"
#include "SIM_Achievements.h"
#include "SIM_Minister.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Policy.h"
#include "SIM_SimulationConfig.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;

const char kDefence[] = "MilitarySpending";

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The surnames of a names file.
std::set<std::string> Surnames(const std::string& path) {
  IniLoader names;
  names.LoadSection("surnames", path);
  std::set<std::string> surnames;
  for (const auto& entry : names.GetEntries()) surnames.insert(entry->key);
  return surnames;
}

// A full name's surname: what follows the forename's blank.
std::string SurnameOf(const std::string& fullName) {
  const size_t blank = fullName.find(' ');
  return blank == std::string::npos ? fullName : fullName.substr(blank + 1);
}

class CountryCabinetsTest : public gltest::EngineStartTest {
 protected:
  void TearDown() override {
    game_.reset();
    GUI_Host::ClearOpeners();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  // A new game of the country after its first quarter, the report put away.
  void Play(const std::string& country) {
    game_.reset();
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    headless::GameSetup setup;
    setup.mission = country;
    ASSERT_TRUE(game_->NewGame(setup));
    ASSERT_TRUE(game_->NextTurn());
    GUI_NextTurn::Close();
    Park();
  }
  void Park() {
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->Frame(2);
  }
  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    game_->ClickThroughTheLoop();
    game_->SettleTransition();
    Park();
  }

  // The cabinet and the defence force's window of the country; each game
  // in a process of its own, as the faces a game composes are textures the
  // engine keeps under names the next game would draw again.
  void ShowsItsOwnPeopleAndNoOtherCountry(const std::string& country) {
    ResetCaches();
    SIM_GetMissions()->Clear();
    SIM_GetMissions()->LoadMissions();
    std::vector<std::string> countries;
    for (const auto& mission : SIM_GetMissions()->GetMissions())
      countries.push_back(mission->GetGUIName());
    Play(country);
    if (HasFatalFailure()) return;
    const SIM_Mission* mission = SIM_GetMissions()->GetByName(country);
    ASSERT_NE(mission, nullptr);
    const std::set<std::string> surnames = Surnames(mission->GetNamesFile());
    ASSERT_GE(surnames.size(), 120u);

    ClickAt(Centre(
        GUI_TopStrip::PTheWindow->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_CABINET]->Rect));
    GUI_Cabinet* cabinet = GUI_Cabinet::PTheWindow;
    ASSERT_NE(cabinet, nullptr);
    ASSERT_GE(cabinet->PCurrentCabinet->Posts.size(), 7u);
    for (const GUI_CabinetPost* post : cabinet->PCurrentCabinet->Posts) {
      ASSERT_NE(post->PMinister, nullptr) << "a new game fills every post";
      const std::string& name = post->PMinister->GetFullName();
      EXPECT_EQ(surnames.count(SurnameOf(name)), 1u) << name << " is not of " << country;
    }
    EXPECT_TRUE(game_->SavePicture("cabinet-" + country, game_->Look()));
    ClickAt(Centre(cabinet->PCloseButton->Rect));
    ASSERT_EQ(GUI_Cabinet::PTheWindow, nullptr);

    // The defence force's icon on the map opens its window.
    GUI_IconBase* icon = nullptr;
    for (GUI_IconBase* each : GUI_GetIconManager()->All)
      if (each->Name == "POLICYICON" && each->PNeuron && each->PNeuron->GetName() == kDefence)
        icon = each;
    ASSERT_NE(icon, nullptr);
    ClickAt(Centre(icon->Rect));
    GUI_PolicyDetails* window = GUI_PolicyDetails::PTheWindow;
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->PDescription, nullptr);
    const std::string& text = window->PDescription->Text;
    EXPECT_FALSE(text.empty());
    for (const std::string& name : countries) EXPECT_EQ(text.find(name), std::string::npos) << text;
    ASSERT_NE(window->PMinister, nullptr);
    ASSERT_NE(window->PMinister->PMinister, nullptr);
    EXPECT_EQ(surnames.count(SurnameOf(window->PMinister->PMinister->GetFullName())), 1u);
    EXPECT_TRUE(game_->SavePicture("policy-window-" + country, game_->Look()));
  }

  std::unique_ptr<WindowedGame> game_;
};

TEST_F(CountryCabinetsTest, QuenmoorShowsItsOwnPeopleAndNoOtherCountry) {
  ShowsItsOwnPeopleAndNoOtherCountry("quenmoor");
}

TEST_F(CountryCabinetsTest, KestraviaShowsItsOwnPeopleAndNoOtherCountry) {
  ShowsItsOwnPeopleAndNoOtherCountry("kestravia");
}

}  // namespace
