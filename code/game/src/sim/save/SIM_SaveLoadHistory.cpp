// The sections of the game's history: dilemmas, grudges, events, issues, the change log, the
// compass track and the two statistics of the term.
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"

#include "SIM_Changelog.h"
#include "SIM_CompassProgress.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_IssueManager.h"
#include "SIM_Simulation.h"
#include "SIM_Statistics.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// The only statistics a saved game holds; the rest are the player's own and
// live in the per-user file, which a save must never write.
const char* const kSavedStatistics[] = {"ELECTIONS_APATHY", "MINISTERS_FIRED_PER_TERM"};

bool IsSavedStatistic(const std::string& name) {
  for (const char* saved : kSavedStatistics)
    if (name == saved) return true;
  return false;
}

// Dilemmas and events renamed since older games were saved: their old
// names, byte for byte, and the names they carry now.
// clang-format off
const struct { const char* old; const char* current; } kRenamed[] = {
  {"Religi\xcb\x86se Verurteilung",      "Religious Condemnation"},
  {"_Ministerieller R\xc2\xb8" "cktritt", "_MinisterialResignation"},
  {"CCONTROVERSIALMARCH",                "CONTROVERSIAL MARCH"},
  {"Tierversuche verbieten",             "BanAnimalTesting"},
  {"ALKOHOlWERBUNG VERBIETEN",           "BAN ALCOHOL ADVERTS"},
  {"FIRMENRETTUNGSAKTION",               "BAILOUTCOMPANY"},
  {"Richter ernennen",                   "AppointJudge"},
  {"Botschafter ernennen",               "AppointAmbassador"},
};
// clang-format on

}  // namespace

// ---- Old names ------------------------------------------------------------------------------

std::string SIM_LoadGame::FixupGerman(const std::string& name) {
  for (const auto& renamed : kRenamed)
    if (name == renamed.old) return renamed.current;
  return name;
}

// ---- Dilemmas -------------------------------------------------------------------------------

void SIM_SaveGame::SaveDilemmas() {
  SaveString("<dilemmas>");
  for (const auto& dilemma : SIM_GetDilemmaManager()->GetDilemmas()) {
    SaveString("<dilemma>");
    SaveKeyValue("name", dilemma->GetName());
    SaveKeyValue("blocked", dilemma->GetBlocked());
    // Added: how pressing it is, as the turn left it (a file without it
    // starts at 0 until the next turn works it out).
    SaveKeyValue("value", dilemma->GetValue());
    SaveString("</dilemma>");
  }
  SaveString("</dilemmas>");
}

// The dilemmas are read afresh from their files, so the override files'
// grudges on their options are added again; the file gives each its block.
void SIM_LoadGame::LoadDilemmas() {
  SIM_DilemmaManager* dilemmas = SIM_GetDilemmaManager();
  dilemmas->Initialise();
  dilemmas->ResolveConnections();
  SIM_GetSimulation()->ApplyMissionDilemmaReferences();
  if (!EnterRecord("dilemmas", false)) return;
  while (CheckNextTag("dilemma")) {
    EnterRecord("dilemma", false);
    std::string name;
    LoadString(&name, "name");
    SIM_Dilemma* dilemma = dilemmas->GetDilemma(FixupGerman(name));
    if (dilemma == nullptr) ReportUnknownContent("pdil", name);
    if (dilemma != nullptr) {
      int32_t blocked = 0;
      dilemma->SetBlocked(LoadInt(&blocked, "blocked"));
      if (HasElement("value")) {
        float value = 0.0f;
        LoadFloat(&value, "value");
        dilemma->SetValue(value);
      }
    }
    LeaveRecord();
  }
  LeaveRecord();
}

// ---- Grudges --------------------------------------------------------------------------------

namespace {

// The place of a grudge's effect among its target's inputs; -1 without one.
int32_t InputPlace(const SIM_Grudge* grudge) {
  if (grudge->GetOutputs().empty()) return -1;
  const SIM_NeuralEffect* effect = grudge->GetOutputs().front();
  const SIM_Neuron* target = SIM_GetSimulation()->GetNeuronByName(grudge->GetTarget());
  if (target == nullptr) return -1;
  const auto& inputs = target->GetInputs();
  const auto at = std::find(inputs.begin(), inputs.end(), effect);
  return at == inputs.end() ? -1 : static_cast<int32_t>(at - inputs.begin());
}

}  // namespace

void SIM_SaveGame::SaveGrudges() {
  SaveString("<grudges>");
  for (const auto& grudge : SIM_GetGrudgeManager()->GetGrudges()) {
    SaveString("<grudge>");
    SaveKeyValue("name", grudge->GetName());
    SaveKeyValue("guiname", grudge->GetGUIName());
    SaveKeyValue("decay", grudge->GetDecay());
    SaveKeyValue("value", grudge->GetValue());
    SaveKeyValue("target", grudge->GetTarget());
    // Added: where its effect stands among the target's inputs. The target
    // adds its inputs in their order, and a float sum taken in another
    // order differs in its last bits: a game read back would drift from
    // the game saved.
    SaveKeyValue("inputplace", InputPlace(grudge.get()));
    SaveString("</grudge>");
  }
  SaveString("</grudges>");
}

