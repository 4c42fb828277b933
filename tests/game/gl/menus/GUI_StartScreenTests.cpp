// The new game's briefing in the real shell on the default game, full
// screen, driven by events as a player's come: the new game's end opens it,
// the click on the loading screen shows it over the map with the mission's
// figures and the six indicators, a text too long for its box gets a scroll
// bar that the wheel moves, and OK or Escape put it away behind a
// transition, leaving the map. A game saved before its first turn ended
// loads onto the same briefing. The pictures go to screens/briefing.png,
// screens/briefing-1024.png and screens/briefing-after-load.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "APP_Game.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_KeyIndicators.h"
#include "GUI_NextTurn.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GUI_StartScreen.h"
#include "GUI_TextContainer.h"
#include "GUI_TopStrip.h"
#include "GUI_Transitions.h"
#include "GUI_TutorialWindow.h"
#include "GUI_ValueBars.h"
#include "GUI_WindowManager.h"
#include "RendererLock.h"
#include "SIM_ElectionManager.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_SimValue.h"
#include "TextEngineUTF8.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using S = GUI_StartScreen;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

GUI_StartDialog* Dialog() { return S::PTheWindow ? S::PTheWindow->Dialog : nullptr; }

// The default game just started, full screen on the 1920 x 1080 display:
// the player has clicked the loading screen away and the briefing stands
// over the map.
class StartScreenTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    WindowedGame::ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(WindowedGame::LoadingScreenIsReal());
    game_->LeaveBriefingOpen(true);
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
    ParkMouse();
    game_->Frame(2);
  }
  void TearDown() override {
    game_.reset();
    WindowedGame::ResetCaches();
    EngineStartTest::TearDown();
  }

  void ParkMouse() { ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5)); }

  void MoveTo(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
  }

  void ResizeTo(int32_t width, int32_t height) {
    SDL_Window* sdl = GEngine::GetEngine()->GetWindow();
    SDL_SetWindowFullscreen(sdl, 0);
    SDL_SetWindowSize(sdl, width, height);
    for (int i = 0; i < 200 && GEngine::GetEngine()->GetWidth() != width; ++i) {
      game_->Frame();
      SDL_Delay(5);
    }
    game_->Frame(3);
  }

  std::unique_ptr<WindowedGame> game_;
};

TEST_F(StartScreenTest, ANewGameEndsOnTheBriefingWithTheMissionsFigures) {
  ASSERT_NE(S::PTheWindow, nullptr);
  GUI_StartDialog* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  const auto& full = GUI_GetWindowManager()->FullScreenWindows;
  ASSERT_FALSE(full.empty());
  EXPECT_EQ(full.back(), S::PTheWindow) << "above the map's own full-screen windows";
  EXPECT_NE(GUI_TopStrip::PTheWindow, nullptr) << "the map stands behind it";
  EXPECT_TRUE(game_->SavePicture("briefing", game_->Look()));

  // The first mission: First Warden, 1200 units of people, 16-turn terms.
  EXPECT_EQ(SIM_GetElections()->GetTermLength(), 16);
  const std::string& text = dialog->BriefingText;
  EXPECT_EQ(text,
            GUI_StartDialog::FillBriefing(GTranslation::GetString(GUI_StartDialog::kBriefingKey),
                                          "First Warden", 16, 1200.0f));
  EXPECT_NE(text.find("First Warden"), std::string::npos);
  EXPECT_NE(text.find("2,400,000"), std::string::npos);
  EXPECT_NE(text.find(" 4 "), std::string::npos);
  EXPECT_EQ(text.find('<'), std::string::npos) << "no token is left";
  EXPECT_EQ(dialog->Title, GTranslation::GetString(GUI_StartDialog::kTitleKey));
  EXPECT_NE(dialog->Title, GUI_StartDialog::kTitleKey) << "the title is in the string table";
  EXPECT_EQ(dialog->TextBox->TextColour, GUI_Host::TextColourGrey);
  EXPECT_TRUE(dialog->TextBox->BFits) << "the shipped briefing needs no scroll bar";
  ASSERT_NE(dialog->Indicators, nullptr);
  // Each tile's name ends clear of the next tile's disc:
  // the longest gives way, a short one stays whole.
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  for (const GUI_KeyIndicator* indicator : dialog->Indicators->Indicators) {
    ASSERT_NE(indicator, nullptr);
    ASSERT_NE(indicator->PValue, nullptr);
    SCOPED_TRACE(indicator->PValue->GetName());
    const float room = static_cast<float>(indicator->Rect.right - indicator->PBar->Rect.left) +
                       GUI_KeyIndicator::kNameOverhang;
    EXPECT_LE(GetTextEngine()->GetMaxWrapWidth(indicator->ShownName.c_str(), 10000.0f,
                                               LibTextEngine::ALIGN_LEFT, false, true),
              room)
        << indicator->ShownName;
  }
  EXPECT_EQ(dialog->Indicators->Indicators[0]->ShownName.substr(0, 5), "Gross");
  EXPECT_NE(dialog->Indicators->Indicators[0]->ShownName, "Gross Domestic Product");
  EXPECT_EQ(dialog->Indicators->Indicators[1]->ShownName, "Health");

  // The hooks a tutorial finds them by.
  EXPECT_EQ(GUI_BaseElement::GetByName("STARTDIALOG"), dialog);
  EXPECT_EQ(GUI_BaseElement::GetByName("STARTDIALOG_CLOSE"), dialog->OKButton);
  EXPECT_EQ(dialog->OKButton->SoundID, SOUND_HEAVYCLICK);
}

