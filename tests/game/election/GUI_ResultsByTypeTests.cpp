// The breakdown by voter group of election night without a window: what a
// card shows for its group's votes (the two percentages and the three bars
// end to end), that it reads the figures again every frame, and the grid of
// cards in the voter manager's order, a 22nd group included.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "BaseSprite.h"
#include "GDebugEngine.h"
#include "GTranslation.h"
#include "GUI_ResultsByType.h"
#include "GUI_WindowManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

constexpr int32_t P = SIM_Voter::VOTE_PLAYER;
constexpr int32_t O = SIM_Voter::VOTE_OPPOSITION;
constexpr int32_t A = SIM_Voter::VOTE_ABSTAIN;

// A group of its own, outside any voter manager, whose members voted as
// given; its election figures worked out as the count's end does.
struct Group {
  explicit Group(const std::vector<int32_t>& votes) {
    type.SetName("Drivers");
    type.SetGUIName("Lorry drivers");
    for (int32_t vote : votes) {
      voters.push_back(std::make_unique<SIM_Voter>());
      voters.back()->SetLastVote(vote);
      type.AddMember(voters.back().get());
    }
    type.CalculateElectionData();
  }
  void Vote(const std::vector<int32_t>& votes) {
    for (size_t k = 0; k < votes.size(); ++k) voters[k]->SetLastVote(votes[k]);
    type.CalculateElectionData();
  }
  SIM_VoterType type;
  std::vector<std::unique_ptr<SIM_Voter>> voters;
};

// The text of the key with the percentage in its place.
std::string Expected(const char* key, const char* percent) {
  std::string text = GTranslation::GetString(key);
  GTranslation::ReplaceToken(&text, "<SHARE>", percent);
  return text;
}

// The translations of the source tree; the logs in a folder of the test's
// own.
class BreakdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    GUI_GetWindowManager();
  }
  void TearDown() override {
    GUI_GetWindowManager()->Release();
    GTranslation::Close();
    GetDebug()->Shutdown();
  }

  testsupport::TempDir logs_;
  testsupport::ScopedWorkingDir root_{VELMORANT_SOURCE_DIR};
};

// A card 300 px wide gives bars 280 px long in all, from 10 px in; their
// middle stands 15 px above the card's foot.
TEST_F(BreakdownTest, ACardShowsTheShareAndTurnoutAndSplitsItsBarByThem) {
  // clang-format off
  const struct { const char* what; std::vector<int32_t> votes; const char* share; const char* turnout; float player, opposition, abstainers; } kCases[] = {
    //                                    votes                           share   turnout  bars of the length
    {"share 0.6 of turnout 0.5",          {P, P, P, O, O, A, A, A, A, A}, "60%",  "50%",   0.3f, 0.2f, 0.5f},
    {"nobody voted: one grey bar",        {A, A, A, A},                   "0%",   "0%",    0.0f, 0.0f, 1.0f},
    {"a group with no members",           {},                             "0%",   "0%",    0.0f, 0.0f, 1.0f},
    {"every member for the player",       {P, P},                         "100%", "100%",  1.0f, 0.0f, 0.0f},
    {"a third, rounded to whole percent", {P, O, O, A},                   "33%",  "75%",   0.25f, 0.5f, 0.25f},
  };
  // clang-format on
  const std::string shareKey = GTranslation::GetString("ELECTION_SHAREOFVOTE");
  const std::string turnoutKey = GTranslation::GetString("POSTELECTION_TURNOUT");
  ASSERT_NE(shareKey.find("<SHARE>"), std::string::npos);
  ASSERT_NE(turnoutKey.find("<SHARE>"), std::string::npos);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Group group(c.votes);
    GUI_VoterTypeResults card(&group.type);
    card.SetPosition(100.0f, 200.0f, 400.0f, 290.0f);
    card.Resize();
    card.CalculateData();
    EXPECT_EQ(card.ShareText, Expected("ELECTION_SHAREOFVOTE", c.share));
    EXPECT_EQ(card.TurnoutText, Expected("POSTELECTION_TURNOUT", c.turnout));
    const struct {
      const BaseSprite* bar;
      float part;
    } bars[] = {{&card.PlayerBar, c.player},
                {&card.OppositionBar, c.opposition},
                {&card.AbstainersBar, c.abstainers}};
    float left = 110.0f;
    for (const auto& b : bars) {
      const float right = left + b.part * 280.0f;
      EXPECT_NEAR(b.bar->Verts[BaseSprite::TOP_LEFT].x, left, 1e-3f);
      EXPECT_NEAR(b.bar->Verts[BaseSprite::BOTTOM_RIGHT].x, right, 1e-3f);
      EXPECT_FLOAT_EQ(b.bar->Verts[BaseSprite::TOP_LEFT].y, 265.0f);
      EXPECT_FLOAT_EQ(b.bar->Verts[BaseSprite::BOTTOM_RIGHT].y, 285.0f);
      left = right;
    }
  }
}

