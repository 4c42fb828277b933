// The sections of the government: the mission and its options, the ministers and the minister
// manager's counters, the election's timing and the game's own counters.
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"

#include "GDebugEngine.h"
#include "SIM_ElectionManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Names.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_Simulation.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_assert.h"

#include <memory>
#include <string>

namespace {

// The group of a minister's post or suitability, or null with a line in
// the debug log (a data change since the save dropped it).
SIM_PolicyGroup* FindGroup(const std::string& name, const char* from) {
  SIM_PolicyGroup* group = SIM_GetPolicyGroupManager()->GetGroupByName(name);
  if (group == nullptr)
    GetDebug()->Debug("Failed to find policy group [%s] from %s", name.c_str(), from);
  return group;
}

// Compares addresses, not names, over the ministers the manager holds at this moment. The asking
// minister is skipped because it is already in that list, so its own links never count as
// another's claim. While a file is being read only the ministers read so far can have claims: of
// two with one name, the earlier takes the first two matching grudges and the later gets what is
// left.
bool IsClaimedByAnother(const SIM_Grudge* grudge, const SIM_Minister* asking) {
  for (const auto& minister : SIM_GetMinisters()->GetMinisters()) {
    if (minister.get() == asking) continue;
    if (minister->GetSympathyGrudge1() == grudge || minister->GetSympathyGrudge2() == grudge)
      return true;
  }
  return false;
}

// A minister's boosts are the grudges that carry its full name as their
// title and no name of their own (the name of a minister's neuron); a
// grudge of a dilemma or an attack titled like a minister is not one, and
// no boost is handed to two ministers of one name.
void RelinkSympathyGrudges(SIM_Minister* minister) {
  SIM_Grudge* first = nullptr;
  SIM_Grudge* second = nullptr;
  // The grudges are taken in the manager's order, so they must be in the manager before this runs.
  // A minister read earlier than its grudges would end up with null links.
  for (const auto& grudge : SIM_GetGrudgeManager()->GetGrudges()) {
    if (grudge->GetGUIName() != minister->GetFullName() || !grudge->GetName().empty()) continue;
    if (IsClaimedByAnother(grudge.get(), minister)) continue;
    if (first == nullptr) {
      first = grudge.get();
    } else if (second == nullptr) {
      second = grudge.get();
    } else {
      // With three free matches the first two are kept, the third is reported and the search ends
      // there.
      TalmericError("too many ministerial grudges", __FILE__, __LINE__);
      break;
    }
  }
  // Set even when nothing was found, so a minister without matching grudges holds null links and
  // not stale ones.
  minister->SetSympathyGrudges(first, second);
  // Only a minister with a post is expected to have both boosts; one without a post may have none.
  // The job must therefore be restored before this is called.
  if (minister->GetCurrentJob() != nullptr) {
    TalmericAssert(first != nullptr, __FILE__, __LINE__, "pmin->PSympathyGrudge1");
    TalmericAssert(second != nullptr, __FILE__, __LINE__, "pmin->PSympathyGrudge2");
  }
}

}  // namespace

// ---- Mission --------------------------------------------------------------------------------

void SIM_SaveGame::SaveMission() {
  SaveString("<mission>");
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
  SaveKeyValue("name", mission != nullptr ? mission->GetName() : std::string());
  const SIM_MissionOptions* options = SIM_GetMissionOptions();
  // Elements are written in the order in which LoadMission asks for them. The reader moves forward
  // through a record, so a new element has to go at the same point in both methods.
  SaveKeyValue("termlimit", options->GetTermLimit());
  SaveKeyValue("termlength", options->GetTermLength());
  SaveKeyValue("difficulty", options->GetDifficulty());
  SaveKeyValue("apathy", options->GetApathy());
  SaveKeyValue("socialism", options->GetSocialism());
  SaveKeyValue("liberalism", options->GetLiberalism());
  const std::vector<std::string>& active = options->GetActiveOptions();
  SaveKeyValue("num_options", static_cast<int32_t>(active.size()));
  // Each option's element name is its index: two active options give num_options 2 and then the
  // elements "0" and "1".
  for (size_t i = 0; i < active.size(); ++i) SaveKeyValue(std::to_string(i).c_str(), active[i]);
  SaveString("</mission>");
}

