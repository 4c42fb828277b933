// Render targets made by name, the size of screen-sized targets on this
// driver, the way back from drawing into a texture, and copies between
// targets on each of the three paths a driver may leave.
#include <GL/glew.h>

#include "GDebugEngine.h"
#include "GEngineOpenGL.h"
#include "GLTestSupport.h"

using gltest::EngineWindowTest;
using gltest::Pixel;

namespace {

const Pixel kRed = {255, 0, 0, 255};
const Pixel kGreen = {0, 255, 0, 255};
const Pixel kBlue = {0, 0, 255, 255};

class StretchRectTest : public EngineWindowTest {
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

  void LowerBlit() {
    GEngine::DriverFeatures allowed = engine_->GetFeatures();
    allowed.FramebufferBlit = false;
    engine_->LowerFeatures(allowed);
  }

  OGLTexture* Named(const std::string& name) {
    GEngine::ITexture* texture = engine_->GetTexture(name);
    if (texture) texture->Release();  // the map keeps its own
    return static_cast<OGLTexture*>(texture);
  }

  int CountErrorLines(const std::string& text) const {
    const std::string log = ErrorLog();
    int count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
      ++count;
    return count;
  }
};

// Draws a red top row and a green bottom row on the screen, black between.
void DrawScreenRows() {
  GEngine* engine = GEngine::GetEngine();
  engine->ClearScreen(0xFF000000);
  const RECT top = {0, 0, gltest::kWidth, 1};
  const RECT bottom = {0, gltest::kHeight - 1, gltest::kWidth, gltest::kHeight};
  engine->FillRect(&top, 0xFF0000FF);
  engine->FillRect(&bottom, 0xFF00FF00);
}

}  // namespace

TEST_F(StretchRectTest, ATakenNameChangesNothingAndIsLoggedOnce) {
  engine_->CreateRenderTarget(64, 32, "rt_taken", true);
  OGLTexture* first = Named("rt_taken");
  ASSERT_NE(first, nullptr);
  engine_->CreateRenderTarget(128, 128, "rt_taken", false);
  EXPECT_EQ(Named("rt_taken"), first);
  EXPECT_EQ(first->GetWidth(), 64u);
  EXPECT_EQ(first->GetHeight(), 32u);
  EXPECT_EQ(CountErrorLines("Error!, render target duplicate name [rt_taken]"), 1);
  const std::string draws = DrawLog();
  EXPECT_NE(draws.find("Initialising Render target of 64 X 32 rt_taken"), std::string::npos);
  EXPECT_NE(draws.find("Initialising Render target of 128 X 128 rt_taken"), std::string::npos);
}

// Past 4096 a screen-sized target goes on to 8192 when the driver takes a
// texture that long on that side, else it stays at 4096.
TEST_F(StretchRectTest, WideScreensGetTargetsOf8192WhereTheDriverTakesThem) {
  ASSERT_GE(engine_->GetFeatures().MaxTextureSize, 8192) << "llvmpipe takes 8192";
  EXPECT_EQ(GEngine::GetRenderTargetDimension(5000), 8192);
  EXPECT_EQ(GEngine::GetRenderTargetDimension(4096), 4096);
  EXPECT_EQ(GEngine::GetRenderTargetDimension(1280), 2048);
  GEngine::DriverFeatures allowed = engine_->GetFeatures();
  allowed.MaxTextureSize = 4096;
  engine_->LowerFeatures(allowed);
  EXPECT_EQ(GEngine::GetRenderTargetDimension(5000), 4096);
}

