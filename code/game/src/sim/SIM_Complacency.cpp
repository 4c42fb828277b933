#include "SIM_Complacency.h"

#include "GTranslation.h"
#include "SIM_ElectionManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterType.h"
#include "app_assert.h"

namespace {

// The most complacency a contented group reaches in the first term...
const SIM_Tuning kMax("COMPLACENCY_MAX");
// ...what every election won adds to that...
const SIM_Tuning kTermAccumulator("COMPLACENCY_TERM_ACCUMULATOR");
// ...and the most it ever reaches from the second term on.
const SIM_Tuning kAbsoluteMax("COMPLACENCY_ABSOLUTE_MAX");
// A group this happy or happier grows complacent by the accumulator a turn.
const SIM_Tuning kIncreaseLevel("COMPLACENCY_INCREASE_LEVEL");
const SIM_Tuning kAccumulator("COMPLACENCY_ACCUMULATOR");
// A group this unhappy or unhappier loses complacency by the reducer a turn.
const SIM_Tuning kReductionLevel("COMPLACENCY_REDUCTION_LEVEL");
const SIM_Tuning kReducer("COMPLACENCY_REDUCER");

}  // namespace

void SIM_Complacency::Initialise(SIM_VoterType* group) {
  group_ = group;
  TalmericAssert(group != nullptr, __FILE__, __LINE__, "PType");
  SetActive(true);
  SetName(kName);
  SetGUIName(GTranslation::GetString("COMPLACENCY"));
  SetBaseValue(0.0f);
  if (group == nullptr) return;
  SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
  effect->Initialise(this, group, 1.0f, 1.0f);
  effect->SetFunction(kEquation);
}

// The absolute ceiling holds only once an election has been won: in the
// first term the plain ceiling stands, however high.
float SIM_Complacency::GetMaxComplacency() {
  const float ceiling = kMax.Get();
  const int32_t won = SIM_GetElections()->GetCurrentTerm();
  if (won <= 0) return ceiling;
  const float raised = ceiling + kTermAccumulator.Get() * static_cast<float>(won);
  const float absolute = kAbsoluteMax.Get();
  return raised > absolute ? absolute : raised;
}

// A complacency already at or over the ceiling stays where it is, even when
// the ceiling has come down.
void SIM_Complacency::NextTurn() {
  float c = GetValue();
  const float g = group_ ? group_->GetValue() : 0.0f;
  if (g >= kIncreaseLevel.Get()) {
    const float top = GetMaxComplacency();
    if (top > c) {
      c += kAccumulator.Get();
      if (c > top) c = top;
    }
  } else if (g <= kReductionLevel.Get() && c > 0.0f) {
    c -= kReducer.Get();
    if (c < 0.0f) c = 0.0f;
  }
  SetBaseValue(c);
  CalculateValue();
}
