// What the player sends out, heard through child programs: one with no
// audio driver at all, and ones that mix into OpenAL Soft's wave-file writer
// (named by a configuration file in ALSOFT_CONF), whose file the test reads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "SoundTones.h"
#include "SoundTestSupport.h"
#include "TestSupport.h"

namespace {

using soundtest::RunChild;

// The root mean square of each channel of a 16-bit WAVE file; empty when
// the file is not one.
std::vector<double> ChannelLevels(const std::string& wav) {
  if (wav.size() < 12 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0)
    return {};
  auto le = [&wav](size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | uint8_t(wav[at + size_t(i)]);
    return value;
  };
  size_t at = 12;
  uint32_t channels = 0, bits = 0;
  while (at + 8 <= wav.size()) {
    const uint32_t size = le(at + 4, 4);
    if (wav.compare(at, 4, "fmt ") == 0) {
      channels = le(at + 10, 2);
      bits = le(at + 22, 2);
    } else if (wav.compare(at, 4, "data") == 0) {
      if (channels == 0 || bits != 16) return {};
      const size_t end = std::min<size_t>(wav.size(), at + 8 + size);
      std::vector<double> sums(channels, 0.0);
      size_t frames = 0;
      for (size_t p = at + 8; p + 2 * channels <= end; p += 2 * channels, ++frames) {
        for (uint32_t c = 0; c < channels; ++c) {
          const double v = double(int16_t(le(p + 2 * c, 2)));
          sums[c] += v * v;
        }
      }
      for (double& sum : sums) sum = frames > 0 ? std::sqrt(sum / double(frames)) : 0.0;
      return sums;
    }
    at += 8 + size + (size & 1u);
  }
  return {};
}

double Decibels(double a, double b) { return 20.0 * std::log10((a + 1e-9) / (b + 1e-9)); }

class SoundOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::WriteFile(install_ / "data/sounds/vq_gui_click.ogg",
                                       testsupport::OggTone(0.1, 1)));
    // A mono bang and a stereo track, both loud and long enough to measure.
    ASSERT_TRUE(
        testsupport::WriteFile(install_ / "data/sounds/bang.wav", soundtest::WavTone(0.3, 1)));
    ASSERT_TRUE(testsupport::WriteFile(install_ / "data/sounds/music/track.ogg",
                                       testsupport::OggTone(0.4, 2)));
  }

  // Runs the child with its audio into the wave writer; the file's bytes.
  std::string Mix(const std::string& mode, const std::string& name, const std::string& pan) {
    const std::string wav = output_ / (mode + pan + ".wav");
    const std::string conf = output_ / (mode + pan + ".conf");
    EXPECT_TRUE(testsupport::WriteFile(
        conf,
        "[general]\nchannels=stereo\nsample-type=int16\nfrequency=44100\nhrtf=false\n"
        "[wave]\nfile=" +
            wav + "\n"));
    const int status =
        RunChild({VELMORANT_SOUND_CHILD, mode, install_.Path(), logs_.Path(), name, pan},
                 {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + conf});
    EXPECT_EQ(status, 0) << mode << " " << name;
    return testsupport::ReadFile(wav);
  }

  testsupport::TempDir install_;
  testsupport::TempDir logs_;
  testsupport::TempDir output_;
};

TEST_F(SoundOutputTest, WithNoAudioDriverEveryOperationAnswersAtOnceAndTheErrorIsLogged) {
  const int status = RunChild({VELMORANT_SOUND_CHILD, "silent", install_.Path(), logs_.Path()},
                              {"ALSOFT_DRIVERS=velmorant-no-such-driver"});
  EXPECT_EQ(status, 0) << "the child names what did not answer at once on its standard error";
  const std::vector<std::string> errors =
      soundtest::Logs::Messages(testsupport::ReadFile(logs_ / "debug/errors.txt"));
  EXPECT_EQ(errors, std::vector<std::string>{"Error Opening OpenAL Device"});
}

TEST_F(SoundOutputTest, PannedSoundsAreHeardToTheirSideTwoDSoundsCentredAndStereoMusicWhole) {
  // The listener faces +z with +y up, which puts +x on its left.
  struct Given {
    const char* mode;
    const char* name;
    const char* pan;
  };
  enum Heard { kLeft, kRight, kCentre };
  // clang-format off
  const struct { const char* what; Given given; Heard heard; } kCases[] = {
    //                                                       mode      name         pan      heard
    {"a mono bang panned to +5",                            {"panned", "bang.wav",  "5"},    kLeft},
    {"a mono bang panned to -5",                            {"panned", "bang.wav",  "-5"},   kRight},
    {"a 2D sound",                                          {"2d",     "bang.wav",  "0"},    kCentre},
    {"a stereo track, though no stereo source was asked",   {"music",  "track.ogg", "0"},    kCentre},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> level = ChannelLevels(Mix(c.given.mode, c.given.name, c.given.pan));
    ASSERT_EQ(level.size(), 2u) << "the wave writer wrote no 16-bit stereo file";
    const double left = level[0];
    const double right = level[1];
    // The tone is at half of full scale; whatever is heard is well above it.
    EXPECT_GT(std::max(left, right), 1000.0);
    switch (c.heard) {
      case kLeft:
        EXPECT_GE(Decibels(left, right), 6.0) << left << " / " << right;
        break;
      case kRight:
        EXPECT_GE(Decibels(right, left), 6.0) << left << " / " << right;
        break;
      case kCentre:
        EXPECT_LT(std::fabs(Decibels(left, right)), 1.0) << left << " / " << right;
        break;
    }
  }
}

}  // namespace
