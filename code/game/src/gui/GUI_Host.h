// What the interface asks of the application shell and of the running game.
// The shell installs its own answer once it runs; until then (and in tests)
// the defaults answer as the shell does with a plain game mode: clicks,
// right clicks and wheel steps go to the window manager, keys and typed
// characters to the keyboard-handler window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GEngine.h"

#include "SIM_Presenter.h"

class GUI_GameModeBase;
class GUI_WindowBase;

class GUI_Host {
 public:
  // A screen's accessor: its single mode object, built on first use.
  using ModeAccessor = GUI_GameModeBase* (*)();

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

  // Where the version text stands on the main menu and the shell's plain
  // mode: right-aligned in a box this wide, this far from the right edge
  // and the top.
  static constexpr float kVersionBoxWidth = 290.0f;
  static constexpr float kVersionBoxRight = 300.0f;
  static constexpr float kVersionBoxTop = 10.0f;

  virtual ~GUI_Host() = default;

  // The current game mode, one of SIM_Presenter::GAMEMODE.
  virtual int32_t ModeId() const { return SIM_Presenter::GAMEMODE_NONE; }
  // The screen areas register the accessors of their game modes here at
  // start, each with its id (SIM_Presenter::GAMEMODE); a later registration
  // of an id replaces the earlier one. Without a shell nothing is kept.
  virtual void RegisterMode(int32_t /*id*/, ModeAccessor /*accessor*/) {}
  // True when a screen area registered a mode of that id; an id served by
  // the shell's own plain mode is not one (a screen must not open it in a
  // mode's place: its Escape ends the program). None without a shell.
  virtual bool HasMode(int32_t /*id*/) const { return false; }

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
  // tutorial waiting on it: handed to the tutorial presenter.
  virtual void NotifyTutorial(const std::string& name);

  // ---- The table of window openers ------------------------------------------
  // A screen opens a window of another area (or of its own, when the kind
  // is listed here) only through its entry, so one recorder sees every
  // opening and a window built later slots in without touching its
  // callers. Each area's registration unit installs the entries of the
  // windows it builds. There is one table for the process, whichever host
  // is installed: entries work without a shell, and tests empty it with
  // ClearOpeners. Main thread only, as every window.
  //
  // What value and tab carry, entry by entry; "panel" entries make the
  // panel as a child of parent and need one.
  enum OPENER : int32_t {
    OPENER_POLICY = 0,        // SIM_Policy*; tab 1: a policy just introduced
    OPENER_STATISTIC,         // SIM_SimValue*
    OPENER_SITUATION,         // SIM_Situation*
    OPENER_FINANCE,           // tab; switches an open finance window to it
    OPENER_NEWPOLICIES,       // SIM_PolicyGroup* (0: the first group)
    OPENER_REPORT,            // the quarterly report
    OPENER_VOTERGROUP,        // SIM_VoterType*; tab 1: membership
    OPENER_INTELLIGENCE,      // no value
    OPENER_POLLS,             // tab
    OPENER_VOTINGINTENTIONS,  // no value
    OPENER_DILEMMA,           // SIM_Dilemma*
    OPENER_EVENT,             // SIM_Event*
    OPENER_CABINET,           // no value
    OPENER_MINISTERWARNING,   // SIM_Minister*
    OPENER_MINISTERWIDGET,    // panel; SIM_Minister* (0: an unknown minister)
    OPENER_CAMPAIGN,          // tab
    OPENER_PARTIES,           // no value
    OPENER_PLEDGE,            // panel; the pledge
    OPENER_ACHIEVEMENTS,      // no value
    OPENER_COMPASS,           // panel
    OPENER_INGAMEOPTIONS,     // no value
    OPENER_DETAILS,           // SIM_Neuron*, leaving what is on screen; tab: GUI_EffectStrip's sign
  };
  static constexpr int32_t kOpenerCount = OPENER_DETAILS + 1;
  static constexpr const char* kOpenerNames[kOpenerCount] = {
      "POLICY",        "STATISTIC",  "SITUATION",    "FINANCE",         "NEWPOLICIES",
      "REPORT",        "VOTERGROUP", "INTELLIGENCE", "POLLS",           "VOTINGINTENTIONS",
      "DILEMMA",       "EVENT",      "CABINET",      "MINISTERWARNING", "MINISTERWIDGET",
      "CAMPAIGN",      "PARTIES",    "PLEDGE",       "ACHIEVEMENTS",    "COMPASS",
      "INGAMEOPTIONS", "DETAILS"};
  // Opens (or brings forward) the entry's window and returns it; a panel
  // entry returns the panel made as parent's child. Null when nothing was
  // opened.
  using Opener = GUI_WindowBase* (*)(uintptr_t value, int32_t tab, GUI_WindowBase* parent);

