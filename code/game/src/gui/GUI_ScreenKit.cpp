/*
 * Places elements, builds close crosses, and opens and closes full-screen windows behind a
 * transition. The transition has to start while the old picture still shows, so AskToClose starts
 * it before the window goes.
 */
#include "GUI_ScreenKit.h"

#include "GUI_ButtonTypes.h"
#include "GUI_Transitions.h"
#include "GUI_WindowBase.h"

#include <memory>

namespace screenkit {

void Place(GUI_BaseElement* element, const RECT& r) {
  if (!element) return;
  element->SetPosition(static_cast<float>(r.left), static_cast<float>(r.top),
                       static_cast<float>(r.right), static_cast<float>(r.bottom));
}

GUI_IconButton* AddCloseCross(GUIButtonList* owner, void (*close)(uintptr_t), uintptr_t value,
                              const char* name) {
  // The dialogs' own cross holds the atlas cells; a screen's cross differs
  // only in what its click does.
  auto cross = std::make_unique<GUI_IconButton>(GUI_CloseButton::kTexture, close, value);
  cross->SetAtlasUVs(GUI_CloseButton::kAtlasRows, GUI_CloseButton::kAtlasColumns,
                     GUI_CloseButton::kCell, GUI_CloseButton::kHighlightCell);
  if (name) cross->SetName(name);
  // The plain pointer is taken before release empties the unique_ptr; the caller may use it but
  // does not own it.
  GUI_IconButton* shown = cross.get();
  owner->AddButton(cross.release());
  return shown;
}

void TransitionBeforeLeaving() { GUI_GetTransition()->InitiateTransition(); }

void TransitionUnlessRunning() {
  GUI_Transition* transition = GUI_GetTransition();
  // A transition armed earlier, as by AskToClose, is left alone, so closing a window does not
  // start it twice.
  if (!transition->BArmed) transition->InitiateTransition();
}

void ShowFullScreen(GUI_WindowBase* window) {
  window->BFullScreen = true;
  window->SetModal(true);
  window->MakeFullScreenWindow();
  window->AddToGUI();
}

}  // namespace screenkit

bool GUI_FullScreenWindow::AskToClose() {
  screenkit::TransitionBeforeLeaving();
  return false;
}
