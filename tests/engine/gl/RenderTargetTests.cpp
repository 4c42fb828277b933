// Textures drawn into through their own framebuffers, on both kinds of
// framebuffer entry point.
#include <GL/glew.h>

#include "GEngineOpenGL.h"
#include "GLTestSupport.h"

using gltest::EngineWindowTest;
using gltest::Pixel;
using gltest::ScopedRendererLock;

namespace {

class RenderTargetTest : public EngineWindowTest {
 protected:
  void SetUp() override {
    EngineWindowTest::SetUp();
    engine_->LockRenderer(__FILE__, __LINE__);
    engine_->BeginRender();
  }
  void TearDown() override {
    engine_->EndRender();
    engine_->UnlockRenderer();
    EngineWindowTest::TearDown();
  }
};

// Draws a red first row and a green last row into the texture's target, as
// every caller draws into a texture, and selects the kept target again.
void DrawRowsInto(OGLTexture* texture) {
  GEngine* engine = GEngine::GetEngine();
  GEngine::IRenderTarget* kept = engine->GetCurrentRenderTarget(0);
  GEngine::IRenderTarget* target = texture->GetRenderTarget();
  ASSERT_NE(target, nullptr);
  engine->SetCurrentRenderTarget(0, target);
  target->Release();
  engine->ClearScreen(0);
  const int32_t width = static_cast<int32_t>(texture->GetWidth());
  const int32_t height = static_cast<int32_t>(texture->GetHeight());
  const RECT first = {0, 0, width, 1};
  const RECT last = {0, height - 1, width, height};
  engine->FillRect(&first, 0xFF0000FF);
  engine->FillRect(&last, 0xFF00FF00);
  engine->SetCurrentRenderTarget(0, kept);
  kept->Release();
}

}  // namespace

