// What the player does between turns that moves what the voters' approval
// reads reaches the voters at once, as the turn's end and a load would work
// it out: a stunt (the perception it aims at), a reversal (its script on
// trust), and the cabinet (a sacking with its script, an appointment, a
// reshuffle, every post given to a poor campaigner). Each action on the
// shipped game with the add-on, from the same saved quarter before an
// election: after it, working the voters out again changes nothing, and the
// activists' chart ends on its figure, which the poor campaigners move.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GDebugEngine.h"
#include "GUI_Cabinet.h"
#include "GUI_NewPolicyDetails.h"
#include "GUI_PolicyDetails.h"
#include "GUI_SpinDialog.h"
#include "HeadlessGame.h"
#include "SIM_ElectionManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Perceptions.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_SaveGame.h"
#include "SIM_Spin.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "ShippedGame.h"
#include "TestSupport.h"

namespace {

// What the voters' side of the game reads: the perceptions' pull, every
// approval, each party's activists and its chart's newest point.
struct Voters {
  float impact = 0.0f;
  std::vector<float> approvals;
  std::vector<int32_t> activists;
  std::vector<int32_t> charts;
  bool operator==(const Voters& o) const {
    return impact == o.impact && approvals == o.approvals && activists == o.activists &&
           charts == o.charts;
  }
};

Voters Now() {
  Voters now;
  now.impact = SIM_GetPerceptions()->GetImpact();
  for (const SIM_Voter* voter : SIM_GetVoterManager()->GetVoters())
    now.approvals.push_back(voter->GetApproval());
  for (const auto& party : SIM_GetPartyManager()->GetParties()) {
    now.activists.push_back(party->GetActivists());
    now.charts.push_back(party->GetHistory(SIM_Party::kHistoryTurns));
  }
  return now;
}

SIM_Minister* FirstInPost() {
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups())
    if (group->GetMinister() != nullptr) return group->GetMinister();
  return nullptr;
}

SIM_Policy* PolicyNamed(const std::string& name) {
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies())
    if (policy->GetName() == name) return policy;
  return nullptr;
}

// The policies the quarter before the saved one changed, by name: a load
// makes the policies anew.
std::string gRaised, gIntroduced, gCancelled;
float gRaisedFrom = 0.0f;

// The policy window closed with Apply after a drag to the value.
void ChangePolicy(SIM_Policy* policy, float value) {
  ASSERT_NE(policy, nullptr);
  policy->SetSlider(value);
  RecordPolicyChange(policy, true, false);
  PolicyWindowEnd end;
  end.changesMade = true;
  FinishPolicyWindow(policy, end);
}

// The policy window's cancellation, confirmed.
void CancelPolicy(SIM_Policy* policy) {
  ASSERT_NE(policy, nullptr);
  RecordPolicyChange(policy, false, false);
  PolicyWindowEnd end;
  end.cancelRequested = true;
  FinishPolicyWindow(policy, end);
}

// The actions, each as its window takes it.
void StageAStunt() {
  for (const auto& stunt : SIM_GetSpinManager()->GetEvents())
    if (GUI_SpinEvent::Launch(stunt.get())) return;
  ADD_FAILURE() << "no stunt was staged";
}
void LowerTheRaisedPolicy() { ChangePolicy(PolicyNamed(gRaised), gRaisedFrom); }
void CancelTheNewPolicy() { CancelPolicy(PolicyNamed(gIntroduced)); }
void BringBackTheCancelledPolicy() { IntroducePolicy(PolicyNamed(gCancelled)); }
void Sack() { EXPECT_TRUE(cabinet::Fire(FirstInPost())); }
// Every post handed to the poorest campaigner free for it: the cabinet's
// pull on the voters falls far enough to cost the government activists.
void AppointThePoorestCampaigners() {
  int32_t appointed = 0;
  for (const auto& post : SIM_GetPolicyGroupManager()->GetGroups()) {
    SIM_Minister* sitting = post->GetMinister();
    if (sitting == nullptr) continue;
    ASSERT_TRUE(cabinet::Fire(sitting));
    SIM_Minister* poorest = nullptr;
    for (const auto& minister : SIM_GetMinisters()->GetMinisters()) {
      if (minister->GetStatus() != SIM_Minister::STATUS_AVAILABLE) continue;
      if (poorest == nullptr || minister->GetCampaignValue() < poorest->GetCampaignValue())
        poorest = minister.get();
    }
    ASSERT_NE(poorest, nullptr);
    ASSERT_TRUE(cabinet::Hire(post.get(), poorest));
    ++appointed;
  }
  EXPECT_GT(appointed, 1);
}
// The sacking's own count is held against the appointment's.
void SackAndAppoint() {
  SIM_Minister* sacked = FirstInPost();
  ASSERT_NE(sacked, nullptr);
  SIM_PolicyGroup* post = sacked->GetCurrentJob();
  ASSERT_TRUE(cabinet::Fire(sacked));
  const Voters afterTheSacking = Now();
  for (const auto& minister : SIM_GetMinisters()->GetMinisters()) {
    if (minister->GetStatus() != SIM_Minister::STATUS_AVAILABLE) continue;
    ASSERT_TRUE(cabinet::Hire(post, minister.get()));
    EXPECT_FALSE(Now() == afterTheSacking) << "the new minister moved nobody";
    return;
  }
  ADD_FAILURE() << "no free minister";
}

