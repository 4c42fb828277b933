// The options dialog: the one window of the options mode. The player sets
// the three volumes, the game's switches (a tenth with the campaign
// content), full screen and the interface's language, and can make every
// tutorial show again. A change reaches the options in memory at once;
// "config.txt" and "prefs.ini" are written only when the dialog is deleted
// (its cross, Escape, a language's restart, or the mode building it again
// after a resize: entering the mode builds it twice, so the files are
// written on the way in too).
//
// The mode opens it (Create) and closes it (Close) as it becomes current
// and goes. It reads no simulation data, only the options and the render
// device, so a new game or a load never closes it.
#pragma once

#include <cstdint>
#include <string>

#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

class GUI_ButtonText;
class GUI_CheckButton;
class GUI_IconButton;
class GUI_LanguageList;
class GUI_OptionsSlider;

class GUI_OptionsDialog : public GUI_WindowBase, public GUI_SingleInstance<GUI_OptionsDialog> {
 public:
  static constexpr int32_t kWidth = 724;
  static constexpr int32_t kHeight = 554;
  // The campaign content's switch needs a fifth row of boxes.
  static constexpr int32_t kCampaignHeight = 594;
  // The boxes, by index (a box's user value); the full-screen box holds
  // no option, and the last exists only with the campaign content.
  static constexpr int32_t kBoxCount = 10;
  static constexpr int32_t kFullScreenBox = 8;
  static constexpr int32_t kCampaignBox = 9;
  static constexpr const char* kBoxKeys[kBoxCount] = {
      "OPTIONS_DILEMMAS",          "OPTIONS_HONEYMOON",    "OPTIONS_ASSASSINATIONS",
      "OPTIONS_AUTOSAVE",          "OPTIONS_RANDOMSTART",  "OPTIONS_TRANSITIONS",
      "OPTIONS_POLITICAL_CAPITAL", "OPTIONS_LEADERBOARDS", "OPTIONS_FULLSCREEN",
      "EDUCATION_VOTE_LINK"};
  // The volume sliders, in order; each key is the slider's label and its
  // option.
  enum SLIDER : int32_t { SLIDER_SFX = 0, SLIDER_MUSIC, SLIDER_MASTER };
  static constexpr int32_t kSliderCount = 3;
  static constexpr const char* kSliderKeys[kSliderCount] = {"OPTIONS_SFX", "OPTIONS_MUSIC",
                                                            "OPTIONS_MASTERVOLUME"};
  // Deleted by the tutorial reset, in the user folder.
  static constexpr const char* kTutorialSeenFile = "tut_seen.ini";

  // The open dialog goes (late, through the window manager, which writes
  // the files) and a new one opens, read from the options afresh. No
  // transition.
  static void Create();
  // The open dialog goes, if any.
  static void Close();
  // True while the campaign content is on: the dialog is taller and has
  // the tenth box.
  static bool HasCampaignBox();

  GUI_OptionsDialog();
  // Writes the options file and the video preferences.
  ~GUI_OptionsDialog() override;

  // Ticks each box from its option; the full-screen box from the render
  // device.
  void UpdateCheckBoxes();

  void Draw() override;
  // Centred on the screen, everything placed inside.
  void Resize() override;
  // Every key goes to the language list, which takes none.
  void HandleKey(uint32_t scancode) override;

  // Slider and button callbacks; each reaches the open dialog.
  static void SFXChanged(uintptr_t value);
  static void MusicChanged(uintptr_t value);
  static void MasterVolumeChanged(uintptr_t value);
  // The value is the box's index.
  static void ToggleCheckBox(uintptr_t value);
  static void ResetTutorial(uintptr_t value);
  // Back to the main menu behind a transition; leaving the mode closes
  // the dialog.
  static void Quit(uintptr_t value);

  std::string Title;
  GUI_OptionsSlider* PSliders[kSliderCount] = {};  // children
  GUI_CheckButton* PCheckBoxes[kBoxCount] = {};    // buttons; the last may be null
  GUI_LanguageList* PLanguageList = nullptr;       // a child
  GUI_WindowBackground Background;
  GUI_IconButton* PCloseButton = nullptr;          // one of the buttons
  GUI_ButtonText* PResetTutorialButton = nullptr;  // one of the buttons

 private:
  // A slider's value into its option, and the volumes reread.
  static void SliderChanged(SLIDER slider);
};
