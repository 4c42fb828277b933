// The polls' focus group without a window, on the default game: how many
// rows of portraits it gets from the screen height, with and without the
// campaign content; the populate button drawing a new focus group of the
// whole electorate, laid out at the next frame; and the picture following
// the member picked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "GUI_ButtonTypes.h"
#include "GUI_FocusGroup.h"
#include "GUI_PollsFocusGroup.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "SIM_GameState.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TestSupport.h"

namespace {

using Panel = GUI_PollsFocusGroup;

void Place(GUI_WindowBase& window, RECT r) {
  window.SetPosition(static_cast<float>(r.left), static_cast<float>(r.top),
                     static_cast<float>(r.right), static_cast<float>(r.bottom));
}

// The polls window's panel at 1920 x 1080.
constexpr RECT kPanel = {210, 170, 1710, 947};

class PollsFocusGroupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    maptest::SuiteGame::Start();
    started_ = maptest::SuiteGame::started;
  }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }
  void SetUp() override {
    ASSERT_TRUE(started_);
    GUI_GetWindowManager();
    maptest::ResetMap();
    settings_ = &maptest::SuiteGame::game->Settings();
    settings_->mods.clear();
  }
  void TearDown() override {
    settings_->mods.clear();
    GUI_GetWindowManager()->Release();
    maptest::ResetMap();
  }

  static std::unique_ptr<Panel> Placed() {
    auto panel = std::make_unique<Panel>();
    Place(*panel, kPanel);
    panel->Resize();
    return panel;
  }

  // The pictures of the groups the voter belongs to most strongly (ties
  // are drawn at random, so any of them).
  static std::vector<std::string> StrongestPictures(const SIM_Voter* voter) {
    std::vector<std::string> pictures;
    float best = 0.0f;
    const SIM_VoterManager* manager = SIM_GetVoterManager();
    for (int32_t i = 0; i < manager->GetVoterTypeCount(); ++i) {
      const SIM_VoterType* group = manager->GetVoterType(i);
      if (!group || group->IsAll()) continue;
      const float strength = voter->GetMembership(group);
      if (strength > best) {
        best = strength;
        pictures.clear();
      }
      if (strength == best && strength > 0.0f) pictures.push_back(group->GetMemberPicture());
    }
    return pictures;
  }
  static bool Among(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  }

  static inline bool started_ = false;
  headless::PlayerSettings* settings_ = nullptr;
};

TEST_F(PollsFocusGroupTest, TheRowsOfPortraitsFollowTheScreenHeight) {
  // clang-format off
  const struct { int32_t height; bool campaign; int32_t rows; } kCases[] = {
    // height campaign rows
    {839,  false,   1},
    {840,  false,   2},
    {900,  false,   2},
    {915,  false,   2},
    {839,  true,    1},
    {840,  true,    1},
    {900,  true,    1},  // the campaign's data block needs the room
    {914,  true,    1},
    {915,  true,    2},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.height) + (c.campaign ? " with the campaign" : ""));
    settings_->mods.clear();
    if (c.campaign) settings_->mods.insert("stumpora");
    ASSERT_EQ(SIM_GameState::IsCampaignOn(), c.campaign);
    EXPECT_EQ(Panel::RowsFor(c.height, c.campaign), c.rows);
    std::unique_ptr<Panel> panel = Placed();
    ASSERT_NE(panel->PFocusGroup, nullptr);
    EXPECT_TRUE(panel->BNeedsLayout);
    EXPECT_EQ(panel->PFocusGroup->PPeople, nullptr) << "nothing drawn before the first frame";
    panel->LayOut(c.height);
    EXPECT_FALSE(panel->BNeedsLayout);
    EXPECT_EQ(panel->PFocusGroup->Rows, c.rows);
    ASSERT_NE(panel->PFocusGroup->PPeople, nullptr);
    // Two rows hold twice the portraits of one.
    const size_t perRow = static_cast<size_t>((kPanel.right - 20 - (kPanel.left + 250)) /
                                              GUI_FocusGroupPeople::kCellWidth);
    EXPECT_EQ(panel->PFocusGroup->PPeople->Members.size(), perRow * c.rows);
    // A second frame lays nothing out again.
    GUI_FocusGroupPeople* people = panel->PFocusGroup->PPeople;
    panel->LayOut(c.height);
    EXPECT_EQ(panel->PFocusGroup->PPeople, people);
  }
}

