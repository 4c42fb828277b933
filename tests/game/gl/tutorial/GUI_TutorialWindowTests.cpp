// The tutorial in the real shell, full screen on the 1920 x 1080 display, on
// the shipped content's default game: the new game's "Welcome" chain played
// by its Next button and the click it awaits, then quit by its Quit button
// during a step that lets only Next through; the advisor window's rules
// (Next hidden when the step has none, the body's column, a modal window
// kept on top); the spotlight (the darkening read back, the named elements
// drawn again by a case-sensitive part of their name, nothing at all for no
// text, the advisor window above it); and a start over a shown step.
// Picture: screens/tutorial.png, the spotlight on the main screen with the
// advisor window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GUIDriver.h"
#include "GUI_BaseElement.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_StartScreen.h"
#include "GUI_Tutorial.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_TutorialWindow.h"
#include "GUI_WindowManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Presenter.h"
#include "TextEngineUTF8.h"
#include "WindowedGame.h"

namespace {

using gltest::Pixel;
using headless::WindowedGame;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A patch of one colour under a name, for the spotlight to find.
class NamedPatch : public GUI_BaseElement {
 public:
  NamedPatch(const char* name, RECT place, uint32_t colour) : colour_(colour) {
    SetPosition(static_cast<float>(place.left), static_cast<float>(place.top),
                static_cast<float>(place.right), static_cast<float>(place.bottom));
    SetName(name);
  }
  void Draw() override { GEngine::GetEngine()->FillRect(&Rect, colour_); }

 private:
  uint32_t colour_;
};

// The darkening over a pixel: the spotlight's blue at alpha 220 over it.
Pixel Darkened(const Pixel& under) {
  const auto mix = [](int below, int over) {
    return static_cast<uint8_t>(std::lround((below * 35 + over * 220) / 255.0));
  };
  return {mix(under.r, 32), mix(under.g, 32), mix(under.b, 128), 255};
}

bool Near(const Pixel& a, const Pixel& b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

class TutorialWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    WindowedGame::ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
  }
  void TearDown() override {
    GUI_GetTutorialHighlighter()->Clear();
    GUI_GetTutorial()->QuitTutorial();
    game_.reset();
    WindowedGame::ResetCaches();
    EngineStartTest::TearDown();
  }

  // A new game with the briefing put away and nothing of a tutorial on
  // screen, the pointer in a corner.
  // The default game's main screen, still: the map's fades and glows run by
  // the clock, so a slow machine needs more frames before two looks agree.
  void PlainGame() {
    ASSERT_TRUE(game_->NewDefaultGame());
    game_->SettleTransition();
    ASSERT_TRUE(guidrive::MoveMouse(2, game_->Height() - 2));
    game_->Frame(3);
    std::vector<Pixel> last = game_->Look();
    for (int i = 0; i < 200; ++i) {
      game_->Frame();
      std::vector<Pixel> now = game_->Look();
      if (now == last) return;
      last = std::move(now);
    }
  }

  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    guidrive::Click();
    game_->Frame();
  }
  void ClickNamed(const char* name) {
    const GUI_BaseElement* element = GUI_BaseElement::GetByName(name);
    ASSERT_NE(element, nullptr) << "no element is named " << name;
    ClickAt(Centre(element->Rect));
  }
  Pixel At(const std::vector<Pixel>& picture, POINT p) const {
    return picture[static_cast<size_t>(p.y) * game_->Width() + p.x];
  }
  static std::string Shown() {
    return GUI_TutorialWindow::PTheWindow ? GUI_TutorialWindow::PTheWindow->Step.Name : "-";
  }

  std::unique_ptr<WindowedGame> game_;
};

