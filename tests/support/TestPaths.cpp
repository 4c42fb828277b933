/*
 * Joins folder names to two root paths as string literals at compile time, so the returned
 * pointers stay valid for the whole run.
 */
#include "TestPaths.h"

namespace testpaths {

const char* SourceDir() { return VELMORANT_SOURCE_ROOT; }
const char* Fixtures() { return VELMORANT_SOURCE_ROOT "/tests/fixtures"; }
const char* DataDir() { return VELMORANT_SOURCE_ROOT "/data"; }
const char* BuildDir() { return VELMORANT_BUILD_ROOT; }
const char* BuildData() { return VELMORANT_BUILD_ROOT "/data"; }
const char* ScreensDir() { return VELMORANT_BUILD_ROOT "/screens"; }

}  // namespace testpaths
