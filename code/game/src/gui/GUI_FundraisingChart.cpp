/*
 * Measures and paints a two-sided chart of fund histories. Static functions do the sums from their
 * arguments alone. Initialise fixes the number of points and the money scale, then calls Resize,
 * which turns the current funds into rectangles, line heights, pie slices and connector corners.
 * Draw paints from those stored results without asking SIM_Fundraising again, so changed funds
 * show only after another Resize, and a changed scale only after another Initialise. Draw itself
 * advances just the timer that uncovers the lines.
 */
#include "GUI_FundraisingChart.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Graphs.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "SIM_Fundraising.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "TextEngineUTF8.h"

#include <algorithm>
#include <memory>

namespace {

// The grid: a margin at the left, the title above it, room at the right
// for the key lines and the boxes.
constexpr int32_t kGridLeft = 10;
constexpr int32_t kGridTop = 40;
constexpr int32_t kGridRightRoom = 310;
// The grid's sides are whole multiples of this. Keep it a multiple of kGridSpacing, or the lines
// in DrawGrid no longer land on the top and right edges.
constexpr int32_t kGridGrain = 10;
constexpr float kGridSpacing = 10.0f;
constexpr int32_t kTitleRise = 30;
// The key lines run from the grid to the connectors; the boxes start
// further right and run to the chart's edge.
constexpr int32_t kKeyLineLeft = 10;
constexpr int32_t kKeyLineRight = 70;
constexpr int32_t kBoxLeft = 140;
constexpr int32_t kBoxOuter = 20;
constexpr int32_t kBoxInner = 30;
// Just enough to take in the swatches, which reach 21 above a box and 23 below it; change it
// together with kSwatchFar and kSwatchBelow.
constexpr int32_t kBoxGrowth = 23;
// The pies fill the box less this much of its height.
constexpr int32_t kPieInset = 40;
constexpr int32_t kLabelRise = 30;
// The key swatches at a box's left edge.
constexpr int32_t kSwatchWidth = 18;
constexpr int32_t kSwatchFar = 21;
constexpr int32_t kSwatchNear = 2;
constexpr int32_t kSwatchBelow = 23;
constexpr float kSwatchLabelLeft = 22.0f;
constexpr float kSwatchLabelRise = 23.0f;
// The connectors' narrow end.
constexpr float kConnectorHalfEdge = 2.0f;
constexpr int32_t kConnectorAlpha = 32;
const LibColor kPlayerTint = {32, 240, 32, 255};
const LibColor kOpponentTint = {240, 32, 32, 255};

// A share of the scale, kept on the grid; no NaN.
float OnGrid(float share) {
  // The test is negated because a NaN fails every ordering comparison: share <= 0 would let it
  // through, while this turns it into 0.
  if (!(share > 0.0f)) return 0.0f;
  return share > 1.0f ? 1.0f : share;
}

float CentreY(const RECT& r) { return static_cast<float>(r.top + r.bottom) / 2.0f; }

}  // namespace

const LibColor GUI_FundraisingChart::kSwatchColours[4] = {
    {32, 240, 32, 255}, {16, 150, 16, 255}, {240, 32, 32, 255}, {150, 16, 16, 255}};

// --- What the chart shows, without a window ---------------------------------------------

