// Whole-file loading and the line reader, on disk files and archive members.
#include "GBufferedFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FileTestSupport.h"

namespace {

using filetest::FileTest;

// Open descriptors of this process, to see that a failed load keeps none.
int OpenDescriptors() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir) != nullptr) ++count;
    closedir(dir);
  }
  return count;
}

// Every line the reader hands out, read the way callers loop. The buffer
// is filled with a marker first, so writes past `length` show.
std::vector<std::string> ReadLines(GBufferedFile& file, int length, bool* overran) {
  std::vector<std::string> lines;
  *overran = false;
  for (int guard = 0; !file.end && guard < 1000; ++guard) {
    std::vector<char> buffer(length + 16, '#');
    file.FGets(buffer.data(), length);
    for (size_t i = length; i < buffer.size(); ++i) {
      if (buffer[i] != '#') *overran = true;
    }
    lines.emplace_back(buffer.data());
  }
  return lines;
}

class GBufferedFileTest : public FileTest {};

TEST_F(GBufferedFileTest, LinesEndAtLfOrCrLfAndKeepALoneCr) {
  struct Case {
    const char* name;
    std::string bytes;
    int length;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"crlf and lone cr", "a\r\nb\rc\n", 2048, {"a", "b\rc"}},
      {"lf only", "one\ntwo\n", 2048, {"one", "two"}},
      {"crlf only", "one\r\ntwo\r\n", 2048, {"one", "two"}},
      {"no final terminator", "one\r\ntwo", 2048, {"one", "two"}},
      {"cr at the very end", "one\r", 2048, {"one\r"}},
      {"empty lines", "\n\r\nx\n\n", 2048, {"", "", "x", ""}},
      // The rest of a line too long for the buffer is skipped, so each
      // call still answers one line.
      {"long line cut", "abcdefgh\nij\n", 4, {"abc", "ij"}},
      {"cut just before crlf", "abc\r\nd", 4, {"abc", "d"}},
      {"long last line", "ab\nabcdefgh", 4, {"ab", "abc"}},
      {"room for the terminator only", "abc\nd\n", 1, {"", ""}},
  };
  for (const Case& c : cases) {
    Write("lines.txt", c.bytes);
    GBufferedFile file;
    ASSERT_TRUE(file.Load(Path("lines.txt").c_str())) << c.name;
    EXPECT_FALSE(file.end) << c.name;
    EXPECT_EQ(file.GetSize(), static_cast<int32_t>(c.bytes.size())) << c.name;
    bool overran = false;
    EXPECT_EQ(ReadLines(file, c.length, &overran), c.lines) << c.name;
    EXPECT_FALSE(overran) << c.name;
    EXPECT_TRUE(file.end) << c.name;
  }
}

TEST_F(GBufferedFileTest, AnEmptyFileEndsAtTheFirstCall) {
  Write("empty.txt", "");
  GBufferedFile file;
  EXPECT_FALSE(file.end);
  ASSERT_TRUE(file.Load(Path("empty.txt").c_str()));
  EXPECT_FALSE(file.end);
  char buffer[16] = "untouched";
  file.FGets(buffer, sizeof(buffer));
  EXPECT_TRUE(file.end);
  EXPECT_STREQ(buffer, "");
}

TEST_F(GBufferedFileTest, LoadsArchiveMembersByAnyLetterCase) {
  // Long and repetitive, so the zip tool stores it compressed.
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "row " + std::to_string(i) + ",value\r\n";
  Write("source/data/simulation/policies.csv", text);
  MakeArchive("source", "mods/m.vqmod");
  MakeArchive("source", "mods/m.zip");
  for (const char* path :
       {"mods/m.vqmod/Data/Simulation/POLICIES.csv", "mods/M.zip/data/simulation/policies.csv"}) {
    GBufferedFile file;
    ASSERT_TRUE(file.Load(Path(path).c_str())) << path;
    EXPECT_EQ(file.GetSize(), static_cast<int32_t>(text.size())) << path;
    char line[2048];
    file.FGets(line, sizeof(line));
    EXPECT_STREQ(line, "row 0,value");
    int rows = 1;
    while (!file.end) {
      file.FGets(line, sizeof(line));
      ++rows;
    }
    EXPECT_EQ(rows, 2000) << path;
    EXPECT_STREQ(line, "row 1999,value");
  }
}

TEST_F(GBufferedFileTest, EveryFailedLoadLeavesItEmptyAtItsEndWithNothingOpen) {
  Write("good.txt", "line\n");
  Write("source/data/a.txt", "a");
  MakeArchive("source", "m.zip");
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0755), 0);
  // A sparse file just over 1 GiB costs no space.
  int fd = open(Path("huge.bin").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, static_cast<off_t>(GBufferedFile::MAX_FILE_SIZE) + 1), 0);
  close(fd);

  struct Case {
    const char* name;
    const char* path;  // relative; null for a null path
    std::string debugLine;
    std::string errorLine;
  };
  const Case cases[] = {
      {"null path", nullptr, "", "GBufferedFile invalid file path"},
      {"missing file", "none.txt", "GBufferedFile failed to open file [" + Path("none.txt") + "]",
       ""},
      {"missing member", "m.zip/data/b.txt",
       "GBufferedFile failed to open file [" + Path("m.zip/data/b.txt") + "]", ""},
      {"folder", "folder", "GBufferedFile failed to open file [" + Path("folder") + "]", ""},
      {"too large", "huge.bin", "", "GBufferedFile File size > 1 gig"},
  };
  for (const Case& c : cases) {
    GBufferedFile file;
    // A file loaded earlier must not linger behind a failed load.
    ASSERT_TRUE(file.Load(Path("good.txt").c_str()));
    int descriptors = OpenDescriptors();
    std::string path = c.path != nullptr ? Path(c.path) : "";
    EXPECT_FALSE(file.Load(c.path != nullptr ? path.c_str() : nullptr)) << c.name;
    EXPECT_TRUE(file.end) << c.name;
    EXPECT_EQ(file.GetSize(), 0) << c.name;
    EXPECT_EQ(OpenDescriptors(), descriptors) << c.name;
    if (!c.debugLine.empty()) {
      EXPECT_TRUE(DebugLogHas(c.debugLine)) << c.name;
    }
    if (!c.errorLine.empty()) {
      EXPECT_TRUE(ErrorLogHas(c.errorLine)) << c.name;
    }
    char buffer[8] = "x";
    file.FGets(buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "") << c.name;
    EXPECT_TRUE(file.end) << c.name;
  }
}

}  // namespace
