// An effects list in a real window on the default game: what the first
// policy does, drawn in a plain window of the test's own over the map, its
// bars in their colours, and the mouse-over sound as the pointer moves
// from row to row. The picture goes to screens/effects-list.png.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUITestSupport.h"
#include "GUI_EffectStrip.h"
#include "GUI_EffectsList.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_Sounds.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimulationConfig.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;

const char kMouseOver[] = "vq_mouseover.ogg";
const RECT kWindow = {360, 140, 1160, 640};
const RECT kList = {380, 200, 1140, 620};

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

int32_t CountOf(const std::vector<std::string>& names, const char* name) {
  int32_t n = 0;
  for (const std::string& s : names) n += s == name ? 1 : 0;
  return n;
}

std::vector<std::string> Sounds() {
  std::vector<std::string> names;
  for (const GUI_Sounds::GUI_PlayingSound& sound : GUI_GetSounds()->GetPlayingSounds())
    names.push_back(sound.Name);
  return names;
}

// A framed window that holds one list.
class ListWindow : public GUI_WindowBase {
 public:
  ListWindow() {
    background_.SetTexture("window_background.dds");
    AddToGUI();
  }
  void Draw() override {
    background_.SetPosition(Rect, 32.0f, true);
    background_.Draw();
    DrawChildren();
  }

 private:
  GUI_WindowBackground background_;
};

class EffectsListWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->Frame(3);
  }
  void TearDown() override {
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  std::unique_ptr<WindowedGame> game_;
};

TEST_F(EffectsListWindowTest, TheFirstPolicysEffectsShowAsBarsAndSoundOnceARow) {
  ASSERT_FALSE(SIM_GetPolicyManager()->GetPolicies().empty());
  SIM_Policy* policy = SIM_GetPolicyManager()->GetPolicies().front();
  auto* window = new ListWindow();
  window->SetPosition(static_cast<float>(kWindow.left), static_cast<float>(kWindow.top),
                      static_cast<float>(kWindow.right), static_cast<float>(kWindow.bottom));
  auto* list = new GUI_EffectsList(policy);
  window->AddChild(list);
  list->SetPosition(static_cast<float>(kList.left), static_cast<float>(kList.top),
                    static_cast<float>(kList.right), static_cast<float>(kList.bottom));
  list->Initialise(policy->GetGUIName(), GUI_EffectsList::OUTPUTS);
  list->Resize();
  list->RefreshList();
  ASSERT_GE(list->Shown().size(), 2u) << policy->GetName();
  game_->Frame(3);
  const std::vector<gltest::Pixel> look = game_->Look();
  EXPECT_TRUE(game_->SavePicture("effects-list", look));

  // Each row's bar in its colour, left of the bar's middle for a loss.
  for (const GUI_EffectStrip* strip : list->Shown()) {
    SCOPED_TRACE(strip->GetShownNeuron()->GetName());
    const float value = strip->Current;
    if (std::fabs(value) < 0.05f || strip->BMultiply) continue;
    const RECT& bar = strip->BarRect;
    const int32_t middle = bar.left + (bar.right - bar.left) / 2;
    const int32_t x = value > 0.0f ? middle + 3 : middle - 3;
    const int32_t y = (bar.top + bar.bottom) / 2;
    const gltest::Pixel p = look[static_cast<size_t>(y) * game_->Width() + x];
    if (value > 0.0f) {
      EXPECT_GT(p.g, p.r + 40) << p;
    } else {
      EXPECT_GT(p.r, p.g + 40) << p;
    }
  }

  // Onto the first row, onto the second, back to the first: a sound each;
  // a move inside a row is silent, and so is leaving it for the margin and
  // coming back.
  const POINT first = Centre(list->Shown()[0]->Rect);
  const POINT second = Centre(list->Shown()[1]->Rect);
  const POINT margin = {kList.left + 3, first.y};
  // clang-format off
  const struct { const char* what; POINT at; int32_t sounds; } kMoves[] = {
    {"onto the first row",          first,                     1},
    {"along the first row",         {first.x + 30, first.y},   0},
    {"out to the margin",           margin,                    0},
    {"back onto the same row",      first,                     0},
    {"onto the second row",         second,                    1},
    {"back to the first",           first,                     1},
  };
  // clang-format on
  const guitest::SoundClockStopped soundClock;
  for (const auto& move : kMoves) {
    SCOPED_TRACE(move.what);
    GUI_GetSounds()->StopAllSounds();
    ASSERT_TRUE(guidrive::MoveMouse(move.at.x, move.at.y));
    game_->Frame(2);
    EXPECT_EQ(CountOf(Sounds(), kMouseOver), move.sounds);
  }
  GUI_GetWindowManager()->DeleteWindow(window);
  game_->Frame();
}

}  // namespace
