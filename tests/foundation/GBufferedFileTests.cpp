// Whole-file loading and the line reader, on disk files and archive members.
#include "GBufferedFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <initializer_list>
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

uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A zip of one stored (uncompressed) member, written byte by byte, whose
// tables say the member unpacks to `declared` bytes, whatever it holds.
std::string StoredZip(const std::string& name, const std::string& data, uint32_t declared) {
  std::string zip;
  auto u16 = [&zip](std::initializer_list<uint32_t> values) {
    for (uint32_t value : values) {
      zip += static_cast<char>(value & 0xFF);
      zip += static_cast<char>((value >> 8) & 0xFF);
    }
  };
  auto u32 = [&u16](std::initializer_list<uint32_t> values) {
    for (uint32_t value : values) u16({value & 0xFFFF, value >> 16});
  };
  const uint32_t crc = Crc32(data);
  const uint32_t stored = static_cast<uint32_t>(data.size());
  const uint32_t nameBytes = static_cast<uint32_t>(name.size());
  const uint32_t dosDate = (1 << 5) | 1;  // 1 January 1980
  // Local header (signature; version, flags, method "stored", time, date;
  // checksum and sizes; name and extra lengths), then the member's bytes.
  u32({0x04034b50});
  u16({20, 0, 0, 0, dosDate});
  u32({crc, stored, declared});
  u16({nameBytes, 0});
  zip += name + data;
  // The central directory, which the reader takes the size from: the same
  // fields after a "made by" version, then comment length, disk, attributes
  // and the local header's offset.
  const uint32_t directory = static_cast<uint32_t>(zip.size());
  u32({0x02014b50});
  u16({20, 20, 0, 0, 0, dosDate});
  u32({crc, stored, declared});
  u16({nameBytes, 0, 0, 0, 0});
  u32({0, 0});
  zip += name;
  const uint32_t directoryBytes = static_cast<uint32_t>(zip.size()) - directory;
  // End of the central directory: one entry, and where the directory lies.
  u32({0x06054b50});
  u16({0, 0, 1, 1});
  u32({directoryBytes, directory});
  u16({0});
  return zip;
}

// A member's size is whatever its archive declares: a hundred-byte archive
// may claim a gigabyte. Past the limit the member is refused before anything
// is reserved for it, with one report; an honest member still reads.
TEST_F(GBufferedFileTest, AnArchiveMemberDeclaringTooMuchIsRefusedUpFront) {
  constexpr uint32_t kLimit = GBufferedFile::kMaxArchiveMemberBytes;
  const std::string refused = "GBufferedFile archive member declares more than 256 MiB [";
  // clang-format off
  struct Given  { uint32_t declared; };
  struct Expect { bool loads; bool refused; };
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                  declared        loads  refused
    {"an honest member",              {5},            {true,  false}},
    {"one byte past the limit",       {kLimit + 1},   {false, true}},
    {"a gigabyte",                    {1u << 30},     {false, true}},
    {"past the reader's int",         {0xFFFFFFFFu},  {false, true}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    const std::string zip = StoredZip("a.txt", "hello", c.given.declared);
    ASSERT_LT(zip.size(), 144u);
    Write("hostile.zip", zip);
    const size_t logged = ErrorLog().size();
    const std::string path = Path("hostile.zip/a.txt");
    GBufferedFile file;
    EXPECT_EQ(file.Load(path.c_str()), c.expect.loads) << c.what;
    if (c.expect.loads) {
      char line[16];
      file.FGets(line, sizeof(line));
      EXPECT_STREQ(line, "hello") << c.what;
    }
    const std::string errors = ErrorLog().substr(logged);
    const size_t first = errors.find(refused + path + "]");
    EXPECT_EQ(first != std::string::npos, c.expect.refused) << c.what << "\n" << errors;
    if (c.expect.refused) {
      EXPECT_EQ(errors.find(refused, first + 1), std::string::npos) << c.what;
      // Nothing further was tried: no allocation, no read.
      EXPECT_EQ(errors.find("Failed to allocate"), std::string::npos) << c.what;
      EXPECT_EQ(errors.find("failed to read"), std::string::npos) << c.what;
    }
  }
}

