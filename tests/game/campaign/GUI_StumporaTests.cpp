// The campaign dialog and the parties without a window on screen, on the
// default game played with the tests' campaign mod: the dialog's tabs and
// panels, Create over an open dialog, SetTab and Close with none open, its
// return after a details window, an effect row leaving the dialog; the
// party charts' scale, plot and points, the panels' texts and the turnout
// under compulsory voting; and what the parties button opens with the
// campaign on and off.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "CampaignScreens.h"
#include "GDebugEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Donors.h"
#include "GUI_EffectStrip.h"
#include "GUI_Elect_PartysTab.h"
#include "GUI_Game.h"
#include "GUI_Host.h"
#include "GUI_Message.h"
#include "GUI_Party.h"
#include "GUI_PartyGraph.h"
#include "GUI_PartyManager.h"
#include "GUI_Stumpora.h"
#include "GUI_Transitions.h"
#include "GUI_VoterDetails.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "RectExpect.h"
#include "SIM_Grudge.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_TutorialPresenter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TestSupport.h"
#include "VotersScreens.h"

namespace {

using D = GUI_Stumpora;
using Graph = GUI_PartyGraph;

// --- The party charts' arithmetic ------------------------------------------------------

TEST(PartyGraphTest, TheScaleLeavesAFifthAboveTheLargestEntryAndNeverFallsBelowTwelve) {
  // clang-format off
  const struct { const char* what; std::array<int32_t, Graph::kPoints> history; float scale; } kCases[] = {
    {"nobody at all",              {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},           12.0f},
    {"a handful",                  {3, 9, 1, 0, 0, 0, 0, 0, 0, 0},           12.0f},
    {"eleven, once, long ago",     {0, 0, 0, 0, 0, 0, 0, 0, 0, 11},          13.2f},
    {"five hundred at the top",    {400, 500, 450, 300, 0, 0, 0, 0, 0, 20},  600.0f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_FLOAT_EQ(Graph::ScaleFor(c.history), c.scale);
  }
}

TEST(PartyGraphTest, ThePlotIsWholeCellsCentredUnderTheTitle) {
  // clang-format off
  const struct { RECT chart; RECT plot; } kCases[] = {
    //  chart                   plot: 170 x 120
    {{0,   0,   175, 159},   {2,   30,  172, 150}},
    {{100, 200, 275, 359},   {102, 230, 272, 350}},
    // 17 cells of 10 by 2 rows: a width of 179 still gives 170
    {{10,  10,  189, 60},    {14,  40,  184, 60}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    const RECT plot = Graph::PlotFor(c.chart);
    EXPECT_RECT(plot, c.plot);
    EXPECT_EQ(plot.right - plot.left, 170);
  }
}

TEST(PartyGraphTest, ThisTurnStandsAtTheRightAndTheOldestAtTheLeft) {
  const RECT plot = {2, 30, 172, 150};
  std::array<float, Graph::kPoints> values = {};
  values[0] = 500.0f / 600.0f;  // the largest entry: never at the top
  values[9] = 0.0f;
  const std::array<V2, Graph::kPoints> points = Graph::PointsFor(plot, values);
  EXPECT_FLOAT_EQ(points[0].x, 168.0f);
  EXPECT_FLOAT_EQ(points[9].x, 6.0f);
  for (int32_t i = 1; i < Graph::kPoints; ++i) {
    EXPECT_FLOAT_EQ(points[i - 1].x - points[i].x, 162.0f / 9.0f) << i;
  }
  EXPECT_FLOAT_EQ(points[0].y, 150.0f - 120.0f * 500.0f / 600.0f);
  EXPECT_GT(points[0].y, 30.0f);
  EXPECT_FLOAT_EQ(points[9].y, 150.0f) << "nothing lies on the bottom edge";
}

TEST(PartyGraphTest, PeopleAndTurnoutTexts) {
  // clang-format off
  const struct { int32_t count; float population; const char* text; } kPeople[] = {
    {0,    25000.0f,  "0"},
    {3,    25000.0f,  "75,000"},
    {2000, 3.0e7f,    "60,000,000,000"},  // past 32 bits
    {7,    1.5f,      "10"},              // truncated
  };
  // clang-format on
  for (const auto& c : kPeople) EXPECT_EQ(GUI_Party::PeopleText(c.count, c.population), c.text);
  EXPECT_EQ(GUI_Party::TurnoutText(0.0f), "0.0%");
  EXPECT_EQ(GUI_Party::TurnoutText(0.042f), "4.2%");
  EXPECT_EQ(GUI_Party::TurnoutText(1.0f), "100.0%");
}

// Before any game there are no parties: each missing one is reported once
// by name and gets no panel, and nothing else breaks.
TEST(PartiesWithoutAGameTest, AMissingPartyIsReportedAndGetsNoPanel) {
  testsupport::TempDir logs;
  GetDebug()->Initialise(logs.Path());
  GUI_GetWindowManager();
  ASSERT_EQ(SIM_GetPartyManager()->GetPlayerParty(), nullptr);
  ASSERT_EQ(SIM_GetPartyManager()->GetOpposition(), nullptr);
  {
    GUI_Elect_PartysTab tab;
    tab.SetPosition(0.0f, 0.0f, 968.0f, 638.0f);
    tab.Initialise();
    EXPECT_EQ(tab.PPlayer, nullptr);
    EXPECT_EQ(tab.POpposition, nullptr);
    EXPECT_TRUE(tab.Children.empty());
  }
  GUI_PartyManager::Create();
  ASSERT_NE(GUI_PartyManager::PTheWindow, nullptr);
  EXPECT_EQ(GUI_PartyManager::PTheWindow->PPlayer, nullptr);
  EXPECT_EQ(GUI_PartyManager::PTheWindow->POpposition, nullptr);
  GUI_PartyManager::PTheWindow->Resize();
  GUI_GetWindowManager()->Release();
  EXPECT_EQ(GUI_PartyManager::PTheWindow, nullptr);
  const std::string errors = testsupport::ReadFile(logs / "debug/errors.txt");
  EXPECT_NE(errors.find("pplayer"), std::string::npos);
  EXPECT_NE(errors.find("popp"), std::string::npos);
  GetDebug()->Shutdown();
}

// --- On the default game ---------------------------------------------------------------

// The tutorials the screens start, written down.
class TutorialLog : public SIM_TutorialPresenter {
 public:
  void StartTutorial(const std::string& name) override { started.push_back(name); }
  std::vector<std::string> started;
};

// The default game's first mission with the tests' campaign mod, one new
// game for the suite; the campaign's and the voters' screens registered.
class CampaignDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    logs_ = new testsupport::TempDir();
    user_ = new testsupport::TempDir();
    GetDebug()->Initialise(logs_->Path());
    root_ = new testsupport::ScopedWorkingDir(VELMORANT_SOURCE_DIR);
    game_ = new headless::HeadlessGame();
    game_->Settings().userFolder = user_->Path();
    game_->Settings().options["OPTIONS_RANDOMSTART"] = 0.0f;
    CampaignOn(true);
    headless::GameSetup setup;
    setup.mission = "ostreval";
    started_ = game_->NewGame(setup);
  }
  static void TearDownTestSuite() {
    delete game_;
    delete root_;
    GetDebug()->Shutdown();
    delete user_;
    delete logs_;
  }
  static void CampaignOn(bool on) {
    game_->Settings().mods.clear();
    game_->Settings().modFolders.clear();
    if (!on) return;
    game_->Settings().mods = {"stumpora"};
    game_->Settings().modFolders = {testsupport::FixturePath("campaign/stumpora")};
  }
  void SetUp() override {
    ASSERT_TRUE(started_);
    GUI_GetWindowManager();
    maptest::ResetMap();
    armed_ = GUI_GetTransition()->BArmed;
    GUI_GetTransition()->BArmed = true;
    GUI_Host::ClearOpeners();
    RegisterCampaignScreens(nullptr);
    RegisterVotersScreens(nullptr);
    tutorialWas_ = SIM_GetTutorialPresenter();
    SIM_SetTutorialPresenter(&tutorials_);
    D::CurrentTab = 0;
    CampaignOn(true);
  }
  void TearDown() override {
    GUI_GetWindowManager()->Release();
    ReleaseVotersScreens();
    ReleaseCampaignScreens();
    GUI_Host::ClearOpeners();
    SIM_SetTutorialPresenter(tutorialWas_);
    GUI_GetTransition()->BArmed = armed_;
    GUI_GetWindowManager()->DropWaysBack();
    D::CurrentTab = 0;
    CampaignOn(true);
    maptest::ResetMap();
  }

  // Which tab the open dialog shows: its one visible panel and its one
  // toggled button must agree.
  static int32_t ShownTab() {
    const D* open = D::PTheWindow;
    if (!open) return -1;
    int32_t shown = -1;
    for (int32_t k = 0; k < D::kTabs; ++k) {
      EXPECT_EQ(open->PPanels[k]->BVisible, open->PTabButtons[k]->Toggled) << k;
      if (open->PPanels[k]->BVisible) {
        EXPECT_EQ(shown, -1) << "one panel at a time";
        shown = k;
      }
    }
    return shown;
  }
  static SIM_VoterType* AGroup() {
    for (int32_t k = 0; k < SIM_GetVoterManager()->GetVoterTypeCount(); ++k) {
      SIM_VoterType* group = SIM_GetVoterManager()->GetVoterType(k);
      if (!group->IsAll()) return group;
    }
    return nullptr;
  }
  // Deletes what waits for deletion, as the end of a frame's dispatch does.
  static void EndDispatch() { GUI_WindowManager::Dispatch dispatch; }

  static inline testsupport::TempDir* logs_ = nullptr;
  static inline testsupport::TempDir* user_ = nullptr;
  static inline testsupport::ScopedWorkingDir* root_ = nullptr;
  static inline headless::HeadlessGame* game_ = nullptr;
  static inline bool started_ = false;
  TutorialLog tutorials_;
  SIM_TutorialPresenter* tutorialWas_ = nullptr;
  bool armed_ = false;
};

TEST_F(CampaignDialogTest, TheDialogIsAModal1000By760FrameOfFiveTabsOverFivePanels) {
  D::Create();
  D* open = D::PTheWindow;
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(open->BModal);
  EXPECT_TRUE(open->IsDialog());
  EXPECT_EQ(open->Name, "PARTIES");
  EXPECT_EQ(tutorials_.started, std::vector<std::string>{"Stumpora"});
  EXPECT_FALSE(open->Title.empty());
  EXPECT_NE(open->Title, D::kTitleKey) << "the title is translated";
  // Laid out again and again, the tabs stay where they are, in the list once.
  for (int32_t pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    open->Resize();
    EXPECT_EQ(open->Rect.right - open->Rect.left, 1000);
    EXPECT_EQ(open->Rect.bottom - open->Rect.top, 760);
    const RECT& c = open->ClientRect;
    EXPECT_RECT(c, {open->Rect.left + 16, open->Rect.top + 56, open->Rect.right - 16,
                    open->Rect.bottom - 16});
    EXPECT_EQ(open->Buttons.size(), static_cast<size_t>(D::kTabs + 1)) << "five tabs and the cross";
    for (int32_t k = 0; k < D::kTabs; ++k) {
      SCOPED_TRACE(k);
      EXPECT_RECT(open->PTabButtons[k]->Rect,
                  {c.left + 20 + 170 * k, c.top + 15, c.left + 190 + 170 * k, c.top + 45});
      EXPECT_RECT(open->PPanels[k]->Rect, {c.left, c.top + 50, c.right, c.bottom});
      EXPECT_EQ(open->PPanels[k]->Rect.right - open->PPanels[k]->Rect.left, 968);
      EXPECT_EQ(open->PPanels[k]->Rect.bottom - open->PPanels[k]->Rect.top, 638);
      EXPECT_EQ(open->PPanels[k]->PParent, open);
      // A click in the tab's middle finds that one button alone.
      const RECT& b = open->PTabButtons[k]->Rect;
      const float x = static_cast<float>(b.left + b.right) / 2.0f;
      const float y = static_cast<float>(b.top + b.bottom) / 2.0f;
      int32_t under = 0;
      for (const auto& button : open->Buttons) under += button->PtInside(x, y) ? 1 : 0;
      EXPECT_EQ(under, 1);
    }
  }
  // The panels in tab order, the parties first and shown.
  EXPECT_NE(dynamic_cast<GUI_Elect_PartysTab*>(open->PPanels[D::TAB_PARTIES]), nullptr);
  EXPECT_EQ(ShownTab(), 0);
  EXPECT_EQ(D::CurrentTab, 0u);
}

TEST_F(CampaignDialogTest, EachTabShowsItsPanelAndIsRemembered) {
  D::Create();
  ASSERT_NE(D::PTheWindow, nullptr);
  for (uint32_t tab : {3u, 1u, 4u, 2u, 0u, 4u}) {
    SCOPED_TRACE(tab);
    D::SetTab(tab);
    EXPECT_EQ(ShownTab(), static_cast<int32_t>(tab));
    EXPECT_EQ(D::CurrentTab, tab);
  }
  // An id past the tabs changes nothing.
  D::SetTab(D::kTabs);
  EXPECT_EQ(ShownTab(), 4);
  EXPECT_EQ(D::CurrentTab, 4u);
}

TEST_F(CampaignDialogTest, CreateOverAnOpenDialogShowsTheFirstTab) {
  D::Create();
  D* first = D::PTheWindow;
  ASSERT_NE(first, nullptr);
  D::SetTab(D::TAB_FUNDRAISING);
  {
    GUI_WindowManager::Dispatch dispatch;
    D::Create();
    EXPECT_EQ(first->BKilled, 1) << "the old one goes late";
    EXPECT_NE(D::PTheWindow, first);
  }
  ASSERT_NE(D::PTheWindow, nullptr);
  EXPECT_EQ(ShownTab(), 0);
  EXPECT_EQ(D::CurrentTab, 0u);
}

TEST_F(CampaignDialogTest, WithNoDialogOpenSetTabAndCloseChangeNothing) {
  D::CurrentTab = 2;
  ASSERT_EQ(D::PTheWindow, nullptr);
  D::SetTab(4);
  D::Close();
  EXPECT_EQ(D::CurrentTab, 2u);
  EXPECT_EQ(D::PTheWindow, nullptr);
  // An open one goes, and the remembered tab stays.
  D::Create();
  D::SetTab(3);
  D::Close();
  EXPECT_EQ(D::PTheWindow, nullptr);
  EXPECT_EQ(D::CurrentTab, 3u);
}

TEST_F(CampaignDialogTest, TheDialogComesBackAtItsTabOnceTheDetailsWindowIsGone) {
  GUI_WindowManager* windows = GUI_GetWindowManager();
  D::Create();
  D::SetTab(D::TAB_FUNDRAISING);
  // A donor's row leaves for its voter group's window.
  SIM_VoterType* group = AGroup();
  ASSERT_NE(group, nullptr);
  GUI_WindowBase* opened = nullptr;
  {
    GUI_WindowManager::Dispatch dispatch;
    GUI_DonorSympathy::LeaveFor(group);
    opened = GUI_VoterDetails::PTheWindow;
  }
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(D::PTheWindow, nullptr);
  for (int32_t frame = 0; frame < 3; ++frame) {
    windows->ComeBackIfClear();
    EXPECT_EQ(D::PTheWindow, nullptr) << frame;
  }
  // A message over the map holds it back too.
  GUI_VoterDetails::Close(0);
  GUI_Message::Create("Note", "Not yet.");
  EndDispatch();
  windows->ComeBackIfClear();
  EXPECT_EQ(D::PTheWindow, nullptr);
  windows->CloseTopDialog();
  EndDispatch();
  // The first free frame brings it back where it was.
  windows->ComeBackIfClear();
  ASSERT_NE(D::PTheWindow, nullptr);
  EXPECT_EQ(ShownTab(), 3);
  EXPECT_TRUE(D::PTheWindow->PTabButtons[3]->Toggled);
  EXPECT_FALSE(D::PTheWindow->PTabButtons[0]->Toggled);
  D* back = D::PTheWindow;
  windows->ComeBackIfClear();
  EXPECT_EQ(D::PTheWindow, back) << "once back, later frames leave it alone";
}

// An effect row clicked while the dialog is open closes it, and its way
// back waits for the window the row opens; a manifesto pledge's row opens
// it again on the manifesto, and that dialog does not come back once the
// player closes it.
TEST_F(CampaignDialogTest, AnEffectRowLeavesTheDialogForItsWindow) {
  SIM_Neuron* gdp = SIM_Neuron::FindFirstNamed("GDP");
  ASSERT_NE(gdp, nullptr);
  using maptest::Opened;
  using G = GUI_Host;
  // clang-format off
  const struct { const char* what; const char* host; int32_t hostType; bool dialogOpen; bool recover; G::OPENER opened; } kCases[] = {
    //                                                  host                    type                         open   recover opened
    {"a statistic's row over the dialog",               "rc_plain",             SIM_Neuron::NEURON_PLAIN,   true,  true,   G::OPENER_STATISTIC},
    {"a pledge's row reopens the manifesto",            "manifesto_pledge_rc",  SIM_Neuron::NEURON_GRUDGE,  true,  false,  G::OPENER_CAMPAIGN},
    {"without the dialog nothing is to come back",      "rc_plain",             SIM_Neuron::NEURON_PLAIN,   false, false,  G::OPENER_STATISTIC},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_GetWindowManager()->DropWaysBack();
    D::CurrentTab = 0;
    if (c.dialogOpen) {
      D::Create();
      D::SetTab(D::TAB_PERCEPTIONS);
    }
    // The strip reads a grudge's own fields, so a grudge is a real one.
    std::unique_ptr<SIM_Neuron> host = c.hostType == SIM_Neuron::NEURON_GRUDGE
                                           ? std::make_unique<SIM_Grudge>()
                                           : std::make_unique<SIM_Neuron>();
    host->SetName(c.host);
    host->SetGUIName(c.host);
    host->SetType(c.hostType);
    host->SetActive(true);
    SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
    effect->Initialise(host.get(), gdp, 1.0f, 0.0f);
    effect->SetFunction("0+(1.0*x)");
    host->SetValue(0.3f);
    host->UpdateOutputs();
    effect->CalculateCurrentEffect();
    {
      maptest::EntryRecorder recorder;
      GUI_Host::SetOpener(G::OPENER_DETAILS, GUI_Game::OpenDetails);
      GUI_EffectStrip strip(effect, false, false);
      ASSERT_TRUE(strip.BClickable);
      strip.SetPosition(100.0f, 100.0f, 700.0f, 132.0f);
      strip.Initialise();
      {
        GUI_WindowManager::Dispatch dispatch;
        EXPECT_TRUE(strip.CheckClick(150.0f, 110.0f));
      }
      EXPECT_EQ(D::PTheWindow, nullptr);
      ASSERT_EQ(recorder.Log().size(), 1u);
      EXPECT_EQ(recorder.Log()[0].opener, c.opened);
      if (c.opened == G::OPENER_CAMPAIGN) {
        EXPECT_EQ(recorder.Log()[0].tab, 1);
      }
      // The recorder opens nothing, so what comes back does so at once.
      GUI_GetWindowManager()->ComeBackIfClear();
      EXPECT_EQ(D::PTheWindow != nullptr, c.recover);
      if (c.recover) {
        EXPECT_EQ(ShownTab(), D::TAB_PERCEPTIONS);
      }
    }
    EXPECT_EQ(D::CurrentTab, c.dialogOpen ? 4u : 0u);
  }
}

TEST_F(CampaignDialogTest, ThePartiesTabHoldsThePlayerAboveTheOpposition) {
  D::Create();
  ASSERT_NE(D::PTheWindow, nullptr);
  auto* tab = dynamic_cast<GUI_Elect_PartysTab*>(D::PTheWindow->PPanels[D::TAB_PARTIES]);
  ASSERT_NE(tab, nullptr);
  ASSERT_NE(tab->PPlayer, nullptr);
  ASSERT_NE(tab->POpposition, nullptr);
  SIM_PartyManager* parties = SIM_GetPartyManager();
  EXPECT_EQ(tab->PPlayer->PParty, parties->GetPlayerParty());
  EXPECT_EQ(tab->POpposition->PParty, parties->GetOpposition());
  const RECT& t = tab->Rect;
  const int32_t middle = (t.top + t.bottom) / 2;
  EXPECT_RECT(tab->PPlayer->Rect, {t.left, t.top, t.right, middle});
  EXPECT_RECT(tab->POpposition->Rect, {t.left, middle, t.right, t.bottom});
  // clang-format off
  const struct { const char* what; GUI_Party* panel; const char* key; uint32_t colour; } kCases[] = {
    {"ours",           tab->PPlayer,     GUI_Party::kPlayerTitleKey,     Graph::kPlayerColour},
    {"the opposition", tab->POpposition, GUI_Party::kOppositionTitleKey, Graph::kOppositionColour},
  };
  // clang-format on
  const float population = 0.0f + SIM_GetMissions()->GetCurrent()->GetPopulation();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const SIM_Party* party = c.panel->PParty;
    EXPECT_EQ(c.panel->TitleText, party->GetName() + GTranslation::GetString(c.key));
    EXPECT_EQ(c.panel->TurnoutValue, GUI_Party::TurnoutText(party->GetTurnoutPull()));
    ASSERT_NE(c.panel->PMembers, nullptr);
    ASSERT_NE(c.panel->PActivists, nullptr);
    EXPECT_EQ(c.panel->PMembers->ValueText,
              GUI_Party::PeopleText(party->GetMemberCount(), population));
    EXPECT_EQ(c.panel->PActivists->ValueText,
              GUI_Party::PeopleText(party->GetActivists(), population));
    EXPECT_EQ(c.panel->PMembers->Colour, c.colour);
    EXPECT_EQ(c.panel->PActivists->Colour, c.colour);
    // Each chart plots its own history, this turn first.
    for (int32_t i = 0; i < Graph::kPoints; ++i) {
      EXPECT_FLOAT_EQ(c.panel->PMembers->Values[i] * c.panel->PMembers->Scale,
                      static_cast<float>(party->GetHistory(i)));
      EXPECT_FLOAT_EQ(c.panel->PActivists->Values[i] * c.panel->PActivists->Scale,
                      static_cast<float>(party->GetHistory(SIM_Party::kHistoryTurns + i)));
    }
    // The charts side by side under the turnout line.
    const RECT& p = c.panel->Rect;
    const int32_t mid = (p.left + p.right) / 2;
    EXPECT_RECT(c.panel->PMembers->Rect, {p.left + 20, p.top + 50, mid - 10, p.bottom - 20});
    EXPECT_RECT(c.panel->PActivists->Rect, {mid + 10, p.top + 50, p.right - 20, p.bottom - 20});
    EXPECT_RECT(c.panel->PMembers->PlotRect, Graph::PlotFor(c.panel->PMembers->Rect));
  }
}

