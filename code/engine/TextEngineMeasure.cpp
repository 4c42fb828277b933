// Measuring text, cropping it to a width and placing the caret in it,
// all through the one Pango layout the engine draws with.
#include "TextEngineUTF8.h"

#include "GDebugEngine.h"
#include "TextEngineUTF8Internal.h"
#include "Utils.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstring>
#include <string>

using text_engine_detail::Fail;
using text_engine_detail::RenderPos;

// --- Measurement, cropping and caret ------------------------------------------------------

int32_t LibTextEngineUTF8::GetStringLength(const char* text, ALIGNTYPE align, bool,
                                           bool noPadding) {
  // Empty text measures 0 without padding.
  if (!text || !*text || !layout) return 0;
  UpdatePangoLayoutFont();
  // The layout is shared and may still hold a wrap width from another call. A width of -1 turns
  // wrapping off.
  pango_layout_set_width(layout, -1);
  pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
  pango_layout_set_text(layout, text, -1);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  // The padding belongs to the left edge, so it counts only for left-aligned text. With a padding
  // of 5, a text of 40 pixels measures 45 on the left and 40 when centred.
  const int32_t pad = (align != ALIGN_LEFT || noPadding) ? 0 : CalculateLegacyInternalPaddingPx();
  return width + pad;
}

float LibTextEngineUTF8::GetCharacterWidth(char c) {
  // A single byte is measured as a string of its own, which makes this a measure for ASCII
  // characters; the padding is left out.
  const char text[2] = {c, '\0'};
  return static_cast<float>(GetStringLength(text, ALIGN_LEFT, false, true));
}

float LibTextEngineUTF8::GetWrappedHeight(const char* text, float width, bool logicalBox,
                                          bool noPadding) {
  if (!text || !*text || !layout) return 0.0f;
  UpdatePangoLayoutFont();
  // Pango takes widths in units of 1/PANGO_SCALE pixel. The fraction is dropped first, so 120.7
  // wraps at 120 pixels.
  pango_layout_set_width(layout, static_cast<int>(std::floor(width)) * PANGO_SCALE);
  pango_layout_set_text(layout, text, -1);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  const int32_t pad = noPadding ? 0 : CalculateLegacyInternalPaddingPx();
  // The logical height covers full line heights, while the ink height covers only the pixels
  // drawn, so text without tall letters gives a smaller value.
  return static_cast<float>((logicalBox ? logical.height : ink.height) + pad);
}

float LibTextEngineUTF8::GetMaxWrapWidth(const char* text, float width, ALIGNTYPE align, bool,
                                         bool noPadding) {
  if (!text || !*text || !layout) return 0.0f;
  UpdatePangoLayoutFont();
  pango_layout_set_width(layout, static_cast<int>(std::floor(width)) * PANGO_SCALE);
  pango_layout_set_text(layout, text, -1);
  int w = 0, h = 0;
  // After wrapping, this is the width of the widest line, which can be well below the width asked
  // for.
  pango_layout_get_pixel_size(layout, &w, &h);
  const int32_t pad = (align != ALIGN_LEFT || noPadding) ? 0 : CalculateLegacyInternalPaddingPx();
  return static_cast<float>(w + pad);
}

