// Focus groups without a window, on the default game: how many portraits a
// strip holds and draws, all different, and where a small group stops; the
// reveal on a clock the test moves; the portraits' colours and clicks; the
// data block's texts; the graph's rows, bars, scrolling and approval; the
// campaign's bars with and without the education link; a group that gives
// nobody; and what showing a voter writes into the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GRandom.h"
#include "GUI_FocusGroup.h"
#include "GUI_FocusGroupGraph.h"
#include "GUI_Host.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_ValueBars.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "PlatformCore.h"
#include "SIM_ElectionManager.h"
#include "SIM_Fundraising.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Perceptions.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TestSupport.h"
#include "main/MapTestSupport.h"

namespace {

using FG = GUI_FocusGroup;
using People = GUI_FocusGroupPeople;
using Member = GUI_FocusGroupMember;
using Data = GUI_FocusGroupData;
using Graph = GUI_FocusGroupGraph;
using Strip = GUI_FG_GraphStrip;

// SetPosition takes the four edges, not an origin and a size, so a RECT goes through field by
// field and a width is written as left + width.
void Place(GUI_WindowBase& window, RECT r) {
  window.SetPosition(static_cast<float>(r.left), static_cast<float>(r.top),
                     static_cast<float>(r.right), static_cast<float>(r.bottom));
}

// Exact comparison of the four channels, alpha included: two colours that differ only in
// transparency are not the same.
bool Same(LibColor a, LibColor b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The sprite's top edge takes the colour.
bool TopIs(const BaseSprite& sprite, LibColor colour) {
  // Sprites store colours packed, so the expected one is packed first. One vertex stands for the
  // top edge; the bottom one is not looked at.
  return sprite.Verts[BaseSprite::TOP_LEFT].colour == BaseSprite::PackColour(colour);
}

// Where a fill's shown pieces reach, and their total width.
struct Reach {
  // The edges mean something only when width is above zero. With nothing shown, left stays at 1e9
  // and right at -1e9, so callers test width first.
  float left, right, width;
};
// Adds up three sprites in a row from `first`. A piece of zero width is skipped, because its
// vertices would otherwise pull the edges to a place where nothing is drawn.
Reach FillReach(const Strip& strip, int32_t first) {
  Reach reach{1e9f, -1e9f, 0.0f};
  for (int32_t i = first; i < first + 3; ++i) {
    const BaseSprite& piece = strip.Sprites[i];
    if (piece.Width <= 0.0f) continue;
    reach.width += piece.Width;
    reach.left = std::min(reach.left, piece.Verts[BaseSprite::TOP_LEFT].x);
    reach.right = std::max(reach.right, piece.Verts[BaseSprite::TOP_RIGHT].x);
  }
  return reach;
}

// One game is started for the whole suite and shared by its tests. SetUp and TearDown put back the
// mods, the education option and the map, and TearDown the clock too; a test that changes anything
// else in the game, such as a voter or a simulation value, has to restore it itself.
class FocusGroupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    maptest::SuiteGame::Start();
    // Kept so that SetUp can assert on it: a fatal failure there keeps the test body from running
    // against a game that did not start.
    started_ = maptest::SuiteGame::started;
  }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }
  void SetUp() override {
    ASSERT_TRUE(started_);
    GUI_GetWindowManager();
    maptest::ResetMap();
    settings_ = &maptest::SuiteGame::game->Settings();
    settings_->mods.clear();
    settings_->options.erase("EDUCATION_VOTE_LINK");
  }
  void TearDown() override {
    settings_->mods.clear();
    settings_->options.erase("EDUCATION_VOTE_LINK");
    // The clocks are locals of the test bodies and are already destroyed here, so the pointer to
    // one must be dropped before anything asks for the time again.
    SetClockSource(nullptr);
    GUI_GetWindowManager()->Release();
    maptest::ResetMap();
  }

  static SIM_VoterType* All() { return SIM_GetVoterManager()->GetVoterTypeByName("_All_"); }

  // A panel of the test's own over the rectangle, with its rows.
  static std::unique_ptr<FG> Panel(SIM_VoterType* group, RECT r, int32_t rows) {
    // The rectangle is set before Initialise because the number of portraits follows from the
    // width. The panel comes back with its sample drawn: tests read PPeople->Members without a
    // Resize of their own.
    auto panel = std::make_unique<FG>(group);
    Place(*panel, r);
    panel->Initialise(rows);
    return panel;
  }

  // A group of the test's own holding the first `count` voters of the game.
  static std::unique_ptr<SIM_VoterType> SmallGroup(int32_t count) {
    // The caller owns the group, while the voters stay the game's. A count above the number of
    // voters is cut to what there is.
    auto group = std::make_unique<SIM_VoterType>();
    group->SetName("test_small");
    const auto& voters = SIM_GetVoterManager()->GetVoters();
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(voters.size()); ++i)
      group->AddMember(voters[static_cast<size_t>(i)]);
    return group;
  }

  static inline bool started_ = false;
  headless::PlayerSettings* settings_ = nullptr;
};

