// The content check. The shipped content keeps every rule, and a new game
// and two turns of every mission report nothing and ask the string table
// for nothing it lacks. On a copy of the small test country with one fault
// put in, the check names the fault's file and line: one case per rule, and
// a few faults that only show while the game plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ContentCheck.h"
#include "ContentTextures.h"
#include "GTranslation.h"
#include "SimTestSupport.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

// Breaks content on purpose and tests that the content check says where. Given describes an edit,
// CountryCopy or ShippedCopy applies it to a fresh copy, the copy becomes the working folder, and
// CheckRules or PlayEveryMission reads it through relative paths. A case passes when a returned
// fault or report line has the expected place and words; the unbroken content must return none.
// Other tests compare the list of textures and look for the add-on's art. These paths serve both
// as the file to edit and as the file a fault must name, so they are spelt as the check spells
// them.
const char kPolicies[] = "data/simulation/policies.csv";
const char kStatistics[] = "data/simulation/simulation.csv";
// The start threshold must lie above the end threshold: DebtCrisis has 0.45 and 0.35, and a case
// swaps them to break the rule. DebtCrisis must also start at 0.5 or less, which is why 0.6 is a
// fault although it lies above 0.35.
const char kSituations[] = "data/simulation/situations.csv";
// The seven ministries share a full circle, so each takes 360 / 7 = 51.428571 degrees. Care is the
// third and runs from 2 * 51.428571 = 102.857143 to 154.285714; Navy, the last, ends at 360.
// Taking one out or moving one edge leaves a gap, and both are cases below.
const char kGroups[] = "data/simulation/policygroups.csv";
const char kVoters[] = "data/simulation/votertypes.csv";
const char kTuning[] = "data/simconfig.txt";
// A mission's folder may hold a single .txt file, and this is the one. The lines expected in the
// cases are those of this fixture, so a line added near its top moves the expected lines of
// everything below it.
const char kMission[] = "data/missions/testcoast/testcoast.txt";
// The section of loading lines has exactly the 8 lines the screen needs, so deleting one leaves 7
// and breaks the rule.
const char kStrings[] = "data/strings.ini";
// Holds just two party names, the least allowed, so taking one away is enough for a fault.
const char kParties[] = "data/partynames.txt";
// The check asks for this event by its name, _MinisterialResignation, and then looks at its title,
// type and script. With the file gone the name is missing, and the fault is reported on the events
// folder.
const char kResignation[] = "data/simulation/events/ministerial_resignation.txt";
// Sorts before the resignation event, so when both carry the same name it is the resignation's
// file that is blamed for the second use.
const char kBeacon[] = "data/simulation/events/beacon_lit.txt";
const char kWell[] = "data/simulation/dilemmas/well.txt";
const char kWalkOut[] = "data/simulation/scripts/minister_resigns.txt";
// A condition is a name, an op, a value and a number of turns. A lone * as the first condition
// marks an achievement that is unlocked by name, while a name such as *STABILITY calls for a
// special test.
const char kAchievements[] = "data/simulation/achievements.csv";
const char kPressure[] = "data/simulation/pressuregroups.csv";
// The only attack RedLantern has in the fixture. Deleting it leaves the group with 0 attacks where
// it needs at least 1, and the fault is reported at the group's row in the table of pressure
// groups.
const char kRaid[] = "data/simulation/attacks/lantern_raid.txt";
// Steps follow each other by ID: a tutorial begins at the step of its name and runs on as long as
// the next number exists. Renumber Polling Focus from 112 to 113 and no chain reaches it; renumber
// Polls from 121 to 113 and the chain before it runs on into it.
const char kTutorial[] = "data/tutorial.csv";
// Ends in .ini because a second .txt in the mission's folder would be a fault. It holds exactly 60
// male forenames and 120 surnames, the least a country needs, so taking out one name of either
// kind breaks the rule.
const char kPeople[] = "data/missions/testcoast/people.ini";

// One fault put into the copy: the first `find` in the file becomes
// `replace`; with no `find` the file is written whole, with no `replace`
// it is deleted.
struct Given {
  const char* file;
  const char* find;
  // Null deletes the file, while an empty string only takes out the matched text; the two must not
  // be mixed up.
  const char* replace;
};

// A copy of the test country in a folder of its own, made the working
// folder while it lives.
class CountryCopy {
 public:
  // Copies what the fixture folder holds into the temporary one, so the copy's root is the
  // country's root. The tests make a new object for each case, since an edit stays in its copy and
  // would otherwise add to the next case.
  CountryCopy() {
    std::filesystem::copy(testsupport::FixturePath("content-check"), folder_.Path(),
                          std::filesystem::copy_options::recursive);
  }
  ::testing::AssertionResult Break(const Given& given) const {
    const std::string path = folder_ / given.file;
    // Tested first, because building a string from a null replace would be undefined.
    if (!given.replace) {
      // Returns 0 on success. A file that is not there counts as a failure, so a row whose path no
      // longer fits the fixture is noticed.
      if (std::remove(path.c_str()) == 0) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "cannot delete " << given.file;
    }
    // With no find there is nothing to read: the replacement is the whole new file, which may be
    // one the country does not have, such as notes.txt in the mission's folder.
    std::string text = given.find ? testsupport::ReadFile(path) : given.replace;
    if (given.find) {
      const size_t at = text.find(given.find);
      // Without this stop the case would go on with an unbroken country and blame the check for
      // finding nothing.
      if (at == std::string::npos)
        return ::testing::AssertionFailure() << given.file << " has no " << given.find;
      // Replaces this one occurrence. The replacement may be longer or shorter than find and may
      // add or remove lines, which moves the lines after it.
      text.replace(at, std::string(given.find).size(), given.replace);
    }
    if (!testsupport::WriteFile(path, text))
      return ::testing::AssertionFailure() << "cannot write " << given.file;
    return ::testing::AssertionSuccess();
  }
  // Valid as long as the copy lives. The tests hand it to a ScopedWorkingDir declared after the
  // copy, so the working folder is left before the files go.
  const std::string& Path() const { return folder_.Path(); }

 private:
  testsupport::TempDir folder_;
};

// The text for a failure message: each fault is led by a line break, so the list starts under the
// word before it. No faults give an empty text.
std::string AllFaults(const std::vector<contentcheck::Fault>& faults) {
  std::string text;
  for (const contentcheck::Fault& fault : faults) text += "\n  " + contentcheck::Describe(fault);
  return text;
}

// Reads the rules from the checkout's own data without playing a game. One fault fails the test,
// and the message lists them all.
TEST(ContentCheck, TheShippedContentKeepsEveryRule) {
  testsupport::ScopedWorkingDir root(VELMORANT_SOURCE_DIR);
  const std::vector<contentcheck::Fault> faults = contentcheck::CheckRules();
  EXPECT_TRUE(faults.empty()) << AllFaults(faults);
}

TEST(ContentCheck, EveryShippedMissionPlaysTwoTurnsWithNothingReported) {
  testsupport::ScopedWorkingDir root(VELMORANT_SOURCE_DIR);
  // Set up before the play and kept until its end, as what the play returns is gathered from the
  // reports and logs made while it runs.
  simtest::Reports reports;
  const contentcheck::PlayReport played = contentcheck::PlayEveryMission(2);
  // Guards the two loops below: with no mission found they would have nothing to complain of, and
  // the test would pass without having played.
  EXPECT_GE(played.missions, 1);
  // One failure for each line, so a single run shows all of them and not just the first.
  for (const std::string& line : played.reports) ADD_FAILURE() << line;
  for (const std::string& key : played.missingStrings) ADD_FAILURE() << "no text for " << key;
}

// The base for the cases on a copy: since the untouched country has no fault and reports nothing,
// whatever a case finds comes from the text it changed.
TEST(ContentCheck, TheTestCountryKeepsEveryRuleAndPlaysQuietly) {
  testsupport::ScopedWorkingDir root(testsupport::FixturePath("content-check"));
  const std::vector<contentcheck::Fault> faults = contentcheck::CheckRules();
  EXPECT_TRUE(faults.empty()) << AllFaults(faults);
  simtest::Reports reports;
  const contentcheck::PlayReport played = contentcheck::PlayEveryMission(2);
  EXPECT_EQ(played.missions, 1);
  // The message is only built when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(played.reports.empty()) << played.reports.front();
  EXPECT_TRUE(played.missingStrings.empty()) << played.missingStrings.front();
}

// Logs that are off would hide every report: that is a fault of its own.
TEST(ContentCheck, APlayWithTheLogsOffSaysSo) {
  testsupport::ScopedWorkingDir root(testsupport::FixturePath("content-check"));
  // The debug log is global and may still be running from an earlier test, so it is shut down
  // before it is started again in the state this test needs.
  GetDebug()->Shutdown();
  GetDebug()->Initialise("");
  const contentcheck::PlayReport played = contentcheck::PlayEveryMission(0);
  ASSERT_EQ(played.reports.size(), 1u);
  EXPECT_NE(played.reports[0].find("the logs are off"), std::string::npos);
}

