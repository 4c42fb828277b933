#include "app_assert.h"

#include "GDebugEngine.h"
#include "GSettings.h"
#include "PlatformUtils.h"
#include "Utils.h"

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

// Shows the box, or in non-interactive mode writes what it would have shown
// to the debug log and answers -1, which every caller treats as "Dismiss".
int ShowReportBox(PlatformUtils::IconType icon, const char* title, const std::string& text,
                  const char* firstButton, const char* secondButton) {
  if (PlatformUtils::IsNonInteractive()) {
    std::string buttons = std::string("[") + firstButton + "]";
    if (secondButton[0] != '\0') buttons += std::string(" [") + secondButton + "]";
    GetDebug()->Debug("Message box \"%s\": %s %s", title, text.c_str(), buttons.c_str());
    return -1;
  }
  return PlatformUtils::MessageBox(icon, title, text, firstButton, secondButton);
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
  std::string cutReport = CutToBytes(report, written, kReportBytes);
  {
    std::lock_guard<std::mutex> hold(gReportLock);
    std::memcpy(gLastReport, cutReport.data(), cutReport.size());
    gLastReport[cutReport.size()] = '\0';
  }

  int choice = ShowReportBox(PlatformUtils::ICON_ERROR, "Error Occured",
                             "An unexpected error occured", "Send Bug Report", "Dismiss");
  if (choice == 0) MailReport(cutReport);
  GetDebug()->ErrorOut(cutReport.c_str());
}

void TalmericError(const char* message, const char* file, int line) {
  char buffer[kLineBytes + 1];
  int written =
      std::snprintf(buffer, sizeof(buffer), "%s:%s %d", OrEmpty(message), OrEmpty(file), line);
  std::string text = CutToBytes(buffer, written, kLineBytes);
  GetDebug()->ErrorOut(text.c_str());
  ShowReportBox(PlatformUtils::ICON_ERROR, "Error", text, "Dismiss", "");
}

void TalmericWarning(const char* message, const char* file, int line) {
  char buffer[kLineBytes + 1];
  // The trailing line feed is kept: it leaves an empty line after each
  // warning, which makes warnings easy to spot in the trace.
  int written =
      std::snprintf(buffer, sizeof(buffer), "%s:%s %d\n", OrEmpty(message), OrEmpty(file), line);
  GetDebug()->DebugOut(CutToBytes(buffer, written, kLineBytes).c_str());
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