  // Installs an entry, replacing what was there; null empties it. An id
  // outside the table is reported ("opener") and changes nothing.
  static void SetOpener(OPENER opener, Opener open);
  static bool HasOpener(OPENER opener);
  // Calls the entry with the three arguments as given. An empty entry
  // opens nothing and writes one debug line the first time it is asked
  // for (no screen area installed it); a panel entry without a parent is
  // reported ("parent") and opens nothing.
  static GUI_WindowBase* OpenWindow(OPENER opener, uintptr_t value = 0, int32_t tab = 0,
                                    GUI_WindowBase* parent = nullptr);
  // OpenWindow for the player who leaves what is on screen for the entry's
  // window: the windows that come back afterwards close, and the window
  // opened carries their way back (GUI_WindowManager::LeaveForDetails).
  static GUI_WindowBase* OpenLeaving(OPENER opener, uintptr_t value = 0, int32_t tab = 0);
  // True for the entries that make a panel inside parent.
  static bool IsPanelOpener(OPENER opener);
  // Every entry empty again, and every empty entry's debug line owed
  // again (the shell's way out, and tests).
  static void ClearOpeners();

  // ---- The change notice ---------------------------------------------------
  // Whoever changes the game says what kind of thing changed; every open
  // window and child is told (GUI_WindowBase::OnGameChanged) and the ones
  // that show it refresh themselves. The sender names no window, so a new
  // window that shows money needs no change where money is spent. Bits, so
  // one notice may carry several. Main thread, while no job runs.
  enum CHANGE : uint32_t {
    CHANGE_POLICIES = 1u << 0,      // a policy introduced or cancelled: the set in force
    CHANGE_CABINET = 1u << 1,       // ministers, and the capital spent on them
    CHANGE_DILEMMAS = 1u << 2,      // a dilemma answered
    CHANGE_PLEDGES = 1u << 3,       // a manifesto pledge made
    CHANGE_PLEDGES_SEEN = 1u << 4,  // the new pledges were looked at
    CHANGE_BUDGET = 1u << 5,        // the budget worked out again (a new policy's setting)
  };
  static void NotifyChange(uint32_t what);

  // ---- Leaving a finished game for the main menu ----------------------------
  // The main menu, and the game let go. An area that must hold this back
  // installs its own way (the achievements' pop-ups are seen first); until
  // then, and after null, it happens at once.
  using QuitToMenu = void (*)();
  static void SetQuitToMainMenu(QuitToMenu quit);
  static void QuitToMainMenu();

  // Draws the current game mode once, its screen and then its windows (the
  // screen transition snapshots what this leaves in the back buffer). By
  // default a mode with nothing of its own: the window manager's windows.
  virtual void DrawGameMode();
  // The size of the screen-sized render targets ("rt_transition"). By
  // default the engine's size rule applied to the screen's size.
  virtual int32_t RenderTargetWidth() const;
  virtual int32_t RenderTargetHeight() const;

  // ---- The shell's services to the screens ----------------------------------
  // Screens never include the shell: what they ask of it comes through here
  // (and the options and folders through GSettings). Without a shell each
  // does nothing.

  // What "RESTART_MODE" asks the next start to open.
  enum RESTARTMODE : int32_t {
    RESTART_OPTIONS = 1,   // the main menu, then the options
    RESTART_MAINMENU = 2,  // the main menu
  };

  // The program ends once this frame is over; nothing is let go inside the
  // caller (a menu button or a key handler).
  virtual void RequestQuit() {}
  // Stores "RESTART_MODE", saves the options and starts the program again
  // with "-silent" once this frame is over (a new language, a new set of
  // mods).
  virtual void ScheduleRestart(RESTARTMODE) {}
  // Lets everything go now and starts the program again with "-silent",
  // leaving "RESTART_MODE" as it is (a new screen mode in "prefs.ini").
  virtual void SilentRestart() {}
  // The video preferences ("prefs.ini") the next start opens with; false
  // when nothing was written.
  virtual bool WritePrefs(const GEngine::VideoMode&, bool /*windowed*/) { return false; }

  // The mods the shell found: the description file of every one, enabled or
  // not, in the shell's order (whether one is enabled: GSettings).
  virtual std::vector<std::string> ModConfigFiles() const { return {}; }
  // True when the name is one of the add-on packs, which stay installed.
  virtual bool IsDLC(const std::string&) const { return false; }
  // Switch a mod on or off by its configured name: the shell writes the
  // list of mods switched off and scans the mods again. These three only
  // while no job runs (a worker reads the mods' folders as it loads).
  virtual void EnableMod(const std::string&) {}
  virtual void DisableMod(const std::string&) {}
  // Scans the mods again (after one was removed from disk).
  virtual void RefreshMods() {}
  // The folders mods are installed in (the install folder's and the
  // user's): the only places an uninstall may delete in. None without a
  // shell, so nothing is deleted.
  virtual std::vector<std::string> ModInstallFolders() const { return {}; }
  // SilentRestart once this frame is over, so a button may ask for it.
  virtual void ScheduleSilentRestart() {}

 private:
  GUI_WindowBase* keyboardHandler_ = nullptr;  // not owned
};

// The installed host, or the defaults when none is installed.
GUI_Host* GUI_GetHost();
// Installs the shell's host (not owned); null restores the defaults.
void GUI_SetHost(GUI_Host* host);
