// The life of a game: a new game, a turn, the load sequence, the release,
// the global neurons and the mission's data.
#include "GDebugEngine.h"
#include "GFileList.h"
#include "GRandom.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "PlatformUtils.h"
#include "SIM_Gameplay.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_MinisterManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_OverrideManager.h"
#include "SIM_Perceptions.h"
#include "SIM_Simulation.h"
#include "SIM_VoterManager.h"
#include "SimTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A player's options and mods as the shell would answer them.
class PlayerSettings : public GSettings {
 public:
  float GetOption(const std::string& key) const override {
    if (key == "OPTIONS_RANDOMSTART") return randomStart ? 1.0f : 0.0f;
    return GSettings::GetOption(key);
  }
  std::vector<std::string> ModFolders() const override { return mods; }
  std::string OverridesFolder() const override {
    return overrides.empty() ? GSettings::OverridesFolder() : overrides;
  }

  bool randomStart = false;
  std::vector<std::string> mods;
  // The player's overrides folder; empty for the default.
  std::string overrides;
};

// A clock that stands still, so a seed taken from it is known.
class FixedClock : public GClockSource {
 public:
  explicit FixedClock(uint64_t nanoseconds) : nanoseconds_(nanoseconds) {}
  void Now(int64_t* seconds, int32_t* nanoseconds) const override {
    *seconds = 1770000000;
    *nanoseconds = 0;
  }
  uint64_t MonotonicNanoseconds() const override { return nanoseconds_; }

 private:
  uint64_t nanoseconds_;
};

// Each test starts from a released simulation with a mission chosen and a
// debug log of its own, and leaves everything as it found it.
class LifeCycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    SetSettings(&settings_);
    ASSERT_TRUE(testsupport::WriteFile(MissionFile(), "[config]\nname = Testland\n"));
    mission_.Load(MissionFile());
    SIM_GetMissions()->SetCurrent(&mission_);
    SIM_GetGameplay()->SetCurrentTurn(0);
    SIM_GetSimulation()->Release();
  }
  void TearDown() override {
    SIM_GetSimulation()->Release();
    SIM_GetMissions()->Clear();
    SIM_GetGameplay()->SetCurrentTurn(0);
    SetSettings(nullptr);
    SetClockSource(nullptr);
    GetDebug()->Shutdown();
  }

  std::string MissionFolder() const { return files_ / "missions/testland"; }
  std::string MissionFile() const { return MissionFolder() + "/testland.txt"; }

  // The debug log's lines without their time stamps.
  std::vector<std::string> LogLines() const {
    return simtest::LinesWithoutStamps(testsupport::ReadFile(logs_ / "debug/debug.txt"));
  }
  // The log lines that begin with the prefix, in log order.
  std::vector<std::string> LogLinesStarting(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : LogLines())
      if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
    return found;
  }
  std::string ErrorLog() const { return testsupport::ReadFile(logs_ / "debug/errors.txt"); }

  // True when every expected line is in the log, in this order (other lines
  // may come between them).
  ::testing::AssertionResult LoggedInOrder(const std::vector<std::string>& expected) const {
    return simtest::InOrder(LogLines(), expected);
  }

  SIM_Simulation* Sim() const { return SIM_GetSimulation(); }
  SIM_Neuron* Global(int32_t slot) const { return Sim()->GetGlobal(slot); }

  testsupport::TempDir logs_;
  testsupport::TempDir files_;
  // An install folder with no content tables, wherever the tests are run
  // from: a checkout's own data/ would add its neurons to every game.
  testsupport::ScopedWorkingDir root_{files_.Path()};
  PlayerSettings settings_;
  SIM_Mission mission_;
};

size_t Occurrences(const std::vector<SIM_Neuron*>& list, const SIM_Neuron* neuron) {
  size_t n = 0;
  for (const SIM_Neuron* entry : list) n += entry == neuron;
  return n;
}

std::vector<float> SimulationDraws() {
  std::vector<float> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(GRandom::RandUnitFloat());
  return draws;
}

// Where the draws come in the simulation sequence of a seed, or -1. A new
// game takes draws of its own (the world economy's noise, the voters'
// innate values) before the ones a test looks at, so they are found further
// on in the sequence: anywhere in the table.
int32_t OffsetInSequence(int32_t seed, const std::vector<float>& draws) {
  constexpr size_t kSearched = GRandom::TABLE_SIZE;
  GRandom::Init(GRandom::TABLE_SIZE, seed);
  std::vector<float> sequence;
  for (size_t i = 0; i < kSearched + draws.size(); ++i)
    sequence.push_back(GRandom::RandUnitFloat());
  const auto found = std::search(sequence.begin(), sequence.end(), draws.begin(), draws.end());
  return found == sequence.end() ? -1 : static_cast<int32_t>(found - sequence.begin());
}

// --- Release -------------------------------------------------------------

