// The focus group's arrows and the blue circle icon. All are drawn light on
// alpha: the screens tint them (the approval circle green or red, the
// arrows by the way a figure moved).
#include <cairo.h>

#include <cmath>
#include <string>

#include "ArtGen.h"
#include "Canvas.h"

namespace artgen {

namespace {

const char kUi[] = "bitmaps/ui/";
const Colour kRim{0.55, 0.66, 0.82, 1};

// A disc with a soft light from the top left and a thin rim, filling the
// square page.
void Circle(Output* out, const std::string& name, int32_t size) {
  Canvas page(size, size);
  cairo_t* cr = page.Cr();
  const double c = size / 2.0;
  const double r = size / 2.0 - 2.0;
  cairo_pattern_t* light = cairo_pattern_create_radial(c * 0.7, c * 0.6, r * 0.1, c, c, r);
  cairo_pattern_add_color_stop_rgba(light, 0.0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(light, 0.7, 0.86, 0.91, 1, 1);
  cairo_pattern_add_color_stop_rgba(light, 1.0, 0.72, 0.80, 0.95, 1);
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  cairo_set_source(cr, light);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(light);
  cairo_set_source_rgba(cr, kRim.r, kRim.g, kRim.b, kRim.a);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  SavePicture(out, kUi + name, page);
}

// One arrow head and shaft pointing up (dir -1), down (dir 1), or both
// ways (dir 0), light with a dark edge.
void Arrow(Output* out, const std::string& name, int dir) {
  const int32_t size = 32;
  Canvas page(size, size);
  cairo_t* cr = page.Cr();
  const double c = size / 2.0;
  const double head = 10.0;
  const double half = 9.0;
  const double shaft = 3.5;
  auto headAt = [&](double tip, double sign) {
    // The head's point at `tip`, its base `head` further along `sign`.
    cairo_line_to(cr, c + half, tip + sign * head);
    cairo_line_to(cr, c + shaft, tip + sign * head);
  };
  const double top = 3.0;
  const double bottom = size - 3.0;
  cairo_new_path(cr);
  if (dir <= 0) {
    cairo_move_to(cr, c, top);
    headAt(top, 1.0);
  } else {
    cairo_move_to(cr, c + shaft, top);
  }
  if (dir >= 0) {
    cairo_line_to(cr, c + shaft, bottom - head);
    cairo_line_to(cr, c + half, bottom - head);
    cairo_line_to(cr, c, bottom);
    cairo_line_to(cr, c - half, bottom - head);
    cairo_line_to(cr, c - shaft, bottom - head);
  } else {
    cairo_line_to(cr, c + shaft, bottom);
    cairo_line_to(cr, c - shaft, bottom);
  }
  if (dir <= 0) {
    cairo_line_to(cr, c - shaft, top + head);
    cairo_line_to(cr, c - half, top + head);
  } else {
    cairo_line_to(cr, c - shaft, top);
  }
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0.2, 0.22, 0.26, 0.9);
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  SavePicture(out, kUi + name, page);
}

}  // namespace

void MakeVoterArt(Output* out) {
  Circle(out, "blue_circicon.dds", 128);
  Arrow(out, "arrow_up.dds", -1);
  Arrow(out, "arrow_down.dds", 1);
  Arrow(out, "arrow_both.dds", 0);
}

}  // namespace artgen
