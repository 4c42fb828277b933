// The cabinet in whole games of the small fixture country: a seeded game
// replays to the same cabinet, the policies of a ministry follow the
// minister in post, and a sacking between turns plays on.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "GameFlowSupport.h"
#include "SIM_Gameplay.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_PoliticalCapital.h"

namespace {

// What the cabinet screen shows of a minister.
struct Shown {
  std::string name;
  int32_t status;
  std::string post;
  float loyalty, experience, contentment;
  bool operator==(const Shown& o) const {
    return name == o.name && status == o.status && post == o.post && loyalty == o.loyalty &&
           experience == o.experience && contentment == o.contentment;
  }
};

std::vector<Shown> Cabinet() {
  std::vector<Shown> shown;
  for (const auto& m : SIM_GetMinisters()->GetMinisters())
    shown.push_back({m->GetFullName(), m->GetStatus(),
                     m->GetCurrentJob() ? m->GetCurrentJob()->GetName() : std::string(),
                     m->GetLoyalty(), m->GetExperience(), m->GetValue()});
  return shown;
}

class CabinetGameTest : public simtest::GameFlowTest {};

TEST_F(CabinetGameTest, TwoSeededFortyTurnGamesEndWithTheSameCabinet) {
  constexpr int32_t kTurns = 40;
  std::vector<Shown> first;
  for (int game = 0; game < 2; ++game) {
    SCOPED_TRACE("game " + std::to_string(game + 1));
    ASSERT_TRUE(NewGame());
    for (int32_t turn = 1; turn <= kTurns; ++turn) ASSERT_TRUE(game_.NextTurn()) << turn;
    if (game == 0) {
      first = Cabinet();
    } else {
      EXPECT_TRUE(Cabinet() == first) << "the same ministers, posts and figures";
    }
  }
  // Five churns each made a new minister and sent one home.
  EXPECT_GE(first.size(), 25u);
  std::set<std::string> names;
  int32_t inOffice = 0;
  for (const Shown& s : first) {
    names.insert(s.name);
    inOffice += s.status == SIM_Minister::STATUS_IN_OFFICE;
  }
  EXPECT_EQ(names.size(), first.size()) << "names stay unique when the names file runs short";
  EXPECT_EQ(inOffice, 3) << "every ministry filled";
}

TEST_F(CabinetGameTest, APolicyIsRunByItsMinistryMinisterAndAVacantPostByNobody) {
  ASSERT_TRUE(NewGame());
  ASSERT_FALSE(SIM_GetPolicyManager()->GetPolicies().empty());
  for (const auto& policy : SIM_GetPolicyManager()->GetPolicies()) {
    SCOPED_TRACE(policy->GetName());
    const SIM_Minister* minister = policy->GetMinister();
    ASSERT_NE(minister, nullptr) << "every ministry has a minister from the start";
    EXPECT_EQ(policy->GetMinisterialEffect(), minister->GetEffectMultiplier());
    EXPECT_EQ(policy->GetMinisterialCompetence(), minister->GetEffectiveness());
    EXPECT_GE(minister->GetEffectMultiplier(), 0.8f);
    EXPECT_LE(minister->GetEffectMultiplier(), 1.2f);
  }

  // The cabinet screen sacks the minister of the first policy's ministry:
  // the post stays vacant until the player hires, and the game plays on.
  SIM_Policy* policy = SIM_GetPolicyManager()->GetPolicies().front();
  SIM_PolicyGroup* ministry = policy->GetMinister()->GetCurrentJob();
  SIM_Minister* sacked = ministry->GetMinister();
  SIM_GetPoliticalCapital()->SpendPoints(sacked->GetFireCost());
  sacked->Fire();
  EXPECT_EQ(policy->GetMinister(), nullptr);
  EXPECT_FLOAT_EQ(policy->GetMinisterialEffect(), SIM_Policy::kVacantMinisterialEffect);
  EXPECT_FLOAT_EQ(policy->GetMinisterialCompetence(), SIM_Policy::kVacantMinisterialCompetence);
  EXPECT_TRUE(SIM_GetPolicyGroupManager()->IsMinisterJobAvailable());
  ASSERT_TRUE(game_.NextTurn());
  EXPECT_EQ(sacked->GetStatus(), SIM_Minister::STATUS_FIRED);
  EXPECT_EQ(reports_.Errors("Failed to find"), 0) << "the scripts of a sacking are there";
}

}  // namespace
