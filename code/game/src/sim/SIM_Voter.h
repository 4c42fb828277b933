// One of the 2000 voters: a neuron whose value is its opinion of the
// government, fed by one link from every voter group. It hears the groups it
// belongs to, each with the weight of its membership, and from its value
// takes its approval, its chance to vote and its vote. Voters live in a
// fixed pool (SIM_VoterFactory) for the whole run; the voter manager points
// into it.
//
// How a voter joins and leaves groups, parties and pressure groups, and its
// turn, live in SIM_VoterMemberships.cpp; its income in SIM_VoterIncome.cpp.
#pragma once

#include "SIM_Neuron.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class SIM_NeuralEffect;
class SIM_Party;
class SIM_ExtremistGroup;
class SIM_PressureGroup;
class SIM_PressureGroupBase;
class SIM_SimValue;
class SIM_VoterType;

// The campaign's three pulls on a voter's approval.
struct SIM_CampaignTerms {
  float perceptions = 0.0f;
  float funds = 0.0f;
  float ministers = 0.0f;
};

// The campaign's pulls as every voter meets them at one moment: the three
// terms, and what weakens them for schooled, better-off voters (read only
// when a term is not 0).
struct SIM_CampaignPulls {
  SIM_CampaignTerms terms;
  // The option that weakens the pulls, and the country's schooling (0
  // without an "Education" statistic).
  bool educationLink = false;
  float schooling = 0.0f;
};

// Voters whose side of 0.5 one campaign pull alone decided, counted while an
// election is counted.
struct SIM_CampaignInfluence {
  int32_t perceptionsFor = 0;
  int32_t perceptionsAgainst = 0;
  int32_t fundsFor = 0;
  int32_t fundsAgainst = 0;
  int32_t ministersFor = 0;
  int32_t ministersAgainst = 0;
};

// What the voters' rules read that stays the same for a whole turn: the
// tuning constants (the store is read once and never changes during a game)
// and the switches of the player's settings. Taken again at the start of
// every step of the voter manager, and whenever the tuning store changes.
struct SIM_VoterRules {
  float membershipThreshold = 0.0f;
  // The part of the way a voter's sympathy for a party moves each turn
  // towards how far its approval leans to that party's side.
  float partySympathyStep = 0.0f;
  float youngSkew = 0.0f;
  float retiredSkew = 0.0f;
  // A voter's weighted care for a protest group's cause must exceed this.
  float pressureGroupJoin = 0.0f;
  bool campaignOn = false;
  bool educationVoteLink = true;
  bool compulsoryVoting = false;
  // The tuning store's revision the constants were read at.
  uint32_t revision = 0;
};

// What every voter's step reads that stays the same while the voter manager
// runs the step for all of them: the rules, the groups the rules name and the
// country's two leanings (no voter's step moves a global).
// What a pressure group asks of every voter in a round, read once for all
// of them: the group's place in the voters' sets of organisations, the
// approval a protest group takes members at (or the radicalisation an
// extremist group asks for more than), the militancy it asks for and the
// voter group it draws from.
struct SIM_OrganisationRule {
  SIM_PressureGroupBase* group = nullptr;
  uint64_t bit = 0;
  float threshold = 0.0f;
  float militancy = 0.0f;
  const SIM_VoterType* base = nullptr;
  bool extremist = false;
};

struct SIM_VoterTurn {
  const SIM_VoterRules* rules = nullptr;
  SIM_VoterType* poor = nullptr;
  SIM_VoterType* middle = nullptr;
  SIM_VoterType* wealthy = nullptr;
  SIM_VoterType* socialist = nullptr;
  SIM_VoterType* capitalist = nullptr;
  SIM_VoterType* liberal = nullptr;
  SIM_VoterType* conservatives = nullptr;
  float socialism = 0.0f;
  float liberalism = 0.0f;
  // Every pressure group has a bit in a voter's set of organisations; the
  // highest approval a protest group takes members at, and the lowest
  // radicalisation an extremist group asks for more than.
  bool organisationsInSet = false;
  float highestProtestThreshold = -std::numeric_limits<float>::infinity();
  float lowestExtremistJoin = std::numeric_limits<float>::infinity();
  // Every pressure group's rule, in the manager's order, when every group
  // has its bit; none otherwise.
  const SIM_OrganisationRule* organisationRules = nullptr;
  size_t organisationRuleCount = 0;
};

