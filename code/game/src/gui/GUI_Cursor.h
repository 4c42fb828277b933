// Two small single objects of the interface. The cursor chooses the mouse
// pointer's shape each frame (arrow, wait or hand; the last style asked for
// in a frame wins) and draws windows while they are dragged. The feature
// gate is how scripts and tutorials steer the interface: features switched
// off, and a list of element names that, while it is not empty, are the only
// buttons that react at all.
#pragma once

#include "GUI_WindowBase.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Cursor;

class GUI_Cursor : public GUI_WindowBase {
 public:
  enum CURSORSTYLE : int32_t { CURSOR_ARROW = 0, CURSOR_WAIT = 1, CURSOR_HAND = 2 };
  static constexpr int32_t kStyleCount = 3;

  GUI_Cursor();
  // The SDL cursors stay with SDL, which frees them when video closes.
  ~GUI_Cursor() override;

  // Draws the dragged windows; drops them once the left button is up.
  void Draw() override;

  // Nothing changes on screen until UpdateCursor.
  void SetCursorStyle(CURSORSTYLE style) { Style = style; }
  CURSORSTYLE GetCursorStyle() const { return Style; }
  // Shows the pointer of the style asked for last.
  void UpdateCursor();
  bool IsDragging() const { return !Children.empty(); }

  CURSORSTYLE Style = CURSOR_ARROW;
  SDL_Cursor* Cursors[kStyleCount] = {nullptr, nullptr, nullptr};

 private:
  void MakeCursors();
};

// The single cursor, built on first use.
GUI_Cursor* GUI_GetCursor();

class GUI_FeatureManager {
 public:
  // The tutorial's Quit button answers whatever the list holds, so a step
  // that restricts the buttons never takes the way out with it.
  static constexpr const char* kAlwaysAllowed = "TUTORIAL_QUIT";

  // True while no allowed list is set, or the name is on it, or it is the
  // tutorial's Quit button.
  bool IsButtonAllowed(const std::string& name) const;
  bool IsDisabled(const std::string& name) const;
  // Disabling appends the name (again); enabling removes every entry of it.
  void SetFeatureEnabled(const std::string& name, bool enabled);
  // Every feature on again; the allowed list stays.
  void EnableAll() { DisabledFeatures.clear(); }
  void AddAllowedButton(const std::string& name) { AllowedButtons.push_back(name); }
  void ClearAllowedButtons() { AllowedButtons.clear(); }

  std::vector<std::string> DisabledFeatures;
  std::vector<std::string> AllowedButtons;
};

// The single gate, built on first use.
GUI_FeatureManager* GUI_GetFeatureManager();
