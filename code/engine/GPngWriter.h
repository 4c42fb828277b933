// PNG files of 8-bit RGB or RGBA pixels, encoded through libpng into
// memory so that a file is only ever written whole.
#pragma once

#include <cstdint>
#include <string>

class GPngWriter {
 public:
  // Encodes width x height pixels of `channels` bytes (3 for RGB, 4 for
  // RGBA), rows `stride` bytes apart. With bottomUp the last row in memory
  // becomes the file's first (GL reads the bottom row first). Default
  // compression and filtering, no interlacing. False on any failure.
  static bool Encode(const uint8_t* pixels, int32_t width, int32_t height, int32_t channels,
                     size_t stride, bool bottomUp, std::string* out);
  // The same, written to `path` through a temporary file renamed into place.
  static bool Write(const std::string& path, const uint8_t* pixels, int32_t width,
                    int32_t height, int32_t channels, size_t stride, bool bottomUp);
};
