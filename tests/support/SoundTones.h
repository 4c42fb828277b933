// Sounds made by the tests and benchmarks themselves: a sine tone as 16-bit
// samples, and those samples encoded as Ogg Vorbis by our encoder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// `seconds` of a sine tone at `hz`, interleaved over the channels (the same
// on each), at `amplitude` of full scale (0..1).
std::vector<int16_t> SineTone(double seconds, int32_t channels, int32_t rate, double hz,
                              double amplitude);

// The interleaved samples as a complete Ogg Vorbis file; the same input
// always gives the same bytes.
std::string EncodeOggVorbis(const std::vector<int16_t>& samples, int32_t channels, int32_t rate);

// A tone made and encoded in one go.
std::string OggTone(double seconds, int32_t channels, int32_t rate = 44100, double hz = 440.0,
                    double amplitude = 0.5);

}  // namespace testsupport
