// The random tables: a seed replays, the two tables never shift each other,
// and the bounds hold for the entries at the very ends of the range.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "GDebugEngine.h"
#include "GRandom.h"
#include "TestSupport.h"
#include "Thread.h"

namespace {

float Scaled(int value) { return static_cast<float>(value / 2147483648.0); }

// Seeds whose tables hold an entry of exactly 1 (a draw of rand() so close
// to 2^31 that it rounds up as a float), and where it sits.
constexpr int32_t SEED_WITH_SIMULATION_ONE = 131;
constexpr int32_t SIMULATION_ONE_AT = 6583;
constexpr int32_t SEED_WITH_INTERFACE_ONE = 2007;
constexpr int32_t INTERFACE_ONE_AT = 14904;

struct Draws {
  std::vector<float> simulation;
  std::vector<float> interface;
};

Draws DrawBoth(int n) {
  Draws draws;
  for (int i = 0; i < n; ++i) {
    draws.simulation.push_back(GRandom::RandUnitFloat());
    draws.interface.push_back(GRandom::UIRandUnitFloat());
  }
  return draws;
}

class GRandomTest : public ::testing::Test {
 protected:
  void TearDown() override { GRandom::Close(); }
};

TEST_F(GRandomTest, SameSeedReplaysBothTables) {
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  Draws first = DrawBoth(500);
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  Draws second = DrawBoth(500);
  EXPECT_EQ(first.simulation, second.simulation);
  EXPECT_EQ(first.interface, second.interface);

  GRandom::Init(GRandom::TABLE_SIZE, 2);
  Draws otherSeed = DrawBoth(500);
  EXPECT_NE(first.simulation, otherSeed.simulation);
}

TEST_F(GRandomTest, TablesTakeAlternateDrawsOfTheSeededGenerator) {
  srand(1);
  std::vector<int> values;
  for (int i = 0; i < 6; ++i) values.push_back(rand());

  GRandom::Init(GRandom::TABLE_SIZE, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(GRandom::RandUnitFloat(), Scaled(values[2 * i])) << "simulation entry " << i;
    EXPECT_EQ(GRandom::UIRandUnitFloat(), Scaled(values[2 * i + 1])) << "interface entry " << i;
  }
}

// A screen drawing from its table must not move the simulation's sequence.
TEST_F(GRandomTest, InterfaceDrawsLeaveTheSimulationSequenceAlone) {
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  std::vector<float> quiet;
  for (int i = 0; i < 20; ++i) quiet.push_back(GRandom::RandReal(-1.0f, 1.0f));

  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  std::vector<float> busy;
  for (int i = 0; i < 20; ++i) {
    GRandom::UIRandReal(0.0f, 10.0f);
    GRandom::UIIsChance(0.5f);
    GRandom::UIRandomChoice(7);
    busy.push_back(GRandom::RandReal(-1.0f, 1.0f));
  }
  EXPECT_EQ(quiet, busy);
}

TEST_F(GRandomTest, EachTableStartsAgainAfterItsLastEntry) {
  for (int32_t count : {3, GRandom::TABLE_SIZE}) {
    GRandom::Init(count, GRandom::REPLAY_SEED);
    float firstSimulation = GRandom::RandUnitFloat();
    float firstInterface = GRandom::UIRandUnitFloat();
    float secondSimulation = GRandom::RandUnitFloat();
    for (int32_t i = 2; i < count; ++i) GRandom::RandUnitFloat();
    for (int32_t i = 1; i < count; ++i) GRandom::UIRandUnitFloat();
    EXPECT_EQ(GRandom::RandUnitFloat(), firstSimulation) << "count " << count;
    EXPECT_EQ(GRandom::UIRandUnitFloat(), firstInterface) << "count " << count;
    EXPECT_EQ(GRandom::RandUnitFloat(), secondSimulation) << "count " << count;
  }
}

TEST_F(GRandomTest, EqualBoundsAndZeroChanceHoldForEveryEntry) {
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  for (int i = 0; i < GRandom::TABLE_SIZE; ++i) {
    ASSERT_EQ(GRandom::RandReal(2.0f, 2.0f), 2.0f) << "draw " << i;
    ASSERT_FALSE(GRandom::IsChance(0.0f)) << "draw " << i;
    ASSERT_FALSE(GRandom::UIIsChance(0.0f)) << "draw " << i;
    float value = GRandom::UIRandReal(-3.0f, 5.0f);
    ASSERT_GE(value, -3.0f);
    ASSERT_LE(value, 5.0f);
  }
}

// IsChance(1) fails only on an entry of exactly 1, and the seed below has one.
TEST_F(GRandomTest, CertainChanceFailsOnlyOnAnEntryOfExactlyOne) {
  GRandom::Init(GRandom::TABLE_SIZE, SEED_WITH_SIMULATION_ONE);
  std::vector<float> entries;
  for (int i = 0; i < GRandom::TABLE_SIZE; ++i) entries.push_back(GRandom::RandUnitFloat());
  ASSERT_EQ(entries[SIMULATION_ONE_AT], 1.0f) << "the seed no longer gives an entry of 1";

  for (int i = 0; i < GRandom::TABLE_SIZE; ++i) {
    EXPECT_EQ(GRandom::IsChance(1.0f), entries[i] < 1.0f) << "entry " << i;
  }
}

// An entry of exactly 1 times n would be n, one past the last choice.
TEST_F(GRandomTest, InterfaceChoiceStaysBelowNEvenForAnEntryOfOne) {
  GRandom::Init(GRandom::TABLE_SIZE, SEED_WITH_INTERFACE_ONE);
  std::vector<float> entries;
  for (int i = 0; i < GRandom::TABLE_SIZE; ++i) entries.push_back(GRandom::UIRandUnitFloat());
  ASSERT_EQ(entries[INTERFACE_ONE_AT], 1.0f) << "the seed no longer gives an entry of 1";

  std::vector<int> seen(5, 0);
  for (int i = 0; i < GRandom::TABLE_SIZE; ++i) {
    int32_t choice = GRandom::UIRandomChoice(5);
    ASSERT_GE(choice, 0) << "entry " << i;
    ASSERT_LE(choice, 4) << "entry " << i;
    ++seen[choice];
  }
  for (int count : seen) EXPECT_GT(count, 7000);
  EXPECT_EQ(GRandom::UIRandomChoice(0), 0);
}

TEST_F(GRandomTest, LibraryGeneratorChoicesStayInRange) {
  srand(7);
  for (int i = 0; i < 10000; ++i) {
    ASSERT_EQ(GRandom::RandomChoice(1), 0);
    int32_t choice = GRandom::RandomChoice(3);
    ASSERT_GE(choice, 0);
    ASSERT_LE(choice, 2);
    float unit = GRandom::TrueRandomUnitFloat();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
    float real = GRandom::TrueRandReal(0.5f, 1.0f);
    ASSERT_GE(real, 0.5f);
    ASSERT_LE(real, 1.0f);
  }
  EXPECT_EQ(GRandom::RandomChoice(0), 0);
  EXPECT_EQ(GRandom::RandomChoice(-4), 0);
}

// The library generator follows the same seed as the tables.
TEST_F(GRandomTest, LibraryGeneratorContinuesAfterTheTables) {
  srand(1);
  for (int i = 0; i < 2 * 10; ++i) rand();
  float expected = Scaled(rand());
  GRandom::Init(10, 1);
  EXPECT_EQ(GRandom::TrueRandomUnitFloat(), expected);
}

// A new game reseeds on the worker while the loading screen may still draw
// interface numbers on the main thread (checked under ThreadSanitizer too).
// Draws and even a reseed inside a keeper leave both sequences where they
// were: what follows is what would have followed without the work inside.
TEST_F(GRandomTest, AKeeperPutsTheSimulationTableAndTheLibraryGeneratorBack) {
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  for (int i = 0; i < 7; ++i) GRandom::RandUnitFloat();
  srand(99);
  const int32_t position = GRandom::GetSimulationPosition();
  std::vector<int> plain;
  for (int i = 0; i < 5; ++i) plain.push_back(rand());
  std::vector<float> table;
  for (int i = 0; i < 5; ++i) table.push_back(GRandom::RandUnitFloat());

  srand(99);
  GRandom::SetSimulationPosition(position);
  {
    GRandomKeeper keep;
    for (int i = 0; i < 1000; ++i) GRandom::RandUnitFloat();
    for (int i = 0; i < 1000; ++i) rand();
    srand(7);
    rand();
    EXPECT_NE(GRandom::GetSimulationPosition(), position);
  }
  EXPECT_EQ(GRandom::GetSimulationPosition(), position);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rand(), plain[i]) << i;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GRandom::RandUnitFloat(), table[i]) << i;
}

