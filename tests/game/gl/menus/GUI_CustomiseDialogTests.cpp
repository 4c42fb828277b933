// The customise dialog in the real shell on the shipped content, driven by
// events as a player drives it: a party name typed over the default (its
// "<" and ">" refused), an option ticked, the term chosen, a slider
// dragged, Play; the new game then carries every choice. The party lists
// offer the names only on a screen taller than 800 pixels; the cross and
// Escape go back to the mission browser with no transition. Pictures:
// screens/customise.png at 1920 x 1080 with the choices made, and
// customise-1024.png at 1024 x 768.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_CheckBoxGroup.h"
#include "GUI_CheckButton.h"
#include "GUI_CustomiseDialog.h"
#include "GUI_DropDownList.h"
#include "GUI_OptionsSlider.h"
#include "GUI_TextEditWindow.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "IniLoader.h"
#include "SIM_ElectionManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "WindowedGame.h"

namespace {

using D = GUI_CustomiseDialog;
using headless::WindowedGame;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

POINT BoxCentre(const GUI_CheckButton* box) {
  return {static_cast<int32_t>(box->Box.GetCenterX()), static_cast<int32_t>(box->Box.GetCenterY())};
}

GUI_CheckButton* Choice(const GUI_CheckBoxGroup* group, int32_t value) {
  for (GUI_CheckButton* choice : group->Choices)
    if (static_cast<int32_t>(static_cast<intptr_t>(choice->Value)) == value) return choice;
  return nullptr;
}

// The names of the shipped party names file, in file order.
std::vector<std::string> ShippedNames() {
  IniLoader ini;
  ini.LoadSection(D::kPartyNamesSection, D::kPartyNamesFile);
  std::vector<std::string> names;
  for (const auto& entry : ini.GetEntries()) names.push_back(entry->key);
  return names;
}

std::vector<std::string> Rows(const GUI_DropDownList* list) {
  std::vector<std::string> rows;
  for (const auto& row : list->PContainer->Rows) rows.push_back(row->Text);
  return rows;
}

class CustomiseDialogWindowTest : public gltest::EngineStartTest {
 protected:
  void TearDown() override {
    game_.reset();
    EngineStartTest::TearDown();
  }

  // The shell started, in a window or on the whole display.
  void Start(bool windowed) {
    game_ = std::make_unique<WindowedGame>(windowed);
    ASSERT_TRUE(game_->Started());
    SIM_GetMissions()->LoadMissions();
    mission_ = SIM_GetMissions()->GetByName(WindowedGame::kDefaultMission);
    ASSERT_NE(mission_, nullptr);
  }
  // The mode entered as the browser's Play enters it, the mission handed
  // over in the same frame.
  D* Customise() {
    GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_CUSTOMISEMISSION);
    D::SetMissionOfOpen(mission_);
    game_->Frame(2);
    return D::PTheWindow;
  }
  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame();
    guidrive::Click();
    game_->Frame();
  }
  void ResizeTo(int32_t width, int32_t height) {
    SDL_Window* sdl = GEngine::GetEngine()->GetWindow();
    SDL_SetWindowSize(sdl, width, height);
    for (int i = 0; i < 200 && (GEngine::GetEngine()->GetWidth() != width ||
                                GEngine::GetEngine()->GetHeight() != height);
         ++i) {
      game_->Frame();
      SDL_Delay(5);
    }
    game_->Frame(2);
  }

  std::unique_ptr<WindowedGame> game_;
  SIM_Mission* mission_ = nullptr;
};

