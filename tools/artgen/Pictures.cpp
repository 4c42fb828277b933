// The interface pictures: framework pieces white or grey on alpha for the
// engine to tint, each laid out in the cells, quarters or regions the widget
// that draws it cuts it into; the atlases; and the backdrops and report
// pictures drawn from the seed.
#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "ArtGen.h"
#include "Canvas.h"

namespace artgen {

namespace {

const Colour kWhite{1, 1, 1, 1};
const Colour kClear{0, 0, 0, 0};
const Colour kInk{0.10, 0.12, 0.16, 1};
// Icons drawn untinted on the light strips and frames: slate, and a deep
// blue under the mouse.
const Colour kSlate{0.24, 0.27, 0.32, 1};
const Colour kHoverBlue{0.09, 0.34, 0.64, 1};
// The light panel of the top strip (drawn untinted).
const Colour kStripTop{0.96, 0.965, 0.975, 1};
const Colour kStripBottom{0.84, 0.855, 0.88, 1};

const char kUi[] = "bitmaps/ui/";

void SaveUi(Output* out, const std::string& name, const Canvas& page) {
  SavePicture(out, kUi + name, page);
}

// Fork Awesome's code points for the glyphs the art uses.
enum : uint32_t {
  kGlyphHome = 0xf015,
  kGlyphCog = 0xf013,
  kGlyphChart = 0xf080,
  kGlyphUsers = 0xf0c0,
  kGlyphMoney = 0xf0d6,
  kGlyphGavel = 0xf0e3,
  kGlyphUniversity = 0xf19c,
  kGlyphGlobe = 0xf0ac,
  kGlyphHeart = 0xf004,
  kGlyphStar = 0xf005,
  kGlyphBolt = 0xf0e7,
  kGlyphLeaf = 0xf06c,
  kGlyphCar = 0xf1b9,
  kGlyphCap = 0xf19d,
  kGlyphMedkit = 0xf0fa,
  kGlyphShield = 0xf132,
  kGlyphBriefcase = 0xf0b1,
  kGlyphIndustry = 0xf275,
  kGlyphFlag = 0xf024,
  kGlyphChevronLeft = 0xf053,
  kGlyphTimes = 0xf00d,
  kGlyphTimesCircle = 0xf057,
  kGlyphCheck = 0xf00c,
  kGlyphUndo = 0xf0e2,
  kGlyphNews = 0xf1ea,
  kGlyphLine = 0xf201,
  kGlyphPie = 0xf200,
  kGlyphScale = 0xf24e,
  kGlyphBullhorn = 0xf0a1,
  kGlyphMicrophone = 0xf130,
  kGlyphBuilding = 0xf1ad,
  kGlyphTree = 0xf1bb,
  kGlyphPlane = 0xf072,
  kGlyphFire = 0xf06d,
  kGlyphLock = 0xf023,
  kGlyphPower = 0xf011,
  kGlyphFolderOpen = 0xf07c,
  kGlyphPlay = 0xf04b,
  kGlyphPlayCircle = 0xf144,
  kGlyphTrophy = 0xf091,
  kGlyphBook = 0xf02d,
  kGlyphUser = 0xf007,
  kGlyphQuestionCircle = 0xf059,
  kGlyphFlask = 0xf0c3,
  kGlyphHospital = 0xf0f8,
  kGlyphHandshake = 0xf2b5,
  kGlyphTruck = 0xf0d1,
  kGlyphPercent = 0xf295,
  kGlyphChild = 0xf1ae,
  kGlyphRoad = 0xf018,
  kGlyphTrain = 0xf238,
  kGlyphRecycle = 0xf1b8,
  kGlyphLightbulb = 0xf0eb,
  kGlyphTint = 0xf043,
  kGlyphWarning = 0xf071,
  kGlyphCutlery = 0xf0f5,
  kGlyphDiamond = 0xf219,
  kGlyphCalendar = 0xf073,
  kGlyphShareAlt = 0xf1e0,
  kGlyphCompass = 0xf14e,
  kGlyphPuzzle = 0xf12e,
  kGlyphCheckSquare = 0xf14a,
  kGlyphShip = 0xf21a,
  kGlyphAnchor = 0xf13d,
  kGlyphBank = 0xf19c,
  kGlyphGlass = 0xf000,
  kGlyphEye = 0xf06e,
  kGlyphCloud = 0xf0c2,
  kGlyphUnlock = 0xf09c,
  kGlyphPaw = 0xf1b0,
};

// --- Frames ---------------------------------------------------------------------

// A frame for the engine's nine-slice over a 4 x 4 grid: the corners are the
// four corner cells, and the edges and the middle are cut from one cell each
// and stretched, so everything along an edge is the same all the way (a
// flat fill, a rim and an inner line; no gradient that a stretch would
// smear). White or grey on alpha: the owner tints it.
void NineSlice(Output* out, const char* name, int32_t size, double radius, double rim,
               const Colour& edge, const Colour& fill, const Colour& line) {
  Canvas page(size, size);
  page.RoundedRect(0, 0, size, size, radius, edge);
  page.RoundedRect(rim, rim, size - 2 * rim, size - 2 * rim, radius - rim, fill);
  cairo_t* cr = page.Cr();
  const double inset = rim + 1.5;
  page.RoundedPath(inset, inset, size - 2 * inset, size - 2 * inset, radius - inset);
  cairo_set_source_rgba(cr, line.r, line.g, line.b, line.a);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  SaveUi(out, name, page);
}

void Frames(Output* out) {
  // Windows and dialogs: 32-pixel cells, drawn with 32-pixel corners.
  NineSlice(out, "window_background.dds", 128, 14, 2, {0.62, 0.64, 0.68, 1}, {0.95, 0.95, 0.96, 1},
            {1, 1, 1, 0.9});
  // Text buttons and labels: 16- and 8-pixel cells, drawn with 8-pixel
  // corners.
  NineSlice(out, "ui_general_textbutton.dds", 64, 12, 2, {0.58, 0.6, 0.64, 1}, kWhite,
            {1, 1, 1, 0.8});
  // The highlight under a check box's label and behind a slider: a faint
  // lightening of whatever it lies on, not a plate of its own.
  NineSlice(out, "19px_highlight.dds", 32, 6, 1, {1, 1, 1, 0.45}, {1, 1, 1, 0.3}, {1, 1, 1, 0.2});
  NineSlice(out, "19px_grey.dds", 32, 6, 1, {0.55, 0.55, 0.55, 1}, {0.78, 0.78, 0.78, 1},
            {0.88, 0.88, 0.88, 1});
}

// --- The interface atlas ---------------------------------------------------------

// The 512 x 256 atlas of 64-pixel cells, four rows of eight, counted row by
// row: the control panel's icon pairs (0-21, the second of each pair under
// the mouse), the capital (22), the value bar's pieces, the graph line and
// the time line's calendar (24), the effect arrows (25, 26, 30), the close
// cross and its highlight (27, 28) and the graph dot (29).
void Atlas(Output* out) {
  Canvas page(512, 256);
  auto centre = [](int cell, double* x, double* y) {
    *x = (cell % 8) * 64.0 + 32;
    *y = (cell / 8) * 64.0 + 32;
  };
  // Achievements, cabinet, dilemma, finance, security, next turn, options,
  // parties (and the pledge marker, 14), policies, polls, report: drawn
  // dark, since the panel shows them untinted on the light strip.
  const uint32_t panel[11] = {
      kGlyphTrophy, kGlyphUsers, kGlyphQuestionCircle, kGlyphMoney, kGlyphShield, kGlyphPlayCircle,
      kGlyphCog,    kGlyphFlag,  kGlyphGavel,          kGlyphPie,   kGlyphNews};
  double x, y;
  for (int cell = 0; cell < 22; ++cell) {
    centre(cell, &x, &y);
    page.Glyph(panel[cell / 2], x, y, 40, cell % 2 == 0 ? kSlate : kHoverBlue);
  }
  // The capital is tinted by whoever draws it, and so is the time line's
  // calendar, in the free corner of cell 24 (x 32-64, y 192-224).
  centre(22, &x, &y);
  page.Glyph(kGlyphDiamond, x, y, 42, kWhite);
  page.Glyph(kGlyphCalendar, 48, 208, 26, kWhite);

  // Cell 24 (x 0-64, y 192-256) holds three regions the bars and lines cut
  // out: the value bar's background (x 0-32, y 192-208) and fill (x 0-32,
  // y 208-224), each with a rounded cap in its first and last quarter, and
  // the graph line's strip (x 0-16, y 240-256), soft across and the same
  // all along.
  page.RoundedRect(0.5, 192.5, 31, 15, 7, {0.22, 0.23, 0.26, 0.8});
  page.RoundedRect(0.5, 208.5, 31, 15, 7, kWhite);
  page.RoundedPath(2, 210, 28, 4, 2);
  cairo_set_source_rgba(page.Cr(), 1, 1, 1, 0.6);
  cairo_fill(page.Cr());
  {
    cairo_t* cr = page.Cr();
    cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, 16, 0);
    cairo_pattern_add_color_stop_rgba(across, 0.06, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(across, 0.35, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(across, 0.65, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(across, 0.94, 1, 1, 1, 0);
    cairo_rectangle(cr, 0, 240, 16, 16);
    cairo_set_source(cr, across);
    cairo_fill(cr);
    cairo_pattern_destroy(across);
  }
  // The map's effect arrows: a bad, a good and a null effect's, each a
  // triangle pointing up (the line turns it) in the effect's colour with a
  // white rim, so it reads on a line of its own colour. They are drawn
  // untinted.
  const struct {
    int cell;
    Colour colour;
  } kArrows[] = {{25, {197 / 255.0, 34 / 255.0, 3 / 255.0, 1}},
                 {26, {78 / 255.0, 181 / 255.0, 6 / 255.0, 1}},
                 {30, {80 / 255.0, 80 / 255.0, 80 / 255.0, 1}}};
  for (const auto& arrow : kArrows) {
    centre(arrow.cell, &x, &y);
    cairo_t* cr = page.Cr();
    cairo_move_to(cr, x, y - 22);
    cairo_line_to(cr, x + 20, y + 16);
    cairo_line_to(cr, x - 20, y + 16);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 7);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, arrow.colour.r, arrow.colour.g, arrow.colour.b, arrow.colour.a);
    cairo_fill(cr);
  }
  centre(27, &x, &y);
  page.Glyph(kGlyphTimesCircle, x, y, 44, kSlate);
  centre(28, &x, &y);
  page.Glyph(kGlyphTimesCircle, x, y, 44, {0.78, 0.16, 0.14, 1});
  // The graph's dot, tinted with the line's colour.
  centre(29, &x, &y);
  page.RoundedRect(x - 24, y - 24, 48, 48, 24, kWhite);
  SaveUi(out, "ui_atlas1.dds", page);
}

// A square grid of 16 cells of 32 pixels; the help button is cells 6 and 7.
void SmallButtons(Output* out) {
  Canvas page(128, 128);
  page.Glyph(kGlyphQuestionCircle, 2 * 32 + 16, 48, 26, kSlate);
  page.Glyph(kGlyphQuestionCircle, 3 * 32 + 16, 48, 26, kHoverBlue);
  SaveUi(out, "smallbuttons.dds", page);
}

// Alpha 0 inside the circle the square holds, 1 outside, with a soft edge:
// the wipe multiplies the snapshot's alpha by it.
void CircularWipe(Output* out) {
  Canvas page(256, 256);
  page.Fill(kWhite);
  cairo_t* cr = page.Cr();
  cairo_pattern_t* hole = cairo_pattern_create_radial(128, 128, 112, 128, 128, 128);
  cairo_pattern_add_color_stop_rgba(hole, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(hole, 1, 0, 0, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_set_source(cr, hole);
  cairo_arc(cr, 128, 128, 128, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(hole);
  SaveUi(out, "circular_wipe.dds", page);
}

// --- Bars, read in quarters across ------------------------------------------------

// A bar whose start cap, middle and end cap are the first, second and last
// quarter of the width: one rounded shape across the whole picture, so the
// caps hold its rounded ends and the middle quarter is the same all along.
// `top` and `height` place it in the rows the widget reads.
void QuarterBar(Output* out, const char* name, int32_t width, int32_t height, double top,
                double barHeight, const Colour& from, const Colour& to, bool roundStart = true) {
  Canvas page(width, height);
  const double radius = barHeight / 2 - 0.5;
  if (roundStart) {
    page.RoundedPath(0.5, top, width - 1, barHeight, radius);
  } else {
    // Square where it meets the centre line, rounded at its far end.
    cairo_t* cr = page.Cr();
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, top);
    cairo_arc(cr, width - 0.5 - radius, top + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, width - 0.5 - radius, top + barHeight - radius, radius, 0, M_PI / 2);
    cairo_line_to(cr, 0, top + barHeight);
    cairo_close_path(cr);
  }
  page.FillVertical(top, top + barHeight, from, to);
  SaveUi(out, name, page);
}

void Bars(Output* out) {
  const Colour groove{0.2, 0.21, 0.24, 0.75};
  const Colour grooveLow{0.32, 0.33, 0.36, 0.75};
  const Colour light{1, 1, 1, 1};
  const Colour lightLow{0.82, 0.82, 0.82, 1};
  // Scroll bars: the track and the thumb, t x t caps from square quarters.
  QuarterBar(out, "ui_scrollbar.dds", 128, 32, 8, 16, groove, grooveLow);
  QuarterBar(out, "ui_scrollbar_slider.dds", 128, 32, 5, 22, light, lightLow);
  // The rounded progress bar reads rows 0 to 26 of 32 and 16-pixel quarters.
  QuarterBar(out, "ui_large_progbar_bg.dds", 64, 32, 1, 24, groove, grooveLow);
  QuarterBar(out, "ui_large_progbar.dds", 64, 32, 3, 20, light, lightLow);
  // The plus-minus bar: the background's caps are 32-pixel quarters; the
  // fill starts square at the centre and rounds off in its last half. Its
  // middle overlaps a cap by a pixel, so the groove is opaque (the groove's
  // colours as they fall on a light panel): a translucent one shows a seam.
  const Colour solidGroove{0.39, 0.4, 0.42, 1};
  const Colour solidGrooveLow{0.48, 0.49, 0.51, 1};
  QuarterBar(out, "ui_effect_bar_bg.dds", 128, 32, 1, 24, solidGroove, solidGrooveLow);
  QuarterBar(out, "ui_effect_bar.dds", 128, 32, 4, 18, light, lightLow, false);
  // The policy slider's groove, drawn untinted with 4-pixel caps.
  QuarterBar(out, "slider_bar.dds", 16, 16, 4, 8, {0.3, 0.33, 0.38, 1}, {0.5, 0.53, 0.58, 1});
  {
    // The election results' bars, tinted by party, in a 24-bit file.
    Canvas page(256, 16);
    cairo_rectangle(page.Cr(), 0, 0, 256, 16);
    page.FillVertical(0, 16, kWhite, {0.72, 0.72, 0.72, 1});
    SaveUi(out, "election_results_bar.bmp", page);
  }
}

// --- Small pieces -----------------------------------------------------------------

// The small marks beside an effect's name that say what kind of effect it
// is. Each is white, drawn in the top-left 22 x 22 of a 32 x 32 page (the
// strip reads u and v up to 0.6875), and tinted by the strip.
void EffectIcons(Output* out) {
  const Colour white{1, 1, 1, 1};
  {
    // Money: a coin seen from the front, a ring with a bar across it.
    Canvas page(32, 32);
    cairo_t* cr = page.Cr();
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, 2.5);
    cairo_arc(cr, 11, 11, 8.5, 0, 2 * M_PI);
    cairo_stroke(cr);
    page.RoundedRect(9.5, 5, 3, 12, 1.2, white);
    page.RoundedRect(6.5, 8, 9, 2.2, 1, white);
    page.RoundedRect(6.5, 12, 9, 2.2, 1, white);
    SaveUi(out, "effect_icon_income.dds", page);
  }
  {
    // Membership: two heads and shoulders, one behind the other.
    Canvas page(32, 32);
    cairo_t* cr = page.Cr();
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_arc(cr, 14.5, 6.5, 3.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 14.5, 17, 6, M_PI, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_arc(cr, 8, 9, 3.8, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 8, 20.5, 6.5, M_PI, 2 * M_PI);
    cairo_fill(cr);
    SaveUi(out, "effect_icon_membership.dds", page);
  }
  {
    // A minister: one head over a jacket with a tie.
    Canvas page(32, 32);
    cairo_t* cr = page.Cr();
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_arc(cr, 11, 6, 4.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, 3, 21.5);
    cairo_curve_to(cr, 3, 14, 6, 11.5, 11, 11.5);
    cairo_curve_to(cr, 16, 11.5, 19, 14, 19, 21.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(cr, 11, 12.5);
    cairo_line_to(cr, 12.8, 15);
    cairo_line_to(cr, 11, 20.5);
    cairo_line_to(cr, 9.2, 15);
    cairo_close_path(cr);
    cairo_fill(cr);
    SaveUi(out, "effect_icon_minister.dds", page);
  }
  {
    // A dilemma: a road that splits in two.
    Canvas page(32, 32);
    cairo_t* cr = page.Cr();
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 11, 20.5);
    cairo_line_to(cr, 11, 12);
    cairo_line_to(cr, 5, 5);
    cairo_move_to(cr, 11, 12);
    cairo_line_to(cr, 17, 5);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
      const double tipX = 11 + side * 8.5;
      cairo_move_to(cr, tipX, 2.5);
      cairo_line_to(cr, tipX - side * 5.5, 3.3);
      cairo_line_to(cr, tipX - side * 0.8, 8.2);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
    SaveUi(out, "effect_icon_dilemma.dds", page);
  }
  {
    // An event: a warning mark in a round-cornered triangle.
    Canvas page(32, 32);
    cairo_t* cr = page.Cr();
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 11, 2.5);
    cairo_line_to(cr, 20, 19.5);
    cairo_line_to(cr, 2, 19.5);
    cairo_close_path(cr);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    page.RoundedRect(9.8, 7.5, 2.4, 7, 1.1, white);
    cairo_arc(cr, 11, 17, 1.4, 0, 2 * M_PI);
    cairo_fill(cr);
    SaveUi(out, "effect_icon_event.dds", page);
  }
  {
    // A chart's marker for a game event: a burst with an exclamation mark
    // cut out of it, white for its owner to tint.
    Canvas page(64, 64);
    cairo_t* cr = page.Cr();
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    const int kPoints = 12;
    for (int i = 0; i < 2 * kPoints; ++i) {
      const double angle = M_PI * i / kPoints;
      const double r = (i % 2 == 0) ? 30.0 : 22.0;
      const double x = 32 + r * std::sin(angle);
      const double y = 32 - r * std::cos(angle);
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    page.RoundedRect(28.5, 14, 7, 24, 3.5, white);
    cairo_arc(cr, 32, 46, 4, 0, 2 * M_PI);
    cairo_fill(cr);
    SaveUi(out, "ui_popup_event.dds", page);
  }
}

void Knobs(Output* out) {
  {
    // The policy slider's handle fills (0, 0)-(93, 62) of 128 x 64, white
    // with a bevel for the blue gradient, and grip lines in the middle.
    Canvas page(128, 64);
    page.RoundedRect(1, 1, 92, 61, 16, {0.7, 0.7, 0.72, 1});
    page.RoundedPath(3, 3, 88, 57, 14);
    page.FillVertical(3, 60, kWhite, {0.86, 0.86, 0.88, 1});
    for (int i = -1; i <= 1; ++i)
      page.RoundedRect(46.5 + i * 10 - 2, 18, 4, 27, 2, {0.72, 0.72, 0.75, 1});
    SaveUi(out, "ui_policy_slider.dds", page);
  }
  {
    // The disc behind icons, tinted with a gradient by its owner.
    Canvas page(128, 128);
    cairo_arc(page.Cr(), 64, 64, 62, 0, 2 * M_PI);
    page.FillVertical(2, 126, kWhite, {0.86, 0.86, 0.86, 1});
    SaveUi(out, "ui_icon_base.dds", page);
  }
  {
    // The ring around a situation's disc.
    Canvas page(128, 128);
    cairo_t* cr = page.Cr();
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, 5);
    cairo_arc(cr, 64, 64, 59, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, 64, 64, 53, 0, 2 * M_PI);
    cairo_stroke(cr);
    SaveUi(out, "circ_highlight.dds", page);
  }
  {
    // Check box: a white box with a grey rim; its tick drawn over it.
    Canvas page(64, 64);
    page.RoundedRect(2, 2, 60, 60, 10, {0.5, 0.52, 0.56, 1});
    page.RoundedPath(5, 5, 54, 54, 7);
    page.FillVertical(5, 59, {0.92, 0.93, 0.95, 1}, kWhite);
    SaveUi(out, "gui_square.dds", page);
    Canvas tick(64, 64);
    tick.Glyph(kGlyphCheck, 32, 33, 40, kHoverBlue);
    SaveUi(out, "gui_checkbox_fill.dds", tick);
  }
  {
    // The chart key's frame, drawn over its colour swatch: a rim with a
    // clear middle.
    Canvas page(32, 32);
    page.RoundedRect(0, 0, 32, 32, 5, {0.2, 0.22, 0.26, 1});
    cairo_set_operator(page.Cr(), CAIRO_OPERATOR_CLEAR);
    page.RoundedRect(3, 3, 26, 26, 3, kWhite);
    SaveUi(out, "chartkey.dds", page);
  }
  {
    // Arrows: the scroll buttons' (left; the forward one is mirrored) and
    // the trend arrow (right, tinted green or red).
    Canvas left(32, 32), lit(32, 32), trend(32, 32);
    left.Glyph(kGlyphChevronLeft, 15, 16, 20, kSlate);
    lit.Glyph(kGlyphChevronLeft, 15, 16, 20, kHoverBlue);
    cairo_t* cr = trend.Cr();
    cairo_move_to(cr, 6, 4);
    cairo_line_to(cr, 29, 16);
    cairo_line_to(cr, 6, 28);
    cairo_line_to(cr, 11, 16);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    SaveUi(out, "ui_scroll_left.dds", left);
    SaveUi(out, "ui_scroll_left_h.dds", lit);
    SaveUi(out, "gui_arrow.dds", trend);
  }
  {
    // The policy window's buttons' icons, muted and under the mouse. The
    // button shows the top-left 40 of the 64 texels, so the glyph sits there.
    const struct {
      const char* name;
      uint32_t glyph;
      Colour colour;
    } kIcons[] = {
        {"ui_policy_apply_button.dds", kGlyphCheck, {0.22, 0.5, 0.26, 1}},
        {"ui_policy_apply_button_h.dds", kGlyphCheck, {0.16, 0.68, 0.26, 1}},
        {"ui_policy_cancel_button.dds", kGlyphTimes, {0.58, 0.2, 0.2, 1}},
        {"ui_policy_cancel_button_h.dds", kGlyphTimes, {0.84, 0.16, 0.14, 1}},
        {"ui_policy_revert_button.dds", kGlyphUndo, kSlate},
        {"ui_policy_revert_button_h.dds", kGlyphUndo, kHoverBlue},
    };
    for (const auto& icon : kIcons) {
      Canvas page(64, 64);
      page.Glyph(icon.glyph, 20, 20, 30, icon.colour);
      SaveUi(out, icon.name, page);
    }
  }
  {
    Canvas page(256, 256);
    page.Glyph(kGlyphCog, 128, 128, 236, kWhite);
    SaveUi(out, "loading_gear.dds", page);
  }
  // Sparks: the particles only fade them (their vertices stay white), so
  // each burst's colour is its texture's: a white-hot point in a coloured
  // glow that still reads against a pale sky.
  const struct {
    const char* name;
    int32_t size;
    double core;
    double r, g, b;
  } kSparks[] = {{"spark.dds", 32, 0.35, 1.0, 0.72, 0.12},
                 {"spark_red.dds", 32, 0.2, 0.95, 0.12, 0.1},
                 {"spark_small.dds", 16, 0.5, 0.2, 0.55, 1.0}};
  for (const auto& spark : kSparks) {
    Canvas page(spark.size, spark.size);
    const double half = spark.size / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(half, half, 0, half, half, half);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(glow, spark.core * 0.4, spark.r, spark.g, spark.b, 1);
    cairo_pattern_add_color_stop_rgba(glow, spark.core, spark.r, spark.g, spark.b, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, spark.r, spark.g, spark.b, 0);
    cairo_set_source(page.Cr(), glow);
    cairo_paint(page.Cr());
    cairo_pattern_destroy(glow);
    SaveUi(out, spark.name, page);
  }
}

// The strip's pictures are drawn 20 rows above the screen's top: the body
// reaches the 62-pixel strip's lower edge, a soft shadow falls below it and
// the rest is clear, so the map shows under the pictures' lower part.
constexpr double kStripBody = 82;
constexpr double kStripShadow = 12;

void StripShadow(Canvas* page) {
  cairo_rectangle(page->Cr(), 0, kStripBody, 128, kStripShadow);
  page->FillVertical(kStripBody, kStripBody + kStripShadow, {0.2, 0.22, 0.26, 0.22},
                     {0.2, 0.22, 0.26, 0});
}

// The top strip, drawn untinted: its left cap and stretched middle are the
// first two quarters of "ui_topstrip_bg.dds"; its right end is the last 70
// of 128 columns of "ui_topstrip_rightmost.dds", with a lit disc behind the
// next-turn button; the dividers are the left half of the spacer.
void TopStrip(Output* out) {
  {
    Canvas page(128, 128);
    page.RoundedPath(0, -20, 160, kStripBody + 20, 18);
    page.FillVertical(0, kStripBody, kStripTop, kStripBottom);
    cairo_rectangle(page.Cr(), 0, kStripBody - 2, 128, 2);
    cairo_set_source_rgba(page.Cr(), 0.55, 0.58, 0.63, 0.9);
    cairo_fill(page.Cr());
    cairo_set_operator(page.Cr(), CAIRO_OPERATOR_DEST_IN);
    page.RoundedRect(0, -20, 160, kStripBody + 20, 18, kWhite);
    cairo_set_operator(page.Cr(), CAIRO_OPERATOR_OVER);
    StripShadow(&page);
    SaveUi(out, "ui_topstrip_bg.dds", page);
  }
  {
    Canvas page(128, 128);
    page.RoundedPath(-40, -20, 168, kStripBody + 20, 18);
    page.FillVertical(0, kStripBody, kStripTop, kStripBottom);
    cairo_rectangle(page.Cr(), 0, kStripBody - 2, 128, 2);
    cairo_set_source_rgba(page.Cr(), 0.55, 0.58, 0.63, 0.9);
    cairo_fill(page.Cr());
    cairo_set_operator(page.Cr(), CAIRO_OPERATOR_DEST_IN);
    page.RoundedRect(-40, -20, 168, kStripBody + 20, 18, kWhite);
    cairo_set_operator(page.Cr(), CAIRO_OPERATOR_OVER);
    StripShadow(&page);
    // Behind the next-turn button, whose middle is 29 pixels below the
    // screen's top.
    page.Glow(83, 49, 30, {0.55, 0.75, 0.95, 0.55});
    // Nothing left of the part the strip reads.
    cairo_set_operator(page.Cr(), CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(page.Cr(), 0, 0, 58, 128);
    cairo_fill(page.Cr());
    SaveUi(out, "ui_topstrip_rightmost.dds", page);
  }
  {
    Canvas page(8, 64);
    cairo_rectangle(page.Cr(), 0, 0, 8, 64);
    page.FillVertical(0, 64, kStripTop, kStripBottom);
    page.RoundedRect(1, 0, 1, 64, 0, {0.62, 0.65, 0.7, 1});
    page.RoundedRect(2, 0, 1, 64, 0, kWhite);
    SaveUi(out, "ui_topstrip_spacer.bmp", page);
  }
  {
    // Two pixels thick wherever it is drawn: a grey line.
    Canvas page(64, 4);
    page.Fill({0.66, 0.68, 0.72, 1});
    page.RoundedRect(0, 1, 64, 2, 0, {0.5, 0.52, 0.56, 1});
    SaveUi(out, "divider.bmp", page);
  }
}

// --- Scenes ---------------------------------------------------------------------

// A landscape of the seed: sky, hills and, for a city, a row of buildings,
// the subject kept in the central band so any screen shape crops it well.
void Scene(Canvas* page, const std::string& name, const Colour& sky, const Colour& ground,
           bool city) {
  std::mt19937 random = Random(name);
  const double w = page->Width(), h = page->Height();
  cairo_t* cr = page->Cr();
  cairo_rectangle(cr, 0, 0, w, h);
  page->FillVertical(0, h, sky, {sky.r * 0.45, sky.g * 0.55, sky.b * 0.75, 1});
  page->Glow(w * Uniform(&random, 0.2, 0.8), h * 0.3, h * 0.35, {1, 0.95, 0.8, 0.45});
  if (city) {
    for (double x = w * 0.2; x < w * 0.8;) {
      const double bw = Uniform(&random, w * 0.02, w * 0.05);
      const double bh = Uniform(&random, h * 0.08, h * 0.3);
      cairo_rectangle(cr, x, h * 0.64 - bh, bw, bh + h * 0.02);
      cairo_set_source_rgb(cr, 0.2, 0.23, 0.3);
      cairo_fill(cr);
      // Lit windows.
      for (double wy = h * 0.64 - bh + 4; wy < h * 0.62; wy += std::max(6.0, h * 0.02))
        for (double wx = x + 2; wx < x + bw - 3; wx += std::max(5.0, w * 0.008))
          if (Uniform(&random, 0, 1) < 0.3) {
            cairo_rectangle(cr, wx, wy, std::max(1.5, w * 0.003), std::max(1.5, h * 0.006));
            cairo_set_source_rgba(cr, 1, 0.9, 0.6, 0.7);
            cairo_fill(cr);
          }
      x += bw + Uniform(&random, 0, w * 0.01);
    }
  }
  for (int layer = 0; layer < 3; ++layer) {
    const double base = h * (0.62 + 0.1 * layer);
    const double shade = 0.55 + 0.2 * layer;
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 16; ++i)
      cairo_line_to(cr, w * i / 16.0, base - Uniform(&random, 0, h * 0.06));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, ground.r * shade, ground.g * shade, ground.b * shade);
    cairo_fill(cr);
  }
}

// A square vignette: a scene of the seed with a glyph over it, as the report
// items, the events and the mission details show their pictures.
void Vignette(Canvas* page, const std::string& name, uint32_t glyph) {
  std::mt19937 random = Random(name + "#sky");
  const Colour sky{Uniform(&random, 0.3, 0.6), Uniform(&random, 0.45, 0.7),
                   Uniform(&random, 0.65, 0.9), 1};
  Scene(page, name, sky, {0.34, 0.46, 0.32, 1}, false);
  const double w = page->Width(), h = page->Height();
  page->Glow(w / 2, h * 0.44, h * 0.42, {0.05, 0.08, 0.15, 0.35});
  page->Glyph(glyph, w / 2, h * 0.44, h * 0.46, {1, 1, 1, 0.92});
}

void Backdrops(Output* out) {
  {
    Canvas page(2048, 2048);
    Scene(&page, "ui_mainmenu_backdrop.jpg", {0.45, 0.6, 0.82, 1}, {0.3, 0.46, 0.32, 1}, true);
    SaveUi(out, "ui_mainmenu_backdrop.jpg", page);
  }
  {
    // Square, as the loading screen stretches it over a square; a pale,
    // misty foreground, because its faint lines of text and its gears are
    // drawn there in see-through black.
    Canvas page(1024, 1024);
    Scene(&page, "cityscape.jpg", {0.55, 0.6, 0.75, 1}, {1.2, 1.26, 1.25, 1}, true);
    SaveUi(out, "cityscape.jpg", page);
  }
  // The report items' and issues' pictures, shown 80 pixels square.
  const struct {
    const char* name;
    uint32_t glyph;
  } kReports[] = {
      {"newturn_economy.jpg", kGlyphGlobe},     {"newturn_security.jpg", kGlyphShield},
      {"newturn_budget.jpg", kGlyphMoney},      {"newturn_polls.jpg", kGlyphPie},
      {"newturn_vote.jpg", kGlyphCheckSquare},  {"newturn_cabinet.jpg", kGlyphBriefcase},
      {"newturn_dilemma.jpg", kGlyphScale},     {"newturn_event.jpg", kGlyphNews},
      {"event_religion.jpg", kGlyphMicrophone}, {"event_minister_resigns.jpg", kGlyphFolderOpen},
  };
  for (const auto& report : kReports) {
    Canvas page(256, 256);
    Vignette(&page, report.name, report.glyph);
    SaveUi(out, report.name, page);
  }
  {
    // A pledge: a sheet of the manifesto with its lines and a seal.
    Canvas page(256, 256);
    page.Fill({0.86, 0.8, 0.68, 1});
    page.RoundedPath(40, 22, 176, 212, 6);
    page.FillVertical(22, 234, {0.99, 0.97, 0.92, 1}, {0.93, 0.9, 0.82, 1});
    page.Text("Manifesto", 128, 52, 24, kInk, true);
    for (int line = 0; line < 6; ++line)
      page.RoundedRect(58, 82 + line * 18, line % 3 == 2 ? 90 : 140, 5, 2, {0.5, 0.5, 0.52, 1});
    page.Glow(170, 200, 26, {0.75, 0.12, 0.12, 0.9});
    page.Glyph(kGlyphStar, 170, 200, 24, {1, 0.9, 0.85, 1});
    SaveUi(out, "manifesto.png", page);
  }
  {
    // The attack report's backdrop, centred on any screen: a dark situation
    // room, a grid of map squares under a lamp, the shield of the security
    // service faint at the centre and the pale tracks of a watched harbour.
    Canvas page(2048, 2048);
    page.FillVertical(0, 2048, {0.09, 0.11, 0.15, 1}, {0.04, 0.05, 0.07, 1});
    for (int line = 0; line <= 2048; line += 128) {
      page.RoundedRect(line - 1, 0, 2, 2048, 0, {0.35, 0.55, 0.62, 0.18});
      page.RoundedRect(0, line - 1, 2048, 2, 0, {0.35, 0.55, 0.62, 0.18});
    }
    std::mt19937 random = Random("intel.jpg");
    for (int mark = 0; mark < 40; ++mark) {
      const double x = Uniform(&random, 100, 1948), y = Uniform(&random, 100, 1948);
      page.Glow(x, y, Uniform(&random, 10, 40), {0.8, 0.3, 0.2, Uniform(&random, 0.2, 0.5)});
    }
    page.Glow(1024, 1024, 900, {0.55, 0.7, 0.75, 0.22});
    page.Glyph(kGlyphShield, 1024, 1024, 700, {0.6, 0.8, 0.9, 0.1});
    // Within the band a 1366 x 768 screen shows, above the report and its
    // picture.
    page.Text("SECURITY BRIEFING", 1024, 700, 64, {0.75, 0.85, 0.9, 0.35}, true);
    SaveUi(out, "intel.jpg", page);
  }
  {
    Canvas page(600, 300);
    Scene(&page, "splash_logo.jpg", {0.28, 0.4, 0.62, 1}, {0.22, 0.32, 0.3, 1}, true);
    page.Glow(300, 128, 150, {0.05, 0.08, 0.15, 0.5});
    page.Text("VELMORANT", 300, 120, 64, kWhite, true);
    page.Text("govern a small country, one quarter at a time", 300, 175, 17, {1, 1, 1, 0.85});
    SaveUi(out, "splash_logo.jpg", page);
  }
}

// The main menu's atlas, 1024 square, read in two ways: its upper half is
// the title; as an 8 x 8 grid of 128-pixel cells, rows 4 to 6 hold the
// buttons' icon pairs (the second of each under the mouse) and the maker's
// mark takes (0, 768)-(256, 896), cells 48 and 49. The menu lays its row of
// buttons over the title's rows 224 to 352 (black labels from row 332) and
// its dividers over rows 223 to 379, so the title's words stand above them
// and a pale band lies under them; the social page's icon fills
// (901, 91)-(974, 162).
void MainMenu(Output* out) {
  Canvas page(1024, 1024);
  cairo_t* cr = page.Cr();
  page.Text("VELMORANT", 474, 98, 104, {0, 0, 0, 0.45}, true);
  page.Text("VELMORANT", 470, 94, 104, kWhite, true);
  page.RoundedRect(250, 150, 440, 3, 1.5, {1, 1, 1, 0.8});
  page.Text("a game of government", 470, 182, 26, {1, 1, 1, 0.92});
  // The band under the buttons and their labels.
  cairo_new_path(cr);
  page.RoundedPath(6, 212, 1012, 174, 22);
  page.FillVertical(212, 386, {1, 1, 1, 0.86}, {0.93, 0.95, 0.98, 0.8});
  // The social page: a ring around the sharing mark.
  cairo_new_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_set_line_width(cr, 4);
  cairo_arc(cr, 937.5, 126.5, 31, 0, 2 * M_PI);
  cairo_stroke(cr);
  page.Glyph(kGlyphShareAlt, 937.5, 126.5, 32, kWhite);
  const struct {
    int cell;
    uint32_t glyph;
  } kButtons[] = {
      {32, kGlyphCompass}, {34, kGlyphQuestionCircle}, {36, kGlyphFolderOpen}, {38, kGlyphPuzzle},
      {40, kGlyphCog},     {42, kGlyphPlay},           {44, kGlyphPower},      {46, kGlyphGlobe},
      {50, kGlyphTrophy}};
  // Dark on the pale band; warm under the mouse.
  for (const auto& button : kButtons)
    for (int lit = 0; lit < 2; ++lit) {
      const int cell = button.cell + lit;
      const double x = (cell % 8) * 128 + 64, y = (cell / 8) * 128 + 56;
      page.Glyph(button.glyph, x, y, 64,
                 lit ? Colour{0.93, 0.52, 0.08, 1} : Colour{0.14, 0.2, 0.34, 1});
    }
  // Our maker's mark: a leaf in a ring beside the name.
  cairo_new_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_set_line_width(cr, 4);
  cairo_arc(cr, 56, 832, 40, 0, 2 * M_PI);
  cairo_stroke(cr);
  page.Glyph(kGlyphLeaf, 56, 832, 42, kWhite);
  page.Text("talmeric", 170, 820, 34, kWhite, true);
  page.Text("games", 170, 852, 18, {1, 1, 1, 0.8});
  SaveUi(out, "mainmenu_atlas.dds", page);

  // The dividers between the buttons read rows 0 to 156 of 256: dark, to
  // stand on the pale band.
  Canvas spacer(8, 256);
  cairo_rectangle(spacer.Cr(), 3, 0, 2, 156);
  cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, 0, 156);
  cairo_pattern_add_color_stop_rgba(along, 0, 0.14, 0.2, 0.34, 0);
  cairo_pattern_add_color_stop_rgba(along, 0.5, 0.14, 0.2, 0.34, 0.55);
  cairo_pattern_add_color_stop_rgba(along, 1, 0.14, 0.2, 0.34, 0);
  cairo_set_source(spacer.Cr(), along);
  cairo_fill(spacer.Cr());
  cairo_pattern_destroy(along);
  SaveUi(out, "mainmenu_spacer.dds", spacer);
}

// --- What the content names ---------------------------------------------------------

std::string Lower(const std::string& text) {
  std::string lower;
  for (char c : text) lower += char(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// A glyph for a picture named by the content, chosen by a word in its name.
uint32_t GlyphFor(const std::string& name, uint32_t fallback) {
  const struct {
    const char* word;
    uint32_t glyph;
  } kWords[] = {
      // The leader's three perceptions.
      {"trustworth", kGlyphHandshake},
      {"perception_strong", kGlyphBolt},
      {"compassion", kGlyphHeart},
      {"mission", kGlyphUniversity},
      {"business", kGlyphBriefcase},
      {"clean", kGlyphLeaf},
      {"unemploy", kGlyphUser},
      {"tax", kGlyphPercent},
      {"duty", kGlyphPercent},
      {"health", kGlyphMedkit},
      {"hospital", kGlyphHospital},
      {"nursing", kGlyphHospital},
      {"clinic", kGlyphHospital},
      {"school", kGlyphCap},
      {"educat", kGlyphCap},
      {"universit", kGlyphCap},
      {"police", kGlyphShield},
      {"crime", kGlyphGavel},
      {"court", kGlyphGavel},
      {"prison", kGlyphLock},
      {"law", kGlyphGavel},
      {"military", kGlyphShield},
      {"defen", kGlyphShield},
      {"border", kGlyphShield},
      {"squadron", kGlyphShip},
      {"coast", kGlyphAnchor},
      {"harbour", kGlyphAnchor},
      {"ferry", kGlyphShip},
      {"fish", kGlyphShip},
      {"car", kGlyphCar},
      {"road", kGlyphRoad},
      {"toll", kGlyphRoad},
      {"speed", kGlyphCar},
      {"rail", kGlyphTrain},
      {"bus", kGlyphTruck},
      {"cycle", kGlyphLeaf},
      {"transport", kGlyphTruck},
      {"air", kGlyphPlane},
      {"green", kGlyphLeaf},
      {"environment", kGlyphTree},
      {"pollut", kGlyphRecycle},
      {"energy", kGlyphBolt},
      {"power", kGlyphBolt},
      {"water", kGlyphTint},
      {"science", kGlyphFlask},
      {"research", kGlyphFlask},
      {"tech", kGlyphLightbulb},
      {"trade", kGlyphGlobe},
      {"foreign", kGlyphGlobe},
      {"embass", kGlyphGlobe},
      {"visa", kGlyphGlobe},
      {"tourism", kGlyphPlane},
      {"industr", kGlyphIndustry},
      {"job", kGlyphBriefcase},
      {"worker", kGlyphBriefcase},
      {"wage", kGlyphMoney},
      {"union", kGlyphHandshake},
      {"money", kGlyphMoney},
      {"grant", kGlyphMoney},
      {"lottery", kGlyphStar},
      {"gdp", kGlyphLine},
      {"debt", kGlyphBank},
      {"credit", kGlyphBank},
      {"child", kGlyphChild},
      {"parent", kGlyphChild},
      {"family", kGlyphHeart},
      {"food", kGlyphCutlery},
      {"meal", kGlyphCutlery},
      {"farm", kGlyphLeaf},
      {"housing", kGlyphHome},
      {"homeless", kGlyphHome},
      {"religio", kGlyphBook},
      {"faith", kGlyphBook},
      {"librar", kGlyphBook},
      {"museum", kGlyphUniversity},
      {"media", kGlyphNews},
      {"press", kGlyphNews},
      {"fire", kGlyphFire},
      {"riot", kGlyphFire},
      {"strike", kGlyphBullhorn},
      {"protest", kGlyphBullhorn},
      {"equal", kGlyphScale},
      {"integrity", kGlyphScale},
      {"welfare", kGlyphHandshake},
      {"benefit", kGlyphHandshake},
      {"allowance", kGlyphHandshake},
      {"pension", kGlyphUser},
      {"retire", kGlyphUser},
      {"security", kGlyphLock},
      {"camera", kGlyphLock},
      {"identity", kGlyphUser},
      {"drug", kGlyphMedkit},
      {"alcohol", kGlyphCutlery},
      {"poverty", kGlyphHome},
      {"resign", kGlyphBriefcase},
      {"minister", kGlyphBriefcase},
      {"election", kGlyphCheckSquare},
      {"vote", kGlyphCheckSquare},
      {"beacon", kGlyphFire},
      {"festival", kGlyphStar},
      {"parade", kGlyphFlag},
      {"regatta", kGlyphShip},
      {"lighthouse", kGlyphLightbulb},
      {"aid", kGlyphHandshake},
      {"arms", kGlyphShield},
      {"warning", kGlyphWarning},
      {"drink", kGlyphGlass},
      {"epidemic", kGlyphMedkit},
      {"disease", kGlyphMedkit},
      {"export", kGlyphGlobe},
      {"import", kGlyphGlobe},
      {"employ", kGlyphBriefcase},
      {"gridlock", kGlyphCar},
      {"congestion", kGlyphCar},
      {"traffic", kGlyphCar},
      {"recession", kGlyphLine},
      {"boom", kGlyphLine},
      {"growth", kGlyphLine},
      {"econom", kGlyphLine},
      {"safe", kGlyphShield},
      {"secure", kGlyphShield},
      {"scandal", kGlyphEye},
      {"skill", kGlyphCap},
      {"brain", kGlyphLightbulb},
      {"smog", kGlyphCloud},
      {"climate", kGlyphCloud},
      {"smuggl", kGlyphAnchor},
      {"strait", kGlyphAnchor},
      {"navy", kGlyphAnchor},
      {"tourist", kGlyphPlane},
      {"immigra", kGlyphUsers},
      {"liberty", kGlyphUnlock},
      {"freedom", kGlyphUnlock},
      {"productiv", kGlyphIndustry},
      {"confidence", kGlyphBriefcase},
      {"corrupt", kGlyphMoney},
      {"spending", kGlyphMoney},
      {"unrest", kGlyphBullhorn},
      {"wildlife", kGlyphPaw},
      {"standing", kGlyphGlobe},
  };
  const std::string lower = Lower(name);
  for (const auto& entry : kWords)
    if (lower.find(entry.word) != std::string::npos) return entry.glyph;
  return fallback;
}

// A figure, 1:2, in the coat's colour: head, shoulders and a coat, the
// glyph of its name on the chest.
void Figure(Canvas* page, const std::string& name, const Colour& coat) {
  const double w = page->Width(), h = page->Height();
  cairo_t* cr = page->Cr();
  page->RoundedPath(w * 0.14, h * 0.34, w * 0.72, h * 0.64, w * 0.26);
  page->FillVertical(h * 0.34, h, coat, {coat.r * 0.6, coat.g * 0.6, coat.b * 0.6, 1});
  cairo_arc(cr, w / 2, h * 0.2, w * 0.2, 0, 2 * M_PI);
  page->FillVertical(0, h * 0.4, {0.93, 0.8, 0.68, 1}, {0.8, 0.64, 0.52, 1});
  page->Glyph(GlyphFor(name, kGlyphUser), w / 2, h * 0.6, w * 0.36, {1, 1, 1, 0.85});
}

// A voter group's member, in the group's colour of the seed.
void Member(Canvas* page, const std::string& name) {
  std::mt19937 random = Random(name);
  const Colour coat{Uniform(&random, 0.2, 0.8), Uniform(&random, 0.2, 0.8),
                    Uniform(&random, 0.2, 0.8), 1};
  Figure(page, name, coat);
}

void ContentPicture(Output* out, const std::string& kind, const std::string& name) {
  std::mt19937 random = Random(name);
  const Colour tone{Uniform(&random, 0.2, 0.85), Uniform(&random, 0.2, 0.85),
                    Uniform(&random, 0.2, 0.85), 1};
  const std::string path = std::string("bitmaps/") + name;
  if (kind == "flag") {
    // Square, two fields and a band, the emblem in the middle.
    Canvas page(256, 256);
    page.Fill(tone);
    page.RoundedRect(0, 96, 256, 64, 0, {1 - tone.r, 1 - tone.g, 1 - tone.b, 1});
    page.Glow(128, 128, 70, {0, 0, 0, 0.25});
    page.Glyph(GlyphFor(name, kGlyphStar), 128, 128, 96, kWhite);
    SavePicture(out, path, page);
  } else if (kind == "member") {
    Canvas page(128, 256);
    Member(&page, name);
    SavePicture(out, path, page);
  } else if (kind == "sector") {
    // Tileable: a muted ground with soft dots on a grid that repeats
    // across the edges.
    Canvas page(128, 128);
    const double grey = (tone.r + tone.g + tone.b) / 3;
    page.Fill({0.5 * tone.r + 0.5 * grey, 0.5 * tone.g + 0.5 * grey, 0.5 * tone.b + 0.5 * grey, 1});
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) page.Glow(16 + x * 32.0, 16 + y * 32.0, 9, {1, 1, 1, 0.16});
    SavePicture(out, path, page);
  } else if (kind == "picture" && name.compare(0, 7, "attack_") == 0) {
    // An attack's figure stands astride the game-over panel's left edge:
    // a dark figure, 1:2, clear around it so the panel's text beside it
    // stays readable.
    // Set a little left, so the coat ends before the text's column.
    Canvas page(128, 256);
    cairo_translate(page.Cr(), -12, 0);
    Figure(&page, name, {0.16, 0.17, 0.2, 1});
    SavePicture(out, path, page);
  } else if (kind == "picture") {
    Canvas page(256, 256);
    Vignette(&page, name, GlyphFor(name, kGlyphNews));
    SavePicture(out, path, page);
  } else {
    // Icons are white on alpha: the screens tint them dark on their discs.
    Canvas page(128, 128);
    page.Glyph(GlyphFor(name, kGlyphChart), 64, 64, 100, kWhite);
    SavePicture(out, path, page);
  }
}

// Only a bare file name is made: the list comes from content, and what it
// names stays inside the bitmap folder.
bool IsBareName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
         name.find('.') != std::string::npos && name[0] != '.';
}

}  // namespace

void MakePictures(Output* out, const std::vector<NamedPicture>& contentPictures) {
  Frames(out);
  Atlas(out);
  SmallButtons(out);
  CircularWipe(out);
  Bars(out);
  Knobs(out);
  EffectIcons(out);
  TopStrip(out);
  Backdrops(out);
  MainMenu(out);
  // The campaign add-on draws its own pictures into its folder; the
  // speeches draw the headshots.
  for (const NamedPicture& picture : contentPictures)
    if (IsBareName(picture.name) && picture.kind != "compass" && picture.kind != "campaign" &&
        picture.kind != "headshot" && !IsEventArt(picture.name))
      ContentPicture(out, picture.kind, picture.name);
}

}  // namespace artgen
