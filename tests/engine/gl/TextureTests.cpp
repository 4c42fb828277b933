// Textures on the real driver: every file type decoded from files the tests
// write with the libraries' own writers (TGA and DDS by hand), the
// checkerboard and its log line for each failure, the named texture map and
// its bitmap folders, and the handles that share its entries.
#include <GL/glew.h>
#include <SDL.h>
#include <lodepng.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "DDSWriter.h"
#include "GEngineOpenGL.h"
#include "GLTestSupport.h"
#include "SmartTexture.h"

using gltest::EngineWindowTest;
using gltest::Pixel;

namespace {

// Four single bytes without padding, so a vector of these can be handed to GL and lodepng as raw
// RGBA data.
struct Rgba {
  uint8_t r, g, b, a;
};

// Level `level` of a texture, rows in GL's order.
std::vector<Rgba> ReadLevel(const OGLTexture& texture, int level, int* width, int* height) {
  // The current binding is remembered and put back at the end, so that reading a texture in the
  // middle of a test does not change what the engine has bound.
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, texture.GetTextureName());
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, height);
  std::vector<Rgba> pixels(static_cast<size_t>(*width) * *height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL reports a level that does not exist as 0 x 0. The vector is then empty and nothing is read,
  // so callers must check the size before they index.
  if (!pixels.empty())
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  return pixels;
}

// The size is passed on explicitly because image data contains zero bytes, at which a plain C
// string would end.
std::string Bytes(const void* data, size_t size) {
  return std::string(static_cast<const char*>(data), size);
}

// 3 x 2 pixels: a top row of red, green and blue, a bottom row of white,
// grey and yellow. Rows of 9 bytes show any wrong unpack alignment.
const Rgba kSmall[6] = {{255, 0, 0, 255},     {0, 255, 0, 255},     {0, 0, 255, 255},
                        {255, 255, 255, 255}, {128, 128, 128, 255}, {255, 255, 0, 255}};

// Drops the alpha, which is 255 in all six pixels, and gives 18 bytes: two rows of 9 with no
// padding between them.
std::string SmallRgb() {
  std::string rgb;
  for (const Rgba& p : kSmall) rgb += {char(p.r), char(p.g), char(p.b)};
  return rgb;
}

std::string MakePng(const std::vector<Rgba>& pixels, unsigned width, unsigned height) {
  unsigned char* out = nullptr;
  size_t size = 0;
  EXPECT_EQ(lodepng_encode32(&out, &size, reinterpret_cast<const unsigned char*>(pixels.data()),
                             width, height),
            0u);
  // Copied before the buffer is freed, since lodepng allocates it and leaves it to the caller.
  std::string png = Bytes(out, size);
  std::free(out);
  return png;
}

std::string MakeJpeg() {
  tjhandle encoder = tjInitCompress();
  const std::string rgb = SmallRgb();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // The 9 is the length of a row in bytes. Quality 100 without chroma subsampling keeps
  // neighbouring pixels from bleeding into one another; the small loss that remains is why the
  // JPEG case has a tolerance.
  EXPECT_EQ(tjCompress2(encoder, reinterpret_cast<const unsigned char*>(rgb.data()), 3, 9, 2,
                        TJPF_RGB, &out, &size, TJSAMP_444, 100, 0),
            0);
  std::string jpeg = Bytes(out, size);
  // The buffer was allocated by TurboJPEG and must go back through its own function, not free().
  tjFree(out);
  tjDestroy(encoder);
  return jpeg;
}

// SDL writes to a path, so the file is made there and read back. One caller uses the returned
// bytes, another only wants the file left in place.
std::string MakeBmp(const std::string& path) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
  const std::string rgb = SmallRgb();
  // Copied row by row because SDL may pad the rows of a surface: its pitch can be more than the 9
  // bytes of pixels.
  for (int y = 0; y < 2; ++y)
    std::memcpy(static_cast<char*>(surface->pixels) + y * surface->pitch, rgb.data() + y * 9, 9);
  EXPECT_EQ(SDL_SaveBMP(surface, path.c_str()), 0);
  SDL_FreeSurface(surface);
  return testsupport::ReadFile(path);
}

// Uncompressed true-colour TGA, 24-bit, rows top first.
std::string MakeTga() {
  // Starts with all 18 header bytes at zero, so only the ones that differ are set. The sizes 3 and
  // 2 fit in their low bytes.
  std::string tga(18, '\0');
  tga[2] = 2;
  tga[12] = 3;
  tga[14] = 2;
  tga[16] = 24;
  tga[17] = 0x20;
  // TGA stores blue first, so the channels are turned round here. A loader that took them as they
  // come would swap red and blue.
  for (const Rgba& p : kSmall) tga += {char(p.b), char(p.g), char(p.r)};
  return tga;
}

