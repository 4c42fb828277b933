#include "GBufferedFile.h"

#include "GDebugEngine.h"
#include "PlatformUtils.h"
#include "ZipLibrary.h"

#include <sys/stat.h>

#include <cstdio>
#include <new>

namespace {

struct ZipFileCloser {
  void operator()(ZZIP_FILE* file) const { zzip_fclose(file); }
};
using ZipFileHandle = std::unique_ptr<ZZIP_FILE, ZipFileCloser>;

// The length of an open file in bytes, or -1 when it is not a readable
// file (a folder, for example). An archive member's length comes from the
// archive's table, so it is not inflated twice.
int64_t LengthOf(ZZIP_FILE* file) {
  if (zzip_file_real(file)) {
    struct stat info;
    if (fstat(zzip_realfd(file), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return info.st_size;
  }
  ZZIP_STAT info;
  if (zzip_file_stat(file, &info) != 0) return -1;
  // Sizes from 2 GiB on wrap round in zziplib's int field.
  return info.st_size < 0 ? static_cast<int64_t>(GBufferedFile::MAX_FILE_SIZE) + 1 : info.st_size;
}

template <typename Byte>
bool ReadWholeInto(const std::string& path, std::vector<Byte>* bytes, bool* opened) {
  ZipFileHandle file(PlatformUtils::OpenFileZIP(path.c_str(), "rb"));
  if (opened) *opened = file != nullptr;
  if (!file) return false;
  const int64_t length = LengthOf(file.get());
  if (length < 0 || length > GBufferedFile::MAX_FILE_SIZE) return false;
  if (!zzip_file_real(file.get()) && length > GBufferedFile::kMaxArchiveMemberBytes) return false;
  bytes->resize(static_cast<size_t>(length));
  int64_t done = 0;
  while (done < length) {
    const zzip_ssize_t got =
        zzip_read(file.get(), bytes->data() + done, static_cast<size_t>(length - done));
    if (got <= 0) break;
    done += got;
  }
  return done == length;
}

}  // namespace

bool GBufferedFile::ReadWhole(const std::string& path, std::vector<char>* bytes, bool* opened) {
  return ReadWholeInto(path, bytes, opened);
}

bool GBufferedFile::ReadWhole(const std::string& path, std::vector<uint8_t>* bytes, bool* opened) {
  return ReadWholeInto(path, bytes, opened);
}

GBufferedFile::GBufferedFile() = default;

GBufferedFile::~GBufferedFile() = default;

bool GBufferedFile::Load(const char* path) {
  // Whatever an earlier load left goes first; until the file has been read
  // whole the object stands empty and at its end.
  buffer_.reset();
  cursor_ = nullptr;
  position_ = 0;
  size_ = 0;
  end = true;

  if (path == nullptr) {
    GetDebug()->Error("GBufferedFile invalid file path");
    return false;
  }
  ZipFileHandle file(PlatformUtils::OpenFileZIP(path, "rb"));
  int64_t length = file ? LengthOf(file.get()) : -1;
  if (length < 0) {
    char message[MESSAGE_BUFFER_SIZE];
    snprintf(message, sizeof(message), "GBufferedFile failed to open file [%s]", path);
    GetDebug()->Debug("%s", message);
    return false;
  }
  if (!zzip_file_real(file.get()) && length > kMaxArchiveMemberBytes) {
    GetDebug()->Error("GBufferedFile archive member declares more than %d MiB [%s]",
                      kMaxArchiveMemberBytes >> 20, path);
    return false;
  }
  if (length > MAX_FILE_SIZE) {
    GetDebug()->Error("GBufferedFile File size > 1 gig");
    return false;
  }

  // One spare byte, so an empty file still has a buffer of its own.
  std::unique_ptr<char[]> data(new (std::nothrow) char[length + 1]);
  if (!data) {
    GetDebug()->Error("Failed to allocate GBufferedFile data");
    return false;
  }
  int64_t done = 0;
  while (done < length) {
    zzip_ssize_t got = zzip_read(file.get(), data.get() + done, length - done);
    if (got <= 0) break;
    done += got;
  }
  if (done != length) {
    // A short read would hand out part of the file as if it were all of it.
    GetDebug()->Error("GBufferedFile failed to read file [%s]", path);
    return false;
  }

  buffer_ = std::move(data);
  cursor_ = buffer_.get();
  position_ = 0;
  size_ = static_cast<int32_t>(length);
  end = false;
  return true;
}

void GBufferedFile::FGets(char* buffer, int length) {
  if (size_ == 0 || end) {
    end = true;
    if (buffer != nullptr && length > 0) buffer[0] = '\0';
    return;
  }
  int copied = 0;
  int limit = (buffer != nullptr && length > 0) ? length - 1 : 0;
  const char* data = buffer_.get();
  while (position_ < size_) {
    char c = data[position_];
    if (c == '\n') {
      ++position_;
      break;
    }
    if (c == '\r' && position_ + 1 < size_ && data[position_ + 1] == '\n') {
      position_ += 2;
      break;
    }
    // Past the buffer's room the line is still consumed, just not copied.
    if (copied < limit) buffer[copied++] = c;
    ++position_;
  }
  if (buffer != nullptr && length > 0) buffer[copied] = '\0';
  cursor_ = data + position_;
  if (position_ >= size_) end = true;
}
