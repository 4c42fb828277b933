// The sections of the network and of the electorate read over a running
// game of the small country, from its fixture save edited for each case:
// what each record gives back, what a record the game cannot place does
// (one report, the next record intact), and the files the check refuses
// with the game left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameStateWalk.h"
#include "SIM_AttackManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_LoadGame.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyManager.h"
#include "SIM_PollsManager.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_SaveGame.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "SaveFlowSupport.h"

namespace {

// ---- Editing the fixture ----------------------------------------------------

// The value of the first element `name` after the text `after`, replaced.
std::string Set(std::string text, const std::string& after, const std::string& name,
                const std::string& value) {
  // The search for the element begins at the anchor, which lets a tag that many records share,
  // such as active or groupplace, be edited in one named record. The element has to stand behind
  // the anchor inside that record: were it absent there, the first one of a later record would be
  // changed instead.
  const size_t anchor = text.find(after);
  const std::string open = "<" + name + ">";
  const size_t start = text.find(open, anchor == std::string::npos ? 0 : anchor);
  // An edit that finds no place gives back a short note such as "(no targ)" in place of the save,
  // so the case does not go on with a fixture that was left unedited.
  if (anchor == std::string::npos || start == std::string::npos) return "(no " + name + ")";
  const size_t from = start + open.size();
  // Just the text between the two tags is exchanged, so the new value may be longer or shorter
  // than the old one. For targ the opening tag is 6 characters long, and the value starts at start
  // + 6.
  text.replace(from, text.find("</" + name + ">", from) - from, value);
  return text;
}

// The first occurrence of `part` replaced (or removed).
std::string Swap(std::string text, const std::string& part, const std::string& with = "") {
  // The first match decides which record is edited, so the part must be long enough to name the
  // right one. The pressure group case puts the opening tag before the name for this reason.
  const size_t at = text.find(part);
  if (at == std::string::npos) return "(no " + part + ")";
  text.replace(at, part.size(), with);
  return text;
}

// The whole line holding `part`, removed.
std::string DropLine(std::string text, const std::string& part) {
  const size_t at = text.find(part);
  if (at == std::string::npos) return "(no " + part + ")";
  // The newline before the part ends the previous line, so the line starts one past it. On the
  // first line rfind gives npos, and npos + 1 wraps to 0, the start of the text.
  const size_t start = text.rfind('\n', at) + 1;
  text.erase(start, text.find('\n', at) + 1 - start);
  return text;
}

// The first record `<tag>` that holds `name`, as it stands in the text.
std::string Record(const std::string& text, const std::string& tag, const std::string& name) {
  // The name may be any text that stands inside the record, not just a name element: "<milit>"
  // picks the first voter and "<type>1</type>" the opposition party.
  const size_t inside = text.find(name);
  if (inside == std::string::npos) return "";
  // Searching backwards from the match finds the nearest opening tag before it, so the record that
  // encloses the match is taken and not an earlier one of the same tag.
  const size_t start = text.rfind("<" + tag + ">\n", inside);
  const std::string close = "</" + tag + ">\n";
  // The closing line goes along with its newline, so a record can be cut out, doubled or put
  // elsewhere by plain joining of text, with no broken line left behind.
  const size_t end = text.find(close, inside) + close.size();
  return text.substr(start, end - start);
}

SIM_Policy* Policy(const std::string& name) { return SIM_GetPolicyManager()->GetPolicy(name); }
// The tests edit the first voter record of the file and look at the front of this list, so they
// rely on the load keeping the voters in file order.
SIM_Voter* FirstVoter() { return SIM_GetVoterManager()->GetVoters().front(); }
SIM_VoterType* Type(const char* name) { return SIM_GetVoterManager()->GetVoterTypeByName(name); }

// The effects from host to target, in effect-list order.
std::vector<SIM_NeuralEffect*> Effects(const std::string& host, const std::string& target) {
  // A host and target may share more than one effect, as Education and GDP do, hence a list. It is
  // empty when there is no such effect, so a caller that takes element 0 must name a pair the game
  // has.
  std::vector<SIM_NeuralEffect*> found;
  for (SIM_NeuralEffect* effect : SIM_GetSimulation()->GetEffects())
    if (effect->GetHost()->GetName() == host && effect->GetTarget()->GetName() == target)
      found.push_back(effect);
  return found;
}

// A statistic read after the record that failed holds its saved past.
bool CrimeHasItsPast() {
  const SIM_SimValue* crime = SIM_GetSimValueManager()->GetSimValue("Crime");
  // A zero at entry 1 counts as no past, so the fixture's Crime record must hold a nonzero figure
  // there for this check to mean anything.
  return crime != nullptr && crime->GetHistory(1) != 0.0f;
}

// The cases differ in the text they hand to the load. LoadOverNewGame starts a new game before
// each of them, so what one case read cannot pass for the result of the next, and it does not try
// the load if that game fails to start.
class SaveSectionTest : public simtest::SaveFlowTest {
 protected:
  static std::string Fixture() {
    return testsupport::ReadFile(testsupport::FixturePath("save/flowland.xml"));
  }

