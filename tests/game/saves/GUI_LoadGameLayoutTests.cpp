// The load-game screen's rules without a window: where the panel, the close
// button, the list and the rows lie (ten rows count as visible on the
// 740-pixel panel, so eleven saves scroll by one); which files of the saves
// folder are listed (more than 10 bytes, ".xml" in any letter case, in the
// folder's own order); the name a file shows; the date of a foreign file
// ("" and no report); and what a delete may remove.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GDebugEngine.h"
#include "GSettings.h"
#include "GUI_LoadGame.h"
#include "SIM_LoadGame.h"
#include "TestSupport.h"

namespace {

// The saves folder is the test's own.
class SavesSettings : public GSettings {
 public:
  std::string SaveGameFolder() const override { return folder; }
  std::string folder;
};

class LoadGameRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_.folder = saves_.Path();
    previous_ = GetSettings();
    SetSettings(&settings_);
    GetDebug()->Initialise(logs_.Path());
  }
  void TearDown() override {
    GetDebug()->Shutdown();
    SetSettings(previous_ == &settings_ ? nullptr : previous_);
  }

  void Write(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(testsupport::WriteFile(saves_ / name, bytes)) << name;
  }
  std::string Logs() const {
    return testsupport::ReadFile(logs_ / "debug/errors.txt") +
           testsupport::ReadFile(logs_ / "debug/debug.txt");
  }
  static std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  }

  testsupport::TempDir saves_;
  testsupport::TempDir logs_;
  SavesSettings settings_;
  GSettings* previous_ = nullptr;
};

}  // namespace

TEST(LoadGameLayout, ThePanelStandsInTheCentreWithTheCloseButtonAndTheListInside) {
  // clang-format off
  const struct { int32_t width, height; RECT panel, close, list; } kCases[] = {
    //   screen       panel                   close                   list
    {1920, 1080, {660, 170, 1260, 910}, {1186, 180, 1250, 244}, {670, 254, 1250, 900}},
    {1024,  768, {212,  14,  812, 754}, { 738,  24,  802,  88}, {222,  98,  802, 744}},
    {1025,  769, {212,  14,  812, 754}, { 738,  24,  802,  88}, {222,  98,  802, 744}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const GUI_LoadGame::Layout at = GUI_LoadGame::LayoutFor(c.width, c.height);
    const RECT got[] = {at.panel, at.close, at.list};
    const RECT want[] = {c.panel, c.close, c.list};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(got[i].left, want[i].left) << i;
      EXPECT_EQ(got[i].top, want[i].top) << i;
      EXPECT_EQ(got[i].right, want[i].right) << i;
      EXPECT_EQ(got[i].bottom, want[i].bottom) << i;
    }
  }
}

