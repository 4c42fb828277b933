// The cabinet area's window tests share this fixture: the real shell at
// 1920 x 1080 (full screen on ./test's display), the shipped default
// content, a new game, and the renderer lock and logs at hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_Host.h"
#include "GUI_MinisterPortrait.h"
#include "GUI_MinisterWarning.h"
#include "GUI_PolicySliderManager.h"
#include "SIM_Achievements.h"
#include "SIM_SimulationConfig.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace cabinettest {

inline void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

// Occurrences of the text in the text.
inline int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class CabinetWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    GUI_MinisterPortrait::ForgetReports();
    GUI_MinisterWarning::ForgetReports();
    game_ = std::make_unique<headless::WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->SettleTransition();
    game_->Frame(2);
  }
  void TearDown() override {
    if (game_) game_->Frame(2);
    game_.reset();
    GUI_Host::ClearOpeners();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  std::string GameDebugLog() const {
    return testsupport::ReadFile(game_->UserFolder() + "/debug/debug.txt");
  }
  std::string GameErrorLog() const {
    return testsupport::ReadFile(game_->UserFolder() + "/debug/errors.txt");
  }

  std::unique_ptr<headless::WindowedGame> game_;
};

}  // namespace cabinettest
