#include "DebugScreens.h"

#include "GUI_DebugControls.h"
#include "GUI_DebugNeuronList.h"
#include "GUI_GrudgeList.h"

// Nothing opens the debug windows: there is nothing to register.
void RegisterDebugScreens(GUI_Host* /*host*/) {}

// A developer may have left the panel or a list open: they go before the
// game they read.
void ReleaseDebugScreens() {
  GUI_DebugNeuronList::Close();
  GUI_GrudgeList::Close();
  GUI_DebugControls::Close();
}
