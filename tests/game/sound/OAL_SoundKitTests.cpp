// The sound kit on OpenAL Soft's null output, which plays in real time:
// decoding from memory, sources and their handles, pausing, the end of a
// sound, streams and their loop, and what reaches OpenAL.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "OAL_SoundKit.h"
#include "SoundTones.h"
#include "SoundTestSupport.h"
#include "TestSupport.h"

namespace {

using soundtest::ALGain;
using soundtest::ALSampleOffset;
using soundtest::ALState;
using soundtest::Chunk;
using soundtest::Sleep;
using soundtest::WaitFor;
using soundtest::Wav;
using soundtest::WavFormat;
using soundtest::WavTone;
using testsupport::OggTone;

// The bytes of an Ogg up to its first page of sound: its three headers.
size_t OggHeaderBytes(const std::string& ogg) {
  // Walks the file page by page. An Ogg page is a fixed 27-byte header, a table of segment sizes,
  // then the body, so the start of the next page can only be found by adding the three up.
  size_t at = 0;
  // The length test keeps the reads of the fixed header, up to its last byte at offset 26, inside
  // the string. Bytes that do not begin a page end the walk.
  while (at + 27 <= ogg.size() && ogg.compare(at, 4, "OggS") == 0) {
    int64_t granule = 0;
    // The granule position is eight bytes, lowest first, from offset 6 of the page. Going from the
    // highest byte down lets each step shift in the next: bytes 02 01 followed by six zeros give
    // 0x0102, which is 258.
    for (int i = 7; i >= 0; --i) granule = (granule << 8) | uint8_t(ogg[at + 6 + size_t(i)]);
    // Pages that hold only headers carry granule position 0, so the first other value marks the
    // first page of sound, and its start is the number of header bytes.
    if (granule != 0) return at;
    const size_t segments = uint8_t(ogg[at + 26]);
    size_t body = 0;
    // Each table byte is the size of one segment, 0 to 255. A table of 255 and 45 means a body of
    // 300 bytes, and the page then takes 27 + 2 + 300 = 329.
    for (size_t i = 0; i < segments; ++i) body += uint8_t(ogg[at + 27 + i]);
    at += 27 + segments + body;
  }
  // Reached when no page of sound was found. For a file of nothing but header pages this is its
  // full length, which the caller's check against the file's size turns into a failure.
  return at;
}

// The kit opened as the player opens it.
class SoundKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cOAL_Init_Params params;
    // A fatal failure here makes GoogleTest skip the test's body, so no test runs against a device
    // that did not open. TearDown still runs.
    ASSERT_TRUE(OAL_Init(params))
        << "the sound tests play on OpenAL Soft's null output (./test sets ALSOFT_DRIVERS=null)";
  }
  void TearDown() override {
    // Samples go before the kit closes. Streams are not tracked here, so a test that loads one
    // unloads it itself.
    for (cOAL_Sample* sample : samples_) OAL_Sample_Unload(sample);
    OAL_Close();
  }

  cOAL_Sample* Load(const std::string& bytes) {
    cOAL_Sample* sample =
        OAL_Sample_LoadFromBuffer(bytes.data(), bytes.size(), eOAL_SampleFormat_Detect);
    // Only samples that loaded are kept for TearDown. A refused one still goes back as null, for
    // the caller to check.
    if (sample != nullptr) samples_.push_back(sample);
    return sample;
  }
  // A stream file in a folder of the test's own.
  std::string StreamFile(const std::string& name, const std::string& bytes) const {
    const std::string path = folder_ / name;
    // EXPECT and not ASSERT, because GoogleTest's fatal checks return without a value and cannot
    // stand in a function that returns one.
    EXPECT_TRUE(testsupport::WriteFile(path, bytes));
    return path;
  }

  std::vector<cOAL_Sample*> samples_;
  // Removed with the fixture object, which is after TearDown, so the stream files outlast the kit
  // that may be reading them.
  testsupport::TempDir folder_;
};

