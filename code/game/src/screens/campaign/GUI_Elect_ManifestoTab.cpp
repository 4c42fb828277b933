#include "GUI_Elect_ManifestoTab.h"

bool GUI_Elect_ManifestoTab::BPendingView = false;
