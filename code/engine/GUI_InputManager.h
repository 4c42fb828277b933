// SDL's input as the interface sees it: the mouse in screen pixels, the left
// button, how many frames the mouse has rested, and key presses, typed
// characters, button presses and wheel steps handed to virtual operations.
// The base records the left button and nothing else; the game's subclass
// sends everything on to the current game mode.
#pragma once

#include "PlainTypes.h"

#include <cstdint>

union SDL_Event;

class GUI_InputManager {
 public:
  // A mouse that stays closer than this on both axes to where it came to
  // rest is still resting.
  static constexpr float kRestDistance = 12.0f;

  GUI_InputManager() = default;
  virtual ~GUI_InputManager() = default;
  GUI_InputManager(const GUI_InputManager&) = delete;
  GUI_InputManager& operator=(const GUI_InputManager&) = delete;

  // Once a frame, first thing: the rest count, then the mouse.
  virtual void Process();
  virtual void MouseWheelUp() {}
  virtual void MouseWheelDown() {}
  virtual void LeftMouseDown() { BLeftDown = true; }
  virtual void LeftMouseUp() { BLeftDown = false; }
  virtual void RightMouseDown() {}
  virtual void RightMouseUp() {}
  virtual void ProcessKey(uint32_t) {}
  virtual void ProcessCharacter(char) {}
  virtual void ProcessCharacter(wchar_t) {}

  // Events are taken from now on.
  void Initialise() { BInitialised = true; }
  // Key-down, key-up and text events.
  void OnKeyboardMessage(const SDL_Event& event);
  // Mouse motion, button and wheel events.
  void OnMouseMessage(const SDL_Event& event);
  // Keys and text to the keyboard side, motion, buttons and the wheel to
  // the mouse side; false for any other event, which it leaves alone.
  bool OnInputEvent(const SDL_Event& event);

  // The rest count against the position read last frame.
  void UpdateRestCount();
  // Reads the mouse and scales it from window pixels to the screen.
  void GetMouseData();
  // The mouse at (x, y) in window pixels, as an event reports it, scaled as
  // GetMouseData scales it.
  void SetMouseFromWindow(int32_t x, int32_t y);
  // A mouse at (x, y) in a window of windowW x windowH pixels, on a screen
  // of screenW x screenH. The half pixel stays on: readers cut to integers,
  // which rounds to the nearest pixel.
  static V2 ScaleMouse(int32_t x, int32_t y, int32_t windowW, int32_t windowH, int32_t screenW,
                       int32_t screenH);

  // True while the key of that SDL scancode is held.
  bool KeyDown(int32_t scancode) const;
  bool IsAltDown() const;
  bool IsShiftDown() const;
  bool IsControlDown() const;
  POINT GetPoint() const { return {static_cast<int32_t>(MouseX), static_cast<int32_t>(MouseY)}; }
  bool WasKeyDown(int32_t) const { return false; }
  void EatMouseMoves() { BEatMouseMoves = true; }

  float MouseX = 100.0f;
  float MouseY = 100.0f;
  bool BLeftDown = false;
  int32_t RestCount = 0;
  float RestX = 0.0f;
  float RestY = 0.0f;
  bool BInitialised = false;
  bool BEatMouseMoves = false;
};
