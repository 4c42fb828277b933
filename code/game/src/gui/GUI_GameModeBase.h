// A full-screen game mode: the splash screen, the menus, the in-game main
// screen and the rest. Exactly one is current; the shell calls the twelve
// slots below and nothing else. The base keeps the keyboard-handler window,
// so a text field with the focus receives keys and characters in any mode.
#pragma once

#include <cstdint>

class GUI_WindowBase;

class GUI_GameModeBase {
 public:
  GUI_GameModeBase() = default;
  // Modes are single objects that live to the end of the process; nothing
  // deletes one through this base, but a mode may still be a local in a test.
  virtual ~GUI_GameModeBase() = default;
  GUI_GameModeBase(const GUI_GameModeBase&) = delete;
  GUI_GameModeBase& operator=(const GUI_GameModeBase&) = delete;

  // Once a frame, under the renderer lock.
  virtual void Draw() {}
  // Keys and characters go to the keyboard handler when one is set.
  virtual void HandleCharacter(char c);
  virtual void HandleCharacter(wchar_t c);
  virtual void HandleKey(uint32_t scancode);
  // Once a frame before Draw, under the renderer lock.
  virtual void ProcessInput() {}
  virtual void CheckClick() {}
  virtual void CheckRightClick() {}
  // On becoming current, under the renderer lock, after Resize.
  virtual void Activate() {}
  // When another mode has become current, and at shut-down: the keyboard
  // handler goes.
  virtual void Deactivate();
  // On becoming current and after the window's size changed.
  virtual void Resize() {}
  virtual void MouseWheelUp() {}
  virtual void MouseWheelDown() {}

  // Replaces any other handler.
  void SetKeyboardHandler(GUI_WindowBase* window) { keyboardHandler_ = window; }
  // Clears the handler only when it is this window.
  void FreeKeyboardHandler(GUI_WindowBase* window);
  GUI_WindowBase* GetKeyboardHandler() const { return keyboardHandler_; }

 private:
  GUI_WindowBase* keyboardHandler_ = nullptr;  // not owned
};
