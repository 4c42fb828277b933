// The finance window's textured pie disc (money_pie.dds): a pale engraved
// disc, like the face of a banknote, that the pie's slices tint through
// their half-transparent colours.
#include <cairo.h>

#include <cmath>
#include <random>

#include "ArtGen.h"
#include "Canvas.h"

namespace artgen {

namespace {

constexpr int32_t kSide = 512;
constexpr double kPi = 3.14159265358979;

void DrawMoneyDisc(Canvas* page) {
  cairo_t* cr = page->Cr();
  const double c = kSide / 2.0;
  const double r = c - 2.0;
  std::mt19937 random = Random("money_pie");

  // The disc: light in the middle, a little darker at the rim.
  cairo_pattern_t* face = cairo_pattern_create_radial(c, c, 0, c, c, r);
  cairo_pattern_add_color_stop_rgba(face, 0.0, 1.0, 1.0, 0.97, 1.0);
  cairo_pattern_add_color_stop_rgba(face, 0.8, 0.90, 0.90, 0.86, 1.0);
  cairo_pattern_add_color_stop_rgba(face, 1.0, 0.72, 0.72, 0.68, 1.0);
  cairo_arc(cr, c, c, r, 0, 2 * kPi);
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  cairo_clip(cr);

  // Engraved rings and a rosette of overlapping circles.
  cairo_set_line_width(cr, 1.0);
  for (double ring = 12.0; ring < r; ring += 9.0) {
    cairo_set_source_rgba(cr, 0.35, 0.35, 0.32, 0.10 + 0.06 * std::sin(ring * 0.11));
    cairo_arc(cr, c, c, ring, 0, 2 * kPi);
    cairo_stroke(cr);
  }
  for (int k = 0; k < 36; ++k) {
    const double a = k * 2 * kPi / 36;
    cairo_set_source_rgba(cr, 0.30, 0.30, 0.28, 0.09);
    cairo_arc(cr, c + std::cos(a) * r * 0.45, c + std::sin(a) * r * 0.45, r * 0.45, 0, 2 * kPi);
    cairo_stroke(cr);
  }
  // Fine guilloche waves round the outer band.
  for (int band = 0; band < 4; ++band) {
    const double base = r * (0.78 + band * 0.05);
    cairo_set_source_rgba(cr, 0.25, 0.25, 0.22, 0.14);
    for (int k = 0; k <= 720; ++k) {
      const double a = k * 2 * kPi / 720;
      const double rr = base + 5.0 * std::sin(a * (24 + band * 6));
      const double x = c + std::cos(a) * rr;
      const double y = c + std::sin(a) * rr;
      if (k == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
  }
  // Paper grain.
  for (int k = 0; k < 9000; ++k) {
    const double x = Uniform(&random, 0, kSide);
    const double y = Uniform(&random, 0, kSide);
    const double shade = Uniform(&random, 0.0, 1.0) < 0.5 ? 0.2 : 1.0;
    cairo_set_source_rgba(cr, shade, shade, shade * 0.95, Uniform(&random, 0.04, 0.12));
    cairo_rectangle(cr, x, y, 1.5, 1.5);
    cairo_fill(cr);
  }
  cairo_reset_clip(cr);
  // A thin rim.
  cairo_set_line_width(cr, 3.0);
  cairo_set_source_rgba(cr, 0.45, 0.45, 0.40, 0.8);
  cairo_arc(cr, c, c, r - 1.5, 0, 2 * kPi);
  cairo_stroke(cr);
}

}  // namespace

void MakeFinanceArt(Output* out) {
  Canvas page(kSide, kSide);
  DrawMoneyDisc(&page);
  SavePicture(out, "bitmaps/ui/money_pie.dds", page);
}

}  // namespace artgen