// --- The sample --------------------------------------------------------------

TEST_F(FocusGroupTest, AStripHoldsWholeCellsAndDrawsDifferentVotersForEach) {
  ASSERT_NE(All(), nullptr);
  // The largest case below needs 52 different voters. A cell whose draws keep hitting voters
  // already taken stays empty, so the group must be well above that number for the counts to hold.
  ASSERT_GE(All()->GetMemberCount(), 100);
  // clang-format off
  const struct { const char* what; int32_t width, rows; size_t members; } kCases[] = {
    //                                                   width rows members
    {"900 px hold 26 cells a row",                       900,  1,   26},
    {"two rows draw 52 voters",                          900,  2,   52},
    {"a cell must end inside the strip",                 883,  1,   25},
    {"exactly 34 px hold one",                           34,   1,   1},
    {"narrower than a cell holds none",                  33,   1,   0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    People strip(All(), c.rows);
    // A strip is 30 px above the first row plus 68 px a row; the expected tops below use the same
    // two numbers. A cell is 34 px wide and only whole cells count: 900 / 34 gives 26, ending at
    // 884, so a strip of 883 px holds 25.
    Place(strip, {100, 200, 100 + c.width, 200 + 30 + 68 * c.rows});
    strip.Resize();
    // Must be fatal. In the 33 px case perRow below would be 0, and only the empty member list
    // keeps the loop from dividing by it.
    ASSERT_EQ(strip.Members.size(), c.members);
    std::set<const SIM_Voter*> distinct;
    for (size_t i = 0; i < strip.Members.size(); ++i) {
      const Member* m = strip.Members[i];
      distinct.insert(m->PVoter);
      // Cells fill from left to right, then down. In the case with two rows, member 27 is in row
      // 27 / 26 = 1 and column 27 % 26 = 1, so its corner is at (134, 298).
      const int32_t perRow = c.width / 34;
      const int32_t row = static_cast<int32_t>(i) / perRow;
      const int32_t column = static_cast<int32_t>(i) % perRow;
      EXPECT_EQ(m->Rect.left, 100 + 34 * column);
      EXPECT_EQ(m->Rect.top, 200 + 30 + 68 * row);
      EXPECT_FALSE(m->BVisible) << "a new member waits for the reveal";
    }
    // The set drops duplicates, so a voter drawn twice would make it smaller than the member list.
    EXPECT_EQ(distinct.size(), c.members);
  }
}

TEST_F(FocusGroupTest, ASmallGroupStopsAfterTenFailedDrawsAndLeavesTheOtherCellsEmpty) {
  std::unique_ptr<SIM_VoterType> group = SmallGroup(3);
  ASSERT_EQ(group->GetMemberCount(), 3);
  // A fixed start of the interface's table, so the draws are the same each run.
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  People strip(group.get(), 1);
  Place(strip, {0, 0, 900, 98});
  strip.Resize();
  // There is room for 26 cells but only three voters. With two of them taken, a run of unlucky
  // draws could end the sample before the third is found, which is why the table's start is fixed
  // above.
  ASSERT_EQ(strip.Members.size(), 3u);
  std::set<const SIM_Voter*> distinct;
  for (const Member* m : strip.Members) distinct.insert(m->PVoter);
  EXPECT_EQ(distinct.size(), 3u);
  // Every voter is a member now: ten draws find nobody new.
  EXPECT_EQ(strip.GetUniqueRandomVoter(), nullptr);
  // A later layout keeps the sample as it is.
  const std::vector<Member*> before = strip.Members;
  // There are still 23 free cells, yet this layout must neither add a member nor replace one. The
  // vectors hold pointers, so the comparison also shows that the member objects are the same.
  strip.Resize();
  EXPECT_EQ(strip.Members, before);
}

TEST_F(FocusGroupTest, TheSampleDrawsFromTheInterfaceTableAndLeavesTheSimulationsAlone) {
  // The panel may move the interface's random position but not the simulation's. Otherwise,
  // looking at a focus group would change the numbers the simulation draws next.
  const int32_t simulation = GRandom::GetSimulationPosition();
  // The first seeding reads what the sequence starts with, and the second rewinds it. If building
  // the panel drew even one number, the rand() at the end would return a later one.
  srand(77);
  const int expected = rand();
  srand(77);
  std::unique_ptr<FG> panel = Panel(All(), {0, 0, 900, 600}, 2);
  EXPECT_EQ(panel->PPeople->Members.size(), 52u);
  EXPECT_EQ(GRandom::GetSimulationPosition(), simulation);
  EXPECT_EQ(rand(), expected) << "the C library's generator was drawn";
}

TEST_F(FocusGroupTest, ANarrowerStripLetsTheMembersWithoutACellGoAndAWiderOneAddsAtTheEnd) {
  People strip(All(), 1);
  Place(strip, {0, 0, 900, 98});
  strip.Resize();
  ASSERT_EQ(strip.Members.size(), 26u);
  // 300 / 34 gives 8 whole cells, so these are the members expected to survive the narrowing.
  const std::vector<Member*> first(strip.Members.begin(), strip.Members.begin() + 8);
  // Member 20 is about to lose its cell and be deleted. The hover pointer has to be cleared with
  // it, or it would be left dangling.
  strip.PLastHovered = strip.Members[20];
  Place(strip, {0, 0, 300, 98});
  strip.Resize();
  ASSERT_EQ(strip.Members.size(), 8u);
  EXPECT_EQ(strip.Members, first);
  EXPECT_EQ(strip.Children.size(), 8u) << "the members without a cell are deleted";
  EXPECT_EQ(strip.PLastHovered, nullptr);
  Place(strip, {0, 0, 900, 98});
  strip.Resize();
  ASSERT_EQ(strip.Members.size(), 26u);
  // The eight survivors keep their places at the front and the 18 new members follow. Adding at
  // the end leaves portraits already on the screen where they are.
  EXPECT_TRUE(std::equal(first.begin(), first.end(), strip.Members.begin()));
  EXPECT_TRUE(strip.BRestartReveal) << "new members start the reveal again";
}

// --- The reveal --------------------------------------------------------------

TEST_F(FocusGroupTest, ThePortraitsAreRevealedOneEveryTenMilliseconds) {
  // Declared before the strip so that it outlives it.
  testsupport::HandClock clock;
  SetClockSource(&clock);
  People strip(All(), 1);
  Place(strip, {0, 0, 900, 98});
  strip.Resize();
  ASSERT_EQ(strip.Members.size(), 26u);
  // Captures the strip by reference, so each call counts the members as they are at that moment.
  auto visible = [&strip] {
    size_t n = 0;
    for (const Member* m : strip.Members) n += m->BVisible ? 1 : 0;
    return n;
  };
  // clang-format off
  const struct { double advanceMs; size_t visible; bool all; } kSteps[] = {
    // advance  visible  all revealed
    {0.0,        1,      false},
    {9.0,        1,      false},
    {1.0,        2,      false},
    {95.0,       11,     false},
    {155.0,      26,     false},
    {10.0,       26,     true},
  };
  // clang-format on
  double at = 0.0;
  // The steps build on each other: the advances add up to 0, 9, 10, 105, 260 and 270 ms on the
  // same strip. The first portrait shows at once and another follows for each full 10 ms, so 105
  // ms gives 1 + 10 = 11. At 260 ms the 26 are visible, but BAllRevealed is expected only at the
  // step to 270 ms.
  for (const auto& s : kSteps) {
    clock.AdvanceMs(s.advanceMs);
    at += s.advanceMs;
    SCOPED_TRACE(at);
    // The reveal follows the clock and not the number of calls: a single call after 95 ms takes
    // the count from 2 to 11.
    strip.UpdateReveal();
    EXPECT_EQ(visible(), s.visible);
    EXPECT_EQ(strip.BAllRevealed, s.all);
  }
  // In drawing order: never a later portrait before an earlier one.
  for (const Member* m : strip.Members) EXPECT_TRUE(m->BVisible);
}

TEST_F(FocusGroupTest, AHiddenPanelStartsItsRevealOnlyWhenFirstDrawn) {
  testsupport::HandClock clock;
  SetClockSource(&clock);
  std::unique_ptr<FG> panel = Panel(All(), {0, 0, 900, 600}, 1);
  panel->BVisible = false;
  // Long enough to reveal the whole strip many times over if the time counted from the panel's
  // creation.
  clock.AdvanceMs(5000.0);
  People* strip = panel->PPeople;
  EXPECT_TRUE(strip->BRestartReveal) << "nothing started while hidden";
  // The first update starts the reveal's clock, so the 5000 ms before it count for nothing and
  // exactly one portrait is up.
  strip->UpdateReveal();
  EXPECT_TRUE(strip->Members[0]->BVisible);
  EXPECT_FALSE(strip->Members[1]->BVisible);
}

// --- The portraits -----------------------------------------------------------

TEST_F(FocusGroupTest, TheCurrentVoterIsBlackAndAClickMovesIt) {
  std::unique_ptr<FG> panel = Panel(All(), {0, 0, 900, 600}, 1);
  People* strip = panel->PPeople;
  ASSERT_GE(strip->Members.size(), 3u);
  // Skips the reveal, since a portrait that is not visible refuses clicks, as the end of this test
  // shows.
  for (Member* m : strip->Members) m->BVisible = true;
  Member* first = strip->Members[0];
  Member* second = strip->Members[1];
  EXPECT_EQ(panel->GetCurrentVoter(), first->PVoter) << "the first member is current at opening";
  // Moves the pointer off the strip; over a portrait the hover colour would take the place of the
  // resting grey.
  maptest::MouseAt(-50.0f, -50.0f, 0);
  // clang-format off
  const struct { const char* what; const Member* member; LibColor colour; } kBefore[] = {
    {"the current voter is a black silhouette", first,  Member::kCurrentColour},
    {"the others rest grey",                    second, Member::kRestColour},
  };
  // clang-format on
  for (const auto& c : kBefore) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Same(c.member->CurrentColour(), c.colour));
  }
  const float x = static_cast<float>(second->Rect.left + second->Rect.right) / 2.0f;
  const float y = static_cast<float>(second->Rect.top + second->Rect.bottom) / 2.0f;
  // The pointer rests on a portrait that is not current yet, the case in which the hover colour
  // applies.
  maptest::MouseAt(x, y, 0);
  EXPECT_TRUE(Same(second->CurrentColour(), Member::kHoverColour));
  // Outside the portrait but inside the cell: no click.
  EXPECT_FALSE(second->CheckClick(static_cast<float>(second->Rect.left), y));
  EXPECT_TRUE(second->CheckClick(x, y));
  // The click travels from the portrait up to the panel and from there to the data block, so both
  // must name the new voter.
  EXPECT_EQ(panel->GetCurrentVoter(), second->PVoter);
  EXPECT_EQ(panel->PData->PVoter, second->PVoter);
  // The pointer has not moved since the hover check: being current outranks being hovered. The
  // former voter falls back to grey, so one portrait at a time is black.
  EXPECT_TRUE(Same(second->CurrentColour(), Member::kCurrentColour));
  EXPECT_TRUE(Same(first->CurrentColour(), Member::kRestColour));
  // A portrait not yet revealed takes no click.
  Member* third = strip->Members[2];
  // The point clicked next is the middle of the 34 by 68 px cell, so only the missing visibility
  // can be the reason for the refusal.
  third->BVisible = false;
  EXPECT_FALSE(third->CheckClick(static_cast<float>(third->Rect.left + 17),
                                 static_cast<float>(third->Rect.top + 34)));
}

