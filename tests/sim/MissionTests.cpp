// Missions: where they are found and in which order, what a mission file
// sets (and what a missing key leaves), the player's language, money as the
// player reads it, the options of a new game and the policies it starts
// with.
#include "GLanguageSpecificFilenames.h"
#include "GSettings.h"
#include "PolicyTablesSupport.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Names.h"
#include "SimTestSupport.h"
#include "TestSupport.h"
#include "Utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// The enabled mods as the shell would answer them.
class ModSettings : public GSettings {
 public:
  // Returns a copy of the list, so a test may set mods at any moment before the missions are
  // loaded.
  std::vector<std::string> ModFolders() const override { return mods; }
  // The order here is the load order the tests expect, and an entry may be an empty string.
  std::vector<std::string> mods;
};

// An install folder of its own as the working folder, a debug log of its
// own, and no mission loaded before or after.
class MissionTest : public ::testing::Test {
 protected:
  // The mission manager is shared by the whole program, so missions left by an earlier test would
  // be counted here unless they were cleared first.
  void SetUp() override {
    SetSettings(&settings_);
    SIM_GetMissions()->Clear();
  }
  // Runs before the fixture's members are destroyed, so the settings pointer is taken back while
  // settings_ still exists.
  void TearDown() override {
    SIM_GetMissions()->Clear();
    SetSettings(nullptr);
  }

