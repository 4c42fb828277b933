// The voter-group window without a window on screen: the frame's size on
// wide, narrow, short and tall screens and how it grows with the effects
// shown; the summary's parts and its row of panels in thirds; the share
// text's head count in 64 bits and the C locale; which list each tab shows
// for the ideology groups and the incomes; the pressure-group rows, their
// threat bars and scrolling; the donor cards; and the window on the
// default game, opened through its entry, closed by an effect row.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "APP_Input.h"
#include "GUI_EffectStrip.h"
#include "GUI_EffectsList.h"
#include "GUI_FocusGroup.h"
#include "GUI_Graphs.h"
#include "GUI_Game.h"
#include "GUI_Host.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Transitions.h"
#include "GUI_VoterDetails.h"
#include "GUI_VoterPanels.h"
#include "GUI_WindowManager.h"
#include "MainScreens.h"
#include "RectExpect.h"
#include "SIM_Fundraising.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TestSupport.h"
#include "VotersScreens.h"

namespace {

using W = GUI_VoterDetails;
using Summary = GUI_VoterDetailsSummary;

// --- Sizes and places ------------------------------------------------------------------

TEST(VoterWindowLayoutTest, TheFrameGrowsARowAnEffectPastSevenOnlyOnTallScreens) {
  // clang-format off
  const struct { int32_t screenHeight; bool tied; int32_t effects; int32_t height; } kCases[] = {
    {1024, true,  12, 909},   // 749 + 5 x 32
    {1024, true,  15, 941},   // the campaign's three more: stops once past 924
    {1024, true,  40, 941},
    {1024, false, 40, 945},   // from 689 it stops at 945
    {1024, true,   7, 749},
    {1024, true,   8, 781},
    {1023, true,  40, 749},   // a short screen never grows
    {768,  false, 40, 689},
    {1024, false,  0, 689},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.screenHeight << " high, " << c.effects << " effects");
    // The height starts at 749 for a group with ties and at 689 without, and grows in steps of 32.
    // The limit is tested before a step is added, so the last step may overshoot 924: with ties
    // 909 is still under it and one more row gives 941, and without ties 913 leads to 945. A
    // change to the step or the limit moves these end values.
    EXPECT_EQ(W::FrameHeight(c.screenHeight, c.tied, c.effects), c.height);
  }
}

TEST(VoterWindowLayoutTest, EveryPartStandsInTheFrameCentredOnTheScreen) {
  // clang-format off
  const struct { int32_t w, h; bool tied; int32_t effects; RECT frame; } kCases[] = {
    {1280, 1024, true,  12, {20, 58, 1260, 967}},
    {1280, 1024, true,  15, {20, 42, 1260, 983}},
    {1024, 768,  true,  30, {0, 10, 1024, 759}},    // 1024 wide, never growing
    {1279, 1024, false, 0,  {127, 168, 1151, 857}}, // a donor alone keeps 689
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    // Centring subtracts whole halves. For 1279 x 1024 the left edge is 639 - 512 = 127, and the
    // top for a height of 689 is 512 - 344 = 168. A screen 1280 wide gets a frame of 1240, while
    // 1279 falls back to 1024, so the last case sits one pixel below that switch.
    const W::Layout l = W::LayoutFor(c.w, c.h, c.tied, c.effects);
    const RECT& f = l.frame;
    EXPECT_RECT(f, c.frame);
    EXPECT_RECT(l.header, {f.left, f.top, f.right, f.top + 175});
    EXPECT_RECT(l.body, {f.left + 110, f.top + 175, f.right, f.bottom});
    EXPECT_RECT(l.closeButton, {f.right - 74, f.top + 10, f.right - 10, f.top + 74});
    EXPECT_RECT(l.summaryTab, {f.right - 424, f.top + 10, f.right - 254, f.top + 40});
    EXPECT_RECT(l.focusTab, {f.right - 244, f.top + 10, f.right - 84, f.top + 40});
    EXPECT_RECT(l.description, {f.left + 10, f.top + 54, f.right - 84, f.top + 165});
    EXPECT_RECT(l.summary, {f.left + 10, f.top + 175, f.right - 20, f.bottom - 20});
    EXPECT_RECT(l.focusGroup, {f.left + 256, f.top + 175, f.right - 20, f.bottom - 20});
    EXPECT_FLOAT_EQ(l.pictureX, static_cast<float>(f.left + 128));
    // The picture hangs on the middle of the screen and not on the frame, so on a screen 1024 high
    // it stays at 582 whether the frame is 909 or 941 tall.
    EXPECT_FLOAT_EQ(l.pictureY, static_cast<float>(c.h / 2 + 70));
  }
}

