// Each country's map in the real shell at 1920 x 1080, after its first
// quarter: the names of the icons show only while the mouse rests on one,
// so what tells a player one icon from another is its picture. No two
// icons of a map may show the same picture (the art itself gives no two
// names the same glyph; the generated-art test holds it to that). The
// pictures go to screens/main-map-<country>.png.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicySliderManager.h"
#include "SIM_Achievements.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_SimulationConfig.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

class CountryMapsTest : public gltest::EngineStartTest {
 protected:
  void TearDown() override {
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  // A new game of the country after its first quarter, the report put
  // away, the mouse off the map and the map faded in.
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
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    for (int i = 0; i < 200 && GUI_GetIconManager()->FadeMode != GUI_IconManager::FADE_SHOWN; ++i)
      game_->Frame();
    ASSERT_EQ(GUI_GetIconManager()->FadeMode, GUI_IconManager::FADE_SHOWN);
  }

  std::unique_ptr<WindowedGame> game_;
};

TEST_F(CountryMapsTest, NoTwoIconsOfACountrysMapShowOnePicture) {
  ResetCaches();
  game_ = std::make_unique<WindowedGame>(false);
  ASSERT_TRUE(game_->Started());
  // The missions as the mission browser lists them.
  if (SIM_GetMissions()->GetMissions().empty()) SIM_GetMissions()->LoadMissions();
  std::vector<std::string> countries;
  for (const std::unique_ptr<SIM_Mission>& mission : SIM_GetMissions()->GetMissions())
    countries.push_back(mission->GetName());
  ASSERT_GE(countries.size(), 3u);
  for (const std::string& country : countries) {
    SCOPED_TRACE(country);
    Play(country);
    if (HasFatalFailure()) return;
    std::map<std::string, const GUI_IconBase*> shownBy;
    size_t icons = 0;
    for (const GUI_IconBase* icon : GUI_GetIconManager()->All) {
      if (GUI_IsVoterStrip(icon)) continue;
      ++icons;
      const std::string picture = icon->Picture.Texture.GetTextureName();
      const std::string name = icon->PNeuron ? icon->PNeuron->GetName() : icon->Name;
      EXPECT_FALSE(picture.empty()) << name << " shows no picture";
      const auto [first, isNew] = shownBy.emplace(picture, icon);
      if (!isNew)
        ADD_FAILURE() << name << " and "
                      << (first->second->PNeuron ? first->second->PNeuron->GetName()
                                                 : first->second->Name)
                      << " both show " << picture;
    }
    // The statistics alone fill more than this.
    EXPECT_GT(icons, 20u);
    EXPECT_TRUE(game_->SavePicture("main-map-" + country, game_->Look()));
  }
}

}  // namespace
