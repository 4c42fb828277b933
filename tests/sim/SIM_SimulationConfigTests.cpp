/*
 * Tests the process-wide store of tuning constants, first on small config files written to a
 * temporary folder and last on the shipped file. The fixture makes that folder the working
 * directory and empties the store, so a test writes its file and its first lookup then loads it.
 * From there the store answers from memory: a file rewritten later shows only after Reset() or
 * Load(). Lookups go by key on the store or through a SIM_Tuning object, and both count towards
 * the same single report of a missing key. Since store and working directory belong to the whole
 * process, TearDown puts both back.
 */
#include "SIM_SimulationConfig.h"
#include "TestPaths.h"

#include "GDebugEngine.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace {

// The store reads "data/simconfig.txt" relative to the working folder (the
// install folder), so each test works in a folder of its own.
class SimConfigTest : public ::testing::Test {
 protected:
  // The ASSERTs stop a test whose folder could not be entered: after a fatal failure here
  // GoogleTest skips the body, which would otherwise read some other data/simconfig.txt.
  void SetUp() override {
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof(buffer)), nullptr);
    oldFolder_ = buffer;
    ASSERT_EQ(chdir(folder_.Path().c_str()), 0);
    // The store may still hold what earlier code loaded. Emptying it makes the next lookup read
    // the file again, now from the new folder.
    SIM_GetSimConfig()->Reset();
  }
  // Nothing read from the temporary folder may outlive the test, and the process must have left
  // that folder before folder_ is destroyed, which happens after TearDown.
  void TearDown() override {
    SIM_GetSimConfig()->Reset();
    ASSERT_EQ(chdir(oldFolder_.c_str()), 0);
  }
  // Only the file changes, not the store, so a test that has already looked something up keeps the
  // old values. A failed ASSERT leaves just this helper; the test runs on, marked as failed.
  void WriteConfig(const std::string& text) {
    ASSERT_TRUE(testsupport::WriteFile(folder_ / "data/simconfig.txt", text));
  }

  testsupport::TempDir folder_;
  std::string oldFolder_;
};

TEST_F(SimConfigTest, ReadsKeysOfTheConfigSectionOnlyAndZeroForEverythingElse) {
  // The section under test sits between two others, so a reader that starts too early or stops too
  // late would find ELSEWHERE or LATER. Both have values other than 0, so a leak shows in Get as
  // well as in Has.
  WriteConfig(
      "[other]\n"
      "ELSEWHERE = 7\n"
      "[config]\n"
      "COMPLACENCY_MAX = 0.3\n"
      "  DONOR_MIN_VACANCY=2\n"
      "NEGATIVE = -0.125\n"
      "REPEATED = 1.5\n"
      "REPEATED = 9\n"
      "EMPTY =\n"
      "WORDS = many\n"
      "NOT_A_NUMBER = nan\n"
      "ENDLESS = inf\n"
      "// COMMENTED = 4\n"
      "[after]\n"
      "LATER = 5\n");
  struct Given {
    const char* key;
  };
  // Both halves are needed because 0 is ambiguous: EMPTY is present and reads 0, MISSING_KEY is
  // absent and reads 0 too.
  struct Expect {
    bool present;
    float value;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                         key                    present  value
    {"a number",                               {"COMPLACENCY_MAX"},   {true,   0.3f  }},
    {"an indented key",                        {"DONOR_MIN_VACANCY"}, {true,   2.0f  }},
    {"a negative number",                      {"NEGATIVE"},          {true,  -0.125f}},
    {"the first of a repeated key",            {"REPEATED"},          {true,   1.5f  }},
    {"an empty value",                         {"EMPTY"},             {true,   0.0f  }},
    {"words",                                  {"WORDS"},             {true,   0.0f  }},
    {"no NaN reaches the network",             {"NOT_A_NUMBER"},      {true,   0.0f  }},
    {"no infinity either",                     {"ENDLESS"},           {true,   0.0f  }},
    {"a commented key",                        {"COMMENTED"},         {false,  0.0f  }},
    {"a key of an earlier section",            {"ELSEWHERE"},         {false,  0.0f  }},
    {"a key of a later section",               {"LATER"},             {false,  0.0f  }},
    {"keys match case-sensitively",            {"complacency_max"},   {false,  0.0f  }},
    {"a missing key",                          {"MISSING_KEY"},       {false,  0.0f  }},
  };
  // clang-format on
  SIM_SimulationConfig* config = SIM_GetSimConfig();
  for (const auto& c : kCases) {
    // Has comes first, so in the first row it is Has, not Get, that has to load the file.
    EXPECT_EQ(config->Has(c.given.key), c.expect.present) << c.what;
    EXPECT_FLOAT_EQ(config->Get(c.given.key), c.expect.value) << c.what;
  }
}

