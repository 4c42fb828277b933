// One directed link of the simulation network: it carries its host neuron's
// value into its target neuron through a short equation text such as
// "0+(1.0*x)", with a delay, an inertia over its own recent outputs and a
// multiplier. All effects come from one preallocated pool, SIM_NeuralFactory.
//
// The turn walks every effect two or three times, so an effect keeps only
// what the turn needs in its slot (48 bytes); its target, its 33-turn output
// history and its fault reports live beside the pool, and its equation is
// parsed once into a compiled form that all effects with the same text share.
#pragma once

#include <cstdint>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class SIM_Neuron;
struct SIM_CompiledEquation;
struct SIM_EffectColdData;

class SIM_NeuralEffect {
 public:
  // Turns of output history kept for inertia.
  static constexpr int32_t kHistorySize = 33;
  // The longest cleaned equation text kept; the rest is cut off.
  static constexpr int32_t kMaxEquationLength = 31;
  // Operands of an equation: a op0 ((b op1 c) op2 d).
  static constexpr int32_t kMaxOperands = 4;
  // The longest operand text kept.
  static constexpr int32_t kMaxOperandLength = 15;
  // The largest inertia: the whole history but the newest entry's place.
  static constexpr int32_t kMaxInertia = 32;

  // While set (the construction of a new game, the first voter-side pass),
  // every evaluation takes the input equal to the desired input.
  static bool FirstCalc;

  // Resets a slot that is being handed out and registers it with the
  // simulation.
  void OnCreate();
  // Binds the effect from host into target.
  void Initialise(SIM_Neuron* host, SIM_Neuron* target, float multiplier, float start);

  // Stores and compiles the equation text.
  void SetFunction(const char* text);
  // The cleaned equation text.
  const char* GetFunction() const;
  void SetDelay(int32_t turns);
  int32_t GetDelay() const { return delay_; }
  void SetInertialDrag(int32_t turns);
  int32_t GetInertia() const { return inertia_; }
  float GetMultiplier() const { return multiplier_; }
  void SetMultiplier(float multiplier);

  // The host calls this with its new value.
  void SetDesiredOutputThrottle(float value);
  float GetDesiredInput() const { return desired_; }
  // Sets the input at once and recomputes the output.
  void SetOutputThrottle(float value);
  float GetInput() const { return input_; }
  // The current output, always within -1..1.
  float GetEffect() const { return output_; }

  SIM_Neuron* GetHost() const { return host_; }
  SIM_Neuron* GetTarget() const;
  // The slot in the pool, -1 for an effect allocated after the pool ran out.
  int32_t GetPoolIndex() const;

  // Recomputes the output without advancing time.
  void CalculateCurrentEffect();
  // Advances one turn: moves the input, recomputes the output, records history.
  void NextTurn();
  // The equation at the current input.
  float CalcEffectFunction();
  // Equation x multiplier (0 for an inactive host): no inertia, no policy
  // factors, no clamp.
  float CalcEffectWithoutInertia();

  // Output history, entry 0 the latest turn.
  float GetHistory(int32_t index) const;
  void SetHistory(int32_t index, float value);
  void UpdateHistory();
  void BackProjectHistory();

  // What the output would be without disturbing the effect.
  float PredictEffectFromInput(float value);
  float PredictInertialessEffect();
  float PredictFinalEffect();

  static bool IsOp(char c);
  static bool IsBufferNumeric(const char* text);
  // Applies one operator; reports "unknown operator" and gives 0 for any
  // other character. A result with no defined value gives 0.
  static float DoOp(float left, char op, float right);

  // Walks a list of effects through NextTurn (the turn's effect step).
  static void NextTurnAll(SIM_NeuralEffect* const* effects, size_t count);
  // Pushes a host's new value into its output effects.
  static void PushHostValue(SIM_NeuralEffect* const* effects, size_t count, float value);

  // The parts of the compiled equation, for screens and the network dump.
  char GetOperator(int32_t index) const;
  std::string GetOperand(int32_t index) const;
  bool HasFourthOperand() const;

  // The memory the turn touches for this effect: its slot, its equation and,
  // with inertia, its history.
  void AddFootprint(std::vector<std::pair<const void*, size_t>>& ranges) const;

 private:
  friend class SIM_NeuralFactory;

  float ComputeOutput();
  float EvaluateEquation();
  void ReportFaults();
  SIM_EffectColdData& Cold() const;

  // The turn reads these; keep them together and small.
  SIM_Neuron* host_;
  const SIM_CompiledEquation* equation_;
  float multiplier_;
  float input_;
  float desired_;
  float output_;
  int32_t delay_;
  int32_t inertia_;
  int32_t slot_;
  uint8_t historyHead_;
  uint8_t reported_;
};

// The pool of effects.
class SIM_NeuralFactory {
 public:
  static constexpr int32_t kPoolSize = 200000;

  SIM_NeuralFactory();
  virtual ~SIM_NeuralFactory();
  SIM_NeuralFactory(const SIM_NeuralFactory&) = delete;
  SIM_NeuralFactory& operator=(const SIM_NeuralFactory&) = delete;

  // A reset effect, registered with the simulation.
  SIM_NeuralEffect* CreateEffect();
  // Gives the effect back; an effect from outside the pool is freed.
  void DeleteEffect(SIM_NeuralEffect* effect);
  // Every effect becomes free at once (the release of a game).
  void Clear();

  int32_t CountInUse() const { return inUseCount_; }

  // The compiled form of a cleaned equation text, shared by every effect
  // that uses the same text.
  const SIM_CompiledEquation* Compile(const char* cleaned);
  // A neuron with this name appeared, was renamed or went away: operands
  // naming it are bound again to the first neuron with that name.
  void RebindName(const std::string& name);

  SIM_EffectColdData& ColdOf(int32_t slot);

 private:
  struct Overflow;

  std::unique_ptr<SIM_NeuralEffect[]> slots_;
  std::unique_ptr<SIM_EffectColdData[]> cold_;
  std::vector<uint8_t> inUse_;
  int32_t handedInOrder_ = 0;
  int32_t inUseCount_ = 0;
  // Freed slots, lowest first, for when the in-order part is used up.
  std::priority_queue<int32_t, std::vector<int32_t>, std::greater<int32_t>> freeSlots_;
  // Effects made after the pool ran out; a null entry is free.
  std::vector<std::unique_ptr<Overflow>> overflow_;
  std::vector<int32_t> freeOverflow_;

  std::unordered_map<std::string, std::unique_ptr<SIM_CompiledEquation>> equations_;
  // Equations with an operand naming a neuron, by that name.
  std::unordered_map<std::string, std::vector<SIM_CompiledEquation*>> byOperandName_;
};

SIM_NeuralFactory* SIM_GetNeuralFactory();
