// The three ways any part of the game reports trouble. None of them stops
// the program: after the box is closed (or at once, in non-interactive mode)
// the caller goes on.
#pragma once

#include <cstdint>
#include <string>

// When the condition fails: builds the report "Assertion failure:filename:
// %s,linenum:%d,build:%s -- %s", offers to mail it, and appends it to the
// error log.
void TalmericAssert(bool condition, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Appends "message:file line" to the error log and shows it in an error box.
void TalmericError(const char* message, const char* file, int line);
// Writes "message:file line" to the debug log only.
void TalmericWarning(const char* message, const char* file, int line);
// The same with the message formatted first (cut to 511 bytes).
void TalmericErrorF(const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void TalmericWarningF(const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Opens a mail carrying the last assertion report.
void TalmericAssertEmail();

// The piece of content being read on this thread: a loader opens one per
// row or key, and while it lives each of the three reports above ends with
// " (data/simulation/policies.csv:42)", so a modder finds the fault at once.
// Scopes nest; the innermost one is named. A path under the working folder
// (the install folder) is named relative to it.
class GContentScope {
 public:
  // A line of 0 names the file alone.
  GContentScope(const std::string& file, int32_t line);
  ~GContentScope();
  GContentScope(const GContentScope&) = delete;
  GContentScope& operator=(const GContentScope&) = delete;

  // The same file, another line.
  void SetLine(int32_t line) { line_ = line; }
  const std::string& File() const { return file_; }
  int32_t Line() const { return line_; }

  // The innermost scope of this thread, or null.
  static const GContentScope* Current();
  // " (file:line)" for the innermost scope of this thread; "" outside any.
  static std::string Suffix();

 private:
  const GContentScope* outer_;
  std::string file_;
  int32_t line_;
};
