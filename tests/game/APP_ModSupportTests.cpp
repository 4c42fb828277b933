// The mods found on disk and in real archives, switched on and off, read by
// the data readers through the settings, and archives dropped on the window.
#include "APP_ModSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GFile.h"
#include "GFileList.h"
#include "GUI_PolicySliderConfig.h"
#include "GUI_PolicySliderManager.h"
#include "IniLoader.h"
#include "ModTestSupport.h"
#include "SIM_ThreadManager.h"

namespace {

using modtest::Description;
using modtest::Members;
using modtest::ModFolderTest;
using Names = std::vector<std::string>;

bool Has(const Names& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class ModSupportTest : public ModFolderTest {
 protected:
  // A mod on disk: its description in the install folder's "data/mods" and
  // its folder (with a picture folder) beside it.
  void DiskMod(const std::string& file, const std::string& name, const std::string& path) {
    Write(Install("data/mods/" + file), Description(name, path));
    Write(Install(path + "/data/bitmaps/flags/flag.png"), "png");
  }
  // An archive mod whose data lies under "content".
  void ArchiveMod(const std::string& archive, const std::string& name, bool folderEntries = true) {
    Zip(archive,
        {{"data/mods/" + name + ".txt", Description(name, "content")},
         {"content/data/bitmaps/icons/icon.png", "png"}},
        folderEntries);
  }
};

TEST_F(ModSupportTest, TheScanListsModsInLoadOrderForEveryReader) {
  DiskMod("disk.txt", "disk", "mods/disk");
  // The install folder's ".zip" is made without folder entries: its picture
  // folders are found from its members' paths.
  ArchiveMod(Install("data/mods/ia.zip"), "ia", false);
  ArchiveMod(Install("data/mods/ib.vqmod"), "ib");
  ArchiveMod(User("mods/ua.zip"), "ua");
  Zip(User("mods/ub.vqmod"),
      {{"data/mods/ub.txt", Description("ub", "content")},
       {"content/data/simulation/sliders.csv", "Slider,Type\n#,gaps,DISCRETE,3,Low,,High\n"}});
  Write(Install("data/simulation/sliders.csv"), "Slider,Type\n#,tax,DISCRETE,3,Low,Mid,High\n");

  APP_InitModSupport();
  APP_ModSupport* mods = APP_GetModSupport();
  const std::string ua = User("mods/ua.zip");
  const std::string ub = User("mods/ub.vqmod");
  EXPECT_EQ(mods->ModFolders,
            (Names{"mods/disk", "data/mods/ia.zip/content", "data/mods/ib.vqmod/content",
                   ua + "/content", ub + "/content"}));
  EXPECT_EQ(mods->ModConfigFiles, (Names{"data/mods/disk.txt", "data/mods/ia.zip/data/mods/ia.txt",
                                         "data/mods/ib.vqmod/data/mods/ib.txt",
                                         ua + "/data/mods/ua.txt", ub + "/data/mods/ub.txt"}));
  EXPECT_EQ(mods->GetEnabledNames(), (Names{"disk", "ia", "ib", "ua", "ub"}));

  // The settings answer with copies of the same.
  EXPECT_EQ(GetSettings()->ModFolders(), mods->ModFolders);
  EXPECT_TRUE(GetSettings()->IsModEnabled("ub"));
  EXPECT_FALSE(GetSettings()->IsModEnabled("UB"));
  // So a reader finds a mod's table inside its archive.
  EXPECT_NE(GUI_GetPolicySliders()->GetConfig("gaps"), nullptr);

  // The game's pictures come first, then each enabled mod's with its
  // subfolders, archives included.
  const Names& bitmaps = GEngine::GetEngine()->GetBitmapDirectories();
  ASSERT_FALSE(bitmaps.empty());
  EXPECT_EQ(bitmaps.front(), "data/bitmaps");
  for (const char* folder :
       {"mods/disk/data/bitmaps", "mods/disk/data/bitmaps/flags",
        "data/mods/ia.zip/content/data/bitmaps", "data/mods/ia.zip/content/data/bitmaps/icons"})
    EXPECT_TRUE(Has(bitmaps, folder)) << folder;
}

TEST_F(ModSupportTest, OnlyArchivesWithADescriptionInDataModsAreListed) {
  // clang-format off
  struct Given  { const char* archive; const char* member; const char* bytes; };
  struct Expect { bool listed; };
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                archive           member              bytes (null: a real zip)   listed
    {"a description in an upper-case folder",        {"mods/up.zip",    "DATA/MODS/up.txt", nullptr},                  {true }},
    {"a description ending in upper-case TXT",       {"mods/tx.zip",    "data/mods/tx.TXT", nullptr},                  {false}},
    {"no description at all",                        {"mods/none.zip",  "data/other.txt",   nullptr},                  {false}},
    {"not an archive",                               {"mods/bad.zip",   nullptr,            "PK\x03\x04 not a zip"},   {false}},
    {"an archive cut short",                         {"mods/cut.vqmod", nullptr,            "cut"},                    {false}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    const std::string archive = User(c.given.archive);
    if (c.given.member != nullptr) Zip(archive, {{c.given.member, Description("m", "")}});
    if (c.given.bytes != nullptr) Write(archive, c.given.bytes);
  }
  // A whole archive cut in half.
  Zip(Temp("whole.zip"), {{"data/mods/cut.txt", Description("cut", "")}});
  const std::string whole = testsupport::ReadFile(Temp("whole.zip"));
  Write(User("mods/cut.vqmod"), whole.substr(0, whole.size() / 2));
  // Folders in the user's mods folder are no mods, whatever their name.
  Write(User("mods/folder/data/mods/f.txt"), Description("f", ""));
  Write(User("mods/folder.zip/data/mods/f.txt"), Description("f", ""));

  APP_ModSupport* mods = APP_GetModSupport();
  for (const auto& c : kCases) {
    const std::string archive = User(c.given.archive);
    const bool listed =
        std::any_of(mods->ModConfigFiles.begin(), mods->ModConfigFiles.end(),
                    [&](const std::string& config) { return config.rfind(archive + "/", 0) == 0; });
    EXPECT_EQ(listed, c.expect.listed) << c.what;
    const std::string line = "No mod config text file found in " + archive + "/data/mods";
    EXPECT_EQ(DebugLogHas(line), !c.expect.listed) << c.what;
  }
  EXPECT_EQ(mods->ModConfigFiles, (Names{User("mods/up.zip/DATA/MODS/up.txt")}));
}

TEST_F(ModSupportTest, SwitchingModsOffAndOnByName) {
  // Two mods on disk share a name; one more by another name.
  DiskMod("twin1.txt", "twin", "mods/one");
  DiskMod("twin2.txt", "twin", "mods/two");
  ArchiveMod(User("mods/solo.zip"), "solo");
  APP_ModSupport* mods = APP_GetModSupport();
  const std::string status = User("mod_status.ini");
  ASSERT_EQ(mods->ModFolders.size(), 3u);

  // Turning on a name that is not off writes nothing.
  mods->EnableMod("twin");
  EXPECT_FALSE(GFile::FileExists(status));

  // One name turns both off; both stay listed for the mods screen.
  mods->DisableMod("twin");
  EXPECT_EQ(mods->ModFolders, (Names{User("mods/solo.zip") + "/content"}));
  EXPECT_EQ(mods->ModConfigFiles.size(), 3u);
  EXPECT_FALSE(mods->IsEnabled("twin"));
  EXPECT_EQ(testsupport::ReadFile(status), "[disabled]\nmod1 = twin\n\n");

  mods->DisableMod("solo");
  EXPECT_TRUE(mods->ModFolders.empty());
  mods->EnableMod("twin");
  EXPECT_EQ(mods->ModFolders, (Names{"mods/one", "mods/two"}));
  EXPECT_EQ(testsupport::ReadFile(status), "[disabled]\nmod1 = solo\n\n");
  EXPECT_EQ(mods->GetDisabledNames(), (Names{"solo"}));
}

TEST_F(ModSupportTest, TheDisabledNamesSurviveARestart) {
  // 254 letters and 23 two-byte letters: the cut at 255 bytes would split
  // the first two-byte letter, so it goes whole.
  std::string longName(254, 'a');
  for (int i = 0; i < 23; ++i) longName += "\xC3\xA9";
  ASSERT_EQ(longName.size(), 300u);
  Zip(User("mods/long.zip"), {{"data/mods/long.txt", Description(longName, "content")}});

  APP_ModSupport* mods = APP_GetModSupport();
  ASSERT_TRUE(mods->IsEnabled(longName));
  mods->DisableMod("a/b");
  mods->DisableMod("/lead");
  mods->DisableMod(longName);
  mods->DisableMod("[bracket");
  EXPECT_FALSE(mods->IsEnabled(longName));
  const std::string cut(254, 'a');
  EXPECT_EQ(testsupport::ReadFile(User("mod_status.ini")),
            "[disabled]\nmod1 = a/b\nmod2 = /lead\nmod3 = " + cut + "\nmod4 = [bracket\n\n");

  // The next run reads the same names, and the long one is still off.
  APP_ReleaseModSupport();
  mods = APP_GetModSupport();
  EXPECT_EQ(mods->GetDisabledNames(), (Names{"a/b", "/lead", cut, "[bracket"}));
  EXPECT_FALSE(mods->IsEnabled(longName));
  EXPECT_TRUE(mods->ModFolders.empty());
  mods->EnableMod(longName);
  EXPECT_TRUE(mods->IsEnabled(longName));
}

// Names a key could not carry: each, switched off, is still off after a
// restart, and every other mod stays on.
TEST_F(ModSupportTest, AnyNameSwitchedOffStaysOffAfterARestart) {
  // clang-format off
  const struct { const char* what; const char* name; } kCases[] = {
    {"an equals sign inside",      "left=right"},
    {"a leading equals sign",      "=first"},
    {"a leading slash",            "/rooted"},
    {"a leading comment",          "//note"},
    {"a leading bracket",          "[section]"},
    {"blanks around it",           "  padded  "},
    {"a leading double quote",     "\"quoted"},
    {"quotes at both ends",        "\"both\""},
    {"a semicolon and a hash",     ";x # y"},
  };
  // clang-format on
  int i = 0;
  for (const auto& c : kCases) {
    // The description quotes the name so its blanks survive.
    Zip(User("mods/m" + std::to_string(++i) + ".zip"),
        {{"data/mods/m.txt",
          std::string("[config]\nname = \"") + c.name + "\"\npath = content\nguiname = x\n\n"}});
  }
  Zip(User("mods/zz_plain.zip"), {{"data/mods/m.txt", Description("plain", "content")}});
  APP_ModSupport* mods = APP_GetModSupport();
  for (const auto& c : kCases) ASSERT_TRUE(mods->IsEnabled(c.name)) << c.what;
  for (const auto& c : kCases) mods->DisableMod(c.name);

  APP_ReleaseModSupport();
  mods = APP_GetModSupport();
  for (const auto& c : kCases) EXPECT_FALSE(mods->IsEnabled(c.name)) << c.what;
  EXPECT_TRUE(mods->IsEnabled("plain"));
  EXPECT_EQ(mods->ModFolders, (Names{User("mods/zz_plain.zip") + "/content"}));
  EXPECT_EQ(mods->GetDisabledNames().size(), sizeof(kCases) / sizeof(kCases[0]));

  // And each comes back on by itself.
  for (const auto& c : kCases) {
    mods->EnableMod(c.name);
    APP_ReleaseModSupport();
    mods = APP_GetModSupport();
    EXPECT_TRUE(mods->IsEnabled(c.name)) << c.what;
  }
  EXPECT_EQ(mods->ModFolders.size(), sizeof(kCases) / sizeof(kCases[0]) + 1);
}

// A status file written before the names became values still loads: its
// keys are the names switched off. The next save writes the new form.
TEST_F(ModSupportTest, AnOlderStatusFileStillLoads) {
  ArchiveMod(User("mods/a.zip"), "alpha");
  ArchiveMod(User("mods/b.zip"), "beta");
  ArchiveMod(User("mods/c.zip"), "gamma");
  Write(User("mod_status.ini"), "[config]\nalpha\n [beta\n\n");
  Zip(User("mods/d.zip"), {{"data/mods/d.txt", Description("[beta", "content")}});
  APP_ModSupport* mods = APP_GetModSupport();
  EXPECT_EQ(mods->GetDisabledNames(), (Names{"alpha", "[beta"}));
  EXPECT_FALSE(mods->IsEnabled("alpha"));
  EXPECT_FALSE(mods->IsEnabled("[beta"));
  EXPECT_TRUE(mods->IsEnabled("gamma"));
  mods->DisableMod("gamma");
  EXPECT_EQ(testsupport::ReadFile(User("mod_status.ini")),
            "[disabled]\nmod1 = alpha\nmod2 = [beta\nmod3 = gamma\n\n");
}

// An archive's mod whose "path" leaves the archive is refused with one
// line; the others are listed as before.
TEST_F(ModSupportTest, AnArchivePathOutsideTheArchiveIsRefused) {
  // clang-format off
  const struct { const char* what; const char* path; bool listed; } kCases[] = {
    //                                    path              listed
    {"a folder inside",                  "content",          true },
    {"the archive's top",                "",                 true },
    {"a name with dots inside",          "a..b/c",           true },
    {"an absolute path",                 "/etc",             false},
    {"a parent step",                    "../x",             false},
    {"a parent step deeper in",          "content/../../x",  false},
    {"a backslash parent step",          "content\\..\\x", false},
    {"a bare parent",                    "..",               false},
  };
  // clang-format on
  int i = 0;
  for (const auto& c : kCases) {
    const std::string n = std::to_string(++i);
    Zip(User("mods/p" + n + ".zip"), {{"data/mods/p.txt", Description("p" + n, c.path)}});
  }
  APP_ModSupport* mods = APP_GetModSupport();
  i = 0;
  for (const auto& c : kCases) {
    const std::string archive = User("mods/p" + std::to_string(++i) + ".zip");
    const std::string config = archive + "/data/mods/p.txt";
    const bool listed = std::find(mods->ModConfigFiles.begin(), mods->ModConfigFiles.end(),
                                  config) != mods->ModConfigFiles.end();
    EXPECT_EQ(listed, c.listed) << c.what;
    EXPECT_EQ(mods->IsEnabled("p" + std::to_string(i)), c.listed) << c.what;
    const std::string line =
        "Mod " + config + " refused: its path \"" + c.path + "\" leaves the archive";
    EXPECT_EQ(Occurrences(line), c.listed ? 0 : 1) << c.what;
  }
  for (const std::string& folder : mods->ModFolders)
    EXPECT_EQ(folder.find("/../"), std::string::npos) << folder;
}

TEST_F(ModSupportTest, PackNamesAreTheFirstFieldOfEachRow) {
  Write(Install("data/dlc.txt"),
        "[dlc]\nfirst = alpha  , 2019, extra\nsecond = beta\n[other]\nthird = gamma\n");
  APP_ModSupport* mods = APP_GetModSupport();
  EXPECT_EQ(mods->GetPackNames(), (Names{"alpha", "beta"}));
  EXPECT_TRUE(mods->IsDLC("alpha"));
  EXPECT_FALSE(mods->IsDLC("gamma"));
  EXPECT_FALSE(mods->IsDLC("alpha  "));
}

TEST_F(ModSupportTest, EveryScanDropsTheSliderDefinitions) {
  Write(Install("data/simulation/sliders.csv"), "Slider,Type\n#,tax,DISCRETE,3,Low,Mid,High\n");
  ArchiveMod(User("mods/solo.zip"), "solo");
  GUI_PolicySliderManager* sliders = GUI_GetPolicySliders();
  // Built before the first lookup, as start-up does.
  APP_GetModSupport();
  // clang-format off
  const struct { const char* what; void (*scan)(); } kScans[] = {
    {"building the mod support", [] { APP_ReleaseModSupport(); APP_GetModSupport(); }},
    {"a refresh",                [] { APP_GetModSupport()->Refresh(); }},
    {"switching a mod off",      [] { APP_GetModSupport()->DisableMod("solo"); }},
    {"switching it on again",    [] { APP_GetModSupport()->EnableMod("solo"); }},
    {"a bare scan",              [] { APP_GetModSupport()->LoadSubFolders(); }},
  };
  // clang-format on
  for (const auto& c : kScans) {
    ASSERT_NE(sliders->GetConfig("tax"), nullptr) << c.what;
    c.scan();
    EXPECT_TRUE(sliders->GetConfigs().empty()) << c.what;
  }
}

TEST_F(ModSupportTest, FilesAndFoldersOfEveryModFolder) {
  DiskMod("disk.txt", "disk", "mods/disk");
  Write(Install("mods/disk/data/missions/m1/m1.txt"), "m");
  Zip(User("mods/flat.zip"),
      {{"data/mods/flat.txt", Description("flat", "content")},
       {"content/data/missions/m2/m2.txt", "m"}},
      false);
  APP_ModSupport* mods = APP_GetModSupport();
  GFileList folders;
  mods->AddDirectories(&folders, "data/missions/*");
  EXPECT_EQ(folders.names, (Names{"m1", "m2"}));
  GFileList files;
  mods->AddFiles(&files, "data/missions/m2/*.txt");
  EXPECT_EQ(files.names, (Names{"m2.txt"}));
}

// --- Files dropped on the window --------------------------------------------

enum class Source { kModZip, kModVqmod, kText, kNoDescription, kMissing, kFolder };
enum class ModsFolder {
  kEmpty,
  kHoldsOldCopy,
  kHoldsTheSource,
  kListsTheSource,
  kIsAFile,
  kFillsUp
};

// Bytes that do not shrink in an archive.
std::string NoiseBytes(size_t size) {
  std::string bytes(size, '\0');
  uint32_t state = 12345;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

TEST_F(ModSupportTest, ImportingDroppedFiles) {
  // clang-format off
  struct Given  { const char* file; Source source; ModsFolder folder; int drops; };
  struct Expect { bool imported; Names modsFolder; int listed; };
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                      file          source                  mods folder                 drops   imported  files in mods folder   listed
    {"a mod archive",                      {"mod.zip",    Source::kModZip,        ModsFolder::kEmpty,           1},  {true,  {"mod.zip"},             1}},
    {"an upper-case .VQMOD",               {"MOD.VQMOD",  Source::kModVqmod,      ModsFolder::kEmpty,           1},  {true,  {"MOD.VQMOD"},           1}},
    {"a text file",                        {"notes.txt",  Source::kText,          ModsFolder::kEmpty,           1},  {false, {},                      0}},
    {"an archive without description",     {"bare.zip",   Source::kNoDescription, ModsFolder::kEmpty,           1},  {false, {},                      0}},
    {"a mod archive named x.dat",          {"x.dat",      Source::kModZip,        ModsFolder::kEmpty,           1},  {false, {},                      0}},
    {"a hidden name",                      {".mod.zip",   Source::kModZip,        ModsFolder::kEmpty,           1},  {false, {},                      0}},
    {"the same archive twice",             {"mod.zip",    Source::kModZip,        ModsFolder::kEmpty,           2},  {true,  {"mod.zip"},             1}},
    {"a newer copy over an old one",       {"mod.zip",    Source::kModZip,        ModsFolder::kHoldsOldCopy,    1},  {true,  {"mod.zip"},             1}},
    {"the mods folder's own file",         {"own.zip",    Source::kModZip,        ModsFolder::kHoldsTheSource,  1},  {true,  {"own.zip"},             1}},
    {"the mods folder's own listed file",  {"listed.zip",   Source::kModZip,        ModsFolder::kListsTheSource,  1},  {true,  {"listed.zip"},          1}},
    {"a file that is gone",                {"gone.zip",   Source::kMissing,       ModsFolder::kEmpty,           1},  {false, {},                      0}},
    {"a folder named like an archive",     {"dir.zip",    Source::kFolder,        ModsFolder::kEmpty,           1},  {false, {},                      0}},
    {"a mods folder that cannot be made",  {"mod.zip",    Source::kModZip,        ModsFolder::kIsAFile,         1},  {false, {},                      0}},
    {"a disk that fills during the copy",  {"mod.zip",    Source::kModZip,        ModsFolder::kFillsUp,         1},  {false, {"mod.zip"},             0}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir drops;
    const std::string mods = User("mods");
    ASSERT_EQ(std::system(("rm -rf '" + mods + "'").c_str()), 0);
    const bool inMods = c.given.folder == ModsFolder::kHoldsTheSource ||
                        c.given.folder == ModsFolder::kListsTheSource;
    const std::string source = (inMods ? mods : drops.Path()) + "/" + c.given.file;
    const std::string old = "old copy";
    if (c.given.folder == ModsFolder::kHoldsOldCopy || c.given.folder == ModsFolder::kFillsUp)
      Write(mods + "/" + c.given.file, old);
    if (c.given.folder == ModsFolder::kIsAFile) Write(mods, "a file where the folder goes");

    // The game is running before the file arrives.
    APP_ReleaseModSupport();
    APP_ModSupport* support = APP_GetModSupport();
    ASSERT_TRUE(support->ModConfigFiles.empty());

    Members mod = {{"data/mods/m.txt", Description(c.given.file, "content")}};
    if (c.given.folder == ModsFolder::kFillsUp) mod["data/big.bin"] = NoiseBytes(256 * 1024);
    switch (c.given.source) {
      case Source::kModZip:
      case Source::kModVqmod:
        Zip(source, mod);
        break;
      case Source::kText:
        Write(source, "just some notes\n");
        break;
      case Source::kNoDescription:
        Zip(source, {{"data/simulation/x.csv", "x"}});
        break;
      case Source::kMissing:
        break;
      case Source::kFolder:
        Write(source + "/data/mods/m.txt", Description("dir", ""));
        break;
    }
    if (c.given.folder == ModsFolder::kListsTheSource) support->Refresh();
    const std::string sourceBytes = testsupport::ReadFile(source);
    const std::string box = std::string("Message box \"Importing mod failed\": Importing vqmod ") +
                            c.given.file + " failed [OK]";
    const int boxesBefore = Occurrences(box);
    {
      testsupport::FileSizeLimit limit(c.given.folder == ModsFolder::kFillsUp ? 64 * 1024
                                                                              : 1u << 30);
      ASSERT_TRUE(limit.ok());
      for (int i = 0; i < c.given.drops; ++i) support->DropFile(source);
    }

    // The files in the mods folder: nothing half-written is left behind.
    Names inFolder;
    if (GFile::IsDirectory(mods)) {
      GFileList list;
      list.AddFiles(mods + "/*");
      inFolder = list.names;
      std::sort(inFolder.begin(), inFolder.end());
    }
    EXPECT_EQ(inFolder, c.expect.modsFolder);
    if (c.expect.imported) {
      EXPECT_EQ(testsupport::ReadFile(mods + "/" + c.given.file), sourceBytes);
    } else if (!c.expect.modsFolder.empty()) {
      EXPECT_EQ(testsupport::ReadFile(mods + "/" + c.given.file), old);
    }

    // Listed once in each list, and readable through the file layer.
    const size_t listed = static_cast<size_t>(c.expect.listed);
    EXPECT_EQ(support->ModConfigFiles.size(), listed);
    EXPECT_EQ(support->ModFolders.size(), listed);
    EXPECT_EQ(support->GetEnabledNames().size(), listed);
    if (listed == 1) {
      IniLoader description;
      description.LoadSection("config", support->ModConfigFiles.back());
      EXPECT_STREQ(description.GetValue("name"), c.given.file);
    }

    // Each drop writes its line; a failure its reason and its box.
    EXPECT_EQ(Occurrences("User Dropped file: " + source + "\n"), c.given.drops);
    EXPECT_EQ(DebugLogHas("not a proper mod zip: " + source), !c.expect.imported);
    EXPECT_EQ(Occurrences(box) - boxesBefore, c.expect.imported ? 0 : c.given.drops);
  }
}

// --- A drop while the worker runs -------------------------------------------

std::atomic<bool> gLetJobEnd{false};
std::atomic<int> gFoldersSeen{0};

// Reads the mod folders as a game's loading does, until it is let go.
int ReadingJob(void*) {
  do {
    gFoldersSeen = static_cast<int>(GetSettings()->ModFolders().size());
    std::this_thread::yield();
  } while (!gLetJobEnd.load());
  SIM_GetThreadManager()->SetJobFinished();
  return 0;
}

TEST_F(ModSupportTest, ADropDuringAJobWaitsForItsEnd) {
  ArchiveMod(Temp("late.zip"), "late");
  ArchiveMod(Temp("other.zip"), "other");
  APP_InitModSupport();
  APP_ModSupport* mods = APP_GetModSupport();
  SIM_ThreadManager* threads = SIM_GetThreadManager();
  gLetJobEnd = false;
  gFoldersSeen = -1;
  ASSERT_NE(threads->StartNewThread(ReadingJob, "reading", nullptr), nullptr);

  mods->DropFile(Temp("late.zip"));
  mods->DropFile(Temp("nothing.txt"));
  mods->ImportPendingDrops();
  EXPECT_TRUE(DebugLogHas("User Dropped file: " + Temp("late.zip")));
  EXPECT_EQ(mods->GetPendingDropCount(), 2u);
  EXPECT_TRUE(mods->ModFolders.empty());
  EXPECT_FALSE(GFile::FileExists(User("mods/late.zip")));

  gLetJobEnd = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!threads->IsJobFinished() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  ASSERT_TRUE(threads->IsJobFinished());
  // Finished but not yet ended: the drops still wait.
  mods->ImportPendingDrops();
  EXPECT_EQ(mods->GetPendingDropCount(), 2u);
  EXPECT_EQ(gFoldersSeen.load(), 0);
  threads->EndThread();
  threads->ClearJobFinished();

  // The first frame after the job imports them in order; the box comes now.
  EXPECT_FALSE(DebugLogHas("not a proper mod zip: " + Temp("nothing.txt")));
  mods->ImportPendingDrops();
  EXPECT_EQ(mods->GetPendingDropCount(), 0u);
  EXPECT_EQ(mods->ModFolders, (Names{User("mods/late.zip") + "/content"}));
  EXPECT_TRUE(
      DebugLogHas("Message box \"Importing mod failed\": Importing vqmod nothing.txt failed [OK]"));

  // With no job running a drop is imported at once.
  mods->DropFile(Temp("other.zip"));
  EXPECT_EQ(mods->ModFolders.size(), 2u);
}

}  // namespace
