/*
 * Turns a number into the rectangles, texture coordinates and colours of a horizontal bar, in
 * three variants. Resize does the arithmetic from the window's Rect and the stored value, and Draw
 * only issues the pieces as they were last placed. The common bar lays itself out again whenever
 * its value is set, while the rounded and signed bars show a new value only after another Resize.
 * Each Draw switches the engine to point filtering and back to linear. Non-finite numbers are
 * treated as 0 throughout, so none reaches a vertex.
 */
#include "GUI_ValueBars.h"

#include <algorithm>
#include <cmath>

#include "GEngine.h"

namespace {

// Where a hidden piece waits: far off every screen.
constexpr float kOffscreen = -100000.0f;

// The fill region of the atlas and the background's, and the share of a
// region each piece takes (the right cap starts at 0.7, not 0.75).
constexpr float kAtlasRight = 0.0625f;
constexpr float kBackTop = 0.75f, kBackBottom = 0.8125f;
constexpr float kFillTop = 0.8125f, kFillBottom = 0.875f;
constexpr float kPieceU[3][2] = {{0.0f, 0.25f}, {0.25f, 0.5f}, {0.7f, 1.0f}};

// The piece spans left..right about the vertical centre.
void Span(BaseSprite& piece, float left, float right, float centreY, float height) {
  // Width is stored beside the vertices because DrawIfWide decides by it; edges given in the wrong
  // order make it negative, and such a piece is then skipped there.
  piece.Width = right - left;
  piece.Height = height;
  piece.PlaceVerts(left, centreY - height / 2.0f, right, centreY + height / 2.0f);
}

// The piece is still drawn, since GUI_ValueBar::Draw tests no widths; only its position keeps it
// out of sight, until a later Span brings it back.
void Hide(BaseSprite& piece) { piece.PlaceLocal(kOffscreen, kOffscreen); }

// A value with no meaning counts as none.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

// A NaN fails both comparisons and would come out unchanged, so both callers pass their number
// through Finite first.
float Clamp(float value, float low, float high) {
  return value < low ? low : (value > high ? high : value);
}

void DrawIfWide(BaseSprite& piece) {
  if (piece.Width > 0.0f) piece.DrawNoChecks();
}

// The background of the window's rectangle: a cap at each end and the middle
// between them, overlapping each cap by `overlap` pixels.
void LayBackground(BaseSprite& left, BaseSprite& middle, BaseSprite& right, const RECT& rect,
                   float cap, float overlap, float height) {
  const float l = static_cast<float>(rect.left);
  const float r = static_cast<float>(rect.right);
  const float cx = l + (r - l) / 2.0f;
  const float cy = static_cast<float>(rect.top + rect.bottom) / 2.0f;
  // Half the middle's width. For a bar 200 wide with caps of 8 and an overlap of 1 it is (200 - 16
  // + 2) / 2 = 93, so the middle runs from 7 to 193 and covers one pixel of each cap.
  const float half = (r - l - 2.0f * cap + 2.0f * overlap) / 2.0f;
  Span(left, l, l + cap, cy, height);
  Span(middle, cx - half, cx + half, cy, height);
  Span(right, r - cap, r, cy, height);
}

// The six pieces of the large bars before their first layout: all of the
// bar's height and no width, except the background's caps; the background
// shows the left, middle and right quarters of its texture.
template <size_t N>
void StartPieces(BaseSprite (&pieces)[N], float height, float cap, float bottomV) {
  for (BaseSprite& piece : pieces) {
    piece.Height = height;
    piece.Width = 0.0f;
  }
  pieces[0].Width = pieces[2].Width = cap;
  pieces[0].SetUV(0.0f, 0.0f, 0.25f, bottomV);
  pieces[1].SetUV(0.25f, 0.0f, 0.5f, bottomV);
  pieces[2].SetUV(0.75f, 0.0f, 1.0f, bottomV);
}

}  // namespace

// --- The common bar ----------------------------------------------------------

GUI_ValueBar::GUI_ValueBar() {
  for (int32_t i = 0; i < PIECE_COUNT; ++i) {
    CTexturedSprite& piece = Pieces[i];
    piece.SetTexture(kAtlas);
    const bool fill = i >= FILL_LEFT;
    // The remainder picks the column, so BACK_MIDDLE (1) and FILL_MIDDLE (4) both take 0.25 to
    // 0.5; the fill flag then picks the atlas row.
    piece.SetUV(kPieceU[i % 3][0], 0.0f, kPieceU[i % 3][1], 1.0f);
    piece.AdjustUVToAtlas(0.0f, fill ? kFillTop : kBackTop, kAtlasRight,
                          fill ? kFillBottom : kBackBottom);
    piece.Width = i % 3 == 1 ? 16.0f : kCapWidth;
    piece.Height = kHeight;
  }
  ApplyFillColours();
}

