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

#include "GDebugEngine.h"
#include "HeadlessGame.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PollsManager.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"
#include "ShippedGame.h"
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

// How a game is kept between its turns.
enum class Keeping {
  kNeverSaved,  // played on in memory
  kAutosave,    // the turn's autosave written and read straight back
  kLoadJob,     // saved and loaded through the save and load screens' jobs
};

struct PlayedGame {
  // Each turn's autosave without its date (with the autosave only).
  std::vector<std::string> saves;
  // Each turn's figures: the poll, the debt, every neuron's value, and the
  // ministers.
  std::vector<std::string> figures;
  int32_t elections = 0;
};

// The figures a player could watch, to the bit: the poll, the debt, every
// neuron's value, and each minister ever drawn (in the order they came),
// with their status, post and contentment, so one who joins or leaves
// shows as well as one whose mood moves.
std::string Figures() {
  std::string text;
  char number[64];
  std::snprintf(number, sizeof(number), "poll %.9g debt %.9g\n",
                static_cast<double>(SIM_GetPollsManager()->GetVoteShare()),
                static_cast<double>(SIM_GetFinanceManager()->GetDebt()));
  text += number;
  // Grudges made during play stand elsewhere in the list of a game read
  // back; nothing is worked out in that list's order, so they are held as
  // a set.
  std::vector<std::string> made;
  for (const SIM_Neuron* neuron : SIM_GetSimulation()->GetNeurons()) {
    std::snprintf(number, sizeof(number), "=%.9g,", static_cast<double>(neuron->GetValue()));
    const int32_t type = neuron->GetType();
    if (type == SIM_Neuron::NEURON_MINISTER) continue;
    if (type == SIM_Neuron::NEURON_GRUDGE) {
      made.push_back(neuron->GetName() + number);
    } else {
      text += neuron->GetName();
      text += number;
    }
  }
  std::sort(made.begin(), made.end());
  for (const std::string& entry : made) text += entry;
  for (const auto& minister : SIM_GetMinisters()->GetMinisters()) {
    const SIM_PolicyGroup* post = minister->GetCurrentJob();
    std::snprintf(number, sizeof(number), " %d %.9g,", static_cast<int>(minister->GetStatus()),
                  static_cast<double>(minister->GetValue()));
    text += "minister " + minister->GetFullName() + " " + (post ? post->GetName() : "-") + number;
  }
  return text;
}

// The figures that differ between two turns' figures, named, the first
// few of them ("" when they are the same).
std::string Differences(const std::string& a, const std::string& b) {
  std::string differences;
  int32_t shown = 0;
  size_t startA = 0, startB = 0;
  while ((startA < a.size() || startB < b.size()) && shown < 12) {
    const size_t endA = std::min(a.find(',', startA), a.size());
    const size_t endB = std::min(b.find(',', startB), b.size());
    const std::string one = a.substr(startA, endA - startA);
    const std::string other = b.substr(startB, endB - startB);
    if (one != other) {
      differences += one + " against " + other + "\n";
      ++shown;
    }
    startA = endA + 1;
    startB = endB + 1;
  }
  return differences;
}

void Play(PlayedGame* played, Keeping keeping) {
  testsupport::TempDir user;
  headless::HeadlessGame game;
  game.Settings().userFolder = user.Path();
  game.Settings().options["OPTIONS_RANDOMSTART"] = 0.0f;
  game.Settings().options["OPTIONS_POLITICAL_CAPITAL"] = 0.0f;
  const bool autosave = keeping == Keeping::kAutosave;
  game.Settings().options[SIM_Gameplay::kAutoSaveOption] = autosave ? 1.0f : 0.0f;
  const headless::GameSetup setup = simtest::ShippedGame::Setup();
  ASSERT_FALSE(setup.mission.empty());
  ASSERT_TRUE(game.NewGame(setup));
  for (int32_t turn = 1; turn <= kTurns; ++turn) {
    ASSERT_TRUE(game.NextTurn()) << turn;
    if (autosave) {
      played->saves.push_back(
          WithoutDate(testsupport::ReadFile(SIM_SaveGame::SavePath(SIM_SaveGame::kAutoSaveName))));
      ASSERT_NE(std::string::npos, played->saves.back().find("</load_data>")) << turn;
    }
    if (keeping == Keeping::kLoadJob) {
      ASSERT_TRUE(game.SaveGame("kept")) << turn;
      ASSERT_TRUE(game.LoadGame("kept")) << turn;
      ASSERT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded()) << turn;
    }
    played->figures.push_back(Figures());
  }
  played->elections = game.ElectionsCounted();
}

class ShippedAutosaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    simtest::ResetContentCaches();
  }
  void TearDown() override {
    simtest::ResetContentCaches();
    SIM_GetMissions()->Clear();
    GetDebug()->Shutdown();
  }
  // What the games reported as errors.
  std::string ErrorLog() const { return testsupport::ReadFile(logs_ / "debug/errors.txt"); }

  testsupport::TempDir logs_;
  testsupport::ScopedWorkingDir root_{VELMORANT_SOURCE_DIR};
};

TEST_F(ShippedAutosaveTest, TwoGamesInOneProcessWriteTheSameAutosaves) {
  PlayedGame first;
  PlayedGame second;
  Play(&first, Keeping::kAutosave);
  if (HasFatalFailure()) return;
  Play(&second, Keeping::kAutosave);
  if (HasFatalFailure()) return;
  ASSERT_EQ(first.saves.size(), second.saves.size());
  uint64_t digest = 14695981039346656037ull;
  for (size_t turn = 0; turn < first.saves.size(); ++turn) {
    EXPECT_TRUE(first.saves[turn] == second.saves[turn])
        << "turn " << turn + 1 << "'s save differs";
    EXPECT_EQ(first.figures[turn], second.figures[turn]) << "turn " << turn + 1;
    digest = Digest(Digest(digest, first.saves[turn]), first.figures[turn]);
  }
  EXPECT_EQ("", ErrorLog());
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

// A game read back every turn, from its autosave or through the load
// screen's job, goes on as the same game never saved: every figure the same
// to the bit, every minister who joins or leaves the same, turn after turn,
// through an election. The save holds each number in the digits that read
// back as the same float, histories too, each grudge's place among its
// group's inputs (a sum in another order differs in its last bits) and
// each dilemma's pressure; the load job's report draws nothing the game
// draws after it.
TEST_F(ShippedAutosaveTest, AGameReadBackEveryTurnPlaysAsTheGameNeverSaved) {
  PlayedGame unsaved;
  Play(&unsaved, Keeping::kNeverSaved);
  if (HasFatalFailure()) return;
  ASSERT_GE(unsaved.elections, 1) << "the turns reach an election";
  // clang-format off
  const struct { const char* what; Keeping keeping; } kCases[] = {
    {"the autosave read back",                Keeping::kAutosave},
    {"saved and loaded through the load job", Keeping::kLoadJob},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    PlayedGame kept;
    Play(&kept, c.keeping);
    if (HasFatalFailure()) return;
    EXPECT_EQ(kept.elections, unsaved.elections);
    ASSERT_EQ(kept.figures.size(), unsaved.figures.size());
    for (size_t turn = 0; turn < kept.figures.size(); ++turn)
      ASSERT_EQ("", Differences(kept.figures[turn], unsaved.figures[turn]))
          << "turn " << turn + 1 << ": " << c.what << " against never saved";
  }
  EXPECT_EQ("", ErrorLog());
}

}  // namespace
