// The generated country with an electorate the game makes itself: the
// voter groups read by the real loader from a "votertypes.csv" generated from
// a fixed seed, the 2000 voters, parties and polls made as a new game makes
// them, and the rest of the network generated as for the neural pass's
// benchmark. Used by the electorate's benchmarks and by the test that runs
// it for many turns.
#pragma once

#include <string>

#include "NetworkGenerator.h"

namespace netgen {

// A fresh folder made the working (install) folder while the object lives,
// holding the generated "data/simulation/votertypes.csv" and
// "pressuregroups.csv" and the shipped
// "data/simconfig.txt"; the tuning store is read from it.
class ElectorateFolder {
 public:
  ElectorateFolder();
  ~ElectorateFolder();
  ElectorateFolder(const ElectorateFolder&) = delete;
  ElectorateFolder& operator=(const ElectorateFolder&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

class ElectorateCountry {
 public:
  ElectorateCountry() = default;
  ~ElectorateCountry();
  ElectorateCountry(const ElectorateCountry&) = delete;
  ElectorateCountry& operator=(const ElectorateCountry&) = delete;

  // A new game, as the simulation's own makes it (without missions and the
  // other managers' content): the released simulation seeded with the
  // replay seed; globals, parties and the electorate, then the generated
  // network; the processing order and the pre-run; the groups' histories,
  // the first poll, the incomes and the parties' members.
  void NewGame();
  // Only the electorate of a new game (groups, voters, links, memberships,
  // the pressure groups) and the globals and parties it needs, in a
  // released and seeded simulation.
  void NewElectorate();
  // The neural pass of a turn.
  void NeuralPass();
  // The pressure groups', parties', voters' and polls' steps of a turn.
  void ElectorateSteps();
  // Lets the whole game go.
  void Release();

 private:
  BuiltNetwork core_;
  int turn_ = 0;
};

}  // namespace netgen
