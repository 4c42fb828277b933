// Folders, the clock, and starting other programs, checked with real folders
// and real child processes (stand-in programs that record their arguments).
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GDebugEngine.h"
#include "PlatformUtils.h"
#include "RecordingPrograms.h"
#include "TestSupport.h"

namespace {

// 2025-12-31 23:59:59 UTC.
constexpr int64_t kNewYearsEve235959 = 1767225599;

// A clock that stands still. Wall time and the monotonic counter are given separately, so a test
// can set just the one it reads. SetClockSource is handed a pointer, so the object must stay alive
// until another source is installed.
class FixedClock : public GClockSource {
 public:
  FixedClock(int64_t seconds, int32_t nanoseconds, uint64_t monotonic)
      : seconds_(seconds), nanoseconds_(nanoseconds), monotonic_(monotonic) {}
  void Now(int64_t* seconds, int32_t* nanoseconds) const override {
    *seconds = seconds_;
    *nanoseconds = nanoseconds_;
  }
  uint64_t MonotonicNanoseconds() const override { return monotonic_; }

 private:
  int64_t seconds_;
  int32_t nanoseconds_;
  uint64_t monotonic_;
};

// A missing path and a plain file both count as no folder. stat follows links, so a link to a
// folder counts as one.
bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Keeps "unset" apart from "set to nothing": null removes the variable, while "" sets it to an
// empty text.
void Put(const char* name, const char* value) {
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

// Zombie children of this process, read from /proc.
std::vector<int> ZombieChildren() {
  std::vector<int> zombies;
  DIR* proc = opendir("/proc");
  if (!proc) return zombies;
  // Kept as text, since it is compared with the parent id cut out of the stat line.
  std::string self = std::to_string(getpid());
  while (dirent* entry = readdir(proc)) {
    std::string name = entry->d_name;
    // Processes are the entries of /proc with all-digit names; others, such as "self" or
    // "meminfo", are passed over.
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string stat = testsupport::ReadFile("/proc/" + name + "/stat");
    // "pid (command) state ppid ...": the command may hold blanks and ")".
    std::size_t close = stat.rfind(')');
    // A process may end between the listing and the read, which leaves no usable line. Such
    // entries are skipped before the offsets below are used.
    if (close == std::string::npos || close + 4 > stat.size()) continue;
    char state = stat[close + 2];
    // In "123 (a b) Z 45 ..." the last ")" is at 8, so the state "Z" is at 10 and the parent id
    // starts at 12.
    std::size_t ppidStart = close + 4;
    std::size_t ppidEnd = stat.find(' ', ppidStart);
    // The parent must be this process, so zombies that belong to other programs on the machine
    // don't count.
    if (stat.substr(ppidStart, ppidEnd - ppidStart) == self && state == 'Z')
      zombies.push_back(std::stoi(name));
  }
  closedir(proc);
  return zombies;
}

TEST(UserFolder, ComesFromTheEnvironment) {
  // A null value leaves the variable unset.
  // clang-format off
  struct Given  { const char* dataHome; const char* home; };
  struct Expect { const char* folder; };
  // The rows fix the rules: XDG_DATA_HOME wins when it is not empty, otherwise ".local/share"
  // under HOME is used. A slash at the end is dropped, except when "/" is the whole path. With
  // neither variable set the answer is empty.
  const struct { Given given; Expect expect; } kCases[] = {
    // XDG_DATA_HOME   HOME          user folder
    {{"/home/u/data/", "/home/u"},  {"/home/u/data"}},
    {{"/home/u/data",  nullptr},    {"/home/u/data"}},
    {{"",              "/home/u"},  {"/home/u/.local/share"}},
    {{nullptr,         "/home/u/"}, {"/home/u/.local/share"}},
    {{nullptr,         "/home/u"},  {"/home/u/.local/share"}},
    {{"/",             "/home/u"},  {"/"}},
    {{nullptr,         nullptr},    {""}},
  };
  // clang-format on
  testsupport::ScopedEnv dataHome("XDG_DATA_HOME");
  testsupport::ScopedEnv home("HOME");
  for (const auto& c : kCases) {
    Put("XDG_DATA_HOME", c.given.dataHome);
    Put("HOME", c.given.home);
    // The folder is remembered after the first question, so without this each later row would get
    // the first row's answer.
    PlatformUtils::ResetFolderCache();
    EXPECT_EQ(PlatformUtils::GetUserPersonalDirectory(), c.expect.folder)
        << (c.given.dataHome ? c.given.dataHome : "(unset)") << " / "
        << (c.given.home ? c.given.home : "(unset)");
  }
  // Drops the answer of the last row, so that later tests do not inherit it.
  PlatformUtils::ResetFolderCache();
}

TEST(UserFolder, IsKeptUntilTheCacheIsReset) {
  testsupport::ScopedEnv dataHome("XDG_DATA_HOME");
  Put("XDG_DATA_HOME", "/first");
  PlatformUtils::ResetFolderCache();
  EXPECT_EQ(PlatformUtils::GetUserPersonalDirectory(), "/first");
  Put("XDG_DATA_HOME", "/second");
  // The variable has changed, but the remembered folder is still given out.
  EXPECT_EQ(PlatformUtils::GetUserPersonalDirectory(), "/first");
  PlatformUtils::ResetFolderCache();
  EXPECT_EQ(PlatformUtils::GetUserPersonalDirectory(), "/second");
  Put("XDG_DATA_HOME", nullptr);
  PlatformUtils::ResetFolderCache();
}

TEST(Clock, TimePartsReadTheInstalledClock) {
  // The nanoseconds are one short of a full second. The milliseconds must be cut to 999; rounding
  // up would give 1000.
  FixedClock clock(kNewYearsEve235959, 999999999, 0);
  SetClockSource(&clock);
  TimeParts utc = PlatformUtils::GetTimePartsForNow(false);
  // Local time two hours east of UTC is already the next year.
  testsupport::ScopedEnv zone("TZ");
  // In this notation the sign is the hours to add to reach UTC, so "EET-2" lies two hours east.
  // 23:59:59 on 31 December becomes 01:59:59 on 1 January 2026, which carries into day, month and
  // year at once.
  setenv("TZ", "EET-2", 1);
  // Makes the C library read TZ again after the change.
  tzset();
  TimeParts local = PlatformUtils::GetTimePartsForNow(true);
  // The clock lives on this test's stack, so it is uninstalled before the checks and before it
  // goes out of scope.
  SetClockSource(nullptr);

  EXPECT_EQ(utc.Hour, 23);
  EXPECT_EQ(utc.Minute, 59);
  EXPECT_EQ(utc.Second, 59);
  EXPECT_EQ(utc.Millisecond, 999);
  EXPECT_EQ(utc.Day, 31);
  EXPECT_EQ(utc.Month, 12);
  EXPECT_EQ(utc.Year, 2025);
  EXPECT_EQ(local.Hour, 1);
  EXPECT_EQ(local.Minute, 59);
  EXPECT_EQ(local.Day, 1);
  EXPECT_EQ(local.Month, 1);
  EXPECT_EQ(local.Year, 2026);
}

TEST(Clock, TicksFollowTheInstalledMonotonicCounter) {
  FixedClock early(0, 0, 5000123456ull);
  SetClockSource(&early);
  // Ticks are whole milliseconds, cut and not rounded: 5000123456 ns gives 5000, and 5250999999 ns
  // below gives 5250.
  EXPECT_EQ(PlatformUtils::GetTicks(), 5000u);
  FixedClock later(0, 0, 5250999999ull);
  SetClockSource(&later);
  EXPECT_EQ(PlatformUtils::GetTicks(), 5250u);
  SetClockSource(nullptr);
  // With no source installed, both calls must return the same default object, hence the comparison
  // of addresses.
  EXPECT_EQ(&GetClockSource(), &GetClockSource());
  uint32_t first = PlatformUtils::GetTicks();
  // Two calls can fall within the same millisecond, so equal values are allowed.
  EXPECT_GE(PlatformUtils::GetTicks(), first);
}

TEST(System, FixedAnswers) {
  EXPECT_EQ(PlatformUtils::GetOSDetails(), "linux");
  EXPECT_FALSE(IsVista());
  EXPECT_FALSE(IsWindows7());
  EXPECT_FALSE(IsWindowsXP());
}

TEST(InstallFolder, IsTheExecutablesFolderAndTheWorkingDirectory) {
  std::string executable = PlatformUtils::GetSelfExecutable();
  std::string folder = PlatformUtils::GetResourceDirectory();
  ASSERT_FALSE(folder.empty());
  // Ties the test to the name of its own program: renaming the test executable means changing this
  // text.
  EXPECT_EQ(executable, folder + "/foundation_tests");
  EXPECT_EQ(G_GetCurrentDirectory(), folder);
  // Asks the system directly, so the check does not rest on the answer of the function under test.
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof(here)), nullptr);
  EXPECT_EQ(std::string(here), folder);
}

