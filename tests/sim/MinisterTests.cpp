// One minister's rules: the order of a new minister's draws, its name when
// the names run out, effectiveness, loyalty, warnings and resignation
// offers, the political capital it brings with the honeymoon, the price of
// firing it, and what firing or losing it leaves behind (grudges, shocks,
// scripts, the change log, a new minister), the campaign's own scripts
// included.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "MinisterTestSupport.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"

namespace {

using ministertest::Group;
using ministertest::Groups;
using ministertest::Ministers;
using ministertest::MinisterTest;
using ministertest::Ministry;
using ministertest::Sim;
using ministertest::WithStatus;
using Status = SIM_Minister::STATUS;

// The cabinet screen's issues: the loyalty warnings of the report.
int32_t Warnings() {
  // Each comparison adds 1 for a loyalty warning and 0 for an issue of another type, so the sum is
  // a count. The tests compare it before and after a step, or expect an exact number.
  int32_t n = 0;
  for (const auto& issue : SIM_GetIssueManager()->GetIssues())
    n += issue->type == ISSUE_MINISTER_LOYALTY;
  return n;
}

// --- A new minister ----------------------------------------------------------------

TEST_F(MinisterTest, ANewMinisterTakesElevenPlusOneForEveryOrdinaryGroupFromTheTable) {
  // The country comes first because a minister needs voter groups to sympathise with and
  // ministries to be suited to. This overload builds no cabinet.
  NewCountry();
  // Gender, skin, experience, loyalty, volatility, campaign value, one per
  // ordinary group and three leanings for the sympathies, mirror, glasses.
  const size_t draws = 6 + ministertest::kDrawingGroups + 3 + 2;
  // With seven ordinary groups the sum is 6 + 7 + 3 + 2 = 18 draws. One value more is fetched, so
  // t[18] is the first value the minister must leave unread. Repeating the test with three C
  // library seeds shows that the table's part of a minister does not depend on that seed.
  for (uint32_t seed : {3u, 17u, 41u}) {
    SCOPED_TRACE("C library seed " + std::to_string(seed));
    const std::vector<float> t = ministertest::SimulationTable(draws + 1);
    // A fresh list: the first name drawn is free, so the C library gives two
    // draws to the name and then one to each ministry's suitability.
    Ministers()->Release();
    // The C library's sequence is played twice from one seed. This first run skips the two draws
    // that go to the name and records the next ten as the expected suitabilities. A name already
    // taken would need further draws and shift them, which is why the list is emptied first.
    srand(seed);
    rand();
    rand();
    std::vector<float> suitabilities;
    for (int32_t i = 0; i < ministertest::kMinistries; ++i)
      suitabilities.push_back(static_cast<float>(rand() / 2147483648.0));
    // Seeding again rewinds the sequence, so the minister generated next receives the same numbers
    // just recorded. No other call to rand() may come between this line and the generation.
    srand(seed);

    SIM_Minister* m = Ministers()->GenerateNewMinister();
    // This must be the first table read after the generation, since it moves the table itself. A
    // draw too many or too few inside the generation would give a neighbour of t[18] here, even
    // where the fields checked below still looked plausible.
    EXPECT_EQ(GRandom::RandUnitFloat(), t[draws]) << "the table moved 11 + N";

    EXPECT_EQ(m->GetGender(),
              t[0] < 0.5f ? SIM_Minister::GENDER_MALE : SIM_Minister::GENDER_FEMALE);
    EXPECT_EQ(m->GetSkinFlag(), t[1] < 0.3f ? 0 : 1);
    EXPECT_FLOAT_EQ(m->GetExperience(), 0.25f + t[2] * 0.5f);
    EXPECT_FLOAT_EQ(m->GetLoyalty(), 0.5f + t[3] * 0.5f);
    EXPECT_FLOAT_EQ(m->GetVolatility(), 0.5f + t[4] * 0.5f);
    // A draw of 0 gives (0 - 0.5) x 2 + 0.5 = -0.5, and a draw of 0.75 already gives 1. Higher
    // draws are cut to 1, while the lower bound of the clamp is not reached, so -0.5 is the real
    // minimum checked next.
    EXPECT_FLOAT_EQ(m->GetCampaignValue(), std::clamp((t[5] - 0.5f) * 2.0f + 0.5f, -1.0f, 1.0f));
    EXPECT_GE(m->GetCampaignValue(), -0.5f);

    // Sorted best first; the three best are the posts it wants.
    std::vector<float> got;
    for (const auto& s : m->GetSuitabilities()) got.push_back(s.suitability);
    // Sorting through reverse iterators puts the largest value first, the same order the minister
    // keeps its suitabilities in. The comparison that follows is exact, so both sides must turn
    // the draw into a float in the same way.
    std::sort(suitabilities.rbegin(), suitabilities.rend());
    EXPECT_EQ(got, suitabilities) << "drawn from the C library, in the ministries' order";
    for (int32_t rank = 0; rank < SIM_Minister::kTopSuitabilities; ++rank)
      EXPECT_EQ(m->GetTopSuitability(rank), m->GetSuitabilities()[rank].group);

    // Two inputs from its groups, contentment at the base until calculated.
    ASSERT_EQ(m->GetInputs().size(), 2u);
    // The order of the inputs matters as well as their number: the first sympathy group feeds
    // input 0 and the second input 1.
    EXPECT_EQ(m->GetInputs()[0]->GetHost(), m->GetSympathyGroup1());
    EXPECT_EQ(m->GetInputs()[1]->GetHost(), m->GetSympathyGroup2());
    EXPECT_STREQ(m->GetInputs()[0]->GetFunction(), "0+x*0.25") << "two decimals";
    EXPECT_EQ(m->GetStatus(), SIM_Minister::STATUS_AVAILABLE);
    EXPECT_EQ(m->GetType(), SIM_Neuron::NEURON_MINISTER);
    // No neural pass has run, so this is the starting contentment and owes nothing to the two
    // groups.
    EXPECT_FLOAT_EQ(m->GetValue(), 0.5f);
  }
}

// Ties must be settled by the ministries' order. With 0.75 for ministry 6 and 0.5 for the other
// nine, the result has to be 6, 0, 1; a sort that did not keep equal elements in place could
// return any of the nine for the last two ranks.
TEST_F(MinisterTest, EqualSuitabilitiesKeepTheMinistriesOrderAndFewMinistriesLeaveTopsEmpty) {
  NewCountry();
  // A minister built by hand takes no draws, so the suitabilities set here are the only ones it
  // has. The manager takes ownership, and the returned pointer lasts only as long as the manager
  // keeps the minister.
  SIM_Minister* m = Ministers()->AddMinister(std::make_unique<SIM_Minister>());
  std::vector<SIM_Minister::SIM_PolicyGroupSuitability> even;
  for (int32_t i = 0; i < ministertest::kMinistries; ++i) even.push_back({Ministry(i), 0.5f});
  even[6].suitability = 0.75f;
  m->SetSuitabilities(even);
  m->ChooseTopSuitabilities();
  EXPECT_EQ(m->GetTopSuitability(0), Ministry(6));
  EXPECT_EQ(m->GetTopSuitability(1), Ministry(0));
  EXPECT_EQ(m->GetTopSuitability(2), Ministry(1));

  // The same minister is used again on purpose. Ranks 1 and 2 still hold ministries 0 and 1 from
  // the previous choice, so the null checks also prove that choosing anew clears ranks which no
  // longer have a candidate.
  m->SetSuitabilities({{Ministry(3), 0.2f}});
  m->ChooseTopSuitabilities();
  EXPECT_EQ(m->GetTopSuitability(0), Ministry(3));
  EXPECT_EQ(m->GetTopSuitability(1), nullptr);
  EXPECT_EQ(m->GetTopSuitability(2), nullptr);
}

TEST_F(MinisterTest, WhenTheNamesRunOutATakenNameGetsANumberAndNoGameHangs) {
  struct Given {
    const char* namesFile;
  };
  struct Expect {
    int reports;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                                     names file          reports
    {"sixty names are plenty for twenty",                                 {"data/names.ini"}, {0}},
    // The fall-back lists make sixteen full names, male and female alike.
    {"without a names file: sixteen names, then numbers, reported once",  {""},               {1}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The names have to be loaded before the cabinet is made, because ministers get their names as
    // they are generated.
    SIM_GetNames()->LoadNames(c.given.namesFile);
    // Reports add up over the whole test, so each case measures only the increase over this
    // starting count.
    const int before = reports_.Count("too few names");
    NewCabinet();
    std::set<std::string> names;
    // A set drops duplicates, so ministers sharing a full name would bring the size below twenty.
    // With sixteen full names to go round, at least four of the twenty need a number.
    for (const auto& m : Ministers()->GetMinisters()) names.insert(m->GetFullName());
    EXPECT_EQ(names.size(), 20u);
    EXPECT_EQ(reports_.Count("too few names") - before, c.expect.reports);
    if (c.expect.reports > 0) {
      EXPECT_EQ(names.count("None None"), 1u);
      EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& name) {
        // The length check has to come first: for a name shorter than two characters, size() - 2
        // would wrap round to a huge position and compare() would throw.
        return name.size() > 2 && name.compare(name.size() - 2, 2, " 2") == 0;
      })) << "a taken name with a number";
    }
  }
}

