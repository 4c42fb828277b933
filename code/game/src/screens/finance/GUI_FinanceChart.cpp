/*
 * Turns the budget's histories into seven lines in screen coordinates and draws them with their
 * grid, key, marker stacks and figure table. Initialise sets the rectangle, makes the markers,
 * takes the figures and ends in Resize, which works out layout_, crops the labels and calls
 * Populate. Populate fills lines_ from LineValue, scaled to layout_.grid, so a layout has to come
 * before it. Draw works from what these steps stored, plus the current turn, which splits each
 * line into a faded and a full part.
 */
#include "GUI_FinanceChart.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Graphs.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "GUI_TimelineCollection.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_TutorialPresenter.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// The grid's place in the chart: margins at the left and top, room for the
// key at the right and for the markers below.
constexpr int32_t kGridLeft = 40;
constexpr int32_t kGridTop = 90;
// Counts the left margin too, so at least 250 - 40 = 210 pixels stay free right of the grid; the
// key's frames start 180 + 18 = 198 pixels from the right edge and just clear it.
constexpr int32_t kGridRightRoom = 250;
constexpr int32_t kGridBottomRoom = 135;
// Added back after rounding, so 135 - 75 = 60 to 69 pixels stay free under the grid; a marker
// reaches 20 + 28 = 48 pixels below it.
constexpr int32_t kGridBottomOffset = 75;
// The same step as kGridSpacing, as an integer for the layout; change the two together.
constexpr int32_t kGridGrain = 10;
constexpr float kGridSpacing = 10.0f;
// The marker stacks: squares centred this far under the grid's bottom.
constexpr int32_t kMarkerSize = 56;
constexpr int32_t kMarkerDrop = 20;
// The key at the right: a row per line.
constexpr int32_t kKeyTop = 115;
constexpr int32_t kKeyStep = 40;
constexpr int32_t kKeyTextLeft = 160;
constexpr int32_t kKeyTextRise = 10;
constexpr int32_t kKeySwatchLeft = 180;
constexpr float kKeySwatchSize = 32.0f;
constexpr float kKeyFrameSize = 36.0f;
const char kKeyFrameTexture[] = "chartkey.dds";
// The figure table along the top, in rows of six texts.
constexpr int32_t kTableLeft = 20;
constexpr int32_t kTableTop = 10;
constexpr int32_t kTableRowStep = 20;
// Both side margins of the table, so twice kTableLeft.
constexpr int32_t kTableMargins = 40;
constexpr int32_t kLabelGap = 10;
constexpr size_t kFigureBytes = 128;

const char kTutorialName[] = "Charts";
// The world economy swings from -1 to 1.
constexpr float kEconomyOffset = 1.0f;
constexpr float kEconomyRange = 2.0f;

// Kept outside the chart because LineValue is static and runs once per point: without it a missing
// statistic would be reported 20 times at each Populate.
bool gReportedNoGDP = false;

// The test is written as "not above 0" so that a NaN, which fails every comparison, ends as 0 too.
float Limited(float value) {
  if (!(value > 0.0f)) return 0.0f;
  return value > 1.0f ? 1.0f : value;
}

float Shown(float value) {
  // Anything that rounds to nothing in two decimals shows as 0, not -0.
  return std::fabs(value) < 0.005f ? 0.0f : value;
}

// The texts go in as arguments, never as the format, so a percent sign in a translated or money
// text does no harm. Text past 127 bytes is cut by snprintf, which may split a multi-byte
// character; the resize then shortens the string to the length Utf8CutBytes gives.
std::string Format(const char* format, const std::string& a, const std::string& b = "") {
  char text[kFigureBytes];
  std::snprintf(text, sizeof(text), format, a.c_str(), b.c_str());
  std::string result = text;
  result.resize(Utf8CutBytes(result, kFigureBytes - 1));
  return result;
}

std::string Percent(float fraction) {
  return FormatSignedC(static_cast<double>(fraction) * 100.0, 2, false).text + "%";
}

}  // namespace