TEST_F(GBufferedFileTest, LinesEndAtLfOrCrLfAndKeepALoneCr) {
  // clang-format off
  struct Given  { std::string bytes; int buffer; };
  struct Expect { std::vector<std::string> lines; };
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                bytes             buffer    lines
    {"crlf and lone cr",             {"a\r\nb\rc\n",    2048},   {{"a", "b\rc"}}},
    {"lf only",                      {"one\ntwo\n",     2048},   {{"one", "two"}}},
    {"crlf only",                    {"one\r\ntwo\r\n", 2048},   {{"one", "two"}}},
    {"no final terminator",          {"one\r\ntwo",     2048},   {{"one", "two"}}},
    {"cr at the very end",           {"one\r",          2048},   {{"one\r"}}},
    {"empty lines",                  {"\n\r\nx\n\n",    2048},   {{"", "", "x", ""}}},
    // The rest of a line too long for the buffer is skipped, so each call still answers one line.
    {"long line cut",                {"abcdefgh\nij\n", 4},      {{"abc", "ij"}}},
    {"cut just before crlf",         {"abc\r\nd",       4},      {{"abc", "d"}}},
    {"long last line",               {"ab\nabcdefgh",   4},      {{"ab", "abc"}}},
    {"room for the terminator only", {"abc\nd\n",       1},      {{"", ""}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    Write("lines.txt", c.given.bytes);
    GBufferedFile file;
    ASSERT_TRUE(file.Load(Path("lines.txt").c_str())) << c.what;
    EXPECT_FALSE(file.end) << c.what;
    EXPECT_EQ(file.GetSize(), static_cast<int32_t>(c.given.bytes.size())) << c.what;
    bool overran = false;
    EXPECT_EQ(ReadLines(file, c.given.buffer, &overran), c.expect.lines) << c.what;
    EXPECT_FALSE(overran) << c.what;
    EXPECT_TRUE(file.end) << c.what;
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

  auto opened = [this](const char* path) {
    return "GBufferedFile failed to open file [" + Path(path) + "]";
  };
  // A path is relative to the test's folder; null passes a null path.
  // clang-format off
  struct Given  { const char* path; };
  struct Expect { std::string debugLine, errorLine; };
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                  path                  debug line                  error line
    {"null path",      {nullptr},            {"",                         "GBufferedFile invalid file path"}},
    {"missing file",   {"none.txt"},         {opened("none.txt"),         ""}},
    {"missing member", {"m.zip/data/b.txt"}, {opened("m.zip/data/b.txt"), ""}},
    {"folder",         {"folder"},           {opened("folder"),           ""}},
    {"too large",      {"huge.bin"},         {"",                         "GBufferedFile File size > 1 gig"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    GBufferedFile file;
    // A file loaded earlier must not linger behind a failed load.
    ASSERT_TRUE(file.Load(Path("good.txt").c_str()));
    int descriptors = OpenDescriptors();
    std::string path = c.given.path != nullptr ? Path(c.given.path) : "";
    EXPECT_FALSE(file.Load(c.given.path != nullptr ? path.c_str() : nullptr)) << c.what;
    EXPECT_TRUE(file.end) << c.what;
    EXPECT_EQ(file.GetSize(), 0) << c.what;
    EXPECT_EQ(OpenDescriptors(), descriptors) << c.what;
    if (!c.expect.debugLine.empty()) {
      EXPECT_TRUE(DebugLogHas(c.expect.debugLine)) << c.what;
    }
    if (!c.expect.errorLine.empty()) {
      EXPECT_TRUE(ErrorLogHas(c.expect.errorLine)) << c.what;
    }
    char buffer[8] = "x";
    file.FGets(buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "") << c.what;
    EXPECT_TRUE(file.end) << c.what;
  }
}

}  // namespace
