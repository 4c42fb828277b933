// The government's, the history's and the campaign's sections read from the
// saves of tests/fixtures/save with one thing changed in each: what the game
// holds afterwards, the faults each reports once, and a game played with the
// autosave option on against one played with it off.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GSettings.h"
#include "SIM_Changelog.h"
#include "SIM_CompassProgress.h"
#include "SIM_ElectionManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_Fundraising.h"
#include "SIM_Gameplay.h"
#include "SIM_IssueManager.h"
#include "SIM_LoadGame.h"
#include "SIM_ManifestoManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PollsManager.h"
#include "SIM_SaveGame.h"
#include "SIM_Statistics.h"
#include "GameStateWalk.h"
#include "SaveFlowSupport.h"

namespace {

using simtest::DropElement;

// Checks what a running game holds after a saved game with one thing changed is loaded over it. A
// test starts a game, takes the fixture text, edits it with the string helpers below and hands it
// to the load, which goes through a real file in the test's own saves folder. The expectations
// then ask the game's global managers. Fixture also switches the campaign setting, so it has to be
// called before the load that uses its text. The last two tests play turns instead and compare
// whole games, with Saved giving the running game as text.
class SaveHistorySectionTest : public simtest::SaveFlowTest {
 protected:
  // The fixture save, its campaign one read with the fixture campaign on.
  std::string Fixture(bool campaign) {
    // The setting stays as it is after the text is returned, so the load that follows runs with
    // the same campaign choice as the file. Some tests call Fixture for this effect alone and drop
    // the text.
    UseFixtureCampaign(campaign);
    return testsupport::ReadFile(
        testsupport::FixturePath(campaign ? "save/flowland-campaign.xml" : "save/flowland.xml"));
  }
  // The text read over the running game.
  bool Load(const std::string& text) { return ReadOver("edited", text); }
  // The game as a save would write it now.
  static std::string Saved() {
    // The writer is shared by the whole game, so its text is started afresh before the sections
    // are written. The result is returned by value: a text kept from one call can be compared with
    // that of a later one.
    SIM_SaveGame* writer = SIM_GetSaveGame();
    writer->BeginText();
    writer->SaveAllSections();
    return writer->Text();
  }
};

// The text with its first `from` replaced; the test fails when there is none.
std::string Edit(std::string text, const std::string& from, const std::string& to) {
  // Only the first match changes, so an edit of a tag that many ministers share lands on the first
  // of them. A missing match is an EXPECT, as an ASSERT cannot leave a function that returns a
  // string; the text then goes back unedited and the case runs on with the failure recorded.
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A whole section, from its opening line to its closing one.
std::string DropSection(const std::string& text, const std::string& tag) {
  // The line feed belongs to the search, so only a tag alone at the end of its line is found, not
  // one with its value on the same line.
  const size_t from = text.find("<" + tag + ">\n");
  const size_t to = text.find("</" + tag + ">\n");
  // Unlike Edit, a section that is not there passes without a failure and the text comes back as
  // it was.
  if (from == std::string::npos || to == std::string::npos) return text;
  std::string kept = text;
  // The 4 counts the characters around the name in the closing line: two before it, the bracket
  // after it and the line feed. For stats the closing line is 5 + 4 = 9 characters long, and the
  // cut ends at the start of the next line.
  kept.erase(from, to + tag.size() + 4 - from);
  return kept;
}

const SIM_Minister* Minister(const std::string& name) {
  return SIM_GetMinisters()->GetMinisterByFullName(name);
}

// The text of the first element `tag` after `from` in the save.
std::string ElementAfter(const std::string& text, const std::string& from, const std::string& tag) {
  // The anchor `from` picks the section and the element is looked for only behind it, so a tag
  // used in earlier sections is not taken by mistake. The value runs to the next less-than sign,
  // which suits an element holding plain text but not one holding others. Without the anchor or
  // the element the result is empty.
  const size_t at = text.find(from);
  if (at == std::string::npos) return "";
  const std::string open = "<" + tag + ">";
  const size_t start = text.find(open, at);
  if (start == std::string::npos) return "";
  const size_t value = start + open.size();
  return text.substr(value, text.find('<', value) - value);
}

// The full name of the first minister the save holds out of post.
std::string FreeMinister(const std::string& text) {
  // The name has to be the first element inside the minister, as the search text spans both lines.
  const std::string open = "<minister>\n<fullname>";
  for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    // The job counts only when it stands before this minister's own closing tag. With the tag at
    // 1200, a job of none at 900 is his and one at 1500 belongs to a later minister. When no such
    // job follows, find gives npos, the largest size_t, and the comparison is false.
    if (text.find("<job>none</job>", at) < text.find("</minister>", at)) {
      const size_t name = at + open.size();
      return text.substr(name, text.find('<', name) - name);
    }
  }
  return "";
}

// This has to match the fixture byte for byte, line feeds included, because Edit searches for it
// as one piece. A change to the options in the fixture needs the same change here and in the
// expectations that name them.
const char kOptions[] =
    "<num_options>2</num_options>\n<0>OPTIONS_POLITICAL_CAPITAL</0>\n<1>OPTIONS_HARD_ECONOMY</1>\n";

// One row of a table: `edit` turns the untouched fixture into the text to load, and `expect` runs
// once that load has succeeded. As a row starts from the fixture again, its edit never builds on
// the row before, though the game it is loaded over is the one that row left.
struct Case {
  const char* what;
  bool campaign;
  std::function<std::string(const std::string&)> edit;
  std::function<void()> expect;
};

// The fixture's Fixture and Load are protected, so a free function cannot call them; the test
// bodies pass them in as lambdas.
void RunCases(SaveHistorySectionTest* test, const std::vector<Case>& cases,
              const std::function<std::string(bool)>& fixture,
              const std::function<bool(const std::string&)>& load) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The inner call switches the campaign setting before the load on the next line, so these two
    // steps must keep their order.
    const std::string text = c.edit(fixture(c.campaign));
    // A failed load leaves only this function: the remaining rows are skipped, while the calling
    // test still goes on to the checks behind its RunCases. An ASSERT inside an `expect` leaves
    // just that lambda, and the next row runs.
    ASSERT_TRUE(load(text));
    c.expect();
  }
  (void)test;
}

