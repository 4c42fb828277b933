// The top strip without a window, on the default game: its layout for the
// back buffer's width (the compact strip at 1024 and below, the money
// box's width and columns, the capital box with and without its option),
// the control panel's buttons, the next-turn button's state in the gate's
// order, the gate itself with each window's entry installed and empty, the
// panel's other buttons, the money box's texts and columns, and the
// strip's life as the game flow opens and closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "GDebugEngine.h"
#include "GTranslation.h"
#include "GUI_ControlPanel.h"
#include "GUI_FinanceSummary.h"
#include "GUI_Host.h"
#include "GUI_Tooltip.h"
#include "GUI_TopStrip.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "MainScreens.h"
#include "MapTestSupport.h"
#include "SIM_ElectionManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_ThreadManager.h"
#include "TestSupport.h"

namespace {

using maptest::EntryRecorder;
using maptest::MouseAt;
using maptest::Opened;
using maptest::Waiting;
using P = GUI_ControlPanel;
using G = GUI_Host;

const char kCapitalOption[] = "OPTIONS_POLITICAL_CAPITAL";

std::vector<int32_t> Box(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The default game, its first mission, one new game for the whole suite;
// a strip of the test's own, every entry of the opener table recording.
class TopStripTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { maptest::SuiteGame::Start(); }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }
  void SetUp() override {
    ASSERT_TRUE(maptest::SuiteGame::started);
    GUI_GetWindowManager();
    maptest::ResetMap();
    turns_ = SIM_GetElections()->GetTurnsUntilElection();
    turn_ = SIM_GetGameplay()->GetCurrentTurn();
  }
  void TearDown() override {
    GUI_TopStrip::Close();
    GUI_GetWindowManager()->Release();
    maptest::SuiteGame::game->Settings().options.erase(kCapitalOption);
    SIM_GetElections()->SetTurnsUntilElection(turns_);
    SIM_GetGameplay()->SetCurrentTurn(turn_);
    maptest::ResetMap();
  }

  // A new strip laid out for the width, with the capital option as given.
  static GUI_TopStrip* StripAt(int32_t width, bool capital = true) {
    maptest::SuiteGame::game->Settings().options[kCapitalOption] = capital ? 1.0f : 0.0f;
    GUI_TopStrip::Open();
    GUI_TopStrip* strip = GUI_TopStrip::PTheWindow;
    strip->Layout(width);
    return strip;
  }

  // The debug log's lines of steps the gate passed over.
  static int PassedOverLines() {
    const std::string log =
        testsupport::ReadFile(maptest::SuiteGame::logs->Path() + "/debug/debug.txt");
    int lines = 0;
    const std::string text = "yet: passed over";
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++lines;
    return lines;
  }

  EntryRecorder entries_;
  int32_t turns_ = 0;
  int32_t turn_ = 0;
};

// --- Layout ---------------------------------------------------------------------------