void GUI_ValueBar::ApplyFillColours() {
  for (int32_t i = FILL_LEFT; i <= FILL_RIGHT; ++i)
    Pieces[i].SetColorGradient(TopColour, BottomColour);
}

// TwoSided has to be set before this call, as it decides whether negative values survive the
// limit. Inverting changes only the colour: 0.7 inverted is judged as 0.3 and turns red, while the
// fill still covers 0.7 of the bar. The band colours carry alpha 255, so a dimmed fill becomes
// opaque again here and SetBrightness has to follow.
void GUI_ValueBar::SetPercentage(float value, bool invert) {
  Value = Clamp(Finite(value), TwoSided == 1 ? -1.0f : 0.0f, 1.0f);
  const float judged = invert ? 1.0f - Value : Value;
  if (judged < kRedBelow) {
    TopColour = kRedTop;
    BottomColour = kRedBottom;
  } else if (judged < kYellowBelow) {
    TopColour = kYellowTop;
    BottomColour = kYellowBottom;
  } else {
    TopColour = kGreenTop;
    BottomColour = kGreenBottom;
  }
  ApplyFillColours();
  Resize();
}

void GUI_ValueBar::ForceColors(LibColor top, LibColor bottom) {
  TopColour = top;
  BottomColour = bottom;
  ApplyFillColours();
}

void GUI_ValueBar::SetBrightness(float brightness) {
  // The product is cut, not rounded: 0.5 gives 127. A non-finite brightness gives alpha 0.
  const int32_t alpha = static_cast<int32_t>(Clamp(Finite(brightness), 0.0f, 1.0f) * 255.0f);
  TopColour.a = BottomColour.a = BackColour.a = alpha;
  ApplyFillColours();
  for (int32_t i = BACK_LEFT; i <= BACK_RIGHT; ++i) Pieces[i].SetVertexColor(BackColour);
}

void GUI_ValueBar::Resize() {
  const float left = static_cast<float>(Rect.left);
  const float right = static_cast<float>(Rect.right);
  const float width = right - left;
  const float cy = static_cast<float>(Rect.top + Rect.bottom) / 2.0f;
  const float cx = left + width / 2.0f;

  // The middle overlaps each cap by a pixel.
  LayBackground(Pieces[BACK_LEFT], Pieces[BACK_MIDDLE], Pieces[BACK_RIGHT], Rect, kCapWidth, 1.0f,
                kHeight);

  if (TwoSided != 1) {
    // On a bar 100 wide, 0.5 gives 50: caps at 0 to 8 and 42 to 50, the middle between them. A
    // value of 0.05 would give 5 and is raised to 16, which leaves two whole caps and an empty
    // middle.
    const float length = std::max(width * Value, kMinFill);
    Span(Pieces[FILL_LEFT], left, left + kCapWidth, cy, kHeight);
    Span(Pieces[FILL_MIDDLE], left + kCapWidth, left + length - kCapWidth, cy, kHeight);
    Span(Pieces[FILL_RIGHT], left + length - kCapWidth, left + length, cy, kHeight);
  } else {
    // Full scale is half the bar. At 200 wide, 0.5 gives 50: the middle takes 42 pixels from the
    // centre and one cap the last 8. The end at the centre has no cap, so the opposite cap is
    // hidden.
    const float length = std::max(std::fabs(Value) * width / 2.0f, kMinFill);
    const float middle = length - kCapWidth;
    if (Value >= 0.0f) {
      Span(Pieces[FILL_MIDDLE], cx, cx + middle, cy, kHeight);
      Span(Pieces[FILL_RIGHT], cx + middle, cx + length, cy, kHeight);
      Hide(Pieces[FILL_LEFT]);
    } else {
      Span(Pieces[FILL_MIDDLE], cx - middle, cx, cy, kHeight);
      Span(Pieces[FILL_LEFT], cx - length, cx - middle, cy, kHeight);
      Hide(Pieces[FILL_RIGHT]);
    }
  }
  // Snapping comes after the last Span, which would overwrite the adjusted vertices.
  for (CTexturedSprite& piece : Pieces) piece.ClampTexelsToPixels();
  GUI_WindowBase::Resize();
}

