// The election night's queue of voters without a window, on the default
// game's 2000 voters: how a rectangle becomes a grid of figures and a pace,
// a late frame's single shuffle, a figure's flight across to its column and
// down into it, a refill when the screen changes size mid-count, where the
// figures of voters already counted go, and that the queue, shown, resized
// or left out, changes neither the count nor the simulation's random table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "GRandom.h"
#include "GUI_ElectionVoterQueue.h"
#include "GUI_ResultsGraph.h"
#include "GUI_WindowManager.h"
#include "PlatformCore.h"
#include "SIM_ElectionResults.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "StandingGraph.h"
#include "TestSupport.h"

namespace {

using Icon = GUI_ElectionVoterIcon;
using Queue = GUI_ElectionVoterQueue;

// The graph's three columns, side by side, as the figures find them.
const RECT kColumns[3] = {{400, 100, 500, 700}, {500, 100, 600, 700}, {600, 100, 700, 700}};

// The voters' place in the list.
int32_t IndexOf(const SIM_Voter* voter) {
  const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->GetVoters();
  for (size_t i = 0; i < voters.size(); ++i)
    if (voters[i] == voter) return static_cast<int32_t>(i);
  return -1;
}

// What a count changes in the voters, kept and put back.
struct VoterState {
  float approval;
  int32_t lastVote;
};

// The default game's first turn; the timers on a hand clock, the figures
// flying to the columns above, and every voter, the count and the
// simulation's table as the test found them afterwards.
class VoterQueueTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { maptest::SuiteGame::Start(); }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }

  void SetUp() override {
    ASSERT_TRUE(maptest::SuiteGame::started);
    ASSERT_EQ(Voters().size(), 2000u);
    SetClockSource(&clock_);
    GUI_GetWindowManager();
    graph_ = std::make_unique<electiontest::StandingGraph>(kColumns);
    for (const SIM_Voter* voter : Voters())
      kept_.push_back({voter->GetApproval(), voter->GetLastVote()});
    position_ = GRandom::GetSimulationPosition();
    SIM_GetElectionResults()->SetState(SIM_ElectionResults::STATE_IDLE);
  }
  void TearDown() override {
    Close();
    graph_.reset();
    PutVotersBack();
    GRandom::SetSimulationPosition(position_);
    SIM_GetElectionResults()->SetState(SIM_ElectionResults::STATE_IDLE);
    SIM_Voter::BCountingVotes = false;
    GUI_GetWindowManager()->Release();
    SetClockSource(nullptr);
  }

  static const std::vector<SIM_Voter*>& Voters() { return SIM_GetVoterManager()->GetVoters(); }

  void PutVotersBack() {
    for (size_t i = 0; i < kept_.size() && i < Voters().size(); ++i) {
      Voters()[i]->SetApproval(kept_[i].approval);
      Voters()[i]->SetLastVote(kept_[i].lastVote);
    }
  }

  // A queue on the rectangle, filled as the count tab fills it.
  Queue* Open(int32_t width, int32_t height, int32_t left = 1700, int32_t top = 90) {
    Close();
    queue_ = new Queue();
    Place(width, height, left, top);
    queue_->Initialise();
    return queue_;
  }
  void Place(int32_t width, int32_t height, int32_t left = 1700, int32_t top = 90) {
    queue_->SetPosition(static_cast<float>(left), static_cast<float>(top),
                        static_cast<float>(left + width), static_cast<float>(top + height));
  }
  void Close() {
    if (queue_) GUI_GetWindowManager()->DeleteWindow(queue_);
    queue_ = nullptr;
  }

  // One frame, the time since the last one passed first.
  void Frame(double ms) {
    clock_.AdvanceMs(ms);
    queue_->Draw();
  }

  // Figures that have left the queue: one a shuffle.
  int32_t Left() const {
    int32_t left = 0;
    for (const Icon* icon : queue_->Icons) left += icon->State != Icon::STATE_QUEUED;
    return left;
  }

  // Every figure stands where a fresh fill puts it: down each column in
  // turn.
  void ExpectFreshGrid() const {
    ASSERT_EQ(queue_->Icons.size(), static_cast<size_t>(queue_->Columns * queue_->Rows));
    for (size_t i = 0; i < queue_->Icons.size(); ++i) {
      const Icon* icon = queue_->Icons[i];
      const int32_t row = static_cast<int32_t>(i) % queue_->Rows;
      const int32_t column = static_cast<int32_t>(i) / queue_->Rows;
      ASSERT_EQ(icon->State, Icon::STATE_QUEUED) << i;
      ASSERT_EQ(icon->Row, row) << i;
      ASSERT_EQ(icon->Column, column) << i;
      ASSERT_FLOAT_EQ(icon->Figure.GetCenterX(), queue_->GridX(column)) << i;
      ASSERT_FLOAT_EQ(icon->Figure.GetCenterY(), queue_->GridY(row)) << i;
    }
  }

  testsupport::HandClock clock_;
  Queue* queue_ = nullptr;  // the test's (no window manager list holds it)
  std::vector<VoterState> kept_;
  int32_t position_ = 0;
  std::unique_ptr<electiontest::StandingGraph> graph_;
};

