// Where the attack report and the game-over window stand: as wide as the
// design, as tall as their text and the chrome, centred on any screen.
#include <gtest/gtest.h>

#include <cstdint>

#include "GUI_AttackDialog.h"
#include "GUI_GameOver.h"

namespace {

using RectFunction = RECT (*)(int32_t textHeight, int32_t screenWidth, int32_t screenHeight);

TEST(AttackWindowsLayout, SizeFollowsTheTextAndTheWindowIsCentred) {
  // clang-format off
  const struct { const char* what; RectFunction place; int32_t text, width, height; RECT expect; } kCases[] = {
    //                                                                     text  screen         left  top  right bottom
    {"a report of 100 px of text is 550 x 220",  GUI_AttackDialog::RectFor, 100, 1920, 1080, {685, 430, 1235,  650}},
    {"an empty report is the chrome alone",      GUI_AttackDialog::RectFor,   0, 1024,  768, {237, 324,  787,  444}},
    {"an odd screen rounds towards the top left",GUI_AttackDialog::RectFor,  15, 1025,  769, {237, 317,  787,  452}},
    {"game over with 100 px of text is 550 x 220",GUI_GameOver::RectFor,    100, 1920, 1080, {685, 430, 1235,  650}},
    {"game over follows a smaller screen",       GUI_GameOver::RectFor,     100, 1024,  768, {237, 274,  787,  494}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const RECT r = c.place(c.text, c.width, c.height);
    EXPECT_EQ(r.left, c.expect.left);
    EXPECT_EQ(r.top, c.expect.top);
    EXPECT_EQ(r.right, c.expect.right);
    EXPECT_EQ(r.bottom, c.expect.bottom);
  }
}

}  // namespace
