// One installed mod in the mods browser's list: a frame tinted by its state
// (light green when enabled, light red when switched off), the shown name
// cut to the entry's width, the author and the state. A click shows it in
// the details panel. The browser owns its entries and places them.
#pragma once

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>

class GUI_Mod : public GUI_WindowBase {
 public:
  static constexpr float kCornerSize = 16.0f;
  // The shown name is cut to the entry's width less this.
  static constexpr int32_t kNameRoom = 70;
  // The two tints, shared with the details panel.
  static constexpr LibColor kEnabledTint = {200, 255, 200, 255};
  static constexpr LibColor kDisabledTint = {255, 200, 200, 255};
  static constexpr const char* kEnabledKey = "MOD_STATUS_ENABLED";
  static constexpr const char* kDisabledKey = "MOD_STATUS_DISABLED";

  // Reads the description file's "config" section (a missing key reads
  // empty) and the mod's state.
  explicit GUI_Mod(const std::string& configPath);
  ~GUI_Mod() override;

  // Inside the entry: the mod goes to the open dialog's details, with a
  // click, and the click is taken. Outside the entry (or the list, which
  // clips it) the click is not taken.
  bool CheckClick(float x, float y) override;
  void Draw() override;
  void Resize() override;
  // The hand cursor while the pointer is over the entry.
  void ProcessInput() override;
  // The status text and the tint follow whether the shell has it enabled.
  void RefreshStatus();

  GUI_WindowBackground Background;
  std::string ConfigPath;
  std::string Name;
  std::string GUIName;
  std::string Author;
  std::string ShownName;
  std::string StatusText;
  bool BEnabled = false;
};
