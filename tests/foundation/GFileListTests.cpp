// Wildcard listings of real folders and of folders inside real archives.
#include "GFileList.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FileTestSupport.h"

namespace {

using filetest::FileTest;

// Folder order is the disk's own, so listings are compared sorted.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

class GFileListTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    Write("data/shaders/x.FX", "x");
    Write("data/shaders/.hidden.fx", "h");
    Write("data/shaders/y.fx/inside.fx", "folder named like a match");
    Write("data/shaders/z.txt", "z");
    Write("data/shaders/README", "r");
    Write("source/data/missions/a.txt", "a");
    Write("source/data/missions/B.TXT", "b");
    Write("source/data/missions/notes.csv", "n");
    Write("source/data/missions/deep/c.txt", "c");
    Write("source/data/other/d.txt", "d");
    Write("source/top.txt", "t");
    MakeArchive("source", "mods/m.zip");
    MakeArchive("source", "mods/m.vqmod");
    MakeArchive("source", "mods/flat.zip", false);
    MakeArchive("source", "mods/UP.VQMOD", false);
  }
};

TEST_F(GFileListTest, FilesOnDiskMatchTheMaskInAnyCase) {
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      // Hidden files and a subfolder named like a match stay out.
      {"data/shaders/*.fx", {"x.FX"}},
      {"data/shaders/*.*", {"README", "x.FX", "z.txt"}},
      {"data/shaders/*", {"README", "x.FX", "z.txt"}},
      {"data/shaders/?.txt", {"z.txt"}},
      {"data/shaders/x.fx", {"x.FX"}},
      {"data/none/*.fx", {}},
  };
  for (const Case& c : cases) {
    GFileList list;
    list.AddFiles(Path(c.pattern));
    EXPECT_EQ(Sorted(list.names), c.names) << c.pattern;
  }
  // Without a folder nothing is listed at all.
  ASSERT_EQ(chdir(Path("data/shaders").c_str()), 0);
  GFileList list;
  list.AddFiles("*.fx");
  EXPECT_TRUE(list.names.empty());
}

TEST_F(GFileListTest, FullPathsGiveEntriesThatOpen) {
  Write("data/bitmaps/a.png", "a");
  Write("data/bitmaps/ab.png", "ab");
  GFileList list;
  list.fullPaths = true;
  list.AddFiles(Path("data/bitmaps/*.png"));
  EXPECT_EQ(Sorted(list.names),
            (std::vector<std::string>{Path("data/bitmaps/a.png"), Path("data/bitmaps/ab.png")}));
  // Letters before the "*" belong to the mask, not to the folder.
  list.Clear();
  EXPECT_TRUE(list.fullPaths);
  list.AddFiles(Path("data/bitmaps/a*.png"));
  EXPECT_EQ(Sorted(list.names),
            (std::vector<std::string>{Path("data/bitmaps/a.png"), Path("data/bitmaps/ab.png")}));
  for (const std::string& name : list.names) EXPECT_FALSE(testsupport::ReadFile(name).empty());
}

TEST_F(GFileListTest, ArchiveMembersOfTheInnerFolderOnly) {
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"mods/m.vqmod/data/missions/*.txt", {"B.TXT", "a.txt"}},
      {"mods/m.zip/DATA/Missions/*.*", {"B.TXT", "a.txt", "notes.csv"}},
      {"mods/m.zip//data/missions/*.csv", {"notes.csv"}},
      {"mods/m.zip/data/missions/deep/*.txt", {"c.txt"}},
      {"mods/flat.zip/data/missions/*.txt", {"B.TXT", "a.txt"}},
      {"mods/UP.vqmod/data/missions/*.txt", {"B.TXT", "a.txt"}},
      // The mask right after the archive name lists no member.
      {"mods/m.zip/*.txt", {}},
      {"mods/m.zip/", {}},
      // An extension ending the pattern: the archive file itself, no member.
      {"mods/m.zip", {"m.zip"}},
      // "*" before the extension lists archives on disk, never inside them.
      {"mods/*.zip", {"flat.zip", "m.zip"}},
      {"mods/*.vqmod/data/missions/*.txt", {}},
      {"mods/none.zip/data/missions/*.txt", {}},
  };
  for (const Case& c : cases) {
    GFileList list;
    list.AddFiles(Path(c.pattern));
    EXPECT_EQ(Sorted(list.names), c.names) << c.pattern;
  }
  EXPECT_TRUE(DebugLogHas("Adding for [file] data/missions/*.txt -- a.txt"));
}

