// The cabinet's own pictures: the empty post's face (minister_unknown.jpg),
// a grey head-and-shoulders silhouette with a question mark on a soft
// backdrop, the size of a cached minister's face. A JPEG has no alpha, so
// the backdrop fills the square.
#include <cairo.h>

#include <cmath>

#include "ArtGen.h"
#include "Canvas.h"

namespace artgen {

namespace {

constexpr int32_t kSide = 256;
constexpr double kCx = kSide / 2.0;
// The head's centre and half sizes, the shoulders' top.
constexpr double kHeadCy = 104;
constexpr double kHeadRx = 46;
constexpr double kHeadRy = 54;
constexpr double kShoulderTop = 170;

const Colour kBackTop{0.86, 0.87, 0.89, 1};
const Colour kBackBottom{0.72, 0.74, 0.78, 1};
const Colour kFigure{0.50, 0.52, 0.57, 1};
const Colour kFigureEdge{0.42, 0.44, 0.49, 1};
const Colour kMark{0.86, 0.87, 0.89, 1};

// Shoulders rising from the bottom edge to the neck, then the head.
void FigurePath(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 22, kSide);
  cairo_curve_to(cr, 24, 204, 52, kShoulderTop + 4, 100, kShoulderTop - 4);
  cairo_line_to(cr, 156, kShoulderTop - 4);
  cairo_curve_to(cr, 204, kShoulderTop + 4, 232, 204, 234, kSide);
  cairo_close_path(cr);
  // The neck joins head and shoulders.
  cairo_rectangle(cr, kCx - 20, kHeadCy + 30, 40, kShoulderTop - kHeadCy - 28);
  EllipsePath(cr, kCx, kHeadCy, kHeadRx, kHeadRy);
}

}  // namespace

void MakeCabinetArt(Output* out) {
  Canvas page(kSide, kSide);
  cairo_t* cr = page.Cr();
  cairo_rectangle(cr, 0, 0, kSide, kSide);
  page.FillVertical(0, kSide, kBackTop, kBackBottom);

  // A darker rim first, then the figure a little inside it, so the parts
  // read as one shape.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  FigurePath(cr);
  SetColour(cr, kFigureEdge);
  cairo_set_line_width(cr, 6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  FigurePath(cr);
  SetColour(cr, kFigure);
  cairo_fill(cr);

  // Nobody holds the post: a question mark where the face would be.
  page.Text("?", kCx, kHeadCy + 4, 72, kMark, true);
  SavePicture(out, "bitmaps/ui/minister_unknown.jpg", page);
}

}  // namespace artgen