std::string Repeat(const std::string& unit, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

// Runs each test with the renderer lock held and a bitmap folder of its own, which the engine does
// not know until the test adds it. This lets a test fill the folder first and choose the search
// order.
class TextureTest : public EngineWindowTest {
 protected:
  void SetUp() override {
    EngineWindowTest::SetUp();
    engine_->LockRenderer(__FILE__, __LINE__);
    // The entries behind SmartTexture are found by name and reached through static functions, so
    // those of an earlier test could otherwise answer for this one.
    CLoadedTexture::ResetAll();
    bitmaps_ = root_ / "data/bitmaps";
    // Writing a small file is how the folder comes to exist, since the tests create folders only
    // by writing into them.
    ASSERT_TRUE(testsupport::WriteFile(bitmaps_ + "/.keep", ""));
  }
  void TearDown() override {
    // Done before the unlock and before the engine goes, so that the entries let go of their
    // textures while the context is still current.
    CLoadedTexture::ResetAll();
    engine_->UnlockRenderer();
    EngineWindowTest::TearDown();
  }
  // A failed ASSERT leaves only this helper and not the test that called it, so the name is added
  // to the message to show which file was missing.
  void Put(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(testsupport::WriteFile(bitmaps_ + "/" + name, bytes)) << name;
  }
  // Each texture returned carries a reference that the caller must release. A null from the engine
  // stays null through the cast.
  OGLTexture* Load(const std::string& name) {
    return static_cast<OGLTexture*>(engine_->GetTexture(name));
  }
  bool ErrorLogHas(const std::string& line) const {
    // The dash in front and the newline behind make the message match to the end of its line, so a
    // longer reason that merely begins the same way does not count.
    return ErrorLog().find("- " + line + "\n") != std::string::npos;
  }
  // The placeholder is 64 x 64 in four quarters of 32: red where x and y lie in the same half,
  // blue elsewhere. Since its size is known, a test can tell it from a real picture.
  void ExpectCheckerboard(OGLTexture* texture) {
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 64u);
    EXPECT_EQ(texture->GetHeight(), 64u);
    EXPECT_FALSE(texture->HasMipLevels());
    int w = 0, h = 0;
    const std::vector<Rgba> p = ReadLevel(*texture, 0, &w, &h);
    ASSERT_EQ(w, 64);
    // The points sit on both sides of the border between 31 and 32, so a square of the wrong size
    // or with its colours swapped is caught.
    const struct {
      int x, y;
      bool red;
    } kQuarters[] = {{0, 0, true},   {31, 31, true}, {32, 0, false},
                     {0, 32, false}, {63, 63, true}, {32, 31, false}};
    for (const auto& q : kQuarters) {
      const Rgba& got = p[static_cast<size_t>(q.y) * 64 + q.x];
      EXPECT_EQ(got.r, q.red ? 255 : 0) << q.x << "," << q.y;
      EXPECT_EQ(got.b, q.red ? 0 : 255) << q.x << "," << q.y;
      EXPECT_EQ(got.a, 255);
    }
  }

  testsupport::TempDir root_;
  std::string bitmaps_;
};

}  // namespace

