// The campaign dialog's fundraising tab in the real shell, full screen on
// the 1920 x 1080 display, over the default game with the shipped campaign
// add-on played to two turns before the election: the chart above the four donor cards in their
// 2 x 2 grid, an emptied slot showing only its faint outline, a donor
// without a face, with one group and a name too long for the card, the bars in
// red, amber and green against the shipped quit limit and growing over
// their first second on a stepped clock, a long group name cut with "..."
// (whole in its tooltip), the tutorial started once the tab is seen;
// screens/campaign-fundraising-cases.png and, the tooltip up,
// campaign-fundraising-tooltip.png. Then the add-on's donors as the game
// has them (screens/campaign-fundraising.png) and a sympathy row clicked:
// the dialog goes for the group's window (campaign-fundraising-left-for-
// group.png), waits while it is open, and comes back at the fundraising
// tab by itself once it is closed (campaign-fundraising-back.png).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GLTestSupport.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_DonorPortraits.h"
#include "GUI_Donors.h"
#include "GUI_ElectFundraisingTab.h"
#include "GUI_FundraisingChart.h"
#include "GUI_Host.h"
#include "GUI_NextTurn.h"
#include "GUI_Stumpora.h"
#include "GUI_Tooltip.h"
#include "GUI_VoterDetails.h"
#include "GUI_WindowManager.h"
#include "PlatformCore.h"
#include "SIM_ElectionManager.h"
#include "SIM_Fundraising.h"
#include "SIM_GameState.h"
#include "SIM_TutorialPresenter.h"
#include "SIM_VoterType.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using gltest::Pixel;
using headless::WindowedGame;

// Played to the campaign's last turns, when the manifesto offers pledges
// and the funds have a term's history.
constexpr int32_t kTurnsLeft = 2;
constexpr int32_t kMostTurns = 40;
constexpr uintptr_t kFundraising = GUI_Stumpora::TAB_FUNDRAISING;
// Longer than any card's row, in two-byte characters where it is cut.
const char kLongName[] =
    "\xc3\x84rzte, B\xc3\xa4\x63ker, F\xc3\xa4hrleute und Sch\xc3\xbcler \xc3\xbc\x62"
    "er die Br\xc3\xbc\x63ke, jeden Tag in die Stadt";
// A donor's name longer than its room.
const char kLongDonor[] = "Maximiliane Ottilie Wilhelmina von Hohenberg-Schwarzenfels";

