#include "GFile.h"

#include "GDebugEngine.h"
#include "GFileList.h"
#include "PlatformUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zzip/zzip.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace {

enum class MemberLookup { NoArchive, Missing, Found };

// Looks a member up in the archive's table of contents, any letter case.
MemberLookup StatMember(const std::string& archive, const std::string& member, ZZIP_STAT* info) {
  ZZIP_DIR* dir = PlatformUtils::OpenArchive(PlatformUtils::CorrectFileName(archive));
  if (dir == nullptr) return MemberLookup::NoArchive;
  bool found = zzip_dir_stat(dir, member.c_str(), info, ZZIP_CASEINSENSITIVE) == 0;
  zzip_dir_close(dir);
  return found ? MemberLookup::Found : MemberLookup::Missing;
}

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
