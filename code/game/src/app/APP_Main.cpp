#include "APP_Main.h"
#include "APP_ModSupport.h"

#include <SDL.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "APP_Game.h"
#include "APP_Input.h"
#include "GCommandLine.h"
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GSettings.h"
#include "GUI_Cursor.h"
#include "GUI_Sounds.h"
#include "PlatformUtils.h"
#include "SIM_Statistics.h"

bool BActive = false;
bool BHasFocus = false;
bool BSilentRestart = false;
std::atomic<int32_t> BRaiseWindow{0};

namespace {

// Return addresses the crash log holds at most.
constexpr int kCrashFrames = 40;
const char kCrashHeader[] =
    "Crash Log: Velmorant3 for Linux\n\n=====================\n==== STACK TRACE ====\n"
    "=====================\n\n";
const char kCrashMessage[] =
    "\n\nVelmorant3 has unexpectedly encountered a fatal error.\nA full description of the error "
    "can be found in the file\n%s\n\n";

// Everything the handler writes, made before it can run: it only reads
// these, so it needs neither the heap nor a lock.
char* gCrashPath = nullptr;
char* gCrashMessageText = nullptr;
size_t gCrashMessageBytes = 0;

// Input collected during one poll, dispatched together afterwards.
std::deque<SDL_Event> gEventQueue;

// ./run says the same when it finds no display.
const char kNoDisplay[] =
    "velmorant3: no display to open the window on; set DISPLAY (for example DISPLAY=:0) or "
    "WAYLAND_DISPLAY to your desktop's display\n";

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// Without a display SDL still starts, on a video driver nobody sees; GL
// then fails much later, after the first-run marker was left, and the next
// real start would open a window for nothing. So the program ends before
// SDL's video when no display is named (a chosen SDL driver is trusted),
// and after it when SDL fell back on a driver with no screen.
bool MayHaveDisplay() {
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("WAYLAND_SOCKET") ||
         IsSet("SDL_VIDEODRIVER");
}

bool HasScreen(const char* driver) {
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
         std::strcmp(driver, "dummy") != 0;
}

void WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t written = write(fd, bytes, count);
    if (written <= 0) return;
    bytes += written;
    count -= static_cast<size_t>(written);
  }
}

// Only calls that are safe inside a signal handler. SDL is left alone: the
// signal ends the process once the handler returns (it was installed to
// reset itself, so the faulting instruction runs again under the default
// action, and a fault inside the handler ends the process the same way).
void HandleCrash(int, siginfo_t*, void*) {
  if (gCrashPath) {
    const int fd = open(gCrashPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
      WriteAll(fd, kCrashHeader, sizeof(kCrashHeader) - 1);
      void* frames[kCrashFrames];
      const int count = backtrace(frames, kCrashFrames);
      backtrace_symbols_fd(frames, count, fd);
      close(fd);
    }
  }
  if (gCrashMessageText) WriteAll(STDERR_FILENO, gCrashMessageText, gCrashMessageBytes);
}

bool IsQueuedInput(uint32_t type) {
  switch (type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return true;
    default:
      return false;
  }
}

void HandleWindowEvent(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      GetDebug()->Debug("Window Size Changed: %d, %d", window.data1, window.data2);
      GetGame()->NotifyResized();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      BHasFocus = true;
      GUI_GetSounds()->ResumeSounds();
      SIM_GetStatistics()->PauseAppTimer(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      BHasFocus = false;
      GUI_GetSounds()->PauseSounds();
      SIM_GetStatistics()->PauseAppTimer(true);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      if (BActive) {
        GetDebug()->DebugOut("Window close");
        GetGame()->ReleaseResources();
      }
      break;
    default:
      break;
  }
}

}  // namespace

