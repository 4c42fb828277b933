#include "SIM_PressureGroup.h"

#include "CSV.h"
#include "SIM_MissionOptions.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>

namespace {

// Strength a group gains per member each turn...
const SIM_Tuning kStrengthMultiplier("PRESSURE_GROUP_STRENGTH_MULTIPLIER");
// ...and the most it may hold per member.
const SIM_Tuning kStrengthCap("PRESSURE_GROUP_STRENGTH_CAP");
// Below this happiness of its voter group a protest group radicalises its
// members, at the full rate only below the second level too...
const SIM_Tuning kRadicalRises("PROTEST_RADICAL_RISES");
const SIM_Tuning kRadicalBelowBaseGroup("PROTEST_RADICAL_BELOW_BASEGROUP");
// ...and above this one they calm down.
const SIM_Tuning kRadicalDeclines("PROTEST_RADICAL_DECLINES");

// The cells of a row.
enum Column : size_t {
  kName = 1,
  kGUIName = 3,
  kKeptNumber = 4,
  kApprovalThreshold = 5,
  kMinimumMilitancy = 6,
  kBaseThreat = 7,
  kFirstText = 8,
  kVoterGroup = 11,
  kTwelfth = 12,
  kThirteenth = 13,
  kInfluences = 14,
};

const std::string kNoText;

// The member list is compacted once it holds more gaps than members (and
// more than a few).
constexpr size_t kFewGaps = 32;

}  // namespace

// --- The base ----------------------------------------------------------------------

void SIM_PressureGroupBase::Initialise(const std::string&) {}

std::vector<std::string> SIM_PressureGroupBase::SplitRow(const std::string& row) {
  std::vector<std::string> cells;
  CSV reader;
  reader.Initialise(row.c_str(), ',');
  while (!reader.Finished()) cells.push_back(reader.GetNextString());
  return cells;
}

float SIM_PressureGroupBase::Number(const std::vector<std::string>& cells, size_t index) {
  if (index >= cells.size()) return 0.0f;
  return static_cast<float>(StringToDoubleC(cells[index].c_str()));
}

void SIM_PressureGroupBase::ReadCommonCells(const std::vector<std::string>& cells, const char* file,
                                            int line) {
  auto text = [&cells](size_t index) { return index < cells.size() ? cells[index] : kNoText; };
  name_ = text(kName);
  guiName_ = text(kGUIName);
  minimumMilitancy_ = Number(cells, kMinimumMilitancy);
  baseThreatLevel_ = Number(cells, kBaseThreat);
  for (int32_t i = 0; i < kTextCount; ++i) texts_[i] = text(kFirstText + static_cast<size_t>(i));
  voterType_ = SIM_GetVoterManager()->GetVoterTypeByName(text(kVoterGroup));
  TalmericAssert(voterType_ != nullptr, file, line, "PBaseGroup");
}

void SIM_PressureGroupBase::Translate(const std::string& copyRow) {
  const std::vector<std::string> cells = SplitRow(copyRow);
  if (kGUIName < cells.size()) guiName_ = cells[kGUIName];
  for (int32_t i = 0; i < kTextCount; ++i) {
    const size_t index = kFirstText + static_cast<size_t>(i);
    if (index < cells.size()) texts_[i] = cells[index];
  }
}

void SIM_PressureGroupBase::ComputeThreatStrengthLimit() {
  const float voters = static_cast<float>(SIM_GetVoterManager()->GetVotersToCreate());
  threatStrengthLimit_ = (1.0f - minimumMilitancy_) * voters;
}

// With no limit there is nothing to divide by: any strength at all is the
// whole threat, none is no threat (0/0 is no number, and no NaN is kept).
float SIM_PressureGroupBase::ThreatShare(float strength, float limit) {
  if (limit == 0.0f) return strength > 0.0f ? 1.0f : 0.0f;
  return Clamp01(strength / limit);
}

void SIM_PressureGroupBase::RecalculateThreat() {
  threat_ = ThreatShare(strength_, threatStrengthLimit_) * baseThreatLevel_;
}

// Strength builds with the membership, up to a cap per member, so a group
// that loses its members loses its strength with them.
void SIM_PressureGroupBase::NextTurn() {
  const uint32_t members = static_cast<uint32_t>(memberCount_);
  const float n = static_cast<float>(members);
  strength_ += kStrengthMultiplier.Get() * n;
  const float cap = kStrengthCap.Get() * n;
  if (strength_ > cap) strength_ = cap;
  if (!(strength_ == strength_)) strength_ = 0.0f;
  RecalculateThreat();
  if (members < membersLastTurn_) {
    trend_ = TREND_FELL;
  } else if (members > membersLastTurn_) {
    trend_ = TREND_GREW;
  } else {
    trend_ = TREND_SAME;
  }
  membersLastTurn_ = members;
}

