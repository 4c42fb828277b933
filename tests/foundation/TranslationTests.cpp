// Translation: the language copies of files on disk and in archives, the
// string table behind every interface text, numbered phrases, and token
// filling that never cuts a character.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "FileTestSupport.h"
#include "GLanguageSpecificFilenames.h"
#include "GTranslation.h"
#include "IniLoader.h"
#include "TalmericHashTable.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

// An install folder of its own as the working directory, English as the
// default language, and a string table that starts unloaded.
class Translation : public filetest::FileTest {
 protected:
  // The base class goes first because Path needs its folder. The old working directory is saved
  // before the change, since TearDown has to return to it.
  void SetUp() override {
    FileTest::SetUp();
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    savedCwd_ = cwd;
    // The code under test is given relative names such as data/strings.ini, which now resolve
    // inside this test's own folder.
    ASSERT_EQ(chdir(Path("").c_str()), 0);
    GLanguageSpecificFilenames::SetLanguagesFolder("translations");
    GLanguageSpecificFilenames::SetDefaultLanguageId("English");
    GLanguageSpecificFilenames::SetLanguageId("English");
    // The string table is static and outlives a test, so one loaded earlier would hide the files
    // this test writes.
    GTranslation::Close();
  }
  // Languages and working directory belong to the whole process, so they are put back for the
  // tests that follow. The folder is left before the base class tears down.
  void TearDown() override {
    GTranslation::Close();
    GLanguageSpecificFilenames::SetDefaultLanguageId("");
    GLanguageSpecificFilenames::SetLanguageId("");
    EXPECT_EQ(chdir(savedCwd_.c_str()), 0);
    FileTest::TearDown();
  }

 private:
  std::string savedCwd_;
};

