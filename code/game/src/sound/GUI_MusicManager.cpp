/*
 * Switches the game's music between loops and stings, either at once or after fading the old piece
 * out. ForceMusicMode makes the switch itself; SetDesiredMode only starts a fade, which Process
 * carries on at each call and ends through ForceMusicMode. Poll moods found off the sound player's
 * owner thread wait in a locked list until Process takes them, so fades and waiting moods advance
 * only while Process keeps being called.
 */
#include "GUI_MusicManager.h"

#include "GUI_Sounds.h"
#include "SIM_PollsManager.h"
#include "SIM_Presenter.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {

const char kNormalLoop[] = "vq_loop_normal.ogg";
const char kGoodLoop[] = "vq_loop_good.ogg";
const char kBadLoop[] = "vq_loop_bad.ogg";
const char kTheme[] = "vq_theme.ogg";
const char kElectionWinSting[] = "music/vq_election_win.ogg";
const char kFailureSting[] = "music/vq_failure.ogg";

// The mood of the polls as they stand, read where the simulation runs.
GUI_MusicManager::MUSICMODE PollsMood() {
  return GUI_MusicManager::MoodOf(SIM_GetPollsManager()->GetVoteShare());
}

// The music manager's own, made on first use after the player's.
std::unique_ptr<GUI_MusicManager>& TheManager() {
  static std::unique_ptr<GUI_MusicManager> manager;
  return manager;
}

}  // namespace

// Moods found on other threads, waiting for the main thread's Process.
struct GUI_MusicManager::Requests {
  std::mutex lock;
  std::vector<MUSICMODE> moods;
};

GUI_MusicManager::GUI_MusicManager() : requests_(std::make_unique<Requests>()) {}

// Defined here because deleting Requests through the unique_ptr needs its full type.
GUI_MusicManager::~GUI_MusicManager() = default;

GUI_MusicManager::MUSICMODE GUI_MusicManager::MoodOf(float voteShare) {
  if (voteShare < kBadMoodBelow) return MUSIC_BAD;
  // The test is strict, so a share equal to kGoodMoodShare already counts as good.
  if (voteShare < kGoodMoodShare) return MUSIC_NORMAL;
  return MUSIC_GOOD;
}

void GUI_MusicManager::ForceMusicMode(MUSICMODE mode) {
  // Leaving early keeps a loop that is already playing from starting over.
  if (mode == currentMode_) return;
  currentMode_ = mode;
  GUI_Sounds* sounds = GUI_GetSounds();
  sounds->StopMusic();
  sounds->StopSounds(kElectionWinSting);
  sounds->StopSounds(kFailureSting);
  switch (mode) {
    case MUSIC_NORMAL:
      sounds->StartMusic(kNormalLoop, false, true);
      break;
    case MUSIC_GOOD:
      sounds->StartMusic(kGoodLoop, false, true);
      break;
    case MUSIC_BAD:
      sounds->StartMusic(kBadLoop, false, true);
      break;
    case MUSIC_THEME:
      sounds->StartMusic(kTheme, false, true);
      break;
    case MUSIC_ELECTION_WIN:
      stingHandle_ = sounds->PlayMusicSound(kElectionWinSting);
      break;
    case MUSIC_FAILURE:
      stingHandle_ = sounds->PlayMusicSound(kFailureSting);
      break;
    default:
      break;
  }
  // Ends a fade in progress, so one begun toward the good loop cannot replace a theme forced
  // halfway through it.
  fading_ = false;
  wantedMode_ = currentMode_;
}

void GUI_MusicManager::UpdateMood() {
  // The polls are read on the calling thread, so only the enum value has to cross to the main one.
  const MUSICMODE mood = PollsMood();
  if (!GUI_GetSounds()->IsOwnerThread()) {
    std::lock_guard<std::mutex> hold(requests_->lock);
    requests_->moods.push_back(mood);
    return;
  }
  SetDesiredMode(mood);
}

void GUI_MusicManager::SetDesiredMode(MUSICMODE mode) {
  // While a fade runs, further moods are ignored.
  if (mode == wantedMode_ || fading_) return;
  wantedMode_ = mode;
  fading_ = true;
  fadeClock_.StartTimer();
}

void GUI_MusicManager::Process() {
  std::vector<MUSICMODE> moods;
  {
    std::lock_guard<std::mutex> hold(requests_->lock);
    moods.swap(requests_->moods);
  }
  for (MUSICMODE mood : moods) SetDesiredMode(mood);

  if (fading_) {
    fadeClock_.Update();
    // With half of kFadeMs gone, t is 0.5 and so is the volume; at 1.0 the switch is made.
    double t = fadeClock_.Total / kFadeMs;
    if (t < 0.0) t = 0.0;
    if (t >= 1.0)
      ForceMusicMode(wantedMode_);
    else
      GUI_GetSounds()->ForceMusicVolume(float(1.0 - t));
  }
  // A sting that ended, or was stopped by another switch, hands back to the
  // mood loop.
  if (stingHandle_ != -1 && !GUI_GetSounds()->IsPlaying(stingHandle_)) {
    OnElectionMusicEnd();
    stingHandle_ = -1;
  }
}

void GUI_MusicManager::OnElectionMusicEnd() {
  if (SIM_GetPresenter()->GetGameMode() == SIM_Presenter::GAMEMODE_GAME)
    ForceMusicMode(PollsMood());
}

GUI_MusicManager* GUI_GetMusic() {
  std::unique_ptr<GUI_MusicManager>& manager = TheManager();
  if (!manager) manager = std::make_unique<GUI_MusicManager>();
  return manager.get();
}

// Pointers got from GUI_GetMusic are dead after this, and its next call makes a new manager.
void GUI_ReleaseMusic() { TheManager().reset(); }
