// The sections of the electorate: parties, voters, voter groups, polls, pressure groups and the
// perceptions with the spin events used and this quarter's speech. The parties and the voters are
// made afresh from the file; voter groups, pressure groups, perceptions and spin events exist
// before the load and are found by name. A record that names something the game no longer has is
// reported once per name and passed over.
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"

#include "GDebugEngine.h"
#include "SIM_AttackManager.h"
#include "SIM_GameState.h"
#include "SIM_LoadLookups.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Perceptions.h"
#include "SIM_PollsManager.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_Simulation.h"
#include "SIM_SpeechManager.h"
#include "SIM_Spin.h"
#include "SIM_Voter.h"
#include "SIM_VoterFactory.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Decimals of a voter-group link's strength and of the poll history.
constexpr int kStrengthDecimals = 6;
constexpr int kPollDecimals = 6;

// The names a voter group's own neurons' pasts are saved under: its
// frequency, income, distrust and complacency.
const char* const kTypeParts[] = {"freq", "incomeneuron", "cynic", "complacency"};

// A "members" element holds runs up to this many bytes, well within what
// the reader keeps of a value.
constexpr size_t kMembersPerElement = 1000;

// The party a voter names when it belongs to none.
constexpr const char* kNoParty = "0";

}  // namespace

// ---- Parties ----------------------------------------------------------------

void SIM_SaveGame::SaveParties() {
  SaveString("<parties>");
  for (const auto& party : SIM_GetPartyManager()->GetParties()) {
    SaveString("<party>");
    SaveKeyValue("guiname", party->GetName());
    SaveKeyValue("status", party->GetStatus());
    SaveKeyValue("type", party->IsOpposition() ? 1 : 0);
    SaveKeyValue("memberslastturn", party->GetMembersLastTurn());
    int32_t members[SIM_Party::kHistoryTurns];
    int32_t activists[SIM_Party::kHistoryTurns];
    for (int32_t i = 0; i < SIM_Party::kHistoryTurns; ++i) {
      members[i] = party->GetHistory(i);
      activists[i] = party->GetHistory(SIM_Party::kHistoryTurns + i);
    }
    SaveIntList("member_history", members, SIM_Party::kHistoryTurns);
    SaveIntList("activist_history", activists, SIM_Party::kHistoryTurns);
    SaveString("</party>");
  }
  SaveString("</parties>");
}

void SIM_LoadGame::LoadParties() {
  if (!EnterRecord("parties", false)) return;
  SIM_PartyManager* parties = SIM_GetPartyManager();
  parties->Release();
  while (CheckNextTag("party")) {
    EnterRecord("party", false);
    auto party = std::make_unique<SIM_Party>();
    std::string name;
    LoadString(&name, "guiname");
    party->SetName(name);
    int32_t number = 0;
    party->SetStatus(LoadInt(&number, "status"));
    party->SetOpposition(LoadInt(&number, "type") != 0);
    party->SetMembersLastTurn(LoadInt(&number, "memberslastturn"));
    int32_t members[SIM_Party::kHistoryTurns];
    int32_t activists[SIM_Party::kHistoryTurns];
    for (int32_t i = 0; i < SIM_Party::kHistoryTurns; ++i) {
      members[i] = party->GetHistory(i);
      activists[i] = party->GetHistory(SIM_Party::kHistoryTurns + i);
    }
    LoadIntList(members, SIM_Party::kHistoryTurns, "member_history", false);
    LoadIntList(activists, SIM_Party::kHistoryTurns, "activist_history", false);
    for (int32_t i = 0; i < SIM_Party::kHistoryTurns; ++i) {
      party->SetHistory(i, members[i]);
      party->SetHistory(SIM_Party::kHistoryTurns + i, activists[i]);
    }
    Lookups().AddParty(party.get());
    parties->AddParty(std::move(party));
    LeaveRecord();
  }
  LeaveRecord();
}

// ---- Voters -----------------------------------------------------------------

