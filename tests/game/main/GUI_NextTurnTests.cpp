// The quarterly report without a window, on the default game: which item
// windows it builds for how many entries and where, the item classes and
// texts by issue type, every text and title the game writes fitting its
// item (measured with the real body font), what a click on each item opens
// and whether the report stays, the key indicators' arrows and bars, and
// the quotations (reading, the translated copy, the shuffled cycle and the
// random tables it must leave alone).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GDebugEngine.h"
#include "GLanguageSpecificFilenames.h"
#include "GRandom.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_Issue.h"
#include "GUI_KeyIndicators.h"
#include "GUI_Message.h"
#include "GUI_NextTurn.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TextContainer.h"
#include "GUI_Transitions.h"
#include "GUI_ValueBars.h"
#include "GUI_WindowManager.h"
#include "MainScreens.h"
#include "MapTestSupport.h"
#include "ReportTexts.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_ElectionManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_IssueManager.h"
#include "SIM_ManifestoManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_ReportManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SIM_SpeechManager.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "TextEngineUTF8.h"

namespace {

using maptest::EntryRecorder;
using maptest::Opened;
using G = GUI_Host;

// The default game, one new game for the whole suite; every entry of the
// opener table recording; the issue list and the report emptied around each
// case, and a transition counted as running so no click needs a screen. A
// speech may be given and a pledge made, so the campaign's items hold.
class NextTurnTest : public ::testing::Test {
 protected:
  // Static suite functions are hidden, not overridden, by those of a derived fixture, so a class
  // built on this one has to call both itself or its cases run without a game.
  static void SetUpTestSuite() { maptest::SuiteGame::Start(); }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }
  void SetUp() override {
    // The suite's start has no return value to look at here, so each case checks the flag first. A
    // fatal failure in SetUp keeps the test body from running against a game that is not there.
    ASSERT_TRUE(maptest::SuiteGame::started);
    GUI_GetWindowManager();
    maptest::ResetMap();
    SIM_GetIssueManager()->Initialise();
    SIM_GetReports()->Initialise();
    // BArmed and the points belong to objects shared by the whole suite. Their values are kept
    // here, before they are overwritten, and put back in TearDown.
    armed_ = GUI_GetTransition()->BArmed;
    GUI_GetTransition()->BArmed = true;
    points_ = SIM_GetPoliticalCapital()->GetPoints();
    SIM_GetPoliticalCapital()->SetPoints(SIM_PoliticalCapital::kPointsWithoutCapital);
    SIM_GetSpeechManager()->SetCanSpeak(true);
    // A blank pledge is enough: the manifesto's item depends on something being offered, not on
    // what it is. Without it the cases that add ISSUE_MANIFESTO would find no item.
    SIM_GetManifesto()->AddOffered(std::make_unique<SIM_ManifestoPledge>());
  }
  // The report is closed before the window manager is released, and the lists its items were built
  // from are emptied after that. The offered pledge goes with the manifesto's Initialise, and
  // speaking is simply switched off, not restored.
  void TearDown() override {
    GUI_NextTurn::Close();
    GUI_GetWindowManager()->Release();
    SIM_GetIssueManager()->Initialise();
    SIM_GetReports()->Initialise();
    GUI_GetTransition()->BArmed = armed_;
    maptest::ResetMap();
    SIM_GetManifesto()->Initialise();
    SIM_GetSpeechManager()->SetCanSpeak(false);
    SIM_GetPoliticalCapital()->SetPoints(points_);
  }

  // The titles count from "item 0", so a test can tell from an item's title which entry it was
  // built from, as the scrolling and ordering cases do.
  static void AddReportItems(int32_t count) {
    for (int32_t k = 0; k < count; ++k)
      SIM_GetReports()->AddItem("item " + std::to_string(k), "text", CReportableItem::TYPE_BUDGET);
  }

  // A click in the middle of the window, dispatched as the game does.
  static void ClickOn(GUI_WindowBase* window) {
    // A named object, not a temporary, so it is still in scope when CheckClick returns. That call
    // may close the report which the clicked item belongs to, so callers look only at static
    // pointers and the log afterwards.
    GUI_WindowManager::Dispatch dispatch;
    window->CheckClick(static_cast<float>(window->Rect.left + window->Rect.right) / 2.0f,
                       static_cast<float>(window->Rect.top + window->Rect.bottom) / 2.0f);
  }

  // Needs at least one dilemma in the loaded game, since front() of an empty list is undefined. It
  // is the same object on each call while the list stays as it is, so expected and actual pointers
  // can be compared.
  static SIM_Dilemma* AnyDilemma() { return SIM_GetDilemmaManager()->GetDilemmas().front().get(); }
  // Gives the first situation of the wanted kind, or nullptr if the game has none. The case tables
  // call it several times per row and rely on getting the same situation each time.
  static SIM_Situation* Situation(bool good) {
    for (SIM_Situation* s : SIM_GetSituationsManager()->GetSituations())
      if (s->IsGood() == good) return s;
    return nullptr;
  }
  static SIM_Minister* AnyMinister() { return SIM_GetMinisters()->GetMinisters().front().get(); }
  // The resignation event is passed over because its click leads to a picture message instead of
  // the event screen, so it would not match what the tables expect of an event.
  static SIM_Event* PlainEvent() {
    for (const auto& e : SIM_GetEventManager()->GetEvents())
      if (e->GetName() != GUI_Issue::kResignationEvent) return e.get();
    return nullptr;
  }

  // Each test gets a new fixture and so a new recorder, but the log is reached through a static
  // function. Tests therefore clear it right before the step whose openings they compare.
  EntryRecorder entries_;
  bool armed_ = false;
  int32_t points_ = 0;
};

// --- Building the items ---------------------------------------------------------------

