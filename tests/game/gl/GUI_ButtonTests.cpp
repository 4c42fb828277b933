// Buttons on a real window, driven by events as a player makes them: the
// click protocol (the gate, the enabled flag, the tutorial's notice, the
// click sound, the callback with its pointer-wide value), which of several
// buttons takes a click, hover and the hand pointer.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "APP_Input.h"
#include "GUITestSupport.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"

using guitest::GUIWindowTest;
using guitest::PixelOf;
using guitest::TestButton;
using guitest::TestWindow;

namespace {

// The tutorial's notices, as the host hears them.
class TutorialHost : public GUI_Host {
 public:
  void NotifyTutorial(const std::string& name) override { notices.push_back(name); }
  std::vector<std::string> notices;
};

std::vector<uintptr_t> gValues;
void Record(uintptr_t value) { gValues.push_back(value); }

bool Playing(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class ButtonTest : public GUIWindowTest {
 protected:
  void SetUp() override {
    GUIWindowTest::SetUp();
    GUI_SetHost(&host_);
    gValues.clear();
  }

  // The pointer to (x, y) and a frame, so the input object has read it.
  void PointAt(int32_t x, int32_t y) {
    ASSERT_TRUE(guidrive::MoveMouse(x, y));
    guidrive::Frame();
  }

  TutorialHost host_;
};

}  // namespace

TEST_F(ButtonTest, AClickFollowsTheGateAndTheButtonsFlags) {
  const guitest::SoundClockStopped soundClock;
  // clang-format off
  enum Gate { kOpen, kListed, kOther };
  struct Given  { Gate gate; bool enabled, callback, silent; };
  struct Expect { bool notice, sound, called; };
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                gate     enabled callback silent    notice sound  called
    {"an open gate and an enabled button",          {kOpen,   true,   true,    false},  {true,  true,  true }},
    {"a silent button makes no sound",              {kOpen,   true,   true,    true },  {true,  false, true }},
    {"no callback: the tutorial hears, no sound",   {kOpen,   true,   false,   false},  {true,  false, false}},
    {"a disabled button does nothing",              {kOpen,   false,  true,    false},  {false, false, false}},
    {"a button on the allowed list reacts",         {kListed, true,   true,    false},  {true,  true,  true }},
    {"a button off the allowed list does nothing",  {kOther,  true,   true,    false},  {false, false, false}},
  };
  // clang-format on
  // A value as wide as a pointer, its top bit set, reaches the callback
  // whole: on 64 bits it lies above 2^32, on 32 bits it would turn negative
  // in an int.
  const uintptr_t value = UINTPTR_MAX - 8;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_GetFeatureManager()->ClearAllowedButtons();
    if (c.given.gate == kListed) GUI_GetFeatureManager()->AddAllowedButton("NEXTTURNBUTTON");
    if (c.given.gate == kOther) GUI_GetFeatureManager()->AddAllowedButton("NEWPOLICYBUTTON");
    GUI_GetSounds()->StopAllSounds();
    host_.notices.clear();
    gValues.clear();

    auto* window = new TestWindow("PANEL", {100, 100, 400, 300}, guitest::kGreen);
    auto* button = new TestButton("NEXTTURNBUTTON", {150, 150, 250, 200},
                                  c.given.callback ? Record : nullptr, value);
    button->BEnabled = c.given.enabled;
    button->BSilent = c.given.silent;
    window->AddButton(button);
    PointAt(160, 160);
    guidrive::Click();

    EXPECT_EQ(!host_.notices.empty() && host_.notices.front() == "NEXTTURNBUTTON", c.expect.notice);
    EXPECT_EQ(Playing(PlayingSounds(), "vq_gui_click.ogg"), c.expect.sound);
    EXPECT_EQ(gValues, c.expect.called ? std::vector<uintptr_t>{value} : std::vector<uintptr_t>{});
    GUI_GetWindowManager()->Release();
  }
}