// The client area is 626 pixels high: a row counts as visible while it
// starts more than a row's height above the client's bottom, so ten rows
// count and the eleventh shows only in part.
TEST(LoadGameLayout, TenRowsCountAsVisibleAndTheRowsStartAtTheScrollPosition) {
  const RECT list = GUI_LoadGame::LayoutFor(1920, 1080).list;
  // clang-format off
  const struct { const char* what; int32_t count, position; int32_t rows, visible; int32_t firstTop; } kCases[] = {
    //                                      saves pos  rows visible first top
    {"an empty folder",                         0,  0,   0,   0,     0},
    {"one save",                                1,  0,   1,   1,   264},
    {"ten saves all count",                    10,  0,  10,  10,   264},
    {"the eleventh lies partly below",         11,  0,  11,  10,   264},
    {"scrolled by one, ten rows from the 2nd", 11,  1,  10,  10,   264},
    {"a position past the end places nothing", 10, 12,   0,   0,     0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const GUI_LoadGameList::Rows at = GUI_LoadGameList::RowsFor(list, c.count, c.position);
    EXPECT_EQ(static_cast<int32_t>(at.places.size()), c.rows);
    EXPECT_EQ(at.visible, c.visible);
    if (at.places.empty()) continue;
    EXPECT_EQ(at.places.front().top, c.firstTop);
    EXPECT_EQ(at.places.front().left, 680);
    EXPECT_EQ(at.places.front().right, 1210) << "rows are 530 pixels wide";
    EXPECT_EQ(at.places.front().bottom - at.places.front().top, 60);
  }
  const GUI_LoadGameList::Rows eleven = GUI_LoadGameList::RowsFor(list, 11, 0);
  EXPECT_EQ(eleven.client.top, 264);
  EXPECT_EQ(eleven.client.bottom, 890);
  EXPECT_LT(eleven.places[10].top, eleven.client.bottom);
  EXPECT_GT(eleven.places[10].bottom, eleven.client.bottom) << "the eleventh row is cut";
  EXPECT_EQ(eleven.scrollBar.left, 1215);
  EXPECT_EQ(eleven.scrollBar.top, 274);
  EXPECT_EQ(eleven.scrollBar.right, 1235);
  EXPECT_EQ(eleven.scrollBar.bottom, 880);
}

TEST(LoadGameLayout, AStripsButtonsStandSideBySideAtItsRightEnd) {
  const GUI_LoadGameStrip::Layout at = GUI_LoadGameStrip::LayoutFor(RECT{680, 264, 1210, 324});
  EXPECT_EQ(at.load.left, 1070);
  EXPECT_EQ(at.load.right, 1130);
  EXPECT_EQ(at.remove.left, 1130);
  EXPECT_EQ(at.remove.right, 1190);
  EXPECT_EQ(at.load.top, 264);
  EXPECT_EQ(at.load.bottom, 324);
  EXPECT_EQ(at.remove.top, at.load.top);
  // An odd height's middle falls between pixels.
  const GUI_LoadGameStrip::Layout odd = GUI_LoadGameStrip::LayoutFor(RECT{0, 0, 530, 61});
  EXPECT_EQ(odd.load.top, 0);
  EXPECT_EQ(odd.load.bottom, 60);
}

TEST(LoadGameLayout, AFileShowsItsNameWithoutTheLastFourBytes) {
  // clang-format off
  const struct { const char* file; const char* name; } kCases[] = {
    {"autosave.xml",  "autosave"},
    {"Quarter 3.XML", "Quarter 3"},
    {"x.y.xml",       "x.y"},
    {"é.xml",         "é"},
    {".xml",          ""},
    {"xml",           ""},
  };
  // clang-format on
  for (const auto& c : kCases) EXPECT_EQ(GUI_LoadGameStrip::NameOf(c.file), c.name) << c.file;
}

TEST_F(LoadGameRulesTest, OnlyXmlFilesOfMoreThanTenBytesAreListed) {
  Write("ten.xml", std::string(10, 'x'));
  Write("eleven.xml", std::string(11, 'x'));
  Write("empty.xml", "");
  Write("upper.XML", "<date>d</date>");
  Write("notes.txt", "not a save, though long enough");
  Write("autosave.xml.tmp123-1", "a writer's temporary file, long enough");
  std::filesystem::create_directories(saves_ / "folder.xml");
  EXPECT_EQ(Sorted(GUI_LoadGameList::ListSaves()),
            (std::vector<std::string>{"eleven.xml", "upper.XML"}));
}

TEST_F(LoadGameRulesTest, TheListKeepsTheFoldersOrder) {
  for (const char* name : {"b.xml", "c.xml", "a.xml", "d.xml"}) Write(name, "<date>d</date>");
  std::vector<std::string> folderOrder;
  for (const auto& entry : std::filesystem::directory_iterator(saves_.Path()))
    folderOrder.push_back(entry.path().filename().string());
  EXPECT_EQ(GUI_LoadGameList::ListSaves(), folderOrder) << "nothing is sorted";
}

TEST_F(LoadGameRulesTest, AnEmptyOrMissingFolderListsNothing) {
  EXPECT_TRUE(GUI_LoadGameList::ListSaves().empty());
  settings_.folder = saves_ / "never-made";
  EXPECT_TRUE(GUI_LoadGameList::ListSaves().empty());
  settings_.folder = "";
  EXPECT_TRUE(GUI_LoadGameList::ListSaves().empty());
  EXPECT_EQ(Logs().find("rror"), std::string::npos) << Logs();
}

// A file the game did not write is listed like a save; it has no date, and
// reading it for one reports nothing, however often the list is filled.
TEST_F(LoadGameRulesTest, AForeignXmlHasNoDateAndRaisesNoReport) {
  // clang-format off
  const struct { const char* file; const char* bytes; const char* date; } kCases[] = {
    {"foreign.xml",  "<?xml version=\"1.0\"?><catalog><book>Tides</book></catalog>", ""},
    {"nodate.xml",   "<xml>\n<load_data>\n<version>1</version>\n</load_data>\n</xml>\n",  ""},
    {"unclosed.xml", "<xml>\n<load_data>\n<date>12/3/2031",                           ""},
    {"dated.xml",    "<xml>\n<load_data>\n<date>12/3/2031 (DD-MM-YYYY) - 9:15</date>\n", "12/3/2031 (DD-MM-YYYY) - 9:15"},
  };
  // clang-format on
  for (const auto& c : kCases) Write(c.file, c.bytes);
  for (int fill = 0; fill < 2; ++fill) {
    ASSERT_EQ(GUI_LoadGameList::ListSaves().size(), 4u);
    for (const auto& c : kCases)
      EXPECT_EQ(SIM_LoadGame::LoadDateFromFile(GUI_LoadGameStrip::NameOf(c.file)), c.date)
          << c.file;
  }
  const std::string logs = Logs();
  EXPECT_EQ(logs.find("missing tag"), std::string::npos) << logs;
  EXPECT_EQ(logs.find("Failed to open"), std::string::npos) << logs;
}

// A delete removes only the listed file of the saves folder: a name that
// could lead anywhere else removes nothing.
TEST_F(LoadGameRulesTest, ADeleteRemovesOnlyAListedFileOfTheSavesFolder) {
  testsupport::TempDir outside;
  ASSERT_TRUE(testsupport::WriteFile(outside / "keep.xml", "<date>d</date>"));
  std::filesystem::create_directories(saves_ / "inner");
  Write("inner/keep.xml", "<date>d</date>");
  Write("gone.xml", "<date>d</date>");
  Write("back\\slash.xml", "<date>d</date>");
  const std::string escape =
      "../" + std::filesystem::path(outside.Path()).filename().string() + "/keep.xml";
  // clang-format off
  const struct { const char* what; std::string file; bool removed; } kCases[] = {
    {"a listed save",                   "gone.xml",         true},
    {"a backslash is part of the name", "back\\slash.xml",  true},
    {"a file that is not there is gone", "never.xml",       true},
    {"a way out of the folder",         escape,             false},
    {"a way into a subfolder",          "inner/keep.xml",   false},
    {"the folder itself",               ".",                false},
    {"its parent",                      "..",               false},
    {"nothing",                         "",                 false},
  };
  // clang-format on
  for (const auto& c : kCases)
    EXPECT_EQ(GUI_LoadGameStrip::DeleteSave(c.file), c.removed) << c.what;
  EXPECT_TRUE(std::filesystem::exists(outside / "keep.xml"));
  EXPECT_TRUE(std::filesystem::exists(saves_ / "inner/keep.xml"));
  EXPECT_FALSE(std::filesystem::exists(saves_ / "gone.xml"));
  EXPECT_TRUE(std::filesystem::exists(saves_.Path()));
}

// A file whose name no save can have is listed and can be deleted, but
// never loaded under another name.
TEST_F(LoadGameRulesTest, ANameNoSaveCanHaveIsNotLoaded) {
  Write("back\\slash.xml", "<date>d</date>");
  EXPECT_FALSE(GUI_LoadGameStrip::LoadSave("back\\slash"));
  EXPECT_NE(Logs().find("has no save's name"), std::string::npos) << Logs();
}
