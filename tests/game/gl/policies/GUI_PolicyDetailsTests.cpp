// The policy window in the real shell at 1920 x 1080, on the default game
// after a turn, opened from a policy icon on the map and driven by events:
// Escape and Apply with nothing changed, Apply with a change confirmed and
// refused, Apply with too little capital, and Cancel with its confirmation,
// after which the map is built again without the policy (logged as a
// cancellation). Its slider dragged across the notches and held by an
// arrow, the feature gate refusing both; a strip of its effects clicked
// while a change waits and after it went; the history of the policy's cost
// and income opened from the money panel, replaced, and closed with the
// window. Pictures: screens/policy-window.png mid-drag, policy-window-1024.png
// at 1024 px wide, policy-window-frame.png and policy-history.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../main/MapTestSupport.h"
#include "../../policies/PolicyTestSupport.h"
#include "APP_Game.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Cursor.h"
#include "GUI_EffectStrip.h"
#include "GUI_Game.h"
#include "GUI_Host.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_IconTextButton.h"
#include "GUI_Message.h"
#include "GUI_Minister.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicyEffects.h"
#include "GUI_PolicyFinances.h"
#include "GUI_PolicyPanels.h"
#include "GUI_PolicySlider.h"
#include "GUI_PolicySliderConfig.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_Changelog.h"
#include "SIM_Minister.h"
#include "SIM_MinisterPortrait.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterType.h"
#include "TextEngineUTF8.h"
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

