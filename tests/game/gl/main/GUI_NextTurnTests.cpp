// The quarterly report in the real shell on the default game, driven by
// events as a player's come: it opens after a turn and from the control
// panel's button (behind a transition, with the next quotation), the wheel
// scrolls an item's own text or the report by rows, Continue and Escape
// take the player back to the map, a situation's end opens its message and
// the resignation its picture message with a sound that stops however the
// message goes, a key indicator opens its statistic, a minister's falling
// loyalty shows the minister's face, and leaving the main screen closes the
// report, and the rally's item leaves it once the speech is given. The
// pictures go to screens/report.png, screens/report-situation-message.png,
// screens/report-loyalty.png, screens/report-campaign-items.png and
// screens/report-speech-given.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../../main/MapTestSupport.h"
#include "../../main/ReportTexts.h"
#include "APP_Game.h"
#include "BaseSprite.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ControlPanel.h"
#include "GUI_Dialog.h"
#include "GUI_Game.h"
#include "GUI_Host.h"
#include "GUI_Issue.h"
#include "GUI_KeyIndicators.h"
#include "GUI_Message.h"
#include "GUI_Minister.h"
#include "GUI_MinisterPortrait.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GUI_TextContainer.h"
#include "GUI_TopStrip.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_ElectionManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Gameplay.h"
#include "SIM_IssueManager.h"
#include "SIM_ManifestoManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_ReportManager.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SIM_SpeechManager.h"
#include "TestSupport.h"
#include "TextEngineUTF8.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using maptest::EntryRecorder;
using maptest::Opened;
using G = GUI_Host;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

GUI_NextTurn* Report() { return GUI_NextTurn::PTheWindow; }

// The default game after its first turn, full screen on the 1920 x 1080
// display: the report the turn opened stands over the map.
class ReportWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_EQ(Report(), nullptr);
    ASSERT_GT(SIM_GetElections()->GetTurnsUntilElection(), 1);
    ASSERT_TRUE(game_->NextTurn());
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
    ParkMouse();
    game_->SettleTransition();
    game_->Frame(2);
  }
  void TearDown() override {
    entries_.reset();
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  void ParkMouse() { ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5)); }

  void MoveTo(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
  }

  void ClickAt(POINT at) {
    MoveTo(at);
    GUI_GetSounds()->StopAllSounds();
    if (entries_) EntryRecorder::Log().clear();
    game_->ClickThroughTheLoop();
  }

  void Escape() {
    guidrive::Key(SDL_SCANCODE_ESCAPE);
    game_->Frame();
  }

  // The report again with these entries, at the top.
  void Refill(int32_t reportItems, const std::vector<std::pair<void*, ISSUETYPE>>& issues) {
    SIM_GetIssueManager()->Initialise();
    SIM_GetReports()->Initialise();
    for (const auto& issue : issues) SIM_GetIssueManager()->AddIssue(issue.first, issue.second);
    for (int32_t k = 0; k < reportItems; ++k)
      SIM_GetReports()->AddItem("Item " + std::to_string(k), "A line of text.",
                                CReportableItem::TYPE_BUDGET);
    Report()->PScrollBar->SetScrollPos(0);
    GUI_NextTurn::Refresh();
    game_->Frame(2);
  }

  static SIM_Situation* Situation(bool good) {
    for (SIM_Situation* s : SIM_GetSituationsManager()->GetSituations())
      if (s->IsGood() == good) return s;
    return nullptr;
  }

  std::unique_ptr<WindowedGame> game_;
  std::unique_ptr<EntryRecorder> entries_;
};