// Indexed by LINES, as kLineKeys is: a new line needs an entry at the same place in both and a
// case in LineValue.
const LibColor GUI_FinanceChart::kLineColours[kLineCount] = {
    {24, 24, 200, 255},  {200, 200, 200, 255}, {24, 200, 24, 255}, {200, 24, 24, 255},
    {24, 200, 200, 255}, {24, 24, 24, 255},    {200, 154, 24, 255}};

const char* const GUI_FinanceChart::kLineKeys[kLineCount] = {
    "FIN_DEBT",          "FIN_RESERVES",      "FIN_INCOME", "FIN_EXPENDITURE",
    "FIN_GLOBALECONOMY", "FIN_INTEREST_RATE", "FIN_GDP"};

// --- What the chart shows, without a window ---------------------------------------------

GUI_FinanceChart::Layout GUI_FinanceChart::LayoutFor(const RECT& chart) {
  // A chart of 1000 by 600 gets a grid 10 * (750 / 10) = 750 wide, with its bottom at 10 * (465 /
  // 10) + 75 = 535, table columns of 960 / 6 = 160 and labels of 150.
  Layout l;
  const int32_t w = chart.right - chart.left;
  const int32_t h = chart.bottom - chart.top;
  // Whole multiples of the grid's spacing; a chart too small for any grid
  // keeps an empty one rather than one turned inside out.
  const int32_t gridWidth = std::max(0, kGridGrain * ((w - kGridRightRoom) / kGridGrain));
  const int32_t gridBottom =
      std::max(kGridTop, kGridGrain * ((h - kGridBottomRoom) / kGridGrain) + kGridBottomOffset);
  l.grid = {chart.left + kGridLeft, chart.top + kGridTop, chart.left + kGridLeft + gridWidth,
            chart.top + gridBottom};
  const int32_t half = kMarkerSize / 2;
  const int32_t cy = l.grid.bottom + kMarkerDrop;
  for (int32_t i = 0; i < kMarkerStacks; ++i) {
    // Multiplying before dividing keeps the rounding error under a pixel for each stack; 750 / 19
    // rounded first would drift by up to 8 pixels at stack 18.
    const int32_t cx = l.grid.right - i * gridWidth / kMarkerStacks;
    l.markers[i] = {cx - half, cy - half, cx + half, cy + half};
  }
  l.columnWidth = (w - kTableMargins) / kFigureColumns;
  l.labelWidth = l.columnWidth - kLabelGap;
  return l;
}

// On turn 5, a is 14: points 0 to 14 are faded (15 of them) and points 14 to 19 full (6). Both
// parts contain point a, so the line has no gap where they meet.
GUI_FinanceChart::Split GUI_FinanceChart::SplitFor(int32_t turn) {
  Split s;
  // Before the first turn the whole history is the game's invented past.
  const int32_t a = std::clamp(kPoints - 1 - turn, 0, kPoints - 1);
  s.fadedCount = a > 0 ? a + 1 : 0;
  s.fullFrom = a;
  s.fullCount = kPoints - a;
  return s;
}

// Each case brings its history to a share of the grid's height, and Limited cuts off what lies
// outside 0 to 1. The budget and, for the GDP line, the statistics manager must exist; a missing
// simulation only puts the economy line at 0.
float GUI_FinanceChart::LineValue(int32_t line, int32_t back) {
  const SIM_FinanceManager* budget = SIM_GetFinanceManager();
  using F = SIM_FinanceManager;
  float v = 0.0f;
  switch (line) {
    case LINE_DEBT:
      v = budget->Scale(budget->GetHistory(F::HISTORY_DEBT, back));
      break;
    // Reserves are a debt below 0, so the same history with its sign turned serves both lines.
    case LINE_RESERVES:
      v = budget->Scale(-budget->GetHistory(F::HISTORY_DEBT, back));
      break;
    case LINE_INCOME:
      v = budget->Scale(budget->GetAnnualIncome(back));
      break;
    case LINE_EXPENDITURE:
      v = budget->Scale(budget->GetAnnualExpenditure(back));
      break;
    case LINE_GLOBALECONOMY: {
      const SIM_Simulation* simulation = SIM_GetSimulation();
      const SIM_Neuron* economy =
          simulation ? simulation->GetGlobal(SIM_Simulation::GLOBAL_ECONOMY) : nullptr;
      // Maps -1 to 0, 0 to the middle of the grid and 1 to its top.
      v = economy ? (economy->GetHistory(back) + kEconomyOffset) / kEconomyRange : 0.0f;
      break;
    }
    case LINE_INTEREST_RATE: {
      // With no highest rate there is nothing to measure against.
      const float top = kInterestHeadroom * F::GetInterestRateMax();
      // With a highest rate of 0.10 the top of the grid stands for 0.12, so a rate of 0.06 lies at
      // half height and the highest rate itself at 0.83.
      v = top > 0.0f ? budget->GetHistory(F::HISTORY_INTEREST_RATE, back) / top : 0.0f;
      break;
    }
    case LINE_GDP: {
      const SIM_SimValue* gdp = SIM_GetSimValueManager()->GetSimValue("GDP");
      if (!gdp && !gReportedNoGDP) {
        gReportedNoGDP = true;
        TalmericAssert(false, __FILE__, __LINE__, "pgdp");
      }
      v = gdp ? gdp->GetHistory(back) : 0.0f;
      break;
    }
    default:
      break;
  }
  return Limited(v);
}

