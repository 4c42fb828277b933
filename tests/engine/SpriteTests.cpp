// Sprites, texture handles and the batch buffer without a window: placement,
// the on-screen rule, texture coordinates, colour words, which decoder a
// file goes to, which names the texture map looks for, and how handles
// keep their shared entries.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "BaseSprite.h"
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GEngineOpenGL.h"
#include "GVertexBuffer.h"
#include "SmartTexture.h"
#include "TestSupport.h"

namespace {

// Edges are pixel coordinates with y growing downwards, so top is smaller than bottom, and right
// and bottom are positions, not sizes.
struct Box {
  float left, top, right, bottom;
};

// The corners go straight to PlaceVerts, without the Width, Height and Angle that PlaceLocal works
// from, so a test can name the exact edges it wants.
BaseSprite Quad(const Box& box) {
  BaseSprite sprite;
  sprite.PlaceVerts(box.left, box.top, box.right, box.bottom);
  return sprite;
}

// Corners run in Z order: 0 top left, 1 top right, 2 bottom left, 3 bottom right. A mirrored quad
// is checked by passing its edges the other way round, for example uL 0.3 with uR 0.1.
void ExpectUV(const BaseSprite& s, float uL, float vT, float uR, float vB) {
  const float expect[4][2] = {{uL, vT}, {uR, vT}, {uL, vB}, {uR, vB}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(s.Verts[i].u, expect[i][0]) << "corner " << i;
    EXPECT_FLOAT_EQ(s.Verts[i].v, expect[i][1]) << "corner " << i;
  }
}

}  // namespace

TEST(Sprite, PlacementTurnsAboutTheCentreUnlessRotationIsOff) {
  BaseSprite sprite;
  sprite.Width = 20.0f;
  sprite.Height = 10.0f;
  sprite.Angle = 90.0f;
  // PlaceLocal takes the centre, not a corner. The top-left corner starts at (-10, -5) from it;
  // with y downwards a clockwise quarter turn makes (x, y) into (-y, x), which is (5, -10), so the
  // corner lands at (105, 40).
  sprite.PlaceLocal(100.0f, 50.0f);
  // A quarter turn clockwise: the top-left corner comes to the top right.
  EXPECT_NEAR(sprite.Verts[BaseSprite::TOP_LEFT].x, 105.0f, 1e-4);
  EXPECT_NEAR(sprite.Verts[BaseSprite::TOP_LEFT].y, 40.0f, 1e-4);
  EXPECT_NEAR(sprite.Verts[BaseSprite::BOTTOM_RIGHT].x, 95.0f, 1e-4);
  EXPECT_NEAR(sprite.Verts[BaseSprite::BOTTOM_RIGHT].y, 60.0f, 1e-4);
  EXPECT_NEAR(sprite.GetCenterX(), 100.0f, 1e-4);

  // Angle is still 90 here, so only the flag can bring the upright corners back: 100 - 10 = 90 and
  // 50 - 5 = 45.
  sprite.BNoRotation = true;
  sprite.PlaceLocal(100.0f, 50.0f);
  EXPECT_FLOAT_EQ(sprite.Verts[BaseSprite::TOP_LEFT].x, 90.0f);
  EXPECT_FLOAT_EQ(sprite.Verts[BaseSprite::TOP_LEFT].y, 45.0f);
  EXPECT_FLOAT_EQ(sprite.Verts[BaseSprite::BOTTOM_RIGHT].x, 110.0f);
  EXPECT_FLOAT_EQ(sprite.Verts[BaseSprite::BOTTOM_RIGHT].y, 55.0f);
  // Placement moves positions only.
  ExpectUV(sprite, 0, 0, 1, 1);
  EXPECT_EQ(sprite.Verts[0].colour, 0xFFFFFFFFu);
}