// What a case wants of a fault. File and line must be equal, while text need only occur in the
// fault's words, so a row can quote just the part that tells its rule from the others.
struct Expect {
  const char* file;
  // 0 stands for a fault with no line of its own: a row missing from a table, a file that is gone,
  // or a count over a whole folder.
  int32_t line;
  const char* text;
};

// One case per rule: the fault put in, and the file, line and words of the
// fault the check must name.
TEST(ContentCheck, EachBrokenRuleIsNamedWithItsFileAndLine) {
  // The long texts are built before the table because its rows keep bare pointers from c_str():
  // they must outlive the loop and stay unchanged. 4100 letters carry a line past 4096 bytes
  // whatever else stands in it.
  const std::string longCell(4100, 'a');
  // Keeps the text it replaces at the front, so the row differs from the good one in length alone.
  const std::string longLine = "Flags on the lamp posts." + longCell;
  // Quoted because the cell it replaces is quoted in the table. The quotes do not count towards
  // the body: the fault speaks of 2100 bytes, past the 2047 the window shows.
  const std::string longBody = "\"" + std::string(2100, 'a') + "\"";
  // One word more than the event window and the attack report hold.
  std::string wordy;
  // The first word has no blank before it and the other 80 have one each, so the count is exactly
  // 1 + 80 = 81.
  for (int i = 0; i < 81; ++i) wordy += i == 0 ? "Word" : " word";
  // 255 letters after the equals sign. The number and the sign are not counted, and 255 is the
  // first length refused, since a line must stay under 255.
  const std::string longLoadingLine = "3 = " + std::string(255, 'a');
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    // Equations in connection, effect and override cells
    {"two operands",                      {kPolicies, "\"GDP,0-(0.1*x)\"", "\"GDP,0-x\""},                              {kPolicies, 2, "has 2 operands"}},
    {"written from left to right",        {kPolicies, "\"GDP,0-(0.1*x)\"", "\"GDP,0.1*x-0\""},                          {kPolicies, 2, "is not written as a op (b op c [op d])"}},
    {"no digit or sign first",            {kPolicies, "\"Young,0-(0.1*x)\"", "\"Young,x*(0.1-0)\""},                    {kPolicies, 3, "must begin with a digit or a sign"}},
    {"longer than 31 characters",         {kPolicies, "\"Patriots,0+(0.2*x)\"", "\"Patriots,0.0000000000+(0.200000000*x*1.0000000000)\""}, {kPolicies, 5, "only 31 are read"}},
    {"an operand over 15 characters",     {kPolicies, "\"GDP,0+(0.05*x)\"", "\"GDP,0+(0.05*_global_socialism)\""},        {kPolicies, 6, "longer than 15 characters"}},
    {"an upper-case X",                   {kPolicies, "\"_All_,0+(0.2*x)\"", "\"_All_,0+(0.2*X)\""},                    {kPolicies, 7, "in lower case"}},
    {"an operand that is no neuron",      {kPolicies, "\"_All_,0+(0.1*x)\"", "\"_All_,0+(0.1*Nowhere)\""},              {kPolicies, 8, "the operand \"Nowhere\" names no neuron"}},
    {"a target that is no neuron",        {kPolicies, "\"CrimeRate,0-(0.1*x)\"", "\"Crimerate,0-(0.1*x)\""},            {kPolicies, 10, "\"Crimerate\" names no neuron"}},
    {"an inertia past 32",                {kPolicies, "\"Patriots,0+(0.2*x)\"", "\"Patriots,0+(0.2*x),40\""},           {kPolicies, 5, "the inertia \"40\""}},
    {"a voter group's lag past 6",        {kPolicies, "\"Patriots,0+(0.2*x)\"", "\"Patriots,0+(0.2*x),8\""},            {kPolicies, 5, "carries an inertia into the voter group \"Patriots\" longer than the 6 quarters"}},
    {"an input's equation",               {kStatistics, "\"GDP,0-(0.6*x)\"", "\"GDP,0-0.6*x\""},                       {kStatistics, 5, "is not written as a op (b op c [op d])"}},
    {"an override of a dilemma",          {"data/missions/testcoast/overrides/well.ini", nullptr, "[override]\nHostName = PovertyRate\nTargetName = VillageWell\nEquation = 0.2+(0.1*x)\n"}, {"data/missions/testcoast/overrides/well.ini", 3, "\"VillageWell\" is a dilemma: a saved game reads its dilemmas after"}},
    {"an override's equation",            {"data/missions/testcoast/overrides/calm.ini", nullptr, "[override]\nHostName = GDP\nTargetName = Wealthy\nEquation = 0.2*x\n"}, {"data/missions/testcoast/overrides/calm.ini", 4, "has 2 operands"}},
    // Tables
    {"a note beginning with #",           {kPolicies, "Policies for the players", "#Policies for the players"},         {kPolicies, 1, "a note begins with \"#\""}},
    {"a line of 4096 bytes or more",      {kPolicies, "Flags on the lamp posts.", longLine.c_str()},                   {kPolicies, 12, "must stay under 4096"}},
    {"a double quote inside a cell",      {kPolicies, "A charge on the coast road.", "A \"charge\" on the coast road."}, {kPolicies, 3, "has a double quote inside it"}},
    {"a blank beside a comma",            {kPolicies, "\"_All_,0-(0.1*x)\"", "\"_All_, 0-(0.1*x)\""},                   {kPolicies, 4, "has a blank beside a comma"}},
    // Names
    {"a name twice",                      {kPolicies, "#,Regatta,", "#,Parade,"},                                       {kPolicies, 9, "\"Parade\" is already made at data/simulation/policies.csv:8"}},
    {"a name made twice",                 {kPolicies, "#,Bunting,", "#,Parade_cost,"},                                   {kPolicies, 12, "\"Parade_cost\" is already made at data/simulation/policies.csv:8"}},
    {"a name not beginning with a letter",{kPolicies, "#,Museums,", "#,2Museums,"},                                     {kPolicies, 11, "must be letters, digits and \"_\""}},
    // Statistics, situations and policies
    {"no switch cell",                    {kStatistics, "s_health.dds,,#Effects", "s_health.dds,,"},                    {kStatistics, 3, "has no \"#Effects\" cell"}},
    {"a lone # as the switch",            {kStatistics, "s_education.dds,,#Effects", "s_education.dds,,#"},             {kStatistics, 4, "a lone \"#\""}},
    {"start not above end",               {kSituations, "0,0.45,0.35,20", "0,0.35,0.45,20"},                            {kSituations, 2, "must lie above the end threshold"}},
    {"a fraction of money",               {kSituations, "0.35,20,0", "0.35,20.5,0"},                                   {kSituations, 2, "whole numbers"}},
    {"cell 18 not #Effects",              {kPolicies, "0,#Effects,\"Patriots", "0,Effects,\"Patriots"},                  {kPolicies, 5, "cell 18 must read \"#Effects\""}},
    {"a slider that does not exist",      {kPolicies, "Lighthouses,Level,", "Lighthouses,Levels,"},                      {kPolicies, 6, "the slider \"Levels\""}},
    {"a ministry that does not exist",    {kPolicies, "Boats race round the bay.,,5,5,1,1,Care", "Boats race round the bay.,,5,5,1,1,Kare"}, {kPolicies, 9, "the ministry \"Kare\""}},
    // The ring of ministries
    {"six ministries",                    {kGroups, "#,Navy,308.571429,360,ring_navy.dds,400,400\n", ""},              {kGroups, 0, "there are 6 ministries"}},
    {"a sector of the wrong size",        {kGroups, "#,Care,102.857143,154.285714", "#,Care,102.857143,150"},          {kGroups, 4, "must run from 102.857143 to 154.285714"}},
    // Tuning
    {"a tuning key missing",              {kTuning, "INTEREST_RATE_MIN = 0.015\n", ""},                                 {kTuning, 0, "\"INTEREST_RATE_MIN\" is missing"}},
    {"a tuning key spelt right",          {kTuning, "PARTY_ROLL_SHARE", "PARTY_ROLE_SHARE"},                           {kTuning, 55, "is no tuning key the game reads"}},
    {"a comment after a semicolon",       {kTuning, "// Years from one world boom", "; Years from one world boom"},     {kTuning, 36, "a comment begins with \"//\""}},
    {"a key without its comment",         {kTuning, "// The yearly interest rate of a AAA country when the world's rates are normal.\n", ""}, {kTuning, 30, "has no \"//\" line above it"}},
    {"a cycle of no years",               {kTuning, "GLOBAL_ECONOMY_CYCLE_LENGTH_YEARS = 7", "GLOBAL_ECONOMY_CYCLE_LENGTH_YEARS = 0"}, {kTuning, 37, "must be above 0"}},
    {"a sadness that is no loss",         {kTuning, "CYNICISM_SADNESS_THRESHHOLD = -0.2", "CYNICISM_SADNESS_THRESHHOLD = 0.2"}, {kTuning, 98, "\"CYNICISM_SADNESS_THRESHHOLD\" must be below 0"}},
    {"no strength for the extremists",    {kTuning, "EXTREMIST_GROUP_THREAT_STRENGTH_LIMIT = 40", "EXTREMIST_GROUP_THREAT_STRENGTH_LIMIT = 0"}, {kTuning, 110, "must be above 0"}},
    {"ratings out of order",              {kTuning, "CREDIT_RATING_BB = 0.55", "CREDIT_RATING_BB = 0.4"},              {kTuning, 19, "\"CREDIT_RATING_BB\" must lie above \"CREDIT_RATING_BBB\""}},
    // Missions
    {"no GDP at all",                     {kMission, "min_gdp = 10000", "min_gdp = 0"},                               {kMission, 14, "min_gdp must lie above 0 and below max_gdp"}},
    {"a GDP range upside down",           {kMission, "max_gdp = 30000", "max_gdp = 5000"},                            {kMission, 14, "min_gdp must lie above 0 and below max_gdp"}},
    {"a GDP statistic below 0",           {kStatistics, "Trade,0.5,0,1,HIGHGOOD,s_gdp.dds", "Trade,0.5,-1,1,HIGHGOOD,s_gdp.dds"}, {kStatistics, 2, "the minimum of \"GDP\""}},
    {"a term of no turns",                {kMission, "term_length = 16", "term_length = 0"},                          {kMission, 20, "term_length must be at least 1"}},
    {"an unknown option",                 {kMission, "COMPULSORY_VOTING", "FLOODS"},                                   {kMission, 33, "\"FLOODS\" is no mission option"}},
    {"two .txt files in a mission",       {"data/missions/testcoast/notes.txt", nullptr, "notes\n"},                    {"data/missions/testcoast", 0, "holds 2 \".txt\" files"}},
    {"a names file ending .txt",          {kMission, "testcoast/people.ini", "testcoast/people.txt"},                  {kMission, 19, "must not end in \".txt\""}},
    {"a starting policy that is not",     {kMission, "Tolls = 0.5", "Toll = 0.5"},                                     {kMission, 26, "the starting policy \"Toll\""}},
    // Names the game asks for
    {"a statistic missing",               {kStatistics, "#,Technology,", "#,Tech,"},                                    {kStatistics, 0, "the statistic \"Technology\" is missing"}},
    {"a voter group missing",             {kVoters, "#,Retired,", "#,Elderly,"},                                        {kVoters, 0, "the voter group \"Retired\" is missing"}},
    {"everyone not derived",              {kVoters, "m_all.png,1,", "m_all.png,0,"},                                    {kVoters, 2, "\"_All_\" must be derived"}},
    {"a policy missing",                  {kPolicies, "#,ArmedPolice,", "#,ArmedWatch,"},                               {kPolicies, 0, "the policy \"ArmedPolice\" is missing"}},
    {"DebtCrisis missing",                {kSituations, "#,DebtCrisis,", "#,DebtWoes,"},                                {kSituations, 0, "\"DebtCrisis\" is missing"}},
    {"DebtCrisis listening elsewhere",    {kSituations, "_effectivedebt_,0+(1.0*x)", "_effectivedebt_,0+(0.8*x)"},      {kSituations, 2, "listens to \"_effectivedebt_,0+(1.0*x)\" alone"}},
    {"DebtCrisis starting late",          {kSituations, "0,0.45,0.35,20", "0,0.6,0.35,20"},                             {kSituations, 2, "must start at 0.5 or less"}},
    // Voter groups
    {"an adjuster naming no group",       {kVoters, "\"Retired,-1\"", "\"Retird,-1\""},                                 {kVoters, 10, "the adjuster names no voter group: \"Retird\""}},
    {"no # before the adjusters",         {kVoters, "\"128,128,128,255\",#", "\"128,128,128,255\","},                   {kVoters, 2, "cell 10 must be the \"#\""}},
    // Texts, parties and textures
    {"a text the code asks for missing",  {kStrings, "POLICY_NAME_Care = Care\n", ""},                                  {kStrings, 0, "the key \"POLICY_NAME_Care\" has no text"}},
    {"an equals sign in a text",          {kStrings, "GLOBALECONOMY = World", "GLOBALECONOMY = World = Globe"},         {kStrings, 5, "an equals sign as \\="}},
    {"one party name",                    {kParties, "Harbour Party\n", ""},                                            {kParties, 0, "at least two party names"}},
    // Events, dilemmas and their scripts
    {"no resignation event",              {kResignation, nullptr, nullptr},                                              {"data/simulation/events", 0, "\"_MinisterialResignation\" is missing"}},
    {"a resignation with a title",        {kResignation, "GUIName = <dynamic>", "GUIName = A minister resigns"},         {kResignation, 3, "must have GUIName = <dynamic>"}},
    {"a resignation fired at random",     {kResignation, "Type = SPECIAL", "Type = RANDOM"},                            {kResignation, 4, "must have Type = SPECIAL"}},
    {"a resignation with no script",      {kResignation, "OnImplement = data/simulation/scripts/minister_resigns.txt\n", ""}, {kResignation, 0, "must have OnImplement = data/simulation/scripts/minister_resigns.txt"}},
    {"an event name twice",               {kBeacon, "Name = BeaconLit", "Name = _MinisterialResignation"},              {kResignation, 2, "the event \"_MinisterialResignation\" is already made at data/simulation/events/beacon_lit.txt:2"}},
    {"a dilemma name twice",              {"data/simulation/dilemmas/well2.txt", nullptr, "[dilemma]\nname = VillageWell\n"}, {"data/simulation/dilemmas/well2.txt", 2, "the dilemma \"VillageWell\" is already made at data/simulation/dilemmas/well.txt:2"}},
    {"a blank after the money token",     {kWell, "asks for a new well.", "asks for a well costing <SPENDADJUST_5> at once."}, {kWell, 4, "the money token is followed by a blank"}},
    {"a grudge that never fades (event)", {kBeacon, "Patriots,0.02,0.6", "Patriots,0.02,1"},                             {kBeacon, 6, "the grudge's decay \"1\" must lie above 0 and below 1"}},
    {"a grudge without decay (dilemma)",  {kWell, "Poor,-0.02,0.5", "Poor,-0.02"},                                       {kWell, 14, "the grudge's decay \"\" must lie above 0"}},
    {"a grudge that never counts (file)", {kWalkOut, "-0.01,0.8);", "-0.01,\n0);"},                                      {kWalkOut, 1, "the grudge's decay \"0\" must lie above 0"}},
    {"a grudge in a loose script file",   {"data/simulation/scripts/storm.txt", nullptr, "CreateGrudge(Storm,Storm,Poor,-0.02,0.5);\n\nCreateGrudge(Storm,StormCost,Wealthy,-0.02,-0.5);\n"}, {"data/simulation/scripts/storm.txt", 3, "the grudge's decay \"-0.5\""}},
    // Achievements
    {"a condition on no neuron",          {kAchievements, "\"Health,>,0.95,3\"", "\"Helth,>,0.95,3\""},               {kAchievements, 8, "\"Helth\" names no neuron"}},
    {"a voter group's share misspelt",    {kAchievements, "Patriots_perc", "Patriot_perc"},                              {kAchievements, 9, "\"Patriot_perc\" names no neuron"}},
    {"a special test unknown",            {kAchievements, "*STABILITY", "*STEADINESS"},                                 {kAchievements, 7, "\"*STEADINESS\" is no special test"}},
    {"turns past the history",            {kAchievements, "\"Health,>,0.95,3\"", "\"Health,>,0.95,40\""},             {kAchievements, 8, "from 0 to 33"}},
    {"an op the game does not know",      {kAchievements, "\"Health,>,0.95,3\"", "\"Health,>=,0.95,3\""},             {kAchievements, 8, "the op \">=\" is none of"}},
    {"a ! on no policy",                  {kAchievements, "\"RecreationalDrugsTax,!,0,8\"", "\"Health,!,0,8\""},      {kAchievements, 10, "\"!\" tests a policy"}},
    {"a by-name one the check unlocks",   {kAchievements, "Win an election.,\"*,=,0,0\"", "Win an election."},         {kAchievements, 2, "its first condition must be the lone \"*\""}},
    {"a by-name one missing",             {kAchievements, "#,flipflops,", "#,flipflop,"},                              {kAchievements, 0, "\"flipflops\" is missing"}},
    {"an achievement name twice",         {kAchievements, "#,sobercoast,", "#,quietstreets,"},                         {kAchievements, 10, "\"quietstreets\" is already made at line 9"}},
    // Pressure groups and attacks
    {"no table of pressure groups",       {kPressure, nullptr, nullptr},                                                 {kPressure, 0, "the table is missing"}},
    {"a group of no known kind",          {kPressure, ",PROTEST,The Harbourmen", ",RIOT,The Harbourmen"},               {kPressure, 2, "the kind \"RIOT\" is neither"}},
    {"a militancy no one has",            {kPressure, "1,0.4,0.3,0.3", "1,0.4,1,0.3"},                                  {kPressure, 2, "the minimum militancy of \"Harbourmen\" must be below 1"}},
    {"a voter group that is not there",   {kPressure, "High.,Socialist,0.05", "High.,Sociolist,0.05"},                  {kPressure, 2, "the voter group \"Sociolist\" does not exist"}},
    {"a cause that is no group",          {kPressure, "\"Poor,0.4\"", "\"Pour,0.4\""},                                  {kPressure, 2, "the cause \"Pour\" is no voter group"}},
    {"extremists of no protest group",    {kPressure, "0.4,Harbourmen", "0.4,RedLantern"},                              {kPressure, 3, "recruits from \"RedLantern\", which is no protest group"}},
    {"an attack of no group",             {kRaid, "UsedBy = RedLantern", "UsedBy = Redlantern"},                        {kRaid, 4, "\"UsedBy\" names \"Redlantern\", which is no pressure group"}},
    {"an attack of no known type",        {kRaid, "Type = PLOT", "Type = RIOT"},                                        {kRaid, 5, "the type \"RIOT\""}},
    {"a prerequisite that is no plot",    {"data/simulation/attacks/shot.txt", nullptr, "[config]\nName = Shot\nUsedBy = RedLantern\nType = ASSASSINATION\n\n[prereqs]\nLanternRaid = 1\nShot = 1\nNothing = 1\n"}, {"data/simulation/attacks/shot.txt", 8, "the prerequisite \"Shot\" is no plot"}},
    {"a prerequisite that is no attack",  {"data/simulation/attacks/shot.txt", nullptr, "[config]\nName = Shot\nUsedBy = RedLantern\nType = ASSASSINATION\n\n[prereqs]\nNothing = 1\n"}, {"data/simulation/attacks/shot.txt", 7, "the prerequisite \"Nothing\" is no attack"}},
    {"an attack's grudge that never fades", {kRaid, "-0.02,0.8);", "-0.02,1.5);"},                                     {kRaid, 11, "the grudge's decay \"1.5\""}},
    // The events' and attacks' pictures, sounds and texts; the extremists' attacks
    {"an event with no picture",          {kBeacon, "Texture = e_beacon.dds\n", ""},                                   {kBeacon, 2, "the event names no \"Texture\""}},
    {"a special event with no sound",     {kResignation, "GUISound = e_resign.ogg\n", ""},                             {kResignation, 2, "the event names no \"GUISound\""}},
    {"an event's picture in a folder",    {kBeacon, "Texture = e_beacon.dds", "Texture = pics/e_beacon.dds"},           {kBeacon, 7, "the picture \"pics/e_beacon.dds\" is not a plain file name"}},
    {"an event's sound not Ogg",          {kBeacon, "GUISound = e_beacon.ogg", "GUISound = e_beacon.wav"},              {kBeacon, 8, "the sound \"e_beacon.wav\" is not a plain file name ending \".ogg\""}},
    {"an event's text past the window",   {kBeacon, "The old beacon on the headland burns again.", wordy.c_str()},     {kBeacon, 4, "the description has 81 words; the event window holds 80"}},
    {"an attack with no figure",          {kRaid, "protaginist_texture = a_raid.dds\n", ""},                          {kRaid, 2, "the attack names no \"protaginist_texture\""}},
    {"an attack with no sound",           {kRaid, "GUISound = a_raid.ogg\n", ""},                                      {kRaid, 2, "the attack names no \"GUISound\""}},
    {"an attack's text past the report",  {kRaid, "The lighthouse went dark for a night.", wordy.c_str()},             {kRaid, 9, "the SuccessText has 81 words"}},
    {"a game over for no attack",         {kRaid, "OnSuccess = CreateGrudge(\"Lighthouse raid\",\"lantern_raid\",\"Socialist\",-0.02,0.8);", "OnSuccess = GameOver(LanternRaids)"}, {kRaid, 11, "GameOver(LanternRaids) names no attack"}},
    {"an attack of a protest group",      {kRaid, "UsedBy = RedLantern", "UsedBy = Harbourmen"},                        {kRaid, 4, "\"UsedBy\" names \"Harbourmen\", a PROTEST group: only extremist groups strike"}},
    {"an extremist group with no attack", {kRaid, nullptr, nullptr},                                                     {kPressure, 3, "the extremist group \"RedLantern\" has 0 attacks; it needs 1 to 3"}},
    {"a texture in a folder",             {kVoters, "m_all.png", "pics/m_all.png"},                                     {"data", 0, "the texture \"pics/m_all.png\" is not a plain file name"}},
    // The tutorial: names and IDs, chains, scripts and the advisor's window
    {"no tutorial at all",                {kTutorial, nullptr, nullptr},                                                 {kTutorial, 0, "the table is missing"}},
    {"a step short of a cell",            {kTutorial, ",\"Over time.\"", ""},                                             {kTutorial, 23, "the step has 11 cells; it needs 12"}},
    {"a flag that is no number",          {kTutorial, "#,141,Income,\"Income\",1,", "#,141,Income,\"Income\",yes,"},      {kTutorial, 22, "cell 4, \"yes\", is not a whole number"}},
    {"a step ID twice",                   {kTutorial, "#,21,Parties", "#,11,Parties"},                                   {kTutorial, 9, "the ID 11 is already used at line 8"}},
    {"a step name twice",                 {kTutorial, "#,112,Polling Focus", "#,112,Polling"},                           {kTutorial, 19, "the name \"Polling\" is already used at line 18"}},
    {"a chain running into the next",     {kTutorial, "#,121,Polls", "#,113,Polls"},                                     {kTutorial, 20, "the tutorial \"Polls\" begins at ID 113, so the step at line 19 runs on into it"}},
    {"a started name with no step",       {kTutorial, "#,131,Expenses", "#,131,Expense"},                                {kTutorial, 0, "the tutorial \"Expenses\" has no step"}},
    {"a step no chain reaches",           {kTutorial, "#,112,", "#,113,"},                                               {kTutorial, 19, "no tutorial reaches the step \"Polling Focus\""}},
    {"buttons left restricted",           {kTutorial, "ClearAllowedButtons();EnableFeature", "EnableFeature"},            {kTutorial, 6, "\"Welcome\" ends here with the buttons restricted to \"TUTORIAL_NEXT\""}},
    {"the spotlight left on",             {kTutorial, "ClearHighlights(),Highlight(INTEL)", ",Highlight(INTEL)"},         {kTutorial, 17, "\"Intel\" ends here with the spotlight on"}},
    {"a feature left off",                {kTutorial, ";EnableFeature(ICON_MOUSEOVERS)", ""},                            {kTutorial, 6, "ends here with the feature \"ICON_MOUSEOVERS\" off"}},
    {"a spotlight in the wrong case",     {kTutorial, "Highlight(INTEL)", "Highlight(intel)"},                           {kTutorial, 17, "the spotlight on \"intel\" in cell 10 picks out no element name"}},
    {"a voter strip of no group",         {kTutorial, "VOTERSTRIP_Retired", "VOTERSTRIP_Elderly"},                       {kTutorial, 4, "the spotlight on \"VOTERSTRIP_Elderly\""}},
    {"a wait for no element",             {kTutorial, "WaitForButton(NEWPOLICYBUTTON)", "WaitForButton(NEWPOLICYBUTON)"}, {kTutorial, 5, "WaitForButton(NEWPOLICYBUTON) in cell 10 names no element"}},
    {"a command the scripts lack",        {kTutorial, "Highlight(NEWPOLICYBUTTON)", "Spotlight(NEWPOLICYBUTTON)"},        {kTutorial, 5, "the command \"Spotlight\" in cell 10 is none the scripts know"}},
    {"a blank before a command",          {kTutorial, ";AddAllowedButton(NEWPOLICYBUTTON)", "; AddAllowedButton(NEWPOLICYBUTTON)"}, {kTutorial, 5, "the command \" AddAllowedButton\""}},
    {"a feature the game never asks",     {kTutorial, "DisableFeature(ICON_MOUSEOVERS)", "DisableFeature(TOOLTIPS)"},     {kTutorial, 6, "the feature \"TOOLTIPS\" in cell 10 is none the game asks about"}},
    {"Next not allowed",                  {kTutorial, "AddAllowedButton(TUTORIAL_NEXT)", "AddAllowedButton(NEXTTURNBUTTON)"}, {kTutorial, 6, "\"Welcome Read\" restricts the buttons without allowing \"TUTORIAL_NEXT\""}},
    {"the awaited click not allowed",     {kTutorial, "AddAllowedButton(NEWPOLICYBUTTON)", "AddAllowedButton(NEXTTURNBUTTON)"}, {kTutorial, 5, "\"Welcome Button\" restricts the buttons without allowing \"NEWPOLICYBUTTON\""}},
    {"a wait with Next shown",            {kTutorial, "-540,90,500,0", "-540,90,500,1"},                                 {kTutorial, 5, "awaits a click on \"NEWPOLICYBUTTON\" and shows Next too"}},
    {"neither Next nor a wait",           {kTutorial, "\"Cabinet\",1,40,100,500,1", "\"Cabinet\",1,40,100,500,0"},         {kTutorial, 8, "\"Cabinet\" shows no Next and awaits no click"}},
    {"a modal step awaiting a click",     {kTutorial, "\"A button\",0,", "\"A button\",1,"},                              {kTutorial, 5, "is modal, so the click on \"NEWPOLICYBUTTON\" it awaits never comes"}},
    {"a window's note that is not modal", {kTutorial, "\"Cabinet\",1,", "\"Cabinet\",0,"},                              {kTutorial, 8, "the step \"Cabinet\" notes a window and is not modal: the window takes every click"}},
    {"a window too narrow for text",      {kTutorial, "\"Parties\",1,40,100,500", "\"Parties\",1,40,100,160"},             {kTutorial, 9, "the width 160 leaves no room for the text"}},
    {"a body past the window's limit",    {kTutorial, "\"Ministers.\"", longBody.c_str()},                                {kTutorial, 8, "the body is 2100 bytes long; the window shows only the first 2047"}},
    {"a body that asks to close the note", {kTutorial, "\"Ministers.\"", "\"Close this note to go on.\""},               {kTutorial, 8, "the body of \"Cabinet\" asks the player to close the note, which has no close"}},
    {"a body that speaks of a hidden Next", {kTutorial, "\"Click it.\"", "\"Click it, or press Next.\""},              {kTutorial, 5, "the body of \"Welcome Button\" speaks of \"Next\", which the step does not show"}},
    // The people's names: the test coast has the fewest of each kind
    {"one male forename too few",         {kPeople, "Gelel\n", ""},                                                     {kPeople, 3, "[maleforenames] holds 59 names; a country needs at least 60"}},
    {"one surname too few",               {kPeople, "Jarrow\n", ""},                                                    {kPeople, 125, "[surnames] holds 119 names; a country needs at least 120"}},
    {"a name twice",                      {kPeople, "Bram\n", "Anton\n"},                                               {kPeople, 5, "the name \"Anton\" is already at line 4"}},
    {"a token for a name",                {kPeople, "Casper", "<MaleName>"},                                             {kPeople, 6, "\"<MaleName>\" is not a name"}},
    {"a number for a name",               {kPeople, "Eastmarrow", "Eastmarrow2"},                                        {kPeople, 126, "\"Eastmarrow2\" is not a name"}},
    // A text every country shares names none of them: not in a row, an option, or a party name
    {"a row naming a capital",            {kPolicies, "A charge on the coast road.", "A charge on the road to Gullhaven."}, {kPolicies, 3, "names \"Gullhaven\", the capital of Test Coast"}},
    {"an option naming the country",      {kWell, "<FemaleName> is disappointed.", "<FemaleName> leaves Test Coast."},  {kWell, 13, "names \"Test Coast\", a country's name"}},
    {"a party named for the capital",     {kParties, "Harbour Party", "Gullhaven Party"},                              {kParties, 4, "names \"Gullhaven\", the capital of Test Coast"}},
    // The loading screen's lines
    {"one loading line too few",          {kStrings, "3 = Line three.\n", ""},                                           {kStrings, 102, "[loading_messages] holds 7 lines; the loading screen needs at least 8"}},
    {"no loading lines at all",           {kStrings, "[loading_messages]", "[loading_lines]"},                           {kStrings, 0, "there is no section [loading_messages]"}},
    {"a loading line past 254 bytes",     {kStrings, "3 = Line three.", longLoadingLine.c_str()},                        {kStrings, 105, "the loading line is 255 bytes long; a loading line stays under 255"}},
    {"a token in a loading line",         {kStrings, "3 = Line three.", "3 = Line <PERCENT>."},                           {kStrings, 105, "the loading line holds a token"}},
    {"a loading line with no text",       {kStrings, "3 = Line three.", "3 ="},                                          {kStrings, 105, "has no text after \"=\""}},
    {"a comment in the loading lines",    {kStrings, "3 = Line three.", "; line three"},                                 {kStrings, 105, "has no text after \"=\""}},
    {"the file picker's label missing",   {kStrings, "FILEOPEN_FILENAME = Name:\n", ""},                                 {kStrings, 0, "the key \"FILEOPEN_FILENAME\" has no text"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each row. With a shared one a later row could miss the text it looks for,
    // or match a fault that an earlier row put in.
    CountryCopy copy;
    // An ASSERT, so a row that cannot be applied ends the test and the rows after it are not run.
    ASSERT_TRUE(copy.Break(c.given));
    // Switched only after the edit, and declared after the copy so that the working folder is
    // given back before the copy's folder is removed.
    testsupport::ScopedWorkingDir root(copy.Path());
    const std::vector<contentcheck::Fault> faults = contentcheck::CheckRules();
    // One match is enough and further faults are let pass, because a single edit can break several
    // rules at once.
    const bool named = std::any_of(faults.begin(), faults.end(), [&](const contentcheck::Fault& f) {
      return f.file == c.expect.file && f.line == c.expect.line &&
             f.text.find(c.expect.text) != std::string::npos;
    });
    EXPECT_TRUE(named) << "wanted " << c.expect.file << ":" << c.expect.line << ": "
                       << c.expect.text << "\ngot:" << AllFaults(faults);
  }
}

// A dilemma waits in its window until the player answers it, so every
// part of it is held to what the loader, the network and the window make
// of it: one fault of the village well per case, named by file and line.
TEST(ContentCheck, EachBrokenDilemmaIsNamedWithItsFileAndLine) {
  std::string longText;
  // Each round adds one word, so the text has 81 words where the window has room for 80.
  for (int i = 0; i < 81; ++i) longText += "word ";
  const std::string longDescription = "description = " + longText + "\n";
  // The person token counts as two words, so with 39 more the option has 2 + 39 = 41 words, one
  // over the 40 it may have. Counting the token as one would give 40 and no fault.
  std::string optionWords = "Description = <MaleName>";
  for (int i = 0; i < 39; ++i) optionWords += " digs";
  optionWords += "\n";
  // A file the country does not have. Its row writes it whole, with a title, a text and an
  // influence but no option section, to show that a count of 0 is reported like a count of 1.
  const char* const kDry = "data/simulation/dilemmas/dry.txt";
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    // Options
    {"one option",                        {kWell, "[option1]", "[reply1]"},                                                {kWell, 2, "the dilemma has 1 option; it needs at least 2"}},
    {"no option at all",                  {kDry, nullptr, "[dilemma]\nname = DryWell\nguiname = A dry well\ndescription = The well is dry.\n\n[influences]\n0 = PovertyRate,0+(0.2*x)\n"}, {kDry, 2, "the dilemma has 0 options"}},
    {"an option without a title",         {kWell, "Name = Wait\n", ""},                                                    {kWell, 11, "[option1] has no Name"}},
    {"an option without a script",        {kWell, "OnImplement = CreateGrudge(Well dug,VillageWellDug,Poor,0.02,0.5)\n", ""}, {kWell, 6, "[option0] has no OnImplement"}},
    {"a dilemma without a title",         {kWell, "guiname = The village well\n", ""},                                     {kWell, 1, "[dilemma] has no guiname"}},
    {"a dilemma with an empty text",      {kWell, "description = A village asks for a new well.", "description ="},        {kWell, 4, "[dilemma] has no description"}},
    // What raises it
    {"no influences",                     {kWell, "[influences]\n0 = PovertyRate,0+(0.2*x)\n", ""},                       {kWell, 2, "has no [influences]"}},
    {"an influence of no neuron",         {kWell, "PovertyRate,0+(0.2*x)", "Povertyrate,0+(0.2*x)"},                       {kWell, 17, "influence 0: \"Povertyrate\" names no neuron"}},
    {"an influence's bad equation",       {kWell, "PovertyRate,0+(0.2*x)", "PovertyRate,0.2*x"},                           {kWell, 17, "influence 0: the equation \"0.2*x\""}},
    {"a prerequisite no mission sets",    {kWell, "[influences]", "[prereqs]\nEARTHQUAKE\n\n[influences]"},               {kWell, 17, "the prerequisite \"EARTHQUAKE\" is no mission option"}},
    {"an underscore in the name",         {kWell, "name = VillageWell", "name = Village_Well"},                            {kWell, 2, "holds a \"_\""}},
    // Tokens
    {"a misspelt person",                 {kWell, "<MaleName> starts", "<MaleNmae> starts"},                               {kWell, 8, "Description holds \"<MaleNmae>\""}},
    {"a person never closed",             {kWell, "<MaleName> starts", "<MaleName starts"},                                {kWell, 8, "Description holds \"<MaleName starts digging.\""}},
    {"a person in an option's title",     {kWell, "Name = Wait", "Name = Wait for <Mayor>"},                               {kWell, 12, "Name holds \"<Mayor>\""}},
    {"money in an option",                {kWell, "<FemaleName> is disappointed.", "<FemaleName> pays <SPENDADJUST_5>now."}, {kWell, 13, "Description holds \"<SPENDADJUST_5>\""}},
    {"a person in the dilemma's text",    {kWell, "A village asks", "<MaleName> asks"},                                    {kWell, 4, "the text holds \"<MaleName>\""}},
    {"a person in the title",             {kWell, "guiname = The village well", "guiname = <FemaleName>'s well"},          {kWell, 3, "the title holds \"<FemaleName>\""}},
    {"a second money token",              {kWell, "asks for a new well.", "asks for <SPENDADJUST_5>now and <SPENDADJUST_9>later."}, {kWell, 4, "the text holds \"<SPENDADJUST_9>\""}},
    {"a full stop after the money",       {kWell, "asks for a new well.", "asks for a well costing <SPENDADJUST_5>."},     {kWell, 4, "the money token is followed by \".\""}},
    {"money that is no whole number",     {kWell, "asks for a new well.", "asks for <SPENDADJUST_5m>at once."},            {kWell, 4, "the money token \"<SPENDADJUST_5m>\" is not"}},
    {"money without its separator",       {kWell, "asks for a new well.", "asks for <SPENDADJUST50>at once."},             {kWell, 4, "the money token \"<SPENDADJUST50>\" is not"}},
    // Room in the window
    {"a text too long for the window",    {kWell, "description = A village asks for a new well.\n", longDescription.c_str()}, {kWell, 4, "the text runs to 81 words; the window has room for 80"}},
    {"an option too long for the window", {kWell, "Description = <MaleName> starts digging.\n", optionWords.c_str()},     {kWell, 8, "the text runs to 41 words; the window has room for 40"}},
    // Scripts
    {"a command the interpreter lacks",   {kWell, "CreateGrudge(Well dug", "CreateGrudges(Well dug"},                      {kWell, 9, "the command \"CreateGrudges\" is none the scripts know"}},
    {"an indented command",               {kWell, "0.02,0.5)", "0.02,0.5); SpendAdjusted(5)"},                             {kWell, 9, "the command \" SpendAdjusted\" is none the scripts know"}},
    {"a grudge on no neuron",             {kWell, "VillageWellDug,Poor,", "VillageWellDug,Pour,"},                         {kWell, 9, "the grudge's target \"Pour\" names no neuron"}},
    {"money spent that is no number",     {kWell, "OnImplement = CreateGrudge(Well dug", "OnImplement = SpendAdjusted(5m);CreateGrudge(Well dug"}, {kWell, 9, "SpendAdjusted(5m) spends no whole number"}},
    {"a script file that is missing",     {kWell, "OnImplement = CreateGrudge(Well refused,VillageWellRefused,Poor,-0.02,0.5)", "OnImplement = data/simulation/scripts/well.txt"}, {kWell, 14, "the script file \"data/simulation/scripts/well.txt\" is missing"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    CountryCopy copy;
    // An edit shows one rule clearly only if the rest of it obeys the others: misplaced money is
    // written <SPENDADJUST_5>now, without a gap, because a blank or a full stop after the token is
    // a fault of its own.
    ASSERT_TRUE(copy.Break(c.given));
    testsupport::ScopedWorkingDir root(copy.Path());
    // The whole country is checked and not the well alone, because a dilemma leans on other
    // tables: its influences and grudges must name neurons, and its prerequisites mission options.
    const std::vector<contentcheck::Fault> faults = contentcheck::CheckRules();
    const bool named = std::any_of(faults.begin(), faults.end(), [&](const contentcheck::Fault& f) {
      // The words quote a name as the file has it. Povertyrate is refused although PovertyRate
      // exists, so neuron names are compared with their case.
      return f.file == c.expect.file && f.line == c.expect.line &&
             f.text.find(c.expect.text) != std::string::npos;
    });
    EXPECT_TRUE(named) << "wanted " << c.expect.file << ":" << c.expect.line << ": "
                       << c.expect.text << "\ngot:" << AllFaults(faults);
  }
}

// The tutorial knows the element names the screens give; a name renamed
// in the code is found here, and the content check then names every step
// that still uses the old one. The advisor's own two buttons belong to the
// tutorial, whose tests hold them.
TEST(ContentCheck, EveryElementNameTheTutorialKnowsIsGivenByTheCode) {
  // All the sources are joined in one string, so a name is found in whichever file it stands.
  std::string code;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(VELMORANT_SOURCE_DIR) + "/code")) {
    // Only sources and headers count, and only those under the folder code: a name that stands in
    // a test or in a table does not vouch for itself.
    const std::string extension = entry.path().extension().string();
    if (extension == ".cpp" || extension == ".h")
      code += testsupport::ReadFile(entry.path().string());
  }
  ASSERT_FALSE(code.empty());
  for (const contentcheck::ElementName& element : contentcheck::CodeElementNames()) {
    // The quotes are part of the search, so INTEL must stand as a whole string in the code; a
    // longer name that begins with it does not count.
    EXPECT_NE(code.find(std::string("\"") + element.name + "\""), std::string::npos)
        << element.name << " is given by no screen";
  }
}

