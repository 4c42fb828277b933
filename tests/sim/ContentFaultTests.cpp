// A content table with a fault on each of several rows, read the way the
// game's loaders read one: every report, whether made while the row is read
// or turns later, names the table and the row's line, and no report names a
// folder of the machine the game was built on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CSV.h"
#include "CSpreadsheet.h"
#include "SimTestSupport.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "app_assert.h"

namespace {

const char kTable[] = "tests/fixtures/content/faults.csv";

std::string Place(int32_t line) { return simtest::ContentPlace(kTable, line); }

class ContentFaultTest : public simtest::NetworkTest {};

TEST_F(ContentFaultTest, EveryReportNamesTheTableAndTheRowsLine) {
  // Content paths are relative to the install folder; here the checkout is.
  testsupport::ScopedWorkingDir root(VELMORANT_SOURCE_DIR);
  simtest::Reports reports;

  std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(kTable);
  ASSERT_EQ(sheet->Rows.size(), 7u);
  SIM_GetSimulation()->BuildNetwork([&] {
    // Every neuron first, so any row may name any other; then the inputs.
    std::vector<SIM_Neuron*> made;
    for (size_t i = 0; i < sheet->Rows.size(); ++i) {
      GContentScope where(sheet->Path, sheet->Lines[i]);
      CSV row;
      row.Initialise(sheet->Rows[i].c_str(), ',');
      row.SkipNextToken();
      made.push_back(Make(row.GetNextString()));
    }
    for (size_t i = 0; i < sheet->Rows.size(); ++i) {
      GContentScope where(sheet->Path, sheet->Lines[i]);
      CSV row;
      row.Initialise(sheet->Rows[i].c_str(), ',');
      row.SkipNextToken();
      row.SkipNextToken();
      made[i]->AddInputFromString(row.GetNextString());
    }
  });
  SIM_GetSimulation()->ResortNeurons();
  SIM_GetSimulation()->PreCalcCoreSimulation();
  // Turns run outside any row: the effects remember where they came from.
  for (int32_t turn = 1; turn <= 3; ++turn) SIM_GetSimulation()->ProcessNeuralNet(turn);
  ASSERT_EQ(GContentScope::Current(), nullptr);

  struct Given {
    const char* report;
    bool error;
  };
  struct Expect {
    int32_t line;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                          report                                   error   line
    {"an equation outside the format",         {"Invalid neural Function [x*2+1]",        true},  {5}},
    {"a host that names no neuron",            {"Failed to find Nowhere for Crime,",      true},  {6}},
    {"the missing name itself",                {"Failed to find neuron:",                 false}, {6}},
    {"an operand that names no neuron",        {"Failed to find neuron [Ghost]",          false}, {7}},
    {"its unbound operand, found in a turn",   {"pnamedvar",                              true},  {7}},
    {"a missing operator, found in a turn",    {"unknown operator",                       true},  {8}},
    {"an inertia outside its range",           {"Invalid Inertial drag for neural effect", true}, {9}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    const std::vector<std::string> lines =
        c.given.error ? reports.ErrorLines(c.given.report) : reports.DebugLines(c.given.report);
    ASSERT_EQ(lines.size(), 1u) << c.what << ": reported once";
    EXPECT_TRUE(simtest::EndsWith(lines[0], Place(c.expect.line))) << c.what << ": " << lines[0];
  }
  std::vector<std::string> everyLine = reports.ErrorLines("");
  const std::vector<std::string> trace = reports.DebugLines("");
  everyLine.insert(everyLine.end(), trace.begin(), trace.end());
  for (const std::string& line : everyLine) {
    EXPECT_EQ(line.find(VELMORANT_SOURCE_DIR), std::string::npos) << line;
    EXPECT_EQ(line.find("../"), std::string::npos) << line;
  }
}

}  // namespace
