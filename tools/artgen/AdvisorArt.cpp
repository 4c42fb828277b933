// The tutorial's advisor (advisor.dds): a friendly civil servant from the
// chest up, in flat shapes on a round blue backdrop. The corners stay
// clear, so the picture sits on any window background.
#include <cairo.h>

#include <cmath>

#include "ArtGen.h"
#include "Canvas.h"

namespace artgen {

namespace {

constexpr int32_t kSize = 128;
// The head's centre and half sizes.
constexpr double kCx = 64;
constexpr double kCy = 52;
constexpr double kHeadRx = 21;
constexpr double kHeadRy = 25;

const Colour kBackdrop{0.34, 0.52, 0.74, 1};
const Colour kBackdropRim{0.22, 0.36, 0.56, 1};
const Colour kSuit{0.17, 0.21, 0.30, 1};
const Colour kLapel{0.12, 0.15, 0.22, 1};
const Colour kShirt{0.96, 0.96, 0.94, 1};
const Colour kTie{0.72, 0.20, 0.18, 1};
const Colour kSkin{0.95, 0.78, 0.64, 1};
const Colour kSkinShade{0.86, 0.66, 0.53, 1};
const Colour kHair{0.55, 0.55, 0.58, 1};
const Colour kInk{0.16, 0.13, 0.12, 1};
const Colour kCheek{0.93, 0.58, 0.52, 0.45};
const Colour kFrame{0.20, 0.20, 0.24, 1};
const Colour kLens{1, 1, 1, 0.25};

void FillWith(cairo_t* cr, const Colour& colour) {
  SetColour(cr, colour);
  cairo_fill(cr);
}

void StrokeWith(cairo_t* cr, const Colour& colour, double width) {
  SetColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Shoulders, shirt, tie and lapels, cut off by the backdrop's circle.
void DrawBody(cairo_t* cr) {
  // The jacket's shoulders: a broad dome rising to the neck.
  cairo_new_path(cr);
  cairo_move_to(cr, 8, kSize);
  cairo_curve_to(cr, 10, 96, 26, 86, 48, 82);
  cairo_line_to(cr, 80, 82);
  cairo_curve_to(cr, 102, 86, 118, 96, 120, kSize);
  cairo_close_path(cr);
  FillWith(cr, kSuit);
  // The shirt's opening between the lapels.
  cairo_new_path(cr);
  cairo_move_to(cr, 50, 82);
  cairo_line_to(cr, 78, 82);
  cairo_line_to(cr, 64, 116);
  cairo_close_path(cr);
  FillWith(cr, kShirt);
  // The tie: a knot and a blade.
  cairo_new_path(cr);
  cairo_move_to(cr, 59, 84);
  cairo_line_to(cr, 69, 84);
  cairo_line_to(cr, 67, 91);
  cairo_line_to(cr, 61, 91);
  cairo_close_path(cr);
  FillWith(cr, kTie);
  cairo_new_path(cr);
  cairo_move_to(cr, 61, 91);
  cairo_line_to(cr, 67, 91);
  cairo_line_to(cr, 71, 110);
  cairo_line_to(cr, 64, 117);
  cairo_line_to(cr, 57, 110);
  cairo_close_path(cr);
  FillWith(cr, kTie);
  // The lapels folded over the shirt.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, kCx + side * 14, 80);
    cairo_line_to(cr, kCx + side * 8, 98);
    cairo_line_to(cr, kCx + side * 16, 96);
    cairo_line_to(cr, kCx + side * 4, 122);
    cairo_line_to(cr, kCx + side * 24, 86);
    cairo_close_path(cr);
    FillWith(cr, kLapel);
  }
  // The collar points of the shirt.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, kCx + side * 13, 78);
    cairo_line_to(cr, kCx + side * 2, 86);
    cairo_line_to(cr, kCx + side * 9, 90);
    cairo_close_path(cr);
    FillWith(cr, kShirt);
  }
}

void DrawHead(cairo_t* cr) {
  // Neck, then ears behind the head.
  cairo_new_path(cr);
  cairo_rectangle(cr, kCx - 10, kCy + 14, 20, 16);
  FillWith(cr, kSkinShade);
  for (int side = -1; side <= 1; side += 2) {
    EllipsePath(cr, kCx + side * (kHeadRx - 1), kCy + 2, 5, 7.5);
    FillWith(cr, kSkinShade);
  }
  EllipsePath(cr, kCx, kCy, kHeadRx, kHeadRy);
  FillWith(cr, kSkin);

  // Neat grey hair with a side parting: a cap over the crown and a sweep
  // falling to the right.
  cairo_new_path(cr);
  cairo_move_to(cr, kCx - kHeadRx - 1, kCy + 2);
  cairo_curve_to(cr, kCx - kHeadRx - 4, kCy - 42, kCx + kHeadRx + 4, kCy - 46, kCx + kHeadRx + 1,
                 kCy + 2);
  cairo_curve_to(cr, kCx + kHeadRx - 2, kCy - 8, kCx + 8, kCy - 14, kCx - 6, kCy - 15);
  cairo_curve_to(cr, kCx - 12, kCy - 12, kCx - kHeadRx + 2, kCy - 8, kCx - kHeadRx - 1, kCy + 2);
  cairo_close_path(cr);
  FillWith(cr, kHair);

  // Eyebrows raised a little, eyes, cheeks, nose and a smile.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, kCx + side * 4, kCy - 7);
    cairo_curve_to(cr, kCx + side * 8, kCy - 10, kCx + side * 12, kCy - 10, kCx + side * 15,
                   kCy - 7);
    StrokeWith(cr, kHair, 2.4);
    EllipsePath(cr, kCx + side * 9, kCy + 1, 2.2, 2.6);
    FillWith(cr, kInk);
    EllipsePath(cr, kCx + side * 13, kCy + 11, 4.5, 3);
    FillWith(cr, kCheek);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, kCx, kCy + 2);
  cairo_curve_to(cr, kCx - 2, kCy + 7, kCx - 3, kCy + 9, kCx + 1, kCy + 10);
  StrokeWith(cr, kSkinShade, 1.8);
  cairo_new_path(cr);
  cairo_move_to(cr, kCx - 8, kCy + 14);
  cairo_curve_to(cr, kCx - 4, kCy + 19, kCx + 4, kCy + 19, kCx + 8, kCy + 14);
  StrokeWith(cr, kInk, 2);

