#include "ContentPlayers.h"

#include "SIM_Dilemma.h"
#include "SIM_FinanceManager.h"
#include "SIM_IssueManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace contentplayers {

namespace {

constexpr float kMiddle = SIM_Policy::kIntroducedSetting;
// The popular player introduces only what more of the voters it moves would
// gain by than lose.
constexpr float kMostVotersGain = 0.5f;
// A boom's surplus is not spent to the last coin: the popular player keeps
// this share of the quarter's income in hand for the slump that follows.
constexpr float kKeptSurplus = 0.1f;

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

// The income tax the taxer turns up.
const char kIncomeTax[] = "IncomeTax";

float Operand(const SIM_NeuralEffect& effect, int32_t index, float x) {
  const std::string text = effect.GetOperand(index);
  if (text == "x") return x;
  if (text.empty() || text.find_first_not_of("+-.0123456789") == std::string::npos)
    return static_cast<float>(std::atof(text.c_str()));
  const SIM_Neuron* named = SIM_Neuron::FindFirstNamed(text);
  return named ? named->GetValue() : 0.0f;
}

float Apply(float a, char op, float b) {
  switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    case '/': return a / b;
    case '^': return std::pow(a, b);
    default: return 0.0f;
  }
}

// The effect's equation at the setting x, whether or not its policy is in
// force (an inactive host's effect outputs nothing, so the effect cannot be
// asked itself).
float EquationAt(const SIM_NeuralEffect& effect, float x) {
  float inner = Apply(Operand(effect, 1, x), effect.GetOperator(1), Operand(effect, 2, x));
  if (effect.HasFourthOperand()) inner = Apply(inner, effect.GetOperator(2), Operand(effect, 3, x));
  return Apply(Operand(effect, 0, x), effect.GetOperator(0), inner);
}

// What the policy does to the compass neuron at the setting x; 0 when it
// does nothing to it.
float CompassAt(const SIM_Policy& policy, const char* compass, float x) {
  float sum = 0.0f;
  for (const SIM_NeuralEffect* effect : policy.GetOutputs())
    if (effect->GetTarget() && effect->GetTarget()->GetName() == compass)
      sum += EquationAt(*effect, x);
  return sum;
}

}  // namespace

const char kSocialism[] = "_global_socialism";
const char kLiberalism[] = "_global_liberalism";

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
  const SIM_FinanceManager* money = SIM_GetFinanceManager();
  const float balance = money->GetBalance();
  const float floor = std::min(balance, kKeptSurplus * money->GetIncome());
  SIM_Policy* best = nullptr;
  float bestPopularity = 0.0f;
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    if (policy->IsActive() || !policy->IsAllowed()) continue;
    const float after = balance + policy->GetIncomeAtVal(kMiddle) - policy->GetCostAtVal(kMiddle);
    if (after < floor) continue;
    const float popularity = policy->GetPopularity();
    if (!(popularity > kMostVotersGain)) continue;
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

std::vector<Move> PlayTaxer() {
  std::vector<Move> moves;
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    if (policy->GetName() != kIncomeTax) continue;
    const bool introduced = !policy->IsActive();
    if (introduced) {
      if (!policy->IsAllowed()) break;
      policy->Implement();
      moves.push_back({Move::INTRODUCE, policy->GetName(), Slider(*policy)});
    }
    SetSlider(policy, 1.0f, introduced, &moves);
    break;
  }
  // Answering takes the dilemma out of the report; the bound only guards
  // against an answer that would not.
  for (int answered = 0; answered < 64; ++answered) {
    SIM_Dilemma* dilemma = SIM_GetIssueManager()->GetFirstDilemma();
    if (!dilemma || dilemma->GetOptions().empty()) break;
    dilemma->GetOptions().front()->Implement();
  }
  return moves;
}

std::vector<Move> PlayLeaning(const char* compass, float direction) {
  std::vector<Move> moves;
  SIM_Policy* best = nullptr;
  float bestLean = 0.0f;
  float bestSetting = 0.0f;
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    const float low = direction * CompassAt(*policy, compass, 0.0f);
    const float high = direction * CompassAt(*policy, compass, 1.0f);
    if (low == 0.0f && high == 0.0f) continue;
    if (policy->IsActive()) {
      if (low <= 0.0f && high <= 0.0f && policy->IsCancellable()) {
        policy->Cancel();
        moves.push_back({Move::CANCEL, policy->GetName(), 0.0f});
      } else {
        SetSlider(policy, high >= low ? 1.0f : 0.0f, false, &moves);
      }
      continue;
    }
    if (!policy->IsAllowed()) continue;
    const float lean = std::max(low, high);
    if (lean > bestLean) {
      best = policy;
      bestLean = lean;
      bestSetting = high >= low ? 1.0f : 0.0f;
    }
  }
  if (best) {
    best->Implement();
    moves.push_back({Move::INTRODUCE, best->GetName(), Slider(*best)});
    SetSlider(best, bestSetting, true, &moves);
  }
  return moves;
}

}  // namespace contentplayers