// What shows only while the game plays, from each of the three reports, the
// error log and the listed lines of the debug log, with the file and line
// where the game found it.
TEST(ContentCheck, WhatTheGameReportsWhilePlayingIsGathered) {
  // Hides the outer Expect within this test, where the end of a report line is wanted and not a
  // fault with a separate line number.
  struct Expect {
    // Part of the report, and exact enough to tell the logs apart: for the ministry Watch the
    // error log writes "policy group [Watch]" and the debug log "policy group: [Watch]", so the
    // one edit has two rows.
    const char* report;
    const char* place;  // how the line ends; "" for a report made outside any row
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                   the fault put in                                              report                                                            place
    {"an effect on no neuron (warning)", {kPolicies, "\"_All_,0+(0.1*x)\"", "\"_Al_,0+(0.1*x)\""},      {"Failed to find _Al_ for Parade,",                                "(data/simulation/policies.csv:8)"}},
    {"a slider missing (assertion)",     {kPolicies, "Lighthouses,Level,", "Lighthouses,Levels,"},      {"-- PSliderConfig",                                               "(data/simulation/policies.csv:6)"}},
    {"an unknown start (error)",         {kMission, "Tolls = 0.5", "Toll = 0.5"},                       {"Unable to find policy: Toll",                                    "(data/missions/testcoast/testcoast.txt:26)"}},
    {"a ministry missing (error log)",   {kGroups, "#,Watch,", "#,Ward,"},                              {"Failed to find policy group [Watch] from policy [ArmedPolice]",  "(data/simulation/policies.csv:10)"}},
    {"a ministry missing (debug log)",   {kGroups, "#,Watch,", "#,Ward,"},                              {"Failed to find policy group: [Watch]",                           ""}},
    {"a tuning key missing (warning)",   {kTuning, "INTEREST_RATE_MIN = 0.015\n", ""},                  {"Missing tuning constant [INTEREST_RATE_MIN]",                    ""}},
    {"a table missing (debug log)",      {kGroups, nullptr, nullptr},                                   {"Failed to find spreadsheet: data/simulation/policygroups.csv",   ""}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    CountryCopy copy;
    ASSERT_TRUE(copy.Break(c.given));
    testsupport::ScopedWorkingDir root(copy.Path());
    // In place before the play starts, as some of these reports are made while the content is
    // loaded, such as the one for the missing table of ministries.
    simtest::Reports reports;
    const contentcheck::PlayReport played = contentcheck::PlayEveryMission(2);
    // Other reports may stand beside the wanted one, since a single missing ministry is told to
    // more than one log.
    const bool found =
        std::any_of(played.reports.begin(), played.reports.end(), [&](const std::string& line) {
          // Both halves must fit the same line: the report says what went wrong, and the ending in
          // brackets which file and line the game was reading. Any line ends with an empty place,
          // so the rows without one test the report alone.
          return line.find(c.expect.report) != std::string::npos &&
                 simtest::EndsWith(line, c.expect.place);
        });
    std::string all;
    for (const std::string& line : played.reports) all += "\n  " + line;
    EXPECT_TRUE(found) << "wanted " << c.expect.report << " ... " << c.expect.place
                       << "\ngot:" << all;
  }
}

TEST(ContentCheck, AKeyTheGameAsksForWithoutTextIsGathered) {
  CountryCopy copy;
  ASSERT_TRUE(copy.Break({kStrings, "POLICY_NAME_Care = Care\n", ""}));
  testsupport::ScopedWorkingDir root(copy.Path());
  simtest::Reports reports;
  const contentcheck::PlayReport played = contentcheck::PlayEveryMission(2);
  // Compared as a whole list: the deleted key must be in it once, and no other key beside it.
  EXPECT_EQ(played.missingStrings, std::vector<std::string>{"POLICY_NAME_Care"});
  // The string table is shared by the whole program and now holds the copy's texts without that
  // key. Closing it keeps them from the tests that run next.
  GTranslation::Close();
}

// The lister's names for the test country: policy icons from the names,
// statistic icons in lower case, situation icons, member pictures, sector
// textures, the mission's flag, details image and compass marker,
// achievement tiles, event and attack pictures, the perceptions' and a
// headshot per voter group, each once, sorted.
TEST(ContentTextures, ListsEveryTextureTheContentNamesOnceAndSorted) {
  CountryCopy copy;
  // A statistic's icon is taken in lower case; a picture named twice is
  // listed once.
  ASSERT_TRUE(copy.Break({kStatistics, "s_gdp.dds", "S_GDP.dds"}));
  // Two groups now share one picture, so m_patriot.png must be gone from the list and m_young.png
  // stand in it once.
  ASSERT_TRUE(copy.Break({kVoters, "m_patriot.png", "m_young.png"}));
  // An attack's report picture, under the key as the attack files spell it.
  ASSERT_TRUE(copy.Break({"data/simulation/attacks/storm_the_quay.txt", nullptr,
                          "[config]\nName = StormTheQuay\nprotaginist_texture = a_quay.dds\n"}));
  // The lister opens its files relative to the working folder, so all the edits are made before
  // the switch.
  testsupport::ScopedWorkingDir root(copy.Path());
  // In plain byte order. Names made from a content name are in lower case: _All_ gives headshot_
  // plus _all_, hence the two underscores, and it sorts before headshot_capitalist because the
  // underscore comes before the small letters. The S_GDP.dds of the edit above stands here as
  // s_gdp.dds.
  const std::vector<std::string> expected = {"a_quay.dds",
                                             "a_raid.dds",
                                             "ach_health.dds",
                                             "ach_mandate.dds",
                                             "ach_quiet.dds",
                                             "ach_sober.dds",
                                             "ach_split.dds",
                                             "ach_sweep.dds",
                                             "ach_tide.dds",
                                             "ach_turn.dds",
                                             "ach_win.dds",
                                             "compass_testcoast.dds",
                                             "d_testcoast.jpg",
                                             "e_beacon.dds",
                                             "f_testcoast.png",
                                             "headshot__all_.dds",
                                             "headshot_capitalist.dds",
                                             "headshot_conservatives.dds",
                                             "headshot_liberal.dds",
                                             "headshot_middleincome.dds",
                                             "headshot_patriots.dds",
                                             "headshot_poor.dds",
                                             "headshot_retired.dds",
                                             "headshot_socialist.dds",
                                             "headshot_wealthy.dds",
                                             "headshot_young.dds",
                                             "icons_armedpolice.dds",
                                             "icons_bunting.dds",
                                             "icons_festival.dds",
                                             "icons_harbourtax.dds",
                                             "icons_lighthouses.dds",
                                             "icons_militaryspending.dds",
                                             "icons_museums.dds",
                                             "icons_parade.dds",
                                             "icons_recreationaldrugstax.dds",
                                             "icons_regatta.dds",
                                             "icons_tolls.dds",
                                             "m_all.png",
                                             "m_capitalist.png",
                                             "m_conservative.png",
                                             "m_liberal.png",
                                             "m_middle.png",
                                             "m_poor.png",
                                             "m_retired.png",
                                             "m_socialist.png",
                                             "m_wealthy.png",
                                             "m_young.png",
                                             "perception_compassion.dds",
                                             "perception_strong.dds",
                                             "perception_trustworthy.dds",
                                             "ring_care.dds",
                                             "ring_navy.dds",
                                             "ring_roads.dds",
                                             "ring_schools.dds",
                                             "ring_trade.dds",
                                             "ring_treasury.dds",
                                             "ring_watch.dds",
                                             "s_crime.dds",
                                             "s_education.dds",
                                             "s_equality.dds",
                                             "s_gdp.dds",
                                             "s_health.dds",
                                             "s_poverty.dds",
                                             "s_technology.dds",
                                             "s_unemployment.dds",
                                             "t_debt.dds"};
  // Order and number count too, so a picture added to the fixture country has to be entered above
  // at its sorted place.
  EXPECT_EQ(contenttextures::ListContentTextures(), expected);
}

// Each name carries what it shows, so the art made for it fits the screen
// that draws it; a name asked for twice keeps the kind listed first.
TEST(ContentTextures, EachNameCarriesItsKind) {
  CountryCopy copy;
  // The same picture as an event's and a member's: the member comes first.
  ASSERT_TRUE(copy.Break({kResignation, "Type = SPECIAL", "Texture = m_poor.png\nType = SPECIAL"}));
  testsupport::ScopedWorkingDir root(copy.Path());
  using contenttextures::Kind;
  // clang-format off
  const struct { const char* name; Kind kind; const char* word; } kCases[] = {
    {"icons_tolls.dds",  Kind::Icon,    "icon"},
    {"s_gdp.dds",        Kind::Icon,    "icon"},
    {"t_debt.dds",       Kind::Icon,    "icon"},
    {"m_poor.png",       Kind::Member,  "member"},
    {"headshot_poor.dds", Kind::Headshot, "headshot"},
    {"ring_navy.dds",    Kind::Sector,  "sector"},
    {"f_testcoast.png",  Kind::Flag,    "flag"},
    {"d_testcoast.jpg",  Kind::Mission, "mission"},
    {"e_beacon.dds",     Kind::Picture, "picture"},
    {"ach_win.dds",      Kind::Achievement, "achievement"},
    {"compass_testcoast.dds", Kind::Compass, "compass"},
  };
  // clang-format on
  const std::vector<contenttextures::ContentPicture> pictures =
      contenttextures::ListContentPictures();
  // Policies, statistics and situations share the kind Icon although their names begin
  // differently, with icons_, s_ and t_.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto found = std::find_if(pictures.begin(), pictures.end(),
                                    [&c](const auto& p) { return p.name == c.name; });
    // Stops before found is used, as reading through the end iterator would be undefined.
    ASSERT_NE(found, pictures.end());
    EXPECT_EQ(found->kind, c.kind);
    EXPECT_STREQ(contenttextures::KindWord(found->kind), c.word);
  }
}