class BetweenTurnsTest : public ::testing::Test {
 protected:
  void SetUp() override { GetDebug()->Initialise(logs_.Path()); }
  void TearDown() override { GetDebug()->Shutdown(); }

  testsupport::TempDir logs_;
};

TEST_F(BetweenTurnsTest, AnActionThatMovesWhatApprovalReadsReachesTheVotersAtOnce) {
  testsupport::TempDir user;
  headless::HeadlessGame game;
  simtest::ShippedGame shipped(&game);
  // Without capital in use every action is allowed.
  ASSERT_TRUE(shipped.NewGame(true, user.Path(), false));
  // Two quarters before the election a policy is raised, one introduced and
  // one cancelled; the saved quarter after it may undo each.
  while (SIM_GetElections()->GetTurnsUntilElection() > 2) ASSERT_TRUE(game.NextTurn());
  SIM_Policy* raised = nullptr;
  SIM_Policy* introduced = nullptr;
  SIM_Policy* cancelled = nullptr;
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    if (!policy->IsActive() && introduced == nullptr) introduced = policy;
    if (!policy->IsActive()) continue;
    if (raised == nullptr && policy->GetInputNeuron()->GetValue() < 0.8f) {
      raised = policy;
    } else if (cancelled == nullptr && policy->IsCancellable()) {
      cancelled = policy;
    }
  }
  ASSERT_NE(raised, nullptr);
  ASSERT_NE(introduced, nullptr);
  ASSERT_NE(cancelled, nullptr);
  gRaised = raised->GetName();
  gIntroduced = introduced->GetName();
  gCancelled = cancelled->GetName();
  gRaisedFrom = raised->GetInputNeuron()->GetValue();
  ChangePolicy(raised, gRaisedFrom + 0.15f);
  IntroducePolicy(introduced);
  CancelPolicy(cancelled);
  ASSERT_TRUE(game.NextTurn());
  ASSERT_TRUE(game.SaveGame("eve"));

  // clang-format off
  const struct { const char* what; void (*act)(); bool activistsMove; } kCases[] = {
    //                                                                                activists move
    {"a stunt",                                       StageAStunt,                    false},
    {"last quarter's raise lowered again",            LowerTheRaisedPolicy,           false},
    {"last quarter's new policy cancelled",           CancelTheNewPolicy,             false},
    {"last quarter's cancelled policy brought back",  BringBackTheCancelledPolicy,    false},
    {"a sacking",                                     Sack,                           false},
    {"an appointment to the post a sacking left",     SackAndAppoint,                 false},
    {"a reshuffle",                                   cabinet::Reshuffle,             false},
    {"the cabinet handed to its poorest campaigners", AppointThePoorestCampaigners,   true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(game.LoadGame("eve"));
    const Voters quarter = Now();
    c.act();
    if (HasFatalFailure()) return;
    const Voters acted = Now();
    EXPECT_FALSE(acted == quarter) << "the action moved nobody";
    // A chart left on the quarter's count shows only where the count moves.
    if (c.activistsMove) {
      EXPECT_NE(acted.activists, quarter.activists);
    }
    SIM_GetGameplay()->RecountVoters();
    EXPECT_TRUE(Now() == acted) << "the voters had not seen the action";
    for (size_t k = 0; k < acted.charts.size(); ++k) EXPECT_EQ(acted.charts[k], acted.activists[k]);
  }
  // With no screen there is no map whose sector a new policy joins (said
  // once); nothing else is reported.
  std::string errors = testsupport::ReadFile(logs_ / "debug/errors.txt");
  const size_t map = errors.find("GUI_PolicyGroupManager::PTheWindow\n");
  if (map != std::string::npos)
    errors.erase(errors.rfind('\n', map) + 1, errors.find('\n', map) + 1);
  EXPECT_EQ(errors, "");
}

}  // namespace
