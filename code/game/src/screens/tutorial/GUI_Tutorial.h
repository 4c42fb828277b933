// The tutorial: its steps, read from "data/tutorial.csv" (and the language's
// copy, which gives the titles and bodies), the seen list kept in
// "tut_seen.ini" in the user folder, and the step on show.
//
// A screen starts a chain by the name of its first step; every step shown is
// recorded as seen, and a seen step is never started by name again. A step
// ends by its Next button or by the click it awaits, and the step with the
// next ID follows until there is none. The note's Quit ends the tutorial
// for good: every step counts as seen until the options reset the list. Main thread only: the
// scripts' commands reach it through the tutorial presenter, which a worker
// job's scripts queue to the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

// One step: a row of the steps table. A plain record.
class GUI_TutorialEvent {
 public:
  // Opens the step's advisor window, runs its start script and records it
  // as seen.
  void Trigger();
  // Runs the finish script, when there is one.
  void Finish() const;

  int32_t ID = -1;
  std::string Name;
  std::string Title;
  std::string Text;
  std::string FinishScript;
  // The window's left and top edges; negative values count from the right
  // and bottom edges of the screen.
  float X = 0.0f;
  float Y = 0.0f;
  std::string StartScript;
  bool BNextEnabled = false;
  bool BModal = false;
  int32_t Width = 0;
};

class GUI_Tutorial {
 public:
  // The columns of a row of the steps table.
  enum COLUMN : int32_t {
    COLUMN_MARKER = 0,
    COLUMN_ID,
    COLUMN_NAME,
    COLUMN_TITLE,
    COLUMN_MODAL,
    COLUMN_X,
    COLUMN_Y,
    COLUMN_WIDTH,
    COLUMN_NEXT,
    COLUMN_FINISH,
    COLUMN_START,
    COLUMN_BODY,
  };
  static constexpr const char* kStepsFile = "data/tutorial.csv";
  static constexpr const char* kSeenFile = "tut_seen.ini";
  static constexpr const char* kSeenSection = "seen";
  // The advisor window's Quit button: the feature gate always lets it
  // through, so no step can leave the game without a way out.
  static constexpr const char* kQuitElement = "TUTORIAL_QUIT";
  static constexpr const char* kNextElement = "TUTORIAL_NEXT";

  GUI_Tutorial();
  virtual ~GUI_Tutorial();
  GUI_Tutorial(const GUI_Tutorial&) = delete;
  GUI_Tutorial& operator=(const GUI_Tutorial&) = delete;

  // Clears and reloads the steps and the seen list.
  void Initialise();
  // Deletes every step and empties the seen list; the file, the current ID,
  // the active flag and the awaited name stay.
  void Clear();
  // Starts the chain at the step of that name, unless there is none or it
  // was seen. A start during another step moves the chain to the new one,
  // and a note on screen goes first, its chain ended (its later steps stay
  // unseen).
  void StartTutorial(const std::string& name);
  // A click of the named element: ends the step awaiting it.
  void Notify(const std::string& name);
  // The advisor window's Next button.
  void NextEvent();
  // The advisor window's Quit button: the window closes, the spotlight goes,
  // the gate opens and every step is recorded as seen, so no note comes
  // back until the seen list is reset.
  void CancelTutorial();
  // The script command: the same, but the window stays open until its Next
  // or Quit, which then only close it.
  void QuitTutorial();
  // The step ends when the named element is clicked; WaitForButton also
  // enables the element of that name, if one is registered.
  void WaitForAction(const std::string& name);
  void WaitForButton(const std::string& name);
  // Appends the step to the seen list (again, when it was seen before) and
  // rewrites the seen file; when the file cannot be written the list in
  // memory still holds the step.
  void SeeEvent(GUI_TutorialEvent* event);

  // The step of that name or ID, the first in file order; null for none.
  GUI_TutorialEvent* FindByName(const std::string& name) const;
  GUI_TutorialEvent* FindByID(int32_t id) const;
  bool IsSeen(const GUI_TutorialEvent* event) const;
  // Where the seen list is kept; empty without a user folder.
  static std::string SeenPath();

  std::vector<GUI_TutorialEvent*> SeenList;                // not owned
  std::vector<std::unique_ptr<GUI_TutorialEvent>> Events;  // file order
  int32_t CurrentID = 0;
  bool BActive = false;
  std::string PendingNotificationName;

 private:
  // Closes the window and shows the step with the next ID, if the tutorial
  // is still active; without one the chain has run out.
  void ShowNextStep();
  // Closes the note on show and ends its chain as the script's QuitTutorial
  // does.
  void EndChain();
  // The seen file rewritten from the whole seen list.
  void WriteSeen() const;
  // The spotlight off, every feature on and every button answering again.
  static void OpenGate();
  void AwaitName(const std::string& name);

  // Names already reported as awaited over another: one report each.
  std::set<std::string> reportedPending_;
};

// The game's one tutorial, created empty on first use.
GUI_Tutorial* GUI_GetTutorial();