TEST_F(NextTurnTest, PopulateBuildsTheRowsInViewAndOneMoreByEntryCount) {
  // Two entries share a row and three rows are in view, so rows is the entry count halved and
  // rounded up, maximum is the rows beyond three, and at most four rows, eight items, are built.
  // For 9 entries that gives 5 rows, a maximum of 2 and 8 items; 7 entries make 4 rows, all built,
  // with a maximum of 1.
  const struct {
    int32_t entries;
    int32_t rows, visibleRows, maximum, built;
    bool scrollBar;
  } kCases[] = {
      {0, 0, 0, 0, 0, false}, {6, 3, 3, 0, 6, false}, {7, 4, 3, 1, 7, true},
      {9, 5, 3, 2, 8, true},  {17, 9, 3, 6, 8, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.entries);
    // Without this the entries of the previous case would be counted again: after 6, adding 7
    // would give 13.
    SIM_GetReports()->Initialise();
    AddReportItems(c.entries);
    GUI_NextTurn::Create();
    GUI_NextTurn* report = GUI_NextTurn::PTheWindow;
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Rows(), c.rows);
    EXPECT_EQ(report->VisibleRowCount, c.visibleRows);
    EXPECT_EQ(report->PScrollBar->MaxScrollPos, c.maximum);
    EXPECT_EQ(report->PScrollBar->BVisible, c.scrollBar);
    EXPECT_EQ(static_cast<int32_t>(report->Items.size()), c.built);
    GUI_NextTurn::Close();
    EXPECT_EQ(GUI_NextTurn::PTheWindow, nullptr);
  }
}

TEST_F(NextTurnTest, TheFourthRowIsBuiltButClippedToAStripOfTheItemArea) {
  AddReportItems(9);
  GUI_NextTurn::Create();
  GUI_NextTurn* report = GUI_NextTurn::PTheWindow;
  const RECT panel = report->Panel;
  ASSERT_EQ(report->Items.size(), 8u);
  // The 70 px are the 20 before the first column, the 10 between the columns and 40 left over at
  // the right. A panel 770 wide gives items of 350: the first runs from 20 to 370, the second from
  // 380 to 730.
  const int32_t width = (panel.right - 70 - panel.left) / 2;
  for (size_t k = 0; k < report->Items.size(); ++k) {
    SCOPED_TRACE(k);
    const GUI_NextTurnItem* item = report->Items[k];
    // Items fill a row from left to right before the next begins: index 5 is row 2, second column,
    // and index 6 opens row 3, the one cut by the foot.
    const int32_t row = static_cast<int32_t>(k) / 2;
    const int32_t x = panel.left + 20 + static_cast<int32_t>(k % 2) * (width + 10);
    EXPECT_EQ(item->Rect.left, x);
    EXPECT_EQ(item->Rect.top, panel.top + 270 + 125 * row);
    EXPECT_EQ(item->Rect.right - item->Rect.left, width);
    // Clipping is expected on all eight items and not just on the row that crosses the foot, so an
    // item needs no special treatment for where it stands.
    EXPECT_TRUE(item->BClipped);
    EXPECT_EQ(item->ClipRect.bottom, panel.bottom - 105);
  }
  // The last row shows 10 px above the foot.
  EXPECT_EQ(report->ItemArea.bottom - report->Items[6]->Rect.top, 10);
  // A click below the item area does not reach the clipped row.
  EXPECT_FALSE(report->Items[6]->PtInside(static_cast<float>(report->Items[6]->Rect.left + 50),
                                          static_cast<float>(report->ItemArea.bottom + 20)));
}

TEST_F(NextTurnTest, ScrollingToTheEndBuildsTheRemainingRows) {
  AddReportItems(9);
  GUI_NextTurn::Create();
  GUI_NextTurn* report = GUI_NextTurn::PTheWindow;
  // Moving the bar and rebuilding are two steps here: Populate is called after the position is
  // set, so that it starts from row 2. Called the other way round it would build from row 0 again.
  report->PScrollBar->SetScrollPos(2);
  report->Populate();
  // Row 2 starts at entry 2 * 2 = 4, and of nine entries that leaves 4 to 8, five items, fewer
  // than the eight that four rows could hold.
  ASSERT_EQ(report->Items.size(), 5u);
  EXPECT_EQ(report->Items.front()->Title, "item 4");
  EXPECT_EQ(report->Items.back()->Title, "item 8");
  // The maximum comes from all the entries, not from those still below the scroll position, so it
  // stays 2 after the rebuild.
  EXPECT_EQ(report->PScrollBar->MaxScrollPos, 2);
}

TEST_F(NextTurnTest, IssuesComeFirstAndAnOddCountSharesARow) {
  // The report items go in before the issues on purpose: the order seen below then cannot come
  // from the order of adding.
  AddReportItems(2);
  SIM_GetIssueManager()->AddIssue(AnyDilemma(), ISSUE_DILEMMA);
  SIM_GetIssueManager()->AddIssue(Situation(true), ISSUE_SITSTART);
  SIM_GetIssueManager()->AddIssue(nullptr, ISSUE_SPEECH);
  GUI_NextTurn::Create();
  GUI_NextTurn* report = GUI_NextTurn::PTheWindow;
  ASSERT_EQ(report->Items.size(), 5u);
  EXPECT_NE(dynamic_cast<GUI_Issue*>(report->Items[0]), nullptr);
  EXPECT_NE(dynamic_cast<GUI_NextTurnSituation*>(report->Items[1]), nullptr);
  EXPECT_NE(dynamic_cast<GUI_Issue*>(report->Items[2]), nullptr);
  // The first report item stands beside the last issue.
  EXPECT_EQ(dynamic_cast<GUI_Issue*>(report->Items[3]), nullptr);
  EXPECT_EQ(report->Items[3]->Title, "item 0");
  // Three issues and two report items make five entries in one sequence. Index 3 falls in row 1
  // beside index 2, so no place is left blank between the two lists and three rows are enough.
  EXPECT_EQ(report->Items[3]->Rect.top, report->Items[2]->Rect.top);
  EXPECT_EQ(report->Rows(), 3);
}