// ---- The campaign add-on ----------------------------------------------------

const char kAddOnDescription[] = "data/mods/stumpora.txt";
// Each pair stands here in both directions, Poor = Wealthy and Wealthy = Poor, and a group may
// have one opposite only. With one half deleted, the fault is reported at the half that is left.
const char kOpposites[] = "data/mods/stumpora/data/opposites.ini";
const char kSpinFolder[] = "data/mods/stumpora/data/spin";
const char kLedgers[] = "data/mods/stumpora/data/spin/open_ledgers.txt";
// One of the three shipped stunts that aim at STRONG. Three is the least allowed, so turning this
// one to TRUSTWORTHY leaves too few.
const char kStormWall[] = "data/mods/stumpora/data/spin/storm_wall.txt";
// Its grudge must not fade below 0.01 within four quarters. With the decay as a factor for each
// quarter, 0.05 * 0.85^4 is about 0.026 and passes, while 0.05 * 0.6^4 is about 0.0065 and is a
// fault.
const char kFlipFlop[] = "data/mods/stumpora/data/simulation/scripts/flipflop.txt";
// The grudge's size is bounded as well as its decay: 0.05 is accepted, and 0.25 is more than the
// few hundredths allowed.
const char kPledgeMet[] = "data/mods/stumpora/data/simulation/scripts/pledgemet.txt";
// A donor event must be SPECIAL, so that it is not fired at random, and must name a sound.
const char kLoseDonor[] = "data/mods/stumpora/data/simulation/events/lose_donor.txt";
// Named by the fault when a donor event is gone, since the event is missed by its name and no file
// is left to point at.
const char kAddOnEvents[] = "data/mods/stumpora/data/simulation/events";
// The faces in it are called don_m_0.png, don_m_1.png and so on, and the numbers may have no gap.
const char kMaleFaces[] = "data/mods/stumpora/data/bitmaps/donors/male";

