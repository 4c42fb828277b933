// A voter group: a segment of the electorate (the young, the retired,
// socialists, the wealthy...) that policies and statistics act upon, one per
// row of "data/simulation/votertypes.csv". The group neuron's value is the
// group's happiness; every voter takes one link from every group and hears
// the groups it belongs to by its membership strength. Each group carries
// four neurons of its own: how common membership is ("_freq"), its share of
// the electorate ("_perc"), its income ("_income") and its distrust of the
// government ("_cynicism"); and its complacency, which the network never
// runs and which takes a contented group's happiness down over time.
#pragma once

#include "SIM_Complacency.h"
#include "SIM_Neuron.h"
#include "SIM_Voter.h"

#include <cstdint>
#include <string>
#include <vector>

class SIM_VoterType : public SIM_Neuron {
 public:
  // Membership of this group moves membership of another by a delta.
  struct VoteGroupMod {
    std::string name;
    float delta = 0.0f;
    // The group of that name, once the voter manager has read every group.
    SIM_VoterType* group = nullptr;
  };

  // The group of every voter.
  static constexpr const char* kAllName = "_All_";
  // An adjuster cell is read up to this many bytes.
  static constexpr size_t kMaxAdjusterCell = 31;

  SIM_VoterType();
  ~SIM_VoterType() override;

  // The group behind a neuron of the voter-group kind, or null.
  static SIM_VoterType* FromNeuron(SIM_Neuron* neuron);
  static const SIM_VoterType* FromNeuron(const SIM_Neuron* neuron);

  // Reads one data row.
  void Initialise(const std::string& row);
  // The display texts from the language copy's row at the same position.
  void Translate(const std::string& copyRow);
  void AddAdjuster(const std::string& name, float delta);
  // The delta of the adjuster naming the other group; 0 for this group
  // itself or a group no adjuster names.
  float GetAdjuster(const SIM_VoterType* other) const;

  void AddMember(SIM_Voter* voter);
  void RemoveMember(SIM_Voter* voter);
  // A member drawn with the C library generator, or null.
  SIM_Voter* GetRandomMember();
  // Member count / electorate size.
  float GetPercentage() const;
  // The share neuron takes the share now and records it.
  void CalculatePercentage();
  // After a load: the share without a history entry.
  void PostLoad();
  // The group's turn, after every voter's.
  virtual void NextTurn();
  // Election share and turnout among the members, after a count.
  void CalculateElectionData();
  // The group's link to a voter and its income link to the voter's income
  // neuron, both of strength x.
  void CreateDummyLink(SIM_Voter* voter, float x);
  // Every group's two links to the voter, group by group in the voter
  // manager's order, the i-th group's of strength strengths[i]: the same
  // links, in the same order, as CreateDummyLink for each group makes.
  static void CreateDummyLinks(SIM_Voter* voter, const float* strengths);
  // New game: enrols the voters whose link reaches the threshold.
  void AddMostSuitable();
  // Sets the voter's strength directly and moves it in or out.
  void ForceVoter(SIM_Voter* voter, float x);

  // The members in the order they joined (a voter that leaves and joins
  // again comes last).
  const std::vector<SIM_Voter*>& GetMembers();
  int32_t GetMemberCount() const { return memberCount_; }

  bool IsDerived() const { return derived_; }
  bool IsAll() const { return all_; }
  const std::string& GetInSentenceName() const { return inSentenceName_; }
  const std::string& GetMemberPicture() const { return memberPicture_; }
  const std::string& GetDescription() const { return description_; }
  const std::vector<VoteGroupMod>& GetAdjusters() const { return adjusters_; }
  // Red, green, blue, alpha.
  const int32_t* GetColour() const { return colour_; }
  float GetElectionShare() const { return electionShare_; }
  float GetElectionTurnout() const { return electionTurnout_; }
  SIM_Neuron* GetCynicism() { return &cynicism_; }
  SIM_Complacency* GetComplacency() { return &complacency_; }
  const SIM_Complacency* GetComplacency() const { return &complacency_; }
  SIM_Neuron* GetShare() { return &share_; }
  SIM_Neuron* GetFrequency() { return &frequency_; }
  const SIM_Neuron* GetFrequency() const { return &frequency_; }
  SIM_Neuron* GetIncome() { return &income_; }

  // The group's place in the voter manager's list; voters find their links
  // from it by this number. -1 for a group the manager does not hold.
  int32_t GetIndex() const { return index_; }
  void SetIndex(int32_t index) { index_ = index; }
  // Finds the groups the adjusters name.
  void ResolveAdjusters();

 private:
  friend class SIM_Voter;

  // Takes the gaps that leaving members left out of the member list.
  void Compact();
  // Compacts once the list holds more gaps than members (and more than a few).
  void CompactWhenSparse() {
    const size_t gaps = members_.size() - static_cast<size_t>(memberCount_);
    if (gaps > kFewGaps && gaps > static_cast<size_t>(memberCount_)) Compact();
  }
  // The member list is compacted once it holds more gaps than members (and
  // more than a few).
  static constexpr size_t kFewGaps = 32;

  std::vector<VoteGroupMod> adjusters_;
  std::string inSentenceName_;
  std::string memberPicture_;
  bool derived_ = false;
  bool all_ = false;
  std::string description_;
  SIM_Neuron cynicism_;
  SIM_Neuron share_;
  SIM_Neuron frequency_;
  SIM_Neuron income_;
  SIM_Complacency complacency_;
  // Members in joining order; a member that left leaves a gap (null) until
  // the list is compacted, so leaving costs no search and keeps the order.
  std::vector<SIM_Voter*> members_;
  int32_t memberCount_ = 0;
  int32_t colour_[4] = {255, 255, 255, 255};
  float electionShare_ = 0.0f;
  float electionTurnout_ = 0.0f;
  int32_t index_ = -1;
  // Voters this group linked to, so it can tell them when it goes.
  std::vector<SIM_Voter*> linked_;
};

// The group's own frequency neuron tells the voter's slot for it from a
// stale one.
inline int32_t SIM_Voter::SlotOf(const SIM_VoterType* group) const {
  if (group == nullptr) return -1;
  const int32_t index = group->GetIndex();
  if (index < 0 || index >= static_cast<int32_t>(slots_.size())) return -1;
  return slots_[static_cast<size_t>(index)].frequency == group->GetFrequency() ? index : -1;
}
