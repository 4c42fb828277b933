// The perceptions' and the spin's sounds: the crowd that greets a stunt's
// outcome, applause when it worked and boos when it backfired. Both are our
// own synthesis from the seed (clapping hands as short bursts of filtered
// noise, booing voices as gliding low tones), widened by sox and encoded by
// our Ogg Vorbis writer into the game's sound folder, where the code's
// sounds live.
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

const char kSounds[] = "sounds/";
constexpr int32_t kRate = 44100;
constexpr double kSeconds = 3.0;

// How loud the crowd is at time t: it swells in, holds, and dies away.
double Swell(double t) {
  const double in = std::min(1.0, t / 0.35);
  const double out = t > 1.8 ? std::exp(-(t - 1.8) * 2.2) : 1.0;
  return in * out;
}

// Hundreds of single claps: a sharp burst of noise each, brightened by a
// one-pole high-pass, thick in the middle and thinning at the end.
std::vector<float> Applause() {
  std::mt19937 random = Random("vq_crowd_applause.ogg");
  std::vector<float> mono(size_t(kSeconds * kRate), 0.0f);
  const int claps = 1400;
  for (int i = 0; i < claps; ++i) {
    const double at = Uniform(&random, 0.0, kSeconds - 0.05);
    if (Uniform(&random, 0.0, 1.0) > Swell(at)) continue;
    const double level = Uniform(&random, 0.2, 1.0);
    const double decay = Uniform(&random, 180.0, 320.0);
    const double brightness = Uniform(&random, 0.6, 0.95);
    double last = 0.0;
    double previous = 0.0;
    const size_t start = size_t(at * kRate);
    for (size_t k = 0; k < size_t(0.04 * kRate) && start + k < mono.size(); ++k) {
      const double t = double(k) / kRate;
      const double noise = Uniform(&random, -1.0, 1.0);
      // High-pass: the hands' slap, not a thud.
      const double high = brightness * (last + noise - previous);
      previous = noise;
      last = high;
      mono[start + k] += float(level * std::exp(-t * decay) * high);
    }
  }
  return mono;
}

// A crowd booing: thirty voices, each a low buzzing tone with a slow wobble
// that sags as the breath runs out, over a murmur of noise.
std::vector<float> Boos() {
  std::mt19937 random = Random("vq_boo.ogg");
  std::vector<float> mono(size_t(kSeconds * kRate), 0.0f);
  for (int voice = 0; voice < 30; ++voice) {
    const double start = Uniform(&random, 0.0, 0.5);
    const double length = Uniform(&random, 1.6, 2.4);
    const double hz = Uniform(&random, 95.0, 210.0);
    const double wobble = Uniform(&random, 4.0, 7.0);
    const double level = Uniform(&random, 0.4, 1.0);
    double phase = 0.0;
    for (size_t i = size_t(start * kRate); i < mono.size() && i < size_t((start + length) * kRate);
         ++i) {
      const double t = double(i) / kRate - start;
      const double sag = 1.0 - 0.18 * (t / length);
      phase += 2 * M_PI * hz * sag * (1.0 + 0.02 * std::sin(2 * M_PI * wobble * t)) / kRate;
      // A few harmonics, the lower ones strongest: an "oo" more than a hum.
      const double tone = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase);
      const double envelope = std::min(1.0, t * 6.0) * std::min(1.0, (length - t) * 3.0);
      mono[i] += float(0.05 * level * envelope * tone);
    }
  }
  for (size_t i = 0; i < mono.size(); ++i)
    mono[i] += float(0.04 * Swell(double(i) / kRate) * Uniform(&random, -1.0, 1.0));
  return mono;
}

// A hall's reverb and a little width: a crowd in a room, not in a box.
void Save(Output* out, const std::string& name, std::vector<float> mono) {
  SaveShapedSound(out, kSounds + name, std::move(mono), 1,
                  {"channels", "2", "vol", "0.5", "reverb", "40", "50", "80", "100", "15", "trim",
                   "0", std::to_string(kSeconds)},
                  2, 0.4f);
}

}  // namespace

void MakePerceptionArt(Output* out) {
  Save(out, "vq_crowd_applause.ogg", Applause());
  Save(out, "vq_boo.ogg", Boos());
}

}  // namespace artgen