// Each row gives the kit a whole file in memory and says whether it loads. The frames follow from
// the tone: 0.25 s at 44100 Hz is 11025, 0.3 s at 22050 Hz is 6615. In stereo a frame is one
// sample for both channels, so 800 bytes of 8-bit stereo make 400 frames.
TEST_F(SoundKitTest, SamplesFromMemoryDecodeToTheirLengthAndChannelsOrGiveNull) {
  const std::string ogg = OggTone(0.3, 2, 22050);
  const size_t headers = OggHeaderBytes(ogg);
  // The cut rows below depend on these bounds. With 0 they would test an empty string, and with
  // the full size the row cut before its sound would be the whole, loadable file.
  ASSERT_GT(headers, 0u);
  ASSERT_LT(headers, ogg.size());
  WavFormat mono8;
  mono8.rate = 8000;
  mono8.bits = 8;
  WavFormat stereo8 = mono8;
  stereo8.channels = 2;
  // Left at the defaults of WavFormat, 16-bit PCM mono at 44100 Hz, which loads. The formats below
  // it differ from this in what makes them refused.
  WavFormat mono16;
  WavFormat floats;
  floats.tag = 3;
  floats.bits = 32;
  WavFormat bits24;
  bits24.bits = 24;
  WavFormat surround;
  surround.channels = 3;
  WavFormat noRate;
  noRate.rate = 0;
  // 200 bytes are 100 frames of 16-bit mono. The rows that wrap these bytes and load expect 100,
  // whatever surrounds the data or however large it claims to be.
  const std::string pcm200(200, '\x10');
  // The declared size counts what follows it: 4 bytes of "WAVE", 8 of chunk id and length, and 200
  // of data, 212 in all. Only the format chunk is left out, so nothing else can be the reason for
  // the refusal.
  const std::string riffOnly =
      "RIFF" + soundtest::Le32(4 + 8 + 200) + "WAVE" + Chunk("data", pcm200);

  // The numbers are compared only when the sample loads; refused rows carry zeros as filler.
  struct Expect {
    bool loads;
    int32_t channels, frequency;
    int64_t frames;
  };
  // clang-format off
  const struct { const char* what; std::string bytes; Expect expect; } kCases[] = {
    //                                                       bytes                                         loads  ch  rate   frames
    {"a mono Ogg",                                          OggTone(0.25, 1),                             {true,  1, 44100, 11025}},
    {"a stereo Ogg at 22050 Hz",                            ogg,                                          {true,  2, 22050, 6615}},
    {"a 16-bit mono WAVE",                                  WavTone(0.1, 1),                              {true,  1, 44100, 4410}},
    {"a 16-bit stereo WAVE at 22050 Hz",                    WavTone(0.2, 2, 22050),                       {true,  2, 22050, 4410}},
    {"an 8-bit mono WAVE",                                  Wav(mono8, std::string(800, '\x80')),         {true,  1, 8000,  800}},
    {"an 8-bit stereo WAVE",                                Wav(stereo8, std::string(800, '\x80')),       {true,  2, 8000,  400}},
    {"other chunks, one of odd length, before the data",    Wav(mono16, pcm200, Chunk("LIST", "abc") +
                                                                            Chunk("fact", "wxyz")),       {true,  1, 44100, 100}},
    {"a data chunk claiming more than the file holds",      Wav(mono16, pcm200, "", 1000000),             {true,  1, 44100, 100}},
    {"an odd byte at the end of 16-bit data is no frame",   Wav(mono16, pcm200 + "x"),                    {true,  1, 44100, 100}},
    {"garbage",                                             std::string(4000, 'g'),                       {false, 0, 0,     0}},
    {"nothing at all",                                      std::string(),                                {false, 0, 0,     0}},
    {"an Ogg cut inside its first page",                    ogg.substr(0, 30),                            {false, 0, 0,     0}},
    {"an Ogg cut inside its headers",                       ogg.substr(0, headers / 2),                   {false, 0, 0,     0}},
    {"an Ogg cut before its sound",                         ogg.substr(0, headers),                       {false, 0, 0,     0}},
    {"a WAVE of float samples",                             Wav(floats, std::string(400, '\0')),          {false, 0, 0,     0}},
    {"a 24-bit WAVE",                                       Wav(bits24, std::string(300, '\0')),          {false, 0, 0,     0}},
    {"a WAVE of three channels",                            Wav(surround, std::string(600, '\0')),        {false, 0, 0,     0}},
    {"a WAVE at 0 Hz",                                      Wav(noRate, pcm200),                          {false, 0, 0,     0}},
    {"a WAVE with no format chunk",                         riffOnly,                                     {false, 0, 0,     0}},
    {"a WAVE with an empty data chunk",                     Wav(mono16, ""),                              {false, 0, 0,     0}},
    {"a WAVE cut inside its format chunk",                  Wav(mono16, pcm200).substr(0, 30),            {false, 0, 0,     0}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const cOAL_Sample* sample = Load(c.bytes);
    // Fatal, so that a row expected to load but refused stops here and is not taken for one of the
    // refusals skipped below.
    ASSERT_EQ(sample != nullptr, c.expect.loads);
    if (sample == nullptr) continue;
    EXPECT_EQ(sample->Channels, c.expect.channels);
    EXPECT_EQ(sample->Frequency, c.expect.frequency);
    EXPECT_EQ(sample->Frames, c.expect.frames);
    ALint size = 0;
    // Asks OpenAL and not the kit, so a sample with the right fields but no sound uploaded to its
    // buffer still fails.
    alGetBufferi(sample->Buffer, AL_SIZE, &size);
    EXPECT_GT(size, 0);
  }
}

TEST_F(SoundKitTest, ThirtyTwoPlaysTakeThirtyTwoSourcesAndTheNextFindsNone) {
  cOAL_Sample* sample = Load(WavTone(0.5, 1));
  ASSERT_NE(sample, nullptr);
  std::set<int32_t> handles;
  std::set<unsigned int> sources;
  for (int i = 0; i < 32; ++i) {
    // The plays start paused, so the half-second tone cannot run out and hand its source back
    // while the others are being taken.
    const int32_t handle = OAL_Sample_Play(kOALAnySource, sample, 1.0f, true, 10);
    ASSERT_GE(handle, 0) << "play " << i + 1;
    handles.insert(handle);
    sources.insert(OAL_Source_GetALSource(handle));
  }
  // Sets drop duplicates, so 32 entries after 32 plays prove that no handle and no OpenAL source
  // was given out twice.
  EXPECT_EQ(handles.size(), 32u);
  EXPECT_EQ(sources.size(), 32u);
  EXPECT_EQ(OAL_Sample_Play(kOALAnySource, sample, 1.0f, true, 10), kOALFailed);

  // A stopped sound gives its source back.
  OAL_Source_Stop(*handles.begin());
  const int32_t again = OAL_Sample_Play(kOALAnySource, sample, 1.0f, true, 10);
  EXPECT_GE(again, 0);
  // The stopped handle is still in the set, so this also rules out its number being used again
  // along with its source.
  EXPECT_EQ(handles.count(again), 0u) << "every play makes a new handle";
  // The one source given back is taken again, so the kit is full as before.
  EXPECT_EQ(OAL_Sample_Play(kOALAnySource, sample, 1.0f, true, 10), kOALFailed);
  EXPECT_EQ(OAL_Sample_Play(kOALAnySource, nullptr, 1.0f, true, 10), kOALFailed);
}

TEST_F(SoundKitTest, APausedSourceDoesNotAdvanceUntilUnpaused) {
  cOAL_Sample* sample = Load(WavTone(2.0, 1));
  ASSERT_NE(sample, nullptr);
  const int32_t handle = OAL_Sample_Play(kOALAnySource, sample, 1.0f, true, 10);
  ASSERT_GE(handle, 0);
  Sleep(0.2);
  // ALSampleOffset answers -1 when OpenAL has nothing to say, so 0 means there is a real source
  // that has not moved.
  EXPECT_EQ(ALSampleOffset(handle), 0) << "a sound starts paused";
  EXPECT_NE(ALState(handle), AL_PLAYING);
  EXPECT_TRUE(OAL_Source_IsPlaying(handle)) << "a paused sound has not ended";

  OAL_Source_SetPaused(handle, false);
  EXPECT_EQ(ALState(handle), AL_PLAYING);
  // Waiting for a first advance makes the offset held below greater than 0, so a pause that
  // rewinds the sound would be noticed.
  ASSERT_TRUE(WaitFor([&] { return ALSampleOffset(handle) > 0; }));

  OAL_Source_SetPaused(handle, true);
  EXPECT_EQ(ALState(handle), AL_PAUSED);
  const ALint held = ALSampleOffset(handle);
  Sleep(0.2);
  EXPECT_EQ(ALSampleOffset(handle), held);
  EXPECT_TRUE(OAL_Source_IsPlaying(handle));

  OAL_Source_SetPaused(handle, false);
  EXPECT_TRUE(WaitFor([&] { return ALSampleOffset(handle) > held; }));
}

TEST_F(SoundKitTest, IsPlayingEndsWithTheSoundAndIsFalseForHandlesTheKitDoesNotKnow) {
  cOAL_Sample* blip = Load(WavTone(0.1, 1));
  cOAL_Sample* tone = Load(WavTone(3.0, 1));
  ASSERT_NE(blip, nullptr);
  ASSERT_NE(tone, nullptr);

  // The null output mixes ahead of the wall clock by up to its buffer, and
  // further on a busy machine, so how long the blip took says nothing: it
  // plays once started and has stopped once its samples are through.
  const int32_t handle = OAL_Sample_Play(kOALAnySource, blip, 1.0f, false, 10);
  ASSERT_GE(handle, 0);
  EXPECT_TRUE(OAL_Source_IsPlaying(handle));
  ASSERT_TRUE(WaitFor([&] { return !OAL_Source_IsPlaying(handle); }, 3.0));

  // The first free source takes the next sound, so `old` and `newer` share
  // one: the stale handle must not reach the newer sound.
  const int32_t old = OAL_Sample_Play(kOALAnySource, tone, 1.0f, false, 10);
  OAL_Source_Stop(old);
  // Half gain sets this sound apart from the full gain the stale handle asks for below. At 1.0 a
  // gain that leaked through would not show.
  const int32_t newer = OAL_Sample_Play(kOALAnySource, tone, 0.5f, false, 10);
  ASSERT_EQ(OAL_Source_GetALSource(old), 0u);
  ASSERT_NE(OAL_Source_GetALSource(newer), 0u);
  // Three calls through the stale handle, with a check for each below: a stop would end the newer
  // sound, a pause would change its OpenAL state, and a gain would raise it from 0.5 to 1.
  OAL_Source_Stop(old);
  OAL_Source_SetGain(old, 1.0f);
  OAL_Source_SetPaused(old, true);
  EXPECT_TRUE(OAL_Source_IsPlaying(newer));
  EXPECT_EQ(ALState(newer), AL_PLAYING);
  EXPECT_FLOAT_EQ(ALGain(newer), 0.5f);

  // clang-format off
  const struct { const char* what; int32_t handle; } kUnknown[] = {
    {"the failed play's -1",           kOALFailed},
    {"the any-source -3",              kOALAnySource},
    {"a number never given out",       123456789},
    {"a handle whose sound ended",     handle},
    {"a stopped handle",               old},
  };
  // clang-format on
  for (const auto& c : kUnknown) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(OAL_Source_IsPlaying(c.handle));
  }
}

