// Interface elements without a window: hit tests, sizes and placement, the
// program-wide list of names, relatives, and the centring and on-screen
// rules on a screen of a given size.
#include <gtest/gtest.h>

#include <memory>

#include "GUI_BaseElement.h"

namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

}  // namespace

// Right and bottom edges are outside; fractions are cut before the test.
TEST(GUI_BaseElement, PointsInsideTheRectangle) {
  GUI_BaseElement element;
  element.SetPosition(10.0f, 10.0f, 20.0f, 20.0f);
  // clang-format off
  const struct { float x, y; bool inside; } kCases[] = {
    {10.0f, 10.0f, true}, {19.9f, 19.9f, true}, {20.0f, 15.0f, false}, {15.0f, 20.0f, false},
    {9.9f, 15.0f, false},
  };
  // clang-format on
  for (const auto& c : kCases) EXPECT_EQ(element.PtInside(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(GUI_BaseElement, SizeAndPosition) {
  // clang-format off
  struct Given { float size[2]; bool sized; float place[4]; bool four; };
  struct Expect { RECT rect; int32_t width, height; };
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                 size         sized  place                  four      rect             w    h
    {"SetSize then a corner keeps the size",          {{100, 50},   true,  {5, 5, 0, 0},          false}, {{5, 5, 105, 55},  100, 50}},
    {"SetSize alone leaves the rectangle",            {{100, 50},   true,  {0, 0, 0, 0},          false}, {{0, 0, 100, 50},  100, 50}},
    {"four edges cut towards zero, size in floats",   {{0, 0},      false, {1.7f, 2.2f, 11.6f, 12.9f}, true}, {{1, 2, 11, 12}, 9, 10}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_BaseElement element;
    if (c.given.sized) element.SetSize(c.given.size[0], c.given.size[1]);
    if (c.given.four)
      element.SetPosition(c.given.place[0], c.given.place[1], c.given.place[2], c.given.place[3]);
    else
      element.SetPosition(c.given.place[0], c.given.place[1]);
    EXPECT_TRUE(SameRect(element.Rect, c.expect.rect)) << Text(element.Rect);
    EXPECT_EQ(element.Width, c.expect.width);
    EXPECT_EQ(element.Height, c.expect.height);
  }
}

// The tutorial finds, among elements sharing a name, the one named longest
// ago; a destroyed element is never found.
TEST(GUI_BaseElement, NamesAreFoundInOrderOfNaming) {
  auto first = std::make_unique<GUI_BaseElement>();
  GUI_BaseElement second;
  first->SetName("NEXTTURNBUTTON");
  second.SetName("NEXTTURNBUTTON");
  EXPECT_EQ(GUI_BaseElement::GetByName("NEXTTURNBUTTON"), first.get());
  EXPECT_EQ(GUI_BaseElement::GetByName("nextturnbutton"), nullptr);
  first->SetName("NEXTTURNBUTTON");
  EXPECT_EQ(GUI_BaseElement::GetByName("NEXTTURNBUTTON"), &second);
  second.SetName("");
  EXPECT_EQ(GUI_BaseElement::GetByName("NEXTTURNBUTTON"), first.get());
  EXPECT_EQ(GUI_BaseElement::GetByName(""), &second);
  first.reset();
  EXPECT_EQ(GUI_BaseElement::GetByName("NEXTTURNBUTTON"), nullptr);
  for (const GUI_BaseElement* named : GUI_BaseElement::GetNamedElements())
    EXPECT_EQ(named, &second);
}

// Relatives follow a move, chains of them too, at their offsets; removing
// one leaves it where it was.
TEST(GUI_BaseElement, RelativesMoveTogether) {
  GUI_BaseElement panel, label, icon;
  panel.SetPosition(100, 100, 300, 200);
  label.SetPosition(110, 120, 150, 130);
  icon.SetSize(8, 8);
  panel.AddRelative(&label);
  label.AddRelative(&icon, V2{2.5f, -3.0f});
  panel.SetPosition(10, 20);
  EXPECT_TRUE(SameRect(label.Rect, {20, 40, 60, 50})) << Text(label.Rect);
  EXPECT_TRUE(SameRect(icon.Rect, {22, 37, 30, 45})) << Text(icon.Rect);
  panel.RemoveRelative(&label);
  panel.SetPosition(500, 500);
  EXPECT_TRUE(SameRect(label.Rect, {20, 40, 60, 50})) << Text(label.Rect);
}

TEST(GUI_BaseElement, CentringAndKeepingOnScreen) {
  // clang-format off
  struct Given { RECT rect; int32_t width, height; };
  const struct { const char* what; bool centre; Given given; RECT expect; } kCases[] = {
    //                                          centre  rect                    w    h       expect
    {"a 101-wide element centres at 462",       true,  {{0, 0, 0, 0},           101, 40},  {462, 364, 563, 404}},
    {"odd screen halves divide apart",          true,  {{0, 0, 0, 0},           1025, 769}, {0, 0, 1025, 769}},
    {"the top strip stays free",                false, {{200, 10, 300, 50},     100, 40},  {200, 30, 300, 70}},
    {"past the bottom it sits on the bottom",   false, {{200, 750, 300, 790},   100, 40},  {200, 728, 300, 768}},
    {"past the right it sits on the right",     false, {{1000, 100, 1100, 140},  100, 40},  {924, 100, 1024, 140}},
    {"past the left it sits on the left",       false, {{-20, 100, 80, 140},    100, 40},  {0, 100, 100, 140}},
    {"on screen it stays",                      false, {{30, 30, 130, 70},      100, 40},  {30, 30, 130, 70}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const RECT placed =
        c.centre
            ? GUI_BaseElement::CentralRect(c.given.width, c.given.height, 1024, 768)
            : GUI_BaseElement::OnscreenRect(c.given.rect, c.given.width, c.given.height, 1024, 768);
    EXPECT_TRUE(SameRect(placed, c.expect)) << Text(placed);
  }
}
