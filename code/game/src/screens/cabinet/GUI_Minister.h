// The minister widget: a minister's composed face with a tooltip of name and
// post, or the empty post's picture when there is no minister. The cabinet,
// the candidates, the policy window and the voter-group window show it.
#pragma once

#include "GUI_WindowBase.h"

class SIM_Minister;

class GUI_Minister : public GUI_WindowBase {
 public:
  explicit GUI_Minister(SIM_Minister* minister);
  ~GUI_Minister() override;

  // Shows another minister, or none (null).
  void SetMinister(SIM_Minister* minister);

  SIM_Minister* PMinister = nullptr;  // not owned
};
