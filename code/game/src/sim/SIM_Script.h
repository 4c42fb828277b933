// The content's small command language: scripts run when a mission starts,
// when dilemma options and events are implemented, and on other game rules.
#pragma once

#include <string>

class SIM_Script {
 public:
  // Runs a script given as text or as the name of a file holding it.
  void RunScript(const std::string& text);
};

// The one interpreter every caller shares, created on first use.
SIM_Script* SIM_GetScript();
