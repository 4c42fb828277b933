/*
 * Draws shapes, gradients and centred text on an in-memory Cairo surface, then encodes the result
 * as an image file. A picture function builds a Canvas, draws through its methods or straight on
 * its cairo_t, and ends with SavePicture, which copies the pixels out and hands the encoded bytes
 * to Output. All drawing shares one context, so the current path and source colour carry over from
 * call to call: a path must be built before the fill that consumes it.
 */
#include "Canvas.h"

#include "ArtGen.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstring>

namespace artgen {

void SetColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  // The unit circle is stretched only while the path is built. Restoring the matrix keeps the
  // path, and a later stroke keeps an even line width. Neither radius may be 0, as Cairo rejects a
  // matrix it can't invert.
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

namespace {

void CentredLayout(cairo_t* cr, const std::string& text, const char* family, double size, bool bold,
                   double cx, double cy) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, family);
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  if (bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, text.c_str(), -1);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  // Centres the visible ink rather than the line box, whose ascent and descent would push a glyph
  // off centre. With cx 128, ink.x 2 and ink.width 20 the layout starts at 116, so its ink spans
  // 118 to 138.
  cairo_move_to(cr, cx - ink.x - ink.width / 2.0, cy - ink.y - ink.height / 2.0);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
}

std::string Utf8(uint32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else {
    // Three bytes reach up to 0xFFFF, which holds the icon glyphs: 0xf02d becomes EF 80 AD.
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace

Canvas::Canvas(int32_t width, int32_t height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::Fill(const Colour& colour) {
  cairo_save(cr_);
  // SOURCE replaces what is there, alpha included, where the default operator would blend a
  // translucent colour over it.
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  SetColour(cr_, colour);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

void Canvas::RoundedPath(double x, double y, double w, double h, double radius) {
  cairo_new_sub_path(cr_);
  // Cairo joins each arc to the next with a straight line, which makes the sides. The radius
  // should be at most half the shorter side, or the arcs overlap.
  cairo_arc(cr_, x + w - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr_, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
  cairo_arc(cr_, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr_, x + radius, y + radius, radius, M_PI, 1.5 * M_PI);
  cairo_close_path(cr_);
}

void Canvas::RoundedRect(double x, double y, double w, double h, double radius,
                         const Colour& colour) {
  RoundedPath(x, y, w, h, radius);
  SetColour(cr_, colour);
  cairo_fill(cr_);
}

void Canvas::FillVertical(double top, double bottom, const Colour& from, const Colour& to) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgba(gradient, 0, from.r, from.g, from.b, from.a);
  cairo_pattern_add_color_stop_rgba(gradient, 1, to.r, to.g, to.b, to.a);
  cairo_set_source(cr_, gradient);
  cairo_fill(cr_);
  // The context holds its own reference, so the gradient stays its source until the next colour is
  // set.
  cairo_pattern_destroy(gradient);
}

void Canvas::Glyph(uint32_t codepoint, double cx, double cy, double size, const Colour& colour) {
  SetColour(cr_, colour);
  CentredLayout(cr_, Utf8(codepoint), "ForkAwesome", size, false, cx, cy);
}

void Canvas::Text(const std::string& text, double cx, double cy, double size, const Colour& colour,
                  bool bold) {
  SetColour(cr_, colour);
  CentredLayout(cr_, text, "DejaVu Sans", size, bold, cx, cy);
}

void Canvas::Glow(double cx, double cy, double radius, const Colour& c) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(glow, 0, c.r, c.g, c.b, c.a);
  // Only the alpha drops to 0, so the rim fades without changing hue.
  cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr_, glow);
  cairo_arc(cr_, cx, cy, radius, 0, 2 * M_PI);
  cairo_fill(cr_);
  cairo_pattern_destroy(glow);
}

artwriters::Pixels Canvas::Pixels() const {
  cairo_surface_flush(surface_);
  artwriters::Pixels out;
  out.width = width_;
  out.height = height_;
  out.argb.resize(size_t(width_) * size_t(height_));
  const int stride = cairo_image_surface_get_stride(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  // Copied row by row because Cairo's stride may be wider than width * 4 bytes.
  for (int32_t y = 0; y < height_; ++y)
    std::memcpy(&out.argb[size_t(y) * size_t(width_)], data + size_t(y) * size_t(stride),
                size_t(width_) * 4);
  return out;
}

bool SavePicture(Output* out, const std::string& relative, const Canvas& page) {
  const artwriters::Pixels pixels = page.Pixels();
  // The match is case-sensitive, and a name without a dot is taken whole (npos + 1 is 0), so it
  // ends up as DDS.
  const std::string ext = relative.substr(relative.rfind('.') + 1);
  std::string bytes;
  if (ext == "jpg") {
    bytes = artwriters::WriteJpeg(pixels);
  } else if (ext == "png") {
    bytes = artwriters::WritePng(pixels);
  } else if (ext == "bmp") {
    bytes = artwriters::WriteBmp(pixels);
  } else {
    bytes = artwriters::WriteDds(pixels);
  }
  return out->Save(relative, bytes);
}

}  // namespace artgen
