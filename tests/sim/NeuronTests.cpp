// A neuron's calculation (combine modes, base value, prerequisites, range),
// its histories, its connection cells, its name look-ups and its deletion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CSV.h"
#include "GRandom.h"
#include "SIM_ContentTables.h"
#include "SimTestSupport.h"

namespace {

// Builds small networks by hand with Make and Link and checks how neurons and effects act on each
// other. A value travels in steps: SetBaseValue only stores it, CalculateValue combines, clamps
// and pushes it into the outputs, and UpdateHistory records it. Most tests therefore link first,
// calculate the host next and read the effect or target last. The two large tables run many cases
// inside one test, so each case releases its network before the next is built. Names matter as
// well, since connection cells and named operands find their neurons by name.
struct Input {
  float value;  // the host's value, passed through "0+(1.0*x)"
  // The two combine modes treat an inactive host differently: {0.9, false} adds 0 to a sum, but a
  // product leaves it out, because multiplying by 0 would wipe out the other inputs.
  bool active;
};

// Settings for the one neuron under test. The neuron is built afresh from them for each row, with
// one host per input and one further neuron per prerequisite flag.
struct CombineGiven {
  int32_t combine;
  float base;
  // The minimum is applied before the maximum, which shows when they are crossed: a base of 0 with
  // 0.6 and 0.4 is raised to 0.6, then cut to 0.4. A 0 forced by a prerequisite is clamped too, so
  // a minimum of 0.5 turns it into 0.5.
  float minimum;
  float maximum;
  std::vector<Input> inputs;
  std::vector<bool> prerequisites;  // their active flags
};
// The value and its history entry are held apart because the entry has its own limit of -1 to 1:
// with a range of 0 to 50, a base of 3 stays 3 as the value but is recorded as 1.
struct CombineExpect {
  float value;
  float history0;
};
// A sum starts from 0 and a product from 1, and both add the base last. Inputs 0.2 and 0.3 on base
// 0.1 give 0.6; inputs 0.5 and 0.5 on base 0.1 give 1 * 0.5 * 0.5 + 0.1 = 0.35.
constexpr int32_t kSum = SIM_Neuron::COMBINE_SUM;
constexpr int32_t kProduct = SIM_Neuron::COMBINE_PRODUCT;
// clang-format off
const struct { const char* what; CombineGiven given; CombineExpect expect; } kCombineCases[] = {
  //                                                         combine   base   min    max    inputs                        prerequisites     value                           history0
  {"no inputs: the base value",                             {kSum,     0.3f,  -1.0f, 1.0f,  {},                           {}},              {0.3f,                           0.3f}},
  {"the base value is clamped",                             {kSum,     2.0f,  -1.0f, 1.0f,  {},                           {}},              {1.0f,                           1.0f}},
  {"inputs are summed onto the base",                       {kSum,     0.1f,  -1.0f, 1.0f,  {{0.2f, true}, {0.3f, true}},  {}},              {0.0f + 0.2f + 0.3f + 0.1f,      0.0f + 0.2f + 0.3f + 0.1f}},
  {"an inactive host adds its zero",                        {kSum,     0.0f,  -1.0f, 1.0f,  {{0.2f, true}, {0.9f, false}}, {}},              {0.2f,                           0.2f}},
  {"the sum is clamped to the range",                       {kSum,     0.0f,  -0.5f, 0.5f,  {{-0.4f, true}, {-0.4f, true}}, {}},             {-0.5f,                          -0.5f}},
  {"product of active hosts' outputs, then the base",       {kProduct, 0.1f,  -1.0f, 1.0f,  {{0.5f, true}, {0.5f, true}},  {}},              {1.0f * 0.5f * 0.5f + 0.1f,      1.0f * 0.5f * 0.5f + 0.1f}},
  {"an inactive host is skipped, not multiplied in",        {kProduct, 0.0f,  -1.0f, 1.0f,  {{0.5f, true}, {0.9f, false}}, {}},              {0.5f,                           0.5f}},
  {"product without inputs is 1 plus the base",             {kProduct, -0.5f, -1.0f, 1.0f,  {},                           {}},              {0.5f,                           0.5f}},
  {"active prerequisites change nothing",                   {kSum,     0.3f,  -1.0f, 1.0f,  {},                           {true, true}},    {0.3f,                           0.3f}},
  {"an inactive prerequisite forces 0 before the clamp",    {kSum,     0.3f,  0.5f,  1.0f,  {{0.2f, true}},               {true, false}},   {0.5f,                           0.5f}},
  {"a wide range keeps the value, the history shows -1..1", {kSum,     3.0f,  0.0f,  50.0f, {},                           {}},              {3.0f,                           1.0f}},
  {"a minimum above the maximum ends at the maximum",       {kSum,     0.0f,  0.6f,  0.4f,  {},                           {}},              {0.4f,                           0.4f}},
};
// clang-format on

class NeuronTest : public simtest::NetworkTest {};

TEST_F(NeuronTest, CombineModesPrerequisitesAndRange) {
  for (const auto& c : kCombineCases) {
    SCOPED_TRACE(c.what);
    const CombineGiven& g = c.given;
    SIM_Neuron* neuron = Make("neuron");
    neuron->SetCombineMode(g.combine);
    neuron->SetBaseValue(g.base);
    neuron->SetMin(g.minimum);
    neuron->SetMax(g.maximum);
    for (const Input& input : g.inputs) {
      SIM_Neuron* host = Make("host", SIM_Neuron::NEURON_PLAIN, input.active);
      // The host gets a range wider than any input in the table, so that a clamp seen in the
      // result is the tested neuron's own.
      host->SetMin(-10.0f);
      host->SetMax(10.0f);
      // The link has to exist before the host is calculated: CalculateValue pushes the value into
      // the outputs present at that moment, and a link made later would miss it.
      Link(host, neuron, "0+(1.0*x)");
      host->SetBaseValue(input.value);
      host->CalculateValue();
    }
    for (bool active : g.prerequisites) {
      // Prerequisites are not linked and never calculated here; only their active flags count. One
      // false among several is enough to force the 0.
      neuron->AddPrerequisite(Make("prerequisite", SIM_Neuron::NEURON_PLAIN, active));
    }
    // The call must both return the new value and store it, so the result is checked again through
    // GetValue.
    EXPECT_FLOAT_EQ(neuron->CalculateValue(), c.expect.value);
    EXPECT_FLOAT_EQ(neuron->GetValue(), c.expect.value);
    neuron->UpdateHistory();
    EXPECT_FLOAT_EQ(neuron->GetHistory(0), c.expect.history0);
    // The fixture lasts for the whole table, so the neurons of this case are given back here.
    // Otherwise neurons with the same names would pile up from row to row.
    simtest::ReleaseNetwork(owned_);
  }
}

// Calculating the host alone must bring both effects up to date; neither effect is evaluated by
// the test itself.
TEST_F(NeuronTest, CalculatedValueIsPushedIntoEveryOutput) {
  SIM_Neuron* host = Make("host");
  SIM_NeuralEffect* a = Link(host, Make("a"), "0+(1.0*x)");
  SIM_NeuralEffect* b = Link(host, Make("b"), "0-(0.50 * x)");
  host->SetBaseValue(0.4f);
  host->CalculateValue();
  // The desired input is the host's value before the equation, the effect is the result after it.
  // For the second link that is 0 - 0.5 * 0.4 = -0.2.
  EXPECT_FLOAT_EQ(a->GetDesiredInput(), 0.4f);
  EXPECT_FLOAT_EQ(a->GetEffect(), 0.4f);
  EXPECT_FLOAT_EQ(b->GetEffect(), 0.0f - 0.5f * 0.4f);
}

TEST_F(NeuronTest, HistoriesShiftAndBackProject) {
  SIM_Neuron* neuron = Make("neuron");
  neuron->SetBaseValue(0.2f);
  neuron->CalculateValue();
  neuron->UpdateHistory();
  // Being inactive does not zero the neuron's own value: 0.4 is still calculated and recorded,
  // with a false flag beside it. Entry 0 is the newest, so the earlier active 0.2 moves to entry
  // 1.
  neuron->SetActive(false);
  neuron->SetBaseValue(0.4f);
  neuron->CalculateValue();
  neuron->UpdateHistory();
  EXPECT_FLOAT_EQ(neuron->GetHistory(0), 0.4f);
  EXPECT_FALSE(neuron->GetActiveHistory(0));
  EXPECT_FLOAT_EQ(neuron->GetHistory(1), 0.2f);
  EXPECT_TRUE(neuron->GetActiveHistory(1));
  // Forty updates are more than the 33 entries can hold, so the 0.2 is pushed out at the end and
  // even the last entry, index 32, reads 0.4.
  for (int turn = 0; turn < 40; ++turn) neuron->UpdateHistory();
  EXPECT_FLOAT_EQ(neuron->GetHistory(32), 0.4f);

  // An inactive neuron projects 33 zeros and 33 inactive turns.
  neuron->BackProjectHistory(0.0f);
  for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i) {
    EXPECT_EQ(neuron->GetHistory(i), 0.0f);
    EXPECT_FALSE(neuron->GetActiveHistory(i));
  }
  // An active one with a spread: one draw per entry around its value.
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  neuron->SetActive(true);
  neuron->BackProjectHistory(0.1f);
  for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i) {
    // A spread of 0.1 around 0.4 allows 0.3 to 0.5; the tolerance is a little wider to leave room
    // for float rounding.
    EXPECT_NEAR(neuron->GetHistory(i), 0.4f, 0.1001f);
    EXPECT_TRUE(neuron->GetActiveHistory(i));
  }
  // Two equal neighbours would mean one draw was shared by all entries. The random table was
  // started from a fixed seed, so the outcome does not vary between runs.
  EXPECT_NE(neuron->GetHistory(0), neuron->GetHistory(1));
  // A negative spread draws nothing: the entries take the value exactly, hence the strict
  // comparison.
  neuron->BackProjectHistory(-1.0f);
  EXPECT_EQ(neuron->GetHistory(20), 0.4f);
}

