// The options store on real files: the first start's file, files a player
// or an older version left, numbers read and written the same whatever the
// desktop's locale, and saves that fail.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "APP_Options.h"
#include "GDebugEngine.h"
#include "TestSupport.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

const char kFirstStartFile[] =
    "[config]\n"
    "OPTIONS_SFX = 0.5\n"
    "OPTIONS_MUSIC = 1\n"
    "OPTIONS_MASTERVOLUME = 1\n"
    "OPTIONS_TRANSITIONS = 1\n"
    "OPTIONS_DILEMMAS = 1\n"
    "OPTIONS_POLITICAL_CAPITAL = 1\n"
    "OPTIONS_MANIFESTOS = 1\n"
    "OPTIONS_HONEYMOON = 1\n"
    "OPTIONS_AUTOSAVE = 1\n"
    "OPTIONS_LEADERBOARDS = 1\n"
    "OPTIONS_ASSASSINATIONS = 1\n"
    "OPTIONS_RANDOMSTART = 0\n"
    "EDUCATION_VOTE_LINK = 1\n"
    "MAXIMUM_THREADS = 1\n";

// A store of a "config.txt" in a folder of the test's own, with the debug
// log there too, so warnings can be counted.
class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { GetDebug()->Initialise(folder_.Path()); }
  void TearDown() override { GetDebug()->Initialise(""); }

  std::string ConfigPath() const { return folder_ / "config.txt"; }
  std::string Config() const { return ReadFile(ConfigPath()); }
  int CountLogLines(const std::string& text) const {
    std::istringstream lines(ReadFile(folder_ / "debug/debug.txt"));
    std::string line;
    int count = 0;
    while (std::getline(lines, line))
      if (line.find(text) != std::string::npos) ++count;
    return count;
  }

  testsupport::TempDir folder_;
};

TEST_F(OptionsTest, FirstStartWritesEveryDefaultInOrder) {
  APP_Options options(ConfigPath());
  EXPECT_FALSE(options.Has("OPTIONS_LANGUAGE"));
  EXPECT_EQ(Config(), kFirstStartFile);
  EXPECT_FLOAT_EQ(options.Get("OPTIONS_SFX"), 0.5f);
  EXPECT_FALSE(options.GetBool("OPTIONS_RANDOMSTART"));
  EXPECT_TRUE(options.GetBool("OPTIONS_AUTOSAVE"));
}

TEST_F(OptionsTest, FilesThePlayerLeftAreKeptAndCompleted) {
  struct Given {
    const char* file;
  };
  struct Expect {
    const char* firstLines;
    const char* name;
    const char* value;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    {"a lone setting stays first, the others follow",
      {"[config]\nOPTIONS_MUSIC = 0.3\n"},
      {"[config]\nOPTIONS_MUSIC = 0.3\nOPTIONS_SFX = 0.5\nOPTIONS_MASTERVOLUME = 1\n",
       "OPTIONS_MUSIC", "0.3"}},
    {"a setting no code reads survives",
      {"[config]\nPOLLTOGGLE_Farmers = 1\nOPTIONS_SFX = 0.25\n"},
      {"[config]\nPOLLTOGGLE_Farmers = 1\nOPTIONS_SFX = 0.25\nOPTIONS_MUSIC = 1\n",
       "POLLTOGGLE_Farmers", "1"}},
    {"a repeated name keeps both, the first answers",
      {"[config]\nOPTIONS_SFX = 0.1\nOPTIONS_SFX = 0.9\n"},
      {"[config]\nOPTIONS_SFX = 0.1\nOPTIONS_SFX = 0.9\nOPTIONS_MUSIC = 1\n",
       "OPTIONS_SFX", "0.1"}},
    {"32 characters are cut to 31",
      {"[config]\nPLAYER_NOTE = abcdefghijklmnopqrstuvwxyz012345\n"},
      {"[config]\nPLAYER_NOTE = abcdefghijklmnopqrstuvwxyz01234\n",
       "PLAYER_NOTE", "abcdefghijklmnopqrstuvwxyz01234"}},
    {"the cut counts whole characters",
      {"[config]\nPLAYER_NOTE = aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\xc3\xa9xyz\n"},
      {"[config]\nPLAYER_NOTE = aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\xc3\xa9\n",
       "PLAYER_NOTE", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\xc3\xa9"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteFile(ConfigPath(), c.given.file));
    APP_Options options(ConfigPath());
    EXPECT_EQ(options.GetString(c.expect.name), c.expect.value);
    const std::string file = Config();
    EXPECT_EQ(file.substr(0, std::string(c.expect.firstLines).size()), c.expect.firstLines);
    EXPECT_NE(file.find("MAXIMUM_THREADS = 1\n"), std::string::npos);
    EXPECT_EQ(file.find("\n\n"), std::string::npos) << "no blank line";
  }
}

TEST_F(OptionsTest, MusicAtPointThreeStaysPointThree) {
  ASSERT_TRUE(WriteFile(ConfigPath(), "[config]\nOPTIONS_MUSIC = 0.3\n"));
  APP_Options options(ConfigPath());
  EXPECT_FLOAT_EQ(options.Get("OPTIONS_MUSIC"), 0.3f);
}

// Options are numbers in the C locale in the file, whatever the desktop
// writes: a comma is no decimal point, and neither blanks nor hex are
// numbers. A word in place of a number reads 0 and says so once; "nan"
// would poison every sum, so it reads 0 the same way.
TEST_F(OptionsTest, NumbersReadTheSameUnderACommaLocale) {
  testsupport::ScopedLocale comma;
  ASSERT_TRUE(comma.Switched());
  const float inf = INFINITY;
  struct Expect {
    bool number;
    float get;
    bool getBool;
    int warnings;
  };
  // clang-format off
  const struct { const char* text; Expect expect; } kCases[] = {
    //                    number   get     getBool warnings
    {"1",               {  true,   1.0f,    true,   0}},
    {"+1",              {  true,   1.0f,    true,   0}},
    {"1e3",             {  true,   1000.0f, true,   0}},
    {"0.25",            {  true,   0.25f,   true,   0}},
    {"-inf",            {  true,  -inf,     false,  0}},
    {"Infinity",        {  true,   inf,     true,   0}},
    {"NaN",             {  true,   0.0f,    false,  1}},
    {" 1",              {  false,  0.0f,    false,  1}},
    {"0x10",            {  false,  0.0f,    false,  1}},
    {"abc",             {  false,  0.0f,    false,  1}},
    {"1,5",             {  false,  0.0f,    false,  1}},
    {"1e",              {  false,  0.0f,    false,  1}},
    {"",                {  false,  0.0f,    false,  1}},
  };
  // clang-format on
  int line = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    float parsed = 0.0f;
    EXPECT_EQ(APP_Options::ParseNumber(c.text, &parsed), c.expect.number);
    APP_Options options(ConfigPath());
    const std::string name = "VALUE_" + std::to_string(++line);
    options.Set(name, std::string(c.text));
    // Asked three times each, warned once at most.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(options.Get(name), c.expect.get);
      EXPECT_EQ(options.GetBool(name), c.expect.getBool);
    }
    EXPECT_EQ(CountLogLines("Global variable [" + name + "] is not a number"), c.expect.warnings);
  }
}

