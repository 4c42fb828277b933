// One mission in the browser's strip: a small framed picture of the
// country with its name in a tooltip that follows the pointer. A click
// shows the mission in the browser's details panel. The browser owns its
// icons and places them; an icon reads its mission (the mission manager's)
// only while it lives.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <memory>

class GUI_Tooltip;
class SIM_Mission;

class GUI_Mission : public GUI_WindowBase {
 public:
  using GUI_WindowBase::SetPosition;

  // The picture, centred in the icon.
  static constexpr float kPictureSize = 90.0f;
  static constexpr float kCornerSize = 16.0f;
  static constexpr float kClickVolume = 1.0f;

  // A null mission makes an icon that shows and selects nothing.
  explicit GUI_Mission(SIM_Mission* mission);
  ~GUI_Mission() override;

  // Inside the icon: the mission goes to the open browser's details, with
  // the heavy click, and the click is taken.
  bool CheckClick(float x, float y) override;
  void Draw() override;
  // The tooltip hears the pointer resting on the icon.
  void ProcessInput() override;
  // The frame and the picture follow the icon.
  void SetPosition(float left, float top, float right, float bottom) override;

  SIM_Mission* const PMission;  // not owned: the mission manager's
  CTexturedSprite Picture;
  GUI_WindowBackground Background;
  std::unique_ptr<GUI_Tooltip> PTooltip;
};
