// The credits: a small fixed dialog of eleven rows, a role on the left and
// who filled it on the right, opened from the credits line at the foot of
// the main menu. It holds only its texts, so it stays open whatever the game
// does; it closes with its cross or Escape (the menu closes the top dialog).
#pragma once

#include <cstdint>
#include <string>

#include "GUI_Dialog.h"
#include "GUI_SingleInstance.h"

class GUI_Credits : public GUI_Dialog, public GUI_SingleInstance<GUI_Credits> {
 public:
  static constexpr int32_t kWidth = 756;
  static constexpr int32_t kHeight = 330;
  static constexpr int32_t kRows = 11;
  // The side margin grows by this much for the rows.
  static constexpr float kExtraSideMargin = 20.0f;
  // Row i stands this far below the client area's top, plus i pitches.
  static constexpr int32_t kFirstRowTop = 20;
  static constexpr int32_t kRowPitch = 20;

  // The open credits go (late, through the window manager) and new ones
  // open, centred.
  static void Create();
  // The open credits go, if any.
  static void Close();

  GUI_Credits();
  ~GUI_Credits() override;

  void Draw() override;
  // Centred again on the new screen.
  void Resize() override;

  // Where row i's heading and names start, as the dialog stands now.
  POINT HeadingAt(int32_t row) const;
  POINT NamesAt(int32_t row) const;

  std::string Headings[kRows];
  std::string Names[kRows];
};
