#include "GUI_SpeechProgress.h"

// Nothing opens until the reception is built.
void GUI_SpeechProgress::Create() {}
