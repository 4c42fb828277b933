// File tests, lengths and deletion on real folders and archives.
#include "GFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FileTestSupport.h"

namespace {

using filetest::FileTest;
using filetest::FolderEntries;
using filetest::InodeOf;

// Uses lstat, so a symbolic link counts as present by itself, even when what it points to is gone.
// The path is taken letter for letter, which is why tests that call GFile with other capitals
// check here with the stored spelling.
bool OnDisk(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// Every test starts from this small tree: one real picture and three archives packed from
// "source". Content sizes double as expected lengths: strings.ini holds 10 bytes, usa.txt 3 and
// Flag.png 5.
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
  // Has to differ from -1 and 0, since both are real expected results in the table.
  constexpr int32_t kUnread = -2;  // the length is not looked at
  // clang-format off
  struct Given  { const char* path; };
  struct Expect { bool exists; int32_t length; bool notFoundLine; };
  // The two failure lengths tell the routes apart: a missing disk path gives -1, while a path
  // leading into a lower-case archive extension gives 0, even if the archive itself is absent. The
  // log line appears only when the archive exists and the member does not.
  const struct { Given given; Expect expect; } kCases[] = {
    // path                                   exists  length   "not found" line
    {{"data/bitmaps/Flag.png"},              {true,   5,       false}},
    {{"DATA/Bitmaps/flag.PNG"},              {true,   5,       false}},
    {{"data/bitmaps/none.png"},              {false,  -1,      false}},
    // A folder counts; its length is not looked at.
    {{"data/bitmaps"},                       {true,   kUnread, false}},
    {{"mods/m.zip/DATA/Strings.ini"},        {true,   10,      false}},
    {{"mods/M.vqmod/data/missions/USA.txt"}, {true,   3,       false}},
    {{"mods/m.zip//data/strings.ini"},       {true,   10,      false}},
    {{"mods/m.zip/data/none.ini"},           {false,  0,       true}},
    {{"mods/none.zip/data/strings.ini"},     {false,  0,       false}},
    // Upper-case extensions are plain disk paths, which do not exist.
    {{"mods/u.ZIP/data/strings.ini"},        {false,  -1,      false}},
    // An extension ending the path names the archive file itself.
    {{"mods/m.zip"},                         {true,   kUnread, false}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    const char* path = c.given.path;
    // Starts the log afresh for each row, so the check for the "not found" line concerns this
    // row's call and not an earlier one.
    GetDebug()->ResetFile();
    EXPECT_EQ(GFile::FileExists(Path(path)), c.expect.exists) << path;
    // Checked before GetFileLength runs, so the line can only have come from FileExists.
    EXPECT_EQ(DebugLogHas("Could not find file " + Path(path)), c.expect.notFoundLine) << path;
    if (c.expect.length != kUnread) {
      EXPECT_EQ(GFile::GetFileLength(Path(path)), c.expect.length) << path;
    }
  }
  // The packed size depends on the zip writer, so the archive's own length is only required to be
  // positive.
  EXPECT_GT(GFile::GetFileLength(Path("mods/m.zip")), 0);
}

TEST_F(GFileTest, IsDirectoryOnlyForFoldersOnDisk) {
  EXPECT_TRUE(GFile::IsDirectory(Path("Data/BITMAPS")));
  EXPECT_FALSE(GFile::IsDirectory(Path("data/bitmaps/flag.png")));
  EXPECT_FALSE(GFile::IsDirectory(Path("data/none")));
  // The archive does hold members under data, yet a folder inside an archive is not reported as a
  // directory.
  EXPECT_FALSE(GFile::IsDirectory(Path("mods/m.zip/data")));
}

TEST_F(GFileTest, DeleteRemovesTheCorrectedFileAndLogsWhatItCannot) {
  GFile::Delete(Path("DATA/bitmaps/FLAG.png"));
  EXPECT_FALSE(OnDisk(Path("data/bitmaps/Flag.png")));
  GFile::Delete(Path("data/bitmaps/none.png"));
  // A file that is simply absent produces this message too, so the line alone does not prove that
  // a file was read only.
  EXPECT_TRUE(DebugLogHas("GFile::Delete read only"));
}

TEST_F(GFileTest, DeleteDirectoryRemovesTheWholeTree) {
  Write("tree/a.txt", "a");
  Write("tree/sub/b.txt", "b");
  Write("tree/sub/deeper/c.txt", "c");
  // Made directly because Write always puts a file in place, and the walk must also cope with a
  // folder that has nothing in it.
  ASSERT_EQ(mkdir(Path("tree/empty").c_str(), 0755), 0);
  EXPECT_TRUE(GFile::DeleteDirectory(Path("Tree")));
  EXPECT_FALSE(OnDisk(Path("tree")));
  EXPECT_TRUE(OnDisk(Path("data/bitmaps/Flag.png")));
}

TEST_F(GFileTest, DeleteDirectoryWithAHiddenFileLeavesItAndSaysSo) {
  Write("tree/a.txt", "a");
  Write("tree/.hidden", "h");
  Write("tree/sub/b.txt", "b");
  // The hidden file is not deleted, so its folder is never empty and cannot be removed. False
  // therefore does not mean "nothing happened": a.txt and the whole of sub are already gone by
  // then.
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
  // Three kinds of link are covered: to a folder at the top level, to a folder one level down, and
  // to a file. A walk that followed either folder link would delete keep.txt and nested/keep2.txt.
  ASSERT_EQ(symlink(Path("outside").c_str(), Path("tree/link").c_str()), 0);
  ASSERT_EQ(symlink(Path("outside").c_str(), Path("tree/sub/deeplink").c_str()), 0);
  ASSERT_EQ(symlink(Path("outside/keep.txt").c_str(), Path("tree/filelink").c_str()), 0);
  EXPECT_TRUE(GFile::DeleteDirectory(Path("tree")));
  EXPECT_FALSE(OnDisk(Path("tree")));
  EXPECT_EQ(testsupport::ReadFile(Path("outside/keep.txt")), "keep");
  EXPECT_EQ(testsupport::ReadFile(Path("outside/nested/keep2.txt")), "keep");

  // A link named as the folder goes itself; the folder it names stays whole.
  ASSERT_EQ(symlink(Path("outside").c_str(), Path("toplink").c_str()), 0);
  // The argument itself is a link here, so the check for links has to apply to the starting path
  // and not just to entries found during the walk.
  EXPECT_TRUE(GFile::DeleteDirectory(Path("toplink")));
  EXPECT_FALSE(OnDisk(Path("toplink")));
  EXPECT_EQ(testsupport::ReadFile(Path("outside/nested/keep2.txt")), "keep");
}

TEST_F(GFileTest, DeleteDirectoryOfAMissingFolderFails) {
  EXPECT_FALSE(GFile::DeleteDirectory(Path("none")));
  EXPECT_TRUE(DebugLogHas("Error removing " + Path("none")));
  // A plain file given as the folder is refused and stays, so this call cannot stand in for
  // Delete.
  EXPECT_FALSE(GFile::DeleteDirectory(Path("data/bitmaps/Flag.png")));
  EXPECT_TRUE(OnDisk(Path("data/bitmaps/Flag.png")));
}

TEST_F(GFileTest, EmptyThisDirectoryRemovesOnlyTheFilesDirectlyInside) {
  // These four are written once, before the loop, because they must survive both passes. The files
  // written inside the loop are deleted by each pass and have to be made again.
  Write("shots/.hidden", "h");
  Write("shots/sub/c.png", "c");
  Write("shots.txt", "neighbour");
  Write("shotsX/d.png", "d");
  // Without the final slash the folder means the same.
  for (const char* folder : {"Shots/", "shots"}) {
    Write("shots/a.png", "a");
    Write("shots/B.TXT", "b");
    Write("shots/noextension", "n");
    // symlink fails if the name already exists, so on the second pass this also proves that the
    // first pass removed the link.
    ASSERT_EQ(symlink(Path("data/bitmaps").c_str(), Path("shots/link").c_str()), 0);
    GFile::EmptyThisDirectory(Path(folder));
    EXPECT_FALSE(OnDisk(Path("shots/a.png"))) << folder;
    EXPECT_FALSE(OnDisk(Path("shots/B.TXT"))) << folder;
    EXPECT_FALSE(OnDisk(Path("shots/noextension"))) << folder;
    EXPECT_FALSE(OnDisk(Path("shots/link"))) << folder;
    EXPECT_TRUE(OnDisk(Path("shots/.hidden"))) << folder;
    EXPECT_TRUE(OnDisk(Path("shots/sub/c.png"))) << folder;
    // shots.txt and shotsX begin with the same letters as the folder. They would be at risk if
    // "shots" without its slash were used as a bare name prefix.
    EXPECT_TRUE(OnDisk(Path("shots.txt"))) << folder;
    EXPECT_TRUE(OnDisk(Path("shotsX/d.png"))) << folder;
    // The link pointed at this picture's folder, so its survival shows that the link was removed
    // and not followed.
    EXPECT_TRUE(OnDisk(Path("data/bitmaps/Flag.png"))) << folder;
  }
}

TEST_F(GFileTest, SafeFilenamesSkipNamesInUse) {
  const std::string base = Path("saves/save");
  // The extension is passed without its dot. While base.xml is free the name comes back without a
  // number.
  EXPECT_EQ(GFile::GetSafeFilename(base, "xml"), base + ".xml");
  ASSERT_TRUE(testsupport::WriteFile(base + ".xml", "x"));
  EXPECT_EQ(GFile::GetSafeFilename(base, "xml"), base + "(1).xml");
  ASSERT_TRUE(testsupport::WriteFile(base + "(1).xml", "x"));
  // Leaves a gap: the plain name, (1) and (3) are taken. The answer must be (2), the lowest free
  // number, and not (4), one past the highest.
  ASSERT_TRUE(testsupport::WriteFile(base + "(3).xml", "x"));
  EXPECT_EQ(GFile::GetSafeFilename(base, "xml"), base + "(2).xml");
}

TEST_F(GFileTest, NamesFromContentStayInsideTheirFolder) {
  struct Given {
    const char* path;
    const char* folder;
  };
  // The two answers are independent. "contained" judges the name alone: it must be relative and
  // have no ".." part. "inside" also needs the folder as a complete leading part with something
  // below it. So "database/a.txt" is contained but not inside "data", while "/mods/m/data/a.txt"
  // is inside "/mods/m" but not contained.
  struct Expect {
    bool contained, inside;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                          path                        folder         contained inside
    {"a plain relative name",                  {"data/scripts/a.txt",      "data"},       {true,     true }},
    {"a folder written with a separator",      {"data/scripts/a.txt",      "data/"},      {true,     true }},
    {"a doubled separator after the folder",   {"data//scripts/a.txt",     "data"},       {true,     true }},
    {"backslashes",                            {"data\\scripts\\a.txt",    "data"},       {true,     true }},
    {"dots in names are no parent",            {"data/..a/b...txt",        "data"},       {true,     true }},
    {"one dot is no parent",                   {"data/./a.txt",            "data"},       {true,     true }},
    {"a parent part",                          {"data/../a.txt",           "data"},       {false,    false}},
    {"a parent part at the end",               {"data/scripts/..",         "data"},       {false,    false}},
    {"a parent part behind a backslash",       {"data\\..\\a.txt",         "data"},       {false,    false}},
    {"a parent part first",                    {"../a.txt",                "data"},       {false,    false}},
    {"an absolute name",                       {"/etc/passwd",             "data"},       {false,    false}},
    {"a backslash first",                      {"\\etc\\passwd",           "data"},       {false,    false}},
    {"a name that only begins like the folder", {"database/a.txt",         "data"},       {true,     false}},
    {"the folder itself",                      {"data",                    "data"},       {true,     false}},
    {"inside an absolute folder",              {"/mods/m/data/a.txt",      "/mods/m"},    {false,    true }},
    {"and out of it again",                    {"/mods/m/../n/a.txt",      "/mods/m"},    {false,    false}},
    {"inside an archive",                      {"/mods/m.zip/data/a.txt",  "/mods/m.zip"},{false,    true }},
    {"an empty folder holds nothing",          {"/a.txt",                  ""},           {false,    false}},
    {"nor does the root",                      {"/a.txt",                  "/"},          {false,    false}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The strings go in raw, without Path, because an absolute temporary folder in front would
    // turn every relative row into an absolute one.
    EXPECT_EQ(GFile::IsContainedPath(c.given.path), c.expect.contained) << c.given.path;
    EXPECT_EQ(GFile::IsInsideFolder(c.given.path, c.given.folder), c.expect.inside)
        << c.given.path << " in " << c.given.folder;
  }
}

// --- Whole-file reads and safe writes ----------------------------------------

TEST_F(GFileTest, ReadWholeFileTellsAMissingFileFromAnUnreadableOne) {
  // The length is given because a string built from a literal alone would stop at the zero byte
  // after "a". The seven bytes are a, zero, b, CR, LF and the two bytes of one UTF-8 letter.
  const std::string binary("a\0b\r\n\xC3\xA9", 7);
  Write("saves/Game.sav", binary);
  Write("saves/empty.sav", "");
  // clang-format off
  struct Given  { const char* path; };
  // Only a false "read" with a true "missing" means there is no such file. A folder gives false
  // for both, so a caller can tell "nothing there yet" from "there, but not readable".
  struct Expect { bool read; bool missing; std::string bytes; };
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                     path                  read   missing bytes
    {"every byte, zero bytes included",  {"saves/Game.sav"},   {true,  false,  binary}},
    {"any letter case",                  {"SAVES/game.SAV"},   {true,  false,  binary}},
    {"an empty file",                    {"saves/empty.sav"},  {true,  false,  ""}},
    {"a missing file",                   {"saves/none.sav"},   {false, true,   ""}},
    {"a folder is no file",              {"saves"},            {false, false,  ""}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // Both outputs start with wrong values, so a row passes only if the call sets them itself. On
    // failure the stale text must be cleared as well.
    std::string bytes = "stale";
    bool missing = !c.expect.missing;
    EXPECT_EQ(GFile::ReadWholeFile(Path(c.given.path), &bytes, &missing), c.expect.read) << c.what;
    EXPECT_EQ(missing, c.expect.missing) << c.what;
    EXPECT_EQ(bytes, c.expect.bytes) << c.what;
  }
}

TEST_F(GFileTest, WriteAtomicallyPutsANewFileInPlace) {
  Write("saves/Slot.sav", "old");
  const ino_t before = InodeOf(Path("saves/Slot.sav"));
  // The case-corrected target is replaced, never a second file beside it.
  ASSERT_TRUE(GFile::WriteAtomically(Path("SAVES/slot.sav"), "new"));
  EXPECT_EQ(testsupport::ReadFile(Path("saves/Slot.sav")), "new");
  // The old file is still there while the new one is being written, so the two cannot share an
  // inode number. A changed number shows replacement, where writing into the old file would have
  // kept it.
  EXPECT_NE(InodeOf(Path("saves/Slot.sav")), before);
  ASSERT_TRUE(GFile::WriteAtomically(Path("saves/fresh.sav"), std::string("\0x", 2)));
  EXPECT_EQ(testsupport::ReadFile(Path("saves/fresh.sav")), std::string("\0x", 2));
  // Exactly two names: no "slot.sav" in the requested spelling beside Slot.sav, and no temporary
  // left over.
  EXPECT_EQ(FolderEntries(Path("saves")), (std::vector<std::string>{"Slot.sav", "fresh.sav"}));
  // A folder that does not exist is not made.
  EXPECT_FALSE(GFile::WriteAtomically(Path("nowhere/x.sav"), "x"));
  EXPECT_FALSE(OnDisk(Path("nowhere")));
}

TEST_F(GFileTest, AFailedWriteKeepsTheOldFileAndNoTemporary) {
  const std::string old = "the old save, byte for byte\n";
  Write("saves/slot.sav", old);
  // Four times the 64 KiB limit set below, so the write must break off part way and not at the
  // start.
  const std::string big(256 * 1024, 'x');
  {
    filetest::FileSizeLimit limit(64 * 1024);
    ASSERT_TRUE(limit.ok());
    EXPECT_FALSE(GFile::WriteAtomically(Path("saves/slot.sav"), big));
    // The streamed form breaks off at the same point.
    GAtomicWriter writer;
    ASSERT_TRUE(writer.Open(Path("saves/slot.sav")));
    bool appended = true;
    // Two chunks of 32 KiB reach the limit and the third would pass it. The loop allows up to
    // eight, 256 KiB in all, so the test does not depend on which call reports the failure.
    for (int i = 0; i < 8 && appended; ++i) appended = writer.Append(big.data(), 32 * 1024);
    EXPECT_FALSE(appended);
    // A failure sticks: after one failed append even a few bytes are refused, and Commit cannot
    // put a truncated file in place.
    EXPECT_FALSE(writer.Append("more"));
    EXPECT_FALSE(writer.Commit());
  }
  EXPECT_EQ(testsupport::ReadFile(Path("saves/slot.sav")), old);
  EXPECT_EQ(FolderEntries(Path("saves")), std::vector<std::string>{"slot.sav"});
  // The bracketed word names the step that failed, and the path is the target's, not the
  // temporary's.
  EXPECT_NE(DebugLog().find("Could not write " + Path("saves/slot.sav") + " (write)"),
            std::string::npos);
}

TEST_F(GFileTest, StreamedWriterCommitsOrLeavesTheTargetAlone) {
  Write("saves/slot.sav", "old");
  const std::string chunk(100000, 'c');
  {
    GAtomicWriter writer;
    ASSERT_TRUE(writer.Open(Path("saves/slot.sav")));
    EXPECT_EQ(writer.Target(), Path("saves/slot.sav"));
    // Three chunks of 100000 bytes and the 3 of "end" make 300003 bytes, so the content arrives
    // over several calls and must be joined in order.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(writer.Append(chunk));
    ASSERT_TRUE(writer.Append("end", 3));
    // Until the commit the target is the old file and the new one is a
    // temporary beside it.
    EXPECT_EQ(testsupport::ReadFile(Path("saves/slot.sav")), "old");
    EXPECT_EQ(FolderEntries(Path("saves")).size(), 2u);
    ASSERT_TRUE(writer.Commit());
    // Commit ends the writer's work. Without another Open, later appends and a second commit
    // return false and leave the target alone.
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.Append("late"));
    EXPECT_FALSE(writer.Commit());
  }
  EXPECT_EQ(testsupport::ReadFile(Path("saves/slot.sav")), chunk + chunk + chunk + "end");
  EXPECT_EQ(FolderEntries(Path("saves")), std::vector<std::string>{"slot.sav"});

  // Abandoned by Abort, by going out of scope, or by opening another target.
  {
    GAtomicWriter aborted;
    ASSERT_TRUE(aborted.Open(Path("saves/slot.sav")));
    aborted.Append("aborted");
    aborted.Abort();
    EXPECT_FALSE(aborted.Commit());
    // From here two writers are open on the same target at once, so their temporaries need
    // different names.
    GAtomicWriter dropped;
    ASSERT_TRUE(dropped.Open(Path("saves/slot.sav")));
    dropped.Append("dropped");
    GAtomicWriter reopened;
    ASSERT_TRUE(reopened.Open(Path("saves/slot.sav")));
    reopened.Append("reopened");
    // Opening the second target gives up the first one's temporary. The writer then leaves scope
    // uncommitted, so other.sav must not appear in the listing below either.
    ASSERT_TRUE(reopened.Open(Path("saves/other.sav")));
  }
  EXPECT_EQ(testsupport::ReadFile(Path("saves/slot.sav")), chunk + chunk + chunk + "end");
  EXPECT_EQ(FolderEntries(Path("saves")), std::vector<std::string>{"slot.sav"});
}

// A process id that no process has any more: a child that has ended and
// been reaped.
pid_t DeadProcessId() {
  const pid_t child = fork();
  // _exit ends the child at once, without running the exit handlers and buffer flushes it
  // inherited from the test process.
  if (child == 0) _exit(0);
  int status = 0;
  // Until it is reaped, an ended child still occupies its process id and would look alive to a
  // check by id.
  waitpid(child, &status, 0);
  return child;
}

// A write that died leaves "<target>.tmp<pid>-<n>" beside the target; the
// next write of that target removes it, but only when no running writer can
// still own it. Other names, however close, are never touched.
TEST_F(GFileTest, TheNextWriteRemovesOnlyTheLeftoversOfDeadWriters) {
  const std::string dead = std::to_string(DeadProcessId());
  // This process is certainly running, so its id alone cannot decide the matter. The writer must
  // know which of its own counters are in use, and -999999 is far above any that this test hands
  // out.
  const std::string self = std::to_string(getpid());
  // The parent stays alive while the test runs, which makes its id a dependable example of another
  // live process.
  const std::string parent = std::to_string(getppid());
  // clang-format off
  struct Given  { std::string name; };
  struct Expect { bool removed; };
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                         name                                removed
    {"a dead process's temporary",           {"slot.sav.tmp" + dead + "-3"},      {true}},
    {"this id, held by no writer of ours",   {"slot.sav.tmp" + self + "-999999"}, {true}},
    {"a live process's temporary",           {"slot.sav.tmp" + parent + "-0"},    {false}},
    {"another target's temporary",           {"other.sav.tmp" + dead + "-3"},     {false}},
    {"no counter",                           {"slot.sav.tmp" + dead + "-"},       {false}},
    {"no process id",                        {"slot.sav.tmp-3"},                  {false}},
    {"more after the counter",               {"slot.sav.tmp" + dead + "-3x"},     {false}},
    {"a name that only starts the same",     {"slot.sav.tmpfile"},                {false}},
  };
  // clang-format on
  Write("saves/slot.sav", "old");
  for (const auto& c : kCases) Write("saves/" + c.given.name, "left over");
  // One write does the whole clean-up. All eight names are in place before it, so each row is
  // judged against the same pass.
  ASSERT_TRUE(GFile::WriteAtomically(Path("saves/slot.sav"), "new"));
  EXPECT_EQ(testsupport::ReadFile(Path("saves/slot.sav")), "new");
  for (const auto& c : kCases) {
    EXPECT_EQ(OnDisk(Path("saves/" + c.given.name)), !c.expect.removed) << c.what;
  }
  EXPECT_TRUE(DebugLogHas("Removed the leftover of a broken write: " +
                          Path("saves/slot.sav.tmp" + dead + "-3")));
}

// A real writer killed half way leaves its temporary behind; the next write
// of the same target clears it away.
TEST_F(GFileTest, AWriterKilledHalfWayLeavesNothingAfterTheNextWrite) {
  Write("saves/slot.sav", "old");
  const pid_t child = fork();
  if (child == 0) {
    GAtomicWriter writer;
    if (writer.Open(Path("saves/slot.sav"))) writer.Append("half a save");
    // SIGKILL cannot be caught, so neither Abort nor the writer's destructor gets a chance to
    // remove the temporary.
    raise(SIGKILL);
    // Reached only if the signal could not be raised. The child then exits normally and the
    // WIFSIGNALED check in the parent fails.
    _exit(1);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  // Reaping must come before the next write, or the child's id would still exist and its temporary
  // would pass for a live writer's.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  // Confirms that the leftover really exists. Without it the final listing would pass without any
  // clean-up having taken place.
  ASSERT_EQ(FolderEntries(Path("saves")).size(), 2u);
  EXPECT_EQ(testsupport::ReadFile(Path("saves/slot.sav")), "old");

  ASSERT_TRUE(GFile::WriteAtomically(Path("saves/slot.sav"), "new"));
  EXPECT_EQ(FolderEntries(Path("saves")), std::vector<std::string>{"slot.sav"});
  EXPECT_EQ(testsupport::ReadFile(Path("saves/slot.sav")), "new");
}

// A write still running on another thread of this process keeps its
// temporary while other writes of the same target come and go, and then
// commits as usual.
TEST_F(GFileTest, AWriteOfTheSameTargetLeavesARunningWriterAlone) {
  Write("saves/slot.sav", "old");
  // Guards the two flags that order the threads: the worker opens and appends, the main thread
  // writes and finishes, then the worker commits.
  std::mutex lock;
  std::condition_variable changed;
  bool opened = false;
  bool others = false;
  bool committed = false;
  std::thread worker([&] {
    GAtomicWriter writer;
    // The result is kept instead of asserted here, so the worker signals even after a failed open
    // and the main thread does not wait for ever.
    const bool open = writer.Open(Path("saves/slot.sav")) && writer.Append("from the worker");
    {
      // The inner block must release the mutex before the wait below locks it again, since a
      // std::mutex cannot be locked twice by one thread.
      std::lock_guard<std::mutex> hold(lock);
      opened = true;
    }
    changed.notify_all();
    std::unique_lock<std::mutex> wait(lock);
    // The condition is tested before sleeping and after each wake-up, so a signal sent early is
    // not lost and a spurious wake-up does no harm.
    changed.wait(wait, [&] { return others; });
    committed = open && writer.Commit();
  });
  {
    std::unique_lock<std::mutex> wait(lock);
    changed.wait(wait, [&] { return opened; });
  }
  EXPECT_TRUE(GFile::WriteAtomically(Path("saves/slot.sav"), "from the main thread"));
  // The target and the worker's temporary. The main thread's write has put its own file in place
  // and, though both writers share a process id, has not taken the worker's for a leftover.
  EXPECT_EQ(FolderEntries(Path("saves")).size(), 2u);
  {
    // Setting the flag under the lock keeps the notification from falling between the worker's
    // test of the flag and its going to sleep.
    std::lock_guard<std::mutex> hold(lock);
    others = true;
  }
  changed.notify_all();
  worker.join();
  // Read without the lock, which is sound because join has already made the worker's last write
  // visible here.
  EXPECT_TRUE(committed);
  // The last commit wins, whatever the order of opening: the worker opened first but committed
  // second, so its text replaces the main thread's.
  EXPECT_EQ(testsupport::ReadFile(Path("saves/slot.sav")), "from the worker");
  EXPECT_EQ(FolderEntries(Path("saves")), std::vector<std::string>{"slot.sav"});
}

}  // namespace