// Folder creation logs its failures through the debug log in this mode.
class FolderTest : public ::testing::Test {
 protected:
  // Sends the log to a folder of this test's own, so failures counted here can't come from another
  // test.
  void SetUp() override { GetDebug()->Initialise(logs_.Path()); }
  void TearDown() override { GetDebug()->Initialise(""); }
  // Counts how often the message title occurs in the log, moving one character past each hit to
  // find the next. A log that is empty gives zero.
  int FailureLines() const {
    std::string text = testsupport::ReadFile(logs_ / "debug/debug.txt");
    int count = 0;
    for (std::size_t at = text.find("Unexpected Error"); at != std::string::npos;
         at = text.find("Unexpected Error", at + 1))
      ++count;
    return count;
  }
  testsupport::TempDir logs_;
  testsupport::TempDir dir_;
};

TEST_F(FolderTest, EnsureDirectoryExistsMakesEveryMissingFolder) {
  // "made" lists the folders that must exist after the call, parents before children.
  struct Case {
    const char* path;
    std::vector<const char*> made;
  };
  const Case cases[] = {
      {"a/b/c", {"a", "a/b", "a/b/c"}},
      {"d\\e", {"d", "d/e"}},
      {"f/g/", {"f", "f/g"}},
      {"a/b/h", {"a/b/h"}},  // a and a/b are there already
  };
  for (const Case& c : cases) {
    // Joined by hand so that the path reaches the function with its backslashes and closing slash
    // as written in the row.
    EnsureDirectoryExists((dir_.Path() + "/" + c.path).c_str());
    for (const char* folder : c.made)
      EXPECT_TRUE(IsFolder(dir_ / folder)) << c.path << ": " << folder;
  }
  // An absolute path never tries the empty folder before its leading "/".
  EXPECT_EQ(FailureLines(), 0);
}