// A texture target selected, another drawn into and left: the first one's
// viewport and projection are back, not the back buffer's.
TEST_F(StretchRectTest, LeavingATextureTargetRestoresTheKeptTargetsViewAndProjection) {
  engine_->CreateRenderTarget(256, 128, "rt_outer", true);
  engine_->CreateRenderTarget(32, 16, "rt_inner", true);
  GEngine::IRenderTarget* outer = Named("rt_outer")->GetRenderTarget();
  GEngine::IRenderTarget* screen = engine_->GetCurrentRenderTarget(0);
  engine_->SetCurrentRenderTarget(0, outer);

  GEngine::IRenderTarget* kept = engine_->GetCurrentRenderTarget(0);
  GEngine::IRenderTarget* inner = Named("rt_inner")->GetRenderTarget();
  engine_->SetCurrentRenderTarget(0, inner);
  inner->Release();
  engine_->ClearScreen(0);
  const RECT all = {0, 0, 32, 16};
  engine_->FillRect(&all, 0xFFFFFFFF);
  engine_->SetCurrentRenderTarget(0, kept);
  kept->Release();

  GLint box[4];
  glGetIntegerv(GL_VIEWPORT, box);
  EXPECT_EQ(box[2], 256);
  EXPECT_EQ(box[3], 128);
  GLfloat projection[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  EXPECT_FLOAT_EQ(projection[0], 2.0f / 256);
  EXPECT_FLOAT_EQ(projection[5], -2.0f / 128);
  GLint framebuffer = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  EXPECT_EQ(static_cast<GLuint>(framebuffer),
            static_cast<OGLRenderTarget*>(outer)->GetFramebuffer());
  engine_->SetCurrentRenderTarget(0, screen);
  screen->Release();
  outer->Release();
}

// The transition's snapshot: the whole screen into a larger texture, the
// screen's top row in the texture's first row, with and without blitting.
TEST_F(StretchRectTest, AScreenCopyKeepsTheTopRowFirstOnTheBlitAndRowCopyPaths) {
  for (bool blit : {true, false}) {
    SCOPED_TRACE(blit ? "blit" : "row copy");
    if (!blit) LowerBlit();
    ASSERT_EQ(engine_->GetFeatures().FramebufferBlit, blit);
    const std::string name = blit ? "rt_snap_blit" : "rt_snap_rows";
    engine_->CreateRenderTarget(1024, 1024, name, false);
    OGLTexture* snapshot = Named(name);
    ASSERT_NE(snapshot, nullptr);
    DrawScreenRows();
    GEngine::IRenderTarget* screen = engine_->GetCurrentRenderTarget(0);
    GEngine::IRenderTarget* target = snapshot->GetRenderTarget();
    const RECT dest = {0, 0, gltest::kWidth, gltest::kHeight};
    EXPECT_EQ(engine_->StretchRect(screen, nullptr, target, &dest, GEngine::TEXF_LINEAR), 0);

    const std::vector<Pixel> rows = gltest::ReadTexture(*snapshot);
    EXPECT_EQ(rows[0 * 1024 + 10], kRed);
    EXPECT_EQ(rows[0 * 1024 + 1023], kRed);
    EXPECT_EQ(rows[767 * 1024 + 10], kGreen);
    EXPECT_TRUE(rows[400 * 1024 + 10].IsBlack());
    // The screen is current again.
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(framebuffer, 0);
    GEngine::IRenderTarget* current = engine_->GetCurrentRenderTarget(0);
    EXPECT_EQ(current, screen);
    current->Release();
    target->Release();
    screen->Release();
  }
}

// Without blitting, a rectangle of another size is drawn as one quad,
// stretched to fit: a 4 x 4 picture, red above blue, fills 64 x 32.
TEST_F(StretchRectTest, TheQuadPathScalesADifferingRectangle) {
  LowerBlit();
  OGLTexture* source = gltest::MakeFilledTexture("rt_source", 4, 4, 0xFF0000FF);
  ASSERT_NE(source, nullptr);
  const std::vector<uint32_t> red(8, 0xFFFF0000);
  source->CopyBGRAImageData(0, 0, 4, 2, red.data());
  engine_->AddTexturePointer(source);
  engine_->CreateRenderTarget(64, 64, "rt_scaled", true);
  OGLTexture* dest = Named("rt_scaled");
  dest->Clear();
  GEngine::IRenderTarget* from = source->GetRenderTarget();
  GEngine::IRenderTarget* to = dest->GetRenderTarget();
  const RECT destRect = {0, 0, 64, 32};
  engine_->StretchRect(from, nullptr, to, &destRect, GEngine::TEXF_POINT);

  const std::vector<Pixel> rows = gltest::ReadTexture(*dest);
  EXPECT_EQ(rows[0 * 64 + 0], kRed);
  EXPECT_EQ(rows[15 * 64 + 63], kRed);
  EXPECT_EQ(rows[16 * 64 + 0], kBlue);
  EXPECT_EQ(rows[31 * 64 + 63], kBlue);
  // Below the rectangle nothing was drawn.
  EXPECT_EQ(rows[40 * 64 + 10].a, 0);
  GLint box[4];
  glGetIntegerv(GL_VIEWPORT, box);
  EXPECT_EQ(box[2], gltest::kWidth);
  EXPECT_EQ(box[3], gltest::kHeight);
  from->Release();
  to->Release();
}
