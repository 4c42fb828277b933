#include "PlatformUtils.h"

#include "GDebugEngine.h"
#include "GSettings.h"
#include "app_assert.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <openssl/evp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

const char kOpenerName[] = "xdg-open";
const char kPatchShell[] = "/bin/sh";
const char kPatchesFolder[] = "/patches";
// When PATH is not set at all, the C library's own search list.
const char kDefaultSearchPath[] = "/bin:/usr/bin";
constexpr std::size_t kEd25519KeyBytes = 32;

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
    TalmericWarning("launch pipe", __FILE__, __LINE__);
    return -1;
  }
  pid_t middle = fork();
  if (middle < 0) {
    close(channel[0]);
    close(channel[1]);
    TalmericWarning("launch fork", __FILE__, __LINE__);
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
    TalmericWarning("launch fork", __FILE__, __LINE__);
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
    TalmericWarning(kOpenerName, __FILE__, __LINE__);
    return;
  }
  Spawn(opener, {kOpenerName, target});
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

bool DecodeHex(const std::string& text, std::vector<unsigned char>* bytes) {
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (text.size() % 2 != 0) return false;
  bytes->clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int high = value(text[i]);
    int low = value(text[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes->push_back(static_cast<unsigned char>(high * 16 + low));
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string* bytes) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes->clear();
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(fd);
      return false;
    }
    if (got == 0) break;
    bytes->append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return true;
}

bool WriteNewFile(const std::string& path, const std::string& bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      close(fd);
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return close(fd) == 0;
}

bool SignatureMatches(const std::vector<unsigned char>& key, const std::string& signature,
                      const std::string& bytes) {
  EVP_PKEY* publicKey =
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size());
  if (!publicKey) return false;
  bool matches = false;
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  if (context && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, publicKey) == 1) {
    matches =
        EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.data()),
                         signature.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                         bytes.size()) == 1;
  }
  EVP_MD_CTX_free(context);
  EVP_PKEY_free(publicKey);
  return matches;
}

// The copy keeps the script's own name when it has a usable one.
std::string CopyName(const std::string& script) {
  std::size_t slash = script.rfind('/');
  std::string name = slash == std::string::npos ? script : script.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return "patch.sh";
  return name;
}

void RemoveCopy(const std::string& copy, const std::string& folder) {
  unlink(copy.c_str());
  rmdir(folder.c_str());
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

void LaunchWebPage(const std::string& url, const std::string&) { OpenWithDesktop(url); }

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

bool ApplyPatch(const std::string& script) {
  std::string keyText = GetSettings()->PatchPublicKey();
  if (keyText.empty()) {
    TalmericWarning("patch public key", __FILE__, __LINE__);
    return false;
  }
  std::vector<unsigned char> key;
  if (!DecodeHex(keyText, &key) || key.size() != kEd25519KeyBytes) {
    TalmericError("patch public key", __FILE__, __LINE__);
    return false;
  }
  std::string signature;
  if (!ReadWholeFile(script + kPatchSignatureSuffix, &signature) ||
      signature.size() != kPatchSignatureBytes) {
    TalmericError("patch signature", __FILE__, __LINE__);
    return false;
  }
  std::string bytes;
  if (!ReadWholeFile(script, &bytes)) {
    TalmericError("patch script", __FILE__, __LINE__);
    return false;
  }
  std::string userFolder = GetSettings()->UserFolder();
  if (userFolder.empty()) {
    TalmericError("patches folder", __FILE__, __LINE__);
    return false;
  }

  // The script runs from a private copy: a folder only we can write to, so
  // the bytes checked are the bytes that run.
  std::string patches = userFolder + kPatchesFolder;
  EnsureDirectoryExists(patches.c_str());
  std::string pattern = patches + "/patch-XXXXXX";
  std::vector<char> folderName(pattern.begin(), pattern.end());
  folderName.push_back('\0');
  if (mkdtemp(folderName.data()) == nullptr) {
    TalmericError("patches folder", __FILE__, __LINE__);
    return false;
  }
  std::string folder = folderName.data();
  std::string copy = folder + "/" + CopyName(script);
  std::string copied;
  if (!WriteNewFile(copy, bytes) || !ReadWholeFile(copy, &copied)) {
    RemoveCopy(copy, folder);
    TalmericError("patch copy", __FILE__, __LINE__);
    return false;
  }
  if (!SignatureMatches(key, signature, copied)) {
    RemoveCopy(copy, folder);
    TalmericError("patch signature", __FILE__, __LINE__);
    return false;
  }

  int pid = LaunchApplication(kPatchShell,
                              {copy, "--", "--silent", "--destination", RememberedInstallFolder()});
  return pid > 0;
}

int RelaunchSilent(const std::string& executable) {
  return LaunchApplication(executable, {kSilentArgument});
}

int RelaunchSilent() {
  std::string executable = GetSelfExecutable();
  if (executable.empty()) {
    TalmericError("executable path", __FILE__, __LINE__);
    return -1;
  }
  return RelaunchSilent(executable);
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
