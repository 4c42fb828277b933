// Each mission's marker on the political compass ("compass_<mission>.dds"):
// a round badge in a colour of the mission's own, ringed in white with a
// dark rim so it reads on the light grid, the country's initial in the
// middle.
#include <cairo.h>

#include <cctype>
#include <string>
#include <vector>

#include "ArtGen.h"
#include "Canvas.h"

namespace artgen {

namespace {

constexpr int32_t kSide = 128;
const char kPrefix[] = "compass_";

// The mission's name inside the picture's name.
std::string MissionOf(const std::string& picture) {
  const size_t start = sizeof kPrefix - 1;
  const size_t dot = picture.rfind('.');
  if (picture.compare(0, start, kPrefix) != 0 || dot == std::string::npos || dot <= start)
    return std::string();
  return picture.substr(start, dot - start);
}

void Badge(Output* out, const std::string& picture) {
  const std::string mission = MissionOf(picture);
  if (mission.empty() || picture.find_first_of("/\\") != std::string::npos) return;
  std::mt19937 random = Random(picture);
  const Colour tone{Uniform(&random, 0.15, 0.75), Uniform(&random, 0.15, 0.75),
                    Uniform(&random, 0.15, 0.75), 1};
  const Colour deep{tone.r * 0.55, tone.g * 0.55, tone.b * 0.55, 1};
  Canvas page(kSide, kSide);
  cairo_t* cr = page.Cr();
  const double c = kSide / 2.0;
  // Dark rim, white ring, then the disc shaded from light to deep.
  cairo_arc(cr, c, c, 62, 0, 2 * 3.14159265358979);
  cairo_set_source_rgba(cr, 0.12, 0.12, 0.14, 1);
  cairo_fill(cr);
  cairo_arc(cr, c, c, 57, 0, 2 * 3.14159265358979);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
  cairo_arc(cr, c, c, 48, 0, 2 * 3.14159265358979);
  page.FillVertical(c - 48, c + 48, tone, deep);
  page.Glow(c - 14, c - 18, 30, {1, 1, 1, 0.25});
  const std::string initial(
      1, static_cast<char>(std::toupper(static_cast<unsigned char>(mission[0]))));
  page.Text(initial, c, c, 56, {1, 1, 1, 1}, true);
  SavePicture(out, "bitmaps/" + picture, page);
}

}  // namespace

void MakeCompassArt(Output* out, const std::vector<NamedPicture>& contentPictures) {
  for (const NamedPicture& picture : contentPictures)
    if (picture.kind == "compass") Badge(out, picture.name);
}

}  // namespace artgen
