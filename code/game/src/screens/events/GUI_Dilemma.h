// The dilemma dialog: one pending dilemma, its description and a framed
// panel per option, each with a button that chooses it. The next-turn
// button and the report's dilemma item open it through the DILEMMA entry
// of the opener table. Closing it without a choice changes nothing: the
// dilemma stays pending and the next-turn button brings it back.
//
// It reads the dilemma and its options while open and closes with the
// game's objects (a load, a new game, a turn).
#pragma once

#include "GUI_Dialog.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"

#include <cstdint>
#include <vector>

class GUI_ButtonText;
class GUI_DilemmaOption;
class SIM_Dilemma;
class SIM_DilemmaOption;

// The game's side of a choice: the option's script runs, the dilemma
// leaves the issue list and the choice is logged under the dilemma's name.
void ChooseDilemmaOption(SIM_DilemmaOption* option);

class GUI_Dilemma : public GUI_Dialog, public GUI_SingleInstance<GUI_Dilemma> {
 public:
  static constexpr int32_t kWidth = 750;
  // Below the description, before the first option's panel.
  static constexpr int32_t kOptionsGap = 20;
  // Below the description, in the dialog's height (the panels end 10 px
  // above the bottom margin).
  static constexpr int32_t kDescriptionRoom = 30;
  // The description's inset from the client area.
  static constexpr float kTextLeft = 10.0f;
  static constexpr float kTextTop = 10.0f;

  // Replaces the open dilemma dialog with one for the dilemma. No screen
  // transition: the dialog opens over whatever is showing.
  static void Create(SIM_Dilemma* dilemma);
  // The open dilemma dialog goes (late, while input or drawing is
  // dispatched); nothing when none is open.
  static void Close();
  // The wrapping widths of the dilemma's and of an option's description.
  static int32_t DescriptionWidth();
  static int32_t OptionTextWidth();
  // The dialog's height for a description and option descriptions that wrap
  // to those many pixels.
  static int32_t HeightFor(int32_t descriptionHeight, const std::vector<int32_t>& optionHeights);

  explicit GUI_Dilemma(SIM_Dilemma* dilemma);

  void Draw() override;
  // Measured again, centred and the panels stacked.
  void Resize() override;

  std::vector<GUI_DilemmaOption*> Options;  // children, in the dilemma's order
  SIM_Dilemma* PDilemma = nullptr;          // not owned

 private:
  void Layout();
};

class GUI_DilemmaOption : public GUI_WindowBase {
 public:
  // The name and the description start this far in from the panel's
  // left and top.
  static constexpr int32_t kTextLeft = 20;
  static constexpr int32_t kNameTop = 16;
  static constexpr int32_t kDescriptionTop = 40;
  // The panel is this much taller than its description.
  static constexpr int32_t kChromeHeight = 60;
  // The frame sits inside the panel, off its left, right and bottom edges.
  static constexpr int32_t kInnerLeft = 5;
  static constexpr int32_t kInnerRight = 1;
  static constexpr int32_t kInnerBottom = 5;
  static constexpr float kFrameCorner = 32.0f;
  // The select button, from the panel's top-right corner.
  static constexpr int32_t kButtonLeft = 150;
  static constexpr int32_t kButtonRight = 20;
  static constexpr int32_t kButtonTop = 10;
  static constexpr int32_t kButtonBottom = 40;
  static constexpr int32_t kTooltipDelay = 60;

  explicit GUI_DilemmaOption(SIM_DilemmaOption* option);

  // The select button's callback; the value is the option's panel. The
  // option is chosen, the dialog closes, then the report and the top strip
  // show what is left.
  static void Select(uintptr_t value);

  void Draw() override;
  void Resize() override;

  SIM_DilemmaOption* POption = nullptr;     // not owned
  GUI_ButtonText* PSelectButton = nullptr;  // one of the buttons
  RECT InnerRect = {0, 0, 0, 0};
  GUI_WindowBackground Frame;
};
