// Policies read from the base table, a mod's table and a language copy:
// where each cell lands, the four neurons of a policy, their money, what is
// reported about a row; then the player's actions, the turn, popularity and
// a policy whose group does not exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GRandom.h"
#include "GUI_PolicySliderConfig.h"
#include "GameFlowSupport.h"
#include "LoaderExpect.h"
#include "PolicyTablesSupport.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_NeuralEffect.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_VoterManager.h"
#include "Utils.h"

namespace {

using simtest::ContentPlace;

// The fixture leaves the tables unread, so a test starts with Load, which leaves effects passing
// their input on at once. RunIn is added where delays matter, and PlayTurn then moves time on.
// RegisteredAt serves the checks on the simulation's neuron list.
class PolicyTest : public simtest::PolicyTablesTest {
 protected:
  // One quarter as the game plays it for policies: their own step, then the
  // neural pass.
  void PlayTurn() {
    // The policies step before the neural pass, so a quarter's money is booked at the value the
    // policy had when the turn began. With the slider moved from 0.5 to 1, one turn leaves the
    // value at 1 but the newest income at the 0.5 amount. Swapping the two calls would break those
    // expectations.
    SIM_GetPolicyManager()->NextTurn();
    // The pass is given the number of the turn being played, and the counter moves on only
    // afterwards. Whatever is kept once per turn, such as a popularity estimate, therefore goes
    // stale when this method returns.
    const int32_t turn = SIM_GetGameplay()->GetCurrentTurn();
    SIM_GetSimulation()->ProcessNeuralNet(turn);
    SIM_GetGameplay()->SetCurrentTurn(turn + 1);
  }

