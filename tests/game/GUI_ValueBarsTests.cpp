// The value bars and the transition's circle without a window: where each
// piece of a bar lands, what part of its texture it shows and its colours,
// and the bands around the transition's growing circle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "APP_Input.h"
#include "BaseSprite.h"
#include "GUI_Transitions.h"
#include "GUI_ValueBars.h"

namespace {

// A piece's box from its corners.
struct Box {
  float left, top, right, bottom;
};
// Two opposite corners are enough as long as a piece is an upright rectangle. A mirrored piece
// keeps its corners and swaps only its texture coordinates, so its box still reads correctly.
Box BoxOf(const BaseSprite& piece) {
  return {piece.Verts[BaseSprite::TOP_LEFT].x, piece.Verts[BaseSprite::TOP_LEFT].y,
          piece.Verts[BaseSprite::BOTTOM_RIGHT].x, piece.Verts[BaseSprite::BOTTOM_RIGHT].y};
}
// A piece that is put away is moved far to the left rather than given a flag. The bars under test
// begin at x = 100, so a right edge below -1000 cannot belong to a visible piece.
bool Offscreen(const BaseSprite& piece) { return BoxOf(piece).right < -1000.0f; }
// Reads one corner for the upper edge, as Bottom does for the lower one, which suffices for a
// colour that runs from top to bottom.
uint32_t Top(const BaseSprite& piece) { return piece.Verts[BaseSprite::TOP_LEFT].colour; }
uint32_t Bottom(const BaseSprite& piece) { return piece.Verts[BaseSprite::BOTTOM_RIGHT].colour; }

// The bar's window from (100, 50), 200 wide and 16 high.
template <class Bar>
void Place(Bar& bar, float width = 200.0f, float height = 16.0f) {
  bar.SetPosition(100.0f, 50.0f, 100.0f + width, 50.0f + height);
}

}  // namespace

// --- The common bar ----------------------------------------------------------

TEST(ValueBar, OneSidedFillsFromTheLeftAndIsColouredByThirds) {
  // The vertices hold packed colours, so the expected ones are packed the same way before they are
  // compared.
  const uint32_t red = BaseSprite::PackColour(GUI_ValueBar::kRedTop);
  const uint32_t yellow = BaseSprite::PackColour(GUI_ValueBar::kYellowTop);
  const uint32_t green = BaseSprite::PackColour(GUI_ValueBar::kGreenTop);
  // clang-format off
  const struct { const char* what; float value; bool invert; float fillRight; uint32_t top; } kCases[] = {
    //                                         value  invert  fill ends  colour
    {"0 still shows both caps, in red",        0.0f,  false,  116.0f,    red   },
    {"below a third is red",                   0.32f, false,  164.0f,    red   },
    {"exactly 0.33 is yellow",                 0.33f, false,  166.0f,    yellow},
    {"exactly 0.66 is green",                  0.66f, false,  232.0f,    green },
    {"inverted 0.33 judges 0.67: green",       0.33f, true,   166.0f,    green },
    {"inverted 0.8 judges 0.2: red",           0.8f,  true,   260.0f,    red   },
    {"above 1 is limited to 1",                1.7f,  false,  300.0f,    green },
    {"below 0 is limited to 0",               -0.4f,  false,  116.0f,    red   },
    {"a NaN counts as 0",                      NAN,   false,  116.0f,    red   },
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_ValueBar bar;
    Place(bar);
    // The length follows the value and the colour follows the judged value, which invert turns
    // into 1 - value. So 0.8 inverted still fills 160 px, to 260, but is judged as 0.2 and comes
    // out red. The fill is at least its two 8 px caps, which is why 0 ends at 116.
    bar.SetPercentage(c.value, c.invert);
    EXPECT_FLOAT_EQ(BoxOf(bar.Pieces[GUI_ValueBar::FILL_LEFT]).left, 100.0f);
    EXPECT_FLOAT_EQ(BoxOf(bar.Pieces[GUI_ValueBar::FILL_LEFT]).right, 108.0f);
    EXPECT_FLOAT_EQ(BoxOf(bar.Pieces[GUI_ValueBar::FILL_MIDDLE]).left, 108.0f);
    // The middle takes what the caps leave. At 0 it runs from 108 to 108 and has no width, while
    // at 0.33 it runs from 108 to 158.
    EXPECT_FLOAT_EQ(BoxOf(bar.Pieces[GUI_ValueBar::FILL_MIDDLE]).right, c.fillRight - 8.0f);
    EXPECT_FLOAT_EQ(BoxOf(bar.Pieces[GUI_ValueBar::FILL_RIGHT]).right, c.fillRight);
    for (int i = GUI_ValueBar::FILL_LEFT; i <= GUI_ValueBar::FILL_RIGHT; ++i)
      EXPECT_EQ(Top(bar.Pieces[i]), c.top) << i;
    // The stored value is checked as well as the drawing, since a NaN kept there would spread into
    // any later arithmetic with it.
    EXPECT_FALSE(std::isnan(bar.Value));
  }
}

