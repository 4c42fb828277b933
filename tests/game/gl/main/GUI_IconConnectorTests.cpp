// The map's effect lines in the real shell at 1920 x 1080, on the default
// game after a turn, driven by events as a player's come, with frames of a
// 60th of a second on the test's clock: resting on a policy icon fades its
// lines in from the 51st frame, lights and names both ends and moves the
// arrows; moving on to a voter group's strip fades the first lines out
// while the strip's own, all of them effects on the group, fade in after six
// frames; a turn builds every line again from the new map, and ending the
// game leaves no connector. The lit lines are left in
// screens/main-map-lines.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "APP_Input.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_Game.h"
#include "GUI_IconBase.h"
#include "GUI_IconConnector.h"
#include "GUI_IconManager.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_Tooltip.h"
#include "GUI_VoterTypeCluster.h"
#include "PlatformCore.h"
#include "SIM_Achievements.h"
#include "SIM_Gameplay.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_SimulationConfig.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using gltest::Pixel;
using headless::WindowedGame;

// One frame at 60 a second: a frame factor of 1.
constexpr double kFrameMs = GUI_Game::kReferenceFrameMs;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const GUI_IconBase& icon) {
  return {(icon.Rect.left + icon.Rect.right) / 2, (icon.Rect.top + icon.Rect.bottom) / 2};
}

std::vector<float> Alphas(const GUI_IconBase& icon) {
  std::vector<float> alphas;
  for (const auto& line : icon.PConnector->Lines) alphas.push_back(line->Alpha);
  return alphas;
}

// Every line's ends are icons of the registry.
void ExpectEveryEndStands() {
  const std::vector<GUI_IconBase*>& all = GUI_GetIconManager()->All;
  size_t lines = 0;
  for (const GUI_IconConnector* connector : GUI_GetIconConnectionManager()->AllConnectors) {
    EXPECT_NE(std::find(all.begin(), all.end(), connector->PIcon), all.end());
    for (const auto& line : connector->Lines) {
      ++lines;
      EXPECT_EQ(line->PSourceIcon, line->PEffect->GetHost()->GetMapIcon());
      EXPECT_EQ(line->PTargetIcon, line->PEffect->GetTarget()->GetMapIcon());
      EXPECT_NE(std::find(all.begin(), all.end(), line->PSourceIcon), all.end());
      EXPECT_NE(std::find(all.begin(), all.end(), line->PTargetIcon), all.end());
    }
  }
  EXPECT_GT(lines, 0u);
}

class EffectLinesTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(game_->NextTurn());
    // The player puts the turn's report away: the map is what is looked at.
    GUI_NextTurn::Close();
    ASSERT_EQ(GetGame()->GetCurrentMode(), GUI_GetGame());
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    // From here on every frame lasts a 60th of a second; the first one on
    // the new clock counts as none.
    SetClockSource(&clock_);
    Step(3);
  }
  void TearDown() override {
    game_.reset();
    SetClockSource(nullptr);
    ResetCaches();
    EngineStartTest::TearDown();
  }

  void Step(int32_t frames = 1) {
    for (int32_t i = 0; i < frames; ++i) {
      clock_.AdvanceMs(kFrameMs);
      game_->Frame();
    }
  }

  // The pointer on the icon, frames until it has rested `rest` frames.
  void RestOn(const GUI_IconBase& icon, int32_t rest) {
    const POINT c = Centre(icon);
    ASSERT_TRUE(guidrive::MoveMouse(c.x, c.y));
    for (int i = 0; i < 10 && GetInput()->RestCount > 1; ++i) Step();
    ASSERT_LE(GetInput()->RestCount, 1);
    for (int i = 0; i < 80 && GetInput()->RestCount < rest; ++i) Step();
    ASSERT_EQ(GetInput()->RestCount, rest);
  }

  // The map icon (no strip) with the most lines, of a kind.
  static GUI_IconBase* Busiest(const char* name) {
    GUI_IconBase* best = nullptr;
    for (GUI_IconBase* icon : GUI_GetIconManager()->All) {
      if (icon->Name != name) continue;
      if (!best || icon->PConnector->Lines.size() > best->PConnector->Lines.size()) best = icon;
    }
    return best;
  }

  testsupport::HandClock clock_;
  std::unique_ptr<WindowedGame> game_;
};