TEST_F(SaveHistorySectionTest, TheGovernmentsEdgeCases) {
  simtest::Reports reports;
  ASSERT_TRUE(NewGame());
  // No save holds this option. The expectations compare the whole list, so a load that added to
  // the active options instead of replacing them would show it.
  SIM_GetMissionOptions()->AddOption("OPTIONS_OF_THE_GAME_BEFORE");
  const auto options = [] { return SIM_GetMissionOptions()->GetActiveOptions(); };
  using V = std::vector<std::string>;
  // clang-format off
  const std::vector<Case> cases = {
    {"no option saved leaves none active", false,
     [](const std::string& t) { return Edit(t, kOptions, "<num_options>0</num_options>\n"); },
     [&] { EXPECT_EQ(options(), V{}); }},
    {"an option saved twice is active once", false,
     [](const std::string& t) { return Edit(t, "<1>OPTIONS_HARD_ECONOMY</1>", "<1>OPTIONS_POLITICAL_CAPITAL</1>"); },
     [&] { EXPECT_EQ(options(), V{"OPTIONS_POLITICAL_CAPITAL"}); }},
    {"the saved options replace the game's", false,
     [](const std::string& t) { return t; },
     [&] { EXPECT_EQ(options(), (V{"OPTIONS_POLITICAL_CAPITAL", "OPTIONS_HARD_ECONOMY"})); }},
    {"a minister of job none holds no post and needs no boosts", false,
     [](const std::string& t) { return t; },
     [&] {
       // The expectation is not given the loaded text, so it reads the fixture again; this row
       // does not edit it, so the name is the same. The call also sets the campaign off, which it
       // already is here.
       const SIM_Minister* free = Minister(FreeMinister(Fixture(false)));
       ASSERT_NE(free, nullptr);
       EXPECT_EQ(free->GetCurrentJob(), nullptr);
       EXPECT_EQ(free->GetSympathyGrudge1(), nullptr);
     }},
    {"a minister in post gets its two boosts back", false,
     [](const std::string& t) { return t; },
     [&] {
       // The count keeps the loop from passing with nobody in post, where none of its checks would
       // run.
       int inPost = 0;
       for (const auto& m : SIM_GetMinisters()->GetMinisters()) {
         if (m->GetCurrentJob() == nullptr) continue;
         ++inPost;
         // The link has to hold both ways: the minister names the post and the post names this
         // very minister, not an equal copy.
         EXPECT_EQ(m->GetCurrentJob()->GetMinister(), m.get());
         EXPECT_NE(m->GetSympathyGrudge1(), nullptr);
         EXPECT_NE(m->GetSympathyGrudge2(), nullptr);
         EXPECT_NE(m->GetSympathyGrudge1(), m->GetSympathyGrudge2());
       }
       EXPECT_GT(inPost, 0);
     }},
    {"no campaign element gives the campaign value 0", false,
     [](const std::string& t) { return DropElement(t, "campaign"); },
     [&] { for (const auto& m : SIM_GetMinisters()->GetMinisters()) EXPECT_EQ(m->GetCampaignValue(), 0.0f); }},
    {"an empty inherited list reads back empty", false,
     [](const std::string& t) { return Edit(t, t.substr(t.find("<inherited>\n"), t.find("</inherited>") - t.find("<inherited>\n")), "<inherited>\n"); },
     [&] { EXPECT_TRUE(SIM_GetGameplay()->GetInheritedValues().empty()); }},
    {"the countdown and the term come back", false,
     [](const std::string& t) { return Edit(Edit(t, "<turnsuntilelection>5</turnsuntilelection>", "<turnsuntilelection>0</turnsuntilelection>"), "<currentterm>0</currentterm>", "<currentterm>2</currentterm>"); },
     [&] { EXPECT_EQ(SIM_GetElections()->GetTurnsUntilElection(), 0); EXPECT_EQ(SIM_GetElections()->GetCurrentTerm(), 2); }},
  };
  // clang-format on
  RunCases(
      this, cases, [this](bool c) { return Fixture(c); },
      [this](const std::string& t) { return Load(t); });
  // Counted over the loads of the whole table. The row without campaign elements is among them, so
  // the reader has to accept their absence without a missing tag report.
  for (const char* fault : {"missing tag", "PSympathyGrudge", "pmission", "Failed to"})
    EXPECT_EQ(reports.Errors(fault), 0) << fault << "\n" << reports.ErrorLog();
}

