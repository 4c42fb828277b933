// The compass track of the polls window: where the government has stood on
// the political compass at each recorded turn of this game.
#pragma once

#include <cstdint>

#include "GUI_WindowBase.h"

// One recorded turn on the track.
class GUI_CompassTurn : public GUI_WindowBase {
 public:
  GUI_CompassTurn(int32_t turn, float socialism, float liberalism);
  ~GUI_CompassTurn() override;

  float Socialism;
  float Liberalism;
  int32_t Turn;
};

class GUI_CompassProgress : public GUI_WindowBase {
 public:
  GUI_CompassProgress();
  ~GUI_CompassProgress() override;

  // One marker per recorded turn, in order; the owner lays it out.
  void Initialise();
};