class SIM_Voter : public SIM_Neuron {
 public:
  // How the voter voted last.
  enum VOTE { VOTE_PLAYER = 0, VOTE_OPPOSITION = 1, VOTE_ABSTAIN = 2 };

  // One queued change of group membership.
  struct VGCHANGE {
    bool join;
    SIM_VoterType* group;
  };

  // The income bands: poor, middle and wealthy, overlapping at their edges.
  // Exact decimals: where two bands cross (incomes 0.25 and 0.75) their
  // shapes come out equal, and the tie goes to the middle.
  static constexpr double kPoorLow = -0.3;
  static constexpr double kPoorHigh = 0.3;
  static constexpr double kMiddleLow = 0.2;
  static constexpr double kMiddleHigh = 0.8;
  static constexpr double kWealthyLow = 0.7;
  static constexpr double kWealthyHigh = 1.3;

  // Set by the election count while it casts votes: approval then also
  // feeds the campaign's influence counters.
  static bool BCountingVotes;

  SIM_Voter();
  ~SIM_Voter() override;

  // 0 outside low..high, else a half sine over the band: 1 at its centre.
  static float GetSineMembership(double low, double high, float x);

  // The rules every voter reads this turn; taken again when the tuning
  // store has changed since.
  static const SIM_VoterRules& Rules();
  // Reads the rules now: tuning constants and the player's settings.
  static void RefreshRules();
  // The rules and the named groups as they are now, for a round of steps.
  static SIM_VoterTurn TurnNow();
  // Every pressure group's rule as it stands now, in the manager's order,
  // into `rules`; the turn reads them from there.
  static void ReadOrganisationRules(SIM_VoterTurn& turn, std::vector<SIM_OrganisationRule>& rules);
  // The campaign counters the election count fills and reads.
  static SIM_CampaignInfluence& CampaignInfluence();
  // The campaign's pulls as they stand now.
  static SIM_CampaignPulls CampaignPullsNow();

  // While one lives, every voter's approval takes the campaign's pulls as
  // they stood when it was made, instead of gathering them again: for a
  // pass over the electorate in which nothing they read can change (the
  // voters' turn, a load's last step, the turn's closing approvals, a
  // stretch of the count). Made and ended on the thread that runs the pass.
  class HeldCampaignPulls {
   public:
    HeldCampaignPulls();
    ~HeldCampaignPulls();
    HeldCampaignPulls(const HeldCampaignPulls&) = delete;
    HeldCampaignPulls& operator=(const HeldCampaignPulls&) = delete;

   private:
    SIM_CampaignPulls pulls_;
    // The pulls held before this one; this one holds only with the
    // campaign on.
    const SIM_CampaignPulls* outer_ = nullptr;
    bool holding_ = false;
  };

  // ---- Life in the pool ---------------------------------------------------
  // A pooled voter begins a new life: no party, no group, no input.
  void OnConstruction();
  // A pooled voter ends its life: its income neuron goes.
  void OnDestruction();
  // A new game's voter: innate values, name and gender, registration.
  void Initialise();
  // The three innate incomes from the income position.
  void CacheInnateIncomes();

  // ---- The value ----------------------------------------------------------
  // The sum of the applicable inputs' contributions, as every neuron's, but
  // taken from the voter's own record of its links.
  float CalculateValue() override;
  bool IsApplicable(SIM_NeuralEffect* effect) override;
  float GetEffect(SIM_NeuralEffect* effect) override;

  // The voter's link from the group, or null.
  SIM_NeuralEffect* GetLinkFrom(const SIM_VoterType* group) const;
  // The voter's income neuron's input from the group's income neuron, or null.
  SIM_NeuralEffect* GetIncomeLinkFrom(const SIM_VoterType* group) const;
  // The link's multiplier, plus the group's frequency for a group that is
  // not derived (then within 0..1); 0 without a link.
  float GetMembership(const SIM_VoterType* group) const;
  bool IsInGroup(const SIM_VoterType* group) const;
  bool IsInOrganisation(const SIM_PressureGroupBase* group) const;

