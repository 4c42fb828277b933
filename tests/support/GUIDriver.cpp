/*
 * Stands in for a player and the shell's main loop. Input helpers fill in an SDL event, push it
 * and drain the queue at once, so the input object has received it before the helper returns.
 * Frame then runs the input object's and the window manager's own processing and draws the result.
 * A test therefore moves the pointer first, pushes its input, and runs a frame before it reads
 * pixels.
 */
#include "GUIDriver.h"

#include <cstring>

#include "APP_Input.h"
#include "GEngine.h"
#include "GUI_Cursor.h"
#include "GUI_MusicManager.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"
#include "RendererLock.h"

namespace guidrive {

namespace {

// Gives 0 when the engine has no window; SDL gives no real window that id.
uint32_t WindowId() {
  SDL_Window* window = GEngine::GetEngine()->GetWindow();
  return window ? SDL_GetWindowID(window) : 0;
}

// The drain empties the whole queue, so events already waiting are delivered first, in their
// order.
void Push(SDL_Event event) {
  event.common.timestamp = SDL_GetTicks();
  SDL_PushEvent(&event);
  DrainEvents();
}

void PushButton(uint32_t type, uint8_t button) {
  SDL_Event event = {};
  event.type = type;
  event.button.windowID = WindowId();
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  // The press lands where SDL last saw the pointer, so MoveMouse has to come before it.
  SDL_GetMouseState(&event.button.x, &event.button.y);
  Push(event);
}

}  // namespace

void Frame(const FrameOptions& options) {
  GetInput()->Process();
  // The arrow is set before any window runs, so a shape chosen later in the frame replaces it and
  // UpdateCursor applies the outcome.
  GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_ARROW);
  GUI_GetMusic()->Process();
  GUI_GetSounds()->Process();
  {
    gltest::ScopedRendererLock hold;
    GEngine* engine = GEngine::GetEngine();
    GUI_GetWindowManager()->ProcessInput();
    engine->BeginRender();
    if (options.DrawScreen) options.DrawScreen();
    GUI_GetWindowManager()->Draw();
    GUI_GetCursor()->Draw();
    GUI_Tooltip::DrawAll(options.AllTooltips);
    if (options.DrawLast) options.DrawLast();
    engine->EndRender();
  }
  GUI_GetCursor()->UpdateCursor();
}

void Frames(int32_t count, const FrameOptions& options) {
  for (int32_t i = 0; i < count; ++i) Frame(options);
}

void HandleEvent(const SDL_Event& event) { GetInput()->OnInputEvent(event); }

void DrainEvents() {
  gltest::ScopedRendererLock hold;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

bool MoveMouse(int32_t x, int32_t y) {
  SDL_Window* window = GEngine::GetEngine()->GetWindow();
  if (!window) return false;
  // The X server reports a move back, and SDL's mouse state follows once
  // the report has been read. A window just made may not be on the screen
  // yet, and a warp to where the pointer already is reports nothing, so the
  // pointer goes by a neighbouring pixel, again until SDL sees it arrive.
  for (int32_t tries = 0; tries < 100; ++tries) {
    // At x = 0 the neighbour is 1, because -1 would lie outside the window.
    SDL_WarpMouseInWindow(window, x > 0 ? x - 1 : x + 1, y);
    SDL_WarpMouseInWindow(window, x, y);
    // Five reads 2 ms apart, over 100 tries, give the pointer at least a second before the move
    // counts as failed.
    for (int32_t reads = 0; reads < 5; ++reads) {
      DrainEvents();
      int mx = -1, my = -1;
      SDL_GetMouseState(&mx, &my);
      if (mx == x && my == y) return true;
      SDL_Delay(2);
    }
  }
  return false;
}

void Press(uint8_t button) { PushButton(SDL_MOUSEBUTTONDOWN, button); }

void Release(uint8_t button) { PushButton(SDL_MOUSEBUTTONUP, button); }

void Click() {
  Press(SDL_BUTTON_LEFT);
  Release(SDL_BUTTON_LEFT);
}

void Wheel(int32_t y, bool flipped) {
  SDL_Event event = {};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = WindowId();
  // A flipped turn of 1 is sent as -1 with the flipped mark; a reader that undoes the flip gets 1
  // back.
  event.wheel.y = flipped ? -y : y;
  event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  Push(event);
}

void Key(SDL_Scancode scancode) {
  SDL_Event event = {};
  event.type = SDL_KEYDOWN;
  event.key.windowID = WindowId();
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  Push(event);
}

void Text(const char* utf8) {
  SDL_Event event = {};
  event.type = SDL_TEXTINPUT;
  event.text.windowID = WindowId();
  // The event starts zeroed and its last byte is not written, so the text stays terminated even
  // when cut.
  std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
  Push(event);
}

}  // namespace guidrive
