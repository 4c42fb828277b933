// The interface sounds: sources our own synthesis writes (tones, noise,
// envelopes, all from the seed), shaped by sox with repeatable effects,
// then encoded by our Ogg Vorbis writer.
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
// The loudest peak a sound may reach: -3 dBFS leaves the encoder room to
// stay under -1 dBFS.
const char* const kPeakGain = "-3";

std::string FloatWav(const std::vector<float>& samples, int32_t channels) {
  auto put = [](std::string* s, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s->push_back(char((v >> (8 * i)) & 0xFF));
  };
  const uint32_t bytes = uint32_t(samples.size() * 4);
  std::string out = "RIFF";
  put(&out, 36 + bytes, 4);
  out += "WAVEfmt ";
  put(&out, 16, 4);
  put(&out, 3, 2);  // IEEE float
  put(&out, uint32_t(channels), 2);
  put(&out, kRate, 4);
  put(&out, uint32_t(kRate * channels * 4), 4);
  put(&out, uint32_t(channels * 4), 2);
  put(&out, 32, 2);
  out += "data";
  put(&out, bytes, 4);
  out.append(reinterpret_cast<const char*>(samples.data()), bytes);
  return out;
}

// Runs sox with -R (repeatable dither and noise) on the source; no shell.
bool Sox(const std::string& in, const std::string& out, const std::vector<std::string>& effects) {
  std::vector<std::string> args = {"sox", "-R", "-V1", in, "-e", "floating-point", "-b", "32", out};
  args.insert(args.end(), effects.begin(), effects.end());
  args.insert(args.end(), {"gain", "-n", kPeakGain});
  return RunProgram(std::move(args));
}

struct Voice {
  std::vector<float> mono;
  explicit Voice(double seconds) : mono(size_t(seconds * kRate), 0.0f) {}
  // A decaying tone sweeping from one pitch to another.
  void Tone(double start, double length, double fromHz, double toHz, double level, double decay) {
    double phase = 0;
    for (size_t i = size_t(start * kRate); i < mono.size() && i < size_t((start + length) * kRate);
         ++i) {
      const double t = double(i) / kRate - start;
      const double hz = fromHz + (toHz - fromHz) * (t / length);
      phase += 2 * M_PI * hz / kRate;
      const double attack = std::min(1.0, t * 400.0);
      mono[i] += float(level * attack * std::exp(-t * decay) * std::sin(phase));
    }
  }
  // Noise from the seed under an envelope.
  void Noise(std::mt19937* random, double start, double length, double level, double decay) {
    for (size_t i = size_t(start * kRate); i < mono.size() && i < size_t((start + length) * kRate);
         ++i) {
      const double t = double(i) / kRate - start;
      const double attack = std::min(1.0, t * 200.0);
      mono[i] += float(level * attack * std::exp(-t * decay) * Uniform(random, -1, 1));
    }
  }
};

struct Sound {
  const char* name;
  int32_t channels;
  double seconds;
};

