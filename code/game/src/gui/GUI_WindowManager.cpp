#include "GUI_WindowManager.h"

#include "APP_Input.h"
#include "GUI_ButtonList.h"
#include "GUI_WindowBase.h"

#include <algorithm>

bool GUI_WindowManager::_active = false;

namespace {

using WindowList = std::vector<GUI_WindowBase*>;

void Unlist(WindowList& list, const GUI_WindowBase* window) {
  list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

bool Holds(const WindowList& list, const GUI_WindowBase* window) {
  return std::find(list.begin(), list.end(), window) != list.end();
}

// The window, then each child it still has once it has heard: a refresh
// may rebuild its children, and those it let go hear nothing.
void TellTree(GUI_WindowBase* window, uint32_t what) {
  if (window->BKilled == 1) return;
  window->OnGameChanged(what);
  const WindowList children = window->Children;
  for (GUI_WindowBase* child : children)
    if (Holds(window->Children, child)) TellTree(child, what);
}

bool VisibleDialog(const GUI_WindowBase* window) { return window->BVisible && window->IsDialog(); }

float MouseX() { return GetInput()->MouseX; }
float MouseY() { return GetInput()->MouseY; }

using ClickOp = bool (GUI_WindowBase::*)(float x, float y);

// Where the pointer stands for what is out of reach: no window is there.
constexpr float kNowhere = -1.0e6f;

// Offers a click at the mouse to the windows of a stack from the top until
// one takes it (with `dialogsOnly`, to its visible dialogs alone); the
// window that took it, or null.
GUI_WindowBase* OfferFromTop(const WindowList& stack, ClickOp click, bool dialogsOnly) {
  const float x = MouseX(), y = MouseY();
  const WindowList windows = stack;
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (!Holds(stack, *it) || (dialogsOnly && !VisibleDialog(*it))) continue;
    if (((*it)->*click)(x, y)) return *it;
  }
  return nullptr;
}

// A left or right click: a modal window swallows it, and only the top one
// is asked (the windows under it look out of reach, so they take nothing
// either); over a full-screen window the dialogs come first, then the
// full-screen windows, and the click is swallowed too; otherwise the window
// stack, and the game mode hears whether a window took it. `taker` is the
// window that took it (the top modal window for every click), or null.
bool OfferClick(GUI_WindowManager& manager, ClickOp click, const GUI_WindowBase** taker) {
  *taker = nullptr;
  if (!manager.ModalWindows.empty()) {
    GUI_WindowBase* top = manager.ModalWindows.back();
    *taker = top;
    (top->*click)(MouseX(), MouseY());
    return true;
  }
  if (manager.FullScreenWindows.empty()) {
    *taker = OfferFromTop(manager.Windows, click, false);
    return *taker != nullptr;
  }
  *taker = OfferFromTop(manager.Windows, click, true);
  if (!*taker) *taker = OfferFromTop(manager.FullScreenWindows, click, false);
  return true;
}

// Some controls light by the pointer as they draw (a picture button, a
// list row): a window out of reach draws with the pointer away.
void DrawWithPointer(GUI_WindowBase* window) {
  GUI_WindowManager::PointerFor pointer(window);
  window->Draw();
}

}  // namespace

GUI_WindowManager::PointerFor::PointerFor(const GUI_BaseElement* element) {
  if (!GUI_GetWindowManager()->OutOfReach(element)) return;
  APP_Input* input = GetInput();
  away_ = true;
  x_ = input->MouseX;
  y_ = input->MouseY;
  input->MouseX = kNowhere;
  input->MouseY = kNowhere;
}

GUI_WindowManager::PointerFor::~PointerFor() {
  if (!away_) return;
  APP_Input* input = GetInput();
  input->MouseX = x_;
  input->MouseY = y_;
}

GUI_WindowManager::Dispatch::Dispatch() { ++GUI_GetWindowManager()->dispatchDepth_; }

GUI_WindowManager::Dispatch::~Dispatch() {
  GUI_WindowManager* manager = GUI_GetWindowManager();
  if (--manager->dispatchDepth_ == 0) manager->PruneDeadWindows();
}

GUI_WindowManager::GUI_WindowManager() { _active = true; }

GUI_WindowManager::~GUI_WindowManager() { _active = false; }