TEST(VoterWindowLayoutTest, ThePanelsShareTheListsWidthInThirds) {
  // This is the summary rectangle of the 1280 x 1024 frame with 12 effects from the test above: 20
  // + 10, 58 + 175, 1260 - 20 and 967 - 20.
  const RECT s = {30, 233, 1240, 947};
  // clang-format off
  const struct { int32_t count; int32_t listBottom; std::vector<RECT> panels; } kCases[] = {
    {0, 927, {}},
    {1, 867, {{306, 877, 1240, 947}}},
    {2, 867, {{306, 877, 763, 947}, {773, 877, 1240, 947}}},
    {3, 867, {{306, 877, 607, 947}, {617, 877, 918, 947}, {928, 877, 1239, 947}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.count);
    // The list is 934 wide, and that width divided by the count, cut to whole pixels, is the
    // distance from one panel to the next. The 10-pixel gap comes off every panel but the last.
    // With three panels the step is 311: the first ends at 306 + 311 - 10 = 607 and the last at
    // 928 + 311 = 1239, one pixel short of the list's edge because of the cut. With no panel the
    // list takes over their row and ends at 927 instead of 867.
    const Summary::Layout l = Summary::LayoutFor(s, c.count);
    EXPECT_RECT(l.graph, {840, 253, 1240, 453});
    EXPECT_RECT(l.effects, {306, 453, 1240, c.listBottom});
    EXPECT_RECT(l.info, {306, 253, 830, 443});
    ASSERT_EQ(l.panelCount, static_cast<int32_t>(c.panels.size()));
    for (size_t k = 0; k < c.panels.size(); ++k) EXPECT_RECT(l.panels[k], c.panels[k]);
  }
}

TEST(VoterWindowLayoutTest, TheGraphsButtonsSplitItsTopAndThePlotKeepsWholeTens) {
  RECT buttons[3];
  RECT plot;
  // The buttons share 380 pixels, which three does not divide. Their edges are taken from the
  // running total and then cut, 850 + 126.67 to 976 and 850 + 253.33 to 1103, so neighbours share
  // an edge and the last one still ends at 1230. Adding up a cut width of 126 would leave it two
  // pixels short.
  GUI_VoterDetailsGraph::LayoutFor({840, 253, 1240, 453}, buttons, &plot);
  EXPECT_RECT(buttons[0], {850, 253, 976, 283});
  EXPECT_RECT(buttons[1], {976, 253, 1103, 283});
  EXPECT_RECT(buttons[2], {1103, 253, 1230, 283});
  EXPECT_RECT(plot, {850, 283, 1230, 443});  // 380 x 160
  // A size that is no multiple of ten: the margins leave 387 pixels across, and the plot takes 380
  // of them.
  GUI_VoterDetailsGraph::LayoutFor({0, 0, 407, 208}, buttons, &plot);
  EXPECT_EQ(plot.right - plot.left, 380);
  EXPECT_EQ(plot.bottom - plot.top, 170);
}

// --- Texts -----------------------------------------------------------------------------

TEST(VoterWindowTextTest, TheHeadCountIsCountedIn64BitsAndWrittenInTheCLocale) {
  // clang-format off
  const struct { int32_t members; float population; const char* text; } kCases[] = {
    {300,  1200.0f,    "15.00% (360,000)"},
    {1,    1200.4f,    "0.05% (1,200)"},
    {1,    1200.5f,    "0.05% (1,201)"},      // rounded, not cut
    {2000, 4500000.0f, "100.00% (9,000,000,000)"},  // past 32 bits
    {0,    1200.0f,    "0.00% (0)"},
  };
  // clang-format on
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // A null result means that the machine lacks this locale. The cases then run under the locale
  // already set, and the failure message leaves out the decimal comma so that it does not mislead.
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // The share is the members out of 2000 and the count is the members times the population each
    // one stands for: 300 of 2000 is 15.00%, and 300 x 1200 is 360,000. A float holds 1200.5
    // exactly, so that case is a true tie and goes up to 1,201.
    EXPECT_EQ(Summary::ShareText(c.members, 2000, c.population), c.text)
        << (comma ? "under a decimal comma" : "");
  }
  // The locale belongs to the whole process, so it has to go back before other tests format
  // numbers. The old name was copied into a string because a later setlocale call may overwrite
  // the text its pointer led to.
  std::setlocale(LC_NUMERIC, before.c_str());
  // With an electorate of zero the share is written as zero instead of being divided, while the
  // head count, 5 x 10, is still worked out.
  EXPECT_EQ(Summary::ShareText(5, 0, 10.0f), "0.00% (50)") << "no electorate divides nothing";
}

// --- Pressure groups and donors --------------------------------------------------------

