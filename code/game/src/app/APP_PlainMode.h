// The shell's own game mode, for every id no screen has registered: a white
// screen with the version text where the main menu shows it, and the
// windows above it. Escape closes the top dialog or, with none open, ends
// the program, as the main menu's Escape does.
#pragma once

#include "GUI_GameModeBase.h"

class GUI_Host;

class APP_PlainMode : public GUI_GameModeBase {
 public:
  static constexpr uint32_t kBackground = 0xffffffff;

  void Draw() override;
  void HandleKey(uint32_t scancode) override;
  void ProcessInput() override;
  void CheckClick() override;
  void CheckRightClick() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;
};

// The single plain mode.
APP_PlainMode* APP_GetPlainMode();
// Registers the plain mode for every id of the game, as the screen areas
// register theirs; an area's registration after it takes its ids over.
void APP_RegisterPlainMode(GUI_Host* host);
// True for the accessor the plain mode registers.
bool APP_IsPlainModeAccessor(GUI_GameModeBase* (*accessor)());
