/*
 * Carries a host neuron's value into a target neuron through a compiled equation, and keeps the
 * recent results that inertia works on. The numbers a turn needs sit in the factory's shared
 * arrays, found through state_, while the object holds the links and settings. OnCreate resets a
 * slot, Initialise then ties it to its two neurons, and the setters supply equation, delay and
 * inertia. Evaluation is left to SIM_EffectKernel, which gets the state, a view of the host and a
 * memo made for that call. Setters that change whether a state is plain also call Unsort, so that
 * the factory's ordering does not rest on an outdated answer.
 */
#include "SIM_NeuralEffect.h"

#include "SIM_EffectKernel.h"
#include "SIM_NetworkLists.h"
#include "SIM_Neuron.h"
#include "Utils.h"
#include "app_assert.h"

#include <string>

bool SIM_NeuralEffect::FirstCalc = false;

namespace {

// The longest equation text an "Invalid neural Function" report quotes, so
// the data file's row still fits after it.
constexpr size_t kMaxQuotedEquation = 127;

}  // namespace

// --- SIM_NeuralEffect --------------------------------------------------------

// Any use may change the state: the pre-run's kept outputs no longer hold.
const SIM_TurnArrays& SIM_NeuralEffect::Arrays() {
  SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
  factory->NoteTouch();
  return factory->arrays_;
}
SIM_EffectState& SIM_NeuralEffect::State() const { return Arrays().states[state_]; }
// The output has an index of its own, kept in the state, because states are laid out by host and
// outputs by target. Indexing outputs with state_ would reach another effect's value.
float& SIM_NeuralEffect::Output() const { return Arrays().outputs[State().out]; }

// Needs state_ to be set already, as it writes through it; neither state_ nor slot_ is reset here.
void SIM_NeuralEffect::OnCreate() {
  host_ = nullptr;
  target_ = nullptr;
  delay_ = 0;
  inertia_ = 0;
  originFile_ = -1;
  originLine_ = 0;
  reported_ = 0;
  for (float& h : history_) h = 0.0f;
  const SIM_TurnArrays& a = Arrays();
  SIM_EffectState& s = a.states[state_];
  // A shared empty equation rather than null, so GetFunction, GetOperator and GetOperand can read
  // through the pointer before any text is set.
  s.equation = &SIM_NeuralEquation::Empty();
  s.multiplier = 0.0f;
  s.input = 0.0f;
  s.desired = 0.0f;
  // Negative means no block in the compact history array; SetInertialDrag tests for this before
  // asking for one.
  s.history = -1;
  s.inertia = 0;
  s.head = 0;
  s.flags = kStateMayFault;  // no equation yet: evaluating it reports
  a.outputs[s.out] = 0.0f;
  SIM_GetNetworkLists()->AddNeuralEffect(this);
}

void SIM_NeuralEffect::Initialise(SIM_Neuron* host, SIM_Neuron* target, float multiplier,
                                  float start) {
  // Asked only when it fails: a network is built from hundreds of
  // thousands of these.
  if (host == nullptr) TalmericAssert(false, __FILE__, __LINE__, "phost");
  if (target == nullptr) TalmericAssert(false, __FILE__, __LINE__, "ptarget");
  SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
  const bool laidOut = state_ < factory->laidOut_;
  // An effect already laid out under another host must be laid out again.
  if (laidOut && host != host_) factory->layoutDirty_ = true;
  // Replaced only after the comparison above, which needs the old host.
  host_ = host;
  target_ = target;
  factory->NoteTouch();
  const SIM_TurnArrays& a = factory->arrays_;
  SIM_EffectState& s = a.states[state_];
  // Where the target stands in the pass is learnt at the next layout.
  if (laidOut) SIM_EffectKernel::Unsort(state_);
  s.flags = static_cast<uint8_t>(s.flags & ~kStateOverwritten);
  s.multiplier = NoNaN(multiplier);
  s.input = NoNaN(start);
  // Input and desired input start equal, so the link has no change of input pending.
  s.desired = s.input;
  a.outputs[s.out] = 0.0f;
  if (host != nullptr) host->AddOutput(this);
  if (target != nullptr) target->AddInput(this);
}

void SIM_NeuralEffect::SetFunction(const char* text) {
  if (text == nullptr) text = "";
  SetCompiledFunction(SIM_GetNeuralFactory()->CompileText(text), text);
}

