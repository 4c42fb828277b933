// The term and its election: the countdown in turns, the term length and
// limit, the terms won, and what an election won brings.
#pragma once

#include <cstdint>

class SIM_ElectionManager {
 public:
  virtual ~SIM_ElectionManager() = default;

  // A new game (and before a load is applied): the term from the mission
  // options, no term won, the whole term to go.
  void Initialise();
  // Back to a program's start: no term, no countdown, no term won. The
  // simulation's release calls this, so nothing of the last game's terms
  // reaches the next game's run-up (which caps the groups' complacency by
  // the terms won), nor a game run without a term, as the content's are.
  void Release();
  // One turn of the countdown.
  void NextTurn();
  // How far the term has run: 0 right after an election, 1 when it is due;
  // 0 with no term at all.
  float GetProgress() const;
  int32_t GetTurnsSinceElection() const;
  // Main thread: opens the election-night screen for the count and starts
  // the next term's countdown, whatever the outcome.
  void ProcessElection();
  // Called by the count when the player has won.
  void OnElectionWin();
  // The ministers' pull on every voter's approval while votes are counted.
  float GetMinisterEffect() const;

  // The countdown and the terms won are kept in saved games.
  int32_t GetTermLength() const { return termLength_; }
  int32_t GetTermLimit() const { return termLimit_; }
  int32_t GetTurnsUntilElection() const { return turnsUntilElection_; }
  void SetTurnsUntilElection(int32_t turns) { turnsUntilElection_ = turns; }
  int32_t GetCurrentTerm() const { return currentTerm_; }
  void SetCurrentTerm(int32_t term) { currentTerm_ = term; }

 private:
  int32_t termLength_ = 0;
  // Terms the player may win; -1 means no limit.
  int32_t termLimit_ = 0;
  int32_t turnsUntilElection_ = 0;
  int32_t currentTerm_ = 0;
};

// The single SIM_ElectionManager, created on first use.
SIM_ElectionManager* SIM_GetElections();
