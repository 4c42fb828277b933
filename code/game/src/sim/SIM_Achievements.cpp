/*
 * Turns table rows into goals and tests the locked ones against the running game. Initialise
 * builds the list first and only then marks the names found in the player's file, because the
 * marks are set on list entries. Check then walks the list: an ordinary condition is resolved to a
 * neuron and compared with its present value and history, while a "*" condition goes back to the
 * single SIM_Achievements and its CheckMet. Both routes end in Trigger, which sets the unlocked
 * flag, shows the pop-up and has the whole file rewritten from those flags. The flag is thus both
 * the guard against a second unlock and the source of what is saved.
 */
#include "SIM_Achievements.h"

#include "CSV.h"
#include "CSpreadsheet.h"
#include "IniLoader.h"
#include "SIM_Changelog.h"
#include "SIM_ContentTables.h"
#include "SIM_FinanceManager.h"
#include "SIM_GameState.h"
#include "SIM_MenusPresenter.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_Presenter.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Statistics.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>

namespace {

// A voter group's share neuron is named after the group with this after it.
const char kShareSuffix[] = "_perc";
// sizeof counts the terminating zero, so one is taken off: "_perc" gives 5.
constexpr size_t kShareSuffixLength = sizeof(kShareSuffix) - 1;

// The special tests' ids, in the order of SIM_Achievements::SPECIAL.
const char* const kSpecialIds[SIM_Achievements::SPECIAL_COUNT] = {"*ONEPARTYSTATE",
                                                                  "*LONELY",
                                                                  "*EDUCATIONALFAILURE",
                                                                  "*STABILITY",
                                                                  "*APATHY",
                                                                  "*NARCOTIC",
                                                                  "*MILITARY",
                                                                  "*SURVIVOR",
                                                                  "*SOVEREIGNWEALTH",
                                                                  "*ELDERSTATESMAN",
                                                                  "*FILLIBUSTER",
                                                                  "*WORLDSTAGE",
                                                                  "*POPULARLEADER",
                                                                  "*CABINETGOVERNMENT",
                                                                  "*BALANCEDBUDGET"};

// The player's counters the special tests read.
const char kMinistersFired[] = "MINISTERS_FIRED_PER_TERM";
const char kElectionsApathy[] = "ELECTIONS_APATHY";
const char kAssassinationsSurvived[] = "ASSASSINATIONS_SURVIVED";
const char kElectionWins[] = "ELECTION_WINS";

// One party state: the player's party outnumbers the opposition this many
// times over and holds half the electorate.
constexpr int32_t kOnePartyMargin = 4;
// Lonely: ministers fired in one term.
constexpr float kLonelyFirings = 6.0f;
// Educational failure: six quarters at or below nine tenths of the
// education the player inherited.
constexpr int32_t kEducationTurns = 6;
// Multiplies the inherited value, so an inherited 0.6 sets the limit at 0.54.
constexpr float kEducationShare = 0.9f;
// Stability: GDP within this band over the 16 newest quarters, after turn 16.
constexpr int32_t kStabilityTurns = 16;
constexpr float kStabilityBand = 0.15f;
// Apathy, survivor and elder statesman: counters above these.
constexpr float kApathyElections = 1.0f;
// The comparison is strict, so with whole counts the fifth survived attempt is the first that
// passes. The same holds for the election wins below.
constexpr float kSurvivedAttempts = 4.0f;
constexpr float kElectionsWon = 4.0f;
// Narcotic: the drugs tax brings in more than this share of the income.
const char kDrugsTax[] = "RecreationalDrugsTax";
constexpr float kNarcoticShare = 0.1f;
// Military: for eight quarters, more than this share of spending on the
// army and armed police set above 0.8.
const char kMilitarySpending[] = "MilitarySpending";
const char kArmedPolice[] = "ArmedPolice";
constexpr int32_t kMilitaryTurns = 8;
constexpr float kMilitaryShare = 0.25f;
constexpr float kArmedPoliceLevel = 0.8f;
// Sovereign wealth: a reserve above the GDP statistic.
constexpr float kSovereignReserve = 1.0f;
// Filibuster: two hours of play.
constexpr float kFilibusterSeconds = 7200.0f;
// Popular leader: this share of the voter groups at least this happy.
constexpr float kHappyGroup = 0.7f;
constexpr float kHappyShare = 0.8f;
// Cabinet government: more turns than this since a minister last went.
constexpr int32_t kCabinetTurns = 23;
// Balanced budget: every recorded quarter balanced, after turn 19.
constexpr int32_t kBalancedBudgetTurn = 19;

bool StartsWithStar(const std::string& text) { return !text.empty() && text[0] == '*'; }

// The match is exact, so a cell such as ">=" gives OP_UNKNOWN. Despite their signs, ">" and "<"
// both accept a value equal to the threshold.
int32_t ParseOperator(const std::string& text) {
  if (text == ">") return SIM_Achievement::OP_ATLEAST;
  if (text == "<") return SIM_Achievement::OP_ATMOST;
  if (text == "!") return SIM_Achievement::OP_NOTINFORCE;
  return SIM_Achievement::OP_UNKNOWN;
}

// A statistic the special tests need; "psim" when the content has none.
const SIM_SimValue* Statistic(const SIM_SimValue* found) {
  // The assertion only reports; the null is still handed back, so each caller has to test the
  // result before reading from it.
  TalmericAssert(found != nullptr, __FILE__, __LINE__, "psim");
  return found;
}

}  // namespace

