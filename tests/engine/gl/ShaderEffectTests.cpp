// Shader effects on the real driver: GLSL written by the tests into a
// folder of their own (and an archive) for the ways loading can fail, and
// the game's four effects read back with known inputs.
#include <GL/glew.h>

#include <cstdlib>
#include <sstream>

#include "GEngineOpenGL.h"
#include "GEngineShaders.h"
#include "GLTestSupport.h"
#include "GUI_ShaderManager.h"
#include "TestPaths.h"

using gltest::EngineWindowTest;
using gltest::Pixel;

namespace {

const char kVertex[] =
    "#version 120\n"
    "void main() {\n"
    "  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;\n"
    "  gl_FrontColor = gl_Color;\n"
    "  gl_TexCoord[0] = gl_MultiTexCoord0;\n"
    "}\n";
const char kGreenFragment[] = "#version 120\nvoid main() { gl_FragColor = vec4(0, 1, 0, 1); }\n";
const char kRedFragment[] = "#version 120\nvoid main() { gl_FragColor = vec4(1, 0, 0, 1); }\n";

// The sprite vertex with a second pair of texture coordinates (0x244).
struct TwoPairVertex {
  float x, y, z, rhw;
  uint32_t colour;
  float u0, v0, u1, v1;
};

class ShaderEffectTest : public EngineWindowTest {
 protected:
  void SetUp() override {
    EngineWindowTest::SetUp();
    engine_->LockRenderer(__FILE__, __LINE__);
    engine_->BeginRender();
    engine_->SetPointFilter();
  }
  void TearDown() override {
    // The programs go before the context, as at shut-down.
    manager_.Release();
    engine_->EndRender();
    engine_->UnlockRenderer();
    EngineWindowTest::TearDown();
  }

  void Write(const std::string& relative, const std::string& text) {
    ASSERT_TRUE(testsupport::WriteFile(files_ / relative, text));
  }

  int CountErrorLines(const std::string& text) const {
    std::istringstream lines(ErrorLog());
    std::string line;
    int count = 0;
    while (std::getline(lines, line))
      if (line.find(text) != std::string::npos) ++count;
    return count;
  }

  static GLint ProgramInUse() {
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
  }

  // The game's effects, from the game's own folder.
  GShaderEffect* Real(const std::string& name) {
    if (manager_.Count() == 0)
      manager_.LoadShaders(std::string(VELMORANT_SOURCE_DIR) + "/data/shaders/*.fx");
    return manager_.GetShader(name);
  }

  // A quad over (0, 0) to (64, 64) with the stage-0 texture.
  void DrawSquare(const GEngine::ITexture* texture, uint32_t colour = 0xFFFFFFFF) {
    engine_->SetVertexFormat(GEngine::FVF_TLVERTEX);
    engine_->SetTexture(0, texture);
    gltest::DrawQuad(0, 0, 64, 64, colour);
  }

  testsupport::TempDir files_;
  GUI_ShaderManager manager_;
};

}  // namespace

TEST_F(ShaderEffectTest, TheGamesFourEffectsLoadUnderTheirNames) {
  for (const char* name :
       {"dissolve.fx", "circleblend.fx", "ministercacher.fx", "locked_achievement.fx"}) {
    GShaderEffect* effect = Real(name);
    ASSERT_NE(effect, nullptr) << name;
    EXPECT_TRUE(effect->IsLoaded()) << name;
    EXPECT_EQ(effect->GetName(), name);
  }
  EXPECT_EQ(manager_.Count(), 4u);
  EXPECT_EQ(ErrorLog().find("Shader"), std::string::npos) << ErrorLog();
  EXPECT_NE(DrawLog().find("Creating shader from file:["), std::string::npos);
}

