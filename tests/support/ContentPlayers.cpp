#include "ContentPlayers.h"

#include "SIM_FinanceManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "Utils.h"

#include <algorithm>

namespace contentplayers {

namespace {

constexpr float kMiddle = SIM_Policy::kIntroducedSetting;

// Where the slider stands: the slider neuron's base value is the setting the
// player chose, whether or not the policy has caught up with it yet.
float Slider(const SIM_Policy& policy) {
  const SIM_Neuron* input = policy.GetInputNeuron();
  return input ? input->GetBaseValue() : 0.0f;
}

// Sets the slider unless it already stands there; a policy introduced this
// turn takes its first setting at once, as the policy window gives it.
void SetSlider(SIM_Policy* policy, float value, bool introduced, std::vector<Move>* moves) {
  if (!introduced && Slider(*policy) == value) return;
  policy->SetSlider(value);
  if (introduced) {
    policy->ApplyInitialSetting();
    moves->back().slider = value;
  } else {
    moves->push_back({Move::SET, policy->GetName(), value});
  }
}

}  // namespace

std::string Describe(const Move& move) {
  const char* verb = move.kind == Move::INTRODUCE ? "introduce"
                     : move.kind == Move::SET     ? "set"
                                                  : "cancel";
  std::string text = std::string(verb) + " " + move.policy;
  if (move.kind != Move::CANCEL) text += " at " + FormatFloatC(move.slider, 2);
  return text;
}

std::vector<Move> PlayIdle() { return {}; }

std::vector<Move> PlayPopular() {
  const float balance = SIM_GetFinanceManager()->GetBalance();
  const float floor = std::min(balance, 0.0f);
  SIM_Policy* best = nullptr;
  float bestPopularity = 0.0f;
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    if (policy->IsActive() || !policy->IsAllowed()) continue;
    const float after = balance + policy->GetIncomeAtVal(kMiddle) - policy->GetCostAtVal(kMiddle);
    if (after < floor) continue;
    const float popularity = policy->GetPopularity();
    if (!best || popularity > bestPopularity) {
      best = policy;
      bestPopularity = popularity;
    }
  }
  if (!best) return {};
  best->Implement();
  return {{Move::INTRODUCE, best->GetName(), Slider(*best)}};
}

std::vector<Move> PlayReckless() {
  std::vector<Move> moves;
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    const SIM_FinanceObject& money = policy->GetFinance();
    if (money.incomeAtOne > 0.0f) {
      if (!policy->IsActive()) continue;
      if (policy->IsCancellable()) {
        policy->Cancel();
        moves.push_back({Move::CANCEL, policy->GetName(), 0.0f});
      } else {
        SetSlider(policy, 0.0f, false, &moves);
      }
      continue;
    }
    if (!policy->IsAllowed() || !(money.costAtOne > 0.0f)) continue;
    const bool introduced = !policy->IsActive();
    if (introduced) {
      policy->Implement();
      moves.push_back({Move::INTRODUCE, policy->GetName(), Slider(*policy)});
    }
    SetSlider(policy, 1.0f, introduced, &moves);
  }
  return moves;
}

}  // namespace contentplayers
