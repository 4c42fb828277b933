// The campaign add-on's own art, made into the add-on's folder of the data
// folder (never the game's): the donors' faces, numbered from 0 for each
// gender as the portrait pool counts them; a badge for each stunt the
// add-on's spin files name, in the colour of the perception it aims at; and
// the stunts' and the donor announcements' sounds.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ArtGen.h"
#include "Canvas.h"
#include "OggVorbisWriter.h"

namespace artgen {

namespace {

// Where the add-on keeps its data inside the data folder.
const char kAddOn[] = "mods/stumpora/data/";
// Faces of each gender; the donors' pool hands them out by number.
constexpr int kFacesPerGender = 8;
constexpr int kFaceSide = 128;
constexpr int kBadgeSide = 128;
constexpr int32_t kRate = 44100;

// Fork Awesome glyphs of the stunts.
constexpr uint32_t kGlyphBook = 0xf02d;
constexpr uint32_t kGlyphComments = 0xf086;
constexpr uint32_t kGlyphGift = 0xf06b;
constexpr uint32_t kGlyphScissors = 0xf0c4;
constexpr uint32_t kGlyphUmbrella = 0xf0e9;
constexpr uint32_t kGlyphShield = 0xf132;
constexpr uint32_t kGlyphSignOut = 0xf08b;
constexpr uint32_t kGlyphCutlery = 0xf0f5;
constexpr uint32_t kGlyphTint = 0xf043;
constexpr uint32_t kGlyphHeart = 0xf004;
constexpr uint32_t kGlyphBullhorn = 0xf0a1;

struct Stunt {
  const char* word;  // a word of the sprite's name
  uint32_t glyph;
};
const Stunt kStunts[] = {
    {"ledger", kGlyphBook},     {"town_hall", kGlyphComments}, {"gift", kGlyphGift},
    {"pay", kGlyphScissors},    {"storm", kGlyphUmbrella},     {"patrol", kGlyphShield},
    {"walkout", kGlyphSignOut}, {"soup", kGlyphCutlery},       {"flood", kGlyphTint},
    {"ward", kGlyphHeart},
};

struct SpinFile {
  std::string sprite, sound, target;
};

// What each of the add-on's spin files names, in file-name order.
std::vector<SpinFile> SpinFiles(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<SpinFile> found;
  std::error_code error;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(folder) / kAddOn / "spin", error))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::ifstream in(file);
    SpinFile spin;
    for (std::string line; std::getline(in, line);) {
      const size_t equals = line.find('=');
      if (equals == std::string::npos) continue;
      auto trim = [](std::string text) {
        const size_t first = text.find_first_not_of(" \t\r");
        const size_t last = text.find_last_not_of(" \t\r");
        return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
      };
      const std::string key = trim(line.substr(0, equals));
      const std::string value = trim(line.substr(equals + 1));
      if (key == "Sprite") spin.sprite = value;
      if (key == "Sound") spin.sound = value;
      if (key == "Target") spin.target = value;
    }
    found.push_back(spin);
  }
  return found;
}

// A name's file name stays inside its folder.
bool IsBare(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name[0] != '.';
}

// Trust is blue, strength red, compassion green; anything else grey.
Colour PerceptionColour(const std::string& target) {
  if (target == "TRUSTWORTHY") return {0.22, 0.42, 0.72, 1};
  if (target == "STRONG") return {0.7, 0.24, 0.2, 1};
  if (target == "COMPASSIONATE") return {0.24, 0.58, 0.34, 1};
  return {0.45, 0.45, 0.48, 1};
}

void Badge(Output* out, const std::string& sprite, const std::string& target) {
  uint32_t glyph = kGlyphBullhorn;
  for (const Stunt& stunt : kStunts)
    if (sprite.find(stunt.word) != std::string::npos) glyph = stunt.glyph;
  const Colour tone = PerceptionColour(target);
  Canvas page(kBadgeSide, kBadgeSide);
  const double s = kBadgeSide;
  page.RoundedPath(s * 0.06, s * 0.06, s * 0.88, s * 0.88, s * 0.18);
  page.FillVertical(s * 0.06, s * 0.94, {tone.r * 1.2, tone.g * 1.2, tone.b * 1.2, 1},
                    {tone.r * 0.6, tone.g * 0.6, tone.b * 0.6, 1});
  page.Glow(s / 2, s * 0.42, s * 0.4, {1, 1, 1, 0.18});
  page.Glyph(glyph, s / 2, s / 2, s * 0.5, {1, 1, 1, 0.95});
  SavePicture(out, std::string(kAddOn) + "bitmaps/spin/" + sprite, page);
}

