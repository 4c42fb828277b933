#include "APP_Game.h"

#include <SDL.h>

#include <cstdio>

#include "APP_Input.h"
#include "APP_Main.h"
#include "APP_ModSupport.h"
#include "APP_OnlineUpdater.h"
#include "APP_Options.h"
#include "APP_PlainMode.h"
#include "APP_Presenter.h"
#include "APP_Settings.h"
#include "GCommandLine.h"
#include "GDebugEngine.h"
#include "GFile.h"
#include "GLanguageSpecificFilenames.h"
#include "GRandom.h"
#include "GUI_Cursor.h"
#include "GUI_GameBackground.h"
#include "GUI_GameModeBase.h"
#include "GUI_MusicManager.h"
#include "GUI_Particles.h"
#include "GUI_ShaderManager.h"
#include "GUI_Sounds.h"
#include "GUI_TextureCache.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "GVertexBuffer.h"
#include "IniLoader.h"
#include "InternetCURL.h"
#include "PlatformUtils.h"
#include "SIM_Gameplay.h"
#include "SIM_MinisterManager.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"
#include "SIM_Statistics.h"
#include "SIM_ThreadManager.h"
#include "ScreenAreas.h"
#include "SmartTexture.h"
#include "TalmericTimer.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

namespace {

constexpr uint32_t kReturnScancode = 40;
constexpr uint32_t kF8Scancode = 65;

const char kLanguagesFolder[] = "translations";
const char kDefaultLanguage[] = "English";
const char kLanguageOption[] = "OPTIONS_LANGUAGE";
const char kRestartOption[] = "RESTART_MODE";
const char kRandomStartOption[] = "OPTIONS_RANDOMSTART";
const char kScreenshotSound[] = "vq_screenshot.ogg";

// The targets as large as the screen (rounded up to a power of two): the
// screen transition's copy and the map's icon cache.
const char kTransitionTarget[] = "rt_transition";
const char kIconCacheTarget[] = "rt_iconcache";
const char kMinisterTarget[] = "rt_minister_compositor";
constexpr int32_t kMinisterTargetWidth = 512;
constexpr int32_t kMinisterTargetHeight = 256;

// The windowed sizes a desktop chooses from.
constexpr int32_t kSmallWidth = 1024, kSmallHeight = 768;
constexpr int32_t kSquareWidth = 1280, kSquareHeight = 960;
constexpr int32_t kWideWidth = 1280, kWideHeight = 800;
constexpr int32_t kLargeWideWidth = 1440, kLargeWideHeight = 900;

class RendererLock {
 public:
  RendererLock() { GEngine::GetEngine()->LockRenderer(__FILE__, __LINE__); }
  ~RendererLock() { GEngine::GetEngine()->UnlockRenderer(); }
  RendererLock(const RendererLock&) = delete;
  RendererLock& operator=(const RendererLock&) = delete;
};

std::string Subfolder(const std::string& folder, const char* name) {
  char path[APP_Game::kPathBytes];
  std::snprintf(path, sizeof(path), "%s/%s", folder.c_str(), name);
  EnsureDirectoryExists(path);
  return path;
}

// Where the screen areas register the accessors of their game modes, each
// with its id, and install their presenters; an id left out keeps the plain
// mode.
void RegisterScreens(GUI_Host* host) {
  RegisterMenusScreens(host);
  RegisterMainScreens(host);
  RegisterElectionScreens(host);
  RegisterEventsScreens(host);
  RegisterTutorialScreens(host);
  RegisterCabinetScreens(host);
  RegisterCampaignScreens(host);
  RegisterPoliciesScreens(host);
  RegisterOptionsScreens(host);
  RegisterFinanceScreens(host);
  RegisterVotersScreens(host);
  RegisterPollsScreens(host);
  RegisterSavesScreens(host);
  RegisterModsScreens(host);
  RegisterDebugScreens(host);
}

// The areas' presenters go with the shell's seams, in the reverse order.
void ReleaseScreens() {
  ReleaseDebugScreens();
  ReleaseModsScreens();
  ReleaseSavesScreens();
  ReleasePollsScreens();
  ReleaseVotersScreens();
  ReleaseFinanceScreens();
  ReleaseOptionsScreens();
  ReleasePoliciesScreens();
  ReleaseCampaignScreens();
  ReleaseCabinetScreens();
  ReleaseTutorialScreens();
  ReleaseEventsScreens();
  ReleaseElectionScreens();
  ReleaseMainScreens();
  ReleaseMenusScreens();
}

}  // namespace