// --- SIM_Achievement ------------------------------------------------------------

SIM_Achievement::SIM_Achievement(const std::string& row) {
  CSV cells;
  cells.Initialise(row.c_str(), ',');
  cells.SkipNextToken();
  name_ = cells.GetNextString();
  guiName_ = cells.GetNextString();
  image_ = cells.GetNextString();
  description_ = cells.GetNextString();
  // Empty cells are skipped rather than ending the list, so a gap between two conditions loses
  // nothing.
  while (!cells.Finished()) {
    const std::string cell = cells.GetNextString();
    if (cell.empty()) continue;
    CSV fields;
    // A condition is itself a comma-separated list held in one cell, so it needs a second parser.
    // "GDP,>,0.8,4" becomes target GDP, OP_ATLEAST, threshold 0.8 and 4 turns.
    fields.Initialise(cell.c_str(), ',');
    SIM_ACHCondition condition;
    condition.target = fields.GetNextString();
    condition.op = ParseOperator(fields.GetNextString());
    condition.value = fields.GetNextFloat();
    condition.turns = fields.GetNextInt();
    // The id is resolved once here, so the check each turn compares numbers, not strings. An id
    // that matches no special test leaves -1, which CheckMet answers with false.
    if (StartsWithStar(condition.target))
      condition.special = SIM_Achievements::FindSpecial(condition.target);
    if (condition.op == OP_UNKNOWN && condition.target.find('*') == std::string::npos)
      TalmericError("Wrong condition", __FILE__, __LINE__);
    conditions_.push_back(condition);
  }
}

// The cells are read in order, so the skipped ones must be stepped over to reach the texts. The
// name and the image keep the table's values: the name is the key in the player's file and must
// not vary with the language.
void SIM_Achievement::Translate(const std::string& copyRow) {
  CSV cells;
  cells.Initialise(copyRow.c_str(), ',');
  cells.SkipNextToken();
  cells.SkipNextToken();
  guiName_ = cells.GetNextString();
  cells.SkipNextToken();
  description_ = cells.GetNextString();
}

bool SIM_Achievement::Check() {
  // Without this an achievement already won would show its pop-up and rewrite the file again on
  // every turn its conditions hold.
  if (unlocked_) return false;
  for (SIM_ACHCondition& condition : conditions_) {
    // A special test decides alone, whatever follows it.
    if (StartsWithStar(condition.target)) {
      // Ordinary conditions listed before the special one have already passed by now, so they
      // still count; only those after it are ignored.
      if (!SIM_GetAchievements()->CheckMet(condition.special)) return false;
      Trigger();
      return true;
    }
    if (!ConditionMet(&condition)) return false;
  }
  // Reached when no condition failed, which includes a row that has no conditions.
  Trigger();
  return true;
}