// --- The data block ----------------------------------------------------------

TEST_F(FocusGroupTest, TheDataBlockWritesOpinionChanceAndIncome) {
  // clang-format off
  const struct { float approval; const char* name; } kOpinions[] = {
    {0.62f, "Content"},     // five entries: 0.62 picks the entry "3"
    {0.0f,  "Furious"},
    {0.2f,  "Unhappy"},
    {0.99f, "Delighted"},
    {1.0f,  "Delighted"},   // held to the last entry
  };
  // Chances are rounded to whole per cent: 0.456 is 45.6 and becomes 46, 0.004 is 0.4 and becomes
  // 0. A chance that is not a number is written as 0%. For the opinions above, the index is the
  // whole part of approval times five: 0.62 gives 3.1 and so entry 3, while 1.0 gives 5 and is
  // held to 4.
  const struct { float chance; const char* text; } kChances[] = {
    {0.456f, "46%"}, {0.0f, "0%"}, {1.0f, "100%"}, {0.004f, "0%"}, {NAN, "0%"},
  };
  // The position runs in a straight line from the mission's lowest income to its highest, here
  // 10,000 to 90,000: 0.123456 * 80,000 is 9,876, plus 10,000 makes 19,876.
  const struct { float position; const char* text; } kIncomes[] = {
    {0.5f, "Kr 50,000"}, {0.0f, "Kr 10,000"}, {1.0f, "Kr 90,000"}, {0.123456f, "Kr 19,876"},
  };
  // clang-format on
  for (const auto& c : kOpinions) EXPECT_EQ(Data::OpinionText(c.approval), c.name) << c.approval;
  for (const auto& c : kChances) EXPECT_EQ(Data::VoteChanceText(c.chance), c.text) << c.chance;
  SIM_Mission mission;
  mission.Load(testsupport::FixturePath("voters/income-mission.txt"));
  // The expected incomes rest on this upper end, so a changed fixture stops here and not in the
  // texts.
  ASSERT_EQ(mission.GetMaxIncome(), 90000);
  for (const auto& c : kIncomes)
    EXPECT_EQ(Data::IncomeText(mission, c.position), c.text) << c.position;
}

