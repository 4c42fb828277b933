#pragma once

#include "GUI_WindowBase.h"

class GUI_VotingIntentions : public GUI_WindowBase {
 public:
  GUI_VotingIntentions();
  ~GUI_VotingIntentions() override;
};
