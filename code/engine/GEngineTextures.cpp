// The named texture map and the decoding of texture files: the engine's
// half (names, bitmap folders, loading on demand) and the texture's half
// (one decoder per file type, the checkerboard when one fails).
#include "GEngine.h"

#include <GL/glew.h>
#include <SDL.h>
#include <lodepng.h>
#include <stb_image.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "DDSReader.h"
#include "GBufferedFile.h"
#include "GDebugEngine.h"
#include "GEngineOpenGL.h"
#include "GFile.h"
#include "GFileList.h"
#include "GTextureScalar.h"
#include "PlatformUtils.h"
#include "SmartTexture.h"

namespace {

// Line buffers of the drawing-log messages.
constexpr size_t kCreateFailedBytes = 2048;
// Longer messages are cut by snprintf: after the 26 characters of fixed text, 101 characters of
// the name fit before the terminator.
constexpr size_t kLocateFailedBytes = 128;
constexpr size_t kCairoDuplicateBytes = 256;

GEngine::Counters& Count() { return GEngine::GetEngine()->MutableCounters(); }

// The whole file, on disk or in a mod's archive; false when it cannot be
// opened or read whole.
bool ReadTextureFile(const std::string& path, std::vector<uint8_t>* bytes) {
  return GBufferedFile::ReadWhole(path, bytes);
}

// The cast to unsigned char matters for bytes above 127: where char is signed they would be
// negative, which std::tolower does not accept.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// An estimate for the texture counters from the format asked for; a driver may store the level
// differently. The 64-bit sizes keep the product from overflowing: 256 x 256 in GL_RGB gives
// 196608.
int64_t LevelBytes(uint32_t glFormat, int64_t width, int64_t height) {
  switch (glFormat) {
    case GL_BGR:
    case GL_RGB:
      return width * height * 3;
    case GL_LUMINANCE_ALPHA:
      return width * height * 2;
  }
  return width * height * 4;
}

}  // namespace

// --- Named textures ------------------------------------------------------

bool GEngine::IsTextureNameAllowed(const std::string& name) {
  return !name.empty() && GFile::IsContainedPath(name);
}

// "art/Hero.PNG" is cut to "Hero.PNG", then to "png", and gives IMAGE_PNG. Only the endings listed
// here have a decoder of their own; "jpeg", for one, falls to IMAGE_OTHER and so to LoadOther.
GEngine::ImageKind GEngine::ImageKindForPath(const std::string& path) {
  // Only the file's own name counts: a dot in a folder name ("my.mod/")
  // must not pick the decoder.
  const size_t slash = path.find_last_of("/\\");
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = file.rfind('.');
  if (dot == std::string::npos) return IMAGE_OTHER;
  const std::string extension = Lower(file.substr(dot + 1));
  if (extension == "dds") return IMAGE_DDS;
  if (extension == "jpg") return IMAGE_JPEG;
  if (extension == "bmp") return IMAGE_BMP;
  if (extension == "png") return IMAGE_PNG;
  return IMAGE_OTHER;
}

// The caller gets a reference of its own and must release it, as SaveImage does; the map keeps its
// own. A name not yet in the map is loaded from the bitmap folders first.
GEngine::ITexture* GEngine::GetTexture(const std::string& name) {
  auto found = textures_.find(name);
  if (found == textures_.end()) {
    if (!CreateTextureOnDemand(name)) return nullptr;
    found = textures_.find(name);
    if (found == textures_.end()) return nullptr;
  }
  // One asked for where the context was not current is made now, if it
  // is current here.
  static_cast<OGLTexture*>(found->second)->MakeIfPending();
  found->second->AddRef();
  return found->second;
}

// Loads on demand like GetTexture, but hands the map's pointer straight to SetTexture and leaves
// the caller no reference to release.
void GEngine::SetTextureByName(const std::string& name) {
  auto found = textures_.find(name);
  if (found == textures_.end() && CreateTextureOnDemand(name)) found = textures_.find(name);
  if (found == textures_.end()) {
    char line[kLocateFailedBytes];
    std::snprintf(line, sizeof(line), "Failed to locate texture: %s", name.c_str());
    DebugOut(line);
    // The texture bound before belongs to some other picture; drawing with
    // it would show the wrong one.
    SetTexture(0, nullptr);
    return;
  }
  SetTexture(0, found->second);
}

// Looks only at the map and loads nothing, so a texture that exists just as a file gives false.
bool GEngine::HasTexture(const std::string& name) const {
  return textures_.find(name) != textures_.end();
}