// The text shown ends in "..." after a whole-character start of the full one.
void ExpectCutWithDots(const std::string& shown, const std::string& full) {
  ASSERT_GE(shown.size(), 3u);
  EXPECT_LT(shown.size(), full.size());
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  const size_t kept = shown.size() - 3;
  EXPECT_EQ(full.compare(0, kept, shown, 0, kept), 0) << shown;
  EXPECT_NE(static_cast<unsigned char>(full[kept]) & 0xc0, 0x80) << "cut inside a character";
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

int Distance(const Pixel& a, const Pixel& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The colour word (0xAABBGGRR) at its alpha over the background.
Pixel Over(uint32_t colour, const Pixel& background) {
  const float a = static_cast<float>(colour >> 24) / 255.0f;
  const auto mix = [&](uint32_t shift, uint8_t under) {
    return static_cast<uint8_t>(static_cast<float>((colour >> shift) & 0xff) * a +
                                static_cast<float>(under) * (1.0f - a) + 0.5f);
  };
  return {mix(0, background.r), mix(8, background.g), mix(16, background.b), 255};
}

// Writes down the tutorial events started.
class TutorialLog : public SIM_TutorialPresenter {
 public:
  void StartTutorial(const std::string& name) override { started.push_back(name); }
  int32_t Count(const std::string& name) const {
    return static_cast<int32_t>(std::count(started.begin(), started.end(), name));
  }
  std::vector<std::string> started;
};

class FundraisingTabGLTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    WindowedGame::ResetCaches();
    // The faces are counted from the mods this shell enables.
    GUI_ReleaseDonorPortraits();
    game_ = std::make_unique<WindowedGame>(false, /*shippedCampaign=*/true);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(SIM_GameState::IsCampaignOn());
    for (int32_t turn = 0; SIM_GetElections()->GetTurnsUntilElection() > kTurnsLeft; ++turn) {
      ASSERT_LT(turn, kMostTurns);
      ASSERT_TRUE(game_->NextTurn());
      GUI_NextTurn::Close();
      game_->SettleTransition();
    }
    ParkMouse();
    game_->Frame(2);
    previous_ = SIM_GetTutorialPresenter();
  }
  void TearDown() override {
    SetClockSource(nullptr);
    if (previous_) SIM_SetTutorialPresenter(previous_);
    GUI_GetWindowManager()->DropWaysBack();
    game_.reset();
    GUI_ReleaseDonorPortraits();
    WindowedGame::ResetCaches();
    EngineStartTest::TearDown();
  }

  void ParkMouse() { ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5)); }
  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    game_->ClickThroughTheLoop();
    game_->SettleTransition();
    game_->Frame(2);
  }
  Pixel At(const std::vector<Pixel>& screen, int32_t x, int32_t y) const {
    return screen[static_cast<size_t>(y) * game_->Width() + x];
  }
  static GUI_Donors* Donors() {
    GUI_ElectFundraisingTab* tab = GUI_ElectFundraisingTab::PTheWindow;
    return tab ? tab->PDonors : nullptr;
  }

  // The happiness at which the bar shows that share of its length.
  static float HappinessFor(float share) {
    const float q = SIM_Fundraising::GetQuitLimit();
    return q + share * (1.0f - q);
  }

  std::unique_ptr<WindowedGame> game_;
  SIM_TutorialPresenter* previous_ = nullptr;  // not owned
};

