// The tutorial: its steps, read from the content, the seen list, and the
// step on show.
#pragma once

class GUI_Tutorial {
 public:
  // Clears and reloads the steps and the seen list.
  void Initialise();
};

// The game's one tutorial.
GUI_Tutorial* GUI_GetTutorial();