TEST(VoterPanelsTest, FiveGroupsInSeventyPixelsShowTwoAndScrollThree) {
  const RECT panel = {100, 500, 400, 570};
  // clang-format off
  const struct { int32_t rows, pos; std::vector<int32_t> shown; int32_t maxScroll; bool bar; } kCases[] = {
    {5, 0, {0, 1}, 3, true},
    {5, 1, {1, 2}, 3, true},   // a wheel step shifts the list by one row
    {5, 3, {3, 4}, 3, true},
    {2, 0, {0, 1}, 0, false},
    {0, 0, {},     0, false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows from " << c.pos);
    // The rows start 24 pixels below the panel's top, which leaves 46 of the 70, enough for two
    // rows of 20. The furthest scroll is therefore 5 - 2 = 3, the position that brings the last
    // row to the bottom.
    const GUI_VoterIntel::Arrangement a = GUI_VoterIntel::ArrangementFor(panel, c.rows, c.pos);
    EXPECT_EQ(a.shown, c.shown);
    EXPECT_EQ(a.maxScroll, c.maxScroll);
    EXPECT_EQ(a.scrollBar, c.bar);
    for (size_t k = 0; k < a.rects.size(); ++k) {
      const int32_t top = 524 + 20 * static_cast<int32_t>(k);
      // The right edge stays 25 pixels inside the panel even in the case without a scroll bar, so
      // rows keep their width when the bar comes or goes.
      EXPECT_RECT(a.rects[k], {110, top, 375, top + 20});
    }
  }
}

TEST(VoterPanelsTest, ThreatBarsFillNoMoreThanTheBarAndNoLessThanNothing) {
  const RECT row = {110, 524, 375, 544};  // 265 x 20
  // clang-format off
  const struct { float threat; float filled; } kCases[] = {
    {0.5f, 0.5f}, {1.7f, 1.0f}, {1.0f, 1.0f}, {-0.4f, 0.0f}, {0.0f, 0.0f}, {NAN, 0.0f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.threat);
    // The undefined threat has a case of its own because comparisons with NaN are false, so a
    // clamp built from them can let it through, depending on the order of its arguments. Here it
    // has to come out as an empty bar.
    const GUI_VoterIntelStrip::Layout l = GUI_VoterIntelStrip::LayoutFor(row, c.threat);
    EXPECT_FLOAT_EQ(l.barWidth, 102.5f);
    EXPECT_FLOAT_EQ(l.nameWidth, 265.0f - 10.0f - 20.0f - 102.5f);
    EXPECT_FLOAT_EQ(l.threat, c.filled);
    EXPECT_FLOAT_EQ(l.threatWidth, 102.5f * c.filled);
    // The background ends at the row's right edge; the threat starts at its left.
    EXPECT_FLOAT_EQ(l.barCentreX + l.barWidth / 2.0f, 375.0f);
    // The bars are placed by their centres, so a shorter threat bar must also move its centre to
    // keep its left edge at 272.5. At 0.5 it is 51.25 wide and centred on 298.125.
    EXPECT_FLOAT_EQ(l.threatCentreX - l.threatWidth / 2.0f, 375.0f - 102.5f);
    EXPECT_FLOAT_EQ(l.barHeight, 16.0f);
    EXPECT_FLOAT_EQ(l.iconSize, 20.0f);
    EXPECT_FLOAT_EQ(l.iconX, 120.0f);
  }
  EXPECT_STREQ(GUI_VoterIntelStrip::TextureFor(SIM_PressureGroupBase::KIND_PROTEST),
               "lowthreat.bmp");
  EXPECT_STREQ(GUI_VoterIntelStrip::TextureFor(SIM_PressureGroupBase::KIND_EXTREMIST),
               "threat.bmp");
}

TEST(VoterPanelsTest, PortraitsStandSideBySideCentredAlongTheBottom) {
  const RECT panel = {0, 0, 300, 100};
  // The squares are 75 a side, the panel's height less 25 at the top. Two of them take 150 of the
  // 300 pixels and start at 75. A single one starts at 150 - 37 = 113, because half of its side is
  // cut to a whole number. A panel 20 high leaves less than nothing for a side, so the result is
  // empty.
  const std::vector<RECT> two = voterpanels::SquaresAlongBottom(panel, 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_RECT(two[0], {75, 25, 150, 100});
  EXPECT_RECT(two[1], {150, 25, 225, 100});
  const std::vector<RECT> one = voterpanels::SquaresAlongBottom(panel, 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_RECT(one[0], {113, 25, 188, 100});
  EXPECT_TRUE(voterpanels::SquaresAlongBottom(panel, 0).empty());
  EXPECT_TRUE(voterpanels::SquaresAlongBottom({0, 0, 300, 20}, 2).empty()) << "no room at all";
}

// --- On the default game ---------------------------------------------------------------

class VoterWindowTest : public ::testing::Test {
 protected:
  // One game serves all tests of this suite. Whatever a test changes in it, such as names,
  // sympathies, donors or mods, must be put back, or the tests that run later see it.
  static void SetUpTestSuite() { maptest::SuiteGame::Start(); }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }
  void SetUp() override {
    ASSERT_TRUE(maptest::SuiteGame::started);
    GUI_GetWindowManager();
    maptest::ResetMap();
    // The flag is shared with the rest of the program, so its value is kept here and TearDown puts
    // it back.
    armed_ = GUI_GetTransition()->BArmed;
    GUI_GetTransition()->BArmed = true;
    GUI_Host::ClearOpeners();
    // The presenter is read before the screens are registered, so that TearDown restores the one
    // that was in place before this test.
    presenter_ = SIM_GetMainScreenPresenter();
    RegisterMainScreens(nullptr);
    RegisterVotersScreens(nullptr);
  }
  void TearDown() override {
    W::Close(0);
    GUI_GetWindowManager()->Release();
    GUI_Host::ClearOpeners();
    SIM_SetMainScreenPresenter(presenter_);
    GUI_GetTransition()->BArmed = armed_;
    // A campaign left in the shared game would give the next test's window three more effects and
    // a donors panel.
    maptest::SuiteGame::game->Settings().mods.clear();
    maptest::ResetMap();
  }
  static SIM_VoterType* Group(const char* name) {
    return SIM_GetVoterManager()->GetVoterTypeByName(name);
  }
  static SIM_Neuron* Global(int32_t slot) { return SIM_GetSimulation()->GetGlobal(slot); }
  bool armed_ = false;
  SIM_MainScreenPresenter* presenter_ = nullptr;
};

TEST_F(VoterWindowTest, EachTabListsItsNeuronInvertedForTheSecondOfAPair) {
  SIM_Neuron* socialism = Global(0);
  SIM_Neuron* liberalism = Global(1);
  // The cases below rely on slot 0 being socialism and slot 1 liberalism. If the globals changed
  // places, the test would stop here with a clear message instead of failing in a way that looks
  // like a fault of the tabs.
  ASSERT_EQ(socialism->GetName(), "_global_socialism");
  ASSERT_EQ(liberalism->GetName(), "_global_liberalism");
  struct Case {
    const char* group;
    int32_t tab;
    SIM_Neuron* neuron;
    bool invert;
    const char* title;
  };
  // Tab 0 lists what moves the group itself, tab 1 its membership and tab 2 its income. Each
  // ideology pair shares one neuron, so the second group of the pair reads the same list with its
  // signs turned: an effect of 0.3 on socialism counts as -0.3 for the capitalists. A tab outside
  // these three yields no neuron and an empty title.
  const Case kCases[] = {
      {"Socialist", 1, socialism, false, "VOTER_DETAILS_MEMBERSHIP_INF"},
      {"Capitalist", 1, socialism, true, "VOTER_DETAILS_MEMBERSHIP_INF"},
      {"Liberal", 1, liberalism, false, "VOTER_DETAILS_MEMBERSHIP_INF"},
      {"Conservatives", 1, liberalism, true, "VOTER_DETAILS_MEMBERSHIP_INF"},
      {"Young", 1, Group("Young")->GetFrequency(), false, "VOTER_DETAILS_MEMBERSHIP_INF"},
      {"Capitalist", 0, Group("Capitalist"), false, "VOTER_DETAILS_INFLUENCES"},
      {"Poor", 2, SIM_GetSimValueManager()->GetSimValue("_LowIncome"), false,
       "VOTER_DETAILS_INCOME_INF"},
      {"MiddleIncome", 2, SIM_GetSimValueManager()->GetSimValue("_MiddleIncome"), false,
       "VOTER_DETAILS_INCOME_INF"},
      {"Wealthy", 2, SIM_GetSimValueManager()->GetSimValue("_HighIncome"), false,
       "VOTER_DETAILS_INCOME_INF"},
      {"Young", 2, Group("Young")->GetIncome(), false, "VOTER_DETAILS_INCOME_INF"},
      {"Young", 3, nullptr, false, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.group << " tab " << c.tab);
    ASSERT_NE(Group(c.group), nullptr);
    // Without this check a statistic missing from the content would be null on both sides of the
    // comparison below and the case would pass.
    if (c.tab == 2) {
      ASSERT_NE(c.neuron, nullptr) << "the income statistic is in the content";
    }
    const Summary::TabSource s = Summary::SourceFor(Group(c.group), c.tab);
    EXPECT_EQ(s.neuron, c.neuron);
    EXPECT_EQ(s.invert, c.invert);
    EXPECT_STREQ(s.titleKey, c.title);
  }
  // The incomes are hidden statistics: never on the map.
  for (const char* name : {"_LowIncome", "_MiddleIncome", "_HighIncome"}) {
    const SIM_SimValue* income = SIM_GetSimValueManager()->GetSimValue(name);
    ASSERT_NE(income, nullptr) << name;
    EXPECT_TRUE(income->IsHidden()) << name;
    EXPECT_FALSE(income->GetInputs().empty()) << name << " is moved by something";
  }
}

TEST_F(VoterWindowTest, TheMembershipEntryShowsCapitalistsTheSocialismListNegated) {
  // The shipped content moves neither ideology global yet: the test's own
  // effect of the statistic "GDP" on socialism gives the list a row.
  SIM_Neuron* socialism = Global(0);
  // The effect is added only while the list is empty, so the test keeps working once the content
  // moves socialism by itself.
  if (socialism->GetInputs().empty()) {
    SIM_Neuron* gdp = SIM_Neuron::FindFirstNamed("GDP");
    ASSERT_NE(gdp, nullptr);
    SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
    effect->Initialise(gdp, socialism, 1.0f, 0.0f);
    // The constant 0.1 keeps the effect above zero even when GDP stands at 0. That matters because
    // the list leaves out effects whose present and final values are both zero.
    effect->SetFunction("0.1+(0.3*x)");
    // No turn is played in this test, so the new effect's value is brought up to date by hand
    // before a window reads it.
    gdp->UpdateOutputs();
    effect->CalculateCurrentEffect();
  }
  for (const char* name : {"Socialist", "Capitalist"}) {
    SCOPED_TRACE(name);
    SIM_VoterType* group = Group(name);
    // The group travels through the entry as an integer, and the last argument is the tab to start
    // on, which is why CurrentTab is 1 below. On the second pass the first group's window is still
    // open and this call replaces it.
    GUI_WindowBase* window =
        GUI_Host::OpenWindow(GUI_Host::OPENER_VOTERGROUP, reinterpret_cast<uintptr_t>(group), 1);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window, W::PTheWindow);
    EXPECT_TRUE(window->BModal);
    EXPECT_TRUE(window->BFullScreen);
    Summary* summary = W::PTheWindow->PSummary;
    ASSERT_EQ(summary, Summary::PTheWindow);
    EXPECT_EQ(summary->CurrentTab, 1);
    GUI_EffectsList* list = summary->PEffects;
    EXPECT_EQ(list->PNeuron, Global(0));
    const bool negated = std::string(name) == "Capitalist";
    EXPECT_EQ(list->BInvert, negated);
    ASSERT_FALSE(list->Strips().empty());
    for (const auto& strip : list->Strips()) {
      const float output = strip->PEffect->GetEffect();
      // The sign is turned first and the result is then held between -1 and 1. With GDP at 0.5 the
      // test's own effect gives 0.1 + 0.15 = 0.25, shown as 0.25 for the socialists and -0.25 for
      // the capitalists.
      EXPECT_FLOAT_EQ(strip->Current, std::max(-1.0f, std::min(1.0f, negated ? -output : output)));
    }
    EXPECT_TRUE(GUI_VoterDetailsGraph::PTheWindow->PGraphs[1]->BVisible);
    EXPECT_FALSE(GUI_VoterDetailsGraph::PTheWindow->PGraphs[0]->BVisible);
  }
}

TEST_F(VoterWindowTest, TheGraphsTabsSwitchTheGraphAndTheList) {
  SIM_VoterType* group = Group("Poor");
  W::Create(group);
  ASSERT_NE(W::PTheWindow, nullptr);
  Summary* summary = Summary::PTheWindow;
  GUI_VoterDetailsGraph* graph = GUI_VoterDetailsGraph::PTheWindow;
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(summary->CurrentTab, 0);
  EXPECT_EQ(graph->PGraphs[0]->PNeuron, group);
  // The membership graph plots the group's share, while the list under the same tab shows what
  // moves its frequency, as the second case below expects. The two neurons differ on purpose here,
  // so one cannot stand in for the other.
  EXPECT_EQ(graph->PGraphs[1]->PNeuron, group->GetShare());
  EXPECT_EQ(graph->PGraphs[2]->PNeuron, SIM_GetSimValueManager()->GetSimValue("_LowIncome"));
  // clang-format off
  const struct { uintptr_t tab; int32_t shown; SIM_Neuron* listed; } kCases[] = {
    {2, 2, SIM_GetSimValueManager()->GetSimValue("_LowIncome")},
    {1, 1, group->GetFrequency()},
    {0, 0, group},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.tab);
    // The window starts on tab 0 and the cases go 2, 1, 0, so every call makes a real change and
    // the loop ends where it began. The checks on the unknown tab after it build on that.
    GUI_VoterDetailsGraph::SetTab(c.tab);
    EXPECT_EQ(summary->CurrentTab, static_cast<int32_t>(c.tab));
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(graph->PGraphs[k]->BVisible, k == c.shown);
    EXPECT_EQ(summary->PEffects->PNeuron, c.listed);
  }
  // Another value records the tab and changes nothing shown.
  GUI_VoterDetailsGraph::SetTab(7);
  // CurrentTab can therefore hold a number that has no graph. Code that uses it as an index into
  // the three graphs must check its range first.
  EXPECT_EQ(summary->CurrentTab, 7);
  EXPECT_TRUE(graph->PGraphs[0]->BVisible);
  EXPECT_EQ(summary->PEffects->PNeuron, group);

  // The window's tabs: the focus group's panel for a group with members.
  ASSERT_GT(group->GetMemberCount(), 0);
  // For a group with members the window has both the focus tab and its panel, the panel hidden at
  // first. W::SetTab swaps this panel with the whole summary, unlike the graph's SetTab above,
  // which works inside the summary.
  ASSERT_NE(W::PTheWindow->PFocusGroup, nullptr);
  ASSERT_NE(W::PTheWindow->PFocusTab, nullptr);
  EXPECT_FALSE(W::PTheWindow->PFocusGroup->BVisible);
  W::SetTab(1);
  EXPECT_FALSE(summary->BVisible);
  EXPECT_TRUE(W::PTheWindow->PFocusGroup->BVisible);
  // The call is made while the focus group is showing, so a version that fell back to the summary
  // for unknown numbers would be caught.
  W::SetTab(5);
  EXPECT_FALSE(summary->BVisible) << "an unknown tab changes nothing";
  W::SetTab(0);
  EXPECT_TRUE(summary->BVisible);
  EXPECT_FALSE(W::PTheWindow->PFocusGroup->BVisible);
}

