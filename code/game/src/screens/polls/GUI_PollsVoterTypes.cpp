#include "GUI_PollsVoterTypes.h"

GUI_PollsVoterTypes::GUI_PollsVoterTypes() = default;

GUI_PollsVoterTypes::~GUI_PollsVoterTypes() = default;

void GUI_PollsVoterTypes::Initialise() {}

void GUI_PollsVoterTypes::Refresh() {}
