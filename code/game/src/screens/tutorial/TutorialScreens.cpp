#include "TutorialScreens.h"

#include "GUI_Tutorial.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_TutorialWindow.h"
#include "SIM_TutorialPresenter.h"

namespace {

// What the rules, the scripts and the clicks ask of the tutorial. Scripts
// run in a worker job queue their commands to the main thread, so every
// call arrives there.
class TutorialPresenter : public SIM_TutorialPresenter {
 public:
  void StartTutorial(const std::string& name) override { GUI_GetTutorial()->StartTutorial(name); }
  void Highlight(const std::string& text) override {
    GUI_GetTutorialHighlighter()->Highlight(text);
  }
  void ClearHighlights() override { GUI_GetTutorialHighlighter()->Clear(); }
  void WaitForAction(const std::string& name) override { GUI_GetTutorial()->WaitForAction(name); }
  void WaitForButton(const std::string& name) override { GUI_GetTutorial()->WaitForButton(name); }
  void QuitTutorial() override { GUI_GetTutorial()->QuitTutorial(); }
  void Notify(const std::string& name) override { GUI_GetTutorial()->Notify(name); }
  bool NoteShown() const override { return GUI_TutorialWindow::PTheWindow != nullptr; }
};

TutorialPresenter gPresenter;

}  // namespace

// The area has no game mode of its own; the steps and the seen list load
// here, once the shell knows the user folder and the language.
void RegisterTutorialScreens(GUI_Host* /*host*/) {
  SIM_SetTutorialPresenter(&gPresenter);
  GUI_GetTutorial()->Initialise();
}

// A shell started again in the same process (the language's restart, the
// tests) finds no step running, the gate open and the steps read afresh.
void ReleaseTutorialScreens() {
  SIM_SetTutorialPresenter(nullptr);
  GUI_Tutorial* tutorial = GUI_GetTutorial();
  tutorial->QuitTutorial();
  tutorial->Clear();
}