TEST_F(EffectLinesTest, RestingOnAPolicyFadesItsLinesInLightsBothEndsAndMovesTheArrows) {
  GUI_IconBase* policy = Busiest("POLICYICON");
  ASSERT_NE(policy, nullptr);
  ASSERT_FALSE(policy->PConnector->Lines.empty());
  RestOn(*policy, GUI_IconBase::kHoverRestFrames);
  EXPECT_FALSE(policy->PConnector->BHighlighted);
  for (float alpha : Alphas(*policy)) EXPECT_EQ(alpha, 0.0f);
  // The 51st resting frame lights the icon after its lines were drawn; the
  // next one draws them at their first step.
  Step();
  EXPECT_TRUE(policy->BHighlighted);
  EXPECT_TRUE(policy->PConnector->BHighlighted);
  for (float alpha : Alphas(*policy)) EXPECT_EQ(alpha, 0.0f);
  Step();
  ASSERT_NEAR(GUI_GetGame()->FrameFactor, 1.0f, 1e-4f);
  for (float alpha : Alphas(*policy)) EXPECT_NEAR(alpha, GUI_NeuralEffect::kFadeInStep, 1e-5f);

  // Both ends of every line are lit, named, and ringed by the sign of the
  // last line reaching them; the rested icon keeps the hover ring.
  std::vector<std::pair<GUI_IconBase*, bool>> rings;  // the end, a bad effect
  for (const auto& line : policy->PConnector->Lines) {
    for (GUI_IconBase* end : {line->PTargetIcon, line->PSourceIcon}) {
      SCOPED_TRACE(end->Name);
      EXPECT_TRUE(end->BHighlighted);
      EXPECT_GT(end->PTooltip->Alpha, 0.0f);
      rings.emplace_back(end, line->PEffect->GetEffect() < 0.0f);
    }
  }
  for (auto at = rings.rbegin(); at != rings.rend(); ++at) {
    GUI_IconBase* end = at->first;
    if (std::find_if(rings.rbegin(), at, [end](const auto& r) { return r.first == end; }) != at)
      continue;
    const LibColor want = end == policy ? end->HoverRing
                          : at->second  ? end->NegativeRing
                                        : end->PositiveRing;
    EXPECT_EQ(end->CurrentRing.r, want.r) << end->Name;
    EXPECT_EQ(end->CurrentRing.g, want.g) << end->Name;
  }

  // The arrows move on between two frames, by 4.5 px for every 15 ms at
  // full strength, one gap back once past it.
  const GUI_NeuralEffect& first = *policy->PConnector->Lines.front();
  const float before = first.ArrowOffset;
  Step();
  const float m = std::max(std::fabs(first.PEffect->GetEffect()), 0.1f);
  float expected = before + GUI_NeuralEffect::kArrowSpeed * static_cast<float>(kFrameMs) /
                                GUI_NeuralEffect::kArrowStepMs * m;
  if (expected > first.ArrowGap()) expected -= first.ArrowGap();
  EXPECT_NE(first.ArrowOffset, before);
  EXPECT_NEAR(first.ArrowOffset, expected, 1e-3f);

  // Fifty frames from the start they are at full strength, the rest of the
  // map nearly faded.
  Step(48);
  for (float alpha : Alphas(*policy)) EXPECT_NEAR(alpha, 1.0f, 1e-5f);
  const std::vector<Pixel> lit = game_->Look();
  EXPECT_TRUE(game_->SavePicture("main-map-lines", lit));
  // The middle of the longest line in the open (the icons and the
  // cluster are drawn over the lines) shows its colour, clear of the grey
  // behind the map.
  auto open = [](const GUI_NeuralEffect& line) {
    const POINT mid = {static_cast<int32_t>((line.SourceX + line.TargetX) / 2.0f),
                       static_cast<int32_t>((line.SourceY + line.TargetY) / 2.0f)};
    auto holds = [mid](const RECT& r) {
      return mid.x >= r.left && mid.x < r.right && mid.y >= r.top && mid.y < r.bottom;
    };
    if (holds(GUI_VoterTypeCluster::PTheWindow->FrameRect)) return false;
    for (const GUI_IconBase* icon : GUI_GetIconManager()->All)
      if (holds(icon->Rect)) return false;
    return true;
  };
  const GUI_NeuralEffect* longest = nullptr;
  for (const auto& line : policy->PConnector->Lines)
    if (open(*line) && (!longest || line->Length > longest->Length)) longest = line.get();
  ASSERT_NE(longest, nullptr) << "every line's middle is covered";
  // The strip is 4 px wide at a slant: the strongest of the pixels about
  // the middle.
  const int32_t mx = static_cast<int32_t>((longest->SourceX + longest->TargetX) / 2.0f);
  const int32_t my = static_cast<int32_t>((longest->SourceY + longest->TargetY) / 2.0f);
  const float sign = longest->PEffect->GetEffect();
  auto strength = [sign](const Pixel& p) {
    if (sign > 0.0f) return p.g - p.r;
    if (sign < 0.0f) return p.r - p.g;
    return 0xe0 - p.r;
  };
  Pixel p = {};
  int best = -1000;
  for (int32_t y = my - 2; y <= my + 2; ++y) {
    for (int32_t x = mx - 2; x <= mx + 2; ++x) {
      const Pixel at = lit[static_cast<size_t>(y) * static_cast<size_t>(game_->Width()) +
                           static_cast<size_t>(x)];
      if (strength(at) > best) {
        best = strength(at);
        p = at;
      }
    }
  }
  EXPECT_GT(best, 40) << p;
}

