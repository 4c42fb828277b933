#include "SIM_Script.h"

// No command is known yet, so a script changes nothing.
void SIM_Script::RunScript(const std::string&) {}

SIM_Script* SIM_GetScript() {
  static SIM_Script instance;
  return &instance;
}
