#include "SIM_ThreadManager.h"

#include "GDebugEngine.h"
#include "Thread.h"
#include "app_assert.h"

#include <string>

SIM_ThreadManager::SIM_ThreadManager() = default;

// A job still running at exit is left to finish on its own (the thread
// detaches); the shell abandons it properly before releasing anything.
SIM_ThreadManager::~SIM_ThreadManager() = default;

Thread* SIM_ThreadManager::StartNewThread(JobFunction function, const std::string& name,
                                          CompletionCallback onComplete) {
  // One job at a time: a second start would lose the first job's thread and
  // callback, so it is refused and nothing of it is kept.
  TalmericAssert(!running_, __FILE__, __LINE__, "!BRunning");
  if (running_) return nullptr;

  running_ = true;
  onComplete_ = onComplete;
  name_ = name;
  finished_.store(false, std::memory_order_relaxed);
  thread_ = std::make_unique<Thread>(name, function, nullptr);
  if (!thread_->HasThread()) {
    const std::string text = name + " thread creation failure";
    TalmericError(text.c_str(), __FILE__, __LINE__);
    thread_.reset();
    running_ = false;
    onComplete_ = nullptr;
    name_.clear();
    return nullptr;
  }
  GetDebug()->Debug("%s thread created OK", name_.c_str());
  return thread_.get();
}

void SIM_ThreadManager::EndThread() {
  GetDebug()->Debug("%s thread Ended OK", name_.c_str());
  name_.clear();
  running_ = false;
  // The job has already returned, so this comes back at once; the join is
  // what makes everything the job wrote safe to use in the callback.
  if (thread_) {
    thread_->Wait();
    thread_.reset();
  }
  finished_.store(false, std::memory_order_relaxed);
  CompletionCallback callback = onComplete_;
  onComplete_ = nullptr;
  if (callback != nullptr) callback();
}

void SIM_ThreadManager::AbandonThread() {
  if (thread_) thread_->Wait();
}

SIM_ThreadManager* SIM_GetThreadManager() {
  static SIM_ThreadManager instance;
  return &instance;
}