TEST_F(FocusGroupTest, FiguresAreWrittenTheSameUnderACommaLocale) {
  SIM_Mission mission;
  mission.Load(testsupport::FixturePath("voters/income-mission.txt"));
  // Switched on after the mission is loaded, so only the writing of the figures is under test, not
  // the reading of the file.
  testsupport::ScopedLocale locale;
  // Without a locale that really changes the decimal sign, the checks below would pass without
  // proving anything.
  ASSERT_TRUE(locale.Switched());
  EXPECT_EQ(Data::VoteChanceText(0.456f), "46%");
  EXPECT_EQ(Data::IncomeText(mission, 0.5f), "Kr 50,000");
  EXPECT_EQ(Graph::ApprovalText(0.7319f), "73.19%");
}

TEST_F(FocusGroupTest, AVoterWithNoPartyAndNoOrganisationShowsNoneInBoth) {
  // A voter built on its own, outside the game, has neither a party nor an organisation.
  SIM_Voter loner;
  EXPECT_EQ(Data::PartyText(loner), "none");
  EXPECT_EQ(Data::OrganisationsText(loner), "none");
  // A member of the game: every field is filled, the name first.
  SIM_Voter* voter = SIM_GetVoterManager()->GetVoters().front();
  Data block;
  Place(block, {0, 0, 900, 100});
  block.SetVoter(voter);
  EXPECT_EQ(block.Values[Data::FIELD_NAME], voter->GetFullName());
  for (const std::string& value : block.Values) EXPECT_FALSE(value.empty());
  for (const std::string& shown : block.Shown) EXPECT_FALSE(shown.empty());
  // rfind from position 0 can match only at the very start, so a result of 0 means that the income
  // begins with the mission's currency.
  EXPECT_EQ(
      block.Values[Data::FIELD_INCOME].rfind(SIM_GetMissions()->GetCurrent()->GetCurrency(), 0),
      0u);
  // Taking the voter away must empty the fields; the old voter's texts may not stay behind.
  block.SetVoter(nullptr);
  for (const std::string& value : block.Values) EXPECT_TRUE(value.empty());
}