TEST_F(FundraisingTabGLTest, TheDonorCardsShowTheirSlotsColoursAndGrowInOverTheFirstSecond) {
  SIM_Fundraising* funds = SIM_GetFundraising();
  for (int32_t slot = 0; slot < SIM_Fundraising::kDonorSlots; ++slot)
    ASSERT_NE(funds->GetDonor(slot), nullptr) << "the add-on's four donors, slot " << slot;
  // Slot 2 stands empty; the others red, amber and green, both bars.
  // clang-format off
  const struct { int32_t slot; float generosity, happinessShare; uint32_t colour; } kCards[] = {
    //  slot  generosity  share   colour
    {   0,    0.3f,       0.25f,  GUI_Donor::kRed},
    {   1,    0.5f,       0.5f,   GUI_Donor::kAmber},
    {   3,    0.9f,       0.9f,   GUI_Donor::kGreen},
  };
  // clang-format on
  for (const auto& c : kCards) {
    funds->GetDonor(c.slot)->SetGenerosity(c.generosity);
    funds->GetDonor(c.slot)->SetHappiness(HappinessFor(c.happinessShare));
  }
  funds->SetDonor(2, nullptr);
  SIM_VoterType* renamed = funds->GetDonor(0)->GetSympathyGroup1();
  ASSERT_NE(renamed, nullptr);
  renamed->SetGUIName(kLongName);
  // Slot 3: a long name, no face (a campaign without pictures) and a pair
  // missing its second group (as an old saved game may hold it).
  SIM_Donor* odd = funds->GetDonor(3);
  odd->SetName(kLongDonor);
  odd->SetPortrait("");
  odd->SetSympathyGroups(odd->GetSympathyGroup1(), nullptr);

  TutorialLog tutorial;
  SIM_SetTutorialPresenter(&tutorial);
  testsupport::HandClock clock;
  SetClockSource(&clock);
  // The dialog opens on the parties; the fundraising tab's tutorial waits
  // until the tab is shown.
  GUI_Host::OpenWindow(GUI_Host::OPENER_CAMPAIGN, 0, GUI_Stumpora::TAB_PARTIES);
  game_->Frame(2);
  ASSERT_NE(GUI_Stumpora::PTheWindow, nullptr);
  EXPECT_EQ(tutorial.Count("Fundraising"), 0);
  GUI_ElectFundraisingTab* tab = GUI_ElectFundraisingTab::PTheWindow;
  ASSERT_NE(tab, nullptr);
  GUI_Donors* donors = Donors();
  ASSERT_NE(donors, nullptr);
  EXPECT_EQ(donors->PCards[0]->Growth(), 0.0f) << "a hidden card has not started growing";
  clock.AdvanceMs(2000.0);
  GUI_Stumpora::SetTab(kFundraising);

  // The tab's frame, chart and panel where the dialog puts them.
  EXPECT_EQ(tab->Rect.right - tab->Rect.left, 968);
  EXPECT_EQ(tab->Rect.bottom - tab->Rect.top, 638);
  const GUI_ElectFundraisingTab::Layout expected = GUI_ElectFundraisingTab::LayoutFor(tab->Rect);
  ASSERT_NE(tab->PChart, nullptr);
  EXPECT_EQ(tab->PChart->Rect.top, expected.chart.top);
  EXPECT_EQ(tab->PChart->Rect.bottom, expected.chart.bottom);
  EXPECT_EQ(donors->Rect.bottom - donors->Rect.top, 292);

  // The first frame of the tab: the tutorial, and the bars not yet grown.
  game_->Frame();
  EXPECT_EQ(tutorial.Count("Fundraising"), 1);
  for (const auto& c : kCards) EXPECT_EQ(donors->PCards[c.slot]->Growth(), 0.0f) << c.slot;
  std::vector<Pixel> screen = game_->Look();
  // What lies under the bars: the frame's inside, right of the longest bar.
  const GUI_Donor* first = donors->PCards[0];
  const RECT& bar0 = first->Places.generosity;
  const Pixel under =
      At(screen, first->Places.valueX + first->Places.barLength - 2, bar0.bottom - 2);
  for (const auto& c : kCards) {
    const GUI_Donor* card = donors->PCards[c.slot];
    for (const RECT* bar : {&card->Places.generosity, &card->Places.happiness})
      EXPECT_LE(Distance(At(screen, bar->left + 3, bar->bottom - 2), under), 6)
          << "slot " << c.slot << ": nothing drawn yet";
  }

  // Half a second: half of each bar, on the stepped clock.
  clock.AdvanceMs(500.0);
  game_->Frame();
  screen = game_->Look();
  for (const auto& c : kCards) {
    SCOPED_TRACE(c.slot);
    const GUI_Donor* card = donors->PCards[c.slot];
    EXPECT_NEAR(card->Growth(), 0.5f, 1e-3f);
    const RECT& bar = card->Places.generosity;
    const int32_t length = bar.right - bar.left;
    const Pixel colour = Over(c.colour, under);
    EXPECT_LE(Distance(At(screen, bar.left + length / 4, bar.bottom - 2), colour), 12);
    EXPECT_LE(Distance(At(screen, bar.left + length * 3 / 4, bar.bottom - 2), under), 6);
  }

  // From a second on the bars stand at their full length, coloured by the
  // card's rules.
  clock.AdvanceMs(500.0);
  game_->Frame();
  clock.AdvanceMs(1000.0);
  game_->Frame();
  SetClockSource(nullptr);
  game_->Frame();
  screen = game_->Look();
  for (const auto& c : kCards) {
    SCOPED_TRACE(c.slot);
    const GUI_Donor* card = donors->PCards[c.slot];
    EXPECT_EQ(card->Growth(), 1.0f);
    EXPECT_EQ(card->GenerosityColour, c.colour);
    EXPECT_EQ(card->HappinessColour, c.colour);
    const Pixel colour = Over(c.colour, under);
    for (const RECT* bar : {&card->Places.generosity, &card->Places.happiness}) {
      EXPECT_LE(Distance(At(screen, bar->right - 3, bar->bottom - 2), colour), 12);
      EXPECT_LE(Distance(At(screen, bar->right + 2, bar->bottom - 2), under), 6);
    }
    const int32_t expectedLength = static_cast<int32_t>(
        static_cast<float>(card->Places.barLength) *
        GUI_Donor::HappinessShare(card->PDonor->GetHappiness(), SIM_Fundraising::GetQuitLimit()));
    EXPECT_EQ(card->Places.happiness.right - card->Places.happiness.left, expectedLength);
    ASSERT_NE(card->PSympathy[0], nullptr);
    EXPECT_EQ(card->PSympathy[0]->PGroup, card->PDonor->GetSympathyGroup1());
    if (c.slot == 3) continue;
    ASSERT_NE(card->PSympathy[1], nullptr);
    EXPECT_EQ(card->PSympathy[1]->PGroup, card->PDonor->GetSympathyGroup2());
  }

  // The empty slot keeps its place in the grid and shows only a faint
  // outline: its inside is the panel's, its edge a little darker.
  const GUI_Donor* empty = donors->PCards[2];
  EXPECT_EQ(empty->PDonor, nullptr);
  EXPECT_TRUE(empty->Children.empty());
  EXPECT_EQ(empty->Rect.left, donors->PCards[0]->Rect.left);
  EXPECT_EQ(empty->Rect.top, donors->PCards[0]->Rect.bottom);
  const RECT& inside = empty->Places.inner;
  const Pixel panel = At(screen, Centre(inside).x, donors->Places.inner.top + 34);
  for (POINT p : {Centre(inside), POINT{inside.left + 20, inside.top + 20},
                  POINT{inside.right - 20, inside.bottom - 20}})
    EXPECT_LE(Distance(At(screen, p.x, p.y), panel), 6) << p.x << "," << p.y;
  // The outline: black at an eighth of full strength over the panel.
  const Pixel edge = At(screen, Centre(inside).x, inside.top);
  EXPECT_LE(Distance(edge, Over(GUI_Donor::kOutline, panel)), 8);
  EXPECT_GT(Distance(edge, panel), 30);

  // The long group name is cut with "..." to the row; the tooltip has it
  // whole. A short name shows whole.
  GUI_DonorSympathy* row = first->PSympathy[0];
  ASSERT_EQ(row->PGroup, renamed);
  ExpectCutWithDots(row->ShownText, kLongName);
  ASSERT_EQ(row->PTooltip->Lines.size(), 2u);
  EXPECT_EQ(row->PTooltip->Lines[0], kLongName);
  int32_t shortNames = 0;
  for (const GUI_Donor* card : donors->PCards)
    for (const GUI_DonorSympathy* other : card->PSympathy)
      if (other && other->PGroup != renamed) {
        EXPECT_EQ(other->ShownText, other->PGroup->GetGUIName());
        ++shortNames;
      }
  EXPECT_GT(shortNames, 0);

  // Slot 3: the name cut to its room, no face drawn (the panel shows
  // through), one row only.
  const GUI_Donor* third = donors->PCards[3];
  ExpectCutWithDots(third->ShownName, kLongDonor);
  EXPECT_EQ(third->PSympathy[1], nullptr);
  EXPECT_EQ(third->Children.size(), 1u);
  EXPECT_LE(Distance(At(screen, Centre(third->Places.portrait).x, Centre(third->Places.portrait).y),
                     panel),
            6);
  EXPECT_GT(Distance(At(screen, Centre(first->Places.portrait).x, Centre(first->Places.portrait).y),
                     panel),
            30)
      << "a face is drawn where there is one";

  ParkMouse();
  game_->Frame(2);
  EXPECT_TRUE(game_->SavePicture("campaign-fundraising-cases", game_->Look()));

  // Resting on the cut row brings its tooltip up.
  ASSERT_TRUE(guidrive::MoveMouse(row->Rect.left + 20, (row->Rect.top + row->Rect.bottom) / 2));
  for (int32_t frame = 0; frame < 60 && row->PTooltip->Alpha <= 1.0f; ++frame) game_->Frame();
  EXPECT_GT(row->PTooltip->Alpha, 0.0f);
  EXPECT_TRUE(game_->SavePicture("campaign-fundraising-tooltip", game_->Look()));
  EXPECT_EQ(tutorial.Count("Fundraising"), 1) << "once, at the tab's first draw";
  SIM_SetTutorialPresenter(previous_);
}

