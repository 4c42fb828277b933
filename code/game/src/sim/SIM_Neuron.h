// Every simulated quantity of the game is a neuron: a value, normally in
// -1..1, recomputed each turn from the outputs of its input effects, with a
// base value, prerequisites that must be active, and a 33-turn history of its
// value and of its active flag.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SIM_NeuralEffect;
class SIM_Policy;
class GUI_IconBase;

// Where the effect factory laid out a neuron's effects: its outputs as one
// run of the factory's states, and its inputs' outputs as one range of the
// output array, in the order of its inputs. Each part
// holds while it carries the factory's current layout number. Only the
// factory writes it; a neuron whose lists change asks the factory to drop
// the part that no longer holds.
class SIM_NeuronLayout {
 private:
  friend class SIM_NeuralFactory;

  // What the turn reads.
  uint32_t pushEpoch_ = 0;
  uint32_t inputEpoch_ = 0;
  int32_t outBegin_ = 0;
  int32_t outCount_ = 0;
  int32_t inBegin_ = 0;
  int32_t inCount_ = 0;
  // The layout's own bookkeeping.
  uint32_t visitEpoch_ = 0;
  int32_t run_ = -1;
  // The neuron's first place in the pass's order, while passEpoch_ carries
  // the current layout number (otherwise it is not in the pass).
  uint32_t passEpoch_ = 0;
  int32_t passPlace_ = 0;
};

class SIM_Neuron {
 public:
  // Turns of value and active history.
  static constexpr int32_t kHistorySize = 33;

  // How the outputs of the input effects are combined.
  enum COMBINEMODE { COMBINE_SUM = 0, COMBINE_PRODUCT = 1 };

  // Neuron kinds; the code sets the processing order. No kind carries 11.
  enum NEURONTYPE {
    NEURON_PLAIN = 0,
    NEURON_POLICY_INPUT = 1,
    NEURON_POLICY_FINANCE = 2,
    NEURON_VOTER = 3,
    NEURON_SITUATION = 4,
    NEURON_SIMVALUE = 5,
    NEURON_DILEMMA = 6,
    NEURON_VOTERTYPE = 7,
    NEURON_RANDOM = 8,
    NEURON_GRUDGE = 9,
    NEURON_POLICY = 10,
    NEURON_NONE = 11,
    NEURON_EVENT = 12,
    NEURON_VOTERTYPE_FREQ = 13,
    NEURON_VOTERTYPE_INCOME = 14,
    NEURON_MINISTER = 15,
    NEURON_VOTER_INCOME = 16,
    NEURON_VOTERTYPE_CYNICISM = 17,
    NEURON_PERCEPTION = 18
  };

  // Every neuron constructed and not yet destroyed, in construction order.
  static const std::vector<SIM_Neuron*>& GetAll();
  // True only while the simulation releases the whole network: destroying a
  // neuron then skips all unlinking.
  static bool IsReleasingAll() { return BIgnoreAll; }

  SIM_Neuron();
  virtual ~SIM_Neuron();
  SIM_Neuron(const SIM_Neuron&) = delete;
  SIM_Neuron& operator=(const SIM_Neuron&) = delete;

  // Recomputes, stores and pushes the value into the output effects.
  virtual float CalculateValue();
  // Whether an input effect counts; the base counts every effect.
  virtual bool IsApplicable(SIM_NeuralEffect* effect);
  // The contribution of an input effect; the base takes its current output.
  virtual float GetEffect(SIM_NeuralEffect* effect);

  void AddInput(SIM_NeuralEffect* effect);
  void AddOutput(SIM_NeuralEffect* effect);
  void RemoveInput(SIM_NeuralEffect* effect);
  // Moves one of the inputs to that place among them (the last place when
  // past the end); the sum adds the inputs in their order.
  void MoveInput(SIM_NeuralEffect* effect, size_t place);
  void RemoveOutput(SIM_NeuralEffect* effect);
  void AddPrerequisite(SIM_Neuron* neuron);
  void RemovePrerequisite(SIM_Neuron* neuron);
  const std::vector<SIM_NeuralEffect*>& GetInputs() const { return inputs_; }
  const std::vector<SIM_NeuralEffect*>& GetOutputs() const { return outputs_; }
  const std::vector<SIM_Neuron*>& GetPrerequisites() const { return prerequisites_; }

  SIM_NeuralEffect* GetInputFromHost(const SIM_Neuron* host) const;
  SIM_NeuralEffect* GetOutputFromHost(const SIM_Neuron* target) const;
  SIM_NeuralEffect* GetInputFromName(const std::string& name) const;
  bool PreRequisitesOk() const;

  void UpdateOutputs();
  void UpdateHistory();
  void BackProjectHistory(float spread);
  // Value history, entry 0 the latest turn.
  float GetHistory(int32_t index) const;
  void SetHistory(int32_t index, float value);
  bool GetActiveHistory(int32_t index) const;
  void SetActiveHistory(int32_t index, bool active);

  // Removes every output effect (unlinked from its target and the
  // simulation, given back to the pool); the neuron stays.
  void ClearOutputs();
  // Unlinks the neuron from the network both ways while the game goes on.
  void DeleteMidSimulation();

