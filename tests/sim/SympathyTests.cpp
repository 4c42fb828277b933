// The pick of a person's two sympathy groups: the plain draws and the three
// leanings with their strict single-precision thresholds, adjusters that
// cascade down the list, weights that fall to nothing, a group listed twice,
// a table without the named groups, and how far the pick moves the
// simulation's table.
#include <cstdint>
#include <string>
#include <vector>

#include "MinisterTestSupport.h"

namespace {

using ministertest::MinisterTest;
using ministertest::Sim;

const char kHeader[] =
    "Marker,Name,GUI name,In sentence,Picture,Derived,Base,Initial share,Description,Colour,"
    "Adjusters\n";

// A row of a table of the test's own, with its adjuster cells.
std::string Row(const std::string& name, bool derived, const std::string& adjusters = "") {
  return "#," + name + "," + name + "," + name + "," + name + ".png," + (derived ? "1" : "0") +
         ",0,0.5,About " + name + ",\"1,2,3,4\",#" + (adjusters.empty() ? "" : "," + adjusters) +
         "\n";
}

// The groups in the fixture's order. The plain draws reach, in this order,
// Socialist, Capitalist, Liberal, Conservatives, Young, Retired, Motorists.
std::string Table(const std::string& young, const std::string& retired, bool liberal = true,
                  bool allDerived = false, const std::string& motorists = "") {
  const bool d = allDerived;
  return Row("_All_", true) + Row("Socialist", d) + Row("Capitalist", d) +
         (liberal ? Row("Liberal", d) : "") + Row("Conservatives", d) + Row("Poor", true) +
         Row("MiddleIncome", true) + Row("Wealthy", true) + Row("Young", d, young) +
         Row("Retired", d, retired) + Row("Motorists", d, motorists);
}

enum TABLE { PLAIN, CASCADE, DAMPED, BACKWARD, BOTH_ENTRIES, PUSHED_DOWN, ALL_DERIVED, NO_LIBERAL };

std::string TableOf(TABLE table) {
  switch (table) {
    case PLAIN:
      return Table("", "");
    case CASCADE:
      // Young lifts Retired above the line, and Retired then lifts Motorists.
      return Table("\"Retired,0.25\"", "\"Motorists,0.5\"");
    case DAMPED:
      // Young pulls Retired down to the line, so Retired lifts nobody.
      return Table("\"Retired,-0.25\"", "\"Motorists,0.5\"");
    case BACKWARD:
      // Motorists, late in the list, lift Young, earlier in it.
      return Table("", "", true, false, "\"Young,0.5\"");
    case BOTH_ENTRIES:
      // Young lifts both of Capitalist's entries, the plain and the leaning.
      return Table("\"Capitalist,0.25\"", "");
    case PUSHED_DOWN:
      // Young sinks Retired and both economic and social leanings.
      return Table("\"Retired,-1\",\"Capitalist,-1\",\"Conservatives,-1\"", "");
    case ALL_DERIVED:
      return Table("", "", true, true);
    case NO_LIBERAL:
      return Table("", "", false);
  }
  return std::string();
}

class SympathyTest : public MinisterTest {
 protected:
  // Only the voter groups: the pick needs nothing else.
  void UseGroups(TABLE table) {
    Write("data/simulation/votertypes.csv", kHeader + TableOf(table));
    Sim()->Release();
    Sim()->BuildNetwork([] { SIM_GetVoterManager()->LoadTypes(); });
  }
  static std::string NameOf(const SIM_VoterType* group) {
    return group ? group->GetName() : std::string();
  }
};

TEST_F(SympathyTest, PickTakesTheHeaviestTwoGroupsAfterLeaningsAndAdjusters) {
  struct Given {
    TABLE table;
    std::vector<float> plain;  // one per group that is not derived
    float economic, social, income;
  };
  struct Expect {
    const char* first;
    const char* second;
    int reports;
  };
  const std::vector<float> low(7, 0.01f);
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                         table        plain draws                                          econ   social income     first           second           reports
    // Strict thresholds: both equal leanings are 0.5 and the earlier wins.
    {"an economic draw of exactly 0.5 leans to capital",      {PLAIN,       low,                                                 0.5f,  0.5f,  0.0f},   {"Capitalist",   "Conservatives", 0}},
    {"an income draw of exactly 0.66 is a middle income",     {PLAIN,       low,                                                 0.2f,  0.3f,  0.66f},  {"Capitalist",   "MiddleIncome",  0}},
    {"an income draw of exactly 0.33 is poor, at 0.99",       {PLAIN,       low,                                                 0.2f,  0.3f,  0.33f},  {"Poor",         "Capitalist",    0}},
    {"a wealthy lean weighs (r3 - 0.66) / 1.5 + 0.5",         {PLAIN,       low,                                                 0.45f, 0.45f, 0.99f},  {"Wealthy",      "Capitalist",    0}},
    {"a plain draw beats the leanings",                       {PLAIN,       {0.01f, 0.01f, 0.01f, 0.01f, 0.95f, 0.01f, 0.01f},  0.2f,  0.3f,  0.0f},   {"Young",        "Capitalist",    0}},
    {"a group listed twice counts once for the second",       {PLAIN,       {0.95f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f},  0.8f,  0.3f,  0.0f},   {"Socialist",    "Conservatives", 0}},
    {"a group lifted over the line lifts its own allies",     {CASCADE,     {0.01f, 0.01f, 0.01f, 0.01f, 0.6f,  0.3f,  0.2f},   0.5f,  0.5f,  0.0f},   {"Motorists",    "Young",         0}},
    {"an adjuster lifts a group earlier in the list too",     {BACKWARD,    {0.01f, 0.01f, 0.01f, 0.01f, 0.2f,  0.01f, 0.8f},   0.5f,  0.5f,  0.0f},   {"Motorists",    "Young",         0}},
    {"both entries of a group listed twice are lifted",       {BOTH_ENTRIES,{0.01f, 0.3f,  0.01f, 0.01f, 0.9f,  0.01f, 0.01f},  0.45f, 0.3f,  0.0f},   {"Young",        "Capitalist",    0}},
    {"a group held down to the line lifts nobody",            {DAMPED,      {0.01f, 0.01f, 0.01f, 0.01f, 0.6f,  0.7f,  0.2f},   0.5f,  0.5f,  0.0f},   {"Young",        "Capitalist",    0}},
    {"weights pushed to 0 or below are never chosen",         {PUSHED_DOWN, {0.0f,  0.0f,  0.0f,  0.0f,  0.9f,  0.3f,  0.0f},   0.5f,  0.5f,  0.0f},   {"Young",        "",              1}},
    {"without plain draws the leanings alone decide",         {ALL_DERIVED, {},                                                  0.3f,  0.9f,  0.8f},   {"Liberal",      "Capitalist",    0}},
    {"a missing named group is passed over, unreported",      {NO_LIBERAL,  {0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f},         0.3f,  0.9f,  0.5f},   {"Capitalist",   "MiddleIncome",  0}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    UseGroups(c.given.table);
    std::vector<float> draws = c.given.plain;
    draws.insert(draws.end(), {c.given.economic, c.given.social, c.given.income});
    const int before = reports_.Errors("PSympathyGroup");
    SIM_SympathyBase person;
    person.PickSympathies(draws);
    EXPECT_EQ(NameOf(person.GetSympathyGroup1()), c.expect.first);
    EXPECT_EQ(NameOf(person.GetSympathyGroup2()), c.expect.second);
    EXPECT_EQ(reports_.Errors("PSympathyGroup") - before, c.expect.reports);
  }
}

TEST_F(SympathyTest, APickDrawsOncePerGroupThatIsNotDerivedThenThreeTimes) {
  struct Given {
    TABLE table;
  };
  struct Expect {
    size_t draws;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                    table         draws
    {"seven ordinary groups and three leanings",         {PLAIN},      {7 + 3}},
    {"a missing named group still draws its leaning",    {NO_LIBERAL}, {6 + 3}},
    {"derived groups draw nothing",                      {ALL_DERIVED},{0 + 3}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    UseGroups(c.given.table);
    const std::vector<float> table = ministertest::SimulationTable(c.expect.draws + 1);
    SIM_SympathyBase drawn;
    drawn.PickSympathies();
    EXPECT_EQ(GRandom::RandUnitFloat(), table[c.expect.draws]) << "the table moved this far";

    // The same pick as from the table's first entries.
    SIM_SympathyBase given;
    given.PickSympathies(std::vector<float>(table.begin(), table.begin() + c.expect.draws));
    EXPECT_EQ(drawn.GetSympathyGroup1(), given.GetSympathyGroup1());
    EXPECT_EQ(drawn.GetSympathyGroup2(), given.GetSympathyGroup2());
    EXPECT_NE(drawn.GetSympathyGroup1(), drawn.GetSympathyGroup2());
  }
}

TEST_F(SympathyTest, NobodySympathisesWithAnyGroupBeforeThePick) {
  UseGroups(PLAIN);
  const SIM_SympathyBase person;
  for (int32_t i = 0; i < SIM_GetVoterManager()->GetVoterTypeCount(); ++i)
    EXPECT_FALSE(person.Sympathises(SIM_GetVoterManager()->GetVoterType(i))) << i;
}

}  // namespace
