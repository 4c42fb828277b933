// The browser's details panel: the chosen mission's name, its large
// picture, its statistics beside the picture and its description above,
// with Play (on to the customise dialog) and a close cross (back to the
// main menu). A child of the browser; empty, with Play hidden, until a
// mission is shown.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <vector>

class GUI_ButtonText;
class GUI_IconButton;
class GUI_TextContainer;
class SIM_Mission;

class GUI_MissionDetails : public GUI_WindowBase {
 public:
  static constexpr float kPictureSize = 260.0f;
  // Play's tooltip waits this many frames of rest.
  static constexpr int32_t kPlayTooltipDelay = 60;
  // A statistic's name is wrapped at this width; its value starts this far
  // right of the statistics' left edge and wraps at what is left.
  static constexpr float kStatNameWidth = 260.0f;
  static constexpr int32_t kStatValueLeft = 270;

  // Where the panel's parts lie inside its rectangle.
  struct Layout {
    RECT picture = {0, 0, 0, 0};
    RECT stats = {0, 0, 0, 0};
    RECT description = {0, 0, 0, 0};
    RECT play = {0, 0, 0, 0};
    RECT close = {0, 0, 0, 0};
  };
  static Layout LayoutFor(const RECT& panel);
  // The tops of the statistics pairs drawn, for pairs this tall (each the
  // taller of its name and value): the first always, each next one only
  // while it starts above the rectangle's bottom.
  static std::vector<float> StatTops(const std::vector<float>& heights, const RECT& stats);

  GUI_MissionDetails();
  ~GUI_MissionDetails() override;

  void Draw() override;
  void Resize() override;
  // The wheel goes to the description.
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  // Shows the mission: its picture and description (from the top), and
  // Play. A null mission changes nothing.
  void SetMission(SIM_Mission* mission);
  // The statistics pairs' tops as the panel draws them now.
  std::vector<float> StatTopsNow() const;

  // Play's callback (the value is the panel): the mission is taken before
  // the switch to the customise mode closes the browser with this panel,
  // then handed to the customise dialog the switch opened (reported when
  // none did).
  static void Play(uintptr_t value);
  // The close cross: back to the main menu behind a transition.
  static void Quit(uintptr_t value);

  SIM_Mission* PCurrentMission = nullptr;     // not owned: the mission manager's
  GUI_ButtonText* PPlayButton = nullptr;      // owned by the button list
  GUI_IconButton* PCloseButton = nullptr;     // owned by the button list
  GUI_TextContainer* PDescription = nullptr;  // owned as a child
  Layout Places;
  CTexturedSprite Picture;
  GUI_WindowBackground Background;

 private:
  bool HasRect() const { return Rect.left < Rect.right && Rect.top < Rect.bottom; }
};
