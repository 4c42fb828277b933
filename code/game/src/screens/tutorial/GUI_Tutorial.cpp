#include "GUI_Tutorial.h"

void GUI_Tutorial::Initialise() {}

GUI_Tutorial* GUI_GetTutorial() {
  static GUI_Tutorial tutorial;
  return &tutorial;
}