// --- Office --------------------------------------------------------------------------

TEST_F(MinisterTest, EffectivenessAndEffectMultiplierFollowExperienceAndSuitability) {
  struct Given {
    float experience;
    float suitability;  // < 0: none for the post
  };
  // The expected numbers fit effectiveness = 0.2 + 0.8 x experience x suitability and multiplier =
  // 0.7 + 0.5 x effectiveness. Half and half gives 0.2 + 0.8 x 0.25 = 0.4, and then 0.7 + 0.2 =
  // 0.9. With either factor at 0 the minister still keeps the floor of 0.2.
  struct Expect {
    float effectiveness, multiplier;
    int reports;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                    experience suitability   effectiveness multiplier reports
    {"full experience, perfect fit",                     {1.0f,      1.0f},        {1.0f,        1.2f,      0}},
    {"no experience, whatever the fit",                  {0.0f,      0.75f},       {0.2f,        0.8f,      0}},
    {"half and half",                                    {0.5f,      0.5f},        {0.4f,        0.9f,      0}},
    {"no suitability for the post: reported once, 0",    {1.0f,      -1.0f},       {0.2f,        0.8f,      1}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Rebuilding the country for each case leaves ministry 2 vacant again, which Hire asserts.
    NewCountry();
    SIM_Minister* m = Ministers()->GenerateNewMinister();
    if (c.given.suitability >= 0.0f) {
      m->SetSuitabilities({{Ministry(2), c.given.suitability}});
    } else {
      // A negative value in the table stands for a missing entry. The minister is suited to
      // ministry 3 alone but is hired for ministry 2, so the search for its post finds nothing and
      // counts as a suitability of 0.
      m->SetSuitabilities({{Ministry(3), 1.0f}});
    }
    m->SetExperience(c.given.experience);
    const int before = reports_.Errors("Suitability not found");
    // The post has to be filled before the calculation, since the current job decides which
    // suitability is looked up.
    ministertest::MinisterTest::Hire(m, Ministry(2));
    m->CalculateEffectiveness();
    EXPECT_FLOAT_EQ(m->GetEffectiveness(), c.expect.effectiveness);
    EXPECT_FLOAT_EQ(m->GetEffectMultiplier(), c.expect.multiplier);
    EXPECT_EQ(reports_.Errors("Suitability not found") - before, c.expect.reports)
        << "asked every turn, reported once";
  }
}

TEST_F(MinisterTest, LoyaltyGrowsAboveTheGainThresholdAndDrainsAtOrBelowIt) {
  // Gain threshold 0.5 + 0.25 x experience; drop threshold 0.25 + 0.25 x
  // experience; gain 0.125, fast drop 0.0625, steady drain 0.03125, each
  // times the volatility (the drain also times 0.75 + difficulty / 2).
  struct Given {
    // At experience 1 the thresholds rise to 0.75 and 0.5. A contentment of 0.625 then no longer
    // gains and loses only the drain, 0.5 - 0.03125 = 0.46875. At 0.375 it is also under the drop
    // threshold and loses both, 0.5 - 0.03125 - 0.0625 = 0.40625. At difficulty 0 the drain
    // shrinks to 0.03125 x 0.75 = 0.0234375.
    float contentment, experience, volatility, difficulty, loyalty;
  };
  struct Expect {
    float loyalty;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                       content exper  volat  diff   loyalty     loyalty
    {"exactly at the gain threshold: the steady drain",     {0.5f,   0.0f,  1.0f,  0.5f,  0.5f},     {0.46875f}},
    {"above it: gains by the volatility",                   {0.625f, 0.0f,  0.5f,  0.5f,  0.5f},     {0.5625f}},
    {"difficulty 0 drains 0.75 x rate x volatility",        {0.375f, 0.0f,  1.0f,  0.0f,  0.5f},     {0.4765625f}},
    {"difficulty 1 drains 1.25 x rate x volatility",        {0.375f, 0.0f,  1.0f,  1.0f,  0.5f},     {0.4609375f}},
    {"below the drop threshold: drain and fast drop",       {0.125f, 0.0f,  1.0f,  0.5f,  0.5f},     {0.40625f}},
    {"experience raises both thresholds",                   {0.625f, 1.0f,  1.0f,  0.5f,  0.5f},     {0.46875f}},
    {"experienced and unhappy: both drops",                 {0.375f, 1.0f,  1.0f,  0.5f,  0.5f},     {0.40625f}},
    {"never below 0",                                       {0.0f,   0.0f,  1.0f,  1.0f,  0.01f},    {0.0f}},
    {"never above 1",                                       {1.0f,   0.0f,  1.0f,  0.5f,  0.99f},    {1.0f}},
  };
  // clang-format on
  NewCountry();
  // One minister serves all the cases, because each case sets the five values the rule reads. A
  // new input to loyalty would have to be set in the loop too, or one case would leak into the
  // next.
  SIM_Minister* m = Ministers()->GenerateNewMinister();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Contentment is written straight into the neuron. Running a neural pass after this line would
    // calculate it from the sympathy groups and overwrite the given value.
    m->SetValue(c.given.contentment);
    m->SetExperience(c.given.experience);
    m->SetVolatility(c.given.volatility);
    SIM_GetMissionOptions()->SetDifficulty(c.given.difficulty);
    m->SetLoyalty(c.given.loyalty);
    m->ProcessLoyalty();
    EXPECT_FLOAT_EQ(m->GetLoyalty(), c.expect.loyalty);
  }
}

