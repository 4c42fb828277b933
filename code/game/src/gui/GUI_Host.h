// What the interface asks of the application shell and of the running game.
// The shell installs its own answer once it runs; until then (and in tests)
// the defaults answer as the shell does before its first game mode.
#pragma once

#include <cstdint>

class GUI_Host {
 public:
  // The full-screen game modes, by the shell's numbers.
  enum GAMEMODE : int32_t {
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

  virtual ~GUI_Host() = default;

  // The current game mode.
  virtual int32_t ModeId() const { return GAMEMODE_NONE; }
  // The polls' current share of voters who would vote for the player, 0..1;
  // 0 before the first poll. Read on the thread that runs the simulation.
  virtual float VoteShare() const;
};

// The installed host, or the defaults when none is installed.
GUI_Host* GUI_GetHost();
// Installs the shell's host (not owned); null restores the defaults.
void GUI_SetHost(GUI_Host* host);