TEST_F(SaveHistorySectionTest, EveryValueComesBackAndANameStopsAtItsLessThan) {
  simtest::Reports reports;
  ASSERT_TRUE(NewGame());
  ASSERT_TRUE(Load(Fixture(false)));
  // The comparison at the end is between two texts by the same writer, not with the fixture file,
  // so differences of layout in the fixture do not matter. The date is fixed in SetUp and cannot
  // differ between the two.
  const std::string once = Saved();
  SIM_Minister* first = SIM_GetMinisters()->GetMinisters().front().get();
  first->SetFullName("Ann<e Berg");
  const std::string cut = Saved();
  // The name is cut in the written text already: the value ends at the first less-than sign, so
  // "Ann<e Berg" is saved as "Ann" and the rest is lost, but the file stays readable.
  EXPECT_NE(cut.find("<fullname>Ann</fullname>"), std::string::npos);
  ASSERT_TRUE(Load(cut));
  // The minister is fetched again instead of using the pointer from before the load, since a load
  // rebuilds the game that owned it.
  EXPECT_EQ(SIM_GetMinisters()->GetMinisters().front()->GetFullName(), "Ann");
  ASSERT_TRUE(Load(once));
  EXPECT_EQ(Saved(), once) << "every value of the sections read back as written";
}

