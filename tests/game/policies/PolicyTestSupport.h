// What the policy window's tests share, and what tests that change a policy
// through the window need.
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>

#include "GUI_ButtonList.h"
#include "GUI_Message.h"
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

// The open confirmation's button that runs the function, or null.
inline GUI_ButtonBase* ConfirmationButton(GUI_ButtonBase::Callback callback) {
  GUI_ConfirmDialog* dialog = GUI_ConfirmDialog::PTheWindow;
  if (!dialog) return nullptr;
  for (const auto& button : dialog->Buttons)
    if (button->PCallback == callback) return button.get();
  return nullptr;
}

}  // namespace policytest