// The check made the saved mission current before the game was let go (a
// file of a mission this game does not know is refused there).
void SIM_LoadGame::LoadMission() {
  if (!EnterRecord("mission", false)) return;
  std::string name;
  LoadString(&name, "name");
  SIM_MissionManager* missions = SIM_GetMissions();
  missions->LoadMissions();
  SIM_Mission* mission = missions->FindByName(name);
  TalmericAssert(mission != nullptr, __FILE__, __LINE__, "pmission");
  // When the name is not found the current mission stays as it was, and the block below then works
  // with that one.
  if (mission != nullptr) missions->SetCurrent(mission);
  if (missions->GetCurrentOrNull() != nullptr) {
    // Runs before the saved options are read, so whatever the mission's data sets up, the values
    // from the file have the last word.
    SIM_GetSimulation()->ApplyMissionSpecificData(false);
    SIM_GetNames()->Initialise();
  }
  SIM_MissionOptions* options = SIM_GetMissionOptions();
  int32_t number = 0;
  options->SetTermLimit(LoadInt(&number, "termlimit"));
  options->SetTermLength(LoadInt(&number, "termlength"));
  float value = 0.0f;
  LoadFloat(&value, "difficulty");
  options->SetDifficulty(value);
  LoadFloat(&value, "apathy");
  options->SetApathy(value);
  LoadFloat(&value, "socialism");
  options->SetSocialism(value);
  LoadFloat(&value, "liberalism");
  options->SetLiberalism(value);
  // The saved options are the game's: none of the game played before stays.
  options->ClearOptions();
  const int32_t count = LoadInt(&number, "num_options");
  for (int32_t i = 0; i < count; ++i) {
    std::string option;
    // The count is not trusted alone. If num_options says 3 but only "0" and "1" follow, the loop
    // stops at i = 2 with two options added, and the record is still left properly below.
    if (!CheckNextTag(std::to_string(i).c_str())) break;
    LoadString(&option, std::to_string(i).c_str());
    if (!option.empty()) options->AddOption(option);
  }
  LeaveRecord();
}

// ---- Ministers ------------------------------------------------------------------------------

void SIM_SaveGame::SaveMinisters() {
  SaveString("<ministers>");
  for (const auto& minister : SIM_GetMinisters()->GetMinisters()) {
    SaveString("<minister>");
    SaveKeyValue("fullname", minister->GetFullName());
    SaveKeyValue("exp", minister->GetExperience());
    const SIM_VoterType* first = minister->GetSympathyGroup1();
    const SIM_VoterType* second = minister->GetSympathyGroup2();
    // Sympathy groups are stored as the hash of their name, not as text. The load turns the number
    // back into a name with HashToText before looking up the voter type, so the two functions must
    // stay a matching pair. A missing group is written as the hash of an empty name.
    SaveKeyValue("sym1", TextToHash(first != nullptr ? first->GetName() : std::string()));
    SaveKeyValue("sym2", TextToHash(second != nullptr ? second->GetName() : std::string()));
    const SIM_PolicyGroup* job = minister->GetCurrentJob();
    // The word "none" stands for no post and is compared exactly on loading, so no policy group
    // may carry that name.
    SaveKeyValue("job", job != nullptr ? job->GetName() : std::string("none"));
    SaveKeyValue("gender", static_cast<int32_t>(minister->GetGender()));
    SaveKeyValue("loyalty", minister->GetLoyalty());
    SaveKeyValue("volatility", minister->GetVolatility());
    SaveKeyValue("status", static_cast<int32_t>(minister->GetStatus()));
    SaveString("<suits>");
    for (const auto& suit : minister->GetSuitabilities()) {
      SaveString("<suit>");
      SaveKeyValue("grp", suit.group != nullptr ? suit.group->GetName() : std::string());
      SaveKeyValue("val", suit.suitability);
      SaveString("</suit>");
    }
    SaveString("</suits>");
    SaveKeyValue("value", minister->GetValue());
    SaveKeyValue("portrait", minister->GetPortrait().GetSaveData());
    SaveKeyValue("lastmess", minister->GetLastWarningTurn());
    // Kept as the last element because it is optional on loading: the reader looks whether it
    // comes next and otherwise goes straight on to close the record.
    SaveKeyValue("campaign", minister->GetCampaignValue());
    SaveString("</minister>");
  }
  SaveString("</ministers>");
  const SIM_MinisterManager* manager = SIM_GetMinisters();
  SaveString("<ministermanager>");
  SaveKeyValue("turnssinceresignation", manager->GetTurnsSinceResignation());
  SaveKeyValue("churn", manager->GetChurnCounter());
  SaveKeyValue("spawn", manager->GetSpawnCounter());
  SaveString("</ministermanager>");
}

