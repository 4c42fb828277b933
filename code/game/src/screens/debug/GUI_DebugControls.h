// The developers' inspection panel: three buttons that open the list of
// every grudge, the list of the situations not active and the list of the
// events not fired. Nothing in the game opens it (Create is the only way
// in); the lists read the simulation on the main thread, so it is meant
// for the main screen, while no job runs. Holds nothing of the game itself,
// so it stays open through a turn, a load or a new game.
#pragma once

#include <cstdint>

#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

class GUI_DebugControls : public GUI_WindowBase, public GUI_SingleInstance<GUI_DebugControls> {
 public:
  static constexpr int32_t kWidth = 160;
  static constexpr int32_t kHeight = 500;
  // The panel's left edge this far in from the screen's right edge.
  static constexpr int32_t kFromRight = 150;
  static constexpr float kCornerSize = 15.0f;
  static constexpr int32_t kButtonInset = 20;
  static constexpr int32_t kButtonHeight = 20;
  static constexpr int32_t kButtonsTop = 20;

  // The buttons' values.
  enum SELECTION : int32_t { SELECT_GRUDGES = 0, SELECT_SITUATIONS = 1, SELECT_EVENTS = 2 };
  static constexpr const char* kButtonKeys[3] = {"GRUDGES", "SITUATIONS", "EVENTS"};

  // A panel already open goes; the new one stands on the window stack.
  static void Create();
  static void Close();
  // 0 the grudges, 1 the situations, 2 the events; anything else nothing.
  static void Select(uintptr_t value);

  GUI_DebugControls();
  ~GUI_DebugControls() override;

  void Draw() override;
  void Resize() override;

  GUI_WindowBackground Frame;
};
