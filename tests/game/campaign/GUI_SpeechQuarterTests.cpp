// The run-up to the first election of the shipped country with the
// campaign add-on, played headless through the game flow and kept in saves
// the load screen's job reads. The soundbytes the speeches tab offers are
// the quarter's own: the campaign dialog opened again and again shows the
// same offer and moves nothing the game draws, a load shows it again, and
// the next quarter offers anew. The report, opened by the control panel's
// button, tells of a rally only while a speech may be given and of new
// pledges only while one may be made, after a load alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "GDebugEngine.h"
#include "GRandom.h"
#include "GTranslation.h"
#include "GUI_ControlPanel.h"
#include "GUI_ElectSpeechesTab.h"
#include "GUI_Host.h"
#include "GUI_ManifestoPledge.h"
#include "GUI_NextTurn.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Stumpora.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "MainScreens.h"
#include "SIM_ElectionManager.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_ManifestoManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_SpeechManager.h"
#include "SIM_VoterType.h"
#include "ShippedGame.h"
#include "TestSupport.h"

namespace {

// The saves of the suite: the first quarter a speech may be given, and the
// eve of the election, when the pledges are offered.
constexpr const char* kRally = "rally";
constexpr const char* kEve = "eve";

// Every soundbyte on offer, in order: its group and appeal, its opposite
// and annoyance.
std::string Offer() {
  std::string offer;
  for (const auto& line : SIM_GetSpeechManager()->GetSoundbytes()) {
    offer += line->group ? line->group->GetName() : "-";
    offer += "+" + std::to_string(static_cast<int>(line->effect));
    if (line->opposite)
      offer += "/" + line->opposite->GetName() + "-" +
               std::to_string(static_cast<int>(line->oppositeEffect));
    offer += " ";
  }
  return offer;
}

// Where the game's random sequences stand: the seed, the table's place and
// the C library generator's state.
std::string RandomState() {
  GRandom::SimulationState state;
  if (!GRandom::GetSimulationState(&state)) return "none";
  std::string text = std::to_string(state.seed) + " " + std::to_string(state.position) + ":";
  for (int32_t word : state.generator) text += " " + std::to_string(word);
  return text;
}

// The campaign dialog as the player opens it: every tab built, the
// speeches tab's offer with them; then closed.
std::string OpenCampaignDialog() {
  GUI_Stumpora::Create();
  EXPECT_NE(GUI_Stumpora::PTheWindow, nullptr);
  const std::string offer = Offer();
  GUI_GetWindowManager()->Release();
  return offer;
}

class SpeechQuarterTest : public ::testing::Test {
 protected:
  // One game for the suite, played to the first quarter that allows a
  // speech and saved there, then on to the election's eve and saved again.
  static void SetUpTestSuite() {
    logs_ = new testsupport::TempDir();
    user_ = new testsupport::TempDir();
    GetDebug()->Initialise(logs_->Path());
    game_ = new headless::HeadlessGame();
    shipped_ = new simtest::ShippedGame(game_);
    if (!shipped_->NewGame(true, user_->Path(), true)) return;
    while (!SIM_GetSpeechManager()->CanSpeak())
      if (SIM_GetGameplay()->GetCurrentTurn() > 40 || !game_->NextTurn()) return;
    if (!game_->SaveGame(kRally)) return;
    while (SIM_GetElections()->GetTurnsUntilElection() != SIM_ManifestoManager::kOfferTurns)
      if (SIM_GetElections()->GetTurnsUntilElection() < 1 || !game_->NextTurn()) return;
    started_ = game_->SaveGame(kEve);
  }
  static void TearDownTestSuite() {
    delete shipped_;
    delete game_;
    GetDebug()->Shutdown();
    delete user_;
    delete logs_;
  }
  void SetUp() override {
    ASSERT_TRUE(started_);
    GUI_GetWindowManager();
    armed_ = GUI_GetTransition()->BArmed;
    GUI_GetTransition()->BArmed = true;
    // The report's opener, as the game installs it; the flow's report
    // still goes to the recorder.
    SIM_MainScreenPresenter* recorder = SIM_GetMainScreenPresenter();
    RegisterMainScreens(nullptr);
    SIM_SetMainScreenPresenter(recorder);
  }
  void TearDown() override {
    GUI_GetWindowManager()->Release();
    GUI_Host::ClearOpeners();
    GUI_GetTransition()->BArmed = armed_;
  }

  static void Load(const char* name) {
    ASSERT_TRUE(game_->LoadGame(name));
    ASSERT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded());
  }

  // Whether the report, opened by the control panel's button and scrolled
  // from top to bottom, lists an item of this title.
  static bool ReportLists(const char* titleKey) {
    const std::string title = GTranslation::GetString(titleKey);
    GUI_ControlPanel::CPClick(GUI_ControlPanel::BUTTON_REPORT);
    GUI_NextTurn* report = GUI_NextTurn::PTheWindow;
    EXPECT_NE(report, nullptr);
    if (report == nullptr) return false;
    bool listed = false;
    for (int32_t row = 0; row <= report->PScrollBar->MaxScrollPos; ++row) {
      report->PScrollBar->SetScrollPos(row);
      report->Populate();
      for (const GUI_NextTurnItem* item : report->Items) listed = listed || item->Title == title;
    }
    GUI_GetWindowManager()->Release();
    return listed;
  }

