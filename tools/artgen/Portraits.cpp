// The ministers' portrait layers. The portrait widget stacks up to eleven
// of them, each 256 pixels square, and tints each with a colour of the
// colours file (skin, hair, jacket, shirt, tie, eyes), so the tinted parts
// are drawn white and grey: white takes the colour as it is, grey shades
// it. Glasses, earrings and the women's necklaces are tinted white and
// carry their own colours. Every part of one kind shares the head and
// shoulders it sits on, so any face goes with any suit, hair and glasses.
#include <cairo.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include "ArtGen.h"
#include "Canvas.h"

namespace artgen {

namespace {

// The head's centre; faces, hair and glasses are drawn around it.
constexpr double kCx = 128;
// Everything on the head is placed from this height, and the neck starts 36 px below it, so moving
// it shifts faces, hair and the top of the neck. The glasses and earrings hang from kEyeY and the
// suits use page heights of their own, so those would have to be moved to match.
constexpr double kCy = 110;
// Where the eyes sit on every face, near enough for glasses to fit all.
constexpr double kEyeY = 103;
constexpr double kEyeDx = 21;

// The varieties of the colours file: "key = count" lines of its section
// "varieties"; notes after "//" are skipped.
std::map<std::string, int> ReadVarieties(const std::string& path) {
  // A file that can't be opened yields no lines, so the map comes back empty and MakePortraits
  // falls back to one variety of each part.
  std::map<std::string, int> counts;
  std::ifstream file(path);
  bool inside = false;
  auto trim = [](std::string s) {
    const size_t first = s.find_first_not_of(" \t\r");
    const size_t last = s.find_last_not_of(" \t\r");
    // A blank string has no first character to find, and substr from npos would throw, so it is
    // answered with an empty string first.
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
  };
  for (std::string line; std::getline(file, line);) {
    // With no "//" in the line, find gives npos and substr keeps the whole line. The note is cut
    // before trimming so that the spaces in front of it go too.
    line = trim(line.substr(0, line.find("//")));
    if (line.empty()) continue;
    if (line[0] == '[') {
      // Each header sets the flag afresh, so the section ends at the next header, and lines ahead
      // of the first header are ignored.
      inside = line == "[varieties]";
      continue;
    }
    const size_t equals = line.find('=');
    if (!inside || equals == std::string::npos) continue;
    // A key listed twice keeps its last count. Text that is no number becomes 0, which
    // MakePortraits raises to 1.
    counts[trim(line.substr(0, equals))] = std::atoi(trim(line.substr(equals + 1)).c_str());
  }
  return counts;
}

// The format must hold exactly one int conversion, and a result over 63 characters is cut short.
// The names built here serve both as file names and as seeds: "f_face_%d" with 3 gives "f_face_3",
// so changing a seed's format redraws every variety made from it.
std::string Named(const char* format, int variety) {
  char name[64];
  std::snprintf(name, sizeof(name), format, variety);
  return name;
}

// Equal red, green and blue, so a tinted layer keeps the tint's hue and only its brightness
// changes: a level of 0.5 gives half of each channel of the tint.
Colour Grey(double level, double alpha = 1) { return {level, level, level, alpha}; }

// Strokes the current path and clears it, so the next shape starts from nothing. Width, caps and
// joins are set on each call, but a dash pattern is not: a caller that sets one has to take it off
// again. The round caps also matter to the beads in DrawTie, which are made of nothing else.
void Stroke(cairo_t* cr, const Colour& colour, double width) {
  SetColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// --- Faces ------------------------------------------------------------------------

struct Face {
  // Radii from the head's centre: rx to either side, ryTop up to the crown, ryChin down to the
  // chin. jaw is a fraction of rx and sets how far out the curve is still pulled near the chin, so
  // a larger value makes a squarer jaw.
  double rx, ryTop, ryChin, jaw;
  // eyeDx runs from the middle of the face to the centre of one eye and eyeW is a full width. eyeH
  // is the height of the upper lid's control points; the curve itself rises to three quarters of
  // it, so 8 makes a lid 6 px high.
  double eyeY, eyeDx, eyeW, eyeH;
  double browArch, browWidth, noseLength, mouthWidth, lips;
  bool lines;  // an older face
  bool female;
};

// Every measure is drawn from a generator made from the name, which lets DrawPortrait rebuild the
// face that MakePortraits saved. The draws are taken in a fixed order, one for each measure
// whichever the sex, so adding, removing or moving one changes all those after it and with them
// the existing faces.
Face FaceOf(const std::string& name, bool female) {
  std::mt19937 r = Random(name);
  Face f;
  f.female = female;
  f.rx = female ? Uniform(&r, 45, 49) : Uniform(&r, 47, 52);
  f.ryTop = Uniform(&r, 58, 63);
  f.ryChin = female ? Uniform(&r, 66, 71) : Uniform(&r, 68, 75);
  f.jaw = female ? Uniform(&r, 0.45, 0.6) : Uniform(&r, 0.55, 0.78);
  // Eyes stray at most 2 px up or down and 1.5 px sideways from the shared position. The glasses
  // are drawn at the shared position itself, so wider ranges here would show as lenses sitting off
  // the eyes.
  f.eyeY = kEyeY + Uniform(&r, -2, 2);
  f.eyeDx = kEyeDx + Uniform(&r, -1.5, 1.5);
  f.eyeW = Uniform(&r, 17, 21);
  f.eyeH = female ? Uniform(&r, 6.5, 8) : Uniform(&r, 5.5, 7);
  f.browArch = Uniform(&r, 1, 5);
  f.browWidth = female ? Uniform(&r, 2, 3) : Uniform(&r, 3.2, 4.8);
  f.noseLength = Uniform(&r, 20, 28);
  f.mouthWidth = female ? Uniform(&r, 28, 34) : Uniform(&r, 28, 38);
  f.lips = female ? Uniform(&r, 5, 7) : Uniform(&r, 3, 5);
  // True for about 35 faces in 100, for men and women alike.
  f.lines = Uniform(&r, 0, 1) < 0.35;
  return f;
}

// The skull is the upper half of an ellipse, run from the left side over the crown to the right;
// two mirrored curves then go down to the chin and back up. Both halves meet at the height of kCy,
// where the head is widest.
void HeadPath(cairo_t* cr, const Face& f) {
  const double chin = kCy + f.ryChin;
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, kCx, kCy);
  // The unit arc is stretched into an ellipse by the scale. Cairo stores points already
  // transformed, so the restore after it drops the scale but leaves the arc in the path, and the
  // curves that follow are in plain pixels.
  cairo_scale(cr, f.rx, f.ryTop);
  cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
  cairo_restore(cr);
  cairo_curve_to(cr, kCx + f.rx, kCy + f.ryChin * 0.55, kCx + f.rx * f.jaw, chin - 4, kCx, chin);
  cairo_curve_to(cr, kCx - f.rx * f.jaw, chin - 4, kCx - f.rx, kCy + f.ryChin * 0.55, kCx - f.rx,
                 kCy);
  cairo_close_path(cr);
}

// The almond of one eye as the current path.
void EyePath(cairo_t* cr, const Face& f, double x) {
  const double w = f.eyeW / 2, y = f.eyeY;
  // Starts a new piece without clearing the path, unlike HeadPath, so that DrawWhites can gather
  // both eyes and fill them together.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x - w, y);
  cairo_curve_to(cr, x - w / 2, y - f.eyeH, x + w / 2, y - f.eyeH, x + w, y);
  cairo_curve_to(cr, x + w / 2, y + f.eyeH * 0.75, x - w / 2, y + f.eyeH * 0.75, x - w, y);
  cairo_close_path(cr);
}

// Paints from back to front, each shape covering the one before: ears, head, soft shading, nose,
// mouth, brows, then the lines of age. The whole layer is multiplied by the skin colour later, so
// the colours here are shades of that skin and not final colours.
void DrawFace(Canvas* page, const Face& f) {
  cairo_t* cr = page->Cr();
  // Ears behind the head.
  for (int side = -1; side <= 1; side += 2) {
    // The ear's centre lies 3 px inside the widest part of the head. With rx at 50 it spans 38.5
    // to 55.5 px from the middle, and the head drawn next hides all but the outer rim.
    EllipsePath(cr, kCx + side * (f.rx - 3), f.eyeY + 12, 8.5, 15);
    SetColour(cr, Grey(0.86));
    cairo_fill(cr);
    EllipsePath(cr, kCx + side * (f.rx + 0.5), f.eyeY + 12, 3.5, 8);
    SetColour(cr, Grey(0.72, 0.7));
    cairo_fill(cr);
  }
  HeadPath(cr, f);
  // The light starts up and to the left of the centre and fades to a circle that grows with the
  // face: an rx of 50 gives a radius of 72.5. The darkest grey therefore falls toward the edges of
  // narrow and wide faces alike.
  cairo_pattern_t* shade =
      cairo_pattern_create_radial(kCx - 6, kCy - 6, 8, kCx, kCy + 8, f.rx * 1.45);
  cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(shade, 0.7, 0.93, 0.93, 0.93, 1);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0.76, 0.76, 0.76, 1);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this gives up only ours.
  cairo_pattern_destroy(shade);
  // Soft sockets, cheeks and a shadow under the nose.
  for (int side = -1; side <= 1; side += 2) {
    page->Glow(kCx + side * f.eyeDx, f.eyeY, 15, Grey(0.55, 0.22));
    page->Glow(kCx + side * (f.eyeDx + 6), f.eyeY + 26, 14,
               {0.95, 0.62, 0.62, f.female ? 0.3 : 0.15});
  }
  const double noseY = f.eyeY + f.noseLength;
  page->Glow(kCx, noseY + 2, 9, Grey(0.5, 0.25));
  // The nose: a line down one side and the nostrils.
  cairo_move_to(cr, kCx - 4, f.eyeY + 4);
  cairo_curve_to(cr, kCx - 5, noseY - 8, kCx - 9, noseY - 3, kCx - 6, noseY);
  Stroke(cr, Grey(0.62, 0.7), 1.8);
  cairo_move_to(cr, kCx - 8, noseY - 1);
  cairo_curve_to(cr, kCx - 4, noseY + 3, kCx + 4, noseY + 3, kCx + 8, noseY - 1);
  Stroke(cr, Grey(0.6, 0.8), 1.8);
  // The mouth.
  const double mouthY = kCy + f.ryChin * 0.56, half = f.mouthWidth / 2;
  // Pink rather than grey, yet still multiplied by the skin: a skin of 0.9, 0.7, 0.6 turns the
  // women's lip into about 0.77, 0.35, 0.31. Lips thus darken with the skin instead of keeping one
  // fixed red.
  const Colour lip = f.female ? Colour{0.86, 0.5, 0.52, 1} : Colour{0.8, 0.64, 0.62, 1};
  cairo_move_to(cr, kCx - half, mouthY);
  // The two curves of the upper lip meet 2 px lower than the control points beside them, which
  // makes the small dip in the middle.
  cairo_curve_to(cr, kCx - half / 2, mouthY - f.lips, kCx - 3, mouthY - f.lips - 1, kCx,
                 mouthY - f.lips + 1);
  cairo_curve_to(cr, kCx + 3, mouthY - f.lips - 1, kCx + half / 2, mouthY - f.lips, kCx + half,
                 mouthY);
  // The lower lip's control points lie 1.2 times lips below the corners and the curve reaches
  // three quarters of that, so lips at 5 gives a depth of 4.5 px.
  cairo_curve_to(cr, kCx + half / 2, mouthY + f.lips * 1.2, kCx - half / 2, mouthY + f.lips * 1.2,
                 kCx - half, mouthY);
  cairo_close_path(cr);
  SetColour(cr, lip);
  cairo_fill(cr);
  // The fill cleared the outline, so the line between the lips is laid as a path of its own, from
  // corner to corner and sagging slightly.
  cairo_move_to(cr, kCx - half, mouthY);
  cairo_curve_to(cr, kCx - half / 3, mouthY + 1.5, kCx + half / 3, mouthY + 1.5, kCx + half,
                 mouthY);
  Stroke(cr, Grey(0.38), 1.4);
  // Brows.
  for (int side = -1; side <= 1; side += 2) {
    // Multiplying by side mirrors the brow, so inner is the end by the nose on both sides. With
    // eyeDx 21 and eyeW 19 it runs from 10.5 to 33.5 px off the middle, a little beyond the eye at
    // each end.
    const double inner = kCx + side * (f.eyeDx - f.eyeW / 2 - 1);
    const double outer = kCx + side * (f.eyeDx + f.eyeW / 2 + 3);
    const double y = f.eyeY - 12;
    cairo_move_to(cr, inner, y + 1);
    cairo_curve_to(cr, inner + side * 6, y - f.browArch, outer - side * 6, y - f.browArch, outer,
                   y + 3);
    Stroke(cr, Grey(0.34), f.browWidth);
  }
  // Two marks a side: a fold from beside the nose to just outside the corner of the mouth, and a
  // short crease at the outer end of the eye. They come last so that nothing paints over them.
  if (f.lines) {
    for (int side = -1; side <= 1; side += 2) {
      cairo_move_to(cr, kCx + side * 11, noseY + 1);
      cairo_curve_to(cr, kCx + side * 18, noseY + 8, kCx + side * (half + 2), mouthY - 2,
                     kCx + side * (half + 3), mouthY + 6);
      Stroke(cr, Grey(0.7, 0.7), 1.4);
      cairo_move_to(cr, kCx + side * (f.eyeDx + f.eyeW / 2 + 2), f.eyeY + 3);
      cairo_line_to(cr, kCx + side * (f.eyeDx + f.eyeW / 2 + 7), f.eyeY + 6);
      Stroke(cr, Grey(0.72, 0.6), 1.1);
    }
  }
}

// Both almonds are collected in one path and filled once, darker at the top as if the lid threw a
// shadow. The layer is tinted white, so these greys are the final colours.
void DrawWhites(Canvas* page, const Face& f) {
  cairo_t* cr = page->Cr();
  for (int side = -1; side <= 1; side += 2) EyePath(cr, f, kCx + side * f.eyeDx);
  page->FillVertical(f.eyeY - f.eyeH, f.eyeY + f.eyeH, Grey(0.8), Grey(1));
}

// Draws the iris, pupil and glint cut to the almond, then the lid line over them. It takes the
// same Face as DrawWhites; a different one would leave the irises off the whites.
void DrawEyes(Canvas* page, const Face& f) {
  cairo_t* cr = page->Cr();
  for (int side = -1; side <= 1; side += 2) {
    const double x = kCx + side * f.eyeDx;
    // The iris is larger than the opening, so both lids cut it. With eyeH at 7 the radius is 5.95,
    // while the upper lid rises 5.25 px and the lower one drops about 3.9.
    const double r = f.eyeH * 0.85;
    cairo_save(cr);
    EyePath(cr, f, x);
    // Clipping uses up the almond path and stays in force until the restore, which has to come
    // before the next eye: clips only ever narrow, and the two almonds don't overlap.
    cairo_clip(cr);
    cairo_pattern_t* iris = cairo_pattern_create_radial(x, f.eyeY, 0, x, f.eyeY, r);
    cairo_pattern_add_color_stop_rgba(iris, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(iris, 0.8, 0.8, 0.8, 0.8, 1);
    cairo_pattern_add_color_stop_rgba(iris, 1, 0.45, 0.45, 0.45, 1);
    cairo_arc(cr, x, f.eyeY, r, 0, 2 * M_PI);
    cairo_set_source(cr, iris);
    cairo_fill(cr);
    cairo_pattern_destroy(iris);
    cairo_arc(cr, x, f.eyeY, r * 0.4, 0, 2 * M_PI);
    SetColour(cr, Grey(0.06));
    cairo_fill(cr);
    // The glint is offset the same way in both eyes, not mirrored, so that both seem lit from one
    // side.
    cairo_arc(cr, x + r * 0.35, f.eyeY - r * 0.35, r * 0.18, 0, 2 * M_PI);
    SetColour(cr, Grey(1, 0.9));
    cairo_fill(cr);
    // Lifts the clip before the lid line, which is centred on the almond's edge and would lose its
    // outer half.
    cairo_restore(cr);
    // The upper lid's line, with a flick at the outer corner for lashes.
    const double w = f.eyeW / 2;
    cairo_move_to(cr, x - w, f.eyeY);
    cairo_curve_to(cr, x - w / 2, f.eyeY - f.eyeH, x + w / 2, f.eyeY - f.eyeH, x + w, f.eyeY);
    Stroke(cr, Grey(0.12), f.female ? 2.4 : 1.6);
    if (f.female) {
      // The outer corner is the left end of the left eye and the right end of the right one, and
      // the flick leads away from the nose on both.
      const double outer = side < 0 ? x - w : x + w;
      cairo_move_to(cr, outer, f.eyeY);
      cairo_line_to(cr, outer + side * 3.5, f.eyeY - 3);
      Stroke(cr, Grey(0.12), 1.6);
    }
  }
}

// --- Suits: jacket, skin, shirt and tie -------------------------------------------------

struct Suit {
  // shoulderY and vDepth are heights on the page, counted from its top, so a larger vDepth means a
  // lower neckline. shoulderHalf and neckHalf are measured from the middle line, and lapel is a
  // width.
  double shoulderY, shoulderHalf, neckHalf, vDepth, lapel;
  int neckline;  // women: 0 V, 1 round, 2 high; men: 0 single, 1 double-breasted
  int pattern;   // the tie's (men) or the necklace's (women)
  bool female;
};

// The name seeds the measures, as in FaceOf, and the order of the draws matters in the same way.
// Cut and pattern come from the number instead, so neighbouring varieties are sure to differ.
Suit SuitOf(const std::string& name, bool female, int variety) {
  std::mt19937 r = Random(name);
  Suit s;
  s.female = female;
  s.shoulderY = Uniform(&r, 198, 204);
  s.shoulderHalf = female ? Uniform(&r, 92, 102) : Uniform(&r, 104, 114);
  s.neckHalf = female ? Uniform(&r, 18, 21) : Uniform(&r, 22, 26);
  s.vDepth = female ? Uniform(&r, 226, 246) : Uniform(&r, 238, 252);
  s.lapel = Uniform(&r, 12, 20);
  // Varieties count from 1. The cut repeats after 3 (women) or 2 (men) and the pattern after 5, so
  // all pairs turn up within 15 or 10 varieties: women's variety 8 has cut 7 % 3 = 1, round, and
  // pattern 7 % 5 = 2, beads.
  s.neckline = (variety - 1) % (female ? 3 : 2);
  s.pattern = (variety - 1) % 5;
  return s;
}

// The outline from the bottom left over both shoulders to the bottom right, with a flat top at the
// neck 16 px above shoulderY. The lower corners may lie off the page: a shoulderHalf of 110 puts
// them 132 px from a middle that has 128 px to either side.
void BodyPath(cairo_t* cr, const Suit& s) {
  const double top = s.shoulderY - 16;
  cairo_new_path(cr);
  cairo_move_to(cr, kCx - s.shoulderHalf - 22, 256);
  cairo_curve_to(cr, kCx - s.shoulderHalf - 16, s.shoulderY + 20, kCx - s.shoulderHalf, s.shoulderY,
                 kCx - s.shoulderHalf + 26, s.shoulderY - 8);
  cairo_curve_to(cr, kCx - 56, top - 2, kCx - s.neckHalf - 8, top, kCx - s.neckHalf, top);
  cairo_line_to(cr, kCx + s.neckHalf, top);
  cairo_curve_to(cr, kCx + s.neckHalf + 8, top, kCx + 56, top - 2, kCx + s.shoulderHalf - 26,
                 s.shoulderY - 8);
  cairo_curve_to(cr, kCx + s.shoulderHalf, s.shoulderY, kCx + s.shoulderHalf + 16, s.shoulderY + 20,
                 kCx + s.shoulderHalf + 22, 256);
  cairo_close_path(cr);
}

// The opening of the neckline the shirt and skin show through.
void OpeningPath(cairo_t* cr, const Suit& s) {
  const double top = s.shoulderY - 16;
  cairo_new_path(cr);
  // The cut's number means different things for the sexes, so it has to be tested together with
  // the sex: a man's 1 is a double-breasted coat and still takes the V at the end.
  if (s.female && s.neckline == 1) {
    cairo_move_to(cr, kCx - s.neckHalf - 6, top);
    cairo_curve_to(cr, kCx - s.neckHalf, s.vDepth - 10, kCx + s.neckHalf, s.vDepth - 10,
                   kCx + s.neckHalf + 6, top);
  } else if (s.female && s.neckline == 2) {
    cairo_move_to(cr, kCx - s.neckHalf, top);
    // The control points are 14 px down and the curve goes three quarters of the way, so a high
    // neckline opens only 10.5 px deep.
    cairo_curve_to(cr, kCx - s.neckHalf, top + 14, kCx + s.neckHalf, top + 14, kCx + s.neckHalf,
                   top);
  } else {
    cairo_move_to(cr, kCx - s.neckHalf, top);
    cairo_line_to(cr, kCx, s.vDepth);
    cairo_line_to(cr, kCx + s.neckHalf, top);
  }
  cairo_close_path(cr);
}

// The body is filled without a hole at the neck. The skin, shirt and tie layers are laid over the
// jacket afterwards and cover the opening, so they must use the same Suit and come later in the
// stack.
void DrawJacket(Canvas* page, const Suit& s) {
  cairo_t* cr = page->Cr();
  BodyPath(cr, s);
  page->FillVertical(s.shoulderY - 20, 256, Grey(0.97), Grey(0.74));
  // Shade toward the arms.
  for (int side = -1; side <= 1; side += 2)
    page->Glow(kCx + side * (s.shoulderHalf + 10), 250, 44, Grey(0.4, 0.35));
  const bool lapels = !s.female || s.neckline == 0;
  if (lapels) {
    for (int side = -1; side <= 1; side += 2) {
      const double top = s.shoulderY - 16;
      cairo_move_to(cr, kCx + side * s.neckHalf, top);
      cairo_line_to(cr, kCx + side * (s.neckHalf + s.lapel), s.shoulderY + 8);
      cairo_line_to(cr, kCx + side * (s.neckHalf + s.lapel - 6), s.shoulderY + 14);
      cairo_line_to(cr, kCx + side * (s.neckHalf + s.lapel * 0.6), s.shoulderY + 22);
      cairo_line_to(cr, kCx + side * 3, s.vDepth + 4);
      cairo_line_to(cr, kCx, s.vDepth);
      cairo_close_path(cr);
      SetColour(cr, Grey(1, 0.55));
      // Keeps the lapel's outline so that the Stroke after it can trace the same shape.
      cairo_fill_preserve(cr);
      Stroke(cr, Grey(0.6), 1.6);
    }
  } else {
    OpeningPath(cr, s);
    Stroke(cr, Grey(0.62), 2.4);
  }
  // Buttons: one row down the middle, or two for a double-breasted coat.
  const bool twoRows = !s.female && s.neckline == 1;
  // Buttons start 10 px under the neckline and stop at the page's edge: a vDepth of 226 leaves
  // room for rows at 236 and 252, one of 240 for a single row at 250, and from 246 down there are
  // none.
  for (double y = s.vDepth + 10; y < 256; y += 16)
    for (int side = -1; side <= 1; side += 2) {
      // A single row sits on the middle line, so it is drawn on the first pass only; a second
      // would lay the same button on top of it.
      if (!twoRows && side > 0) continue;
      cairo_arc(cr, kCx + (twoRows ? side * 12 : 0), y, 2.6, 0, 2 * M_PI);
      SetColour(cr, Grey(0.5));
      cairo_fill(cr);
    }
}

// The neck (and, in a low neckline, the skin below it).
void DrawSkin(Canvas* page, const Suit& s) {
  cairo_t* cr = page->Cr();
  const double top = kCy + 36;
  // The neck starts at 146, well above any chin (176 to 185), and the face laid over it later
  // hides the join. It ends 6 px inside the opening, so no gap shows between them: with shoulderY
  // at 200 it reaches 190 and the opening starts at 184.
  cairo_rectangle(cr, kCx - s.neckHalf + 2, top, 2 * s.neckHalf - 4, s.shoulderY - 10 - top);
  page->FillVertical(top, s.shoulderY, Grey(0.62), Grey(0.95));
  OpeningPath(cr, s);
  page->FillVertical(s.shoulderY - 18, s.vDepth, Grey(0.9), Grey(1));
}

// A man's shirt fills the opening and adds a collar. A woman's blouse covers only part of it, so
// that the skin layer beneath shows above the band.
void DrawShirt(Canvas* page, const Suit& s) {
  cairo_t* cr = page->Cr();
  const double top = s.shoulderY - 16;
  if (!s.female) {
    OpeningPath(cr, s);
    page->FillVertical(top, s.vDepth, Grey(1), Grey(0.86));
    // The collar's two wings around the neck.
    for (int side = -1; side <= 1; side += 2) {
      cairo_move_to(cr, kCx + side * (s.neckHalf + 2), top - 10);
      cairo_line_to(cr, kCx + side * (s.neckHalf + 4), top + 6);
      cairo_line_to(cr, kCx + side * 2, top + 16);
      cairo_line_to(cr, kCx + side * (s.neckHalf - 6), top - 4);
      cairo_close_path(cr);
      SetColour(cr, Grey(1));
      cairo_fill_preserve(cr);
      Stroke(cr, Grey(0.7), 1.2);
    }
    return;
  }
  // A blouse: its edge along the neckline, or a band across a low one.
  cairo_save(cr);
  // The bands below are plain rectangles as wide as the page; this clip gives them the neckline's
  // shape.
  OpeningPath(cr, s);
  cairo_clip(cr);
  if (s.neckline == 2) {
    cairo_rectangle(cr, 0, top - 20, 256, 60);
  } else {
    // The lowest point of the neckline, round or V.
    const double lowest = s.neckline == 1 ? top + 0.75 * (s.vDepth - 10 - top) : s.vDepth;
    // The band starts 16 px above the neckline's lowest point. A round one reaches three quarters
    // of the way to its control points: from a top of 184 with vDepth 236 that is 184 + 0.75 * 42
    // = 215.5, so the band starts at 199.5.
    cairo_rectangle(cr, 0, lowest - 16, 256, 40);
  }
  page->FillVertical(top, s.vDepth, Grey(1), Grey(0.88));
  // The high collar stands above the opening, so the clip must go before it is drawn.
  cairo_restore(cr);
  if (s.neckline == 2) {
    // A high collar round the neck.
    cairo_rectangle(cr, kCx - s.neckHalf - 1, top - 12, 2 * s.neckHalf + 2, 14);
    page->FillVertical(top - 12, top + 2, Grey(1), Grey(0.9));
  }
}

// For men this is the tie; for women the same layer carries the jewellery. The pattern number
// picks the variant in both cases.
void DrawTie(Canvas* page, const Suit& s) {
  cairo_t* cr = page->Cr();
  const double top = s.shoulderY - 16;
  if (!s.female) {
    cairo_save(cr);
    OpeningPath(cr, s);
    // The blade is drawn right down to the page's bottom edge, and this clip ends it at the point
    // of the V, where the jacket closes over it.
    cairo_clip(cr);
    cairo_move_to(cr, kCx - 7, top + 2);
    cairo_line_to(cr, kCx + 7, top + 2);
    cairo_line_to(cr, kCx + 5, top + 12);
    cairo_line_to(cr, kCx + 11, 256);
    cairo_line_to(cr, kCx - 11, 256);
    cairo_line_to(cr, kCx - 5, top + 12);
    cairo_close_path(cr);
    page->FillVertical(top, 256, Grey(1), Grey(0.84));
    // Stripes, dots or plain, in grey: the tint keeps the pattern.
    cairo_move_to(cr, kCx - 11, top + 2);
    cairo_line_to(cr, kCx + 11, top + 2);
    cairo_line_to(cr, kCx + 11, 256);
    cairo_line_to(cr, kCx - 11, 256);
    cairo_close_path(cr);
    // A clip narrows the one already in force, so the pattern is held to the opening as well as to
    // this strip. The restore further down lifts both.
    cairo_clip(cr);
    // 1 is dark stripes, 3 white ones and 2 dots. Patterns 0 and 4 match neither branch and stay
    // plain.
    if (s.pattern == 1 || s.pattern == 3) {
      // Each stripe climbs 12 px from left to right, so the loop goes past 256 to keep the bottom
      // edge covered. All stripes gather in one path and are stroked once after the loop.
      for (double y = top; y < 270; y += 9) {
        cairo_move_to(cr, kCx - 14, y + 6);
        cairo_line_to(cr, kCx + 14, y - 6);
      }
      Stroke(cr, Grey(s.pattern == 1 ? 0.6 : 1.0, 0.8), 2.2);
    } else if (s.pattern == 2) {
      for (double y = top + 16; y < 256; y += 8)
        for (double x = kCx - 8; x <= kCx + 8; x += 8) {
          cairo_arc(cr, x + (int(y) % 16 == 0 ? 4 : 0), y, 1.3, 0, 2 * M_PI);
          SetColour(cr, Grey(0.6));
          cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // The lower edge of the knot, at the height where the tie is narrowest. It is drawn after the
    // restore, free of the clips.
    cairo_move_to(cr, kCx - 5, top + 12);
    cairo_line_to(cr, kCx + 5, top + 12);
    Stroke(cr, Grey(0.66), 1);
    return;
  }
  // Women wear jewellery here, tinted white: in its own colours.
  const Colour gold{0.86, 0.7, 0.3, 1};
  const Colour silver{0.8, 0.82, 0.86, 1};
  // dip is the height of the chain's control points, not of its lowest link. With top at 184 and
  // vDepth at 226 it is min(212, 214) = 212, and the chain, starting at 186, comes down to 205.5.
  // A high neckline gets a much shallower one.
  const double y0 = top + 2, dip = s.neckline == 2 ? top + 10 : std::min(s.vDepth - 14, top + 30);
  auto chainPath = [&]() {
    cairo_move_to(cr, kCx - s.neckHalf - 2, y0);
    cairo_curve_to(cr, kCx - s.neckHalf + 2, dip, kCx + s.neckHalf - 2, dip, kCx + s.neckHalf + 2,
                   y0);
  };
  switch (s.pattern) {
    case 0:  // pearls
      for (int i = 0; i <= 12; ++i) {
        // Thirteen pearls at equal steps of t along the curve that chainPath draws, worked out by
        // hand because each needs its own centre. The points here repeat those of chainPath, so a
        // change to one belongs in the other.
        const double t = i / 12.0, u = 1 - t;
        const double x =
            u * u * u * (kCx - s.neckHalf - 2) + 3 * u * u * t * (kCx - s.neckHalf + 2) +
            3 * u * t * t * (kCx + s.neckHalf - 2) + t * t * t * (kCx + s.neckHalf + 2);
        const double y =
            u * u * u * y0 + 3 * u * u * t * dip + 3 * u * t * t * dip + t * t * t * y0;
        page->Glow(x, y, 3.2, {0.98, 0.97, 0.94, 1});
        page->Glow(x - 0.8, y - 0.8, 1.4, {1, 1, 1, 1});
      }
      break;
    case 1:  // a gold chain and pendant
    case 3:  // a silver one
      chainPath();
      Stroke(cr, s.pattern == 1 ? gold : silver, 1.2);
      cairo_arc(cr, kCx, dip - 6 + 5, 4, 0, 2 * M_PI);
      SetColour(cr, s.pattern == 1 ? gold : silver);
      cairo_fill(cr);
      cairo_arc(cr, kCx, dip - 6 + 5, 2, 0, 2 * M_PI);
      SetColour(cr, s.pattern == 1 ? Colour{0.2, 0.45, 0.7, 1} : Colour{0.6, 0.15, 0.25, 1});
      cairo_fill(cr);
      break;
    case 2: {  // beads
      chainPath();
      const double beads[] = {0.1, 6};
      cairo_set_dash(cr, beads, 2, 0);
      Stroke(cr, {0.2, 0.5, 0.55, 1}, 4.5);
      // The dash stays set in the context and Stroke does not reset it, so it is cleared here to
      // keep later lines whole.
      cairo_set_dash(cr, nullptr, 0, 0);
      break;
    }
    default:  // a brooch on the left breast
      page->Glow(kCx - 44, s.shoulderY + 20, 7, gold);
      page->Glow(kCx - 44, s.shoulderY + 20, 3, {0.7, 0.1, 0.2, 1});
      break;
  }
}

// --- Hair -----------------------------------------------------------------------------

// The hair's cap over the top of the head down to the temples, with a
// hairline across the forehead: `fringe` is how far down it comes (0 high,
// 1 low) and `sweep` leans it to one side.
void CapPath(cairo_t* cr, double volume, double fringe, double sweep, double sides) {
  // Even with no volume the cap is 52 px to each side and, its centre being 2 px higher than the
  // head's, 64 px above kCy. The largest face is 52 and 63, so no skull shows past the hair.
  const double rx = 52 + volume * 0.5, ry = 62 + volume;
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, kCx, kCy - 2);
  cairo_scale(cr, rx, ry);
  // The arc goes 0.12 radians beyond the half circle at each end, which brings the hair about 7 px
  // below the ellipse's centre before it turns in toward the temples.
  cairo_arc(cr, 0, 0, 1, M_PI - 0.12, 2 * M_PI + 0.12);
  cairo_restore(cr);
  // A fringe of 0 puts the hairline at 66 and one of 1 at 90, a little above the brows at about
  // 91.
  const double line = kCy - 44 + fringe * 24;
  cairo_line_to(cr, kCx + 48, kCy + sides);
  cairo_curve_to(cr, kCx + 46, kCy - 20, kCx + 40 + sweep * 10, line - 4, kCx + 20 + sweep * 20,
                 line + sweep * 6);
  cairo_curve_to(cr, kCx + sweep * 16, line - 6 - fringe * 6, kCx - 30, line + 2 - sweep * 6,
                 kCx - 42, kCy - 22);
  cairo_line_to(cr, kCx - 48, kCy + sides);
  cairo_close_path(cr);
}

// Fills whatever path is current, light at top and darker at bottom. Callers pass the rough extent
// of their own shape so that every piece gets the full range of shade.
void HairShade(Canvas* page, double top, double bottom) {
  page->FillVertical(top, bottom, Grey(0.98), Grey(0.72));
}

// Strands: a few light and dark lines over the cap.
void Strands(cairo_t* cr, std::mt19937* r, double ry) {
  for (int i = 0; i < 9; ++i) {
    // With y pointing down, these angles cover the upper side of the cap and stop short of its two
    // ends, so the strands start on the crown and run down toward the forehead.
    const double a = Uniform(r, M_PI * 1.1, M_PI * 1.9);
    const double x0 = kCx + std::cos(a) * 40, y0 = kCy - 2 + std::sin(a) * ry * 0.9;
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + Uniform(r, -10, 10), y0 + 8, kCx + std::cos(a) * 30, kCy - 30,
                   kCx + std::cos(a) * 34 + Uniform(r, -6, 6), kCy - 22);
    Stroke(cr, i % 2 ? Grey(0.62, 0.45) : Grey(1, 0.35), 1.3);
  }
}

// The style comes from the number, while the seed from the name varies only the volume and the
// strands. Styles 2 and 4 are bald, 3 is fuller with a moustache, 5 is curly, and 0 and 1 differ
// in fringe and sweep.
void DrawMaleHair(Canvas* page, int variety) {
  cairo_t* cr = page->Cr();
  std::mt19937 r = Random(Named("m_hair_%d", variety));
  const double volume = Uniform(&r, 0, 5);
  // Variety 4 goes only with its own faces: bald on top, with a beard.
  const int kStyles[] = {0, 1, 2, 3, 5};
  // Variety 4 is taken out of the cycle, so style 3, which would be its turn, is first seen at 9:
  // 8 % 5 = 3. Variety 5 takes the last entry, style 5, and 6 starts over.
  const int style = variety == 4 ? 4 : kStyles[(variety - 1) % 5];
  if (style == 2 || style == 4) {
    // Bald on top: the sides round the ears, and a fringe of thin hair.
    for (int side = -1; side <= 1; side += 2) {
      cairo_move_to(cr, kCx + side * 44, kCy - 30);
      cairo_curve_to(cr, kCx + side * 58, kCy - 26, kCx + side * 57, kCy + 4, kCx + side * 50,
                     kCy + 12);
      cairo_line_to(cr, kCx + side * 45, kCy + 8);
      cairo_curve_to(cr, kCx + side * 47, kCy - 6, kCx + side * 46, kCy - 20, kCx + side * 40,
                     kCy - 28);
      cairo_close_path(cr);
      HairShade(page, kCy - 30, kCy + 12);
    }
  } else {
    const double fringe = style == 1 ? 0.3 : style == 5 ? 0.1 : 0.05;
    const double sweep = style == 1 ? 0.9 : style == 3 ? -0.6 : 0.3;
    CapPath(cr, style == 3 ? volume + 6 : volume, fringe, sweep, 0);
    HairShade(page, kCy - 70, kCy + 4);
    if (style == 5) {
      // Curls along the outline.
      for (double a = M_PI * 0.95; a <= M_PI * 2.05; a += 0.16) {
        // Steps of 0.16 radians put the curls some 8 to 11 px apart. They are 14 px across, so
        // each overlaps the last and no gaps open along the edge.
        cairo_arc(cr, kCx + std::cos(a) * 53, kCy - 2 + std::sin(a) * (64 + volume), 7, 0,
                  2 * M_PI);
        SetColour(cr, Grey(0.9));
        cairo_fill(cr);
        // A dark arc along the curl's lower edge only. It is drawn before the next curl, which
        // then covers part of it and so seems to lie in front.
        cairo_arc(cr, kCx + std::cos(a) * 53, kCy - 2 + std::sin(a) * (64 + volume), 7, M_PI * 0.2,
                  M_PI * 0.9);
        Stroke(cr, Grey(0.65, 0.6), 1.2);
      }
    } else {
      Strands(cr, &r, 62 + volume);
    }
  }
  // Both styles get the moustache; the full beard is for style 4 alone.
  if (style == 4 || style == 3) {
    // A beard along the jaw, open round the mouth, and a moustache.
    const double chin = kCy + 74;
    if (style == 4) {
      cairo_move_to(cr, kCx - 50, kCy + 6);
      // The beard's lower edge comes to 190, beyond the lowest chin at 185. Its upper edge passes
      // the middle at 160, under the lowest lip, which ends at about 156, so the mouth stays clear
      // on every face.
      cairo_curve_to(cr, kCx - 50, kCy + 50, kCx - 32, chin + 4, kCx, chin + 6);
      cairo_curve_to(cr, kCx + 32, chin + 4, kCx + 50, kCy + 50, kCx + 50, kCy + 6);
      cairo_line_to(cr, kCx + 42, kCy + 8);
      cairo_curve_to(cr, kCx + 40, kCy + 44, kCx + 22, kCy + 50, kCx, kCy + 50);
      cairo_curve_to(cr, kCx - 22, kCy + 50, kCx - 40, kCy + 44, kCx - 42, kCy + 8);
      cairo_close_path(cr);
      HairShade(page, kCy, chin + 6);
    }
    cairo_move_to(cr, kCx - 18, kCy + 38);
    cairo_curve_to(cr, kCx - 10, kCy + 28, kCx + 10, kCy + 28, kCx + 18, kCy + 38);
    cairo_curve_to(cr, kCx + 8, kCy + 34, kCx - 8, kCy + 34, kCx - 18, kCy + 38);
    cairo_close_path(cr);
    HairShade(page, kCy + 28, kCy + 38);
  }
}

// Women's hair comes in two layers of the same variety: what falls behind
// the head and shoulders, and what frames the face.
int FemaleStyle(int variety) { return (variety - 1) % 5; }

// Drawn into its own layer, which goes under all the others. The style comes from FemaleStyle just
// as in DrawFemaleHair, so the same variety number must be given to both or the back won't match
// the front.
void DrawFemaleHairBack(Canvas* page, int variety) {
  cairo_t* cr = page->Cr();
  std::mt19937 r = Random(Named("f_hairback_%d", variety));
  const int style = FemaleStyle(variety);
  const double width = Uniform(&r, 64, 74);
  if (style == 3) {
    // A bun high at the back.
    cairo_arc(cr, kCx + 6, kCy - 62, 22, 0, 2 * M_PI);
    HairShade(page, kCy - 84, kCy - 40);
    return;
  }
  // The height at which the hair ends: long for style 0, shoulder length for 1, a bob for 2, and
  // in between for the curls of 4. The bun has already returned by now.
  const double bottom = style == 0   ? Uniform(&r, 224, 246)
                        : style == 1 ? Uniform(&r, 176, 190)
                        : style == 2 ? kCy + 50
                                     : Uniform(&r, 200, 214);
  cairo_new_path(cr);
  cairo_move_to(cr, kCx - width, bottom);
  cairo_curve_to(cr, kCx - width - 12, kCy + 20, kCx - width - 10, kCy - 80, kCx, kCy - 76);
  cairo_curve_to(cr, kCx + width + 10, kCy - 80, kCx + width + 12, kCy + 20, kCx + width, bottom);
  // The hem runs from right to left in steps of 16 px and may pass the left corner: a width of 70
  // takes nine scallops, 144 px for 140. Closing the path joins the end to the start.
  if (style == 4) {
    // Curls: a scalloped hem.
    for (double x = kCx + width; x > kCx - width; x -= 16)
      cairo_curve_to(cr, x - 4, bottom + 10, x - 12, bottom + 10, x - 16, bottom);
  } else {
    cairo_curve_to(cr, kCx + width * 0.5, bottom + 8, kCx - width * 0.5, bottom + 8, kCx - width,
                   bottom);
  }
  cairo_close_path(cr);
  page->FillVertical(kCy - 80, bottom, Grey(0.92), Grey(0.66));
}

// The cap, two locks beside the face and the strands. Style 3 has its hair up in the bun, so it
// goes without the locks.
void DrawFemaleHair(Canvas* page, int variety) {
  cairo_t* cr = page->Cr();
  std::mt19937 r = Random(Named("f_hair_%d", variety));
  const int style = FemaleStyle(variety);
  const double volume = Uniform(&r, 4, 10);
  // Style 2 has a deep fringe ending at about 86, just over the brows, and style 3 one brushed
  // high. Only the remaining styles take a random draw here, so the strands' numbers start from a
  // different point for them.
  const double fringe = style == 2 ? 0.85 : style == 3 ? 0.2 : Uniform(&r, 0.3, 0.55);
  const double sweep = style == 0 ? 0.9 : style == 1 ? -0.7 : 0.0;
  // The sides reach 12 px below the head's centre, against 0 for men, which lets the cap run into
  // the locks.
  CapPath(cr, volume, fringe, sweep, 12);
  HairShade(page, kCy - 72, kCy + 12);
  if (style != 3) {
    // Locks framing the face down past the cheeks.
    const double length = style == 2 ? 46 : 58;
    for (int side = -1; side <= 1; side += 2) {
      cairo_move_to(cr, kCx + side * 40, kCy - 30);
      cairo_curve_to(cr, kCx + side * 60, kCy - 10, kCx + side * 58, kCy + length - 10,
                     kCx + side * 54, kCy + length);
      cairo_line_to(cr, kCx + side * 46, kCy + length - 6);
      cairo_curve_to(cr, kCx + side * 48, kCy + 10, kCx + side * 46, kCy - 10, kCx + side * 36,
                     kCy - 24);
      cairo_close_path(cr);
      HairShade(page, kCy - 30, kCy + length);
    }
  }
  Strands(cr, &r, 62 + volume);
}

// --- Glasses and earrings ---------------------------------------------------------------

void DrawGlasses(Canvas* page, int variety, bool female) {
  cairo_t* cr = page->Cr();
  const int style = (variety - 1) % 4;
  // Black, tortoiseshell, thin gold and thin steel frames.
  const Colour frames[4] = {
      {0.1, 0.1, 0.12, 1}, {0.42, 0.24, 0.12, 1}, {0.78, 0.62, 0.3, 1}, {0.5, 0.55, 0.62, 1}};
  const Colour frame = frames[style];
  const double width = style < 2 ? 3.2 : 1.6;
  // Half the size of a lens. At 16 wide and 21 px off the middle, a man's lens runs from 5 to 37
  // px, leaving 10 px for the bridge; a woman's leaves 12.
  const double w = female ? 15 : 16, h = style == 2 ? 12 : 11;
  for (int side = -1; side <= 1; side += 2) {
    const double x = kCx + side * kEyeDx;
    if (style == 2) {
      EllipsePath(cr, x, kEyeY + 2, w, h);
    } else {
      cairo_new_path(cr);
      page->RoundedPath(x - w, kEyeY + 2 - h, 2 * w, 2 * h, style == 3 ? 3 : 6);
    }
    // A faint blue at 0.14 opacity, so the eyes show through the lens. The path is kept for the
    // frame, which is stroked over the edge of the glass.
    SetColour(cr, {0.85, 0.92, 1, 0.14});
    cairo_fill_preserve(cr);
    Stroke(cr, frame, width);
    // The arm back to the ear.
    cairo_move_to(cr, x + side * w, kEyeY - 2);
    // Both arms end 50 px from the middle, close to where the sides of the head lie on every face.
    cairo_line_to(cr, kCx + side * 50, kEyeY + 2);
    Stroke(cr, frame, width * 0.8);
  }
  cairo_move_to(cr, kCx - kEyeDx + w, kEyeY);
  cairo_curve_to(cr, kCx - 3, kEyeY - 4, kCx + 3, kEyeY - 4, kCx + kEyeDx - w, kEyeY);
  Stroke(cr, frame, width * 0.8);
}

// Hung at fixed points that suit all the women's faces: 46 px off the middle, where ear centres
// range from 42 to 46, and at 128, near the bottom of the lobes. The kinds repeat after five
// varieties.
void DrawEarrings(Canvas* page, int variety) {
  cairo_t* cr = page->Cr();
  const double y = kEyeY + 25;
  const Colour gold{0.88, 0.72, 0.32, 1};
  for (int side = -1; side <= 1; side += 2) {
    const double x = kCx + side * 46;
    switch ((variety - 1) % 5) {
      case 0:  // gold studs
        page->Glow(x, y, 3.6, gold);
        break;
      case 1:  // pearls
        page->Glow(x, y + 1, 4.2, {0.97, 0.96, 0.92, 1});
        break;
      case 2:  // hoops
        // The centre is one radius below the lobe, so the hoop's top touches the point it hangs
        // from.
        cairo_arc(cr, x, y + 7, 7, 0, 2 * M_PI);
        Stroke(cr, gold, 1.8);
        break;
      case 3:  // drops with a stone
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + 8);
        Stroke(cr, gold, 1.2);
        page->Glow(x, y + 11, 3.6, {0.2, 0.5, 0.35, 1});
        break;
      default:  // silver studs
        page->Glow(x, y, 3.4, {0.84, 0.86, 0.9, 1});
        break;
    }
  }
}

// The name must already carry its .dds ending; only the folders are added here.
void SaveLayer(Output* out, const char* folder, const std::string& name, const Canvas& page) {
  SavePicture(out, std::string("bitmaps/ministers/") + folder + "/" + name, page);
}

}  // namespace

