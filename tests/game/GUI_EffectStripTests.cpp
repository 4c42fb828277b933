// Effect rows without a window, on the default game: how a strip lays out
// its bars for a value (two-sided and as a multiplier), which bar it draws
// first, its colours and tooltip texts, when it multiplies, its kind icon
// and whether it can be clicked; the effects list's choice of rows and its
// scrolling; the policy window's effects panel; the money panel and the
// money history window.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GDebugEngine.h"
#include "GTranslation.h"
#include "GUI_Cursor.h"
#include "GUI_EffectStrip.h"
#include "GUI_EffectsList.h"
#include "GUI_Host.h"
#include "GUI_PolicyEffects.h"
#include "GUI_PolicyFinances.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_MinisterManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_Simulation.h"
#include "TestSupport.h"
#include "main/MapTestSupport.h"

namespace {

using S = GUI_EffectStrip;
using N = SIM_Neuron;

// The bar is 300 px wide, so a multiplier value of 1.0 fills 300 px from the left edge, and a
// two-sided value of 1.0 fills 150 px from the middle at x = 250.
const RECT kBar300 = {100, 10, 400, 30};

// The expected horizontal span of one bar piece. When shown is false the two edges are not
// compared, so the tables simply give zeros there.
struct PieceSpan {
  bool shown;
  float left, right;
};

// The default game, its first mission, one new game for the whole suite.
class EffectStripTest : public ::testing::Test {
 protected:
  // The game is started once and shared by the suite's tests, so whatever a test changes in it is
  // still there for the next one. Tests therefore mostly build neurons of their own, or put back
  // what they overwrite, as the history graph test does.
  static void SetUpTestSuite() {
    maptest::SuiteGame::Start();
    game_ = maptest::SuiteGame::game;
    started_ = maptest::SuiteGame::started;
  }
  static void TearDownTestSuite() {
    maptest::SuiteGame::Stop();
    // Cleared so that the static pointer does not outlive the game that Stop ends.
    game_ = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a game that
    // did not start.
    ASSERT_TRUE(started_);
    GUI_GetWindowManager();
    maptest::ResetMap();
    // BShowHidden is static and the list test switches it on. Resetting it here keeps that choice
    // from leaking into another test, even if the one that set it stopped early.
    GUI_EffectsList::BShowHidden = false;
  }
  void TearDown() override {
    // The history window is reached through a static pointer, which Close sets to null. Closing it
    // before the window manager is released leaves no old window behind that pointer for the next
    // test.
    GUI_PolicyFinanceHistory::Close();
    GUI_GetWindowManager()->Release();
    maptest::ResetMap();
  }

  // A neuron of the test's own, active and visible unless told.
  static std::unique_ptr<N> Neuron(const std::string& name, int32_t type, bool active = true,
                                   bool hidden = false) {
    // The strip reads a grudge's own fields, so a grudge is a real one.
    std::unique_ptr<N> neuron =
        type == N::NEURON_GRUDGE ? std::make_unique<SIM_Grudge>() : std::make_unique<N>();
    neuron->SetName(name);
    neuron->SetGUIName(name);
    neuron->SetType(type);
    neuron->SetActive(active);
    neuron->SetHidden(hidden);
    // The caller owns the neuron, while effects linked to it are given plain pointers. Tests
    // declare the neurons before the strips and lists that show them, so those views are destroyed
    // first.
    return neuron;
  }
  // An effect that passes its host's value on as it is, with its output
  // set to what it gives now.
  static SIM_NeuralEffect* Link(N* host, N* target, float hostValue = 0.5f, bool settle = true) {
    SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
    effect->Initialise(host, target, 1.0f, 0.0f);
    // The function returns its input unchanged, so a host value of 0.4 gives an effect of 0.4, and
    // the tests can choose an effect simply by choosing the host's value.
    effect->SetFunction("0+(1.0*x)");
    host->SetValue(hostValue);
    host->UpdateOutputs();
    // With settle off the current effect is not worked out, while the host already has its new
    // value. That makes a link that does nothing now but will later, as the l_later row of the
    // list test needs.
    if (settle) effect->CalculateCurrentEffect();
    return effect;
  }
  // One host driving a statistic that adds its inputs and one that
  // multiplies them.
  struct TwoEffects {
    // Owns the neurons at both ends of the two effects, so it must stay in scope for as long as
    // either effect is used. Returning it by value is fine: moving a unique_ptr leaves the neuron
    // at its address, and the effects' pointers stay good.
    std::unique_ptr<N> host, sum, product;
    SIM_NeuralEffect* plain = nullptr;
    SIM_NeuralEffect* multiplied = nullptr;
  };
  static TwoEffects PlainAndMultiplied() {
    TwoEffects two;
    two.host = Neuron("two_host", N::NEURON_PLAIN);
    two.sum = Neuron("two_sum", N::NEURON_SIMVALUE);
    two.product = Neuron("two_product", N::NEURON_SIMVALUE);
    // The combine mode of the target is the one difference between the two links, so it alone
    // makes a strip on the second one a multiplier.
    two.product->SetCombineMode(N::COMBINE_PRODUCT);
    two.plain = Link(two.host.get(), two.sum.get());
    two.multiplied = Link(two.host.get(), two.product.get());
    return two;
  }
  static void Place(GUI_WindowBase& window, RECT r) {
    window.SetPosition(static_cast<float>(r.left), static_cast<float>(r.top),
                       static_cast<float>(r.right), static_cast<float>(r.bottom));
  }