TEST_F(BreakdownTest, TheBarsRunGreenRedGreyAndTheFrameHugsTheCard) {
  Group group({P, O, A});
  GUI_VoterTypeResults card(&group.type);
  card.SetPosition(100.0f, 200.0f, 400.0f, 290.0f);
  card.Resize();
  // clang-format off
  const struct { const char* what; const BaseSprite* bar; uint32_t top, bottom; } kCases[] = {
    {"the player's",      &card.PlayerBar,     BaseSprite::PackColour({32, 200, 32, 255}),   BaseSprite::PackColour({20, 120, 20, 255})  },
    {"the opposition's",  &card.OppositionBar, BaseSprite::PackColour({200, 32, 32, 255}),   BaseSprite::PackColour({120, 20, 20, 255})  },
    {"the abstainers'",   &card.AbstainersBar, BaseSprite::PackColour({160, 160, 160, 255}), BaseSprite::PackColour({100, 100, 100, 255})},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.bar->Verts[BaseSprite::TOP_LEFT].colour, c.top);
    EXPECT_EQ(c.bar->Verts[BaseSprite::TOP_RIGHT].colour, c.top);
    EXPECT_EQ(c.bar->Verts[BaseSprite::BOTTOM_LEFT].colour, c.bottom);
    EXPECT_EQ(c.bar->Verts[BaseSprite::BOTTOM_RIGHT].colour, c.bottom);
  }
  EXPECT_EQ(card.Frame.FrameRect.left, 94);
  EXPECT_EQ(card.Frame.FrameRect.top, 194);
  EXPECT_EQ(card.Frame.FrameRect.right, 406);
  EXPECT_EQ(card.Frame.FrameRect.bottom, 296);
}

// The tab is built before the count ends: the card must not keep what it
// read then.
TEST_F(BreakdownTest, ACardReadsItsGroupAgainEveryFrame) {
  Group group({A, A, A, A});
  GUI_VoterTypeResults card(&group.type);
  card.SetPosition(100.0f, 200.0f, 400.0f, 290.0f);
  card.Resize();
  card.Draw();
  EXPECT_EQ(card.TurnoutText, Expected("POSTELECTION_TURNOUT", "0%"));
  group.Vote({P, P, O, A});
  card.Draw();
  EXPECT_EQ(card.ShareText, Expected("ELECTION_SHAREOFVOTE", "67%"));
  EXPECT_EQ(card.TurnoutText, Expected("POSTELECTION_TURNOUT", "75%"));
  EXPECT_NEAR(card.AbstainersBar.Verts[BaseSprite::TOP_LEFT].x, 110.0f + 0.75f * 280.0f, 1e-3f);
}

// The default game's groups, and a 22nd beside them, laid out in a panel
// 1024 x 560: columns (1024 - 40) / 3 = 328 wide, rows 560 / 7 = 80 high.
class BreakdownGridTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { maptest::SuiteGame::Start(); }
  static void TearDownTestSuite() {
    GTranslation::Close();
    maptest::SuiteGame::Stop();
  }
  void SetUp() override {
    ASSERT_TRUE(maptest::SuiteGame::started);
    GUI_GetWindowManager();
  }
  void TearDown() override { GUI_GetWindowManager()->Release(); }
};

TEST_F(BreakdownGridTest, CardsFillTheGridRowByRowThreeToARowInTheManagersOrder) {
  const SIM_VoterManager* manager = SIM_GetVoterManager();
  const int32_t groups = manager->GetVoterTypeCount();
  ASSERT_GE(groups, 4);
  GUI_ResultsByType tab;
  tab.SetPosition(448.0f, 260.0f, 1472.0f, 820.0f);
  tab.Initialise();
  ASSERT_EQ(static_cast<int32_t>(tab.Cards.size()), groups);
  ASSERT_EQ(tab.Children.size(), tab.Cards.size());
  for (int32_t k = 0; k < groups; ++k) {
    SCOPED_TRACE(k);
    const GUI_VoterTypeResults* card = tab.Cards[static_cast<size_t>(k)];
    EXPECT_EQ(tab.Children[static_cast<size_t>(k)], card);
    EXPECT_EQ(card->PVoterType, manager->GetVoterType(k));
    const int32_t column = k % 3;
    const int32_t row = k / 3;
    EXPECT_EQ(card->Rect.left, 448 + 20 + column * 328 + 5);
    EXPECT_EQ(card->Rect.right, 448 + 20 + (column + 1) * 328 - 5);
    EXPECT_EQ(card->Rect.top, 260 + row * 80 + 5);
    EXPECT_EQ(card->Rect.bottom, 260 + (row + 1) * 80 - 5);
  }
}

// Kept as the layout has it: the panel holds 21 cards, and a 22nd group's
// card stands in an eighth row below the panel.
TEST_F(BreakdownGridTest, ATwentySecondCardStandsInAnEighthRowBelowThePanel) {
  std::vector<std::unique_ptr<SIM_VoterType>> groups;
  GUI_ResultsByType tab;
  tab.SetPosition(448.0f, 260.0f, 1472.0f, 820.0f);
  for (int32_t k = 0; k < 22; ++k) {
    groups.push_back(std::make_unique<SIM_VoterType>());
    GUI_VoterTypeResults* card = new GUI_VoterTypeResults(groups.back().get());
    tab.AddChild(card);
    tab.Cards.push_back(card);
  }
  tab.Resize();
  const GUI_VoterTypeResults* last = tab.Cards.back();
  EXPECT_EQ(last->Rect.left, 448 + 20 + 5);
  EXPECT_EQ(last->Rect.top, 260 + 7 * 80 + 5);
  EXPECT_GT(last->Rect.top, tab.Rect.bottom);
  EXPECT_EQ(tab.Cards[20]->Rect.bottom, tab.Rect.bottom - 5);
}

}  // namespace