void SIM_SaveGame::SaveVoters() {
  const SIM_VoterManager* manager = SIM_GetVoterManager();
  // Each group's hash index by its place in the manager's list, looked up
  // once rather than for each of the 40000 links.
  std::vector<int32_t> hashes(static_cast<size_t>(manager->GetVoterTypeCount()), -1);
  for (int32_t i = 0; i < manager->GetVoterTypeCount(); ++i)
    hashes[static_cast<size_t>(i)] = TextToHash(manager->GetVoterType(i)->GetName());
  auto hashOf = [&](const SIM_VoterType* type) {
    const int32_t index = type->GetIndex();
    if (index >= 0 && index < static_cast<int32_t>(hashes.size()) &&
        manager->GetVoterType(index) == type)
      return hashes[static_cast<size_t>(index)];
    return TextToHash(type->GetName());
  };
  SaveString("<voters>");
  for (const SIM_Voter* voter : manager->GetVoters()) {
    SaveString("<voter>");
    SaveKeyValue("milit", voter->GetMilitancy());
    SaveKeyValue("invotech", voter->GetInnateVoteChance());
    SaveKeyValue("inincome", voter->GetIncomePosition());
    SaveKeyValue("insocial", voter->GetInnateSocialism());
    SaveKeyValue("inliberal", voter->GetInnateLiberalism());
    SaveKeyValue("radical", voter->GetRadicalisation());
    SaveKeyValue("gender", voter->GetGender());
    SaveKeyValue("oppsymp", voter->GetOppositionSympathy());
    SaveKeyValue("playsymp", voter->GetPlayerSympathy());
    SaveKeyValue("lastvote", voter->GetLastVote());
    SaveKeyValue("sur", voter->GetSurnameIndex());
    SaveKeyValue("fore", voter->GetForenameIndex());
    SaveKeyValue("value", voter->GetValue());
    SaveKeyValue("party", voter->GetParty() != nullptr ? voter->GetParty()->GetName()
                                                       : std::string(kNoParty));
    SaveString("<orgs>");
    for (const SIM_PressureGroupBase* group : voter->GetOrganisations()) {
      SaveString("<org>");
      SaveKeyValue("name", group->GetName());
      SaveString("</org>");
    }
    SaveString("</orgs>");
    size_t start = OpenValue("groups", 6);
    for (const SIM_NeuralEffect* input : voter->GetInputs()) {
      const SIM_VoterType* type = SIM_VoterType::FromNeuron(input->GetHost());
      if (type == nullptr) continue;
      PutInt(hashOf(type));
      PutText(" = ", 3);
      PutFloat(input->GetMultiplier(), kStrengthDecimals);
      PutChar(',');
    }
    CloseValue("groups", 6, start);
    // Added after the links: the groups the voter belongs to, in the order
    // it joined them (the turn's rule adds the group's frequency to a
    // strength, so the strengths alone do not tell), and its past.
    start = OpenValue("ingroups", 8);
    for (const SIM_VoterType* type : voter->GetGroups()) {
      PutInt(hashOf(type));
      PutChar(',');
    }
    CloseValue("ingroups", 8, start);
    SaveHistory(voter, "history");
    SaveString("</voter>");
  }
  SaveString("</voters>");
}

// One saved voter-group link: "index = strength".
void SIM_LoadGame::LoadVoterLink(int32_t index, float strength,
                                 std::vector<std::pair<SIM_VoterType*, float>>* links) {
  bool known = false;
  SIM_VoterType* type = Lookups().VoterTypeByHash(index, hashes_, &known);
  if (!known) {
    if (Lookups().FirstReport("Save hash not found", std::to_string(index)))
      TalmericError("Save hash not found", __FILE__, __LINE__);
    return;
  }
  if (type == nullptr) {
    ReportUnknown("pvotertype", hashes_[index]);
    return;
  }
  links->emplace_back(type, strength);
}

