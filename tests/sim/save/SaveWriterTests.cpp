// The lines the save writer produces, against the text they must be.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "../SimTestSupport.h"
#include "SIM_LoadGame.h"
#include "SIM_Neuron.h"
#include "SIM_SaveGame.h"

namespace {

std::string History33(const char* first, const char* rest) {
  std::string list = first;
  for (int i = 1; i < 33; ++i) list += rest;
  return list;
}

TEST(SaveWriter, LinesMatchTheGoldenText) {
  SIM_Neuron neuron;
  for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i) {
    neuron.SetHistory(i, i == 0 ? 0.5f : -0.25f);
    neuron.SetActiveHistory(i, i % 2 == 0);
  }
  std::string active;
  for (int i = 0; i < 33; ++i) active += i % 2 == 0 ? "1," : "0,";
  const float nan = std::numeric_limits<float>::quiet_NaN();

  using Write = std::function<void(SIM_SaveGame&)>;
  // clang-format off
  const struct { const char* what; Write write; std::string expect; } kCases[] = {
    //  what                                  writes                                                               golden line(s)
    {"a container line",                      [](SIM_SaveGame& w) { w.SaveString("<voters>"); },                  "<voters>\n"},
    {"a closing container line",              [](SIM_SaveGame& w) { w.SaveString("</voters>"); },                 "</voters>\n"},
    {"an empty text",                         [](SIM_SaveGame& w) { w.SaveKeyValue("name", ""); },                "<name></name>\n"},
    {"a text as it stands",                   [](SIM_SaveGame& w) { w.SaveKeyValue("name", std::string("Élan ")); }, "<name>Élan </name>\n"},
    {"a text ends before its first <",        [](SIM_SaveGame& w) { w.SaveKeyValue("name", "a<b>c"); },           "<name>a</name>\n"},
    {"an int",                                [](SIM_SaveGame& w) { w.SaveKeyValue("turn", int32_t{42}); },       "<turn>42</turn>\n"},
    {"a negative int",                        [](SIM_SaveGame& w) { w.SaveKeyValue("turn", int32_t{-7}); },       "<turn>-7</turn>\n"},
    {"the smallest int",                      [](SIM_SaveGame& w) { w.SaveKeyValue("n", INT32_MIN); },             "<n>-2147483648</n>\n"},
    {"a half with eight decimals",            [](SIM_SaveGame& w) { w.SaveKeyValue("v", 0.5f); },                  "<v>0.50000000</v>\n"},
    {"a negative float",                      [](SIM_SaveGame& w) { w.SaveKeyValue("v", -2.25f); },                "<v>-2.25000000</v>\n"},
    {"0.3 reads back from eight decimals",    [](SIM_SaveGame& w) { w.SaveKeyValue("v", 0.3f); },                  "<v>0.30000001</v>\n"},
    {"a billionth keeps its digits",          [](SIM_SaveGame& w) { w.SaveKeyValue("v", 1e-9f); },                 "<v>0.000000001</v>\n"},
    {"a large float",                         [](SIM_SaveGame& w) { w.SaveKeyValue("v", 123456.78f); },            "<v>123456.78125000</v>\n"},
    {"NaN is written as 0",                   [nan](SIM_SaveGame& w) { w.SaveKeyValue("v", nan); },                "<v>0.00000000</v>\n"},
    {"minus zero is written as 0",            [](SIM_SaveGame& w) { w.SaveKeyValue("v", -0.0f); },                 "<v>0.00000000</v>\n"},
    {"a 33-entry history",                    [&neuron](SIM_SaveGame& w) { w.SaveHistory(&neuron, "hist"); },
                                              "<hist>" + History33("0.500,", "-0.250,") + "</hist>\n"},
    {"a 33-entry active history",             [&neuron](SIM_SaveGame& w) { w.SaveActiveHistory(&neuron, "act"); },
                                              "<act>" + active + "</act>\n"},
    {"the date from the header",              [](SIM_SaveGame& w) { w.SaveHeader(); },
                                              "<header>\n<version>1.30.1</version>\n</header>\n<load_data>\n"
                                              "<date>3/7/2031 (DD-MM-YYYY) - 9:5</date>\n</load_data>\n"},
  };
  // clang-format on
  SIM_SaveGame::SetFixedDate("3/7/2031 (DD-MM-YYYY) - 9:5");
  for (const auto& c : kCases) {
    SIM_SaveGame writer;
    writer.BeginText();
    c.write(writer);
    EXPECT_EQ(c.expect, writer.Text()) << c.what;
  }
  SIM_SaveGame::SetFixedDate("");
}