  // A new game, then the bytes read over it as the save "case".
  bool LoadOverNewGame(const std::string& bytes) { return NewGame() && ReadOver("case", bytes); }

  // The bytes load over a new game without a report, and the game then
  // holds what the check asks.
  void ExpectQuietLoad(const char* what, const std::string& bytes,
                       const std::function<::testing::AssertionResult()>& check) {
    // Made before the new game is started, so a report from the start counts against the case as
    // well as one from the load.
    simtest::Reports reports;
    // A failed ASSERT leaves this helper and not the test that called it, so the remaining rows of
    // the table still run.
    ASSERT_TRUE(LoadOverNewGame(bytes)) << what << "\n" << reports.ErrorLog();
    EXPECT_TRUE(check()) << what;
    EXPECT_EQ("", Errors(reports)) << what;
  }

  // What a load reported, but the dilemmas' note that the small country
  // has none (the dilemmas come with a section of their own).
  static std::string Errors(const simtest::Reports& reports) {
    std::string kept;
    // Lines are dropped by the source file they name, so any other report from that file would be
    // passed over here too.
    for (const std::string& line : reports.ErrorLines(""))
      if (line.find("SIM_DilemmaManager.cpp") == std::string::npos) kept += line + "\n";
    return kept;
  }
};

using Check = std::function<::testing::AssertionResult()>;

::testing::AssertionResult That(bool ok, const std::string& what) {
  // The text is attached to the failure alone, since << binds tighter than the conditional; it
  // names what the row was looking at.
  return ok ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << what;
}

// ---- The network's sections -------------------------------------------------

TEST_F(SaveSectionTest, TheNetworksRecordsComeBackAsTheFileHasThem) {
  // Each row is one edit of this text and one check. The checks look their objects up by name when
  // they run, which is after the load, so they hold no pointer from an earlier game.
  const std::string fixture = Fixture();
  // clang-format off
  const struct { const char* what; std::string bytes; Check check; } kCases[] = {
    //  what                                            the file                                                                    what the game holds then
    {"an inactive policy keeps its slider and costs",   Set(Set(fixture, "<name>FuelTax</name>", "targ", "0.3"), "<name>FuelTax</name>", "cost_mult", "0.75"),
      [] { SIM_Policy* p = Policy("FuelTax");
           // An inactive policy must not lose its settings: the slider and the cost multiplier
           // come from the file while the policy and its cost neuron both stay off. The comparison
           // is exact, so 0.3 in the file has to become the same float as 0.3f.
           return That(!p->IsActive() && p->GetInputNeuron()->GetValue() == 0.3f &&
                       p->GetCostNeuron()->GetValue() == 0.75f && !p->GetCostNeuron()->IsActive(), "FuelTax"); }},
    {"an active policy rejoins its group",              fixture,
      [] { SIM_Policy* p = Policy("Police");
           const auto& in = p->GetGroup()->GetPolicies();
           // The policy is counted rather than merely found, so one that stands in its group
           // twice, once from the running game and once from the file, fails as well.
           return That(p->IsActive() && std::count(in.begin(), in.end(), p) == 1 && p->GetCostNeuron()->IsActive(), "Police"); }},
    {"a policy the file lacks is as the tables make it", Swap(fixture, Record(fixture, "policy", "<name>ChildBenefit</name>")),
      [] { SIM_Policy* p = Policy("ChildBenefit");
           // With its record cut out the file gives this policy no state, so inactive, with
           // implementation and history at 0, is what has to be there without one.
           return That(!p->IsActive() && p->GetImplementation() == 0.0f && p->GetHistory(0) == 0.0f, "ChildBenefit"); }},
    {"a group lists its policies in the file's order",  Set(Set(Set(fixture, "<name>ChildBenefit</name>", "active", "1"), "<name>ChildBenefit</name>", "groupplace", "0"), "<name>StatePension</name>", "groupplace", "1"),
      [] { const auto& in = Policy("StatePension")->GetGroup()->GetPolicies();
           // ChildBenefit is first made active so that both policies stand in the group, then
           // given place 0 with StatePension at place 1. Comparing the whole list also catches a
           // third or a doubled entry.
           return That(in == std::vector<SIM_Policy*>{Policy("ChildBenefit"), Policy("StatePension")}, "Welfare's order"); }},
    {"a situation saved inactive stays so",             fixture,
      [] { SIM_Situation* s = SIM_GetSituationsManager()->GetSituation("CrimeWave");
           // The group is asked as well as the situation, because a load that cleared the flag but
           // left the situation in its group's list would leave the two at odds.
           return That(!s->IsActive() && s->GetGroup()->GetSituations().empty(), "CrimeWave"); }},
    {"a situation saved active rejoins its group",      Set(fixture, "<name>CrimeWave</name>", "active", "1"),
      [] { SIM_Situation* s = SIM_GetSituationsManager()->GetSituation("CrimeWave");
           return That(s->IsActive() && s->GetGroup()->GetSituations().size() == 1, "CrimeWave"); }},
    {"delays 0 and 1 save no input and take the host's", fixture,
      [] { bool ok = true;
           for (const char* name : {"StatePension", "ChildBenefit"}) {
             const SIM_NeuralEffect* slider = Policy(name)->GetSliderEffect();
             // Such a short delay leaves no lagged input in the file, so the input must equal what
             // the host asks for now. An input left at its starting value would differ from it.
             ok = ok && slider->GetDelay() == 1 && slider->GetInput() == slider->GetDesiredInput();
           }
           return That(ok, "lagged inputs"); }},
    {"a delay of 3 keeps its lagged input",             Swap(fixture, "Police_input,Police,0.500000", "Police_input,Police,0.125"),
      [] { const SIM_NeuralEffect* slider = Policy("Police")->GetSliderEffect();
           // The file's 0.125 differs from the desired 0.5, so a load that took the host's present
           // value, as it does for short delays, would be noticed here.
           return That(slider->GetDelay() == 3 && slider->GetInput() == 0.125f && slider->GetDesiredInput() == 0.5f, "Police"); }},
    {"an inertia of 2 keeps its history",               Swap(fixture, "<effecthistory>Poverty,Crime,", "<effecthistory>Poverty,Crime,0.25,"),
      [] { return That(Effects("Poverty", "Crime")[0]->GetHistory(0) == 0.25f, "Poverty to Crime"); }},
    {"a short budget list reads the rest as 0",         Set(fixture, "<finances>", "incomehist", "5,6,"),
      [] { const SIM_FinanceManager* f = SIM_GetFinanceManager();
           // The file gives two numbers, 5 and 6, for entries 0 and 1, so the zeros begin at entry
           // 2. Figures of the running game must not show through behind a short list; a policy's
           // cost list follows another rule, tested below.
           bool zero = true;
           for (int32_t i = 2; i < SIM_FinanceManager::kHistorySize; ++i) zero = zero && f->GetHistory(0, i) == 0.0f;
           return That(f->GetHistory(0, 0) == 5.0f && f->GetHistory(0, 1) == 6.0f && zero, "income history"); }},
    {"global 4, the unnamed one, is read as the others", Set(fixture, "<simulation>", "4", "0.25"),
      [] { return That(SIM_GetSimulation()->GetGlobal(SIM_Simulation::GLOBAL_UNNAMED)->GetValue() == 0.25f, "global 4"); }},
    {"rating 8 is the rating C",                        Set(fixture, "<finances>", "creditrating", "8"),
      [] { return That(SIM_GetFinanceManager()->GetCreditRating() == SIM_FinanceManager::CREDIT_C, "rating"); }},
    {"a rating past C is C",                            Set(fixture, "<finances>", "creditrating", "12"),
      [] { return That(SIM_GetFinanceManager()->GetCreditRating() == SIM_FinanceManager::CREDIT_C, "rating"); }},
  };
  // clang-format on
  for (const auto& c : kCases) ExpectQuietLoad(c.what, c.bytes, c.check);
}

// A cost list shorter than the history keeps what the tables gave the rest.
TEST_F(SaveSectionTest, AShortCostListKeepsTheRestOfTheHistory) {
  // The expected figures come from a new game after PreLoad with no file read yet. They are copied
  // by value, because the load further down starts the game anew.
  ASSERT_TRUE(NewGame());
  SIM_GetSimulation()->PreLoad();
  std::vector<float> tables;
  for (int32_t i = 0; i < SIM_Policy::kFinanceHistorySize; ++i)
    tables.push_back(Policy("IncomeTax")->GetCostHistory(i));
  const std::string fixture = Fixture();
  // The single number 7 replaces entry 0 alone. Entries 1 and up must equal the copied figures
  // exactly and are not set to 0, unlike the budget and poll histories.
  ASSERT_TRUE(LoadOverNewGame(Set(fixture, "<name>IncomeTax</name>", "costhistory", "7,")));
  EXPECT_EQ(7.0f, Policy("IncomeTax")->GetCostHistory(0));
  for (int32_t i = 1; i < SIM_Policy::kFinanceHistorySize; ++i)
    EXPECT_EQ(tables[i], Policy("IncomeTax")->GetCostHistory(i)) << i;
}

// ---- The electorate's sections ----------------------------------------------

TEST_F(SaveSectionTest, TheElectoratesRecordsComeBackAsTheFileHasThem) {
  const std::string fixture = Fixture();
  // The record round the first "<milit>" is the first voter's, the same voter that FirstVoter()
  // returns after the load.
  const std::string voter = Record(fixture, "voter", "<milit>");
  // The first voter belongs to Young (hash 8) at this strength, below the
  // threshold, and to no group by the list the turns keep.
  const std::string weakYoung =
      Swap(fixture, voter, Set(DropLine(voter, "<ingroups>"), "<voter>", "groups", "8 = 0.1,"));
  // clang-format off
  const struct { const char* what; std::string bytes; Check check; } kCases[] = {
    //  what                                               the file                                                         what the game holds then
    {"party \"0\" is no party",                            fixture,
      [] { return That(FirstVoter()->GetParty() == nullptr, "a party"); }},
    {"a party by name takes the voter in",                 Set(fixture, "<voter>", "party", "Unity"),
      [] { const SIM_Party* p = SIM_GetPartyManager()->GetParty("Unity");
           // Both directions are checked, the voter's party and the party's member list. This
           // voter is the first one read, so it must also be the first member.
           return That(FirstVoter()->GetParty() == p && p->GetMembers().front() == FirstVoter(), "Unity"); }},
    {"empty orgs are no organisation",                     fixture,
      [] { return That(FirstVoter()->GetOrganisations().empty(), "orgs"); }},
    {"an org joins its group",                             Swap(fixture, "<orgs>\n</orgs>", "<orgs>\n<org>\n<name>MotoristsLeague</name>\n</org>\n</orgs>"),
      [] { const SIM_PressureGroupBase* g = SIM_GetPressureGroups()->GetGroup("MotoristsLeague");
           // The link has to hold from both sides, and the count of 1 rules out a voter who was
           // entered in the group's members twice.
           return That(FirstVoter()->IsInOrganisation(g) &&
                       std::count(g->GetMembers().begin(), g->GetMembers().end(), FirstVoter()) == 1, "league"); }},
    {"a weak link is kept without membership",             weakYoung,
      [] { return That(!FirstVoter()->IsInGroup(Type("Young")) && FirstVoter()->GetLinkFrom(Type("Young"))->GetMultiplier() == 0.1f, "Young"); }},
    {"the saved groups decide membership when present",    Swap(weakYoung, "<groups>8 = 0.1,</groups>", "<groups>0 = 0.1,</groups>\n<ingroups>0,</ingroups>"),
      [] { const auto& members = Type("_All_")->GetMembers();
           // The strength of 0.1 is the one that gave no membership in the row above, so the voter
           // can be in _All_ only through the saved list, whose index 0 stands for _All_ in the
           // file's hash table.
           return That(FirstVoter()->IsInGroup(Type("_All_")) && !FirstVoter()->IsInGroup(Type("Young")) &&
                       std::count(members.begin(), members.end(), FirstVoter()) == 1, "everyone"); }},
    {"no lastattack leaves the turn as the game starts it", DropLine(fixture, "<lastattack>"),
      [] { return That(SIM_GetAttackManager()->GetLastAssassinationTurn() == 0, "last attack"); }},
    {"lastattack is read",                                 Swap(fixture, "<lastattack>0</lastattack>", "<lastattack>6</lastattack>"),
      [] { return That(SIM_GetAttackManager()->GetLastAssassinationTurn() == 6, "last attack"); }},
    {"type 1 is the opposition from any place",            Swap(Swap(fixture, Record(fixture, "party", "<type>1</type>")), "</parties>",
                                                                Record(fixture, "party", "<type>1</type>") + "</parties>"),
      [] { const SIM_PartyManager* m = SIM_GetPartyManager();
           // The opposition's record was moved to the end of the parties, so it is now the last
           // one in the list. It must still be found by its type, and the player's party must not
           // change with the order.
           return That(m->GetOpposition() == m->GetParties().back().get() && m->GetOpposition()->GetName() == "Reform" &&
                       m->GetPlayerParty()->GetName() == "Unity", "parties"); }},
    {"without the campaign no perceptions, no report",     fixture,
      [fixture] { return That(fixture.find("<perceptions>") == std::string::npos &&
                              fixture.find("<spin>") == std::string::npos, "a campaign section"); }},
    {"a short poll history is padded with 0",              Set(fixture, "<polls>", "history", "0.5,"),
      [] { bool zero = true;
           // The file gives the one value 0.5 for entry 0, so the entries from 1 up must be 0 and
           // not what the new game held there.
           for (int32_t i = 1; i < SIM_PollsManager::kHistorySize; ++i) zero = zero && SIM_GetPollsManager()->GetHistory(i) == 0.0f;
           return That(SIM_GetPollsManager()->GetHistory(0) == 0.5f && zero, "polls"); }},
  };
  // clang-format on
  for (const auto& c : kCases) ExpectQuietLoad(c.what, c.bytes, c.check);
}

// ---- Records the game cannot place -----------------------------------------

TEST_F(SaveSectionTest, ARecordTheGameCannotPlaceIsReportedOnceAndTheNextOneIsRead) {
  const std::string fixture = Fixture();
  const std::string incomeTax = Record(fixture, "policy", "<name>IncomeTax</name>");
  const std::string gone = Swap(incomeTax, "<name>IncomeTax</name>", "<name>Gone</name>");
  // IncomeTax's record gives way to two records of a policy the game does not have. Since the
  // table expects one report, this shows that the second unknown policy of a load is not reported
  // again.
  const std::string twoGone = Swap(fixture, incomeTax, gone + gone);
  // The section is put in by replacing the closing "</xml>", so it ends with that tag itself;
  // without it the file would no longer be closed. Both events are unknown, and again one report
  // is expected for the two.
  const std::string spunGone =
      "<spin>\n<event_spun>\n<name>Gone</name>\n</event_spun>\n<event_spun>\n<name>Gone</name>\n</"
      "event_spun>\n</spin>\n</xml>";
  // clang-format off
  const struct { const char* what; std::string bytes; const char* report; Check next; bool campaign = false; } kCases[] = {
    //  what                                 the file                                                            report                 the next record, intact, and the campaign on
    {"two records of an unknown policy",     twoGone,                                                            "ppolicy",
      [] { return That(Policy("StatePension")->IsActive() && Policy("Police")->IsActive(), "policies"); }},
    {"an unknown situation",                 Swap(fixture, "<name>CrimeWave</name>", "<name>Gone</name>"),       "psit",
      [] { return That(CrimeHasItsPast(), "statistics"); }},
    {"an unknown statistic",                 Swap(fixture, "<name>GDP</name>", "<name>Gone</name>"),             "psim",
      [] { return That(CrimeHasItsPast(), "statistics"); }},
    {"an unknown voter group",               Swap(fixture, "<name>_All_</name>", "<name>Gone</name>"),           "ptype",
      [] { return That(Type("Socialist")->GetHistory(0) != 0.0f, "Socialist"); }},
    {"an unknown pressure group",            Swap(fixture, "<pressuregroup>\n<name>MotoristsLeague</name>", "<pressuregroup>\n<name>Gone</name>"), "pgroup",
      [] { return That(true, ""); }},
    {"an unknown party",                     Set(fixture, "<voter>", "party", "Gone"),                           "ppart",
      [] { return That(FirstVoter()->GetParty() == nullptr && SIM_GetVoterManager()->GetVoters().size() == 2000, "voters"); }},
    {"an unknown organisation",              Swap(fixture, "<orgs>\n</orgs>", "<orgs>\n<org>\n<name>Gone</name>\n</org>\n<org>\n<name>MotoristsLeague</name>\n</org>\n</orgs>"), "porg",
      [] { return That(FirstVoter()->GetOrganisations().size() == 1, "the league"); }},
    {"a hash index not in the table",        Set(fixture, "<voter>", "groups", "99 = 1.0,8 = 0.9,"),             "Save hash not found",
      [] { return That(FirstVoter()->GetLinkFrom(Type("Young"))->GetMultiplier() == 0.9f, "Young"); }},
    {"a hashed name that is no group",       Swap(fixture, "_All_,0,", "Gone,0,"),                               "pvotertype",
      [] { return That(FirstVoter()->GetLinkFrom(Type("Socialist"))->GetMultiplier() != 0.0f, "Socialist"); }},
    {"an unknown effect host",               Swap(fixture, "<throttle>IncomeTax_input,", "<throttle>Gone,"),     "phost",
      [] { return That(Policy("Police")->GetSliderEffect()->GetInput() == 0.5f, "Police"); }},
    {"an unknown effect target",             Swap(fixture, "<effecthistory>Poverty,Crime,", "<effecthistory>Poverty,Gone,"), "ptarg",
      [] { return That(Effects("Education", "GDP")[0]->GetHistory(0) != 0.0f, "Education"); }},
    {"no such effect",                       Swap(fixture, "<throttle>IncomeTax_input,IncomeTax,", "<throttle>IncomeTax_input,Police,"), "peffect",
      [] { return That(Policy("Police")->GetSliderEffect()->GetInput() == 0.5f, "Police"); }},
    {"an unknown spin event",                Swap(fixture, "</xml>", spunGone),                                  "pev",
      [] { return That(true, ""); },                                                                                                                   true},
    // With the campaign off its stunts are left out, an unknown policy is not.
    {"an unknown policy beside a campaign",  Swap(twoGone, "</xml>", spunGone),                                  "ppolicy",
      [] { return That(Policy("StatePension")->IsActive() && SIM_GetSpinManager()->GetUsedEventNames().empty(), "policies, no stunt"); }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // Set for each row, also to false, so that the last row does not run with the campaign its
    // predecessor turned on. It comes before the new game, which must start with the right
    // setting.
    UseFixtureCampaign(c.campaign);
    simtest::Reports reports;
    // A record that cannot be placed is skipped and does not make the load fail. This differs from
    // the file check further down, which refuses the whole save.
    ASSERT_TRUE(LoadOverNewGame(c.bytes)) << c.what << "\n" << reports.ErrorLog();
    // Only lines that hold the row's own tag are counted: 0 would mean the record was dropped
    // silently, 2 that it was reported again.
    EXPECT_EQ(1, static_cast<int>(reports.ErrorLines(c.report).size())) << c.what << "\n"
                                                                        << reports.ErrorLog();
    // The check looks at something that has to be read although the bad record was not placed. Two
    // rows have nothing to ask here and rest on the report count.
    EXPECT_TRUE(c.next()) << c.what;
  }
}

// Two effects of one (host, target) pair each take their own record, in
// effect-list order.
TEST_F(SaveSectionTest, ADuplicatedLinksEffectsTakeTheirOwnRecords) {
  const std::string fixture = Fixture();
  const size_t first = fixture.find("<effecthistory>Education,GDP,");
  const size_t second = fixture.find("<effecthistory>Education,GDP,", first + 1);
  // This covers a missing first record too: npos + 1 is 0, so the second search then runs over the
  // whole text and finds nothing either.
  ASSERT_NE(std::string::npos, second);
  std::string bytes = fixture;
  const std::string head = "<effecthistory>Education,GDP,";
  // The later record is edited first. Putting "0.25," into the earlier one would move everything
  // behind it by 5 characters, and the position kept in second would no longer be right.
  bytes.insert(second + head.size(), "0.75,");
  bytes.insert(first + head.size(), "0.25,");
  ASSERT_TRUE(LoadOverNewGame(bytes));
  const std::vector<SIM_NeuralEffect*> effects = Effects("Education", "GDP");
  ASSERT_EQ(2u, effects.size());
  // The inertias 2 and 3 tell the two effects apart, so they prove which effect took which record:
  // 0.25 from the first record on the first effect, 0.75 from the second on the second.
  EXPECT_EQ(2, effects[0]->GetInertia());
  EXPECT_EQ(0.25f, effects[0]->GetHistory(0));
  EXPECT_EQ(3, effects[1]->GetInertia());
  EXPECT_EQ(0.75f, effects[1]->GetHistory(0));
}

// A file whose electorate the pool cannot hold, or whose parties are not
// one player's and one opposition, is refused before anything changes.
TEST_F(SaveSectionTest, AFileWithoutAWholeElectorateIsRefusedWithTheGameUnchanged) {
  const std::string fixture = Fixture();
  const std::string voter = Record(fixture, "voter", "<milit>");
  // Reform is the one opposition of the fixture. Cutting its record leaves no opposition, and
  // changing its type to 0 leaves two player parties and no opposition, so both edits give the
  // same reason.
  const std::string reform = Record(fixture, "party", "<type>1</type>");
  // clang-format off
  const struct { const char* what; std::string bytes; const char* reason; } kCases[] = {
    //  what                  the file                                                    the reason given
    {"1999 voters",           Swap(fixture, voter),                                       "voters: 1999 records, not 2000"},
    {"2001 voters",           Swap(fixture, voter, voter + voter),                        "voters: 2001 records, not 2000"},
    {"two player parties",    Swap(fixture, reform, Swap(reform, "<type>1</type>", "<type>0</type>")), "parties: not one player's party and one opposition"},
    {"no opposition",         Swap(fixture, reform),                                      "parties: not one player's party and one opposition"},
  };
  // clang-format on
  ASSERT_TRUE(NewGame());
  // A turn is played so that the state to be kept is no longer that of a fresh game; a refusal
  // that had started the game over would show up as a difference.
  ASSERT_TRUE(game_.NextTurn());
  // Taken once, after the turn, and compared with the state after each refused file. The rows
  // share one running game, so a change made by one of them would also show in those that follow.
  const savetest::GameStateWalk before;
  for (const auto& c : kCases) {
    simtest::Reports reports;
    // ReadOver is used directly, because LoadOverNewGame would replace the very game whose state
    // is being watched.
    EXPECT_FALSE(ReadOver("case", c.bytes)) << c.what;
    EXPECT_EQ(1, reports.Errors(c.reason)) << c.what << "\n" << reports.ErrorLog();
    const savetest::GameStateWalk after;
    EXPECT_EQ("", savetest::GameStateWalk::Differences(before, after)) << c.what;
  }
}

// Names of 300 bytes go into a record whole, and come back.
TEST_F(SaveSectionTest, LongNeuronNamesRoundTrip) {
  // The tables are edited in a copy of the game, so the fixture other tests read stays as it is.
  // The folder is declared before the working directory change and so outlives it, as locals are
  // destroyed in reverse order.
  testsupport::TempDir install;
  const std::string longName(300, 'E');
  std::filesystem::copy(testsupport::FixturePath("game"), install.Path(),
                        std::filesystem::copy_options::recursive);
  // Poverty, whose effect on crime has inertia, by a long name everywhere.
  for (const char* name : {"simulation.csv", "policies.csv"}) {
    const std::string table = install / ("data/simulation/" + std::string(name));
    std::string text = testsupport::ReadFile(table);
    // The search goes on from the same position after a replacement. It still ends, because the
    // long name is made of E alone and holds no "Poverty"; a name that contained the old one would
    // loop forever. The 7 is the length of "Poverty".
    for (size_t at = text.find("Poverty"); at != std::string::npos; at = text.find("Poverty", at))
      text.replace(at, 7, longName);
    ASSERT_TRUE(testsupport::WriteFile(table, text));
  }
  // The working directory must change before NewGame, so that the game reads the edited tables and
  // not the usual ones.
  testsupport::ScopedWorkingDir there(install.Path());
  ASSERT_TRUE(NewGame());
  ASSERT_TRUE(game_.NextTurn());
  ASSERT_TRUE(game_.NextTurn());
  simtest::Reports reports;
  const std::vector<SIM_NeuralEffect*> played = Effects(longName, "Crime");
  ASSERT_EQ(1u, played.size());
  // The number is copied out before the save, and the effect is looked up again after the load, so
  // nothing is read through the old pointers once the game has been read over.
  const float history = played[0]->GetHistory(1);
  ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("long"));
  const std::string saved = testsupport::ReadFile(SavePath("long"));
  // The file is checked on its own, since a name cut to the same length by both the writing and
  // the reading could otherwise still match itself.
  EXPECT_NE(std::string::npos, saved.find("<effecthistory>" + longName + ",Crime,"));
  SIM_LoadGame* reader = SIM_GetLoadGame();
  // The save is already on disk, so the reader needs just its name, and it must have it before
  // ProcessGameLoad runs.
  reader->SetSaveName("long");
  ASSERT_TRUE(reader->ProcessGameLoad());
  EXPECT_EQ(history, Effects(longName, "Crime")[0]->GetHistory(1));
  // The renamed statistic is expected third in the list, so a statistic added ahead of it in the
  // tables would move this index.
  EXPECT_EQ(longName, SIM_GetSimValueManager()->GetSimValues()[2]->GetName());
  EXPECT_EQ("", Errors(reports));
}

}  // namespace

