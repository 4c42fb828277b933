// The speech reception's crowd: boos, applause and cheers, each long enough
// to outlast a whole speech. A crowd is many people, each placed somewhere
// between the two speakers: clappers are short bursts of filtered noise at
// their own pace, voices are a few harmonics under a slow swell with a
// little vibrato, all over a murmur of low noise. sox adds the hall.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ArtGen.h"
#include "OggVorbisWriter.h"

namespace artgen {

namespace {

// The game's sounds folder inside the data folder: the reception names its
// recordings in code.
const char kSounds[] = "sounds/";
constexpr int32_t kRate = 44100;
// Longer than the speech, so the crowd never stops under it.
constexpr double kSeconds = 26.0;

// A stereo take, channel by channel.
struct Hall {
  std::vector<float> left, right;
  Hall() : left(size_t(kSeconds * kRate), 0.0f), right(size_t(kSeconds * kRate), 0.0f) {}
  void Put(size_t i, double v, double pan) {
    if (i >= left.size()) return;
    left[i] += float(v * std::sqrt(1.0 - pan));
    right[i] += float(v * std::sqrt(pan));
  }
  // Interleaved samples, scaled under full scale.
  std::vector<float> Interleaved() const {
    float peak = 0.0f;
    for (size_t i = 0; i < left.size(); ++i)
      peak = std::max(peak, std::max(std::fabs(left[i]), std::fabs(right[i])));
    const float gain = peak > 0.0f ? 0.9f / peak : 1.0f;
    std::vector<float> out(left.size() * 2);
    for (size_t i = 0; i < left.size(); ++i) {
      out[2 * i] = left[i] * gain;
      out[2 * i + 1] = right[i] * gain;
    }
    return out;
  }
};

// A low rumble of many far-off voices.
void Murmur(std::mt19937* random, Hall* hall, double level) {
  double l = 0.0, r = 0.0;
  for (size_t i = 0; i < hall->left.size(); ++i) {
    l += 0.02 * (Uniform(random, -1, 1) - l);
    r += 0.02 * (Uniform(random, -1, 1) - r);
    const double swell = 0.8 + 0.2 * std::sin(2 * M_PI * 0.13 * double(i) / kRate);
    hall->left[i] += float(level * swell * l);
    hall->right[i] += float(level * swell * r);
  }
}

// One clap: a burst of noise, brightened by a one-pole high-pass.
void Clap(std::mt19937* random, Hall* hall, double at, double level, double pan, double decay) {
  const size_t start = size_t(at * kRate);
  const size_t length = size_t(0.05 * kRate);
  double previous = 0.0;
  for (size_t n = 0; n < length; ++n) {
    const double t = double(n) / kRate;
    const double white = Uniform(random, -1, 1);
    const double bright = white - 0.85 * previous;
    previous = white;
    hall->Put(start + n, level * std::min(1.0, t * 2000.0) * std::exp(-t * decay) * bright, pan);
  }
}

// A crowd clapping from `from` to `to` seconds, each person at a pace of
// their own.
void Applause(std::mt19937* random, Hall* hall, int people, double from, double to, double level) {
  for (int p = 0; p < people; ++p) {
    const double pan = Uniform(random, 0.1, 0.9);
    const double pace = Uniform(random, 3.2, 5.5);
    const double loudness = level * Uniform(random, 0.4, 1.0);
    const double decay = Uniform(random, 70, 140);
    double at = from + Uniform(random, 0, 1.0 / pace);
    while (at < to) {
      Clap(random, hall, at, loudness, pan, decay);
      at += (1.0 / pace) * Uniform(random, 0.85, 1.15);
    }
  }
}

// One voice: a few harmonics of a pitch that glides from `fromHz` to
// `toHz`, swelling in and fading out, with a slow vibrato.
void Voice(Hall* hall, double at, double length, double fromHz, double toHz, double level,
           double pan, const std::vector<double>& harmonics) {
  const size_t start = size_t(at * kRate);
  const size_t count = size_t(length * kRate);
  double phase = 0.0;
  for (size_t n = 0; n < count; ++n) {
    const double t = double(n) / kRate;
    const double along = t / length;
    const double hz =
        (fromHz + (toHz - fromHz) * along) * (1.0 + 0.012 * std::sin(2 * M_PI * 5.5 * t));
    phase += 2 * M_PI * hz / kRate;
    const double envelope = std::min(1.0, t / 0.25) * std::min(1.0, (length - t) / 0.4);
    double v = 0.0;
    for (size_t h = 0; h < harmonics.size(); ++h)
      v += harmonics[h] * std::sin(phase * double(h + 1));
    hall->Put(start + n, level * envelope * v, pan);
  }
}

Hall Boo(std::mt19937* random) {
  Hall hall;
  Murmur(random, &hall, 0.35);
  // Round, low voices that sink as they run out of breath.
  const std::vector<double> oo = {1.0, 0.35, 0.12, 0.05};
  for (int p = 0; p < 28; ++p) {
    const double pan = Uniform(random, 0.1, 0.9);
    const double hz = Uniform(random, 95, 190);
    double at = Uniform(random, 0, 1.5);
    while (at < kSeconds) {
      const double length = Uniform(random, 1.2, 2.8);
      Voice(&hall, at, length, hz, hz * 0.86, Uniform(random, 0.05, 0.11), pan, oo);
      at += length + Uniform(random, 0.3, 1.4);
    }
  }
  return hall;
}

Hall ApplauseTake(std::mt19937* random) {
  Hall hall;
  Murmur(random, &hall, 0.15);
  Applause(random, &hall, 60, 0.0, kSeconds, 0.25);
  return hall;
}

Hall Cheer(std::mt19937* random) {
  Hall hall;
  Murmur(random, &hall, 0.2);
  Applause(random, &hall, 40, 0.0, kSeconds, 0.15);
  // Bright voices that rise and fall, and now and then a whistle.
  const std::vector<double> woo = {1.0, 0.5, 0.3, 0.15, 0.08};
  for (int p = 0; p < 24; ++p) {
    const double pan = Uniform(random, 0.1, 0.9);
    const double hz = Uniform(random, 240, 480);
    double at = Uniform(random, 0, 2.0);
    while (at < kSeconds) {
      const double length = Uniform(random, 0.8, 1.8);
      Voice(&hall, at, length, hz, hz * Uniform(random, 1.15, 1.4), Uniform(random, 0.04, 0.08),
            pan, woo);
      at += length + Uniform(random, 0.5, 2.5);
    }
  }
  const std::vector<double> pure = {1.0};
  for (double at = Uniform(random, 0.5, 2.0); at < kSeconds; at += Uniform(random, 1.5, 4.0)) {
    const double hz = Uniform(random, 1800, 2600);
    Voice(&hall, at, Uniform(random, 0.5, 0.9), hz, hz * 1.3, 0.05, Uniform(random, 0.2, 0.8),
          pure);
  }
  return hall;
}

void Save(Output* out, const std::string& name, const Hall& hall) {
  SaveShapedSound(out, kSounds + name, hall.Interleaved(), 2,
                  {"reverb", "40", "50", "80", "100", "15", "trim", "0", std::to_string(kSeconds)},
                  2, 0.3f);
}

}  // namespace

void MakeSpeechSounds(Output* out) {
  std::mt19937 boo = Random("speech_boo.ogg");
  Save(out, "speech_boo.ogg", Boo(&boo));
  std::mt19937 applause = Random("speech_applause.ogg");
  Save(out, "speech_applause.ogg", ApplauseTake(&applause));
  std::mt19937 cheer = Random("speech_cheer.ogg");
  Save(out, "speech_cheer.ogg", Cheer(&cheer));
}

}  // namespace artgen
