#include "SIM_Gameplay.h"

#include "GDebugEngine.h"
#include "GSettings.h"
#include "PlatformUtils.h"
#include "SIM_Achievements.h"
#include "SIM_CampaignPresenter.h"
#include "SIM_Changelog.h"
#include "SIM_CompassProgress.h"
#include "SIM_ElectionManager.h"
#include "SIM_ElectionPresenter.h"
#include "SIM_EventsPresenter.h"
#include "SIM_FinanceManager.h"
#include "SIM_Fundraising.h"
#include "SIM_GameState.h"
#include "SIM_IssueManager.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_ManifestoManager.h"
#include "SIM_MenusPresenter.h"
#include "SIM_MinisterManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_PartyManager.h"
#include "SIM_Perceptions.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_PollsManager.h"
#include "SIM_PortraitManager.h"
#include "SIM_Presenter.h"
#include "SIM_ReportManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_SpeechManager.h"
#include "SIM_ThreadManager.h"
#include "SIM_TutorialPresenter.h"
#include "SIM_VoterManager.h"
#include "Utils.h"
#include "app_assert.h"

#include <cstdlib>
#include <utility>

namespace {

const char kNewGameJob[] = "New Game";
const char kNextTurnJob[] = "Next Turn";
// The tutorial's first event greets a new government.
const char kWelcomeTutorial[] = "Welcome";

// Set at start-up, before any job runs; read by the turn's job.
SIM_Gameplay::AutoSaveFunc gAutoSave = nullptr;

// The debug log shows how far a new game or a turn got.
void Step(const char* text) { GetDebug()->DebugOut(text); }

// The four widgets are closed in this order whenever a game's screens go.
void CloseMainScreen(SIM_MainScreenPresenter* screens) {
  screens->CloseWidget(SIM_MainScreenPresenter::WIDGET_TOPSTRIP);
  screens->CloseWidget(SIM_MainScreenPresenter::WIDGET_POLICYGROUPS);
  screens->CloseWidget(SIM_MainScreenPresenter::WIDGET_VOTERTYPECLUSTER);
  screens->CloseWidget(SIM_MainScreenPresenter::WIDGET_ICONCONNECTIONS);
}

}  // namespace

bool SIM_Gameplay::IsCampaignOn() { return SIM_GameState::IsCampaignOn(); }

std::string SIM_Gameplay::FindCampaignFile(const std::string& relative) {
  return SIM_GameState::FindCampaignFile(relative);
}

std::vector<std::string> SIM_Gameplay::FindCampaignFiles(const std::string& pattern) {
  return SIM_GameState::FindCampaignFiles(pattern);
}

void SIM_Gameplay::SetAutoSave(AutoSaveFunc autoSave) { gAutoSave = autoSave; }

int32_t SIM_Gameplay::GetCurrentTurn() const { return SIM_GameState::GetCurrentTurn(); }

void SIM_Gameplay::SetCurrentTurn(int32_t turn) { SIM_GameState::SetCurrentTurn(turn); }

// --- Jobs (main thread) --------------------------------------------------------

// A second job must not start while one runs; and the running job may be
// one, such as the update check, whose end the loading screen never sees,
// so switching to it would leave the player waiting for ever. The request
// is refused where it was made. When the worker cannot be started (the
// thread manager has reported it), the player is taken back to the screen
// the request came from instead of a loading screen that would wait for
// ever.
// The game's windows close once the previous mode has taken its own down,
// and before the worker starts: no window may point into what the job lets
// go, and windows belong to this thread.
bool SIM_Gameplay::StartLoadingScreenJob(const char* name, int (*job)(void*), void (*onComplete)(),
                                         void (*end)(uintptr_t), void (*click)(uintptr_t),
                                         GAMEOBJECTS objects) {
  SIM_ThreadManager* threads = SIM_GetThreadManager();
  if (threads->IsThreadRunning()) {
    TalmericWarningF(__FILE__, __LINE__, "%s asked for while the job [%s] runs: refused", name,
                     threads->GetName().c_str());
    return false;
  }
  SIM_Presenter* screens = SIM_GetPresenter();
  const SIM_Presenter::GAMEMODE previous = screens->GetGameMode();
  screens->SetGameMode(SIM_Presenter::GAMEMODE_LOADING);
  if (objects == GAMEOBJECTS_REPLACED) screens->CloseGameWindows();
  SIM_GetMenusPresenter()->InitialiseLoadingScreen(end, click);
  Step("Debug::Loading Screen Initialised");
  threads->ClearJobFinished();
  if (threads->StartNewThread(job, name, onComplete) != nullptr) return true;
  GetDebug()->Debug("Debug::%s not started: back to game mode %d", name,
                    static_cast<int>(previous));
  screens->SetGameMode(previous);
  return false;
}

