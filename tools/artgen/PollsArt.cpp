// The polls' key swatch (polls_key.dds) and the white arrow (arrow_white.dds).
//
// Both are white on alpha, for the screens to tint: the swatch takes a
// voter group's colour, the arrow the colour of the way a figure moved.
#include <cairo.h>

#include "ArtGen.h"
#include "Canvas.h"

namespace artgen {

void MakePollsArt(Output* out) {
  {
    // The swatch fills the top left 42 x 19 px of a 64 x 32 texture (the
    // key rows show that part alone): a soft-cornered tile, lighter along
    // its top so the tinted colour reads as a small raised chip.
    constexpr double kWidth = 42;
    constexpr double kHeight = 19;
    Canvas page(64, 32);
    cairo_t* cr = page.Cr();
    page.RoundedRect(0.5, 0.5, kWidth - 1, kHeight - 1, 4, {1, 1, 1, 1});
    cairo_pattern_t* down = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgba(down, 0, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(down, 1, 0, 0, 0, 0.18);
    page.RoundedPath(0.5, 0.5, kWidth - 1, kHeight - 1, 4);
    cairo_set_source(cr, down);
    cairo_fill(cr);
    cairo_pattern_destroy(down);
    SavePicture(out, "bitmaps/ui/polls_key.dds", page);
  }
  {
    // An arrow pointing up: a broad head on a short shaft.
    Canvas page(64, 64);
    cairo_t* cr = page.Cr();
    cairo_move_to(cr, 32, 4);
    cairo_line_to(cr, 60, 34);
    cairo_line_to(cr, 43, 34);
    cairo_line_to(cr, 43, 60);
    cairo_line_to(cr, 21, 60);
    cairo_line_to(cr, 21, 34);
    cairo_line_to(cr, 4, 34);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    SavePicture(out, "bitmaps/ui/arrow_white.dds", page);
  }
}

}  // namespace artgen