// The dialog is 800 x 460 about the screen's centre; OK across its foot,
// the indicators above it, the text above them.
TEST_F(StartScreenTest, ItLaysItselfOutAboutTheCentreAtEachSize) {
  // clang-format off
  const struct { int32_t width, height; RECT dialog, ok, indicators, text; const char* picture; } kCases[] = {
    //                dialog                 OK                     indicators            text
    {1024, 768,  {112, 154, 912, 614},  {212, 566, 812, 596},  {112, 374, 912, 556},  {132, 234, 872, 374},  "briefing-1024"},
    {1920, 1080, {560, 310, 1360, 770}, {660, 722, 1260, 752}, {560, 530, 1360, 712}, {580, 390, 1320, 530}, nullptr},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.width);
    ResizeTo(c.width, c.height);
    ASSERT_EQ(game_->Width(), c.width);
    ASSERT_NE(Dialog(), nullptr);
    const GUI_StartDialog* dialog = Dialog();
    EXPECT_EQ(S::PTheWindow->Rect.right, c.width) << "the screen covers the back buffer";
    EXPECT_EQ(S::PTheWindow->Rect.bottom, c.height);
    const struct {
      const char* what;
      RECT is, expect;
    } kPlaces[] = {{"dialog", dialog->Rect, c.dialog},
                   {"OK", dialog->OKButton->Rect, c.ok},
                   {"indicators", dialog->Indicators->Rect, c.indicators},
                   {"text", dialog->TextBox->BoxRect, c.text}};
    for (const auto& p : kPlaces) {
      SCOPED_TRACE(p.what);
      EXPECT_EQ(p.is.left, p.expect.left);
      EXPECT_EQ(p.is.top, p.expect.top);
      EXPECT_EQ(p.is.right, p.expect.right);
      EXPECT_EQ(p.is.bottom, p.expect.bottom);
    }
    if (c.picture) {
      EXPECT_TRUE(game_->SavePicture(c.picture, game_->Look()));
    }
  }
}

TEST_F(StartScreenTest, ABriefingLongerThanItsBoxShowsTheBarAndTheWheelScrollsIt) {
  GUI_StartDialog* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->TextBox->BFits);
  std::string lengthy;
  for (int k = 0; k < 30; ++k)
    lengthy += "The treasury expects a hard winter and a harder spring. ";
  dialog->BriefingText = lengthy;
  dialog->Resize();
  GUI_TextContainer* box = dialog->TextBox;
  EXPECT_FALSE(box->BFits);
  ASSERT_TRUE(box->PScrollBar->BVisible);
  EXPECT_EQ(box->PScrollBar->ScrollPos, 0);
  EXPECT_TRUE(game_->SavePicture("briefing-long", game_->Look()));

  // The wheel away from the text does nothing; over it, it scrolls.
  MoveTo(Centre(dialog->Indicators->Rect));
  guidrive::Wheel(-1);
  game_->Frame(2);
  EXPECT_EQ(box->PScrollBar->ScrollPos, 0);
  MoveTo(Centre(box->BoxRect));
  guidrive::Wheel(-1);
  game_->Frame(2);
  const int32_t down = box->PScrollBar->ScrollPos;
  EXPECT_GT(down, 0);
  guidrive::Wheel(1);
  game_->Frame(2);
  EXPECT_LT(box->PScrollBar->ScrollPos, down);
}

