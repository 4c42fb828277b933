/*
 * Builds an event from its text file and fires it. Initialise fills in the fields but keeps the
 * influences as plain strings; ResolveConnections must follow to turn them into inputs. Trigger
 * does not ask EventPreReqsMet, so a caller that cares has to check first.
 */
#include "SIM_Event.h"

#include "GLanguageSpecificFilenames.h"
#include "IniLoader.h"
#include "SIM_IssueManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Script.h"
#include "SIM_Simulation.h"
#include "app_assert.h"

namespace {

// An event of this type is fired only by name, never chosen at random.
const char kSpecialType[] = "SPECIAL";

// A missing key gives an empty string, because a std::string must not be built from null.
std::string Value(const IniLoader& ini, const char* key) {
  const char* value = ini.GetValue(key);
  return value ? value : "";
}

}  // namespace

SIM_Event::SIM_Event() {
  SetType(NEURON_EVENT);
  SetMin(0.0f);
  SetActive(false);
  SetHidden(true);
}

// The neuron's own destructor takes the event out of the simulation.
SIM_Event::~SIM_Event() = default;

void SIM_Event::Initialise(const std::string& path) {
  path_ = path;
  // Registration comes before the file is read, so the event does not yet have its name here.
  SIM_GetSimulation()->AddNeuron(this);
  GContentScope where(path, 0);

  IniLoader config;
  config.LoadSection("config", path);
  SetName(Value(config, "Name"));
  SetGUIName(Value(config, "GUIName"));
  description_ = Value(config, "Description");
  texture_ = Value(config, "Texture");
  sound_ = Value(config, "GUISound");
  onImplement_ = Value(config, "OnImplement");
  // The manager needs a turn greater than this: with 8 the event can first be drawn on turn 9.
  minimumTurn_ = config.HasValue("MinimumTurn") ? config.GetValueI("MinimumTurn") : 0;
  special_ = Value(config, "Type") == kSpecialType;

  // A translation replaces the two texts the player reads, nothing else.
  if (!GLanguageSpecificFilenames::IsLanguageDefault()) {
    const std::string copyPath = GLanguageSpecificFilenames::GetLanguageSpecificFilename(path);
    IniLoader copy;
    GContentScope inCopy(copyPath, 0);
    copy.LoadSection("config", copyPath);
    SetGUIName(Value(copy, "GUIName"));
    description_ = Value(copy, "Description");
  }

  IniLoader influences;
  if (influences.LoadSection("influences", path)) {
    // Both vectors grow together, so one index finds an influence and its line.
    for (const auto& entry : influences.GetEntries()) {
      influences_.push_back(entry->value);
      influenceLines_.push_back(entry->line);
    }
  }
  IniLoader prereqs;
  if (prereqs.LoadSection("prereqs", path)) {
    for (const auto& entry : prereqs.GetEntries()) prerequisites_.push_back(entry->key);
  }
}

void SIM_Event::ResolveConnections() {
  for (size_t i = 0; i < influences_.size(); ++i) {
    GContentScope where(path_, influenceLines_[i]);
    AddInputFromString(influences_[i]);
  }
}

// An event without prerequisites passes.
bool SIM_Event::EventPreReqsMet() const {
  for (const std::string& option : prerequisites_)
    if (!SIM_GetMissionOptions()->IsOptionActive(option)) return false;
  return true;
}

// The triggered mark stays until SetTriggered clears it.
SIM_Issue* SIM_Event::Trigger() {
  SIM_GetScript()->RunScript(onImplement_);
  SIM_Issue* issue = SIM_GetIssueManager()->AddIssue(this, ISSUE_EVENT);
  triggered_ = true;
  return issue;
}
