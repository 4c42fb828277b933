// The policy window in the real shell at 1920 x 1080, on the default game
// after a turn, opened from a policy icon on the map and driven by events:
// Escape and Apply with nothing changed, Apply with a change confirmed and
// refused, Apply with too little capital, and Cancel with its confirmation,
// after which the map is built again without the policy. The picture of
// the window's frame goes to screens/policy-window-frame.png, and at 1024
// px wide to policy-window-frame-1024.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "APP_Game.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_Host.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_IconTextButton.h"
#include "GUI_Message.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_Changelog.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_SimulationConfig.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using W = GUI_PolicyDetails;

const char kCapitalOption[] = "OPTIONS_POLITICAL_CAPITAL";
constexpr float kStep = 0.1f;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

uint32_t WindowId() { return SDL_GetWindowID(GEngine::GetEngine()->GetWindow()); }

// A left press and release where the pointer is, through SDL's queue.
void PushClick() {
  for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event = {};
    event.type = type;
    event.button.timestamp = SDL_GetTicks();
    event.button.windowID = WindowId();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    SDL_GetMouseState(&event.button.x, &event.button.y);
    SDL_PushEvent(&event);
  }
}

void PushKey(SDL_Scancode scancode) {
  SDL_Event event = {};
  event.type = SDL_KEYDOWN;
  event.key.timestamp = SDL_GetTicks();
  event.key.windowID = WindowId();
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  SDL_PushEvent(&event);
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The open confirmation's button that runs the function, or null.
GUI_ButtonBase* ConfirmationButton(GUI_ButtonBase::Callback callback) {
  GUI_ConfirmDialog* dialog = GUI_ConfirmDialog::PTheWindow;
  if (!dialog) return nullptr;
  for (const auto& button : dialog->Buttons)
    if (button->PCallback == callback) return button.get();
  return nullptr;
}

// The default game after a turn, full screen on the 1920 x 1080 display.
class PolicyWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(game_->NextTurn());
    // The player puts the turn's report away and turns to the map.
    GUI_NextTurn::Close();
    ASSERT_TRUE(GUI_Host::HasOpener(GUI_Host::OPENER_POLICY));
    capital_ = GetSettings()->GetOption(kCapitalOption);
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->Frame(3);
  }
  void TearDown() override {
    GetSettings()->SetOption(kCapitalOption, capital_);
    game_.reset();
    GUI_Host::ClearOpeners();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  // The map's icon of a cancellable policy in force, or null.
  static GUI_IconBase* PolicyIcon() {
    for (GUI_IconBase* icon : GUI_GetIconManager()->All) {
      if (icon->Name != "POLICYICON") continue;
      auto* policy = static_cast<SIM_Policy*>(icon->PNeuron);
      if (policy && policy->IsCancellable() && policy->GetInputNeuron()) return icon;
    }
    return nullptr;
  }

  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    PushClick();
    game_->Frame();
  }

  // Clicks the icon and returns the window it opened.
  W* OpenFromTheMap(SIM_Policy** policy) {
    GUI_IconBase* icon = PolicyIcon();
    if (!icon) return nullptr;
    *policy = static_cast<SIM_Policy*>(icon->PNeuron);
    ClickAt(Centre(icon->Rect));
    game_->SettleTransition();
    return W::PTheWindow;
  }

  static float Slider(const SIM_Policy* policy) { return policy->GetInputNeuron()->GetValue(); }

  std::unique_ptr<WindowedGame> game_;
  float capital_ = 0.0f;
};

TEST_F(PolicyWindowTest, AMapIconOpensItAndEscapeOrApplyUnchangedCloseIt) {
  const struct { const char* what; bool escape; } kCases[] = {{"Escape", true}, {"Apply", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_Policy* policy = nullptr;
    W* window = OpenFromTheMap(&policy);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->PPolicy, policy);
    EXPECT_FALSE(window->BNewPolicy);
    EXPECT_EQ(GUI_GetWindowManager()->FullScreenWindows.back(), window);
    if (!c.escape) {
      EXPECT_TRUE(game_->SavePicture("policy-window-frame", game_->Look()));
    }
    const size_t logged = SIM_GetChangelog()->GetEvents().size();
    const int32_t points = SIM_GetPoliticalCapital()->GetPoints();
    if (c.escape) {
      PushKey(SDL_SCANCODE_ESCAPE);
      game_->Frame();
    } else {
      // Apply is off while nothing changed: the click closes nothing.
      ClickAt(Centre(window->PApplyButton->Rect));
      ASSERT_EQ(W::PTheWindow, window);
      ClickAt(Centre(window->PCloseButton->Rect));
    }
    EXPECT_EQ(W::PTheWindow, nullptr);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(SIM_GetChangelog()->GetEvents().size(), logged);
    EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), points);
    game_->Frame(2);
  }
}

