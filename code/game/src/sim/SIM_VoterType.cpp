/*
 * Builds one voter group from its data row and keeps its member list, its electorate share and its
 * links to voters. Construction registers the group with the simulation, then Initialise fills it
 * from the row, and ResolveAdjusters can run only once the manager holds the other groups.
 * Membership lives in two places: the list here and each voter's slot, which stores the voter's
 * place in that list, so adding, removing and compacting must update both. A departure leaves a
 * null gap, so code that reads the list directly skips nulls, and GetMembers closes the gaps
 * first.
 */
#include "SIM_VoterType.h"

#include "CSV.h"
#include "GTranslation.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

namespace {

// How far a group's distrust of the government can lower its happiness.
const SIM_Tuning kMaximumCynicism("MAXIMUM_CYNICISM_EFFECT");

// A voter's links carry the group's value as it is, scaled by the voter's
// strength in the group.
const char kLinkEquation[] = "0+(x*1.0)";
// The links start from a value of 1 until the group first pushes its own.
constexpr float kLinkStart = 1.0f;

}  // namespace

SIM_VoterType::SIM_VoterType() {
  SetType(NEURON_VOTERTYPE);
  SetActive(true);
  SetCombineMode(COMBINE_SUM);
  cynicism_.SetName("initial_voter_cynic");
  cynicism_.SetGUIName(GTranslation::GetString("VOTERGROUP_CYNICISM"));
  cynicism_.SetType(NEURON_VOTERTYPE_CYNICISM);
  cynicism_.SetActive(true);
  share_.SetActive(true);
  frequency_.SetName("initial_voter_freq");
  frequency_.SetType(NEURON_VOTERTYPE_FREQ);
  frequency_.SetActive(true);
  income_.SetName("initial_voter_income");
  income_.SetType(NEURON_VOTERTYPE_INCOME);
  income_.SetActive(true);
  // The share neuron is the screens' alone: the network never runs it.
  SIM_Simulation* simulation = SIM_GetSimulation();
  simulation->AddNeuron(&frequency_);
  simulation->AddNeuron(&income_);
  simulation->AddNeuron(&cynicism_);
  simulation->AddNeuron(this);
  // Distrust lowers the group's happiness.
  SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
  effect->Initialise(&cynicism_, this, 1.0f, 0.0f);
  // The tuning value is written into the equation text once, when the group is built. The leading
  // "0-" makes more cynicism push the happiness down.
  const std::string equation = "0-(" + FormatFloatC(kMaximumCynicism.Get(), 2) + " * x)";
  effect->SetFunction(equation.c_str());
  complacency_.Initialise(this);
}

// Each of the five neurons unregisters and unlinks itself as it goes;
// voters forget where the group's links were.
SIM_VoterType::~SIM_VoterType() {
  // When everything is released together the walk is skipped. Otherwise each voter in linked_ must
  // still exist here, because the list holds bare pointers.
  if (IsReleasingAll()) return;
  for (SIM_Voter* voter : linked_) voter->ForgetGroup(this);
}

SIM_VoterType* SIM_VoterType::FromNeuron(SIM_Neuron* neuron) {
  // Only groups carry the group kind, but a plain neuron may be given it.
  if (neuron == nullptr || neuron->GetType() != NEURON_VOTERTYPE) return nullptr;
  // The exact type is compared because a static_cast on a plain neuron would be undefined
  // behaviour. An object of a class derived from this one gets null too.
  if (typeid(*neuron) != typeid(SIM_VoterType)) return nullptr;
  return static_cast<SIM_VoterType*>(neuron);
}

const SIM_VoterType* SIM_VoterType::FromNeuron(const SIM_Neuron* neuron) {
  return FromNeuron(const_cast<SIM_Neuron*>(neuron));
}

// --- Reading ---------------------------------------------------------------------

