#include "GUI_Host.h"

#include "SIM_PollsManager.h"

namespace {

GUI_Host gDefaultHost;
GUI_Host* gInstalledHost = nullptr;

}  // namespace

float GUI_Host::VoteShare() const { return SIM_GetPollsManager()->GetVoteShare(); }

GUI_Host* GUI_GetHost() { return gInstalledHost ? gInstalledHost : &gDefaultHost; }

void GUI_SetHost(GUI_Host* host) { gInstalledHost = host; }
