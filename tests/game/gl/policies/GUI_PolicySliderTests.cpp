// The policy slider in the real shell on the default game, inside a plain
// window of the test's own over the map, driven by events as a player's
// come: a drag of the solid handle across a notched policy's notches and
// past both ends (one write per notch, the grey handle following), the
// right arrow held on the first policy, and the gate refusing both. The
// picture, mid-drag, goes to screens/policy-slider.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../../policies/PolicyTestSupport.h"
#include "APP_Game.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_Cursor.h"
#include "GUI_PolicySlider.h"
#include "GUI_PolicySliderConfig.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimulationConfig.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using policytest::HeldKey;
using S = GUI_PolicySlider;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

// A window that only draws what it holds.
class PlainWindow : public GUI_WindowBase {
 public:
  void Draw() override {
    if (BVisible) DrawChildren();
  }
};

// The default game's first turn, full screen on the 1920 x 1080 display;
// a plain window at the bottom left holding a slider, every change the
// window would hear counted.
class PolicySliderWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    changes_ = 0;
    S::ChangesMade = [](GUI_PolicyDetails*) { ++changes_; };
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
  }
  void TearDown() override {
    if (window_) GUI_GetWindowManager()->DeleteWindow(window_);
    window_ = nullptr;
    slider_ = nullptr;
    S::ChangesMade = savedHook_;
    GUI_GetFeatureManager()->ClearAllowedButtons();
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  // The slider on the policy, in its window, drawn once.
  void Open(SIM_Policy* policy) {
    policy_ = policy;
    window_ = new PlainWindow();
    window_->SetPosition(40.0f, 700.0f, 1100.0f, 1000.0f);
    slider_ = new S(policy, nullptr);
    window_->AddChild(slider_);
    slider_->SetPosition(40.0f, 700.0f, 1100.0f, 1000.0f);
    slider_->Initialise();
    window_->AddToGUI();
    game_->Frame(2);
  }

  // The first policy whose definition has notches.
  static SIM_Policy* NotchedPolicy() {
    for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
      const GUI_PolicySliderConfig* config = policy->GetSliderConfig();
      if (config && config->GetNotches() >= 2) return policy;
    }
    return nullptr;
  }

  POINT TrackPoint(float share) const { return policytest::TrackPoint(*slider_, share); }
  POINT SolidHandle() const {
    return {static_cast<int32_t>(slider_->SolidHandle.GetCenterX()),
            static_cast<int32_t>(slider_->SolidHandle.GetCenterY())};
  }
  float Written() const { return policy_->GetInputNeuron()->GetBaseValue(); }

  // The pointer across the track from one share to another in small moves,
  // a frame each; the value after every change of the written setting.
  void MoveAcross(float from, float to, std::vector<float>* writes) {
    const int steps = 30;
    float last = Written();
    for (int i = 0; i <= steps; ++i) {
      const POINT at = TrackPoint(from + (to - from) * static_cast<float>(i) / steps);
      guidrive::MoveMouse(at.x, at.y);
      game_->Frame();
      if (Written() != last) writes->push_back(last = Written());
    }
  }

  std::unique_ptr<WindowedGame> game_;
  SIM_Policy* policy_ = nullptr;
  GUI_WindowBase* window_ = nullptr;  // the window manager's
  S* slider_ = nullptr;               // the window's child
  static inline int changes_ = 0;
  const S::ChangeHook savedHook_ = S::ChangesMade;
};