TEST(ValueBar, TheBackgroundOverlapsItsCapsAndThePiecesCutTheAtlas) {
  GUI_ValueBar bar;
  Place(bar);
  // Half of 200 px puts the fill's end at 200, so its right cap covers 192 to 200.
  bar.SetPercentage(0.5f, false);
  struct Expect {
    Box box;
    // The background is cut from v 0.75 to 0.8125 and the fill from the strip directly below,
    // 0.8125 to 0.875. The two share their u ranges piece by piece, so a change to one strip's
    // columns has to be made for both.
    float uL, vT, uR, vB;
  };
  // clang-format off
  const struct { int piece; Expect expect; } kCases[] = {
    //                              left   top  right  bottom   uL        vT       uR        vB
    {GUI_ValueBar::BACK_LEFT,   {{100,   50,  108,   66},   0.0f,     0.75f,   0.015625f, 0.8125f}},
    {GUI_ValueBar::BACK_MIDDLE, {{107,   50,  293,   66},   0.015625f,0.75f,   0.03125f,  0.8125f}},
    {GUI_ValueBar::BACK_RIGHT,  {{292,   50,  300,   66},   0.04375f, 0.75f,   0.0625f,   0.8125f}},
    {GUI_ValueBar::FILL_LEFT,   {{100,   50,  108,   66},   0.0f,     0.8125f, 0.015625f, 0.875f }},
    {GUI_ValueBar::FILL_RIGHT,  {{192,   50,  200,   66},   0.04375f, 0.8125f, 0.0625f,   0.875f }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.piece);
    const BaseSprite& piece = bar.Pieces[c.piece];
    const Box box = BoxOf(piece);
    // The background's middle runs from 107 to 293 while its caps end at 108 and begin at 292, so
    // they share one pixel on either side. The fill's pieces meet edge to edge instead.
    EXPECT_FLOAT_EQ(box.left, c.expect.box.left);
    EXPECT_FLOAT_EQ(box.top, c.expect.box.top);
    EXPECT_FLOAT_EQ(box.right, c.expect.box.right);
    EXPECT_FLOAT_EQ(box.bottom, c.expect.box.bottom);
    EXPECT_FLOAT_EQ(piece.Verts[BaseSprite::TOP_LEFT].u, c.expect.uL);
    EXPECT_FLOAT_EQ(piece.Verts[BaseSprite::TOP_LEFT].v, c.expect.vT);
    EXPECT_FLOAT_EQ(piece.Verts[BaseSprite::BOTTOM_RIGHT].u, c.expect.uR);
    EXPECT_FLOAT_EQ(piece.Verts[BaseSprite::BOTTOM_RIGHT].v, c.expect.vB);
  }
}

