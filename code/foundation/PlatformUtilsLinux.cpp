#include "PlatformUtils.h"

#include "GDebugEngine.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

const char kOpenerName[] = "xdg-open";
// When PATH is not set at all, the C library's own search list.
const char kDefaultSearchPath[] = "/bin:/usr/bin";

std::mutex gInstallLock;
std::string gInstallFolder;
std::string gExecutablePath;

// Finds the executable through /proc/self/exe and makes its folder the
// working directory, so every "data/..." path is read beside the program.
// The caller holds gInstallLock.
void FindInstallFolder() {
  if (!gInstallFolder.empty()) return;
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer));
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof(buffer)) {
    const char* reason = length < 0 ? std::strerror(errno) : "Path too long";
    GetDebug()->Error("Could not determine working directory: %s", reason);
    return;
  }
  std::string executable(buffer, static_cast<std::size_t>(length));
  std::size_t slash = executable.rfind('/');
  std::string folder = slash == 0 ? "/" : executable.substr(0, slash);
  if (slash == std::string::npos || folder.empty()) {
    GetDebug()->Error("Could not determine working directory: %s", executable.c_str());
    return;
  }
  if (PlatformUtils::SetWorkingDir(folder) != 0)
    GetDebug()->Error("Could not determine working directory: %s", std::strerror(errno));
  gInstallFolder = folder;
  gExecutablePath = executable;
}

// The install folder as found so far, without looking it up.
std::string RememberedInstallFolder() {
  std::lock_guard<std::mutex> hold(gInstallLock);
  return gInstallFolder;
}

// Starts path with the given argument list (argv[0] first) through a double
// fork: the middle child starts the program and ends at once, and we reap
// it here, so the program itself belongs to init and no zombie is left
// behind. Returns the program's process id, or -1.
int Spawn(const std::string& path, const std::vector<std::string>& argumentList) {
  // Everything the children need is built before fork: after it only
  // async-signal-safe calls are made.
  std::vector<char*> argv;
  for (const std::string& argument : argumentList)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) {
    GetDebug()->Debug("launch pipe: %s (%s)", std::strerror(errno), path.c_str());
    return -1;
  }
  pid_t middle = fork();
  if (middle < 0) {
    const int error = errno;
    close(channel[0]);
    close(channel[1]);
    GetDebug()->Debug("launch fork: %s (%s)", std::strerror(error), path.c_str());
    return -1;
  }
  if (middle == 0) {
    close(channel[0]);
    pid_t program = fork();
    if (program == 0) {
      close(channel[1]);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      execvp(path.c_str(), argv.data());
      _exit(1);
    }
    ssize_t ignored = write(channel[1], &program, sizeof(program));
    (void)ignored;
    _exit(program < 0 ? 1 : 0);
  }
  close(channel[1]);
  pid_t program = -1;
  ssize_t got;
  do {
    got = read(channel[0], &program, sizeof(program));
  } while (got < 0 && errno == EINTR);
  close(channel[0]);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  if (got != static_cast<ssize_t>(sizeof(program)) || program <= 0) {
    GetDebug()->Debug("launch fork: the program's process was not made (%s)", path.c_str());
    return -1;
  }
  return static_cast<int>(program);
}

// The desktop's opener from the system's PATH. Relative entries (and the
// empty entry, which means the working directory) are skipped, and so is the
// install folder: a file placed beside the game never runs as the opener.
std::string FindOpener() {
  const char* searchPath = std::getenv("PATH");
  std::string list = searchPath ? searchPath : kDefaultSearchPath;
  std::string install = RememberedInstallFolder();
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string folder = list.substr(start, end - start);
    start = end + 1;
    if (folder.empty() || folder[0] != '/') continue;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (!install.empty() && folder == install) continue;
    std::string candidate = folder + "/" + kOpenerName;
    struct stat info;
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return std::string();
}

// Hands one target to the opener: exactly one argument, no shell between.
void OpenWithDesktop(const std::string& target) {
  std::string opener = FindOpener();
  if (opener.empty()) {
    GetDebug()->Debug("%s: none in an absolute folder of the PATH", kOpenerName);
    return;
  }
  Spawn(opener, {kOpenerName, target});
}

// A web page opens only as http or https (the scheme in any letter case):
// an address from a data file or a setting must not hand the opener a
// local file, a program or another handler's link.
bool IsWebAddress(const std::string& url) {
  for (const char* scheme : {"http://", "https://"}) {
    const std::size_t length = std::strlen(scheme);
    if (url.size() > length && strncasecmp(url.c_str(), scheme, length) == 0) return true;
  }
  return false;
}

// RFC 3986: only the unreserved characters stay as they are.
std::string PercentEncode(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

}  // namespace

namespace PlatformUtils {

std::string GetResourceDirectory() {
  std::lock_guard<std::mutex> hold(gInstallLock);
  FindInstallFolder();
  return gInstallFolder;
}

std::string GetSelfExecutable() {
  std::lock_guard<std::mutex> hold(gInstallLock);
  FindInstallFolder();
  return gExecutablePath;
}

int LaunchApplication(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> argumentList;
  argumentList.reserve(arguments.size() + 1);
  argumentList.push_back(program);
  argumentList.insert(argumentList.end(), arguments.begin(), arguments.end());
  return Spawn(program, argumentList);
}

void LaunchWebPage(const std::string& url, const std::string&) {
  if (!IsWebAddress(url)) {
    GetDebug()->Debug("Not opening %s: a web page opens only as http or https", url.c_str());
    return;
  }
  OpenWithDesktop(url);
}

void LaunchFile(const std::string& path, bool relativeToInstall) {
  std::string target = relativeToInstall ? GetResourceDirectory() + "/" + path : path;
  // A name starting with "-" would read as an option to the opener.
  if (!target.empty() && target[0] == '-') target = "./" + target;
  OpenWithDesktop(target);
}

void LaunchEmail(const std::string& subject, const std::string& body, const std::string& address) {
  OpenWithDesktop("mailto:" + PercentEncode(address) + "?subject=" + PercentEncode(subject) +
                  "&body=" + PercentEncode(body));
}

int RelaunchSilent(const std::string& executable) {
  return LaunchApplication(executable, {kSilentArgument});
}

}  // namespace PlatformUtils

void LaunchWebPage(const char* url, const char* other) {
  PlatformUtils::LaunchWebPage(url ? url : "", other ? other : "");
}

void LaunchFile(const char* path, bool relativeToInstall) {
  PlatformUtils::LaunchFile(path ? path : "", relativeToInstall);
}

void LaunchEmail(const char* subject, const char* body, const char* address) {
  PlatformUtils::LaunchEmail(subject ? subject : "", body ? body : "", address ? address : "");
}
