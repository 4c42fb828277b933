// The add-on bar's list without a window: a value split into a package's
// fields, the list file read in order, and the installed test against real
// marker files on disk and inside real mod archives found by the shell's
// own mod scan.
#include "GUI_DLCBar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../ModTestSupport.h"
#include "APP_ModSupport.h"
#include "GUI_Host.h"
#include "TestSupport.h"

namespace {

using modtest::Description;
using modtest::ModFolderTest;

// Splitting one value: the six fields, quotes grouping, blanks, missing
// and surplus fields.
TEST(DLCPackageTest, AValueSplitsIntoItsFields) {
  struct Fields {
    const char* id;
    const char* name;
    const char* icon;
    const char* address;
    const char* extra;
    int32_t number;
  };
  // clang-format off
  const struct { const char* what; const char* value; Fields expect; } kCases[] = {
    // what                                   value
    //                                          id       name               icon          address                     extra   number
    {"all six fields",                         "harbour,Harbour Lights,harbour.dds,https://example.org/h,kept,42",
                                               {"harbour", "Harbour Lights", "harbour.dds", "https://example.org/h", "kept", 42}},
    {"quotes keep commas in a field",          "harbour,\"Lights, Camera\",a.dds,\"https://example.org/?a=1,2\",x,5",
                                               {"harbour", "Lights, Camera", "a.dds", "https://example.org/?a=1,2", "x", 5}},
    {"trailing blanks, CR and LF go",          "harbour  ,Lights \r,a.dds\n,https://example.org/ ,x  , 7 \r\n",
                                               {"harbour", "Lights", "a.dds", "https://example.org/", "x", 7}},
    {"a leading blank stays",                  "harbour, Lights,a.dds",
                                               {"harbour", " Lights", "a.dds", "", "", 0}},
    {"missing fields are empty and 0",         "harbour,Lights",
                                               {"harbour", "Lights", "", "", "", 0}},
    {"an empty value",                         "",
                                               {"", "", "", "", "", 0}},
    {"empty fields between commas",            ",,a.dds,,,3",
                                               {"", "", "a.dds", "", "", 3}},
    {"a number that is not one reads 0",       "a,b,c,d,e,many",
                                               {"a", "b", "c", "d", "e", 0}},
    {"fields past the sixth are ignored",      "a,b,c,d,e,1,f,g",
                                               {"a", "b", "c", "d", "e", 1}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const SIM_DLCPackage package = GUI_DLCBar::ParsePackage(c.value);
    EXPECT_EQ(package.Id, c.expect.id);
    EXPECT_EQ(package.Name, c.expect.name);
    EXPECT_EQ(package.IconTexture, c.expect.icon);
    EXPECT_EQ(package.StoreAddress, c.expect.address);
    EXPECT_EQ(package.Extra, c.expect.extra);
    EXPECT_EQ(package.ExtraNumber, c.expect.number);
    EXPECT_FALSE(package.Installed);
    EXPECT_TRUE(package.Unused1.empty() && package.Unused2.empty());
  }
}

// A value keeps at most 2047 bytes, cut where no character is split: the
// two bytes of an "é" that would straddle the bound both go, and what lay
// beyond (a fifth and a sixth field) is never read.
TEST(DLCPackageTest, ALongValueIsCutAtACharacterBoundary) {
  const std::string head = "long,Long Pack,long.dds,";
  std::string address = "https://example.org/";
  address += std::string(GUI_DLCBar::kValueBytes - 1 - head.size() - address.size(), 'a');
  std::string value = head + address;
  ASSERT_EQ(value.size(), GUI_DLCBar::kValueBytes - 1);
  while (value.size() < 3000) value += "\xC3\xA9";  // é
  value += ",beyond,9";
  ASSERT_GT(value.size(), 3000u);

  const SIM_DLCPackage package = GUI_DLCBar::ParsePackage(value);
  EXPECT_EQ(package.Id, "long");
  EXPECT_EQ(package.StoreAddress.size(), address.size());
  EXPECT_TRUE(package.StoreAddress == address);
  EXPECT_EQ(package.Extra, "");
  EXPECT_EQ(package.ExtraNumber, 0);
}

// The list file in a folder of its own, made the install folder.
class DLCListTest : public ::testing::Test {
 protected:
  testsupport::TempDir install_;
  testsupport::ScopedWorkingDir working_{install_.Path()};
};

TEST_F(DLCListTest, TheListIsReadInFileOrderFromItsSection) {
  const std::string longLine = "big = big,Big," + std::string(3000, 'x') + "\n";
  // clang-format off
  const struct { const char* what; std::string file; std::vector<std::string> ids; } kCases[] = {
    {"no file",                        "",                                                  {}},
    {"an empty section",               "[dlc]\n",                                           {}},
    {"keys are free, file order holds",
                                       "[dlc]\nz = zeta,Z\na = alpha,A\nm = mu,M\n",        {"zeta", "alpha", "mu"}},
    {"a key twice gives two packages", "[dlc]\np = one,One\np = two,Two\n",                 {"one", "two"}},
    {"comment lines are no packages",  "[dlc]\n// id,name,icon,address\na = alpha,A\n",    {"alpha"}},
    {"other sections are not read",    "[mods]\nx = mod,M\n[dlc]\na = alpha,A\n[more]\ny = y,Y\n",
                                                                                            {"alpha"}},
    {"another section's name alone",   "[DLC]\na = alpha,A\n",                              {}},
    {"a line past the bound is cut",   "[dlc]\n" + longLine + "a = alpha,A\n",              {"big", "alpha"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::remove(GUI_DLCBar::kListFile);
    if (!c.file.empty()) {
      ASSERT_TRUE(testsupport::WriteFile(install_ / "data/dlc.txt", c.file));
    }
    std::vector<std::string> ids;
    for (const SIM_DLCPackage& package : GUI_DLCBar::ReadDLCList()) {
      ids.push_back(package.Id);
      EXPECT_LE(package.IconTexture.size(), GUI_DLCBar::kValueBytes);
    }
    EXPECT_EQ(ids, c.ids);
  }
}

// The three packages the window tests and the main menu's benchmark show.
TEST_F(DLCListTest, TheSharedFixtureHoldsThreePackagesTheSecondInstalled) {
  const std::string fixture = testsupport::FixturePath("addons/data/");
  for (const char* file : {"dlc.txt", "installs/ballotbox.txt"})
    ASSERT_TRUE(testsupport::WriteFile(install_ / (std::string("data/") + file),
                                       testsupport::ReadFile(fixture + file)));
  const std::vector<SIM_DLCPackage> packages = GUI_DLCBar::ReadDLCList();
  ASSERT_EQ(packages.size(), 3u);
  // clang-format off
  const struct { const char* id; const char* name; const char* icon; const char* address; bool installed; } kExpect[] = {
    {"stormcoast", "Storm Coast", "newturn_economy.jpg", "https://example.org/store/storm-coast", false},
    {"ballotbox",  "Ballot Box",  "newturn_vote.jpg",    "https://example.org/store/ballot-box",  true},
    {"citylights", "City Lights", "cityscape.jpg",       "https://example.org/store/city-lights", false},
  };
  // clang-format on
  for (size_t i = 0; i < packages.size(); ++i) {
    SCOPED_TRACE(kExpect[i].id);
    EXPECT_EQ(packages[i].Id, kExpect[i].id);
    EXPECT_EQ(packages[i].Name, kExpect[i].name);
    EXPECT_EQ(packages[i].IconTexture, kExpect[i].icon);
    EXPECT_EQ(packages[i].StoreAddress, kExpect[i].address);
    EXPECT_EQ(packages[i].Installed, kExpect[i].installed);
    EXPECT_EQ(packages[i].ExtraNumber, static_cast<int32_t>(i + 1));
  }
}

// The shell's answer: every mod its scan found, enabled or not.
class ScannedModsHost : public GUI_Host {
 public:
  std::vector<std::string> ModConfigFiles() const override {
    return APP_GetModSupport()->ModConfigFiles;
  }
};

class DLCInstalledTest : public ModFolderTest {
 protected:
  void SetUp() override {
    ModFolderTest::SetUp();
    GUI_SetHost(&host_);
  }
  void TearDown() override {
    GUI_SetHost(nullptr);
    ModFolderTest::TearDown();
  }
  // A mod archive holding its description and the given markers.
  void ArchiveMod(const std::string& archive, const std::string& name,
                  const std::vector<std::string>& markers) {
    modtest::Members members = {{"data/mods/" + name + ".txt", Description(name, "content")}};
    for (const std::string& marker : markers) members[marker] = "bought";
    Zip(archive, members);
  }

  ScannedModsHost host_;
};

// Where a package's marker lies decides whether it counts as installed:
// the install folder and any mod archive count, a mod's folder does not.
TEST_F(DLCInstalledTest, AMarkerOnDiskOrInAnyModArchiveCounts) {
  Write(Install("data/installs/ondisk.txt"), "");
  Write(Install("data/installs/OtherCase.TXT"), "");
  ArchiveMod(Install("data/mods/offzip.zip"), "offzip", {"data/installs/inzip.txt"});
  ArchiveMod(User("mods/offvq.vqmod"), "offvq", {"data/installs/invqmod.txt"});
  ArchiveMod(Install("data/mods/onzip.zip"), "onzip", {"data/installs/inenabledzip.txt"});
  // The scan lists "Caps.VQMOD" as "Caps.vqmod".
  ArchiveMod(Install("data/mods/Caps.VQMOD"), "caps", {"data/installs/incaps.txt"});
  // A mod in a folder, its marker where an archive's would be.
  Write(Install("data/mods/folder.txt"), Description("folder", "mods/folder"));
  Write(Install("mods/folder/data/installs/infolder.txt"), "");
  // Beside the installs folder, reached only by climbing out of it.
  Write(Install("outside.txt"), "");
  Write(Install("data/outside.txt"), "");

  APP_ModSupport* mods = APP_GetModSupport();
  mods->DisableMod("offzip");
  mods->DisableMod("offvq");
  ASSERT_FALSE(mods->IsEnabled("offzip"));
  ASSERT_FALSE(mods->IsEnabled("offvq"));
  ASSERT_TRUE(mods->IsEnabled("onzip"));
  ASSERT_TRUE(mods->IsEnabled("folder"));
  ASSERT_EQ(mods->ModConfigFiles.size(), 5u);

  // clang-format off
  const struct { const char* what; const char* id; bool installed; } kCases[] = {
    {"no marker anywhere",                    "nowhere",         false},
    {"a marker on disk",                      "ondisk",          true},
    {"a marker on disk in other letters",     "othercase",       true},
    {"a marker in a disabled mod's zip",      "inzip",           true},
    {"a marker in a disabled mod's vqmod",    "invqmod",         true},
    {"a marker in an enabled mod's zip",      "inenabledzip",    true},
    {"a marker in an archive in capitals",    "incaps",          true},
    {"a marker in a mod's folder",            "infolder",        false},
    {"an id that climbs out of the folder",   "../../outside",   false},
    {"an id that climbs one folder",          "../outside",      false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GUI_DLCBar::IsInstalled(c.id), c.installed);
  }
  // The archive test alone: the path inside the archive, whatever the mod's
  // state, and no folder mod.
  EXPECT_TRUE(GUI_DLCBar::FindZIPDLC("data/installs/inzip.txt"));
  EXPECT_TRUE(GUI_DLCBar::FindZIPDLC("data/mods/offvq.txt"));
  EXPECT_FALSE(GUI_DLCBar::FindZIPDLC("data/installs/infolder.txt"));
  EXPECT_FALSE(GUI_DLCBar::FindZIPDLC("data/installs/ondisk.txt"));
}

}  // namespace
