#include "GUI_Host.h"

#include "GEngine.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

namespace {

GUI_Host gDefaultHost;
GUI_Host* gInstalledHost = nullptr;

}  // namespace

void GUI_Host::SetFont(int32_t font) {
  if (font < 0 || font >= kFontCount) return;
  GetTextEngine()->SetCurrentFont(kFontNames[font]);
}

void GUI_Host::SetKeyboardHandler(GUI_WindowBase* window) {
  TalmericAssert(window != nullptr, __FILE__, __LINE__, "pwin");
  if (window) keyboardHandler_ = window;
}

void GUI_Host::FreeKeyboardHandler(GUI_WindowBase* window) {
  TalmericAssert(window != nullptr, __FILE__, __LINE__, "pwin");
  if (window && keyboardHandler_ == window) keyboardHandler_ = nullptr;
}

bool GUI_Host::CheckClick() { return GUI_GetWindowManager()->CheckClick(); }

bool GUI_Host::CheckRightClick() { return GUI_GetWindowManager()->CheckRightClick(); }

void GUI_Host::MouseWheelUp() { GUI_GetWindowManager()->MouseWheelUp(); }

void GUI_Host::MouseWheelDown() { GUI_GetWindowManager()->MouseWheelDown(); }

void GUI_Host::HandleKey(uint32_t scancode) {
  if (keyboardHandler_) keyboardHandler_->HandleKey(scancode);
}

void GUI_Host::HandleCharacter(char c) {
  if (keyboardHandler_) keyboardHandler_->HandleCharacter(c);
}

void GUI_Host::HandleCharacter(wchar_t c) {
  if (keyboardHandler_) keyboardHandler_->HandleCharacter(c);
}

void GUI_Host::DrawGameMode() { GUI_GetWindowManager()->Draw(); }

int32_t GUI_Host::RenderTargetWidth() const {
  return GEngine::GetRenderTargetDimension(GEngine::GetEngine()->GetWidth());
}

int32_t GUI_Host::RenderTargetHeight() const {
  return GEngine::GetRenderTargetDimension(GEngine::GetEngine()->GetHeight());
}

GUI_Host* GUI_GetHost() { return gInstalledHost ? gInstalledHost : &gDefaultHost; }

void GUI_SetHost(GUI_Host* host) { gInstalledHost = host; }
