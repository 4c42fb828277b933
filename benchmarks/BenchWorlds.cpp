#include "BenchWorlds.h"

#include "GRandom.h"
#include "GeneratedElectorate.h"
#include "NetworkGenerator.h"
#include "SIM_Simulation.h"

namespace benchworld {

namespace {

enum class World { kNone, kGenerated, kElectorate };
World gCurrent = World::kNone;

// Both are kept to the end of the process; only one holds the simulation.
netgen::BuiltNetwork* gGenerated = new netgen::BuiltNetwork;
netgen::ElectorateCountry* gElectorate = new netgen::ElectorateCountry;

// The electorate's table and the tuning file, in the working folder for
// the whole run.
netgen::ElectorateFolder& Folder() {
  static netgen::ElectorateFolder folder;
  return folder;
}

}  // namespace

void ReleaseAll() {
  if (gCurrent == World::kGenerated) netgen::Release(*gGenerated);
  if (gCurrent == World::kElectorate) gElectorate->Release();
  gCurrent = World::kNone;
}

netgen::BuiltNetwork& Generated() {
  if (gCurrent != World::kGenerated) {
    ReleaseAll();
    GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
    SIM_GetSimulation()->BuildNetwork([] { netgen::Build(netgen::Generate(), *gGenerated); });
    SIM_GetSimulation()->ResortNeurons();
    SIM_GetSimulation()->PreCalcCoreSimulation();
    gCurrent = World::kGenerated;
  }
  return *gGenerated;
}

void EnterElectorateFolder() { Folder(); }

netgen::ElectorateCountry& Electorate() {
  if (gCurrent != World::kElectorate) {
    ReleaseAll();
    Folder();
    gElectorate->NewGame();
    gCurrent = World::kElectorate;
  }
  return *gElectorate;
}

}  // namespace benchworld
