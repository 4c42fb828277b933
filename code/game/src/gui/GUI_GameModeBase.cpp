#include "GUI_GameModeBase.h"

#include "GUI_WindowBase.h"

void GUI_GameModeBase::HandleCharacter(char c) {
  if (keyboardHandler_) keyboardHandler_->HandleCharacter(c);
}

void GUI_GameModeBase::HandleCharacter(wchar_t c) {
  if (keyboardHandler_) keyboardHandler_->HandleCharacter(c);
}

void GUI_GameModeBase::HandleKey(uint32_t scancode) {
  if (keyboardHandler_) keyboardHandler_->HandleKey(scancode);
}

// A text field of a window the old mode hosted must not keep the keys once
// the player has moved on; coming back does not revive it.
void GUI_GameModeBase::Deactivate() { keyboardHandler_ = nullptr; }

void GUI_GameModeBase::FreeKeyboardHandler(GUI_WindowBase* window) {
  if (keyboardHandler_ == window) keyboardHandler_ = nullptr;
}
