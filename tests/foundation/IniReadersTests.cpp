// The three INI readers (the game's own loader, the string table and the
// private-profile functions) on the same input, each keeping its own rules;
// the loader's sections and typed reads; and the writers, which must never
// leave a half-written file behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "IniLoader.h"
#include "NonWindowsUtils.h"
#include "TalmericHashTable.h"
#include "TestSupport.h"
#include "app_assert.h"

namespace {

using filetest::FileTest;

// What one reader keeps of a one-line section: nothing (kNone) or one entry.
struct Kept {
  const char* key;
  const char* value;
};
constexpr Kept kNone{nullptr, nullptr};

// clang-format off
struct Given  { const char* line; };
struct Expect { Kept loader, table, profile; };
const struct { Given given; Expect expect; } kReaderCases[] = {
  // line                         loader                       string table                private profile
  {{"name = Big City"},         {{"name", "Big City"},        {"name", "Big City"},       {"name", "Big City"}}},
  {{"   size=10"},              {{"size", "10"},              {"size", "10"},             {"size", "10"}}},
  {{"tab\t=\tv\t"},             {{"tab", "v"},                {"tab", "v"},               {"tab", "v"}}},
  // A line without "=" is a key only for the game's loader, which trims it as it trims a key
  // before "=".
  {{"flag"},                    {{"flag", ""},                kNone,                      kNone}},
  {{"FLAG \r\r"},               {{"FLAG", ""},                kNone,                      kNone}},
  {{"  FLAG\t "},               {{"FLAG", ""},                kNone,                      kNone}},
  // "//" starts a comment only for the loader; ";" and "#" only for the library behind the
  // other two.
  {{"// note = x"},             {kNone,                       {"//note", "x"},            {"// note", "x"}}},
  {{"; semi = y"},              {{"; semi", "y"},             kNone,                      kNone}},
  {{"# hash = z"},              {{"# hash", "z"},             kNone,                      kNone}},
  {{"= nokey"},                 {kNone,                       kNone,                      kNone}},
  // Quotes keep blanks for the loader; the string table drops quotes; the library keeps the
  // text as it is.
  {{"quoted = \"  padded  \""}, {{"quoted", "  padded  "},    {"quoted", "  padded  "},   {"quoted", "\"  padded  \""}}},
  {{"open = \"never closed"},   {{"open", "never closed"},    {"open", "never closed"},   {"open", "\"never closed"}}},
  {{"inner = say \"hi\" now"},  {{"inner", "say \"hi\" now"}, {"inner", "say hi now"},    {"inner", "say \"hi\" now"}}},
  // Further "=" belong to the value, except in the string table.
  {{"a = b = c"},               {{"a", "b = c"},              {"a", "b  c"},              {"a", "b = c"}}},
  {{"plain = 10=20"},           {{"plain", "10=20"},          {"plain", "1020"},          {"plain", "10=20"}}},
  // Blanks inside a key only vanish in the string table.
  {{"MENU TITLE = Main menu"},  {{"MENU TITLE", "Main menu"}, {"MENUTITLE", "Main menu"}, {"MENU TITLE", "Main menu"}}},
  // Backslash escapes exist only in the string table.
  {{"esc = say \\\"hi\\\""},    {{"esc", "say \\\"hi\\\""},   {"esc", "say \"hi\""},      {"esc", "say \\\"hi\\\""}}},
  {{"ratio = 10\\=20"},         {{"ratio", "10\\=20"},        {"ratio", "10=20"},         {"ratio", "10\\=20"}}},
  {{"letter = a\\nb"},          {{"letter", "a\\nb"},         {"letter", "anb"},          {"letter", "a\\nb"}}},
  // The escape waits for the next quote, however far.
  {{"late = a\\ b\"c"},         {{"late", "a\\ b\"c"},        {"late", "a b\"c"},         {"late", "a\\ b\"c"}}},
  {{"lead = \\ spaced"},        {{"lead", "\\ spaced"},       {"lead", " spaced"},        {"lead", "\\ spaced"}}},
};
// clang-format on

class IniReaders : public FileTest {};

TEST_F(IniReaders, EachReaderKeepsItsOwnRules) {
  for (const auto& c : kReaderCases) {
    SCOPED_TRACE(c.given.line);
    const Kept& inLoader = c.expect.loader;
    const Kept& inTable = c.expect.table;
    const Kept& inProfile = c.expect.profile;
    const std::string file = Path("case.ini");
    Write("case.ini", std::string("[s]\n") + c.given.line + "\n[after]\nx = 1\n");

    IniLoader loader;
    loader.LoadSection("s", file);
    if (inLoader.key) {
      ASSERT_EQ(loader.GetCount(), 1);
      EXPECT_EQ(loader.GetEntries()[0]->key, inLoader.key);
      EXPECT_EQ(loader.GetEntries()[0]->value, inLoader.value);
    } else {
      EXPECT_EQ(loader.GetCount(), 0);
    }

    TalmericHashTable table;
    table.LoadSection("s", file.c_str(), false);
    EXPECT_TRUE(table.IsLoaded());
    if (inTable.key) {
      EXPECT_EQ(table.GetCount(), 1);
      EXPECT_STREQ(table.GetValue(inTable.key), inTable.value);
    } else {
      EXPECT_EQ(table.GetCount(), 0);
    }

    char buffer[256];
    const int sectionBytes = GetPrivateProfileSection("s", buffer, sizeof buffer, file.c_str());
    if (inProfile.key) {
      const std::string entry = std::string(inProfile.key) + "=" + inProfile.value;
      EXPECT_EQ(sectionBytes, static_cast<int>(entry.size() + 1));
      GetPrivateProfileString("s", inProfile.key, "<none>", buffer, sizeof buffer, file.c_str());
      EXPECT_STREQ(buffer, inProfile.value);
    } else {
      EXPECT_EQ(sectionBytes, 0);
    }
  }
}

// --- Where entries come from -------------------------------------------------

// Every entry knows the line it was read from: comments, blank lines, CR LF
// line ends and the lines before the section all count, as in an editor.
TEST_F(IniReaders, EntriesKnowTheirLinesSoReportsNameThem) {
  const std::string path = testsupport::FixturePath("content/lines.ini");
  constexpr int32_t kNoEntry = 0;  // the reader keeps no entry for the line
  // clang-format off
  struct Given  { const char* key; };
  struct Expect { int32_t loaderLine, profileLine; };
  const struct { Given given; Expect expect; } kCases[] = {
    // key          loader line  profile line
    {{"speed"},    {9,           9}},
    {{"FLAG"},     {10,          kNoEntry}},
    {{"indented"}, {11,          11}},
    {{"name"},     {13,          13}},
  };
  // clang-format on
  IniLoader loader;
  ASSERT_TRUE(loader.LoadSection("game", path));
  std::vector<ProfileEntry> profile;
  ASSERT_TRUE(GetPrivateProfileSectionEntries("GAME", path.c_str(), &profile));
  ASSERT_EQ(loader.GetCount(), 4);
  // The profile reader hands its keys out sorted, so they are looked up.
  auto profileLine = [&profile](const std::string& key) {
    for (const ProfileEntry& entry : profile) {
      if (entry.key == key) return entry.line;
    }
    return 0;
  };
  EXPECT_EQ(profile.size(), 3u);
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const char* key = kCases[i].given.key;
    EXPECT_EQ(loader.GetEntries()[i]->key, key);
    EXPECT_EQ(loader.GetEntries()[i]->line, kCases[i].expect.loaderLine) << key;
    EXPECT_EQ(profileLine(key), kCases[i].expect.profileLine) << key;
  }
  // Entries made by code come from no line.
  loader.SetValue("speed", "3");
  EXPECT_EQ(loader.GetEntries().back()->line, 0);

