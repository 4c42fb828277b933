// The fundraising chart's backdrop (fundraising.jpg).
#include <cairo.h>

#include <cmath>
#include <random>

#include "ArtGen.h"
#include "Canvas.h"

namespace artgen {

namespace {

// A stack of coins seen a little from above, standing on the baseline.
void CoinStack(Canvas* page, double cx, double baseline, double radius, int coins,
               const Colour& face, const Colour& rim) {
  cairo_t* cr = page->Cr();
  const double thick = radius * 0.28;
  for (int k = 0; k < coins; ++k) {
    const double y = baseline - k * thick;
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, 1.0, 0.35);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, radius, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, rim.r, rim.g, rim.b, rim.a);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, y - thick * 0.45);
    cairo_scale(cr, 1.0, 0.35);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, radius * 0.96, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, face.r, face.g, face.b, face.a);
    cairo_fill(cr);
  }
}

}  // namespace

// Twice as wide as high, as the chart stretches it behind its grid: a
// hall's pale wall, a row of coin stacks growing from left to right and a
// collection box with a slot, the campaign's money piling up. It is drawn
// faint, so its shapes are bold and its tones far apart.
void MakeFundraisingArt(Output* out) {
  Canvas page(1024, 512);
  cairo_t* cr = page.Cr();
  cairo_rectangle(cr, 0, 0, 1024, 512);
  page.FillVertical(0, 512, {0.93, 0.9, 0.8, 1}, {0.7, 0.64, 0.5, 1});
  page.Glow(300, 150, 260, {1, 0.97, 0.85, 0.6});
  // The floor the stacks stand on.
  page.RoundedRect(0, 430, 1024, 82, 0, {0.45, 0.36, 0.24, 1});

  std::mt19937 random = Random("fundraising.jpg");
  const Colour face = {0.95, 0.78, 0.25, 1};
  const Colour rim = {0.62, 0.45, 0.1, 1};
  for (int stack = 0; stack < 9; ++stack) {
    const double cx = 70 + stack * 68 + Uniform(&random, -6, 6);
    const int coins = 3 + stack * 2 + static_cast<int>(Uniform(&random, 0, 3));
    CoinStack(&page, cx, 440, 26, coins, face, rim);
  }

  // The collection box: a dark crate with a slot and a coin going in.
  page.RoundedRect(720, 250, 240, 190, 12, {0.2, 0.3, 0.45, 1});
  page.RoundedRect(732, 262, 216, 40, 8, {0.28, 0.4, 0.58, 1});
  page.RoundedRect(790, 276, 100, 12, 5, {0.06, 0.08, 0.12, 1});
  page.Text("FUNDS", 840, 372, 52, {0.92, 0.92, 0.95, 1}, true);
  cairo_save(cr);
  cairo_translate(cr, 840, 232);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, rim.r, rim.g, rim.b, 1);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 25, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, face.r, face.g, face.b, 1);
  cairo_fill(cr);
  cairo_restore(cr);
  // Fork Awesome's banknote on the coin.
  page.Glyph(0xf0d6, 840, 232, 24, rim);

  SavePicture(out, "bitmaps/ui/fundraising.jpg", page);
}

}  // namespace artgen