TEST_F(ReportWindowTest, ATurnOpensTheReportAtTheBottomAndContinueGoesBackToTheMap) {
  ASSERT_NE(Report(), nullptr);
  EXPECT_FALSE(Report()->BModal);
  const auto& full = GUI_GetWindowManager()->FullScreenWindows;
  ASSERT_FALSE(full.empty());
  EXPECT_EQ(full.front(), Report());
  EXPECT_FALSE(Report()->QuoteLine.empty());
  EXPECT_LE(Report()->Items.size(), 8u);
  EXPECT_TRUE(game_->SavePicture("report", game_->Look()));
  // The description ends above the indicators' discs, which rise above
  // their cells.
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  const RECT& panel = Report()->Panel;
  const float descriptionBottom =
      static_cast<float>(panel.top) + GUI_NextTurn::kDescriptionTop +
      GetTextEngine()->GetWrappedHeight(
          Report()->Description.c_str(),
          static_cast<float>(panel.right - panel.left - GUI_NextTurn::kDescriptionRoom));
  for (const GUI_KeyIndicator* indicator : Report()->PKeyIndicators->Indicators) {
    ASSERT_NE(indicator, nullptr);
    EXPECT_LE(descriptionBottom, indicator->Disc.Verts[BaseSprite::TOP_LEFT].y);
  }
  ClickAt(Centre(Report()->PContinueButton->Rect));
  EXPECT_TRUE(GUI_GetTransition()->BArmed);
  EXPECT_EQ(Report(), nullptr);
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
  EXPECT_NE(GUI_TopStrip::PTheWindow, nullptr);
  game_->SettleTransition();

  // From the control panel: a transition, then the next quotation.
  const std::string shown = [] {
    GUI_NextTurn::Create();
    const std::string line = Report()->QuoteLine;
    GUI_NextTurn::Close();
    return line;
  }();
  game_->Frame(2);
  ASSERT_EQ(Report(), nullptr);
  GUI_TopStrip::PTheWindow->Refresh();
  ClickAt(Centre(
      GUI_TopStrip::PTheWindow->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_REPORT]->Rect));
  ASSERT_NE(Report(), nullptr);
  EXPECT_TRUE(GUI_GetTransition()->BArmed);
  EXPECT_FALSE(Report()->QuoteLine.empty());
  EXPECT_NE(Report()->QuoteLine, shown);
  game_->SettleTransition();

  Escape();
  EXPECT_EQ(Report(), nullptr);
  EXPECT_TRUE(GUI_GetTransition()->BArmed);
  game_->SettleTransition();
}

TEST_F(ReportWindowTest, TheWheelScrollsAnItemsTextOrTheReportByRows) {
  ASSERT_NE(Report(), nullptr);
  Refill(17, {});
  ASSERT_EQ(Report()->PScrollBar->MaxScrollPos, 6);
  // Over the key indicators: one row a notch, at most eight items built.
  MoveTo(Centre(Report()->PKeyIndicators->Rect));
  guidrive::Wheel(-1);
  game_->Frame(2);
  EXPECT_EQ(Report()->PScrollBar->ScrollPos, 1);
  EXPECT_EQ(Report()->Items.front()->Title, "Item 2");
  EXPECT_LE(Report()->Items.size(), 8u);
  // On the report's own bar: two rows a notch.
  MoveTo(Centre(Report()->PScrollBar->Rect));
  guidrive::Wheel(-1);
  game_->Frame(2);
  EXPECT_EQ(Report()->PScrollBar->ScrollPos, 3);
  EXPECT_LE(Report()->Items.size(), 8u);

  // An item whose text is too long for its box keeps the wheel to itself.
  SIM_GetIssueManager()->Initialise();
  SIM_GetReports()->Initialise();
  std::string lengthy;
  for (int k = 0; k < 40; ++k) lengthy += "A long sentence about the quarter's budget. ";
  SIM_GetReports()->AddItem("Long", lengthy, CReportableItem::TYPE_BUDGET);
  for (int32_t k = 0; k < 8; ++k)
    SIM_GetReports()->AddItem("Item " + std::to_string(k), "Short.", CReportableItem::TYPE_BUDGET);
  Report()->PScrollBar->SetScrollPos(0);
  GUI_NextTurn::Refresh();
  game_->Frame(2);
  GUI_NextTurnItem* item = Report()->Items.front();
  ASSERT_TRUE(item->HasScrollBar());
  MoveTo(Centre(item->PTextBox->BoxRect));
  guidrive::Wheel(-1);
  game_->Frame(2);
  EXPECT_EQ(Report()->PScrollBar->ScrollPos, 0);
  EXPECT_EQ(Report()->Items.front()->Title, "Long");
}

// The campaign's items while the player may act, and once this quarter's
// speech is given: the rally goes and the manifesto's item takes its place.
TEST_F(ReportWindowTest, TheRallyLeavesTheReportOnceTheSpeechIsGiven) {
  const int32_t points = SIM_GetPoliticalCapital()->GetPoints();
  SIM_GetPoliticalCapital()->SetPoints(SIM_PoliticalCapital::kPointsWithoutCapital);
  SIM_GetManifesto()->AddOffered(std::make_unique<SIM_ManifestoPledge>());
  SIM_GetSpeechManager()->SetCanSpeak(true);
  Refill(2, {{SIM_GetSpeechManager(), ISSUE_SPEECH}, {SIM_GetManifesto(), ISSUE_MANIFESTO}});
  const auto titles = [] {
    std::vector<std::string> shown;
    for (const GUI_NextTurnItem* item : Report()->Items) shown.push_back(item->Title);
    return shown;
  };
  const std::string rally = GTranslation::GetString("ELECT_SPEECH_REPORT");
  const std::string manifesto = GTranslation::GetString("ELECT_MANIFESTO_REPORT");
  EXPECT_EQ(titles(), (std::vector<std::string>{rally, manifesto, "Item 0", "Item 1"}));
  EXPECT_TRUE(game_->SavePicture("report-campaign-items", game_->Look()));
  SIM_GetSpeechManager()->SetCanSpeak(false);
  GUI_NextTurn::Refresh();
  game_->Frame(2);
  EXPECT_EQ(titles(), (std::vector<std::string>{manifesto, "Item 0", "Item 1"}));
  EXPECT_TRUE(game_->SavePicture("report-speech-given", game_->Look()));
  SIM_GetManifesto()->Initialise();
  SIM_GetPoliticalCapital()->SetPoints(points);
}