// A place is the voter's only while the list holds the voter there (a
// voter of the pool may remember a group of a past game).
bool SIM_PressureGroupBase::Holds(const SIM_Voter* voter, int32_t place) const {
  return place >= 0 && static_cast<size_t>(place) < members_.size() &&
         members_[static_cast<size_t>(place)] == voter;
}

void SIM_PressureGroupBase::Join(SIM_Voter* voter) {
  if (voter == nullptr) return;
  if (index_ >= 0) {
    int32_t& place = voter->OrganisationPlace(index_);
    if (Holds(voter, place)) {
      repeats_ = true;
    } else {
      place = static_cast<int32_t>(members_.size());
    }
  }
  members_.push_back(voter);
  ++memberCount_;
}

void SIM_PressureGroupBase::Leave(SIM_Voter* voter) {
  if (index_ >= 0 && voter != nullptr && !repeats_) {
    // The voter knows its place: the gap it leaves keeps everyone else's.
    int32_t* place = voter->FindOrganisationPlace(index_);
    if (place == nullptr || !Holds(voter, *place)) return;
    members_[static_cast<size_t>(*place)] = nullptr;
    *place = -1;
    --memberCount_;
  } else {
    if (voter == nullptr) return;
    int32_t left = 0;
    for (SIM_Voter*& member : members_) {
      if (member != voter) continue;
      member = nullptr;
      ++left;
    }
    if (left == 0) return;
    memberCount_ -= left;
    if (index_ >= 0) voter->OrganisationPlace(index_) = -1;
  }
  const size_t gaps = members_.size() - static_cast<size_t>(memberCount_);
  if (gaps > kFewGaps && gaps > static_cast<size_t>(memberCount_)) Compact();
}

const std::vector<SIM_Voter*>& SIM_PressureGroupBase::GetMembers() const {
  if (members_.size() != static_cast<size_t>(memberCount_)) Compact();
  return members_;
}

void SIM_PressureGroupBase::Compact() const {
  size_t kept = 0;
  for (SIM_Voter* voter : members_) {
    if (voter == nullptr) continue;
    if (index_ >= 0) voter->OrganisationPlace(index_) = static_cast<int32_t>(kept);
    members_[kept++] = voter;
  }
  members_.resize(kept);
}

void SIM_PressureGroupBase::SpendStrength(float cost) {
  strength_ -= cost;
  if (!(strength_ >= 0.0f)) strength_ = 0.0f;
  RecalculateThreat();
}

void SIM_PressureGroupBase::SetThreat(float threat) { threat_ = threat == threat ? threat : 0.0f; }

void SIM_PressureGroupBase::SetStrength(float strength) {
  strength_ = strength >= 0.0f ? strength : 0.0f;
}

const std::string& SIM_PressureGroupBase::GetText(int32_t index) const {
  if (index < 0 || index >= kTextCount) return kNoText;
  return texts_[index];
}

// --- Protest groups -----------------------------------------------------------------

void SIM_PressureGroup::Initialise(const std::string& row) {
  const std::vector<std::string> cells = SplitRow(row);
  ReadCommonCells(cells, __FILE__, __LINE__);
  keptNumber_ = Number(cells, kKeptNumber);
  approvalThreshold_ = Number(cells, kApprovalThreshold);
  radicalisationRise_ = Number(cells, kTwelfth);
  radicalisationDecline_ = Number(cells, kThirteenth);
  // Each influence is one quoted cell: a voter group and a weight.
  const SIM_VoterManager* voters = SIM_GetVoterManager();
  for (size_t i = kInfluences; i < cells.size(); ++i) {
    if (cells[i].empty()) continue;
    CSV pair;
    pair.Initialise(cells[i].c_str(), ',');
    SIM_PGInfluence influence;
    influence.group = voters->GetVoterTypeByName(pair.GetNextString());
    TalmericAssert(influence.group != nullptr, __FILE__, __LINE__, "influence.PType");
    influence.weight = pair.GetNextFloat();
    influences_.push_back(influence);
  }
  ComputeThreatStrengthLimit();
}

bool SIM_PressureGroup::IsSuitableForJoining(const SIM_Voter* voter) const {
  if (voter == nullptr) return false;
  return voter->CauseWeight(*this) > SIM_Voter::Rules().pressureGroupJoin;
}

// An unhappy voter group makes the protest more radical, faster in a harder
// game; a contented one calms it.
void SIM_PressureGroup::NextTurn() {
  SIM_PressureGroupBase::NextTurn();
  const SIM_VoterType* group = GetVoterType();
  if (group == nullptr) return;
  const float g = group->GetValue();
  float x = 0.0f;
  if (g < kRadicalRises.Get()) {
    if (g < kRadicalBelowBaseGroup.Get()) {
      const float difficulty = SIM_GetMissionOptions()->GetDifficulty();
      x = radicalisationRise_ * (0.5f * difficulty + 0.75f);
    }
  } else if (g > kRadicalDeclines.Get()) {
    x = -radicalisationDecline_;
  }
  if (x == 0.0f) return;
  for (SIM_Voter* member : GetMembers()) member->ChangeRadicalisation(x);
}
