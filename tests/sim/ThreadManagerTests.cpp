// The worker of the long jobs: one job at a time, off the main thread, and
// the completion callback on the main thread only after the worker is joined.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "SIM_ThreadManager.h"
#include "SimTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

std::thread::id g_mainThread;
std::thread::id g_jobThread;
// Written by the job after it raised its flag: only a join makes it safe
// (and certain) to read.
int g_writtenAfterFlag = 0;
std::atomic<int> g_runs{0};
std::atomic<bool> g_release{false};

struct CallbackSeen {
  int calls = 0;
  bool onMainThread = false;
  bool stillRunning = true;
  int writtenAfterFlag = 0;
} g_callback;

int Job(void*) {
  g_jobThread = std::this_thread::get_id();
  ++g_runs;
  SIM_GetThreadManager()->SetJobFinished();
  // Long enough that a missing join would read the marker before it is set.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  g_writtenAfterFlag = 1;
  return 0;
}

// Holds the worker until the test lets it go.
int BlockingJob(void*) {
  ++g_runs;
  while (!g_release.load()) std::this_thread::yield();
  SIM_GetThreadManager()->SetJobFinished();
  return 0;
}

int RefusedJob(void*) {
  g_runs += 100;
  return 0;
}

void OnComplete() {
  ++g_callback.calls;
  g_callback.onMainThread = std::this_thread::get_id() == g_mainThread;
  g_callback.stillRunning = SIM_GetThreadManager()->IsThreadRunning();
  g_callback.writtenAfterFlag = g_writtenAfterFlag;
}

void OtherComplete() { g_callback.calls += 1000; }

// The loading screen's poll, bounded so a broken flag fails instead of hanging.
bool WaitForFinished() {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (!SIM_GetThreadManager()->IsJobFinished()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

class ThreadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_mainThread = std::this_thread::get_id();
    g_jobThread = std::thread::id();
    g_writtenAfterFlag = 0;
    g_runs = 0;
    g_release = false;
    g_callback = CallbackSeen();
  }
  simtest::Reports reports_;
};

TEST_F(ThreadManagerTest, JobRunsOnWorkerAndCallbackRunsAfterJoinOnCaller) {
  SIM_ThreadManager* manager = SIM_GetThreadManager();
  ASSERT_NE(manager->StartNewThread(Job, "Next Turn", OnComplete), nullptr);
  EXPECT_TRUE(manager->IsThreadRunning());
  ASSERT_TRUE(WaitForFinished());
  // The entry has done its work, yet the job is running until it is ended.
  EXPECT_TRUE(manager->IsThreadRunning());
  EXPECT_EQ(g_callback.calls, 0);

  manager->EndThread();
  EXPECT_NE(g_jobThread, g_mainThread);
  EXPECT_EQ(g_callback.calls, 1);
  EXPECT_TRUE(g_callback.onMainThread);
  EXPECT_FALSE(g_callback.stillRunning);
  EXPECT_EQ(g_callback.writtenAfterFlag, 1);
  EXPECT_FALSE(manager->IsThreadRunning());
  EXPECT_FALSE(manager->IsJobFinished());

  const std::string log = reports_.DebugLog();
  const size_t created = log.find("Next Turn thread created OK");
  const size_t ended = log.find("Next Turn thread Ended OK");
  ASSERT_NE(created, std::string::npos);
  ASSERT_NE(ended, std::string::npos);
  EXPECT_LT(created, ended);
}

TEST_F(ThreadManagerTest, SecondStartIsRefusedAndTheFirstJobEndsAsStarted) {
  SIM_ThreadManager* manager = SIM_GetThreadManager();
  ASSERT_NE(manager->StartNewThread(BlockingJob, "New Game", OnComplete), nullptr);
  EXPECT_EQ(manager->StartNewThread(RefusedJob, "Save Game", OtherComplete), nullptr);
  EXPECT_EQ(reports_.Errors("!BRunning"), 1);
  EXPECT_TRUE(manager->IsThreadRunning());
  EXPECT_EQ(manager->GetName(), "New Game");

  g_release = true;
  ASSERT_TRUE(WaitForFinished());
  manager->EndThread();
  // Only the first job ran, and only its callback was called.
  EXPECT_EQ(g_runs.load(), 1);
  EXPECT_EQ(g_callback.calls, 1);

  // Once ended, the next job starts normally.
  ASSERT_NE(manager->StartNewThread(Job, "Load Game", nullptr), nullptr);
  ASSERT_TRUE(WaitForFinished());
  manager->EndThread();
  EXPECT_EQ(g_runs.load(), 2);
  EXPECT_EQ(g_callback.calls, 1);
  EXPECT_FALSE(manager->IsThreadRunning());
}

TEST_F(ThreadManagerTest, AbandonWaitsForTheJobAndKeepsItsState) {
  SIM_ThreadManager* manager = SIM_GetThreadManager();
  ASSERT_NE(manager->StartNewThread(Job, "Save Game", OnComplete), nullptr);
  manager->AbandonThread();
  EXPECT_EQ(g_writtenAfterFlag, 1);
  EXPECT_TRUE(manager->IsThreadRunning());
  manager->EndThread();
  EXPECT_EQ(g_callback.calls, 1);
}

}  // namespace
