// Where the tests and benchmarks find the checkout and the build tree. The
// paths are compiled into one unit, TestPaths.cpp, instead of every test's
// command line: a clone in another folder then finds every other unit in
// the compiler cache (which rewrites the paths of include folders and
// sources, not the values of definitions).
#pragma once

namespace testpaths {

// The checkout, its tests' fixtures and its data folder.
const char* SourceDir();
const char* Fixtures();
const char* DataDir();
// The build tree, the data folder the build makes (links to the checkout's
// data beside the generated art) and the folder the pictures of screens
// are left in.
const char* BuildDir();
const char* BuildData();
const char* ScreensDir();

}  // namespace testpaths

#define VELMORANT_SOURCE_DIR (::testpaths::SourceDir())
#define VELMORANT_FIXTURES (::testpaths::Fixtures())
#define VELMORANT_DATA_DIR (::testpaths::DataDir())
#define VELMORANT_BUILD_DIR (::testpaths::BuildDir())
#define VELMORANT_BUILD_DATA (::testpaths::BuildData())
#define VELMORANT_SCREENS_DIR (::testpaths::ScreensDir())
