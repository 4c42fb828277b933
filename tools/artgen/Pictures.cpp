// The interface pictures: framework pieces white or grey on alpha for the
// engine to tint, the atlases laid out in the cells the screens read, and
// the backdrops and report pictures drawn from the seed.
#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "ArtGen.h"
#include "Canvas.h"
#include "ImageWriters.h"

namespace artgen {

namespace {

const Colour kWhite{1, 1, 1, 1};
const Colour kGrey{0.62, 0.62, 0.62, 1};
const Colour kClear{0, 0, 0, 0};
const Colour kInk{0.10, 0.12, 0.16, 1};

enum class Kind { DDS, JPEG, PNG, BMP };

Kind KindOf(const std::string& name) {
  const std::string ext = name.substr(name.rfind('.') + 1);
  if (ext == "jpg") return Kind::JPEG;
  if (ext == "png") return Kind::PNG;
  if (ext == "bmp") return Kind::BMP;
  return Kind::DDS;
}

bool Save(Output* out, const std::string& folder, const std::string& name, const Canvas& page) {
  const artwriters::Pixels pixels = page.Pixels();
  std::string bytes;
  switch (KindOf(name)) {
    case Kind::DDS:
      bytes = artwriters::WriteDds(pixels);
      break;
    case Kind::JPEG:
      bytes = artwriters::WriteJpeg(pixels);
      break;
    case Kind::PNG:
      bytes = artwriters::WritePng(pixels);
      break;
    case Kind::BMP:
      bytes = artwriters::WriteBmp(pixels);
      break;
  }
  return out->Save(folder + name, bytes);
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
  kGlyphArrowRight = 0xf061,
  kGlyphArrowLeft = 0xf060,
  kGlyphArrowUp = 0xf062,
  kGlyphArrowDown = 0xf063,
  kGlyphCircle = 0xf111,
  kGlyphTimes = 0xf00d,
  kGlyphCheck = 0xf00c,
  kGlyphUndo = 0xf0e2,
  kGlyphNews = 0xf1ea,
  kGlyphLine = 0xf201,
  kGlyphPie = 0xf200,
  kGlyphScale = 0xf24e,
  kGlyphBullhorn = 0xf0a1,
  kGlyphBuilding = 0xf1ad,
  kGlyphTree = 0xf1bb,
  kGlyphPlane = 0xf072,
  kGlyphFire = 0xf06d,
  kGlyphLock = 0xf023,
  kGlyphEye = 0xf06e,
  kGlyphPower = 0xf011,
  kGlyphSave = 0xf0c7,
  kGlyphFolder = 0xf07c,
  kGlyphPlay = 0xf04b,
  kGlyphTrophy = 0xf091,
  kGlyphBook = 0xf02d,
  kGlyphCalendar = 0xf073,
  kGlyphUser = 0xf007,
  kGlyphQuestion = 0xf128,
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
  kGlyphCamera = 0xf030,
  kGlyphVolume = 0xf028,
  kGlyphComment = 0xf075,
  kGlyphGift = 0xf06b,
  kGlyphCutlery = 0xf0f5,
};

// 4 x 4 cells of 32 pixels: corners, edges and the middle of a window,
// white on alpha with a lighter rim, for the engine's nine-slice.
void WindowBackground(Output* out) {
  Canvas page(128, 128);
  page.Panel(0.5, 0.5, 127, 127, 14, {1, 1, 1, 0.92}, {0.85, 0.85, 0.85, 0.92}, kWhite);
  Save(out, "bitmaps/ui/", "window_background.dds", page);
}

// The 512 x 256 atlas of 64-pixel cells, four rows of eight: the control
// panel's icon pairs (0-21), the capital (22), the value bar's background,
// fill and line (24), arrows (25, 26, 30), the close cross (27, 28) and a
// dot (29).
void Atlas(Output* out) {
  Canvas page(512, 256);
  const uint32_t panelIcons[11] = {kGlyphHome,  kGlyphChart,      kGlyphMoney,   kGlyphUsers,
                                   kGlyphGavel, kGlyphUniversity, kGlyphGlobe,   kGlyphNews,
                                   kGlyphCog,   kGlyphBullhorn,   kGlyphCalendar};
  auto cell = [](int index, double* x, double* y) {
    *x = (index % 8) * 64.0;
    *y = (index / 8) * 64.0;
  };
  double x, y;
  for (int i = 0; i < 22; ++i) {
    cell(i, &x, &y);
    // The second of each pair is the lit one.
    const Colour colour = i % 2 == 0 ? kGrey : kWhite;
    page.Glyph(panelIcons[i / 2], x + 32, y + 32, 40, colour);
  }
  cell(22, &x, &y);
  page.Glyph(kGlyphBuilding, x + 32, y + 32, 44, kWhite);
  cell(24, &x, &y);
  page.RoundedRect(x + 2, y + 4, 60, 16, 6, {0.3, 0.3, 0.3, 0.8});
  page.RoundedRect(x + 2, y + 26, 60, 12, 5, kWhite);
  page.RoundedRect(x + 2, y + 46, 60, 4, 2, kWhite);
  const uint32_t arrows[3] = {kGlyphArrowLeft, kGlyphArrowRight, kGlyphArrowUp};
  const int arrowCells[3] = {25, 26, 30};
  for (int i = 0; i < 3; ++i) {
    cell(arrowCells[i], &x, &y);
    page.Glyph(arrows[i], x + 32, y + 32, 36, kWhite);
  }
  cell(27, &x, &y);
  page.Glyph(kGlyphTimes, x + 32, y + 32, 36, kGrey);
  cell(28, &x, &y);
  page.Glyph(kGlyphTimes, x + 32, y + 32, 36, kWhite);
  cell(29, &x, &y);
  page.Glyph(kGlyphCircle, x + 32, y + 32, 18, kWhite);
  Save(out, "bitmaps/ui/", "ui_atlas1.dds", page);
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
  Save(out, "bitmaps/ui/", "circular_wipe.dds", page);
}

// The plain pieces: a size and how each is drawn.
enum class Style { Button, Highlight, GreyBar, Square, Glyph, Bar, BarBack, Slider, Spark, Ring };
struct Piece {
  const char* name;
  int32_t width, height;
  Style style;
  uint32_t glyph;
};
// clang-format off
const Piece kPieces[] = {
  {"ui_general_textbutton.dds", 128,  32, Style::Button,    0},
  {"19px_highlight.dds",         32,  19, Style::Highlight, 0},
  {"19px_grey.dds",              32,  19, Style::GreyBar,   0},
  {"smallbuttons.dds",          128,  32, Style::Button,    0},
  {"gui_square.dds",             32,  32, Style::Square,    0},
  {"gui_checkbox_fill.dds",      32,  32, Style::Glyph,     kGlyphCheck},
  {"chartkey.dds",               16,  16, Style::Square,    0},
  {"ui_scrollbar.dds",           16, 128, Style::BarBack,   0},
  {"ui_scrollbar_slider.dds",    16,  64, Style::Slider,    0},
  {"ui_scroll_left.dds",         32,  32, Style::Glyph,     kGlyphArrowLeft},
  {"ui_scroll_left_h.dds",       32,  32, Style::Glyph,     kGlyphArrowLeft},
  {"ui_large_progbar_bg.dds",   256,  32, Style::BarBack,   0},
  {"ui_large_progbar.dds",      256,  32, Style::Bar,       0},
  {"ui_effect_bar_bg.dds",      128,  16, Style::BarBack,   0},
  {"ui_effect_bar.dds",         128,  16, Style::Bar,       0},
  {"spark.dds",                  32,  32, Style::Spark,     0},
  {"spark_red.dds",              32,  32, Style::Spark,     0},
  {"spark_small.dds",            16,  16, Style::Spark,     0},
  {"ui_icon_base.dds",           64,  64, Style::Square,    0},
  {"circ_highlight.dds",         64,  64, Style::Ring,      0},
  {"ui_topstrip_bg.dds",        128,  32, Style::GreyBar,   0},
  {"ui_topstrip_rightmost.dds",  32,  32, Style::GreyBar,   0},
  {"ui_topstrip_spacer.bmp",      4,  32, Style::GreyBar,   0},
  {"divider.bmp",               256,   4, Style::GreyBar,   0},
  {"slider_bar.dds",            256,  16, Style::BarBack,   0},
  {"ui_policy_slider.dds",       32,  32, Style::Slider,    0},
  {"ui_policy_apply_button.dds",   128, 32, Style::Glyph,   kGlyphCheck},
  {"ui_policy_apply_button_h.dds", 128, 32, Style::Glyph,   kGlyphCheck},
  {"ui_policy_cancel_button.dds",  128, 32, Style::Glyph,   kGlyphTimes},
  {"ui_policy_cancel_button_h.dds",128, 32, Style::Glyph,   kGlyphTimes},
  {"ui_policy_revert_button.dds",  128, 32, Style::Glyph,   kGlyphUndo},
  {"ui_policy_revert_button_h.dds",128, 32, Style::Glyph,   kGlyphUndo},
  {"gui_arrow.dds",              32,  32, Style::Glyph,     kGlyphArrowRight},
  {"election_results_bar.bmp",  256,  16, Style::Bar,       0},
  {"loading_gear.dds",           64,  64, Style::Glyph,     kGlyphCog},
  {"mainmenu_spacer.dds",       256,   8, Style::GreyBar,   0},
};
// clang-format on

void DrawPiece(const Piece& piece, Canvas* page) {
  const double w = piece.width, h = piece.height;
  const bool lit = std::string(piece.name).find("_h.") != std::string::npos ||
                   std::string(piece.name).find("highlight") != std::string::npos;
  switch (piece.style) {
    case Style::Button:
      page->Panel(0.5, 0.5, w - 1, h - 1, h / 4, kWhite, {0.78, 0.78, 0.78, 1}, kWhite);
      break;
    case Style::Highlight:
      page->Panel(0, 0, w, h, 3, {1, 1, 1, 0.9}, {1, 1, 1, 0.55}, {1, 1, 1, 0.9});
      break;
    case Style::GreyBar:
      page->Fill({0.6, 0.6, 0.6, 1});
      break;
    case Style::Square:
      page->Panel(0.5, 0.5, w - 1, h - 1, w / 8, kWhite, {0.82, 0.82, 0.82, 1}, kGrey);
      break;
    case Style::Glyph:
      if (w > h * 2) page->Panel(0.5, 0.5, w - 1, h - 1, h / 4, kWhite, {0.8, 0.8, 0.8, 1}, kGrey);
      page->Glyph(piece.glyph, w > h * 2 ? h / 2 + 4 : w / 2, h / 2, h * 0.7,
                  w > h * 2 ? kInk : (lit ? kWhite : kGrey));
      break;
    case Style::Bar:
      page->Panel(0, 0, w, h, h / 3, kWhite, {0.75, 0.75, 0.75, 1}, kWhite);
      break;
    case Style::BarBack:
      page->RoundedRect(0, 0, w, h, std::min(w, h) / 3, {0.35, 0.35, 0.35, 0.85});
      break;
    case Style::Slider:
      page->Panel(0.5, 0.5, w - 1, h - 1, std::min(w, h) / 3, kWhite, kGrey, kWhite);
      break;
    case Style::Spark:
      page->Glow(w / 2, h / 2, w / 2, kWhite);
      break;
    case Style::Ring: {
      cairo_t* cr = page->Cr();
      cairo_set_source_rgba(cr, 1, 1, 1, 1);
      cairo_set_line_width(cr, 4);
      cairo_arc(cr, w / 2, h / 2, w / 2 - 4, 0, 2 * M_PI);
      cairo_stroke(cr);
      break;
    }
  }
}

// A landscape of the seed: sky, hills and a row of buildings, the subject
// kept in the central band so any screen shape crops it well.
void Scene(Canvas* page, const std::string& name, const Colour& sky, const Colour& ground,
           bool city) {
  std::mt19937 random = Random(name);
  const double w = page->Width(), h = page->Height();
  cairo_t* cr = page->Cr();
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(gradient, 0, sky.r, sky.g, sky.b);
  cairo_pattern_add_color_stop_rgb(gradient, 1, sky.r * 0.4, sky.g * 0.5, sky.b * 0.7);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
  for (int layer = 0; layer < 3; ++layer) {
    const double base = h * (0.55 + 0.1 * layer);
    const double shade = 0.55 + 0.2 * layer;
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 16; ++i)
      cairo_line_to(cr, w * i / 16.0, base - Uniform(&random, 0, h * 0.08));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, ground.r * shade, ground.g * shade, ground.b * shade);
    cairo_fill(cr);
  }
  if (city) {
    for (double x = w * 0.25; x < w * 0.75;) {
      const double bw = Uniform(&random, w * 0.02, w * 0.05);
      const double bh = Uniform(&random, h * 0.08, h * 0.3);
      cairo_rectangle(cr, x, h * 0.62 - bh, bw, bh);
      cairo_set_source_rgb(cr, 0.16, 0.18, 0.24);
      cairo_fill(cr);
      x += bw + Uniform(&random, 0, w * 0.01);
    }
  }
}