// The map takes over the caller's reference without an AddRef. emplace leaves an existing entry
// alone, so a second texture under the same name is not stored and stays the caller's.
void GEngine::AddTexturePointer(ITexture* texture) {
  if (!texture) return;
  textures_.emplace(texture->GetName(), texture);
}

void GEngine::DeleteTexture(const std::string& name) {
  auto found = textures_.find(name);
  if (found == textures_.end()) return;
  ITexture* texture = found->second;
  // The entry goes before the reference is released, so the map never holds a pointer to a
  // destroyed texture. Someone with a reference of their own can go on using it.
  textures_.erase(found);
  texture->Release();
}

void GEngine::ReleaseTexture(const std::string& name) {
  CLoadedTexture::RemoveByName(name);
  DeleteTexture(name);
}

// Adds the folder and then, by recursion, the folders below it. The order is the search order: a
// parent comes before its subfolders, so of two files with the same name the one in the parent is
// found first. A folder already listed is skipped along with its subfolders.
void GEngine::AddBitmapDirectories(const std::string& folder) {
  if (std::find(bitmapFolders_.begin(), bitmapFolders_.end(), folder) != bitmapFolders_.end())
    return;
  bitmapFolders_.push_back(folder);
  GFileList list;
  list.AddDirectories(folder + "/*.*");
  for (const std::string& sub : list.names) AddBitmapDirectories(folder + "/" + sub);
}

// Searches the bitmap folders, not the texture map. A name that is not allowed is reported like
// one that is missing.
bool GEngine::TextureFileExists(const std::string& name) {
  if (name.empty()) {
    DebugOut("Attempt to find blank texture");
    return false;
  }
  if (IsTextureNameAllowed(name))
    for (const std::string& folder : bitmapFolders_)
      if (GFile::FileExists(folder + "/" + name)) return true;
  Debug("Failed to find texture: %s ", name.c_str());
  return false;
}

// True means a file was found and a texture was added, not that it decoded: a file that fails to
// decode still gives a texture, showing the checkerboard. The first folder that has the name wins.
bool GEngine::CreateTextureOnDemand(const std::string& name) {
  if (name.empty()) {
    DebugOut("Attempt to create blank texture");
    return false;
  }
  // Names read from saves stay inside the bitmap folders.
  if (IsActive() && IsTextureNameAllowed(name)) {
    for (const std::string& folder : bitmapFolders_) {
      if (!GFile::FileExists(folder + "/" + name)) continue;
      CreateTexture(name, folder, "");
      return true;
    }
  }
  char line[kCreateFailedBytes];
  std::snprintf(line, sizeof(line), "Failed to create texture from file: %s ", name.c_str());
  DebugOut(line);
  return false;
}

void GEngine::CreateTexture(const std::string& name, const std::string& folder,
                            const std::string& file) {
  std::string load = file;
  if (load.empty()) {
    // Scale data may name another file to load in this one's place. It is taken from the same
    // folder, and the texture keeps the name asked for, so lookups in the map don't notice the
    // swap.
    const GTextureScalar::TextureScaleData* replacement =
        GTextureScalar::Get()->GetTextureScaleData(name);
    load = replacement ? replacement->File : name;
  }
  AddTexturePointer(new OGLTexture(name, folder + "/" + load));
}

// The result is 0 on every path, so success shows only in *texture being set. That pointer carries
// no reference for the caller; the one reference belongs to the map. otherName is only checked for
// a duplicate, and *other stays null. Negative sizes are raised to 0, since a cast to unsigned
// would turn -1 into 4294967295.
int32_t GEngine::CreateCairoTarget(int32_t width, int32_t height, const std::string& name,
                                   const std::string& otherName, ITexture** texture,
                                   ITexture** other) {
  Debug("Initialising Cairo target of %d X %d %s", width, height, name.c_str());
  if (texture) *texture = nullptr;
  if (other) *other = nullptr;
  if (HasTexture(name) || HasTexture(otherName)) {
    char line[kCairoDuplicateBytes];
    std::snprintf(line, sizeof(line),
                  "Error!, at least one of the Cairo target names is a duplicate [%s] [%s]",
                  name.c_str(), otherName.c_str());
    GetDebug()->ErrorOut(line);
    return 0;
  }
  // Cairo's image surfaces hold blue, green, red, alpha in memory.
  OGLTexture* made =
      OGLTexture::CreateBlank(name, static_cast<uint32_t>(std::max(width, 0)),
                              static_cast<uint32_t>(std::max(height, 0)), GL_RGBA, GL_BGRA);
  if (!made) return 0;
  AddTexturePointer(made);
  DebugOut(name.c_str());
  if (texture) *texture = made;
  return 0;
}

