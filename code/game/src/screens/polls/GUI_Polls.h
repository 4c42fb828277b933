// The polls window: five tabs over the menu backdrop (voter-group lines,
// a focus group, policy popularity, changes since taking office and the
// compass track). The tab panels read the window's layout through
// PTheWindow.
#pragma once

#include "GUI_SingleInstance.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>

class GUI_Polls : public GUI_WindowBase, public GUI_SingleInstance<GUI_Polls> {
 public:
  enum TAB : int32_t { TAB_VOTERTYPES = 0, TAB_FOCUSGROUP, TAB_POLICIES, TAB_CHANGES, TAB_COMPASS };

  GUI_Polls();
  ~GUI_Polls() override;

  // The frame the tabs are drawn in; the panels share its rectangle.
  RECT Frame = {0, 0, 0, 0};
  // Set by Resize from 1280 px of screen width: the panels' wide layouts.
  bool BWideLayout = false;
};