void SIM_VoterType::Initialise(const std::string& row) {
  // The cells are read strictly in column order, so a column added to the data needs a matching
  // read at the same place here and a matching skip in Translate.
  CSV cells;
  cells.Initialise(row.c_str(), ',');
  cells.SkipNextToken();
  SetName(cells.GetNextString());
  SetGUIName(cells.GetNextString());
  inSentenceName_ = cells.GetNextString();
  memberPicture_ = cells.GetNextString();
  derived_ = cells.GetNextInt() != 0;
  SetBaseValue(cells.GetNextFloat());
  const float initialShare = cells.GetNextFloat();
  description_ = cells.GetNextString();
  // The colour is one quoted cell of four numbers.
  const std::string colour = cells.GetNextString();
  CSV channels;
  channels.Initialise(colour.c_str(), ',');
  for (int32_t& channel : colour_) channel = channels.GetNextInt();
  const std::string marker = cells.GetNextString();
  // The "#" cell separates the fixed columns from the adjusters, of which a row may have any
  // number. A row whose columns have shifted shows up here.
  if (marker.empty() || marker[0] != '#')
    TalmericError("VoterType data corrupted", __FILE__, __LINE__);
  while (!cells.Finished()) {
    // An adjuster is one cell holding a name and a delta, so "Young,0.2" becomes the name Young
    // with delta 0.2. A cell without a comma, once cut to length, is passed over.
    std::string cell = cells.GetNextString();
    cell.resize(Utf8CutBytes(cell, kMaxAdjusterCell));
    if (cell.find(',') == std::string::npos) continue;
    CSV pair;
    pair.Initialise(cell.c_str(), ',');
    const std::string name = pair.GetNextString();
    AddAdjuster(name, pair.GetNextFloat());
  }
  // The test uses the internal name, which Translate leaves alone, so the group of every voter is
  // recognised in any language.
  all_ = GetName() == kAllName;

  cynicism_.SetName(GetName() + "_cynicism");
  share_.SetName(GetName() + "_perc");
  frequency_.SetName(GetName() + "_freq");
  income_.SetName(GetName() + "_income");
  // The row's share stands only until CalculatePercentage or PostLoad replaces it with the counted
  // one.
  share_.SetBaseValue(initialShare);
  share_.CalculateValue();
  share_.SetActive(true);
  Translate(std::string());
}

// With no copy row, only the sub-neurons' display names are made again
// from the group's.
void SIM_VoterType::Translate(const std::string& copyRow) {
  if (!copyRow.empty()) {
    CSV cells;
    cells.Initialise(copyRow.c_str(), ',');
    cells.SkipNextToken();
    cells.SkipNextToken();
    SetGUIName(cells.GetNextString());
    inSentenceName_ = cells.GetNextString();
    // Counting cells from 0, cells 4 to 7 are the picture, the derived flag, the base value and
    // the share. They are not display text, so the values from the data row stay.
    for (int32_t i = 4; i <= 7; ++i) cells.SkipNextToken();
    description_ = cells.GetNextString();
  }
  frequency_.SetGUIName(GetGUIName() + GTranslation::GetString("VOTER_GROUP_MEMBERSHIP_EXP"));
  share_.SetGUIName(GetGUIName() + GTranslation::GetString("VOTER_GROUP_PERC_EXP"));
  income_.SetGUIName(GetGUIName() + GTranslation::GetString("VOTER_GROUP_INCOME_EXP"));
}

// The group pointer stays null until ResolveAdjusters runs, since a row may name a group that is
// read later.
void SIM_VoterType::AddAdjuster(const std::string& name, float delta) {
  adjusters_.push_back(VoteGroupMod{name, delta, nullptr});
}

// The match is by name, so it works before the adjusters are resolved. If two adjusters name the
// same group, the first one counts.
float SIM_VoterType::GetAdjuster(const SIM_VoterType* other) const {
  if (other == nullptr || other == this) return 0.0f;
  for (const VoteGroupMod& adjuster : adjusters_)
    if (adjuster.name == other->GetName()) return adjuster.delta;
  return 0.0f;
}

void SIM_VoterType::ResolveAdjusters() {
  const SIM_VoterManager* manager = SIM_GetVoterManager();
  for (VoteGroupMod& adjuster : adjusters_)
    adjuster.group = manager->GetVoterTypeByName(adjuster.name);
}

// --- Members ---------------------------------------------------------------------

void SIM_VoterType::AddMember(SIM_Voter* voter) {
  if (voter == nullptr) return;
  // A voter is at most once in the list.
  if (index_ >= 0) {
    // A negative memberSlot means the voter is not in the list, which makes the duplicate test a
    // single lookup. Only a group without an index needs the linear search below.
    int32_t& place = voter->slots_[static_cast<size_t>(voter->MakeSlot(this))].memberSlot;
    if (place >= 0) return;
    // The place is the list's size before the append, gaps included: with 37 members and 3 gaps
    // the new voter gets place 40, not 37.
    place = static_cast<int32_t>(members_.size());
  } else if (std::find(members_.begin(), members_.end(), voter) != members_.end()) {
    return;
  }
  members_.push_back(voter);
  ++memberCount_;
}