// The shipped "Welcome" chain as a new player meets it: the first note
// waits over the briefing until the player closes it, the walk round the
// main screen goes on by Next, the new-policies button is clicked when the
// step awaits it (the only button answering then), and Quit in the step
// that lets only Next through. The game answers every button again.
TEST_F(TutorialWindowTest, TheWelcomeChainIsPlayedByNextAndAClickThenQuit) {
  game_->ShowTutorials();
  game_->LeaveBriefingOpen(true);
  ASSERT_TRUE(game_->NewDefaultGame());
  game_->SettleTransition();
  ASSERT_NE(GUI_TutorialWindow::PTheWindow, nullptr) << "the new game starts Welcome";
  const GUI_TutorialWindow* first = GUI_TutorialWindow::PTheWindow;
  EXPECT_EQ(first->Step.Name, "Welcome");
  const std::string jobTitle = SIM_GetMissions()->GetCurrent()->GetJobTitle();
  EXPECT_NE(first->Body.find(jobTitle), std::string::npos) << first->Body;
  EXPECT_EQ(first->Body.find("<PRESIDENT>"), std::string::npos);
  // It points at nothing behind the briefing: it waits for the briefing to
  // close, and the walk begins once it has.
  EXPECT_FALSE(first->PNextButton->BVisible);
  EXPECT_EQ(GUI_GetTutorial()->PendingNotificationName, GUI_StartDialog::kCloseName);
  ASSERT_NE(GUI_StartScreen::PTheWindow, nullptr);
  ClickNamed(GUI_StartDialog::kCloseName);
  game_->SettleTransition();
  EXPECT_EQ(GUI_StartScreen::PTheWindow, nullptr);
  EXPECT_EQ(Shown(), "Welcome Office");
  EXPECT_TRUE(GUI_TutorialWindow::PTheWindow->BModal);

  const char* kWalk[] = {"Welcome Voters",      "Welcome Support", "Welcome Statistics",
                         "Welcome Policies",    "Welcome Capital", "Welcome Budget",
                         "Welcome New Policies"};
  for (const char* step : kWalk) {
    SCOPED_TRACE(step);
    ClickNamed(GUI_Tutorial::kNextElement);
    EXPECT_EQ(Shown(), step);
  }
  // The step that awaits the new-policies button: no Next, the gate
  // restricted to that button (and Quit).
  ASSERT_NE(GUI_TutorialWindow::PTheWindow, nullptr);
  EXPECT_FALSE(GUI_TutorialWindow::PTheWindow->PNextButton->BVisible);
  EXPECT_EQ(GUI_GetTutorial()->PendingNotificationName, "NEWPOLICYBUTTON");
  GUI_FeatureManager* gate = GUI_GetFeatureManager();
  EXPECT_FALSE(gate->IsButtonAllowed("NEXTTURNBUTTON"));
  EXPECT_TRUE(gate->IsButtonAllowed("NEWPOLICYBUTTON"));

  ClickNamed("NEWPOLICYBUTTON");
  EXPECT_EQ(Shown(), "Welcome Ideas") << "the awaited click ends the step";
  EXPECT_EQ(GUI_GetTutorial()->PendingNotificationName, "");
  EXPECT_FALSE(gate->IsButtonAllowed("NEWPOLICYBUTTON"));
  EXPECT_TRUE(gate->IsButtonAllowed(GUI_Tutorial::kNextElement));

  ClickNamed(GUI_Tutorial::kQuitElement);
  EXPECT_EQ(Shown(), "-");
  EXPECT_FALSE(GUI_GetTutorial()->BActive);
  EXPECT_TRUE(gate->AllowedButtons.empty()) << "no quit leaves the game deaf";
  EXPECT_TRUE(gate->DisabledFeatures.empty());
  EXPECT_EQ(GUI_GetTutorialHighlighter()->GetText(), "");
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
}

// The spotlight on the main screen: a step of the Welcome chain started by
// name (the walk's first step over the map, seen by nobody in this user
// folder) shows its advisor over the darkened map with the voter groups'
// strips lit.
TEST_F(TutorialWindowTest, TheSpotlightDarkensTheMapAndLightsTheNamedStrips) {
  PlainGame();
  const std::vector<Pixel> before = game_->Look();
  GUI_GetTutorial()->Initialise();
  GUI_GetTutorial()->StartTutorial("Welcome Office");
  game_->Frame(2);
  ClickNamed(GUI_Tutorial::kNextElement);
  ASSERT_EQ(Shown(), "Welcome Voters");
  ASSERT_EQ(GUI_GetTutorialHighlighter()->GetText(), "VOTERSTRIP_");
  ASSERT_TRUE(guidrive::MoveMouse(2, 2));
  game_->Frame(3);
  const std::vector<Pixel> lit = game_->Look();
  EXPECT_TRUE(game_->SavePicture("tutorial", lit));

  // The left edge's middle, under no window and no strip, is darkened.
  const POINT edge = {3, game_->Height() / 2};
  EXPECT_TRUE(Near(At(lit, edge), Darkened(At(before, edge))))
      << At(lit, edge) << " over " << At(before, edge);
  // A strip is drawn again over the darkening.
  const GUI_BaseElement* strip = nullptr;
  for (const GUI_BaseElement* element : GUI_BaseElement::GetNamedElements())
    if (element->Name.rfind("VOTERSTRIP_", 0) == 0) strip = element;
  ASSERT_NE(strip, nullptr);
  const POINT inStrip = {strip->Rect.left + 4, (strip->Rect.top + strip->Rect.bottom) / 2};
  EXPECT_FALSE(Near(At(lit, inStrip), Darkened(At(before, inStrip)), 6)) << At(lit, inStrip);
  // The advisor window stands above the darkening, as bright as ever.
  const RECT w = GUI_TutorialWindow::PTheWindow->Rect;
  const POINT inWindow = {w.right - 30, w.top + 30};
  const Pixel window = At(lit, inWindow);
  EXPECT_GT(window.r + window.g + window.b, 3 * 150) << window;
}

