// How a voter joins and leaves voter groups, income groups, pressure groups
// and parties, and the voter's own turn.
#include "SIM_Voter.h"

#include "SIM_ExtremistGroup.h"
#include "SIM_GameState.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "Utils.h"

#include <algorithm>
#include <iterator>

namespace {

// The part of the way a voter's sympathy for a party moves each turn
// towards how far the voter leans to that party's side.
const SIM_Tuning kPartySympathyStep("PARTY_SYMPATHY_STEP");
// The young are readier to protest, the retired less so.
const SIM_Tuning kYoungSkew("MILITANCY_YOUNG_SKEW");
const SIM_Tuning kRetiredSkew("MILITANCY_RETIRED_SKEW");
// How strongly a voter must care about a protest group's cause to join it.
const SIM_Tuning kPressureGroupJoin("PRESSUREGROUP_JOIN_THRESHHOLD");

SIM_VoterRules gRules;
bool gRulesRead = false;

float GlobalValue(int32_t slot) {
  const SIM_Neuron* global = SIM_GetSimulation()->GetGlobal(slot);
  return global ? global->GetValue() : 0.0f;
}

}  // namespace

// --- The rules of the turn -------------------------------------------------------

const SIM_VoterRules& SIM_Voter::Rules() {
  // The store lives as long as the process.
  static const SIM_SimulationConfig* const config = SIM_GetSimConfig();
  if (!gRulesRead || config->Revision() != gRules.revision) RefreshRules();
  return gRules;
}

void SIM_Voter::RefreshRules() {
  SIM_VoterRules rules;
  rules.membershipThreshold = SIM_GetVoterManager()->GetMembershipThreshold();
  rules.partySympathyStep = kPartySympathyStep.Get();
  rules.youngSkew = kYoungSkew.Get();
  rules.retiredSkew = kRetiredSkew.Get();
  rules.pressureGroupJoin = kPressureGroupJoin.Get();
  rules.campaignOn = SIM_GameState::IsCampaignOn();
  // Reading may have loaded the store: the revision after it is the one read.
  rules.revision = SIM_GetSimConfig()->Revision();
  gRules = rules;
  gRulesRead = true;
}

SIM_VoterTurn SIM_Voter::TurnNow() {
  SIM_VoterTurn turn;
  turn.rules = &Rules();
  const SIM_VoterManager* manager = SIM_GetVoterManager();
  turn.poor = manager->GetPoor();
  turn.middle = manager->GetMiddleIncome();
  turn.wealthy = manager->GetWealthy();
  turn.socialist = manager->GetSocialist();
  turn.capitalist = manager->GetCapitalist();
  turn.liberal = manager->GetLiberal();
  turn.conservatives = manager->GetConservatives();
  turn.socialism = GlobalValue(SIM_Simulation::GLOBAL_SOCIALISM);
  turn.liberalism = GlobalValue(SIM_Simulation::GLOBAL_LIBERALISM);
  // A threshold that is no number lets nobody in: it bounds nothing.
  turn.organisationsInSet = true;
  for (const auto& group : SIM_GetPressureGroups()->GetGroups()) {
    if (OrganisationBit(group.get()) == 0) turn.organisationsInSet = false;
    if (group->IsExtremist()) {
      const float join =
          static_cast<const SIM_ExtremistGroup*>(group.get())->GetJoinRadicalisation();
      if (join < turn.lowestExtremistJoin) turn.lowestExtremistJoin = join;
    } else {
      const float threshold =
          static_cast<const SIM_PressureGroup*>(group.get())->GetApprovalThreshold();
      if (threshold > turn.highestProtestThreshold) turn.highestProtestThreshold = threshold;
    }
  }
  return turn;
}

// --- The voter's record of its groups -----------------------------------------

int32_t SIM_Voter::MakeSlot(SIM_VoterType* group) {
  const size_t index = static_cast<size_t>(group->GetIndex());
  if (index >= links_.size()) {
    // Room for every group at once: the record is made group by group.
    const size_t groups = static_cast<size_t>(SIM_GetVoterManager()->GetVoterTypeCount());
    links_.reserve(std::max(groups, index + 1));
    slots_.reserve(std::max(groups, index + 1));
    links_.resize(index + 1);
    slots_.resize(index + 1);
  }
  if (slots_[index].frequency != group->GetFrequency()) {
    bitsKnown_ = false;
    if (slots_[index].listed) groupsStale_ = true;
    links_[index] = GroupLinks{group};
    GroupSlot& slot = slots_[index];
    slot = GroupSlot{};
    slot.frequency = group->GetFrequency();
    slot.derived = group->IsDerived();
  }
  return static_cast<int32_t>(index);
}