// The groups a voter belongs to, as saved, in its own order; the groups'
// member lists follow (their order comes with the voter groups' section).
void SIM_LoadGame::LoadVoterGroups(SIM_Voter* voter) {
  LoadVar("ingroups");
  std::vector<SIM_VoterType*>& saved = savedGroups_;
  saved.clear();
  ForEachEntry(Value(), [this, &saved](const char* text, size_t length) {
    bool known = false;
    const int32_t index = ParseInt(text, length);
    SIM_VoterType* type = Lookups().VoterTypeByHash(index, hashes_, &known);
    if (type != nullptr) saved.push_back(type);
  });
  std::vector<SIM_VoterType*>& joined = joinedGroups_;
  joined.assign(voter->GetGroups().begin(), voter->GetGroups().end());
  for (SIM_VoterType* type : joined) {
    if (std::find(saved.begin(), saved.end(), type) == saved.end()) type->RemoveMember(voter);
    voter->LeaveGroup(type);
  }
  for (SIM_VoterType* type : saved) {
    type->AddMember(voter);
    voter->JoinGroup(type);
  }
}

void SIM_LoadGame::LoadVoters() {
  if (!EnterRecord("voters", false)) return;
  SIM_VoterManager* manager = SIM_GetVoterManager();
  std::vector<SIM_Voter*>& read = Lookups().Voters();
  read.clear();
  read.reserve(SIM_VoterFactory::kPoolSize);
  std::vector<std::pair<SIM_VoterType*, float>> links;
  std::vector<float> strengths;
  while (CheckNextTag("voter")) {
    EnterRecord("voter", false);
    // The check allows no more voters than the pool holds; a voter the
    // pool does not give is never touched.
    SIM_Voter* voter = SIM_GetVoterFactory()->CreateVoter();
    if (voter == nullptr) {
      LeaveRecord();
      continue;
    }
    manager->AddVoter(voter);
    SIM_GetSimulation()->AddNeuron(voter);
    read.push_back(voter);
    float number = 0.0f;
    int32_t whole = 0;
    LoadFloat(&number, "milit");
    voter->SetMilitancy(number);
    LoadFloat(&number, "invotech");
    voter->SetInnateVoteChance(number);
    LoadFloat(&number, "inincome");
    voter->SetIncomePosition(number);
    voter->CacheInnateIncomes();
    LoadFloat(&number, "insocial");
    voter->SetInnateSocialism(number);
    LoadFloat(&number, "inliberal");
    voter->SetInnateLiberalism(number);
    LoadFloat(&number, "radical");
    voter->SetRadicalisation(number);
    voter->SetGender(LoadInt(&whole, "gender"));
    LoadFloat(&number, "oppsymp");
    voter->SetOppositionSympathy(number);
    LoadFloat(&number, "playsymp");
    voter->SetPlayerSympathy(number);
    voter->SetLastVote(LoadInt(&whole, "lastvote"));
    voter->SetSurnameIndex(LoadInt(&whole, "sur"));
    voter->SetForenameIndex(LoadInt(&whole, "fore"));
    LoadFloat(&number, "value");
    voter->SetValue(number);

    std::string name;
    LoadString(&name, "party");
    if (name != kNoParty) {
      SIM_Party* party = Lookups().Party(name);
      if (party != nullptr) {
        voter->SetParty(party);
        party->AddVoter(voter);
      } else {
        ReportUnknown("ppart", name);
      }
    }

    if (EnterRecord("orgs", false)) {
      while (CheckNextTag("org")) {
        EnterRecord("org", false);
        LoadString(&name, "name");
        if (SIM_PressureGroupBase* group = Lookups().PressureGroup(name)) {
          voter->JoinOrganisation(group);
        } else {
          ReportUnknown("porg", name);
        }
        LeaveRecord();
      }
      LeaveRecord();
    }

    // The links "index = strength," in one pass. The index ends at its "="
    // (its number at the first byte that is no digit: blanks before "="
    // change nothing); the strength is read as its entry alone would be.
    LoadVar("groups");
    links.clear();
    const char* at = Value().data();
    const char* const end = at + Value().size();
    while (at < end) {
      const char* stop = at;
      while (stop < end && *stop != '=' && *stop != ',') ++stop;
      const int32_t index = ParseInt(at, static_cast<size_t>(stop - at));
      if (stop < end && *stop == '=') {
        float strength = 0.0f;
        at = stop + 1;
        ReadNumbers(&at, end, &strength, 1);
        LoadVoterLink(index, strength, &links);
        continue;
      }
      // An entry with no "=" has no strength; an empty one is no link.
      if (stop > at) LoadVoterLink(index, 0.0f, &links);
      at = stop < end ? stop + 1 : end;
    }
    // Each link from a group of the game is made with its saved strength
    // (the last, where a group is saved twice), the others with none; then
    // the saved strengths move the voter in and out of the groups in their
    // order, as they always did.
    strengths.assign(static_cast<size_t>(manager->GetVoterTypeCount()), 0.0f);
    for (const auto& [type, strength] : links) {
      const int32_t place = type->GetIndex();
      if (place >= 0 && manager->GetVoterType(place) == type)
        strengths[static_cast<size_t>(place)] = strength;
    }
    voter->PreLoad(strengths.data());
    for (const auto& [type, strength] : links) type->ForceVoter(voter, strength);
    if (HasElement("ingroups")) LoadVoterGroups(voter);
    if (HasElement("history")) LoadHistory(voter, "history");
    LeaveRecord();
  }
  LeaveRecord();
}