// The events' and the attacks' own sounds: what the news sounds like as
// its window opens.
void EventSource(const std::string& name, double seconds, std::mt19937* random, Voice* v) {
  if (name == "event_fanfare.ogg") {
    // Good news: a rising major arpeggio of bright horns, the last held.
    const double notes[] = {392.0, 493.9, 587.3, 784.0};
    for (int i = 0; i < 4; ++i) {
      const double length = i == 3 ? 1.2 : 0.22;
      v->Tone(i * 0.18, length, notes[i], notes[i], 0.35, i == 3 ? 1.8 : 6);
      v->Tone(i * 0.18, length, notes[i] * 2, notes[i] * 2, 0.1, i == 3 ? 2.2 : 8);
    }
  } else if (name == "event_gloom.ogg") {
    // Bad news: two low minor notes falling under a soft rumble.
    v->Tone(0, 1.0, 220.0, 220.0, 0.35, 1.5);
    v->Tone(0, 1.0, 261.6, 261.6, 0.2, 1.5);
    v->Tone(0.7, 1.3, 196.0, 185.0, 0.35, 1.2);
    v->Tone(0.7, 1.3, 233.1, 220.0, 0.2, 1.2);
    v->Noise(random, 0, seconds, 0.08, 0.8);
  } else if (name == "event_storm.ogg") {
    // Wind and breaking waves, rising and falling.
    for (int wave = 0; wave < 4; ++wave) v->Noise(random, wave * 0.55, 0.9, 0.6, 2.5);
    v->Tone(0, seconds, 110, 80, 0.12, 0.5);
  } else if (name == "event_bells.ogg") {
    // A peal of bells: struck tones with their overtones, dying slowly.
    const double bells[] = {523.3, 440.0, 392.0, 329.6, 392.0, 523.3};
    for (int i = 0; i < 6; ++i) {
      v->Tone(i * 0.3, 1.4, bells[i], bells[i], 0.3, 2.2);
      v->Tone(i * 0.3, 1.0, bells[i] * 2.76, bells[i] * 2.76, 0.08, 4);
    }
  } else if (name == "event_rumble.ogg") {
    // The ground shakes: a deep rumble and things falling.
    v->Tone(0, seconds, 38, 30, 0.8, 1.0);
    v->Noise(random, 0, seconds, 0.4, 1.2);
    for (int i = 0; i < 5; ++i) v->Noise(random, Uniform(random, 0.3, 1.6), 0.08, 0.5, 30);
  } else if (name == "event_coins.ogg") {
    // Coins poured onto a counter: bright clinks, thick then thinning.
    for (int i = 0; i < 22; ++i) {
      const double at = 0.6 * std::pow(Uniform(random, 0, 1), 1.6);
      const double hz = Uniform(random, 2400, 4200);
      v->Tone(at, 0.12, hz, hz, 0.2, 45);
    }
  } else if (name == "event_alarm.ogg") {
    // A two-tone alarm bell, three times.
    for (int i = 0; i < 6; ++i) {
      const double hz = i % 2 == 0 ? 880.0 : 660.0;
      v->Tone(i * 0.25, 0.22, hz, hz, 0.35, 3);
    }
  } else if (name == "event_crash.ogg") {
    // Brakes, then a crash of metal and glass.
    v->Tone(0, 0.5, 1300, 900, 0.25, 1.5);
    v->Noise(random, 0.5, 0.9, 1.0, 6);
    v->Tone(0.5, 0.4, 80, 40, 0.7, 8);
    for (int i = 0; i < 8; ++i) {
      const double hz = Uniform(random, 3000, 5000);
      v->Tone(Uniform(random, 0.55, 1.1), 0.1, hz, hz, 0.15, 40);
    }
  } else if (name == "event_crowd.ogg" || name == "event_riot.ogg") {
    // A crowd chanting; the riot's ends in breaking glass.
    const bool riot = name == "event_riot.ogg";
    for (int person = 0; person < 36; ++person) {
      const double hz = Uniform(random, 120, 260);
      for (int chant = 0; chant < 3; ++chant)
        v->Tone(chant * 0.6 + Uniform(random, 0, 0.05), 0.4, hz, hz * 1.08, 0.03, 2);
    }
    v->Noise(random, 0, seconds, 0.25, 0.5);
    if (riot)
      for (int i = 0; i < 6; ++i) {
        const double hz = Uniform(random, 3000, 5500);
        v->Tone(1.8 + Uniform(random, 0, 0.2), 0.15, hz, hz, 0.2, 30);
      }
  } else if (name == "event_fire.ogg" || name == "attack_fire.ogg") {
    // Flames: crackling pops over a roar.
    v->Noise(random, 0, seconds, 0.45, 0.6);
    v->Tone(0, seconds, 70, 60, 0.2, 0.6);
    for (int i = 0; i < 30; ++i)
      v->Noise(random, Uniform(random, 0, seconds - 0.05), 0.02, Uniform(random, 0.3, 0.8), 200);
  } else if (name == "event_gulls.ogg") {
    // Gulls calling over a calm sea.
    v->Noise(random, 0, seconds, 0.15, 0.4);
    for (int call = 0; call < 4; ++call) {
      const double at = 0.2 + call * 0.45 + Uniform(random, 0, 0.1);
      v->Tone(at, 0.25, 1600, 1100, 0.25, 5);
      v->Tone(at + 0.12, 0.2, 1500, 1000, 0.15, 6);
    }
  } else if (name == "event_typewriter.ogg") {
    // A typewriter clattering, ending on its bell.
    double at = 0;
    for (int key = 0; key < 20; ++key) {
      v->Noise(random, at, 0.03, 0.6, 120);
      v->Tone(at, 0.03, 900, 700, 0.15, 100);
      at += Uniform(random, 0.05, 0.11);
    }
    v->Tone(at + 0.05, 0.6, 2093, 2093, 0.3, 5);
  } else if (name == "attack_blast.ogg") {
    // A blast: a thump, a wall of noise and debris falling after.
    v->Tone(0, 0.8, 60, 25, 1.0, 4);
    v->Noise(random, 0, seconds, 1.0, 3);
    for (int i = 0; i < 10; ++i)
      v->Noise(random, Uniform(random, 0.6, seconds - 0.1), 0.05, 0.3, 40);
  } else if (name == "attack_glass.ogg") {
    // Windows smashed one after another: a dull blow, then the panes fall
    // and tinkle.
    for (int pane = 0; pane < 3; ++pane) {
      const double at = pane * 0.45;
      v->Tone(at, 0.15, 140, 70, 0.5, 20);
      v->Noise(random, at + 0.02, 0.4, 0.35, 6);
      for (int shard = 0; shard < 5; ++shard) {
        const double hz = Uniform(random, 2500, 4500);
        v->Tone(at + Uniform(random, 0.05, 0.35), 0.15, hz, hz, 0.06, 20);
      }
    }
  }
}