std::string GUI_FinanceChart::MoneyText(const SIM_Mission* mission, float amount) {
  const float shown = Shown(amount);
  return mission ? mission->GetGUIAmount(shown) : FormatFloatC(static_cast<double>(shown), 2);
}

// Labels and values share their index, and the two sign tests pick label and value together, so a
// negative balance or debt appears as a positive amount under its own title.
GUI_FinanceChart::Figures GUI_FinanceChart::FiguresFor(const SIM_FinanceManager& budget,
                                                       const SIM_Mission* mission) {
  Figures f;
  const std::string quarter = GTranslation::GetString("QTR");
  // A balance of exactly 0 is titled a deficit, and a debt of exactly 0 reserves; MoneyText turns
  // the negated 0 back into a plain one.
  const bool surplus = budget.GetBalance() > 0.0f;
  const bool debt = budget.GetDebt() > 0.0f;
  const char* const keys[kFigureCount] = {
      "FIN_CREDITRATING",
      "FIN_INTERESTRATE",
      "FIN_RATIO",
      "FINANCE_SUMMARY_INCOME",
      "FINANCE_SUMMARY_EXPENDITURE",
      surplus ? "FINANCE_SUMMARY_SURPLUS" : "FINANCE_SUMMARY_DEFICIT",
      debt ? "FINANCE_SUMMARY_DEBT" : "FINANCE_SUMMARY_RESERVES"};
  for (int32_t k = 0; k < kFigureCount; ++k) f.labels[k] = GTranslation::GetString(keys[k]);
  f.values[0] = budget.GetCreditRatingName();
  f.values[1] = Percent(budget.GetInterestRate());
  f.values[2] = Percent(budget.GetDebtToGDP());
  f.values[3] = Format("%s/%s", MoneyText(mission, budget.GetIncome()), quarter);
  // Spending is shown as money going out; nothing spent needs no sign.
  const float spent = Shown(budget.GetExpenditure());
  // The sign is chosen after rounding: spending of 0.004 has become 0 by now and gets no minus.
  f.values[4] = Format(spent != 0.0f ? "-%s/%s" : "%s/%s", MoneyText(mission, spent), quarter);
  f.values[5] = Format(
      "%s/%s", MoneyText(mission, surplus ? budget.GetBalance() : -budget.GetBalance()), quarter);
  f.values[6] = MoneyText(mission, debt ? budget.GetDebt() : -budget.GetDebt());
  return f;
}

void GUI_FinanceChart::ForgetReports() { gReportedNoGDP = false; }

// --- The chart ---------------------------------------------------------------------------

