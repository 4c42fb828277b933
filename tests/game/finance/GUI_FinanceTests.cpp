// The finance window without a window on screen: the panel's layout by the
// screen's width, the key rows' columns, the pie's slices, angles, colours,
// hover and clicks, the lists of spending and income on the default game
// (their order, their limits, the interest and the borrowing), and the two
// effectiveness figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "FinanceScreens.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ChartKey.h"
#include "GUI_Finance.h"
#include "GUI_FinanceChart.h"
#include "GUI_FinanceEffectiveness.h"
#include "GUI_FinanceTabs.h"
#include "GUI_Host.h"
#include "GUI_PieChart.h"
#include "GUI_PieSegment.h"
#include "GUI_Tooltip.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "RectExpect.h"
#include "SIM_FinanceManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"

namespace {

using maptest::EntryRecorder;
using maptest::Opened;
using G = GUI_Host;

// --- Layouts -----------------------------------------------------------------------------

TEST(FinanceLayoutTest, ThePanelWidensFrom1600PixelsOfScreen) {
  // clang-format off
  const struct { int32_t w, h; bool wide; RECT panel; RECT firstTab; RECT lastTab; } kCases[] = {
    {1599, 1080, false, {287, 170, 1311, 910}, {307, 185, 610, 215},  {913, 185, 1216, 215}},
    {1600, 1080, true,  {50, 170, 1550, 910},  {70, 185, 532, 215},   {994, 185, 1456, 215}},
    {1920, 1080, true,  {210, 170, 1710, 910}, {230, 185, 692, 215},  {1154, 185, 1616, 215}},
    {1024, 768,  false, {0, 14, 1024, 754},    {20, 29, 323, 59},     {626, 29, 929, 59}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    // LayoutFor centres a panel 1024 px wide, or 1500 px from a screen width of 1600, and rounds
    // the margin down. At 1599 that gives (1599 - 1024) / 2 = 287, at 1920 it gives (1920 - 1500)
    // / 2 = 210. The height stays 740, so the top is (1080 - 740) / 2 = 170, or 14 on a 768-px
    // screen.
    const GUI_Finance::Layout l = GUI_Finance::LayoutFor(c.w, c.h);
    EXPECT_EQ(l.wide, c.wide);
    EXPECT_RECT(l.panel, c.panel);
    EXPECT_EQ(l.panel.bottom - l.panel.top, 740);
    EXPECT_RECT(l.closeButton,
                {c.panel.right - 74, c.panel.top + 10, c.panel.right - 10, c.panel.top + 74});
    // The content starts 50 px below the panel's top, which leaves 740 - 50 = 690 px: the tab
    // height that the row count further down is worked out from.
    EXPECT_RECT(l.content, {c.panel.left, c.panel.top + 50, c.panel.right, c.panel.bottom});
    EXPECT_RECT(l.tabs[0], c.firstTab);
    // The three tabs touch each other: each is 303 px wide on the narrow panel and 462 px on the
    // wide one. The last therefore starts two widths after the first, as in 307 + 2 * 303 = 913.
    EXPECT_RECT(l.tabs[2], c.lastTab);
  }
  // A 690-px tab holds 24 rows to a column: 23 slices and the filler, or
  // 47 on a wide panel.
  EXPECT_EQ(financetabs::RowsPerColumn(690), 24);
  // A tab too low for its margins gives 0 rows, not a negative count. LayoutKeys has to cope with
  // that 0.
  EXPECT_EQ(financetabs::RowsPerColumn(100), 0);
  // One row is kept back for the filler, so the limit is 24 - 1 = 23 in one column and 2 * 24 - 1
  // = 47 in two.
  EXPECT_EQ(financetabs::SegmentLimit(24, false), 23);
  EXPECT_EQ(financetabs::SegmentLimit(24, true), 47);
}

// Rows are 22 px high and step by 24 px. With one column the rows start at the top of the tab, 286
// px right of the pie's centre. On a wide tab a full column's worth of rows moves the pie to the
// middle and splits the rows, the left column taking the odd one: 47 rows become 24 and 23.
TEST(FinanceLayoutTest, KeyRowsFillOneColumnBesideThePieOrTwoAroundItWhenWide) {
  // The 1920 x 1080 wide tab, and the 1599-px narrow one.
  const RECT wideTab = {210, 220, 1710, 910};
  const RECT narrowTab = {287, 220, 1311, 910};
  // clang-format off
  const struct { const char* what; int32_t n; bool wide; RECT tab; float pieX; int32_t per;
                 RECT first; RECT last; } kCases[] = {
    {"narrow: 24 rows from the top, one column", 24, false, narrowTab, 573.0f, 24,
        {859, 240, 1291, 262}, {859, 792, 1291, 814}},
    {"narrow: 3 rows from the top",            3, false, narrowTab, 573.0f, 24,
        {859, 240, 1291, 262}, {859, 288, 1291, 310}},
    {"wide: 23 rows stay in one column",      23, true,  wideTab,   496.0f, 24,
        {782, 240, 1690, 262}, {782, 768, 1690, 790}},
    {"wide: 24 rows split 12 and 12",         24, true,  wideTab,   960.0f, 12,
        {240, 421, 674, 443},  {1246, 685, 1690, 707}},
    {"wide: 47 rows split 24 and 23",         47, true,  wideTab,   960.0f, 24,
        {240, 277, 674, 299},  {1246, 805, 1690, 827}},
    {"wide: 48 rows fill both from the top",  48, true,  wideTab,   960.0f, 24,
        {240, 240, 674, 262},  {1246, 792, 1690, 814}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Two columns are centred on the pie's height of 565. For 24 rows each column is 12 * 24 = 288
    // px high and starts at 565 - 144 = 421; for 47 it starts at 565 - 288 = 277. The 48 rows are
    // one more than fit this way, and they start at 240 like a single column.
    const financetabs::KeyLayout k = financetabs::LayoutKeys(c.n, 24, c.wide, c.tab);
    // The pie stands 286 px in from the tab's left edge beside one column (287 + 286 = 573).
    // Between two columns it stands in the middle of the tab, (210 + 1710) / 2 = 960.
    EXPECT_FLOAT_EQ(k.pieX, c.pieX);
    EXPECT_FLOAT_EQ(k.pieY, 565.0f);
    EXPECT_EQ(k.perColumn, c.per);
    ASSERT_EQ(k.rows.size(), static_cast<size_t>(c.n));
    EXPECT_RECT(k.rows.front(), c.first);
    EXPECT_RECT(k.rows.back(), c.last);
  }
  // A tab not laid out yet (no rows to a column) still places its rows.
  const financetabs::KeyLayout early = financetabs::LayoutKeys(1, 0, false, narrowTab);
  // A column height of 0 would break a plain division of the row number by it, so the row must
  // still come out here.
  ASSERT_EQ(early.rows.size(), 1u);
}

// --- The pie ---------------------------------------------------------------------------

class PieTest : public ::testing::Test {
 protected:
  // Each test gets a pie of radius 100 centred on (500, 400), the same centre that At computes its
  // points from. Change both together. The input object is shared between tests, so MouseTaken is
  // reset here.
  void SetUp() override {
    pie_.SetRadius(100.0f);
    pie_.SetPosition(500.0f, 400.0f);
    GetInput()->MouseTaken = false;
  }
  // A point at that angle (degrees clockwise from up) and distance.
  static POINT At(float degrees, float distance) {
    // Screen y grows downwards, so the cosine is subtracted: 0 degrees lies above the centre and
    // 90 degrees to its right. The result is rounded to whole pixels, which shifts the angle a
    // little close to the centre.
    const float a = degrees * 3.14159265f / 180.0f;
    return {static_cast<int32_t>(std::lround(500.0f + distance * std::sin(a))),
            static_cast<int32_t>(std::lround(400.0f - distance * std::cos(a)))};
  }
  GUI_PieChart pie_;
};

// Every slice starts where the one before it ended and spans its share times 360 degrees. The
// filler runs from the last end to 360, so shares that add up to 1 leave it a span of 0 and no
// tooltip.
TEST_F(PieTest, SharesBecomeAnglesFromStraightUpAndTheFillerTakesTheRest) {
  SIM_Neuron neuron;
  pie_.AddSegment(nullptr, 0.5f, "half", "half tip", &neuron);
  pie_.AddSegment(nullptr, 0.25f, "quarter", "quarter tip", &neuron);
  pie_.AddSegment(nullptr, 0.25f, "other quarter", "tip", &neuron);
  GUI_PieSegment* filler = pie_.AddFiller("rest");
  const auto& s = pie_.Segments();
  ASSERT_EQ(s.size(), 4u);
  // clang-format off
  const struct { float start, end; bool tooltip; int32_t steps; } kExpected[] = {
    {0, 180, true, 36}, {180, 270, true, 18}, {270, 360, true, 18}, {360, 360, false, 1},
  };
  // clang-format on
  for (size_t k = 0; k < s.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_FLOAT_EQ(s[k]->StartAngle, kExpected[k].start);
    EXPECT_FLOAT_EQ(s[k]->EndAngle, kExpected[k].end);
    EXPECT_FLOAT_EQ(s[k]->Span, kExpected[k].end - kExpected[k].start);
    EXPECT_EQ(s[k]->PTooltip != nullptr, kExpected[k].tooltip);
    // One step covers 5 degrees, so 180 degrees take 36 steps. The empty filler still gets one
    // step, because a span of 0 is not a backwards one.
    EXPECT_EQ(GUI_PieChart::StepsFor(s[k]->Span), kExpected[k].steps);
  }
  EXPECT_EQ(filler->PNeuron, nullptr);
  EXPECT_FLOAT_EQ(filler->Share, 0.0f);
  EXPECT_EQ(filler->SegmentName, "rest");

  // Cleared and filled again, the slices start from 0 degrees again.
  pie_.Clear();
  // The running angle must go back to 0 with the slices. Otherwise the next slice would start at
  // 360 and the filler would come out with a negative span.
  EXPECT_FLOAT_EQ(pie_.RunningAngle(), 0.0f);
  pie_.AddSegment(nullptr, 0.1f, "tenth", "tip", &neuron);
  GUI_PieSegment* rest = pie_.AddFiller("rest");
  EXPECT_FLOAT_EQ(pie_.Segments()[0]->StartAngle, 0.0f);
  EXPECT_FLOAT_EQ(rest->StartAngle, 36.0f);
  EXPECT_FLOAT_EQ(rest->EndAngle, 360.0f);
  // The tenth covers 0 to 36 degrees, so a point at 18 degrees and half the radius lies well
  // inside it.
  const POINT inFirst = At(18.0f, 50.0f);
  EXPECT_EQ(pie_.SegmentAt(inFirst.x, inFirst.y), pie_.Segments()[0].get());
}

// The step count is the span divided by 5 and rounded down, held between 1 and 125: 9.99 gives 1,
// 624.9 gives 124 and 5000 gives 125. A negative span or NaN gives 0, so neither reaches the
// drawing as a step count.
TEST_F(PieTest, StepsStayWithinTheVertexStoreAndABackwardsSpanDrawsNothing) {
  // clang-format off
  const struct { float span; int32_t steps; } kCases[] = {
    {0.0f, 1}, {1.44f, 1}, {5.0f, 1}, {9.99f, 1}, {10.0f, 2}, {360.0f, 72},
    {624.9f, 124}, {625.0f, 125}, {630.0f, 125}, {5000.0f, 125},
    {-0.5f, 0}, {-108.0f, 0}, {NAN, 0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.span);
    EXPECT_EQ(GUI_PieChart::StepsFor(c.span), c.steps);
  }
  // A share above 1.75 still fits: its outline needs 125 + 3 vertices.
  EXPECT_EQ(GUI_PieChart::kMaxSteps + 3, GUI_PieChart::kVertices);
}

TEST_F(PieTest, SharesAboveTheWholeLeaveAFillerOfNegativeSpanWithoutTooltip) {
  SIM_Neuron neuron;
  pie_.AddSegment(nullptr, 0.7f, "a", "a", &neuron);
  pie_.AddSegment(nullptr, 0.6f, "b", "b", &neuron);
  GUI_PieSegment* filler = pie_.AddFiller("rest");
  // The two slices end at 1.3 * 360 = 468 degrees, so the filler's span to 360 is 360 - 468 =
  // -108. It is compared with a tolerance because 0.7 and 0.6 are not exact as floats.
  EXPECT_NEAR(filler->Span, -108.0f, 0.01f);
  EXPECT_EQ(filler->PTooltip, nullptr);
  EXPECT_EQ(GUI_PieChart::StepsFor(filler->Span), 0);
}

// The slices end at 180, 181.44 and 271.44 degrees, and the filler covers the rest. SegmentAt
// passes over a slice without a tooltip, which is why a point inside the sliver finds nothing. The
// filler does have a tooltip: it is found and lights up, but it has no neuron and so does not take
// the click.
TEST_F(PieTest, HoverAndClicksFindOnlyTheInsideOfASliceWithATooltip) {
  EntryRecorder openers;
  SIM_Policy policy;
  policy.SetName("Pie test policy");
  SIM_Neuron plain;
  pie_.AddSegment(nullptr, 0.5f, "policy", "tip", &policy);
  pie_.AddSegment(nullptr, 0.004f, "sliver", "tip", &plain);  // 1.44 degrees
  pie_.AddSegment(nullptr, 0.25f, "plain", "tip", &plain);
  pie_.AddFiller("rest");
  const auto& s = pie_.Segments();
  EXPECT_EQ(s[1]->PTooltip, nullptr) << "1.44 degrees has no tooltip";
  // clang-format off
  const struct { const char* what; float angle, distance; int hit; bool taken; } kCases[] = {
    {"inside the first",              90.0f,  50.0f, 0,  true },
    {"inside, near the rim",          90.0f,  99.0f, 0,  true },
    {"outside the radius",            90.0f, 101.0f, -1, false},
    {"on the boundary at 180",       180.0f,  60.0f, -1, false},
    {"in the sliver",                180.7f,  80.0f, -1, false},
    {"in the third",                 220.0f,  60.0f, 2,  true },
    {"on the filler",                300.0f,  60.0f, 3,  false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EntryRecorder::Log().clear();
    // For the sliver, a distance of 80 matters: 1.44 degrees are about 2 px wide there. The
    // rounded point (499, 480) lies at about 180.7 degrees, still inside.
    const POINT p = At(c.angle, c.distance);
    maptest::MouseAt(static_cast<float>(p.x), static_cast<float>(p.y), 0);
    // ProcessInput sets the highlight on each slice from the mouse position, so the mouse has to
    // be placed first. The loop over the slices also checks that the highlight of the previous
    // case has gone out.
    pie_.ProcessInput();
    const GUI_PieSegment* found = pie_.SegmentAt(static_cast<float>(p.x), static_cast<float>(p.y));
    EXPECT_EQ(found, c.hit < 0 ? nullptr : s[static_cast<size_t>(c.hit)].get());
    for (size_t k = 0; k < s.size(); ++k)
      EXPECT_EQ(s[k]->BHighlighted, static_cast<int>(k) == c.hit) << k;
    // The arguments are not the point that gets tested: the result follows the slice under the
    // mouse placed above, although 0, 0 lies far outside the pie.
    EXPECT_EQ(pie_.CheckClick(0.0f, 0.0f), c.taken);
  }
  // The policy slice opened the policy's window through the table; the
  // plain neuron's slice was taken but opens nothing; no other entry.
  EntryRecorder::Log().clear();
  const POINT p = At(90.0f, 50.0f);
  maptest::MouseAt(static_cast<float>(p.x), static_cast<float>(p.y), 0);
  // ProcessInput is not called again here, and the last case left the filler highlighted. The
  // click must therefore look up the slice from the mouse itself and not from the highlight.
  ASSERT_TRUE(pie_.CheckClick(0.0f, 0.0f));
  ASSERT_EQ(EntryRecorder::Log().size(), 1u);
  // The opener receives the policy's address as an integer, so the recorded value is compared with
  // that same cast.
  EXPECT_EQ(EntryRecorder::Log()[0],
            (Opened{G::OPENER_POLICY, reinterpret_cast<uintptr_t>(&policy), 0}));

  // A window above has the mouse: nothing lights.
  GetInput()->MouseTaken = true;
  pie_.ProcessInput();
  for (const auto& segment : s) EXPECT_FALSE(segment->BHighlighted);
  GetInput()->MouseTaken = false;
}

// The palette repeats after 30 entries, so 30 looks like 0 and 59 like 29. From 60 on, every
// number tested gives the same red at alpha 128.
TEST_F(PieTest, SixtyColoursAtAlpha160ThenHalfTransparentRed) {
  // clang-format off
  const struct { int32_t n; LibColor colour; } kCases[] = {
    {0, {128, 0, 0, 160}}, {9, {64, 128, 32, 160}}, {29, {155, 100, 50, 160}},
    {30, {128, 0, 0, 160}}, {59, {155, 100, 50, 160}}, {60, {255, 0, 0, 128}}, {200, {255, 0, 0, 128}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.n);
    const LibColor got = GUI_PieChart::ColourFor(c.n);
    EXPECT_EQ(got.r, c.colour.r);
    EXPECT_EQ(got.g, c.colour.g);
    EXPECT_EQ(got.b, c.colour.b);
    EXPECT_EQ(got.a, c.colour.a);
  }
  // Slices take them in the order added, the filler too.
  for (int k = 0; k < 62; ++k) pie_.AddSegment(nullptr, 0.001f, "s", "t", nullptr);
  GUI_PieSegment* filler = pie_.AddFiller("rest");
  EXPECT_EQ(pie_.Segments()[59]->SegmentColour.a, 160);
  EXPECT_EQ(pie_.Segments()[60]->SegmentColour.a, 128);
  EXPECT_EQ(pie_.Segments()[60]->SegmentColour.r, 255);
  EXPECT_EQ(filler->SegmentColour.a, 128);
}

// ShareOf gives 0 for a total that is zero, negative or NaN, so no infinite or NaN share gets as
// far as the pie's angles.
TEST(FinanceTextTest, SharesOfNothingAreNothingAndTextsAreInTheCLocale) {
  EXPECT_FLOAT_EQ(financetabs::ShareOf(50.0f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(financetabs::ShareOf(50.0f, -10.0f), 0.0f);
  EXPECT_FLOAT_EQ(financetabs::ShareOf(50.0f, NAN), 0.0f);
  EXPECT_FLOAT_EQ(financetabs::ShareOf(25.0f, 100.0f), 0.25f);
  EXPECT_EQ(financetabs::WithShare("Roads", 0.0f), "Roads (0.0%)");
  EXPECT_EQ(financetabs::WithShare("Roads", 0.1234f), "Roads (12.3%)");
  EXPECT_EQ(GUI_FinanceEffectiveness::FormatLine("Spending", 93.75f), "Spending : 94%");
  // 112.5 is exact in binary and lies halfway between two whole numbers. It goes to the even one,
  // 112, where rounding half up would give 113. 93.75 is no tie and becomes 94.
  EXPECT_EQ(GUI_FinanceEffectiveness::FormatLine("Spending", 112.5f), "Spending : 112%");
}

// A multiplier below 1 means cheaper, so the figure is 200 minus the cost-weighted mean multiplier
// in percent: 1.0625 gives 200 - 106.25 = 93.75. In the weighted case the mean is (0.875 * 30 +
// 1.125 * 10) / 40 = 0.9375, hence 106.25; a plain average would give 100. Without costs there is
// nothing to divide by, and the figure is 100.
TEST(FinanceEffectivenessTest, SpendingIsWeightedByEachMinistrysCost) {
  using D = GUI_FinanceEffectiveness::EffectivenessData;
  // clang-format off
  const struct { const char* what; std::vector<D> groups; float expected; } kCases[] = {
    {"no minister anywhere",        {{nullptr, 1.0625f, 10.0f}, {nullptr, 1.0625f, 30.0f}}, 93.75f},
    {"every minister at his best",  {{nullptr, 0.875f, 10.0f}, {nullptr, 0.875f, 30.0f}},   112.5f},
    {"weighted by cost",            {{nullptr, 0.875f, 30.0f}, {nullptr, 1.125f, 10.0f}},   106.25f},
    {"nothing costs anything",      {{nullptr, 1.125f, 0.0f}, {nullptr, 0.875f, 0.0f}},     100.0f},
    {"no ministries",               {},                                                      100.0f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(GUI_FinanceEffectiveness::ExpensesEffectiveness(c.groups), c.expected, 1e-3);
  }
}

// --- On the default game ------------------------------------------------------------------

class FinanceWindowTest : public ::testing::Test {
 protected:
  // The game is started once for the whole suite and shared by its tests. Whatever a test changes
  // in it has to be put back, or later tests will see it.
  static void SetUpTestSuite() { maptest::SuiteGame::Start(); }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }
  void SetUp() override {
    ASSERT_TRUE(maptest::SuiteGame::started);
    GUI_GetWindowManager();
    // The transition's flag outlives the test, so its old value is kept for TearDown.
    armed_ = GUI_GetTransition()->BArmed;
    GUI_GetTransition()->BArmed = true;
    GUI_Host::ClearOpeners();
    finance_ = SIM_GetFinanceManager();
    // These three figures are what the fixture restores. A test that changes anything else, such
    // as the debt, a multiplier or a group's name, must restore it itself.
    expenditure_ = finance_->GetExpenditure();
    income_ = finance_->GetIncome();
    interest_ = finance_->GetInterestPayment();
  }
  void TearDown() override {
    // The window is closed before the window manager is released and before the figures change
    // back.
    GUI_Finance::Close(0);
    GUI_GetWindowManager()->Release();
    GUI_Host::ClearOpeners();
    finance_->SetExpenditure(expenditure_);
    finance_->SetIncome(income_);
    finance_->SetInterestPayment(interest_);
    GUI_GetTransition()->BArmed = armed_;
  }
  // The debt neuron stands for the interest in the spending list. GetCost gives the finance
  // manager's interest payment for it.
  static SIM_Neuron* Debt() {
    return SIM_GetSimulation()->GetGlobal(SIM_Simulation::GLOBAL_EFFECTIVEDEBT);
  }
  SIM_FinanceManager* finance_ = nullptr;
  float expenditure_ = 0.0f, income_ = 0.0f, interest_ = 0.0f;
  bool armed_ = false;
};

// The list must be a stable sort by falling cost. The expected collection is built in the order
// policies, situations, debt, and that order decides between equal costs.
TEST_F(FinanceWindowTest, SpendingIsListedCostliestFirstKeepingTheCollectionOrderOfEqualCosts) {
  finance_->SetInterestPayment(3.0f);
  std::vector<SIM_Neuron*> collection;
  for (SIM_Policy* p : SIM_GetPolicyManager()->GetPolicies())
    if (p->IsActive()) collection.push_back(p);
  for (SIM_Situation* s : SIM_GetSituationsManager()->GetSituations())
    if (s->IsActive()) collection.push_back(s);
  collection.push_back(Debt());
  const std::vector<SIM_Neuron*> list = GUI_ExpensesTab::BuildExpenditureList();
  // Every active policy and situation and the debt, once each.
  ASSERT_EQ(list.size(), collection.size());
  EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), collection.begin()));
  for (size_t k = 1; k < list.size(); ++k)
    EXPECT_GE(GUI_ExpensesTab::GetCost(list[k - 1]), GUI_ExpensesTab::GetCost(list[k])) << k;
  EXPECT_FLOAT_EQ(GUI_ExpensesTab::GetCost(Debt()), 3.0f);

  // The interest made exactly as costly as the costliest policy: the debt,
  // last in the collection, stays right behind it.
  SIM_Neuron* costliest = list.front();
  // The tie below needs a policy in front. Were the debt itself the costliest item, setting the
  // interest to its own cost would show nothing about the order.
  ASSERT_EQ(costliest->GetType(), SIM_Neuron::NEURON_POLICY);
  finance_->SetInterestPayment(GUI_ExpensesTab::GetCost(costliest));
  const std::vector<SIM_Neuron*> tied = GUI_ExpensesTab::BuildExpenditureList();
  ASSERT_GE(tied.size(), 2u);
  EXPECT_EQ(tied[0], costliest);
  EXPECT_EQ(tied[1], Debt());
}

TEST_F(FinanceWindowTest, TheExpensesTabShowsAtMost23SlicesThenTheFillerWithoutAValue) {
  // Five percent of the spending is meant to make the debt an item of some size, so that its name
  // and tooltip can be checked when its slice is among those shown.
  const float interest = finance_->GetExpenditure() * 0.05f;
  finance_->SetInterestPayment(interest);
  GUI_Finance::Create();
  GUI_Finance* window = GUI_Finance::PTheWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Tab, GUI_Finance::TAB_EXPENSES);
  GUI_ExpensesTab* tab = window->PExpenses;
  ASSERT_EQ(tab->RowsPerColumn, 24);
  const auto& segments = tab->PPie->Segments();
  ASSERT_FALSE(segments.empty());
  ASSERT_EQ(segments.size(), tab->Keys.size()) << "one key row per slice, the filler's too";
  EXPECT_LE(segments.size(), 24u);
  GUI_PieSegment* filler = segments.back().get();
  EXPECT_EQ(filler->PNeuron, nullptr);
  EXPECT_EQ(filler->SegmentName, GTranslation::GetString("GRAPH_OTHER"));
  EXPECT_TRUE(tab->Keys.back()->AmountText.empty());
  // The items are the costliest with a cost above nothing, in list order.
  size_t k = 0;
  // Here k counts slices while the loop walks the items. An item without a cost is skipped and
  // does not advance k, and the loop stops once k reaches the filler, the last slice.
  const float total = finance_->GetExpenditure();
  for (SIM_Neuron* item : tab->Items) {
    if (k + 1 >= segments.size()) break;
    const float cost = GUI_ExpensesTab::GetCost(item);
    // Written as a negation, the test skips a NaN cost as well as zero and negative ones.
    if (!(cost > 0.0f)) continue;
    SCOPED_TRACE(item->GetName());
    EXPECT_EQ(segments[k]->PNeuron, item);
    EXPECT_NEAR(segments[k]->Share, cost / total, 1e-6);
    if (item == Debt()) {
      EXPECT_EQ(segments[k]->SegmentName, GTranslation::GetString("DEBT_INTEREST2"));
      ASSERT_NE(segments[k]->PTooltip, nullptr);
      EXPECT_EQ(segments[k]->PTooltip->Lines.front(),
                financetabs::WithShare(financetabs::DebtInterestText(interest), cost / total));
    }
    ++k;
  }
  // If an item that should have a slice were missing, k would end short of the filler or the
  // neurons would no longer match in the loop.
  EXPECT_EQ(k + 1, segments.size());
  // The largest item's bar spans its row.
  float largest = 0.0f;
  // The bars are scaled to the largest amount and not to the total, so the top one is 1 even when
  // its share of the spending is small.
  for (const GUI_ChartKey* key : tab->Keys) largest = std::max(largest, key->BarFraction);
  EXPECT_FLOAT_EQ(largest, 1.0f);
}

TEST_F(FinanceWindowTest, NoDebtNoInterestAndACostOfNothingGetsNoSlice) {
  finance_->SetInterestPayment(0.0f);
  GUI_Finance::Create();
  for (const auto& s : GUI_Finance::PTheWindow->PExpenses->PPie->Segments())
    EXPECT_NE(s->PNeuron, Debt());
  // Nothing spent at all: no slice, the filler takes the whole circle.
  finance_->SetExpenditure(0.0f);
  GUI_Finance::PTheWindow->Refresh();
  const auto& segments = GUI_Finance::PTheWindow->PExpenses->PPie->Segments();
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_FLOAT_EQ(segments[0]->Span, 360.0f);
  EXPECT_NE(segments[0]->PTooltip, nullptr);
}

TEST_F(FinanceWindowTest, LiveCostsAboveTheRecordedTotalLeaveAnUndrawnFillerWithItsKeyRow) {
  // The recorded total far below what the items cost now (a slider moved
  // within the turn): the shown shares pass the whole many times over.
  finance_->SetInterestPayment(10.0f);
  finance_->SetExpenditure(1.0f);
  GUI_Finance::Create();
  GUI_ExpensesTab* tab = GUI_Finance::PTheWindow->PExpenses;
  const auto& segments = tab->PPie->Segments();
  ASSERT_GE(segments.size(), 2u);
  // The list is sorted by cost and the interest is 10 against a total of 1, so the first share is
  // at least 10. That is 3600 degrees or more, which would need 720 steps and is held at 125.
  EXPECT_GT(segments.front()->Share, 1.75f) << "a slice beyond the vertex store's old reach";
  EXPECT_EQ(GUI_PieChart::StepsFor(segments.front()->Span), GUI_PieChart::kMaxSteps);
  const GUI_PieSegment* filler = segments.back().get();
  EXPECT_LT(filler->Span, 0.0f);
  EXPECT_EQ(filler->PTooltip, nullptr);
  EXPECT_EQ(GUI_PieChart::StepsFor(filler->Span), 0) << "nothing drawn";
  // The key rows are matched to slices by position, so the filler has its row even when its span
  // is negative.
  ASSERT_EQ(tab->Keys.size(), segments.size()) << "the filler keeps its key row";
  EXPECT_EQ(tab->Keys.back()->PSegment, filler);
}

// A deficit is paid from the reserves first (a debt below 0), and only
// what they do not cover is borrowing: no "Borrowing" row without a debt.
TEST_F(FinanceWindowTest,
       BorrowingIsIncomeOnlyInADeficitBeyondTheReservesAndSharesAreOfTheSpending) {
  // clang-format off
  const struct { const char* what; float expenditure, income, debt, fromReserves, borrowing; } kCases[] = {
    //                                    spent   income  debt     reserves borrowing
    {"a deficit in debt",                 900.0f, 600.0f, 1000.0f, 0.0f,    300.0f},
    {"balanced",                          600.0f, 600.0f, 1000.0f, 0.0f,    0.0f  },
    {"a surplus",                         500.0f, 600.0f, 1000.0f, 0.0f,    0.0f  },
    {"a deficit the reserves cover",      900.0f, 600.0f, -500.0f, 300.0f,  0.0f  },
    {"a deficit past the reserves",       900.0f, 600.0f, -100.0f, 100.0f,  200.0f},
    {"a surplus with reserves",           500.0f, 600.0f, -500.0f, 0.0f,    0.0f  },
  };
  // clang-format on
  const float debt = finance_->GetDebt();
  // Create opens on the expenses, so the income tab is refreshed directly in the loop and does not
  // need to be the one shown.
  GUI_Finance::Create();
  GUI_IncomeTab* tab = GUI_Finance::PTheWindow->PIncome;
  const std::string borrowingName = GTranslation::GetString("GOVERNMENT_BORROWING");
  const std::string reservesName = GTranslation::GetString("GOVERNMENT_FROM_RESERVES");
  // The loop tells the two financing rows apart by their names, so equal texts would make its sums
  // meaningless.
  ASSERT_NE(reservesName, borrowingName);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    finance_->SetExpenditure(c.expenditure);
    finance_->SetIncome(c.income);
    finance_->SetDebt(c.debt);
    const auto list = GUI_IncomeTab::BuildIncomeList();
    float borrowing = 0.0f, fromReserves = 0.0f;
    for (const auto& item : list) {
      // Financing rows have no neuron; rows that do have one are ordinary income and are left out
      // of these sums. With 900 spent, 600 coming in and a debt of -100, the reserves give 100 and
      // borrowing the other 200.
      if (item.neuron != nullptr) continue;
      if (item.name == borrowingName) {
        borrowing += item.amount;
      } else {
        EXPECT_EQ(item.name, reservesName);
        fromReserves += item.amount;
      }
    }
    EXPECT_FLOAT_EQ(borrowing, c.borrowing);
    EXPECT_FLOAT_EQ(fromReserves, c.fromReserves);
    for (size_t k = 1; k < list.size(); ++k) EXPECT_GE(list[k - 1].amount, list[k].amount);
    for (const auto& item : list) EXPECT_GT(item.amount, 0.0f);
    tab->Refresh();
    const bool deficit = c.expenditure > c.income;
    // In a deficit the shares are taken of the spending, because income plus financing has to
    // cover it: borrowing 300 of 900 is a third of the circle. Otherwise they are taken of the
    // income.
    const float total = deficit ? c.expenditure : c.income;
    // The last slice is the filler and has no item, so the loop stops before it. Up to there,
    // slice k belongs to item k.
    for (size_t k = 0; k + 1 < tab->PPie->Segments().size(); ++k) {
      const GUI_PieSegment* s = tab->PPie->Segments()[k].get();
      EXPECT_NEAR(s->Share, tab->Items[k].amount / total, 1e-6) << k;
    }
    // The income tab's filler has no key row.
    EXPECT_EQ(tab->Keys.size() + 1, tab->PPie->Segments().size());
  }
  // The fixture does not save the debt, so it is put back here for the tests that share the game.
  finance_->SetDebt(debt);
}

TEST_F(FinanceWindowTest, TheInterestTextKeepsAMoneyTextWithACommaWhole) {
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
  ASSERT_NE(mission, nullptr);
  // 2345.68 Bn.
  const std::string money = mission->GetGUIAmount(2345678.0f);
  // The test is about the comma, so it stops if the money text has none. The sentence must then
  // contain that text unbroken, not cut off at the comma.
  ASSERT_NE(money.find(','), std::string::npos) << money;
  const std::string text = financetabs::DebtInterestText(2345678.0f);
  EXPECT_NE(text.find(money), std::string::npos) << text;
  EXPECT_EQ(text.find('<'), std::string::npos) << text;
}

TEST_F(FinanceWindowTest, TheEntrySwitchesAnOpenWindowAndTheTabsShowOnePanel) {
  // SetUp cleared the openers, so the finance entry has to be registered before OpenWindow can
  // find it.
  RegisterFinanceScreens(nullptr);
  // Nothing happens without a window.
  GUI_Finance::SetTab(1);
  GUI_Finance::Close(0);
  EXPECT_EQ(GUI_Finance::PTheWindow, nullptr);

  // clang-format off
  const struct { int32_t tab; uint32_t shown; } kCases[] = {{1, 1}, {2, 2}, {0, 0}, {7, 0}, {-1, 0}};
  // clang-format on
  GUI_WindowBase* first = G::OpenWindow(G::OPENER_FINANCE, 0, 2);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first, GUI_Finance::PTheWindow);
  EXPECT_EQ(GUI_Finance::PTheWindow->Tab, 2u);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.tab);
    // Opening again with a window present returns the same pointer and just changes the tab. The
    // numbers 7 and -1, outside the three tabs, end on tab 0.
    EXPECT_EQ(G::OpenWindow(G::OPENER_FINANCE, 0, c.tab), first) << "the same window";
    GUI_Finance* w = GUI_Finance::PTheWindow;
    EXPECT_EQ(w->Tab, c.shown);
    EXPECT_EQ(w->PExpenses->BVisible, c.shown == 0);
    EXPECT_EQ(w->PIncome->BVisible, c.shown == 1);
    EXPECT_EQ(w->PChart->BVisible, c.shown == 2);
    // Exactly one button is toggled, the one whose panel is visible, so buttons and panels have to
    // change together.
    for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(w->PTabButtons[k]->Toggled, k == c.shown);
  }
  // Create replaces the window: the new one shows the expenses.
  GUI_Finance::SetTab(1);
  GUI_Finance::Create();
  EXPECT_NE(GUI_Finance::PTheWindow, nullptr);
  // The tab was set to 1 just before, so the 0 here comes from the new window and not from the old
  // one's state.
  EXPECT_EQ(GUI_Finance::PTheWindow->Tab, 0u);
  ReleaseFinanceScreens();
  EXPECT_FALSE(G::HasOpener(G::OPENER_FINANCE));
}

