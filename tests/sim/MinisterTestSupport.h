// The cabinet's tests: a copy of tests/fixtures/ministers as the install
// folder (ten ministries, the voter groups the sympathies name, round
// tuning, the texts and scripts of a departure), a country made of those
// groups and ministries as a new game makes it (no voters), and the cabinet
// screen's moves as the screens will play them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GRandom.h"
#include "GTranslation.h"
#include "HeadlessGame.h"
#include "RecordingPresenter.h"
#include "SIM_Changelog.h"
#include "SIM_Gameplay.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_IssueManager.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Names.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_PortraitManager.h"
#include "SIM_Script.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Statistics.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "SimTestSupport.h"
#include "TestSupport.h"

namespace ministertest {

// The fixture's term, in turns.
constexpr int32_t kTermLength = 8;
// Its ministries and its groups that are not derived.
constexpr int32_t kMinistries = 10;
constexpr int32_t kDrawingGroups = 7;

inline SIM_Simulation* Sim() { return SIM_GetSimulation(); }
inline SIM_MinisterManager* Ministers() { return SIM_GetMinisters(); }
inline SIM_PolicyGroupManager* Groups() { return SIM_GetPolicyGroupManager(); }
inline SIM_VoterType* Group(const std::string& name) {
  return SIM_GetVoterManager()->GetVoterTypeByName(name);
}
inline SIM_PolicyGroup* Ministry(int32_t index) {
  return Groups()->GetGroups()[static_cast<size_t>(index)].get();
}

using simtest::SimulationTable;

// The live grudges of that GUI name.
inline std::vector<const SIM_Grudge*> GrudgesNamed(const std::string& guiName) {
  std::vector<const SIM_Grudge*> found;
  for (const auto& grudge : SIM_GetGrudgeManager()->GetGrudges())
    if (grudge->GetGUIName() == guiName) found.push_back(grudge.get());
  return found;
}

inline std::vector<SIM_Minister*> WithStatus(SIM_Minister::STATUS status) {
  std::vector<SIM_Minister*> found;
  for (const auto& minister : Ministers()->GetMinisters())
    if (minister->GetStatus() == status) found.push_back(minister.get());
  return found;
}

class MinisterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(testsupport::FixturePath("ministers"), install_.Path(),
                          std::filesystem::copy_options::recursive);
    folder_ = std::make_unique<testsupport::ScopedWorkingDir>(install_.Path());
    SetSettings(&settings_);
    settings_.options["OPTIONS_AUTOSAVE"] = 0.0f;
    ResetCaches();
    Sim()->Release();
    GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
    SIM_GetMissionOptions()->Initialise(nullptr);
    SIM_GetMissionOptions()->SetTermLength(kTermLength);
    SIM_GetGameplay()->SetCurrentTurn(0);
    SIM_GetNames()->LoadNames("data/names.ini");
    SIM_GetChangelog()->Clear();
    SIM_GetIssueManager()->Release();
  }
  void TearDown() override {
    Sim()->Release();
    SIM_GetChangelog()->Clear();
    SIM_GetIssueManager()->Release();
    SIM_GetNames()->LoadNames("");
    SIM_GetMissionOptions()->Initialise(nullptr);
    SIM_GetGameplay()->SetCurrentTurn(0);
    folder_.reset();
    ResetCaches();
    SetSettings(nullptr);
  }

  // What lives across games is read again from the install folder.
  static void ResetCaches() {
    SIM_GetSimConfig()->Reset();
    GTranslation::Close();
    SIM_GetPortraitManager()->Reset();
  }

  // The voter groups, the ministries and the grudges of a new game, built
  // as a new game builds them; `build` runs inside (the cabinet, say). Then
  // the processing order and the pre-run.
  template <typename Build>
  void NewCountry(Build build) {
    Sim()->Release();
    Sim()->BuildNetwork([&build] {
      Sim()->InitialiseGlobals();
      SIM_GetVoterManager()->LoadTypes();
      SIM_GetPolicyGroupManager()->Initialise();
      SIM_GetGrudgeManager()->Initialise();
      build();
    });
    Sim()->ResortNeurons();
    Sim()->PreCalcCoreSimulation();
  }
  void NewCountry() {
    NewCountry([] {});
  }
  // A new game's country and its first cabinet, with its first capital.
  void NewCabinet() {
    NewCountry([] { Ministers()->Initialise(); });
    SIM_GetPoliticalCapital()->Initialise();
  }
  // One turn's neural pass.
  void Pass() { Sim()->ProcessNeuralNet(SIM_GetGameplay()->GetCurrentTurn()); }

  // ---- The cabinet screen's moves ---------------------------------------------
  // Hiring for a vacant post costs nothing.
  static void Hire(SIM_Minister* minister, SIM_PolicyGroup* ministry) {
    ASSERT_EQ(ministry->GetMinister(), nullptr) << "the post is vacant";
    ASSERT_EQ(minister->GetCurrentJob(), nullptr) << "the minister holds no post";
    minister->SetCurrentJob(ministry);
    ministry->SetMinister(minister);
  }
  // Firing pays the price first and counts the sacking for the term.
  static void Fire(SIM_PolicyGroup* ministry) {
    SIM_Minister* minister = ministry->GetMinister();
    ASSERT_NE(minister, nullptr);
    SIM_GetPoliticalCapital()->SpendPoints(minister->GetFireCost());
    minister->Fire();
    SIM_GetStatistics()->ChangeStatistic("MINISTERS_FIRED_PER_TERM", 1.0f);
  }
  // Every minister in post goes back to the pool.
  static void ReshuffleCabinet() {
    for (const auto& ministry : Groups()->GetGroups())
      if (SIM_Minister* minister = ministry->GetMinister()) minister->Reshuffle();
    SIM_GetIssueManager()->PruneInvalidWarnings();
    SIM_GetScript()->RunScript("data/simulation/scripts/reshuffle.txt");
    SIM_GetPoliticalCapital()->SpendPoints(
        static_cast<int32_t>(SIM_GetSimConfig()->Get("CABINET_RESHUFFLE_COST")));
  }

  // ---- The install folder -----------------------------------------------------
  void Write(const std::string& relative, const std::string& text) const {
    ASSERT_TRUE(testsupport::WriteFile(install_ / relative, text)) << relative;
  }
  // Sets one tuning constant in the install folder's file; it is read anew.
  void Tune(const std::string& key, const std::string& value) const {
    std::istringstream in(testsupport::ReadFile(install_ / "data/simconfig.txt"));
    std::string text, line;
    bool found = false;
    while (std::getline(in, line)) {
      if (line.compare(0, key.size() + 3, key + " = ") == 0) {
        line = key + " = " + value;
        found = true;
      }
      text += line + "\n";
    }
    if (!found) text += key + " = " + value + "\n";
    Write("data/simconfig.txt", text);
    SIM_GetSimConfig()->Reset();
  }

  testsupport::TempDir install_;
  std::unique_ptr<testsupport::ScopedWorkingDir> folder_;
  simtest::Reports reports_;
  simtest::RecordingPresenter screens_;
  headless::PlayerSettings settings_;
};

}  // namespace ministertest