void SIM_Voter::AddLinks(SIM_VoterType* group, SIM_NeuralEffect* link,
                         SIM_NeuralEffect* incomeLink) {
  ++seenInputs_;
  if (incomeLink) ++seenIncomeInputs_;
  if (group->GetIndex() < 0) {
    slotsInOrder_ = false;
    return;
  }
  // Links come group by group, in the groups' order.
  for (size_t i = static_cast<size_t>(group->GetIndex()); i < links_.size(); ++i)
    if (links_[i].link != nullptr) slotsInOrder_ = false;
  const size_t index = static_cast<size_t>(MakeSlot(group));
  GroupLinks& links = links_[index];
  GroupSlot& slot = slots_[index];
  // The first link from a group is the one a search would find.
  if (links.link == nullptr) {
    links.link = link;
    slot.strength = link->GetMultiplier();
    slot.linked = true;
  } else {
    slotsInOrder_ = false;
  }
  if (incomeLink == nullptr) return;
  if (links.incomeLink == nullptr) {
    links.incomeLink = incomeLink;
    slot.incomeWeight = incomeLink->GetMultiplier();
    slot.incomeLinked = true;
    bitsKnown_ = false;
  } else {
    slotsInOrder_ = false;
  }
}

void SIM_Voter::AddLinksOfEveryGroup(SIM_NeuralEffect* const* made, bool incomeLinks) {
  const std::vector<std::unique_ptr<SIM_VoterType>>& groups =
      SIM_GetVoterManager()->GetVoterTypes();
  const size_t count = groups.size();
  const size_t perGroup = incomeLinks ? 2 : 1;
  // A voter with no record yet, and groups at their places, take theirs in
  // one go; otherwise group by group.
  bool fresh = links_.empty() && slots_.empty();
  for (size_t i = 0; fresh && i < count; ++i)
    fresh = groups[i]->GetIndex() == static_cast<int32_t>(i);
  if (!fresh) {
    for (size_t i = 0; i < count; ++i)
      AddLinks(groups[i].get(), made[i * perGroup], incomeLinks ? made[i * perGroup + 1] : nullptr);
    return;
  }
  links_.resize(count);
  slots_.resize(count);
  bitsKnown_ = false;
  seenInputs_ += count;
  if (incomeLinks) seenIncomeInputs_ += count;
  for (size_t i = 0; i < count; ++i) {
    SIM_VoterType* group = groups[i].get();
    SIM_NeuralEffect* link = made[i * perGroup];
    SIM_NeuralEffect* incomeLink = incomeLinks ? made[i * perGroup + 1] : nullptr;
    links_[i] = GroupLinks{group, link, incomeLink};
    GroupSlot& slot = slots_[i];
    slot.frequency = group->GetFrequency();
    slot.derived = group->IsDerived();
    slot.strength = link->GetMultiplier();
    slot.linked = true;
    if (incomeLink != nullptr) {
      slot.incomeWeight = incomeLink->GetMultiplier();
      slot.incomeLinked = true;
    }
  }
}

void SIM_Voter::ForgetGroup(const SIM_VoterType* group) {
  const int32_t index = SlotOf(group);
  if (index >= 0) {
    links_[static_cast<size_t>(index)] = GroupLinks{};
    slots_[static_cast<size_t>(index)] = GroupSlot{};
    bitsKnown_ = false;
  }
  looseGroups_.erase(
      std::remove_if(looseGroups_.begin(), looseGroups_.end(),
                     [group](const LooseGroup& loose) { return loose.group == group; }),
      looseGroups_.end());
  groupsStale_ = true;
}

bool SIM_Voter::SlotsInOrder() const {
  return slotsInOrder_ && GetInputs().size() == seenInputs_ &&
         (incomeNeuron_ == nullptr || incomeNeuron_->GetInputs().size() == seenIncomeInputs_);
}

void SIM_Voter::CheckSlots() {
  const size_t incomeInputs = incomeNeuron_ ? incomeNeuron_->GetInputs().size() : 0;
  if (GetInputs().size() != seenInputs_ || incomeInputs != seenIncomeInputs_) RebuildSlots();
}

