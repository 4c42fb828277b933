/*
 * Loads the campaign's media stunts and plays them out against the leader's perceptions. The
 * manager reads the files once, keeps the stunts whose target is known and owns them until they
 * are unloaded. Playing a stunt spends political capital, rolls against a chance that shifts near
 * an election, and leaves a grudge on the targeted perception. The used flag on each stunt is the
 * only state that changes during a game: a new game clears it, and a load restores it by name.
 */
#include "SIM_Spin.h"

#include "GDebugEngine.h"
#include "GRandom.h"
#include "IniLoader.h"
#include "SIM_CampaignPresenter.h"
#include "SIM_ElectionManager.h"
#include "SIM_GameState.h"
#include "SIM_GrudgeManager.h"
#include "SIM_Neuron.h"
#include "SIM_Perceptions.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_Presenter.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "Utils.h"
#include "app_assert.h"

namespace {

// How fast the push of a stunt that worked, and of one that backfired,
// fades.
const SIM_Tuning kWorkedDecay("SPIN_GRUDGE_WORKED_DECAY");
const SIM_Tuning kFailedDecay("SPIN_GRUDGE_FAILED_DECAY");

// The perception a file's "Target" names, or -1.
int32_t TargetIndex(const std::string& text) {
  // The match is exact, case included, so "Strong" falls through to -1 and Initialise refuses the
  // stunt.
  if (text == SIM_SpinEvent::kTrustworthy) return SIM_Perceptions::PERCEPT_TRUST;
  if (text == SIM_SpinEvent::kStrong) return SIM_Perceptions::PERCEPT_STRENGTH;
  if (text == SIM_SpinEvent::kCompassionate) return SIM_Perceptions::PERCEPT_COMPASSION;
  return -1;
}

// The line of the key in the section (0 when it is missing).
int32_t LineOf(const IniLoader& ini, const char* key) {
  for (const auto& entry : ini.GetEntries())
    if (entry->key == key) return entry->line;
  return 0;
}

}  // namespace

// --- One stunt ---------------------------------------------------------------------

bool SIM_SpinEvent::Initialise(const std::string& path) {
  IniLoader ini;
  ini.LoadSection(SIM_SpinManager::kSection, path);
  name_ = ini.GetValue("Name");
  guiName_ = ini.GetValue("GUIName");
  description_ = ini.GetValue("Description");
  sprite_ = ini.GetValue("Sprite");
  sound_ = ini.GetValue("Sound");
  impact_ = ini.GetValueF("Impact", 0.0f);
  successChance_ = ini.GetValueF("SuccessChance", 0.0f);
  politicalCapitalCost_ = ini.GetValueI("PoliticalCapitalCost");
  const std::string target = ini.GetValue("Target");
  target_ = TargetIndex(target);
  if (target_ >= 0) return true;
  // A stunt aimed at no perception could never be played: it is not kept.
  GContentScope where(path, LineOf(ini, "Target"));
  GetDebug()->Error("Unknown spin event target [%s]%s", target.c_str(),
                    GContentScope::Suffix().c_str());
  return false;
}

float SIM_SpinEvent::GetEffectiveChance() const {
  float p = successChance_;
  // With a chance of 0.6, a winning value of 0.1 gives 0.75 and one of 0.9 gives 0.45; exactly 0.2
  // or 0.8 changes nothing. A missing neuron reads 0 and so counts as losing.
  if (SIM_GetElections()->GetTurnsUntilElection() <= kElectionNear) {
    const SIM_Neuron* winning = SIM_GetSimulation()->GetGlobal(SIM_Simulation::GLOBAL_WINNING);
    const float w = winning ? winning->GetValue() : 0.0f;
    if (w < kLosingBelow) {
      p *= kLosingFactor;
    } else if (w > kWinningAbove) {
      p *= kWinningFactor;
    }
  }
  // The losing factor can pass 1: 0.9 becomes 1.125 and is cut to 1.
  return Clamp01(p);
}

void SIM_SpinEvent::Trigger() {
  // Paid before the roll, so a backfire costs as much as a success.
  SIM_GetPoliticalCapital()->SpendPoints(politicalCapitalCost_);
  const bool worked = GRandom::IsChance(GetEffectiveChance());
  SIM_Perceptions* perceptions = SIM_GetPerceptions();
  const SIM_Perception* perception = perceptions->GetPerception(target_);
  TalmericAssert(perception != nullptr, __FILE__, __LINE__, "pperc");
  if (perception == nullptr) return;
  // Read before the grudge and the recalculation, so that the results screen is given the value
  // from before the stunt.
  const float oldValue = perception->GetValue();
  // The roll picks both sign and decay: an impact of 0.1 pushes by 0.1 when it worked and by -0.1
  // when it backfired.
  SIM_GetGrudgeManager()->SCR_CreateGrudge(guiName_, name_, perception->GetName(),
                                           worked ? impact_ : -impact_,
                                           worked ? kWorkedDecay.Get() : kFailedDecay.Get());
  perceptions->Recalculate(target_);
  SIM_GetCampaignPresenter()->ShowSpinResults(this, worked, oldValue);
  used_ = true;
  if (!sound_.empty()) SIM_GetPresenter()->PlaySound2D(sound_, 1.0f);
}

// --- The stunts ----------------------------------------------------------------------

SIM_SpinManager::SIM_SpinManager() { Initialise(); }
SIM_SpinManager::~SIM_SpinManager() = default;

void SIM_SpinManager::Initialise() {
  // Without this guard a second call would append every stunt again.
  if (loaded_) return;
  for (const std::string& path : SIM_GameState::FindCampaignFiles(kFiles)) {
    auto event = std::make_unique<SIM_SpinEvent>();
    if (event->Initialise(path)) events_.push_back(std::move(event));
  }
  // Set even when no stunt was found, so an empty result is also kept until Unload.
  loaded_ = true;
}

void SIM_SpinManager::Reset() {
  // Only the flags change; pointers to the stunts stay valid.
  for (const std::unique_ptr<SIM_SpinEvent>& event : events_) event->SetUsed(false);
}

void SIM_SpinManager::Unload() {
  // Destroys the stunts, so pointers from GetEvent must not be kept past this.
  events_.clear();
  loaded_ = false;
}

SIM_SpinEvent* SIM_SpinManager::GetEvent(const std::string& name) const {
  for (const std::unique_ptr<SIM_SpinEvent>& event : events_)
    if (event->GetName() == name) return event.get();
  return nullptr;
}

std::vector<std::string> SIM_SpinManager::GetUsedEventNames() const {
  std::vector<std::string> names;
  for (const auto& event : events_)
    if (event->IsUsed()) names.push_back(event->GetName());
  return names;
}

bool SIM_SpinManager::SetEventUsed(const std::string& name) {
  SIM_SpinEvent* event = GetEvent(name);
  if (event == nullptr) return false;
  event->SetUsed(true);
  return true;
}

SIM_SpinManager* SIM_GetSpinManager() {
  // The constructor calls Initialise, so the first call here also reads the files.
  static SIM_SpinManager instance;
  return &instance;
}
