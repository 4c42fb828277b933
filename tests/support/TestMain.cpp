// Shared main of every test program.
//
// Reports must never wait for a click under test, so the non-interactive
// mode is switched on through the environment before anything runs. The
// per-user folder goes to a temporary folder of this process, so tests never
// touch a real player's options, saves or logs, and parallel test processes
// never share one. A window test that CTest handed an X server of its own
// (./test starts one for each test job) draws there: DISPLAY is set before
// anything opens a window, and the programs the test starts inherit it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestDisplay.h"
#include "TestSupport.h"

int main(int argc, char** argv) {
  setenv("VELMORANT3_NONINTERACTIVE", "1", 1);
  testsupport::TempDir home;
  setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
  const std::string display =
      testsupport::DisplayOfResource(std::getenv("CTEST_RESOURCE_GROUP_0_DISPLAYS"));
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
