// What every screen area builds its windows with: placing an element on a
// rectangle, the close cross, and the way a full-screen window opens and
// goes behind the screen transition. Each lives here once, so a screen's
// unit holds only what is its own.
#pragma once

#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>
#include <utility>

class GUI_BaseElement;
class GUI_IconButton;
class GUIButtonList;

namespace screenkit {

// The element takes the rectangle, right and bottom exclusive. A missing
// element (a panel a window builds only in some games) is left alone.
void Place(GUI_BaseElement* element, const RECT& r);

// The close cross, a cell of the interface atlas, made a button of the
// owner (a window, or a mode's own button list), which owns it from then
// on. Its click calls `close` with `value`; a name lets the tutorial and
// the tests find it.
GUI_IconButton* AddCloseCross(GUIButtonList* owner, void (*close)(uintptr_t), uintptr_t value = 0,
                              const char* name = nullptr);

// ---- Full-screen windows ----------------------------------------------------
// A full-screen window's wipe begins from the picture that still shows it.
// The window manager deletes a window late, after it has left the screen,
// so the picture is taken when the window is asked to go (its close cross,
// Escape, a replacing Create), and its destructor takes one only when no
// wipe runs yet: a window the game flow deletes. Without the snapshot's
// target the transition keeps no picture and nothing wipes.
void TransitionBeforeLeaving();
void TransitionUnlessRunning();

// Covers the screen and takes the whole mouse: the window is modal, listed
// as a full-screen window (which closes the dialogs open below it) and
// shown on top.
void ShowFullScreen(GUI_WindowBase* window);

// Opens the single window of kind T (a GUI_SingleInstance) with those
// arguments behind a wipe from what shows now, the replaced window of the
// kind included.
template <class T, class... Args>
T* OpenFullScreen(Args&&... args) {
  TransitionBeforeLeaving();
  T::Replace();
  return new T(std::forward<Args>(args)...);  // the window manager's from now on
}

// Closes the open window of kind T, if any, behind a wipe from it.
template <class T>
void CloseFullScreen() {
  if (!T::PTheWindow) return;
  TransitionBeforeLeaving();
  T::Replace();
}

}  // namespace screenkit

// A full-screen window of the kit. Escape takes the wipe's picture while
// the window shows and leaves the window to the window manager, which
// deletes it. Its own destructor calls TransitionUnlessRunning while the
// window can still draw itself, before its members go.
class GUI_FullScreenWindow : public GUI_WindowBase {
 public:
  bool AskToClose() override;
};
