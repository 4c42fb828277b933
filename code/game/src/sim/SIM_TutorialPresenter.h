// What the game rules and the scripts ask of the tutorial and its
// spotlight. It does nothing until the tutorial area installs its own.
#pragma once

#include <string>

class SIM_TutorialPresenter {
 public:
  virtual ~SIM_TutorialPresenter() = default;

  // The named tutorial event, unless it does not exist or was seen.
  virtual void StartTutorial(const std::string& /*name*/) {}
  // The tutorial's spotlight: every screen element whose name holds the text.
  virtual void Highlight(const std::string& /*text*/) {}
  virtual void ClearHighlights() {}
  // The tutorial's step ends when the player does the action, or presses
  // the button (which is enabled for it).
  virtual void WaitForAction(const std::string& /*name*/) {}
  virtual void WaitForButton(const std::string& /*name*/) {}
  virtual void QuitTutorial() {}
  // An obeyed click of the named element, for the step awaiting it.
  virtual void Notify(const std::string& /*name*/) {}
  // A tutorial note stands on screen: a screen that plays something out
  // (the speech's reception) waits until the player has read it.
  virtual bool NoteShown() const { return false; }
};

// The installed presenter of the tutorial, or one that does nothing.
SIM_TutorialPresenter* SIM_GetTutorialPresenter();
// Installs it (not owned); null restores the silent one.
void SIM_SetTutorialPresenter(SIM_TutorialPresenter* presenter);
