// Mod folders packed into ".pak" files and unpacked again, and hostile
// ".pak" files that must neither write outside their destination nor
// allocate what they announce.
#include "APP_WorkshopPacker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "GFile.h"
#include "GFileList.h"
#include "IniLoader.h"
#include "ModTestSupport.h"

namespace {

using modtest::ModFolderTest;
using Names = std::vector<std::string>;

// The value goes out low byte first, whatever the machine's own order. The cast to unsigned gives
// negative values a defined bit pattern to shift, so 258 becomes 02 01 00 00 and -1 becomes four
// FF bytes.
std::string Int32(int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(bits >> (8 * i)));
  return bytes;
}

// Both fields may hold zero bytes, since lengths are taken from size() and not from a terminator.
struct PakEntry {
  std::string name;
  std::string bytes;
};

// A well-formed ".pak" of the entries.
std::string Pak(const std::vector<PakEntry>& entries) {
  // The layout is the entry count, then every name, then every entry's data, each behind its own
  // four-byte length. One entry "a" holding "xy" takes 4 + (4 + 1) + (4 + 2) = 15 bytes.
  std::string pak = Int32(static_cast<int32_t>(entries.size()));
  for (const PakEntry& entry : entries)
    pak += Int32(static_cast<int32_t>(entry.name.size())) + entry.name;
  // Data blocks carry no name, so this loop must keep the order of the one above: the nth block
  // belongs to the nth name.
  for (const PakEntry& entry : entries)
    pak += Int32(static_cast<int32_t>(entry.bytes.size())) + entry.bytes;
  return pak;
}

// The entry names of a ".pak" as written.
Names PakNames(const std::string& pak) {
  // The step through uint8_t matters where char is signed: a byte of FF would otherwise widen to
  // FFFFFFFF and overwrite the higher bytes. Nothing checks the bounds here, so the pak must be
  // well formed.
  auto number = [&](size_t at) {
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i)
      bits |= static_cast<uint32_t>(static_cast<uint8_t>(pak[at + i])) << (8 * i);
    return static_cast<int32_t>(bits);
  };
  Names names;
  // The first name's length follows the four-byte count.
  size_t at = 4;
  for (int32_t i = 0; i < number(0); ++i) {
    const int32_t length = number(at);
    names.push_back(pak.substr(at + 4, static_cast<size_t>(length)));
    // Steps over the length and the name, so "top.txt" at offset 4 moves the next read to 4 + 4 +
    // 7 = 15. The data after the list is never reached.
    at += 4 + static_cast<size_t>(length);
  }
  return names;
}

// Every entry below the folder, files and folders, relative and sorted.
Names Tree(const std::string& folder) {
  // Each level returns names relative to its own folder, and the caller puts "sub/" in front, so
  // the result is relative to the outermost folder. Folders end in a slash, which tells an empty
  // folder from a file.
  Names names;
  GFileList files;
  files.AddFiles(folder + "/*");
  for (const std::string& file : files.names) names.push_back(file);
  GFileList folders;
  folders.AddDirectories(folder + "/*");
  for (const std::string& sub : folders.names) {
    names.push_back(sub + "/");
    for (const std::string& below : Tree(folder + "/" + sub)) names.push_back(sub + "/" + below);
  }
  // The sort makes the result independent of the order in which the directory is listed, so it can
  // be compared with a literal list.
  std::sort(names.begin(), names.end());
  return names;
}

class WorkshopPackerTest : public ModFolderTest {
 protected:
  APP_WorkshopPacker* packer_ = APP_GetWorkshopPacker();
};