// Each sound's source, drawn from its own generator.
Voice Source(const Sound& sound) {
  std::mt19937 random = Random(sound.name);
  Voice v(sound.seconds);
  const std::string name = sound.name;
  if (name == "vq_gui_click.ogg") {
    v.Tone(0, 0.05, 1800, 1200, 0.6, 90);
    v.Noise(&random, 0, 0.01, 0.3, 400);
  } else if (name == "vq_mouseover.ogg") {
    v.Tone(0, 0.05, 2400, 2600, 0.25, 80);
  } else if (name == "vq_heavy_click.ogg") {
    v.Tone(0, 0.14, 420, 260, 0.7, 35);
    v.Noise(&random, 0, 0.03, 0.4, 150);
  } else if (name == "vq_gui_scroll.ogg") {
    for (int i = 0; i < 3; ++i) v.Tone(i * 0.03, 0.03, 1500 + 200 * i, 1500 + 200 * i, 0.3, 120);
  } else if (name == "vq_transition.ogg") {
    v.Noise(&random, 0, 0.5, 0.4, 2);
    v.Tone(0, 0.5, 200, 800, 0.3, 3);
  } else if (name.compare(0, 12, "vq_firework_") == 0) {
    const double launch = Uniform(&random, 0.4, 0.8);
    v.Tone(0, launch, Uniform(&random, 900, 1400), Uniform(&random, 2000, 3000), 0.15, 1);
    v.Noise(&random, launch, sound.seconds - launch, 1.0, Uniform(&random, 3, 6));
    v.Tone(launch, 0.3, 90, 40, 0.8, 12);
  } else if (name == "vq_screenshot.ogg") {
    v.Noise(&random, 0, 0.05, 0.5, 100);
    v.Noise(&random, 0.12, 0.08, 0.5, 60);
  } else if (name == "vq_votecount.ogg") {
    // A ticking tally that quickens and ends on a chord.
    double t = 0;
    for (int i = 0; t < 7.0; ++i) {
      v.Tone(t, 0.06, 1000 + 40 * (i % 5), 1000 + 40 * (i % 5), 0.3, 70);
      t += 0.35 * std::exp(-t / 5.0) + 0.05;
    }
    for (double hz : {261.6, 329.6, 392.0}) v.Tone(7.0, 1.0, hz, hz, 0.25, 2.5);
  } else if (name == "attack_plot.ogg") {
    // A low drone under a muffled double knock.
    v.Tone(0, sound.seconds, 55, 52, 0.35, 0.6);
    v.Tone(0, sound.seconds, 82, 78, 0.2, 0.6);
    for (double at : {0.4, 0.7}) v.Noise(&random, at, 0.12, 0.8, 25);
  } else if (name == "attack_assassination.ogg") {
    // A sharp crack, its echo, then a falling tone.
    v.Noise(&random, 0, 0.08, 1.0, 40);
    v.Noise(&random, 0.35, 0.1, 0.35, 30);
    v.Tone(0.5, 1.5, 440, 220, 0.25, 1.2);
  } else if (name == "attack_action.ogg") {
    // Breaking and tumbling: bursts of noise over a thud.
    v.Tone(0, 0.4, 70, 40, 0.8, 8);
    for (int i = 0; i < 6; ++i)
      v.Noise(&random, Uniform(&random, 0.05, 1.2), 0.15, Uniform(&random, 0.3, 0.7), 12);
  } else if (name == "vq_intel.ogg") {
    // A briefing arrives: the chatter of a teleprinter over a low hum,
    // closed by two soft alert tones.
    v.Tone(0, sound.seconds, 60, 60, 0.2, 0.4);
    for (int i = 0; i < 18; ++i) v.Noise(&random, 0.05 + i * 0.07, 0.03, 0.5, 90);
    v.Tone(1.4, 0.4, 880, 880, 0.3, 6);
    v.Tone(1.75, 0.5, 660, 660, 0.3, 5);
  } else if (name == "minister_resigns.ogg") {
    // A door shut firmly, then a slow falling pair of notes.
    v.Tone(0, 0.3, 90, 50, 0.8, 10);
    v.Noise(&random, 0, 0.06, 0.6, 60);
    v.Tone(0.35, 0.7, 392.0, 392.0, 0.3, 3);
    v.Tone(0.75, 0.9, 311.1, 293.7, 0.3, 2.5);
  } else if (name.compare(0, 6, "event_") == 0 || name == "attack_fire.ogg" ||
             name == "attack_blast.ogg" || name == "attack_glass.ogg") {
    EventSource(name, sound.seconds, &random, &v);
  } else {
    // A crowd: many voices of noise rising and falling.
    const bool angry = name.find("angry") != std::string::npos;
    for (int person = 0; person < 40; ++person) {
      const double start = Uniform(&random, 0, sound.seconds * 0.5);
      const double hz = Uniform(&random, angry ? 110 : 220, angry ? 220 : 500);
      v.Tone(start, sound.seconds - start, hz, hz * (angry ? 0.9 : 1.3), 0.03, angry ? 0.5 : 1.0);
    }
    v.Noise(&random, 0, sound.seconds, 0.35, angry ? 0.2 : 0.6);
  }
  return v;
}

