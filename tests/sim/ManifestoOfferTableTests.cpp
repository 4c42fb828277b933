// The offer of pledges, to the bit, on every shipped mission and on the
// benchmarks' generated country, against a table the game wrote before its
// offer was made faster: the same pledges in the same order with the same
// impacts. Each country is asked in several states: as a new game leaves
// it, with every other policy in force, with every policy in force, and
// after some turns played.
//
// With VELMORANT_WRITE_MANIFESTO_TABLE set to a file name the test writes
// the table there instead of comparing (to make the table afresh when the
// offer is meant to change).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ContentGame.h"
#include "GTranslation.h"
#include "GUI_PolicySliderManager.h"
#include "GeneratedCountry.h"
#include "HeadlessGame.h"
#include "SIM_ManifestoManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SimTestSupport.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

// A float as its exact bits (a hexadecimal float), so the table holds the
// impact to the last bit.
std::string Exact(float value) {
  char text[64];
  std::snprintf(text, sizeof(text), "%a", static_cast<double>(value));
  return text;
}

// The offer now drawn up, one line a pledge, each line led by the state.
void TakeOffer(const std::string& state, std::vector<std::string>* lines) {
  SIM_ManifestoManager* manifesto = SIM_GetManifesto();
  manifesto->GeneratePotentialPledges();
  int rank = 0;
  for (const auto& pledge : manifesto->GetOffered()) {
    std::ostringstream line;
    line << state << " " << ++rank << " " << pledge->GetTarget() << " " << pledge->GetType() << " "
         << Exact(pledge->GetAmount()) << " " << Exact(pledge->GetImpact());
    lines->push_back(line.str());
  }
  if (rank == 0) lines->push_back(state + " nothing offered");
  manifesto->Initialise();
}

// The offer in the game as it stands, then with every other policy in
// force and with all in force; the country's own choice comes back after.
void TakeOffers(const std::string& country, const std::string& when,
                std::vector<std::string>* lines) {
  const std::vector<SIM_Policy*>& policies = SIM_GetPolicyManager()->GetPolicies();
  std::vector<bool> inForce;
  for (const SIM_Policy* policy : policies) inForce.push_back(policy->IsActive());
  TakeOffer(country + " " + when + " as-played", lines);
  for (size_t i = 0; i < policies.size(); ++i) policies[i]->SetActive(i % 2 == 0);
  TakeOffer(country + " " + when + " every-other-policy", lines);
  for (SIM_Policy* policy : policies) policy->SetActive(true);
  TakeOffer(country + " " + when + " every-policy", lines);
  for (size_t i = 0; i < policies.size(); ++i) policies[i]->SetActive(inForce[i]);
}

// The offer drawn up as one, against the offer of every candidate summed
// over every voter by the voters' own walk, ranked and cut to ten: the
// same pledges, in the same order, with the same impacts to the bit.
void ExpectTheOfferOfEveryVoterWalked(const std::string& state) {
  SCOPED_TRACE(state);
  SIM_ManifestoManager* manifesto = SIM_GetManifesto();
  manifesto->GeneratePotentialPledges();
  std::vector<std::string> offered;
  for (const auto& pledge : manifesto->GetOffered())
    offered.push_back(pledge->GetTarget() + " " + Exact(pledge->GetAmount()) + " " +
                      Exact(pledge->GetImpact()));
  manifesto->Initialise();
  manifesto->GeneratePolicyPledges();
  manifesto->GenerateSimPledges();
  manifesto->ChooseTopTenPotentials();
  std::vector<std::string> walked;
  for (const auto& pledge : manifesto->GetOffered())
    walked.push_back(pledge->GetTarget() + " " + Exact(pledge->GetAmount()) + " " +
                     Exact(pledge->GetImpact()));
  manifesto->Initialise();
  EXPECT_EQ(offered, walked);
}

std::string TablePath() { return std::string(VELMORANT_FIXTURES) + "/manifesto/offers.txt"; }