// The long way, as the links are: the first input from each group, in the
// inputs' order.
void SIM_Voter::RebuildSlots() {
  bitsKnown_ = false;
  for (size_t i = 0; i < links_.size(); ++i) {
    links_[i].link = nullptr;
    links_[i].incomeLink = nullptr;
    slots_[i].strength = 0.0f;
    slots_[i].incomeWeight = 0.0f;
    slots_[i].linked = false;
    slots_[i].incomeLinked = false;
  }
  slotsInOrder_ = true;
  int32_t last = -1;
  for (SIM_NeuralEffect* input : GetInputs()) {
    SIM_VoterType* group = SIM_VoterType::FromNeuron(input->GetHost());
    if (group == nullptr || group->GetIndex() < 0 || group->GetIndex() <= last) {
      slotsInOrder_ = false;
      continue;
    }
    last = group->GetIndex();
    const size_t index = static_cast<size_t>(MakeSlot(group));
    links_[index].link = input;
    slots_[index].strength = input->GetMultiplier();
    slots_[index].linked = true;
  }
  if (incomeNeuron_ != nullptr) {
    for (SIM_NeuralEffect* input : incomeNeuron_->GetInputs()) {
      size_t owner = links_.size();
      for (size_t i = 0; i < links_.size(); ++i)
        if (links_[i].group != nullptr && links_[i].group->GetIncome() == input->GetHost())
          owner = i;
      if (owner == links_.size() || links_[owner].incomeLink != nullptr) {
        slotsInOrder_ = false;
        continue;
      }
      links_[owner].incomeLink = input;
      slots_[owner].incomeWeight = input->GetMultiplier();
      slots_[owner].incomeLinked = true;
    }
  }
  seenInputs_ = GetInputs().size();
  seenIncomeInputs_ = incomeNeuron_ ? incomeNeuron_->GetInputs().size() : 0;
}

void SIM_Voter::SetStrength(int32_t index, float strength) {
  GroupSlot& slot = slots_[static_cast<size_t>(index)];
  strength = NoNaN(strength);
  // Many strengths stay as they were from one turn to the next.
  if (SameBits(slot.strength, strength)) return;
  slot.strength = strength;
  links_[static_cast<size_t>(index)].link->SetMultiplier(strength);
}

void SIM_Voter::SetIncomeWeight(int32_t index, float weight) {
  GroupSlot& slot = slots_[static_cast<size_t>(index)];
  weight = NoNaN(weight);
  if (SameBits(slot.incomeWeight, weight)) return;
  slot.incomeWeight = weight;
  bitsKnown_ = false;
  links_[static_cast<size_t>(index)].incomeLink->SetMultiplier(weight);
}

void SIM_Voter::SetLinkMultiplier(SIM_NeuralEffect* link, float multiplier) {
  if (link == nullptr) return;
  link->SetMultiplier(multiplier);
  // A group's link keeps its record in step.
  for (size_t i = 0; i < links_.size(); ++i) {
    if (links_[i].link == link) slots_[i].strength = link->GetMultiplier();
    if (links_[i].incomeLink == link) {
      slots_[i].incomeWeight = link->GetMultiplier();
      bitsKnown_ = false;
    }
  }
}

void SIM_Voter::SetLinkStrength(SIM_VoterType* group, float strength) {
  const int32_t index = SlotOf(group);
  if (index >= 0 && slots_[static_cast<size_t>(index)].linked) {
    SetStrength(index, strength);
  } else if (group != nullptr) {
    SetLinkMultiplier(GetInputFromHost(group), strength);
  }
}

// --- Voter groups ----------------------------------------------------------------

void SIM_Voter::JoinGroup(SIM_VoterType* group) {
  if (group == nullptr) return;
  // A group is at most once in the list.
  if (group->GetIndex() >= 0) {
    GroupSlot& slot = slots_[static_cast<size_t>(MakeSlot(group))];
    if (slot.listed) return;
    slot.listed = true;
    slot.joined = ++joinCount_;
    listedBits_ |= SlotBit(static_cast<size_t>(group->GetIndex()));
  } else if (IsInGroup(group)) {
    return;
  } else {
    looseGroups_.push_back(LooseGroup{++joinCount_, group});
  }
  groupsStale_ = true;
}

