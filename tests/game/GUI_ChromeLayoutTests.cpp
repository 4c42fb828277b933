// Where the window chrome lies, worked out without a window: the nine
// slices of a frame and its shadow, the backdrop's and the flag's squares,
// the please-wait dialog's bar, and the message dialogs' sizes.
#include <gtest/gtest.h>

#include <cstdint>

#include "GUI_GameBackground.h"
#include "GUI_Message.h"
#include "GUI_PleaseWait.h"
#include "GUI_WindowBackground.h"

namespace {

// Whole-pixel edges of one slice. BoxOf fills it by casting floats to int32_t, which cuts toward
// zero, so an edge at 17.5 is compared as 17 and the tables can hold plain integers.
struct Box {
  int32_t left, top, right, bottom;
};

// Two opposite corners are enough to give the four edges of an upright rectangle. The other two
// vertices are not read, so a slice with only those misplaced would still pass.
Box BoxOf(const BaseSprite& slice) {
  return Box{int32_t(slice.Verts[BaseSprite::TOP_LEFT].x),
             int32_t(slice.Verts[BaseSprite::TOP_LEFT].y),
             int32_t(slice.Verts[BaseSprite::BOTTOM_RIGHT].x),
             int32_t(slice.Verts[BaseSprite::BOTTOM_RIGHT].y)};
}

// Every slice spans its column and row edges, row by row.
void ExpectSlicesOn(const GUI_WindowBackground& frame, const int32_t (&x)[4],
                    const int32_t (&y)[4]) {
  for (int32_t i = 0; i < GUI_WindowBackground::kSliceCount; ++i) {
    SCOPED_TRACE("slice " + std::to_string(i));
    const Box box = BoxOf(frame.Slices[i]);
    // Slices are numbered left to right, then down, three to a row. Slice 5 is row 1, column 2, so
    // it must span x[2] to x[3] and y[1] to y[2]. Four edges each way therefore describe all the
    // slices, and neighbours share an edge.
    const int32_t row = i / 3, column = i % 3;
    EXPECT_EQ(box.left, x[column]);
    EXPECT_EQ(box.right, x[column + 1]);
    EXPECT_EQ(box.top, y[row]);
    EXPECT_EQ(box.bottom, y[row + 1]);
  }
}

}  // namespace

