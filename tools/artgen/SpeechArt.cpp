// The speeches' pictures: the soundbyte banner, the speech card and each voter group's headshot.
#include <cairo.h>

#include <cctype>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "ArtGen.h"
#include "Canvas.h"

namespace artgen {

namespace {

// Fork Awesome's microphone and the group's mark on a headshot's badge.
constexpr uint32_t kGlyphMicrophone = 0xf130;
constexpr uint32_t kGlyphQuote = 0xf10d;

const Colour kWhite{1, 1, 1, 1};
const Colour kSkin{0.93, 0.8, 0.68, 1};
const Colour kSkinShade{0.78, 0.62, 0.5, 1};

// The banner is tinted grey or blue by the card, so it is drawn light: a
// band with soft ends, a microphone in the middle and sound waves either
// side of it. The middle holds what matters: a narrow card shows only it.
void Soundbyte(Output* out) {
  Canvas page(200, 50);
  cairo_t* cr = page.Cr();
  page.RoundedPath(2, 6, 196, 38, 12);
  page.FillVertical(6, 44, {1, 1, 1, 0.95}, {0.82, 0.82, 0.82, 0.95});
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int side = -1; side <= 1; side += 2) {
    for (int k = 0; k < 4; ++k) {
      const double x = 100 + side * (24 + k * 16);
      const double height = 26 - k * 5;
      cairo_set_source_rgba(cr, 0.25, 0.25, 0.25, 0.85 - k * 0.17);
      cairo_move_to(cr, x, 25 - height / 2);
      cairo_line_to(cr, x, 25 + height / 2);
      cairo_stroke(cr);
    }
  }
  cairo_arc(cr, 100, 25, 16, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0.2, 0.2, 0.2, 0.9);
  cairo_fill(cr);
  page.Glyph(kGlyphMicrophone, 100, 25, 22, kWhite);
  SavePicture(out, "bitmaps/soundbyte.dds", page);
}

// A head and shoulders from behind, in a coat of the seed.
void Listener(Canvas* page, double cx, double base, double size, std::mt19937* random) {
  cairo_t* cr = page->Cr();
  const double grey = Uniform(random, 0.25, 0.55);
  cairo_set_source_rgba(cr, grey, grey * 0.95, grey * 1.1, 1);
  cairo_arc(cr, cx, base - size * 0.95, size * 0.32, 0, 2 * M_PI);
  cairo_fill(cr);
  page->RoundedPath(cx - size * 0.55, base - size * 0.6, size * 1.1, size * 0.9, size * 0.3);
  cairo_fill(cr);
}

// The speeches tab's card: a speaker at a lectern under a warm light, the
// backs of the crowd's heads in the front rows.
void Speech(Output* out) {
  Canvas page(240, 120);
  cairo_t* cr = page.Cr();
  page.RoundedPath(0, 0, 240, 120, 10);
  page.FillVertical(0, 120, {0.22, 0.28, 0.42, 1}, {0.1, 0.12, 0.2, 1});
  page.Glow(120, 30, 90, {1, 0.9, 0.6, 0.35});
  // A banner across the back wall.
  page.RoundedRect(30, 12, 180, 16, 3, {0.75, 0.15, 0.18, 1});
  for (int k = 0; k < 9; ++k) {
    cairo_arc(cr, 42 + k * 19.5, 20, 3, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
  }
  // The speaker: head, shoulders, the lectern before them.
  page.RoundedPath(104, 50, 32, 36, 10);
  page.FillVertical(50, 86, {0.18, 0.2, 0.26, 1}, {0.1, 0.1, 0.14, 1});
  cairo_arc(cr, 120, 43, 9, 0, 2 * M_PI);
  page.FillVertical(34, 52, kSkin, kSkinShade);
  cairo_move_to(cr, 100, 66);
  cairo_line_to(cr, 140, 66);
  cairo_line_to(cr, 134, 100);
  cairo_line_to(cr, 106, 100);
  cairo_close_path(cr);
  page.FillVertical(66, 100, {0.55, 0.36, 0.2, 1}, {0.36, 0.22, 0.12, 1});
  page.Glyph(kGlyphMicrophone, 120, 61, 10, {0.85, 0.85, 0.85, 1});
  // The front rows.
  std::mt19937 random = Random("speech.dds");
  for (int k = 0; k < 9; ++k) Listener(&page, 14 + k * 27, 128, 22, &random);
  for (int k = 0; k < 8; ++k) Listener(&page, 27 + k * 27, 138, 24, &random);
  SavePicture(out, "bitmaps/speech.dds", page);
}

// A voter group's face on a soundbyte card, square: a portrait in a round
// frame of the group's colour of the seed, with the group's first letter on
// a small badge so two groups never look alike.
void Headshot(Output* out, const std::string& name) {
  std::mt19937 random = Random(name);
  const Colour tone{Uniform(&random, 0.2, 0.8), Uniform(&random, 0.2, 0.8),
                    Uniform(&random, 0.2, 0.8), 1};
  const Colour hair{Uniform(&random, 0.1, 0.5), Uniform(&random, 0.08, 0.35),
                    Uniform(&random, 0.05, 0.25), 1};
  Canvas page(128, 128);
  cairo_t* cr = page.Cr();
  cairo_arc(cr, 64, 64, 62, 0, 2 * M_PI);
  page.FillVertical(2, 126, {tone.r * 0.7 + 0.3, tone.g * 0.7 + 0.3, tone.b * 0.7 + 0.3, 1}, tone);
  cairo_save(cr);
  cairo_arc(cr, 64, 64, 58, 0, 2 * M_PI);
  cairo_clip(cr);
  // Shoulders in the group's colour, darker.
  page.RoundedPath(20, 84, 88, 70, 30);
  page.FillVertical(84, 128, {tone.r * 0.6, tone.g * 0.6, tone.b * 0.6, 1},
                    {tone.r * 0.35, tone.g * 0.35, tone.b * 0.35, 1});
  // The face and the hair above it.
  cairo_arc(cr, 64, 56, 25, 0, 2 * M_PI);
  page.FillVertical(30, 82, kSkin, kSkinShade);
  cairo_arc(cr, 64, 48, 26, M_PI, 2 * M_PI);
  cairo_set_source_rgba(cr, hair.r, hair.g, hair.b, 1);
  cairo_fill(cr);
  // Eyes and a smile.
  cairo_set_source_rgba(cr, 0.15, 0.12, 0.1, 1);
  cairo_arc(cr, 55, 58, 2.6, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, 73, 58, 2.6, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_line_width(cr, 2);
  cairo_arc(cr, 64, 64, 9, 0.2 * M_PI, 0.8 * M_PI);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The badge with the group's mark.
  cairo_arc(cr, 102, 102, 18, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, tone.r * 0.5, tone.g * 0.5, tone.b * 0.5, 1);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // "headshot_" and the group's name: its first letter.
  const std::string group = name.substr(9);
  if (!group.empty() && std::isalpha(static_cast<unsigned char>(group[0]))) {
    page.Text(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(group[0])))),
              102, 102, 20, {tone.r * 0.5, tone.g * 0.5, tone.b * 0.5, 1}, true);
  } else {
    page.Glyph(kGlyphQuote, 102, 102, 16, {tone.r * 0.5, tone.g * 0.5, tone.b * 0.5, 1});
  }
  SavePicture(out, "bitmaps/headshots/" + name, page);
}

// The list comes from content: only a bare file name is drawn, inside the
// headshots' folder.
bool IsSafeName(const std::string& name) {
  return name.size() > 9 && name.compare(0, 9, "headshot_") == 0 &&
         name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

void MakeSpeechArt(Output* out, const std::vector<NamedPicture>& contentPictures) {
  Soundbyte(out);
  Speech(out);
  for (const NamedPicture& picture : contentPictures)
    if (picture.kind == "headshot" && IsSafeName(picture.name)) Headshot(out, picture.name);
}

}  // namespace artgen