// With the chance tuned to 1, an offer no longer depends on luck. The loyalty of 0.3 is low enough
// for a warning but not for an offer, 0.375 is too high for either, and 0.2 calls for an offer,
// which suppresses the warning even when it is refused.
TEST_F(MinisterTest, LowLoyaltyWarnsFromTurnFourAtMostEveryFourthTurnButNotWithAnOffer) {
  struct Given {
    float loyalty;
    int32_t turnsSinceResignation;
  };
  struct Expect {
    std::vector<int32_t> warnedIn;
    int32_t offers;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                         loyalty  since     warned in turns   offers kept
    {"low: from turn 4, then every fourth",                   {0.3f,    0},       {{4, 8, 12},      0}},
    {"not low: never",                                        {0.375f,  0},       {{},              0}},
    // Below the resignation threshold every turn brings an offer (chance 1).
    {"an offer refused: still no warning",                    {0.2f,    0},       {{},              0}},
    {"an offer taken: no warning either",                     {0.2f,    2},       {{},              13}},
  };
  // clang-format on
  Tune("MINISTER_RESIGN_CHANCE", "1");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    NewCabinet();
    // Issues left by the previous case or by making the cabinet are dropped, so the report starts
    // empty.
    SIM_GetIssueManager()->Release();
    SIM_Minister* m = Ministry(0)->GetMinister();
    int32_t offers = 0;
    std::vector<int32_t> warned;
    // Turns 0 to 12 are thirteen turns, which is where the 13 offers of the last case come from:
    // one in each turn.
    for (int32_t turn = 0; turn <= 12; ++turn) {
      SIM_GetGameplay()->SetCurrentTurn(turn);
      // Both values are set again each turn, since handling a resignation may change them. A count
      // of 0 turns since the last resignation makes the offer refused, and a count of 2 lets it
      // through.
      Ministers()->SetTurnsSinceResignation(c.given.turnsSinceResignation);
      m->SetLoyalty(c.given.loyalty);
      const int32_t before = Warnings();
      m->ConsiderResignation();
      if (Warnings() > before) warned.push_back(turn);
      // The offers are counted before they are handled. The total of 13 also requires the list to
      // be empty again by the next turn; offers left over would be added a second time.
      offers += static_cast<int32_t>(Ministers()->GetPendingResignations().size());
      Ministers()->HandleResignations();
      // The resignation itself is the manager's tests' business.
      if (m->GetStatus() != SIM_Minister::STATUS_IN_OFFICE) {
        // A minister that left is put back so the next turn asks the same one again. Status, the
        // ministry's minister and the minister's job describe one fact from three sides and have
        // to be restored together, otherwise the next turn would question someone only half in
        // office.
        m->SetStatus(SIM_Minister::STATUS_IN_OFFICE);
        Ministry(0)->SetMinister(m);
        m->SetCurrentJob(Ministry(0));
      }
    }
    EXPECT_EQ(warned, c.expect.warnedIn);
    EXPECT_EQ(offers, c.expect.offers);
  }
}

