#include "GUI_PollsPolicies.h"

GUI_PollsPolicies::GUI_PollsPolicies() = default;

GUI_PollsPolicies::~GUI_PollsPolicies() = default;

void GUI_PollsPolicies::Initialise() {}

void GUI_PollsPolicies::Refresh() {}
