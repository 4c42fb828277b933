#include "APP_WorkshopPacker.h"

#include "GFile.h"
#include "GFileList.h"
#include "GSettings.h"
#include "IniLoader.h"
#include "PlatformUtils.h"
#include "Utils.h"
#include "app_assert.h"

#include <errno.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

constexpr size_t kNumberBytes = 4;

void AppendInt32(std::string* out, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (size_t i = 0; i < kNumberBytes; ++i) out->push_back(static_cast<char>(bits >> (8 * i)));
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The steps of an entry's name, "." steps left out.
std::vector<std::string> NameSteps(const std::string& name) {
  std::vector<std::string> steps;
  std::string step;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || IsSeparator(name[i])) {
      if (!step.empty() && step != ".") steps.push_back(step);
      step.clear();
    } else {
      step.push_back(name[i]);
    }
  }
  return steps;
}

// A name from a ".pak" stays below the destination: not empty, not
// absolute, no ".." step (either separator), naming a file (it does not end
// in a separator) and holding no zero byte that would cut it short.
bool IsSafeEntryName(const std::string& name) {
  return !name.empty() && name.find('\0') == std::string::npos && GFile::IsContainedPath(name) &&
         !IsSeparator(name.back()) && !NameSteps(name).empty();
}

// Walks the entry's steps below the destination. A step that exists must be
// a real folder (the last one a file or nothing), never a symbolic link: one
// would carry the write out of the destination. With `make`, missing folders
// are made. The target path, or "" when a step is not allowed.
std::string TargetBelow(const std::string& destination, const std::string& name, bool make) {
  const std::vector<std::string> steps = NameSteps(name);
  std::string path = destination.empty() ? std::string() : destination + "/";
  for (size_t i = 0; i < steps.size(); ++i) {
    path += steps[i];
    const bool last = i + 1 == steps.size();
    struct stat info;
    if (lstat(path.c_str(), &info) == 0) {
      if (S_ISLNK(info.st_mode)) return std::string();
      // Folders above, the file itself last.
      if (last ? S_ISDIR(info.st_mode) : !S_ISDIR(info.st_mode)) return std::string();
    } else if (errno != ENOENT) {
      return std::string();
    } else if (make && !last && mkdir(path.c_str(), 0755) != 0) {
      return std::string();
    }
    if (!last) path += "/";
  }
  return path;
}

// Copies `size` bytes from the stream to the writer, or to nowhere.
bool CopyBytes(std::FILE* in, int64_t size, GAtomicWriter* out) {
  char block[APP_WorkshopPacker::kBlockBytes];
  while (size > 0) {
    const size_t want = static_cast<size_t>(std::min<int64_t>(size, sizeof(block)));
    if (std::fread(block, 1, want, in) != want) return false;
    if (out != nullptr && !out->Append(block, want)) return false;
    size -= static_cast<int64_t>(want);
  }
  return true;
}

std::unique_ptr<APP_WorkshopPacker> gPacker;

}  // namespace

APP_WorkshopPacker::APP_WorkshopPacker() = default;

APP_WorkshopPacker::~APP_WorkshopPacker() {
  if (in_ != nullptr) std::fclose(in_);
}

std::string APP_WorkshopPacker::PackFolder(const std::string& path, const std::string& name,
                                           const std::string& description,
                                           const std::string& author) {
  const std::string user = GetSettings()->UserFolder();
  const std::string output = user + "/_temp/" + path + ".pak";
  // The mod's path names both the ".pak" and the description file, so it
  // must stay inside their folders.
  if (user.empty() || path.empty() || !GFile::IsContainedPath(path)) {
    TalmericErrorF(__FILE__, __LINE__, "failed to pack files into %s", output.c_str());
    return std::string();
  }
  folder_ = path;
  files_.clear();
  BuildFileList();

  const std::string config = "data/mods/" + path + ".txt";
  IniLoader ini;
  ini.SetSectionName("config");
  ini.AddEntry("name", name);
  ini.AddEntry("path", path);
  ini.AddEntry("guiname", name);
  ini.AddEntry("author", author);
  ini.AddEntry("description", description);
  EnsureDirectoryExists(DirName(config).c_str());
  files_.push_back({config, config});

  EnsureDirectoryExists(DirName(output).c_str());
  // Without a commit the writer takes its temporary file with it: a failed
  // pack leaves no ".pak" at all.
  GAtomicWriter out;
  std::string list;
  bool missing = false;
  const bool packed = ini.SaveAsFile(config) && WriteFileList(&list) && out.Open(output) &&
                      out.Append(list) && WriteFileData(&out, &missing) && out.Commit();
  files_.clear();
  if (packed) return output;
  // A missing file has been reported already.
  if (!missing) TalmericErrorF(__FILE__, __LINE__, "failed to pack files into %s", output.c_str());
  return std::string();
}

