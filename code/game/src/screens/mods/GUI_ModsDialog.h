// The mods dialog, the one window of the mods mode (9): every installed
// mod in a list, the chosen one's details, and its switches. A plain
// window, not a dialog, so Escape leaves the mode. The mode's entry opens
// it and its leaving closes it; at most one exists (PTheWindow).
//
// It reads no simulation data: only the mods' description files, and what
// the shell answers about them through GUI_Host.
#pragma once

#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <string>

class GUI_IconButton;
class GUI_ModsBrowser;

class GUI_ModsDialog : public GUI_WindowBase, public GUI_SingleInstance<GUI_ModsDialog> {
 public:
  static constexpr int32_t kWidth = 1000;
  static constexpr int32_t kHeight = 654;
  static constexpr const char* kTitleKey = "MODS_TITLE";
  // The title keeps at most this many bytes.
  static constexpr size_t kTitleBytes = 255;

  // The open dialog goes (late) and a new one opens; no transition.
  static void Create();
  // The open dialog goes, if any.
  static void Close();
  // The close button: back to the main menu behind a transition.
  static void Quit(uintptr_t value);

  GUI_ModsDialog();
  ~GUI_ModsDialog() override;

  void Draw() override;
  // Centred again on the screen, its parts placed again.
  void Resize() override;

  // The description file's mod goes to the details panel.
  void ShowDetails(const std::string& configPath);

  GUI_WindowBackground Background;
  std::string Title;
  GUI_IconButton* PCloseButton = nullptr;  // owned by the button list
  GUI_ModsBrowser* PBrowser = nullptr;     // owned as a child
};