// Every float the writer puts down reads back as the same float, also where
// the designed decimals are too few; a save read back every turn keeps its
// results.
TEST(SaveWriter, FloatsReadBackExactly) {
  // clang-format off
  const struct { float value; int decimals; const char* expect; } kCases[] = {
    //  value         decimals  text
    {  0.5f,          8,        "0.50000000"},
    {  1e-9f,         8,        "0.000000001"},
    {  0.4987654f,    3,        "0.4987654"},
    {  0.25f,         3,        "0.250"},
    {  -1.0f,         4,        "-1.0000"},
    {  3.0e20f,       8,        "300000006012263202816.00000000"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    const std::string text = SIM_SaveGame::FormatFloat(c.value, c.decimals);
    EXPECT_EQ(c.expect, text) << c.value;
    EXPECT_EQ(c.value, SIM_LoadGame::ParseFloat(text.data(), text.size())) << text;
  }
}

// The writer's fixed form is the text the C library's long conversion gives
// (the double rounded to the decimals, else the float's shortest fixed text
// when that does not read back), for every decimals the format allows and
// the values at its edges: zeros, the smallest floats, ties at the last
// place, values that round to a negative zero, the largest whole numbers the
// quick form takes and the first it leaves to the long one, the largest
// money, and the values that are no number (written as 0).
TEST(SaveWriter, TheFixedFormIsTheLongConversionsText) {
  const auto longForm = [](float value, int decimals) {
    if (!std::isfinite(value)) value = 0.0f;
    if (value == 0.0f) value = 0.0f;
    char buffer[SIM_SaveGame::kFloatTextBytes];
    auto designed = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value),
                                  std::chars_format::fixed, decimals);
    if (designed.ec == std::errc() &&
        SIM_LoadGame::ParseFloat(buffer, static_cast<size_t>(designed.ptr - buffer)) == value)
      return std::string(buffer, designed.ptr);
    auto shortest = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    return std::string(buffer, shortest.ptr);
  };
  const float inf = std::numeric_limits<float>::infinity();
  // clang-format off
  const float kValues[] = {
    0.0f, -0.0f,                                                   // zeros
    std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(),
    1e-40f, std::numeric_limits<float>::min(),                     // denormals, the smallest normal
    1e-7f, -1e-7f, 1e-9f, 4e-9f, 5e-9f, 6e-9f, 0.1f, -0.1f, 0.3f,  // small decimals
    0.5f, 1.5f, 2.5f, -2.5f, 0.125f, 0.375f, -0.125f, 0.0625f,     // halves: ties at the last place
    0.0005f, 0.0015f, -0.0005f, 0.00005f, 1e-4f, -4e-4f,           // round to (negative) zero or up
    0.99999994f, 9.9999995f, 99.99999f, 1.0f, 10.0f, -1.0f,         // carries into a new digit
    123456.78f, 8388607.5f, 8388608.0f, 16777216.0f,                // where the float's last place grows
    90071992.0f, 90071999.0f, 9.0e7f, 1e8f, 1e9f, 2147483648.0f,    // the quick form's edge at 2^53 scaled
    1e12f, 999999995904.0f, 1e15f, 9.0072e15f, 3.0e20f,             // money and beyond
    std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
    std::numeric_limits<float>::quiet_NaN(), inf, -inf,           // no number
  };
  // clang-format on
  int mismatches = 0;
  for (float value : kValues) {
    for (int decimals = 0; decimals <= 9; ++decimals) {
      const std::string text = SIM_SaveGame::FormatFloat(value, decimals);
      const std::string expect = longForm(value, decimals);
      if (text != expect && ++mismatches <= 10)
        ADD_FAILURE() << value << " with " << decimals << " decimals: " << text << ", not "
                      << expect;
    }
  }
  // And over floats of every kind, for every decimals the quick form
  // writes: most saved values lie in -1..1 or are small decimals, and a
  // value whose designed form does not read back takes the shortest text.
  std::mt19937 random(1807u);
  for (int i = 0; i < 100000; ++i) {
    uint32_t bits = random();
    float values[4];
    std::memcpy(&values[0], &bits, sizeof(float));
    values[1] = std::uniform_real_distribution<float>(-1.0f, 1.0f)(random);
    values[2] = std::uniform_real_distribution<float>(-1e4f, 1e4f)(random);
    values[3] = std::ldexp(values[1], -static_cast<int>(random() % 40));
    for (float value : values) {
      for (int decimals = 0; decimals <= 8; ++decimals) {
        const std::string text = SIM_SaveGame::FormatFloat(value, decimals);
        const std::string expect = longForm(value, decimals);
        if (text != expect && ++mismatches <= 10)
          ADD_FAILURE() << value << " with " << decimals << " decimals: " << text << ", not "
                        << expect;
      }
    }
  }
  EXPECT_EQ(0, mismatches);
  EXPECT_EQ("0.00000000", SIM_SaveGame::FormatFloat(std::numeric_limits<float>::quiet_NaN(), 8));
}