void GUI_WindowManager::Release() {
  {
    Dispatch dispatch;
    for (WindowList* stack : {&ModalWindows, &Windows, &FullScreenWindows}) {
      const WindowList windows = *stack;
      for (GUI_WindowBase* window : windows) DeleteWindow(window);
    }
  }
  DeathList.clear();
  Windows.clear();
  ModalWindows.clear();
  FullScreenWindows.clear();
  waysBack_.clear();
}

void GUI_WindowManager::AddWindow(GUI_WindowBase* window, bool top) {
  RemoveWindow(window);
  if (top) {
    Windows.push_back(window);
  } else {
    Windows.insert(Windows.begin(), window);
  }
}

void GUI_WindowManager::RemoveWindow(GUI_WindowBase* window) { Unlist(Windows, window); }

void GUI_WindowManager::RemoveModal(GUI_WindowBase* window) { Unlist(ModalWindows, window); }

void GUI_WindowManager::RemoveFullscreen(GUI_WindowBase* window) {
  Unlist(FullScreenWindows, window);
}

void GUI_WindowManager::RemoveFromDeath(GUI_WindowBase* window) { Unlist(DeathList, window); }

void GUI_WindowManager::MakeModalTopmost(GUI_WindowBase* window) {
  RemoveModal(window);
  ModalWindows.push_back(window);
}

void GUI_WindowManager::MakeBottomFullscreen(GUI_WindowBase* window) {
  RemoveFullscreen(window);
  FullScreenWindows.insert(FullScreenWindows.begin(), window);
}

void GUI_WindowManager::MakeTopmost(GUI_WindowBase* window) {
  if (!Holds(Windows, window)) return;
  AddWindow(window, true);
  if (window->BFullScreen) {
    RemoveFullscreen(window);
    AddFullscreen(window);
  }
  if (window->BModal) MakeModalTopmost(window);
}

void GUI_WindowManager::KillWindow(GUI_WindowBase* window) {
  // A second kill would delete the window twice.
  if (!window || window->BKilled == 1) return;
  DeathList.push_back(window);
  window->BKilled = 1;
}

void GUI_WindowManager::PruneDeadWindows() {
  // Deletions asked for by the destructors themselves wait in the list too.
  ++dispatchDepth_;
  while (!DeathList.empty()) {
    GUI_WindowBase* window = DeathList.front();
    DeathList.erase(DeathList.begin());
    window->BKilled = 0;
    delete window;
  }
  --dispatchDepth_;
}

void GUI_WindowManager::DeleteWindow(GUI_WindowBase* window) {
  if (!window) return;
  if (dispatchDepth_ == 0) {
    delete window;
    return;
  }
  if (window->BKilled == 1) return;
  window->BVisible = false;
  RemoveWindow(window);
  RemoveFullscreen(window);
  RemoveModal(window);
  KillWindow(window);
}

void GUI_WindowManager::ProcessInput() {
  Dispatch dispatch;
  // What was left for a details window comes back before the windows get
  // their input.
  ComeBackIfClear();
  if (!ModalWindows.empty()) {
    const WindowList modal = ModalWindows;
    for (auto it = modal.rbegin(); it != modal.rend(); ++it) {
      if (!Holds(ModalWindows, *it)) continue;
      // The modal windows under the top one go on with their own work, but
      // the mouse is taken and the pointer away for them: a tab lit, or a
      // tooltip shown, under a note would promise a click that never comes.
      if (OutOfReach(*it)) GetInput()->MouseTaken = true;
      PointerFor pointer(*it);
      (*it)->ProcessInput();
    }
    // A modal window holds the whole mouse, inside it or not: the screen
    // below (the map's icons, their lines and the cluster's panel) must not
    // light up and draw its labels over the dialog waiting for an answer,
    // and what was lit there when the modal window came goes out.
    GetInput()->MouseTaken = true;
    const WindowList windows = Windows;
    for (GUI_WindowBase* window : windows)
      if (Holds(Windows, window) && !Holds(ModalWindows, window)) window->ClearHover();
  } else if (!FullScreenWindows.empty()) {
    GUI_WindowBase* top = FullScreenWindows.back();
    const WindowList windows = Windows;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
      if (Holds(Windows, *it) && VisibleDialog(*it)) (*it)->ProcessInput();
    if (Holds(FullScreenWindows, top) && !top->IsDialog()) top->ProcessInput();
  } else {
    const WindowList windows = Windows;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
      if (Holds(Windows, *it)) (*it)->ProcessInput();
  }
}