// A constant the code reads but the file lacks is a content fault: it is
// named once, with the file to fix, however often the turn reads it.
TEST_F(SimConfigTest, MissingKeyIsReportedOnceByNameAndFile) {
  testsupport::TempDir logs;
  // The log must be open before the first lookup, since the missing key is reported only once.
  GetDebug()->Initialise(logs.Path());
  WriteConfig("[config]\nPRESENT = 1\n");
  const SIM_Tuning forgotten("FORGOTTEN_KEY");
  const SIM_Tuning present("PRESENT");
  // Each round reads the missing key by both routes, so 100 reads in all must leave one line in
  // the log.
  for (int i = 0; i < 50; ++i) {
    EXPECT_FLOAT_EQ(forgotten.Get(), 0.0f);
    EXPECT_FLOAT_EQ(SIM_GetSimConfig()->Get("FORGOTTEN_KEY"), 0.0f);
    EXPECT_FLOAT_EQ(present.Get(), 1.0f);
  }
  EXPECT_FALSE(SIM_GetSimConfig()->Has("ASKED_NOT_READ"));
  // The log is shut down before it is read back, so the text searched is complete.
  GetDebug()->Shutdown();
  const std::string trace = testsupport::ReadFile(logs / "debug/debug.txt");
  const std::string report = "Missing tuning constant [FORGOTTEN_KEY] in data/simconfig.txt";
  const size_t first = trace.find(report);
  // This has to be fatal: npos + 1 wraps to 0, and the search for a second report would start over
  // from the beginning.
  ASSERT_NE(first, std::string::npos) << trace;
  EXPECT_EQ(trace.find(report, first + 1), std::string::npos) << "reported more than once";
  EXPECT_EQ(trace.find("PRESENT"), std::string::npos);
  EXPECT_EQ(trace.find("ASKED_NOT_READ"), std::string::npos) << "asking is no fault";
  GetDebug()->Initialise("");
}

TEST_F(SimConfigTest, FileIsReadOnceEvenWhenTheFirstLookupMisses) {
  WriteConfig("[config]\nFIRST = 1\n");
  SIM_SimulationConfig* config = SIM_GetSimConfig();
  // The miss must still mark the file as loaded. If a miss led to another read, SECOND would turn
  // from 0 to 2 once the file is rewritten below.
  EXPECT_FLOAT_EQ(config->Get("SECOND"), 0.0f);

  // Balancing while the game runs changes nothing until the next start.
  WriteConfig("[config]\nFIRST = 3\nSECOND = 2\n");
  EXPECT_FLOAT_EQ(config->Get("FIRST"), 1.0f);
  EXPECT_FLOAT_EQ(config->Get("SECOND"), 0.0f);
  EXPECT_FALSE(config->Has("SECOND"));

  // Reset forgets the values and that the file was read, so the next Get loads the second version:
  // FIRST goes from 1 to 3, SECOND from 0 to 2.
  config->Reset();
  EXPECT_FLOAT_EQ(config->Get("FIRST"), 3.0f);
  EXPECT_FLOAT_EQ(config->Get("SECOND"), 2.0f);
}

TEST_F(SimConfigTest, MissingFileReadsEveryKeyAsZero) {
  SIM_SimulationConfig* config = SIM_GetSimConfig();
  EXPECT_FLOAT_EQ(config->Get("COMPLACENCY_MAX"), 0.0f);
  EXPECT_FALSE(config->Has("COMPLACENCY_MAX"));
  // The file appearing later is not read: the store was loaded, empty.
  WriteConfig("[config]\nCOMPLACENCY_MAX = 0.3\n");
  EXPECT_FLOAT_EQ(config->Get("COMPLACENCY_MAX"), 0.0f);
}

