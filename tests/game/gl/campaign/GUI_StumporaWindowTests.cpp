// The campaign dialog and the parties dialog in the real shell, full screen
// on the 1920 x 1080 display, driven by events. With the shipped campaign
// add-on, on the default game played to the turn before the election: the
// control panel's parties button opens the campaign dialog on its parties
// tab, each tab is chosen by a click, Escape closes it; a details window
// left from it brings it back at its tab; a resize re-lays it, and a
// recovery during the resize opens it laid out for the new size. With the
// add-on off the same button opens the plain parties dialog. Late in a
// second term the parties' lines rise and fall. Where voting is
// compulsory each party's turnout line says its activists add nothing.
// Pictures: screens/campaign-parties.png, screens/campaign-parties-late.png,
// screens/campaign-parties-compulsory-1024x768.png,
// screens/parties-dialog.png and screens/parties-dialog-compulsory.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ContentPlayers.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ControlPanel.h"
#include "GUI_Elect_PartysTab.h"
#include "GUI_Host.h"
#include "GUI_NextTurn.h"
#include "GUI_Party.h"
#include "GUI_PartyGraph.h"
#include "GUI_PartyManager.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_Stumpora.h"
#include "GUI_TopStrip.h"
#include "GUI_VoterDetails.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_ElectionManager.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using D = GUI_Stumpora;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// How many pixels of the rectangle look like the colour word (0xAABBGGRR),
// within a small tolerance.
int32_t CountNear(const std::vector<gltest::Pixel>& pixels, int32_t width, const RECT& r,
                  uint32_t colour) {
  const int32_t red = static_cast<int32_t>(colour & 0xff);
  const int32_t green = static_cast<int32_t>((colour >> 8) & 0xff);
  const int32_t blue = static_cast<int32_t>((colour >> 16) & 0xff);
  auto near = [](int32_t a, int32_t b) { return a - b < 40 && b - a < 40; };
  int32_t count = 0;
  for (int32_t y = r.top; y < r.bottom; ++y) {
    for (int32_t x = r.left; x < r.right; ++x) {
      const gltest::Pixel& p = pixels[static_cast<size_t>(y * width + x)];
      if (near(p.r, red) && near(p.g, green) && near(p.b, blue)) ++count;
    }
  }
  return count;
}

class CampaignWindowTest : public gltest::EngineStartTest {
 protected:
  void TearDown() override {
    D::Replace();
    GUI_PartyManager::Replace();
    GUI_GetWindowManager()->DropWaysBack();
    if (game_) game_->Frame(2);
    game_.reset();
    GUI_Host::ClearOpeners();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  // The default game, the add-on on or off, played until `turnsLeft` turns
  // at most are left to the election; the report put away.
  void Play(bool campaign, int32_t turnsLeft) {
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false, campaign);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_EQ(SIM_Gameplay::IsCampaignOn(), campaign);
    for (int32_t turn = 0; turn < 40 && SIM_GetElections()->GetTurnsUntilElection() > turnsLeft;
         ++turn) {
      ASSERT_TRUE(game_->NextTurn());
      GUI_NextTurn::Close();
      // Whatever a turn put over the map (a dilemma) is put away too.
      while (GUI_GetWindowManager()->CloseTopDialog()) {
      }
      game_->Frame();
    }
    ASSERT_LE(SIM_GetElections()->GetTurnsUntilElection(), turnsLeft);
    game_->SettleTransition();
    ParkMouse();
    game_->Frame(3);
  }

