#include "APP_ModSupport.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GFile.h"
#include "GFileList.h"
#include "GUI_PolicySliderManager.h"
#include "IniLoader.h"
#include "PlatformUtils.h"
#include "SIM_ThreadManager.h"
#include "Utils.h"
#include "ZipLibrary.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

std::unique_ptr<APP_ModSupport> gModSupport;

// The archive kinds a mod may come in, matched in any letter case.
const char* const kModArchiveExtensions[] = {".zip", ".vqmod"};

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool EndsWithNoCase(const std::string& text, const char* end) {
  const size_t length = std::strlen(end);
  return text.size() >= length && strcasecmp(text.c_str() + text.size() - length, end) == 0;
}

// The length of the mod archive extension the name ends with; 0 for none.
size_t ModArchiveExtensionLength(const std::string& name) {
  for (const char* extension : kModArchiveExtensions)
    if (EndsWithNoCase(name, extension)) return std::strlen(extension);
  return 0;
}

// A name the scan of a mods folder would list: not hidden, and ending in a
// mod archive extension.
bool IsModArchiveName(const std::string& name) {
  const size_t extension = ModArchiveExtensionLength(name);
  return extension > 0 && name.size() > extension && name[0] != '.';
}

// The archive as the lists name it. The file layer only sees an archive in
// a path by its lower-case extension, so "X.VQMOD" is named "X.vqmod": the
// archive part is case-corrected back to the real file when it is opened.
std::string ArchiveListName(const std::string& archive) {
  std::string name = archive;
  const size_t extension = ModArchiveExtensionLength(name);
  for (size_t i = name.size() - extension; i < name.size(); ++i)
    name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  return name;
}

