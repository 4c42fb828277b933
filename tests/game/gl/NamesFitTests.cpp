// The widest name each country's names file can make (its widest forename
// and widest surname), given to a minister of that gender in a new game of
// the country in the real shell at 1024 x 768, in the three places a
// minister's name was drawn wider than its box: the candidates' cards, the
// policy window's minister panel and the report's loyalty title. Each
// drawn text stays inside its box; a card has room for the whole name; a
// name cut to its box shows whole in a tooltip while the mouse rests on
// it. The pictures go to screens/names-<place>-<country>.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GLTestSupport.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Cabinet.h"
#include "GUI_ControlPanel.h"
#include "GUI_Host.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_Issue.h"
#include "GUI_NameLabel.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicyPanels.h"
#include "GUI_PotentialMinisters.h"
#include "GUI_Tooltip.h"
#include "GUI_TopStrip.h"
#include "IniLoader.h"
#include "SIM_IssueManager.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "TextEngineUTF8.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;

// A tooltip shows once the mouse has rested its delay; a busy machine
// takes its time, so the wait is for the tooltip, bounded by this.
constexpr int32_t kMostHoverFrames = 600;
// The mouse rests this far into a line that begins with the name.
constexpr int32_t kHoverInset = 20;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

int32_t TextWidth(int32_t font, const std::string& text) {
  GUI_GetHost()->SetFont(font);
  return GetTextEngine()->GetStringLength(text.c_str(), LibTextEngine::ALIGN_LEFT, false, false);
}

// The widest entry of a section of the names file, in the font.
std::string Widest(const std::string& path, const char* section, int32_t font) {
  IniLoader names;
  names.LoadSection(section, path);
  std::string widest;
  for (const auto& entry : names.GetEntries())
    if (TextWidth(font, entry->key) > TextWidth(font, widest)) widest = entry->key;
  return widest;
}

// The widest full name the country's lists make (forename, blank,
// surname), and whether its forename is a woman's.
struct Name {
  std::string whole;
  SIM_Minister::GENDER gender;
};
Name WidestName(const SIM_Mission& mission, int32_t font) {
  const std::string path = mission.GetNamesFile();
  const std::string male = Widest(path, "maleforenames", font);
  const std::string female = Widest(path, "femaleforenames", font);
  const bool woman = TextWidth(font, female) > TextWidth(font, male);
  return {(woman ? female : male) + " " + Widest(path, "surnames", font),
          woman ? SIM_Minister::GENDER_FEMALE : SIM_Minister::GENDER_MALE};
}

// The first minister of that status and gender, or null.
SIM_Minister* FirstMinister(SIM_Minister::STATUS status, SIM_Minister::GENDER gender) {
  for (const auto& minister : SIM_GetMinisters()->GetMinisters())
    if (minister->GetStatus() == status && minister->GetGender() == gender) return minister.get();
  return nullptr;
}

// The map's icon of a policy in force whose ministry that minister runs.
GUI_IconBase* PolicyIconOf(const SIM_Minister* minister) {
  for (GUI_IconBase* icon : GUI_GetIconManager()->All) {
    if (icon->Name != "POLICYICON" || !icon->PNeuron) continue;
    const auto* policy = static_cast<const SIM_Policy*>(icon->PNeuron);
    if (policy->GetGroup() && policy->GetGroup()->GetMinister() == minister) return icon;
  }
  return nullptr;
}

enum Place { CANDIDATES, POLICY_WINDOW, REPORT };
const char* const kPlaces[] = {"candidates", "policy-window", "report"};
// clang-format off
const struct { const char* what; const char* country; Place place; } kCases[] = {
  //                                                       country      place
  {"a candidate's card, Kestravia",                        "kestravia", CANDIDATES},
  {"the policy window's minister panel, Kestravia",        "kestravia", POLICY_WINDOW},
  {"the report's loyalty title, Kestravia",                "kestravia", REPORT},
  {"a candidate's card, Ostreval",                         "ostreval",  CANDIDATES},
  {"the policy window's minister panel, Ostreval",         "ostreval",  POLICY_WINDOW},
  {"the report's loyalty title, Ostreval",                 "ostreval",  REPORT},
  {"a candidate's card, Quenmoor",                         "quenmoor",  CANDIDATES},
  {"the policy window's minister panel, Quenmoor",         "quenmoor",  POLICY_WINDOW},
  {"the report's loyalty title, Quenmoor",                 "quenmoor",  REPORT},
};
// clang-format on

