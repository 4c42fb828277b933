// Protest and extremist groups: the table and its language copy, strength,
// threat and trend, radicalisation, who joins and leaves, and the attacks
// the option allows; and in the generated electorate, groups that recruit.
#include "OrganisationTestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "GLanguageSpecificFilenames.h"
#include "GeneratedElectorate.h"
#include "SIM_Changelog.h"
#include "SIM_Gameplay.h"

namespace {

using electoratetest::kThreshold;
using organisationtest::OrganisationTest;

// Round numbers; the groups' happiness is set by each test.
const char kTuning[] =
    "PRESSURE_GROUP_STRENGTH_MULTIPLIER = 2\n"
    "PRESSURE_GROUP_STRENGTH_CAP = 5\n"
    "PRESSUREGROUP_JOIN_THRESHHOLD = 0.5\n"
    "PROTEST_RADICAL_RISES = 0\n"
    "PROTEST_RADICAL_BELOW_BASEGROUP = -0.5\n"
    "PROTEST_RADICAL_DECLINES = 0.25\n"
    "ATTACK_BLOCKED_ABOVE = 0.5\n";
const char kExtremistLimit[] = "EXTREMIST_GROUP_THREAT_STRENGTH_LIMIT = 40\n";

class PressureGroupTest : public OrganisationTest {
 protected:
  void SetUp() override {
    OrganisationTest::SetUp();
    GLanguageSpecificFilenames::SetLanguagesFolder("translations");
    GLanguageSpecificFilenames::SetDefaultLanguageId("English");
    GLanguageSpecificFilenames::SetLanguageId("English");
  }
  void TearDown() override {
    SIM_GetChangelog()->Clear();
    SIM_GetMissionOptions()->SetDifficulty(0.0f);
    GLanguageSpecificFilenames::SetDefaultLanguageId("");
    GLanguageSpecificFilenames::SetLanguageId("");
    OrganisationTest::TearDown();
  }
  // The test's table, then a new game's electorate and its groups.
  void Open(const std::string& table,
            const std::string& tuning = std::string(kTuning) + kExtremistLimit) {
    UseCountry(tuning, table);
    NewElectorate();
    Groups()->Open();
  }
  static std::string Table() {
    return Protest("Union", "Socialist", "0.5", "0.25", "0.5", "0.25", "0.125",
                   "\"Socialist,1\",\"Students,0.5\"") +
           Extremist("Cell", "Socialist", "0.5", "0.75", "0.5", "0.25", "Union") +
           Extremist("Orphan", "Socialist", "0.5", "0.75", "0.5", "0.25", "Nowhere") +
           Protest("Zealots", "Socialist", "0.5", "1", "0.5");
  }
};

TEST_F(PressureGroupTest, RowsBecomeGroupsInFileOrderWithTheirParentsFoundOnce) {
  Open(Table() + "#,Riot,RIOT,Riot\n" +
       Protest("Lost", "Atlantis", "0.5", "0.5", "0.5", "0", "0", "\"Nowhere,1\",\"Young,0.5\""));
  std::vector<std::string> names;
  for (const auto& group : Groups()->GetGroups()) names.push_back(group->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"Union", "Cell", "Orphan", "Zealots", "Lost"}))
      << "a row of another kind makes nothing";

  auto* union_ = static_cast<SIM_PressureGroup*>(PressureGroup("Union"));
  EXPECT_EQ(union_->GetKind(), SIM_PressureGroupBase::KIND_PROTEST);
  EXPECT_EQ(union_->GetGUIName(), "Union GUI");
  EXPECT_EQ(union_->GetKeptNumber(), 7.0f);
  EXPECT_EQ(union_->GetApprovalThreshold(), 0.5f);
  EXPECT_EQ(union_->GetMinimumMilitancy(), 0.25f);
  EXPECT_EQ(union_->GetBaseThreatLevel(), 0.5f);
  EXPECT_EQ(union_->GetText(2), "Union high");
  EXPECT_EQ(union_->GetVoterType(), Group("Socialist"));
  ASSERT_EQ(union_->GetInfluences().size(), 2u);
  EXPECT_EQ(union_->GetInfluences()[1].group, Group("Students"));
  EXPECT_EQ(union_->GetInfluences()[1].weight, 0.5f);
  // (1 - minimum militancy) of the 2000 voters.
  EXPECT_EQ(union_->GetThreatStrengthLimit(), 1500.0f);
  EXPECT_EQ(union_->GetTrend(), SIM_PressureGroupBase::TREND_SAME);
  EXPECT_EQ(union_->GetStrength(), 0.0f);
  EXPECT_EQ(union_->GetThreat(), 0.0f);

  auto* cell = static_cast<SIM_ExtremistGroup*>(PressureGroup("Cell"));
  EXPECT_TRUE(cell->IsExtremist());
  EXPECT_EQ(cell->GetJoinRadicalisation(), 0.5f);
  EXPECT_EQ(cell->GetLeaveRadicalisation(), 0.25f);
  EXPECT_EQ(cell->GetParent(), union_);
  EXPECT_EQ(static_cast<SIM_ExtremistGroup*>(PressureGroup("Orphan"))->GetParent(), nullptr);

  // A group whose voter group or cause is missing is reported with its row,
  // and still made.
  auto* lost = static_cast<SIM_PressureGroup*>(PressureGroup("Lost"));
  EXPECT_EQ(lost->GetVoterType(), nullptr);
  ASSERT_EQ(lost->GetInfluences().size(), 2u);
  EXPECT_EQ(lost->GetInfluences()[0].group, nullptr);
  const std::string row = simtest::ContentPlace("data/simulation/pressuregroups.csv", 7);
  EXPECT_EQ(reports_.ErrorLines("PBaseGroup").size(), 1u);
  EXPECT_TRUE(simtest::EndsWith(reports_.ErrorLines("PBaseGroup").at(0), row));
  EXPECT_EQ(reports_.ErrorLines("influence.PType").size(), 1u);
  EXPECT_TRUE(simtest::EndsWith(reports_.ErrorLines("influence.PType").at(0), row));
}