// Names longer than "mod_status.ini" keeps are compared by what it keeps,
// so a long name stays off after a restart.
std::string StatusName(const std::string& name) {
  return name.substr(0, Utf8CutBytes(name, APP_ModSupport::kModNameBytes));
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat first;
  struct stat second;
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

APP_ModSupport::APP_ModSupport() {
  LoadDLC();
  Refresh();
}

APP_ModSupport::~APP_ModSupport() = default;

bool APP_ModSupport::IsEnabled(const std::string& name) const { return Contains(enabled_, name); }

bool APP_ModSupport::IsDLC(const std::string& name) const { return Contains(packs_, name); }

void APP_ModSupport::EnableMod(const std::string& name) {
  const std::string kept = StatusName(name);
  if (!Contains(disabled_, kept)) return;
  disabled_.erase(std::remove(disabled_.begin(), disabled_.end(), kept), disabled_.end());
  SaveModStatus();
  Refresh();
}

void APP_ModSupport::DisableMod(const std::string& name) {
  const std::string kept = StatusName(name);
  if (Contains(disabled_, kept)) return;
  disabled_.push_back(kept);
  SaveModStatus();
  Refresh();
}

void APP_ModSupport::Refresh() {
  LoadSubFolders();
  GUI_GetPolicySliders()->ClearSliderConfigs();
}

bool APP_ModSupport::HotAddMod(const std::string& path) {
  const std::string base = BaseName(path);
  const std::string folder = UserModFolder();
  bool imported = IsModArchiveName(base) && !folder.empty() && !CheckZIPMod(path).empty();
  std::string target;
  if (imported) {
    // The copy keeps the name of a file already there in other letters.
    target = PlatformUtils::CorrectFileName(folder + "/" + base);
    // The mods folder's own file is listed as it is: copying it onto itself
    // would empty it.
    imported = IsSameFile(path, target) || CopyIntoModFolder(path, target);
  }
  if (!imported) {
    GetDebug()->Debug("not a proper mod zip: %s", path.c_str());
    return false;
  }
  // An archive listed twice would have its rows loaded twice.
  const std::string listed = ArchiveListName(target) + "/";
  const bool known = std::any_of(
      ModConfigFiles.begin(), ModConfigFiles.end(),
      [&](const std::string& config) { return config.compare(0, listed.size(), listed) == 0; });
  if (!known) AddZIPMod(target);
  return true;
}

void APP_ModSupport::LoadSubFolders() {
  disabled_.clear();
  enabled_.clear();
  ModFolders.clear();
  ModConfigFiles.clear();

  const std::string status = StatusPath();
  if (!status.empty()) {
    IniLoader ini;
    ini.LoadSection(kStatusSection, status);
    for (const auto& entry : ini.GetEntries()) AddDisabledName(entry->value);
    // Files written before the names moved into values listed them as keys.
    ini.LoadSection(kOldStatusSection, status);
    for (const auto& entry : ini.GetEntries()) AddDisabledName(entry->key);
  }

  GFileList described;
  described.fullPaths = true;
  described.AddFiles(std::string(kInstallModFolder) + "/*.txt");
  for (const std::string& config : described.names) AddMod(config, "");

  std::vector<std::string> folders = {kInstallModFolder};
  const std::string user = UserModFolder();
  if (!user.empty()) folders.push_back(user);
  for (const std::string& folder : folders) {
    for (const char* extension : kModArchiveExtensions) {
      GFileList archives;
      archives.fullPaths = true;
      archives.AddFiles(folder + "/*" + extension);
      for (const std::string& archive : archives.names) AddZIPMod(archive);
    }
  }

  GUI_GetPolicySliders()->Clear();
}

void APP_ModSupport::AddZIPMod(const std::string& archive) {
  const std::string config = CheckZIPMod(archive);
  if (config.empty()) {
    GetDebug()->Debug("No mod config text file found in %s/data/mods", archive.c_str());
    return;
  }
  AddMod(config, ArchiveListName(archive) + "/");
}

std::string APP_ModSupport::CheckZIPMod(const std::string& archive) const {
  ZZIP_DIR* dir = PlatformUtils::OpenArchive(archive);
  if (dir == nullptr) return std::string();
  std::string found;
  ZZIP_DIRENT entry;
  while (found.empty() && zzip_dir_read(dir, &entry)) {
    if (entry.d_name == nullptr) continue;
    const std::string name = entry.d_name;
    if (strncasecmp(name.c_str(), kInstallModFolder, std::strlen(kInstallModFolder)) == 0 &&
        name.size() >= 4 && name.compare(name.size() - 4, 4, ".txt") == 0) {
      found = name;
    }
  }
  zzip_dir_close(dir);
  return found.empty() ? found : ArchiveListName(archive) + "/" + found;
}

void APP_ModSupport::AddDisabledName(const std::string& name) {
  const std::string kept = StatusName(name);
  if (!kept.empty() && !Contains(disabled_, kept)) disabled_.push_back(kept);
}

// A mod is on unless the player switched its name off.
bool APP_ModSupport::CheckEnabled(const std::string& name) const {
  return !Contains(disabled_, StatusName(name));
}

bool APP_ModSupport::SaveModStatus() const {
  const std::string path = StatusPath();
  if (path.empty()) return false;
  // Each name is a value under a numbered key: a key would lose a leading
  // "/" and split at "=", and the writer quotes a value that would not read
  // back the same, so any name comes back whole.
  IniLoader ini;
  ini.SetSectionName(kStatusSection);
  int32_t number = 0;
  for (const std::string& name : disabled_) {
    if (name.empty()) continue;
    // Wrapped in quotes, which the entry strips again: a name that itself
    // begins with a quote stays whole.
    ini.AddEntry("mod" + std::to_string(++number), "\"" + name + "\"");
  }
  return ini.SaveAsFile(path);
}

void APP_ModSupport::LoadDLC() {
  packs_.clear();
  IniLoader ini;
  ini.LoadSection("dlc", kPackFile);
  for (const auto& entry : ini.GetEntries()) {
    CSV row;
    row.Initialise(entry->value.c_str(), ',');
    const std::string pack = row.GetNextString();
    if (!pack.empty()) packs_.push_back(pack);
  }
}

void APP_ModSupport::AddFiles(GFileList* list, const char* pattern) const {
  if (list == nullptr || pattern == nullptr) return;
  for (const std::string& folder : ModFolders) list->AddFiles(folder + "/" + pattern);
}

void APP_ModSupport::AddDirectories(GFileList* list, const char* pattern) const {
  if (list == nullptr || pattern == nullptr) return;
  for (const std::string& folder : ModFolders) list->AddDirectories(folder + "/" + pattern);
}

void APP_ModSupport::DropFile(const std::string& path) {
  GetDebug()->Debug("User Dropped file: %s", path.c_str());
  // The worker may be reading the folder list.
  if (SIM_GetThreadManager()->IsThreadRunning()) {
    pendingDrops_.push_back(path);
    return;
  }
  ImportDrop(path);
}

void APP_ModSupport::ImportPendingDrops() {
  if (pendingDrops_.empty() || SIM_GetThreadManager()->IsThreadRunning()) return;
  std::vector<std::string> drops;
  drops.swap(pendingDrops_);
  for (const std::string& path : drops) ImportDrop(path);
}

std::string APP_ModSupport::UserModFolder() {
  const std::string user = GetSettings()->UserFolder();
  return user.empty() ? user : user + "/mods";
}

std::string APP_ModSupport::StatusPath() {
  const std::string user = GetSettings()->UserFolder();
  return user.empty() ? user : user + "/" + kStatusFile;
}

void APP_ModSupport::AddMod(const std::string& configPath, const std::string& folderPrefix) {
  IniLoader ini;
  ini.LoadSection("config", configPath);
  const std::string name = ini.GetValue("name");
  const std::string path = ini.GetValue("path");
  // An archive's mod names a folder inside it; one that climbs out or starts
  // from the top would have every reader trust a folder of the disk.
  if (!folderPrefix.empty() && !GFile::IsContainedPath(path)) {
    GetDebug()->Debug("Mod %s refused: its path \"%s\" leaves the archive", configPath.c_str(),
                      path.c_str());
    return;
  }
  ModConfigFiles.push_back(configPath);
  if (!CheckEnabled(name)) return;
  const std::string folder = folderPrefix + path;
  ModFolders.push_back(folder);
  // An empty folder is the install folder itself, whose pictures are the
  // game's own (and "/data/bitmaps" would be the file system's).
  if (!folder.empty()) GEngine::GetEngine()->AddBitmapDirectories(folder + "/data/bitmaps");
  enabled_.push_back(name);
}

void APP_ModSupport::ImportDrop(const std::string& path) {
  if (HotAddMod(path)) return;
  char text[kImportBoxBytes];
  const int written =
      std::snprintf(text, sizeof(text), "Importing vqmod %s failed", BaseName(path).c_str());
  const size_t length =
      written < 0 ? 0 : Utf8CutLength(text, static_cast<size_t>(written), sizeof(text) - 1);
  PlatformUtils::MessageBox(PlatformUtils::ICON_WARNING, "Importing mod failed",
                            std::string(text, length), "OK", "");
}

// Written whole beside the old copy and renamed over it, so a failed read
// or write leaves no half archive and the old copy as it was.
bool APP_ModSupport::CopyIntoModFolder(const std::string& source, const std::string& target) const {
  MakeFolderPath(DirName(target).c_str(), nullptr);
  FILE* in = std::fopen(source.c_str(), "rb");
  if (in == nullptr) return false;
  GAtomicWriter out;
  bool copied = out.Open(target);
  std::vector<char> block(kCopyBlockBytes);
  while (copied) {
    const size_t got = std::fread(block.data(), 1, block.size(), in);
    if (got > 0) copied = out.Append(block.data(), got);
    if (got < block.size()) {
      if (std::ferror(in)) copied = false;
      break;
    }
  }
  std::fclose(in);
  if (!copied) {
    out.Abort();
    return false;
  }
  return out.Commit();
}

APP_ModSupport* APP_GetModSupport() {
  if (!gModSupport) gModSupport.reset(new APP_ModSupport());
  return gModSupport.get();
}

void APP_ReleaseModSupport() { gModSupport.reset(); }

void APP_InitModSupport() { APP_GetModSupport(); }

std::vector<std::string> APP_ModSettings::ModFolders() const {
  return APP_GetModSupport()->ModFolders;
}

bool APP_ModSettings::IsModEnabled(const std::string& name) const {
  return APP_GetModSupport()->IsEnabled(name);
}
