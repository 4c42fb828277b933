// The application object: start-up (folders, language, logs, video
// preferences, the window and the 3D engine), the current full-screen game
// mode and the switch between modes, one frame, input handed on to the
// mode, screenshots, the scheduled restart and the shut-down. It is the
// interface's host (GUI_Host) once start-up has installed it.
//
// Start-up, the frame, a resize and shut-down each have one function here
// (InitApp and Init3D, GameProc, NotifyResized, ReleaseResources and
// ReleaseApp); a unit that must run at one of those points adds its call
// there, in its place in the order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GEngine.h"
#include "GUI_Host.h"
#include "PlatformCore.h"

class APP_Presenter;
class APP_Settings;
class GUI_GameModeBase;
class TalmericTimer;

class APP_Game : public GUI_Host {
 public:
  // The window's title.
  static constexpr const char* kTitle = "Velmorant 3";
  static constexpr const char* kPrefsFile = "prefs.ini";
  static constexpr const char* kFirstRunMarker = "firstruncrash.txt";
  // Entries per random table at start.
  static constexpr int32_t kRandomTableSize = 40000;
  // The shared batch buffer's room, in vertices.
  static constexpr int32_t kGlobalVertices = 5000;
  // A frame shorter than this sleeps 1 ms once.
  static constexpr double kFrameMs = 16.0;
  // A desktop wider than this ratio is a wide one.
  static constexpr double kWideAspect = 1.3334;
  // Folder-path and screenshot-name buffers.
  static constexpr size_t kPathBytes = 2048;
  static constexpr size_t kScreenshotNameBytes = 512;

  // The video preferences of "prefs.ini".
  struct Prefs {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Display = 0;
    bool Windowed = false;
  };
  // What the first-run marker decides.
  struct FirstRun {
    bool Windowed = false;
    bool RewritePrefs = false;  // "prefs.ini" anew, windowed
    bool CreateMarker = false;
    bool LogCrash = false;  // the error-log line
  };
  // What a key does before the mode sees it.
  enum KEYACTION : int32_t { KEY_TO_MODE = 0, KEY_SCREENSHOT = 1, KEY_TOGGLE_FULLSCREEN = 2 };

  APP_Game();
  ~APP_Game() override;
  APP_Game(const APP_Game&) = delete;
  APP_Game& operator=(const APP_Game&) = delete;

  // --- Start-up ------------------------------------------------------------
  // True once the 3D engine started and the first mode was chosen.
  bool InitApp();
  // The user folder and its subfolders, then the install folder as the
  // working directory. False when there is no per-user data folder.
  bool InitDirectories();
  bool Init3D();
  // After the graphics device was made anew: the ministers' cached faces
  // let go, every loaded texture and the shared interface textures loaded
  // again, and every face on screen composed again, under the renderer
  // lock. Nothing in the game calls it; the device is never lost here.
  void Restore3D();
  // After the window's size changed: render targets, the mode and every
  // size-dependent part, under the renderer lock.
  void NotifyResized();
  bool WritePrefs(const GEngine::VideoMode& mode, bool windowed) override;
  // The first game mode: with "-silent" the one "RESTART_MODE" names (1:
  // the main menu, then the options; anything else: the main menu),
  // otherwise the splash screen.
  void ChooseFirstMode();

  // --- Game modes ----------------------------------------------------------
  // The screen areas register their accessors at start, through the host;
  // an id none of them registered is served by the shell's plain mode.
  void RegisterMode(int32_t id, ModeAccessor accessor) override;
  bool HasMode(int32_t id) const override;
  // Every id back to the plain mode.
  void ClearModes();
  // The object of an id from 0 to 10, or null for any other.
  GUI_GameModeBase* GetModeObject(int32_t id);
  void SetGameMode(int32_t mode);
  GUI_GameModeBase* GetCurrentMode() const { return PCurrentMode; }
  int32_t ModeId() const override { return modeId_; }

  // --- The frame -----------------------------------------------------------
  void GameProc();
  // The end of a frame's pacing: when less than 16 ms have passed on the
  // timer (read twice), sleeps 1 ms once. True when it slept.
  static bool PaceFrame(TalmericTimer* timer);

