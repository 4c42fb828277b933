// The debug and error logs and the three reporting functions, read back from
// the real files under a clock that stands still.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "GDebugEngine.h"
#include "PlatformUtils.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "app_assert.h"

namespace {

// 2026-02-03 09:05:00 UTC and 2025-12-31 23:59:59 UTC.
constexpr int64_t kThirdFebruary0905 = 1770109500;
constexpr int64_t kNewYearsEve235959 = 1767225599;

class FixedClock : public GClockSource {
 public:
  FixedClock(int64_t seconds, int32_t nanoseconds) : seconds_(seconds), nanoseconds_(nanoseconds) {}
  void Now(int64_t* seconds, int32_t* nanoseconds) const override {
    *seconds = seconds_;
    *nanoseconds = nanoseconds_;
  }
  uint64_t MonotonicNanoseconds() const override { return 0; }

 private:
  int64_t seconds_;
  int32_t nanoseconds_;
};

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// Logs opened in a temporary folder at 09:05:00.000 UTC on 3 February 2026.
class DebugLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClockSource(&clock_);
    GetDebug()->Initialise(dir_.Path());
  }
  void TearDown() override {
    // Leave no log pointing into the folder that is about to go.
    GetDebug()->Initialise("");
    SetClockSource(nullptr);
    PlatformUtils::ResetNonInteractive();
  }
  std::string DebugText() const { return testsupport::ReadFile(dir_ / "debug/debug.txt"); }
  std::string ErrorText() const { return testsupport::ReadFile(dir_ / "debug/errors.txt"); }

  static constexpr const char* kHeader =
      "[09:05:00.000]- ----DEBUG FILE----\n[09:05:00.000]- linux\n";
  static constexpr const char* kDebugStamp = "[09:05:00.000]- ";
  static constexpr const char* kErrorStamp = "2026-02-03 - 09::05 - ";

  FixedClock clock_{kThirdFebruary0905, 0};
  testsupport::TempDir dir_;
};

TEST_F(DebugLogTest, LineFormatsFollowTheUtcClockInTheCLocale) {
  // clang-format off
  struct Given  { int64_t seconds; int32_t nanoseconds; };
  struct Expect { const char* debugStamp; const char* errorStamp; };
  const struct { Given given; Expect expect; } kCases[] = {
    // seconds                nanoseconds    debug stamp         error stamp
    {{kThirdFebruary0905,     0},           {"[09:05:00.000]- ", "2026-02-03 - 09::05 - "}},
    {{kNewYearsEve235959,     999999999},   {"[23:59:59.999]- ", "2025-12-31 - 23::59 - "}},
    {{kThirdFebruary0905 + 7, 45000000},    {"[09:05:07.045]- ", "2026-02-03 - 09::05 - "}},
  };
  // clang-format on
  // A desktop locale that writes numbers its own way must change nothing.
  testsupport::ScopedLocale locale;
  ASSERT_TRUE(locale.Switched());
  for (const auto& c : kCases) {
    FixedClock clock(c.given.seconds, c.given.nanoseconds);
    SetClockSource(&clock);
    GetDebug()->Initialise(dir_.Path());
    GetDebug()->DebugOut("turn 12 done");
    GetDebug()->ErrorOut("ptarget");
    std::string stamp = c.expect.debugStamp;
    EXPECT_EQ(DebugText(),
              stamp + "----DEBUG FILE----\n" + stamp + "linux\n" + stamp + "turn 12 done\n")
        << c.expect.debugStamp;
    EXPECT_EQ(ErrorText(), std::string(c.expect.errorStamp) + "ptarget\n") << c.expect.errorStamp;
  }
}

TEST_F(DebugLogTest, InitialiseStartsBothLogsAfresh) {
  GetDebug()->DebugOut("from the last run");
  GetDebug()->ErrorOut("from the last run");
  GetDebug()->Initialise(dir_.Path());
  EXPECT_EQ(DebugText(), kHeader);
  EXPECT_EQ(ErrorText(), "");
}

