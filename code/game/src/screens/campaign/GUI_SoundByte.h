// One soundbyte as a card: the groups it pleases and displeases, their
// headshots and arrows, under the speech's banner.
#pragma once

#include "GUI_WindowBase.h"

class SIM_Soundbyte;

class GUI_SoundByte : public GUI_WindowBase {
 public:
  enum STYLE : int32_t {
    STYLE_DISPLAY = 0,     // drawn highlighted; the reception's cards
    STYLE_SELECTABLE = 1,  // the speeches tab's list
  };

  GUI_SoundByte(SIM_Soundbyte* soundbyte, STYLE style);
  ~GUI_SoundByte() override;

  void Initialise();

  SIM_Soundbyte* PSoundbyte = nullptr;  // not owned
  STYLE Style = STYLE_SELECTABLE;
  bool BSelected = false;
};
