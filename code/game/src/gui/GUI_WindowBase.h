// The base of every window, panel, strip and dialog: a button list with
// owned child windows, a parent, and the flags that decide how the window
// manager treats it (visible, modal, full-screen, whether it claims the
// mouse and takes clicks). Top-level windows register with the window
// manager, which processes, clicks and draws them in stack order; children
// are processed, clicked and drawn by their parent.
//
// Nothing deletes a window it does not own: a window that wants to go
// (itself, a dialog it closes, the single instance it replaces) asks
// GUI_WindowManager::DeleteWindow, which deletes late while input or drawing
// is being dispatched. A window that exists at most once derives from
// GUI_SingleInstance, which keeps its PTheWindow.
//
// Windows and the game's objects. A new game, a turn (ministers and donors
// come and go, and the autosave reads the whole game back) and a load let
// the simulation's objects go; before each, and when a game is released,
// the game flow closes every window whose BCloseOnRestart is set, through
// the shell (SIM_Presenter::CloseGameWindows, which runs the manager's
// CloseOnRestart). The flag is set by default, so a window that may hold a
// simulation pointer needs nothing. A window clears it in its constructor
// only when it holds nothing of the game (a message's text, the update
// check's progress, file names), when the flow closes and rebuilds it itself
// (the main screen's four widgets), or when a game mode owns it and puts it
// on the stacks while current (the load-game list): the manager must never
// delete those. A window opened by a turn's job (an attack report, game
// over, an achievement) meets that turn's autosave read-back: to outlive it,
// it keeps copies of what it shows and clears the flag. No window's
// destructor reads simulation data: by then the objects may be gone.
#pragma once

#include "GUI_ButtonList.h"
#include "GUI_WindowManager.h"

#include <cstdint>
#include <vector>

class GUI_WindowBase : public GUIButtonList {
 public:
  using GUI_BaseElement::SetPosition;
  using GUIButtonList::CheckClick;

  GUI_WindowBase();
  ~GUI_WindowBase() override;

  bool CheckClick(float x, float y) override;
  // The buttons, when visible.
  void Draw() override;
  void Resize() override;
  // Clip-aware: a clipped window holds only points inside both rectangles.
  bool PtInside(float x, float y) const override;
  // Appends the button and becomes its owner.
  void AddButton(GUI_ButtonBase* button) override;
  void ProcessInput() override;
  virtual void HandleCharacter(char) {}
  virtual void HandleCharacter(wchar_t) {}
  virtual void HandleKey(uint32_t) {}
  // A click on the window itself: the tutorial hears its name.
  virtual void Click();
  virtual bool CheckRightClick(float x, float y);
  virtual bool IsDialog() const { return false; }
  // Escape asks the top full-screen window to close: true when the window
  // took the request itself (it may stay open to ask the player first, and
  // close itself later); false to let the window manager delete it.
  virtual bool AskToClose() { return false; }
  // While this window stands, the map's Escape closes nothing at all: not
  // the window, not a dialog above it (an ending the player leaves only by
  // the window's own buttons). Such a window refuses AskToClose as well.
  virtual bool HoldsEscape() const { return false; }
  // The game changed (GUI_Host::CHANGE bits): a window that shows such a
  // thing refreshes itself. Its children are told after it, those it still
  // has once it is done.
  virtual void OnGameChanged(uint32_t /*what*/) {}
  virtual bool MouseInside() const;
  // A drag has ended.
  virtual void Drop() {}
  virtual void MouseWheelUp();
  virtual void MouseWheelDown();
  virtual void MakeTopmost();
  virtual void StartDragging();
  virtual void ProcessDrag();
  // The player leaves what is on screen for a details window. A window
  // that comes back afterwards closes itself (late) and answers how; a
  // details window closes and hands on the way back it carries. By default
  // the window stays and answers nothing.
  virtual GUI_WayBack LeaveForDetails() { return {}; }
  // What the window draws itself, not through an element, for the player
  // to read (a chart's lines, a pie), appended as rectangles: a tutorial
  // note that explains the window keeps it in view. Nothing by default.
  virtual void AddDrawnContent(std::vector<RECT>* /*content*/) const {}
  // A window opened in place of windows left for it carries their way back;
  // when it goes, the window manager keeps it until nothing is in the way
  // (GUI_WindowManager::ComeBackWhenClear). One given to a window that
  // carries one already waits at once.
  void CarryWayBack(GUI_WayBack back);
  GUI_WayBack TakeWayBack();

  // On top of the full-screen stack (BFullScreen) or of the window stack.
  void AddToGUI();
  // Off the full-screen and window stacks; the window can come back.
  void RemoveFromGUI();
  void SetModal(bool modal);
  void MakeFullScreenWindow();

  // The child leaves its old parent; this window deletes it from now on.
  void AddChild(GUI_WindowBase* child);
  // Gives the child up without deleting it.
  void RemoveChild(GUI_WindowBase* child);
  void KillChildren();
  // The visible children in order, later ones above.
  void DrawChildren();
  void ResizeChildren();

  // The nearest window of that kind above this one (its parent, the
  // parent's parent, ...), or null while it stands on its own: how a panel
  // reads its window's layout, whichever window of the kind is open.
  template <class T>
  T* Ancestor() const {
    for (GUI_WindowBase* up = PParent; up; up = up->PParent)
      if (T* found = dynamic_cast<T*>(up)) return found;
    return nullptr;
  }

  void SetClipRect(RECT clip);
  void SetCursorClickable();
  // Queues text at (left + x, top + y) in the colour word.
  void AddText(const char* text, float x, float y, uint32_t colour);

  bool BDragging = false;
  bool BDraggable = false;
  float DragOffsetX = 0.0f;
  float DragOffsetY = 0.0f;
  int32_t BKilled = 0;                    // 1 while waiting in the manager's deletion list
  std::vector<GUI_WindowBase*> Children;  // owned: deleted with this window
  bool BVisible = true;
  GUI_WindowBase* PParent = nullptr;  // not owned
  bool BModal = false;
  bool BClaimsMouse = true;
  bool BConsumesClicks = true;
  bool BTopOnClick = true;
  bool BFullScreen = false;
  bool BCloseOnRestart = true;  // closed when the game's objects go (above)
  bool BClipped = false;
  RECT ClipRect = {0, 0, 0, 0};

  // No button of this window or its children is hovered: a window above
  // has the mouse, or a modal window stands over it.
  void ClearHover();

 private:
  GUI_WayBack wayBack_;
};
