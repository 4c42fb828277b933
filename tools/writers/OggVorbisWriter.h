// Our Ogg Vorbis encoder, through libvorbisenc: interleaved samples in, a
// complete file out. The tests' sounds and the game's own sounds both come
// through here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace oggwriter {

// Good enough for a tone, small enough to encode quickly.
constexpr float kDefaultQuality = 0.3f;

// The interleaved samples (full scale 1.0) as a complete Ogg Vorbis file;
// the same input and serial always give the same bytes. Empty when the
// encoder refuses the channels or rate.
std::string Encode(const std::vector<float>& samples, int32_t channels, int32_t rate,
                   int32_t serial, float quality = kDefaultQuality);

// The same for 16-bit samples.
std::string Encode16(const std::vector<int16_t>& samples, int32_t channels, int32_t rate,
                     int32_t serial, float quality = kDefaultQuality);

}  // namespace oggwriter
