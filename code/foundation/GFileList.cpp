#include "GFileList.h"

#include "GDebugEngine.h"
#include "GFile.h"
#include "PlatformUtils.h"
#include "ZipLibrary.h"

#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

namespace {

// "*.*" is the old way of asking for everything, dotless names included.
std::string NormaliseMask(const std::string& mask) { return mask == "*.*" ? "*" : mask; }

bool MatchesMask(const std::string& mask, const char* name) {
  return fnmatch(mask.c_str(), name, FNM_CASEFOLD) == 0;
}

// The inner folder of an archive pattern without doubled, leading or
// trailing slashes, as member names write it.
std::string TidyInnerFolder(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '/' && (out.empty() || out.back() == '/')) continue;
    out.push_back(c);
  }
  if (!out.empty() && out.back() == '/') out.pop_back();
  return out;
}

// The folder a member lies in and its own name, "\\" read as "/". A folder
// entry (one ending in a separator) names itself, without the separator;
// the answer tells whether the member is one.
bool SplitMemberName(const char* raw, std::string* folderPart, std::string* namePart) {
  std::string name = raw;
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  const bool isFolder = !name.empty() && name.back() == '/';
  if (isFolder) name.pop_back();
  size_t cut = name.rfind('/');
  *folderPart = cut == std::string::npos ? std::string() : name.substr(0, cut);
  *namePart = cut == std::string::npos ? name : name.substr(cut + 1);
  return isFolder;
}

// The subfolder of `inner` that a member lies in or names: its first step
// below `inner` when more follows, or the member itself when it is a folder
// entry. Empty for a file directly in `inner` and for members elsewhere.
// Archives made without folder entries ("zip -D") name their folders only
// in the paths of their files, so both count.
std::string SubfolderOfMember(const char* raw, const std::string& inner) {
  std::string folderPart;
  std::string namePart;
  const bool isFolder = SplitMemberName(raw, &folderPart, &namePart);
  const std::string name = folderPart.empty() ? namePart : folderPart + "/" + namePart;
  if (name.size() <= inner.size() + 1 || name[inner.size()] != '/' ||
      strncasecmp(name.c_str(), inner.c_str(), inner.size()) != 0) {
    return std::string();
  }
  const std::string rest = name.substr(inner.size() + 1);
  const size_t slash = rest.find('/');
  if (slash == std::string::npos) return isFolder ? rest : std::string();
  return rest.substr(0, slash);
}

// Lists the members of one folder inside an archive: files, or folders
// (folder entries and the folders that members' paths run through). A mask
// right after the archive name, an archive extension ending the pattern, or
// one preceded by "*" (a listing of archives on disk) looks inside nothing.
void ScanArchive(const std::string& rawPattern, bool folders, const std::string& prefix,
                 std::vector<std::string>& names) {
  std::string pattern = rawPattern;
  for (char& c : pattern) {
    if (c == '\\') c = '/';
  }
  size_t extensionLength = 0;
  size_t pos = PlatformUtils::FindArchiveExtension(pattern, &extensionLength);
  if (pos == std::string::npos || (pos > 0 && pattern[pos - 1] == '*')) return;
  size_t separator = pos + extensionLength;
  size_t last = pattern.rfind('/');
  if (last == std::string::npos || last <= separator) return;
  std::string inner = TidyInnerFolder(pattern.substr(separator + 1, last - separator - 1));
  if (inner.empty()) return;
  std::string mask = NormaliseMask(pattern.substr(last + 1));

  // The archive's own letters may differ from the path's ("X.VQMOD" read as
  // "X.vqmod"), as they may for every other opener.
  ZZIP_DIR* dir =
      PlatformUtils::OpenArchive(PlatformUtils::CorrectFileName(pattern.substr(0, separator)));
  if (dir == nullptr) return;
  const char* kind = folders ? "dir" : "file";
  std::vector<std::string> seen;
  ZZIP_DIRENT entry;
  while (zzip_dir_read(dir, &entry)) {
    if (entry.d_name == nullptr || entry.d_name[0] == '\0') continue;
    std::string namePart;
    if (folders) {
      namePart = SubfolderOfMember(entry.d_name, inner);
      if (namePart.empty()) continue;
      // A folder holding many members is listed once.
      bool listed = std::any_of(seen.begin(), seen.end(), [&](const std::string& name) {
        return strcasecmp(name.c_str(), namePart.c_str()) == 0;
      });
      if (listed) continue;
      seen.push_back(namePart);
    } else {
      std::string folderPart;
      if (SplitMemberName(entry.d_name, &folderPart, &namePart)) continue;
      if (namePart.empty() || strcasecmp(folderPart.c_str(), inner.c_str()) != 0) continue;
    }
    if (!MatchesMask(mask, namePart.c_str())) continue;
    GetDebug()->Debug("Adding for [%s] %s/%s -- %s", kind, inner.c_str(), mask.c_str(),
                      namePart.c_str());
    names.push_back(prefix + namePart);
  }
  zzip_dir_close(dir);
}

}  // namespace

// The prefix is the folder that is listed, so every entry reads as a path
// that opens, whatever letters come before the "*" in the mask.
void GFileList::AddFiles(const std::string& pattern) {
  size_t slash = pattern.rfind('/');
  prefix_ = fullPaths && slash != std::string::npos ? pattern.substr(0, slash + 1) : "";
  if (slash == std::string::npos) return;
  std::string folder = pattern.substr(0, slash + 1);
  std::string mask = NormaliseMask(pattern.substr(slash + 1));

  if (DIR* dir = opendir(folder.c_str())) {
    while (struct dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.' || entry->d_type == DT_DIR) continue;
      if (entry->d_type == DT_UNKNOWN) {
        struct stat info;
        std::string path = folder + entry->d_name;
        if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
      }
      if (MatchesMask(mask, entry->d_name)) names.push_back(prefix_ + entry->d_name);
    }
    closedir(dir);
  }
  ScanArchive(pattern, false, prefix_, names);
}

void GFileList::AddDirectories(const std::string& pattern) {
  size_t star = pattern.find('*');
  if (star == std::string::npos) {
    prefix_.clear();
    return;
  }
  size_t slash = pattern.rfind('/', star);
  std::string folder = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
  prefix_ = fullPaths ? folder : "";
  if (folder.empty()) folder = "./";
  std::string mask =
      NormaliseMask(slash == std::string::npos ? pattern : pattern.substr(slash + 1));

  if (DIR* dir = opendir(folder.c_str())) {
    while (struct dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      bool isFolder = entry->d_type == DT_DIR ||
                      (entry->d_type == DT_UNKNOWN && GFile::IsDirectory(folder + entry->d_name));
      if (isFolder && MatchesMask(mask, entry->d_name)) names.push_back(prefix_ + entry->d_name);
    }
    closedir(dir);
  }
  ScanArchive(pattern, true, prefix_, names);
}

void GFileList::Clear() { names.clear(); }

std::string GFileList::GetRandom() const {
  if (names.empty()) return "";
  return names[static_cast<size_t>(rand()) % names.size()];
}
