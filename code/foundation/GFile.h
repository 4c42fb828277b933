// Files wherever they lie: tests, sizes and deletion on disk (with the letter
// case corrected) or as members of a mod archive; whole-file reads; and the
// one safe way the game writes a file, through a temporary file renamed into
// place.
#pragma once

#include <cstddef>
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
  // "base.extension" when no such file exists, else the first of
  // "base(1).extension", "base(2).extension" ... that does not.
  static std::string GetSafeFilename(const std::string& base, const std::string& extension);

  // Names that content and mods give stay inside the folder they are read
  // from: true when the path is relative (it starts with neither "/" nor a
  // backslash) and none of its parts, between either separator, is "..".
  static bool IsContainedPath(const std::string& path);
  // True when the path lies inside the folder: it begins with the folder (a
  // trailing separator aside) and a separator, and what follows is
  // contained as above. An empty folder, or the root alone, holds nothing.
  static bool IsInsideFolder(const std::string& path, const std::string& folder);

  // The whole disk file (case-corrected path) into bytes. False when it
  // cannot be read (a folder cannot); `missing`, when given, tells whether
  // it simply does not exist. Archive members are read by GBufferedFile.
  static bool ReadWholeFile(const std::string& path, std::string* bytes, bool* missing);
  // Replaces the disk file (case-corrected path) with the bytes, the safe
  // way GAtomicWriter describes. False when any step fails; the old file is
  // then left exactly as it was and no temporary file stays behind.
  static bool WriteAtomically(const std::string& path, const std::string& bytes);
};

// A file written whole or not at all: the bytes go to a new temporary file
// beside the target ("<target>.tmp<pid>-<n>"), which Commit flushes to disk
// and renames over the target, so a crash or a full disk never leaves half a
// save or half an options file. The target's letter case is corrected first.
//
// Open also removes what earlier writes of the same target left behind when
// their process died (was killed, or lost power) before renaming: a
// temporary whose process is gone, or one carrying this process's id that no
// writer of this process holds (a dead process that had the same id). A
// temporary of a writer still running, in this process or another, stays.
class GAtomicWriter {
 public:
  GAtomicWriter() = default;
  // Without Commit the temporary goes and the target stays as it was.
  ~GAtomicWriter();
  GAtomicWriter(const GAtomicWriter&) = delete;
  GAtomicWriter& operator=(const GAtomicWriter&) = delete;

  // Starts the temporary file for the target (abandoning any earlier one of
  // this writer). False, with a debug line, when it cannot be made.
  bool Open(const std::string& path);
  // Adds bytes to the temporary file. False once any write has failed; what
  // comes after is ignored, and Commit then fails.
  bool Append(const void* data, std::size_t size);
  bool Append(const std::string& bytes);
  // Flushes the temporary file to disk and renames it over the target. False
  // (with a debug line) when anything failed on the way: the temporary is
  // removed and the target left as it was. The writer is closed either way.
  bool Commit();
  // Removes the temporary file; the target is left as it was.
  void Abort();

  bool IsOpen() const { return fd_ >= 0; }
  // The case-corrected target ("" before Open).
  const std::string& Target() const { return target_; }
  // Why the first step that failed did, in the system's words ("No space
  // left on device"); "" while nothing has failed since Open.
  const std::string& Failure() const { return failure_; }

 private:
  void Fail(const char* step);
  void Forget();

  std::string target_;
  std::string temp_;
  std::string failure_;
  int fd_ = -1;
  bool failed_ = false;
};
