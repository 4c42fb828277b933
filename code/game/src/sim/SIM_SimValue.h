// One of the country's statistics (GDP, health, crime...): a neuron whose
// value is the sum of its inputs plus a default, within its own range.
#pragma once

#include <cstdint>
#include <string>

#include "SIM_Neuron.h"

class SIM_PolicyGroup;
class SIM_ManifestoPledge;

class SIM_SimValue : public SIM_Neuron {
 public:
  // How a change of the value reads: up is good, up is bad, or neither.
  enum ORIENTATION { HIGHGOOD = 0, HIGHBAD = 1, NEUTRAL = 2 };

  SIM_SimValue();
  ~SIM_SimValue() override;

  // The table and line the value's row comes from: reports of the second
  // pass, made once every table has been read, still name the row.
  void SetOrigin(const std::string& file, int32_t line);
  // First pass: the value's own cells, its group, its registration.
  void Initialise(const std::string& row);
  // The display texts from the language copy's row at the same position.
  void Translate(const std::string& copyRow);
  // Second pass: inputs and effects from cell 11 on.
  void InitialiseConnections();
  // A saved game restores the value and history only: nothing to do.
  void PostLoad() {}

  const std::string& GetDescription() const { return description_; }
  void SetDescription(const std::string& text) { description_ = text; }
  const std::string& GetIcon() const { return icon_; }
  // Null for a hidden value or a group that does not exist.
  SIM_PolicyGroup* GetGroup() const { return group_; }
  const std::string& GetRow() const { return row_; }
  int32_t GetOrientation() const { return orientation_; }
  SIM_ManifestoPledge* GetPledge() const { return pledge_; }
  void SetPledge(SIM_ManifestoPledge* pledge) { pledge_ = pledge; }

 private:
  std::string description_;
  std::string icon_;
  SIM_PolicyGroup* group_ = nullptr;  // not owned
  std::string row_;
  int32_t orientation_ = NEUTRAL;
  SIM_ManifestoPledge* pledge_ = nullptr;  // not owned
  std::string originFile_;
  int32_t originLine_ = 0;
};