// A donor's head and shoulders: skin, hair and coat from the face's own
// generator; women wear their hair longer and a coloured scarf.
void Face(Output* out, bool female, int index) {
  char name[32];
  std::snprintf(name, sizeof(name), "don_%c_%d.png", female ? 'f' : 'm', index);
  std::mt19937 random = Random(name);
  const double tone = Uniform(&random, 0.35, 1.0);
  const Colour skin{0.45 + 0.5 * tone, 0.3 + 0.45 * tone, 0.22 + 0.4 * tone, 1};
  const double dark = Uniform(&random, 0.05, 0.6);
  const Colour hair{dark * 1.1, dark * 0.8, dark * 0.55, 1};
  const Colour coat{Uniform(&random, 0.1, 0.45), Uniform(&random, 0.1, 0.4),
                    Uniform(&random, 0.15, 0.5), 1};
  const Colour back{Uniform(&random, 0.7, 0.9), Uniform(&random, 0.7, 0.88),
                    Uniform(&random, 0.72, 0.92), 1};
  Canvas page(kFaceSide, kFaceSide);
  cairo_t* cr = page.Cr();
  const double s = kFaceSide;
  page.Fill(back);
  // Long hair falls behind the shoulders.
  if (female) {
    page.RoundedRect(s * 0.27, s * 0.2, s * 0.46, s * 0.55, s * 0.2, hair);
  }
  // Coat and shoulders.
  page.RoundedPath(s * 0.12, s * 0.7, s * 0.76, s * 0.5, s * 0.2);
  page.FillVertical(s * 0.7, s, coat, {coat.r * 0.6, coat.g * 0.6, coat.b * 0.6, 1});
  // The collar: a shirt and tie for men, a scarf for women.
  if (female) {
    const Colour scarf{Uniform(&random, 0.5, 0.95), Uniform(&random, 0.2, 0.6),
                       Uniform(&random, 0.2, 0.6), 1};
    page.RoundedRect(s * 0.36, s * 0.68, s * 0.28, s * 0.1, s * 0.05, scarf);
  } else {
    cairo_move_to(cr, s * 0.4, s * 0.7);
    cairo_line_to(cr, s * 0.6, s * 0.7);
    cairo_line_to(cr, s * 0.5, s * 0.86);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.95, 0.95, 0.95, 1);
    cairo_fill(cr);
    cairo_move_to(cr, s * 0.48, s * 0.72);
    cairo_line_to(cr, s * 0.52, s * 0.72);
    cairo_line_to(cr, s * 0.53, s * 0.84);
    cairo_line_to(cr, s * 0.5, s * 0.88);
    cairo_line_to(cr, s * 0.47, s * 0.84);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, Uniform(&random, 0.3, 0.8), 0.15, Uniform(&random, 0.15, 0.5), 1);
    cairo_fill(cr);
  }
  // Neck and head.
  page.RoundedRect(s * 0.43, s * 0.55, s * 0.14, s * 0.16, s * 0.04, skin);
  cairo_save(cr);
  cairo_translate(cr, s * 0.5, s * 0.42);
  cairo_scale(cr, s * 0.19, s * 0.23);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  page.FillVertical(s * 0.19, s * 0.65, skin, {skin.r * 0.85, skin.g * 0.82, skin.b * 0.8, 1});
  // Hair on top: a cap for men (some balding), a fringe for women.
  cairo_save(cr);
  cairo_translate(cr, s * 0.5, s * 0.34);
  cairo_scale(cr, s * 0.2, female ? s * 0.17 : s * 0.14);
  cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, hair.r, hair.g, hair.b, female || Uniform(&random, 0, 1) < 0.7 ? 1 : 0);
  cairo_fill(cr);
  // Eyes and a mouth.
  for (double x : {0.43, 0.57}) {
    cairo_arc(cr, s * x, s * 0.43, s * 0.018, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.12, 0.1, 0.1, 1);
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, s * 0.015);
  cairo_arc(cr, s * 0.5, s * 0.47, s * 0.07, M_PI * 0.25, M_PI * 0.75);
  cairo_set_source_rgba(cr, 0.45, 0.2, 0.2, 1);
  cairo_stroke(cr);
  SavePicture(out, std::string(kAddOn) + "bitmaps/donors/" + (female ? "female/" : "male/") + name,
              page);
}