TEST_F(SaveHistorySectionTest, TheHistorysEdgeCases) {
  simtest::Reports reports;
  ASSERT_TRUE(NewGame());
  // The same name stands in the fixture's change log and has to match it exactly. It is 27
  // characters, then 20 times 7, then 10, so 177 in all, to show that a long name is not cut.
  const std::string longName = "A long change that goes on " + [] {
    std::string s;
    for (int i = 0; i < 20; ++i) s += "and on ";
    return s;
  }() + "to its end";
  // clang-format off
  const std::vector<Case> cases = {
    {"change-log entries of 0, 1 and 2 targets, long and comma names, whole", false,
     [](const std::string& t) { return t; },
     [&] {
       const auto& events = SIM_GetChangelog()->GetEvents();
       // The rows below index the list, so a wrong count has to stop here.
       ASSERT_EQ(events.size(), 3u);
       EXPECT_EQ(events[0].name, "Tax");
       EXPECT_TRUE(events[0].targets.empty());
       // The comma is part of the name and must not split it, although this event also carries two
       // targets.
       EXPECT_EQ(events[1].name, "Strike, the second day");
       EXPECT_EQ(events[1].type, SIM_ChangeEvent::DILEMMA_OPTION_CHOSEN);
       EXPECT_EQ(events[1].targets, (std::vector<std::string>{"Poor", "Wealthy"}));
       EXPECT_EQ(events[2].name, longName);
       EXPECT_EQ(events[2].turn, 3);
     }},
    {"no compass track loads an empty one", false,
     [](const std::string& t) { return DropSection(t, "compass_progress"); },
     [&] { EXPECT_TRUE(SIM_GetCompassProgress()->GetEntries().empty()); }},
    {"no stats leaves both of the term's statistics at 0", false,
     [](const std::string& t) { return DropSection(t, "stats"); },
     [&] {
       EXPECT_EQ(SIM_GetStatistics()->GetStatistic("ELECTIONS_APATHY"), 0.0f);
       EXPECT_EQ(SIM_GetStatistics()->GetStatistic("MINISTERS_FIRED_PER_TERM"), 0.0f);
     }},
    {"the term's statistics come back", false,
     [](const std::string& t) { return Edit(t, "<name>MINISTERS_FIRED_PER_TERM</name>\n<val>0.00000000</val>", "<name>MINISTERS_FIRED_PER_TERM</name>\n<val>2.00000000</val>"); },
     [&] { EXPECT_EQ(SIM_GetStatistics()->GetStatistic("MINISTERS_FIRED_PER_TERM"), 2.0f); }},
    {"issues of a minister and of a speech come back", false,
     [](const std::string& t) { return t; },
     [&] {
       const auto& issues = SIM_GetIssueManager()->GetIssues();
       ASSERT_EQ(issues.size(), 2u);
       EXPECT_EQ(issues[0]->type, ISSUE_MINISTER_LOYALTY);
       // The file holds the minister's name, while the issue in memory holds a pointer, so the
       // expected object is looked up by that name in the loaded game. Two null pointers would
       // compare equal, hence the separate check on the next line.
       EXPECT_EQ(issues[0]->object, Minister(ElementAfter(Fixture(false), "<issues>", "object")));
       EXPECT_NE(issues[0]->object, nullptr);
       EXPECT_EQ(issues[1]->type, ISSUE_SPEECH);
       EXPECT_EQ(issues[1]->text, "The speech went down well");
     }},
    {"no grudges leave no grudges and no boosts", false,
     [](const std::string& t) { return Edit(t, t.substr(t.find("<grudges>\n"), t.find("</grudges>") - t.find("<grudges>\n")), "<grudges>\n"); },
     [&] { for (const auto& m : SIM_GetMinisters()->GetMinisters()) EXPECT_EQ(m->GetSympathyGrudge1(), nullptr); }},
  };
  // clang-format on
  RunCases(
      this, cases, [this](bool c) { return Fixture(c); },
      [this](const std::string& t) { return Load(t); });
}

// Calls the translation directly, without a game or a file. The last two rows come back unchanged:
// one has a trailing blank, the other differs from a known name by the case of one letter, so a
// name is replaced only on an exact match. One literal is split in two because a hex escape would
// otherwise take the following letter c as a further digit.
TEST_F(SaveHistorySectionTest, TheOldNamesOfDilemmasAndEvents) {
  // clang-format off
  const struct { const char* old; const char* current; } kNames[] = {
    {"Religi\xcb\x86se Verurteilung",      "Religious Condemnation"},
    {"_Ministerieller R\xc2\xb8" "cktritt", "_MinisterialResignation"},
    {"CCONTROVERSIALMARCH",                "CONTROVERSIAL MARCH"},
    {"Tierversuche verbieten",             "BanAnimalTesting"},
    {"ALKOHOlWERBUNG VERBIETEN",           "BAN ALCOHOL ADVERTS"},
    {"FIRMENRETTUNGSAKTION",               "BAILOUTCOMPANY"},
    {"Richter ernennen",                   "AppointJudge"},
    {"Botschafter ernennen",               "AppointAmbassador"},
    {"Richter ernennen ",                  "Richter ernennen "},
    {"ALKOHOLWERBUNG VERBIETEN",           "ALKOHOLWERBUNG VERBIETEN"},
  };
  // clang-format on
  for (const auto& name : kNames)
    EXPECT_EQ(SIM_LoadGame::FixupGerman(name.old), name.current) << name.old;
}

