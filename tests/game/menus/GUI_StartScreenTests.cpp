// The new game's briefing text, without a window: the office, the term in
// years and the population in people put in place of their tokens, and the
// finished text held to its byte limit without splitting a character.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "GUI_StartScreen.h"

namespace {

using D = GUI_StartDialog;

// A unit of population stands for 2000 people and four turns make a year, with the remainder
// dropped: 19 turns give 4 years and 3 turns give 0. Only the population is written with thousands
// separators; a term of 4000 turns reads "1000". The row of 4,000,000,000 people is past what a
// signed 32-bit integer holds.
TEST(StartDialogBriefingTest, TokensBecomeTheOfficeTheTermInYearsAndThePeople) {
  // clang-format off
  const struct { const char* what; const char* text; const char* job; int32_t turns; float population; const char* expect; } kCases[] = {
    //                                                    text                                  job        turns population   expect
    {"a population of 30000 is sixty million people",    "<POPULATION>",                       "",        20,   30000.0f,    "60,000,000"},
    {"20 turns are 5 years",                              "<TERMLENGTH>",                       "",        20,   0.0f,        "5"},
    {"part of a year does not count",                     "<TERMLENGTH>",                       "",        19,   0.0f,        "4"},
    {"a term of under a year is 0 years",                 "<TERMLENGTH>",                       "",        3,    0.0f,        "0"},
    {"a long term written without separators",            "<TERMLENGTH>",                       "",        4000, 0.0f,        "1000"},
    {"the office by its title",                           "the new <JOBTITLE>.",                "Warden",  16,   1.0f,        "the new Warden."},
    {"no title leaves the place empty",                   "[<JOBTITLE>]",                       "",        16,   1.0f,        "[]"},
    {"every occurrence of each token",                    "<JOBTITLE>/<JOBTITLE> <TERMLENGTH>", "Consul",  8,    1.0f,        "Consul/Consul 2"},
    {"all three in one text",                             "<JOBTITLE>: <TERMLENGTH>y, <POPULATION>", "Chancellor", 16, 1200.0f, "Chancellor: 4y, 2,400,000"},
    {"more people than 32 bits count",                    "<POPULATION>",                       "",        16,   2000000.0f,  "4,000,000,000"},
    {"a fraction of a person is dropped",                 "<POPULATION>",                       "",        16,   0.0006f,     "1"},
    {"a title holding a token's name is not read again",  "<JOBTITLE>",                         "<JOBTITLE>", 16, 1.0f,       "<JOBTITLE>"},
    {"a text without tokens is left as it is",            "Welcome.",                           "Warden",  16,   1.0f,        "Welcome."},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // The checks below don't stop the loop, so the trace is what tells which row failed.
    SCOPED_TRACE(c.what);
    // The title row that holds "<JOBTITLE>" itself guards the replacing: text just put in must not
    // be searched again for the same token, or that row would never settle.
    EXPECT_EQ(D::FillBriefing(c.text, c.job, c.turns, c.population), c.expect);
  }
}

// Truncation goes toward zero on both sides: 1.0004 units are about 2000.8 people and give 2000,
// where rounding would give 2001, and the negative figure gives -2000, where rounding down would
// give -2001. Converting NaN or an out-of-range float to an integer is undefined in C++, so these
// inputs need fixed results of their own.
TEST(StartDialogBriefingTest, ThePopulationIsTruncatedAndHeldToSixtyFourBits) {
  // clang-format off
  const struct { const char* what; float population; int64_t people; } kCases[] = {
    {"whole units",                   30000.0f,                                 60000000},
    {"a part of a unit truncated",    1.0004f,                                  2000},
    {"a negative figure toward zero", -1.0004f,                                 -2000},
    {"not a number is nobody",        std::nanf(""),                            0},
    {"too many for 64 bits",          std::numeric_limits<float>::infinity(),   std::numeric_limits<int64_t>::max()},
    {"too few for 64 bits",           -std::numeric_limits<float>::infinity(),  std::numeric_limits<int64_t>::min()},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(D::PeopleFor(c.population), c.people);
  }
}

// The limit is on the finished text: a replacement may carry it past, and
// the cut never leaves half a character behind.
TEST(StartDialogBriefingTest, TheFinishedTextIsCutAtItsLimitOnACharacterBoundary) {
  // One byte short of the limit, so a single added byte fills it exactly. The two-byte letter
  // would have only its first byte inside, so both go and the result ends a byte below the limit.
  const std::string a2046(D::kBriefingBytes - 1, 'a');
  // Leaves seven bytes, which hold "60,000," out of "60,000,000". The token itself is twelve bytes
  // long, so cutting before the replacement would break it and leave "<POPULA" in the text.
  const std::string a2040(D::kBriefingBytes - 7, 'a');
  // clang-format off
  const struct { const char* what; std::string text; std::string expect; } kCases[] = {
    {"exactly the limit stays whole",                a2046 + "b",              a2046 + "b"},
    {"one byte over loses it",                       a2046 + "bc",             a2046 + "b"},
    {"a two-byte letter across the limit goes whole", a2046 + "\xc3\xa9",      a2046},
    {"a replacement carries the text past it",       a2040 + "<POPULATION>",   a2040 + "60,000,"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Only the population matters to these texts, as none holds the other two tokens.
    const std::string briefing = D::FillBriefing(c.text, "", 16, 30000.0f);
    // Compared first so that a wrong cut shows as two short numbers ahead of the long texts.
    EXPECT_EQ(briefing.size(), c.expect.size());
    EXPECT_EQ(briefing, c.expect);
  }
}

}  // namespace