GUI_FundraisingChart::Layout GUI_FundraisingChart::LayoutFor(const RECT& chart, bool playerAhead) {
  // A chart from (0, 0) to (700, 300) gets a grid from (10, 40) to (400, 300) with centreY 170.
  // The upper box runs from (540, 60) to (700, 140), the lower from (540, 200) to (700, 280), and
  // the pie radius is min(80 - 40, 80 / 2, 160 / 2) = 40.
  Layout l;
  const int32_t w = chart.right - chart.left;
  const int32_t h = chart.bottom - chart.top;
  const int32_t left = chart.left + kGridLeft;
  const int32_t top = chart.top + kGridTop;
  // A chart too small for a grid keeps an empty one.
  const int32_t right = left + std::max(0, kGridGrain * ((w - kGridRightRoom) / kGridGrain));
  const int32_t bottom = top + std::max(0, kGridGrain * ((h - kGridTop) / kGridGrain));
  l.grid = {left, top, right, bottom};
  l.centreY = (top + bottom) / 2;
  const RECT upper = {right + kBoxLeft, top + kBoxOuter, chart.right, l.centreY - kBoxInner};
  const RECT lower = {right + kBoxLeft, l.centreY + kBoxInner, chart.right, bottom - kBoxOuter};
  l.boxes[SIDE_PLAYER] = playerAhead ? upper : lower;
  l.boxes[SIDE_OPPONENT] = playerAhead ? lower : upper;
  for (int32_t side = 0; side < 2; ++side) {
    const RECT& b = l.boxes[side];
    l.grown[side] = {b.left, b.top - kBoxGrowth, b.right, b.bottom + kBoxGrowth};
    l.swatches[2 * side] = {b.left, b.top - kSwatchFar, b.left + kSwatchWidth, b.top - kSwatchNear};
    l.swatches[2 * side + 1] = {b.left, b.bottom + kSwatchNear, b.left + kSwatchWidth,
                                b.bottom + kSwatchBelow};
  }
  // Boxes taller than 80 px would give a pie wider than its box, over the
  // labels above and below it: the pie then fills the box and no more.
  const RECT& mine = l.boxes[SIDE_PLAYER];
  // One box can stand for both: the grid's height is a multiple of ten, hence even, so centreY is
  // its exact middle and each box is half the grid's height less 50.
  const int32_t height = mine.bottom - mine.top;
  const int32_t designed = height - kPieInset;
  l.pieRadius =
      designed > 0 ? std::min({designed, height / 2, (mine.right - mine.left) / 2}) : designed;
  return l;
}

int32_t GUI_FundraisingChart::PointsFor(int32_t termLength) {
  return std::clamp(termLength, 0, kMaxPoints);
}

// Both sides are scanned into one peak so that the two lines share a scale. Starting at zero
// ignores negative entries, and std::max with the peak as its first argument ignores a NaN. A
// highest fund of 200 gives 220, which puts its point at about 91 percent of the grid's height.
float GUI_FundraisingChart::PeakFor(const SIM_Fundraising& funds, int32_t n) {
  float peak = 0.0f;
  for (int32_t i = 0; i < std::min(n, kMaxPoints); ++i) {
    peak = std::max(peak, funds.GetPlayerHistory(i));
    peak = std::max(peak, funds.GetOpponentHistory(i));
  }
  peak *= kPeakHeadroom;
  // No money on record still needs a scale (and a NaN is none).
  return peak >= kMinPeak ? peak : kMinPeak;
}

// Whole division plus one pixel: a grid 390 wide with 33 points gives 11 + 1 = 12, so the 32
// segments cover 384 pixels. With no points the branch avoids a division by zero, and LineSegments
// then lets nothing be drawn.
int32_t GUI_FundraisingChart::StepFor(int32_t gridWidth, int32_t n) {
  return n > 0 ? gridWidth / n + 1 : gridWidth + 1;
}

int32_t GUI_FundraisingChart::LineSegments(int32_t n) { return std::max(n - 1, 0); }

float GUI_FundraisingChart::DonorShare(float donations, float funds) {
  // Spending may leave the funds below what the donors gave.
  return funds > 0.0f ? OnGrid(donations / funds) : 0.0f;
}

// --- The chart ---------------------------------------------------------------------------

