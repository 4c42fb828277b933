/*
 * Encodes premultiplied ARGB pictures as DDS, BMP, JPEG or PNG and hands back the file's bytes as
 * a string. Each writer turns an unusable picture into an empty string before touching its pixels.
 * DDS and PNG keep alpha, so their pixels pass through Unpremultiply; BMP and JPEG have none and
 * take the premultiplied colours as they stand. Mip levels are averaged before that division,
 * while the colours are still weighted by alpha.
 */
#include "ImageWriters.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>

#include "DDSWriter.h"

namespace artwriters {

namespace {

uint8_t Channel(uint32_t argb, int shift) { return uint8_t((argb >> shift) & 0xFF); }

// Shifting out the lowest byte first gives little-endian order on any host: 54 in 4 bytes becomes
// 36 00 00 00 in hex.
void PutLE(std::string* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(char((value >> (8 * i)) & 0xFF));
}

// The size check matters as much as the sides: the writers index argb by width and height without
// looking at its length again.
bool Empty(const Pixels& pixels) {
  return pixels.width < 1 || pixels.height < 1 ||
         pixels.argb.size() != size_t(pixels.width) * size_t(pixels.height);
}

// Straight RGB of every pixel laid over black: the formats without alpha
// show what the premultiplied picture shows on a black page.
std::vector<uint8_t> RgbRows(const Pixels& pixels) {
  std::vector<uint8_t> rgb(pixels.argb.size() * 3);
  for (size_t i = 0; i < pixels.argb.size(); ++i) {
    rgb[i * 3 + 0] = Channel(pixels.argb[i], 16);
    rgb[i * 3 + 1] = Channel(pixels.argb[i], 8);
    rgb[i * 3 + 2] = Channel(pixels.argb[i], 0);
  }
  return rgb;
}

// libpng calls this for each piece of output; the io pointer is the string that WritePng
// registered, which must outlive the write calls.
void AppendPng(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

}  // namespace

void Unpremultiply(uint32_t argb, uint8_t* red, uint8_t* green, uint8_t* blue, uint8_t* alpha) {
  const uint32_t a = Channel(argb, 24);
  *alpha = uint8_t(a);
  // Full transparency holds no colour to recover, and the division below would be by zero.
  if (a == 0) {
    *red = *green = *blue = 0;
    return;
  }
  // Adding a / 2 rounds to nearest: channel 64 under alpha 128 gives (16320 + 64) / 128 = 128. The
  // cap catches a channel larger than its alpha, which would overflow the byte.
  auto straight = [a](uint32_t c) {
    return uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
  };
  *red = straight(Channel(argb, 16));
  *green = straight(Channel(argb, 8));
  *blue = straight(Channel(argb, 0));
}

// Each level halves the one before, rounding down but never below 1, until both sides are 1: 5 x 3
// gives 2 x 1, then 1 x 1. The first entry is the picture itself.
std::vector<Pixels> MipChain(const Pixels& top) {
  std::vector<Pixels> chain{top};
  while (chain.back().width > 1 || chain.back().height > 1) {
    const Pixels& up = chain.back();
    Pixels down;
    down.width = std::max(1, up.width / 2);
    down.height = std::max(1, up.height / 2);
    down.argb.resize(size_t(down.width) * size_t(down.height));
    for (int32_t y = 0; y < down.height; ++y)
      for (int32_t x = 0; x < down.width; ++x) {
        uint32_t sum[4] = {0, 0, 0, 0};
        int count = 0;
        for (int32_t dy = 0; dy < 2; ++dy)
          for (int32_t dx = 0; dx < 2; ++dx) {
            // The clamp acts once a side has shrunk to 1: its only row or column is then read
            // twice, so count still reaches 4.
            const int32_t sx = std::min(up.width - 1, x * 2 + dx);
            const int32_t sy = std::min(up.height - 1, y * 2 + dy);
            const uint32_t p = up.argb[size_t(sy) * size_t(up.width) + size_t(sx)];
            for (int c = 0; c < 4; ++c) sum[c] += Channel(p, c * 8);
            ++count;
          }
        uint32_t word = 0;
        for (int c = 0; c < 4; ++c)
          word |= ((sum[c] + uint32_t(count) / 2) / uint32_t(count)) << (c * 8);
        down.argb[size_t(y) * size_t(down.width) + size_t(x)] = word;
      }
    // This may reallocate the chain and leave `up` dangling, so it must stay the last step of the
    // loop.
    chain.push_back(std::move(down));
  }
  return chain;
}

std::string WriteDds(const Pixels& pixels, bool mipmaps) {
  if (Empty(pixels)) return std::string();
  const std::vector<Pixels> chain = mipmaps ? MipChain(pixels) : std::vector<Pixels>{pixels};
  std::vector<std::string> levels;
  for (const Pixels& level : chain) {
    std::string bytes(level.argb.size() * 4, '\0');
    for (size_t i = 0; i < level.argb.size(); ++i) {
      uint8_t r, g, b, a;
      Unpremultiply(level.argb[i], &r, &g, &b, &a);
      // Blue first matches the BGRA masks in the DDS header, which put red in the third byte.
      bytes[i * 4 + 0] = char(b);
      bytes[i * 4 + 1] = char(g);
      bytes[i * 4 + 2] = char(r);
      bytes[i * 4 + 3] = char(a);
    }
    levels.push_back(std::move(bytes));
  }
  return ddswriter::Write(ddswriter::BGRA, uint32_t(pixels.width), uint32_t(pixels.height),
                          uint32_t(levels.size()), levels);
}

std::string WriteBmp(const Pixels& pixels) {
  if (Empty(pixels)) return std::string();
  // BMP rows are padded to a multiple of 4 bytes: 5 pixels need 15 and take 16.
  const uint32_t rowBytes = (uint32_t(pixels.width) * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * uint32_t(pixels.height);
  std::string out = "BM";
  PutLE(&out, 54 + imageBytes, 4);
  PutLE(&out, 0, 4);
  PutLE(&out, 54, 4);
  PutLE(&out, 40, 4);
  PutLE(&out, uint32_t(pixels.width), 4);
  PutLE(&out, uint32_t(pixels.height), 4);  // bottom-up rows
  PutLE(&out, 1, 2);
  PutLE(&out, 24, 2);
  PutLE(&out, 0, 4);
  PutLE(&out, imageBytes, 4);
  PutLE(&out, 2835, 4);
  PutLE(&out, 2835, 4);
  PutLE(&out, 0, 4);
  PutLE(&out, 0, 4);
  for (int32_t y = pixels.height - 1; y >= 0; --y) {
    std::string row(rowBytes, '\0');
    for (int32_t x = 0; x < pixels.width; ++x) {
      const uint32_t p = pixels.argb[size_t(y) * size_t(pixels.width) + size_t(x)];
      row[size_t(x) * 3 + 0] = char(Channel(p, 0));
      row[size_t(x) * 3 + 1] = char(Channel(p, 8));
      row[size_t(x) * 3 + 2] = char(Channel(p, 16));
    }
    out += row;
  }
  return out;
}

std::string WriteJpeg(const Pixels& pixels, int quality) {
  if (Empty(pixels)) return std::string();
  tjhandle handle = tjInitCompress();
  if (handle == nullptr) return std::string();
  std::vector<uint8_t> rgb = RgbRows(pixels);
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  std::string out;
  if (tjCompress2(handle, rgb.data(), pixels.width, 0, pixels.height, TJPF_RGB, &jpeg, &size,
                  TJSAMP_444, quality, TJFLAG_ACCURATEDCT) == 0)
    out.assign(reinterpret_cast<const char*>(jpeg), size);
  // TurboJPEG allocated this buffer, so its own tjFree must release it, after the copy above.
  tjFree(jpeg);
  tjDestroy(handle);
  return out;
}

std::string WritePng(const Pixels& pixels) {
  if (Empty(pixels)) return std::string();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return std::string();
  png_infop info = png_create_info_struct(png);
  std::string out;
  std::vector<uint8_t> rgba(pixels.argb.size() * 4);
  for (size_t i = 0; i < pixels.argb.size(); ++i)
    Unpremultiply(pixels.argb[i], &rgba[i * 4], &rgba[i * 4 + 1], &rgba[i * 4 + 2],
                  &rgba[i * 4 + 3]);
  std::vector<png_bytep> rows(size_t(pixels.height));
  for (int32_t y = 0; y < pixels.height; ++y)
    rows[size_t(y)] = &rgba[size_t(y) * size_t(pixels.width) * 4];
  // A libpng error jumps back here with a nonzero value and lands in the else branch, which drops
  // the partial file. The vectors are built before this point, so the jump skips none of their
  // destructors.
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &out, AppendPng, nullptr);
    png_set_IHDR(png, info, uint32_t(pixels.width), uint32_t(pixels.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
  } else {
    out.clear();
  }
  png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  return out;
}

}  // namespace artwriters
