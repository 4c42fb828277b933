#include "GUI_Host.h"

namespace {

GUI_Host gDefaultHost;
GUI_Host* gInstalledHost = nullptr;

}  // namespace

GUI_Host* GUI_GetHost() { return gInstalledHost ? gInstalledHost : &gDefaultHost; }

void GUI_SetHost(GUI_Host* host) { gInstalledHost = host; }
