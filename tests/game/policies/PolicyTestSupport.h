// What the policy window's tests share.
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>

#include "GUI_PolicySlider.h"

namespace policytest {

// Where a share of the slider's track lies on the screen, on the bar.
inline POINT TrackPoint(const GUI_PolicySlider& slider, float share) {
  const RECT& t = slider.Track;
  return {static_cast<int32_t>(std::lround(static_cast<float>(t.left) +
                                           share * static_cast<float>(t.right - t.left))),
          slider.Bar.top + 4};
}

// Holds a key in SDL's own key table, which the input object reads, for as
// long as it lives: a pushed key event marks no key as held.
class HeldKey {
 public:
  explicit HeldKey(int32_t scancode) : scancode_(scancode) { Table()[scancode_] = 1; }
  ~HeldKey() { Table()[scancode_] = 0; }
  HeldKey(const HeldKey&) = delete;
  HeldKey& operator=(const HeldKey&) = delete;

 private:
  static Uint8* Table() { return const_cast<Uint8*>(SDL_GetKeyboardState(nullptr)); }
  int32_t scancode_;
};

}  // namespace policytest
