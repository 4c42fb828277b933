// A voter group: its row of "votertypes.csv" and the language copy, its own
// neurons, its adjusters, its member list and its election figures.
#include "ElectorateTestSupport.h"

#include "GLanguageSpecificFilenames.h"
#include "GTranslation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using electoratetest::ElectorateTest;

// Each case looks up one group built from the table and compares it cell by cell. The table has to
// be in place before NewElectorate, because the groups take their values from it there.
TEST_F(ElectorateTest, ARowGivesTheGroupItsTextsNumbersColourAndAdjusters) {
  // 27 bytes of name and ",0.25": the cell is read up to its 31st byte.
  const std::string longName = "AVeryLongNameOfAnotherGroup";
  // The cut depends on this length: 27 bytes of name and the 5 of ",0.25" make 32, so only the
  // last digit is lost and the adjuster reads 0.2. With a name of another length the cut would
  // fall elsewhere and the expected delta would be wrong.
  ASSERT_EQ(longName.size(), 27u);
  // The three rows differ in what they leave out. Young fills every cell and has four adjuster
  // cells, of which "nocomma" yields nothing, so three are expected. Retired has an empty colour
  // cell and ends at its marker, which here has text after the "#". Students gives only two colour
  // numbers.
  UseTable(
      "#,Young,The young,young people,young.png,0,-0.25,0.375,Under thirty,\"10,20,30,40\",#,"
      "\"Students,0.25\",\"Retired,-0.5\",nocomma,\"" +
      longName +
      ",0.25\"\n"
      "#,Retired,Retired,pensioners,old.png,7,0.5,0.25,Over sixty-five,,#adjusters\n"
      "#,Students,Students,students,student.png,0,0,0.5,At college,\"1,2\",#\n");
  NewElectorate();

  struct Expect {
    const char* guiName;
    const char* inSentence;
    const char* picture;
    bool derived;
    float base, share;
    const char* description;
    int32_t colour[4];
    // Name and delta in the order of the cells, since the check below compares by index.
    std::vector<std::pair<std::string, float>> adjusters;
  };
  // clang-format off
  const struct { const char* what; const char* name; Expect expect; } kCases[] = {
    {"every cell; a cell without a comma is no adjuster; a long one is cut",
     "Young",    {"The young", "young people", "young.png", false, -0.25f, 0.375f, "Under thirty",
                  {10, 20, 30, 40}, {{"Students", 0.25f}, {"Retired", -0.5f}, {longName, 0.2f}}}},
    {"any number but 0 is derived; an empty colour is all 0",
     "Retired",  {"Retired", "pensioners", "old.png", true, 0.5f, 0.25f, "Over sixty-five",
                  {0, 0, 0, 0}, {}}},
    {"a colour of two numbers leaves the others 0",
     "Students", {"Students", "students", "student.png", false, 0.0f, 0.5f, "At college",
                  {1, 2, 0, 0}, {}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_VoterType* group = Group(c.name);
    // Stops the test here, as every check below dereferences the group.
    ASSERT_NE(group, nullptr);
    const Expect& e = c.expect;
    EXPECT_EQ(group->GetGUIName(), e.guiName);
    EXPECT_EQ(group->GetInSentenceName(), e.inSentence);
    EXPECT_EQ(group->GetMemberPicture(), e.picture);
    EXPECT_EQ(group->IsDerived(), e.derived);
    // Exact comparison works because -0.25, 0.5, 0.375 and the other numbers of these columns have
    // exact binary forms. The adjuster deltas include 0.2, which has none, so they are compared
    // with a tolerance.
    EXPECT_EQ(group->GetBaseValue(), e.base);
    EXPECT_EQ(group->GetShare()->GetBaseValue(), e.share);
    EXPECT_EQ(group->GetDescription(), e.description);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(group->GetColour()[i], e.colour[i]) << i;
    // The sizes must agree before the loop indexes both lists; a shorter list would otherwise be
    // read past its end.
    ASSERT_EQ(group->GetAdjusters().size(), e.adjusters.size());
    for (size_t i = 0; i < e.adjusters.size(); ++i) {
      EXPECT_EQ(group->GetAdjusters()[i].name, e.adjusters[i].first) << i;
      EXPECT_FLOAT_EQ(group->GetAdjusters()[i].delta, e.adjusters[i].second) << i;
    }
  }
  // Neither the cell without a comma, the overlong one nor the empty colour may be reported as
  // corrupted data.
  EXPECT_EQ(reports_.Errors("VoterType data corrupted"), 0);
}

// The neurons' names are the group's name plus a suffix, and most of their GUI names start with
// the group's GUI name. The share neuron is the exception in registration: it is active, yet the
// simulation's own lookup does not return it.
TEST_F(ElectorateTest, AGroupHasFourNeuronsOfItsOwnAndItsDistrustLowersItsHappiness) {
  NewElectorate();
  SIM_VoterType* young = Group("Young");
  struct Expect {
    const char* name;
    int32_t type;
    std::string guiName;
    bool registered;
  };
  // clang-format off
  const struct { SIM_Neuron* neuron; Expect expect; } kCases[] = {
    //                         name               type                                       GUI name                                                    registered
    {young->GetFrequency(),  {"Young_freq",      SIM_Neuron::NEURON_VOTERTYPE_FREQ,      std::string("The young") + GTranslation::GetString("VOTER_GROUP_MEMBERSHIP_EXP"), true}},
    {young->GetIncome(),     {"Young_income",    SIM_Neuron::NEURON_VOTERTYPE_INCOME,    std::string("The young") + GTranslation::GetString("VOTER_GROUP_INCOME_EXP"),     true}},
    {young->GetCynicism(),   {"Young_cynicism",  SIM_Neuron::NEURON_VOTERTYPE_CYNICISM,  GTranslation::GetString("VOTERGROUP_CYNICISM"),                                true}},
    {young,                  {"Young",           SIM_Neuron::NEURON_VOTERTYPE,           "The young",                                                                true}},
    {young->GetShare(),      {"Young_perc",      SIM_Neuron::NEURON_PLAIN,               std::string("The young") + GTranslation::GetString("VOTER_GROUP_PERC_EXP"),       false}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expect.name);
    EXPECT_EQ(c.neuron->GetName(), c.expect.name);
    EXPECT_EQ(c.neuron->GetType(), c.expect.type);
    EXPECT_EQ(c.neuron->GetGUIName(), c.expect.guiName);
    EXPECT_TRUE(c.neuron->IsActive());
    // Compares pointers, so a registered name must lead to this very neuron and not merely to one
    // of the same name.
    EXPECT_EQ(Sim()->GetNeuronByName(c.expect.name) == c.neuron, c.expect.registered);
  }
  // The lookup by name on SIM_Neuron still finds the share that the simulation's lookup does not.
  EXPECT_EQ(SIM_Neuron::GetNeuronFromName("Young_perc"), young->GetShare());
  // Registered in this order, the group itself last.
  const std::vector<SIM_Neuron*>& all = Sim()->GetNeurons();
  // Gives a neuron's position in the list, or the list's size if it is absent. Were all four
  // missing, the positions would be equal and the "+ 1" check would fail.
  const auto at = [&all](const SIM_Neuron* neuron) {
    return std::find(all.begin(), all.end(), neuron) - all.begin();
  };
  EXPECT_EQ(at(young->GetIncome()), at(young->GetFrequency()) + 1);
  EXPECT_EQ(at(young->GetCynicism()), at(young->GetFrequency()) + 2);
  EXPECT_EQ(at(young), at(young->GetFrequency()) + 3);

  // Distrust at 0.5 takes the tuned quarter of it from the group.
  SIM_NeuralEffect* distrust = young->GetCynicism()->GetOutputFromHost(young);
  // The effect is looked up by its host, the group, on the output side of the distrust neuron; the
  // next check dereferences it.
  ASSERT_NE(distrust, nullptr);
  EXPECT_STREQ(distrust->GetFunction(), "0-0.25*x") << "written with two decimals";
  SetValue(young->GetCynicism(), 0.5f);
  // 0 - 0.25 * 0.5 = -0.125, so whatever else feeds the group must add up to 0 here.
  EXPECT_FLOAT_EQ(young->CalculateValue(), -0.125f);
}

TEST_F(ElectorateTest, TheLanguageCopyGivesTheTextsOfTheRowAtTheSamePosition) {
  // Three rows against two in the copy, so the last group has no counterpart at its position.
  UseTable(Row("Young", false, "0.3") + Row("Retired", false, "0.2") +
           Row("Students", false, "0.2"));
  // The copy's names, pictures, numbers and colour all differ from the table's, so any of them
  // leaking into a group shows up below. Its second row stops after the description.
  ASSERT_TRUE(testsupport::WriteFile(
      own_ / "translations/French/data/simulation/votertypes.csv",
      "#,Anything,Les jeunes,les jeunes,ignored.png,1,9,9,Moins de trente ans,\"9,9,9,9\",#\n"
      "#,Else,Retraites,les retraites,ignored.png,1,9,9,Plus de 65 ans\n"));
  // The folder and the language have to be set before NewElectorate, which reads the texts.
  GLanguageSpecificFilenames::SetLanguagesFolder("translations");
  GLanguageSpecificFilenames::SetDefaultLanguageId("English");
  GLanguageSpecificFilenames::SetLanguageId("French");
  NewElectorate();
  // These settings belong to no single electorate and would carry over into later tests. Changing
  // them before the checks also shows that the groups hold on to the texts they were loaded with.
  GLanguageSpecificFilenames::SetDefaultLanguageId("");
  GLanguageSpecificFilenames::SetLanguageId("");

  struct Expect {
    const char* guiName;
    const char* inSentence;
    const char* description;
  };
  // clang-format off
  const struct { const char* what; const char* name; Expect expect; } kCases[] = {
    //                                                    group        GUI name        in sentence      description
    {"the copy's first row, whatever its name",         "Young",     {"Les jeunes",  "les jeunes",    "Moins de trente ans"}},
    {"its second row, though shorter",                  "Retired",   {"Retraites",   "les retraites", "Plus de 65 ans"}},
    {"a row the copy lacks keeps its own texts",        "Students",  {"Students",    "Students",      "About Students"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_VoterType* group = Group(c.name);
    EXPECT_EQ(group->GetGUIName(), c.expect.guiName);
    EXPECT_EQ(group->GetInSentenceName(), c.expect.inSentence);
    EXPECT_EQ(group->GetDescription(), c.expect.description);
    // Names, numbers and links stay the table's.
    EXPECT_EQ(group->GetName(), c.name);
    // The copy says 1 in this column and 9 for each colour number, so both checks fail if the
    // copy's row replaces more than the texts.
    EXPECT_FALSE(group->IsDerived());
    EXPECT_EQ(group->GetColour()[0], 1);
    // The membership neuron's GUI name must be built from the translated name, not from the
    // table's.
    EXPECT_EQ(
        group->GetFrequency()->GetGUIName(),
        std::string(c.expect.guiName) + GTranslation::GetString("VOTER_GROUP_MEMBERSHIP_EXP"));
  }
}

TEST_F(ElectorateTest, AnAdjusterNamingTheGroupItselfCountsForNothing) {
  UseTable(Row("Young", false, "0.3", "\"Young,0.5\",\"Retired,0.25\",\"Retired,0.75\"") +
           Row("Retired", false, "0.2"));
  NewElectorate();
  SIM_VoterType* young = Group("Young");
  // The row does hold "Young,0.5", yet the group's own entry is not applied.
  EXPECT_EQ(young->GetAdjuster(young), 0.0f);
  // Of the two entries for Retired, 0.25 and 0.75, the first counts; they are neither added up nor
  // overwritten.
  EXPECT_EQ(young->GetAdjuster(Group("Retired")), 0.25f) << "the first that names the group";
  // An adjuster works one way: Retired's row names no group, so Young's entry for it gives nothing
  // in return.
  EXPECT_EQ(Group("Retired")->GetAdjuster(young), 0.0f);
  EXPECT_EQ(young->GetAdjuster(nullptr), 0.0f);
}

TEST_F(ElectorateTest, MembersKeepTheirOrderWhenOthersLeaveAndAReturnerComesLast) {
  NewElectorate();
  SIM_VoterType* nobody = Group("Nobody");
  for (size_t k = 0; k < 100; ++k) SetMembership(Voter(k), nobody, 0.75f, true);
  // Three in four leave: enough gaps for the list to close them on the way.
  for (size_t k = 0; k < 100; ++k)
    if (k % 4 != 3) SetMembership(Voter(k), nobody, 0.25f, false);
  // One comes back; asked twice, the list holds it once.
  SetMembership(Voter(0), nobody, 0.75f, true);
  // Voter 0 is already back in the list, so this call must not add a second entry.
  nobody->AddMember(Voter(0));
  // One leaves the list twice over.
  nobody->RemoveMember(Voter(7));
  // Voter 7 had stayed (7 % 4 is 3) and is already gone by now; removing it again must change
  // nothing.
  nobody->RemoveMember(Voter(7));
  nobody->AddMember(Voter(7));

  // Built by rule: 25 of the 100 stay, voter 7 is taken out of its old place, then 0 and 7 follow
  // in the order they returned, which makes 26.
  std::vector<SIM_Voter*> expected;
  for (size_t k = 0; k < 100; ++k)
    if (k % 4 == 3 && k != 7) expected.push_back(Voter(k));
  expected.push_back(Voter(0));
  expected.push_back(Voter(7));
  EXPECT_EQ(nobody->GetMembers(), expected);
  EXPECT_EQ(nobody->GetMemberCount(), static_cast<int32_t>(expected.size()));
  // The percentage is a fraction of the electorate of 2000, here 26 / 2000 = 0.013.
  EXPECT_FLOAT_EQ(nobody->GetPercentage(), static_cast<float>(expected.size()) / 2000.0f);
  // Leaving and joining after the list was read keeps its order too.
  SetMembership(Voter(11), nobody, 0.0f, false);
  // Voter 11 is among those that stayed, so the search finds it and the erase is valid.
  expected.erase(std::find(expected.begin(), expected.end(), Voter(11)));
  EXPECT_EQ(nobody->GetMembers(), expected);

  nobody->RemoveMember(nullptr);
  // A null voter is reported once and leaves the list as it was.
  EXPECT_EQ(reports_.Errors("pvoter"), 1);
  EXPECT_EQ(nobody->GetMemberCount(), static_cast<int32_t>(expected.size()));
}

TEST_F(ElectorateTest, ARandomMemberIsDrawnWithTheLibraryGeneratorOrIsNoneForAnEmptyGroup) {
  NewElectorate();
  SIM_VoterType* nobody = Group("Nobody");
  EXPECT_EQ(nobody->GetRandomMember(), nullptr);
  // Voters 10 to 14 join and 11 leaves, so the four members are 10, 12, 13 and 14.
  for (size_t k = 0; k < 5; ++k) SetMembership(Voter(10 + k), nobody, 0.75f, true);
  SetMembership(Voter(11), nobody, 0.0f, false);
  srand(7);
  const int first = rand();
  // Seeding again with the same number makes the group's draw repeat the value just taken. Nothing
  // may call rand between this line and the draw.
  srand(7);
  const std::vector<SIM_Voter*> members = nobody->GetMembers();
  // The draw modulo the member count is the index: a draw of 6 would give index 2, voter 13.
  EXPECT_EQ(nobody->GetRandomMember(), members[static_cast<size_t>(first % 4)]);
}

TEST_F(ElectorateTest, ElectionFiguresComeFromTheMembersLastVotes) {
  NewElectorate();
  SIM_VoterType* nobody = Group("Nobody");
  struct Given {
    std::vector<int32_t> votes;
  };
  // The share is the player's votes over the votes cast, the turnout the votes cast over the
  // members. One vote for the player, two against and one abstention give 1/3 and 3/4. With
  // nothing to divide by, both are 0.
  struct Expect {
    float share, turnout;
  };
  const int32_t P = SIM_Voter::VOTE_PLAYER;
  const int32_t O = SIM_Voter::VOTE_OPPOSITION;
  const int32_t A = SIM_Voter::VOTE_ABSTAIN;
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                         last votes             share  turnout
    {"no members",                            {{}},                   {0.0f, 0.0f}},
    {"every member abstained",                {{A, A, A}},            {0.0f, 0.0f}},
    {"a share of those who voted",            {{P, O, O, A}},         {1.0f / 3.0f, 0.75f}},
    {"all for the player",                    {{P, P}},               {1.0f, 1.0f}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // Clears the members of the previous case. The loop runs over a copy, because each call takes
    // a voter out of the list itself.
    for (SIM_Voter* member : std::vector<SIM_Voter*>(nobody->GetMembers()))
      SetMembership(member, nobody, 0.0f, false);
    for (size_t k = 0; k < c.given.votes.size(); ++k) {
      SetMembership(Voter(k), nobody, 1.0f, true);
      Voter(k)->SetLastVote(c.given.votes[k]);
    }
    // Voters outside the group do not count.
    Voter(500)->SetLastVote(P);
    // The getters below read what this call worked out, so it has to come after the votes are set.
    nobody->CalculateElectionData();
    EXPECT_FLOAT_EQ(nobody->GetElectionShare(), c.expect.share) << c.what;
    EXPECT_FLOAT_EQ(nobody->GetElectionTurnout(), c.expect.turnout) << c.what;
  }
}

}  // namespace