// The text serves only the report below; GetFunction reads the equation's own copy. The equation
// must not be null.
void SIM_NeuralEffect::SetCompiledFunction(const SIM_NeuralEquation* equation, const char* text) {
  if (text == nullptr) text = "";
  SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
  factory->NoteOrigin(*this);
  factory->NoteTouch();
  SIM_EffectState& s = factory->arrays_.states[state_];
  // Taken before the equation and flags change, to be compared with the answer afterwards.
  const bool wasPlain = SIM_EffectKernel::IsPlain(s);
  s.equation = equation;
  // Set for a missing operator or any named operand, even one that was found, since a later
  // rebinding can leave it unbound. "0+(1.0*x)" has two operators and only numbers and x, so it
  // clears the flag; "0+(Name*x)" sets it.
  s.flags = static_cast<uint8_t>(equation->MayFault() ? (s.flags | kStateMayFault)
                                                      : (s.flags & ~kStateMayFault));
  if (SIM_EffectKernel::IsPlain(s) != wasPlain && state_ < factory->laidOut_)
    SIM_EffectKernel::Unsort(state_);
  // A new text may bring new faults: each is reported once.
  reported_ = 0;
  // An invalid equation is reported but stays installed.
  if (equation->invalid) {
    // Quoted as the data file has it, so a modder can search for it.
    std::string quoted = text;
    quoted.resize(Utf8CutBytes(quoted, kMaxQuotedEquation));
    TalmericErrorF(__FILE__, __LINE__, "Invalid neural Function [%s]", quoted.c_str());
  }
}

// Points into the shared equation, so it is good only as long as that equation is kept.
const char* SIM_NeuralEffect::GetFunction() const { return State().equation->text; }

void SIM_NeuralEffect::SetDelay(int32_t turns) {
  // Zero and negative delays become 1, the shortest delay that can be set.
  delay_ = turns <= 0 ? 1 : turns;
  if (SIM_EffectKernel::IsPlain(State())) SIM_EffectKernel::Unsort(state_);
  State().flags |= kStateDelayed;
}

void SIM_NeuralEffect::SetInertialDrag(int32_t turns) {
  // A refused value leaves the old inertia in force: 32 is accepted, 33 is not.
  if (turns < 0 || turns > kMaxInertia) {
    TalmericError("Invalid Inertial drag for neural effect", __FILE__, __LINE__);
    return;
  }
  inertia_ = turns;
  const bool wasPlain = SIM_EffectKernel::IsPlain(State());
  State().inertia = static_cast<uint8_t>(turns);
  if (SIM_EffectKernel::IsPlain(State()) != wasPlain) SIM_EffectKernel::Unsort(state_);
  // The turn reads an inertia's history: it moves into the compact array.
  if (turns >= 1 && State().history < 0) SIM_GetNeuralFactory()->GiveHistoryBlock(*this);
}

float SIM_NeuralEffect::GetMultiplier() const { return State().multiplier; }
void SIM_NeuralEffect::SetMultiplier(float multiplier) { State().multiplier = NoNaN(multiplier); }
void SIM_NeuralEffect::SetDesiredOutputThrottle(float value) { State().desired = NoNaN(value); }
float SIM_NeuralEffect::GetDesiredInput() const { return State().desired; }
float SIM_NeuralEffect::GetInput() const { return State().input; }
float SIM_NeuralEffect::GetEffect() const { return Output(); }

// The desired input stays as it was, so a later turn may move the input away from this value
// again.
void SIM_NeuralEffect::SetOutputThrottle(float value) {
  State().input = NoNaN(value);
  CalculateCurrentEffect();
}

int32_t SIM_NeuralEffect::GetPoolIndex() const {
  return slot_ < SIM_NeuralFactory::kPoolSize ? slot_ : -1;
}

void SIM_NeuralEffect::CalculateCurrentEffect() {
  const SIM_TurnArrays& a = Arrays();
  SIM_EquationMemo memo;
  a.outputs[a.states[state_].out] =
      SIM_EffectKernel::Output(a.states[state_], SIM_EffectKernel::View(host_), memo, a);
}

void SIM_NeuralEffect::NextTurn() {
  const SIM_TurnArrays& a = Arrays();
  SIM_EquationMemo memo;
  SIM_EffectKernel::Step(a.states[state_], a.outputs[a.states[state_].out],
                         SIM_EffectKernel::View(host_), memo, a);
}

float SIM_NeuralEffect::CalcEffectFunction() {
  const SIM_TurnArrays& a = Arrays();
  const SIM_EffectState& s = a.states[state_];
  SIM_EquationMemo memo;
  return SIM_EffectKernel::Equation(s, s.input, memo, a);
}

