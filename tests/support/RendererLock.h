// The renderer lock for a block, as a frame holds it; for the window tests
// and the benchmarks alike.
#pragma once

#include "GEngine.h"

namespace gltest {

class ScopedRendererLock {
 public:
  ScopedRendererLock() { GEngine::GetEngine()->LockRenderer(__FILE__, __LINE__); }
  ~ScopedRendererLock() { GEngine::GetEngine()->UnlockRenderer(); }
  ScopedRendererLock(const ScopedRendererLock&) = delete;
  ScopedRendererLock& operator=(const ScopedRendererLock&) = delete;
};

}  // namespace gltest
