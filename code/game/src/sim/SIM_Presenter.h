// What the game rules ask of the screens. The simulation never includes a
// screen's header: it calls this interface, which does nothing until the
// game installs its own at start-up (tests install recorders).
#pragma once

#include <cstdint>
#include <string>

class SIM_Achievement;
class SIM_Attack;
class SIM_MinisterPortrait;
class SIM_SpinEvent;

class SIM_Presenter {
 public:
  // The full-screen game modes; exactly one is current.
  enum GAMEMODE : int32_t {
    GAMEMODE_SPLASH = 0,
    GAMEMODE_ACHIEVEMENTS = 1,
    GAMEMODE_GAME = 2,
    GAMEMODE_MAINMENU = 3,
    GAMEMODE_OPTIONS = 4,
    GAMEMODE_CHOOSEMISSION = 5,
    GAMEMODE_CUSTOMISEMISSION = 6,
    GAMEMODE_LOADGAME = 7,
    GAMEMODE_LOADING = 8,
    GAMEMODE_MODS = 9,
    GAMEMODE_COMPASS = 10
  };
  // The four widgets of the main screen.
  enum MAINSCREENWIDGET : int32_t {
    WIDGET_TOPSTRIP = 0,
    WIDGET_VOTERTYPECLUSTER = 1,
    WIDGET_POLICYGROUPS = 2,
    WIDGET_ICONCONNECTIONS = 3
  };
  // A screen's function called with a button's user value (0 from the
  // loading screen).
  using ScreenFunction = void (*)(uintptr_t);

  virtual ~SIM_Presenter() = default;

  // ---- Game modes and the loading screen ----------------------------------
  // Switching to the current mode does nothing.
  virtual void SetGameMode(GAMEMODE /*mode*/) {}
  virtual GAMEMODE GetGameMode() const { return GAMEMODE_SPLASH; }
  // Prepares the loading screen for a job: the end function runs on the
  // main thread right after the job's completion callback (may be null),
  // the click function once the player clicks the finished screen.
  virtual void InitialiseLoadingScreen(ScreenFunction /*end*/, ScreenFunction /*click*/) {}
  // The next change of screen is drawn as a transition from this one.
  virtual void InitiateTransition() {}

  // ---- The main screen ----------------------------------------------------
  // Opening deletes an open widget and builds it anew (the icon connections
  // rebuild their lines); closing deletes it when it is open.
  virtual void OpenWidget(MAINSCREENWIDGET /*widget*/) {}
  virtual void CloseWidget(MAINSCREENWIDGET /*widget*/) {}
  // Deletes the icons of every sector of the policy-group ring, if it is
  // open.
  virtual void ClearPolicyGroupIcons() {}
  // The map icons that exist; none once the game's icons are deleted.
  virtual int32_t CountMapIcons() const { return 0; }
  // The national flag backdrop shows this texture.
  virtual void SetFlag(const std::string& /*texture*/) {}

  // ---- What the player sees after a job -----------------------------------
  // The start screen of a new game, with the mission's briefing.
  virtual void OpenStartScreen() {}
  // The quarterly report of the turn just played.
  virtual void OpenQuarterlyReport() {}
  // The quarterly report, when it is open, lists the issues again.
  virtual void RefreshQuarterlyReport() {}
  // The election-night screen; building its count view resets the count.
  // Off the main thread the caller holds the renderer lock.
  virtual void OpenElectionResults() {}
  virtual void CloseElectionResults() {}
  // True while the game-over window is open.
  virtual bool IsGameOverOpen() const { return false; }
  // The named tutorial event, unless it does not exist or was seen.
  virtual void StartTutorial(const std::string& /*name*/) {}
  // The music follows the polls: the loop of the mood they are in.
  virtual void UpdateMusicMood() {}

  // The main screen's lines between icons follow the policies in force.
  virtual void RefreshIconTargets() {}

  // Sound: plays the named file of the sounds folder once, at the volume
  // given times the player's volumes.
  virtual void PlaySound2D(const std::string& /*name*/, float /*volume*/) {}

  // The feature gate of tutorials and scripts: a disabled feature is not
  // offered; while any button is allowed, only allowed buttons react.
  virtual void SetFeatureEnabled(const std::string& /*name*/, bool /*enabled*/) {}
  virtual void AddAllowedButton(const std::string& /*name*/) {}
  virtual void ClearAllowedButtons() {}

  // The tutorial's spotlight: every screen element whose name holds the text.
  virtual void Highlight(const std::string& /*text*/) {}
  virtual void ClearHighlights() {}
  // The tutorial's step ends when the player does the action, or presses
  // the button (which is enabled for it).
  virtual void WaitForAction(const std::string& /*name*/) {}
  virtual void WaitForButton(const std::string& /*name*/) {}
  virtual void QuitTutorial() {}

  // The game-over window for the fatal attack; the caller holds the
  // renderer lock.
  virtual void ShowGameOver(SIM_Attack* /*attack*/) {}
  // The pop-up that announces an achievement just unlocked; the caller holds
  // the renderer lock.
  virtual void ShowAchievementUnlocked(SIM_Achievement* /*achievement*/) {}
  // The full-screen report of a plot that succeeded (any open one goes
  // first); the caller holds the renderer lock.
  virtual void ShowAttackReport(SIM_Attack* /*attack*/) {}
  // The renderer's recursive lock, taken around every window made off the
  // main thread; file and line name the waiter in the debug log.
  virtual void LockRenderer(const char* /*file*/, int /*line*/) {}
  virtual void UnlockRenderer() {}

  // ---- Minister portraits ---------------------------------------------------
  // True when a texture or render target of that name is held.
  virtual bool HasTexture(const std::string& /*name*/) const { return false; }
  // A portrait widget takes the face: it composes the layers into a texture
  // of the portrait's cache name and marks the portrait cached, unless it
  // is cached already. Off the main thread the caller holds the renderer
  // lock.
  virtual void ComposePortrait(SIM_MinisterPortrait* /*portrait*/) {}
  // Lets the named texture go.
  virtual void ReleaseTexture(const std::string& /*name*/) {}

  // ---- The campaign -----------------------------------------------------------
  // New pledges wait to be seen: the campaign dialog marks its manifesto
  // tab until the player opens it.
  virtual void SetManifestoPendingView() {}
  // The picture of a new donor of that gender (0 male, 1 female) that no
  // donor holds now; "" when the campaign ships no free picture.
  virtual std::string GetNewDonorPortrait(int32_t /*gender*/) { return std::string(); }
  // The results of a spin just played (its grudge already applied): whether
  // it worked and the perception's value before it.
  virtual void ShowSpinResults(SIM_SpinEvent* /*event*/, bool /*worked*/, float /*oldValue*/) {}

  // ---- Windows and the game's objects -----------------------------------------
  // Closes every window that may point into the running game (which ones is
  // the windows' rule, told where they are built): the flow asks before a
  // new game, a turn or a load lets the game's objects go, and when a game
  // is released. Any thread: off the main thread the shell takes the
  // renderer lock itself.
  virtual void CloseGameWindows() {}
};

// The installed presenter, or one that does nothing.
SIM_Presenter* SIM_GetPresenter();
// Installs the game's presenter (not owned); null restores the silent one.
void SIM_SetPresenter(SIM_Presenter* presenter);
