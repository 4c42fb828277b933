// The network dump, written into a temporary working folder: a file of
// input effects and one of output effects per neuron, under names that
// never leave the dump's folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SIM_DataDumper.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SimTestSupport.h"
#include "TestSupport.h"

namespace {

class DataDumperTest : public simtest::NetworkTest {
 protected:
  DataDumperTest() {
    std::filesystem::create_directories(folder_ / "data/simulation/data_dump/inputs");
    std::filesystem::create_directories(folder_ / "data/simulation/data_dump/outputs");
  }
  std::string Inputs(const std::string& name) const {
    return testsupport::ReadFile(folder_ / ("data/simulation/data_dump/inputs/" + name + ".ini"));
  }
  std::string Outputs(const std::string& name) const {
    return testsupport::ReadFile(folder_ / ("data/simulation/data_dump/outputs/" + name + ".ini"));
  }
  bool Exists(const std::string& relative) const {
    return std::filesystem::exists(folder_ / relative);
  }

  testsupport::TempDir folder_;
  testsupport::ScopedWorkingDir root_{folder_.Path()};
  simtest::Reports reports_;
};

TEST_F(DataDumperTest, EachEffectIsALineInTheNeuronsOrder) {
  SIM_Neuron* tax = Make("Tax");
  SIM_Neuron* trade = Make("Trade");
  SIM_Neuron* crime = Make("Crime");
  Link(tax, crime, "0+(0.2*x)");
  Link(trade, crime, "0-(0.1*x)");
  SIM_DataDumper::DumpInputs(crime);
  SIM_DataDumper::DumpOutputs(crime);
  SIM_DataDumper::DumpInputs(tax);
  EXPECT_EQ(Inputs("Crime"), "Tax,0+0.2*x\nTrade,0-0.1*x\n") << "equations as the game keeps them";
  EXPECT_TRUE(Exists("data/simulation/data_dump/outputs/Crime.ini"));
  EXPECT_EQ(Outputs("Crime"), "") << "no output effects: an empty file";
  EXPECT_EQ(Inputs("Tax"), "");
}

// A statistic and an event of the same name: the later one's files stand.
TEST_F(DataDumperTest, ARepeatedNameIsOverwritten) {
  SIM_Neuron* host = Make("Host");
  SIM_Neuron* first = Make("Twice");
  SIM_Neuron* second = Make("Twice");
  Link(host, first, "0+(0.2*x)");
  SIM_DataDumper::DumpInputs(first);
  SIM_DataDumper::DumpInputs(second);
  EXPECT_EQ(Inputs("Twice"), "");
}

// A name from a mod's table never writes outside its folder: it is
// skipped with one report and nothing is written.
TEST_F(DataDumperTest, ANameThatWouldLeaveTheFolderWritesNothing) {
  // clang-format off
  const struct { const char* what; const char* name; } kCases[] = {
    {"a climb out",              "../x"},
    {"a folder below",           "a/b"},
    {"a backslash",              "a\\b"},
    {"the folder itself",        "."},
    {"the folder above",         ".."},
    {"no name",                  ""},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_Neuron* neuron = Make(c.name);
    SIM_DataDumper::DumpInputs(neuron);
    SIM_DataDumper::DumpOutputs(neuron);
  }
  EXPECT_FALSE(Exists("data/simulation/data_dump/x.ini"));
  EXPECT_FALSE(Exists("data/simulation/data_dump/inputs/a"));
  EXPECT_TRUE(std::filesystem::is_empty(folder_ / "data/simulation/data_dump/inputs"));
  EXPECT_TRUE(std::filesystem::is_empty(folder_ / "data/simulation/data_dump/outputs"));
  EXPECT_EQ(reports_.DebugLines("Data dump: no file for the neuron name").size(), 12u)
      << "each refused write said once";
}

// Nothing makes the folders: a missing one is reported once for the whole
// dump, and the other folder's files are written all the same.
TEST_F(DataDumperTest, AMissingFolderIsReportedOnceAndTheRestWritten) {
  std::filesystem::remove_all(folder_ / "data/simulation/data_dump/outputs");
  ASSERT_TRUE(testsupport::WriteFile(
      folder_ / "data/simulation/simulation.csv",
      "Name,GUI name,Description,Group,Default,Minimum,Maximum,Orientation,Icon,Notes,Inputs\n"
      "#,Alpha,Alpha,First,HIDDEN,0.5,0,1,HIGHGOOD,a,,\"Beta,0+(1.0*x)\",#Effects\n"
      "#,Beta,Beta,Second,HIDDEN,0.5,0,1,HIGHGOOD,b,,,#Effects\n"));
  SIM_SimValueManager* values = SIM_GetSimValueManager();
  SIM_GetSimulation()->BuildNetwork([values] {
    values->InitialiseFromFile("data/simulation/simulation.csv");
    values->ResolveConnections();
  });
  ASSERT_EQ(values->GetSimValues().size(), 2u);
  SIM_DataDumper::DumpData();
  EXPECT_EQ(Inputs("Alpha"), "Beta,0+1.0*x\n");
  EXPECT_TRUE(Exists("data/simulation/data_dump/inputs/Beta.ini"));
  EXPECT_EQ(reports_.ErrorLines("-- pfile").size(), 1u) << "two files, one folder, one report";
  EXPECT_FALSE(Exists("data/simulation/data_dump/outputs"));
  values->Release();
}

}  // namespace
