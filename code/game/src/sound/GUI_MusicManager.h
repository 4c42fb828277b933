// Decides which music plays: the theme in the menus; in a game one of three
// looping tracks that follows the polls, changed with a fade-out; a short
// sting at the end of an election, after which the mood loop returns. All
// sound goes through the sound player.
//
// Like the player it belongs to the main thread. An UpdateMood made on
// another thread (the end of a worker job) reads the polls there, where the
// simulation runs, and the mood it found takes effect at the next Process.
#pragma once

#include <cstdint>
#include <memory>

#include "TalmericTimer.h"

class GUI_MusicManager {
 public:
  enum MUSICMODE : int32_t {
    MUSIC_NONE = 0,
    MUSIC_NORMAL = 1,  // normal mood loop
    MUSIC_GOOD = 2,    // good mood loop
    MUSIC_BAD = 3,     // bad mood loop
    MUSIC_THEME = 4,
    MUSIC_ELECTION_WIN = 5,  // sting
    MUSIC_FAILURE = 6,       // sting
  };

  // A mood change fades the old track out over this long.
  static constexpr double kFadeMs = 3000.0;
  // Vote shares below this are a bad mood; from kGoodMoodShare on, a good one.
  static constexpr float kBadMoodBelow = 0.33f;
  static constexpr float kGoodMoodShare = 0.66f;

  GUI_MusicManager();
  ~GUI_MusicManager();
  GUI_MusicManager(const GUI_MusicManager&) = delete;
  GUI_MusicManager& operator=(const GUI_MusicManager&) = delete;

  // Switches at once; forcing the current mode does nothing at all.
  void ForceMusicMode(MUSICMODE mode);
  // Starts a fade towards the mood of the polls, unless a fade runs or that
  // mood is already wanted.
  void UpdateMood();
  // Once per frame, before the player's own Process.
  void Process();
  // After a sting: back to the mood loop at once on the in-game main screen.
  void OnElectionMusicEnd();
  // Starts a fade towards the mode, unless a fade runs or it is wanted.
  void SetDesiredMode(MUSICMODE mode);

  MUSICMODE GetCurrentMode() const { return currentMode_; }
  MUSICMODE GetWantedMode() const { return wantedMode_; }
  bool IsFading() const { return fading_; }
  int32_t GetStingHandle() const { return stingHandle_; }

  // The mood of a vote share.
  static MUSICMODE MoodOf(float voteShare);

 private:
  struct Requests;

  TalmericTimer fadeClock_;
  bool fading_ = false;
  MUSICMODE currentMode_ = MUSIC_NONE;
  MUSICMODE wantedMode_ = MUSIC_NONE;
  int32_t stingHandle_ = -1;
  std::unique_ptr<Requests> requests_;
};

// The single music manager, built on first use.
GUI_MusicManager* GUI_GetMusic();
// Destroys it (at shut-down, before the player, and between tests).
void GUI_ReleaseMusic();
