/*
 * Builds a sine tone sample by sample and encodes samples as Ogg Vorbis. OggTone chains the two
 * steps and gives both the same channel count and rate, which the encoder cannot tell from the
 * bare samples.
 */
#include "SoundTones.h"

#include <cmath>

#include "OggVorbisWriter.h"

namespace testsupport {

namespace {

// Fixed, so a file made twice is the same file.
const int32_t kStreamSerial = 0x56454c4d;

}  // namespace

std::vector<int16_t> SineTone(double seconds, int32_t channels, int32_t rate, double hz,
                              double amplitude) {
  const int64_t frames = std::llround(seconds * rate);
  std::vector<int16_t> samples;
  samples.reserve(size_t(frames * channels));
  const double step = 2.0 * M_PI * hz / rate;
  for (int64_t i = 0; i < frames; ++i) {
    // An amplitude of 0.5 peaks at about 16384; above 1 the value could leave the 16-bit range.
    const auto value = int16_t(std::lround(std::sin(step * double(i)) * amplitude * 32767.0));
    for (int32_t c = 0; c < channels; ++c) samples.push_back(value);
  }
  return samples;
}

std::string EncodeOggVorbis(const std::vector<int16_t>& samples, int32_t channels, int32_t rate) {
  return oggwriter::Encode16(samples, channels, rate, kStreamSerial);
}

std::string OggTone(double seconds, int32_t channels, int32_t rate, double hz, double amplitude) {
  return EncodeOggVorbis(SineTone(seconds, channels, rate, hz, amplitude), channels, rate);
}

}  // namespace testsupport
