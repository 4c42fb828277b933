#include "GUI_Polls.h"

GUI_Polls::GUI_Polls() : GUI_SingleInstance<GUI_Polls>(this) {}

GUI_Polls::~GUI_Polls() = default;