// The four edges along an axis are the near side, near side plus corner, far side minus corner,
// and far side: 100, 100 + 32 = 132, 300 - 32 = 268, 300. The shadow has the same edges moved 8 px
// right and down. Nothing is clamped in a narrow frame: 140 - 32 = 108 lies left of 132, so the
// middle column runs backwards.
TEST(GUI_WindowBackground, SlicesAndShadowFollowTheCornerSize) {
  struct Given {
    RECT rect;
    float corner;
  };
  struct Expect {
    int32_t x[4], y[4], shadowX[4], shadowY[4];
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                          rect                corner     x                      y                      shadow x               shadow y
    {"a dialog-sized frame",                   {{100, 100, 300, 200}, 32.0f}, {{100, 132, 268, 300}, {100, 132, 168, 200}, {108, 140, 276, 308}, {108, 140, 176, 208}}},
    {"narrower than two corners: overlapping", {{100, 100, 140, 200}, 32.0f}, {{100, 132, 108, 140}, {100, 132, 168, 200}, {108, 140, 116, 148}, {108, 140, 176, 208}}},
    {"a fractional corner is cut",             {{10, 10, 100, 50},    7.5f},  {{10, 17, 92, 100},    {10, 17, 42, 50},     {18, 25, 100, 108},   {18, 25, 50, 58}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_WindowBackground frame;
    // The shadow is added before the frame is placed, so the single SetPosition call has to lay
    // out both sets of slices. The test never positions the shadow itself.
    frame.AddShadow();
    frame.SetPosition(c.given.rect, c.given.corner, true);
    ExpectSlicesOn(frame, c.expect.x, c.expect.y);
    EXPECT_TRUE(frame.BDrawCentre);
    // Fatal, because the checks below dereference the shadow.
    ASSERT_NE(frame.PShadow, nullptr);
    ExpectSlicesOn(*frame.PShadow, c.expect.shadowX, c.expect.shadowY);
    EXPECT_FALSE(frame.PShadow->BDrawCentre) << "the shadow has no centre";
    // The colour is sampled at one vertex of the first slice only; the other slices and corners
    // are not compared.
    EXPECT_EQ(frame.PShadow->Slices[0].Verts[0].colour, GUI_WindowBackground::kShadowColour);
  }
}

// Each slice shows its cell of the 4 x 4 grid: corners the corner cells,
// edges and centre the cells beside them.
TEST(GUI_WindowBackground, SlicesShowTheirCells) {
  // The frame is never positioned here, so the texture coordinates must already be right when it
  // is constructed. A cell's u is (cell % 4) * 0.25 and its v is (cell / 4) * 0.25: cell 7 is
  // column 3, row 1, which gives 0.75 and 0.25. The table is indexed by slice number, so its rows
  // must stay in slice order.
  GUI_WindowBackground frame;
  // clang-format off
  const struct { int32_t cell; float u, v; } kCells[] = {
    {0, 0.0f, 0.0f}, {1, 0.25f, 0.0f}, {3, 0.75f, 0.0f}, {4, 0.0f, 0.25f}, {5, 0.25f, 0.25f},
    {7, 0.75f, 0.25f}, {12, 0.0f, 0.75f}, {13, 0.25f, 0.75f}, {15, 0.75f, 0.75f},
  };
  // clang-format on
  for (int32_t i = 0; i < GUI_WindowBackground::kSliceCount; ++i) {
    SCOPED_TRACE("cell " + std::to_string(kCells[i].cell));
    const _D3DTLVERTEX* v = frame.Slices[i].Verts;
    EXPECT_FLOAT_EQ(v[BaseSprite::TOP_LEFT].u, kCells[i].u);
    EXPECT_FLOAT_EQ(v[BaseSprite::TOP_LEFT].v, kCells[i].v);
    EXPECT_FLOAT_EQ(v[BaseSprite::BOTTOM_RIGHT].u, kCells[i].u + 0.25f);
    EXPECT_FLOAT_EQ(v[BaseSprite::BOTTOM_RIGHT].v, kCells[i].v + 0.25f);
  }
}

// The backdrop's side is the screen width but at least 2048, while the flag's is the screen width
// itself. Both are centred, so edges may fall off the screen: on 1920 x 1080 the backdrop's left
// is 960 - 1024 = -64 and its top 540 - 1024 = -484.
TEST(GUI_GameBackground, BackdropAndFlagAreCentredSquares) {
  enum Picture { kBackdrop, kFlag };
  struct Given {
    Picture picture;
    int32_t width, height;
  };
  struct Expect {
    int32_t side, centreX, centreY;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                 picture    width height    side  centre
    {"the backdrop keeps 2048 on a 1920 screen",     {kBackdrop, 1920, 1080},  {2048,  960,  540}},
    {"the backdrop takes a wider screen's width",    {kBackdrop, 2560, 1440},  {2560, 1280,  720}},
    {"a small screen shows the backdrop's middle",   {kBackdrop, 1024,  768},  {2048,  512,  384}},
    {"the flag is as wide as the screen",            {kFlag,     1280,  720},  {1280,  640,  360}},
    {"an odd width centres by whole division",       {kFlag,     1365,  767},  {1365,  682,  383}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const RECT square = c.given.picture == kBackdrop
                            ? GUI_GameBackground::SquareFor(c.given.width, c.given.height)
                            : GUI_Flag::SquareFor(c.given.width, c.given.height);
    EXPECT_EQ(square.right - square.left, c.expect.side);
    EXPECT_EQ(square.bottom - square.top, c.expect.side);
    // The centre is rebuilt with the same whole division that halves the side. For the 1365 px
    // flag both halves are 682, so the left edge is 0, and the top is 383 - 682 = -299.
    EXPECT_EQ(square.left + c.expect.side / 2, c.expect.centreX);
    EXPECT_EQ(square.top + c.expect.side / 2, c.expect.centreY);
  }
}

// A flag with no picture stays a point whatever the screen: it draws
// nothing until a flag is set.
TEST(GUI_GameBackground, AFlagWithoutAPictureIsNotLaidOut) {
  // Resize would normally give the flag the screen's size; without a picture all its corners must
  // stay at the origin. Exact comparison is fine because zero is expected, not a computed value.
  GUI_Flag flag;
  flag.Resize();
  for (const _D3DTLVERTEX& corner : flag.Verts) {
    EXPECT_EQ(corner.x, 0.0f);
    EXPECT_EQ(corner.y, 0.0f);
  }
}

// On 1280 x 720 the 660 px window starts at (1280 - 660) / 2 = 310 and is 148 px high. The 588 px
// bar holds 36 slots of 16 px, which take 576 px. Segment i starts 1 px into its slot and its
// right edge is 15 px in, so segment 1 runs from 17 to 31.
TEST(GUI_PleaseWait, TheBarIsLaidOutInWholeSlots) {
  const GUI_PleaseWait::Layout layout = GUI_PleaseWait::LayoutFor(1280, 720);
  EXPECT_EQ(layout.Window.left, 310);
  EXPECT_EQ(layout.Window.top, 552);
  EXPECT_EQ(layout.Window.right - layout.Window.left, 660);
  EXPECT_EQ(layout.Window.bottom, 700) << "20 px above the bottom";
  const RECT& bar = layout.Bar;
  EXPECT_EQ(bar.right - bar.left, 588);
  EXPECT_EQ(bar.bottom - bar.top, 32);
  // clang-format off
  const struct { int32_t segment, left, right; } kSegments[] = {
    {0,  bar.left + 1,            bar.left + 15},
    {1,  bar.left + 17,           bar.left + 31},
    {35, bar.left + 35 * 16 + 1,  bar.left + 35 * 16 + 15},
  };
  // clang-format on
  for (const auto& s : kSegments) {
    SCOPED_TRACE("segment " + std::to_string(s.segment));
    EXPECT_EQ(layout.Segments[s.segment].left, s.left);
    EXPECT_EQ(layout.Segments[s.segment].right, s.right);
    EXPECT_EQ(layout.Segments[s.segment].top, bar.top + 2);
    EXPECT_EQ(layout.Segments[s.segment].bottom, bar.bottom - 2);
  }
  // The last slot ends 12 px before the bar does.
  EXPECT_EQ(bar.right - (layout.Segments[35].right + 1), 12);
}

// The width is the title's plus 104 px, but at least 400: 296 + 104 is exactly 400, and 297 gives
// 401. An image message's content is as high as its text, but at least 200.
TEST(GUI_Message, SizesFollowTitleAndText) {
  // clang-format off
  const struct { const char* what; int32_t titleWidth, width; } kWidths[] = {
    {"a short title keeps the least width",   100, 400},
    {"the last title that fits it",           296, 400},
    {"one pixel more widens the message",     297, 401},
    {"a 350-pixel title",                     350, 454},
  };
  // clang-format on
  for (const auto& c : kWidths) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GUI_Message::WidthFor(c.titleWidth), c.width);
  }
  EXPECT_EQ(GUI_ImageMessage::ContentHeightFor(120), 200)
      << "a short text keeps the picture's height";
  EXPECT_EQ(GUI_ImageMessage::ContentHeightFor(260), 260);
}