void SIM_VoterType::RemoveMember(SIM_Voter* voter) {
  if (voter == nullptr) {
    TalmericAssert(false, __FILE__, __LINE__, "pvoter");
    return;
  }
  // Without an index no slot records the place, so the voter is searched for and erased outright,
  // and this path leaves no gap.
  if (index_ < 0) {
    const auto at = std::find(members_.begin(), members_.end(), voter);
    if (at == members_.end()) return;
    members_.erase(at);
    --memberCount_;
    return;
  }
  // The voter knows its place: the gap it leaves keeps everyone else's.
  const int32_t slot = voter->SlotOf(this);
  if (slot < 0) return;
  int32_t& place = voter->slots_[static_cast<size_t>(slot)].memberSlot;
  if (place < 0) return;
  members_[static_cast<size_t>(place)] = nullptr;
  place = -1;
  --memberCount_;
  // This comes after the count has dropped, because the gaps are worked out from it. A list of 100
  // with 49 members left has 51 gaps, more than both 32 and 49, and is compacted; with 50 members
  // it is not.
  CompactWhenSparse();
}

// Works in place and keeps the joining order: A, null, B becomes A, B, and B's stored place
// changes from 2 to 1. Without that rewrite a later RemoveMember would clear the wrong entry.
void SIM_VoterType::Compact() {
  size_t kept = 0;
  const size_t index = static_cast<size_t>(index_);
  for (SIM_Voter* voter : members_) {
    if (voter == nullptr) continue;
    // The voter's slot of this group (as SlotOf finds it).
    if (index_ >= 0 && index < voter->slots_.size() &&
        voter->slots_[index].frequency == &frequency_)
      voter->slots_[index].memberSlot = static_cast<int32_t>(kept);
    members_[kept++] = voter;
  }
  members_.resize(kept);
}

const std::vector<SIM_Voter*>& SIM_VoterType::GetMembers() {
  // The count leaves gaps out and the list's size includes them, so they differ exactly when there
  // are gaps to close.
  if (members_.size() != static_cast<size_t>(memberCount_)) Compact();
  return members_;
}

SIM_Voter* SIM_VoterType::GetRandomMember() {
  if (memberCount_ <= 0) return nullptr;
  // Closing the gaps first means no null can be drawn and the count matches the list's size. As
  // the order is kept, the same random number picks the same voter whether or not the list was
  // compacted earlier.
  const std::vector<SIM_Voter*>& members = GetMembers();
  return members[static_cast<size_t>(rand() % memberCount_)];
}

float SIM_VoterType::GetPercentage() const {
  return static_cast<float>(memberCount_) /
         static_cast<float>(SIM_GetVoterManager()->GetVotersToCreate());
}

void SIM_VoterType::CalculatePercentage() {
  // The value is recalculated before the history is updated, so the new entry holds this turn's
  // share. 250 members in an electorate of 2000 give 0.125.
  share_.SetBaseValue(GetPercentage());
  share_.CalculateValue();
  share_.UpdateHistory();
}

// The members must be back in the list first, as the share is worked out from their count.
void SIM_VoterType::PostLoad() {
  share_.SetBaseValue(GetPercentage());
  share_.CalculateValue();
}

// The group's own value and history move with the neural pass; complacency
// follows the happiness the pass left.
void SIM_VoterType::NextTurn() {
  CalculatePercentage();
  complacency_.NextTurn();
}

void SIM_VoterType::CalculateElectionData() {
  int32_t voted = 0;
  int32_t forPlayer = 0;
  for (const SIM_Voter* voter : members_) {
    if (voter == nullptr) continue;
    const int32_t vote = voter->GetLastVote();
    if (vote == SIM_Voter::VOTE_PLAYER || vote == SIM_Voter::VOTE_OPPOSITION) ++voted;
    if (vote == SIM_Voter::VOTE_PLAYER) ++forPlayer;
  }
  // The share is taken over those who voted and the turnout over all members. With 100 members, 60
  // votes and 45 of them for the player, the share is 0.75 and the turnout 0.6. Either is 0 when
  // its divisor would be zero.
  electionShare_ = voted > 0 ? static_cast<float>(forPlayer) / static_cast<float>(voted) : 0.0f;
  electionTurnout_ =
      memberCount_ > 0 ? static_cast<float>(voted) / static_cast<float>(memberCount_) : 0.0f;
}