TEST_F(OptionsTest, NumbersAreWrittenWithNineDigitsInTheCLocale) {
  testsupport::ScopedLocale comma;
  ASSERT_TRUE(comma.Switched());
  // clang-format off
  const struct { float value; const char* text; } kCases[] = {
    {0.5f, "0.5"}, {1.0f, "1"}, {0.0f, "0"}, {0.7f, "0.699999988"}, {1000.0f, "1000"},
    {-2.25f, "-2.25"}, {INFINITY, "inf"}, {-INFINITY, "-inf"}, {NAN, "nan"},
  };
  // clang-format on
  for (const auto& c : kCases) EXPECT_EQ(APP_Options::FormatNumber(c.value), c.text) << c.text;

  APP_Options options(ConfigPath());
  options.Set("OPTIONS_SFX", 0.7f);
  // Only in memory until saved.
  EXPECT_EQ(Config().find("0.699999988"), std::string::npos);
  EXPECT_TRUE(options.Save());
  EXPECT_NE(Config().find("\nOPTIONS_SFX = 0.699999988\n"), std::string::npos);
}

TEST_F(OptionsTest, MissingSettingsWarnFromGetAndGetStringButNotGetBool) {
  APP_Options options(ConfigPath());
  EXPECT_EQ(options.Get("NO_SUCH_OPTION"), 0.0f);
  EXPECT_EQ(CountLogLines("Missing Global variable [NO_SUCH_OPTION]"), 1);
  EXPECT_FALSE(options.GetBool("NO_SUCH_BOOL"));
  EXPECT_EQ(CountLogLines("Missing Global variable [NO_SUCH_BOOL]"), 0);
  EXPECT_EQ(options.GetString("NO_SUCH_TEXT"), "");
  EXPECT_EQ(CountLogLines("Missing Global variable [NO_SUCH_TEXT]"), 1);
  // A language chosen later exists from then on.
  EXPECT_FALSE(options.Has("OPTIONS_LANGUAGE"));
  options.Set("OPTIONS_LANGUAGE", std::string("Deutsch"));
  EXPECT_TRUE(options.Has("OPTIONS_LANGUAGE"));
  EXPECT_EQ(options.GetString("OPTIONS_LANGUAGE"), "Deutsch");
}

TEST_F(OptionsTest, SetReplacesTheFirstOfRepeatedNames) {
  ASSERT_TRUE(WriteFile(ConfigPath(), "[config]\nK = 1\nK = 2\n"));
  APP_Options options(ConfigPath());
  options.Set("K", 3.0f);
  EXPECT_EQ(options.Get("K"), 3.0f);
  options.Add("K", 4.0f);
  EXPECT_EQ(options.Get("K"), 3.0f);
  ASSERT_TRUE(options.Save());
  const std::string file = Config();
  EXPECT_EQ(file.substr(0, 22), "[config]\nK = 3\nK = 2\nO");
  EXPECT_NE(file.find("\nK = 4\n"), std::string::npos);
}

// A save that cannot finish leaves the old file whole and says so. (The
// size limit stops the debug log's line too, so the warning is counted
// where the folder cannot be written at all.)
TEST_F(OptionsTest, AFailedSaveWarnsAndKeepsTheOldFile) {
  APP_Options options(ConfigPath());
  options.Set("OPTIONS_MUSIC", 0.125f);
  const std::string before = Config();
  {
    testsupport::FileSizeLimit limit(16);
    ASSERT_TRUE(limit.ok());
    EXPECT_FALSE(options.Save());
  }
  EXPECT_EQ(Config(), before);
  // The value lives on in memory.
  EXPECT_FLOAT_EQ(options.Get("OPTIONS_MUSIC"), 0.125f);

  // A folder that is a file: nothing can be written there at all.
  ASSERT_TRUE(WriteFile(folder_ / "plain", "x"));
  APP_Options nowhere(folder_ / "plain/config.txt");
  EXPECT_TRUE(nowhere.GetBool("OPTIONS_MUSIC"));
  EXPECT_EQ(CountLogLines("Failed to save variables"), 1);
}

}  // namespace