void SIM_Voter::LeaveGroup(SIM_VoterType* group) {
  if (group == nullptr) return;
  const int32_t index = SlotOf(group);
  if (index >= 0) {
    GroupSlot& slot = slots_[static_cast<size_t>(index)];
    if (!slot.listed) return;
    slot.listed = false;
    listedBits_ &= ~SlotBit(static_cast<size_t>(index));
    groupsStale_ = true;
    return;
  }
  for (auto at = looseGroups_.begin(); at != looseGroups_.end(); ++at) {
    if (at->group != group) continue;
    looseGroups_.erase(at);
    groupsStale_ = true;
    return;
  }
}

// Join counts are unique to the voter: sorted by them, the groups stand in
// the order a list kept by joining at its end and leaving in place would
// hold them.
void SIM_Voter::ListGroups() const {
  groups_.clear();
  if (looseGroups_.empty() && slots_.size() <= kSlotBits) {
    // A voter's few groups, sorted as they are found; the list keeps its
    // room from one listing to the next.
    uint32_t joined[kSlotBits];
    size_t count = 0;
    groups_.reserve(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i].listed) continue;
      const uint32_t stamp = slots_[i].joined;
      SIM_VoterType* group = links_[i].group;
      groups_.push_back(group);
      size_t at = count++;
      for (; at > 0 && joined[at - 1] > stamp; --at) {
        joined[at] = joined[at - 1];
        groups_[at] = groups_[at - 1];
      }
      joined[at] = stamp;
      groups_[at] = group;
    }
    groupsStale_ = false;
    return;
  }
  std::vector<LooseGroup> joined;
  joined.reserve(slots_.size() + looseGroups_.size());
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].listed) joined.push_back(LooseGroup{slots_[i].joined, links_[i].group});
  joined.insert(joined.end(), looseGroups_.begin(), looseGroups_.end());
  std::sort(joined.begin(), joined.end(),
            [](const LooseGroup& a, const LooseGroup& b) { return a.joined < b.joined; });
  for (const LooseGroup& entry : joined) groups_.push_back(entry.group);
  groupsStale_ = false;
}

void SIM_Voter::QueueOverflow(bool join, SIM_VoterType* group) {
  pendingOverflow_.push_back(VGCHANGE{join, group});
  ++pendingCount_;
}

const SIM_Voter::VGCHANGE& SIM_Voter::GetPending(int32_t index) const {
  if (index < kInlinePending) return pendingInline_[index];
  return pendingOverflow_[static_cast<size_t>(index - kInlinePending)];
}

// The links are visited in the order of the voter's inputs, which is the
// order of the groups.
void SIM_Voter::ReconsiderVoterGroupMemberships() { Reconsider(Rules().membershipThreshold); }

void SIM_Voter::Reconsider(float threshold) {
  if (!SlotsInOrder()) {
    for (SIM_NeuralEffect* input : GetInputs()) {
      SIM_VoterType* group = SIM_VoterType::FromNeuron(input->GetHost());
      if (group == nullptr || group->IsDerived()) continue;
      const float strength = input->GetMultiplier() + group->GetFrequency()->GetValue();
      if (strength >= threshold) {
        if (!IsInGroup(group)) Queue(true, group);
      } else if (IsInGroup(group)) {
        Queue(false, group);
      }
    }
    return;
  }
  for (size_t i = 0; i < slots_.size(); ++i) {
    const GroupSlot& slot = slots_[i];
    if (!slot.linked || slot.derived) continue;
    // The frequency makes a group commoner or rarer for every voter at once.
    const float strength = slot.strength + slot.frequency->GetValue();
    if (strength >= threshold) {
      if (!slot.listed) Queue(true, links_[i].group);
    } else if (slot.listed) {
      Queue(false, links_[i].group);
    }
  }
}

void SIM_Voter::ResolvePending() {
  for (int32_t i = 0; i < pendingCount_; ++i) {
    const VGCHANGE& change = GetPending(i);
    const int32_t index = SlotOf(change.group);
    if (index < 0) {
      if (change.join) {
        change.group->AddMember(this);
        JoinGroup(change.group);
      } else {
        change.group->RemoveMember(this);
        LeaveGroup(change.group);
      }
      continue;
    }
    // As AddMember and JoinGroup, or RemoveMember and LeaveGroup, would do
    // them, by the slot found once.
    if (change.join) {
      EnterSlot(static_cast<size_t>(index));
    } else {
      LeaveSlot(static_cast<size_t>(index));
    }
  }
  pendingCount_ = 0;
  pendingOverflow_.clear();
}