// The effects' records may stand in another order than the effect list's,
// or name an effect the game lacks: the k-th record of a host and target
// still goes to the k-th of their effects that keeps such a record.
TEST_F(SaveSectionTest, EffectRecordsInAnyOrderGoToTheirOwnEffects) {
  const std::string fixture = Fixture();
  const std::string open = "<effecthistories>\n";
  const size_t from = fixture.find(open) + open.size();
  const size_t to = fixture.find("</effecthistories>", from);
  ASSERT_NE(std::string::npos, to);
  // The records, each with its own first number (its place and a half).
  std::vector<std::string> records;
  const std::string close = "</effect>\n";
  // Each record ends with its closing line, so the end of one is the start of the next, and the
  // end of the last one is where the section closes.
  for (size_t at = from; at < to;) {
    const size_t end = fixture.find(close, at) + close.size();
    std::string record = fixture.substr(at, end - at);
    // A record's text runs host, target, then the numbers. This is the position of the host; the
    // first number starts past the second comma from here, and the new one goes in front of it.
    // Place 0 gets "0.5,", place 1 "1.5," and place 2 "2.5,", so a value found later tells which
    // record it came from.
    const size_t names = record.find('>', record.find("<effecthistory>")) + 1;
    record.insert(record.find(',', record.find(',', names) + 1) + 1,
                  std::to_string(records.size()) + ".5,");
    records.push_back(record);
    at = end;
  }
  // The orders below use these places: 0 is the record of Poverty and Crime, 1 and 2 are the two
  // of Education and GDP, and the record added next, whose host does not exist, is 3.
  ASSERT_EQ(3u, records.size());
  records.push_back("<effect>\n<effecthistory>Gone,Crime,3.5,</effecthistory>\n</effect>\n");
  // clang-format off
  const struct { const char* what; std::vector<size_t> order; int reports; } kCases[] = {
    //  what                                               records in the file   reports
    {"the list's order",                                   {0, 1, 2},            0},
    {"backwards",                                          {2, 1, 0},            0},
    {"a pair's records before another's",                  {1, 2, 0},            0},
    {"a pair's two records swapped",                       {0, 2, 1},            0},
    {"a record the game has no effect for, between",       {0, 1, 3, 2},         1},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // The rest of the save stays as it was, and only the sequence of the effect records changes
    // from row to row.
    std::string bytes = fixture.substr(0, from);
    for (size_t place : c.order) bytes += records[place];
    bytes += fixture.substr(to);
    simtest::Reports reports;
    ASSERT_TRUE(LoadOverNewGame(bytes)) << c.what;
    EXPECT_EQ(c.reports, static_cast<int>(reports.ErrorLines("phost").size()))
        << c.what << "\n"
        << reports.ErrorLog();
    // Each record's number, in file order, on the next effect of its pair.
    std::vector<std::pair<std::string, std::string>> given;
    for (size_t place : c.order) {
      const std::string& record = records[place];
      const size_t names = record.find('>', record.find("<effecthistory>")) + 1;
      const size_t comma = record.find(',', names);
      const std::string host = record.substr(names, comma - names);
      const std::string target = record.substr(comma + 1, record.find(',', comma + 1) - comma - 1);
      // The game has no effect for this record, so there is nothing to look at. In the last row it
      // stands between the two records of one pair and must not disturb which effect the second
      // one reaches.
      if (host == "Gone") continue;
      given.emplace_back(host, target);
      std::vector<SIM_NeuralEffect*> kept;
      for (SIM_NeuralEffect* effect : Effects(host, target))
        if (effect->GetInertia() > 0) kept.push_back(effect);
      // The pair was added just above, so the count includes this record and 1 is taken off. In
      // the order 0, 2, 1 record 2 gets k = 0 and its 2.5 belongs on the first Education effect,
      // then record 1 gets k = 1 and its 1.5 belongs on the second.
      const size_t k =
          static_cast<size_t>(std::count(given.begin(), given.end(), given.back())) - 1;
      // Stops the test before kept is indexed past its end if the game has fewer such effects than
      // the file has records for them.
      ASSERT_LT(k, kept.size()) << c.what;
      // The place plus a half is the number written into the record above. Halves are exact in a
      // float, so equality can be asked for.
      EXPECT_EQ(static_cast<float>(place) + 0.5f, kept[k]->GetHistory(0)) << c.what << ": " << host;
    }
  }
}
