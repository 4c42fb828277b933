// Letter-case correction and the file openers, on real folders and on real
// .zip and .vqmod archives.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "FileTestSupport.h"
#include "PlatformUtils.h"
#include "ZipLibrary.h"

namespace {

using filetest::FileTest;

// Reads in pieces of up to 256 bytes until zzip_read gives zero or less, so an error ends the text
// just as the end of the file does. The caller still has to close the file.
std::string ReadAll(ZZIP_FILE* file) {
  std::string out;
  char chunk[256];
  zzip_ssize_t got;
  while ((got = zzip_read(file, chunk, sizeof(chunk))) > 0) out.append(chunk, got);
  return out;
}

class PlatformFilesTest : public FileTest {
 protected:
  void SetUp() override {
    // An override replaces the base version, so that one is called by hand, before the first
    // Write.
    FileTest::SetUp();
    Write("data/simulation/policies.csv", "Name,Value\n");
    Write("data/missions/x.txt", "mission\n");
  }
};

TEST_F(PlatformFilesTest, CaseCorrectionMatchesEachComponentToTheDisk) {
  // clang-format off
  struct Given  { const char* written; };
  struct Expect { const char* corrected; bool logged; };
  const struct { Given given; Expect expect; } kCases[] = {
    // written                          corrected                       logged
    // Content written on a case-blind system finds the real entries.
    {{"Data/Simulation/Policies.csv"}, {"data/simulation/policies.csv", true}},
    // Backslashes become slashes even when every letter is right.
    {{"data\\missions\\x.txt"},        {"data/missions/x.txt",          true}},
    {{"DATA\\MISSIONS/X.TXT"},         {"data/missions/x.txt",          true}},
    // The components that exist are corrected, the rest kept as written.
    {{"DATA/Missions/New.txt"},        {"data/missions/New.txt",        true}},
    {{"data/simulation/policies.csv"}, {"data/simulation/policies.csv", false}},
    {{"data/missions/"},               {"data/missions/",               false}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    const char* written = c.given.written;
    // Clears the lines of earlier rows. The first row logs a correction to
    // data/simulation/policies.csv, and the fifth expects no such line for the same path.
    GetDebug()->ResetFile();
    std::string corrected = PlatformUtils::CorrectFileName(Path(written));
    EXPECT_EQ(corrected, Path(c.expect.corrected)) << written;
    std::string out;
    // The form with an output argument must agree with the one that returns the name.
    PlatformUtils::CorrectFileNameCase(Path(written), out);
    EXPECT_EQ(out, corrected) << written;
    // Compares against the expected flag, so an unwanted log line fails a row just as a missing
    // one does.
    EXPECT_EQ(DebugLogHas("Case correcting: " + Path(c.expect.corrected)), c.expect.logged)
        << written;
  }
}

TEST_F(PlatformFilesTest, RelativePathsAreCorrectedAgainstTheWorkingFolder) {
  // The names below carry no folder of their own, so they mean something only once this change has
  // worked. The results stay relative too.
  ASSERT_EQ(PlatformUtils::SetWorkingDir(Path("")), 0);
  EXPECT_EQ(PlatformUtils::CorrectFileName("Data/Simulation/POLICIES.CSV"),
            "data/simulation/policies.csv");
  EXPECT_EQ(PlatformUtils::CorrectFileName("DATA"), "data");
}

TEST_F(PlatformFilesTest, OpenFileOpensTheCorrectedPathAndLogsFailures) {
  FILE* file = PlatformUtils::OpenFile(Path("DATA/Missions/X.txt"), "rb");
  ASSERT_NE(file, nullptr);
  char line[32] = {};
  // fgets keeps the line end, which is why the expected text includes it.
  ASSERT_NE(fgets(line, sizeof(line), file), nullptr);
  EXPECT_STREQ(line, "mission\n");
  fclose(file);

  // Archive paths mean nothing to the plain opener.
  Write("zipsource/data/a.txt", "a");
  MakeArchive("zipsource", "m.zip");
  EXPECT_EQ(PlatformUtils::OpenFile(Path("m.zip/data/a.txt"), "rb"), nullptr);

  // The folder on disk is "data", yet the message is expected to hold the path as the caller wrote
  // it, with "Data", followed by the number of the system error.
  std::string missing = Path("Data/none.txt");
  EXPECT_EQ(PlatformUtils::OpenFile(missing, "rb"), nullptr);
  EXPECT_TRUE(DebugLogHas("Failed to open file: " + missing + " : " + std::to_string(ENOENT)));
}

TEST_F(PlatformFilesTest, OpenFileZipReadsTheSameMemberFromFolderZipAndVqmod) {
  Write("source/data/Strings.ini", "[strings]\nHELLO=Hello\n");
  Write("mods/folder/data/Strings.ini", "[strings]\nHELLO=Hello\n");
  MakeArchive("source", "mods/m.zip");
  MakeArchive("source", "mods/Big.vqmod");
  const char* paths[] = {
      "mods/FOLDER/Data/strings.INI",
      "mods/m.zip/DATA/strings.ini",
      // The archive name is case-corrected too; the member is looked up
      // without regard to case.
      "mods/big.vqmod/data/STRINGS.ini",
      // Mod folders joined with "/data/..." may double the slash.
      "mods/m.zip//data/Strings.ini",
      // zziplib also finds an archive named like a folder by its extension.
      "mods/Big/data/Strings.ini",
  };
  // Both sources hold the same text, so one expected string serves a folder, a .zip and a .vqmod
  // alike.
  for (const char* path : paths) {
    ZZIP_FILE* file = PlatformUtils::OpenFileZIP(Path(path), "rb");
    ASSERT_NE(file, nullptr) << path;
    EXPECT_EQ(ReadAll(file), "[strings]\nHELLO=Hello\n") << path;
    zzip_fclose(file);
  }
  // Comes from the "mods/big.vqmod" row: the logged path ends at the archive and leaves out the
  // member.
  EXPECT_TRUE(DebugLogHas("Case correcting: " + Path("mods/Big.vqmod")));

  // The archive exists and just the member is absent, but the report has the same form and error
  // number as for a plain file.
  std::string missing = Path("mods/m.zip/data/none.ini");
  EXPECT_EQ(PlatformUtils::OpenFileZIP(missing, "rb"), nullptr);
  EXPECT_TRUE(DebugLogHas("Failed to open file: " + missing + " : " + std::to_string(ENOENT)));
}

TEST_F(PlatformFilesTest, UpperCaseZipInAPathIsADiskPath) {
  Write("source/data/a.txt", "a");
  MakeArchive("source", "mods/m.ZIP");
  // With ".ZIP" the path is not split into archive and member. It is taken as a disk path that
  // runs through a folder "m.ZIP", and since that is a file, the open fails.
  EXPECT_EQ(PlatformUtils::OpenFileZIP(Path("mods/m.ZIP/data/a.txt"), "rb"), nullptr);
  // The archive itself is an ordinary file.
  ZZIP_FILE* file = PlatformUtils::OpenFileZIP(Path("mods/m.ZIP"), "rb");
  ASSERT_NE(file, nullptr);
  // True for a file opened straight from disk, false for a member of an archive.
  EXPECT_TRUE(zzip_file_real(file));
  zzip_fclose(file);
}

TEST_F(PlatformFilesTest, ArchivePathsSplitAtTheFirstLowerCaseExtension) {
  // clang-format off
  struct Given  { const char* path; };
  struct Expect { bool isArchive; const char* archive; const char* member; };
  // An extension splits the path when a slash follows it, so "a.zip" at the end and "a.zipper" do
  // not. ".zip" goes before ".vqmod" wherever they stand: "mods/a.vqmod/b.zip/x.txt" splits after
  // "b.zip", although ".vqmod" comes earlier in the path.
  const struct { Given given; Expect expect; } kCases[] = {
    // path                                            archive?  archive               member
    {{"mods/big.vqmod/data/simulation/policies.csv"}, {true,     "mods/big.vqmod",     "data/simulation/policies.csv"}},
    {{"mods/a.zip/b.vqmod/x.txt"},                    {true,     "mods/a.zip",         "b.vqmod/x.txt"}},
    {{"mods/a.vqmod/b.zip/x.txt"},                    {true,     "mods/a.vqmod/b.zip", "x.txt"}},
    {{"mods/a.zip//data\\x.txt"},                     {true,     "mods/a.zip",         "data/x.txt"}},
    {{"mods/a.zip"},                                  {false,    "",                   ""}},
    {{"mods/a.ZIP/x.txt"},                            {false,    "",                   ""}},
    {{"mods/a.zipper/x.txt"},                         {false,    "",                   ""}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    const char* path = c.given.path;
    // Starting from "?" shows that both outputs are set to empty when the path names no archive,
    // and not merely left as they were.
    std::string archive = "?";
    std::string member = "?";
    EXPECT_EQ(PlatformUtils::SplitArchivePath(path, &archive, &member), c.expect.isArchive) << path;
    EXPECT_EQ(archive, c.expect.archive) << path;
    EXPECT_EQ(member, c.expect.member) << path;
  }
  // The list ends with a null pointer. It holds the capital forms too, although a path is not
  // split at them.
  const char* const* extensions = PlatformUtils::ArchiveExtensions();
  std::vector<std::string> listed;
  for (; *extensions != nullptr; ++extensions) listed.push_back(*extensions);
  EXPECT_EQ(listed, (std::vector<std::string>{".zip", ".ZIP", ".vqmod", ".VQMOD"}));
}

TEST_F(PlatformFilesTest, ZipWriteGoesToDiskFilesOnlyAndWritesEveryItem) {
  Write("out.txt", "old contents");
  // The name is case-corrected for writing as well, so this opens the existing out.txt. Mode "wb"
  // empties it first; otherwise the tail of the old text would follow the six new bytes.
  ZZIP_FILE* file = PlatformUtils::OpenFileZIP(Path("OUT.txt"), "wb");
  ASSERT_NE(file, nullptr);
  // Returns bytes, not items: 3 items of 2 bytes give 6, where the standard fwrite would give 3.
  EXPECT_EQ(PlatformUtils::zzip_fwrite("abcdef", 2, 3, file), 6);
  zzip_fclose(file);
  EXPECT_EQ(testsupport::ReadFile(Path("out.txt")), "abcdef");

  Write("source/data/a.txt", "member");
  MakeArchive("source", "m.zip");
  file = PlatformUtils::OpenFileZIP(Path("m.zip/data/a.txt"), "rb");
  ASSERT_NE(file, nullptr);
  // A member opened from an archive takes no data, which shows as a count of zero.
  EXPECT_EQ(PlatformUtils::zzip_fwrite("xyz", 1, 3, file), 0);
  zzip_fclose(file);
}

TEST_F(PlatformFilesTest, RemoveFileTakesThePathExactlyAsWritten) {
  Write("Keep.txt", "k");
  // Deletion does no case correction, so a name that differs in one letter fails and leaves the
  // file alone.
  EXPECT_NE(PlatformUtils::RemoveFile(Path("keep.txt")), 0);
  EXPECT_EQ(testsupport::ReadFile(Path("Keep.txt")), "k");
  EXPECT_EQ(PlatformUtils::RemoveFile(Path("Keep.txt")), 0);
  // An empty text here stands for a file that is gone; it held "k" before.
  EXPECT_EQ(testsupport::ReadFile(Path("Keep.txt")), "");
}

}  // namespace
