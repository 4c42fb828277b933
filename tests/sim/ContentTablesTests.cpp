// The shipped tables make a game of choices: enough policies, statistics,
// situations and voter groups; every policy moves the country and some
// voters; every voter group has policies it likes and policies it fears;
// every ministry has a way to raise money or cut costs. Read from the
// tables as the game reads them, with the game's own equations.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CSV.h"
#include "CSpreadsheet.h"
#include "SIM_NeuralEquation.h"
#include "TestSupport.h"

namespace {

struct Table {
  std::vector<std::vector<std::string>> rows;
  std::vector<int32_t> lines;
};

// Every row of a table as its cells, the "#" marker as cell 0.
Table ReadTable(const char* path) {
  Table table;
  const std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(path);
  for (size_t i = 0; i < sheet->Rows.size(); ++i) {
    CSV csv;
    csv.Initialise(sheet->Rows[i].c_str(), ',');
    std::vector<std::string> cells;
    while (!csv.Finished()) cells.push_back(csv.GetNextString());
    table.rows.push_back(cells);
    table.lines.push_back(sheet->Lines[i]);
  }
  return table;
}

std::string Cell(const std::vector<std::string>& row, size_t index) {
  return index < row.size() ? row[index] : "";
}

// One effect of a policy: its target and how far it moves it between the
// slider's two ends (a named operand reads as 0).
struct Effect {
  std::string target;
  float swing;
};

Effect ReadEffect(const std::string& cell) {
  const size_t comma = cell.find(',');
  Effect effect{cell.substr(0, comma), 0.0f};
  if (comma == std::string::npos) return effect;
  std::string equation = cell.substr(comma + 1);
  equation = equation.substr(0, equation.find(','));
  char cleaned[SIM_NeuralEquation::kMaxLength + 1];
  SIM_NeuralEquation::Clean(equation.c_str(), cleaned);
  SIM_NeuralEquation compiled;
  SIM_NeuralEquation::Parse(cleaned, compiled);
  effect.swing = compiled.Evaluate(1.0f) - compiled.Evaluate(0.0f);
  return effect;
}

struct Policy {
  std::string name, ministry;
  int32_t line;
  std::vector<std::string> flags;
  float incomeAtOne;
  std::vector<Effect> effects;
};

std::vector<Policy> ReadPolicies() {
  const Table table = ReadTable("data/simulation/policies.csv");
  std::vector<Policy> policies;
  for (size_t r = 0; r < table.rows.size(); ++r) {
    const std::vector<std::string>& row = table.rows[r];
    Policy policy{Cell(row, 1), Cell(row, 10), table.lines[r], {}, 0.0f, {}};
    CSV flags;
    flags.Initialise(Cell(row, 5).c_str(), ';');
    while (!flags.Finished()) policy.flags.push_back(flags.GetNextString());
    policy.incomeAtOne = std::strtof(Cell(row, 16).c_str(), nullptr);
    for (size_t c = 19; c < row.size() && row[c] != "#Restricted"; ++c)
      if (!row[c].empty()) policy.effects.push_back(ReadEffect(row[c]));
    policies.push_back(policy);
  }
  return policies;
}

// The names in cell 1 of a table's rows, with the value of one more cell.
std::map<std::string, std::string> NamesWith(const char* path, size_t cell) {
  std::map<std::string, std::string> names;
  for (const std::vector<std::string>& row : ReadTable(path).rows)
    names[Cell(row, 1)] = Cell(row, cell);
  return names;
}

bool HasFlag(const Policy& policy, const char* flag) {
  for (const std::string& f : policy.flags)
    if (f == flag) return true;
  return false;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class ContentTablesTest : public ::testing::Test {
 protected:
  testsupport::ScopedWorkingDir root_{VELMORANT_SOURCE_DIR};
};

TEST_F(ContentTablesTest, TheTablesHoldEnoughOfEverything) {
  const std::vector<Policy> policies = ReadPolicies();
  const std::map<std::string, std::string> statistics =
      NamesWith("data/simulation/simulation.csv", 4);
  const std::map<std::string, std::string> situations =
      NamesWith("data/simulation/situations.csv", 8);
  const std::map<std::string, std::string> groups = NamesWith("data/simulation/votertypes.csv", 5);
  const std::map<std::string, std::string> ministries =
      NamesWith("data/simulation/policygroups.csv", 1);

  EXPECT_GE(policies.size(), 60u);
  std::map<std::string, int> perMinistry;
  int uncancellable = 0, multiplyIncome = 0, earners = 0;
  for (const Policy& policy : policies) {
    ++perMinistry[policy.ministry];
    uncancellable += HasFlag(policy, "UNCANCELLABLE");
    multiplyIncome += HasFlag(policy, "MULTIPLYINCOME");
    earners += policy.incomeAtOne > 0.0f;
  }
  for (const auto& ministry : ministries)
    EXPECT_GE(perMinistry[ministry.first], 6) << ministry.first;
  EXPECT_GE(uncancellable, 2);
  EXPECT_LE(uncancellable, 4);
  EXPECT_GE(multiplyIncome, 1);
  EXPECT_LE(multiplyIncome, 2);
  EXPECT_GE(earners, 3);
  EXPECT_LT(earners, static_cast<int>(policies.size()) / 2) << "most policies cost money";

  EXPECT_GE(statistics.size(), 30u);
  int hidden = 0;
  for (const auto& statistic : statistics) hidden += statistic.second == "HIDDEN";
  EXPECT_GE(hidden, 1);
  EXPECT_LT(hidden, static_cast<int>(statistics.size()) / 2) << "most statistics are shown";

  EXPECT_GE(situations.size(), 25u);
  int good = 0;
  for (const auto& situation : situations) good += situation.second == "1";
  EXPECT_GE(good, 1);
  EXPECT_GE(static_cast<int>(situations.size()) - good, 1);

  EXPECT_GE(groups.size(), 15u);
  EXPECT_LE(groups.size(), 21u);
  ASSERT_EQ(groups.count("_All_"), 1u);
  EXPECT_NE(groups.at("_All_"), "0") << "\"_All_\" is derived";
}

// A policy nobody notices, or that changes nothing, is no choice at all.
TEST_F(ContentTablesTest, EveryPolicyMovesAStatisticAndAVoterGroup) {
  const std::map<std::string, std::string> statistics =
      NamesWith("data/simulation/simulation.csv", 4);
  const std::map<std::string, std::string> groups = NamesWith("data/simulation/votertypes.csv", 5);
  for (const Policy& policy : ReadPolicies()) {
    bool statistic = false, group = false;
    for (const Effect& effect : policy.effects) {
      statistic = statistic || (statistics.count(effect.target) && effect.swing != 0.0f);
      group = group || (groups.count(effect.target) && effect.swing != 0.0f);
    }
    EXPECT_TRUE(statistic) << policy.name << " (policies.csv:" << policy.line
                           << ") moves no statistic";
    EXPECT_TRUE(group) << policy.name << " (policies.csv:" << policy.line
                       << ") moves no voter group";
  }
}

// No policy pleases everyone: each group has policies that raise it and
// others that lower it.
TEST_F(ContentTablesTest, EveryVoterGroupIsRaisedBySomePoliciesAndLoweredByOthers) {
  std::map<std::string, std::set<std::string>> raisedBy, loweredBy;
  for (const Policy& policy : ReadPolicies())
    for (const Effect& effect : policy.effects) {
      if (effect.swing > 0.0f) raisedBy[effect.target].insert(policy.name);
      if (effect.swing < 0.0f) loweredBy[effect.target].insert(policy.name);
    }
  for (const auto& group : NamesWith("data/simulation/votertypes.csv", 5)) {
    EXPECT_FALSE(raisedBy[group.first].empty()) << group.first << " is raised by no policy";
    EXPECT_FALSE(loweredBy[group.first].empty()) << group.first << " is lowered by no policy";
  }
}

// Every minister can help the budget: a policy that earns money, raises what
// another policy earns, or lowers what another costs.
TEST_F(ContentTablesTest, EachMinistryCanRaiseIncomeOrCutCosts) {
  std::map<std::string, std::string> helps;
  for (const Policy& policy : ReadPolicies()) {
    bool money = policy.incomeAtOne > 0.0f;
    for (const Effect& effect : policy.effects) {
      money = money || (EndsWith(effect.target, "_income") && effect.swing > 0.0f) ||
              (EndsWith(effect.target, "_cost") && effect.swing < 0.0f);
    }
    if (money) helps[policy.ministry] = policy.name;
  }
  for (const auto& ministry : NamesWith("data/simulation/policygroups.csv", 1))
    EXPECT_EQ(helps.count(ministry.first), 1u) << ministry.first << " can only spend";
}

}  // namespace