void Backdrops(Output* out) {
  {
    Canvas page(2048, 2048);
    Scene(&page, "ui_mainmenu_backdrop.jpg", {0.45, 0.62, 0.85, 1}, {0.3, 0.5, 0.3, 1}, true);
    Save(out, "bitmaps/ui/", "ui_mainmenu_backdrop.jpg", page);
  }
  const struct {
    const char* name;
    int32_t width, height;
    uint32_t glyph;
  } kReports[] = {
      {"newturn_dilemma.jpg", 512, 256, kGlyphQuestion},
      {"newturn_event.jpg", 512, 256, kGlyphNews},
      {"newturn_election.jpg", 512, 256, kGlyphUsers},
      {"newturn_situation.jpg", 512, 256, kGlyphWarning},
      {"newturn_finance.jpg", 512, 256, kGlyphMoney},
      {"newturn_achievement.jpg", 512, 256, kGlyphTrophy},
      {"newturn_cabinet.jpg", 512, 256, kGlyphBriefcase},
      {"newturn_policy.jpg", 512, 256, kGlyphGavel},
      {"event_religion.jpg", 512, 256, kGlyphBook},
      {"cityscape.jpg", 1024, 512, 0},
      {"splash_logo.jpg", 600, 300, kGlyphUniversity},
  };
  for (const auto& report : kReports) {
    Canvas page(report.width, report.height);
    std::mt19937 random = Random(report.name);
    const Colour sky{Uniform(&random, 0.3, 0.7), Uniform(&random, 0.4, 0.7),
                     Uniform(&random, 0.6, 0.9), 1};
    Scene(&page, report.name, sky, {0.35, 0.45, 0.3, 1}, report.glyph == 0);
    if (report.glyph != 0)
      page.Glyph(report.glyph, report.width / 2.0, report.height * 0.45, report.height * 0.45,
                 {1, 1, 1, 0.85});
    if (std::string(report.name) == "splash_logo.jpg")
      page.Text("Velmorant", 300, 250, 40, kWhite, true);
    Save(out, "bitmaps/ui/", report.name, page);
  }
  {
    Canvas page(512, 512);
    page.Fill({0.97, 0.95, 0.9, 1});
    page.Glyph(kGlyphBullhorn, 256, 200, 160, kInk);
    page.Text("Manifesto", 256, 400, 48, kInk, true);
    Save(out, "bitmaps/ui/", "manifesto.png", page);
  }
  {
    // The title, our maker's mark and the main menu's button icon pairs.
    Canvas page(1024, 512);
    page.Text("VELMORANT", 512, 100, 110, kWhite, true);
    page.Glyph(kGlyphLeaf, 80, 260, 90, kWhite);
    page.Text("talmeric", 80, 330, 22, kWhite);
    const uint32_t menu[6] = {kGlyphPlay,   kGlyphFolder, kGlyphCog,
                              kGlyphTrophy, kGlyphBook,   kGlyphPower};
    for (int i = 0; i < 6; ++i)
      for (int lit = 0; lit < 2; ++lit)
        page.Glyph(menu[i], 224 + i * 128 + 32, 256 + 64 * lit + 32, 44, lit ? kWhite : kGrey);
    Save(out, "bitmaps/ui/", "mainmenu_atlas.dds", page);
  }
}

