// The plain types every room shares: rectangles, points, 2D vectors and
// colours. Nothing but the types lives here, so any unit may include it
// without pulling in the rest of foundation.
#pragma once

#include <cstdint>

// Right and bottom are exclusive: a point on the right or bottom edge is
// outside.
struct RECT {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

struct POINT {
  int32_t x;
  int32_t y;
};

struct V2 {
  float x;
  float y;
};

// A colour as four channels 0..255.
struct LibColor {
  int32_t r;
  int32_t g;
  int32_t b;
  int32_t a;
};