// The spotlight's rules on patches of their own: the darkening read back,
// "VOTINGINTENTIONS" lit by "VOTING" and "INTENTIONS" but not by "voting",
// and no text no spotlight at all.
TEST_F(TutorialWindowTest, TheSpotlightLightsNamesHoldingItsTextCaseSensitively) {
  PlainGame();
  const RECT place = {700, 600, 760, 640};
  NamedPatch patch("VOTINGINTENTIONS", place, 0xff00ff00u);  // opaque green
  const POINT inPatch = Centre(place);
  const std::vector<Pixel> before = game_->Look();
  const Pixel green = {0, 255, 0, 255};
  // clang-format off
  const struct { const char* text; bool darkened, lit; } kCases[] = {
    //  text          darkened lit
    {"VOTING",        true,    true},
    {"INTENTIONS",    true,    true},
    {"voting",        true,    false},
    {"",              false,   false},
  };
  // clang-format on
  const POINT background = {place.left - 40, place.top};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    GUI_GetTutorialHighlighter()->Highlight(c.text);
    const std::vector<Pixel> seen = game_->Look();
    const Pixel expected = c.darkened ? Darkened(At(before, background)) : At(before, background);
    EXPECT_TRUE(Near(At(seen, background), expected)) << At(seen, background);
    if (c.lit) {
      EXPECT_EQ(At(seen, inPatch), green);
    } else {
      EXPECT_TRUE(
          Near(At(seen, inPatch), c.darkened ? Darkened(At(before, inPatch)) : At(before, inPatch)))
          << At(seen, inPatch);
    }
  }
  GUI_GetTutorialHighlighter()->Clear();
}

// The advisor window's own rules, on steps of the test's own.
TEST_F(TutorialWindowTest, TheAdvisorWindowHidesNextWrapsItsBodyAndStaysOnTop) {
  PlainGame();
  GUI_TutorialEvent step;
  step.ID = 900;
  step.Name = "Test Step";
  step.Title = "A step";
  step.X = 100.0f;
  step.Y = 100.0f;
  step.Width = 500;
  step.BModal = true;
  step.BNextEnabled = false;
  for (int i = 0; i < 30; ++i) step.Text += "The body wraps at the column the window leaves. ";
  auto* window = new GUI_TutorialWindow(&step);
  game_->Frame(2);
  EXPECT_FALSE(window->PNextButton->BVisible) << "a step without Next shows only Quit";
  EXPECT_FALSE(window->PNextButton->BEnabled);
  EXPECT_TRUE(window->PQuitButton->BVisible);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  const int32_t column = static_cast<int32_t>(GetTextEngine()->GetWrappedHeight(
      window->Body.c_str(), static_cast<float>(step.Width - GUI_TutorialWindow::kTextRoom)));
  EXPECT_EQ(window->Height, column + GUI_TutorialWindow::kChromeHeight);
  EXPECT_GT(window->Height, GUI_TutorialWindow::kMinHeight);

  // Another modal window opened after it: the advisor's next frame puts it
  // back on top.
  auto* other = new GUI_WindowBase();
  other->SetPosition(0.0f, 0.0f, 50.0f, 50.0f);
  other->AddToGUI();
  other->SetModal(true);
  ASSERT_EQ(GUI_GetWindowManager()->ModalWindows.back(), other);
  game_->Frame();
  EXPECT_EQ(GUI_GetWindowManager()->ModalWindows.back(), window);
  GUI_GetWindowManager()->DeleteWindow(other);
  GUI_TutorialWindow::Close();
  game_->Frame();
}

// A start during a shown step closes the older note first: one note stands,
// and its Quit leaves none.
TEST_F(TutorialWindowTest, AStartDuringAShownStepClosesTheOlderNote) {
  PlainGame();
  GUI_GetTutorial()->Initialise();
  GUI_GetTutorial()->StartTutorial("Parties");
  game_->Frame(2);
  ASSERT_EQ(Shown(), "Parties");
  GUI_GetTutorial()->StartTutorial("Cabinet");
  game_->Frame(2);
  EXPECT_EQ(Shown(), "Cabinet");
  int32_t notes = 0;
  for (const GUI_WindowBase* window : GUI_GetWindowManager()->Windows)
    notes += dynamic_cast<const GUI_TutorialWindow*>(window) ? 1 : 0;
  EXPECT_EQ(notes, 1);
  ClickAt(Centre(GUI_TutorialWindow::PTheWindow->PQuitButton->Rect));
  EXPECT_EQ(GUI_TutorialWindow::PTheWindow, nullptr);
  bool advisorLeft = false;
  for (const GUI_WindowBase* window : GUI_GetWindowManager()->Windows)
    advisorLeft = advisorLeft || dynamic_cast<const GUI_TutorialWindow*>(window) != nullptr;
  EXPECT_FALSE(advisorLeft);
}

}  // namespace
