/*
 * Holds the pointer's shape and the windows being dragged, along with the gate that allows or
 * disables interface elements by name. Dragged windows are the cursor's children: they are drawn
 * until the left button is up, then told to drop. A style is only stored when set, and
 * UpdateCursor hands it to SDL.
 */
#include "GUI_Cursor.h"

#include "APP_Input.h"

#include <SDL.h>

#include <algorithm>

namespace {

// The system pointer of each style, in the order of CURSORSTYLE.
constexpr SDL_SystemCursor kSystemCursors[GUI_Cursor::kStyleCount] = {
    SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_WAIT, SDL_SYSTEM_CURSOR_HAND};

}  // namespace

GUI_Cursor::GUI_Cursor() { MakeCursors(); }

GUI_Cursor::~GUI_Cursor() = default;

// Made again where SDL had no video yet when the cursor was first used.
void GUI_Cursor::MakeCursors() {
  for (int32_t i = 0; i < kStyleCount; ++i)
    if (!Cursors[i]) Cursors[i] = SDL_CreateSystemCursor(kSystemCursors[i]);
}

void GUI_Cursor::Draw() {
  if (Children.empty()) return;
  DrawChildren();
  if (GetInput()->BLeftDown) return;
  // The list is copied and emptied before the calls, so a window's Drop may change Children
  // without upsetting this loop, and IsDragging is already false by then.
  const std::vector<GUI_WindowBase*> dropped = Children;
  Children.clear();
  for (GUI_WindowBase* window : dropped) window->Drop();
}

void GUI_Cursor::UpdateCursor() {
  // Style is used as an index into Cursors, so a value outside the table is ignored and the
  // pointer stays as it is.
  if (Style < 0 || Style >= kStyleCount) return;
  MakeCursors();
  if (Cursors[Style]) SDL_SetCursor(Cursors[Style]);
}

GUI_Cursor* GUI_GetCursor() {
  static GUI_Cursor cursor;
  return &cursor;
}

bool GUI_FeatureManager::IsButtonAllowed(const std::string& name) const {
  return AllowedButtons.empty() || name == kAlwaysAllowed ||
         std::find(AllowedButtons.begin(), AllowedButtons.end(), name) != AllowedButtons.end();
}

bool GUI_FeatureManager::IsDisabled(const std::string& name) const {
  return std::find(DisabledFeatures.begin(), DisabledFeatures.end(), name) !=
         DisabledFeatures.end();
}

void GUI_FeatureManager::SetFeatureEnabled(const std::string& name, bool enabled) {
  if (!enabled) {
    DisabledFeatures.push_back(name);
    return;
  }
  // Names may be listed more than once; removing them together means a feature disabled twice is
  // on again after one enabling.
  DisabledFeatures.erase(std::remove(DisabledFeatures.begin(), DisabledFeatures.end(), name),
                         DisabledFeatures.end());
}

GUI_FeatureManager* GUI_GetFeatureManager() {
  static GUI_FeatureManager gate;
  return &gate;
}
