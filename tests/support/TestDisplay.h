// The X server CTest hands a window test, read by the shared test main.
#pragma once

#include <string>

namespace testsupport {

// The display named by the value of CTEST_RESOURCE_GROUP_0_DISPLAYS
// ("id:7,slots:1" is ":7"); empty when the value is missing or names no
// display number.
std::string DisplayOfResource(const char* allocation);

}  // namespace testsupport