GUI_FinanceChart::GUI_FinanceChart() {
  for (int32_t k = 0; k < kLineCount; ++k) {
    names_[k] = GTranslation::GetString(kLineKeys[k]);
    lines_[k].colour = kLineColours[k];
  }
  keyFrame_.SetTexture(kKeyFrameTexture);
  keyFrame_.Width = keyFrame_.Height = kKeyFrameSize;
  keySwatch_.Width = keySwatch_.Height = kKeySwatchSize;
  // The fixed labels are known now; the last two wait for the budget.
  const char* const fixed[] = {"FIN_CREDITRATING", "FIN_INTERESTRATE", "FIN_RATIO",
                               "FINANCE_SUMMARY_INCOME", "FINANCE_SUMMARY_EXPENDITURE"};
  // These keys repeat the first five of FiguresFor, in the same order; Initialise replaces the
  // whole table.
  for (size_t k = 0; k < sizeof(fixed) / sizeof(fixed[0]); ++k)
    figures_.labels[k] = GTranslation::GetString(fixed[k]);
}

GUI_FinanceChart::~GUI_FinanceChart() = default;

// The order matters: Resize lays out from Rect, places the markers and crops the labels in
// figures_, so all three must be there first. The finance and mission managers must exist.
void GUI_FinanceChart::Initialise(const RECT& content) {
  screenkit::Place(this, content);
  InitPopups();
  figures_ = FiguresFor(*SIM_GetFinanceManager(), SIM_GetMissions()->GetCurrentOrNull());
  Resize();
}

void GUI_FinanceChart::Populate() {
  for (int32_t line = 0; line < kLineCount; ++line) BuildLineData(line);
}

void GUI_FinanceChart::BuildLineData(int32_t line) {
  if (line < 0 || line >= kLineCount) return;
  const RECT& g = layout_.grid;
  const float gridHeight = static_cast<float>(g.bottom - g.top);
  const float step = static_cast<float>(g.right - g.left) / static_cast<float>(kPoints - 1);
  for (int32_t back = 0; back < kPoints; ++back) {
    // Quarter 0, the present, is the last point, at the grid's right edge, and quarter 19 the
    // first, at its left. Screen y grows downwards, so the height is taken off the bottom: a value
    // of 0.5 on a grid 445 high lies 222.5 pixels above it.
    V2& point = lines_[line].points[kPoints - 1 - back];
    point.x = static_cast<float>(g.right) - static_cast<float>(back) * step;
    point.y = static_cast<float>(g.bottom) - LineValue(line, back) * gridHeight;
  }
}

// May be called again, since the old stacks go first. New stacks have no place until the next
// Resize.
void GUI_FinanceChart::InitPopups() {
  for (GUI_TimelineCollection*& stack : markers_) {
    if (!stack) continue;
    // Taken out of the child list before it is deleted, so the window never holds a pointer to a
    // dead child.
    RemoveChild(stack);
    std::unique_ptr<GUI_TimelineCollection> gone(stack);
    stack = nullptr;
  }
  const SIM_Gameplay* gameplay = SIM_GetGameplay();
  const int32_t turn = gameplay ? gameplay->GetCurrentTurn() : 0;
  for (int32_t i = 0; i < kMarkerStacks; ++i) {
    auto stack = std::make_unique<GUI_TimelineCollection>();
    markers_[i] = stack.get();
    AddChild(stack.release());
    // Early in a game this goes below 0: on turn 3, stack 4 is given turn -1.
    markers_[i]->Initialise(turn - i, nullptr);
  }
}

// layout_ comes first because the markers, the crop width and the points are all taken from it.
void GUI_FinanceChart::Resize() {
  layout_ = LayoutFor(Rect);
  for (int32_t i = 0; i < kMarkerStacks; ++i) {
    if (!markers_[i]) continue;
    const RECT& r = layout_.markers[i];
    screenkit::Place(markers_[i], r);
  }
  // Set before cropping, so the labels are measured in the font DrawFigures uses.
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  for (int32_t k = 0; k < kFigureCount; ++k)
    cropped_[k] = text->GetCroppedToDots(std::max(layout_.labelWidth, 0), figures_.labels[k]);
  Populate();
  GUI_WindowBase::Resize();
}