void SIM_Voter::EnterSlot(size_t index) {
  GroupSlot& slot = slots_[index];
  SIM_VoterType* group = links_[index].group;
  if (slot.memberSlot < 0) {
    slot.memberSlot = static_cast<int32_t>(group->members_.size());
    group->members_.push_back(this);
    ++group->memberCount_;
  }
  if (!slot.listed) {
    slot.listed = true;
    slot.joined = ++joinCount_;
    listedBits_ |= SlotBit(index);
    groupsStale_ = true;
  }
}

void SIM_Voter::LeaveSlot(size_t index) {
  GroupSlot& slot = slots_[index];
  // Most changes a turn queues leave a group the voter is not in.
  if (!slot.listed && slot.memberSlot < 0) return;
  SIM_VoterType* group = links_[index].group;
  if (slot.memberSlot >= 0) {
    group->members_[static_cast<size_t>(slot.memberSlot)] = nullptr;
    slot.memberSlot = -1;
    --group->memberCount_;
    group->CompactWhenSparse();
  }
  if (!slot.listed) return;
  slot.listed = false;
  listedBits_ &= ~SlotBit(index);
  groupsStale_ = true;
}

// ForceVoter, by the group's slot when the voter has one.
void SIM_Voter::Force(SIM_VoterType* group, float strength, float threshold) {
  const int32_t index = SlotOf(group);
  if (index < 0 || !slots_[static_cast<size_t>(index)].linked) {
    if (group) group->ForceVoter(this, strength);
    return;
  }
  SetStrength(index, strength);
  const bool member = slots_[static_cast<size_t>(index)].listed;
  if (strength > threshold) {
    if (!member) EnterSlot(static_cast<size_t>(index));
  } else if (member) {
    LeaveSlot(static_cast<size_t>(index));
  }
}

void SIM_Voter::ProcessSocialism() {
  const SIM_VoterTurn turn = TurnNow();
  const float s = (innateSocialism_ + turn.socialism) * 0.5f;
  Force(turn.socialist, s, turn.rules->membershipThreshold);
  Force(turn.capitalist, 1.0f - s, turn.rules->membershipThreshold);
}

void SIM_Voter::ProcessLiberalism() {
  const SIM_VoterTurn turn = TurnNow();
  const float l = (innateLiberalism_ + turn.liberalism) * 0.5f;
  Force(turn.liberal, l, turn.rules->membershipThreshold);
  Force(turn.conservatives, 1.0f - l, turn.rules->membershipThreshold);
}

// ProcessLiberalism, then ProcessSocialism.
void SIM_Voter::Lean(const SIM_VoterTurn& turn) {
  const float threshold = turn.rules->membershipThreshold;
  const float l = (innateLiberalism_ + turn.liberalism) * 0.5f;
  Force(turn.liberal, l, threshold);
  Force(turn.conservatives, 1.0f - l, threshold);
  const float s = (innateSocialism_ + turn.socialism) * 0.5f;
  Force(turn.socialist, s, threshold);
  Force(turn.capitalist, 1.0f - s, threshold);
}

void SIM_Voter::RationaliseInputs() {
  ProcessLiberalism();
  ProcessSocialism();
  const float threshold = Rules().membershipThreshold;
  // A strong membership of one group moves the voter's links from others;
  // a link moved here counts with its new strength when its turn comes.
  auto adjust = [this](const SIM_VoterType* group) {
    for (const SIM_VoterType::VoteGroupMod& adjuster : group->GetAdjusters()) {
      const int32_t other = SlotOf(adjuster.group);
      if (other >= 0 && slots_[static_cast<size_t>(other)].linked) {
        SetStrength(other, Clamp01(slots_[static_cast<size_t>(other)].strength + adjuster.delta));
      } else if (SIM_NeuralEffect* input = GetInputFromName(adjuster.name)) {
        SetLinkMultiplier(input, Clamp01(input->GetMultiplier() + adjuster.delta));
      }
    }
  };
  if (!SlotsInOrder()) {
    for (SIM_NeuralEffect* input : GetInputs()) {
      const SIM_VoterType* group = SIM_VoterType::FromNeuron(input->GetHost());
      if (group != nullptr && input->GetMultiplier() >= threshold) adjust(group);
    }
    return;
  }
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].linked && slots_[i].strength >= threshold) adjust(links_[i].group);
  }
}