TEST_F(FolderTest, EachFailedCreationIsReportedOnce) {
  // A plain file stands where a parent folder is needed, so each creation below it fails with "Not
  // a directory", error 20 on Linux.
  testsupport::WriteFile(dir_ / "plain", "not a folder");
  EnsureDirectoryExists((dir_.Path() + "/plain/sub/deeper").c_str());
  // "plain/sub" and "plain/sub/deeper" both fail; the walk goes on.
  EXPECT_EQ(FailureLines(), 2);
  std::string text = testsupport::ReadFile(logs_ / "debug/debug.txt");
  EXPECT_NE(text.find("Message box \"Unexpected Error\": Error Occured (20) Not a directory [OK]"),
            std::string::npos);
}

TEST_F(FolderTest, ExistingPathIsLeftAlone) {
  testsupport::WriteFile(dir_ / "file", "x");
  // Something already at the path is enough, even a file: no folder is tried and nothing is
  // reported. The empty path is likewise passed over in silence.
  EnsureDirectoryExists((dir_ / "file").c_str());
  EnsureDirectoryExists(dir_.Path().c_str());
  EnsureDirectoryExists("");
  EXPECT_EQ(FailureLines(), 0);
}

// Recording stand-ins for the opener and for a program of the game's own,
// first on the PATH.
class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    opener_ = programs_.Add("xdg-open");
    recorder_ = programs_.Add("velmorant-recorder");
  }
  void TearDown() override { GetDebug()->Initialise(""); }
  // Waiting also uses the record up: the next launch brings a new one, and HasRecord is false in
  // between.
  std::string WaitForRecord() const { return programs_.WaitForRecord(); }

  testsupport::TempDir logs_;
  testsupport::RecordingPrograms programs_;
  std::string opener_;
  std::string recorder_;
};

