#include "SIM_EventManager.h"

#include "GFileList.h"
#include "GRandom.h"
#include "GSettings.h"
#include "SIM_Changelog.h"
#include "SIM_Event.h"
#include "SIM_GameState.h"

namespace {

// The base game's events; a mod's lie at the same path inside the mod.
const char kEventFiles[] = "data/simulation/events/*.txt";

}  // namespace

SIM_EventManager::SIM_EventManager() = default;
SIM_EventManager::~SIM_EventManager() = default;

void SIM_EventManager::Initialise() {
  Release();
  LoadEvents(kEventFiles);
  for (const std::string& mod : GetSettings()->ModFolders()) {
    // An empty folder would name the file system's root.
    if (!mod.empty()) LoadEvents(mod + "/" + kEventFiles);
  }
}

void SIM_EventManager::LoadEvents(const std::string& pattern) {
  GFileList files;
  files.fullPaths = true;
  files.AddFiles(pattern);
  for (const std::string& path : files.names) {
    auto event = std::make_unique<SIM_Event>();
    event->Initialise(path);
    events_.push_back(std::move(event));
  }
  turnsSinceLastEvent_ = 0;
}

void SIM_EventManager::ResolveConnections() {
  for (const auto& event : events_) event->ResolveConnections();
}

void SIM_EventManager::NextTurn() {
  if (++turnsSinceLastEvent_ <= kQuietTurns) return;
  const int32_t turn = SIM_GameState::GetCurrentTurn();
  float best = 0.0f;
  std::vector<SIM_Event*> candidates;
  for (const auto& event : events_) {
    if (turn <= event->GetMinimumTurn() || !event->EventPreReqsMet() || event->IsSpecial())
      continue;
    const float value = event->GetValue();
    if (value > best) {
      candidates.clear();
      candidates.push_back(event.get());
      best = value;
    } else if (value == best) {
      candidates.push_back(event.get());
    }
  }
  // Nothing is pressing enough: the gap keeps growing and the next turn
  // looks again.
  if (!(best >= kFiringValue) || candidates.empty()) return;
  // The draw is made even for a single candidate, so the C library's
  // sequence moves the same way whatever the content.
  const int32_t pick = GRandom::RandomChoice(static_cast<int32_t>(candidates.size()));
  SIM_Event* chosen = candidates[static_cast<size_t>(pick)];
  chosen->Trigger();
  turnsSinceLastEvent_ = 0;
  SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::EVENT, chosen->GetName(), chosen);
}

void SIM_EventManager::Release() { events_.clear(); }

SIM_Event* SIM_EventManager::GetEvent(const std::string& name) const {
  for (const auto& event : events_)
    if (event->GetName() == name) return event.get();
  return nullptr;
}

SIM_EventManager* SIM_GetEventManager() {
  static SIM_EventManager instance;
  return &instance;
}
