// The customise dialog: the one window of the customise-mission mode, the
// last step before a new game. The player names the two parties, chooses
// the term length and the term limit, ticks four game options and sets four
// sliders (difficulty, voter apathy, and the electorate's socialism and
// liberalism); Play writes it all into the mission options, makes the
// mission current and starts the new game. Its cross goes back to the
// mission browser.
//
// The mode opens it (Create) and closes it (Close) as it becomes current
// and goes; the mission browser's Play hands it the chosen mission right
// after switching here (SetMissionOfOpen). It reads the mission (loaded
// once for the process, never let go by a game change) and the party names
// file; it writes the game only in Play, before the new game's job starts.
#pragma once

#include <cstdint>
#include <string>

#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

class GUI_ButtonText;
class GUI_CheckBoxGroup;
class GUI_CheckButton;
class GUI_DropDownList;
class GUI_IconButton;
class GUI_OptionsSlider;
class SIM_Mission;

class GUI_CustomiseDialog : public GUI_WindowBase, public GUI_SingleInstance<GUI_CustomiseDialog> {
 public:
  static constexpr int32_t kWidth = 1024;
  static constexpr int32_t kHeight = 540;
  // The game options, in box order (a box's user value is its index).
  static constexpr int32_t kOptionCount = 4;
  enum SLIDER : int32_t {
    SLIDER_DIFFICULTY = 0,
    SLIDER_APATHY,
    SLIDER_SOCIALISM,
    SLIDER_LIBERALISM,
  };
  static constexpr int32_t kSliderCount = 4;
  // The term groups' choices: years in a term, and terms allowed (-1 for
  // no limit).
  static constexpr int32_t kTermYearChoices[] = {3, 4, 5};
  static constexpr int32_t kTermLimitChoices[] = {2, 3, 4, 5, -1};
  // The party lists offer the names only on a back buffer taller than
  // this; on a smaller screen the names can only be typed.
  static constexpr int32_t kListNamesAbove = 800;
  static constexpr const char* kPartyNamesFile = "data/partynames.txt";
  static constexpr const char* kPartyNamesSection = "names";
  // Characters the party fields refuse: a saved game's text ends before
  // "<", so a name holding one would come back cut.
  static constexpr const char* kRefusedInNames = "<>";

  // Everything Play hands to the game.
  struct Choices {
    std::string playerParty;
    std::string oppositionParty;
    int32_t termYears = 0;
    int32_t termLimit = 0;
    bool ticked[kOptionCount] = {};
    float sliders[kSliderCount] = {0.5f, 0.5f, 0.5f, 0.5f};
  };

  // The open dialog goes (late, through the window manager) and a new,
  // empty one opens.
  static void Create();
  // The open dialog goes, if any.
  static void Close();
  // Fills the open dialog for the mission; nothing when none is open. The
  // mission browser's Play calls it right after the switch to this mode.
  static void SetMissionOfOpen(SIM_Mission* mission);

  // Button callbacks. Play's value is the dialog.
  static void Play(uintptr_t value);
  static void Quit(uintptr_t value);
  // A click only flips the tick; the ticks are read by Play.
  static void CheckOption(uintptr_t value);

  // The game's side of Play: the mission current, the ticked options added
  // to the mission's own (which stay on, ticked or not), the party names,
  // the term in turns, the term limit and the four sliders. No job starts.
  static void ApplyChoices(SIM_Mission* mission, const Choices& choices);

  // The option names the game tests, and their label keys, in box order.
  static const char* OptionName(int32_t index);
  static const char* OptionKey(int32_t index);

  GUI_CustomiseDialog();
  ~GUI_CustomiseDialog() override;

  // Once per dialog (later calls change nothing): the mission options reset for the mission, the
  // party lists, the term groups and the option boxes made, laid out and set from the mission.
  void SetMission(SIM_Mission* mission);
  void InitialisePartyLists();
  void InitialiseCheckboxes();

  // Nothing before SetMission.
  void Draw() override;
  // Centred on the screen; what does not exist yet is passed over.
  void Resize() override;

  // Each slider's label with the percentage it shows, as each frame sets it.
  void UpdateSliderLabels();
  // What Play would write now; an empty party field takes its side's name
  // from the shuffled list.
  Choices ReadChoices() const;
  // The shuffled list's first and last names, the fields' first texts.
  const std::string& DefaultPlayerParty() const { return defaultPlayerParty_; }
  const std::string& DefaultOppositionParty() const { return defaultOppositionParty_; }

  GUI_WindowBackground Background;
  GUI_ButtonText* PPlayButton = nullptr;   // one of the buttons
  SIM_Mission* PMission = nullptr;         // not owned
  GUI_IconButton* PCloseButton = nullptr;  // one of the buttons
  std::string PlayerPartyLabel;
  std::string OppositionPartyLabel;
  GUI_DropDownList* PPlayerPartyList = nullptr;  // children, from SetMission
  GUI_DropDownList* POppositionPartyList = nullptr;
  GUI_CheckBoxGroup* PTermLengthGroup = nullptr;
  GUI_CheckBoxGroup* PTermLimitGroup = nullptr;
  GUI_CheckButton* POptionBoxes[kOptionCount] = {};  // buttons, from SetMission
  GUI_OptionsSlider* PSliders[kSliderCount] = {};    // children
  std::string SliderLabels[kSliderCount];

 private:
  std::string defaultPlayerParty_;
  std::string defaultOppositionParty_;
};