TEST_F(GRandomTest, ReseedingOnAWorkerWhileTheScreenDraws) {
  GRandom::Init(1000, GRandom::REPLAY_SEED);
  std::atomic<bool> done{false};
  Thread worker(
      "newgame",
      [](void* data) {
        for (int32_t seed = 1; seed <= 30; ++seed) {
          GRandom::Init(1000, seed);
          GRandom::RandReal(0.0f, 1.0f);
        }
        static_cast<std::atomic<bool>*>(data)->store(true);
        return 0;
      },
      &done);
  int draws = 0;
  while (!done.load() || draws < 1000) {
    float value = GRandom::UIRandReal(0.0f, 1.0f);
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    ++draws;
  }
  worker.Wait();
  EXPECT_TRUE(GRandom::IsReady());
}

// The shell seeds before anything draws; a draw before that is reported
// once in the error log, however often it happens.
TEST_F(GRandomTest, DrawsBeforeInitReadZeroAndAreReportedOnce) {
  testsupport::TempDir folder;
  GetDebug()->Initialise(folder.Path());
  GRandom::Close();
  EXPECT_FALSE(GRandom::IsReady());
  EXPECT_EQ(GRandom::RandUnitFloat(), 0.0f);
  EXPECT_EQ(GRandom::RandReal(3.0f, 4.0f), 3.0f);
  EXPECT_FALSE(GRandom::IsChance(0.0f));
  EXPECT_EQ(GRandom::UIRandUnitFloat(), 0.0f);
  EXPECT_EQ(GRandom::UIRandomChoice(4), 0);

  std::string errors = testsupport::ReadFile(folder / "debug/errors.txt");
  GetDebug()->Shutdown();
  size_t first = errors.find("Random not ready");
  ASSERT_NE(first, std::string::npos) << errors;
  EXPECT_EQ(errors.find("Random not ready", first + 1), std::string::npos) << errors;

  GRandom::Init(4, 1);
  EXPECT_TRUE(GRandom::IsReady());
  EXPECT_GT(GRandom::RandUnitFloat(), 0.0f);
}

