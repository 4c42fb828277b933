// The X server CTest hands a window test: the shared test main sets DISPLAY
// from it, so a value it misreads would put two tests on one server's
// pointer, or a test on a server that is not there.
#include <gtest/gtest.h>

#include <string>

#include "TestDisplay.h"

namespace {

struct AllocationCase {
  const char* allocation;
  const char* display;
};

TEST(TestDisplay, TheAllocatedIdIsTheDisplayNumberAndAnythingElseNamesNone) {
  const AllocationCase cases[] = {
      {"id:7,slots:1", ":7"},
      {"id:1042,slots:1", ":1042"},
      {"id:0", ":0"},
      // Two servers for one group never happens; the first is taken.
      {"id:12,slots:1;id:13,slots:1", ":12"},
      {nullptr, ""},
      {"", ""},
      {"id:,slots:1", ""},
      {"slots:1,id:7", ""},
      {"id:seven,slots:1", ""},
      {"id:7x,slots:1", ""},
      {"id:-7,slots:1", ""},
  };
  for (const AllocationCase& c : cases) {
    SCOPED_TRACE(c.allocation ? c.allocation : "(unset)");
    EXPECT_EQ(testsupport::DisplayOfResource(c.allocation), c.display);
  }
}

}  // namespace
