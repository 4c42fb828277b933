// The country's statistics read from the base table, a mod's table and a
// language copy: where each cell lands, how the connection cells wire the
// network, and what is reported about a row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CountryTablesSupport.h"
#include "LoaderExpect.h"
#include "SIM_NeuralEffect.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "TestSupport.h"

namespace {

// Loads the country's statistics from a base table and a mod's table, then checks the objects,
// links and reports that come out. A test sets up whatever the load must find (a policy group, a
// language, an empty working folder), calls Load, and reads the result from the shared statistics
// manager, the shared simulation and the log files. Setup has to come before Load, since groups,
// texts and links are settled while it runs. The expected values describe one fixed set of tables,
// so a changed row there usually means changing several tests here, including the totals.
const char kBase[] = "data/simulation/simulation.csv";
const char kMod[] = "mods/extra/data/simulation/simulation.csv";

// Adds access to the statistics manager and a count of links to the base fixture, which supplies
// Load and the reports_ logs used throughout.
class SimValueTablesTest : public simtest::CountryTablesTest {
 protected:
  SIM_SimValueManager* Values() const { return SIM_GetSimValueManager(); }
  // The effects between statistics (the situations have their own).
  static size_t EffectsBetweenValues() {
    // The && yields a bool, so an effect adds 1 when both its ends are statistics and 0 otherwise.
    // A link between a situation and a statistic is left out, which keeps the totals below
    // independent of how the situations are wired.
    size_t count = 0;
    for (const SIM_NeuralEffect* effect : SIM_GetSimulation()->GetEffects())
      count += effect->GetHost()->GetType() == SIM_Neuron::NEURON_SIMVALUE &&
               effect->GetTarget()->GetType() == SIM_Neuron::NEURON_SIMVALUE;
    return count;
  }
};

// The cases stand in load order, because a statistic is compared with the case at its own index:
// the five base rows first, then the mod's two.
TEST_F(SimValueTablesTest, EachCellLandsWhereTheTableSaysIt) {
  using V = SIM_SimValue;
  struct Expect {
    const char* name;
    const char* guiName;
    const char* description;
    float base;
    float minimum;
    float maximum;
    int32_t orientation;
    const char* icon;
    // Not the same as having no group object. GDP names a group that does not exist here, so its
    // group is null, yet it is expected to be shown.
    bool hidden;
  };
  // clang-format off
  const struct { const char* what; Expect expect; } kCases[] = {
    //                                                  name         GUI name                  description                          base   min   max  orientation  icon               hidden
    {"a statistic of a group, icon in lower case",    {"GDP",       "Gross Domestic Product", "What the country makes in a year", 0.5f,  0.0f, 1.0f, V::HIGHGOOD, "gdp_growth.png", false}},
    {"a hidden one",                                  {"Education", "Education",              "How much the people learn",        0.3f,  0.0f, 1.0f, V::HIGHGOOD, "education",      true}},
    {"a default cell overrides the default column",   {"Wages",     "Average Wages",          "What a worker earns",              0.25f, -1.0f, 1.0f, V::NEUTRAL, "wages",          true}},
    {"high is bad",                                   {"Crime",     "Crime Rate",             "Offences per head",                0.1f,  0.0f, 1.0f, V::HIGHBAD,  "crime",          false}},
    {"any other word is neutral",                     {"Pollution", "Pollution",              "Dirt in the air",                  0.0f,  0.0f, 1.0f, V::NEUTRAL,  "pollution",      true}},
    {"a mod's rows come after the base rows",         {"Tourism",   "Tourism",                "Visitors from abroad",             0.4f,  0.0f, 1.0f, V::HIGHGOOD, "tourism",        false}},
    {"a repeated name makes a second statistic",      {"GDP",       "Second GDP",             "A mod's own GDP",                  0.9f,  0.0f, 1.0f, V::HIGHGOOD, "gdp",            true}},
  };
  // clang-format on
  Load();
  const std::vector<SIM_SimValue*>& values = Values()->GetSimValues();
  // Stops the test on a wrong count, since the loop below uses the same index for both lists and
  // would otherwise read past the end of kCases.
  ASSERT_EQ(values.size(), std::size(kCases));
  for (size_t i = 0; i < values.size(); ++i) {
    const Expect& e = kCases[i].expect;
    SCOPED_TRACE(kCases[i].what);
    const SIM_SimValue* value = values[i];
    EXPECT_EQ(value->GetName(), e.name);
    EXPECT_EQ(value->GetGUIName(), e.guiName);
    EXPECT_EQ(value->GetDescription(), e.description);
    EXPECT_FLOAT_EQ(value->GetBaseValue(), e.base);
    EXPECT_FLOAT_EQ(value->GetMin(), e.minimum);
    EXPECT_FLOAT_EQ(value->GetMax(), e.maximum);
    EXPECT_EQ(value->GetOrientation(), e.orientation);
    EXPECT_EQ(value->GetIcon(), e.icon);
    EXPECT_EQ(value->IsHidden(), e.hidden);
    // No group exists, so none is kept.
    EXPECT_EQ(value->GetGroup(), nullptr);
    EXPECT_EQ(value->GetType(), SIM_Neuron::NEURON_SIMVALUE);
    EXPECT_TRUE(value->IsActive());
    // The whole history must read as active, not just the newest turn.
    for (int32_t turn = 0; turn < SIM_Neuron::kHistorySize; ++turn)
      EXPECT_TRUE(value->GetActiveHistory(turn)) << turn;
    // The expected start is the # cell and the name cell, for example "#,GDP," for the first row;
    // compare looks at that many characters and no further.
    const std::string start = "#," + std::string(e.name) + ",";
    EXPECT_EQ(value->GetRow().compare(0, start.size(), start), 0) << "the row is kept whole";
    // Counted by address rather than by name, because two statistics are called GDP and a count by
    // name would give 2 for both.
    int32_t registered = 0;
    for (const SIM_Neuron* neuron : SIM_GetSimulation()->GetNeurons())
      registered += neuron == value;
    EXPECT_EQ(registered, 1) << "registered with the simulation once";
  }
  // With a repeated name the look-up returns the earlier one in load order, so the mod's GDP at
  // index 6 is reachable through the list but not by this name.
  EXPECT_EQ(Values()->GetSimValue("GDP"), values[0]) << "the base row is the one found by name";
  EXPECT_EQ(Values()->GetSimValue("gdp"), nullptr) << "names are case-sensitive";
}

// Checks links by host and target name. An input cell makes the row's statistic the target, while
// an effect cell makes it the host, so the direction shows how a cell was read.
TEST_F(SimValueTablesTest, ConnectionCellsWireInputsThenEffects) {
  struct Given {
    const char* host;
    const char* target;
  };
  struct Expect {
    const char* equation;  // null: no such effect
    int32_t inertia;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                           host         target          equation       inertia
    {"a quoted input cell with an inertia",                    {"Wages",     "GDP"},       {"0+0.4*x",   4}},
    {"cells after the # cell are the value's effects",         {"GDP",       "Crime"},     {"0-0.2*x",   0}},
    {"a later # cell changes nothing",                         {"GDP",       "Pollution"}, {"0+0.1*x",   0}},
    {"the cell after the connections' start is never read",    {"Crime",     "GDP"},       {nullptr,       0}},
    {"a lone # is a short cell: the next is still an input",   {"Crime",     "Wages"},     {"0+0.1*x",   0}},
    {"after #effects, an effect",                              {"Wages",     "Pollution"}, {"0+0.05*x",  0}},
    {"an input of another row",                                {"Wages",     "Crime"},     {"0+0.5*x",   0}},
    {"an effect cell without the # is read as an input",       {"Crime",     "Pollution"}, {"0+0.3*x",   0}},
    {"so its target never receives it",                        {"Pollution", "Crime"},     {nullptr,       0}},
    {"a mod's row may name a base statistic",                  {"GDP",       "Tourism"},   {"0+0.2*x",   0}},
  };
  // clang-format on
  Load();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const SIM_NeuralEffect* effect = testsupport::ExpectEffect(c.given.host, c.given.target,
                                                               c.expect.equation, c.expect.inertia);
    // The two cases with a null equation expect no effect, so there is no multiplier to look at.
    if (effect != nullptr) {
      EXPECT_FLOAT_EQ(effect->GetMultiplier(), 1.0f);
    }
  }
  // Nothing more: short cells ("x", "ab", "a,", "#") and the unread cell
  // wire nothing.
  EXPECT_EQ(EffectsBetweenValues(), 8u);
  // A missing host is reported as "Failed to find <host> for <target>", so this text would appear
  // if the short cell "a," had been taken for a host named "a".
  EXPECT_EQ(reports_.Count("Failed to find a for"), 0);
  EXPECT_EQ(Values()->GetSimValue("Education")->GetInputs().size(), 0u);
}

