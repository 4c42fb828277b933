// The registration list: every screen area's registration unit. The shell
// includes this header and no other of the screens; at start it calls each
// area's Register...Screens with itself as the host (an area registers its
// game modes there and installs its presenter), and each Release...Screens
// as it lets go of its seams. A new area adds its header here and its two
// calls to the shell's RegisterScreens and ReleaseScreens.
#pragma once

#include "CabinetScreens.h"
#include "CampaignScreens.h"
#include "DebugScreens.h"
#include "ElectionScreens.h"
#include "EventsScreens.h"
#include "FinanceScreens.h"
#include "MainScreens.h"
#include "MenusScreens.h"
#include "ModsScreens.h"
#include "OptionsScreens.h"
#include "PoliciesScreens.h"
#include "PollsScreens.h"
#include "SavesScreens.h"
#include "TutorialScreens.h"
#include "VotersScreens.h"