// --- Political capital -----------------------------------------------------------------

TEST_F(MinisterTest, CapitalComesFromLoyaltyWithAHoneymoonInTurnsAndIsNeverBelowOne) {
  // (loyalty - 0.25) x 16, times (1 - h) x 0.2 + 0.9 with
  // h = clamp(turn / term x 0.5, 0, 1); firing costs 1.5 times it.
  struct Given {
    // Loyalty 0.75 is worth (0.75 - 0.25) x 16 = 8. In turn 12 of 8-turn terms h is 12 / 8 x 0.5 =
    // 0.75, so the factor is 0.25 x 0.2 + 0.9 = 0.95 and the capital 7.6. Firing then costs 11.4,
    // cut to 11. With the option off the factor is 1, not the 0.9 of a honeymoon that has ended.
    float loyalty;
    int32_t turn, term;
    bool honeymoon;
  };
  struct Expect {
    float capital;
    int32_t fireCost;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                   loyalty turn term honeymoon    capital  fire cost
    {"the start of a game: 1.1",                        {0.75f,  0,   8,   true},       {8.8f,   13}},
    {"after one term: 1.0",                             {0.75f,  8,   8,   true},       {8.0f,   12}},
    {"halfway through the second term: 0.95",           {0.75f,  12,  8,   true},       {7.6f,   11}},
    {"after two terms: 0.9",                            {0.75f,  16,  8,   true},       {7.2f,   10}},
    {"and from then on",                                {0.75f,  40,  8,   true},       {7.2f,   10}},
    {"a term of no turns: the honeymoon is over",       {0.75f,  0,   0,   true},       {7.2f,   10}},
    {"the option off: no honeymoon",                    {0.75f,  0,   8,   false},      {8.0f,   12}},
    {"at zero loyalty: still 1",                        {0.0f,   0,   8,   true},       {1.0f,   1}},
    {"just above the threshold: still 1",               {0.3f,   0,   8,   true},       {1.0f,   1}},
  };
  // clang-format on
  NewCountry();
  // The capital is worked out each time it is asked for, so changing loyalty, turn, term and
  // option on this one minister is enough; nothing is rebuilt between the cases.
  SIM_Minister* m = Ministers()->GenerateNewMinister();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    m->SetLoyalty(c.given.loyalty);
    SIM_GetGameplay()->SetCurrentTurn(c.given.turn);
    SIM_GetMissionOptions()->SetTermLength(c.given.term);
    settings_.options["OPTIONS_HONEYMOON"] = c.given.honeymoon ? 1.0f : 0.0f;
    EXPECT_FLOAT_EQ(m->GetPoliticalCapital(), c.expect.capital);
    EXPECT_EQ(m->GetFireCost(), c.expect.fireCost);
  }

  // A price of 12.9 is 12.
  Tune("COST_FIRE_MINISTER_MULTIPLIER", "1");
  Tune("POLITICAL_CAPITAL_PER_MINISTER", "20");
  settings_.options["OPTIONS_HONEYMOON"] = 0.0f;
  // With the honeymoon off and both constants tuned, (0.895 - 0.25) x 20 = 12.9, and the
  // multiplier of 1 leaves the price at that. Rounding to the nearest would give 13, so the 12
  // below proves that the fraction is cut off.
  m->SetLoyalty(0.895f);
  EXPECT_NEAR(m->GetPoliticalCapital(), 12.9f, 1e-4f);
  EXPECT_EQ(m->GetFireCost(), 12);
}