// A new game over a running one builds the network afresh on the worker,
// letting the old neurons go; the map's icons read theirs as they go, so
// the map closes first (the job's end opens it anew). A request the running
// job refuses closes nothing.
bool SIM_Gameplay::NewGame() {
  if (SIM_GetSimulation()->IsInitialised() && !SIM_GetThreadManager()->IsThreadRunning()) {
    ReleaseGUI();
  }
  return StartLoadingScreenJob(kNewGameJob, NewGameThread, StaticPrepareNewGameGUI, nullptr,
                               NewGameFunc, GAMEOBJECTS_REPLACED);
}

// Ministers and donors come and go in a turn, and the autosave reads the
// whole game back.
bool SIM_Gameplay::NextTurn() {
  return StartLoadingScreenJob(kNextTurnJob, NextTurnThread, StaticPrepareNextTurnGUI, nullptr,
                               NextTurnFunc, GAMEOBJECTS_REPLACED);
}

// --- The jobs (worker) -----------------------------------------------------------

int SIM_Gameplay::NewGameThread(void*) {
  SIM_GetGameplay()->MultithreadNewGame();
  // Everything the job wrote is visible to the thread that sees this.
  SIM_GetThreadManager()->SetJobFinished();
  return 0;
}

int SIM_Gameplay::NextTurnThread(void*) {
  SIM_GetGameplay()->MultithreadNextTurn();
  SIM_GetThreadManager()->SetJobFinished();
  return 0;
}

void SIM_Gameplay::MultithreadNewGame() {
  Step("Starting new game...");
  // The names' plain draws start from the clock; the simulation's own
  // tables are seeded by the simulation itself.
  srand(PlatformUtils::GetTicks());
  SIM_GetThreadManager()->SetJobReady(false);
  SIM_GetFinanceManager()->Initialise();
  SIM_GetSimulation()->Initialise();
  // The parties' members exist now: their activists and a past to show.
  SIM_GetPartyManager()->CalculateActivists();
  SIM_GetPartyManager()->BackProject();
  SIM_GetPoliticalCapital()->Initialise();
  SIM_GetReports()->Initialise();
  SIM_GetElections()->Initialise();
  // The donors exist in every game, campaign or not.
  SIM_GetFundraising()->Initialise();
  SIM_GetAchievements()->Initialise();
  SIM_GetChangelog()->Clear();
  PopulateInheritedValues();
  // No issue is pending at the start.
  SIM_GetIssueManager()->Release();
  SIM_GetPortraitManager()->PreCacheMinisters();
  if (IsCampaignOn()) {
    SIM_GetManifesto()->Initialise();
    SIM_GetSpeechManager()->Initialise();
  }
  // Campaign or not, nothing of the last game's manifesto waits to be seen.
  SIM_GetCampaignPresenter()->ClearManifestoPendingView();
  // The run-up worked the approvals out before the campaign's pull and the
  // rest of the set-up existed; a save made now is read back with them
  // worked out again, so the game starts from that count, saved or not, and
  // the compass records it as turn 0.
  RecountVoters();
  // The music is chosen by the completion, on the main thread.
  SIM_GetCompassProgress()->Clear();
  SetCurrentTurn(0);
  SIM_GetCompassProgress()->NextTurn();
}

