// The pool every effect comes from, the compact arrays the turn works on
// (the states host by host, the outputs target by target, both in
// processing order), and the compiled equations shared by the effects.
#pragma once

#include "SIM_NeuralEquation.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

class SIM_NeuralEffect;
class SIM_Neuron;
struct SIM_EffectState;

// Where the turn's arrays are: the factory refreshes it whenever they move
// and hands it to the computations that run over many effects.
struct SIM_TurnArrays {
  SIM_EffectState* states = nullptr;
  float* outputs = nullptr;
  // 33 entries for each effect with inertia.
  float* histories = nullptr;
  // Each state's effect, as its pool slot.
  const int32_t* slotOf = nullptr;
  // The pool's effects by slot.
  SIM_NeuralEffect* slots = nullptr;
};

// The pool of effects, the arrays the turn works on, and the equations.
class SIM_NeuralFactory : private SIM_EquationNames {
 public:
  static constexpr int32_t kPoolSize = 200000;

  SIM_NeuralFactory();
  ~SIM_NeuralFactory() override;
  SIM_NeuralFactory(const SIM_NeuralFactory&) = delete;
  SIM_NeuralFactory& operator=(const SIM_NeuralFactory&) = delete;

  // A reset effect, registered with the simulation.
  SIM_NeuralEffect* CreateEffect();
  // One effect of a batch: from its host into its target, with its
  // multiplier.
  struct LinkSpec {
    SIM_Neuron* host;
    SIM_Neuron* target;
    float multiplier;
  };
  // Makes the batch's effects in its order, into `made`, each exactly as
  // CreateEffect, Initialise(host, target, multiplier, start) and
  // SetCompiledFunction(equation, text) one after another make it: a
  // voter's links from every group come in one go, with one equation.
  void CreateLinks(const LinkSpec* links, size_t count, float start,
                   const SIM_NeuralEquation* equation, const char* text, SIM_NeuralEffect** made);
  // Gives the effect back; an effect from outside the pool is freed.
  void DeleteEffect(SIM_NeuralEffect* effect);
  // Every effect becomes free at once, every data file name is forgotten
  // and the equations' names are unbound (the release of a game).
  void Clear();

  int32_t CountInUse() const { return inUseCount_; }

  // The compiled form of a cleaned equation text, shared by every effect
  // that uses the same text.
  const SIM_NeuralEquation* Compile(const char* cleaned);
  // The compiled form of an equation text as a data file or the code gives
  // it (cleaned first). The last text is remembered: the voters' links set
  // the same text hundreds of thousands of times in a row.
  const SIM_NeuralEquation* CompileText(const char* text);
  // Changes at every Clear: an equation kept from an earlier number is
  // bound to an earlier game's names until it is compiled again.
  uint32_t EquationGeneration() const { return equationGeneration_; }
  // A neuron with this name appeared, was renamed or went away: operands
  // naming it are bound again to the first neuron with that name.
  void RebindName(const std::string& name);

  // Which lists of the simulation an effect is in; the runs of the network
  // step the effects of one list.
  enum LISTFLAG : uint8_t { LIST_ALL = 1, LIST_CORE = 2, LIST_VOTER = 4 };
  void SetListFlags(SIM_NeuralEffect* effect, uint8_t flags);
  void AddListFlags(SIM_NeuralEffect* effect, uint8_t flags);

  // Lays the effects' states out host by host, hosts in the given processing
  // order (then any other host), so each neuron pushes its value through one
  // contiguous run; and their outputs target by target in the same order,
  // so each neuron sums one contiguous range.
  void LayOut(const std::vector<SIM_Neuron*>& order);
  // Lays out again when changes since the last layout call for it.
  void EnsureLayout(const std::vector<SIM_Neuron*>& order);
  // Advances every effect in the given lists by one turn. `passFollows`:
  // the pass over the order of the last layout follows at once, and every
  // host recalculated in it pushes its value before its targets read, so
  // the outputs it overwrites are not worked out here.
  void StepEffects(uint8_t listFlag, bool passFollows = false);
  // A new game's pre-run steps the core list after each recalculation of
  // the core neurons, whose pushes have just worked out their runs' plain
  // outputs; neurons outside the core keep their values from round to
  // round. Between StartPreRun and EndPreRun a run keeps the plain outputs
  // of its core part (those of equations that read no neuron) while no
  // effect's state was touched from outside the runs' own steps and pushes
  // and its host is seen the same: the step would give them again.
  void StartPreRun();
  void EndPreRun();
  // A neuron left the order of the pass: the next step lays out again.
  void PassOrderChanged() { layoutDirty_ = true; }

  // The outputs of the neuron's inputs as one range, in the order of its
  // inputs, while the layout holds for them; null otherwise (then each is
  // read through its effect).
  const float* InputOutputs(const SIM_Neuron& neuron) const;
  // CalculateCurrentEffect for every effect of the list, the simulation's
  // whole list (a load's last step): the same outputs, worked out host by
  // host in the layout's order.
  void CalculateCurrentEffects(const std::vector<SIM_NeuralEffect*>& listed);