  // Where each neuron stands in the simulation's list, -1 when it is not
  // there or there twice.
  static int32_t RegisteredAt(const SIM_Neuron* neuron) {
    const std::vector<SIM_Neuron*>& all = SIM_GetSimulation()->GetNeurons();
    // Counting first makes a double registration fail as surely as a missing one; find alone would
    // return the first of two entries and hide the second.
    if (std::count(all.begin(), all.end(), neuron) != 1) return -1;
    return static_cast<int32_t>(std::find(all.begin(), all.end(), neuron) - all.begin());
  }
};

// --- Reading -----------------------------------------------------------------------

TEST_F(PolicyTest, EachCellLandsWhereTheTableSaysIt) {
  // One table row as it should look once read. A null group means that the policy must end up with
  // no group at all; the text fields are never null, and an empty string stands for an empty cell.
  struct Expect {
    const char* name;
    const char* guiName;
    const char* slider;
    const char* description;
    std::vector<std::string> flags;
    int32_t introduce, cancel, raise, lower;
    const char* group;
    float costAtZero, costAtOne;
    const char* costInputs;
    int32_t delay;
    float incomeAtZero, incomeAtOne;
    const char* incomeInputs;
    bool cancellable;
  };
  // clang-format off
  const struct { const char* what; Expect expect; } kCases[] = {
    //                                              name            GUI name          slider          description            flags                          intr canc rais lowr group        cost0  cost1  cost inputs                              delay inc0   inc1   income inputs                          cancellable
    {"every flag kept, in order",                 {"IncomeTax",    "Income Tax",     "three",        "A tax on earnings",   {"MULTIPLYINCOME", "TOPIC_TAX"}, 10, 20, 5,  6,  "Economy",   2.0f,  4.0f,  "0",                                      4,    10.0f, 50.0f, "GDP,0+(1.0*x);Tourism,0+(1.0*x)",     true}},
    {"uncancellable",                             {"StatePension", "State Pension",  "two",          "Money for the old",   {"UNCANCELLABLE"},               0,  40, 3,  3,  "Welfare",   20.0f, 80.0f, "Poverty,0+(1.0*x);Tourism,0+(1.0*x)",    0,    0.0f,  0.0f,  "",                                    false}},
    {"empty cost inputs",                         {"BusSubsidy",   "Bus Subsidy",    "three",        "Cheap buses",         {"UNCANCELLABLE"},               5,  5,  1,  1,  "Transport", 10.0f, 30.0f, "",                                       2,    0.0f,  0.0f,  "",                                    false}},
    {"an empty flag is kept too",                 {"Casinos",      "Casinos",        "rate",         "Gambling halls",      {"UNCANCELLABLE", "", "SIN"},    8,  8,  8,  8,  "Economy",   0.0f,  0.0f,  "",                                       1,    40.0f, 60.0f, "",                                    false}},
    {"a group no group has",                      {"Broken",       "Broken Policy",  "nosuchslider", "A row with faults",   {},                              1,  2,  3,  4,  nullptr,     12.0f, 12.0f, "",                                       3,    6.0f,  6.0f,  "",                                    true}},
    {"a mod's rows come after the base rows",     {"Tolls",        "Road Tolls",     "three",        "Pay to drive",        {},                              5,  5,  5,  5,  "Transport", 1.0f,  1.0f,  "",                                       1,    5.0f,  25.0f, "",                                    true}},
    {"a repeated name makes a second policy",     {"IncomeTax",    "Mod Income Tax", "three",        "A mod's own tax",     {},                              1,  1,  1,  1,  "Economy",   0.0f,  0.0f,  "",                                       1,    0.0f,  0.0f,  "",                                    true}},
  };
  // clang-format on
  Load();
  const std::vector<SIM_Policy*>& policies = SIM_GetPolicyManager()->GetPolicies();
  // Cases are matched to policies by position, so the order of kCases is itself under test: five
  // base rows, then the mod's two. This must be an ASSERT, since with more policies than cases the
  // loop would read past the end of the array.
  ASSERT_EQ(policies.size(), std::size(kCases));
  for (size_t i = 0; i < policies.size(); ++i) {
    const Expect& e = kCases[i].expect;
    SCOPED_TRACE(kCases[i].what);
    const SIM_Policy* policy = policies[i];
    EXPECT_EQ(policy->GetName(), e.name);
    EXPECT_EQ(policy->GetGUIName(), e.guiName);
    EXPECT_EQ(policy->GetSliderName(), e.slider);
    EXPECT_EQ(policy->GetDescription(), e.description);
    EXPECT_EQ(policy->GetFlags(), e.flags);
    for (const std::string& flag : e.flags) EXPECT_TRUE(policy->IsFlagSet(flag)) << flag;
    // This says something only for the rows that carry UNCANCELLABLE, where a lookup that ignored
    // case would find the flag. For the other rows it holds either way.
    EXPECT_FALSE(policy->IsFlagSet("uncancellable")) << "flags are case-sensitive";
    EXPECT_EQ(policy->GetIntroduceCost(), e.introduce);
    EXPECT_EQ(policy->GetCancelCost(), e.cancel);
    EXPECT_EQ(policy->GetRaiseCost(), e.raise);
    EXPECT_EQ(policy->GetLowerCost(), e.lower);
    // The name is turned into a pointer here, after Load, because the groups do not exist while
    // the table of cases is being written. A group that failed to load would give null on both
    // sides, but the Broken row is the only one meant to do so.
    EXPECT_EQ(policy->GetGroup(), e.group ? Group(e.group) : nullptr);
    EXPECT_FLOAT_EQ(policy->GetFinance().costAtZero, e.costAtZero);
    EXPECT_FLOAT_EQ(policy->GetFinance().costAtOne, e.costAtOne);
    EXPECT_EQ(policy->GetCostInputs(), e.costInputs);
    EXPECT_EQ(policy->GetImplementationDelay(), e.delay);
    EXPECT_FLOAT_EQ(policy->GetFinance().incomeAtZero, e.incomeAtZero);
    EXPECT_FLOAT_EQ(policy->GetFinance().incomeAtOne, e.incomeAtOne);
    EXPECT_EQ(policy->GetIncomeInputs(), e.incomeInputs);
    EXPECT_EQ(policy->IsCancellable(), e.cancellable);
    // The icon comes from the policy's name in lower case and not from a cell of its own:
    // IncomeTax gives icons_incometax.dds. The two policies named IncomeTax therefore share one
    // icon.
    EXPECT_EQ(policy->GetIcon(), "icons_" + LowerCase(e.name) + ".dds");
    // A slider name without a definition is still kept as text, as the check on GetSliderName
    // shows for nosuchslider; only the pointer to its configuration stays null. Code that uses the
    // configuration has to allow for that.
    EXPECT_EQ(policy->GetSliderConfig() != nullptr, std::string(e.slider) != "nosuchslider");
    if (policy->GetSliderConfig()) {
      EXPECT_EQ(policy->GetSliderConfig()->GetName(), e.slider);
    }
    const std::string start = "#," + std::string(e.name) + ",";
    EXPECT_EQ(policy->GetRow().compare(0, start.size(), start), 0) << "the row is kept whole";
    // Nothing is in force, run or paid for until a setting is applied.
    EXPECT_FALSE(policy->IsActive());
    EXPECT_FLOAT_EQ(policy->GetImplementation(), 0.0f);
    EXPECT_EQ(policy->GetPledge(), nullptr);
    for (int32_t q = 0; q < SIM_Policy::kFinanceHistorySize; ++q) {
      EXPECT_FLOAT_EQ(policy->GetCostHistory(q), 0.0f);
      EXPECT_FLOAT_EQ(policy->GetIncomeHistory(q), 0.0f);
    }
  }
  // Two policies are called IncomeTax, at positions 0 and 6. Lookup by name gives the earlier one,
  // so the mod's copy can be reached only through the list, as the group check below does with
  // policies[6].
  EXPECT_EQ(SIM_GetPolicyManager()->GetPolicy("IncomeTax"), policies[0])
      << "the base row is the one found by name";
  EXPECT_EQ(SIM_GetPolicyManager()->GetPolicy("incometax"), nullptr);
  EXPECT_EQ(policies[6]->GetGroup(), Group("Economy")) << "a mod's policy may join a base group";
}

TEST_F(PolicyTest, FourNeuronsRegisterInOrder) {
  struct Expect {
    const char* name;
    int32_t type;
    bool active, hidden;
    // The base value depends on whether the neuron has inputs. Without them it rests at 1, so the
    // finance line's amount applies unscaled; with them it starts at 0 and the inputs supply the
    // rest. A cost inputs cell of a single character, the "0" of IncomeTax, counts as no inputs,
    // hence its base of 1.
    float base;
    const char* guiName;
  };
  // clang-format off
  const struct { const char* what; const char* policy; Expect expect[4]; } kCases[] = {
    {"income inputs given, a one-character cost inputs cell", "IncomeTax", {
      //  name                  type                                active hidden base  GUI name
      {"IncomeTax",           SIM_Neuron::NEURON_POLICY,         false, false, 0.0f, "Income Tax"},
      {"IncomeTax_income",    SIM_Neuron::NEURON_POLICY_FINANCE, false, false, 0.0f, "Income Tax (revenue)"},
      {"IncomeTax_cost",      SIM_Neuron::NEURON_POLICY_FINANCE, false, false, 1.0f, "Income Tax (running cost)"},
      {"IncomeTax_input",     SIM_Neuron::NEURON_POLICY_INPUT,   true,  true,  0.0f, ""}}},
    {"cost inputs given, no income inputs", "StatePension", {
      {"StatePension",        SIM_Neuron::NEURON_POLICY,         false, false, 0.0f, "State Pension"},
      {"StatePension_income", SIM_Neuron::NEURON_POLICY_FINANCE, false, false, 1.0f, "State Pension (revenue)"},
      {"StatePension_cost",   SIM_Neuron::NEURON_POLICY_FINANCE, false, false, 0.0f, "State Pension (running cost)"},
      {"StatePension_input",  SIM_Neuron::NEURON_POLICY_INPUT,   true,  true,  0.0f, ""}}},
  };
  // clang-format on
  Load();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_Policy* policy = Policy(c.policy);
    const SIM_Neuron* neurons[4] = {policy, policy->GetIncomeNeuron(), policy->GetCostNeuron(),
                                    policy->GetInputNeuron()};
    // The position in the whole list depends on which policies were loaded before, so only the
    // offset from the policy itself is checked. If the policy stands at 8, its income, cost and
    // input neurons must stand at 9, 10 and 11.
    const int32_t first = RegisteredAt(policy);
    ASSERT_GE(first, 0);
    for (size_t i = 0; i < 4; ++i) {
      const Expect& e = c.expect[i];
      SCOPED_TRACE(e.name);
      const SIM_Neuron* neuron = neurons[i];
      ASSERT_NE(neuron, nullptr);
      EXPECT_EQ(RegisteredAt(neuron), first + static_cast<int32_t>(i))
          << "registered once, in this order";
      EXPECT_EQ(neuron->GetName(), e.name);
      EXPECT_EQ(neuron->GetType(), e.type);
      EXPECT_EQ(neuron->IsActive(), e.active);
      EXPECT_EQ(neuron->IsHidden(), e.hidden);
      EXPECT_FLOAT_EQ(neuron->GetBaseValue(), e.base);
      EXPECT_EQ(neuron->GetGUIName(), e.guiName);
    }
    // The slider's link into the policy: unchanged, after the policy's delay.
    const SIM_NeuralEffect* slider = policy->GetSliderEffect();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetHost(), policy->GetInputNeuron());
    EXPECT_EQ(slider->GetTarget(), policy);
    // The input neuron's link is the policy's only input here, so the policy's value can come from
    // nowhere but the slider.
    EXPECT_EQ(policy->GetInputs(), std::vector<SIM_NeuralEffect*>{policy->GetSliderEffect()});
    EXPECT_STREQ(slider->GetFunction(), "0+1.0*x");
    EXPECT_FLOAT_EQ(slider->GetMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(slider->GetInput(), 0.0f);
    // A delay of 0 still gives the link a delay of 1: State Pension, written with 0, gets 1, while
    // Income Tax keeps its 4. The raw 0 survives in GetImplementationDelay, where it means that
    // the whole policy is implemented in one turn.
    EXPECT_EQ(slider->GetDelay(), std::max(policy->GetImplementationDelay(), 1));
  }
  // The flag changes how the income inputs are joined, from a sum to a product. With inputs of 0.5
  // and 1 the income neuron then reads 0.5 and not 1.5.
  EXPECT_EQ(Policy("IncomeTax")->GetIncomeNeuron()->GetCombineMode(), SIM_Neuron::COMBINE_PRODUCT)
      << "MULTIPLYINCOME";
  EXPECT_EQ(Policy("StatePension")->GetIncomeNeuron()->GetCombineMode(), SIM_Neuron::COMBINE_SUM);
}

