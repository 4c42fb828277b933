#include "GFile.h"

#include "GDebugEngine.h"
#include "GFileList.h"
#include "PlatformUtils.h"
#include "ZipLibrary.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int kTempNameAttempts = 100;
constexpr std::size_t kReadChunkBytes = 65536;
const char kTempMark[] = ".tmp";

enum class MemberLookup { NoArchive, Missing, Found };

// Looks a member up in the archive's table of contents, any letter case.
MemberLookup StatMember(const std::string& archive, const std::string& member, ZZIP_STAT* info) {
  ZZIP_DIR* dir = PlatformUtils::OpenArchive(PlatformUtils::CorrectFileName(archive));
  if (dir == nullptr) return MemberLookup::NoArchive;
  bool found = zzip_dir_stat(dir, member.c_str(), info, ZZIP_CASEINSENSITIVE) == 0;
  zzip_dir_close(dir);
  return found ? MemberLookup::Found : MemberLookup::Missing;
}

// Names from content may be written with either separator; case
// correction turns a backslash into a "/".
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string JoinPath(const std::string& folder, const char* name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// Removes what the folder open as fd holds, leaving entries that begin
// with "." in place. Everything is reached relative to the open folder and
// no link is followed, so a link inside the tree can never lead the removal
// out of it. False as soon as a file cannot be removed (the rest stays);
// a subfolder that stays is reported and its parent then stays too.
bool RemoveContents(int fd, const std::string& path) {
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    close(fd);
    return false;
  }
  int dirFd = dirfd(dir);
  std::vector<std::string> files;
  std::vector<std::string> folders;
  while (struct dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    bool folder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat info;
      folder =
          fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
    }
    (folder ? folders : files).push_back(entry->d_name);
  }

  for (const std::string& name : files) {
    if (unlinkat(dirFd, name.c_str(), 0) != 0) {
      GetDebug()->Debug("Error deleting %s", JoinPath(path, name.c_str()).c_str());
      closedir(dir);
      return false;
    }
  }

  for (const std::string& name : folders) {
    std::string subPath = JoinPath(path, name.c_str());
    int subFd = openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (subFd >= 0) RemoveContents(subFd, subPath);
    if (unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) != 0) {
      GetDebug()->Debug("Error removing %s", subPath.c_str());
    }
  }
  closedir(dir);
  return true;
}

// Temporary files this process is writing right now. A temporary that
// carries this process's id but is missing here was left by a dead process
// that had the same id: ids come round again, and a sandbox may start every
// run with the same few. Built on first use and never destroyed, so a writer
// that ends during static teardown still finds it.
std::mutex gWritingLock;
std::set<std::string>& Writing() {
  static std::set<std::string>* names = new std::set<std::string>();
  return *names;
}

void StartWriting(const std::string& temp) {
  std::lock_guard<std::mutex> hold(gWritingLock);
  Writing().insert(temp);
}

void StopWriting(const std::string& temp) {
  std::lock_guard<std::mutex> hold(gWritingLock);
  Writing().erase(temp);
}

// The process id in the name of one of the target's temporaries,
// "<target name>.tmp<pid>-<n>"; 0 for any other name.
pid_t TemporaryOwner(const std::string& name, const std::string& targetName) {
  const std::string mark = targetName + kTempMark;
  if (name.compare(0, mark.size(), mark) != 0) return 0;
  std::size_t at = mark.size();
  long long pid = 0;
  std::size_t digits = 0;
  for (; at < name.size() && name[at] >= '0' && name[at] <= '9'; ++at, ++digits) {
    pid = pid * 10 + (name[at] - '0');
    if (pid > std::numeric_limits<pid_t>::max()) return 0;
  }
  if (digits == 0 || at >= name.size() || name[at] != '-') return 0;
  const std::size_t counter = ++at;
  while (at < name.size() && name[at] >= '0' && name[at] <= '9') ++at;
  if (at == counter || at != name.size()) return 0;
  return static_cast<pid_t>(pid);
}

// The folder a file lies in: "." for a bare name, "/" for one at the root.
std::string FolderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

bool ProcessIsGone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

