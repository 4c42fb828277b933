// A save cut short by the system: a child process killed while it saves, and
// one whose files may not grow past a few hundred bytes. The save before
// stays whole, and nothing is read back from a save that failed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"
#include "SaveFlowSupport.h"

namespace {

using SaveCrashTest = simtest::SaveFlowTest;

// The child saves over and over until it is killed; the kills fall at
// seeded moments, so some land in the middle of a write, some between the
// write and the rename. Whatever the moment, the file of the name is a
// whole save that loads, and the next save clears what the child left.
TEST_F(SaveCrashTest, AChildKilledWhileSavingLeavesTheSaveBeforeWhole) {
  ASSERT_TRUE(NewGame());
  ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("loop"));
  const std::string whole = testsupport::ReadFile(SavePath("loop"));
  std::mt19937 moments(20260517u);
  std::uniform_int_distribution<int> microseconds(100, 4000);
  for (int kill = 0; kill < 20; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) SIM_GetSaveGame()->SaveGame("loop");
    }
    usleep(static_cast<useconds_t>(microseconds(moments)));
    ASSERT_EQ(0, ::kill(child, SIGKILL));
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    EXPECT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(whole, testsupport::ReadFile(SavePath("loop")));
    SIM_LoadGame reader;
    reader.SetSaveName("loop");
    EXPECT_TRUE(reader.ProcessGameLoad());
  }
  ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("loop"));
  EXPECT_EQ(SaveFolderNames(), std::vector<std::string>{"loop.xml"});
  EXPECT_EQ(reports_.Errors("Failed to load"), 0);
}

// The faults a child can see, as bits of its exit code.
enum ChildFault { kAutoSaveSucceeded = 1, kTurnReadTheSaveBack = 2 };

// A file system that refuses to let the file grow: the autosave fails, the
// turn goes on from memory without reading anything back, and the autosave
// of the turn before is kept as it was.
TEST_F(SaveCrashTest, AFileSizeLimitFailsTheAutosaveAndNothingIsReadBack) {
  ASSERT_TRUE(NewGame());
  ASSERT_TRUE(SIM_SaveGame::AutoSave());
  const std::string before = testsupport::ReadFile(SavePath("autosave"));
  ASSERT_GT(before.size(), 300u);
  game_.Settings().options[SIM_Gameplay::kAutoSaveOption] = 1.0f;

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Past the limit a write fails with EFBIG instead of ending the process.
    signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit = {300, 300};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(100);
    int faults = 0;
    if (SIM_SaveGame::AutoSave()) faults |= kAutoSaveSucceeded;
    SIM_GetLoadGame()->SetSaveName("untouched");
    SIM_GetGameplay()->MultithreadNextTurn();
    if (SIM_GetLoadGame()->SaveName() != "untouched") faults |= kTurnReadTheSaveBack;
    _exit(faults);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status)) << "faults: 1 the autosave succeeded, 2 it was read back";
  EXPECT_EQ(before, testsupport::ReadFile(SavePath("autosave")));
  EXPECT_EQ(SaveFolderNames(), std::vector<std::string>{"autosave.xml"});
}

}  // namespace
