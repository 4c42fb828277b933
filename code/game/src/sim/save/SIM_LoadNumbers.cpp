// The reading of a saved game's numbers: a save holds some 300000 of them,
// most of them plain decimals a handful of bytes long, and many of them
// the same text as the one before. Each reads as the float nearest its
// text, exactly as the general parser reads it.
#include "SIM_LoadGame.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The blanks strtod skips before a number.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// The same up to eight, as whole numbers.
constexpr uint64_t kWholePowersOfTen[] = {1,      10,      100,      1000,     10000,
                                          100000, 1000000, 10000000, 100000000};

// The reading of numbers is inlined into its callers: a save holds some
// 300000 of them, most a handful of bytes long.
#define SIM_LOAD_HOT inline __attribute__((always_inline))

// The count of digits the eight bytes at `at` start with (0 to 8), and the
// number they make. The digits' values are paired, then the pairs and the
// fours, in the word.
SIM_LOAD_HOT int32_t LeadingDigits(const char* at, uint64_t* value) {
  uint64_t word;
  std::memcpy(&word, at, sizeof(word));
  // A digit's byte has 3 in its high half, and still 3 with 6 added. A
  // carry runs only from a byte that is no digit into the bytes after it,
  // which are not counted.
  constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull;
  const uint64_t halves = (word & kHigh) | (((word + 0x0606060606060606ull) & kHigh) >> 4);
  const uint64_t others = halves ^ 0x3333333333333333ull;
  // The first digit is the lowest byte: the bytes are read in the machine's
  // little-endian order.
  const int32_t count = others == 0 ? 8 : __builtin_ctzll(others) >> 3;
  // Shifted up, the bytes after the digits fall out and zeros lead.
  word -= 0x3030303030303030ull;
  word = count == 0 ? 0 : word << (8 * (8 - count));
  word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FFull;
  word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFFull;
  word = (word * 10000 + (word >> 32)) & 0x00000000FFFFFFFFull;
  *value = word;
  return count;
}

// A plain decimal as the writer puts it down ("-0.12345678", "250.000"),
// read without the general parser, which a save's hundreds of thousands of
// numbers make a noticeable part of a load. The digits over a power of ten,
// both exact, round once to a double; that double rounds to the float
// nearest the text unless it lies exactly halfway between two floats.
// Where the number ends; null for anything else (an exponent, more than 15
// digits, a halfway case, a value below the normal floats): the caller
// parses it in full.
SIM_LOAD_HOT const char* ScanPlainDecimal(const char* at, const char* end, float* out) {
  bool negative = false;
  if (at < end && *at == '-') {
    negative = true;
    ++at;
  }
  // Up to 15 digits, which stay below 2^53, with or without a point.
  constexpr int32_t kMaxDigits = 15;
  const auto isDigit = [](char c) { return static_cast<unsigned>(c - '0') < 10u; };
  uint64_t digits = 0;
  int32_t count = 0;
  for (; at < end && isDigit(*at); ++at) {
    if (count == kMaxDigits) return nullptr;
    digits = digits * 10 + static_cast<uint64_t>(*at - '0');
    ++count;
  }
  int32_t decimals = 0;
  if (at < end && *at == '.') {
    ++at;
    // The decimals the writer puts down, up to eight at once where eight
    // bytes are there to look at.
    if (end - at >= 8) {
      uint64_t value = 0;
      const int32_t run = LeadingDigits(at, &value);
      if (count + run > kMaxDigits) return nullptr;
      digits = digits * kWholePowersOfTen[run] + value;
      at += run;
      count += run;
      decimals = run;
    }
    for (; at < end && isDigit(*at); ++at) {
      if (count == kMaxDigits) return nullptr;
      digits = digits * 10 + static_cast<uint64_t>(*at - '0');
      ++count;
      ++decimals;
    }
  }
  // No digits at all or an exponent take the full parse.
  if (count == 0 || (at < end && (*at == 'e' || *at == 'E'))) return nullptr;
  const double value = static_cast<double>(digits) / kExactPowersOfTen[decimals];
  if (value != 0.0) {
    if (value < static_cast<double>(std::numeric_limits<float>::min())) return nullptr;
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    // The 29 bits a float drops, at exactly half of its last place.
    if ((bits & 0x1FFFFFFFu) == 0x10000000u) return nullptr;
  }
  *out = static_cast<float>(negative ? -value : value);
  return at;
}

