// The world the budget and the world economy live in: a tuning file and a
// mission file in a folder of the test's own (made the install folder), the
// global neurons, and logs to count reports in.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GRandom.h"
#include "SIM_FinanceManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SimTestSupport.h"
#include "TestSupport.h"

namespace economytest {

// Ratings a tenth apart, a debt of twice GDP counts as full, rates from 4%
// to 13%, a boom every eight years swinging by a half.
inline const char* kTuning =
    "[config]\n"
    "CREDIT_RATING_AAA = 0.1\n"
    "CREDIT_RATING_AA = 0.2\n"
    "CREDIT_RATING_A = 0.3\n"
    "CREDIT_RATING_BBB = 0.4\n"
    "CREDIT_RATING_BB = 0.5\n"
    "CREDIT_RATING_B = 0.6\n"
    "CREDIT_RATING_CCC = 0.7\n"
    "CREDIT_RATING_CC = 0.8\n"
    "CREDIT_RATING_C = 0.9\n"
    "DEBT_TO_GDP_MAX = 2\n"
    "INTEREST_RATE_MIN = 0.04\n"
    "INTEREST_RATE_MAX = 0.13\n"
    "GLOBAL_ECONOMY_CYCLE_LENGTH_YEARS = 8\n"
    "GLOBAL_ECONOMY_INTENSITY = 0.5\n";

// GDP worth 1000 to 3000 (1000 while there is no "GDP" statistic), a debt
// of 500, the cycle a quarter of the way in.
inline const char* kMission =
    "[config]\n"
    "name = Testland\n"
    "min_gdp = 1000\n"
    "max_gdp = 3000\n"
    "wealth_mod = 1\n"
    "starting_debt = 500\n"
    "economic_cycle_start = 0.25\n";

class EconomyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteTuning(kTuning);
    UseMission(kMission);
    SIM_GetMissionOptions()->SetDifficulty(0.5f);
    GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
    Sim()->Release();
    Sim()->InitialiseGlobals();
    Finance()->Initialise();
    Finance()->SetInterestRate(0.0f);
    Finance()->CalculateHistoryPeak();
  }
  void TearDown() override {
    Sim()->Release();
    SIM_GetMissions()->Clear();
    SIM_GetMissionOptions()->SetDifficulty(0.5f);
    Finance()->Initialise();
    SIM_GetSimConfig()->Reset();
  }

  // The tuning file the next look-up reads.
  void WriteTuning(const std::string& text) {
    ASSERT_TRUE(testsupport::WriteFile(root_ / "data/simconfig.txt", text));
    SIM_GetSimConfig()->Reset();
  }
  // A mission read from a file of this text, made current.
  SIM_Mission* UseMission(const std::string& text) {
    const std::string path =
        root_ / ("data/missions/m" + std::to_string(missions_.size()) + "/mission.txt");
    EXPECT_TRUE(testsupport::WriteFile(path, text));
    missions_.push_back(std::make_unique<SIM_Mission>());
    missions_.back()->Load(path);
    SIM_GetMissions()->SetCurrent(missions_.back().get());
    return missions_.back().get();
  }

  static SIM_Simulation* Sim() { return SIM_GetSimulation(); }
  static SIM_FinanceManager* Finance() { return SIM_GetFinanceManager(); }
  static SIM_Neuron* Global(int32_t slot) { return Sim()->GetGlobal(slot); }

  testsupport::TempDir root_;
  testsupport::ScopedWorkingDir workingDir_{root_.Path()};
  simtest::Reports reports_;
  std::vector<std::unique_ptr<SIM_Mission>> missions_;
};

}  // namespace economytest
