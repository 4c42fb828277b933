/*
 * Turns interleaved float samples into a complete Ogg Vorbis stream held in memory. Encode writes
 * the three header packets, then feeds blocks through libvorbis analysis and collects each page as
 * libogg finishes it. Encode16 only rescales its input and hands it on. No state outlives a call,
 * and the caller's serial goes straight into the stream.
 */
#include "OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace oggwriter {

namespace {

// Samples handed to the encoder at a time.
const int kBlockFrames = 1024;

void AppendPage(const ogg_page& page, std::string* out) {
  out->append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
  out->append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}

}  // namespace

std::string Encode(const std::vector<float>& samples, int32_t channels, int32_t rate,
                   int32_t serial, float quality) {
  if (channels < 1 || rate < 1) return std::string();
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    return std::string();
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);

  std::string out;
  ogg_page page;
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  // Vorbis decoders need these three packets first and in this order: identification, comments,
  // codebooks.
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  // The audio starts on a page of its own.
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, &out);

  // Division drops an incomplete last frame: 7 stereo samples give 3 frames.
  const size_t frames = samples.size() / size_t(channels);
  size_t done = 0;
  bool ended = false;
  while (!ended) {
    // 2500 frames arrive as 1024, 1024, 452 and then 0, and that last pass marks the end.
    const int count = int(std::min<size_t>(kBlockFrames, frames - done));
    // Zero frames tells the encoder the input has ended.
    float** buffer = vorbis_analysis_buffer(&dsp, count);
    for (int i = 0; i < count; ++i)
      for (int32_t c = 0; c < channels; ++c)
        buffer[c][i] = samples[(done + size_t(i)) * size_t(channels) + size_t(c)];
    vorbis_analysis_wrote(&dsp, count);
    done += size_t(count);

    // One write may yield no block or several, since the encoder buffers input across calls, so
    // drain it before writing more.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(page, &out);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    // Stops the loop if the end-of-input pass gave no end-of-stream page; otherwise it would keep
    // submitting zero frames.
    if (count == 0 && !ended) {
      while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, &out);
      ended = true;
    }
  }

  // The info goes last because the dsp state refers to it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

std::string Encode16(const std::vector<int16_t>& samples, int32_t channels, int32_t rate,
                     int32_t serial, float quality) {
  std::vector<float> scaled(samples.size());
  // Maps -32768 to exactly -1.0 and 32767 to just under 1.0.
  for (size_t i = 0; i < samples.size(); ++i) scaled[i] = float(samples[i]) / 32768.0f;
  return Encode(scaled, channels, rate, serial, quality);
}

}  // namespace oggwriter
