#include "Mutex.h"

#include <SDL.h>

#include "app_assert.h"

#include <atomic>

// SDL's mutex is recursive; the depth changes only while it is held, so it
// needs no atomic. The holder is read by threads that do not hold it: a
// thread finds its own id there only while it holds the lock, since only
// the holder writes it.
struct Mutex::Record {
  SDL_mutex* mutex = nullptr;
  int32_t depth = 0;
  std::atomic<SDL_threadID> holder{0};
};

Mutex::Mutex() {
  SDL_mutex* mutex = SDL_CreateMutex();
  if (mutex == nullptr) {
    TalmericWarning("SDL_CreateMutex", __FILE__, __LINE__);
    return;
  }
  record_.reset(new Record());
  record_->mutex = mutex;
}

Mutex::~Mutex() {
  if (record_) SDL_DestroyMutex(record_->mutex);
}

void Mutex::Lock() {
  if (!record_) return;
  if (SDL_LockMutex(record_->mutex) != 0) return;
  ++record_->depth;
  record_->holder.store(SDL_ThreadID(), std::memory_order_relaxed);
}

bool Mutex::TryLock() {
  if (!record_) return false;
  if (SDL_TryLockMutex(record_->mutex) != 0) return false;
  ++record_->depth;
  record_->holder.store(SDL_ThreadID(), std::memory_order_relaxed);
  return true;
}

void Mutex::Unlock() {
  if (!record_) return;
  if (--record_->depth == 0) record_->holder.store(0, std::memory_order_relaxed);
  SDL_UnlockMutex(record_->mutex);
}

int32_t Mutex::Depth() const { return record_ ? record_->depth : 0; }

bool Mutex::IsHeldHere() const {
  return record_ && record_->holder.load(std::memory_order_relaxed) == SDL_ThreadID();
}