  static inline testsupport::TempDir* logs_ = nullptr;
  static inline testsupport::TempDir* user_ = nullptr;
  static inline headless::HeadlessGame* game_ = nullptr;
  static inline simtest::ShippedGame* shipped_ = nullptr;
  static inline bool started_ = false;
  bool armed_ = false;
};

// --- The offer ---------------------------------------------------------------------------

// A player who reloads and opens the dialog until the offer, or a minister
// or an event to come, suits it gets the same every time.
TEST_F(SpeechQuarterTest, OpeningTheCampaignDialogAgainShowsTheSameOfferAndMovesNothing) {
  Load(kRally);
  ASSERT_TRUE(SIM_GetSpeechManager()->CanSpeak());
  const std::string before = RandomState();
  const std::string first = OpenCampaignDialog();
  EXPECT_FALSE(first.empty());
  for (int32_t again = 1; again <= 4; ++again) {
    SCOPED_TRACE(again);
    EXPECT_EQ(OpenCampaignDialog(), first);
    EXPECT_EQ(RandomState(), before) << "opening the dialog drew from the game's sequences";
  }
}

// The offer comes back with the quarter, whether the save is read in this
// process or in one whose generators were reseeded and drawn from.
TEST_F(SpeechQuarterTest, AnOfferSavedLoadedAndBuiltAgainInTheSameQuarterIsTheSame) {
  // clang-format off
  const struct { const char* what; bool elsewhere; } kCases[] = {
    //                                                           elsewhere
    {"loaded in this process",                                   false},
    {"loaded after the process reseeded and drew on",            true },
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Load(kRally);
    const std::string seen = OpenCampaignDialog();
    ASSERT_TRUE(game_->SaveGame("seen"));
    if (c.elsewhere) {
      GRandom::Init(GRandom::TABLE_SIZE, 8111);
      for (int i = 0; i < 997; ++i) GRandom::RandUnitFloat();
      for (int i = 0; i < 613; ++i) std::rand();
    }
    Load("seen");
    EXPECT_EQ(OpenCampaignDialog(), seen);
  }
}

TEST_F(SpeechQuarterTest, TheNextQuarterOffersAnew) {
  Load(kRally);
  const std::string thisQuarter = OpenCampaignDialog();
  ASSERT_TRUE(game_->NextTurn());
  ASSERT_TRUE(SIM_GetSpeechManager()->CanSpeak()) << "the next quarter allows a speech too";
  EXPECT_NE(OpenCampaignDialog(), thisQuarter);
}

// --- The report's campaign items --------------------------------------------------------

TEST_F(SpeechQuarterTest, TheReportTellsOfARallyOnlyWhileASpeechMayBeGiven) {
  // clang-format off
  const struct { const char* what; bool speak; bool reload; bool listed; } kCases[] = {
    //                                                speak  reload listed
    {"the quarter's report",                          false, false, true },
    {"the speech given",                              true,  false, false},
    {"the speech given, saved and loaded",            true,  true,  false},
    {"no speech given, saved and loaded",             false, true,  true },
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Load(kRally);
    if (c.speak) {
      OpenCampaignDialog();
      const auto& offer = SIM_GetSpeechManager()->GetSoundbytes();
      ASSERT_GE(offer.size(), 2u);
      GUI_ElectSpeechesTab::GiveSpeech({offer[0].get(), offer[1].get()});
      ASSERT_FALSE(SIM_GetSpeechManager()->CanSpeak());
    }
    if (c.reload) {
      ASSERT_TRUE(game_->SaveGame("after"));
      Load("after");
    }
    EXPECT_EQ(ReportLists("ELECT_SPEECH_REPORT"), c.listed);
  }
}

TEST_F(SpeechQuarterTest, TheReportTellsOfNewPledgesOnlyWhileOneMayBeMade) {
  // clang-format off
  const struct { const char* what; bool pledge; bool reload; bool listed; } kCases[] = {
    //                                                        pledge reload listed
    {"the eve's report",                                      false, false, true },
    {"every pledge the player may make made",                 true,  false, false},
    {"every pledge made, saved and loaded",                   true,  true,  false},
    {"none made, saved and loaded",                           false, true,  true },
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Load(kEve);
    ASSERT_FALSE(SIM_GetManifesto()->GetOffered().empty());
    if (c.pledge) {
      int32_t made = 0;
      while (!SIM_GetManifesto()->GetOffered().empty() &&
             GUI_ManifestoPledge::Pledge(SIM_GetManifesto()->GetOffered().front().get()))
        ++made;
      ASSERT_GT(made, 0);
    }
    if (c.reload) {
      ASSERT_TRUE(game_->SaveGame("after"));
      Load("after");
    }
    EXPECT_EQ(ReportLists("ELECT_MANIFESTO_REPORT"), c.listed);
  }
}

}  // namespace
