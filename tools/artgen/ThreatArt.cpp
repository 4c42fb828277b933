// The threat bars and the extremist mark.
//
// A bar is shown cropped: a row at threat t shows the texture from its left
// edge to t of its width, over the whole texture drawn faint. So each bar
// runs from calm at the left to its hottest at the right, and is opaque
// (the bitmaps keep no alpha). The mark is white on alpha for the screens
// to tint dark.
#include <cairo.h>

#include <cmath>

#include "ArtGen.h"
#include "Canvas.h"

namespace artgen {

namespace {

// Fork Awesome's bomb.
constexpr uint32_t kGlyphBomb = 0xf1e2;

// A horizontal bar from `from` to `to`, lit along its top, with thin
// notches every tenth so a short bar still reads as a measure.
void ThreatBar(Output* out, const char* name, const Colour& from, const Colour& to) {
  constexpr int32_t kWidth = 256;
  constexpr int32_t kHeight = 32;
  Canvas page(kWidth, kHeight);
  cairo_t* cr = page.Cr();
  cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, kWidth, 0);
  cairo_pattern_add_color_stop_rgba(across, 0, from.r, from.g, from.b, 1);
  cairo_pattern_add_color_stop_rgba(across, 1, to.r, to.g, to.b, 1);
  cairo_rectangle(cr, 0, 0, kWidth, kHeight);
  cairo_set_source(cr, across);
  cairo_fill(cr);
  cairo_pattern_destroy(across);
  // Light from above, shade below.
  cairo_pattern_t* down = cairo_pattern_create_linear(0, 0, 0, kHeight);
  cairo_pattern_add_color_stop_rgba(down, 0, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(down, 0.45, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(down, 1, 0, 0, 0, 0.25);
  cairo_rectangle(cr, 0, 0, kWidth, kHeight);
  cairo_set_source(cr, down);
  cairo_fill(cr);
  cairo_pattern_destroy(down);
  for (int tick = 1; tick < 10; ++tick) {
    const double x = std::round(kWidth * tick / 10.0);
    cairo_rectangle(cr, x - 1, kHeight * 0.6, 2, kHeight * 0.4);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill(cr);
  }
  SavePicture(out, std::string("bitmaps/ui/") + name, page);
}

}  // namespace

void MakeThreatArt(Output* out) {
  // A protest group: from a calm straw to amber.
  ThreatBar(out, "lowthreat.bmp", {0.93, 0.86, 0.45, 1}, {0.95, 0.58, 0.16, 1});
  // An extremist group: from orange to a deep red.
  ThreatBar(out, "threat.bmp", {0.96, 0.55, 0.15, 1}, {0.72, 0.06, 0.06, 1});
  {
    // The mark beside an extremist group's name: a bomb in a ring.
    Canvas page(64, 64);
    cairo_t* cr = page.Cr();
    cairo_arc(cr, 32, 32, 29, 0, 2 * M_PI);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_stroke(cr);
    page.Glyph(kGlyphBomb, 32, 34, 34, {1, 1, 1, 1});
    SavePicture(out, "bitmaps/ui/extremist.dds", page);
  }
}

}  // namespace artgen
