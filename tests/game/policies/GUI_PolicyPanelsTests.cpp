// The policy window's small panels without a window, on the default game:
// what the minister panel writes for a minister's figures (and for an
// empty post), the popularity box's colours at the edges of its bands, the
// power panel's rows against the points held, the delay, implementation
// and inertia texts, where each panel lays out its portrait, icon and bar,
// and that nothing is worked out again once a panel is built.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "GDebugEngine.h"
#include "GTranslation.h"
#include "GUI_EffectStrip.h"
#include "GUI_Host.h"
#include "GUI_PolicyPanels.h"
#include "GUI_Tooltip.h"
#include "GUI_ValueBars.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "SIM_Minister.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyManager.h"
#include "SIM_PoliticalCapital.h"
#include "TestSupport.h"

namespace {

using maptest::EntryRecorder;
using maptest::Opened;

// Looks the text up in the translation table when called, so an expectation written with it
// follows the loaded wording, and a changed translation breaks no test.
std::string T(const char* key) { return GTranslation::GetString(key); }

// Compares all four channels, alpha included. It answers only yes or no, so a failed check does
// not say which channel differs.
bool Same(const LibColor& a, const LibColor& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The fill's top and bottom colour words, as laid out.
std::vector<uint32_t> FillColours(const GUI_RoundedValueBar& bar) {
  // The middle piece stands for the whole fill. Only its two left corners are read, which is
  // enough for a gradient that runs from top to bottom.
  const BaseSprite& fill = bar.Pieces[GUI_RoundedValueBar::FILL_MIDDLE];
  return {fill.Verts[BaseSprite::TOP_LEFT].colour, fill.Verts[BaseSprite::BOTTOM_LEFT].colour};
}

// Gives a panel its edges and then has it lay itself out. Resize comes second because it has to
// work from the new edges; the tests read child rectangles and sprite corners only after this.
void Place(GUI_WindowBase& window, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  window.SetPosition(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                     static_cast<float>(bottom));
  window.Resize();
}

// --- Figures from plain numbers --------------------------------------------------------

TEST(PolicyMinisterTexts, EachFigureIsWrittenAsTheMinisterChangesThePolicy) {
  using M = GUI_PolicyMinister;
  // The fields follow the order of the table's last five columns. An empty string means that the
  // figure is not written at all, which differs from "0%", a figure that is written but shows no
  // change.
  struct Expect {
    const char *effectiveness, *income, *cost, *effect, *implementation;
  };
  // clang-format off
  const struct { const char* what; M::Facts facts; Expect expect; } kCases[] = {
    //                                              minister comp   effect costX    incomeX  cost   income  name      effectiveness income  cost    effect  implementation
    {"a perfect minister: the ties round to even", {true,   1.0f,  1.0f,  0.875f,  1.125f,  100.f, 50.f,   "Ada"},  {"100%",  "+12%", "-12%", "0%",   "0%"}},
    {"a weak minister slows and weakens",          {true,   0.25f, 0.8f,  1.0625f, 0.9375f, 10.f,  10.f,   "Bo"},   {"25%",   "-6%",  "+6%",  "-20%", "+20%"}},
    {"a strong minister speeds and strengthens",   {true,   0.8f,  1.2f,  0.95f,   1.05f,   10.f,  10.f,   "Cy"},   {"80%",   "+5%",  "-5%",  "+20%", "-20%"}},
    {"a policy that costs nothing has no cost row",{true,   0.5f,  1.0f,  1.0f,    1.0f,    0.f,   10.f,   "Di"},   {"50%",   "0%",   "",     "0%",   "0%"}},
    {"a cost below nothing has none either",       {true,   0.5f,  1.0f,  1.0f,    1.0f,    -5.f,  0.f,    "Ed"},   {"50%",   "",     "",     "0%",   "0%"}},
    {"no income: no income row",                   {true,   0.5f,  0.9f,  1.0f,    1.0f,    3.f,   0.f,    "Fa"},   {"50%",   "",     "0%",   "-10%", "+10%"}},
    {"changes too small to show read as none",     {true,   0.9f,  0.998f, 0.997f, 1.003f,  10.f,  10.f,   "Gu"},   {"90%",   "0%",   "0%",   "0%",   "0%"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // TextsFor needs only the facts, no game. Each multiplier is written as its distance from 1:
    // an income multiplier of 1.125 is +12.5%, a tie that goes to the even 12. The implementation
    // text is the effect's change with its sign turned, so an effect of 0.8 gives "-20%" and
    // "+20%". A change that rounds to nothing, such as 0.998, loses its sign and reads "0%".
    const M::Texts texts = M::TextsFor(c.facts);
    EXPECT_EQ(texts.effectivenessValue, c.expect.effectiveness);
    // Income and cost are written only when the amount itself is above zero, whatever the
    // multiplier says. A cost of -5 therefore gives an empty text just as 0 does.
    EXPECT_EQ(texts.incomeValue, c.expect.income);
    EXPECT_EQ(texts.costValue, c.expect.cost);
    EXPECT_EQ(texts.effectValue, c.expect.effect);
    EXPECT_EQ(texts.implementationValue, c.expect.implementation);
    EXPECT_EQ(texts.name, c.facts.name);
  }
}

// The facts hold figures that would all be written if the post were filled: the cost multiplier
// 1.0625 alone would give "+6%". The empty texts can therefore come only from hasMinister being
// false.
TEST(PolicyMinisterTexts, AnEmptyPostNamesNobodyAndLeavesEveryValueEmpty) {
  GUI_PolicyMinister::Facts facts;
  facts.hasMinister = false;
  facts.competence = 0.25f;
  facts.effect = 0.8f;
  facts.cost = 100.0f;
  facts.income = 100.0f;
  facts.costMultiplier = 1.0625f;
  facts.incomeMultiplier = 0.9375f;
  const GUI_PolicyMinister::Texts texts = GUI_PolicyMinister::TextsFor(facts);
  EXPECT_EQ(texts.name, T("GUI_POLICYSUMMARY_NOMINISTER"));
  // The effect and implementation labels must go along with their values. The effectiveness label
  // is not in this list, because it stays on the panel even when the post is empty.
  for (const std::string* text :
       {&texts.effectivenessValue, &texts.incomeValue, &texts.costValue, &texts.effectLabel,
        &texts.effectValue, &texts.implementationLabel, &texts.implementationValue})
    EXPECT_EQ(*text, "");
}

// Red holds strictly below 0.4 and green strictly above 0.6, so both edges belong to grey. The
// rows at 0.39 and 0.61 pin the first whole percent on the far side of each edge.
TEST(PolicyPopularityLook, TheBandsMeetAtFortyAndSixtyPercentBothGrey) {
  const GUI_PolicyPopularity::Look red = {
      {234, 39, 39, 255}, {157, 32, 32, 255}, {170, 15, 15, 255}};
  const GUI_PolicyPopularity::Look grey = {
      {128, 128, 128, 255}, {88, 88, 88, 255}, {70, 70, 70, 255}};
  const GUI_PolicyPopularity::Look green = {
      {39, 234, 39, 255}, {32, 157, 32, 255}, {15, 170, 15, 255}};
  // clang-format off
  const struct { float popularity; const GUI_PolicyPopularity::Look* look; const char* value; } kCases[] = {
    // popularity  look    value
    {0.0f,         &red,   "0%"},
    {0.39f,        &red,   "39%"},
    {0.4f,         &grey,  "40%"},
    {0.5f,         &grey,  "50%"},
    {0.6f,         &grey,  "60%"},
    {0.61f,        &green, "61%"},
    {0.999f,       &green, "99%"},
    {1.0f,         &green, "100%"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.popularity);
    const GUI_PolicyPopularity::Look look = GUI_PolicyPopularity::LookFor(c.popularity);
    EXPECT_TRUE(Same(look.barTop, c.look->barTop));
    EXPECT_TRUE(Same(look.barBottom, c.look->barBottom));
    EXPECT_TRUE(Same(look.text, c.look->text));
    // Popularity is cut to whole percent, not rounded: 0.999 reads "99%", so "100%" appears only
    // at full popularity. The 0.39 row is delicate, since 0.39f is stored slightly below 0.39. Its
    // exact product with 100 would be cut to 38, while the product rounded to float is 39.
    EXPECT_EQ(GUI_PolicyPopularity::ValueText(c.popularity), c.value);
  }
}

TEST(PolicyPowerRows, EachRowIsRedWhenThePointsFallShortOfItsCostUnlessItIsFree) {
  using P = GUI_PolicyPower;
  // The expected colours are the panel's own constants, so the test checks which colour a row gets
  // and not its shade.
  const LibColor red = P::kShortColour;
  const LibColor black = P::kAffordColour;
  struct Expect {
    const char *raise, *lower, *cancel;
    LibColor raiseColour, lowerColour, cancelColour;
    int32_t shown;
  };
  // clang-format off
  const struct { const char* what; P::Costs costs; bool cancellable; int32_t points; bool isNew; Expect expect; } kCases[] = {
    //                                            raise lower cancel cancellable points new    raise  lower  cancel  colours            shown
    {"ten points: twelve is short, five is not",  {12,  5,    8},    true,       10,    false, {"12", "5",   "8",    red,   black, black, 3}},
    {"points equal to a cost pay it",             {10,  10,   10},   true,       10,    false, {"10", "10",  "10",   black, black, black, 3}},
    {"one point short of every cost",             {11,  11,   11},   true,       10,    false, {"11", "11",  "11",   red,   red,   red,   3}},
    {"an uncancellable policy has two rows",      {3,   4,    50},   false,      10,    false, {"3",  "4",   "50",   black, black, red,   2}},
    {"a new policy: every change free, and black",{12,  5,    30},   true,       10,    true,  {"Free", "Free", "Free", black, black, black, 3}},
    {"... with no points at all",                 {12,  5,    30},   true,       0,     true,  {"Free", "Free", "Free", black, black, black, 3}},
    {"nothing held: a free change is black",      {0,   1,    0},    true,       0,     false, {"0",  "1",   "0",    black, red,   black, 3}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A row is black when the points are at least its cost: 10 held pays 10, but not 11. For a new
    // policy the given word replaces all three costs and the points no longer count, so even 0
    // points leave every row black. A cost of 0 on an existing policy is still written as "0", not
    // as the word.
    const P::Rows rows = P::RowsFor(c.costs, c.cancellable, c.points, c.isNew, "Free");
    EXPECT_EQ(rows.values[P::ROW_RAISE], c.expect.raise);
    EXPECT_EQ(rows.values[P::ROW_LOWER], c.expect.lower);
    // The cancel row is worked out even when the policy can't be cancelled: a cost of 50 against
    // 10 points still gives "50" in red. Only the shown count drops to 2, so whoever draws the
    // rows must go by that count and not by empty texts.
    EXPECT_EQ(rows.values[P::ROW_CANCEL], c.expect.cancel);
    EXPECT_TRUE(Same(rows.colours[P::ROW_RAISE], c.expect.raiseColour));
    EXPECT_TRUE(Same(rows.colours[P::ROW_LOWER], c.expect.lowerColour));
    EXPECT_TRUE(Same(rows.colours[P::ROW_CANCEL], c.expect.cancelColour));
    EXPECT_EQ(rows.shown, c.expect.shown);
  }
}

TEST(PolicyPanelTexts, NumbersAreWrittenAsTheBoxesShowThem) {
  // clang-format off
  const struct { const char* what; std::string shown; std::string expected; } kCases[] = {
    {"inertia 3",                        GUI_Inertia::TextFor(3),                 "(3)"},
    {"inertia 0",                        GUI_Inertia::TextFor(0),                 "(0)"},
    {"inertia 12",                       GUI_Inertia::TextFor(12),                "(12)"},
    {"implementation 0.4",               GUI_Implementation::ValueText(0.4f),     "40%"},
    {"implementation 0.125 rounds even", GUI_Implementation::ValueText(0.125f),   "12%"},
    {"implementation 0.999 rounds up",   GUI_Implementation::ValueText(0.999f),   "100%"},
    {"implementation 0",                 GUI_Implementation::ValueText(0.0f),     "0%"},
    {"delay of 4 turns",                 GUI_PolicyDelay::SecondLine(4),          T("POLICY_DELAY_LINE2") + " 4"},
    {"delay of no turns",                GUI_PolicyDelay::SecondLine(0),          T("POLICY_DELAY_LINE2") + " 0"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Implementation is rounded where popularity is cut: 0.999 gives "100%" here but "99%" in the
    // popularity box. A tie goes to the even number, so 0.125, which is 12.5 percent, gives "12%".
    // Zero is written out for inertia and delay and does not blank the text.
    EXPECT_EQ(c.shown, c.expected);
  }
}

// --- The panels on the default game ----------------------------------------------------

// The default game, its first mission, one new game for the whole suite;
// every entry of the opener table recording.
class PolicyPanelsTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. The tests share one running game, so whatever a
  // test changes in it must be put back before the next one starts.
  static void SetUpTestSuite() {
    maptest::SuiteGame::Start();
    game_ = maptest::SuiteGame::game;
    started_ = maptest::SuiteGame::started;
  }
  static void TearDownTestSuite() {
    maptest::SuiteGame::Stop();
    game_ = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a game
    // that did not start.
    ASSERT_TRUE(started_);
    GUI_GetWindowManager();
    maptest::ResetMap();
    // Remembered because several tests set the points to values of their own; TearDown puts them
    // back in the shared game.
    points_ = SIM_GetPoliticalCapital()->GetPoints();
  }
  void TearDown() override {
    SIM_GetPoliticalCapital()->SetPoints(points_);
    GUI_GetWindowManager()->Release();
    maptest::ResetMap();
  }

  // The first policy in force (or not) whose group has a minister (or not).
  static SIM_Policy* PolicyWhere(bool active, bool withMinister = true) {
    for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
      // A policy without a group is passed over even when its active state fits. Callers may
      // therefore use GetGroup without a check, as VacantPost does when it reads the minister
      // straight from the group.
      if (policy->IsActive() != active || !policy->GetGroup()) continue;
      if ((policy->GetMinister() != nullptr) == withMinister) return policy;
    }
    return nullptr;
  }

  // The test framework builds a new fixture object for each test, so the recorder is made before
  // SetUp and goes after TearDown, once per test.
  EntryRecorder entries_;
  int32_t points_ = 0;
  // Static because the fixture object lasts for one test only, while the game has to last for the
  // whole suite.
  static inline headless::HeadlessGame* game_ = nullptr;
  static inline bool started_ = false;
};

// Empties the post of the policy's group while it lives.
class VacantPost {
 public:
  // The minister is read in the initialiser list, before the body clears the post; the other way
  // round there would be nothing to put back. The group must not be null and must outlive this
  // object, which owns neither pointer.
  explicit VacantPost(SIM_PolicyGroup* group) : group_(group), minister_(group->GetMinister()) {
    group_->SetMinister(nullptr);
  }
  // Putting the minister back in the destructor also covers a test that leaves early through a
  // failed ASSERT, so the shared game does not keep an empty post.
  ~VacantPost() { group_->SetMinister(minister_); }
  // A copy would put the minister back when it ended, while the first object was still meant to
  // keep the post empty.
  VacantPost(const VacantPost&) = delete;
  VacantPost& operator=(const VacantPost&) = delete;

 private:
  SIM_PolicyGroup* group_;
  SIM_Minister* minister_;
};

TEST_F(PolicyPanelsTest,
       WithoutAMinisterOnlyTheEffectivenessLabelShowsAndThePortraitAsksForNobody) {
  SIM_Policy* policy = PolicyWhere(true);
  ASSERT_NE(policy, nullptr);
  VacantPost vacant(policy->GetGroup());
  // Worked out after the post is emptied, so the policy's value does not still reflect the
  // minister. The panel is declared later than the guard and so is destroyed first, while the post
  // is still empty.
  policy->CalculateValue();
  GUI_PolicyMinister panel(policy->GetMinister(), policy);
  EXPECT_EQ(panel.MinisterName, T("GUI_POLICYSUMMARY_NOMINISTER"));
  // Labels and values go into one list with the empty ones left out, so a single comparison proves
  // that nothing but the expected label has any text.
  std::vector<std::string> shown;
  for (const GUI_PolicyMinister::Row& row : panel.ShownRows()) {
    if (!row.label.empty()) shown.push_back(row.label);
    if (!row.value.empty()) shown.push_back(row.value);
  }
  EXPECT_EQ(shown, std::vector<std::string>{T("GUI_POLICYSUMMARY_EFFECTIVENESS")});
  // The portrait's opener is still called once for an empty post, with 0 in place of the
  // minister's pointer.
  EXPECT_EQ(EntryRecorder::Log(), (std::vector<Opened>{{GUI_Host::OPENER_MINISTERWIDGET, 0, 0}}));
}

TEST_F(PolicyPanelsTest, AMinistersPanelShowsTheMinistersFiguresInTheirRows) {
  SIM_Policy* policy = PolicyWhere(true);
  ASSERT_NE(policy, nullptr);
  SIM_Minister* minister = policy->GetMinister();
  policy->CalculateValue();
  GUI_PolicyMinister panel(minister, policy);
  // The expected values come from the same functions the panel is built on, fed with the same
  // unchanged policy. This test therefore checks the wiring and the order of the rows; the numbers
  // themselves are checked in the table of plain figures.
  const GUI_PolicyMinister::Texts texts =
      GUI_PolicyMinister::TextsFor(GUI_PolicyMinister::FactsOf(minister, *policy));
  EXPECT_EQ(panel.MinisterName, minister->GetFullName());
  EXPECT_EQ(panel.MinisterLabel, T("GUI_POLICYSUMMARY_MINISTER"));
  std::vector<std::string> labels;
  std::vector<std::string> values;
  for (const GUI_PolicyMinister::Row& row : panel.ShownRows()) {
    labels.push_back(row.label);
    values.push_back(row.value);
  }
  std::vector<std::string> expectLabels = {T("GUI_POLICYSUMMARY_EFFECTIVENESS")};
  std::vector<std::string> expectValues = {texts.effectivenessValue};
  // Income and cost drop out as whole rows, label and value together, and the rows after them move
  // up. The order is effectiveness, income, cost, effect, implementation, and the pushes here must
  // keep it.
  if (policy->GetIncome() > 0.0f) {
    expectLabels.push_back(T("POLICY_MINISTER_INCOME"));
    expectValues.push_back(texts.incomeValue);
  }
  if (policy->GetCost() > 0.0f) {
    expectLabels.push_back(T("POLICY_MINISTER_COST"));
    expectValues.push_back(texts.costValue);
  }
  expectLabels.push_back(T("MINISTER_EFFECT_IMPACT"));
  expectValues.push_back(texts.effectValue);
  expectLabels.push_back(T("MINISTER_IMP_IMPACT"));
  expectValues.push_back(texts.implementationValue);
  EXPECT_EQ(labels, expectLabels);
  EXPECT_EQ(values, expectValues);
  EXPECT_EQ(EntryRecorder::Log(),
            (std::vector<Opened>{
                {GUI_Host::OPENER_MINISTERWIDGET, reinterpret_cast<uintptr_t>(minister), 0}}));
}

// The portrait entry, when installed, makes a panel in the minister panel;
// it stands in its square and goes with the panel.
TEST_F(PolicyPanelsTest, AnInstalledPortraitStandsInItsSquareAndGoesWithThePanel) {
  GUI_Host::SetOpener(GUI_Host::OPENER_MINISTERWIDGET,
                      [](uintptr_t, int32_t, GUI_WindowBase* parent) {
                        // The parent takes the portrait as a child and the returned pointer is
                        // only a reference to it. The test never deletes it, since it is expected
                        // to go when the panel does.
                        auto* portrait = new GUI_WindowBase();
                        parent->AddChild(portrait);
                        return portrait;
                      });
  SIM_Policy* policy = PolicyWhere(true);
  ASSERT_NE(policy, nullptr);
  // Held by pointer so that the test can destroy the panel at a chosen point, after the last look
  // at the portrait's rectangle.
  auto panel = std::make_unique<GUI_PolicyMinister>(policy->GetMinister(), policy);
  ASSERT_NE(panel->PPortrait, nullptr);
  Place(*panel, 300, 200, 620, 470);
  // The portrait is 120 pixels square and stands 20 right of and 12 below the panel's corner: 300
  // + 20 = 320 and 200 + 12 = 212, then 440 and 332 for the far edges.
  const RECT& square = panel->PPortrait->Rect;
  EXPECT_EQ((std::vector<int32_t>{square.left, square.top, square.right, square.bottom}),
            (std::vector<int32_t>{320, 212, 440, 332}));
  panel.reset();  // the portrait with it, seen by the sanitiser
}

TEST_F(PolicyPanelsTest, ThePopularityBoxShowsThePoliciesPopularityAndSaysWhenItIsAnEstimate) {
  // clang-format off
  const struct { bool active; const char* label; } kCases[] = {
    {true,  "POLICY_POPULARITY"},
    {false, "POLICY_POPULARITY_EST"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    // The second case needs a policy that is not in force but whose group has a minister, because
    // PolicyWhere asks for a minister by default.
    SIM_Policy* policy = PolicyWhere(c.active);
    ASSERT_NE(policy, nullptr);
    const float popularity = policy->GetPopularity();
    GUI_PolicyPopularity box(policy);
    // With the top at 20 the bar is expected at 43, which is 23 pixels down, and it spans the full
    // width from 10 to 410.
    Place(box, 10, 20, 410, 70);
    EXPECT_EQ(box.Label, T(c.label));
    EXPECT_EQ(box.Value, GUI_PolicyPopularity::ValueText(popularity));
    EXPECT_FLOAT_EQ(box.PBar->Fraction, popularity);
    const GUI_PolicyPopularity::Look look = GUI_PolicyPopularity::LookFor(popularity);
    const LibColor text = look.text;
    EXPECT_EQ(FillColours(*box.PBar),
              (std::vector<uint32_t>{BaseSprite::PackColour(look.barTop),
                                     BaseSprite::PackColour(look.barBottom)}));
    EXPECT_EQ((std::vector<int32_t>{box.Red, box.Green, box.Blue, box.Alpha}),
              (std::vector<int32_t>{text.r, text.g, text.b, text.a}));
    // The bar runs under the text line, short of the bottom.
    EXPECT_EQ((std::vector<int32_t>{box.PBar->Rect.left, box.PBar->Rect.top, box.PBar->Rect.right}),
              (std::vector<int32_t>{10, 43, 410}));
  }
}

TEST_F(PolicyPanelsTest, ALabelTooLongForItsBoxIsCutWithDots) {
  SIM_Policy* policy = PolicyWhere(true);
  ASSERT_NE(policy, nullptr);
  // clang-format off
  const struct { const char* what; int32_t width; bool cut; } kCases[] = {
    {"a wide box shows it whole", 600, false},
    {"a narrow box cuts it",      12,  true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_PolicyPopularity popularity(policy);
    GUI_Implementation implementation(policy);
    Place(popularity, 0, 0, c.width, 50);
    Place(implementation, 0, 0, c.width, 50);
    implementation.Initialise();
    for (const auto* shown : {&popularity.ShownLabel, &implementation.ShownLabel}) {
      // The length is tested first because size() is unsigned: for a text under three characters
      // the subtraction would wrap round, and compare would throw for a start beyond the end.
      const bool dotted = shown->size() >= 3 && shown->compare(shown->size() - 3, 3, "...") == 0;
      EXPECT_EQ(dotted, c.cut) << *shown;
    }
    // The lack of dots alone would not show that the label is whole, so the wide case also
    // compares it with the full text.
    if (!c.cut) {
      EXPECT_EQ(popularity.ShownLabel, popularity.Label);
    }
  }
}

TEST_F(PolicyPanelsTest, ThePowerPanelReadsThePoliciesCostsAndThePointsHeld) {
  SIM_Policy* policy = PolicyWhere(true);
  ASSERT_NE(policy, nullptr);
  // clang-format off
  const struct { const char* what; int32_t points; bool isNew; } kCases[] = {
    {"rich, changing a policy in force", 999, false},
    {"poor, changing a policy in force", 0,   false},
    {"a policy just introduced",         5,   true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Set before the panel is built, because the panel takes the points at that moment and does
    // not follow them later.
    SIM_GetPoliticalCapital()->SetPoints(c.points);
    GUI_PolicyPower panel(policy, c.isNew);
    const GUI_PolicyPower::Rows rows = GUI_PolicyPower::RowsFor(
        {policy->GetRaiseCost(), policy->GetLowerCost(), policy->GetCancelCost()},
        policy->IsCancellable(), c.points, c.isNew, T("RESTRICTPOWER_FREE"));
    EXPECT_EQ((std::vector<std::string>{panel.RaiseValue, panel.LowerValue, panel.CancelValue}),
              (std::vector<std::string>{rows.values[0], rows.values[1], rows.values[2]}));
    for (int32_t row = 0; row < GUI_PolicyPower::kRowCount; ++row)
      EXPECT_TRUE(Same(panel.RowColours[row], rows.colours[row])) << row;
    // The plus sign is written for every amount, so holding nothing reads "+0".
    EXPECT_EQ(panel.PointsText, "+" + std::to_string(c.points));
    EXPECT_EQ(panel.BCancellable, policy->IsCancellable());
    EXPECT_EQ(panel.RaiseLabel, T("RESTRICTPOWER_RAISE"));
    EXPECT_EQ(panel.CancelLabel, T("RESTRICTPOWER_CANCEL"));
    // The capital icon is centred on (left + 34, top + 31) in whole pixels.
    Place(panel, 101, 50, 400, 130);
    // With the left edge at 101 and the top at 50, the centre is (135, 81). The icon is 56 by 62,
    // so it runs from 135 - 28 = 107 to 163 across and from 81 - 31 = 50 to 112 down.
    EXPECT_FLOAT_EQ(panel.Icon.Verts[BaseSprite::TOP_LEFT].x, 107.0f);
    EXPECT_FLOAT_EQ(panel.Icon.Verts[BaseSprite::TOP_LEFT].y, 50.0f);
    EXPECT_FLOAT_EQ(panel.Icon.Verts[BaseSprite::BOTTOM_RIGHT].x, 163.0f);
    EXPECT_FLOAT_EQ(panel.Icon.Verts[BaseSprite::BOTTOM_RIGHT].y, 112.0f);
  }
}

TEST_F(PolicyPanelsTest, TheImplementationBoxIsBlueAndFilledToThePoliciesImplementation) {
  SIM_Policy* policy = PolicyWhere(true);
  ASSERT_NE(policy, nullptr);
  const float was = policy->GetImplementation();
  policy->SetImplementation(0.4f);
  GUI_Implementation box(policy);
  Place(box, 0, 0, 300, 50);
  box.Initialise();
  // Put back only after the box has been built and initialised with 0.4. The checks come
  // afterwards, so they also show that the box keeps its own copy, and no failed check can leave
  // the shared policy changed.
  policy->SetImplementation(was);
  EXPECT_EQ(box.Label, T("POLICY_IMPLEMENTATION"));
  EXPECT_EQ(box.Value, "40%");
  EXPECT_FLOAT_EQ(box.PBar->Fraction, 0.4f);
  EXPECT_EQ(FillColours(*box.PBar),
            (std::vector<uint32_t>{BaseSprite::PackColour(GUI_Implementation::kBarTop),
                                   BaseSprite::PackColour(GUI_Implementation::kBarBottom)}));
}

// The panels show the moment the window opened: a later change of the game
// (a slider drag, points spent) is not shown until the window is built
// again, even when it is laid out again.
TEST_F(PolicyPanelsTest, NoFigureIsWorkedOutAgainOnceAPanelIsBuilt) {
  SIM_Policy* policy = PolicyWhere(true);
  ASSERT_NE(policy, nullptr);
  const float was = policy->GetImplementation();
  // The panels are built at 0.25 and 100 points; then both figures are changed, and only after
  // that is everything laid out. A panel that read the game again during layout would show 75% and
  // +0.
  policy->SetImplementation(0.25f);
  SIM_GetPoliticalCapital()->SetPoints(100);
  GUI_PolicyPower power(policy);
  GUI_Implementation implementation(policy);
  implementation.Initialise();
  GUI_PolicyMinister minister(policy->GetMinister(), policy);
  const std::string effectiveness = minister.EffectivenessValue;
  SIM_GetPoliticalCapital()->SetPoints(0);
  policy->SetImplementation(0.75f);
  Place(power, 0, 0, 300, 80);
  Place(implementation, 0, 0, 300, 50);
  Place(minister, 0, 0, 300, 300);
  policy->SetImplementation(was);
  EXPECT_EQ(power.PointsText, "+100");
  // Only the raise row is compared, so the other two costs are given as 0. The colour is the one
  // for the 100 points held at building, not for the 0 held when the panel was laid out.
  EXPECT_TRUE(Same(power.RowColours[GUI_PolicyPower::ROW_RAISE],
                   GUI_PolicyPower::RowsFor({policy->GetRaiseCost(), 0, 0}, true, 100, false, "")
                       .colours[GUI_PolicyPower::ROW_RAISE]));
  EXPECT_EQ(implementation.Value, "25%");
  EXPECT_FLOAT_EQ(implementation.PBar->Fraction, 0.25f);
  EXPECT_EQ(minister.EffectivenessValue, effectiveness);
}

// Every tooltip waits 20 frames of rest, follows the mouse and says what
// its panel is about.
TEST_F(PolicyPanelsTest, EveryTooltipWaitsTwentyFramesAndFollowsTheMouse) {
  SIM_Policy* policy = PolicyWhere(true);
  ASSERT_NE(policy, nullptr);
  GUI_PolicyPower power(policy);
  GUI_PolicyDelay delay(3);
  GUI_Inertia inertia(3);
  // clang-format off
  const struct { const char* what; const GUI_Tooltip* tooltip; const char* key; } kCases[] = {
    {"power",   power.PTooltip.get(),   "POLICY_POLITICAL_CAPITAL"},
    {"delay",   delay.PTooltip.get(),   "POLICY_DELAY_TOOLTIP"},
    {"inertia", inertia.PTooltip.get(), "GUI_INERTIA_TOOLTIP"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.tooltip->Delay, 20);
    EXPECT_EQ(c.tooltip->PositionMode, GUI_Tooltip::POSITION_FOLLOW_MOUSE);
    // This one has to be fatal, because the next line reads the first entry and an empty list has
    // none.
    ASSERT_FALSE(c.tooltip->Lines.empty());
    // Only the first ten characters are compared, so it does not matter where the tooltip breaks
    // the rest of its text into lines.
    EXPECT_EQ(c.tooltip->Lines.front().substr(0, 10), T(c.key).substr(0, 10));
  }
}

TEST_F(PolicyPanelsTest, TheDelayBoxPingsItsTooltipOnlyWhileTheMouseRestsInside) {
  // clang-format off
  const struct { const char* what; float x, y; int32_t rest; bool shows; } kCases[] = {
    {"inside after a long rest",   50.0f, 30.0f, 21, true},
    {"inside, not rested enough",  50.0f, 30.0f, 20, false},
    {"outside after a long rest", 250.0f, 30.0f, 21, false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A new box for each case, so the tooltip's alpha can't carry over from the case before.
    GUI_PolicyDelay delay(4);
    Place(delay, 10, 10, 210, 60);
    EXPECT_EQ(delay.Line1, T("POLICY_DELAY_LINE1"));
    EXPECT_EQ(delay.Line2, GUI_PolicyDelay::SecondLine(4));
    // The rest must be longer than the tooltip's delay of 20 frames: 21 shows it and 20 does not.
    // The box spans 10 to 210 across, so x = 50 is inside and x = 250 is outside, where even a
    // long rest shows nothing.
    maptest::MouseAt(c.x, c.y, c.rest);
    delay.ProcessInput();
    EXPECT_EQ(delay.PTooltip->Alpha > 0.0f, c.shows);
    maptest::ResetMap();
  }
}

}  // namespace