TEST_F(SimConfigTest, LoadRereadsTheSectionAtOnce) {
  WriteConfig("[config]\nKEY = 1\n");
  SIM_SimulationConfig* config = SIM_GetSimConfig();
  EXPECT_FLOAT_EQ(config->Get("KEY"), 1.0f);
  WriteConfig("[config]\nKEY = 4\n");
  // Load replaces what is stored. Within one file the first of a repeated key wins, but across two
  // loads the newer value must: 4, not the 1 read before.
  config->Load();
  EXPECT_FLOAT_EQ(config->Get("KEY"), 4.0f);
}

// A screen may look a constant up while the worker does: the first look-ups
// must not both read the file into the store.
TEST_F(SimConfigTest, FirstLookupsFromTwoThreadsReadTheFileOnce) {
  WriteConfig("[config]\nKEY = 0.5\n");
  // The pointer is fetched before the worker starts, so the threads compete only over the first
  // load. Either may get there first; the other must not see a 0 from a store still being filled.
  SIM_SimulationConfig* config = SIM_GetSimConfig();
  float seen[2] = {};
  std::thread worker([&] { seen[0] = config->Get("KEY"); });
  seen[1] = config->Get("KEY");
  // Each thread writes its own element, and the join makes seen[0] ready to read here.
  worker.join();
  EXPECT_FLOAT_EQ(seen[0], 0.5f);
  EXPECT_FLOAT_EQ(seen[1], 0.5f);
}

