// The events' and the attacks' pictures.
//
// An event's picture is a square news photograph of the country: a sky
// whose weather says whether the news is good or bad, the place it happened
// (the sea, the hills, a town, or a hill village the ground has shaken) and,
// in a ring at its heart, the mark of what happened. An attack's picture is the figure the
// game-over panel and the report stand beside their text: a dark, hooded shape, 1:2, carrying the
// mark of what it did, clear around it so the text stays readable.
#include <cairo.h>

#include <cmath>
#include <string>

#include "ArtGen.h"
#include "Canvas.h"

namespace artgen {

namespace {

// Fork Awesome's code points for the marks the pictures carry.
enum : uint32_t {
  kMarkShip = 0xf21a,
  kMarkTrophy = 0xf091,
  kMarkMedkit = 0xf0fa,
  kMarkSun = 0xf185,
  kMarkMoney = 0xf0d6,
  kMarkBank = 0xf19c,
  kMarkCloud = 0xf0c2,
  kMarkLightbulb = 0xf0eb,
  kMarkStar = 0xf005,
  kMarkWarning = 0xf071,
  kMarkFire = 0xf06d,
  kMarkLock = 0xf023,
  kMarkAnchor = 0xf13d,
  kMarkHome = 0xf015,
  kMarkIndustry = 0xf275,
  kMarkGlobe = 0xf0ac,
  kMarkNews = 0xf1ea,
  kMarkHospital = 0xf0f8,
  kMarkCar = 0xf1b9,
  kMarkLeaf = 0xf06c,
  kMarkBullhorn = 0xf0a1,
  kMarkFlag = 0xf024,
  kMarkBolt = 0xf0e7,
  kMarkBook = 0xf02d,
  kMarkUsers = 0xf0c0,
  kMarkMusic = 0xf001,
  kMarkCap = 0xf19d,
  kMarkLine = 0xf201,
  kMarkBomb = 0xf1e2,
  kMarkCrosshairs = 0xf05b,
  kMarkGavel = 0xf0e3,
  kMarkChain = 0xf0c1,
  kMarkHammer = 0xf0e3,
  kMarkTruck = 0xf0d1,
  kMarkTrain = 0xf238,
};

enum class Mood { Good, Bad };
// Quake: a hill village the ground has just shaken, under dust rather than
// rain.
enum class Place { Sea, Hills, Town, Quake };

struct EventPicture {
  const char* name;
  uint32_t mark;
  Mood mood;
  Place place;
};

// clang-format off
// Only the sea-going country's own events (its ferries, its fleet, its winter
// gales) happen at sea; an event any country can have is shown inland.
const EventPicture kEventPictures[] = {
  // name                               mark             mood        place
  {"event_ferry_aground.jpg",           kMarkShip,       Mood::Bad,  Place::Sea  },
  {"event_school_prize.jpg",            kMarkTrophy,     Mood::Good, Place::Town },
  {"event_food_poisoning.jpg",          kMarkMedkit,     Mood::Bad,  Place::Town },
  {"event_tourist_record.jpg",          kMarkSun,        Mood::Good, Place::Hills},
  {"event_expenses_scandal.jpg",        kMarkMoney,      Mood::Bad,  Place::Town },
  {"event_savings_bank.jpg",            kMarkBank,       Mood::Bad,  Place::Town },
  {"event_winter_gale.jpg",             kMarkCloud,      Mood::Bad,  Place::Sea  },
  {"event_workshop_breakthrough.jpg",   kMarkLightbulb,  Mood::Good, Place::Town },
  {"event_princes_jubilee.jpg",         kMarkStar,       Mood::Good, Place::Hills},
  {"event_olive_hill_tremor.jpg",       kMarkHome,       Mood::Bad,  Place::Quake},
  {"event_heatwave.jpg",                kMarkSun,        Mood::Bad,  Place::Hills},
  {"event_lottery_jackpot.jpg",         kMarkStar,       Mood::Good, Place::Hills},
  {"event_prison_breakout.jpg",         kMarkLock,       Mood::Bad,  Place::Town },
  {"event_smugglers_seized.jpg",        kMarkTruck,      Mood::Good, Place::Hills},
  {"event_drug_deaths.jpg",             kMarkMedkit,     Mood::Bad,  Place::Town },
  {"event_homeless_winter.jpg",         kMarkHome,       Mood::Bad,  Place::Town },
  {"event_new_factory.jpg",             kMarkIndustry,   Mood::Good, Place::Town },
  {"event_summit.jpg",                  kMarkGlobe,      Mood::Good, Place::Town },
  {"event_papers_leaked.jpg",           kMarkNews,       Mood::Bad,  Place::Town },
  {"event_hospital_corridors.jpg",      kMarkHospital,   Mood::Bad,  Place::Town },
  {"event_road_pileup.jpg",             kMarkCar,        Mood::Bad,  Place::Hills},
  {"event_record_catch.jpg",            kMarkShip,       Mood::Good, Place::Sea  },
  {"event_export_order.jpg",            kMarkTrain,      Mood::Good, Place::Town },
  {"event_scholars_prize.jpg",          kMarkCap,        Mood::Good, Place::Town },
  {"event_smog_warning.jpg",            kMarkCloud,      Mood::Bad,  Place::Town },
  {"event_riot.jpg",                    kMarkFire,       Mood::Bad,  Place::Town },
  {"event_clean_beaches.jpg",           kMarkFlag,       Mood::Good, Place::Hills},
  {"event_pension_fund.jpg",            kMarkLine,       Mood::Bad,  Place::Town },
  {"event_rent_camp.jpg",               kMarkUsers,      Mood::Bad,  Place::Town },
  {"event_games_medals.jpg",            kMarkTrophy,     Mood::Good, Place::Town },
  {"event_cable_cut.jpg",               kMarkBolt,       Mood::Bad,  Place::Hills},
  {"event_poet_home.jpg",               kMarkBook,       Mood::Good, Place::Town },
  {"event_border_incident.jpg",         kMarkWarning,    Mood::Bad,  Place::Hills},
  {"event_golden_harvest.jpg",          kMarkLeaf,       Mood::Good, Place::Hills},
  {"event_dockside_fire.jpg",           kMarkFire,       Mood::Bad,  Place::Town },
  {"event_choir_triumph.jpg",           kMarkMusic,      Mood::Good, Place::Hills},
  // the credit rating's two special events
  {"event_rating_cut.jpg",              kMarkBank,       Mood::Bad,  Place::Town },
  {"event_rating_raised.jpg",           kMarkBank,       Mood::Good, Place::Town },
};

struct AttackPicture {
  const char* name;
  uint32_t mark;
};

const AttackPicture kAttackPictures[] = {
  // name                               mark carried
  {"attack_gunman.dds",                 kMarkCrosshairs},
  {"attack_saboteur.dds",               kMarkChain     },
  {"attack_harbour_blockade.dds",       kMarkAnchor    },
  {"attack_slipway_chain.dds",          kMarkChain     },
  {"attack_farmer_arsonist.dds",        kMarkFire      },
  {"attack_grain_siege.dds",            kMarkTruck     },
  {"attack_embassy_bomber.dds",         kMarkBomb      },
  {"attack_rooftop_marksman.dds",       kMarkCrosshairs},
  {"attack_window_smasher.dds",         kMarkHammer    },
  {"attack_archive_arsonist.dds",       kMarkFire      },
};
// clang-format on

// An event picture's side: the event window shows it 128 pixels square and
// the quarterly report smaller, so it is drawn at twice that.
constexpr int32_t kEventSide = 256;
// An attack's figure, as the game-over panel stands it.
constexpr int32_t kFigureWidth = 128;
constexpr int32_t kFigureHeight = 256;

// Ranges of hills from the horizon down, each nearer one lighter: how many,
// how far apart and how ragged their ridges are (shares of the height), the
// farthest one's shade and their colour.
struct HillLayers {
  int count;
  double step, rise, shade;
  Colour colour;
};

void DrawHillLayers(Canvas* page, const HillLayers& hills, double light, std::mt19937* random) {
  cairo_t* cr = page->Cr();
  const double w = page->Width(), h = page->Height();
  const double horizon = h * 0.62;
  for (int layer = 0; layer < hills.count; ++layer) {
    const double base = horizon + layer * h * hills.step;
    const double shade = (hills.shade + 0.2 * layer) * light;
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 12; ++i)
      cairo_line_to(cr, w * i / 12.0, base - Uniform(random, 0, h * hills.rise));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, hills.colour.r * shade, hills.colour.g * shade,
                         hills.colour.b * shade);
    cairo_fill(cr);
  }
}

