// The player's achievements: goals on the game, each unlocked once and
// remembered across games in "achievements.ini" of the user folder. Each is
// a row of "data/simulation/achievements.csv" with conditions on neurons or
// one of the built-in special tests; all are tested at the end of every
// turn, and a few are unlocked by name (election results, policy reversals).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SIM_Neuron;
class SIM_Policy;

class SIM_Achievement {
 public:
  // How a condition compares its target.
  enum OPERATOR : int32_t {
    // Any text but the three below; never met.
    OP_UNKNOWN = -1,
    // The value and its recent history at least the threshold.
    OP_ATLEAST = 0,
    // At most the threshold.
    OP_ATMOST = 1,
    // A policy not in force now nor in its recent history.
    OP_NOTINFORCE = 2
  };

  // One condition of a row: "target,op,value,turns".
  struct SIM_ACHCondition {
    int32_t op = OP_UNKNOWN;
    // A neuron's name, a voter group's name followed by "_perc", or a
    // special test's id beginning with "*".
    std::string target;
    // How many of the newest history entries must pass as well (0: the
    // current value alone); more than the history holds reads all of it.
    int32_t turns = 0;
    float value = 0.0f;
    // The special test of a "*" target (SIM_Achievements::SPECIAL), or -1.
    int32_t special = -1;
    // A missing target is reported once, then the condition is not met.
    bool reported = false;
  };

  // Parses a table row (cells 1 to 4, then a condition per non-empty
  // cell). A condition whose op is none of ">", "<", "!" and whose target
  // holds no "*" is reported as "Wrong condition" and kept, never met.
  explicit SIM_Achievement(const std::string& row);
  // The display texts of the language copy's row (cells 2 and 4).
  void Translate(const std::string& copyRow);

  // Tests a locked achievement and unlocks it when its conditions hold; a
  // special test decides alone, the first ordinary condition that fails
  // ends the check. True when it unlocked.
  bool Check();
  // One ordinary condition against the network.
  bool ConditionMet(SIM_ACHCondition* condition);
  // Unlocks: the pop-up under the renderer lock, then the file rewritten.
  void Trigger();

  bool IsUnlocked() const { return unlocked_; }
  // Only the player's file sets the flag without an unlock.
  void SetUnlocked(bool unlocked) { unlocked_ = unlocked; }
  const std::string& GetImage() const { return image_; }
  const std::string& GetGUIName() const { return guiName_; }
  const std::string& GetName() const { return name_; }
  const std::string& GetDescription() const { return description_; }
  const std::vector<SIM_ACHCondition>& GetConditions() const { return conditions_; }

 private:
  // The neuron a condition tests, or null (reported once).
  static SIM_Neuron* FindTarget(SIM_ACHCondition* condition);

  bool unlocked_ = false;
  std::string image_;
  std::string guiName_;
  std::string name_;
  std::string description_;
  std::vector<SIM_ACHCondition> conditions_;
};

class SIM_Achievements {
 public:
  // The built-in tests a condition names with a "*" id.
  enum SPECIAL : int32_t {
    SPECIAL_ONEPARTYSTATE = 0,
    SPECIAL_LONELY,
    SPECIAL_EDUCATIONALFAILURE,
    SPECIAL_STABILITY,
    SPECIAL_APATHY,
    SPECIAL_NARCOTIC,
    SPECIAL_MILITARY,
    SPECIAL_SURVIVOR,
    SPECIAL_SOVEREIGNWEALTH,
    SPECIAL_ELDERSTATESMAN,
    SPECIAL_FILLIBUSTER,
    SPECIAL_WORLDSTAGE,
    SPECIAL_POPULARLEADER,
    SPECIAL_CABINETGOVERNMENT,
    SPECIAL_BALANCEDBUDGET,
    SPECIAL_COUNT
  };

  static constexpr const char* kTable = "data/simulation/achievements.csv";
  // The player's file in the user folder and its section.
  static constexpr const char* kFileName = "achievements.ini";
  static constexpr const char* kSection = "achievements";

  SIM_Achievements();
  virtual ~SIM_Achievements();
  SIM_Achievements(const SIM_Achievements&) = delete;
  SIM_Achievements& operator=(const SIM_Achievements&) = delete;

  // Loads the table, its language copy and the player's unlocks, once per
  // run; later calls return at once.
  void Initialise();
  // Every achievement tests its conditions, in list order.
  void Check();
  // The first achievement with exactly this name, or null.
  SIM_Achievement* GetByName(const std::string& name) const;
  // Unlocked achievements as a share of all; 0 without any.
  float GetTotalProgress() const;
  // Rewrites the player's file with every unlocked name, in list order;
  // false (reported as "pfile") when the write fails, and the old file is
  // then kept.
  bool Save() const;
  // Deletes every achievement; the next Initialise loads afresh.
  void Release();

  // The special test of that id ("*STABILITY"); false for any other id.
  bool CheckMet(const std::string& id);
  // The same by its number.
  bool CheckMet(int32_t special);
  // The id's number, or -1 when it names no special test.
  static int32_t FindSpecial(const std::string& id);
  static const char* GetSpecialId(int32_t special);

  // The policy's current income (or cost) as a share of the budget's total
  // income (or expenditure) turnsAgo quarters back: 1 when that total is 0
  // or below, 0 when the policy is missing, not in force, or the quarter
  // lies outside the history.
  float RelativeMoney(const std::string& policy, bool income, int32_t turnsAgo) const;

  const std::vector<std::unique_ptr<SIM_Achievement>>& GetAchievements() const {
    return achievements_;
  }
  bool IsLoaded() const { return loaded_; }
  // "achievements.ini" in the user folder; empty without one.
  static std::string FilePath();

 private:
  void LoadTable();
  void LoadUnlocked();
  static float RelativeMoneyOf(const SIM_Policy* policy, bool income, int32_t turnsAgo);

  std::vector<std::unique_ptr<SIM_Achievement>> achievements_;
  bool loaded_ = false;
};

// The single SIM_Achievements, created on first use.
SIM_Achievements* SIM_GetAchievements();
