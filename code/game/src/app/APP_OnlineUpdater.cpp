/*
 * Asks the update server for a patch at most once per calendar day, as long as the date can be
 * saved, and offers a downloaded one to the player. StartupCheck opens the wait box and starts a
 * worker, which talks to the server and sets BDone last. ProcessThread must be polled afterwards:
 * it ends the worker, closes the box and opens the dialog that leads to OnInstallUpdate. PatchName
 * carries the script's name from the worker to that step.
 */
#include "APP_OnlineUpdater.h"

#include <cstdio>
#include <memory>

#include "APP_Game.h"
#include "GDebugEngine.h"
#include "GFile.h"
#include "GPatch.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUI_Message.h"
#include "GUI_PleaseWait.h"
#include "IniLoader.h"
#include "InternetCURL.h"
#include "PlatformCore.h"
#include "SIM_ThreadManager.h"

namespace {

std::unique_ptr<APP_OnlineUpdater> gUpdater;
std::unique_ptr<APP_SteamFriendManager> gFriends;

std::string DateFile() { return GetGame()->UserFolder + "/" + APP_OnlineUpdater::kDateFile; }

}  // namespace

bool APP_OnlineUpdater::CheckedToday() {
  IniLoader ini;
  ini.LoadSection("config", DateFile().c_str());
  Day = ini.GetValueI("day");
  Month = ini.GetValueI("month");
  Year = ini.GetValueI("year");
  const TimeParts now = PlatformUtils::GetTimePartsForNow(false);
  // Equality, not order, decides: a stored date later than today, after the clock was set back,
  // also leads to a new check.
  BCheckedToday = Day == now.Day && Month == now.Month && Year == now.Year;
  return BCheckedToday;
}

void APP_OnlineUpdater::SaveDateLastChecked() {
  const TimeParts now = PlatformUtils::GetTimePartsForNow(false);
  char text[128];
  std::snprintf(text, sizeof text, "[config]\n%s = %d\n%s = %d\n%s = %d\n\n", "day", now.Day,
                "month", now.Month, "year", now.Year);
  if (!GFile::WriteAtomically(DateFile(), text)) {
    GetDebug()->Debug("IERROR: %s", ("Failed writing " + DateFile()).c_str());
  }
}

void APP_OnlineUpdater::StartupCheck() {
  if (GetSettings()->UpdateHost().empty()) {
    GetDebug()->DebugOut("Update check: this build names no update server");
    return;
  }
  if (CheckedToday()) return;
  GUI_PleaseWait::Create();
  if (!SIM_GetThreadManager()->StartNewThread(OnlineUpdateThread, "OnlineUpdateThread", nullptr)) {
    // Without a worker BDone is never set, so ProcessThread would never close the box.
    GUI_PleaseWait::Close();
  }
}

int APP_OnlineUpdater::OnlineUpdateThread(void*) {
  APP_GetOnlineUpdater()->AsynchStartupThread();
  return 0;
}

void APP_OnlineUpdater::AsynchStartupThread() {
  // Saved before the connection opens, so a check that fails also counts as today's.
  SaveDateLastChecked();
  SIM_Server* server = SIM_GetServer();
  server->OpenConnection();
  GUI_PleaseWait::SetText(GTranslation::GetString("PLEASEWAIT_CHECKINGUPDATES"));
  const std::string answer = server->CheckUpdate(GetGame()->UpdateVersion);
  // The name is later joined to PatchFolder, so one with a slash of either kind is refused: "a.sh"
  // passes, "../a.sh" does not.
  const bool bare = answer.find(".sh") != std::string::npos &&
                    answer.find('/') == std::string::npos && answer.find('\\') == std::string::npos;
  if (bare) {
    PatchName = answer;
    GUI_PleaseWait::SetText(GTranslation::GetString("PLEASEWAIT_NEWPATCH"));
    if (server->DownloadUpdate(answer)) BPatchReady.store(true, std::memory_order_relaxed);
  }
  server->CloseConnection();
  // The release pairs with the acquire in ProcessThread: once BDone reads true there, PatchName
  // and BPatchReady are visible too, which is why BPatchReady can be stored relaxed.
  BDone.store(true, std::memory_order_release);
}

void APP_OnlineUpdater::ProcessThread() {
  if (!BDone.load(std::memory_order_acquire)) return;
  SIM_GetThreadManager()->EndThread();
  GUI_PleaseWait::Close();
  // Cleared so that the next poll returns early instead of ending the thread a second time.
  BDone.store(false, std::memory_order_relaxed);
  if (BPatchReady.exchange(false)) {
    GUI_ConfirmDialog::Create(GTranslation::GetString("PATCH_FOUND_MESSAGE"),
                              GTranslation::GetString("PATCH_FOUND_TITLE"), OnInstallUpdate,
                              nullptr);
  }
}

void APP_OnlineUpdater::OnInstallUpdate(uintptr_t) {
  const std::string script = GetGame()->PatchFolder + "/" + APP_GetOnlineUpdater()->PatchName;
  if (GPatch::Apply(script)) {
    // Clears BActive, which ends the main loop.
    GetGame()->ReleaseResources();
    return;
  }
  // A script whose signature fails, or that cannot start, is never offered
  // again: it goes, and the game goes on.
  GetDebug()->DebugOut("Applying patch failed");
  GFile::Delete(script);
  GFile::Delete(script + GPatch::kSignatureSuffix);
  GUI_Message::Create(GTranslation::GetString("PATCH_FAILED_TITLE"),
                      GTranslation::GetString("PATCH_FAILED_MESSAGE"));
}

APP_OnlineUpdater* APP_GetOnlineUpdater() {
  // Creation takes no lock, so the first call must finish before the worker makes its own.
  if (!gUpdater) gUpdater = std::make_unique<APP_OnlineUpdater>();
  return gUpdater.get();
}

APP_SteamFriendManager* APP_GetSteamFriends() {
  if (!gFriends) gFriends = std::make_unique<APP_SteamFriendManager>();
  return gFriends.get();
}