// One house of a hill village, its foot at (x, foot), leaning by `lean`
// radians about its foot: lime-washed walls, a tiled roof, a door and a
// window, and the crack the tremor left. `alpha` below 1 draws the faint
// copy a shake leaves beside it.
void DrawShakenHouse(cairo_t* cr, double x, double foot, double width, double height, double lean,
                     double light, double alpha, std::mt19937* random) {
  cairo_save(cr);
  cairo_translate(cr, x + width / 2, foot);
  cairo_rotate(cr, lean);
  const double left = -width / 2, top = -height;
  cairo_rectangle(cr, left, top, width, height);
  cairo_set_source_rgba(cr, 0.86 * light, 0.8 * light, 0.68 * light, alpha);
  cairo_fill(cr);
  cairo_move_to(cr, left - 3, top);
  cairo_line_to(cr, 0, top - height * 0.42);
  cairo_line_to(cr, -left + 3, top);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 0.66 * light, 0.3 * light, 0.2 * light, alpha);
  cairo_fill(cr);
  cairo_rectangle(cr, left + width * 0.18, -height * 0.46, width * 0.22, height * 0.46);
  cairo_rectangle(cr, left + width * 0.58, top + height * 0.22, width * 0.22, height * 0.2);
  cairo_set_source_rgba(cr, 0.2 * light, 0.16 * light, 0.14 * light, alpha);
  cairo_fill(cr);
  // A crack from the eaves down the wall.
  double cx = Uniform(random, left + width * 0.3, left + width * 0.7), cy = top;
  cairo_move_to(cr, cx, cy);
  while (cy < -height * 0.25) {
    cx += Uniform(random, -width * 0.12, width * 0.12);
    cy += Uniform(random, height * 0.08, height * 0.16);
    cairo_line_to(cr, cx, cy);
  }
  cairo_set_line_width(cr, 1.5);
  cairo_set_source_rgba(cr, 0.18, 0.14, 0.12, 0.9 * alpha);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A hill village after a tremor: the houses lean and are cracked, each
