// The event dialog in the real shell at 1920 x 1080, on the default game
// after a turn: a fixture event put in the quarterly report, its item
// clicked, the dialog's rows drawn over the frame in half-transparent grey,
// a row clicked to open the voter group it names, and the event's sound
// stopped however the dialog goes. Picture: screens/event.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUITestSupport.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Event.h"
#include "GUI_EventEffect.h"
#include "GUI_Host.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_Sounds.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_Event.h"
#include "SIM_IssueManager.h"
#include "SIM_Presenter.h"
#include "SIM_ReportManager.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterType.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using E = GUI_Event;
using R = GUI_EventEffect;

// Two rows on voter groups, one on socialism's members, and a sound.
const char kFixtureEvent[] =
    "[config]\n"
    "Name = FixtureHarbourFire\n"
    "GUIName = Fire in the harbour\n"
    "Description = A warehouse on the east quay burned through the night. The merchants "
    "count their losses and the dockers their lost shifts, and both look to the capital.\n"
    "Texture = newturn_event.jpg\n"
    "GUISound = minister_resigns.ogg\n"
    "OnImplement = CreateGrudge(\"Fire\",\"fire_a\",\"Wealthy\",-0.05,0.8);"
    "CreateGrudge(\"Fire\",\"fire_b\",\"Traders\",0.12,0.8);"
    "CreateGrudge(\"Fire\",\"fire_c\",\"_global_socialism\",0.03,0.8)\n";

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

GUI_NextTurn* Report() { return GUI_NextTurn::PTheWindow; }

// The voter groups asked for, by name and tab.
std::vector<std::string>& GroupsOpened() {
  static std::vector<std::string> opened;
  return opened;
}

GUI_WindowBase* RecordGroup(uintptr_t value, int32_t tab, GUI_WindowBase*) {
  GroupsOpened().push_back(reinterpret_cast<SIM_VoterType*>(value)->GetName() + "/" +
                           std::to_string(tab));
  return nullptr;
}

class EventWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(game_->NextTurn());
    ASSERT_TRUE(GUI_Host::HasOpener(GUI_Host::OPENER_EVENT));
    GUI_Host::SetOpener(GUI_Host::OPENER_VOTERGROUP, RecordGroup);
    GroupsOpened().clear();
    ASSERT_TRUE(testsupport::WriteFile(dir_ / "fire.txt", kFixtureEvent));
    event_ = std::make_unique<SIM_Event>();
    event_->Initialise(dir_ / "fire.txt");
    ParkMouse();
    game_->SettleTransition();
    game_->Frame(2);
  }
  void TearDown() override {
    if (game_) {
      E::Close();
      GUI_NextTurn::Close();
      game_->Frame(2);
      SIM_GetIssueManager()->Initialise();
    }
    event_.reset();
    game_.reset();
    GUI_Host::ClearOpeners();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  void ParkMouse() { ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5)); }

  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    game_->ClickThroughTheLoop();
    game_->Frame();
  }

  // The report holding only the fixture event, its item clicked.
  E* OpenFromTheReport() {
    if (!Report()) return nullptr;
    SIM_GetIssueManager()->Initialise();
    SIM_GetReports()->Initialise();
    SIM_GetIssueManager()->AddIssue(event_.get(), ISSUE_EVENT);
    GUI_NextTurn::Refresh();
    game_->Frame(2);
    if (!Report() || Report()->Items.empty()) return nullptr;
    ClickAt(Centre(Report()->Items.at(0)->Rect));
    ParkMouse();
    game_->SettleTransition();
    game_->Frame(2);
    return E::PTheWindow;
  }

  testsupport::TempDir dir_;
  std::unique_ptr<SIM_Event> event_;
  std::unique_ptr<WindowedGame> game_;
};