TEST_F(GRandomTest, NumberTextsReplayFromTheInterfaceTable) {
  GRandom::Init(GRandom::TABLE_SIZE, 7);
  const std::string first = GRandom::GetRandomNumberString();
  ASSERT_EQ(first.size(), 31u);
  std::set<char> seen(first.begin(), first.end());
  for (char c : first) EXPECT_TRUE(c >= '0' && c <= '8') << first;
  // The simulation table is untouched: its first draw is still its first.
  GRandom::Init(GRandom::TABLE_SIZE, 7);
  const float simulationFirst = GRandom::RandUnitFloat();
  GRandom::Init(GRandom::TABLE_SIZE, 7);
  EXPECT_EQ(GRandom::GetRandomNumberString(), first);
  EXPECT_EQ(GRandom::RandUnitFloat(), simulationFirst);
  EXPECT_GT(seen.size(), 1u);
}

// What the game will draw next: a few entries of the table and a few of the
// library's generator.
struct Next {
  std::vector<float> table;
  std::vector<int> library;
  bool operator==(const Next& o) const { return table == o.table && library == o.library; }
};

Next DrawNext() {
  Next next;
  for (int i = 0; i < 5; ++i) next.table.push_back(GRandom::RandUnitFloat());
  for (int i = 0; i < 5; ++i) next.library.push_back(rand());
  return next;
}

