#include "GUI_TutorialHighlighter.h"

#include "GEngine.h"
#include "GUI_BaseElement.h"
#include "GUI_WindowBase.h"

#include <vector>

void GUI_TutorialHighlighter::Draw() {
  if (Text.empty()) return;
  GEngine* engine = GEngine::GetEngine();
  const RECT screen = {0, 0, engine->GetWidth(), engine->GetHeight()};
  engine->FillRect(&screen, kDarkening);
  // A copy: an element drawn here may name or unname others.
  const std::vector<GUI_BaseElement*> named = GUI_BaseElement::GetNamedElements();
  BDrawing = true;
  // Drawn again above the darkening, each keeps the pointer its window
  // gives it: a lit control under a modal note would promise a click.
  for (GUI_BaseElement* element : named) {
    if (element->Name.find(Text) == std::string::npos) continue;
    GUI_WindowManager::PointerFor pointer(element);
    element->Draw();
  }
  BDrawing = false;
  if (PAbove) {
    GUI_WindowManager::PointerFor pointer(PAbove);
    PAbove->Draw();
  }
}

GUI_TutorialHighlighter* GUI_GetTutorialHighlighter() {
  static GUI_TutorialHighlighter highlighter;
  return &highlighter;
}