TEST_F(PressureGroupTest, TheLanguageCopyGivesTheNameAndTextsOfTheRowAtTheSamePlace) {
  ASSERT_TRUE(testsupport::WriteFile(
      own_ / "translations/French/data/simulation/pressuregroups.csv",
      "Une note.\n#,x,PROTEST,Le Syndicat,99,0.9,0.9,0.9,Calme,Agite,Dangereux,Retired\n"));
  GLanguageSpecificFilenames::SetLanguageId("French");
  Open(Table());
  const SIM_PressureGroupBase* union_ = PressureGroup("Union");
  EXPECT_EQ(union_->GetName(), "Union") << "names and numbers stay the table's";
  EXPECT_EQ(union_->GetGUIName(), "Le Syndicat");
  EXPECT_EQ(union_->GetText(0), "Calme");
  EXPECT_EQ(union_->GetText(2), "Dangereux");
  EXPECT_EQ(union_->GetMinimumMilitancy(), 0.25f);
  EXPECT_EQ(union_->GetVoterType(), Group("Socialist"));
  // The copy has one row: the next group keeps its own texts.
  EXPECT_EQ(PressureGroup("Cell")->GetGUIName(), "Cell GUI");
}

TEST_F(PressureGroupTest, StrengthGrowsWithTheMembersUpToTheCapAndTheTrendFollowsThem) {
  struct Given {
    int32_t members;
  };
  struct Expect {
    float strength;
    int32_t trend;
  };
  using G = SIM_PressureGroupBase;
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                         members    strength trend
    {"ten members bring 2 each",                              {10},       {20.0f,  G::TREND_GREW}},
    {"and again",                                             {10},       {40.0f,  G::TREND_SAME}},
    {"up to the cap of 5 a member",                           {10},       {50.0f,  G::TREND_SAME}},
    {"four left: cut to their cap at once",                   {4},        {20.0f,  G::TREND_FELL}},
    {"none left: nothing",                                    {0},        {0.0f,   G::TREND_FELL}},
  };
  // clang-format on
  Open(Table());
  SIM_PressureGroupBase* union_ = PressureGroup("Union");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    while (union_->GetMembership() > c.given.members) union_->Leave(union_->GetMembers().back());
    while (union_->GetMembership() < c.given.members)
      union_->Join(Voter(static_cast<size_t>(union_->GetMembership())));
    union_->NextTurn();
    EXPECT_EQ(union_->GetStrength(), c.expect.strength);
    EXPECT_EQ(union_->GetTrend(), c.expect.trend);
    EXPECT_EQ(union_->GetMembersLastTurn(), static_cast<uint32_t>(c.given.members));
  }
}