// with the faint copy of a shake beside it, the chapel's bell tower lies
// broken, rubble and dust at their feet, and a rift across the ground.
void DrawShakenVillage(Canvas* page, double light, std::mt19937* random) {
  cairo_t* cr = page->Cr();
  const double w = page->Width(), h = page->Height();
  DrawHillLayers(page, {2, 0.1, 0.08, 0.5, {0.42, 0.46, 0.3, 1}}, light, random);
  // The chapel's tower: a stump with a broken top, and the belfry fallen
  // on its side beside it, its bell rolled out.
  const double towerX = w * 0.5, towerFoot = h * 0.82, towerWidth = w * 0.07;
  const double stump = h * 0.12;
  cairo_move_to(cr, towerX, towerFoot);
  cairo_line_to(cr, towerX, towerFoot - stump);
  cairo_line_to(cr, towerX + towerWidth * 0.3, towerFoot - stump * 0.82);
  cairo_line_to(cr, towerX + towerWidth * 0.55, towerFoot - stump * 1.08);
  cairo_line_to(cr, towerX + towerWidth * 0.8, towerFoot - stump * 0.9);
  cairo_line_to(cr, towerX + towerWidth, towerFoot - stump * 0.96);
  cairo_line_to(cr, towerX + towerWidth, towerFoot);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.8 * light, 0.74 * light, 0.62 * light);
  cairo_fill(cr);
  const double fallen = h * 0.14;
  cairo_save(cr);
  cairo_translate(cr, towerX + towerWidth + w * 0.02, towerFoot);
  cairo_rotate(cr, -0.1);
  cairo_rectangle(cr, 0, -towerWidth, fallen, towerWidth);
  cairo_set_source_rgb(cr, 0.76 * light, 0.7 * light, 0.58 * light);
  cairo_fill(cr);
  cairo_rectangle(cr, fallen * 0.3, -towerWidth * 0.72, fallen * 0.4, towerWidth * 0.44);
  cairo_set_source_rgb(cr, 0.16 * light, 0.13 * light, 0.12 * light);
  cairo_fill(cr);
  cairo_move_to(cr, fallen, -towerWidth - 3);
  cairo_line_to(cr, fallen + towerWidth * 0.9, -towerWidth * 0.5);
  cairo_line_to(cr, fallen, 3);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.5 * light, 0.24 * light, 0.16 * light);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_arc(cr, towerX + towerWidth + w * 0.02 + fallen * 0.5, towerFoot + h * 0.025, w * 0.02, 0,
            2 * M_PI);
  cairo_set_source_rgb(cr, 0.5 * light, 0.36 * light, 0.14 * light);
  cairo_fill(cr);
  const double towerEnd = towerX + towerWidth + w * 0.04 + fallen + towerWidth;
  // The houses, across the slope below the ring.
  const double shake = w * 0.018;
  double x = w * 0.02;
  for (int house = 0; x < w * 0.92; ++house) {
    const double width = Uniform(random, w * 0.11, w * 0.15);
    const double height = Uniform(random, h * 0.1, h * 0.14);
    const double foot = h * 0.86 + Uniform(random, -h * 0.03, h * 0.03) + (house % 2) * h * 0.04;
    const double lean = Uniform(random, 0.06, 0.18) * (house % 2 == 0 ? 1 : -1);
    if (x + width > towerX && x < towerEnd) {
      x = towerEnd + w * 0.01;
      continue;
    }
    std::mt19937 crack = *random;
    DrawShakenHouse(cr, x - shake, foot, width, height, lean * 0.5, light, 0.3, &crack);
    DrawShakenHouse(cr, x, foot, width, height, lean, light, 1.0, random);
    for (int stone = 0; stone < 5; ++stone) {
      const double sx = Uniform(random, x - 4, x + width + 4);
      const double size = Uniform(random, 2, 5);
      cairo_rectangle(cr, sx, foot - size * 0.5 + Uniform(random, 0, 4), size * 1.4, size);
      cairo_set_source_rgb(cr, 0.7 * light, 0.62 * light, 0.5 * light);
      cairo_fill(cr);
    }
    x += width + Uniform(random, w * 0.02, w * 0.05);
  }
  // Dust hanging low over the village.
  for (int cloud = 0; cloud < 9; ++cloud)
    page->Glow(Uniform(random, 0, w), Uniform(random, h * 0.72, h * 0.9),
               Uniform(random, w * 0.08, w * 0.16), {0.78, 0.68, 0.52, 0.35});
  // The rift across the foreground.
  double rx = -4, ry = h * 0.95;
  cairo_move_to(cr, rx, ry);
  while (rx < w) {
    rx += Uniform(random, w * 0.04, w * 0.08);
    ry = h * 0.95 + Uniform(random, -h * 0.025, h * 0.025);
    cairo_line_to(cr, rx, ry);
  }
  cairo_set_line_width(cr, 3);
  cairo_set_source_rgb(cr, 0.08, 0.07, 0.06);
  cairo_stroke(cr);
}