  // --- Input, from the input object ------------------------------------------
  void DrawGameMode() override;
  bool CheckClick() override;
  bool CheckRightClick() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;
  void HandleKey(uint32_t scancode) override;
  void HandleCharacter(char c) override;
  void HandleCharacter(wchar_t c) override;
  void SetKeyboardHandler(GUI_WindowBase* window) override;
  void FreeKeyboardHandler(GUI_WindowBase* window) override;
  GUI_WindowBase* GetKeyboardHandler() const override;
  static KEYACTION ClassifyKey(uint32_t scancode, bool altDown);

  // --- Screenshots, restarts and shut-down -----------------------------------
  void SaveScreenshot();
  // "<folder>/screenshot_DD-MM-YYYY_hh-mm-ss.jpg" (the engine writes a PNG).
  static std::string ScreenshotName(const std::string& folder, const TimeParts& now);
  // Ends the main loop after this frame.
  void RequestQuit() override;
  // Stores "RESTART_MODE", saves the options and restarts after this frame.
  void ScheduleRestart(RESTARTMODE mode) override;
  void SilentRestart() override;
  // The same restart, after this frame, "RESTART_MODE" left as it is.
  void ScheduleSilentRestart() override;
  // Waits for the worker, then under the renderer lock lets go of the mode,
  // the shaders, the simulation and the engine, and ends the main loop.
  void ReleaseResources();
  // The one way out after the main loop: what start-up made, in reverse
  // order, and the seams uninstalled. The object may start again after it.
  void ReleaseApp();
  void RenderFont() {}

  // --- Mods, for the screens: the mod support's answers ------------------------------
  std::vector<std::string> ModConfigFiles() const override;
  bool IsDLC(const std::string& name) const override;
  void EnableMod(const std::string& name) override;
  void DisableMod(const std::string& name) override;
  void RefreshMods() override;
  // "data/mods" of the install folder and the user's mods folder.
  std::vector<std::string> ModInstallFolders() const override;

  // --- Pure rules --------------------------------------------------------------
  // The window size for a desktop; a desktop without a height is taken as
  // 1024 x 768.
  static void ChooseWindowSize(int32_t desktopWidth, int32_t desktopHeight, int32_t* width,
                               int32_t* height);
  static std::string PrefsText(int32_t width, int32_t height, int32_t display, bool windowed);
  // The file's four keys; false (and the defaults) without the file.
  static bool ReadPrefs(const std::string& path, Prefs* prefs);
  static FirstRun DecideFirstRun(bool markerFound, bool prefsWindowed);

  // --- Folders and shared values -----------------------------------------------
  std::string UserFolder;
  std::string AppDataFolder;
  std::string SaveGameFolder;
  std::string ScreenshotFolder;
  std::string SteamFriendsFolder;
  std::string PatchFolder;
  std::string WebDebugFolder;
  std::string ModFolder;
  std::string OverridesFolder;
  // The folder made the working directory at start; empty: the
  // executable's own folder.
  std::string InstallFolder;
  GUI_GameModeBase* PCurrentMode = nullptr;  // not owned
  std::string VersionText = "1.30.1";
  float UpdateVersion = 1.301f;
  int32_t RenderTargetWidth = 0;
  int32_t RenderTargetHeight = 0;
  bool RestartPending = false;
  bool QuitPending = false;

 private:
  // The screen-sized render targets at the window's size.
  void MakeScreenTargets();
  // The text engine, the shared vertex buffer and the engine, in that order.
  void ReleaseEngine();
  void InstallSeams();
  void UninstallSeams();

  int32_t modeId_ = SIM_Presenter::GAMEMODE_NONE;
  ModeAccessor accessors_[SIM_Presenter::kModeCount] = {};
  std::unique_ptr<APP_Settings> settings_;
  std::unique_ptr<APP_Presenter> presenter_;
  bool textStarted_ = false;
};

// The single application object, built on first use.
APP_Game* GetGame();
