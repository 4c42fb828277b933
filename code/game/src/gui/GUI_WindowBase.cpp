/*
 * Shared behaviour of a window in a tree: input, clicks and wheel steps enter at a top-level
 * window and are passed down through Children, while stacking, modality and late deletion are left
 * to the window manager. The walks that run callbacks go over a copy of Children, so a callback
 * may change the list without breaking the loop. PParent and the parent's Children must agree,
 * because destruction relies on that link to unlist a child. Dragging moves a window under the
 * cursor for a time and gives it up on release.
 */
#include "GUI_WindowBase.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_WindowManager.h"
#include "NonWindowsUtils.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

#include <algorithm>

namespace {

// Erases every occurrence; a window that is not listed changes nothing.
void Unlist(std::vector<GUI_WindowBase*>& list, const GUI_WindowBase* window) {
  list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

}  // namespace

GUI_WindowBase::GUI_WindowBase() = default;

GUI_WindowBase::~GUI_WindowBase() {
  // At program exit the manager may be gone before its windows: then only
  // the window's own lists are let go.
  if (!GUI_WindowManager::_active) return;
  GUI_WindowManager* manager = GUI_GetWindowManager();
  manager->ComeBackWhenClear(wayBack_);
  // BKilled is still 1 when a parent deletes a child that waits on the deletion list; leaving the
  // list here keeps PruneDeadWindows() from deleting it again. PruneDeadWindows() resets the flag
  // before its own deletes.
  if (BKilled == 1) manager->RemoveFromDeath(this);
  manager->RemoveFullscreen(this);
  manager->RemoveWindow(this);
  if (PParent) PParent->RemoveChild(this);
  KillChildren();
  if (BModal) manager->RemoveModal(this);
  ClearRelatives();
  // A key must never reach a deleted window.
  GUI_GetHost()->FreeKeyboardHandler(this);
}

void GUI_WindowBase::CarryWayBack(GUI_WayBack back) {
  // A way back already carried is queued rather than overwritten; an empty one is ignored by the
  // manager.
  GUI_GetWindowManager()->ComeBackWhenClear(wayBack_);
  wayBack_ = back;
}

GUI_WayBack GUI_WindowBase::TakeWayBack() {
  const GUI_WayBack back = wayBack_;
  // Once emptied, the destructor has nothing left to queue, so the way back cannot run twice.
  wayBack_ = {};
  return back;
}

bool GUI_WindowBase::CheckClick(float x, float y) {
  if (!BVisible) return false;
  // Raising comes before any button or child sees the click. For a window that is not on the
  // window stack, the manager's MakeTopmost() does nothing.
  if (PtInside(x, y) && BTopOnClick) MakeTopmost();
  if (GUIButtonList::CheckClick()) return true;
  const std::vector<GUI_WindowBase*> children = Children;
  for (GUI_WindowBase* child : children)
    if (child->CheckClick(x, y)) return true;
  // Even with no button hit, a click inside is taken, so windows lower in the stack are not
  // offered it.
  if (BConsumesClicks || BTopOnClick) return PtInside(x, y);
  return false;
}

void GUI_WindowBase::Draw() {
  // Children are not drawn here; DrawChildren() does that.
  if (BVisible) DrawButtons();
}

void GUI_WindowBase::Resize() {
  const std::vector<GUI_WindowBase*> children = Children;
  for (GUI_WindowBase* child : children) child->Resize();
}

bool GUI_WindowBase::PtInside(float x, float y) const {
  if (BClipped) {
    RECT visible;
    // An empty overlap of clip and window means no point is inside.
    if (!IntersectRect(&visible, &ClipRect, &Rect)) return false;
    if (!PtInRect(&visible, POINT{static_cast<int32_t>(x), static_cast<int32_t>(y)})) return false;
  }
  return GUI_BaseElement::PtInside(x, y);
}

void GUI_WindowBase::AddButton(GUI_ButtonBase* button) {
  GUIButtonList::AddButton(button);
  // The manager's OutOfReach() finds a button's window through POwner.
  if (button) button->POwner = this;
}

void GUI_WindowBase::ProcessInput() {
  if (!BVisible) return;
  APP_Input* input = GetInput();
  if (input->MouseTaken) {
    // A window above has the mouse: none of these buttons stays lit.
    ClearHover();
    return;
  }
  if (BDraggable) ProcessDrag();
  const std::vector<GUI_WindowBase*> children = Children;
  // Once one child takes the mouse, the siblings after it only clear their hover.
  for (GUI_WindowBase* child : children) child->ProcessInput();
  GUIButtonList::ProcessInput();
  if (BClaimsMouse && MouseInside()) {
    input->MouseTaken = true;
    input->PWindowUnderMouse = this;
  }
}

void GUI_WindowBase::ClearHover() {
  ClearStates();
  for (GUI_WindowBase* child : Children) child->ClearHover();
}

void GUI_WindowBase::Click() { GUI_GetHost()->NotifyTutorial(Name); }

bool GUI_WindowBase::CheckRightClick(float x, float y) {
  if (!BVisible) return false;
  const std::vector<GUI_WindowBase*> children = Children;
  for (GUI_WindowBase* child : children)
    if (child->CheckRightClick(x, y)) return true;
  return false;
}

bool GUI_WindowBase::MouseInside() const {
  const APP_Input* input = GetInput();
  return PtInside(input->MouseX, input->MouseY);
}

void GUI_WindowBase::MouseWheelUp() {
  const std::vector<GUI_WindowBase*> children = Children;
  for (GUI_WindowBase* child : children)
    if (child->BVisible) child->MouseWheelUp();
}

void GUI_WindowBase::MouseWheelDown() {
  const std::vector<GUI_WindowBase*> children = Children;
  for (GUI_WindowBase* child : children)
    if (child->BVisible) child->MouseWheelDown();
}

void GUI_WindowBase::MakeTopmost() { GUI_GetWindowManager()->MakeTopmost(this); }

void GUI_WindowBase::StartDragging() {
  GUI_Cursor* cursor = GUI_GetCursor();
  TalmericAssert(!cursor->IsDragging(), "code/game/src/GUI_WindowBase", 356,
                 "!GUI_GetCursor()->IsDragging()");
  BDragging = true;
  // This clears PParent, so it must run before the cursor becomes the parent.
  if (PParent) PParent->RemoveChild(this);
  // The cursor draws the window above everything while it is dragged, but
  // does not own it.
  cursor->Children.push_back(this);
  PParent = cursor;
  const APP_Input* input = GetInput();
  // The grab point stays fixed: mouse 130 over left 100 gives offset 30, so mouse 150 later puts
  // left at 120.
  DragOffsetX = input->MouseX - Rect.left;
  DragOffsetY = input->MouseY - Rect.top;
}

void GUI_WindowBase::ProcessDrag() {
  const APP_Input* input = GetInput();
  GUI_Cursor* cursor = GUI_GetCursor();
  if (BDragging && input->BLeftDown) {
    const GEngine* engine = GEngine::GetEngine();
    int32_t left = static_cast<int32_t>(input->MouseX - DragOffsetX);
    if (left < 0) left = 0;
    // On a screen 1000 wide, a window 300 wide stops at left 700. The right edge is checked last,
    // so one 1200 wide gets left -200.
    if (left > engine->GetWidth() - Width) left = engine->GetWidth() - Width;
    int32_t top = static_cast<int32_t>(input->MouseY - DragOffsetY);
    if (top < 0) top = 0;
    if (top > engine->GetHeight() - Height) top = engine->GetHeight() - Height;
    Rect = {left, top, left + Width, top + Height};
  } else if (BDragging) {
    BDragging = false;
    // Drop() runs with BDragging already false but the cursor still as PParent. Afterwards the
    // window has no parent; the one it had before the drag is not restored.
    Drop();
    Unlist(cursor->Children, this);
    PParent = nullptr;
  } else if (input->BLeftDown && MouseInside() && !cursor->IsDragging()) {
    StartDragging();
  }
  if (!Relatives.empty()) UpdateRelatives();
}

void GUI_WindowBase::AddToGUI() {
  GUI_WindowManager* manager = GUI_GetWindowManager();
  // Leaving both stacks first means a repeated call only raises the window, and a changed
  // BFullScreen leaves no entry on the other stack.
  manager->RemoveFullscreen(this);
  manager->RemoveWindow(this);
  if (BFullScreen) {
    manager->AddFullscreen(this);
  } else {
    manager->AddWindow(this, true);
  }
}

void GUI_WindowBase::RemoveFromGUI() {
  GUI_WindowManager* manager = GUI_GetWindowManager();
  // The modal list is untouched; SetModal(false) takes the window off it.
  manager->RemoveFullscreen(this);
  manager->RemoveWindow(this);
}

void GUI_WindowBase::SetModal(bool modal) {
  BModal = modal;
  if (modal) {
    GUI_GetWindowManager()->AddModal(this);
  } else {
    GUI_GetWindowManager()->RemoveModal(this);
  }
}

void GUI_WindowBase::MakeFullScreenWindow() {
  const GEngine* engine = GEngine::GetEngine();
  GUIButtonList::SetPosition(0.0f, 0.0f, static_cast<float>(engine->GetWidth()),
                             static_cast<float>(engine->GetHeight()));
  GUI_WindowManager* manager = GUI_GetWindowManager();
  manager->AddFullscreen(this);
  // Dialogs are found on the window stack, so this window would be closed too if it were a dialog
  // listed there.
  manager->CloseAllDialogs();
}

void GUI_WindowBase::AddChild(GUI_WindowBase* child) {
  if (!child) return;
  // Adding a child again to the same parent moves it to the end, where it draws above its
  // siblings.
  if (child->PParent) child->PParent->RemoveChild(child);
  Children.push_back(child);
  child->PParent = this;
}

void GUI_WindowBase::RemoveChild(GUI_WindowBase* child) {
  child->PParent = nullptr;
  Unlist(Children, child);
  RemoveRelative(child);
}

// Each child's destructor takes itself out of the list.
void GUI_WindowBase::KillChildren() {
  while (!Children.empty()) {
    GUI_WindowBase* child = Children.back();
    // An entry whose parent is another window is dropped, not deleted: its destructor would unlist
    // it from that parent and leave a dangling pointer here.
    if (child->PParent != this) {
      Children.pop_back();
      continue;
    }
    delete child;
  }
}

void GUI_WindowBase::DrawChildren() {
  const std::vector<GUI_WindowBase*> children = Children;
  for (GUI_WindowBase* child : children)
    if (child->BVisible) child->Draw();
}

// Resize() is virtual, so an override that calls ResizeChildren() would recurse without end.
void GUI_WindowBase::ResizeChildren() { Resize(); }

void GUI_WindowBase::SetClipRect(RECT clip) {
  BClipped = true;
  ClipRect = clip;
}

void GUI_WindowBase::SetCursorClickable() {
  GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_HAND);
}

void GUI_WindowBase::AddText(const char* text, float x, float y, uint32_t colour) {
  if (!text) return;
  GetTextEngine()->AddQueueString(text, Rect.left + x, Rect.top + y, colour, 0.0f,
                                  LibTextEngine::ALIGN_LEFT);
}