TEST_F(VoterWindowTest, AMissingIncomeIsReportedAndLeavesTheIncomeEmpty) {
  SIM_SimValue* income = SIM_GetSimValueManager()->GetSimValue("_HighIncome");
  ASSERT_NE(income, nullptr);
  // The window finds the income statistic by its name, so renaming it is enough to make it missing
  // without taking it out of the simulation.
  income->SetName("_HighIncome_gone");
  W::Create(Group("Wealthy"));
  ASSERT_NE(W::PTheWindow, nullptr);
  Summary* summary = Summary::PTheWindow;
  EXPECT_EQ(GUI_VoterDetailsGraph::PTheWindow->PGraphs[2]->PNeuron, nullptr);
  // The list must have rows before the switch, or finding it empty on the income tab would prove
  // nothing. The switch to a null neuron has to drop the rows of the previous tab and not merely
  // skip loading new ones.
  ASSERT_FALSE(summary->PEffects->Strips().empty()) << "the mood has influences";
  summary->SetTab(2);
  EXPECT_TRUE(summary->PEffects->Strips().empty());
  EXPECT_TRUE(summary->PEffects->Shown().empty());
  EXPECT_TRUE(summary->PEffects->Children.size() <= 1u) << "only the scroll bar";
  summary->SetTab(0);
  EXPECT_FALSE(summary->PEffects->Strips().empty());
  // The shared game gets the name back, since later windows look the statistic up by it.
  income->SetName("_HighIncome");
  const std::string log = testsupport::ReadFile(*maptest::SuiteGame::logs / "debug/errors.txt");
  EXPECT_NE(log.find("pneuron"), std::string::npos);
}