void SIM_LoadGame::LoadMinisters() {
  SIM_MinisterManager* manager = SIM_GetMinisters();
  if (!EnterRecord("ministers", false)) return;
  // Released only once the section is known to be there. Without it the method returns above,
  // leaving both the present ministers and the manager's counters alone.
  manager->Release();
  SIM_VoterManager* voters = SIM_GetVoterManager();
  while (CheckNextTag("minister")) {
    EnterRecord("minister", false);
    // The manager takes ownership and the raw pointer is used from here on. The minister is in the
    // list before any of its fields are filled.
    SIM_Minister* minister = manager->AddMinister(std::make_unique<SIM_Minister>());
    std::string text;
    float value = 0.0f;
    int32_t number = 0;
    LoadString(&text, "fullname");
    minister->SetFullName(text);
    LoadFloat(&value, "exp");
    minister->SetExperience(value);
    LoadInt(&number, "sym1");
    SIM_VoterType* first = voters->GetVoterTypeByName(HashToText(number));
    LoadInt(&number, "sym2");
    SIM_VoterType* second = voters->GetVoterTypeByName(HashToText(number));
    minister->SetSympathyGroups(first, second);
    LoadString(&text, "job");
    if (text != "none") {
      // A post is a link in both directions, so the minister and the group are each told of the
      // other. If the group is gone, the minister is still kept, just without a post.
      if (SIM_PolicyGroup* group = FindGroup(text, "minister")) {
        minister->RestoreJob(group);
        group->SetMinister(minister);
      }
    }
    // Any number other than the female value is read as male, so an odd number in the file never
    // becomes an invalid enum value.
    minister->SetGender(LoadInt(&number, "gender") == SIM_Minister::GENDER_FEMALE
                            ? SIM_Minister::GENDER_FEMALE
                            : SIM_Minister::GENDER_MALE);
    LoadFloat(&value, "loyalty");
    minister->SetLoyalty(value);
    LoadFloat(&value, "volatility");
    minister->SetVolatility(value);
    LoadInt(&number, "status");
    // The number is cast only when it lies between STATUS_AVAILABLE and STATUS_FIRED, and falls
    // back to available otherwise. A status added outside that range would be lost on loading
    // until this check is widened.
    minister->SetStatus(number >= SIM_Minister::STATUS_AVAILABLE &&
                                number <= SIM_Minister::STATUS_FIRED
                            ? static_cast<SIM_Minister::STATUS>(number)
                            : SIM_Minister::STATUS_AVAILABLE);
    std::vector<SIM_Minister::SIM_PolicyGroupSuitability> suits;
    if (EnterRecord("suits", false)) {
      while (CheckNextTag("suit")) {
        EnterRecord("suit", false);
        LoadString(&text, "grp");
        LoadFloat(&value, "val");
        // A suitability whose group no longer exists is dropped alone; the others keep their saved
        // order.
        if (SIM_PolicyGroup* group = FindGroup(text, "minister suit"))
          suits.push_back({group, value});
        LeaveRecord();
      }
      LeaveRecord();
    }
    minister->SetSuitabilities(suits);
    // Neither the top suitabilities nor the effectiveness is in the file. Both are worked out
    // again here, which is why these calls follow SetSuitabilities.
    minister->ChooseTopSuitabilities();
    minister->CalculateEffectiveness();
    LoadFloat(&value, "value");
    minister->SetValue(value);
    std::string portrait;
    LoadString(&portrait, "portrait");
    minister->SetLastWarningTurn(LoadInt(&number, "lastmess"));
    minister->GetPortrait().ApplyLoadData(portrait);
    // Needs the full name, which the grudges are matched by, and the job, which decides whether
    // missing boosts are an error. Both have been set above.
    RelinkSympathyGrudges(minister);
    // Files from before the campaign value leave it at 0.
    if (CheckNextTag("campaign")) {
      LoadFloat(&value, "campaign");
      minister->SetCampaignValue(value);
    }
    LeaveRecord();
  }
  LeaveRecord();
  // A separate record beside the list: when it is missing the ministers just read stay, and only
  // the three counters go without saved values.
  if (!EnterRecord("ministermanager", false)) return;
  int32_t number = 0;
  manager->SetTurnsSinceResignation(LoadInt(&number, "turnssinceresignation"));
  manager->SetChurnCounter(LoadInt(&number, "churn"));
  manager->SetSpawnCounter(LoadInt(&number, "spawn"));
  LeaveRecord();
}

