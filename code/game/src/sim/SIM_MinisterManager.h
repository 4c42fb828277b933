// Every minister of a game, and the cabinet as a whole: the starting pool
// and the first cabinet, a pool kept topped up while the game runs, pool
// members slowly replaced (churn), resignations spaced out so that at most
// one happens every other turn, and the cabinet's reward for an election won.
// The cabinet itself is the set of ministries whose post is filled: each
// ministry points to its minister and the minister back to its ministry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SIM_Grudge;
class SIM_Minister;

class SIM_MinisterManager {
 public:
  // Ministers drawn at every new game.
  static constexpr int32_t kStartingMinisters = 20;
  // A pool with fewer available ministers than this is short.
  static constexpr int32_t kShortPool = 8;
  // With this many available or fewer a short pool gains one every turn...
  static constexpr int32_t kUrgentPool = 4;
  // ...otherwise one once the spawn counter passes this.
  static constexpr int32_t kSpawnTurns = 4;
  // The churn strikes once its counter passes this (every eighth turn).
  static constexpr int32_t kChurnTurns = 7;
  // A resignation is accepted only when more turns than this have passed
  // since the last.
  static constexpr int32_t kTurnsBetweenResignations = 1;

  SIM_MinisterManager();
  virtual ~SIM_MinisterManager();
  SIM_MinisterManager(const SIM_MinisterManager&) = delete;
  SIM_MinisterManager& operator=(const SIM_MinisterManager&) = delete;

  // Takes a new minister at the end of the list (status 0, not yet
  // initialised: its creation looks at the others, so it is listed first).
  SIM_Minister* AddMinister(std::unique_ptr<SIM_Minister> minister);

  // New game: 20 ministers and the first cabinet; the counters start again.
  void Initialise();
  // The cabinet's quarter: every minister's turn, at most one resignation,
  // the pool topped up, the churn.
  void NextTurn();
  // A minister offers to resign; accepted for this turn's choice only when
  // enough turns have passed since the last resignation.
  void PotentiallyResign(SIM_Minister* minister);
  // One of this turn's offers, chosen with the C library generator, resigns.
  void HandleResignations();
  // One new minister for every vacant post the pool cannot fill.
  void EnsureSufficientMinisters();
  // One new minister, initialised; the spawn counter starts again.
  SIM_Minister* GenerateNewMinister();
  // One available minister, chosen with the C library generator, is gone.
  void DestroyRandomMinister();
  int32_t GetAvailableMinisters() const;
  // Every ministry in turn takes its best-suited available minister.
  void AssignInitialCabinet();
  // Some minister gives its groups this boost.
  bool IsMinisterialGrudge(const SIM_Grudge* grudge) const;
  // The first minister of exactly this full name, or null.
  SIM_Minister* GetMinisterByFullName(const std::string& name) const;
  // True when a minister other than the one asking has this full name.
  bool IsNameTaken(const std::string& name, const SIM_Minister* asking) const;
  // The cabinet's reward for an election won.
  void ElectionWin();

  // After a saved game is read: every minister in the pool or in office
  // takes its inputs again.
  void PostLoad();
  // Before a saved game is read, and when the game is let go: every
  // minister is deleted (the counters stay; a saved game restores them).
  void PreLoad();
  void Release();
  // After the graphics device was recreated: every face is composed again.
  void RestorePortraits();

  // The political capital the ministers in post yield this turn, summed in
  // list order; 0 while no minister is in post.
  float GetCabinetPoliticalCapital() const;

  // Reports made once in a game.
  void ReportMissingResignationEvent();
  void ReportNamesRanOut();
  void ReportCacheNamesRanOut();

  // Every minister of the game, of every status, in order of creation.
  const std::vector<std::unique_ptr<SIM_Minister>>& GetMinisters() const { return ministers_; }
  const std::vector<SIM_Minister*>& GetPendingResignations() const { return pending_; }
  int32_t GetSpawnCounter() const { return spawnCounter_; }
  void SetSpawnCounter(int32_t turns) { spawnCounter_ = turns; }
  int32_t GetTurnsSinceResignation() const { return turnsSinceResignation_; }
  void SetTurnsSinceResignation(int32_t turns) { turnsSinceResignation_ = turns; }
  int32_t GetChurnCounter() const { return churnCounter_; }
  void SetChurnCounter(int32_t turns) { churnCounter_ = turns; }

 private:
  void DeleteAll();
  void ForgetReports();

  std::vector<std::unique_ptr<SIM_Minister>> ministers_;
  int32_t spawnCounter_ = 0;
  // This turn's offers; empty between turns.
  std::vector<SIM_Minister*> pending_;
  int32_t turnsSinceResignation_ = 0;
  int32_t churnCounter_ = 0;
  bool reportedNoResignationEvent_ = false;
  bool reportedNamesRanOut_ = false;
  bool reportedCacheNamesRanOut_ = false;
};

// The single SIM_MinisterManager, created on first use.
SIM_MinisterManager* SIM_GetMinisters();