// The files last one second and the check comes after about 0.5 + 2.7 = 3.2 seconds. A looping
// stream has by then gone round about three times, and one that does not loop has long ended.
TEST_F(SoundKitTest, ALoopingStreamStillPlaysAfterThreeSecondsAndAStoppedOneDoesNot) {
  const std::string ogg = StreamFile("second.ogg", OggTone(1.0, 2));
  const std::string wav = StreamFile("second.wav", WavTone(1.0, 2));
  struct Given {
    std::string path;
    bool loop, stop;
  };
  // clang-format off
  const struct { const char* what; Given given; bool playing; } kCases[] = {
    //                                          path  loop   stop     still playing
    {"a looping Ogg stream",                   {ogg,  true,  false},  true},
    {"a looping WAVE stream",                  {wav,  true,  false},  true},
    {"a stream that does not loop ends",       {ogg,  false, false},  false},
    {"a looping stream that was stopped",      {ogg,  true,  true},   false},
  };
  // clang-format on
  std::vector<cOAL_Stream*> streams;
  // Filled in the order of kCases, so handles[i] belongs to kCases[i] in the loops below.
  std::vector<int32_t> handles;
  for (const auto& c : kCases) {
    cOAL_Stream* stream = OAL_Stream_Load(c.given.path, eOAL_SampleFormat_Detect);
    ASSERT_NE(stream, nullptr) << c.what;
    // Started paused, so that the loop setting is in place before any of the second-long sound is
    // played.
    const int32_t handle = OAL_Stream_Play(kOALAnySource, stream, 1.0f, true);
    ASSERT_GE(handle, 0) << c.what;
    OAL_Source_SetLoop(handle, c.given.loop);
    OAL_Source_SetPaused(handle, false);
    streams.push_back(stream);
    handles.push_back(handle);
  }
  // Half of the one-second file. The stop comes in the middle of the sound, and not after it might
  // have ended by itself.
  Sleep(0.5);
  for (size_t i = 0; i < std::size(kCases); ++i)
    if (kCases[i].given.stop) OAL_Source_Stop(handles[i]);
  Sleep(2.7);
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(kCases[i].what);
    EXPECT_EQ(OAL_Source_IsPlaying(handles[i]), kCases[i].playing);
    if (kCases[i].playing) {
      // The kit may count a stream as playing while its source has run dry and stopped, so
      // OpenAL's own state is checked too.
      EXPECT_EQ(ALState(handles[i]), AL_PLAYING);
    }
  }
  for (cOAL_Stream* stream : streams) OAL_Stream_Unload(stream);
  // The looping streams were still playing until the unload, so this shows that unloading a stream
  // ends its sound.
  for (int32_t handle : handles) EXPECT_FALSE(OAL_Source_IsPlaying(handle));
}

