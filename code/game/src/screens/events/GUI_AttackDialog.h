// The report of a plot that succeeded: the attack's title and text beside a
// picture of the attacking group's people, over the intelligence backdrop.
// It is made on the worker during a turn (under the renderer lock) and seen
// once the map is back; it goes with its finish button, Escape, or when the
// map leaves. The first two take the wipe's picture while it still shows.
// It keeps copies of what it shows, so the turn's autosave read-back leaves
// it open, and its destructor reads no game data.
#pragma once

#include "AttackWindows.h"
#include "BaseSprite.h"
#include "GUI_ScreenKit.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"

#include <cstdint>
#include <string>

class GUI_ButtonText;
class SIM_Attack;

class GUI_AttackDialog : public GUI_FullScreenWindow, public GUI_SingleInstance<GUI_AttackDialog> {
 public:
  static constexpr int32_t kWidth = attackwindows::kWidth;
  static constexpr int32_t kChromeHeight = attackwindows::kChromeHeight;
  // The width the text is measured at when the report opens.
  static constexpr float kMeasureWidth = 382.0f;
  static constexpr const char* kBackdrop = "intel.jpg";
  static constexpr float kBackdropSide = 2048.0f;
  static constexpr const char* kSound = "vq_intel.ogg";
  static constexpr float kSoundGain = 0.5f;

  // The window's rectangle for a text that wraps to that many pixels on a
  // screen of that size: centred.
  static RECT RectFor(int32_t textHeight, int32_t screenWidth, int32_t screenHeight);

  // Replaces an open report with one for the attack; nothing opens without
  // one ("pattack"). The caller holds the renderer lock.
  static void Create(SIM_Attack* attack);
  // The map's as it leaves: the open report, if any, goes.
  static void Close(uintptr_t value);
  // The finish button: the transition's picture while the report still
  // shows, then Close.
  static void Finish(uintptr_t value);

  explicit GUI_AttackDialog(const SIM_Attack& attack);
  // A screen transition when none runs (only the main thread starts one:
  // the map's going, a replacing Create) and the sound stopped.
  ~GUI_AttackDialog() override;

  void Draw() override;
  void Resize() override;
  bool IsDialog() const override { return true; }

  GUI_ButtonText* PFinishButton = nullptr;  // owned by the button list
  CTexturedSprite Backdrop;
  CTexturedSprite Picture;
  GUI_WindowBackground Frame;
  std::string Title;
  std::string Text;
  int32_t SoundHandle = -1;
  bool BFirstDraw = true;
};
