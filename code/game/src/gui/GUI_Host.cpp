/*
 * Routes input events, window openings and change notices to the window manager, the
 * keyboard-handler window or an installed opener. Callers reach the virtual members through
 * GUI_GetHost, while the opener table and the quit function are file-level state that stays the
 * same whichever host is installed. An area fills its entry with SetOpener, and OpenWindow then
 * tests the id, the parent and the entry, in that order, before it calls the opener.
 */
#include "GUI_Host.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Presenter.h"
#include "SIM_TutorialPresenter.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

namespace {

GUI_Host gDefaultHost;
GUI_Host* gInstalledHost = nullptr;

// The table of openers, and whether an empty entry's debug line was written.
GUI_Host::Opener gOpeners[GUI_Host::kOpenerCount] = {};
// ClearOpeners resets these flags but SetOpener does not, so an entry emptied again with null
// after its line was written stays silent.
bool gEmptyReported[GUI_Host::kOpenerCount] = {};

// The enum's underlying type is int32_t, so a cast can bring in any number and both ends are
// tested: OPENER_DETAILS is 21 and passes, 22 is refused.
bool IsOpener(GUI_Host::OPENER opener) { return opener >= 0 && opener < GUI_Host::kOpenerCount; }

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
  // A window that has lost the handler to a newer one can still call this without cutting off the
  // newer one's keys. The pointer is not owned, so the holder has to clear it before it is
  // destroyed.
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

void GUI_Host::NotifyTutorial(const std::string& name) { SIM_GetTutorialPresenter()->Notify(name); }

void GUI_Host::SetOpener(OPENER opener, Opener open) {
  TalmericAssert(IsOpener(opener), __FILE__, __LINE__, "opener");
  if (IsOpener(opener)) gOpeners[opener] = open;
}

bool GUI_Host::HasOpener(OPENER opener) { return IsOpener(opener) && gOpeners[opener] != nullptr; }

GUI_WindowBase* GUI_Host::OpenWindow(OPENER opener, uintptr_t value, int32_t tab,
                                     GUI_WindowBase* parent) {
  TalmericAssert(IsOpener(opener), __FILE__, __LINE__, "opener");
  if (!IsOpener(opener)) return nullptr;
  // A panel has nowhere to go without its window.
  const bool placed = !IsPanelOpener(opener) || parent != nullptr;
  TalmericAssert(placed, __FILE__, __LINE__, "parent");
  if (!placed) return nullptr;
  if (Opener open = gOpeners[opener]) return open(value, tab, parent);
  if (!gEmptyReported[opener]) {
    gEmptyReported[opener] = true;
    GetDebug()->Debug("No window opens for %s yet", kOpenerNames[opener]);
  }
  return nullptr;
}

GUI_WindowBase* GUI_Host::OpenLeaving(OPENER opener, uintptr_t value, int32_t tab) {
  GUI_WindowManager* windows = GUI_GetWindowManager();
  // The way back is taken before the new window exists and handed over afterwards. An entry that
  // opens nothing passes null to GiveWayBack.
  const GUI_WayBack back = windows->LeaveForDetails();
  GUI_WindowBase* opened = OpenWindow(opener, value, tab);
  windows->GiveWayBack(opened, back);
  return opened;
}

bool GUI_Host::IsPanelOpener(OPENER opener) {
  return opener == OPENER_MINISTERWIDGET || opener == OPENER_PLEDGE || opener == OPENER_COMPASS;
}

void GUI_Host::ClearOpeners() {
  for (int32_t i = 0; i < kOpenerCount; ++i) {
    gOpeners[i] = nullptr;
    gEmptyReported[i] = false;
  }
}

void GUI_Host::NotifyChange(uint32_t what) { GUI_GetWindowManager()->NotifyChange(what); }

namespace {
GUI_Host::QuitToMenu gQuitToMenu = nullptr;
}  // namespace

void GUI_Host::SetQuitToMainMenu(QuitToMenu quit) { gQuitToMenu = quit; }

void GUI_Host::QuitToMainMenu() {
  // An installed function replaces both steps below. If it later wants them done by calling
  // QuitToMainMenu, it must first set the function to null, or it calls itself again.
  if (gQuitToMenu) {
    gQuitToMenu();
    return;
  }
  SIM_GetPresenter()->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
  SIM_GetGameplay()->Release();
}

void GUI_Host::DrawGameMode() { GUI_GetWindowManager()->Draw(); }

int32_t GUI_Host::RenderTargetWidth() const {
  return GEngine::GetRenderTargetDimension(GEngine::GetEngine()->GetWidth());
}

int32_t GUI_Host::RenderTargetHeight() const {
  return GEngine::GetRenderTargetDimension(GEngine::GetEngine()->GetHeight());
}

GUI_Host* GUI_GetHost() { return gInstalledHost ? gInstalledHost : &gDefaultHost; }

// The keyboard handler is a member of the host, so a window registered with the previous host gets
// no keys from the new one until it registers again.
void GUI_SetHost(GUI_Host* host) { gInstalledHost = host; }
