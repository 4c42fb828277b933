// What the list, text and check widgets' window tests share: the game's own
// art and texts, a light panel filling the screen that the widgets live on,
// the pointer moved with a frame after it, and the game's clock held by
// the test.
#pragma once

#include "ChromeTestSupport.h"

namespace widgettest {

constexpr uint32_t kPanel = 0xFFF0F0F0;

class WidgetTest : public chrometest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (HasFatalFailure()) return;
    SetClockSource(&clock_);
    panel_ = new guitest::TestWindow("PANEL", {0, 0, 1024, 768}, kPanel);
  }
  void TearDown() override {
    SetClockSource(nullptr);
    ScreenTest::TearDown();
  }

  // The pointer to (x, y) and a frame, so the widgets have seen it.
  void PointAt(int32_t x, int32_t y) {
    ASSERT_TRUE(guidrive::MoveMouse(x, y));
    guidrive::Frame();
  }

  testsupport::HandClock clock_;
  guitest::TestWindow* panel_ = nullptr;
};

}  // namespace widgettest