bool GUI_WindowManager::CheckClick() {
  Dispatch dispatch;
  return OfferClick(*this, &GUI_WindowBase::CheckClick, &lastClickTaker_);
}

bool GUI_WindowManager::CheckRightClick() {
  Dispatch dispatch;
  const GUI_WindowBase* taker = nullptr;
  return OfferClick(*this, &GUI_WindowBase::CheckRightClick, &taker);
}

// The top modal window; else the topmost visible dialog under the mouse;
// else the full-screen window on show (the top one) when the mouse is in
// it; else the topmost visible window under the mouse.
GUI_WindowBase* GUI_WindowManager::WheelTarget() const {
  if (!ModalWindows.empty()) return ModalWindows.back();
  for (auto it = Windows.rbegin(); it != Windows.rend(); ++it)
    if (VisibleDialog(*it) && (*it)->MouseInside()) return *it;
  if (!FullScreenWindows.empty() && FullScreenWindows.back()->MouseInside())
    return FullScreenWindows.back();
  for (auto it = Windows.rbegin(); it != Windows.rend(); ++it)
    if ((*it)->BVisible && (*it)->MouseInside()) return *it;
  return nullptr;
}

void GUI_WindowManager::MouseWheelUp() {
  Dispatch dispatch;
  if (GUI_WindowBase* target = WheelTarget()) target->MouseWheelUp();
}

void GUI_WindowManager::MouseWheelDown() {
  Dispatch dispatch;
  if (GUI_WindowBase* target = WheelTarget()) target->MouseWheelDown();
}

void GUI_WindowManager::DrawFullscreenWindows() {
  GUI_WindowBase* top = FullScreenWindows.back();
  const WindowList windows = Windows;
  DrawWithPointer(top);
  for (GUI_WindowBase* window : windows)
    if (Holds(Windows, window) && VisibleDialog(window) && !window->BFullScreen)
      DrawWithPointer(window);
}

void GUI_WindowManager::Draw() {
  Dispatch dispatch;
  if (!FullScreenWindows.empty()) {
    DrawFullscreenWindows();
    return;
  }
  // Dialogs lie above ordinary windows, whatever their order in the stack.
  const WindowList windows = Windows;
  for (GUI_WindowBase* window : windows)
    if (Holds(Windows, window) && window->BVisible && !window->IsDialog() && !window->BDragging)
      DrawWithPointer(window);
  for (GUI_WindowBase* window : windows)
    if (Holds(Windows, window) && VisibleDialog(window) && !window->BDragging)
      DrawWithPointer(window);
}

void GUI_WindowManager::Resize() {
  Dispatch dispatch;
  for (WindowList* stack : {&FullScreenWindows, &Windows}) {
    const WindowList windows = *stack;
    for (GUI_WindowBase* window : windows)
      if (Holds(*stack, window)) window->Resize();
  }
}

bool GUI_WindowManager::DialogActive() const {
  return std::any_of(Windows.begin(), Windows.end(),
                     [](const GUI_WindowBase* window) { return window->IsDialog(); });
}

bool GUI_WindowManager::CloseTopDialog() {
  for (auto it = Windows.rbegin(); it != Windows.rend(); ++it) {
    if ((*it)->IsDialog()) {
      DeleteWindow(*it);
      return true;
    }
  }
  return false;
}

void GUI_WindowManager::CloseAllDialogs() {
  // A dialog's destructor may close another of them: every deletion waits
  // for the end of this call.
  Dispatch dispatch;
  WindowList dialogs;
  for (GUI_WindowBase* window : Windows)
    if (window->IsDialog()) dialogs.push_back(window);
  for (GUI_WindowBase* dialog : dialogs) DeleteWindow(dialog);
}

bool GUI_WindowManager::CloseFullscreen() {
  if (FullScreenWindows.empty()) return false;
  GUI_WindowBase* top = FullScreenWindows.back();
  if (!top->AskToClose()) DeleteWindow(top);
  return true;
}

bool GUI_WindowManager::CloseTopDialogOrFullscreen() {
  if (DialogActive()) return CloseTopDialog();
  if (HasFullscreen()) return CloseFullscreen();
  return false;
}