TEST_F(VoterWindowTest, PanelsFollowSympatheticMinistersPressureGroupsAndDonors) {
  // A minister in office sympathising with the group, a pressure group
  // recruiting from it, and with the campaign two donors in the second and
  // fourth slots: three panels, in thirds.
  SIM_VoterType* group = Group("Retired");
  ASSERT_NE(group, nullptr);
  SIM_Minister* minister = nullptr;
  for (const auto& m : SIM_GetMinisters()->GetMinisters())
    if (m->GetCurrentJob()) minister = m.get();
  ASSERT_NE(minister, nullptr);
  // Both sympathies are kept because the cases overwrite the two together; they go back after the
  // loop.
  SIM_VoterType* const was1 = minister->GetSympathyGroup1();
  SIM_VoterType* const was2 = minister->GetSympathyGroup2();

  SIM_Fundraising* fundraising = SIM_GetFundraising();
  std::unique_ptr<SIM_Donor> kept[GUI_VoterTypeDonors::kSlots];
  for (int32_t slot = 0; slot < GUI_VoterTypeDonors::kSlots; ++slot) {
    auto donor = std::make_unique<SIM_Donor>();
    donor->SetName("Donor " + std::to_string(slot));
    donor->SetPortrait("donor.dds");
    SIM_VoterType* other = Group("Young");
    // Slots 1 and 3 name the group and slots 0 and 2 name only the young, so the donors panel must
    // pick by sympathy and leave the other cards null.
    donor->SetSympathyGroups(slot % 2 == 1 ? group : other, other);
    fundraising->SetDonor(slot, std::move(donor));
  }

  // clang-format off
  const struct { const char* what; bool minister, campaign; int32_t panels; int32_t height; } kCases[] = {
    {"nothing but the pressure groups", false, false, 1, 749},
    {"a minister too",                  true,  false, 2, 749},
    {"and the donors",                  true,  true,  3, 749},
  };
  // clang-format on
  bool recruits = false;
  for (const auto& pg : SIM_GetPressureGroups()->GetGroups())
    if (pg->GetVoterType() == group) recruits = true;
  ASSERT_TRUE(recruits) << "the default game's retired have a pressure group";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Sympathies and mods are set before the window is created, and each case closes its window at
    // the end, so the next one is built from the new settings.
    minister->SetSympathyGroups(c.minister ? group : Group("Young"), Group("Young"));
    maptest::SuiteGame::game->Settings().mods.clear();
    if (c.campaign) maptest::SuiteGame::game->Settings().mods = {"stumpora"};
    W::Create(group);
    ASSERT_NE(W::PTheWindow, nullptr);
    Summary* summary = Summary::PTheWindow;
    EXPECT_EQ(summary->PanelCount, c.panels);
    EXPECT_EQ(summary->BHasMinisters, c.minister);
    EXPECT_TRUE(summary->BHasIntel);
    EXPECT_EQ(summary->BHasDonors, c.campaign);
    const Summary::Layout l = Summary::LayoutFor(summary->Rect, c.panels);
    // The index moves on only for panels that exist, in the order ministers, pressure groups,
    // donors. Without a minister the pressure groups take the first place instead of leaving a
    // gap.
    int32_t k = 0;
    if (c.minister) {
      ASSERT_NE(summary->PMinisters, nullptr);
      EXPECT_RECT(summary->PMinisters->Rect, l.panels[k++]);
      // No minister widget yet: the portrait's room and the title stay.
      ASSERT_EQ(summary->PMinisters->Widgets.size(), 1u);
      EXPECT_EQ(summary->PMinisters->Widgets[0], nullptr);
      EXPECT_EQ(summary->PMinisters->Squares.size(), 1u);
      EXPECT_FALSE(summary->PMinisters->Title.empty());
    }
    ASSERT_NE(summary->PIntel, nullptr);
    EXPECT_RECT(summary->PIntel->Rect, l.panels[k++]);
    EXPECT_FALSE(summary->PIntel->Rows.empty());
    for (const auto& row : summary->PIntel->Rows) EXPECT_EQ(row->PGroup->GetVoterType(), group);
    if (c.campaign) {
      GUI_VoterTypeDonors* donors = summary->PDonors;
      ASSERT_NE(donors, nullptr);
      EXPECT_RECT(donors->Rect, l.panels[k++]);
      EXPECT_EQ(donors->Cards[0], nullptr);
      EXPECT_EQ(donors->Cards[2], nullptr);
      ASSERT_NE(donors->Cards[1], nullptr);
      ASSERT_NE(donors->Cards[3], nullptr);
      // Two squares are laid out for the two donors shown, so the card of slot 1 takes the first
      // square and that of slot 3 the second. The slot number is not the place on screen.
      const std::vector<RECT> squares = voterpanels::SquaresAlongBottom(donors->Rect, 2);
      EXPECT_RECT(donors->Cards[1]->Rect, squares[0]);
      EXPECT_RECT(donors->Cards[3]->Rect, squares[1]);
      EXPECT_EQ(donors->Cards[1]->PDonor, fundraising->GetDonor(1));
      // A card opens the campaign on its fundraising tab; the window stays.
      maptest::EntryRecorder recorder;
      const RECT card = donors->Cards[3]->Rect;
      EXPECT_TRUE(donors->Cards[3]->CheckClick(static_cast<float>(card.left + 2),
                                               static_cast<float>(card.top + 2)));
      EXPECT_FALSE(donors->Cards[3]->CheckClick(static_cast<float>(card.left - 2),
                                                static_cast<float>(card.top + 2)));
      const std::vector<maptest::Opened> campaign = {{GUI_Host::OPENER_CAMPAIGN, 0, 3}};
      // Two clicks were made and one entry is expected, which also proves that the click two
      // pixels left of the card opened nothing.
      EXPECT_EQ(recorder.Log(), campaign);
      EXPECT_NE(W::PTheWindow, nullptr);
    }
    // Ties make the frame taller; the donors do not.
    EXPECT_EQ(W::HasMinistersOrIntel(group), true);
    W::Close(0);
    GUI_GetWindowManager()->Release();
  }
  minister->SetSympathyGroups(was1, was2);
  // The donors are dropped after the last window has closed, because its cards point at them.
  for (int32_t slot = 0; slot < GUI_VoterTypeDonors::kSlots; ++slot)
    fundraising->SetDonor(slot, nullptr);
}

