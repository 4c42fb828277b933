// The country of tests/fixtures/policies as the install folder: policy
// groups, slider definitions, policies (the base table, the mod
// "mods/extra" and French copies of both), statistics the policies act on,
// two situations, the mission "Testland" and its tuning and string table.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GLanguageSpecificFilenames.h"
#include "GRandom.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUI_PolicySliderManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_SituationManager.h"
#include "SimTestSupport.h"
#include "TestSupport.h"

namespace simtest {

class PolicyTablesTest : public ::testing::Test {
 protected:
  static constexpr const char* kBase = "data/simulation/policies.csv";
  static constexpr const char* kMod = "mods/extra/data/simulation/policies.csv";
  static constexpr const char* kMissionFile = "data/missions/testland/testland.txt";

  // The mods a player has enabled, in load order.
  class ModSettings : public GSettings {
   public:
    std::vector<std::string> ModFolders() const override { return folders; }
    std::vector<std::string> folders{"mods/extra"};
  };

  void SetUp() override {
    SetSettings(&settings_);
    GLanguageSpecificFilenames::SetLanguagesFolder("translations");
    GLanguageSpecificFilenames::SetDefaultLanguageId("English");
    GLanguageSpecificFilenames::SetLanguageId("English");
    ResetCaches();
    SIM_GetSimulation()->Release();
    SIM_GetMissionOptions()->SetDifficulty(0.5f);
    SIM_GetGameplay()->SetCurrentTurn(0);
    mission_.Load(kMissionFile);
    SIM_GetMissions()->SetCurrent(&mission_);
    SIM_GetFinanceManager()->Initialise();
    GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  }
  void TearDown() override {
    SIM_GetSimulation()->Release();
    SIM_GetMissions()->Clear();
    SIM_GetFinanceManager()->Initialise();
    SIM_GetGameplay()->SetCurrentTurn(0);
    GLanguageSpecificFilenames::SetDefaultLanguageId("");
    GLanguageSpecificFilenames::SetLanguageId("");
    SetSettings(nullptr);
    ResetCaches();
  }

  // What lives across games is read again from this install folder.
  static void ResetCaches() {
    GUI_GetPolicySliders()->ClearSliderConfigs();
    GTranslation::Close();
    SIM_GetSimConfig()->Reset();
  }

  // The tables read, then wired, as a new game does, without the rest of a
  // new game: until RunIn, every effect passes its input on at once.
  void Load() {
    SIM_GetSimulation()->BuildNetwork([] {
      SIM_GetPolicyGroupManager()->Initialise();
      SIM_GetPolicyManager()->Initialise();
      SIM_GetSimValueManager()->Initialise();
      SIM_GetSituationsManager()->Initialise();
      SIM_GetPolicyManager()->ResolveConnections();
      SIM_GetSimValueManager()->ResolveConnections();
      SIM_GetSituationsManager()->ResolveConnections();
    });
  }

  // The rest of a new game's construction: the processing order and the
  // pre-run, after which effects take their delays.
  void RunIn() {
    SIM_GetSimulation()->ResortNeurons();
    SIM_GetSimulation()->PreCalcCoreSimulation();
  }

  static SIM_Policy* Policy(const std::string& name) {
    SIM_Policy* policy = SIM_GetPolicyManager()->GetPolicy(name);
    EXPECT_NE(policy, nullptr) << name;
    return policy;
  }
  static SIM_PolicyGroup* Group(const std::string& name) {
    return SIM_GetPolicyGroupManager()->GetGroupByName(name);
  }
  static SIM_SimValue* Value(const std::string& name) {
    return SIM_GetSimValueManager()->GetSimValue(name);
  }
  // The effect from host to target, or null.
  static SIM_NeuralEffect* Effect(const std::string& host, const std::string& target) {
    return SIM_GetSimulation()->GetEffect(host, target);
  }

  testsupport::ScopedWorkingDir root_{testsupport::FixturePath("policies")};
  Reports reports_;
  ModSettings settings_;
  SIM_Mission mission_;
};

}  // namespace simtest