TEST_F(TextureTest, EveryFileTypeDecodesToItsSizeLevelsAndPixels) {
  engine_->AddBitmapDirectories(bitmaps_);
  // The first three cases are compressed blocks that the driver has to take. Without this check
  // they would fail as wrong pixels and hide the real cause.
  ASSERT_TRUE(engine_->GetFeatures().TextureCompressionS3TC) << "the driver offers no S3TC";
  using ddswriter::Write;
  // Rows of 9 bytes, blue first, so this case tests both the channel order and the unpack
  // alignment.
  const std::string bgrLevel = [] {
    std::string rows;
    for (const Rgba& p : kSmall) rows += {char(p.b), char(p.g), char(p.r)};
    return rows;
  }();
  // One expected texel. The blocks are expected as GL expands them: the DXT3 case writes alpha 8
  // in four bits, which becomes 8 x 17 = 136.
  struct At {
    int level, x, y;
    Rgba colour;
  };
  // clang-format off
  const struct {
    const char* name; std::string bytes; uint32_t width, height; bool mips; int maxLevel;
    int tolerance; std::vector<At> pixels;
  } kCases[] = {
    {"red.dds",   Write(ddswriter::DXT1, 4, 4, 1, {ddswriter::ColourBlock(0xF800)}),           4, 4, false, 0, 0,
                  {{0, 0, 0, {255, 0, 0, 255}}, {0, 3, 3, {255, 0, 0, 255}}}},
    {"green.dds", Write(ddswriter::DXT3, 4, 4, 1, {ddswriter::DXT3Block(0x07E0, 8)}),          4, 4, false, 0, 0,
                  {{0, 1, 2, {0, 255, 0, 136}}}},
    {"blue.dds",  Write(ddswriter::DXT5, 4, 4, 1, {ddswriter::DXT5Block(0x001F, 128)}),        4, 4, false, 0, 0,
                  {{0, 2, 1, {0, 0, 255, 128}}}},
    {"bgr.dds",   Write(ddswriter::BGR, 3, 2, 1, {bgrLevel}),                                  3, 2, false, 0, 0,
                  {{0, 0, 0, kSmall[0]}, {0, 2, 0, kSmall[2]}, {0, 0, 1, kSmall[3]}, {0, 2, 1, kSmall[5]}}},
    {"chain.dds", Write(ddswriter::BGRA, 4, 4, 3, {ddswriter::Solid(4, 4, std::string("\x00\x00\xff\x80", 4)),
                                                   ddswriter::Solid(2, 2, std::string("\x00\xff\x00\xff", 4)),
                                                   ddswriter::Solid(1, 1, std::string("\xff\x00\x00\x40", 4))}),
                                                                                               4, 4, true,  2, 0,
                  {{0, 3, 3, {255, 0, 0, 128}}, {1, 1, 1, {0, 255, 0, 255}}, {2, 0, 0, {0, 0, 255, 64}}}},
    {"la.dds",    Write(ddswriter::LUMINANCE_ALPHA, 2, 2, 1, {Repeat("\xc8\x64", 4)}),         2, 2, false, 0, 0,
                  {{0, 1, 1, {200, 0, 0, 100}}}},  // GL reads luminance back as red
    {"photo.JPG", MakeJpeg(),                                                                  3, 2, false, 0, 12,
                  {{0, 0, 0, kSmall[0]}, {0, 1, 0, kSmall[1]}, {0, 0, 1, kSmall[3]}, {0, 2, 1, kSmall[5]}}},
    {"threat.bmp", MakeBmp(bitmaps_ + "/threat.bmp"),                                          3, 2, false, 0, 0,
                  {{0, 0, 0, kSmall[0]}, {0, 2, 0, kSmall[2]}, {0, 0, 1, kSmall[3]}, {0, 2, 1, kSmall[5]}}},
    {"border.tga", MakeTga(),                                                                  3, 2, false, 0, 0,
                  {{0, 0, 0, kSmall[0]}, {0, 2, 0, kSmall[2]}, {0, 0, 1, kSmall[3]}, {0, 2, 1, kSmall[5]}}},
    {"flag.png",  MakePng({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}, 2, 2), 2, 2, false, 0, 0,
                  {{0, 1, 0, {5, 6, 7, 8}}, {0, 0, 1, {9, 10, 11, 12}}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The file is written just before it is loaded, after the folder was added, so a lookup has to
    // find files that were not there when the folder was listed.
    Put(c.name, c.bytes);
    OGLTexture* texture = Load(c.name);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), c.width);
    EXPECT_EQ(texture->GetHeight(), c.height);
    EXPECT_EQ(texture->HasMipLevels(), c.mips);
    EXPECT_EQ(texture->GetMaxLevel(), c.maxLevel);
    for (const At& at : c.pixels) {
      int w = 0, h = 0;
      const std::vector<Rgba> level = ReadLevel(*texture, at.level, &w, &h);
      // Guards the index below. In a 3 x 2 picture the texel (2,1) is number 1 x 3 + 2 = 5 of 6,
      // while a missing level has no texels at all.
      ASSERT_LT(at.y * w + at.x, static_cast<int>(level.size()));
      const Rgba& got = level[static_cast<size_t>(at.y) * w + at.x];
      const int want[4] = {at.colour.r, at.colour.g, at.colour.b, at.colour.a};
      const int have[4] = {got.r, got.g, got.b, got.a};
      // The tolerance is 0 for all cases but the JPEG, whose compression loses a little; it allows
      // 12 per channel.
      for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(have[i], want[i], c.tolerance)
            << "level " << at.level << " (" << at.x << "," << at.y << ") channel " << i;
    }
    texture->Release();
  }
  // Makes sure that no case was quietly replaced by the checkerboard and logged as a failure.
  EXPECT_EQ(ErrorLog().find("Failed to load texture"), std::string::npos) << ErrorLog();
}