TEST_F(VoterWindowTest, ACampaignCountsThreeEffectsMore) {
  SIM_VoterType* group = Group("Socialist");
  // This count is taken before the mods are set, so it is the plain one the campaign's count is
  // compared with.
  const int32_t plain = W::CountNeededEffects(group);
  int32_t listed = 0;
  // The expected number is worked out independently: an effect counts when its source is not
  // hidden and either its present or its final value is not zero. One that is still at zero but
  // will grow later therefore counts.
  for (SIM_NeuralEffect* effect : group->GetInputs())
    if (!effect->GetHost()->IsHidden() &&
        (effect->GetEffect() != 0.0f || effect->PredictFinalEffect() != 0.0f))
      ++listed;
  EXPECT_EQ(plain, listed);
  maptest::SuiteGame::game->Settings().mods = {"stumpora"};
  // The three extra effects add only to the count that sizes the frame. With 12 effects on a tall
  // screen the count becomes 15 and the height goes from 909 to 941, while the number of rows in
  // the list stays the same.
  EXPECT_EQ(W::CountNeededEffects(group), plain + 3);
  W::Create(group);
  ASSERT_NE(W::PTheWindow, nullptr);
  EXPECT_EQ(static_cast<int32_t>(W::PTheWindow->PSummary->PEffects->Strips().size()), listed)
      << "the list shows the effects themselves";
}