TEST_F(LifeCycleTest, ReleaseIsSafeBeforeAnyGameAndTwiceOver) {
  Sim()->Release();
  Sim()->Release();
  EXPECT_FALSE(Sim()->IsInitialised());
  EXPECT_TRUE(Sim()->GetNeurons().empty());
  for (int32_t slot = 0; slot < SIM_Simulation::kGlobalNeuronCount; ++slot)
    EXPECT_EQ(Global(slot), nullptr) << slot;

  Sim()->Initialise();
  Sim()->Release();
  Sim()->Release();
  EXPECT_FALSE(Sim()->IsInitialised());
  EXPECT_TRUE(Sim()->GetNeurons().empty());
}

TEST_F(LifeCycleTest, ReleaseEmptiesEveryListAndTheEffectPool) {
  Sim()->Initialise();
  // A random input and a plain effect between globals, wired into the
  // processing lists as a loaded game has them.
  Global(SIM_Simulation::GLOBAL_WINNING)->AddInputFromString("_random_,0,1");
  Global(SIM_Simulation::GLOBAL_SECURITY)->AddInputFromString("_global_socialism,0+(1.0*x)");
  Sim()->ResortNeurons();
  ASSERT_FALSE(Sim()->GetRandomNeurons().empty());
  ASSERT_FALSE(Sim()->GetEffects().empty());
  ASSERT_FALSE(Sim()->GetCoreEffects().empty());
  ASSERT_GT(SIM_GetNeuralFactory()->CountInUse(), 0);

  Sim()->Release();
  EXPECT_FALSE(Sim()->IsInitialised());
  EXPECT_TRUE(Sim()->GetNeurons().empty());
  EXPECT_TRUE(Sim()->GetCoreNeurons().empty());
  EXPECT_TRUE(Sim()->GetVoterNeurons().empty());
  EXPECT_TRUE(Sim()->GetEffects().empty());
  EXPECT_TRUE(Sim()->GetCoreEffects().empty());
  EXPECT_TRUE(Sim()->GetVoterEffects().empty());
  EXPECT_TRUE(Sim()->GetRandomNeurons().empty());
  EXPECT_TRUE(SIM_Neuron::GetAll().empty());
  EXPECT_FALSE(SIM_Neuron::IsReleasingAll());
  EXPECT_EQ(SIM_GetNeuralFactory()->CountInUse(), 0);
  EXPECT_EQ(SIM_Neuron::GetNeuronFromName("_global_socialism"), nullptr);
  for (int32_t slot = 0; slot < SIM_Simulation::kGlobalNeuronCount; ++slot)
    EXPECT_EQ(Global(slot), nullptr) << slot;
}

// --- Globals ---------------------------------------------------------------

TEST_F(LifeCycleTest, GlobalsAreMadeInSlotOrderAndSetAsTheRulesReadThem) {
  using S = SIM_Simulation;
  struct Given {
    int32_t slot;
  };
  struct Expect {
    const char* name;
    std::string guiName;
    float base;
    float minimum;
    float maximum;
    bool active;
    bool hidden;
    float value;  // after the one calculation (the unnamed slot is never calculated)
  };
  // clang-format off
  const struct { Given given; Expect expect; } expected[] = {
    //  slot                         name                       guiName                                    base  min max active hidden value
    {{S::GLOBAL_SOCIALISM},         {"_global_socialism",       GTranslation::GetString("GLOBALSOCIALISM"),  0.5f, -1, 1,  true,  false, 0.5f}},
    {{S::GLOBAL_LIBERALISM},        {"_global_liberalism",      GTranslation::GetString("GLOBALLIBERALISM"), 0.5f, -1, 1,  true,  false, 0.5f}},
    {{S::GLOBAL_SECURITY},          {"_security_",              "_security_",                                0.0f, -1, 1,  false, true,  0.0f}},
    {{S::GLOBAL_WINNING},           {"_winning_",               "_winning_",                                 0.0f, -1, 1,  true,  true,  0.0f}},
    {{S::GLOBAL_UNNAMED},           {"",                        "",                                          0.0f, -1, 1,  false, true,  0.0f}},
    {{S::GLOBAL_EFFECTIVEDEBT},     {"_effectivedebt_",         "_effectivedebt_",                           0.0f, -1, 1,  true,  true,  0.0f}},
    {{S::GLOBAL_ECONOMY},           {"_globaleconomy_",         GTranslation::GetString("GLOBALECONOMY"),    0.0f, -1, 1,  true,  false, 0.0f}},
    {{S::GLOBAL_INTEREST_RATES},    {"_global_interest_rates_", "Global Interest Rates",                     0.5f, -1, 1,  true,  true,  0.5f}},
    {{S::GLOBAL_YEAR},              {"_year",                   "Year",                                      0.0f, 0,  50, true,  false, 0.0f}},
  };
  // clang-format on
  // The three perceptions follow the globals, in their index order.
  const size_t globalsAndPerceptions = 9u + SIM_Perceptions::PERCEPT_COUNT;
  Sim()->InitialiseGlobals();
  ASSERT_EQ(Sim()->GetNeurons().size(), globalsAndPerceptions);
  for (int32_t i = 0; i < SIM_Perceptions::PERCEPT_COUNT; ++i)
    EXPECT_EQ(Sim()->GetNeurons()[9u + static_cast<size_t>(i)],
              SIM_GetPerceptions()->GetPerception(i));
  for (const auto& c : expected) {
    const int32_t slot = c.given.slot;
    const Expect& e = c.expect;
    SIM_Neuron* global = Global(slot);
    ASSERT_NE(global, nullptr) << slot;
    EXPECT_EQ(Sim()->GetNeurons()[slot], global) << "registered in slot order";
    EXPECT_EQ(global->GetType(), SIM_Neuron::NEURON_SIMVALUE) << slot;
    EXPECT_EQ(global->GetName(), e.name) << slot;
    EXPECT_EQ(global->GetGUIName(), e.guiName) << slot;
    EXPECT_FLOAT_EQ(global->GetBaseValue(), e.base) << slot;
    EXPECT_FLOAT_EQ(global->GetMin(), e.minimum) << slot;
    EXPECT_FLOAT_EQ(global->GetMax(), e.maximum) << slot;
    EXPECT_EQ(global->IsActive(), e.active) << slot;
    EXPECT_EQ(global->IsHidden(), e.hidden) << slot;
    EXPECT_FLOAT_EQ(global->GetValue(), e.value) << slot;
  }

  // Made again, the globals replace the old ones in the lists.
  Sim()->InitialiseGlobals();
  ASSERT_EQ(Sim()->GetNeurons().size(), globalsAndPerceptions);
  for (const auto& c : expected) {
    EXPECT_EQ(Sim()->GetNeurons()[c.given.slot], Global(c.given.slot));
  }

  Sim()->ReleaseGlobals();
  EXPECT_TRUE(Sim()->GetNeurons().empty());
  for (const auto& c : expected) EXPECT_EQ(Global(c.given.slot), nullptr) << c.given.slot;
}