// The shipped content in a folder of its own, made the working folder by
// the caller: the add-on's rules are broken there one at a time.
class ShippedCopy {
 public:
  // Copies into a folder data under the temporary one, so that paths such as data/mods/stumpora
  // resolve from its root. All the shipped data is taken and not the add-on alone, because the
  // add-on's opposites must name voter groups of the game.
  ShippedCopy() {
    std::filesystem::copy(VELMORANT_DATA_DIR, folder_ / "data",
                          std::filesystem::copy_options::recursive);
  }
  ::testing::AssertionResult Break(const Given& given) const {
    // Unlike the Break of CountryCopy, this one needs find whenever replace is given, as a null
    // find would reach string::find and be undefined. The one row without a find but with a
    // replace is handled by the test itself.
    const std::string path = folder_ / given.file;
    if (!given.replace) {
      if (std::remove(path.c_str()) == 0) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "cannot delete " << given.file;
    }
    std::string text = testsupport::ReadFile(path);
    const size_t at = text.find(given.find);
    // An edit that does not fit fails here, so a change to the shipped text that a row relies on
    // is not mistaken for a fault the check missed.
    if (at == std::string::npos)
      return ::testing::AssertionFailure() << given.file << " has no " << given.find;
    text.replace(at, std::string(given.find).size(), given.replace);
    if (!testsupport::WriteFile(path, text))
      return ::testing::AssertionFailure() << "cannot write " << given.file;
    return ::testing::AssertionSuccess();
  }
  const std::string& Path() const { return folder_.Path(); }
  // Gives the full path of a file in the copy, for tests that read or add files themselves instead
  // of editing one through Break.
  std::string operator/(const std::string& relative) const { return folder_ / relative; }

