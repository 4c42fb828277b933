// A game of the shipped content run without a window or a worker: a new
// game of a mission and its turns, called directly on the simulation the
// way the game's own jobs call it, with the options a replayable run needs.
// The content check, the players and the figures of the content use it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GSettings.h"

class SIM_Mission;

namespace contentgame {

// The options of a replayable headless game: the fixed random start, the
// political capital off, no autosave, no mods.
class HeadlessSettings : public GSettings {
 public:
  float GetOption(const std::string& key) const override;
  std::vector<std::string> ModFolders() const override { return {}; }
};

// Installs the headless options while it lives, then puts back the
// settings that answered before.
class ScopedHeadlessSettings {
 public:
  ScopedHeadlessSettings();
  ~ScopedHeadlessSettings();
  ScopedHeadlessSettings(const ScopedHeadlessSettings&) = delete;
  ScopedHeadlessSettings& operator=(const ScopedHeadlessSettings&) = delete;

 private:
  HeadlessSettings settings_;
  GSettings* previous_;
};

// The party names of "data/partynames.txt" in file order (empty when the
// file has none).
std::vector<std::string> PartyNames();

// Makes the mission current, gives it the options the customise dialog
// presets (its term, term limit and apathy; the first two party names) and
// builds a new game: the budget, the network, the parties, the capital.
// The turn counter starts at 0.
void NewGame(SIM_Mission* mission);
// One quarter: the simulation's turn, the capital's, then the counter.
void NextTurn();
// Lets the game go.
void EndGame();

// The first figure a player could look at that is not a number, named, or
// "" when all are: every neuron's value and history, the budget and the
// poll.
std::string FirstNaN();

}  // namespace contentgame
