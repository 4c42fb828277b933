// The settings screens' slider without a window: a drag from the knob (held
// at the track's ends, ending on the first frame the button is up), a press
// beside the knob taking nothing, the wheel's steps, the callback only on a
// change, and the label and tooltip its key gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "APP_Input.h"
#include "GUI_OptionsSlider.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"

namespace {

using S = GUI_OptionsSlider;

// The slider's rectangle: its track runs from x 110 to 490 on y 148 to 152,
// so the knob's centre goes from 138.5 (0) to 461.5 (1), 323 px for the
// whole range.
constexpr float kLeft = 100.0f, kTop = 100.0f, kRight = 500.0f, kBottom = 170.0f;
constexpr float kKnobY = 150.0f;
constexpr float kLowX = 138.5f, kUsable = 323.0f;

float KnobX(float value) { return kLowX + value * kUsable; }

class OptionsSliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GUI_GetWindowManager();
    input_ = GetInput();
    Mouse(0.0f, 0.0f, false);
    changes_ = 0;
    slider_ = std::make_unique<S>(0.5f, "", [](uintptr_t value) {
      EXPECT_EQ(value, 0u);
      ++changes_;
    });
    slider_->SetPosition(kLeft, kTop, kRight, kBottom);
    slider_->Resize();
  }
  void TearDown() override {
    slider_.reset();
    Mouse(0.0f, 0.0f, false);
    GUI_GetWindowManager()->Release();
  }

  void Mouse(float x, float y, bool down) {
    input_->MouseX = x;
    input_->MouseY = y;
    input_->BLeftDown = down;
    input_->MouseTaken = false;
  }
  // A frame with the mouse there.
  void Frame(float x, float y, bool down) {
    Mouse(x, y, down);
    slider_->Update();
  }
  // A press of the left button at the point, as the window manager offers
  // it.
  bool Press(float x, float y) {
    Mouse(x, y, true);
    return slider_->CheckClick(x, y);
  }

  APP_Input* input_ = nullptr;
  std::unique_ptr<S> slider_;
  static inline int changes_ = 0;
};

