// Ministers' faces on the engine's real render targets, in the real shell
// on the shipped default content: faces of eight, nine and eleven layers
// (and a mirrored one) composed into their 256 x 256 cached texture match a
// plain CPU model of the two passes and the shader within two levels a
// channel; a cached face is only bound; two windows share one texture; the
// previous target and the blend come back; a failed step leaves the face
// unmarked and the next binding tries again; the device-restore path draws
// every face on screen again the same; and the new game's pre-caching
// composes every face inside its two log lines, which a load then finds.
// Picture: screens/portraits.png, the game's twenty faces.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "BaseSprite.h"
#include "CabinetWindowTest.h"
#include "GEngineOpenGL.h"
#include "GUI_Minister.h"
#include "GUI_MinisterPortrait.h"
#include "GUI_ShaderManager.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_MinisterPortrait.h"
#include "SIM_PortraitManager.h"

namespace {

using cabinettest::CabinetWindowTest;
using cabinettest::Count;
using gltest::Pixel;
using P = GUI_MinisterPortrait;

constexpr int32_t kSide = P::kCacheSide;

struct Layer {
  const char* image;
  LibColor tint;
};

// A record of eleven layers (an empty image for an empty slot).
SIM_MinisterPortrait Recipe(const std::array<Layer, P::kLayerCount>& layers, bool mirror,
                            const std::string& cacheName) {
  std::string data;
  for (const Layer& l : layers)
    data += std::string(l.image) + "," + std::to_string(l.tint.r) + "," + std::to_string(l.tint.g) +
            "," + std::to_string(l.tint.b) + "," + std::to_string(l.tint.a) + ",";
  data += std::string(mirror ? "1" : "0") + "," + cacheName;
  SIM_MinisterPortrait portrait;
  portrait.ApplyLoadData(data);
  return portrait;
}

constexpr LibColor kWhite = {255, 255, 255, 255};
constexpr LibColor kSkin = {224, 178, 140, 255};
constexpr LibColor kHair = {118, 84, 56, 255};
constexpr LibColor kJacket = {32, 48, 82, 255};
constexpr LibColor kShirt = {214, 228, 246, 255};
constexpr LibColor kTie = {128, 24, 32, 255};
constexpr LibColor kEyes = {70, 110, 150, 255};
constexpr LibColor kNone = {0, 0, 0, 0};

std::array<Layer, P::kLayerCount> Male(bool glasses) {
  return {{{"", kNone},
           {"m_jacket_2.dds", kJacket},
           {"m_skin_2.dds", kSkin},
           {"m_shirt_2.dds", kShirt},
           {"m_tie_2.dds", kTie},
           {"m_face_3.dds", kSkin},
           {"m_whites_3.dds", kWhite},
           {"m_eyes_3.dds", kEyes},
           {"m_hair_2.dds", kHair},
           {glasses ? "m_glasses_1.dds" : "", glasses ? kWhite : kNone},
           {"", kNone}}};
}

std::array<Layer, P::kLayerCount> Female() {
  return {{{"f_hairback_3.dds", kHair},
           {"f_jacket_1.dds", kJacket},
           {"f_skin_1.dds", kSkin},
           {"f_shirt_1.dds", kShirt},
           {"f_tie_1.dds", kTie},
           {"f_face_2.dds", kSkin},
           {"f_whites_2.dds", kWhite},
           {"f_eyes_2.dds", kEyes},
           {"f_hair_3.dds", kHair},
           {"f_glasses_2.dds", kWhite},
           {"f_earrings_1.dds", kWhite}}};
}

std::vector<Pixel> TexturePixels(const std::string& name) {
  GEngine::ITexture* texture = GEngine::GetEngine()->GetTexture(name);
  if (!texture) return {};
  std::vector<Pixel> pixels = gltest::ReadTexture(*static_cast<OGLTexture*>(texture));
  texture->Release();
  return pixels;
}

double Quantised(double v) { return std::round(std::clamp(v, 0.0, 1.0) * 255.0) / 255.0; }

// The face as the two passes and the shader make it, worked out on the CPU
// from the layers' own pixels: the left half blends each tinted layer over
// the last, the right half adds them up, and the cached face takes the
// left half's colour with the right half's alpha. Where no layer covers a
// pixel at all the engine's alpha test drops the shader's output, and the
// cleared target shows. Rows in the cached texture's order, which are the
// layers' own rows.
std::vector<Pixel> ReferenceFace(const SIM_MinisterPortrait& portrait) {
  std::vector<std::array<double, 4>> left(kSide * kSide, {0, 0, 0, 0});
  std::vector<std::array<double, 4>> added(kSide * kSide, {0, 0, 0, 0});
  for (int32_t layer = 0; layer < P::kLayerCount; ++layer) {
    const std::string& image = portrait.GetLayerImage(layer);
    if (image.empty()) continue;
    const std::vector<Pixel> pixels = TexturePixels(image);
    if (pixels.size() != static_cast<size_t>(kSide * kSide)) return {};
    const LibColor tint = portrait.GetLayerColour(layer);
    for (int32_t y = 0; y < kSide; ++y)
      for (int32_t x = 0; x < kSide; ++x) {
        const Pixel& t = pixels[y * kSide + (portrait.IsMirrored() ? kSide - 1 - x : x)];
        const std::array<double, 4> s = {
            Quantised(t.r / 255.0 * tint.r / 255.0), Quantised(t.g / 255.0 * tint.g / 255.0),
            Quantised(t.b / 255.0 * tint.b / 255.0), Quantised(t.a / 255.0 * tint.a / 255.0)};
        std::array<double, 4>& l = left[y * kSide + x];
        std::array<double, 4>& a = added[y * kSide + x];
        for (int c = 0; c < 4; ++c) {
          l[c] = Quantised(s[c] * s[3] + l[c] * (1.0 - s[3]));
          a[c] = Quantised(a[c] + s[c] * s[3]);
        }
      }
  }
  std::vector<Pixel> face(kSide * kSide, Pixel{0, 0, 0, 0});
  for (size_t i = 0; i < face.size(); ++i)
    if (std::lround(added[i][3] * 255) > 0)
      face[i] = {static_cast<uint8_t>(std::lround(left[i][0] * 255)),
                 static_cast<uint8_t>(std::lround(left[i][1] * 255)),
                 static_cast<uint8_t>(std::lround(left[i][2] * 255)),
                 static_cast<uint8_t>(std::lround(added[i][3] * 255))};
  return face;
}

int LargestDifference(const std::vector<Pixel>& a, const std::vector<Pixel>& b) {
  if (a.size() != b.size() || a.empty()) return 256;
  int largest = 0;
  for (size_t i = 0; i < a.size(); ++i)
    largest = std::max({largest, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g),
                        std::abs(a[i].b - b[i].b), std::abs(a[i].a - b[i].a)});
  return largest;
}