// --- A new game ------------------------------------------------------------

TEST_F(LifeCycleTest, NewGameRunsItsStepsInOrder) {
  Sim()->Initialise();
  EXPECT_TRUE(Sim()->IsInitialised());
  EXPECT_TRUE(LoggedInOrder({
      "Debug::new game: release...",
      "Debug::new game: random tables seeded with 1...",
      "Debug::new game: globals initialise...",
      "Debug::new game: global economy initialise...",
      "Debug::new game: names initialise...",
      "Debug::new game: party manager initialise...",
      "Debug::new game: voter manager initialise...",
      "Debug::new game: pressure groups open...",
      "Debug::new game: dilemma manager initialise...",
      "Debug::new game: policy groups initialise...",
      "Debug::new game: event manager initialise...",
      "Debug::new game: policy manager initialise...",
      "Debug::new game: sim values initialise...",
      "Debug::new game: situations initialise...",
      "Debug::new game: grudge manager initialise...",
      "Debug::new game: ministers initialise...",
      "Debug::new game: dilemma manager resolve connections...",
      "Debug::new game: policy manager resolve connections...",
      "Debug::new game: event manager resolve connections...",
      "Debug::new game: sim values resolve connections...",
      "Debug::new game: situations resolve connections...",
      "Debug::new game: uncancellable policies...",
      "Debug::new game: mission policies...",
      "Debug::new game: mission data...",
      "Debug::Loading overrides [" + MissionFolder() + "/overrides/*.ini]",
      "Debug::new game: sorting neurons...",
      "Debug::new game: pre-calculating the core simulation...",
      "Starting PreCalcCoreSimulation...",
      "Debug::new game: finance initialise debt...",
      "Debug::new game: finance credit rating...",
      "Debug::new game: finance interest rate...",
      "Debug::new game: finance income and expenditure...",
      "Debug::new game: finance history...",
      "Debug::new game: global economy back-projection...",
      "Debug::new game: finance next turn...",
      "Debug::new game: finance income and expenditure...",
      "Debug::new game: voter manager back-projection...",
      "Debug::new game: finance back-projection...",
      "Debug::new game: polls initialise...",
      "Debug::new game: voter incomes...",
      "Debug::new game: voters join parties...",
      "Debug::new game: spin reset...",
      "Debug::new game: policy finance histories...",
      "Debug::new game: simulation initialised",
  }));
  // The pre-run has ended: effects wait out their delays again.
  EXPECT_FALSE(SIM_NeuralEffect::IsFirstCalc());
  EXPECT_EQ(ErrorLog().find("PCurrent"), std::string::npos);
}

TEST_F(LifeCycleTest, NewGameReplaysTheRandomSequenceUnlessRandomStartIsOn) {
  Sim()->Initialise();
  const std::vector<float> first = SimulationDraws();
  GRandom::Init(GRandom::TABLE_SIZE, 77);
  Sim()->Initialise();
  EXPECT_EQ(SimulationDraws(), first) << "two default new games draw the same numbers";
  const int32_t offset = OffsetInSequence(GRandom::REPLAY_SEED, first);
  EXPECT_GE(offset, 0) << "the default seed is 1";

  // With the option on, the seed comes from the clock.
  settings_.randomStart = true;
  FixedClock early(5000000000ull);
  SetClockSource(&early);
  Sim()->Initialise();
  const std::vector<float> clockDraws = SimulationDraws();
  EXPECT_NE(clockDraws, first);
  EXPECT_EQ(OffsetInSequence(GRandom::CLOCK_SEED, clockDraws), offset);
  FixedClock later(9000000000ull);
  SetClockSource(&later);
  Sim()->Initialise();
  EXPECT_NE(SimulationDraws(), clockDraws);
  EXPECT_TRUE(LoggedInOrder({"Debug::new game: random tables seeded with -1..."}));
}

