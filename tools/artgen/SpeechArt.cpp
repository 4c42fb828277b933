// The speeches' pictures: the soundbyte banner, the speech card and each voter group's headshot.
#include <cairo.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "ArtGen.h"
#include "Canvas.h"

namespace artgen {

namespace {

// Fork Awesome's microphone.
constexpr uint32_t kGlyphMicrophone = 0xf130;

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

// A voter group's face on a soundbyte card, square: one of the ministers'
// portraits, drawn and coloured as the cabinet shows them, in a round frame
// and a jacket of the group's colour of the seed. The seed picks the face,
// the hair and the colours, so two groups never look alike.
void Headshot(Output* out, const std::string& name) {
  std::mt19937 random = Random(name);
  const Colour tone{Uniform(&random, 0.2, 0.8), Uniform(&random, 0.2, 0.8),
                    Uniform(&random, 0.2, 0.8), 1};
  auto pick = [&random](int count) { return int(Uniform(&random, 0, count)); };
  // A few of the colours file's skins, hair, shirts and eyes.
  const Colour kSkins[] = {{0.99, 0.89, 0.81, 1}, {0.93, 0.77, 0.63, 1}, {0.84, 0.64, 0.48, 1},
                           {0.69, 0.48, 0.33, 1}, {0.5, 0.33, 0.22, 1},  {0.32, 0.21, 0.14, 1}};
  const Colour kHair[] = {{0.11, 0.09, 0.09, 1}, {0.29, 0.2, 0.14, 1}, {0.46, 0.33, 0.22, 1},
                          {0.81, 0.66, 0.43, 1}, {0.7, 0.33, 0.16, 1}, {0.59, 0.57, 0.56, 1},
                          {0.88, 0.87, 0.85, 1}};
  const Colour kShirts[] = {{0.98, 0.98, 0.97, 1}, {0.84, 0.89, 0.96, 1}, {0.96, 0.91, 0.83, 1}};
  const Colour kEyes[] = {{0.29, 0.2, 0.13, 1}, {0.27, 0.43, 0.59, 1}, {0.35, 0.47, 0.33, 1}};
  PortraitLook look;
  look.female = Uniform(&random, 0, 1) < 0.5;
  look.face = 1 + pick(look.female ? 10 : 12);
  look.suit = 1 + pick(look.female ? 8 : 12);
  // The men's fourth hair goes only with its own faces.
  look.hair = 1 + pick(look.female ? 10 : 12);
  if (!look.female && look.hair == 4) look.hair = 5;
  look.glasses = Uniform(&random, 0, 1) < 0.3 ? 1 + pick(4) : 0;
  look.skin = kSkins[pick(6)];
  look.hairColour = kHair[pick(7)];
  look.jacket = {tone.r * 0.8, tone.g * 0.8, tone.b * 0.8, 1};
  look.shirt = kShirts[pick(3)];
  look.tie = {tone.r * 0.45, tone.g * 0.45, tone.b * 0.45, 1};
  look.eyes = kEyes[pick(3)];

  Canvas page(128, 128);
  cairo_t* cr = page.Cr();
  cairo_arc(cr, 64, 64, 62, 0, 2 * M_PI);
  page.FillVertical(2, 126, {tone.r * 0.7 + 0.3, tone.g * 0.7 + 0.3, tone.b * 0.7 + 0.3, 1}, tone);
  cairo_save(cr);
  cairo_arc(cr, 64, 64, 58, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_arc(cr, 64, 64, 58, 0, 2 * M_PI);
  page.FillVertical(6, 122, {0.94, 0.95, 0.97, 1}, {0.78, 0.8, 0.85, 1});
  // The head's centre (128, 110 of the portrait) a little above the
  // middle, the shoulders filling the bottom of the ring.
  cairo_translate(cr, 64 - 128 * 0.56, 58 - 110 * 0.56);
  cairo_scale(cr, 0.56, 0.56);
  DrawPortrait(&page, look);
  cairo_restore(cr);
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
