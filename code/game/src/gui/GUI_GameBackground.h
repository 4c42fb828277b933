// The two full-screen pictures behind the screens: the backdrop behind the
// menus and full-screen windows, and the current mission's national flag
// behind the start screen, the reports and the game-over screen. Both are
// squares centred on the screen, resized with the window.
#pragma once

#include "BaseSprite.h"

#include <cstdint>
#include <string>

class GUI_GameBackground {
 public:
  // The backdrop's picture, and its smallest side in pixels.
  static constexpr const char* kTextureName = "ui_mainmenu_backdrop.jpg";
  static constexpr int32_t kMinimumSide = 2048;

  GUI_GameBackground();
  virtual ~GUI_GameBackground() = default;

  // Clears the screen to opaque white, then draws the picture.
  void Draw();
  void Resize();
  // Lets the picture go (the tests, between windows); the next Draw loads
  // it again.
  void Release();

  // The backdrop's square on a screen of width x height: 2048 pixels a
  // side, or the width when that is larger, centred on the screen.
  static RECT SquareFor(int32_t width, int32_t height);

  CTexturedSprite Sprite;
};

// The flag is the sprite itself. Until a flag is set it has no picture and
// its corners lie on one point, so it draws nothing and Resize leaves it.
class GUI_Flag : public CTexturedSprite {
 public:
  GUI_Flag();

  // Any thread: the picture changes (and the square is laid out again)
  // inside the renderer lock, so a frame sees the old flag or the new one,
  // whole. The name already shown loads nothing.
  void SetFlag(const std::string& name);
  void Resize();
  // Lets the picture go, back to the empty sprite (the tests).
  void Release();

  // The flag's square on a screen of width x height: as wide as the screen,
  // centred on it.
  static RECT SquareFor(int32_t width, int32_t height);
};

// The single backdrop and flag, built on first use.
GUI_GameBackground* GUI_GetGameBackground();
GUI_Flag* GUI_GetFlag();
