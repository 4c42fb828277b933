// A condition of the country that starts when its value reaches a threshold
// and ends when the value falls below a lower one; while active it sends its
// effects and costs or earns a fixed amount each quarter.
#pragma once

#include <cstdint>
#include <string>

#include "SIM_FinanceObject.h"
#include "SIM_Neuron.h"

class SIM_PolicyGroup;

class SIM_Situation : public SIM_Neuron {
 public:
  SIM_Situation();
  ~SIM_Situation() override;

  // The table and line the situation's row comes from: reports of the
  // second pass, made once every table has been read, still name the row.
  void SetOrigin(const std::string& file, int32_t line);
  // First pass: the situation's own cells, its group, its registration.
  void Initialise(const std::string& row);
  // The display texts from the language copy's row at the same position.
  void Translate(const std::string& copyRow);
  // Second pass: inputs and effects.
  void InitialiseConnections();
  // Starts or ends the situation on its thresholds.
  void NextTurn();
  void Activate();
  void Deactivate();
  // A saved game's active situation: active again, without any report.
  void LoadAsActive();
  // The quarter's money at the situation's value (0 unless it is active is
  // the caller's rule: the budget counts active situations only).
  float GetCost() const;
  float GetIncome() const;

  const std::string& GetDescription() const { return description_; }
  const std::string& GetIcon() const { return icon_; }
  const std::string& GetSecondText() const { return secondText_; }
  const std::string& GetEndMessage() const { return endMessage_; }
  bool IsGood() const { return good_; }
  float GetStartThreshold() const { return startThreshold_; }
  float GetEndThreshold() const { return endThreshold_; }
  // Null when no group has the name of the situation's row.
  SIM_PolicyGroup* GetGroup() const { return group_; }
  const std::string& GetRow() const { return row_; }
  const SIM_FinanceObject& GetFinance() const { return finance_; }

 private:
  std::string description_;
  std::string icon_;
  std::string secondText_;
  std::string endMessage_;
  bool good_ = false;
  float startThreshold_ = 0.0f;
  float endThreshold_ = 0.0f;
  SIM_PolicyGroup* group_ = nullptr;  // not owned
  std::string row_;
  SIM_FinanceObject finance_;
  std::string originFile_;
  int32_t originLine_ = 0;
};
