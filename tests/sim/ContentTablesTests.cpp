// The shipped tables make a game of choices: enough policies, statistics,
// situations and voter groups; every policy moves the country and some
// voters; every voter group has policies it likes and policies it fears;
// every ministry has a way to raise money or cut costs. Read from the
// tables as the game reads them, with the game's own equations. The
// countries keep the rules of a mission: one mission file a folder, a first
// election within ten years, starting settings a slider can stop at, and
// enough people's and party names.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CSV.h"
#include "CSpreadsheet.h"
#include "IniLoader.h"
#include "PolicyTablesSupport.h"
#include "SIM_ContentTables.h"
#include "SIM_NeuralEffect.h"
#include "SIM_NeuralEquation.h"
#include "TestPaths.h"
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

// The names of one section of a names file; a line beginning with "/" is a
// comment. A name that ends in a tab is kept as "\t" so the test can show it.
std::map<std::string, std::vector<std::string>> ReadNames(const std::string& path) {
  std::map<std::string, std::vector<std::string>> sections;
  std::ifstream in(path);
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '/') continue;
    if (line[0] == '[') {
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    sections[section].push_back(line);
  }
  return sections;
}

TEST_F(ContentTablesTest, EveryCountryKeepsTheRulesOfAMission) {
  // Each policy's slider, and each slider's notches (0 for a percentage).
  std::map<std::string, int> notches;
  for (const std::vector<std::string>& row : ReadTable("data/simulation/sliders.csv").rows)
    notches[Cell(row, 1)] = Cell(row, 2) == "DISCRETE" ? std::atoi(Cell(row, 3).c_str()) : 0;
  const std::map<std::string, std::string> sliders = NamesWith("data/simulation/policies.csv", 3);

  std::vector<std::string> folders;
  for (const auto& entry : std::filesystem::directory_iterator("data/missions"))
    if (entry.is_directory()) folders.push_back(entry.path().string());
  std::sort(folders.begin(), folders.end());
  EXPECT_GE(folders.size(), 3u);
  std::set<int32_t> sortKeys;
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder);
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(name.find(".zip"), std::string::npos) << name;
      EXPECT_EQ(name.find(".vqmod"), std::string::npos) << name;
      if (entry.path().parent_path() == folder && entry.path().extension() == ".txt")
        texts.push_back(entry.path().string());
    }
    ASSERT_EQ(texts.size(), 1u) << "a mission folder holds its mission file alone";
    IniLoader config;
    ASSERT_TRUE(config.LoadSection("config", texts[0]));
    EXPECT_EQ(std::string(config.GetValue("name")).find(','), std::string::npos);
    const int32_t term = config.GetValueI("term_length");
    EXPECT_GE(term, 12);
    EXPECT_LE(term, 20) << "the first election falls within forty turns";
    const float cycle = config.GetValueF("economic_cycle_start", -1.0f);
    EXPECT_TRUE(cycle >= 0.0f && cycle <= 1.0f) << cycle;
    const float apathy = config.GetValueF("apathy", -1.0f);
    EXPECT_TRUE(apathy >= 0.0f && apathy <= 1.0f) << apathy;
    EXPECT_GT(config.GetValueF("wealth_mod", 0.0f), 0.0f);
    EXPECT_LT(config.GetValueI("min_income"), config.GetValueI("max_income"));
    EXPECT_TRUE(sortKeys.insert(config.GetValueI("GUID")).second) << "two missions share a GUID";

    const std::string names = config.GetValue("names_file");
    EXPECT_NE(names.compare(0, 14, "data/missions/"), 0) << names;
    const auto people = ReadNames(names);
    for (const char* section : {"maleforenames", "femaleforenames", "surnames"}) {
      const auto found = people.find(section);
      ASSERT_NE(found, people.end()) << names << " has no [" << section << "]";
      EXPECT_GE(found->second.size(), 40u) << names << " [" << section << "]";
      for (const std::string& name : found->second)
        EXPECT_FALSE(name.empty() || name.back() == '\t' || name.back() == ' ')
            << names << ": \"" << name << "\"";
    }

    // A setting between two notches would be moved by the game; the file
    // says what the player sees.
    IniLoader policies;
    policies.LoadSection("policies", texts[0]);
    for (const auto& entry : policies.GetEntries()) {
      const float value = std::strtof(entry->value.c_str(), nullptr);
      EXPECT_TRUE(value >= 0.0f && value <= 1.0f) << entry->key << " = " << entry->value;
      const auto slider = sliders.find(entry->key);
      ASSERT_NE(slider, sliders.end()) << entry->key;
      const int n = notches[slider->second];
      if (n < 2) continue;
      const float steps = value * static_cast<float>(n - 1);
      EXPECT_NEAR(steps, std::round(steps), 1e-4f)
          << entry->key << " = " << entry->value << " lies between the notches of "
          << slider->second;
    }
  }

  IniLoader parties;
  parties.LoadSection("names", "data/partynames.txt");
  EXPECT_GE(parties.GetCount(), 8);
}