void GUI_WindowManager::NotifyChange(uint32_t what) {
  // A window may close windows as it refreshes: they wait for the end, and
  // one that has left every stack meanwhile hears nothing more.
  Dispatch dispatch;
  WindowList all;
  for (const WindowList* stack : {&Windows, &ModalWindows, &FullScreenWindows})
    for (GUI_WindowBase* window : *stack)
      if (!Holds(all, window)) all.push_back(window);
  for (GUI_WindowBase* window : all) {
    const bool listed =
        Holds(Windows, window) || Holds(ModalWindows, window) || Holds(FullScreenWindows, window);
    if (listed) TellTree(window, what);
  }
}

bool GUI_WindowManager::OutOfReach(const GUI_BaseElement* element) const {
  if (ModalWindows.empty() || !element) return false;
  const GUI_WindowBase* window = dynamic_cast<const GUI_WindowBase*>(element);
  if (const auto* button = dynamic_cast<const GUI_ButtonBase*>(element)) window = button->POwner;
  // An element of no window belongs to the screen under every window.
  if (!window) return true;
  while (window->PParent) window = window->PParent;
  return window != ModalWindows.back();
}

bool GUI_WindowManager::EscapeHeld() const {
  for (const GUI_WindowBase* window : FullScreenWindows)
    if (window->BKilled == 0 && window->HoldsEscape()) return true;
  return false;
}

void GUI_WindowManager::CloseAll() {
  Dispatch dispatch;
  const WindowList windows = Windows;
  for (GUI_WindowBase* window : windows) DeleteWindow(window);
}

void GUI_WindowManager::CloseOnRestart() {
  Dispatch dispatch;
  for (const WindowList& stack : {WindowList(Windows), WindowList(FullScreenWindows)})
    for (GUI_WindowBase* window : stack)
      if (window->BCloseOnRestart) DeleteWindow(window);
}

bool GUI_WindowManager::RemoveCloseOnRestart() {
  for (const WindowList& stack : {WindowList(Windows), WindowList(FullScreenWindows)}) {
    for (GUI_WindowBase* window : stack) {
      if (window->BCloseOnRestart) {
        DeleteWindow(window);
        return true;
      }
    }
  }
  return false;
}

bool GUI_WindowManager::DrawFullscreen() {
  if (FullScreenWindows.empty()) return false;
  Dispatch dispatch;
  DrawFullscreenWindows();
  return true;
}

void GUI_WindowManager::HandleEscapeKey() { CloseTopDialog(); }

void GUI_WindowManager::CloseTopFullScreen(uintptr_t) {
  GUI_WindowManager* manager = GUI_GetWindowManager();
  if (!manager->FullScreenWindows.empty()) manager->DeleteWindow(manager->FullScreenWindows.back());
}

GUI_WindowManager* GUI_GetWindowManager() {
  static GUI_WindowManager manager;
  return &manager;
}

GUI_WayBack GUI_WindowManager::LeaveForDetails() {
  GUI_WayBack first;
  for (WindowList* stack : {&ModalWindows, &Windows, &FullScreenWindows}) {
    const WindowList windows = *stack;
    for (GUI_WindowBase* window : windows) {
      // A window on two stacks is asked once, and one that an earlier
      // answer closed is not asked at all.
      if (!Holds(*stack, window) || (stack != &ModalWindows && Holds(ModalWindows, window)))
        continue;
      const GUI_WayBack back = window->LeaveForDetails();
      if (!back) continue;
      if (first)
        ComeBackWhenClear(back);
      else
        first = back;
    }
  }
  return first;
}

void GUI_WindowManager::GiveWayBack(GUI_WindowBase* opened, GUI_WayBack back) {
  if (opened)
    opened->CarryWayBack(back);
  else
    ComeBackWhenClear(back);
}

void GUI_WindowManager::ComeBackWhenClear(GUI_WayBack back) {
  if (back) waysBack_.push_back(back);
}

void GUI_WindowManager::ComeBackIfClear() {
  if (waysBack_.empty() || DialogActive() || HasFullscreen()) return;
  const std::vector<GUI_WayBack> ways = std::move(waysBack_);
  waysBack_.clear();
  for (const GUI_WayBack& way : ways) way.comeBack(way.value);
}

void GUI_WindowManager::DropWaysBack() {
  waysBack_.clear();
  for (WindowList* stack : {&ModalWindows, &Windows, &FullScreenWindows})
    for (GUI_WindowBase* window : *stack) window->TakeWayBack();
}