std::vector<std::string> ReadTable(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

// Writes the table when asked to and says so; otherwise compares.
void Compare(const std::vector<std::string>& lines) {
  if (const char* out = std::getenv("VELMORANT_WRITE_MANIFESTO_TABLE")) {
    std::ofstream file(out);
    file << "# The offers of pledges: state, rank, target, type, amount, impact.\n";
    for (const std::string& line : lines) file << line << "\n";
    GTEST_SKIP() << "wrote " << out;
  }
  const std::vector<std::string> table = ReadTable(TablePath());
  ASSERT_FALSE(table.empty()) << TablePath();
  for (size_t i = 0; i < std::max(lines.size(), table.size()); ++i) {
    const std::string got = i < lines.size() ? lines[i] : "(none)";
    const std::string want = i < table.size() ? table[i] : "(none)";
    EXPECT_EQ(got, want) << "line " << i + 1;
    if (got != want) break;
  }
}

constexpr int kTurnsPlayed = 6;

TEST(ManifestoOfferTableTest, EveryCountryOffersThePledgesOfTheTable) {
  std::vector<std::string> lines;
  {
    testsupport::ScopedWorkingDir root(VELMORANT_SOURCE_DIR);
    simtest::Reports reports;
    contentgame::ScopedHeadlessSettings settings;
    SIM_GetSimulation()->Release();
    GUI_GetPolicySliders()->ClearSliderConfigs();
    SIM_GetSimConfig()->Reset();
    SIM_GetMissions()->Clear();
    SIM_GetMissions()->LoadMissions();
    ASSERT_FALSE(SIM_GetMissions()->GetMissions().empty());
    for (const std::unique_ptr<SIM_Mission>& mission : SIM_GetMissions()->GetMissions()) {
      SCOPED_TRACE(mission->GetName());
      contentgame::NewGame(mission.get());
      TakeOffers(mission->GetName(), "new", &lines);
      for (int turn = 0; turn < kTurnsPlayed; ++turn) contentgame::NextTurn();
      TakeOffers(mission->GetName(), "played", &lines);
      contentgame::EndGame();
    }
    SIM_GetMissions()->Clear();
    GUI_GetPolicySliders()->ClearSliderConfigs();
    SIM_GetSimConfig()->Reset();
  }
  {
    simtest::Reports reports;
    netgen::CountryFolder folder;
    GUI_GetPolicySliders()->ClearSliderConfigs();
    GTranslation::Close();
    {
      headless::HeadlessGame game;
      headless::GameSetup setup;
      setup.mission = netgen::kCountryMission;
      ASSERT_TRUE(game.NewGame(setup));
      TakeOffers("generated", "new", &lines);
      for (int turn = 0; turn < 2; ++turn) ASSERT_TRUE(game.NextTurn());
      TakeOffers("generated", "played", &lines);
      // Policies in force drawn at random (from a fixed seed), a few at a
      // time up to nearly all, so the tenth candidate meets ever other
      // rivals.
      const std::vector<SIM_Policy*>& policies = SIM_GetPolicyManager()->GetPolicies();
      std::vector<bool> inForce;
      for (const SIM_Policy* policy : policies) inForce.push_back(policy->IsActive());
      std::mt19937 random(7);
      for (int draw = 0; draw < 6; ++draw) {
        std::bernoulli_distribution chosen(0.15 * (draw + 1));
        for (SIM_Policy* policy : policies) policy->SetActive(chosen(random));
        ExpectTheOfferOfEveryVoterWalked("draw " + std::to_string(draw));
      }
      for (size_t i = 0; i < policies.size(); ++i) policies[i]->SetActive(inForce[i]);
    }
    GUI_GetPolicySliders()->ClearSliderConfigs();
    GTranslation::Close();
    SIM_GetMissions()->Clear();
  }
  Compare(lines);
}

}  // namespace
