// Slider definitions: where a policy's slider stops, what it shows, and how
// the tables of the base game, the mods and the language copies are read.
#include "GUI_PolicySliderConfig.h"
#include "GUI_PolicySliderManager.h"

#include "GLanguageSpecificFilenames.h"
#include "GSettings.h"
#include "SimTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// The base table is opened relative to the working directory, which is why the tests switch to a
// folder of their own. A mod keeps its table under the same relative path inside its own folder.
const char kTable[] = "data/simulation/sliders.csv";

// The enabled mods as the shell would list them.
class ModSettings : public GSettings {
 public:
  // Returns the list as it is at the moment of the call, so a test can change the mods while these
  // settings are installed.
  std::vector<std::string> ModFolders() const override { return mods; }
  std::vector<std::string> mods;
};

// A missing definition becomes a readable marker, so a failed look-up shows up as an ordinary
// mismatch instead of a null dereference.
std::vector<std::string> DescriptionsOf(const GUI_PolicySliderConfig* config) {
  return config ? config->Descriptions : std::vector<std::string>{"(no definition)"};
}

// A definition line holds a marker, the name, the type and then the type's own cells: a notch
// count and descriptions for DISCRETE, the two ends of the range for PERCENTAGE. Each case parses
// one such line and asks it two questions about the same position: where the slider stops and what
// it shows.
TEST(PolicySliderConfigTest, SnapsToTheNearestNotchAndShowsItsText) {
  // Percentages are read and written the same under a desktop locale that
  // writes decimals with a comma.
  testsupport::ScopedLocale locale;
  // If the comma locale could not be switched on, the decimal cases would pass without proving
  // anything, so the test stops.
  ASSERT_TRUE(locale.Switched());
  // NaN fails every comparison, so it trips the lower-bound check first and is then read as 0,
  // like a negative value.
  const float kNaN = std::numeric_limits<float>::quiet_NaN();

  struct Given {
    const char* line;
    float value;
  };
  struct Expect {
    float snap;
    const char* text;
    const char* report;  // an assertion the position makes, or none
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                             line                                     value                  snap          text      report
    {"2 notches: halfway rounds up",              {"#,a,DISCRETE,2,Off,On",                  0.5f},          {1.0f,          "On",     nullptr}},
    {"2 notches: just below halfway",             {"#,a,DISCRETE,2,Off,On",                  0.4999f},       {0.0f,          "Off",    nullptr}},
    {"3 notches: a quarter is halfway",           {"#,a,DISCRETE,3,Low,Mid,High",            0.25f},         {0.5f,          "Mid",    nullptr}},
    {"3 notches: just below a quarter",           {"#,a,DISCRETE,3,Low,Mid,High",            0.2499f},       {0.0f,          "Low",    nullptr}},
    {"3 notches: three quarters",                 {"#,a,DISCRETE,3,Low,Mid,High",            0.75f},         {1.0f,          "High",   nullptr}},
    {"5 notches: to the nearer notch",            {"#,a,DISCRETE,5,A,B,C,D,E",               0.3f},          {0.25f,         "B",      nullptr}},
    {"5 notches: halfway rounds up",              {"#,a,DISCRETE,5,A,B,C,D,E",               0.375f},        {0.5f,          "C",      nullptr}},
    {"4 notches: the exact centre rounds up",     {"#,a,DISCRETE,4,A,B,C,D",                 0.5f},          {2.0f / 3.0f,   "C",      nullptr}},
    {"8 notches: the exact centre rounds up",     {"#,a,DISCRETE,8",                         0.5f},          {4.0f / 7.0f,   "not set", nullptr}},
    {"8 notches: a midpoint below the centre",    {"#,a,DISCRETE,8",                         1.5f / 7.0f},   {2.0f / 7.0f,   "not set", nullptr}},
    {"20 notches: the exact centre rounds up",    {"#,a,DISCRETE,20,Only",                   0.5f},          {10.0f / 19.0f, "Only",   nullptr}},
    {"1 notch does not snap",                     {"#,a,DISCRETE,1,Only",                    0.3f},          {0.3f,          "Only",   nullptr}},
    {"0 notches do not snap",                     {"#,a,DISCRETE,0,Only",                    0.3f},          {0.3f,          "Only",   nullptr}},
    {"empty description cells are skipped",       {"#,a,DISCRETE,3,Low,,High",               0.5f},          {0.5f,          "High",   nullptr}},
    {"a percentage from 0 to 50",                 {"#,a,PERCENTAGE,0,50",                    0.5f},          {0.5f,          "25%",    nullptr}},
    {"a percentage with decimals in its range",   {"#,a,PERCENTAGE,2.5,52.5",                0.5f},          {0.5f,          "28%",    nullptr}},
    {"a cut reads with its minus",                {"#,a,PERCENTAGE,-50,50",                  0.25f},         {0.25f,         "-25%",   nullptr}},
    {"what rounds to none reads without one",     {"#,a,PERCENTAGE,-50,50",                  0.496f},        {0.496f,        "0%",     nullptr}},
    {"neither type: no snap and no text",         {"#,a,SCALE,3,Low,Mid,High",               0.3f},          {0.3f,          "",       nullptr}},
    {"above 1: reported, read as 1",              {"#,a,DISCRETE,3,Low,Mid,High",            1.5f},          {1.0f,          "High",   "-- value <= 1.0f"}},
    {"below 0: reported, read as 0",              {"#,a,DISCRETE,3,Low,Mid,High",           -0.2f},          {0.0f,          "Low",    "-- value >= 0"}},
    {"NaN: reported, read as 0",                  {"#,a,DISCRETE,3,Low,Mid,High",            kNaN},          {0.0f,          "Low",    "-- value >= 0"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // Made afresh for each case, so the counts below belong to one definition and one position.
    simtest::Reports reports;
    const GUI_PolicySliderConfig config(c.given.line);
    // With n notches the stops lie at k / (n - 1), and a position exactly between two goes to the
    // upper one. For 5 notches, 0.3 * 4 = 1.2 goes to notch 1, which is 0.25, while 0.375 * 4 =
    // 1.5 goes up to notch 2, which is 0.5. A count of 0 or 1 has no such spacing, so the value
    // passes through unchanged.
    EXPECT_FLOAT_EQ(config.GetNotchSnap(c.given.value), c.expect.snap) << c.what;
    // A notch picks its description by index, held to the last one there is: notch 10 of 20 with a
    // single text shows "Only", and with no text at all it shows "not set". Skipped empty cells
    // close the gap, so "Low,,High" gives "High" at notch 1. A percentage is placed in its range
    // and rounded: 2.5 + 0.5 * 50 = 27.5 shows "28%", and -50 + 0.496 * 100 = -0.4 shows "0%" and
    // not "-0%".
    EXPECT_EQ(config.GetString(c.given.value), c.expect.text) << c.what;
    // Both questions check the position for themselves, so a value out of range is reported twice.
    if (c.expect.report)
      EXPECT_EQ(reports.Errors(c.expect.report), 2) << c.what << ": once for each question";
    else
      EXPECT_EQ(reports.Errors("Assertion failure"), 0) << c.what;
  }
}

// Each test reads tables in a folder of its own, with the mods it installs.
class PolicySliderTableTest : public ::testing::Test {
 protected:
  // The slider manager is shared by the whole process, so definitions cached by an earlier test
  // are dropped before this one sets up its tables.
  void SetUp() override {
    SetSettings(&settings_);
    GUI_GetPolicySliders()->ClearSliderConfigs();
  }
  // Settings and language ids are global. The settings pointer has to be withdrawn before the
  // member it points to is destroyed, and the cached definitions go too, so that the next test
  // reads its own tables.
  void TearDown() override {
    GUI_GetPolicySliders()->ClearSliderConfigs();
    SetSettings(nullptr);
    GLanguageSpecificFilenames::SetDefaultLanguageId("");
    GLanguageSpecificFilenames::SetLanguageId("");
  }
  GUI_PolicySliderManager* Sliders() const { return GUI_GetPolicySliders(); }
  // Lists the names in reading order, duplicates included. GetConfigs() does not read the tables
  // by itself, so a GetConfig() call must come first or the list is empty.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& config : Sliders()->GetConfigs()) names.push_back(config->GetName());
    return names;
  }

  ModSettings settings_;
};

// A translator's notes and headers never shift a translation: the k-th
// definition of the table takes the descriptions of the copy's k-th
// definition, whatever lies between them on either side.
TEST_F(PolicySliderTableTest, LanguageCopyPairsDefinitionsByTheirOrder) {
  testsupport::ScopedWorkingDir install(testsupport::FixturePath("sliders/translated"));
  GLanguageSpecificFilenames::SetLanguagesFolder("translations");
  GLanguageSpecificFilenames::SetDefaultLanguageId("English");
  GLanguageSpecificFilenames::SetLanguageId("Testish");
  // Language and mods must be settled before the first GetConfig(), which reads every table and
  // pairs it with its copy; a later change would go unnoticed until a clear.
  settings_.mods = {testsupport::FixturePath("sliders/untranslated-mod")};
  simtest::Reports reports;

  struct Given {
    const char* name;
  };
  // The number of descriptions stays that of the base definition: the copy fills those places, its
  // extra cells are dropped, and places it has no cell for turn empty instead of keeping the base
  // text.
  struct Expect {
    std::vector<std::string> descriptions;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                  name          descriptions
    {"the first definition, below a header and a note", {"tax"},     {{"Lav", "Mellem", "Hoj"}}},
    {"surplus cells of the copy are ignored",          {"schools"}, {{"Fa", "Nogle", "Mange"}}},
    {"cells missing from the copy become empty",       {"police"},  {{"Svag", "", ""}}},
    {"a mod without a copy keeps its own texts",       {"gaps"},    {{"Low", "High"}}},
  };
  // clang-format on
  for (const auto& c : kCases)
    EXPECT_EQ(DescriptionsOf(Sliders()->GetConfig(c.given.name)), c.expect.descriptions) << c.what;

  const GUI_PolicySliderConfig* rate = Sliders()->GetConfig("rate");
  ASSERT_NE(rate, nullptr);
  // The range still comes from the base row: halfway along it reads 25%, whatever cells the copy
  // has in that place.
  EXPECT_EQ(rate->GetString(0.5f), "25%") << "a percentage takes nothing from the copy";
  // The list shows the base definitions first and the mod's after them, with no entry for a header
  // or a note.
  EXPECT_EQ(Names(), (std::vector<std::string>{"tax", "rate", "schools", "police", "gaps"}))
      << "short lines beginning with # are notes";
  EXPECT_EQ(reports.Errors("Assertion failure"), 0);
}

// Mods add to the base game and never replace it.
TEST_F(PolicySliderTableTest, ModDefinitionsAreAppendedAndTheFirstOfANameIsFound) {
  testsupport::TempDir install;
  testsupport::TempDir mods;
  testsupport::ScopedWorkingDir root(install.Path());
  ASSERT_TRUE(testsupport::WriteFile(install / kTable,
                                     "#,tax,DISCRETE,3,Low,Middle,High\n"
                                     "#,welfare,DISCRETE,2,Less,More\n"));
  ASSERT_TRUE(testsupport::WriteFile(mods / "first/data/simulation/sliders.csv",
                                     "#,tax,DISCRETE,2,Modded low,Modded high\n"
                                     "#,ferries,PERCENTAGE,0,100\n"));
  // This mod has a folder but no slider table, which is normal for a mod and must not be reported,
  // unlike a missing base table.
  ASSERT_TRUE(testsupport::WriteFile(mods / "bare/data/missions/readme.txt", "no sliders here\n"));
  ASSERT_TRUE(testsupport::WriteFile(mods / "last/data/simulation/sliders.csv",
                                     "#,trams,DISCRETE,2,Few,Many\n"));
  // The order of this list is the order in which the mods' definitions are appended.
  settings_.mods = {mods / "first", mods / "bare", mods / "last"};
  simtest::Reports reports;

  const GUI_PolicySliderConfig* tax = Sliders()->GetConfig("tax");
  // The base table is read first, so its "tax" is the one found, with three texts. The mod's "tax"
  // still takes a place in the list, as the names below show.
  EXPECT_EQ(DescriptionsOf(tax), (std::vector<std::string>{"Low", "Middle", "High"}));
  EXPECT_NE(Sliders()->GetConfig("ferries"), nullptr);
  EXPECT_EQ(Sliders()->GetConfig("Tax"), nullptr) << "names match case-sensitively";
  EXPECT_EQ(Names(), (std::vector<std::string>{"tax", "welfare", "tax", "ferries", "trams"}));
  EXPECT_EQ(reports.Errors("Assertion failure"), 0) << "a mod without the table is skipped";
}

// A broken install still reads the mods' definitions, and is reported once
// for each reading, not once for each policy that asks.
TEST_F(PolicySliderTableTest, MissingBaseTableIsReportedAndModsAreStillRead) {
  testsupport::TempDir install;
  testsupport::TempDir mod;
  testsupport::ScopedWorkingDir root(install.Path());
  ASSERT_TRUE(testsupport::WriteFile(mod / kTable, "#,trams,DISCRETE,2,Few,Many\n"));
  simtest::Reports reports;

  EXPECT_EQ(Sliders()->GetConfig("trams"), nullptr);
  // The second look-up must not read again: the first marks the tables as read even though it
  // found nothing, so an empty list alone is no sign of unread tables.
  EXPECT_EQ(Sliders()->GetConfig("buses"), nullptr);
  const std::vector<std::string> first = reports.ErrorLines("-- ret");
  ASSERT_EQ(first.size(), 1u);
  // The report ends with the relative path of the table that could not be opened.
  EXPECT_TRUE(simtest::EndsWith(first[0], " (data/simulation/sliders.csv)")) << first[0];

  settings_.mods = {mod.Path()};
  // Without the clear the new mod would stay unseen, since the earlier empty reading still stands.
  Sliders()->ClearSliderConfigs();
  EXPECT_NE(Sliders()->GetConfig("trams"), nullptr);
  // Two in total, one for each reading: the base table is still missing the second time, although
  // the mod's definition is now found.
  EXPECT_EQ(reports.ErrorLines("-- ret").size(), 2u) << "read again after the clear";
}

// A modder finds a bad row at once: the report names the table and line,
// and the row is still read.
TEST_F(PolicySliderTableTest, RowWithALongFirstCellIsReportedWithItsLine) {
  testsupport::TempDir install;
  testsupport::ScopedWorkingDir root(install.Path());
  // The header's first cell is longer than one character too but does not start with #, and only
  // the last row may be reported.
  ASSERT_TRUE(testsupport::WriteFile(install / kTable,
                                     "Slider,Type,Notches,Descriptions\n"
                                     "#,tax,DISCRETE,2,Low,High\n"
                                     "#x,welfare,DISCRETE,2,Less,More\n"));
  simtest::Reports reports;

  // The row is kept despite its odd first cell, so the definition works while the report points to
  // it.
  EXPECT_EQ(DescriptionsOf(Sliders()->GetConfig("welfare")),
            (std::vector<std::string>{"Less", "More"}));
  const std::vector<std::string> lines = reports.ErrorLines("Slider definition cell 0");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(simtest::EndsWith(lines[0], "[#x]" + simtest::ContentPlace(kTable, 3))) << lines[0];
}

// The definitions belong to the list: either clear deletes them (the
// sanitizer build would see any left behind) and the next look-up reads the
// tables as they are now.
TEST_F(PolicySliderTableTest, EitherClearDropsTheDefinitionsAndTheTablesAreReadAgain) {
  testsupport::TempDir install;
  testsupport::ScopedWorkingDir root(install.Path());
  // clang-format off
  const struct { const char* what; void (GUI_PolicySliderManager::*clear)(); } kCases[] = {
    {"the mod support's clear while it rebuilds", &GUI_PolicySliderManager::Clear},
    {"the clear after the mods changed",          &GUI_PolicySliderManager::ClearSliderConfigs},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // Written again for every case, because the case before it left the second version of the
    // table on disk.
    ASSERT_TRUE(testsupport::WriteFile(install / kTable, "#,tax,DISCRETE,2,Low,High\n"));
    // This look-up fills the cache, so the rewrite that follows can only be seen if the clear
    // really drops it.
    EXPECT_EQ(DescriptionsOf(Sliders()->GetConfig("tax")),
              (std::vector<std::string>{"Low", "High"}))
        << c.what;
    ASSERT_TRUE(testsupport::WriteFile(install / kTable, "#,tax,DISCRETE,2,Light,Heavy\n"));
    (Sliders()->*c.clear)();
    // Checked before the next GetConfig(), which would fill the list again.
    EXPECT_TRUE(Sliders()->GetConfigs().empty()) << c.what;
    EXPECT_EQ(DescriptionsOf(Sliders()->GetConfig("tax")),
              (std::vector<std::string>{"Light", "Heavy"}))
        << c.what;
    // Leaves nothing cached, so the next case's first look-up reads the rewritten table and not
    // the "Light, Heavy" one.
    Sliders()->ClearSliderConfigs();
  }
}

}  // namespace
