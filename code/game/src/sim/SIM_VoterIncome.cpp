// A voter's income: the weights of its income links, the income they give
// and the income band it joins. The rest of the voter's turn is in
// SIM_VoterMemberships.cpp.
#include "SIM_Voter.h"

#include "SIM_NeuralEffect.h"
#include "SIM_VoterType.h"
#include "Utils.h"

// --- Income ----------------------------------------------------------------------

void SIM_Voter::WeighSlot(size_t index, float weight) {
  GroupSlot& slot = slots_[index];
  // Many weights stay as they were from one turn to the next.
  if (SameBits(slot.incomeWeight, weight)) return;
  slot.incomeWeight = weight;
  if (SameBits(weight, 0.0f)) {
    weightedBits_ &= ~SlotBit(index);
  } else {
    weightedBits_ |= SlotBit(index);
  }
  links_[index].incomeLink->SetMultiplier(weight);
}

// Reconsider, then WeighIncomeLinks with the income groups, slot by slot:
// the review queues in the order of the groups as before, and each income
// link takes the weight WeighIncomeLinks would give it.
void SIM_Voter::ReviewAndWeigh(const SIM_VoterTurn& turn) {
  const float threshold = turn.rules->membershipThreshold;
  const int32_t poorSlot = SlotOf(turn.poor);
  const int32_t middleSlot = SlotOf(turn.middle);
  const int32_t wealthySlot = SlotOf(turn.wealthy);
  // The income groups' slots; past the sets' end, none is skipped.
  const size_t count = slots_.size();
  if (count > kSlotBits) {
    Reconsider(threshold);
    WeighIncomeLinks(turn.poor, turn.middle, turn.wealthy);
    return;
  }
  uint64_t bands = 0;
  for (const int32_t band : {poorSlot, middleSlot, wealthySlot})
    if (band >= 0) bands |= SlotBit(static_cast<size_t>(band));
  for (size_t i = 0; i < count; ++i) {
    const GroupSlot& slot = slots_[i];
    // The income link's weight: the membership (as Membership gives it) of
    // a group the voter is in, else +0.
    float weight = 0.0f;
    if (slot.linked) {
      if (slot.derived) {
        if (slot.listed) weight = NoNaN(slot.strength);
      } else {
        // The frequency makes a group commoner or rarer for every voter at once.
        const float strength = slot.strength + slot.frequency->GetValue();
        if (slot.listed) {
          if (!(strength >= threshold)) Queue(false, links_[i].group);
          weight = !(strength >= 0.0f) ? 0.0f : (strength > 1.0f ? 1.0f : strength);
        } else if (strength >= threshold) {
          Queue(true, links_[i].group);
        }
      }
    }
    // Many weights stay as they were from one turn to the next.
    if (SameBits(slot.incomeWeight, weight)) continue;
    if (!slot.incomeLinked || (bands & SlotBit(i)) != 0) continue;
    WeighSlot(i, weight);
  }
  // The income groups' own incomes by the innate income shape.
  if (poorSlot >= 0 && slots_[static_cast<size_t>(poorSlot)].incomeLinked)
    WeighSlot(static_cast<size_t>(poorSlot), NoNaN(innatePoorIncome_));
  if (middleSlot >= 0 && slots_[static_cast<size_t>(middleSlot)].incomeLinked)
    WeighSlot(static_cast<size_t>(middleSlot), NoNaN(innateMiddleIncome_));
  if (wealthySlot >= 0 && slots_[static_cast<size_t>(wealthySlot)].incomeLinked)
    WeighSlot(static_cast<size_t>(wealthySlot), NoNaN(innateWealthyIncome_));
}

void SIM_Voter::RefreshIncomeInputs() { WeighIncomeLinks(nullptr, nullptr, nullptr); }

