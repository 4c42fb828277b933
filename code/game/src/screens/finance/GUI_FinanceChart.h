// The finance window's chart tab: the last 20 quarters of the country's
// money as seven lines on a grid (debt, reserves, income, expenditure, the
// world economy, the interest rate and GDP), a key of the lines at the
// right, a table of this quarter's figures along the top and, under the
// grid, the change markers of the last 19 turns. Quarters from before the
// game's first turn are drawn faded.
//
// The finance window builds it with Initialise (the rectangle of its chart
// tab) and calls Refresh after a policy was cancelled. It reads the budget
// (SIM_FinanceManager), the world economy's global neuron, the "GDP"
// statistic, the mission's money texts and the change log; the lines are
// read again at every layout and refresh, the figure table and the
// markers only when it is built, so they show the moment the window opened.
// It keeps no pointer into the game, and it lives as long as its window.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "BaseSprite.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"
#include "SIM_FinanceManager.h"

class GUI_TimelineCollection;
class SIM_Mission;

class GUI_FinanceChart : public GUI_WindowBase {
 public:
  enum LINES : int32_t {
    LINE_DEBT = 0,
    LINE_RESERVES = 1,
    LINE_INCOME = 2,
    LINE_EXPENDITURE = 3,
    LINE_GLOBALECONOMY = 4,
    LINE_INTEREST_RATE = 5,
    LINE_GDP = 6
  };
  static constexpr int32_t kLineCount = 7;
  // One point per quarter of the budget's histories, the oldest at the left.
  static constexpr int32_t kPoints = SIM_FinanceManager::kHistorySize;
  // One marker stack per turn but the oldest point's.
  static constexpr int32_t kMarkerStacks = kPoints - 1;
  static constexpr int32_t kFigureCount = 7;
  static constexpr int32_t kFigureColumns = 6;
  // The interest line reaches the top at this multiple of the highest rate.
  static constexpr float kInterestHeadroom = 1.2f;
  static constexpr uint32_t kFadedAlpha = 0x40;
  static constexpr float kLineWidth = 3.0f;

  // Where everything goes in the chart's rectangle.
  struct Layout {
    RECT grid = {0, 0, 0, 0};
    // Stack i, for the turn i turns back, under point 19 - i.
    std::array<RECT, kMarkerStacks> markers{};
    // The figure table's columns and the width its labels are cropped to.
    int32_t columnWidth = 0;
    int32_t labelWidth = 0;
  };
  static Layout LayoutFor(const RECT& chart);

  // How a line is drawn on the given turn: with a = 19 - turn (0 to 19),
  // the quarters before the first turn, points 0 to a, faded, then points
  // a to 19 in full colour; from turn 19 on the whole line in full colour.
  struct Split {
    int32_t fadedCount = 0;  // a + 1 when a is above 0, else 0
    int32_t fullFrom = 0;    // a
    int32_t fullCount = 0;   // 20 - a
  };
  static Split SplitFor(int32_t turn);

  // A line's height at quarter `back` quarters ago as a share of the grid,
  // 0 to 1 (a NaN is 0). A missing "GDP" statistic is reported once
  // ("pgdp") and lies on the baseline, as does the interest line while the
  // highest rate is 0.
  static float LineValue(int32_t line, int32_t back);
  // What the figure table shows: label keys, as translated, and values.
  struct Figures {
    std::array<std::string, kFigureCount> labels;
    std::array<std::string, kFigureCount> values;
  };
  static Figures FiguresFor(const SIM_FinanceManager& budget, const SIM_Mission* mission);
  // The money text of an amount as the mission writes it, never "-0".
  static std::string MoneyText(const SIM_Mission* mission, float amount);
  static const LibColor kLineColours[kLineCount];
  static const char* const kLineKeys[kLineCount];
  // Every fault is owed its report again (tests, a new game).
  static void ForgetReports();

  GUI_FinanceChart();
  ~GUI_FinanceChart() override;

  // Takes the chart tab's rectangle, builds the markers and the figure
  // table, lays the chart out and draws its lines.
  void Initialise(const RECT& content);
  // Every line read again from the histories; the table and the markers
  // stay as they were.
  void Populate();
  void Refresh() { Populate(); }
  // One line's 20 points on the current grid; a line past the last lies on
  // the baseline.
  void BuildLineData(int32_t line);
  // The 19 marker stacks, for this turn and the 18 before it.
  void InitPopups();

  void Draw() override;
  void Resize() override;
  // The grid with its lines, and the key beside it.
  void AddDrawnContent(std::vector<RECT>* content) const override;

  const Layout& Places() const { return layout_; }
  const V2* Points(int32_t line) const { return lines_[line].points.data(); }
  const std::array<GUI_TimelineCollection*, kMarkerStacks>& Markers() const { return markers_; }
  const Figures& Table() const { return figures_; }
  const std::array<std::string, kFigureCount>& CroppedLabels() const { return cropped_; }
  const std::array<std::string, kLineCount>& LineNames() const { return names_; }
  bool FirstDraw() const { return firstDraw_; }

 private:
  struct Line {
    LibColor colour = {0, 0, 0, 255};
    std::array<V2, kPoints> points{};
  };

  void DrawLines() const;
  void DrawKeys();
  void DrawFigures() const;

  std::array<std::string, kLineCount> names_;
  CTexturedSprite keyFrame_;
  BaseSprite keySwatch_;
  Layout layout_;
  std::array<Line, kLineCount> lines_;
  std::array<GUI_TimelineCollection*, kMarkerStacks> markers_{};  // children
  Figures figures_;
  std::array<std::string, kFigureCount> cropped_;
  bool firstDraw_ = true;
};
