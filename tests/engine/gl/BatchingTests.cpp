// Quad batching on the real driver, judged by the device's counters and by
// pixels: when a batch flushes, where its upload lands in the GPU buffer,
// what a failed lock leaves, and sprite frames drawn through the shared
// buffer (one of which is written as a PNG into the build tree to look at).
#include <GL/glew.h>

#include <cstdio>
#include <memory>

#include "BaseSprite.h"
#include "GDebugEngine.h"
#include "GEngineOpenGL.h"
#include "GLTestSupport.h"
#include "GVertexBuffer.h"
#include "SmartTexture.h"

using gltest::EngineWindowTest;
using gltest::Pixel;
using gltest::ReadPixel;

namespace {

constexpr int32_t kCapacity = 400;

class BatchTest : public EngineWindowTest {
 protected:
  void SetUp() override {
    EngineWindowTest::SetUp();
    engine_->LockRenderer(__FILE__, __LINE__);
    CLoadedTexture::ResetAll();
    GVertexBuffer::GlobalVB.Initialise(GVertexBuffer::kGlobalCapacity, true);
    buffer_.Initialise(kCapacity, true);
    engine_->BeginRender();
  }
  void TearDown() override {
    engine_->EndRender();
    buffer_.Release();
    GVertexBuffer::GlobalVB.Release();
    CLoadedTexture::ResetAll();
    engine_->UnlockRenderer();
    EngineWindowTest::TearDown();
  }
  // A named 32 x 32 texture of one colour (0xAARRGGBB) with a white rim.
  void MakeTexture(const std::string& name, uint32_t bgra) {
    OGLTexture* texture = gltest::MakeFilledTexture(name, 32, 32, bgra);
    ASSERT_NE(texture, nullptr);
    std::vector<uint32_t> rim(32, 0xFFFFFFFF);
    texture->CopyBGRAImageData(0, 0, 32, 1, rim.data());
    texture->CopyBGRAImageData(0, 0, 1, 32, rim.data());
    engine_->AddTexturePointer(texture);
  }
  // n vertices: quads of 4 x 4 pixels along the rows from (0, 0).
  static std::vector<_D3DTLVERTEX> Quads(int32_t n, uint32_t colour) {
    std::vector<_D3DTLVERTEX> v(static_cast<size_t>(n));
    for (int32_t q = 0; q * 4 < n; ++q) {
      const float x = static_cast<float>(q % 200) * 5.0f, y = static_cast<float>(q / 200) * 5.0f;
      _D3DTLVERTEX corners[4];
      gltest::MakeQuad(corners, x, y, x + 4, y + 4, colour);
      for (int i = 0; i < 4 && q * 4 + i < n; ++i) v[static_cast<size_t>(q) * 4 + i] = corners[i];
    }
    return v;
  }
  void CopyIn(int32_t n) {
    const std::vector<_D3DTLVERTEX> v = Quads(n, 0xFFFFFFFF);
    buffer_.CopyIn(v.data(), n);
  }
  int64_t Draws() const { return engine_->GetCounters().DrawCalls; }

  GVertexBuffer buffer_;
};

}  // namespace

