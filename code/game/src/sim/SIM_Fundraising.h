// The campaign's money: the player's party and the opposition raise funds
// from their members every turn, the player also from up to four named
// donors and the opposition from a fixed donor income. The ratio of the two
// sides' funds pulls every voter's approval. Donors follow the mood of the
// two voter groups they sympathise with; an unhappy one may leave, and an
// empty slot fills again after a while.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "SIM_SympathyBase.h"

class SIM_Party;
class SIM_VoterType;

class SIM_Donor : public SIM_SympathyBase {
 public:
  enum GENDER : int32_t { GENDER_MALE = 0, GENDER_FEMALE = 1 };

  // A new donor's generosity lies in this range.
  static constexpr float kGenerosityMin = 0.5f;
  static constexpr float kGenerosityMax = 1.0f;
  // The share of new donors who are men.
  static constexpr float kMaleChance = 0.75f;

  // A new donor: generosity (C library), sympathies and gender (simulation
  // table), name (C library), portrait and happiness.
  void Initialise();
  // Half way when the groups are indifferent, happier the happier they are.
  void CalculateHappiness();
  void NextTurn() { CalculateHappiness(); }
  // A picture of the donor's gender that no donor holds ("" when none).
  void ChoosePortrait();

  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const std::string& GetPortrait() const { return portrait_; }
  void SetPortrait(const std::string& portrait) { portrait_ = portrait; }
  float GetGenerosity() const { return generosity_; }
  void SetGenerosity(float generosity) { generosity_ = generosity; }
  float GetHappiness() const { return happiness_; }
  void SetHappiness(float happiness) { happiness_ = happiness; }
  int32_t GetGender() const { return gender_; }
  void SetGender(int32_t gender) { gender_ = gender; }

 private:
  std::string name_;
  std::string portrait_;
  float generosity_ = 0.0f;
  float happiness_ = 0.0f;
  int32_t gender_ = GENDER_MALE;
};

class SIM_Fundraising {
 public:
  static constexpr int32_t kHistorySize = 33;
  static constexpr int32_t kDonorSlots = 4;
  // Every turn the opposition receives this many base donations.
  static constexpr float kOppositionDonations = kDonorSlots * 0.75f;
  // CreateDonor meets this many people and keeps the happiest.
  static constexpr int32_t kDonorCandidates = 4;

  SIM_Fundraising();
  virtual ~SIM_Fundraising();
  SIM_Fundraising(const SIM_Fundraising&) = delete;
  SIM_Fundraising& operator=(const SIM_Fundraising&) = delete;

  // A new game, with or without the campaign content: no funds, no history,
  // four new donors. The relative-spend effect stays as it was.
  void Initialise();
  // The quarter's dues and donations, the histories, the donors' comings
  // and goings and the relative spend (campaign content only).
  void NextTurn();
  // What the party's members pay this turn: their incomes summed, at a rate
  // that grows from the minimum after an election to the maximum before the
  // next.
  float RaiseFromMembers(const SIM_Party* party) const;
  // The donors' gifts to the player and the opposition's fixed income.
  void RaiseFromDonors();
  // Donors follow their groups; at most one leaves a turn, and an empty slot
  // may fill once it has stood empty long enough.
  void UpdateDonors();
  // The happiest of four new people (the first among equals).
  std::unique_ptr<SIM_Donor> CreateDonor();
  // The funds' pull on approval, from the ratio of the two sides' funds.
  void CalculateRelativeSpend();
  // After an election won the funds start again from nothing (histories,
  // donors and the relative spend stay).
  void ClearFunds();
  // Before a saved game is read: nothing of the old game's money or donors.
  void Clear();
  // After a saved game is read.
  void PostLoad();
  // The player pays from the funds, which never fall below 0.
  void SpendPlayerFunds(float amount);
  // How many donors sympathise with the group (0 to 4).
  int32_t CountSympatheticMinisters(const SIM_VoterType* group) const;
  // Back to the state of a program's start (the relative spend 0): the
  // simulation's release calls this so no game inherits another's pull.
  void ResetRelativeSpend() { relativeSpendEffect_ = 0.0f; }

  // The happiness below which a donor may leave, from the tuning; the
  // donors' cards measure their happiness bars against it.
  static float GetQuitLimit();
  // The members' rates, from the tuning (read again when it is reset).
  float GetMemberRateMin() const;
  float GetMemberRateMax() const;

  float GetPlayerFunds() const { return playerFunds_; }
  void SetPlayerFunds(float funds) { playerFunds_ = funds; }
  float GetOpponentFunds() const { return opponentFunds_; }
  void SetOpponentFunds(float funds) { opponentFunds_ = funds; }
  float GetPlayerDonations() const { return playerDonations_; }
  void SetPlayerDonations(float donations) { playerDonations_ = donations; }
  float GetOpponentDonations() const { return opponentDonations_; }
  void SetOpponentDonations(float donations) { opponentDonations_ = donations; }
  float GetPlayerHistory(int32_t index) const;
  void SetPlayerHistory(int32_t index, float value);
  float GetOpponentHistory(int32_t index) const;
  void SetOpponentHistory(int32_t index, float value);
  // The donor of the slot (0 to 3), or null for an empty slot or no slot.
  SIM_Donor* GetDonor(int32_t slot) const;
  // A saved game's donor (null empties the slot).
  void SetDonor(int32_t slot, std::unique_ptr<SIM_Donor> donor);
  int32_t GetVacancyTimer(int32_t slot) const;
  void SetVacancyTimer(int32_t slot, int32_t turns);
  float GetRelativeSpendEffect() const { return relativeSpendEffect_; }
  // A saved game's pull: the funds may have moved since it was worked out
  // (spending, an election won), so PostLoad keeps it rather than working
  // it out again from them.
  void SetRelativeSpendEffect(float effect) {
    relativeSpendEffect_ = effect;
    relativeSpendRead_ = true;
  }

 private:
  // The members' rates as the tuning had them at its last revision.
  void RefreshMemberRates() const;

  float playerFunds_ = 0.0f;
  float opponentFunds_ = 0.0f;
  float playerDonations_ = 0.0f;
  float opponentDonations_ = 0.0f;
  mutable float memberRateMin_ = 0.0f;
  mutable float memberRateMax_ = 0.0f;
  mutable uint32_t memberRatesRevision_ = 0;
  float playerHistory_[kHistorySize] = {};
  float opponentHistory_[kHistorySize] = {};
  std::unique_ptr<SIM_Donor> donors_[kDonorSlots];
  int32_t vacancyTimers_[kDonorSlots] = {};
  float relativeSpendEffect_ = 0.0f;
  bool relativeSpendRead_ = false;
};

// The single SIM_Fundraising, created on first use.
SIM_Fundraising* SIM_GetFundraising();