// Each way an effect can fail to build, and what the logs then hold. An
// effect that is not built is harmless: its calls do nothing.
TEST_F(ShaderEffectTest, CompileAndLinkFailuresAreLoggedAndLeaveTheEffectUnloaded) {
  Write("bad/broken.fx", "");
  Write("bad/broken_vs.glsl", kVertex);
  Write("bad/broken_fs.glsl", "#version 120\nvoid main() { gl_FragColor = vec4(1.0) + ; }\n");
  Write("bad/nomain.fx", "");
  Write("bad/nomain_vs.glsl", "#version 120\nvoid helper() {}\n");
  Write("bad/nomain_fs.glsl", "#version 120\nvoid helper2() {}\n");
  Write("bad/alone.fx", "");
  Write("bad/alone_fs.glsl", kGreenFragment);
  Write("bad/none.fx", "");
  manager_.LoadShaders(files_ / "bad/*.fx");
  ASSERT_EQ(manager_.Count(), 4u);

  // clang-format off
  const struct { const char* name; bool loaded; } kCases[] = {
    {"broken.fx", true},   // the vertex shader alone still links
    {"nomain.fx", false},  // both compile, the link fails
    {"alone.fx",  true},   // one file alone is enough
    {"none.fx",   false},  // neither file
  };
  // clang-format on
  for (const auto& c : kCases)
    EXPECT_EQ(manager_.GetShader(c.name)->IsLoaded(), c.loaded) << c.name;

  const std::string errors = ErrorLog();
  EXPECT_EQ(CountErrorLines("Shader compile error: "), 1) << errors;
  // The compiler's own words follow.
  EXPECT_NE(errors.find("syntax error"), std::string::npos) << errors;
  EXPECT_EQ(CountErrorLines("Shader link error: "), 1) << errors;
  EXPECT_EQ(CountErrorLines("Load Shader Effect failed"), 2) << errors;
  EXPECT_GE(CountErrorLines("Untranslated error"), 2);

  // No program from neither file: -1, and the caller's pointer untouched.
  GEngine::IEffect* untouched = reinterpret_cast<GEngine::IEffect*>(0x1);
  EXPECT_EQ(engine_->LoadEffect(files_ / "bad/none.fx", &untouched), -1);
  EXPECT_EQ(untouched, reinterpret_cast<GEngine::IEffect*>(0x1));
}

