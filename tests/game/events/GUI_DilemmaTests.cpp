// The dilemma dialog without a window, on the default game: its size and
// the option panels' rectangles measured with the real body font, the
// choice of an option seen on the real quarterly report and top strip, and
// a dialog closed without a choice, which the next-turn button brings back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "EventsScreens.h"
#include "GEngine.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ControlPanel.h"
#include "GUI_Dilemma.h"
#include "GUI_Host.h"
#include "GUI_NextTurn.h"
#include "GUI_TopStrip.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "SIM_Changelog.h"
#include "SIM_Dilemma.h"
#include "SIM_IssueManager.h"
#include "SIM_ReportManager.h"
#include "TextEngineUTF8.h"

namespace {

using P = GUI_ControlPanel;

int32_t BodyHeight(const std::string& text, int32_t width) {
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  return static_cast<int32_t>(
      GetTextEngine()->GetWrappedHeight(text.c_str(), static_cast<float>(width)));
}

std::vector<int32_t> Box(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The default game, one new game for the whole suite, with the text
// engine's Pango layout measuring as in the game and the area's entries
// installed as the shell installs them; the issue list and the report
// emptied around each case.
class DilemmaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    maptest::SuiteGame::Start();
    GetTextEngine()->Initialise();
  }
  static void TearDownTestSuite() {
    GetTextEngine()->Release();
    maptest::SuiteGame::Stop();
  }
  void SetUp() override {
    ASSERT_TRUE(maptest::SuiteGame::started);
    GUI_GetWindowManager();
    maptest::ResetMap();
    GUI_Host::ClearOpeners();
    RegisterEventsScreens(nullptr);
    SIM_GetIssueManager()->Initialise();
    SIM_GetReports()->Initialise();
    armed_ = GUI_GetTransition()->BArmed;
    GUI_GetTransition()->BArmed = true;
  }
  void TearDown() override {
    GUI_Dilemma::Close();
    GUI_NextTurn::Close();
    GUI_TopStrip::Close();
    GUI_GetWindowManager()->Release();
    ReleaseEventsScreens();
    GUI_Host::ClearOpeners();
    SIM_GetIssueManager()->Initialise();
    SIM_GetReports()->Initialise();
    GUI_GetTransition()->BArmed = armed_;
    maptest::ResetMap();
  }

  static std::unique_ptr<SIM_Dilemma> Fixture(const std::string& name) {
    auto dilemma = std::make_unique<SIM_Dilemma>();
    dilemma->Initialise("tests/fixtures/dilemmas/" + name);
    return dilemma;
  }

  // A click at the middle of the rectangle, dispatched as the game does.
  static void ClickAt(GUI_WindowBase* window, const RECT& r) {
    const float x = static_cast<float>(r.left + r.right) / 2.0f;
    const float y = static_cast<float>(r.top + r.bottom) / 2.0f;
    maptest::MouseAt(x, y, 0);
    GUI_WindowManager::Dispatch dispatch;
    window->CheckClick(x, y);
  }

  bool armed_ = false;
};