  // Static because the suite-level set-up is static, and because gtest builds a new fixture object
  // for each test while the game has to last for the whole suite.
  static headless::HeadlessGame* game_;
  static bool started_;
};

headless::HeadlessGame* EffectStripTest::game_ = nullptr;
bool EffectStripTest::started_ = false;

// Compares the three pieces in order: start, middle, end. Edges are compared only for a piece that
// should be shown, so whatever a hidden piece holds in left and right does not matter.
void ExpectBar(const S::Bar& bar, const PieceSpan (&expect)[3]) {
  const char* names[3] = {"start", "middle", "end"};
  for (int32_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(names[k]);
    EXPECT_EQ(bar.pieces[k].shown, expect[k].shown);
    if (!expect[k].shown) continue;
    EXPECT_FLOAT_EQ(bar.pieces[k].left, expect[k].left);
    EXPECT_FLOAT_EQ(bar.pieces[k].right, expect[k].right);
  }
}

// The length is the value times 150 px, and the end piece takes its 16 px first, then the start
// its 4 px, with the middle filling the rest: 0.5 gives 75 = 4 + 55 + 16. Under 20 px there is no
// start piece, so 19.5 leaves a middle of 3.5. Under 16 px the end piece stands alone and is cut,
// as with the loss of 7.5 px from 242.5 to 250.
TEST(EffectStripBars, TwoSidedBarsGrowFromTheMiddleWithTheirPieces) {
  // A 300 px bar from x = 100: its middle is at 250, half a bar is 150 px.
  // clang-format off
  const struct { const char* what; float value; PieceSpan expect[3]; bool mirrored; } kCases[] = {
    //                                              value      start                 middle                 end                    mirrored
    {"half a gain: 4, 55 and 16 px to the right",   0.5f,  {{true, 250, 254},   {true, 254, 309},     {true, 309, 325}},     false},
    {"a small loss: an end piece of 7.5 px, left", -0.05f, {{false, 0, 0},      {false, 0, 0},        {true, 242.5f, 250}},  true},
    {"a whole loss fills the left half",           -1.0f,  {{true, 246, 250},   {true, 116, 246},     {true, 100, 116}},     true},
    {"19.5 px: no start piece yet",                 0.13f, {{false, 0, 0},      {true, 250, 253.5f},  {true, 253.5f, 269.5f}}, false},
    {"nothing: no piece at all",                    0.0f,  {{false, 0, 0},      {false, 0, 0},        {false, 0, 0}},        false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const S::Bar bar = S::LayOutTwoSided(kBar300, c.value);
    ExpectBar(bar, c.expect);
    // A loss shows the art mirrored: every piece's u runs right to left.
    for (const S::Piece& piece : bar.pieces)
      if (piece.shown) {
        // Only the direction of u is checked, not its values. A gain must have uL no greater than
        // uR, and a loss must have it greater.
        EXPECT_EQ(piece.uL > piece.uR, c.mirrored);
      }
  }
}

TEST(EffectStripBars, TwoSidedPiecesStandInOrderOutwardFromTheMiddle) {
  // The end piece of the 19.5 px gain sits past its middle, not under it.
  const S::Bar bar = S::LayOutTwoSided(kBar300, 0.13f);
  // The sum is the middle of the bar, plus a start piece of no width, plus the 3.5 px middle
  // piece. The end piece must therefore begin at 253.5.
  EXPECT_FLOAT_EQ(bar.pieces[2].left, 250.0f + 0.0f + 3.5f);
}

// The length is the value times 300 px. The start piece takes the first 16 px, the end piece up to
// 16 px of what is left, and the middle the remainder: 0.5 gives 150 = 16 + 118 + 16. Each 32 px
// is one unit of u, so a 12 px start runs from 1.0 down to 1 - 12/32 = 0.625, and an 8 px end
// stops at 0.5 + 8/32 = 0.75.
TEST(EffectStripBars, MultiplierBarsGrowFromTheLeftEdge) {
  // clang-format off
  const struct { const char* what; float value; PieceSpan expect[3]; float startUR, endUR; } kCases[] = {
    //                                          value    start               middle              end                 start uR  end uR
    {"12 px: the start piece alone",            0.04f, {{true, 100, 112},  {false, 0, 0},      {false, 0, 0}},      0.625f,  0.0f},
    {"24 px: start and a short end",            0.08f, {{true, 100, 116},  {false, 0, 0},      {true, 116, 124}},   0.5f,    0.75f},
    {"150 px: start, middle and end",           0.5f,  {{true, 100, 116},  {true, 116, 234},   {true, 234, 250}},   0.5f,    1.0f},
    {"the whole bar",                           1.0f,  {{true, 100, 116},  {true, 116, 384},   {true, 384, 400}},   0.5f,    1.0f},
    {"a length rounds to whole pixels",         0.1f,  {{true, 100, 116},  {false, 0, 0},      {true, 116, 130}},   0.5f,    0.9375f},
    {"nothing shows nothing",                   0.0f,  {{false, 0, 0},     {false, 0, 0},      {false, 0, 0}},      0.0f,    0.0f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const S::Bar bar = S::LayOutMultiply(kBar300, c.value);
    ExpectBar(bar, c.expect);
    // Texture edges are compared only for pieces that are shown; the zeros in the table for a
    // hidden end piece are never looked at.
    if (bar.pieces[0].shown) {
      EXPECT_FLOAT_EQ(bar.pieces[0].uL, 1.0f);
      EXPECT_FLOAT_EQ(bar.pieces[0].uR, c.startUR);
    }
    if (bar.pieces[2].shown) {
      EXPECT_FLOAT_EQ(bar.pieces[2].uR, c.endUR);
    }
  }
}

// The order goes by length, not by signed value. From 0.5 to -0.2 the current bar is the longer
// one and is drawn first, underneath. From -0.1 to -0.4 the final bar is longer, although its
// value is lower. Drawing the longer one last would cover the other where they overlap.
TEST(EffectStripBars, TheShorterBarIsDrawnOnTop) {
  // clang-format off
  const struct { const char* what; float current, final; S::BARORDER expect; } kCases[] = {
    //                                                current final   drawn first
    {"equal values: the current bar alone",           0.3f,   0.3f,  S::BARS_CURRENT_ONLY},
    {"growing: the final bar under the current one",  0.2f,   0.6f,  S::BARS_FINAL_UNDER},
    {"shrinking: the current bar under the final",    0.6f,   0.2f,  S::BARS_CURRENT_UNDER},
    {"a loss that deepens",                          -0.1f,  -0.4f,  S::BARS_FINAL_UNDER},
    {"a gain turning into a smaller loss",            0.5f,  -0.2f,  S::BARS_CURRENT_UNDER},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(S::OrderOf(c.current, c.final), c.expect);
  }
}

TEST(EffectStripBars, ValuesAreWrittenInTheCLocale) {
  testsupport::ScopedLocale locale;
  // If the locale could not be switched, the texts would come out right without proving anything,
  // so the test fails here instead.
  ASSERT_TRUE(locale.Switched());
  // clang-format off
  const struct { float value; bool multiply; const char* expect; } kCases[] = {
    //  value    multiply  text
    {   0.25f,   false,    "+25.00%"},
    {  -0.1f,    false,    "-10.00%"},
    {   0.0f,    false,    "0.00%"},
    {  -0.0f,    false,    "0.00%"},
    {   0.8f,    true,     "X 0.80"},
    {  -0.2f,    true,     "-20.00%"},
    {   0.0f,    true,     "0.00%"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expect);
    // The "X" form is used only for a multiplier above zero. A negative multiplier and a zero fall
    // back to the percentage form, so -0.2 reads -20.00%. Zero carries no sign, and negative zero
    // must not show a minus.
    EXPECT_EQ(S::ValueText(c.value, c.multiply), c.expect);
  }
}

TEST_F(EffectStripTest, TheValueTooltipShowsOneValueOrBothWithTheirLabels) {
  const TwoEffects two = PlainAndMultiplied();
  SIM_NeuralEffect* plain = two.plain;
  SIM_NeuralEffect* multiplied = two.multiplied;
  // The labels are looked up with the same keys the strip uses, so the expected text follows
  // whatever translation is loaded and not one fixed wording.
  const std::string now = GTranslation::GetString(S::kCurrentLabelKey);
  const std::string later = GTranslation::GetString(S::kFinalLabelKey);
  // clang-format off
  const struct { const char* what; bool multiply; float current, final; std::string expect; } kCases[] = {
    {"equal values show one",                 false, 0.25f,  0.25f, "+25.00%"},
    {"two values show both, labelled",        false, 0.0f,  -0.1f,  now + ": 0.00% " + later + ": -10.00%"},
    {"a multiplier",                          true,  0.8f,   0.8f,  "X 0.80"},
    {"values past the ends are held to them", false, 1.5f,   1.5f,  "+100.00%"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The second argument says whether the strip lists an input; false makes it show the effect's
    // target. The third turns the value round. Here the target's combine mode decides BMultiply.
    S strip(c.multiply ? multiplied : plain, false, false);
    EXPECT_EQ(strip.BMultiply, c.multiply);
    // Overwrites the values the strip took from its effect, so each case controls both. Values
    // past 1 are cut before they are written, which makes 1.5 read +100.00%. The text has one
    // value when both are equal, else the current one first and then the final one.
    strip.SetValues(c.current, c.final, true);
    EXPECT_EQ(strip.ValueTooltipText(), c.expect);
  }
}

// The colour depends on the sign of each value separately, so one strip can have a green bar and a
// red one. Zero counts with the losses: a current value of 0.0 is expected in red. A multiplier is
// grey for -0.3 just as for 0.5.
TEST_F(EffectStripTest, BarColoursFollowTheSignAndTheMode) {
  const TwoEffects two = PlainAndMultiplied();
  SIM_NeuralEffect* plain = two.plain;
  SIM_NeuralEffect* multiplied = two.multiplied;
  struct Rgb {
    int32_t r, g, b;
  };
  // clang-format off
  const struct { const char* what; bool multiply; float current, final; Rgb currentTop, finalBottom; } kCases[] = {
    //                                     multiply  current final   current top       final bottom
    {"gains are green",                    false,    0.3f,   0.5f,  {118, 218, 63},  {142, 207, 82}},
    {"losses and nothing are red",         false,    0.0f,  -0.5f,  {234, 39, 39},   {207, 82, 82}},
    {"multipliers are grey either way",    true,    -0.3f,   0.5f,  {118, 118, 118}, {142, 142, 142}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    S strip(c.multiply ? multiplied : plain, false, false);
    strip.SetValues(c.current, c.final, true);
    // One end of each bar's gradient is sampled: the top of the current bar and the bottom of the
    // final one.
    EXPECT_EQ(strip.CurrentTop.r, c.currentTop.r);
    EXPECT_EQ(strip.CurrentTop.g, c.currentTop.g);
    EXPECT_EQ(strip.CurrentTop.b, c.currentTop.b);
    EXPECT_EQ(strip.FinalBottom.r, c.finalBottom.r);
    EXPECT_EQ(strip.FinalBottom.g, c.finalBottom.g);
    EXPECT_EQ(strip.FinalBottom.b, c.finalBottom.b);
    EXPECT_EQ(strip.CurrentTop.a, 255);
  }
}

TEST_F(EffectStripTest, AnInvertedStripShowsTheOppositeValue) {
  auto host = Neuron("inv_host", N::NEURON_PLAIN);
  auto target = Neuron("inv_target", N::NEURON_SIMVALUE);
  SIM_NeuralEffect* effect = Link(host.get(), target.get(), 0.4f);
  // Checked first so that a link giving some other value is reported here, and not as a fault of
  // the strips.
  ASSERT_FLOAT_EQ(effect->GetEffect(), 0.4f);
  S straight(effect, false, false);
  // The strips read the effect when they are constructed; nothing sets their values afterwards.
  // The text below has a single value, so Final must be inverted along with Current, otherwise
  // both would be written with their labels.
  S inverted(effect, false, true);
  EXPECT_FLOAT_EQ(straight.Current, 0.4f);
  EXPECT_FLOAT_EQ(inverted.Current, -0.4f);
  EXPECT_EQ(inverted.ValueTooltipText(), "-40.00%");
}

TEST_F(EffectStripTest, IncomeMultipliesOnlyForAPolicyThatAsksForIt) {
  // A policy of the game's own data is used, because the strip has to find the policy behind an
  // income neuron. The three checks below guard what the test relies on: the policy exists,
  // carries the flag, and has an income input that front() can return.
  SIM_Policy* dues = SIM_GetPolicyManager()->GetPolicy("HarbourDues");
  ASSERT_NE(dues, nullptr);
  ASSERT_TRUE(dues->IsFlagSet(S::kMultiplyFlag));
  ASSERT_FALSE(dues->GetIncomeNeuron()->GetInputs().empty());
  // Its own income's inputs multiply; an effect on its cost does not.
  S income(dues->GetIncomeNeuron()->GetInputs().front(), true, false);
  EXPECT_TRUE(income.BMultiply);
  EXPECT_EQ(income.IconTexture(), S::kIncomeIcon);
  auto host = Neuron("cost_host", N::NEURON_PLAIN);
  // The flag covers the income side only. An effect on the same policy's cost still gets the money
  // icon, but it is drawn as an ordinary two-sided bar.
  SIM_NeuralEffect* onCost = Link(host.get(), dues->GetCostNeuron());
  S cost(onCost, false, false);
  EXPECT_FALSE(cost.BMultiply);
  EXPECT_EQ(cost.IconTexture(), S::kIncomeIcon);
  // Another policy's income adds.
  for (const auto& policy : SIM_GetPolicyManager()->GetPolicies()) {
    // Policies with the flag were covered above, and one whose income has no inputs offers no
    // effect to build a strip from.
    if (policy->IsFlagSet(S::kMultiplyFlag) || policy->GetIncomeNeuron()->GetInputs().empty())
      continue;
    S plain(policy->GetIncomeNeuron()->GetInputs().front(), true, false);
    // Without the flag, the combine mode of the neuron the strip shows decides, so the expected
    // value is read from that neuron and not assumed to be false.
    EXPECT_EQ(plain.BMultiply, plain.GetShownNeuron()->GetCombineMode() == N::COMBINE_PRODUCT)
        << policy->GetName();
  }
}

TEST_F(EffectStripTest, TheKindIconSaysWhatTheEffectIs) {
  // Both lists are asserted to have entries because front() on an empty vector is undefined.
  ASSERT_FALSE(SIM_GetDilemmaManager()->GetDilemmas().empty());
  ASSERT_FALSE(SIM_GetEventManager()->GetEvents().empty());
  // A grudge is traced to its cause by name, so the test borrows the names of a real dilemma and a
  // real event for its own neurons. A plain neuron with the dilemma's name gets no icon, which
  // shows that the type must match too. Where a grudge acts on money, the income icon wins.
  const std::string dilemma = SIM_GetDilemmaManager()->GetDilemmas().front()->GetName();
  const std::string event = SIM_GetEventManager()->GetEvents().front()->GetName();
  const SIM_Neuron* socialism = SIM_GetSimulation()->GetGlobal(0);
  ASSERT_NE(socialism, nullptr);
  // clang-format off
  const struct { const char* what; int32_t hostType; std::string hostName; int32_t targetType; std::string targetName; const char* expect; } kCases[] = {
    //                                             host type          host name         target type                  target name            icon
    {"a policy's money",                          N::NEURON_PLAIN,    "k_a",           N::NEURON_POLICY_FINANCE,     "k_money",             S::kIncomeIcon},
    {"a group's income",                          N::NEURON_PLAIN,    "k_b",           N::NEURON_VOTERTYPE_INCOME,   "k_earnings",          S::kIncomeIcon},
    {"a group's frequency",                       N::NEURON_PLAIN,    "k_c",           N::NEURON_VOTERTYPE_FREQ,     "k_freq",              S::kMembershipIcon},
    {"the left-right leaning",                    N::NEURON_PLAIN,    "k_d",           N::NEURON_SIMVALUE,           "_global_socialism",   S::kMembershipIcon},
    {"the liberty leaning",                       N::NEURON_PLAIN,    "k_e",           N::NEURON_SIMVALUE,           "_global_liberalism",  S::kMembershipIcon},
    {"a grudge left by a dilemma",                N::NEURON_GRUDGE,   dilemma,         N::NEURON_SIMVALUE,           "k_stat1",             S::kDilemmaIcon},
    {"a grudge left by an event",                 N::NEURON_GRUDGE,   event,           N::NEURON_SIMVALUE,           "k_stat2",             S::kEventIcon},
    {"a grudge of nothing known",                 N::NEURON_GRUDGE,   "k_nobody",      N::NEURON_SIMVALUE,           "k_stat3",             ""},
    {"a plain effect",                            N::NEURON_PLAIN,    dilemma,         N::NEURON_SIMVALUE,           "k_stat4",             ""},
    {"money comes before a grudge",               N::NEURON_GRUDGE,   dilemma,         N::NEURON_POLICY_FINANCE,     "k_money2",            S::kIncomeIcon},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    auto host = Neuron(c.hostName, c.hostType);
    auto target = Neuron(c.targetName, c.targetType);
    S strip(Link(host.get(), target.get()), false, false);
    EXPECT_EQ(strip.IconTexture(), c.expect);
    // BIcon must agree with the texture: it is set exactly in the cases that expect an icon.
    EXPECT_EQ(strip.BIcon, std::string(c.expect) != "");
  }
  // A minister's own grudge.
  const SIM_Grudge* ministerial = nullptr;
  // Keeps the last ministerial grudge found. A new game may have none, and then this part of the
  // test is passed over without a failure.
  for (const auto& grudge : SIM_GetGrudgeManager()->GetGrudges())
    if (SIM_GetMinisters()->IsMinisterialGrudge(grudge.get())) ministerial = grudge.get();
  if (ministerial) {
    for (SIM_NeuralEffect* effect : ministerial->GetOutputs()) {
      S strip(effect, false, false);
      // An effect on a group's frequency is left out, because that kind of target has the
      // membership icon, as the k_c row expects.
      if (effect->GetTarget()->GetType() == N::NEURON_VOTERTYPE_FREQ) continue;
      EXPECT_EQ(strip.IconTexture(), S::kMinisterIcon) << effect->GetTarget()->GetName();
    }
  }
}

// Clickability goes by the type of the shown neuron and by whether it is active. A pledge's grudge
// overrides both: its row has an inactive plain target, which would be refused twice over, and is
// still clickable.
TEST_F(EffectStripTest, OnlyNeuronsWithADetailWindowAreClickable) {
  N* year = SIM_GetSimulation()->GetGlobal(S::kYearGlobalSlot);
  ASSERT_NE(year, nullptr);
  // clang-format off
  const struct { const char* what; int32_t type; bool active; const char* hostName; bool expect; } kCases[] = {
    //                                              shown type            active  host                       clickable
    {"a situation",                                 N::NEURON_SITUATION,  true,   "c_host",                  true},
    {"a statistic",                                 N::NEURON_SIMVALUE,   true,   "c_host",                  true},
    {"a voter group",                               N::NEURON_VOTERTYPE,  true,   "c_host",                  true},
    {"a policy",                                    N::NEURON_POLICY,     true,   "c_host",                  true},
    {"a perception",                                N::NEURON_PERCEPTION, true,   "c_host",                  true},
    {"an inactive situation",                       N::NEURON_SITUATION,  false,  "c_host",                  false},
    {"a group's frequency has no window",           N::NEURON_VOTERTYPE_FREQ, true, "c_host",                false},
    {"a plain neuron",                              N::NEURON_PLAIN,      true,   "c_host",                  false},
    {"a pledge's grudge always leads somewhere",    N::NEURON_PLAIN,      false,  "manifesto_pledge_tax",    true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Any host name other than the ordinary one makes a grudge. Only the pledge row has such a
    // name, so it alone gets a host of that type.
    auto host = Neuron(c.hostName,
                       std::string(c.hostName) == "c_host" ? N::NEURON_PLAIN : N::NEURON_GRUDGE);
    auto target = Neuron("c_target", c.type, c.active);
    S strip(Link(host.get(), target.get()), false, false);
    EXPECT_EQ(strip.BClickable, c.expect);
  }
  // The years have no window, though a statistic.
  auto host = Neuron("c_year_host", N::NEURON_PLAIN);
  // The years are a statistic like the second row of the table, which is clickable. Only being
  // that particular global makes the difference, so the game's real neuron has to be the target
  // here.
  SIM_NeuralEffect* effect = Link(host.get(), year);
  S strip(effect, false, false);
  EXPECT_FALSE(strip.BClickable);
}

// The bar starts 250 px in, or at the middle of a strip too narrow for that: 10 + 250 = 260 for
// the 700 px strip, 10 + 150 = 160 for the 300 px one. It ends 55 px before the right edge, which
// leaves room for the icon, and keeps 6 px clear above and below.
TEST_F(EffectStripTest, ALaidOutStripLeavesRoomForItsIconAndBar) {
  auto host = Neuron("lay_host", N::NEURON_PLAIN);
  auto target = Neuron("lay_target", N::NEURON_POLICY_FINANCE);
  S strip(Link(host.get(), target.get()), true, false);
  ASSERT_TRUE(strip.BIcon);
  // clang-format off
  const struct { const char* what; RECT rect; RECT bar; } kCases[] = {
    //                                       strip                  bar
    {"a wide strip: the bar from 250 in",    {10, 100, 710, 132},  {260, 106, 655, 126}},
    {"a narrow strip: from its middle",      {10, 100, 310, 132},  {160, 106, 255, 126}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Place(strip, c.rect);
    // Initialise lays the strip out from its present rectangle, so the strip is placed first. The
    // second case runs it again on the same strip and must get a fresh layout, not one added to
    // the first.
    strip.Initialise();
    EXPECT_EQ(strip.BarRect.left, c.bar.left);
    EXPECT_EQ(strip.BarRect.top, c.bar.top);
    EXPECT_EQ(strip.BarRect.right, c.bar.right);
    EXPECT_EQ(strip.BarRect.bottom, c.bar.bottom);
    // The name's area ends exactly where the bar's begins, so a pointer position belongs to one or
    // the other and their tooltips do not overlap.
    EXPECT_EQ(strip.NameArea.right, c.bar.left);
    EXPECT_EQ(strip.BarArea.left, c.bar.left);
    EXPECT_EQ(strip.BarArea.right, c.bar.right);
    EXPECT_FLOAT_EQ(strip.Icon.GetCenterX(), static_cast<float>(c.rect.left + 21));
  }
}

// What a click on a strip opens, through the opener table or the main
// screen, and what the policy window's answer does to it.
class StripClickTest : public EffectStripTest {
 protected:
  void TearDown() override {
    // The closer is a static of the strip class, so it is put back here for later tests. The
    // counters are static as well and return to their starting values, and the base clean-up is
    // called explicitly because this override replaces it.
    S::PClosePolicyWindow = savedCloser_;
    policyWindowAnswer_ = true;
    policyWindowAsked_ = 0;
    EffectStripTest::TearDown();
  }
  // Plays the policy window's part. It is static so that its address can be stored in the strip's
  // function pointer, and for that reason it counts and answers through static members.
  static bool AskPolicyWindow() {
    ++policyWindowAsked_;
    return policyWindowAnswer_;
  }
  static bool policyWindowAnswer_;
  static int32_t policyWindowAsked_;
  // Read when the fixture is constructed, before a test body can replace the closer. gtest
  // constructs a new fixture for each test, so the value saved is the one in force before that
  // test.
  const S::PolicyWindowCloser savedCloser_ = S::PClosePolicyWindow;
};

bool StripClickTest::policyWindowAnswer_ = true;
int32_t StripClickTest::policyWindowAsked_ = 0;

TEST_F(StripClickTest, AClickAsksForTheDetailsOfTheOtherEndOrOfThePledge) {
  N* gdp = SIM_Neuron::FindFirstNamed("GDP");
  ASSERT_NE(gdp, nullptr);
  ASSERT_EQ(gdp->GetType(), N::NEURON_SIMVALUE);
  using maptest::Opened;
  using G = GUI_Host;
  // NONE leaves the closer null, as with no policy window open. POLICY agrees to close and
  // REFUSING declines.
  enum Window { NONE, POLICY, REFUSING };
  // Whose details the click asks for: the row's other end, or the pledge's
  // grudge (whose details are the manifesto).
  enum Shown { NOTHING, OTHER_END, GRUDGE };
  // clang-format off
  const struct { const char* what; const char* hostName; int32_t hostType; float output; Window policyWindow; bool allowed; bool taken; int32_t asked; Shown shown; int32_t sign; } kCases[] = {
    //                                                  host                   host type         output  policy window  gate   taken  asked  details    sign
    {"a statistic's row: the statistic, gaining",       "k_plain",             N::NEURON_PLAIN,   0.3f,  NONE,          true,  true,  0,     OTHER_END, S::kGain},
    {"a losing row: the sign goes along",               "k_plain",             N::NEURON_PLAIN,  -0.3f,  NONE,          true,  true,  0,     OTHER_END, S::kLoss},
    {"a pledge's row: the pledge's grudge",             "manifesto_pledge_k",  N::NEURON_GRUDGE,  0.3f,  NONE,          true,  true,  0,     GRUDGE,    S::kGain},
    {"the policy window is asked to close first",       "k_plain",             N::NEURON_PLAIN,   0.3f,  POLICY,        true,  true,  1,     OTHER_END, S::kGain},
    {"a refusing policy window: nothing opens",         "manifesto_pledge_k",  N::NEURON_GRUDGE,  0.3f,  REFUSING,      true,  true,  1,     NOTHING,   0},
    {"the gate refusing: the click is not taken",       "k_plain",             N::NEURON_PLAIN,   0.3f,  POLICY,        false, false, 0,     NOTHING,   0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Declared inside the loop so that each case starts with an empty log and is compared only
    // with what its own click opened.
    maptest::EntryRecorder recorder;
    maptest::ResetMap();
    // The tutorial lets only another button be pressed.
    if (!c.allowed) GUI_GetFeatureManager()->AddAllowedButton("SOME_OTHER_BUTTON");
    policyWindowAsked_ = 0;
    policyWindowAnswer_ = c.policyWindow != REFUSING;
    S::PClosePolicyWindow = c.policyWindow == NONE ? nullptr : &StripClickTest::AskPolicyWindow;
    auto host = Neuron(c.hostName, c.hostType);
    S strip(Link(host.get(), gdp, c.output), false, false);
    // An unclickable strip would also ignore the click, so without this check the refused case
    // could pass for the wrong reason.
    ASSERT_TRUE(strip.BClickable);
    Place(strip, {100, 100, 700, 132});
    strip.Initialise();
    // The point lies inside the strip. Being taken and opening something are separate results:
    // when the policy window refuses, the click is still used up though nothing opens. When the
    // gate refuses, the click is not taken and the policy window is not even asked.
    EXPECT_EQ(strip.CheckClick(150.0f, 110.0f), c.taken);
    EXPECT_EQ(policyWindowAsked_, c.asked);
    std::vector<Opened> expect;
    if (c.shown != NOTHING) {
      const N* shown = c.shown == GRUDGE ? host.get() : gdp;
      // One entry is expected: the details opener, the neuron's address as the argument, and the
      // sign of the row. The pledge case must pass the grudge itself, although the strip shows
      // GDP.
      expect.push_back({G::OPENER_DETAILS, reinterpret_cast<uintptr_t>(shown), c.sign});
    }
    EXPECT_EQ(recorder.Log(), expect);
    EXPECT_FALSE(GUI_GetTransition()->BHold);
    // A click outside the strip is never taken.
    EXPECT_FALSE(strip.CheckClick(50.0f, 110.0f));
  }
}

// ---- The effects list ---------------------------------------------------------

TEST_F(EffectStripTest, TheListShowsWhatMovesTheNeuronAndHidesTheRest) {
  auto shown = Neuron("l_neuron", N::NEURON_SIMVALUE);
  auto visible = Neuron("l_visible", N::NEURON_SIMVALUE);
  auto hidden = Neuron("l_hidden", N::NEURON_SIMVALUE, true, true);
  auto idle = Neuron("l_idle", N::NEURON_SIMVALUE);
  auto later = Neuron("l_later", N::NEURON_SIMVALUE);
  auto inactive = Neuron("l_inactive", N::NEURON_SIMVALUE, false);
  auto downstream = Neuron("l_down", N::NEURON_SIMVALUE);
  // The rows are expected in the order in which the links are made, so moving these lines changes
  // the expected lists below.
  Link(visible.get(), shown.get(), 0.3f);
  Link(hidden.get(), shown.get(), 0.3f);
  Link(idle.get(), shown.get(), 0.0f);
  // Nothing yet, but something in the long run.
  Link(later.get(), shown.get(), 0.4f, false);
  Link(shown.get(), inactive.get(), 0.2f);
  Link(shown.get(), downstream.get(), 0.2f);
  struct Case {
    const char* what;
    GUI_EffectsList::EFFECT_TYPE type;
    bool showHidden;
    std::vector<std::string> expect;
  };
  // clang-format off
  const Case kCases[] = {
    {"inputs: the hidden and the idle left out",  GUI_EffectsList::INPUTS,  false, {"l_visible", "l_later"}},
    {"inputs with everything shown",              GUI_EffectsList::INPUTS,  true,  {"l_visible", "l_hidden", "l_idle", "l_later"}},
    {"outputs: only towards active neurons",      GUI_EffectsList::OUTPUTS, false, {"l_down"}},
    {"outputs with everything shown, still",      GUI_EffectsList::OUTPUTS, true,  {"l_down"}},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Set before the list is built, since Initialise is what picks the rows. Showing everything
    // brings back hidden and idle inputs, but an output to an inactive neuron stays out either
    // way.
    GUI_EffectsList::BShowHidden = c.showHidden;
    GUI_EffectsList list(shown.get());
    Place(list, {0, 0, 600, 400});
    list.Initialise("title", c.type);
    std::vector<std::string> names;
    for (const auto& strip : list.Strips()) names.push_back(strip->GetShownNeuron()->GetName());
    // Comparing whole vectors checks the order of the rows as well as which ones are there.
    // l_later passes without the switch because its final value is 0.4, though its current one is
    // still nothing.
    EXPECT_EQ(names, c.expect);
    for (const auto& strip : list.Strips())
      EXPECT_EQ(strip->BInputs, c.type == GUI_EffectsList::INPUTS);
  }
  GUI_EffectsList::BShowHidden = false;
}

TEST_F(EffectStripTest, AnEmptyListHasNoRowsAndNoScrollBar) {
  auto lonely = Neuron("e_lonely", N::NEURON_SIMVALUE);
  GUI_EffectsList list(lonely.get());
  Place(list, {0, 0, 600, 400});
  list.Initialise("title", GUI_EffectsList::INPUTS);
  EXPECT_TRUE(list.Strips().empty());
  // The scroll bar exists even for an empty list and is only made invisible, so code that reads
  // its position needs no special case for no rows.
  ASSERT_NE(list.PScrollBar, nullptr);
  EXPECT_FALSE(list.PScrollBar->BVisible);
  EXPECT_EQ(list.PScrollBar->MaxScrollPos, 0);
  // With no neuron at all nothing is built.
  GUI_EffectsList none(nullptr);
  Place(none, {0, 0, 600, 400});
  none.Initialise("title", GUI_EffectsList::INPUTS);
  EXPECT_TRUE(none.Strips().empty());
}

TEST_F(EffectStripTest, NineRowsInRoomForSixScrollByOne) {
  auto shown = Neuron("s_neuron", N::NEURON_SIMVALUE);
  std::vector<std::unique_ptr<N>> hosts;
  for (int32_t i = 1; i <= 9; ++i) {
    hosts.push_back(Neuron("s_row" + std::to_string(i), N::NEURON_SIMVALUE));
    // The values run from 0.1 to 0.9. None is zero, since an idle input would be dropped and the
    // count of nine would be wrong.
    Link(hosts.back().get(), shown.get(), 0.1f * static_cast<float>(i));
  }
  GUI_EffectsList list(shown.get());
  // Rows from y = 30, 32 px each: six whole ones end at 222, a seventh is
  // cut off by the bottom at 240.
  Place(list, {0, 0, 600, 240});
  list.Initialise("title", GUI_EffectsList::INPUTS);
  // Captures the list by reference, so each call reads the rows shown at that moment, after a
  // scroll or a change of neuron.
  auto names = [&list] {
    std::vector<std::string> out;
    for (const GUI_EffectStrip* strip : list.Shown())
      out.push_back(strip->GetShownNeuron()->GetName());
    return out;
  };
  const std::vector<std::string> first = {"s_row1", "s_row2", "s_row3", "s_row4",
                                          "s_row5", "s_row6", "s_row7"};
  EXPECT_EQ(names(), first);
  // The range counts whole rows only: (240 - 30) / 32 gives 6, and 9 - 6 = 3. The seventh row, cut
  // by the bottom edge, is shown but not counted, so the last row can still be scrolled fully into
  // view.
  EXPECT_EQ(list.PScrollBar->MaxScrollPos, 3);
  EXPECT_TRUE(list.PScrollBar->BVisible);
  EXPECT_EQ(list.Shown().front()->Rect.top, 30);
  EXPECT_EQ(list.Shown().front()->Rect.left, 10);
  EXPECT_EQ(list.Shown().front()->Rect.right, 560);
  // Only the rows on screen are children; all nine stay owned.
  EXPECT_EQ(list.Children.size(), 1u + 7u);
  // Scrolling moves the bar's position; RefreshList then chooses the shown rows from it. The
  // number of children must stay the same afterwards, so rows that leave the screen have to be
  // taken out as new ones come in.
  list.PScrollBar->ScrollDown();
  list.RefreshList();
  const std::vector<std::string> second = {"s_row2", "s_row3", "s_row4", "s_row5",
                                           "s_row6", "s_row7", "s_row8"};
  EXPECT_EQ(names(), second);
  EXPECT_EQ(list.Strips().size(), 9u);
  EXPECT_EQ(list.Children.size(), 1u + 7u);
  // A new neuron starts from the top again.
  list.SetNeuron(shown.get());
  EXPECT_EQ(list.PScrollBar->ScrollPos, 0);
  EXPECT_EQ(names(), first);
}

// ---- The policy window's effects panel ---------------------------------------

TEST_F(EffectStripTest, ThePanelListsWhatThePolicyDoesToTheCountry) {
  // The policy is a local one, so the links made below leave the game's own policies as they are.
  // It is declared first and therefore destroyed last, after the panel and the targets.
  SIM_Policy policy;
  policy.SetName("p_policy");
  policy.SetActive(true);
  // clang-format off
  const struct { const char* name; int32_t type; bool active, hidden; bool listed; } kTargets[] = {
    //  target            type                         active  hidden  listed
    {"p_situation",     N::NEURON_SITUATION,          true,   false,  true},
    {"p_calm",          N::NEURON_SITUATION,          false,  false,  false},
    {"p_statistic",     N::NEURON_SIMVALUE,           true,   false,  true},
    {"p_secret",        N::NEURON_SIMVALUE,           true,   true,   false},
    {"p_group",         N::NEURON_VOTERTYPE,          true,   false,  true},
    {"p_freq",          N::NEURON_VOTERTYPE_FREQ,     true,   false,  true},
    {"p_income",        N::NEURON_VOTERTYPE_INCOME,   true,   false,  true},
    {"p_perception",    N::NEURON_PERCEPTION,         true,   false,  true},
    {"p_hidden_view",   N::NEURON_PERCEPTION,         true,   true,   false},
    {"p_grudge",        N::NEURON_GRUDGE,             true,   false,  false},
    {"p_other_policy",  N::NEURON_POLICY,             true,   false,  false},
  };
  // clang-format on
  std::vector<std::unique_ptr<N>> targets;
  std::vector<std::string> expect;
  for (const auto& t : kTargets) {
    targets.push_back(Neuron(t.name, t.type, t.active, t.hidden));
    Link(&policy, targets.back().get(), 0.5f);
    // The expected names are collected in table order, so the comparison also covers the order of
    // the rows. Hidden targets, inactive situations, grudges and other policies are left out; a
    // group's frequency and income are kept.
    if (t.listed) expect.push_back(t.name);
  }
  GUI_PolicyEffects panel(&policy);
  Place(panel, {0, 0, 600, 305});
  panel.Initialise();
  std::vector<std::string> names;
  for (const auto& strip : panel.ScrollItems) {
    names.push_back(strip->GetShownNeuron()->GetName());
    // The panel lists what the policy acts on, so each strip shows its effect's target, and with
    // its true sign.
    EXPECT_FALSE(strip->BInputs);
    EXPECT_FALSE(strip->BInvert);
  }
  EXPECT_EQ(names, expect);
}

// The rows have 265 px, from y = 20 down to 20 px above the bottom of the 305 px panel. Three rows
// take 96, and half of the 169 left is 84, so the first is at 104. Eight take 256 and leave 9,
// which puts 4 above. More than eight start at 20 and scroll by the surplus: 12 - 8 = 4. Unlike
// the effects list, the panel shows no cut-off row.
TEST_F(EffectStripTest, ThePanelCentresAFewRowsAndScrollsMany) {
  // clang-format off
  const struct { const char* what; int32_t rows; size_t shown; int32_t firstTop; int32_t maximum; bool bar; } kCases[] = {
    //                                           rows  shown  first top  max  scroll bar
    {"no effects: an empty panel",                0,    0,     0,         0,   false},
    {"three rows sit in the middle",              3,    3,     104,       0,   false},
    {"eight rows leave 9 px: 4 above",            8,    8,     24,        0,   false},
    {"nine rows fill the panel",                  9,    8,     20,        1,   true},
    {"twelve rows: eight shown, four to scroll", 12,    8,     20,        4,   true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_Policy policy;
    policy.SetName("r_policy");
    std::vector<std::unique_ptr<N>> targets;
    for (int32_t i = 0; i < c.rows; ++i) {
      targets.push_back(Neuron("r_stat" + std::to_string(i), N::NEURON_SIMVALUE));
      Link(&policy, targets.back().get(), 0.5f);
    }
    GUI_PolicyEffects panel(&policy);
    Place(panel, {0, 0, 600, 305});
    panel.Initialise();
    EXPECT_EQ(panel.Shown().size(), c.shown);
    // front() needs at least one row, so the case with no effects checks only the count and the
    // scroll bar.
    if (!panel.Shown().empty()) {
      EXPECT_EQ(panel.Shown().front()->Rect.top, c.firstTop);
      EXPECT_EQ(panel.Shown().front()->Rect.left, 20);
      EXPECT_EQ(panel.Shown().front()->Rect.right, 555);
      EXPECT_EQ(panel.Shown().front()->Rect.bottom - panel.Shown().front()->Rect.top, 32);
    }
    EXPECT_EQ(panel.PScrollBar->MaxScrollPos, c.maximum);
    EXPECT_EQ(panel.PScrollBar->BVisible, c.bar);
  }
}

TEST_F(EffectStripTest, EveryRowFollowsThePolicyEvenOffScreen) {
  SIM_Policy policy;
  policy.SetName("f_policy");
  policy.SetActive(true);
  std::vector<std::unique_ptr<N>> targets;
  for (int32_t i = 0; i < 12; ++i) {
    targets.push_back(Neuron("f_stat" + std::to_string(i), N::NEURON_SIMVALUE));
    Link(&policy, targets.back().get(), 0.2f);
  }
  GUI_PolicyEffects panel(&policy);
  Place(panel, {0, 0, 600, 305});
  panel.Initialise();
  ASSERT_EQ(panel.ScrollItems.size(), 12u);
  // The slider moves: each row's final value follows, the current one
  // waits for the turn.
  policy.SetValue(0.7f);
  // The input neuron is optional here, hence the test for null. When there is one it is given the
  // same value, so both ways of reading the slider agree.
  if (policy.GetInputNeuron()) policy.GetInputNeuron()->SetValue(0.7f);
  // The last of twelve rows lies outside the eight that fit. The pointer is a borrowed one; the
  // panel's ScrollItems keep ownership.
  GUI_EffectStrip* last = panel.ScrollItems.back().get();
  const float before = last->Current;
  const float oldFinal = last->Final;
  const float expect = last->PEffect->PredictEffectFromInput(0.7f);
  // If the prediction at 0.7 equalled the old final value, the check after the update would pass
  // even for a row that never changed.
  ASSERT_NE(expect, oldFinal);
  // UpdateEffect reads the final value from the policy's new setting. The effect's own current
  // value is not recalculated in between, so Current has to stay as it was.
  for (const auto& strip : panel.ScrollItems) strip->UpdateEffect();
  // The last row is scrolled away, and still reads the new value.
  EXPECT_FLOAT_EQ(last->Final, expect);
  EXPECT_FLOAT_EQ(last->Current, before);
}

// ---- Money --------------------------------------------------------------------

TEST_F(EffectStripTest, MoneyShowsPerTurnOnlyWhenThereIsAny) {
  const std::string perTurn = GTranslation::GetString(GUI_PolicyFinances::kPerTurnKey);
  // A zero amount still gives a text, but without the per-turn wording. An amount such as 12.5 has
  // that wording after a slash.
  const std::string zero = GUI_PolicyFinances::AmountText(0.0f, perTurn);
  EXPECT_FALSE(zero.empty());
  EXPECT_EQ(zero.find(perTurn), std::string::npos);
  const std::string some = GUI_PolicyFinances::AmountText(12.5f, perTurn);
  EXPECT_NE(some.find(" / " + perTurn), std::string::npos) << some;
}

TEST_F(EffectStripTest, AMoneyButtonShowsOnlyWhereThereIsMoney) {
  int32_t checked = 0;
  for (const auto& policy : SIM_GetPolicyManager()->GetPolicies()) {
    SCOPED_TRACE(policy->GetName());
    const SIM_FinanceObject& money = policy->GetFinance();
    // Both ends of the slider are looked at, so a policy that costs nothing at zero but something
    // at one still has its button. A test of the present amount would hide it at the low end.
    const bool costs = money.costAtZero != 0.0f || money.costAtOne != 0.0f;
    const bool earns = money.incomeAtZero != 0.0f || money.incomeAtOne != 0.0f;
    GUI_PolicyFinances panel(policy);
    panel.Initialise();
    // The panel is initialised before it has a place, so Resize is what puts the buttons where
    // they belong. With the right edge at 500 they end at 495; the tops are 8 and 48 px below the
    // panel's top at 100.
    Place(panel, {100, 100, 500, 200});
    panel.Resize();
    EXPECT_EQ(panel.PCostButton->BVisible, costs);
    EXPECT_EQ(panel.PCostButton->BEnabled, costs);
    EXPECT_EQ(panel.PIncomeButton->BVisible, earns);
    EXPECT_EQ(panel.PIncomeButton->BEnabled, earns);
    // Both end 5 px inside the right edge, cost above income.
    EXPECT_EQ(panel.PCostButton->Rect.right, 495);
    EXPECT_EQ(panel.PCostButton->Rect.top, 108);
    EXPECT_EQ(panel.PIncomeButton->Rect.top, 148);
    if (!costs) {
      EXPECT_EQ(panel.CostText().find(panel.PerTurn), std::string::npos);
    }
    ++checked;
  }
  // With no policies the loop would check nothing and the test would pass, so at least one must
  // have been seen.
  EXPECT_GT(checked, 0);
}

TEST_F(EffectStripTest, TheHistoryWindowIsWideOnlyWithInfluences) {
  const SIM_Policy* withInputs = nullptr;
  const SIM_Policy* without = nullptr;
  for (const auto& policy : SIM_GetPolicyManager()->GetPolicies()) {
    // Each pointer ends up at the last policy of its kind. Any would do, since only whether the
    // cost has inputs matters here.
    if (!policy->GetCostNeuron()->GetInputs().empty()) withInputs = policy;
    if (policy->GetCostNeuron()->GetInputs().empty()) without = policy;
  }
  ASSERT_NE(withInputs, nullptr);
  ASSERT_NE(without, nullptr);
  // clang-format off
  const struct { const char* what; const SIM_Policy* policy; int32_t width; bool list; } kCases[] = {
    {"a cost that depends on others",   withInputs, 1020, true},
    {"a cost that depends on nothing",  without,     532, false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Create takes a policy that is not const, while the pointers above are const. The second pass
    // creates a window while the first is still open, and PTheWindow must then be the new one.
    GUI_PolicyFinanceHistory::Create(const_cast<SIM_Policy*>(c.policy),
                                     GUI_PolicyFinanceHistory::HISTORY_COST);
    GUI_PolicyFinanceHistory* window = GUI_PolicyFinanceHistory::PTheWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Width, c.width);
    EXPECT_EQ(window->Height, 400);
    // The list of influences exists only when the cost has inputs. It is also what makes the
    // window 1020 px wide instead of 532, so the pointer has to be tested before it is used.
    EXPECT_EQ(window->PInfluences != nullptr, c.list);
    EXPECT_TRUE(window->BModal);
    if (window->PInfluences) {
      EXPECT_EQ(window->PInfluences->Type, GUI_EffectsList::INPUTS);
      EXPECT_EQ(window->ListRect.left, window->GraphRect.right + 110);
    }
  }
}

TEST_F(EffectStripTest, TheHistoryGraphScalesToItsLargestQuarter) {
  SIM_Policy* policy = SIM_GetPolicyManager()->GetPolicies().front();
  // The policy belongs to the game the whole suite shares, so its cost history is kept here and
  // written back at the end.
  float saved[GUI_PolicyFinanceHistory::kPoints];
  for (int32_t i = 0; i < GUI_PolicyFinanceHistory::kPoints; ++i)
    saved[i] = policy->GetCostHistory(i);
  // clang-format off
  const struct { const char* what; float newest, oldest, rest; float top; } kCases[] = {
    //                                            newest oldest rest   scale top
    {"small sums scale to 90 and a tenth",       10,    20,    5,     99},
    {"a large quarter sets the scale",           300,   20,    5,     330},
    {"nothing at all still has a scale",         0,     0,     0,     99},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The whole history is filled first and the two ends are written after it; the other way round
    // the fill would wipe them out.
    for (int32_t i = 0; i < GUI_PolicyFinanceHistory::kPoints; ++i)
      policy->SetCostHistory(i, c.rest);
    policy->SetCostHistory(0, c.newest);
    policy->SetCostHistory(GUI_PolicyFinanceHistory::kPoints - 1, c.oldest);
    GUI_PolicyFinanceHistory::Create(policy, GUI_PolicyFinanceHistory::HISTORY_COST);
    const GUI_PolicyFinanceHistory* window = GUI_PolicyFinanceHistory::PTheWindow;
    ASSERT_NE(window, nullptr);
    // The top of the scale is the largest quarter, but at least 90, plus a tenth: 90 * 1.1 = 99
    // and 300 * 1.1 = 330. The floor also keeps the scale above zero for a history of nothing, so
    // the points can be divided by it.
    EXPECT_NEAR(window->ScaleTop, c.top, 1e-3);
    const RECT& g = window->GraphRect;
    const float height = static_cast<float>(g.bottom - g.top);
    // The newest quarter at the right edge, the oldest at the left.
    EXPECT_FLOAT_EQ(window->Points[0].x, static_cast<float>(g.right));
    // Index 19 is the oldest point, the one written above at kPoints - 1, so the two must change
    // together if the number of points does.
    EXPECT_FLOAT_EQ(window->Points[19].x, static_cast<float>(g.left));
    // Screen y grows downwards, so the height is taken off the bottom edge: 300 on a scale of 330
    // lies 10/11 of the way up, and a zero lies on the bottom edge.
    EXPECT_NEAR(window->Points[0].y, static_cast<float>(g.bottom) - height * c.newest / c.top,
                1e-3);
    EXPECT_NEAR(window->Points[19].y, static_cast<float>(g.bottom) - height * c.oldest / c.top,
                1e-3);
  }
  for (int32_t i = 0; i < GUI_PolicyFinanceHistory::kPoints; ++i)
    policy->SetCostHistory(i, saved[i]);
}

TEST_F(EffectStripTest, ThereIsNeverMoreThanOneHistoryWindow) {
  SIM_Policy* policy = SIM_GetPolicyManager()->GetPolicies().front();
  // ShowCost and ShowIncome take the policy as an integer argument, so its address is cast for the
  // call.
  GUI_PolicyFinances::ShowCost(reinterpret_cast<uintptr_t>(policy));
  GUI_PolicyFinanceHistory* first = GUI_PolicyFinanceHistory::PTheWindow;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Type, GUI_PolicyFinanceHistory::HISTORY_COST);
  // The serial is copied before the second window replaces the first, because the first must not
  // be read after that. Serials are compared and not addresses, since a new window may be given
  // the memory of the old one.
  const uint64_t firstSerial = first->Serial;
  GUI_PolicyFinances::ShowIncome(reinterpret_cast<uintptr_t>(policy));
  GUI_PolicyFinanceHistory* second = GUI_PolicyFinanceHistory::PTheWindow;
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->Serial, firstSerial);
  int32_t open = 0;
  // The manager holds windows of all kinds, so the cast picks out the history windows. Counting
  // them shows that the first was really removed and not just dropped from PTheWindow.
  for (GUI_WindowBase* window : GUI_GetWindowManager()->Windows)
    if (dynamic_cast<GUI_PolicyFinanceHistory*>(window)) ++open;
  EXPECT_EQ(open, 1);
  EXPECT_EQ(second->Type, GUI_PolicyFinanceHistory::HISTORY_INCOME);
  GUI_PolicyFinanceHistory::Close();
  EXPECT_EQ(GUI_PolicyFinanceHistory::PTheWindow, nullptr);
}

}  // namespace