// A value reads as the C library's parser reads it in the C locale, to the
// bit, whether it is a plain decimal or not.
TEST(SaveWriter, ValuesReadAsTheGeneralParserReadsThem) {
  const auto general = [](const std::string& text) {
    size_t at = 0;
    while (at < text.size() && std::strchr(" \t\n\v\f\r", text[at]) != nullptr) ++at;
    if (at < text.size() && text[at] == '+') ++at;
    float value = 0.0f;
    const auto result = std::from_chars(text.data() + at, text.data() + text.size(), value);
    return result.ec != std::errc() || !std::isfinite(value) ? 0.0f : value;
  };
  const auto bitsOf = [](float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
  };
  // clang-format off
  std::vector<std::string> texts = {
    "0.50000000", "-2.25000000", "0.30000001", "0.000000001", "123456.78125000", "0.250", "-1.0000",
    "-0.000", "-0", " \t0.5", "+0.5", "5.", ".5", "-.5", "1.5.3", "0.5,0.25", "0.5 ",
    // halfway between two floats: ties go to the even one
    "8388608.5", "8388609.5", "16777217", "-16777219", "33554434",
    // just above halfway, closer to it than half a double's last place
    "9.66752004623413", "-21.9700345993042", "0.5000000298023224",
    // exponents, long digits, the edges of the floats
    "0.5e1", "25E-1", "1e", "1e39", "-1e39", "1e-45", "1e-50", "0.0000000000000000000000000000000000000117549435",
    "0.0000000000000000000000000000000000000117549430", "340282346638528859811704183484516925440.0",
    "0.1234567890123456789012345", "9007199254740993", "900719925474099.3", "12345678901234567890",
    "0.00000000000000000000001", "0.0000000000000000000001",
    // no number at all
    "", "-", ".", "-.", "+", "abc", "0x10", "inf", "-inf", "nan", "e5",
  };
  // clang-format on
  std::mt19937 random(1789u);
  for (int i = 0; i < 200000; ++i) {
    std::string text = random() % 2 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 20);
    const int point = static_cast<int>(random() % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    texts.push_back(text);
  }
  int mismatches = 0;
  for (const std::string& text : texts) {
    const float read = SIM_LoadGame::ParseFloat(text.data(), text.size());
    if (bitsOf(read) != bitsOf(general(text)) && ++mismatches <= 5)
      ADD_FAILURE() << "\"" << text << "\" reads " << read << ", not " << general(text);
  }
  EXPECT_EQ(0, mismatches);
}

TEST(SaveWriter, AnOverlongValueIsCutAtACharacterAndReportedOnce) {
  simtest::Reports reports;
  // "é" is two bytes; the cut falls in the middle of the last one.
  std::string text(SIM_LoadGame::kMaxValueLength - 1, 'a');
  text += "\xC3\xA9tail";
  SIM_SaveGame writer;
  writer.BeginText();
  writer.SaveKeyValue("long", text);
  writer.SaveKeyValue("long", text);
  const std::string line =
      "<long>" + std::string(SIM_LoadGame::kMaxValueLength - 1, 'a') + "</long>\n";
  EXPECT_EQ(line + line, writer.Text());
  EXPECT_EQ(1, reports.Errors("Save value too long, cut: long"));
}

