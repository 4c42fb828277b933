#include "OptionsScreens.h"

// No window of the area is built yet: the options mode shows its backdrop
// alone until the options dialog installs itself here.
void RegisterOptionsScreens(GUI_Host* /*host*/) {}

void ReleaseOptionsScreens() {}