// Sets up three places to look: a French copy on disk, an archive with a French copy inside, and
// an archive without one. Inside an archive the languages folder is searched from the archive's
// own root, not from the install folder.
TEST_F(Translation, LanguageCopiesOnDiskAndInArchives) {
  Write("translations/French/data/simulation/events/strike.txt", "x");
  Write("source/data/strings.ini", "x");
  Write("source/translations/French/data/strings.ini", "x");
  MakeArchive("source", "mods/m.zip");
  Write("plain/data/strings.ini", "x");
  MakeArchive("plain", "mods/plain.vqmod");

  const std::string strike = "data/simulation/events/strike.txt";
  const std::string inArchive = "mods/m.zip/translations/French/data/strings.ini";
  // clang-format off
  struct Given  { const char* language; std::string path; };
  struct Expect { std::string found; };
  // Where no copy is found, the expected answer is the path as given, so a caller can open the
  // result either way.
  const struct { Given given; Expect expect; } kCases[] = {
    // language    path                                   found
    // The default language never looks for a copy, even when one exists.
    {{"English",   strike},                              {strike}},
    {{"French",    strike},                              {"translations/French/" + strike}},
    {{"French",    "data/simulation/events/other.txt"},  {"data/simulation/events/other.txt"}},
    {{"German",    strike},                              {strike}},
    {{"French",    "mods/m.zip/data/strings.ini"},       {inArchive}},
    // The archive's name is corrected to the letter case on disk.
    {{"French",    "mods/M.zip/data/strings.ini"},       {inArchive}},
    {{"French",    "mods/plain.vqmod/data/strings.ini"}, {"mods/plain.vqmod/data/strings.ini"}},
    // An id that would leave the languages folder is refused.
    {{"../French", strike},                              {strike}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    GLanguageSpecificFilenames::SetLanguageId(c.given.language);
    EXPECT_EQ(GLanguageSpecificFilenames::GetLanguageSpecificFilename(c.given.path), c.expect.found)
        << c.given.language << " " << c.given.path;
  }
  // The failed search inside the archive is logged with the full name that was tried.
  EXPECT_TRUE(
      DebugLogHas("Could not find file mods/plain.vqmod/translations/French/data/strings.ini"))
      << DebugLog();
  // The last row asked for a refused id while French was set. The result is English, so a refusal
  // goes back to the default language and does not keep the previous one.
  EXPECT_EQ(GLanguageSpecificFilenames::GetLanguageId(), "English");
  EXPECT_TRUE(GLanguageSpecificFilenames::IsLanguageDefault());
  GLanguageSpecificFilenames::SetLanguageId("French");
  EXPECT_FALSE(GLanguageSpecificFilenames::IsLanguageDefault());
}

// A key with an empty value is treated like a missing one: both answer the key itself, so a gap in
// the content shows up on screen as a readable name.
TEST_F(Translation, GetStringFallsBackToTheKey) {
  Write("data/strings.ini", "[strings]\nHELLO = Hello\nEMPTY =\nONLY_ENGLISH = English text\n");
  Write("translations/French/data/strings.ini", "[strings]\nHELLO = Bonjour\n");

  EXPECT_STREQ(GTranslation::GetString("HELLO"), "Hello");
  EXPECT_STREQ(GTranslation::GetString("EMPTY"), "EMPTY");
  EXPECT_STREQ(GTranslation::GetString("MISSING"), "MISSING");
  EXPECT_STREQ(GTranslation::GetString(""), "");

  // The translated file replaces the base file whole: no English fallback.
  GTranslation::Close();
  // The table read in English was closed just above. Without that, the lookups below would still
  // answer from it, because changing the language is followed by a new read only once the table is
  // closed.
  GLanguageSpecificFilenames::SetLanguageId("French");
  EXPECT_STREQ(GTranslation::GetString("HELLO"), "Bonjour");
  EXPECT_STREQ(GTranslation::GetString("ONLY_ENGLISH"), "ONLY_ENGLISH");
}

// A read that finds no file counts as the one read too. The file written afterwards stays unseen
// until Close.
TEST_F(Translation, TheTableIsReadOnceUntilClose) {
  EXPECT_STREQ(GTranslation::GetString("LATE"), "LATE");  // no file yet
  Write("data/strings.ini", "[strings]\nLATE = Now here\n");
  EXPECT_STREQ(GTranslation::GetString("LATE"), "LATE");
  GTranslation::Close();
  EXPECT_STREQ(GTranslation::GetString("LATE"), "Now here");
}

// The keys asked for without a text are kept, each once and sorted, for the
// tests that hold the content to the code; asking still answers the key.
TEST_F(Translation, KeysWithoutATextAreKeptUntilForgotten) {
  Write("data/strings.ini", "[strings]\nFOUND = Here\nEMPTY =\n");
  // The list is static and survives Close, so keys recorded by earlier tests are cleared first to
  // make the exact comparison below hold.
  GTranslation::ForgetMissingKeys();
  EXPECT_STREQ(GTranslation::GetString("FOUND"), "Here");
  EXPECT_STREQ(GTranslation::GetString("ZED_MISSING"), "ZED_MISSING");
  EXPECT_STREQ(GTranslation::GetString("EMPTY"), "EMPTY");
  EXPECT_STREQ(GTranslation::GetString("ZED_MISSING"), "ZED_MISSING");
  EXPECT_STREQ(GTranslation::GetString(""), "");
  // EMPTY is listed because its text is empty, ZED_MISSING once although it was asked for twice.
  // The empty key is not recorded.
  EXPECT_EQ(GTranslation::GetMissingKeys(), (std::vector<std::string>{"EMPTY", "ZED_MISSING"}));
  // Reading the table again keeps them; forgetting clears them.
  GTranslation::Close();
  EXPECT_EQ(GTranslation::GetMissingKeys().size(), 2u);
  GTranslation::ForgetMissingKeys();
  EXPECT_TRUE(GTranslation::GetMissingKeys().empty());
}

// The added section only fills gaps. A is in both files and keeps its base text, even though
// AddStrings is called before the first GetString; B exists only in the added file.
TEST_F(Translation, AddStringsAddsAnotherSectionBehindTheTable) {
  Write("data/strings.ini", "[strings]\nA = base\n");
  Write("extra.ini", "[more]\nA = ignored\nB = added\n");
  GTranslation::AddStrings("more", "extra.ini");
  EXPECT_STREQ(GTranslation::GetString("A"), "base");
  EXPECT_STREQ(GTranslation::GetString("B"), "added");
}

TEST_F(Translation, TheShippedStringsFileReads) {
  TalmericHashTable table;
  // The path is built from the source folder because the working directory is the test's own
  // folder, which has no shipped files.
  table.LoadSection("strings", (std::string(VELMORANT_SOURCE_DIR) + "/data/strings.ini").c_str(),
                    false);
  for (const char* key : {"GLOBALSOCIALISM", "GLOBALLIBERALISM", "GLOBALECONOMY",
                          "CLICK_TO_CONTINUE", "REPORT_ECONOMY_TITLE"}) {
    EXPECT_STRNE(table.GetValue(key), "") << key;
  }
  // Texts appended to a name keep their leading blank.
  EXPECT_STREQ(table.GetValue("POLICY_COST_INBRACKETS"), " (running cost)");
  IniLoader phrases;
  EXPECT_TRUE(phrases.LoadSection("report_global_economy",
                                  std::string(VELMORANT_SOURCE_DIR) + "/data/strings.ini"));
  // The count is exact, so adding or removing a phrase in that section means changing this number
  // as well.
  EXPECT_EQ(phrases.GetCount(), 5);
}

// The value is multiplied by the number of phrases, rounded down and held within the list. With
// five phrases, 0.39 gives 1.95 and so phrase 1, "poor"; 0.99 gives 4.95 and so phrase 4, "great".
// 1.0 would give 5, one past the end, and is held at 4. Values below zero and NaN take the first
// phrase.
TEST_F(Translation, ValueNamesPickANumberedPhrase) {
  Write("data/strings.ini", "[mood]\n0 = awful\n1 = poor\n2 = fair\n3 = good\n4 = great\n[none]\n");
  struct Case {
    float value;
    const char* expected;
  };
  const Case cases[] = {{1.0f, "great"},  {0.0f, "awful"},         {0.99f, "great"},
                        {-0.5f, "awful"}, {0.5f, "fair"},          {0.39f, "poor"},
                        {7.0f, "great"},  {std::nanf(""), "awful"}};
  for (const Case& c : cases) EXPECT_STREQ(GTranslation::GetValueName(c.value, "mood"), c.expected);
  // A section without phrases has no index to pick, so the answer is an empty text.
  EXPECT_STREQ(GTranslation::GetValueName(0.5f, "none"), "");
}

TEST_F(Translation, RandomStrings) {
  Write("data/strings.ini", "[one]\n0 = only\n");
  Write("phrases.ini", "[two]\n0 = left\n1 = right\n");
  // With a single phrase the pick is certain. Without a file name the section is looked up in
  // data/strings.ini.
  EXPECT_STREQ(GTranslation::GetRandomString("one"), "only");
  const std::string pick = GTranslation::GetRandomString("two", "phrases.ini");
  // Either phrase is accepted, so the test does not depend on the state of the random generator.
  EXPECT_TRUE(pick == "left" || pick == "right") << pick;
  EXPECT_STREQ(GTranslation::GetRandomString("missing"), "");
  EXPECT_TRUE(DebugLogHas("WARNING - No random translation keys found"));
}

// The cache key is section and file together, which is why the same file gives two loaders for two
// sections. Comparing pointers shows that the second request returned the same object.
TEST_F(Translation, LoadersAreCachedBySectionAndFileIncludingFailedLoads) {
  Write("a.ini", "[s]\nx = 1\n[t]\ny = 2\n");
  IniLoader* s = GTranslation::GetLoader("s", "a.ini");
  EXPECT_EQ(GTranslation::GetLoader("s", "a.ini"), s);
  EXPECT_NE(GTranslation::GetLoader("t", "a.ini"), s);
  // Asked for before b.ini exists, so that the failed load is what gets cached.
  IniLoader* missing = GTranslation::GetLoader("s", "b.ini");
  Write("b.ini", "[s]\nz = 3\n");
  EXPECT_EQ(GTranslation::GetLoader("s", "b.ini"), missing);
  // The file now has an entry, but the cached loader is not read again and stays empty.
  EXPECT_EQ(missing->GetCount(), 0);
}

TEST_F(Translation, TokenisedStrings) {
  Write("data/strings.ini",
        "[strings]\nSCORE = <NAME> has <PERCENT>%\nOPEN = before <NAME after\n"
        "UTF = \xC2\xAB<NAME>\xC2\xBB\n");
  // clang-format off
  struct Given  { const char* key; const char* tokens; };
  struct Expect { const char* text; };
  // A pair runs from its name to the first "=", and its value from there to the next comma.
  // "NAME=a=b,X,PERCENT=5," therefore holds NAME with the value "a=b" and a token named
  // "X,PERCENT" with the value 5, so PERCENT itself is not found. A token without a value is
  // replaced by nothing, and an unclosed "<" drops the rest of the text.
  const struct { Given given; Expect expect; } kCases[] = {
    // key         tokens                     text
    {{"SCORE",     "NAME=Ann,PERCENT=40,"},  {"Ann has 40%"}},
    // The last pair needs its comma.
    {{"SCORE",     "NAME=Ann,PERCENT=40"},   {"Ann has %"}},
    // "," in a name and "=" in a value are ordinary characters.
    {{"SCORE",     "NAME=a=b,X,PERCENT=5,"}, {"a=b has %"}},
    {{"OPEN",      "NAME=Ann,"},             {"before "}},
    {{"UTF",       "NAME=Zo\xC3\xAB,"},      {"\xC2\xABZo\xC3\xAB\xC2\xBB"}},
    {{"NOT_THERE", "NAME=Ann,"},             {"NOT_THERE"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    EXPECT_EQ(GTranslation::GetTokenisedString(c.given.key, c.given.tokens), c.expect.text)
        << c.given.tokens;
  }
  // A token the list does not supply is left out of the text and also logged by name.
  EXPECT_TRUE(DebugLogHas("failed to find token:PERCENT"));
  GTranslation::BuildTokenList("A=1,A=2,");
  // When a name occurs twice in the list, the first value counts.
  EXPECT_EQ(GTranslation::GetToken("A"), "1");
}

TEST_F(Translation, TokenisedStringsAreCutAtACharacterBoundary) {
  // 1022 bytes, then "é" across the 1023-byte limit.
  Write("data/strings.ini", "[strings]\nLONG = " + std::string(1022, 'a') + "\xC3\xA9<X>\n");
  // The "é" would fill bytes 1023 and 1024, one too many, so the whole character goes and the
  // result ends one byte short of the limit.
  EXPECT_EQ(GTranslation::GetTokenisedString("LONG", "X=y,"), std::string(1022, 'a'));
}

TEST(TranslationTokens, ReplaceTokenInTexts) {
  const std::string longTail(3000, 'z');  // far past the old 1024-byte tail
  const std::string euro = "\xE2\x82\xAC";
  // The table below keeps a bare pointer into this string, so it has to outlive the table.
  const std::string ete = "\xC3\xA9t\xC3\xA9";
  // clang-format off
  struct Given  { std::string text; const char* token; const char* replacement; };
  struct Expect { std::string result; };
  // The replacement is not searched again, the text after a token may be of any length, and an
  // empty token changes nothing.
  const struct { Given given; Expect expect; } kCases[] = {
    // text                  token     replacement    result
    {{"Hello <NAME>!",       "<NAME>", "Ann"},       {"Hello Ann!"}},
    // One pass, no endless growth.
    {{"<A><A>",              "<A>",    "<A><A>"},    {"<A><A><A><A>"}},
    {{"<N> and " + longTail, "<N>",    "x"},         {"x and " + longTail}},
    {{euro + "<N>" + euro,   "<N>",    ete.c_str()}, {euro + ete + euro}},
    {{"none here",           "<N>",    "x"},         {"none here"}},
    {{"<N>",                 "",       "x"},         {"<N>"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    std::string text = c.given.text;
    GTranslation::ReplaceToken(&text, c.given.token, c.given.replacement);
    EXPECT_EQ(text, c.expect.result);
  }
  std::string deficit = "A deficit of <DEFICIT> and <DEFICIT>";
  // The number overload groups digits by thousands and, like the text form, replaces every
  // occurrence.
  GTranslation::ReplaceToken(&deficit, "<DEFICIT>", 1234567);
  EXPECT_EQ(deficit, "A deficit of 1,234,567 and 1,234,567");
  std::string negative = "<N>";
  GTranslation::ReplaceToken(&negative, "<N>", -45000);
  EXPECT_EQ(negative, "-45,000");
}

// The result tells whether the complete text fitted. One byte of the size is kept for the
// terminator, and the cut moves back to the start of a character that would not fit whole.
TEST(TranslationTokens, ReplaceTokenInABufferNeverCutsACharacter) {
  // clang-format off
  struct Given  { const char* text; const char* replacement; size_t size; };
  struct Expect { bool whole; const char* kept; };
  // The euro sign takes three bytes. A size of 4 holds it and the terminator but not the "!", so
  // the answer is false. A size of 3 leaves two bytes, too few for the sign, and the text ends
  // there: the "!" after it is not moved up.
  const struct { Given given; Expect expect; } kCases[] = {
    // text     replacement                         size    whole  kept
    {{"Hi <N>", "Ann",                              16},   {true,  "Hi Ann"}},
    // Ten bytes of room hold nine: "Hi " and three whole "é", not half a fourth.
    {{"Hi <N>", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 10},   {false, "Hi \xC3\xA9\xC3\xA9\xC3\xA9"}},
    {{"<N>!",   "\xE2\x82\xAC",                     4},    {false, "\xE2\x82\xAC"}},
    {{"<N>!",   "\xE2\x82\xAC",                     3},    {false, ""}},
    {{"<N>",    "12345",                            6},    {true,  "12345"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    std::strcpy(buffer, c.given.text);
    // Read after the copy, because the given text can reach this byte: with "<N>!" and size 3 it
    // is the "!", not the fill.
    const char past = buffer[c.given.size];
    EXPECT_EQ(GTranslation::ReplaceToken(buffer, c.given.size, "<N>", c.given.replacement),
              c.expect.whole)
        << c.given.text;
    EXPECT_STREQ(buffer, c.expect.kept);
    EXPECT_EQ(buffer[c.given.size], past);  // nothing written past the given size
  }
  char number[8] = "<N>";
  EXPECT_FALSE(GTranslation::ReplaceToken(number, sizeof number, "<N>", 1234567));
  // "1,234,567" has nine characters; eight bytes hold seven and the terminator.
  EXPECT_STREQ(number, "1,234,5");
}

// Runs each text through both the buffer form and the string form, which must agree. An opening
// "<" without its end removes everything after it, while a lone ">" is ordinary text.
TEST(TranslationTokens, ClearTokens) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"a<X>b<Y>c", "abc"},    {"<X>", ""},    {"no tokens", "no tokens"},
      {"keep <open", "keep "}, {"x>y", "x>y"}, {"\xC3\xA9<T>\xC3\xA9", "\xC3\xA9\xC3\xA9"},
  };
  for (const Case& c : cases) {
    char buffer[64];
    std::strcpy(buffer, c.text);
    GTranslation::ClearTokens(buffer);
    EXPECT_STREQ(buffer, c.expected);
    std::string text = c.text;
    GTranslation::ClearTokens(&text);
    EXPECT_EQ(text, c.expected);
  }
}

TEST_F(Translation, ClearTokensLeavesOversizedTextsAlone) {
  // 516 bytes in all. The text comes back with its token still in it, and the log is the only sign
  // that nothing was cleared.
  std::string text = std::string(513, 'a') + "<X>";
  const std::string before = text;
  GTranslation::ClearTokens(&text);
  EXPECT_EQ(text, before);
  EXPECT_TRUE(DebugLogHas("clearing tokens from oversized buffer"));
}

TEST(TranslationCrop, CutsWholeCharactersToTheLength) {
  const std::string e = "\xC3\xA9";
  // clang-format off
  struct Given  { std::string text; int length; };
  struct Expect { std::string cropped; };
  // The length counts characters, and the three dots are part of it: 10 leaves seven letters and
  // "...". A text of exactly the given length is kept whole. The dots are never shortened, so a
  // length of 1 still gives three. The 2000-character text is within its length and gets no dots
  // when the buffer cuts it.
  const struct { Given given; Expect expect; } kCases[] = {
    // text                   length    cropped
    {{"abcdefghijklmnopqrst", 10},     {"abcdefg..."}},
    {{"abcdefghij",           10},     {"abcdefghij"}},
    {{"short",                10},     {"short"}},
    // Six characters, twelve bytes.
    {{e + e + e + e + e + e,  5},      {e + e + "..."}},
    {{e + e + e + e + e,      5},      {e + e + e + e + e}},
    {{"abcdef",               1},      {"..."}},
    // The buffer's limit comes first.
    {{std::string(2000, 'x'), 2000},   {std::string(1023, 'x')}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    EXPECT_EQ(GTranslation::Crop(c.given.text, c.given.length), c.expect.cropped);
  }
}

TEST(TranslationCrop, EachThreadHasItsOwnResult) {
  // Both texts are shorter than 40 characters, so neither is cropped and any difference would come
  // from shared storage.
  const char* mine = GTranslation::Crop("main thread text", 40);
  std::string other;
  std::thread worker([&other] {
    const char* theirs = GTranslation::Crop("worker thread text that is longer", 40);
    // Copied while the worker still runs, because a result that belongs to a thread must not be
    // read after the thread ends.
    other = theirs;
  });
  worker.join();
  // The pointer was taken before the worker called Crop. With one buffer for all threads it would
  // now show the worker's text.
  EXPECT_STREQ(mine, "main thread text");
  EXPECT_EQ(other, "worker thread text that is longer");
}

}  // namespace