// --- Leaving office ---------------------------------------------------------------------

TEST_F(MinisterTest, FiringAndResigningLeaveGrudgesShocksEntriesAndTheMinisterListed) {
  struct Given {
    bool fire;
  };
  struct Expect {
    Status status;
    const char* grudge;  // the first group's, before the name
    float value, decay, shock;
    SIM_ChangeEvent::CHANGETYPE entry;
    const char* target;  // of the fixed script
    const char* scriptGrudge;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                  fire     status                          grudge        value    decay  shock       entry                               target       script's grudge
    {"fired",          {true},  {SIM_Minister::STATUS_FIRED,    "Fired: ",    -0.25f,  0.5f,  -0.125f,    SIM_ChangeEvent::MINISTER_FIRED,    "Motorists", "Fired script"}},
    // The resignation's own script belongs to its event, which is not read.
    {"resigned",       {false}, {SIM_Minister::STATUS_GONE,     "Resigned: ", -0.125f, 0.5f,  -0.0625f,   SIM_ChangeEvent::MINISTER_RESIGNED, "Retired",   ""}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    NewCabinet();
    // Whatever making the cabinet logged is removed, because the test later expects exactly one
    // entry in the whole log.
    SIM_GetChangelog()->Clear();
    SIM_GetPoliticalCapital()->Initialise();
    // A turn other than 0 shows that the log entry takes the current turn and not a default.
    SIM_GetGameplay()->SetCurrentTurn(5);
    SIM_Minister* leaving = Ministry(0)->GetMinister();
    SIM_Minister* staying = Ministry(1)->GetMinister();
    // Name, first group and price are taken while the minister is still in post. Leaving clears
    // its job and its boosts, and the departure grudge can then only be checked against what was
    // noted here.
    const std::string name = leaving->GetFullName();
    const SIM_VoterType* first = leaving->GetSympathyGroup1();
    ASSERT_NE(first, nullptr);
    // Finding a boost now gives the null checks after the departure their meaning; without it they
    // would also pass for a minister that never had one.
    const SIM_Grudge* boost = leaving->GetSympathyGrudge1();
    ASSERT_NE(boost, nullptr);
    // Loyalties that a shock moves without meeting a bound.
    for (const auto& m : Ministers()->GetMinisters()) m->SetLoyalty(0.75f);
    const size_t listed = Ministers()->GetMinisters().size();
    const int32_t points = SIM_GetPoliticalCapital()->GetPoints();
    // The price depends on loyalty, so it is read after the loyalties were set to 0.75 and before
    // the departure.
    const int32_t price = leaving->GetFireCost();
    const int pevent = reports_.Errors("pevent");

    if (c.given.fire) {
      Fire(Ministry(0));
    } else {
      leaving->Resign();
    }

    EXPECT_EQ(leaving->GetStatus(), c.expect.status);
    EXPECT_EQ(leaving->GetCurrentJob(), nullptr);
    EXPECT_EQ(Ministry(0)->GetMinister(), nullptr);
    EXPECT_EQ(leaving->GetSympathyGrudge1(), nullptr);
    EXPECT_EQ(leaving->GetSympathyGrudge2(), nullptr);
    EXPECT_TRUE(ministertest::GrudgesNamed(name).empty()) << "its boosts are gone";
    EXPECT_EQ(Ministers()->GetMinisterByFullName(name), leaving) << "still listed";
    // The empty post still has candidates in the pool, so no new minister is generated and the
    // list keeps its length.
    EXPECT_EQ(Ministers()->GetMinisters().size(), listed) << "the pool fills the post";

    // The first group's grudge.
    const auto grudges = ministertest::GrudgesNamed(c.expect.grudge + name);
    ASSERT_EQ(grudges.size(), 1u);
    EXPECT_EQ(grudges[0]->GetName(), c.expect.grudge + name);
    EXPECT_EQ(grudges[0]->GetTarget(), first->GetName());
    EXPECT_FLOAT_EQ(grudges[0]->GetValue(), c.expect.value);
    EXPECT_FLOAT_EQ(grudges[0]->GetDecay(), c.expect.decay);
    EXPECT_EQ(ministertest::GrudgesNamed("Fired script").size(), c.given.fire ? 1u : 0u);

    // The shock reaches the ministers in office only.
    for (const auto& m : Ministers()->GetMinisters()) {
      // The status is read after the departure, so the one who left counts as out of office and
      // must still stand at 0.75. Those in office drop to 0.625 after a firing and to 0.6875 after
      // a resignation.
      const bool inOffice = m->GetStatus() == SIM_Minister::STATUS_IN_OFFICE;
      EXPECT_FLOAT_EQ(m->GetLoyalty(), inOffice ? 0.75f + c.expect.shock : 0.75f)
          << m->GetFullName();
    }
    EXPECT_FLOAT_EQ(staying->GetLoyalty(), 0.75f + c.expect.shock);

    // One entry under the full name, with the fixed script's targets.
    const SIM_ChangeEvent* entry = SIM_GetChangelog()->GetLastEvent(c.expect.entry);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(SIM_GetChangelog()->GetEvents().size(), 1u);
    EXPECT_EQ(entry->name, name);
    EXPECT_EQ(entry->turn, 5);
    // The whole list is compared: only the group named by the fixed script may appear, not the
    // sympathy group that received the departure grudge.
    EXPECT_EQ(entry->targets, std::vector<std::string>{c.expect.target});

    // Firing is paid for; without its event a resignation is reported once a
    // game and adds no report item.
    EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), points - (c.given.fire ? price : 0));
    EXPECT_EQ(reports_.Errors("pevent") - pevent, c.given.fire ? 0 : 1);
    EXPECT_TRUE(SIM_GetIssueManager()->GetIssues().empty());
    if (!c.given.fire) {
      // A second resignation in the same game must leave the error count where the first one put
      // it.
      Ministry(1)->GetMinister()->Resign();
      EXPECT_EQ(reports_.Errors("pevent") - pevent, 1) << "once a game";
    }
  }
}

