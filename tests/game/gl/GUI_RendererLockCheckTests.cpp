// The screen areas' presenters check the promise their callers make: the
// operations that may make a window on the worker are called under the
// renderer lock. A broken promise is reported once for each operation,
// however often it is broken, and never stops the game.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "GLTestSupport.h"
#include "GUI_Host.h"
#include "GUI_RendererLockCheck.h"
#include "SIM_CabinetPresenter.h"
#include "SIM_ElectionPresenter.h"
#include "SIM_EventsPresenter.h"
#include "SIM_MenusPresenter.h"
#include "ScreenAreas.h"

namespace {

// The areas installed as the shell installs them, with every report
// forgotten.
class LockPromiseTest : public gltest::EngineWindowTest {
 protected:
  void SetUp() override {
    EngineWindowTest::SetUp();
    GUI_ForgetRendererLockReports();
    RegisterMenusScreens(GUI_GetHost());
    RegisterElectionScreens(GUI_GetHost());
    RegisterEventsScreens(GUI_GetHost());
    RegisterCabinetScreens(GUI_GetHost());
  }
  void TearDown() override {
    ReleaseCabinetScreens();
    ReleaseEventsScreens();
    ReleaseElectionScreens();
    ReleaseMenusScreens();
    GUI_ForgetRendererLockReports();
    EngineWindowTest::TearDown();
  }

  int Reports() const { return Count(ErrorLog(), "IsRendererLockedHere()"); }
  static int Count(const std::string& text, const std::string& part) {
    int found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++found;
    return found;
  }
  // Calls the operation on a worker of its own, with or without the lock.
  static void OnWorker(const std::function<void()>& call, bool locked) {
    std::thread([&] {
      if (!locked) {
        call();
        return;
      }
      gltest::ScopedRendererLock hold;
      call();
    }).join();
  }
};

TEST_F(LockPromiseTest, AnOperationCalledOffTheLockIsReportedOnceWhereItChecks) {
  // clang-format off
  const struct {
    const char* what; const char* unit; bool mainThreadFree; std::function<void()> call;
  } kCases[] = {
    //                                                  main thread
    {"an achievement pop-up", "MenusScreens.cpp",    false, [] { SIM_GetMenusPresenter()->ShowAchievementUnlocked(nullptr); }},
    {"the election night",    "ElectionScreens.cpp", true,  [] { SIM_GetElectionPresenter()->OpenElectionResults(); }},
    {"the game over",         "EventsScreens.cpp",   false, [] { SIM_GetEventsPresenter()->ShowGameOver(nullptr); }},
    {"an attack report",      "EventsScreens.cpp",   false, [] { SIM_GetEventsPresenter()->ShowAttackReport(nullptr); }},
    {"a minister's face",     "CabinetScreens.cpp",  true,  [] { SIM_GetCabinetPresenter()->ComposePortrait(nullptr); }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const int before = Reports();
    OnWorker(c.call, true);
    EXPECT_EQ(Reports(), before) << "held on the worker";
    {
      gltest::ScopedRendererLock hold;
      c.call();
    }
    EXPECT_EQ(Reports(), before) << "held on the main thread";
    c.call();
    EXPECT_EQ(Reports(), before + (c.mainThreadFree ? 0 : 1)) << "not held on the main thread";

    GUI_ForgetRendererLockReports();
    const int fresh = Reports();
    const int fromUnit = Count(ErrorLog(), c.unit);
    OnWorker(c.call, false);
    OnWorker(c.call, false);
    EXPECT_EQ(Reports(), fresh + 1) << "twice on the worker without the lock";
    EXPECT_EQ(Count(ErrorLog(), c.unit), fromUnit + 1) << "the report names the place";
    OnWorker(c.call, true);
    EXPECT_EQ(Reports(), fresh + 1);
  }
}

}  // namespace