// Cells after the marker become effects until #Restricted, and the cells after that are mission
// names. The table below also covers links that run the other way, where a statistic feeds a
// policy's income or cost neuron by that neuron's own name.
TEST_F(PolicyTest, EffectsUpToRestrictedThenTheMissionsThatMayUseThePolicy) {
  struct Given {
    const char* host;
    const char* target;
  };
  struct Expect {
    const char* equation;  // null: no such effect
    int32_t inertia;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                    host          target       equation     inertia
    {"an effect cell",                                  {"IncomeTax",  "GDP"},     {"0-0.2*x",  0}},
    {"after an empty cell, with an inertia",            {"IncomeTax",  "Poverty"}, {"0+0.1*x",  3}},
    {"an effect before an empty #Restricted",           {"BusSubsidy", "GDP"},     {"0+0.05*x", 0}},
    {"a row without its marker is read on",             {"Broken",     "GDP"},     {"0+0.1*x",  0}},
    {"a mod's policy acts on a base statistic",         {"Tolls",      "GDP"},     {"0-0.05*x", 0}},
    {"income inputs feed the income neuron",            {"GDP",        "IncomeTax_income"},    {"0+1.0*x", 0}},
    {"cost inputs feed the cost neuron",                {"Tourism",    "StatePension_cost"},   {"0+1.0*x", 0}},
  };
  // clang-format on
  Load();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    testsupport::ExpectEffect(c.given.host, c.given.target, c.expect.equation, c.expect.inertia);
  }
  // The two effects are those on GDP and Poverty. The count shows that the empty cell between them
  // is skipped and does not turn into an effect without a target.
  EXPECT_EQ(Policy("IncomeTax")->GetOutputs().size(), 2u);
  EXPECT_TRUE(Policy("IncomeTax")->GetCostNeuron()->GetInputs().empty());

  // "#Restricted" with no names allows every mission; with names, those.
  struct Restriction {
    const char* policy;
    std::vector<std::string> missions;
  };
  const Restriction kRestrictions[] = {
      {"IncomeTax", {}}, {"BusSubsidy", {}}, {"Casinos", {"Otherland", "Farland"}}};
  for (const Restriction& r : kRestrictions)
    EXPECT_EQ(Policy(r.policy)->GetAllowedMissions(), r.missions) << r.policy;
  EXPECT_TRUE(Policy("BusSubsidy")->IsAllowed());
  EXPECT_FALSE(Policy("Casinos")->IsAllowed()) << "Testland is not named";
  // The last name differs from an allowed one only in case and must be refused. Each mission is
  // read from a small file written for it, so the name compared is the one given in the file's
  // [config] section.
  for (const char* name : {"Otherland", "Farland", "otherland"}) {
    SIM_Mission elsewhere;
    const std::string file = std::string("missions/") + name + ".txt";
    testsupport::TempDir folder;
    ASSERT_TRUE(testsupport::WriteFile(folder / file, std::string("[config]\nname = ") + name));
    elsewhere.Load(folder / file);
    // The manager is handed the address of a mission that ends with this pass of the loop. The
    // fixture's own mission has to be made current again after the loop, before anything else asks
    // for the current one.
    SIM_GetMissions()->SetCurrent(&elsewhere);
    EXPECT_EQ(Policy("Casinos")->IsAllowed(), std::string(name) != "otherland") << name;
    EXPECT_TRUE(Policy("IncomeTax")->IsAllowed()) << name;
  }
  SIM_GetMissions()->SetCurrent(&mission_);
}

