// The controller of one game. A new game and every next turn run as jobs on
// the worker behind the loading screen; back on the main thread the job's
// completion rebuilds the main screen and shows what the turn brought: the
// quarterly report, the election count, or nothing when the game is over.
// It owns the election-this-turn flag, moves the turn counter on, takes
// down the values the player inherited, lets a game go, and re-attaches the
// managers after a saved game is read.
#pragma once

#include "SIM_GameState.h"

#include <cstdint>
#include <string>
#include <vector>

class SIM_Gameplay {
 public:
  // A visible statistic as the player found it when the game started.
  using InheritedValue = SIM_GameState::InheritedValue;

  // The player's option that saves the game at the end of every turn.
  static constexpr const char* kAutoSaveOption = "OPTIONS_AUTOSAVE";
  // Autobalance: a debt above this share of GDP weighs on the "_winning_"
  // neuron, by this much per unit of debt above it.
  static constexpr float kAutobalanceDebtFree = 0.4f;
  static constexpr float kAutobalanceDebtWeight = -0.2f;

  // The campaign switch and the campaign's files, as SIM_GameState answers
  // them for the rules that need no more of the game's flow.
  static bool IsCampaignOn();
  static std::string FindCampaignFile(const std::string& relative);
  static std::vector<std::string> FindCampaignFiles(const std::string& pattern);

  // The end of a turn's autosave: the game written as the save "autosave"
  // and read straight back, true when the whole file was written. Saved
  // games answer it (SIM_SaveGame::AutoSaveAndReload) and whoever puts the
  // game together installs it at start-up (the shell, a headless game), so
  // the game's flow needs nothing of how a game is saved. With none
  // installed an autosave fails as a failed save does: reported, and the
  // game goes on from memory.
  using AutoSaveFunc = bool (*)();
  static void SetAutoSave(AutoSaveFunc autoSave);

  // ---- Jobs (main thread) -------------------------------------------------
  // Switch to the loading screen and start the "New Game" or "Next Turn"
  // job. With a job already running nothing changes: a warning, and false.
  // When the worker cannot be started the failure is reported, the game
  // mode goes back to where it was, and false.
  bool NewGame();
  bool NextTurn();
  // What a job does to the running game's objects: a save only reads them;
  // a new game, a turn and a load let some or all of them go.
  enum GAMEOBJECTS : int32_t { GAMEOBJECTS_KEPT = 0, GAMEOBJECTS_REPLACED = 1 };
  // Any job behind the loading screen: refused with a warning, no mode
  // changed, while another job runs; otherwise the loading screen becomes
  // current (for a job that replaces the game's objects, the game's windows
  // close then, on this thread) with the end and click functions (either
  // may be null) and the job starts, its completion callback to run on the
  // main thread. When no worker starts, the screen the request came from
  // comes back, and false.
  static bool StartLoadingScreenJob(const char* name, int (*job)(void*), void (*onComplete)(),
                                    void (*end)(uintptr_t), void (*click)(uintptr_t),
                                    GAMEOBJECTS objects = GAMEOBJECTS_KEPT);

  // ---- The jobs (worker) --------------------------------------------------
  // Entries of the two jobs: the work, then the finished flag raised last.
  static int NewGameThread(void* unused);
  static int NextTurnThread(void* unused);
  void MultithreadNewGame();
  void MultithreadNextTurn();
  // Once a turn: the share of voters for the player, less a weight for a
  // heavy debt, becomes the "_winning_" neuron's base.
  void ProcessAutobalance();
  // The perceptions' pull (with the campaign), every voter's approval and
  // the parties' activists worked out again, in the order the turn's end
  // works them out. The turn's end calls it, and so does every action of
  // the player's between turns that moves what approval reads (a stunt, a
  // reversal's script, the cabinet), so the game goes on as a game saved
  // and read back at that moment would.
  void RecountVoters();
  // Rebuilds the inherited values from the statistics as they stand.
  void PopulateInheritedValues();

  // ---- Completion (main thread) -------------------------------------------
  static void StaticPrepareNewGameGUI();
  static void StaticPrepareNextTurnGUI();
  void PrepareNewGameGUI();
  void PrepareNextTurnGUI();
  // The loading screen's click once the job is over: a transition back to
  // the main screen. The value is ignored.
  static void NewGameFunc(uintptr_t unused);
  static void NextTurnFunc(uintptr_t unused);
  // The music follows the polls.
  void ChooseMusic();

  // ---- A game's life ------------------------------------------------------
  // Lets the current game go (main-menu buttons, game over, and a saved
  // game read over it, then on the worker); the game's windows close first.
  void Release();
  // Before and after a saved game is read (on the worker).
  void PreLoadGame();
  void PostLoadGame();
  // Close and reopen the main screen's widgets (main thread).
  void ReleaseGUI();
  void RebuildGUI();

  // The stored value of the first entry with exactly this name; 0 when
  // there is none. The list itself is SIM_GameState's.
  float GetInheritedValue(const std::string& name) const;
  const std::vector<InheritedValue>& GetInheritedValues() const;
  // A saved game's list, in its order.
  void SetInheritedValues(std::vector<InheritedValue> values);

  // 0 after a new game, one more for every turn played; a load sets it. The
  // counter itself is SIM_GameState's.
  int32_t GetCurrentTurn() const;
  void SetCurrentTurn(int32_t turn);
  // Decided at the start of every turn's job; read by its completion.
  bool IsElectionThisTurn() const { return electionThisTurn_; }

 private:
  // Opens the four widgets of the main screen, in their order.
  void OpenMainScreen();

  bool electionThisTurn_ = false;
};

// The single SIM_Gameplay, created on first use.
SIM_Gameplay* SIM_GetGameplay();
