// One square of the add-on bar: the package's picture on the window
// background, and a tooltip naming the package and whether it is installed.
// Over a package that is not installed the pointer becomes the hand and a
// click opens the package's store page in the desktop's browser. The icon
// never takes a click, so the bar below it still sees it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "BaseSprite.h"
#include "GUI_WindowBase.h"

class GUI_Tooltip;

// One add-on package as "data/dlc.txt" lists it (a plain record of the
// bar, copied by value).
struct SIM_DLCPackage {
  bool Installed = false;
  std::string Id;       // field 1; also the marker data/installs/<id>.txt
  std::string Name;     // field 2; the tooltip
  std::string Unused1;  // nothing fills or reads these two
  std::string Unused2;
  std::string IconTexture;   // field 3
  std::string StoreAddress;  // field 4
  std::string Extra;         // field 5, kept
  int32_t ExtraNumber = 0;   // field 6, kept
};

class GUI_DLC_Icon : public GUI_WindowBase {
 public:
  // The picture's share of the icon's width and height.
  static constexpr float kImageScale = 0.75f;
  // Frames the mouse rests on the icon before its tooltip shows.
  static constexpr int32_t kTooltipDelay = 30;
  // The tooltip's endings, in English whatever the player's language.
  static constexpr const char* kInstalledSuffix = " (installed)";
  static constexpr const char* kOnSaleSuffix = " (on sale now)";

  // Copies the package and loads its picture: the caller holds the
  // renderer lock.
  explicit GUI_DLC_Icon(const SIM_DLCPackage& package);
  ~GUI_DLC_Icon() override;

  // Opens the store page of a package that is not installed; false always.
  bool CheckClick(float x, float y) override;
  void Draw() override;
  void Resize() override;
  // Keeps the tooltip alive and asks for the hand while the mouse is over.
  void ProcessInput() override;

  CTexturedSprite PackageImage;
  CTexturedSprite Background;
  std::unique_ptr<GUI_Tooltip> Tooltip;
  SIM_DLCPackage Package;
};