void GUI_ValueBar::Draw() {
  GEngine* engine = GEngine::GetEngine();
  engine->SetPointFilter();
  for (int32_t i = BACK_LEFT; i <= BACK_RIGHT; ++i) Pieces[i].Draw();
  // The exact comparison works because SetPercentage turns non-finite input into exactly 0.
  // Without the flag, a value of 0 still shows the minimum fill.
  if (!(BHideAtZero && Value == 0.0f))
    for (int32_t i = FILL_LEFT; i <= FILL_RIGHT; ++i) Pieces[i].Draw();
  engine->SetLinearFilter();
}

// --- The rounded bar ---------------------------------------------------------

GUI_RoundedValueBar::GUI_RoundedValueBar() {
  BackTexture.SetTexture(kBackTexture);
  FillTexture.SetTexture(kFillTexture);
  StartPieces(Pieces, kHeight, kCapWidth, kBottomV);
  Pieces[FILL_MIDDLE].SetUV(0.25f, 0.0f, 0.5f, kBottomV);
}

void GUI_RoundedValueBar::SetColor(LibColor top, LibColor bottom) {
  for (int32_t i = FILL_LEFT; i <= FILL_RIGHT; ++i) Pieces[i].SetColorGradient(top, bottom);
}

void GUI_RoundedValueBar::Resize() {
  const float left = static_cast<float>(Rect.left);
  const float width = static_cast<float>(Rect.right) - left;
  const float cy = static_cast<float>(Rect.top + Rect.bottom) / 2.0f;

  LayBackground(Pieces[BACK_LEFT], Pieces[BACK_MIDDLE], Pieces[BACK_RIGHT], Rect, kCapWidth, 0.0f,
                kHeight);

  // A negative share gives the left cap a negative width and the other two pieces none, so
  // MaybeDraw skips the whole fill.
  const float f = width * Finite(Fraction);
  // A short fill shows the cap's rounded start cut to length.
  const float leftCap = f > kCapWidth ? kCapWidth : f;
  // One texture pixel per screen pixel: a fill of 10 shows U from 0 to 10 / 64, a full cap reaches
  // 16 / 64 = 0.25.
  Pieces[FILL_LEFT].SetUV(0.0f, 0.0f, leftCap / kCapTexturePixels, kBottomV);
  const float rest = f - leftCap;
  float rightCap = 0.0f;
  float middle = 0.0f;
  // The right cap is served before the middle. A fill of 100 splits into 16, 68 and 16; a fill of
  // 20 into a left cap of 16, no middle and the first 4 pixels of the right cap.
  if (rest > kCapWidth) {
    rightCap = kCapWidth;
    middle = rest - kCapWidth;
  } else {
    rightCap = rest;
  }
  Pieces[FILL_RIGHT].SetUV(0.75f, 0.0f, 0.75f + rightCap / kCapTexturePixels, kBottomV);
  Pieces[FILL_MIDDLE].SetUV(0.25f, 0.0f, 0.5f, kBottomV);
  Span(Pieces[FILL_LEFT], left, left + leftCap, cy, kHeight);
  Span(Pieces[FILL_MIDDLE], left + leftCap, left + leftCap + middle, cy, kHeight);
  Span(Pieces[FILL_RIGHT], left + leftCap + middle, left + leftCap + middle + rightCap, cy,
       kHeight);
  for (BaseSprite& piece : Pieces) piece.ClampTexelsToPixels();
  GUI_WindowBase::Resize();
}

void GUI_RoundedValueBar::MaybeDraw(SPRITES piece) {
  if (piece >= 0 && piece < SPRITE_COUNT) DrawIfWide(Pieces[piece]);
}

void GUI_RoundedValueBar::Draw() {
  GEngine* engine = GEngine::GetEngine();
  engine->SetPointFilter();
  // The pieces hold no texture of their own, so each texture is set before the group that uses it.
  BackTexture.Set();
  Pieces[BACK_LEFT].DrawNoChecks();
  Pieces[BACK_RIGHT].DrawNoChecks();
  Pieces[BACK_MIDDLE].DrawNoChecks();
  FillTexture.Set();
  for (const SPRITES piece : {FILL_LEFT, FILL_RIGHT, FILL_MIDDLE}) MaybeDraw(piece);
  engine->SetLinearFilter();
}

// --- The signed bar ----------------------------------------------------------

GUI_PlusMinusBar::GUI_PlusMinusBar() {
  BackTexture.SetTexture(kBackTexture);
  FillTexture.SetTexture(kFillTexture);
  StartPieces(Pieces, kHeight, kBackCapWidth, kBottomV);
}