// One cell as it stands in a content table, read by the neuron "self". The flag picks the
// direction: an input cell names the host of the new effect, an effect cell names its target.
struct CellGiven {
  bool effectCell;  // AddEffectFromString rather than AddInputFromString
  const char* cell;
};
// The counts are those of "self" after reading the cell, and no row makes more than one effect. A
// null error or warning means that the logs are not checked for that row, not that they must be
// empty.
struct CellExpect {
  size_t inputs;
  size_t outputs;
  size_t prerequisites;
  float base;
  // The equation is compared in its stored form, without the brackets of the cell: "0+(1.0*x)"
  // reads back as "0+1.0*x".
  const char* equation;  // of the one effect made, if any
  int32_t inertia;
  const char* error;    // in the error log
  const char* warning;  // in the debug log only
};
constexpr bool kInputCell = false;
constexpr bool kEffectCell = true;
// clang-format off
const struct { const char* what; CellGiven given; CellExpect expect; } kCellCases[] = {
  //                                                          kind         cell                        in out pre base   equation   inert error                                       warning
  {"a host, an equation",                                    {kInputCell,  "host,0+(1.0*x)"},          {1, 0, 0,  0.0f,  "0+1.0*x", 0,    nullptr,                                    nullptr}},
  {"a host, an equation, an inertia",                        {kInputCell,  "host,0+(1.0*x),4"},        {1, 0, 0,  0.0f,  "0+1.0*x", 4,    nullptr,                                    nullptr}},
  {"trailing blanks are trimmed",                            {kInputCell,  "host,0+(1.0*x)  \r\n"},    {1, 0, 0,  0.0f,  "0+1.0*x", 0,    nullptr,                                    nullptr}},
  {"an inertia out of range is reported, the effect kept",   {kInputCell,  "host,0+(1.0*x),40"},       {1, 0, 0,  0.0f,  "0+1.0*x", 0,    "Invalid Inertial drag for neural effect",  nullptr}},
  {"an unknown host is an error",                            {kInputCell,  "nobody,0+(1.0*x)"},        {0, 0, 0,  0.0f,  nullptr,   0,    "Failed to find nobody for self,",          nullptr}},
  {"a default sets the base value only",                     {kInputCell,  "_default_,0.3"},           {0, 0, 0,  0.3f,  nullptr,   0,    nullptr,                                    nullptr}},
  {"a prerequisite",                                         {kInputCell,  "_prereq_,host"},           {0, 0, 1,  0.0f,  nullptr,   0,    nullptr,                                    nullptr}},
  {"an unknown prerequisite fails its assertion",            {kInputCell,  "_prereq_,nobody"},         {0, 0, 0,  0.0f,  nullptr,   0,    "pneuron",                                  nullptr}},
  {"no comma: ignored",                                      {kInputCell,  "host"},                    {0, 0, 0,  0.0f,  nullptr,   0,    nullptr,                                    nullptr}},
  {"an effect cell",                                         {kEffectCell, "host,0-(1.0*x),2"},        {0, 1, 0,  0.0f,  "0-1.0*x", 2,    nullptr,                                    nullptr}},
  {"an effect cell's unknown target is a warning",           {kEffectCell, "nobody,0+(1.0*x)"},        {0, 0, 0,  0.0f,  nullptr,   0,    nullptr,                                    "Failed to find nobody for self,"}},
  {"an effect cell without a comma: ignored",                {kEffectCell, "host"},                    {0, 0, 0,  0.0f,  nullptr,   0,    nullptr,                                    nullptr}},
};
// clang-format on