TEST_F(EventWindowTest, RowsAreFilledHalfGreyAndAClickOpensTheGroupItNames) {
  E* dialog = OpenFromTheReport();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->Effects.size(), 3u);
  EXPECT_TRUE(dialog->BModal);
  // With the real fonts the text wraps to some lines, and the dialog is as
  // tall as the text and the rows ask, centred on the screen.
  EXPECT_GT(dialog->TextHeight, 30.0f);
  EXPECT_EQ(dialog->Height, E::HeightFor(dialog->TopMargin, dialog->BottomMargin,
                                         dialog->TextHeight, dialog->Effects.size()));
  EXPECT_NEAR((dialog->Rect.left + dialog->Rect.right) / 2, game_->Width() / 2, 1);
  const std::vector<gltest::Pixel> look = game_->Look();
  EXPECT_TRUE(game_->SavePicture("event", look));
  const auto at = [&](int32_t x, int32_t y) {
    return look[static_cast<size_t>(y) * game_->Width() + x];
  };
  // Right of the value and between the rows, the fill shows alone over the
  // frame: half of 0xc8 and half of what is under it.
  for (const R* row : dialog->Effects) {
    SCOPED_TRACE(row->PTarget->GetName());
    const int32_t x = row->Rect.right - 4;
    const gltest::Pixel under = at(x, row->Rect.top - 1);
    const gltest::Pixel filled = at(x, row->Rect.top + 2);
    const uint8_t want[3] = {static_cast<uint8_t>((0xc8 + under.r) / 2),
                             static_cast<uint8_t>((0xc8 + under.g) / 2),
                             static_cast<uint8_t>((0xc8 + under.b) / 2)};
    EXPECT_LE(std::abs(filled.r - want[0]), 3) << filled << " over " << under;
    EXPECT_LE(std::abs(filled.g - want[1]), 3) << filled << " over " << under;
    EXPECT_LE(std::abs(filled.b - want[2]), 3) << filled << " over " << under;
  }

  struct Case {
    size_t row;
    const char* opened;
  } const cases[] = {
      {1, "Traders/0"},
      // A gain in socialism: the socialists' members.
      {2, "Socialist/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened);
    if (!E::PTheWindow) {
      ASSERT_NE(OpenFromTheReport(), nullptr);
    }
    GroupsOpened().clear();
    ClickAt(Centre(E::PTheWindow->Effects.at(c.row)->Rect));
    EXPECT_EQ(E::PTheWindow, nullptr);
    EXPECT_EQ(GroupsOpened(), std::vector<std::string>{c.opened});
    EXPECT_FALSE(GUI_GetTransition()->BHold);
    EXPECT_NE(Report(), nullptr);
  }
}

TEST_F(EventWindowTest, TheEventSoundStopsHoweverTheDialogCloses) {
  // Held: on a slow machine the sound could otherwise end by itself before
  // it is asked about.
  const guitest::SoundClockStopped soundClock;
  enum How { kCross, kEscape, kRow, kReplaced, kLeaving };
  for (How how : {kCross, kEscape, kRow, kReplaced, kLeaving}) {
    SCOPED_TRACE(how);
    E* dialog = OpenFromTheReport();
    ASSERT_NE(dialog, nullptr);
    const int32_t handle = dialog->SoundHandle;
    ASSERT_NE(handle, -1);
    EXPECT_TRUE(GUI_GetSounds()->IsPlaying(handle));
    switch (how) {
      case kCross:
        ASSERT_NE(dialog->PCloseButton, nullptr);
        ClickAt(Centre(dialog->PCloseButton->Rect));
        break;
      case kEscape:
        guidrive::Key(SDL_SCANCODE_ESCAPE);
        game_->Frame();
        break;
      case kRow:
        ClickAt(Centre(dialog->Effects.at(0)->Rect));
        break;
      case kReplaced:
        E::Create(event_.get());
        game_->Frame();
        ASSERT_NE(E::PTheWindow, nullptr);
        EXPECT_NE(E::PTheWindow->SoundHandle, -1);
        E::Close();
        game_->Frame();
        break;
      case kLeaving:
        SIM_GetPresenter()->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
        game_->Frame(2);
        break;
    }
    EXPECT_EQ(E::PTheWindow, nullptr);
    EXPECT_FALSE(GUI_GetSounds()->IsPlaying(handle));
  }
}

}  // namespace
