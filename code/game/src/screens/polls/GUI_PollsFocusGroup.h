#pragma once

#include "GUI_WindowBase.h"

class GUI_PollsFocusGroup : public GUI_WindowBase {
 public:
  GUI_PollsFocusGroup();
  ~GUI_PollsFocusGroup() override;
  void Initialise();
  void Refresh();
};