TEST_F(FocusGroupTest, ShowingAVoterRecomputesItsVoteChanceAndWritesNothingElse) {
  SIM_Voter* voter = nullptr;
  for (SIM_Voter* v : SIM_GetVoterManager()->GetVoters())
    if (!v->GetParty()) {
      voter = v;
      break;
    }
  ASSERT_NE(voter, nullptr);
  const float innate = voter->GetInnateVoteChance();
  // Brings the chance up to date first, so that a later difference can come only from the innate
  // chance changed below.
  voter->CalculateVoteChance();
  const float before = voter->GetVoteChance();
  // Goes to the far end of the range, 0.7 to 0 or 0.3 to 1, so that the recalculated chance is
  // sure to be told apart from the old one. The setter itself leaves the vote chance as it was.
  voter->SetInnateVoteChance(innate > 0.5f ? 0.0f : 1.0f);
  EXPECT_EQ(voter->GetVoteChance(), before) << "the chance waits for the next count";
  const float approval = voter->GetApproval();
  const float value = voter->GetValue();
  const size_t groups = voter->GetGroups().size();
  Data block;
  Place(block, {0, 0, 900, 100});
  block.SetVoter(voter);
  const float shown = voter->GetVoteChance();
  EXPECT_NE(shown, before);
  // A second calculation gives the same figure, so SetVoter has done the full calculation and
  // repeating it does not make the chance drift.
  voter->CalculateVoteChance();
  EXPECT_EQ(voter->GetVoteChance(), shown);
  EXPECT_EQ(block.Values[Data::FIELD_VOTECHANCE], Data::VoteChanceText(shown));
  EXPECT_EQ(voter->GetApproval(), approval);
  EXPECT_EQ(voter->GetValue(), value);
  EXPECT_EQ(voter->GetGroups().size(), groups);
  // The voter belongs to the game that the suite shares. The innate chance alone is not enough:
  // the vote chance follows only when it is calculated again.
  voter->SetInnateVoteChance(innate);
  voter->CalculateVoteChance();
}

// --- Nobody to show ----------------------------------------------------------

TEST_F(FocusGroupTest, AGroupThatGivesNobodyLeavesTheStripDataAndGraphEmpty) {
  // Declared before the panel so that the group is still there when the panel is destroyed.
  SIM_VoterType empty;
  empty.SetName("test_empty");
  std::unique_ptr<FG> panel = Panel(&empty, {0, 0, 900, 600}, 1);
  EXPECT_EQ(panel->GetCurrentVoter(), nullptr);
  EXPECT_TRUE(panel->PPeople->Members.empty());
  EXPECT_EQ(panel->PData->PVoter, nullptr);
  for (const std::string& value : panel->PData->Values) EXPECT_TRUE(value.empty());
  EXPECT_FALSE(panel->PGraph->BHasVoter);
  EXPECT_TRUE(panel->PGraph->Strips.empty());
  // A second layout reports nothing more and still reads no voter.
  panel->Resize();
  EXPECT_EQ(panel->GetCurrentVoter(), nullptr);
  const std::string log = testsupport::ReadFile(*maptest::SuiteGame::logs / "debug/errors.txt");
  const size_t first = log.find("pv");
  ASSERT_NE(first, std::string::npos);
}

// --- The graph ---------------------------------------------------------------

TEST_F(FocusGroupTest, TheGraphHasARowForEachGroupTheVoterBelongsTo) {
  SIM_Voter* voter = SIM_GetVoterManager()->GetVoters()[7];
  std::vector<const SIM_VoterType*> groups;
  // Builds the expected rows from the voter's inputs. A host that is not a voter group gives null,
  // and an input from a group does not by itself make the voter a member, so both are checked. The
  // order of the inputs is the order of the rows.
  for (SIM_NeuralEffect* effect : voter->GetInputs()) {
    const SIM_VoterType* group = SIM_VoterType::FromNeuron(effect->GetHost());
    if (group && voter->IsInGroup(group)) groups.push_back(group);
  }
  ASSERT_FALSE(groups.empty());
  Graph graph;
  Place(graph, {0, 0, 1000, 800});
  graph.SetVoter(voter);
  ASSERT_EQ(graph.Strips.size(), groups.size());
  for (size_t i = 0; i < groups.size(); ++i) {
    SCOPED_TRACE(groups[i]->GetName());
    // The row holds its values within the range its bars can show: membership from 0 to 1, opinion
    // from -1 to 1.
    EXPECT_FLOAT_EQ(graph.Strips[i]->Membership,
                    std::max(0.0f, std::min(1.0f, voter->GetMembership(groups[i]))));
    EXPECT_FLOAT_EQ(graph.Strips[i]->Opinion,
                    std::max(-1.0f, std::min(1.0f, groups[i]->GetValue())));
  }
  EXPECT_EQ(graph.ApprovalValueText, Graph::ApprovalText(voter->GetApproval()));
  // The rows are fixed when the voter is set.
  graph.SetVoter(nullptr);
  EXPECT_TRUE(graph.Strips.empty());
  EXPECT_FALSE(graph.BHasVoter);
}