int LayerSprites(const P& window) {
  int n = 0;
  for (int32_t layer = 0; layer < P::kLayerCount; ++layer) n += window.HasLayerSprite(layer);
  return n;
}

// Draws the window over white in the back buffer and reads the pixel.
Pixel DrawnAt(GUI_WindowBase* window, int32_t x, int32_t y) {
  GEngine* engine = GEngine::GetEngine();
  engine->BeginRender();
  engine->ClearScreen(0xffffffffu);
  window->Draw();
  engine->EndRender();
  return gltest::ReadPixel(x, y, engine->GetHeight());
}

void Place(GUI_BaseElement* element, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  element->SetPosition(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                       static_cast<float>(bottom));
}

Pixel CentreOf(const std::vector<Pixel>& face) { return face[(kSide / 2) * kSide + kSide / 2]; }

bool Near(const Pixel& a, const Pixel& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// A pixel drawn at (x, y) of a face scaled to width x height is the face's
// texel under it, filtered with its neighbours: within their range.
bool AmongNeighbours(const Pixel& p, const std::vector<Pixel>& face, int32_t x, int32_t width,
                     int32_t y, int32_t height) {
  const int32_t tx = static_cast<int32_t>((x + 0.5) * kSide / width);
  const int32_t ty = static_cast<int32_t>((y + 0.5) * kSide / height);
  int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
  for (int32_t dy = -2; dy <= 2; ++dy)
    for (int32_t dx = -2; dx <= 2; ++dx) {
      const Pixel& t =
          face[std::clamp(ty + dy, 0, kSide - 1) * kSide + std::clamp(tx + dx, 0, kSide - 1)];
      const int v[3] = {t.r, t.g, t.b};
      for (int k = 0; k < 3; ++k) {
        low[k] = std::min(low[k], v[k]);
        high[k] = std::max(high[k], v[k]);
      }
    }
  const int got[3] = {p.r, p.g, p.b};
  for (int k = 0; k < 3; ++k)
    if (got[k] < low[k] - 2 || got[k] > high[k] + 2) return false;
  return true;
}

class MinisterPortraitTest : public CabinetWindowTest {};

TEST_F(MinisterPortraitTest, FacesMatchTheTwoPassesAndTheShaderWorkedOutOnTheCpu) {
  gltest::ScopedRendererLock hold;
  // clang-format off
  const struct { const char* what; std::array<Layer, P::kLayerCount> layers; bool mirror; int drawn; } kCases[] = {
    {"a male face of eight layers",             Male(false), false, 8 },
    {"the same face with glasses: nine",        Male(true),  false, 9 },
    {"a female face of eleven",                 Female(),    false, 11},
    {"mirrored, glasses and earrings included", Female(),    true,  11},
  };
  // clang-format on
  int serial = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_MinisterPortrait record =
        Recipe(c.layers, c.mirror, "90000" + std::to_string(serial++) + ".dds");
    ASSERT_FALSE(record.IsCached());
    P window;
    window.SetMinister(&record);
    EXPECT_TRUE(record.IsCached());
    EXPECT_EQ(LayerSprites(window), c.drawn);
    EXPECT_EQ(window.DisplaySprite()->Texture.GetTextureName(), record.GetCachedFilename());
    const std::vector<Pixel> face = TexturePixels(record.GetCachedFilename());
    ASSERT_EQ(face.size(), static_cast<size_t>(kSide * kSide));
    EXPECT_LE(LargestDifference(face, ReferenceFace(record)), 2);
    // Something was drawn: the face covers its centre.
    EXPECT_EQ(CentreOf(face).a, 255);
  }
  // The mirror flag turns every layer over: the mirrored face is the other
  // turned left to right.
  const std::vector<Pixel> plain = TexturePixels("900002.dds");
  const std::vector<Pixel> mirrored = TexturePixels("900003.dds");
  std::vector<Pixel> turned(plain.size());
  for (int32_t y = 0; y < kSide; ++y)
    for (int32_t x = 0; x < kSide; ++x) turned[y * kSide + x] = plain[y * kSide + kSide - 1 - x];
  EXPECT_LE(LargestDifference(turned, mirrored), 2);
  EXPECT_GT(LargestDifference(plain, mirrored), 2);
  EXPECT_EQ(Count(GameErrorLog(), "Assertion"), 0) << GameErrorLog();
}