// Pango keeps the whole text in an ellipsized line, so the cut is taken
// from the text wrapped character by character at the width less the dots.
void LibTextEngineUTF8::CropText(int32_t width, char* text) {
  if (!initialised) {
    Fail("TEXTENGINE not initialised.");
    return;
  }
  if (!text || !*text || !layout) {
    Fail("PANGO layout not initialised.");
    return;
  }
  UpdatePangoLayoutFont();
  // Wrap and ellipsize modes are changed for the cut and put back at the end, because the other
  // methods use the same layout.
  const PangoWrapMode wrap = pango_layout_get_wrap(layout);
  const PangoEllipsizeMode ellipsize = pango_layout_get_ellipsize(layout);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
  pango_layout_set_width(layout, -1);
  pango_layout_set_text(layout, text, -1);
  int whole = 0, lineHeight = 0;
  pango_layout_get_pixel_size(layout, &whole, &lineHeight);
  // Text that fits is left as it is.
  if (whole > width) {
    pango_layout_set_text(layout, "...", -1);
    int dots = 0;
    pango_layout_get_pixel_size(layout, &dots, &lineHeight);
    pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);
    // The dots take their share first: with a width of 100 and dots of 12, the text is wrapped at
    // 88, and its first line is the part to keep.
    pango_layout_set_width(layout, (width - dots) * PANGO_SCALE);
    pango_layout_set_text(layout, text, -1);
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    // The line length is in bytes, so it serves directly as an offset into the UTF-8 text.
    const size_t n = line ? static_cast<size_t>(line->length) : 0;
    // The dots and the terminator are written into the caller's buffer, so they must end within
    // the old text. For ten letters and n 4, bytes 4 to 6 become dots and byte 7 ends the string.
    if (n > 0 && n + 3 < std::strlen(text)) {
      std::memcpy(text + n, "...", 3);
      text[n + 3] = '\0';
    } else {
      Fail("PANGO first formatted line longer than input text length.");
    }
  }
  // The layout is left with the given width, not the one it had before; methods that depend on a
  // width set their own.
  pango_layout_set_width(layout, width * PANGO_SCALE);
  pango_layout_set_height(layout, -1);
  pango_layout_set_wrap(layout, wrap);
  pango_layout_set_ellipsize(layout, ellipsize);
}

// Splits the text after its first wrapped line: `text` keeps that line and `rest`, if given,
// receives what follows. The break falls where the layout's current wrap mode puts it.
void LibTextEngineUTF8::TruncateText(int32_t width, char* text, char* rest, size_t restSize) {
  if (!initialised) {
    Fail("TEXTENGINE not Initialised.");
    return;
  }
  if (!text || !*text || !layout) {
    Fail("PANGO layout not initialised.");
    return;
  }
  UpdatePangoLayoutFont();
  pango_layout_set_width(layout, width * PANGO_SCALE);
  pango_layout_set_text(layout, text, -1);
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
  if (!line) return;
  const size_t n = static_cast<size_t>(line->length);
  const size_t length = std::strlen(text);
  // Everything fits on one line, so the rest is empty and the text stays whole.
  if (n == length) {
    if (rest && restSize > 0) rest[0] = '\0';
    return;
  }
  if (n > length) {
    Fail("PANGO first formatted line longer than input text length.");
    return;
  }
  size_t start = n;
  // The newline that ended the line belongs to neither half: "ab\ncd" splits into "ab" and "cd".
  if (text[start] == '\n') ++start;
  if (rest && restSize > 0) {
    // The rest is bounded by its size and cut between characters.
    const size_t keep = Utf8CutLength(text + start, length - start, restSize - 1);
    std::memcpy(rest, text + start, keep);
    rest[keep] = '\0';
  }
  // Must come after the copy. Without a newline, byte n is the first byte of the rest and would be
  // lost.
  text[n] = '\0';
}

std::string LibTextEngineUTF8::GetCroppedToDots(int32_t width, std::string text, ALIGNTYPE align,
                                                bool logicalBox, bool noPadding) {
  const int32_t length = GetStringLength(text.c_str(), align, logicalBox, noPadding);
  // A width of zero or less also returns the text uncropped.
  if (width >= length || width <= 0 || text.empty()) return text;
  // This measure includes the left padding. With a width of 100, dots of 12 and padding of 5, it
  // is 17, which leaves 83, and the text is wrapped at 78 once the padding is taken off below.
  const int32_t dots = GetStringLength("...", ALIGN_LEFT, false, false);
  const int32_t available = width - dots;
  std::string head;
  if (layout) {
    const int32_t pad = CalculateLegacyInternalPaddingPx();
    // No room for a single character: the dots alone. Pango reads a width
    // below 0 as no limit and would keep the whole text.
    if (available - pad <= 0) return "...";
    const PangoWrapMode wrap = pango_layout_get_wrap(layout);
    pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);
    pango_layout_set_width(layout, (available - pad) * PANGO_SCALE);
    pango_layout_set_text(layout, text.c_str(), -1);
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    // The line belongs to the layout and becomes invalid when the layout changes, so its length is
    // used before the wrap mode is restored.
    if (line) head = text.substr(0, static_cast<size_t>(line->length));
    pango_layout_set_wrap(layout, wrap);
  } else {
    Fail("PANGO layout not initialised.");
  }
  return head + "...";
}

