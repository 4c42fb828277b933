// The forenames and surnames of the current mission's people.
#pragma once

class SIM_Names {
 public:
  // Loads the lists of the current mission's names file.
  void Initialise();
};

// The single SIM_Names, created on first use.
SIM_Names* SIM_GetNames();
