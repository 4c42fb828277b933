// The sound player on OpenAL Soft's null output, in an install folder of the
// test's own: gains from the volume options, where sounds are found, the
// playing list, music, pausing, the cache, and the log of its construction.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "GFile.h"
#include "GUI_Sounds.h"
#include "OAL_SoundKit.h"
#include "SoundTones.h"
#include "SoundTestSupport.h"
#include "TestSupport.h"

namespace {

using soundtest::ALBufferFrames;
using soundtest::ALGain;
using soundtest::ALSampleOffset;
using soundtest::ALState;
using soundtest::Sleep;
using soundtest::WaitFor;
using soundtest::WavTone;

// The names in the order of the playing list, which holds one-shots but not the music track.
std::vector<std::string> Names(const GUI_Sounds* sounds) {
  std::vector<std::string> names;
  for (const auto& sound : sounds->GetPlayingSounds()) names.push_back(sound.Name);
  return names;
}

// The lengths matter: the click and the long sound outlast the checks made on them, the blip ends
// within a test, and the two music loops are long enough to tell a track that goes on from one
// that restarts.
class SoundPlayerTest : public soundtest::SoundInstallTest {
 protected:
  void SetUp() override {
    SoundInstallTest::SetUp();
    Write("data/sounds/vq_gui_click.ogg", testsupport::OggTone(1.0, 1));
    Write("data/sounds/long.wav", WavTone(2.0, 1));
    Write("data/sounds/blip.wav", WavTone(0.05, 1));
    Write("data/sounds/music/loop.ogg", testsupport::OggTone(2.0, 2));
    Write("data/sounds/music/other.ogg", testsupport::OggTone(2.0, 2));
  }

  // Replaces the whole set of options, so all three volumes are given each time, and then has the
  // player take them up; changing the settings alone is not relied on.
  void SetVolumes(float master, float music, float effects) {
    settings_.options = {
        {"OPTIONS_MASTERVOLUME", master}, {"OPTIONS_MUSIC", music}, {"OPTIONS_SFX", effects}};
    Player()->UpdateVolumes();
  }
};

// One player serves all rows. Each row sets its volumes, makes one call and reads the gain from
// the source: 0.8 x 0.5 x 0.5 gives 0.2 for the second click. Factors above 1 reach the source for
// a 2D sound or a sting, while music stays within 0 to 1.
TEST_F(SoundPlayerTest, GainsFollowTheVolumeOptionsAndOnlyMusicIsClamped) {
  enum Call { kInterface, k2D, kPanned, kSting, kMusic, kUpdateVolume };
  struct Given {
    float master, music, effects;
    Call call;
    float volume;
  };
  // clang-format off
  const struct { const char* what; Given given; float gain; } kCases[] = {
    //                                                  master music effects call           volume   gain
    {"a click at the default volumes",                 {1.0f,  1.0f, 0.5f,  kInterface,    1.0f},   0.5f},
    {"a click is master x effects x volume",           {0.8f,  1.0f, 0.5f,  kInterface,    0.5f},   0.2f},
    {"a 2D sound is master x effects x volume",        {0.5f,  1.0f, 0.5f,  k2D,           2.0f},   0.5f},
    {"a 2D sound is not clamped",                      {2.0f,  1.0f, 1.0f,  k2D,           1.0f},   2.0f},
    {"a panned sound is master x effects x volume",    {1.0f,  1.0f, 0.4f,  kPanned,       0.5f},   0.2f},
    {"a sting is master x music",                      {0.5f,  0.6f, 0.1f,  kSting,        1.0f},   0.3f},
    {"a sting is not clamped",                         {1.0f,  2.0f, 0.1f,  kSting,        1.0f},   2.0f},
    {"music is master x music",                        {0.5f,  0.5f, 0.1f,  kMusic,        1.0f},   0.25f},
    {"a music option of 2 sends 1",                    {1.0f,  2.0f, 0.5f,  kMusic,        1.0f},   1.0f},
    {"a music option below 0 sends 0",                 {1.0f, -1.0f, 0.5f,  kMusic,        1.0f},   0.0f},
    {"a mixed volume is volume x master alone",        {0.6f,  0.1f, 0.1f,  kUpdateVolume, 0.5f},   0.3f},
  };
  // clang-format on
  GUI_Sounds* sounds = Player();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetVolumes(c.given.master, c.given.music, c.given.effects);
    int32_t handle = -1;
    switch (c.given.call) {
      case kInterface:
        handle = sounds->PlayGUISound(SOUND_CLICK, c.given.volume);
        break;
      case k2D:
        handle = sounds->Play2DSound("long.wav", c.given.volume, false, false);
        break;
      case kPanned:
        handle = sounds->PlayPannedSound("long.wav", c.given.volume, 1.0f);
        break;
      case kSting:
        // Takes no volume, so the volume column has no effect in the sting rows; the music rows
        // ignore it likewise.
        handle = sounds->PlayMusicSound("long.wav");
        break;
      case kMusic:
        sounds->StartMusic("loop.ogg", false, true);
        // StartMusic is not asked for a handle; the music's handle comes from the player
        // afterwards.
        handle = sounds->GetMusicSource();
        break;
      case kUpdateVolume:
        // Starts at 1.0 so that UpdateVolume has to change the gain. 0.5 x 0.6 gives the expected
        // 0.3; with the effects option of 0.1 counted in, it would be 0.03.
        handle = sounds->Play2DSound("long.wav", 1.0f, false, false);
        sounds->UpdateVolume(c.given.volume, handle);
        break;
    }
    ASSERT_GE(handle, 0);
    EXPECT_FLOAT_EQ(ALGain(handle), c.gain);
    // Also forgets the current track. Otherwise the next music row would ask for the track already
    // playing, and StartMusic would leave it as it is.
    sounds->StopAllSounds();
  }
}