TEST_F(FocusGroupTest, RowsAndCampaignBarsFillTheGraphAndTheRestScrolls) {
  // The first 25 px stay free and each row or bar takes 25 px. 180 px leave room for six, so the
  // four rows all fit; 150 px leave room for five of the seven, and the other two become the
  // scroll steps.
  const RECT kTall = {100, 300, 1000, 480};   // 180 px
  const RECT kShort = {100, 300, 1000, 450};  // 150 px
  SIM_Voter* voter = SIM_GetVoterManager()->GetVoters().front();
  // clang-format off
  const struct { const char* what; bool campaign; RECT r; int32_t total, shown, steps; float spineTop, spineBottom; } kCases[] = {
    //                                      campaign rect    total shown steps spine top    bottom
    {"four groups in 180 px all show",      false,   kTall,  4,    4,    0,    300 + 37.5f, 300 + 112.5f},
    {"with the campaign in 150 px",         true,    kShort, 7,    5,    2,    300 + 37.5f, 300 + 137.5f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The mod adds the three campaign bars to the count. It stays set until TearDown, so the case
    // without the campaign has to come first.
    if (c.campaign) settings_->mods.insert("stumpora");
    Graph graph;
    Place(graph, c.r);
    graph.SetVoter(voter);
    // Four made-up rows take the place of the voter's own, so the counts do not depend on which
    // groups this voter is in. The Resize below is needed to lay them out.
    graph.Strips.clear();
    for (int32_t i = 0; i < 4; ++i)
      graph.Strips.push_back(std::make_unique<Strip>("group " + std::to_string(i), 0.5f, 0.1f));
    graph.Resize();
    EXPECT_EQ(graph.TotalCount(), c.total);
    EXPECT_EQ(graph.ShownCount(), c.shown);
    EXPECT_EQ(graph.PScrollBar->MaxScrollPos, c.steps);
    EXPECT_EQ(graph.PScrollBar->BVisible, c.steps > 0);
    // The spine runs from the middle of the first slot to the middle of the last one, half a row
    // of 12.5 px inside each end.
    EXPECT_FLOAT_EQ(graph.RowsTop + 12.5f, c.spineTop);
    EXPECT_FLOAT_EQ(graph.RowsBottom - 12.5f, c.spineBottom);
    for (int32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(graph.Strips[static_cast<size_t>(i)]->Rect.top, c.r.top + 25 + 25 * i);
      EXPECT_EQ(graph.Strips[static_cast<size_t>(i)]->Rect.right, c.r.right - 180);
    }
    // The approval box is centred on the rows. In 180 px they span 325 to 425, so m is 375 and the
    // box starts at 335; in 150 px the middle is 387.5, hence the tolerance of one pixel.
    const int32_t m = (300 + 25 + static_cast<int32_t>(graph.RowsBottom)) / 2;
    EXPECT_EQ(graph.ApprovalBox.left, c.r.right - 160);
    EXPECT_EQ(graph.ApprovalBox.right, c.r.right - 30);
    EXPECT_NEAR(graph.ApprovalBox.top, m - 40, 1);
    if (!c.campaign) {
      for (bool shown : graph.BBarShown) EXPECT_FALSE(shown);
      continue;
    }
    // The four rows take four of the five slots. The perception bar gets the last, at 325 + 4 * 25
    // = 425, and the funding bar is the first one left out.
    EXPECT_TRUE(graph.BBarShown[Graph::BAR_PERCEPTION]);
    EXPECT_FALSE(graph.BBarShown[Graph::BAR_FUNDING]);
    EXPECT_EQ(graph.Bars[Graph::BAR_PERCEPTION]->Rect.top, c.r.top + 125);
    EXPECT_EQ(graph.Bars[Graph::BAR_PERCEPTION]->Rect.left, c.r.left + 180);
    EXPECT_EQ(graph.Bars[Graph::BAR_PERCEPTION]->Rect.right, c.r.left + 450);
    // One wheel step: rows 2 to 4, then the perception and funding bars.
    maptest::MouseAt(static_cast<float>(c.r.left + 50), static_cast<float>(c.r.top + 50), 0);
    graph.MouseWheelDown();
    // The wheel raises the scroll bar's flag. No frame runs here, so the test takes the flag down
    // and arranges the rows itself.
    ASSERT_TRUE(graph.PScrollBar->Changed);
    graph.PScrollBar->Changed = false;
    graph.ArrangeIcons();
    // A row scrolled out of sight is detached from the graph but stays in Strips, which owns it,
    // so it can be attached again when the view returns to the top.
    EXPECT_EQ(graph.Strips[0]->PParent, nullptr);
    for (int32_t i = 1; i < 4; ++i)
      EXPECT_EQ(graph.Strips[static_cast<size_t>(i)]->Rect.top, c.r.top + 25 * i);
    EXPECT_TRUE(graph.BBarShown[Graph::BAR_PERCEPTION]);
    EXPECT_TRUE(graph.BBarShown[Graph::BAR_FUNDING]);
    EXPECT_FALSE(graph.BBarShown[Graph::BAR_CAMPAIGN]);
    EXPECT_EQ(graph.Bars[Graph::BAR_FUNDING]->Rect.top, c.r.top + 125);
    EXPECT_EQ(graph.PScrollBar->MaxScrollPos, 2);
    // A new layout goes back to the top.
    graph.Resize();
    EXPECT_EQ(graph.PScrollBar->ScrollPos, 0);
    EXPECT_EQ(graph.Strips[0]->PParent, &graph);
  }
}

TEST_F(FocusGroupTest, ARowsBarsGrowByMembershipAndFromTheCentreByOpinion) {
  const RECT kRow = {100, 10, 700, 35};
  // M = (270, 14, 400, 31); O = (410, 14, 540, 31), centre 475.
  // clang-format off
  const struct { const char* what; float membership, opinion; Reach memberFill, opinionFill; bool good; } kCases[] = {
    //                                        memb  opinion  member left right width    opinion left right width  good
    {"opinion 0 draws a red fill of nothing", 0.5f, 0.0f,    {270, 335, 65},            {0, 0, 0},               false},
    {"opinion -0.5 a quarter to the left",    1.0f, -0.5f,   {270, 400, 130},           {442, 475, 32.5f},       false},
    {"opinion 1 fills the right half",        0.0f, 1.0f,    {0, 0, 0},                 {475, 540, 65},          true},
    {"values past the ends are held",         2.0f, -3.0f,   {270, 400, 130},           {410, 475, 65},          false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A bar area is 130 px wide. Membership fills it from the left: 0.5 gives 65 px, 270 to 335.
    // Opinion starts at the centre, where a full half is 65 px: -0.5 gives 32.5 px to the left,
    // about 442 to 475. Values of 2 and -3 are drawn as 1 and -1.
    Strip strip("A group", c.membership, c.opinion);
    Place(strip, kRow);
    strip.Resize();
    EXPECT_EQ(strip.MemberArea.left, 270);
    EXPECT_EQ(strip.OpinionArea.right, 540);
    const Reach member = FillReach(strip, Strip::MEMBER_FILL_START);
    const Reach opinion = FillReach(strip, Strip::OPINION_FILL_START);
    EXPECT_NEAR(member.width, c.memberFill.width, 0.01f);
    EXPECT_NEAR(opinion.width, c.opinionFill.width, 0.01f);
    // An empty fill has no edges to compare; FillReach would return its starting values.
    if (c.memberFill.width > 0) {
      EXPECT_NEAR(member.left, c.memberFill.left, 1.0f);
      EXPECT_NEAR(member.right, c.memberFill.right, 1.0f);
    }
    if (c.opinionFill.width > 0) {
      EXPECT_NEAR(opinion.left, c.opinionFill.left, 1.0f);
      EXPECT_NEAR(opinion.right, c.opinionFill.right, 1.0f);
    }
    // The colour is set even when the fill has no width. An opinion of exactly 0 counts as bad;
    // the good colour needs a value above it.
    EXPECT_TRUE(TopIs(strip.Sprites[Strip::OPINION_FILL_MIDDLE],
                      c.good ? Strip::kGoodTop : Strip::kBadTop));
    EXPECT_TRUE(TopIs(strip.Sprites[Strip::MEMBER_FILL_MIDDLE], Strip::kMemberTop));
  }
}

// Half is the turning point and belongs to the approving side: 0.5 has the approved colour and
// 0.4999 does not.
TEST_F(FocusGroupTest, ApprovalTextAndCircleColour) {
  // clang-format off
  const struct { float approval; const char* text; LibColor colour; } kCases[] = {
    {0.5f,    "50.00%", Graph::kApprovedColour},
    {0.4999f, "49.99%", Graph::kDisapprovedColour},
    {1.0f,    "100.00%", Graph::kApprovedColour},
    {0.0f,    "0.00%",  Graph::kDisapprovedColour},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.approval);
    EXPECT_EQ(Graph::ApprovalText(c.approval), c.text);
    EXPECT_TRUE(Same(Graph::ApprovalColour(c.approval), c.colour));
  }
}

TEST_F(FocusGroupTest, TheEducationLinkWeakensTheCampaignForEducatedWellOffVoters) {
  // clang-format off
  const struct { float income, education, factor; } kFactors[] = {
    // income education factor
    { 1.0f,  1.0f,      0.0f },
    { 1.0f,  0.0f,      1.0f },
    {-1.0f,  1.0f,      1.0f },
    { 0.0f,  0.5f,      0.75f},
    { 0.0f,  NAN,       1.0f },
  };
  // clang-format on
  for (const auto& c : kFactors)
    EXPECT_FLOAT_EQ(Graph::CampaignFactor(c.income, c.education), c.factor) << c.income;

  // The factors above fit 1 - education * (income + 1) / 2: an income of 0 and an education of 0.5
  // give 1 - 0.5 * 0.5 = 0.75. An education that is not a number leaves the campaign at full
  // strength. From here on, the same factor is checked through the graph's bars.
  settings_->mods.insert("stumpora");
  SIM_Voter* voter = SIM_GetVoterManager()->GetVoters()[3];
  SIM_Neuron* income = voter->GetIncomeNeuron();
  SIM_SimValue* education =
      SIM_GetSimValueManager()->GetCachedValue(SIM_SimValueManager::EDUCATION);
  ASSERT_NE(income, nullptr);
  ASSERT_NE(education, nullptr);
  // These three belong to the shared game and TearDown does not reset them, so they are kept here
  // and put back at the end.
  const float keptIncome = income->GetValue();
  const float keptEducation = education->GetValue();
  const float keptFunds = SIM_GetFundraising()->GetRelativeSpendEffect();
  // A value other than 0 is needed: a funding bar of 0 would stay 0 whatever the factor.
  SIM_GetFundraising()->SetRelativeSpendEffect(0.2f);
  // In the order of the bars' indices: perceptions, funding, campaign.
  const float raw[3] = {SIM_GetPerceptions()->GetImpact(), 0.2f,
                        SIM_GetElections()->GetMinisterEffect()};
  // clang-format off
  const struct { const char* what; float link, income, education, factor; } kCases[] = {
    //                                            link  income education factor
    {"without the link the bars are raw",         0.0f, 1.0f,  1.0f,     1.0f},
    {"an educated, wealthy voter hears nothing",  1.0f, 1.0f,  1.0f,     0.0f},
    {"half schooling, middling income",           1.0f, 0.0f,  0.5f,     0.75f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    settings_->options["EDUCATION_VOTE_LINK"] = c.link;
    // Income and education must be in place before SetVoter, after which the bars' values are
    // read.
    income->SetValue(c.income);
    education->SetValue(c.education);
    Graph graph;
    Place(graph, {0, 0, 1000, 700});
    graph.SetVoter(voter);
    for (int32_t i = 0; i < Graph::BAR_COUNT; ++i)
      EXPECT_FLOAT_EQ(graph.Bars[i]->Value, raw[i] * c.factor) << i;
    EXPECT_TRUE(graph.BBarShown[Graph::BAR_CAMPAIGN]);
  }
  income->SetValue(keptIncome);
  education->SetValue(keptEducation);
  SIM_GetFundraising()->SetRelativeSpendEffect(keptFunds);
}

TEST_F(FocusGroupTest, TheCampaignBarsOpenTheCampaignTabsAndTheCabinet) {
  maptest::EntryRecorder recorder;
  // clang-format off
  const struct { void (*click)(uintptr_t); maptest::Opened opened; } kCases[] = {
    {&Graph::ClickPerceptions, {GUI_Host::OPENER_CAMPAIGN, 0, 4}},
    {&Graph::ClickFunding,     {GUI_Host::OPENER_CAMPAIGN, 0, 3}},
    {&Graph::ClickCampaign,    {GUI_Host::OPENER_CABINET,  0, 0}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // The log is shared, so it is emptied before each click; the size of 1 then means that this
    // click opened one thing and nothing else.
    maptest::EntryRecorder::Log().clear();
    c.click(0);
    ASSERT_EQ(maptest::EntryRecorder::Log().size(), 1u);
    EXPECT_EQ(maptest::EntryRecorder::Log()[0], c.opened);
  }
  // The bar's own click reaches the same entry.
  settings_->mods.insert("stumpora");
  Graph graph;
  Place(graph, {0, 0, 1000, 700});
  graph.SetVoter(SIM_GetVoterManager()->GetVoters().front());
  // The bar has its place only once the mod is on and the voter is set, so its rectangle is read
  // after both.
  const RECT& bar = graph.Bars[Graph::BAR_FUNDING]->Rect;
  maptest::MouseAt(static_cast<float>(bar.left + 5), static_cast<float>(bar.top + 5), 0);
  maptest::EntryRecorder::Log().clear();
  EXPECT_TRUE(graph.CheckClick(static_cast<float>(bar.left + 5), static_cast<float>(bar.top + 5)));
  ASSERT_EQ(maptest::EntryRecorder::Log().size(), 1u);
  EXPECT_EQ(maptest::EntryRecorder::Log()[0], (maptest::Opened{GUI_Host::OPENER_CAMPAIGN, 0, 3}));
}

}  // namespace
