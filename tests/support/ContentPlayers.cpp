#include "ContentPlayers.h"

#include "SIM_Changelog.h"
#include "SIM_Cynicism.h"
#include "SIM_Dilemma.h"
#include "SIM_ElectionManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_IssueManager.h"
#include "SIM_ManifestoManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_SpeechManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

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

// A reversal's script reaches the voters at once, as the windows have it.
void JudgeReversal(bool reversed) {
  if (reversed) SIM_GetGameplay()->RecountVoters();
}

// A new policy as the new-policies screen and the policy window that opens
// after it record it: logged, judged as a flip-flop when it was cancelled
// lately, set, judged for a gift before an election, and in force at its
// first setting at once.
void Introduce(SIM_Policy* policy, float setting, std::vector<Move>* moves) {
  policy->Implement();
  SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::POLICY_INTRODUCED, policy->GetName(), policy);
  JudgeReversal(SIM_GetCynicism()->CheckPolicyActivation(policy));
  policy->SetSlider(setting);
  policy->CalculateCynicism();
  policy->ApplyInitialSetting();
  moves->push_back({Move::INTRODUCE, policy->GetName(), setting});
}

// A slider moved as the policy window records it on closing, unless it
// already stands there.
void Set(SIM_Policy* policy, float value, std::vector<Move>* moves) {
  if (Slider(*policy) == value) return;
  policy->SetSlider(value);
  policy->CalculateCynicism();
  const bool raised = value > policy->GetHistory(0);
  JudgeReversal(SIM_GetCynicism()->CheckPolicyChange(policy, raised));
  SIM_GetChangelog()->AddEvent(
      raised ? SIM_ChangeEvent::POLICY_RAISED : SIM_ChangeEvent::POLICY_LOWERED, policy->GetName(),
      policy);
  moves->push_back({Move::SET, policy->GetName(), value});
}

// A cancellation as the policy window records it.
void Withdraw(SIM_Policy* policy, std::vector<Move>* moves) {
  policy->Cancel();
  policy->CalculateCynicism();
  JudgeReversal(SIM_GetCynicism()->CheckPolicyActivation(policy));
  SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::POLICY_CANCELLED, policy->GetName(), policy);
  moves->push_back({Move::CANCEL, policy->GetName(), 0.0f});
}

// What the budget may come down to after a move: the balance itself when it
// is small or negative, else a tenth of the quarter's income.
float BudgetFloor() {
  const SIM_FinanceManager* money = SIM_GetFinanceManager();
  return std::min(money->GetBalance(), kKeptSurplus * money->GetIncome());
}

// What the quarter's balance gains when the policy goes from one setting to
// another.
float BalanceChange(const SIM_Policy& policy, float from, float to) {
  return policy.GetIncomeAtVal(to) - policy.GetIncomeAtVal(from) - policy.GetCostAtVal(to) +
         policy.GetCostAtVal(from);
}

// The policy a pledge is about when it is a policy in force; null for a
// statistic.
SIM_Policy* PledgedPolicy(const SIM_ManifestoPledge& pledge) {
  SIM_Neuron* target = pledge.FindTarget();
  if (!target || target->GetType() != SIM_Neuron::NEURON_POLICY) return nullptr;
  SIM_Policy* policy = static_cast<SIM_Policy*>(target);
  return policy->IsActive() ? policy : nullptr;
}

// Where the slider must stand for the pledge to be kept: a raise is kept at
// or above the promised figure, a cut at or below it.
float PromisedSetting(const SIM_ManifestoPledge& pledge) {
  const float now = pledge.FindTarget()->GetValue();
  return Clamp01(std::trunc((now + now * pledge.GetAmount()) * 100.0f) / 100.0f);
}

// What a game played again leaves out, and the speeches and rounds of
// pledges offered so far in this game.
Withheld gWithheld;
int gSpeechesOffered = 0;
int gPledgeRoundsOffered = 0;