// A share target is looked up through its voter group: "Poor_perc" is cut to "Poor" and that
// group's share neuron is returned. Other targets are looked up by their full name. The reported
// flag lives in the condition, so a missing target is named once per condition and not every turn.
SIM_Neuron* SIM_Achievement::FindTarget(SIM_ACHCondition* condition) {
  const std::string& target = condition->target;
  if (target.find(kShareSuffix) != std::string::npos && target.size() >= kShareSuffixLength) {
    SIM_VoterType* group = SIM_GetVoterManager()->GetVoterTypeByName(
        target.substr(0, target.size() - kShareSuffixLength));
    if (group != nullptr) return group->GetShare();
    if (!condition->reported) TalmericAssert(false, __FILE__, __LINE__, "ptype");
    condition->reported = true;
    return nullptr;
  }
  // The name index, not a walk of the network: every locked achievement
  // is tested every turn.
  SIM_Neuron* neuron = SIM_Neuron::FindFirstNamed(target);
  if (neuron == nullptr && !condition->reported)
    TalmericWarningF(__FILE__, __LINE__, "Failed to find neuron [%s] for an achievement",
                     target.c_str());
  if (neuron == nullptr) condition->reported = true;
  return neuron;
}

// Works in three stages: find the neuron, settle the "not in force" operator, then compare the
// present value and the history with the threshold. A missing neuron fails the condition for every
// operator, so "!" on an unknown policy is not met either.
bool SIM_Achievement::ConditionMet(SIM_ACHCondition* condition) {
  TalmericAssert(condition != nullptr, __FILE__, __LINE__, "pach");
  if (condition == nullptr || condition->op == OP_UNKNOWN) return false;
  const SIM_Neuron* neuron = FindTarget(condition);
  if (neuron == nullptr) return false;
  // The history holds no more than it holds.
  const int32_t turns = std::min(std::max(condition->turns, 0), SIM_Neuron::kHistorySize);
  const bool policy = neuron->GetType() == SIM_Neuron::NEURON_POLICY;
  // Policies and situations can be on or off, so their stored values count only for quarters in
  // which they were active.
  const bool switched = policy || neuron->GetType() == SIM_Neuron::NEURON_SITUATION;

  // The threshold plays no part here. Any neuron other than a policy fails, and so does a policy
  // that was active in one of the requested quarters.
  if (condition->op == OP_NOTINFORCE) {
    if (!policy || neuron->IsActive()) return false;
    for (int32_t i = 0; i < turns; ++i)
      if (neuron->GetActiveHistory(i)) return false;
    return true;
  }

  float current = neuron->GetValue();
  if (policy) {
    // A policy counts only once it is wholly in practice.
    const SIM_Policy* lever = neuron->GetPolicy();
    if (lever == nullptr || lever->GetImplementation() < 1.0f) return false;
    // A policy that is off counts as 0 whatever its slider says, which can satisfy "<" but not ">"
    // with a positive threshold.
    if (!neuron->IsActive()) current = 0.0f;
  }
  const bool atLeast = condition->op == OP_ATLEAST;
  const float threshold = condition->value;
  auto passes = [atLeast, threshold](float v) { return atLeast ? v >= threshold : v <= threshold; };
  if (!passes(current)) return false;
  // Entry 0 is the newest. With 4 turns, entries 0 to 3 must pass in addition to the current
  // value; with 0 turns the loop does not run.
  for (int32_t i = 0; i < turns; ++i) {
    // An inactive quarter is read as 0, not skipped. With ">" and 0.5, one such quarter among
    // those asked for fails the condition even if the stored value was 0.9.
    const bool counted = !switched || neuron->GetActiveHistory(i);
    if (!passes(counted ? neuron->GetHistory(i) : 0.0f)) return false;
  }
  return true;
}

// The check runs on the worker during a turn, so the pop-up is made under
// the renderer lock; unlocks by name come from the main thread, where the
// lock is taken again harmlessly.
void SIM_Achievement::Trigger() {
  // Must come before Save, which writes only the names whose flag is set.
  unlocked_ = true;
  SIM_Presenter* shell = SIM_GetPresenter();
  shell->LockRenderer(__FILE__, __LINE__);
  SIM_GetMenusPresenter()->ShowAchievementUnlocked(this);
  shell->UnlockRenderer();
  // Called after the renderer lock is released, so the lock is not held during the file write.
  SIM_GetAchievements()->Save();
}