TEST_F(MinisterPortraitTest, ACachedFaceIsOnlyBoundAndTwoWindowsShareItsTexture) {
  gltest::ScopedRendererLock hold;
  SIM_MinisterPortrait record = Recipe(Male(true), false, "900100.dds");
  auto first = std::make_unique<P>();
  first->SetMinister(&record);
  ASSERT_TRUE(record.IsCached());
  const std::vector<Pixel> face = TexturePixels(record.GetCachedFilename());

  P second;
  second.SetMinister(&record);
  EXPECT_EQ(LayerSprites(second), 0) << "a cached face makes no layer sprite";
  EXPECT_EQ(second.DisplaySprite()->Texture.GetTexture(),
            first->DisplaySprite()->Texture.GetTexture());
  EXPECT_EQ(P::All.size(), 2u);

  first.reset();
  EXPECT_EQ(P::All, std::vector<P*>{&second});
  Place(&second, 100, 100, 100 + kSide, 100 + kSide);
  EXPECT_TRUE(Near(DrawnAt(&second, 100 + kSide / 2, 100 + kSide / 2), CentreOf(face), 2))
      << "the other window still draws the face";
  EXPECT_LE(LargestDifference(TexturePixels(record.GetCachedFilename()), face), 0);
}

// A record marked cached whose texture the engine does not hold (let go
// behind its back) is composed, not bound to a name no folder holds.
TEST_F(MinisterPortraitTest, AMarkWithNoTextureBehindItIsComposedAgain) {
  gltest::ScopedRendererLock hold;
  SIM_MinisterPortrait record = Recipe(Male(false), false, "900150.dds");
  record.SetCached(true);
  ASSERT_FALSE(GEngine::GetEngine()->HasTexture("900150.dds"));
  P window;
  window.SetMinister(&record);
  EXPECT_TRUE(record.IsCached());
  EXPECT_EQ(LayerSprites(window), 8);
  EXPECT_EQ(CentreOf(TexturePixels("900150.dds")).a, 255);
  EXPECT_EQ(Count(GameErrorLog(), "Failed to"), 0) << GameErrorLog();
}

