// A panel listing the machine's display modes as clickable rows, with a
// full-screen box and an apply button. A row or the box writes the choice to
// "prefs.ini" at once (through the shell, GUI_Host::WritePrefs); Apply
// closes the panel and asks the shell to start the program again, silently,
// after the frame, so the next start opens in the chosen mode.
//
// Nothing in the game opens it: a caller makes one, gives it a rectangle,
// adds it to a parent or to the window manager, then calls Initialise. It
// reads the engine (modes, the window) and no simulation data. One at a
// time (PTheWindow).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GEngine.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

class GUI_ButtonText;
class GUI_CheckButton;
class GUI_ResolutionStrip;
class GUI_ScrollingWindow;

class GUI_ResolutionPicker : public GUI_WindowBase,
                             public GUI_SingleInstance<GUI_ResolutionPicker> {
 public:
  // The smallest screen the game runs on: smaller modes are not offered.
  static constexpr int32_t kMinimumWidth = 1024;
  static constexpr int32_t kMinimumHeight = 768;
  // Rows the scroll bar assumes before the first arrangement.
  static constexpr int32_t kInitialRows = 16;
  static constexpr int32_t kRowHeight = 24;
  static constexpr int32_t kTooltipDelay = 60;
  static constexpr const char* kApplyKey = "OPTIONS_APPLY_CHANGES";
  static constexpr const char* kApplyTooltipKey = "OPTIONS_APPLY_CHANGES_TT";
  static constexpr const char* kFullScreenKey = "OPTIONS_FULLSCREEN";
  static constexpr const char* kFullScreenTooltipKey = "OPTIONS_FULLSCREEN_TT";

  // Where the modes come from: the engine's list by default; tests offer
  // their own. Null puts the engine's back.
  using ModeSource = std::vector<GEngine::VideoMode> (*)();
  static void SetModeSource(ModeSource source);

  // The panel's pieces for its rectangle.
  struct Layout {
    RECT list, scrollBar, apply, fullScreen;
  };
  static Layout LayoutFor(const RECT& picker);
  // The modes offered from what the display lists: in its order, each mode
  // at least the smallest screen, once (width, height and display).
  static std::vector<GEngine::VideoMode> KeptModes(const std::vector<GEngine::VideoMode>& all);
  // The same width, height and display.
  static bool SameMode(const GEngine::VideoMode& a, const GEngine::VideoMode& b);

  // The desired and current modes are the device's, the flags its windowed
  // flag. Not on the window manager's stacks yet.
  GUI_ResolutionPicker();
  ~GUI_ResolutionPicker() override;

  // The modes, the scroll bar, the apply button (off) and the box; after the
  // panel has its rectangle.
  void Initialise();
  // The modes again from the source, the strips gone, the current mode
  // read again.
  void Populate();
  // The current mode from the device (the window's size while windowed),
  // and the desired mode made the same.
  void RefreshDimensions();
  // The strips from the scroll position down, as many as the list holds.
  void ArrangeIcons();
  // Apply is on while the choice differs from the state the program runs in.
  void UpdateApplyButton();
  // A row's click: the mode becomes the desired one and is written.
  void SelectMode(const GEngine::VideoMode& mode);

  void Draw() override;
  void Resize() override;
  // Anywhere over the panel, a row a step.
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  // The buttons' callbacks.
  static void ApplyChanges(uintptr_t);
  static void Fullscreen(uintptr_t);

  std::vector<GEngine::VideoMode> Modes;
  std::vector<GUI_ResolutionStrip*> Strips;   // children, shown now
  GUI_ScrollingWindow* PScrollBar = nullptr;  // a child
  GEngine::VideoMode DesiredMode;
  bool BDesiredWindowed = true;
  bool BCurrentWindowed = true;
  GEngine::VideoMode CurrentMode;
  GUI_ButtonText* PApplyButton = nullptr;        // one of the buttons
  GUI_CheckButton* PFullScreenButton = nullptr;  // one of the buttons
  RECT ListRect = {0, 0, 0, 0};
  GUI_WindowBackground Background;

 private:
  void DeleteStrips();
};

// One mode's row. A click inside the picker's list chooses its mode.
class GUI_ResolutionStrip : public GUI_WindowBase {
 public:
  static constexpr float kCornerSize = 8.0f;
  static constexpr float kTextLeft = 20.0f;
  static constexpr LibColor kChosen = {255, 255, 255, 255};
  static constexpr LibColor kPlain = {150, 150, 150, 255};

  explicit GUI_ResolutionStrip(const GEngine::VideoMode& mode);
  ~GUI_ResolutionStrip() override;

  bool CheckClick(float x, float y) override;
  void Draw() override;
  void ProcessInput() override;

  int32_t ModeWidth = 0;
  int32_t ModeHeight = 0;
  int32_t ModeDisplay = 0;
  std::string ModeName;
  GUI_WindowBackground Background;

  // The strip last drawn under the mouse; cleared when it goes.
  static GUI_ResolutionStrip* PCurrentMouseover;

  GEngine::VideoMode Mode() const;
};