TEST_F(LaunchTest, OpenerGetsExactlyOneArgumentAndLeavesNoZombie) {
  const std::string& opener = opener_;
  std::string install = PlatformUtils::GetResourceDirectory();
  struct Case {
    const char* name;
    // A callable lets one table hold the class functions and the free functions that take C text,
    // with their different arguments.
    std::function<void()> launch;
    std::string target;
  };
  const Case cases[] = {
      {"web page", [] { PlatformUtils::LaunchWebPage("https://example.org/a b?x=1;y", "ignored"); },
       "https://example.org/a b?x=1;y"},
      {"web page, C text", [] { LaunchWebPage("https://example.org/", nullptr); },
       "https://example.org/"},
      {"file", [] { PlatformUtils::LaunchFile("/tmp/my file $(x).txt", false); },
       "/tmp/my file $(x).txt"},
      {"file in the install folder", [] { LaunchFile("docs/manual.pdf", true); },
       install + "/docs/manual.pdf"},
      {"file named like an option", [] { PlatformUtils::LaunchFile("-v", false); }, "./-v"},
      {"mail",
       [] {
         // Each part is percent-encoded by itself. "@" becomes %40 and the line end %0A, and "&"
         // must become %26 or it would start a new field of the link.
         PlatformUtils::LaunchEmail("weekly note", "line one\nline two & more", "a.b@example.org");
       },
       "mailto:a.b%40example.org?subject=weekly%20note&body=line%20one%0Aline%20two%20%26%20more"},
      {"mail, C text", [] { LaunchEmail("é", "100%", "x+y@z"); },
       "mailto:x%2By%40z?subject=%C3%A9&body=100%25"},
  };
  for (const Case& c : cases) {
    c.launch();
    // A record is the argument count, the program's path, then one argument a line. The count of 1
    // shows that blanks did not split the target, and "$(x)" arriving unchanged shows that no
    // shell expanded it.
    EXPECT_EQ(WaitForRecord(), "1\n" + opener + "\n" + c.target + "\n") << c.name;
    // Looked at once the record is in, when the launched program has done its work. A child that
    // had not been collected could show up here.
    EXPECT_TRUE(ZombieChildren().empty()) << c.name;
  }
}