TEST_F(SaveHistorySectionTest, TheCampaignsEdgeCases) {
  simtest::Reports reports;
  ASSERT_TRUE(NewGame());
  // clang-format off
  const std::vector<Case> cases = {
    {"campaign off: no pledges, funds or donors of the game before", false,
     [](const std::string& t) { return t; },
     [&] {
       EXPECT_TRUE(SIM_GetManifesto()->GetMade().empty());
       EXPECT_TRUE(SIM_GetManifesto()->GetOffered().empty());
       for (int32_t s = 0; s < SIM_Fundraising::kDonorSlots; ++s) EXPECT_EQ(SIM_GetFundraising()->GetDonor(s), nullptr);
       EXPECT_EQ(SIM_GetFundraising()->GetPlayerFunds(), 0.0f);
     }},
    {"four donors, the made pledges linked from their targets, the offered not", true,
     [](const std::string& t) { return t; },
     [&] {
       for (int32_t s = 0; s < SIM_Fundraising::kDonorSlots; ++s) EXPECT_NE(SIM_GetFundraising()->GetDonor(s), nullptr) << s;
       ASSERT_FALSE(SIM_GetManifesto()->GetMade().empty());
       for (const auto& pledge : SIM_GetManifesto()->GetMade()) {
         const SIM_Neuron* target = pledge->FindTarget();
         ASSERT_NE(target, nullptr);
         // A pledge may aim at something other than a policy; the link back is checked only where
         // there is a policy to hold it.
         if (target->GetPolicy() != nullptr) {
           EXPECT_EQ(target->GetPolicy()->GetPledge(), pledge.get());
         }
       }
       // A pledge on offer is linked from nothing.
       ASSERT_FALSE(SIM_GetManifesto()->GetOffered().empty());
       for (const auto& offered : SIM_GetManifesto()->GetOffered()) {
         const SIM_Neuron* target = offered->FindTarget();
         if (target != nullptr && target->GetPolicy() != nullptr) {
           // The policy may rightly carry a made pledge on the same target, so the test is that it
           // does not point to this offered one, not that it points to nothing.
           EXPECT_NE(target->GetPolicy()->GetPledge(), offered.get());
         }
       }
     }},
    {"no made pledge", true,
     [](const std::string& t) { return Edit(t, t.substr(t.find("<manifesto_current>\n"), t.find("</manifesto_current>") - t.find("<manifesto_current>\n")), "<manifesto_current>\n"); },
     [&] { EXPECT_TRUE(SIM_GetManifesto()->GetMade().empty()); }},
    {"a donor saved from slot 3 comes back in slot 3", true,
     [](const std::string& t) {
       std::string s = t;
       for (int i = 0; i < 3; ++i) {
         // Takes the first donor out three times, which leaves the fourth with its saved slot. The
         // 9 is the length of the closing line with its line feed. A reader that filled the slots
         // in file order would put this donor in slot 0, which the checks below rule out.
         const size_t from = s.find("<donor>\n");
         s.erase(from, s.find("</donor>\n", from) + 9 - from);
       }
       return s;
     },
     [&] {
       EXPECT_EQ(SIM_GetFundraising()->GetDonor(0), nullptr);
       EXPECT_NE(SIM_GetFundraising()->GetDonor(3), nullptr);
     }},
    {"a file without slots fills the first free ones", true,
     [](const std::string& t) { return DropElement(t, "slot"); },
     [&] { for (int32_t s = 0; s < SIM_Fundraising::kDonorSlots; ++s) EXPECT_NE(SIM_GetFundraising()->GetDonor(s), nullptr); }},
    {"the saved funds, not the newest history entry", true,
     [](const std::string& t) { return Edit(t, t.substr(t.find("<playerfunds>"), t.find("</playerfunds>") - t.find("<playerfunds>")), "<playerfunds>1234.5"); },
     [&] { EXPECT_EQ(SIM_GetFundraising()->GetPlayerFunds(), 1234.5f); }},
    {"an older file without campaign values, last attack, compass track, statistics, funds and slots", true,
     [](const std::string& t) {
       std::string s = DropSection(DropSection(t, "compass_progress"), "stats");
       for (const char* tag : {"campaign", "lastattack", "playerfunds", "opponentfunds", "slot"}) s = DropElement(s, tag);
       return s;
     },
     [&] {
       // The turn shows that the rest of the file was still read with all these parts gone.
       EXPECT_EQ(SIM_GetGameplay()->GetCurrentTurn(), 7);
       EXPECT_TRUE(SIM_GetCompassProgress()->GetEntries().empty());
       for (int32_t s = 0; s < SIM_Fundraising::kDonorSlots; ++s) EXPECT_NE(SIM_GetFundraising()->GetDonor(s), nullptr);
       // Without saved funds the value comes from the history, where entry 0 is the newest.
       EXPECT_EQ(SIM_GetFundraising()->GetPlayerFunds(), SIM_GetFundraising()->GetPlayerHistory(0));
       EXPECT_FALSE(SIM_GetManifesto()->GetMade().empty());
     }},
    {"an older file without funds takes the newest history entry", true,
     [](const std::string& t) { return DropElement(DropElement(t, "playerfunds"), "opponentfunds"); },
     [&] {
       EXPECT_EQ(SIM_GetFundraising()->GetPlayerFunds(), SIM_GetFundraising()->GetPlayerHistory(0));
       EXPECT_EQ(SIM_GetFundraising()->GetOpponentFunds(), SIM_GetFundraising()->GetOpponentHistory(0));
     }},
  };
  // clang-format on
  RunCases(
      this, cases, [this](bool c) { return Fixture(c); },
      [this](const std::string& t) { return Load(t); });
  EXPECT_EQ(reports.Errors("ptarg"), 0) << reports.ErrorLog();
}

