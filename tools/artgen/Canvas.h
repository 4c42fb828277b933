// A Cairo page to draw one picture on, with the few shapes the game's art
// is made of: panels, bevels, glyphs of Fork Awesome and text in DejaVu.
#pragma once

#include <cstdint>
#include <string>

#include "ImageWriters.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace artgen {

class Output;

struct Colour {
  double r, g, b, a;
};

// The colour as cairo's source.
void SetColour(cairo_t* cr, const Colour& c);
// An ellipse as a new sub-path of the current path.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

class Canvas {
 public:
  Canvas(int32_t width, int32_t height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* Cr() const { return cr_; }
  cairo_surface_t* Surface() const { return surface_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  void Fill(const Colour& colour);
  // The outline of a rounded rectangle as the current path.
  void RoundedPath(double x, double y, double w, double h, double radius);
  void RoundedRect(double x, double y, double w, double h, double radius, const Colour& colour);
  // One Fork Awesome glyph centred in the box, `size` pixels high.
  void Glyph(uint32_t codepoint, double cx, double cy, double size, const Colour& colour);
  // DejaVu Sans text centred on the point.
  void Text(const std::string& text, double cx, double cy, double size, const Colour& colour,
            bool bold = false);
  // A vertical gradient across the current path, filled (the path is used up).
  void FillVertical(double top, double bottom, const Colour& from, const Colour& to);
  // A soft round glow (a radial gradient to nothing).
  void Glow(double cx, double cy, double radius, const Colour& colour);

  // The pixels as drawn (premultiplied).
  artwriters::Pixels Pixels() const;

 private:
  int32_t width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Writes the page in the format its name's extension gives (".dds" when it
// is none of ".jpg", ".png" and ".bmp") as the file under the output folder.
bool SavePicture(Output* out, const std::string& relative, const Canvas& page);

}  // namespace artgen
