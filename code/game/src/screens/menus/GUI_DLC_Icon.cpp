/*
 * The package copied at construction drives the icon: its installed flag picks the tooltip's text
 * once, then is tested again at each click and input pass.
 */
#include "GUI_DLC_Icon.h"

#include "GUI_Tooltip.h"
#include "PlatformUtils.h"

GUI_DLC_Icon::GUI_DLC_Icon(const SIM_DLCPackage& package) : Package(package) {
  // Owned by the bar, which the main menu owns.
  BCloseOnRestart = false;
  PackageImage.SetTexture(Package.IconTexture);
  const std::string text = Package.Name + (Package.Installed ? kInstalledSuffix : kOnSaleSuffix);
  Tooltip = std::make_unique<GUI_Tooltip>(text.c_str(), kTooltipDelay);
  Tooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
}

// Defaulted here, where GUI_Tooltip is a complete type, as the unique_ptr's deleter needs; the
// header only forward-declares it.
GUI_DLC_Icon::~GUI_DLC_Icon() = default;

// The bar below still sees the click, and takes it.
bool GUI_DLC_Icon::CheckClick(float x, float y) {
  if (BVisible && !Package.Installed && PtInside(x, y))
    PlatformUtils::LaunchWebPage(Package.StoreAddress, "");
  return false;
}

void GUI_DLC_Icon::Draw() {
  // Back to front, or the larger background would cover the picture.
  Background.Draw();
  PackageImage.Draw();
  Tooltip->Draw();
}

void GUI_DLC_Icon::Resize() {
  const float centreX = (Rect.left + Rect.right) / 2.0f;
  const float centreY = (Rect.top + Rect.bottom) / 2.0f;
  Background.Width = static_cast<float>(Width);
  Background.Height = static_cast<float>(Height);
  Background.PlaceLocal(centreX, centreY);
  // On the bar's 120-pixel square the picture is 90 pixels a side, leaving 15 pixels of background
  // all round.
  PackageImage.Width = Width * kImageScale;
  PackageImage.Height = Height * kImageScale;
  PackageImage.PlaceLocal(centreX, centreY);
}

void GUI_DLC_Icon::ProcessInput() {
  if (!BVisible || !MouseInside()) return;
  Tooltip->Ping(false);
  if (!Package.Installed) SetCursorClickable();
}