  void ParkMouse() { ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5)); }

  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    guidrive::Click();
    game_->Frame();
  }

  void PressParties() {
    const GUI_TopStrip* strip = GUI_TopStrip::PTheWindow;
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(strip->PControlPanel, nullptr);
    ClickAt(Centre(strip->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_PARTIES]->Rect));
    game_->SettleTransition();
    game_->Frame();
  }

  static int32_t ShownTab() {
    const D* open = D::PTheWindow;
    if (!open) return -1;
    int32_t shown = -1;
    for (int32_t k = 0; k < D::kTabs; ++k) {
      EXPECT_EQ(open->PPanels[k]->BVisible, open->PTabButtons[k]->Toggled) << k;
      if (open->PPanels[k]->BVisible) shown = k;
    }
    return shown;
  }

  // Each tab reacts to a click on it, in an order that visits every one.
  void ClickEveryTab() {
    for (int32_t tab : {1, 3, 2, 4, 0}) {
      SCOPED_TRACE(tab);
      ASSERT_NE(D::PTheWindow, nullptr);
      const D* open = D::PTheWindow;
      ClickAt(Centre(open->PTabButtons[tab]->Rect));
      EXPECT_EQ(D::PTheWindow, open) << "a tab keeps the dialog";
      EXPECT_EQ(ShownTab(), tab);
      EXPECT_EQ(D::CurrentTab, static_cast<uint32_t>(tab));
    }
  }

  // Each party's chart plots its line in the party's colour: green for
  // ours, red for the opposition, inside its plot.
  void ExpectPartyLines(const std::vector<gltest::Pixel>& pixels, const GUI_Party* player,
                        const GUI_Party* opposition) {
    ASSERT_NE(player, nullptr);
    ASSERT_NE(opposition, nullptr);
    const int32_t w = game_->Width();
    for (const GUI_PartyGraph* chart : {player->PMembers, player->PActivists}) {
      EXPECT_GT(CountNear(pixels, w, chart->PlotRect, GUI_PartyGraph::kPlayerColour), 20);
      EXPECT_EQ(CountNear(pixels, w, chart->PlotRect, GUI_PartyGraph::kOppositionColour), 0);
    }
    for (const GUI_PartyGraph* chart : {opposition->PMembers, opposition->PActivists}) {
      EXPECT_GT(CountNear(pixels, w, chart->PlotRect, GUI_PartyGraph::kOppositionColour), 20);
      EXPECT_EQ(CountNear(pixels, w, chart->PlotRect, GUI_PartyGraph::kPlayerColour), 0);
    }
    // The grid's ground shows between the lines.
    for (const GUI_Party* party : {player, opposition}) {
      const RECT plot = party->PMembers->PlotRect;
      EXPECT_GT(CountNear(pixels, w, plot, 0xFFF3F3F3), (plot.right - plot.left) * 10);
    }
  }

  // The parties button pressed on the map: the campaign dialog at its
  // parties tab, pictured, each party's lines in its colour.
  void LookAtThePartiesTab(const std::string& picture, std::vector<gltest::Pixel>* pixels,
                           GUI_Elect_PartysTab** parties) {
    ParkMouse();
    game_->Frame(3);
    PressParties();
    ASSERT_NE(D::PTheWindow, nullptr);
    ASSERT_EQ(ShownTab(), 0);
    ParkMouse();
    game_->Frame(3);
    *pixels = game_->Look();
    EXPECT_TRUE(game_->SavePicture(picture, *pixels));
    *parties = dynamic_cast<GUI_Elect_PartysTab*>(D::PTheWindow->PPanels[D::TAB_PARTIES]);
    ASSERT_NE(*parties, nullptr);
    ExpectPartyLines(*pixels, (*parties)->PPlayer, (*parties)->POpposition);
  }

  std::unique_ptr<WindowedGame> game_;
};

TEST_F(CampaignWindowTest, ThePartiesButtonOpensTheCampaignWhoseTabsEachReactToAClick) {
  Play(true, 1);
  PressParties();
  D* open = D::PTheWindow;
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(GUI_PartyManager::PTheWindow, nullptr);
  EXPECT_EQ(ShownTab(), 0);
  EXPECT_TRUE(open->BModal);
  // Centred on the screen in integer halves.
  EXPECT_EQ(open->Rect.left, (game_->Width() - D::kWidth) / 2);
  EXPECT_EQ(open->Rect.top, (game_->Height() - D::kHeight) / 2);
  ClickEveryTab();

  ParkMouse();
  game_->Frame(3);
  const std::vector<gltest::Pixel> pixels = game_->Look();
  EXPECT_TRUE(game_->SavePicture("campaign-parties", pixels));
  auto* parties = dynamic_cast<GUI_Elect_PartysTab*>(open->PPanels[D::TAB_PARTIES]);
  ASSERT_NE(parties, nullptr);
  ExpectPartyLines(pixels, parties->PPlayer, parties->POpposition);

  // Escape closes it, and nothing brings it back.
  guidrive::Key(SDL_SCANCODE_ESCAPE);
  game_->Frame(3);
  EXPECT_EQ(D::PTheWindow, nullptr);
  EXPECT_EQ(D::CurrentTab, 0u);
}

