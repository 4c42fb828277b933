// Protest groups: a union, a campaign. Unhappy voters organise. A protest
// group recruits discontented, militant members of one voter group; its
// strength grows with its membership, its threat follows from its strength,
// and while its voter group stays unhappy it radicalises its members.
// Extremist groups (SIM_ExtremistGroup) share the base: they recruit the
// most radical members of one protest group and spend their strength on
// attacks. Both kinds are rows of "data/simulation/pressuregroups.csv".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SIM_Voter;
class SIM_VoterType;

class SIM_PressureGroupBase {
 public:
  // The two kinds of row.
  enum KIND : int32_t { KIND_PROTEST = 0, KIND_EXTREMIST = 1 };
  // How the membership moved in the last turn step.
  enum TREND : int32_t { TREND_GREW = 0, TREND_FELL = 1, TREND_SAME = 2 };
  // The display texts, by the threat they describe.
  static constexpr int32_t kTextCount = 3;

  virtual ~SIM_PressureGroupBase() = default;

  // Reads the group's row of the table; the base reads nothing.
  virtual void Initialise(const std::string& row);
  // The turn: strength from the members, the threat, the trend.
  virtual void NextTurn();
  virtual float GetBaseThreatLevel() const { return baseThreatLevel_; }
  // Threat from strength, up to the base threat level.
  virtual void RecalculateThreat();

  // The display texts from the language copy's row at the same position.
  void Translate(const std::string& copyRow);

  // Voters join and leave by their own rules.
  void Join(SIM_Voter* voter);
  // Removes every entry of the voter.
  void Leave(SIM_Voter* voter);
  int32_t GetMembership() const { return memberCount_; }
  // The members in the order they joined.
  const std::vector<SIM_Voter*>& GetMembers() const;

  // The group's place in the manager's list: a voter keeps its place in
  // the member list, and its membership, by this number. -1 for a group the
  // manager does not hold.
  int32_t GetIndex() const { return index_; }
  void SetIndex(int32_t index) { index_ = index; }

  // An attack costs the group strength (never below 0).
  void SpendStrength(float cost);

  int32_t GetKind() const { return kind_; }
  bool IsExtremist() const { return kind_ == KIND_EXTREMIST; }
  const std::string& GetName() const { return name_; }
  const std::string& GetGUIName() const { return guiName_; }
  // Null when the row's voter group does not exist.
  SIM_VoterType* GetVoterType() const { return voterType_; }
  int32_t GetTrend() const { return trend_; }
  void SetTrend(int32_t trend) { trend_ = trend; }
  uint32_t GetMembersLastTurn() const { return membersLastTurn_; }
  void SetMembersLastTurn(uint32_t members) { membersLastTurn_ = members; }
  float GetThreat() const { return threat_; }
  void SetThreat(float threat);
  float GetStrength() const { return strength_; }
  void SetStrength(float strength);
  float GetMinimumMilitancy() const { return minimumMilitancy_; }
  float GetThreatStrengthLimit() const { return threatStrengthLimit_; }
  // Text 0, 1 or 2, for a low, a middling and a high threat.
  const std::string& GetText(int32_t index) const;

 protected:
  explicit SIM_PressureGroupBase(int32_t kind) : kind_(kind) {}

  // The row's cells, split on "," (a quoted cell keeps its commas).
  static std::vector<std::string> SplitRow(const std::string& row);
  // A cell as a decimal number; 0 for a missing cell or no number.
  static float Number(const std::vector<std::string>& cells, size_t index);
  // The cells common to both kinds: name, GUI name, minimum militancy, base
  // threat level, the three texts and the voter group (asserted with the
  // kind's own source file).
  void ReadCommonCells(const std::vector<std::string>& cells, const char* file, int line);
  // (1 - minimum militancy) times the size of the electorate.
  void ComputeThreatStrengthLimit();
  // Strength over its limit, within 0..1; a limit of 0 is reached by any
  // strength at all and never by none.
  static float ThreatShare(float strength, float limit);

 private:
  SIM_VoterType* voterType_ = nullptr;  // not owned
  int32_t trend_ = TREND_SAME;
  std::string name_;
  std::string guiName_;
  // Takes the gaps that leaving members left out of the member list.
  void Compact() const;
  // The voter is listed at the place.
  bool Holds(const SIM_Voter* voter, int32_t place) const;

  // Members in joining order (not owned); a member that left leaves a gap
  // (null) until the list is compacted, so leaving costs no search.
  mutable std::vector<SIM_Voter*> members_;
  int32_t memberCount_ = 0;
  int32_t index_ = -1;
  // A voter was listed twice (only a saved game can ask for it): leaving
  // then searches the whole list.
  bool repeats_ = false;
  uint32_t membersLastTurn_ = 0;
  float baseThreatLevel_ = 0.0f;
  float threat_ = 0.0f;
  std::string texts_[kTextCount];
  float minimumMilitancy_ = 0.0f;
  int32_t kind_;
  float threatStrengthLimit_ = 0.0f;
  float strength_ = 0.0f;
};

class SIM_PressureGroup : public SIM_PressureGroupBase {
 public:
  // One voter group whose members' strength counts towards joining.
  struct SIM_PGInfluence {
    SIM_VoterType* group = nullptr;  // not owned; null when not found
    float weight = 0.0f;
  };

  SIM_PressureGroup() : SIM_PressureGroupBase(KIND_PROTEST) {}

  void Initialise(const std::string& row) override;
  // The base step, then the voter group's mood radicalises or calms the
  // members.
  void NextTurn() override;

  // The voter's weighted strength in the influences' groups it belongs to
  // is above the joining threshold.
  bool IsSuitableForJoining(const SIM_Voter* voter) const;

  // Voters at or below this approval join; at or above it they leave.
  float GetApprovalThreshold() const { return approvalThreshold_; }
  // The row's other number, kept with the group.
  float GetKeptNumber() const { return keptNumber_; }
  const std::vector<SIM_PGInfluence>& GetInfluences() const { return influences_; }
  float GetRadicalisationRise() const { return radicalisationRise_; }
  float GetRadicalisationDecline() const { return radicalisationDecline_; }

 private:
  float approvalThreshold_ = 0.0f;
  float keptNumber_ = 0.0f;
  std::vector<SIM_PGInfluence> influences_;
  float radicalisationRise_ = 0.0f;
  float radicalisationDecline_ = 0.0f;
};
