// Wildcard listings of folders on disk and of folders inside mod archives.
#pragma once

#include <string>
#include <vector>

class GFileList {
 public:
  GFileList() = default;
  ~GFileList() = default;

  // Appends the files matching the pattern ("folder/mask", shell wildcards,
  // any letter case). Hidden entries and folders are left out; a pattern
  // that runs through an archive lists the archive's members in that inner
  // folder too (not deeper ones, and none at the archive's top level).
  void AddFiles(const std::string& pattern);
  // Appends the folders matching the pattern (split at its first "*").
  void AddDirectories(const std::string& pattern);
  // Empties the names; the full-path choice stays.
  void Clear();
  // One of the names chosen with the C library generator; "" when empty.
  std::string GetRandom() const;

  // The entries found, in the order found; not sorted, duplicates kept.
  std::vector<std::string> names;

 private:
  // Put before every entry; empty unless full paths are asked for.
  std::string prefix_;

 public:
  // When true, every scan sets the prefix so that entries come out as
  // usable paths.
  bool fullPaths = false;
};