TEST_F(LifeCycleTest, ResortNeuronsRunsOnlyOnAReleasedSimulation) {
  // A second new game and a load after a game release first, so no neuron
  // is ever listed twice for processing.
  Sim()->Initialise();
  const size_t all = Sim()->GetNeurons().size();
  const size_t core = Sim()->GetCoreNeurons().size();
  // The globals and the pool of ministers drawn for the new game.
  const size_t ministers = SIM_MinisterManager::kStartingMinisters;
  ASSERT_EQ(core, SIM_Simulation::kGlobalNeuronCount + ministers);
  Sim()->Initialise();
  EXPECT_EQ(Sim()->GetNeurons().size(), all);
  EXPECT_EQ(Sim()->GetCoreNeurons().size(), core);
  Sim()->PreLoad();
  Sim()->PostLoad();
  // A load makes no voters and no ministers: the saved game's reader
  // brings them.
  EXPECT_EQ(Sim()->GetNeurons().size(), all - SIM_VoterManager::kVotersToCreate - ministers);
  EXPECT_EQ(Sim()->GetCoreNeurons().size(), core - ministers);
  for (int32_t slot = 0; slot < SIM_Simulation::kGlobalNeuronCount; ++slot) {
    EXPECT_EQ(Occurrences(Sim()->GetNeurons(), Global(slot)), 1u) << slot;
    EXPECT_EQ(Occurrences(Sim()->GetCoreNeurons(), Global(slot)), 1u) << slot;
  }
}

// --- A turn ----------------------------------------------------------------

TEST_F(LifeCycleTest, TurnLogsItsFifteenStepsInOrder) {
  Sim()->Initialise();
  Sim()->NextTurn();
  EXPECT_TRUE(LoggedInOrder({
      "Debug::IssueManager initialising",
      "Debug::Ministers next turn...",
      "Debug::eventmanager next turn...",
      "Debug::Pressure Groups next turn...",
      "Debug::policy manager next turn...",
      "Debug::global economy next turn...",
      "Debug::situations manager next turn...",
      "Debug::finance manager next turn...",
      "Debug::neural processing begins...",
      "Debug::neural processing complete",
      "Debug::dilemma next turn...",
      "Debug::party manager next turn...",
      "Debug::voter manager next turn...",
      "Debug::polls manager next turn...",
      "Debug::grudge manager next turn...",
      "Debug::finance manager next turn...",
  }));
}

TEST_F(LifeCycleTest, YearGlobalFollowsTheTurnCounter) {
  struct Given {
    int32_t turn;
  };
  struct Expect {
    float base;
    float value;
    float history;  // the history keeps values within -1..1
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } cases[] = {
    //                                        turn     base    value   history
    {"the first turn is year 0",             {0},     {0.0f,   0.0f,   0.0f}},
    {"a turn is a quarter",                  {1},     {0.25f,  0.25f,  0.25f}},
    {"past a year the history shows 1",      {10},    {2.5f,   2.5f,   1.0f}},
    {"fifty years reach the top",            {200},   {50.0f,  50.0f,  1.0f}},
    {"the value stays at the top",           {201},   {50.25f, 50.0f,  1.0f}},
  };
  // clang-format on
  Sim()->Initialise();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SIM_GetGameplay()->SetCurrentTurn(c.given.turn);
    Sim()->NextTurn();
    SIM_Neuron* year = Global(SIM_Simulation::GLOBAL_YEAR);
    EXPECT_FLOAT_EQ(year->GetBaseValue(), c.expect.base) << c.given.turn;
    EXPECT_FLOAT_EQ(year->GetValue(), c.expect.value) << c.given.turn;
    EXPECT_FLOAT_EQ(year->GetHistory(0), c.expect.history) << c.given.turn;
  }
}

TEST_F(LifeCycleTest, TurnOnAReleasedSimulationIsRefused) {
  Sim()->NextTurn();
  EXPECT_TRUE(LogLinesStarting("Debug::").empty());
  EXPECT_NE(ErrorLog().find("initialised"), std::string::npos);
}

// --- Loading ----------------------------------------------------------------