// A misspelt key in the shipped file would read 0 without a word, so every
// key the game reads must be there, with a value.
TEST_F(SimConfigTest, ShippedFileHasEveryKeyTheGameReads) {
  ASSERT_EQ(chdir(VELMORANT_SOURCE_DIR), 0);
  // The path is relative, so the store is emptied after the change of folder and the next lookup
  // loads the shipped file. TearDown returns to the old folder from here just as well.
  SIM_GetSimConfig()->Reset();
  // Keys match exactly, so spellings such as THRESHHOLD must stay as they are in the file and in
  // the code alike.
  const char* const keys[] = {
      "POLICY_POPULARITY_PREDICTION_FUZZINESS",
      "MINISTER_RESIGN_THRESHHOLD",
      "CREDIT_RATING_AAA",
      "CREDIT_RATING_AA",
      "CREDIT_RATING_A",
      "CREDIT_RATING_BBB",
      "CREDIT_RATING_BB",
      "CREDIT_RATING_B",
      "CREDIT_RATING_CCC",
      "CREDIT_RATING_CC",
      "CREDIT_RATING_C",
      "DEBT_TO_GDP_MAX",
      "INTEREST_RATE_MIN",
      "INTEREST_RATE_MAX",
      "GLOBAL_ECONOMY_CYCLE_LENGTH_YEARS",
      "GLOBAL_ECONOMY_INTENSITY",
      "MILITANCY_YOUNG_SKEW",
      "MILITANCY_RETIRED_SKEW",
      "PARTY_SYMPATHY_STEP",
      "PARTY_READINESS_FROM_MILITANCY",
      "PARTY_ROLL_LEAST",
      "PARTY_ROLL_SHARE",
      "PARTY_ROLL_KEEP",
      "PARTY_RENEWAL_TURNS",
      "MAXIMUM_CYNICISM_EFFECT",
      "VOTER_GROUP_MEMBERSHIP_THRESHHOLD",
      "POLITICAL_CAPITAL_MAX_MULTIPLIER",
      "VOTER_ACTIVIST_HAPPINESS_THRESHHOLD",
      "VOTER_ACTIVIST_INNATE_MIN",
      "PARTY_ACTIVIST_MULTIPLIER_EFFECT",
      "COMPLACENCY_MAX",
      "COMPLACENCY_ABSOLUTE_MAX",
      "COMPLACENCY_TERM_ACCUMULATOR",
      "COMPLACENCY_ACCUMULATOR",
      "COMPLACENCY_INCREASE_LEVEL",
      "COMPLACENCY_REDUCTION_LEVEL",
      "COMPLACENCY_REDUCER",
      "CYNICISM_GRUDGE_DECAY",
      "CYNICISM_HAPPINESS_THRESHHOLD",
      "CYNICISM_SADNESS_THRESHHOLD",
      "CYNICISM_FLIPFLOP_EFFECT",
      "CYNICISM_FLIPFLOP_HISTORY",
      "ELECTION_AFTER_CYNICAL",
      "ELECTION_BEFORE_CYNICAL",
      "EXTREMIST_GROUP_THREAT_STRENGTH_LIMIT",
      "PRESSUREGROUP_JOIN_THRESHHOLD",
      "PRESSURE_GROUP_STRENGTH_MULTIPLIER",
      "PRESSURE_GROUP_STRENGTH_CAP",
      "PROTEST_RADICAL_RISES",
      "PROTEST_RADICAL_DECLINES",
      "PROTEST_RADICAL_BELOW_BASEGROUP",
      "ATTACK_BLOCKED_ABOVE",
      "ELECT_PERCEPTION_TOTAL_IMPACT",
      "ELECT_MINISTERS_TOTAL_IMPACT",
      "GLOBAL_ECONOMY_REPORT_SKIP_RANGE",
      "COST_FIRE_MINISTER_MULTIPLIER",
      "MINISTER_DEFAULT_LOYALTY_MIN",
      "MINISTER_DEFAULT_LOYALTY_MAX",
      "MINISTER_EXPERIENCE_RATE",
      "MINISTER_START_EXPERIENCE_MIN",
      "MINISTER_START_EXPERIENCE_MAX",
      "MINISTER_VOLATILITY_MIN",
      "MINISTER_VOLATILITY_MAX",
      "MINISTER_LOYALTY_GAINRATE",
      "MINISTER_LOYALTY_GAIN_THRESHHOLD_MIN",
      "MINISTER_LOYALTY_GAIN_THRESHHOLD_MAX",
      "MINISTER_LOYALTY_DROP_RATE",
      "MINISTER_LOYALTY_DROP_THRESHHOLD_MIN",
      "MINISTER_LOYALTY_DROP_THRESHHOLD_MAX",
      "MINISTER_INEVITABLE_DISLOYALTY_OVER_TIME",
      "MINISTER_LOW_LOYALTY",
      "MINISTER_RESIGN_CHANCE",
      "MINISTER_SYMPATHY_INPUT",
      "MINISTER_VOTER_BOOST",
      "MINISTER_FIRED_GRUDGE_VALUE",
      "MINISTER_FIRED_GRUDGE_DECAY",
      "MINISTER_FIRED_LOYALTY_CHANGE",
      "MINISTER_RESIGNS_GRUDGE_VALUE",
      "MINISTER_RESIGNS_GRUDGE_DECAY",
      "MINISTER_RESIGNS_LOYALTY_CHANGE",
      "POLITICAL_CAPITAL_PER_MINISTER",
      "MINISTER_ELECTIONWIN_BOOST",
      "ELECT_CAPITAL_PER_PLEDGE",
      "ELECT_PLEDGE_EFFECT",
      "ELECT_PLEDGE_DECAY",
      "ELECT_BROKEN_PROMISE_EFFECT",
      "ELECT_BROKEN_PROMISE_DECAY",
      "ELECT_MANIFESTO_BROKEN_CYNICISM",
      "CAMPAIGN_FUNDS_TOTAL_IMPACT",
      "DONOR_BASE_DONATION",
      "DONOR_MIN_VACANCY",
      "DONOR_NEW_CHANCE",
      "DONOR_QUIT_CHANCE",
      "DONOR_QUIT_LIMIT",
      "ELECT_DONOR_SYMPATHY_INPUT",
      "FUNDRAISE_MEMBER_MIN",
      "FUNDRAISE_MEMBER_MAX",
      "ELECT_CAPITAL_COST_SPEECH",
      "ELECT_SPEECH_EFFECT",
      "ELECT_SPEECH_DECAY",
      "SPIN_GRUDGE_WORKED_DECAY",
      "SPIN_GRUDGE_FAILED_DECAY",
      "CABINET_RESHUFFLE_COST",
      "EXTREMIST_GROUP_MEMBERSHIP_SCALAR",
  };
  for (const char* key : keys) {
    EXPECT_TRUE(SIM_GetSimConfig()->Has(key)) << key;
    // A key with an empty or unreadable value is present but reads 0, which Has alone would let
    // through. A constant that may rightly be 0 therefore cannot stand in this list; the declared
    // constants below are checked for presence only.
    EXPECT_NE(SIM_GetSimConfig()->Get(key), 0.0f) << key;
  }
  // And every constant the code declares.
  for (const SIM_Tuning* tuning : SIM_Tuning::Declared())
    EXPECT_TRUE(SIM_GetSimConfig()->Has(tuning->Key())) << tuning->Key();
}

}  // namespace