bool APP_WorkshopPacker::UnPackFile(const std::string& pak, const std::string& destination) {
  folder_ = destination;
  files_.clear();
  in_ = PlatformUtils::OpenFile(pak, "rb");
  bool unpacked = false;
  if (in_ != nullptr) {
    struct stat info;
    left_ = fstat(fileno(in_), &info) == 0 && S_ISREG(info.st_mode) ? info.st_size : -1;
    unpacked = left_ >= 0 && ReadInFileList() && UnpackFiles();
    std::fclose(in_);
    in_ = nullptr;
  }
  files_.clear();
  if (!unpacked) TalmericErrorF(__FILE__, __LINE__, "Failed to unpack %s", pak.c_str());
  return unpacked;
}

void APP_WorkshopPacker::BuildFileList() { AddFilesInFolder(std::string()); }

// Entries are named relative to the packed folder, so they unpack into the
// same tree below any destination.
void APP_WorkshopPacker::AddFilesInFolder(const std::string& relative) {
  const std::string folder = relative.empty() ? folder_ : folder_ + "/" + relative;
  const std::string prefix = relative.empty() ? std::string() : relative + "/";
  GFileList files;
  files.AddFiles(folder + "/*.*");
  for (const std::string& file : files.names)
    files_.push_back({prefix + file, folder + "/" + file});
  GFileList folders;
  folders.AddDirectories(folder + "/*.*");
  for (const std::string& sub : folders.names) AddFilesInFolder(prefix + sub);
}

bool APP_WorkshopPacker::WriteFileList(std::string* out) const {
  AppendInt32(out, static_cast<int32_t>(files_.size()));
  for (const Entry& entry : files_) {
    if (entry.name.size() >= static_cast<size_t>(kNameLimit)) return false;
    AppendInt32(out, static_cast<int32_t>(entry.name.size()));
    out->append(entry.name);
  }
  return true;
}

bool APP_WorkshopPacker::WriteFileData(GAtomicWriter* out, bool* missing) const {
  for (const Entry& entry : files_) {
    std::FILE* in = std::fopen(entry.source.c_str(), "rb");
    struct stat info;
    const bool readable = in != nullptr && fstat(fileno(in), &info) == 0 && S_ISREG(info.st_mode) &&
                          info.st_size <= std::numeric_limits<int32_t>::max();
    std::string size;
    if (readable) AppendInt32(&size, static_cast<int32_t>(info.st_size));
    const bool copied = readable && out->Append(size) && CopyBytes(in, info.st_size, out);
    if (in != nullptr) std::fclose(in);
    if (!readable) {
      *missing = true;
      TalmericError("Missing file during packing", __FILE__, __LINE__);
    }
    if (!copied) return false;
  }
  return true;
}

bool APP_WorkshopPacker::ReadInFileList() {
  int32_t count = 0;
  if (!ReadNumber(&count) || count < 0 || count > left_ / static_cast<int64_t>(kNumberBytes))
    return false;
  for (int32_t i = 0; i < count; ++i) {
    int32_t length = 0;
    if (!ReadNumber(&length) || length < 0 || length >= kNameLimit || length > left_) return false;
    std::string name(static_cast<size_t>(length), '\0');
    if (length > 0 && std::fread(&name[0], 1, name.size(), in_) != name.size()) return false;
    left_ -= length;
    if (!IsSafeEntryName(name)) return false;
    files_.push_back({name, std::string()});
  }
  return true;
}

// Two passes: the first reads every size and skips the bytes, and walks
// every target, so a file that ends early or a name that would run through
// a symbolic link writes nothing at all; the second writes.
bool APP_WorkshopPacker::UnpackFiles() {
  if (!folder_.empty() && !MakeFolderPath(folder_.c_str(), nullptr)) return false;
  const off_t data = ftello(in_);
  const int64_t dataLeft = left_;
  for (const Entry& entry : files_) {
    int32_t size = 0;
    if (!ReadNumber(&size) || size < 0 || size > left_) return false;
    if (fseeko(in_, size, SEEK_CUR) != 0) return false;
    left_ -= size;
    if (TargetBelow(folder_, entry.name, false).empty()) return false;
  }
  if (data < 0 || fseeko(in_, data, SEEK_SET) != 0) return false;
  left_ = dataLeft;
  for (const Entry& entry : files_) {
    int32_t size = 0;
    if (!ReadNumber(&size)) return false;
    const std::string target = TargetBelow(folder_, entry.name, true);
    GAtomicWriter out;
    if (target.empty() || !out.Open(target) || !CopyBytes(in_, size, &out) || !out.Commit())
      return false;
    left_ -= size;
  }
  return true;
}

bool APP_WorkshopPacker::ReadNumber(int32_t* value) {
  unsigned char bytes[kNumberBytes];
  if (left_ < static_cast<int64_t>(kNumberBytes) ||
      std::fread(bytes, 1, kNumberBytes, in_) != kNumberBytes)
    return false;
  left_ -= static_cast<int64_t>(kNumberBytes);
  uint32_t bits = 0;
  for (size_t i = 0; i < kNumberBytes; ++i) bits |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  *value = static_cast<int32_t>(bits);
  return true;
}

APP_WorkshopPacker* APP_GetWorkshopPacker() {
  if (!gPacker) gPacker.reset(new APP_WorkshopPacker());
  return gPacker.get();
}
