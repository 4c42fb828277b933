#include "GUI_PollsChanges.h"

GUI_PollsChanges::GUI_PollsChanges() = default;

GUI_PollsChanges::~GUI_PollsChanges() = default;

void GUI_PollsChanges::Initialise() {}

void GUI_PollsChanges::Refresh() {}
