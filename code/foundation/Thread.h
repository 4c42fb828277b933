// One named thread running a function with one pointer argument; the
// simulation's worker runs on it.
#pragma once

#include <string>

struct SDL_Thread;

class Thread {
 public:
  // Starts the function with the data at once; when the thread cannot be
  // started the object holds none.
  Thread(const std::string& name, int (*function)(void*), void* data);
  // A thread never waited for is detached: it runs on and its end is
  // reclaimed by the system.
  ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Blocks until the function has returned and reclaims the thread; a second
  // Wait returns at once. The function's result is not used.
  void Wait();
  // True until Wait (or when no thread could be started, false).
  bool HasThread() const { return thread_ != nullptr; }

 private:
  SDL_Thread* thread_ = nullptr;
};