TEST_F(SoundKitTest, StreamsOpenOggAndWaveFilesByTheirExtension) {
  // The same bytes serve three rows, so only the name can decide that "b.OGG" opens and "d.mp3"
  // does not.
  const std::string ogg = OggTone(0.2, 2);
  // clang-format off
  const struct { const char* what; std::string name, bytes; bool loads; } kCases[] = {
    {"an Ogg",                                  "a.ogg",   ogg,                     true},
    {"an Ogg whose extension is upper case",    "b.OGG",   ogg,                     true},
    {"a WAVE",                                  "c.wav",   WavTone(0.2, 1),         true},
    {"an Ogg named as something else",          "d.mp3",   ogg,                     false},
    {"garbage named as an Ogg",                 "e.ogg",   std::string(5000, 'x'),  false},
    {"garbage named as a WAVE",                 "f.wav",   std::string(5000, 'x'),  false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    cOAL_Stream* stream = OAL_Stream_Load(StreamFile(c.name, c.bytes), eOAL_SampleFormat_Detect);
    EXPECT_EQ(stream != nullptr, c.loads);
    // Refused rows pass null here, so the unload has to accept it.
    OAL_Stream_Unload(stream);
  }
  EXPECT_EQ(OAL_Stream_Load(folder_ / "missing.ogg", eOAL_SampleFormat_Detect), nullptr);
  EXPECT_EQ(OAL_Stream_Play(kOALAnySource, nullptr, 1.0f, false), kOALFailed);
}

TEST_F(SoundKitTest, GainPausePlaceAndDistanceReachOpenAL) {
  cOAL_Sample* sample = Load(WavTone(2.0, 1));
  ASSERT_NE(sample, nullptr);
  cOAL_Stream* stream =
      OAL_Stream_Load(StreamFile("music.ogg", OggTone(2.0, 2)), eOAL_SampleFormat_Detect);
  ASSERT_NE(stream, nullptr);
  // One sound from a sample and one from a stream, so the loop below puts both kinds through the
  // same gains and pauses.
  const int32_t one = OAL_Sample_Play(kOALAnySource, sample, 1.0f, false, 10);
  const int32_t music = OAL_Stream_Play(kOALAnySource, stream, 1.0f, false);
  ASSERT_GE(one, 0);
  ASSERT_GE(music, 0);

  // clang-format off
  const struct { const char* what; float gain, expect; } kGains[] = {
    {"a quarter",                        0.25f,                                    0.25f},
    {"above 1 is sent as it is",         2.0f,                                     2.0f},
    {"below 0 is silence",               -1.0f,                                    0.0f},
    {"not a number is silence",          std::numeric_limits<float>::quiet_NaN(),  0.0f},
  };
  // clang-format on
  for (int32_t handle : {one, music}) {
    for (const auto& c : kGains) {
      SCOPED_TRACE(c.what);
      // Back to 1 before each case, so a call the kit ignored would leave 1 behind. Without it the
      // not-a-number row would pass on the 0 left by the row before.
      OAL_Source_SetGain(handle, 1.0f);
      OAL_Source_SetGain(handle, c.gain);
      EXPECT_FLOAT_EQ(ALGain(handle), c.expect);
    }
    OAL_Source_SetPaused(handle, true);
    EXPECT_EQ(ALState(handle), AL_PAUSED);
    OAL_Source_SetPaused(handle, false);
    EXPECT_EQ(ALState(handle), AL_PLAYING);
  }

  // The stream thread refills a paused stream but never starts it again.
  OAL_Source_SetPaused(music, true);
  // Time for the stream thread to run while the stream is paused; a check made at once could pass
  // before the thread had touched it.
  Sleep(0.4);
  EXPECT_EQ(ALState(music), AL_PAUSED);
  EXPECT_TRUE(OAL_Source_IsPlaying(music));
  OAL_Source_SetPaused(music, false);

  const float place[3] = {5.0f, 0.0f, 0.0f};
  OAL_Source_SetPosition(one, place);
  OAL_Source_SetMinMaxDistance(one, 180.0f, FLT_MAX);
  EXPECT_EQ(soundtest::ALPosition(one), (std::vector<float>{5.0f, 0.0f, 0.0f}));
  // Starts at a value other than the 180 expected, so a query that fails cannot pass.
  ALfloat reference = 0.0f;
  alGetSourcef(OAL_Source_GetALSource(one), AL_REFERENCE_DISTANCE, &reference);
  EXPECT_FLOAT_EQ(reference, 180.0f);

  // A source handed on from a loud sound to one asked for below 0 is silent,
  // not left at the loud gain.
  OAL_Source_SetGain(one, 1.0f);
  // Read before the stop, because a stopped handle no longer leads to its source.
  const unsigned int oneSource = OAL_Source_GetALSource(one);
  OAL_Source_Stop(one);
  const int32_t quiet = OAL_Sample_Play(kOALAnySource, sample, -0.5f, true, 10);
  // Without the same source the gain check below would prove nothing about what the loud sound
  // left behind.
  ASSERT_EQ(OAL_Source_GetALSource(quiet), oneSource);
  EXPECT_FLOAT_EQ(ALGain(quiet), 0.0f);
  OAL_Stream_Unload(stream);
}

TEST_F(SoundKitTest, UnloadingASampleStopsWhatPlaysItAndForgetsIt) {
  const std::string bytes = WavTone(2.0, 1);
  // The bytes are a good WAVE and only the size is 0, so the size alone causes the refusal.
  cOAL_Sample* sample = OAL_Sample_LoadFromBuffer(bytes.data(), 0, eOAL_SampleFormat_Detect);
  EXPECT_EQ(sample, nullptr) << "no bytes, no sample";
  // Loaded directly and not through Load, which would have TearDown unload it once more after the
  // two unloads here.
  sample = OAL_Sample_LoadFromBuffer(bytes.data(), bytes.size(), eOAL_SampleFormat_Detect);
  ASSERT_NE(sample, nullptr);
  const int32_t handle = OAL_Sample_Play(kOALAnySource, sample, 1.0f, false, 10);
  ASSERT_TRUE(OAL_Source_IsPlaying(handle));
  OAL_Sample_Unload(sample);
  EXPECT_FALSE(OAL_Source_IsPlaying(handle));
  // The pointer is the one just unloaded. The kit has to turn it down as it does null, and not
  // start a sound from it.
  EXPECT_EQ(OAL_Sample_Play(kOALAnySource, sample, 1.0f, false, 10), kOALFailed);
  OAL_Sample_Unload(sample);  // a second unload does nothing
}

}  // namespace
