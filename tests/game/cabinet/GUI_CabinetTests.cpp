// The cabinet without a screen, on the default game: the post it opens on,
// the places of the posts and panels, the capital option's parts and
// prices, the reshuffle's order, the selected minister's buttons and
// firing (and whom the Dismiss tooltip says a sacking angers), the
// campaign's bar, the candidates' titles, rows and scrolling,
// and hiring (the post it reopens on, and the refusals).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Cabinet.h"
#include "GUI_ControlPanel.h"
#include "GUI_Host.h"
#include "GUI_Minister.h"
#include "GUI_PotentialMinisters.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_SelectedMinister.h"
#include "GUI_TextContainer.h"
#include "GUI_Tooltip.h"
#include "GUI_TopStrip.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_IssueManager.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_Statistics.h"
#include "SIM_VoterType.h"
#include "TestSupport.h"

namespace {

// Drives the cabinet and candidate windows through their static entry points and public members,
// then compares what they show with the simulation's own state. The fixture gives each test a new
// game, and its helpers read the global managers at the moment of the call, so a helper called
// after an action sees the result. The cases of a table run one after another in that same game: a
// case either refills the posts it emptied or hands its vacancies on to the next one. Windows are
// reached through their static PTheWindow pointers, which have to be read again after a call that
// closes or reopens a window.
const char kCapitalOption[] = "OPTIONS_POLITICAL_CAPITAL";
const char kFired[] = "MINISTERS_FIRED_PER_TERM";

// Puts the edges in the order left, top, right, bottom, so that a single EXPECT_EQ compares and
// prints all four of them.
std::vector<int32_t> Box(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// A new default game for every test: firing and hiring cannot be undone.
class CabinetTest : public ::testing::Test {
 protected:
  // A failed ASSERT here leaves SetUp early, and gtest then skips the test body but still runs
  // TearDown. The capital option starts on, so a test that wants it off has to say so.
  void SetUp() override {
    maptest::SuiteGame::Start();
    ASSERT_TRUE(maptest::SuiteGame::started);
    GUI_GetWindowManager();
    Option(true);
  }
  // The windows point at the game's ministers and groups, so the window manager is released while
  // the game still runs.
  void TearDown() override {
    GUI_GetWindowManager()->Release();
    maptest::SuiteGame::Stop();
  }

  static void Option(bool on) {
    maptest::SuiteGame::game->Settings().options[kCapitalOption] = on ? 1.0f : 0.0f;
  }
  // Switching off clears the whole set of mods, not just the one entry that switching on adds.
  static void Campaign(bool on) {
    auto& mods = maptest::SuiteGame::game->Settings().mods;
    if (on)
      mods.insert("stumpora");
    else
      mods.clear();
  }
  static void Points(int32_t points) { SIM_GetPoliticalCapital()->SetPoints(points); }
  static int32_t PointsNow() { return SIM_GetPoliticalCapital()->GetPoints(); }
  // The pointers are borrowed from the manager and keep its order. That order gives the tests
  // their post numbers, and the cabinet's row of posts is checked against it.
  static std::vector<SIM_PolicyGroup*> Groups() {
    std::vector<SIM_PolicyGroup*> groups;
    for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups())
      groups.push_back(group.get());
    return groups;
  }
  // at() throws for an index past the last group, so a game with too few groups fails the test
  // instead of reading beyond the vector.
  static SIM_PolicyGroup* Group(size_t index) { return Groups().at(index); }
  // A snapshot in the manager's order: somebody hired afterwards stays in a vector taken earlier.
  // Callers therefore ask again before each hire, and those that take front() need at least one
  // free minister left.
  static std::vector<SIM_Minister*> Free() {
    std::vector<SIM_Minister*> free;
    for (const auto& minister : SIM_GetMinisters()->GetMinisters())
      if (minister->GetStatus() == SIM_Minister::STATUS_AVAILABLE) free.push_back(minister.get());
    return free;
  }
  // The post's minister leaves it, free again.
  static SIM_Minister* Vacate(size_t index) {
    // The minister is fetched before Reshuffle(), since the post no longer knows them afterwards.
    // The result is null when the post was already vacant. Unlike firing, this leaves the minister
    // available for another post.
    SIM_Minister* minister = Group(index)->GetMinister();
    if (minister) minister->Reshuffle();
    return minister;
  }
  static GUI_Cabinet* Open() {
    GUI_Cabinet::Create();
    return GUI_Cabinet::PTheWindow;
  }
  // Reads the whole log, so a search also finds reports made earlier in the file. Tests have to
  // look for a text that belongs to their own case.
  static std::string Errors() {
    return testsupport::ReadFile(*maptest::SuiteGame::logs / "debug/errors.txt");
  }
  // A grudge counts once even if both of its names match. Callers compare with a count taken
  // beforehand, because upheavals from earlier cases stay in the game.
  static size_t Upheavals() {
    size_t count = 0;
    for (const auto& grudge : SIM_GetGrudgeManager()->GetGrudges())
      if (grudge->GetGUIName() == "Cabinet upheaval" || grudge->GetName() == "cabinet_upheaval")
        ++count;
    return count;
  }
};

// --- The strip hears of it -----------------------------------------------------------------

// What the cabinet changed reaches the strip as the cabinet closes: the
// next-turn button points to a post left empty there.
TEST_F(CabinetTest, ClosingTheCabinetTellsTheStripWhatChangedThere) {
  maptest::EntryRecorder entries;
  GUI_TopStrip::Open();
  GUI_TopStrip* strip = GUI_TopStrip::PTheWindow;
  ASSERT_NE(strip, nullptr);
  strip->Layout(1920);
  // The starting point has to be READY: if the strip already asked for the cabinet, the change
  // expected at the end would prove nothing.
  ASSERT_EQ(strip->PControlPanel->Step, GUI_ControlPanel::STEP_READY);
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(Vacate(0), nullptr);
  // The post is already empty in the simulation, yet the step keeps its old value, which shows
  // that closing the cabinet is what brings the news.
  EXPECT_EQ(strip->PControlPanel->Step, GUI_ControlPanel::STEP_READY) << "not told yet";
  GUI_Cabinet::Close(0);
  EXPECT_EQ(GUI_Cabinet::PTheWindow, nullptr);
  // It must be the same strip object. A strip built anew on closing would show the right step
  // without ever having been told.
  ASSERT_EQ(GUI_TopStrip::PTheWindow, strip);
  EXPECT_EQ(strip->PControlPanel->Step, GUI_ControlPanel::STEP_CABINET);
  GUI_TopStrip::Close();
}

// --- Opening and layout -------------------------------------------------------------------

TEST_F(CabinetTest, TheWindowOpensOnTheFirstVacancyElseOnTheFirstPost) {
  const size_t groups = Groups().size();
  // The cases below use post numbers up to 4.
  ASSERT_GE(groups, 5u);
  for (SIM_PolicyGroup* group : Groups()) ASSERT_NE(group->GetMinister(), nullptr);
  // clang-format off
  const struct { const char* what; std::vector<size_t> vacate; size_t shown; } kCases[] = {
    //                                              vacate   shown
    {"every post filled: the first post",           {},      0},
    {"one post vacant: that post",                  {3},     3},
    {"two vacant: the first of them in order",      {4, 1},  1},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Nothing is refilled between the cases. When the last one runs, post 3 is still empty from
    // the case before, and 4 and 1 join it; 1 is shown because it comes first in the groups'
    // order, although it was vacated last.
    for (size_t k : c.vacate) Vacate(k);
    GUI_Cabinet* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->PSelectedMinister->PGroup, Group(c.shown));
    EXPECT_EQ(window->PCurrentCabinet->Posts.size(), groups);
    for (size_t k = 0; k < groups; ++k)
      EXPECT_EQ(window->PCurrentCabinet->Posts[k]->PGroup, Group(k));
    for (size_t k : c.vacate) {
      // A vacant post keeps its place in the row: the widget is there without a minister, and its
      // capital reads +0.
      EXPECT_EQ(window->PCurrentCabinet->Posts[k]->PMinisterWidget->PMinister, nullptr);
      EXPECT_EQ(window->PCurrentCabinet->Posts[k]->CapitalText, "+0");
    }
  }
}