// With the content's event each resignation adds a report item that keeps
// the texts written for it: the next resignation rewrites the event's
// texts, never the item already in the report.
TEST_F(MinisterTest, WithTheResignationEventEachResignationKeepsItsOwnTexts) {
  Write("data/simulation/events/ministerial_resignation.txt",
        "[config]\nName = _MinisterialResignation\nGUIName = <dynamic>\nType = SPECIAL\n"
        "OnImplement = data/simulation/scripts/minister_resigns.txt\n");
  NewCountry([] {
    Ministers()->Initialise();
    SIM_GetEventManager()->Initialise();
  });
  SIM_GetPoliticalCapital()->Initialise();
  // The event serves as an identity later on: both report items must point to this same object and
  // differ only in their own texts.
  const SIM_Event* event = SIM_GetEventManager()->GetEvent("_MinisterialResignation");
  ASSERT_NE(event, nullptr);
  // The description depends on how the sympathy groups feel, so the groups are calculated before
  // the texts are noted.
  Pass();
  const int32_t pevent = reports_.Errors("pevent");
  struct Texts {
    std::string name, description;
  };
  std::vector<Texts> written;
  for (int32_t ministry : {0, 1}) {
    SIM_Minister* leaving = Ministry(ministry)->GetMinister();
    ASSERT_NE(leaving, nullptr);
    // The texts name the post, and resigning takes the post away, so they have to be noted before
    // Resign().
    written.push_back({leaving->GetResignationGUIName(), leaving->GetResignationDescription()});
    leaving->Resign();
  }
  // If both ministers produced the same title, an item overwritten by the second resignation would
  // look the same as one that kept its own text.
  ASSERT_NE(written[0].name, written[1].name) << "two posts, two titles";

  std::vector<const SIM_Issue*> items;
  // Other kinds of issue may share the list, so only the event items are gathered. They are then
  // matched with the noted texts by position, in the order of the resignations.
  for (const auto& issue : SIM_GetIssueManager()->GetIssues())
    if (issue->type == ISSUE_EVENT) items.push_back(issue.get());
  ASSERT_EQ(items.size(), 2u);
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i]->object, event);
    EXPECT_EQ(items[i]->dynamicName, written[i].name);
    EXPECT_EQ(items[i]->dynamicDescription, written[i].description);
  }
  // The event itself holds the latest texts; nothing is reported missing and
  // the walk-out script ran.
  EXPECT_EQ(event->GetGUIName(), written[1].name);
  EXPECT_EQ(event->GetDescription(), written[1].description);
  EXPECT_EQ(reports_.Errors("pevent"), pevent);
  EXPECT_FALSE(ministertest::GrudgesNamed("Resign script").empty());
}