TEST_F(TopStripTest, TheStripLaysItselfOutByTheBackBuffersWidth) {
  struct Expect {
    int32_t height;
    float scale;
    int32_t capitalRight;  // 0: no capital box
    int32_t summaryLeft, summaryRight, columns;
    int32_t panelLeft, button;
  };
  // clang-format off
  const struct { int32_t width; bool capital; Expect expect; } kCases[] = {
    // width capital   height scale  capital  summary         cols  panel button
    {1024, true,  {52, 0.85f,  81,      81,  381, 2,   556, 45}},
    {1024, false, {52, 0.85f,   0,       5,  305, 2,   556, 45}},
    {1025, true,  {62, 1.0f,   95,      95,  395, 2,   484, 54}},
    {1250, true,  {62, 1.0f,   95,      95,  495, 2,   709, 54}},
    {1280, true,  {62, 1.0f,   95,      95,  495, 2,   739, 54}},
    {1449, true,  {62, 1.0f,   95,      95,  495, 2,   908, 54}},
    {1450, true,  {62, 1.0f,   95,      95,  695, 3,   909, 54}},
    {1570, true,  {62, 1.0f,   95,      95,  795, 4,  1029, 54}},
    {1650, true,  {62, 1.0f,   95,      95,  895, 4,  1109, 54}},
    {1920, true,  {62, 1.0f,   95,      95,  895, 4,  1379, 54}},
    {1920, false, {62, 1.0f,    0,       5,  805, 4,  1379, 54}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message()
                 << c.width << (c.capital ? " with" : " without") << " the capital");
    GUI_TopStrip* strip = StripAt(c.width, c.capital);
    const Expect& e = c.expect;
    EXPECT_EQ(GUI_TopStrip::TOPSTRIPHEIGHT, e.height);
    EXPECT_FLOAT_EQ(strip->Scale, e.scale);
    // Past both screen edges.
    EXPECT_EQ(Box(strip->Rect), (std::vector<int32_t>{-15, 0, c.width + 15, e.height}));
    const int32_t middle = e.height / 2;
    ASSERT_EQ(strip->PCapital != nullptr, c.capital);
    EXPECT_EQ(strip->DividerShown[GUI_TopStrip::DIVIDER_CAPITAL], c.capital);
    if (strip->PCapital) {
      EXPECT_EQ(Box(strip->PCapital->Rect),
                (std::vector<int32_t>{5, middle - 24, e.capitalRight, middle + 24}));
    }
    GUI_FinanceSummary* money = strip->PFinanceSummary;
    EXPECT_EQ(Box(money->Rect),
              (std::vector<int32_t>{e.summaryLeft, middle - 24, e.summaryRight, middle + 24}));
    EXPECT_EQ(money->Columns, e.columns);
    EXPECT_EQ(money->BCompact, c.width <= 1024);
    EXPECT_EQ(Box(strip->PControlPanel->Rect),
              (std::vector<int32_t>{e.panelLeft, 0, c.width + 15, e.height}));
    // The time line fills the room between the money and the panel.
    EXPECT_EQ(Box(strip->PTimeLine->Rect),
              (std::vector<int32_t>{e.summaryRight, middle - 10, e.panelLeft, middle + 10}));
    // The buttons: nine side by side from the panel's left edge, the
    // next-turn button centred 45 pixels left of the strip's right edge.
    for (int32_t k = 0; k < P::BUTTON_NEXTTURN; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(Box(strip->PControlPanel->PButtons[k]->Rect),
                (std::vector<int32_t>{e.panelLeft + k * e.button, 2,
                                      e.panelLeft + (k + 1) * e.button, 2 + e.button}));
    }
    const RECT next = strip->PControlPanel->PButtons[P::BUTTON_NEXTTURN]->Rect;
    EXPECT_EQ(next.right - next.left, e.button);
    EXPECT_NEAR((next.left + next.right) / 2.0, c.width + 15 - 45, 0.5);
    EXPECT_EQ(next.top, 2);
    // The panel's dividers stand between the nine buttons, 48 x scale tall.
    for (int32_t k = 0; k < P::kDividerCount; ++k) {
      EXPECT_FLOAT_EQ(strip->PControlPanel->Dividers[k].GetCenterX(),
                      static_cast<float>(e.panelLeft + (k + 1) * e.button));
      EXPECT_FLOAT_EQ(strip->PControlPanel->Dividers[k].Height, 48.0f * e.scale);
    }
    // The money box's dividers follow its columns.
    EXPECT_TRUE(money->DividerShown[0]);
    EXPECT_EQ(money->DividerShown[1], e.columns > 2);
    EXPECT_EQ(money->DividerShown[2], e.columns > 3);
  }
}

TEST_F(TopStripTest, TheMoneyBoxsWidthFollowsTheStripsWidthInSteps) {
  // clang-format off
  const struct { int32_t stripWidth, width, columns; } kCases[] = {
    {1054, 300, 2}, {1279, 300, 2}, {1280, 400, 2}, {1479, 400, 2}, {1480, 600, 3},
    {1599, 600, 3}, {1600, 700, 4}, {1679, 700, 4}, {1680, 800, 4}, {1950, 800, 4},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stripWidth);
    const GUI_TopStrip::SummaryLayout layout = GUI_TopStrip::SummaryFor(c.stripWidth);
    EXPECT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.columns, c.columns);
  }
}

