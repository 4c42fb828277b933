// The music manager on a clock the test moves by hand (the 3000 ms fade)
// and the real player: moods from the polls, fades, forced modes and the
// stings' return to the mood loop; and a worker thread asking for sounds and
// moods while the main thread runs its frames.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "GUI_MusicManager.h"
#include "GUI_Sounds.h"
#include "OAL_SoundKit.h"
#include "SIM_PollsManager.h"
#include "SIM_Presenter.h"
#include "SoundTones.h"
#include "SoundTestSupport.h"
#include "TestSupport.h"

namespace {

using Mode = GUI_MusicManager::MUSICMODE;
using soundtest::ALGain;
using soundtest::Sleep;

const char kNormal[] = "vq_loop_normal.ogg";
const char kGood[] = "vq_loop_good.ogg";
const char kBad[] = "vq_loop_bad.ogg";
const char kTheme[] = "vq_theme.ogg";
const char kNoTrack[] = "";
// No music is loaded.
const float kSilent = -1.0f;

// Each test gets an install folder with four mood loops and two stings, and a clock that stands
// still until the test moves it. Fades follow that clock, while stings are played in real time by
// the audio library, so the two need different ways of waiting: kAdvance for fades, PlayOutSting
// for stings.
class MusicTest : public soundtest::SoundInstallTest {
 protected:
  void SetUp() override {
    SoundInstallTest::SetUp();
    // The clock is handed over by address, so every later AdvanceMs on clock_ is seen without
    // setting the source again.
    SetClockSource(&clock_);
    // Each track a different pitch; short, so the test encodes little.
    const double pitch[] = {220.0, 330.0, 440.0, 550.0};
    // Tracks and pitches are paired by index, and the loop below counts to 4, so the two arrays
    // and that bound change together.
    const char* tracks[] = {kNormal, kGood, kBad, kTheme};
    for (int i = 0; i < 4; ++i)
      Write(std::string("data/sounds/music/") + tracks[i],
            testsupport::OggTone(0.5, 1, 44100, pitch[i]));
    WriteStings();
  }

  // Apart from SetUp because a case that deletes the stings has to put them back for the cases
  // after it. A tenth of a second keeps the waiting in PlayOutSting short.
  void WriteStings() {
    Write("data/sounds/music/vq_election_win.ogg", testsupport::OggTone(0.1, 2));
    Write("data/sounds/music/vq_failure.ogg", testsupport::OggTone(0.1, 2));
  }
  // The results of the removals are ignored, so a sting that is already gone is no error.
  void RemoveStings() {
    std::remove((install_ / "data/sounds/music/vq_election_win.ogg").c_str());
    std::remove((install_ / "data/sounds/music/vq_failure.ogg").c_str());
  }

  // One frame of the shell: the music manager, then the player.
  void Frame() {
    // The manager goes first, so that what it asks of the player is followed by the player's own
    // Process within the same frame.
    GUI_GetMusic()->Process();
    GUI_GetSounds()->Process();
  }
  // Frames in real time until the sting has been seen to end, and for a
  // little while at least.
  void PlayOutSting() {
    // Real time, not clock_: a sting ends when the audio library has played it to its end, and the
    // hand-moved clock stays where it is throughout.
    const auto start = std::chrono::steady_clock::now();
    // A sting that could not start has the handle -1 from the beginning. Without this minimum the
    // loop would leave after one frame, and a mood loop that wrongly came back a little later
    // would go unnoticed.
    const auto least = start + std::chrono::milliseconds(200);
    // The upper limit keeps a sting that never ends from hanging the test; the expectations after
    // the steps then fail instead.
    const auto most = start + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < most) {
      Frame();
      if (GUI_GetMusic()->GetStingHandle() == -1 && std::chrono::steady_clock::now() > least) break;
      Sleep(0.01);
    }
  }
  // Gives -1 when no music is loaded, which no real gain can equal, so silence stays distinct from
  // a track faded down to 0. The source is asked for its gain only when there is music.
  float MusicGain() {
    GUI_Sounds* sounds = GUI_GetSounds();
    return sounds->IsMusicLoaded() ? ALGain(sounds->GetMusicSource()) : kSilent;
  }

  // Keeps its time from one case to the next while the manager is rebuilt, so only the time
  // between steps counts, not the reading itself.
  soundtest::HandClock clock_;
};

