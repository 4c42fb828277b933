// What the map's tests share: an icon placed on a rectangle, an icon that
// counts the clicks reaching it, and (without a window) the mouse, the rest counter, the covering
// window, the feature gate, the pointer and the registry's fade as a quiet frame leaves them.
#pragma once

#include <cstdint>

#include "APP_Input.h"
#include "GUI_Cursor.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"

namespace maptest {

// A map icon that counts the clicks reaching it.
class CountingIcon : public GUI_IconBase {
 public:
  void Click() override { ++clicks; }
  int clicks = 0;
};

inline void Place(GUI_IconBase& icon, RECT rect) {
  icon.SetPosition(static_cast<float>(rect.left), static_cast<float>(rect.top),
                   static_cast<float>(rect.right), static_cast<float>(rect.bottom));
}

// Nothing covers the map, the mouse has not rested, every feature is on and
// every button allowed, the pointer is an arrow and nothing is lit.
inline void ResetMap() {
  APP_Input* input = GetInput();
  input->MouseTaken = false;
  input->RestCount = 0;
  GUI_GetFeatureManager()->EnableAll();
  GUI_GetFeatureManager()->ClearAllowedButtons();
  GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_ARROW);
  GUI_IconManager* registry = GUI_GetIconManager();
  registry->Fade = 1.0f;
  registry->BNoHighlight = true;
}

inline void MouseAt(float x, float y, int32_t rest) {
  GetInput()->MouseX = x;
  GetInput()->MouseY = y;
  GetInput()->RestCount = rest;
}

}  // namespace maptest