float SIM_NeuralEffect::CalcEffectWithoutInertia() {
  const SIM_TurnArrays& a = Arrays();
  SIM_EquationMemo memo;
  return SIM_EffectKernel::WithoutInertia(a.states[state_], SIM_EffectKernel::View(host_), memo, a);
}

float SIM_NeuralEffect::GetHistory(int32_t index) const {
  if (index < 0 || index >= kHistorySize) return 0.0f;
  const SIM_TurnArrays& a = Arrays();
  const SIM_EffectState& s = a.states[state_];
  // With head 30, entry 5 is at (30 + 5) % 33 = slot 2.
  return SIM_EffectKernel::History(s, a)[RingSlot(s.head, index)];
}

void SIM_NeuralEffect::SetHistory(int32_t index, float value) {
  if (index < 0 || index >= kHistorySize) return;
  const SIM_TurnArrays& a = Arrays();
  const SIM_EffectState& s = a.states[state_];
  SIM_EffectKernel::History(s, a)[RingSlot(s.head, index)] = NoNaN(value);
}

void SIM_NeuralEffect::UpdateHistory() {
  const float record = CalcEffectWithoutInertia();
  const SIM_TurnArrays& a = Arrays();
  SIM_EffectState& s = a.states[state_];
  // The head steps back one slot, onto the oldest entry, which the record replaces. From head 0 it
  // goes to 32, and the former latest value in slot 0 then reads as entry 1, as (32 + 1) % 33 = 0.
  s.head = RingPush(s.head);
  SIM_EffectKernel::History(s, a)[s.head] = record;
}

void SIM_NeuralEffect::BackProjectHistory() {
  const float record = CalcEffectWithoutInertia();
  const SIM_TurnArrays& a = Arrays();
  float* history = SIM_EffectKernel::History(a.states[state_], a);
  // Every slot gets the same value, so the head can stay where it is.
  for (int32_t i = 0; i < kHistorySize; ++i) history[i] = record;
}

// Borrows the live state for one evaluation and puts it back, so nothing may leave between the
// saving and the restoring.
float SIM_NeuralEffect::PredictEffectFromInput(float value) {
  SIM_EffectState& s = State();
  const float savedInput = s.input;
  const float savedDesired = s.desired;
  const uint8_t savedInertia = s.inertia;
  s.input = NoNaN(value);
  // Set along with the input because an evaluation during the first calculation takes the desired
  // input instead.
  s.desired = s.input;
  // Only the state's copy is cleared; inertia_ keeps the setting that GetInertia returns.
  s.inertia = 0;
  // A policy's effect is predicted as if the policy were fully in place.
  SIM_HostView host = SIM_EffectKernel::View(host_);
  // The view is a local copy, so the host neuron itself is not changed.
  if (host.policy) host.implementation = 1.0f;
  SIM_EquationMemo memo;
  const float predicted = SIM_EffectKernel::Output(s, host, memo, Arrays());
  s.input = savedInput;
  s.desired = savedDesired;
  s.inertia = savedInertia;
  // Run after the restoring, so the stored output belongs to the real input and inertia, not to
  // the predicted ones.
  CalculateCurrentEffect();
  return predicted;
}

// Unlike PredictEffectFromInput, this keeps the current input and the host's implementation as it
// stands, and leaves out only the inertia.
float SIM_NeuralEffect::PredictInertialessEffect() {
  SIM_EffectState& s = State();
  const float savedInput = s.input;
  const uint8_t savedInertia = s.inertia;
  s.inertia = 0;
  SIM_EquationMemo memo;
  const float predicted =
      SIM_EffectKernel::Output(s, SIM_EffectKernel::View(host_), memo, Arrays());
  s.input = savedInput;
  s.inertia = savedInertia;
  CalculateCurrentEffect();
  return predicted;
}

// Where the effect ends up once the input has reached the desired input, with inertia left out and
// a policy host fully in place.
float SIM_NeuralEffect::PredictFinalEffect() { return PredictEffectFromInput(State().desired); }

char SIM_NeuralEffect::GetOperator(int32_t index) const {
  // An operator place the equation does not use also holds '\0', so callers cannot tell it from an
  // index out of range.
  return index >= 0 && index < 3 ? State().equation->ops[index] : '\0';
}

std::string SIM_NeuralEffect::GetOperand(int32_t index) const {
  return index >= 0 && index < SIM_NeuralEquation::kMaxOperands
             ? State().equation->operandText[index]
             : "";
}

bool SIM_NeuralEffect::HasFourthOperand() const { return State().equation->hasFourth; }
