/*
 * Shows one mission as a picture on a background, with its name in a tooltip, and passes a click
 * on it to the mission browser. ProcessInput pings the tooltip and Draw draws it. A null mission
 * is allowed for drawing: the tooltip text is empty and no picture is loaded or drawn.
 */
#include "GUI_Mission.h"

#include "APP_Input.h"
#include "GUI_MissionBrowser.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "SIM_Mission.h"

namespace {

const char kBackgroundTexture[] = "window_background.dds";
// The name shows as soon as the pointer is on the icon.
constexpr int32_t kTooltipDelay = 0;

}  // namespace

GUI_Mission::GUI_Mission(SIM_Mission* mission) : PMission(mission) {
  PTooltip =
      std::make_unique<GUI_Tooltip>(mission ? mission->GetGUIName().c_str() : "", kTooltipDelay);
  PTooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
  Background.SetTexture(kBackgroundTexture);
  if (mission) Picture.SetTexture(mission->GetDetailsImage());
  Picture.Width = kPictureSize;
  Picture.Height = kPictureSize;
}

GUI_Mission::~GUI_Mission() = default;

void GUI_Mission::SetPosition(float left, float top, float right, float bottom) {
  GUI_WindowBase::SetPosition(left, top, right, bottom);
  Background.SetPosition(Rect, kCornerSize, true);
  // The picture keeps its fixed size and is only centred; sides at 10 and 75 give 42.5, as the
  // halving is done in floats.
  Picture.PlaceLocal(static_cast<float>(Rect.left + Rect.right) / 2.0f,
                     static_cast<float>(Rect.top + Rect.bottom) / 2.0f);
}

bool GUI_Mission::CheckClick(float x, float y) {
  if (!BVisible || !PtInside(x, y)) return false;
  // With no browser open the hit still returns true; only the selection and its sound are skipped.
  if (GUI_MissionBrowser* browser = GUI_MissionBrowser::PTheWindow) {
    browser->SelectMission(PMission);
    GUI_GetSounds()->PlayGUISound(SOUND_HEAVYCLICK, kClickVolume);
  }
  return true;
}

void GUI_Mission::Draw() {
  if (!BVisible) return;
  Background.Draw();
  if (MouseInside()) SetCursorClickable();
  if (PMission) Picture.Draw();
  PTooltip->Draw();
}

void GUI_Mission::ProcessInput() {
  if (BVisible && !GetInput()->MouseTaken && MouseInside()) PTooltip->Ping(false);
  GUI_WindowBase::ProcessInput();
}