TEST_F(PolicyWindowTest, ApplyWithAChangeAsksThenLogsOrPutsTheSliderBack) {
  GetSettings()->SetOption(kCapitalOption, 0.0f);
  const struct { const char* what; bool confirm; } kCases[] = {{"confirmed", true},
                                                               {"refused", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_Policy* policy = nullptr;
    W* window = OpenFromTheMap(&policy);
    ASSERT_NE(window, nullptr);
    const float opening = Slider(policy);
    const float moved = opening > 0.5f ? opening - kStep : opening + kStep;
    // What the slider does as a drag begins and moves.
    window->SetChangesMade(true);
    policy->SetSlider(moved);
    const size_t logged = SIM_GetChangelog()->GetEvents().size();
    ClickAt(Centre(window->PApplyButton->Rect));
    ASSERT_EQ(W::PTheWindow, window) << "the window waits for the answer";
    GUI_ButtonBase* answer = ConfirmationButton(c.confirm ? GUI_ConfirmDialog::Confirm
                                                          : GUI_ConfirmDialog::Close);
    ASSERT_NE(answer, nullptr);
    ClickAt(Centre(answer->Rect));
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    if (c.confirm) {
      EXPECT_EQ(W::PTheWindow, nullptr);
      ASSERT_EQ(SIM_GetChangelog()->GetEvents().size(), logged + 1);
      const SIM_ChangeEvent& last = SIM_GetChangelog()->GetEvents().back();
      EXPECT_EQ(last.type, moved > policy->GetHistory(0) ? SIM_ChangeEvent::POLICY_RAISED
                                                         : SIM_ChangeEvent::POLICY_LOWERED);
      EXPECT_FLOAT_EQ(Slider(policy), moved);
    } else {
      EXPECT_EQ(W::PTheWindow, window);
      EXPECT_FLOAT_EQ(Slider(policy), opening);
      EXPECT_FALSE(window->PApplyButton->BEnabled);
      EXPECT_EQ(SIM_GetChangelog()->GetEvents().size(), logged);
      PushKey(SDL_SCANCODE_ESCAPE);
      game_->Frame();
      EXPECT_EQ(W::PTheWindow, nullptr);
    }
    game_->Frame(2);
  }
}

TEST_F(PolicyWindowTest, TooLittleCapitalShowsTheMessageAndPutsTheSliderBack) {
  GetSettings()->SetOption(kCapitalOption, 1.0f);
  SIM_Policy* policy = nullptr;
  W* window = OpenFromTheMap(&policy);
  ASSERT_NE(window, nullptr);
  const float opening = Slider(policy);
  const bool raise = opening <= 0.5f;
  const int32_t cost = raise ? policy->GetRaiseCost() : policy->GetLowerCost();
  ASSERT_GT(cost, 0);
  SIM_GetPoliticalCapital()->SetPoints(cost - 1);
  window->SetChangesMade(true);
  policy->SetSlider(raise ? opening + kStep : opening - kStep);
  ClickAt(Centre(window->PApplyButton->Rect));
  EXPECT_NE(GUI_Message::PTheWindow, nullptr);
  EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
  EXPECT_EQ(W::PTheWindow, window);
  EXPECT_FLOAT_EQ(Slider(policy), opening);
  EXPECT_FALSE(window->PRevertButton->BEnabled);
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), cost - 1);
}

TEST_F(PolicyWindowTest, CancelAsksThenTheMapIsBuiltAgainWithoutThePolicy) {
  GetSettings()->SetOption(kCapitalOption, 0.0f);
  SIM_Policy* policy = nullptr;
  W* window = OpenFromTheMap(&policy);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->PCancelButton->BEnabled);
  ClickAt(Centre(window->PCancelButton->Rect));
  GUI_ButtonBase* ok = ConfirmationButton(GUI_ConfirmDialog::Confirm);
  ASSERT_NE(ok, nullptr);
  ClickAt(Centre(ok->Rect));
  game_->SettleTransition();
  game_->Frame(2);
  EXPECT_EQ(W::PTheWindow, nullptr);
  EXPECT_FALSE(policy->IsActive());
  ASSERT_FALSE(SIM_GetChangelog()->GetEvents().empty());
  EXPECT_EQ(SIM_GetChangelog()->GetEvents().back().type, SIM_ChangeEvent::POLICY_CANCELLED);
  bool onTheMap = false;
  for (const GUI_IconBase* icon : GUI_GetIconManager()->All)
    onTheMap = onTheMap || icon->PNeuron == policy;
  EXPECT_FALSE(onTheMap);
  EXPECT_FALSE(GUI_GetIconManager()->All.empty()) << "the map is back";
}

TEST_F(PolicyWindowTest, ItLaysItselfOutAgainAsTheBackBufferNarrowsAndWidens) {
  SIM_Policy* policy = nullptr;
  W* window = OpenFromTheMap(&policy);
  ASSERT_NE(window, nullptr);
  SDL_Window* sdl = GEngine::GetEngine()->GetWindow();
  auto resizeTo = [&](int32_t width, int32_t height) {
    SDL_SetWindowFullscreen(sdl, 0);
    SDL_SetWindowSize(sdl, width, height);
    for (int i = 0; i < 200 && GEngine::GetEngine()->GetWidth() != width; ++i) {
      game_->Frame();
      SDL_Delay(5);
    }
    game_->Frame(3);
  };
  const struct { int32_t width, height; bool large; RECT area; const char* picture; } kCases[] = {
      {1024, 768, false, {0, 14, 1024, 754}, "policy-window-frame-1024"},
      {1920, 1080, true, {340, 170, 1580, 910}, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.width);
    resizeTo(c.width, c.height);
    ASSERT_EQ(GEngine::GetEngine()->GetWidth(), c.width);
    EXPECT_EQ(window->Places.large, c.large);
    EXPECT_EQ(window->Places.window.left, c.area.left);
    EXPECT_EQ(window->Places.window.top, c.area.top);
    EXPECT_EQ(window->Places.window.right, c.area.right);
    EXPECT_EQ(window->Places.window.bottom, c.area.bottom);
    EXPECT_EQ(window->Rect.right, c.width) << "the element covers the back buffer";
    EXPECT_EQ(window->PCloseButton->Rect.right, c.area.right - 10);
    if (c.picture) {
      EXPECT_TRUE(game_->SavePicture(c.picture, game_->Look()));
    }
    // The buttons still answer where they are drawn now.
    ClickAt(Centre(window->PCancelButton->Rect));
    EXPECT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    PushKey(SDL_SCANCODE_ESCAPE);
    game_->Frame();
    ASSERT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    ASSERT_EQ(W::PTheWindow, window);
  }
}

}  // namespace
