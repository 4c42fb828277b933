/*
 * Helpers that change the state of the test process and put it back, along with plain file reading
 * and writing. The guards save the old state in the constructor and restore it in the destructor,
 * so nested guards of one kind must end in reverse order. Setup failures of the locale and working
 * folder guards are reported as test failures, and the test runs on.
 */
#include "TestSupport.h"
#include "TestPaths.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace testsupport {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmorant-test-XXXXXX").string();
  // mkdtemp writes the final name over the X characters, so it needs a writable, terminated
  // buffer. On failure path_ stays empty and the destructor removes nothing.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) != nullptr) path_ = buffer.data();
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  // Tests may leave folders without write or search bits behind.
  for (auto it = std::filesystem::recursive_directory_iterator(
           path_, std::filesystem::directory_options::skip_permission_denied, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // The owner bits are added before the iterator steps into the folder. Links are skipped
    // because the change would reach their target, possibly outside the tree.
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::operator/(const std::string& relative) const { return path_ + "/" + relative; }

// Only remembers the value, as a copy since later changes can overwrite it; had_ tells an unset
// variable from an empty one. The name must outlive the guard.
ScopedEnv::ScopedEnv(const char* name) : name_(name) {
  const char* value = std::getenv(name);
  had_ = value != nullptr;
  if (had_) value_ = value;
}

ScopedEnv::~ScopedEnv() {
  if (had_)
    setenv(name_, value_.c_str(), 1);
  else
    unsetenv(name_);
}

ScopedLocale::ScopedLocale(const char* name) {
  const char* current = std::setlocale(LC_ALL, nullptr);
  // Copied, because the next setlocale call may overwrite the returned string.
  if (current != nullptr) previous_ = current;
  switched_ = std::setlocale(LC_ALL, name) != nullptr;
  if (!switched_) ADD_FAILURE() << "the locale " << name << " is missing (./test creates it)";
}

ScopedLocale::~ScopedLocale() {
  if (switched_) std::setlocale(LC_ALL, previous_.empty() ? "C" : previous_.c_str());
}

ScopedWorkingDir::ScopedWorkingDir(const std::string& folder) {
  char buffer[4096];
  if (getcwd(buffer, sizeof(buffer)) != nullptr) previous_ = buffer;
  if (chdir(folder.c_str()) != 0) ADD_FAILURE() << "cannot enter " << folder;
}

ScopedWorkingDir::~ScopedWorkingDir() {
  if (!previous_.empty() && chdir(previous_.c_str()) != 0) ADD_FAILURE() << "cannot go back";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads the same as an empty one.
  if (!in) return std::string();
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::error_code ignored;
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string FixturePath(const std::string& relative) {
  return std::string(VELMORANT_FIXTURES) + "/" + relative;
}

std::string TestDataHome() {
  const char* home = std::getenv("XDG_DATA_HOME");
  return home ? home : "";
}

FileSizeLimit::FileSizeLimit(uint64_t bytes) {
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  savedSoft_ = saved.rlim_cur;
  savedHard_ = saved.rlim_max;
  // By default this signal ends the process; ignored, it lets a write past the limit fail with an
  // error.
  oldHandler_ = signal(SIGXFSZ, SIG_IGN);
  rlimit limit = saved;
  // Only the soft limit changes, since an unprivileged process could not raise a lowered hard
  // limit again.
  limit.rlim_cur = bytes;
  ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
  rlimit saved{};
  saved.rlim_cur = savedSoft_;
  saved.rlim_max = savedHard_;
  // The limit goes back before the handler, so no write meets the low limit with the signal
  // active.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler_);
}

}  // namespace testsupport
