// One directed link of the simulation network: it carries its host neuron's
// value into its target neuron through a short equation text such as
// "0+(1.0*x)", with a delay, an inertia over its own recent outputs and a
// multiplier. All effects come from one preallocated pool, SIM_NeuralFactory.
//
// The turn walks every effect two or three times, so what it needs of an
// effect (input, desired input, multiplier, equation, output) lives in
// compact arrays that the factory lays out in processing order (states host
// by host, outputs target by target); the effect object itself keeps its
// place in the pool for as long as it lives and holds the rest (host,
// target, delay, inertia, history, where its equation came from). An
// equation is compiled once (SIM_NeuralEquation) and shared by every effect
// with the same text.
#pragma once

// Every user of an effect reaches the pool through SIM_GetNeuralFactory.
#include "SIM_NeuralFactory.h"

#include <cstdint>
#include <string>

class SIM_Neuron;
struct SIM_EffectState;
struct SIM_TurnArrays;

class SIM_NeuralEffect {
 public:
  // Turns of output history kept for inertia.
  static constexpr int32_t kHistorySize = 33;
  // The largest inertia.
  static constexpr int32_t kMaxInertia = 32;

  // True while a new game is built and run in (its construction and the
  // voter side's first pass): every evaluation then takes the input equal to
  // the desired input. Only the simulation's life cycle switches it.
  static bool IsFirstCalc() { return FirstCalc; }

  // Resets a slot that is being handed out and registers it with the
  // simulation.
  void OnCreate();
  // Binds the effect from host into target.
  void Initialise(SIM_Neuron* host, SIM_Neuron* target, float multiplier, float start);

  // Stores and compiles the equation text. Set while a data file's row is
  // read (a GContentScope is open), the effect remembers that row, and a
  // fault its equation shows later, during a turn, names it too.
  void SetFunction(const char* text);
  // SetFunction for an equation the factory compiled already from the
  // cleaned form of `text` (a table row read once a process keeps its
  // equations cleaned, and each game compiles each text once).
  void SetCompiledFunction(const SIM_NeuralEquation* equation, const char* text);
  // The cleaned equation text.
  const char* GetFunction() const;
  void SetDelay(int32_t turns);
  int32_t GetDelay() const { return delay_; }
  void SetInertialDrag(int32_t turns);
  int32_t GetInertia() const { return inertia_; }
  float GetMultiplier() const;
  void SetMultiplier(float multiplier);

  // The host calls this with its new value.
  void SetDesiredOutputThrottle(float value);
  float GetDesiredInput() const;
  // Sets the input at once and recomputes the output.
  void SetOutputThrottle(float value);
  float GetInput() const;
  // The current output, always within -1..1.
  float GetEffect() const;

  SIM_Neuron* GetHost() const { return host_; }
  SIM_Neuron* GetTarget() const { return target_; }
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

  // The parts of the compiled equation, for screens and the network dump.
  char GetOperator(int32_t index) const;
  std::string GetOperand(int32_t index) const;
  bool HasFourthOperand() const;

 private:
  friend class SIM_NeuralFactory;
  friend class SIM_Neuron;
  friend struct SIM_EffectKernel;
  // Its life cycle alone switches the first calculation.
  friend class SIM_Simulation;

  static bool FirstCalc;

  // The factory's arrays, which the effect's own operations work on.
  static const SIM_TurnArrays& Arrays();
  SIM_EffectState& State() const;
  float& Output() const;

  SIM_Neuron* host_;
  SIM_Neuron* target_;
  // Index of the effect's state in the factory's arrays.
  int32_t state_;
  // Pool slot, or kPoolSize + k for the k-th effect made after the pool ran out.
  int32_t slot_;
  int32_t delay_;
  int32_t inertia_;
  // The data file (an index into the factory's file names, -1 for none) and
  // line the equation was set from.
  int32_t originFile_;
  int32_t originLine_;
  uint8_t reported_;
  // Ring: entry i lives at (state's head + i) % kHistorySize. An effect with
  // inertia keeps it in the factory's compact history array instead.
  float history_[kHistorySize];
};