TEST_F(LifeCycleTest, PreLoadAndPostLoadRunInTheirOrder) {
  Sim()->Initialise();
  Sim()->PreLoad();
  EXPECT_TRUE(Sim()->IsInitialised());
  ASSERT_NE(Global(SIM_Simulation::GLOBAL_WINNING), nullptr);
  // The reader restores the saved value of "_winning_".
  Global(SIM_Simulation::GLOBAL_WINNING)->SetValue(0.7f);
  Sim()->PostLoad();
  EXPECT_FLOAT_EQ(Global(SIM_Simulation::GLOBAL_WINNING)->GetBaseValue(), 0.7f);
  EXPECT_TRUE(LoggedInOrder({
      "Debug:Simulation Release...",
      "Debug:Globals Initialise...",
      "Debug:Finance Manager Initialise...",
      "Debug:Party Manager Initialise...",
      "Debug:Voter Manager PreLoad...",
      "Debug:Pressure Groups Open...",
      "Debug:Policy Group Initialise...",
      "Debug:Event Manager Initialise...",
      "Debug:Policy Manager Initialise...",
      "Debug:Sim Value Initialise...",
      "Debug:Situation Manager Initialise...",
      "Debug:Ministers PreLoad...",
      "Debug:GrudgeManager Initialise..",
      "Debug:Dilemma Manager ResolveConnections...",
      "Debug:Policy Manager ResolveConnections...",
      "Debug:Event Manager ResolveConnections...",
      "Debug:Sim Value ResolveConnections...",
      "Debug:Situations ResolveConnections...",
      "Debug:Simulation pre-load completed",
      "Debug:Simulation post-load ResortNeurons...",
      "Debug:Simulation post-load effects...",
      "Debug:Voter Manager PostLoad...",
      "Debug:Simulation post-load completed",
  }));
  // The reader applies the mission's data itself: none is applied here.
  std::vector<std::string> sincePreLoad;
  bool seen = false;
  for (const std::string& line : LogLines()) {
    if (line == "Debug:Simulation Release...") seen = true;
    if (seen) sincePreLoad.push_back(line);
  }
  for (const std::string& line : sincePreLoad)
    EXPECT_EQ(line.find("Debug::Loading overrides"), std::string::npos) << line;
}

TEST_F(LifeCycleTest, PostLoadWithoutPreLoadIsRefused) {
  Sim()->PostLoad();
  EXPECT_TRUE(LogLinesStarting("Debug:Simulation post-load").empty());
  EXPECT_NE(ErrorLog().find("initialised"), std::string::npos);
  EXPECT_FALSE(Sim()->IsInitialised());
}

// --- Grudges ---------------------------------------------------------------

// Grudges made during a game and every trace of them: in the manager, in the
// effect pool, in the targets' inputs.
TEST_F(LifeCycleTest, ANewGameALoadAndAReleaseLeaveNoGrudge) {
  struct Given {
    void (SIM_Simulation::*ending)();
  };
  // clang-format off
  const struct { const char* what; Given given; } cases[] = {
    //                     ending
    {"a new game",        {&SIM_Simulation::Initialise}},
    {"a load",            {&SIM_Simulation::PreLoad}},
    {"the end of a game", {&SIM_Simulation::Release}},
  };
  // clang-format on
  Sim()->Initialise();
  const int32_t effectsOfAGame = SIM_GetNeuralFactory()->CountInUse();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sim()->Initialise();
    SIM_GrudgeManager* grudges = SIM_GetGrudgeManager();
    grudges->SCR_CreateGrudge("Strike", "strike", "_security_", 0.3f, 1.0f);
    grudges->SCR_CreateGrudge("", "_hidden_", "_winning_", -0.4f, 0.9f);
    Sim()->NextTurn();
    ASSERT_EQ(grudges->GetGrudges().size(), 2u);
    ASSERT_EQ(SIM_GetNeuralFactory()->CountInUse(), effectsOfAGame + 2);

    (Sim()->*c.given.ending)();
    EXPECT_TRUE(grudges->GetGrudges().empty());
    for (const SIM_NeuralEffect* effect : Sim()->GetEffects())
      EXPECT_NE(effect->GetHost()->GetType(), SIM_Neuron::NEURON_GRUDGE);
    for (const SIM_Neuron* neuron : SIM_Neuron::GetAll()) {
      EXPECT_NE(neuron->GetType(), SIM_Neuron::NEURON_GRUDGE);
      for (const SIM_NeuralEffect* input : neuron->GetInputs())
        EXPECT_NE(input->GetHost()->GetType(), SIM_Neuron::NEURON_GRUDGE) << neuron->GetName();
    }
    if (c.given.ending == &SIM_Simulation::Initialise) {
      EXPECT_EQ(SIM_GetNeuralFactory()->CountInUse(), effectsOfAGame);
    }
    if (c.given.ending == &SIM_Simulation::Release) {
      EXPECT_EQ(SIM_GetNeuralFactory()->CountInUse(), 0);
    }
  }
}

// A grudge made before the turn's neural pass (by an event, say) acts there
// with its whole value, and has its first decay at the end of that turn.
TEST_F(LifeCycleTest, AGrudgeActsInItsTurnsPassThenDecays) {
  Sim()->Initialise();
  SIM_Neuron* security = Global(SIM_Simulation::GLOBAL_SECURITY);
  ASSERT_TRUE(security->GetInputs().empty());
  SIM_Grudge* grudge =
      SIM_GetGrudgeManager()->SCR_CreateGrudge("Riots", "riots", "_security_", 0.3f, 0.5f);
  Sim()->NextTurn();
  EXPECT_FLOAT_EQ(security->GetValue(), 0.3f);
  EXPECT_FLOAT_EQ(grudge->GetValue(), 0.15f);
  // The pass never recalculates a grudge: it is in none of its lists.
  EXPECT_EQ(Occurrences(Sim()->GetNeurons(), grudge), 0u);
  Sim()->NextTurn();
  EXPECT_FLOAT_EQ(security->GetValue(), 0.15f);
}

