#include "Mutex.h"

#include <SDL.h>

#include "app_assert.h"

// SDL's mutex is recursive; the depth changes only while it is held, so it
// needs no atomic.
struct Mutex::Record {
  SDL_mutex* mutex = nullptr;
  int32_t depth = 0;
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
  if (SDL_LockMutex(record_->mutex) == 0) ++record_->depth;
}

bool Mutex::TryLock() {
  if (!record_) return false;
  if (SDL_TryLockMutex(record_->mutex) != 0) return false;
  ++record_->depth;
  return true;
}

void Mutex::Unlock() {
  if (!record_) return;
  --record_->depth;
  SDL_UnlockMutex(record_->mutex);
}

int32_t Mutex::Depth() const { return record_ ? record_->depth : 0; }
