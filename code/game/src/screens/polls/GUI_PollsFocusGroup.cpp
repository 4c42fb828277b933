#include "GUI_PollsFocusGroup.h"

GUI_PollsFocusGroup::GUI_PollsFocusGroup() = default;

GUI_PollsFocusGroup::~GUI_PollsFocusGroup() = default;

void GUI_PollsFocusGroup::Initialise() {}

void GUI_PollsFocusGroup::Refresh() {}