class NamesFitTest : public gltest::EngineStartTest {
 protected:
  void TearDown() override {
    game_.reset();
    GUI_Host::ClearOpeners();
    WindowedGame::ResetCaches();
    EngineStartTest::TearDown();
  }

  // A new game of the country at 1024 x 768 after its first quarter, the
  // report on screen.
  void Play(const std::string& country) {
    game_.reset();
    WindowedGame::ResetCaches();
    game_ = std::make_unique<WindowedGame>(true);
    ASSERT_TRUE(game_->Started());
    game_->ResizeWindow(1024, 768);
    ASSERT_EQ(game_->Width(), 1024);
    ASSERT_EQ(game_->Height(), 768);
    headless::GameSetup setup;
    setup.mission = country;
    ASSERT_TRUE(game_->NewGame(setup));
    ASSERT_TRUE(game_->NextTurn());
    ASSERT_NE(GUI_NextTurn::PTheWindow, nullptr);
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

  // The label's text inside its box; when its name was cut, the mouse
  // rests on it until the tooltip shows, and the tooltip holds the whole
  // name. The picture is taken with the mouse where it ends.
  void ExpectFitsWithTheWholeNameOnHover(GUI_NameLabel* label, int32_t font,
                                         const std::string& name, const std::string& picture) {
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->WholeName(), name);
    const int32_t box = label->Rect.right - label->Rect.left;
    EXPECT_LE(TextWidth(font, label->Shown()), box) << label->Shown();
    if (label->IsCut()) {
      EXPECT_NE(label->Shown().find("..."), std::string::npos) << label->Shown();
      // On the name, where the line begins.
      const POINT at = {label->Rect.left + kHoverInset, Centre(label->Rect).y};
      ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
      for (int32_t frame = 0; frame < kMostHoverFrames && label->Tooltip()->Alpha < 1.0f; ++frame)
        game_->Frame();
      EXPECT_GE(label->Tooltip()->Alpha, 1.0f) << "no tooltip on the cut name";
      ASSERT_FALSE(label->Tooltip()->Lines.empty());
      EXPECT_EQ(label->Tooltip()->Lines.front(), name);
    } else {
      EXPECT_NE(label->Shown().find(name), std::string::npos) << label->Shown();
    }
    EXPECT_TRUE(game_->SavePicture(picture, game_->Look()));
    Park();
  }

  void TheCountrysWidestNameFitsEveryPlace(const std::string& country);

  std::unique_ptr<WindowedGame> game_;
};

