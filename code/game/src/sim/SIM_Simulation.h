// The neuron network of one game: the lists that fix the order in which
// neurons and effects are processed, the global neurons, the runs of the
// network (the pre-run of a new game and the neural pass of every turn), and
// the life of a game around them. The life cycle lives in SIM_Simulation.cpp,
// the network in SIM_SimulationNetwork.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class SIM_Neuron;
class SIM_RandomNeuron;
class SIM_NeuralEffect;

class SIM_Simulation {
 public:
  // The global neurons, by slot.
  enum GLOBALNEURON {
    GLOBAL_SOCIALISM = 0,
    GLOBAL_LIBERALISM = 1,
    GLOBAL_SECURITY = 2,
    GLOBAL_WINNING = 3,
    GLOBAL_UNNAMED = 4,
    GLOBAL_EFFECTIVEDEBT = 5,
    GLOBAL_ECONOMY = 6,
    GLOBAL_INTEREST_RATES = 7,
    GLOBAL_YEAR = 8
  };
  static constexpr int32_t kGlobalNeuronCount = 9;
  // Rounds of the pre-run: a new game starts with a full history.
  static constexpr int32_t kPreRunRounds = 33;

  SIM_Simulation();
  virtual ~SIM_Simulation();
  SIM_Simulation(const SIM_Simulation&) = delete;
  SIM_Simulation& operator=(const SIM_Simulation&) = delete;

  // Registration. The lists hold pointers only: neurons belong to their
  // managers, effects to the effect pool.
  void AddNeuron(SIM_Neuron* neuron);
  // Registers the neuron where ResortNeurons would sort it: after every
  // neuron of its kind and of the kinds before it, in the whole list and in
  // its side's. A minister appointed during play is so worked out where a
  // game read back works it out, among the ministers, before the voters.
  void AddNeuronInPassOrder(SIM_Neuron* neuron);
  void RemoveNeuron(SIM_Neuron* neuron);
  // Takes the random neuron of a "_random_" cell and registers it; it goes
  // with the network (ReleaseNetwork).
  SIM_RandomNeuron* AddRandomNeuron(std::unique_ptr<SIM_RandomNeuron> neuron);
  void AddNeuralEffect(SIM_NeuralEffect* effect);
  // The effects in their order, each as AddNeuralEffect adds it.
  void AddNeuralEffects(SIM_NeuralEffect* const* effects, size_t count);
  // Removes the effect from every list of effects.
  void RemoveNeuralEffect(SIM_NeuralEffect* effect);
  // The same for many effects at once.
  void RemoveNeuralEffects(const std::vector<SIM_NeuralEffect*>& effects);

  // Runs build as the construction of a new game: from here until the
  // pre-run ends, every effect takes its input equal to its desired input,
  // so the network is built and run in without delays.
  void BuildNetwork(const std::function<void()>& build);
  // Lets the whole network go at once, the one way a game's network ends:
  // with unlinking switched off, deleteOwned deletes the neurons their
  // owners hold (no neuron unlinks itself on the way); then the lists, the
  // random neurons, the neuron registry and the effect pool are emptied, and
  // unlinking is switched on again.
  void ReleaseNetwork(const std::function<void()>& deleteOwned);

  // Sorts the neurons into the processing order and splits neurons and
  // effects into the core side and the voter side.
  void ResortNeurons();
  // The pre-run of a new game: 33 rounds of the core side, then one pass of
  // the voter side.
  void PreCalcCoreSimulation();
  // The neural pass of a turn: the "_year" global takes the turn, every
  // effect steps, then every neuron recalculates in processing order.
  void ProcessNeuralNet(int32_t currentTurn);

  const std::vector<SIM_Neuron*>& GetNeurons() const { return neurons_; }
  const std::vector<SIM_NeuralEffect*>& GetEffects() const;
  const std::vector<SIM_Neuron*>& GetCoreNeurons() const { return coreNeurons_; }
  const std::vector<SIM_NeuralEffect*>& GetCoreEffects() const;
  const std::vector<SIM_Neuron*>& GetVoterNeurons() const { return voterNeurons_; }
  const std::vector<SIM_NeuralEffect*>& GetVoterEffects() const;
  const std::vector<std::unique_ptr<SIM_RandomNeuron>>& GetRandomNeurons() const {
    return randomNeurons_;
  }
  // A global neuron, or null while it does not exist.
  SIM_Neuron* GetGlobal(int32_t slot) const;

