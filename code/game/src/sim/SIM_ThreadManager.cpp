#include "SIM_ThreadManager.h"

#include "GDebugEngine.h"
#include "Thread.h"
#include "app_assert.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

// Set on the worker while a job's entry runs; every other thread reads false.
thread_local bool tOnWorker = false;

}  // namespace

struct SIM_ThreadManager::HandOver {
  std::mutex lock;
  std::vector<std::function<void()>> work;
};

SIM_ThreadManager::SIM_ThreadManager() : handOver_(std::make_unique<HandOver>()) {}

// A job still running at exit is left to finish on its own (the thread
// detaches); the shell abandons it properly before releasing anything.
SIM_ThreadManager::~SIM_ThreadManager() = default;

int SIM_ThreadManager::RunJob(void* manager) {
  tOnWorker = true;
  const int result = static_cast<SIM_ThreadManager*>(manager)->job_(nullptr);
  tOnWorker = false;
  return result;
}

Thread* SIM_ThreadManager::StartNewThread(JobFunction function, const std::string& name,
                                          CompletionCallback onComplete) {
  // One job at a time: a second start would lose the first job's thread and
  // callback, so it is refused and nothing of it is kept.
  TalmericAssert(!running_, __FILE__, __LINE__, "!BRunning");
  if (running_) return nullptr;

  running_ = true;
  job_ = function;
  onComplete_ = onComplete;
  name_ = name;
  finished_.store(false, std::memory_order_relaxed);
  thread_ = std::make_unique<Thread>(name, &SIM_ThreadManager::RunJob, this);
  if (!thread_->HasThread()) {
    const std::string text = name + " thread creation failure";
    TalmericError(text.c_str(), __FILE__, __LINE__);
    thread_.reset();
    running_ = false;
    job_ = nullptr;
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
  job_ = nullptr;
  finished_.store(false, std::memory_order_relaxed);
  // What the job asked of the screens happens now, on this thread, in the
  // order it was asked, and before the callback shows the job's outcome.
  std::vector<std::function<void()>> handed;
  {
    std::lock_guard<std::mutex> hold(handOver_->lock);
    handed.swap(handOver_->work);
  }
  for (std::function<void()>& work : handed) work();
  CompletionCallback callback = onComplete_;
  onComplete_ = nullptr;
  if (callback != nullptr) callback();
}

void SIM_ThreadManager::AbandonThread() {
  if (thread_) thread_->Wait();
}

void SIM_ThreadManager::RunOnMainThread(std::function<void()> work) {
  if (!work) return;
  if (!tOnWorker) {
    work();
    return;
  }
  std::lock_guard<std::mutex> hold(handOver_->lock);
  handOver_->work.push_back(std::move(work));
}

SIM_ThreadManager* SIM_GetThreadManager() {
  static SIM_ThreadManager instance;
  return &instance;
}
