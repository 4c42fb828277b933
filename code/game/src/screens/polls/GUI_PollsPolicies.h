#pragma once

#include "GUI_WindowBase.h"

class GUI_PollsPolicies : public GUI_WindowBase {
 public:
  GUI_PollsPolicies();
  ~GUI_PollsPolicies() override;
  void Initialise();
  void Refresh();
};