// ---- Election -------------------------------------------------------------------------------

void SIM_SaveGame::SaveElections() {
  const SIM_ElectionManager* elections = SIM_GetElections();
  SaveString("<election>");
  SaveKeyValue("turnsuntilelection", elections->GetTurnsUntilElection());
  SaveKeyValue("currentterm", elections->GetCurrentTerm());
  SaveString("</election>");
}

// The term's length and limit come from the mission's options, read before.
void SIM_LoadGame::LoadElection() {
  if (!EnterRecord("election", false)) return;
  SIM_ElectionManager* elections = SIM_GetElections();
  // Comes before the two setters, so that the fresh start cannot wipe the saved numbers.
  elections->Initialise();
  int32_t number = 0;
  elections->SetTurnsUntilElection(LoadInt(&number, "turnsuntilelection"));
  elections->SetCurrentTerm(LoadInt(&number, "currentterm"));
  LeaveRecord();
}

// ---- Gameplay, political capital, inherited values ------------------------------------------

void SIM_SaveGame::SaveGameplay() {
  const SIM_Gameplay* gameplay = SIM_GetGameplay();
  SaveString("<gameplay>");
  SaveKeyValue("currentturn", gameplay->GetCurrentTurn());
  SaveString("</gameplay>");
  const SIM_PoliticalCapital* capital = SIM_GetPoliticalCapital();
  // Political capital and the inherited values get records of their own beside the gameplay
  // record, not inside it, so LoadGameplay can enter each one separately.
  SaveString("<politicalcapital>");
  SaveKeyValue("points", capital->GetPoints());
  SaveKeyValue("max", capital->GetMaximum());
  SaveString("</politicalcapital>");
  SaveString("<inherited>");
  for (const SIM_Gameplay::InheritedValue& inherited : gameplay->GetInheritedValues()) {
    SaveString("<ival>");
    SaveKeyValue("name", inherited.name);
    SaveKeyValue("val", inherited.value);
    SaveString("</ival>");
  }
  SaveString("</inherited>");
}

void SIM_LoadGame::LoadGameplay() {
  SIM_Gameplay* gameplay = SIM_GetGameplay();
  int32_t number = 0;
  // Each of the three records is guarded by itself. A missing one is passed over and the next is
  // still tried, unlike the early returns in the other loads here.
  if (EnterRecord("gameplay", false)) {
    gameplay->SetCurrentTurn(LoadInt(&number, "currentturn"));
    LeaveRecord();
  }
  if (EnterRecord("politicalcapital", false)) {
    SIM_PoliticalCapital* capital = SIM_GetPoliticalCapital();
    capital->SetPoints(LoadInt(&number, "points"));
    capital->SetMaximum(LoadInt(&number, "max"));
    LeaveRecord();
  }
  // Collected apart from the game's own list, which stays untouched until the whole section has
  // been read.
  std::vector<SIM_Gameplay::InheritedValue> inherited;
  if (EnterRecord("inherited", false)) {
    while (CheckNextTag("ival")) {
      EnterRecord("ival", false);
      SIM_Gameplay::InheritedValue entry;
      LoadString(&entry.name, "name");
      LoadFloat(&entry.value, "val");
      inherited.push_back(entry);
      LeaveRecord();
    }
    LeaveRecord();
  }
  // Called even when the record was missing or empty. The list is replaced by an empty one then,
  // so no inherited values of a game played before remain.
  gameplay->SetInheritedValues(std::move(inherited));
}
