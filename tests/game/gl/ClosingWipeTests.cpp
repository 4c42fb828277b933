// The wipe that follows a window's going starts from the window, in the real
// shell at 1920 x 1080 on the default game: each window that wipes as it
// closes, closed by a click or by Escape (whose window is deleted late,
// after it has left the screen), leaves in the transition's snapshot the
// picture the player saw, not the screen behind it. A world whose snapshot
// target is gone closes the window without a wipe and without an error
// report. The snapshots of the policy window's going and of the plot's
// report left with Escape are screens/wipe-policy-window.png and
// screens/wipe-attack-report-escape.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "GEngine.h"
#include "GEngineOpenGL.h"
#include "GLTestSupport.h"
#include "GSettings.h"
#include "GUIDriver.h"
#include "GUI_Achievements.h"
#include "GUI_AttackDialog.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Cabinet.h"
#include "GUI_Finance.h"
#include "GUI_Host.h"
#include "GUI_IconTextButton.h"
#include "GUI_NewPolicies.h"
#include "GUI_NewPolicyDetails.h"
#include "GUI_PolicyDetails.h"
#include "GUI_Polls.h"
#include "GUI_SimValueDetails.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "SIM_Attack.h"
#include "SIM_AttackManager.h"
#include "SIM_EventsPresenter.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_Presenter.h"
#include "SIM_SimValueManager.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using gltest::Pixel;
using headless::WindowedGame;

const char kCapitalOption[] = "OPTIONS_POLITICAL_CAPITAL";
// The shipped plot, whose report wipes as it is finished.
constexpr const char* kPlot = "HarbourBlockade";
const char kSkipped[] = "Screen transition skipped";

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The share of pixels (every seventh) in which two pictures of one size
// agree, within what the snapshot's copy may round.
double Alike(const std::vector<Pixel>& a, const std::vector<Pixel>& b) {
  if (a.size() != b.size() || a.empty()) return 0.0;
  size_t same = 0, read = 0;
  for (size_t i = 0; i < a.size(); i += 7, ++read) {
    same += std::abs(a[i].r - b[i].r) <= 4 && std::abs(a[i].g - b[i].g) <= 4 &&
            std::abs(a[i].b - b[i].b) <= 4;
  }
  return static_cast<double>(same) / static_cast<double>(read);
}

// The default game on its map, full screen on the 1920 x 1080 display.
class ClosingWipeTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    WindowedGame::ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
    capital_ = GetSettings()->GetOption(kCapitalOption);
    ParkMouse();
    ASSERT_TRUE(game_->SettleTransition());
  }
  void TearDown() override {
    GetSettings()->SetOption(kCapitalOption, capital_);
    game_.reset();
    WindowedGame::ResetCaches();
    EngineStartTest::TearDown();
  }

  void ParkMouse() { ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5)); }

  // What the transition keeps, the screen-sized part of "rt_transition",
  // rows top first as Look gives them.
  std::vector<Pixel> Snapshot() const {
    gltest::ScopedRendererLock hold;
    GEngine* engine = GEngine::GetEngine();
    GEngine::ITexture* texture = engine->GetTexture(GUI_Transition::kSnapshotTarget);
    if (!texture) return {};
    const auto* target = static_cast<OGLTexture*>(texture);
    const std::vector<Pixel> whole = gltest::ReadTexture(*target);
    const size_t stride = target->GetWidth();
    texture->Release();
    std::vector<Pixel> screen;
    for (int32_t y = 0; y < game_->Height(); ++y)
      for (int32_t x = 0; x < game_->Width(); ++x) screen.push_back(whole[y * stride + x]);
    return screen;
  }

  // The window on screen as the player leaves it, as it looks then; then
  // the leaving (a click where the pointer rests, or Escape), and the
  // picture the wipe starts from, checked against it and against the
  // screen once the wipe is over.
  void ExpectTheWipeStartsFromTheWindow(bool escape, const char* picture = nullptr) {
    game_->Frame(2);
    const std::vector<Pixel> shown = game_->Look();
    if (escape)
      game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
    else
      game_->ClickThroughTheLoop();
    EXPECT_TRUE(GUI_GetTransition()->BArmed);
    const std::vector<Pixel> snapshot = Snapshot();
    ASSERT_TRUE(game_->SettleTransition());
    ParkMouse();
    game_->Frame(2);
    const std::vector<Pixel> after = game_->Look();
    const double window = Alike(snapshot, shown);
    const double behind = Alike(snapshot, after);
    EXPECT_GT(window, 0.95) << "the snapshot shows the window";
    EXPECT_LT(behind, window - 0.25) << "the snapshot is not of the screen behind";
    if (picture) {
      EXPECT_TRUE(game_->SavePicture(picture, snapshot));
    }
  }
  void ExpectTheWipeStartsFromTheWindow(POINT at, const char* picture = nullptr) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    ExpectTheWipeStartsFromTheWindow(false, picture);
  }

  // A policy in force, shown on the map.
  static SIM_Policy* PolicyInForce() {
    for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups())
      for (SIM_Policy* policy : group->GetPolicies())
        if (policy->IsActive() && policy->GetInputNeuron()) return policy;
    return nullptr;
  }

  int DebugLines(const std::string& text) const {
    const std::string log = testsupport::ReadFile(game_->UserFolder() + "/debug/debug.txt");
    int count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
  }

  std::unique_ptr<WindowedGame> game_;
  float capital_ = 0.0f;
};

