// Games of Flowland (tests/fixtures/game) with the campaign content on: the
// fixture campaign mod of tests/fixtures/campaign/stumpora (its pledge
// scripts, opposites, two spin events, and three statistics and two
// policies that pull the young one way or the other).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameFlowSupport.h"
#include "SIM_ElectionManager.h"
#include "SIM_Fundraising.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_IssueManager.h"
#include "SIM_ManifestoManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Perceptions.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_SpeechManager.h"
#include "SIM_Spin.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

namespace campaigntest {

class CampaignTest : public simtest::GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    UseCampaign({Mod()});
  }
  void TearDown() override {
    SIM_GetSpeechManager()->Close();
    SIM_GetSpeechManager()->ResetOpposites();
    SIM_GetSpinManager()->Unload();
    GameFlowTest::TearDown();
  }

  testsupport::TempDir own_;
  std::unique_ptr<testsupport::ScopedWorkingDir> ownRoot_;

  // The fixture campaign mod's folder.
  static std::string Mod() { return testsupport::FixturePath("campaign/stumpora"); }

  // The campaign on, from these folders in load order; what the campaign
  // reads once a program is read again from them.
  void UseCampaign(const std::vector<std::string>& folders) {
    game_.Settings().mods = {"stumpora"};
    game_.Settings().modFolders = folders;
    SIM_GetSpeechManager()->ResetOpposites();
    SIM_GetSpinManager()->Unload();
    SIM_GetSpinManager()->Initialise();
  }
  void CampaignOff() { game_.Settings().mods.clear(); }
  // Flowland copied to a folder of the test's own, whose tuning takes these
  // lines before its own (the first of a repeated key counts), becomes the
  // install folder for the rest of the test.
  void UseTuning(const std::string& lines) {
    std::filesystem::copy(testsupport::FixturePath("game"), own_.Path(),
                          std::filesystem::copy_options::recursive);
    const std::string path = own_ / "data/simconfig.txt";
    std::string tuning = testsupport::ReadFile(path);
    const size_t section = tuning.find("[config]\n");
    ASSERT_NE(section, std::string::npos);
    tuning.insert(section + 9, lines);
    ASSERT_TRUE(testsupport::WriteFile(path, tuning));
    ownRoot_ = std::make_unique<testsupport::ScopedWorkingDir>(own_.Path());
    ResetCaches();
  }
  void SetOption(const std::string& key, bool on) { game_.Settings().options[key] = on ? 1 : 0; }

  static SIM_Neuron* Neuron(const std::string& name) {
    SIM_Neuron* neuron = SIM_Neuron::FindFirstNamed(name);
    EXPECT_NE(neuron, nullptr) << name;
    return neuron;
  }
  static SIM_Policy* Policy(const std::string& name) {
    SIM_Neuron* neuron = Neuron(name);
    return neuron ? neuron->GetPolicy() : nullptr;
  }
  // The value as a turn would leave it: the neuron's, and every output
  // link's input and output at it.
  static void Settle(SIM_Neuron* neuron, float value) {
    neuron->SetValue(value);
    for (SIM_NeuralEffect* effect : neuron->GetOutputs()) {
      effect->SetDesiredOutputThrottle(value);
      effect->SetOutputThrottle(value);
    }
  }
  // Nothing offers a pledge: every policy out of force, every statistic at
  // 0 (no raise of 0 moves anything, and nothing below 0.25 is cut).
  static void Quieten() {
    for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) policy->SetActive(false);
    for (SIM_SimValue* value : SIM_GetSimValueManager()->GetSimValues()) Settle(value, 0.0f);
  }
  // A policy in force at the value, fully implemented.
  static void Enact(const std::string& name, float value) {
    SIM_Policy* policy = Policy(name);
    ASSERT_NE(policy, nullptr) << name;
    policy->SetActive(true);
    policy->SetImplementation(1.0f);
    Settle(policy, value);
  }

  static SIM_VoterType* Group(const std::string& name) {
    SIM_VoterType* group = SIM_GetVoterManager()->GetVoterTypeByName(name);
    EXPECT_NE(group, nullptr) << name;
    return group;
  }
  static void SetWinning(float w) {
    SIM_GetSimulation()->GetGlobal(SIM_Simulation::GLOBAL_WINNING)->SetValue(w);
  }

  static SIM_ManifestoManager* Manifesto() { return SIM_GetManifesto(); }
  static SIM_ElectionManager* Elections() { return SIM_GetElections(); }

  // The live grudges of exactly that name.
  static std::vector<const SIM_Grudge*> Grudges(const std::string& name) {
    std::vector<const SIM_Grudge*> found;
    for (const auto& grudge : SIM_GetGrudgeManager()->GetGrudges())
      if (grudge->GetName() == name) found.push_back(grudge.get());
    return found;
  }
  static std::vector<const SIM_Grudge*> GrudgesOn(const std::string& target) {
    std::vector<const SIM_Grudge*> found;
    for (const auto& grudge : SIM_GetGrudgeManager()->GetGrudges())
      if (grudge->GetTarget() == target) found.push_back(grudge.get());
    return found;
  }
  static int Issues(ISSUETYPE type) {
    int n = 0;
    for (const auto& issue : SIM_GetIssueManager()->GetIssues()) n += issue->type == type;
    return n;
  }
};

}  // namespace campaigntest
