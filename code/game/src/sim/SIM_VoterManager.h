// The voter groups and the voters of a game, and their turn. The manager
// owns the groups read from "data/simulation/votertypes.csv" and lists the
// 2000 voters it took from the voter pool; it builds the electorate of a new
// game and answers how popular a policy is with the voters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SIM_Neuron;
class SIM_Voter;
class SIM_VoterType;

class SIM_VoterManager {
 public:
  // The electorate: every share of it is a count over this many.
  static constexpr int32_t kVotersToCreate = 2000;
  static constexpr const char* kTable = "data/simulation/votertypes.csv";

  SIM_VoterManager();
  virtual ~SIM_VoterManager();
  SIM_VoterManager(const SIM_VoterManager&) = delete;
  SIM_VoterManager& operator=(const SIM_VoterManager&) = delete;

  // New game: groups, voters and memberships.
  void Initialise();
  // Reads the groups (and their language copy).
  void LoadTypes();
  // Takes the voters from the pool and links them to every group.
  void CreateVoters();
  // One voter's links from every group, then its ideology and adjusters.
  void AddDummyConnections(SIM_Voter* voter);
  // Every group enrols its strong members.
  void AssignVotersToGroups();
  // Every group's share now, as its whole history.
  void InitialisePercentages();
  // Before a saved game is read: the groups again, without voters.
  void PreLoad();
  // A voter read from a saved game.
  void AddVoter(SIM_Voter* voter);
  // After a saved game is read: the voters' and groups' own completion.
  void PostLoad();
  // The voters' part of one pre-run round of a new game.
  void PreSimulatedNextTurn();
  // Every voter's turn, then every group's.
  void NextTurn();
  // Every voter's approval worked out again from its value and the
  // campaign's pull as it stands now.
  void CalculateApprovals();
  // Every group's election figures, after a count.
  void CalculateElectionData();
  // New game: fills the groups' histories.
  void BackprojectHistory();
  // New game: settles the voters' incomes.
  void PreCalculateIncome();
  // New game: forms the parties' memberships.
  void PreJoinParties();
  // Deletes the groups and forgets the voters (the pool owns them).
  void Release();
  // Forgets the voters.
  void DeleteVoters();

  // The share of the voters who gain from what the neuron does to their
  // groups, among those it moves at all; 0.5 when it moves nobody.
  float GetPopularity(SIM_Neuron* neuron);
  // The same for an inactive policy as if it were in force at its middle
  // setting; the policy is inactive afterwards.
  float GetEstimatedPopularity(SIM_Neuron* policy);

  // The group with exactly this name, or null.
  SIM_VoterType* GetVoterTypeByName(const std::string& name) const;
  int32_t GetVoterTypeCount() const { return static_cast<int32_t>(groups_.size()); }
  SIM_VoterType* GetVoterType(int32_t index) const;
  // The groups, in order: the i-th is the group of index i.
  const std::vector<std::unique_ptr<SIM_VoterType>>& GetVoterTypes() const { return groups_; }
  const std::vector<SIM_Voter*>& GetVoters() const { return voters_; }
  int32_t GetVotersToCreate() const { return votersToCreate_; }

  // The tuning constant every membership rule compares with.
  float GetMembershipThreshold() const;

  // The groups the voters' rules ask for by name; null when the table has
  // no such group.
  SIM_VoterType* GetWealthy() const { return wealthy_; }
  SIM_VoterType* GetMiddleIncome() const { return middleIncome_; }
  SIM_VoterType* GetPoor() const { return poor_; }
  SIM_VoterType* GetSocialist() const { return socialist_; }
  SIM_VoterType* GetCapitalist() const { return capitalist_; }
  SIM_VoterType* GetLiberal() const { return liberal_; }
  SIM_VoterType* GetConservatives() const { return conservatives_; }

 private:
  // Reads one table and its language copy.
  void LoadTable(const std::string& path);
  void DeleteGroups();

  std::vector<std::unique_ptr<SIM_VoterType>> groups_;
  std::vector<SIM_Voter*> voters_;  // in the pool
  mutable float membershipThreshold_ = 0.0f;
  // The tuning store's revision the threshold was read at.
  mutable uint32_t thresholdRevision_ = 0;
  SIM_VoterType* wealthy_ = nullptr;
  SIM_VoterType* middleIncome_ = nullptr;
  SIM_VoterType* poor_ = nullptr;
  SIM_VoterType* socialist_ = nullptr;
  SIM_VoterType* capitalist_ = nullptr;
  SIM_VoterType* liberal_ = nullptr;
  SIM_VoterType* conservatives_ = nullptr;
  int32_t votersToCreate_ = kVotersToCreate;
};

// The single SIM_VoterManager, created on first use.
SIM_VoterManager* SIM_GetVoterManager();