// Late in the second term of a government that governs for the voters,
// voters have joined and left both parties: each party's lines of members
// over the last ten quarters rise and fall rather than lie flat.
TEST_F(CampaignWindowTest, LateInATermThePartiesLinesMove) {
  ResetCaches();
  game_ = std::make_unique<WindowedGame>(false, true);
  ASSERT_TRUE(game_->Started());
  ASSERT_TRUE(game_->NewDefaultGame());
  constexpr int32_t kLateTurns = 28;
  for (int32_t turn = 0; turn < kLateTurns; ++turn) {
    contentplayers::PlayPopular();
    ASSERT_TRUE(game_->NextTurn());
    GUI_NextTurn::Close();
    while (GUI_GetWindowManager()->CloseTopDialog()) {
    }
    game_->Frame();
  }
  game_->SettleTransition();
  for (const SIM_Party* party :
       {SIM_GetPartyManager()->GetPlayerParty(), SIM_GetPartyManager()->GetOpposition()}) {
    ASSERT_NE(party, nullptr);
    std::set<int32_t> members;
    for (int32_t k = 0; k < SIM_Party::kHistoryTurns; ++k) members.insert(party->GetHistory(k));
    EXPECT_GE(members.size(), 3u) << party->GetName() << "'s members held still";
  }
  std::vector<gltest::Pixel> pixels;
  GUI_Elect_PartysTab* parties = nullptr;
  LookAtThePartiesTab("campaign-parties-late", &pixels, &parties);
  if (HasFatalFailure()) return;
  // Each panel says what its activists add to a supporter's chance to vote,
  // to a tenth of a point, as the simulation reckons it; a year before the
  // election the government's add a point or more (both once read 0%).
  for (const GUI_Party* panel : {parties->PPlayer, parties->POpposition}) {
    ASSERT_NE(panel->PParty, nullptr);
    EXPECT_EQ(panel->TurnoutValue, FormatFloatC(panel->PParty->GetTurnoutPull() * 100.0f, 1) + "%");
  }
  EXPECT_GE(parties->PPlayer->PParty->GetTurnoutPull(), 0.01f);
}

// Quenmoor's voters must vote: at 1024 x 768 the campaign's parties tab
// says so in each panel's turnout line, which ends inside the panel and
// has no figure after it.
TEST_F(CampaignWindowTest, InACountryWhereVotingIsCompulsoryThePartiesTabSaysActivistsAddNothing) {
  ResetCaches();
  game_ = std::make_unique<WindowedGame>(false, true);
  ASSERT_TRUE(game_->Started());
  game_->ResizeWindow(1024, 768);
  ASSERT_EQ(game_->Width(), 1024);
  headless::GameSetup setup;
  setup.mission = "quenmoor";
  ASSERT_TRUE(game_->NewGame(setup));
  ASSERT_TRUE(GUI_Party::VotingIsCompulsory()) << "the country's own option";
  for (int32_t turn = 0; turn < 3; ++turn) {
    ASSERT_TRUE(game_->NextTurn());
    GUI_NextTurn::Close();
    while (GUI_GetWindowManager()->CloseTopDialog()) {
    }
    game_->Frame();
  }
  game_->SettleTransition();
  std::vector<gltest::Pixel> pixels;
  GUI_Elect_PartysTab* parties = nullptr;
  LookAtThePartiesTab("campaign-parties-compulsory-1024x768", &pixels, &parties);
  if (HasFatalFailure()) return;
  const std::string sentence = GTranslation::GetString(GUI_Party::kCompulsoryKey);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  const int32_t width = GetTextEngine()->GetStringLength(sentence.c_str());
  const int32_t w = game_->Width();
  for (const GUI_Party* panel : {parties->PPlayer, parties->POpposition}) {
    EXPECT_EQ(panel->TurnoutLabel, sentence);
    EXPECT_EQ(panel->TurnoutValue, "");
    const RECT& p = panel->Rect;
    EXPECT_LE(p.left + GUI_Party::kTurnoutLeft + width, p.right - GUI_Party::kTurnoutLeft);
    const RECT line = {p.left + 20, p.top + 25, p.left + 20 + width, p.top + 43};
    EXPECT_GT(CountNear(pixels, w, line, 0xff000000), 100);
  }
}

TEST_F(CampaignWindowTest, LeftForAVoterGroupItComesBackAtItsTabWhenThatCloses) {
  Play(true, 1);
  PressParties();
  ASSERT_NE(D::PTheWindow, nullptr);
  ClickAt(Centre(D::PTheWindow->PTabButtons[D::TAB_FUNDRAISING]->Rect));
  ASSERT_EQ(ShownTab(), 3);
  // As a donor's row leaves it: the dialog goes, the group's window opens.
  SIM_VoterType* group = nullptr;
  for (int32_t k = 0; k < SIM_GetVoterManager()->GetVoterTypeCount() && !group; ++k)
    if (!SIM_GetVoterManager()->GetVoterType(k)->IsAll())
      group = SIM_GetVoterManager()->GetVoterType(k);
  ASSERT_NE(group, nullptr);
  GUI_Host::OpenLeaving(GUI_Host::OPENER_VOTERGROUP, reinterpret_cast<uintptr_t>(group));
  game_->SettleTransition();
  game_->Frame(3);
  ASSERT_NE(GUI_VoterDetails::PTheWindow, nullptr);
  EXPECT_EQ(D::PTheWindow, nullptr) << "it waits while the group's window stands";
  guidrive::Key(SDL_SCANCODE_ESCAPE);
  game_->Frame(2);
  game_->SettleTransition();
  ASSERT_EQ(GUI_VoterDetails::PTheWindow, nullptr);
  ASSERT_NE(D::PTheWindow, nullptr);
  EXPECT_EQ(ShownTab(), 3);
  EXPECT_FALSE(D::PTheWindow->PTabButtons[0]->Toggled);
}