void GUI_FinanceChart::Draw() {
  if (!BVisible) return;
  // Reached only once the tab is visible, so the tutorial waits until the player first opens the
  // chart.
  if (firstDraw_) {
    firstDraw_ = false;
    SIM_GetTutorialPresenter()->StartTutorial(kTutorialName);
  }
  GUI_GraphBase::DrawGrid(layout_.grid, kGridSpacing);
  // Lines go over the grid and markers over the lines; the figures' text is only queued by
  // DrawFigures and comes out with the last call here.
  DrawLines();
  DrawChildren();
  DrawKeys();
  DrawFigures();
  GetTextEngine()->ProcessTextQueue(-1);
}

void GUI_FinanceChart::AddDrawnContent(std::vector<RECT>* content) const {
  // A point's dot is four times the line's width across.
  const auto dot = static_cast<int32_t>(2.0f * kLineWidth);
  const RECT& g = layout_.grid;
  content->push_back({g.left - dot, g.top - dot, g.right + dot, g.bottom + dot});
  const auto frame = static_cast<int32_t>(kKeyFrameSize / 2.0f);
  // Spans from 198 pixels left of the chart's right edge to that edge, and from 115 - 18 = 97 to
  // 115 + 240 + 18 = 373 below its top.
  content->push_back({Rect.right - kKeySwatchLeft - frame, Rect.top + kKeyTop - frame, Rect.right,
                      Rect.top + kKeyTop + (kLineCount - 1) * kKeyStep + frame});
}

// Without a running game the turn counts as 0, which leaves only the newest point in full colour.
void GUI_FinanceChart::DrawLines() const {
  const SIM_Gameplay* gameplay = SIM_GetGameplay();
  const Split split = SplitFor(gameplay ? gameplay->GetCurrentTurn() : 0);
  // In order, so the last line (GDP) lies on top.
  for (const Line& line : lines_) {
    LibColor faded = line.colour;
    faded.a = static_cast<int32_t>(kFadedAlpha);
    if (split.fadedCount > 0)
      GUI_SpriteLine::Draw(line.points.data(), split.fadedCount, BaseSprite::PackColour(faded),
                           kLineWidth);
    GUI_SpriteLine::Draw(line.points.data() + split.fullFrom, split.fullCount,
                         BaseSprite::PackColour(line.colour), kLineWidth);
  }
}

void GUI_FinanceChart::DrawKeys() {
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  GEngine* engine = GEngine::GetEngine();
  for (int32_t k = 0; k < kLineCount; ++k) {
    const float y = static_cast<float>(Rect.top + kKeyTop + k * kKeyStep);
    text->AddQueueString(names_[k], static_cast<float>(Rect.right - kKeyTextLeft),
                         y - static_cast<float>(kKeyTextRise), GUI_Host::TextColourBlack, 0.0f,
                         LibTextEngine::ALIGN_LEFT);
    keySwatch_.SetVertexColor(lines_[k].colour);
    keySwatch_.PlaceLocal(static_cast<float>(Rect.right - kKeySwatchLeft), y);
    // The frame drawn in the pass before may have left its texture set, and the swatch is plain
    // colour.
    engine->SetTexture(nullptr);
    keySwatch_.Draw();
    keyFrame_.PlaceLocal(keySwatch_.GetCenterX(), keySwatch_.GetCenterY());
    keyFrame_.Draw();
  }
  text->ProcessTextQueue(-1);
}

void GUI_FinanceChart::DrawFigures() const {
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  // Label and value side by side, three figures to a row.
  for (int32_t k = 0; k < kFigureCount; ++k) {
    // Figure 4 goes to row 1, columns 2 and 3; figure 6 stands alone in row 2, at 10 + 40 = 50
    // pixels down and so above the grid, which starts at 90.
    const int32_t row = k / (kFigureColumns / 2);
    const int32_t column = 2 * (k % (kFigureColumns / 2));
    const float y = static_cast<float>(Rect.top + kTableTop + row * kTableRowStep);
    const float x = static_cast<float>(Rect.left + kTableLeft + column * layout_.columnWidth);
    text->AddQueueString(cropped_[k], x, y, GUI_Host::TextColourBlack, 0.0f,
                         LibTextEngine::ALIGN_LEFT);
    text->AddQueueString(figures_.values[k], x + static_cast<float>(layout_.columnWidth), y,
                         GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  }
}
