// The reader's primitives over bytes, and the check a whole file passes
// before it may replace the running game.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../SimTestSupport.h"
#include "SIM_LoadGame.h"
#include "SIM_Neuron.h"
#include "SIM_SaveGame.h"
#include "SIM_SaveSections.h"
#include "TestSupport.h"
#include "Utils.h"

namespace {

// Tests the save reader from single elements up to whole files. The first half hands short texts
// to a SIM_LoadGame and compares the value, the number and the count of reported errors; the
// helpers below pack each primitive's answer into one struct so that a single table can hold all
// cases. Number parsing is held against a second reading of the same text, over chosen and seeded
// random input. The second half has the writer produce a complete save, changes it in one place,
// and expects the file check to accept it or to refuse it with a given reason.
struct Read {
  // The text as the reader holds it after the step, except for Text, which puts the string
  // LoadString delivered here.
  std::string value;
  // Whole numbers are kept here as floats too, which is exact for values as small as the table's
  // -42.
  float number = 0.0f;
  // Set by Var and Next alone. The other steps leave it false, which is why their rows expect
  // false even when the element was there.
  bool found = false;
};
using Step = std::function<Read(SIM_LoadGame&)>;

// The text is asked for after the load, because Value gives what the latest read found. That lets
// a row check both: "abc" stays the text while the number is 0.
Read Float(SIM_LoadGame& r, const char* name) {
  Read read;
  r.LoadFloat(&read.number, name);
  read.value = r.Value();
  return read;
}
// Starts from zero and widens the result to float, so that whole numbers fit the same table as the
// decimals.
Read Int(SIM_LoadGame& r, const char* name) {
  Read read;
  int32_t n = 0;
  r.LoadInt(&n, name);
  read.number = static_cast<float>(n);
  read.value = r.Value();
  return read;
}
// Takes LoadString's own output and not Value, since dropping trailing blanks is what these rows
// are about: "ab \r\n" must arrive as "ab".
Read Text(SIM_LoadGame& r, const char* name) {
  Read read;
  r.LoadString(&read.value, name);
  return read;
}
// The raw counterpart of Text: blanks at the end stay, and the return value tells an empty
// element, found with text "", from a missing one.
Read Var(SIM_LoadGame& r, const char* name) {
  Read read;
  read.found = r.LoadVar(name);
  read.value = r.Value();
  return read;
}
// Looks ahead without reading a value, so the text stays empty in these rows.
Read Next(SIM_LoadGame& r, const char* tag) {
  Read read;
  read.found = r.CheckNextTag(tag);
  return read;
}

// A plain function and not a test, because the same rows run twice: in the usual locale and in one
// that writes decimals with a comma.
void RunReaderCases() {
  // One byte more than the 2047 a value keeps. In cutChar below, the two-byte character takes
  // bytes 2047 and 2048, so a cut at 2047 would split it; the row expects the 2046 letters before
  // it.
  const std::string longValue(2048, 'v');
  const std::string hugeValue(1024 * 1024, 'w');
  // An opening "<" that never closes. The reader has to give up on it with one report and must not
  // take the run for a tag.
  const std::string noClose = "<" + std::string(100 * 1024, 'x');
  // A run of 128 bytes is already too long for a tag. One row asks for it by its full name and
  // must miss; the next shows that reading goes on behind it.
  const std::string tag128(128, 't');
  // A two-byte character across the cut: kept whole or not at all.
  const std::string cutChar = std::string(2046, 'a') + "\xC3\xA9" + "z";

  // clang-format off
  const struct { const char* what; std::string bytes; Step step; Read expect; int reports; } kCases[] = {
    //  what                                      bytes                                        step                                            value                       number    found  reports
    {"a float",                                   "<v>0.25</v>",                               [](SIM_LoadGame& r) { return Float(r, "v"); },  {"0.25",                    0.25f,    false}, 0},
    {"blanks strtod skips before a float",        "<v> \t\n-1.5</v>",                          [](SIM_LoadGame& r) { return Float(r, "v"); },  {" \t\n-1.5",               -1.5f,    false}, 0},
    {"a billionth reads back",                    "<v>0.000000001</v>",                        [](SIM_LoadGame& r) { return Float(r, "v"); },  {"0.000000001",             1e-9f,    false}, 0},
    {"a non-numeric float reads 0",               "<v>abc</v>",                                [](SIM_LoadGame& r) { return Float(r, "v"); },  {"abc",                     0.0f,     false}, 0},
    {"an infinite float reads 0",                 "<v>inf</v>",                                [](SIM_LoadGame& r) { return Float(r, "v"); },  {"inf",                     0.0f,     false}, 0},
    {"NaN reads 0",                               "<v>nan</v>",                                [](SIM_LoadGame& r) { return Float(r, "v"); },  {"nan",                     0.0f,     false}, 0},
    {"an overflowing float reads 0",              "<v>1e999</v>",                              [](SIM_LoadGame& r) { return Float(r, "v"); },  {"1e999",                   0.0f,     false}, 0},
    {"an int",                                    "<n>-42</n>",                                [](SIM_LoadGame& r) { return Int(r, "n"); },    {"-42",                     -42.0f,   false}, 0},
    {"an empty int reads 0",                      "<n></n>",                                   [](SIM_LoadGame& r) { return Int(r, "n"); },    {"",                        0.0f,     false}, 0},
    {"a missing element reads 0, reported",       "<m>1</m>",                                  [](SIM_LoadGame& r) { return Int(r, "n"); },    {"",                        0.0f,     false}, 1},
    {"a capital letter does not match",           "<Name>x</Name>",                            [](SIM_LoadGame& r) { return Var(r, "name"); }, {"",                        0.0f,     false}, 1},
    {"an empty text",                             "<s></s>",                                   [](SIM_LoadGame& r) { return Var(r, "s"); },    {"",                        0.0f,     true},  0},
    {"LoadString drops trailing blanks",          "<s>ab \r\n</s>",                            [](SIM_LoadGame& r) { return Text(r, "s"); },   {"ab",                      0.0f,     false}, 0},
    {"LoadVar keeps trailing blanks",             "<s>ab  </s>",                               [](SIM_LoadGame& r) { return Var(r, "s"); },    {"ab  ",                    0.0f,     true},  0},
    {"a text ends at its <",                      "<s>a<b>c</s>",                              [](SIM_LoadGame& r) { return Var(r, "s"); },    {"a",                       0.0f,     true},  0},
    {"a 128-byte run is no tag",                  "<" + tag128 + ">1</" + tag128 + "><t>2</t>",
                                                  [tag128](SIM_LoadGame& r) { return Var(r, tag128.c_str()); },                    {"",                        0.0f,     false}, 1},
    {"after a 128-byte run the next tag is found","<" + tag128 + "><t>2</t>",                  [](SIM_LoadGame& r) { return Var(r, "t"); },    {"2",                       0.0f,     true},  0},
    {"100 KB with no > finds nothing",            noClose,                                     [](SIM_LoadGame& r) { return Var(r, "x"); },    {"",                        0.0f,     false}, 1},
    {"a < inside a tag makes no match",           "<a<b>1</a<b><b>2</b>",                      [](SIM_LoadGame& r) { return Var(r, "b"); },    {"2",                       0.0f,     true},  0},
    {"a 2048-byte value keeps 2047, reported",    "<s>" + longValue + "</s>",                  [](SIM_LoadGame& r) { return Var(r, "s"); },    {std::string(2047, 'v'),    0.0f,     true},  1},
    {"a 1 MB value keeps 2047, reported",         "<s>" + hugeValue + "</s>",                  [](SIM_LoadGame& r) { return Var(r, "s"); },    {std::string(2047, 'w'),    0.0f,     true},  1},
    {"a character across the cut goes whole",     "<s>" + cutChar + "</s>",                    [](SIM_LoadGame& r) { return Var(r, "s"); },    {std::string(2046, 'a'),    0.0f,     true},  1},
    {"CheckNextTag sees the next tag",            "  <voter><x>1</x>",                         [](SIM_LoadGame& r) { return Next(r, "voter"); }, {"",                      0.0f,     true},  0},
    {"CheckNextTag at the end is false",          "<a>1</a>   ",                               [](SIM_LoadGame& r) { r.Seek("/a", false); return Next(r, "a"); }, {"",    0.0f,     false}, 0},
    {"CheckNextTag of another tag is false",      "<voters>",                                  [](SIM_LoadGame& r) { return Next(r, "voter"); }, {"",                      0.0f,     false}, 0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // Made anew for each row and before anything is read, so the count below covers the errors of
    // this row alone.
    simtest::Reports reports;
    SIM_LoadGame reader;
    reader.Assign(c.bytes);
    const Read read = c.step(reader);
    EXPECT_EQ(c.expect.value, read.value) << c.what;
    // An exact comparison on purpose: 0.25 and -1.5 are exact in binary, and for a billionth both
    // sides must be the same nearest float.
    EXPECT_EQ(c.expect.number, read.number) << c.what;
    EXPECT_EQ(c.expect.found, read.found) << c.what;
    EXPECT_EQ(c.reports, static_cast<int>(reports.ErrorLines("").size())) << c.what << "\n"
                                                                          << reports.ErrorLog();
  }
}

TEST(SaveReader, PrimitivesOverBytes) { RunReaderCases(); }

// A desktop locale that writes decimals with a comma changes nothing.
TEST(SaveReader, PrimitivesUnderACommaDecimalLocale) {
  testsupport::ScopedLocale locale;
  // Stops the test when no such locale could be set. Running on in the usual locale would pass
  // without having tried a comma.
  ASSERT_TRUE(locale.Switched());
  RunReaderCases();
  // The writer must keep to the point as well, or its files could not be read under another
  // locale. -2.25 is exact in binary, so its eight decimals are plain zeros after the 25.
  SIM_SaveGame writer;
  writer.BeginText();
  writer.SaveKeyValue("v", -2.25f);
  EXPECT_EQ("<v>-2.25000000</v>\n", writer.Text());
}

// A number reads as the float nearest its text, whatever the count of its
// digits and where its point stands: the quick reading of plain decimals
// (eight decimals at a time where eight are there) gives what the full
// parser gives, and leaves it the texts it cannot take.
TEST(SaveReader, ANumberReadsAsTheFloatNearestItsText) {
  // The reference. std::from_chars ignores the locale, rounds to the nearest float and stops at
  // the first character that does not belong, so "0.1234567a" gives 0.1234567. In "0.12345678:"
  // the colon is the character right after "9" in ASCII, which a digit test that is off by one
  // would let through.
  const auto nearest = [](const std::string& text) {
    float value = 0.0f;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  };
  // clang-format off
  const char* const kTexts[] = {
    "0.12345678",           "-0.12345678",           "0.1234567",             "0.123456789",
    "1234567.12345678",     "12345678.1234567",      "123456.123456789",      "0.00000001",
    "0.99999999",           "99999999.99999999",     "0.1234567890123456",    "-7.00000000",
    "0.1234567a",           "0.12345678e3",          "0.12345678:",           "3.40282347e38",
    "0.000000000000011754943508", "16777217.00000000", "0.33333333333333331",  "1.5",
  };
  // clang-format on
  for (const char* text : kTexts)
    EXPECT_EQ(nearest(text), SIM_LoadGame::ParseFloat(text, std::strlen(text))) << text;
  // Digits from 1 to 18 with the point at every place, from a seeded draw.
  std::mt19937 random(20261216);
  // All mismatches are counted, but only the first five are printed, so a broken parser does not
  // flood the log with up to 20000 lines.
  int mismatches = 0;
  for (int round = 0; round < 20000; ++round) {
    // One to eighteen digits: fewer than eight, exactly eight and more than two groups of eight
    // all occur.
    const int count = 1 + static_cast<int>(random() % 18);
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
    // The point can land before the first digit and after the last: "123" becomes ".123", "1.23",
    // "12.3" or "123.".
    text.insert(random() % (text.size() + 1), ".");
    // A text that starts with the point gets a zero in front. This has to happen before the sign
    // goes in, so that ".123" ends up as "-0.123" and not "0-.123".
    if (text[0] == '.') text.insert(0, "0");
    if (random() % 2 == 0) text.insert(0, "-");
    const float read = SIM_LoadGame::ParseFloat(text.data(), text.size());
    if (read != nearest(text) && ++mismatches <= 5) ADD_FAILURE() << text;
  }
  EXPECT_EQ(0, mismatches);
}

// A list read in one pass gives each entry what ParseFloat gives it alone,
// wherever an entry stops its number early or holds none, and whatever
// bytes follow it within eight.
TEST(SaveReader, AListReadInOnePassGivesEachEntryItsOwnNumber) {
  // The bits of each value, so that -0 and 0 differ.
  const auto bits = [](float value) {
    uint32_t held = 0;
    // Copying the bytes is the permitted way to see a float's bits; reading it through a pointer
    // to another type is undefined. Comparing bits also lets a NaN equal itself, which float
    // comparison would not.
    std::memcpy(&held, &value, sizeof(held));
    return held;
  };
  // The reference: the list is split first and each entry is parsed with its own length, so no
  // entry can be influenced by its neighbours.
  const auto alone = [&bits](const std::string& list) {
    std::vector<uint32_t> values;
    SIM_LoadGame::ForEachEntry(list, [&](const char* text, size_t length) {
      values.push_back(bits(SIM_LoadGame::ParseFloat(text, length)));
    });
    return values;
  };
  // The pass under test sees the whole buffer, including what follows an entry. Comparing the two
  // vectors checks the number of entries as well as their values.
  const auto onePass = [&bits](const std::string& list) {
    std::vector<uint32_t> values;
    SIM_LoadGame::ForEachNumber(list.data(), list.size(),
                                [&](float value) { values.push_back(bits(value)); });
    return values;
  };
  // clang-format off
  const char* const kEntries[] = {
    "0.320", "-0.600", "0.000", "1.000000", "0.68686926", "-0.025596626", "250.000", "12345678",
    "", " 0.5", "+0.25", "\t-1.5", "1e3", "0.5e-2", "abc", "0.1234567a", "1.5 ", "-", ".", "-.5",
    "5.", "inf", "nan", "1e999", "0.000000000000011754943508", "1234567890123456", "0.1234567890123456",
    "16777217.00000000", "00000000000000000000.5", "9.9999999999999999",
  };
  // clang-format on
  for (const char* entry : kEntries) {
    // What follows decides what a read of eight bytes at once would pick up past the entry: the
    // end of the buffer, a lone comma, a short number, a letter, or eight digits straight after
    // the comma.
    for (const char* after : {"", ",", ",0.125,", ",x", ",12345678,"}) {
      const std::string list = std::string(entry) + after;
      EXPECT_EQ(alone(list), onePass(list)) << "[" << list << "]";
    }
    // A text repeated, then one it starts, then one that starts it: a
    // repeat is the whole entry to its comma.
    const std::string e(entry);
    // For "0.320" the first list is 0.320, 0.320, 0.3205, 0.320, "0.", 0.320, 0.320, so a shortcut
    // for repeats that compared only a common beginning would give 0.3205 or "0." the wrong value.
    // The second puts an empty entry and signed copies between the repeats.
    for (const std::string& list :
         {e + "," + e + "," + e + "5," + e + "," + e.substr(0, e.size() / 2) + "," + e + "," + e,
          e + "," + e + ",," + e + ",-" + e + "," + e + "," + e + ",+" + e}) {
      EXPECT_EQ(alone(list), onePass(list)) << "[" << list << "]";
    }
  }
  // Lists of random entries, mostly the writer's, some not.
  std::mt19937 random(20261216);
  int mismatches = 0;
  for (int round = 0; round < 5000; ++round) {
    std::string list;
    // Declared outside the inner loop so that the entry survives to the next step, where it may be
    // repeated.
    std::string entry;
    // From none to eleven entries. With none the loop does not run and the list is the empty text.
    const int entries = static_cast<int>(random() % 12);
    for (int e = 0; e < entries; ++e) {
      // Out of eight kinds, one draws an odd entry from the table, one repeats the entry before
      // and six make a plain decimal. A repeat in first place is an empty entry.
      const unsigned kind = random() % 8;
      if (kind == 1) {
        // The entry before, again.
      } else if (kind == 0) {
        entry = kEntries[random() % (sizeof(kEntries) / sizeof(kEntries[0]))];
      } else {
        // Clears what the entry before left, as the digits below are appended.
        entry.clear();
        const int count = 1 + static_cast<int>(random() % 17);
        for (int i = 0; i < count; ++i) entry += static_cast<char>('0' + random() % 10);
        // No zero is put in front here, unlike in the test of single numbers, so entries such as
        // ".57" occur as well.
        entry.insert(random() % (entry.size() + 1), ".");
        if (random() % 3 == 0) entry.insert(0, "-");
      }
      list += entry;
      // A comma always stands between entries, while the last one gets it about half the time, so
      // lists end both ways.
      if (e + 1 < entries || random() % 2 == 0) list += ',';
    }
    if (alone(list) != onePass(list) && ++mismatches <= 5) ADD_FAILURE() << list;
  }
  EXPECT_EQ(0, mismatches);
}

// A whole number reads as the C library's reading of the same text does.
TEST(SaveReader, AWholeNumberReadsAsTheCLibraryReadsIt) {
  // clang-format off
  const char* const kTexts[] = {
    "0", "42", "-42", "+7", " \t\n12", "12abc", "", "-", "abc", "2147483647", "2147483648",
    "-2147483648", "-2147483649", "99999999999999999999", "3 = 0.5", "-0", "1\0" "2",
  };
  // clang-format on
  for (const char* text : kTexts) {
    // Built from a C string, so it ends at the first NUL: the last text of the table is just "1"
    // here. That is why the case with a NUL inside is made separately below.
    const std::string held(text);
    // The reference stops where the number ends, so "12abc" is 12 and "3 = 0.5" is 3. Texts beyond
    // the range of 32 bits must give whatever the same function gives.
    EXPECT_EQ(StringToIntC(held.c_str()), SIM_LoadGame::ParseInt(held.data(), held.size()))
        << "[" << held << "]";
  }
  // The length 3 keeps the NUL and the "2" in the string. The literal is split because "\02" would
  // be read as one octal escape.
  const std::string withNul(
      "1\0"
      "2",
      3);
  // The reading must end at the NUL although the length reaches past it: 1, not 12.
  EXPECT_EQ(1, SIM_LoadGame::ParseInt(withNul.data(), withNul.size()));
}

TEST(SaveReader, HistoriesTakeWhatTheListHolds) {
  std::string full;
  // Entry i holds the last digit of i as tenths: "0.000,0.100," and so on. Entry 32 is therefore
  // 0.200, the value the table expects in its last column.
  for (int i = 0; i < 33; ++i) full += "0." + std::to_string(i % 10) + "00,";
  // clang-format off
  const struct { const char* what; std::string list; int expectSet; float entry0; float entry32; } kCases[] = {
    //  what                                   list                     entries set  [0]     [32]
    {"33 entries with the trailing comma",     full,                    33,          0.0f,   0.2f},
    {"a short list sets only its entries",     "0.5,0.25,",             2,           0.5f,   9.0f},
    {"a long list stops at 33",                full + "0.7,0.8,",       33,          0.0f,   0.2f},
    {"a non-numeric entry reads 0",            "x,0.25,",               2,           0.0f,   9.0f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SIM_Neuron neuron;
    // 9 appears in none of the lists, so a slot that still holds it was not written.
    for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i) neuron.SetHistory(i, 9.0f);
    SIM_LoadGame reader;
    reader.Assign("<h>" + c.list + "</h>");
    reader.LoadHistory(&neuron, "h");
    EXPECT_FLOAT_EQ(c.entry0, neuron.GetHistory(0)) << c.what;
    EXPECT_FLOAT_EQ(c.entry32, neuron.GetHistory(32)) << c.what;
    // Counts the slots that were written. The entry "x" counts too, as it is stored as 0 and not
    // passed over, which is why that row expects two.
    int set = 0;
    for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i)
      set += neuron.GetHistory(i) != 9.0f ? 1 : 0;
    EXPECT_EQ(c.expectSet, set) << c.what;
  }
  SIM_Neuron neuron;
  SIM_LoadGame reader;
  // The entries are not just 0 and 1: any number other than zero has to read as active, here 7.
  reader.Assign("<a>1,0,7,</a>");
  reader.LoadActiveHistory(&neuron, "a");
  EXPECT_TRUE(neuron.GetActiveHistory(0));
  EXPECT_FALSE(neuron.GetActiveHistory(1));
  EXPECT_TRUE(neuron.GetActiveHistory(2));
}

// A missing element reads as empty within its own record and never takes
// the next record's value; it is reported once by name.
TEST(SaveReader, AnElementIsSoughtOnlyInsideItsRecord) {
  simtest::Reports reports;
  SIM_LoadGame reader;
  // Three records of which only the second has an <imp>. Read without bounds, A would run on and
  // take B's 0.75.
  reader.Assign(
      "<policies>\n<policy>\n<name>A</name>\n</policy>\n<policy>\n<name>B</name>\n<imp>0.75</"
      "imp>\n</policy>\n"
      "<policy>\n<name>C</name>\n</policy>\n</policies>\n");
  ASSERT_TRUE(reader.EnterRecord("policies", false));
  std::vector<std::pair<std::string, float>> read;
  // The look ahead leaves the tag in place for EnterRecord. After C the next tag is the closing
  // one of the section, which ends the loop.
  while (reader.CheckNextTag("policy")) {
    ASSERT_TRUE(reader.EnterRecord("policy", false));
    std::string name;
    // Starts at a value the file does not hold, so the expected 0 shows that a missing element is
    // written as 0 and not left as it was.
    float imp = -1.0f;
    reader.LoadString(&name, "name");
    reader.LoadFloat(&imp, "imp");
    // Moves on to the end of this record, so the next look ahead sees the following <policy>.
    reader.LeaveRecord();
    read.push_back({name, imp});
  }
  reader.LeaveRecord();
  const std::vector<std::pair<std::string, float>> expect = {
      {"A", 0.0f}, {"B", 0.75f}, {"C", 0.0f}};
  EXPECT_EQ(expect, read);
  // The element is missing from two records, A and C, yet it is reported a single time.
  EXPECT_EQ(1, reports.Errors("missing tag: imp"));
}

// An absent optional section leaves the position alone: the sections after
// it are still read.
TEST(SaveReader, AnAbsentOptionalSectionLeavesThePositionAlone) {
  simtest::Reports reports;
  SIM_LoadGame reader;
  reader.Assign("<stats>\n<wins>3</wins>\n</stats>\n</xml>\n");
  // The section is not in the text at all. The call answers false, and since its second argument
  // marks it as optional, the error log at the end must still be empty.
  EXPECT_FALSE(reader.EnterRecord("compass_progress", true));
  ASSERT_TRUE(reader.EnterRecord("stats", true));
  int32_t wins = 0;
  // The number comes back as the return value as well as through the pointer.
  EXPECT_EQ(3, reader.LoadInt(&wins, "wins"));
  reader.LeaveRecord();
  EXPECT_EQ("", reports.ErrorLog());
}

// ---- The check ------------------------------------------------------------

std::string Without(std::string text, const std::string& part) {
  // Takes out the first occurrence alone, and a text without the part comes back unchanged.
  const size_t at = text.find(part);
  if (at != std::string::npos) text.erase(at, part.size());
  return text;
}

// Changes the first occurrence and does not look at the result again, so `with` may itself contain
// `part`. Several cases rely on this to insert text right after "<voters>".
std::string Replace(std::string text, const std::string& part, const std::string& with) {
  const size_t at = text.find(part);
  if (at != std::string::npos) text.replace(at, part.size(), with);
  return text;
}

// A section's lines, from its opening tag to its closing one.
std::string Section(const std::string& text, const std::string& tag) {
  // The line break belongs to the search, so only a section whose tags end their lines is found.
  const size_t from = text.find("<" + tag + ">\n");
  const size_t to = text.find("</" + tag + ">\n", from);
  if (from == std::string::npos || to == std::string::npos) return std::string();
  // The closing line is the tag's name plus four characters: "<", "/", ">" and the line break. For
  // "polls" that is nine, so the text returned ends with the line break and sections can be joined
  // or removed whole.
  return text.substr(from, to + tag.size() + 4 - from);
}

// An electorate section of this many voter records and these party types.
std::string Electorate(int voters, const std::vector<int>& partyTypes) {
  // The records hold no more than the check looks at: their number, and each party's type. By the
  // cases below, type 0 is the player's party, and exactly one 0 beside one other type is
  // accepted.
  std::string text = "<parties>\n";
  for (int type : partyTypes)
    text += "<party>\n<type>" + std::to_string(type) + "</type>\n</party>\n";
  text += "</parties>\n<voters>\n";
  for (int i = 0; i < voters; ++i) text += "<voter>\n</voter>\n";
  return text + "</voters>\n";
}

// The skeleton a save of today's sections has, as the writer puts it down
// with no game in memory, given the electorate every file has.
std::string Skeleton() {
  // The date is set through a static call and so outlives the writer. It is set before the text
  // begins and again right after the sections are written, so that the fixed date stays with this
  // one text.
  SIM_SaveGame::SetFixedDate("1/1/2030 (DD-MM-YYYY) - 0:0");
  SIM_SaveGame writer;
  writer.BeginText();
  writer.SaveAllSections();
  SIM_SaveGame::SetFixedDate("");
  const std::string text = writer.Text();
  // Replaces both sections in one go, which works only because the writer puts the voters directly
  // behind the parties; otherwise the joined text would not be found and nothing would be
  // replaced.
  return Replace(text, Section(text, "parties") + Section(text, "voters"),
                 Electorate(2000, {1, 0}));
}

// Each row starts from the same accepted file and changes one thing, so the reason given can be
// traced to that change.
TEST(SaveCheck, RefusesBrokenFilesWithTheirReason) {
  const std::string good = Skeleton();
  // Nine levels, closed in reverse order so that depth is their one fault. They go inside
  // <voters>, which adds a level of its own.
  std::string deep;
  for (int i = 0; i < 9; ++i) deep += "<d" + std::to_string(i) + ">";
  for (int i = 8; i >= 0; --i) deep += "</d" + std::to_string(i) + ">";
  // Seven levels, which together with <voters> around them make the eight that are still accepted.
  std::string deepest8;
  for (int i = 0; i < 7; ++i) deepest8 += "<d" + std::to_string(i) + ">";
  for (int i = 6; i >= 0; --i) deepest8 += "</d" + std::to_string(i) + ">";
  const std::string tag128(128, 't');
  // clang-format off
  const struct { const char* what; std::string bytes; bool ok; const char* reason; } kCases[] = {
    //  what                                  bytes                                                          ok     reason
    {"the writer's own file",                 good,                                                          true,  ""},
    {"an empty file",                         "",                                                            false, "empty file"},
    {"cut in the middle",                     good.substr(0, good.find("</finances>")),                       false, "unclosed tag"},
    {"cut inside a tag",                      good.substr(0, good.find("<finances>") + 4),                   false, "unterminated tag"},
    {"no </xml>",                             Without(good, "</xml>\n"),                                     false, "no </xml> at the end"},
    {"something after </xml>",                good + "<extra>",                                              false, "text after </xml>"},
    {"blanks after </xml> are fine",          good + "\n\n",                                                 true,  ""},
    {"a required section missing",            Without(good, Section(good, "finances")),                      false, "missing section: finances"},
    {"a required section misplaced",          Replace(Without(good, Section(good, "finances")), "<mission>",
                                                      Section(good, "finances") + "<mission>"),             false, "section out of order: finances"},
    {"an optional section missing",           Without(good, "<compass_progress>\n</compass_progress>\n"),    true,  ""},
    {"unbalanced",                            Replace(good, "</voters>", "</voter>"),                        false, "unbalanced tag"},
    {"nested eight deep is fine",             Replace(good, "<voters>\n", "<voters>\n" + deepest8),         true,  ""},
    {"nested too deep",                       Replace(good, "<voters>\n", "<voters>\n" + deep),             false, "nested too deep"},
    {"a < inside a tag",                      Replace(good, "<voters>", "<vot<ers>"),                        false, "\"<\" inside a tag"},
    {"a 128-byte tag",                        Replace(good, "<voters>\n", "<voters>\n<" + tag128 + "></" + tag128 + ">"),
                                                                                                             false, "tag too long"},
    {"an empty tag",                          Replace(good, "<voters>\n", "<voters>\n<>"),                   false, "empty tag"},
    // The electorate: the pool's 2000 voters, one player's party and one opposition.
    {"1999 voters",                           Replace(good, Electorate(2000, {1, 0}), Electorate(1999, {1, 0})), false, "voters: 1999 records, not 2000"},
    {"2001 voters",                           Replace(good, Electorate(2000, {1, 0}), Electorate(2001, {1, 0})), false, "voters: 2001 records, not 2000"},
    {"two player parties",                    Replace(good, Electorate(2000, {1, 0}), Electorate(2000, {0, 0})), false, "parties: not one player's party"},
    {"no opposition",                         Replace(good, Electorate(2000, {1, 0}), Electorate(2000, {0})),    false, "parties: not one player's party"},
    {"a third party",                         Replace(good, Electorate(2000, {1, 0}), Electorate(2000, {1, 0, 1})), false, "parties: not one player's party"},
    {"the player's party first",              Replace(good, Electorate(2000, {1, 0}), Electorate(2000, {0, 1})), true,  ""},
    {"an opposition of type 2",               Replace(good, Electorate(2000, {1, 0}), Electorate(2000, {2, 0})), true,  ""},
    {"a voter record nested deeper is none",  Replace(good, "<voter>\n</voter>\n</voters>", "<x>\n<voter>\n</voter>\n</x>\n</voters>"),
                                                                                                             false, "voters: 1999 records"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    std::string reason;
    int32_t line = -1;
    EXPECT_EQ(c.ok, SIM_LoadGame::CheckFile(c.bytes, &reason, &line)) << c.what;
    // Position 0 means that the reason begins with the expected text. The table may therefore give
    // just the start, as in "voters: 1999 records".
    EXPECT_EQ(0u, reason.find(c.reason)) << c.what << ": " << reason;
  }
}

// A file that passed the check is read as any other: a record ends at the
// first closing tag of its name, also where a record of the same name
// nests inside it.
TEST(SaveCheck, ACheckedFileIsReadAsTheTextIsSearched) {
  const std::string good = Skeleton();
  // What a reader finds walking a record "a" put inside the voters.
  const auto walk = [](SIM_LoadGame& reader) {
    simtest::Reports reports;
    // One word for each step of the walk, "-" where something was not found, so that the whole
    // path of a reader is compared as one string.
    std::string seen;
    reader.EnterRecord("voters", false);
    seen += reader.EnterRecord("a", false) ? "a " : "- ";
    // In the second case the record "a" ends at the inner </a>, so <w> lies outside it: it is not
    // found here and reads 0 below, while <v> inside still reads 1.
    seen += reader.HasElement("w") ? "w " : "- ";
    int32_t number = 0;
    seen += std::to_string(reader.LoadInt(&number, "v")) + " ";
    seen += std::to_string(reader.LoadInt(&number, "w")) + " ";
    reader.LeaveRecord();
    // Shows where leaving the record put the reader. With "a" inside "a" the next tag is the <w>
    // left over from the outer record; in the other cases it is the first <voter>.
    seen += reader.LoadNextTag() ? reader.Value() + " " : "- ";
    seen += reader.CheckNextTag("voter") ? "voter " : "- ";
    seen += reader.EnterRecord("voter", false) ? "voter " : "- ";
    reader.LeaveRecord();
    // Leaves the voters section, from wherever inside it the reader stood. The tag that follows
    // must be that of the next section, policies.
    reader.LeaveRecord();
    seen += reader.LoadNextTag() ? reader.Value() : "-";
    return seen;
  };
  // clang-format off
  const struct { const char* what; const char* inside; const char* seen; } kCases[] = {
    //  what                                 inside the voters                                           seen
    {"records of other names",               "<a>\n<b>\n<v>1</v>\n</b>\n<w>2</w>\n</a>\n",          "a w 1 2 voter - voter policies"},
    {"a record inside one of its name",      "<a>\n<a>\n<v>1</v>\n</a>\n<w>2</w>\n</a>\n",          "a - 1 0 w - voter policies"},
    {"an empty record",                      "<a></a>\n",                                                "a - 0 0 voter - voter policies"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // The record goes in front of the voter records, whose number stays at 2000, so the file still
    // passes the check.
    const std::string bytes = Replace(good, "<voters>\n", std::string("<voters>\n") + c.inside);
    SIM_LoadGame searched;
    searched.Assign(bytes);
    SIM_LoadGame checked;
    std::string reason;
    int32_t line = 0;
    // Checks the bytes and takes them in one call. The walk would mean nothing on a refused file,
    // so the test stops here if that happens.
    ASSERT_TRUE(checked.AssignChecked(bytes, &reason, &line)) << c.what << ": " << reason;
    EXPECT_EQ(c.seen, walk(searched)) << c.what;
    // Both readers are held against the same expected string, so neither the search nor the
    // reading after a check can drift away on its own.
    EXPECT_EQ(c.seen, walk(checked)) << c.what;
  }
}

// Breaks a closing tag well inside the file, so a line number that merely stayed at its start
// value would be noticed.
TEST(SaveCheck, TheReasonNamesItsLine) {
  const std::string bytes = Replace(Skeleton(), "</polls>", "</poll>");
  std::string reason;
  int32_t line = 0;
  ASSERT_FALSE(SIM_LoadGame::CheckFile(bytes, &reason, &line));
  // Lines count from 1, so the expected number is one more than the line breaks before the broken
  // tag.
  int32_t expect = 1;
  for (size_t i = 0; i < bytes.find("</poll>"); ++i) expect += bytes[i] == '\n' ? 1 : 0;
  EXPECT_EQ(expect, line);
}

TEST(SaveCheck, TooBigIsRefusedBeforeItIsScanned) {
  // One byte over the limit and nothing but blanks. A scan would find no sections and give some
  // other reason, so the exact text below shows that the size is looked at first.
  std::string big(SIM_LoadGame::kMaxSaveFileBytes + 1, ' ');
  std::string reason;
  int32_t line = 0;
  EXPECT_FALSE(SIM_LoadGame::CheckFile(big, &reason, &line));
  EXPECT_EQ("file too large", reason);
}

// Names are refused for a slash or backslash, a control character, a dot in front, no characters
// at all, or more than 200 bytes. A dot at the end, blanks and letters outside ASCII are fine. The
// name with a NUL is built with its length, 5, as it would otherwise end after "nul" and be
// accepted.
TEST(SaveNames, OnlyNamesThatStayInTheFolder) {
  // clang-format off
  const struct { std::string name; bool ok; } kCases[] = {
    //  name                        ok
    {"autosave",                    true},
    {"My game 2031 é",              true},
    {std::string(200, 'n'),         true},
    {std::string(201, 'n'),         false},
    {std::string(300, 'n'),         false},
    {"",                            false},
    {".",                           false},
    {"..",                          false},
    {"../x",                        false},
    {"a/b",                         false},
    {"a\\b",                        false},
    {"tab\there",                   false},
    {std::string("nul\0x", 5),      false},
    {"del\x7f",                     false},
    {"...",                         false},
    {".a",                          false},
    {"a.",                          true},
  };
  // clang-format on
  for (const auto& c : kCases) EXPECT_EQ(c.ok, SIM_SaveGame::IsValidSaveName(c.name)) << c.name;
}

}  // namespace