TEST_F(SimValueTablesTest, ReportsNameTheTableAndTheRow) {
  struct Expect {
    std::string report;
    std::string place;
  };
  // clang-format off
  const struct { const char* what; Expect expect; } kCases[] = {
    //                                         report                                                          place
    {"a group no group has",                 {"Failed to find policy group [Economy] from simvalue [GDP]",        simtest::ContentPlace(kBase, 3)}},
    {"another",                              {"Failed to find policy group [Law And Order] from simvalue [Crime]", simtest::ContentPlace(kBase, 6)}},
    {"a mod's row names the mod's table",    {"Failed to find policy group [Culture] from simvalue [Tourism]",    simtest::ContentPlace(kMod, 2)}},
    {"a host missing when the rows are wired", {"Failed to find Ghost for Pollution,",                          simtest::ContentPlace(kBase, 7)}},
  };
  // clang-format on
  Load();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    testsupport::ExpectReportAt(reports_.ErrorLog(), c.expect.report, c.expect.place);
  }
  // Of the seven statistics four are hidden, which leaves GDP, Crime and Tourism to be reported.
  EXPECT_EQ(reports_.ErrorLines("from simvalue").size(), 3u)
      << "hidden statistics belong to no group and are not reported";
  // Education is in the base table, so its cached slot is filled and no report about it is due.
  EXPECT_EQ(reports_.ErrorLines("PCachedValues").size(), 0u);
}

