#include "PlatformUtils.h"

#include "GDebugEngine.h"
#include "Utils.h"

#include <SDL.h>
#include <errno.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// Text of a system error as WindowsError shows it, at most 511 bytes.
constexpr std::size_t kSystemErrorBytes = 511;

// -1: follow the environment; 0 or 1: switched off or on by SetNonInteractive.
std::atomic<int> gNonInteractive{-1};

std::mutex gFolderLock;
std::string gUserFolder;

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

}  // namespace

namespace PlatformUtils {

// With nobody to read it, the box says what it would have said in the debug
// log, so tests and CI runs still see every box the game meant to show.
int MessageBox(IconType icon, const std::string& title, const std::string& message,
               const std::string& firstButton, const std::string& secondButton) {
  if (IsNonInteractive()) {
    std::string buttons = "[" + firstButton + "]";
    if (!secondButton.empty()) buttons += " [" + secondButton + "]";
    GetDebug()->Debug("Message box \"%s\": %s %s", title.c_str(), message.c_str(), buttons.c_str());
    return -1;
  }

  Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
  if (icon == ICON_WARNING) flags = SDL_MESSAGEBOX_WARNING;
  if (icon == ICON_ERROR) flags = SDL_MESSAGEBOX_ERROR;

  SDL_MessageBoxButtonData buttons[2] = {};
  buttons[0].flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  buttons[0].buttonid = 0;
  buttons[0].text = firstButton.c_str();
  int count = 1;
  if (!secondButton.empty()) {
    buttons[1].flags = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons[1].buttonid = 1;
    buttons[1].text = secondButton.c_str();
    count = 2;
  }

  SDL_MessageBoxData box = {};
  box.flags = flags;
  box.window = SDL_GL_GetCurrentWindow();
  box.title = title.c_str();
  box.message = message.c_str();
  box.numbuttons = count;
  box.buttons = buttons;
  box.colorScheme = nullptr;

  int chosen = -1;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) return -1;
  return chosen;
}

void SetNonInteractive(bool on) { gNonInteractive.store(on ? 1 : 0); }

void ResetNonInteractive() { gNonInteractive.store(-1); }

bool IsNonInteractive() {
  int forced = gNonInteractive.load();
  if (forced >= 0) return forced == 1;
  const char* flag = std::getenv("VELMORANT3_NONINTERACTIVE");
  if (flag != nullptr && flag[0] != '\0' && std::strcmp(flag, "0") != 0) return true;
  if (std::getenv("CI") != nullptr) return true;
  return !EnvironmentSet("DISPLAY") && !EnvironmentSet("WAYLAND_DISPLAY");
}

std::string GetUserPersonalDirectory() {
  std::lock_guard<std::mutex> hold(gFolderLock);
  if (!gUserFolder.empty()) return gUserFolder;

  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (dataHome != nullptr && dataHome[0] != '\0') {
    gUserFolder = dataHome;
    // One trailing "/" goes; the root folder itself stays "/".
    if (gUserFolder.size() > 1 && gUserFolder.back() == '/') gUserFolder.pop_back();
  } else if (home != nullptr) {
    gUserFolder = home;
    if (gUserFolder.empty() || gUserFolder.back() != '/') gUserFolder += '/';
    gUserFolder += ".local/share";
  } else {
    GetDebug()->ErrorOut("Failed to find writable path");
  }
  return gUserFolder;
}

void ResetFolderCache() {
  // Only the user folder follows the environment; the executable's folder
  // cannot change while the program runs.
  std::lock_guard<std::mutex> hold(gFolderLock);
  gUserFolder.clear();
}

int SetWorkingDir(const std::string& folder) { return chdir(folder.c_str()); }

}  // namespace PlatformUtils

void EnsureDirectoryExists(const char* path) { MakeFolderPath(path, WindowsError); }

void WindowsError(const char* context) {
  (void)context;  // the context is not shown to the player
  int code = errno;
  char text[kSystemErrorBytes + 1];
  char reason[256];
  const char* described = strerror_r(code, reason, sizeof(reason));
  int written = std::snprintf(text, sizeof(text), "Error Occured (%d) %s", code, described);
  std::size_t length =
      written < 0 ? 0 : Utf8CutLength(text, static_cast<std::size_t>(written), kSystemErrorBytes);
  std::string message(text, length);
  PlatformUtils::MessageBox(PlatformUtils::ICON_INFORMATION, "Unexpected Error", message, "OK", "");
}

std::string G_GetCurrentDirectory() { return PlatformUtils::GetResourceDirectory(); }

bool IsVista() { return false; }
bool IsWindows7() { return false; }
bool IsWindowsXP() { return false; }
void CheckDebugHeap(bool) {}
