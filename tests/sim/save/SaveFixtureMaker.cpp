// Makes the saves of tests/fixtures/save from games played here, for when
// what a save holds changes. Run by hand:
//   build/tests/sim_tests --gtest_also_run_disabled_tests --gtest_filter='SaveFixtureMaker.*'
// and read the difference before committing it.
//
// Each save is a game of the small country of tests/fixtures/game three
// turns in (the campaign's seven, when pledges are offered), with two options ticked, ministers in and out of post with
// their boosts, the compass track, a change log with entries of no, one and
// two targets (one name with a comma, one long), an issue about a minister
// and one about a speech. The campaign's save also holds a pledge made on a
// policy and one on a statistic, the pledges offered and four donors.
#include <gtest/gtest.h>

#include <string>

#include "SIM_Changelog.h"
#include "SIM_IssueManager.h"
#include "SIM_ManifestoManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Neuron.h"
#include "SaveFlowSupport.h"

namespace {

class SaveFixtureMaker : public simtest::SaveFlowTest {
 protected:
  void Make(bool campaign, const std::string& file) {
    // Names and donors are drawn from the clock's seed: held still, the
    // same game each time.
    simtest::InstalledHandClock clock;
    UseFixtureCampaign(campaign);
    headless::GameSetup setup;
    setup.mission = "Flowland";
    setup.ticked = {"OPTIONS_POLITICAL_CAPITAL", "OPTIONS_HARD_ECONOMY"};
    ASSERT_TRUE(game_.NewGame(setup));
    // The campaign's pledges are offered the turn before the election.
    const int turns = campaign ? 7 : 3;
    for (int turn = 1; turn <= turns; ++turn) ASSERT_TRUE(game_.NextTurn()) << turn;

    SIM_Changelog* log = SIM_GetChangelog();
    std::string longName = "A long change that goes on ";
    for (int i = 0; i < 20; ++i) longName += "and on ";
    longName += "to its end";
    log->LoadEvent({"Tax", SIM_ChangeEvent::POLICY_CANCELLED, 1, {}});
    log->LoadEvent(
        {"Strike, the second day", SIM_ChangeEvent::DILEMMA_OPTION_CHOSEN, 2, {"Poor", "Wealthy"}});
    log->LoadEvent({longName, SIM_ChangeEvent::POLICY_RAISED, 3, {"Young"}});

    const SIM_Minister* grumbler = nullptr;
    for (const auto& minister : SIM_GetMinisters()->GetMinisters())
      if (minister->GetCurrentJob() != nullptr) grumbler = minister.get();
    ASSERT_NE(grumbler, nullptr);
    SIM_IssueManager* issues = SIM_GetIssueManager();
    issues->LoadIssue(ISSUE_MINISTER_LOYALTY, grumbler->GetFullName(), "Loyalty",
                      "A minister grumbles", "", "");
    issues->LoadIssue(ISSUE_SPEECH, "", "Speech", "The speech went down well", "", "");

    if (campaign) {
      SIM_ManifestoManager* manifesto = SIM_GetManifesto();
      SIM_ManifestoPledge* onPolicy = nullptr;
      SIM_ManifestoPledge* onStatistic = nullptr;
      for (const auto& pledge : manifesto->GetOffered()) {
        const SIM_Neuron* target = pledge->FindTarget();
        if (target == nullptr) continue;
        if (!onPolicy && target->GetType() == SIM_Neuron::NEURON_POLICY) onPolicy = pledge.get();
        if (!onStatistic && target->GetType() == SIM_Neuron::NEURON_SIMVALUE)
          onStatistic = pledge.get();
      }
      ASSERT_NE(onPolicy, nullptr);
      ASSERT_NE(onStatistic, nullptr);
      ASSERT_TRUE(onPolicy->MakePledge());
      ASSERT_TRUE(onStatistic->MakePledge());
    }

    ASSERT_TRUE(game_.SaveGame("fixture"));
    const std::string bytes = testsupport::ReadFile(SavePath("fixture"));
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(testsupport::WriteFile(testsupport::FixturePath("save/" + file), bytes));
  }
};

TEST_F(SaveFixtureMaker, DISABLED_WritesTheFixtureSaves) {
  Make(false, "flowland.xml");
  Make(true, "flowland-campaign.xml");
}

}  // namespace