TEST_F(SimValueTablesTest, AValueJoinsTheGroupItNames) {
  auto economy = std::make_unique<SIM_PolicyGroup>();
  economy->SetName("Economy");
  // Taken before the move below, which hands the group to the manager and leaves economy null.
  SIM_PolicyGroup* group = economy.get();
  // The group has to be registered before Load, as a statistic looks its group up by name while
  // the tables are read.
  SIM_GetPolicyGroupManager()->AddGroup(std::move(economy));
  Load();
  SIM_SimValue* gdp = Values()->GetSimValue("GDP");
  EXPECT_EQ(gdp->GetGroup(), group);
  EXPECT_FALSE(gdp->IsHidden());
  // The link runs both ways, and the list holds the base GDP alone: the mod's second GDP is hidden
  // and does not join.
  EXPECT_EQ(group->GetSimValues(), std::vector<SIM_SimValue*>{gdp});
  EXPECT_EQ(reports_.ErrorLines("[Economy]").size(), 0u);
  // One fewer than the three reported when no group exists: Crime and Tourism still name groups
  // that are missing.
  EXPECT_EQ(reports_.ErrorLines("from simvalue").size(), 2u);
}

TEST_F(SimValueTablesTest, LanguageCopyRenamesTheRowAtTheSamePosition) {
  GLanguageSpecificFilenames::SetLanguageId("French");
  Load();
  struct Expect {
    // Accented letters are written as UTF-8 bytes. The literal for Education is split after \x89
    // because the "d" that follows is a hex digit and would be read as part of the escape.
    const char* guiName;
    const char* description;
  };
  // clang-format off
  const struct { const char* what; const char* name; Expect expect; } kCases[] = {
    //                                                     statistic     GUI name         description
    {"the copy's first row, whatever its name cell",     "GDP",        {"PIB",           "Ce que le pays produit en un an"}},
    {"its second row",                                   "Education",  {"\xC3\x89" "ducation", "Ce que le peuple apprend"}},
    {"a row the copy lacks keeps its own texts",         "Wages",      {"Average Wages", "What a worker earns"}},
    {"a mod's table has its own copy",                   "Tourism",    {"Tourisme",      "Les visiteurs \xC3\xA9trangers"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const SIM_SimValue* value = Values()->GetSimValue(c.name);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetGUIName(), c.expect.guiName);
    EXPECT_EQ(value->GetDescription(), c.expect.description);
  }
  // Only the texts: the copy's numbers, group, icon and links are not read.
  const SIM_SimValue* gdp = Values()->GetSimValue("GDP");
  EXPECT_FLOAT_EQ(gdp->GetBaseValue(), 0.5f);
  EXPECT_EQ(gdp->GetOrientation(), SIM_SimValue::HIGHGOOD);
  EXPECT_EQ(gdp->GetIcon(), "gdp_growth.png");
  EXPECT_EQ(reports_.Count("Nowhere"), 0);
  // The same total as without a language copy, so the copy's rows neither add links nor remove
  // them.
  EXPECT_EQ(EffectsBetweenValues(), 8u);
}

TEST_F(SimValueTablesTest, EducationIsCachedAndAValueWithoutInputsIsItsDefault) {
  Load();
  SIM_SimValue* education = Values()->GetSimValue("Education");
  ASSERT_NE(education, nullptr);
  EXPECT_EQ(Values()->GetCachedValue(SIM_SimValueManager::EDUCATION), education);
  // With no inputs to add, the calculation gives back the base value from the table, 0.3.
  EXPECT_FLOAT_EQ(education->CalculateValue(), 0.3f);

  // A new game reads the tables again: nothing is left of the old ones.
  const size_t count = Values()->GetSimValues().size();
  // Pointers from the first load, education among them, must not be used after this, so the checks
  // below fetch the statistic again.
  Load();
  EXPECT_EQ(Values()->GetSimValues().size(), count);
  // Comparing with a fresh look-up shows that the cached slot was refilled and does not still
  // point to the statistic of the first load.
  EXPECT_EQ(Values()->GetCachedValue(SIM_SimValueManager::EDUCATION),
            Values()->GetSimValue("Education"));
  // Seven statistics and four situations make 11; neurons left over from the first load would
  // raise the number.
  EXPECT_EQ(SIM_GetSimulation()->GetNeurons().size(), count + 4u)
      << "the statistics and the four situations, each registered once";

  Values()->Release();
  EXPECT_TRUE(Values()->GetSimValues().empty());
  // The slot is cleared along with the list, otherwise it would point to a statistic that is gone.
  EXPECT_EQ(Values()->GetCachedValue(SIM_SimValueManager::EDUCATION), nullptr);
}

TEST_F(SimValueTablesTest, WithoutTablesThereAreNoValuesAndEducationIsMissing) {
  testsupport::TempDir empty;
  // Table paths are relative, so an empty working folder means no table is found. Declared after
  // the folder, this object is destroyed before it.
  testsupport::ScopedWorkingDir install(empty.Path());
  Load();
  EXPECT_TRUE(Values()->GetSimValues().empty());
  EXPECT_EQ(Values()->GetCachedValue(SIM_SimValueManager::EDUCATION), nullptr);
  // A missing Education is an error and is reported once, while the missing base table is looked
  // for in the debug log.
  EXPECT_EQ(reports_.ErrorLines("PCachedValues[EDUCATION]").size(), 1u);
  EXPECT_EQ(
      reports_.DebugLines("Failed to find spreadsheet: data/simulation/simulation.csv").size(), 1u);
  EXPECT_EQ(reports_.DebugLines("mods/").size(), 0u) << "a mod without the table is passed over";
}

}  // namespace
