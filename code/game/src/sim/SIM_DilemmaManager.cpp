#include "SIM_DilemmaManager.h"

#include "GFileList.h"
#include "GSettings.h"
#include "SIM_Dilemma.h"
#include "SIM_IssueManager.h"
#include "app_assert.h"

namespace {

// The base game's dilemmas; a mod's lie at the same path inside the mod.
const char kDilemmaFiles[] = "data/simulation/dilemmas/*.txt";
// The player's switch for dilemmas as a whole.
const char kDilemmasOption[] = "OPTIONS_DILEMMAS";

}  // namespace

SIM_DilemmaManager::SIM_DilemmaManager() = default;
SIM_DilemmaManager::~SIM_DilemmaManager() = default;

void SIM_DilemmaManager::Initialise() {
  Release();
  LoadDilemmas(kDilemmaFiles);
  for (const std::string& mod : GetSettings()->ModFolders()) {
    // An empty folder would name the file system's root.
    if (!mod.empty()) LoadDilemmas(mod + "/" + kDilemmaFiles);
  }
  // Said once for the whole game, however many mods were looked at.
  TalmericAssert(!all_.empty(), __FILE__, __LINE__, "!All.empty()");
}

void SIM_DilemmaManager::LoadDilemmas(const std::string& pattern) {
  GFileList files;
  files.fullPaths = true;
  files.AddFiles(pattern);
  for (const std::string& path : files.names) {
    all_.push_back(std::make_unique<SIM_Dilemma>());
    all_.back()->Initialise(path);
  }
}

void SIM_DilemmaManager::ResolveConnections() {
  for (const auto& dilemma : all_) dilemma->ResolveConnections();
}

void SIM_DilemmaManager::NextTurn() {
  // Switched off, or a turn that already brought an event: nothing counts
  // down either.
  if (!GetSettings()->GetBool(kDilemmasOption)) return;
  if (SIM_GetIssueManager()->HasIssueOfType(ISSUE_EVENT)) return;
  SIM_Dilemma* best = nullptr;
  float bestValue = 0.0f;
  for (const auto& dilemma : all_) {
    dilemma->NextTurn();
    if (dilemma->IsViable() && dilemma->GetValue() > bestValue) {
      best = dilemma.get();
      bestValue = dilemma->GetValue();
    }
  }
  if (best != nullptr && bestValue > kRaiseValue) best->Trigger();
}

void SIM_DilemmaManager::Release() { all_.clear(); }

SIM_Dilemma* SIM_DilemmaManager::GetDilemma(const std::string& name) const {
  for (const auto& dilemma : all_)
    if (dilemma->GetName() == name) return dilemma.get();
  return nullptr;
}

SIM_DilemmaManager* SIM_GetDilemmaManager() {
  static SIM_DilemmaManager instance;
  return &instance;
}
