#include "Thread.h"

#include <SDL.h>

#include "app_assert.h"

Thread::Thread(const std::string& name, int (*function)(void*), void* data) {
  thread_ = SDL_CreateThread(function, name.c_str(), data);
  if (thread_ == nullptr) TalmericWarning("SDL_CreateThread", __FILE__, __LINE__);
}

// Without the detach a finished thread would keep its stack until the
// process ends.
Thread::~Thread() {
  if (thread_ != nullptr) SDL_DetachThread(thread_);
}

void Thread::Wait() {
  if (thread_ == nullptr) return;
  SDL_WaitThread(thread_, nullptr);
  thread_ = nullptr;
}
