// The single worker thread of the game's long jobs (a new game, a turn,
// loading and saving, the update check). At most one job runs at a time;
// the main thread starts it, polls the job's finished flag each frame, and
// ends it: the worker is joined before the job's completion callback runs on
// the main thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class Thread;

class SIM_ThreadManager {
 public:
  // A job's entry: called on the worker with a null argument.
  using JobFunction = int (*)(void*);
  // Called on the main thread once the job has been ended.
  using CompletionCallback = void (*)();

  SIM_ThreadManager();
  virtual ~SIM_ThreadManager();
  SIM_ThreadManager(const SIM_ThreadManager&) = delete;
  SIM_ThreadManager& operator=(const SIM_ThreadManager&) = delete;

  // Starts the job on a new worker. A second job while one runs is refused
  // (reported, nothing started) and gives null, as does a worker that
  // cannot be created.
  Thread* StartNewThread(JobFunction function, const std::string& name,
                         CompletionCallback onComplete);
  // True from a successful start until EndThread, even after the job's
  // entry has returned.
  bool IsThreadRunning() const { return running_; }
  // Main thread, once the job has raised its finished flag: joins the
  // worker, then runs the completion callback.
  void EndThread();
  // Waits for a running job to finish (shut-down); changes no state.
  void AbandonThread();

  // Work for the main thread alone (a sound, the feature gate, the
  // tutorial). Called on a job's worker it is kept, and everything kept runs
  // in the order given on the main thread when the job is ended, before the
  // completion callback; called anywhere else it runs at once.
  void RunOnMainThread(std::function<void()> work);

  // The job raises this as its last action; the loading screen polls it.
  // Everything the job wrote is visible to the thread that sees it raised.
  void SetJobFinished() { finished_.store(true, std::memory_order_release); }
  bool IsJobFinished() const { return finished_.load(std::memory_order_acquire); }
  void ClearJobFinished() { finished_.store(false, std::memory_order_relaxed); }
  // The loading screen's ready flag: the job lowers it as its first action,
  // and the loading screen raises it once the job is ended and the player
  // may click on.
  void SetJobReady(bool ready) { ready_.store(ready, std::memory_order_relaxed); }
  bool IsJobReady() const { return ready_.load(std::memory_order_relaxed); }

  const std::string& GetName() const { return name_; }

 private:
  struct HandOver;
  // The worker's entry: marks the thread as the worker, then runs the job.
  static int RunJob(void* manager);

  std::string name_;
  bool running_ = false;
  std::unique_ptr<Thread> thread_;
  JobFunction job_ = nullptr;
  CompletionCallback onComplete_ = nullptr;
  // What the worker handed to the main thread; written by the worker and
  // read by the main thread, so behind a lock of its own.
  std::unique_ptr<HandOver> handOver_;
  std::atomic<bool> finished_{false};
  std::atomic<bool> ready_{false};
};

// The single SIM_ThreadManager, created on first use.
SIM_ThreadManager* SIM_GetThreadManager();
