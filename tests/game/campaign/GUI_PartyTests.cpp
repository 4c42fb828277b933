// A party's panel on the shipped game with the add-on, as the game flow
// leaves the parties: the activists' chart ends on the figure written above
// it after every count of the activists (a turn's end, a load, and the
// count a sacking between turns makes), as the members' chart does; and the
// quarterly report's party line names the rival's membership as its panel
// writes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GTranslation.h"
#include "GUI_Cabinet.h"
#include "GUI_Party.h"
#include "GUI_PartyGraph.h"
#include "HeadlessGame.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_ReportManager.h"
#include "ShippedGame.h"
#include "TestSupport.h"

namespace {

constexpr int32_t kTurns = 24;
// The second halves of the first country's first two terms.
constexpr int32_t kReportTurns = 31;

// Each party's panel as the campaign dialog builds it: each chart's newest
// point is the count written above it.
void ExpectChartsEndOnTheirFigures(const std::string& when) {
  const float population = 0.0f + SIM_GetMissions()->GetCurrent()->GetPopulation();
  for (const auto& party : SIM_GetPartyManager()->GetParties()) {
    SCOPED_TRACE(party->GetName() + " " + when);
    GUI_Party panel(party.get());
    panel.Initialise();
    ASSERT_NE(panel.PMembers, nullptr);
    ASSERT_NE(panel.PActivists, nullptr);
    EXPECT_EQ(panel.PMembers->ValueText,
              GUI_Party::PeopleText(party->GetMemberCount(), population));
    // A point is drawn as its share of the chart's scale: scaled back, it
    // is the count within the float's last places.
    EXPECT_FLOAT_EQ(panel.PMembers->Values[0] * panel.PMembers->Scale,
                    static_cast<float>(party->GetMemberCount()));
    EXPECT_EQ(panel.PActivists->ValueText,
              GUI_Party::PeopleText(party->GetActivists(), population));
    EXPECT_FLOAT_EQ(panel.PActivists->Values[0] * panel.PActivists->Scale,
                    static_cast<float>(party->GetActivists()))
        << "the chart ends on " << party->GetHistory(SIM_Party::kHistoryTurns) << ", the figure is "
        << party->GetActivists();
    // With no window manager a window lets go of its lists only: the
    // charts are given up and deleted here.
    for (GUI_WindowBase* chart : {static_cast<GUI_WindowBase*>(panel.PMembers),
                                  static_cast<GUI_WindowBase*>(panel.PActivists)}) {
      panel.RemoveChild(chart);
      delete chart;
    }
  }
}

int32_t Activists() {
  int32_t sum = 0;
  for (const auto& party : SIM_GetPartyManager()->GetParties()) sum += party->GetActivists();
  return sum;
}

// The first minister in post sacked from the cabinet window, the post filled
// from the free ministers.
void SackAndAppoint() {
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups()) {
    SIM_Minister* minister = group->GetMinister();
    if (minister == nullptr) continue;
    ASSERT_TRUE(cabinet::Fire(minister));
    for (const auto& free : SIM_GetMinisters()->GetMinisters()) {
      if (free->GetStatus() != SIM_Minister::STATUS_AVAILABLE) continue;
      ASSERT_TRUE(cabinet::Hire(group.get(), free.get()));
      return;
    }
    return;
  }
}

TEST(PartyChartTest, TheActivistsChartEndsOnItsFigureAfterEveryCount) {
  testsupport::TempDir user;
  headless::HeadlessGame game;
  simtest::ShippedGame shipped(&game);
  // Without capital in use every sacking is allowed.
  ASSERT_TRUE(shipped.NewGame(true, user.Path(), false));
  ExpectChartsEndOnTheirFigures("as the game starts");
  // The sackings that changed the activists at once: the charts had a
  // figure to fall behind.
  int32_t moved = 0;
  for (int32_t turn = 1; turn <= kTurns; ++turn) {
    ASSERT_TRUE(game.NextTurn()) << turn;
    ExpectChartsEndOnTheirFigures("at the end of turn " + std::to_string(turn));
    if (turn % 3 == 0) {
      const int32_t before = Activists();
      SackAndAppoint();
      if (HasFatalFailure()) return;
      moved += Activists() != before;
      ExpectChartsEndOnTheirFigures("after a sacking in turn " + std::to_string(turn));
    }
    if (turn % 8 == 4) {
      ASSERT_TRUE(game.SaveGame("charts")) << turn;
      ASSERT_TRUE(game.LoadGame("charts")) << turn;
      ExpectChartsEndOnTheirFigures("after a load in turn " + std::to_string(turn));
    }
  }
  EXPECT_GT(moved, 0);
}

// The report's news of the coming election, or null.
const CReportableItem* ElectionNews() {
  for (const auto& item : SIM_GetReports()->GetItems())
    if (item->type == CReportableItem::TYPE_ELECTION) return item.get();
  return nullptr;
}

// Each quarter of the second half of a term the report compares the parties'
// memberships as their panels write them: it names the rival's figure, and
// says "as many" only where the two figures read the same. A rule that
// called a tenth apart alike once had the report say "as many" of 218,400
// and 231,400.
TEST(PartyChartTest, TheReportNamesTheRivalsFigureAndAsManyOnlyWhereTheFiguresAgree) {
  testsupport::TempDir user;
  headless::HeadlessGame game;
  simtest::ShippedGame shipped(&game);
  ASSERT_TRUE(shipped.NewGame(true, user.Path(), false));
  const float population = 0.0f + SIM_GetMissions()->GetCurrent()->GetPopulation();
  int32_t said = 0;
  int32_t withinATenth = 0;
  for (int32_t turn = 1; turn <= kReportTurns; ++turn) {
    ASSERT_TRUE(game.NextTurn()) << turn;
    const CReportableItem* news = ElectionNews();
    if (news == nullptr) continue;
    ++said;
    const SIM_Party* player = SIM_GetPartyManager()->GetPlayerParty();
    const SIM_Party* rival = SIM_GetPartyManager()->GetOpposition();
    const int32_t ours = player->GetMemberCount();
    const int32_t theirs = rival->GetMemberCount();
    const std::string ourFigure = GUI_Party::PeopleText(ours, population);
    const std::string rivalFigure = GUI_Party::PeopleText(theirs, population);
    const char* key = ourFigure == rivalFigure ? "REPORT_ELECTION_PARTYS_SIMILAR"
                      : theirs < ours          ? "REPORT_ELECTION_PLAYER_BIGGERPARTY"
                                               : "REPORT_ELECTION_OPP_BIGGERPARTY";
    std::string line = GTranslation::GetString(key);
    GTranslation::ReplaceToken(&line, "<RIVALSIZE>", rivalFigure.c_str());
    SCOPED_TRACE("turn " + std::to_string(turn) + ": " + ourFigure + " against " + rivalFigure);
    ASSERT_GE(news->text.size(), line.size()) << news->text;
    EXPECT_EQ(news->text.substr(news->text.size() - line.size()), line) << news->text;
    EXPECT_NE(news->text.find(" " + ourFigure + " "), std::string::npos) << news->text;
    if (ours != theirs && std::abs(ours - theirs) * 10 <= std::max(ours, theirs)) ++withinATenth;
  }
  EXPECT_GT(said, 0);
  EXPECT_GT(withinATenth, 0) << "no quarter put the parties within a tenth of each other";
}

}  // namespace