// --- The next-turn button --------------------------------------------------------------

TEST_F(TopStripTest, TheNextTurnButtonAnnouncesTheFirstThingThatWaits) {
  struct Expect {
    int32_t cell;
    const char* tooltip;
  };
  // clang-format off
  const struct { const char* what; Waiting::State given; Expect expect; } kCases[] = {
    //                                                     dilemma turns pledges vacancy    cell  tooltip
    {"nothing waits",                                      {false,  5,   false,  false},   {10, "CPANEL_NEXTTURN_TT"}},
    {"a dilemma comes before everything else",             {true,   1,   true,   true },   { 4, "CPANEL_NEXTTURN_DIL_TT"}},
    {"new pledges one turn before the election",           {false,  1,   true,   true },   {14, "ELECT_MANIFESTO_NEXTTURN_TT"}},
    {"new pledges on election eve itself",                 {false,  0,   true,   false},   {14, "ELECT_MANIFESTO_NEXTTURN_TT"}},
    {"new pledges two turns before: the post",             {false,  2,   true,   true },   { 2, "CPANEL_NEXTTURN_CAB_TT"}},
    {"pledges already seen: the post",                     {false,  1,   false,  true },   { 2, "CPANEL_NEXTTURN_CAB_TT"}},
    {"new pledges two turns before, no post: ready",       {false,  2,   true,   false},   {10, "CPANEL_NEXTTURN_TT"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Waiting waiting(c.given);
    if (c.given.dilemma) {
      ASSERT_NE(waiting.dilemma_, nullptr) << "the game has no dilemma";
    }
    GUI_TopStrip* strip = StripAt(1920);
    strip->Refresh();
    const GUI_ControlPanelButton* next = strip->PControlPanel->PButtons[P::BUTTON_NEXTTURN];
    // The cell and the one under the mouse, read as the sprites' corners.
    BaseSprite normal;
    normal.SetUV(P::kAtlasRows, P::kAtlasColumns, c.expect.cell);
    BaseSprite hover;
    hover.SetUV(P::kAtlasRows, P::kAtlasColumns, c.expect.cell + 1);
    EXPECT_FLOAT_EQ(next->Sprite.Verts[0].u, normal.Verts[0].u);
    EXPECT_FLOAT_EQ(next->Sprite.Verts[0].v, normal.Verts[0].v);
    EXPECT_FLOAT_EQ(next->HighlightSprite.Verts[0].u, hover.Verts[0].u);
    EXPECT_FLOAT_EQ(next->HighlightSprite.Verts[0].v, hover.Verts[0].v);
    ASSERT_NE(next->PTooltip, nullptr);
    EXPECT_EQ(next->PTooltip->Lines[0], GTranslation::GetString(c.expect.tooltip));
    EXPECT_EQ(next->PTooltip->Delay, 60);
  }
}

// The same situations with each window's entry empty: a step whose window
// cannot open is passed over, by the button's picture as by a click.
TEST_F(TopStripTest, AStepWhoseWindowCannotOpenYetIsPassedOver) {
  const Waiting::State kAll = {true, 1, true, true};
  // clang-format off
  const struct { const char* what; std::vector<G::OPENER> empty; P::NEXTTURNSTEP step; } kCases[] = {
    {"every entry installed",              {},                                                    P::STEP_DILEMMA},
    {"no dilemma window",                  {G::OPENER_DILEMMA},                                   P::STEP_MANIFESTO},
    {"no dilemma nor campaign window",     {G::OPENER_DILEMMA, G::OPENER_CAMPAIGN},               P::STEP_CABINET},
    {"none of the three",                  {G::OPENER_DILEMMA, G::OPENER_CAMPAIGN, G::OPENER_CABINET}, P::STEP_READY},
    {"no cabinet window: the dilemma",     {G::OPENER_CABINET},                                   P::STEP_DILEMMA},
  };
  // clang-format on
  Waiting waiting(kAll);
  ASSERT_NE(waiting.dilemma_, nullptr);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    entries_.InstallAll();
    for (G::OPENER opener : c.empty) EntryRecorder::Empty(opener);
    EXPECT_EQ(P::NextTurnStep(false), c.step);
    GUI_TopStrip* strip = StripAt(1920);
    EXPECT_EQ(strip->PControlPanel->Step, c.step);
  }
}

// Each click of the gate opens one window at most and ends the turn only
// when nothing that can open waits; nothing here ends it.
TEST_F(TopStripTest, TheGateSendsThePlayerToWhatWaitsFirst) {
  // clang-format off
  const struct { const char* what; Waiting::State given; std::vector<G::OPENER> empty; std::vector<G::OPENER> expect; int passedOver; } kCases[] = {
    {"a dilemma: its dialog",                      {true,  1, true,  true }, {},                                      {G::OPENER_DILEMMA},  0},
    {"pledges one turn before: the manifesto",     {false, 1, true,  true }, {},                                      {G::OPENER_CAMPAIGN}, 0},
    {"an empty post: the cabinet",                 {false, 5, false, true }, {},                                      {G::OPENER_CABINET},  0},
    {"a dilemma without its window: the manifesto", {true, 1, true,  true }, {G::OPENER_DILEMMA},                     {G::OPENER_CAMPAIGN}, 1},
    {"pledges without their window: the cabinet",  {false, 1, true,  true }, {G::OPENER_CAMPAIGN},                    {G::OPENER_CABINET},  1},
    {"no post, no cabinet window: a dilemma still", {true, 5, false, false}, {G::OPENER_CABINET},                     {G::OPENER_DILEMMA},  0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Waiting waiting(c.given);
    if (c.given.dilemma) {
      ASSERT_NE(waiting.dilemma_, nullptr);
    }
    entries_.InstallAll();
    for (G::OPENER opener : c.empty) EntryRecorder::Empty(opener);
    EntryRecorder::Log().clear();
    // Each step passed over says so once in the debug log; the button's
    // own look at the steps says nothing.
    const int linesBefore = PassedOverLines();
    P::NextTurnStep(false);
    EXPECT_EQ(PassedOverLines(), linesBefore);
    P::CPClick(P::BUTTON_NEXTTURN);
    EXPECT_EQ(PassedOverLines() - linesBefore, c.passedOver);
    std::vector<G::OPENER> opened;
    for (const Opened& o : EntryRecorder::Log()) opened.push_back(o.opener);
    EXPECT_EQ(opened, c.expect);
    ASSERT_FALSE(EntryRecorder::Log().empty());
    const Opened& first = EntryRecorder::Log().front();
    // The dilemma is the first pending one; the campaign opens on its
    // manifesto.
    if (first.opener == G::OPENER_DILEMMA) {
      EXPECT_EQ(first.value, reinterpret_cast<uintptr_t>(waiting.dilemma_));
    }
    if (first.opener == G::OPENER_CAMPAIGN) {
      EXPECT_EQ(first.tab, 1);
    }
    EXPECT_FALSE(SIM_GetThreadManager()->IsThreadRunning());
    EXPECT_EQ(SIM_GetGameplay()->GetCurrentTurn(), turn_);
  }
}

// --- The other buttons --------------------------------------------------------------------

TEST_F(TopStripTest, EachButtonOpensItsWindowAndValuesPastTheLastDoNothing) {
  // clang-format off
  const struct { uintptr_t value; std::vector<Opened> expect; } kCases[] = {
    {0, {{G::OPENER_INTELLIGENCE, 0, 0}}},
    {1, {{G::OPENER_POLLS, 0, 0}}},
    {2, {{G::OPENER_FINANCE, 0, 0}}},
    {3, {{G::OPENER_NEWPOLICIES, 0, 0}}},
    {4, {{G::OPENER_ACHIEVEMENTS, 0, 0}}},
    {5, {{G::OPENER_CABINET, 0, 0}}},
    {6, {{G::OPENER_INGAMEOPTIONS, 0, 0}}},
    {7, {{G::OPENER_PARTIES, 0, 0}}},
    // No report window: no transition either, and nothing opens.
    {8, {}},
    {10, {}},
    {11, {}},
    {1000, {}},
  };
  // clang-format on
  EntryRecorder::Empty(G::OPENER_REPORT);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    EntryRecorder::Log().clear();
    P::CPClick(c.value);
    EXPECT_EQ(EntryRecorder::Log(), c.expect);
  }
  EXPECT_FALSE(SIM_GetThreadManager()->IsThreadRunning());
}

TEST_F(TopStripTest, TheReportButtonWaitsForAFirstReport) {
  for (int32_t turn : {0, 1, 7}) {
    SCOPED_TRACE(turn);
    SIM_GetGameplay()->SetCurrentTurn(turn);
    GUI_TopStrip* strip = StripAt(1920);
    EXPECT_EQ(strip->PControlPanel->PButtons[P::BUTTON_REPORT]->BEnabled, turn != 0);
    // The element names tutorials and the gate know the two buttons by.
    EXPECT_EQ(strip->PControlPanel->PButtons[P::BUTTON_NEWPOLICIES]->Name, "NEWPOLICYBUTTON");
    EXPECT_EQ(strip->PControlPanel->PButtons[P::BUTTON_NEXTTURN]->Name, "NEXTTURNBUTTON");
    EXPECT_TRUE(strip->PControlPanel->PButtons[P::BUTTON_NEXTTURN]->BSilent);
    EXPECT_FALSE(strip->PControlPanel->PButtons[P::BUTTON_FINANCE]->BSilent);
  }
}

// --- The money box and the capital ----------------------------------------------------

TEST_F(TopStripTest, TheMoneyBoxWritesItsFiguresWithTheirSigns) {
  struct Given {
    float income, expenditure, balance, debt;
  };
  struct Expect {
    const char *income, *expenditure, *balance, *debt;
    bool surplus, inDebt;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    {"a surplus and a debt",         {1500, 1200,  300,  2500}, {"Tn1.50 Bn", "-Tn1.20 Bn", "Tn300.00 Mn", "Tn2.50 Bn",  true,  true }},
    {"a deficit is shown positive",  {900,  1000, -100,  40},   {"Tn900.00 Mn", "-Tn1,000.00 Mn", "Tn100.00 Mn", "Tn40.00 Mn", false, true }},
    {"a balance of 0 is a surplus",  {500,  500,   0,    10},   {"Tn500.00 Mn", "-Tn500.00 Mn", "Tn0.00 Mn", "Tn10.00 Mn", true,  true }},
    {"a debt of 0 is reserves",      {500,  400,   100,  0},    {"Tn500.00 Mn", "-Tn400.00 Mn", "Tn100.00 Mn", "Tn0.00 Mn", true,  false}},
    {"reserves are shown positive",  {500,  400,   100, -250},  {"Tn500.00 Mn", "-Tn400.00 Mn", "Tn100.00 Mn", "Tn250.00 Mn", true, false}},
    {"nothing spent still has its minus", {20, 0,  20,   5},    {"Tn20.00 Mn", "-Tn0.00 Mn", "Tn20.00 Mn", "Tn5.00 Mn", true, true}},
  };
  // clang-format on
  SIM_FinanceManager* finance = SIM_GetFinanceManager();
  const Given kept = {finance->GetIncome(), finance->GetExpenditure(), finance->GetBalance(),
                      finance->GetDebt()};
  auto set = [finance](const Given& g) {
    finance->SetIncome(g.income);
    finance->SetExpenditure(g.expenditure);
    finance->SetBalance(g.balance);
    finance->SetDebt(g.debt);
  };
  using F = GUI_FinanceSummary;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    set(c.given);
    GUI_FinanceSummary* money = StripAt(1920)->PFinanceSummary;
    EXPECT_EQ(money->Values[F::VALUE_INCOME], c.expect.income);
    EXPECT_EQ(money->Values[F::VALUE_EXPENDITURE], c.expect.expenditure);
    EXPECT_EQ(money->Values[F::VALUE_BALANCE], c.expect.balance);
    EXPECT_EQ(money->Values[F::VALUE_DEBT], c.expect.debt);
    EXPECT_EQ(money->BalanceLabel(),
              GTranslation::GetString(c.expect.surplus ? "FINANCE_SUMMARY_SURPLUS"
                                                       : "FINANCE_SUMMARY_DEFICIT"));
    EXPECT_EQ(money->DebtLabel(),
              GTranslation::GetString(c.expect.inDebt ? "FINANCE_SUMMARY_DEBT"
                                                      : "FINANCE_SUMMARY_RESERVES"));
    // The compact box writes income and expenditure into its two labels,
    // and takes the translated labels back once it grows.
    money = StripAt(1024)->PFinanceSummary;
    EXPECT_EQ(money->Labels[F::LABEL_INCOME], std::string("Inc: ") + c.expect.income);
    EXPECT_EQ(money->Labels[F::LABEL_EXPENDITURE], std::string("Exp: ") + c.expect.expenditure);
    GUI_TopStrip::PTheWindow->Layout(1025);
    EXPECT_EQ(money->Labels[F::LABEL_INCOME], GTranslation::GetString("FINANCE_SUMMARY_INCOME"));
    EXPECT_EQ(money->Labels[F::LABEL_EXPENDITURE],
              GTranslation::GetString("FINANCE_SUMMARY_EXPENDITURE"));
  }
  set(kept);
}