TEST_F(BatchTest, FlushesComeWhenTheStageIsFullAndUploadsAppendWhileThereIsRoom) {
  MakeTexture("white", 0xFFFFFFFF);
  SmartTexture one, two;
  one.SetTexture(std::string("white"));
  two.SetTexture(std::string("white"));
  // clang-format off
  struct Step { int32_t copy; bool flush; };
  const struct {
    const char* what; std::vector<Step> steps; int64_t draws; int32_t staged, base, devicePos;
  } kCases[] = {
    //                                                    steps (copy, then flush?)          draws staged base  device
    {"exactly Capacity fits without a flush",            {{kCapacity, false}},                  0, 400,   0,     0},
    {"one vertex more flushes the full stage first",     {{kCapacity, false}, {1, false}},      1,   1,   0,   400 - 400 + 0},
    {"an upload ending before the end appends",          {{196, true}, {200, true}},            2,   0, 196,   396},
    {"an upload ending exactly at the end discards",     {{200, true}, {200, true}},            2,   0,   0,   200},
    {"a flush with nothing staged makes no GPU call",    {{0, true}},                           0,   0,   0,     0},
    {"2.5 x Capacity in one copy goes in three batches", {{kCapacity * 5 / 2, true}},           3,   0,   0,   200},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    buffer_.Initialise(kCapacity, true);
    buffer_.SetLazyTexture(&one);
    engine_->ResetCounters();
    for (const Step& step : c.steps) {
      CopyIn(step.copy);
      if (step.flush) buffer_.DrawCopiedInLazy();
    }
    EXPECT_EQ(Draws(), c.draws);
    EXPECT_EQ(buffer_.StagedCount, c.staged);
    EXPECT_EQ(buffer_.BaseVertex, c.base);
    if (c.draws == 0) {
      EXPECT_EQ(engine_->GetCounters().BufferLocks, 0);
    }
    if (c.draws > 0 && c.staged == 0) {
      EXPECT_EQ(buffer_.DevicePos, c.devicePos);
    }
  }

  // A second handle on the same texture does not flush; after a lazy flush
  // the mode is back at unchanged and the lazy texture stays.
  buffer_.Initialise(kCapacity, true);
  buffer_.SetLazyTexture(&one);
  CopyIn(8);
  engine_->ResetCounters();
  buffer_.SetLazyTexture(&two);
  EXPECT_EQ(Draws(), 0);
  EXPECT_EQ(buffer_.TotalCopied, 8);
  buffer_.SetLazyRenderMode(GEngine::RENDERMODE_BURN);  // flushes the eight first
  EXPECT_EQ(Draws(), 1);
  CopyIn(4);
  buffer_.DrawCopiedInLazy();
  EXPECT_EQ(Draws(), 2);
  EXPECT_EQ(engine_->GetBlendMode(), GEngine::RENDERMODE_BURN);
  EXPECT_EQ(buffer_.LazyRenderMode, GEngine::RENDERMODE_UNCHANGED);
  EXPECT_EQ(buffer_.PLazyTexture, &two);
  engine_->SetNormalBlendMode();
}

TEST_F(BatchTest, ALongCopyDrawsEveryQuad) {
  MakeTexture("white", 0xFFFFFFFF);
  SmartTexture white;
  white.SetTexture(std::string("white"));
  engine_->ClearScreen(0xFF000000);
  buffer_.SetLazyTexture(&white);
  const std::vector<_D3DTLVERTEX> v = Quads(kCapacity * 5 / 2, 0xFF00FF00);
  engine_->ResetCounters();
  buffer_.CopyIn(v.data(), static_cast<int32_t>(v.size()));
  buffer_.DrawCopiedInLazy();
  EXPECT_EQ(Draws(), 3);
  // The first quad, one from each chunk and the last (250 quads).
  for (int q : {0, 99, 100, 199, 200, 249}) {
    const int x = (q % 200) * 5 + 2, y = (q / 200) * 5 + 2;
    EXPECT_EQ(ReadPixel(x, y), (Pixel{0, 255, 0, 255})) << "quad " << q;
  }
  EXPECT_TRUE(ReadPixel(4, 2).IsBlack());  // the gap between quads
}

