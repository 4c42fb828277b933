/*
 * Free helpers in four groups: UTF-8 stepping, text clean-up and shortening, number parsing and
 * formatting, and angles and distances. Character counting and shortening walk the text through
 * NextCharacterEnd, while byte limits go through Utf8CutLength, which looks backwards from the
 * limit instead. Numbers are read and written without regard to the desktop's locale, and
 * FormatSignedC takes its sign from the text FormatFloatC produced. The state kept between calls
 * is the installed width measure and the C locale object. The angle helpers add or remove at most
 * one full turn from a difference, so they expect directions already within 0 to 360.
 */
#include "Utils.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The top two bits of a UTF-8 continuation byte are 10, so the mask leaves 0x80 for 0x80 to 0xBF
// and nothing else.
bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// The byte just past the character that starts at pos: one byte, then every
// continuation byte after it, so broken sequences never split a character
// and never run past the text.
size_t NextCharacterEnd(const std::string& text, size_t pos) {
  // The first byte is taken without a look at it, so a stray continuation byte still moves the
  // position on and the loops built on this come to an end.
  size_t end = pos + 1;
  while (end < text.size() && IsContinuationByte(static_cast<unsigned char>(text[end]))) {
    ++end;
  }
  return end;
}

bool IsAsciiLetterOrDigit(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

float CountOne(const std::string&) { return 1.0f; }

// Atomic, so one thread may install a measure while another is shortening text.
std::atomic<TextWidthMeasure> gWidthMeasure{nullptr};

float MeasureCharacter(const std::string& character) {
  // Loaded once, so the pointer tested for null is the same one that is called even if the measure
  // is replaced in between.
  TextWidthMeasure measure = gWidthMeasure.load();
  return measure ? measure(character) : CountOne(character);
}

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One C locale object for the whole process, made on first use; parsing
// through it never looks at the desktop's locale.
locale_t CLocale() {
  // A function-local static is initialised once even when two threads arrive together; the object
  // is kept until the process ends.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

// Widest fixed-point text FormatFloatC may need: 309 digits before the point
// of the largest double, a sign, the point and the decimals.
constexpr int kMaxDecimals = 30;
// A sign, 309 digits, the point and 30 decimals make 341 bytes, which fits in 360. Raising
// kMaxDecimals above 49 would need a larger buffer.
constexpr size_t kFormatBufferSize = 360;

constexpr double kPi = 3.14159265358979323846;
constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;

}  // namespace

// --- UTF-8 -----------------------------------------------------------------

size_t Utf8Length(const std::string& text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); pos = NextCharacterEnd(text, pos)) ++count;
  return count;
}

size_t Utf8PrefixBytes(const std::string& text, size_t characters) {
  size_t pos = 0;
  for (size_t i = 0; i < characters && pos < text.size(); ++i) pos = NextCharacterEnd(text, pos);
  return pos;
}

size_t Utf8CutBytes(const std::string& text, size_t maxBytes) {
  return Utf8CutLength(text.data(), text.size(), maxBytes);
}

size_t Utf8CutLength(const char* text, size_t length, size_t maxBytes) {
  // This test must come first: past it the text is longer than maxBytes, so bytes 0 to maxBytes -
  // 1 exist and can be read.
  if (length <= maxBytes) return length;
  if (maxBytes == 0) return 0;
  auto byte = [text](size_t i) { return static_cast<unsigned char>(text[i]); };
  // Step back over at most three continuation bytes to the last lead byte.
  size_t lead = maxBytes - 1;
  while (lead > 0 && (byte(lead) & 0xC0) == 0x80 && maxBytes - lead < 4) --lead;
  unsigned char first = byte(lead);
  size_t width;
  if (first < 0x80)
    width = 1;
  else if ((first & 0xE0) == 0xC0)
    width = 2;
  else if ((first & 0xF0) == 0xE0)
    width = 3;
  else if ((first & 0xF8) == 0xF0)
    width = 4;
  else
    return maxBytes;  // not UTF-8 here: a plain byte cut is all we can do
  // The cut drops the last character only when its declared width passes the limit. For the bytes
  // 61 C3 A9 and a limit of 2, lead is 1 and width 2; 3 is above 2, so the result is 1.
  return lead + width > maxBytes ? lead : maxBytes;
}

// --- Text ------------------------------------------------------------------

std::string TrimEnd(const char* text) {
  if (!text) return std::string();
  return TrimEnd(std::string(text));
}

std::string TrimEnd(const std::string& text) {
  if (text.size() > kTrimEndLimit) return text;
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\r' || text[end - 1] == '\n')) {
    --end;
  }
  return text.substr(0, end);
}