// Where everyone votes the turnout line says, in a sentence, that activists
// add nothing, in place of a figure of nothing.
TEST_F(CampaignDialogTest, CompulsoryVotingSaysActivistsAddNothingToTheTurnout) {
  const std::string pulls = GTranslation::GetString(GUI_Party::kTurnoutKey);
  const std::string compulsory = GTranslation::GetString(GUI_Party::kCompulsoryKey);
  ASSERT_NE(compulsory, GUI_Party::kCompulsoryKey) << "the sentence is in the string table";
  // clang-format off
  const struct { bool compulsory; float pull; std::string label, value; } kCases[] = {
    {false, 0.042f, pulls,      "4.2%"},
    {false, 0.0f,   pulls,      "0.0%"},
    {true,  0.0f,   compulsory, ""    },
    {true,  0.042f, compulsory, ""    },
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.compulsory << " " << c.pull);
    const GUI_Party::TurnoutLine line = GUI_Party::TurnoutLineFor(c.compulsory, c.pull);
    EXPECT_EQ(line.label, c.label);
    EXPECT_EQ(line.value, c.value);
  }
  // The panels read the mission's option as the campaign dialog builds them.
  SIM_MissionOptions* options = SIM_GetMissionOptions();
  ASSERT_FALSE(options->IsOptionActive(GUI_Party::kCompulsoryVoting))
      << "the default mission lets voters stay at home";
  const std::vector<std::string> kept = options->GetActiveOptions();
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "compulsory" : "voluntary");
    if (on) options->AddOption(GUI_Party::kCompulsoryVoting);
    D::Create();
    ASSERT_NE(D::PTheWindow, nullptr);
    auto* tab = dynamic_cast<GUI_Elect_PartysTab*>(D::PTheWindow->PPanels[D::TAB_PARTIES]);
    ASSERT_NE(tab, nullptr);
    for (const GUI_Party* panel : {tab->PPlayer, tab->POpposition}) {
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(panel->TurnoutLabel, on ? compulsory : pulls);
      EXPECT_EQ(panel->TurnoutValue,
                on ? "" : GUI_Party::TurnoutText(panel->PParty->GetTurnoutPull()));
    }
    D::Close();
    options->ClearOptions();
    for (const std::string& option : kept) options->AddOption(option);
  }
}

