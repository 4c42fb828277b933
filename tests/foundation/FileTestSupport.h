// A temporary folder with the debug log opened in it, archives made with the
// real zip tool, and a lowered file-size limit, for the file and archive
// tests.
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "GDebugEngine.h"
#include "TestSupport.h"

namespace filetest {

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp_.Path().empty());
    GetDebug()->Initialise(log_.Path());
  }
  void TearDown() override { GetDebug()->Shutdown(); }

  // root + "/" + relative.
  std::string Path(const std::string& relative) const { return temp_ / relative; }
  void Write(const std::string& relative, const std::string& bytes) const {
    ASSERT_TRUE(testsupport::WriteFile(Path(relative), bytes)) << relative;
  }
  std::string DebugLog() const { return testsupport::ReadFile(log_ / "debug/debug.txt"); }
  std::string ErrorLog() const { return testsupport::ReadFile(log_ / "debug/errors.txt"); }
  bool DebugLogHas(const std::string& line) const {
    return DebugLog().find("- " + line + "\n") != std::string::npos;
  }
  bool ErrorLogHas(const std::string& line) const {
    return ErrorLog().find("- " + line + "\n") != std::string::npos;
  }

  // Zips everything under root/source into root/archive. Folders get
  // entries of their own, as the zip tool writes them, unless
  // `folderEntries` is false ("zip -D": folders appear only in the paths of
  // their files).
  void MakeArchive(const std::string& source, const std::string& archive,
                   bool folderEntries = true) const {
    std::string target = Path(archive);
    std::string command = "mkdir -p \"$(dirname '" + target + "')\" && cd '" + Path(source) +
                          "' && zip -q -r " + (folderEntries ? "" : "-D ") + "'" + target + "' .";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

 private:
  testsupport::TempDir temp_;
  testsupport::TempDir log_;
};

// Writes past a file-size limit fail while it lives.
using FileSizeLimit = testsupport::FileSizeLimit;

// The names in a folder, sorted, to see that a write leaves no temporary
// file behind.
inline std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
        names.push_back(entry->d_name);
      }
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline ino_t InodeOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_ino;
}

}  // namespace filetest
