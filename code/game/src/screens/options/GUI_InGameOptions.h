// The small dialog the player opens during a game: quit to the main menu,
// open the save dialog, and the three volumes. The main screen opens it
// through the opener table's in-game options entry (Escape with nothing
// open, the control panel's options button); its cross, Escape, either
// button or the main screen's leaving close it.
//
// The volumes change the options in memory and the sound player at once;
// the options file is not written here, so it keeps the old values until
// the options are next saved. It holds nothing of the game.
#pragma once

#include "GUI_Dialog.h"
#include "GUI_SingleInstance.h"

#include <cstdint>

class GUI_ButtonText;
class GUI_OptionsSlider;

class GUI_InGameOptions : public GUI_Dialog, public GUI_SingleInstance<GUI_InGameOptions> {
 public:
  static constexpr int32_t kWidth = 500;
  static constexpr int32_t kHeight = 410;
  static constexpr int32_t kTooltipDelay = 60;
  // The buttons, about the dialog's middle, up from the client bottom.
  static constexpr int32_t kButtonHalfWidth = 150;
  static constexpr int32_t kQuitTopRise = 40;
  static constexpr int32_t kQuitBottomRise = 10;
  static constexpr int32_t kSaveTopRise = 80;
  static constexpr int32_t kSaveBottomRise = 50;
  // The sliders, in order; each key is the slider's label and its option.
  enum SLIDER : int32_t { SLIDER_SFX = 0, SLIDER_MUSIC, SLIDER_MASTER };
  static constexpr int32_t kSliderCount = 3;
  static constexpr const char* kSliderKeys[kSliderCount] = {"OPTIONS_SFX", "OPTIONS_MUSIC",
                                                            "OPTIONS_MASTERVOLUME"};
  // Each slider's top, down from the dialog's top edge, its height and its
  // inset from the sides.
  static constexpr int32_t kSliderTops[kSliderCount] = {80, 160, 240};
  static constexpr int32_t kSliderHeight = 65;
  static constexpr int32_t kSliderInset = 20;

  // The open dialog goes (late) and a new one opens on the options as they
  // are; no transition.
  static void Create();
  // The open dialog goes, if any.
  static void Close();

  // The quit button: the dialog goes, the main menu becomes current (which
  // closes the main screen's dialogs) and the game is let go. Nothing is
  // saved and nothing asks first.
  static void MainMenu(uintptr_t value);
  // The save button: the dialog goes and the save dialog opens.
  static void SaveGame(uintptr_t value);
  // A slider's value into its option, and the sound player's volumes read
  // again (the music follows at once).
  static void SFXChanged(uintptr_t value);
  static void MusicChanged(uintptr_t value);
  static void MasterVolumeChanged(uintptr_t value);

  GUI_InGameOptions();
  ~GUI_InGameOptions() override;

  void Draw() override;
  // Centred on the screen, the buttons and sliders placed inside.
  void Resize() override;

  GUI_ButtonText* PQuitButton = nullptr;           // one of the buttons
  GUI_ButtonText* PSaveButton = nullptr;           // one of the buttons
  GUI_OptionsSlider* PSliders[kSliderCount] = {};  // children

 private:
  static void SliderChanged(SLIDER slider);
};