void SIM_Voter::WeighIncomeLinks(SIM_VoterType* poor, SIM_VoterType* middle,
                                 SIM_VoterType* wealthy) {
  if (incomeNeuron_ == nullptr) return;
  if (!SlotsInOrder()) {
    for (SIM_NeuralEffect* input : incomeNeuron_->GetInputs()) SetLinkMultiplier(input, 0.0f);
    for (SIM_VoterType* group : GetGroups())
      SetLinkMultiplier(GetIncomeLinkFrom(group), GetMembership(group));
    if (poor) SetLinkMultiplier(GetIncomeLinkFrom(poor), innatePoorIncome_);
    if (middle) SetLinkMultiplier(GetIncomeLinkFrom(middle), innateMiddleIncome_);
    if (wealthy) SetLinkMultiplier(GetIncomeLinkFrom(wealthy), innateWealthyIncome_);
    return;
  }
  const int32_t poorSlot = SlotOf(poor);
  const int32_t middleSlot = SlotOf(middle);
  const int32_t wealthySlot = SlotOf(wealthy);
  // A voter earns like the groups it belongs to, as strongly as it belongs,
  // and from the income groups' own incomes by its innate income shape.
  // A link's weight is final at once; the links are independent, so the
  // order they are weighed in changes nothing.
  auto weigh = [this](size_t i, float weight) { WeighSlot(i, weight); };
  uint64_t bands = 0;
  for (const int32_t band : {poorSlot, middleSlot, wealthySlot})
    if (band >= 0) bands |= SlotBit(static_cast<size_t>(band));
  const size_t count = slots_.size();
  if (!bitsKnown_ || count > kSlotBits) {
    listedBits_ = 0;
    weightedBits_ = 0;
    for (size_t i = 0; i < count; ++i) {
      if (slots_[i].listed) listedBits_ |= SlotBit(i);
      if (!SameBits(slots_[i].incomeWeight, 0.0f)) weightedBits_ |= SlotBit(i);
    }
    for (size_t i = 0; i < count; ++i) {
      const GroupSlot& slot = slots_[i];
      if (!slot.incomeLinked) continue;
      const int32_t index = static_cast<int32_t>(i);
      if (index == poorSlot || index == middleSlot || index == wealthySlot) continue;
      weigh(i, slot.listed ? NoNaN(Membership(slot)) : 0.0f);
    }
    bitsKnown_ = count <= kSlotBits;
  } else {
    // Only a listed group's link, or one that still carries a weight, can
    // change: any other keeps its weight of +0.
    uint64_t visit = (listedBits_ | weightedBits_) & ~bands;
    while (visit != 0) {
      const size_t i = static_cast<size_t>(__builtin_ctzll(visit));
      visit &= visit - 1;
      const GroupSlot& slot = slots_[i];
      if (!slot.incomeLinked) continue;
      weigh(i, slot.listed ? NoNaN(Membership(slot)) : 0.0f);
    }
  }
  // The income groups' own incomes by the innate income shape.
  if (poorSlot >= 0 && slots_[static_cast<size_t>(poorSlot)].incomeLinked)
    weigh(static_cast<size_t>(poorSlot), NoNaN(innatePoorIncome_));
  if (middleSlot >= 0 && slots_[static_cast<size_t>(middleSlot)].incomeLinked)
    weigh(static_cast<size_t>(middleSlot), NoNaN(innateMiddleIncome_));
  if (wealthySlot >= 0 && slots_[static_cast<size_t>(wealthySlot)].incomeLinked)
    weigh(static_cast<size_t>(wealthySlot), NoNaN(innateWealthyIncome_));
}

void SIM_Voter::UpdateIncome() { UpdateIncome(TurnNow()); }

void SIM_Voter::UpdateIncome(const SIM_VoterTurn& turn) {
  WeighIncomeLinks(turn.poor, turn.middle, turn.wealthy);
  TakeIncome(turn);
}

void SIM_Voter::TakeIncome(const SIM_VoterTurn& turn) {
  SIM_VoterType* poor = turn.poor;
  SIM_VoterType* middle = turn.middle;
  SIM_VoterType* wealthy = turn.wealthy;
  const float earned = incomeNeuron_ ? incomeNeuron_->CalculateValue() : 0.0f;
  income_ = Clamp01(earned + incomePosition_);

  Queue(false, wealthy);
  Queue(false, middle);
  Queue(false, poor);
  const float p = Clamp01(GetSineMembership(kPoorLow, kPoorHigh, income_));
  const float m = Clamp01(GetSineMembership(kMiddleLow, kMiddleHigh, income_));
  const float w = Clamp01(GetSineMembership(kWealthyLow, kWealthyHigh, income_));
  // A voter in an income group belongs to it at least as strongly as the
  // threshold asks.
  const float threshold = turn.rules->membershipThreshold;
  auto add = [this, threshold](SIM_VoterType* group, float shape) {
    if (group == nullptr) return;
    Queue(true, group);
    SetLinkStrength(group, Clamp01(threshold + (1.0f - threshold) * shape));
  };
  // Ties between the middle band and another go to the middle.
  if (p > m && p > w) {
    add(poor, p);
    RemoveFromIncomeGroup(middle, 0.0f);
    RemoveFromIncomeGroup(wealthy, 0.0f);
  } else if (m >= p && m >= w) {
    RemoveFromIncomeGroup(poor, 0.0f);
    add(middle, m);
    RemoveFromIncomeGroup(wealthy, 0.0f);
  } else if (w > m && w > p) {
    RemoveFromIncomeGroup(poor, 0.0f);
    RemoveFromIncomeGroup(middle, 0.0f);
    add(wealthy, w);
  }
}

// A voter in an income group belongs to it at least as strongly as the
// threshold asks.
void SIM_Voter::AddToIncomeGroup(SIM_VoterType* group, float shape) {
  if (group == nullptr) return;
  Queue(true, group);
  const float threshold = Rules().membershipThreshold;
  SetLinkStrength(group, Clamp01(threshold + (1.0f - threshold) * shape));
}

void SIM_Voter::RemoveFromIncomeGroup(SIM_VoterType* group, float /*unused*/) {
  if (group) SetLinkStrength(group, 0.0f);
}
