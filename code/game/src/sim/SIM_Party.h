// A political party: the player's or the opposition. Voters join and leave
// it through their sympathies; its activists, its keen members, give it
// strength, which brings out the voters leaning to it. It keeps ten turns of
// member and activist counts for the party screens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SIM_Neuron;
class SIM_Voter;

class SIM_Party {
 public:
  // Membership compared with the turn before.
  enum STATUS { STATUS_GROWING = 0, STATUS_SHRINKING = 1, STATUS_STABLE = 2 };
  // Turns of member counts, and of activist counts, kept.
  static constexpr int32_t kHistoryTurns = 10;
  static constexpr int32_t kHistorySize = 2 * kHistoryTurns;

  SIM_Party();
  virtual ~SIM_Party();
  SIM_Party(const SIM_Party&) = delete;
  SIM_Party& operator=(const SIM_Party&) = delete;

  void AddVoter(SIM_Voter* voter);
  // Removes every occurrence of the voter.
  void RemoveVoter(SIM_Voter* voter);
  // The party takes in its keenest voters and lets go of those no longer
  // keen enough, as its share of the voters who lean its way allows; a
  // voter in another party is left to it. `voters` is the electorate in
  // the voter manager's order, which settles ties; `turn` the game's turn,
  // which says whose membership lapses.
  void FormRoll(const std::vector<SIM_Voter*>& voters, int32_t turn);
  // Counts the activists and takes the party's strength from them.
  void CalculateActivists();
  // The party's turn: share, status, activists. The history waits for the
  // voters to join and leave (UpdateHistory).
  void NextTurn();
  // Today's member and activist counts become the newest of the history.
  void UpdateHistory();
  // New game: a slightly noisy past around today's counts.
  void BackprojectHistory();

  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const std::vector<SIM_Voter*>& GetMembers() const { return members_; }
  int32_t GetMemberCount() const { return static_cast<int32_t>(members_.size()); }
  SIM_Neuron* GetShare() const { return share_.get(); }
  int32_t GetStatus() const { return status_; }
  void SetStatus(int32_t status) { status_ = status; }
  int32_t GetMembersLastTurn() const { return membersLastTurn_; }
  void SetMembersLastTurn(int32_t members) { membersLastTurn_ = members; }
  float GetStrength() const { return strength_; }
  // A count without the activists sets it to 0 and back; the next count of
  // the activists takes it from them again.
  void SetStrength(float strength) { strength_ = strength; }
  // What the activists add to the chance to vote of a voter leaning to the
  // party, 0..1: the figure the party screens print.
  float GetTurnoutPull() const;
  bool IsOpposition() const { return opposition_ != 0; }
  void SetOpposition(bool opposition) { opposition_ = opposition ? 1 : 0; }
  int32_t GetActivists() const { return activists_; }
  // Member counts for k = 0..9 turns ago, then activist counts at 10 + k.
  int32_t GetHistory(int32_t index) const;
  void SetHistory(int32_t index, int32_t value);

 private:
  bool LeansHere(const SIM_Voter* voter) const;

  std::string name_;
  std::vector<SIM_Voter*> members_;  // not owned
  // Outside the network: its base value holds the party's share.
  std::unique_ptr<SIM_Neuron> share_;
  int32_t status_ = STATUS_STABLE;
  int32_t membersLastTurn_ = 0;
  float strength_ = 0.0f;
  int32_t opposition_ = 1;
  int32_t activists_ = 0;
  int32_t history_[kHistorySize] = {};
};