TEST_F(ClosingWipeTest, EachClosingWipeStartsFromTheWindowTheClickOrEscapeLeft) {
  SIM_Policy* policy = PolicyInForce();
  ASSERT_NE(policy, nullptr);
  ASSERT_FALSE(SIM_GetSimValueManager()->GetSimValues().empty());
  SIM_SimValue* statistic = SIM_GetSimValueManager()->GetSimValues().front();
  GetSettings()->SetOption(kCapitalOption, 0.0f);
  auto plot = [] {
    SIM_GetEventsPresenter()->ShowAttackReport(SIM_GetAttackManager()->GetByName(kPlot));
  };
  // A case without a control to click is left with Escape.
  // clang-format off
  const struct { const char* what; std::function<void()> open; std::function<RECT()> closer; const char* picture; } kCases[] = {
    {"the policy window, its cross",
     [&] { GUI_Host::OpenWindow(GUI_Host::OPENER_POLICY, reinterpret_cast<uintptr_t>(policy)); },
     [] { return GUI_PolicyDetails::PTheWindow->PCloseButton->Rect; }, "wipe-policy-window"},
    {"the new-policies screen, its cross",
     [] { GUI_Host::OpenWindow(GUI_Host::OPENER_NEWPOLICIES); },
     [] { return GUI_NewPolicies::PTheWindow->PCloseButton->Rect; }, nullptr},
    {"the achievements window, its cross",
     [] { GUI_Host::OpenWindow(GUI_Host::OPENER_ACHIEVEMENTS); },
     [] { return GUI_Achievements::PTheWindow->PCloseButton->Rect; }, nullptr},
    {"the finance window, its cross",
     [] { GUI_Host::OpenWindow(GUI_Host::OPENER_FINANCE); },
     [] { return GUI_Finance::PTheWindow->PCloseButton->Rect; }, nullptr},
    {"the polls window, its cross",
     [] { GUI_Host::OpenWindow(GUI_Host::OPENER_POLLS); },
     [] { return GUI_Polls::PTheWindow->PCloseButton->Rect; }, nullptr},
    {"the cabinet, its cross",
     [] { GUI_Host::OpenWindow(GUI_Host::OPENER_CABINET); },
     [] { return GUI_Cabinet::PTheWindow->PCloseButton->Rect; }, nullptr},
    {"the statistic window, its cross",
     [&] { GUI_Host::OpenWindow(GUI_Host::OPENER_STATISTIC, reinterpret_cast<uintptr_t>(statistic)); },
     [] { return GUI_SimValueDetails::PTheWindow->PCloseButton->Rect; }, nullptr},
    {"the plot's report, its finish button",
     plot, [] { return GUI_AttackDialog::PTheWindow->PFinishButton->Rect; }, nullptr},
    {"the plot's report, Escape",
     plot, nullptr, "wipe-attack-report-escape"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    {
      gltest::ScopedRendererLock hold;
      c.open();
    }
    ASSERT_TRUE(game_->SettleTransition());
    if (c.closer) {
      ExpectTheWipeStartsFromTheWindow(Centre(c.closer()), c.picture);
    } else {
      ParkMouse();
      ExpectTheWipeStartsFromTheWindow(true, c.picture);
    }
    EXPECT_EQ(GUI_GetWindowManager()->FullScreenWindows.size(), 0u);
  }
}

// Implement closes the screen and opens the policy window: one wipe, from
// the screen, not from the map between them; the new policy's window then
// goes with Apply.
TEST_F(ClosingWipeTest, ImplementWipesFromTheScreenToThePolicyWindow) {
  GetSettings()->SetOption(kCapitalOption, 0.0f);
  SIM_Policy* fresh = nullptr;
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups()) {
    const auto all = GUI_PolicyList::IntroduciblePolicies(group.get(), 0);
    if (!all.empty()) fresh = all.front();
    if (fresh) break;
  }
  ASSERT_NE(fresh, nullptr);
  {
    gltest::ScopedRendererLock hold;
    GUI_Host::OpenWindow(GUI_Host::OPENER_NEWPOLICIES);
    ASSERT_NE(GUI_NewPolicies::PTheWindow, nullptr);
    GUI_NewPolicies::PTheWindow->PDetails->SetPolicy(fresh);
  }
  ASSERT_TRUE(game_->SettleTransition());
  ExpectTheWipeStartsFromTheWindow(
      Centre(GUI_NewPolicies::PTheWindow->PDetails->PImplementButton->Rect));
  ASSERT_NE(GUI_PolicyDetails::PTheWindow, nullptr);
  EXPECT_TRUE(GUI_PolicyDetails::PTheWindow->BNewPolicy);
  EXPECT_FALSE(GUI_GetTransition()->BHold);
  ExpectTheWipeStartsFromTheWindow(Centre(GUI_PolicyDetails::PTheWindow->PApplyButton->Rect));
  EXPECT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);
}