// Lists are written straight into the save's text, number by number, yet
// one too long for the reader is cut where a text would be, and reported
// once for the writer.
TEST(SaveWriter, AnOverlongListIsCutLikeAText) {
  simtest::Reports reports;
  const std::vector<float> halves(300, 0.5f);         // "0.50000000," each
  const std::vector<int32_t> numbers(300, -1234567);  // "-1234567," each
  const std::vector<float> fewHalves(3, 0.5f);
  using Write = std::function<void(SIM_SaveGame&)>;
  const auto repeated = [](const std::string& entry, size_t count) {
    std::string list;
    for (size_t i = 0; i < count; ++i) list += entry;
    return list.substr(0, SIM_LoadGame::kMaxValueLength);
  };
  // clang-format off
  const struct { const char* what; Write write; std::string expect; } kCases[] = {
    //  what                       writes                                                                         golden line
    {"a float list past the limit", [&](SIM_SaveGame& w) { w.SaveFloatList("f", halves.data(), 300, 8); },      "<f>" + repeated("0.50000000,", 300) + "</f>\n"},
    {"an int list past the limit",  [&](SIM_SaveGame& w) { w.SaveIntList("i", numbers.data(), 300); },          "<i>" + repeated("-1234567,", 300) + "</i>\n"},
    {"a short list stays whole",    [&](SIM_SaveGame& w) { w.SaveFloatList("f", fewHalves.data(), 3, 3); },      "<f>0.500,0.500,0.500,</f>\n"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SIM_SaveGame writer;
    writer.BeginText();
    c.write(writer);
    c.write(writer);
    EXPECT_EQ(c.expect + c.expect, writer.Text()) << c.what;
  }
  EXPECT_EQ(1, reports.Errors("Save value too long, cut: f"));
  EXPECT_EQ(1, reports.Errors("Save value too long, cut: i"));
}

// A text held in memory (no file behind it) grows as far as it must, every
// line kept in order across each growth.
TEST(SaveWriter, TheTextInMemoryKeepsEveryLineAsItGrows) {
  SIM_SaveGame writer;
  writer.BeginText();
  std::string expect;
  for (int32_t i = 0; i < 40000; ++i) {
    const std::string name = "n" + std::to_string(i % 7);
    writer.SaveKeyValue(name.c_str(), i);
    expect += "<" + name + ">" + std::to_string(i) + "</" + name + ">\n";
    if (i % 1000 == 0) {
      writer.SaveString("<mark>");
      expect += "<mark>\n";
    }
  }
  EXPECT_EQ(expect, writer.Text());
  writer.BeginText();
  writer.SaveKeyValue("v", 0.25f);
  EXPECT_EQ("<v>0.25000000</v>\n", writer.Text());
}

TEST(SaveWriter, HashIndicesFollowTheTableOrder) {
  simtest::Reports reports;
  SIM_SaveGame writer;
  writer.AddHash("Poor");
  writer.AddHash("Wealthy");
  EXPECT_EQ(0, writer.TextToHash("Poor"));
  EXPECT_EQ(1, writer.TextToHash("Wealthy"));
  EXPECT_EQ("Wealthy", writer.HashToText(1));
  EXPECT_EQ(-1, writer.TextToHash("Nobody"));
  EXPECT_EQ("", writer.HashToText(7));
  EXPECT_EQ(2, reports.Errors("Save hash not found"));
}

// Every float, written with any of the format's decimals, reads back as
// itself, and takes the designed fixed form exactly when that form would.
TEST(SaveWriter, EveryFloatReadsBackAndTakesTheDesignedFormWhenItCan) {
  std::vector<float> values = {0.5f,
                               0.3f,
                               1e-9f,
                               123456.78f,
                               16384.0f,
                               0.0625f,
                               1.0f,
                               -1.0f,
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::max()};
  std::mt19937 random(2031u);
  for (int i = 0; i < 200000; ++i) {
    uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    if (!std::isfinite(value)) continue;
    values.push_back(value);
    // Most saved values lie in -1..1 or are small decimals.
    values.push_back(std::uniform_real_distribution<float>(-1.0f, 1.0f)(random));
    values.push_back(static_cast<float>(static_cast<int>(random() % 200001) - 100000) / 1000.0f);
  }
  // Powers of two and their neighbours, where the gap below is narrower.
  for (int e = -149; e <= 127; ++e) {
    const float power = std::ldexp(1.0f, e);
    values.push_back(power);
    values.push_back(std::nextafter(power, 0.0f));
    values.push_back(std::nextafter(power, 1e30f));
  }
  int mismatches = 0;
  for (float value : values) {
    for (int decimals : {3, 4, 6, 8}) {
      const std::string text = SIM_SaveGame::FormatFloat(value, decimals);
      const float back = SIM_LoadGame::ParseFloat(text.data(), text.size());
      char designed[512];
      std::snprintf(designed, sizeof(designed), "%.*f", decimals, static_cast<double>(value));
      const bool designedReadsBack =
          SIM_LoadGame::ParseFloat(designed, std::strlen(designed)) == value && value != 0.0f;
      const bool ok = back == value && (!designedReadsBack || text == designed);
      if (!ok && ++mismatches <= 5)
        ADD_FAILURE() << value << " with " << decimals << " decimals: " << text;
    }
  }
  EXPECT_EQ(0, mismatches);
}

}  // namespace