// Returns as much of the start as fits the width, without dots. Wrapping by character lets the cut
// fall inside a word.
std::string LibTextEngineUTF8::GetRawCroppedString(int32_t width, std::string text, ALIGNTYPE align,
                                                   bool, bool noPadding) {
  if (!layout || text.empty()) {
    Fail("PANGO layout not initialised.");
    return std::string();
  }
  const int32_t pad = (align != ALIGN_LEFT || noPadding) ? 0 : CalculateLegacyInternalPaddingPx();
  const PangoWrapMode wrap = pango_layout_get_wrap(layout);
  pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);
  pango_layout_set_width(layout, (width - pad) * PANGO_SCALE);
  pango_layout_set_text(layout, text.c_str(), -1);
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
  std::string head = line ? text.substr(0, static_cast<size_t>(line->length)) : std::string();
  pango_layout_set_wrap(layout, wrap);
  return head;
}

// Lays the text out with the alignment and box width given, asks Pango for the caret at a byte
// index, and moves the result to where the text stands on screen.
TE_RESULT LibTextEngineUTF8::GetCursorPosition(RECT* rect, const std::string& text, int32_t index,
                                               int32_t caretWidth, float x, float y, float boxWidth,
                                               ALIGNTYPE align, float anchorX, float anchorY,
                                               bool logicalBox, bool noPadding) {
  if (caretWidth <= 0 || !layout) return TE_NOT_INITIALISED;
  UpdatePangoLayoutFont();
  SetLayoutAlignment(align);
  pango_layout_set_width(
      layout, boxWidth > 0.0f ? static_cast<int>(std::floor(boxWidth)) * PANGO_SCALE : -1);
  pango_layout_set_text(layout, text.c_str(), -1);
  PangoRectangle strong = {0, 0, 0, 0}, weak = {0, 0, 0, 0};
  pango_layout_get_cursor_pos(layout, index, &strong, &weak);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);

  const int32_t pad = CalculateLegacyInternalPaddingPx();
  const int32_t leadX = (noPadding || align != ALIGN_LEFT) ? 0 : pad;
  // With the logical box, the gap between the top of the line and the top of the ink is added:
  // ink.y 6 and logical.y 0 give 6 more pixels.
  const int32_t leadY = (noPadding ? 0 : pad) + (logicalBox ? ink.y - logical.y : 0);
  float X = 0.0f, Y = 0.0f;
  RenderPos(&X, &Y, x, y, anchorX, anchorY, leadX + ink.width, leadY + ink.height, align, boxWidth);
  // Centres the caret on the boundary between characters. Rounding up gives 1 for a width of 2 and
  // 2 for a width of 3.
  const float half = ceilf(static_cast<float>(caretWidth) * 0.5f);
  // X is where the padded ink starts, so the caret is taken relative to ink.x. A caret at 40 with
  // ink.x 2, half 1, leadX 5 and X 100 lands on 142.
  const int32_t caretLeft = static_cast<int32_t>(
      static_cast<float>(strong.x / PANGO_SCALE - ink.x) - half + static_cast<float>(leadX) + X);
  const int32_t caretTop =
      static_cast<int32_t>(static_cast<float>(strong.y / PANGO_SCALE - ink.y + leadY) + Y);
  const int32_t cursorHeight = strong.height / PANGO_SCALE;

  int32_t screenW = 0, screenH = 0;
  GetScreenSize(&screenW, &screenH);
  // Returns before anything is written, so the rectangle and the remembered caret keep their
  // earlier values.
  if (caretLeft + caretWidth < 0 || caretTop + cursorHeight < 0 || caretLeft >= screenW ||
      caretTop >= screenH)
    return TE_CARET_OFF_SCREEN;
  if (rect) *rect = RECT{caretLeft, caretTop, caretLeft + caretWidth, caretTop + cursorHeight};
  caretX = static_cast<float>(caretLeft);
  caretY = static_cast<float>(caretTop);
  caretHeight = static_cast<float>(cursorHeight);
  return TE_OK;
}

