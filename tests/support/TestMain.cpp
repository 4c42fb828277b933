// Shared main of every test program.
//
// Reports must never wait for a click under test, so the non-interactive
// mode is switched on through the environment before anything runs. The
// per-user folder goes to a temporary folder of this process, so tests never
// touch a real player's options, saves or logs, and parallel test processes
// never share one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestSupport.h"

int main(int argc, char** argv) {
  setenv("VELMORANT3_NONINTERACTIVE", "1", 1);
  testsupport::TempDir home;
  setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