void APP_InstallCrashHandler(const std::string& crashPath) {
  std::free(gCrashPath);
  gCrashPath = strdup(crashPath.c_str());
  const int bytes = std::snprintf(nullptr, 0, kCrashMessage, crashPath.c_str());
  std::free(gCrashMessageText);
  gCrashMessageText = static_cast<char*>(std::malloc(static_cast<size_t>(bytes) + 1));
  std::snprintf(gCrashMessageText, static_cast<size_t>(bytes) + 1, kCrashMessage,
                crashPath.c_str());
  gCrashMessageBytes = static_cast<size_t>(bytes);
  // The first backtrace loads the unwinder; done here, the handler never
  // has to load anything.
  void* frame[1];
  backtrace(frame, 1);

  struct sigaction action;
  std::memset(&action, 0, sizeof(action));
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_RESETHAND;
  action.sa_sigaction = HandleCrash;
  sigaction(SIGSEGV, &action, nullptr);
  sigaction(SIGBUS, &action, nullptr);
}

void HandleSDLEvent(const SDL_Event& event) {
  // A click is judged where the player pressed, not where the pointer was
  // at the last frame: after a long frame (a window being built) the move
  // onto a button and the press on it come in the same pass, and the press
  // would land wherever the pointer was before, often on nothing.
  if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
    GetInput()->SetMouseFromWindow(event.button.x, event.button.y);
  if (GetInput()->OnInputEvent(event)) return;
  switch (event.type) {
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_DROPFILE:
      if (event.drop.file) APP_GetModSupport()->DropFile(event.drop.file);
      SDL_free(event.drop.file);
      break;
    default:
      break;
  }
}

// A quit ends the pass at once: input that came in the same poll is never
// dispatched, and nothing is drawn.
void mainLoop() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      if (BActive) GetGame()->ReleaseResources();
      gEventQueue.clear();
      return;
    }
    if (IsQueuedInput(event.type))
      gEventQueue.push_back(event);
    else
      HandleSDLEvent(event);
  }
  if (!gEventQueue.empty()) {
    GEngine* engine = GEngine::GetEngine();
    engine->LockRenderer(__FILE__, __LINE__);
    // A key that ends the program drops whatever waits behind it.
    while (!gEventQueue.empty() && BActive) {
      const SDL_Event next = gEventQueue.front();
      gEventQueue.pop_front();
      HandleSDLEvent(next);
    }
    gEventQueue.clear();
    engine->UnlockRenderer();
  }
  if (BHasFocus && BActive) {
    GetGame()->GameProc();
    GUI_GetCursor()->UpdateCursor();
  } else {
    SDL_Delay(10);
  }
}

void RestartGame() { PlatformUtils::RelaunchSilent(PlatformUtils::GetSelfExecutable()); }

int APP_Start(int argc, const char** argv) {
  BActive = false;
  const std::string userFolder = GetSettings()->UserFolder();
  if (userFolder.empty()) {
    std::fprintf(stderr, "velmorant3: neither XDG_DATA_HOME nor HOME is set\n");
    return 1;
  }
  // Before anything else may crash, start-up included.
  EnsureDirectoryExists(userFolder.c_str());
  APP_InstallCrashHandler(userFolder + "/crash.log");

  if (!MayHaveDisplay() || SDL_Init(SDL_INIT_VIDEO) != 0 ||
      !HasScreen(SDL_GetCurrentVideoDriver())) {
    std::fputs(kNoDisplay, stderr);
    return 1;
  }
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  GGetCommandLine()->Initialise(argc, argv);

  const bool started = GetGame()->InitApp();
  BHasFocus = true;
  BActive = started;
  BRaiseWindow.store(0);
  BSilentRestart = false;
  return started ? 0 : 1;
}

void APP_Run() {
  while (BActive) {
    int32_t raise = 1;
    if (BRaiseWindow.compare_exchange_strong(raise, 0)) GEngine::GetEngine()->RaiseWindow();
    mainLoop();
  }
}

int APP_Finish(int status) {
  if (BSilentRestart) RestartGame();
  BSilentRestart = false;
  GetGame()->ReleaseApp();
  SDL_Quit();
  return status;
}

int APP_Main(int argc, const char** argv) {
  const int status = APP_Start(argc, argv);
  if (status == 0) APP_Run();
  return APP_Finish(status);
}
