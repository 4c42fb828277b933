// Tooltips on a real window: the fade a player sees (the box's alpha read
// back frame by frame), the box kept on the screen, following the pointer,
// the width rules, and the end-of-frame list.
#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "APP_Input.h"
#include "GUITestSupport.h"
#include "GUI_Host.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"
#include "TextEngineUTF8.h"

using gltest::Pixel;
using gltest::ScopedRendererLock;
using guitest::GUIWindowTest;
using guitest::TestButton;
using guitest::TestWindow;

namespace {

constexpr uint32_t kBlack = 0xFF000000;

// The alpha byte a box was painted with, from its fill over black.
int32_t AlphaOf(const Pixel& pixel) {
  return static_cast<int32_t>(pixel.r * 255.0 / GUI_Tooltip::Fill.r + 0.5);
}

bool Near(int32_t a, int32_t b) { return std::abs(a - b) <= 2; }

std::string Text(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

class TooltipTest : public GUIWindowTest {
 protected:
  // The end of a frame alone: the queued tooltips painted over black.
  void PaintQueued(bool all) {
    ScopedRendererLock hold;
    engine_->BeginRender();
    GUI_Tooltip::DrawAll(all);
    engine_->EndRender();
  }
};

}  // namespace

// Pinged every frame, a tooltip is opaque from its seventh frame; left
// alone it stays opaque four more frames, then fades over seven and is gone.
TEST_F(TooltipTest, ItFadesInAndOutAsThePointerRestsAndLeaves) {
  auto* window = new TestWindow("PANEL", {0, 0, 1024, 768}, kBlack);
  auto* button = new TestButton("HELPED", {100, 100, 200, 140}, nullptr, 0);
  button->SetRawTooltip("Help", 1);
  window->AddButton(button);
  GUI_Tooltip* tooltip = button->PTooltip.get();
  // The rest count a frame reads is the last frame's: a pointer that
  // arrives from a long rest elsewhere counts as resting for one frame. A
  // short stop first and a delay of one frame keep that frame dark.
  ASSERT_TRUE(guidrive::MoveMouse(600, 600));
  guidrive::Frames(2);
  ASSERT_TRUE(guidrive::MoveMouse(150, 120));

  // The box's own fill, clear of its text and outline.
  auto boxAlpha = [&] { return AlphaOf(At(tooltip->Rect.right, tooltip->Rect.top + 1)); };
  int32_t frames = 0;
  do {
    guidrive::Frame();
  } while (tooltip->Alpha == 0.0f && ++frames < 10);
  ASSERT_LT(frames, 10) << "the tooltip never showed";

  std::vector<int32_t> rising = {boxAlpha()};
  for (int i = 0; i < 11; ++i) {
    guidrive::Frame();
    rising.push_back(boxAlpha());
  }
  const std::vector<int32_t> expectRising = {63,  95,  127, 159, 191, 223,
                                             255, 255, 255, 255, 255, 255};
  ASSERT_EQ(rising.size(), expectRising.size());
  for (size_t i = 0; i < rising.size(); ++i)
    EXPECT_TRUE(Near(rising[i], expectRising[i])) << "frame " << i + 1 << ": " << rising[i];

  ASSERT_TRUE(guidrive::MoveMouse(600, 600));
  std::vector<int32_t> falling;
  for (int i = 0; i < 12; ++i) {
    guidrive::Frame();
    falling.push_back(boxAlpha());
  }
  const std::vector<int32_t> expectFalling = {255, 255, 255, 255, 223, 191,
                                              159, 127, 95,  63,  31,  0};
  for (size_t i = 0; i < falling.size(); ++i)
    EXPECT_TRUE(Near(falling[i], expectFalling[i])) << "frame " << i + 1 << ": " << falling[i];
  EXPECT_EQ(tooltip->Alpha, 0.0f);
  EXPECT_TRUE(GUI_Tooltip::GetDrawList().empty());
}

// Anchors past the right or bottom edge pull the box in at layout; anchors
// past the left or top edge become 0.
TEST_F(TooltipTest, TheBoxStaysOnTheScreen) {
  ScopedRendererLock hold;
  // clang-format off
  const struct { const char* what; float x, y; bool right, bottom; float expectX, expectY; } kCases[] = {
    //                                   anchor          flush right/bottom   expect (when not flush)
    {"inside stays",                    {300}, {200},    false, false,       300, 200},
    {"near the right edge",             {1020}, {200},   true,  false,       0,   200},
    {"near the bottom edge",            {300}, {765},    false, true,        300, 0},
    {"beyond the left and top",         {-50}, {-20},    false, false,       0,   0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_Tooltip tooltip("A short help text", 0);
    tooltip.ReCalcPosition(c.x, c.y);
    const RECT r = tooltip.Rect;
    if (c.right)
      EXPECT_EQ(r.right, 1024) << Text(r);
    else
      EXPECT_EQ(r.left, static_cast<int32_t>(c.expectX)) << Text(r);
    if (c.bottom)
      EXPECT_EQ(r.bottom, 768) << Text(r);
    else
      EXPECT_EQ(r.top, static_cast<int32_t>(c.expectY)) << Text(r);
    EXPECT_EQ(r.right - r.left, tooltip.Width);
    EXPECT_EQ(r.bottom - r.top, tooltip.Height);
  }
}

// The width: the widest line plus 8; a line wider than the wrap width makes
// the box at most 248 and never below 17; an empty text still has its line.
TEST_F(TooltipTest, WidthAndHeightFollowTheLines) {
  ScopedRendererLock hold;
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();

  GUI_Tooltip empty("", 0);
  empty.Calculate();
  ASSERT_EQ(empty.Lines.size(), 1u);
  EXPECT_EQ(empty.Width, 8 + text->GetStringLength("", LibTextEngine::ALIGN_LEFT, false, true));

  GUI_Tooltip wide(
      "Raising the fuel duty pleases the environmentalists and angers every motorist in the "
      "country, who will remember it at the next election",
      0);
  wide.AddText("A second line");
  wide.Calculate();
  EXPECT_LE(wide.Width, 248);
  EXPECT_GE(wide.Width, 17);
  EXPECT_GT(wide.Height, 2 * 20) << "the long line wraps onto several";

  GUI_Tooltip twoLines("One", 0);
  twoLines.Calculate();
  const int32_t oneLine = twoLines.Height;
  twoLines.AddText("Two");
  EXPECT_FALSE(twoLines.BCalculated);
  twoLines.Calculate();
  EXPECT_GT(twoLines.Height, oneLine);
}

// SetPosition alone moves a laid-out box only at the next layout;
// ReCalcPosition moves it at once.
TEST_F(TooltipTest, TheAnchorTakesEffectAtTheNextLayout) {
  ScopedRendererLock hold;
  GUI_Tooltip tooltip("Help", 0);
  tooltip.ReCalcPosition(100, 100);
  tooltip.SetPosition(300, 300);
  EXPECT_EQ(tooltip.Rect.left, 100);
  tooltip.SetText("More help");
  tooltip.Calculate();
  EXPECT_EQ(tooltip.Rect.left, 300);
  tooltip.ReCalcPosition(500, 50);
  EXPECT_EQ(tooltip.Rect.left, 500);
  EXPECT_EQ(tooltip.Rect.top, 50);
}

// Following the pointer: beside it, but to its left near the right edge
// and above it near the bottom.
TEST_F(TooltipTest, ModeOneFollowsThePointer) {
  // clang-format off
  const struct { const char* what; int32_t x, y; bool left, above; } kCases[] = {
    {"in the open, right of and level with it",   300, 300, false, false},
    {"near the right edge, to its left",          1000, 300, true,  false},
    {"near the bottom, above it",                 300, 760, false, true },
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(guidrive::MoveMouse(c.x, c.y));
    guidrive::Frame();
    GUI_Tooltip tooltip("Following", 0);
    tooltip.PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
    for (int i = 0; i < 6; ++i) tooltip.Ping(true);  // fully opaque
    tooltip.Draw();
    PaintQueued(false);
    const float mouseX = GetInput()->MouseX, mouseY = GetInput()->MouseY;
    const RECT r = tooltip.Rect;
    if (c.left)
      EXPECT_EQ(r.right, static_cast<int32_t>(mouseX)) << Text(r);
    else
      EXPECT_EQ(r.left, static_cast<int32_t>(mouseX + 30)) << Text(r);
    if (c.above)
      EXPECT_EQ(r.bottom, static_cast<int32_t>(mouseY)) << Text(r);
    else
      EXPECT_EQ(r.top, static_cast<int32_t>(mouseY)) << Text(r);
    EXPECT_EQ(At(r.right - 1, r.top + 1), guitest::PixelOf(0xFFEBEBEB));
  }
}

// DrawAll(false) paints only the first queued tooltip that paints, and
// the ones after it keep their opacity; DrawAll(true) paints every one. A
// queued tooltip that is destroyed leaves the queue.
TEST_F(TooltipTest, TheEndOfFrameList) {
  auto first = std::make_unique<GUI_Tooltip>("First", 0);
  auto second = std::make_unique<GUI_Tooltip>("Second", 0);
  {
    ScopedRendererLock hold;
    first->ReCalcPosition(100, 100);
    second->ReCalcPosition(400, 100);
  }
  first->Ping(true);
  second->Ping(true);
  first->Draw();
  second->Draw();
  PaintQueued(false);
  EXPECT_FLOAT_EQ(first->Alpha, 0.125f);
  EXPECT_FLOAT_EQ(second->Alpha, 0.25f) << "neither painted nor faded";
  EXPECT_EQ(At(second->Rect.right, second->Rect.top + 1), guitest::PixelOf(kBlack));

  first->Draw();
  second->Draw();
  PaintQueued(true);
  EXPECT_FLOAT_EQ(first->Alpha, 0.0f);
  EXPECT_FLOAT_EQ(second->Alpha, 0.125f);
  EXPECT_GT(At(second->Rect.right, second->Rect.top + 1).r, 0);

  second->Ping(true);
  second->Draw();
  first->Ping(true);
  first->Draw();
  ASSERT_EQ(GUI_Tooltip::GetDrawList().size(), 2u);
  second.reset();
  EXPECT_EQ(GUI_Tooltip::GetDrawList(), std::vector<GUI_Tooltip*>{first.get()});
  PaintQueued(false);
  EXPECT_TRUE(GUI_Tooltip::GetDrawList().empty());
}

// A picture of the family: a button's tooltip, shown after its delay over
// a panel, as a player sees it.
TEST_F(TooltipTest, Picture) {
  auto* window = new TestWindow("PANEL", {200, 150, 700, 450}, 0xFF806040);
  auto* button = new TestButton("POLICY", {250, 200, 400, 240}, nullptr, 0);
  button->SetRawTooltip("Income tax: the share of earnings the state takes", 2);
  button->PTooltip->AddText("Raising it fills the treasury and angers the wealthy.");
  window->AddButton(button);
  ASSERT_TRUE(guidrive::MoveMouse(300, 220));
  guidrive::Frames(14);
  EXPECT_GT(button->PTooltip->Alpha, 1.0f);
  EXPECT_TRUE(SaveScreen("gui-tooltips"));
}