// The place under the sky, from the horizon down, in the mood's light.
void DrawPlace(Canvas* page, const EventPicture& picture, std::mt19937* random) {
  cairo_t* cr = page->Cr();
  const double w = page->Width(), h = page->Height();
  const double horizon = h * 0.62;
  const double light = picture.mood == Mood::Good ? 1.0 : 0.62;
  switch (picture.place) {
    case Place::Sea: {
      // A far headland, then the sea with lines of swell.
      cairo_move_to(cr, 0, horizon);
      cairo_curve_to(cr, w * 0.2, horizon - h * 0.12, w * 0.35, horizon - h * 0.05, w * 0.5,
                     horizon);
      cairo_close_path(cr);
      cairo_set_source_rgb(cr, 0.3 * light, 0.38 * light, 0.32 * light);
      cairo_fill(cr);
      cairo_rectangle(cr, 0, horizon, w, h - horizon);
      page->FillVertical(horizon, h, {0.2 * light, 0.42 * light, 0.58 * light, 1},
                         {0.06 * light, 0.2 * light, 0.32 * light, 1});
      cairo_set_line_width(cr, 2);
      for (int line = 0; line < 9; ++line) {
        const double y = horizon + 8 + line * (h - horizon) / 9.0;
        const double x = Uniform(random, -40, w * 0.6);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 20, y - 4, x + 40, y + 4, x + Uniform(random, 60, 140), y);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_stroke(cr);
      }
      break;
    }
    case Place::Hills:
      DrawHillLayers(page, {3, 0.12, 0.1, 0.55, {0.38, 0.5, 0.28, 1}}, light, random);
      break;
    case Place::Town: {
      // A row of houses and towers with lit windows, on a quay.
      double x = -4;
      while (x < w) {
        const double width = Uniform(random, 18, 38);
        const double height = Uniform(random, h * 0.12, h * 0.34);
        const double grey = Uniform(random, 0.28, 0.42) * light;
        cairo_rectangle(cr, x, horizon + h * 0.16 - height, width - 2, height + h);
        cairo_set_source_rgb(cr, grey, grey * 0.95, grey * 0.9);
        cairo_fill(cr);
        for (double wy = horizon + h * 0.16 - height + 6; wy < h - 8; wy += 10)
          for (double wx = x + 4; wx < x + width - 8; wx += 8)
            if (Uniform(random, 0, 1) < 0.45) {
              cairo_rectangle(cr, wx, wy, 3, 4);
              cairo_set_source_rgba(cr, 1, 0.86, 0.5, picture.mood == Mood::Good ? 0.5 : 0.8);
              cairo_fill(cr);
            }
        x += width;
      }
      cairo_rectangle(cr, 0, h * 0.9, w, h * 0.1);
      cairo_set_source_rgb(cr, 0.22 * light, 0.22 * light, 0.24 * light);
      cairo_fill(cr);
      break;
    }
    case Place::Quake:
      DrawShakenVillage(page, light, random);
      break;
  }
}