// Each way out leaves the map behind a transition; the briefing's names go
// with it. The flow's own opening is played again for the second way.
TEST_F(StartScreenTest, OKOrEscapePutTheBriefingAwayBehindATransition) {
  const struct {
    const char* what;
    std::function<void()> leave;
  } kWays[] = {
      {"the OK button",
       [this] {
         MoveTo(Centre(Dialog()->OKButton->Rect));
         game_->ClickThroughTheLoop();
       }},
      {"Escape",
       [this] {
         guidrive::Key(SDL_SCANCODE_ESCAPE);
         game_->Frame();
       }},
  };
  for (const auto& way : kWays) {
    SCOPED_TRACE(way.what);
    if (!S::PTheWindow) {
      S::Create();
      game_->Frame(2);
    }
    ASSERT_NE(Dialog(), nullptr);
    ASSERT_TRUE(game_->SettleTransition());
    ASSERT_FALSE(GUI_GetTransition()->BArmed);
    way.leave();
    EXPECT_EQ(S::PTheWindow, nullptr);
    EXPECT_TRUE(GUI_GetTransition()->BArmed);
    EXPECT_EQ(GUI_BaseElement::GetByName("STARTDIALOG"), nullptr);
    EXPECT_EQ(GUI_BaseElement::GetByName("STARTDIALOG_CLOSE"), nullptr);
    EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
    EXPECT_NE(GUI_TopStrip::PTheWindow, nullptr) << "the map is left";
    EXPECT_TRUE(game_->SettleTransition());
    ParkMouse();
  }
}

// A second briefing replaces the first; the flow closes it with the game.
TEST_F(StartScreenTest, ASecondBriefingReplacesTheFirstAndTheFlowClosesIt) {
  const S* first = S::PTheWindow;
  ASSERT_NE(first, nullptr);
  const uint64_t serial = first->Serial;
  S::Create();
  game_->Frame();
  ASSERT_NE(S::PTheWindow, nullptr);
  EXPECT_NE(S::PTheWindow->Serial, serial);
  int32_t briefings = 0;
  for (const GUI_WindowBase* window : GUI_GetWindowManager()->FullScreenWindows)
    briefings += dynamic_cast<const S*>(window) ? 1 : 0;
  EXPECT_EQ(briefings, 1);
  EXPECT_EQ(GUI_BaseElement::GetByName("STARTDIALOG"), Dialog());
  {
    gltest::ScopedRendererLock hold;
    GUI_GetWindowManager()->CloseOnRestart();
  }
  EXPECT_EQ(S::PTheWindow, nullptr);
  EXPECT_FALSE(GUI_GetTransition()->BArmed) << "the flow's closing shows no transition";
}

// A game saved before its first turn ended comes back as it began: the
// briefing over the map, not a report of a quarter never played, and no
// tutorial walk started again (for a player who has seen none, one would
// show at once).
TEST_F(StartScreenTest, AGameSavedBeforeItsFirstTurnEndedLoadsOntoTheBriefing) {
  guidrive::Key(SDL_SCANCODE_ESCAPE);
  game_->Frame();
  ASSERT_TRUE(game_->SettleTransition());
  ASSERT_EQ(S::PTheWindow, nullptr);
  ASSERT_TRUE(game_->SaveGame("before the first turn"));
  game_->ShowTutorials();
  ASSERT_TRUE(game_->LoadGame("before the first turn"));
  ASSERT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded());
  EXPECT_EQ(SIM_GetGameplay()->GetCurrentTurn(), 0);
  ASSERT_NE(S::PTheWindow, nullptr);
  const auto& full = GUI_GetWindowManager()->FullScreenWindows;
  ASSERT_FALSE(full.empty());
  EXPECT_EQ(full.back(), S::PTheWindow) << "above the map's own full-screen windows";
  EXPECT_NE(GUI_TopStrip::PTheWindow, nullptr) << "the map stands behind it";
  EXPECT_EQ(GUI_NextTurn::PTheWindow, nullptr) << "no quarter to report on";
  EXPECT_EQ(GUI_TutorialWindow::PTheWindow, nullptr) << "no walk started";
  ParkMouse();
  game_->Frame(2);
  EXPECT_TRUE(game_->SavePicture("briefing-after-load", game_->Look()));
}

}  // namespace
