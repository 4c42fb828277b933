// The front end's thin game modes: achievements (1), options (4), choose
// mission (5), customise mission (6), mods (9) and the political compass
// (10). Each shows the menu backdrop and one hosted window that does the
// mode's work, and hands the frame's input to the window manager. Each is a
// single object built on first use by its accessor and kept to the end.
//
// The hosted windows belong to the areas that build them: each installs an
// opener and a closer for its mode here from its registration unit. A mode
// with none installed shows the backdrop alone. Reads no simulation data.
#pragma once

#include <cstdint>

#include "GUI_ButtonList.h"
#include "GUI_GameModeBase.h"
#include "SIM_Presenter.h"

// How a mode reaches its hosted window. The opener is told where the
// window was opened from (kOriginGameMode: as the game mode itself, so its
// own way out returns to the main menu); a second open replaces the window.
struct GUI_HostedWindow {
  using Opener = void (*)(int32_t origin);
  using Closer = void (*)();
  static constexpr int32_t kOriginNone = 0;
  static constexpr int32_t kOriginGameMode = 1;

  Opener Open = nullptr;
  Closer Close = nullptr;
};

// Installs the window a mode (SIM_Presenter::GAMEMODE) hosts; null
// functions empty the entry again. Ids outside the game's modes are
// ignored.
void GUI_SetHostedWindow(int32_t mode, GUI_HostedWindow::Opener open,
                         GUI_HostedWindow::Closer close);
GUI_HostedWindow GUI_GetHostedWindow(int32_t mode);
// Every entry emptied (the tests, between cases).
void GUI_ClearHostedWindows();

// What the six modes share. The mode's own button list never receives a
// button; it takes only the clicks no window took.
class GUI_FrontEndMode : public GUI_GameModeBase, public GUIButtonList {
 public:
  static constexpr uint32_t kEscapeScancode = 41;

  GUI_FrontEndMode(SIM_Presenter::GAMEMODE mode, int32_t origin);
  ~GUI_FrontEndMode() override;

  // The backdrop, the windows, the tooltips, then the cursor window (what
  // is being dragged). The empty button list is not drawn.
  void Draw() override;
  // Keys go to the keyboard-handler window first. Escape then closes the
  // top dialog when one is open, otherwise leaves the mode.
  void HandleKey(uint32_t scancode) override;
  void ProcessInput() override;
  void CheckClick() override;
  // Opens the hosted window.
  void Activate() override;
  // Closes the hosted window, then lets the keyboard handler go.
  void Deactivate() override;
  // The button list covers the screen.
  void Resize() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  SIM_Presenter::GAMEMODE Mode() const { return mode_; }

 protected:
  // Escape with no dialog open: a transition, then the main menu.
  virtual void Leave();
  void OpenHostedWindow() const;
  void CloseHostedWindow() const;

 private:
  SIM_Presenter::GAMEMODE mode_;
  int32_t origin_;
};

// Escape leaves at once, even over a message dialog, and is not offered to
// the keyboard handler; other keys are.
class GUI_AchievementScreen : public GUI_FrontEndMode {
 public:
  GUI_AchievementScreen();
  void HandleKey(uint32_t scancode) override;
};

// The options dialog is built for the screen's size, so a resize builds it
// again (entering the mode builds it twice: Resize, then Activate).
class GUI_Options : public GUI_FrontEndMode {
 public:
  GUI_Options();
  void Resize() override;
};

class GUI_ChooseMission : public GUI_FrontEndMode {
 public:
  GUI_ChooseMission();
};

// Escape goes back to the mission browser at once, with no transition; the
// wheel does nothing here.
class GUI_CustomiseMission : public GUI_FrontEndMode {
 public:
  GUI_CustomiseMission();
  void MouseWheelUp() override {}
  void MouseWheelDown() override {}

 protected:
  void Leave() override;
};

// Mods switched on, off or removed take effect on every data file only
// after a restart, so leaving after a change schedules one into the main
// menu.
class GUI_Mods : public GUI_FrontEndMode {
 public:
  GUI_Mods();
  void Deactivate() override;

  // Set by the mods dialog's enable, disable and uninstall actions.
  bool ModsChanged = false;
};

// The compass is opened as this game mode, so its own way out returns to
// the main menu.
class GUI_Compass : public GUI_FrontEndMode {
 public:
  GUI_Compass();
};

GUI_AchievementScreen* GUI_GetAchievementsScreen();
GUI_Options* GUI_GetOptions();
GUI_ChooseMission* GUI_GetChooseMission();
GUI_CustomiseMission* GUI_GetCustomiseMission();
GUI_Mods* GUI_GetMods();
GUI_Compass* GUI_GetCompass();
