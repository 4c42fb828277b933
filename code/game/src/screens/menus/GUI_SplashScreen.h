// The first screen of a normal start: the maker's logo and one line of text
// on black, faded in from black over a second. Five seconds on, or at a
// click or Escape, it gives way to the main menu (where the shell starts the
// day's update check). A restart with "-silent" never shows it. Reads no
// simulation data.
#pragma once

#include <cstdint>
#include <string>

#include "BaseSprite.h"
#include "GUI_GameModeBase.h"
#include "TalmericTimer.h"

class GUI_SplashScreen : public GUI_GameModeBase {
 public:
  static constexpr const char* kLogoTexture = "splash_logo.jpg";
  static constexpr const char* kTextKey = "SPLASH_TEXT";
  static constexpr int32_t kLogoWidth = 600;
  static constexpr int32_t kLogoHeight = 300;
  // The text's box starts this far above the logo's bottom edge.
  static constexpr float kTextAboveLogoBottom = 20.0f;
  static constexpr uint32_t kBackground = 0xff000000;
  static constexpr uint32_t kTextColour = 0xff787878;
  static constexpr double kFadeMs = 1000.0;
  // Past this much time shown, the next frame leaves.
  static constexpr double kShowMs = 5000.0;
  static constexpr uint32_t kEscapeScancode = 41;

  // Loads the logo and translates the text, once.
  GUI_SplashScreen();
  ~GUI_SplashScreen() override;

  void Draw() override;
  void HandleKey(uint32_t scancode) override;
  // Leaves once the time shown passed kShowMs at the previous frame's Draw.
  void ProcessInput() override;
  // Any left click leaves.
  void CheckClick() override;
  // The title theme, and the time shown from zero.
  void Activate() override;
  void Deactivate() override {}
  // The logo centred on the screen.
  void Resize() override;

  // A transition, then the main menu.
  void Exit();

  // The black cover's alpha after this many milliseconds shown: opaque
  // before the start, gone after the fade.
  static int32_t CoverAlpha(double milliseconds);

  CTexturedSprite Logo;
  TalmericTimer SplashTimer;
  std::string SplashText;
};

GUI_SplashScreen* GUI_GetSplashScreen();