// Removes the target's temporaries whose writer died before it could rename
// them. A process that is there but not ours to signal counts as alive.
void RemoveLeftovers(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = FolderOf(target);
  const std::string prefix = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = target.substr(prefix.size());
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  const pid_t self = getpid();
  while (struct dirent* entry = readdir(dir)) {
    const pid_t owner = TemporaryOwner(entry->d_name, name);
    if (owner <= 0) continue;
    const std::string temp = prefix + entry->d_name;
    bool removed = false;
    if (owner == self) {
      // Held over the removal, so no writer of ours can take the name
      // between the look and the unlink.
      std::lock_guard<std::mutex> hold(gWritingLock);
      if (Writing().count(temp) == 0) removed = unlinkat(dirfd(dir), entry->d_name, 0) == 0;
    } else if (ProcessIsGone(owner)) {
      removed = unlinkat(dirfd(dir), entry->d_name, 0) == 0;
    }
    if (removed) GetDebug()->Debug("Removed the leftover of a broken write: %s", temp.c_str());
  }
  closedir(dir);
}

// The rename is only lasting once the folder itself is on disk; a folder that
// cannot be synced leaves the new file in place all the same.
void SyncFolderOf(const std::string& target) {
  const int fd = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool GFile::FileExists(const std::string& path) {
  std::string archive;
  std::string member;
  if (PlatformUtils::SplitArchivePath(path, &archive, &member)) {
    ZZIP_STAT info;
    MemberLookup lookup = StatMember(archive, member, &info);
    if (lookup == MemberLookup::Missing) GetDebug()->Debug("Could not find file %s", path.c_str());
    return lookup == MemberLookup::Found;
  }
  struct stat info;
  return stat(PlatformUtils::CorrectFileName(path).c_str(), &info) == 0;
}

bool GFile::IsDirectory(const std::string& path) {
  struct stat info;
  return stat(PlatformUtils::CorrectFileName(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int32_t GFile::GetFileLength(const std::string& path) {
  std::string archive;
  std::string member;
  if (PlatformUtils::SplitArchivePath(path, &archive, &member)) {
    ZZIP_STAT info;
    if (StatMember(archive, member, &info) != MemberLookup::Found || info.st_size < 0) return 0;
    return info.st_size;
  }
  struct stat info;
  if (stat(PlatformUtils::CorrectFileName(path).c_str(), &info) != 0) return -1;
  // Nothing the game reads comes near 2 GiB; a larger file reads as the
  // largest length rather than a negative one.
  if (info.st_size > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(info.st_size);
}

void GFile::Delete(const std::string& path) {
  std::string corrected = PlatformUtils::CorrectFileName(path);
  if (access(corrected.c_str(), W_OK) != 0) {
    GetDebug()->Debug("GFile::Delete read only");
    return;
  }
  if (PlatformUtils::RemoveFile(corrected) != 0) {
    int error = errno;
    GetDebug()->Debug("Error deleting file [%s] -> (%d)%s", corrected.c_str(), error,
                      strerror(error));
  }
}

bool GFile::DeleteDirectory(const std::string& path) {
  std::string corrected = PlatformUtils::CorrectFileName(path);
  struct stat info;
  if (lstat(corrected.c_str(), &info) != 0) {
    GetDebug()->Debug("Error removing %s", path.c_str());
    return false;
  }
  // A link named as the folder goes as a file; its target stays.
  if (S_ISLNK(info.st_mode)) {
    if (unlink(corrected.c_str()) == 0) return true;
    GetDebug()->Debug("Error removing %s", path.c_str());
    return false;
  }
  int fd = open(corrected.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    GetDebug()->Debug("Error removing %s", path.c_str());
    return false;
  }
  // A file that stays ends the removal at once; the folder is then left.
  if (!RemoveContents(fd, corrected)) return false;
  if (rmdir(corrected.c_str()) != 0) {
    GetDebug()->Debug("Error removing %s", path.c_str());
    return false;
  }
  return true;
}

void GFile::EmptyThisDirectory(const std::string& folder) {
  // An empty text would name the file system's top; a missing final slash
  // would widen the mask to the folder's neighbours.
  if (folder.empty()) return;
  std::string withSlash = folder.back() == '/' ? folder : folder + "/";
  GFileList list;
  list.fullPaths = true;
  list.AddFiles(PlatformUtils::CorrectFileName(withSlash) + "*.*");
  for (const std::string& name : list.names) {
    if (!name.empty() && name.back() != '.') PlatformUtils::RemoveFile(name);
  }
}

std::string GFile::GetSafeFilename(const std::string& base, const std::string& extension) {
  std::string name = base + "." + extension;
  for (int32_t n = 1; FileExists(name) && n < std::numeric_limits<int32_t>::max(); ++n) {
    name = base + "(" + std::to_string(n) + ")." + extension;
  }
  return name;
}

bool GFile::IsContainedPath(const std::string& path) {
  if (path.empty()) return true;
  if (IsSeparator(path[0])) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

bool GFile::IsInsideFolder(const std::string& path, const std::string& folder) {
  size_t length = folder.size();
  while (length > 0 && IsSeparator(folder[length - 1])) --length;
  if (length == 0) return false;
  if (path.size() <= length || path.compare(0, length, folder, 0, length) != 0) return false;
  if (!IsSeparator(path[length])) return false;
  // A doubled separator after the folder is still inside it.
  size_t rest = length;
  while (rest < path.size() && IsSeparator(path[rest])) ++rest;
  return IsContainedPath(path.substr(rest));
}

bool GFile::ReadWholeFile(const std::string& path, std::string* bytes, bool* missing) {
  if (bytes) bytes->clear();
  if (missing) *missing = false;
  const int fd = open(PlatformUtils::CorrectFileName(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (missing) *missing = errno == ENOENT;
    return false;
  }
  std::string data;
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    data.reserve(static_cast<std::size_t>(info.st_size));
  }
  char chunk[kReadChunkBytes];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof(chunk));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(fd);
      return false;
    }
    if (got == 0) break;
    data.append(chunk, static_cast<std::size_t>(got));
  }
  close(fd);
  if (bytes) *bytes = std::move(data);
  return true;
}

bool GFile::WriteAtomically(const std::string& path, const std::string& bytes) {
  GAtomicWriter writer;
  return writer.Open(path) && writer.Append(bytes) && writer.Commit();
}

// --- GAtomicWriter -----------------------------------------------------------

GAtomicWriter::~GAtomicWriter() { Abort(); }

bool GAtomicWriter::Open(const std::string& path) {
  static std::atomic<uint32_t> counter{0};
  Abort();
  failed_ = false;
  failure_.clear();
  target_ = PlatformUtils::CorrectFileName(path);
  if (target_.empty()) {
    errno = ENOENT;
    Fail("open");
    return false;
  }
  RemoveLeftovers(target_);
  // The temporary is made fresh (O_EXCL) beside the target, so the rename
  // stays on one file system and never meets another writer's file. It is
  // registered before it exists, so no cleaner ever takes it for a leftover.
  const std::string stem = target_ + kTempMark + std::to_string(getpid()) + "-";
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    const std::string temp = stem + std::to_string(counter.fetch_add(1));
    StartWriting(temp);
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      temp_ = temp;
      fd_ = fd;
      return true;
    }
    const int error = errno;
    StopWriting(temp);
    if (error == EEXIST) continue;
    errno = error;
    break;
  }
  Fail("open");
  return false;
}

bool GAtomicWriter::Append(const void* data, std::size_t size) {
  if (fd_ < 0 || failed_) return false;
  const char* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t wrote = write(fd_, bytes + done, size - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = ENOSPC;
      Fail("write");
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

bool GAtomicWriter::Append(const std::string& bytes) { return Append(bytes.data(), bytes.size()); }

bool GAtomicWriter::Commit() {
  if (fd_ < 0) return false;
  if (!failed_ && fsync(fd_) != 0) Fail("flush");
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0 && errno != EINTR && !failed_) Fail("close");
  if (!failed_ && rename(temp_.c_str(), target_.c_str()) != 0) Fail("rename");
  if (failed_) {
    unlink(temp_.c_str());
    Forget();
    return false;
  }
  Forget();
  SyncFolderOf(target_);
  return true;
}

void GAtomicWriter::Abort() {
  if (temp_.empty()) return;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  unlink(temp_.c_str());
  Forget();
}

// One debug line for the first step that fails; errno still tells why.
void GAtomicWriter::Fail(const char* step) {
  if (failed_) return;
  failed_ = true;
  const int error = errno;
  failure_ = std::strerror(error);
  GetDebug()->Debug("Could not write %s (%s): %s", target_.c_str(), step, failure_.c_str());
}

// Forgets the temporary once it is gone from the disk, renamed or removed.
void GAtomicWriter::Forget() {
  StopWriting(temp_);
  temp_.clear();
}
