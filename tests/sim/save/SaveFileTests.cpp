// Saves written to and read from real files in a temporary saves folder.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <string>
#include <vector>

#include "../SimTestSupport.h"
#include "GSettings.h"
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"
#include "TestSupport.h"

namespace {

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettings(&settings_);
    SIM_SaveGame::SetFixedDate("3/7/2031 (DD-MM-YYYY) - 9:5");
  }
  void TearDown() override {
    SIM_SaveGame::SetFixedDate("");
    SetSettings(nullptr);
  }
  std::string Saves() const { return user_ / "savegames"; }

  testsupport::TempDir user_;
  simtest::TempUserSettings settings_{user_.Path()};
  simtest::Reports reports_;
};

TEST_F(SaveFileTest, ASaveIsTheWholeFileAndItsDateIsFound) {
  ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("first"));
  const std::string bytes = testsupport::ReadFile(Saves() + "/first.xml");
  EXPECT_EQ(0u, bytes.find("<header>\n"));
  EXPECT_TRUE(simtest::EndsWith(bytes, "\n</xml>\n"));
  // With no game in memory the file is whole but holds no electorate: the
  // check refuses it for that alone.
  std::string reason;
  int32_t line = 0;
  EXPECT_FALSE(SIM_LoadGame::CheckFile(bytes, &reason, &line));
  EXPECT_EQ("voters: 0 records, not 2000", reason);
  EXPECT_EQ("3/7/2031 (DD-MM-YYYY) - 9:5", SIM_LoadGame::LoadDateFromFile("first"));
  // A second save of the name replaces the first, the same bytes.
  ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("first"));
  EXPECT_EQ(bytes, testsupport::ReadFile(Saves() + "/first.xml"));
  EXPECT_EQ("", reports_.ErrorLog());
}

TEST_F(SaveFileTest, NamesOutsideTheFolderWriteNothing) {
  for (const std::string& name :
       std::vector<std::string>{"../x", "a/b", "", "..", "ctl\x01", std::string(300, 'n')}) {
    EXPECT_FALSE(SIM_GetSaveGame()->SaveGame(name)) << name;
  }
  EXPECT_EQ(6, reports_.Errors("Failed to open save game file"));
  EXPECT_EQ("", testsupport::ReadFile(user_ / "x.xml"));
  struct stat info;
  EXPECT_NE(0, stat((Saves() + "/a").c_str(), &info));
}

// A failed write keeps the old file and says so in one report naming the
// file and the system's reason; nothing is left behind. The writes fail for
// real: a rename over a folder, and a file the process may not grow past a
// size (as a full disk refuses it, with the system's own words).
TEST_F(SaveFileTest, AFailedWriteKeepsTheOldFileAndSaysWhichFileAndWhy) {
  ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("kept"));
  const std::string before = testsupport::ReadFile(Saves() + "/kept.xml");
  ASSERT_GT(before.size(), 2048u);
  // The target is a folder: the rename over it fails.
  ASSERT_TRUE(testsupport::WriteFile(Saves() + "/blocked.xml/inside", "x"));
  // clang-format off
  const struct { const char* what; const char* name; bool sizeLimit; const char* reason; } kCases[] = {
    //                               name       size limit  reason
    {"a folder where the file goes", "blocked", false,      "Is a directory"},
    {"no room for the whole file",   "kept",    true,       "File too large"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    simtest::Reports reports;
    rlimit old{};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
    void (*oldSignal)(int) = SIG_DFL;
    if (c.sizeLimit) {
      // Past the limit a write fails with EFBIG instead of the signal.
      oldSignal = signal(SIGXFSZ, SIG_IGN);
      rlimit limit = old;
      limit.rlim_cur = before.size() / 2;
      ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
    }
    const bool saved = SIM_GetSaveGame()->SaveGame(c.name);
    if (c.sizeLimit) {
      setrlimit(RLIMIT_FSIZE, &old);
      signal(SIGXFSZ, oldSignal);
    }
    EXPECT_FALSE(saved);
    const std::vector<std::string> lines = reports.ErrorLines("Failed");
    ASSERT_EQ(1u, lines.size()) << reports.ErrorLog();
    const std::string file = Saves() + "/" + c.name + ".xml: ";
    EXPECT_NE(lines[0].find("Failed to write save game file " + file + c.reason), std::string::npos)
        << lines[0];
    EXPECT_EQ(before, testsupport::ReadFile(Saves() + "/kept.xml"));
    for (const auto& entry : std::filesystem::directory_iterator(Saves()))
      EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

TEST_F(SaveFileTest, AMissingOrBrokenSaveIsRefusedWithOneReport) {
  // clang-format off
  const struct { const char* what; const char* name; std::string bytes; const char* report; } kCases[] = {
    //  what                 name        bytes on disk          report
    {"a vanished file",      "gone",     "",                    "Failed to load save game gone: Failed to open save game (line 0)"},
    {"a folder",             "folder",   "",                    "Failed to load save game folder: Failed to read in file data (line 0)"},
    {"an empty file",        "empty",    "",                    "Failed to load save game empty: empty file (line 0)"},
    {"no end marker",        "cut",      "<header>\n</header>\n","Failed to load save game cut: no </xml> at the end (line 3)"},
    {"an unsafe name",       "../x",     "",                    "Failed to load save game ../x: Failed to open save game (line 0)"},
    {"a file too large",     "huge",     "",                    "Failed to load save game huge: file too large (line 0)"},
  };
  // clang-format on
  ASSERT_TRUE(testsupport::WriteFile(Saves() + "/folder.xml/inside", "x"));
  ASSERT_TRUE(testsupport::WriteFile(Saves() + "/empty.xml", ""));
  ASSERT_TRUE(testsupport::WriteFile(Saves() + "/cut.xml", "<header>\n</header>\n"));
  // Sparse: a size past the limit that takes no room on the disk and is
  // refused before anything is read.
  ASSERT_TRUE(testsupport::WriteFile(Saves() + "/huge.xml", ""));
  std::filesystem::resize_file(Saves() + "/huge.xml", SIM_LoadGame::kMaxSaveFileBytes + 1);
  for (const auto& c : kCases) {
    simtest::Reports reports;
    SIM_LoadGame reader;
    reader.SetSaveName(c.name);
    EXPECT_FALSE(reader.ProcessGameLoad()) << c.what;
    EXPECT_EQ(1, static_cast<int>(reports.ErrorLines("Failed").size())) << c.what << "\n"
                                                                        << reports.ErrorLog();
    EXPECT_EQ(1, reports.Errors(c.report)) << c.what << "\n" << reports.ErrorLog();
    EXPECT_EQ("", reports.DebugLines("Debug::Releasing gameplay").empty() ? "" : "released")
        << c.what;
  }
  EXPECT_EQ("", SIM_LoadGame::LoadDateFromFile("gone"));
  EXPECT_EQ("", SIM_LoadGame::LoadDateFromFile("cut"));
}

}  // namespace
