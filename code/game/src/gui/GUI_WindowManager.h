// The single keeper of the top-level windows: three stacks (windows, modal
// windows, full-screen windows, bottom first) and the deletion list. The
// current game mode calls its six per-frame operations (ProcessInput,
// CheckClick, CheckRightClick, the two wheel steps and Draw); it decides
// which windows process input, which receive a click or a wheel step, and in
// which order they draw. Child windows never stand here: their parents
// handle them.
//
// While a modal window stands, only the top one is within the pointer's
// reach: it alone takes left and right clicks and wheel steps, and for every
// other window the pointer is nowhere (PointerFor), so nothing that cannot
// be clicked lights, shows a hand or a tooltip, or stays pressed.
//
// Windows are deleted late. While one of the six calls or an input event is
// being handled, DeleteWindow only hides the window, takes it off the stacks
// and puts it on the deletion list; the outermost call deletes it on its way
// out. Every walk goes over a copy of its stack and passes over windows that
// have left the stack meanwhile, so a window may close itself, its parent or
// any other window inside its own callback.
#pragma once

#include <cstdint>
#include <vector>

class GUI_BaseElement;
class GUI_WindowBase;

// How a window the player left for a details window comes back: a call with
// its value. Empty when nothing comes back.
struct GUI_WayBack {
  void (*comeBack)(uintptr_t) = nullptr;
  uintptr_t value = 0;
  explicit operator bool() const { return comeBack != nullptr; }
};

class GUI_WindowManager {
 public:
  // True while the manager exists; window destructors leave its lists only
  // then.
  static bool _active;

  // Held around each of the six per-frame calls and around each input
  // event; the outermost one deletes the killed windows when it ends.
  class Dispatch {
   public:
    Dispatch();
    ~Dispatch();
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;
  };

  // Held around what an element does with the pointer (its input, its
  // drawing): while the element is out of reach, the pointer stands far
  // off the screen for it, and is put back as the holder ends.
  class PointerFor {
   public:
    explicit PointerFor(const GUI_BaseElement* element);
    ~PointerFor();
    PointerFor(const PointerFor&) = delete;
    PointerFor& operator=(const PointerFor&) = delete;

   private:
    bool away_ = false;
    float x_ = 0.0f;
    float y_ = 0.0f;
  };

  GUI_WindowManager();
  // At program exit: the lists go without deleting any window.
  ~GUI_WindowManager();
  GUI_WindowManager(const GUI_WindowManager&) = delete;
  GUI_WindowManager& operator=(const GUI_WindowManager&) = delete;

  // Deletes every registered window (children with them) and every killed
  // one, then clears the lists. The shell calls it in its release order,
  // tests between cases.
  void Release();

  // --- Stacks ----------------------------------------------------------------
  // Every earlier occurrence goes; then on top (or at the bottom).
  void AddWindow(GUI_WindowBase* window, bool top);
  void RemoveWindow(GUI_WindowBase* window);
  void RemoveModal(GUI_WindowBase* window);
  void RemoveFullscreen(GUI_WindowBase* window);
  void RemoveFromDeath(GUI_WindowBase* window);
  void AddModal(GUI_WindowBase* window) { ModalWindows.push_back(window); }
  void AddFullscreen(GUI_WindowBase* window) { FullScreenWindows.push_back(window); }
  void MakeModalTopmost(GUI_WindowBase* window);
  void MakeBottomFullscreen(GUI_WindowBase* window);
  // To the top of every stack it stands on, when it stands on the window
  // stack.
  void MakeTopmost(GUI_WindowBase* window);

  // --- Deletion --------------------------------------------------------------
  // Onto the deletion list; a window already there stays there once.
  void KillWindow(GUI_WindowBase* window);
  // Deletes the killed windows one at a time, so a killed child deleted
  // with its parent has left the list before the walk reaches it.
  void PruneDeadWindows();
  // The one way to delete a window one does not own: at once, or late
  // while a dispatch is running (hidden and off the stacks meanwhile).
  void DeleteWindow(GUI_WindowBase* window);
  bool IsDispatching() const { return dispatchDepth_ > 0; }