// A glyph for an icon named by the content, chosen by a word in its name.
uint32_t GlyphFor(const std::string& name) {
  const struct {
    const char* word;
    uint32_t glyph;
  } kWords[] = {
      {"tax", kGlyphPercent},       {"health", kGlyphMedkit},
      {"hospital", kGlyphHospital}, {"school", kGlyphCap},
      {"educat", kGlyphCap},        {"police", kGlyphShield},
      {"crime", kGlyphGavel},       {"law", kGlyphGavel},
      {"army", kGlyphShield},       {"defen", kGlyphShield},
      {"car", kGlyphCar},           {"road", kGlyphRoad},
      {"rail", kGlyphTrain},        {"transport", kGlyphTruck},
      {"air", kGlyphPlane},         {"green", kGlyphLeaf},
      {"environment", kGlyphTree},  {"pollut", kGlyphRecycle},
      {"energy", kGlyphBolt},       {"power", kGlyphBolt},
      {"water", kGlyphTint},        {"science", kGlyphFlask},
      {"tech", kGlyphLightbulb},    {"trade", kGlyphGlobe},
      {"foreign", kGlyphGlobe},     {"business", kGlyphBriefcase},
      {"industr", kGlyphIndustry},  {"job", kGlyphBriefcase},
      {"unemploy", kGlyphUser},     {"money", kGlyphMoney},
      {"gdp", kGlyphLine},          {"debt", kGlyphMoney},
      {"child", kGlyphChild},       {"family", kGlyphHeart},
      {"food", kGlyphCutlery},      {"farm", kGlyphLeaf},
      {"housing", kGlyphHome},      {"religio", kGlyphBook},
      {"media", kGlyphNews},        {"press", kGlyphNews},
      {"fire", kGlyphFire},         {"riot", kGlyphFire},
      {"strike", kGlyphBullhorn},   {"protest", kGlyphBullhorn},
      {"equal", kGlyphScale},       {"welfare", kGlyphHandshake},
      {"pension", kGlyphUser},      {"security", kGlyphLock},
  };
  std::string lower;
  for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& entry : kWords)
    if (lower.find(entry.word) != std::string::npos) return entry.glyph;
  return kGlyphCircle;
}

