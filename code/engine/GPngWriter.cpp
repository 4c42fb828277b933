/*
 * Encodes raw pixel rows into a PNG held in a string, then hands the finished bytes to GFile.
 * Encode points libpng at the caller's rows without copying the image, and libpng returns its
 * output piece by piece through a callback that appends to the string. Write goes to the disk only
 * after Encode has succeeded, so a failed encoding leaves the target path alone.
 */
#include "GPngWriter.h"

#include <png.h>

#include <csetjmp>
#include <vector>

#include "GFile.h"

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data),
                                                         length);
}

void NoFlush(png_structp) {}

// libpng's warnings are not the player's business.
void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

bool GPngWriter::Encode(const uint8_t* pixels, int32_t width, int32_t height, int32_t channels,
                        size_t stride, bool bottomUp, std::string* out) {
  if (!pixels || !out || width <= 0 || height <= 0 || (channels != 3 && channels != 4))
    return false;
  out->clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // The row pointers live outside the jump's reach.
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int32_t y = 0; y < height; ++y) {
    // With bottomUp and a height of 3, y = 0, 1, 2 takes memory rows 2, 1, 0.
    const size_t from = static_cast<size_t>(bottomUp ? height - 1 - y : y);
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels + from * stride);
  }
  // No error callback was given above, so libpng reports a fatal error by jumping back here, where
  // setjmp then returns nonzero. Bytes may already have been appended, so out is emptied again.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    out->clear();
    return false;
  }
  png_set_write_fn(png, out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool GPngWriter::Write(const std::string& path, const uint8_t* pixels, int32_t width,
                       int32_t height, int32_t channels, size_t stride, bool bottomUp) {
  std::string bytes;
  if (!Encode(pixels, width, height, channels, stride, bottomUp, &bytes)) return false;
  return GFile::WriteAtomically(path, bytes);
}