  // --- Per frame, from the game mode -----------------------------------------
  void ProcessInput();
  bool CheckClick();
  bool CheckRightClick();
  // The window that took the last left click offered here (the top modal
  // window takes every one while it stands), or null when none did and the
  // game mode had it. Compared, never followed: the click may have closed
  // it.
  const GUI_WindowBase* LastClickTaker() const { return lastClickTaker_; }
  void MouseWheelUp();
  void MouseWheelDown();
  void Draw();
  // After the display size changed: full-screen windows, then the others,
  // bottom to top.
  void Resize();

  // --- Queries and closing ---------------------------------------------------
  bool HasFullscreen() const { return !FullScreenWindows.empty(); }
  // Any dialog on the window stack, visible or not.
  bool DialogActive() const;
  bool CloseTopDialog();
  void CloseAllDialogs();
  // The top full-screen window is asked to close (AskToClose) and deleted
  // unless it took the request itself. False with none open.
  bool CloseFullscreen();
  // The Escape key of a game mode: the top dialog, else the top
  // full-screen window; false when neither was there.
  bool CloseTopDialogOrFullscreen();
  void CloseAll();
  // Every window whose BCloseOnRestart is set goes, window stack first, then
  // the full-screen stack: before a new game, a turn, a load or a release
  // lets the game's objects go (GUI_WindowBase.h).
  void CloseOnRestart();
  bool RemoveCloseOnRestart();
  // Every window on the stacks that is not waiting for deletion, and its
  // children, hear the change (GUI_Host::NotifyChange).
  void NotifyChange(uint32_t what);
  // True while a modal window stands and the element is not in the top one
  // (a button counts as its window, a child as its top-level window): no
  // click can reach it.
  bool OutOfReach(const GUI_BaseElement* element) const;
  // True while a full-screen window that holds Escape stands.
  bool EscapeHeld() const;
  bool DrawFullscreen();
  void HandleEscapeKey();
  // A button callback: deletes the top full-screen window.
  static void CloseTopFullScreen(uintptr_t);

  // --- Leaving for a details window ------------------------------------------
  // The player leaves what is on screen for a details window: every window
  // on the stacks is asked (GUI_WindowBase::LeaveForDetails). The first way
  // back answered is the caller's to give to the window it opens; any other
  // waits as if its window were gone.
  GUI_WayBack LeaveForDetails();
  // The window opened for the player carries the way back; with none
  // opened it waits at once.
  void GiveWayBack(GUI_WindowBase* opened, GUI_WayBack back);
  // The details window that carried it is gone: the way back runs at the
  // start of the first ProcessInput with neither a dialog nor a full-screen
  // window open, so a window opened on from the details window holds it
  // back too.
  void ComeBackWhenClear(GUI_WayBack back);
  // Runs the ways back waiting when neither a dialog nor a full-screen
  // window is open; the first thing ProcessInput does.
  void ComeBackIfClear();
  // The game the ways back belong to ends: nothing comes back, neither what
  // waits nor what the open windows carry.
  void DropWaysBack();

  std::vector<GUI_WindowBase*> DeathList;
  std::vector<GUI_WindowBase*> Windows;
  std::vector<GUI_WindowBase*> ModalWindows;
  std::vector<GUI_WindowBase*> FullScreenWindows;

 private:
  // The window the wheel goes to, or null.
  GUI_WindowBase* WheelTarget() const;
  // The full-screen branch of Draw.
  void DrawFullscreenWindows();

  int32_t dispatchDepth_ = 0;
  const GUI_WindowBase* lastClickTaker_ = nullptr;
  std::vector<GUI_WayBack> waysBack_;  // in the order their windows went
};

// The single manager, built on first use.
GUI_WindowManager* GUI_GetWindowManager();
