// The debug log "debug.txt" and the error log "errors.txt", both in the
// "debug" folder of the per-user folder.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

class GDebugEngine {
 public:
  // Formatted log messages are cut to this many bytes (a 512-byte buffer).
  static constexpr std::size_t kMessageBytes = 511;
  // The debug file is line-buffered with a buffer of this size.
  static constexpr std::size_t kDebugBufferBytes = 1024;

  // Opens the logs in folder + "/debug": "debug.txt" anew, "errors.txt" emptied.
  // With an empty folder nothing is opened: the logs stay off.
  void Initialise(const std::string& folder);
  // One stamped line in the debug log; nothing while it is not open.
  void DebugOut(const char* text);
  void Debug(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // One stamped line in the error log (opened and closed for every line);
  // nothing before Initialise has been given a folder.
  void ErrorOut(const char* text);
  void Error(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Writes "END DEBUG---" and closes the debug log; later lines are dropped.
  void Shutdown();
  // Starts "debug.txt" again from empty.
  void ResetFile();
  void SetFlag(const std::string& name);
  bool IsSet(const std::string& name) const;
  void SetDebugHeap(bool on);

  // The folder the logs were opened in ("" before Initialise).
  const std::string& LogFolder() const { return logFolder_; }

 private:
  std::vector<std::string> flags_;
  FILE* debugFile_ = nullptr;  // owned; guarded by the unit's file lock
  std::string logFolder_;
};

GDebugEngine* GetDebug();
