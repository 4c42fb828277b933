// The three perceptions of the leader: how they are made and let go, their
// bounds, and the impact their sum has on every voter.
#include "OrganisationTestSupport.h"

#include <cmath>

#include "SIM_GrudgeManager.h"
#include "SIM_Perceptions.h"

namespace {

using organisationtest::OrganisationTest;

// Every test here begins with globals built under a total-impact constant of 0.5, so an expected
// impact is half the sum of the three perception values. The perceptions, the grudges and the
// simulation are all reached through shared getters, so what a test changes there stays changed
// until something clears or rebuilds it.
class PerceptionTest : public OrganisationTest {
 protected:
  void SetUp() override {
    OrganisationTest::SetUp();
    UseCountry("ELECT_PERCEPTION_TOTAL_IMPACT = 0.5\n");
    Sim()->InitialiseGlobals();
  }
  static SIM_Perceptions* Perceptions() { return SIM_GetPerceptions(); }
};

TEST_F(PerceptionTest, ImpactIsTheSumTimesTheConstantWithinMinusOneAndOne) {
  struct Given {
    float trust, strength, compassion;
  };
  struct Expect {
    float impact;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                             trust strength compassion   impact
    {"all three at 1: 1.5 is held to 1",          {1.0f,  1.0f,    1.0f},     {1.0f}},
    {"all three at 0: nothing",                   {0.0f,  0.0f,    0.0f},     {0.0f}},
    {"as a new game makes them",                  {0.5f,  0.5f,    0.5f},     {0.75f}},
    {"each counts the same",                      {0.25f, 0.0f,    0.5f},     {0.375f}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The order must follow the perception indexes: trust at 0, strength at 1, compassion at 2.
    // The "counts the same" case traces as (0.25 + 0 + 0.5) * 0.5 = 0.375.
    const float values[] = {c.given.trust, c.given.strength, c.given.compassion};
    for (int32_t i = 0; i < SIM_Perceptions::PERCEPT_COUNT; ++i) {
      Perceptions()->GetPerception(i)->SetBaseValue(values[i]);
      Perceptions()->Recalculate(i);
    }
    // The impact is settled by a turn, not when a value is set: after a fresh InitialiseGlobals it
    // still reads 0. Exact comparison works because these sums and halves have exact binary forms.
    Perceptions()->NextTurn();
    EXPECT_EQ(Perceptions()->GetImpact(), c.expect.impact);
    Perceptions()->PostLoad();
    EXPECT_EQ(Perceptions()->GetImpact(), c.expect.impact);
  }
}

TEST_F(PerceptionTest, MadeInIndexOrderAtAHalfWithAPastDrawnCloseByAndFoundByIndex) {
  struct Expect {
    const char* name;
    const char* image;
  };
  // Rows stand in index order, so a reordered perception fails on its name and image.
  const Expect kExpected[] = {{"_percept_trust", "perception_trustworthy.dds"},
                              {"_percept_strength", "perception_strong.dds"},
                              {"_percept_compassion", "perception_compassion.dds"}};
  for (int32_t i = 0; i < SIM_Perceptions::PERCEPT_COUNT; ++i) {
    SCOPED_TRACE(i);
    const SIM_Perception* perception = Perceptions()->GetPerception(i);
    ASSERT_NE(perception, nullptr);
    EXPECT_EQ(perception->GetIndex(), i);
    EXPECT_EQ(perception->GetName(), kExpected[i].name);
    EXPECT_EQ(perception->GetImage(), kExpected[i].image);
    EXPECT_EQ(perception->GetType(), SIM_Neuron::NEURON_PERCEPTION);
    EXPECT_TRUE(perception->IsActive());
    EXPECT_FALSE(perception->IsHidden());
    EXPECT_EQ(perception->GetValue(), 0.5f);
    // The range check alone would pass if every past value were exactly 0.5, so at least one entry
    // has to differ.
    bool strays = false;
    for (int32_t h = 0; h < SIM_Neuron::kHistorySize; ++h) {
      const float past = perception->GetHistory(h);
      EXPECT_GE(past, 0.48f) << h;
      EXPECT_LE(past, 0.52f) << h;
      strays = strays || past != 0.5f;
    }
    EXPECT_TRUE(strays) << "the past is drawn, not copied";
  }
  // One step outside either end gives null, so callers can test the result instead of the index.
  EXPECT_EQ(Perceptions()->GetPerception(-1), nullptr);
  EXPECT_EQ(Perceptions()->GetPerception(SIM_Perceptions::PERCEPT_COUNT), nullptr);
}

// Scripts, speeches and spin push on a perception through grudges.
TEST_F(PerceptionTest, APerceptionStaysBetweenZeroAndOneWhateverItsInputs) {
  SIM_Perception* trust = Perceptions()->GetPerception(SIM_Perceptions::PERCEPT_TRUST);
  // On top of the starting 0.5, a push of 0.75 would reach 1.25 and one of -2 would reach -1.5, so
  // each bound is met once.
  for (float push : {0.75f, -2.0f}) {
    SCOPED_TRACE(push);
    SIM_GrudgeManager* grudges = SIM_GetGrudgeManager();
    // Without this the first push would still be acting during the second.
    grudges->ClearGrudges();
    grudges->SCR_CreateGrudge("push", "push", "_percept_trust", push, 0.5f);
    trust->CalculateValue();
    EXPECT_EQ(trust->GetValue(), push > 0.0f ? 1.0f : 0.0f);
  }
  SIM_GetGrudgeManager()->ClearGrudges();
}

// The impact goes with the perceptions: a new game's pre-run never reads
// the last game's, so a seeded game plays the same in one process as in two.
TEST_F(PerceptionTest, ReleasingThePerceptionsTakesTheImpactBackToZero) {
  Perceptions()->NextTurn();
  // A non-zero impact has to exist first, or the zero after the release would prove nothing.
  ASSERT_EQ(Perceptions()->GetImpact(), 0.75f);
  Sim()->Release();
  // The container outlives its contents: it still answers after the release, with no impact and
  // null for each index.
  EXPECT_EQ(Perceptions()->GetImpact(), 0.0f);
  for (int32_t i = 0; i < SIM_Perceptions::PERCEPT_COUNT; ++i)
    EXPECT_EQ(Perceptions()->GetPerception(i), nullptr);
  Sim()->InitialiseGlobals();
  EXPECT_EQ(Perceptions()->GetImpact(), 0.0f) << "a new game starts from none";
}

}  // namespace