APP_Game::APP_Game() : settings_(new APP_Settings()), presenter_(new APP_Presenter()) {
  ClearModes();
}

// Only the texts go: everything else was let go on the way out.
APP_Game::~APP_Game() = default;

// --- Start-up ----------------------------------------------------------------

bool APP_Game::InitDirectories() {
  const std::string base = PlatformUtils::GetUserPersonalDirectory();
  // Without a per-user data folder nothing is written at all: never a
  // "velmorant3" folder at the root of the file system.
  if (base.empty()) return false;
  EnsureDirectoryExists(base.c_str());
  char path[kPathBytes];
  std::snprintf(path, sizeof(path), "%s/velmorant3", base.c_str());
  AppDataFolder = path;
  EnsureDirectoryExists(path);
  UserFolder = AppDataFolder;
  ModFolder = Subfolder(UserFolder, "mods");
  SaveGameFolder = Subfolder(UserFolder, "savegames");
  ScreenshotFolder = Subfolder(UserFolder, "screenshots");
  SteamFriendsFolder = Subfolder(AppDataFolder, "steamfriends");
  PatchFolder = Subfolder(AppDataFolder, "patches");
  WebDebugFolder = Subfolder(AppDataFolder, "webdebug");
  OverridesFolder = Subfolder(UserFolder, "overrides");
  const std::string install =
      InstallFolder.empty() ? PlatformUtils::GetResourceDirectory() : InstallFolder;
  if (!install.empty()) PlatformUtils::SetWorkingDir(install);
  return true;
}

bool APP_Game::InitApp() {
  if (!InitDirectories()) {
    std::fprintf(stderr, "velmorant3: neither XDG_DATA_HOME nor HOME is set\n");
    return false;
  }
  // The log opens before the options are first read, so their warnings
  // reach it.
  GetDebug()->Initialise(AppDataFolder);
  GetDebug()->Debug("Game version: %s", VersionText.c_str());
  InstallSeams();
  // The network client sets libcurl up here, on the main thread, before
  // any worker job may use it.
  SIM_Internet::AllowRequests();
  GetInternet();

  GLanguageSpecificFilenames::SetLanguagesFolder(kLanguagesFolder);
  GLanguageSpecificFilenames::SetDefaultLanguageId(kDefaultLanguage);
  APP_Options* options = APP_GetOptions();
  const std::string language =
      options->Has(kLanguageOption) ? options->GetString(kLanguageOption) : std::string();
  GLanguageSpecificFilenames::SetLanguageId(language.empty() ? kDefaultLanguage : language);

  Prefs prefs;
  if (ReadPrefs(UserFolder + "/" + kPrefsFile, &prefs))
    GetDebug()->Debug("Loaded Config: %dx%d@%d [%s]", prefs.Width, prefs.Height, prefs.Display,
                      prefs.Windowed ? "windowed" : "fullscreen");
  if (prefs.Display < 0 || prefs.Display >= SDL_GetNumVideoDisplays()) prefs.Display = 0;

  // The stored size is not used: the window's size comes from the desktop.
  GEngine* engine = GEngine::GetEngine();
  int32_t desktopWidth = 0, desktopHeight = 0;
  engine->GetDesktopSize(prefs.Display, desktopWidth, desktopHeight);
  GEngine::VideoMode mode;
  ChooseWindowSize(desktopWidth, desktopHeight, &mode.Width, &mode.Height);
  mode.Display = prefs.Display;

  // A start that died between opening the window and starting GL left the
  // marker behind: this one opens a plain window.
  const std::string marker = UserFolder + "/" + kFirstRunMarker;
  const FirstRun first = DecideFirstRun(GFile::FileExists(marker), prefs.Windowed);
  if (first.LogCrash)
    GetDebug()->ErrorOut("First run crash detected, switching to windowed mod automagically");
  if (first.RewritePrefs) WritePrefs(mode, true);
  if (first.CreateMarker && !GFile::WriteAtomically(marker, ""))
    GetDebug()->Debug("Could not create %s", marker.c_str());

  // A window that was not made fails Init3D below.
  engine->Initialise(kTitle, mode, first.Windowed, nullptr);
  GRandom::Init(kRandomTableSize,
                options->GetBool(kRandomStartOption) ? GRandom::CLOCK_SEED : GRandom::REPLAY_SEED);
  if (!Init3D()) return false;
  PlatformUtils::RemoveFile(marker);

  SIM_GetStatistics()->Load();
  GUI_ParticleManager::Open();
  {
    RendererLock hold;
    LibTextEngineUTF8* text = GetTextEngine();
    text->Initialise();
    text->SetMaxTextRenderDimensions(engine->GetWidth(), engine->GetHeight());
    textStarted_ = true;
  }
  GetInput()->Initialise();
  GUI_GetSounds()->Initialise();
  // The mods are scanned here, on the main thread, once the engine lists
  // the game's own picture folders, so theirs come after.
  APP_InitModSupport();
  {
    // Handles a run before this one in the same process made keep their
    // names but lost their pictures with that run's engine: they load
    // again from this one, the mods' folders listed.
    RendererLock hold;
    CLoadedTexture::RebuildAll();
  }
  RegisterScreens(this);
  ChooseFirstMode();
  return true;
}