// --- SIM_Achievements -----------------------------------------------------------

SIM_Achievements::SIM_Achievements() = default;

SIM_Achievements::~SIM_Achievements() { Release(); }

// The flag is set even when the table could not be read, so a failed load is not tried again until
// Release clears it.
void SIM_Achievements::Initialise() {
  if (loaded_) return;
  LoadTable();
  LoadUnlocked();
  loaded_ = true;
}

void SIM_Achievements::LoadTable() {
  std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(kTable);
  TalmericAssert(sheet != nullptr, __FILE__, __LINE__, "psheet");
  if (!sheet) return;
  // The copy's k-th row gives the texts of the table's k-th row.
  std::unique_ptr<CSpreadsheet> copy = SIM_ContentTables::LanguageCopy(kTable);
  // Rows and Lines run in parallel: Lines[i] is the source line of Rows[i], so that problems found
  // while parsing are reported at the right place.
  for (size_t i = 0; i < sheet->Rows.size(); ++i) {
    GContentScope where(sheet->Path, sheet->Lines[i]);
    auto achievement = std::make_unique<SIM_Achievement>(sheet->Rows[i]);
    // A copy with fewer rows than the table leaves the remaining achievements with the table's own
    // texts.
    if (copy && i < copy->Rows.size()) {
      GContentScope inCopy(copy->Path, copy->Lines[i]);
      achievement->Translate(copy->Rows[i]);
    }
    achievements_.push_back(std::move(achievement));
  }
}

void SIM_Achievements::LoadUnlocked() {
  const std::string path = FilePath();
  if (path.empty()) return;
  IniLoader ini;
  ini.LoadSection(kSection, path);
  std::string name;
  // Sets the flag directly instead of calling Trigger, so loading shows no pop-up and does not
  // write the file being read. A name that matches no achievement is passed over, and the next
  // Save leaves it out.
  while (ini.GetNextKey(&name)) {
    for (const auto& achievement : achievements_)
      if (achievement->GetName() == name) achievement->SetUnlocked(true);
  }
}

void SIM_Achievements::Check() {
  // Results are ignored, so several achievements can unlock in one pass, each with its own pop-up
  // and save.
  for (const auto& achievement : achievements_) achievement->Check();
}

SIM_Achievement* SIM_Achievements::GetByName(const std::string& name) const {
  for (const auto& achievement : achievements_)
    if (achievement->GetName() == name) return achievement.get();
  return nullptr;
}

float SIM_Achievements::GetTotalProgress() const {
  if (achievements_.empty()) return 0.0f;
  const auto unlocked = std::count_if(achievements_.begin(), achievements_.end(),
                                      [](const auto& a) { return a->IsUnlocked(); });
  // Both counts are converted first, since integer division would give 0 until everything is
  // unlocked. 3 of 12 gives 0.25.
  return static_cast<float>(unlocked) / static_cast<float>(achievements_.size());
}

bool SIM_Achievements::Save() const {
  std::string text = std::string("[") + kSection + "]\n";
  for (const auto& achievement : achievements_)
    if (achievement->IsUnlocked()) text += achievement->GetName() + "\n";
  const bool saved = SIM_WriteUserFile(FilePath(), text);
  TalmericAssert(saved, __FILE__, __LINE__, "pfile");
  return saved;
}

// Pointers obtained from GetByName or GetAchievements dangle after this. Clearing the flag is what
// lets Initialise load again.
void SIM_Achievements::Release() {
  achievements_.clear();
  loaded_ = false;
}

bool SIM_Achievements::CheckMet(const std::string& id) { return CheckMet(FindSpecial(id)); }