// clang-format off
const Sound kSounds[] = {
  // name                     channels seconds
  {"vq_gui_click.ogg",        1,  0.12},
  {"vq_mouseover.ogg",        1,  0.10},
  {"vq_heavy_click.ogg",      1,  0.25},
  {"vq_gui_scroll.ogg",       1,  0.15},
  {"vq_transition.ogg",       2,  0.5 },
  {"vq_firework_1.ogg",       1,  2.0 },
  {"vq_firework_3bangs.ogg",  1,  2.2 },
  {"vq_firework_loudbang.ogg",1,  1.8 },
  {"vq_firework_firecracker.ogg", 1, 2.5},
  {"vq_screenshot.ogg",       1,  0.3 },
  {"vq_votecount.ogg",        2,  8.0 },
  {"vq_crowd_cheer.ogg",      2,  3.0 },
  {"vq_crowd_angry_2.ogg",    2,  3.0 },
  // named by the attacks
  {"attack_plot.ogg",         2,  2.0 },
  {"attack_assassination.ogg", 2, 2.0 },
  {"attack_action.ogg",       2,  1.6 },
  // the attack report's arrival
  {"vq_intel.ogg",            2,  2.4 },
  // named by the resignation event
  {"minister_resigns.ogg",    2,  1.8 },
  // named by the events and the attacks of their own
  {"event_fanfare.ogg",       2,  1.9 },
  {"event_gloom.ogg",         2,  2.0 },
  {"event_storm.ogg",         2,  2.4 },
  {"event_bells.ogg",         2,  2.8 },
  {"event_rumble.ogg",        2,  2.2 },
  {"event_coins.ogg",         2,  1.0 },
  {"event_alarm.ogg",         2,  1.6 },
  {"event_crash.ogg",         2,  1.6 },
  {"event_crowd.ogg",         2,  2.4 },
  {"event_riot.ogg",          2,  2.4 },
  {"event_fire.ogg",          2,  2.0 },
  {"event_gulls.ogg",         2,  2.2 },
  {"event_typewriter.ogg",    2,  2.0 },
  {"attack_fire.ogg",         2,  2.0 },
  {"attack_blast.ogg",        2,  2.0 },
  {"attack_glass.ogg",        2,  1.6 },
};
// clang-format on

}  // namespace

