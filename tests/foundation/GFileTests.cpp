// File tests, lengths and deletion on real folders and archives.
#include "GFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "FileTestSupport.h"

namespace {

using filetest::FileTest;

bool OnDisk(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

class GFileTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    Write("source/data/strings.ini", "0123456789");
    Write("source/data/missions/usa.txt", "usa");
    MakeArchive("source", "mods/m.zip");
    MakeArchive("source", "mods/m.vqmod");
    MakeArchive("source", "mods/u.ZIP");
    Write("data/bitmaps/Flag.png", "12345");
  }
};

TEST_F(GFileTest, ExistenceAndLengthOnDiskAndInArchives) {
  struct Case {
    const char* path;
    bool exists;
    int32_t length;
    bool notFoundLine;
  };
  const Case cases[] = {
      {"data/bitmaps/Flag.png", true, 5, false},
      {"DATA/Bitmaps/flag.PNG", true, 5, false},
      {"data/bitmaps/none.png", false, -1, false},
      {"data/bitmaps", true, -2, false},  // a folder counts; its length is not looked at
      {"mods/m.zip/DATA/Strings.ini", true, 10, false},
      {"mods/M.vqmod/data/missions/USA.txt", true, 3, false},
      {"mods/m.zip//data/strings.ini", true, 10, false},
      {"mods/m.zip/data/none.ini", false, 0, true},
      {"mods/none.zip/data/strings.ini", false, 0, false},
      // Upper-case extensions are plain disk paths, which do not exist.
      {"mods/u.ZIP/data/strings.ini", false, -1, false},
      // An extension ending the path names the archive file itself.
      {"mods/m.zip", true, -2, false},
  };
  for (const Case& c : cases) {
    GetDebug()->ResetFile();
    EXPECT_EQ(GFile::FileExists(Path(c.path)), c.exists) << c.path;
    EXPECT_EQ(DebugLogHas("Could not find file " + Path(c.path)), c.notFoundLine) << c.path;
    if (c.length != -2) {
      EXPECT_EQ(GFile::GetFileLength(Path(c.path)), c.length) << c.path;
    }
  }
  EXPECT_GT(GFile::GetFileLength(Path("mods/m.zip")), 0);
}

TEST_F(GFileTest, IsDirectoryOnlyForFoldersOnDisk) {
  EXPECT_TRUE(GFile::IsDirectory(Path("Data/BITMAPS")));
  EXPECT_FALSE(GFile::IsDirectory(Path("data/bitmaps/flag.png")));
  EXPECT_FALSE(GFile::IsDirectory(Path("data/none")));
  EXPECT_FALSE(GFile::IsDirectory(Path("mods/m.zip/data")));
}

TEST_F(GFileTest, DeleteRemovesTheCorrectedFileAndLogsWhatItCannot) {
  GFile::Delete(Path("DATA/bitmaps/FLAG.png"));
  EXPECT_FALSE(OnDisk(Path("data/bitmaps/Flag.png")));
  GFile::Delete(Path("data/bitmaps/none.png"));
  EXPECT_TRUE(DebugLogHas("GFile::Delete read only"));
}

TEST_F(GFileTest, DeleteDirectoryRemovesTheWholeTree) {
  Write("tree/a.txt", "a");
  Write("tree/sub/b.txt", "b");
  Write("tree/sub/deeper/c.txt", "c");
  ASSERT_EQ(mkdir(Path("tree/empty").c_str(), 0755), 0);
  EXPECT_TRUE(GFile::DeleteDirectory(Path("Tree")));
  EXPECT_FALSE(OnDisk(Path("tree")));
  EXPECT_TRUE(OnDisk(Path("data/bitmaps/Flag.png")));
}