  bool IsInitialised() const { return initialised_; }

  // Every block of memory one neural pass reads or writes, for measuring it.
  void VisitNeuralPassMemory(const std::function<void(const void*, size_t)>& visit) const;

  // ---- The life of a game -------------------------------------------------
  // New game (on the worker): the network built from the data files and
  // given 33 turns of history.
  void Initialise();
  // Before a saved game is read: the static network rebuilt, no mission data.
  void PreLoad();
  // After a saved game is read: processing order, effects and voters
  // completed.
  void PostLoad();
  // Lets the whole game go: the managers release what they own, then the
  // network goes (ReleaseNetwork). Safe twice over and before any game.
  void Release();
  // The current mission's overrides and, when asked, its scripts; then the
  // player's overrides, then every enabled mod's.
  void ApplyMissionSpecificData(bool runScripts);
  // Only the override files' grudges on dilemma options, in the same order:
  // a saved game reads the dilemmas afresh after the mission's data.
  void ApplyMissionDilemmaReferences();
  // One quarter (on the worker): the managers' steps around the neural pass.
  void NextTurn();

  // The nine globals (hidden until named), then the perceptions.
  void InitialiseGlobals();
  // The globals unregistered and deleted, then the perceptions.
  void ReleaseGlobals();

  // The first registered neuron with exactly this name, or null (a missing
  // name is reported once).
  SIM_Neuron* GetNeuronByName(const std::string& name) const;
  // The first live effect from the host to the target, or null.
  SIM_NeuralEffect* GetEffect(const std::string& hostName, const std::string& targetName) const;
  // A quick fingerprint of the network: the sum of the registered neurons'
  // values, leaving out dilemmas, random neurons and events.
  float CalcCRC() const;
  // One line per registered neuron (the same ones as CalcCRC) into the file.
  void DebugDumpData(const std::string& path) const;

  // The "_year" global's range tops out at 50 years.
  static constexpr float kYearMaximum = 50.0f;
  // The longest "Failed to find neuron" report.
  static constexpr size_t kMaxNameReportLength = 255;

 private:
  // Empties the lists of neurons and effects (not the random or global
  // neurons).
  void ClearNetworkLists();
  // Takes the effects removed since the lists were last read out of them.
  void DropLeavingEffects() const;

  bool initialised_ = false;
  std::vector<SIM_Neuron*> coreNeurons_;
  std::vector<SIM_Neuron*> voterNeurons_;
  std::vector<SIM_Neuron*> neurons_;
  // Effects leave these lists lazily: an effect removed joins leaving_, and
  // the lists are walked once for all of them when they are next read or
  // grow (on the simulation's thread, as every read of its data). Removing
  // them one neuron at a time would make deleting a whole network (a
  // manager dying at exit, say) quadratic: every neuron would walk the
  // 100000 entries again.
  mutable std::vector<SIM_NeuralEffect*> coreEffects_;
  mutable std::vector<SIM_NeuralEffect*> voterEffects_;
  mutable std::vector<SIM_NeuralEffect*> effects_;
  mutable std::unordered_set<const SIM_NeuralEffect*> leaving_;
  std::vector<std::unique_ptr<SIM_RandomNeuron>> randomNeurons_;
  std::unique_ptr<SIM_Neuron> globals_[kGlobalNeuronCount];
  // Names already reported missing in this game.
  mutable std::unordered_set<std::string> reportedMissingNames_;
};

// The single SIM_Simulation, created on first use and never destroyed.
//
// The network's core (the simulation's lists, the effect pool, the neuron
// registry) lives to the end of the process, as the debug log does. Static
// objects die in the order of their first use, not of what depends on what,
// so the order is kept by releasing on every exit path (the shell calls
// Release before main returns). A program that ends without that release
// still ends cleanly: the managers then delete their neurons during static
// destruction, in whatever order, and every neuron unlinks itself from lists
// that are still alive, at a cost that grows with its own links rather than
// with the whole network (effects leave the lists lazily, see effects_); the
// memory of the core stays reachable to the end, so no leak is reported.
SIM_Simulation* SIM_GetSimulation();