// ---- Voter groups -----------------------------------------------------------

void SIM_SaveGame::SaveVoterTypes() {
  SIM_VoterManager* manager = SIM_GetVoterManager();
  std::unordered_map<const SIM_Voter*, int32_t> voterPlaces;
  for (size_t i = 0; i < manager->GetVoters().size(); ++i)
    voterPlaces.emplace(manager->GetVoters()[i], static_cast<int32_t>(i));
  SaveString("<votertypes>");
  for (int32_t i = 0; i < manager->GetVoterTypeCount(); ++i) {
    SIM_VoterType* type = manager->GetVoterType(i);
    SaveString("<votertype>");
    SaveKeyValue("name", type->GetName());
    SaveKeyValue("value", type->GetValue());
    SaveHistory(type, "history");
    SaveHistory(type->GetShare(), "perc_history");
    SaveKeyValue("freqval", type->GetFrequency()->GetValue());
    SaveKeyValue("income", type->GetIncome()->GetValue());
    SaveKeyValue("cynic", type->GetCynicism()->GetValue());
    SaveKeyValue("complacency", type->GetComplacency()->GetValue());
    // Added: the members in the order they joined, by their place in the
    // voters' section (a member is drawn by its place in this list), as
    // runs "first-last" of consecutive places, in as many "members"
    // elements as the reader's value length asks.
    std::vector<int32_t> places;
    places.reserve(type->GetMembers().size());
    for (const SIM_Voter* member : type->GetMembers()) {
      const auto found = voterPlaces.find(member);
      if (found != voterPlaces.end()) places.push_back(found->second);
    }
    std::string members;
    char run[32];
    for (size_t i = 0; i < places.size();) {
      size_t last = i;
      while (last + 1 < places.size() && places[last + 1] == places[last] + 1) ++last;
      char* end = std::to_chars(run, run + 12, places[i]).ptr;
      if (last != i) {
        *end++ = '-';
        end = std::to_chars(end, end + 12, places[last]).ptr;
      }
      *end++ = ',';
      const size_t runLength = static_cast<size_t>(end - run);
      if (members.size() + runLength > kMembersPerElement) {
        SaveKeyValue("members", members);
        members.clear();
      }
      members.append(run, runLength);
      i = last + 1;
    }
    SaveKeyValue("members", members);
    // Added: the pasts the turns keep of the group and its own neurons.
    SaveActiveHistory(type, "activehistory");
    SaveActiveHistory(type->GetShare(), "perc_activehist");
    SIM_Neuron* const parts[] = {type->GetFrequency(), type->GetIncome(), type->GetCynicism(),
                                 type->GetComplacency()};
    for (size_t i = 0; i < sizeof(parts) / sizeof(parts[0]); ++i) {
      SaveHistory(parts[i], std::string(kTypeParts[i]) + "_hist");
      SaveActiveHistory(parts[i], std::string(kTypeParts[i]) + "_activehist");
    }
    SaveString("</votertype>");
  }
  SaveString("</votertypes>");
}