// The warnings are planted by hand, so the outcome does not depend on anyone's loyalty. Firing has
// to prune the one whose minister left and refresh the report once, only because something was
// removed.
TEST_F(MinisterTest, FiringRemovesOnlyTheFiredMinistersWarningAndRefreshesTheOpenReport) {
  NewCabinet();
  SIM_Minister* fired = Ministry(0)->GetMinister();
  SIM_Minister* kept = Ministry(1)->GetMinister();
  SIM_GetIssueManager()->AddIssue(fired, ISSUE_MINISTER_LOYALTY);
  SIM_GetIssueManager()->AddIssue(kept, ISSUE_MINISTER_LOYALTY);
  // Calls recorded while the cabinet was set up are forgotten, so the count covers the firing
  // alone.
  screens_.ClearCalls();
  Fire(Ministry(0));
  ASSERT_EQ(Warnings(), 1);
  EXPECT_EQ(SIM_GetIssueManager()->GetIssues()[0]->object, static_cast<void*>(kept));
  EXPECT_EQ(screens_.Count("RefreshQuarterlyReport()"), 1);

  // Nothing pruned, nothing refreshed.
  screens_.ClearCalls();
  // Ministry 2's minister never had a warning, and the remaining one belongs to a minister still
  // in post, so there is nothing to prune.
  Fire(Ministry(2));
  EXPECT_EQ(screens_.Count("RefreshQuarterlyReport()"), 0);
}

TEST_F(MinisterTest, AMinistryLeftEmptyWithNobodyAvailableGetsExactlyOneNewMinister) {
  NewCabinet();
  // Marking the available ministers as gone empties the pool but keeps them listed. The list
  // length measured afterwards therefore grows only by ministers who are newly generated.
  for (SIM_Minister* m : WithStatus(SIM_Minister::STATUS_AVAILABLE))
    m->SetStatus(SIM_Minister::STATUS_GONE);
  const size_t listed = Ministers()->GetMinisters().size();
  Fire(Ministry(4));
  ASSERT_EQ(Ministers()->GetMinisters().size(), listed + 1);
  EXPECT_EQ(Ministers()->GetMinisters().back()->GetStatus(), SIM_Minister::STATUS_AVAILABLE);
  EXPECT_EQ(Ministers()->GetAvailableMinisters(), 1);
  EXPECT_EQ(Ministers()->GetSpawnCounter(), 0);

  // The minister generated before is still available, but two posts are now vacant. One more has
  // to appear, which makes two above the starting length; the fired and the resigned minister do
  // not count as candidates.
  Ministry(5)->GetMinister()->Resign();
  EXPECT_EQ(Ministers()->GetMinisters().size(), listed + 2)
      << "two posts empty, one available: one more";
}

TEST_F(MinisterTest, TheCampaignsScriptsComeFromTheFirstCampaignFolderThatHasThem) {
  // A folder, an archive's inner folder, and folders that never count.
  Write("mods/stumpora/data/simulation/scripts/elect_fire_minister.txt",
        "CreateGrudge(\"Campaign fire\",\"campaign_fire\",\"Young\",-0.125,0.5);\n");
  Write("zipped/stumpora/data/simulation/scripts/elect_minister_resign.txt",
        "CreateGrudge(\"Campaign resign\",\"campaign_resign\",\"Young\",-0.125,0.5);\n");
  const std::string zip = install_ / "mods/pack.zip";
  // The shell changes into the folder first, so that the paths inside the archive begin with the
  // campaign's name. That makes the archive path followed by /stumpora a valid campaign folder.
  // The machine running the tests needs a zip command.
  const std::string command = "cd '" + (install_ / "zipped") + "' && zip -q -r '" + zip + "' .";
  ASSERT_EQ(std::system(command.c_str()), 0);
  Write("mods/other/data/simulation/scripts/elect_fire_minister.txt",
        "CreateGrudge(\"Wrong fire\",\"wrong\",\"Young\",-0.125,0.5);\n");
  Write("outside/stumpora/data/simulation/scripts/elect_fire_minister.txt",
        "CreateGrudge(\"Climbed out\",\"climbed\",\"Young\",-0.125,0.5);\n");
  const std::string folder = install_ / "mods/stumpora";
  const std::string packed = zip + "/stumpora";
  const std::string other = install_ / "mods/other";
  // This path begins inside mods and leaves it again through the two dots. The script it leads to
  // does exist, so an empty result comes from the refusal of such a path and not from a missing
  // file.
  const std::string climbing = install_ / "mods/../outside/stumpora";

  struct Given {
    // Finding and running are separate: the folders decide which file is found, and the enabled
    // names decide whether it runs. The third case finds both scripts and runs neither.
    std::vector<std::string> enabled;
    std::vector<std::string> folders;
  };
  struct Expect {
    std::string fire, resign;  // the script found ("" for none)
    const char* fireGrudge;
    const char* resignGrudge;
  };
  const std::string fireScript = "/data/simulation/scripts/elect_fire_minister.txt";
  const std::string resignScript = "/data/simulation/scripts/elect_minister_resign.txt";
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                      enabled           folders                         fire script              resign script              fire grudge      resign grudge
    {"a folder and an archive, each with its own script",  {{"stumpora"},     {other, folder, packed}},      {folder + fireScript,    packed + resignScript,     "Campaign fire", "Campaign resign"}},
    {"the other name of the campaign",                     {{"stumpora_osx"}, {folder}},                     {folder + fireScript,    "",                        "Campaign fire", ""}},
    {"the campaign off: nothing runs",                     {{},               {folder, packed}},             {folder + fireScript,    packed + resignScript,     "",              ""}},
    {"a folder that climbs out is never used",             {{"stumpora"},     {climbing}},                   {"",                     "",                        "",              ""}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Both settings have to be in place before the search and the departures, which read them. A
    // new cabinet in each case also removes the grudges of the case before.
    settings_.mods = std::set<std::string>(c.given.enabled.begin(), c.given.enabled.end());
    settings_.modFolders = c.given.folders;
    EXPECT_EQ(SIM_Gameplay::FindCampaignFile(fireScript), c.expect.fire);
    EXPECT_EQ(SIM_Gameplay::FindCampaignFile(resignScript), c.expect.resign);

    NewCabinet();
    Fire(Ministry(0));
    Ministry(1)->GetMinister()->Resign();
    for (const char* name : {"Campaign fire", "Campaign resign", "Wrong fire", "Climbed out"}) {
      // The names are compared as strings; comparing two plain character pointers would compare
      // their addresses instead of the text.
      const bool expected =
          name == std::string(c.expect.fireGrudge) || name == std::string(c.expect.resignGrudge);
      EXPECT_EQ(ministertest::GrudgesNamed(name).size(), expected ? 1u : 0u) << name;
    }
  }
  // This covers the four cases together: the climbing folder is passed over without being reported
  // as refused.
  EXPECT_EQ(reports_.Errors("refused"), 0);
}