TEST_F(NextTurnTest, OnlyTheLeastLoyalMinistersWarningIsShown) {
  const auto& ministers = SIM_GetMinisters()->GetMinisters();
  // The next lines index the first three ministers directly, so the count has to be settled before
  // them.
  ASSERT_GE(ministers.size(), 3u);
  const float loyalties[3] = {ministers[0]->GetLoyalty(), ministers[1]->GetLoyalty(),
                              ministers[2]->GetLoyalty()};
  // The lowest loyalty is given to the middle minister, so that neither keeping the first warning
  // nor keeping the last would pass: 0.2 lies below both 0.3 and 0.25.
  ministers[0]->SetLoyalty(0.3f);
  ministers[1]->SetLoyalty(0.2f);
  ministers[2]->SetLoyalty(0.25f);
  for (int k = 0; k < 3; ++k)
    SIM_GetIssueManager()->AddIssue(ministers[k].get(), ISSUE_MINISTER_LOYALTY);
  EntryRecorder::Log().clear();
  GUI_NextTurn::Create();
  // The other two warnings are gone from the issue manager's own list, not merely left out of the
  // window. Code that reads the issues after Create sees the shortened list.
  ASSERT_EQ(SIM_GetIssueManager()->GetIssues().size(), 1u);
  EXPECT_EQ(SIM_GetIssueManager()->GetIssues()[0]->object, ministers[1].get());
  ASSERT_EQ(GUI_NextTurn::PTheWindow->Items.size(), 1u);
  auto* item = dynamic_cast<GUI_Loyalty*>(GUI_NextTurn::PTheWindow->Items[0]);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->PMinister, ministers[1].get());
  // Its face is the cabinet's minister widget, asked for through the table.
  const Opened face = {G::OPENER_MINISTERWIDGET, reinterpret_cast<uintptr_t>(ministers[1].get()),
                       0};
  EXPECT_EQ(std::count(EntryRecorder::Log().begin(), EntryRecorder::Log().end(), face), 1);
  // The ministers live as long as the suite's game, so changed loyalties would be carried into the
  // cases that follow.
  for (int k = 0; k < 3; ++k) ministers[k]->SetLoyalty(loyalties[k]);
}

// --- Issue items ----------------------------------------------------------------------

TEST_F(NextTurnTest, IssueItemsTakeTheirClassTitleAndTextFromTheType) {
  SIM_Minister* minister = AnyMinister();
  const std::string name = minister->GetFullName();
  const float loyalty = minister->GetLoyalty();
  // The warning's title is put together from the minister's name, so letters of more than one byte
  // show whether the name comes through that step whole.
  minister->SetFullName("Zoë Ångström-Łukasz");
  minister->SetLoyalty(0.1f);
  SIM_Event* event = PlainEvent();
  ASSERT_NE(event, nullptr);
  // The last two rows have no object: a campaign item's title and text have to come from the issue
  // type alone. The event's row expects an empty text, so its explanation is not shown in the
  // report.
  const struct {
    void* object;
    ISSUETYPE type;
    const char* kind;
    std::string title, text;
  } kCases[] = {
      {AnyDilemma(), ISSUE_DILEMMA, "issue", AnyDilemma()->GetGUIName(),
       GTranslation::GetString("DILEMMA_EXPLANATION")},
      {Situation(true), ISSUE_SITSTART, "situation", Situation(true)->GetGUIName(),
       GTranslation::GetString("NEXTTURN_SITSTART_DESC")},
      {Situation(false), ISSUE_SITEND, "situation", Situation(false)->GetGUIName(),
       GTranslation::GetString("NEXTTURN_SITEND_DESC")},
      {minister, ISSUE_MINISTER_LOYALTY, "loyalty", "Zoë Ångström-Łukasz is losing faith in you",
       GTranslation::GetString("MINISTER_MESSAGE_TEXT")},
      {event, ISSUE_EVENT, "issue", event->GetGUIName(), ""},
      {nullptr, ISSUE_MANIFESTO, "issue", GTranslation::GetString("ELECT_MANIFESTO_REPORT"),
       GTranslation::GetString("ELECT_MANIFESTO_REPORT_TEXT")},
      {nullptr, ISSUE_SPEECH, "issue", GTranslation::GetString("ELECT_SPEECH_REPORT"),
       GTranslation::GetString("ELECT_SPEECH_REPORT_TEXT")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    SIM_GetIssueManager()->Initialise();
    SIM_GetIssueManager()->AddIssue(c.object, c.type);
    // The window of the previous row is still open here. Create is expected to end with a report
    // that shows only the issue just added, which the count of one confirms.
    GUI_NextTurn::Create();
    ASSERT_EQ(GUI_NextTurn::PTheWindow->Items.size(), 1u);
    GUI_NextTurnItem* item = GUI_NextTurn::PTheWindow->Items[0];
    // The special classes are asked for before GUI_Issue. An item that answers to more than one
    // cast is then named by the narrowest, and "issue" means that it is neither of the other two.
    const std::string kind = dynamic_cast<GUI_Loyalty*>(item)             ? "loyalty"
                             : dynamic_cast<GUI_NextTurnSituation*>(item) ? "situation"
                             : dynamic_cast<GUI_Issue*>(item)             ? "issue"
                                                                          : "item";
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(item->Title, c.title);
    EXPECT_EQ(item->Text, c.text);
    EXPECT_EQ(item->PReportItem, nullptr);
    // The title is compared with a text looked up in the same way, so two empty strings would
    // count as equal. This makes sure there is something to read.
    EXPECT_FALSE(item->Title.empty());
  }
  minister->SetFullName(name);
  minister->SetLoyalty(loyalty);
}

// The campaign's items ask the player to act: each is listed only while
// the act is open, whatever closed it (the turn's list keeps both).
TEST_F(NextTurnTest, TheCampaignsItemsAreListedOnlyWhileThePlayerMayAct) {
  const int32_t speech = SIM_SpeechManager::GetCost();
  const int32_t pledge = SIM_ManifestoPledge::GetCost();
  // The row with speech - 1 points must still pay for a pledge. With costs of 3 and 5, 4 points
  // buy a pledge but no speech, and 2 points buy neither; with equal costs the third column would
  // be wrong.
  ASSERT_LT(pledge, speech) << "the rows below need a pledge cheaper than a speech";
  const int32_t plenty = SIM_PoliticalCapital::kPointsWithoutCapital;
  const int32_t all = SIM_ManifestoManager::kPledgesPerElection;
  const std::string speechTitle = GTranslation::GetString("ELECT_SPEECH_REPORT");
  const std::string manifestoTitle = GTranslation::GetString("ELECT_MANIFESTO_REPORT");
  // clang-format off
  const struct { const char* what; bool canSpeak; int32_t points; bool offered; int32_t made; bool speechListed, manifestoListed; } kCases[] = {
    //                                              speak  points      offered made     speech manifesto
    {"both open",                                   true,  plenty,     true,   0,       true,  true },
    {"this quarter's speech given",                 false, plenty,     true,   0,       false, true },
    {"capital for a speech exactly",                true,  speech,     true,   0,       true,  true },
    {"capital for a pledge, not a speech",          true,  speech - 1, true,   0,       false, true },
    {"capital for neither",                         true,  pledge - 1, true,   0,       false, false},
    {"nothing offered",                             true,  plenty,     false,  0,       true,  false},
    {"one pledge left to make",                     true,  plenty,     true,   all - 1, true,  true },
    {"every pledge of this election made",          true,  plenty,     true,   all,     true,  false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_GetManifesto()->Initialise();
    if (c.offered) SIM_GetManifesto()->AddOffered(std::make_unique<SIM_ManifestoPledge>());
    // These pledges are given the made status and a turn count one above the term length, and in
    // that state they count towards the election's limit: with one fewer than kPledgesPerElection
    // the manifesto is still listed, with all of them it is not.
    for (int32_t k = 0; k < c.made; ++k) {
      auto made = std::make_unique<SIM_ManifestoPledge>();
      made->SetStatus(SIM_ManifestoPledge::STATUS_MADE);
      made->SetTurns(SIM_GetElections()->GetTermLength() + 1);
      SIM_GetManifesto()->AddMade(std::move(made));
    }
    SIM_GetSpeechManager()->SetCanSpeak(c.canSpeak);
    SIM_GetPoliticalCapital()->SetPoints(c.points);
    SIM_GetIssueManager()->Initialise();
    // Both issues are added in every row, whatever the row allows, so a missing title is due to
    // the report's choice and not to an issue that was never raised.
    SIM_GetIssueManager()->AddIssue(SIM_GetSpeechManager(), ISSUE_SPEECH);
    SIM_GetIssueManager()->AddIssue(SIM_GetManifesto(), ISSUE_MANIFESTO);
    GUI_NextTurn::Create();
    std::vector<std::string> titles;
    for (const GUI_NextTurnItem* item : GUI_NextTurn::PTheWindow->Items)
      titles.push_back(item->Title);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), speechTitle), c.speechListed ? 1 : 0);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), manifestoTitle), c.manifestoListed ? 1 : 0);
    // Hiding a campaign item leaves its issue in place, unlike the loyalty warnings, where the
    // surplus ones are removed from the list.
    EXPECT_EQ(SIM_GetIssueManager()->GetIssues().size(), 2u);
    // Rows counts what is listed, not what the manager holds: one or two titles fill a single row,
    // and none leaves zero rows although two issues exist.
    EXPECT_EQ(GUI_NextTurn::PTheWindow->Rows(), titles.empty() ? 0 : 1);
  }
}