void MakePortraits(Output* out, const std::string& coloursFile) {
  // Read once for both sexes. Each part is then drawn for varieties 1 up to its count, and those
  // numbers pick the measures as well as the file name, so raising a count adds files and leaves
  // the earlier ones as they were.
  std::map<std::string, int> counts = ReadVarieties(coloursFile);
  // A part the file does not count is still asked for as variety 1.
  auto count = [&counts](const char* key) { return std::max(1, counts[key]); };
  for (int female = 0; female < 2; ++female) {
    const char* prefix = female ? "female" : "male";
    const char letter = female ? 'f' : 'm';
    const std::string faces = std::string(prefix) + "/faces";
    for (int v = 1; v <= count(female ? "female_faces" : "male_faces"); ++v) {
      // One Face serves the skin, the whites and the eyes, which keeps the three layers in line
      // when they are stacked.
      const Face face = FaceOf(Named(female ? "f_face_%d" : "m_face_%d", v), female);
      Canvas skin(256, 256), whites(256, 256), eyes(256, 256);
      DrawFace(&skin, face);
      DrawWhites(&whites, face);
      DrawEyes(&eyes, face);
      SaveLayer(out, faces.c_str(), Named(female ? "f_face_%d.dds" : "m_face_%d.dds", v), skin);
      SaveLayer(out, faces.c_str(), Named(female ? "f_whites_%d.dds" : "m_whites_%d.dds", v),
                whites);
      SaveLayer(out, faces.c_str(), Named(female ? "f_eyes_%d.dds" : "m_eyes_%d.dds", v), eyes);
    }
    const std::string suits = std::string(prefix) + "/suits";
    for (int v = 1; v <= count(female ? "female_suits" : "male_suits"); ++v) {
      // The four layers share one Suit for the same reason: the skin, shirt and tie must fit the
      // opening of this jacket.
      const Suit suit = SuitOf(Named(female ? "f_suit_%d" : "m_suit_%d", v), female, v);
      Canvas jacket(256, 256), skin(256, 256), shirt(256, 256), tie(256, 256);
      DrawJacket(&jacket, suit);
      DrawSkin(&skin, suit);
      DrawShirt(&shirt, suit);
      DrawTie(&tie, suit);
      const std::string n = std::to_string(v) + ".dds";
      SaveLayer(out, suits.c_str(), std::string(1, letter) + "_jacket_" + n, jacket);
      SaveLayer(out, suits.c_str(), std::string(1, letter) + "_skin_" + n, skin);
      SaveLayer(out, suits.c_str(), std::string(1, letter) + "_shirt_" + n, shirt);
      SaveLayer(out, suits.c_str(), std::string(1, letter) + "_tie_" + n, tie);
    }
    const std::string hairFolder = std::string(prefix) + "/hair";
    for (int v = 1; v <= count(female ? "female_hair" : "male_hair"); ++v) {
      Canvas hair(256, 256);
      if (female) {
        // The back layer is saved under the same number as the front, since the two belong
        // together.
        Canvas back(256, 256);
        DrawFemaleHairBack(&back, v);
        DrawFemaleHair(&hair, v);
        SaveLayer(out, hairFolder.c_str(), Named("f_hairback_%d.dds", v), back);
      } else {
        DrawMaleHair(&hair, v);
      }
      SaveLayer(out, hairFolder.c_str(), Named(female ? "f_hair_%d.dds" : "m_hair_%d.dds", v),
                hair);
    }
    const std::string glassesFolder = std::string(prefix) + "/glasses";
    for (int v = 1; v <= count(female ? "female_glasses" : "male_glasses"); ++v) {
      Canvas glasses(256, 256);
      DrawGlasses(&glasses, v, female);
      SaveLayer(out, glassesFolder.c_str(),
                Named(female ? "f_glasses_%d.dds" : "m_glasses_%d.dds", v), glasses);
    }
    if (female) {
      // Earrings are listed with the faces they hang from.
      for (int v = 1; v <= count("female_earrings"); ++v) {
        Canvas earrings(256, 256);
        DrawEarrings(&earrings, v);
        SaveLayer(out, faces.c_str(), Named("f_earrings_%d.dds", v), earrings);
      }
    }
  }
}

}  // namespace artgen