  // ---- Approval and the vote ----------------------------------------------
  void CalculateApproval();
  // The approval a = (value + 1) / 2 moved by the campaign's pulls (each
  // weakened for educated, better-off voters when the option says so),
  // counted while votes are counted; not clamped.
  float ApplyCampaignTerms(float a, const SIM_CampaignTerms& terms) const;
  void CalculateVoteChance();
  void CastVote();
  // The vote CastVote would cast now if its draw for turning out gave
  // `roll` (0..1): the same rules, but nothing is recorded, counted or
  // drawn. The election night's queue of figures shows it.
  VOTE LookAtVote(float roll) const;
  // The chance to turn out the rules give now, recorded nowhere.
  float ChanceToVoteNow() const { return VoteChanceNow(); }
  // What the strength of the party a voter leans to adds to its chance to
  // turn out (nothing where voting is compulsory).
  static float TurnoutPull(float strength);
  bool WillVoteForPlayer() const;
  float GetEffectiveApproval() const;

  // ---- Names and groups for the screens -----------------------------------
  std::string GetFullName() const;
  // One of the strongest groups other than "_All_", chosen from the
  // interface's random table; null when there is none.
  SIM_VoterType* GetStrongestGroup() const;
  void GetTopTwoGroups(SIM_VoterType** first, SIM_VoterType** second) const;

  // ---- What a change would do to the voter --------------------------------
  float CalcEffectOfNeuron(SIM_Neuron* neuron);
  float CalcPotentialPolicyEffect(SIM_Neuron* policy);
  float CalcPotentialChangeEffect(SIM_Neuron* neuron, float value);

  // ---- Memberships (SIM_VoterMemberships.cpp) -----------------------------
  void JoinGroup(SIM_VoterType* group);
  void LeaveGroup(SIM_VoterType* group);
  void ReconsiderVoterGroupMemberships();
  void ResolvePending();
  void ProcessSocialism();
  void ProcessLiberalism();
  void RationaliseInputs();
  void UpdateIncome();
  void AddToIncomeGroup(SIM_VoterType* group, float shape);
  void RemoveFromIncomeGroup(SIM_VoterType* group, float unused);
  void RefreshIncomeInputs();
  void ConsiderOrganisationMemberships();
  // The same, by the round's rules when the turn has them.
  void ConsiderOrganisationMemberships(const SIM_VoterTurn& turn);
  void ConsiderProtestGroup(SIM_PressureGroup* group);
  void ConsiderExtremistGroup(SIM_ExtremistGroup* group);
  // Into, or out of, the pressure group's members and the voter's own list
  // (the rules above, and a saved game's organisations).
  void JoinOrganisation(SIM_PressureGroupBase* group);
  void LeaveOrganisation(SIM_PressureGroupBase* group);
  void ChangeRadicalisation(float amount);
  void SkewMilitancy(SIM_VoterType* young, SIM_VoterType* retired);
  // Moves both sympathies `turns` turns towards the voter's leaning; the
  // parties take their members by them (SIM_Party::FormRoll).
  void ConsiderPartyMembership(int32_t turns);
  void NextTurn();
  void PreSimulatedNextTurn();
  // The same, for the voter manager's round: read once for every voter.
  void NextTurn(const SIM_VoterTurn& turn);
  void PreSimulatedNextTurn(const SIM_VoterTurn& turn);
  void UpdateIncome(const SIM_VoterTurn& turn);
  // Asks for the memory the voter's turn reads, ahead of the turn.
  void PrefetchTurn() const;
  // Before a saved voter's links are read: a link from every group, of no
  // strength, or of strengths[i] from the voter manager's i-th group.
  void PreLoad();
  void PreLoad(const float* strengths);
  void PostLoad();

