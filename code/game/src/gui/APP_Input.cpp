#include "APP_Input.h"

#include "GUI_Host.h"
#include "GUI_WindowManager.h"

// Each event is handled inside a dispatch of the window manager: a window
// that closes itself in a button's callback or a key handler is deleted
// once the event has been handled, never under its own feet.

void APP_Input::Process() {
  PWindowUnderMouse = nullptr;
  GUI_InputManager::Process();
  MouseTaken = false;
}

void APP_Input::MouseWheelUp() {
  GUI_WindowManager::Dispatch dispatch;
  GUI_GetHost()->MouseWheelUp();
}

void APP_Input::MouseWheelDown() {
  GUI_WindowManager::Dispatch dispatch;
  GUI_GetHost()->MouseWheelDown();
}

void APP_Input::LeftMouseDown() {
  GUI_InputManager::LeftMouseDown();
  GUI_WindowManager::Dispatch dispatch;
  GUI_GetHost()->CheckClick();
}

void APP_Input::RightMouseDown() {
  GUI_WindowManager::Dispatch dispatch;
  GUI_GetHost()->CheckRightClick();
}

void APP_Input::ProcessKey(uint32_t scancode) {
  GUI_WindowManager::Dispatch dispatch;
  GUI_GetHost()->HandleKey(scancode);
}

void APP_Input::ProcessCharacter(char c) {
  GUI_WindowManager::Dispatch dispatch;
  GUI_GetHost()->HandleCharacter(c);
}

void APP_Input::ProcessCharacter(wchar_t c) {
  GUI_WindowManager::Dispatch dispatch;
  GUI_GetHost()->HandleCharacter(c);
}

APP_Input* GetInput() {
  static APP_Input input;
  return &input;
}
