// The change markers without a window, on the default game: which kinds of
// change get a marker, which entries a neuron's chart keeps, what each
// marker shows (and what a failed look-up or an uncomposed face leaves),
// the fan's states on a stepped clock and the stack's steps and height.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "GDebugEngine.h"
#include "GUI_TimelineCollection.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"
#include "PlatformCore.h"
#include "SIM_Changelog.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_Presenter.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "TestSupport.h"
#include "main/MapTestSupport.h"

namespace {

using CHANGE = SIM_ChangeEvent;
using Column = GUI_TimelineCollection;

// A turn no game reaches, so the game's own entries never mix in.
constexpr int32_t kTurn = 9000;

// The kind is taken as a plain integer and cast, so a case can also ask for values such as 11 and
// -1 that have no named kind. Without targets the entry touches no neuron, which still gives it a
// marker in a chart that filters by none.
SIM_ChangeEvent Entry(int32_t type, const std::string& name, std::vector<std::string> targets = {},
                      int32_t turn = kTurn) {
  SIM_ChangeEvent e;
  e.type = static_cast<CHANGE::CHANGETYPE>(type);
  e.name = name;
  e.turn = turn;
  e.targets = std::move(targets);
  return e;
}

// Holds the faces a test says are composed; asks the game's presenter
// nothing else.
class FacePresenter : public SIM_Presenter {
 public:
  // Answers from the held set alone, so a test turns a texture from absent to composed by
  // inserting its name between two markers.
  bool HasTexture(const std::string& name) const override { return held.count(name) != 0; }
  std::set<std::string> held;
};

// The default game, one for the suite; the change log emptied around each
// case and given back afterwards, every name owed its report again.
class TimelineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { maptest::SuiteGame::Start(); }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the case's body, so the cases can use the game's
    // managers without checking that the game started.
    ASSERT_TRUE(maptest::SuiteGame::started);
    // A window lets its children go only while a manager is active (one
    // gone at program exit leaves them): the columns' markers need it.
    GUI_GetWindowManager();
    // The entries must be copied out before the log is cleared, or TearDown would have nothing to
    // give back to the cases and suites that follow in the same game.
    saved_ = SIM_GetChangelog()->GetEvents();
    SIM_GetChangelog()->Clear();
    // A failed look-up is reported once per name, and that memory outlives a marker. Forgetting it
    // here lets a case count its own reports whatever ran before it.
    GUI_TimelinePopup::ForgetReports();
  }
  void TearDown() override {
    SIM_GetChangelog()->Clear();
    // The case's own entries go first, then the saved ones are loaded in their old order, because
    // the log's order is also the order of the markers.
    for (const SIM_ChangeEvent& e : saved_) SIM_GetChangelog()->LoadEvent(e);
    GUI_TimelinePopup::ForgetReports();
  }

  // Counts how often the text occurs in the whole error log, which is read afresh on each call.
  // The log may already hold reports from earlier cases, so a caller takes a count before its
  // action and compares the difference. Text that does not occur gives 0.
  static int Reports(const std::string& text) {
    const std::string log = testsupport::ReadFile(*maptest::SuiteGame::logs / "debug/errors.txt");
    int count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
  }

  // Picks the first situation of the wanted sort, so the tests do not depend on a particular name
  // in the game's data. With none of that sort it gives null, which the caller has to rule out
  // before using it.
  static SIM_Situation* Situation(bool good) {
    for (SIM_Situation* s : SIM_GetSituationsManager()->GetSituations())
      if (s->IsGood() == good) return s;
    return nullptr;
  }

  // A column of 40 px at (100, 500) holding one shown entry per marker.
  static void Fill(Column& column, int32_t markers) {
    // A policy the game really has, so each marker's look-up succeeds. The entries are identical,
    // and each still gets a marker of its own: the log is not thinned of duplicates.
    const std::string policy = SIM_GetPolicyManager()->GetPolicies().front()->GetName();
    column.SetPosition(100.0f, 500.0f, 140.0f, 540.0f);
    for (int32_t k = 0; k < markers; ++k)
      SIM_GetChangelog()->LoadEvent(Entry(CHANGE::POLICY_RAISED, policy));
    // The log has to be filled before this call, since the markers are made from the entries it
    // holds at that moment. The null neuron means that no entry is dropped for its targets.
    column.Initialise(kTurn, nullptr);
    column.Resize();
  }

  // Held by value, so clearing the log leaves these copies intact.
  std::vector<SIM_ChangeEvent> saved_;
};

