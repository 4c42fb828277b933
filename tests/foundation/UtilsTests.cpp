// The shared text, number, angle and rectangle helpers, each as a table of
// the cases that matter.
#include "Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "NonWindowsUtils.h"
#include "TestSupport.h"

namespace {

// One row holds the text handed to the helper and the text it must return. Both are literals, so a
// multi-byte character is spelled out as escaped bytes.
struct TextCase {
  const char* input;
  const char* expected;
};

// Trailing spaces, \r and \n go in any mix, but a tab stops the trimming: "abc\t " loses its space
// and keeps the tab. Leading blanks stay.
TEST(UtilsText, TrimEndRemovesBlanksAndLineEndsButKeepsTabs) {
  const TextCase cases[] = {
      {"abc", "abc"},
      {"abc  ", "abc"},
      {"abc\r\n", "abc"},
      {"abc \r \n ", "abc"},
      {"abc\t", "abc\t"},
      {"abc\t ", "abc\t"},
      {"   ", ""},
      {"", ""},
      {"  lead", "  lead"},
      {"a b  ", "a b"},
      {"caf\xC3\xA9  ", "caf\xC3\xA9"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(TrimEnd(c.input), c.expected) << "input \"" << c.input << "\"";
    // The same row again as a std::string, so both ways of passing a text must agree.
    EXPECT_EQ(TrimEnd(std::string(c.input)), c.expected);
  }
  // The cast gives the null a character pointer type. A null text must come back as an empty one.
  EXPECT_EQ(TrimEnd(static_cast<const char*>(nullptr)), "");
}

// The limit counts the whole input, trailing blank included. The second text would be 1023 bytes
// once trimmed, yet it is left alone because it arrives with 1024.
TEST(UtilsText, TrimEndLeavesTextsOf1024BytesOrMoreUnchanged) {
  const std::string atLimit = std::string(1022, 'x') + " ";  // 1023 bytes: trimmed
  EXPECT_EQ(TrimEnd(atLimit), std::string(1022, 'x'));
  const std::string over = std::string(1023, 'x') + " ";  // 1024 bytes: unchanged
  EXPECT_EQ(TrimEnd(over), over);
}

TEST(UtilsText, CaseHelpersChangeOnlyAsciiLetters) {
  // clang-format off
  struct Given  { const char* text; };
  // Both results are checked against the same input, so a row shows side by side what each
  // direction changes and what it leaves.
  struct Expect { const char* upper; const char* lower; };
  const struct { Given given; Expect expect; } kCases[] = {
    // text                              upper                            lower
    {{"Hello, World 42"},               {"HELLO, WORLD 42",               "hello, world 42"}},
    // é and É stay as they are, and their bytes are never touched.
    {{"caf\xC3\xA9 \xC3\x89t\xC3\xA9"}, {"CAF\xC3\xA9 \xC3\x89T\xC3\xA9", "caf\xC3\xA9 \xC3\x89t\xC3\xA9"}},
    {{""},                              {"",                              ""}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    EXPECT_EQ(UpperCase(c.given.text), c.expect.upper);
    EXPECT_EQ(LowerCase(c.given.text), c.expect.lower);
  }
  // Case changing has the same size limit as trimming: 1024 bytes come back in lower case as they
  // were, while 1023 are converted.
  const std::string longText(1024, 'a');
  EXPECT_EQ(UpperCase(longText), longText);
  EXPECT_EQ(UpperCase(std::string(1023, 'a')), std::string(1023, 'A'));
}

TEST(UtilsText, StripSpacesAndFilenameSafe) {
  // Spaces go everywhere, in the middle as well as at the ends. A tab is not a space here and
  // stays.
  EXPECT_EQ(StripSpaces(" - silent "), "-silent");
  EXPECT_EQ(StripSpaces("a\tb c"), "a\tbc");
  // The colon and the space after it become one "_" each, which is why two stand in a row;
  // neighbours are not merged.
  EXPECT_EQ(MakeFilenameSafe("My Game: 2/3"), "My_Game__2_3");
  // Each byte of a multi-byte character becomes one "_".
  EXPECT_EQ(MakeFilenameSafe("\xC3\xA9t\xC3\xA9"), "__t__");
}

// Every occurrence is replaced in one pass from left to right. Searching the inserted text again
// would never end for "a" to "aa", since each replacement brings a new match. An empty search text
// matches nothing, so the input comes back unchanged.
TEST(UtilsText, ReplaceWith) {
  // clang-format off
  struct Given  { const char* text; const char* find; const char* with; };
  struct Expect { const char* result; };
  const struct { Given given; Expect expect; } kCases[] = {
    // text          find   with     result
    {{"a-b-c",       "-",   "+"},   {"a+b+c"}},
    // Replacing goes on after each replacement.
    {{"aaa",         "a",   "aa"},  {"aaaaaa"}},
    {{"abc",         "",    "x"},   {"abc"}},
    {{"abab",        "ab",  ""},    {""}},
    {{"xyz",         "q",   "r"},   {"xyz"}},
    {{"<N> and <N>", "<N>", "Ann"}, {"Ann and Ann"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    EXPECT_EQ(ReplaceWith(c.given.text, c.given.find, c.given.with), c.expect.result);
  }
}

// The length limits the characters kept, and the dots come on top: "Parliament" at 4 gives seven
// characters. Dots appear only if something was cut, so "Parl" at 4 stays bare. A zero or negative
// length keeps nothing of "abc" but still writes the dots.
TEST(UtilsText, AddDotsCountsWholeCharacters) {
  // clang-format off
  struct Given  { const char* text; int length; };
  struct Expect { const char* result; };
  const struct { Given given; Expect expect; } kCases[] = {
    // text                                       length    result
    {{"Parliament",                               4},      {"Parl..."}},
    {{"Parl",                                     4},      {"Parl"}},
    {{"Par",                                      4},      {"Par"}},
    {{"",                                         3},      {""}},
    {{"abc",                                      0},      {"..."}},
    {{"abc",                                      -2},     {"..."}},
    // Five characters, ten bytes: cut after three characters, not bytes.
    {{"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 3},      {"\xC3\xA9\xC3\xA9\xC3\xA9..."}},
    {{"\xC3\xA9\xC3\xA9\xC3\xA9",                 3},      {"\xC3\xA9\xC3\xA9\xC3\xA9"}},
    // A four-byte character counts as one.
    {{"\xF0\x9F\x99\x82xy",                       1},      {"\xF0\x9F\x99\x82..."}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    EXPECT_EQ(AddDots(c.given.text, c.given.length), c.expect.result) << c.given.text;
  }
}

// A text measure with made-up widths, chosen so that the sums in the test below are easy to
// follow: capitals 8, other single bytes 4. It expects one character at a time, passed as all its
// bytes.
float WideCapitals(const std::string& character) {
  // The dot has its own width, so the three dots take 6 and not the 12 that ordinary characters
  // would.
  if (character == ".") return 2.0f;
  if (character.size() > 1) return 10.0f;  // any multi-byte character
  return character[0] >= 'A' && character[0] <= 'Z' ? 8.0f : 4.0f;
}

// With no measure installed each character counts as 1 and the dots as 3, so a width of 8 leaves
// room for 5.
TEST(UtilsText, AddDotsByLengthWithoutMeasureCountsCharacters) {
  // The measure is shared by the whole program, so it is cleared here rather than trusting what
  // ran before.
  SetTextWidthMeasure(nullptr);
  // Room is width - 3; a character is added while the running count stays
  // below the room.
  EXPECT_EQ(AddDotsByLength("abcdefghij", 8.0f), "abcd...");
  // The count runs 1, 2, 3, 4 and stays below 5, so the whole text fits and gets no dots.
  EXPECT_EQ(AddDotsByLength("abcd", 8.0f), "abcd");
  // The fifth character would bring the count to 5, which is no longer below the room, so it is
  // cut although the width is 8.
  EXPECT_EQ(AddDotsByLength("abcde", 8.0f), "abcd...");
  // Characters, not bytes: four two-byte characters fit in room 5.
  EXPECT_EQ(AddDotsByLength("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 8.0f),
            "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
  // The room is negative here, but nothing was cut from an empty text, so no dots appear.
  EXPECT_EQ(AddDotsByLength("", 0.0f), "");
  // Room is -1, so not even the first character fits and the dots stand alone, wider than the
  // width asked for.
  EXPECT_EQ(AddDotsByLength("a", 2.0f), "...");
}

TEST(UtilsText, AddDotsByLengthMeasuresEachCharacterWithTheInstalledMeasure) {
  SetTextWidthMeasure(&WideCapitals);
  // Width 30, dots 6: room 24. "Ab" is 12, "Abc" 16, "AbcD" 24 reaches it.
  EXPECT_EQ(AddDotsByLength("AbcDef", 30.0f), "Abc...");
  // "a" 4 + "é" 10 = 14, + "é" 24 reaches the room; the character is cut whole.
  EXPECT_EQ(AddDotsByLength("a\xC3\xA9\xC3\xA9", 30.0f), "a\xC3\xA9...");
  // Three small letters take 12 of the room of 24, so the text is returned whole.
  EXPECT_EQ(AddDotsByLength("abc", 30.0f), "abc");
  // Later tests must not inherit these widths. EXPECT carries on after a failure, so this line is
  // reached even when a check above fails.
  SetTextWidthMeasure(nullptr);
}

// The extension is appended unless the text already ends in it, letter case included. It has to be
// given with its dot: "ini" is not recognised at the end of "data.ini" and is added again.
TEST(UtilsText, EnsureExtension) {
  // clang-format off
  struct Given  { const char* text; const char* extension; };
  struct Expect { const char* result; };
  const struct { Given given; Expect expect; } kCases[] = {
    // text       extension    result
    {{"save",     ".xml"},    {"save.xml"}},
    {{"save.xml", ".xml"},    {"save.xml"}},
    // Under five bytes never matches.
    {{".xml",     ".xml"},    {".xml.xml"}},
    // Compared exactly.
    {{"a.XML",    ".xml"},    {"a.XML.xml"}},
    {{"file",     ".ini"},    {"file.ini"}},
    {{"data.ini", "ini"},     {"data.iniini"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    EXPECT_EQ(EnsureExtension(c.given.text, c.given.extension), c.expect.result);
  }
}

// Two digits are the least, not the most: shorter numbers get a leading zero, and 123 keeps all
// three digits.
TEST(UtilsText, MakeTwoDigits) {
  EXPECT_EQ(MakeTwoDigits(7), "07");
  EXPECT_EQ(MakeTwoDigits(0), "00");
  EXPECT_EQ(MakeTwoDigits(9), "09");
  EXPECT_EQ(MakeTwoDigits(10), "10");
  EXPECT_EQ(MakeTwoDigits(123), "123");
}

TEST(UtilsText, PathPieces) {
  // clang-format off
  struct Given  { const char* path; };
  // The base name follows the last slash of either kind and the folder precedes it; without a
  // slash both are the whole path. The extension runs from the last dot, wherever that is, so
  // "a.b/c" gives ".b/c", and a path without a dot comes back whole.
  struct Expect { const char* base; const char* dir; const char* extension; };
  const struct { Given given; Expect expect; } kCases[] = {
    // path                     base        dir              extension
    {{"data/file"},            {"file",     "data",          "data/file"}},
    {{"a.b/c"},                {"c",        "a.b",           ".b/c"}},
    {{"data\\bitmaps\\x.png"}, {"x.png",    "data\\bitmaps", ".png"}},
    {{"plain"},                {"plain",    "plain",         "plain"}},
    {{"dir/"},                 {"",         "dir",           "dir/"}},
    {{"x.tar.gz"},             {"x.tar.gz", "x.tar.gz",      ".gz"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    const char* path = c.given.path;
    EXPECT_EQ(BaseName(path), c.expect.base) << path;
    EXPECT_EQ(DirName(path), c.expect.dir) << path;
    EXPECT_EQ(FileExtension(path), c.expect.extension) << path;
  }
}

TEST(UtilsUtf8, CutsAndCountsAtCharacterBoundaries) {
  // The literal is split before the "b" because a hex escape takes in every hex digit that
  // follows: "\xACb" would be read as one number.
  const std::string text =
      "a\xC3\xA9\xE2\x82\xAC"
      "b";  // a é € b: 1+2+3+1 bytes
  EXPECT_EQ(Utf8Length(text), 4u);
  // Two characters take 1 + 2 bytes. Asking for more characters than there are, as in the next
  // check, gives the full size.
  EXPECT_EQ(Utf8PrefixBytes(text, 2), 3u);
  EXPECT_EQ(Utf8PrefixBytes(text, 10), text.size());
  // Each pair is a byte limit and the cut expected for it. The cut falls back to the last
  // character boundary within the limit; the boundaries are 0, 1, 3, 6 and 7, so limits 4 and 5,
  // which fall inside the euro sign, both give 3.
  const size_t cuts[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 3},
                            {5, 3}, {6, 6}, {7, 7}, {99, 7}};
  for (const auto& c : cuts) EXPECT_EQ(Utf8CutBytes(text, c[0]), c[1]) << "max " << c[0];
  // A broken sequence never takes the walk past the end.
  EXPECT_EQ(Utf8Length("\x80\x80x"), 2u);
}

TEST(UtilsNumbers, NumToDelimitedChar) {
  struct Case {
    int32_t n;
    const char* expected;
  };
  // The groups are counted from the right and the sign is not part of them: -999999 has no comma
  // after its minus. The lowest value is here because its positive counterpart does not fit in 32
  // bits, so simply negating it would overflow.
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {1234567, "1,234,567"},
      {std::numeric_limits<int32_t>::max(), "2,147,483,647"},
      {-5, "-5"},
      {-1000, "-1,000"},
      {-999999, "-999,999"},
      {std::numeric_limits<int32_t>::min(), "-2,147,483,648"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumToDelimitedChar(c.n), c.expected);
    char buffer[kDelimitedNumberSize];
    // The form that writes into a caller's buffer must give the same text as the one that returns
    // it, for a buffer of the declared size.
    NumToDelimitedChar(c.n, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.expected);
  }
  // A short buffer is cut and terminated, never overrun.
  char small[6] = {'#', '#', '#', '#', '#', '#'};
  // The array has six bytes but only five are offered. Four characters and the terminator fill
  // them, and the sixth must keep its mark.
  NumToDelimitedChar(1234567, small, 5);
  EXPECT_STREQ(small, "1,23");
  EXPECT_EQ(small[5], '#');
}

// Counts of people pass the 32-bit range; the sign and the groups hold to
// the ends of the 64-bit one.
TEST(UtilsNumbers, NumToDelimitedCharTakesSixtyFourBits) {
  struct Case {
    int64_t n;
    const char* expected;
  };
  // The first two rows lie one step beyond each end of the 32-bit range. int64_t{1} keeps the
  // shift in 64 bits, where the result fits.
  const Case cases[] = {
      {int64_t{1} << 31, "2,147,483,648"},
      {-(int64_t{1} << 31) - 1, "-2,147,483,649"},
      {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumToDelimitedChar(c.n), c.expected);
}

TEST(UtilsNumbers, CLocaleReadsAndWrites) {
  // clang-format off
  struct ReadGiven  { const char* text; };
  // The flag tells a text that holds a number from one that does not, since both may give 0.
  // Reading skips leading blanks and stops at the first character that does not belong: "1,5" is 1
  // and still counts as read. "nan" counts as read too, but its value becomes 0.
  struct ReadExpect { double value; bool ok; };
  const struct { ReadGiven given; ReadExpect expect; } kReads[] = {
    // text         value   ok
    {{"1.5"},      {1.5,    true}},
    {{"  -2.25x"}, {-2.25,  true}},
    {{"1,5"},      {1.0,    true}},
    {{"abc"},      {0.0,    false}},
    {{""},         {0.0,    false}},
    {{"nan"},      {0.0,    true}},
    {{"1e3"},      {1000.0, true}},
  };
  // clang-format on
  struct IntCase {
    const char* text;
    int32_t value;
  };
  // Numbers beyond the range stop at its ends instead of wrapping, and a text without a leading
  // number gives 0. The lowest value is written as a subtraction because 2147483648 does not fit
  // an int.
  const IntCase ints[] = {
      {"42", 42}, {" -7 apples", -7},          {"+3", 3},
      {"x1", 0},  {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
  // clang-format off
  struct WriteGiven  { double value; int decimals; };
  struct WriteExpect { const char* text; };
  // -0.125 lies exactly between two results and is held exactly in binary, so it goes to the even
  // digit, -0.12. NaN is written as a plain zero.
  const struct { WriteGiven given; WriteExpect expect; } kWrites[] = {
    // value        decimals    text
    {{1.5,          4},        {"1.5000"}},
    {{-0.125,       2},        {"-0.12"}},
    {{2.0,          0},        {"2"}},
    {{std::nan(""), 2},        {"0.00"}},
  };
  // clang-format on
  // Whatever the desktop writes, these keep the point.
  testsupport::ScopedLocale locale;
  // Under an unswitched locale the rows below would prove nothing about locales, so the test stops
  // here.
  ASSERT_TRUE(locale.Switched());
  for (const auto& c : kReads) {
    // The flag starts as the opposite of what is expected, so a call that forgets to set it fails
    // the check.
    bool ok = !c.expect.ok;
    EXPECT_EQ(StringToDoubleC(c.given.text, &ok), c.expect.value) << c.given.text;
    EXPECT_EQ(ok, c.expect.ok) << c.given.text;
  }
  for (const IntCase& c : ints) EXPECT_EQ(StringToIntC(c.text), c.value) << c.text;
  for (const auto& c : kWrites) {
    EXPECT_EQ(FormatFloatC(c.given.value, c.given.decimals), c.expect.text);
  }
}

// Every signed figure on screen: its sign follows what is written, so a
// value that rounds to zero reads "0" with sign 0, never "-0" or "+0".
TEST(UtilsNumbers, SignedFiguresCarryTheSignOfWhatTheyRead) {
  // clang-format off
  struct Given  { double value; int decimals; bool plus; };
  // The sign is 1, 0 or -1 and belongs to the rounded text, not to the value: -0.004 in two
  // decimals has sign 0, while -0.006 reads "-0.01" and has sign -1.
  struct Expect { const char* text; int32_t sign; };
  // The plus flag decides only whether "+" is written: 3.0 without it reads "3.00" and still has
  // sign 1. Exact halves go to the even digit, so 1.25 gives "+1.2" and -0.5 gives a zero without
  // its minus.
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                 value        decimals plus     text      sign
    {"a gain carries a plus",                         {12.4,          0, true},  {"+12",    1}},
    {"a loss carries its minus",                      {-12.6,         0, true},  {"-13",   -1}},
    {"a small loss rounds to a plain zero",           {-0.4,          0, true},  {"0",      0}},
    {"a small gain rounds to a plain zero",           {0.4,           0, true},  {"0",      0}},
    {"a negative zero is a zero",                     {-0.0,          2, true},  {"0.00",   0}},
    {"a small loss in two decimals",                  {-0.004,        2, true},  {"0.00",   0}},
    {"the smallest loss two decimals show",           {-0.006,        2, true},  {"-0.01", -1}},
    {"the smallest gain two decimals show",           {0.006,         2, true},  {"+0.01",  1}},
    {"a half rounds as the number is held",           {-0.5,          0, true},  {"0",      0}},
    {"one decimal",                                   {1.25,          1, true},  {"+1.2",   1}},
    {"no plus where only the minus is shown",         {3.0,           2, false}, {"3.00",   1}},
    {"a small loss without the plus either",          {-0.001,        2, false}, {"0.00",   0}},
    {"a loss without the plus",                       {-2.5,          1, false}, {"-2.5",  -1}},
    {"NaN reads as zero",                             {std::nan(""),  2, true},  {"0.00",   0}},
    {"an endless gain keeps its sign",                {HUGE_VAL,      0, true},  {"+inf",   1}},
    {"an endless loss keeps its sign",                {-HUGE_VAL,     0, true},  {"-inf",  -1}},
  };
  // clang-format on
  testsupport::ScopedLocale locale;
  ASSERT_TRUE(locale.Switched());
  for (const auto& c : kCases) {
    const SignedFigure figure = FormatSignedC(c.given.value, c.given.decimals, c.given.plus);
    EXPECT_EQ(figure.text, c.expect.text) << c.what;
    EXPECT_EQ(figure.sign, c.expect.sign) << c.what;
  }
}

// Halves go towards plus infinity, not away from zero: 1.5 gives 2 but -2.5 gives -2. The results
// match the floor of x + 0.5, as in -2.6 + 0.5 = -2.1, which gives -3. NaN gives 0, and values too
// large for the type stop at its ends.
TEST(UtilsNumbers, RoundFloatToIntSendsHalvesUp) {
  struct Case {
    float x;
    int32_t expected;
  };
  const Case cases[] = {
      {0.0f, 0},
      {0.49f, 0},
      {0.5f, 1},
      {1.5f, 2},
      {2.4f, 2},
      {-2.5f, -2},
      {-2.6f, -3},
      {-0.5f, 0},
      {-0.51f, -1},
      {7.0f, 7},
      {std::nanf(""), 0},
      {1e20f, std::numeric_limits<int32_t>::max()},
      {-1e20f, std::numeric_limits<int32_t>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundFloatToInt(c.x), c.expected) << c.x;
}

TEST(UtilsAngles, AngleToObjectPointsUpAtZeroAndGrowsClockwise) {
  struct Case {
    double x2, y2;
    float expected;
  };
  // The y axis grows downwards as on a screen, so a target at (0, 1) lies below and gives 180, and
  // one at (0, -1) lies above and gives 0.
  const Case cases[] = {
      {1, 0, 90.0f}, {0, 1, 180.0f}, {-1, 0, 270.0f}, {0, -1, 0.0f}, {1, 1, 135.0f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(AngleToObject(0, 0, c.x2, c.y2), c.expected, 1e-4) << c.x2 << "," << c.y2;
  }
  // This helper answers in radians from another starting direction: acos(0) is a quarter turn, for
  // the same target that AngleToObject puts at 180 degrees.
  EXPECT_NEAR(Angle(0, 0, 0, 1), std::acos(0.0), 1e-12);
}

TEST(UtilsAngles, DirectionsAndDistances) {
  EXPECT_FLOAT_EQ(GetDist(0, 0, 3, 4), 5.0f);
  // The square is returned without taking the root: the steps are 3 and 4, so 9 + 16 = 25.
  EXPECT_FLOAT_EQ(GetDistSq(1, 1, 4, 5), 25.0f);
  EXPECT_TRUE(IsOnOurRight(0, 90));
  EXPECT_FALSE(IsOnOurRight(0, 270));
  // Right means less than half a turn clockwise from the first angle, counted across zero: from
  // 350 to 10 is 20 degrees.
  EXPECT_TRUE(IsOnOurRight(350, 10));
  EXPECT_FALSE(IsOnOurRight(10, 190));  // exactly half a turn is not right
  // The difference is the smaller way round: 340 one way, 20 the other. It has no sign and reaches
  // 180 at most.
  EXPECT_FLOAT_EQ(GetAngleDifference(10, 350), 20.0f);
  EXPECT_FLOAT_EQ(GetAngleDifference(0, 180), 180.0f);
  EXPECT_FLOAT_EQ(GetAngleDifference(30, 100), 70.0f);
}

// Each step goes along the shorter arc and ends on the target when that is nearer than the step:
// from 358 to 2 is 4 degrees, so a step of 5 gives 2, not 3. Passing zero wraps: 355 + 10 gives 5.
TEST(UtilsAngles, InterpolateFacingTurnsTheShortWay) {
  // clang-format off
  struct Given  { float current, target, step; };
  struct Expect { float facing; };
  const struct { Given given; Expect expect; } kCases[] = {
    // current target  step    facing
    {{350,     10,     5},    {355}},
    {{10,      350,    5},    {5}},
    {{0,       3,      5},    {3}},
    {{358,     2,      5},    {2}},
    {{2,       358,    1},    {1}},
    {{0,       90,     10},   {10}},
    {{0,       270,    10},   {350}},
    {{355,     20,     10},   {5}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    const float got = InterpolateFacing(c.given.current, c.given.target, c.given.step);
    EXPECT_NEAR(got, c.expect.facing, 1e-4) << c.given.current << "->" << c.given.target;
    // Callers may rely on a facing from 0 up to but not including 360, so a full turn has to read
    // as 0.
    EXPECT_GE(got, 0.0f);
    EXPECT_LT(got, 360.0f);
  }
}

TEST(UtilsAngles, LineCircleIntersect) {
  // 99 is a marker no hit here can produce, so it shows whether the call wrote to the point.
  V2 hit{99, 99};
  EXPECT_TRUE(GetLineCircleIntersect({0, 0}, 1, {-5, 0}, {5, 0}, &hit));
  EXPECT_FLOAT_EQ(hit.x, -1.0f);
  EXPECT_FLOAT_EQ(hit.y, 0.0f);

  hit = {99, 99};
  // The line runs at y = 2, outside the radius of 1. A miss must leave the caller's point as it
  // was.
  EXPECT_FALSE(GetLineCircleIntersect({0, 0}, 1, {-5, 2}, {5, 2}, &hit));
  EXPECT_EQ(hit.x, 99.0f);

  // The entry point may lie behind the start of the line.
  EXPECT_TRUE(GetLineCircleIntersect({0, 0}, 1, {5, 0}, {6, 0}, &hit));
  EXPECT_FLOAT_EQ(hit.x, -1.0f);

  // A line of no length has no direction: no hit and no NaN written.
  hit = {99, 99};
  // The point lies inside the circle, so it is the missing direction and not the distance that
  // makes this fail.
  EXPECT_FALSE(GetLineCircleIntersect({0, 0}, 1, {0.5f, 0}, {0.5f, 0}, &hit));
  EXPECT_EQ(hit.x, 99.0f);
}

TEST(UtilsRects, IntersectAndContain) {
  // clang-format off
  struct Given  { RECT a, b; };
  struct Expect { RECT overlap; bool overlaps; };
  const struct { Given given; Expect expect; } kCases[] = {
    // a              b                   overlap         overlaps
    {{{0, 0, 10, 10}, {5, 5, 20, 20}},   {{5, 5, 10, 10}, true}},
    // Touching edges do not overlap.
    {{{0, 0, 10, 10}, {10, 0, 20, 10}},  {{0, 0, 0, 0},   false}},
    {{{0, 0, 10, 10}, {2, 2, 4, 4}},     {{2, 2, 4, 4},   true}},
    {{{0, 0, 10, 10}, {20, 20, 30, 30}}, {{0, 0, 0, 0},   false}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // The sevens make sure that a failed overlap really writes an empty rectangle instead of
    // leaving the output alone.
    RECT out{7, 7, 7, 7};
    EXPECT_EQ(IntersectRect(&out, &c.given.a, &c.given.b), c.expect.overlaps);
    EXPECT_TRUE(EqualRect(&out, &c.expect.overlap));
  }
  RECT untouched{7, 7, 7, 7};
  RECT a{0, 0, 10, 10};
  // A missing input differs from no overlap: the answer is also false, but the output keeps its
  // old values.
  EXPECT_FALSE(IntersectRect(&untouched, &a, nullptr));
  EXPECT_EQ(untouched.left, 7);

  struct PointCase {
    POINT p;
    bool inside;
  };
  // The left and top edges belong to the rectangle, the right and bottom ones do not: with edges
  // at 0 and 10, 9 is the last coordinate inside.
  const PointCase points[] = {
      {{0, 0}, true}, {{9, 9}, true}, {{10, 5}, false}, {{5, 10}, false}, {{-1, 5}, false}};
  for (const PointCase& c : points) EXPECT_EQ(PtInRect(&a, c.p), c.inside) << c.p.x << "," << c.p.y;
  EXPECT_FALSE(PtInRect(nullptr, {0, 0}));
}

TEST(UtilsRects, SetCopyInflate) {
  RECT r;
  EXPECT_TRUE(SetRect(&r, 1, 2, 3, 4));
  EXPECT_FALSE(SetRect(nullptr, 1, 2, 3, 4));
  RECT copy;
  EXPECT_TRUE(CopyRect(&copy, &r));
  EXPECT_TRUE(EqualRect(&copy, &r));
  EXPECT_FALSE(CopyRect(nullptr, &r));
  // Each side moves outwards by the amount for its axis: 1 - 2 = -1, 2 - 1 = 1, 3 + 2 = 5 and 4 +
  // 1 = 5.
  EXPECT_TRUE(InflateRect(&copy, 2, 1));
  const RECT inflated{-1, 1, 5, 5};
  EXPECT_TRUE(EqualRect(&copy, &inflated));
  EXPECT_TRUE(SetRectEmpty(&copy));
  const RECT empty{0, 0, 0, 0};
  EXPECT_TRUE(EqualRect(&copy, &empty));
  EXPECT_FALSE(SetRectEmpty(nullptr));
}

TEST(UtilsColours, PackRedInTheLowByte) {
  // Red takes the lowest byte, then green, blue and alpha at the top, so the arguments appear in
  // reverse order in the hex number.
  EXPECT_EQ(PackColourWord(0x11, 0x22, 0x33, 0x44), 0x44332211u);
  EXPECT_EQ(PackColourWord(LibColor{255, 0, 0, 255}), 0xFF0000FFu);
  // Each part is cut to its low 8 bits before packing: 257 becomes 1. Uncut, its ninth bit would
  // spill into green and give 0x101.
  EXPECT_EQ(PackColourWord(256 + 1, 0, 0, 0), 0x00000001u);
}

}  // namespace
