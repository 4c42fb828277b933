// The interface pictures: framework pieces white or grey on alpha for the
// engine to tint, each laid out in the cells, quarters or regions the widget
// that draws it cuts it into; the atlases; and the backdrops and report
// pictures drawn from the seed.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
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
  kGlyphTrash = 0xf1f8,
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
    page.Text("VELMORANT 3", 300, 120, 58, kWhite, true);
    page.Text("govern a small country, one quarter at a time", 300, 175, 17, {1, 1, 1, 0.85});
    SaveUi(out, "splash_logo.jpg", page);
  }
}

// The main menu's atlas, 1024 square, read in two ways: its upper half is
// the title; as an 8 x 8 grid of 128-pixel cells, rows 4 to 6 hold the
// buttons' icon pairs (the second of each under the mouse) and the maker's
// mark takes (0, 768)-(256, 896), cells 48 and 49. The saves' delete button
// has its own pair, a bin in cells 52 and 53: cells 44 and 45 are the menu's
// Quit, whose power sign beside a saved game read as anything but deleting
// it. The menu lays its row of
// buttons over the title's rows 224 to 352 (black labels from row 332) and
// its dividers over rows 223 to 379, so the title's words stand above them
// and a pale band lies under them; the social page's icon fills
// (901, 91)-(974, 162).
void MainMenu(Output* out) {
  Canvas page(1024, 1024);
  cairo_t* cr = page.Cr();
  page.Text("VELMORANT 3", 474, 98, 96, {0, 0, 0, 0.45}, true);
  page.Text("VELMORANT 3", 470, 94, 96, kWhite, true);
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
      {50, kGlyphTrophy},  {52, kGlyphTrash}};
  // Dark on the pale band; warm under the mouse, and the bin red, since its
  // click deletes without asking.
  for (const auto& button : kButtons)
    for (int lit = 0; lit < 2; ++lit) {
      const int cell = button.cell + lit;
      const double x = (cell % 8) * 128 + 64, y = (cell / 8) * 128 + 56;
      const Colour warm =
          button.glyph == kGlyphTrash ? Colour{0.78, 0.16, 0.14, 1} : Colour{0.93, 0.52, 0.08, 1};
      page.Glyph(button.glyph, x, y, 64, lit ? warm : Colour{0.14, 0.2, 0.34, 1});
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

// --- Glyphs that tell the content's pictures apart ------------------------------------

// A word of a name and the glyphs, space-separated, that show it.
struct GlyphWords {
  const char* word;
  const char* glyphs;
};

// Fork Awesome's glyphs by their names, those the content's pictures are
// chosen from.
const struct {
  const char* name;
  uint32_t code;
} kGlyphNames[] = {
    {"address-card", 0xf2bb},
    {"ambulance", 0xf0f9},
    {"anchor", 0xf13d},
    {"archive", 0xf187},
    {"area-chart", 0xf1fe},
    {"balance-scale", 0xf24e},
    {"ban", 0xf05e},
    {"bed", 0xf236},
    {"beer", 0xf0fc},
    {"bell", 0xf0a2},
    {"bell-o", 0xf0f3},
    {"bicycle", 0xf206},
    {"binoculars", 0xf1e5},
    {"birthday-cake", 0xf1fd},
    {"bolt", 0xf0e7},
    {"bomb", 0xf1e2},
    {"book", 0xf02d},
    {"bookmark", 0xf02e},
    {"briefcase", 0xf0b1},
    {"bug", 0xf188},
    {"building", 0xf1ad},
    {"building-o", 0xf0f7},
    {"bullhorn", 0xf0a1},
    {"bullseye", 0xf140},
    {"bus", 0xf207},
    {"calculator", 0xf1ec},
    {"calendar", 0xf073},
    {"camera", 0xf030},
    {"camera-retro", 0xf083},
    {"car", 0xf1b9},
    {"certificate", 0xf0a3},
    {"chain-broken", 0xf127},
    {"check-square", 0xf14a},
    {"child", 0xf1ae},
    {"clock-o", 0xf017},
    {"cloud", 0xf0c2},
    {"coffee", 0xf0f4},
    {"cogs", 0xf085},
    {"comment", 0xf075},
    {"compass", 0xf14e},
    {"credit-card", 0xf09d},
    {"crosshairs", 0xf05b},
    {"cube", 0xf1b2},
    {"cubes", 0xf1b3},
    {"cutlery", 0xf0f5},
    {"database", 0xf1c0},
    {"diamond", 0xf219},
    {"exchange", 0xf0ec},
    {"exclamation-circle", 0xf06a},
    {"exclamation-triangle", 0xf071},
    {"eye", 0xf06e},
    {"eye-slash", 0xf070},
    {"eyedropper", 0xf1fb},
    {"fighter-jet", 0xf0fb},
    {"file-text-o", 0xf0f6},
    {"fire", 0xf06d},
    {"fire-extinguisher", 0xf134},
    {"flag", 0xf024},
    {"flag-checkered", 0xf11e},
    {"flag-o", 0xf11d},
    {"flask", 0xf0c3},
    {"frown-o", 0xf119},
    {"gavel", 0xf0e3},
    {"gift", 0xf06b},
    {"glass", 0xf000},
    {"globe", 0xf0ac},
    {"globe-e", 0xf304},
    {"globe-w", 0xf305},
    {"graduation-cap", 0xf19d},
    {"h-square", 0xf0fd},
    {"hand-paper-o", 0xf256},
    {"hand-rock-o", 0xf255},
    {"handshake-o", 0xf2b5},
    {"heart", 0xf004},
    {"heartbeat", 0xf21e},
    {"home", 0xf015},
    {"hospital-o", 0xf0f8},
    {"hourglass", 0xf254},
    {"hourglass-end", 0xf253},
    {"hourglass-half", 0xf252},
    {"id-badge", 0xf2c1},
    {"id-card", 0xf2c2},
    {"id-card-o", 0xf2c3},
    {"industry", 0xf275},
    {"key", 0xf084},
    {"laptop", 0xf109},
    {"leaf", 0xf06c},
    {"lemon-o", 0xf094},
    {"level-down", 0xf149},
    {"life-ring", 0xf1cd},
    {"lightbulb-o", 0xf0eb},
    {"line-chart", 0xf201},
    {"link", 0xf0c1},
    {"location-arrow", 0xf124},
    {"lock", 0xf023},
    {"magic", 0xf0d0},
    {"magnet", 0xf076},
    {"map", 0xf279},
    {"map-pin", 0xf276},
    {"medkit", 0xf0fa},
    {"meh-o", 0xf11a},
    {"microchip", 0xf2db},
    {"money", 0xf0d6},
    {"moon", 0xf328},
    {"moon-o", 0xf186},
    {"music", 0xf001},
    {"newspaper-o", 0xf1ea},
    {"paper-plane", 0xf1d8},
    {"paw", 0xf1b0},
    {"pencil", 0xf040},
    {"percent", 0xf295},
    {"pie-chart", 0xf200},
    {"plane", 0xf072},
    {"plug", 0xf1e6},
    {"puzzle-piece", 0xf12e},
    {"recycle", 0xf1b8},
    {"road", 0xf018},
    {"rocket", 0xf135},
    {"search", 0xf002},
    {"shield", 0xf132},
    {"ship", 0xf21a},
    {"shopping-bag", 0xf290},
    {"shopping-basket", 0xf291},
    {"shopping-cart", 0xf07a},
    {"sign-out", 0xf08b},
    {"sitemap", 0xf0e8},
    {"sliders", 0xf1de},
    {"smile-o", 0xf118},
    {"snowflake-o", 0xf2dc},
    {"star", 0xf005},
    {"stethoscope", 0xf0f1},
    {"sticky-note", 0xf249},
    {"street-view", 0xf21d},
    {"subway", 0xf239},
    {"suitcase", 0xf0f2},
    {"sun", 0xf329},
    {"tachometer", 0xf0e4},
    {"tag", 0xf02b},
    {"tags", 0xf02c},
    {"tasks", 0xf0ae},
    {"taxi", 0xf1ba},
    {"thumb-tack", 0xf08d},
    {"thumbs-o-up", 0xf087},
    {"thumbs-up", 0xf164},
    {"ticket", 0xf145},
    {"tint", 0xf043},
    {"train", 0xf238},
    {"tree", 0xf1bb},
    {"trophy", 0xf091},
    {"truck", 0xf0d1},
    {"umbrella", 0xf0e9},
    {"universal-access", 0xf29a},
    {"university", 0xf19c},
    {"unlock", 0xf09c},
    {"user-md", 0xf0f0},
    {"user-o", 0xf2c0},
    {"user-plus", 0xf234},
    {"user-secret", 0xf21b},
    {"user-times", 0xf235},
    {"users", 0xf0c0},
    {"video-camera", 0xf03d},
    {"wheelchair", 0xf193},
    {"wrench", 0xf0ad},
};

// The map's icons: a word of the name, and the glyphs that show it, the
// most fitting first. Every word of the table the name holds offers its
// glyphs, in the table's order, so the more particular words come first.
const GlyphWords kIconWords[] = {
    {"clinic", "user-md stethoscope"},
    {"alcohol", "beer glass"},
    {"drink", "glass coffee"},
    {"armedpolice", "bullseye crosshairs"},
    {"police", "shield street-view"},
    {"armsexport", "rocket"},
    {"military", "fighter-jet shield"},
    {"squadron", "crosshairs ship"},
    {"navy", "compass location-arrow"},
    {"defen", "shield"},
    {"border", "hand-paper-o ban"},
    {"confidence", "thumbs-up thumbs-o-up"},
    {"smallbusiness", "shopping-bag shopping-basket"},
    {"research", "flask"},
    {"grant", "gift"},
    {"business", "briefcase suitcase"},
    {"bus", "bus"},
    {"child", "child"},
    {"benefit", "life-ring"},
    {"cleanair", "leaf"},
    {"cleancoast", "umbrella sun"},
    {"coastguard", "binoculars life-ring"},
    {"corporation", "industry building-o"},
    {"court", "gavel balance-scale"},
    {"cycle", "bicycle"},
    {"disabilit", "wheelchair universal-access"},
    {"embass", "flag flag-o"},
    {"faith", "bell bell-o"},
    {"farm", "lemon-o tree"},
    {"ferry", "ship"},
    {"quota", "tasks"},
    {"collapse", "chain-broken level-down"},
    {"fish", "tint anchor"},
    {"aid", "handshake-o gift"},
    {"fuel", "fire tint"},
    {"guestworker", "user-plus id-badge"},
    {"harbour", "anchor"},
    {"shelter", "bed"},
    {"homeless", "moon-o user-o"},
    {"identity", "id-card id-card-o"},
    {"incometax", "percent"},
    {"inheritance", "hourglass-half archive"},
    {"integrity", "eye search"},
    {"luxury", "diamond"},
    {"meanstest", "calculator"},
    {"wage", "money"},
    {"nursing", "h-square"},
    {"penalty", "sticky-note ticket"},
    {"prescription", "file-text-o"},
    {"prisonriot", "fire-extinguisher"},
    {"prison", "lock link"},
    {"property", "key"},
    {"publichealth", "medkit"},
    {"hospital", "hospital-o"},
    {"health", "heartbeat medkit"},
    {"librar", "book"},
    {"rail", "train subway"},
    {"recreationaldrug", "smile-o"},
    {"drug", "eyedropper"},
    {"roadbuild", "road"},
    {"roaddeath", "ambulance"},
    {"deadly", "exclamation-triangle"},
    {"toll", "ticket"},
    {"salestax", "shopping-cart"},
    {"meal", "cutlery"},
    {"socialhousing", "building"},
    {"housing", "home building-o"},
    {"speed", "tachometer"},
    {"lottery", "star ticket"},
    {"pension", "birthday-cake hourglass-end"},
    {"university", "university"},
    {"school", "pencil graduation-cap"},
    {"educat", "graduation-cap"},
    {"skill", "puzzle-piece wrench"},
    {"brain", "sign-out lightbulb-o"},
    {"camera", "video-camera"},
    {"inspector", "search"},
    {"tourism", "suitcase plane"},
    {"tourist", "camera-retro plane"},
    {"envoy", "paper-plane handshake-o"},
    {"unemploy", "user-times"},
    {"union", "hand-rock-o"},
    {"strike", "bullhorn"},
    {"unrest", "bolt exclamation-circle"},
    {"riot", "bomb fire"},
    {"visa", "id-badge address-card"},
    {"workfare", "wrench"},
    {"corrupt", "eye-slash"},
    {"crimewave", "exclamation-circle"},
    {"crime", "user-secret"},
    {"smuggl", "archive cube"},
    {"equal", "balance-scale"},
    {"export", "truck cubes"},
    {"gdp", "line-chart"},
    {"recession", "level-down"},
    {"boom", "area-chart rocket"},
    {"fullemploy", "briefcase"},
    {"immigra", "users"},
    {"liberty", "unlock"},
    {"pollut", "recycle"},
    {"smog", "cloud"},
    {"poverty", "frown-o"},
    {"productiv", "cogs"},
    {"spending", "pie-chart"},
    {"technolog", "microchip"},
    {"tech", "laptop"},
    {"wildlife", "paw"},
    {"standing", "globe"},
    {"strait", "map"},
    {"gridlock", "taxi car"},
    {"congestion", "car"},
    {"debt", "credit-card"},
    {"epidemic", "bug"},
    {"scandal", "newspaper-o"},
    {"safe", "street-view"},
    {"tax", "percent"},
    {"duty", "tag tags"},
    {"trade", "globe handshake-o"},
    {"environment", "tree"},
    {"energy", "plug bolt"},
    {"water", "tint"},
    {"transport", "truck"},
};

// The achievements' pictures, the same way; an achievement none of these
// words names is given a glyph by the icons' words.
const GlyphWords kAchievementWords[] = {
    {"apathy", "meh-o"},
    {"balancedbudget", "balance-scale"},
    {"boomtime", "line-chart"},
    {"cabinet", "users"},
    {"cleancoast", "umbrella"},
    {"divisive", "chain-broken"},
    {"educational", "graduation-cap"},
    {"elder", "hourglass-end"},
    {"electoral", "check-square"},
    {"fillibuster", "clock-o"},
    {"flipflop", "exchange"},
    {"fullemploy", "briefcase"},
    {"green", "leaf"},
    {"landslide", "trophy"},
    {"learned", "book"},
    {"legitimate", "certificate"},
    {"lonely", "user-o"},
    {"military", "fighter-jet"},
    {"narcotic", "eyedropper"},
    {"fuel", "car"},
    {"onepartystate", "flag"},
    {"popular", "thumbs-up"},
    {"safestreets", "street-view"},
    {"wealth", "diamond"},
    {"stability", "anchor"},
    {"survivor", "life-ring"},
    {"worldstage", "globe"},
};

// Glyphs for a name no word fits, or whose words' glyphs are all taken.
const char kSpareGlyphs[] =
    "star heart bookmark tag certificate magnet map-pin thumb-tack flag-checkered lightbulb-o "
    "paper-plane snowflake-o sun moon umbrella plug database sitemap magic cubes hourglass gift "
    "trophy eye plane calendar comment key bolt cloud flask coffee music camera tree leaf "
    "bell-o rocket puzzle-piece cube sliders anchor binoculars compass diamond globe-e globe-w";

// The flags' emblems, one for each country in the order of their names.
const char kFlagGlyphs[] = "sun anchor tree star snowflake-o shield bell diamond certificate leaf";

std::vector<std::string> Words(const char* text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The glyph's code point; 0 for a name the table lacks.
uint32_t GlyphCode(const std::string& glyph) {
  for (const auto& named : kGlyphNames)
    if (glyph == named.name) return named.code;
  return 0;
}

// Gives each name of a set a glyph no other name of the set has: the first
// free glyph its words offer, else the first free spare. A name the tables
// do not know still gets a glyph of its own, so content added later cannot
// make two pictures of one set alike. Names are served in the order given.
std::map<std::string, std::string> DistinctGlyphs(
    const std::vector<std::string>& names,
    std::initializer_list<std::pair<const GlyphWords*, size_t>> tables) {
  std::map<std::string, std::string> chosen;
  std::set<std::string> taken;
  const std::vector<std::string> spares = Words(kSpareGlyphs);
  for (const std::string& name : names) {
    const std::string lower = Lower(name);
    std::vector<std::string> offered;
    for (const auto& table : tables)
      for (size_t i = 0; i < table.second; ++i)
        if (lower.find(table.first[i].word) != std::string::npos)
          for (const std::string& glyph : Words(table.first[i].glyphs)) offered.push_back(glyph);
    offered.insert(offered.end(), spares.begin(), spares.end());
    for (const std::string& glyph : offered)
      if (taken.insert(glyph).second) {
        chosen[name] = glyph;
        break;
      }
  }
  return chosen;
}

// The statistics, on every map, choose first, then the situations, then the
// rest (the policies), each in name order.
int IconRank(const std::string& name) {
  if (name.compare(0, 5, "stat_") == 0) return 0;
  if (name.compare(0, 4, "sit_") == 0) return 1;
  return 2;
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

// A country's flag, square: its own fields (two, three or a cross, by its
// place among the flags), a tone of the seed and its own emblem.
void Flag(Canvas* page, const std::string& name, int index, uint32_t emblem) {
  std::mt19937 random = Random(name);
  const Colour tone{Uniform(&random, 0.2, 0.85), Uniform(&random, 0.2, 0.85),
                    Uniform(&random, 0.2, 0.85), 1};
  const Colour other{1 - tone.r, 1 - tone.g, 1 - tone.b, 1};
  const Colour pale{0.96, 0.95, 0.9, 1};
  page->Fill(tone);
  switch (index % 3) {
    case 0:  // a band across
      page->RoundedRect(0, 96, 256, 64, 0, other);
      break;
    case 1:  // three fields upright, the middle pale
      page->RoundedRect(0, 0, 86, 256, 0, other);
      page->RoundedRect(86, 0, 84, 256, 0, pale);
      break;
    default:  // a cross set towards the hoist
      page->RoundedRect(64, 0, 40, 256, 0, pale);
      page->RoundedRect(0, 108, 256, 40, 0, pale);
      page->RoundedRect(74, 0, 20, 256, 0, other);
      page->RoundedRect(0, 118, 256, 20, 0, other);
      break;
  }
  const double x = index % 3 == 2 ? 84 : 128;
  page->Glow(x, 128, 70, {0, 0, 0, 0.3});
  page->Glyph(emblem, x, 128, index % 3 == 2 ? 70 : 96, index % 3 == 1 ? tone : kWhite);
}

// A country's capital in the mission browser: the seed's sky and city, and
// before them a seat of government of one of three builds (a dome, a clock
// tower, twin towers), by its place among the countries, its flag flying.
void Capitol(Canvas* page, const std::string& name, int index, const Colour& flag) {
  std::mt19937 random = Random(name + "#sky");
  const Colour sky{Uniform(&random, 0.3, 0.7), Uniform(&random, 0.4, 0.7),
                   Uniform(&random, 0.6, 0.9), 1};
  Scene(page, name, sky, {0.34, 0.46, 0.32, 1}, true);
  const double w = page->Width(), h = page->Height();
  cairo_t* cr = page->Cr();
  const Colour stone{0.9, 0.87, 0.8, 1}, shade{0.7, 0.66, 0.6, 1};
  const double base = h * 0.86, left = w * 0.22, right = w * 0.78;
  // Steps, the hall and its columns.
  cairo_rectangle(cr, left - 8, base - 8, right - left + 16, 12);
  page->FillVertical(base - 8, base + 4, stone, shade);
  const double hallTop = base - h * 0.2;
  cairo_rectangle(cr, left, hallTop, right - left, base - 8 - hallTop);
  page->FillVertical(hallTop, base, stone, shade);
  for (double x = left + 10; x < right - 8; x += (right - left - 20) / 8)
    page->RoundedRect(x, hallTop + 8, 4, base - 20 - hallTop, 1, {0.62, 0.58, 0.52, 1});
  double mast = hallTop;
  double mastX = w / 2;
  switch (index % 3) {
    case 0: {  // a drum and a dome with its lantern
      cairo_rectangle(cr, w * 0.38, hallTop - h * 0.09, w * 0.24, h * 0.09);
      page->FillVertical(hallTop - h * 0.09, hallTop, stone, shade);
      const double domeBase = hallTop - h * 0.09;
      cairo_save(cr);
      cairo_translate(cr, w / 2, domeBase);
      cairo_scale(cr, w * 0.14, h * 0.15);
      cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
      cairo_restore(cr);
      page->FillVertical(domeBase - h * 0.15, domeBase, {0.55, 0.72, 0.66, 1},
                         {0.3, 0.46, 0.42, 1});
      page->RoundedRect(w / 2 - 5, domeBase - h * 0.15 - 12, 10, 14, 2, stone);
      mast = domeBase - h * 0.15 - 12;
      break;
    }
    case 1: {  // a clock tower in the middle, its spire
      const double tw = w * 0.12, top = hallTop - h * 0.32;
      cairo_rectangle(cr, w / 2 - tw / 2, top, tw, hallTop - top);
      page->FillVertical(top, hallTop, stone, shade);
      cairo_arc(cr, w / 2, top + tw * 0.7, tw * 0.3, 0, 2 * M_PI);
      SetColour(cr, {0.98, 0.96, 0.88, 1});
      cairo_fill(cr);
      cairo_set_line_width(cr, 2);
      SetColour(cr, {0.2, 0.2, 0.2, 1});
      cairo_move_to(cr, w / 2, top + tw * 0.7);
      cairo_line_to(cr, w / 2, top + tw * 0.48);
      cairo_move_to(cr, w / 2, top + tw * 0.7);
      cairo_line_to(cr, w / 2 + tw * 0.16, top + tw * 0.7);
      cairo_stroke(cr);
      cairo_move_to(cr, w / 2 - tw / 2 - 3, top);
      cairo_line_to(cr, w / 2, top - h * 0.1);
      cairo_line_to(cr, w / 2 + tw / 2 + 3, top);
      cairo_close_path(cr);
      page->FillVertical(top - h * 0.1, top, {0.36, 0.4, 0.48, 1}, {0.24, 0.27, 0.33, 1});
      mast = top - h * 0.1;
      break;
    }
    default: {  // a pediment between two square towers with pointed roofs
      cairo_move_to(cr, w * 0.34, hallTop);
      cairo_line_to(cr, w / 2, hallTop - h * 0.09);
      cairo_line_to(cr, w * 0.66, hallTop);
      cairo_close_path(cr);
      page->FillVertical(hallTop - h * 0.09, hallTop, stone, shade);
      for (int side = -1; side <= 1; side += 2) {
        const double cx = w / 2 + side * w * 0.24, tw = w * 0.09, top = hallTop - h * 0.2;
        cairo_rectangle(cr, cx - tw / 2, top, tw, hallTop - top);
        page->FillVertical(top, hallTop, stone, shade);
        cairo_move_to(cr, cx - tw / 2 - 2, top);
        cairo_line_to(cr, cx, top - h * 0.08);
        cairo_line_to(cr, cx + tw / 2 + 2, top);
        cairo_close_path(cr);
        page->FillVertical(top - h * 0.08, top, {0.62, 0.3, 0.24, 1}, {0.44, 0.2, 0.16, 1});
      }
      mast = hallTop - h * 0.09;
      mastX = w / 2;
      break;
    }
  }
  // The flag on its mast.
  const double mastTop = mast - h * 0.1;
  page->RoundedRect(mastX - 1, mastTop, 2, mast - mastTop, 0, {0.25, 0.25, 0.25, 1});
  page->RoundedRect(mastX + 1, mastTop, w * 0.08, h * 0.045, 0, flag);
}

// The tone a flag is drawn in, for the capital's flag to match it.
Colour FlagTone(const std::string& flagName) {
  std::mt19937 random = Random(flagName);
  return {Uniform(&random, 0.2, 0.85), Uniform(&random, 0.2, 0.85), Uniform(&random, 0.2, 0.85), 1};
}

// What the content's pictures are told apart by: each icon's and each
// achievement's glyph, and each flag's and capital's place among theirs.
struct Choices {
  std::map<std::string, std::string> glyphs;
  std::map<std::string, int> places;
};

void ContentPicture(Output* out, const std::string& kind, const std::string& name,
                    const Choices& choices) {
  std::mt19937 random = Random(name);
  const Colour tone{Uniform(&random, 0.2, 0.85), Uniform(&random, 0.2, 0.85),
                    Uniform(&random, 0.2, 0.85), 1};
  const std::string path = std::string("bitmaps/") + name;
  auto glyph = [&choices, &name](uint32_t fallback) {
    const auto chosen = choices.glyphs.find(name);
    const uint32_t code = chosen == choices.glyphs.end() ? 0 : GlyphCode(chosen->second);
    return code != 0 ? code : fallback;
  };
  auto place = [&choices, &name]() {
    const auto found = choices.places.find(name);
    return found == choices.places.end() ? 0 : found->second;
  };
  if (kind == "flag") {
    Canvas page(256, 256);
    Flag(&page, name, place(), glyph(kGlyphStar));
    SavePicture(out, path, page);
  } else if (kind == "mission") {
    // The flag of the same country ("mission_x" and "flag_x"), when the
    // names pair up; else the seed's tone.
    const size_t underscore = name.find('_');
    const size_t dot = name.rfind('.');
    Colour flag = tone;
    if (underscore != std::string::npos && dot != std::string::npos && dot > underscore)
      flag = FlagTone("flag" + name.substr(underscore, dot - underscore) + ".png");
    Canvas page(256, 256);
    Capitol(&page, name, place(), flag);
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
  } else if (kind == "achievement") {
    Canvas page(256, 256);
    Vignette(&page, name, glyph(kGlyphTrophy));
    SavePicture(out, path, page);
  } else {
    // Icons are white on alpha: the screens tint them dark on their discs.
    Canvas page(128, 128);
    page.Glyph(glyph(kGlyphChart), 64, 64, 100, kWhite);
    SavePicture(out, path, page);
  }
}

// The glyphs and places of the content's pictures, and their list beside
// the made files (".artgen-glyphs": kind, name and glyph a line) for the
// tests to check that no two of a kind are alike.
Choices Choose(Output* out, const std::vector<NamedPicture>& contentPictures) {
  std::vector<std::string> icons, achievements, flags, missions;
  for (const NamedPicture& picture : contentPictures) {
    if (picture.kind == "icon") icons.push_back(picture.name);
    if (picture.kind == "achievement") achievements.push_back(picture.name);
    if (picture.kind == "flag") flags.push_back(picture.name);
    if (picture.kind == "mission") missions.push_back(picture.name);
  }
  std::stable_sort(icons.begin(), icons.end(), [](const std::string& a, const std::string& b) {
    return IconRank(a) < IconRank(b);
  });
  Choices choices;
  const size_t iconWords = sizeof(kIconWords) / sizeof(kIconWords[0]);
  const size_t achievementWords = sizeof(kAchievementWords) / sizeof(kAchievementWords[0]);
  const std::map<std::string, std::string> iconGlyphs =
      DistinctGlyphs(icons, {{kIconWords, iconWords}});
  const std::map<std::string, std::string> achievementGlyphs = DistinctGlyphs(
      achievements, {{kAchievementWords, achievementWords}, {kIconWords, iconWords}});
  std::string listing;
  for (const auto& chosen : iconGlyphs)
    listing += "icon\t" + chosen.first + "\t" + chosen.second + "\n";
  for (const auto& chosen : achievementGlyphs)
    listing += "achievement\t" + chosen.first + "\t" + chosen.second + "\n";
  choices.glyphs = iconGlyphs;
  choices.glyphs.insert(achievementGlyphs.begin(), achievementGlyphs.end());
  const std::vector<std::string> emblems = Words(kFlagGlyphs);
  for (size_t i = 0; i < flags.size(); ++i) {
    choices.places[flags[i]] = int(i);
    const std::string emblem = emblems[i % emblems.size()];
    choices.glyphs[flags[i]] = emblem;
    listing += "flag\t" + flags[i] + "\t" + emblem + "\n";
  }
  for (size_t i = 0; i < missions.size(); ++i) choices.places[missions[i]] = int(i);
  for (const std::string& name : icons)
    if (iconGlyphs.count(name) == 0) out->Fail("no glyph is left for " + name);
  out->Save(".artgen-glyphs", listing);
  return choices;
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
  const Choices choices = Choose(out, contentPictures);
  for (const NamedPicture& picture : contentPictures)
    if (IsBareName(picture.name) && picture.kind != "compass" && picture.kind != "campaign" &&
        picture.kind != "headshot" && !IsEventArt(picture.name))
      ContentPicture(out, picture.kind, picture.name, choices);
}

}  // namespace artgen