bool APP_Game::Init3D() {
  GetDebug()->DebugOut("Initialising 3D Engine");
  GEngine* engine = GEngine::GetEngine();
  RendererLock hold;
  if (!engine->Init3D()) {
    TalmericError("Failed to initialise 3D Engine", __FILE__, __LINE__);
    return false;
  }
  engine->AddBitmapDirectories("data/bitmaps");
  engine->AddBitmapDirectories(SteamFriendsFolder);
  GetDebug()->DebugOut("Initialising global vertex buffer");
  GVertexBuffer::GlobalVB.Initialise(kGlobalVertices, true);
  engine->CreateRenderTarget(kMinisterTargetWidth, kMinisterTargetHeight, kMinisterTarget, true);
  GUI_GetShaderManager()->LoadShaders("data/shaders/*.fx");
  GUI_GetTextureCache()->Preload();
  MakeScreenTargets();
  return true;
}

void APP_Game::Restore3D() {
  RendererLock hold;
  SIM_GetMinisters()->RestorePortraits();
  CLoadedTexture::RebuildAll();
  GUI_GetTextureCache()->Preload();
  RestoreCabinetScreens();
}

void APP_Game::MakeScreenTargets() {
  GEngine* engine = GEngine::GetEngine();
  RenderTargetWidth = GEngine::GetRenderTargetDimension(engine->GetWidth());
  RenderTargetHeight = GEngine::GetRenderTargetDimension(engine->GetHeight());
  engine->CreateRenderTarget(RenderTargetWidth, RenderTargetHeight, kTransitionTarget, false);
  engine->CreateRenderTarget(RenderTargetWidth, RenderTargetHeight, kIconCacheTarget, true);
}

void APP_Game::NotifyResized() {
  GEngine* engine = GEngine::GetEngine();
  RendererLock hold;
  engine->NotifyResized();
  engine->ReleaseTexture(kTransitionTarget);
  engine->ReleaseTexture(kIconCacheTarget);
  MakeScreenTargets();
  if (PCurrentMode) PCurrentMode->Resize();
  GUI_GetTransition()->Resize();
  GUI_GetFlag()->Resize();
  GUI_GetGameBackground()->Resize();
  GUI_GetWindowManager()->Resize();
  if (textStarted_)
    GetTextEngine()->SetMaxTextRenderDimensions(engine->GetWidth(), engine->GetHeight());
}

bool APP_Game::WritePrefs(const GEngine::VideoMode& mode, bool windowed) {
  if (GFile::WriteAtomically(UserFolder + "/" + kPrefsFile,
                             PrefsText(mode.Width, mode.Height, mode.Display, windowed)))
    return true;
  TalmericWarning("Failed to save the video preferences", __FILE__, __LINE__);
  return false;
}

// A "-silent" start is always the program's own restart; a "RESTART_MODE"
// it does not know (edited by hand, or lost) still opens the main menu, so
// the player never faces an empty window.
void APP_Game::ChooseFirstMode() {
  if (!GGetCommandLine()->HasLine(PlatformUtils::kSilentArgument)) {
    SetGameMode(SIM_Presenter::GAMEMODE_SPLASH);
    return;
  }
  APP_Options* options = APP_GetOptions();
  const int32_t target = options->Has(kRestartOption)
                             ? static_cast<int32_t>(options->Get(kRestartOption))
                             : RESTART_MAINMENU;
  SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
  if (target == RESTART_OPTIONS) SetGameMode(SIM_Presenter::GAMEMODE_OPTIONS);
}