TEST_F(FundraisingTabGLTest, ASympathyRowLeavesForItsGroupAndTheDialogComesBackAtTheTab) {
  GUI_Host::OpenWindow(GUI_Host::OPENER_CAMPAIGN, 0, static_cast<int32_t>(kFundraising));
  game_->Frame(2);
  ASSERT_NE(GUI_Stumpora::PTheWindow, nullptr);
  ASSERT_EQ(GUI_Stumpora::CurrentTab, kFundraising);
  GUI_Donors* donors = Donors();
  ASSERT_NE(donors, nullptr);
  GUI_DonorSympathy* row = donors->PCards[1]->PSympathy[1];
  ASSERT_NE(row, nullptr);
  SIM_VoterType* group = row->PGroup;
  // The add-on's donors as the game has them, their bars grown.
  SDL_Delay(1100);
  game_->Frame(2);
  for (const GUI_Donor* card : donors->PCards) {
    ASSERT_NE(card->PDonor, nullptr);
    EXPECT_EQ(card->Growth(), 1.0f);
    EXPECT_FALSE(card->PDonor->GetPortrait().empty());
  }
  EXPECT_TRUE(game_->SavePicture("campaign-fundraising", game_->Look()));

  // The click: the group's window, carrying the dialog's way back.
  ClickAt(Centre(row->Rect));
  ASSERT_NE(GUI_VoterDetails::PTheWindow, nullptr);
  EXPECT_EQ(GUI_VoterDetails::PTheWindow->PGroup, group);
  EXPECT_EQ(GUI_Stumpora::PTheWindow, nullptr);
  EXPECT_EQ(GUI_ElectFundraisingTab::PTheWindow, nullptr) << "the old tab went with its dialog";
  // It waits while the group's window is open.
  game_->Frame(5);
  EXPECT_EQ(GUI_Stumpora::PTheWindow, nullptr);
  ParkMouse();
  game_->Frame(2);
  EXPECT_TRUE(game_->SavePicture("campaign-fundraising-left-for-group", game_->Look()));

  // The group's window closed: the dialog is back by itself at the tab.
  ClickAt(Centre(GUI_VoterDetails::PTheWindow->PCloseButton->Rect));
  EXPECT_EQ(GUI_VoterDetails::PTheWindow, nullptr);
  GUI_Stumpora* back = GUI_Stumpora::PTheWindow;
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(GUI_Stumpora::CurrentTab, kFundraising);
  for (uintptr_t k = 0; k < static_cast<uintptr_t>(GUI_Stumpora::kTabs); ++k) {
    EXPECT_EQ(back->PTabButtons[k]->Toggled, k == kFundraising) << k;
    EXPECT_EQ(back->PPanels[k]->BVisible, k == kFundraising) << k;
  }
  ASSERT_NE(GUI_ElectFundraisingTab::PTheWindow, nullptr);
  EXPECT_EQ(back->PPanels[kFundraising], GUI_ElectFundraisingTab::PTheWindow);

  // Its new cards grow again and show on screen.
  ParkMouse();
  SDL_Delay(1100);
  game_->Frame(2);
  donors = Donors();
  ASSERT_NE(donors, nullptr);
  const GUI_Donor* card = donors->PCards[1];
  EXPECT_EQ(card->Growth(), 1.0f);
  const std::vector<Pixel> screen = game_->Look();
  const RECT& bar = card->Places.generosity;
  const Pixel under = At(screen, card->Places.valueX + card->Places.barLength - 2, bar.bottom - 2);
  const Pixel colour = Over(card->GenerosityColour, under);
  if (bar.right - bar.left < card->Places.barLength - 6) {
    EXPECT_LE(Distance(At(screen, bar.right - 3, bar.bottom - 2), colour), 12);
  }
  EXPECT_TRUE(game_->SavePicture("campaign-fundraising-back", screen));
}

}  // namespace
