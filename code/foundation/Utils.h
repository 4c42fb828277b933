// Small free functions every room shares: text clean-up and shortening,
// path pieces, numbers with thousands separators, and angles and distances
// for screen effects. Text is UTF-8; where a function counts characters it
// counts whole UTF-8 characters and never cuts one.
#pragma once

#include "PlainTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Longest text the trimming helper works on; longer texts come back as they
// are.
constexpr size_t kTrimEndLimit = 1023;
// Longest text the case helpers work on; longer texts come back as they are.
constexpr size_t kCaseLimit = 1023;
// Room for the longest delimited 32-bit number, "-2,147,483,648", and its
// terminator.
constexpr size_t kDelimitedNumberSize = 15;

// --- UTF-8 ---------------------------------------------------------------
// The number of characters in the text. A stray continuation byte belongs to
// the character before it; one at the start counts as a character.
size_t Utf8Length(const std::string& text);
// The byte length of the text's first `characters` characters (the whole
// length when it has fewer).
size_t Utf8PrefixBytes(const std::string& text, size_t characters);
// The largest byte count not above maxBytes that ends on a character
// boundary of the text.
size_t Utf8CutBytes(const std::string& text, size_t maxBytes);
// The length of the longest prefix of text[0..length) that holds at most
// maxBytes bytes and does not end inside a UTF-8 character. Only the first
// maxBytes bytes are read, so it also serves a buffer that vsnprintf cut.
size_t Utf8CutLength(const char* text, size_t length, size_t maxBytes);

// --- Text ----------------------------------------------------------------
// Without trailing blanks, carriage returns and line feeds (tabs stay).
// Texts longer than kTrimEndLimit bytes come back unchanged.
std::string TrimEnd(const char* text);
std::string TrimEnd(const std::string& text);
// Only the ASCII letters change, so multi-byte characters stay whole. Texts
// longer than kCaseLimit bytes come back unchanged.
std::string UpperCase(const std::string& text);
std::string LowerCase(const std::string& text);
// Every space character removed (other white space stays).
std::string StripSpaces(const std::string& text);
// Every byte that is not an ASCII letter or digit replaced by "_".
std::string MakeFilenameSafe(const std::string& text);
// Every occurrence of find replaced, left to right, going on after each
// inserted replacement; an empty find leaves the text unchanged.
std::string ReplaceWith(const std::string& text, const std::string& find, const std::string& with);
// A text longer than `length` characters cut to its first `length` characters
// and "..."; shorter texts unchanged. A negative length counts as 0.
std::string AddDots(const char* text, int length);
std::string AddDots(const std::string& text, int length);

// The width measure used to shorten text to a width: it gets one character
// (its whole UTF-8 sequence) and answers its width in pixels. The text engine
// installs its own at start; null restores the default, which counts every
// character as 1.
using TextWidthMeasure = float (*)(const std::string& character);
void SetTextWidthMeasure(TextWidthMeasure measure);
// The text shortened to fit the width with "..." appended: characters are
// added while their running width stays below the width minus three dots; a
// text that fits whole comes back unchanged.
std::string AddDotsByLength(const std::string& text, float width);

// The text with the extension appended, unless the text has at least five
// bytes and already ends with the extension (only a four-byte extension such
// as ".txt" can match).
std::string EnsureExtension(const std::string& text, const char* extension);
// "7" gives "07"; numbers above 9 as they are.
std::string MakeTwoDigits(int32_t n);

// The part after the last "/" or "\"; the whole text when there is none.
std::string BaseName(const std::string& path);
// The part before the last "/" or "\"; the whole text when there is none.
std::string DirName(const std::string& path);
// The part from the last "." on, dot included; the whole text when there is
// no ".".
std::string FileExtension(const std::string& path);

// --- Numbers -------------------------------------------------------------
// The number with "," between groups of three digits: 1234567 gives
// "1,234,567", -1000 gives "-1,000".
std::string NumToDelimitedChar(int32_t n);
// The same for a 64-bit number (a count of people, which can pass 2^31).
std::string NumToDelimitedChar(int64_t n);
// The same into a caller's buffer of `size` bytes (kDelimitedNumberSize is
// always enough), cut to fit and terminated; nothing is written when size is 0.
void NumToDelimitedChar(int32_t n, char* buffer, size_t size);
// Numbers read and written the same whatever the desktop's locale: the
// decimal point is always ".".
// The text's leading number as a double (leading white space skipped, as
// strtod reads it); 0 when there is none, and NaN reads as 0. `ok`, when
// given, tells whether a number was found.
double StringToDoubleC(const char* text, bool* ok = nullptr);
// The text's leading base-10 integer (leading white space and a sign
// allowed), held to the 32-bit range; 0 when there is none.
int32_t StringToIntC(const char* text);
// "%.<decimals>f" in the C locale. NaN is written as 0.
std::string FormatFloatC(double value, int decimals);
// A figure shown with its sign: a change, an effect, a gain or a loss.
struct SignedFigure {
  std::string text;
  int32_t sign;  // of the figure as written: 1, -1, or 0 when it reads as zero
};
// The value rounded to `decimals` places in the C locale, "+" before a
// figure above zero (unless `plus` is false) and "-" before one below. A
// figure that rounds to zero reads without a sign ("0", "0.00"), whatever
// the sign of the value, and its sign is 0: a colour chosen by the sign
// follows the text, so a tiny loss is never a red "-0". NaN reads as 0.
SignedFigure FormatSignedC(double value, int decimals, bool plus = true);

// Halves go up, also for negatives (-2.5 gives -2). NaN gives 0; values past
// the 32-bit range give its nearest end.
int32_t RoundFloatToInt(float x);
// NaN reads as 0; every other value, infinities included, as it is.
inline float NoNaN(float v) { return v != v ? 0.0f : v; }
// The value held to 0..1; NaN reads as 0.
inline float Clamp01(float v) {
  if (!(v >= 0.0f)) return 0.0f;
  return v > 1.0f ? 1.0f : v;
}

// --- Angles and distances (degrees unless stated; screen coordinates) ----
// The direction from the first point to the second in radians.
double Angle(double x1, double y1, double x2, double y2);
// The direction from the first point to the second in 0 to 360, where 0 is
// up the screen (negative y) and 90 is to the right.
float AngleToObject(double x1, double y1, double x2, double y2);
float GetDist(float x1, float y1, float x2, float y2);
float GetDistSq(float x1, float y1, float x2, float y2);
// True when the direction lies less than half a turn clockwise of facing.
bool IsOnOurRight(float facing, float direction);
// The smaller difference between two directions, 0 to 180.
float GetAngleDifference(float a, float b);
// Turns current toward target by at most stepLimit, the shorter way round;
// the result is in 0 (inclusive) to 360 (exclusive), or the target itself
// when it is within reach.
float InterpolateFacing(float current, float target, float stepLimit);
// The first point where the line through `from` toward `to` enters the
// circle (it may lie before `from`). False, with hit untouched, when the line
// misses the circle or from and to are the same point.
bool GetLineCircleIntersect(V2 centre, float radius, V2 from, V2 to, V2* hit);