void SaveShapedSound(Output* out, const std::string& relative, std::vector<float> samples,
                     int32_t channels, const std::vector<std::string>& effects, int32_t channelsOut,
                     float quality) {
  namespace fs = std::filesystem;
  // The source is scaled under full scale so sox never clips it.
  float peak = 0.0f;
  for (float x : samples) peak = std::max(peak, std::fabs(x));
  if (peak > 0.0f)
    for (float& x : samples) x *= 0.9f / peak;
  std::error_code error;
  const fs::path work = fs::path(out->Folder()).parent_path() / "artgen-work";
  fs::create_directories(work, error);
  const std::string base = fs::path(relative).filename().string();
  const std::string in = (work / (base + ".src.wav")).string();
  const std::string shaped = (work / (base + ".wav")).string();
  std::ofstream(in, std::ios::binary) << FloatWav(samples, channels);
  if (!Sox(in, shaped, effects)) {
    std::fprintf(stderr, "artgen: sox failed on %s\n", relative.c_str());
    out->Save(relative, std::string());
  } else {
    std::mt19937 random = Random("serial " + base);
    out->Save(relative, oggwriter::Encode(ReadFloatWav(shaped), channelsOut, kRate,
                                          int32_t(random() & 0x7FFFFFFF), quality));
  }
  fs::remove(in, error);
  fs::remove(shaped, error);
}

void MakeSounds(Output* out) {
  for (const Sound& sound : kSounds) {
    Voice voice = Source(sound);
    // Stereo sounds are widened by a short reverb; mono ones stay dry.
    std::vector<std::string> effects;
    if (sound.channels == 2)
      effects = {"channels", "2", "vol", "0.5", "reverb", "30", "50", "60", "100", "10"};
    effects.insert(effects.end(), {"trim", "0", std::to_string(sound.seconds)});
    SaveShapedSound(out, std::string("sounds/") + sound.name, std::move(voice.mono), 1, effects,
                    sound.channels, 0.4f);
  }
}

}  // namespace artgen
