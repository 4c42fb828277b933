// A voter group's complacency: how it grows, wears off and stays put with
// the group's happiness, the ceiling of each term, and what it takes from
// the group.
#include "OrganisationTestSupport.h"

#include <algorithm>

#include "SIM_Complacency.h"
#include "SIM_ElectionManager.h"

namespace {

using organisationtest::OrganisationTest;

// Binary fractions: every step lands exactly. The first term's ceiling lies
// above the absolute one on purpose.
const char kTuning[] =
    "COMPLACENCY_MAX = 0.5\n"
    "COMPLACENCY_ABSOLUTE_MAX = 0.375\n"
    "COMPLACENCY_TERM_ACCUMULATOR = 0.125\n"
    "COMPLACENCY_ACCUMULATOR = 0.125\n"
    "COMPLACENCY_INCREASE_LEVEL = 0.5\n"
    "COMPLACENCY_REDUCTION_LEVEL = 0.25\n"
    "COMPLACENCY_REDUCER = 0.125\n";

// Steps a voter group's complacency under the small tuning above: the tests set the terms won, the
// happiness or the starting complacency, and compare exact floats. SetUp puts the tuning in place
// before it makes the electorate the groups come from. The current term belongs to the shared
// election manager, so TearDown sets it back to 0 before the base class cleans up.
class ComplacencyTest : public OrganisationTest {
 protected:
  void SetUp() override {
    OrganisationTest::SetUp();
    UseCountry(kTuning);
    NewElectorate();
  }
  void TearDown() override {
    SIM_GetElections()->SetCurrentTerm(0);
    OrganisationTest::TearDown();
  }
};

TEST_F(ComplacencyTest, GrowsWhenContentWearsOffWhenUnhappyAndStaysBetween) {
  struct Given {
    float happiness, complacency;
    int32_t termsWon;
  };
  struct Expect {
    float complacency;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                        happy  compl   won     compl
    {"exactly at the increase level it grows",               {0.5f,   0.0f,    0},   {0.125f}},
    {"it grows up to the ceiling and no further",            {0.75f,  0.4375f, 0},   {0.5f}},
    {"at the ceiling it stays",                              {0.75f,  0.5f,    0},   {0.5f}},
    {"over a ceiling that came down it stays where it is",   {0.75f,  0.4375f, 1},   {0.4375f}},
    {"exactly at the reduction level it wears off",          {0.25f,  0.25f,   0},   {0.125f}},
    {"it wears off to 0 and no further",                     {-0.5f,  0.0625f, 0},   {0.0f}},
    {"none in a sad group stays none",                       {-0.5f,  0.0f,    0},   {0.0f}},
    {"between the two levels it is kept",                    {0.375f, 0.25f,   0},   {0.25f}},
  };
  // clang-format on
  SIM_VoterType* group = Group("Students");
  // One object serves all the rows, so each row has to set the term, the complacency and the
  // happiness again.
  SIM_Complacency* complacency = group->GetComplacency();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_GetElections()->SetCurrentTerm(c.given.termsWon);
    complacency->SetBaseValue(c.given.complacency);
    // Brings the value to the base just set, so that both begin the turn at the row's figure.
    complacency->CalculateValue();
    group->SetValue(c.given.happiness);
    // Happiness of 0.5 or more adds 0.125 up to the ceiling; 0.25 or less takes 0.125 off, down to
    // 0. From 0.4375 the sum 0.5625 is cut to 0.5. With one term won the ceiling is 0.375, and
    // 0.4375 is then neither raised nor cut.
    complacency->NextTurn();
    EXPECT_EQ(complacency->GetValue(), c.expect.complacency);
    EXPECT_EQ(complacency->GetBaseValue(), c.expect.complacency);
  }
}

TEST_F(ComplacencyTest, TheCeilingRisesWithEachElectionWonUpToTheAbsoluteFromTheSecondTerm) {
  struct Given {
    int32_t termsWon;
  };
  struct Expect {
    float ceiling;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                                    won     ceiling
    {"the first term's ceiling holds even above the absolute one",      {0},     {0.5f}},
    {"from the second term on it is lowered to the absolute one",       {1},     {0.375f}},
    {"... however many elections were won",                             {4},     {0.375f}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_GetElections()->SetCurrentTerm(c.given.termsWon);
    // With one term won, 0.5 + 0.125 = 0.625 is cut to 0.375; with none, 0.5 stands uncut.
    EXPECT_EQ(SIM_Complacency::GetMaxComplacency(), c.expect.ceiling);
  }
}

// The network never runs the complacency; its one effect takes its value
// off the group's happiness.
TEST_F(ComplacencyTest, IsTheGroupsOwnAndTakesItsValueOffTheGroup) {
  SIM_VoterType* group = Group("Students");
  SIM_Complacency* complacency = group->GetComplacency();
  EXPECT_EQ(complacency->GetName(), "_complacency_");
  EXPECT_EQ(complacency->GetGroup(), group);
  EXPECT_TRUE(complacency->IsActive());
  const std::vector<SIM_Neuron*>& listed = Sim()->GetNeurons();
  EXPECT_EQ(std::find(listed.begin(), listed.end(), complacency), listed.end());

  SIM_NeuralEffect* effect = group->GetInputFromHost(complacency);
  ASSERT_NE(effect, nullptr);
  ASSERT_EQ(complacency->GetOutputs().size(), 1u);
  EXPECT_STREQ(effect->GetFunction(), "0-1.0*x");
  EXPECT_EQ(effect->GetMultiplier(), 1.0f);

  // The complacency of a new group starts at 0 and 0.75 is above the increase level, so one turn
  // makes it 0.125.
  group->SetValue(0.75f);
  complacency->NextTurn();
  EXPECT_EQ(effect->GetDesiredInput(), 0.125f);
  // Works out 0-1.0*0.125, so the group loses 0.125.
  effect->NextTurn();
  EXPECT_EQ(effect->GetEffect(), -0.125f);
}

}  // namespace