TEST_F(NeuronTest, ConnectionCells) {
  for (const auto& c : kCellCases) {
    SCOPED_TRACE(c.what);
    const CellExpect& e = c.expect;
    // Made anew for each case and before the cell is read, so that the counts below belong to this
    // cell alone.
    simtest::Reports reports;
    SIM_Neuron* self = Make("self");
    SIM_Neuron* host = Make("host");
    // The simulation's own list must grow by exactly the effects that "self" gained, so a rejected
    // cell may not leave a stray effect registered there.
    const size_t effectsBefore = SIM_GetSimulation()->GetEffects().size();
    if (c.given.effectCell) {
      self->AddEffectFromString(c.given.cell);
    } else {
      self->AddInputFromString(c.given.cell);
    }
    EXPECT_EQ(self->GetInputs().size(), e.inputs);
    EXPECT_EQ(self->GetOutputs().size(), e.outputs);
    EXPECT_EQ(self->GetPrerequisites().size(), e.prerequisites);
    EXPECT_FLOAT_EQ(self->GetBaseValue(), e.base);
    const size_t made = e.inputs + e.outputs;
    EXPECT_EQ(SIM_GetSimulation()->GetEffects().size(), effectsBefore + made);
    if (made == 1) {
      SIM_NeuralEffect* effect = c.given.effectCell ? self->GetOutputs()[0] : self->GetInputs()[0];
      // Both ends are checked by pointer. With an input cell "self" is the target, with an effect
      // cell it is the host, and the named neuron takes the other end.
      EXPECT_EQ(effect->GetHost(), c.given.effectCell ? self : host);
      EXPECT_EQ(effect->GetTarget(), c.given.effectCell ? host : self);
      EXPECT_STREQ(effect->GetFunction(), e.equation);
      EXPECT_EQ(effect->GetInertia(), e.inertia);
      EXPECT_EQ(effect->GetMultiplier(), 1.0f);
      // Nothing has been calculated yet, so a fresh effect still has an input of 0.
      EXPECT_EQ(effect->GetInput(), 0.0f);
    }
    if (e.error != nullptr) {
      EXPECT_EQ(reports.Errors(e.error), 1);
    }
    if (e.warning != nullptr) {
      EXPECT_EQ(reports.Count(e.warning), 1);
      // A message in the debug log alone is a warning; the same text must not appear among the
      // errors as well.
      EXPECT_EQ(reports.Errors(e.warning), 0);
    }
    simtest::ReleaseNetwork(owned_);
  }
}

