// The recursive lock and the named thread, with real threads. These tests
// also run under ThreadSanitizer, which reports any thread left unreclaimed.
#include <gtest/gtest.h>
#include <malloc.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Mutex.h"
#include "Thread.h"

namespace {

// Runs TryLock on a thread of its own; unlocks again when it got the lock.
bool TryLockFromAnotherThread(Mutex& mutex) {
  struct Job {
    Mutex* mutex;
    bool taken = false;
  } job{&mutex};
  Thread thread(
      "trylock",
      [](void* data) {
        Job* job = static_cast<Job*>(data);
        job->taken = job->mutex->TryLock();
        if (job->taken) job->mutex->Unlock();
        return 0;
      },
      &job);
  EXPECT_TRUE(thread.HasThread());
  thread.Wait();
  return job.taken;
}

TEST(MutexTest, HolderLocksAgainAndTheDepthCountsTheLevels) {
  Mutex mutex;
  EXPECT_EQ(mutex.Depth(), 0);
  mutex.Lock();
  mutex.Lock();
  EXPECT_TRUE(mutex.TryLock());
  EXPECT_EQ(mutex.Depth(), 3);

  mutex.Unlock();
  mutex.Unlock();
  EXPECT_EQ(mutex.Depth(), 1);
  // One level is still held, so another thread must not get it.
  EXPECT_FALSE(TryLockFromAnotherThread(mutex));
  EXPECT_EQ(mutex.Depth(), 1);

  mutex.Unlock();
  EXPECT_EQ(mutex.Depth(), 0);
  EXPECT_TRUE(TryLockFromAnotherThread(mutex));
  EXPECT_EQ(mutex.Depth(), 0);
}

// Only the thread that holds the lock, at any depth, sees itself holding
// it; the others never do, whoever holds it.
TEST(MutexTest, OnlyTheHolderSeesItselfHoldingIt) {
  Mutex mutex;
  auto elsewhere = [&mutex] {
    bool held = true;
    std::thread([&] { held = mutex.IsHeldHere(); }).join();
    return held;
  };
  EXPECT_FALSE(mutex.IsHeldHere());
  mutex.Lock();
  mutex.Lock();
  mutex.Unlock();
  EXPECT_TRUE(mutex.IsHeldHere()) << "one level is still held";
  EXPECT_FALSE(elsewhere());
  mutex.Unlock();
  EXPECT_FALSE(mutex.IsHeldHere());
  EXPECT_FALSE(elsewhere());

  // Held by another thread: it sees itself holding it, this thread does not.
  std::atomic<bool> taken{false}, release{false};
  bool holderSaw = false;
  std::thread holder([&] {
    mutex.Lock();
    holderSaw = mutex.IsHeldHere();
    taken = true;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    mutex.Unlock();
  });
  while (!taken) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(mutex.IsHeldHere());
  release = true;
  holder.join();
  EXPECT_TRUE(holderSaw);
  EXPECT_TRUE(mutex.TryLock());
  EXPECT_TRUE(mutex.IsHeldHere());
  mutex.Unlock();
}

// The lock really excludes: counting in two threads loses no increment.
TEST(MutexTest, LockExcludesOtherThreads) {
  struct Shared {
    Mutex mutex;
    int counter = 0;
    int deepest = 0;
  } shared;
  auto work = [](void* data) {
    Shared* s = static_cast<Shared*>(data);
    for (int i = 0; i < 20000; ++i) {
      s->mutex.Lock();
      s->mutex.Lock();
      ++s->counter;
      if (s->mutex.Depth() > s->deepest) s->deepest = s->mutex.Depth();
      s->mutex.Unlock();
      s->mutex.Unlock();
    }
    return 0;
  };
  Thread first("count1", work, &shared);
  Thread second("count2", work, &shared);
  first.Wait();
  second.Wait();
  EXPECT_EQ(shared.counter, 40000);
  EXPECT_EQ(shared.deepest, 2);
  EXPECT_EQ(shared.mutex.Depth(), 0);
}

TEST(ThreadTest, RunsTheFunctionOnANamedThreadAndWaitsTwice) {
  struct Job {
    int input = 41;
    int output = 0;
    char name[16] = {};
    std::thread::id id;
  } job;
  Thread thread(
      "simworker",
      [](void* data) {
        Job* job = static_cast<Job*>(data);
        job->output = job->input + 1;
        pthread_getname_np(pthread_self(), job->name, sizeof job->name);
        job->id = std::this_thread::get_id();
        return 7;
      },
      &job);
  ASSERT_TRUE(thread.HasThread());
  thread.Wait();
  EXPECT_FALSE(thread.HasThread());
  EXPECT_EQ(job.output, 42);
  EXPECT_STREQ(job.name, "simworker");
  EXPECT_NE(job.id, std::this_thread::get_id());

  // The function has long returned and the thread is reclaimed: at once.
  thread.Wait();
  EXPECT_FALSE(thread.HasThread());
}

// The address space the process has mapped, added up from its map. The map
// and not the status file's VmSize: under a user-mode emulator (the 32-bit
// build run on a 64-bit machine) the status file describes the emulator, while
// the emulator shows the map as the program's own.
long VirtualMemoryKb() {
  std::ifstream maps("/proc/self/maps");
  if (!maps) return -1;
  unsigned long long total = 0;
  std::string line;
  while (std::getline(maps, line)) {
    unsigned long long start = 0, end = 0;
    if (std::sscanf(line.c_str(), "%llx-%llx", &start, &end) == 2 && end > start)
      total += end - start;
  }
  return static_cast<long>(total / 1024);
}

long DefaultStackKb() {
  pthread_attr_t attributes;
  size_t size = 0;
  pthread_getattr_default_np(&attributes);
  pthread_attr_getstacksize(&attributes, &size);
  pthread_attr_destroy(&attributes);
  return static_cast<long>(size / 1024);
}

// A finished thread that nobody waited for keeps its stack until it is
// joined or detached. Threads dropped without Wait must give it back.
TEST(ThreadTest, ThreadNeverWaitedForIsReclaimedAfterItEnds) {
  constexpr int THREADS = 64;
  std::atomic<int> finished{0};
  // Each new thread could otherwise open a malloc arena of its own, whose
  // reserved address space would hide what the stacks do.
  mallopt(M_ARENA_MAX, 1);
  const long before = VirtualMemoryKb();
  ASSERT_GT(before, 0);

  for (int i = 0; i < THREADS; ++i) {
    auto thread = std::make_unique<Thread>(
        "dropped",
        [](void* data) {
          static_cast<std::atomic<int>*>(data)->fetch_add(1);
          return 0;
        },
        &finished);
    ASSERT_TRUE(thread->HasThread());
  }

  // The last threads may still be on their way out; on a loaded machine that
  // can take a while, so wait up to ten seconds (normally a few milliseconds).
  // The C library keeps the stacks of exited threads in a cache of its own and
  // trims it only when a thread ends; a thread still leaving cannot be trimmed
  // then, so when all of them leave at once the cache can stay over its size
  // until the next thread ends. One short thread waited for each try trims it.
  const long limit = THREADS * DefaultStackKb() / 2;
  long grown = VirtualMemoryKb() - before;
  for (int tries = 0; tries < 2000 && (finished.load() < THREADS || grown >= limit); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Thread trimmer("trimmer", [](void*) { return 0; }, nullptr);
    trimmer.Wait();
    grown = VirtualMemoryKb() - before;
  }
  EXPECT_EQ(finished.load(), THREADS);
  EXPECT_LT(grown, limit) << "stacks of finished threads were not reclaimed";
}

}  // namespace