// LayoutFor and PostRect work from numbers alone, so no window is opened. The panel is 1024 x 768
// and centred: on 1920 x 1080 it starts at (1920 - 1024) / 2 = 448 and (1080 - 768) / 2 = 156, and
// every inner box moves by the same offset. The close button, for example, is at 950 on the small
// screen and at 448 + 950 = 1398 on the large one. Posts are 125 px wide and start 129 px apart,
// so post 6 begins at 28 + 6 * 129 = 802.
TEST_F(CabinetTest, ThePanelsAndPostsTakeTheirPlacesOnTheScreen) {
  // clang-format off
  const struct { const char* what; int32_t w, h; std::vector<int32_t> panel, close, row, selected, button, capital; } kCases[] = {
    {"1920 x 1080", 1920, 1080, {448, 156, 1472, 924}, {1398, 166, 1462, 230}, {458, 166, 1396, 402},
                                {458, 402, 1462, 638}, {760, 643, 1160, 673}, {458, 678, 1462, 914}},
    {"1024 x 768",  1024, 768,  {0, 0, 1024, 768},     {950, 10, 1014, 74},    {10, 10, 948, 246},
                                {10, 246, 1014, 482},   {312, 487, 712, 517},  {10, 522, 1014, 758}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const GUI_Cabinet::Layout l = GUI_Cabinet::LayoutFor(c.w, c.h);
    EXPECT_EQ(Box(l.panel), c.panel);
    EXPECT_EQ(Box(l.close), c.close);
    EXPECT_EQ(Box(l.row), c.row);
    EXPECT_EQ(Box(l.selected), c.selected);
    EXPECT_EQ(Box(l.showPotential), c.button);
    EXPECT_EQ(Box(l.capital), c.capital);
  }
  // The row is cut in seven slots of (938 - 32) / 7 = 129 px; an eighth
  // group would run past the row's right edge.
  const RECT row = {10, 10, 948, 246};
  // clang-format off
  const struct { int32_t index; std::vector<int32_t> rect; } kPosts[] = {
    {0, {28, 10, 153, 206}},
    {1, {157, 10, 282, 206}},
    {6, {802, 10, 927, 206}},
    {7, {931, 10, 1056, 206}},
  };
  // clang-format on
  for (const auto& p : kPosts) EXPECT_EQ(Box(GUI_CurrentCabinet::PostRect(row, p.index)), p.rect);
}

// --- Political capital ---------------------------------------------------------------------

TEST_F(CabinetTest, TheCapitalOptionShowsThePanelAndPricesTheReshuffle) {
  const int32_t cost = cabinet::ReshuffleCost();
  // With a cost of zero, the case that is one point short would set the points to -1.
  ASSERT_GT(cost, 0);
  const std::string reshuffle = GTranslation::GetString("CABINET_RESHUFFLE");
  const std::string priced = reshuffle + " (" + std::to_string(cost) + " " +
                             GTranslation::GetString("CABINET_RESHUFFLE_CAPITAL") + ")";
  // clang-format off
  const struct { const char* what; bool option; int32_t points; bool panel; std::string label; bool enabled; } kCases[] = {
    //                                           option points    panel  label       enabled
    {"on, points equal to the cost",             true,  cost,     true,  priced,     true },
    {"on, one point short",                      true,  cost - 1, true,  priced,     false},
    {"off: no panel, no price, always enabled",  false, 0,        false, reshuffle,  true },
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Option(c.option);
    // Option and points are both set before the window opens, so the case checks what the window
    // shows from the start.
    Points(c.points);
    GUI_Cabinet* window = Open();
    ASSERT_NE(window, nullptr);
    // With the option off there is no panel object at all, so the checks of its texts further down
    // run only when one is expected.
    EXPECT_EQ(window->PCapital != nullptr, c.panel);
    for (GUI_CabinetPost* post : window->PCurrentCabinet->Posts)
      EXPECT_EQ(post->BCapital, c.option);
    EXPECT_EQ(window->PCurrentCabinet->PReshuffleButton->LabelText, c.label);
    // Having exactly the cost is enough and one point less is not. With the option off, even zero
    // points leave the button enabled.
    EXPECT_EQ(window->PCurrentCabinet->PReshuffleButton->BEnabled, c.enabled);
    if (c.panel) {
      EXPECT_EQ(window->PCapital->Current, std::to_string(c.points));
      EXPECT_EQ(window->PCapital->PerTurn,
                std::to_string(SIM_GetPoliticalCapital()->CalcNewPoints()));
      EXPECT_EQ(window->PCapital->Max, std::to_string(SIM_GetPoliticalCapital()->GetMaximum()));
      EXPECT_EQ(window->PCapital->PDescription->TextColour, GUI_Host::TextColourGrey);
    }
  }
}

// --- The reshuffle ---------------------------------------------------------------------------

TEST_F(CabinetTest, AReshuffleEmptiesEveryPostDropsWarningsRunsTheScriptOnceAndPays) {
  // clang-format off
  const struct { const char* what; bool option; int32_t spent; } kCases[] = {
    {"with capital: the cost is paid", true,  cabinet::ReshuffleCost()},
    {"without: nothing is spent",      false, 0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Every post filled again from the free ministers.
    for (SIM_PolicyGroup* group : Groups())
      if (!group->GetMinister()) {
        // The first case leaves every post empty, so the second has to start by filling them.
        // Free() is asked again for each post, since the front minister of the previous call has
        // just been taken.
        ASSERT_TRUE(cabinet::Hire(group, Free().front()));
      }
    Option(c.option);
    // Set after the hires above, so the balance checked at the end differs from 100 by the
    // reshuffle alone.
    Points(100);
    SIM_Minister* warned = Group(0)->GetMinister();
    SIM_GetIssueManager()->AddIssue(warned, ISSUE_MINISTER_LOYALTY);
    // Confirms that the warning was really there, otherwise finding none after the reshuffle would
    // say nothing.
    ASSERT_TRUE(SIM_GetIssueManager()->HasIssueOfType(ISSUE_MINISTER_LOYALTY));
    GUI_Cabinet* window = Open();
    // The first case leaves its own upheaval in the game, so the second expects one more than this
    // count and not exactly one.
    const size_t upheavals = Upheavals();

    // Called directly with 0 and no window, yet the window opened above is expected to follow: the
    // checks below read that same object without opening it again.
    GUI_CurrentCabinet::Reshuffle(0);
    for (SIM_PolicyGroup* group : Groups()) EXPECT_EQ(group->GetMinister(), nullptr);
    // Reshuffled ministers can be hired again, whereas a fired one ends with STATUS_FIRED.
    EXPECT_EQ(warned->GetStatus(), SIM_Minister::STATUS_AVAILABLE);
    EXPECT_FALSE(SIM_GetIssueManager()->HasIssueOfType(ISSUE_MINISTER_LOYALTY));
    EXPECT_EQ(Upheavals(), upheavals + 1);
    EXPECT_EQ(PointsNow(), 100 - c.spent);
    // The open window shows every post vacant at once.
    for (GUI_CabinetPost* post : window->PCurrentCabinet->Posts) {
      EXPECT_EQ(post->PMinister, nullptr);
      EXPECT_EQ(post->PMinisterWidget->PMinister, nullptr);
      EXPECT_EQ(post->CapitalText, "+0");
    }
    EXPECT_EQ(window->PSelectedMinister->PMinister, nullptr);
    EXPECT_TRUE(window->PSelectedMinister->PHireButton->BVisible);
    EXPECT_TRUE(SIM_GetPolicyGroupManager()->IsMinisterJobAvailable());
  }
}

// --- The selected minister -------------------------------------------------------------------

TEST_F(CabinetTest, TheSelectedPostShowsHireWhenVacantAndFireAtItsPrice) {
  // This is the only vacancy, so the window opens on post 2 without being told to.
  Vacate(2);
  GUI_Cabinet* window = Open();
  GUI_SelectedMinister* panel = window->PSelectedMinister;
  ASSERT_EQ(panel->PGroup, Group(2));
  EXPECT_EQ(panel->Title, Group(2)->GetCabinetName());
  EXPECT_TRUE(panel->PHireButton->BVisible);
  EXPECT_TRUE(panel->PHireButton->BEnabled);
  EXPECT_FALSE(panel->PFireButton->BVisible);
  // The unused button is disabled as well as hidden, and both flags are checked because they are
  // separate members.
  EXPECT_FALSE(panel->PFireButton->BEnabled);

  SIM_Minister* minister = Group(0)->GetMinister();
  ASSERT_NE(minister, nullptr);
  const int32_t cost = minister->GetFireCost();
  // A free dismissal would turn the case that is one short into -1 points and leave no real price
  // to test.
  ASSERT_GT(cost, 0);
  const std::string fire = GTranslation::GetString("CABINET_FIRE");
  const std::string priced = fire + " (" + std::to_string(cost) + " " +
                             GTranslation::GetString("CABINET_FIRE_CAPITAL") + ")";
  // clang-format off
  const struct { const char* what; bool option; int32_t points; std::string label; bool enabled; } kCases[] = {
    //                                   option points    label   enabled
    {"at the price: enabled",            true,  cost,     priced, true },
    {"one short: shown but disabled",    true,  cost - 1, priced, false},
    {"without capital: no price",        false, 0,        fire,   true },
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Option(c.option);
    Points(c.points);
    // Each case opens the window again and takes its panel afresh, after the option and the points
    // have changed.
    window = Open();
    panel = window->PSelectedMinister;
    // Post 2 is still vacant, so the window opens there again and has to be moved to a filled post
    // before the fire button can show.
    panel->SetGroup(Group(0));
    EXPECT_EQ(panel->PMinister, minister);
    EXPECT_EQ(panel->Name, minister->GetFullName());
    EXPECT_TRUE(panel->PFireButton->BVisible);
    EXPECT_FALSE(panel->PHireButton->BVisible);
    EXPECT_EQ(panel->PFireButton->LabelText, c.label);
    EXPECT_EQ(panel->PFireButton->BEnabled, c.enabled);
    EXPECT_EQ(panel->BCapital, c.option);
  }
}

// Fires the minister of post 1 twice in each case: the first call has to pay, vacate and count,
// the second finds the post vacant and has to do none of that. The count of dismissals rises
// whether or not capital is in use.
TEST_F(CabinetTest, FiringPaysVacatesRefreshesAndCountsTheDismissal) {
  // clang-format off
  const struct { const char* what; bool option; bool pays; } kCases[] = {
    {"with capital: the price is paid", true,  true },
    {"without: nothing is spent",       false, false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Option(c.option);
    Points(200);
    GUI_Cabinet* window = Open();
    window->SetGroup(Group(1));
    SIM_Minister* minister = Group(1)->GetMinister();
    ASSERT_NE(minister, nullptr);
    // Price and statistic are read before the firing, which takes the minister out of the post and
    // raises the statistic.
    const int32_t cost = minister->GetFireCost();
    const float fired = SIM_GetStatistics()->GetStatistic(kFired);

    // The button handler takes one integer, so the panel travels as its address cast to uintptr_t.
    GUI_SelectedMinister::Fire(reinterpret_cast<uintptr_t>(window->PSelectedMinister));
    EXPECT_EQ(Group(1)->GetMinister(), nullptr);
    // A fired minister is no longer available, so Free() does not offer them when the post is
    // filled again below.
    EXPECT_EQ(minister->GetStatus(), SIM_Minister::STATUS_FIRED);
    EXPECT_EQ(PointsNow(), 200 - (c.pays ? cost : 0));
    EXPECT_FLOAT_EQ(SIM_GetStatistics()->GetStatistic(kFired), fired + 1.0f);
    // The same post again, vacant, with the hire button; the row too.
    EXPECT_EQ(window->PSelectedMinister->PGroup, Group(1));
    EXPECT_EQ(window->PSelectedMinister->PMinister, nullptr);
    EXPECT_TRUE(window->PSelectedMinister->PHireButton->BVisible);
    EXPECT_FALSE(window->PSelectedMinister->PFireButton->BVisible);
    EXPECT_EQ(window->PCurrentCabinet->Posts[1]->PMinister, nullptr);
    // A vacant post has nobody to fire.
    const int32_t before = PointsNow();
    // The same panel is used again, now showing a vacancy; neither the points nor the statistic
    // may move.
    GUI_SelectedMinister::Fire(reinterpret_cast<uintptr_t>(window->PSelectedMinister));
    EXPECT_EQ(PointsNow(), before);
    EXPECT_FLOAT_EQ(SIM_GetStatistics()->GetStatistic(kFired), fired + 1.0f);
    // Filled again for the next case.
    ASSERT_TRUE(cabinet::Hire(Group(1), Free().front()));
  }
}

// The Dismiss button's tooltip names the group the sacking angers, and the
// sacking then leaves its grudge on that very group; a vacant post has no
// Dismiss tooltip.
TEST_F(CabinetTest, TheDismissTooltipNamesTheGroupTheSackingAngers) {
  // Every post is fired and refilled in turn. A fired minister does not become available again, so
  // each round uses up one free minister and the game needs enough of them for all the posts.
  for (size_t post = 0; post < Groups().size(); ++post) {
    SCOPED_TRACE(Group(post)->GetName());
    GUI_Cabinet* window = Open();
    window->SetGroup(Group(post));
    GUI_SelectedMinister* panel = window->PSelectedMinister;
    SIM_Minister* minister = Group(post)->GetMinister();
    ASSERT_NE(minister, nullptr);
    const SIM_VoterType* group = minister->GetSympathyGroup1();
    ASSERT_NE(group, nullptr);
    std::string expected = GTranslation::GetString("CABINET_FIRE_TT");
    GTranslation::ReplaceToken(&expected, "<GROUP>", group->GetGUIName().c_str());
    // If the translation lacked the <GROUP> token, the expected text would name no group and the
    // comparison below could pass without proving anything.
    EXPECT_NE(expected.find(group->GetGUIName()), std::string::npos);
    ASSERT_NE(panel->PFireButton->PTooltip, nullptr);
    EXPECT_EQ(panel->PFireButton->PTooltip->Lines, std::vector<std::string>{expected});

    // The grudge is recognised by its displayed name, which carries the fired minister's full
    // name, so those left by earlier rounds are not taken for this one.
    std::string anger = GTranslation::GetString("MINISTER_FIRED_GRUDGE_NAME");
    GTranslation::ReplaceToken(&anger, "<NAME>", minister->GetFullName().c_str());
    GUI_SelectedMinister::Fire(reinterpret_cast<uintptr_t>(panel));
    std::vector<std::string> angered;
    for (const auto& grudge : SIM_GetGrudgeManager()->GetGrudges())
      if (grudge->GetGUIName() == anger) angered.push_back(grudge->GetTarget());
    // Comparing whole vectors also demands that there is exactly one such grudge. Its target is
    // the group's internal name, while the tooltip shows the display name.
    EXPECT_EQ(angered, std::vector<std::string>{group->GetName()});
    EXPECT_EQ(window->PSelectedMinister->PFireButton->PTooltip, nullptr);
    ASSERT_TRUE(cabinet::Hire(Group(post), Free().front()));
  }
}

TEST_F(CabinetTest, OnlyTheCampaignContentAddsTheCampaignBarAndTallerCards) {
  // clang-format off
  const struct { const char* what; bool campaign; int32_t cardHeight; } kCases[] = {
    {"base game", false, 191},
    {"campaign",  true,  211},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The setting changes before either window is created, and the campaign bar is then looked for
    // in both the selected minister's panel and the cards. The bar makes a card 20 px taller, 211
    // instead of 191.
    Campaign(c.campaign);
    GUI_Cabinet* window = Open();
    EXPECT_EQ(window->PSelectedMinister->PCampaign != nullptr, c.campaign);
    GUI_PotentialMinisters::Create(nullptr);
    GUI_PotentialMinisters* list = GUI_PotentialMinisters::PTheWindow;
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->Cards.empty());
    EXPECT_EQ(list->Cards.front()->PCampaign != nullptr, c.campaign);
    list->ArrangeIcons();
    bool placed = false;
    for (const auto& card : list->Cards) {
      // Only cards that the arrangement has attached to the list have a place on it, so the rest
      // are skipped.
      if (card->PParent != list) continue;
      EXPECT_EQ(card->Rect.bottom - card->Rect.top, c.cardHeight);
      placed = true;
    }
    // Without this, a list that placed no card would pass, since the loop would have skipped them
    // all.
    EXPECT_TRUE(placed);
  }
  Campaign(false);
}

// --- The candidates --------------------------------------------------------------------------

TEST_F(CabinetTest, BrowsingShowsTheFreeMinistersWithoutHireButtons) {
  const std::vector<SIM_Minister*> free = Free();
  ASSERT_FALSE(free.empty());
  // A null group means browsing: there is no post to fill, hence the general title and the cards
  // without hire buttons.
  GUI_PotentialMinisters::Create(nullptr);
  GUI_PotentialMinisters* list = GUI_PotentialMinisters::PTheWindow;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Title, GTranslation::GetString("POTENTIAL_MINISTERS"));
  ASSERT_EQ(list->Cards.size(), free.size());
  for (size_t k = 0; k < free.size(); ++k) {
    EXPECT_EQ(list->Cards[k]->PMinister, free[k]);
    EXPECT_EQ(list->Cards[k]->PHireButton, nullptr);
  }
  // Closing returns to the cabinet.
  GUI_PotentialMinisters::Close(0);
  EXPECT_EQ(GUI_PotentialMinisters::PTheWindow, nullptr);
  // The cabinet was never opened in this test, so closing the list has to create it.
  EXPECT_NE(GUI_Cabinet::PTheWindow, nullptr);
}

// Two cards share a row, so seven need four rows. Three fit whole, which leaves 4 - 3 = 1 step of
// scrolling, and that step drops 1 * 2 = 2 cards and makes card 2 the first. At position 0 all
// seven are placed, not six: the row after the three whole ones is included too.
TEST_F(CabinetTest, SevenCandidatesMakeFourRowsThreeWholeAndAWheelStepSkipsTwo) {
  const RECT panel = {448, 156, 1472, 924};
  // clang-format off
  const struct { const char* what; int32_t cards, height, position; int32_t rows, visible, range; size_t shown; int32_t first; } kCases[] = {
    //                                          cards height pos  rows vis range shown first
    {"seven: four rows, three whole",           7,    191,   0,   4,   3,  1,    7,    0},
    {"one step down skips the first row",       7,    191,   1,   4,   3,  1,    5,    2},
    {"campaign cards: still three whole",       7,    211,   0,   4,   3,  1,    7,    0},
    {"none: nothing to scroll",                 0,    191,   0,   0,   0,  0,    0,    0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const auto a = GUI_PotentialMinisters::ArrangementFor(panel, c.cards, c.height, c.position);
    EXPECT_EQ(a.rows, c.rows);
    EXPECT_EQ(a.visibleRows, c.visible);
    EXPECT_EQ(a.maxScroll, c.range);
    EXPECT_EQ(a.cards.size(), c.shown);
    if (!a.cards.empty()) {
      EXPECT_EQ(a.cards.front().index, c.first);
      EXPECT_EQ(Box(a.cards.front().rect), (std::vector<int32_t>{478, 236, 940, 236 + c.height}));
    }
    if (a.cards.size() > 1) {
      EXPECT_EQ(Box(a.cards[1].rect), (std::vector<int32_t>{950, 236, 1422, 236 + c.height}));
    }
  }

  // On a window: the wheel moves the bar one row, and the cards follow.
  std::vector<SIM_Minister*> free = Free();
  while (free.size() > 7) {
    // Brings the game to exactly seven free ministers, whatever it started with: the surplus gets
    // a status that Free() skips, and any shortage is made up with new ones.
    free.back()->SetStatus(SIM_Minister::STATUS_GONE);
    free.pop_back();
  }
  while (free.size() < 7) free.push_back(SIM_GetMinisters()->GenerateNewMinister());
  // Counts through the manager again, which shows that the generated ministers are registered
  // there and available, and not merely in the local vector.
  ASSERT_EQ(Free().size(), 7u);
  GUI_PotentialMinisters::Create(nullptr);
  GUI_PotentialMinisters* list = GUI_PotentialMinisters::PTheWindow;
  list->ArrangeIcons();
  EXPECT_EQ(list->PScrollBar->MaxScrollPos, 1);
  list->MouseWheelDown();
  // The second step goes beyond the range of 1, so the position has to stop at 1.
  list->MouseWheelDown();
  EXPECT_EQ(list->PScrollBar->ScrollPos, 1);
  list->ArrangeIcons();
  EXPECT_NE(list->Cards[2]->PParent, nullptr);
  // The two cards of the first row are detached from the list once scrolled past, and card 2 now
  // leads.
  EXPECT_EQ(list->Cards[0]->PParent, nullptr);
  EXPECT_EQ(list->Cards[1]->PParent, nullptr);
}

// Hires through a card of the list, as a player would. With post 4 the only vacancy, the hire
// fills the cabinet and it reopens on post 0; with 2 and 5 vacant, filling 2 leaves 5 to be shown.
// Hiring costs no capital.
TEST_F(CabinetTest, HiringFillsThePostAndReopensTheCabinetOnTheNextVacancy) {
  // clang-format off
  const struct { const char* what; std::vector<size_t> vacant; size_t hired; size_t shown; } kCases[] = {
    //                                               vacant   hired shown
    {"the only vacancy: back on the first post",     {4},     4,    0},
    {"another vacancy left: back on that one",       {2, 5},  2,    5},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    for (size_t k : c.vacant) Vacate(k);
    const int32_t points = PointsNow();
    GUI_PotentialMinisters::Create(Group(c.hired));
    GUI_PotentialMinisters* list = GUI_PotentialMinisters::PTheWindow;
    ASSERT_NE(list, nullptr);
    std::string title = GTranslation::GetString("NEW_MINISTER_TITLE");
    // 5 is the length of <JOB>. If the title lacked the token, find() would return npos and
    // replace() would throw, so the test could not pass by accident.
    title.replace(title.find("<JOB>"), 5, Group(c.hired)->GetGUIName());
    EXPECT_EQ(list->Title, title);
    ASSERT_FALSE(list->Cards.empty());
    for (const auto& card : list->Cards) EXPECT_NE(card->PHireButton, nullptr);
    // Remembered before the hire, because the list and its cards go away with it.
    SIM_Minister* chosen = list->Cards.back()->PMinister;

    // The last card is used so that a handler which simply took the first candidate would be
    // caught whenever there are several.
    GUI_PotentialMinister::Hire(reinterpret_cast<uintptr_t>(list->Cards.back().get()));
    EXPECT_EQ(Group(c.hired)->GetMinister(), chosen);
    EXPECT_EQ(chosen->GetCurrentJob(), Group(c.hired));
    EXPECT_EQ(chosen->GetStatus(), SIM_Minister::STATUS_IN_OFFICE);
    EXPECT_EQ(PointsNow(), points);
    EXPECT_EQ(GUI_PotentialMinisters::PTheWindow, nullptr);
    ASSERT_NE(GUI_Cabinet::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Cabinet::PTheWindow->PSelectedMinister->PGroup, Group(c.shown));
    for (size_t k : c.vacant)
      if (k != c.hired) {
        // Fills what the case left vacant, so the next one starts from a full cabinet.
        ASSERT_TRUE(cabinet::Hire(Group(k), Free().front()));
      }
  }
}

// Each case breaks one rule only: a free minister is offered a filled post, then a serving
// minister a vacant one. The texts looked for are the conditions that failed, as the log reports
// them, and they differ, so the first report cannot satisfy the second case.
TEST_F(CabinetTest, HiringIntoAFilledPostOrAServingMinisterIsReportedAndChangesNothing) {
  SIM_Minister* serving = Group(0)->GetMinister();
  SIM_Minister* free = Free().front();
  Vacate(3);
  // clang-format off
  const struct { const char* what; size_t group; SIM_Minister* minister; const char* report; } kCases[] = {
    {"a filled post",       1, free,    "!PHiringGroup->GetMinister()"},
    {"a serving minister",  3, serving, "!pmin->GetCurrentJob()"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_Minister* before = Group(c.group)->GetMinister();
    SIM_PolicyGroup* job = c.minister->GetCurrentJob();
    const SIM_Minister::STATUS status = c.minister->GetStatus();
    GUI_PotentialMinisters::Create(Group(c.group));
    GUI_PotentialMinisters* list = GUI_PotentialMinisters::PTheWindow;
    // The list is called directly, since a list opened for a filled post has no hire button to
    // press.
    list->Hire(c.minister);
    EXPECT_NE(Errors().find(c.report), std::string::npos);
    EXPECT_EQ(Group(c.group)->GetMinister(), before);
    EXPECT_EQ(c.minister->GetCurrentJob(), job);
    EXPECT_EQ(c.minister->GetStatus(), status);
    // The list stays; nothing reopened.
    EXPECT_EQ(GUI_PotentialMinisters::PTheWindow, list);
  }
  // A list for a filled post offers no hire button.
  GUI_PotentialMinisters::Create(Group(1));
  for (const auto& card : GUI_PotentialMinisters::PTheWindow->Cards)
    EXPECT_EQ(card->PHireButton, nullptr);
}

// --- The opener ------------------------------------------------------------------------------

TEST_F(CabinetTest, ClosingForgetsTheWindowAndTheCabinetButtonOpensItAgain) {
  GUI_Cabinet* first = Open();
  ASSERT_NE(first, nullptr);
  // Opening while the cabinet is already open has to leave a window in place; whether it is the
  // same object is not checked.
  GUI_Cabinet::StaticCreate(0);
  EXPECT_NE(GUI_Cabinet::PTheWindow, nullptr);
  GUI_Cabinet::Close(0);
  EXPECT_EQ(GUI_Cabinet::PTheWindow, nullptr);
  // Browsing from the cabinet closes it.
  Open();
  GUI_Cabinet::ShowPotentialMinisters(0);
  EXPECT_EQ(GUI_Cabinet::PTheWindow, nullptr);
  ASSERT_NE(GUI_PotentialMinisters::PTheWindow, nullptr);
  // Browsing carries no post along, so the list has nothing to hire for.
  EXPECT_EQ(GUI_PotentialMinisters::PTheWindow->PHiringGroup, nullptr);
  // The panel's hire button opens the list for its post.
  Vacate(6);
  // Post 6 is the only vacancy, so the cabinet opens on it and the panel already holds the group
  // that the hire button has to pass on.
  Open();
  GUI_SelectedMinister::Hire(
      reinterpret_cast<uintptr_t>(GUI_Cabinet::PTheWindow->PSelectedMinister));
  // The panel belonged to the cabinet that Hire() has just closed, so the post is checked through
  // the list's own pointer instead.
  EXPECT_EQ(GUI_Cabinet::PTheWindow, nullptr);
  ASSERT_NE(GUI_PotentialMinisters::PTheWindow, nullptr);
  EXPECT_EQ(GUI_PotentialMinisters::PTheWindow->PHiringGroup, Group(6));
}

}  // namespace