// --- Pressure groups -------------------------------------------------------------

// Groups keep their places in the manager's list all game.
uint64_t SIM_Voter::OrganisationBit(const SIM_PressureGroupBase* group) {
  if (group == nullptr) return 0;
  const uint32_t index = static_cast<uint32_t>(group->GetIndex());
  return index < 64 ? uint64_t{1} << index : 0;
}

bool SIM_Voter::IsInOrganisation(const SIM_PressureGroupBase* group) const {
  const uint64_t bit = OrganisationBit(group);
  if (bit != 0) return (organisationBits_ & bit) != 0;
  return std::find(organisations_.begin(), organisations_.end(), group) != organisations_.end();
}

int32_t& SIM_Voter::OrganisationPlace(int32_t index) {
  const size_t at = static_cast<size_t>(index);
  if (at >= organisationPlaces_.size()) {
    const size_t groups = SIM_GetPressureGroups()->GetGroups().size();
    organisationPlaces_.resize(std::max(groups, at + 1), -1);
  }
  return organisationPlaces_[at];
}

int32_t* SIM_Voter::FindOrganisationPlace(int32_t index) {
  const size_t at = static_cast<size_t>(index);
  return at < organisationPlaces_.size() ? &organisationPlaces_[at] : nullptr;
}

// A voter in no organisation, too content for every protest and too calm
// for every extremist group, is passed over by each group's rule below.
bool SIM_Voter::OutsideEveryOrganisation(const SIM_VoterTurn& turn) const {
  return turn.organisationsInSet && organisationBits_ == 0 &&
         approval_ > turn.highestProtestThreshold && !(radicalisation_ > turn.lowestExtremistJoin);
}

// In the manager's order, so an extremist group listed after its parent
// sees this turn's protesters.
void SIM_Voter::ConsiderOrganisationMemberships() {
  for (const auto& group : SIM_GetPressureGroups()->GetGroups()) {
    // Most voters are outside a group and too content, or too calm, to
    // join it: the rules below would change nothing.
    const uint64_t bit = OrganisationBit(group.get());
    const bool outside = bit != 0 && (organisationBits_ & bit) == 0;
    if (group->IsExtremist()) {
      auto* extremist = static_cast<SIM_ExtremistGroup*>(group.get());
      if (outside && !(radicalisation_ > extremist->GetJoinRadicalisation())) continue;
      ConsiderExtremistGroup(extremist);
    } else {
      auto* protest = static_cast<SIM_PressureGroup*>(group.get());
      if (outside && !(approval_ <= protest->GetApprovalThreshold())) continue;
      ConsiderProtestGroup(protest);
    }
  }
}

void SIM_Voter::ReadOrganisationRules(SIM_VoterTurn& turn,
                                      std::vector<SIM_OrganisationRule>& rules) {
  rules.clear();
  turn.organisationRules = nullptr;
  turn.organisationRuleCount = 0;
  if (!turn.organisationsInSet) return;
  for (const auto& group : SIM_GetPressureGroups()->GetGroups()) {
    SIM_OrganisationRule rule;
    rule.group = group.get();
    rule.bit = OrganisationBit(group.get());
    rule.extremist = group->IsExtremist();
    if (rule.extremist) {
      rule.threshold = static_cast<const SIM_ExtremistGroup*>(group.get())->GetJoinRadicalisation();
    } else {
      const auto* protest = static_cast<const SIM_PressureGroup*>(group.get());
      rule.threshold = protest->GetApprovalThreshold();
      rule.militancy = protest->GetMinimumMilitancy();
      rule.base = protest->GetVoterType();
    }
    rules.push_back(rule);
  }
  turn.organisationRules = rules.data();
  turn.organisationRuleCount = rules.size();
}

