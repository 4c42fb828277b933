#include "SIM_ManifestoPledge.h"

#include "GTranslation.h"
#include "SIM_Cynicism.h"
#include "SIM_ElectionManager.h"
#include "SIM_GrudgeManager.h"
#include "SIM_ManifestoManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Perceptions.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterType.h"
#include "Utils.h"
#include "app_assert.h"

#include <cmath>
#include <vector>

namespace {

// Political capital paid per pledge (whole points).
const SIM_Tuning kCapitalPerPledge("ELECT_CAPITAL_PER_PLEDGE");
// A pledge made: the groups it pleases warm to it by this share of their
// gain, fading by the decay.
const SIM_Tuning kPledgeEffect("ELECT_PLEDGE_EFFECT");
const SIM_Tuning kPledgeDecay("ELECT_PLEDGE_DECAY");
// A pledge broken: the groups it touched resent it by this share of their
// loss, fading by the decay, and grow this much more cynical.
const SIM_Tuning kBrokenEffect("ELECT_BROKEN_PROMISE_EFFECT");
const SIM_Tuning kBrokenDecay("ELECT_BROKEN_PROMISE_DECAY");
const SIM_Tuning kBrokenCynicism("ELECT_MANIFESTO_BROKEN_CYNICISM");

// The campaign's scripts for a pledge kept and broken.
const char kMetScript[] = "/data/simulation/scripts/pledgemet.txt";
const char kBrokenScript[] = "/data/simulation/scripts/pledgebroken.txt";
// Grudge names are these followed by the target's name.
const char kMadeGrudge[] = "manifesto_pledge";
const char kBrokenGrudge[] = "manifesto_broken";

}  // namespace

int32_t SIM_ManifestoPledge::GetCost() {
  return SIM_PoliticalCapital::WholePoints(kCapitalPerPledge.Get());
}

SIM_Neuron* SIM_ManifestoPledge::FindTarget() const { return SIM_Neuron::FindFirstNamed(target_); }

float SIM_ManifestoPledge::PromiseFrom(float value) const {
  float promised = targetValue_;
  if (type_ == PLEDGE_LOWER || type_ == PLEDGE_RAISE) promised = value + value * amount_;
  // Shown to the player to two decimals, and judged at what is shown.
  return std::trunc(promised * 100.0f) / 100.0f;
}

bool SIM_ManifestoPledge::MakePledge() {
  SIM_Neuron* target = FindTarget();
  TalmericAssert(target != nullptr, __FILE__, __LINE__, "ptarget");
  if (target == nullptr) return false;
  initialValue_ = target->GetValue();
  targetValue_ = PromiseFrom(initialValue_);
  status_ = STATUS_MADE;
  const SIM_ElectionManager* elections = SIM_GetElections();
  turns_ = elections->GetTurnsUntilElection() + elections->GetTermLength();
  SIM_LinkPledge(target, this);
  ApplyPledgeEffects();
  SIM_GetManifesto()->MoveToMade(this);
  SIM_GetPoliticalCapital()->SpendPoints(GetCost());
  return true;
}

bool SIM_ManifestoPledge::PledgeMet() const {
  const SIM_Neuron* target = FindTarget();
  TalmericAssert(target != nullptr, __FILE__, __LINE__, "ptarget");
  if (target == nullptr) return true;
  if (type_ == PLEDGE_LOWER) return target->GetValue() <= targetValue_;
  if (type_ == PLEDGE_RAISE) return target->GetValue() >= targetValue_;
  return true;
}

void SIM_ManifestoPledge::ApplyPledgeEffects() {
  SIM_Neuron* target = FindTarget();
  if (target == nullptr) return;
  const std::string guiName =
      std::string(GTranslation::GetString("ELECT_PLEDGE_MADE")) + " (" + target->GetGUIName() + ")";
  // A grudge links into its group, never out of the target; the list is
  // copied all the same.
  const std::vector<SIM_NeuralEffect*> outputs = target->GetOutputs();
  for (SIM_NeuralEffect* effect : outputs) {
    const SIM_VoterType* group = SIM_VoterType::FromNeuron(effect->GetTarget());
    if (group == nullptr) continue;
    const float desired = effect->GetDesiredInput();
    const float promised = Clamp01(desired + desired * amount_);
    const float change = effect->PredictEffectFromInput(promised) - effect->GetEffect();
    SIM_GetGrudgeManager()->SCR_CreateGrudge(guiName, kMadeGrudge + target_, group->GetName(),
                                             change * GetMadeEffectScale(), kPledgeDecay.Get());
  }
}

float SIM_ManifestoPledge::GetMadeEffectScale() { return kPledgeEffect.Get(); }

bool SIM_ManifestoPledge::NextTurn() {
  if (status_ != STATUS_MADE) return true;
  --turns_;
  if (turns_ > 0) return true;
  Evaluate();
  status_ = STATUS_JUDGED;
  return false;
}

void SIM_ManifestoPledge::Evaluate() {
  SIM_Neuron* target = FindTarget();
  TalmericAssert(target != nullptr, __FILE__, __LINE__, "ptarget");
  if (target == nullptr) return;
  if (PledgeMet()) {
    SIM_GetPerceptions()->RunCampaignScript(kMetScript, SIM_Perceptions::PERCEPT_TRUST);
    return;
  }
  // Both references lie below the start by the size of the amount: a cut
  // adds its negative amount, a raise takes its amount away.
  const float reference = type_ == PLEDGE_LOWER ? initialValue_ + amount_ : initialValue_ - amount_;
  SIM_GetPerceptions()->RunCampaignScript(kBrokenScript, SIM_Perceptions::PERCEPT_TRUST);
  const std::string guiName = GTranslation::GetString("ELECT_PLEDGE_BROKEN");
  const std::vector<SIM_NeuralEffect*> outputs = target->GetOutputs();
  for (SIM_NeuralEffect* effect : outputs) {
    SIM_VoterType* group = SIM_VoterType::FromNeuron(effect->GetTarget());
    if (group == nullptr) continue;
    const float change = effect->PredictEffectFromInput(reference) - effect->GetEffect();
    SIM_GetGrudgeManager()->SCR_CreateGrudge(guiName, kBrokenGrudge + target_, group->GetName(),
                                             change * kBrokenEffect.Get(), kBrokenDecay.Get());
    SIM_GetCynicism()->ApplyEffect(group, kBrokenCynicism.Get());
  }
}