// Leaving leaves a gap in the member list and the voter keeps its place in
// it: any order of joining and leaving, through many compactions, keeps the
// list in joining order and the voter's own list and set in step with it.
TEST_F(PressureGroupTest, JoiningAndLeavingInAnyOrderKeepsTheMembersInJoiningOrder) {
  Open(Table());
  SIM_PressureGroupBase* const groups[] = {PressureGroup("Union"), PressureGroup("Zealots")};
  std::vector<SIM_Voter*> model[2];
  std::mt19937 draw(68);
  constexpr size_t kVoters = 120;
  auto check = [&](int32_t step) {
    SCOPED_TRACE(step);
    for (size_t g = 0; g < 2; ++g) {
      EXPECT_EQ(groups[g]->GetMembership(), static_cast<int32_t>(model[g].size()));
      ASSERT_EQ(groups[g]->GetMembers(), model[g]) << groups[g]->GetName();
    }
    for (size_t k = 0; k < kVoters; ++k) {
      std::vector<SIM_PressureGroupBase*> expected;
      for (size_t g = 0; g < 2; ++g) {
        const bool in = std::find(model[g].begin(), model[g].end(), Voter(k)) != model[g].end();
        EXPECT_EQ(Voter(k)->IsInOrganisation(groups[g]), in) << k;
        if (in) expected.push_back(groups[g]);
      }
      std::vector<SIM_PressureGroupBase*> listed = Voter(k)->GetOrganisations();
      std::sort(listed.begin(), listed.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(listed, expected) << k;
    }
  };
  for (int32_t step = 0; step < 6000; ++step) {
    const size_t g = draw() % 2;
    SIM_Voter* voter = Voter(draw() % kVoters);
    // Joining more often while the group is small, leaving more often
    // while it is large: the list passes through empty and full.
    const bool join = draw() % kVoters >= model[g].size();
    const auto at = std::find(model[g].begin(), model[g].end(), voter);
    if (join && at == model[g].end()) {
      voter->JoinOrganisation(groups[g]);
      model[g].push_back(voter);
    } else if (!join) {
      voter->LeaveOrganisation(groups[g]);
      if (at != model[g].end()) model[g].erase(at);
    }
    if (step % 500 == 0) check(step);
  }
  check(6000);

  // A saved game may list a voter twice: one leave takes every entry, and
  // the others keep their order.
  for (SIM_Voter* voter : std::vector<SIM_Voter*>(model[0])) voter->LeaveOrganisation(groups[0]);
  model[0].clear();
  for (size_t k : {3, 4, 3, 5}) {
    Voter(k)->JoinOrganisation(groups[0]);
    model[0].push_back(Voter(k));
  }
  Voter(3)->LeaveOrganisation(groups[0]);
  model[0] = {Voter(4), Voter(5)};
  check(-1);
  Voter(4)->LeaveOrganisation(groups[0]);
  Voter(4)->JoinOrganisation(groups[0]);
  model[0] = {Voter(5), Voter(4)};
  check(-2);
}

// The strength limit of a group with a minimum militancy of 1, or of the
// extremists with no limit in the tuning, is 0: no strength is no threat,
// any strength is the whole of it, and no NaN is ever kept.
TEST_F(PressureGroupTest, ThreatIsTheShareOfTheStrengthLimitTimesTheBaseThreat) {
  struct Given {
    const char* group;
    bool extremistLimit;
    float strength;
  };
  struct Expect {
    float threat;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                         group      limit  strength    threat
    {"a protest group at its limit: the base threat",        {"Union",   true,  1500.0f},  {0.5f}},
    {"at twice its limit: still the base threat",             {"Union",   true,  3000.0f},  {0.5f}},
    {"at half its limit: half",                               {"Union",   true,  750.0f},   {0.25f}},
    {"an extremist group against the extremists' limit",      {"Cell",    true,  20.0f},    {0.375f}},
    {"militancy 1, no strength: no threat",                   {"Zealots", true,  0.0f},     {0.0f}},
    {"militancy 1, some strength: the base threat",           {"Zealots", true,  0.5f},     {0.5f}},
    {"no extremists' limit, no strength: no threat",          {"Cell",    false, 0.0f},     {0.0f}},
    {"no extremists' limit, some strength: the base threat",  {"Cell",    false, 0.5f},     {0.75f}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Sim()->Release();
    Open(Table(), std::string(kTuning) + (c.given.extremistLimit ? kExtremistLimit : ""));
    SIM_PressureGroupBase* group = PressureGroup(c.given.group);
    group->SetStrength(c.given.strength);
    group->RecalculateThreat();
    EXPECT_FALSE(std::isnan(group->GetThreat()));
    EXPECT_EQ(group->GetThreat(), c.expect.threat);
    // Spending recalculates it too, and never goes below nothing.
    group->SpendStrength(c.given.strength + 1.0f);
    EXPECT_EQ(group->GetStrength(), 0.0f);
    EXPECT_EQ(group->GetThreat(), 0.0f);
  }
}

TEST_F(PressureGroupTest, AnUnhappyVoterGroupRadicalisesTheMembersAContentOneCalmsThem) {
  struct Given {
    float difficulty, happiness;
  };
  struct Expect {
    float radicalisation;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                                   diff   happy       radical
    {"deeply unhappy, difficulty 0: 0.75 of the rise",                 {0.0f,  -0.75f},    {0.5f + 0.1875f}},
    {"deeply unhappy, difficulty 1: 1.25 of the rise",                 {1.0f,  -0.75f},    {0.5f + 0.3125f}},
    {"unhappy but not below the second level: unchanged",              {1.0f,  -0.25f},    {0.5f}},
    {"between the rise and the decline: unchanged",                    {1.0f,  0.125f},    {0.5f}},
    {"content: calmer by the decline",                                 {1.0f,  0.5f},      {0.5f - 0.125f}},
  };
  // clang-format on
  Open(Table());
  SIM_PressureGroupBase* union_ = PressureGroup("Union");
  SIM_Voter* member = Voter(0);
  union_->Join(member);
  member->SetMilitancy(1.0f);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_GetMissionOptions()->SetDifficulty(c.given.difficulty);
    Group("Socialist")->SetValue(c.given.happiness);
    member->SetRadicalisation(0.5f);
    union_->NextTurn();
    EXPECT_FLOAT_EQ(member->GetRadicalisation(), c.expect.radicalisation);
  }
}

TEST_F(PressureGroupTest, VotersJoinAndLeaveAProtestGroupByApprovalMilitancyAndCause) {
  struct Given {
    bool member;
    float approval, militancy;
    float socialist;  // strength; a member from the threshold 0.5 up
    float students;
  };
  struct Expect {
    bool member;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                                 member approv milit  social stud      member
    {"at the threshold and the least militancy, caring enough: joins", {false, 0.5f,  0.25f, 0.75f, 0.0f},  {true}},
    {"happier than the threshold: stays out",                         {false, 0.625f, 1.0f, 0.75f, 0.0f},  {false}},
    {"too calm: stays out",                                           {false, 0.25f, 0.125f, 0.75f, 0.0f}, {false}},
    {"caring exactly the joining threshold: stays out",               {false, 0.25f, 1.0f,  0.5f,  0.0f},  {false}},
    {"a second cause tips it: joins",                                 {false, 0.25f, 1.0f,  0.5f,  0.5f},  {true}},
    {"outside the voter group, whatever the causes: stays out",       {false, 0.25f, 1.0f,  0.25f, 1.0f},  {false}},
    {"a member content at the threshold: leaves",                     {true,  0.5f,  1.0f,  0.75f, 0.0f},  {false}},
    {"a member out of the voter group: leaves",                       {true,  0.25f, 1.0f,  0.25f, 0.0f},  {false}},
    {"a member still unhappy in the group stays, however calm",       {true,  0.25f, 0.0f,  0.5f,  0.0f},  {true}},
  };
  // clang-format on
  Open(Table());
  auto* union_ = static_cast<SIM_PressureGroup*>(PressureGroup("Union"));
  SIM_Voter* voter = Voter(0);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (voter->IsInOrganisation(union_)) voter->LeaveOrganisation(union_);
    if (c.given.member) voter->JoinOrganisation(union_);
    SetMembership(voter, Group("Socialist"), c.given.socialist, c.given.socialist >= kThreshold);
    SetMembership(voter, Group("Students"), c.given.students, c.given.students >= kThreshold);
    voter->SetApproval(c.given.approval);
    voter->SetMilitancy(c.given.militancy);
    voter->ConsiderProtestGroup(union_);
    EXPECT_EQ(voter->IsInOrganisation(union_), c.expect.member);
    EXPECT_EQ(union_->GetMembership(), c.expect.member ? 1 : 0);
  }
}