TEST_F(MinisterPortraitTest, ComposingPutsBackTheTargetAndTheBlend) {
  gltest::ScopedRendererLock hold;
  GEngine* engine = GEngine::GetEngine();
  engine->CreateRenderTarget(64, 64, "rt_portrait_test_previous", true);
  GEngine::ITexture* texture = engine->GetTexture("rt_portrait_test_previous");
  GEngine::IRenderTarget* previous = texture->GetRenderTarget();
  engine->SetCurrentRenderTarget(0, previous);

  SIM_MinisterPortrait record = Recipe(Female(), false, "900200.dds");
  P window;
  window.SetMinister(&record);
  EXPECT_TRUE(record.IsCached());

  GEngine::IRenderTarget* now = engine->GetCurrentRenderTarget(0);
  EXPECT_EQ(now, previous);
  if (now) now->Release();
  const GEngine::TInternalState* state = engine->GetState();
  EXPECT_EQ(state->SrcBlend, static_cast<uint32_t>(GL_SRC_ALPHA));
  EXPECT_EQ(state->DestBlend, static_cast<uint32_t>(GL_ONE_MINUS_SRC_ALPHA));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));

  GEngine::IRenderTarget* back = nullptr;
  engine->SetCurrentRenderTarget(0, back);
  previous->Release();
  texture->Release();
  engine->ReleaseTexture("rt_portrait_test_previous");
}

TEST_F(MinisterPortraitTest, DrawnAtTwoSizesItIsTheSameTextureScaled) {
  gltest::ScopedRendererLock hold;
  SIM_MinisterPortrait record = Recipe(Male(false), false, "900300.dds");
  P window;
  window.SetMinister(&record);
  const std::vector<Pixel> face = TexturePixels(record.GetCachedFilename());
  const GEngine::ITexture* texture = window.DisplaySprite()->Texture.GetTexture();
  // clang-format off
  const struct { int32_t left, top, width, height; } kCases[] = {
    {200, 150, 180, 180},
    {600, 300, 124, 116},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.width);
    Place(&window, c.left, c.top, c.left + c.width, c.top + c.height);
    const Pixel centre = DrawnAt(&window, c.left + c.width / 2, c.top + c.height / 2);
    EXPECT_EQ(window.DisplaySprite()->Texture.GetTexture(), texture);
    const BaseSprite* sprite = window.DisplaySprite();
    EXPECT_FLOAT_EQ(sprite->Verts[BaseSprite::TOP_LEFT].x, static_cast<float>(c.left));
    EXPECT_FLOAT_EQ(sprite->Verts[BaseSprite::BOTTOM_RIGHT].y,
                    static_cast<float>(c.top + c.height));
    EXPECT_TRUE(AmongNeighbours(centre, face, c.width / 2, c.width, c.height / 2, c.height))
        << centre;
    // Upright: the face's top row (clear) is at the top, its jacket at the
    // bottom.
    EXPECT_EQ(DrawnAt(&window, c.left + c.width / 2, c.top + 1), (Pixel{255, 255, 255, 255}));
    const int32_t x = c.width / 4, y = c.height - 3;
    EXPECT_TRUE(
        AmongNeighbours(DrawnAt(&window, c.left + x, c.top + y), face, x, c.width, y, c.height));
  }
}

