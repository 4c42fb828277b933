// A recursive lock that counts how deep it is held, so the renderer can act
// only on the outermost lock and unlock. May be a static object.
#pragma once

#include <cstdint>
#include <memory>

class Mutex {
 public:
  // When the lock cannot be created, every operation does nothing
  // (TryLock false, Depth 0).
  Mutex();
  ~Mutex();
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  // Blocks until the calling thread holds the lock (at once when it holds it
  // already), then adds 1 to the depth.
  void Lock();
  // Takes the lock without blocking when it is free or already held by the
  // calling thread; false when another thread holds it.
  bool TryLock();
  // Releases one level; only the holding thread may call it.
  void Unlock();
  // How many levels are held; meaningful only to the holding thread.
  int32_t Depth() const;
  // True when the calling thread holds the lock; any thread may ask.
  bool IsHeldHere() const;

 private:
  struct Record;
  std::unique_ptr<Record> record_;
};
