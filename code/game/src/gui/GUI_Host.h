// What the interface asks of the application shell and of the running game.
// The shell installs its own answer once it runs; until then (and in tests)
// the defaults answer as the shell does with a plain game mode: clicks,
// right clicks and wheel steps go to the window manager, keys and typed
// characters to the keyboard-handler window.
#pragma once

#include <cstdint>
#include <string>

class GUI_WindowBase;
class SIM_Policy;
class SIM_Situation;

class GUI_Host {
 public:
  // The full-screen game modes, by the shell's numbers.
  enum GAMEMODE : int32_t {
    GAMEMODE_SPLASH = 0,
    GAMEMODE_ACHIEVEMENTS = 1,
    GAMEMODE_MAINSCREEN = 2,  // the in-game main screen
    GAMEMODE_MAINMENU = 3,
    GAMEMODE_OPTIONS = 4,
    GAMEMODE_CHOOSEMISSION = 5,
    GAMEMODE_CUSTOMISEMISSION = 6,
    GAMEMODE_LOADGAME = 7,
    GAMEMODE_LOADING = 8,
    GAMEMODE_MODS = 9,
    GAMEMODE_COMPASS = 10,
    GAMEMODE_NONE = 11,  // before the first switch
  };
  // The ids a game mode may have: 0 up to, not including, GAMEMODE_NONE.
  static constexpr int32_t kModeCount = GAMEMODE_NONE;

  // The interface's four fonts.
  enum FONTS : int32_t {
    FONT_MEDIUM12 = 0,  // "Sans Medium 12", the body text
    FONT_BLACK18 = 1,   // "Sans Black 18"
    FONT_BOLD12 = 2,    // "Sans Bold 12"
    FONT_BLACK14 = 3,   // "Sans Black 14"
  };
  static constexpr int32_t kFontCount = 4;
  static constexpr const char* kFontNames[kFontCount] = {"Sans Medium 12", "Sans Black 18",
                                                         "Sans Bold 12", "Sans Black 14"};

  // The text colour words.
  static constexpr uint32_t TextColourBlack = 0xff000000;
  static constexpr uint32_t TextColourDark = 0xff3d3d3d;
  static constexpr uint32_t TextColourGrey = 0xff6e6e6e;

  virtual ~GUI_Host() = default;

  // The current game mode.
  virtual int32_t ModeId() const { return GAMEMODE_NONE; }

  // Makes one of the four fonts the text engine's current font; any other
  // number does nothing.
  virtual void SetFont(int32_t font);

  // The window that receives the game mode's keys and characters. A null
  // window is reported ("pwin") and changes nothing.
  virtual void SetKeyboardHandler(GUI_WindowBase* window);
  // Clears the handler when it is this window.
  virtual void FreeKeyboardHandler(GUI_WindowBase* window);
  virtual GUI_WindowBase* GetKeyboardHandler() const { return keyboardHandler_; }

  // The game's handlers of the input object's events.
  virtual bool CheckClick();
  virtual bool CheckRightClick();
  virtual void MouseWheelUp();
  virtual void MouseWheelDown();
  virtual void HandleKey(uint32_t scancode);
  virtual void HandleCharacter(char c);
  virtual void HandleCharacter(wchar_t c);

  // An obeyed click of the named element (a button or a window), for the
  // tutorial waiting on it. Nothing by default.
  virtual void NotifyTutorial(const std::string&) {}

  // What a chart key opens. The policy and situation windows and the
  // finance screen install these; nothing opens by default.
  virtual void OpenPolicyDetails(SIM_Policy*) {}
  virtual void OpenSituationDetails(SIM_Situation*) {}
  // Switches the open finance window to a tab (2: its chart).
  virtual void SetFinanceTab(int32_t) {}

  // Draws the current game mode once, its screen and then its windows (the
  // screen transition snapshots what this leaves in the back buffer). By
  // default a mode with nothing of its own: the window manager's windows.
  virtual void DrawGameMode();
  // The size of the screen-sized render targets ("rt_transition"). By
  // default the engine's size rule applied to the screen's size.
  virtual int32_t RenderTargetWidth() const;
  virtual int32_t RenderTargetHeight() const;

 private:
  GUI_WindowBase* keyboardHandler_ = nullptr;  // not owned
};

// The installed host, or the defaults when none is installed.
GUI_Host* GUI_GetHost();
// Installs the shell's host (not owned); null restores the defaults.
void GUI_SetHost(GUI_Host* host);
