// The policy window's six small panels in a plain window of their own over
// the map of the default game, built on its first policy: the bars drawn in
// their colours, each tooltip shown once the mouse has rested on its panel
// (and not before), and a picture of them all in
// screens/policy-panels.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "APP_Input.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_EffectStrip.h"
#include "GUI_Host.h"
#include "GUI_PolicyPanels.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_Tooltip.h"
#include "GUI_ValueBars.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_Presenter.h"
#include "SIM_SimulationConfig.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;

// Clears state that outlives a single game. SetUp calls it before the game starts and TearDown
// calls it after the game is gone, so neither this test nor the next one inherits slider configs,
// achievements, text or settings.
void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

// Integer division rounds an odd sum. For kDelay it gives (1180, 255).
POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A framed window holding one of each panel, as the policy window would.
class PanelsWindow : public GUI_WindowBase {
 public:
  // Left, top, right, bottom in screen pixels. Every panel lies inside the frame and none overlaps
  // another, so a mouse at one panel's centre is over that panel alone.
  static constexpr RECT kFrame = {400, 200, 1300, 640};
  static constexpr RECT kMinister = {420, 220, 740, 500};
  static constexpr RECT kPopularity = {760, 230, 1060, 280};
  static constexpr RECT kImplementation = {760, 300, 1060, 350};
  static constexpr RECT kDelay = {1080, 230, 1280, 280};
  static constexpr RECT kPower = {760, 380, 1060, 460};
  static constexpr RECT kInertia = {1080, 320, 1120, 340};

  // The policy must not be null, as its minister and delay are read here.
  explicit PanelsWindow(SIM_Policy* policy) {
    Frame.SetTexture("window_background.dds");
    Frame.AddShadow();
    Minister = Add(new GUI_PolicyMinister(policy->GetMinister(), policy), kMinister);
    Popularity = Add(new GUI_PolicyPopularity(policy), kPopularity);
    Implementation = Add(new GUI_Implementation(policy), kImplementation);
    // Called after Add, so the panel already has its rectangle.
    Implementation->Initialise();
    Delay = Add(new GUI_PolicyDelay(policy->GetImplementationDelay()), kDelay);
    Power = Add(new GUI_PolicyPower(policy), kPower);
    Inertia = Add(new GUI_Inertia(3), kInertia);
    SetPosition(static_cast<float>(kFrame.left), static_cast<float>(kFrame.top),
                static_cast<float>(kFrame.right), static_cast<float>(kFrame.bottom));
    // The frame takes its place from the window's own Rect, so the window has to be positioned
    // first.
    Frame.SetPosition(Rect, 32.0f, true);
    Resize();
  }
  void Draw() override {
    if (!BVisible) return;
    // The frame goes first, or it would cover the panels.
    Frame.Draw();
    DrawChildren();
  }

  // Returns the panel under its own type, so the fields can reach members such as PBar and
  // PTooltip without a cast. The fields are plain pointers to children and delete nothing.
  template <class Panel>
  Panel* Add(Panel* panel, const RECT& at) {
    AddChild(panel);
    panel->SetPosition(static_cast<float>(at.left), static_cast<float>(at.top),
                       static_cast<float>(at.right), static_cast<float>(at.bottom));
    return panel;
  }

  GUI_WindowBackground Frame;
  GUI_PolicyMinister* Minister = nullptr;
  GUI_PolicyPopularity* Popularity = nullptr;
  GUI_Implementation* Implementation = nullptr;
  GUI_PolicyDelay* Delay = nullptr;
  GUI_PolicyPower* Power = nullptr;
  GUI_Inertia* Inertia = nullptr;
};

