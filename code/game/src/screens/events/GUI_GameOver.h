// The end of a game after a fatal attack: the attack's title, text and
// picture in front of the nation's flag, with one way out, to the main menu,
// which lets the game go. It is made by a script (on the worker during a
// turn, under the renderer lock) in place of the turn's report or election.
// It keeps copies of what it shows, so the turn's autosave read-back leaves
// it open; Escape leaves it alone.
#pragma once

#include "AttackWindows.h"
#include "BaseSprite.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <string>

class GUI_ButtonText;
class SIM_Attack;

class GUI_GameOver : public GUI_WindowBase, public GUI_SingleInstance<GUI_GameOver> {
 public:
  static constexpr int32_t kWidth = attackwindows::kWidth;
  static constexpr int32_t kChromeHeight = attackwindows::kChromeHeight;
  static constexpr float kMeasureWidth = 446.0f;
  static constexpr float kSoundGain = 1.0f;

  // Centred, for a text that wraps to that many pixels.
  static RECT RectFor(int32_t textHeight, int32_t screenWidth, int32_t screenHeight);

  // Replaces an open window with one for the attack; nothing opens without
  // one ("pattack"). The caller holds the renderer lock.
  static void Create(SIM_Attack* attack);
  // The OK button: to the main menu, and the game is released.
  static void Close(uintptr_t value);

  explicit GUI_GameOver(const SIM_Attack& attack);

  void Draw() override;
  // Sized and centred again on every screen.
  void Resize() override;
  bool IsDialog() const override { return true; }
  // Left only by its OK: Escape closes nothing while it stands.
  bool AskToClose() override { return true; }
  bool HoldsEscape() const override { return true; }

  GUI_ButtonText* POKButton = nullptr;  // owned by the button list
  CTexturedSprite Picture;
  GUI_WindowBackground Frame;
  std::string Title;
  std::string Text;
  std::string SoundName;
  bool BFirstDraw = true;
};
