// One playable country: the mission file that fixes its economy, money,
// names, term, starting policies, flag and texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SIM_Mission {
 public:
  // A line of the details panel's [stats] section.
  struct SIM_MissionStat {
    std::string name;
    std::string value;
  };
  // A policy in force when the player takes office, with its slider.
  struct SIM_MissionSetting {
    std::string name;
    float slider = 0.0f;
    // The line of the mission file, for reports that name it.
    int32_t line = 0;
  };

  // Reads one mission file into the object (each object is loaded once).
  void Load(const std::string& path);
  // Puts the mission's starting policies into force.
  void ApplyPolicies();
  // An amount of money given in millions, as the player reads it:
  // "$1.50 Bn", "$1,000.00 Mn".
  std::string GetGUIAmount(float amount) const;

  const std::vector<SIM_MissionStat>& GetStats() const { return stats_; }
  const std::vector<SIM_MissionSetting>& GetPolicies() const { return policies_; }
  const std::string& GetCurrency() const { return currency_; }
  float GetPopulation() const { return population_; }
  float GetEconomicCycleStart() const { return economicCycleStart_; }
  // The path the mission was loaded from.
  const std::string& GetFile() const { return file_; }
  int32_t GetMinIncome() const { return minIncome_; }
  int32_t GetMaxIncome() const { return maxIncome_; }
  float GetMinGDP() const { return minGDP_; }
  float GetMaxGDP() const { return maxGDP_; }
  float GetWealthModifier() const { return wealthModifier_; }
  // Scripts may make a country richer or poorer mid-game.
  void SetWealthModifier(float wealth);
  float GetStartingDebt() const { return startingDebt_; }
  float GetApathy() const { return apathy_; }
  const std::string& GetName() const { return name_; }
  // Resolved at load: inside the mission's archive when the file is there.
  const std::string& GetNamesFile() const { return namesFile_; }
  int32_t GetTermLength() const { return termLength_; }
  int32_t GetMaxTerms() const { return maxTerms_; }
  const std::string& GetGUIName() const { return guiName_; }
  const std::string& GetDescription() const { return description_; }
  const std::string& GetDetailsImage() const { return detailsImage_; }
  const std::string& GetFlag() const { return flag_; }
  const std::string& GetJobTitle() const { return jobTitle_; }
  int32_t GetGUID() const { return guid_; }

 private:
  std::vector<SIM_MissionStat> stats_;
  std::vector<SIM_MissionSetting> policies_;
  std::string currency_ = "$";
  float population_ = 25000.0f;
  float economicCycleStart_ = 0.5f;
  std::string file_;
  int32_t minIncome_ = 0;
  int32_t maxIncome_ = 1;
  float minGDP_ = 0.0f;
  float maxGDP_ = 0.0f;
  float wealthModifier_ = 1.0f;
  float startingDebt_ = 0.0f;
  float apathy_ = 0.0f;
  std::string name_;
  std::string namesFile_;
  int32_t termLength_ = 0;
  int32_t maxTerms_ = 0;
  std::string guiName_;
  std::string description_;
  std::string detailsImage_;
  std::string flag_;
  std::string jobTitle_;
  int32_t guid_ = 0;
};