TEST_F(BatchTest, AFailedLockCopiesNothingAndDrawsNothing) {
  // The driver refuses to map a buffer that is mapped already.
  const GLuint name = static_cast<OGLVertexBuffer*>(buffer_.PVB)->GetBufferName();
  glBindBuffer(GL_ARRAY_BUFFER, name);
  ASSERT_NE(glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  engine_->ResetCounters();
  CopyIn(8);
  buffer_.DrawCopiedIn();
  EXPECT_EQ(Draws(), 0);
  EXPECT_EQ(buffer_.TotalCopied, 0);
  EXPECT_EQ(buffer_.StagedCount, 0);
  EXPECT_NE(ErrorLog().find("- Error locking VB\n"), std::string::npos) << ErrorLog();
  glBindBuffer(GL_ARRAY_BUFFER, name);
  glUnmapBuffer(GL_ARRAY_BUFFER);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  while (glGetError() != GL_NO_ERROR) {
  }
  // The buffer works again once the driver maps it.
  CopyIn(8);
  buffer_.DrawCopiedIn();
  EXPECT_EQ(Draws(), 1);
}

namespace {

// A frame of 600 sprites in five textures, runs of 120, some rotated and
// tinted, with a thick line and a framed sprite; drawn through the shared
// buffer, so it flushes five times at growing base vertices.
struct SpriteFrame {
  std::vector<std::unique_ptr<CTexturedSprite>> sprites;
  GUI_TexturedSpriteList list;

  SpriteFrame() {
    const char* names[5] = {"red", "green", "blue", "yellow", "cyan"};
    for (int i = 0; i < 600; ++i) {
      auto sprite = std::make_unique<CTexturedSprite>();
      sprite->SetTexture(names[i / 120]);
      sprite->Width = 24.0f;
      sprite->Height = 24.0f;
      sprite->Angle = (i % 7 == 0) ? 30.0f : 0.0f;
      if (i % 11 == 0) sprite->SetVertexColor(255, 255, 255, 128);
      sprite->PlaceLocal(16.0f + (i % 30) * 33.0f, 16.0f + (i / 30) * 33.0f);
      list.Add(sprite.get());
      sprites.push_back(std::move(sprite));
    }
  }
  void Draw(GEngine* engine) {
    engine->ClearScreen(0xFF202020);
    list.Draw(false);
    engine->SetTexture(0, nullptr);
    engine->RenderThickLine(V2{20, 700}, V2{1000, 740}, 6.0f, 0xFFFFFFFF);
    engine->FrameRect(sprites[45].get(), 0xFF00FFFF);
  }
};

}  // namespace

TEST_F(BatchTest, ASpriteFrameDrawsTheSameWithAndWithoutBaseVertices) {
  MakeTexture("red", 0xFFFF0000);
  MakeTexture("green", 0xFF00FF00);
  MakeTexture("blue", 0xFF0000FF);
  MakeTexture("yellow", 0xFFFFFF00);
  MakeTexture("cyan", 0xFF00FFFF);
  SpriteFrame frame;
  engine_->ResetCounters();
  frame.Draw(engine_);
  // Five runs of texture, five batches; the line and the frame are two more.
  EXPECT_EQ(Draws(), 5 + 2);
  EXPECT_EQ(frame.list.Sprites.size(), 600u);  // kept for the next frame
  const std::vector<Pixel> withBase = gltest::ReadPixels(gltest::kWidth, gltest::kHeight);
  const std::string png = "sprite_frame.png";
  EXPECT_TRUE(gltest::WritePng(png, withBase, gltest::kWidth, gltest::kHeight));
  std::printf("The sprite frame is in %s\n", png.c_str());

  // Spot checks: a sprite of each run, the white rim, a tinted one.
  EXPECT_EQ(ReadPixel(16 + 3 * 33, 16), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(ReadPixel(16 + 3 * 33, 16 + 4 * 33), (Pixel{0, 255, 0, 255}));
  EXPECT_EQ(ReadPixel(16 + 3 * 33, 16 + 19 * 33), (Pixel{0, 255, 255, 255}));

  GEngine::DriverFeatures lowered = engine_->GetFeatures();
  lowered.DrawElementsBaseVertex = false;
  engine_->LowerFeatures(lowered);
  frame.Draw(engine_);
  const std::vector<Pixel> without = gltest::ReadPixels(gltest::kWidth, gltest::kHeight);
  EXPECT_TRUE(withBase == without);

  frame.list.Draw(true);
  EXPECT_TRUE(frame.list.Sprites.empty());
  EXPECT_EQ(frame.sprites[0]->Texture.GetTextureName(), "red");
}
