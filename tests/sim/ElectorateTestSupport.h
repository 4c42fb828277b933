// The electorate of the tests: the small table and the round tuning of
// tests/fixtures/electorate as the install folder (or a table of the test's
// own beside that tuning), the replay seed, and a new game's electorate made
// as the simulation makes it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GRandom.h"
#include "GSettings.h"
#include "SIM_MissionOptions.h"
#include "SIM_Names.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_PollsManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "SimTestSupport.h"
#include "TestSupport.h"

namespace electoratetest {

// The player's mods and options as the shell would answer them.
class CampaignSettings : public GSettings {
 public:
  float GetOption(const std::string& key) const override {
    if (key == "EDUCATION_VOTE_LINK") return educationLink ? 1.0f : 0.0f;
    const auto set = options.find(key);
    return set != options.end() ? set->second : GSettings::GetOption(key);
  }
  bool IsModEnabled(const std::string& name) const override { return mods.count(name) != 0; }
  std::vector<std::string> ModFolders() const override { return modFolders; }

  std::set<std::string> mods;
  std::vector<std::string> modFolders;
  // Options the test sets; the others keep the shell's defaults.
  std::map<std::string, float> options;
  bool educationLink = true;
};

// The tuning of the fixture: what the tests' expectations are made of.
constexpr float kThreshold = 0.5f;

class ElectorateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettings(&settings_);
    UseFolder(testsupport::FixturePath("electorate"));
    SIM_GetMissionOptions()->Initialise(nullptr);
    SIM_GetMissionOptions()->SetApathy(0.0f);
    SIM_GetMissionOptions()->SetPlayerPartyName("Unity");
    SIM_GetMissionOptions()->SetOppositionPartyName("Reform");
    SIM_GetNames()->LoadNames(testsupport::FixturePath("electorate/names.ini"));
    GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
    Sim()->Release();
  }
  void TearDown() override {
    Sim()->Release();
    SIM_Voter::BCountingVotes = false;
    SIM_Voter::CampaignInfluence() = SIM_CampaignInfluence();
    SIM_GetMissionOptions()->Initialise(nullptr);
    SIM_GetMissionOptions()->SetApathy(0.0f);
    SIM_GetNames()->LoadNames("");
    folder_.reset();
    SIM_GetSimConfig()->Reset();
    SetSettings(nullptr);
  }

  // Makes the folder the install folder; its tuning is read anew.
  void UseFolder(const std::string& path) {
    folder_.reset();
    folder_ = std::make_unique<testsupport::ScopedWorkingDir>(path);
    SIM_GetSimConfig()->Reset();
  }
  // A table of the test's own (a header line, then its rows), beside the
  // fixture's tuning.
  void UseTable(const std::string& rows) {
    const std::string tuning =
        testsupport::ReadFile(testsupport::FixturePath("electorate/data/simconfig.txt"));
    ASSERT_TRUE(testsupport::WriteFile(own_ / "data/simconfig.txt", tuning));
    ASSERT_TRUE(testsupport::WriteFile(own_ / "data/simulation/votertypes.csv",
                                       "Marker,Name,GUI name,In sentence,Picture,Derived,Base,"
                                       "Initial share,Description,Colour,Adjusters\n" +
                                           rows));
    UseFolder(own_.Path());
  }
  // A row of a table of the test's own: a plain group of this share, with
  // its adjuster cells.
  static std::string Row(const std::string& name, bool derived, const std::string& share,
                         const std::string& adjusters = "") {
    return "#," + name + "," + name + "," + name + "," + name + ".png," + (derived ? "1" : "0") +
           ",0," + share + ",About " + name + ",\"1,2,3,4\",#" +
           (adjusters.empty() ? "" : "," + adjusters) + "\n";
  }

  // A new game's electorate, as the simulation's new game makes it: the
  // globals, the parties, then the groups, the voters and their memberships.
  void NewElectorate() {
    Sim()->BuildNetwork([] {
      SIM_GetSimulation()->InitialiseGlobals();
      SIM_GetPartyManager()->Initialise();
      SIM_GetVoterManager()->Initialise();
    });
  }
  // ...then the processing order, the pre-run and what a new game does with
  // the electorate after it.
  void NewGame() {
    NewElectorate();
    Sim()->ResortNeurons();
    Sim()->PreCalcCoreSimulation();
    Voters()->BackprojectHistory();
    SIM_GetPollsManager()->Initialise();
    Voters()->PreCalculateIncome();
    Voters()->PreJoinParties();
  }

  static SIM_Simulation* Sim() { return SIM_GetSimulation(); }
  static SIM_VoterManager* Voters() { return SIM_GetVoterManager(); }
  static SIM_PartyManager* Parties() { return SIM_GetPartyManager(); }
  static SIM_VoterType* Group(const std::string& name) {
    SIM_VoterType* group = Voters()->GetVoterTypeByName(name);
    EXPECT_NE(group, nullptr) << name;
    return group;
  }
  static SIM_Voter* Voter(size_t index) { return Voters()->GetVoters().at(index); }

  // The strength of the voter's link from the group, as the link carries it.
  static float Strength(const SIM_Voter* voter, const SIM_VoterType* group) {
    const SIM_NeuralEffect* link = voter->GetInputFromHost(group);
    return link ? link->GetMultiplier() : -1.0f;
  }
  // Puts the voter in or out of the group (both lists) at this strength.
  static void SetMembership(SIM_Voter* voter, SIM_VoterType* group, float strength, bool member) {
    group->ForceVoter(voter, strength);
    if (member && !voter->IsInGroup(group)) {
      group->AddMember(voter);
      voter->JoinGroup(group);
    } else if (!member && voter->IsInGroup(group)) {
      group->RemoveMember(voter);
      voter->LeaveGroup(group);
    }
  }
  // How often the voter is in the group's member list.
  static int Occurrences(SIM_VoterType* group, const SIM_Voter* voter) {
    int n = 0;
    for (const SIM_Voter* member : group->GetMembers()) n += member == voter;
    return n;
  }
  // Sets a neuron's value as a turn would: base, calculation, push.
  static void SetValue(SIM_Neuron* neuron, float value) {
    neuron->SetBaseValue(value);
    neuron->CalculateValue();
  }

  CampaignSettings settings_;
  simtest::Reports reports_;
  testsupport::TempDir own_;
  std::unique_ptr<testsupport::ScopedWorkingDir> folder_;
};

}  // namespace electoratetest
