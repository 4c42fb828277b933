#include "BenchCount.h"

namespace benchcount {

// Neither inlined nor cloned under another name, and not left by a jump
// into the work: the count starts as it is entered and ends as it returns.
[[gnu::noipa]] void TimedCall(void (*call)(void*), void* work) {
  call(work);
  asm volatile("" ::: "memory");
}

}  // namespace benchcount
