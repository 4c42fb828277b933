#include "SIM_Cynicism.h"

#include "SIM_Changelog.h"
#include "SIM_ElectionManager.h"
#include "SIM_GameState.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Perceptions.h"
#include "SIM_Policy.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Statistics.h"
#include "SIM_VoterType.h"
#include "app_assert.h"

#include <memory>

namespace {

// How quickly a group forgets what made it cynical.
const SIM_Tuning kGrudgeDecay("CYNICISM_GRUDGE_DECAY");
// A gain just before an election above this looks like a bribe.
const SIM_Tuning kHappinessThreshold("CYNICISM_HAPPINESS_THRESHHOLD");
// A change just after an election below this (a loss) feels like betrayal.
const SIM_Tuning kSadnessThreshold("CYNICISM_SADNESS_THRESHHOLD");
// The distrust one flip-flop leaves with each group the policy touches.
const SIM_Tuning kFlipFlopEffect("CYNICISM_FLIPFLOP_EFFECT");
// Turns over which a reversed change still counts as a flip-flop.
const SIM_Tuning kFlipFlopHistory("CYNICISM_FLIPFLOP_HISTORY");
// Turns before and after an election in which changes are judged.
const SIM_Tuning kBeforeElection("ELECTION_BEFORE_CYNICAL");
const SIM_Tuning kAfterElection("ELECTION_AFTER_CYNICAL");

// The campaign's own script for a flip-flop.
const char kFlipFlopScript[] = "/data/simulation/scripts/flipflop.txt";
// The player's counter of flip-flops.
const char kFlipFlopStatistic[] = "FLIPFLOPS";

// Truncated toward zero, as a whole number of turns; a history past any
// game's length (or none at all) is held to the 32-bit range.
int32_t WholeTurns(float turns) {
  if (turns != turns) return 0;
  if (turns >= 2.0e9f) return 2000000000;
  if (turns <= -2.0e9f) return -2000000000;
  return static_cast<int32_t>(turns);
}

// The voter group an effect leads into, or null.
SIM_VoterType* TargetGroup(const SIM_NeuralEffect* effect) {
  return effect ? SIM_VoterType::FromNeuron(effect->GetTarget()) : nullptr;
}

// Entries of the opposite kind, for this policy, made within the history:
// true when one was found and the flip-flop applied.
bool CheckForOpposite(SIM_Policy* policy, SIM_ChangeEvent::CHANGETYPE opposite) {
  const int32_t history = WholeTurns(kFlipFlopHistory.Get());
  const int32_t now = SIM_GameState::GetCurrentTurn();
  for (const SIM_ChangeEvent& entry : SIM_GetChangelog()->GetEvents()) {
    if (entry.type != opposite || entry.name != policy->GetName()) continue;
    if (static_cast<int64_t>(now) - entry.turn > history) continue;
    SIM_GetCynicism()->ApplyFlipFlop(policy);
    return true;
  }
  return false;
}

}  // namespace

void SIM_Cynicism::ApplyEffect(SIM_VoterType* group, float strength) {
  TalmericAssert(group != nullptr, __FILE__, __LINE__, "PType");
  if (group == nullptr) return;
  SIM_Grudge* grudge = SIM_GetGrudgeManager()->AddGrudge(std::make_unique<SIM_Grudge>());
  grudge->Initialise(kGrudgeDecay.Get(), strength, group->GetCynicism()->GetName());
}

bool SIM_Cynicism::JustBeforeAnElection() const {
  return kBeforeElection.Get() >= static_cast<float>(SIM_GetElections()->GetTurnsUntilElection());
}

bool SIM_Cynicism::JustAfterAnElection() const {
  return kAfterElection.Get() >= static_cast<float>(SIM_GetElections()->GetTurnsSinceElection());
}

// A policy's link is judged at the setting the player has just chosen, which
// the policy itself reaches only after its delay.
void SIM_Cynicism::ApplyCynicism(SIM_NeuralEffect* effect) {
  SIM_VoterType* group = TargetGroup(effect);
  if (group == nullptr) return;
  const float now = effect->GetEffect();
  float input = effect->GetDesiredInput();
  const SIM_Neuron* host = effect->GetHost();
  if (host && host->GetType() == SIM_Neuron::NEURON_POLICY && host->GetPolicy() &&
      host->GetPolicy()->GetInputNeuron())
    input = host->GetPolicy()->GetInputNeuron()->GetValue();
  const float next = effect->PredictEffectFromInput(input);
  if (JustBeforeAnElection()) {
    const float threshold = kHappinessThreshold.Get();
    if (next - now > threshold) ApplyEffect(group, threshold);
  } else if (JustAfterAnElection()) {
    // Content gives a negative threshold: a loss beyond it.
    const float threshold = kSadnessThreshold.Get();
    if (next - now < threshold) ApplyEffect(group, -threshold);
  }
}

bool SIM_Cynicism::CheckPolicyActivation(SIM_Policy* policy) {
  TalmericAssert(policy != nullptr, __FILE__, __LINE__, "ppol");
  if (policy == nullptr) return false;
  return CheckForOpposite(policy, policy->IsActive() ? SIM_ChangeEvent::POLICY_CANCELLED
                                                     : SIM_ChangeEvent::POLICY_INTRODUCED);
}

bool SIM_Cynicism::CheckPolicyChange(SIM_Policy* policy, bool raised) {
  TalmericAssert(policy != nullptr, __FILE__, __LINE__, "ppol");
  if (policy == nullptr) return false;
  return CheckForOpposite(
      policy, raised ? SIM_ChangeEvent::POLICY_LOWERED : SIM_ChangeEvent::POLICY_RAISED);
}

void SIM_Cynicism::ApplyFlipFlop(SIM_Policy* policy) {
  const float effect = kFlipFlopEffect.Get();
  TalmericAssert(policy != nullptr, __FILE__, __LINE__, "ppol");
  if (policy == nullptr) return;
  // A group two links reach is told twice. The list is copied: a grudge
  // never adds an output to the policy, but the walk stays safe if it did.
  const std::vector<SIM_NeuralEffect*> outputs = policy->GetOutputs();
  for (SIM_NeuralEffect* output : outputs)
    if (SIM_VoterType* group = TargetGroup(output)) ApplyEffect(group, effect);
  SIM_GetStatistics()->ChangeStatistic(kFlipFlopStatistic, 1.0f);
  SIM_GetPerceptions()->RunCampaignScript(kFlipFlopScript, SIM_Perceptions::PERCEPT_TRUST);
}

SIM_Cynicism* SIM_GetCynicism() {
  static SIM_Cynicism instance;
  return &instance;
}