TEST_F(PressureGroupTest, TheRadicalMilitantProtestersOfTheParentJoinTheExtremists) {
  struct Given {
    const char* group;
    bool member, inParent;
    float radicalisation, militancy;
  };
  struct Expect {
    bool member;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                           group     member parent radical milit      member
    {"more radical and militant than asked, a protester: joins", {"Cell",   false, true,  0.625f, 0.75f},  {true}},
    {"exactly the joining radicalisation: stays out",           {"Cell",   false, true,  0.5f,   0.75f},  {false}},
    {"exactly the least militancy: stays out",                  {"Cell",   false, true,  0.625f, 0.5f},   {false}},
    {"no protester of the parent: stays out",                   {"Cell",   false, false, 1.0f,   1.0f},   {false}},
    {"a member calmer than the leaving level: leaves",          {"Cell",   true,  true,  0.125f, 1.0f},   {false}},
    {"a member exactly at the leaving level: stays",            {"Cell",   true,  true,  0.25f,  1.0f},   {true}},
    {"a member who left the parent: leaves",                    {"Cell",   true,  false, 1.0f,   1.0f},   {false}},
    {"a group without a parent takes no one",                   {"Orphan", false, true,  1.0f,   1.0f},   {false}},
    {"... and loses its members",                               {"Orphan", true,  true,  1.0f,   1.0f},   {false}},
  };
  // clang-format on
  Open(Table());
  SIM_PressureGroupBase* union_ = PressureGroup("Union");
  SIM_Voter* voter = Voter(0);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    auto* group = static_cast<SIM_ExtremistGroup*>(PressureGroup(c.given.group));
    for (SIM_PressureGroupBase* any : {union_, static_cast<SIM_PressureGroupBase*>(group)})
      if (voter->IsInOrganisation(any)) voter->LeaveOrganisation(any);
    if (c.given.inParent) voter->JoinOrganisation(union_);
    if (c.given.member) voter->JoinOrganisation(group);
    voter->SetRadicalisation(c.given.radicalisation);
    voter->SetMilitancy(c.given.militancy);
    voter->ConsiderExtremistGroup(group);
    EXPECT_EQ(voter->IsInOrganisation(group), c.expect.member);
    EXPECT_EQ(group->GetMembership(), c.expect.member ? 1 : 0);
  }
}

