// The pop-up that greets an achievement unlocked during play. Several may
// stand at once; the list below holds them, oldest first. The way back to
// the main menu after a finished game (election night's, through the host)
// waits for the last of them to close: QuitToMainMenu sets BQuitToMain
// instead of leaving while the list is not empty, and the pop-up that closes
// last does the rest.
//
// Threads: the rules make a pop-up as they unlock, often on the worker in
// the middle of a turn. Create then only builds the bare dialog and puts it
// on the window manager's stacks and on the list, under the renderer lock;
// its picture, button, progress panel, cheer and fireworks are built at its
// first drawing, on the main thread. The window manager draws only the
// newest full-screen window, so of two pop-ups the newer comes to life
// first and the older one after the newer has gone; the newest keeps itself
// above the windows the turn opens after it.
//
// Lifetime: only its button closes it (Escape leaves it standing). It
// keeps copies of the achievement's texts and outlives the turn's autosave
// read-back. It goes through the window manager, late while a dispatch
// runs; the way back to the menu is taken as the last one closed by its
// button is really deleted, so after the closing callback and the walk that
// ran it have ended.
#pragma once

#include "GUI_Dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class GUI_AchievementProgress;
class GUI_IconButton;
class SIM_Achievement;

class GUI_AchievementUnlocked : public GUI_Dialog {
 public:
  static constexpr int32_t kWidth = 600;
  static constexpr int32_t kHeight = 280;
  static constexpr float kPictureSide = 128.0f;
  static constexpr const char* kCheer = "vq_crowd_cheer.ogg";
  static constexpr float kFireworksMs = 6000.0f;

  // Made by the simulation as it unlocks, on the worker during a turn or on
  // the main thread; takes the renderer lock itself. A null achievement
  // makes nothing.
  static void Create(SIM_Achievement* achievement);
  // The close button; the value is the pop-up itself. A value that names
  // no open pop-up closes nothing.
  static void Close(uintptr_t value);

  ~GUI_AchievementUnlocked() override;

  // Contents on the first drawing, then the flag, the frame, the panel,
  // the picture, the texts and the fireworks.
  void Draw() override;
  // Centred on the screen; the parts follow once they exist.
  void Resize() override;
  // The host's way back to the main menu: at once, or once the last
  // pop-up has been closed by its button.
  static void QuitToMainMenu();

  // Escape leaves the pop-up to its button.
  bool AskToClose() override { return true; }
  // The newest pop-up stays above what opened after it (the turn's
  // report, election night), on the full-screen and the modal stacks, so
  // the window that takes the clicks is the one on show.
  void ProcessInput() override;

  // The open pop-ups, in the order they were made.
  static std::vector<GUI_AchievementUnlocked*> ActiveWindows;
  // Set when the player left a finished game for the main menu while a
  // pop-up was open; cleared once the game has been let go.
  static bool BQuitToMain;

  GUI_IconButton* PCloseIcon = nullptr;  // one of the buttons, from the first drawing
  CTexturedSprite Picture;
  SIM_Achievement* PAchievement = nullptr;       // not owned
  GUI_AchievementProgress* PProgress = nullptr;  // a child, from the first drawing
  bool BInitialised = false;
  int32_t CheerSource = -1;
  // Copies of what the pop-up shows, taken as it is made.
  std::string Name;
  std::string Description;
  std::string Image;
  // Set by the button: only such a close may lead back to the menu.
  bool BClosedByButton = false;

 private:
  explicit GUI_AchievementUnlocked(SIM_Achievement* achievement);
  // The contents, the cheer and the fireworks; main thread.
  void Initialise();
  // The way back to the menu the election night asked for, once the last
  // pop-up has gone.
  static void ReturnToMenuIfAsked();
  // The main menu, and the game let go.
  static void LeaveForMenu();
};