// The files, the archive and the mod list are all set up before the player is built, then the rows
// are played one after another. The number of frames in the buffer shows which place the sound
// came from.
TEST_F(SoundPlayerTest, SoundsAreFoundInTheInstallFolderThenInEachModInOrder) {
  // Each place holds its own length of the sound, so the frames tell which
  // one plays: the install folder 441, the mod folder 882, the zipped mod 1323.
  enum Place { kInstall = 1, kMod = 2, kZipped = 4 };
  // clang-format off
  const struct { const char* what; const char* name; int places; int frames; } kCases[] = {
    //                                                name                      places                     frames (0: not found)
    {"the install folder beats every mod",           "everywhere.wav",         kInstall | kMod | kZipped, 441},
    {"a sound only in a mod plays",                  "modonly.wav",            kMod,                      882},
    {"the earlier mod wins",                         "bothmods.wav",           kMod | kZipped,            882},
    {"a sound only in a zipped mod plays",           "ziponly.wav",            kZipped,                   1323},
    {"a letter case that differs still finds it",    "Case.WAV",               kZipped,                   1323},
    {"a sound found nowhere",                        "nowhere.wav",            0,                         0},
    {"a name climbing out with \"..\"",              "../secret.wav",          0,                         0},
    {"a \"..\" deep inside the name",                "a/../../secret.wav",     0,                         0},
  };
  // clang-format on
  Write("data/secret.wav", WavTone(0.01, 1));
  // At 44100 frames a second, 0.01 s gives 441 frames, 0.02 s gives 882 and 0.03 s gives 1323.
  // Rows with no places write nothing. The secret file above does exist in "data", so
  // "../secret.wav" is missed because the name is refused, not because there is no file.
  for (const auto& c : kCases) {
    // Stored in lower case but asked for as "Case.WAV", so only a search that ignores case finds
    // it.
    const std::string stored = std::string(c.name) == "Case.WAV" ? "case.wav" : c.name;
    if (c.places & kInstall) Write("data/sounds/" + stored, WavTone(0.01, 1));
    if (c.places & kMod) Write("mods/first/data/sounds/" + stored, WavTone(0.02, 1));
    if (c.places & kZipped) Write("zipped/data/sounds/" + stored, WavTone(0.03, 1));
  }
  // Packed after the loop, since the archive can hold only what was written into the folder by
  // then.
  MakeArchive("zipped", "mods/second.zip");
  // The order of this list is the order of the search, which is why the folder wins over the
  // archive for "bothmods.wav".
  settings_.mods = {install_ / "mods/first", install_ / "mods/second.zip"};
  // A name from the root of the file system is refused as well.
  const std::string fromRoot = install_ / "data/secret.wav";

  GUI_Sounds* sounds = Player();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Nothing is stopped between rows, so the list grows; an unchanged list means its size before
    // the call, not zero.
    const size_t listed = sounds->GetPlayingSounds().size();
    // Counted before the play, so that exactly one new warning is expected whatever was logged
    // earlier.
    const int warnings = logs_.DebugCount("Sound not found:[" + std::string(c.name) + "]");
    const int32_t handle = sounds->Play2DSound(c.name, 1.0f, false, false);
    if (c.frames == 0) {
      EXPECT_EQ(handle, -1);
      EXPECT_EQ(logs_.DebugCount("Sound not found:[" + std::string(c.name) + "]"), warnings + 1);
      EXPECT_EQ(sounds->GetPlayingSounds().size(), listed) << "the playing list is unchanged";
    } else {
      ASSERT_GE(handle, 0);
      EXPECT_EQ(ALBufferFrames(handle), c.frames);
      // A new play is added at the end of the list.
      EXPECT_EQ(sounds->GetPlayingSounds().back().Name, c.name);
    }
  }
  const size_t listed = sounds->GetPlayingSounds().size();
  EXPECT_EQ(sounds->Play2DSound(fromRoot, 1.0f, false, false), -1);
  EXPECT_EQ(sounds->PlayPannedSound("../secret.wav", 1.0f, 1.0f), -1);
  EXPECT_EQ(logs_.DebugCount("Sound not found:[" + fromRoot + "]"), 1);
  // One from the 2D play in the table and one from the panned play just above.
  EXPECT_EQ(logs_.DebugCount("Sound not found:[../secret.wav]"), 2);
  EXPECT_EQ(sounds->GetPlayingSounds().size(), listed);
}