// What the content names: flags (square, emblem central), icons (white on
// alpha), members' pictures (1:2 figures) and sector textures (tileable).
void ContentPictures(Output* out, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
        name.find('.') == std::string::npos)
      continue;  // names stay inside the bitmap folder
    std::mt19937 random = Random(name);
    const Colour tone{Uniform(&random, 0.2, 0.9), Uniform(&random, 0.2, 0.9),
                      Uniform(&random, 0.2, 0.9), 1};
    const std::string lower = [&] {
      std::string s;
      for (char c : name) s += char(std::tolower(static_cast<unsigned char>(c)));
      return s;
    }();
    if (lower.find("flag") != std::string::npos) {
      Canvas page(128, 128);
      page.Fill(tone);
      page.RoundedRect(0, 48, 128, 32, 0, {1 - tone.r, 1 - tone.g, 1 - tone.b, 1});
      page.Glyph(kGlyphStar, 64, 64, 56, kWhite);
      Save(out, "bitmaps/", name, page);
    } else if (lower.find("member") != std::string::npos ||
               lower.find("people") != std::string::npos ||
               lower.find("voter") != std::string::npos) {
      Canvas page(64, 128);
      page.Glyph(kGlyphUser, 32, 64, 110, tone);
      Save(out, "bitmaps/", name, page);
    } else if (lower.find("sector") != std::string::npos ||
               lower.find("texture") != std::string::npos) {
      Canvas page(128, 128);
      page.Fill(tone);
      // Dots in a pattern that repeats across the edges.
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) page.Glow(16 + x * 32.0, 16 + y * 32.0, 10, {1, 1, 1, 0.3});
      Save(out, "bitmaps/", name, page);
    } else {
      Canvas page(64, 64);
      page.Glyph(GlyphFor(name), 32, 32, 52, kWhite);
      Save(out, "bitmaps/", name, page);
    }
  }
}

}  // namespace

void MakePictures(Output* out, const std::vector<std::string>& contentTextures) {
  WindowBackground(out);
  Atlas(out);
  CircularWipe(out);
  for (const Piece& piece : kPieces) {
    Canvas page(piece.width, piece.height);
    DrawPiece(piece, &page);
    Save(out, "bitmaps/ui/", piece.name, page);
  }
  Backdrops(out);
  ContentPictures(out, contentTextures);
}

}  // namespace artgen