void DrawEvent(Output* out, const EventPicture& picture) {
  std::mt19937 random = Random(picture.name);
  Canvas page(kEventSide, kEventSide);
  cairo_t* cr = page.Cr();
  const double w = page.Width(), h = page.Height();
  // Good news under a clear morning, bad news under a low, dark sky.
  cairo_rectangle(cr, 0, 0, w, h);
  if (picture.mood == Mood::Good)
    page.FillVertical(0, h * 0.7, {0.36, 0.6, 0.88, 1}, {0.98, 0.84, 0.58, 1});
  else
    page.FillVertical(0, h * 0.7, {0.2, 0.22, 0.28, 1}, {0.5, 0.42, 0.4, 1});
  if (picture.mood == Mood::Good) {
    page.Glow(w * Uniform(&random, 0.6, 0.85), h * 0.22, h * 0.3, {1, 0.95, 0.7, 0.8});
  } else {
    for (int cloud = 0; cloud < 7; ++cloud)
      page.Glow(Uniform(&random, 0, w), Uniform(&random, 0, h * 0.35), Uniform(&random, 30, 70),
                {0.12, 0.13, 0.16, 0.55});
  }
  DrawPlace(&page, picture, &random);
  // Bad news comes with rain, but for a tremor, which has its dust.
  if (picture.mood == Mood::Bad && picture.place != Place::Quake) {
    // Slanting rain over everything.
    cairo_set_line_width(cr, 1);
    for (int drop = 0; drop < 70; ++drop) {
      const double x = Uniform(&random, -20, w), y = Uniform(&random, 0, h);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + 6, y + 16);
    }
    cairo_set_source_rgba(cr, 0.85, 0.88, 0.95, 0.3);
    cairo_stroke(cr);
  }
  // The mark of what happened, in a ring of the mood's colour.
  const Colour ring =
      picture.mood == Mood::Good ? Colour{0.18, 0.55, 0.3, 0.92} : Colour{0.66, 0.14, 0.12, 0.92};
  page.Glow(w / 2, h * 0.45, h * 0.34, {0, 0, 0, 0.3});
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h * 0.45, h * 0.22, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, ring.r, ring.g, ring.b, ring.a);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_stroke(cr);
  // A shaken mark leaves a faint copy of itself beside it.
  if (picture.place == Place::Quake)
    page.Glyph(picture.mark, w / 2 - h * 0.035, h * 0.45, h * 0.24, {1, 1, 1, 0.35});
  page.Glyph(picture.mark, w / 2, h * 0.45, h * 0.24, {1, 1, 1, 0.96});
  SavePicture(out, std::string("bitmaps/") + picture.name, page);
}