// Two-sided: from the centre, rightwards for 0 and above, leftwards below
// (red without invert), the other cap put away.
TEST(ValueBar, TwoSidedGrowsFromTheCentre) {
  // clang-format off
  const struct { const char* what; float value; float left, right; bool leftShown, rightShown; } kCases[] = {
    //                                        value   fill from  to    left cap  right cap
    {"-0.5 in 200 px: 50 px leftwards",      -0.5f,   150.0f, 200.0f,  true,     false},
    {"0.5: 50 px rightwards",                 0.5f,   200.0f, 250.0f,  false,    true },
    {"0: the two caps' 16 px, rightwards",    0.0f,   200.0f, 216.0f,  false,    true },
    {"-1 reaches the left edge",             -1.0f,   100.0f, 200.0f,  true,     false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_ValueBar bar;
    // The centre is at 200 and each side has 100 px, so a value of -0.5 covers 50 px, from 150 to
    // 200. The mode is set before the first value, because SetPercentage lays the pieces out
    // according to it.
    bar.TwoSided = 1;
    Place(bar);
    bar.SetPercentage(0.9f, false);  // a longer fill first: nothing of it may stay
    // The two earlier values show first the right cap and then the left one. A layout that forgot
    // to put the unused cap away would leave it on the screen for the value under test.
    bar.SetPercentage(-0.9f, false);
    bar.SetPercentage(c.value, false);
    const BaseSprite& left = bar.Pieces[GUI_ValueBar::FILL_LEFT];
    const BaseSprite& middle = bar.Pieces[GUI_ValueBar::FILL_MIDDLE];
    const BaseSprite& right = bar.Pieces[GUI_ValueBar::FILL_RIGHT];
    EXPECT_EQ(!Offscreen(left), c.leftShown);
    EXPECT_EQ(!Offscreen(right), c.rightShown);
    // At the centre the fill has no cap, so there the middle piece gives the edge; on the far side
    // the visible cap does. For 0 the middle covers 200 to 208 and the right cap 208 to 216.
    const float from = c.leftShown ? BoxOf(left).left : BoxOf(middle).left;
    const float to = c.rightShown ? BoxOf(right).right : BoxOf(middle).right;
    EXPECT_FLOAT_EQ(from, c.left);
    EXPECT_FLOAT_EQ(to, c.right);
    // The colour is checked for the negative values alone: leftward fills are red whatever their
    // size when invert is off.
    if (c.value < 0.0f) {
      EXPECT_EQ(Top(middle), BaseSprite::PackColour(GUI_ValueBar::kRedTop));
    }
  }
}

TEST(ValueBar, ForcedColoursLastUntilTheNextValueAndBrightnessSetsAlpha) {
  GUI_ValueBar bar;
  Place(bar);
  bar.SetPercentage(0.9f, false);
  const LibColor blue = {0, 0, 255, 255}, navy = {0, 0, 90, 255};
  bar.ForceColors(blue, navy);
  EXPECT_EQ(Top(bar.Pieces[GUI_ValueBar::FILL_MIDDLE]), BaseSprite::PackColour(blue));
  EXPECT_EQ(Bottom(bar.Pieces[GUI_ValueBar::FILL_MIDDLE]), BaseSprite::PackColour(navy));
  bar.SetBrightness(0.5f);
  // Brightness becomes the alpha in the top byte, cut down rather than rounded: 0.5 x 255 = 127.5
  // gives 127. The background is white, so its whole packed value is 0x7FFFFFFF.
  EXPECT_EQ(Top(bar.Pieces[GUI_ValueBar::FILL_LEFT]) >> 24, 127u);
  EXPECT_EQ(Top(bar.Pieces[GUI_ValueBar::BACK_MIDDLE]), 0x7FFFFFFFu);
  // The lower three bytes are compared apart from the alpha. Red lies in the lowest byte and blue
  // in the third, so pure blue reads 0xFF0000 here.
  EXPECT_EQ(Top(bar.Pieces[GUI_ValueBar::FILL_LEFT]) & 0xFFFFFFu, 0xFF0000u) << "still blue";
  // The same value is set again, yet the forced blue gives way to green: the colours are worked
  // out on every call, even when the value has not changed. A caller that wants its own colours
  // must force them after each new value.
  bar.SetPercentage(0.9f, false);
  EXPECT_EQ(Top(bar.Pieces[GUI_ValueBar::FILL_MIDDLE]),
            BaseSprite::PackColour(GUI_ValueBar::kGreenTop));
}

// --- The rounded bar ---------------------------------------------------------

TEST(RoundedValueBar, TheFillIsCutToLengthAndMayRunPastTheBar) {
  // The widths of the fill's three pieces, the u at which each cap is cut off, and the x at which
  // the whole fill ends.
  struct Expect {
    float leftW, leftU, middleW, rightW, rightU, end;
  };
  // clang-format off
  const struct { const char* what; float fraction; Expect expect; } kCases[] = {
    //                                           fraction   left  its u   middle right its u    end
    {"0 draws no fill",                           0.0f,    { 0,   0.0f,     0,    0,  0.75f,   100}},
    {"10 px: the cap's start, cut",               0.05f,   {10,   0.15625f, 0,    0,  0.75f,   110}},
    {"30 px: a whole left cap, a cut right one",  0.15f,   {16,   0.25f,    0,   14,  0.96875f,130}},
    {"100 px: both caps and a middle",            0.5f,    {16,   0.25f,   68,   16,  1.0f,    200}},
    {"1.5 runs past the bar's right end",         1.5f,    {16,   0.25f,  268,   16,  1.0f,    400}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_RoundedValueBar bar;
    Place(bar, 200.0f, 26.0f);
    bar.SetPercentage(0.9f);
    // SetPercentage and Resize go in pairs here. The first pair leaves a long fill behind, so the
    // second must also shrink pieces and restore cut texture coordinates, not just set them on a
    // fresh bar.
    bar.Resize();
    bar.SetPercentage(c.fraction);
    bar.Resize();
    const BaseSprite& left = bar.Pieces[GUI_RoundedValueBar::FILL_LEFT];
    const BaseSprite& middle = bar.Pieces[GUI_RoundedValueBar::FILL_MIDDLE];
    const BaseSprite& right = bar.Pieces[GUI_RoundedValueBar::FILL_RIGHT];
    EXPECT_FLOAT_EQ(left.Width, c.expect.leftW);
    // A cap is cut, not squeezed: each pixel keeps 1/64 of the texture's width. So 10 px end at u
    // 10/64 = 0.15625, and a full 16 px cap at 0.25.
    EXPECT_FLOAT_EQ(left.Verts[BaseSprite::TOP_RIGHT].u, c.expect.leftU);
    EXPECT_FLOAT_EQ(middle.Width, c.expect.middleW);
    // The left cap is served first, then the right one, and the middle takes the rest. 30 px give
    // 16 + 14 with no middle, 100 px give 16 + 68 + 16, and 300 px give 16 + 268 + 16.
    EXPECT_FLOAT_EQ(right.Width, c.expect.rightW);
    // The right cap's texture starts at u 0.75, so 14 px of it end at 0.75 + 14/64 = 0.96875, and
    // with no width it stays at 0.75.
    EXPECT_FLOAT_EQ(right.Verts[BaseSprite::TOP_RIGHT].u, c.expect.rightU);
    EXPECT_FLOAT_EQ(BoxOf(left).left, 100.0f);
    // This holds for a right cap of no width too: it is still placed at the fill's end, 110 for
    // the 10 px fill and 100 for none.
    EXPECT_FLOAT_EQ(BoxOf(right).right, c.expect.end);
    EXPECT_FLOAT_EQ(right.Verts[BaseSprite::BOTTOM_RIGHT].v, 0.8125f);
  }
  GUI_RoundedValueBar bar;
  Place(bar, 200.0f, 26.0f);
  // The background is laid out by Resize without a value ever being set. Its caps are 16 px wide
  // and the middle begins where the left one ends, at 100 + 16 = 116; the right one begins at 300
  // - 16 = 284.
  bar.Resize();
  EXPECT_FLOAT_EQ(BoxOf(bar.Pieces[GUI_RoundedValueBar::BACK_MIDDLE]).left, 116.0f);
  EXPECT_FLOAT_EQ(BoxOf(bar.Pieces[GUI_RoundedValueBar::BACK_RIGHT]).left, 284.0f);
}

// --- The signed bar ----------------------------------------------------------

TEST(PlusMinusBar, TheFillGrowsFromTheCentreWithItsCapsByLength) {
  struct Expect {
    float start, middle, end;  // widths
    float from, to;            // the fill's extent
    float endU;                // the end cap's inner u
    // Swaps the cap's texture coordinates left for right. Zero belongs to the mirrored side along
    // with the negative values, although its fill has no width.
    bool mirrored;
  };
  // clang-format off
  const struct { const char* what; float value; Expect expect; } kCases[] = {
    //                                        value   start mid  end   from  to    endU     mirrored
    {"0 draws no fill",                        0.0f,  {0,    0,   0,   200,  200,  1.0f,    true }},
    {"len 10: the end cap's outer part",       0.1f,  {0,    0,  10,   200,  210,  0.6875f, false}},
    {"len 20: end cap and a 4 px middle",      0.2f,  {0,    4,  16,   200,  220,  0.5f,    false}},
    {"len 50: every piece",                    0.5f,  {8,   26,  16,   200,  250,  0.5f,    false}},
    {"len 50 leftwards, mirrored",            -0.5f,  {8,   26,  16,   150,  200,  0.5f,    true }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_PlusMinusBar bar;
    Place(bar, 200.0f, 26.0f);
    bar.SetValue(0.9f);
    bar.Initialise();
    bar.SetValue(c.value);
    // SetValue stores the value and Initialise lays the pieces out by it, so they are called in
    // that order. The earlier round with 0.9 makes every piece wide, which shows whether the
    // second one resets those that a short fill does not need.
    bar.Initialise();
    const BaseSprite& start = bar.Pieces[GUI_PlusMinusBar::FILL_START];
    const BaseSprite& middle = bar.Pieces[GUI_PlusMinusBar::FILL_MIDDLE];
    const BaseSprite& end = bar.Pieces[GUI_PlusMinusBar::FILL_END];
    EXPECT_FLOAT_EQ(start.Width, c.expect.start);
    // Half the bar is 100 px, so 0.5 gives a length of 50. The end cap takes up to 16 px first,
    // the start piece 8 px where there is room, and the middle the remainder: 8 + 26 + 16 = 50. A
    // length of 20 leaves 4 px beside the end cap, too few for the start piece, so the middle gets
    // them.
    EXPECT_FLOAT_EQ(middle.Width, c.expect.middle);
    EXPECT_FLOAT_EQ(end.Width, c.expect.end);
    // The limits begin the wrong way round, so the first piece with a width replaces both.
    float from = 1e9f, to = -1e9f;
    for (const BaseSprite* piece : {&start, &middle, &end}) {
      // A piece without width draws nothing, and its position must not stretch the measured
      // extent.
      if (piece->Width <= 0.0f) continue;
      from = std::min(from, BoxOf(*piece).left);
      to = std::max(to, BoxOf(*piece).right);
    }
    // For 0 every piece was skipped, so the limits still hold their starting values and there is
    // no extent to compare.
    if (c.expect.end > 0.0f) {
      EXPECT_FLOAT_EQ(from, c.expect.from);
      EXPECT_FLOAT_EQ(to, c.expect.to);
    }
    // The cap's outer end (u 1) lies on the fill's far side.
    const float outerU =
        c.expect.mirrored ? end.Verts[BaseSprite::TOP_LEFT].u : end.Verts[BaseSprite::TOP_RIGHT].u;
    const float innerU =
        c.expect.mirrored ? end.Verts[BaseSprite::TOP_RIGHT].u : end.Verts[BaseSprite::TOP_LEFT].u;
    EXPECT_FLOAT_EQ(outerU, 1.0f);
    // The cap is cut at its inner end, at 1/32 of the texture per pixel: 10 px begin at 1 - 10/32
    // = 0.6875 and the full 16 px at 0.5. The rounded outer tip therefore survives however short
    // the fill is.
    EXPECT_FLOAT_EQ(innerU, c.expect.endU);
    // The fill sits 3 px below the bar's centre.
    EXPECT_FLOAT_EQ(BoxOf(end).top, 53.0f);
    const uint32_t top = Top(end);
    // Zero takes the red side here, as it does for the mirroring, since green requires a value
    // above 0.
    EXPECT_EQ(top, BaseSprite::PackColour(c.value > 0.0f ? GUI_PlusMinusBar::kGreenTop
                                                         : GUI_PlusMinusBar::kRedTop));
  }
}

namespace {
// The bar's callback is a plain function pointer that can carry no state of its own, so what it
// hears is collected in a variable at file level.
std::vector<uintptr_t> gBarClicks;
void RecordBarClick(uintptr_t value) { gBarClicks.push_back(value); }
}  // namespace

// Any click on the bar is taken, with or without a callback; the callback
// hears 0.
TEST(PlusMinusBar, ClicksOnTheBarAreSwallowed) {
  // The bar covers x 100 to 300 and y 50 to 76, so (150, 60) lies on it and (50, 60) to its left.
  // One bar serves all the cases.
  GUI_PlusMinusBar bar;
  Place(bar, 200.0f, 26.0f);
  // clang-format off
  const struct { const char* what; float x, y; bool callback; bool taken; size_t heard; } kCases[] = {
    {"inside, no callback",      150, 60, false, true,  0},
    {"inside, with a callback",  150, 60, true,  true,  1},
    {"outside",                   50, 60, true,  false, 0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    gBarClicks.clear();
    // Assigned for every case, null included, so that a callback from an earlier row does not
    // carry over to the shared bar.
    bar.ClickCallback = c.callback ? RecordBarClick : nullptr;
    // The input's mouse position and the arguments to CheckClick name the same point, so the
    // answer does not depend on which of the two the bar looks at.
    GetInput()->MouseX = c.x;
    GetInput()->MouseY = c.y;
    EXPECT_EQ(bar.CheckClick(c.x, c.y), c.taken);
    // Being taken and being heard are separate results: without a callback the click still stops
    // at the bar, and a click beside it is neither taken nor passed on.
    EXPECT_EQ(gBarClicks.size(), c.heard);
    if (!gBarClicks.empty()) {
      EXPECT_EQ(gBarClicks[0], 0u);
    }
  }
}

// --- The transition's circle -------------------------------------------------

// The bands leave a square of side 2r about the centre; r = t x R, R the
// half-diagonal, so the circle reaches the corners at t = 1.
TEST(TransitionCircle, TheBandsLeaveASquareAboutTheGrowingCircle) {
  struct Expect {
    float radius;
    float topBottom;  // the top band's lower edge
    float leftRight;  // the left band's right edge
    // Left, top, right and bottom, in the same order as the four numbers of each band.
    float square[4];
  };
  // clang-format off
  const struct { int width, height; float t; Expect expect; } kCases[] = {
    // screen          t      radius  top band  left band  square: left      top      right     bottom
    {1280, 720,  0.0f,  {0.0f,    360.0f,   640.0f,    {640.0f,   360.0f,  640.0f,   360.0f}}},
    {1280, 720,  0.5f,  {367.15f, -7.15f,   272.85f,   {272.85f,  -7.15f,  1007.15f, 727.15f}}},
    {1280, 720,  1.0f,  {734.3f,  -374.3f,  -94.3f,    {-94.3f,  -374.3f,  1374.3f,  1094.3f}}},
    {1024, 768,  1.0f,  {640.0f,  -256.0f,  -128.0f,   {-128.0f, -256.0f,  1152.0f,  1024.0f}}},
    {1025, 769,  0.0f,  {0.0f,    384.0f,   512.0f,    {512.0f,   383.5f,  513.0f,   384.5f}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " t " +
                 std::to_string(c.t));
    // For 1280 x 720 at t 0.5 the radius is 0.5 x 734.3 = 367.15, so the top band ends at 360 -
    // 367.15 = -7.15 and the left one at 640 - 367.15 = 272.85. The edges are not held to the
    // screen: a negative one means that the band has already left it.
    const GUI_Transition::CircleLayout layout =
        GUI_Transition::LayoutCircle(c.t, c.width, c.height);
    // The table's figures are rounded to two decimals at most, so they are compared within 0.05
    // rather than exactly.
    EXPECT_NEAR(layout.radius, c.expect.radius, 0.05f);
    EXPECT_NEAR(layout.bands[GUI_Transition::BAND_TOP][3], c.expect.topBottom, 0.05f);
    EXPECT_NEAR(layout.bands[GUI_Transition::BAND_LEFT][2], c.expect.leftRight, 0.05f);
    // An odd size shows how the centre is halved. 1025 x 769 gives whole halves of 512 and 384, so
    // at radius 0 the square runs from 512 to 1025 - 512 = 513, and that 1 px side is centred on
    // 384 vertically, from 383.5 to 384.5.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(layout.square[i], c.expect.square[i], 0.05f) << i;
    // The top and bottom bands span the screen's width from its edges.
    EXPECT_FLOAT_EQ(layout.bands[GUI_Transition::BAND_TOP][1], 0.0f);
    EXPECT_FLOAT_EQ(layout.bands[GUI_Transition::BAND_BOTTOM][3], float(c.height));
    EXPECT_FLOAT_EQ(layout.bands[GUI_Transition::BAND_RIGHT][2], float(c.width));
  }
  // The square root of 640 x 640 + 360 x 360 is about 734.3. For 1024 x 768 the same sum comes out
  // at exactly 640, as in the table's row for that size.
  EXPECT_NEAR(GUI_Transition::HalfDiagonal(1280, 720), 734.3f, 0.05f);
}
