// Tests, sizes and deletion of files wherever they lie: on disk (with the
// letter case corrected) or as members of a mod archive.
#pragma once

#include <cstdint>
#include <string>

class GFile {
 public:
  // True when the file or folder exists; for an archive path, when the
  // archive holds the member (any letter case).
  static bool FileExists(const std::string& path);
  static bool IsDirectory(const std::string& path);
  // Bytes in the file; -1 for a missing disk file, 0 for a missing member
  // or an archive that cannot be opened.
  static int32_t GetFileLength(const std::string& path);
  // Removes one disk file; trouble goes to the debug log only.
  static void Delete(const std::string& path);
  // Removes the folder with its files and subfolders. Entries whose name
  // begins with "." are left alone, so a folder holding one stays and the
  // answer is false. Symbolic links are removed as files; what they point
  // to is never touched.
  static bool DeleteDirectory(const std::string& path);
  // Removes every file directly in the folder (a text ending in "/");
  // subfolders and hidden files stay.
  static void EmptyThisDirectory(const std::string& folder);
};