namespace artgen {

namespace {

// The layer multiplied by the colour, as the engine tints a sprite, laid
// over the page.
void LayTinted(Canvas* page, const Canvas& layer, const Colour& colour) {
  // The layer's own pixels are changed in place even though it is passed as const, so a layer can
  // be tinted only once; a second call would multiply the colours again.
  cairo_surface_t* surface = layer.Surface();
  // Cairo must finish any pending drawing before the pixels are touched directly, and be told
  // afterwards that they changed, which is what the mark_dirty call is for.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const double tint[3] = {colour.b, colour.g, colour.r};  // premultiplied BGRA in memory
  for (int y = 0; y < layer.Height(); ++y) {
    // The stride counts bytes and may exceed the width times four, so it is added to the byte
    // pointer before the cast.
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < layer.Width(); ++x) {
      uint32_t pixel = row[x];
      // Alpha is carried over as it is; the tint changes colour only.
      uint32_t out = pixel & 0xff000000u;
      for (int c = 0; c < 3; ++c) {
        const uint32_t level = (pixel >> (8 * c)) & 0xffu;
        // A level of 200 under a tint of 0.5 becomes 100. Tints must stay within 0 to 1: then no
        // channel exceeds its alpha, as premultiplied pixels require, and none spills into the
        // bits of the next.
        out |= uint32_t(std::lround(level * tint[c])) << (8 * c);
      }
      row[x] = out;
    }
  }
  cairo_surface_mark_dirty(surface);
  cairo_set_source_surface(page->Cr(), surface, 0, 0);
  cairo_paint(page->Cr());
}

}  // namespace