// --- Texture files -------------------------------------------------------

const uint8_t* OGLTexture::DummyImage() {
  // Built on the first call and kept, so the pointer returned stays valid for later uploads.
  static const std::vector<uint8_t> image = [] {
    std::vector<uint8_t> pixels(static_cast<size_t>(kDummySide) * kDummySide * 4);
    for (int32_t r = 0; r < kDummySide; ++r) {
      for (int32_t c = 0; c < kDummySide; ++c) {
        // Red where row and column are both below 32 or both not. Row 5, column 40 compares true
        // with false, so it is blue.
        const bool red = (r < 32) == (c < 32);
        uint8_t* p = &pixels[(static_cast<size_t>(r) * kDummySide + c) * 4];
        p[0] = red ? 255 : 0;
        p[1] = 0;
        p[2] = red ? 0 : 255;
        p[3] = 255;
      }
    }
    return pixels;
  }();
  return image.data();
}

// path_ is set before MakeIfPending reads it. If the context is not current here, the texture
// stays without a GL name until GetTexture tries again.
OGLTexture::OGLTexture(const std::string& name, const std::string& path) : path_(path) {
  name_ = name;
  MakeIfPending();
}

// Makes the GL texture once and returns true only on the call that did. Blank textures have no
// path and are passed over. A failed decode isn't tried again, because textureName_ is set by then
// and the checkerboard fills the texture.
bool OGLTexture::MakeIfPending() {
  if (textureName_ != 0 || path_.empty() || !GEngine::GetEngine()->IsCurrentHere()) return false;
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glGenTextures(1, &textureName_);
  // The destructor compares this with the engine's current generation, and deletes the name only
  // if they match.
  device_ = GEngine::GetEngine()->GetDeviceGeneration();
  glBindTexture(GL_TEXTURE_2D, textureName_);
  ++Count().TextureBinds;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // syncTexParams sends only what differs from params_, so this record has to agree with the
  // parameters just set above.
  params_ = OGLTexParams::Defaults();

  std::string reason;
  switch (GEngine::ImageKindForPath(path_)) {
    case GEngine::IMAGE_DDS:
      reason = LoadDDS(path_);
      break;
    case GEngine::IMAGE_JPEG:
      reason = LoadJPEG(path_);
      break;
    case GEngine::IMAGE_BMP:
      reason = LoadBMP(path_);
      break;
    case GEngine::IMAGE_PNG:
      reason = LoadPNG(path_);
      break;
    case GEngine::IMAGE_OTHER:
      reason = LoadOther(path_);
      break;
  }
  // The loaders share one convention: an empty string means the pixels are uploaded and the size
  // is set, and other text is the reason for failing.
  if (!reason.empty()) LoadDummyTexture(reason, path_);
  // Set after loading, when the number of levels is known. GL's default limit is 1000, and under a
  // mipmap filter a texture lacking the levels it allows would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, maxLevel_);

  // The stages remember what each unit has bound; the unit gets its
  // binding back as it was.
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  ++Count().TextureBinds;
  ++Count().LiveTextures;
  // Counted once loading is over, so bytes_ covers the levels uploaded or the checkerboard. The
  // destructor takes the same amount off again.
  Count().LiveTextureBytes += bytes_;
  return true;
}

void OGLTexture::Upload(int32_t level, uint32_t internalFormat, int32_t width, int32_t height,
                        uint32_t pixelFormat, const void* pixels, int32_t alignment) {
  // Every upload says how its rows are packed: GL's default of 4 would
  // skew tight RGB rows whose length is not a multiple of 4 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(internalFormat), width, height, 0,
               pixelFormat, GL_UNSIGNED_BYTE, pixels);
  // Adds up over the levels: 4 x 4, 2 x 2 and 1 x 1 in GL_RGBA come to 64 + 16 + 4 = 84 bytes.
  bytes_ += LevelBytes(internalFormat, width, height);
}