TEST_F(SaveHistorySectionTest, APledgeOf2Point7IsTracedAs2AndSavedWithEightDecimals) {
  simtest::Reports reports;
  // Called only to switch the campaign on before the new game starts.
  Fixture(true);
  ASSERT_TRUE(NewGame());
  auto pledge = std::make_unique<SIM_ManifestoPledge>();
  pledge->SetAmount(2.7f);
  pledge->SetTarget("nothing");
  // The manifesto takes ownership here, so `pledge` is empty afterwards.
  SIM_GetManifesto()->AddOffered(std::move(pledge));
  const std::string text = Saved();
  // The float nearest to 2.7 is about 2.7000000477, which at eight decimals reads 2.70000005. The
  // debug line checked below cuts the same amount to 2, where rounding would give 3.
  EXPECT_NE(text.find("<amount>2.70000005</amount>"), std::string::npos);
  EXPECT_EQ(reports.Count("-Pledge Amount:[2]"), 1);
}

TEST_F(SaveHistorySectionTest, FaultsAreReportedOnceAndTheRestReads) {
  simtest::Reports reports;
  ASSERT_TRUE(NewGame());
  // Remembered before the refused load. The mission is compared by pointer and the ministers by
  // count, so a load that let go of the game before it knew the mission would be noticed.
  const SIM_Mission* before = SIM_GetMissions()->GetCurrentOrNull();
  const int32_t turn = SIM_GetGameplay()->GetCurrentTurn();
  const size_t ministers = SIM_GetMinisters()->GetMinisters().size();
  // An unknown mission refuses the file: the game stays as it was.
  EXPECT_FALSE(Load(Edit(Fixture(false), "<name>Flowland</name>", "<name>Nowhere</name>")));
  EXPECT_EQ(reports.Errors("unknown mission [Nowhere]"), 1);
  EXPECT_EQ(SIM_GetMissions()->GetCurrentOrNull(), before);
  EXPECT_EQ(SIM_GetGameplay()->GetCurrentTurn(), turn);
  EXPECT_EQ(SIM_GetMinisters()->GetMinisters().size(), ministers);

  // Like Case, with the text of the expected report. A null report means that no count is made and
  // only `expect` decides.
  struct Fault {
    const char* what;
    bool campaign;
    std::function<std::string(const std::string&)> edit;
    const char* report;
    std::function<void()> expect;
  };
  // clang-format off
  const std::vector<Fault> faults = {
    {"a foreign statistic is skipped", false,
     [](const std::string& t) { return Edit(t, "<name>ELECTIONS_APATHY</name>", "<name>GAMES_WON</name>"); },
     "is not a saved game's", [] { EXPECT_EQ(SIM_GetStatistics()->GetStatistic("GAMES_WON"), 0.0f); }},
    {"a fifth donor is skipped", true,
     [](const std::string& t) {
       const size_t from = t.find("<donor>\n");
       const std::string donor = t.substr(from, t.find("</donor>\n", from) + 9 - from);
       // The first donor is written twice, which gives the file five donors for four slots.
       return Edit(t, donor, donor + donor);
     },
     "every donor slot is taken", [] { EXPECT_NE(SIM_GetFundraising()->GetDonor(3), nullptr); }},
    {"a profile outside the folder is dropped", true,
     [](const std::string& t) { return Edit(t, t.substr(t.find("<profile>"), t.find("</profile>") - t.find("<profile>")), "<profile>../x"); },
     "refused: not a bare file name", [] { EXPECT_EQ(SIM_GetFundraising()->GetDonor(0)->GetPortrait(), ""); }},
    {"a portrait layer outside the folder is dropped", false,
     [](const std::string& t) { return Edit(t, "<portrait>,", "<portrait>../x,"); },
     "Portrait layer [../x] refused", [] {
       // Looks at the portrait as the next save would write it, so a refused path cannot travel on
       // into another file.
       const std::string face = SIM_GetMinisters()->GetMinisters().front()->GetPortrait().GetSaveData();
       EXPECT_EQ(face.find(".."), std::string::npos) << face;
     }},
    {"a minister of one suitability has no second or third", false,
     [](const std::string& t) {
       // The 8 is the length of the first closing tag with its line feed, so the cut starts behind
       // the first suitability and ends before the closing tag of the list, which stays well
       // formed.
       const size_t from = t.find("</suit>\n<suit>") + 8;
       std::string s = t;
       return s.erase(from, s.find("</suits>", from) - from);
     },
     nullptr, [] {
       const SIM_Minister* first = SIM_GetMinisters()->GetMinisters().front().get();
       EXPECT_EQ(first->GetSuitabilities().size(), 1u);
       EXPECT_NE(first->GetTopSuitability(0), nullptr);
       EXPECT_EQ(first->GetTopSuitability(1), nullptr);
       EXPECT_EQ(first->GetTopSuitability(2), nullptr);
     }},
    {"an unknown dilemma is passed over", false,
     [](const std::string& t) { return Edit(t, "<dilemmas>\n", "<dilemmas>\n<dilemma>\n<name>NoSuchDilemma</name>\n<blocked>1</blocked>\n</dilemma>\n"); },
     "pdil", [] { EXPECT_EQ(SIM_GetGameplay()->GetCurrentTurn(), 3); }},
    {"an unknown event is passed over", false,
     [](const std::string& t) { return Edit(t, "</turnssincelastevent>\n", "</turnssincelastevent>\n<event>\n<name>NoSuchEvent</name>\n<Value>0.5</Value>\n<triggered>1</triggered>\n</event>\n"); },
     "pevent", [] { EXPECT_EQ(SIM_GetGameplay()->GetCurrentTurn(), 3); }},
    {"funds of +1e7 and -1e7", true,
     [](const std::string& t) {
       std::string s = Edit(t, t.substr(t.find("<playerfunds>"), t.find("</playerfunds>") - t.find("<playerfunds>")), "<playerfunds>10000000");
       return Edit(s, s.substr(s.find("<opponentfunds>"), s.find("</opponentfunds>") - s.find("<opponentfunds>")), "<opponentfunds>-10000000");
     },
     nullptr, [] {
       // Ten million lies below 2 to the power of 24, so a float holds it exactly and the
       // comparison needs no tolerance.
       EXPECT_EQ(SIM_GetFundraising()->GetPlayerFunds(), 1e7f);
       EXPECT_EQ(SIM_GetFundraising()->GetOpponentFunds(), -1e7f);
     }},
    {"two ministers of one name never share a boost", false,
     [](const std::string& t) {
       std::string s = t;
       const size_t a = s.find("<fullname>") + 10;
       const std::string name = s.substr(a, s.find('<', a) - a);
       // The 10 is the length of the opening tag. The search starts behind the first tag and so
       // finds the second minister, who is then given the first one's name.
       const size_t b = s.find("<fullname>", a) + 10;
       return s.replace(b, s.find('<', b) - b, name);
     },
     nullptr, [] {
       const auto& all = SIM_GetMinisters()->GetMinisters();
       for (const auto& m : all)
         for (const auto& other : all)
           if (m != other && m->GetSympathyGrudge1() != nullptr) {
             // Boosts are compared by address, so two ministers with equal values but separate
             // objects pass.
             EXPECT_NE(m->GetSympathyGrudge1(), other->GetSympathyGrudge1());
             EXPECT_NE(m->GetSympathyGrudge1(), other->GetSympathyGrudge2());
           }
     }},
  };
  // clang-format on
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    // A collector for this row alone, so that a report made by an earlier row is not counted
    // against it.
    simtest::Reports own;
    ASSERT_TRUE(Load(f.edit(Fixture(f.campaign))));
    // Once, in whichever log the report goes to.
    if (f.report != nullptr) {
      // The larger of the two counts is taken, not the sum: a report that appears once in both
      // logs still counts as once, and one repeated in either log fails.
      EXPECT_EQ(std::max(own.ErrorLines(f.report).size(), own.DebugLines(f.report).size()), 1u);
    }
    f.expect();
  }
  // A fund of any size is written whole.
  Fixture(true);
  // The last row ran with the campaign off, and the funds are written only for a campaign game, so
  // the setting was switched back on first.
  SIM_GetFundraising()->SetPlayerHistory(0, 123456.0f);
  const std::string text = Saved();
  // Entry 0 comes first in the comma-separated list, with four decimals.
  EXPECT_NE(text.find("<player>123456.0000,"), std::string::npos);
}