void SIM_Gameplay::MultithreadNextTurn() {
  Step("Debug::MultithreadNextTurn Start");
  SIM_GetThreadManager()->SetJobReady(false);
  // Decided before the countdown moves.
  electionThisTurn_ = SIM_GetElections()->GetTurnsUntilElection() <= 1;
  SIM_GetSimulation()->NextTurn();
  Step("Debug::simulation processed");
  SIM_GetPoliticalCapital()->NextTurn();
  Step("Debug::Political capital processed");
  SIM_GetElections()->NextTurn();
  Step("Debug::Elections processed");
  ProcessAutobalance();
  Step("Debug::Autobal processed");
  SIM_GetAchievements()->Check();
  Step("Debug::Achievements checked");
  SetCurrentTurn(GetCurrentTurn() + 1);
  SIM_GetCompassProgress()->NextTurn();
  if (IsCampaignOn()) {
    SIM_GetManifesto()->NextTurn();
    SIM_GetSpeechManager()->NextTurn();
    SIM_GetFundraising()->NextTurn();
  }
  // The voters take the campaign's new pull now and the parties count their
  // activists from the approvals the turn ends with, as a game read back
  // from its save does: the election's count and the next turn start from
  // the same figures whether or not the turn was saved and read back.
  RecountVoters();
  Step("Debug::Compass progress checked");
  // The game goes on from the file just written; after a failed save it goes
  // on from memory. A save that fails has said which file and why: one
  // failure, one report.
  if (GetSettings()->GetBool(kAutoSaveOption)) {
    if (gAutoSave == nullptr) {
      TalmericError("Autosave failed: the game goes on unsaved", __FILE__, __LINE__);
    } else if (!gAutoSave()) {
      GetDebug()->DebugOut("Debug::Autosave failed: the game goes on unsaved");
    }
  }
  // The music is chosen by the completion, on the main thread.
  Step("Debug::MultithreadNextTurn complete");
}

void SIM_Gameplay::ProcessAutobalance() {
  const float share = SIM_GetPollsManager()->GetVoteShare();
  const float debtToGDP = SIM_GetFinanceManager()->GetDebtToGDP();
  const float excess = Clamp01(debtToGDP - kAutobalanceDebtFree);
  const float value = Clamp01(share + excess * kAutobalanceDebtWeight);
  SIM_Neuron* winning = SIM_GetSimulation()->GetGlobal(SIM_Simulation::GLOBAL_WINNING);
  TalmericAssert(winning != nullptr, __FILE__, __LINE__, "pwinning");
  if (winning == nullptr) return;
  winning->SetBaseValue(value);
  winning->CalculateValue();
  winning->UpdateOutputs();
}

void SIM_Gameplay::RecountVoters() {
  if (IsCampaignOn()) SIM_GetPerceptions()->CalculateImpact();
  SIM_GetVoterManager()->CalculateApprovals();
  SIM_GetPartyManager()->CalculateActivists();
}

// Hidden statistics belong to no policy group and are never shown, so the
// player inherits none of them.
void SIM_Gameplay::PopulateInheritedValues() {
  std::vector<InheritedValue> values;
  for (const SIM_SimValue* value : SIM_GetSimValueManager()->GetSimValues()) {
    if (!value->IsActive() || value->GetGroup() == nullptr) continue;
    values.push_back({value->GetName(), value->GetValue()});
  }
  SIM_GameState::SetInheritedValues(std::move(values));
}

float SIM_Gameplay::GetInheritedValue(const std::string& name) const {
  return SIM_GameState::GetInheritedValue(name);
}

const std::vector<SIM_Gameplay::InheritedValue>& SIM_Gameplay::GetInheritedValues() const {
  return SIM_GameState::GetInheritedValues();
}

void SIM_Gameplay::SetInheritedValues(std::vector<InheritedValue> values) {
  SIM_GameState::SetInheritedValues(std::move(values));
}

// --- Completion (main thread) ------------------------------------------------------

void SIM_Gameplay::StaticPrepareNewGameGUI() {
  SIM_GetGameplay()->PrepareNewGameGUI();
  SIM_GetTutorialPresenter()->StartTutorial(kWelcomeTutorial);
}

void SIM_Gameplay::StaticPrepareNextTurnGUI() { SIM_GetGameplay()->PrepareNextTurnGUI(); }

// The music manager's housekeeping runs on the main thread every frame, so
// the mood the job left is asked for here, before the player can return to
// the main screen.
void SIM_Gameplay::PrepareNewGameGUI() {
  ChooseMusic();
  OpenMainScreen();
  SIM_Presenter* screens = SIM_GetPresenter();
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
  if (mission) screens->SetFlag(mission->GetFlag());
  SIM_GetMenusPresenter()->OpenStartScreen();
}