// The plays are made while the table is filled, top to bottom, and checked afterwards. That order
// matters: "long.wav" is played 2D first and panned second, as a 2D play after the panned one
// would have stopped it.
TEST_F(SoundPlayerTest, PlaysArePlacedAtTheirPanUnpausedAndOnlyThePannedPlaySkipsTheMods) {
  Write("mods/first/data/sounds/modonly.wav", WavTone(1.0, 1));
  settings_.mods = {install_ / "mods/first"};
  GUI_Sounds* sounds = Player();

  // clang-format off
  const struct { const char* what; int32_t handle; std::vector<float> place; } kCases[] = {
    {"an interface sound at the listener",  sounds->PlayGUISound(SOUND_CLICK, 1.0f),            {0, 0, 0}},
    {"a 2D sound at the listener",          sounds->Play2DSound("long.wav", 1.0f, false, false), {0, 0, 0}},
    {"a panned sound at its pan",           sounds->PlayPannedSound("long.wav", 1.0f, -5.0f),    {-5, 0, 0}},
    {"a sound of a mod, 2D",                sounds->Play2DSound("modonly.wav", 1.0f, false, false), {0, 0, 0}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_GE(c.handle, 0);
    EXPECT_EQ(soundtest::ALPosition(c.handle), c.place);
    EXPECT_EQ(ALState(c.handle), AL_PLAYING);
    ALfloat reference = 0.0f, most = 0.0f;
    // Read straight from OpenAL, which needs the source's own name rather than the player's
    // handle.
    alGetSourcef(OAL_Source_GetALSource(c.handle), AL_REFERENCE_DISTANCE, &reference);
    alGetSourcef(OAL_Source_GetALSource(c.handle), AL_MAX_DISTANCE, &most);
    // Under OpenAL's default clamped distance model a source nearer than its reference distance is
    // not made quieter, so a pan of 5 moves a sound to the side without lowering it.
    EXPECT_FLOAT_EQ(reference, 180.0f);
    EXPECT_EQ(most, FLT_MAX);
  }

  // The panned play looks only in "data/sounds/": the mod's sound is missed,
  // the opener says so, and the failed play stays listed until Process.
  EXPECT_EQ(sounds->PlayPannedSound("modonly.wav", 1.0f, 5.0f), -1);
  EXPECT_EQ(logs_.DebugCount("Failed to open file: data/sounds/modonly.wav"), 1);
  // A failed panned play is listed with the handle -1, unlike a failed 2D play, which leaves the
  // list alone. That is why IsPlaying answers true for -1 until Process removes the entry.
  EXPECT_EQ(sounds->GetPlayingSounds().back().Handle, -1);
  EXPECT_TRUE(sounds->IsPlaying(-1));
  sounds->Process();
  EXPECT_FALSE(sounds->IsPlaying(-1));
  // The four plays of the table remain: each lasts at least a second, so none has ended by now,
  // and Process took out only the failed one.
  EXPECT_EQ(sounds->GetPlayingSounds().size(), std::size(kCases));
}

// All four calls play the same file, the one behind SOUND_CLICK, so the rows differ only in the
// kind of call. What decides is the second call: a 2D play or a sting stops earlier plays of its
// name, even one begun by another kind of call.
TEST_F(SoundPlayerTest, TheSameNameStopsEarlierInstancesOnlyFor2DSoundsAndStings) {
  enum Call { kInterface, k2D, kPanned, kSting };
  // clang-format off
  const struct { const char* what; Call first, second; bool firstGoesOn; } kCases[] = {
    //                                                       first      second   first still playing
    {"two quick clicks overlap",                            kInterface, kInterface, true},
    {"two 2D plays of a name leave the second",             k2D,        k2D,        false},
    {"two panned plays of a name overlap",                  kPanned,    kPanned,    true},
    {"two stings of a name leave the second",               kSting,     kSting,     false},
    {"a 2D play stops a panned play of the name",           kPanned,    k2D,        false},
  };
  // clang-format on
  GUI_Sounds* sounds = Player();
  auto play = [sounds](Call call) {
    switch (call) {
      case kInterface:
        return sounds->PlayGUISound(SOUND_CLICK, 1.0f);
      case k2D:
        return sounds->Play2DSound("vq_gui_click.ogg", 1.0f, false, false);
      case kPanned:
        return sounds->PlayPannedSound("vq_gui_click.ogg", 1.0f, 2.0f);
      case kSting:
        return sounds->PlayMusicSound("vq_gui_click.ogg");
    }
    // Not reached for the four calls above; it gives the lambda a value on every path.
    return -1;
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const int32_t first = play(c.first);
    const int32_t second = play(c.second);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // Asks the kit and not the player, whose list would still hold a stopped sound. The click
    // lasts a second, so a first sound that is silent here was stopped and did not run out.
    EXPECT_EQ(OAL_Source_IsPlaying(first), c.firstGoesOn);
    EXPECT_TRUE(OAL_Source_IsPlaying(second));
    sounds->StopAllSounds();
  }
}

// The list and the kit may disagree between two calls of Process: a sound that has ended or been
// stopped stays listed until then. The test goes through both ways of ending, and through handles
// that are not in the list.
TEST_F(SoundPlayerTest, IsPlayingHoldsUntilTheNextProcessAndStopSoundIgnoresUnknownHandles) {
  GUI_Sounds* sounds = Player();
  const int32_t blip = sounds->Play2DSound("blip.wav", 1.0f, false, false);
  const int32_t tone = sounds->Play2DSound("long.wav", 1.0f, false, false);
  ASSERT_GE(blip, 0);
  // Waits for the sound to end by itself; no Process runs meanwhile, so the list cannot have been
  // pruned.
  ASSERT_TRUE(WaitFor([blip] { return !OAL_Source_IsPlaying(blip); }));
  EXPECT_TRUE(sounds->IsPlaying(blip)) << "the list is pruned only by Process";
  sounds->Process();
  EXPECT_FALSE(sounds->IsPlaying(blip));
  EXPECT_TRUE(sounds->IsPlaying(tone));

  // A handle the list does not hold, even one the kit plays, is left alone.
  cOAL_Sample* outside = nullptr;
  {
    const std::string bytes = WavTone(2.0, 1);
    outside = OAL_Sample_LoadFromBuffer(bytes.data(), bytes.size(), eOAL_SampleFormat_Detect);
  }
  // Played through the kit directly, so the handle is valid there but unknown to the player.
  const int32_t foreign = OAL_Sample_Play(kOALAnySource, outside, 1.0f, false, 10);
  ASSERT_GE(foreign, 0);
  // The first handle belongs to a real sound, the second is made up; neither call may disturb what
  // is playing.
  sounds->StopSound(foreign);
  sounds->StopSound(123456789);
  EXPECT_TRUE(OAL_Source_IsPlaying(foreign));
  EXPECT_TRUE(OAL_Source_IsPlaying(tone));

  // A listed handle stops at once and leaves the list at the next Process.
  sounds->StopSound(tone);
  EXPECT_FALSE(OAL_Source_IsPlaying(tone));
  EXPECT_TRUE(sounds->IsPlaying(tone));
  sounds->Process();
  // The blip went at the first Process and the tone at this one. The foreign sound still plays but
  // was never listed.
  EXPECT_EQ(sounds->GetPlayingSounds().size(), 0u);
  // The test loaded this sample itself, so the player does not release it.
  OAL_Sample_Unload(outside);
}

// StartMusic compares the name with the current track and does nothing when they are equal, even
// if that track failed to load. StopMusic clears the name, which is what makes a new start
// possible.
TEST_F(SoundPlayerTest, StartingThePlayingTrackDoesNotRestartItButAfterStopMusicItDoes) {
  GUI_Sounds* sounds = Player();
  sounds->StartMusic("loop.ogg", false, true);
  const int32_t first = sounds->GetMusicSource();
  // A handle stands for one play, the OpenAL name for the source beneath it. Comparing both later
  // shows a new play on the same source.
  const unsigned int source = OAL_Source_GetALSource(first);
  ASSERT_NE(source, 0u);
  EXPECT_EQ(sounds->GetCurrentTrack(), "loop.ogg");
  // 22050 frames are half a second. Once the track is past that mark, an offset below it means a
  // restart and one above it means the track went on; the loop lasts two seconds, which leaves
  // time for the check before it wraps.
  ASSERT_TRUE(WaitFor([first] { return ALSampleOffset(first) > 22050; }));

  sounds->StartMusic("loop.ogg", false, true);
  EXPECT_EQ(sounds->GetMusicSource(), first) << "the track goes on undisturbed";
  EXPECT_GT(ALSampleOffset(first), 22050);

  sounds->StopMusic();
  EXPECT_FALSE(sounds->IsMusicLoaded());
  EXPECT_EQ(sounds->GetCurrentTrack(), "");
  EXPECT_FALSE(OAL_Source_IsPlaying(first));
  sounds->StartMusic("loop.ogg", false, true);
  const int32_t again = sounds->GetMusicSource();
  EXPECT_NE(again, first);
  EXPECT_EQ(OAL_Source_GetALSource(again), source) << "music goes back onto its own source";
  EXPECT_EQ(ALState(again), AL_PLAYING);
  EXPECT_LT(ALSampleOffset(again), 22050) << "from its start";

  // The music folder's letter case does not matter, nor does a full path.
  sounds->StartMusic("OTHER.OGG", false, true);
  EXPECT_TRUE(sounds->IsMusicLoaded());
  // The first flag says that the name is a full path and not one within the music folder.
  sounds->StartMusic(install_ / "data/sounds/music/loop.ogg", true, true);
  EXPECT_TRUE(sounds->IsMusicLoaded());

  // A track that cannot load leaves silence, and its name is remembered, so
  // asking again does nothing until StopMusic.
  sounds->StartMusic("late.ogg", false, true);
  EXPECT_FALSE(sounds->IsMusicLoaded());
  EXPECT_EQ(sounds->GetCurrentTrack(), "late.ogg");
  Write("data/sounds/music/late.ogg", testsupport::OggTone(1.0, 2));
  sounds->StartMusic("late.ogg", false, true);
  // The file exists by now, but the name equals the remembered one, so the call returns without
  // trying to load it.
  EXPECT_FALSE(sounds->IsMusicLoaded());
  sounds->StopMusic();
  sounds->StartMusic("late.ogg", false, true);
  EXPECT_TRUE(sounds->IsMusicLoaded());
}

// The music's gain is worked out again whenever the volumes change, while a one-shot gets its gain
// once, when it starts. Under the default options that is 1 for the music and 0.5 for an effect.
TEST_F(SoundPlayerTest, TheMasterOptionMovesTheMusicAtOnceButNotAOneShotAlreadyPlaying) {
  GUI_Sounds* sounds = Player();
  sounds->StartMusic("loop.ogg", false, true);
  const int32_t music = sounds->GetMusicSource();
  const int32_t playing = sounds->Play2DSound("long.wav", 1.0f, false, false);
  EXPECT_FLOAT_EQ(ALGain(music), 1.0f);
  EXPECT_FLOAT_EQ(ALGain(playing), 0.5f);

  SetVolumes(0.5f, 1.0f, 0.5f);
  EXPECT_FLOAT_EQ(ALGain(music), 0.5f);
  EXPECT_FLOAT_EQ(ALGain(playing), 0.5f) << "a one-shot keeps the gain it started with";
  const int32_t later = sounds->Play2DSound("vq_gui_click.ogg", 1.0f, false, false);
  // A sound started after the change uses the new options: 0.5 x 0.5.
  EXPECT_FLOAT_EQ(ALGain(later), 0.25f);

  // The fade scales the music from the volumes; Initialise and a refresh
  // put it back.
  sounds->ForceMusicVolume(0.5f);
  // The forced value multiplies the gain from the options, 0.5 x 0.5 = 0.25, and does not replace
  // it.
  EXPECT_FLOAT_EQ(ALGain(music), 0.25f);
  sounds->Initialise();
  EXPECT_FLOAT_EQ(ALGain(music), 0.5f);
  // Down to 0 first, so that the refresh has something to restore.
  sounds->ForceMusicVolume(0.0f);
  sounds->RefreshMusicVolume();
  EXPECT_FLOAT_EQ(ALGain(music), 0.5f);
}

// Pausing is checked twice, before any music has been started and with a track playing, because
// the player has no music handle in the first state.
TEST_F(SoundPlayerTest, PausingPausesTheListedSoundsAndTheMusicOnly) {
  GUI_Sounds* sounds = Player();
  // A stream the player does not know: pausing with no music ever started
  // must not reach it.
  ASSERT_TRUE(testsupport::WriteFile(install_ / "outside.ogg", testsupport::OggTone(3.0, 2)));
  cOAL_Stream* outside = OAL_Stream_Load(install_ / "outside.ogg", eOAL_SampleFormat_Detect);
  const int32_t foreign = OAL_Stream_Play(kOALAnySource, outside, 1.0f, false);
  const int32_t one = sounds->Play2DSound("long.wav", 1.0f, false, false);
  // A panned play leaves the earlier 2D play of the same name alone, so two sounds are listed.
  const int32_t two = sounds->PlayPannedSound("long.wav", 1.0f, 3.0f);
  // Before the first track the player holds the kit's any-source value here and not a handle; the
  // pause below has to cope with that.
  ASSERT_EQ(sounds->GetMusicSource(), kOALAnySource);

  sounds->PauseSounds();
  EXPECT_EQ(ALState(one), AL_PAUSED);
  EXPECT_EQ(ALState(two), AL_PAUSED);
  EXPECT_EQ(ALState(foreign), AL_PLAYING);
  sounds->Process();
  // Process removes what has ended. A paused sound makes no progress either, but if it were
  // removed, ResumeSounds could no longer find it.
  EXPECT_TRUE(sounds->IsPlaying(one)) << "a paused sound has not ended";
  sounds->ResumeSounds();
  EXPECT_EQ(ALState(one), AL_PLAYING);
  EXPECT_EQ(ALState(two), AL_PLAYING);

  sounds->StartMusic("loop.ogg", false, true);
  const int32_t music = sounds->GetMusicSource();
  sounds->PauseSounds();
  EXPECT_EQ(ALState(music), AL_PAUSED);
  sounds->ResumeSounds();
  EXPECT_EQ(ALState(music), AL_PLAYING);
  // Loaded by the test and unknown to the player, so it is unloaded here.
  OAL_Stream_Unload(outside);
}

// Each row plays a name, replaces what lies at its path with a good sound of 882 frames, and plays
// the name again. A result of 441 frames or a repeated failure comes from what the player
// remembered, 882 from a fresh read.
TEST_F(SoundPlayerTest, EachPathIsDecodedOnceUnlessItCouldNotBeRead) {
  struct Given {
    std::string first;
    // When set, a folder takes the place of the sound and first is not used: the path exists but
    // cannot be read as a file. That differs from a file that is read and then fails to decode,
    // which is remembered as a failure.
    bool firstIsFolder;
  };
  // clang-format off
  const struct { const char* what; const char* name; Given given; bool firstPlays, laterPlays; int32_t laterFrames; } kCases[] = {
    //                                                         name          first content                   plays  later  later frames
    {"a sound is decoded once: a changed file is not read",   "once.wav",   {WavTone(0.01, 1), false},     true,  true,  441},
    {"a file that does not decode is not tried again",        "broken.wav", {std::string(300, 'b'), false}, false, false, 0},
    {"a file that could not be read is tried again",          "late.wav",   {"", true},                    false, true,  882},
  };
  // clang-format on
  GUI_Sounds* sounds = Player();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string path = "data/sounds/" + std::string(c.name);
    if (c.given.firstIsFolder)
      Write(path + "/inside.txt", "a folder where the sound should be");
    else
      Write(path, c.given.first);
    const int32_t first = sounds->Play2DSound(c.name, 1.0f, false, false);
    EXPECT_EQ(first >= 0, c.firstPlays);
    // Zero stands for no buffer, as OpenAL gives no buffer that name.
    const ALuint firstBuffer = first >= 0 ? soundtest::ALBuffer(first) : 0;

    if (c.given.firstIsFolder) {
      // The folder has to go before a file can be written at the same path.
      ASSERT_TRUE(GFile::DeleteDirectory(install_ / path));
    }
    Write(path, WavTone(0.02, 1));
    // A different call from the first on purpose: the decoded sounds are shared between 2D plays
    // and stings.
    const int32_t later = sounds->PlayMusicSound(c.name);
    ASSERT_EQ(later >= 0, c.laterPlays);
    // The row that stays broken has no source to look at.
    if (later < 0) continue;
    EXPECT_EQ(ALBufferFrames(later), c.laterFrames);
    if (firstBuffer != 0) {
      // The same buffer name shows that the sound was reused and not decoded again to equal data.
      EXPECT_EQ(soundtest::ALBuffer(later), firstBuffer);
    }
  }
}

