// The small country of tests/fixtures/country as the install folder: its
// statistics and situations tables, the mod "mods/extra" (listed after an
// empty and a missing mod folder, which are passed over) and French copies
// of the tables for a test that chooses French.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GLanguageSpecificFilenames.h"
#include "GSettings.h"
#include "SIM_Changelog.h"
#include "SIM_Gameplay.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_SituationManager.h"
#include "SimTestSupport.h"
#include "TestSupport.h"

namespace simtest {

class CountryTablesTest : public ::testing::Test {
 protected:
  // The mods a player has enabled, in load order.
  class ModSettings : public GSettings {
   public:
    std::vector<std::string> ModFolders() const override { return folders; }
    std::vector<std::string> folders;
  };

  void SetUp() override {
    settings_.folders = {"", "mods/missing", "mods/extra"};
    SetSettings(&settings_);
    GLanguageSpecificFilenames::SetLanguagesFolder("translations");
    GLanguageSpecificFilenames::SetDefaultLanguageId("English");
    GLanguageSpecificFilenames::SetLanguageId("English");
    SIM_GetSimulation()->Release();
    SIM_GetChangelog()->Clear();
    SIM_GetGameplay()->SetCurrentTurn(0);
  }
  void TearDown() override {
    SIM_GetSimulation()->Release();
    SIM_GetChangelog()->Clear();
    SIM_GetGameplay()->SetCurrentTurn(0);
    GLanguageSpecificFilenames::SetDefaultLanguageId("");
    GLanguageSpecificFilenames::SetLanguageId("");
    SetSettings(nullptr);
  }

  // Both tables read, then both wired, as a new game does.
  void Load() {
    SIM_GetSimulation()->BuildNetwork([] {
      SIM_GetSimValueManager()->Initialise();
      SIM_GetSituationsManager()->Initialise();
      SIM_GetSimValueManager()->ResolveConnections();
      SIM_GetSituationsManager()->ResolveConnections();
    });
  }

  // The effect from host to target, or null.
  static SIM_NeuralEffect* Effect(const std::string& host, const std::string& target) {
    return SIM_GetSimulation()->GetEffect(host, target);
  }

  testsupport::ScopedWorkingDir root_{testsupport::FixturePath("country")};
  Reports reports_;
  ModSettings settings_;
};

}  // namespace simtest