// Figures a player sees after each turn.
std::string Figures() {
  // The figures are joined into one string so that a whole turn compares at once. Floating values
  // get six decimals from to_string, so a smaller difference goes unseen.
  const SIM_Fundraising* funds = SIM_GetFundraising();
  return std::to_string(SIM_GetPollsManager()->GetVoteShare()) + " " +
         std::to_string(SIM_GetFinanceManager()->GetDebt()) + " " +
         std::to_string(funds->GetPlayerFunds()) + " " +
         std::to_string(SIM_GetElections()->GetTurnsUntilElection());
}

// Waits for the network's and the electorate's sections: until they read
// their records a game read back every turn loses its country.
TEST_F(SaveHistorySectionTest, AutosaveOnPlaysExactlyLikeAutosaveOff) {
  simtest::InstalledHandClock clock;
  Fixture(true);
  constexpr int32_t kTurns = 12;
  std::vector<std::string> runs[2];
  for (int autosave = 0; autosave < 2; ++autosave) {
    SCOPED_TRACE(autosave ? "autosave on" : "autosave off");
    // Set before the new game, so the option holds from the first turn. Run 0 plays with it off
    // and run 1 with it on.
    game_.Settings().options[SIM_Gameplay::kAutoSaveOption] = autosave;
    ASSERT_TRUE(NewGame());
    for (int32_t turn = 1; turn <= kTurns; ++turn) {
      ASSERT_TRUE(game_.NextTurn()) << turn;
      runs[autosave].push_back(Figures());
    }
    // Makes sure the turns reach an election, without which the comparison would leave out that
    // part of the game.
    EXPECT_GE(game_.ElectionsCounted(), 1);
  }
  EXPECT_EQ(runs[0], runs[1]);
}