// As ConsiderOrganisationMemberships and ConsiderProtestGroup judge, by the
// rules read once for the round: no voter's step moves a group's thresholds.
void SIM_Voter::ConsiderOrganisationMemberships(const SIM_VoterTurn& turn) {
  if (turn.organisationRules == nullptr) {
    ConsiderOrganisationMemberships();
    return;
  }
  const float join = turn.rules->pressureGroupJoin;
  for (size_t i = 0; i < turn.organisationRuleCount; ++i) {
    const SIM_OrganisationRule& rule = turn.organisationRules[i];
    const bool inside = (organisationBits_ & rule.bit) != 0;
    if (rule.extremist) {
      if (!inside && !(radicalisation_ > rule.threshold)) continue;
      ConsiderExtremistGroup(static_cast<SIM_ExtremistGroup*>(rule.group));
      continue;
    }
    auto* group = static_cast<SIM_PressureGroup*>(rule.group);
    if (inside) {
      if (approval_ >= rule.threshold || rule.base == nullptr || !Listed(rule.base))
        LeaveOrganisation(group);
      continue;
    }
    if (approval_ <= rule.threshold && militancy_ >= rule.militancy && rule.base != nullptr &&
        Listed(rule.base) && CauseWeight(*group) > join)
      JoinOrganisation(group);
  }
}

// Discontented, militant members of the group's voter group who care about
// its cause join; a member leaves once content again, or once out of the
// voter group.
void SIM_Voter::ConsiderProtestGroup(SIM_PressureGroup* group) {
  if (group == nullptr) return;
  const float threshold = group->GetApprovalThreshold();
  const SIM_VoterType* base = group->GetVoterType();
  if (IsInOrganisation(group)) {
    if (approval_ >= threshold || base == nullptr || !Listed(base)) LeaveOrganisation(group);
    return;
  }
  // The cheap tests first: most voters are content or calm.
  if (approval_ <= threshold && militancy_ >= group->GetMinimumMilitancy() && base != nullptr &&
      Listed(base) && CauseWeight(*group) > Rules().pressureGroupJoin)
    JoinOrganisation(group);
}

// IsSuitableForJoining's sum, in the order of the influences.
float SIM_Voter::CauseWeight(const SIM_PressureGroup& group) const {
  float sum = 0.0f;
  for (const SIM_PressureGroup::SIM_PGInfluence& influence : group.GetInfluences()) {
    if (influence.group == nullptr) continue;
    const int32_t slot = SlotOf(influence.group);
    if (slot < 0) {
      if (IsInGroup(influence.group)) sum += GetMembership(influence.group) * influence.weight;
    } else if (slots_[static_cast<size_t>(slot)].listed) {
      sum += Membership(slots_[static_cast<size_t>(slot)]) * influence.weight;
    }
  }
  return sum;
}

bool SIM_Voter::Listed(const SIM_VoterType* group) const {
  const int32_t slot = SlotOf(group);
  return slot >= 0 ? slots_[static_cast<size_t>(slot)].listed : IsInGroup(group);
}

// The most radical, militant protesters of the parent group join; a member
// leaves when it calms down or leaves the parent.
void SIM_Voter::ConsiderExtremistGroup(SIM_ExtremistGroup* group) {
  if (group == nullptr) return;
  const SIM_PressureGroupBase* parent = group->GetParent();
  if (IsInOrganisation(group)) {
    if (group->GetLeaveRadicalisation() > radicalisation_ || parent == nullptr ||
        !IsInOrganisation(parent))
      LeaveOrganisation(group);
    return;
  }
  if (radicalisation_ > group->GetJoinRadicalisation() &&
      militancy_ > group->GetMinimumMilitancy() && parent != nullptr && IsInOrganisation(parent))
    JoinOrganisation(group);
}

void SIM_Voter::JoinOrganisation(SIM_PressureGroupBase* group) {
  if (group == nullptr) return;
  group->Join(this);
  organisations_.push_back(group);
  organisationBits_ |= OrganisationBit(group);
}

void SIM_Voter::LeaveOrganisation(SIM_PressureGroupBase* group) {
  if (group == nullptr) return;
  group->Leave(this);
  const uint64_t bit = OrganisationBit(group);
  // Out of the set, out of the list: nothing to search for.
  if (bit != 0 && (organisationBits_ & bit) == 0) return;
  organisationBits_ &= ~bit;
  organisations_.erase(std::remove(organisations_.begin(), organisations_.end(), group),
                       organisations_.end());
}

void SIM_Voter::ChangeRadicalisation(float amount) {
  radicalisation_ = Clamp01(radicalisation_ + amount * militancy_);
}

