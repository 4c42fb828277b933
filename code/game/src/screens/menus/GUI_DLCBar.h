// The add-on bar of the main menu: one square icon per package listed in
// "data/dlc.txt", at the lower right of the screen. An installed package's
// icon only names it in a tooltip; another's opens its store page. The main
// menu builds a new bar at each activation and deletes it as it leaves, so
// the list and the installed states are read afresh each time. Reads no
// simulation data; holds nothing of a game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GUI_WindowBase.h"

// One add-on package as "data/dlc.txt" lists it (a plain record of the
// bar, copied by value).
struct SIM_DLCPackage {
  bool Installed = false;
  std::string Id;            // field 1; also the marker data/installs/<id>.txt
  std::string Name;          // field 2; the tooltip
  std::string Unused1;       // nothing fills or reads these two
  std::string Unused2;
  std::string IconTexture;   // field 3
  std::string StoreAddress;  // field 4
  std::string Extra;         // field 5, kept
  int32_t ExtraNumber = 0;   // field 6, kept
};

class GUI_DLC_Icon;

class GUI_DLCBar : public GUI_WindowBase {
 public:
  // Reads the list and registers the bar with the window manager.
  GUI_DLCBar();
  ~GUI_DLCBar() override;

  void Draw() override;
  void Resize() override;

  // Reads "data/dlc.txt" afresh and builds one icon per package.
  void BuildDLCList();
  // True when the relative path exists inside the archive of any mod the
  // shell found, enabled or not.
  static bool FindZIPDLC(const std::string& path);

  std::vector<SIM_DLCPackage> Packages;
  std::vector<GUI_DLC_Icon*> Icons;  // children of the bar, owned as such
};
