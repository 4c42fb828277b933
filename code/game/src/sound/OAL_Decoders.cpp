/*
 * Turns WAVE and Ogg Vorbis data into mono or stereo PCM, whole from memory or in pieces from a
 * file. One WAVE header parser serves both cases through ByteInput and leaves the input at the
 * first sample byte. Both Ogg paths read through ReadOgg on top of libvorbisfile.
 * OpenStreamDecoder hands out a decoder only after its Open succeeded, so Read and Rewind rely on
 * an open file and a checked format.
 */
#include "OAL_Decoders.h"

#include "OAL_SoundKit.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// OpenAL's core formats are mono and stereo only.
bool IsPlayableLayout(int32_t channels) { return channels == 1 || channels == 2; }

// A decoded sound larger than this is refused rather than grown without end.
constexpr size_t kMaxDecodedBytes = size_t(1) << 30;
// What a decoder reserves up front at most, whatever the file claims.
constexpr size_t kMaxReserveBytes = size_t(32) << 20;

uint16_t Le16(const unsigned char* at) { return uint16_t(at[0] | (at[1] << 8)); }
// Builds the value low byte first on any machine: 44 AC 00 00 gives 0xAC44, or 44100. Each byte is
// widened before its shift, since a high byte shifted by 24 would not fit a signed int.
uint32_t Le32(const unsigned char* at) {
  return uint32_t(at[0]) | (uint32_t(at[1]) << 8) | (uint32_t(at[2]) << 16) |
         (uint32_t(at[3]) << 24);
}

// Borrows the file; WaveStreamDecoder opens and closes it.
class FileInput : public ByteInput {
 public:
  explicit FileInput(FILE* file) : file_(file) {}
  size_t Read(void* to, size_t bytes) override { return std::fread(to, 1, bytes, file_); }
  bool Skip(uint64_t bytes) override {
    // Skipping past the end of a file succeeds; the next read then finds
    // nothing, which fails the header just the same.
    return bytes <= uint64_t(INT64_MAX) && fseeko(file_, off_t(bytes), SEEK_CUR) == 0;
  }

 private:
  FILE* file_;
};

// libvorbisfile reads an Ogg held in memory through these.
struct MemoryCursor {
  const unsigned char* data;
  size_t size;
  // Never beyond size, so size - at cannot wrap round.
  size_t at;
};

size_t MemoryRead(void* to, size_t size, size_t count, void* source) {
  auto* cursor = static_cast<MemoryCursor*>(source);
  if (size == 0) return 0;
  // Like fread, this hands out whole items only: with 18 bytes left and items of 4, it copies 4
  // items and leaves 2 bytes.
  const size_t items = std::min(count, (cursor->size - cursor->at) / size);
  std::memcpy(to, cursor->data + cursor->at, items * size);
  cursor->at += items * size;
  return items;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence) {
  auto* cursor = static_cast<MemoryCursor*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = ogg_int64_t(cursor->at);
  if (whence == SEEK_END) base = ogg_int64_t(cursor->size);
  const ogg_int64_t target = base + offset;
  // The end itself is a valid position, which SEEK_END with offset 0 needs. A refused seek leaves
  // the cursor where it was.
  if (target < 0 || target > ogg_int64_t(cursor->size)) return -1;
  cursor->at = size_t(target);
  return 0;
}

long MemoryTell(void* source) { return long(static_cast<MemoryCursor*>(source)->at); }

// The next decoded 16-bit bytes of an open Ogg: up to `bytes`, 0 at its end,
// -1 when the data is broken. A hole (lost pages) is stepped over.
long ReadOgg(OggVorbis_File* file, char* to, size_t bytes) {
  for (;;) {
    int section = 0;
    // The constants ask for little-endian, 16-bit, signed samples, matching the bits = 16 both
    // callers set. The count is capped because the library takes an int. It may return less than
    // asked before the end, so callers keep reading.
    const long got = ov_read(file, to, int(std::min<size_t>(bytes, INT32_MAX)), 0, 2, 1, &section);
    if (got == OV_HOLE) continue;
    return got < 0 ? -1 : got;
  }
}

// --- Stream decoders ----------------------------------------------------------

