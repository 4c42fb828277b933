#include "BenchWorlds.h"

#include "GRandom.h"
#include "GTranslation.h"
#include "GUI_PolicySliderManager.h"
#include "GeneratedCountry.h"
#include "GeneratedElectorate.h"
#include "HeadlessGame.h"
#include "NetworkGenerator.h"
#include "SIM_Achievements.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace benchworld {

namespace {

enum class World { kNone, kGenerated, kElectorate, kGame, kPlayedGame };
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

// The country of the game world and the player's settings, while it is
// current.
std::unique_ptr<netgen::CountryFolder> gCountry;
headless::PlayerSettings gPlayer;

// What lives across games is read again from the folder now current.
void ResetContentCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetMissions()->Clear();
}

}  // namespace

void ReleaseAll() {
  if (gCurrent == World::kGenerated) netgen::Release(*gGenerated);
  if (gCurrent == World::kElectorate) gElectorate->Release();
  if (gCurrent == World::kGame || gCurrent == World::kPlayedGame) {
    SIM_GetGameplay()->Release();
    SIM_Gameplay::SetAutoSave(nullptr);
    SetSettings(nullptr);
    gCountry.reset();
    ResetContentCaches();
  }
  gCurrent = World::kNone;
}

void Game() {
  if (gCurrent == World::kGame) return;
  ReleaseAll();
  gCountry = std::make_unique<netgen::CountryFolder>();
  ResetContentCaches();
  gPlayer.options[SIM_Gameplay::kAutoSaveOption] = 0.0f;
  gPlayer.mods.clear();
  // The player's files (achievements, compass) stay in the country's folder.
  gPlayer.userFolder = gCountry->Path() + "/user";
  SetSettings(&gPlayer);
  SIM_Gameplay::SetAutoSave(SIM_SaveGame::AutoSaveAndReload);
  headless::GameSetup setup;
  setup.mission = netgen::kCountryMission;
  if (!headless::SetUpGame(setup)) {
    std::fprintf(stderr, "bench: the generated country has no mission\n");
    std::exit(1);
  }
  gCurrent = World::kGame;
  NewGameOfTheCountry();
}

void PlayedGame(int32_t turns) {
  if (gCurrent == World::kPlayedGame) return;
  Game();
  SIM_GetGameplay()->Release();
  // With the campaign on: its sections are saved and read too.
  gPlayer.mods.insert("stumpora");
  NewGameOfTheCountry();
  for (int32_t turn = 0; turn < turns; ++turn) SIM_GetGameplay()->MultithreadNextTurn();
  gCurrent = World::kPlayedGame;
}

void SetAutosave(bool on) { gPlayer.options[SIM_Gameplay::kAutoSaveOption] = on ? 1.0f : 0.0f; }

void NewGameOfTheCountry() { SIM_GetGameplay()->MultithreadNewGame(); }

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