TEST_F(WorkshopPackerTest, AFolderTreeRoundTripsByteForByte) {
  // The explicit length is needed because the literal starts with a zero byte and would otherwise
  // give an empty string. The loop then runs through all 256 byte values, as 7 shares no factor
  // with 256.
  std::string binary("\0\x01\xff\r\n", 5);
  for (int i = 0; i < 5000; ++i) binary += static_cast<char>(i * 7);
  Write(Install("mymod/top.txt"), "top\n");
  Write(Install("mymod/data/simulation/policies.csv"), binary);
  Write(Install("mymod/data/bitmaps/flags/flag.png"), "png");
  Write(Install("mymod/.hidden"), "left out");

  const std::string pak = packer_->PackFolder("mymod", "My Mod", "A small mod", "Me");
  ASSERT_EQ(pak, User("_temp/mymod.pak"));
  // Entries are named below the packed folder, the description last.
  Names names = PakNames(testsupport::ReadFile(pak));
  // Three visible files and the description; ".hidden" is not packed.
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names.back(), "data/mods/mymod.txt");
  names.pop_back();
  // Only the description's place at the end is fixed, so it is checked and removed before the rest
  // are sorted.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (Names{"data/bitmaps/flags/flag.png", "data/simulation/policies.csv", "top.txt"}));
  // The description is written for the mod support in its key order.
  IniLoader description;
  description.LoadSection("config", "data/mods/mymod.txt");
  Names keys;
  for (const auto& entry : description.GetEntries())
    keys.push_back(entry->key + "=" + entry->value);
  EXPECT_EQ(keys, (Names{"name=My Mod", "path=mymod", "guiname=My Mod", "author=Me",
                         "description=A small mod"}));

  ASSERT_TRUE(packer_->UnPackFile(pak, Temp("out")));
  EXPECT_EQ(Tree(Temp("out")),
            (Names{"data/", "data/bitmaps/", "data/bitmaps/flags/", "data/bitmaps/flags/flag.png",
                   "data/mods/", "data/mods/mymod.txt", "data/simulation/",
                   "data/simulation/policies.csv", "top.txt"}));
  for (const char* file : {"top.txt", "data/simulation/policies.csv", "data/bitmaps/flags/flag.png",
                           "data/mods/mymod.txt"}) {
    // rfind from position 0 is a test for a prefix. The description comes from the install
    // folder's own data/mods, while the other files, "data/simulation/policies.csv" among them,
    // come from below mymod.
    const std::string source =
        std::string(file).rfind("data/mods", 0) == 0 ? Install(file) : Install("mymod/") + file;
    EXPECT_EQ(testsupport::ReadFile(Temp("out/") + file), testsupport::ReadFile(source)) << file;
  }

  // An empty destination is the working folder.
  Write(Temp("elsewhere/keep"), "");
  testsupport::ScopedWorkingDir elsewhere(Temp("elsewhere"));
  ASSERT_TRUE(packer_->UnPackFile(pak, ""));
  EXPECT_EQ(testsupport::ReadFile(Temp("elsewhere/data/simulation/policies.csv")), binary);
}