TEST_F(NextTurnTest, ASituationsDiscIsGreenWhenItIsGoodAndRedOtherwise) {
  for (bool good : {true, false}) {
    SCOPED_TRACE(good);
    SIM_Issue issue;
    issue.object = Situation(good);
    ASSERT_NE(issue.object, nullptr);
    // The type is the same for both passes, so the colour can only follow the situation's IsGood
    // and not whether the issue reports a start or an end.
    issue.type = ISSUE_SITEND;
    GUI_NextTurnSituation item(&issue);
    const LibColor top = good ? GUI_NextTurnSituation::kGoodTop : GUI_NextTurnSituation::kBadTop;
    EXPECT_EQ(item.Picture.Verts[BaseSprite::TOP_LEFT].colour, BaseSprite::PackColour(top));
    // The message draws its own disc, so the colour rule is checked a second time here. Built
    // directly, it does not become the open message window of the other cases.
    GUI_SituationMessage message("x.dds", "name", "text", Situation(good));
    EXPECT_EQ(message.Disc.Verts[BaseSprite::TOP_LEFT].colour, BaseSprite::PackColour(top));
    EXPECT_EQ(message.PActionButton, nullptr);
    EXPECT_EQ(message.Rect.right - message.Rect.left, GUI_SituationMessage::kWidth);
    EXPECT_EQ(message.Rect.bottom - message.Rect.top, GUI_SituationMessage::kHeight);
  }
}

// --- Texts that fit their items ---------------------------------------------------------

// The report on the default game with the text engine's Pango layout
// measuring as in the game.
class ReportTextFitTest : public NextTurnTest {
 protected:
  // The base version has to be called by name, since this one hides it, and it comes first so that
  // the game is there before the text engine starts. The teardown undoes the two in reverse.
  static void SetUpTestSuite() {
    NextTurnTest::SetUpTestSuite();
    GetTextEngine()->Initialise();
  }
  static void TearDownTestSuite() {
    GetTextEngine()->Release();
    NextTurnTest::TearDownTestSuite();
  }
};