// The offered pledges on policies in force, best first, as many as the
// dialog lets a player make, each while the budget bears its promise as
// well as those made before it.
void MakePledges(std::vector<Move>* moves) {
  SIM_ManifestoManager* manifesto = SIM_GetManifesto();
  if (SIM_GetElections()->GetTurnsUntilElection() != SIM_ManifestoManager::kOfferTurns) return;
  if (gWithheld.pledgeRounds.count(gPledgeRoundsOffered++) > 0) return;
  std::vector<SIM_ManifestoPledge*> offered;
  for (const auto& pledge : manifesto->GetOffered()) offered.push_back(pledge.get());
  float balance = SIM_GetFinanceManager()->GetBalance();
  const float floor = BudgetFloor();
  for (SIM_ManifestoPledge* pledge : offered) {
    if (manifesto->CountPledgesThisTurn() >= SIM_ManifestoManager::kPledgesPerElection) break;
    SIM_Policy* policy = PledgedPolicy(*pledge);
    if (!policy) continue;
    const float promised = PromisedSetting(*pledge);
    const float after = balance + BalanceChange(*policy, Slider(*policy), promised);
    if (after < floor) continue;
    if (!pledge->MakePledge()) continue;
    balance = after;
    moves->push_back({Move::PLEDGE, policy->GetName(), pledge->GetTargetValue()});
  }
}

// Every pledge made and not yet kept has its policy set where it was
// promised, once the election it was made for is past and the budget bears
// it.
void KeepPledges(std::vector<Move>* moves) {
  if (SIM_GetElections()->GetTurnsUntilElection() == SIM_ManifestoManager::kOfferTurns) return;
  for (const auto& pledge : SIM_GetManifesto()->GetMade()) {
    if (pledge->PledgeMet()) continue;
    SIM_Policy* policy = PledgedPolicy(*pledge);
    if (!policy) continue;
    const float promised = pledge->GetTargetValue();
    if (SIM_GetFinanceManager()->GetBalance() + BalanceChange(*policy, Slider(*policy), promised) <
        BudgetFloor())
      continue;
    Set(policy, promised, moves);
  }
}

// "Poor+3/Wealthy-1": a line's group and appeal, and the opposite's
// annoyance.
std::string DescribeLine(const SIM_Soundbyte& line) {
  std::string text = (line.group ? line.group->GetName() : std::string("-")) + "+" +
                     std::to_string(std::lround(line.effect));
  if (line.opposite)
    text += "/" + line.opposite->GetName() + "-" + std::to_string(std::lround(line.oppositeEffect));
  return text;
}

// In a turn that allows a speech, the offer built as the speeches tab builds
// it, and the lines worth most given as the tab gives them; a speech left
// out stops once its offer is built.
void GiveSpeech(std::vector<Move>* moves) {
  SIM_SpeechManager* speeches = SIM_GetSpeechManager();
  if (!speeches->CanSpeak()) return;
  speeches->GenerateSoundbytes();
  if (gWithheld.speeches.count(gSpeechesOffered++) > 0) return;
  std::vector<SIM_Soundbyte*> lines;
  for (const auto& line : speeches->GetSoundbytes()) lines.push_back(line.get());
  std::vector<std::pair<float, SIM_Soundbyte*>> worth;
  for (SIM_Soundbyte* line : lines) worth.emplace_back(SummedEffect(*line), line);
  std::stable_sort(worth.begin(), worth.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < lines.size(); ++i) lines[i] = worth[i].second;
  if (lines.size() > static_cast<size_t>(kSpeechLines)) lines.resize(kSpeechLines);
  if (lines.empty()) return;
  std::string text;
  for (SIM_Soundbyte* line : lines) {
    speeches->Chosen().push_back(line);
    text += (text.empty() ? "" : " ") + DescribeLine(*line);
  }
  speeches->GiveSpeech();
  moves->push_back({Move::SPEECH, text, 0.0f});
}