TEST_F(DebugLogTest, FailedAssertionLogsTheReportAndReturns) {
  TalmericAssert(true, "SIM_Policy.cpp", 41, "never %s", "reported");
  TalmericAssert(false, "SIM_Policy.cpp", 42, "missing %s %d", "ptarget", 7);
  EXPECT_EQ(ErrorText(), std::string(kErrorStamp) +
                             "Assertion failure:filename:SIM_Policy.cpp,linenum:42,build:1.30.1 -- "
                             "missing ptarget 7\n");
  // What the box would have shown goes to the trace; the report is not in it.
  EXPECT_EQ(DebugText(), std::string(kHeader) + kDebugStamp +
                             "Message box \"Error Occured\": An unexpected error occured "
                             "[Send Bug Report] [Dismiss]\n");
}

TEST_F(DebugLogTest, ErrorLogsTheTextAndItsOneButtonBox) {
  TalmericError("pneuron", "SIM_Net.cpp", 3);
  EXPECT_EQ(ErrorText(), std::string(kErrorStamp) + "pneuron:SIM_Net.cpp 3\n");
  EXPECT_EQ(DebugText(), std::string(kHeader) + kDebugStamp +
                             "Message box \"Error\": pneuron:SIM_Net.cpp 3 [Dismiss]\n");
}

TEST_F(DebugLogTest, WarningIsFollowedByAnEmptyLine) {
  TalmericWarning("no voter group", "SIM_Voter.cpp", 9);
  GetDebug()->DebugOut("next");
  EXPECT_EQ(DebugText(), std::string(kHeader) + kDebugStamp + "no voter group:SIM_Voter.cpp 9\n\n" +
                             kDebugStamp + "next\n");
  EXPECT_EQ(ErrorText(), "");
}

TEST_F(DebugLogTest, FormattedErrorAndWarningWriteTheSameLinesAsTheFixedOnes) {
  TalmericErrorF("SIM_Net.cpp", 3, "missing %s %d", "pneuron", 7);
  TalmericWarningF("SIM_Voter.cpp", 9, "no voter group %s", "[Retired]");
  EXPECT_EQ(ErrorText(), std::string(kErrorStamp) + "missing pneuron 7:SIM_Net.cpp 3\n");
  EXPECT_NE(DebugText().find("no voter group [Retired]:SIM_Voter.cpp 9\n\n"), std::string::npos);
}

// While a loader reads a row or a key, every report names it at its end;
// scopes nest, and the outer one is named again once the inner one ends.
TEST_F(DebugLogTest, ReportsEndWithTheContentBeingRead) {
  {
    GContentScope table("data/simulation/policies.csv", 42);
    TalmericError("Invalid neural Function", "SIM_Net.cpp", 3);
    {
      GContentScope key("data/simconfig.txt", 7);
      TalmericWarning("unknown key", "SIM_Config.cpp", 5);
    }
    table.SetLine(43);
    TalmericAssert(false, "SIM_Policy.cpp", 42, "pnamedvar");
    GContentScope wholeFile("data/missions/a.txt", 0);
    TalmericWarning("no name", "SIM_Mission.cpp", 8);
  }
  TalmericWarning("outside", "SIM_Voter.cpp", 9);
  const std::string errors = ErrorText();
  EXPECT_NE(
      errors.find("Invalid neural Function:SIM_Net.cpp 3 (data/simulation/policies.csv:42)\n"),
      std::string::npos);
  EXPECT_NE(errors.find("-- pnamedvar (data/simulation/policies.csv:43)\n"), std::string::npos);
  const std::string trace = DebugText();
  EXPECT_NE(trace.find("unknown key:SIM_Config.cpp 5 (data/simconfig.txt:7)\n\n"),
            std::string::npos);
  EXPECT_NE(trace.find("no name:SIM_Mission.cpp 8 (data/missions/a.txt)\n\n"), std::string::npos);
  EXPECT_NE(trace.find("outside:SIM_Voter.cpp 9\n\n"), std::string::npos);
  EXPECT_EQ(GContentScope::Current(), nullptr);
}

