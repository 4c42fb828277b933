// The input object without a window: each SDL event reaches the game's
// handler it belongs to, and a frame frees the mouse for the windows.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "APP_Input.h"
#include "GUI_Host.h"

namespace {

// The game's handlers, writing down what reaches them.
class RecordingHost : public GUI_Host {
 public:
  // The button state is written down at the moment of the call, which shows whether the input
  // object updated it before calling the handler.
  bool CheckClick() override {
    calls.push_back(std::string("click held=") + (GetInput()->BLeftDown ? "1" : "0"));
    return false;
  }
  bool CheckRightClick() override {
    calls.push_back("right");
    return false;
  }
  void MouseWheelUp() override { calls.push_back("up"); }
  void MouseWheelDown() override { calls.push_back("down"); }
  void HandleKey(uint32_t scancode) override { calls.push_back("key" + std::to_string(scancode)); }
  void HandleCharacter(char c) override { characters += c; }

  std::vector<std::string> calls;
  std::string characters;
};

// Takes the host out again when the test ends, however it ends. Declare it after the host, so that
// it is destroyed first and no pointer to a dead host stays installed.
class HostScope {
 public:
  explicit HostScope(GUI_Host* host) { GUI_SetHost(host); }
  ~HostScope() { GUI_SetHost(nullptr); }
};

// Zeroes the whole event first, so fields a test does not set have a known value.
SDL_Event Event(uint32_t type) {
  SDL_Event event = {};
  event.type = type;
  return event;
}

}  // namespace

TEST(APP_Input, EventsGoToTheGamesHandlers) {
  RecordingHost host;
  HostScope installed(&host);
  APP_Input* input = GetInput();
  input->Initialise();

  SDL_Event press = Event(SDL_MOUSEBUTTONDOWN);
  press.button.button = SDL_BUTTON_LEFT;
  SDL_Event release = Event(SDL_MOUSEBUTTONUP);
  release.button.button = SDL_BUTTON_LEFT;
  SDL_Event right = Event(SDL_MOUSEBUTTONDOWN);
  right.button.button = SDL_BUTTON_RIGHT;
  SDL_Event middle = Event(SDL_MOUSEBUTTONDOWN);
  middle.button.button = SDL_BUTTON_MIDDLE;
  SDL_Event wheel = Event(SDL_MOUSEWHEEL);
  // A turn of two notches is still one call: the list below holds a single "up". Only the sign
  // picks the handler.
  wheel.wheel.y = 2;
  SDL_Event back = Event(SDL_MOUSEWHEEL);
  back.wheel.y = -1;
  SDL_Event key = Event(SDL_KEYDOWN);
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_Event text = Event(SDL_TEXTINPUT);
  // Three bytes for two characters. The handler takes one char at a time, so the text arrives byte
  // by byte and must add up to the same string.
  std::strcpy(text.text.text, "a\xC3\xA9");

  for (const SDL_Event* e : {&press, &release, &right, &middle, &wheel, &back})
    input->OnMouseMessage(*e);
  for (const SDL_Event* e : {&key, &text}) input->OnKeyboardMessage(*e);

  // The click sees the left button already held.
  const std::vector<std::string> expect = {"click held=1", "right", "up", "down", "key41"};
  EXPECT_EQ(host.calls, expect);
  EXPECT_EQ(host.characters, "a\xC3\xA9");
  // The release came after the press, so the button no longer counts as held.
  EXPECT_FALSE(input->BLeftDown);
}

TEST(APP_Input, AFrameFreesTheMouse) {
  APP_Input* input = GetInput();
  input->MouseTaken = true;
  // Only a pointer that is not null is needed to see it cleared, so the object's own address
  // serves.
  input->PWindowUnderMouse = reinterpret_cast<GUI_WindowBase*>(input);
  input->Process();
  EXPECT_FALSE(input->MouseTaken);
  EXPECT_EQ(input->PWindowUnderMouse, nullptr);
}