void SIM_Gameplay::PrepareNextTurnGUI() {
  ChooseMusic();
  OpenMainScreen();
  SIM_GetReports()->GenerateReport();
  // A fatal attack or a script ended the game during the turn.
  if (SIM_GetEventsPresenter()->IsGameOverOpen()) return;
  if (electionThisTurn_) {
    SIM_GetElections()->ProcessElection();
  } else {
    SIM_GetMainScreenPresenter()->OpenQuarterlyReport();
  }
}

void SIM_Gameplay::NewGameFunc(uintptr_t) {
  SIM_Presenter* screens = SIM_GetPresenter();
  screens->InitiateTransition();
  screens->SetGameMode(SIM_Presenter::GAMEMODE_GAME);
}

void SIM_Gameplay::NextTurnFunc(uintptr_t) {
  SIM_Presenter* screens = SIM_GetPresenter();
  screens->InitiateTransition();
  screens->SetGameMode(SIM_Presenter::GAMEMODE_GAME);
}

void SIM_Gameplay::ChooseMusic() { SIM_GetPresenter()->UpdateMusicMood(); }

// --- A game's life -------------------------------------------------------------------

void SIM_Gameplay::Release() {
  // The game's windows go before its objects. On the worker (a load, or a
  // turn's autosave read back) the job's starter has closed them already;
  // what the job itself opened goes here.
  SIM_Presenter* shell = SIM_GetPresenter();
  shell->CloseGameWindows();
  // A load lets the game go on the worker: its windows close under the
  // renderer's lock. The map's icons read their neurons as they go, so they
  // go before the simulation's objects.
  SIM_MainScreenPresenter* screens = SIM_GetMainScreenPresenter();
  shell->LockRenderer(__FILE__, __LINE__);
  screens->ClearPolicyGroupIcons();
  SIM_GetElectionPresenter()->CloseElectionResults();
  screens->CloseWidget(SIM_MainScreenPresenter::WIDGET_POLICYGROUPS);
  screens->CloseWidget(SIM_MainScreenPresenter::WIDGET_VOTERTYPECLUSTER);
  TalmericAssert(screens->CountMapIcons() == 0, __FILE__, __LINE__,
                 "GUI_GetIconManager()->All.empty()");
  screens->CloseWidget(SIM_MainScreenPresenter::WIDGET_ICONCONNECTIONS);
  screens->CloseWidget(SIM_MainScreenPresenter::WIDGET_TOPSTRIP);
  shell->UnlockRenderer();
  SIM_GetSimulation()->Release();
  SIM_GetReports()->Release();
}

void SIM_Gameplay::PreLoadGame() {
  SIM_Presenter* shell = SIM_GetPresenter();
  shell->LockRenderer(__FILE__, __LINE__);
  CloseMainScreen(SIM_GetMainScreenPresenter());
  shell->UnlockRenderer();
  SIM_GetSimulation()->PreLoad();
  SIM_GetIssueManager()->Release();
  SIM_GetAchievements()->Initialise();
}

void SIM_Gameplay::PostLoadGame() {
  if (IsCampaignOn()) {
    SIM_GetPerceptions()->PostLoad();
    SIM_GetFundraising()->PostLoad();
    // Whether this quarter's speech may still be given, as saved.
    SIM_GetSpeechManager()->PostLoad();
  }
  SIM_GetSimulation()->PostLoad();
  SIM_GetPartyManager()->CalculateActivists();
  SIM_GetReports()->Initialise();
  SIM_GetMinisters()->PostLoad();
}

void SIM_Gameplay::ReleaseGUI() { CloseMainScreen(SIM_GetMainScreenPresenter()); }

void SIM_Gameplay::RebuildGUI() { OpenMainScreen(); }

void SIM_Gameplay::OpenMainScreen() {
  SIM_MainScreenPresenter* screens = SIM_GetMainScreenPresenter();
  screens->OpenWidget(SIM_MainScreenPresenter::WIDGET_TOPSTRIP);
  screens->OpenWidget(SIM_MainScreenPresenter::WIDGET_VOTERTYPECLUSTER);
  screens->OpenWidget(SIM_MainScreenPresenter::WIDGET_POLICYGROUPS);
  screens->OpenWidget(SIM_MainScreenPresenter::WIDGET_ICONCONNECTIONS);
}

SIM_Gameplay* SIM_GetGameplay() {
  static SIM_Gameplay instance;
  return &instance;
}