  {
    const IniLoader::KeyValue& name = *loader.GetEntries()[2];
    GContentScope where(loader.GetFilePath(), name.line);
    TalmericWarning("unknown option", "SIM_Config.cpp", 5);
  }
  EXPECT_NE(DebugLog().find("unknown option:SIM_Config.cpp 5 (" + path + ":13)\n"),
            std::string::npos);
}

// A line or an entry too long to keep is cut between whole characters, and
// the warning names the line it was read from.
TEST_F(IniReaders, OverlongLinesAreCutAndNamed) {
  const std::string longValue = std::string(2041, 'v') + "\xE2\x82\xAC" + "tail";  // € across 2047
  Write("long.ini", "[s]\r\n\r\nshort = 1\r\nk = " + longValue + "\r\nafter = 2\r\n");
  IniLoader loader;
  ASSERT_TRUE(loader.LoadSection("s", Path("long.ini")));
  ASSERT_EQ(loader.GetCount(), 3);
  // "k = " and 2041 letters fill 2045 bytes; the euro would end past 2047.
  EXPECT_TRUE(loader.GetEntries()[1]->value == std::string(2041, 'v'))
      << loader.GetEntries()[1]->value.size() << " bytes kept";
  EXPECT_STREQ(loader.GetValue("after"), "2");
  EXPECT_NE(DebugLog().find("IniLoader line longer than 2047 bytes, cut:"), std::string::npos);
  EXPECT_NE(DebugLog().find(" (" + Path("long.ini") + ":4)\n"), std::string::npos);

  // Editors often start a string table with a UTF-8 mark, which the reader
  // skips; the value starts two bytes into its line.
  Write("strings.ini",
        "\xEF\xBB\xBF[strings]\n; a note\nSHORT = 1\nL=" + std::string(2100, 'w') + "\n");
  TalmericHashTable table;
  table.LoadSection("strings", Path("strings.ini").c_str(), false);
  EXPECT_EQ(std::string(table.GetValue("L")).size(), TalmericHashTable::MAX_VALUE_BYTES);
  EXPECT_NE(DebugLog().find("String table value too long, cut: L in " + Path("strings.ini")),
            std::string::npos);
  EXPECT_NE(DebugLog().find(" (" + Path("strings.ini") + ":4)\n"), std::string::npos);
}