int32_t SIM_LoadGame::VoterPlace(const SIM_Voter* voter) const {
  // The pool hands voters out in turn, so the voters read mostly stand one
  // after another in memory: the place is the distance from the first,
  // when the voter at that place is the one sought.
  const std::vector<SIM_Voter*>& voters = lookups_->Voters();
  if (!voters.empty()) {
    const uintptr_t offset =
        reinterpret_cast<uintptr_t>(voter) - reinterpret_cast<uintptr_t>(voters.front());
    const uintptr_t place = offset / sizeof(SIM_Voter);
    if (place < voters.size() && voters[place] == voter) return static_cast<int32_t>(place);
  }
  const auto found = std::lower_bound(
      voterPlaces_.begin(), voterPlaces_.end(), voter,
      [](const std::pair<const SIM_Voter*, int32_t>& entry, const SIM_Voter* sought) {
        return std::less<const SIM_Voter*>()(entry.first, sought);
      });
  return found != voterPlaces_.end() && found->first == voter ? found->second : -1;
}

// The group's members in their saved order; members the list does not
// name keep theirs after it.
void SIM_LoadGame::LoadMemberOrder(SIM_VoterType* type) {
  const std::vector<SIM_Voter*>& voters = Lookups().Voters();
  const std::vector<SIM_Voter*> current = type->GetMembers();
  // Each member read in the voters' section is marked at its place until
  // the list places it.
  placeMarks_.assign(voters.size(), 0);
  for (const SIM_Voter* voter : current) {
    const int32_t place = VoterPlace(voter);
    if (place >= 0) placeMarks_[static_cast<size_t>(place)] = 1;
  }
  std::vector<SIM_Voter*> order;
  order.reserve(current.size());
  const int32_t count = static_cast<int32_t>(voters.size());
  while (HasElement("members")) {
    LoadVar("members");
    ForEachEntry(Value(), [&](const char* text, size_t length) {
      // A run "first-last", or one place; the second number follows a "-"
      // after the first byte.
      const char* dash =
          length > 1 ? static_cast<const char*>(std::memchr(text + 1, '-', length - 1)) : nullptr;
      // Places outside the voters read are nobody.
      const int32_t first = std::max(ParseInt(text, length), 0);
      const int32_t last = std::min(
          dash == nullptr ? first
                          : ParseInt(dash + 1, static_cast<size_t>(text + length - dash - 1)),
          count - 1);
      for (int32_t place = first; place <= last; ++place) {
        uint8_t& mark = placeMarks_[static_cast<size_t>(place)];
        if (mark == 0) continue;
        mark = 0;
        order.push_back(voters[static_cast<size_t>(place)]);
      }
    });
  }
  for (SIM_Voter* voter : current) {
    const int32_t place = VoterPlace(voter);
    if (place < 0 || placeMarks_[static_cast<size_t>(place)] != 0) order.push_back(voter);
  }
  for (SIM_Voter* voter : current) type->RemoveMember(voter);
  for (SIM_Voter* voter : order) type->AddMember(voter);
}

