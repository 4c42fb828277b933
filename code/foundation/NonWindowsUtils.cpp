#include "NonWindowsUtils.h"

uint32_t PackColourWord(int32_t r, int32_t g, int32_t b, int32_t a) {
  return (static_cast<uint32_t>(r) & 0xFFu) | ((static_cast<uint32_t>(g) & 0xFFu) << 8) |
         ((static_cast<uint32_t>(b) & 0xFFu) << 16) | ((static_cast<uint32_t>(a) & 0xFFu) << 24);
}

uint32_t PackColourWord(const LibColor& colour) {
  return PackColourWord(colour.r, colour.g, colour.b, colour.a);
}

// --- Rectangles ------------------------------------------------------------

bool SetRect(RECT* rect, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!rect) return false;
  rect->left = left;
  rect->top = top;
  rect->right = right;
  rect->bottom = bottom;
  return true;
}

bool SetRectEmpty(RECT* rect) { return SetRect(rect, 0, 0, 0, 0); }

bool CopyRect(RECT* to, const RECT* from) {
  if (!to || !from) return false;
  *to = *from;
  return true;
}

bool EqualRect(const RECT* a, const RECT* b) {
  if (!a || !b) return false;
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

bool PtInRect(const RECT* rect, POINT point) {
  if (!rect) return false;
  return point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
         point.y < rect->bottom;
}

bool InflateRect(RECT* rect, int32_t dx, int32_t dy) {
  if (!rect) return false;
  rect->left -= dx;
  rect->top -= dy;
  rect->right += dx;
  rect->bottom += dy;
  return true;
}

bool IntersectRect(RECT* out, const RECT* a, const RECT* b) {
  if (!out || !a || !b) return false;
  RECT overlap;
  overlap.left = a->left > b->left ? a->left : b->left;
  overlap.top = a->top > b->top ? a->top : b->top;
  overlap.right = a->right < b->right ? a->right : b->right;
  overlap.bottom = a->bottom < b->bottom ? a->bottom : b->bottom;
  if (overlap.right > overlap.left && overlap.bottom > overlap.top) {
    *out = overlap;
    return true;
  }
  SetRectEmpty(out);
  return false;
}
