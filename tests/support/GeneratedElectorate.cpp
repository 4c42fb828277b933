/*
 * Runs the real simulation on generated content. One class writes the CSV tables and the tuning
 * file into a temporary folder and makes that the working folder; the other builds a country from
 * them and steps it. A game needs the folder in place first, then two builds in order: the
 * managers make their own neurons, and the generated network attaches to those by name. A turn is
 * split into the neural pass and the electorate's steps, which the caller runs.
 */
#include "GeneratedElectorate.h"
#include "TestPaths.h"

#include "GRandom.h"
#include "SIM_PartyManager.h"
#include "SIM_PollsManager.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterManager.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace netgen {

namespace {

bool Write(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

ElectorateFolder::ElectorateFolder() {
  char folder[] = "/tmp/velmorant-electorate-XXXXXX";
  // mkdtemp rewrites the X's in place, hence the writable array. On failure path_ stays empty,
  // which tells the destructor that there is nothing to undo.
  if (mkdtemp(folder) == nullptr) {
    std::fprintf(stderr, "netgen: no folder for the electorate\n");
    return;
  }
  path_ = folder;
  Write(path_ + "/data/simulation/votertypes.csv", VoterTypesTable());
  Write(path_ + "/data/simulation/pressuregroups.csv", PressureGroupsTable());
  Write(path_ + "/data/simconfig.txt", Read(std::string(VELMORANT_DATA_DIR) + "/simconfig.txt"));
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
  // Comes after the folder change, so that the tuning values come from this folder's
  // simconfig.txt.
  SIM_GetSimConfig()->Reset();
}

ElectorateFolder::~ElectorateFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  // Steps out of the folder before removing it. The error_code overloads keep the destructor from
  // throwing.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
  SIM_GetSimConfig()->Reset();
}

ElectorateCountry::~ElectorateCountry() { Release(); }

void ElectorateCountry::NewElectorate() {
  SIM_GetSimulation()->BuildNetwork([] {
    SIM_GetSimulation()->InitialiseGlobals();
    SIM_GetPartyManager()->Initialise();
    SIM_GetVoterManager()->Initialise();
    SIM_GetPressureGroups()->Open();
  });
}

void ElectorateCountry::NewGame() {
  // Build appends to core_ and the generated indexes count from zero, so core_ must be empty
  // before another game is built.
  Release();
  // Seeded before anything is made, so that each new game starts from the same random sequence.
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  NewElectorate();
  SIM_GetSimulation()->BuildNetwork([this] { Build(GenerateAroundElectorate(), core_); });
  SIM_GetSimulation()->ResortNeurons();
  SIM_GetSimulation()->PreCalcCoreSimulation();
  SIM_GetVoterManager()->BackprojectHistory();
  SIM_GetPollsManager()->Initialise();
  SIM_GetVoterManager()->PreCalculateIncome();
  SIM_GetVoterManager()->PreJoinParties();
  SIM_GetPartyManager()->CalculateActivists();
  SIM_GetPartyManager()->BackProject();
  turn_ = 0;
}

// The counter goes up first, so the first pass after NewGame is turn 1.
void ElectorateCountry::NeuralPass() { SIM_GetSimulation()->ProcessNeuralNet(++turn_); }

void ElectorateCountry::ElectorateSteps() {
  SIM_GetPressureGroups()->NextTurn();
  SIM_GetPartyManager()->NextTurn();
  SIM_GetVoterManager()->NextTurn();
  SIM_GetPartyManager()->UpdateHistory();
  SIM_GetPollsManager()->NextTurn();
}

// The managers' neurons and the generated ones go, each without unlinking.
void ElectorateCountry::Release() {
  SIM_GetSimulation()->Release();
  // The qualifier is needed: inside the class a plain Release would find the member, which takes
  // no argument.
  netgen::Release(core_);
}

}  // namespace netgen