// --- Game modes ----------------------------------------------------------------

void APP_Game::RegisterMode(int32_t id, ModeAccessor accessor) {
  if (id >= 0 && id < SIM_Presenter::kModeCount) accessors_[id] = accessor;
}

bool APP_Game::HasMode(int32_t id) const {
  if (id < 0 || id >= SIM_Presenter::kModeCount) return false;
  return accessors_[id] != nullptr && !APP_IsPlainModeAccessor(accessors_[id]);
}

void APP_Game::ClearModes() { APP_RegisterPlainMode(this); }

GUI_GameModeBase* APP_Game::GetModeObject(int32_t id) {
  if (id < 0 || id >= SIM_Presenter::kModeCount || accessors_[id] == nullptr) return nullptr;
  return accessors_[id]();
}

// The new mode is current before the old one hears of the switch, so
// anything the old one hands on through the shell as it closes (a text
// field giving up the keys) reaches the new one.
void APP_Game::SetGameMode(int32_t mode) {
  const int32_t previous = modeId_;
  modeId_ = mode;
  GUI_GameModeBase* old = PCurrentMode;
  {
    // A mode built on first use may load its art as it is made.
    RendererLock hold;
    if (GUI_GameModeBase* next = GetModeObject(mode)) PCurrentMode = next;
  }
  if (PCurrentMode != old) {
    if (old) old->Deactivate();
    RendererLock hold;
    PCurrentMode->Resize();
    PCurrentMode->Activate();
  }
  TalmericAssert(PCurrentMode != nullptr, __FILE__, __LINE__, "PCurrentMode");
  // The splash screen gives way to the main menu: the day's update check.
  if (previous == SIM_Presenter::GAMEMODE_SPLASH && mode == SIM_Presenter::GAMEMODE_MAINMENU) {
    APP_GetOnlineUpdater()->StartupCheck();
  }
}

// --- The frame -------------------------------------------------------------------

void APP_Game::GameProc() {
  TalmericTimer timer;
  timer.StartTimer();
  APP_GetModSupport()->ImportPendingDrops();
  GetInput()->Process();
  GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_ARROW);
  GUI_GetMusic()->Process();
  GUI_GetSounds()->Process();
  {
    GEngine* engine = GEngine::GetEngine();
    RendererLock hold;
    // The update check is polled whatever the screen: a player who closed
    // its please-wait dialog and left the menu still gets the job ended.
    APP_GetOnlineUpdater()->ProcessThread();
    if (PCurrentMode) PCurrentMode->ProcessInput();
    engine->BeginRender();
    if (PCurrentMode) PCurrentMode->Draw();
    // The screen transition, over everything; made here the first time, on
    // the main thread under the lock, which is the only thread that may
    // start one.
    GUI_GetTransition()->Draw();
    engine->EndRender();
    engine->Flip();
  }
  PaceFrame(&timer);
  if (RestartPending) {
    RestartPending = false;
    BSilentRestart = true;
    ReleaseResources();
  } else if (QuitPending) {
    QuitPending = false;
    ReleaseResources();
  }
}

bool APP_Game::PaceFrame(TalmericTimer* timer) {
  timer->Update();
  if (timer->Total >= kFrameMs) return false;
  timer->Update();
  if (timer->Total >= kFrameMs) return false;
  SDL_Delay(1);
  return true;
}

void APP_Game::DrawGameMode() {
  if (PCurrentMode) PCurrentMode->Draw();
}

// --- Input -------------------------------------------------------------------------

bool APP_Game::CheckClick() {
  if (!PCurrentMode) return false;
  PCurrentMode->CheckClick();
  return true;
}

bool APP_Game::CheckRightClick() {
  if (!PCurrentMode) return false;
  PCurrentMode->CheckRightClick();
  return true;
}

void APP_Game::MouseWheelUp() {
  if (PCurrentMode) PCurrentMode->MouseWheelUp();
}

void APP_Game::MouseWheelDown() {
  if (PCurrentMode) PCurrentMode->MouseWheelDown();
}

APP_Game::KEYACTION APP_Game::ClassifyKey(uint32_t scancode, bool altDown) {
  if (scancode == kF8Scancode) return KEY_SCREENSHOT;
  if (scancode == kReturnScancode && altDown) return KEY_TOGGLE_FULLSCREEN;
  return KEY_TO_MODE;
}

