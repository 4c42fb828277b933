#include "app_assert.h"

#include "GDebugEngine.h"
#include "GSettings.h"
#include "PlatformUtils.h"
#include "Utils.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// The caller's message is cut to 255 bytes, the whole report to 1023, the
// error and warning texts to 511; every cut falls between whole characters.
constexpr std::size_t kAssertMessageBytes = 255;
constexpr std::size_t kReportBytes = 1023;
constexpr std::size_t kLineBytes = 511;

const char kBugReportSubject[] = "bugreport";

// The last assertion report, kept for TalmericAssertEmail. Both threads
// report, so it lives under a lock; a plain array survives static teardown.
std::mutex gReportLock;
char gLastReport[kReportBytes + 1] = "";

std::string CutToBytes(const char* buffer, int written, std::size_t maxBytes) {
  if (written < 0) return std::string();
  return std::string(buffer, Utf8CutLength(buffer, static_cast<std::size_t>(written), maxBytes));
}

const char* OrEmpty(const char* text) { return text ? text : ""; }

// The innermost content scope of each thread: the worker reads tables while
// the main thread may read options.
thread_local const GContentScope* tCurrentScope = nullptr;

// A path under the working folder is shown as the game opened it from there.
std::string RelativeToWorkingFolder(const std::string& file) {
  if (file.empty() || file[0] != '/') return file;
  char cwd[4096];
  if (getcwd(cwd, sizeof(cwd)) == nullptr) return file;
  std::string folder = cwd;
  if (folder.empty() || folder == "/") return file;
  folder += '/';
  if (file.compare(0, folder.size(), folder) != 0) return file;
  return file.substr(folder.size());
}

// The designed text, then where the content being read comes from; the cut
// keeps the text whole before the place is given up.
std::string WithContentPlace(std::string text, std::size_t maxBytes) {
  const std::string place = GContentScope::Suffix();
  text += place;
  text.resize(Utf8CutLength(text.data(), text.size(), maxBytes));
  return text;
}

std::string FormatLine(const char* format, va_list args) {
  char buffer[kLineBytes + 1];
  int written = std::vsnprintf(buffer, sizeof(buffer), OrEmpty(format), args);
  return CutToBytes(buffer, written, kLineBytes);
}

void MailReport(const std::string& report) {
  PlatformUtils::LaunchEmail(kBugReportSubject, report, GetSettings()->SupportAddress());
}

}  // namespace

void TalmericAssert(bool condition, const char* file, int line, const char* format, ...) {
  if (condition) return;

  char message[kAssertMessageBytes + 1];
  va_list args;
  va_start(args, format);
  int written = std::vsnprintf(message, sizeof(message), OrEmpty(format), args);
  va_end(args);
  std::string cutMessage = CutToBytes(message, written, kAssertMessageBytes);

  char report[kReportBytes + 1];
  std::string version = GetSettings()->VersionText();
  written = std::snprintf(report, sizeof(report),
                          "Assertion failure:filename:%s,linenum:%d,build:%s -- %s", OrEmpty(file),
                          line, version.c_str(), cutMessage.c_str());
  std::string cutReport = WithContentPlace(CutToBytes(report, written, kReportBytes), kReportBytes);
  {
    std::lock_guard<std::mutex> hold(gReportLock);
    std::memcpy(gLastReport, cutReport.data(), cutReport.size());
    gLastReport[cutReport.size()] = '\0';
  }

  // Without a display the box only goes to the debug log and answers -1,
  // which reads as "Dismiss".
  int choice =
      PlatformUtils::MessageBox(PlatformUtils::ICON_ERROR, "Error Occured",
                                "An unexpected error occured", "Send Bug Report", "Dismiss");
  if (choice == 0) MailReport(cutReport);
  GetDebug()->ErrorOut(cutReport.c_str());
}

void TalmericError(const char* message, const char* file, int line) {
  char buffer[kLineBytes + 1];
  int written =
      std::snprintf(buffer, sizeof(buffer), "%s:%s %d", OrEmpty(message), OrEmpty(file), line);
  std::string text = WithContentPlace(CutToBytes(buffer, written, kLineBytes), kLineBytes);
  GetDebug()->ErrorOut(text.c_str());
  PlatformUtils::MessageBox(PlatformUtils::ICON_ERROR, "Error", text, "Dismiss", "");
}

void TalmericWarning(const char* message, const char* file, int line) {
  char buffer[kLineBytes + 1];
  int written =
      std::snprintf(buffer, sizeof(buffer), "%s:%s %d", OrEmpty(message), OrEmpty(file), line);
  // The trailing line feed is kept: it leaves an empty line after each
  // warning, which makes warnings easy to spot in the trace.
  std::string text = WithContentPlace(CutToBytes(buffer, written, kLineBytes - 1), kLineBytes - 1);
  text += '\n';
  GetDebug()->DebugOut(text.c_str());
}

void TalmericErrorF(const char* file, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string message = FormatLine(format, args);
  va_end(args);
  TalmericError(message.c_str(), file, line);
}

void TalmericWarningF(const char* file, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string message = FormatLine(format, args);
  va_end(args);
  TalmericWarning(message.c_str(), file, line);
}

// --- GContentScope -------------------------------------------------------------

GContentScope::GContentScope(const std::string& file, int32_t line)
    : outer_(tCurrentScope), file_(file), line_(line) {
  tCurrentScope = this;
}

GContentScope::~GContentScope() {
  // Scopes live on the stack, so they end innermost first.
  tCurrentScope = outer_;
}

const GContentScope* GContentScope::Current() { return tCurrentScope; }

std::string GContentScope::Suffix() {
  const GContentScope* scope = tCurrentScope;
  if (scope == nullptr) return std::string();
  // Loaders open a scope for every row; only a report pays for the look at
  // the working folder.
  const std::string file = RelativeToWorkingFolder(scope->file_);
  if (scope->line_ <= 0) return " (" + file + ")";
  return " (" + file + ":" + std::to_string(scope->line_) + ")";
}

void TalmericAssertEmail() {
  std::string report;
  {
    std::lock_guard<std::mutex> hold(gReportLock);
    report = gLastReport;
  }
  // With nobody at the keyboard no mail program is started.
  if (PlatformUtils::IsNonInteractive()) {
    GetDebug()->Debug("Bug report not mailed (non-interactive): %s", report.c_str());
    return;
  }
  MailReport(report);
}
