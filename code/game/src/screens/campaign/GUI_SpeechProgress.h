// The speech's reception: twenty seconds of a worm chart and a crowd, then
// the speech's effect on each voter group.
//
// Opened by the speeches tab after the model has given the speech; it reads
// the speech manager's chosen soundbytes and effect list and the voters
// once, as it is built. It waits, frozen and silent, while a tutorial
// window is open. The crowd's three recordings follow the worm's height;
// they are not stopped when the dialog goes and play on to their end at
// their last volumes. Continue, Escape or a new reception close it.
#pragma once

#include <cstdint>

#include "GUI_Dialog.h"
#include "GUI_SingleInstance.h"
#include "TalmericTimer.h"

class GUI_ButtonText;
class GUI_SpeechEffects;
class GUI_SpeechWorm;

class GUI_SpeechProgress : public GUI_Dialog, public GUI_SingleInstance<GUI_SpeechProgress> {
 public:
  // The speech lasts this long.
  static constexpr float kSpeechMs = 20000.0f;
  // The widest the dialog gets, and its height.
  static constexpr int32_t kMaxWidth = 1200;
  static constexpr int32_t kHeight = 640;
  // The effects panel's height, at the bottom of the client area.
  static constexpr int32_t kEffectsHeight = 200;
  // The crowd's targets follow the worm this often.
  static constexpr float kSoundPeriodMs = 100.0f;
  // Each frame a volume moves at most this far toward its target.
  static constexpr float kVolumeStep = 0.01f;
  static constexpr const char* kTitleKey = "ELECT_SPEECH_RECEPTION";
  static constexpr const char* kContinueKey = "ELECT_SPEECH_CONTINUE";
  static constexpr const char* kTutorial = "Speech Results";
  static constexpr const char* kBooSound = "speech_boo.ogg";
  static constexpr const char* kApplauseSound = "speech_applause.ogg";
  static constexpr const char* kCheerSound = "speech_cheer.ogg";

  // The crowd's three voices, in the order they are started.
  enum CROWD : int32_t { CROWD_BOO = 0, CROWD_APPLAUSE, CROWD_CHEER, CROWD_COUNT };
  struct Mix {
    float volume[CROWD_COUNT];
  };

  // Replaces the open reception with a new one for the chosen soundbytes.
  static void Create();
  // The Continue button's callback: the open reception goes (late).
  static void Continue(uintptr_t value);
  // The same without a button.
  static void Close();

  // The crowd for a worm at height h (-1..1): plain applause at 0, cheering
  // taking over above it, booing below. Each volume is within 0..1; NaN
  // reads as 0.
  static Mix TargetsFor(float h);
  // One frame's move of a volume toward its target: at most kVolumeStep,
  // never past the target.
  static float RampToward(float current, float target);

  GUI_SpeechProgress();
  ~GUI_SpeechProgress() override;

  // The speech's part played, 0..1.
  float GetProgress() const;
  void StartSounds();
  void UpdateSounds();
  void Resize() override;
  void Draw() override;

  GUI_SpeechWorm* PWorm = nullptr;        // child
  GUI_SpeechEffects* PEffects = nullptr;  // child
  TalmericTimer SpeechTimer;
  bool BStarted = false;
  bool BEffectsShown = false;
  GUI_ButtonText* PContinueButton = nullptr;  // one of the buttons
  int32_t Sources[CROWD_COUNT] = {0, 0, 0};
  float Targets[CROWD_COUNT] = {0.0f, 0.0f, 0.0f};
  float Volumes[CROWD_COUNT] = {0.0f, 0.0f, 0.0f};
  TalmericTimer SoundTimer;
  bool BFirstDraw = true;
};
