#include "GDebugEngine.h"

#include "PlatformCore.h"
#include "Utils.h"

#include <cstdarg>
#include <mutex>

namespace {

const char kDebugFolder[] = "/debug";
const char kDebugFileName[] = "/debug/debug.txt";
const char kErrorFileName[] = "/debug/errors.txt";

// One lock for the debug stream: both threads log, and Shutdown or ResetFile
// may close the stream while the other thread writes a line.
std::mutex& FileLock() {
  static std::mutex lock;
  return lock;
}

// The log opens its files itself: everything that may report or log stands
// above it, and a log that wrote to itself about its own files would lock
// or loop. The files are ours, at the exact path made for them, so no letter
// case needs correcting. Close-on-exec from the start ("e"): programs the
// game starts (the opener, a restart) do not inherit the logs.
FILE* OpenLogFile(const std::string& path, bool append) {
  return std::fopen(path.c_str(), append ? "ae" : "we");
}

// Writes the stamped line; the caller holds the file lock.
void WriteStampedLine(FILE* file, const char* text) {
  TimeParts now = PlatformUtils::GetTimePartsForNow(false);
  std::fprintf(file, "[%02d:%02d:%02d.%03d]- %s\n", now.Hour, now.Minute, now.Second,
               now.Millisecond, text);
}

// Formats into a 512-byte buffer, cut back to a whole UTF-8 character.
std::string FormatMessage(const char* format, va_list args) {
  char buffer[GDebugEngine::kMessageBytes + 1];
  int written = std::vsnprintf(buffer, sizeof(buffer), format ? format : "", args);
  if (written < 0) return std::string();
  std::size_t length = static_cast<std::size_t>(written);
  return std::string(buffer, Utf8CutLength(buffer, length, GDebugEngine::kMessageBytes));
}

}  // namespace

void GDebugEngine::Initialise(const std::string& folder) {
  {
    std::lock_guard<std::mutex> hold(FileLock());
    if (debugFile_) std::fclose(debugFile_);
    debugFile_ = nullptr;
  }
  logFolder_ = folder;
  // No folder means no logs: never fall back to "/debug" at the root.
  if (folder.empty()) return;

  // A folder that cannot be made shows up as logs that do not open.
  MakeFolderPath((folder + kDebugFolder).c_str(), nullptr);
  FILE* file = OpenLogFile(folder + kDebugFileName, false);
  if (file) {
    std::setvbuf(file, nullptr, _IOLBF, kDebugBufferBytes);
    std::lock_guard<std::mutex> hold(FileLock());
    debugFile_ = file;
    WriteStampedLine(debugFile_, "----DEBUG FILE----");
    WriteStampedLine(debugFile_, PlatformUtils::GetOSDetails().c_str());
  }
  // Opening for writing empties the error log of the previous run.
  FILE* errors = OpenLogFile(folder + kErrorFileName, false);
  if (errors) std::fclose(errors);
}

void GDebugEngine::DebugOut(const char* text) {
  std::lock_guard<std::mutex> hold(FileLock());
  if (!debugFile_) return;
  WriteStampedLine(debugFile_, text ? text : "");
}

void GDebugEngine::Debug(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = FormatMessage(format, args);
  va_end(args);
  DebugOut(message.c_str());
}

void GDebugEngine::ErrorOut(const char* text) {
  if (logFolder_.empty()) return;
  // A handle of its own for every line: the log is complete even after a
  // crash, and two threads never share it.
  FILE* file = OpenLogFile(logFolder_ + kErrorFileName, true);
  if (!file) return;
  TimeParts now = PlatformUtils::GetTimePartsForNow(false);
  std::fprintf(file, "%4d-%02d-%02d - %02d::%02d - %s\n", now.Year, now.Month, now.Day, now.Hour,
               now.Minute, text ? text : "");
  std::fflush(file);
  std::fclose(file);
}

void GDebugEngine::Error(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = FormatMessage(format, args);
  va_end(args);
  ErrorOut(message.c_str());
}

void GDebugEngine::Shutdown() {
  std::lock_guard<std::mutex> hold(FileLock());
  if (!debugFile_) return;
  std::fputs("END DEBUG---\n", debugFile_);
  std::fclose(debugFile_);
  debugFile_ = nullptr;
}

void GDebugEngine::ResetFile() {
  {
    std::lock_guard<std::mutex> hold(FileLock());
    if (debugFile_) std::fclose(debugFile_);
    debugFile_ = nullptr;
  }
  if (logFolder_.empty()) return;
  FILE* file = OpenLogFile(logFolder_ + kDebugFileName, false);
  if (!file) return;
  // Line-buffered as at start, so the trace up to a crash is on disk.
  std::setvbuf(file, nullptr, _IOLBF, kDebugBufferBytes);
  std::lock_guard<std::mutex> hold(FileLock());
  debugFile_ = file;
  WriteStampedLine(debugFile_, "----DEBUG FILE----");
}

void GDebugEngine::SetFlag(const std::string& name) { flags_.push_back(name); }

bool GDebugEngine::IsSet(const std::string& name) const {
  for (const std::string& flag : flags_)
    if (flag == name) return true;
  return false;
}

void GDebugEngine::SetDebugHeap(bool) {}

GDebugEngine* GetDebug() {
  // Built on first use and never destroyed: threads and exit handlers may
  // still log while static objects are being torn down.
  static GDebugEngine* engine = new GDebugEngine();
  return engine;
}