// The value is not limited, so beyond 1 or -1 the fill runs past the bar. Zero counts as red but
// has no length, so nothing of it shows.
void GUI_PlusMinusBar::SetValue(float value) {
  Value = Finite(value);
  const bool up = Value > 0.0f;
  for (int32_t i = FILL_START; i <= FILL_END; ++i)
    Pieces[i].SetColorGradient(up ? kGreenTop : kRedTop, up ? kGreenBottom : kRedBottom);
}

void GUI_PlusMinusBar::Resize() {
  const float left = static_cast<float>(Rect.left);
  const float right = static_cast<float>(Rect.right);
  const float width = right - left;
  const float cy = static_cast<float>(Rect.top + Rect.bottom) / 2.0f;
  const float cx = left + width / 2.0f;
  const float fillY = cy + kFillDrop;

  LayBackground(Pieces[BACK_LEFT], Pieces[BACK_MIDDLE], Pieces[BACK_RIGHT], Rect, kBackCapWidth,
                0.0f, kHeight);

  const float length = std::fabs(width / 2.0f * Value);
  float endCap = 0.0f;
  float startCap = 0.0f;
  float endU = 0.0f;
  // The end cap comes first, then the start cap once both fit, and the middle takes what is left.
  // A length of 8 shows U from 0.75 to 1; 20 gives an end cap of 16 and a middle of 4; 50 gives 8,
  // 26 and 16.
  if (length < kEndCapWidth) {
    // Only the cap's outer end shows.
    endCap = length;
    endU = 1.0f - length / (2.0f * kEndCapWidth);
  } else {
    endCap = kEndCapWidth;
    endU = 0.5f;
    if (length >= kEndCapWidth + kStartCapWidth) startCap = kStartCapWidth;
  }
  const float middle = std::max(0.0f, length - endCap - startCap);
  // Each layout starts again from unmirrored coordinates, so a second Resize with a negative value
  // does not mirror a piece already mirrored.
  Pieces[FILL_START].SetUV(0.0f, 0.0f, 0.25f, kBottomV);
  Pieces[FILL_MIDDLE].SetUV(0.25f, 0.0f, 0.5f, kBottomV);
  Pieces[FILL_END].SetUV(endU, 0.0f, 1.0f, kBottomV);
  // Outward from the centre: right for a value above 0, else mirrored left.
  const float sign = Value > 0.0f ? 1.0f : -1.0f;
  const float spans[3][2] = {{0.0f, startCap},
                             {startCap, startCap + middle},
                             {startCap + middle, startCap + middle + endCap}};
  for (int32_t i = 0; i < 3; ++i) {
    BaseSprite& piece = Pieces[FILL_START + i];
    const float a = cx + sign * spans[i][0];
    const float b = cx + sign * spans[i][1];
    // Leftward spans come out reversed: with the centre at 100, 8 to 34 becomes 92 and 66.
    // Ordering them keeps Width positive, without which MaybeDraw would drop the piece.
    Span(piece, std::min(a, b), std::max(a, b), fillY, kHeight);
    if (sign < 0.0f) piece.MirrorLeftRight();
  }
  for (BaseSprite& piece : Pieces) piece.ClampTexelsToPixels();
  GUI_WindowBase::Resize();
}

void GUI_PlusMinusBar::MaybeDraw(PMSPRITE piece) {
  if (piece >= 0 && piece < SPRITE_COUNT) DrawIfWide(Pieces[piece]);
}

void GUI_PlusMinusBar::Draw() {
  GEngine* engine = GEngine::GetEngine();
  engine->SetPointFilter();
  BackTexture.Set();
  Pieces[BACK_LEFT].DrawNoChecks();
  // On a bar narrower than its two 32-pixel caps the middle's width is negative, and this check
  // leaves it out.
  MaybeDraw(BACK_MIDDLE);
  MaybeDraw(BACK_RIGHT);
  FillTexture.Set();
  for (const PMSPRITE piece : {FILL_START, FILL_MIDDLE, FILL_END}) MaybeDraw(piece);
  engine->SetLinearFilter();
}

// The coordinates passed in are ignored; MouseInside decides, as in ProcessInput, so the clickable
// pointer and the click cover the same area.
bool GUI_PlusMinusBar::CheckClick(float, float) {
  if (!MouseInside()) return false;
  if (ClickCallback) ClickCallback(0);
  return true;
}

void GUI_PlusMinusBar::ProcessInput() {
  // Only a bar with a callback shows the clickable pointer, although CheckClick takes the click
  // either way.
  if (ClickCallback && MouseInside()) SetCursorClickable();
}