// --- The mission's data -----------------------------------------------------

class MissionDataTest : public LifeCycleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MissionDataTest, VisitsMissionThenScriptsThenUserThenModsInOrder) {
  const bool runScripts = GetParam();
  ASSERT_TRUE(testsupport::WriteFile(MissionFolder() + "/overrides/a.ini", "[override]\n"));
  ASSERT_TRUE(testsupport::WriteFile(MissionFolder() + "/scripts/first.txt", "\n"));
  ASSERT_TRUE(testsupport::WriteFile(MissionFolder() + "/scripts/second.txt", "\n"));
  ASSERT_TRUE(testsupport::WriteFile(MissionFolder() + "/scripts/notes.ini", "\n"));
  settings_.mods = {files_ / "mods/one", files_ / "mods/two"};

  Sim()->ApplyMissionSpecificData(runScripts);

  GFileList scripts;
  scripts.fullPaths = true;
  scripts.AddFiles(MissionFolder() + "/scripts/*.txt");
  ASSERT_EQ(scripts.names.size(), 2u);
  std::vector<std::string> expected = {"Debug::Loading overrides [" + MissionFolder() +
                                       "/overrides/*.ini]"};
  if (runScripts)
    for (const std::string& script : scripts.names)
      expected.push_back("Debug::Running mission script [" + script + "]");
  expected.push_back("Debug::Loading overrides [" + GetSettings()->OverridesFolder() + "/*.ini]");
  expected.push_back("Debug::Loading overrides [" + (files_ / "mods/one") +
                     "/data/overrides/*.ini]");
  expected.push_back("Debug::Loading overrides [" + (files_ / "mods/two") +
                     "/data/overrides/*.ini]");

  std::vector<std::string> visits;
  for (const std::string& line : LogLines())
    if (line.find("Debug::Loading overrides") == 0 || line.find("Debug::Running mission") == 0)
      visits.push_back(line);
  EXPECT_EQ(visits, expected);
}

INSTANTIATE_TEST_SUITE_P(RunScripts, MissionDataTest, ::testing::Bool());

// Each group of overrides acts on what the group before it left: the
// mission's, then (after the mission's scripts) the player's, then each
// mod's in load order. Run in any other order, the chain ends elsewhere.
TEST_F(LifeCycleTest, OverrideGroupsActInTurnOnWhatTheOneBeforeLeft) {
  auto write = [](const std::string& path, const char* host, const char* target,
                  const char* equation, const char* inertia) {
    std::string text = std::string("[override]\nHostName = ") + host + "\nTargetName = " + target +
                       "\nEquation = " + equation + "\n";
    if (inertia != nullptr) text += std::string("Inertia = ") + inertia + "\n";
    ASSERT_TRUE(testsupport::WriteFile(path, text));
  };
  const char* const kEconomy = "_globaleconomy_";
  // Scripts are read only from the game's data: the mission lies in the
  // install folder's "data".
  testsupport::ScopedWorkingDir installFolder(files_.Path());
  const std::string missionFolder = "data/missions/chain";
  ASSERT_TRUE(
      testsupport::WriteFile(files_ / (missionFolder + "/chain.txt"), "[config]\nname = Chain\n"));
  SIM_Mission chain;
  chain.Load(missionFolder + "/chain.txt");
  SIM_GetMissions()->SetCurrent(&chain);
  // The mission makes the first link, which the player changes.
  write(files_ / (missionFolder + "/overrides/link.ini"), kEconomy, "_security_", "0+(0.1*x)",
        nullptr);
  ASSERT_TRUE(testsupport::WriteFile(files_ / (missionFolder + "/scripts/start.txt"),
                                     "CreateGrudge(Start,start,_security_,0.25,1)\n"));
  settings_.overrides = files_ / "user/overrides";
  write(files_ / "user/overrides/change.ini", kEconomy, "_security_", "0+(0.2*x)", "1");
  // The player makes the second link, which the first mod changes.
  write(files_ / "user/overrides/second.ini", kEconomy, "_winning_", "0+(0.3*x)", nullptr);
  write(files_ / "mods/one/data/overrides/change.ini", kEconomy, "_winning_", "0+(0.4*x)", "2");
  // The first mod makes the third link, which the second mod deletes.
  write(files_ / "mods/one/data/overrides/third.ini", kEconomy, "_effectivedebt_", "0+(0.5*x)",
        nullptr);
  write(files_ / "mods/two/data/overrides/drop.ini", kEconomy, "_effectivedebt_", "DELETE",
        nullptr);
  settings_.mods = {files_ / "mods/one", files_ / "mods/two"};

  Sim()->Initialise();

  const SIM_NeuralEffect* first = Sim()->GetEffect(kEconomy, "_security_");
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->GetFunction(), "0+0.2*x");
  EXPECT_EQ(first->GetInertia(), 1);
  const SIM_NeuralEffect* second = Sim()->GetEffect(kEconomy, "_winning_");
  ASSERT_NE(second, nullptr);
  EXPECT_STREQ(second->GetFunction(), "0+0.4*x");
  EXPECT_EQ(second->GetInertia(), 2);
  EXPECT_EQ(Sim()->GetEffect(kEconomy, "_effectivedebt_"), nullptr);
  EXPECT_TRUE(LogLinesStarting("Override not found").empty());
  // The mission's script ran between the mission's overrides and the
  // player's.
  EXPECT_TRUE(LoggedInOrder({
      "Debug::Loading overrides [" + missionFolder + "/overrides/*.ini]",
      "Debug::Running mission script [" + missionFolder + "/scripts/start.txt]",
      "Debug::Loading overrides [" + (files_ / "user/overrides") + "/*.ini]",
      "Debug::Loading overrides [" + (files_ / "mods/one") + "/data/overrides/*.ini]",
      "Debug::Loading overrides [" + (files_ / "mods/two") + "/data/overrides/*.ini]",
  }));
  // The script's grudge pushes on the link the mission made.
  ASSERT_EQ(SIM_GetGrudgeManager()->GetGrudges().size(), 1u);
  EXPECT_EQ(SIM_GetGrudgeManager()->GetGrudges()[0]->GetTarget(), "_security_");
  EXPECT_TRUE(ErrorLog().find("refused") == std::string::npos) << ErrorLog();
  // The manager keeps the last group it applied.
  ASSERT_EQ(SIM_GetOverrides()->GetOverrides().size(), 1u);
  EXPECT_EQ(SIM_GetOverrides()->GetOverrides()[0]->GetEquation(), "DELETE");
  SIM_GetMissions()->SetCurrent(&mission_);
}

