// The briefing that greets a new game: the chosen country's flag over the
// whole screen and, centred on it, a framed dialog with a title, a text that
// names the player's office, the length of a term and the country's
// population, the six key indicators and one button that closes it all.
//
// The new game's end opens it on the main thread, under the frame's renderer
// lock, while the loading screen still stands; it shows once the player's
// click switches to the main screen, whose window manager draws it over the
// map as the top full-screen window. It reads the mission, the term and the
// key statistics while it is built; its indicators keep pointers to their
// statistics, so the flow closes it with the game's other windows.
#pragma once

#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <cstddef>
#include <cstdint>
#include <string>

class GUI_ButtonText;
class GUI_KeyIndicators;
class GUI_StartDialog;
class GUI_TextContainer;

class GUI_StartScreen : public GUI_WindowBase, public GUI_SingleInstance<GUI_StartScreen> {
 public:
  // Replaces an open briefing with a new one for the current mission.
  static void Create();
  // The OK button: the open briefing goes (late, through the window
  // manager), uncovering the main screen behind a transition.
  static void Close(uintptr_t value);

  GUI_StartScreen();
  ~GUI_StartScreen() override;

  // Escape closes it as OK does.
  bool AskToClose() override;
  void Draw() override;
  void Resize() override;

  GUI_StartDialog* Dialog = nullptr;  // a child
};

class GUI_StartDialog : public GUI_WindowBase {
 public:
  static constexpr int32_t kWidth = 800;
  static constexpr int32_t kHeight = 460;
  static constexpr float kFrameCorner = 32.0f;
  static constexpr const char* kBackgroundTexture = "window_background.dds";
  static constexpr const char* kElementName = "STARTDIALOG";
  static constexpr const char* kCloseName = "STARTDIALOG_CLOSE";
  static constexpr const char* kTitleKey = "START_DIALOG";
  static constexpr const char* kOKKey = "START_DIALOG_OK";
  static constexpr const char* kBriefingKey = "NEWGAME_BRIEFING";
  // The finished briefing holds at most this many bytes.
  static constexpr size_t kBriefingBytes = 2047;
  // A mission's population is counted in units of this many people.
  static constexpr int64_t kPeoplePerUnit = 2000;

  // The briefing with its tokens filled in: the job title, the term in
  // whole years and the population in people, with thousands separators;
  // cut at kBriefingBytes on a character boundary.
  static std::string FillBriefing(const std::string& text, const std::string& jobTitle,
                                  int32_t termTurns, float population);
  // The population of the mission file as people: truncated, and 0 for a
  // value that is not a number.
  static int64_t PeopleFor(float population);

  GUI_StartDialog();
  ~GUI_StartDialog() override;

  // The indicators, and the briefing for the current mission and term.
  void Initialise();
  void Draw() override;
  void Resize() override;

  GUI_ButtonText* OKButton = nullptr;  // owned by the button list
  std::string BriefingText;
  GUI_TextContainer* TextBox = nullptr;  // a child
  std::string Title;
  GUI_WindowBackground Frame;
  GUI_KeyIndicators* Indicators = nullptr;  // a child, once initialised
};