// A hooded figure seen from the front, dark on clear, the mark it carries
// glowing on its chest.
void DrawAttacker(Output* out, const AttackPicture& picture) {
  std::mt19937 random = Random(picture.name);
  Canvas page(kFigureWidth, kFigureHeight);
  cairo_t* cr = page.Cr();
  const double w = page.Width(), h = page.Height();
  // Set a little left, so the coat ends before the text's column.
  cairo_translate(cr, -10, 0);
  const double tint = Uniform(&random, 0.0, 0.08);
  const Colour coat{0.14 + tint, 0.15, 0.18 + tint, 1};
  // The coat, wide at the shoulders.
  cairo_move_to(cr, w * 0.5, h * 0.3);
  cairo_curve_to(cr, w * 0.9, h * 0.32, w * 0.9, h * 0.5, w * 0.86, h * 0.98);
  cairo_line_to(cr, w * 0.14, h * 0.98);
  cairo_curve_to(cr, w * 0.1, h * 0.5, w * 0.1, h * 0.32, w * 0.5, h * 0.3);
  cairo_close_path(cr);
  page.FillVertical(h * 0.3, h, coat, {coat.r * 0.5, coat.g * 0.5, coat.b * 0.5, 1});
  // The hood, and the shadow where the face would be.
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h * 0.2, w * 0.22, 0, 2 * M_PI);
  page.FillVertical(h * 0.05, h * 0.35, {coat.r * 1.4, coat.g * 1.4, coat.b * 1.4, 1}, coat);
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h * 0.22, w * 0.13, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 0.03, 0.03, 0.04);
  cairo_fill(cr);
  // Two pale eyes.
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, w / 2 + side * w * 0.05, h * 0.215, 2.2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.9, 0.85, 0.7, 0.9);
    cairo_fill(cr);
  }
  page.Glow(w / 2, h * 0.58, w * 0.3, {0.85, 0.25, 0.12, 0.45});
  page.Glyph(picture.mark, w / 2, h * 0.58, w * 0.34, {1, 0.92, 0.85, 0.95});
  SavePicture(out, std::string("bitmaps/") + picture.name, page);
}

}  // namespace

bool IsEventArt(const std::string& name) {
  for (const EventPicture& picture : kEventPictures)
    if (name == picture.name) return true;
  for (const AttackPicture& picture : kAttackPictures)
    if (name == picture.name) return true;
  return false;
}

void MakeEventArt(Output* out) {
  for (const EventPicture& picture : kEventPictures) DrawEvent(out, picture);
  for (const AttackPicture& picture : kAttackPictures) DrawAttacker(out, picture);
}

}  // namespace artgen
