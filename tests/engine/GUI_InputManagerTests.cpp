// The input manager without a window: which SDL events reach which of its
// operations, and the arithmetic of a frame (the mouse scaled from the
// window to the screen, the count of frames the mouse rested).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "GUI_InputManager.h"

namespace {

// Writes each operation that is reached, in order.
class RecordingInput : public GUI_InputManager {
 public:
  void MouseWheelUp() override { calls.push_back("up"); }
  void MouseWheelDown() override { calls.push_back("down"); }
  void LeftMouseDown() override {
    GUI_InputManager::LeftMouseDown();
    calls.push_back("left");
  }
  void LeftMouseUp() override {
    GUI_InputManager::LeftMouseUp();
    calls.push_back("leftup");
  }
  void RightMouseDown() override { calls.push_back("right"); }
  void RightMouseUp() override { calls.push_back("rightup"); }
  void ProcessKey(uint32_t scancode) override { calls.push_back("key" + std::to_string(scancode)); }
  void ProcessCharacter(char c) override {
    calls.push_back("char" + std::to_string(static_cast<unsigned char>(c)));
  }

  std::vector<std::string> calls;
};

SDL_Event Button(uint32_t type, uint8_t button) {
  SDL_Event event = {};
  event.type = type;
  event.button.button = button;
  return event;
}

SDL_Event Wheel(int32_t y, uint32_t direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event event = {};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = y;
  event.wheel.direction = direction;
  return event;
}

SDL_Event Key(uint32_t type, SDL_Scancode scancode) {
  SDL_Event event = {};
  event.type = type;
  event.key.keysym.scancode = scancode;
  return event;
}

SDL_Event TextEvent(const char* text) {
  SDL_Event event = {};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
  return event;
}

SDL_Event Motion() {
  SDL_Event event = {};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = 300;
  return event;
}

}  // namespace

// A text event hands every byte on in order (a text field joins "é" again);
// a sideways swipe scrolls nothing; a flipped wheel is turned back.
TEST(GUI_InputManager, EventsReachTheirOperations) {
  // clang-format off
  const struct { const char* what; SDL_Event event; bool keyboard; std::vector<std::string> calls; } kCases[] = {
    {"a key press",                   Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), true,  {"key41"}},
    {"a key release",                 Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE),   true,  {}},
    {"the letter a",                  TextEvent("a"),                        true,  {"char97"}},
    {"a two-byte letter, two bytes",  TextEvent("\xC3\xA9"),                 true,  {"char195", "char169"}},
    {"two letters at once",           TextEvent("ab"),                       true,  {"char97", "char98"}},
    {"the left button",               Button(SDL_MOUSEBUTTONDOWN, 1),        false, {"left"}},
    {"its release",                   Button(SDL_MOUSEBUTTONUP, 1),          false, {"leftup"}},
    {"the right button",              Button(SDL_MOUSEBUTTONDOWN, 3),        false, {"right"}},
    {"its release",                   Button(SDL_MOUSEBUTTONUP, 3),          false, {"rightup"}},
    {"the middle button",             Button(SDL_MOUSEBUTTONDOWN, 2),        false, {}},
    {"its release",                   Button(SDL_MOUSEBUTTONUP, 2),          false, {}},
    {"wheel 2 is one step up",        Wheel(2),                              false, {"up"}},
    {"wheel 1",                       Wheel(1),                              false, {"up"}},
    {"wheel 0 scrolls nothing",       Wheel(0),                              false, {}},
    {"wheel -1",                      Wheel(-1),                             false, {"down"}},
    {"a flipped wheel 1 is down",     Wheel(1, SDL_MOUSEWHEEL_FLIPPED),      false, {"down"}},
    {"a flipped wheel -3 is up",      Wheel(-3, SDL_MOUSEWHEEL_FLIPPED),     false, {"up"}},
    {"motion is read once a frame",   Motion(),                              false, {}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    RecordingInput before;
    if (c.keyboard)
      before.OnKeyboardMessage(c.event);
    else
      before.OnMouseMessage(c.event);
    EXPECT_TRUE(before.calls.empty()) << "before Initialise";
    EXPECT_FALSE(before.BLeftDown);

    RecordingInput input;
    input.Initialise();
    if (c.keyboard)
      input.OnKeyboardMessage(c.event);
    else
      input.OnMouseMessage(c.event);
    EXPECT_EQ(input.calls, c.calls);
  }
}

TEST(GUI_InputManager, TheLeftButtonIsHeldBetweenPressAndRelease) {
  GUI_InputManager input;
  input.Initialise();
  input.OnMouseMessage(Button(SDL_MOUSEBUTTONDOWN, 1));
  EXPECT_TRUE(input.BLeftDown);
  input.OnMouseMessage(Button(SDL_MOUSEBUTTONDOWN, 3));
  EXPECT_TRUE(input.BLeftDown);
  input.OnMouseMessage(Button(SDL_MOUSEBUTTONUP, 1));
  EXPECT_FALSE(input.BLeftDown);
}

// The half pixel stays on, so readers cutting to integers round.
TEST(GUI_InputManager, TheMouseIsScaledToTheScreen) {
  // clang-format off
  const struct { int32_t x, y, windowW, windowH, screenW, screenH; float expectX, expectY; } kCases[] = {
    {640, 360, 1280, 720, 1024, 576, 512.5f, 288.5f},
    {0,   0,   1024, 768, 1024, 768, 0.5f,   0.5f},
    {1023, 767, 1024, 768, 1024, 768, 1023.5f, 767.5f},
    {100, 100, 0,    0,   1024, 768, 0.0f,   0.0f},  // no window: no division by zero
  };
  // clang-format on
  for (const auto& c : kCases) {
    const V2 mouse =
        GUI_InputManager::ScaleMouse(c.x, c.y, c.windowW, c.windowH, c.screenW, c.screenH);
    EXPECT_FLOAT_EQ(mouse.x, c.expectX) << c.x;
    EXPECT_FLOAT_EQ(mouse.y, c.expectY) << c.y;
  }
}

// Moves of 11 pixels a frame keep the mouse resting; 12 on either axis
// start a new rest where it now is.
TEST(GUI_InputManager, TheRestCountFollowsSmallMoves) {
  // clang-format off
  const struct { float x, y; int32_t count; float restX, restY; } kSteps[] = {
    //  mouse         count  rest point
    {100.0f, 100.0f,   0,  100.0f, 100.0f},  // the first frame comes to rest here
    {100.0f, 100.0f,   1,  100.0f, 100.0f},
    {111.0f, 100.0f,   2,  100.0f, 100.0f},
    {111.0f, 111.0f,   3,  100.0f, 100.0f},
    {89.0f,  89.0f,    4,  100.0f, 100.0f},
    {112.0f, 100.0f,   0,  112.0f, 100.0f},
    {112.0f, 100.0f,   1,  112.0f, 100.0f},
    {112.0f, 88.0f,    0,  112.0f, 88.0f},
  };
  // clang-format on
  GUI_InputManager input;
  for (const auto& s : kSteps) {
    input.MouseX = s.x;
    input.MouseY = s.y;
    input.UpdateRestCount();
    EXPECT_EQ(input.RestCount, s.count) << s.x << "," << s.y;
    EXPECT_FLOAT_EQ(input.RestX, s.restX);
    EXPECT_FLOAT_EQ(input.RestY, s.restY);
  }
}
