// One lever of government: a neuron of type 10 fed by its hidden slider
// neuron, whose output effects are scaled by how far it has been put into
// practice and by the minister who runs it. It costs and earns money every
// quarter, each scaled by a neuron of its own that other nodes may drive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SIM_FinanceObject.h"
#include "SIM_Neuron.h"

class GUI_PolicySliderConfig;
class SIM_ManifestoPledge;
class SIM_Minister;
class SIM_NeuralEffect;
class SIM_PolicyGroup;

class SIM_Policy : public SIM_Neuron {
 public:
  // Quarters of cost and income history; entry 0 is the latest.
  static constexpr int32_t kFinanceHistorySize = 20;
  // The factor of an unfilled post on the policy's effects, and its
  // effectiveness.
  static constexpr float kVacantMinisterialEffect = 0.8f;
  static constexpr float kVacantMinisterialCompetence = 0.25f;
  // Where a policy's slider stands when it is introduced.
  static constexpr float kIntroducedSetting = 0.5f;

  SIM_Policy();
  ~SIM_Policy() override;

  // The value as every neuron's, then the money multipliers from the
  // minister's effectiveness.
  float CalculateValue() override;

  // --- Loading -------------------------------------------------------------
  // The table and line the policy's row comes from: reports of the second
  // pass, made once every table has been read, still name the row.
  void SetOrigin(const std::string& file, int32_t line);
  // First pass: the policy's own cells, its four neurons, its registration.
  void Initialise(const std::string& row);
  // The display texts from the language copy's row at the same position.
  void Translate(const std::string& copyRow);
  // Second pass: effects, allowed missions, cost and income inputs, first
  // values.
  void InitialiseConnections();
  // The flags cell: every flag kept, two of them acted on.
  void LoadFlags(const std::string& text);
  // Each ";"-separated connection cell of the text as an input of the neuron.
  void OverrideInputs(SIM_Neuron* neuron, const std::string& text);

  // --- The player's actions --------------------------------------------------
  // The slider's new position: the policy follows over its delay.
  void SetSlider(float value);
  // The same, and the policy's next calculation sees it without delay.
  void ForceSlider(float value);
  // Introduces the policy at the middle setting.
  void Implement();
  // Out of force, the cancel cost paid; a policy withdrawn in the window it
  // was introduced in (paid false) costs nothing more.
  void Cancel(bool paid = true);
  // In force as if for the whole history, with this implementation.
  void ForceImplemented(float implementation);
  // The first setting of a policy introduced this turn takes effect at once,
  // its money with it: the budget is worked out again.
  void ApplyInitialSetting();
  // The cynicism tracker judges each of the policy's links into a voter
  // group after a change.
  void CalculateCynicism();

  // --- Money ---------------------------------------------------------------
  // The quarter's money at the policy's value. A cost driven below 0 by its
  // neuron stays below 0; an income never does.
  float GetCost() const;
  float GetIncome() const;
  // The same at another value, the cost not floored.
  float GetCostAtVal(float value) const;
  float GetIncomeAtVal(float value) const;
  // What the policy window shows at the slider's new position (floored).
  float PredictQuarterlyCost(float value) const;
  float PredictQuarterlyIncome(float value) const;
  SIM_FinanceObject& GetFinance() { return finance_; }
  const SIM_FinanceObject& GetFinance() const { return finance_; }

  // --- The minister ----------------------------------------------------------
  // The minister in the post of the policy's group, or null while it is
  // vacant (or the policy has no group).
  SIM_Minister* GetMinister() const;
  // The factor of the minister on the policy's effects, or a vacant post's.
  float GetMinisterialEffect() const;
  // The two factors on the policy's effects, for the effects themselves.
  OutputFactors GetOutputFactors() const override;
  // The minister's effectiveness 0..1, or a vacant post's.
  float GetMinisterialCompetence() const;
  // The share of implementation gained per turn; unbounded for a delay of 0.
  float GetImplementationRate() const;

  // --- Queries -------------------------------------------------------------
  // Whether the current mission may use the policy.
  bool IsAllowed() const;
  bool IsFlagSet(const std::string& flag) const;
  // The share of voters in favour, worked out once a turn.
  float GetPopularity();
  void CalculatePopularity();

