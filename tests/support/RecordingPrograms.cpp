/*
 * The scripts and the waiting test meet only through the record file: its appearing by rename says
 * it is complete, its removal readies the next wait.
 */
#include "RecordingPrograms.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace testsupport {

RecordingPrograms::RecordingPrograms() {
  const char* path = std::getenv("PATH");
  oldPath_ = path ? path : "";
  // In front, so a recorder wins over a real program of the same name.
  setenv("PATH", (bin_.Path() + ":" + oldPath_).c_str(), 1);
}

RecordingPrograms::~RecordingPrograms() { setenv("PATH", oldPath_.c_str(), 1); }

std::string RecordingPrograms::Add(const std::string& name) const {
  const std::string path = bin_ / name;
  WriteRecorder(path);
  return path;
}

// The record is written beside its place and renamed into it, so a reader
// never sees half of it.
void RecordingPrograms::WriteRecorder(const std::string& path) const {
  const std::string record = Record();
  WriteFile(path,
            "#!/bin/sh\n{ echo \"$#\"; echo \"$0\"; for a in \"$@\"; do echo \"$a\"; "
            "done; } > '" +
                record + ".part' && mv '" + record + ".part' '" + record + "'\n");
  // Without the execute bit the script could not be started by its name.
  chmod(path.c_str(), 0755);
}

std::string RecordingPrograms::WaitForRecord() const {
  // At most 1000 sleeps of 5 ms, about five seconds; a record already there costs none.
  for (int i = 0; i < 1000 && !HasRecord(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::string text = ReadFile(Record());
  // Left in place, this record would end the next wait at once.
  unlink(Record().c_str());
  return text;
}

bool RecordingPrograms::HasRecord() const {
  struct stat info;
  return stat(Record().c_str(), &info) == 0;
}

}  // namespace testsupport