GUI_FundraisingChart::GUI_FundraisingChart() {
  you_ = GTranslation::GetString("ELECT_FUNDRAISE_YOU");
  opponent_ = GTranslation::GetString("ELECT_FUNDRAISE_OPPONENT");
  members_ = GTranslation::GetString("FUND_CHART_MEMBER");
  donors_ = GTranslation::GetString("FUND_CHART_DONOR");
  picture_.SetTexture(kPicture);
  picture_.SetVertexColor(255, 255, 255, kPictureAlpha);
  for (GUI_SimplePieChartSegment*& segment : segments_) {
    // Ownership is released into AddChild; segments_ keeps plain pointers for Resize, and this
    // class never deletes them. The slices are made in the order of SEGMENT.
    auto made = std::make_unique<GUI_SimplePieChartSegment>();
    made->BClaimsMouse = false;
    segment = made.get();
    AddChild(made.release());
  }
  // PlaceConnector writes only x and y, so the other vertex values have to come from here. The
  // colour stays zero until Initialise sets the tint.
  for (BaseSprite& connector : connectors_)
    for (_D3DTLVERTEX& corner : connector.Verts) corner = {0.0f, 0.0f, 0.0f, 1.0f, 0u, 0.0f, 0.0f};
}

GUI_FundraisingChart::~GUI_FundraisingChart() = default;

// The order matters: PeakFor needs points_, and Resize needs both, dividing by peak_ for the
// heights. Without a current mission there are no points, peak_ is kMinPeak and no fund lines are
// drawn. The reveal timer is not reset, so calling this again does not replay the reveal.
void GUI_FundraisingChart::Initialise() {
  title_ = GTranslation::GetString("ELECT_FUNDRAISING_HISTORY");
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
  points_ = PointsFor(mission ? mission->GetTermLength() : 0);
  peak_ = PeakFor(*SIM_GetFundraising(), points_);
  connectors_[SIDE_PLAYER].SetVertexColor(kPlayerTint.r, kPlayerTint.g, kPlayerTint.b,
                                          kConnectorAlpha);
  connectors_[SIDE_OPPONENT].SetVertexColor(kOpponentTint.r, kOpponentTint.g, kOpponentTint.b,
                                            kConnectorAlpha);
  Resize();
}

void GUI_FundraisingChart::InitialiseFor(const RECT& chart) {
  screenkit::Place(this, chart);
  Initialise();
}

double GUI_FundraisingChart::Reveal() const {
  return std::clamp(reveal_.Total / kRevealMs, 0.0, 1.0);
}

// Shapes a wedge from the end of the key line to the tinted box. The narrow end is 4 pixels high,
// matching kLineWidth. For a box from y 60 to 140 beside a grid ending at x 400, it starts at x
// 470 between y 98 and 102 and opens at x 540 to y 37 and 163.
void GUI_FundraisingChart::PlaceConnector(BaseSprite* connector, const RECT& box,
                                          const RECT& grown) const {
  const float x = static_cast<float>(layout_.grid.right + kKeyLineRight);
  const float y = CentreY(box);
  _D3DTLVERTEX* v = connector->Verts;
  v[BaseSprite::TOP_LEFT].x = x;
  v[BaseSprite::TOP_LEFT].y = y - kConnectorHalfEdge;
  v[BaseSprite::BOTTOM_LEFT].x = x;
  v[BaseSprite::BOTTOM_LEFT].y = y + kConnectorHalfEdge;
  v[BaseSprite::TOP_RIGHT].x = static_cast<float>(grown.left);
  v[BaseSprite::TOP_RIGHT].y = static_cast<float>(grown.top);
  v[BaseSprite::BOTTOM_RIGHT].x = static_cast<float>(grown.left);
  v[BaseSprite::BOTTOM_RIGHT].y = static_cast<float>(grown.bottom);
}

