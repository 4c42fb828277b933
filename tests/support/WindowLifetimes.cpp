/*
 * Plays a load, a new game and a turn on one headless game and counts the open windows around
 * each. The constructor sets up the data, the host and the save; Play then sends the three changes
 * through PlayChange in turn, each starting from the state the one before it left. A change that
 * fails is recorded, but the walk goes on and the later counts are still filled in.
 */
#include "WindowLifetimes.h"

#include <SDL.h>

#include <filesystem>
#include <map>

#include "APP_Presenter.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_Gameplay.h"
#include "SIM_SimulationConfig.h"

namespace lifetime {

namespace {

const char kSaveName[] = "lifetime";

int32_t WindowsStanding() {
  const GUI_WindowManager* manager = GUI_GetWindowManager();
  return static_cast<int32_t>(manager->Windows.size() + manager->FullScreenWindows.size());
}

// What lives across games is read again from the game's folder.
void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

}  // namespace

void Walker::EscapeHost::HandleKey(uint32_t scancode) {
  GUI_Host::HandleKey(scancode);
  if (scancode == SDL_SCANCODE_ESCAPE) GUI_GetWindowManager()->CloseTopDialogOrFullscreen();
}

Walker::Walker(const std::string& install) {
  std::error_code copied;
  std::filesystem::copy(
      testsupport::FixturePath("game/data"), install + "/data",
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
      copied);
  // game_ stays null and ready_ false here, so Play returns before it touches the game.
  if (copied) return;
  ResetCaches();
  GUI_SetHost(&host_);
  game_ = std::make_unique<headless::HeadlessGame>();
  game_->Settings().userFolder = user_.Path();
  // The shell's own answer, renderer lock and all, on whichever thread asks.
  game_->Screens().OnCloseGameWindows = [] {
    APP_Presenter shell;
    shell.CloseGameWindows();
  };
  // Saved after a quarter was played: a load then opens that quarter's
  // report, as a turn does (a game saved before its first turn ended opens
  // the briefing instead).
  ready_ = NewGame() && game_->NextTurn() && game_->SaveGame(kSaveName);
}

Walker::~Walker() {
  // Reset by hand because members are destroyed only after this body, when the host would already
  // be gone and the caches cleared.
  game_.reset();
  GUI_SetHost(nullptr);
  ResetCaches();
}

bool Walker::NewGame() {
  headless::GameSetup setup;
  setup.mission = "Flowland";
  return game_->NewGame(setup);
}

Walk Walker::Play(const Row& row) {
  Walk walk;
  if (!ready_) return walk;
  bool played = true;
  walk.load = PlayChange(
      row, [this] { return game_->LoadGame(kSaveName); }, &played);
  walk.newGame = PlayChange(
      row, [this] { return NewGame(); }, &played);
  // This turn is played in the new game just started, not in the loaded save.
  walk.turn = PlayChange(
      row,
      [this] {
        std::map<std::string, float>& options = game_->Settings().options;
        options[SIM_Gameplay::kAutoSaveOption] = 1.0f;
        const bool ran = game_->NextTurn();
        options[SIM_Gameplay::kAutoSaveOption] = 0.0f;
        return ran;
      },
      &played);
  walk.played = played;
  return walk;
}

Change Walker::PlayChange(const Row& row, const std::function<bool()>& change, bool* played) {
  Change counts;
  guidrive::FrameOptions frame;
  frame.DrawScreen = row.draw;
  row.open();
  guidrive::Frame(frame);
  // Includes windows left from the previous change: one left over and two opened by the row give
  // 3.
  counts.opened = WindowsStanding();
  // The flag is only ever cleared, so a later success can't hide an earlier failure.
  if (!change()) *played = false;
  counts.after = WindowsStanding();
  guidrive::Frame(frame);
  guidrive::Key(SDL_SCANCODE_ESCAPE);
  guidrive::Frame(frame);
  counts.escaped = WindowsStanding();
  return counts;
}

}  // namespace lifetime
