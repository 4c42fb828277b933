// A whole file read into memory at once and handed out line by line; the
// reader of every data table and text file, on disk or in a mod archive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GBufferedFile {
 public:
  // Files above this size are refused.
  static constexpr int32_t MAX_FILE_SIZE = 1 << 30;
  // A mod archive member that declares more than this is refused before
  // anything is reserved for it: the size comes from the archive's own
  // tables, so a tiny archive could otherwise claim a gigabyte.
  static constexpr int32_t kMaxArchiveMemberBytes = 256 << 20;
  // The open-failure report is built in a buffer of this size.
  static constexpr int32_t MESSAGE_BUFFER_SIZE = 2048;

  GBufferedFile();
  virtual ~GBufferedFile();
  GBufferedFile(const GBufferedFile&) = delete;
  GBufferedFile& operator=(const GBufferedFile&) = delete;

  // The whole file (archive paths included) into bytes, held to the same
  // limits as Load but silent: false when it cannot be opened or read
  // whole; `opened` (when given) says whether it could be opened at all.
  static bool ReadWhole(const std::string& path, std::vector<char>* bytes,
                        bool* opened = nullptr);
  static bool ReadWhole(const std::string& path, std::vector<uint8_t>* bytes,
                        bool* opened = nullptr);

  // Reads the whole file (archive paths included). On any failure the
  // object is left empty and at its end, with nothing held open.
  bool Load(const char* path);
  // Copies the next line (without its LF or CR LF; a lone CR is kept) and
  // a terminating zero, never more than length bytes in all. The rest of a
  // line too long for the buffer is skipped, so every call still answers
  // one line of the file. Sets end once the last line has been read; a
  // call at the end writes an empty line.
  void FGets(char* buffer, int length);

  int32_t GetSize() const { return size_; }

 private:
  std::unique_ptr<char[]> buffer_;
  const char* cursor_ = nullptr;
  int32_t position_ = 0;
  int32_t size_ = 0;

 public:
  // True once the last line has been read, or when loading failed; readers
  // loop while it is false.
  bool end = false;
};