// Leaving the achievements mode takes the picture before the switch, while
// the window shows; the window's own going takes none.
TEST_F(ClosingWipeTest, LeavingTheAchievementsModeWipesFromItsWindow) {
  SIM_GetPresenter()->SetGameMode(SIM_Presenter::GAMEMODE_ACHIEVEMENTS);
  ASSERT_TRUE(game_->SettleTransition());
  ASSERT_NE(GUI_Achievements::PTheWindow, nullptr);
  game_->Frame(2);
  const std::vector<Pixel> shown = game_->Look();
  game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
  EXPECT_EQ(GUI_Achievements::PTheWindow, nullptr);
  EXPECT_TRUE(GUI_GetTransition()->BArmed);
  EXPECT_GT(Alike(Snapshot(), shown), 0.95);
}

// Without "rt_transition" (a bench's world, shut-down) the window goes at
// once: no wipe, one debug line, no error report.
TEST_F(ClosingWipeTest, AMissingSnapshotTargetSkipsTheWipeWithoutAReport) {
  SIM_Policy* policy = PolicyInForce();
  ASSERT_NE(policy, nullptr);
  {
    gltest::ScopedRendererLock hold;
    GUI_Host::OpenWindow(GUI_Host::OPENER_POLICY, reinterpret_cast<uintptr_t>(policy));
  }
  ASSERT_TRUE(game_->SettleTransition());
  {
    gltest::ScopedRendererLock hold;
    GEngine::GetEngine()->ReleaseTexture(GUI_Transition::kSnapshotTarget);
    ASSERT_FALSE(GEngine::GetEngine()->HasTexture(GUI_Transition::kSnapshotTarget));
  }
  const std::string errorsBefore = testsupport::ReadFile(game_->UserFolder() + "/debug/errors.txt");
  const int skippedBefore = DebugLines(kSkipped);
  const RECT cross = GUI_PolicyDetails::PTheWindow->PCloseButton->Rect;
  ASSERT_TRUE(guidrive::MoveMouse(Centre(cross).x, Centre(cross).y));
  game_->Frame(2);
  game_->ClickThroughTheLoop();
  EXPECT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);
  EXPECT_FALSE(GUI_GetTransition()->BArmed);
  EXPECT_EQ(DebugLines(kSkipped) - skippedBefore, 1);
  EXPECT_EQ(testsupport::ReadFile(game_->UserFolder() + "/debug/errors.txt"), errorsBefore);
  game_->Frame(2);
}

}  // namespace