void SIM_LoadGame::LoadGrudges() {
  if (!EnterRecord("grudges", false)) return;
  SIM_GrudgeManager* grudges = SIM_GetGrudgeManager();
  // A grudge's effect joins its target's inputs last; each goes back to the
  // place it had, the nearest to the front first, so that every one
  // lands where it stood (a file without the places keeps them last).
  std::vector<std::pair<int32_t, SIM_Grudge*>> placed;
  while (CheckNextTag("grudge")) {
    EnterRecord("grudge", false);
    std::string name;
    std::string guiName;
    std::string target;
    float decay = 0.0f;
    float value = 0.0f;
    LoadString(&name, "name");
    LoadString(&guiName, "guiname");
    LoadFloat(&decay, "decay");
    LoadFloat(&value, "value");
    LoadString(&target, "target");
    SIM_Grudge* grudge = grudges->SCR_CreateGrudge(guiName, name, target, value, decay);
    int32_t place = -1;
    if (HasElement("inputplace") && LoadInt(&place, "inputplace") >= 0)
      placed.emplace_back(place, grudge);
    LeaveRecord();
  }
  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : placed) {
    SIM_Neuron* target = SIM_GetSimulation()->GetNeuronByName(entry.second->GetTarget());
    if (target == nullptr || entry.second->GetOutputs().empty()) continue;
    target->MoveInput(entry.second->GetOutputs().front(), static_cast<size_t>(entry.first));
  }
  LeaveRecord();
}

// ---- Events ---------------------------------------------------------------------------------

void SIM_SaveGame::SaveEvents() {
  const SIM_EventManager* events = SIM_GetEventManager();
  SaveString("<events>");
  SaveKeyValue("turnssincelastevent", events->GetTurnsSinceLastEvent());
  for (const auto& event : events->GetEvents()) {
    SaveString("<event>");
    SaveKeyValue("name", event->GetName());
    SaveKeyValue("Value", event->GetValue());
    SaveKeyValue("triggered", static_cast<int32_t>(event->IsTriggered() ? 1 : 0));
    SaveString("</event>");
  }
  SaveString("</events>");
}

// The events stand as the data files made them; the file gives their state.
void SIM_LoadGame::LoadEvents() {
  if (!EnterRecord("events", false)) return;
  SIM_EventManager* events = SIM_GetEventManager();
  int32_t number = 0;
  events->SetTurnsSinceLastEvent(LoadInt(&number, "turnssincelastevent"));
  while (CheckNextTag("event")) {
    EnterRecord("event", false);
    std::string name;
    LoadString(&name, "name");
    SIM_Event* event = events->GetEvent(FixupGerman(name));
    if (event == nullptr) ReportUnknownContent("pevent", name);
    if (event != nullptr) {
      float value = 0.0f;
      LoadFloat(&value, "Value");
      event->SetValue(value);
      event->SetTriggered(LoadInt(&number, "triggered") != 0);
    }
    LeaveRecord();
  }
  LeaveRecord();
}

// ---- Issues ---------------------------------------------------------------------------------

void SIM_SaveGame::SaveIssues() {
  SaveString("<issues>");
  for (const auto& issue : SIM_GetIssueManager()->GetIssues()) {
    SaveString("<issue>");
    SaveKeyValue("type", static_cast<int32_t>(issue->type));
    SaveKeyValue("object", issue->GetSaveName());
    SaveKeyValue("title", issue->title);
    SaveKeyValue("text", issue->text);
    SaveKeyValue("dyn_name", issue->dynamicName);
    SaveKeyValue("dyn_desc", issue->dynamicDescription);
    SaveString("</issue>");
  }
  SaveString("</issues>");
}

// With the campaign off the game makes no manifesto or speech item, and an
// item about an event or dilemma the game lacks came from the add-on: a
// campaign left out leaves them out.
bool SIM_LoadGame::KeepsIssue(int32_t type, const std::string& object) {
  if (!campaignLeftOut_) return true;
  if (type == ISSUE_MANIFESTO || type == ISSUE_SPEECH) return false;
  if (type == ISSUE_EVENT && SIM_GetEventManager()->GetEvent(object) == nullptr) {
    ReportUnknownContent("pe", object);
    return false;
  }
  if (type == ISSUE_DILEMMA && SIM_GetDilemmaManager()->GetDilemma(object) == nullptr) {
    ReportUnknownContent("pissue->PObject", object);
    return false;
  }
  return true;
}