TEST_F(DebugLogTest, ContentUnderTheWorkingFolderIsNamedRelativeToIt) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
  GContentScope inside(std::string(cwd) + "/data/simconfig.txt", 3);
  EXPECT_EQ(GContentScope::Suffix(), " (data/simconfig.txt:3)");
  GContentScope outside("/elsewhere/mods/a/data/simconfig.txt", 4);
  EXPECT_EQ(GContentScope::Suffix(), " (/elsewhere/mods/a/data/simconfig.txt:4)");
}

// Reports name source files from the checkout's root, never the folder a
// build machine keeps it in.
TEST_F(DebugLogTest, SourceFileNamesInReportsAreRelativeToTheCheckout) {
  TalmericWarning("where", __FILE__, __LINE__);
  EXPECT_NE(DebugText().find("where:tests/foundation/DebugLogTests.cpp "), std::string::npos);
  EXPECT_EQ(DebugText().find(VELMORANT_SOURCE_DIR), std::string::npos);
}

// "€" is three bytes and "é" two: a cut that would split one drops it whole.
TEST_F(DebugLogTest, AssertionMessageIsCutTo255BytesOnACharacterBoundary) {
  struct Case {
    std::string message;
    std::string kept;
  };
  std::string euros;
  for (int i = 0; i < 100; ++i) euros += "€";
  const Case cases[] = {
      {std::string(300, 'a'), std::string(255, 'a')},
      {"a" + euros, "a" + euros.substr(0, 84 * 3)},        // 253 bytes: 85th euro would end at 256
      {euros.substr(0, 85 * 3), euros.substr(0, 85 * 3)},  // exactly 255 bytes stays whole
  };
  for (const Case& c : cases) {
    GetDebug()->Initialise(dir_.Path());
    TalmericAssert(false, "f.cpp", 1, "%s", c.message.c_str());
    EXPECT_EQ(ErrorText(), std::string(kErrorStamp) +
                               "Assertion failure:filename:f.cpp,linenum:1,build:1.30.1 -- " +
                               c.kept + "\n")
        << c.message.size() << " bytes";
  }
}

TEST_F(DebugLogTest, AssertionReportIsCutTo1023BytesOnACharacterBoundary) {
  // 27 + 961 + 27 bytes come before the message, so the third euro would
  // straddle byte 1023.
  std::string file(961, 'f');
  TalmericAssert(false, file.c_str(), 7, "€€€€€€");
  std::string report = "Assertion failure:filename:" + file + ",linenum:7,build:1.30.1 -- €€";
  ASSERT_EQ(report.size(), 1021u);
  EXPECT_EQ(ErrorText(), std::string(kErrorStamp) + report + "\n");
}

TEST_F(DebugLogTest, DebugAndErrorMessagesAreCutTo511Bytes) {
  std::string accents;
  for (int i = 0; i < 300; ++i) accents += "é";
  struct Case {
    std::string message;
    std::string kept;
  };
  const Case cases[] = {
      {std::string(600, 'x'), std::string(511, 'x')},
      {accents, accents.substr(0, 510)},
  };
  for (const Case& c : cases) {
    GetDebug()->Initialise(dir_.Path());
    GetDebug()->Debug("%s", c.message.c_str());
    GetDebug()->Error("%s", c.message.c_str());
    EXPECT_EQ(DebugText(), std::string(kHeader) + kDebugStamp + c.kept + "\n");
    EXPECT_EQ(ErrorText(), std::string(kErrorStamp) + c.kept + "\n");
  }
}

TEST_F(DebugLogTest, ShutdownEndsTheTraceAndDropsLaterLines) {
  GetDebug()->DebugOut("last words");
  GetDebug()->Shutdown();
  GetDebug()->DebugOut("too late");
  GetDebug()->Debug("%s", "too late");
  EXPECT_EQ(DebugText(), std::string(kHeader) + kDebugStamp + "last words\nEND DEBUG---\n");
}