// A table row's connections come out the same read the long way (cell by
// cell) and from the row kept since an earlier game, again and again; the
// row is kept by its text and its first connection cell, so an edited row
// and a row read from another cell on are read afresh.
TEST_F(NeuronTest, AKeptRowConnectsAsTheRowReadCellByCell) {
  // Connections written out as text, because every read fills a new "self" with new effects and
  // pointers could never match. Names, equations and list order can be compared across reads.
  struct Connections {
    std::vector<std::string> inputs;   // host: equation
    std::vector<std::string> outputs;  // target: equation, inertia
  };
  const auto connectionsOf = [](const SIM_Neuron* neuron) {
    Connections made;
    for (const SIM_NeuralEffect* e : neuron->GetInputs())
      made.inputs.push_back(e->GetHost()->GetName() + ": " + e->GetFunction());
    for (const SIM_NeuralEffect* e : neuron->GetOutputs())
      made.outputs.push_back(e->GetTarget()->GetName() + ": " + e->GetFunction() + ", " +
                             std::to_string(e->GetInertia()));
    return made;
  };
  // The reference reading: the row is split again on every call, and the leading cells are skipped
  // one by one. A firstCell of 1 passes over the name "self".
  const auto longWay = [&](const std::string& row, int32_t firstCell) {
    SIM_Neuron* self = Make("self");
    CSV cells;
    cells.Initialise(row.c_str(), ',');
    for (int32_t i = 0; i < firstCell; ++i) cells.SkipNextToken();
    SIM_ContentTables::ReadConnectionCells(self, &cells);
    return connectionsOf(self);
  };
  // The reading under test takes the whole row and the index of its first connection cell, with no
  // CSV object from the caller.
  const auto kept = [&](const std::string& row, int32_t firstCell) {
    SIM_Neuron* self = Make("self");
    SIM_ContentTables::ReadConnectionRow(self, row, firstCell);
    return connectionsOf(self);
  };
  // Both neurons must exist before a row is read, as the cells find them by name and a cell with
  // an unknown name makes no effect.
  Make("host");
  Make("other");
  // Cells before "#outputs" become inputs of "self", those after it become outputs. The lone "x"
  // has no comma and so makes no connection.
  const std::string row =
      R"row(self,"host,0+(1.0*x)","host,0+(0.2*x)",x,#outputs,"other,0+(0.5*x),2","other,0-(0.1*x)")row";
  // Differs from the first row in one input's factor (0.2 to 0.3) and one output's inertia (2 to
  // 3), while the length stays the same, so only a comparison of the text itself tells the rows
  // apart.
  const std::string edited =
      R"row(self,"host,0+(1.0*x)","host,0+(0.3*x)",x,#outputs,"other,0+(0.5*x),3","other,0-(0.1*x)")row";
  // clang-format off
  const struct { const char* what; const std::string& row; int32_t firstCell; size_t inputs; } kCases[] = {
    {"first read",                 row,    1, 2},
    {"read again",                 row,    1, 2},
    {"from the second cell on",    row,    2, 1},
    {"an edited row",              edited, 1, 2},
    {"the first row once more",    row,    1, 2},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Connections expect = longWay(c.row, c.firstCell);
    const Connections made = kept(c.row, c.firstCell);
    // The fixed counts are needed beside the comparison, since two readings that both came out
    // empty would also agree. Starting at cell 2 skips the first input and leaves one.
    EXPECT_EQ(c.inputs, made.inputs.size());
    EXPECT_EQ(2u, made.outputs.size());
    EXPECT_EQ(expect.inputs, made.inputs);
    EXPECT_EQ(expect.outputs, made.outputs);
  }
  // The edit shows: the kept first row did not stand in for it.
  EXPECT_NE(kept(row, 1).outputs, kept(edited, 1).outputs);
  EXPECT_NE(kept(row, 1).inputs, kept(edited, 1).inputs);
}

