// An uninstall without a window: what it may delete, on real folders and
// real archives in a temporary install folder (the working folder) and a
// temporary user folder. Only an archive directly in a mods folder, or a
// folder named by "path" that is a direct child of one, goes; anything else
// keeps its files and loses at most the description.
#include "GUI_ModDetails.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../ModTestSupport.h"
#include "GFile.h"
#include "TestSupport.h"

namespace {

using modtest::Description;
using modtest::ModFolderTest;

class UninstallTest : public ModFolderTest {
 protected:
  std::vector<std::string> Folders() const { return {"data/mods", User("mods")}; }
  // Files that must stay whatever a description names.
  void WriteBystanders() {
    Write(Install("data/simulation/policies.csv"), "keep");
    Write(Install("data/mods/other/keep.txt"), "keep");
    Write(Install("mods/shelf/keep.txt"), "keep");
    Write(Temp("outside/keep.txt"), "keep");
    Write(Install("data/mods/other.txt"), Description("other", "data/mods/other"));
  }
  void ExpectBystanders(const char* what) {
    for (const std::string& file :
         {Install("data/simulation/policies.csv"), Install("data/mods/other/keep.txt"),
          Install("mods/shelf/keep.txt"), Temp("outside/keep.txt"), Install("data/mods/other.txt")})
      EXPECT_TRUE(GFile::FileExists(file)) << what << ": " << file;
  }
};

// A hostile "path" deletes nothing outside the mods folders; the
// description goes, with one line, unless "path" is empty.
TEST_F(UninstallTest, AFolderModDeletesOnlyADirectChildOfAModsFolder) {
  // clang-format off
  struct Expect { ModRemoval removal; bool descriptionGone; bool lineWritten; };
  const struct { const char* what; std::string path; Expect expect; } kCases[] = {
    //                                       path                             removal                        description line
    {"an empty path: nothing happens",       "",                              {ModRemoval::kNothing,         false,     false}},
    {"the install folder",                   ".",                             {ModRemoval::kDescriptionOnly, true,      true }},
    {"above the install folder",             "..",                            {ModRemoval::kDescriptionOnly, true,      true }},
    {"the game's data",                      "data",                          {ModRemoval::kDescriptionOnly, true,      true }},
    {"the mods folder itself",               "data/mods",                     {ModRemoval::kDescriptionOnly, true,      true }},
    {"inside the install, not a mods folder","mods/shelf",                    {ModRemoval::kDescriptionOnly, true,      true }},
    {"an absolute path outside",             "",                              {ModRemoval::kDescriptionOnly, true,      true }},
    {"a parent step out",                    "../x",                          {ModRemoval::kDescriptionOnly, true,      true }},
    {"a climb back through the mods folder", "data/mods/../../data",          {ModRemoval::kDescriptionOnly, true,      true }},
    {"below a mod folder",                   "data/mods/other/sub",           {ModRemoval::kDescriptionOnly, true,      true }},
    {"a link to outside, by its own name",   "data/mods/away",                {ModRemoval::kFolder,          true,      false}},
    {"through a link to outside",            "data/mods/away/keep.txt",       {ModRemoval::kDescriptionOnly, true,      true }},
    {"a real mod folder",                    "data/mods/real",                {ModRemoval::kFolder,          true,      false}},
    {"a real mod folder, spelt roundabout",  "./data//mods/x/../real",        {ModRemoval::kFolder,          true,      false}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    WriteBystanders();
    Write(Install("data/mods/real/data/x.csv"), "mine");
    std::remove(Install("data/mods/away").c_str());
    ASSERT_EQ(symlink(Temp("outside").c_str(), Install("data/mods/away").c_str()), 0);
    const std::string path =
        std::string(c.what) == "an absolute path outside" ? Temp("outside") : c.path;
    const std::string config = "data/mods/mine.txt";
    Write(Install(config), Description("mine", path));
    const int linesBefore = Occurrences("Uninstall: the folder");

    EXPECT_EQ(GUI_UninstallMod(config, Folders()), c.expect.removal);
    EXPECT_EQ(!GFile::FileExists(Install(config)), c.expect.descriptionGone);
    EXPECT_EQ(Occurrences("Uninstall: the folder") - linesBefore, c.expect.lineWritten ? 1 : 0);
    ExpectBystanders(c.what);
    const bool realGone =
        c.expect.removal == ModRemoval::kFolder && path.find("real") != std::string::npos;
    EXPECT_EQ(GFile::IsDirectory(Install("data/mods/real")), !realGone);
    // A link goes as a name; what it points to stays.
    EXPECT_TRUE(GFile::FileExists(Temp("outside/keep.txt")));
  }
}

// An archive goes only from a mods folder; the others are untouched.
TEST_F(UninstallTest, AnArchiveGoesOnlyFromAModsFolder) {
  // clang-format off
  struct Expect { ModRemoval removal; bool archiveGone; };
  const struct { const char* what; const char* archive; Expect expect; } kCases[] = {
    //                                          archive (in the temp folder when it starts with "T:")
    {"a .vqmod in the user's mods folder",      "U:mods/city.vqmod",    {ModRemoval::kArchive, true }},
    {"an upper-case .VQMOD there",              "U:mods/Loud.VQMOD",    {ModRemoval::kArchive, true }},
    {"a .zip in the install's mods folder",     "I:data/mods/inst.zip", {ModRemoval::kArchive, true }},
    {"a .zip elsewhere in the install folder",  "I:mods/stray.zip",     {ModRemoval::kRefused, false}},
    {"a .zip outside both",                     "T:far.zip",            {ModRemoval::kRefused, false}},
  };
  // clang-format on
  Zip(User("mods/keep.zip"), {{"data/mods/keep.txt", Description("keep", "content")}});
  Zip(User("mods/keep.vqmod"), {{"data/mods/keep2.txt", Description("keep2", "content")}});
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string spec = c.archive;
    const std::string rest = spec.substr(2);
    const std::string archive = spec[0] == 'U'   ? User(rest)
                                : spec[0] == 'I' ? Install(rest)
                                                 : Temp(rest);
    Zip(archive, {{"data/mods/m.txt", Description("m", "content")}});
    // The scan names an archive by its lower-case extension.
    std::string listed = archive;
    const size_t dot = listed.rfind('.');
    for (size_t i = dot; i < listed.size(); ++i)
      listed[i] = static_cast<char>(std::tolower(listed[i]));
    // The install folder's mods are listed relative to it.
    if (spec[0] == 'I') listed = listed.substr(Install("").size());
    const std::string config = listed + "/data/mods/m.txt";
    EXPECT_EQ(GUI_UninstallMod(config, Folders()), c.expect.removal);
    EXPECT_EQ(!GFile::FileExists(archive), c.expect.archiveGone);
    EXPECT_TRUE(GFile::FileExists(User("mods/keep.zip")));
    EXPECT_TRUE(GFile::FileExists(User("mods/keep.vqmod")));
  }
}

// With no mods folders (no shell), nothing at all is deleted.
TEST_F(UninstallTest, NoModsFoldersDeleteNothing) {
  Write(Install("data/mods/real/data/x.csv"), "mine");
  Write(Install("data/mods/mine.txt"), Description("mine", "data/mods/real"));
  Zip(User("mods/city.vqmod"), {{"data/mods/m.txt", Description("m", "content")}});
  EXPECT_EQ(GUI_UninstallMod("data/mods/mine.txt", {}), ModRemoval::kRefused);
  EXPECT_EQ(GUI_UninstallMod(User("mods/city.vqmod") + "/data/mods/m.txt", {}),
            ModRemoval::kRefused);
  EXPECT_TRUE(GFile::FileExists(Install("data/mods/real/data/x.csv")));
  EXPECT_TRUE(GFile::FileExists(Install("data/mods/mine.txt")));
  EXPECT_TRUE(GFile::FileExists(User("mods/city.vqmod")));
}

}  // namespace