// A text that needs the item's scroll bar shows a half line cut at the
// bottom; the game's own texts are written to fit without it.
TEST_F(ReportTextFitTest, EveryTextTheReportWritesFitsItsItemWithoutTheScrollBar) {
  // The report is created once with nothing to show, and each text is then put in with Refresh,
  // which rebuilds the items inside the same window. That is why the report pointer can be kept
  // through the loops while an item pointer is fetched anew each time.
  GUI_NextTurn::Create();
  GUI_NextTurn* report = GUI_NextTurn::PTheWindow;
  ASSERT_NE(report, nullptr);
  const std::vector<reporttexts::Said> said = reporttexts::All();
  // The loop would pass without a single check if the list came back empty or nearly so, so a
  // minimum size is demanded first.
  ASSERT_GT(said.size(), 60u);
  for (const reporttexts::Said& s : said) {
    SIM_GetReports()->Initialise();
    // The title is a key that still has to be translated, while the text is passed on as it
    // stands.
    SIM_GetReports()->AddItem(GTranslation::GetString(s.title), s.text, s.type);
    GUI_NextTurn::Refresh();
    ASSERT_EQ(report->Items.size(), 1u);
    const GUI_NextTurnItem* item = report->Items[0];
    EXPECT_TRUE(item->PTextBox->BFits) << s.from << " needs the scroll bar: \"" << s.text << "\"";
    EXPECT_FALSE(item->HasScrollBar()) << s.from;
  }

  // The turn's issues, in the classes the report builds for them.
  const struct {
    const char* from;
    void* object;
    ISSUETYPE type;
  } kIssues[] = {
      {"DILEMMA_EXPLANATION", AnyDilemma(), ISSUE_DILEMMA},
      {"NEXTTURN_SITSTART_DESC", Situation(true), ISSUE_SITSTART},
      {"NEXTTURN_SITEND_DESC", Situation(false), ISSUE_SITEND},
      {"MINISTER_MESSAGE_TEXT", AnyMinister(), ISSUE_MINISTER_LOYALTY},
      {"ELECT_MANIFESTO_REPORT_TEXT", nullptr, ISSUE_MANIFESTO},
      {"ELECT_SPEECH_REPORT_TEXT", nullptr, ISSUE_SPEECH},
  };
  // The last report text is still in the list at this point. It has to go, or each issue below
  // would make two items instead of the one that is asserted.
  SIM_GetReports()->Initialise();
  for (const auto& c : kIssues) {
    SIM_GetIssueManager()->Initialise();
    SIM_GetIssueManager()->AddIssue(c.object, c.type);
    GUI_NextTurn::Refresh();
    ASSERT_EQ(report->Items.size(), 1u);
    const GUI_NextTurnItem* item = report->Items[0];
    // Confirms that the text being measured is the one named in the row. A different, shorter text
    // would fit and hide a long one.
    EXPECT_EQ(item->Text, GTranslation::GetString(c.from));
    // A situation's item wraps its text a little wider than the box, with
    // more room below: what fits the box fits there.
    EXPECT_TRUE(item->PTextBox->BFits)
        << c.from << " needs the scroll bar: \"" << item->Text << "\"";
  }
}

// Titles stand on one line beside the picture with no width of their own:
// every title of the report's areas and the content's dilemmas, situations
// and events ends inside the item. (A minister's name is cut to the item
// by its label.)
TEST_F(ReportTextFitTest, EveryTitleEndsInsideItsItem) {
  GUI_NextTurn::Create();
  GUI_NextTurn* report = GUI_NextTurn::PTheWindow;
  ASSERT_NE(report, nullptr);
  std::vector<std::pair<void*, ISSUETYPE>> issues = {{nullptr, ISSUE_MANIFESTO},
                                                     {nullptr, ISSUE_SPEECH}};
  for (const auto& dilemma : SIM_GetDilemmaManager()->GetDilemmas())
    issues.push_back({dilemma.get(), ISSUE_DILEMMA});
  for (SIM_Situation* situation : SIM_GetSituationsManager()->GetSituations())
    issues.push_back({situation, ISSUE_SITSTART});
  for (const auto& event : SIM_GetEventManager()->GetEvents())
    issues.push_back({event.get(), ISSUE_EVENT});
  int32_t checked = 0;
  auto expectFits = [&](const GUI_NextTurnItem* item) {
    // The measured length depends on the font chosen, so the title's bold font is set before each
    // measurement; an item built just before may have left another one selected.
    GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
    // The title starts one inset after the picture's right edge and has to end one inset before
    // the item's. With a picture ending at 100, an item ending at 400 and an inset of 10, it
    // starts at 110 and has 280 px.
    const float left = item->Picture.Verts[BaseSprite::TOP_RIGHT].x + GUI_NextTurnItem::kInset;
    const float room = static_cast<float>(item->Rect.right - GUI_NextTurnItem::kInset) - left;
    EXPECT_LE(static_cast<float>(GetTextEngine()->GetStringLength(item->Title.c_str())), room)
        << "\"" << item->Title << "\" runs out of its item";
    ++checked;
  };
  for (const auto& issue : issues) {
    SIM_GetIssueManager()->Initialise();
    SIM_GetIssueManager()->AddIssue(issue.first, issue.second);
    GUI_NextTurn::Refresh();
    ASSERT_EQ(report->Items.size(), 1u);
    expectFits(report->Items[0]);
  }
  // The loop leaves the last event in the issue list, which would stand before each report item
  // and make the count two.
  SIM_GetIssueManager()->Initialise();
  for (const char* title :
       {"REPORT_ECONOMY_TITLE", "REPORT_BUDGET_TITLE", "REPORT_POLLS_TITLE",
        "REPORT_ELECTION_TITLE", "REPORT_INTEL_TITLE", "REPORT_CABINET_TITLE"}) {
    SIM_GetReports()->Initialise();
    SIM_GetReports()->AddItem(GTranslation::GetString(title), "", CReportableItem::TYPE_NONE);
    GUI_NextTurn::Refresh();
    ASSERT_EQ(report->Items.size(), 1u);
    expectFits(report->Items[0]);
  }
  // Eight of the checks are fixed, the two campaign items and the six area titles, so at least 73
  // titles must have come from the dilemmas, situations and events for this to hold.
  EXPECT_GT(checked, 80);
}

// --- Clicks -----------------------------------------------------------------------------