TEST_F(VoterQueueTest, ARectangleGivesAGridThatSamplesTheVotersEvenlyAndAPace) {
  struct Given {
    int32_t width, height;  // the queue's own rectangle; the grid keeps 10 px inside
  };
  struct Expect {
    int32_t columns, rows;
    size_t every;
    float interval, xMargin, yMargin;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                       width height     cols rows every  interval          xMargin  yMargin
    {"170 x 580 inside: 10 x 13, every 15th voter",         {190,  600},     {10,  13,  15,    7500.0f / 131.0f, 6.25f,   17.0f}},
    {"room for one figure only",                            {36,   62},      {1,   1,   2000,  7500.0f / 2.0f,   0.125f,  0.0f}},
    {"wider: 14 columns, every 10th voter",                 {254,  600},     {14,  13,  10,    7500.0f / 183.0f, 6.75f,   17.0f}},
    {"a column too narrow for a figure: empty",             {35,   600},     {0,   0,   0,     0.0f,             0.0f,    0.0f}},
    {"a row too low for a figure: empty",                   {190,  61},      {0,   0,   0,     0.0f,             0.0f,    0.0f}},
    {"smaller than its inset: empty",                       {8,    8},       {0,   0,   0,     0.0f,             0.0f,    0.0f}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Queue* queue = Open(c.given.width, c.given.height);
    EXPECT_EQ(Queue::PTheWindow, queue);
    const RECT inner = {1710, 100, 1700 + c.given.width - 10, 90 + c.given.height - 10};
    EXPECT_EQ(queue->InnerRect.left, inner.left);
    EXPECT_EQ(queue->InnerRect.bottom, inner.bottom);
    EXPECT_EQ(queue->Columns, c.expect.columns);
    EXPECT_EQ(queue->Rows, c.expect.rows);
    ASSERT_EQ(queue->Icons.size(), static_cast<size_t>(c.expect.columns * c.expect.rows));
    EXPECT_EQ(queue->Children.size(), queue->Icons.size());
    if (queue->Icons.empty()) continue;
    EXPECT_FLOAT_EQ(queue->StepInterval, c.expect.interval);
    EXPECT_FLOAT_EQ(queue->XMargin, c.expect.xMargin);
    EXPECT_FLOAT_EQ(queue->YMargin, c.expect.yMargin);
    for (size_t i = 0; i < queue->Icons.size(); ++i)
      ASSERT_EQ(queue->Icons[i]->PVoter, Voters()[i * c.expect.every]) << i;
    ExpectFreshGrid();
    // The first figure's centre, worked out by hand.
    EXPECT_FLOAT_EQ(queue->Icons[0]->Figure.GetCenterX(), 1710.0f + 10.5f + c.expect.xMargin);
    EXPECT_FLOAT_EQ(queue->Icons[0]->Figure.GetCenterY(), 100.0f + 21.0f + c.expect.yMargin);
    EXPECT_FLOAT_EQ(queue->Icons[0]->Figure.Width, 21.0f);
    EXPECT_FLOAT_EQ(queue->Icons[0]->Figure.Height, 42.0f);
  }
  EXPECT_FLOAT_EQ(Open(190, 600)->StepInterval, 57.251908f) << "about 57.25 ms";
}

TEST_F(VoterQueueTest, AFrameThreeIntervalsLateShufflesOnceAndTheQueueCatchesUpAFrameAtATime) {
  Queue* queue = Open(190, 600);
  const double interval = queue->StepInterval;
  Frame(1000.0);
  Frame(1000.0);
  EXPECT_EQ(Left(), 0) << "the figures stand still until the count starts";
  ExpectFreshGrid();

  struct Given {
    double ms;  // since the frame before
  };
  struct Expect {
    int32_t left;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                         ms                    left
    {"the start: nothing yet",                               {0.0},                 {0}},
    {"three intervals late: one shuffle",                    {3 * interval + 1.0},  {1}},
    {"the next frame at once catches up one",                {0.0},                 {2}},
    {"and one more",                                         {0.0},                 {3}},
    {"caught up: what is left is less than an interval",     {0.0},                 {3}},
    {"an interval on: the next",                             {interval},            {4}},
  };
  // clang-format on
  queue->StartCounting();
  for (const auto& c : kCases) {
    Frame(c.given.ms);
    EXPECT_EQ(Left(), c.expect.left) << c.what;
  }

  // Each shuffle took the head of the reading order: the first figure of
  // each of the first four columns; the second figure of the first column
  // went round to the end of the top row and then on.
  const int32_t rows = queue->Rows;
  for (int32_t column = 0; column < 4; ++column)
    EXPECT_NE(queue->Icons[static_cast<size_t>(column * rows)]->State, Icon::STATE_QUEUED)
        << column;
  const Icon* second = queue->Icons[1];
  EXPECT_EQ(second->Row, 0);
  EXPECT_EQ(second->Column, queue->Columns - 4);
  EXPECT_FLOAT_EQ(second->Figure.GetCenterX(), queue->GridX(queue->Columns - 4));
  EXPECT_FLOAT_EQ(second->Figure.GetCenterY(), queue->GridY(0));
  const Icon* fifth = queue->Icons[static_cast<size_t>(4 * rows)];
  EXPECT_EQ(fifth->Row, 0);
  EXPECT_EQ(fifth->Column, 0) << "now at the head";
}

TEST_F(VoterQueueTest, AFigureFliesAcrossToItsColumnThenSinksIntoItFading) {
  struct Given {
    double ms;  // since the figure left
  };
  struct Expect {
    int32_t state;
    float across, down;  // shares of the way to the column's centre and to its bottom
    int32_t alpha;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                             ms       state                across down   alpha
    {"leaving: where it stood",                  {0.0},   {Icon::STATE_FLYING,   0.0f,  0.0f,  255}},
    {"a quarter: half way across",               {125.0}, {Icon::STATE_FLYING,   0.5f,  0.0f,  255}},
    {"half: over the column",                    {250.0}, {Icon::STATE_FLYING,   1.0f,  0.0f,  255}},
    {"three quarters: half way down, half gone", {375.0}, {Icon::STATE_SINKING,  1.0f,  0.5f,  127}},
    {"the whole flight: gone",                   {500.0}, {Icon::STATE_GONE,     1.0f,  1.0f,  0}},
  };
  // clang-format on
  // Each column alike, the abstainers' too.
  for (int32_t destination = 0; destination < 3; ++destination) {
    SCOPED_TRACE(destination);
    Queue* queue = Open(190, 600);
    Icon* head = queue->Icons[0];
    head->Destination = destination;
    const float startX = queue->GridX(0);
    const float startY = queue->GridY(0);
    const float columnX = (kColumns[destination].left + kColumns[destination].right) * 0.5f;
    const float bottom = static_cast<float>(kColumns[destination].bottom);
    EXPECT_FLOAT_EQ(head->GetDestX(), columnX);
    queue->StartCounting();
    Frame(queue->StepInterval + 1.0);
    ASSERT_EQ(head->State, Icon::STATE_FLYING);
    EXPECT_FLOAT_EQ(head->StartX, startX);
    EXPECT_FLOAT_EQ(head->StartY, startY);
    double elapsed = 0.0;
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.what);
      clock_.AdvanceMs(c.given.ms - elapsed);
      elapsed = c.given.ms;
      head->Draw();
      EXPECT_EQ(head->State, c.expect.state);
      if (head->State == Icon::STATE_GONE) continue;
      EXPECT_NEAR(head->Figure.GetCenterX(), startX + (columnX - startX) * c.expect.across, 1e-3);
      EXPECT_NEAR(head->Figure.GetCenterY(), startY + (bottom - startY) * c.expect.down, 1e-3);
      EXPECT_EQ(static_cast<int32_t>(head->Figure.Verts[0].colour >> 24), c.expect.alpha);
    }
    // A gone figure stays gone, and the queue never moves it again.
    Frame(queue->StepInterval + 1.0);
    EXPECT_EQ(head->State, Icon::STATE_GONE);
  }
}