TEST_F(ReportWindowTest, ASituationsEndShowsItsMessageUntilTheCrossOrEscape) {
  SIM_Situation* good = Situation(true);
  SIM_Situation* bad = Situation(false);
  ASSERT_NE(good, nullptr);
  ASSERT_NE(bad, nullptr);
  Refill(2, {{good, ISSUE_SITEND}, {bad, ISSUE_SITEND}});
  ASSERT_GE(Report()->Items.size(), 2u);
  const struct {
    size_t item;
    bool good;
    bool byEscape;
  } kCases[] = {{0, true, false}, {1, false, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.item);
    ClickAt(Centre(Report()->Items[c.item]->Rect));
    auto* message = dynamic_cast<GUI_SituationMessage*>(GUI_ImageMessage::PTheWindow);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->BGood, c.good);
    EXPECT_TRUE(message->BModal);
    game_->Frame(2);
    if (c.item == 0) {
      EXPECT_TRUE(game_->SavePicture("report-situation-message", game_->Look()));
    }
    if (c.byEscape)
      Escape();
    else
      ClickAt(Centre(message->PCloseButton->Rect));
    EXPECT_EQ(GUI_ImageMessage::PTheWindow, nullptr);
    EXPECT_NE(Report(), nullptr);
  }
}

TEST_F(ReportWindowTest, TheResignationsSoundStopsHoweverItsMessageCloses) {
  SIM_Event* resignation = SIM_GetEventManager()->GetEvent(GUI_Issue::kResignationEvent);
  ASSERT_NE(resignation, nullptr);
  resignation->SetGUIName("A minister resigns");
  resignation->SetDescription("The minister has walked out.");
  Refill(0, {{resignation, ISSUE_EVENT}});
  entries_ = std::make_unique<EntryRecorder>();
  enum How { kCross, kEscape, kButton, kLeaving };
  for (How how : {kCross, kEscape, kButton, kLeaving}) {
    SCOPED_TRACE(how);
    ASSERT_NE(Report(), nullptr);
    ClickAt(Centre(Report()->Items.at(0)->Rect));
    GUI_ImageMessage* message = GUI_ImageMessage::PTheWindow;
    ASSERT_NE(message, nullptr);
    ASSERT_NE(message->PActionButton, nullptr);
    const int32_t handle = message->SoundHandle;
    ASSERT_NE(handle, -1);
    EXPECT_TRUE(GUI_GetSounds()->IsPlaying(handle));
    switch (how) {
      case kCross:
        ClickAt(Centre(message->PCloseButton->Rect));
        break;
      case kEscape:
        Escape();
        break;
      case kButton:
        ClickAt(Centre(message->PActionButton->Rect));
        EXPECT_EQ(EntryRecorder::Log(), (std::vector<Opened>{{G::OPENER_CABINET, 0, 0}}));
        break;
      case kLeaving:
        SIM_GetPresenter()->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
        game_->Frame(2);
        break;
    }
    EXPECT_EQ(GUI_ImageMessage::PTheWindow, nullptr);
    EXPECT_FALSE(GUI_GetSounds()->IsPlaying(handle));
  }
  // Leaving the main screen took the report too.
  EXPECT_EQ(Report(), nullptr);
}

