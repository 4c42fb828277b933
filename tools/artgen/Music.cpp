// The music: a composer driven by the seed writes each tune as a MIDI file
// with our own small writer; fluidsynth renders it with the General MIDI
// sound font to float samples (no dither, no reverb or chorus, so the same
// every time), and our Ogg writer encodes them. A loop is rendered three
// times over and its middle pass kept: it starts with the ring of the pass
// before, so its end joins its start.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ArtGen.h"
#include "OggVorbisWriter.h"

namespace artgen {

namespace {

constexpr int32_t kRate = 44100;
constexpr int kTicks = 480;  // per beat
const char* const kSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
// Peaks at -3 dBFS, so the encoded file stays under -1 dBFS.
const float kPeak = 0.708f;
// How long a loop's end fades into the lead-in of its start.
constexpr size_t kLoopFadeFrames = 4096;

struct Note {
  int tick, length, channel, key, velocity;
};

std::string VarLen(uint32_t v) {
  std::string out(1, char(v & 0x7F));
  while (v >>= 7) out.insert(out.begin(), char(0x80 | (v & 0x7F)));
  return out;
}

// A format 0 file: the tempo, each channel's instrument, the notes.
std::string WriteMidi(const std::vector<Note>& notes, const int programs[3], int bpm) {
  struct Event {
    int tick;
    std::string bytes;
  };
  std::vector<Event> events;
  const uint32_t micros = uint32_t(60000000 / bpm);
  events.push_back(
      {0, std::string("\xFF\x51\x03", 3) + char(micros >> 16) + char(micros >> 8) + char(micros)});
  for (int c = 0; c < 3; ++c) events.push_back({0, std::string{char(0xC0 | c), char(programs[c])}});
  for (const Note& n : notes) {
    events.push_back({n.tick, std::string{char(0x90 | n.channel), char(n.key), char(n.velocity)}});
    events.push_back({n.tick + n.length, std::string{char(0x80 | n.channel), char(n.key), 0}});
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.tick < b.tick; });
  std::string track;
  int last = 0;
  for (const Event& e : events) {
    track += VarLen(uint32_t(e.tick - last)) + e.bytes;
    last = e.tick;
  }
  track += VarLen(kTicks * 4) + std::string("\xFF\x2F\x00", 3);
  auto be = [](uint32_t v, int n) {
    std::string s;
    for (int i = n - 1; i >= 0; --i) s += char((v >> (8 * i)) & 0xFF);
    return s;
  };
  return "MThd" + be(6, 4) + be(0, 2) + be(1, 2) + be(kTicks, 2) + "MTrk" +
         be(uint32_t(track.size()), 4) + track;
}

struct Tune {
  const char* name;
  int bpm;
  int bars;  // of four beats
  bool loop;
  bool minor;
  int programs[3];  // melody, chords, bass
};

// clang-format off
const Tune kTunes[] = {
  // name                     bpm bars loop  minor  melody chords bass
  {"vq_theme.ogg",            96, 32, false, false, {48,   0,    32}},
  {"vq_loop_good.ogg",       112, 32, true,  false, {73,   0,    33}},
  {"vq_loop_normal.ogg",      96, 28, true,  false, {71,  46,    32}},
  {"vq_loop_bad.ogg",         84, 24, true,  true,  {42,  48,    32}},
  {"vq_election_win.ogg",    120,  6, false, false, {56,  61,    58}},
  {"vq_failure.ogg",          60,  3, false, true,  {42,  48,    32}},
};
// clang-format on

// Chords and a melody on them, a bar at a time, from the tune's generator.
std::vector<Note> Compose(const Tune& tune, int passes) {
  std::mt19937 random = Random(tune.name);
  const int major[7] = {0, 2, 4, 5, 7, 9, 11};
  const int minor[7] = {0, 2, 3, 5, 7, 8, 10};
  const int* scale = tune.minor ? minor : major;
  const int root = 50 + int(Uniform(&random, 0, 7));
  const int progressions[4][4] = {{0, 5, 3, 4}, {0, 3, 4, 0}, {0, 4, 5, 3}, {5, 3, 0, 4}};
  const int* progression = progressions[int(Uniform(&random, 0, 4))];
  std::vector<Note> bars;
  int degree = 4;
  for (int bar = 0; bar < tune.bars; ++bar) {
    const int chord = progression[bar % 4];
    const int tick = bar * kTicks * 4;
    for (int k = 0; k < 3; ++k) {
      const int d = chord + 2 * k;
      bars.push_back({tick, kTicks * 4, 1, root + scale[d % 7] + 12 * (d / 7), 56});
    }
    bars.push_back({tick, kTicks * 2, 2, root - 12 + scale[chord], 80});
    bars.push_back({tick + kTicks * 2, kTicks * 2, 2, root - 12 + scale[chord], 72});
    for (int beat = 0; beat < 8; ++beat) {
      if (Uniform(&random, 0, 1) < 0.25) continue;
      degree = std::max(0, std::min(13, degree + int(Uniform(&random, -2, 3))));
      bars.push_back({tick + beat * kTicks / 2, kTicks / 2, 0,
                      root + 12 + scale[degree % 7] + 12 * (degree / 7), 88});
    }
  }
  // A closing chord on the last bar of a tune that ends.
  if (!tune.loop)
    for (int k = 0; k < 3; ++k)
      bars.push_back({tune.bars * kTicks * 4, kTicks * 4, 1, root + scale[2 * k], 64});
  std::vector<Note> notes;
  for (int pass = 0; pass < passes; ++pass)
    for (Note n : bars) {
      n.tick += pass * tune.bars * kTicks * 4;
      notes.push_back(n);
    }
  return notes;
}

bool Render(const std::string& midi, const std::string& wav) {
  std::vector<std::string> args = {
      "fluidsynth",          "-n", "-i",    "-q", "-R",  "0",  "-C", "0",        "-r",
      std::to_string(kRate), "-O", "float", "-T", "wav", "-F", wav,  kSoundFont, midi};
  return RunProgram(std::move(args));
}

}  // namespace

