// Rectangles compared in tests: EXPECT_RECT(actual, {left, top, right,
// bottom}) prints both sides when they differ.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "PlainTypes.h"

namespace testsupport {

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::string ShowRect(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

}  // namespace testsupport

// The expected rectangle comes in as variadic arguments because the preprocessor splits {1, 2, 3,
// 4} at its commas, and __VA_ARGS__ joins the pieces again. The actual expression is evaluated
// once for the comparison and again for the message on a failure, so it should have no side
// effects.
#define EXPECT_RECT(actual, ...)                                                        \
  do {                                                                                  \
    const RECT expected_ = __VA_ARGS__;                                                 \
    EXPECT_TRUE(testsupport::SameRect(actual, expected_))                               \
        << testsupport::ShowRect(actual) << " != " << testsupport::ShowRect(expected_); \
  } while (0)