// Reads the funds afresh but keeps the peak_ and points_ of the last Initialise, so the boxes may
// change places while the scale stays. A history entry now above peak_ is held at the grid's top.
void GUI_FundraisingChart::Resize() {
  const SIM_Fundraising* funds = SIM_GetFundraising();
  const bool playerAhead = funds->GetPlayerFunds() > funds->GetOpponentFunds();
  layout_ = LayoutFor(Rect, playerAhead);
  const RECT& g = layout_.grid;
  const float gh = static_cast<float>(g.bottom - g.top);

  picture_.Width = 2.0f * gh;
  picture_.Height = gh;
  picture_.PlaceLocal(static_cast<float>(g.left + g.right) / 2.0f,
                      static_cast<float>(layout_.centreY));

  // Screen y grows downwards, so the share is taken off the bottom: on a grid from 40 to 300, a
  // share of 0.5 gives 300 - 260 * 0.5 = 170.
  for (int32_t i = 0; i < points_; ++i) {
    heights_[SIDE_PLAYER][i] =
        static_cast<float>(g.bottom) - gh * OnGrid(funds->GetPlayerHistory(i) / peak_);
    heights_[SIDE_OPPONENT][i] =
        static_cast<float>(g.bottom) - gh * OnGrid(funds->GetOpponentHistory(i) / peak_);
  }

  // Boxes too small for a pie keep the pies they had.
  if (layout_.pieRadius > 0) {
    const float radius = static_cast<float>(layout_.pieRadius);
    const struct {
      float donations, funds;
      int32_t members;
    } sides[2] = {
        {funds->GetPlayerDonations(), funds->GetPlayerFunds(), PLAYER_MEMBERS},
        {funds->GetOpponentDonations(), funds->GetOpponentFunds(), OPPONENT_MEMBERS},
    };
    for (int32_t side = 0; side < 2; ++side) {
      const RECT& box = layout_.boxes[side];
      const V2 centre = {static_cast<float>(box.left + box.right) / 2.0f, CentreY(box)};
      // Members take the angles from 0 to the split and donors the rest: a donor share of 0.25
      // puts the split at 270. Without donations the donors' slice runs from 360 to 360 and has no
      // area.
      const float split = (1.0f - DonorShare(sides[side].donations, sides[side].funds)) * 360.0f;
      const int32_t m = sides[side].members;
      segments_[m]->Init(centre, 0.0f, split, kSwatchColours[m], radius);
      segments_[m + 1]->Init(centre, split, 360.0f, kSwatchColours[m + 1], radius);
    }
  }

  for (int32_t side = 0; side < 2; ++side)
    PlaceConnector(&connectors_[side], layout_.boxes[side], layout_.grown[side]);
  GUI_WindowBase::Resize();
}