// --- Which changes are marked -------------------------------------------------------

TEST_F(TimelineTest, AttacksAndUnknownKindsGetNoMarker) {
  // clang-format off
  const struct { int32_t type; bool shown; } kCases[] = {
    {CHANGE::POLICY_INTRODUCED, true}, {CHANGE::POLICY_CANCELLED, true},
    {CHANGE::POLICY_RAISED, true},     {CHANGE::POLICY_LOWERED, true},
    {CHANGE::MINISTER_RESIGNED, true}, {CHANGE::MINISTER_FIRED, true},
    {CHANGE::ATTACK, false},           {CHANGE::EVENT, true},
    {CHANGE::DILEMMA_OPTION_CHOSEN, true},
    {CHANGE::SITUATION_STARTED, true}, {CHANGE::SITUATION_ENDED, true},
    {11, false}, {-1, false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    // No policy, minister or event is needed behind the name here: the decision rests on the kind
    // alone, and AddEvent has to reach the same answer as ValidEvent.
    const SIM_ChangeEvent e = Entry(c.type, "x");
    EXPECT_EQ(Column::ValidEvent(&e), c.shown);
    Column column;
    column.AddEvent(&e);
    EXPECT_EQ(column.Markers().size(), c.shown ? 1u : 0u);
  }
  // A null entry is refused like an unmarked kind, so a caller may pass one without checking
  // first.
  EXPECT_FALSE(Column::ValidEvent(nullptr));
}

// Three filters act together: the entry's turn must be the chart's, its kind must be one that gets
// a marker, and, when a neuron is given, its name must be among the targets. Each row breaks at
// most one of them for a given chart, so a failing row points at the filter concerned.
TEST_F(TimelineTest, ANeuronsChartKeepsTheTurnsEntriesThatTouchedIt) {
  const auto& values = SIM_GetSimValueManager()->GetSimValues();
  // The rows tell two neurons apart, so the game must supply at least two; the indexing below
  // relies on it.
  ASSERT_GE(values.size(), 2u);
  SIM_SimValue* mine = values[0];
  SIM_SimValue* other = values[1];
  const std::string policy = SIM_GetPolicyManager()->GetPolicies().front()->GetName();
  // clang-format off
  const struct { const char* what; SIM_ChangeEvent entry; bool mineShows, otherShows, anyShows; } kCases[] = {
    {"touched it",                Entry(CHANGE::POLICY_RAISED, policy, {mine->GetName()}),   true,  false, true},
    {"touched the other only",    Entry(CHANGE::POLICY_RAISED, policy, {other->GetName()}),  false, true,  true},
    {"touched nothing",           Entry(CHANGE::POLICY_RAISED, policy),                      false, false, true},
    {"a name that only begins so",Entry(CHANGE::POLICY_RAISED, policy, {mine->GetName() + "x"}), false, false, true},
    {"an attack on it",           Entry(CHANGE::ATTACK, "a", {mine->GetName()}),             false, false, false},
    {"another turn",              Entry(CHANGE::POLICY_RAISED, policy, {mine->GetName()}, kTurn - 1), false, false, false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // One entry at a time in an empty log means that a column's marker count can be read directly
    // as shown or not shown. Entries left from the previous row would add to it.
    SIM_GetChangelog()->Clear();
    SIM_GetChangelog()->LoadEvent(c.entry);
    Column forMine, forOther, forAll;
    forMine.Initialise(kTurn, mine);
    forOther.Initialise(kTurn, other);
    // Without a neuron the targets are ignored, so even an entry that touched nothing is kept,
    // while the attack and the entry of another turn still fall out.
    forAll.Initialise(kTurn, nullptr);
    EXPECT_EQ(forMine.Markers().size(), c.mineShows ? 1u : 0u);
    EXPECT_EQ(forOther.Markers().size(), c.otherShows ? 1u : 0u);
    EXPECT_EQ(forAll.Markers().size(), c.anyShows ? 1u : 0u);
  }
}

// The attack is loaded between two marked entries so that its removal is seen to leave no gap: the
// markers are numbered 0 and 1, in the order event, then policy, although the log holds three
// entries.
TEST_F(TimelineTest, MarkersKeepTheLogsOrder) {
  const SIM_Policy* policy = SIM_GetPolicyManager()->GetPolicies().front();
  const SIM_Event* event = SIM_GetEventManager()->GetEvents().front().get();
  SIM_GetChangelog()->LoadEvent(Entry(CHANGE::EVENT, event->GetName()));
  SIM_GetChangelog()->LoadEvent(Entry(CHANGE::ATTACK, "a"));
  SIM_GetChangelog()->LoadEvent(Entry(CHANGE::POLICY_CANCELLED, policy->GetName()));
  Column column;
  column.Initialise(kTurn, nullptr);
  ASSERT_EQ(column.Markers().size(), 2u);
  EXPECT_EQ(column.Markers()[0]->Shows().text, event->GetGUIName());
  EXPECT_EQ(column.Markers()[1]->Shows().text, policy->GetGUIName());
}

// --- What a marker shows -------------------------------------------------------------

TEST_F(TimelineTest, AMarkerShowsItsChangeAndAFailedLookUpLeavesTheDiscOnce) {
  const SIM_Policy* policy = SIM_GetPolicyManager()->GetPolicies().front();
  const SIM_Event* event = SIM_GetEventManager()->GetEvents().front().get();
  const SIM_Dilemma* dilemma = SIM_GetDilemmaManager()->GetDilemmas().front().get();
  const SIM_Situation* good = Situation(true);
  const SIM_Situation* bad = Situation(false);
  // Both sorts of situation are dereferenced while the table is built, so the case must stop here
  // if the game lacks either.
  ASSERT_TRUE(good && bad);
  const LibColor W = GUI_TimelinePopup::kWhite;
  const LibColor B = GUI_TimelinePopup::kBlack;
  const LibColor GT = GUI_TimelinePopup::kGoodTop, GB = GUI_TimelinePopup::kGoodBottom;
  const LibColor BT = GUI_TimelinePopup::kBadTop, BB = GUI_TimelinePopup::kBadBottom;
  struct Expect {
    std::string icon;
    // The cell is -1 for an icon that is not cut from an atlas; in this table the answered dilemma
    // alone uses one, cell 4 of ui_atlas1.dds.
    int32_t cell;
    LibColor tint, top, bottom;
    std::string text;
    // The text to look for in the error log when the name cannot be found, or null where the
    // look-up succeeds and no report is counted.
    const char* report;
  };
  // clang-format off
  const struct { const char* what; SIM_ChangeEvent entry; Expect expect; } kCases[] = {
    {"a policy raised",         Entry(CHANGE::POLICY_RAISED, policy->GetName()),          {policy->GetIcon(), -1, B, W, W, policy->GetGUIName(), nullptr}},
    {"an event",                Entry(CHANGE::EVENT, event->GetName()),                   {"ui_popup_event.dds", -1, B, W, W, event->GetGUIName(), nullptr}},
    {"a dilemma answered",      Entry(CHANGE::DILEMMA_OPTION_CHOSEN, dilemma->GetName()), {"ui_atlas1.dds", 4, W, W, W, dilemma->GetGUIName(), nullptr}},
    {"a good situation began",  Entry(CHANGE::SITUATION_STARTED, good->GetName()),        {good->GetIcon(), -1, B, GT, GB, good->GetGUIName(), nullptr}},
    {"a good situation ended",  Entry(CHANGE::SITUATION_ENDED, good->GetName()),          {good->GetIcon(), -1, B, GT, GB, good->GetGUIName(), nullptr}},
    {"a bad situation ended",   Entry(CHANGE::SITUATION_ENDED, bad->GetName()),           {bad->GetIcon(), -1, B, BT, BB, bad->GetGUIName(), nullptr}},
    {"no such policy",          Entry(CHANGE::POLICY_LOWERED, "zz_gone_policy"),          {"", -1, B, W, W, "", "ppol"}},
    {"no such minister",        Entry(CHANGE::MINISTER_FIRED, "zz gone minister"),        {"", -1, B, W, W, "", "pmin"}},
    {"no such event",           Entry(CHANGE::EVENT, "zz_gone_event"),                    {"", -1, B, W, W, "", "pev"}},
    {"no such dilemma",         Entry(CHANGE::DILEMMA_OPTION_CHOSEN, "zz_gone_dilemma"),  {"", -1, B, W, W, "", "pdil"}},
    {"no such situation",       Entry(CHANGE::SITUATION_STARTED, "zz_gone_situation"),    {"", -1, B, W, W, "", "psit"}},
  };
  // clang-format on
  auto same = [](LibColor a, LibColor b) {
    // Compares the colours channel by channel, alpha included, so a difference in opacity alone
    // also fails.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The baseline has to be taken before the first marker is made, because the constructor's
    // look-up is what writes the report.
    const int before = c.expect.report ? Reports(c.expect.report) : 0;
    // Two charts opened on the same turn: the fault is reported once.
    for (int chart = 0; chart < 2; ++chart) {
      GUI_TimelinePopup marker(&c.entry);
      const GUI_TimelinePopup::Content& shows = marker.Shows();
      EXPECT_TRUE(shows.base);
      EXPECT_EQ(shows.icon, c.expect.icon);
      EXPECT_EQ(shows.atlasCell, c.expect.cell);
      // With no icon there is nothing to tint, so the black listed in the failed rows is not
      // compared. The disc's two colours are checked either way.
      if (!shows.icon.empty()) {
        EXPECT_TRUE(same(shows.iconColour, c.expect.tint));
      }
      EXPECT_TRUE(same(shows.baseTop, c.expect.top));
      EXPECT_TRUE(same(shows.baseBottom, c.expect.bottom));
      EXPECT_EQ(shows.text, c.expect.text);
      // The tooltip exists exactly when there is a text for it, so a failed look-up leaves a
      // marker that callers must expect to have none.
      EXPECT_EQ(marker.Tooltip() != nullptr, !c.expect.text.empty());
    }
    if (c.expect.report) {
      // Two markers were built from the same entry, so a difference of 2 would mean that the
      // once-per-name memory had failed, and 0 that the fault went unreported.
      EXPECT_EQ(Reports(c.expect.report) - before, 1);
    }
  }
}

// The same entry is turned into a marker twice, before and after the presenter holds the face.
// Both are inspected once the game's presenter is back, so the expectations rest on the icon
// having been settled at construction and not asked for again later.
TEST_F(TimelineTest, AMinistersFaceShowsOnlyOnceItIsComposed) {
  const SIM_Minister* minister = SIM_GetMinisters()->GetMinisters().front().get();
  const std::string face = minister->GetPortrait().GetCachedFilename();
  // An empty file name would equal the empty icon expected of the uncomposed marker, and the two
  // outcomes could no longer be told apart.
  ASSERT_FALSE(face.empty());
  SIM_Presenter* game = SIM_GetPresenter();
  FacePresenter faces;
  SIM_SetPresenter(&faces);
  const SIM_ChangeEvent resigned = Entry(CHANGE::MINISTER_RESIGNED, minister->GetFullName());
  GUI_TimelinePopup before(&resigned);
  faces.held.insert(face);
  GUI_TimelinePopup after(&resigned);
  SIM_SetPresenter(game);
  // Not composed: the disc and the name, never the missing texture.
  EXPECT_TRUE(before.Shows().base);
  EXPECT_EQ(before.Shows().icon, "");
  EXPECT_EQ(before.Shows().text, minister->GetFullName());
  EXPECT_EQ(after.Shows().icon, face);
  EXPECT_EQ(after.Shows().text, minister->GetFullName());
}

// --- The fan --------------------------------------------------------------------------

TEST_F(TimelineTest, TheStepIsFourClosedAndSpreadsBySevenTenthsOfTheWidth) {
  // clang-format off
  const struct { Column::FANSTATE state; float p, width, step; } kCases[] = {
    {Column::CLOSED,  0.5f, 40.0f,  4.0f},
    {Column::OPENING, 0.0f, 40.0f,  4.0f},
    {Column::OPENING, 0.5f, 40.0f, 18.0f},
    {Column::OPENING, 2.0f, 40.0f, 32.0f},  // past the end: no further
    {Column::OPEN,    0.0f, 40.0f, 32.0f},
    {Column::OPEN,    0.0f, 100.0f, 74.0f},
    {Column::CLOSING, 0.25f, 40.0f, 25.0f},
    {Column::CLOSING, -1.0f, 40.0f, 32.0f}, // before the start: not yet moved
    {Column::CLOSING, 1.0f, 40.0f,  4.0f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.p << " " << c.width);
    // The open step is 4 + 0.7 x width, so 40 px gives 32 and 100 px gives 74. Opening half-way
    // gives 4 + 0.5 x 28 = 18, and closing at a quarter gives 32 - 0.25 x 28 = 25. Progress is
    // limited to 0..1, and the two resting states ignore it.
    EXPECT_FLOAT_EQ(Column::StepFor(c.state, c.p, c.width), c.step);
  }
}

// With three markers the topmost stands two steps above the foot: 500 - 2 x 4 = 492 closed and 500
// - 2 x 32 = 436 open.
TEST_F(TimelineTest, ThreeMarkersOnAFortyPixelColumnRiseEightClosedAndSixtyFourOpen) {
  testsupport::HandClock clock;
  // From here on time passes only through AdvanceMs, which makes the positions at 125 ms and 100
  // ms exact rather than dependent on the machine's speed.
  SetClockSource(&clock);
  Column column;
  Fill(column, 3);
  ASSERT_EQ(column.Markers().size(), 3u);
  const auto top = [&column](size_t k) { return column.Markers()[k]->Rect.top; };
  // The mouse's way over the column, and where the stack then stands.
  // clang-format off
  const struct { const char* what; double ms; bool inside; Column::FANSTATE state; int32_t topMarker, middle; } kSteps[] = {
    {"closed, mouse away",                    0, false, Column::CLOSED,  492, 496},
    {"mouse arrives: opening starts",         0, true,  Column::OPENING, 492, 496},
    {"half-way open",                       125, true,  Column::OPENING, 464, 482},
    {"mouse leaves: it opens to the end",   125, false, Column::OPEN,    436, 468},
    {"then closes",                           0, false, Column::CLOSING, 436, 468},
    {"mouse back: it closes to the end",    100, true,  Column::CLOSING, 458, 479},
    {"",                                    150, true,  Column::CLOSED,  492, 496},
    {"and opens again",                       0, true,  Column::OPENING, 492, 496},
  };
  // clang-format on
  for (const auto& s : kSteps) {
    SCOPED_TRACE(s.what);
    clock.AdvanceMs(s.ms);
    // A full movement takes 250 ms. After 100 ms of closing the step is 32 - 0.4 x 28 = 20.8, so
    // the tops lie at 479.2 and 458.4, which become 479 and 458. The mouse is heeded only at rest:
    // reaching OPEN with it away needs a further update before closing starts, as reaching CLOSED
    // with it inside does before opening.
    column.Update(s.inside);
    EXPECT_EQ(column.State(), s.state);
    EXPECT_EQ(top(0), 500);
    EXPECT_EQ(top(1), s.middle);
    EXPECT_EQ(top(2), s.topMarker);
    // The fanned stack counts as the column; its foot stays.
    EXPECT_EQ(column.Rect.top, s.topMarker);
    EXPECT_EQ(column.Rect.bottom, 540);
  }
  // The hand clock is a local object, so it must not remain the source once the test returns.
  SetClockSource(nullptr);
}

TEST_F(TimelineTest, AGrownColumnLaidOutAgainKeepsItsFoot) {
  testsupport::HandClock clock;
  SetClockSource(&clock);
  Column column;
  Fill(column, 3);
  column.Update(true);
  // 300 ms is longer than the 250 ms of a full opening, so the next update lands in OPEN whatever
  // the rounding.
  clock.AdvanceMs(300);
  column.Update(true);
  ASSERT_EQ(column.State(), Column::OPEN);
  // The owner's layout passes the column's rectangle as the fan left it.
  column.Resize();
  EXPECT_EQ(column.BaseRect().top, 500);
  EXPECT_EQ(column.Markers()[0]->Rect.top, 500);
  EXPECT_EQ(column.Markers()[2]->Rect.top, 436);
  SetClockSource(nullptr);
}

TEST_F(TimelineTest, AnEmptyColumnNeverOpens) {
  // The log is not empty, but its one entry is of an unmarked kind, so the column ends up with no
  // markers all the same.
  SIM_GetChangelog()->LoadEvent(Entry(CHANGE::ATTACK, "a"));
  Column column;
  column.SetPosition(100.0f, 500.0f, 140.0f, 540.0f);
  column.Initialise(kTurn, nullptr);
  // The point lies inside the column's 100..140 by 500..540 rectangle. Unlike the cases above,
  // this one goes through Draw instead of handing Update a ready answer about the mouse.
  maptest::MouseAt(120.0f, 520.0f, 100);
  column.Draw();
  column.Draw();
  EXPECT_TRUE(column.Markers().empty());
  EXPECT_EQ(column.State(), Column::CLOSED);
  EXPECT_EQ(column.Rect.top, 500);
}

}  // namespace