// The default game's first turn, full screen on the 1920 x 1080 display,
// the panels' window open over the map.
class PolicyPanelsWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so this one has to stop
    // itself.
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
    // Guards the front() below, which is undefined on an empty list.
    ASSERT_FALSE(SIM_GetPolicyManager()->GetPolicies().empty());
    policy_ = SIM_GetPolicyManager()->GetPolicies().front();
    window_ = new PanelsWindow(policy_);
    window_->AddToGUI();
    // Moved away before the first frames, so no panel has the mouse over it when a test begins.
    ParkMouse();
    game_->Frame(3);
  }
  void TearDown() override {
    // The window goes while the game and the policy its panels point to still exist. Both pointers
    // are tested because SetUp may have stopped before setting them.
    if (window_) GUI_GetWindowManager()->DeleteWindow(window_);
    if (game_) game_->Frame();
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  void ParkMouse() { ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5)); }

  // Pixels are stored row by row. At a width of 1920, (910, 255) is index 255 * 1920 + 910 =
  // 490510. The point must be on the screen, as nothing checks it.
  gltest::Pixel At(const std::vector<gltest::Pixel>& screen, int32_t x, int32_t y) const {
    return screen[static_cast<size_t>(y) * game_->Width() + x];
  }

  std::unique_ptr<WindowedGame> game_;
  SIM_Policy* policy_ = nullptr;    // the game's
  PanelsWindow* window_ = nullptr;  // the window manager's
};

TEST_F(PolicyPanelsWindowTest, TheBarsAreDrawnInTheirColoursAndThePictureIsLeft) {
  const std::vector<gltest::Pixel> screen = game_->Look();
  EXPECT_TRUE(game_->SavePicture("policy-panels", screen));
  // Half way along each bar's fill, at the bar's middle.
  auto fillMiddle = [&](const GUI_RoundedValueBar& bar) {
    // A fraction above 1 counts as a full bar. A bar from 100 to 300 at 0.5 is filled to 200 and
    // sampled at 150; at 1.2 it is sampled at 200.
    const float fraction = bar.Fraction > 1.0f ? 1.0f : bar.Fraction;
    const int32_t x =
        bar.Rect.left + static_cast<int32_t>((bar.Rect.right - bar.Rect.left) * fraction / 2.0f);
    return At(screen, x, (bar.Rect.top + bar.Rect.bottom) / 2);
  };
  const float popularity = window_->Popularity->Popularity;
  // A shorter fill is skipped, as its middle would lie too near the bar's left end to be a fair
  // sample.
  if (popularity > 0.1f) {
    const gltest::Pixel pixel = fillMiddle(*window_->Popularity->PBar);
    const LibColor band = GUI_PolicyPopularity::LookFor(popularity).barTop;
    SCOPED_TRACE(::testing::Message() << "popularity " << popularity << " pixel " << pixel);
    // The band's leading channel leads on screen too; grey leads neither.
    const int32_t lead = pixel.r - pixel.g;
    // Only the order of red and green is compared, with a margin, not the exact colour. Red 200
    // and green 90 give a lead of 110, which passes for a red band.
    if (band.r > band.g) {
      EXPECT_GT(lead, 40);
    } else if (band.g > band.r) {
      EXPECT_LT(lead, -40);
    } else {
      EXPECT_LT(std::abs(lead), 20);
    }
  }
  if (window_->Implementation->PBar->Fraction > 0.1f) {
    const gltest::Pixel pixel = fillMiddle(*window_->Implementation->PBar);
    EXPECT_GT(pixel.b, pixel.r + 40) << pixel;
  }
}

TEST_F(PolicyPanelsWindowTest, EachTooltipShowsOnlyAfterTheMouseHasRestedOnItsPanel) {
  // clang-format off
  const struct { const char* what; GUI_WindowBase* panel; GUI_Tooltip* tooltip; } kCases[] = {
    {"delay",   window_->Delay,   window_->Delay->PTooltip.get()},
    {"power",   window_->Power,   window_->Power->PTooltip.get()},
    {"inertia", window_->Inertia, window_->Inertia->PTooltip.get()},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // Names the panel in any failure below.
    SCOPED_TRACE(c.what);
    const POINT at = Centre(c.panel->Rect);
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(10);
    EXPECT_EQ(c.tooltip->Alpha, 0.0f) << "before the rest";
    // The frames add up: the tooltip must be hidden after 10 and showing by 30, with the mouse
    // still throughout.
    game_->Frame(20);
    EXPECT_GT(c.tooltip->Alpha, 0.0f) << "after the rest";
    // Leaves the tooltip fully faded and the mouse off every panel, so the next case starts its
    // rest from nothing.
    ParkMouse();
    game_->Frame(20);
    EXPECT_EQ(c.tooltip->Alpha, 0.0f) << "once the mouse has gone";
  }
}

}  // namespace
