#pragma once

#include "GUI_WindowBase.h"

class GUI_PollsChanges : public GUI_WindowBase {
 public:
  GUI_PollsChanges();
  ~GUI_PollsChanges() override;
  void Initialise();
  void Refresh();
};