TEST_F(NextTurnTest, AReportItemsClickOpensItsScreenAndClosesTheReport) {
  // Economy and budget share the finance screen, with the same second argument. TYPE_NONE and the
  // value 9, which no other row names, both open nothing, yet only the first leaves the report
  // standing.
  const struct {
    CReportableItem::ITEM_TYPE type;
    std::vector<Opened> opened;
    bool stays;
  } kCases[] = {
      {CReportableItem::TYPE_NONE, {}, true},
      {CReportableItem::TYPE_ECONOMY, {{G::OPENER_FINANCE, 0, 2}}, false},
      {CReportableItem::TYPE_SECURITY, {{G::OPENER_INTELLIGENCE, 0, 0}}, false},
      {CReportableItem::TYPE_BUDGET, {{G::OPENER_FINANCE, 0, 2}}, false},
      {CReportableItem::TYPE_POLLS, {{G::OPENER_VOTINGINTENTIONS, 0, 0}}, false},
      {CReportableItem::TYPE_ELECTION, {{G::OPENER_PARTIES, 0, 0}}, false},
      {CReportableItem::TYPE_CABINET, {{G::OPENER_CABINET, 0, 0}}, false},
      {static_cast<CReportableItem::ITEM_TYPE>(9), {}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    SIM_GetReports()->Initialise();
    SIM_GetReports()->AddItem("title", "text", c.type);
    GUI_NextTurn::Create();
    // Cleared after Create and not before it, because building items may itself go through the
    // opener table, as the minister's face does. What remains in the log is then the click's
    // doing.
    EntryRecorder::Log().clear();
    ClickOn(GUI_NextTurn::PTheWindow->Items.at(0));
    EXPECT_EQ(EntryRecorder::Log(), c.opened);
    // The clicked item may have gone with its report by now, so only the static window pointer is
    // looked at.
    EXPECT_EQ(GUI_NextTurn::PTheWindow != nullptr, c.stays);
  }
}

TEST_F(NextTurnTest, AnIssuesClickOpensItsScreenAndOnlyTheCampaignsCloseTheReport) {
  SIM_Event* event = PlainEvent();
  const float loyalty = AnyMinister()->GetLoyalty();
  AnyMinister()->SetLoyalty(0.1f);
  // An object's address travels as the opener's first argument, so the log shows that the right
  // dilemma or minister was passed on. The campaign rows pass 0 there and differ only in the
  // second: 1 for the manifesto, 2 for the speech.
  const struct {
    void* object;
    ISSUETYPE type;
    std::vector<Opened> opened;
    bool stays;
  } kCases[] = {
      {AnyDilemma(),
       ISSUE_DILEMMA,
       {{G::OPENER_DILEMMA, reinterpret_cast<uintptr_t>(AnyDilemma()), 0}},
       true},
      {Situation(true),
       ISSUE_SITSTART,
       {{G::OPENER_SITUATION, reinterpret_cast<uintptr_t>(Situation(true)), 0}},
       true},
      {AnyMinister(),
       ISSUE_MINISTER_LOYALTY,
       {{G::OPENER_MINISTERWARNING, reinterpret_cast<uintptr_t>(AnyMinister()), 0}},
       true},
      {event, ISSUE_EVENT, {{G::OPENER_EVENT, reinterpret_cast<uintptr_t>(event), 0}}, true},
      {nullptr, ISSUE_MANIFESTO, {{G::OPENER_CAMPAIGN, 0, 1}}, false},
      {nullptr, ISSUE_SPEECH, {{G::OPENER_CAMPAIGN, 0, 2}}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    SIM_GetIssueManager()->Initialise();
    SIM_GetIssueManager()->AddIssue(c.object, c.type);
    GUI_NextTurn::Create();
    EntryRecorder::Log().clear();
    ClickOn(GUI_NextTurn::PTheWindow->Items.at(0));
    EXPECT_EQ(EntryRecorder::Log(), c.opened);
    EXPECT_EQ(GUI_NextTurn::PTheWindow != nullptr, c.stays);
  }
  AnyMinister()->SetLoyalty(loyalty);
}

TEST_F(NextTurnTest, ASituationsEndOpensItsMessageAndTheResignationItsCabinetMessage) {
  SIM_GetIssueManager()->AddIssue(Situation(false), ISSUE_SITEND);
  GUI_NextTurn::Create();
  ClickOn(GUI_NextTurn::PTheWindow->Items.at(0));
  // A situation's end does not open a screen through the table. Its message uses the window
  // pointer shared by the image messages, so the class has to be found with a cast.
  auto* message = dynamic_cast<GUI_SituationMessage*>(GUI_ImageMessage::PTheWindow);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->Text, Situation(false)->GetEndMessage());
  EXPECT_NE(GUI_NextTurn::PTheWindow, nullptr);
  // Both messages are read from the same static pointer. With the first one closed, a window found
  // there later must come from the resignation's click.
  GUI_ImageMessage::Close();

  SIM_Event* resignation = SIM_GetEventManager()->GetEvent(GUI_Issue::kResignationEvent);
  ASSERT_NE(resignation, nullptr);
  EXPECT_FALSE(resignation->GetTexture().empty());
  EXPECT_FALSE(resignation->GetSound().empty());
  SIM_GetIssueManager()->Initialise();
  SIM_GetIssueManager()->AddIssue(resignation, ISSUE_EVENT);
  GUI_NextTurn::Refresh();
  EntryRecorder::Log().clear();
  ClickOn(GUI_NextTurn::PTheWindow->Items.at(0));
  GUI_ImageMessage* picture = GUI_ImageMessage::PTheWindow;
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(dynamic_cast<GUI_SituationMessage*>(picture), nullptr);
  ASSERT_NE(picture->PActionButton, nullptr);
  // The click alone shows the picture; the cabinet is opened by the message's button, which the
  // Action call below stands for, and that also closes the message.
  EXPECT_TRUE(EntryRecorder::Log().empty());
  GUI_ImageMessage::Action(0);
  EXPECT_EQ(EntryRecorder::Log(), (std::vector<Opened>{{G::OPENER_CABINET, 0, 0}}));
  EXPECT_EQ(GUI_ImageMessage::PTheWindow, nullptr);
}

// --- Key indicators --------------------------------------------------------------------

TEST_F(NextTurnTest, AKeyIndicatorsArrowFollowsTheChangeSinceTheLastTurn) {
  SIM_SimValue* value = SIM_GetSimValueManager()->GetSimValue("GDP");
  ASSERT_NE(value, nullptr);
  const float was = value->GetValue();
  const float before = value->GetHistory(1);
  // A change of 0.02 either way is too small for an arrow and 0.05 is enough, so the limit lies
  // somewhere between. A falling arrow starts at u = 1 instead of 0, which is the same picture
  // mirrored.
  const struct {
    float change;
    bool shown, rising;
    uint32_t colour;
    float leftU;
  } kCases[] = {
      {0.02f, false, false, 0, 0.0f},
      {-0.02f, false, false, 0, 0.0f},
      {0.05f, true, true, GUI_KeyIndicator::kRiseColour, 0.0f},
      {-0.05f, true, false, GUI_KeyIndicator::kFallColour, 1.0f},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.change);
    // The last turn's value is fixed at 0.5, so the difference the indicator sees is the row's
    // change: 0.55 against 0.5 rises, 0.45 falls.
    value->SetHistory(1, 0.5f);
    value->SetValue(0.5f + c.change);
    GUI_KeyIndicator indicator(value);
    EXPECT_EQ(indicator.BShowArrow, c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(indicator.BRising, c.rising);
    EXPECT_EQ(indicator.Arrow.Verts[BaseSprite::TOP_LEFT].colour, c.colour);
    EXPECT_FLOAT_EQ(indicator.Arrow.Verts[BaseSprite::TOP_LEFT].u, c.leftU);
    // Both directions have the same angle. The mirrored picture, not a different turn, makes the
    // arrow point down.
    EXPECT_FLOAT_EQ(indicator.Arrow.Angle, GUI_KeyIndicator::kArrowTurn);
  }
  value->SetHistory(1, before);
  value->SetValue(was);
}

TEST_F(NextTurnTest, AKeyIndicatorsBarReadsAHighBadValueTheOtherWayRound) {
  const SIM_SimValue* highBad = nullptr;
  const SIM_SimValue* highGood = nullptr;
  // One statistic of each orientation is picked from the names the panel itself shows, because a
  // value outside that list would have no cell to look at. A name the game does not know is passed
  // over.
  for (const char* name : GUI_KeyIndicators::kNames) {
    const SIM_SimValue* v = SIM_GetSimValueManager()->GetSimValue(name);
    if (v && v->GetOrientation() == 1 && !highBad) highBad = v;
    if (v && v->GetOrientation() == 0 && !highGood) highGood = v;
  }
  ASSERT_NE(highBad, nullptr);
  ASSERT_NE(highGood, nullptr);
  const struct {
    const SIM_SimValue* value;
    LibColor top;
  } kCases[] = {{highBad, GUI_ValueBar::kGreenTop}, {highGood, GUI_ValueBar::kRedTop}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value->GetName());
    SIM_SimValue* value = const_cast<SIM_SimValue*>(c.value);
    const float was = value->GetValue();
    // The value is lowered before the panel is built, so that its bar takes its colours from 0.2.
    // A low value is good news where high is bad, hence green, and bad news where high is good,
    // hence red.
    value->SetValue(0.2f);
    GUI_KeyIndicators panel;
    panel.SetPosition(0.0f, 0.0f, 1024.0f, 180.0f);
    panel.Initialise();
    const GUI_KeyIndicator* shown = nullptr;
    for (const GUI_KeyIndicator* i : panel.Indicators)
      if (i && i->PValue == value) shown = i;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(BaseSprite::PackColour(shown->PBar->TopColour), BaseSprite::PackColour(c.top));
    value->SetValue(was);
  }
}

