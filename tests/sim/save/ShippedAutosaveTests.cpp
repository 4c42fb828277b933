// The shipped country a new player meets first (the mission first by GUID),
// from the fixed random start, played for 24 turns with the autosave on, so
// each turn ends with the whole game written and read straight back. Played
// twice in one process, the second game reuses what the first one read and
// built (the content, the writer's tables), yet every turn's autosave is
// the same text, date aside, and so is every figure a player watches. With
// VELMORANT_AUTOSAVE_DIGEST set to a file, the games' digest is written
// there, so that two builds of the game can be held against each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../SimTestSupport.h"
#include "ContentGame.h"
#include "GTranslation.h"
#include "GUI_PolicySliderManager.h"
#include "HeadlessGame.h"
#include "SIM_Achievements.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_PollsManager.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

constexpr int32_t kTurns = 24;

std::string WithoutDate(const std::string& bytes) {
  const size_t start = bytes.find("<date>");
  if (start == std::string::npos) return bytes;
  return bytes.substr(0, start) + bytes.substr(bytes.find('\n', start) + 1);
}

uint64_t Digest(uint64_t hash, const std::string& text) {
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

struct PlayedGame {
  // Each turn's autosave without its date.
  std::vector<std::string> saves;
  // Each turn's figures: the poll, the debt, every neuron's value.
  std::vector<std::string> figures;
};

std::string FirstMissionByGuid() {
  SIM_GetMissions()->LoadMissions();
  const auto& missions = SIM_GetMissions()->GetMissions();
  if (missions.empty()) return "";
  const auto first =
      std::min_element(missions.begin(), missions.end(),
                       [](const auto& a, const auto& b) { return a->GetGUID() < b->GetGUID(); });
  return (*first)->GetName();
}

std::string Figures() {
  std::string text;
  char number[64];
  std::snprintf(number, sizeof(number), "poll %.9g debt %.9g\n",
                static_cast<double>(SIM_GetPollsManager()->GetVoteShare()),
                static_cast<double>(SIM_GetFinanceManager()->GetDebt()));
  text += number;
  for (const SIM_Neuron* neuron : SIM_GetSimulation()->GetNeurons()) {
    std::snprintf(number, sizeof(number), "%.9g,", static_cast<double>(neuron->GetValue()));
    text += number;
  }
  return text;
}

void Play(PlayedGame* played) {
  testsupport::TempDir user;
  headless::HeadlessGame game;
  game.Settings().userFolder = user.Path();
  game.Settings().options["OPTIONS_RANDOMSTART"] = 0.0f;
  game.Settings().options["OPTIONS_POLITICAL_CAPITAL"] = 0.0f;
  game.Settings().options[SIM_Gameplay::kAutoSaveOption] = 1.0f;
  const std::vector<std::string> parties = contentgame::PartyNames();
  headless::GameSetup setup;
  setup.mission = FirstMissionByGuid();
  ASSERT_FALSE(setup.mission.empty());
  if (parties.size() >= 2) {
    setup.playerParty = parties[0];
    setup.oppositionParty = parties[1];
  }
  ASSERT_TRUE(game.NewGame(setup));
  for (int32_t turn = 1; turn <= kTurns; ++turn) {
    ASSERT_TRUE(game.NextTurn()) << turn;
    played->saves.push_back(
        WithoutDate(testsupport::ReadFile(SIM_SaveGame::SavePath(SIM_SaveGame::kAutoSaveName))));
    ASSERT_NE(std::string::npos, played->saves.back().find("</load_data>")) << turn;
    played->figures.push_back(Figures());
  }
}

class ShippedAutosaveTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCaches(); }
  void TearDown() override {
    ResetCaches();
    SIM_GetMissions()->Clear();
  }

  testsupport::ScopedWorkingDir root_{VELMORANT_SOURCE_DIR};
};

TEST_F(ShippedAutosaveTest, TwoGamesInOneProcessWriteTheSameAutosaves) {
  simtest::Reports reports;
  PlayedGame first;
  PlayedGame second;
  Play(&first);
  if (HasFatalFailure()) return;
  Play(&second);
  if (HasFatalFailure()) return;
  ASSERT_EQ(first.saves.size(), second.saves.size());
  uint64_t digest = 14695981039346656037ull;
  for (size_t turn = 0; turn < first.saves.size(); ++turn) {
    EXPECT_TRUE(first.saves[turn] == second.saves[turn])
        << "turn " << turn + 1 << "'s save differs";
    EXPECT_EQ(first.figures[turn], second.figures[turn]) << "turn " << turn + 1;
    digest = Digest(Digest(digest, first.saves[turn]), first.figures[turn]);
  }
  EXPECT_EQ("", reports.ErrorLog());
  if (const char* out = std::getenv("VELMORANT_AUTOSAVE_DIGEST")) {
    if (FILE* file = std::fopen(out, "w")) {
      std::fprintf(file, "%016" PRIx64 "\n", digest);
      for (size_t turn = 0; turn < first.saves.size(); ++turn)
        std::fprintf(
            file, "turn %zu: %016" PRIx64 "\n", turn + 1,
            Digest(Digest(14695981039346656037ull, first.saves[turn]), first.figures[turn]));
      std::fclose(file);
    }
  }
}

}  // namespace