  // --- The turn and saved games ----------------------------------------------
  void NextTurn();
  // Implementation grows while the policy is in force.
  void UpdateImplementation();
  // The quarter's money into the histories.
  void UpdateFinanceHistory();
  // An active policy's money fills both histories.
  void InitialiseFinanceHistory();
  // The current money fills both histories, active or not.
  void BackProjectFinanceHistory();
  // Every output effect's lagged input jumps to its desired input.
  void BackProjectEffects();
  // After a saved game set the fields: back in its group when active, and
  // the money neurons active with it.
  void PostLoad();

  // --- Fields ----------------------------------------------------------------
  // How far the policy has been put into practice, 0..1.
  float GetImplementation() const { return implementation_; }
  void SetImplementation(float implementation);
  // Null when no group has the name of the policy's row.
  SIM_PolicyGroup* GetGroup() const { return group_; }
  // The neurons whose values multiply the quarter's cost and income.
  SIM_Neuron* GetCostNeuron() { return &costNeuron_; }
  SIM_Neuron* GetIncomeNeuron() { return &incomeNeuron_; }
  const SIM_Neuron* GetCostNeuron() const { return &costNeuron_; }
  const SIM_Neuron* GetIncomeNeuron() const { return &incomeNeuron_; }
  // The hidden slider neuron, null before the first loading pass.
  SIM_Neuron* GetInputNeuron() const { return inputNeuron_.get(); }
  // The link from the slider neuron into the policy, or null.
  SIM_NeuralEffect* GetSliderEffect() const;
  const std::string& GetIcon() const { return icon_; }
  const std::string& GetDescription() const { return description_; }
  int32_t GetIntroduceCost() const { return introduceCost_; }
  int32_t GetCancelCost() const { return cancelCost_; }
  int32_t GetRaiseCost() const { return raiseCost_; }
  int32_t GetLowerCost() const { return lowerCost_; }
  const std::string& GetSliderName() const { return sliderName_; }
  const std::string& GetRow() const { return row_; }
  bool IsCancellable() const { return cancellable_; }
  int32_t GetImplementationDelay() const { return implementationDelay_; }
  const std::string& GetIncomeInputs() const { return incomeInputs_; }
  const std::string& GetCostInputs() const { return costInputs_; }
  const std::vector<std::string>& GetFlags() const { return flags_; }
  // Empty: every mission.
  const std::vector<std::string>& GetAllowedMissions() const { return allowedMissions_; }
  // Null when no slider definition has the row's slider name.
  const GUI_PolicySliderConfig* GetSliderConfig() const { return sliderConfig_; }
  // Finance history entries (0 outside the 20 quarters).
  float GetCostHistory(int32_t index) const;
  float GetIncomeHistory(int32_t index) const;
  void SetCostHistory(int32_t index, float value);
  void SetIncomeHistory(int32_t index, float value);
  SIM_ManifestoPledge* GetPledge() const { return pledge_; }
  void SetPledge(SIM_ManifestoPledge* pledge) { pledge_ = pledge; }

 private:
  // The group's list, or the report of a policy that has none.
  void JoinGroup();

  SIM_PolicyGroup* group_ = nullptr;  // not owned
  // Declared in this order so that the income neuron goes before the cost
  // neuron when the policy is deleted.
  SIM_Neuron costNeuron_;
  SIM_Neuron incomeNeuron_;
  std::string icon_;
  float implementation_ = 0.0f;
  std::string description_;
  int32_t introduceCost_ = 0;
  int32_t cancelCost_ = 0;
  int32_t raiseCost_ = 0;
  int32_t lowerCost_ = 0;
  std::string sliderName_;
  std::string row_;
  bool cancellable_ = true;
  int32_t implementationDelay_ = 0;
  std::unique_ptr<SIM_Neuron> inputNeuron_;
  SIM_FinanceObject finance_;
  std::string incomeInputs_;
  std::string costInputs_;
  std::vector<std::string> flags_;
  std::vector<std::string> allowedMissions_;
  float popularity_ = 0.0f;
  bool popularityValid_ = false;
  const GUI_PolicySliderConfig* sliderConfig_ = nullptr;  // not owned
  float costHistory_[kFinanceHistorySize] = {};
  float incomeHistory_[kFinanceHistorySize] = {};
  SIM_ManifestoPledge* pledge_ = nullptr;  // not owned
  std::string originFile_;
  int32_t originLine_ = 0;
};