TEST_F(CampaignWindowTest, AResizeReLaysTheDialogAndARecoveryDuringItFitsTheNewSize) {
  Play(true, 1);
  PressParties();
  ASSERT_NE(D::PTheWindow, nullptr);
  game_->ResizeWindow(1280, 900);
  game_->SettleTransition();
  ASSERT_EQ(game_->Width(), 1280);
  D* open = D::PTheWindow;
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->Rect.left, (1280 - D::kWidth) / 2);
  EXPECT_EQ(open->Rect.top, (game_->Height() - D::kHeight) / 2);
  EXPECT_EQ(open->Buttons.size(), static_cast<size_t>(D::kTabs + 1));
  ClickEveryTab();

  // Left for a details window that has closed already: the resize's frames
  // bring the dialog back, laid out for the size they end on.
  D::SetTab(D::TAB_PERCEPTIONS);
  GUI_GetWindowManager()->ComeBackWhenClear(D::PTheWindow->LeaveForDetails());
  game_->ResizeWindow(1600, 1000);
  ASSERT_NE(D::PTheWindow, nullptr);
  EXPECT_EQ(ShownTab(), 4);
  EXPECT_EQ(D::PTheWindow->Rect.left, (game_->Width() - D::kWidth) / 2);
  EXPECT_EQ(D::PTheWindow->Rect.top, (game_->Height() - D::kHeight) / 2);
  ClickEveryTab();
}

TEST_F(CampaignWindowTest, WithoutTheAddOnThePartiesButtonOpensThePartiesDialog) {
  Play(false, 1);
  PressParties();
  GUI_PartyManager* dialog = GUI_PartyManager::PTheWindow;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(D::PTheWindow, nullptr);
  EXPECT_FALSE(dialog->BModal);
  EXPECT_EQ(dialog->Rect.right - dialog->Rect.left, GUI_PartyManager::kWidth);
  EXPECT_EQ(dialog->Rect.bottom - dialog->Rect.top, 710);
  EXPECT_EQ(dialog->Rect.left, (game_->Width() - GUI_PartyManager::kWidth) / 2);
  ParkMouse();
  game_->Frame(3);
  const std::vector<gltest::Pixel> pixels = game_->Look();
  EXPECT_TRUE(game_->SavePicture("parties-dialog", pixels));
  ExpectPartyLines(pixels, dialog->PPlayer, dialog->POpposition);

  // Under compulsory voting the turnout line is a sentence that says the
  // activists add nothing, with no figure; the rest stays.
  const int32_t w = game_->Width();
  const RECT p = dialog->PPlayer->Rect;
  const RECT label = {p.left + 20, p.top + 25, p.left + 220, p.top + 43};
  const RECT figure = {p.right - 220, p.top + 25, p.right - 20, p.top + 43};
  const RECT title = {p.left, p.top + 5, p.right, p.top + 23};
  EXPECT_GT(CountNear(pixels, w, label, 0xff000000), 20);
  EXPECT_GT(CountNear(pixels, w, figure, 0xff000000), 5);
  SIM_GetMissionOptions()->AddOption(GUI_Party::kCompulsoryVoting);
  PressParties();
  dialog = GUI_PartyManager::PTheWindow;
  ASSERT_NE(dialog, nullptr);
  ParkMouse();
  game_->Frame(3);
  const std::vector<gltest::Pixel> compulsory = game_->Look();
  SIM_GetMissionOptions()->Initialise(SIM_GetMissions()->GetCurrent());
  EXPECT_TRUE(game_->SavePicture("parties-dialog-compulsory", compulsory));
  const std::string sentence = GTranslation::GetString(GUI_Party::kCompulsoryKey);
  EXPECT_EQ(dialog->PPlayer->TurnoutLabel, sentence);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  const int32_t ends = p.left + 20 + GetTextEngine()->GetStringLength(sentence.c_str());
  EXPECT_LE(ends, p.right - 20);
  EXPECT_GT(CountNear(compulsory, w, label, 0xff000000), 20);
  const RECT after = {ends + 4, p.top + 25, p.right - 20, p.top + 43};
  EXPECT_EQ(CountNear(compulsory, w, after, 0xff000000), 0) << "no figure after the sentence";
  EXPECT_GT(CountNear(compulsory, w, title, 0xff000000), 20);
  ExpectPartyLines(compulsory, dialog->PPlayer, dialog->POpposition);

  // Its cross closes it.
  ASSERT_NE(dialog->PCloseButton, nullptr);
  ClickAt(Centre(dialog->PCloseButton->Rect));
  game_->Frame(2);
  EXPECT_EQ(GUI_PartyManager::PTheWindow, nullptr);
}

}  // namespace