TEST_F(TextureTest, EachFailureGivesTheCheckerboardAndItsLogLine) {
  engine_->AddBitmapDirectories(bitmaps_);
  // A complete chain of three levels that would load. Cutting its last byte for the truncated case
  // leaves only the final level short, so the loader must check the length of the whole chain.
  const std::string whole = ddswriter::Write(
      ddswriter::BGRA, 4, 4, 3,
      {ddswriter::Solid(4, 4, "\x01\x02\x03\x04"), ddswriter::Solid(2, 2, "\x01\x02\x03\x04"),
       ddswriter::Solid(1, 1, "\x01\x02\x03\x04")});
  const std::string garbage = "this is not a picture at all";
  // What the libraries themselves say of the garbage.
  tjhandle decoder = tjInitDecompress();
  int w = 0, h = 0, s = 0, cs = 0;
  // The wording belongs to the installed library, so it is fetched by making the same failure
  // happen here instead of being written out.
  tjDecompressHeader3(decoder, reinterpret_cast<const unsigned char*>(garbage.data()),
                      garbage.size(), &w, &h, &s, &cs);
  const std::string turboJpegSays = tjGetErrorStr2(decoder);
  tjDestroy(decoder);
  // Folders with picture names: something exists under the path but cannot be read as a file.
  // Their empty bytes in the table make the loop skip writing them.
  ASSERT_TRUE(testsupport::WriteFile(bitmaps_ + "/folder.dds" + "/.keep", ""));
  ASSERT_TRUE(testsupport::WriteFile(bitmaps_ + "/folder.bmp" + "/.keep", ""));
  // clang-format off
  const struct { const char* name; std::string bytes; std::string reason; } kCases[] = {
    {"folder.dds",     "",                                                   "File not found"},
    {"folder.bmp",     "",                                                   "File not found"},
    {"garbage.bmp",    garbage,                                              "File not found"},
    {"garbage.dds",    garbage,                                              "Bad DDS File"},
    {"truncated.dds",  whole.substr(0, whole.size() - 1),                    "Bad DDS File"},
    {"565.dds",        ddswriter::Write(ddswriter::RGB565, 2, 2, 1, {std::string(8, '\0')}), "Unknown format"},
    {"bad.png",        garbage,                                              "Invalid PNG"},
    {"photo.JPG",      garbage,                                              turboJpegSays},
    {"photo.jpeg",     garbage,                                              "unknown image type"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    if (!c.bytes.empty()) Put(c.name, c.bytes);
    OGLTexture* texture = Load(c.name);
    ExpectCheckerboard(texture);
    EXPECT_TRUE(
        ErrorLogHas("Failed to load texture (" + c.reason + ") : " + bitmaps_ + "/" + c.name))
        << ErrorLog();
    // Still has to test for null, because the ASSERT inside ExpectCheckerboard ends that helper
    // and not this loop.
    if (texture) texture->Release();
  }

  // A driver without S3TC cannot take the blocks; we decode none ourselves.
  GEngine::DriverFeatures lowered = engine_->GetFeatures();
  // Changes one feature in a copy of the current set, so the others stay as the driver reports
  // them.
  lowered.TextureCompressionS3TC = false;
  engine_->LowerFeatures(lowered);
  // A name not used before, as a texture already in the map would be handed back without being
  // decoded under the lowered features.
  Put("dxt.dds", ddswriter::Write(ddswriter::DXT1, 4, 4, 1, {ddswriter::ColourBlock(0xF800)}));
  OGLTexture* texture = Load("dxt.dds");
  ExpectCheckerboard(texture);
  EXPECT_TRUE(ErrorLogHas("Failed to load texture (No S3TC supported) : " + bitmaps_ + "/dxt.dds"));
  if (texture) texture->Release();
}

TEST_F(TextureTest, TheMapLoadsOnceSearchesTheFoldersInOrderAndRefusesEscapes) {
  const std::string red = MakePng({{255, 0, 0, 255}}, 1, 1);
  const std::string blue = MakePng({{0, 0, 255, 255}}, 1, 1);
  // The file lies only in the subfolder, so finding it by its bare name shows that subfolders are
  // searched as well.
  Put("ui/a.png", red);
  Put("ui/dup.png", red);
  const std::string mod = root_ / "mods/m/data/bitmaps";
  ASSERT_TRUE(testsupport::WriteFile(mod + "/dup.png", blue));
  ASSERT_TRUE(testsupport::WriteFile(mod + "/onlymod.png", blue));
  // A real file just outside the bitmap folders. The lookups through ".." must fail because they
  // are refused, not because there is nothing to find.
  ASSERT_TRUE(testsupport::WriteFile(root_ / "data/x.png", red));
  engine_->AddBitmapDirectories(bitmaps_);
  engine_->AddBitmapDirectories(mod);
  // The expected search order: the folder itself, then its subfolder, then the mod that was added
  // later. The first match wins, so this order decides which dup.png is used.
  const std::vector<std::string> listed = {bitmaps_, bitmaps_ + "/ui", mod};
  EXPECT_EQ(engine_->GetBitmapDirectories(), listed);
  // Listed once, and not looked into again for new subfolders.
  ASSERT_TRUE(testsupport::WriteFile(bitmaps_ + "/late" + "/.keep", ""));
  engine_->AddBitmapDirectories(bitmaps_);
  EXPECT_EQ(engine_->GetBitmapDirectories(), listed);

  EXPECT_FALSE(engine_->HasTexture("a.png"));
  const int64_t before = engine_->GetCounters().LiveTextures;
  OGLTexture* first = Load("a.png");
  OGLTexture* second = Load("a.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  // Two references went out with the two loads and the map holds the third.
  EXPECT_EQ(first->RefCount(), 3);
  EXPECT_EQ(engine_->GetCounters().LiveTextures, before + 1);
  // The map goes by the name as given. The same file asked for with its folder is another name and
  // so becomes a second texture.
  OGLTexture* sub = Load("ui/a.png");
  ASSERT_NE(sub, nullptr);
  EXPECT_NE(sub, first);

  struct Look {
    const char* name;
    bool found;
    uint8_t red;
  };
  // clang-format off
  const Look kLooks[] = {
    {"dup.png",       true,  255},  // the base folder wins over the mod
    {"onlymod.png",   true,  0},
    {"../x.png",      false, 0},    // names from saves stay inside the folders
    {"ui/../../x.png", false, 0},
    {"missing.png",   false, 0},
  };
  // clang-format on
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    OGLTexture* texture = Load(look.name);
    EXPECT_EQ(texture != nullptr, look.found);
    if (!texture) {
      EXPECT_NE(
          DrawLog().find(std::string("Failed to create texture from file: ") + look.name + " \n"),
          std::string::npos);
      // A failed lookup must leave no entry, or a later question about the name would be answered
      // with yes.
      EXPECT_FALSE(engine_->HasTexture(look.name));
      continue;
    }
    int w = 0, h = 0;
    // The red channel tells which file was taken: 255 is the one in the base folder, 0 the blue
    // one from the mod.
    EXPECT_EQ(ReadLevel(*texture, 0, &w, &h)[0].r, look.red);
    texture->Release();
  }
  // The file exists and the path is complete, yet it is refused: names are looked up only below
  // the listed folders.
  OGLTexture* absolute = Load(root_ / "data/x.png");
  EXPECT_EQ(absolute, nullptr);
  // first and second are the same texture, but each load added a reference, so both must be given
  // back.
  first->Release();
  second->Release();
  sub->Release();
}

TEST_F(TextureTest, ABmpInsideAZipModDecodes) {
  const std::string source = root_ / "src/data/bitmaps";
  ASSERT_TRUE(testsupport::WriteFile(source + "/.keep", ""));
  MakeBmp(source + "/zipped.bmp");
  const std::string archive = root_ / "mods/m.zip";
  ASSERT_TRUE(testsupport::WriteFile(root_ / "mods" + "/.keep", ""));
  // Changes into the source folder first, so that the paths inside the archive begin with
  // data/bitmaps, which is how the folder is named when it is added.
  const std::string command = "cd '" + (root_ / "src") + "' && zip -q -r '" + archive + "' .";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The archive is named as if it were a folder, and the loader has to read through it. That path
  // cannot be opened as an ordinary file.
  engine_->AddBitmapDirectories(archive + "/data/bitmaps");
  OGLTexture* texture = Load("zipped.bmp");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetWidth(), 3u);
  int w = 0, h = 0;
  const std::vector<Rgba> p = ReadLevel(*texture, 0, &w, &h);
  // Pixel 5 is the last of the 3 x 2 picture, the yellow one at the bottom right. Yellow also
  // shows a swap of red and blue, and the position shows rows in the wrong order.
  EXPECT_EQ(p[5].r, 255);
  EXPECT_EQ(p[5].g, 255);
  EXPECT_EQ(p[5].b, 0);
  EXPECT_EQ(ErrorLog().find("Failed to load texture"), std::string::npos) << ErrorLog();
  texture->Release();
}