TEST_F(CampaignDialogTest, ThePartiesButtonOpensTheCampaignOrThePartiesDialog) {
  // clang-format off
  const struct { const char* what; bool campaign; bool partiesDialog; const char* tutorial; } kCases[] = {
    {"with the campaign: its dialog on the parties", true,  false, "Stumpora"},
    {"without: the parties dialog",                  false, true,  "Parties"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    CampaignOn(c.campaign);
    tutorials_.started.clear();
    D::CurrentTab = 3;
    GUI_WindowBase* opened = GUI_Host::OpenWindow(GUI_Host::OPENER_PARTIES);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(GUI_PartyManager::PTheWindow != nullptr, c.partiesDialog);
    EXPECT_EQ(D::PTheWindow != nullptr, !c.partiesDialog);
    EXPECT_EQ(tutorials_.started, std::vector<std::string>{c.tutorial});
    EXPECT_EQ(opened->Name, "PARTIES");
    if (c.partiesDialog) {
      GUI_PartyManager* dialog = GUI_PartyManager::PTheWindow;
      EXPECT_EQ(opened, dialog);
      EXPECT_FALSE(dialog->BModal);
      EXPECT_EQ(dialog->Rect.right - dialog->Rect.left, 800);
      EXPECT_EQ(dialog->Rect.bottom - dialog->Rect.top, 710);
      const RECT& cl = dialog->ClientRect;
      EXPECT_EQ(cl.top, dialog->Rect.top + 74);
      ASSERT_NE(dialog->PPlayer, nullptr);
      ASSERT_NE(dialog->POpposition, nullptr);
      EXPECT_RECT(dialog->PPlayer->Rect, {cl.left, cl.top, cl.right, cl.top + 310});
      EXPECT_RECT(dialog->POpposition->Rect, {cl.left, cl.top + 310, cl.right, cl.top + 620});
      EXPECT_EQ(dialog->PPlayer->PParty, SIM_GetPartyManager()->GetPlayerParty());
      EXPECT_FALSE(dialog->Title.empty());
      // A second press replaces it.
      {
        GUI_WindowManager::Dispatch dispatch;
        GUI_Host::OpenWindow(GUI_Host::OPENER_PARTIES);
        EXPECT_EQ(dialog->BKilled, 1);
      }
      EXPECT_NE(GUI_PartyManager::PTheWindow, nullptr);
    } else {
      EXPECT_EQ(opened, D::PTheWindow);
      EXPECT_EQ(ShownTab(), 0);
      EXPECT_EQ(D::CurrentTab, 0u);
    }
    GUI_GetWindowManager()->Release();
    EXPECT_EQ(GUI_PartyManager::PTheWindow, nullptr);
    EXPECT_EQ(D::PTheWindow, nullptr);
  }
}

}  // namespace