 private:
  testsupport::TempDir folder_;
};

// Tells whether one fault has the expected file and line and holds the expected words. It ignores
// all other faults, so it can show that a fault is there and, with EXPECT_FALSE, that it is not.
bool Names(const std::vector<contentcheck::Fault>& faults, const Expect& expect) {
  return std::any_of(faults.begin(), faults.end(), [&](const contentcheck::Fault& f) {
    return f.file == expect.file && f.line == expect.line &&
           f.text.find(expect.text) != std::string::npos;
  });
}

// First shows that an untouched copy of the shipped content has no fault, then breaks one thing
// for each row. Each round copies the shipped data again, so the rows do not affect each other.
TEST(ContentCheck, EachBrokenRuleOfTheAddOnIsNamedWithItsFileAndLine) {
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    // The description
    {"no author",                         {kAddOnDescription, "author = ", "writer = "},                             {kAddOnDescription, 0, "has no author"}},
    {"a path of another name",            {kAddOnDescription, "path = data/mods/stumpora", "path = data/mods/stumpy"}, {kAddOnDescription, 3, "must end in \"stumpora\""}},
    {"a path that climbs out",            {kAddOnDescription, "path = data/mods/stumpora", "path = ../data/mods/stumpora"}, {kAddOnDescription, 3, "must stay inside the install folder"}},
    {"a path to no folder",               {kAddOnDescription, "path = data/mods/stumpora", "path = data/stumpora"},    {kAddOnDescription, 3, "is no folder"}},
    // The opposites
    {"a group that does not exist",       {kOpposites, "Motorists = Greens", "Motorists = Gardeners"},                {kOpposites, 10, "\"Gardeners\" names no voter group"}},
    {"everyone as an opposite",           {kOpposites, "Poor = Wealthy", "Poor = _All_"},                             {kOpposites, 12, "\"_All_\" names no voter group"}},
    {"a pair written one way",            {kOpposites, "Wealthy = Poor\n", ""},                                       {kOpposites, 12, "is written one way only"}},
    {"a group set against two",           {kOpposites, "Retired = Young", "Young = Greens"},                          {kOpposites, 9, "set against a second group"}},
    {"too few pairs",                     {kOpposites, "Unionists = Traders\nTraders = Unionists\n", ""},             {kOpposites, 0, "5 pairs of opposites"}},
    {"the file gone",                     {kOpposites, nullptr, nullptr},                                             {kOpposites, 0, "opposites are missing"}},
    // The stunts
    {"a target the game does not know",   {kLedgers, "Target = TRUSTWORTHY", "Target = HONEST"},                      {kLedgers, 10, "\"HONEST\" is none of"}},
    {"too few for a perception",          {kStormWall, "Target = STRONG", "Target = TRUSTWORTHY"},                    {kSpinFolder, 0, "fewer than 3 stunts aim at STRONG"}},
    {"a stunt of the same name",          {kLedgers, "Name = open_ledgers", "Name = town_hall"},                      {"data/mods/stumpora/data/spin/town_hall.txt", 2, "\"town_hall\" is already made at data/mods/stumpora/data/spin/open_ledgers.txt:2"}},
    {"a sprite that is a path",           {kLedgers, "Sprite = spin_open_ledgers.dds", "Sprite = spin/open.dds"},     {kLedgers, 5, "Sprite \"spin/open.dds\" is not a plain file name"}},
    {"no sound",                          {kLedgers, "Sound = spin_open_ledgers.ogg", "Sound ="},                     {kLedgers, 6, "Sound \"\" is not a plain file name"}},
    {"a chance that never comes off",     {kLedgers, "SuccessChance = 0.6", "SuccessChance = 0"},                     {kLedgers, 7, "must lie above 0 and at most 1"}},
    {"an impact that decides elections",  {kLedgers, "Impact = 0.06", "Impact = 0.4"},                                {kLedgers, 8, "must lie above 0 and at most 0.1"}},
    {"a cost in fractions",               {kLedgers, "PoliticalCapitalCost = 4", "PoliticalCapitalCost = 4.5"},       {kLedgers, 9, "must be a whole number"}},
    {"too many stunts",                   {"data/mods/stumpora/data/spin/extra_a.txt", nullptr, ""},                  {kSpinFolder, 0, "there are 13 stunts"}},
    // Scripts and events
    {"a script gone",                     {kFlipFlop, nullptr, nullptr},                                              {kFlipFlop, 0, "the campaign's script is missing"}},
    {"a grudge that never fades",         {kPledgeMet, "0.05,0.85)", "0.05,1.5)"},                                    {kPledgeMet, 1, "must lie above 0"}},
    {"a grudge too strong",               {kPledgeMet, "0.05,0.85)", "0.25,0.85)"},                                   {kPledgeMet, 1, "more than a few hundredths"}},
    {"a change of heart soon forgotten",  {kFlipFlop, "-0.05,0.85)", "-0.05,0.6)"},                                   {kFlipFlop, 1, "fades below 0.01 within four quarters"}},
    {"a donor event fired at random",     {kLoseDonor, "Type = SPECIAL", "Type = NORMAL"},                            {kLoseDonor, 5, "must have Type = SPECIAL"}},
    {"a donor event without its sound",   {kLoseDonor, "GUISound = donor_lost.ogg", "GUISound ="},                    {kLoseDonor, 7, "GUISound \"\" is not a plain file name"}},
    {"a donor event gone",                {kLoseDonor, nullptr, nullptr},                                             {kAddOnEvents, 0, "\"LoseDonor\" is missing"}},
  };
  // clang-format on
  {
    // A block of its own, so this copy and its working folder are gone before the rows begin.
    ShippedCopy whole;
    testsupport::ScopedWorkingDir root(whole.Path());
    const std::vector<contentcheck::Fault> faults = contentcheck::CheckRules();
    ASSERT_TRUE(faults.empty()) << AllFaults(faults);
  }
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ShippedCopy copy;
    // True only for the row of too many stunts, which Break could not take. Its file and its empty
    // text are not used: three stunts are written instead, and the 10 that are shipped become the
    // 13 the fault speaks of.
    if (c.given.find == nullptr && c.given.replace != nullptr) {
      // Three more stunts, copies of one already there under new names.
      for (const char* extra : {"extra_a", "extra_b", "extra_c"}) {
        std::string text = testsupport::ReadFile(copy / kLedgers);
        text.replace(text.find("open_ledgers"), 12, extra);
        // The / binds before the +, so the folder's full path is made first and the rest is added
        // to it as text.
        ASSERT_TRUE(testsupport::WriteFile(copy / kSpinFolder + "/" + extra + ".txt", text));
      }
    } else {
      // The row that renames a stunt shows which file is blamed: open_ledgers.txt takes the name
      // town_hall, yet the fault is expected in town_hall.txt, the later of the two in name order.
      ASSERT_TRUE(copy.Break(c.given));
    }
    testsupport::ScopedWorkingDir root(copy.Path());
    const std::vector<contentcheck::Fault> faults = contentcheck::CheckRules();
    EXPECT_TRUE(Names(faults, c.expect)) << "wanted " << c.expect.file << ":" << c.expect.line
                                         << ": " << c.expect.text << "\ngot:" << AllFaults(faults);
  }
}