  // The neuron calculation's two halves over the compact arrays.
  float SumInputs(const SIM_Neuron& neuron) const;
  void PushValue(const SIM_Neuron& neuron, float value);

  // Every block of memory a neural pass over these neurons reads or writes:
  // the turn's arrays, each registered effect's equation, inertia history
  // and delay, and each neuron with its laid-out inputs and prerequisites.
  void VisitTurnMemory(const std::vector<SIM_Neuron*>& neurons,
                       const std::function<void(const void*, size_t)>& visit) const;

 private:
  friend class SIM_NeuralEffect;
  friend class SIM_Neuron;
  friend struct SIM_EffectKernel;

  struct Overflow;
  // A host's run of states: its effects in the core list, then those in the
  // voter-side list, then the rest.
  struct Run;
  // The arrays one LayOut builds, and its phases.
  class NewLayout;

  // Named operands read the value of the first neuron of that name.
  const float* Find(const std::string& name) const override;

  SIM_NeuralEffect& EffectAt(int32_t slot);
  int32_t NewState();
  // Moves an effect's history into the compact history array.
  void GiveHistoryBlock(SIM_NeuralEffect& effect);
  void RefreshArrays();
  // A neuron is going away: its run no longer has a host.
  void ForgetHost(SIM_Neuron* host);
  // A neuron's list of inputs or outputs changed: until the next layout it
  // reads or pushes them one by one.
  void InputsChanged(SIM_Neuron& neuron);
  void OutputsChanged(SIM_Neuron& neuron);
  // The effect remembers the data file row being read on this thread, if any.
  void NoteOrigin(SIM_NeuralEffect& effect);

  std::unique_ptr<SIM_NeuralEffect[]> slots_;
  std::vector<uint8_t> inUse_;
  int32_t handedInOrder_ = 0;
  int32_t inUseCount_ = 0;
  // Freed slots, lowest first, for when the in-order part is used up.
  std::priority_queue<int32_t, std::vector<int32_t>, std::greater<int32_t>> freeSlots_;
  // Effects made after the pool ran out; a null entry is free.
  std::vector<std::unique_ptr<Overflow>> overflow_;
  std::vector<int32_t> freeOverflow_;

  SIM_EquationTable equations_;
  // The text CompileText was last given and what it gave (null after Clear).
  std::string lastText_;
  const SIM_NeuralEquation* lastTextEquation_ = nullptr;
  // The data files equations were set from, so an effect keeps its origin
  // as an index.
  std::vector<std::string> originFiles_;
  std::unordered_map<std::string, int32_t> originIndex_;
  // The file noted last (-1 for none): a table's rows come one after another.
  int32_t lastOrigin_ = -1;

  // The turn's arrays, one entry per effect state; a given-back effect
  // leaves a dead state until the next layout.
  std::vector<SIM_EffectState> states_;
  // Each state's effect, as its pool slot.
  std::vector<int32_t> slotOf_;
  // The effects' outputs, target by target in the pass's order: each
  // neuron's inputs are one range, in the order of its inputs. A state
  // names its output's place.
  std::vector<float> outputs_;
  // 33 entries for each effect with inertia, in layout order.
  std::vector<float> histories_;
  SIM_TurnArrays arrays_;
  // Runs cover the states below laidOut_; later states are newer effects.
  std::vector<Run> runs_;
  int32_t laidOut_ = 0;
  int32_t deadStates_ = 0;
  bool layoutDirty_ = false;
  // Each layout gets a new number; a neuron's runs are valid while they
  // carry the current one.
  uint32_t layoutEpoch_ = 1;
  uint32_t equationGeneration_ = 1;
  // Between StartPreRun and EndPreRun.
  bool keepOutputs_ = false;
  // Counts every touch of an effect's state from outside the runs' steps
  // and pushes; a run's kept outputs hold only at the count they were made.
  // Touches are counted only during the pre-run (its start counts one, so
  // nothing kept before it holds): outside it, reading an effect writes
  // nothing, and the screens may read while the worker reads too.
  uint64_t touches_ = 1;
  void NoteTouch() {
    if (keepOutputs_) ++touches_;
  }
};

namespace sim_factory_detail {
// The factory once made; a plain load after that, where the building of a
// network and every effect's own operations ask for it millions of times.
extern std::atomic<SIM_NeuralFactory*> gFactory;
SIM_NeuralFactory* MakeFactory();
}  // namespace sim_factory_detail

// The single SIM_NeuralFactory, created on first use and never destroyed
// (see SIM_GetSimulation).
inline SIM_NeuralFactory* SIM_GetNeuralFactory() {
  SIM_NeuralFactory* factory = sim_factory_detail::gFactory.load(std::memory_order_acquire);
  return factory != nullptr ? factory : sim_factory_detail::MakeFactory();
}