  // ---- Fields -------------------------------------------------------------
  // The groups the voter belongs to, in the order it joined them (a group
  // left and joined again comes last).
  const std::vector<SIM_VoterType*>& GetGroups() const {
    if (groupsStale_) ListGroups();
    return groups_;
  }
  const std::vector<SIM_PressureGroupBase*>& GetOrganisations() const { return organisations_; }
  // The changes queued and not yet applied, in queue order.
  int32_t GetPendingCount() const { return pendingCount_; }
  const VGCHANGE& GetPending(int32_t index) const;
  float GetMilitancy() const { return militancy_; }
  void SetMilitancy(float militancy) { militancy_ = militancy; }
  float GetVoteChance() const { return voteChance_; }
  float GetInnateVoteChance() const { return innateVoteChance_; }
  void SetInnateVoteChance(float chance) { innateVoteChance_ = chance; }
  float GetIncomePosition() const { return incomePosition_; }
  void SetIncomePosition(float position) { incomePosition_ = position; }
  float GetInnateSocialism() const { return innateSocialism_; }
  void SetInnateSocialism(float socialism) { innateSocialism_ = socialism; }
  float GetInnateLiberalism() const { return innateLiberalism_; }
  void SetInnateLiberalism(float liberalism) { innateLiberalism_ = liberalism; }
  float GetApproval() const { return approval_; }
  void SetApproval(float approval) { approval_ = approval; }
  SIM_Neuron* GetIncomeNeuron() const { return incomeNeuron_.get(); }
  float GetIncome() const { return income_; }
  // 0 takes a female forename, 1 a male one.
  int32_t GetGender() const { return gender_; }
  void SetGender(int32_t gender) { gender_ = gender; }
  SIM_Party* GetParty() const { return party_; }
  void SetParty(SIM_Party* party) { party_ = party; }
  float GetOppositionSympathy() const { return oppositionSympathy_; }
  void SetOppositionSympathy(float sympathy) { oppositionSympathy_ = sympathy; }
  float GetPlayerSympathy() const { return playerSympathy_; }
  void SetPlayerSympathy(float sympathy) { playerSympathy_ = sympathy; }
  int32_t GetLastVote() const { return lastVote_; }
  void SetLastVote(int32_t vote) { lastVote_ = vote; }
  float GetInnatePoorIncome() const { return innatePoorIncome_; }
  float GetInnateMiddleIncome() const { return innateMiddleIncome_; }
  float GetInnateWealthyIncome() const { return innateWealthyIncome_; }
  float GetRadicalisation() const { return radicalisation_; }
  void SetRadicalisation(float radicalisation) { radicalisation_ = radicalisation; }
  int32_t GetForenameIndex() const { return forenameIndex_; }
  void SetForenameIndex(int32_t index) { forenameIndex_ = index; }
  int32_t GetSurnameIndex() const { return surnameIndex_; }
  void SetSurnameIndex(int32_t index) { surnameIndex_ = index; }

 private:
  friend class SIM_VoterType;
  friend class SIM_PressureGroupBase;
  friend class SIM_PressureGroup;

  // What the voter knows of one voter group, by the group's place in the
  // voter manager's list. What the rules read every turn lies together
  // here: the strengths of the group's two links to the voter (every change
  // of a strength goes through the voter, which writes both), the group's
  // frequency and kind, and where the voter stands in its member list.
  struct GroupSlot {
    float strength = 0.0f;
    float incomeWeight = 0.0f;
    const SIM_Neuron* frequency = nullptr;
    // The voter's place in the group's member list, -1 outside it.
    int32_t memberSlot = -1;
    // The voter's count of joins when it last joined the group: the group
    // list is in this order.
    uint32_t joined = 0;
    // The group is in the voter's group list.
    bool listed = false;
    bool derived = false;
    // The group's link, and its income link, are there.
    bool linked = false;
    bool incomeLinked = false;
  };
  // And what they seldom need beside it.
  struct GroupLinks {
    SIM_VoterType* group = nullptr;
    SIM_NeuralEffect* link = nullptr;
    SIM_NeuralEffect* incomeLink = nullptr;
  };

