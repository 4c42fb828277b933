// What one load looks up, built once per load on first use: the objects the
// sections name, by name, and the effects by their host's and target's
// names. A load resolves some 40000 voter-group links and every saved effect,
// so each look-up is a hash or an index and none walks a manager's list.
// Used by the section files of the saved-game reader only.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class SIM_NeuralEffect;
class SIM_Party;
class SIM_Policy;
class SIM_PressureGroupBase;
class SIM_SimValue;
class SIM_Situation;
class SIM_Voter;
class SIM_VoterType;

// The effects of one (host, target) pair, in effect-list order, with the
// records of the file already given to them. The k-th saved record of a pair
// goes to the k-th of its effects that saves such a record.
struct SIM_LoadEffectPair {
  std::vector<SIM_NeuralEffect*> delayed;
  std::vector<SIM_NeuralEffect*> inertial;
  size_t delayedRead = 0;
  size_t inertialRead = 0;
};

class SIM_LoadLookups {
 public:
  // Everything forgotten: the next look-up of each kind builds its index
  // from the game as it stands then.
  void Clear();

  SIM_Policy* Policy(const std::string& name);
  SIM_Situation* Situation(const std::string& name);
  SIM_SimValue* SimValue(const std::string& name);
  SIM_VoterType* VoterType(const std::string& name);
  // The voter type behind a save-hash index of the file's table (null for
  // a name the game lacks); *known is false for an index the table lacks.
  SIM_VoterType* VoterTypeByHash(int32_t index,
                                 const std::unordered_map<int32_t, std::string>& table,
                                 bool* known);
  SIM_PressureGroupBase* PressureGroup(const std::string& name);
  // The parties change while a load runs: the section that makes them
  // adds each one.
  void AddParty(SIM_Party* party);
  SIM_Party* Party(const std::string& name) const;
  // The effect the next saved record of a kind (inertial, else delayed)
  // names by its host and target: the next of that pair's effects not yet
  // given out; null when none is left. A save lists the effects in the
  // effect list's order, so while the records follow that order each is
  // the next effect of its kind, and no index is needed.
  SIM_NeuralEffect* NextEffect(bool inertial, const char* host, size_t hostLength,
                               const char* target, size_t targetLength);

  // The voters read so far, in file order, by their place in the file.
  std::vector<SIM_Voter*>& Voters() { return voters_; }

  // True the first time a kind of fault meets this name in a load: each
  // unknown name is reported once.
  bool FirstReport(const char* kind, const std::string& name);

 private:
  // The effects a record can name, by host and target. Built after the
  // neuron sections have been read: the lists of effects do not change
  // after that.
  SIM_LoadEffectPair* Effects(const char* host, size_t hostLength, const char* target,
                              size_t targetLength);

  template <typename T>
  struct Index {
    bool built = false;
    std::unordered_map<std::string, T*> byName;
  };

  Index<SIM_Policy> policies_;
  Index<SIM_Situation> situations_;
  Index<SIM_SimValue> simValues_;
  Index<SIM_VoterType> voterTypes_;
  Index<SIM_PressureGroupBase> pressureGroups_;
  Index<SIM_Party> parties_;
  bool hashesBuilt_ = false;
  std::unordered_map<int32_t, SIM_VoterType*> voterTypesByHash_;
  bool effectsBuilt_ = false;
  std::unordered_map<std::string, SIM_LoadEffectPair> effects_;
  // The key of the last effect look-up, kept for its bytes.
  std::string effectKey_;
  // While the records follow the effect list: for each kind (delayed,
  // inertial), the place in the list after the last effect given out.
  bool walking_ = true;
  size_t walked_[2] = {0, 0};
  std::vector<SIM_Voter*> voters_;
  std::unordered_set<std::string> reported_;
};