TEST_F(FinanceWindowTest, AnItemOfAnotherKindCostsAndBringsInNothing) {
  // A statistic is neither a policy, a situation nor the debt: reported,
  // and worth nothing, so it would get no slice.
  SIM_Neuron statistic;
  statistic.SetName("NotABudgetItem");
  // clang-format off
  const struct { const char* what; SIM_Neuron* neuron; } kCases[] = {
    {"another kind of neuron", &statistic},
    {"no neuron at all",       nullptr   },
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Both functions have to accept null, since the second case passes no neuron at all.
    EXPECT_FLOAT_EQ(GUI_ExpensesTab::GetCost(c.neuron), 0.0f);
    EXPECT_FLOAT_EQ(GUI_IncomeTab::GetIncome(c.neuron), 0.0f);
  }
  // The debt's cost is the interest payment, and it brings nothing in.
  finance_->SetInterestPayment(42.0f);
  EXPECT_FLOAT_EQ(GUI_ExpensesTab::GetCost(Debt()), 42.0f);
  EXPECT_FLOAT_EQ(GUI_IncomeTab::GetIncome(Debt()), 0.0f);
}

// For income a higher multiplier is better, so the figure is the multiplier times 100, not 200
// minus it as for spending: 0.9375 gives 93.75. Changing the ministry's first policy is enough to
// set it.
TEST_F(FinanceWindowTest, IncomeEffectivenessReadsTheTaxMinistryAndStandsAt100WithoutIt) {
  SIM_PolicyGroup* tax = SIM_GetPolicyGroupManager()->GetGroupByName("TAX");
  ASSERT_NE(tax, nullptr) << "the shipped ministry";
  ASSERT_FALSE(tax->GetPolicies().empty());
  SIM_Policy* first = tax->GetPolicies().front();
  const float saved = first->GetFinance().incomeMultiplier;
  first->GetFinance().incomeMultiplier = 0.9375f;
  EXPECT_NEAR(GUI_FinanceEffectiveness::GetIncomeEffectiveness(), 93.75f, 1e-3);
  // The line takes its text when it is constructed, so it has to be made before the multiplier is
  // put back. 93.75 is shown as 94%.
  GUI_FinanceEffectiveness line(GUI_FinanceEffectiveness::TYPE_INCOME);
  EXPECT_EQ(line.Text,
            std::string(GTranslation::GetString("FINANCE_EFFECTIVENESS_INCOME")) + " : 94%");
  first->GetFinance().incomeMultiplier = saved;
  // Without the ministry (a mod's content): 100, reported once.
  tax->SetName("NOTAX");
  EXPECT_FLOAT_EQ(GUI_FinanceEffectiveness::GetIncomeEffectiveness(), 100.0f);
  EXPECT_FLOAT_EQ(GUI_FinanceEffectiveness::GetIncomeEffectiveness(), 100.0f);
  tax->SetName("TAX");
}

}  // namespace
