// One area of government: the ministry whose sector of the main screen shows
// its statistics and its active situations.
#pragma once

#include <string>
#include <vector>

class SIM_Situation;
class SIM_SimValue;

class SIM_PolicyGroup {
 public:
  virtual ~SIM_PolicyGroup() = default;

  // The key that statistics, situations and saved games name.
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

  // A situation joins its group when it starts and leaves when it ends.
  // Added twice, it is listed twice; one removal takes every entry.
  void AddSituation(SIM_Situation* situation);
  void RemoveSituation(SIM_Situation* situation);
  // The group's statistics, in the order their rows were read.
  void AddSimValue(SIM_SimValue* value);
  void RemoveSimValue(SIM_SimValue* value);

  const std::vector<SIM_Situation*>& GetSituations() const { return situations_; }
  const std::vector<SIM_SimValue*>& GetSimValues() const { return simValues_; }

 private:
  std::vector<SIM_Situation*> situations_;  // not owned
  std::vector<SIM_SimValue*> simValues_;    // not owned
  std::string name_;
};
