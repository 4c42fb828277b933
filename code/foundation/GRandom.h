// The game's random numbers. A new game reseeds the C library generator and
// draws two tables in advance: one that only the simulation draws from and
// one that only the screens draw from, so animating the screen never shifts
// the simulation's sequence and a seeded game replays the same way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class GRandom {
 public:
  // Entries per table, and the seeds the game starts with.
  static constexpr int32_t TABLE_SIZE = 40000;
  static constexpr int32_t REPLAY_SEED = 1;
  // Asks Init for a seed taken from the clock (the "random start" option).
  static constexpr int32_t CLOCK_SEED = -1;

  // (Re)creates both tables: seeds rand() with the seed (the same sequence
  // as srand(seed), in a state the game owns), then fills entry i of the
  // simulation table and entry i of the interface table from alternate
  // draws, each rand() / 2^31.
  static void Init(int32_t count, int32_t seed);
  // Frees both tables; draws answer as before Init.
  static void Close();
  static bool IsReady();

  // The simulation table; simulation code only, on the thread that runs the
  // simulation.
  static float RandUnitFloat();
  static float RandReal(float low, float high);
  static bool IsChance(float probability);

  // The interface table; screens only, on the main thread.
  static float UIRandUnitFloat();
  static float UIRandReal(float low, float high);
  static bool UIIsChance(float probability);
  // 0 .. n - 1 (0 for n below 1).
  static int32_t UIRandomChoice(int32_t n);
  // kRandomNumberDigits digits, each 0 to 8, drawn from the interface table.
  static constexpr int kRandomNumberDigits = 31;
  static std::string GetRandomNumberString();

  // The next entry the simulation table gives, and a way to put it back.
  static int32_t GetSimulationPosition();
  static void SetSimulationPosition(int32_t position);
  // The seed the tables were drawn from (the clock's, under a random start).
  static int32_t GetSeed();

  // The C library generator's whole state while the game owns it (from the
  // first Init on): 32 words, the same on every target. A saved game keeps
  // them with the seed and the table's position, so a game read back in any
  // process draws on as the game saved.
  static constexpr int32_t kGeneratorWords = 32;
  struct SimulationState {
    int32_t seed = REPLAY_SEED;
    int32_t position = 0;
    int32_t generator[kGeneratorWords] = {};
  };
  // False before the first Init (nothing of the game's to keep).
  static bool GetSimulationState(SimulationState* state);
  // The tables drawn again when the seed differs from this process's, then
  // the position and the generator put back. False, and nothing changed,
  // for a state no draw could have left: a position off the table, a first
  // word that is no place in the generator's table, or a table of zeros.
  static bool SetSimulationState(const SimulationState& state);

  // What a player only looks at and the game never reads (a report's
  // wording, a donor's face, a scratch file's name) draws from a small
  // generator of its own, on any thread: looking never moves the game's
  // sequences. 0 .. n - 1 (0 for n below 1).
  static int32_t PresentationChoice(int32_t n);

  // The C library generator directly, no table.
  static float TrueRandomUnitFloat();
  static float TrueRandReal(float low, float high);
  // 0 .. n - 1 (0 for n below 1).
  static int32_t RandomChoice(int32_t n);
};

// A run of draws that is a pure function of two numbers (a game's seed and
// a turn): the same on every target and with every library, and drawing
// from it moves no other sequence. What the game offers anew each quarter
// without keeping it in the save is drawn from one, so building it again,
// or after a load, shows the same.
class GRandomSequence {
 public:
  // Keys one apart start sequences that have nothing in common.
  GRandomSequence(int32_t seed, int32_t stream);
  uint32_t Next();
  // 0 .. n - 1 (0 for n below 1).
  int32_t Choice(int32_t n);

 private:
  uint64_t state_;
};

// While it lives, the C library generator draws from a state of its own;
// when it goes, the simulation table's position and the generator are back
// where they stood when it was made. Work that must leave a game's random
// sequence as it found it (reading a saved game) runs inside one.
class GRandomKeeper {
 public:
  GRandomKeeper();
  ~GRandomKeeper();
  GRandomKeeper(const GRandomKeeper&) = delete;
  GRandomKeeper& operator=(const GRandomKeeper&) = delete;

 private:
  int32_t position_;
  char* kept_;
  std::unique_ptr<char[]> scratch_;
};