void OGLTexture::LoadDummyTexture(const std::string& reason, const std::string& path) {
  GetDebug()->ErrorOut(("Failed to load texture (" + reason + ") : " + path).c_str());
  // A loader may have failed after uploading some levels, as LoadDDS can. Their bytes are dropped
  // from the count, and a highest level of 0 keeps GL from sampling what is left of them.
  bytes_ = 0;
  maxLevel_ = 0;
  hasMipLevels_ = false;
  Upload(0, GL_RGBA, kDummySide, kDummySide, GL_RGBA, DummyImage(), 1);
  width_ = kDummySide;
  height_ = kDummySide;
}

std::string OGLTexture::LoadDDS(const std::string& path) {
  std::vector<uint8_t> file;
  if (!ReadTextureFile(path, &file)) return "File not found";
  const uint8_t* level0 = nullptr;
  uint32_t size = 0, format = 0, width = 0, height = 0, levels = 0;
  const DDSReader::Result read = DDSReader::GetTexture(file.data(), file.size(), &level0, &size,
                                                       &format, &width, &height, &levels);
  if (read == DDSReader::RESULT_BAD_FILE) return "Bad DDS File";
  if (read != DDSReader::RESULT_OK) return "Unknown format";
  // Compressed blocks go to the driver as they are and are not unpacked here, so without S3TC
  // support the checkerboard is shown.
  const bool compressed = DDSReader::IsCompressed(format);
  if (compressed && !GEngine::GetEngine()->GetFeatures().TextureCompressionS3TC)
    return "No S3TC supported";

  for (uint32_t level = 0; level < levels; ++level) {
    const uint8_t* bytes = nullptr;
    uint32_t levelSize = 0, w = 0, h = 0;
    if (DDSReader::GetMipMapTexture(file.data(), file.size(), level, &bytes, &levelSize, &w, &h) !=
        DDSReader::RESULT_OK)
      return "Bad DDS File";
    const GLint at = static_cast<GLint>(level);
    if (compressed) {
      glCompressedTexImage2D(GL_TEXTURE_2D, at, format, static_cast<GLsizei>(w),
                             static_cast<GLsizei>(h), 0, static_cast<GLsizei>(levelSize), bytes);
      // Blocks have no fixed size per pixel, so the level's size from the file is counted and
      // LevelBytes is not used.
      bytes_ += levelSize;
    } else if (format == DDSReader::kGLBGR) {
      Upload(at, GL_RGB, static_cast<int32_t>(w), static_cast<int32_t>(h), GL_BGR, bytes, 1);
    } else if (format == DDSReader::kGLBGRA) {
      Upload(at, GL_RGBA, static_cast<int32_t>(w), static_cast<int32_t>(h), GL_BGRA, bytes, 1);
    } else {
      Upload(at, GL_LUMINANCE_ALPHA, static_cast<int32_t>(w), static_cast<int32_t>(h),
             GL_LUMINANCE_ALPHA, bytes, 1);
    }
  }
  width_ = width;
  height_ = height;
  // Levels count from 0, so a file with 10 of them ends at level 9. These fields are set after the
  // loop, so a bad level halfway leaves them to LoadDummyTexture.
  maxLevel_ = static_cast<int32_t>(levels) - 1;
  hasMipLevels_ = levels > 1;
  return "";
}

std::string OGLTexture::LoadJPEG(const std::string& path) {
  std::vector<uint8_t> file;
  if (!ReadTextureFile(path, &file)) return "File not found";
  tjhandle decoder = tjInitDecompress();
  if (!decoder) return tjGetErrorStr2(nullptr);
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  std::string reason;
  // The header is read first because its width and height size the pixel buffer. Rows are decoded
  // tightly, width * 3 bytes each, which is why the upload uses an alignment of 1.
  if (tjDecompressHeader3(decoder, file.data(), static_cast<unsigned long>(file.size()), &width,
                          &height, &subsampling, &colourspace) != 0) {
    reason = tjGetErrorStr2(decoder);
  } else {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    if (tjDecompress2(decoder, file.data(), static_cast<unsigned long>(file.size()), pixels.data(),
                      width, width * 3, height, TJPF_RGB, 0) != 0) {
      reason = tjGetErrorStr2(decoder);
    } else {
      Upload(0, GL_RGB, width, height, GL_RGB, pixels.data(), 1);
      width_ = static_cast<uint32_t>(width);
      height_ = static_cast<uint32_t>(height);
    }
  }
  // Reached whether decoding worked or not. The error text belongs to the decoder, so it has been
  // copied into reason before this.
  tjDestroy(decoder);
  // A decoder that fails without a word still fails.
  if (!reason.empty() || width_ == 0) return reason.empty() ? "Invalid JPEG" : reason;
  return "";
}