// Paint order decides what covers what: the tinted boxes lie under the grid and lines, while the
// pies and swatches come after the queued text. A hidden chart returns before DrawLine, so drawing
// it does not start the reveal.
void GUI_FundraisingChart::Draw() {
  if (!BVisible) return;
  GEngine* engine = GEngine::GetEngine();
  engine->FillRect(&layout_.grown[SIDE_PLAYER], kPlayerBoxColour);
  engine->FillRect(&layout_.grown[SIDE_OPPONENT], kOpponentBoxColour);
  engine->SetTexture(nullptr);
  for (BaseSprite& connector : connectors_) connector.DrawNoChecks();

  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  const RECT& g = layout_.grid;
  text->AddQueueString(title_, static_cast<float>(g.left), static_cast<float>(g.top - kTitleRise),
                       GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  DrawGrid();
  DrawLine();

  const uint32_t colours[2] = {kPlayerColour, kOpponentColour};
  const std::string* labels[2] = {&you_, &opponent_};
  const float keyLeft = static_cast<float>(g.right + kKeyLineLeft);
  // DrawLine may return before it clears the texture, leaving whatever drawing the grid's picture
  // had set, so the key lines clear it for themselves.
  engine->SetTexture(nullptr);
  for (int32_t side = 0; side < 2; ++side) {
    const RECT& box = layout_.boxes[side];
    const float y = CentreY(box);
    engine->RenderThickLine({keyLeft, y}, {static_cast<float>(g.right + kKeyLineRight), y},
                            kLineWidth, colours[side]);
    text->AddQueueString(*labels[side], keyLeft, y - kLabelRise, GUI_Host::TextColourBlack, 0.0f,
                         LibTextEngine::ALIGN_LEFT);
    text->AddQueueString(members_, static_cast<float>(box.left) + kSwatchLabelLeft,
                         static_cast<float>(box.top) - kSwatchLabelRise, GUI_Host::TextColourBlack,
                         0.0f, LibTextEngine::ALIGN_LEFT);
    text->AddQueueString(donors_, static_cast<float>(box.left) + kSwatchLabelLeft,
                         static_cast<float>(box.bottom), GUI_Host::TextColourBlack, 0.0f,
                         LibTextEngine::ALIGN_LEFT);
  }
  text->ProcessTextQueue(-1);
  DrawChildren();
  for (int32_t k = 0; k < 4; ++k)
    engine->FillRect(&layout_.swatches[k], BaseSprite::PackColour(kSwatchColours[k]));
}

void GUI_FundraisingChart::DrawGrid() {
  const RECT& g = layout_.grid;
  GEngine* engine = GEngine::GetEngine();
  engine->FillRect(&g, GUI_GraphBase::kFillColour);
  engine->ClipViewport(g);
  picture_.Draw();
  engine->RestoreViewport();
  // The grid's lines over the picture (DrawGrid would fill over it).
  const float left = static_cast<float>(g.left);
  const float right = static_cast<float>(g.right);
  const float top = static_cast<float>(g.top);
  // The height is a multiple of the spacing, so y ends exactly on the top and the line after the
  // loop is the top edge: 260 pixels give 26 lines plus that one.
  float y = static_cast<float>(g.bottom);
  while (y > top) {
    engine->RenderLine(left, y, right, y, GUI_GraphBase::kLineColour);
    y -= kGridSpacing;
  }
  engine->RenderLine(left, y, right, y, GUI_GraphBase::kLineColour);
  for (float x = left; x <= right; x += kGridSpacing)
    engine->RenderLine(x, top, x, static_cast<float>(g.bottom), GUI_GraphBase::kLineColour);
}

void GUI_FundraisingChart::DrawLine() {
  linesDrawn_ = 0;
  if (reveal_.IsPaused()) reveal_.StartTimer();
  reveal_.Update();
  const double progress = reveal_.Total / kRevealMs;
  // Nothing of the lines is uncovered yet.
  if (!(progress > 0.0)) return;
  const RECT& g = layout_.grid;
  const int32_t width = g.right - g.left;
  GEngine* engine = GEngine::GetEngine();
  // At 500 ms a grid 390 wide shows its left 195 pixels. Clipping only hides: every segment is
  // still submitted, so linesDrawn_ counts covered ones too, 64 for 33 points.
  const bool clipped = progress < 1.0;
  if (clipped) {
    // The lines' own thickness stays whole along the grid's edges.
    const int32_t half = static_cast<int32_t>(kLineWidth / 2.0f);
    engine->ClipViewport(g.left, g.top - half,
                         g.left + static_cast<int32_t>(progress * static_cast<double>(width)),
                         g.bottom + half);
  }
  const int32_t step = StepFor(width, points_);
  engine->SetTexture(nullptr);
  for (int32_t i = 0; i < LineSegments(points_); ++i) {
    const float x0 = static_cast<float>(g.right - i * step);
    const float x1 = static_cast<float>(g.right - (i + 1) * step);
    engine->RenderThickLine({x0, heights_[SIDE_PLAYER][i]}, {x1, heights_[SIDE_PLAYER][i + 1]},
                            kLineWidth, kPlayerColour);
    engine->RenderThickLine({x0, heights_[SIDE_OPPONENT][i]}, {x1, heights_[SIDE_OPPONENT][i + 1]},
                            kLineWidth, kOpponentColour);
    linesDrawn_ += 2;
  }
  if (clipped) engine->RestoreViewport();
}
