// File names on a case-sensitive disk, and the openers that see through
// mod archives. Content and mods are written on systems that ignore letter
// case, so every disk path is matched to the entries that really exist.
#include "PlatformUtils.h"

#include "GDebugEngine.h"
#include "ZipLibrary.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

// Null-terminated, as zziplib takes it. Upper-case forms are here because a
// case-corrected archive name may end in either.
const char* const kArchiveExtensions[] = {".zip", ".ZIP", ".vqmod", ".VQMOD", nullptr};
// zziplib copies a candidate name plus an extension into a PATH_MAX buffer
// and only checks for room for four letters; longer names are refused here.
const size_t kLongestExtension = 6;

bool EntryExists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// Replaces the last component of the path by the first entry of its folder
// that matches it without regard to letter case.
void CorrectLastComponent(std::string& path) {
  if (path.empty() || EntryExists(path)) return;
  size_t slash = path.rfind('/');
  std::string folder;
  std::string name;
  if (slash == std::string::npos) {
    folder = ".";
    name = path;
  } else {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
  }
  if (name.empty()) return;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (struct dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      path =
          (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + entry->d_name;
      break;
    }
  }
  closedir(dir);
}

// The mode letters zziplib's own fopen understands, turned into the flags
// of its open call.
void ParseZipMode(const char* mode, int* flags, int* modes) {
  *flags = 0;
  *modes = 0664;
  for (; *mode != '\0'; ++mode) {
    switch (*mode) {
      case 'r':
        *flags |= mode[1] == '+' ? O_RDWR : O_RDONLY;
        break;
      case 'w':
        *flags |= (mode[1] == '+' ? O_RDWR : O_WRONLY) | O_TRUNC;
        break;
      case 'x':
        *flags |= O_EXCL;
        break;
      case 's':
        *flags |= O_SYNC;
        break;
      case 'n':
        *flags |= O_NONBLOCK;
        break;
      case 'f':
        *flags |= O_NOCTTY;
        break;
      case 'i':
        *modes |= ZZIP_CASELESS;
        break;
      case '*':
        *modes |= ZZIP_NOPATHS;
        break;
      default:
        break;
    }
  }
}

size_t FindExtensionBeforeSeparator(const std::string& path, const char* extension) {
  size_t length = strlen(extension);
  size_t pos = path.find(extension);
  while (pos != std::string::npos) {
    size_t after = pos + length;
    if (after < path.size() && (path[after] == '/' || path[after] == '\\')) return pos;
    pos = path.find(extension, pos + 1);
  }
  return std::string::npos;
}

}  // namespace

namespace PlatformUtils {

std::string CorrectFileName(const std::string& path) {
  std::string out;
  CorrectFileNameCase(path, out);
  return out;
}

void CorrectFileNameCase(const std::string& in, std::string& out) {
  if (in.empty() || EntryExists(in)) {
    out = in;
    return;
  }
  std::string work = in;
  for (size_t i = 0; i < work.size(); ++i) {
    if (work[i] != '/' && work[i] != '\\') continue;
    std::string head = work.substr(0, i);
    CorrectLastComponent(head);
    std::string rest = work.substr(i + 1);
    work = head + "/" + rest;
    i = head.size();
  }
  CorrectLastComponent(work);
  if (work != in) GetDebug()->Debug("Case correcting: %s", work.c_str());
  out = work;
}

FILE* OpenFile(const std::string& path, const char* mode) {
  std::string corrected = CorrectFileName(path);
  FILE* file = fopen(corrected.c_str(), mode != nullptr ? mode : "rb");
  if (file == nullptr) {
    int error = errno;
    GetDebug()->Debug("Failed to open file: %s : %d", path.c_str(), error);
  }
  return file;
}

ZZIP_FILE* OpenFileZIP(const std::string& path, const char* mode) {
  int flags = 0;
  int modes = 0;
  ParseZipMode(mode != nullptr ? mode : "rb", &flags, &modes);

  std::string name;
  std::string archive;
  std::string member;
  if (SplitArchivePath(path, &archive, &member)) {
    // zziplib finds the archive itself by trying each extension on the
    // folder-like name, and looks the member up without regard to case.
    size_t extensionLength = 0;
    FindArchiveExtension(path, &extensionLength);
    std::string corrected = CorrectFileName(archive);
    name = corrected.substr(0, corrected.size() - extensionLength) + "/" + member;
    modes |= ZZIP_CASELESS;
  } else {
    name = CorrectFileName(path);
  }

  ZZIP_FILE* file = nullptr;
  int error = ENAMETOOLONG;
  if (name.size() + kLongestExtension + 2 < PATH_MAX) {
    errno = 0;
    file = zzip_open_ext_io(name.c_str(), flags, modes, ArchiveExtensions(), nullptr);
    error = errno;
  }
  if (file == nullptr) GetDebug()->Debug("Failed to open file: %s : %d", path.c_str(), error);
  return file;
}

int RemoveFile(const std::string& path) { return unlink(path.c_str()); }

// Writing goes only to plain disk files; archive members are read-only.
// The whole size * count bytes are written (the count is not ignored), and
// the result is the number of bytes written, or -1 when nothing could be.
int zzip_fwrite(const void* data, unsigned size, unsigned count, ZZIP_FILE* file) {
  if (file == nullptr || data == nullptr || !zzip_file_real(file)) return 0;
  int fd = zzip_realfd(file);
  size_t total = static_cast<size_t>(size) * count;
  if (total > static_cast<size_t>(INT_MAX)) total = INT_MAX;
  const char* bytes = static_cast<const char*>(data);
  size_t written = 0;
  while (written < total) {
    ssize_t result = write(fd, bytes + written, total - written);
    if (result < 0) {
      if (errno == EINTR) continue;
      return written == 0 ? -1 : static_cast<int>(written);
    }
    if (result == 0) break;
    written += static_cast<size_t>(result);
  }
  return static_cast<int>(written);
}

const char* const* ArchiveExtensions() { return kArchiveExtensions; }

size_t FindArchiveExtension(const std::string& path, size_t* extensionLength) {
  size_t pos = FindExtensionBeforeSeparator(path, ".zip");
  size_t length = 4;
  if (pos == std::string::npos) {
    pos = FindExtensionBeforeSeparator(path, ".vqmod");
    length = 6;
  }
  if (extensionLength != nullptr) *extensionLength = pos == std::string::npos ? 0 : length;
  return pos;
}

bool SplitArchivePath(const std::string& path, std::string* archive, std::string* member) {
  archive->clear();
  member->clear();
  size_t length = 0;
  size_t pos = FindArchiveExtension(path, &length);
  if (pos == std::string::npos) return false;
  *archive = path.substr(0, pos + length);
  // Mod folders inside archives are joined with "/data/..." texts, so a
  // doubled or leading slash may appear; members never start with one.
  for (size_t i = pos + length + 1; i < path.size(); ++i) {
    char c = path[i] == '\\' ? '/' : path[i];
    if (c == '/' && (member->empty() || member->back() == '/')) continue;
    member->push_back(c);
  }
  return true;
}

ZZIP_DIR* OpenArchive(const std::string& archive) {
  if (archive.empty() || archive.size() + kLongestExtension + 2 >= PATH_MAX) return nullptr;
  zzip_error_t error = ZZIP_NO_ERROR;
  return zzip_dir_open_ext_io(archive.c_str(), &error, ArchiveExtensions(), nullptr);
}

}  // namespace PlatformUtils