// The tables a game is built from are read once and kept; the next game is
// built from what was kept, and is the same game. What the player changed
// (a mod, the language, a file on disk) is read afresh.
class KeptContentTest : public simtest::PolicyTablesTest {
 protected:
  void SetUp() override {
    simtest::PolicyTablesTest::SetUp();
    SIM_ContentTables::ReleaseKept();
  }
  void TearDown() override {
    simtest::PolicyTablesTest::TearDown();
    SIM_ContentTables::ReleaseKept();
  }

  // Every neuron's value after the run-in and every effect's ends and
  // equation: what differs if a game is built from stale content.
  static std::vector<std::string> Fingerprint() {
    std::vector<std::string> lines;
    for (const SIM_Neuron* neuron : SIM_GetSimulation()->GetNeurons()) {
      char value[64];
      std::snprintf(value, sizeof(value), "%a", static_cast<double>(neuron->GetValue()));
      lines.push_back(neuron->GetName() + "=" + value);
    }
    for (const SIM_NeuralEffect* effect : SIM_GetSimulation()->GetEffects()) {
      const SIM_Neuron* host = effect->GetHost();
      const SIM_Neuron* target = effect->GetTarget();
      lines.push_back((host ? host->GetName() : "-") + ">" + (target ? target->GetName() : "-") +
                      ":" + effect->GetFunction());
    }
    return lines;
  }
};

TEST_F(KeptContentTest, ASecondGameReadsNoTableAndIsTheSameGame) {
  Load();
  RunIn();
  const std::vector<std::string> first = Fingerprint();
  const int32_t read = SIM_ContentTables::FilesRead();
  EXPECT_GE(read, 5) << "the base tables and the mod's";
  // The release forgets every compiled equation: the kept rows must not
  // hand the next game the last one's.
  SIM_GetSimulation()->Release();
  Load();
  RunIn();
  EXPECT_EQ(SIM_ContentTables::FilesRead(), read) << "nothing read again";
  EXPECT_EQ(Fingerprint(), first);
}

TEST_F(KeptContentTest, WhatThePlayerChangedIsReadAfresh) {
  // Each change may touch the enabled mods.
  using Change = void (*)(std::vector<std::string> * mods);
  struct Expect {
    size_t policies;
    const char* guiName;   // of IncomeTax
    const char* equation;  // of its effect on GDP
    bool readAgain;        // some table file read for the second game
  };
  // Rewrites the base policy table, its time moved on by two seconds so an
  // edit of the same length is told by the time alone.
  static const auto edit = [](const char* from, const char* to) {
    const std::string before = testsupport::ReadFile(kBase);
    const auto time = std::filesystem::last_write_time(kBase);
    std::string after = before;
    after.replace(after.find(from), std::strlen(from), to);
    ASSERT_TRUE(testsupport::WriteFile(kBase, after));
    std::filesystem::last_write_time(kBase, time + std::chrono::seconds(2));
  };
  // clang-format off
  const struct { const char* what; Change change; Expect expect; } kCases[] = {
    //                                                      policies  GUI name                       equation     read again
    {"nothing changed",                [](std::vector<std::string>*) {},
                                                            {7, "Income Tax",                      "0-0.2*x",   false}},
    {"the mod switched off",           [](std::vector<std::string>* mods) { mods->clear(); },
                                                            {5, "Income Tax",                      "0-0.2*x",   false}},
    {"another language",               [](std::vector<std::string>*) { GLanguageSpecificFilenames::SetLanguageId("French"); },
                                                            {7, "Imp\xC3\xB4t sur le revenu",     "0-0.2*x",   true}},
    {"a table edited, longer",         [](std::vector<std::string>*) { edit(",Income Tax,", ",Income Levy,"); },
                                                            {7, "Income Levy",                     "0-0.2*x",   true}},
    {"an edit as long, its time told", [](std::vector<std::string>*) { edit("GDP,0-(0.2*x)", "GDP,0-(0.4*x)"); },
                                                            {7, "Income Tax",                      "0-0.4*x",   true}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each case edits its own copy of the install folder.
    testsupport::TempDir copy;
    std::filesystem::copy(".", copy.Path(), std::filesystem::copy_options::recursive);
    testsupport::ScopedWorkingDir inCopy(copy.Path());
    settings_.folders = {"mods/extra"};
    GLanguageSpecificFilenames::SetLanguageId("English");
    Load();
    SIM_GetSimulation()->Release();
    const int32_t read = SIM_ContentTables::FilesRead();
    c.change(&settings_.folders);
    Load();
    EXPECT_EQ(SIM_ContentTables::FilesRead() > read, c.expect.readAgain);
    EXPECT_EQ(SIM_GetPolicyManager()->GetPolicies().size(), c.expect.policies);
    ASSERT_NE(Policy("IncomeTax"), nullptr);
    EXPECT_EQ(Policy("IncomeTax")->GetGUIName(), c.expect.guiName);
    const SIM_NeuralEffect* effect = Effect("IncomeTax", "GDP");
    ASSERT_NE(effect, nullptr);
    EXPECT_STREQ(effect->GetFunction(), c.expect.equation);
    SIM_GetSimulation()->Release();
  }
  settings_.folders = {"mods/extra"};
  GLanguageSpecificFilenames::SetLanguageId("English");
}

}  // namespace
