#pragma once

#include "GUI_WindowBase.h"

class GUI_PollsVoterTypes : public GUI_WindowBase {
 public:
  GUI_PollsVoterTypes();
  ~GUI_PollsVoterTypes() override;
  void Initialise();
  void Refresh();
};