// A turn of a campaign game, the election's among them, read back from its
// save is the game that was saved: what autosave does every turn.
TEST_F(SaveHistorySectionTest, TurnsReadBackAsTheyWerePlayed) {
  simtest::InstalledHandClock clock;
  Fixture(true);
  // With autosave off, the only saves and loads are those made below.
  game_.Settings().options[SIM_Gameplay::kAutoSaveOption] = 0;
  ASSERT_TRUE(NewGame());
  // The first turn, the election's and the one after it (a walk takes a
  // while, so not every turn).
  for (int32_t turn = 1; turn <= 10; ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    ASSERT_TRUE(game_.NextTurn());
    // The other turns are played but not compared. As the game goes on from the state read back,
    // turn 8 is already played on the game loaded after turn 1.
    if (turn != 1 && turn != 8 && turn != 9) continue;
    // Brought up to date as a load brings them.
    for (SIM_NeuralEffect* effect : SIM_GetSimulation()->GetEffects())
      effect->CalculateCurrentEffect();
    // Has to be taken before the load, which replaces the game it describes.
    const savetest::GameStateWalk played;
    ASSERT_TRUE(Load(Saved()));
    const savetest::GameStateWalk loaded;
    // An empty string means no difference; otherwise the failure message shows the differences
    // themselves.
    EXPECT_EQ("", savetest::GameStateWalk::Differences(played, loaded));
  }
  EXPECT_GE(game_.ElectionsCounted(), 1);
}

}  // namespace