TEST_F(DebugLogTest, ResetFileStartsTheTraceAgainAndKeepsItOnDisk) {
  GetDebug()->DebugOut("before");
  GetDebug()->ResetFile();
  GetDebug()->DebugOut("after");
  // Read while the file is still open: every finished line is already there.
  EXPECT_EQ(DebugText(),
            std::string(kDebugStamp) + "----DEBUG FILE----\n" + kDebugStamp + "after\n");
}

// The log opens its own files without the platform layer, which would log
// about them: a log that cannot open its error file says nothing of it in
// its own trace (and so can never call itself back).
TEST_F(DebugLogTest, AnErrorFileThatWillNotOpenLeavesTheTraceAlone) {
  ASSERT_EQ(unlink((dir_ / "debug/errors.txt").c_str()), 0);
  ASSERT_EQ(mkdir((dir_ / "debug/errors.txt").c_str(), 0755), 0);
  GetDebug()->ErrorOut("lost");
  TalmericError("also lost", "SIM_Net.cpp", 3);
  EXPECT_EQ(DebugText(), std::string(kHeader) + kDebugStamp +
                             "Message box \"Error\": also lost:SIM_Net.cpp 3 [Dismiss]\n");
}

TEST_F(DebugLogTest, FlagsAreMatchedExactly) {
  GDebugEngine engine;
  engine.SetFlag("Neurons");
  engine.SetFlag("Neurons");
  EXPECT_TRUE(engine.IsSet("Neurons"));
  EXPECT_FALSE(engine.IsSet("neurons"));
  EXPECT_FALSE(engine.IsSet("Neuron"));
}

// The main thread and the worker both report: every line arrives whole, and
// the kept report is always one of the two, never a mix.
TEST_F(DebugLogTest, TwoThreadsReportAtOnce) {
  constexpr int kRounds = 40;
  auto report = [](const char* who) {
    for (int i = 0; i < kRounds; ++i) {
      TalmericAssert(false, who, i, "%s round", who);
      TalmericWarning(who, "thread.cpp", i);
      GetDebug()->Debug("%s trace", who);
      TalmericAssertEmail();
    }
  };
  std::thread worker(report, "worker");
  report("main");
  worker.join();

  std::string errors = ErrorText();
  int lines = 0;
  for (std::size_t start = 0; start < errors.size();) {
    std::size_t end = errors.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    std::string line = errors.substr(start, end - start);
    bool whole =
        line.rfind(std::string(kErrorStamp) + "Assertion failure:filename:main,", 0) == 0 ||
        line.rfind(std::string(kErrorStamp) + "Assertion failure:filename:worker,", 0) == 0;
    EXPECT_TRUE(whole) << line;
    ++lines;
    start = end + 1;
  }
  EXPECT_EQ(lines, 2 * kRounds);
  std::string trace = DebugText();
  for (std::size_t at = trace.find("not mailed"); at != std::string::npos;
       at = trace.find("not mailed", at + 1)) {
    std::string rest = trace.substr(at, trace.find('\n', at) - at);
    bool kept = rest.find("filename:main,") != std::string::npos ||
                rest.find("filename:worker,") != std::string::npos;
    EXPECT_TRUE(kept) << rest;
  }
}

// Many parts log while the user folder is still being found.
TEST(DebugLogBeforeInitialise, WritesNothingAnywhere) {
  bool rootDebugExisted = Exists("/debug");
  GDebugEngine engine;
  engine.DebugOut("early");
  engine.Debug("%s", "early");
  engine.ErrorOut("early");
  engine.Error("%s", "early");
  engine.ResetFile();
  engine.Shutdown();
  EXPECT_EQ(engine.LogFolder(), "");
  if (!rootDebugExisted) {
    EXPECT_FALSE(Exists("/debug"));
  }
  EXPECT_FALSE(Exists("debug/errors.txt"));
}

