// The mods: which exist (folders described in the install folder's
// "data/mods", and ".zip"/".vqmod" archives there and in the user's mods
// folder), which of them the player has switched off ("mod_status.ini" in
// the user folder), and the enabled mods' folders that every data reader,
// the sounds and the textures look into after the game's own. Also the
// add-on packs of "data/dlc.txt", and archives dropped on the window.
//
// Main thread only. The worker reads the folder list (through the settings)
// while it loads a game, so nothing changes the lists while a job runs: the
// mods screen is never open then, and a drop waits for the job's end.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "GSettings.h"

class GFileList;

class APP_ModSupport {
 public:
  // A name read from or written to "mod_status.ini" keeps at most this many
  // bytes (cut at a character boundary).
  static constexpr size_t kModNameBytes = 255;
  // A dropped archive is copied in blocks of this size.
  static constexpr size_t kCopyBlockBytes = 8192;
  // The import box's text holds at most this many bytes.
  static constexpr size_t kImportBoxBytes = 512;
  static constexpr const char* kStatusFile = "mod_status.ini";
  // The status file's section: each name switched off is the value of a
  // numbered key ("mod1 = name"). Older files listed the names as the keys
  // of "config"; they are still read.
  static constexpr const char* kStatusSection = "disabled";
  static constexpr const char* kOldStatusSection = "config";
  static constexpr const char* kPackFile = "data/dlc.txt";
  // Where the install folder keeps its mods' descriptions and archives.
  static constexpr const char* kInstallModFolder = "data/mods";

  // Scans the mods (see Refresh). Build it on the main thread once the
  // engine knows the game's own texture folders.
  APP_ModSupport();
  virtual ~APP_ModSupport();
  APP_ModSupport(const APP_ModSupport&) = delete;
  APP_ModSupport& operator=(const APP_ModSupport&) = delete;

  // True when a mod of exactly this name was found and is enabled.
  bool IsEnabled(const std::string& name) const;
  // True when the name is one of the add-on packs of "data/dlc.txt".
  bool IsDLC(const std::string& name) const;
  // Switch a mod on or off by name: "mod_status.ini" is written and the
  // mods scanned again. Enabling a name that is not off does nothing.
  void EnableMod(const std::string& name);
  void DisableMod(const std::string& name);
  // Scans the mods again and drops the slider definitions, which are read
  // again with the new mods' copies. Only while no game is loaded: a game's
  // policies point at those definitions.
  void Refresh();

  // Imports a dropped file: an archive named ".zip" or ".vqmod" (any case)
  // holding a description file is copied into the user's mods folder and
  // listed at once. False, with the debug line "not a proper mod zip: ...",
  // for anything else and when the copy cannot be made.
  bool HotAddMod(const std::string& path);

  // The scan: empties every list, reads the disabled names, then lists the
  // mods on disk, the install folder's archives and the user's archives.
  void LoadSubFolders();
  // Lists one archive's mod (skipped with a debug line when it holds no
  // description file, and refused with one when its "path" is absolute or
  // climbs out with "..").
  void AddZIPMod(const std::string& archive);
  // The archive's description file as a path through the archive; empty when
  // it has none or cannot be opened.
  std::string CheckZIPMod(const std::string& archive) const;
  // False when the name is switched off.
  bool CheckEnabled(const std::string& name) const;
  // Writes "mod_status.ini" (safely, through a temporary file); false when
  // it could not be written.
  bool SaveModStatus() const;
  // Reads the pack names of "data/dlc.txt".
  void LoadDLC();

  // Add every file, or folder, matching the pattern under each mod folder.
  void AddFiles(GFileList* list, const char* pattern) const;
  void AddDirectories(GFileList* list, const char* pattern) const;

  // The drop row of the window's events: a debug line, then the import, and
  // the "Importing mod failed" box when it fails. While a job runs on the
  // worker the file is kept, and imported by the first ImportPendingDrops
  // after the job has ended.
  void DropFile(const std::string& path);
  // Once a frame: imports the kept drops, in the order they came, when no
  // job runs.
  void ImportPendingDrops();
  size_t GetPendingDropCount() const { return pendingDrops_.size(); }

  const std::vector<std::string>& GetDisabledNames() const { return disabled_; }
  const std::vector<std::string>& GetEnabledNames() const { return enabled_; }
  const std::vector<std::string>& GetPackNames() const { return packs_; }

  // The user's mods folder: the user folder + "/mods"; empty without one.
  static std::string UserModFolder();
  // "mod_status.ini" in the user folder; empty without one.
  static std::string StatusPath();

  // The enabled mods' folders in load order: mods on disk, then the install
  // folder's archives (".zip" before ".vqmod"), then the user's (the same).
  // An archive mod's folder is the archive's path, "/" and its "path".
  std::vector<std::string> ModFolders;
  // The description file of every mod found, enabled or not.
  std::vector<std::string> ModConfigFiles;

 private:
  // Lists the mod of one description file; its folder is the prefix (the
  // archive's path and "/", or nothing for a mod on disk) and its "path".
  void AddMod(const std::string& configPath, const std::string& folderPrefix);
  void ImportDrop(const std::string& path);
  // A name read from the status file joins the names switched off, once.
  void AddDisabledName(const std::string& name);
  // Copies the dropped file over the target; false on any failure.
  bool CopyIntoModFolder(const std::string& source, const std::string& target) const;

  std::vector<std::string> disabled_;
  std::vector<std::string> enabled_;
  std::vector<std::string> packs_;
  std::vector<std::string> pendingDrops_;
};

// The single mod support, built on first use.
APP_ModSupport* APP_GetModSupport();
// Lets the mod support go (the shell's shut-down, and tests that want the
// next APP_GetModSupport to build and scan afresh).
void APP_ReleaseModSupport();
// Start-up: builds the mod support on the main thread. Called after the
// engine's texture folders hold "data/bitmaps" (so the game's pictures are
// found before any mod's) and before the first game mode.
void APP_InitModSupport();

// The settings' answers about mods, from the mod support. The shell's
// settings derive from it; the worker gets copies, never the lists
// themselves.
class APP_ModSettings : public GSettings {
 public:
  std::vector<std::string> ModFolders() const override;
  bool IsModEnabled(const std::string& name) const override;
};