TEST_F(VoterWindowTest, OneWindowAtATimeReplacedLateAndClosedByAnEffectRow) {
  SIM_VoterType* young = Group("Young");
  SIM_VoterType* retired = Group("Retired");
  W::Create(young);
  GUI_WindowBase* first = W::PTheWindow;
  ASSERT_NE(first, nullptr);
  {
    // The old window is still read after it has been replaced. Inside the dispatch it is only
    // marked as killed, so the pointer can be used until the scope ends; do not move the BKilled
    // check out of it.
    GUI_WindowManager::Dispatch dispatch;
    W::Create(retired);
    EXPECT_NE(W::PTheWindow, first);
    EXPECT_EQ(first->BKilled, 1);
    EXPECT_EQ(W::PTheWindow->PGroup, retired);
  }
  W::Create(nullptr);
  EXPECT_NE(W::PTheWindow, nullptr) << "a null group opens nothing and closes nothing";

  // A row of the list that leads to a statistic closes the window first.
  Summary* summary = Summary::PTheWindow;
  // The last fitting row is taken. BClickable is tested before the target neuron is touched.
  GUI_EffectStrip* row = nullptr;
  for (const auto& strip : summary->PEffects->Strips())
    if (strip->BClickable && strip->PTargetNeuron->GetType() == SIM_Neuron::NEURON_SIMVALUE)
      row = strip.get();
  ASSERT_NE(row, nullptr);
  // The recorder is set up first and the real details entry is then put over its place. The click
  // thus runs through GUI_Game::OpenDetails, and what that opens in turn lands in the log, as the
  // single statistic entry below shows.
  maptest::EntryRecorder recorder;
  // The map's details entry leaves this window for the row's statistic.
  GUI_Host::SetOpener(GUI_Host::OPENER_DETAILS, GUI_Game::OpenDetails);
  // The rectangle is copied before the click, since the row belongs to the window that the click
  // closes.
  const RECT r = row->Rect;
  {
    // The click closes the window while the row's own method is still running, so it is made
    // inside a dispatch, as the replacement above is.
    GUI_WindowManager::Dispatch dispatch;
    EXPECT_TRUE(row->CheckClick(static_cast<float>(r.left + 5), static_cast<float>(r.top + 5)));
  }
  EXPECT_EQ(W::PTheWindow, nullptr);
  ASSERT_EQ(recorder.Log().size(), 1u);
  EXPECT_EQ(recorder.Log()[0].opener, GUI_Host::OPENER_STATISTIC);
}

TEST_F(VoterWindowTest, APressureGroupPanelClickOpensIntelligence) {
  W::Create(Group("Retired"));
  ASSERT_NE(W::PTheWindow, nullptr);
  GUI_VoterIntel* intel = Summary::PTheWindow->PIntel;
  ASSERT_NE(intel, nullptr);
  maptest::EntryRecorder recorder;
  const RECT r = intel->Rect;
  // A point 30 pixels down lies past the 24 above the rows, so this click falls at the height of
  // the first row and still opens the intelligence window.
  EXPECT_TRUE(intel->CheckClick(static_cast<float>(r.left + 20), static_cast<float>(r.top + 30)));
  EXPECT_FALSE(intel->CheckClick(static_cast<float>(r.left - 5), static_cast<float>(r.top + 30)));
  ASSERT_EQ(recorder.Log().size(), 1u);
  EXPECT_EQ(recorder.Log()[0].opener, GUI_Host::OPENER_INTELLIGENCE);
  // The shown names are whole characters of the groups' names.
  for (GUI_VoterIntelStrip* row : intel->Shown)
    EXPECT_EQ(row->PGroup->GetGUIName().compare(0, row->ShownName.size(), row->ShownName), 0);
}