// The game's generator is seeded as srand() seeds the library's own table:
// the first two draws are the two tables' first entries and the draws after
// both tables go on from there (values of glibc's srand(seed) and rand(), on
// either target), so seeded games replay as they always did.
TEST_F(GRandomTest, TheGamesGeneratorDrawsWhatSrandsWould) {
  // clang-format off
  const struct { int32_t seed; int first, second, after, afterThat; } kCases[] = {
    // seed  first        second      80001st     80002nd
    {1,      1804289383,  846930886,  1510507749, 1906798881},
    {2,      1505335290,  1738766719, 1778790113, 1102226568},
    {8111,   633858827,   933999027,  914415752,  2116518052},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.seed);
    GRandom::Init(GRandom::TABLE_SIZE, c.seed);
    EXPECT_EQ(GRandom::GetSeed(), c.seed);
    EXPECT_EQ(GRandom::RandUnitFloat(), Scaled(c.first));
    EXPECT_EQ(GRandom::UIRandUnitFloat(), Scaled(c.second));
    EXPECT_EQ(rand(), c.after);
    EXPECT_EQ(rand(), c.afterThat);
  }
}

// The state a save keeps, put back in a process whose sequences stand
// elsewhere (drawn on, or reseeded), draws on as the game would have; the
// tables come back with the seed.
TEST_F(GRandomTest, AStateTakenAndPutBackDrawsOnAsTheGameWouldHave) {
  enum Elsewhere { DRAWN_ON, RESEEDED };
  // clang-format off
  const struct { const char* what; int32_t seed; Elsewhere elsewhere; } kCases[] = {
    {"the process drew on",                 1,    DRAWN_ON},
    {"the process took another seed",       1,    RESEEDED},
    {"a clock's seed, the process's is 1",  4711, RESEEDED},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GRandom::Init(GRandom::TABLE_SIZE, c.seed);
    for (int i = 0; i < 123; ++i) GRandom::RandUnitFloat();
    for (int i = 0; i < 45; ++i) rand();
    GRandom::SimulationState saved;
    ASSERT_TRUE(GRandom::GetSimulationState(&saved));
    EXPECT_EQ(saved.seed, c.seed);
    const Next expected = DrawNext();

    if (c.elsewhere == RESEEDED) GRandom::Init(GRandom::TABLE_SIZE, c.seed == 1 ? 2 : 1);
    for (int i = 0; i < 777; ++i) GRandom::RandUnitFloat();
    for (int i = 0; i < 99; ++i) rand();
    ASSERT_TRUE(GRandom::SetSimulationState(saved));
    EXPECT_EQ(GRandom::GetSeed(), c.seed);
    // Taking the state moves nothing.
    GRandom::SimulationState again;
    ASSERT_TRUE(GRandom::GetSimulationState(&again));
    EXPECT_EQ(again.position, saved.position);
    EXPECT_TRUE(std::equal(std::begin(again.generator), std::end(again.generator),
                           std::begin(saved.generator)));
    EXPECT_TRUE(DrawNext() == expected);
  }
}