using policytest::ConfirmationButton;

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

  using Wanted = bool (*)(const SIM_Policy* policy);
  static bool Cancellable(const SIM_Policy* policy) { return policy->IsCancellable(); }
  static bool Notched(const SIM_Policy* policy) {
    const GUI_PolicySliderConfig* config = policy->GetSliderConfig();
    return config && config->GetNotches() >= 3;
  }
  static bool CostsAndEarns(const SIM_Policy* policy) {
    const SIM_FinanceObject& money = policy->GetFinance();
    return (money.costAtZero != 0.0f || money.costAtOne != 0.0f) &&
           (money.incomeAtZero != 0.0f || money.incomeAtOne != 0.0f);
  }

  // The map's icon of a policy in force with a slider, as wanted, or null.
  static GUI_IconBase* PolicyIcon(Wanted wanted = Cancellable) {
    for (GUI_IconBase* icon : GUI_GetIconManager()->All) {
      if (icon->Name != "POLICYICON") continue;
      auto* policy = static_cast<SIM_Policy*>(icon->PNeuron);
      if (policy && policy->GetInputNeuron() && wanted(policy)) return icon;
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
  W* OpenFromTheMap(SIM_Policy** policy, Wanted wanted = Cancellable) {
    GUI_IconBase* icon = PolicyIcon(wanted);
    if (!icon) return nullptr;
    *policy = static_cast<SIM_Policy*>(icon->PNeuron);
    ClickAt(Centre(icon->Rect));
    game_->SettleTransition();
    return W::PTheWindow;
  }

  static float Slider(const SIM_Policy* policy) { return policy->GetInputNeuron()->GetValue(); }
  static float Written(const SIM_Policy* policy) {
    return policy->GetInputNeuron()->GetBaseValue();
  }

  // The pointer across the track from one share to another in small moves,
  // a frame each; the setting after every change of it.
  void MoveAcross(const W* window, float from, float to, std::vector<float>* writes) {
    const int steps = 30;
    float last = Written(window->PPolicy);
    for (int i = 0; i <= steps; ++i) {
      const POINT at = policytest::TrackPoint(*window->PSlider,
                                              from + (to - from) * static_cast<float>(i) / steps);
      guidrive::MoveMouse(at.x, at.y);
      game_->Frame();
      if (Written(window->PPolicy) != last) writes->push_back(last = Written(window->PPolicy));
    }
  }

  // An arrow key held for about `ms` milliseconds, a frame every 10 ms.
  void Hold(int32_t scancode, int32_t ms) {
    policytest::HeldKey held(scancode);
    for (int32_t waited = 0; waited < ms; waited += 10) {
      SDL_Delay(10);
      game_->Frame();
    }
  }

  // The history's title shows, and its scale labels stay inside it, clear
  // of the graph and of the list.
  static void ExpectTitleAndLabelsInside(const GUI_PolicyFinanceHistory& history) {
    using H = GUI_PolicyFinanceHistory;
    EXPECT_EQ(history.TitleBar.Title,
              GTranslation::GetString(history.Type == H::HISTORY_COST ? "POLICY_COST_HISTORY"
                                                                      : "POLICY_INCOME_HISTORY"));
    const auto overlap = [](const RECT& a, const RECT& b) {
      return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    const struct {
      const std::string& label;
      const H::LabelPlace& at;
    } kLabels[] = {{history.TopLabel, history.TopPlace},
                   {history.BottomLabel, history.BottomPlace}};
    for (const auto& l : kLabels) {
      SCOPED_TRACE(l.label);
      GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
      const int32_t width = GetTextEngine()->GetStringLength(l.label.c_str());
      const auto x = static_cast<int32_t>(l.at.x);
      const auto y = static_cast<int32_t>(l.at.y);
      const RECT box = l.at.beside ? RECT{x, y, x + width, y + 18} : RECT{x - width, y, x, y + 18};
      EXPECT_GE(box.left, history.Rect.left);
      EXPECT_LE(box.right, history.Rect.right);
      EXPECT_GE(box.top, history.Rect.top);
      EXPECT_LE(box.bottom, history.Rect.bottom);
      EXPECT_FALSE(overlap(box, history.GraphRect));
      if (history.PInfluences) {
        EXPECT_FALSE(overlap(box, history.ListRect));
      }
    }
  }

  // The history windows the manager holds, each once.
  static std::vector<GUI_PolicyFinanceHistory*> Histories() {
    GUI_WindowManager* manager = GUI_GetWindowManager();
    std::set<GUI_PolicyFinanceHistory*> found;
    for (const auto* list :
         {&manager->Windows, &manager->ModalWindows, &manager->FullScreenWindows})
      for (GUI_WindowBase* window : *list)
        if (auto* history = dynamic_cast<GUI_PolicyFinanceHistory*>(window)) found.insert(history);
    return {found.begin(), found.end()};
  }

  std::unique_ptr<WindowedGame> game_;
  float capital_ = 0.0f;
};

TEST_F(PolicyWindowTest, AMapIconOpensItAndEscapeOrApplyUnchangedCloseIt) {
  const struct {
    const char* what;
    bool escape;
  } kCases[] = {{"Escape", true}, {"Apply", false}};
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

// The minister panel shows the ministry's minister as the cabinet shows
// them: the widget bound to the minister, the face composed behind the
// loading screen and drawn in its square.
TEST_F(PolicyWindowTest, ItsMinisterPanelShowsTheMinistersComposedFace) {
  SIM_Policy* policy = nullptr;
  W* window = OpenFromTheMap(&policy);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->PMinister, nullptr);
  SIM_Minister* minister = window->PMinister->PMinister;
  ASSERT_NE(minister, nullptr) << "the default game fills every post";
  auto* widget = dynamic_cast<GUI_Minister*>(window->PMinister->PPortrait);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->PMinister, minister);
  EXPECT_TRUE(minister->GetPortrait().IsCached());
  EXPECT_TRUE(GEngine::GetEngine()->HasTexture(minister->GetPortrait().GetCachedFilename()));

  ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
  game_->Frame(2);
  const std::vector<gltest::Pixel> screen = game_->Look();
  const RECT square = widget->Rect;
  ASSERT_GT(square.right - square.left, 32);
  ASSERT_GT(square.bottom - square.top, 32);
  // A face is many colours; the panel's frame behind it is a few.
  std::set<uint32_t> colours;
  for (int32_t y = square.top; y < square.bottom; y += 2) {
    for (int32_t x = square.left; x < square.right; x += 2) {
      const gltest::Pixel p = screen[static_cast<size_t>(y) * static_cast<size_t>(game_->Width()) +
                                     static_cast<size_t>(x)];
      colours.insert((uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b);
    }
  }
  EXPECT_GT(colours.size(), 40u);
  EXPECT_TRUE(game_->SavePicture("policy-window-minister", screen));
}

TEST_F(PolicyWindowTest, ApplyWithAChangeAsksThenLogsOrPutsTheSliderBack) {
  GetSettings()->SetOption(kCapitalOption, 0.0f);
  const struct {
    const char* what;
    bool confirm;
  } kCases[] = {{"confirmed", true}, {"refused", false}};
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
    GUI_ButtonBase* answer =
        ConfirmationButton(c.confirm ? GUI_ConfirmDialog::Confirm : GUI_ConfirmDialog::Close);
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
  const struct {
    int32_t width, height;
    bool large;
    RECT area;
    const char* picture;
  } kCases[] = {
      {1024, 768, false, {0, 14, 1024, 754}, "policy-window-1024"},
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

TEST_F(PolicyWindowTest, ItsSliderDragsAcrossEachNotchOnceAndLightsApplyAndRevert) {
  GUI_IconBase* icon = PolicyIcon(Notched);
  ASSERT_NE(icon, nullptr);
  auto* policy = static_cast<SIM_Policy*>(icon->PNeuron);
  const GUI_PolicySliderConfig* config = policy->GetSliderConfig();
  const int32_t notches = config->GetNotches();
  const float step = 1.0f / static_cast<float>(notches - 1);
  // The setting where the policy stands, so that the solid handle (drawn at
  // the policy's value) and the setting start on the same notch.
  const float start = config->GetNotchSnap(std::min(1.0f, std::max(0.0f, policy->GetValue())));
  policy->SetSlider(start);
  SIM_Policy* opened = nullptr;
  W* window = OpenFromTheMap(&opened, Notched);
  ASSERT_EQ(window, W::PTheWindow);
  ASSERT_EQ(opened, policy);
  GUI_PolicySlider* slider = window->PSlider;
  ASSERT_NE(slider, nullptr);
  EXPECT_FALSE(window->PApplyButton->BEnabled);
  EXPECT_FALSE(window->PRevertButton->BEnabled);

  const float solidX = slider->SolidHandle.GetCenterX();
  ASSERT_TRUE(guidrive::MoveMouse(static_cast<int32_t>(solidX),
                                  static_cast<int32_t>(slider->SolidHandle.GetCenterY())));
  game_->Frame();
  guidrive::Press(1);
  game_->Frame();
  ASSERT_TRUE(slider->BSliding);
  EXPECT_TRUE(window->BChangesMade);
  EXPECT_TRUE(window->PApplyButton->BEnabled) << "the drag's beginning lights Apply";
  EXPECT_TRUE(window->PRevertButton->BEnabled);
  EXPECT_FLOAT_EQ(Written(policy), start);

  std::vector<float> writes;
  MoveAcross(window, start, 1.3f, &writes);
  // Held between two notches, off the start's, for the picture: the grey
  // handle stands on the nearer notch, the solid one stays where the
  // policy is.
  const int32_t first = static_cast<int32_t>(std::lround(start / step));
  const int32_t other = first > 0 ? first - 1 : first + 1;
  const float between = (static_cast<float>(other) + 0.3f) * step;
  MoveAcross(window, 1.3f, between, &writes);
  const float mid = Written(policy);
  EXPECT_NEAR(mid, slider->Snap(between), 1e-4f);
  const RECT& track = slider->Track;
  EXPECT_NEAR(slider->TargetHandle.GetCenterX(), track.left + mid * (track.right - track.left),
              1.0f);
  EXPECT_FLOAT_EQ(slider->SolidHandle.GetCenterX(), solidX);
  EXPECT_TRUE(game_->SavePicture("policy-window", game_->Look()));
  MoveAcross(window, between, -0.4f, &writes);
  guidrive::Release(1);
  game_->Frame();
  EXPECT_FALSE(slider->BSliding);

  // Up: every notch above the start to the last, once; back down to the
  // picture's notch, once each; then down to 0, every notch once.
  std::vector<float> expected;
  const auto notch = [&](int32_t i) { return slider->Snap(static_cast<float>(i) * step); };
  const int32_t held = static_cast<int32_t>(std::lround(mid / step));
  EXPECT_EQ(held, other);
  for (int32_t i = first + 1; i < notches; ++i) expected.push_back(notch(i));
  for (int32_t i = notches - 2; i >= held; --i) expected.push_back(notch(i));
  for (int32_t i = held - 1; i >= 0; --i) expected.push_back(notch(i));
  ASSERT_EQ(writes.size(), expected.size());
  for (size_t k = 0; k < writes.size(); ++k) EXPECT_NEAR(writes[k], expected[k], 1e-4f) << k;
  EXPECT_FLOAT_EQ(Written(policy), 0.0f);

  // Revert puts the setting back and puts both buttons out again.
  ClickAt(Centre(window->PRevertButton->Rect));
  ASSERT_EQ(W::PTheWindow, window);
  EXPECT_FLOAT_EQ(Written(policy), start);
  EXPECT_FALSE(window->PApplyButton->BEnabled);
  EXPECT_FALSE(window->PRevertButton->BEnabled);
}

TEST_F(PolicyWindowTest, AHeldArrowMovesItsSliderAndTheGateStopsKeysAndDrag) {
  SIM_Policy* policy = nullptr;
  W* window = OpenFromTheMap(&policy);
  ASSERT_NE(window, nullptr);
  GUI_PolicySlider* slider = window->PSlider;
  const float opening = Written(policy);
  const bool up = opening < 0.5f;
  const int32_t arrow = up ? GUI_PolicySlider::kRightKey : GUI_PolicySlider::kLeftKey;

  // Only another element allowed: neither the key nor a press on the
  // handle reaches the slider, and Apply stays out.
  GUI_GetFeatureManager()->AddAllowedButton("SOMETHING_ELSE");
  Hold(arrow, 300);
  EXPECT_FLOAT_EQ(Written(policy), opening);
  ASSERT_TRUE(guidrive::MoveMouse(static_cast<int32_t>(slider->SolidHandle.GetCenterX()),
                                  static_cast<int32_t>(slider->SolidHandle.GetCenterY())));
  game_->Frame();
  guidrive::Press(1);
  game_->Frame();
  EXPECT_FALSE(slider->BSliding);
  const POINT far = policytest::TrackPoint(*slider, up ? 1.0f : 0.0f);
  guidrive::MoveMouse(far.x, far.y);
  game_->Frame(2);
  guidrive::Release(1);
  // The slider counts the keys' time from its last frame's input pass,
  // after this.
  const uint32_t began = SDL_GetTicks();
  game_->Frame();
  EXPECT_FLOAT_EQ(Written(policy), opening);
  EXPECT_FALSE(window->BChangesMade);
  EXPECT_FALSE(window->PApplyButton->BEnabled);
  EXPECT_FALSE(window->PRevertButton->BEnabled);

  // The gate open: the held arrow moves the setting its way, no further
  // than 0.01 every 12 ms, and lights Apply and Revert.
  GUI_GetFeatureManager()->ClearAllowedButtons();
  Hold(arrow, 400);
  const float held = static_cast<float>(SDL_GetTicks() - began);
  const float moved = std::fabs(Written(policy) - opening);
  EXPECT_GT(moved, 0.0f);
  EXPECT_EQ(Written(policy) > opening, up);
  // A notched setting may stand up to half a notch beyond the keys' own.
  const GUI_PolicySliderConfig* config = policy->GetSliderConfig();
  const int32_t notches = config ? config->GetNotches() : 0;
  const float halfNotch = notches >= 2 ? 0.5f / static_cast<float>(notches - 1) : 0.0f;
  EXPECT_LE(moved, 0.01f * held / 12.0f + halfNotch + 1e-3f);
  EXPECT_TRUE(window->BChangesMade);
  EXPECT_TRUE(window->PApplyButton->BEnabled);
  EXPECT_TRUE(window->PRevertButton->BEnabled);
}

TEST_F(PolicyWindowTest, AStripClickWaitsForTheChangeThenClosesTheWindowAndOpensItsTarget) {
  GetSettings()->SetOption(kCapitalOption, 0.0f);
  SIM_Policy* policy = nullptr;
  W* window = OpenFromTheMap(&policy);
  ASSERT_NE(window, nullptr);
  // A strip leading to a voter group: the map's own opener answers it.
  GUI_EffectStrip* strip = nullptr;
  for (GUI_EffectStrip* shown : window->PEffects->Shown()) {
    const SIM_Neuron* target = shown->GetShownNeuron();
    if (shown->BClickable && target && target->GetType() == SIM_Neuron::NEURON_VOTERTYPE) {
      strip = shown;
      break;
    }
  }
  ASSERT_NE(strip, nullptr) << policy->GetName();
  SIM_Neuron* target = strip->GetShownNeuron();
  const POINT onStrip = Centre(strip->Rect);
  maptest::EntryRecorder recorder;
  // The map's details entry leads on to the recorded ones.
  GUI_Host::SetOpener(GUI_Host::OPENER_DETAILS, GUI_Game::OpenDetails);

  // A change waits: the window asks about it, nothing opens.
  const float opening = Written(policy);
  Hold(opening < 0.5f ? GUI_PolicySlider::kRightKey : GUI_PolicySlider::kLeftKey, 300);
  ASSERT_TRUE(window->BChangesMade);
  ClickAt(onStrip);
  game_->SettleTransition();
  EXPECT_EQ(W::PTheWindow, window);
  EXPECT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
  EXPECT_TRUE(maptest::EntryRecorder::Log().empty());
  // Refused: the setting goes back and nothing is left to ask about.
  GUI_ButtonBase* refuse = ConfirmationButton(GUI_ConfirmDialog::Close);
  ASSERT_NE(refuse, nullptr);
  ClickAt(Centre(refuse->Rect));
  ASSERT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
  EXPECT_FLOAT_EQ(Written(policy), opening);

  // Unchanged: the window goes at once and the strip's target opens.
  const size_t logged = SIM_GetChangelog()->GetEvents().size();
  ClickAt(onStrip);
  game_->SettleTransition();
  game_->Frame(2);
  EXPECT_EQ(W::PTheWindow, nullptr);
  EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
  EXPECT_EQ(SIM_GetChangelog()->GetEvents().size(), logged);
  const std::vector<maptest::Opened> expected = {
      {GUI_Host::OPENER_VOTERGROUP,
       reinterpret_cast<uintptr_t>(static_cast<SIM_VoterType*>(target)), 0}};
  EXPECT_EQ(maptest::EntryRecorder::Log(), expected);
}

TEST_F(PolicyWindowTest, TheMoneyPanelOpensOneHistoryThatGoesWithTheWindow) {
  SIM_Policy* policy = nullptr;
  W* window = OpenFromTheMap(&policy, CostsAndEarns);
  ASSERT_NE(window, nullptr);
  auto* money = dynamic_cast<GUI_PolicyFinances*>(window->PSlider->PFinances);
  ASSERT_NE(money, nullptr);
  ASSERT_TRUE(money->PCostButton->BVisible);
  ASSERT_TRUE(money->PIncomeButton->BVisible);
  using H = GUI_PolicyFinanceHistory;

  const struct {
    const char* what;
    GUI_ButtonText* button;
    H::HISTORY_TYPE type;
  } kCases[] = {
      {"cost", money->PCostButton, H::HISTORY_COST},
      {"income", money->PIncomeButton, H::HISTORY_INCOME},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ClickAt(Centre(c.button->Rect));
    game_->Frame(2);
    ASSERT_NE(H::PTheWindow, nullptr);
    EXPECT_EQ(H::PTheWindow->Type, c.type);
    EXPECT_EQ(H::PTheWindow->PPolicy, policy);
    EXPECT_EQ(Histories(), std::vector<H*>{H::PTheWindow});
    ExpectTitleAndLabelsInside(*H::PTheWindow);
    if (c.type == H::HISTORY_COST) {
      EXPECT_TRUE(game_->SavePicture("policy-history", game_->Look()));
    }
    // The history is modal: Escape closes it, not the policy window.
    PushKey(SDL_SCANCODE_ESCAPE);
    game_->Frame(2);
    EXPECT_EQ(H::PTheWindow, nullptr);
    EXPECT_TRUE(Histories().empty());
    ASSERT_EQ(W::PTheWindow, window);
  }

  // Asked for the other sum while one is open: the open one is replaced.
  ClickAt(Centre(money->PCostButton->Rect));
  ASSERT_NE(H::PTheWindow, nullptr);
  GUI_PolicyFinances::ShowIncome(reinterpret_cast<uintptr_t>(policy));
  game_->Frame(2);
  ASSERT_NE(H::PTheWindow, nullptr);
  EXPECT_EQ(H::PTheWindow->Type, H::HISTORY_INCOME);
  EXPECT_EQ(Histories(), std::vector<H*>{H::PTheWindow});

  // The policy window asked to close (as a strip of the history's list
  // asks it): the history goes with it.
  EXPECT_EQ(W::AttemptClose(0), 1);
  game_->Frame(2);
  EXPECT_EQ(W::PTheWindow, nullptr);
  EXPECT_EQ(H::PTheWindow, nullptr);
  EXPECT_TRUE(Histories().empty());
}

}  // namespace
