// The debug log "debug.txt" and the error log "errors.txt", both in the
// "debug" folder of the per-user folder.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class GDebugEngine {
public:
  // Opens the logs in folder + "/debug": "debug.txt" anew, "errors.txt" emptied.
  void Initialise(const std::string& folder);
  // One stamped line in the debug log; nothing while it is not open.
  void DebugOut(const char* text);
  void Debug(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // One stamped line in the error log (opened and closed for every line).
  void ErrorOut(const char* text);
  void Error(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Shutdown();
  void ResetFile();
  void SetFlag(const std::string& name);
  bool IsSet(const std::string& name) const;
  void SetDebugHeap(bool on);

private:
  std::vector<std::string> flags_;
  FILE* debugFile_ = nullptr;
  std::string logFolder_;
};

GDebugEngine* GetDebug();
