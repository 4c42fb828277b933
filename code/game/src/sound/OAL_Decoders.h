// The sound kit's decoders: RIFF WAVE and Ogg Vorbis read whole from memory
// or a little at a time from a file. Only OAL_SoundKit.cpp uses them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct PcmFormat {
  int32_t channels = 0;
  int32_t rate = 0;
  int32_t bits = 16;
  int32_t FrameBytes() const { return channels * (bits / 8); }
};

// Bytes for the WAVE header reader, from memory or from a file.
class ByteInput {
 public:
  virtual ~ByteInput() = default;
  // Up to `bytes` bytes; fewer only at the end.
  virtual size_t Read(void* to, size_t bytes) = 0;
  // False when fewer than `bytes` bytes are left.
  virtual bool Skip(uint64_t bytes) = 0;
};

class MemoryInput : public ByteInput {
 public:
  MemoryInput(const unsigned char* data, size_t size) : data_(data), size_(size) {}
  size_t Read(void* to, size_t bytes) override;
  bool Skip(uint64_t bytes) override;
  size_t Position() const { return at_; }

 private:
  const unsigned char* data_;
  size_t size_;
  size_t at_ = 0;
};

// Reads a RIFF WAVE header up to the start of its "data" chunk: PCM (format
// 1) of 8 or 16 bits, mono or stereo. Chunks other than "fmt " and "data" are
// skipped, each padded to an even length.
bool ReadWaveHeader(ByteInput& in, PcmFormat* format, uint32_t* dataBytes);

// An Ogg Vorbis held in memory, decoded whole into 16-bit samples.
bool DecodeOgg(const unsigned char* data, size_t size, PcmFormat* format, std::vector<char>* pcm);

class StreamDecoder {
 public:
  virtual ~StreamDecoder() = default;
  // Up to `bytes` decoded bytes; 0 at the end (or when the data breaks off).
  virtual size_t Read(char* to, size_t bytes) = 0;
  // Back to the first sample; false when the file cannot go back.
  virtual bool Rewind() = 0;
  const PcmFormat& Format() const { return format_; }

 protected:
  PcmFormat format_;
};

// A decoder for the file at `path`, read as `format` (an eOAL_SampleFormat);
// null when it cannot be opened or read.
std::unique_ptr<StreamDecoder> OpenStreamDecoder(const std::string& path, int32_t format);