void SIM_LoadGame::LoadVoterTypes() {
  if (!EnterRecord("votertypes", false)) return;
  // The voters' places by address, for the groups' member lists.
  const std::vector<SIM_Voter*>& voters = Lookups().Voters();
  voterPlaces_.clear();
  voterPlaces_.reserve(voters.size());
  for (size_t i = 0; i < voters.size(); ++i)
    voterPlaces_.emplace_back(voters[i], static_cast<int32_t>(i));
  std::sort(voterPlaces_.begin(), voterPlaces_.end(),
            [](const std::pair<const SIM_Voter*, int32_t>& a,
               const std::pair<const SIM_Voter*, int32_t>& b) {
              return std::less<const SIM_Voter*>()(a.first, b.first);
            });
  while (CheckNextTag("votertype")) {
    EnterRecord("votertype", false);
    std::string name;
    LoadString(&name, "name");
    SIM_VoterType* type = Lookups().VoterType(name);
    if (type == nullptr) {
      ReportUnknown("ptype", name);
      LeaveRecord();
      continue;
    }
    float value = 0.0f;
    LoadFloat(&value, "value");
    type->SetValue(value);
    LoadHistory(type, "history");
    LoadHistory(type->GetShare(), "perc_history");
    type->UpdateOutputs();
    SIM_Neuron* const parts[] = {type->GetFrequency(), type->GetIncome(), type->GetCynicism(),
                                 type->GetComplacency()};
    const char* const names[] = {"freqval", "income", "cynic", "complacency"};
    for (size_t i = 0; i < sizeof(parts) / sizeof(parts[0]); ++i) {
      LoadFloat(&value, names[i]);
      parts[i]->SetValue(value);
      parts[i]->UpdateOutputs();
    }
    // Complacency's turn starts from its value and sets its base to the
    // result: the base it last set is the value.
    type->GetComplacency()->SetBaseValue(type->GetComplacency()->GetValue());
    LoadMemberOrder(type);
    if (HasElement("activehistory")) {
      LoadActiveHistory(type, "activehistory");
      LoadActiveHistory(type->GetShare(), "perc_activehist");
      for (size_t i = 0; i < sizeof(parts) / sizeof(parts[0]); ++i) {
        LoadHistory(parts[i], std::string(kTypeParts[i]) + "_hist");
        LoadActiveHistory(parts[i], std::string(kTypeParts[i]) + "_activehist");
      }
    }
    LeaveRecord();
  }
  LeaveRecord();
}

// ---- Polls ------------------------------------------------------------------

void SIM_SaveGame::SavePolls() {
  const SIM_PollsManager* polls = SIM_GetPollsManager();
  SaveString("<polls>");
  SaveKeyValue("potentialvoterate", polls->GetVoteShare());
  SaveKeyValue("peakvoterate", polls->GetPeak());
  float history[SIM_PollsManager::kHistorySize];
  for (int32_t i = 0; i < SIM_PollsManager::kHistorySize; ++i) history[i] = polls->GetHistory(i);
  SaveFloatList("history", history, SIM_PollsManager::kHistorySize, kPollDecimals);
  SaveString("</polls>");
}

void SIM_LoadGame::LoadPolls() {
  if (!EnterRecord("polls", false)) return;
  SIM_PollsManager* polls = SIM_GetPollsManager();
  float value = 0.0f;
  LoadFloat(&value, "potentialvoterate");
  polls->SetVoteShare(value);
  LoadFloat(&value, "peakvoterate");
  polls->SetPeak(value);
  float history[SIM_PollsManager::kHistorySize];
  LoadFloatList(history, SIM_PollsManager::kHistorySize, "history", true);
  for (int32_t i = 0; i < SIM_PollsManager::kHistorySize; ++i) polls->SetHistory(i, history[i]);
  LeaveRecord();
}

// ---- Pressure groups --------------------------------------------------------

void SIM_SaveGame::SavePressureGroups() {
  SaveKeyValue("lastattack", SIM_GetAttackManager()->GetLastAssassinationTurn());
  SaveString("<pressuregroups>");
  for (const auto& group : SIM_GetPressureGroups()->GetGroups()) {
    SaveString("<pressuregroup>");
    SaveKeyValue("name", group->GetName());
    SaveKeyValue("status", group->GetTrend());
    SaveKeyValue("memberslastturn", static_cast<int32_t>(group->GetMembersLastTurn()));
    SaveKeyValue("threat", group->GetThreat());
    SaveKeyValue("rawstrength", group->GetStrength());
    SaveString("</pressuregroup>");
  }
  SaveString("</pressuregroups>");
}