TEST_F(NextTurnTest, TheKeyIndicatorsLayOutTwoRowsOfThreeAndOpenTheirStatistic) {
  GUI_KeyIndicators panel;
  panel.SetPosition(100.0f, 200.0f, 1124.0f, 380.0f);
  panel.Initialise();
  for (int32_t k = 0; k < GUI_KeyIndicators::kCount; ++k) {
    SCOPED_TRACE(k);
    GUI_KeyIndicator* indicator = panel.Indicators[k];
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->PValue->GetName(), GUI_KeyIndicators::kNames[k]);
    // The panel is 1024 wide with 30 px kept free at the left, and (1024 - 60) / 3 rounds down to
    // cells of 321. Rows are 84 apart for a height of 64, which leaves 20 between them. Cell 4 is
    // column 1, row 1: left 451, top 294.
    EXPECT_EQ(indicator->Rect.left, 130 + (k % 3) * 321);
    EXPECT_EQ(indicator->Rect.top, 210 + (k / 3) * 84);
    EXPECT_EQ(indicator->Rect.right - indicator->Rect.left, 321);
    EXPECT_EQ(indicator->Rect.bottom - indicator->Rect.top, 64);
    EntryRecorder::Log().clear();
    ClickOn(indicator);
    EXPECT_EQ(EntryRecorder::Log(),
              (std::vector<Opened>{
                  {G::OPENER_STATISTIC, reinterpret_cast<uintptr_t>(indicator->PValue), 0}}));
  }
}

TEST_F(NextTurnTest, AMissingKeyStatisticLeavesOnlyItsOwnCellEmpty) {
  SIM_SimValue* health = SIM_GetSimValueManager()->GetSimValue("Health");
  ASSERT_NE(health, nullptr);
  // Renaming makes the lookup by name fail while the object stays alive, so it can be given its
  // name back below. The inner block ends the panel's life before that happens.
  health->SetName("HealthElsewhere");
  {
    GUI_KeyIndicators panel;
    panel.SetPosition(0.0f, 0.0f, 1024.0f, 180.0f);
    panel.Initialise();
    for (int32_t k = 0; k < GUI_KeyIndicators::kCount; ++k) {
      SCOPED_TRACE(k);
      ASSERT_NE(panel.Indicators[k], nullptr);
      // The second name in the panel's list is the missing one. Its cell is still built, with no
      // value behind it, so code that walks the indicators must allow for a null PValue.
      EXPECT_EQ(panel.Indicators[k]->PValue == nullptr, k == 1);
    }
    EntryRecorder::Log().clear();
    ClickOn(panel.Indicators[1]);
    EXPECT_TRUE(EntryRecorder::Log().empty());
  }
  health->SetName("Health");
  // The game is shared with later cases, so the statistic must be found under its old name again
  // and be the same object.
  ASSERT_EQ(SIM_GetSimValueManager()->GetSimValue("Health"), health);
}

// --- Quotations ---------------------------------------------------------------------------

class QuotesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    // The quotations are shuffled from the game's random table, so a fixed seed makes the order
    // the same on each run.
    GRandom::Init(GRandom::TABLE_SIZE, 7);
  }
  void TearDown() override {
    // The last case switches to another language, and that setting is global: left in place, it
    // would redirect the file lookups of tests in the same process.
    GLanguageSpecificFilenames::SetLanguageId(GLanguageSpecificFilenames::GetDefaultLanguageId());
    GetDebug()->Shutdown();
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir_.Path() + "/" + name;
    testsupport::WriteFile(path, text);
    return path;
  }
  // Every quotation of one cycle, as "text|author".
  static std::vector<std::string> Cycle(GUI_Quotes& quotes, size_t count) {
    // The position in the cycle is kept in the GUI_Quotes object, so a second call goes on where
    // the first stopped. Comparing two cycles therefore needs count to be the number of
    // quotations.
    std::vector<std::string> shown;
    for (size_t k = 0; k < count; ++k) {
      const GUI_Quote* q = quotes.GetNext();
      shown.push_back(q ? q->Text + "|" + q->Author : "none");
    }
    return shown;
  }
  testsupport::TempDir logs_;
  testsupport::TempDir dir_;
};

TEST_F(QuotesTest, RowsAreReadWithAQuotedCommaAndEverythingElseSkipped) {
  const std::string path = Write("quotes.csv",
                                 "a note\n"
                                 "#,\"Slowly, then all at once.\",Ada Brill\n"
                                 "\n"
                                 "#,Plain words.,Bo Carrick,extra\n");
  GUI_Quotes quotes;
  quotes.LoadFrom(path);
  // Collected in a set because the shuffle decides which comes first. The note, the empty line and
  // the fourth field must leave no trace in it, while the comma inside the quotation marks stays
  // in the text.
  std::set<std::string> shown;
  for (const std::string& s : Cycle(quotes, 2)) shown.insert(s);
  EXPECT_EQ(shown, (std::set<std::string>{"Slowly, then all at once.|Ada Brill",
                                          "Plain words.|Bo Carrick"}));
}

TEST_F(QuotesTest, OneRowRepeatsAndAMissingFileGivesNone) {
  GUI_Quotes one;
  one.LoadFrom(Write("one.csv", "#,Only this.,Cy Dunne\n"));
  EXPECT_EQ(Cycle(one, 3), std::vector<std::string>(3, "Only this.|Cy Dunne"));
  GUI_Quotes none;
  none.LoadFrom(dir_.Path() + "/missing.csv");
  // Asked twice, since a list with no entries has no position to step to: the second call must
  // give nullptr just like the first.
  EXPECT_EQ(none.GetNext(), nullptr);
  EXPECT_EQ(none.GetNext(), nullptr);
}

TEST_F(QuotesTest, TheShuffledCycleRepeatsInOneOrderAndLeavesTheGamesRandomnessAlone) {
  std::string text;
  for (int k = 0; k < 12; ++k) text += "#,Quote " + std::to_string(k) + ",Speaker\n";
  const std::string path = Write("many.csv", text);
  const int32_t position = GRandom::GetSimulationPosition();
  // The C library's sequence is restarted with the same seed, so the next number after loading
  // equals expectedRand only if the shuffle drew nothing from rand().
  std::srand(99);
  const int expectedRand = std::rand();
  std::srand(99);
  GUI_Quotes quotes;
  quotes.LoadFrom(path);
  EXPECT_EQ(std::rand(), expectedRand);
  EXPECT_EQ(GRandom::GetSimulationPosition(), position);
  const std::vector<std::string> first = Cycle(quotes, 12);
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 12u);
  // At the end of the cycle the list is not shuffled again: the thirteenth quotation is the first
  // one once more.
  EXPECT_EQ(Cycle(quotes, 12), first);
  std::vector<std::string> fileOrder;
  for (int k = 0; k < 12; ++k) fileOrder.push_back("Quote " + std::to_string(k) + "|Speaker");
  // An unshuffled list would pass the checks above as well, so the order is compared with the
  // file's. With the seed fixed, the outcome does not change from run to run.
  EXPECT_NE(first, fileOrder);
  // The same seed shuffles the same way.
  GRandom::Init(GRandom::TABLE_SIZE, 7);
  GUI_Quotes again;
  again.LoadFrom(path);
  EXPECT_EQ(Cycle(again, 12), first);
}

TEST_F(QuotesTest, TheShippedFileHasFortyQuotationsAndATranslationReplacesIt) {
  // Load takes no path and looks relative to the working directory, so the source tree is made
  // current first. The second change further down is undone before this one, as locals are
  // destroyed in reverse order.
  testsupport::ScopedWorkingDir root(VELMORANT_SOURCE_DIR);
  GUI_Quotes shipped;
  shipped.Load();
  EXPECT_GE(shipped.Quotes.size(), 40u);
  // At least one of the shipped quotations has to contain a comma, so that the rule for quoted
  // fields is met by the real file and not only by the small ones written above.
  bool comma = false;
  for (const auto& q : shipped.Quotes) {
    EXPECT_FALSE(q->Text.empty());
    EXPECT_FALSE(q->Author.empty());
    comma = comma || q->Text.find(',') != std::string::npos;
  }
  EXPECT_TRUE(comma);

  testsupport::ScopedWorkingDir here(dir_.Path());
  // The same relative name exists twice, once in the plain data directory and once under the
  // language, with different texts, so the result tells which of the two was read.
  testsupport::WriteFile(dir_.Path() + "/data/quotes.csv", "#,Home.,Ed Fane\n");
  testsupport::WriteFile(dir_.Path() + "/translations/Testish/data/quotes.csv",
                         "#,Abroad.,Flo Garr\n");
  GLanguageSpecificFilenames::SetLanguageId("Testish");
  GUI_Quotes translated;
  // Neither Load nor LoadFrom is called on this object, so the quotation must come from the list
  // being read without being asked to, after the language was set.
  EXPECT_EQ(Cycle(translated, 1), std::vector<std::string>{"Abroad.|Flo Garr"});
}

}  // namespace