// The minister's face, composed as the cabinet composes it, stands in the
// item's picture square (10 px in from its corner, 80 px a side) with the
// title beside it; a click still opens the warning.
TEST_F(ReportWindowTest, ALoyaltyItemShowsTheMinistersFaceWhereThePictureWas) {
  SIM_Minister* minister = nullptr;
  for (const auto& m : SIM_GetMinisters()->GetMinisters())
    if (m && m->GetCurrentJob() && !minister) minister = m.get();
  ASSERT_NE(minister, nullptr);
  Refill(2, {{minister, ISSUE_MINISTER_LOYALTY}});
  auto* item = dynamic_cast<GUI_Loyalty*>(Report()->Items.at(0));
  ASSERT_NE(item, nullptr);
  const auto* face = dynamic_cast<const GUI_Minister*>(item->PPortrait);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->PMinister, minister);
  EXPECT_EQ(face->PParent, item);
  const RECT& r = item->Rect;
  EXPECT_EQ(face->Rect.left, r.left + 10);
  EXPECT_EQ(face->Rect.top, r.top + 10);
  EXPECT_EQ(face->Rect.right, r.left + 90);
  EXPECT_EQ(face->Rect.bottom, r.top + 90);
  ASSERT_NE(face->PPortrait, nullptr);
  ASSERT_NE(face->PPortrait->DisplaySprite(), nullptr);
  EXPECT_EQ(face->PPortrait->DisplaySprite()->Texture.GetTextureName(),
            minister->GetPortrait().GetCachedFilename());
  EXPECT_TRUE(game_->SavePicture("report-loyalty", game_->Look()));

  entries_ = std::make_unique<EntryRecorder>();
  ClickAt(Centre(face->Rect));
  EXPECT_EQ(
      EntryRecorder::Log(),
      (std::vector<Opened>{{G::OPENER_MINISTERWARNING, reinterpret_cast<uintptr_t>(minister), 0}}));
  EXPECT_NE(Report(), nullptr);
}

// At 1024 x 768, a report of the tallest text of each area the report
// manager writes, under a minister's warning and the dilemma of the widest
// name: no item needs its scroll bar. The picture goes to
// screens/report-longest-1024.png.
TEST_F(ReportWindowTest, TheLongestItemsFitTheirBoxesAtTenTwentyFour) {
  game_->ResizeWindow(1024, 768);
  ASSERT_EQ(game_->Width(), 1024);
  ASSERT_NE(Report(), nullptr);
  SIM_Minister* minister = nullptr;
  for (const auto& m : SIM_GetMinisters()->GetMinisters())
    if (m && m->GetCurrentJob() && !minister) minister = m.get();
  ASSERT_NE(minister, nullptr);
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  SIM_Dilemma* widest = nullptr;
  for (const auto& d : SIM_GetDilemmaManager()->GetDilemmas())
    if (!widest || GetTextEngine()->GetStringLength(d->GetGUIName().c_str()) >
                       GetTextEngine()->GetStringLength(widest->GetGUIName().c_str()))
      widest = d.get();
  ASSERT_NE(widest, nullptr);
  std::vector<reporttexts::Said> tallest = reporttexts::TallestOfEachArea(
      static_cast<float>(GUI_NextTurn::kPanelWidth - GUI_NextTurn::kColumnsRoom) / 2.0f);
  ASSERT_EQ(tallest.size(), 6u);
  // The election's and the cabinet's first, so they stand in view.
  std::stable_sort(tallest.begin(), tallest.end(), [](const auto& a, const auto& b) {
    auto rank = [](CReportableItem::ITEM_TYPE t) {
      return t == CReportableItem::TYPE_ELECTION ? 0 : t == CReportableItem::TYPE_CABINET ? 1 : 2;
    };
    return rank(a.type) < rank(b.type);
  });
  SIM_GetIssueManager()->Initialise();
  SIM_GetReports()->Initialise();
  SIM_GetIssueManager()->AddIssue(minister, ISSUE_MINISTER_LOYALTY);
  SIM_GetIssueManager()->AddIssue(widest, ISSUE_DILEMMA);
  for (const reporttexts::Said& s : tallest)
    SIM_GetReports()->AddItem(GTranslation::GetString(s.title), s.text, s.type);
  Report()->PScrollBar->SetScrollPos(0);
  GUI_NextTurn::Refresh();
  game_->Frame(2);
  ASSERT_EQ(Report()->Items.size(), 8u);
  for (const GUI_NextTurnItem* item : Report()->Items) {
    SCOPED_TRACE(item->Title);
    EXPECT_FALSE(item->HasScrollBar()) << item->Text;
  }
  EXPECT_TRUE(game_->SavePicture("report-longest-1024", game_->Look()));
}

TEST_F(ReportWindowTest, AKeyIndicatorOpensItsStatisticAndTheReportStays) {
  ASSERT_NE(Report(), nullptr);
  entries_ = std::make_unique<EntryRecorder>();
  GUI_KeyIndicator* gdp = Report()->PKeyIndicators->Indicators[0];
  ASSERT_NE(gdp, nullptr);
  ClickAt(Centre(gdp->Rect));
  EXPECT_EQ(
      EntryRecorder::Log(),
      (std::vector<Opened>{{G::OPENER_STATISTIC, reinterpret_cast<uintptr_t>(gdp->PValue), 0}}));
  EXPECT_NE(Report(), nullptr);
}

}  // namespace