// The entry of a comma list at `at` read as ParseFloat reads it alone;
// where the next entry starts (`end` after the last).
SIM_LOAD_HOT const char* ReadListEntry(const char* at, const char* end, float* out) {
  const char* start = at;
  while (at < end && IsBlank(*at)) ++at;
  if (at < end && *at == '+') ++at;
  // Blanks and digits hold no comma: the number read up to the list's end
  // stops where it would have stopped at its entry's end.
  const char* stop = ScanPlainDecimal(at, end, out);
  if (stop == end) return end;
  if (stop != nullptr && *stop == ',') return stop + 1;
  const char* from = stop != nullptr ? stop : start;
  const char* comma =
      static_cast<const char*>(std::memchr(from, ',', static_cast<size_t>(end - from)));
  const char* entryEnd = comma != nullptr ? comma : end;
  if (stop == nullptr)
    *out = SIM_LoadGame::ParseFloat(start, static_cast<size_t>(entryEnd - start));
  return comma != nullptr ? comma + 1 : end;
}

}  // namespace

float SIM_LoadGame::ParseFloat(const char* text, size_t length) {
  const char* at = text;
  const char* end = text + length;
  while (at < end && IsBlank(*at)) ++at;
  if (at < end && *at == '+') ++at;
  float value = 0.0f;
  if (ScanPlainDecimal(at, end, &value) != nullptr) return value;
  auto result = std::from_chars(at, end, value, std::chars_format::general);
  if (result.ec != std::errc() || !std::isfinite(value)) return 0.0f;
  return value;
}

int32_t SIM_LoadGame::ParseInt(const char* text, size_t length) {
  const char* at = text;
  const char* const end = text + length;
  while (at < end && IsBlank(*at)) ++at;
  bool negative = false;
  if (at < end && (*at == '+' || *at == '-')) negative = *at++ == '-';
  int64_t value = 0;
  const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                 : std::numeric_limits<int32_t>::max();
  for (; at < end && static_cast<unsigned>(*at - '0') < 10u; ++at) {
    value = value * 10 + (*at - '0');
    if (value > limit) value = limit;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

int32_t SIM_LoadGame::ReadNumbers(const char** from, const char* end, float* out, int32_t most) {
  const char* at = *from;
  int32_t read = 0;
  // The last entry read, with its comma, when it is at most eight bytes:
  // the pasts a save holds repeat one text for many turns, and the same
  // text reads as the same number.
  uint64_t lastText = 0;
  uint64_t lastMask = 0;
  size_t lastLength = 0;
  float lastValue = 0.0f;
  while (read < most && at < end) {
    if (lastMask != 0 && end - at >= 8) {
      uint64_t word;
      std::memcpy(&word, at, sizeof(word));
      if (((word ^ lastText) & lastMask) == 0) {
        out[read++] = lastValue;
        at += lastLength;
        continue;
      }
    }
    const char* next = ReadListEntry(at, end, &out[read]);
    const size_t length = static_cast<size_t>(next - at);
    lastMask = 0;
    if (length <= 8 && next[-1] == ',' && end - at >= 8) {
      std::memcpy(&lastText, at, sizeof(lastText));
      lastMask = length == 8 ? ~0ull : (1ull << (8 * length)) - 1;
      lastLength = length;
      lastValue = out[read];
    }
    ++read;
    at = next;
  }
  *from = at;
  return read;
}
