// A decision forced on the player: a neuron driven by its influences that,
// once it is the most pressing above the line, waits in the quarterly report
// for one of its options to be chosen, then rests for a long while.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SIM_Neuron.h"

class SIM_Dilemma;
class SIM_Issue;

// One answer to a dilemma.
class SIM_DilemmaOption {
 public:
  explicit SIM_DilemmaOption(SIM_Dilemma* parent);

  // The player's choice: the script runs, the dilemma leaves the report and
  // the budget is worked out again. The dialog logs the choice afterwards.
  void Implement();

  const std::string& GetDescription() const { return description_; }
  const std::string& GetName() const { return name_; }
  const std::string& GetDilemmaName() const { return dilemmaName_; }
  const std::string& GetDilemmaGUIName() const { return dilemmaGUIName_; }
  const std::string& GetOnImplement() const { return onImplement_; }
  // Overrides extend the script with grudges.
  void SetOnImplement(const std::string& script) { onImplement_ = script; }
  SIM_Dilemma* GetParent() const { return parent_; }

 private:
  friend class SIM_Dilemma;
  std::string description_;
  std::string name_;
  std::string dilemmaName_;
  std::string dilemmaGUIName_;
  std::string onImplement_;
  SIM_Dilemma* parent_;  // not owned
};

class SIM_Dilemma : public SIM_Neuron {
 public:
  // Turns a raised dilemma rests before it may be raised again.
  static constexpr int32_t kBlockedTurns = 32;
  // The money token of a description and the separator after it.
  static constexpr const char* kMoneyToken = "<SPENDADJUST";

  SIM_Dilemma();
  ~SIM_Dilemma() override;

  // Reads one dilemma file and its language copy.
  void Initialise(const std::string& fileName);
  void LoadOption(const std::string& section, const std::string& fileName);
  // The description with its first money token written as the sum
  // SpendAdjusted moves for its number in the current mission.
  std::string TokenReplace(const std::string& text) const;
  void ResolveConnections();
  // Silent (0, value left as it is) while a prerequisite is not active.
  float CalculateValue() override;
  // A dilemma whose options are off is not calculated, and pushes nothing.
  bool PushesOnEveryCalculation() const override { return false; }
  // Counts the rest down by one turn.
  void NextTurn();
  bool IsViable() const { return blocked_ <= 0; }
  // Puts the dilemma in the report and starts its rest.
  SIM_Issue* Trigger();
  // Writes the dilemma back as a file under "newdilemmas/" (a tool for
  // converting dilemma files); false when nothing could be written.
  bool Save(const std::string& fileName) const;

  const std::vector<std::unique_ptr<SIM_DilemmaOption>>& GetOptions() const { return options_; }
  const std::vector<std::string>& GetPrerequisites() const { return prerequisites_; }
  const std::vector<std::string>& GetInfluences() const { return influences_; }
  const std::string& GetDescription() const { return description_; }
  int32_t GetBlocked() const { return blocked_; }
  void SetBlocked(int32_t turns) { blocked_ = turns; }
  const std::string& GetPath() const { return path_; }

 private:
  std::vector<std::unique_ptr<SIM_DilemmaOption>> options_;
  std::vector<std::string> prerequisites_;
  std::vector<std::string> influences_;
  std::vector<int32_t> influenceLines_;
  std::string description_;
  int32_t blocked_ = 0;
  std::string path_;
};