TEST_F(CustomiseDialogWindowTest, APlayerNamesThePartyTicksDragsAndPlays) {
  Start(false);
  ASSERT_EQ(game_->Width(), 1920);
  D* dialog = Customise();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->PMission, mission_);

  // The player's field: clicked, emptied, typed; the pop-up of names it
  // opened is closed by a click on the dialog's empty top.
  ClickAt(Centre(dialog->PPlayerPartyList->Rect));
  GUI_TextEditWindow* field = dialog->PPlayerPartyList->PTextEdit;
  EXPECT_TRUE(field->BEditing);
  guidrive::Key(SDL_SCANCODE_END);
  for (size_t i = field->Text.size() + 2; i > 0; --i) guidrive::Key(SDL_SCANCODE_BACKSPACE);
  game_->Frame();
  EXPECT_EQ(field->Text, "");
  guidrive::Text("Harbour <Guild>");
  game_->Frame();
  EXPECT_EQ(dialog->PPlayerPartyList->GetText(), "Harbour Guild");
  ClickAt({dialog->Rect.left + 600, dialog->Rect.top + 40});
  ASSERT_FALSE(dialog->PPlayerPartyList->PContainer->BOpen);

  // Hurricanes ticked, five years and no limit chosen.
  ClickAt(BoxCentre(dialog->POptionBoxes[0]));
  EXPECT_TRUE(dialog->POptionBoxes[0]->Ticked);
  ClickAt(BoxCentre(Choice(dialog->PTermLengthGroup, 5)));
  ClickAt(BoxCentre(Choice(dialog->PTermLimitGroup, -1)));
  EXPECT_EQ(dialog->PTermLengthGroup->Value, 5);
  EXPECT_EQ(dialog->PTermLimitGroup->Value, -1);

  // The difficulty's knob dragged to the right, past the end.
  GUI_OptionsSlider* difficulty = dialog->PSliders[D::SLIDER_DIFFICULTY];
  const POINT knob = {static_cast<int32_t>(difficulty->Knob.GetCenterX()),
                      static_cast<int32_t>(difficulty->Knob.GetCenterY())};
  ASSERT_TRUE(guidrive::MoveMouse(knob.x, knob.y));
  game_->Frame();
  guidrive::Press(SDL_BUTTON_LEFT);
  game_->Frame();
  EXPECT_TRUE(difficulty->BDragging);
  for (int32_t dx = 20; dx <= 600; dx += 20) {
    guidrive::MoveMouse(knob.x + dx, knob.y + 30);
    game_->Frame();
  }
  guidrive::Release(SDL_BUTTON_LEFT);
  game_->Frame(2);
  EXPECT_FALSE(difficulty->BDragging);
  EXPECT_FLOAT_EQ(difficulty->Value, 1.0f);
  EXPECT_NE(difficulty->Label.find("(200%)"), std::string::npos) << difficulty->Label;
  EXPECT_NE(dialog->PSliders[D::SLIDER_APATHY]->Label.find("(30%)"), std::string::npos);
  ASSERT_TRUE(guidrive::MoveMouse(dialog->Rect.left + 5, dialog->Rect.bottom - 5));
  game_->Frame(2);
  EXPECT_TRUE(game_->SavePicture("customise", game_->Look()));

  const std::string opposition = dialog->DefaultOppositionParty();
  ClickAt(Centre(dialog->PPlayButton->Rect));
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_LOADING);
  EXPECT_EQ(D::PTheWindow, nullptr);
  const SIM_MissionOptions* options = SIM_GetMissionOptions();
  EXPECT_EQ(options->GetPlayerPartyName(), "Harbour Guild");
  EXPECT_EQ(options->GetOppositionPartyName(), opposition);
  EXPECT_TRUE(options->IsOptionActive("HURRICANES"));
  EXPECT_EQ(options->GetTermLength(), 20);
  EXPECT_EQ(options->GetTermLimit(), -1);
  EXPECT_FLOAT_EQ(options->GetDifficulty(), 1.0f);
  EXPECT_FLOAT_EQ(options->GetApathy(), mission_->GetApathy());

  ASSERT_TRUE(game_->PlayLoadingScreen());
  EXPECT_EQ(SIM_GetMissions()->GetCurrent(), mission_);
  EXPECT_EQ(SIM_GetPartyManager()->GetPlayerParty()->GetName(), "Harbour Guild");
  EXPECT_EQ(SIM_GetPartyManager()->GetOpposition()->GetName(), opposition);
  EXPECT_EQ(SIM_GetElections()->GetTermLength(), 20);
}

// At 800 pixels the lists' pop-ups would run off the screen: they hold no
// names, which can still be typed. One pixel more and they list every name
// of the file in its order.
TEST_F(CustomiseDialogWindowTest, ThePartyListsOfferTheNamesOnlyAbove800Pixels) {
  Start(true);
  const std::vector<std::string> names = ShippedNames();
  ASSERT_GE(names.size(), 2u);
  // clang-format off
  const struct { int32_t width, height; bool listed; const char* picture; } kCases[] = {
    {1024, 768, false, "customise-1024"},
    {1024, 800, false, nullptr},
    {1024, 801, true,  nullptr},
    {1440, 900, true,  nullptr},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.height);
    GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
    game_->SettleTransition();
    ResizeTo(c.width, c.height);
    ASSERT_EQ(GEngine::GetEngine()->GetHeight(), c.height);
    D* dialog = Customise();
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::string> expected = c.listed ? names : std::vector<std::string>{};
    EXPECT_EQ(Rows(dialog->PPlayerPartyList), expected);
    EXPECT_EQ(Rows(dialog->POppositionPartyList), expected);
    // Centred on the screen either way.
    EXPECT_EQ(dialog->Rect.left, c.width / 2 - D::kWidth / 2);
    EXPECT_EQ(dialog->Rect.top, c.height / 2 - D::kHeight / 2);
    if (c.picture) {
      ASSERT_TRUE(guidrive::MoveMouse(5, c.height - 5));
      game_->Frame(2);
      EXPECT_TRUE(game_->SavePicture(c.picture, game_->Look()));
    }
  }
}

// Back to the browser, which is built anew, at once: the cross and Escape
// each leave the mode inside their own handling, the dialog deleted late.
TEST_F(CustomiseDialogWindowTest, TheCrossAndEscapeGoBackToTheBrowserWithoutATransition) {
  Start(true);
  const struct {
    const char* what;
    bool cross;
  } kCases[] = {{"the cross", true}, {"Escape", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    D* dialog = Customise();
    ASSERT_NE(dialog, nullptr);
    game_->SettleTransition();
    if (c.cross) {
      ClickAt(Centre(dialog->PCloseButton->Rect));
    } else {
      guidrive::Key(SDL_SCANCODE_ESCAPE);
      game_->Frame();
    }
    EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_CHOOSEMISSION);
    EXPECT_FALSE(GUI_GetTransition()->BArmed);
    EXPECT_EQ(D::PTheWindow, nullptr);
    for (GUI_WindowBase* window : GUI_GetWindowManager()->Windows)
      EXPECT_EQ(dynamic_cast<D*>(window), nullptr);
  }
}

}  // namespace