// The rule sees only the four corners, the rotated flag and the screen size. Touching an edge does
// not count: a box from -50 to 0 is off, while one sticking out on every side is on. A box without
// width is never drawn, even in the middle of the screen.
TEST(Sprite, OnScreenIsAPureFunctionOfTheCornersAndTheScreen) {
  const float W = 800.0f, H = 600.0f;
  struct Given {
    Box box;
    float angle;
  };
  // clang-format off
  const struct { const char* what; Given given; bool drawn; } kCases[] = {
    //                                                      left    top     right   bottom  angle   drawn
    {"exactly over the screen (drawn now)",               {{   0,     0,    800,    600},    0},   true},
    {"exactly as wide as the screen, a band of it",       {{   0,   100,    800,    200},    0},   true},
    {"a pixel beyond every edge",                         {{  -1,    -1,    801,    601},    0},   true},
    {"wider and taller on every side",                    {{-100,  -100,    900,    700},    0},   true},
    {"one corner inside",                                 {{ 790,   590,    850,    650},    0},   true},
    {"ending at the left edge",                           {{ -50,    10,      0,     50},    0},   false},
    {"starting at the right edge",                        {{ 800,    10,    850,     50},    0},   false},
    {"ending at the top edge",                            {{  10,   -50,     50,      0},    0},   false},
    {"starting at the bottom edge",                       {{  10,   600,     50,    650},    0},   false},
    {"no width",                                          {{ 100,   100,    100,    200},    0},   false},
    {"wholly left",                                       {{-200,    10,   -100,     50},    0},   false},
    {"rotated, box over a corner, quad misses it",        {{ -30,   -30,     10,     10},   45},   true},
    {"rotated, box wholly off",                           {{-300,  -300,   -100,   -100},   45},   false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    BaseSprite sprite = Quad(c.given.box);
    if (c.given.angle != 0.0f) {
      // A diamond whose box is the given one.
      const float cx = (c.given.box.left + c.given.box.right) / 2;
      const float cy = (c.given.box.top + c.given.box.bottom) / 2;
      // For the box from -30 to 10 the corners become (-10, -30), (10, -10), (-30, -10) and (-10,
      // 10). The lower right side then runs along x + y = 0 and only touches the screen's corner,
      // yet the answer is true: the bounding box of a rotated quad decides, so the rule may draw
      // too much but does not drop a visible sprite.
      sprite.Verts[0].x = cx, sprite.Verts[0].y = c.given.box.top;
      sprite.Verts[1].x = c.given.box.right, sprite.Verts[1].y = cy;
      sprite.Verts[2].x = c.given.box.left, sprite.Verts[2].y = cy;
      sprite.Verts[3].x = cx, sprite.Verts[3].y = c.given.box.bottom;
    }
    EXPECT_EQ(BaseSprite::IsOnscreen(sprite.Verts, c.given.angle != 0.0f, W, H), c.drawn);
  }
  // Ordered comparisons with NaN are false, so a rule that only asks whether a quad lies outside
  // could let this one through. Corners that are not numbers must count as off the screen.
  BaseSprite broken = Quad({0, 0, 10, 10});
  broken.Verts[3].x = std::nanf("");
  broken.Verts[0].x = std::nanf("");
  EXPECT_FALSE(BaseSprite::IsOnscreen(broken.Verts, true, W, H));
}

TEST(Sprite, TextureCoordinatesCellsAtlasesAndMirrors) {
  BaseSprite sprite;
  // With two arguments the count is laid out as a square grid: 16 cells are 4 x 4, and cell 5,
  // counted from 0 along the rows, is column 1 of row 1, hence 0.25 to 0.5 both ways.
  sprite.SetUV(16, 5);
  ExpectUV(sprite, 0.25f, 0.25f, 0.5f, 0.5f);
  // Rows come first, then columns, then the cell: in 2 rows of 3, cell 4 is column 1 of row 1, so
  // u runs from 1/3 to 2/3 and v from 0.5 to 1.
  sprite.SetUV(2, 3, 4);
  ExpectUV(sprite, 1.0f / 3, 0.5f, 2.0f / 3, 1.0f);

  sprite.SetUV(0.0f, 0.0f, 1.0f, 1.0f);
  // The arguments are the atlas cell's edges. A sprite that showed its whole image now shows
  // exactly that cell.
  sprite.AdjustUVToAtlas(0.5f, 0.25f, 0.75f, 0.5f);
  ExpectUV(sprite, 0.5f, 0.25f, 0.75f, 0.5f);

  sprite.SetUV(0.1f, 0.2f, 0.3f, 0.4f);
  sprite.MirrorLeftRight();
  ExpectUV(sprite, 0.3f, 0.2f, 0.1f, 0.4f);
  // The reset does not undo the swap: it sets u to the full 0 to 1, so the 0.1 to 0.3 range is
  // lost and a sprite showing a cell must have its coordinates set again. v is left alone.
  sprite.ResetMirrorLeftRight();
  ExpectUV(sprite, 0.0f, 0.2f, 1.0f, 0.4f);
  sprite.MirrorUpDown();
  ExpectUV(sprite, 0.0f, 0.4f, 1.0f, 0.2f);
}

TEST(Sprite, ColourWordsRunRedGreenBlueAlphaInMemory) {
  BaseSprite sprite;
  sprite.SetVertexColor(255, 0, 0, 128);
  // Reading single bytes checks the order in memory, which is what a vertex layout of four
  // unsigned bytes sees, whatever the word looks like as a number.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&sprite.Verts[2].colour);
  EXPECT_EQ(bytes[0], 255);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(bytes[3], 128);
  // Each channel is cut to its low byte.
  sprite.SetColorGradient(LibColor{256 + 1, 2, 3, 4}, LibColor{5, 6, 7, 8});
  // 257 is 0x101 and keeps only 0x01. On a little-endian machine red is the lowest byte and alpha
  // the highest, so 1, 2, 3, 4 reads as 0x04030201. The first colour goes to the top corners and
  // the second to the bottom ones.
  EXPECT_EQ(sprite.Verts[BaseSprite::TOP_RIGHT].colour, 0x04030201u);
  EXPECT_EQ(sprite.Verts[BaseSprite::BOTTOM_LEFT].colour, 0x08070605u);
}

TEST(Sprite, PointInsideIsStrictAndIgnoresTheAngle) {
  BaseSprite sprite = Quad({10, 20, 30, 40});
  // The last point, (10.01, 39.99), sits just inside the upright box's corner. In a square really
  // turned by 45 degrees it would lie outside, so its true result shows that Angle plays no part.
  sprite.Angle = 45.0f;
  // clang-format off
  const struct { float x, y; bool inside; } kCases[] = {
    {20, 30, true}, {10, 30, false}, {30, 30, false}, {20, 20, false}, {20, 40, false}, {10.01f, 39.99f, true},
  };
  // clang-format on
  for (const auto& c : kCases)
    EXPECT_EQ(sprite.IsPointInside(c.x, c.y), c.inside) << c.x << "," << c.y;
}

// Letter case does not matter, but the extension must match as a whole, so .jpeg is not taken for
// .jpg. A dot in a folder name is no extension. The second table refuses empty names, names
// starting with a slash or backslash, and ".." as a path step; "..a.png" passes because its dots
// belong to the file name.
TEST(TextureNames, TheDecoderComesFromTheFileNamesOwnExtension) {
  // clang-format off
  const struct { const char* path; GEngine::ImageKind kind; } kCases[] = {
    {"data/bitmaps/a.dds",            GEngine::IMAGE_DDS},
    {"data/bitmaps/photo.JPG",        GEngine::IMAGE_JPEG},
    {"data/bitmaps/photo.jpeg",       GEngine::IMAGE_OTHER},
    {"data/bitmaps/threat.bmp",       GEngine::IMAGE_BMP},
    {"data/bitmaps/flag.Png",         GEngine::IMAGE_PNG},
    {"data/bitmaps/border.tga",       GEngine::IMAGE_OTHER},
    {"my.mod/data/bitmaps/tex",       GEngine::IMAGE_OTHER},
    {"my.png/data/bitmaps/tex",       GEngine::IMAGE_OTHER},
    {"mods/a.zip/data/bitmaps/x.bmp", GEngine::IMAGE_BMP},
  };
  // clang-format on
  for (const auto& c : kCases) EXPECT_EQ(GEngine::ImageKindForPath(c.path), c.kind) << c.path;

  // clang-format off
  const struct { const char* name; bool allowed; } kNames[] = {
    {"a.png", true}, {"ui/a.png", true}, {"..a.png", true}, {"", false}, {"../x.png", false},
    {"ui/../../x.png", false}, {"/etc/x.png", false}, {"\\x.png", false},
  };
  // clang-format on
  for (const auto& c : kNames)
    EXPECT_EQ(GEngine::IsTextureNameAllowed(c.name), c.allowed) << c.name;
}

// The texture map and the CLoadedTexture list outlive a single test, so both are emptied around
// each one. Otherwise an entry left for "a.png" would be found by the next test and change its
// counts.
class HandleTest : public ::testing::Test {
 protected:
  void SetUp() override { CLoadedTexture::ResetAll(); }
  void TearDown() override {
    CLoadedTexture::ResetAll();
    for (const char* name : {"a.png", "b.png"}) engine_->DeleteTexture(name);
  }
  // A texture object without GL, entered into the map as a file would be.
  OGLTexture* Enter(const char* name) {
    auto* texture = new OGLTexture(name, 4, 4, GL_RGBA, GL_RGBA);
    engine_->AddTexturePointer(texture);
    return texture;
  }
  GEngine* engine_ = GEngine::GetEngine();
};

TEST_F(HandleTest, HandlesShareAnEntryAndAnEntryOutOfTheListGoesWithItsLastHandle) {
  OGLTexture* a = Enter("a.png");
  {
    SmartTexture first;
    first.SetTexture(std::string("a.png"));
    SmartTexture second;
    second.SetTexture(std::string("a.png"));
    // Two handles on one name still add just one reference to the texture, because the entry owns
    // it and the handles only count on the entry.
    EXPECT_EQ(first.PEntry, second.PEntry);
    EXPECT_EQ(first.GetTexture(), a);
    EXPECT_EQ(a->RefCount(), 2);  // the map and the entry
    // Names are compared with their case. The failed look-up still leaves an entry in the list,
    // one without a texture, which is why the list holds two.
    SmartTexture upper;
    upper.SetTexture(std::string("A.png"));
    EXPECT_NE(upper.PEntry, first.PEntry);
    EXPECT_EQ(upper.GetTexture(), nullptr);
    EXPECT_EQ(CLoadedTexture::All.size(), 2u);

    // Out of the list: both handles keep the old entry and its texture; a
    // new handle of the name makes a fresh entry.
    engine_->ReleaseTexture("a.png");
    // ReleaseTexture dropped the map's reference; the one left belongs to the old entry, kept
    // alive by first and second.
    EXPECT_EQ(first.GetTexture(), a);
    EXPECT_EQ(a->RefCount(), 1);
    SmartTexture fresh;
    fresh.SetTexture(std::string("a.png"));
    EXPECT_NE(fresh.PEntry, first.PEntry);
    EXPECT_EQ(fresh.GetTexture(), nullptr);  // nothing by that name now

    // Three handles are first, second and copy; upper and fresh sit on entries of their own.
    CLoadedTexture* old = first.PEntry;
    SmartTexture copy(first);
    EXPECT_EQ(old->HandleCount(), 3);
  }
  // The entry, and with it the last reference on a, went with the last
  // handle (AddressSanitizer would see a leak or a second free).
  EXPECT_FALSE(engine_->HasTexture("a.png"));
}

TEST_F(HandleTest, SettingATexturesReleasesTheOneItReplaces) {
  OGLTexture* a = Enter("a.png");
  a->AddRef();  // ours, to watch the count
  CLoadedTexture entry;
  entry.SetTexture("a.png");
  // The three are the map, this test and the entry.
  EXPECT_EQ(a->RefCount(), 3);
  entry.SetTexture("b.png");  // not found: holds nothing now
  EXPECT_EQ(entry.PTexture, nullptr);
  EXPECT_EQ(a->RefCount(), 2);
  // Gives back the reference taken above; the map's own goes in TearDown.
  a->Release();
}

TEST_F(HandleTest, ATexturedSpriteSkipsANameItAlreadyShows) {
  OGLTexture* a = Enter("a.png");
  CTexturedSprite sprite;
  sprite.SetTexture(std::string("a.png"));
  CLoadedTexture* shown = sprite.Texture.PEntry;
  ASSERT_EQ(sprite.Texture.GetTexture(), a);
  // Taken out of the list: a look-up would now make a new, empty entry.
  CLoadedTexture::RemoveByName("a.png");
  // With the name gone from both the list and the map, the texture lives on only through the
  // sprite's entry. Setting the same name must therefore leave that entry in place, while
  // ForceTexture looks the name up again and gets an entry without a texture.
  engine_->DeleteTexture("a.png");
  sprite.SetTexture(std::string("a.png"));
  EXPECT_EQ(sprite.Texture.PEntry, shown);
  EXPECT_EQ(sprite.Texture.GetTexture(), a);
  sprite.ForceTexture("a.png");
  EXPECT_NE(sprite.Texture.PEntry, shown);
  EXPECT_EQ(sprite.Texture.GetTexture(), nullptr);
}

TEST(VertexBuffer, ABufferMadeWithoutADeviceRefusesCopiesAndFlushes) {
  testsupport::TempDir logs;
  // The log goes to this test's own folder so that the error text can be read back. The debug
  // object is shared, so it is initialised again at the end.
  GetDebug()->Initialise(logs.Path());
  GVertexBuffer buffer;
  buffer.Initialise(100, true);
  EXPECT_FALSE(buffer.IsReady());
  _D3DTLVERTEX quad[4] = {};
  // After the failed Initialise the staging call must leave the count at 0, and both ways of
  // drawing must return without needing a GL context.
  buffer.CopyIn(quad, 4);
  EXPECT_EQ(buffer.TotalCopied, 0);
  buffer.DrawCopiedIn();
  buffer.DrawCopiedInLazy();
  EXPECT_NE(testsupport::ReadFile(logs / "debug/errors.txt").find("Vertex Buffer creation failure"),
            std::string::npos);
  buffer.Release();
  GetDebug()->Initialise("");
}