  // The path is taken from the install folder. A failed ASSERT leaves only this helper, so the
  // calling test goes on with the failure recorded.
  void Write(const std::string& relative, const std::string& text) const {
    ASSERT_TRUE(testsupport::WriteFile(install_ / relative, text)) << relative;
  }
  // Zips everything under the source folder (folders get entries of their
  // own, as the zip tool writes them) into the archive.
  void MakeArchive(const std::string& source, const std::string& archive) const {
    // The cd happens in the child shell and leaves the test's own working folder alone. Zipping
    // "." from inside the source puts data/missions at the archive's root, as in a mod folder. The
    // archive path goes through install_ because the shell is no longer in the install folder by
    // then.
    const std::string command =
        "cd '" + (install_ / source) + "' && zip -q -r '" + (install_ / archive) + "' .";
    // The && passes on a failed cd as well as a failed zip, so one status covers both.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  // The relative path resolves against the working folder, which workingFolder_ has made the
  // install folder. The mission belongs to the caller and is not added to the manager.
  SIM_Mission Loaded(const std::string& relative) const {
    SIM_Mission mission;
    mission.Load(relative);
    return mission;
  }

  // The order of these members matters: workingFolder_ needs the path of install_, so the folder
  // must be built first. Destruction runs the other way, which ends the hold on the working folder
  // before the folder object goes.
  testsupport::TempDir install_;
  testsupport::ScopedWorkingDir workingFolder_{install_.Path()};
  simtest::Reports reports_;
  ModSettings settings_;
};

// Builds the smallest mission file the search tests need. The names_file key is written even when
// no names file is given.
std::string Mission(const std::string& name, const std::string& namesFile = "") {
  return "[config]\nname = " + name + "\nnames_file = " + namesFile + "\n";
}

// Sets up one install folder, one mod folder and two archives, then checks the loaded list against
// a fixed order. Sources come in the order install folder, then the mods list; inside a source the
// missions come by folder name, so again precedes beta and delta precedes gamma although they are
// written the other way round.
TEST_F(MissionTest, InstallFolderThenModsInLoadOrderAndTheFirstOfANameIsFound) {
  Write("data/missions/alpha/alpha.txt", Mission("Alpha", "data/names/plain.ini"));
  // A mission folder holding no mission file, which must cost one report and no entry in the list.
  Write("data/missions/empty/notes.csv", "not a mission\n");
  Write("data/names/plain.ini", "[surnames]\nPlainfield\n");
  // Given with its full path, which then shows up at the front of each file name expected from
  // this mod.
  const std::string mod = install_ / "mods/plain";
  Write("mods/plain/data/missions/beta/beta.txt", Mission("Beta"));
  Write("mods/plain/data/missions/again/again.txt", Mission("Alpha"));
  // The archive ships its own names for one mission; the other names the
  // install folder's file, which the archive does not hold.
  Write("zipped/data/missions/gamma/gamma.txt", Mission("Gamma", "data/names/own.ini"));
  // This names file is found only in the install folder, so the path must stay without the
  // archive's prefix, while Gamma's gets it.
  Write("zipped/data/missions/delta/delta.txt", Mission("Delta", "data/names/plain.ini"));
  // Both archives hold a data/names/own.ini with different surnames. Reading the wrong archive
  // would therefore give Vaquero for Gamma or Zipperton for Epsilon.
  Write("zipped/data/names/own.ini", "[surnames]\nZipperton\n");
  // Must follow the writes above, since the archive holds what is in the folder at this moment.
  // The loose zipped folder is not in the mods list, so its missions can only be found through the
  // archive.
  MakeArchive("zipped", "mods/z.zip");
  Write("vq/data/missions/eps/eps.txt", Mission("Epsilon", "data/names/own.ini"));
  Write("vq/data/names/own.ini", "[surnames]\nVaquero\n");
  // The same zip format under another extension, so both endings have to be opened as archives.
  MakeArchive("vq", "mods/v.vqmod");
  const std::string zip = install_ / "mods/z.zip";
  const std::string vqmod = install_ / "mods/v.vqmod";
  // An empty mod folder must not read the file system's root.
  settings_.mods = {mod, "", zip, vqmod};

  // Asking for a mission by name loads them all first.
  SIM_MissionManager* missions = SIM_GetMissions();
  // The pointer is kept to compare with the list further down.
  const SIM_Mission* alpha = missions->GetByName("Alpha");
  ASSERT_NE(alpha, nullptr);

  // For a mission in an archive the file is the archive's path followed by the path inside it, as
  // if the archive were a folder.
  struct Expect {
    std::string file, name, namesFile;
  };
  // clang-format off
  const Expect kOrder[] = {
    // file                                               name        names file
    {"data/missions/alpha/alpha.txt",                    "Alpha",    "data/names/plain.ini"},
    {mod + "/data/missions/again/again.txt",             "Alpha",    ""},
    {mod + "/data/missions/beta/beta.txt",               "Beta",     ""},
    {zip + "/data/missions/delta/delta.txt",             "Delta",    "data/names/plain.ini"},
    {zip + "/data/missions/gamma/gamma.txt",             "Gamma",    zip + "/data/names/own.ini"},
    {vqmod + "/data/missions/eps/eps.txt",               "Epsilon",  vqmod + "/data/names/own.ini"},
  };
  // clang-format on
  const auto& loaded = missions->GetMissions();
  // Must stop the test on a mismatch, because the loop runs to the loaded size and would index
  // past the end of kOrder if more missions were found.
  ASSERT_EQ(loaded.size(), std::size(kOrder));
  for (size_t i = 0; i < loaded.size(); ++i) {
    SCOPED_TRACE(kOrder[i].file);
    EXPECT_EQ(loaded[i]->GetFile(), kOrder[i].file);
    EXPECT_EQ(loaded[i]->GetName(), kOrder[i].name);
    EXPECT_EQ(loaded[i]->GetNamesFile(), kOrder[i].namesFile);
  }
  // Two missions carry the name Alpha, so only the address can tell which of them the look-up
  // returned.
  EXPECT_EQ(alpha, loaded[0].get()) << "the install folder's Alpha comes before the mod's";

  // The folder without a mission file is named in the report and skipped.
  const std::vector<std::string> skipped = reports_.ErrorLines("!filelist.Filenames.empty()");
  // Stops here if the count is wrong, since the next check reads skipped[0].
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_TRUE(simtest::EndsWith(skipped[0], " (data/missions/empty)")) << skipped[0];

  // Loaded once: a second call finds them loaded and adds nothing.
  missions->LoadMissions();
  // Still six. Loading again without a guard would append the same missions a second time.
  EXPECT_EQ(missions->GetMissions().size(), std::size(kOrder));

  // Names are matched exactly; a miss is reported and answers null.
  EXPECT_EQ(missions->GetByName("alpha"), nullptr);
  EXPECT_EQ(reports_.Errors("Mission [alpha] not found"), 1);

  // A game in the archived mission draws the archive's names; the other one
  // the install folder's.
  for (const auto& [name, surname] : {std::pair<const char*, const char*>{"Gamma", "Zipperton"},
                                      {"Epsilon", "Vaquero"},
                                      {"Delta", "Plainfield"}}) {
    // The current mission must be set before the names are initialised, because its names file
    // decides which lists are read. The names object is shared, so each round also has to replace
    // the lists of the round before.
    missions->SetCurrent(missions->GetByName(name));
    SIM_GetNames()->Initialise();
    // Index 0 asks for the first surname directly, so no random draw is involved.
    EXPECT_EQ(SIM_GetNames()->GetSurname(0), surname) << name;
  }
}

// Covers the manager with nothing loaded: reading and setting a null current mission are each
// reported once, and neither stops the program.
TEST_F(MissionTest, TheCurrentMissionIsCheckedWhenReadAndWhenSet) {
  SIM_MissionManager* missions = SIM_GetMissions();
  EXPECT_EQ(missions->GetCurrent(), nullptr);
  // The two report texts differ only in their first letter. Each count is one because the search
  // tells upper from lower case, which keeps the check on reading apart from the check on setting.
  EXPECT_EQ(reports_.Errors("PCurrent"), 1);
  missions->SetCurrent(nullptr);
  EXPECT_EQ(reports_.Errors("pcurrent"), 1);
  // With no mission anywhere, a look-up still answers.
  EXPECT_EQ(missions->GetByName("Anything"), nullptr);
  EXPECT_EQ(reports_.Errors("Mission [Anything] not found"), 1);
}

// Reads every key from four missions side by side: one never loaded, one complete, one with only a
// name and one full of bad numbers. It shows that defaults set on construction do not survive a
// load: population is 25000 before loading, but 0 once a file without that key has been read.
TEST_F(MissionTest, EveryConfigKeyIsReadAndAMissingKeyTakesTheReadersDefault) {
  // Every value differs from both the unloaded and the missing-key result, so a key that is not
  // read shows up. IncomeTax appears twice on purpose.
  Write("full.txt",
        "[config]\n"
        "name = Marvania\n"
        "guiname = The Republic of Marvania\n"
        "description = A small country by the sea.\n"
        "jobtitle = First Minister\n"
        "details_image = details/marvania.png\n"
        "flag = flags/marvania.png\n"
        "currency = \xC2\xA3\n"
        "population = 17500.5\n"
        "economic_cycle_start = 0.25\n"
        "min_income = 3000\n"
        "max_income = 90000\n"
        "min_gdp = 1200.5\n"
        "max_gdp = 4800.25\n"
        "wealth_mod = 1.75\n"
        "starting_debt = 650.5\n"
        "apathy = 0.4\n"
        "names_file = data/names/marvania.ini\n"
        "term_length = 16\n"
        "max_terms = -1\n"
        "GUID = 42\n"
        "[policies]\n"
        "IncomeTax = 0.6\n"
        "Healthcare = 1\n"
        "IncomeTax = 0.25\n"
        "[stats]\n"
        "Capital = Port Vell\n"
        "Language = Marvanian\n");
  Write("bare.txt", "[config]\nname = Bare\n");
  // Numbers a modder got wrong: none of them may reach the budget.
  Write("broken.txt",
        "[config]\npopulation = inf\neconomic_cycle_start = nan\nmin_gdp = -inf\n"
        "max_gdp = 1e60\nwealth_mod = inf\nstarting_debt = lots\napathy = nan\n"
        "min_income = 99999999999\n[policies]\nTax = inf\nWelfare = nan\n");

  // Whatever the desktop writes, the file's numbers keep their point.
  testsupport::ScopedLocale locale;
  // If the locale did not change, a reader that follows the locale would pass unnoticed, so the
  // test must not go on. The missions are loaded after the switch, which puts the parsing under it
  // as well as the formatting.
  ASSERT_TRUE(locale.Switched());
  const SIM_Mission unloaded;
  const SIM_Mission full = Loaded("full.txt");
  const SIM_Mission bare = Loaded("bare.txt");
  // The bad values end in two ways. Numbers that are infinite, not numbers, plain words or too
  // large for a float, such as 1e60, become 0. The whole number 99999999999 is held at the largest
  // int32_t, 2147483647.
  const SIM_Mission broken = Loaded("broken.txt");

  using Field = std::function<std::string(const SIM_Mission&)>;
  // Turns a float getter into text with two decimals, so that one table can hold fields of all
  // types. A starting debt of 650.5 is compared as "650.50", and differences below that precision
  // do not show.
  auto number = [](float (SIM_Mission::*get)() const) -> Field {
    return [get](const SIM_Mission& m) { return FormatFloatC((m.*get)(), 2); };
  };
  // The same for whole numbers, which are compared digit for digit.
  auto whole = [](int32_t (SIM_Mission::*get)() const) -> Field {
    return [get](const SIM_Mission& m) { return std::to_string((m.*get)()); };
  };
  // The getter returns a reference into the mission; the Field's return type makes a copy of it
  // for the comparison.
  auto text = [](const std::string& (SIM_Mission::*get)() const) -> Field {
    return [get](const SIM_Mission& m) { return (m.*get)(); };
  };
  struct Given {
    Field field;
  };
  // One expected text for each of the four missions, in the order of the table's columns.
  struct Expect {
    const char *unloaded, *full, *bare, *broken;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                      field                                            not loaded  full                          bare      broken
    {"name",               {text(&SIM_Mission::GetName)},                  {"",        "Marvania",                    "Bare",   ""}},
    {"guiname",            {text(&SIM_Mission::GetGUIName)},               {"",        "The Republic of Marvania",    "",       ""}},
    {"description",        {text(&SIM_Mission::GetDescription)},           {"",        "A small country by the sea.", "",       ""}},
    {"jobtitle",           {text(&SIM_Mission::GetJobTitle)},              {"",        "First Minister",              "",       ""}},
    {"details_image",      {text(&SIM_Mission::GetDetailsImage)},          {"",        "details/marvania.png",        "",       ""}},
    {"flag",               {text(&SIM_Mission::GetFlag)},                  {"",        "flags/marvania.png",          "",       ""}},
    {"currency",           {text(&SIM_Mission::GetCurrency)},              {"$",       "\xC2\xA3",                    "",       ""}},
    {"names_file",         {text(&SIM_Mission::GetNamesFile)},             {"",        "data/names/marvania.ini",     "",       ""}},
    {"population",         {number(&SIM_Mission::GetPopulation)},          {"25000.00", "17500.50",                   "0.00",   "0.00"}},
    {"economic_cycle_start", {number(&SIM_Mission::GetEconomicCycleStart)}, {"0.50",   "0.25",                        "0.00",   "0.00"}},
    {"min_income",         {whole(&SIM_Mission::GetMinIncome)},            {"0",       "3000",                        "0",      "2147483647"}},
    {"max_income",         {whole(&SIM_Mission::GetMaxIncome)},            {"1",       "90000",                       "0",      "0"}},
    {"min_gdp",            {number(&SIM_Mission::GetMinGDP)},              {"0.00",    "1200.50",                     "0.00",   "0.00"}},
    {"max_gdp",            {number(&SIM_Mission::GetMaxGDP)},              {"0.00",    "4800.25",                     "0.00",   "0.00"}},
    {"wealth_mod",         {number(&SIM_Mission::GetWealthModifier)},      {"1.00",    "1.75",                        "0.00",   "0.00"}},
    {"starting_debt",      {number(&SIM_Mission::GetStartingDebt)},        {"0.00",    "650.50",                      "0.00",   "0.00"}},
    {"apathy",             {number(&SIM_Mission::GetApathy)},              {"0.00",    "0.40",                        "0.00",   "0.00"}},
    {"term_length",        {whole(&SIM_Mission::GetTermLength)},           {"0",       "16",                          "0",      "0"}},
    {"max_terms",          {whole(&SIM_Mission::GetMaxTerms)},             {"0",       "-1",                          "0",      "0"}},
    {"GUID",               {whole(&SIM_Mission::GetGUID)},                 {"0",       "42",                          "0",      "0"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // Names the config key in a failure, since the four checks below look the same for each row.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.given.field(unloaded), c.expect.unloaded);
    EXPECT_EQ(c.given.field(full), c.expect.full);
    EXPECT_EQ(c.given.field(bare), c.expect.bare);
    EXPECT_EQ(c.given.field(broken), c.expect.broken);
  }
  // The mission remembers the path as it was passed to Load.
  EXPECT_EQ(full.GetFile(), "full.txt");

  // Starting policies and details lines in file order, a repeat kept.
  std::vector<std::string> policies;
  for (const auto& p : full.GetPolicies())
    policies.push_back(p.name + "=" + FormatFloatC(p.slider, 2));
  // Comparing the whole list checks count, order and values together. The second IncomeTax neither
  // replaces the first nor is dropped, so 0.60 and 0.25 both remain.
  EXPECT_EQ(policies,
            (std::vector<std::string>{"IncomeTax=0.60", "Healthcare=1.00", "IncomeTax=0.25"}));
  std::vector<std::string> brokenPolicies;
  for (const auto& p : broken.GetPolicies())
    brokenPolicies.push_back(p.name + "=" + FormatFloatC(p.slider, 2));
  // A bad slider value becomes 0, but its policy stays in the list.
  EXPECT_EQ(brokenPolicies, (std::vector<std::string>{"Tax=0.00", "Welfare=0.00"}));
  std::vector<std::string> stats;
  for (const auto& s : full.GetStats()) stats.push_back(s.name + "=" + s.value);
  // Values in this section stay text, with the blank inside "Port Vell" kept.
  EXPECT_EQ(stats, (std::vector<std::string>{"Capital=Port Vell", "Language=Marvanian"}));
  // A file without these sections gives empty lists and not an error.
  EXPECT_TRUE(bare.GetPolicies().empty());
  EXPECT_TRUE(bare.GetStats().empty());
}

// The player's language, reset to the default one afterwards.
class MissionLanguageTest : public MissionTest {
 protected:
  // The base comes first, so the install folder and settings are ready. A translated copy is
  // looked for under this folder, then the language, then the mission's own path.
  void SetUp() override {
    MissionTest::SetUp();
    GLanguageSpecificFilenames::SetLanguagesFolder("translations");
    GLanguageSpecificFilenames::SetDefaultLanguageId("English");
  }
  // The language is static state that outlives the fixture, so it has to be put back or later
  // tests would load missions in the last case's language.
  void TearDown() override {
    GLanguageSpecificFilenames::SetDefaultLanguageId("");
    GLanguageSpecificFilenames::SetLanguageId("");
    MissionTest::TearDown();
  }
};

// Loads the same mission under three languages and checks which fields follow the copy. When a
// copy exists it supplies the reader's texts as a whole: the French one has no job title, and
// "President" does not shine through from the original.
TEST_F(MissionLanguageTest, ALanguageCopyGivesOnlyTheTextsThePlayerReads) {
  // Used for the original and, behind translations/French/, for the copy; the two paths must match
  // for the copy to be found.
  const std::string file = "data/missions/land/land.txt";
  Write(file,
        "[config]\nname = Land\nguiname = Land\ndescription = Hills and rivers.\n"
        "jobtitle = President\ncurrency = $\n[stats]\nCapital = Hilltown\n");
  // The copy has no job title, and its name and money are not its to change.
  Write("translations/French/" + file,
        "[config]\nname = Pays\nguiname = Le Pays\ndescription = Collines et rivieres.\n"
        "currency = EUR\n[stats]\nCapitale = Colline\n");

  struct Given {
    const char* language;
  };
  // Only the fields that change with the language. The name and currency are the same in each case
  // and are checked directly in the loop.
  struct Expect {
    const char *guiName, *description, *jobTitle, *firstStat;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                         language     guiname    description               jobtitle     first stat
    {"the default language reads the file",   {"English"}, {"Land",    "Hills and rivers.",      "President", "Capital=Hilltown"}},
    {"a copy replaces the texts, one it lacks is left empty",
                                              {"French"},  {"Le Pays", "Collines et rivieres.",  "",          "Capitale=Colline"}},
    {"a language without a copy",             {"German"},  {"Land",    "Hills and rivers.",      "President", "Capital=Hilltown"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Set before the mission is loaded, and the mission is loaded anew for each case, so no text
    // is left over from the previous language.
    GLanguageSpecificFilenames::SetLanguageId(c.given.language);
    const SIM_Mission mission = Loaded(file);
    EXPECT_EQ(mission.GetGUIName(), c.expect.guiName);
    EXPECT_EQ(mission.GetDescription(), c.expect.description);
    EXPECT_EQ(mission.GetJobTitle(), c.expect.jobTitle);
    // One entry also proves that the copy's details replace the original's: adding them would give
    // two, Capital and Capitale. It guards the [0] below as well.
    ASSERT_EQ(mission.GetStats().size(), 1u);
    EXPECT_EQ(mission.GetStats()[0].name + "=" + mission.GetStats()[0].value, c.expect.firstStat);
    // The French copy says Pays and EUR, yet both must come from the original. Look-ups go by this
    // name, so a translated one would make the mission impossible to find by its usual name.
    EXPECT_EQ(mission.GetName(), "Land");
    EXPECT_EQ(mission.GetCurrency(), "$");
  }
}

// Amounts are in millions. Above 1000 in size they are divided by 1000 and shown as Bn, so 1234567
// becomes 1234.567 and reads "$1,234.57 Bn". The comma depends on the number after that division:
// 999.999 is below 1000 and gets none, even though it rounds to the text "1000.00".
TEST_F(MissionTest, MoneyIsShownInMillionsOrBillionsWithOneThousandsComma) {
  Write("dollars.txt", "[config]\ncurrency = $\n");
  // Has a name but no currency key, so the "$" a mission holds before loading must not remain.
  Write("nothing.txt", "[config]\nname = No money sign\n");
  const SIM_Mission dollars = Loaded("dollars.txt");
  const SIM_Mission nothing = Loaded("nothing.txt");

  // Points at the missions above, which outlive the table.
  struct Given {
    const SIM_Mission* mission;
    float amount;
  };
  struct Expect {
    const char* text;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                 mission    amount            text
    {"above a thousand millions: billions",           {&dollars,  1500.0f},        {"$1.50 Bn"}},
    {"a thousand millions exactly stays millions",    {&dollars,  1000.0f},        {"$1,000.00 Mn"}},
    {"the comma follows the number, not the text",    {&dollars,  999.999f},       {"$1000.00 Mn"}},
    {"a thousand billions and more get the comma",    {&dollars,  1234567.0f},     {"$1,234.57 Bn"}},
    {"negative amounts",                              {&dollars,  -2500.0f},       {"$-2.50 Bn"}},
    {"negative amounts get no comma",                 {&dollars,  -1234567.0f},    {"$-1234.57 Bn"}},
    {"only one comma, however long",                  {&dollars,  1.0e9f},         {"$1000,000.00 Bn"}},
    {"small amounts",                                 {&dollars,  0.5f},           {"$0.50 Mn"}},
    {"a loss that rounds to nothing has no minus",    {&dollars,  -0.004f},        {"$0.00 Mn"}},
    {"no currency key: no sign",                      {&nothing,  1500.0f},        {"1.50 Bn"}},
    {"no number is shown as nothing",                 {&dollars,  std::numeric_limits<float>::quiet_NaN()}, {"$0.00 Mn"}},
    {"an endless amount has no digits for a comma",   {&dollars,  std::numeric_limits<float>::infinity()},  {"$inf Bn"}},
  };
  // clang-format on
  // The comma is the thousands comma, never a decimal one.
  testsupport::ScopedLocale locale;
  // Under an unchanged locale the decimal point would prove nothing, so the test stops here.
  ASSERT_TRUE(locale.Switched());
  for (const auto& c : kCases) {
    // Compares the complete text, which also fixes the sign's place: the currency comes before the
    // minus, as in "$-2.50 Bn".
    EXPECT_EQ(c.given.mission->GetGUIAmount(c.given.amount), c.expect.text) << c.what;
  }
}

// Initialises one options object with two missions in turn, as happens when the player changes the
// choice, and checks what is replaced, what is reset and what stays.
TEST_F(MissionTest, ANewGamesOptionsAreTheChosenMissionsOwnWithoutRepeats) {
  // Only the key of a line counts. HURRICANES is listed twice and must appear once, the commented
  // EARTHQUAKES is left out, and COMPULSORY_VOTING is active although its value says no.
  Write("a.txt",
        "[config]\nname = A\n"
        "[options]\nHURRICANES\nMONARCHY\n// EARTHQUAKES\nHURRICANES\nCOMPULSORY_VOTING = no\n");
  // Shares no option with the first mission, so anything left over from it is noticed.
  Write("b.txt", "[config]\nname = B\n[options]\nEARTHQUAKES\n");
  const SIM_Mission a = Loaded("a.txt");
  const SIM_Mission b = Loaded("b.txt");
  SIM_MissionOptions options;

  options.Initialise(&a);
  EXPECT_EQ(options.GetActiveOptions(),
            (std::vector<std::string>{"HURRICANES", "MONARCHY", "COMPULSORY_VOTING"}));
  options.AddOption("MONARCHY");
  options.AddOption("ELECTORAL_REFORM");
  // Three came from the mission. MONARCHY is already there and ELECTORAL_REFORM is new, which
  // makes four.
  EXPECT_EQ(options.GetActiveOptions().size(), 4u) << "an active option is not added twice";
  EXPECT_FALSE(options.IsOptionActive("monarchy")) << "options match exactly";

  // What the customise dialog set for the first choice.
  options.SetDifficulty(0.9f);
  // These settings are all moved away from 0.5, or the reset checked below could not be seen.
  options.SetSocialism(0.1f);
  options.SetLiberalism(0.8f);
  options.SetTermLength(20);
  options.SetTermLimit(2);
  options.SetApathy(0.3f);
  options.SetPlayerPartyName("Forward");

  options.Initialise(&b);
  // The list is replaced, not extended. That removes the first mission's options and also
  // ELECTORAL_REFORM, which was added by hand.
  EXPECT_EQ(options.GetActiveOptions(), (std::vector<std::string>{"EARTHQUAKES"}));
  EXPECT_FALSE(options.IsOptionActive("HURRICANES"));
  // Difficulty, socialism and liberalism return to the middle with each new choice.
  EXPECT_EQ(options.GetDifficulty(), 0.5f);
  EXPECT_EQ(options.GetSocialism(), 0.5f);
  EXPECT_EQ(options.GetLiberalism(), 0.5f);
  // The dialog fills these after choosing; they are not reset here.
  EXPECT_EQ(options.GetTermLength(), 20);
  EXPECT_EQ(options.GetTermLimit(), 2);
  EXPECT_EQ(options.GetApathy(), 0.3f);
  EXPECT_EQ(options.GetPlayerPartyName(), "Forward");
}

// --- The government the player takes over ----------------------------------------

class MissionPoliciesTest : public simtest::PolicyTablesTest {};

// Testland starts with IncomeTax at 0.7, Casinos at 0.4, NoSuchPolicy and
// Tolls at 0.2; the two uncancellable policies allowed there start too.
TEST_F(MissionPoliciesTest, ANewGameStartsWithTheMissionsPoliciesInForceSnappedAndWhole) {
  // The slider is the value after snapping. An inactive policy is expected to hold 0.
  struct Expect {
    bool active;
    float slider;
  };
  // clang-format off
  const struct { const char* what; const char* policy; Expect expect; } kCases[] = {
    //                                                     policy          active  slider
    {"0.7 snaps to the middle of three notches",         "IncomeTax",    {true,  0.5f}},
    {"0.2 snaps to the bottom notch",                    "Tolls",        {true,  0.0f}},
    {"restricted to other missions: passed over",        "Casinos",      {false, 0.0f}},
    {"an uncancellable policy on two notches",           "StatePension", {true,  1.0f}},
    {"an uncancellable policy on three notches",         "BusSubsidy",   {true,  0.5f}},
    {"neither the mission's nor uncancellable",          "Broken",       {false, 0.0f}},
  };
  // clang-format on
  SIM_GetSimulation()->Initialise();
  // Snapping takes the nearest notch. Three notches lie at 0, 0.5 and 1, so IncomeTax at 0.7 is
  // 0.2 from the middle and 0.3 from the top, and lands on 0.5.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const SIM_Policy* policy = Policy(c.policy);
    EXPECT_EQ(policy->IsActive(), c.expect.active);
    // The input's base value and the policy's own value must agree at once; the new game does not
    // move towards the slider over several turns.
    EXPECT_FLOAT_EQ(policy->GetInputNeuron()->GetBaseValue(), c.expect.slider);
    EXPECT_FLOAT_EQ(policy->GetValue(), c.expect.slider);
    // A starting policy counts as fully implemented from the first turn, unlike one still being
    // phased in.
    EXPECT_FLOAT_EQ(policy->GetImplementation(), c.expect.active ? 1.0f : 0.0f);
    // Looks at the last slot, so a history filled only in part would fail here.
    EXPECT_FLOAT_EQ(policy->GetHistory(SIM_Neuron::kHistorySize - 1), c.expect.slider);
    EXPECT_EQ(policy->GetActiveHistory(SIM_Neuron::kHistorySize - 1), c.expect.active);
    // An inactive policy must have a history of zeros, whatever GetCost would answer for it.
    const float cost = c.expect.active ? policy->GetCost() : 0.0f;
    // The whole finance history holds today's cost, as though the policy had always been in force.
    for (int32_t q = 0; q < SIM_Policy::kFinanceHistorySize; ++q)
      EXPECT_FLOAT_EQ(policy->GetCostHistory(q), cost) << q;
  }
  // The index relies on the order in which the fixture's tables are loaded. Of two policies with
  // one name, the look-up must take the earlier and leave this one inactive.
  EXPECT_FALSE(SIM_GetPolicyManager()->GetPolicies()[6]->IsActive())
      << "the mod's policy of the same name is not the one found";
  const std::vector<std::string> lines = reports_.ErrorLines("Unable to find policy: NoSuchPolicy");
  ASSERT_EQ(lines.size(), 1u);
  // The report has to end with the place in the mission file, so that a modder can find the line.
  EXPECT_TRUE(simtest::EndsWith(lines[0], simtest::ContentPlace(kMissionFile, 11))) << lines[0];
  // Searching without the name shows that NoSuchPolicy is the only policy reported as not found.
  EXPECT_EQ(reports_.ErrorLines("Unable to find policy").size(), 1u);
  EXPECT_EQ(reports_.ErrorLines("Casinos").size(), 0u) << "a disallowed policy is skipped quietly";
}

}  // namespace