  // Round reading glasses over the eyes.
  for (int side = -1; side <= 1; side += 2) {
    EllipsePath(cr, kCx + side * 9, kCy + 1, 6.5, 6);
    SetColour(cr, kLens);
    cairo_fill_preserve(cr);
    StrokeWith(cr, kFrame, 1.6);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, kCx - 3, kCy);
  cairo_curve_to(cr, kCx - 1, kCy - 2, kCx + 1, kCy - 2, kCx + 3, kCy);
  StrokeWith(cr, kFrame, 1.6);
}

}  // namespace

void MakeAdvisorArt(Output* out) {
  Canvas page(kSize, kSize);
  cairo_t* cr = page.Cr();
  // The round backdrop; everything else is clipped to it.
  const double r = kSize / 2.0 - 2.0;
  cairo_arc(cr, kSize / 2.0, kSize / 2.0, r, 0, 2 * M_PI);
  page.FillVertical(0, kSize, {0.52, 0.70, 0.88, 1}, kBackdrop);
  cairo_save(cr);
  cairo_arc(cr, kSize / 2.0, kSize / 2.0, r, 0, 2 * M_PI);
  cairo_clip(cr);
  DrawBody(cr);
  DrawHead(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_arc(cr, kSize / 2.0, kSize / 2.0, r, 0, 2 * M_PI);
  StrokeWith(cr, kBackdropRim, 2.5);
  SavePicture(out, "bitmaps/ui/advisor.dds", page);
}

}  // namespace artgen