// A step that fails leaves the record unmarked and the unknown face shown,
// reported once however often it fails; once the missing thing is back the
// next binding composes the face.
TEST_F(MinisterPortraitTest, AFailedStepLeavesTheFaceUnmarkedAndTheNextBindingTriesAgain) {
  gltest::ScopedRendererLock hold;
  // clang-format off
  const struct { const char* what; const char* report; void (*lose)(); void (*bringBack)(); } kCases[] = {
    {"no shader", " -- pshader",
      [] { GUI_GetShaderManager()->Release(); },
      [] { GUI_GetShaderManager()->LoadShaders("data/shaders/*.fx"); }},
    {"no compositor", " -- ptex",
      [] { GEngine::GetEngine()->ReleaseTexture(P::kCompositor); },
      [] { GEngine::GetEngine()->CreateRenderTarget(512, 256, P::kCompositor, true); }},
  };
  // clang-format on
  int serial = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_MinisterPortrait record =
        Recipe(Male(true), false, "90040" + std::to_string(serial++) + ".dds");
    c.lose();
    P window;
    window.SetMinister(&record);
    window.SetMinister(&record);
    EXPECT_FALSE(record.IsCached());
    EXPECT_EQ(window.DisplaySprite()->Texture.GetTextureName(), P::kUnknownTexture);
    EXPECT_EQ(Count(GameErrorLog(), c.report), 1) << GameErrorLog();
    c.bringBack();
    window.SetMinister(&record);
    EXPECT_TRUE(record.IsCached());
    EXPECT_EQ(window.DisplaySprite()->Texture.GetTextureName(), record.GetCachedFilename());
    EXPECT_EQ(CentreOf(TexturePixels(record.GetCachedFilename())).a, 255);
  }
  EXPECT_EQ(Count(GameErrorLog(), "duplicate"), 0) << "a retry draws into the target it made";
}

TEST_F(MinisterPortraitTest, NoRecordIsReportedOnceAndChangesNothing) {
  gltest::ScopedRendererLock hold;
  P window;
  window.SetMinister(nullptr);
  window.SetMinister(nullptr);
  EXPECT_EQ(window.PPortrait, nullptr);
  EXPECT_EQ(window.DisplaySprite(), nullptr);
  EXPECT_EQ(Count(GameErrorLog(), " -- pp"), 1) << GameErrorLog();
}

// After the device is made anew the model lets the cached faces go; the
// shell's restore path composes every face on screen again, the same.
TEST_F(MinisterPortraitTest, TheRestorePathDrawsEveryFaceOnScreenAgainTheSame) {
  std::vector<SIM_MinisterPortrait*> records;
  for (const auto& minister : SIM_GetMinisters()->GetMinisters())
    if (minister->GetStatus() == SIM_Minister::STATUS_IN_OFFICE)
      records.push_back(&minister->GetPortrait());
  ASSERT_GE(records.size(), 2u);
  std::vector<std::unique_ptr<P>> windows;
  std::vector<std::vector<Pixel>> before;
  {
    gltest::ScopedRendererLock hold;
    for (SIM_MinisterPortrait* record : records) {
      windows.push_back(std::make_unique<P>());
      windows.back()->SetMinister(record);
      before.push_back(TexturePixels(record->GetCachedFilename()));
    }
  }
  const int targetsBefore = Count(GameDebugLog(), "Initialising Render target of 256 X 256");
  GetGame()->Restore3D();
  gltest::ScopedRendererLock hold;
  EXPECT_EQ(Count(GameDebugLog(), "Initialising Render target of 256 X 256") - targetsBefore,
            static_cast<int>(records.size()))
      << "each face on screen was made anew";
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_TRUE(records[i]->IsCached());
    EXPECT_EQ(LargestDifference(TexturePixels(records[i]->GetCachedFilename()), before[i]), 0);
  }
}