TEST_F(WorkshopPackerTest, PackingFailsWholeOrNotAtAll) {
  Write(Install("empty/.only-hidden"), "");
  Write(Install("broken/a.txt"), "a");
  // A dangling link is listed like a file but cannot be opened, even by a user whom file
  // permissions do not stop.
  ASSERT_EQ(symlink(Temp("nowhere").c_str(), Install("broken/gone.txt").c_str()), 0);
  Write(Install("big/big.bin"), std::string(256 * 1024, 'x'));
  // clang-format off
  struct Given  { const char* path; bool diskFills; };
  // The entries are compared only for a packed case, and a null report means the log is not looked
  // at.
  struct Expect { bool packed; Names entries; const char* report; };
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                          path           fills     packed  entries                    report
    {"an empty folder packs its description",  {"empty",      false},   {true,  {"data/mods/empty.txt"},   nullptr}},
    {"a listed file that cannot be read",      {"broken",     false},   {false, {},                        "Missing file during packing"}},
    {"an absolute path",                       {"/tmp/x",     false},   {false, {},                        "failed to pack files into"}},
    {"a path out of the install folder",       {"../x",       false},   {false, {},                        "failed to pack files into"}},
    {"a path with a step back",                {"a\\..\\..\\x", false}, {false, {},                        "failed to pack files into"}},
    {"a disk that fills",                      {"big",        true},    {false, {},                        "failed to pack files into"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string pak;
    {
      // The 256 KiB file cannot fit under 64 KiB, while the other cases get 1 GiB, far more than
      // they write. The block ends the limit before the checks below run.
      testsupport::FileSizeLimit limit(c.given.diskFills ? 64 * 1024 : 1u << 30);
      ASSERT_TRUE(limit.ok());
      pak = packer_->PackFolder(c.given.path, "name", "text", "author");
    }
    // An empty path is how PackFolder signals failure. The descriptions of "broken" and "big"
    // still remain in data/mods afterwards, so a failed pack takes back the ".pak" but not the
    // description.
    EXPECT_EQ(pak.empty(), !c.expect.packed);
    if (c.expect.packed) {
      EXPECT_EQ(PakNames(testsupport::ReadFile(pak)), c.expect.entries);
    }
    if (c.expect.report != nullptr) {
      EXPECT_NE(DebugLog().find(std::string("\"Error\": ") + c.expect.report), std::string::npos);
    }
  }
  // Nothing but the one good ".pak" is left in the packer's folder.
  EXPECT_EQ(Tree(User("_temp")), (Names{"empty.pak"}));
  // A refused path writes no description either.
  EXPECT_EQ(Tree(Install("data")),
            (Names{"mods/", "mods/big.txt", "mods/broken.txt", "mods/empty.txt"}));
}

TEST_F(WorkshopPackerTest, AnEmptyPakUnpacksNothing) {
  // A count of zero with nothing after it is a complete pak, so unpacking succeeds, whereas a
  // missing file fails and is reported.
  Write(Temp("empty.pak"), Int32(0));
  EXPECT_TRUE(packer_->UnPackFile(Temp("empty.pak"), Temp("out")));
  EXPECT_TRUE(Tree(Temp("out")).empty());
  EXPECT_FALSE(packer_->UnPackFile(Temp("missing.pak"), Temp("out")));
  EXPECT_NE(DebugLog().find("Failed to unpack " + Temp("missing.pak")), std::string::npos);
}

TEST_F(WorkshopPackerTest, HostilePaksWriteNothing) {
  const int32_t kMost = std::numeric_limits<int32_t>::max();
  const PakEntry good = {"first.txt", "fine"};
  // The list and data of the good entry are kept apart so that a case can put a broken second
  // entry after either one. The 9 and the 4 are the lengths of "first.txt" and "fine".
  const std::string goodList = Int32(9) + good.name;
  const std::string goodData = Int32(4) + good.bytes;
  // clang-format off
  const struct { const char* what; std::string pak; } kCases[] = {
    {"an absolute name",              Pak({good, {"/abs.txt", "x"}})},
    {"a step out",                    Pak({good, {"../x", "x"}})},
    {"a step out below a folder",     Pak({good, {"a/../../x", "x"}})},
    {"a step out with backslashes",   Pak({good, {"..\\x", "x"}})},
    {"an empty name",                 Pak({good, {"", "x"}})},
    {"a name naming a folder",        Pak({good, {"sub/", "x"}})},
    {"a name with a zero byte",       Pak({good, {std::string("a\0b", 3), "x"}})},
    {"a 2048-byte name",              Pak({good, {std::string(2048, 'n'), "x"}})},
    {"a negative name length",        Int32(2) + goodList + Int32(-1)},
    {"2^31-1 entries",                Int32(kMost) + goodList},
    {"a negative size",               Int32(2) + goodList + Int32(1) + "x" + goodData + Int32(-5)},
    {"a size past the end",           Int32(2) + goodList + Int32(1) + "x" + goodData + Int32(kMost) + "xx"},
    {"a list cut short",              Int32(2) + goodList + Int32(4) + "ab"},
    {"data cut short",                Int32(2) + goodList + Int32(1) + "x" + goodData + Int32(3) + "x"},
    {"a symbolic link in the way",    Pak({good, {"link/evil.txt", "x"}})},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A new root for each case keeps one case's files out of the next one's tree. The destination
    // sits one level down, so "../x" or "a/../../x" would land at root/x, where the listing shows
    // it.
    testsupport::TempDir root;
    const std::string dest = root / "dest";
    Write(root / "outside/keep", "");
    Write(dest + "/keep", "");
    // A write through "link/evil.txt" would appear as outside/evil.txt. The listing expects the
    // link as "dest/link" with no slash, as it is not entered as a folder.
    ASSERT_EQ(symlink((root / "outside").c_str(), (dest + "/link").c_str()), 0);
    Write(root / "hostile.pak", c.pak);

    // In most cases the fault lies in the second entry, so the whole pak has to be checked before
    // the first file is written; unpacking while reading would already have left first.txt behind.
    EXPECT_FALSE(packer_->UnPackFile(root / "hostile.pak", dest));
    EXPECT_NE(DebugLog().find("Failed to unpack " + (root / "hostile.pak")), std::string::npos);
    // Not even the good first entry is written.
    EXPECT_EQ(Tree(root.Path()), (Names{"dest/", "dest/keep", "dest/link", "hostile.pak",
                                        "outside/", "outside/keep"}));
  }
}

}  // namespace