// In the build's install folder every picture and sound the add-on names
// is there, and its faces are numbered without a gap.
TEST(ContentCheck, TheAddOnsArtIsAllInTheBuiltInstallFolder) {
  // The build's install folder and not the checkout, because part of the art is made by the build
  // and CheckCampaignArt looks for the files themselves.
  testsupport::ScopedWorkingDir root(VELMORANT_BUILD_DIR);
  // Kept apart from CheckRules, which must pass on the checkout too, where the generated art is
  // absent.
  const std::vector<contentcheck::Fault> faults = contentcheck::CheckCampaignArt();
  EXPECT_TRUE(faults.empty()) << AllFaults(faults);
}

// On the checkout's data, where nothing is generated, each missing piece of
// art is named with the file and line that asks for it.
TEST(ContentCheck, EachMissingPieceOfTheAddOnsArtIsNamed) {
  // Taken from the checkout's data, so the stunts' pictures and the sounds that the build makes
  // are absent, and the cases below can expect their names.
  ShippedCopy copy;
  testsupport::ScopedWorkingDir root(copy.Path());
  // Faces 0 to 6 for men, with 3 missing; none for women.
  for (int i = 0; i <= 6; ++i) {
    // Leaves 0, 1, 2, 4, 5 and 6. A gap needs a higher number after it: if the faces ended at 2,
    // nothing would tell that a 3 was meant.
    if (i == 3) continue;
    // The content is no real image; the test only needs a file of that name to be there.
    ASSERT_TRUE(
        testsupport::WriteFile(copy / kMaleFaces + "/don_m_" + std::to_string(i) + ".png", "png"));
  }
  const std::vector<contentcheck::Fault> faults = contentcheck::CheckCampaignArt();
  // clang-format off
  const Expect kCases[] = {
    {kLedgers,   5, "the picture \"spin_open_ledgers.dds\" is neither shipped nor made"},
    {kLedgers,   6, "the sound \"spin_open_ledgers.ogg\" is neither shipped nor made"},
    {kLoseDonor, 7, "the sound \"donor_lost.ogg\" is neither shipped nor made"},
    {kMaleFaces, 0, "\"don_m_3.png\" is missing"},
    {"data/mods/stumpora/data/bitmaps/donors/female", 0, "there are 0 faces"},
  };
  // clang-format on
  for (const Expect& expect : kCases)
    EXPECT_TRUE(Names(faults, expect)) << "wanted " << expect.file << ":" << expect.line << ": "
                                       << expect.text << "\ngot:" << AllFaults(faults);
  // The faces drawn are there: don_m_0.png, which the event shows, is found.
  EXPECT_FALSE(Names(faults, {kLoseDonor, 6, "don_m_0.png"}));
}

}  // namespace