// A state no draw could leave (another kind of generator, a position past
// the table, a table of zeros that would draw nothing but zeros) is
// refused, and the game draws on from where it stood.
TEST_F(GRandomTest, AStateNoDrawCouldLeaveIsRefusedAndChangesNothing) {
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  GRandom::SimulationState good;
  ASSERT_TRUE(GRandom::GetSimulationState(&good));
  // clang-format off
  const struct { const char* what; int32_t first; int32_t position; bool zeros; } kCases[] = {
    //                                                                  table of zeros
    {"the library's simplest kind",               0,                 0,                   false},
    {"a kind of 63 words",                        4,                 0,                   false},
    {"a read position past the 31 words",         5 * 31 + 3,        0,                   false},
    {"a negative first word",                     -2,                0,                   false},
    {"a position before the table",               good.generator[0], -1,                  false},
    {"a position past the table",                 good.generator[0], GRandom::TABLE_SIZE, false},
    {"a table of zeros behind a valid first word", good.generator[0], 0,                  true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GRandom::SimulationState bad = good;
    bad.generator[0] = c.first;
    bad.position = c.position;
    if (c.zeros) std::fill(std::begin(bad.generator) + 1, std::end(bad.generator), 0);
    bad.seed = 77;
    GRandom::SimulationState before;
    ASSERT_TRUE(GRandom::GetSimulationState(&before));
    const Next expected = DrawNext();
    ASSERT_TRUE(GRandom::SetSimulationState(before));
    EXPECT_FALSE(GRandom::SetSimulationState(bad));
    EXPECT_EQ(GRandom::GetSeed(), GRandom::REPLAY_SEED);
    EXPECT_TRUE(DrawNext() == expected);
  }
}

// What a player only looks at draws from a generator of its own: however
// often, the game's sequences stay where they stood; one seed gives the
// same choices.
TEST_F(GRandomTest, PresentationChoicesMoveNothingOfTheGames) {
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  const Next quiet = DrawNext();
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  std::vector<int32_t> choices;
  std::set<int32_t> seen;
  for (int i = 0; i < 200; ++i) {
    const int32_t choice = GRandom::PresentationChoice(6);
    ASSERT_GE(choice, 0);
    ASSERT_LE(choice, 5);
    choices.push_back(choice);
    seen.insert(choice);
  }
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(GRandom::PresentationChoice(1), 0);
  EXPECT_EQ(GRandom::PresentationChoice(0), 0);
  EXPECT_EQ(GRandom::PresentationChoice(-3), 0);
  EXPECT_TRUE(DrawNext() == quiet);
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  for (int32_t choice : choices) ASSERT_EQ(GRandom::PresentationChoice(6), choice);
}

// A keyed sequence is a function of its key alone: these numbers on every
// target, keys one apart unrelated, and drawing moves nothing of the game's.
TEST_F(GRandomTest, AKeyedSequenceDrawsTheSameOnEveryTargetAndMovesNothingOfTheGames) {
  // clang-format off
  const struct { int32_t seed, stream; uint32_t first, second, third; } kCases[] = {
    // seed stream  first        second       third
    {1,     0,      3459282460u, 2821144691u, 2304100064u},
    {1,     13,     888451958u,  2460742794u, 4203214428u},
    {1,     14,     4051696161u, 1130900733u, 1362911824u},
    {2,     13,     92569622u,   684919002u,  1727289634u},
  };
  // clang-format on
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  const Next quiet = DrawNext();
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.seed) + "/" + std::to_string(c.stream));
    GRandomSequence draws(c.seed, c.stream);
    EXPECT_EQ(draws.Next(), c.first);
    EXPECT_EQ(draws.Next(), c.second);
    EXPECT_EQ(draws.Next(), c.third);
  }
  GRandomSequence choices(1, 13);
  std::set<int32_t> seen;
  for (int i = 0; i < 300; ++i) {
    const int32_t choice = choices.Choice(30);
    ASSERT_GE(choice, 0);
    ASSERT_LE(choice, 29);
    seen.insert(choice);
  }
  EXPECT_EQ(seen.size(), 30u);
  EXPECT_EQ(choices.Choice(1), 0);
  EXPECT_EQ(choices.Choice(0), 0);
  EXPECT_EQ(choices.Choice(-4), 0);
  EXPECT_TRUE(DrawNext() == quiet);
}

}  // namespace