void SIM_LoadGame::LoadIssues() {
  if (!EnterRecord("issues", false)) return;
  SIM_IssueManager* issues = SIM_GetIssueManager();
  while (CheckNextTag("issue")) {
    EnterRecord("issue", false);
    int32_t type = 0;
    std::string object;
    std::string title;
    std::string text;
    std::string dynamicName;
    std::string dynamicDescription;
    LoadInt(&type, "type");
    LoadString(&object, "object");
    LoadString(&title, "title");
    LoadString(&text, "text");
    LoadString(&dynamicName, "dyn_name");
    LoadString(&dynamicDescription, "dyn_desc");
    if (KeepsIssue(type, object)) {
      issues->LoadIssue(static_cast<ISSUETYPE>(type), object, title, text, dynamicName,
                        dynamicDescription);
    }
    LeaveRecord();
  }
  LeaveRecord();
}

// ---- Change log -----------------------------------------------------------------------------

// The name is written whole and read as everything after the second comma,
// so a long name or one with a comma comes back as it was.
void SIM_SaveGame::SaveChangelog() {
  SaveString("<changelog>");
  for (const SIM_ChangeEvent& entry : SIM_GetChangelog()->GetEvents()) {
    SaveString("<ev>");
    SaveKeyValue("data", std::to_string(entry.turn) + "," +
                             std::to_string(static_cast<int32_t>(entry.type)) + "," + entry.name);
    std::string targets;
    for (const std::string& target : entry.targets) targets += target + ",";
    SaveKeyValue("targets", targets);
    SaveString("</ev>");
  }
  SaveString("</changelog>");
}

void SIM_LoadGame::LoadChangelog() {
  if (!EnterRecord("changelog", false)) return;
  SIM_Changelog* log = SIM_GetChangelog();
  log->Clear();
  while (CheckNextTag("ev")) {
    EnterRecord("ev", false);
    std::string data;
    LoadString(&data, "data");
    SIM_ChangeEvent entry;
    const size_t first = data.find(',');
    const size_t second = first == std::string::npos ? first : data.find(',', first + 1);
    entry.turn = StringToIntC(data.substr(0, first).c_str());
    if (first != std::string::npos)
      entry.type = static_cast<SIM_ChangeEvent::CHANGETYPE>(
          StringToIntC(data.substr(first + 1, second - first - 1).c_str()));
    if (second != std::string::npos) entry.name = data.substr(second + 1);
    std::string targets;
    LoadString(&targets, "targets");
    ForEachEntry(targets, [&entry](const char* text, size_t length) {
      entry.targets.emplace_back(text, length);
    });
    log->LoadEvent(std::move(entry));
    LeaveRecord();
  }
  LeaveRecord();
}

// ---- Compass track --------------------------------------------------------------------------

void SIM_SaveGame::SaveCompassProgress() {
  SaveString("<compass_progress>");
  for (const SIM_CompassProgress::Entry& entry : SIM_GetCompassProgress()->GetEntries()) {
    SaveString("<en>");
    SaveKeyValue("turn", entry.turn);
    SaveKeyValue("soc", entry.socialism);
    SaveKeyValue("lib", entry.liberalism);
    SaveString("</en>");
  }
  SaveString("</compass_progress>");
}

// Older files have no track: the game's starts empty.
void SIM_LoadGame::LoadCompassProgress() {
  SIM_CompassProgress* track = SIM_GetCompassProgress();
  track->Clear();
  if (!EnterRecord("compass_progress", true)) return;
  while (CheckNextTag("en")) {
    EnterRecord("en", false);
    SIM_CompassProgress::Entry entry;
    LoadInt(&entry.turn, "turn");
    LoadFloat(&entry.socialism, "soc");
    LoadFloat(&entry.liberalism, "lib");
    track->AddEntry(entry);
    LeaveRecord();
  }
  LeaveRecord();
}

// ---- Statistics -----------------------------------------------------------------------------

void SIM_SaveGame::SaveStats() {
  const SIM_Statistics* statistics = SIM_GetStatistics();
  SaveString("<stats>");
  for (const char* name : kSavedStatistics) {
    SaveString("<stat>");
    SaveKeyValue("name", name);
    SaveKeyValue("val", statistics->GetStatistic(name));
    SaveString("</stat>");
  }
  SaveString("</stats>");
}

// Older files have none: the election's start left both at 0.
void SIM_LoadGame::LoadStats() {
  if (!EnterRecord("stats", true)) return;
  SIM_Statistics* statistics = SIM_GetStatistics();
  bool reportedForeign = false;
  while (CheckNextTag("stat")) {
    EnterRecord("stat", false);
    std::string name;
    float value = 0.0f;
    LoadString(&name, "name");
    LoadFloat(&value, "val");
    if (IsSavedStatistic(name)) {
      statistics->SetStatistic(name, value);
    } else if (!reportedForeign) {
      reportedForeign = true;
      TalmericErrorF(__FILE__, __LINE__, "Saved statistic [%s] is not a saved game's: skipped",
                     name.c_str());
    }
    LeaveRecord();
  }
  LeaveRecord();
}
