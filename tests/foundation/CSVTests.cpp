// The tokenizer and the row reader: quoting, the end of the text, numbers in
// the C locale whatever the desktop's, and which file lines count as rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CSV.h"
#include "CSpreadsheet.h"
#include "GDebugEngine.h"
#include "TestSupport.h"
#include "app_assert.h"

namespace {

std::vector<std::string> AllTokens(CSV& csv) {
  std::vector<std::string> tokens;
  while (!csv.Finished()) tokens.push_back(csv.GetNextToken());
  return tokens;
}

TEST(CSVTest, SplitsTextIntoTokens) {
  // clang-format off
  struct Given  { const char* text; char separator; bool keepQuotes; };
  struct Expect { std::vector<std::string> tokens; };
  const struct { Given given; Expect expect; } kCases[] = {
    // text                   sep  keep quotes    tokens
    {{"a,,b",                 ',', false},       {{"a", "", "b"}}},
    {{"\"x,y\",z",            ',', false},       {{"x,y", "z"}}},
    {{"\"x,y\",z",            ',', true},        {{"\"x,y\"", "z"}}},
    // Quotes may open and close in the middle of a cell.
    {{"ab\"c,d\"f",           ',', false},       {{"abc,df"}}},
    // No escape: two quotes close and reopen the quoted part.
    {{"a\"\"b,c",             ',', false},       {{"ab", "c"}}},
    {{"\"\",x",               ',', true},        {{"\"\"", "x"}}},
    // A trailing separator leaves no empty last token.
    {{"a,b,",                 ',', false},       {{"a", "b"}}},
    {{",",                    ',', false},       {{""}}},
    {{"",                     ',', false},       {{}}},
    // An unclosed quote runs to the end, over any separator.
    {{"a,\"b,c",              ',', false},       {{"a", "b,c"}}},
    {{"\"abc",                ',', false},       {{"abc"}}},
    {{"\"abc",                ',', true},        {{"\"abc"}}},
    {{"\"",                   ',', true},        {{"\""}}},
    // Tokens are not trimmed.
    {{"  lead , trail  \r\n", ',', false},       {{"  lead ", " trail  \r\n"}}},
    {{"1;2.5;x",              ';', false},       {{"1", "2.5", "x"}}},
    {{"Socialist=0.25",       '=', false},       {{"Socialist", "0.25"}}},
    {{"first_second",         '_', false},       {{"first", "second"}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    CSV csv;
    csv.KeepQuotes = c.given.keepQuotes;
    csv.Initialise(c.given.text, c.given.separator);
    EXPECT_EQ(AllTokens(csv), c.expect.tokens)
        << "text [" << c.given.text << "] keep quotes " << c.given.keepQuotes;
  }
}

TEST(CSVTest, ReadingPastTheEndGivesEmptyCells) {
  CSV csv;
  csv.Initialise("a,b,", ',');
  EXPECT_STREQ(csv.GetNextToken(), "a");
  EXPECT_FALSE(csv.Finished());
  EXPECT_STREQ(csv.GetNextToken(), "b");
  EXPECT_TRUE(csv.Finished());
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(csv.GetNextToken(), "");
    EXPECT_EQ(csv.GetNextInt(), 0);
    EXPECT_EQ(csv.GetNextFloat(), 0.0f);
    EXPECT_FALSE(csv.GetNextBool());
    EXPECT_EQ(csv.GetNextString(), "");
    EXPECT_TRUE(csv.Finished());
  }

  CSV unused;
  EXPECT_TRUE(unused.Finished());
  EXPECT_STREQ(unused.GetNextToken(), "");
  unused.Initialise(nullptr, ',');
  EXPECT_TRUE(unused.Finished());
  EXPECT_EQ(unused.GetNextString(), "");
}

TEST(CSVTest, InitialiseStartsAgainOnANewText) {
  CSV csv;
  csv.Initialise("one,two", ',');
  csv.SkipNextToken();
  csv.Initialise("x;y", ';');
  EXPECT_EQ(csv.GetNextString(), "x");
  EXPECT_EQ(csv.GetNextString(), "y");
  EXPECT_TRUE(csv.Finished());
}

TEST(CSVTest, ReadsTypedCells) {
  CSV csv;
  csv.Initialise(
      "name  \r\n,  lead,12abc,abc, 42 ,-3,99999999999,0.25,nan,-1.5e2,x1,1,-3,true,0,\"2,5\"",
      ',');
  EXPECT_EQ(csv.GetNextString(), "name");
  EXPECT_EQ(csv.GetNextString(), "  lead");
  EXPECT_EQ(csv.GetNextInt(), 12);
  EXPECT_EQ(csv.GetNextInt(), 0);
  EXPECT_EQ(csv.GetNextInt(), 42);
  EXPECT_EQ(csv.GetNextInt(), -3);
  EXPECT_EQ(csv.GetNextInt(), INT32_MAX);
  EXPECT_EQ(csv.GetNextFloat(), 0.25f);
  EXPECT_EQ(csv.GetNextFloat(), 0.0f);  // NaN never reaches the game
  EXPECT_EQ(csv.GetNextFloat(), -150.0f);
  EXPECT_EQ(csv.GetNextFloat(), 0.0f);
  EXPECT_TRUE(csv.GetNextBool());
  EXPECT_TRUE(csv.GetNextBool());
  EXPECT_FALSE(csv.GetNextBool());
  EXPECT_FALSE(csv.GetNextBool());
  EXPECT_EQ(csv.GetNextFloat(), 2.0f);  // a comma is never a decimal point
  EXPECT_TRUE(csv.Finished());
}

TEST(CSVTest, CommaDecimalDesktopLocaleDoesNotChangeNumbers) {
  testsupport::ScopedLocale locale;  // a desktop that writes "0,25"
  ASSERT_TRUE(locale.Switched());
  // The desktop locale really reads "0.5" differently from the C locale.
  ASSERT_EQ(strtod("0.5", nullptr), 0.0);

  CSV csv;
  csv.Initialise("#,0.25,1.5e3,-7,0.5", ',');
  csv.SkipNextToken();
  EXPECT_EQ(csv.GetNextFloat(), 0.25f);
  EXPECT_EQ(csv.GetNextFloat(), 1500.0f);
  EXPECT_EQ(csv.GetNextInt(), -7);
  EXPECT_TRUE(csv.GetNextBool() == false);  // "0.5" reads as the integer 0
}

TEST(CSpreadsheetTest, KeepsOnlyLinesBeginningWithHash) {
  std::unique_ptr<CSpreadsheet> sheet =
      CSpreadsheet::Create(testsupport::FixturePath("spreadsheet/rows.csv").c_str());
  ASSERT_NE(sheet, nullptr);
  const std::vector<std::string> expected = {
      "#,x,1",
      "#,y,2",
      "#,\"quoted, cell\",3  ",
      "#",
  };
  EXPECT_EQ(sheet->Rows, expected);
}

// Each row knows the line it came from, counted as an editor counts them
// (CR LF ends a line, a lone CR does not), so a report made while a row is
// read names the file and the line.
TEST(CSpreadsheetTest, RowsKnowTheirLinesSoReportsNameThem) {
  const std::string path = testsupport::FixturePath("content/lines.csv");
  std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(path.c_str());
  EXPECT_EQ(sheet->Path, path);
  // clang-format off
  struct Expect { const char* row; int32_t line; };
  const Expect kRows[] = {
    // row                     line
    {"#,Tax,12",               4},
    {"#,Police,30",            7},
    {"#,lone\rcarriage,5",     8},
    {"# note rows too",        9},
    {"#,Last,1",               10},
  };
  // clang-format on
  ASSERT_EQ(sheet->Rows.size(), std::size(kRows));
  ASSERT_EQ(sheet->Lines.size(), sheet->Rows.size());
  for (size_t i = 0; i < std::size(kRows); ++i) {
    EXPECT_EQ(sheet->Rows[i], kRows[i].row) << i;
    EXPECT_EQ(sheet->Lines[i], kRows[i].line) << kRows[i].row;
  }

  testsupport::TempDir logs;
  GetDebug()->Initialise(logs.Path());
  {
    GContentScope where(sheet->Path, sheet->Lines[1]);
    TalmericWarning("Failed to find neuron [Police]", "SIM_Policy.cpp", 12);
  }
  GetDebug()->Shutdown();
  EXPECT_NE(testsupport::ReadFile(logs / "debug/debug.txt")
                .find("Failed to find neuron [Police]:SIM_Policy.cpp 12 (" + path + ":7)\n"),
            std::string::npos);
}

// A row is kept whole, however long, and its tail never becomes a row of
// its own.
TEST(CSpreadsheetTest, LongRowsStayWhole) {
  testsupport::TempDir folder;
  std::string longRow = "#,long," + std::string(5000, 'a') + ",end";
  std::string tailLikeRow = "#,tail," + std::string(4096 - 7 - 1, 'b') + "#,not a row";
  std::string path = folder / "long.csv";
  ASSERT_TRUE(
      testsupport::WriteFile(path, "header\n" + longRow + "\r\n" + tailLikeRow + "\n#,z,3"));

  std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(path.c_str());
  ASSERT_EQ(sheet->Rows.size(), 3u);
  // Compared as truth values: a failure would print thousands of letters.
  EXPECT_TRUE(sheet->Rows[0] == longRow) << "first row has " << sheet->Rows[0].size() << " bytes";
  EXPECT_TRUE(sheet->Rows[1] == tailLikeRow)
      << "second row has " << sheet->Rows[1].size() << " bytes";
  EXPECT_EQ(sheet->Rows[2], "#,z,3");
}

TEST(CSpreadsheetTest, MissingFileGivesNoRowsAndADebugLine) {
  testsupport::TempDir logs;
  GetDebug()->Initialise(logs.Path());
  std::string missing = logs / "nothing_here.csv";
  std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(missing.c_str());
  std::unique_ptr<CSpreadsheet> tiny = CSpreadsheet::Create("x");
  std::unique_ptr<CSpreadsheet> empty = CSpreadsheet::Create("");
  GetDebug()->Shutdown();

  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->Rows.empty());
  EXPECT_TRUE(sheet->Lines.empty());
  EXPECT_EQ(sheet->Path, missing);
  ASSERT_NE(tiny, nullptr);
  EXPECT_TRUE(tiny->Rows.empty());
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->Rows.empty());
  std::string debug = testsupport::ReadFile(logs / "debug/debug.txt");
  EXPECT_NE(debug.find("Failed to find spreadsheet: " + missing), std::string::npos) << debug;
  // Paths too short to name a file are skipped silently.
  EXPECT_EQ(debug.find("Failed to find spreadsheet: x"), std::string::npos) << debug;
}

}  // namespace