// F8 and Alt+Return belong to the shell in every mode, even while a text
// field has the keys.
void APP_Game::HandleKey(uint32_t scancode) {
  switch (ClassifyKey(scancode, GetInput()->IsAltDown())) {
    case KEY_SCREENSHOT:
      SaveScreenshot();
      return;
    case KEY_TOGGLE_FULLSCREEN:
      GEngine::GetEngine()->ToggleFullscreen();
      return;
    case KEY_TO_MODE:
      if (PCurrentMode) PCurrentMode->HandleKey(scancode);
      return;
  }
}

void APP_Game::HandleCharacter(char c) {
  if (PCurrentMode) PCurrentMode->HandleCharacter(c);
}

void APP_Game::HandleCharacter(wchar_t c) {
  if (PCurrentMode) PCurrentMode->HandleCharacter(c);
}

void APP_Game::SetKeyboardHandler(GUI_WindowBase* window) {
  TalmericAssert(window != nullptr, __FILE__, __LINE__, "pwin");
  if (window && PCurrentMode) PCurrentMode->SetKeyboardHandler(window);
}

void APP_Game::FreeKeyboardHandler(GUI_WindowBase* window) {
  TalmericAssert(window != nullptr, __FILE__, __LINE__, "pwin");
  if (window && PCurrentMode) PCurrentMode->FreeKeyboardHandler(window);
}

GUI_WindowBase* APP_Game::GetKeyboardHandler() const {
  return PCurrentMode ? PCurrentMode->GetKeyboardHandler() : nullptr;
}

// --- Screenshots, restarts and shut-down -------------------------------------------

void APP_Game::SaveScreenshot() {
  GUI_GetSounds()->Play2DSound(kScreenshotSound, 1.0f, false, false);
  const std::string name =
      ScreenshotName(ScreenshotFolder, PlatformUtils::GetTimePartsForNow(true));
  GEngine::GetEngine()->SaveScreenshot(name.c_str(), GEngine::IFF_JPG);
}

std::string APP_Game::ScreenshotName(const std::string& folder, const TimeParts& now) {
  char name[kScreenshotNameBytes];
  std::snprintf(name, sizeof(name), "%s/screenshot_%02d-%02d-%4d_%02d-%02d-%02d.jpg",
                folder.c_str(), now.Day, now.Month, now.Year, now.Hour, now.Minute, now.Second);
  return name;
}

void APP_Game::RequestQuit() { QuitPending = true; }

// A failed save is warned of by the store; the restart still happens, and
// the new instance opens what the old file says.
void APP_Game::ScheduleRestart(RESTARTMODE mode) {
  APP_Options* options = APP_GetOptions();
  options->Set(kRestartOption, static_cast<float>(mode));
  options->Save();
  RestartPending = true;
}

void APP_Game::SilentRestart() {
  BSilentRestart = true;
  ReleaseResources();
}

void APP_Game::ScheduleSilentRestart() { RestartPending = true; }

// --- Mods, for the screens -------------------------------------------------------------

std::vector<std::string> APP_Game::ModConfigFiles() const {
  return APP_GetModSupport()->ModConfigFiles;
}

bool APP_Game::IsDLC(const std::string& name) const { return APP_GetModSupport()->IsDLC(name); }

void APP_Game::EnableMod(const std::string& name) { APP_GetModSupport()->EnableMod(name); }

void APP_Game::DisableMod(const std::string& name) { APP_GetModSupport()->DisableMod(name); }

void APP_Game::RefreshMods() { APP_GetModSupport()->Refresh(); }

std::vector<std::string> APP_Game::ModInstallFolders() const {
  std::vector<std::string> folders{APP_ModSupport::kInstallModFolder};
  const std::string user = APP_ModSupport::UserModFolder();
  if (!user.empty()) folders.push_back(user);
  return folders;
}