// With the option off the groups still grow, but no attack is considered.
TEST_F(PressureGroupTest, AttacksAreConsideredOnlyWhileTheOptionAllowsThem) {
  UseCountry(std::string(kTuning) + kExtremistLimit, Table(),
             {{"raid.txt", "[config]\nName = Raid\nUsedBy = Cell\nType = PLOT\nCost = 1\n"}});
  NewElectorate();
  Groups()->Open();
  Group("Socialist")->SetValue(0.0f);
  SIM_PressureGroupBase* cell = PressureGroup("Cell");
  for (size_t i = 0; i < 4; ++i) cell->Join(Voter(i));
  for (float option : {0.0f, 1.0f}) {
    SCOPED_TRACE(option);
    settings_.options[SIM_PressureGroupManager::kAttacksOption] = option;
    SIM_GetChangelog()->Clear();
    const float before = cell->GetStrength();
    Groups()->NextTurn();
    const bool attacked = SIM_GetChangelog()->HasEvent(SIM_ChangeEvent::ATTACK, "Raid", -1);
    EXPECT_EQ(attacked, option > 0.0f);
    EXPECT_EQ(cell->GetStrength(), before + 8.0f - (attacked ? 1.0f : 0.0f));
  }
  settings_.options.clear();
}

// The generated electorate's twelve protest and six extremist groups, over
// the real voters' turns: voters join and leave by their rules. The
// generated network soon pleases everyone, so the test makes the voters
// unhappy (and radical) for one review, then lets the turn please them.
TEST(GeneratedPressureGroups, VotersJoinAndLeaveProtestAndExtremistGroupsByTheirRules) {
  netgen::ElectorateFolder folder;
  netgen::ElectorateCountry country;
  country.NewGame();
  const auto& groups = SIM_GetPressureGroups()->GetGroups();
  ASSERT_EQ(groups.size(), static_cast<size_t>(netgen::kProtestGroups + netgen::kExtremistGroups));
  const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->GetVoters();
  auto members = [&groups](bool extremist) {
    int32_t n = 0;
    for (const auto& group : groups)
      if (group->IsExtremist() == extremist) n += group->GetMembership();
    return n;
  };
  // Both lists agree, and an extremist is a protester of the parent (the
  // parents come first in the table, so a protester who leaves leaves the
  // extremists in the same review).
  auto keepRules = [&groups] {
    for (const auto& group : groups) {
      for (const SIM_Voter* voter : group->GetMembers()) {
        EXPECT_TRUE(voter->IsInOrganisation(group.get())) << group->GetName();
        if (!group->IsExtremist()) continue;
        const auto* extremist = static_cast<const SIM_ExtremistGroup*>(group.get());
        EXPECT_TRUE(voter->IsInOrganisation(extremist->GetParent())) << group->GetName();
      }
    }
  };
  auto turn = [&country](const std::function<void()>& before) {
    country.NeuralPass();
    before();
    country.ElectorateSteps();
  };

  // Unhappy: the militant who care join the protests, none of them radical
  // enough for the extremists yet.
  turn([&voters] {
    for (SIM_Voter* voter : voters) voter->SetApproval(0.0f);
  });
  const int32_t protesters = members(false);
  EXPECT_GT(protesters, 0);
  EXPECT_EQ(members(true), 0);
  keepRules();
  // Unhappy and radical: the militant protesters turn to the extremists.
  turn([&voters] {
    for (SIM_Voter* voter : voters) {
      voter->SetApproval(0.0f);
      voter->SetRadicalisation(1.0f);
    }
  });
  EXPECT_GE(members(false), protesters);
  EXPECT_GT(members(true), 0);
  keepRules();
  // Pleased by the turn: everyone leaves, the extremists with their parents.
  turn([] {});
  EXPECT_EQ(members(false), 0);
  EXPECT_EQ(members(true), 0);
  country.Release();
}

}  // namespace