// The log is read right after the player is built, before other calls add to it. The second half
// notes the handles first and then stops everything, because the player forgets them.
TEST_F(SoundPlayerTest, BuildingThePlayerLogsTheDeviceAndStopAllSoundsEndsEverything) {
  GUI_Sounds* sounds = Player();
  const std::vector<std::string> lines = logs_.DebugMessages();
  const std::vector<std::string> expected = {
      "Initialising Sound Engine",
      "OpenAL Version: " + std::to_string(OAL_Info_GetMajorVersion()) + "." +
          std::to_string(OAL_Info_GetMinorVersion()),
      "OpenAL Device: " + OAL_Info_GetDeviceName(),
      "OpenAL Vendor: " + OAL_Info_GetVendorName(),
      "Finished Initialising Sound Engine",
  };
  // Keeps the log lines that match an expected one, in log order. Comparing the result with the
  // whole list checks that each is there once and in the right order, while other lines may stand
  // between them.
  std::vector<std::string> found;
  for (const std::string& line : lines)
    for (const std::string& want : expected)
      if (line == want) found.push_back(line);
  EXPECT_EQ(found, expected);
  // The expected lines are built from the kit's own answers, so a wrong answer would match itself;
  // the fixed texts for version and vendor guard against that.
  EXPECT_EQ(expected[1], "OpenAL Version: 1.1");
  EXPECT_EQ(expected[3], "OpenAL Vendor: OpenAL Community");
  EXPECT_EQ(logs_.Errors().find("Error Opening OpenAL Device"), std::string::npos);

  sounds->StartMusic("loop.ogg", false, true);
  const int32_t music = sounds->GetMusicSource();
  const int32_t click = sounds->PlayGUISound(SOUND_CLICK, 1.0f);
  // The music started just before is absent: the player tracks it apart from the list.
  EXPECT_EQ(Names(sounds), std::vector<std::string>{"vq_gui_click.ogg"});
  sounds->StopAllSounds();
  // Empty at once, without a Process, unlike after StopSound.
  EXPECT_TRUE(sounds->GetPlayingSounds().empty());
  EXPECT_FALSE(sounds->IsMusicLoaded());
  EXPECT_EQ(sounds->GetCurrentTrack(), "");
  EXPECT_FALSE(OAL_Source_IsPlaying(music));
  EXPECT_FALSE(OAL_Source_IsPlaying(click));
}

}  // namespace