TEST_F(PolicyTest, ReportsNameTheTableAndTheRow) {
  // The report is the text to look for and the place is the table and row it must name. All three
  // faults sit in the one Broken row, so a fault in one cell must not stop the others from being
  // found.
  struct Expect {
    std::string report;
    std::string place;
  };
  // clang-format off
  const struct { const char* what; Expect expect; } kCases[] = {
    //                                               report                                                  place
    {"a slider no definition has",                 {"PSliderConfig",                                        ContentPlace(kBase, 11)}},
    {"a group no group has",                       {"Failed to find policy group [Nowhere] from policy [Broken]", ContentPlace(kBase, 11)}},
    {"no effects marker, found in the second pass", {"Policy data corrupted",                               ContentPlace(kBase, 11)}},
  };
  // clang-format on
  Load();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    testsupport::ExpectReportAt(reports_.ErrorLog(), c.expect.report, c.expect.place);
  }
  // The missing group is reported once as an error, with the policy's name, and once in the debug
  // log by the group's own name. A second lookup of the same group during loading would make these
  // counts 2.
  EXPECT_EQ(reports_.ErrorLines("from policy").size(), 1u);
  EXPECT_EQ(reports_.DebugLines("Failed to find policy group: [Nowhere]").size(), 1u);
}

// --- Money -----------------------------------------------------------------------

// The amounts as written: middle difficulty, a wealth of 1, a vacant post
// (incomes x0.9375, costs x1.0625). Both policies stand at value 0.
TEST_F(PolicyTest, CostAndIncomeFollowTheirInputsAndOnlyTheCostGoesBelowZero) {
  // Whether the statistics are calculated before the check, and the value Tourism is then given.
  // GDP stands at 0.5 and Poverty at 0.4, which gives the expected numbers: 0.4 + 1 is clamped to
  // 1 and 0.4 - 1 is -0.6, while the tax's product is 0.5 x 1 or 0.5 x -1.
  struct Given {
    bool hostsAct;  // the statistics have been calculated
    float tourism;
  };
  struct Expect {
    float pensionCostNeuron, pensionCost;
    float taxIncomeNeuron, taxIncome;
    float taxCost;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                         acts  tourism   pension neuron  cost     tax neuron  income   tax cost
    {"while no host acts, given inputs sum to 0",            {false, 1.0f},   {0.0f,          0.0f,     0.0f,      0.0f,    2.125f}},
    {"the inputs' sum, clamped to 1; income as a product",   {true,  1.0f},   {1.0f,          21.25f,   0.5f,      4.6875f, 2.125f}},
    {"a sum below 0 costs less than nothing, earns nothing", {true,  -1.0f},  {-0.6f,         -12.75f,  -0.5f,     0.0f,    2.125f}},
  };
  // clang-format on
  Load();
  SIM_Policy* pension = Policy("StatePension");
  SIM_Policy* tax = Policy("IncomeTax");
  // The cases share one loaded country and run in order. The row in which no host acts has to stay
  // first, because nothing here undoes the calculation of the statistics once a later row has made
  // it.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.given.hostsAct) {
      Value("Tourism")->SetBaseValue(c.given.tourism);
      for (const char* name : {"GDP", "Poverty", "Tourism"}) Value(name)->CalculateValue();
    }
    // No turn is played in this test, so the finance neurons are calculated by hand, and only
    // after the statistics that feed them. In the other order they would still show the previous
    // case's values.
    for (SIM_Policy* policy : {pension, tax}) {
      policy->GetIncomeNeuron()->CalculateValue();
      policy->GetCostNeuron()->CalculateValue();
    }
    EXPECT_FLOAT_EQ(pension->GetCostNeuron()->GetValue(), c.expect.pensionCostNeuron);
    // At value 0 the pension's cost is 20 x 1.0625 x its cost neuron: 21.25 at the neuron's top
    // and -12.75 at -0.6. The tax's income is 10 x 0.9375 x 0.5 = 4.6875, and at -0.5 it is held
    // at 0.
    EXPECT_FLOAT_EQ(pension->GetCost(), c.expect.pensionCost);
    EXPECT_FLOAT_EQ(tax->GetIncomeNeuron()->GetValue(), c.expect.taxIncomeNeuron);
    EXPECT_FLOAT_EQ(tax->GetIncome(), c.expect.taxIncome);
    // A one-character cost inputs cell: exactly the finance line's cost.
    EXPECT_FLOAT_EQ(tax->GetCost(), c.expect.taxCost);
    EXPECT_FLOAT_EQ(tax->GetCost(), tax->GetFinance().GetQuarterlyCost(0.0f));
    // The same at other values: only the predictions are floored.
    const float costNeuron = c.expect.pensionCostNeuron;
    // At value 1 the written cost is 80, so a cost neuron of -0.6 gives 80 x 1.0625 x -0.6 = -51.
    // GetCostAtVal returns that as it is, while the prediction below returns 0.
    EXPECT_FLOAT_EQ(pension->GetCostAtVal(1.0f), 80.0f * 1.0625f * costNeuron);
    EXPECT_FLOAT_EQ(pension->PredictQuarterlyCost(1.0f),
                    std::max(0.0f, 80.0f * 1.0625f * costNeuron));
    // With the income neuron at 0.5 this is 23.4375, and at -0.5 it is -23.4375, which both income
    // methods turn into 0. Income differs from cost here: even the plain amount at a value never
    // goes below zero.
    const float incomeAtOne = 50.0f * 0.9375f * c.expect.taxIncomeNeuron;
    EXPECT_FLOAT_EQ(tax->GetIncomeAtVal(1.0f), std::max(0.0f, incomeAtOne));
    EXPECT_FLOAT_EQ(tax->PredictQuarterlyIncome(1.0f), std::max(0.0f, incomeAtOne));
  }
}

