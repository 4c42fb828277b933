// Our reader of DirectDraw Surface files: the header, the pixel formats the
// game's art uses, and where each mip level's bytes lie. It decodes nothing:
// S3TC levels go to the driver as stored, the others are plain rows.
// Every offset is checked against the buffer, so a short or lying file is
// refused and nothing past its end is ever read.
#pragma once

#include <cstddef>
#include <cstdint>

namespace DDSReader {

// GL's enums for the formats, kept as numbers so no GL header comes along.
constexpr uint32_t kGLCompressedDXT1 = 0x83F1;  // RGBA S3TC DXT1
constexpr uint32_t kGLCompressedDXT3 = 0x83F2;
constexpr uint32_t kGLCompressedDXT5 = 0x83F3;
constexpr uint32_t kGLBGR = 0x80E0;
constexpr uint32_t kGLBGRA = 0x80E1;
constexpr uint32_t kGLLuminanceAlpha = 0x190A;

// The magic and the header together; level 0 starts here.
constexpr size_t kHeaderBytes = 128;
// More levels than a 32-bit size can halve through are refused.
constexpr uint32_t kMaxLevels = 32;

enum Result { RESULT_OK = 0, RESULT_BAD_FILE, RESULT_UNKNOWN_FORMAT };

// Whether a GL format from GetTexture is one of the three S3TC ones.
bool IsCompressed(uint32_t glFormat);

// Level 0 of the file: its bytes (pointing into `data`), their size, the
// GL pixel format, the size in pixels and the number of levels (1 without
// mip levels). Every level the count promises lies inside the buffer, or the
// file is bad. A pixel format other than the six read is unknown.
Result GetTexture(const void* data, size_t length, const uint8_t** level0, uint32_t* level0Bytes,
                  uint32_t* glFormat, uint32_t* width, uint32_t* height, uint32_t* levels);

// Level `level` (0 .. levels - 1) of a file GetTexture accepted.
Result GetMipMapTexture(const void* data, size_t length, uint32_t level, const uint8_t** bytes,
                        uint32_t* size, uint32_t* width, uint32_t* height);

}  // namespace DDSReader