// Tests read the game's managers as they stand at the call and change no achievement. Where a test
// looks back, index 0 is the newest quarter. Any number outside the list, including the -1 of an
// unknown id, falls to the default and is false.
bool SIM_Achievements::CheckMet(int32_t special) {
  SIM_Statistics* statistics = SIM_GetStatistics();
  const int32_t turn = SIM_GameState::GetCurrentTurn();
  switch (special) {
    case SPECIAL_ONEPARTYSTATE: {
      const SIM_Party* player = SIM_GetPartyManager()->GetPlayerParty();
      const SIM_Party* opposition = SIM_GetPartyManager()->GetOpposition();
      if (player == nullptr || opposition == nullptr) return false;
      const int32_t members = player->GetMemberCount();
      // Both parts are needed: against an opposition of 50 the player needs at least 201 members,
      // and also half the electorate, rounded down by the integer division.
      return members > kOnePartyMargin * opposition->GetMemberCount() &&
             members >= SIM_GetVoterManager()->GetVotersToCreate() / 2;
    }
    case SPECIAL_LONELY:
      return statistics->GetStatistic(kMinistersFired) >= kLonelyFirings;
    case SPECIAL_EDUCATIONALFAILURE: {
      const SIM_SimValue* education =
          Statistic(SIM_GetSimValueManager()->GetCachedValue(SIM_SimValueManager::EDUCATION));
      if (education == nullptr) return false;
      const float limit = Clamp01(kEducationShare * SIM_GameState::GetInheritedValue("Education"));
      for (int32_t i = 0; i < kEducationTurns; ++i)
        if (!(education->GetHistory(i) <= limit)) return false;
      return true;
    }
    case SPECIAL_STABILITY: {
      if (turn <= kStabilityTurns) return false;
      const SIM_SimValue* gdp = Statistic(SIM_GetSimValueManager()->GetSimValue("GDP"));
      if (gdp == nullptr) return false;
      // The extremes start at the opposite ends of the 0..1 scale, so the first quarter read
      // replaces both. A range from 0.42 to 0.55 spans 0.13 and passes; 0.40 to 0.56 spans 0.16
      // and fails.
      float lowest = 1.0f;
      float highest = 0.0f;
      for (int32_t i = 0; i < kStabilityTurns; ++i) {
        lowest = std::min(lowest, gdp->GetHistory(i));
        highest = std::max(highest, gdp->GetHistory(i));
      }
      return highest - lowest <= kStabilityBand;
    }
    case SPECIAL_APATHY:
      return statistics->GetStatistic(kElectionsApathy) > kApathyElections;
    case SPECIAL_NARCOTIC:
      return RelativeMoney(kDrugsTax, true, 0) > kNarcoticShare;
    case SPECIAL_MILITARY: {
      const SIM_Policy* police = SIM_GetPolicyManager()->GetPolicy(kArmedPolice);
      if (police == nullptr) return false;
      const SIM_Policy* military = SIM_GetPolicyManager()->GetPolicy(kMilitarySpending);
      for (int32_t i = 0; i < kMilitaryTurns; ++i) {
        // A missing military policy needs no check of its own: RelativeMoneyOf gives 0 for null,
        // which fails the first quarter. The police policy is read directly, hence its null test
        // above.
        if (!(RelativeMoneyOf(military, false, i) > kMilitaryShare) ||
            !police->GetActiveHistory(i) || !(police->GetHistory(i) > kArmedPoliceLevel))
          return false;
      }
      return true;
    }
    case SPECIAL_SURVIVOR:
      return statistics->GetStatistic(kAssassinationsSurvived) > kSurvivedAttempts;
    case SPECIAL_SOVEREIGNWEALTH: {
      SIM_FinanceManager* finance = SIM_GetFinanceManager();
      const float debt = finance->GetDebt();
      // A reserve is a negative debt, so owing money or being exactly even ends the test here. A
      // debt of -500 against a GDP of 400 gives 1.25 and passes; -400 gives exactly 1 and does
      // not.
      if (!(debt < 0.0f)) return false;
      if (Statistic(SIM_GetSimValueManager()->GetSimValue("GDP")) == nullptr) return false;
      // Money is weighed against the economy in money, never against the
      // statistic's 0..1 share; a reserve against no GDP is no measure of wealth.
      const float gdp = finance->MoneyGDP();
      if (!(gdp > 0.0f)) return false;
      return -debt / gdp > kSovereignReserve;
    }
    case SPECIAL_ELDERSTATESMAN:
      return statistics->GetStatistic(kElectionWins) > kElectionsWon;
    case SPECIAL_FILLIBUSTER:
      return statistics->GetAppTimeInSeconds() > kFilibusterSeconds;
    case SPECIAL_WORLDSTAGE: {
      for (const auto& mission : SIM_GetMissions()->GetMissions())
        if (!statistics->IsMissionBeaten(mission->GetName())) return false;
      return true;
    }
    case SPECIAL_POPULARLEADER: {
      const SIM_VoterManager* voters = SIM_GetVoterManager();
      const int32_t groups = voters->GetVoterTypeCount();
      // A share of no groups is none.
      if (groups <= 0) return false;
      int32_t happy = 0;
      for (int32_t i = 0; i < groups; ++i)
        if (voters->GetVoterType(i)->GetValue() >= kHappyGroup) ++happy;
      // With 12 groups, 10 happy ones give 0.83 and pass, while 9 give 0.75 and fail. Groups count
      // equally, whatever their size.
      return static_cast<float>(happy) / static_cast<float>(groups) >= kHappyShare;
    }
    case SPECIAL_CABINETGOVERNMENT: {
      // A cabinet nobody ever left has not yet stood any test.
      const SIM_ChangeEvent* last = nullptr;
      // The later of the two events counts, whichever kind it is. If the last minister left on
      // turn 10, the test first passes on turn 34, when the gap is 24.
      for (SIM_ChangeEvent::CHANGETYPE type :
           {SIM_ChangeEvent::MINISTER_FIRED, SIM_ChangeEvent::MINISTER_RESIGNED}) {
        const SIM_ChangeEvent* entry = SIM_GetChangelog()->GetLastEvent(type);
        if (entry != nullptr && (last == nullptr || entry->turn > last->turn)) last = entry;
      }
      return last != nullptr && turn - last->turn > kCabinetTurns;
    }
    case SPECIAL_BALANCEDBUDGET:
      // Turn 20 is the first that can pass; before it the finance history is not consulted.
      return turn > kBalancedBudgetTurn && SIM_GetFinanceManager()->HasMaintainedBalancedBudget();
    default:
      return false;
  }
}