std::string OGLTexture::LoadBMP(const std::string& path) {
  // Read like every other file type, so a BMP in a mod archive decodes.
  std::vector<uint8_t> file;
  if (!ReadTextureFile(path, &file)) return "File not found";
  // The stream reads straight from file's memory and makes no copy, so file must outlive it. The 1
  // passed to SDL_LoadBMP_RW makes it close the stream even when it fails.
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  SDL_Surface* loaded = stream ? SDL_LoadBMP_RW(stream, 1) : nullptr;
  if (!loaded) return "File not found";
  // Brings whatever pixel layout the BMP had, palettes included, to three bytes per pixel for the
  // uploads below.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return "File not found";
  SDL_LockSurface(rgb);
  const int32_t width = rgb->w;
  const int32_t height = rgb->h;
  const int32_t tight = width * 3;
  // Rounds up to a multiple of 4: a width of 5 gives 15 bytes, padded to 16, while a width of 4
  // gives 12 and stays 12.
  const int32_t padded = (tight + 3) & ~3;
  if (rgb->pitch == padded) {
    // SDL pads each row to 4 bytes.
    Upload(0, GL_RGB, width, height, GL_RGB, rgb->pixels, 4);
  } else {
    // With any other pitch, GL's alignment cannot describe the rows, so they are copied together
    // without gaps and uploaded with an alignment of 1.
    std::vector<uint8_t> rows(static_cast<size_t>(tight) * height);
    for (int32_t y = 0; y < height; ++y)
      std::memcpy(&rows[static_cast<size_t>(y) * tight],
                  static_cast<const uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch,
                  static_cast<size_t>(tight));
    Upload(0, GL_RGB, width, height, GL_RGB, rows.data(), 1);
  }
  SDL_UnlockSurface(rgb);
  SDL_FreeSurface(rgb);
  width_ = static_cast<uint32_t>(width);
  height_ = static_cast<uint32_t>(height);
  return "";
}

std::string OGLTexture::LoadPNG(const std::string& path) {
  std::vector<uint8_t> file;
  if (!ReadTextureFile(path, &file)) return "File not found";
  unsigned char* pixels = nullptr;
  unsigned width = 0, height = 0;
  // Gives 8-bit RGBA whatever colour type the file has, so the upload needs only one case. lodepng
  // allocates the buffer, and it must be freed on both paths; freeing null does nothing.
  const unsigned error = lodepng_decode32(&pixels, &width, &height, file.data(), file.size());
  if (error != 0 || !pixels) {
    std::free(pixels);
    return "Invalid PNG";
  }
  Upload(0, GL_RGBA, static_cast<int32_t>(width), static_cast<int32_t>(height), GL_RGBA, pixels, 1);
  std::free(pixels);
  width_ = width;
  height_ = height;
  return "";
}

std::string OGLTexture::LoadOther(const std::string& path) {
  std::vector<uint8_t> file;
  if (!ReadTextureFile(path, &file)) return "File not found";
  int width = 0, height = 0, channels = 0;
  // The last 0 asks for the file's own channel count, which then picks the upload below.
  stbi_uc* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width,
                                          &height, &channels, 0);
  if (!pixels) {
    const char* why = stbi_failure_reason();
    return why && *why ? why : "unknown image type";
  }
  if (channels == 3) {
    Upload(0, GL_RGB, width, height, GL_RGB, pixels, 1);
  } else if (channels == 4) {
    Upload(0, GL_RGBA, width, height, GL_RGBA, pixels, 1);
  } else {
    // Grey into red, green and blue; alpha from the second channel or
    // opaque.
    const size_t count = static_cast<size_t>(width) * height;
    std::vector<uint8_t> rgba(count * 4);
    for (size_t i = 0; i < count; ++i) {
      // One channel holding 200 becomes 200, 200, 200, 255; two channels holding 200 and 128
      // become 200, 200, 200, 128.
      const uint8_t grey = pixels[i * channels];
      rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = grey;
      rgba[i * 4 + 3] = channels == 2 ? pixels[i * channels + 1] : 255;
    }
    Upload(0, GL_RGBA, width, height, GL_RGBA, rgba.data(), 1);
  }
  // Can go now: glTexImage2D has read the pixels by the time it returns.
  stbi_image_free(pixels);
  width_ = static_cast<uint32_t>(width);
  height_ = static_cast<uint32_t>(height);
  return "";
}