TEST_F(LifeCycleTest, MissionFolderIsTheMissionFilesFolder) {
  struct Given {
    const char* file;
  };
  struct Expect {
    const char* pattern;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } cases[] = {
    //                                   mission file                        overrides read
    {"a folder with forward slashes",   {"data/missions/land/land.txt"},   {"data/missions/land/overrides/*.ini"}},
    {"a folder with backslashes",       {"data\\missions\\land\\land.txt"}, {"data\\missions\\land/overrides/*.ini"}},
    {"no folder: the working folder",   {"land.txt"},                      {"./overrides/*.ini"}},
    {"the root folder",                 {"/land.txt"},                     {"//overrides/*.ini"}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SIM_Mission mission;
    mission.Load(c.given.file);
    SIM_GetMissions()->SetCurrent(&mission);
    Sim()->ApplyMissionSpecificData(false);
    SIM_GetMissions()->SetCurrent(&mission_);
    EXPECT_TRUE(LoggedInOrder({std::string("Debug::Loading overrides [") + c.expect.pattern + "]"}))
        << c.given.file;
  }
}

TEST_F(LifeCycleTest, WithoutAMissionOnlyThePlayersAndModsOverridesApply) {
  settings_.mods = {"", files_ / "mods/one"};
  SIM_GetMissions()->Clear();
  Sim()->ApplyMissionSpecificData(true);
  EXPECT_NE(ErrorLog().find("PCurrent"), std::string::npos);
  const std::vector<std::string> visits = LogLinesStarting("Debug::Loading overrides");
  const std::vector<std::string> expected = {
      "Debug::Loading overrides [" + GetSettings()->OverridesFolder() + "/*.ini]",
      "Debug::Loading overrides [" + (files_ / "mods/one") + "/data/overrides/*.ini]",
  };
  EXPECT_EQ(visits, expected) << "an empty mod folder is skipped, never read from the root";
}

// --- Look-ups, fingerprint and dump -----------------------------------------

TEST_F(LifeCycleTest, NeuronsAreFoundByExactRegisteredNameAndMissesReportedOnce) {
  Sim()->Initialise();
  constexpr int32_t kNotFound = -1;
  struct Given {
    const char* name;
  };
  struct Expect {
    int32_t slot;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } cases[] = {
    //                                      name                   slot
    {"a global by its name",               {"_global_socialism"}, {SIM_Simulation::GLOBAL_SOCIALISM}},
    {"another",                            {"_year"},             {SIM_Simulation::GLOBAL_YEAR}},
    {"names are case-sensitive",           {"_Year"},             {kNotFound}},
    {"and taken whole",                    {"_year "},            {kNotFound}},
    {"no name finds no unnamed slot",      {""},                  {kNotFound}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SIM_Neuron* expected = c.expect.slot == kNotFound ? nullptr : Global(c.expect.slot);
    EXPECT_EQ(Sim()->GetNeuronByName(c.given.name), expected) << c.given.name;
  }
  Sim()->GetNeuronByName("_Year");
  int reports = 0;
  for (const std::string& line : LogLines())
    reports += line.find("Failed to find neuron: [_Year]") == 0;
  EXPECT_EQ(reports, 1);

  // A neuron that exists but was never registered, as a voter group's
  // auxiliary neurons are, is not the simulation's.
  SIM_Neuron loner;
  loner.SetName("loner_perc");
  EXPECT_EQ(Sim()->GetNeuronByName("loner_perc"), nullptr);
  EXPECT_EQ(SIM_Neuron::GetNeuronFromName("loner_perc"), &loner);
}

TEST_F(LifeCycleTest, MissingNameReportIsCutAtACharacterBoundary) {
  Sim()->Initialise();
  // The 255th byte of the report falls inside the third "\xC3\xA9".
  const std::string name = std::string(226, 'x') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
  EXPECT_EQ(Sim()->GetNeuronByName(name), nullptr);
  for (const std::string& line : LogLines()) {
    if (line.find("Failed to find neuron: [") != 0) continue;
    const std::string report = line.substr(0, line.find(':', 24));
    EXPECT_EQ(report.size(), 254u);
    EXPECT_EQ(report.find("[xxxx"), 23u);
    // The cut never leaves half a character.
    EXPECT_NE(static_cast<unsigned char>(report.back()), 0xC3);
    return;
  }
  FAIL() << "no report";
}

TEST_F(LifeCycleTest, EffectsAreFoundByHostAndTargetNames) {
  Sim()->Initialise();
  Global(SIM_Simulation::GLOBAL_SECURITY)->AddInputFromString("_global_socialism,0+(1.0*x)");
  SIM_NeuralEffect* effect = Sim()->GetEffect("_global_socialism", "_security_");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetHost(), Global(SIM_Simulation::GLOBAL_SOCIALISM));
  EXPECT_EQ(effect->GetTarget(), Global(SIM_Simulation::GLOBAL_SECURITY));
  EXPECT_EQ(Sim()->GetEffect("_security_", "_global_socialism"), nullptr);
  EXPECT_EQ(Sim()->GetEffect("_global_socialism", "_winning_"), nullptr);
  EXPECT_EQ(ErrorLog().find("Failed"), std::string::npos);
}

// Dilemmas, random neurons and events stay out of the fingerprint and dump.
class FingerprintTest : public LifeCycleTest {
 protected:
  void SetUp() override {
    LifeCycleTest::SetUp();
    Sim()->Initialise();
    for (int32_t type : {SIM_Neuron::NEURON_DILEMMA, SIM_Neuron::NEURON_RANDOM,
                         SIM_Neuron::NEURON_EVENT, SIM_Neuron::NEURON_POLICY_INPUT}) {
      SIM_Neuron* neuron = new SIM_Neuron();
      neuron->SetType(type);
      neuron->SetName("kind" + std::to_string(type));
      neuron->SetValue(0.25f);
      Sim()->AddNeuron(neuron);
      extra_.emplace_back(neuron);
    }
  }
  void TearDown() override {
    // The network goes as a whole, then the test's own neurons.
    Sim()->Release();
    Sim()->ReleaseNetwork([this] { extra_.clear(); });
    LifeCycleTest::TearDown();
  }
  std::vector<std::unique_ptr<SIM_Neuron>> extra_;
};

TEST_F(FingerprintTest, FingerprintSumsTheValuesOfTheNeuronsThatCount) {
  // Globals 0.5 + 0.5 + 0.5, the slider input 0.25, the three perceptions
  // at 0.5 and the new game's twenty ministers, content at 0.5 with no
  // group to hear.
  EXPECT_FLOAT_EQ(Sim()->CalcCRC(), 1.75f + 3 * 0.5f + 20 * 0.5f);
}

TEST_F(FingerprintTest, DumpWritesOneLinePerCountedNeuronWithAPointAsDecimalMark) {
  const std::string path = files_ / "dump.txt";
  {
    testsupport::ScopedLocale comma;
    ASSERT_TRUE(comma.Switched());
    Sim()->DebugDumpData(path);
  }
  // The new game's ministers and voters come after the globals, with no
  // group to hear.
  std::string ministers;
  for (int32_t i = 0; i < SIM_MinisterManager::kStartingMinisters; ++i)
    ministers += "[15][][0] - 0.500000\n";
  std::string voters;
  for (int32_t i = 0; i < SIM_VoterManager::kVotersToCreate; ++i)
    voters += "[3][Voter][0] - 0.000000\n";
  EXPECT_EQ(testsupport::ReadFile(path),
            "[5][_global_socialism][0] - 0.500000\n"
            "[5][_global_liberalism][0] - 0.500000\n"
            "[5][_security_][0] - 0.000000\n"
            "[5][_winning_][0] - 0.000000\n"
            "[5][][0] - 0.000000\n"
            "[5][_effectivedebt_][0] - 0.000000\n"
            "[5][_globaleconomy_][0] - 0.000000\n"
            "[5][_global_interest_rates_][0] - 0.500000\n"
            "[5][_year][0] - 0.000000\n"
            "[18][_percept_trust][0] - 0.500000\n"
            "[18][_percept_strength][0] - 0.500000\n"
            "[18][_percept_compassion][0] - 0.500000\n" +
                ministers + voters + "[1][kind1][0] - 0.250000\n");
}

TEST_F(FingerprintTest, DumpToAFileThatCannotBeOpenedReportsAndWritesNothing) {
  const std::string path = files_ / "missing-folder/dump.txt";
  Sim()->DebugDumpData(path);
  EXPECT_NE(ErrorLog().find("pfile"), std::string::npos);
  EXPECT_EQ(testsupport::ReadFile(path), "");
}

}  // namespace