// --- The game's loader ----------------------------------------------------

TEST_F(IniReaders, LoaderSectionHeaders) {
  struct Case {
    const char* text;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"[config]   \t\nx = 1\n", {"x"}},
      {"[ config]\nx = 1\n", {}},
      {"[Config]\nx = 1\n", {}},
      {" [config]\nx = 1\n", {}},
      {"x = 0\n[config]\r\nx = 1\r\n", {"x"}},
      // A repeat after another section collects again, in file order.
      {"[config]\na\n[other]\nb\n[config]\nc\n", {"a", "c"}},
      // A repeat right after the section only ends it.
      {"[config]\na\n[config]\nb\n", {"a"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Write("h.ini", c.text);
    IniLoader loader;
    EXPECT_EQ(loader.LoadSection("config", Path("h.ini")), !c.keys.empty());
    std::vector<std::string> keys;
    for (const auto& entry : loader.GetEntries()) keys.push_back(entry->key);
    EXPECT_EQ(keys, c.keys);
  }
}

TEST_F(IniReaders, LoaderReadsAMissingFileAsAnEmptySection) {
  IniLoader loader;
  loader.AddEntry("old", "1");
  EXPECT_FALSE(loader.LoadSection("s", Path("nowhere.ini")));
  EXPECT_EQ(loader.GetCount(), 0);
  EXPECT_EQ(loader.GetSectionName(), "s");
}

TEST_F(IniReaders, LoaderReadsAnArchiveMemberInAnyLetterCase) {
  Write("source/data/missions/Alpha.txt", "[mission]\nname = Alpha\nsize = 3\n");
  MakeArchive("source", "mods/m.zip");
  IniLoader loader;
  ASSERT_TRUE(loader.LoadSection("mission", Path("mods/m.zip/DATA/missions/alpha.txt")));
  EXPECT_STREQ(loader.GetValue("name"), "Alpha");
  EXPECT_EQ(loader.GetValueI("size"), 3);
}

TEST_F(IniReaders, LoaderTypedValues) {
  Write("t.ini",
        "[t]\nint = 42\nneg = -7xyz\nword = abc\nfloat = 2.5\nexp = 1e2\nempty =\n"
        "rgb = 10,20,30\nrgba = 10,20,30,40\ntwo = 5,6\nlong = 123456789012\n");
  IniLoader loader;
  ASSERT_TRUE(loader.LoadSection("t", Path("t.ini")));
  struct IntCase {
    const char* key;
    int32_t expected;
  };
  const IntCase ints[] = {{"int", 42},    {"neg", -7},  {"word", 0},
                          {"missing", 0}, {"float", 2}, {"long", 2147483647}};
  for (const IntCase& c : ints) EXPECT_EQ(loader.GetValueI(c.key), c.expected) << c.key;

  struct FloatCase {
    const char* key;
    float expected;
  };
  const FloatCase floats[] = {
      {"float", 2.5f}, {"exp", 100.0f}, {"word", 0.0f}, {"missing", -1.0f}, {"empty", -1.0f}};
  for (const FloatCase& c : floats) EXPECT_EQ(loader.GetValueF(c.key, -1.0f), c.expected) << c.key;

  struct ColourCase {
    const char* key;
    LibColor expected;
  };
  const ColourCase colours[] = {{"rgb", {10, 20, 30, 255}},
                                {"rgba", {10, 20, 30, 40}},
                                {"two", {5, 6, 0, 0}},
                                {"missing", {0, 0, 0, 0}}};
  for (const ColourCase& c : colours) {
    const LibColor got = loader.GetColor(c.key);
    EXPECT_EQ(PackColourWord(got), PackColourWord(c.expected)) << c.key;
  }
  EXPECT_TRUE(loader.HasValue("empty"));
  EXPECT_FALSE(loader.HasValue("missing"));
  EXPECT_STREQ(loader.GetValue("missing"), "");
}

TEST_F(IniReaders, LoaderCursorCopiesAreBoundedAndWhole) {
  IniLoader loader;
  loader.AddEntry("caf\xC3\xA9", "\xC3\xA9t\xC3\xA9");  // "café" = "été"
  loader.AddEntry("second", "2");

  char key[5];
  char value[3];
  // Four bytes of room: "caf" and not half of "é"; two bytes: one "é".
  ASSERT_TRUE(loader.GetNextLine(key, sizeof key, value, sizeof value));
  EXPECT_STREQ(key, "caf");
  EXPECT_STREQ(value, "\xC3\xA9");
  std::string text;
  ASSERT_TRUE(loader.GetNextKey(&text));
  EXPECT_EQ(text, "second");
  EXPECT_FALSE(loader.GetNextValue(&text));
  EXPECT_FALSE(loader.GetNextLine(key, sizeof key, value, sizeof value));
  EXPECT_STREQ(key, "");
  EXPECT_STREQ(value, "");
}

TEST_F(IniReaders, LoaderEditing) {
  IniLoader loader;
  loader.SetSectionName("s");
  loader.AddEntry("x", 1);
  loader.AddEntry("y");
  loader.AddEntry("//comment", "dropped");
  loader.AddEntry("f", 1.5f);
  RECT rect{1, -2, 3, 4};
  loader.AddEntry("r", rect);
  loader.SetValue("x", "moved");
  loader.SetValueI("i", -3);
  loader.SetValueF("g", 0.125f);
  loader.RemoveEntry("r");
  EXPECT_EQ(loader.SectionText(), "[s]\ny\nf = 1.5000\nx = moved\ni = -3\ng = 0.1250\n\n");
  loader.Clear();
  EXPECT_EQ(loader.SectionText(), "[s]\n\n");
}

TEST_F(IniReaders, LoaderSectionNamesAndValueLists) {
  Write("n.ini", "[one]  \nx = a\ny =\nz = c\n[two]\n[]\n   [not]\n");
  IniLoader loader;
  loader.LoadAllSectionNames(Path("n.ini").c_str());
  EXPECT_EQ(loader.GetSectionNames(), (std::vector<std::string>{"one", "two", ""}));

  std::vector<std::string> values{"kept"};
  EXPECT_EQ(loader.FillVectorFromSection(&values, "one", Path("n.ini")), 3);
  EXPECT_EQ(values, (std::vector<std::string>{"kept", "a", "c"}));
}

// --- Writing ----------------------------------------------------------------

TEST_F(IniReaders, SaveWritesTheSectionAndAnEmptyLine) {
  IniLoader loader;
  loader.SetSectionName("s");
  loader.AddEntry("x", "1");
  loader.AddEntry("y", "");
  ASSERT_TRUE(loader.SaveAsFile(Path("s.ini")));
  EXPECT_EQ(testsupport::ReadFile(Path("s.ini")), "[s]\nx = 1\ny\n\n");
}

TEST_F(IniReaders, SaveRoundTripsAwkwardValues) {
  const char* const values[] = {
      "  leading",
      "trailing  ",
      "\tboth\t",
      "\"quoted\"",
      "\"",
      "\"half",
      "mid \"quote\" x",
      "a = b",
      "//not a comment",
      "ends with \"",
      "caf\xC3\xA9 \xE2\x82\xAC",
      "[bracket]",
      "x",
  };
  IniLoader loader;
  loader.SetSectionName("awkward");
  for (size_t i = 0; i < std::size(values); ++i) {
    // Quoted here, since AddEntry takes a leading quote as quoting too.
    loader.AddEntry("k" + std::to_string(i), "\"" + std::string(values[i]) + "\"");
    ASSERT_EQ(loader.GetEntries().back()->value, values[i]);
  }
  ASSERT_TRUE(loader.SaveAsFile(Path("a.ini")));

  IniLoader back;
  ASSERT_TRUE(back.LoadSection("awkward", Path("a.ini")));
  ASSERT_EQ(back.GetCount(), static_cast<int32_t>(std::size(values)));
  for (size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(back.GetEntries()[i]->value, values[i]) << testsupport::ReadFile(Path("a.ini"));
  }
}

// An indented line may hold a key that begins with "[": written back at the
// start of a line it would read as a header and swallow the rest of the
// section.
TEST_F(IniReaders, AKeyThatLooksLikeAHeaderSurvivesASave) {
  Write("b.ini", "[s]\n [x\nA = 1\n [y] = 2\n");
  IniLoader loader;
  ASSERT_TRUE(loader.LoadSection("s", Path("b.ini")));
  ASSERT_EQ(loader.GetCount(), 3);
  ASSERT_TRUE(loader.SaveAsFile(Path("b.ini")));

  IniLoader back;
  ASSERT_TRUE(back.LoadSection("s", Path("b.ini")));
  std::vector<std::string> entries;
  for (const auto& entry : back.GetEntries()) entries.push_back(entry->key + "=" + entry->value);
  EXPECT_EQ(entries, (std::vector<std::string>{"[x=", "A=1", "[y]=2"}))
      << testsupport::ReadFile(Path("b.ini"));
  back.LoadAllSectionNames(Path("b.ini").c_str());
  EXPECT_EQ(back.GetSectionNames(), std::vector<std::string>{"s"});
}

TEST_F(IniReaders, SaveRenamesANewFileIntoPlace) {
  Write("saves/o.ini", "[s]\nold = 1\n");
  const ino_t before = filetest::InodeOf(Path("saves/o.ini"));
  IniLoader loader;
  loader.LoadSection("s", Path("saves/o.ini"));
  loader.SetValue("new", "2");
  ASSERT_TRUE(loader.SaveAsFile(Path("saves/o.ini")));
  // A new file took the old one's name: the old one was never rewritten in
  // place, and nothing else is left in the folder.
  EXPECT_NE(filetest::InodeOf(Path("saves/o.ini")), before);
  EXPECT_EQ(filetest::FolderEntries(Path("saves")), std::vector<std::string>{"o.ini"});
  EXPECT_EQ(testsupport::ReadFile(Path("saves/o.ini")), "[s]\nold = 1\nnew = 2\n\n");
}

TEST_F(IniReaders, AnInterruptedSaveLeavesTheOldFileWhole) {
  const std::string old = "[s]\nkeep = this\n\n";
  Write("saves/o.ini", old);
  IniLoader loader;
  loader.SetSectionName("s");
  loader.AddEntry("big", std::string(65536, 'x').c_str());
  {
    filetest::FileSizeLimit limit(16384);
    ASSERT_TRUE(limit.ok());
    EXPECT_FALSE(loader.SaveAsFile(Path("saves/o.ini")));
    EXPECT_FALSE(loader.AddToFile(Path("saves/o.ini")));
    EXPECT_FALSE(WritePrivateProfileString("s", "big", std::string(65536, 'y').c_str(),
                                           Path("saves/o.ini").c_str()));
  }
  EXPECT_EQ(testsupport::ReadFile(Path("saves/o.ini")), old);
  EXPECT_EQ(filetest::FolderEntries(Path("saves")), std::vector<std::string>{"o.ini"});
  EXPECT_NE(DebugLog().find("IniLoader could not save " + Path("saves/o.ini")), std::string::npos);
}

TEST_F(IniReaders, AddToFileAppendsASectionThatReadsBack) {
  // The old file's last line has no line feed; the new header must not join it.
  Write("a.ini", "[first]\nx = 1");
  IniLoader loader;
  loader.SetSectionName("second");
  loader.AddEntry("y", "  two  ");
  ASSERT_TRUE(loader.AddToFile(Path("a.ini")));
  ASSERT_TRUE(loader.AddToFile(Path("fresh.ini")));
  EXPECT_EQ(testsupport::ReadFile(Path("a.ini")), "[first]\nx = 1\n[second]\ny = \"  two  \"\n\n");
  EXPECT_EQ(testsupport::ReadFile(Path("fresh.ini")), "[second]\ny = \"  two  \"\n\n");

  IniLoader first;
  ASSERT_TRUE(first.LoadSection("first", Path("a.ini")));
  EXPECT_STREQ(first.GetValue("x"), "1");
  IniLoader second;
  ASSERT_TRUE(second.LoadSection("second", Path("a.ini")));
  EXPECT_STREQ(second.GetValue("y"), "  two  ");
}

TEST_F(IniReaders, WriteToFileLeavesTheStreamOpen) {
  FILE* stream = fopen(Path("w.ini").c_str(), "w");
  ASSERT_NE(stream, nullptr);
  IniLoader loader;
  loader.SetSectionName("s");
  loader.AddEntry("k", "v");
  EXPECT_TRUE(loader.WriteToFile(stream));
  EXPECT_GE(fputs("tail\n", stream), 0);
  fclose(stream);
  EXPECT_EQ(testsupport::ReadFile(Path("w.ini")), "[s]\nk = v\n\ntail\n");
}

// --- Private-profile functions ---------------------------------------------

TEST_F(IniReaders, ProfileReadsMatchSectionsWithoutCaseAndKeysExactly) {
  Write("p.ini",
        "[Video]\nwidth = 1280\nscale = 1.5\ncolour = 1,2,3\nblank =\nApple = 1\napple = 2\n");
  const std::string file = Path("p.ini");
  char buffer[64];
  EXPECT_EQ(GetPrivateProfileString("video", "width", "0", buffer, sizeof buffer, file.c_str()), 4);
  EXPECT_STREQ(buffer, "1280");
  EXPECT_EQ(GetPrivateProfileString("video", "WIDTH", "none", buffer, sizeof buffer, file.c_str()),
            4);
  EXPECT_STREQ(buffer, "none");
  // Cut to the buffer.
  EXPECT_EQ(GetPrivateProfileString("video", "width", "", buffer, 3, file.c_str()), 2);
  EXPECT_STREQ(buffer, "12");
  EXPECT_STREQ(
      (GetPrivateProfileString("video", "apple", "", buffer, sizeof buffer, file.c_str()), buffer),
      "2");

  EXPECT_FLOAT_EQ(GetPrivateProfileFloat("video", "scale", 9.0f, file.c_str()), 1.5f);
  EXPECT_FLOAT_EQ(GetPrivateProfileFloat("video", "missing", 9.0f, file.c_str()), 0.0f);
  EXPECT_FLOAT_EQ(GetPrivateProfileFloat("video", "blank", 9.0f, file.c_str()), 9.0f);
  EXPECT_FLOAT_EQ(GetPrivateProfileFloat("video", "scale", 9.0f, Path("no.ini").c_str()), 9.0f);

  EXPECT_EQ(GetPrivateProfileRGBA("video", "colour", file.c_str()), 0x00030201u);
  EXPECT_EQ(GetPrivateProfileRGBA("video", "missing", file.c_str()), 0u);

  // The buffer form never writes a partial entry.
  char small[12];
  const int bytes = GetPrivateProfileSection("VIDEO", small, sizeof small, file.c_str());
  EXPECT_EQ(bytes, 8);  // "Apple=1\0"; "apple=2\0" does not fit after it
  EXPECT_STREQ(small, "Apple=1");
}

TEST_F(IniReaders, ProfileWriteSavesThroughATemporaryFileWithoutQuoting) {
  Write("p.ini", "[Video]\nwidth = 1280\n");
  const std::string file = Path("p.ini");
  const ino_t before = filetest::InodeOf(file);
  // Written as it is, into the section found without regard to case.
  EXPECT_TRUE(WritePrivateProfileString("video", "title", "  spaced  ", file.c_str()));
  EXPECT_EQ(testsupport::ReadFile(file), "[Video]\nwidth = 1280\ntitle =   spaced  \n");
  EXPECT_NE(filetest::InodeOf(file), before);

  EXPECT_TRUE(WritePrivateProfileInt("Video", "width", -800, file.c_str()));
  EXPECT_TRUE(WritePrivateProfileFloat("Audio", "gain", 0.5f, file.c_str()));
  const std::string text = testsupport::ReadFile(file);
  EXPECT_NE(text.find("width = -800\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Audio]\ngain = 0.500000\n"), std::string::npos) << text;
  EXPECT_EQ(filetest::FolderEntries(Path("")), std::vector<std::string>{"p.ini"});

  // A file that cannot be read is not created.
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", Path("absent.ini").c_str()));
  struct stat info;
  EXPECT_NE(stat(Path("absent.ini").c_str(), &info), 0);
  EXPECT_EQ(errno, ENOENT);
}

TEST(IniSplitKeyValue, SplitsAtTheFirstEquals) {
  // clang-format off
  struct Given  { const char* text; };
  struct Expect { bool ok; const char* key; const char* value; };
  const struct { Given given; Expect expect; } kCases[] = {
    // text                   ok     key      value
    {{"a = b"},              {true,  "a",     "b"}},
    {{"a=b=c\r\n"},          {true,  "a",     "b=c"}},
    {{"  key  =   value  "}, {true,  "  key", "value"}},
    {{"noequals"},           {false, "",      ""}},
    {{"=v"},                 {true,  "",      "v"}},
    // Only blanks are skipped before the value.
    {{"k=\t v"},             {true,  "k",     "\t v"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    std::string key;
    std::string value;
    EXPECT_EQ(SplitKeyValue(c.given.text, &key, &value), c.expect.ok) << c.given.text;
    EXPECT_EQ(key, c.expect.key) << c.given.text;
    EXPECT_EQ(value, c.expect.value) << c.given.text;
  }
}

// --- The string table -------------------------------------------------------

TEST(StringTable, BucketsComeFromTheFirstAndLastLetters) {
  struct Case {
    const char* key;
    int32_t bucket;
  };
  const Case cases[] = {{"a", 0}, {"Ab", 1},  {"zebraz", 50}, {"Z", 50},
                        {"", 52}, {"1a", 26}, {"_", 52},      {"MENU", 32}};
  for (const Case& c : cases) EXPECT_EQ(TalmericHashTable::BucketOf(c.key), c.bucket) << c.key;
}

TEST(StringTable, KeysDifferingInCaseStayApart) {
  TalmericHashTable table;
  table.AddEntry("Apple", "upper");
  table.AddEntry("apple", "lower");
  table.AddEntry("zebraz", "z");
  EXPECT_EQ(TalmericHashTable::BucketOf("Apple"), TalmericHashTable::BucketOf("apple"));
  EXPECT_STREQ(table.GetValue("Apple"), "upper");
  EXPECT_STREQ(table.GetValue("apple"), "lower");
  EXPECT_STREQ(table.GetValue("APPLE"), "");
  table.Clear();
  EXPECT_STREQ(table.GetValue("zebraz"), "");
  EXPECT_STREQ(table.GetValue("Apple"), "");
  EXPECT_FALSE(table.IsLoaded());
}

TEST_F(IniReaders, StringTableReadsItsWholeSectionAndCutsOverlongEntries) {
  // Far more than the 128000 bytes the table once had room for.
  std::string text = "[strings]\n";
  for (int i = 0; i < 4000; ++i) {
    text += "KEY_" + std::to_string(i) + " = " + std::string(60, 'v') + "\n";
  }
  const std::string longKey = std::string(254, 'K') + "\xC3\x89" + "TAIL";      // É across 255
  const std::string longValue = std::string(2046, 'v') + "\xE2\x82\xAC" + "w";  // € across 2047
  text += longKey + " = short\n";
  text += "LONG_VALUE = " + longValue + "\n";
  Write("strings.ini", text);

  TalmericHashTable table;
  table.LoadSection("strings", Path("strings.ini").c_str(), false);
  EXPECT_EQ(table.GetCount(), 4002);
  EXPECT_STREQ(table.GetValue("KEY_3999"), std::string(60, 'v').c_str());
  // Cut back to the last whole character, never into it.
  EXPECT_STREQ(table.GetValue(std::string(254, 'K').c_str()), "short");
  EXPECT_EQ(std::string(table.GetValue("LONG_VALUE")), std::string(2046, 'v'));

  // One report for each cut entry.
  const std::string log = DebugLog();
  size_t reports = 0;
  for (size_t at = log.find("String table "); at != std::string::npos;
       at = log.find("String table ", at + 1)) {
    ++reports;
  }
  EXPECT_EQ(reports, 2u) << log;
}

TEST_F(IniReaders, StringTableKeepAddsAndAMissingFileStillCountsAsLoaded) {
  Write("a.ini", "[strings]\nA = first\n[extra]\nA = second\nB = more\n");
  TalmericHashTable table;
  table.LoadSection("strings", Path("a.ini").c_str(), false);
  table.LoadSection("extra", Path("a.ini").c_str(), true);
  EXPECT_STREQ(table.GetValue("A"), "first");
  EXPECT_STREQ(table.GetValue("B"), "more");
  table.LoadSection("strings", Path("missing.ini").c_str(), false);
  EXPECT_TRUE(table.IsLoaded());
  EXPECT_EQ(table.GetCount(), 0);
}

// --- Numbers whatever the desktop's locale ----------------------------------

TEST_F(IniReaders, NumbersIgnoreTheDesktopLocale) {
  testsupport::ScopedLocale locale;  // a desktop that writes "1,5"
  ASSERT_TRUE(locale.Switched());
  char probe[16];
  snprintf(probe, sizeof probe, "%.1f", 1.5);
  ASSERT_STREQ(probe, "1,5");  // the desktop really writes a comma now

  Write("n.ini", "[n]\nhalf = 1.5\ncomma = 1,5\n");
  IniLoader loader;
  ASSERT_TRUE(loader.LoadSection("n", Path("n.ini")));
  EXPECT_EQ(loader.GetValueF("half", 0.0f), 1.5f);
  EXPECT_EQ(loader.GetValueF("comma", 0.0f), 1.0f);
  loader.SetValueF("written", 2.25f);
  EXPECT_STREQ(loader.GetValue("written"), "2.2500");

  EXPECT_EQ(GetPrivateProfileFloat("n", "half", 0.0f, Path("n.ini").c_str()), 1.5f);
  ASSERT_TRUE(WritePrivateProfileFloat("n", "gain", 0.75f, Path("n.ini").c_str()));
  char buffer[32];
  GetPrivateProfileString("n", "gain", "", buffer, sizeof buffer, Path("n.ini").c_str());
  EXPECT_STREQ(buffer, "0.750000");
}

}  // namespace