class OggStreamDecoder : public StreamDecoder {
 public:
  ~OggStreamDecoder() override {
    // file_ holds nothing usable until ov_fopen succeeds. Clearing it also closes the file,
    // including when Open refused the format afterwards.
    if (open_) ov_clear(&file_);
  }
  bool Open(const std::string& path) {
    open_ = ov_fopen(path.c_str(), &file_) == 0;
    if (!open_) return false;
    const vorbis_info* info = ov_info(&file_, -1);
    if (info == nullptr || !IsPlayableLayout(info->channels) || info->rate <= 0 ||
        info->rate > INT32_MAX) {
      return false;
    }
    format_.channels = info->channels;
    format_.rate = int32_t(info->rate);
    format_.bits = 16;
    return true;
  }
  size_t Read(char* to, size_t bytes) override {
    const long got = ReadOgg(&file_, to, bytes);
    // Broken data looks like the end here, so a looping stream starts over and another one
    // finishes.
    return got > 0 ? size_t(got) : 0;
  }
  bool Rewind() override { return ov_pcm_seek(&file_, 0) == 0; }

 private:
  OggVorbis_File file_;
  bool open_ = false;
};

class WaveStreamDecoder : public StreamDecoder {
 public:
  ~WaveStreamDecoder() override {
    if (file_ != nullptr) std::fclose(file_);
  }
  bool Open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) return false;
    FileInput in(file_);
    if (!ReadWaveHeader(in, &format_, &dataBytes_)) return false;
    // The header reader has stopped at the first sample byte, which is where Rewind returns to.
    dataStart_ = ftello(file_);
    left_ = dataBytes_;
    return dataStart_ >= 0;
  }
  size_t Read(char* to, size_t bytes) override {
    const size_t frame = size_t(format_.FrameBytes());
    // Whole frames only: in 16-bit stereo, a request for 1000 bytes with 403 left becomes 400. The
    // header check rules out a frame size of 0.
    const size_t wanted = std::min<uint64_t>(bytes, left_) / frame * frame;
    const size_t got = std::fread(to, 1, wanted, file_) / frame * frame;
    // A short read means the file holds less than its header claims, so the rest is written off
    // and later reads report the end.
    left_ = got < wanted ? 0 : left_ - got;
    return got;
  }
  bool Rewind() override {
    if (fseeko(file_, dataStart_, SEEK_SET) != 0) return false;
    left_ = dataBytes_;
    return true;
  }

 private:
  FILE* file_ = nullptr;
  uint32_t dataBytes_ = 0;
  uint64_t left_ = 0;
  off_t dataStart_ = 0;
};

bool EndsWithNoCase(const std::string& text, const char* end) {
  const size_t n = std::strlen(end);
  // Also keeps the index below from wrapping when the text is shorter than the ending.
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    const char a = text[text.size() - n + i];
    const char b = end[i];
    // The casts matter for non-ASCII names: tolower is undefined for negative char values.
    if (std::tolower(static_cast<unsigned char>(a)) != std::tolower(static_cast<unsigned char>(b)))
      return false;
  }
  return true;
}

}  // namespace

// --- Decoding ---------------------------------------------------------------

size_t MemoryInput::Read(void* to, size_t bytes) {
  const size_t n = std::min(bytes, size_ - at_);
  std::memcpy(to, data_ + at_, n);
  at_ += n;
  return n;
}

bool MemoryInput::Skip(uint64_t bytes) {
  // Compared with what is left rather than by adding to at_, which a huge size could overflow. On
  // failure the position does not move.
  if (bytes > size_ - at_) return false;
  at_ += static_cast<size_t>(bytes);
  return true;
}