// Largest float is about 3.4e38, so 1e39 would become infinity and spread through the histories
// into the balance. Such a cell must read as 0 whichever its sign, without harming its neighbours:
// the 5 in the same row is kept.
TEST_F(PolicyTest, AMoneyCellBeyondAnyFloatCountsAsNothing) {
  Load();
  auto huge = std::make_unique<SIM_Policy>();
  // The test owns this policy and the policy manager never lists it, so the deletion below is the
  // test's to make. Reading the row and making its connections happen inside BuildNetwork, as in
  // the fixture's Load.
  SIM_GetSimulation()->BuildNetwork([&huge] {
    huge->Initialise("#,Huge,Huge,three,Too dear,,0,0,0,0,Economy,1e39,-1e39,,1,5,1e40,,#Effects");
    huge->InitialiseConnections();
  });
  const SIM_FinanceObject& finance = huge->GetFinance();
  EXPECT_FLOAT_EQ(finance.costAtZero, 0.0f);
  EXPECT_FLOAT_EQ(finance.costAtOne, 0.0f);
  EXPECT_FLOAT_EQ(finance.incomeAtZero, 5.0f);
  EXPECT_FLOAT_EQ(finance.incomeAtOne, 0.0f);
  // Forcing the policy into force fills the whole money history at once, so the loop below sees
  // amounts in all its quarters and not just the zeros of a new policy.
  huge->ForceImplemented(1.0f);
  for (int32_t q = 0; q < SIM_Policy::kFinanceHistorySize; ++q) {
    EXPECT_TRUE(std::isfinite(huge->GetCostHistory(q))) << q;
    EXPECT_TRUE(std::isfinite(huge->GetIncomeHistory(q))) << q;
  }
  SIM_GetFinanceManager()->CalculateIncomeAndExpenditure();
  EXPECT_TRUE(std::isfinite(SIM_GetFinanceManager()->GetBalance()));
  // Deleted in play, it takes its four neurons out of the simulation.
  huge->Cancel();
  // The count is taken after Cancel and just before the deletion, so the difference of four
  // belongs to the deletion alone: the policy and its income, cost and input neurons.
  const size_t neurons = SIM_GetSimulation()->GetNeurons().size();
  huge.reset();
  EXPECT_EQ(SIM_GetSimulation()->GetNeurons().size(), neurons - 4);
  for (const char* name : {"Huge", "Huge_input", "Huge_cost", "Huge_income"})
    EXPECT_EQ(SIM_Neuron::FindFirstNamed(name), nullptr) << name;
}

TEST_F(PolicyTest, AVacantPostRunsAPolicyAtAVacantPostsFactors) {
  Load();
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    SCOPED_TRACE(policy->GetName());
    EXPECT_EQ(policy->GetMinister(), nullptr);
    EXPECT_FLOAT_EQ(policy->GetMinisterialEffect(), 0.8f);
    EXPECT_FLOAT_EQ(policy->GetMinisterialCompetence(), 0.25f);
    // Set by the policy's calculation, which the second pass ran.
    EXPECT_FLOAT_EQ(policy->GetFinance().incomeMultiplier, 0.9375f);
    EXPECT_FLOAT_EQ(policy->GetFinance().costMultiplier, 1.0625f);
  }
  // The rate is the ministerial effect divided by the delay in turns, here 0.8 / 4 = 0.2. A delay
  // of 0 makes the division infinite, which the check below relies on; the implementation itself
  // still stops at 1.
  EXPECT_FLOAT_EQ(Policy("IncomeTax")->GetImplementationRate(), 0.2f);
  EXPECT_TRUE(std::isinf(Policy("StatePension")->GetImplementationRate()))
      << "no delay: the whole policy in one turn";
}

// --- The player's actions and the turn --------------------------------------------------