// Each case is a small script: its steps run in order on a fresh manager and player, and the state
// is compared once, after the last step. The rows share the opening F(T), S(share), M() where a
// fade is wanted, because the theme differs from all three moods.
TEST_F(MusicTest, MoodsFadesForcedModesAndStingsOnASteppedClock) {
  enum Do { kForce, kShare, kMood, kAdvance, kScreen, kPlayOut };
  struct Step {
    Do what;
    // One float serves for a mode, a share or milliseconds, depending on what. Modes are small
    // whole numbers, which a float holds exactly, so the cast back in the loop returns the same
    // enumerator.
    float value;
  };
  auto F = [](Mode m) { return Step{kForce, float(m)}; };
  auto S = [](float share) { return Step{kShare, share}; };
  auto M = [] { return Step{kMood, 0.0f}; };
  // A(0) moves no time but still runs a frame, which is how a row looks at the very start of a
  // fade.
  auto A = [](float ms) { return Step{kAdvance, ms}; };
  auto Screen = [](SIM_Presenter::GAMEMODE mode) { return Step{kScreen, float(mode)}; };
  auto Out = [] { return Step{kPlayOut, 0.0f}; };
  const Mode N = GUI_MusicManager::MUSIC_NONE, L = GUI_MusicManager::MUSIC_NORMAL,
             G = GUI_MusicManager::MUSIC_GOOD, B = GUI_MusicManager::MUSIC_BAD,
             T = GUI_MusicManager::MUSIC_THEME, W = GUI_MusicManager::MUSIC_ELECTION_WIN,
             X = GUI_MusicManager::MUSIC_FAILURE;
  const SIM_Presenter::GAMEMODE kMain = SIM_Presenter::GAMEMODE_GAME;
  const SIM_Presenter::GAMEMODE kMenu = SIM_Presenter::GAMEMODE_MAINMENU;

  // The fade's gain is 1 minus the elapsed time over 3000 ms. After 1500 ms that is 0.5; after
  // 2990 ms it is 10 / 3000 = 0.0033, written 0.01f / 3 in the table; 1000 ms twice leaves 1 / 3.
  // During a fade current is still the old mode and wanted the new one.
  struct Expect {
    Mode current, wanted;
    bool fading;
    const char* track;
    float gain;
  };
  // clang-format off
  const struct { const char* what; bool stings; std::vector<Step> steps; Expect expect; } kCases[] = {
    //                                                                 stings  steps                                                    current wanted fading track     gain
    {"a share of exactly 0.33 is the normal loop",                     true,  {F(T), S(0.33f), M(), A(3000)},                          {L,      L,     false, kNormal,  1.0f}},
    {"a share of exactly 0.66 is the good loop",                       true,  {F(T), S(0.66f), M(), A(3000)},                          {G,      G,     false, kGood,    1.0f}},
    {"a share of 0.329 is the bad loop",                               true,  {F(T), S(0.329f), M(), A(3000)},                         {B,      B,     false, kBad,     1.0f}},
    {"a mood change starts the fade at full",                          true,  {F(T), S(0.5f), M(), A(0)},                              {T,      L,     true,  kTheme,   1.0f}},
    {"the old track fades linearly",                                   true,  {F(T), S(0.5f), M(), A(1500)},                           {T,      L,     true,  kTheme,   0.5f}},
    {"just before its end the fade still runs",                        true,  {F(T), S(0.5f), M(), A(2990)},                           {T,      L,     true,  kTheme,   0.01f / 3}},
    {"after the fade the new loop starts at full",                     true,  {F(T), S(0.5f), M(), A(2990), A(10)},                    {L,      L,     false, kNormal,  1.0f}},
    {"forcing the current mode keeps a running fade",                  true,  {F(T), S(0.5f), M(), A(1000), F(T), A(1000)},            {T,      L,     true,  kTheme,   1.0f / 3}},
    {"a mood asked during a fade is ignored",                          true,  {F(T), S(0.5f), M(), A(1000), S(0.9f), M(), A(2000)},    {L,      L,     false, kNormal,  1.0f}},
    {"the mood already wanted starts no fade",                         true,  {F(L), S(0.5f), M(), A(1000)},                           {L,      L,     false, kNormal,  1.0f}},
    {"forcing another mode ends the fade",                             true,  {F(T), S(0.5f), M(), A(1000), F(B), A(3000)},            {B,      B,     false, kBad,     1.0f}},
    {"mode 0 is silence",                                              true,  {F(T), F(N)},                                            {N,      N,     false, kNoTrack, kSilent}},
    {"a sting interrupts the music at once",                           true,  {F(L), F(W)},                                            {W,      W,     false, kNoTrack, kSilent}},
    {"after the win sting the same loop returns on the main screen",   true,  {Screen(kMain), S(0.5f), F(L), F(W), Out()},             {L,      L,     false, kNormal,  1.0f}},
    {"after the failure sting the mood loop returns on the main screen", true, {Screen(kMain), S(0.9f), F(X), Out()},                  {G,      G,     false, kGood,    1.0f}},
    {"a sting that ends on another screen leaves silence",             true,  {Screen(kMenu), S(0.5f), F(L), F(W), Out()},             {W,      W,     false, kNoTrack, kSilent}},
    {"a sting that cannot play never returns",                         false, {Screen(kMain), S(0.5f), F(W), Out()},                   {W,      W,     false, kNoTrack, kSilent}},
    {"a sting stopped by another switch hands back as well",           true,  {Screen(kMain), S(0.5f), F(W), F(T), A(0), A(0)},        {L,      L,     false, kNormal,  1.0f}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A player keeps what it has decoded, so one left from an earlier case could still play a
    // sting whose file is gone. A new manager also drops the mode, fade and sting of the case
    // before.
    GUI_ReleaseMusic();
    GUI_ReleaseSounds();
    // The presenter and the polls manager are not rebuilt with the others, so what an earlier case
    // set there is put back by hand.
    SIM_GetPresenter()->SetGameMode(SIM_Presenter::GAMEMODE_NONE);
    SIM_GetPollsManager()->SetVoteShare(0.0f);
    if (!c.stings) RemoveStings();
    Player();
    // Fetched anew in each case, since the release above ends the use of the earlier pointer.
    GUI_MusicManager* music = GUI_GetMusic();
    for (const Step& step : c.steps) {
      switch (step.what) {
        case kForce:
          music->ForceMusicMode(Mode(int32_t(step.value)));
          break;
        case kShare:
          SIM_GetPollsManager()->SetVoteShare(step.value);
          break;
        case kMood:
          music->UpdateMood();
          break;
        case kAdvance:
          clock_.AdvanceMs(step.value);
          // The frame follows the advance, so the manager works with the new time. One frame after
          // 3000 ms is enough to finish a fade.
          Frame();
          break;
        case kScreen:
          SIM_GetPresenter()->SetGameMode(SIM_Presenter::GAMEMODE(int32_t(step.value)));
          break;
        case kPlayOut:
          PlayOutSting();
          break;
      }
    }
    EXPECT_EQ(music->GetCurrentMode(), c.expect.current);
    EXPECT_EQ(music->GetWantedMode(), c.expect.wanted);
    EXPECT_EQ(music->IsFading(), c.expect.fading);
    EXPECT_EQ(GUI_GetSounds()->GetCurrentTrack(), c.expect.track);
    // The tolerance is far below the smallest gain in the table, 0.0033, so a fade almost over is
    // still told from one at 0.
    EXPECT_NEAR(MusicGain(), c.expect.gain, 1e-4);
    if (!c.stings) WriteStings();
  }
}

TEST_F(MusicTest, ABuiltManagerIsSilentAndMoodsOfTheShareSplitAtTheirBounds) {
  GUI_MusicManager* music = GUI_GetMusic();
  EXPECT_EQ(music->GetCurrentMode(), GUI_MusicManager::MUSIC_NONE);
  EXPECT_EQ(music->GetWantedMode(), GUI_MusicManager::MUSIC_NONE);
  EXPECT_FALSE(music->IsFading());
  EXPECT_EQ(music->GetStingHandle(), -1);
  // clang-format off
  const struct { float share; Mode mood; } kCases[] = {
    {0.0f,   GUI_MusicManager::MUSIC_BAD},
    {0.329f, GUI_MusicManager::MUSIC_BAD},
    {0.33f,  GUI_MusicManager::MUSIC_NORMAL},
    {0.659f, GUI_MusicManager::MUSIC_NORMAL},
    {0.66f,  GUI_MusicManager::MUSIC_GOOD},
    {1.0f,   GUI_MusicManager::MUSIC_GOOD},
  };
  // clang-format on
  for (const auto& c : kCases) EXPECT_EQ(GUI_MusicManager::MoodOf(c.share), c.mood) << c.share;
}

// A worker asks for sounds and moods in a loop while the main thread runs
// frames; then, one request at a time, each must have taken effect after
// the next frame.
TEST_F(MusicTest, AWorkersSoundsAndMoodsWaitForTheNextFrame) {
  Write("data/sounds/tick.wav", soundtest::WavTone(0.05, 1));
  GUI_Sounds* sounds = Player();
  GUI_MusicManager* music = GUI_GetMusic();
  // The theme is none of the three moods, so whichever mood the worker asks for first is a change.
  music->ForceMusicMode(GUI_MusicManager::MUSIC_THEME);

  std::atomic<bool> loopDone{false};
  std::atomic<int> workerPlays{0};
  std::atomic<int> answeredAtOnce{0};
  // The thread uses the locals by reference, so it must be joined before they go out of scope.
  std::thread loop([&] {
    for (int i = 0; i < 200; ++i) {
      if (sounds->Play2DSound("tick.wav", 1.0f, false, false) == -1) ++answeredAtOnce;
      // Runs through 0.1, 0.43 and 0.77, one share for each mood, so successive requests keep
      // differing.
      SIM_GetPollsManager()->SetVoteShare((i % 3) / 3.0f + 0.1f);
      music->UpdateMood();
      ++workerPlays;
    }
    loopDone = true;
  });
  int frames = 0;
  // The worker may finish before the first frame; at least three frames run even then.
  while (!loopDone || frames < 3) {
    clock_.AdvanceMs(7);
    Frame();
    ++frames;
  }
  loop.join();
  // Takes up what the worker asked after the last frame of the loop.
  Frame();
  EXPECT_EQ(answeredAtOnce.load(), 200) << "a play on another thread answers -1";

  // Lockstep: the worker asks, the main thread runs one frame, then checks.
  GUI_ReleaseMusic();
  music = GUI_GetMusic();
  music->ForceMusicMode(GUI_MusicManager::MUSIC_THEME);
  sounds->StopAllSounds();
  const float shares[] = {0.1f, 0.5f, 0.9f};
  const Mode moods[] = {GUI_MusicManager::MUSIC_BAD, GUI_MusicManager::MUSIC_NORMAL,
                        GUI_MusicManager::MUSIC_GOOD};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // In order, the 2D play stops the panned one of the same name; the other
    // way round both would sound.
    std::thread worker([&] {
      SIM_GetPollsManager()->SetVoteShare(shares[i]);
      music->UpdateMood();
      sounds->PlayPannedSound("tick.wav", 1.0f, 1.0f);
      sounds->Play2DSound("tick.wav", 1.0f, false, false);
    });
    // After the join the worker has asked for everything and no frame has run since, so the two
    // checks below see exactly the state in between.
    worker.join();
    EXPECT_EQ(music->GetWantedMode(), GUI_MusicManager::MUSIC_THEME) << "nothing before the frame";
    EXPECT_TRUE(sounds->GetPlayingSounds().empty());
    Frame();
    EXPECT_EQ(music->GetWantedMode(), moods[i]);
    EXPECT_TRUE(music->IsFading());
    // Fatal on failure, because front() may not be called on an empty list.
    ASSERT_EQ(sounds->GetPlayingSounds().size(), 1u);
    const int32_t played = sounds->GetPlayingSounds().front().Handle;
    ASSERT_GE(played, 0);
    // The panned play would sit at x = 1. The origin shows that the 2D play is the one left, so
    // the requests were carried out in the order they were asked.
    EXPECT_EQ(soundtest::ALPosition(played), (std::vector<float>{0, 0, 0}));
    // The fade ends, the loop of that mood plays, and the list empties.
    clock_.AdvanceMs(3000);
    Frame();
    EXPECT_EQ(music->GetCurrentMode(), moods[i]);
    sounds->StopAllSounds();
    // Back to the theme, so that the next mood is again a change and starts a fade of its own.
    music->ForceMusicMode(GUI_MusicManager::MUSIC_THEME);
  }
}

}  // namespace
