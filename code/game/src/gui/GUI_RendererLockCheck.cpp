#include "GUI_RendererLockCheck.h"

#include "GEngine.h"
#include "app_assert.h"

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

namespace {

// The program's statics are built on the main thread, before main runs.
const std::thread::id gMainThread = std::this_thread::get_id();

// The places that have reported already, by file and line; the worker and
// the main thread both check.
std::mutex gReportedLock;
std::set<std::pair<std::string, int32_t>> gReported;

bool FirstReport(const char* file, int32_t line) {
  std::lock_guard<std::mutex> hold(gReportedLock);
  return gReported.emplace(file ? file : "", line).second;
}

}  // namespace

void GUI_ExpectRendererLock(const char* file, int32_t line) {
  if (GEngine::GetEngine()->IsRendererLockedHere()) return;
  if (!FirstReport(file, line)) return;
  TalmericAssert(false, file, line, "IsRendererLockedHere()");
}

void GUI_ExpectRendererLockOffMainThread(const char* file, int32_t line) {
  if (std::this_thread::get_id() == gMainThread) return;
  GUI_ExpectRendererLock(file, line);
}

void GUI_ForgetRendererLockReports() {
  std::lock_guard<std::mutex> hold(gReportedLock);
  gReported.clear();
}