// Store and home-page addresses come from data files and settings: only a
// web address reaches the opener; anything else is left with a debug line.
TEST_F(LaunchTest, WebPagesOpenOnlyAsHttpOrHttps) {
  // clang-format off
  const struct { const char* what; const char* address; bool opens; } kCases[] = {
    //                                       address                               opens
    {"https",                               "https://example.org/store?id=7",     true},
    {"http",                                "http://example.org/",                true},
    {"the scheme in capitals",              "HTTPS://example.org/",               true},
    {"a local file",                        "file:///etc/passwd",                 false},
    {"a plain path",                        "/usr/bin/xterm",                     false},
    {"a relative name",                     "store.html",                         false},
    {"an option to the opener",             "--help",                             false},
    {"another handler's link",              "steam://run/1",                      false},
    {"a script link",                       "javascript:alert(1)",                false},
    {"mail",                                "mailto:a@example.org",               false},
    {"ftp",                                 "ftp://example.org/",                 false},
    {"a blank before the scheme",           " https://example.org/",              false},
    {"a scheme that only starts alike",     "httpsx://example.org/",              false},
    {"the scheme without slashes",          "https:example.org",                  false},
    {"the scheme alone",                    "https://",                           false},
    {"nothing",                             "",                                   false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    PlatformUtils::LaunchWebPage(c.address, "");
    if (c.opens) {
      EXPECT_EQ(WaitForRecord(), std::string("1\n") + opener_ + "\n" + c.address + "\n");
    } else {
      // Refused before any process starts: nothing can arrive later.
      EXPECT_FALSE(programs_.HasRecord());
      // The log line repeats the refused address, so each row looks for a text of its own.
      const std::string line =
          std::string("Not opening ") + c.address + ": a web page opens only as http or https";
      EXPECT_NE(testsupport::ReadFile(logs_ / "debug/debug.txt").find(line), std::string::npos);
    }
  }
  // Had a refused address started the opener, its record would turn up here.
  PlatformUtils::LaunchWebPage("https://example.org/last", "");
  EXPECT_EQ(WaitForRecord(), "1\n" + opener_ + "\nhttps://example.org/last\n");
  // Leaves time for a late second record; the one for the last page has just been used up.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(programs_.HasRecord());
}

TEST_F(LaunchTest, OpenerIsNeverTakenFromARelativePathEntry) {
  testsupport::TempDir here;
  programs_.WriteRecorder(here / "xdg-open");
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof(old)), nullptr);
  ASSERT_EQ(chdir(here.Path().c_str()), 0);
  setenv("PATH", ".::relative", 1);
  PlatformUtils::LaunchWebPage("https://example.org/", "");
  // Goes back before the checks, because the temporary folder is removed at the end of the test
  // and later tests need a valid working folder.
  ASSERT_EQ(chdir(old), 0);
  EXPECT_FALSE(programs_.HasRecord());
  std::string text = testsupport::ReadFile(logs_ / "debug/debug.txt");
  // The failed search is reported in the log under the opener's name.
  EXPECT_NE(text.find("xdg-open:"), std::string::npos);
}

TEST_F(LaunchTest, RelaunchPassesTheExecutableAndSilent) {
  const std::string& recorder = recorder_;
  int pid = PlatformUtils::RelaunchSilent(recorder);
  // The process id is returned to the caller, and here it must be a real one, above zero.
  EXPECT_GT(pid, 0);
  EXPECT_EQ(WaitForRecord(), "1\n" + recorder + "\n-silent\n");
  EXPECT_TRUE(ZombieChildren().empty());
}

TEST_F(LaunchTest, ApplicationIsFoundOnThePathWithItsArguments) {
  // The name has no slash, so it is searched for on the PATH. The empty argument must survive as
  // one of its own: the record counts 3 and has a blank line between "one two" and "--x".
  int pid = PlatformUtils::LaunchApplication("velmorant-recorder", {"one two", "", "--x"});
  EXPECT_GT(pid, 0);
  EXPECT_EQ(WaitForRecord(), "3\n" + recorder_ + "\none two\n\n--x\n");
  EXPECT_TRUE(ZombieChildren().empty());
}

TEST_F(LaunchTest, ProgramThatCannotStartLeavesNoZombie) {
  int pid = PlatformUtils::LaunchApplication("/nonexistent/velmorant-nothing", {});
  // The id is positive even though the program does not exist, so a caller can't read a failed
  // start from the returned value.
  EXPECT_GT(pid, 0);
  // The failed child is not ours to wait for; give it a moment to end.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(ZombieChildren().empty());
}

}  // namespace