// The table's rows of one country, in one game; each country in a process
// of its own, as the faces a game composes are textures the engine keeps
// under names the next game would draw again.
void NamesFitTest::TheCountrysWidestNameFitsEveryPlace(const std::string& country) {
  Play(country);
  if (HasFatalFailure()) return;
  for (const auto& c : kCases) {
    if (country != c.country) continue;
    SCOPED_TRACE(c.what);
    const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    ASSERT_NE(mission, nullptr);
    const int32_t font = c.place == REPORT ? GUI_Host::FONT_BOLD12 : GUI_Host::FONT_MEDIUM12;
    const Name name = WidestName(*mission, font);
    const SIM_Minister::STATUS status =
        c.place == CANDIDATES ? SIM_Minister::STATUS_AVAILABLE : SIM_Minister::STATUS_IN_OFFICE;
    SIM_Minister* minister = FirstMinister(status, name.gender);
    ASSERT_NE(minister, nullptr) << "no minister to carry the name";
    minister->SetFullName(name.whole);
    const std::string picture = std::string("names-") + kPlaces[c.place] + "-" + c.country;

    switch (c.place) {
      case CANDIDATES: {
        if (GUI_NextTurn::PTheWindow) GUI_NextTurn::Close();
        game_->Frame(2);
        ClickAt(Centre(
            GUI_TopStrip::PTheWindow->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_CABINET]
                ->Rect));
        ASSERT_NE(GUI_Cabinet::PTheWindow, nullptr);
        ClickAt(Centre(GUI_Cabinet::PTheWindow->PShowPotential->Rect));
        GUI_PotentialMinisters* list = GUI_PotentialMinisters::PTheWindow;
        ASSERT_NE(list, nullptr);
        const GUI_PotentialMinister* card = nullptr;
        for (const auto& each : list->Cards)
          if (each->PMinister == minister) card = each.get();
        ASSERT_NE(card, nullptr);
        ASSERT_EQ(card->PParent, list) << "the card is on screen";
        const RECT box = card->NameBox();
        EXPECT_LE(box.right, card->Rect.right);
        EXPECT_EQ(card->Name, name.whole) << "nothing stands right of the name: it has the room";
        EXPECT_LE(TextWidth(font, card->Name), box.right - box.left);
        EXPECT_TRUE(game_->SavePicture(picture, game_->Look()));
        ClickAt(Centre(list->PCloseButton->Rect));
        ASSERT_NE(GUI_Cabinet::PTheWindow, nullptr);
        ClickAt(Centre(GUI_Cabinet::PTheWindow->PCloseButton->Rect));
        ASSERT_EQ(GUI_Cabinet::PTheWindow, nullptr);
        break;
      }
      case POLICY_WINDOW: {
        if (GUI_NextTurn::PTheWindow) GUI_NextTurn::Close();
        game_->Frame(2);
        GUI_IconBase* icon = PolicyIconOf(minister);
        ASSERT_NE(icon, nullptr) << "no policy of the minister's ministry is on the map";
        ClickAt(Centre(icon->Rect));
        GUI_PolicyDetails* window = GUI_PolicyDetails::PTheWindow;
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->PMinister, nullptr);
        ASSERT_EQ(window->PMinister->PMinister, minister);
        GUI_NameLabel* label = window->PMinister->PName;
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->Rect.right, window->PMinister->Rect.right);
        ExpectFitsWithTheWholeNameOnHover(label, font, name.whole, picture);
        game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
        game_->SettleTransition();
        ASSERT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);
        break;
      }
      case REPORT: {
        SIM_GetIssueManager()->AddIssue(minister, ISSUE_MINISTER_LOYALTY);
        if (!GUI_NextTurn::PTheWindow) GUI_NextTurn::Create();
        GUI_NextTurn::Refresh();
        game_->SettleTransition();
        game_->Frame(2);
        ASSERT_NE(GUI_NextTurn::PTheWindow, nullptr);
        GUI_Loyalty* item = nullptr;
        for (GUI_NextTurnItem* each : GUI_NextTurn::PTheWindow->Items)
          if (auto* loyalty = dynamic_cast<GUI_Loyalty*>(each))
            if (loyalty->PMinister == minister) item = loyalty;
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->PTitle, nullptr);
        EXPECT_LE(item->PTitle->Rect.right, item->Rect.right);
        ExpectFitsWithTheWholeNameOnHover(item->PTitle, font, name.whole, picture);
        break;
      }
    }
  }
}

TEST_F(NamesFitTest, KestraviasWidestNameFitsEveryPlaceItIsDrawn) {
  TheCountrysWidestNameFitsEveryPlace("kestravia");
}

TEST_F(NamesFitTest, OstrevalsWidestNameFitsEveryPlaceItIsDrawn) {
  TheCountrysWidestNameFitsEveryPlace("ostreval");
}

TEST_F(NamesFitTest, QuenmoorsWidestNameFitsEveryPlaceItIsDrawn) {
  TheCountrysWidestNameFitsEveryPlace("quenmoor");
}

}  // namespace