std::string UpperCase(const std::string& text) {
  if (text.size() > kCaseLimit) return text;
  std::string out = text;
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string LowerCase(const std::string& text) {
  if (text.size() > kCaseLimit) return text;
  std::string out = text;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string StripSpaces(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

std::string MakeFilenameSafe(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    // Works byte by byte, so a two-byte character becomes two underscores and the byte length
    // stays the same.
    if (!IsAsciiLetterOrDigit(static_cast<unsigned char>(c))) c = '_';
  }
  return out;
}

std::string ReplaceWith(const std::string& text, const std::string& find, const std::string& with) {
  if (find.empty()) return text;
  std::string out;
  size_t from = 0;
  // The search runs over the original text, not over out, so a replacement that contains find is
  // not replaced again. Matches do not overlap: "aaa" with "aa" replaced by "b" gives "ba".
  for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
    out.append(text, from, at - from);
    out += with;
    from = at + find.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

std::string AddDots(const char* text, int length) {
  if (!text) return std::string();
  return AddDots(std::string(text), length);
}

std::string AddDots(const std::string& text, int length) {
  const size_t characters = length > 0 ? static_cast<size_t>(length) : 0;
  const size_t keep = Utf8PrefixBytes(text, characters);
  // Reaching the end means there was nothing to cut: "abc" with length 3 stays as it is, with
  // length 2 it becomes "ab...".
  if (keep >= text.size()) return text;
  return text.substr(0, keep) + "...";
}

void SetTextWidthMeasure(TextWidthMeasure measure) { gWidthMeasure.store(measure); }

std::string AddDotsByLength(const std::string& text, float width) {
  // Room for the three dots is set aside before the first character. With the default measure and
  // width 10 the room is 7, so a seventh character brings used to 7 and is left out: six
  // characters and the dots remain.
  const float room = width - 3.0f * MeasureCharacter(".");
  float used = 0.0f;
  for (size_t pos = 0; pos < text.size();) {
    const size_t end = NextCharacterEnd(text, pos);
    used += MeasureCharacter(text.substr(pos, end - pos));
    // The character that would reach the room is the first one left out.
    if (!(used < room)) return text.substr(0, pos) + "...";
    pos = end;
  }
  return text;
}

std::string EnsureExtension(const std::string& text, const char* extension) {
  const std::string ext = extension ? extension : "";
  // A null extension has become an empty text, which four bytes cannot equal, so the text then
  // comes back with nothing added.
  if (text.size() >= 5 && text.compare(text.size() - 4, 4, ext) == 0) return text;
  return text + ext;
}

std::string MakeTwoDigits(int32_t n) { return n > 9 ? std::to_string(n) : "0" + std::to_string(n); }

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(0, slash);
}

std::string FileExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  return dot == std::string::npos ? path : path.substr(dot);
}

// --- Numbers ---------------------------------------------------------------

std::string NumToDelimitedChar(int32_t n) { return NumToDelimitedChar(int64_t{n}); }

std::string NumToDelimitedChar(int64_t n) {
  // Unsigned, so that the most negative value has a magnitude too.
  const bool negative = n < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(kDelimitedNumberSize + 8);
  if (negative) out += '-';
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: for 1234567 that is
    // at i = 1 (six left) and i = 4 (three left). The test on i keeps 123456 from starting with a
    // comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

void NumToDelimitedChar(int32_t n, char* buffer, size_t size) {
  if (!buffer || size == 0) return;
  const std::string text = NumToDelimitedChar(n);
  // One byte is held back for the terminator, so 1234567 in a buffer of 6 gives "1,234".
  const size_t length = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

double StringToDoubleC(const char* text, bool* ok) {
  if (ok) *ok = false;
  if (!text) return 0.0;
  char* end = nullptr;
  const double value = strtod_l(text, &end, CLocale());
  // strtod leaves end at the start when it converted nothing, which tells "no number" apart from a
  // real 0.
  if (end == text) return 0.0;
  if (ok) *ok = true;
  // A text that spells NaN counts as a number found, so ok is true although the value returned is
  // 0.
  return std::isnan(value) ? 0.0 : value;
}

int32_t StringToIntC(const char* text) {
  if (!text) return 0;
  while (IsCSpace(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  int64_t value = 0;
  // The negative side reaches one further, 2147483648 against 2147483647, so the limit is chosen
  // by sign and kept as a 64-bit magnitude.
  const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                 : std::numeric_limits<int32_t>::max();
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // Held after each digit, not at the end, so value times ten stays far inside 64 bits however
    // many digits follow.
    if (value > limit) value = limit;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

std::string FormatFloatC(double value, int decimals) {
  if (std::isnan(value)) value = 0.0;
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  char buffer[kFormatBufferSize];
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return "0";
  // to_chars writes no terminator, so the string is built from the range up to result.ptr.
  return std::string(buffer, result.ptr);
}

SignedFigure FormatSignedC(double value, int decimals, bool plus) {
  std::string text = FormatFloatC(value, decimals);
  // Zero as written: digits, none of them other than 0 (an endless value
  // has no digits at all).
  const bool zero =
      text.find_first_of("123456789") == std::string::npos && text.find('0') != std::string::npos;
  if (zero) {
    // A small loss arrives here as "-0.00": -0.004 with two decimals loses its minus and gets sign
    // 0, while -0.006 is written "-0.01" and goes on to sign -1.
    if (text[0] == '-') text.erase(0, 1);
    return {text, 0};
  }
  if (value < 0.0) return {text, -1};
  return {plus ? "+" + text : text, 1};
}

int32_t RoundFloatToInt(float x) {
  if (std::isnan(x)) return 0;
  const double whole = std::floor(static_cast<double>(x));
  double rounded = whole;
  // Measuring from the floor makes halves go up on both sides of zero: -2.5 has floor -3 and a
  // rest of 0.5, which gives -2.
  if (static_cast<double>(x) - whole >= 0.5) rounded += 1.0;
  // The range is tested before the cast, because converting a double outside the int32_t range is
  // undefined.
  if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(rounded);
}

// --- Angles and distances --------------------------------------------------

double Angle(double x1, double y1, double x2, double y2) { return std::atan2(y2 - y1, x2 - x1); }

float AngleToObject(double x1, double y1, double x2, double y2) {
  // Turned a quarter so that 0 points up the screen and angles grow clockwise.
  float degrees = static_cast<float>((std::atan2(y2 - y1, x2 - x1) + kPi) * 180.0 / kPi);
  // Adding pi made the angle 0 to 360 with 180 to the right; taking off 90 puts right at 90 and up
  // at 0. Up-left directions fall below 0 here and get a full turn back.
  degrees -= 90.0f;
  if (degrees < 0.0f) degrees += kFullTurn;
  return degrees;
}

float GetDist(float x1, float y1, float x2, float y2) {
  return std::sqrt(GetDistSq(x1, y1, x2, y2));
}

float GetDistSq(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  return dx * dx + dy * dy;
}

bool IsOnOurRight(float facing, float direction) {
  float d = direction - facing;
  // Brings the clockwise turn into 0 to 360: facing 350 and direction 10 give -340, then 20, which
  // is on the right. Equal directions give 0 and also count as right.
  if (d < 0.0f) d += kFullTurn;
  return d < kHalfTurn;
}

float GetAngleDifference(float a, float b) {
  const float d = std::fabs(a - b);
  // Past half a turn the other way round is shorter: 350 and 10 differ by 340, so the answer is
  // 20.
  return d > kHalfTurn ? kFullTurn - d : d;
}

float InterpolateFacing(float current, float target, float stepLimit) {
  // Returning the target itself avoids stepping past it and swinging back and forth around it.
  if (stepLimit >= GetAngleDifference(current, target)) return target;
  float d = target - current;
  if (d < 0.0f) d += kFullTurn;
  const float step = d < stepLimit ? d : stepLimit;
  // d is the clockwise turn, so below 180 facing grows and otherwise it shrinks; exactly half a
  // turn goes anticlockwise. From 350 toward 20 with a limit of 15, d is 30 and the result 365,
  // which fmod brings to 5.
  float result = d < kHalfTurn ? current + step : current - step;
  result = std::fmod(result, kFullTurn);
  if (result < 0.0f) result += kFullTurn;
  // A tiny negative value plus a full turn can round up to the full turn.
  if (result >= kFullTurn) result = 0.0f;
  return result;
}

bool GetLineCircleIntersect(V2 centre, float radius, V2 from, V2 to, V2* hit) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // A line of no length has no direction to enter the circle from.
  if (!(length > 0.0f)) return false;
  const V2 direction{dx / length, dy / length};
  const V2 t{from.x - centre.x, from.y - centre.y};
  const float b = direction.x * t.x + direction.y * t.y;
  // With a direction of length 1 the quadratic for the distance along the line has a leading
  // factor of 1, leaving this short form. Zero means the line just touches the circle, which
  // counts as a hit.
  const float discriminant = b * b - ((t.x * t.x + t.y * t.y) - radius * radius);
  if (!(discriminant >= 0.0f)) return false;
  // The smaller root is the entry point. Centre (0,0), radius 5, from (-10,0) toward (10,0): b is
  // -10, the discriminant 25, the distance 5 and the hit (-5,0). The distance is not held to the
  // segment, so the hit can also lie beyond to.
  const float distance = -b - std::sqrt(discriminant);
  if (hit) {
    hit->x = from.x + direction.x * distance;
    hit->y = from.y + direction.y * distance;
  }
  return true;
}
