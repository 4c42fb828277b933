// The add-on bar of the main menu: one square icon per package listed in
// "data/dlc.txt", at the lower right of the screen. An installed package's
// icon only names it in a tooltip; another's opens its store page. The main
// menu builds a new bar at each activation and deletes it as it leaves, so
// the list and the installed states are read afresh each time. Reads no
// simulation data; holds nothing of a game.
//
// The list: section "dlc" of "data/dlc.txt" in the install folder (no
// language's copy), one package a value, keys ignored, in file order. A value
// is a comma-separated line: id, name, icon texture, store address, a text
// and a number the bar keeps without using. A package is installed when
// "data/installs/<id>.txt" exists in the install folder or inside the archive
// of any mod the shell found, enabled or not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GUI_DLC_Icon.h"
#include "GUI_WindowBase.h"

class GUI_DLCBar : public GUI_WindowBase {
 public:
  // A value of the list keeps at most this many bytes (cut at a character
  // boundary); the rest of a longer one is not read.
  static constexpr size_t kValueBytes = 2047;
  static constexpr const char* kListFile = "data/dlc.txt";
  static constexpr const char* kListSection = "dlc";
  // A package is installed when this folder, on disk or inside a mod's
  // archive, holds "<id>.txt"; what the file says does not matter.
  static constexpr const char* kInstallsFolder = "data/installs/";

  // Reads the list and registers the bar with the window manager. Loads
  // textures: the caller holds the renderer lock.
  GUI_DLCBar();
  ~GUI_DLCBar() override;

  // The icons, then the bar's own (empty) buttons.
  void Draw() override;
  // n icons side by side, touching the screen's right edge, their top 190
  // pixels above its bottom.
  void Resize() override;

  // Reads "data/dlc.txt" afresh and builds one icon per package.
  void BuildDLCList();
  // True when the relative path exists inside the archive of any mod the
  // shell found, enabled or not (mods in folders do not count).
  static bool FindZIPDLC(const std::string& path);

  // The packages of the list, in file order, each with its installed state.
  static std::vector<SIM_DLCPackage> ReadDLCList();
  // One value of the list split into its fields; missing fields read as
  // empty texts and 0. The installed state is left false.
  static SIM_DLCPackage ParsePackage(const std::string& value);
  // The marker test on disk, then in the mods' archives.
  static bool IsInstalled(const std::string& id);

  std::vector<SIM_DLCPackage> Packages;
  std::vector<GUI_DLC_Icon*> Icons;  // children of the bar, owned as such
};