// The position in kSpecialIds is the number returned, so the table and the SPECIAL enum must be
// kept in the same order.
int32_t SIM_Achievements::FindSpecial(const std::string& id) {
  for (int32_t i = 0; i < SPECIAL_COUNT; ++i)
    if (id == kSpecialIds[i]) return i;
  return -1;
}

const char* SIM_Achievements::GetSpecialId(int32_t special) {
  if (special < 0 || special >= SPECIAL_COUNT) return "";
  return kSpecialIds[special];
}

float SIM_Achievements::RelativeMoney(const std::string& policy, bool income,
                                      int32_t turnsAgo) const {
  return RelativeMoneyOf(SIM_GetPolicyManager()->GetPolicy(policy), income, turnsAgo);
}

float SIM_Achievements::RelativeMoneyOf(const SIM_Policy* policy, bool income, int32_t turnsAgo) {
  // Activity is judged now, not turnsAgo quarters back, so a policy since cancelled gives 0 for
  // every quarter.
  if (policy == nullptr || !policy->IsActive()) return 0.0f;
  if (turnsAgo < 0 || turnsAgo >= SIM_FinanceManager::kHistorySize) return 0.0f;
  const float total = SIM_GetFinanceManager()->GetHistory(
      income ? SIM_FinanceManager::HISTORY_INCOME : SIM_FinanceManager::HISTORY_EXPENDITURE,
      turnsAgo);
  // Guards the division, and the negated form catches NaN too. The result of 1 exceeds both shares
  // that the special tests compare with.
  if (!(total > 0.0f)) return 1.0f;
  // Today's figure is divided by the total of the chosen quarter. A cost of 30 against spending of
  // 120 gives 0.25, which is not yet above the military share.
  return (income ? policy->GetIncome() : policy->GetCost()) / total;
}

std::string SIM_Achievements::FilePath() { return SIM_UserFilePath(kFileName); }

SIM_Achievements* SIM_GetAchievements() {
  static SIM_Achievements instance;
  return &instance;
}