// Two identical cells must still give two separate neurons, so each input gets its own random
// values within the range in the cell.
TEST_F(NeuronTest, RandomCellMakesItsOwnRandomNeuron) {
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  SIM_Neuron* self = Make("self");
  self->AddInputFromString("_random_,0.2,0.4");
  self->AddInputFromString("_random_,0.2,0.4");
  ASSERT_EQ(self->GetInputs().size(), 2u);
  ASSERT_EQ(SIM_GetSimulation()->GetRandomNeurons().size(), 2u);
  SIM_NeuralEffect* effect = self->GetInputs()[0];
  SIM_Neuron* random = effect->GetHost();
  EXPECT_NE(random, self->GetInputs()[1]->GetHost());
  EXPECT_EQ(random->GetType(), SIM_Neuron::NEURON_RANDOM);
  EXPECT_EQ(random->GetName(), "random");
  EXPECT_TRUE(random->IsActive());
  EXPECT_TRUE(random->IsHidden());
  EXPECT_STREQ(effect->GetFunction(), "0+1.0*x");
  // Unlike an effect from a plain input cell, which starts with an input of 0, this one starts
  // with 1.
  EXPECT_EQ(effect->GetInput(), 1.0f);
  // The random neuron is kept in the simulation's general list as well as in the list of random
  // neurons.
  EXPECT_NE(std::find(SIM_GetSimulation()->GetNeurons().begin(),
                      SIM_GetSimulation()->GetNeurons().end(), random),
            SIM_GetSimulation()->GetNeurons().end());
  for (int i = 0; i < 50; ++i) {
    const float value = random->CalculateValue();
    EXPECT_GE(value, 0.2f);
    EXPECT_LE(value, 0.4f);
    // The equation passes the value through unchanged, so an exact match shows that every new draw
    // reaches the effect.
    EXPECT_EQ(effect->GetEffect(), value);
  }
}

