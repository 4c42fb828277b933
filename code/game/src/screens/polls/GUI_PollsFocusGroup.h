// The polls' focus group: a focus group (GUI_FocusGroup) drawn from the
// whole electorate, the large picture of the voter group its selected
// member belongs to most, and a button that draws a new focus group. Tab 1
// of the polls window.
//
// How many rows of portraits the focus group gets is read from the screen
// height when it is first drawn: two from kTwoRows (kTwoRowsCampaign with
// the campaign content, whose data block needs more room), else one. The
// panel keeps the member it pictures as a plain pointer; the window that
// holds it closes before the game's objects go.
#pragma once

#include "BaseSprite.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBase.h"

#include <cstdint>

class GUI_ButtonText;
class GUI_FocusGroup;
class SIM_Voter;

class GUI_PollsFocusGroup : public GUI_WindowBase, public GUI_SingleInstance<GUI_PollsFocusGroup> {
 public:
  static constexpr const char* kPopulateKey = "POLLS_FOCUSGROUP_POPULATE";
  static constexpr int32_t kTwoRows = 840;
  static constexpr int32_t kTwoRowsCampaign = 915;
  static constexpr float kPictureWidth = 256.0f;
  static constexpr float kPictureHeight = 512.0f;

  // The rows of portraits on a screen of that height.
  static int32_t RowsFor(int32_t screenHeight, bool campaign);

  // The panel is PTheWindow while it exists, so the populate button's
  // callback reaches it.
  // The populate button's callback: a new focus group (value ignored).
  static void Populate(uintptr_t value);

  // Builds the button and the first focus group; the owner places the
  // panel.
  GUI_PollsFocusGroup();
  ~GUI_PollsFocusGroup() override;

  // Lays the panel out again; the focus group itself is built already.
  void Initialise();
  // A new focus group drawn from the whole electorate, laid out at the next
  // frame.
  void Refresh();
  // The screen height the rows are read from: the polls window's the panel
  // stands in, else the screen's.
  int32_t ScreenHeight() const;
  // The first frame after a new focus group: its rows for a screen of that
  // height, its sample and its first member.
  void LayOut(int32_t screenHeight);
  // The picture of the selected member's strongest group, once the member
  // changes.
  void FollowMember();

  void Draw() override;
  void Resize() override;

  GUI_FocusGroup* PFocusGroup = nullptr;      // a child, or null
  GUI_ButtonText* PPopulateButton = nullptr;  // one of the buttons
  CTexturedSprite Picture;
  bool BPicture = false;
  const SIM_Voter* PPictured = nullptr;  // compared only
  bool BNeedsLayout = false;
};
