// The timed work of a benchmark's iteration, run through one function that
// nothing else calls: tools/count-instructions counts the instructions
// inside it, so a set-up that does the same work untimed (the turns
// BM_TurnWithAutosave plays before it times one) is left out of the count.
#pragma once

#include <type_traits>

namespace benchcount {

// Calls call(work), as a call of its own that the count finds by name.
void TimedCall(void (*call)(void*), void* work);

// Runs `work` (anything callable with no arguments) as timed work.
template <typename Work>
void Timed(Work&& work) {
  using Plain = std::remove_reference_t<Work>;
  TimedCall([](void* w) { (*static_cast<Plain*>(w))(); },
            const_cast<void*>(static_cast<const void*>(&work)));
}

}  // namespace benchcount
