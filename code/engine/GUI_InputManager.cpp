/*
 * Turns SDL events into calls on virtual operations and keeps the mouse position in screen pixels.
 * Events are dispatched by type and have no effect until Initialise has been called. The handlers
 * take no position from motion events; Process polls it instead, after counting how long the mouse
 * has rested.
 */
#include "GUI_InputManager.h"

#include "GEngine.h"

#include <SDL.h>

#include <cmath>

namespace {

constexpr Uint8 kLeftButton = 1;
constexpr Uint8 kRightButton = 3;
// This mask and the two below each join the bits of the left and right key, so either one counts.
constexpr SDL_Keymod kAltMask = static_cast<SDL_Keymod>(0x300);
constexpr SDL_Keymod kShiftMask = static_cast<SDL_Keymod>(0x3);
constexpr SDL_Keymod kControlMask = static_cast<SDL_Keymod>(0xC0);

}  // namespace

void GUI_InputManager::Process() {
  UpdateRestCount();
  GetMouseData();
  // A request from EatMouseMoves lasts until the end of the next Process.
  BEatMouseMoves = false;
}

void GUI_InputManager::OnKeyboardMessage(const SDL_Event& event) {
  if (!BInitialised) return;
  switch (event.type) {
    case SDL_KEYDOWN:
      ProcessKey(static_cast<uint32_t>(event.key.keysym.scancode));
      break;
    case SDL_TEXTINPUT:
      // Every byte in order: a text field joins the bytes of a character
      // outside ASCII again, so "é" can be typed.
      for (const char* c = event.text.text; *c != '\0'; ++c) ProcessCharacter(*c);
      break;
    default:
      break;
  }
}

// The result tells only whether the event type belongs here: it is true even before Initialise,
// when the event is dropped.
bool GUI_InputManager::OnInputEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      OnKeyboardMessage(event);
      return true;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      OnMouseMessage(event);
      return true;
    default:
      return false;
  }
}

void GUI_InputManager::OnMouseMessage(const SDL_Event& event) {
  if (!BInitialised) return;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == kLeftButton) LeftMouseDown();
      if (event.button.button == kRightButton) RightMouseDown();
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == kLeftButton) LeftMouseUp();
      if (event.button.button == kRightButton) RightMouseUp();
      break;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports the opposite of what the player turned; a
      // purely sideways swipe scrolls nothing.
      int32_t y = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      // One step per event, whatever its size: y = 3 calls MouseWheelUp once.
      if (y >= 1) MouseWheelUp();
      if (y <= -1) MouseWheelDown();
      break;
    }
    default:
      break;
  }
}

void GUI_InputManager::UpdateRestCount() {
  // The mouse is compared with the resting point, not with the previous frame, so a slow drift
  // still ends the rest. From RestX 100, a MouseX of 111 counts on and 112 starts again at 0.
  if (std::fabs(RestX - MouseX) < kRestDistance && std::fabs(RestY - MouseY) < kRestDistance) {
    ++RestCount;
  } else {
    RestX = MouseX;
    RestY = MouseY;
    RestCount = 0;
  }
}

void GUI_InputManager::GetMouseData() {
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  SetMouseFromWindow(x, y);
}

void GUI_InputManager::SetMouseFromWindow(int32_t x, int32_t y) {
  const GEngine* engine = GEngine::GetEngine();
  int32_t windowW = 0, windowH = 0;
  engine->GetBackbufferSize(windowW, windowH);
  // No window yet: the mouse stays where it was.
  if (windowW <= 0 || windowH <= 0) return;
  const V2 mouse = ScaleMouse(x, y, windowW, windowH, engine->GetWidth(), engine->GetHeight());
  MouseX = mouse.x;
  MouseY = mouse.y;
}

V2 GUI_InputManager::ScaleMouse(int32_t x, int32_t y, int32_t windowW, int32_t windowH,
                                int32_t screenW, int32_t screenH) {
  if (windowW <= 0 || windowH <= 0) return V2{0.0f, 0.0f};
  // The division is done in float, so the fraction is kept: x = 400 in a window 800 wide on a
  // screen 1600 wide gives 800.5.
  return V2{static_cast<float>(x) / windowW * screenW + 0.5f,
            static_cast<float>(y) / windowH * screenH + 0.5f};
}

bool GUI_InputManager::KeyDown(int32_t scancode) const {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  // The range check keeps scancodes outside SDL's array from being read; they count as not held.
  return state && scancode >= 0 && scancode < count && state[scancode] != 0;
}

bool GUI_InputManager::IsAltDown() const { return (SDL_GetModState() & kAltMask) != 0; }

bool GUI_InputManager::IsShiftDown() const { return (SDL_GetModState() & kShiftMask) != 0; }

bool GUI_InputManager::IsControlDown() const { return (SDL_GetModState() & kControlMask) != 0; }