// --- Sounds ------------------------------------------------------------------

struct Line {
  std::vector<float> mono;
  explicit Line(double seconds) : mono(size_t(seconds * kRate), 0.0f) {}
  void Tone(double start, double length, double fromHz, double toHz, double level, double decay) {
    double phase = 0;
    const size_t end = std::min(mono.size(), size_t((start + length) * kRate));
    for (size_t i = size_t(start * kRate); i < end; ++i) {
      const double t = double(i) / kRate - start;
      phase += 2 * M_PI * (fromHz + (toHz - fromHz) * (t / length)) / kRate;
      mono[i] += float(level * std::min(1.0, t * 300.0) * std::exp(-t * decay) * std::sin(phase));
    }
  }
  void Noise(std::mt19937* random, double start, double length, double level, double decay) {
    const size_t end = std::min(mono.size(), size_t((start + length) * kRate));
    for (size_t i = size_t(start * kRate); i < end; ++i) {
      const double t = double(i) / kRate - start;
      mono[i] +=
          float(level * std::min(1.0, t * 200.0) * std::exp(-t * decay) * Uniform(random, -1, 1));
    }
  }
};

constexpr double kSoundSeconds = 1.6;

// A camera's shutter and a short phrase whose rise or fall tells the
// perception; the donors' sounds are a coin's ring, rising for a gain and
// falling for a loss.
Line SoundSource(const std::string& name, const std::string& target) {
  std::mt19937 random = Random(name);
  Line v(kSoundSeconds);
  if (name == "donor_gained.ogg" || name == "donor_lost.ogg") {
    const bool gained = name == "donor_gained.ogg";
    v.Noise(&random, 0, 0.04, 0.4, 80);
    const double base = gained ? 880 : 987.8;
    for (int i = 0; i < 3; ++i) {
      const double hz = gained ? base * std::pow(1.26, i) : base / std::pow(1.26, i);
      v.Tone(0.05 + i * 0.22, 0.9, hz, hz, 0.3, 4);
    }
    return v;
  }
  v.Noise(&random, 0, 0.03, 0.6, 120);
  v.Noise(&random, 0.09, 0.03, 0.4, 120);
  double root = Uniform(&random, 220, 330);
  const double step = target == "STRONG" ? 1.5 : target == "COMPASSIONATE" ? 1.19 : 1.26;
  for (int i = 0; i < 3; ++i) {
    v.Tone(0.25 + i * 0.25, 1.0, root, root, 0.25, 3);
    root *= step;
  }
  return v;
}

void MakeSound(Output* out, const std::string& name, const std::string& target) {
  SaveShapedSound(out, std::string(kAddOn) + "sounds/" + name, SoundSource(name, target).mono, 1,
                  {"channels", "2", "vol", "0.5", "reverb", "25", "50", "50", "100", "10", "trim",
                   "0", std::to_string(kSoundSeconds)},
                  2, 0.4f);
}

}  // namespace

void MakeCampaignArt(Output* out) {
  for (int i = 0; i < kFacesPerGender; ++i) {
    Face(out, false, i);
    Face(out, true, i);
  }
  for (const SpinFile& stunt : SpinFiles(out->Folder())) {
    if (IsBare(stunt.sprite)) Badge(out, stunt.sprite, stunt.target);
    if (IsBare(stunt.sound)) MakeSound(out, stunt.sound, stunt.target);
  }
  MakeSound(out, "donor_gained.ogg", "");
  MakeSound(out, "donor_lost.ogg", "");
  std::error_code error;
  std::filesystem::remove_all(
      std::filesystem::path(out->Folder()).parent_path() / "artgen-campaign", error);
}

}  // namespace artgen