// Reads a RIFF WAVE header up to the start of its "data" chunk: PCM (format
// 1) of 8 or 16 bits, mono or stereo. Chunks other than "fmt " and "data" are
// skipped, each padded to an even length.
bool ReadWaveHeader(ByteInput& in, PcmFormat* format, uint32_t* dataBytes) {
  unsigned char riff[12];
  if (in.Read(riff, sizeof(riff)) != sizeof(riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return false;
  }
  constexpr uint16_t kPcm = 1;
  constexpr uint32_t kFormatBytes = 16;
  bool haveFormat = false;
  for (;;) {
    unsigned char chunk[8];
    if (in.Read(chunk, sizeof(chunk)) != sizeof(chunk)) return false;
    const uint32_t size = Le32(chunk + 4);
    // Widened first, so an odd size of 0xFFFFFFFF pads to 0x100000000 instead of wrapping to 0. A
    // size of 5 gives 6.
    const uint64_t padded = uint64_t(size) + (size & 1u);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[kFormatBytes];
      // A longer format chunk is accepted: with 18 bytes, 16 are read here and the other 2 skipped
      // below. The minimum also keeps that subtraction from going negative.
      if (size < kFormatBytes || in.Read(fmt, sizeof(fmt)) != sizeof(fmt)) return false;
      const uint16_t tag = Le16(fmt);
      format->channels = Le16(fmt + 2);
      const uint32_t rate = Le32(fmt + 4);
      format->bits = Le16(fmt + 14);
      if (tag != kPcm || !IsPlayableLayout(format->channels) ||
          (format->bits != 8 && format->bits != 16) || rate == 0 || rate > uint32_t(INT32_MAX)) {
        return false;
      }
      format->rate = int32_t(rate);
      haveFormat = true;
      if (!in.Skip(padded - kFormatBytes)) return false;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Samples ahead of their format could not be interpreted, so this order is refused.
      if (!haveFormat) return false;
      *dataBytes = size;
      // The size is only what the header claims. The memory loader cuts it to the bytes present,
      // and the stream decoder copes through its short read.
      return true;
    } else if (!in.Skip(padded)) {
      return false;
    }
  }
}

bool DecodeOgg(const unsigned char* data, size_t size, PcmFormat* format, std::vector<char>* pcm) {
  MemoryCursor cursor{data, size, 0};
  // There is no close callback, because the memory belongs to the caller.
  const ov_callbacks callbacks = {MemoryRead, MemorySeek, nullptr, MemoryTell};
  OggVorbis_File file;
  if (ov_open_callbacks(&cursor, &file, nullptr, 0, callbacks) != 0) return false;
  const vorbis_info* info = ov_info(&file, -1);
  bool ok = info != nullptr && IsPlayableLayout(info->channels) && info->rate > 0 &&
            info->rate <= INT32_MAX;
  if (ok) {
    format->channels = info->channels;
    format->rate = int32_t(info->rate);
    format->bits = 16;
    // Used only to reserve space, so an error value or a wrong length does no harm; the loop below
    // finds the real end.
    const ogg_int64_t frames = ov_pcm_total(&file, -1);
    if (frames > 0)
      pcm->reserve(
          std::min<size_t>(size_t(frames) * size_t(format->FrameBytes()), kMaxReserveBytes));
    char chunk[16384];
    for (;;) {
      const long got = ReadOgg(&file, chunk, sizeof(chunk));
      if (got <= 0) {
        // Broken data fails the whole decode, unlike in a stream, which plays up to the break.
        ok = got == 0;
        break;
      }
      // Tested before appending, so pcm never grows past the limit. On failure it may still hold
      // the part decoded so far.
      if (pcm->size() + size_t(got) > kMaxDecodedBytes) {
        ok = false;
        break;
      }
      pcm->insert(pcm->end(), chunk, chunk + got);
    }
  }
  ov_clear(&file);
  return ok;
}

std::unique_ptr<StreamDecoder> OpenStreamDecoder(const std::string& path, int32_t format) {
  // A stream is recognised by its file name, whereas the memory loader looks at the leading bytes.
  // With neither ending the format matches no branch below and the result is null.
  if (format == eOAL_SampleFormat_Detect) {
    if (EndsWithNoCase(path, ".ogg")) format = eOAL_SampleFormat_Ogg;
    if (EndsWithNoCase(path, ".wav")) format = eOAL_SampleFormat_Wav;
  }
  if (format == eOAL_SampleFormat_Ogg) {
    auto decoder = std::make_unique<OggStreamDecoder>();
    // If Open fails, the decoder is destroyed at the end of this block and closes whatever it had
    // opened.
    if (decoder->Open(path)) return decoder;
  } else if (format == eOAL_SampleFormat_Wav) {
    auto decoder = std::make_unique<WaveStreamDecoder>();
    if (decoder->Open(path)) return decoder;
  }
  return nullptr;
}
