#include "GUI_VotingIntentions.h"

GUI_VotingIntentions::GUI_VotingIntentions() = default;

GUI_VotingIntentions::~GUI_VotingIntentions() = default;
