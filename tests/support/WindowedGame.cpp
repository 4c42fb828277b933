#include "WindowedGame.h"
#include "TestPaths.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>

#include "APP_Game.h"
#include "APP_Main.h"
#include "APP_ModSupport.h"
#include "APP_PlainMode.h"
#include "GEngine.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_StartScreen.h"
#include "GUI_Transitions.h"
#include "GUI_Tutorial.h"
#include "PlatformUtils.h"
#include "RendererLock.h"
#include "SIM_Achievements.h"
#include "SIM_Gameplay.h"
#include "SIM_Presenter.h"
#include "SIM_SimulationConfig.h"
#include "SIM_ThreadManager.h"

namespace headless {

namespace {

using Clock = std::chrono::steady_clock;

// Passes for whatever the window system reports while the window opens, as
// the first passes of main take them.
constexpr int32_t kFirstPasses = 3;

SDL_EventFilter gFilterBefore = nullptr;
void* gFilterDataBefore = nullptr;

}  // namespace

void WindowedGame::LoadingScreenTap::InitialiseLoadingScreen(ScreenFunction end,
                                                             ScreenFunction click) {
  end_ = end;
  click_ = click;
  area_->InitialiseLoadingScreen(end, click);
}

WindowedGame::WindowedGame(bool windowed, bool shippedCampaign) : HeadlessGame(WithoutRecorder()) {
  setenv("XDG_DATA_HOME", data_.Path().c_str(), 1);
  PlatformUtils::ResetFolderCache();
  if (!testsupport::WriteFile(UserFolder() + "/" + APP_Game::kPrefsFile,
                              APP_Game::PrefsText(0, 0, 0, windowed)))
    return;
  if (!shippedCampaign && !testsupport::WriteFile(UserFolder() + "/" + APP_ModSupport::kStatusFile,
                                                  "[config]\nstumpora\n\n"))
    return;
  SDL_GetEventFilter(&gFilterBefore, &gFilterDataBefore);
  SDL_SetEventFilter(KeepTheFocus, nullptr);
  APP_Game* game = GetGame();
  game->InstallFolder = VELMORANT_BUILD_DIR;
  started_ = game->InitApp();
  // What main sets once start-up has worked.
  BActive = started_;
  BHasFocus = true;
  if (!started_) return;
  // A player who has been through the tutorials: the screens under test
  // open without an advisor over them.
  GUI_Tutorial* tutorial = GUI_GetTutorial();
  for (const std::unique_ptr<GUI_TutorialEvent>& step : tutorial->Events)
    tutorial->SeenList.push_back(step.get());
  Frame(kFirstPasses);
}

void WindowedGame::ShowTutorials() { GUI_GetTutorial()->Initialise(); }

// The game's windows and objects go first, while the shell's presenters
// still close them as the program does; the shell goes after.
WindowedGame::~WindowedGame() {
  SIM_ThreadManager* threads = SIM_GetThreadManager();
  if (threads->IsThreadRunning()) {
    threads->AbandonThread();
    threads->EndThread();
  }
  if (started_) SIM_GetGameplay()->Release();
  if (tap_ && SIM_GetMenusPresenter() == tap_.get()) SIM_SetMenusPresenter(tap_->Area());
  APP_Game* game = GetGame();
  game->ReleaseApp();
  game->ClearModes();
  game->InstallFolder.clear();
  BActive = false;
  tap_.reset();
  SDL_SetEventFilter(gFilterBefore, gFilterDataBefore);
  PlatformUtils::ResetFolderCache();
}

void WindowedGame::ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

bool WindowedGame::NewDefaultGame() {
  GameSetup setup;
  setup.mission = kDefaultMission;
  return NewGame(setup);
}

bool WindowedGame::PlayLoadingScreen() {
  SIM_ThreadManager* threads = SIM_GetThreadManager();
  if (!started_) return false;
  // A job that fails at once (a load of a file that is no save) may already
  // be handed back inside the frames of the click that started it: the real
  // loading screen then waits for the click that leads on.
  const bool waiting =
      LoadingScreenIsReal() && GetGame()->ModeId() == SIM_Presenter::GAMEMODE_LOADING;
  if (!threads->IsThreadRunning() && !waiting) return false;
  const auto deadline = Clock::now() + std::chrono::seconds(kJobSeconds);
  // The player watches the loading screen while the worker works; a real
  // one may hand the job back inside one of these frames.
  while (threads->IsThreadRunning() && !threads->IsJobFinished()) {
    if (Clock::now() > deadline || !BActive) return false;
    Frame();
  }
  if (LoadingScreenIsReal()) {
    while (threads->IsThreadRunning()) {
      if (Clock::now() > deadline || !BActive) return false;
      Frame();
    }
    ClickThroughTheLoop();
  } else {
    HandOver();
  }
  if (!SettleTransition()) return false;
  if (leaveBriefing_ || !GUI_StartScreen::PTheWindow) return true;
  guidrive::Key(SDL_SCANCODE_ESCAPE);
  return SettleTransition();
}

void WindowedGame::Frame(int32_t count) {
  for (int32_t i = 0; i < count && BActive; ++i) mainLoop();
}

bool WindowedGame::FramesUntil(const std::function<bool()>& state, int32_t seconds) {
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  while (!state()) {
    if (Clock::now() > deadline || !BActive) return false;
    Frame();
  }
  return true;
}

bool WindowedGame::SettleTransition() {
  const auto deadline = Clock::now() + std::chrono::seconds(kSettleSeconds);
  Frame();
  while (GUI_GetTransition()->BArmed) {
    if (Clock::now() > deadline || !BActive) return false;
    Frame();
  }
  return true;
}

bool WindowedGame::LoadingScreenIsReal() {
  const GUI_GameModeBase* plain = APP_GetPlainMode();
  return GetGame()->GetModeObject(SIM_Presenter::GAMEMODE_LOADING) != plain;
}

std::vector<gltest::Pixel> WindowedGame::Look() {
  GEngine* engine = GEngine::GetEngine();
  gltest::ScopedRendererLock hold;
  engine->BeginRender();
  GetGame()->DrawGameMode();
  GUI_GetTransition()->Draw();
  engine->EndRender();
  return gltest::ReadPixels(Width(), Height(), Height());
}

bool WindowedGame::SavePicture(const std::string& name,
                               const std::vector<gltest::Pixel>& pixels) const {
  const std::string folder = VELMORANT_SCREENS_DIR;
  mkdir(folder.c_str(), 0755);
  return gltest::WritePng(folder + "/" + name + ".png", pixels, Width(), Height());
}

int32_t WindowedGame::Width() const { return GEngine::GetEngine()->GetWidth(); }

int32_t WindowedGame::Height() const { return GEngine::GetEngine()->GetHeight(); }

std::string WindowedGame::UserFolder() const { return data_ / "velmorant3"; }

// The player's options reach the game as the options screen would set
// them, without saving. Only a plain loading screen needs the tap: a real
// one keeps the menus' presenter to itself, whatever it may add.
void WindowedGame::StartingJob() {
  if (!started_) return;
  for (const auto& option : Settings().options)
    GetSettings()->SetOption(option.first, option.second);
  if (everyAchievement_) {
    SIM_Achievements* achievements = SIM_GetAchievements();
    achievements->Initialise();
    for (const auto& achievement : achievements->GetAchievements()) achievement->SetUnlocked(true);
  }
  const bool tapped = tap_ && SIM_GetMenusPresenter() == tap_.get();
  if (LoadingScreenIsReal()) {
    if (tapped) SIM_SetMenusPresenter(tap_->Area());
    tap_.reset();
  } else if (!tapped) {
    tap_ = std::make_unique<LoadingScreenTap>(SIM_GetMenusPresenter());
    SIM_SetMenusPresenter(tap_.get());
  }
}

void WindowedGame::HandOver() {
  gltest::ScopedRendererLock hold;
  SIM_ThreadManager* threads = SIM_GetThreadManager();
  threads->ClearJobFinished();
  threads->EndThread();
  if (tap_ && tap_->End()) tap_->End()(0);
  threads->SetJobReady(true);
  if (tap_ && tap_->Click()) tap_->Click()(0);
}

void WindowedGame::ClickThroughTheLoop(uint8_t button) {
  const uint32_t window = SDL_GetWindowID(GEngine::GetEngine()->GetWindow());
  for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event = {};
    event.type = type;
    event.button.timestamp = SDL_GetTicks();
    event.button.windowID = window;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    SDL_GetMouseState(&event.button.x, &event.button.y);
    SDL_PushEvent(&event);
  }
  Frame();
}

void WindowedGame::KeyThroughTheLoop(SDL_Scancode scancode) {
  SDL_Event event = {};
  event.type = SDL_KEYDOWN;
  event.key.timestamp = SDL_GetTicks();
  event.key.windowID = SDL_GetWindowID(GEngine::GetEngine()->GetWindow());
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  SDL_PushEvent(&event);
  Frame();
}

void WindowedGame::ResizeWindow(int32_t width, int32_t height) {
  SDL_Window* sdl = GEngine::GetEngine()->GetWindow();
  SDL_SetWindowFullscreen(sdl, 0);
  SDL_SetWindowSize(sdl, width, height);
  for (int i = 0; i < 200 && GEngine::GetEngine()->GetWidth() != width; ++i) {
    Frame();
    SDL_Delay(5);
  }
  Frame(3);
}

// Other windows on the test display may take the focus at any time; the
// game keeps it, so every pass draws a frame.
int WindowedGame::KeepTheFocus(void*, SDL_Event* event) {
  if (event->type != SDL_WINDOWEVENT) return 1;
  const uint8_t what = event->window.event;
  return what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_FOCUS_GAINED ? 0 : 1;
}

}  // namespace headless