// Paints a whole portrait by the same drawing functions that make the files, building each Face
// and Suit from the same names, so it shows what the stacked layers would. The variety numbers in
// the look count from 1.
void DrawPortrait(Canvas* page, const PortraitLook& look) {
  const bool female = look.female;
  const Face face = FaceOf(Named(female ? "f_face_%d" : "m_face_%d", look.face), female);
  const Suit suit = SuitOf(Named(female ? "f_suit_%d" : "m_suit_%d", look.suit), female, look.suit);
  const Colour white{1, 1, 1, 1};
  // In the widget's order: hair behind, jacket, neck, shirt, tie, face,
  // the whites and the eyes, hair, glasses, earrings.
  auto lay = [page](const Colour& colour, auto draw) {
    // A new layer for each part, because LayTinted alters the one it is given.
    Canvas layer(256, 256);
    draw(&layer);
    LayTinted(page, layer, colour);
  };
  if (female) lay(look.hairColour, [&](Canvas* c) { DrawFemaleHairBack(c, look.hair); });
  lay(look.jacket, [&](Canvas* c) { DrawJacket(c, suit); });
  lay(look.skin, [&](Canvas* c) { DrawSkin(c, suit); });
  lay(look.shirt, [&](Canvas* c) { DrawShirt(c, suit); });
  // The jewellery has its own colours, which white leaves unchanged; only a man's tie takes the
  // look's colour.
  lay(female ? white : look.tie, [&](Canvas* c) { DrawTie(c, suit); });
  // The face goes over the neck and collar so that the chin hides where the neck begins.
  lay(look.skin, [&](Canvas* c) { DrawFace(c, face); });
  lay(white, [&](Canvas* c) { DrawWhites(c, face); });
  lay(look.eyes, [&](Canvas* c) { DrawEyes(c, face); });
  lay(look.hairColour, [&](Canvas* c) {
    if (female) {
      DrawFemaleHair(c, look.hair);
    } else {
      DrawMaleHair(c, look.hair);
    }
  });
  // A number of 0 means no glasses, and the layer is left out.
  if (look.glasses > 0) lay(white, [&](Canvas* c) { DrawGlasses(c, look.glasses, female); });
  // The earrings follow the number of the face, not one of their own: face 7 gives 6 % 5 = 1, the
  // pearls.
  if (female) lay(white, [&](Canvas* c) { DrawEarrings(c, look.face); });
}

}  // namespace artgen