// True when every character of the text is whole.
bool WholeUtf8(const std::string& text) {
  for (size_t k = 0; k < text.size();) {
    const auto lead = static_cast<unsigned char>(text[k]);
    // The lead byte gives the length: 0xc3 starts two bytes, 0xe2 three and 0xf0 four. A byte from
    // 0x80 to 0xbf can only continue a character, so finding one here gives 0 and the text counts
    // as broken.
    const size_t length = lead < 0x80    ? 1
                          : lead >= 0xf0 ? 4
                          : lead >= 0xe0 ? 3
                          : lead >= 0xc0 ? 2
                                         : 0;
    // This catches a cut inside the last character: a lone 0xc3 at the end asks for two bytes
    // where one is left.
    if (length == 0 || k + length > text.size()) return false;
    for (size_t c = 1; c < length; ++c)
      if ((static_cast<unsigned char>(text[k + c]) & 0xc0) != 0x80) return false;
    k += length;
  }
  return true;
}

TEST_F(VoterWindowTest, APressureGroupsNameIsCutOnlyBetweenCharacters) {
  // A group named in two-, three- and four-byte characters, in rows ever
  // narrower: what shows is a beginning of the name, whole characters only.
  std::string name;
  // Each round adds 2 + 3 + 4 + 1 = 10 bytes, and only four of ten byte positions lie between
  // characters. A cut made by bytes would therefore split a character at most widths.
  for (int32_t k = 0; k < 12; ++k) name += "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8c\x8a ";
  name.pop_back();
  SIM_PressureGroup group;
  // The name goes in as one unquoted field of a comma-separated line, so it must not contain a
  // comma. The check below makes sure that it came through unchanged before any cutting is judged.
  group.Initialise("#,CutTest,PROTEST," + name +
                   ",1,0.35,0.45,0.3,low,middling,high,Unionists,0.05,0.04,\"Unionists,0.6\"");
  ASSERT_EQ(group.GetGUIName(), name);
  for (int32_t width : {600, 300, 180, 150, 131, 120}) {
    SCOPED_TRACE(width);
    GUI_VoterIntelStrip strip(&group);
    strip.SetPosition(100.0f, 100.0f, static_cast<float>(100 + width), 120.0f);
    // The width has to be set before this call, because the name is cut to the room the row has. A
    // row too narrow for any character may show an empty name, which passes both checks.
    strip.Initialise();
    EXPECT_TRUE(WholeUtf8(strip.ShownName));
    EXPECT_EQ(name.compare(0, strip.ShownName.size(), strip.ShownName), 0);
  }
}

TEST_F(VoterWindowTest, TheWheelScrollsThePressureGroupsARowAStepOnlyUnderThePointer) {
  // Five rows in a panel 70 px high: two show, three more by the wheel.
  GUI_VoterIntel intel(Group("Unionists"));
  intel.SetPosition(100.0f, 500.0f, 400.0f, 570.0f);
  intel.Initialise();
  // The default game gives this group two rows of its own; the loop below relies on that when it
  // fills the panel up to five.
  ASSERT_EQ(intel.Rows.size(), 2u);
  for (const auto& group : SIM_GetPressureGroups()->GetGroups()) {
    if (intel.Rows.size() == 5u) break;
    // The group's own pressure groups are skipped because they already have rows, and a second row
    // for one of them would blur which row is shown.
    if (group->GetVoterType() != Group("Unionists"))
      intel.Rows.push_back(std::make_unique<GUI_VoterIntelStrip>(group.get()));
  }
  ASSERT_EQ(intel.Rows.size(), 5u);
  // The rows were added behind the panel's back, so it must arrange them again before Shown, the
  // scroll bar and its range match five rows.
  intel.ArrangeIcons();
  ASSERT_EQ(intel.Shown.size(), 2u);
  EXPECT_EQ(intel.Shown[0], intel.Rows[0].get());
  EXPECT_EQ(intel.Shown[0]->Rect.top, 524);
  EXPECT_EQ(intel.Shown[1]->Rect.top, 544);
  EXPECT_TRUE(intel.PScrollBar->BVisible);
  EXPECT_EQ(intel.PScrollBar->MaxScrollPos, 3);

  APP_Input* input = GetInput();
  input->MouseX = 50.0f;  // outside: the wheel moves nothing
  input->MouseY = 530.0f;
  intel.MouseWheelDown();
  EXPECT_EQ(intel.PScrollBar->ScrollPos, 0);
  input->MouseX = 200.0f;
  // Four steps against a range of three: the last one has to leave the position at 3 and the same
  // two rows on screen.
  for (int32_t step = 1; step <= 4; ++step) {
    SCOPED_TRACE(step);
    intel.MouseWheelDown();
    intel.Draw();  // the rows follow at the next draw
    const int32_t first = std::min(step, 3);
    EXPECT_EQ(intel.PScrollBar->ScrollPos, first);
    ASSERT_EQ(intel.Shown.size(), 2u);
    EXPECT_EQ(intel.Shown[0], intel.Rows[static_cast<size_t>(first)].get());
    EXPECT_EQ(intel.Shown[0]->Rect.top, 524);
  }
  intel.MouseWheelUp();
  intel.Draw();
  EXPECT_EQ(intel.Shown[0], intel.Rows[2].get());
  // Only the rows on screen are children, besides the scroll bar.
  EXPECT_EQ(intel.Children.size(), 3u);
  // The input object is shared by the whole program, so the pointer is moved away from the panel's
  // place for the tests that follow.
  input->MouseX = 0.0f;
  input->MouseY = 0.0f;
}

}  // namespace