TEST_F(TextureTest, SelectingAMissingNameLeavesNoTextureBound) {
  Put("a.png", MakePng({{255, 0, 0, 255}}, 1, 1));
  engine_->AddBitmapDirectories(bitmaps_);
  GEngine::TInternalState* state = engine_->GetState();
  engine_->SetTextureByName("a.png");
  // Binding a real texture first gives the missing name something to replace; otherwise the null
  // below could simply be the starting state.
  ASSERT_NE(state->Stages[0].Requested, nullptr);
  EXPECT_EQ(state->Stages[0].Requested->GetName(), "a.png");
  engine_->SetTextureByName("missing.png");
  EXPECT_EQ(state->Stages[0].Requested, nullptr);
  // Two lines in this order, the first for the file that could not be loaded and the second for
  // the name that could not be bound.
  EXPECT_NE(DrawLog().find("Failed to create texture from file: missing.png \nFailed to locate "
                           "texture: missing.png\n"),
            std::string::npos);
}

TEST_F(TextureTest, TextureObjectOperations) {
  // Cleared to transparent black.
  OGLTexture* filled = gltest::MakeFilledTexture("filled", 8, 8, 0xFF20A0C0);
  ASSERT_NE(filled, nullptr);
  filled->Clear();
  for (const Pixel& p : gltest::ReadTexture(*filled)) ASSERT_EQ(p, (Pixel{0, 0, 0, 0}));
  EXPECT_EQ(gltest::ReadTexture(*filled)[9].a, 0);
  // A copy from nothing does nothing.
  EXPECT_FALSE(filled->CopyTextureData(0, 0, 0, 0, 4, 4, nullptr));

  // Without mip levels a mipmap filter reaches GL in its plain form.
  Put("plain.png", MakePng({{255, 255, 255, 255}}, 1, 1));
  engine_->AddBitmapDirectories(bitmaps_);
  OGLTexture* plain = Load("plain.png");
  ASSERT_NE(plain, nullptr);
  // Both filters are set before the texture is bound. They belong to the stage and are applied to
  // whatever texture it draws with.
  engine_->SetSamplerState(0, GEngine::SAMP_MINFILTER, GEngine::TEXF_LINEAR);
  engine_->SetSamplerState(0, GEngine::SAMP_MIPFILTER, GEngine::TEXF_LINEAR);
  engine_->BeginRender();
  engine_->SetTexture(0, plain);
  // The draw is what carries the requested state over to GL, so the filter can only be read after
  // it.
  gltest::DrawQuad(0, 0, 10, 10, 0xFFFFFFFF);
  engine_->EndRender();
  // The texture remembers the filter that was asked for, while GL is given plain GL_LINEAR. GL
  // treats a texture without its mip levels as incomplete under a mipmap filter, hence the two
  // different values.
  EXPECT_EQ(plain->GetParams().MinFilter, static_cast<uint32_t>(GL_LINEAR_MIPMAP_LINEAR));
  GLint filter = 0;
  glBindTexture(GL_TEXTURE_2D, plain->GetTextureName());
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  EXPECT_EQ(filter, GL_LINEAR);
  // Unbound before the release, so the stage is not left holding a texture that the test has given
  // up.
  engine_->SetTexture(0, nullptr);
  plain->Release();
  filled->Release();
}