// GL counts framebuffer rows from the bottom, so a texture filled by drawing
// holds its first drawn row last.
TEST_F(RenderTargetTest, TextureTargetStoresItsFirstDrawnRowLast) {
  for (bool arb : {true, false}) {
    SCOPED_TRACE(arb ? "ARB framebuffers" : "EXT framebuffers");
    if (!arb) {
      GEngine::DriverFeatures allowed = engine_->GetFeatures();
      allowed.ArbFramebuffer = false;
      engine_->LowerFeatures(allowed);
      ASSERT_TRUE(engine_->GetFeatures().ExtFramebuffer);
    }
    OGLTexture* texture = OGLTexture::CreateBlank("rt_rows", 32, 16, GL_RGBA, GL_RGBA);
    ASSERT_NE(texture, nullptr);
    DrawRowsInto(texture);
    const std::vector<Pixel> rows = gltest::ReadTexture(*texture);
    EXPECT_EQ(rows[15 * 32 + 5], (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(rows[0 * 32 + 5], (Pixel{0, 255, 0, 255}));
    EXPECT_TRUE(rows[8 * 32 + 5].IsBlack());
    EXPECT_EQ(rows[8 * 32 + 5].a, 0);  // cleared to transparent black

    // The back buffer is current again, with its viewport and projection.
    GLint box[4];
    glGetIntegerv(GL_VIEWPORT, box);
    EXPECT_EQ(box[2], gltest::kWidth);
    EXPECT_EQ(box[3], gltest::kHeight);
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    EXPECT_FLOAT_EQ(projection[0], 2.0f / gltest::kWidth);
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(framebuffer, 0);
    engine_->ResetCounters();
    texture->Release();
    // The texture and its framebuffer go with the last reference.
    EXPECT_EQ(engine_->GetCounters().GLDeletes, 2);
  }
}

TEST_F(RenderTargetTest, SelectingATextureTargetSetsItsOwnViewportAndKeepsOneReference) {
  OGLTexture* texture = OGLTexture::CreateBlank("rt_small", 64, 32, GL_RGBA, GL_RGBA);
  ASSERT_NE(texture, nullptr);
  GEngine::IRenderTarget* target = texture->GetRenderTarget();
  ASSERT_NE(target, nullptr);
  // The texture's own reference and the caller's.
  EXPECT_EQ(target->RefCount(), 2);
  GEngine::IRenderTarget* again = texture->GetRenderTarget();
  EXPECT_EQ(again, target);
  again->Release();

  GEngine::IRenderTarget* kept = engine_->GetCurrentRenderTarget(0);
  engine_->SetCurrentRenderTarget(0, target);
  EXPECT_EQ(target->RefCount(), 3);
  GLint box[4];
  glGetIntegerv(GL_VIEWPORT, box);
  EXPECT_EQ(box[2], 64);
  EXPECT_EQ(box[3], 32);
  GEngine::IRenderTarget* current = engine_->GetCurrentRenderTarget(0);
  EXPECT_EQ(current, target);
  current->Release();
  engine_->SetCurrentRenderTarget(0, kept);
  kept->Release();
  EXPECT_EQ(target->RefCount(), 2);
  target->Release();
  texture->Release();
}

TEST_F(RenderTargetTest, ClearAndCopyWorkThroughTheTargets) {
  OGLTexture* source = gltest::MakeFilledTexture("source", 8, 8, 0xFFFF0000);
  OGLTexture* copy = gltest::MakeFilledTexture("copy", 8, 8, 0xFF0000FF);
  ASSERT_TRUE(source && copy);
  EXPECT_FALSE(copy->CopyTextureData(0, 0, 0, 0, 4, 4, nullptr));
  EXPECT_EQ(gltest::ReadTexture(*copy)[0], (Pixel{0, 0, 255, 255}));

  EXPECT_TRUE(copy->CopyTextureData(2, 2, 0, 0, 4, 4, source));
  std::vector<Pixel> pixels = gltest::ReadTexture(*copy);
  EXPECT_EQ(pixels[3 * 8 + 3], (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(pixels[0], (Pixel{0, 0, 255, 255}));
  GLint framebuffer = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  EXPECT_EQ(framebuffer, 0);

  copy->Clear();
  pixels = gltest::ReadTexture(*copy);
  EXPECT_TRUE(pixels[3 * 8 + 3].IsBlack());
  EXPECT_EQ(pixels[3 * 8 + 3].a, 0);
  source->Release();
  copy->Release();
}

// A size the driver refuses makes a framebuffer that can never be complete:
// the error log names the target and GL's status, and it is used as any
// other target.
TEST_F(RenderTargetTest, IncompleteFramebufferIsLoggedWithItsNameAndStatus) {
  const uint32_t tooWide = static_cast<uint32_t>(engine_->GetFeatures().MaxTextureSize) * 2;
  OGLTexture* texture = OGLTexture::CreateBlank("rt_refused", tooWide, 4, GL_RGBA, GL_RGBA);
  ASSERT_NE(texture, nullptr);
  GEngine::IRenderTarget* target = texture->GetRenderTarget();
  ASSERT_NE(target, nullptr);
  const std::string errors = ErrorLog();
  EXPECT_NE(errors.find("Render target [rt_refused] framebuffer incomplete: status 0x"),
            std::string::npos)
      << errors;
  GEngine::IRenderTarget* kept = engine_->GetCurrentRenderTarget(0);
  engine_->SetCurrentRenderTarget(0, target);
  const RECT rect = {0, 0, 4, 4};
  engine_->FillRect(&rect, 0xFFFFFFFF);
  engine_->SetCurrentRenderTarget(0, kept);
  kept->Release();
  target->Release();
  texture->Release();
}

TEST_F(RenderTargetTest, TextureSizesAreBoundedByTheLargestTexture) {
  EXPECT_TRUE(engine_->IsTextureDimensionsSupported(1024, 1024));
  const int32_t largest = engine_->GetFeatures().MaxTextureSize;
  EXPECT_TRUE(engine_->IsTextureDimensionsSupported(largest, 256));
  EXPECT_FALSE(engine_->IsTextureDimensionsSupported(largest * 2, 256));
  EXPECT_FALSE(engine_->IsTextureDimensionsSupported(0, 256));

  GEngine::DriverFeatures allowed = engine_->GetFeatures();
  allowed.MaxTextureSize = 512;
  engine_->LowerFeatures(allowed);
  EXPECT_TRUE(engine_->IsTextureDimensionsSupported(512, 512));
  EXPECT_FALSE(engine_->IsTextureDimensionsSupported(1024, 512));
  // A lowered feature stays lowered.
  allowed.MaxTextureSize = largest;
  engine_->LowerFeatures(allowed);
  EXPECT_EQ(engine_->GetFeatures().MaxTextureSize, 512);
}