  // The first neuron of All with this name, or null (reported once per name).
  static SIM_Neuron* GetNeuronFromName(const std::string& name);
  // The same without a report, for callers that handle a missing name.
  static SIM_Neuron* FindFirstNamed(const std::string& name);

  // Content cells: "_random_,low,high", "_default_,base", "_prereq_,name" or
  // "host,equation[,inertia]" for an input; "target,equation[,inertia]" for
  // an output.
  void AddInputFromString(const std::string& cell);
  void AddEffectFromString(const std::string& cell);

  float GetValue() const { return value_; }
  // Stores a value as it is (no clamp); no NaN is stored.
  void SetValue(float value);
  float GetBaseValue() const { return baseValue_; }
  void SetBaseValue(float value);
  float GetMin() const { return minimum_; }
  float GetMax() const { return maximum_; }
  void SetMin(float minimum);
  void SetMax(float maximum);
  int32_t GetCombineMode() const { return combineMode_; }
  void SetCombineMode(int32_t mode) { combineMode_ = mode; }
  bool IsActive() const { return active_ != 0; }
  void SetActive(bool active) { active_ = active ? 1 : 0; }
  bool IsHidden() const { return hidden_ != 0; }
  void SetHidden(bool hidden) { hidden_ = hidden ? 1 : 0; }
  int32_t GetType() const { return type_; }
  void SetType(int32_t type) { type_ = type; }
  const std::string& GetName() const { return name_; }
  // Names are the keys of every look-up; equations naming a neuron follow.
  void SetName(const std::string& name);
  const std::string& GetGUIName() const { return guiName_; }
  void SetGUIName(const std::string& name) { guiName_ = name; }
  GUI_IconBase* GetMapIcon() const { return mapIcon_; }
  void SetMapIcon(GUI_IconBase* icon) { mapIcon_ = icon; }

  // The policy behind a policy neuron, or null.
  SIM_Policy* GetPolicy() const { return policy_; }

  // What a policy neuron's output effects are scaled by: the minister who
  // runs it and how far it is put into practice. A policy answers; the
  // effects ask no other neuron.
  struct OutputFactors {
    float ministerial = 1.0f;
    float implementation = 1.0f;
  };
  virtual OutputFactors GetOutputFactors() const { return {}; }
  // Whether every calculation of the neuron pushes its value to its
  // outputs; the turn's pass relies on it to skip work it would overwrite.
  virtual bool PushesOnEveryCalculation() const { return true; }

 protected:
  // A kind that overrides IsApplicable or GetEffect says so here, so that the
  // base calculation asks it for every input effect.
  void SetOwnInputRules() { ownInputRules_ = 1; }
  // A policy registers itself, so its effects can be scaled without a search.
  void SetPolicy(SIM_Policy* policy) { policy_ = policy; }
  // The common end of CalculateValue: forced to 0 by an inactive
  // prerequisite, clamped, stored and pushed into the outputs.
  float FinishValue(float value);

 private:
  friend class SIM_NeuralEffect;
  // Its release of the whole network alone switches unlinking off.
  friend class SIM_Simulation;
  friend class SIM_NeuralFactory;
  friend struct SIM_EffectKernel;

  struct Registry;
  // Every live neuron, the name index and the names reported missing; it
  // lives to the end of the process (see SIM_GetSimulation).
  static Registry& TheRegistry();
  // Empties the registry and the name index after a whole-network release
  // (the neurons themselves are deleted by their owners).
  static void ForgetAll();

  static bool BIgnoreAll;

  void IndexName();
  void UnindexName();
  void UnlinkInputs();
  int32_t HistorySlot(int32_t index) const;

  // What the turn reads, first and together: two cache lines.
  float value_ = 0.0f;
  int32_t type_ = NEURON_PLAIN;
  uint8_t active_ = 0;
  uint8_t hidden_ = 0;
  uint8_t historyHead_ = 0;
  uint8_t ownInputRules_ = 0;
  int32_t combineMode_ = COMBINE_SUM;
  float baseValue_ = 0.0f;
  float minimum_ = -1.0f;
  float maximum_ = 1.0f;
  SIM_Policy* policy_ = nullptr;
  // Active history: bit i is entry i.
  uint64_t activeBits_ = 0;
  SIM_NeuronLayout layout_;
  std::vector<SIM_Neuron*> prerequisites_;
  // Value history as a ring: entry i lives at (historyHead_ + i) % kHistorySize.
  float valueHistory_[kHistorySize] = {};

  std::vector<SIM_NeuralEffect*> inputs_;
  std::vector<SIM_NeuralEffect*> outputs_;
  std::string name_;
  std::string guiName_;
  GUI_IconBase* mapIcon_ = nullptr;
  // Construction order, which is the order of All.
  uint64_t serial_ = 0;
};

// A neuron that takes a fresh draw from the simulation's random table every
// time it is calculated.
class SIM_RandomNeuron : public SIM_Neuron {
 public:
  SIM_RandomNeuron(float lower, float upper);
  float CalculateValue() override;

  float GetLower() const { return lower_; }
  float GetUpper() const { return upper_; }

 private:
  float upper_;
  float lower_;
};
