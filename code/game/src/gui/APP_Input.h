// The program's one input object: the interface's input manager with every
// key, character, click and wheel step sent on to the game (the host's
// handlers), and the per-frame record of which window owns the mouse.
#pragma once

#include "GUI_InputManager.h"

class GUI_WindowBase;

class APP_Input : public GUI_InputManager {
 public:
  // Once a frame: forgets the window under the mouse, reads the mouse and
  // frees it for the windows of this frame.
  void Process() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;
  // Marks the left button held, then the game's click.
  void LeftMouseDown() override;
  void RightMouseDown() override;
  void ProcessKey(uint32_t scancode) override;
  void ProcessCharacter(char c) override;
  void ProcessCharacter(wchar_t c) override;

  // Set by the first window of the frame that claims the mouse and has it
  // inside; windows, buttons and widgets processed after it ignore the mouse.
  bool MouseTaken = false;
  // That window; not owned.
  GUI_WindowBase* PWindowUnderMouse = nullptr;
};

// The single input object, built on first use and kept to the end.
APP_Input* GetInput();