TEST_F(VoterQueueTest, WithNoGraphStandingAFigureFliesToTheLeftEdgeAndSinksWhereItIs) {
  graph_.reset();
  Queue* queue = Open(190, 600);
  Icon* head = queue->Icons[0];
  EXPECT_EQ(head->GetDestX(), 0.0f);
  queue->StartCounting();
  Frame(queue->StepInterval + 1.0);
  clock_.AdvanceMs(375.0);
  head->Draw();
  EXPECT_EQ(head->State, Icon::STATE_SINKING);
  EXPECT_FLOAT_EQ(head->Figure.GetCenterX(), 0.0f);
  EXPECT_FLOAT_EQ(head->Figure.GetCenterY(), queue->GridY(0));
}

TEST_F(VoterQueueTest, AResizeMidCountRefillsTheQueueAndItGoesOnMovingAtOnce) {
  struct Given {
    int32_t width, height;
  };
  struct Expect {
    size_t figures;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                           width height    figures
    {"the same size: every figure back, the sunk ones too",    {190,  600},     {130}},
    {"wider: a bigger grid",                                   {254,  600},     {182}},
    {"too small: empty, and nothing to shuffle",               {20,   600},     {0}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Queue* queue = Open(190, 600);
    queue->StartCounting();
    for (int i = 0; i < 40; ++i) Frame(queue->StepInterval + 0.5);
    ASSERT_EQ(Left(), 40);
    Place(c.given.width, c.given.height);
    queue->Resize();
    ASSERT_EQ(queue->Icons.size(), c.expect.figures);
    EXPECT_EQ(queue->Children.size(), c.expect.figures);
    ExpectFreshGrid();
    EXPECT_EQ(Left(), 0);
    // The queue's timer kept running: the next interval shuffles.
    Frame(queue->StepInterval + 0.5);
    EXPECT_EQ(Left(), c.expect.figures ? 1 : 0);
  }
}

TEST_F(VoterQueueTest, FiguresOfVotersTheCountHasCountedGoWhereTheyWereCounted) {
  struct Given {
    float counted;   // the share of the voters counted
    bool nextNight;  // then a new election night, its count not yet armed
  };
  struct Expect {
    int32_t counted;  // voters whose figures follow their counted vote
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                                counted next night    counted
    {"before the count: none counted",                              {0.0f,   false},        {0}},
    {"mid-count: the first half",                                   {0.5f,   false},        {1000}},
    {"after the count: all",                                        {1.0f,   false},        {2000}},
    {"the next night, before its count: last night's votes are not this night's",
                                                                    {1.0f,   true},         {0}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    PutVotersBack();
    SIM_ElectionResults* results = SIM_GetElectionResults();
    results->Reset();
    results->CountToProgress(c.given.counted);
    // Votes no look would give: each counted voter's vote overwritten by a
    // pattern of its place.
    for (size_t i = 0; i < Voters().size(); ++i)
      Voters()[i]->SetLastVote(static_cast<int32_t>((i / 15) % 3));
    if (c.given.nextNight) results->SetState(SIM_ElectionResults::STATE_IDLE);
    Queue* queue = Open(190, 600);
    int32_t followed = 0, uncounted = 0, lookedLikeThePattern = 0;
    for (const Icon* icon : queue->Icons) {
      const int32_t index = IndexOf(icon->PVoter);
      ASSERT_GE(index, 0);
      ASSERT_GE(icon->Destination, 0);
      ASSERT_LE(icon->Destination, 2);
      const bool pattern = icon->Destination == icon->PVoter->GetLastVote();
      if (index < c.expect.counted) {
        followed += pattern;
      } else {
        ++uncounted;
        lookedLikeThePattern += pattern;
      }
    }
    EXPECT_EQ(followed + uncounted, 130);
    EXPECT_EQ(followed, std::min(130, (c.expect.counted + 14) / 15))
        << "every counted voter's figure";
    if (uncounted > 0) {
      EXPECT_LT(lookedLikeThePattern, uncounted) << "the others are looked at";
    }
    Close();
  }
}

// What a count leaves: its totals, every voter's vote and the simulation
// table's position.
struct CountRecord {
  int32_t player, opposition, abstentions, position;
  std::vector<int32_t> votes;
};

TEST_F(VoterQueueTest, TheCountAndTheSimulationTableAreTheSameWithTheQueueShownResizedOrAbsent) {
  enum Queued { ABSENT, SHOWN, RESIZED };
  struct Given {
    Queued queue;
  };
  // clang-format off
  const struct { const char* what; Given given; } kCases[] = {
    {"no queue",                                  {ABSENT}},
    {"the queue shown, filled before the count",  {SHOWN}},
    {"the queue resized twice mid-count",         {RESIZED}},
  };
  // clang-format on
  std::vector<CountRecord> records;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    PutVotersBack();
    GRandom::SetSimulationPosition(position_);
    SIM_GetElectionResults()->SetState(SIM_ElectionResults::STATE_IDLE);
    // As the campaign layout does: the queue fills before the graph arms
    // the count.
    if (c.given.queue != ABSENT) Open(190, 600);
    SIM_ElectionResults* results = SIM_GetElectionResults();
    results->Reset();
    if (queue_) {
      queue_->Resize();
      queue_->StartCounting();
    }
    for (int frame = 1; frame <= 19; ++frame) {
      results->CountToProgress(static_cast<float>(frame) / 20.0f);
      if (!queue_) continue;
      Frame(400.0);
      if (c.given.queue == RESIZED && frame % 7 == 0) {
        Place(190 + frame, 600);
        queue_->Resize();
      }
    }
    CountRecord record{results->GetPlayerVotes(),
                       results->GetOppositionVotes(),
                       results->GetAbstentions(),
                       GRandom::GetSimulationPosition(),
                       {}};
    for (const SIM_Voter* voter : Voters()) record.votes.push_back(voter->GetLastVote());
    EXPECT_EQ(record.player + record.opposition + record.abstentions, 1900);
    records.push_back(record);
    Close();
  }
  for (size_t i = 1; i < records.size(); ++i) {
    SCOPED_TRACE(kCases[i].what);
    EXPECT_EQ(records[i].player, records[0].player);
    EXPECT_EQ(records[i].opposition, records[0].opposition);
    EXPECT_EQ(records[i].abstentions, records[0].abstentions);
    EXPECT_EQ(records[i].position, records[0].position);
    EXPECT_EQ(records[i].votes, records[0].votes);
  }
}

// An extra voter of no group at the head of the voters while it lives.
class LonelyVoterFirst {
 public:
  LonelyVoterFirst() : all_(SIM_GetVoterManager()->GetVoters()) {
    SIM_GetVoterManager()->DeleteVoters();
    SIM_GetVoterManager()->AddVoter(&lonely);
    for (SIM_Voter* voter : all_) SIM_GetVoterManager()->AddVoter(voter);
  }
  ~LonelyVoterFirst() {
    SIM_GetVoterManager()->DeleteVoters();
    for (SIM_Voter* voter : all_) SIM_GetVoterManager()->AddVoter(voter);
  }
  LonelyVoterFirst(const LonelyVoterFirst&) = delete;
  LonelyVoterFirst& operator=(const LonelyVoterFirst&) = delete;

  SIM_Voter lonely;

 private:
  const std::vector<SIM_Voter*> all_;
};

TEST_F(VoterQueueTest, AVoterWithNoGroupToShowIsReportedOncePerQueueAndStillQueues) {
  LonelyVoterFirst voters;
  const std::string errors = *maptest::SuiteGame::logs / "debug/errors.txt";
  auto reports = [&] {
    const std::string log = testsupport::ReadFile(errors);
    int count = 0;
    for (size_t at = log.find("-- ptype"); at != std::string::npos;
         at = log.find("-- ptype", at + 1))
      ++count;
    return count;
  };
  const int before = reports();
  Queue* queue = Open(190, 600);
  queue->Resize();
  queue->Resize();
  EXPECT_EQ(reports(), before + 1) << "three fills, one report";
  ASSERT_EQ(queue->Icons[0]->PVoter, &voters.lonely);
  EXPECT_EQ(queue->Icons.size(), 130u);
  EXPECT_EQ(queue->Icons[0]->State, Icon::STATE_QUEUED);
  Open(190, 600);
  EXPECT_EQ(reports(), before + 2) << "a new queue reports it again";
  Close();
}

}  // namespace