// Width 750; height 102 + D + the sum of (H + 60); the panels stacked from
// D + 20 below the client top, each as tall as its text and 60; inside each
// the frame and the button at their fixed insets.
TEST_F(DilemmaTest, TheDialogIsAsTallAsItsTextsAndStacksOnePanelPerOption) {
  const struct {
    const char* file;
    size_t options;
  } kCases[] = {{"one.txt", 1}, {"two.txt", 2}, {"five.txt", 5}};
  GEngine* engine = GEngine::GetEngine();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    std::unique_ptr<SIM_Dilemma> dilemma = Fixture(c.file);
    ASSERT_EQ(dilemma->GetOptions().size(), c.options);
    GUI_Dilemma::Create(dilemma.get());
    GUI_Dilemma* dialog = GUI_Dilemma::PTheWindow;
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->Options.size(), c.options);

    const int32_t d = BodyHeight(dilemma->GetDescription(), 718);
    ASSERT_GT(d, 0) << "the body font measures nothing";
    int32_t expected = 102 + d;
    std::vector<int32_t> heights;
    for (const auto& option : dilemma->GetOptions()) {
      heights.push_back(BodyHeight(option->GetDescription(), 678));
      expected += heights.back() + 60;
    }
    EXPECT_EQ(dialog->Width, 750);
    EXPECT_EQ(dialog->Height, expected);
    EXPECT_EQ(dialog->Title, dilemma->GetGUIName());
    // Centred on the screen, whatever its height.
    EXPECT_LE(std::abs(dialog->Rect.left + dialog->Rect.right - engine->GetWidth()), 1);
    EXPECT_LE(std::abs(dialog->Rect.top + dialog->Rect.bottom - engine->GetHeight()), 1);

    const RECT& client = dialog->ClientRect;
    int32_t top = client.top + d + 20;
    for (size_t i = 0; i < c.options; ++i) {
      SCOPED_TRACE(i);
      const GUI_DilemmaOption* panel = dialog->Options[i];
      EXPECT_EQ(panel->POption, dilemma->GetOptions()[i].get());
      const int32_t bottom = top + heights[i] + 60;
      const RECT& r = panel->Rect;
      EXPECT_EQ(Box(r), Box({client.left, top, client.right, bottom}));
      EXPECT_EQ(Box(panel->InnerRect), Box({r.left + 5, r.top, r.right - 1, r.bottom - 5}));
      EXPECT_EQ(Box(panel->Frame.FrameRect), Box(panel->InnerRect));
      EXPECT_EQ(Box(panel->PSelectButton->Rect),
                Box({r.right - 150, r.top + 10, r.right - 20, r.top + 40}));
      top = bottom;
    }
    // The last panel ends inside the client area.
    EXPECT_LE(top, client.bottom);
  }
}

// The option panels are measured at a narrower width than the dilemma's
// description: a text that wraps differently at the two shows which was
// used. The fixture's second option of "two" is made so.
TEST_F(DilemmaTest, OptionTextsAreMeasuredAtTheNarrowerWidth) {
  std::unique_ptr<SIM_Dilemma> dilemma = Fixture("two.txt");
  const std::string& text = dilemma->GetOptions()[1]->GetDescription();
  const int32_t narrow = BodyHeight(text, 678);
  ASSERT_NE(narrow, BodyHeight(text, 718)) << "the fixture no longer tells the widths apart";
  GUI_Dilemma::Create(dilemma.get());
  const GUI_DilemmaOption* panel = GUI_Dilemma::PTheWindow->Options[1];
  EXPECT_EQ(panel->Rect.bottom - panel->Rect.top, narrow + 60);
}

// A second Create leaves one dialog, the new one; Close leaves none.
TEST_F(DilemmaTest, CreateReplacesTheOpenDialogAndCloseLeavesNone) {
  std::unique_ptr<SIM_Dilemma> first = Fixture("one.txt");
  std::unique_ptr<SIM_Dilemma> second = Fixture("two.txt");
  GUI_Dilemma::Create(first.get());
  GUI_Dilemma::Create(second.get());
  ASSERT_NE(GUI_Dilemma::PTheWindow, nullptr);
  EXPECT_EQ(GUI_Dilemma::PTheWindow->PDilemma, second.get());
  int dialogs = 0;
  for (GUI_WindowBase* w : GUI_GetWindowManager()->Windows)
    if (dynamic_cast<GUI_Dilemma*>(w)) ++dialogs;
  EXPECT_EQ(dialogs, 1);
  GUI_Dilemma::Close();
  EXPECT_EQ(GUI_Dilemma::PTheWindow, nullptr);
}