TEST_F(GFileListTest, ArchiveListingsWithFullPathsOpenThroughTheArchive) {
  GFileList list;
  list.fullPaths = true;
  list.AddFiles(Path("mods/m.zip/data/missions/*.txt"));
  EXPECT_EQ(Sorted(list.names), (std::vector<std::string>{Path("mods/m.zip/data/missions/B.TXT"),
                                                          Path("mods/m.zip/data/missions/a.txt")}));
}

TEST_F(GFileListTest, DirectoriesOnDiskAndInArchives) {
  Write("mods/sub1/x.txt", "x");
  Write("mods/Sub2/x.txt", "x");
  Write("mods/.hidden/x.txt", "x");
  Write("mods/file.txt", "x");
  // clang-format off
  struct Given  { const char* pattern; bool fullPaths; };
  struct Expect { std::vector<std::string> names; };
  const struct { Given given; Expect expect; } kCases[] = {
    // pattern                        full paths    names
    {{"mods/*",                       false},      {{"Sub2", "sub1"}}},
    {{"mods/*.*",                     false},      {{"Sub2", "sub1"}}},
    {{"mods/S*",                      false},      {{"Sub2", "sub1"}}},
    {{"mods/S*",                      true},       {{Path("mods/Sub2"), Path("mods/sub1")}}},
    {{"mods/sub1",                    false},      {{}}},
    {{"mods/m.zip/data/*",            false},      {{"missions", "other"}}},
    {{"mods/m.vqmod/DATA/missions/*", false},      {{"deep"}}},
    {{"mods/m.zip/data/m*",           true},       {{Path("mods/m.zip/data/missions")}}},
    {{"mods/m.zip/*",                 false},      {{}}},
    // Without folder entries the folders come from the members' paths,
    // each listed once however many files it holds.
    {{"mods/flat.zip/data/*",         false},      {{"missions", "other"}}},
    {{"mods/flat.zip/DATA/missions/*", false},     {{"deep"}}},
    {{"mods/flat.zip/data/missions/deep/*", false}, {{}}},
    {{"mods/flat.zip/*",              false},      {{}}},
    // An archive named in other letters than the path's is still read.
    {{"mods/UP.vqmod/data/*",         false},      {{"missions", "other"}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    GFileList list;
    list.fullPaths = c.given.fullPaths;
    list.AddDirectories(Path(c.given.pattern));
    EXPECT_EQ(Sorted(list.names), c.expect.names) << c.given.pattern;
  }
  EXPECT_TRUE(DebugLogHas("Adding for [dir] data/* -- missions"));

  // A pattern that is only a mask lists the working folder.
  ASSERT_EQ(chdir(Path("mods").c_str()), 0);
  GFileList list;
  list.fullPaths = true;
  list.AddDirectories("sub*");
  EXPECT_EQ(Sorted(list.names), (std::vector<std::string>{"Sub2", "sub1"}));
}

TEST_F(GFileListTest, EntriesAppendAndRandomPicksOneOfThem) {
  GFileList list;
  EXPECT_EQ(list.GetRandom(), "");
  list.AddFiles(Path("data/shaders/*.fx"));
  list.AddFiles(Path("data/shaders/*.fx"));
  EXPECT_EQ(list.names, (std::vector<std::string>{"x.FX", "x.FX"}));
  list.AddFiles(Path("data/shaders/*.txt"));
  for (int i = 0; i < 20; ++i) {
    std::string picked = list.GetRandom();
    EXPECT_TRUE(picked == "x.FX" || picked == "z.txt") << picked;
  }
  list.Clear();
  EXPECT_TRUE(list.names.empty());
  EXPECT_EQ(list.GetRandom(), "");
}

}  // namespace