// The new game composed every face of the pool and the cabinet on the
// worker, between its two log lines; a load of the same game finds every
// one cached and composes none.
TEST_F(MinisterPortraitTest, TheNewGameComposesEveryFaceAndALoadFindsThemCached) {
  const std::string log = GameDebugLog();
  const size_t start = log.find("Pre-caching minister portraits");
  const size_t end = log.find("Finished pre-caching minister portraits");
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  const std::string pass = log.substr(start, end - start);
  int faces = 0;
  for (const auto& minister : SIM_GetMinisters()->GetMinisters()) {
    const SIM_Minister::STATUS status = minister->GetStatus();
    if (status != SIM_Minister::STATUS_AVAILABLE && status != SIM_Minister::STATUS_IN_OFFICE)
      continue;
    ++faces;
    const SIM_MinisterPortrait& record = minister->GetPortrait();
    EXPECT_TRUE(record.IsCached()) << minister->GetFullName();
    EXPECT_NE(pass.find("256 X 256 " + record.GetCachedFilename()), std::string::npos)
        << minister->GetFullName();
  }
  EXPECT_GE(faces, 20);
  EXPECT_EQ(Count(pass, "Initialising Render target of 256 X 256"), faces);
  // Composed inside the lock the worker holds: no renderer-lock report.
  EXPECT_EQ(Count(GameErrorLog(), "Assertion"), 0) << GameErrorLog();

  ASSERT_TRUE(game_->SaveGame("portraits"));
  ASSERT_TRUE(game_->LoadGame("portraits"));
  const std::string after = GameDebugLog();
  const size_t again = after.rfind("Pre-caching minister portraits");
  const size_t done = after.rfind("Finished pre-caching minister portraits");
  ASSERT_GT(again, start);
  ASSERT_GT(done, again);
  EXPECT_EQ(Count(after.substr(again, done - again), "Initialising Render target"), 0);
  for (const auto& minister : SIM_GetMinisters()->GetMinisters()) {
    if (minister->GetStatus() <= SIM_Minister::STATUS_IN_OFFICE) {
      EXPECT_TRUE(minister->GetPortrait().IsCached()) << minister->GetFullName();
    }
  }
}

// A sheet of the game's faces, each a minister widget, over a framed panel.
class FaceSheet : public GUI_WindowBase {
 public:
  static constexpr int32_t kCell = 180;
  static constexpr int32_t kGap = 24;
  static constexpr int32_t kColumns = 5;

  FaceSheet() {
    Frame.SetTexture("window_background.dds");
    Frame.AddShadow();
    BCloseOnRestart = false;
  }
  void Lay(int32_t screenWidth, int32_t screenHeight) {
    const int32_t rows = (static_cast<int32_t>(Faces.size()) + kColumns - 1) / kColumns;
    const int32_t width = kColumns * (kCell + kGap) + kGap;
    const int32_t height = rows * (kCell + kGap) + kGap;
    const int32_t left = (screenWidth - width) / 2, top = (screenHeight - height) / 2;
    Place(this, left, top, left + width, top + height);
    Frame.SetPosition(Rect, 32.0f, true);
    for (size_t i = 0; i < Faces.size(); ++i) {
      const int32_t x = left + kGap + static_cast<int32_t>(i % kColumns) * (kCell + kGap);
      const int32_t y = top + kGap + static_cast<int32_t>(i / kColumns) * (kCell + kGap);
      Place(Faces[i], x, y, x + kCell, y + kCell);
    }
  }
  void Draw() override {
    Frame.Draw();
    DrawChildren();
  }
  GUI_WindowBackground Frame;
  std::vector<GUI_WindowBase*> Faces;  // children
};

TEST_F(MinisterPortraitTest, TheGamesTwentyFacesOnASheet) {
  FaceSheet* sheet = nullptr;
  {
    gltest::ScopedRendererLock hold;
    sheet = new FaceSheet();
    for (const auto& minister : SIM_GetMinisters()->GetMinisters()) {
      if (sheet->Faces.size() == 20) break;
      GUI_WindowBase* face = GUI_Host::OpenWindow(
          GUI_Host::OPENER_MINISTERWIDGET, reinterpret_cast<uintptr_t>(minister.get()), 0, sheet);
      ASSERT_NE(face, nullptr);
      EXPECT_EQ(face->PParent, sheet);
      sheet->Faces.push_back(face);
    }
    ASSERT_EQ(sheet->Faces.size(), 20u);
    sheet->Lay(game_->Width(), game_->Height());
    sheet->AddToGUI();
  }
  game_->Frame(2);
  const std::vector<Pixel> pixels = game_->Look();
  EXPECT_TRUE(game_->SavePicture("portraits", pixels));
  // Every face covers the middle of its cell: no cell shows the backdrop.
  for (GUI_WindowBase* face : sheet->Faces) {
    const RECT& r = face->Rect;
    const Pixel& p = pixels[static_cast<size_t>((r.top + r.bottom) / 2) * game_->Width() +
                            static_cast<size_t>((r.left + r.right) / 2)];
    EXPECT_FALSE(p == (Pixel{255, 255, 255, 255})) << p;
  }
  GUI_GetWindowManager()->DeleteWindow(sheet);
  game_->Frame(1);
}

}  // namespace