TEST_F(OptionsSliderTest, ADragFromTheKnobFollowsTheMouseAndStopsAtTheTracksEnds) {
  struct Expect {
    float value;
    int changes;
  };
  // clang-format off
  const struct { const char* what; float start, grabDx, toX; Expect expect; } kCases[] = {
    //                                                     start  grab dx  mouse to x              value  changes
    {"far past the right end stops at 1",                  {0.5f}, 0.0f,  5000.0f,               {1.0f,  1}},
    {"far past the left end stops at 0",                   {0.5f}, 0.0f,  -5000.0f,              {0.0f,  1}},
    {"a grab right of the centre keeps that offset",       {0.5f}, 10.0f, KnobX(0.75f) + 10.0f,  {0.75f, 1}},
    {"a press and release in place changes nothing",       {0.5f}, 0.0f,  KnobX(0.5f),           {0.5f,  0}},
    {"from beyond the range it comes back into it",        {1.5f}, 0.0f,  KnobX(1.0f),           {1.0f,  1}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    slider_->SetValue(c.start);
    changes_ = 0;
    Frame(0.0f, 0.0f, false);
    const float grabX = slider_->Knob.GetCenterX() + c.grabDx;
    ASSERT_TRUE(Press(grabX, kKnobY));
    EXPECT_TRUE(slider_->BDragging);
    Frame(c.toX, kKnobY + 200.0f, true);
    EXPECT_NEAR(slider_->Value, c.expect.value, 1e-4f);
    // Held still, nothing changes; the knob stays inside the track.
    Frame(c.toX, kKnobY, true);
    EXPECT_GE(slider_->Knob.GetCenterX(), kLowX - 0.01f);
    EXPECT_LE(slider_->Knob.GetCenterX(), kLowX + kUsable + 0.01f);
    Frame(c.toX, kKnobY, false);
    EXPECT_FALSE(slider_->BDragging);
    EXPECT_NEAR(slider_->Value, c.expect.value, 1e-4f);
    EXPECT_EQ(changes_, c.expect.changes);
  }
}

// The frame that sees the button up still moves the knob to the mouse,
// then the drag is over: later frames leave the value.
TEST_F(OptionsSliderTest, TheFrameTheButtonComesUpStillAppliesTheMouse) {
  ASSERT_TRUE(Press(KnobX(0.5f), kKnobY));
  Frame(KnobX(0.25f), kKnobY, false);
  EXPECT_FALSE(slider_->BDragging);
  EXPECT_NEAR(slider_->Value, 0.25f, 1e-4f);
  Frame(KnobX(0.9f), kKnobY, false);
  EXPECT_NEAR(slider_->Value, 0.25f, 1e-4f);
  EXPECT_EQ(changes_, 1);
}

TEST_F(OptionsSliderTest, OnlyAPressOnTheKnobIsTaken) {
  // clang-format off
  const struct { const char* what; float x, y; bool taken; } kCases[] = {
    {"the knob's centre",                    KnobX(0.5f),          kKnobY,        true},
    {"the knob's left part",                 KnobX(0.5f) - 25.0f,  kKnobY + 15.0f, true},
    {"the bare track beside the knob",       KnobX(0.1f),          kKnobY,        false},
    {"the track's right end",                KnobX(1.0f),          kKnobY,        false},
    {"the label's room above the track",     KnobX(0.5f),          kTop + 5.0f,   false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    slider_->SetValue(0.5f);
    Frame(0.0f, 0.0f, false);
    EXPECT_EQ(Press(c.x, c.y), c.taken);
    EXPECT_EQ(slider_->BDragging, c.taken);
    Frame(c.x, c.y, false);
    EXPECT_FLOAT_EQ(slider_->Value, 0.5f);
  }
  EXPECT_EQ(changes_, 0);
}

TEST_F(OptionsSliderTest, NoSecondPressIsTakenWhileADragIsOn) {
  ASSERT_TRUE(Press(KnobX(0.5f), kKnobY));
  EXPECT_FALSE(slider_->CheckClick(KnobX(0.5f), kKnobY));
  EXPECT_TRUE(slider_->BDragging);
}

// Up lowers, down raises, by the larger of a 2000th of the range and a
// twentieth of the value, held to the range; only with the mouse over the
// slider.
TEST_F(OptionsSliderTest, TheWheelStepsFineNearZeroAndCoarserHigherUp) {
  struct Expect {
    float value;
    int changes;
  };
  // clang-format off
  const struct { const char* what; float start; bool up, inside; Expect expect; } kCases[] = {
    //                                         start  up     inside   value     changes
    {"down at 0 moves a 2000th of the range",  0.0f,  false, true,   {0.0005f, 1}},
    {"up at 0 stays at 0, no callback",        0.0f,  true,  true,   {0.0f,    0}},
    {"up at 0.8 lowers by a twentieth",        0.8f,  true,  true,   {0.76f,   1}},
    {"down at 0.8 raises by a twentieth",      0.8f,  false, true,   {0.84f,   1}},
    {"down near the top stops at 1",           0.99f, false, true,   {1.0f,    1}},
    {"down at 1 stays, no callback",           1.0f,  false, true,   {1.0f,    0}},
    {"outside the slider nothing moves",       0.5f,  false, false,  {0.5f,    0}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    slider_->SetValue(c.start);
    changes_ = 0;
    Mouse(300.0f, c.inside ? 130.0f : 400.0f, false);
    if (c.up) {
      slider_->MouseWheelUp();
    } else {
      slider_->MouseWheelDown();
    }
    EXPECT_NEAR(slider_->Value, c.expect.value, 1e-6f);
    EXPECT_EQ(changes_, c.expect.changes);
  }
}

TEST_F(OptionsSliderTest, SetValueKeepsTheValueAsGivenWithoutACallback) {
  for (float value : {1.5f, -0.25f, 0.3f}) {
    SCOPED_TRACE(value);
    slider_->SetValue(value);
    Frame(0.0f, 0.0f, false);
    EXPECT_FLOAT_EQ(slider_->Value, value);
  }
  EXPECT_EQ(changes_, 0);
}

TEST_F(OptionsSliderTest, AKeyGivesTheLabelAndATooltipNoKeyNeither) {
  const S keyed(1.0f, "TEST_SLIDER_NO_TEXT", nullptr);
  // A key with no text shows as itself.
  EXPECT_EQ(keyed.Label, "TEST_SLIDER_NO_TEXT");
  ASSERT_NE(keyed.PTooltip, nullptr);
  EXPECT_EQ(keyed.PTooltip->Delay, S::kTooltipDelay);
  EXPECT_EQ(keyed.PTooltip->PositionMode, GUI_Tooltip::POSITION_FOLLOW_MOUSE);
  EXPECT_FLOAT_EQ(keyed.Value, 1.0f);

  EXPECT_TRUE(slider_->Label.empty());
  EXPECT_EQ(slider_->PTooltip, nullptr);
}

}  // namespace