// The stand-in mail program: a script first on the PATH that records how
// many arguments it got and each of them, one per line.
class AssertEmailTest : public DebugLogTest {
 protected:
  void SetUp() override {
    DebugLogTest::SetUp();
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    record_ = bin_ / "args";
    testsupport::WriteFile(
        bin_ / "xdg-open",
        "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '" + record_ +
            ".part' && mv '" + record_ + ".part' '" + record_ + "'\n");
    chmod((bin_ / "xdg-open").c_str(), 0755);
    setenv("PATH", (bin_.Path() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    DebugLogTest::TearDown();
  }
  // The stand-in runs on its own; it is given a few seconds at most.
  std::string WaitForRecord() const {
    for (int i = 0; i < 1000 && !Exists(record_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return testsupport::ReadFile(record_);
  }

  testsupport::TempDir bin_;
  std::string oldPath_;
  std::string record_;
};

TEST_F(AssertEmailTest, MailCarriesTheLastOfTwoReports) {
  TalmericAssert(false, "first.cpp", 1, "first report");
  TalmericAssert(false, "second.cpp", 2, "second report");
  PlatformUtils::SetNonInteractive(false);
  TalmericAssertEmail();
  PlatformUtils::ResetNonInteractive();
  EXPECT_EQ(WaitForRecord(),
            "1\nmailto:support%40velmorant.example?subject=bugreport&body=Assertion%20failure%"
            "3Afilename%3Asecond.cpp%2Clinenum%3A2%2Cbuild%3A1.30.1%20--%20second%20report\n");
}

TEST_F(AssertEmailTest, NonInteractiveModeMailsNothing) {
  TalmericAssert(false, "first.cpp", 1, "first report");
  TalmericAssertEmail();
  EXPECT_NE(DebugText().find("Bug report not mailed (non-interactive): Assertion failure:"
                             "filename:first.cpp,linenum:1"),
            std::string::npos);
}

TEST(NonInteractiveMode, FollowsTheEnvironmentUntilSwitched) {
  // Each environment value null for unset; the flag is VELMORANT3_NONINTERACTIVE.
  // clang-format off
  struct Given  { const char* flag; const char* ci; const char* display; };
  struct Expect { bool nonInteractive; };
  const struct { Given given; Expect expect; } kCases[] = {
    // flag    CI       display    non-interactive
    {{"1",     nullptr, ":0"},    {true}},
    {{"0",     nullptr, ":0"},    {false}},
    {{"",      nullptr, ":0"},    {false}},
    {{nullptr, "true",  ":0"},    {true}},
    {{nullptr, nullptr, ":0"},    {false}},
    {{nullptr, nullptr, nullptr}, {true}},
  };
  // clang-format on
  const char* names[] = {"VELMORANT3_NONINTERACTIVE", "CI", "DISPLAY", "WAYLAND_DISPLAY"};
  std::string saved[4];
  bool had[4];
  for (int i = 0; i < 4; ++i) {
    const char* value = std::getenv(names[i]);
    had[i] = value != nullptr;
    saved[i] = value ? value : "";
  }
  auto put = [](const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  };
  PlatformUtils::ResetNonInteractive();
  for (const auto& c : kCases) {
    put(names[0], c.given.flag);
    put(names[1], c.given.ci);
    put(names[2], c.given.display);
    put(names[3], nullptr);
    EXPECT_EQ(PlatformUtils::IsNonInteractive(), c.expect.nonInteractive)
        << (c.given.flag ? c.given.flag : "-") << " " << (c.given.ci ? c.given.ci : "-") << " "
        << (c.given.display ? c.given.display : "-");
  }
  // An explicit switch wins over the environment in both directions.
  put(names[0], "1");
  PlatformUtils::SetNonInteractive(false);
  EXPECT_FALSE(PlatformUtils::IsNonInteractive());
  put(names[0], "0");
  put(names[2], ":0");
  PlatformUtils::SetNonInteractive(true);
  EXPECT_TRUE(PlatformUtils::IsNonInteractive());
  for (int i = 0; i < 4; ++i) put(names[i], had[i] ? saved[i].c_str() : nullptr);
  PlatformUtils::ResetNonInteractive();
}

}  // namespace