// The first button added takes a click where two overlap; a hidden button
// is offered no click and draws nothing, yet still lights the pointer; a
// disabled one is passed over.
TEST_F(ButtonTest, WhichButtonTakesTheClick) {
  auto* window = new TestWindow("PANEL", {0, 0, 600, 400}, guitest::kGreen);
  auto* first = new TestButton("FIRST", {100, 100, 200, 200}, Record, 1);
  auto* second = new TestButton("SECOND", {150, 150, 250, 250}, Record, 2);
  auto* hidden = new TestButton("HIDDEN", {300, 100, 400, 200}, Record, 3, guitest::kRed);
  auto* disabled = new TestButton("DISABLED", {300, 250, 400, 350}, Record, 4, guitest::kRed);
  auto* under = new TestButton("UNDER", {300, 250, 400, 350}, Record, 5);
  hidden->BVisible = false;
  disabled->BEnabled = false;
  for (TestButton* button : {first, second, hidden, disabled, under}) window->AddButton(button);

  // clang-format off
  const struct { const char* what; int32_t x, y; std::vector<uintptr_t> values; } kCases[] = {
    {"the overlap goes to the first added",   175, 175, {1}},
    {"the second alone",                      240, 240, {2}},
    {"a hidden button takes nothing",         350, 150, {}},
    {"a disabled button lets the next one",   350, 300, {5}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    gValues.clear();
    PointAt(c.x, c.y);
    guidrive::Click();
    EXPECT_EQ(gValues, c.values);
  }

  PointAt(350, 150);
  EXPECT_EQ(At(350, 150), PixelOf(guitest::kGreen)) << "a hidden button draws nothing";
  EXPECT_EQ(hidden->HoverState, 1);
  EXPECT_EQ(SDL_GetCursor(), GUI_GetCursor()->Cursors[GUI_Cursor::CURSOR_HAND]);
}

// A hovered button is lit and asks for the hand for that frame only; a
// disabled one stays unlit with the arrow, but its tooltip still shows.
TEST_F(ButtonTest, HoverLightsTheButtonAndThePointerForAFrame) {
  auto* window = new TestWindow("PANEL", {0, 0, 600, 400}, guitest::kGreen);
  auto* button = new TestButton("LIT", {100, 100, 200, 200}, Record, 1);
  auto* disabled = new TestButton("UNLIT", {300, 100, 400, 200}, Record, 2);
  disabled->BEnabled = false;
  disabled->SetRawTooltip("Not yet", 0);
  window->AddButton(button);
  window->AddButton(disabled);
  GUI_Cursor* cursor = GUI_GetCursor();

  PointAt(150, 150);
  EXPECT_EQ(button->HoverState, 1);
  EXPECT_EQ(At(150, 150), PixelOf(guitest::kYellow));
  EXPECT_EQ(SDL_GetCursor(), cursor->Cursors[GUI_Cursor::CURSOR_HAND]);

  PointAt(500, 300);
  EXPECT_EQ(button->HoverState, 0);
  EXPECT_EQ(At(150, 150), PixelOf(guitest::kBlue));
  EXPECT_EQ(SDL_GetCursor(), cursor->Cursors[GUI_Cursor::CURSOR_ARROW]);

  PointAt(350, 150);
  guidrive::Frames(3);
  EXPECT_EQ(disabled->HoverState, 0);
  EXPECT_EQ(At(350, 150), PixelOf(guitest::kBlue));
  EXPECT_EQ(SDL_GetCursor(), cursor->Cursors[GUI_Cursor::CURSOR_ARROW]);
  EXPECT_GT(disabled->PTooltip->Alpha, 0.0f) << "the tooltip shows after its delay";
}

// The two-argument move bypasses the button's own placement, so the
// tooltip stays; the four-argument one takes it along, centred below.
TEST_F(ButtonTest, TheTooltipMovesWithTheFourEdgeForm) {
  TestButton button("B", {100, 100, 200, 140}, Record, 1);
  button.SetRawTooltip("Help", 0);
  EXPECT_FLOAT_EQ(button.PTooltip->AnchorX, 145.0f);  // centre 150, width 10 at first
  EXPECT_FLOAT_EQ(button.PTooltip->AnchorY, 140.0f);
  button.SetPosition(400.0f, 400.0f);
  EXPECT_FLOAT_EQ(button.PTooltip->AnchorX, 145.0f);
  button.SetPosition(300.0f, 300.0f, 400.0f, 320.0f);
  EXPECT_FLOAT_EQ(button.PTooltip->AnchorX, 345.0f);
  EXPECT_FLOAT_EQ(button.PTooltip->AnchorY, 320.0f);
}