// An unbuilt effect between Begin and End leaves the draw to the texture
// combiners.
TEST_F(ShaderEffectTest, AnUnloadedEffectLeavesTheFixedFunctionDraw) {
  Write("none/none.fx", "");
  manager_.LoadShaders(files_ / "none/*.fx");
  GShaderEffect* effect = manager_.GetShader("none.fx");
  ASSERT_NE(effect, nullptr);
  OGLTexture* red = gltest::MakeFilledTexture("red", 4, 4, 0xFFFF0000);
  engine_->ClearScreen(0xFF000000);
  effect->Begin();
  EXPECT_EQ(ProgramInUse(), 0);
  EXPECT_EQ(engine_->GetCurrentShader(), "");
  effect->SetVariable("progress", 0.5f);
  DrawSquare(red);
  effect->End();
  EXPECT_EQ(gltest::ReadPixel(10, 10), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(CountErrorLines("SetVariable failed"), 0);
  red->Release();
}

TEST_F(ShaderEffectTest, BeginUsesTheProgramAndEndLeavesNone) {
  Write("fx/plain.fx", "");
  Write("fx/plain_vs.glsl", kVertex);
  Write("fx/plain_fs.glsl", kGreenFragment);
  manager_.LoadShaders(files_ / "fx/*.fx");
  engine_->ClearScreen(0xFF000000);
  manager_.StartShader("plain.fx");
  EXPECT_NE(ProgramInUse(), 0);
  EXPECT_EQ(engine_->GetCurrentShader(), "plain.fx");
  DrawSquare(nullptr);
  manager_.EndShader("plain.fx");
  EXPECT_EQ(ProgramInUse(), 0);
  EXPECT_EQ(engine_->GetCurrentShader(), "");
  EXPECT_EQ(gltest::ReadPixel(10, 10), (Pixel{0, 255, 0, 255}));
}

// A uniform the program lacks (or one the compiler dropped) is reported
// with the two lines, and the program stays in use.
TEST_F(ShaderEffectTest, AMissingUniformIsReportedAndTheProgramStays) {
  Write("fx/plain.fx", "");
  Write("fx/plain_fs.glsl", kGreenFragment);
  manager_.LoadShaders(files_ / "fx/*.fx");
  GShaderEffect* effect = manager_.GetShader("plain.fx");
  effect->Begin();
  const GLint program = ProgramInUse();
  ASSERT_NE(program, 0);
  effect->SetVariable("progress", 0.5f);
  EXPECT_EQ(ProgramInUse(), program);
  EXPECT_EQ(engine_->GetCurrentShader(), "plain.fx");
  effect->SetVariable("progress", 0.5f, 0.25f);
  effect->End();
  EXPECT_EQ(CountErrorLines("GShaderEffect::SetVariable failed"), 2);
  EXPECT_EQ(CountErrorLines("Untranslated error"), 2);
}

// Two effects of one name, in a folder and in an archive: whichever is
// listed first is kept, the other is never built.
TEST_F(ShaderEffectTest, OfTwoEffectsWithOneNameTheFirstListedStays) {
  Write("disk/data/shaders/same.fx", "");
  Write("disk/data/shaders/same_fs.glsl", kRedFragment);
  Write("zipped/data/shaders/same.fx", "");
  Write("zipped/data/shaders/same_fs.glsl", kGreenFragment);
  const std::string command =
      "cd '" + (files_ / "zipped") + "' && zip -q -r '" + (files_ / "mod.zip") + "' .";
  ASSERT_EQ(std::system(command.c_str()), 0);

  // clang-format off
  const struct { const char* first; const char* second; Pixel expect; } kCases[] = {
    {"disk/data/shaders/*.fx",    "mod.zip/data/shaders/*.fx", {255, 0, 0, 255}},
    {"mod.zip/data/shaders/*.fx", "disk/data/shaders/*.fx",    {0, 255, 0, 255}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.first);
    manager_.Release();
    manager_.LoadShaders(files_ / c.first);
    manager_.LoadShaders(files_ / c.second);
    ASSERT_EQ(manager_.Count(), 1u);
    engine_->ClearScreen(0xFF000000);
    manager_.StartShader("same.fx");
    DrawSquare(nullptr);
    manager_.EndShader("same.fx");
    EXPECT_EQ(gltest::ReadPixel(10, 10), c.expect);
  }
}

// A frame asks for its effect every time it draws: a missing one is logged
// once per name, not once a frame.
TEST_F(ShaderEffectTest, AnUnknownNameIsLoggedOnceAndStartsNothing) {
  EXPECT_EQ(manager_.GetShader("nosuch.fx"), nullptr);
  manager_.StartShader("nosuch.fx");
  manager_.EndShader("nosuch.fx");
  EXPECT_EQ(ProgramInUse(), 0);
  EXPECT_EQ(CountErrorLines("Shader not found: nosuch.fx"), 1);
  EXPECT_EQ(manager_.GetShader("other.fx"), nullptr);
  EXPECT_EQ(CountErrorLines("Shader not found: other.fx"), 1);
}

// --- The game's effects, read back ------------------------------------------

// The snapshot (red) over the new screen (blue): all of it at 0, none at 1,
// about half in between, scattered rather than in a block.
TEST_F(ShaderEffectTest, DissolveKeepsTheSnapshotWhereItsThresholdIsAtLeastProgress) {
  OGLTexture* snapshot = gltest::MakeFilledTexture("rt_transition", 64, 64, 0xFFFF0000);
  GShaderEffect* dissolve = Real("dissolve.fx");
  ASSERT_TRUE(dissolve && dissolve->IsLoaded());
  // clang-format off
  const struct { float progress; int minRed, maxRed; } kCases[] = {
    {0.0f, 64 * 64, 64 * 64},
    {0.5f, 64 * 64 * 4 / 10, 64 * 64 * 6 / 10},
    {1.0f, 0, 0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.progress);
    engine_->ClearScreen(0xFFFF0000);  // blue
    dissolve->Begin();
    dissolve->SetVariable("progress", c.progress);
    DrawSquare(snapshot);
    dissolve->End();
    const std::vector<Pixel> pixels = gltest::ReadPixels(64, 64);
    int red = 0;
    for (const Pixel& p : pixels) {
      if (p == Pixel{255, 0, 0, 255})
        ++red;
      else
        EXPECT_EQ(p, (Pixel{0, 0, 255, 255}));
    }
    EXPECT_GE(red, c.minRed);
    EXPECT_LE(red, c.maxRed);
    if (c.progress == 0.5f) {
      // Every row keeps some of the snapshot.
      for (int y = 0; y < 64; ++y) {
        int inRow = 0;
        for (int x = 0; x < 64; ++x) inRow += pixels[y * 64 + x] == Pixel{255, 0, 0, 255};
        EXPECT_GT(inRow, 10) << y;
        EXPECT_LT(inRow, 54) << y;
      }
    }
  }
  EXPECT_EQ(CountErrorLines("SetVariable failed"), 0);
  snapshot->Release();
}

// The snapshot seen through a mask whose left half is opaque: the left of
// the square shows the snapshot, the right the screen below.
TEST_F(ShaderEffectTest, CircleBlendHidesTheSnapshotWhereTheMaskIsClear) {
  OGLTexture* snapshot = gltest::MakeFilledTexture("rt_transition", 64, 64, 0xFFFF0000);
  OGLTexture* mask = gltest::MakeFilledTexture("mask", 4, 1, 0xFFFFFFFF);
  const uint32_t clear[2] = {0x00FFFFFF, 0x00FFFFFF};
  mask->CopyBGRAImageData(2, 0, 2, 1, clear);
  GShaderEffect* blend = Real("circleblend.fx");
  ASSERT_TRUE(blend && blend->IsLoaded());

  engine_->ClearScreen(0xFFFF0000);  // blue
  blend->Begin();
  engine_->SetVertexFormat(GEngine::FVF_TLVERTEX2);
  engine_->SetTexture(0, snapshot);
  engine_->SetTexture(1, mask);
  const TwoPairVertex quad[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0, 0, 0},
                                 {64, 0, 0, 1, 0xFFFFFFFF, 1, 0, 1, 0},
                                 {0, 64, 0, 1, 0xFFFFFFFF, 0, 1, 0, 1},
                                 {64, 64, 0, 1, 0xFFFFFFFF, 1, 1, 1, 1}};
  engine_->DrawPrimitiveUP(GEngine::PT_TRIANGLESTRIP, 2, quad, sizeof(TwoPairVertex));
  blend->End();
  engine_->SetTexture(1, nullptr);
  engine_->SetVertexFormat(GEngine::FVF_TLVERTEX);

  EXPECT_EQ(gltest::ReadPixel(5, 30), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(gltest::ReadPixel(20, 30), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(gltest::ReadPixel(44, 30), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(gltest::ReadPixel(60, 30), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(CountErrorLines("SetVariable failed"), 0);
  snapshot->Release();
  mask->Release();
}

// A compositor of 8 x 1: colour green in its left half (with no alpha of
// its own), cover in columns 4 and 5 of its right half only. Drawn over the
// left half's coordinates, the portrait is green where a layer covered it
// and shows the blue below where none did; uvoffset moves both look-ups.
TEST_F(ShaderEffectTest, MinisterCacherTakesColourFromTheLeftAndCoverFromTheRight) {
  OGLTexture* compositor = gltest::MakeFilledTexture("rt_minister_compositor", 8, 1, 0x0000FF00);
  const uint32_t right[4] = {0xFF000000, 0xFF000000, 0x00000000, 0x00000000};
  compositor->CopyBGRAImageData(4, 0, 4, 1, right);
  GShaderEffect* cacher = Real("ministercacher.fx");
  ASSERT_TRUE(cacher && cacher->IsLoaded());
  // clang-format off
  const struct { float offset; Pixel left, right; } kCases[] = {
    {0.0f,  {0, 255, 0, 255}, {0, 0, 255, 255}},
    {0.25f, {0, 0, 255, 255}, {0, 0, 255, 255}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.offset);
    engine_->ClearScreen(0xFFFF0000);  // blue
    cacher->Begin();
    cacher->SetVariable("uvoffset", c.offset);
    _D3DTLVERTEX quad[4];
    gltest::MakeQuad(quad, 0, 0, 64, 64, 0xFFFFFFFF);
    for (_D3DTLVERTEX& v : quad) v.u *= 0.5f;
    engine_->SetVertexFormat(GEngine::FVF_TLVERTEX);
    engine_->SetTexture(0, compositor);
    engine_->DrawPrimitiveUP(GEngine::PT_TRIANGLESTRIP, 2, quad, sizeof(_D3DTLVERTEX));
    cacher->End();
    EXPECT_EQ(gltest::ReadPixel(5, 30), c.left);
    EXPECT_EQ(gltest::ReadPixel(58, 30), c.right);
  }
  EXPECT_EQ(CountErrorLines("SetVariable failed"), 0);
  compositor->Release();
}

// A half-transparent red picture drawn (without blending) into a texture:
// grey of red's luminance, alpha as it was, times the vertex colour.
TEST_F(ShaderEffectTest, LockedAchievementIsGreyOfEqualLuminanceWithItsAlpha) {
  OGLTexture* picture = gltest::MakeFilledTexture("achievement", 4, 4, 0x80FF0000);
  engine_->CreateRenderTarget(64, 64, "rt_locked", true);
  GEngine::ITexture* out = engine_->GetTexture("rt_locked");
  GShaderEffect* locked = Real("locked_achievement.fx");
  ASSERT_TRUE(locked && locked->IsLoaded());
  // clang-format off
  const struct { uint32_t colour; int grey, alpha; } kCases[] = {
    {0xFFFFFFFF, 76, 128},   // 0.299 of 255
    {0x80808080, 38, 64},    // halved by the vertex colour
  };
  // clang-format on
  for (const auto& c : kCases) {
    GEngine::IRenderTarget* kept = engine_->GetCurrentRenderTarget(0);
    GEngine::IRenderTarget* target = out->GetRenderTarget();
    engine_->SetCurrentRenderTarget(0, target);
    target->Release();
    engine_->ClearScreen(0);
    engine_->SetRenderState(GEngine::RS_ALPHABLENDENABLE, 0);
    locked->Begin();
    DrawSquare(picture, c.colour);
    locked->End();
    engine_->SetRenderState(GEngine::RS_ALPHABLENDENABLE, 1);
    engine_->SetCurrentRenderTarget(0, kept);
    kept->Release();
    const Pixel p = gltest::ReadTexture(*static_cast<OGLTexture*>(out))[10 * 64 + 10];
    EXPECT_NEAR(p.r, c.grey, 1) << std::hex << c.colour;
    EXPECT_EQ(p.g, p.r);
    EXPECT_EQ(p.b, p.r);
    EXPECT_NEAR(p.a, c.alpha, 1);
  }
  EXPECT_EQ(CountErrorLines("SetVariable failed"), 0);
  out->Release();
  picture->Release();
}