void LibTextEngineUTF8::GetCursorInsertionIndexFromClick(int32_t* index, int32_t* trailing,
                                                         const std::string& text, int32_t clickX,
                                                         int32_t clickY, float x, float y,
                                                         float boxWidth, ALIGNTYPE align,
                                                         float anchorX, float anchorY,
                                                         bool logicalBox, bool noPadding) {
  int32_t screenW = 0, screenH = 0;
  GetScreenSize(&screenW, &screenH);
  // A click outside the screen leaves both outputs unchanged, so callers should set them
  // beforehand.
  if (clickX < 0 || clickX >= screenW || clickY < 0 || clickY >= screenH || !layout) return;
  UpdatePangoLayoutFont();
  // Alignment, box width and position are set up as in GetCursorPosition, so a click is tested
  // against the same line breaks as the caret.
  SetLayoutAlignment(align);
  pango_layout_set_width(
      layout, boxWidth > 0.0f ? static_cast<int>(std::floor(boxWidth)) * PANGO_SCALE : -1);
  pango_layout_set_text(layout, text.c_str(), -1);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  const int32_t pad = CalculateLegacyInternalPaddingPx();
  const int32_t leadX = (noPadding || align != ALIGN_LEFT) ? 0 : pad;
  const int32_t leadY = (noPadding ? 0 : pad) + (logicalBox ? ink.y - logical.y : 0);
  float X = 0.0f, Y = 0.0f;
  RenderPos(&X, &Y, x, y, anchorX, anchorY, leadX + ink.width, leadY + ink.height, align, boxWidth);
  int foundIndex = 0, foundTrailing = 0;
  // The click is moved from screen to layout coordinates: at 150 with X 100 and leadX 5 it is 45
  // pixels in, then scaled to Pango units. Pango returns the nearest position if no character lies
  // there.
  pango_layout_xy_to_index(layout, (clickX - static_cast<int32_t>(X) - leadX) * PANGO_SCALE,
                           (clickY - static_cast<int32_t>(Y) - leadY) * PANGO_SCALE, &foundIndex,
                           &foundTrailing);
  if (index) *index = foundIndex;
  if (trailing) *trailing = foundTrailing;
}

// The end of the text (an index equal to its length) is a place the caret
// may stand, so the arrow keys reach it; past either end nothing changes.
void LibTextEngineUTF8::MoveCursorVisually(const char* text, int32_t* index, int32_t* trailing,
                                           int32_t direction) {
  if (!text || !*text || !layout || !index || !trailing) return;
  // Only the text is set, so the font and width are those the layout already has.
  pango_layout_set_text(layout, text, -1);
  int newIndex = 0, newTrailing = 0;
  // TRUE moves the strong caret. Any direction that is not negative, including 0, moves right.
  pango_layout_move_cursor_visually(layout, TRUE, *index, *trailing, direction < 0 ? -1 : 1,
                                    &newIndex, &newTrailing);
  // Pango reports -1 before the start and a very large number past the end, and both are rejected
  // here.
  if (newIndex < 0 || newIndex > static_cast<int>(std::strlen(text))) return;
  *index = newIndex;
  *trailing = newTrailing;
}