TEST_F(GFileTest, DeleteDirectoryWithAHiddenFileLeavesItAndSaysSo) {
  Write("tree/a.txt", "a");
  Write("tree/.hidden", "h");
  Write("tree/sub/b.txt", "b");
  EXPECT_FALSE(GFile::DeleteDirectory(Path("tree")));
  EXPECT_TRUE(DebugLogHas("Error removing " + Path("tree")));
  EXPECT_TRUE(OnDisk(Path("tree/.hidden")));
  EXPECT_FALSE(OnDisk(Path("tree/a.txt")));
  EXPECT_FALSE(OnDisk(Path("tree/sub")));
}

TEST_F(GFileTest, DeleteDirectoryRemovesLinksAndNeverWhatTheyPointTo) {
  Write("outside/keep.txt", "keep");
  Write("outside/nested/keep2.txt", "keep");
  Write("tree/a.txt", "a");
  ASSERT_EQ(mkdir(Path("tree/sub").c_str(), 0755), 0);
  ASSERT_EQ(symlink(Path("outside").c_str(), Path("tree/link").c_str()), 0);
  ASSERT_EQ(symlink(Path("outside").c_str(), Path("tree/sub/deeplink").c_str()), 0);
  ASSERT_EQ(symlink(Path("outside/keep.txt").c_str(), Path("tree/filelink").c_str()), 0);
  EXPECT_TRUE(GFile::DeleteDirectory(Path("tree")));
  EXPECT_FALSE(OnDisk(Path("tree")));
  EXPECT_EQ(testsupport::ReadFile(Path("outside/keep.txt")), "keep");
  EXPECT_EQ(testsupport::ReadFile(Path("outside/nested/keep2.txt")), "keep");

  // A link named as the folder goes itself; the folder it names stays whole.
  ASSERT_EQ(symlink(Path("outside").c_str(), Path("toplink").c_str()), 0);
  EXPECT_TRUE(GFile::DeleteDirectory(Path("toplink")));
  EXPECT_FALSE(OnDisk(Path("toplink")));
  EXPECT_EQ(testsupport::ReadFile(Path("outside/nested/keep2.txt")), "keep");
}

TEST_F(GFileTest, DeleteDirectoryOfAMissingFolderFails) {
  EXPECT_FALSE(GFile::DeleteDirectory(Path("none")));
  EXPECT_TRUE(DebugLogHas("Error removing " + Path("none")));
  EXPECT_FALSE(GFile::DeleteDirectory(Path("data/bitmaps/Flag.png")));
  EXPECT_TRUE(OnDisk(Path("data/bitmaps/Flag.png")));
}

TEST_F(GFileTest, EmptyThisDirectoryRemovesOnlyTheFilesDirectlyInside) {
  Write("shots/.hidden", "h");
  Write("shots/sub/c.png", "c");
  Write("shots.txt", "neighbour");
  Write("shotsX/d.png", "d");
  // Without the final slash the folder means the same.
  for (const char* folder : {"Shots/", "shots"}) {
    Write("shots/a.png", "a");
    Write("shots/B.TXT", "b");
    Write("shots/noextension", "n");
    ASSERT_EQ(symlink(Path("data/bitmaps").c_str(), Path("shots/link").c_str()), 0);
    GFile::EmptyThisDirectory(Path(folder));
    EXPECT_FALSE(OnDisk(Path("shots/a.png"))) << folder;
    EXPECT_FALSE(OnDisk(Path("shots/B.TXT"))) << folder;
    EXPECT_FALSE(OnDisk(Path("shots/noextension"))) << folder;
    EXPECT_FALSE(OnDisk(Path("shots/link"))) << folder;
    EXPECT_TRUE(OnDisk(Path("shots/.hidden"))) << folder;
    EXPECT_TRUE(OnDisk(Path("shots/sub/c.png"))) << folder;
    EXPECT_TRUE(OnDisk(Path("shots.txt"))) << folder;
    EXPECT_TRUE(OnDisk(Path("shotsX/d.png"))) << folder;
    EXPECT_TRUE(OnDisk(Path("data/bitmaps/Flag.png"))) << folder;
  }
}

}  // namespace
