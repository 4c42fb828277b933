// The plain types every room shares (rectangles, points, 2D vectors,
// colours), the rectangle helpers the window code uses everywhere, and the
// private-profile functions: small INI reads and writes on plain disk files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// The 32-bit colour word 0xAABBGGRR (red in the low byte). Each channel is
// masked to its byte.
uint32_t PackColourWord(int32_t r, int32_t g, int32_t b, int32_t a);
uint32_t PackColourWord(const LibColor& colour);

// --- Rectangles ----------------------------------------------------------
// Each returns false for a null rectangle and writes nothing then.
bool SetRect(RECT* rect, int32_t left, int32_t top, int32_t right, int32_t bottom);
bool SetRectEmpty(RECT* rect);
bool CopyRect(RECT* to, const RECT* from);
bool EqualRect(const RECT* a, const RECT* b);
bool PtInRect(const RECT* rect, POINT point);
bool InflateRect(RECT* rect, int32_t dx, int32_t dy);
// The overlap of a and b. An empty overlap (touching edges included) sets
// out to all zeros and answers false.
bool IntersectRect(RECT* out, const RECT* a, const RECT* b);
