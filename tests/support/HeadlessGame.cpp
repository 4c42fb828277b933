/*
 * Drives the game flow from start to finish without a window. Each request, whether a new game, a
 * turn, a save or a load, starts a job on the thread manager and then goes through the same wait,
 * which ends the job and calls the functions the flow left with the recorder. The simulation's
 * managers are global, so the constructor installs this object's settings and hooks there, and the
 * destructor must take them out again before its members die.
 */
#include "HeadlessGame.h"

#include "SIM_ElectionResults.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_SaveGame.h"
#include "SIM_Statistics.h"
#include "SIM_ThreadManager.h"

#include <chrono>
#include <memory>
#include <thread>

namespace headless {

float PlayerSettings::GetOption(const std::string& key) const {
  // An option set to 0 still counts as set: autosave at 0.0 hides the default rather than falling
  // back to it.
  const auto found = options.find(key);
  return found != options.end() ? found->second : GSettings::GetOption(key);
}

HeadlessGame::HeadlessGame() : HeadlessGame(WithoutRecorder()) {
  screens_ = std::make_unique<simtest::RecordingPresenter>();
}

HeadlessGame::HeadlessGame(WithoutRecorder) {
  settings_.options[SIM_Gameplay::kAutoSaveOption] = 0.0f;
  SetSettings(&settings_);
  SIM_Gameplay::SetAutoSave(SIM_SaveGame::AutoSaveAndReload);
  // The shell reads the player's statistics once at start-up; with no shell,
  // the first game of the process does.
  static bool statisticsLoaded = false;
  if (!statisticsLoaded) {
    SIM_GetStatistics()->Load();
    statisticsLoaded = true;
  }
}

HeadlessGame::~HeadlessGame() {
  SIM_ThreadManager* threads = SIM_GetThreadManager();
  // The job's thread has to end before the game it may be working on is released.
  if (threads->IsThreadRunning()) {
    threads->AbandonThread();
    threads->EndThread();
  }
  SIM_GetGameplay()->Release();
  SIM_GetGameplay()->SetCurrentTurn(0);
  SIM_GetMissions()->Clear();
  SIM_GetMissionOptions()->Initialise(nullptr);
  SIM_Gameplay::SetAutoSave(nullptr);
  SetSettings(nullptr);
  screens_.reset();
}

bool SetUpGame(const GameSetup& setup) {
  SIM_MissionManager* missions = SIM_GetMissions();
  missions->LoadMissions();
  SIM_Mission* mission = missions->GetByName(setup.mission);
  // An unknown name stops here, before the current mission or the options are touched.
  if (mission == nullptr) return false;
  missions->SetCurrent(mission);
  SIM_MissionOptions* options = SIM_GetMissionOptions();
  options->Initialise(mission);
  options->SetTermLength(mission->GetTermLength());
  options->SetTermLimit(mission->GetMaxTerms());
  options->SetPlayerPartyName(setup.playerParty);
  options->SetOppositionPartyName(setup.oppositionParty);
  for (const std::string& option : setup.ticked) options->AddOption(option);
  options->SetDifficulty(setup.difficulty);
  // Only an unset apathy takes the mission's value; a chosen 0.0 is kept.
  options->SetApathy(setup.apathy.value_or(mission->GetApathy()));
  options->SetSocialism(setup.socialism);
  options->SetLiberalism(setup.liberalism);
  return true;
}

bool HeadlessGame::NewGame(const GameSetup& setup) {
  if (!SetUpGame(setup)) return false;
  StartingJob();
  SIM_GetPresenter()->SetGameMode(SIM_Presenter::GAMEMODE_CUSTOMISEMISSION);
  if (!SIM_GetGameplay()->NewGame()) return false;
  return PlayLoadingScreen();
}

bool HeadlessGame::NextTurn() {
  StartingJob();
  if (!SIM_GetGameplay()->NextTurn()) return false;
  return PlayLoadingScreen();
}

bool HeadlessGame::SaveGame(const std::string& name) {
  StartingJob();
  if (!SIM_GetSaveGame()->MultithreadSaveGame(name)) return false;
  return PlayLoadingScreen();
}

bool HeadlessGame::LoadGame(const std::string& name) {
  StartingJob();
  if (!SIM_GetLoadGame()->LoadGame(name)) return false;
  return PlayLoadingScreen();
}

bool HeadlessGame::PlayLoadingScreen() {
  // Needs the recorder, which is null after the WithoutRecorder constructor, so a class built that
  // way must override this method.
  simtest::RecordingPresenter& screens = Screens();
  SIM_ThreadManager* threads = SIM_GetThreadManager();
  if (!threads->IsThreadRunning()) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kJobSeconds);
  while (!threads->IsJobFinished()) {
    // On a time-out the job is left running, and the destructor abandons and ends it.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Counted before the job is ended and the end function runs, so an opening made by either is
  // noticed. Comparing with the earlier count matters: after one election the count stays at 1,
  // and a test against zero would replay the election night every turn.
  const int opened = screens.Count("OpenElectionResults()");
  threads->ClearJobFinished();
  threads->EndThread();
  if (SIM_MenusPresenter::ScreenFunction end = screens.LoadingEnd()) end(0);
  threads->SetJobReady(true);
  if (screens.Count("OpenElectionResults()") > opened) PlayElectionNight();
  if (SIM_MenusPresenter::ScreenFunction click = screens.LoadingClick()) click(0);
  return true;
}

// The screen builds its count view (a fresh count), then counts a little
// every frame.
void HeadlessGame::PlayElectionNight() {
  SIM_ElectionResults* results = SIM_GetElectionResults();
  results->Reset();
  // With steps 0.25, 0.5 and 1.0 the count is advanced three times; the default single step of 1.0
  // finishes it in one call.
  for (float progress : countSteps_) results->CountToProgress(progress);
  ++electionsCounted_;
}

}  // namespace headless