// Road Tolls (delay 1, cost 1, income 5 to 25, cancel cost 5), Bus Subsidy
// (delay 2, cost 10 to 30, no income) and State Pension (delay 0, cost 20
// to 80 times its cost neuron). Money at
// 0.5 with a vacant post: Tolls earn 15 x 0.9375 and cost 1 x 1.0625.
TEST_F(PolicyTest, ActionsAndTurnsMoveValueImplementationGroupAndMoney) {
  using Step = std::function<void(SIM_Policy*)>;
  // The steps take the policy as an argument because they are written once, while the policy is
  // created anew for each case. A stored pointer would outlive its policy at the next Release.
  const Step implement = [](SIM_Policy* p) { p->Implement(); };
  const Step cancel = [](SIM_Policy* p) { p->Cancel(); };
  const Step sliderToOne = [](SIM_Policy* p) { p->SetSlider(1.0f); };
  const Step nearlyFull = [](SIM_Policy* p) { p->SetSlider(0.9f); };
  const Step forceAtPointFour = [](SIM_Policy* p) { p->ForceImplemented(0.4f); };
  const Step initialSetting = [](SIM_Policy* p) { p->ApplyInitialSetting(); };
  // The count is captured by value, since the returned step runs long after this call has ended
  // and a reference to n would dangle by then.
  const auto turns = [this](int n) -> Step {
    return [this, n](SIM_Policy*) {
      for (int i = 0; i < n; ++i) PlayTurn();
    };
  };
  struct Given {
    const char* policy;
    std::vector<Step> steps;
  };
  // Value, newest and oldest refer to the policy's own neuron and its history; cost0 and the
  // incomes are quarters of the money histories, counted back from 0, the latest. Capital is what
  // remains of the 100 points each case starts with.
  struct Expect {
    bool active;
    float value, newest, oldest, implementation;
    float cost0, income0, income2, income19;
    int32_t capital;
    const char* report;
  };
  // Money runs in a straight line between the amounts at 0 and 1, so at 0.5 Tolls earn the middle
  // of 5 and 25, or 14.0625 after the factor. The bus cost is the middle of 10 and 30, and the
  // pension's the middle of 20 and 80.
  const float kIncome = 15.0f * 0.9375f;
  const float kIncomeAtOne = 25.0f * 0.9375f;
  const float kCost = 1.0625f;
  const float kBusCost = 20.0f * 1.0625f;
  // Poverty and tourism drive the pension's cost neuron to its top.
  const float kPensionCost = 50.0f * 1.0625f;
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                                 policy          steps                                         active value newest oldest impl  cost0     income0       income2       income19      capital report
    {"Implement: 0.5 at once, whatever the slider showed",          {"Tolls",        {nearlyFull, implement}},                     {true,  0.5f, 0.5f,  0.0f,  0.0f, 0.0f,     0.0f,         0.0f,         0.0f,         100, nullptr}},
    {"a second Implement is reported and changes nothing",          {"Tolls",        {implement, implement}},                      {true,  0.5f, 0.5f,  0.0f,  0.0f, 0.0f,     0.0f,         0.0f,         0.0f,         100, "Policy already implemented"}},
    {"Cancel: out of force, the cancel cost spent, value kept",     {"Tolls",        {implement, cancel}},                         {false, 0.5f, 0.5f,  0.0f,  0.0f, 0.0f,     0.0f,         0.0f,         0.0f,         95,  nullptr}},
    {"Cancel of a policy not in force is reported, nothing spent",  {"Tolls",        {cancel}},                                    {false, 0.0f, 0.0f,  0.0f,  0.0f, 0.0f,     0.0f,         0.0f,         0.0f,         100, "Policy Already cancelled"}},
    {"ForceImplemented: at its slider for the whole history",       {"Tolls",        {sliderToOne, forceAtPointFour}},             {true,  1.0f, 1.0f,  1.0f,  0.4f, kCost,    kIncomeAtOne, kIncomeAtOne, kIncomeAtOne, 100, nullptr}},
    {"ApplyInitialSetting: the first setting and its money at once", {"Tolls",       {implement, sliderToOne, initialSetting}},    {true,  1.0f, 0.5f,  0.0f,  0.0f, kCost,    kIncomeAtOne, 0.0f,         0.0f,         100, nullptr}},
    {"a vacant post implements 0.8 / delay a turn",                 {"BusSubsidy",   {implement, turns(1)}},                       {true,  0.5f, 0.5f,  0.0f,  0.4f, kBusCost, 0.0f,         0.0f,         0.0f,         100, nullptr}},
    {"implementation stops at 1",                                   {"BusSubsidy",   {implement, turns(3)}},                       {true,  0.5f, 0.5f,  0.0f,  1.0f, kBusCost, 0.0f,         0.0f,         0.0f,         100, nullptr}},
    {"delay 1: a slider change arrives after one turn",             {"Tolls",        {implement, sliderToOne, turns(1)}},          {true,  1.0f, 1.0f,  0.0f,  0.8f, kCost,    kIncome,      0.0f,         0.0f,         100, nullptr}},
    {"delay 0 acts as 1 and implements all in one turn",            {"StatePension", {implement, sliderToOne, turns(1)}},          {true,  1.0f, 1.0f,  0.0f,  1.0f, kPensionCost, 0.0f,         0.0f,         0.0f,         100, nullptr}},
    {"the money histories keep 20 quarters",                        {"Tolls",        {implement, turns(25)}},                      {true,  0.5f, 0.5f,  0.0f,  1.0f, kCost,    kIncome,      kIncome,      kIncome,      100, nullptr}},
    {"a policy out of force earns and costs nothing",               {"Tolls",        {implement, turns(5), cancel, turns(2)}},     {false, 0.5f, 0.5f,  0.0f,  1.0f, 0.0f,     0.0f,         kIncome,      0.0f,         95,  nullptr}},
    {"introduced again, it keeps its implementation",               {"Tolls",        {implement, turns(1), cancel, implement}},    {true,  0.5f, 0.5f,  0.0f,  0.8f, kCost,    kIncome,      0.0f,         0.0f,         95,  nullptr}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each case begins with a new country at turn 0, so no value, history or group member carries
    // over. The turn is reset before Load and the points are set after RunIn, just before the
    // steps that may spend them.
    SIM_GetSimulation()->Release();
    SIM_GetGameplay()->SetCurrentTurn(0);
    Load();
    RunIn();
    SIM_GetPoliticalCapital()->SetPoints(100);
    // Reports pile up over the cases of this test, so the check is on the increase. The same text
    // from an earlier case must not make a later one pass.
    const int reportsBefore = c.expect.report ? reports_.Errors(c.expect.report) : 0;
    SIM_Policy* policy = Policy(c.given.policy);
    // Only Cancel spends capital here. Tolls have an introduction cost of 5, yet Implement leaves
    // the 100 points alone, so whoever introduces a policy has to deal with that cost elsewhere.
    for (const Step& step : c.given.steps) step(policy);

    const Expect& e = c.expect;
    EXPECT_EQ(policy->IsActive(), e.active);
    EXPECT_EQ(policy->GetActiveHistory(0), e.active);
    EXPECT_FLOAT_EQ(policy->GetValue(), e.value);
    EXPECT_FLOAT_EQ(policy->GetHistory(0), e.newest);
    EXPECT_FLOAT_EQ(policy->GetHistory(SIM_Neuron::kHistorySize - 1), e.oldest);
    EXPECT_FLOAT_EQ(policy->GetImplementation(), e.implementation);
    EXPECT_FLOAT_EQ(policy->GetCostHistory(0), e.cost0);
    EXPECT_FLOAT_EQ(policy->GetIncomeHistory(0), e.income0);
    // Quarter 2 tells old money from new. After five turns in force, a cancel and two more turns,
    // quarters 0 and 1 hold 0 and quarter 2 still holds the last income earned.
    EXPECT_FLOAT_EQ(policy->GetIncomeHistory(2), e.income2);
    EXPECT_FLOAT_EQ(policy->GetIncomeHistory(SIM_Policy::kFinanceHistorySize - 1), e.income19);
    EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), e.capital);
    if (c.expect.report) {
      EXPECT_EQ(reports_.Errors(c.expect.report), reportsBefore + 1);
    }
    // In its group and paying its way exactly while in force.
    const std::vector<SIM_Policy*>& inGroup = policy->GetGroup()->GetPolicies();
    // Only the policy of the case is ever put in force, so its group holds either exactly that one
    // policy or nothing. Comparing whole lists also catches a policy entered twice.
    EXPECT_EQ(inGroup, e.active ? std::vector<SIM_Policy*>{policy} : std::vector<SIM_Policy*>{});
    EXPECT_EQ(policy->GetCostNeuron()->IsActive(), e.active);
    EXPECT_EQ(policy->GetIncomeNeuron()->IsActive(), e.active);
  }
}