TEST_F(NeuronTest, LookUpFindsTheFirstNeuronOfThatNameAndReportsAMissingNameOnce) {
  simtest::Reports reports;
  // Creation order decides between neurons of one name, so this one must be made before its twin.
  SIM_Neuron* first = Make("twin");
  Make("twin");
  EXPECT_EQ(SIM_Neuron::GetNeuronFromName("twin"), first);
  // The look-up is case-sensitive. The same missing name is asked for twice so that the count
  // below can show that only the first failure is reported.
  EXPECT_EQ(SIM_Neuron::GetNeuronFromName("Twin"), nullptr);
  EXPECT_EQ(SIM_Neuron::GetNeuronFromName("Twin"), nullptr);
  EXPECT_EQ(reports.Count("Failed to find neuron"), 1);
  // With the first one gone the name must pass to the remaining twin, and not to nothing or to the
  // deleted neuron.
  Destroy(first);
  EXPECT_NE(SIM_Neuron::GetNeuronFromName("twin"), nullptr);
  EXPECT_NE(SIM_Neuron::GetNeuronFromName("twin"), first);
  // A neuron the simulation never registered is found all the same.
  SIM_Neuron unregistered;
  unregistered.SetName("embedded");
  EXPECT_EQ(SIM_Neuron::GetNeuronFromName("embedded"), &unregistered);
}

TEST_F(NeuronTest, NamedOperandFollowsCreationRenamingAndDeletion) {
  simtest::Reports reports;
  SIM_Neuron* host = Make("host");
  SIM_NeuralEffect* effect = Link(host, Make("target"), "0+(x*bonus)");
  host->SetBaseValue(0.5f);
  host->CalculateValue();
  EXPECT_EQ(effect->GetEffect(), 0.0f);  // no "bonus" yet: reads 0

  SIM_Neuron* bonus = Make("bonus");
  bonus->SetBaseValue(0.5f);
  bonus->CalculateValue();
  // "bonus" is only named in the equation and is not the effect's host, so calculating it pushes
  // nothing here and the effect has to be evaluated again: 0.5 * 0.5 = 0.25.
  effect->CalculateCurrentEffect();
  EXPECT_FLOAT_EQ(effect->GetEffect(), 0.25f);

  SIM_Neuron* second = Make("extra");
  // The opposite sign tells the two apart: an effect of 0.25 means that the first neuron is being
  // read, -0.25 that this one is.
  second->SetBaseValue(-0.5f);
  second->CalculateValue();
  second->SetName("bonus");  // a later neuron of that name: the first still counts
  effect->CalculateCurrentEffect();
  EXPECT_FLOAT_EQ(effect->GetEffect(), 0.25f);

  bonus->SetName("malus");  // renamed away: the other one is now the first
  effect->CalculateCurrentEffect();
  EXPECT_FLOAT_EQ(effect->GetEffect(), -0.25f);

  Destroy(second);  // gone: nothing of that name is left
  effect->CalculateCurrentEffect();
  EXPECT_EQ(effect->GetEffect(), 0.0f);
  effect->CalculateCurrentEffect();
  // Reported once for this effect, however often it is evaluated unbound.
  EXPECT_EQ(reports.Errors("pnamedvar"), 1);
}