TEST_F(EffectLinesTest, MovingOnToAStripFadesTheFirstLinesOutWhileTheStripsOwnFadeIn) {
  GUI_IconBase* policy = Busiest("POLICYICON");
  ASSERT_NE(policy, nullptr);
  RestOn(*policy, GUI_IconBase::kHoverRestFrames);
  Step(60);
  for (float alpha : Alphas(*policy)) ASSERT_EQ(alpha, 1.0f);
  // The strip with the most lines.
  GUI_VoterTypeStrip* strip = nullptr;
  for (const auto& candidate : GUI_VoterTypeCluster::PTheWindow->Strips)
    if (!strip || candidate->PConnector->Lines.size() > strip->PConnector->Lines.size())
      strip = candidate.get();
  ASSERT_NE(strip, nullptr);
  ASSERT_FALSE(strip->PConnector->Lines.empty());
  // Only what reaches the group.
  for (const auto& line : strip->PConnector->Lines) {
    EXPECT_EQ(line->PEffect->GetTarget(), strip->PNeuron);
    EXPECT_EQ(line->PTargetIcon, strip);
  }

  const POINT c = Centre(*strip);
  ASSERT_TRUE(guidrive::MoveMouse(c.x, c.y));
  const GUI_NeuralEffect& first = *policy->PConnector->Lines.front();
  const GUI_NeuralEffect& second = *strip->PConnector->Lines.front();
  // The lines are drawn before the frame's hover tests, so each follows
  // the light of the frame before.
  auto next = [](float alpha, bool lit) {
    return lit ? std::min(alpha + GUI_NeuralEffect::kFadeInStep, 1.0f)
               : std::max(alpha - GUI_NeuralEffect::kFadeOutStep, 0.0f);
  };
  int32_t litAt = 0;
  bool both = false;  // a frame drew both icons' lines, one fading each way
  for (int32_t frame = 1; frame <= 14; ++frame) {
    SCOPED_TRACE(frame);
    const bool firstLit = policy->PConnector->BHighlighted;
    const bool secondLit = strip->PConnector->BHighlighted;
    const float firstWas = first.Alpha;
    const float secondWas = second.Alpha;
    Step();
    EXPECT_NEAR(first.Alpha, next(firstWas, firstLit), 1e-5f);
    EXPECT_NEAR(second.Alpha, next(secondWas, secondLit), 1e-5f);
    // The rest counter follows the pointer a frame late, so the first
    // frame on the strip still counts the rest on the policy; from the
    // second the strip waits for its own six frames.
    if (frame > 1 && litAt == 0 && strip->PConnector->BHighlighted) {
      litAt = frame;
      EXPECT_EQ(GetInput()->RestCount, GUI_VoterTypeStrip::kStripRestFrames + 1);
    }
    both = both || (first.Alpha > 0.0f && second.Alpha > 0.0f && !firstLit && secondLit);
  }
  ASSERT_GT(litAt, 0) << "the strip never lit";
  EXPECT_TRUE(strip->BHighlighted);
  EXPECT_TRUE(both);
  EXPECT_GT(second.Alpha, 0.0f);
  Step(3);
  EXPECT_EQ(first.Alpha, 0.0f);
}

TEST_F(EffectLinesTest, ATurnBuildsEveryLineAgainAndEndingTheGameLeavesNoConnector) {
  ExpectEveryEndStands();
  const std::vector<GUI_IconConnector*> before = GUI_GetIconConnectionManager()->AllConnectors;
  ASSERT_EQ(before.size(), GUI_GetIconManager()->All.size());
  SetClockSource(nullptr);
  ASSERT_TRUE(game_->NextTurn());
  // The player puts the turn's report away: the map is what is looked at.
  GUI_NextTurn::Close();
  SetClockSource(&clock_);
  Step(2);
  // A connector for every icon of the new map, each line's ends standing.
  EXPECT_EQ(GUI_GetIconConnectionManager()->AllConnectors.size(), GUI_GetIconManager()->All.size());
  ExpectEveryEndStands();
  // Lit lines after the turn draw from the new icons.
  GUI_IconBase* policy = Busiest("POLICYICON");
  ASSERT_NE(policy, nullptr);
  RestOn(*policy, GUI_IconBase::kHoverRestFrames);
  Step(10);
  EXPECT_GT(policy->PConnector->Lines.front()->Alpha, 0.0f);

  SIM_GetGameplay()->Release();
  EXPECT_TRUE(GUI_GetIconConnectionManager()->AllConnectors.empty());
  Step(2);
  // The flow closed the lines after every icon had gone: nothing reported.
  EXPECT_EQ(testsupport::ReadFile(game_->UserFolder() + "/debug/errors.txt").find("AllConnectors"),
            std::string::npos);
}

}  // namespace