TEST_F(MinisterTest, AGroupNeverFoundGivesNoInputNoBoostAndNoGrudge) {
  struct Given {
    const char* first;  // null: never found
    const char* second;
  };
  struct Expect {
    // Inputs and boosts follow the number of groups found, but the departure grudge goes to the
    // first group alone. A minister with only a second group therefore has one input and one boost
    // and still offends nobody.
    size_t inputs, boosts, departureGrudges;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                        first         second         inputs boosts grudges
    {"both groups found",                    {"Socialist", "Liberal"},     {2,     2,     1}},
    {"no second group",                      {"Socialist", nullptr},       {1,     1,     1}},
    {"no first group: nobody to offend",     {nullptr,     "Liberal"},     {1,     1,     0}},
    {"no group at all",                      {nullptr,     nullptr},       {0,     0,     0}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    NewCountry();
    SIM_Minister* m = Ministers()->AddMinister(std::make_unique<SIM_Minister>());
    m->SetFullName("Ilse Nagel");
    // The groups are set before the inputs are added and before the hiring, because both steps
    // create their connections or boosts from the groups known at that moment.
    m->SetSympathyGroups(c.given.first ? Group(c.given.first) : nullptr,
                         c.given.second ? Group(c.given.second) : nullptr);
    m->SetSuitabilities({{Ministry(0), 0.5f}});
    m->AddVoterInputs();
    EXPECT_EQ(m->GetInputs().size(), c.expect.inputs);
    Hire(m, Ministry(0));
    EXPECT_EQ(ministertest::GrudgesNamed("Ilse Nagel").size(), c.expect.boosts);
    // No neural pass has run, and groups may be null here, so a missing group has to be skipped
    // and not read.
    EXPECT_FALSE(m->AreSupportersUnhappy());
    Fire(Ministry(0));
    EXPECT_EQ(ministertest::GrudgesNamed("Fired: Ilse Nagel").size(), c.expect.departureGrudges);
    EXPECT_TRUE(ministertest::GrudgesNamed("Ilse Nagel").empty());
  }
}

// --- Texts and supporters -----------------------------------------------------------------

TEST_F(MinisterTest, TheResignationTextsNameThePostAndTheMinisterAndSayWhy) {
  NewCountry();
  SIM_Minister* m = Ministers()->GenerateNewMinister();
  m->SetFullName("Egon Moos");
  struct Given {
    const char* first;
    const char* second;
  };
  struct Expect {
    bool unhappy;
    const char* description;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                  first            second          unhappy  description
    {"both groups content",                            {"Socialist",    "Liberal"},     {false,  "Calm Egon Moos quits as Keeper of the Purse"}},
    {"one group below -0.4",                           {"Liberal",      "Conservatives"},{true,  "Angry Egon Moos quits as Keeper of the Purse"}},
    {"a group never found is no unhappiness",          {"Socialist",    nullptr},       {false,  "Calm Egon Moos quits as Keeper of the Purse"}},
  };
  // clang-format on
  Pass();
  // The minister is hired once, outside the loop, since the texts need a post to name and Hire
  // asserts that the post is vacant.
  Hire(m, Ministry(0));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Only the groups change between cases; their happiness stays as the single pass left it.
    // Liberal is content in the first case, so in the second it must be Conservatives that lies
    // below -0.4, and one such group is enough.
    m->SetSympathyGroups(Group(c.given.first), c.given.second ? Group(c.given.second) : nullptr);
    EXPECT_EQ(m->AreSupportersUnhappy(), c.expect.unhappy);
    // The title depends on the post alone and stays the same in the three cases, while the
    // description opens with Calm or Angry according to the supporters.
    EXPECT_EQ(m->GetResignationGUIName(), "[Keeper of the Purse] walks out");
    EXPECT_EQ(m->GetResignationDescription(), c.expect.description);
  }
}

}  // namespace
