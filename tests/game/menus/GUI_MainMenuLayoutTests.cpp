// Where the main menu puts everything on the two common screens: the title
// centred, the nine buttons in one row over its lower half, the dividers
// between them, the social page's icon inside the title art, the maker's
// logo and the credits line along the bottom.
#include <gtest/gtest.h>

#include "GUI_MainMenu.h"

// Rectangles compared and printed whole (RECT lives at global scope, so
// these do too, private to this file).
static bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
static std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

struct Screen {
  int32_t width, height;
};

TEST(GUI_MainMenuLayout, TitleLogoSocialAndCreditsAreas) {
  struct Expect {
    RECT title, logo, social, credits;
  };
  // clang-format off
  const struct { const char* what; Screen screen; Expect expect; } kCases[] = {
    //                     screen          title                     logo                   social                  credits
    {"1024 x 768",       {1024, 768},  {{0, 128, 1024, 640},     {384, 610, 640, 738},  {901, 219, 974, 290},  {412, 738, 612, 768}}},
    {"1920 x 1080",      {1920, 1080}, {{448, 284, 1472, 796},   {832, 922, 1088, 1050}, {1349, 375, 1422, 446}, {860, 1050, 1060, 1080}}},
    {"odd sizes round the halves down", {1025, 769}, {{0, 128, 1024, 640}, {384, 611, 640, 739}, {901, 219, 974, 290}, {412, 739, 612, 769}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const GUI_MainMenu::Layout layout = GUI_MainMenu::LayoutFor(c.screen.width, c.screen.height);
    EXPECT_EQ(layout.Title, c.expect.title);
    EXPECT_EQ(layout.MakerLogo, c.expect.logo);
    EXPECT_EQ(layout.SocialLink, c.expect.social);
    EXPECT_EQ(layout.Credits, c.expect.credits);
  }
}

// Each button is 128 pixels square, centred in its ninth of the title's
// width, its edges cut towards zero; the first one hangs a few pixels past
// the title's left edge.
TEST(GUI_MainMenuLayout, NineButtonsInOneRow) {
  // clang-format off
  const struct { const char* what; Screen screen; int32_t top; int32_t lefts[9]; } kCases[] = {
    //                          top    lefts of buttons 0 to 8
    {"1024 x 768",  {1024, 768},  352, {-7, 106, 220, 334, 448, 561, 675, 789, 903}},
    {"1920 x 1080", {1920, 1080}, 508, {440, 554, 668, 782, 896, 1009, 1123, 1237, 1351}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const GUI_MainMenu::Layout layout = GUI_MainMenu::LayoutFor(c.screen.width, c.screen.height);
    for (int32_t i = 0; i < GUI_MainMenu::kButtonCount; ++i) {
      SCOPED_TRACE(i);
      const RECT& button = layout.Buttons[i];
      EXPECT_EQ(button.left, c.lefts[i]);
      EXPECT_NEAR(button.right - button.left, 128, 1);
      EXPECT_EQ(button.top, c.top);
      EXPECT_EQ(button.bottom, c.top + 128);
      // Centred in its column of the title.
      const float column = static_cast<float>(layout.Title.left) +
                           (static_cast<float>(i) + 0.5f) * GUI_MainMenu::kColumnWidth;
      EXPECT_NEAR((button.left + button.right) / 2.0f, column, 1.0f);
    }
  }
}

// A divider stands on each boundary between two columns, 4 x 156 pixels,
// from 223 pixels below the title's top: between the buttons, never on one's
// middle.
TEST(GUI_MainMenuLayout, EightSpacersBetweenTheButtons) {
  // clang-format off
  const struct { const char* what; Screen screen; float top; float centres[8]; } kCases[] = {
    //                            top    centres of dividers 0 to 7
    {"1024 x 768",  {1024, 768},  351.0f, {113.78f, 227.56f, 341.33f, 455.11f, 568.89f, 682.67f, 796.44f, 910.22f}},
    {"1920 x 1080", {1920, 1080}, 507.0f, {561.78f, 675.56f, 789.33f, 903.11f, 1016.89f, 1130.67f, 1244.44f, 1358.22f}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const GUI_MainMenu::Layout layout = GUI_MainMenu::LayoutFor(c.screen.width, c.screen.height);
    for (int32_t i = 0; i < GUI_MainMenu::kSpacerCount; ++i) {
      SCOPED_TRACE(i);
      const GUI_MainMenu::Box& spacer = layout.Spacers[i];
      EXPECT_NEAR((spacer.Left + spacer.Right) / 2.0f, c.centres[i], 0.01f);
      EXPECT_FLOAT_EQ(spacer.Right - spacer.Left, 4.0f);
      EXPECT_FLOAT_EQ(spacer.Top, c.top);
      EXPECT_FLOAT_EQ(spacer.Bottom - spacer.Top, 156.0f);
      const float between = (layout.Buttons[i].right + layout.Buttons[i + 1].left) / 2.0f;
      EXPECT_NEAR((spacer.Left + spacer.Right) / 2.0f, between, 1.0f);
    }
  }
}

}  // namespace