void MakeMusic(Output* out) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path work = fs::path(out->Folder()).parent_path() / "artgen-music";
  fs::create_directories(work, error);
  for (const Tune& tune : kTunes) {
    const int passes = tune.loop ? 3 : 1;
    const std::string midi = (work / (std::string(tune.name) + ".mid")).string();
    const std::string wav = (work / (std::string(tune.name) + ".wav")).string();
    std::ofstream(midi, std::ios::binary)
        << WriteMidi(Compose(tune, passes), tune.programs, tune.bpm);
    std::vector<float> samples;
    if (Render(midi, wav)) samples = ReadFloatWav(wav);
    const size_t passFrames = size_t(std::llround(double(tune.bars) * 4 * 60 / tune.bpm * kRate));
    if (tune.loop && samples.size() >= passFrames * 2 * 2) {
      // The synthesiser starts notes on blocks of its own, so the third
      // pass's start may not match the second's to the sample: the kept
      // pass's last moments fade into what led into its first sample.
      std::vector<float> pass(samples.begin() + long(passFrames * 2),
                              samples.begin() + long(passFrames * 4));
      const size_t fade = std::min<size_t>(kLoopFadeFrames, passFrames);
      for (size_t i = 0; i < fade; ++i) {
        const float w = float(i + 1) / float(fade);
        for (size_t c = 0; c < 2; ++c) {
          const size_t at = (passFrames - fade + i) * 2 + c;
          pass[at] = pass[at] * (1.0f - w) + samples[(passFrames - fade + i) * 2 + c] * w;
        }
      }
      samples = std::move(pass);
    } else if (!tune.loop) {
      // The end rings out for two seconds, then the silence is cut.
      samples.resize(
          std::min(samples.size(), passFrames * 2 + size_t(kRate) * 2 * 2 + kRate * 2 * 2));
    } else {
      samples.clear();
    }
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak > 0.0f)
      for (float& s : samples) s *= kPeak / peak;
    std::mt19937 random = Random(std::string("serial ") + tune.name);
    out->Save(std::string("sounds/music/") + tune.name,
              samples.empty()
                  ? std::string()
                  : oggwriter::Encode(samples, 2, kRate, int32_t(random() & 0x7FFFFFFF), 0.4f));
  }
  fs::remove_all(work, error);
}

}  // namespace artgen