// A running job takes the renderer lock itself and uses the simulation, so
// it is waited for before the lock is taken and anything goes.
void APP_Game::ReleaseResources() {
  // A request in progress fails at once rather than at its time-out.
  SIM_Internet::StopAll();
  SIM_GetThreadManager()->AbandonThread();
  {
    RendererLock hold;
    GetDebug()->DebugOut("Shut-down: game mode");
    if (PCurrentMode) PCurrentMode->Deactivate();
    GUI_ReleaseTransition();
    GUI_GetTextureCache()->Release();
    GUI_GetFlag()->Release();
    GUI_GetGameBackground()->Release();
    GetDebug()->DebugOut("Shut-down: shaders");
    GUI_GetShaderManager()->Release();
    // The game flow's own way out: the map's widgets and icons, which read
    // their neurons as they go, leave before the simulation's objects.
    if (SIM_GetSimulation()->IsInitialised()) {
      GetDebug()->DebugOut("Shut-down: simulation");
      SIM_GetGameplay()->Release();
    }
    GetDebug()->DebugOut("Shut-down: engine");
    ReleaseEngine();
  }
  BActive = false;
  SDL_Event quit = {};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

// Under the renderer lock.
void APP_Game::ReleaseEngine() {
  if (textStarted_) GetTextEngine()->Release();
  textStarted_ = false;
  GVertexBuffer::GlobalVB.Release();
  GEngine::GetEngine()->Release();
}

void APP_Game::InstallSeams() {
  // The options store is rebuilt for the user folder just made.
  APP_ReleaseOptions();
  SetSettings(settings_.get());
  GUI_SetHost(this);
  SIM_SetPresenter(presenter_.get());
  SIM_Gameplay::SetAutoSave(SIM_SaveGame::AutoSaveAndReload);
}

void APP_Game::UninstallSeams() {
  ReleaseScreens();
  // The areas installed their openers at start; a later start installs
  // them again.
  ClearOpeners();
  SIM_Gameplay::SetAutoSave(nullptr);
  SIM_SetPresenter(nullptr);
  GUI_SetHost(nullptr);
  SetSettings(nullptr);
  APP_ReleaseOptions();
}

void APP_Game::ReleaseApp() {
  // What a start-up that failed half way left open.
  if (GEngine::GetEngine()->GetWindow()) {
    RendererLock hold;
    ReleaseEngine();
  }
  // The quit that ended this run must not end a later one in the same
  // process.
  SDL_FlushEvent(SDL_QUIT);
  PCurrentMode = nullptr;
  modeId_ = SIM_Presenter::GAMEMODE_NONE;
  RestartPending = false;
  QuitPending = false;
  RenderTargetWidth = 0;
  RenderTargetHeight = 0;
  GUI_GetWindowManager()->Release();
  GUI_ParticleManager::Close();
  APP_ReleaseModSupport();
  GUI_ReleaseMusic();
  GUI_ReleaseSounds();
  ReleaseInternet();
  GRandom::Close();
  UninstallSeams();
  GetDebug()->Shutdown();
}

// --- Pure rules ----------------------------------------------------------------------

void APP_Game::ChooseWindowSize(int32_t desktopWidth, int32_t desktopHeight, int32_t* width,
                                int32_t* height) {
  if (desktopHeight <= 0) {
    *width = kSmallWidth;
    *height = kSmallHeight;
    return;
  }
  const double aspect = static_cast<double>(desktopWidth) / desktopHeight;
  if (aspect > kWideAspect) {
    const bool small = desktopWidth <= kLargeWideWidth;
    *width = small ? kWideWidth : kLargeWideWidth;
    *height = small ? kWideHeight : kLargeWideHeight;
  } else {
    const bool large = desktopWidth > kSquareWidth;
    *width = large ? kSquareWidth : kSmallWidth;
    *height = large ? kSquareHeight : kSmallHeight;
  }
}

std::string APP_Game::PrefsText(int32_t width, int32_t height, int32_t display, bool windowed) {
  char text[256];
  std::snprintf(text, sizeof(text),
                "[prefs]\nwidth = %d\nheight = %d\ndisplay = %d\nwindowed = %d\n", width, height,
                display, windowed ? 1 : 0);
  return text;
}

bool APP_Game::ReadPrefs(const std::string& path, Prefs* prefs) {
  *prefs = Prefs();
  if (!GFile::FileExists(path)) return false;
  IniLoader ini;
  ini.LoadSection("prefs", path);
  prefs->Width = ini.GetValueI("width");
  prefs->Height = ini.GetValueI("height");
  prefs->Display = ini.GetValueI("display");
  prefs->Windowed = ini.GetValueI("windowed") != 0;
  return true;
}

APP_Game::FirstRun APP_Game::DecideFirstRun(bool markerFound, bool prefsWindowed) {
  FirstRun first;
  if (markerFound) {
    first.Windowed = true;
    first.RewritePrefs = true;
    first.LogCrash = true;
  } else {
    first.Windowed = prefsWindowed;
    first.CreateMarker = true;
  }
  return first;
}

APP_Game* GetGame() {
  static APP_Game game;
  return &game;
}