// --- Links -----------------------------------------------------------------------

void SIM_VoterType::CreateDummyLink(SIM_Voter* voter, float x) {
  if (voter == nullptr) return;
  SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
  SIM_NeuralEffect* link = factory->CreateEffect();
  link->Initialise(this, voter, x, kLinkStart);
  link->SetFunction(kLinkEquation);
  SIM_NeuralEffect* incomeLink = nullptr;
  if (voter->GetIncomeNeuron() != nullptr) {
    incomeLink = factory->CreateEffect();
    incomeLink->Initialise(&income_, voter->GetIncomeNeuron(), x, kLinkStart);
    incomeLink->SetFunction(kLinkEquation);
  }
  linked_.push_back(voter);
  voter->AddLinks(this, link, incomeLink);
}

// The strengths array must hold one entry for each group the manager has, in the manager's order;
// its length is not checked here.
void SIM_VoterType::CreateDummyLinks(SIM_Voter* voter, const float* strengths) {
  if (voter == nullptr) return;
  const std::vector<std::unique_ptr<SIM_VoterType>>& all = SIM_GetVoterManager()->GetVoterTypes();
  const size_t groups = all.size();
  SIM_Neuron* income = voter->GetIncomeNeuron();
  const size_t perGroup = income != nullptr ? 2 : 1;
  std::vector<SIM_NeuralFactory::LinkSpec> links;
  links.reserve(groups * perGroup);
  for (size_t i = 0; i < groups; ++i) {
    SIM_VoterType* group = all[i].get();
    // With an income neuron the links alternate, so group i has its voter link at 2i and its
    // income link at 2i+1. Without one, group i's only link is at i. AddLinksOfEveryGroup is told
    // which layout it gets.
    links.push_back({group, voter, strengths[i]});
    if (income != nullptr) links.push_back({&group->income_, income, strengths[i]});
  }
  std::vector<SIM_NeuralEffect*> made(links.size());
  SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
  // The equation is compiled once and shared by the whole batch, where CreateDummyLink sets it on
  // each link separately.
  factory->CreateLinks(links.data(), links.size(), kLinkStart, factory->CompileText(kLinkEquation),
                       kLinkEquation, made.data());
  for (size_t i = 0; i < groups; ++i) all[i]->linked_.push_back(voter);
  voter->AddLinksOfEveryGroup(made.data(), income != nullptr);
}

void SIM_VoterType::AddMostSuitable() {
  // Derived groups enrol nobody here, except the group of every voter, which goes through the same
  // threshold test as the others.
  if (derived_ && !all_) return;
  const SIM_VoterManager* manager = SIM_GetVoterManager();
  const float threshold = SIM_Voter::Rules().membershipThreshold;
  for (SIM_Voter* voter : manager->GetVoters()) {
    const SIM_NeuralEffect* link = voter->GetLinkFrom(this);
    TalmericAssert(link != nullptr, __FILE__, __LINE__, "pexisting");
    if (link == nullptr || link->GetMultiplier() < threshold) continue;
    // A voter forced in while its links were made is a member already.
    if (voter->IsInGroup(this)) continue;
    // Both calls are needed: AddMember updates the list and the voter's place in it, and JoinGroup
    // tells the voter. ForceVoter pairs them in the same order.
    AddMember(voter);
    voter->JoinGroup(this);
  }
}

void SIM_VoterType::ForceVoter(SIM_Voter* voter, float x) {
  if (voter == nullptr) return;
  // The strength is set even when membership does not change. The voter is then moved only if its
  // present state disagrees with the threshold, so repeating a call with the same strength moves
  // nobody.
  voter->SetLinkStrength(this, x);
  const bool member = voter->IsInGroup(this);
  if (x > SIM_Voter::Rules().membershipThreshold) {
    if (!member) {
      AddMember(voter);
      voter->JoinGroup(this);
    }
  } else if (member) {
    RemoveMember(voter);
    voter->LeaveGroup(this);
  }
}