  // The approval and the chance to turn out as the rules give them now,
  // recorded nowhere; `count` lets the campaign's counters hear the voter.
  float ApprovalNow(bool count) const;
  float WeighCampaignTerms(float a, const SIM_CampaignPulls& pulls, bool count) const;
  float VoteChanceNow() const;
  // The side a voter who turns out takes: its party's, else its approval's.
  VOTE SideFor(float approval) const;

  // The slot of a group the voter manager numbered, or -1 (inline in
  // SIM_VoterType.h, which knows the group).
  inline int32_t SlotOf(const SIM_VoterType* group) const;
  // The group's slot, made when it is missing.
  int32_t MakeSlot(SIM_VoterType* group);
  // The group made its two links to the voter.
  void AddLinks(SIM_VoterType* group, SIM_NeuralEffect* link, SIM_NeuralEffect* incomeLink);
  // Every group of the voter manager made its links to the voter, group by
  // group, each its link and then (with `incomeLinks`) its income link: the
  // record is as AddLinks group by group leaves it.
  void AddLinksOfEveryGroup(SIM_NeuralEffect* const* made, bool incomeLinks);
  // The group stopped linking to the voter (it is going away).
  void ForgetGroup(const SIM_VoterType* group);
  // The links' strengths, written to the voter's record and to the links.
  void SetStrength(int32_t slot, float strength);
  void SetIncomeWeight(int32_t slot, float weight);
  // Sets the link's multiplier, the recorded one too when it is a group's.
  void SetLinkMultiplier(SIM_NeuralEffect* link, float multiplier);
  // The strength of the voter's link from the group.
  void SetLinkStrength(SIM_VoterType* group, float strength);
  // The review of the voter's groups and the weighing of its income links
  // in one walk of the slots: both read the same sums, and nothing the turn
  // does between them moves a slot. Only while the slots stand for the
  // inputs in order.
  void ReviewAndWeigh(const SIM_VoterTurn& turn);
  // UpdateIncome after the links are weighed: the income and the band.
  void TakeIncome(const SIM_VoterTurn& turn);
  // The slot's income link takes the weight (a change of bits only).
  void WeighSlot(size_t index, float weight);
  // The income links' weights: by membership, and with the innate shapes for
  // the income groups' own incomes when they are given.
  void WeighIncomeLinks(SIM_VoterType* poor, SIM_VoterType* middle, SIM_VoterType* wealthy);
  // The voter's slot sets hold this many groups; a voter with more slots
  // looks at every one.
  static constexpr size_t kSlotBits = 64;
  // The slot's bit in a set of slots, 0 past the set's end.
  static uint64_t SlotBit(size_t index) { return index < kSlotBits ? uint64_t{1} << index : 0; }
  // Bit for bit, so that a multiplier of -0 is written as the rules give it.
  static bool SameBits(float a, float b) {
    uint32_t x;
    uint32_t y;
    std::memcpy(&x, &a, sizeof(x));
    std::memcpy(&y, &b, sizeof(y));
    return x == y;
  }
  // The voter's membership in the slot's group, as GetMembership.
  static float Membership(const GroupSlot& slot) {
    if (!slot.linked) return 0.0f;
    if (slot.derived) return slot.strength;
    const float strength = slot.strength + slot.frequency->GetValue();
    if (!(strength >= 0.0f)) return 0.0f;
    return strength > 1.0f ? 1.0f : strength;
  }
  // The voter's inputs are its groups' links, as recorded; a link deleted
  // or added from outside makes the voter look its links up again.
  void CheckSlots();
  void RebuildSlots();
  // The slots stand for the inputs, in their order.
  bool SlotsInOrder() const;
  // The voter's place in the member list of the pressure group the manager
  // numbered so, made (-1, outside it) when missing; or null when missing.
  int32_t& OrganisationPlace(int32_t index);
  int32_t* FindOrganisationPlace(int32_t index);
  // The organisation's bit in the voter's set, or 0 for one the set cannot
  // hold (then the list is searched).
  static uint64_t OrganisationBit(const SIM_PressureGroupBase* group);
  // The group list in joining order, from the slots and the loose groups.
  void ListGroups() const;
  // Into, or out of, the slot's group and its member list.
  void EnterSlot(size_t index);
  void LeaveSlot(size_t index);
  // ForceVoter of a group the rules may lack.
  void Force(SIM_VoterType* group, float strength, float threshold);
  // The rules of the public steps above, with what the round read once.
  void Lean(const SIM_VoterTurn& turn);
  void Reconsider(float threshold);
  void ConsiderParty(int32_t turns, const SIM_VoterRules& rules);
  void Queue(bool join, SIM_VoterType* group) {
    if (group == nullptr) return;
    if (pendingCount_ >= kInlinePending) {
      QueueOverflow(join, group);
      return;
    }
    pendingInline_[pendingCount_] = VGCHANGE{join, group};
    ++pendingCount_;
  }
  void QueueOverflow(bool join, SIM_VoterType* group);
  // IsInGroup, by the slot where there is one.
  bool Listed(const SIM_VoterType* group) const;
  // The voter's weighted strength in the protest group's influences that
  // it belongs to (the sum IsSuitableForJoining judges).
  float CauseWeight(const SIM_PressureGroup& group) const;
  // The voter stays out of every pressure group this turn, as
  // ConsiderOrganisationMemberships would find.
  bool OutsideEveryOrganisation(const SIM_VoterTurn& turn) const;

