// Stand-ins for the programs the game starts (the desktop's opener, the
// game itself on a restart): scripts in a temporary folder put first on the
// PATH, each writing how it was started into one record file: its argument
// count, then argument zero as the script sees it, then every argument, one
// a line. The PATH goes back when the object goes away.
#pragma once

#include <string>

#include "TestSupport.h"

namespace testsupport {

class RecordingPrograms {
 public:
  RecordingPrograms();
  ~RecordingPrograms();
  RecordingPrograms(const RecordingPrograms&) = delete;
  RecordingPrograms& operator=(const RecordingPrograms&) = delete;

  // A recorder of that name in the folder on the PATH; its full path.
  std::string Add(const std::string& name) const;
  // A recorder at any path (outside the PATH, say).
  void WriteRecorder(const std::string& path) const;
  // The record the last recorder to run left, waited for a few seconds at
  // most (the program runs on its own) and removed once read; empty when
  // none came.
  std::string WaitForRecord() const;
  // True when a record is there now.
  bool HasRecord() const;
  // The PATH as it was before.
  const std::string& OldPath() const { return oldPath_; }

 private:
  std::string Record() const { return out_ / "args"; }

  TempDir bin_;
  TempDir out_;
  std::string oldPath_;
};

}  // namespace testsupport