TEST_F(PolicyTest, ImplementSetsThePolicysEffectsGoingAndTheBudget) {
  Load();
  RunIn();
  SIM_Policy* tolls = Policy("Tolls");
  SIM_FinanceManager* finance = SIM_GetFinanceManager();
  // The budget has to be worked out once to give a starting point. After that the test never asks
  // for it again, so the changes seen below must come from Implement and Cancel themselves.
  finance->CalculateIncomeAndExpenditure();
  const float income = finance->GetIncome();
  const float expenditure = finance->GetExpenditure();
  tolls->Implement();
  const SIM_NeuralEffect* effect = Effect("Tolls", "GDP");
  ASSERT_NE(effect, nullptr);
  EXPECT_FLOAT_EQ(effect->GetInput(), 0.5f) << "the lagged input is where the policy stands";
  EXPECT_FLOAT_EQ(effect->GetEffect(), 0.0f) << "nothing is put into practice yet";
  EXPECT_FLOAT_EQ(finance->GetIncome(), income + 15.0f * 0.9375f) << "the budget at once";
  EXPECT_FLOAT_EQ(finance->GetExpenditure(), expenditure + 1.0625f);
  tolls->Cancel();
  EXPECT_FLOAT_EQ(finance->GetIncome(), income);
  EXPECT_FLOAT_EQ(finance->GetExpenditure(), expenditure);

  // Forced into force, every effect has always read the policy fully
  // implemented.
  SIM_Policy* tax = Policy("IncomeTax");
  // The slider goes first because ForceImplemented takes the policy's value from it; its argument
  // is only how far the policy is put into practice.
  tax->SetSlider(1.0f);
  tax->ForceImplemented(1.0f);
  for (const char* target : {"GDP", "Poverty"}) {
    SCOPED_TRACE(target);
    const SIM_NeuralEffect* out = Effect("IncomeTax", target);
    EXPECT_FLOAT_EQ(out->GetInput(), 1.0f);
    EXPECT_FLOAT_EQ(out->GetDesiredInput(), 1.0f);
  }
  const SIM_NeuralEffect* inert = Effect("IncomeTax", "Poverty");
  // The effect on Poverty has an inertia of 3, so a history starting at 0 would let it creep up
  // over the first turns. Filled with 0.1 x 1 throughout, it has its full strength from the start.
  for (int32_t i = 0; i < SIM_NeuralEffect::kHistorySize; ++i)
    EXPECT_FLOAT_EQ(inert->GetHistory(i), 0.1f) << i;
  // The effect is -0.2 x 1, scaled by the vacant post's ministerial effect of 0.8, which gives
  // -0.16.
  EXPECT_FLOAT_EQ(Effect("IncomeTax", "GDP")->GetEffect(), -0.2f * 0.8f);
}

TEST_F(PolicyTest, CancellingTellsTheMainScreenToRedrawItsLines) {
  struct Recorder : SIM_MainScreenPresenter {
    void RefreshIconTargets() override { ++refreshes; }
    int refreshes = 0;
  } recorder;
  SIM_SetMainScreenPresenter(&recorder);
  Load();
  SIM_Policy* tolls = Policy("Tolls");
  tolls->Implement();
  EXPECT_EQ(recorder.refreshes, 0);
  tolls->Cancel();
  EXPECT_EQ(recorder.refreshes, 1);
  tolls->Cancel();
  EXPECT_EQ(recorder.refreshes, 1) << "a cancel that changes nothing redraws nothing";
  // The recorder is a local whose address was handed over, so it must be taken back before the
  // function ends; otherwise a later cancel would call an object that no longer exists.
  SIM_SetMainScreenPresenter(nullptr);
}

// --- Popularity --------------------------------------------------------------------

TEST_F(PolicyTest, AnEstimateDrawsFromTheInterfaceTableOncePerTurn) {
  Load();
  RunIn();
  SIM_Policy* tolls = Policy("Tolls");
  // The first draw of each table after a seeding.
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  // Both tables are drawn from once to learn their first numbers and then seeded again, so that
  // the calls under test meet the same draws. The fuzz and the simulation use separate sequences,
  // and asking for a popularity must move only the first.
  const float fuzz = GRandom::UIRandReal(-0.1f, 0.1f);
  const float simulationDraw = GRandom::RandUnitFloat();
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);

  // No electorate yet: the estimate is an even split, give or take the fuzz.
  const float estimate = tolls->GetPopularity();
  EXPECT_FLOAT_EQ(estimate, 0.5f + fuzz);
  EXPECT_FLOAT_EQ(tolls->GetPopularity(), estimate) << "one value per turn";
  EXPECT_FLOAT_EQ(GRandom::RandUnitFloat(), simulationDraw)
      << "asking never moves the simulation's sequence";

  PlayTurn();
  // The fuzz is at most 0.1 either way around the even split of 0.5, hence the bounds of 0.4 and
  // 0.6 below.
  const float next = tolls->GetPopularity();
  EXPECT_NE(next, estimate) << "a new turn, a new draw";
  EXPECT_GE(next, 0.4f);
  EXPECT_LE(next, 0.6f);

  // In force, the voters' answer as it is.
  tolls->Implement();
  // The popularity is worked out again because the policy has come into force since the last
  // estimate. The result must equal the voters' answer with no fuzz added.
  tolls->CalculatePopularity();
  EXPECT_FLOAT_EQ(tolls->GetPopularity(), SIM_GetVoterManager()->GetPopularity(tolls));
}