void SIM_Voter::SkewMilitancy(SIM_VoterType* young, SIM_VoterType* retired) {
  const SIM_VoterRules& rules = Rules();
  if (young && IsInGroup(young)) {
    militancy_ = Clamp01(militancy_ * rules.youngSkew);
  } else if (retired && IsInGroup(retired)) {
    militancy_ = Clamp01(militancy_ * rules.retiredSkew);
  }
}

// --- Parties ---------------------------------------------------------------------

// A voter leans to the player's party as far as its approval lies above an
// even opinion (1 at full approval), to the opposition as far as it lies
// below; each sympathy moves part of the way towards its leaning every
// turn, so it follows the mood a few turns behind and only one side's can
// grow at a time. Who joins is the parties' to say, by these sympathies.
void SIM_Voter::ConsiderPartyMembership(int32_t turns) { ConsiderParty(turns, Rules()); }

void SIM_Voter::ConsiderParty(int32_t turns, const SIM_VoterRules& rules) {
  const float lean = (approval_ - 0.5f) * 2.0f;
  const float step = Clamp01(rules.partySympathyStep);
  // What is left of the distance after the turns, turn by turn as a game
  // would take them.
  float left = 1.0f;
  for (int32_t turn = 0; turn < turns; ++turn) left *= 1.0f - step;
  const float moved = 1.0f - left;
  oppositionSympathy_ =
      Clamp01(oppositionSympathy_ + (Clamp01(-lean) - oppositionSympathy_) * moved);
  playerSympathy_ = Clamp01(playerSympathy_ + (Clamp01(lean) - playerSympathy_) * moved);
}

// --- The voter's turn ------------------------------------------------------------

// The voter's value was recomputed by the turn's neural pass already.
void SIM_Voter::NextTurn() { NextTurn(TurnNow()); }

void SIM_Voter::NextTurn(const SIM_VoterTurn& turn) {
  CheckSlots();
  Lean(turn);
  if (SlotsInOrder() && incomeNeuron_ != nullptr) {
    // The income links are weighed early: nobody reads them before the
    // income is taken.
    ReviewAndWeigh(turn);
    if (!OutsideEveryOrganisation(turn)) ConsiderOrganisationMemberships();
    ConsiderParty(1, *turn.rules);
    TakeIncome(turn);
  } else {
    Reconsider(turn.rules->membershipThreshold);
    if (!OutsideEveryOrganisation(turn)) ConsiderOrganisationMemberships();
    ConsiderParty(1, *turn.rules);
    UpdateIncome(turn);
  }
  ResolvePending();
  CalculateApproval();
}

void SIM_Voter::PrefetchTurn() const {
  auto ask = [](const void* start, size_t bytes) {
    const char* at = static_cast<const char*>(start);
    for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(at + offset);
  };
  ask(this, sizeof(SIM_Voter));
  ask(slots_.data(), slots_.size() * sizeof(GroupSlot));
  if (incomeNeuron_) ask(incomeNeuron_.get(), sizeof(SIM_Neuron));
}

// The pre-run of a new game forces no ideology and forms no party.
void SIM_Voter::PreSimulatedNextTurn() { PreSimulatedNextTurn(TurnNow()); }

void SIM_Voter::PreSimulatedNextTurn(const SIM_VoterTurn& turn) {
  CheckSlots();
  if (SlotsInOrder() && incomeNeuron_ != nullptr) {
    ReviewAndWeigh(turn);
    CalculateApproval();
    if (!OutsideEveryOrganisation(turn)) ConsiderOrganisationMemberships(turn);
    TakeIncome(turn);
  } else {
    Reconsider(turn.rules->membershipThreshold);
    CalculateApproval();
    if (!OutsideEveryOrganisation(turn)) ConsiderOrganisationMemberships(turn);
    UpdateIncome(turn);
  }
  ResolvePending();
}

void SIM_Voter::PreLoad() {
  const std::vector<float> none(static_cast<size_t>(SIM_GetVoterManager()->GetVoterTypeCount()),
                                0.0f);
  PreLoad(none.data());
}

void SIM_Voter::PreLoad(const float* strengths) {
  SIM_VoterType::CreateDummyLinks(this, strengths);
}

void SIM_Voter::PostLoad() {
  const SIM_VoterTurn turn = TurnNow();
  CheckSlots();
  Reconsider(turn.rules->membershipThreshold);
  UpdateIncome(turn);
  ResolvePending();
  CalculateApproval();
}