// The select button of a shipped dilemma's option: the choice is made and
// logged under the dilemma's name, the dialog goes, and the report and the
// strip, refreshed after the choice, no longer hold the dilemma.
TEST_F(DilemmaTest, ChoosingAnOptionLogsItClosesTheDialogAndRefreshesReportAndStrip) {
  for (size_t pick = 0; pick < 2; ++pick) {
    SCOPED_TRACE(pick);
    maptest::Waiting waiting({true, 5, false, false});
    SIM_Dilemma* dilemma = waiting.dilemma_;
    ASSERT_NE(dilemma, nullptr);
    ASSERT_GT(dilemma->GetOptions().size(), pick);
    SIM_GetReports()->AddItem("budget", "text", CReportableItem::TYPE_BUDGET);
    GUI_NextTurn::Create();
    GUI_TopStrip::Open();
    GUI_TopStrip::PTheWindow->Layout(1920);
    const size_t itemsBefore = GUI_NextTurn::PTheWindow->Items.size();
    ASSERT_EQ(itemsBefore, 2u);
    ASSERT_EQ(GUI_TopStrip::PTheWindow->PControlPanel->Step, P::STEP_DILEMMA);
    const size_t logged = SIM_GetChangelog()->GetEvents().size();

    GUI_Dilemma::Create(dilemma);
    GUI_Dilemma* dialog = GUI_Dilemma::PTheWindow;
    ASSERT_NE(dialog, nullptr);
    GUI_DilemmaOption* panel = dialog->Options[pick];
    ClickAt(dialog, panel->PSelectButton->Rect);

    EXPECT_EQ(GUI_Dilemma::PTheWindow, nullptr);
    EXPECT_FALSE(SIM_GetIssueManager()->DilemmasPending());
    const auto& events = SIM_GetChangelog()->GetEvents();
    ASSERT_EQ(events.size(), logged + 1);
    EXPECT_EQ(events.back().type, SIM_ChangeEvent::DILEMMA_OPTION_CHOSEN);
    EXPECT_EQ(events.back().name, dilemma->GetName());
    ASSERT_NE(GUI_NextTurn::PTheWindow, nullptr);
    EXPECT_EQ(GUI_NextTurn::PTheWindow->Items.size(), itemsBefore - 1);
    ASSERT_NE(GUI_TopStrip::PTheWindow, nullptr);
    EXPECT_NE(GUI_TopStrip::PTheWindow->PControlPanel->Step, P::STEP_DILEMMA);
    GUI_NextTurn::Close();
    GUI_TopStrip::Close();
    SIM_GetReports()->Initialise();
  }
}

// The choice without a report or a strip open still closes the dialog.
TEST_F(DilemmaTest, ChoosingWithNoReportNorStripOpenClosesTheDialog) {
  maptest::Waiting waiting({true, 5, false, false});
  ASSERT_NE(waiting.dilemma_, nullptr);
  GUI_Dilemma::Create(waiting.dilemma_);
  GUI_Dilemma* dialog = GUI_Dilemma::PTheWindow;
  ClickAt(dialog, dialog->Options.front()->PSelectButton->Rect);
  EXPECT_EQ(GUI_Dilemma::PTheWindow, nullptr);
  EXPECT_FALSE(SIM_GetIssueManager()->DilemmasPending());
}

// Closing by the cross, or by a new game's Close, leaves the dilemma
// pending and the log as it was; the next-turn button then opens the same
// dilemma again through its entry, and the turn does not end.
TEST_F(DilemmaTest, ClosingWithoutAChoiceLeavesItPendingAndTheNextTurnButtonReopensIt) {
  const struct {
    const char* what;
    bool cross;
  } kCases[] = {{"the close cross", true}, {"Close", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    maptest::Waiting waiting({true, 5, false, false});
    SIM_Dilemma* dilemma = waiting.dilemma_;
    ASSERT_NE(dilemma, nullptr);
    const size_t logged = SIM_GetChangelog()->GetEvents().size();
    GUI_Dilemma::Create(dilemma);
    GUI_Dilemma* dialog = GUI_Dilemma::PTheWindow;
    if (c.cross) {
      // The cross is placed when the dialog draws: its click is called
      // as the dispatch would call it.
      ASSERT_NE(dialog->PCloseButton, nullptr);
      GUI_WindowManager::Dispatch dispatch;
      dialog->PCloseButton->Click();
    } else {
      GUI_Dilemma::Close();
    }
    EXPECT_EQ(GUI_Dilemma::PTheWindow, nullptr);
    EXPECT_TRUE(GUI_GetWindowManager()->DeathList.empty());
    EXPECT_TRUE(SIM_GetIssueManager()->DilemmasPending());
    EXPECT_EQ(SIM_GetChangelog()->GetEvents().size(), logged);

    EXPECT_EQ(P::NextTurnStep(false), P::STEP_DILEMMA);
    P::CPClick(P::BUTTON_NEXTTURN);
    ASSERT_NE(GUI_Dilemma::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Dilemma::PTheWindow->PDilemma, dilemma);
    GUI_Dilemma::Close();
  }
}

}  // namespace
