// The daily update check: once per UTC day, when the splash screen gives
// way to the main menu, the worker asks the update server whether a newer
// version exists and fetches the patch it names with its signature; the
// main thread polls for the end of the job every frame and offers the
// patch, which runs only when its signature holds.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class APP_OnlineUpdater {
 public:
  static constexpr const char* kDateFile = "lst_chk.ini";

  APP_OnlineUpdater() = default;
  virtual ~APP_OnlineUpdater() = default;
  APP_OnlineUpdater(const APP_OnlineUpdater&) = delete;
  APP_OnlineUpdater& operator=(const APP_OnlineUpdater&) = delete;

  // True when "lst_chk.ini" holds today's UTC date; the date read is kept.
  bool CheckedToday();
  void SaveDateLastChecked();
  // Main thread: starts the job unless this build names no update server
  // or today's check already ran.
  void StartupCheck();
  static int OnlineUpdateThread(void* unused);
  // The job, on the worker.
  void AsynchStartupThread();
  // Main thread, every frame: ends a finished job and offers its patch.
  void ProcessThread();
  // The confirm dialog's action: runs the signed patch and quits, or tells
  // the player it failed and goes on.
  static void OnInstallUpdate(uintptr_t value);

  int32_t Day = 0;
  int32_t Month = 0;
  int32_t Year = 0;
  bool BCheckedToday = false;
  // Written by the worker before it raises the done flag (release); the
  // main thread reads the flag first (acquire).
  std::atomic<bool> BDone{false};
  std::atomic<bool> BPatchReady{false};
  std::string PatchName;
};

APP_OnlineUpdater* APP_GetOnlineUpdater();

// A friend of the player's, as the political compass lists them.
struct APP_SteamFriend {
  std::string Name;
  float X = 0.0f;
  float Y = 0.0f;
};

// The friends list: nothing fills it, so it stays empty.
class APP_SteamFriendManager {
 public:
  virtual ~APP_SteamFriendManager() = default;
  std::vector<APP_SteamFriend> Friends;
};

APP_SteamFriendManager* APP_GetSteamFriends();