TEST_F(PollsFocusGroupTest, ThePanelPlacesItsFocusGroupButtonAndPicture) {
  std::unique_ptr<Panel> panel = Placed();
  EXPECT_EQ(Panel::PTheWindow, panel.get());
  const RECT& group = panel->PFocusGroup->Rect;
  EXPECT_EQ(group.left, kPanel.left + 250);
  EXPECT_EQ(group.top, kPanel.top + 20);
  EXPECT_EQ(group.right, kPanel.right - 20);
  EXPECT_EQ(group.bottom, kPanel.bottom - 50);
  const RECT& button = panel->PPopulateButton->Rect;
  EXPECT_EQ(button.left, kPanel.left + 250);
  EXPECT_EQ(button.right, kPanel.left + 450);
  EXPECT_EQ(button.top, kPanel.bottom - 40);
  EXPECT_EQ(button.bottom, kPanel.bottom - 10);
  EXPECT_FLOAT_EQ(panel->Picture.GetCenterX(), kPanel.left + 128.0f);
  EXPECT_FLOAT_EQ(panel->Picture.GetCenterY(), kPanel.bottom - 306.0f);
  EXPECT_FLOAT_EQ(panel->Picture.Width, 256.0f);
  EXPECT_FLOAT_EQ(panel->Picture.Height, 512.0f);
  EXPECT_EQ(panel->PFocusGroup->PGroup, SIM_GetVoterManager()->GetVoterTypeByName("_All_"));
  panel.reset();
  EXPECT_EQ(Panel::PTheWindow, nullptr);
  Panel::Populate(0);  // no panel: nothing
}

TEST_F(PollsFocusGroupTest, ThePopulateButtonDrawsANewGroupAndThePictureFollowsItsMember) {
  std::unique_ptr<Panel> panel = Placed();
  panel->LayOut(1080);
  panel->FollowMember();
  GUI_FocusGroup* first = panel->PFocusGroup;
  SIM_Voter* member = first->GetCurrentVoter();
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(panel->PPictured, member);
  EXPECT_TRUE(panel->BPicture);
  EXPECT_TRUE(Among(StrongestPictures(member), panel->Picture.Texture.GetTextureName()))
      << panel->Picture.Texture.GetTextureName();

  // Another member picked: the picture follows at the next frame.
  GUI_FocusGroupPeople* people = first->PPeople;
  ASSERT_GE(people->Members.size(), 2u);
  SIM_Voter* other = nullptr;
  for (const GUI_FocusGroupMember* m : people->Members)
    if (!Among(StrongestPictures(m->PVoter), panel->Picture.Texture.GetTextureName())) {
      other = m->PVoter;
      break;
    }
  ASSERT_NE(other, nullptr) << "every member pictured alike";
  first->SetCurrentVoter(other);
  panel->FollowMember();
  EXPECT_EQ(panel->PPictured, other);
  EXPECT_TRUE(Among(StrongestPictures(other), panel->Picture.Texture.GetTextureName()));

  // The populate button: a new focus group, laid out at the next frame,
  // showing its own first member and that member's picture.
  std::vector<const SIM_Voter*> before;
  for (const GUI_FocusGroupMember* m : people->Members) before.push_back(m->PVoter);
  panel->PPopulateButton->Click();
  ASSERT_NE(panel->PFocusGroup, nullptr);
  EXPECT_TRUE(panel->BNeedsLayout);
  EXPECT_EQ(std::count(panel->Children.begin(), panel->Children.end(), panel->PFocusGroup), 1);
  EXPECT_EQ(panel->Children.size(), 1u) << "the old focus group is gone";
  EXPECT_EQ(panel->PFocusGroup->Rect.left, kPanel.left + 250);
  panel->LayOut(1080);
  panel->FollowMember();
  SIM_Voter* fresh = panel->PFocusGroup->GetCurrentVoter();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh, panel->PFocusGroup->PPeople->GetFirstVoter());
  EXPECT_EQ(panel->PPictured, fresh);
  std::vector<const SIM_Voter*> after;
  for (const GUI_FocusGroupMember* m : panel->PFocusGroup->PPeople->Members)
    after.push_back(m->PVoter);
  EXPECT_NE(after, before) << "a new sample is drawn";
}

}  // namespace