void SIM_LoadGame::LoadPressureGroups() {
  // Files from before the attacks keep the turn the game started with.
  if (CheckNextTag("lastattack")) {
    int32_t turn = 0;
    SIM_GetAttackManager()->SetLastAssassinationTurn(LoadInt(&turn, "lastattack"));
  }
  if (!EnterRecord("pressuregroups", false)) return;
  while (CheckNextTag("pressuregroup")) {
    EnterRecord("pressuregroup", false);
    std::string name;
    LoadString(&name, "name");
    SIM_PressureGroupBase* group = Lookups().PressureGroup(name);
    if (group == nullptr) {
      ReportUnknown("pgroup", name);
      LeaveRecord();
      continue;
    }
    int32_t number = 0;
    group->SetTrend(LoadInt(&number, "status"));
    group->SetMembersLastTurn(static_cast<uint32_t>(LoadInt(&number, "memberslastturn")));
    float value = 0.0f;
    LoadFloat(&value, "threat");
    group->SetThreat(value);
    LoadFloat(&value, "rawstrength");
    group->SetStrength(value);
    LeaveRecord();
  }
  LeaveRecord();
}

// ---- Perceptions and spin ---------------------------------------------------

void SIM_SaveGame::SavePerceptions() {
  if (!SIM_GameState::IsCampaignOn()) return;
  GetDebug()->DebugOut("Save perceptions start");
  const SIM_Perceptions* perceptions = SIM_GetPerceptions();
  SaveString("<perceptions>");
  for (int32_t i = 0; i < SIM_Perceptions::PERCEPT_COUNT; ++i) {
    const SIM_Perception* perception = perceptions->GetPerception(i);
    TalmericAssert(perception != nullptr, __FILE__, __LINE__, "pperc");
    SaveKeyValue(std::to_string(i).c_str(), perception ? perception->GetValue() : 0.0f);
    if (perception != nullptr) {
      SaveHistory(perception, "history");
    } else {
      SaveKeyValue("history", "");
    }
  }
  SaveString("</perceptions>");
  SaveString("<spin>");
  for (const std::string& name : SIM_GetSpinManager()->GetUsedEventNames()) {
    SaveString("<event_spun>");
    SaveKeyValue("name", name);
    SaveString("</event_spun>");
  }
  // Whether this quarter's speech may still be given, beside the stunts
  // used: a speech given and saved is not given twice.
  SaveKeyValue("canspeak", SIM_GetSpeechManager()->CanSpeak() ? 1 : 0);
  SaveString("</spin>");
  GetDebug()->DebugOut("Save perceptions end");
}

// With the campaign left out, the perceptions stay as a new game has them
// and every stunt is free, as in a file written with the campaign off.
void SIM_LoadGame::LoadPerceptions() {
  SIM_SpinManager* spin = SIM_GetSpinManager();
  if (campaignLeftOut_) {
    spin->Reset();
    return;
  }
  if (EnterRecord("perceptions", true)) {
    const SIM_Perceptions* perceptions = SIM_GetPerceptions();
    for (int32_t i = 0; i < SIM_Perceptions::PERCEPT_COUNT; ++i) {
      float value = 0.0f;
      LoadFloat(&value, std::to_string(i).c_str());
      SIM_Perception* perception = perceptions->GetPerception(i);
      if (perception == nullptr) {
        LoadVar("history");
        continue;
      }
      perception->SetValue(value);
      LoadHistory(perception, "history");
      perception->UpdateOutputs();
    }
    LeaveRecord();
  }
  // An event the file does not name is free again.
  spin->Reset();
  if (!EnterRecord("spin", true)) return;
  while (CheckNextTag("event_spun")) {
    EnterRecord("event_spun", false);
    std::string name;
    LoadString(&name, "name");
    if (!spin->SetEventUsed(name)) ReportUnknown("pev", name);
    LeaveRecord();
  }
  // A save without it lets the countdown decide, as it always did.
  if (HasElement("canspeak")) {
    int32_t canSpeak = 0;
    SIM_GetSpeechManager()->LoadCanSpeak(LoadInt(&canSpeak, "canspeak") != 0);
  }
  LeaveRecord();
}