TEST_F(TextureTest, CairoTargetsAreBlankBgraPagesUnderNewNamesOnly) {
  GEngine::ITexture* page = nullptr;
  // Starts as a pointer that is not null, so the check below proves that the call itself wrote
  // null there.
  GEngine::ITexture* other = reinterpret_cast<GEngine::ITexture*>(1);
  EXPECT_EQ(engine_->CreateCairoTarget(256, 128, "vt_cairo0", "rt_cairo0", &page, &other), 0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(page->GetWidth(), 256u);
  EXPECT_EQ(page->RefCount(), 1);  // the map's alone
  EXPECT_TRUE(engine_->HasTexture("vt_cairo0"));
  EXPECT_FALSE(engine_->HasTexture("rt_cairo0"));
  // Blue, green, red, alpha in; the same colour out.
  const uint8_t bgra[4] = {10, 20, 30, 255};
  // The four values all differ, so any exchange of channels would show in the pixel that is read
  // back.
  page->CopyBGRAImageData(0, 0, 1, 1, bgra);
  const Pixel got = gltest::ReadTexture(*static_cast<OGLTexture*>(page))[0];
  EXPECT_EQ(got, (Pixel{30, 20, 10, 255}));

  // Either name already present: nothing is made.
  // clang-format off
  const struct { const char* name; const char* other; } kClashes[] = {
    {"vt_cairo0", "rt_cairo9"},
    {"vt_new",    "vt_cairo0"},
  };
  // clang-format on
  for (const auto& clash : kClashes) {
    // Again not null at the start, to show that a refused request clears the result and does not
    // leave the caller with an old pointer.
    GEngine::ITexture* again = reinterpret_cast<GEngine::ITexture*>(1);
    engine_->CreateCairoTarget(8, 8, clash.name, clash.other, &again, nullptr);
    EXPECT_EQ(again, nullptr) << clash.name;
    EXPECT_TRUE(ErrorLogHas(std::string("Error!, at least one of the Cairo target names is a "
                                        "duplicate [") +
                            clash.name + "] [" + clash.other + "]"));
  }
  // In the second clash only the other name was taken. The free name must not be registered
  // either, so both are checked before anything is made.
  EXPECT_FALSE(engine_->HasTexture("vt_new"));
}

TEST_F(TextureTest, HandlesOfANameShareOneEntryAndFreeItsTextureWithTheLastHandle) {
  const std::string red = MakePng({{255, 0, 0, 255}}, 1, 1);
  Put("portrait.png", red);
  Put("other.png", MakePng({{0, 255, 0, 255}}, 1, 1));
  engine_->AddBitmapDirectories(bitmaps_);
  GEngine::TInternalState* state = engine_->GetState();
  // Later counts are given relative to this one, because the engine may already hold textures of
  // its own.
  const int64_t live = engine_->GetCounters().LiveTextures;
  {
    // The handles live in this inner block so that their end can be observed: the counts after it
    // show what remains once they are gone.
    SmartTexture first;
    SmartTexture second;
    first.SetTexture(std::string("portrait.png"));
    second.SetTexture(std::string("portrait.png"));
    EXPECT_EQ(first.PEntry, second.PEntry);
    EXPECT_EQ(engine_->GetCounters().LiveTextures, live + 1);  // loaded once

    // Empty names hold no texture, and bind none.
    SmartTexture empty;
    empty.SetTexture(std::string(""));
    EXPECT_EQ(empty.GetTexture(), nullptr);
    // Binds a picture first, so the empty name has something to unbind. A handle set to an empty
    // name clears the stage, whereas one never given a name leaves it as it is.
    first.Set();
    empty.Set();
    EXPECT_EQ(state->Stages[0].Requested, nullptr);
    // An empty handle leaves the bound texture bound.
    first.Set();
    SmartTexture none;
    none.Set();
    EXPECT_EQ(state->Stages[0].Requested, first.GetTexture());

    // The portrait is cached anew: old handles keep the old texture while
    // they hold it; a new handle loads the file again.
    GEngine::ITexture* old = first.GetTexture();
    // Takes the picture out of the map while first and second still hold it. The texture must
    // outlive its name for as long as they do.
    engine_->ReleaseTexture("portrait.png");
    EXPECT_EQ(first.GetTexture(), old);
    Put("portrait.png", MakePng({{0, 0, 255, 255}}, 1, 1));
    SmartTexture fresh;
    fresh.SetTexture(std::string("portrait.png"));
    ASSERT_NE(fresh.GetTexture(), nullptr);
    EXPECT_NE(fresh.GetTexture(), old);
    // For a time two textures of the same name are alive: the red one kept by the old handles and
    // the blue one just loaded.
    EXPECT_EQ(engine_->GetCounters().LiveTextures, live + 2);
    second.Set(1);
    EXPECT_EQ(state->Stages[1].Requested, old);
    // The stage is cleared before the handles end, so that no binding to the old texture is left
    // when they let it go.
    engine_->SetTexture(1, nullptr);
  }
  // Both old handles gone: the old texture went with them.
  EXPECT_EQ(engine_->GetCounters().LiveTextures, live + 1);
  // An entry given a new name lets the old texture go.
  CLoadedTexture* entry = CLoadedTexture::GetTexture("other.png");
  EXPECT_EQ(engine_->GetCounters().LiveTextures, live + 2);
  engine_->DeleteTexture("other.png");
  // The portrait is already loaded, so the new name adds no texture while other.png loses its last
  // holder: the count falls from live + 2 to live + 1.
  entry->SetTexture("portrait.png");
  EXPECT_EQ(engine_->GetCounters().LiveTextures, live + 1);
}

// A shell started again in the same process finds its handles by name: they
// must not keep the textures of the engine that went, whose GL names mean
// nothing, or another picture, under the next context.
TEST_F(TextureTest, HandlesKeepTheirNamesThroughAnEngineReleaseAndLoadFromTheNextEngine) {
  Put("portrait.png", MakePng({{255, 0, 0, 255}}, 1, 1));
  engine_->AddBitmapDirectories(bitmaps_);
  SmartTexture handle;
  handle.SetTexture(std::string("portrait.png"));
  ASSERT_NE(handle.GetTexture(), nullptr);
  // Kept to compare after the restart, where the same name must lead to this same entry and not to
  // a new one.
  CLoadedTexture* entry = handle.PEntry;

  engine_->Release();
  // The texture is gone but the entry is still listed, so its name is there to load from again.
  EXPECT_EQ(handle.GetTexture(), nullptr);
  EXPECT_TRUE(entry->IsListed());

  GEngine::VideoMode mode;
  mode.Width = gltest::kWidth;
  mode.Height = gltest::kHeight;
  ASSERT_TRUE(Open(mode));
  engine_->AddBitmapDirectories(bitmaps_);
  // Must come after the folders are added: the entries load their pictures by name, and the new
  // engine starts without the old one's folder list.
  CLoadedTexture::RebuildAll();
  SmartTexture another;
  another.SetTexture(std::string("portrait.png"));
  EXPECT_EQ(another.PEntry, entry);
  const auto* texture = static_cast<const OGLTexture*>(handle.GetTexture());
  ASSERT_NE(texture, nullptr);
  // Asks GL itself, since a leftover number from the old context would still look like a valid
  // texture name to the test.
  EXPECT_TRUE(glIsTexture(texture->GetTextureName()));
  int w = 0, h = 0;
  const std::vector<Rgba> pixels = ReadLevel(*texture, 0, &w, &h);
  ASSERT_EQ(pixels.size(), 1u);
  EXPECT_EQ(pixels[0].r, 255);
  EXPECT_EQ(pixels[0].g, 0);
}

// A texture still held when its engine goes has no name under the next
// context: letting it go there deletes nothing of the next engine's, though
// a texture there carries the same number.
TEST_F(TextureTest, ATextureKeptPastItsEngineDeletesNothingOfTheNextEngine) {
  OGLTexture* kept = gltest::MakeFilledTexture("kept", 1, 1, 0xffff0000);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(kept->GetRenderTarget(), nullptr);
  kept->GetRenderTarget()->Release();
  // Noted while the first engine is still there. GL numbers are given out per context, so the next
  // one may well use this number again.
  const uint32_t number = kept->GetTextureName();
  engine_->Release();

  GEngine::VideoMode mode;
  mode.Width = gltest::kWidth;
  mode.Height = gltest::kHeight;
  ASSERT_TRUE(Open(mode));
  std::vector<OGLTexture*> made;
  OGLTexture* same = nullptr;
  // Makes textures until one gets the old number. They are all kept in the list, because a deleted
  // one would give its number back and the search might see the same one over and over.
  for (int i = 0; i < 64 && !same; ++i) {
    made.push_back(gltest::MakeFilledTexture("next", 1, 1, 0xff00ff00));
    ASSERT_NE(made.back(), nullptr);
    if (made.back()->GetTextureName() == number) same = made.back();
  }
  ASSERT_NE(same, nullptr) << "no texture of the next engine took the number " << number;
  ASSERT_NE(same->GetRenderTarget(), nullptr);
  same->GetRenderTarget()->Release();
  // The step under test. The name it carries now belongs to another texture, so deleting by number
  // alone would destroy that one.
  kept->Release();
  EXPECT_TRUE(glIsTexture(same->GetTextureName()));
  const std::vector<gltest::Pixel> pixels = gltest::ReadTexture(*same);
  ASSERT_EQ(pixels.size(), 1u);
  // Green is the new texture's colour and red was the old one's, so this also shows that the
  // content was left alone.
  EXPECT_EQ(pixels[0].g, 255);
  EXPECT_EQ(pixels[0].r, 0);
  // Its target still draws into it.
  GEngine::IRenderTarget* target = same->GetRenderTarget();
  const auto* framebuffer = static_cast<OGLRenderTarget*>(target);
  EXPECT_TRUE(glIsFramebuffer(framebuffer->GetFramebuffer()));
  target->Release();
  for (OGLTexture* texture : made) texture->Release();
}

// A screen built off the renderer lock asks for its pictures where the
// context is not current: each must still show its picture once drawn under
// the lock, whether it is bound through the map, through a handle, or asked
// for again first. A texture kept without its GL object draws as a flat
// quad of the vertex colour.
TEST_F(TextureTest, ATextureAskedForOffTheLockShowsItsPictureUnderTheLock) {
  Put("red.png", MakePng({{255, 0, 0, 255}, {255, 0, 0, 255}}, 2, 1));
  Put("green.png", MakePng({{0, 255, 0, 255}, {0, 255, 0, 255}}, 2, 1));
  Put("blue.png", MakePng({{0, 0, 255, 255}, {0, 0, 255, 255}}, 2, 1));
  engine_->AddBitmapDirectories(bitmaps_);
  // The three ways in which a texture asked for too early can be used first. Each has its own
  // picture, so one case cannot profit from what another has already loaded.
  enum How { kBoundFromTheMap, kBoundByAHandle, kAskedForAgain };
  const struct {
    How how;
    const char* name;
    Pixel colour;
  } kCases[] = {
      {kBoundFromTheMap, "red.png", {255, 0, 0, 255}},
      {kBoundByAHandle, "green.png", {0, 255, 0, 255}},
      {kAskedForAgain, "blue.png", {0, 0, 255, 255}},
  };
  const int64_t live = engine_->GetCounters().LiveTextures;
  int32_t x = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    engine_->UnlockRenderer();
    // Confirms the premise: were the context still current here, the picture would load in the
    // usual way and the case would test nothing.
    ASSERT_FALSE(engine_->IsCurrentHere());
    // Declared inside the loop, so the handle ends with its case, after the lock has been taken
    // again.
    SmartTexture handle;
    GEngine::ITexture* texture = nullptr;
    if (c.how == kBoundByAHandle)
      handle.SetTexture(std::string(c.name));
    else
      texture = engine_->GetTexture(c.name);
    engine_->LockRenderer(__FILE__, __LINE__);
    ASSERT_TRUE(engine_->IsCurrentHere());
    if (c.how == kAskedForAgain) {
      GEngine::ITexture* again = engine_->GetTexture(c.name);
      // Asking again must give the same object, now completed, because the caller still holds the
      // pointer from the first request.
      ASSERT_EQ(again, texture);
      // Made as it is handed out: its size is there before any draw.
      EXPECT_EQ(again->GetWidth(), 2u);
      EXPECT_TRUE(glIsTexture(static_cast<OGLTexture*>(again)->GetTextureName()));
      // Gives back only the reference of the second request; the first is released at the end of
      // the case.
      again->Release();
    }
    engine_->BeginRender();
    if (c.how == kBoundByAHandle) {
      ASSERT_NE(handle.GetTexture(), nullptr);
      handle.Set();
    } else {
      ASSERT_NE(texture, nullptr);
      engine_->SetTexture(0, texture);
    }
    // The vertices are white, so the picture's own colour shows unchanged, and a texture without
    // its GL object would show as white. Steps of 20 keep the quads of 16 apart: 0 to 16, 20 to
    // 36, 40 to 56.
    gltest::DrawQuad(static_cast<float>(x), 0, static_cast<float>(x + 16), 16, 0xFFFFFFFF);
    engine_->SetTexture(0, nullptr);
    engine_->EndRender();
    EXPECT_EQ(gltest::ReadPixel(x + 8, 8), c.colour);
    x += 20;
    if (texture) texture->Release();
  }
  // The references are released, but the map still holds the three pictures. More than three would
  // mean that a late load had made a second texture beside the first.
  EXPECT_EQ(engine_->GetCounters().LiveTextures, live + 3);
}