// A policy not in force, in a played country whose voter groups it reaches:
// the player reads its estimate give or take the fuzz, and asking leaves
// the policy out of force and its effects carrying nothing.
class PopularityInPlayTest : public simtest::GameFlowTest {};

TEST_F(PopularityInPlayTest, AnInactivePolicysPopularityLiesWithinTheFuzzOfItsEstimate) {
  ASSERT_TRUE(NewGame());
  ASSERT_TRUE(game_.NextTurn());
  const float fuzz = SIM_GetSimConfig()->Get("POLICY_POPULARITY_PREDICTION_FUZZINESS");
  // With a fuzz of 0 the range check below would demand equality and prove nothing about its
  // width, so the test stops here.
  ASSERT_GT(fuzz, 0.0f);
  SIM_VoterManager* voters = SIM_GetVoterManager();
  for (const char* name : {"FuelTax", "ChildBenefit"}) {
    SCOPED_TRACE(name);
    SIM_Policy* policy = SIM_GetPolicyManager()->GetPolicy(name);
    ASSERT_NE(policy, nullptr);
    ASSERT_FALSE(policy->IsActive());

    const float estimate = voters->GetEstimatedPopularity(policy);
    EXPECT_FALSE(policy->IsActive());
    // Compared exactly with 0: an estimate that left even a trace in an effect would alter the
    // country merely because the player looked at a policy.
    for (const SIM_NeuralEffect* effect : policy->GetOutputs())
      EXPECT_EQ(effect->GetEffect(), 0.0f);
    // It divides the voters it reaches.
    EXPECT_GT(estimate, 0.0f);
    EXPECT_LT(estimate, 1.0f);
    // An even split is also what a country without an electorate answers, so 0.5 here could mean
    // that no voters were consulted at all.
    EXPECT_NE(estimate, 0.5f);

    const float popularity = policy->GetPopularity();
    // The small factor leaves room for float rounding when the draw lies at the very edge of the
    // fuzz.
    EXPECT_LE(std::fabs(popularity - estimate), fuzz * (1.0f + 1e-6f));
    EXPECT_FALSE(policy->IsActive());
    for (const SIM_NeuralEffect* effect : policy->GetOutputs())
      EXPECT_EQ(effect->GetEffect(), 0.0f);
    EXPECT_EQ(voters->GetEstimatedPopularity(policy), estimate) << "asking changed nothing";
  }
}

// --- A policy without a group --------------------------------------------------------

TEST_F(PolicyTest, APolicyWithoutAGroupIsRunByNobodyAndNeverBreaksTheGame) {
  Load();
  RunIn();
  SIM_Policy* broken = Policy("Broken");
  ASSERT_EQ(broken->GetGroup(), nullptr);
  SIM_GetPoliticalCapital()->SetPoints(10);

  broken->Implement();
  EXPECT_TRUE(broken->IsActive()) << "in force in no group";
  // The group is looked for when the policy comes into force, and its absence is reported without
  // stopping the rest. ForceImplemented and PostLoad report it again, which is why the count rises
  // to 2 and then 3 below.
  EXPECT_EQ(reports_.Errors("PGroup"), 1);
  PlayTurn();
  PlayTurn();
  // Two turns at 0.8 / 3 each, about 0.533: a policy without a group is implemented at the pace of
  // a vacant post.
  EXPECT_FLOAT_EQ(broken->GetImplementation(), 2.0f * 0.8f / 3.0f);
  EXPECT_FLOAT_EQ(broken->GetMinisterialEffect(), 0.8f);
  EXPECT_FLOAT_EQ(broken->GetMinisterialCompetence(), 0.25f);
  EXPECT_EQ(broken->GetMinister(), nullptr);
  EXPECT_GT(broken->GetCostHistory(0), 0.0f) << "it is paid for";
  broken->Cancel();
  EXPECT_FALSE(broken->IsActive());
  // The cancel cost of 2 is taken from the 10 points even though there is no group to leave.
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), 8);
  EXPECT_EQ(reports_.Errors("PGroup"), 1) << "cancelling passes the group over";

  broken->ForceImplemented(1.0f);
  EXPECT_TRUE(broken->IsActive());
  EXPECT_EQ(reports_.Errors("PGroup"), 2);
  broken->PostLoad();
  EXPECT_EQ(reports_.Errors("PGroup"), 3);
  EXPECT_TRUE(broken->GetCostNeuron()->IsActive());
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups())
    EXPECT_TRUE(group->GetPolicies().empty()) << group->GetName();
}

TEST_F(PolicyTest, ALoadedPolicyRejoinsItsGroupAndItsMoneyFollowsItsActiveFlag) {
  Load();
  SIM_Policy* tolls = Policy("Tolls");
  SIM_Policy* tax = Policy("IncomeTax");
  // As a saved game leaves them: the flags set, nothing else.
  tolls->SetActive(true);
  for (SIM_Policy* policy : {tolls, tax}) {
    // Both cost neurons are switched on, against the flag of the tax, which is not in force.
    // PostLoad must therefore switch one off as well as switch the tolls' income neuron on, so a
    // version that only turned things on would fail.
    policy->GetCostNeuron()->SetActive(true);
    policy->PostLoad();
  }
  EXPECT_EQ(Group("Transport")->GetPolicies(), std::vector<SIM_Policy*>{tolls});
  EXPECT_TRUE(Group("Economy")->GetPolicies().empty());
  EXPECT_TRUE(tolls->GetCostNeuron()->IsActive());
  EXPECT_TRUE(tolls->GetIncomeNeuron()->IsActive());
  EXPECT_FALSE(tax->GetCostNeuron()->IsActive());
  EXPECT_FALSE(tax->GetIncomeNeuron()->IsActive());
  EXPECT_EQ(reports_.Errors("PGroup"), 0);
}

}  // namespace