  std::vector<SIM_PressureGroupBase*> organisations_;  // not owned
  // The organisations of the list, by their places in the manager's list.
  uint64_t organisationBits_ = 0;
  // The voter's places in the pressure groups' member lists, by the same.
  std::vector<int32_t> organisationPlaces_;
  // The groups the voter belongs to, listed again from the slots when a
  // join or a leave made the list stale (not owned).
  mutable std::vector<SIM_VoterType*> groups_;
  mutable bool groupsStale_ = false;
  // Joins so far: each group the voter joins takes the next count.
  uint32_t joinCount_ = 0;
  // Groups the voter manager does not number, with their join counts.
  struct LooseGroup {
    uint32_t joined;
    SIM_VoterType* group;  // not owned
  };
  std::vector<LooseGroup> looseGroups_;
  float militancy_ = 0.0f;
  float voteChance_ = 0.0f;
  float innateVoteChance_ = 0.0f;
  float incomePosition_ = 0.0f;
  float innateSocialism_ = 0.0f;
  float innateLiberalism_ = 0.0f;
  float approval_ = 0.0f;
  std::unique_ptr<SIM_Neuron> incomeNeuron_;
  float income_ = 0.0f;
  int32_t gender_ = 0;
  SIM_Party* party_ = nullptr;  // not owned
  float oppositionSympathy_ = 0.0f;
  float playerSympathy_ = 0.0f;
  int32_t lastVote_ = VOTE_ABSTAIN;
  float innatePoorIncome_ = 0.0f;
  float innateMiddleIncome_ = 0.0f;
  float innateWealthyIncome_ = 0.0f;
  float radicalisation_ = 0.0f;
  int32_t forenameIndex_ = 0;
  int32_t surnameIndex_ = 0;
  // The queue: the few changes of a turn fit in the voter itself.
  static constexpr int32_t kInlinePending = 8;
  VGCHANGE pendingInline_[kInlinePending] = {};
  int32_t pendingCount_ = 0;
  std::vector<VGCHANGE> pendingOverflow_;
  // By the groups' places, both.
  std::vector<GroupSlot> slots_;
  std::vector<GroupLinks> links_;
  // How many inputs the voter and its income neuron had when the slots were
  // last brought up to date.
  size_t seenInputs_ = 0;
  size_t seenIncomeInputs_ = 0;
  // Every input of both is a recorded link, and the voter's are in the
  // order of the groups: the rules may walk the slots instead of the inputs.
  bool slotsInOrder_ = true;
  // The slots (of the first 64) whose group is listed, and whose income link
  // carries a weight other than +0; both are known while bitsKnown_ says so.
  uint64_t listedBits_ = 0;
  uint64_t weightedBits_ = 0;
  bool bitsKnown_ = false;
};
