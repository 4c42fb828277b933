// A window that exists at most once. The class derives from
// GUI_SingleInstance<itself> beside its window base and hands `this` to it
// in its constructor, which makes the new window T::PTheWindow; its Create
// calls Replace() first, so a second Create leaves one window, the new one.
//
// Nothing deletes such a window but the window manager: Replace() forgets
// the open one at once and asks the manager to delete it, which happens late
// while input or drawing is being dispatched. So a window may be replaced,
// or closed, from inside its own callback. The destructor forgets the window
// only when it is still the open one: a replaced window may die after its
// successor was made, even at the same address, which is why every window
// carries a serial that a callback checks after it has run.
//
// Where another thread reads PTheWindow (the please-wait dialog's text comes
// from a worker), the class names a guard: a type whose objects hold that
// thread's lock while they live. Every change of PTheWindow is made under
// it. Such a window also calls Leave() first thing in its own destructor,
// before its members go.
#pragma once

#include "GUI_WindowManager.h"

#include <cstdint>

// Holds nothing: the pointer of a window that only the main thread reads.
struct GUI_NoInstanceGuard {};

template <class T, class Guard = GUI_NoInstanceGuard>
class GUI_SingleInstance {
 public:
  // The open window, or null.
  static inline T* PTheWindow = nullptr;

  // The open window, if any, goes through the window manager and is
  // forgotten at once: nothing reaches it while its deletion waits.
  static void Replace() {
    T* open = nullptr;
    {
      [[maybe_unused]] Guard hold;
      open = PTheWindow;
      PTheWindow = nullptr;
    }
    if (open) GUI_GetWindowManager()->DeleteWindow(open);
  }

  // A button's callback on the open window: `call` runs with it, then the
  // window goes, unless the call closed it already (and maybe opened the
  // next one). `call` must not touch the window after anything it calls may
  // have closed it.
  template <class Call>
  static void CallThenClose(Call call) {
    T* open = PTheWindow;
    if (!open) return;
    const uint64_t asked = open->Serial;
    call(*open);
    if (PTheWindow && PTheWindow->Serial == asked) Replace();
  }

  // Tells this window from a later one made at the same address.
  const uint64_t Serial;

 protected:
  explicit GUI_SingleInstance(T* self) : Serial(nextSerial_++), self_(self) {
    [[maybe_unused]] Guard hold;
    PTheWindow = self;
  }
  ~GUI_SingleInstance() { Leave(); }
  GUI_SingleInstance(const GUI_SingleInstance&) = delete;
  GUI_SingleInstance& operator=(const GUI_SingleInstance&) = delete;

  // Forgets this window if it is still the open one.
  void Leave() {
    [[maybe_unused]] Guard hold;
    if (PTheWindow == self_) PTheWindow = nullptr;
  }

 private:
  static inline uint64_t nextSerial_ = 1;
  T* const self_;  // this window as T, compared, never followed
};