TEST_F(NeuronTest, DeletingANeuronUnlinksItBothWays) {
  SIM_Neuron* upstream = Make("upstream");
  SIM_Neuron* doomed = Make("doomed");
  SIM_Neuron* downstream = Make("downstream");
  SIM_Neuron* dependent = Make("dependent");
  Link(upstream, doomed, "0+(1.0*x)");
  Link(doomed, downstream, "0+(1.0*x)");
  // A link from the neuron to itself is in both its input and its output list, so the deletion
  // meets it twice but may release it only once.
  Link(doomed, doomed, "0+(1.0*x)");
  SIM_NeuralEffect* kept = Link(upstream, downstream, "0+(1.0*x)");
  dependent->AddPrerequisite(doomed);
  dependent->AddPrerequisite(upstream);
  // Taken while all four effects exist. Three of them touch "doomed": one in, one out and the
  // loop, which gives the difference of 3 below.
  const int32_t inUse = SIM_GetNeuralFactory()->CountInUse();

  Destroy(doomed);
  // Looked up by name before anything else reads the lists.
  EXPECT_EQ(SIM_GetSimulation()->GetEffect("doomed", "downstream"), nullptr);
  EXPECT_EQ(SIM_GetSimulation()->GetEffect("upstream", "downstream"), kept);
  ASSERT_EQ(upstream->GetOutputs().size(), 1u);
  EXPECT_EQ(upstream->GetOutputs()[0], kept);
  ASSERT_EQ(downstream->GetInputs().size(), 1u);
  EXPECT_EQ(downstream->GetInputs()[0], kept);
  ASSERT_EQ(dependent->GetPrerequisites().size(), 1u);
  // Only the deleted neuron leaves the prerequisite list; the other entry stays.
  EXPECT_EQ(dependent->GetPrerequisites()[0], upstream);
  ASSERT_EQ(SIM_GetSimulation()->GetEffects().size(), 1u);
  EXPECT_EQ(SIM_GetSimulation()->GetEffects()[0], kept);
  EXPECT_EQ(SIM_GetNeuralFactory()->CountInUse(), inUse - 3);
  EXPECT_EQ(SIM_GetSimulation()->GetNeurons().size(), 3u);

  // The rest of the network still turns.
  upstream->SetBaseValue(0.3f);
  // The new base value has not been calculated by hand, so this one turn must calculate "upstream"
  // and carry 0.3 over the kept link to "downstream".
  SIM_GetSimulation()->ProcessNeuralNet(1);
  EXPECT_FLOAT_EQ(downstream->GetValue(), 0.3f);
}

TEST_F(NeuronTest, ClearOutputsKeepsTheNeuronAndItsInputs) {
  SIM_Neuron* host = Make("host");
  SIM_Neuron* neuron = Make("neuron");
  SIM_Neuron* target = Make("target");
  Link(host, neuron, "0+(1.0*x)");
  Link(neuron, target, "0+(1.0*x)");
  // A second link between the same two neurons, so that clearing has to remove every output and
  // not just one per target.
  Link(neuron, target, "0+(0.5*x)");
  neuron->ClearOutputs();
  EXPECT_TRUE(neuron->GetOutputs().empty());
  EXPECT_TRUE(target->GetInputs().empty());
  EXPECT_EQ(neuron->GetInputs().size(), 1u);
  EXPECT_EQ(SIM_GetSimulation()->GetEffects().size(), 1u);
  // An absolute count, unlike the difference used in the deletion test: it holds only when no
  // other effect is in use anywhere, and the one left is the link from "host".
  EXPECT_EQ(SIM_GetNeuralFactory()->CountInUse(), 1);
}

}  // namespace