// The taxes the election-eve player cuts, and where they stood before it
// cut them (empty between the turn after an election and the next eve).
const char* const kEveTaxes[] = {"IncomeTax", "CorporationTax"};
std::map<std::string, float> gEveCut;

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
    case '+':
      return a + b;
    case '-':
      return a - b;
    case '*':
      return a * b;
    case '/':
      return a / b;
    case '^':
      return std::pow(a, b);
    default:
      return 0.0f;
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
                     : move.kind == Move::PLEDGE  ? "pledge"
                     : move.kind == Move::SPEECH  ? "speech"
                                                  : "cancel";
  std::string text = std::string(verb) + " " + move.policy;
  if (move.kind != Move::CANCEL && move.kind != Move::SPEECH)
    text += " at " + FormatFloatC(move.slider, 2);
  return text;
}

void NewGame() {
  gEveCut.clear();
  gSpeechesOffered = 0;
  gPledgeRoundsOffered = 0;
}

void Withhold(const Withheld& withheld) { gWithheld = withheld; }

float SummedEffect(const SIM_Soundbyte& line) {
  float sum = 0.0f;
  for (const SIM_Voter* voter : SIM_GetVoterManager()->GetVoters()) {
    if (line.group) sum += voter->GetMembership(line.group) * line.effect;
    if (line.opposite) sum -= voter->GetMembership(line.opposite) * line.oppositeEffect;
  }
  return sum;
}

std::vector<Move> PlayIdle() { return {}; }

std::vector<Move> PlayPopular() {
  std::vector<Move> moves;
  if (SIM_Gameplay::IsCampaignOn()) {
    KeepPledges(&moves);
    MakePledges(&moves);
  }
  const float balance = SIM_GetFinanceManager()->GetBalance();
  const float floor = BudgetFloor();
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
  if (best) Introduce(best, kMiddle, &moves);
  // Last, so that what the speech does to the voters cannot change the
  // turn's other moves.
  if (SIM_Gameplay::IsCampaignOn()) GiveSpeech(&moves);
  return moves;
}

std::vector<Move> PlayElectionEve() {
  std::vector<Move> moves = PlayPopular();
  const bool eve = SIM_GetElections()->GetTurnsUntilElection() == SIM_ManifestoManager::kOfferTurns;
  if (!eve && gEveCut.empty()) return moves;
  for (const char* name : kEveTaxes) {
    SIM_Policy* tax = SIM_GetPolicyManager()->GetPolicy(name);
    if (!tax || !tax->IsActive()) continue;
    if (eve) {
      gEveCut[name] = Slider(*tax);
      Set(tax, 0.0f, &moves);
    } else {
      Set(tax, gEveCut[name], &moves);
    }
  }
  if (!eve) gEveCut.clear();
  return moves;
}

std::vector<Move> PlayReckless() {
  std::vector<Move> moves;
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    const SIM_FinanceObject& money = policy->GetFinance();
    if (money.incomeAtOne > 0.0f) {
      if (!policy->IsActive()) continue;
      if (policy->IsCancellable()) {
        Withdraw(policy, &moves);
      } else {
        Set(policy, 0.0f, &moves);
      }
      continue;
    }
    if (!policy->IsAllowed() || !(money.costAtOne > 0.0f)) continue;
    if (policy->IsActive()) {
      Set(policy, 1.0f, &moves);
    } else {
      Introduce(policy, 1.0f, &moves);
    }
  }
  return moves;
}

std::vector<Move> PlayTaxer() {
  std::vector<Move> moves;
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    if (policy->GetName() != kIncomeTax) continue;
    if (policy->IsActive()) {
      Set(policy, 1.0f, &moves);
    } else if (policy->IsAllowed()) {
      Introduce(policy, 1.0f, &moves);
    }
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
        Withdraw(policy, &moves);
      } else {
        Set(policy, high >= low ? 1.0f : 0.0f, &moves);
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
  if (best) Introduce(best, bestSetting, &moves);
  return moves;
}

}  // namespace contentplayers