TEST_F(PolicySliderWindowTest, ADragCrossesEachNotchOnceAndStopsAtTheEnds) {
  SIM_Policy* policy = NotchedPolicy();
  ASSERT_NE(policy, nullptr);
  const GUI_PolicySliderConfig* config = policy->GetSliderConfig();
  const int32_t notches = config->GetNotches();
  const float step = 1.0f / static_cast<float>(notches - 1);
  // The setting where the policy stands, so that the solid handle (drawn
  // at the policy's value) and the setting start on the same notch.
  const float start = config->GetNotchSnap(std::min(1.0f, std::max(0.0f, policy->GetValue())));
  policy->SetSlider(start);
  Open(policy);
  const POINT handle = SolidHandle();
  ASSERT_TRUE(guidrive::MoveMouse(handle.x, handle.y));
  game_->Frame();
  guidrive::Press(1);
  game_->Frame();
  ASSERT_TRUE(slider_->BSliding);
  EXPECT_EQ(changes_, 1);
  EXPECT_FLOAT_EQ(Written(), start);

  std::vector<float> writes;
  MoveAcross(start, 1.3f, &writes);
  // Halfway through, the picture: the grey handle has followed the mouse.
  const POINT middle = TrackPoint(0.5f);
  guidrive::MoveMouse(middle.x, middle.y);
  game_->Frame();
  writes.push_back(Written());
  const float mid = Written();
  const RECT& track = slider_->Track;
  EXPECT_NEAR(slider_->TargetHandle.GetCenterX(), track.left + mid * (track.right - track.left),
              1.0f);
  EXPECT_TRUE(game_->SavePicture("policy-slider", game_->Look()));
  MoveAcross(0.5f, -0.4f, &writes);
  guidrive::Release(1);
  game_->Frame();
  EXPECT_FALSE(slider_->BSliding);

  // Up: every notch above the start to the last, once; the picture's stop;
  // then down to 0, every notch once.
  std::vector<float> expected;
  for (int32_t i = static_cast<int32_t>(std::lround(start / step)) + 1; i < notches; ++i)
    expected.push_back(slider_->Snap(i * step));
  expected.push_back(mid);
  for (int32_t i = static_cast<int32_t>(std::lround(mid / step)) - 1; i >= 0; --i)
    expected.push_back(slider_->Snap(i * step));
  ASSERT_EQ(writes.size(), expected.size());
  for (size_t k = 0; k < writes.size(); ++k) EXPECT_NEAR(writes[k], expected[k], 1e-4f) << k;
  EXPECT_FLOAT_EQ(Written(), 0.0f);
  EXPECT_EQ(changes_, 1);
}

TEST_F(PolicySliderWindowTest, AHeldArrowMovesTheFirstPolicyAndTheGateStopsIt) {
  SIM_Policy* policy = SIM_GetPolicyManager()->GetPolicies().front();
  policy->SetSlider(0.2f);
  Open(policy);

  GUI_GetFeatureManager()->AddAllowedButton("SOMETHING_ELSE");
  {
    HeldKey held(S::kRightKey);
    for (int f = 0; f < 20; ++f) {
      SDL_Delay(10);
      game_->Frame();
    }
  }
  EXPECT_FLOAT_EQ(Written(), 0.2f);
  EXPECT_EQ(changes_, 0);
  const POINT handle = SolidHandle();
  ASSERT_TRUE(guidrive::MoveMouse(handle.x, handle.y));
  guidrive::Press(1);
  game_->Frame(3);
  guidrive::Release(1);
  // The keys' travel is bounded by the time from here: the slider counts
  // it from its last frame's input pass, which comes after, and the rest of
  // a frame (a slow swap) would otherwise go uncounted.
  const uint32_t began = SDL_GetTicks();
  game_->Frame();
  EXPECT_FALSE(slider_->BSliding);
  EXPECT_FLOAT_EQ(Written(), 0.2f);

  GUI_GetFeatureManager()->ClearAllowedButtons();
  {
    HeldKey held(S::kRightKey);
    for (int f = 0; f < 20; ++f) {
      SDL_Delay(10);
      game_->Frame();
    }
  }
  const float held = static_cast<float>(SDL_GetTicks() - began);
  // 0.01 for every 12 ms, less the part of a frame before the first.
  EXPECT_GT(Written(), 0.2f);
  EXPECT_LE(Written(), 0.2f + 0.01f * held / 12.0f + 1e-3f);
  EXPECT_GE(changes_, 1);
}

}  // namespace