TEST_F(TopStripTest, AClickOnTheMoneyBoxOpensTheFinanceTabOfItsColumn) {
  // clang-format off
  const struct { const char* what; int32_t width; const char* allowed; int32_t x; std::vector<Opened> expect; } kCases[] = {
    // A 1920 strip's box runs from 95 to 895 in four columns of 200.
    {"the first column: income",                1920, nullptr,      100, {{G::OPENER_FINANCE, 0, 1}}},
    {"the second: expenses",                    1920, nullptr,      300, {{G::OPENER_FINANCE, 0, 0}}},
    {"the third: the chart",                    1920, nullptr,      500, {{G::OPENER_FINANCE, 0, 2}}},
    {"the fourth: the chart too",               1920, nullptr,      890, {{G::OPENER_FINANCE, 0, 2}}},
    {"a column's last pixel",                   1920, nullptr,      294, {{G::OPENER_FINANCE, 0, 1}}},
    // A 1280 strip's box runs from 95 to 495 in two columns.
    {"two columns: the left half is income",    1280, nullptr,      200, {{G::OPENER_FINANCE, 0, 1}}},
    {"two columns: the right half expenses",    1280, nullptr,      400, {{G::OPENER_FINANCE, 0, 0}}},
    {"the gate refuses the box: swallowed",     1920, "NEXTTURNBUTTON", 100, {}},
    {"the gate lets the box through",           1920, "FINANCESUMMARY", 100, {{G::OPENER_FINANCE, 0, 1}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_GetFeatureManager()->ClearAllowedButtons();
    if (c.allowed) GUI_GetFeatureManager()->AddAllowedButton(c.allowed);
    GUI_TopStrip* strip = StripAt(c.width);
    MouseAt(static_cast<float>(c.x), 30.0f, 0);
    EntryRecorder::Log().clear();
    EXPECT_TRUE(strip->CheckClick(static_cast<float>(c.x), 30.0f));
    EXPECT_EQ(EntryRecorder::Log(), c.expect);
  }
}

TEST_F(TopStripTest, TheCapitalBoxOpensTheCabinetAndShowsThePoints) {
  GUI_TopStrip* strip = StripAt(1920);
  ASSERT_NE(strip->PCapital, nullptr);
  EXPECT_EQ(strip->PCapital->Name, "TOPSTRIP_POLITICAL_CAPITAL");
  // The icon: a square of the box's height, at its left edge.
  EXPECT_FLOAT_EQ(strip->PCapital->Icon.Width, 48.0f);
  EXPECT_FLOAT_EQ(strip->PCapital->Icon.Verts[0].x, 5.0f);
  MouseAt(50.0f, 30.0f, 0);
  EXPECT_TRUE(strip->CheckClick(50.0f, 30.0f));
  EXPECT_EQ(EntryRecorder::Log(), (std::vector<Opened>{{G::OPENER_CABINET, 0, 0}}));
  // clang-format off
  const struct { int32_t points; bool compact; const char *plus, *number; } kCases[] = {
    {14, false, "+",   "14"},
    {14, true,  "+14", ""},
    {0,  false, "+",   "0"},
    {-3, true,  "+-3", ""},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.points);
    const GUI_PoliticalCapital::Texts texts = GUI_PoliticalCapital::TextsFor(c.points, c.compact);
    EXPECT_EQ(texts.plus, c.plus);
    EXPECT_EQ(texts.number, c.number);
  }
  // The compact strip's icon is 48 x 0.85.
  strip = StripAt(1024);
  EXPECT_FLOAT_EQ(strip->PCapital->Icon.Width, 48.0f * 0.85f);
}

TEST_F(TopStripTest, TheTimeLinesTooltipCountsTheTurnsLeftWhenTheStripIsBuilt) {
  SIM_GetElections()->SetTurnsUntilElection(7);
  GUI_TopStrip* strip = StripAt(1920);
  const std::string expect = std::string(GTranslation::GetString("TOOLTIP_TIMELINE")) + " (7 " +
                             GTranslation::GetString("TIMELINE_TURNS") + ")";
  EXPECT_EQ(strip->PTimeLine->PTooltip->Lines[0], expect);
  EXPECT_EQ(strip->PTimeLine->PTooltip->Delay, 20);
  // Kept as built when the countdown moves.
  SIM_GetElections()->SetTurnsUntilElection(3);
  strip->Refresh();
  EXPECT_EQ(strip->PTimeLine->PTooltip->Lines[0], expect);
  // A click on the time line is its own and does nothing.
  MouseAt(1000.0f, 31.0f, 0);
  EXPECT_TRUE(strip->CheckClick(1000.0f, 31.0f));
  EXPECT_TRUE(EntryRecorder::Log().empty());
}

// --- Life -------------------------------------------------------------------------------------

TEST_F(TopStripTest, TheGameFlowOpensOneStripAndClosesIt) {
  SIM_MainScreenPresenter* recorder = SIM_GetMainScreenPresenter();
  RegisterMainScreens(nullptr);
  SIM_MainScreenPresenter* screens = SIM_GetMainScreenPresenter();
  // Close with none open does nothing.
  screens->CloseWidget(SIM_MainScreenPresenter::WIDGET_TOPSTRIP);
  EXPECT_EQ(GUI_TopStrip::PTheWindow, nullptr);
  screens->OpenWidget(SIM_MainScreenPresenter::WIDGET_TOPSTRIP);
  ASSERT_NE(GUI_TopStrip::PTheWindow, nullptr);
  const uint64_t first = GUI_TopStrip::PTheWindow->Serial;
  screens->OpenWidget(SIM_MainScreenPresenter::WIDGET_TOPSTRIP);
  ASSERT_NE(GUI_TopStrip::PTheWindow, nullptr);
  EXPECT_NE(GUI_TopStrip::PTheWindow->Serial, first);
  const std::vector<GUI_WindowBase*>& windows = GUI_GetWindowManager()->Windows;
  EXPECT_EQ(std::count(windows.begin(), windows.end(), GUI_TopStrip::PTheWindow), 1);
  EXPECT_EQ(windows.size(), 1u);
  // The flow closes and builds it itself, around every change of game.
  EXPECT_FALSE(GUI_TopStrip::PTheWindow->BCloseOnRestart);
  screens->CloseWidget(SIM_MainScreenPresenter::WIDGET_TOPSTRIP);
  EXPECT_EQ(GUI_TopStrip::PTheWindow, nullptr);
  EXPECT_TRUE(windows.empty());
  ReleaseMainScreens();
  // The headless game's recorder stands in for the screens again.
  SIM_SetMainScreenPresenter(recorder);
}

}  // namespace
