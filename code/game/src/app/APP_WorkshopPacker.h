// Packs a mod's folder into one ".pak" file (with a description file for
// the mod support) and unpacks such a file into a folder. Made for sharing
// mods; nothing in the game calls it yet.
//
// A ".pak" is a list of entry names followed by each entry's bytes, every
// number a 32-bit signed little-endian integer:
//   N, then N times (L, L bytes of name), then N times (S, S bytes of file)
// Names are paths relative to the packed folder, "/" between folders; the
// last entry is the mod's description, "data/mods/<path>.txt".
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class GAtomicWriter;

class APP_WorkshopPacker {
 public:
  // Entry names are shorter than this many bytes.
  static constexpr int32_t kNameLimit = 2048;
  // Files are copied in blocks of this size.
  static constexpr size_t kBlockBytes = 8192;

  APP_WorkshopPacker();
  virtual ~APP_WorkshopPacker();
  APP_WorkshopPacker(const APP_WorkshopPacker&) = delete;
  APP_WorkshopPacker& operator=(const APP_WorkshopPacker&) = delete;

  // Packs the folder `path` (relative to the install folder; no ".." step)
  // into "<user folder>/_temp/<path>.pak", after writing its description
  // "data/mods/<path>.txt". Returns the ".pak" path, or "" when anything
  // failed (no ".pak" is left then).
  std::string PackFolder(const std::string& path, const std::string& name,
                         const std::string& description, const std::string& author);
  // Unpacks the ".pak" below the destination ("" is the working folder).
  // False, reported with "Failed to unpack ...", when the file cannot be
  // read, a name would leave the destination, or the file ends early.
  bool UnPackFile(const std::string& pak, const std::string& destination);

 private:
  struct Entry {
    std::string name;    // as written in the ".pak"
    std::string source;  // where packing reads it
  };

  // Every file of the folder and its subfolders.
  void BuildFileList();
  void AddFilesInFolder(const std::string& relative);
  bool WriteFileList(std::string* out) const;
  // Sets `missing` (after reporting it) when a listed file cannot be read.
  bool WriteFileData(GAtomicWriter* out, bool* missing) const;
  bool ReadInFileList();
  bool UnpackFiles();
  // One number of the ".pak"; false when the file ends first.
  bool ReadNumber(int32_t* value);

  std::vector<Entry> files_;
  std::string folder_;
  // The ".pak" being read, and the bytes of it not read yet.
  std::FILE* in_ = nullptr;
  int64_t left_ = 0;
};

// The single packer, built on first use.
APP_WorkshopPacker* APP_GetWorkshopPacker();
