// Recorded render, sampler and stage state reaching the real driver: checked
// with glGet, pixels read back and the device's counters.
#include <GL/glew.h>

#include <cstdlib>

#include "GEngineOpenGL.h"
#include "GLTestSupport.h"

using gltest::DrawQuad;
using gltest::EngineWindowTest;
using gltest::Pixel;
using gltest::ReadPixel;
using gltest::ScopedRendererLock;

namespace {

// For names that yield a single integer. GL_POLYGON_MODE writes two, so it is read into an array
// of its own instead.
GLint GetInt(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

// The unit asked about stays active afterwards, so later GL calls that act on the active unit go
// there until another is selected.
GLint UnitBinding(GLenum unit) {
  glActiveTexture(unit);
  return GetInt(GL_TEXTURE_BINDING_2D);
}

GLint TextureParameter(const OGLTexture& texture, GLenum name) {
  // The texture has to be bound to be queried. The earlier binding is put back so that the
  // engine's record of what it bound on this unit stays true.
  GLint previous = GetInt(GL_TEXTURE_BINDING_2D);
  glBindTexture(GL_TEXTURE_2D, texture.GetTextureName());
  GLint value = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  return value;
}

// Compares red, green and blue, each within the tolerance, to allow for rounding in the driver.
// Alpha is left out, so the alpha written in an expected pixel has no effect here.
bool Near(const Pixel& got, const Pixel& want, int tolerance) {
  return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
         std::abs(got.b - want.b) <= tolerance;
}

// A frame begun inside the lock.
class RenderStateTest : public EngineWindowTest {
 protected:
  // The base goes first because engine_ is used straight after it; the frame is then begun under
  // the lock, which stays held through the test body.
  void SetUp() override {
    EngineWindowTest::SetUp();
    engine_->LockRenderer(__FILE__, __LINE__);
    engine_->BeginRender();
  }
  void TearDown() override {
    // The frame must end before its lock is released, and both come before the base's own
    // teardown.
    engine_->EndRender();
    engine_->UnlockRenderer();
    EngineWindowTest::TearDown();
  }
};

}  // namespace

// Render states act on GL at once; each line is checked after its call, in
// order, so a value that is ignored shows the line before it still in force.
TEST_F(RenderStateTest, EveryRenderStateValueReachesGL) {
  // How a row is read back: a switch through glIsEnabled, a single integer, the two polygon modes,
  // or the alpha reference as a float.
  enum Read { ENABLED, INTEGER, POLYGON, REFERENCE };
  // clang-format off
  const struct { const char* what; GEngine::RENDERSTATE state; int32_t value;
                 // A double holds each kind of expected value exactly enough: 0 or 1 for a switch,
                 // a GL constant, or a fraction such as 128 / 255.
                 Read read; GLenum name; double expect; } kCases[] = {
    // what                           state  value  read       GL name                  expect
    {"depth test on",                   GEngine::RS_ZENABLE,          1, ENABLED,   GL_DEPTH_TEST,      1},
    {"depth test off",                  GEngine::RS_ZENABLE,          0, ENABLED,   GL_DEPTH_TEST,      0},
    {"outlines",                        GEngine::RS_FILLMODE,         2, POLYGON,   GL_POLYGON_MODE,    GL_LINE},
    {"fill mode 1 is ignored",          GEngine::RS_FILLMODE,         1, POLYGON,   GL_POLYGON_MODE,    GL_LINE},
    {"solid",                           GEngine::RS_FILLMODE,         3, POLYGON,   GL_POLYGON_MODE,    GL_FILL},
    {"alpha test off",                  GEngine::RS_ALPHATESTENABLE,  0, ENABLED,   GL_ALPHA_TEST,      0},
    {"alpha test on",                   GEngine::RS_ALPHATESTENABLE,  1, ENABLED,   GL_ALPHA_TEST,      1},
    {"source one",                      GEngine::RS_SRCBLEND,         2, INTEGER,   GL_BLEND_SRC,       GL_ONE},
    {"source destination colour",       GEngine::RS_SRCBLEND,         9, INTEGER,   GL_BLEND_SRC,       GL_DST_COLOR},
    {"source 7 keeps the factor",       GEngine::RS_SRCBLEND,         7, INTEGER,   GL_BLEND_SRC,       GL_DST_COLOR},
    {"source one minus source alpha",   GEngine::RS_SRCBLEND,         6, INTEGER,   GL_BLEND_SRC,       GL_ONE_MINUS_SRC_ALPHA},
    {"source alpha",                    GEngine::RS_SRCBLEND,         5, INTEGER,   GL_BLEND_SRC,       GL_SRC_ALPHA},
    {"destination one",                 GEngine::RS_DESTBLEND,        2, INTEGER,   GL_BLEND_DST,       GL_ONE},
    {"destination source alpha",        GEngine::RS_DESTBLEND,        5, INTEGER,   GL_BLEND_DST,       GL_SRC_ALPHA},
    {"destination destination colour",  GEngine::RS_DESTBLEND,        9, INTEGER,   GL_BLEND_DST,       GL_DST_COLOR},
    {"destination 1 keeps the factor",  GEngine::RS_DESTBLEND,        1, INTEGER,   GL_BLEND_DST,       GL_DST_COLOR},
    {"destination one minus alpha",     GEngine::RS_DESTBLEND,        6, INTEGER,   GL_BLEND_DST,       GL_ONE_MINUS_SRC_ALPHA},
    {"alpha reference",                 GEngine::RS_ALPHAREF,       128, REFERENCE, GL_ALPHA_TEST_REF,  128.0 / 255},
    {"alpha function 3 keeps greater",  GEngine::RS_ALPHAFUNC,        3, INTEGER,   GL_ALPHA_TEST_FUNC, GL_GREATER},
    {"alpha reference back to 0",       GEngine::RS_ALPHAREF,         0, REFERENCE, GL_ALPHA_TEST_REF,  0},
    {"alpha function greater",          GEngine::RS_ALPHAFUNC,        5, INTEGER,   GL_ALPHA_TEST_FUNC, GL_GREATER},
    {"blending off",                    GEngine::RS_ALPHABLENDENABLE, 0, ENABLED,   GL_BLEND,           0},
    {"blending on",                     GEngine::RS_ALPHABLENDENABLE, 1, ENABLED,   GL_BLEND,           1},
    {"lighting on",                     GEngine::RS_LIGHTING,         1, ENABLED,   GL_LIGHTING,        1},
    {"lighting off",                    GEngine::RS_LIGHTING,         0, ENABLED,   GL_LIGHTING,        0},
    {"an unknown state is ignored",     GEngine::RENDERSTATE(22),     0, ENABLED,   GL_BLEND,           1},
  };
  // clang-format on
  for (const auto& c : kCases) {
    engine_->SetRenderState(c.state, c.value);
    switch (c.read) {
      case ENABLED:
        EXPECT_EQ(glIsEnabled(c.name), c.expect != 0) << c.what;
        break;
      case INTEGER:
        EXPECT_EQ(GetInt(c.name), static_cast<GLint>(c.expect)) << c.what;
        break;
      case POLYGON: {
        // GL reports the front and the back mode separately, and both must follow the one fill
        // mode.
        GLint modes[2] = {0, 0};
        glGetIntegerv(GL_POLYGON_MODE, modes);
        EXPECT_EQ(modes[0], static_cast<GLint>(c.expect)) << c.what;
        EXPECT_EQ(modes[1], static_cast<GLint>(c.expect)) << c.what;
        break;
      }
      case REFERENCE: {
        // The reference lies between 0 and 1, so a query that wrote nothing would leave -1 and
        // fail. Recorded 128 must read back as 128 / 255, about 0.502.
        GLfloat reference = -1.0f;
        glGetFloatv(GL_ALPHA_TEST_REF, &reference);
        EXPECT_NEAR(reference, c.expect, 1e-6) << c.what;
        break;
      }
    }
  }

  // A factor the engine does not know keeps the stored one but still sets
  // GL from the record; so does an unknown alpha function.
  glBlendFunc(GL_ZERO, GL_ZERO);
  // The table left source alpha and one minus source alpha on record, while GL was just set to
  // zero for both without the engine knowing. Setting the source with an unknown factor must bring
  // back the two recorded ones, the destination included.
  engine_->SetRenderState(GEngine::RS_SRCBLEND, 7);
  EXPECT_EQ(GetInt(GL_BLEND_SRC), GL_SRC_ALPHA);
  EXPECT_EQ(GetInt(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_LESS, 0.5f);
  // The same trick for the alpha test: GL holds "less" until the call, and the unknown function 1
  // must restore the recorded "greater".
  engine_->SetRenderState(GEngine::RS_ALPHAFUNC, 1);
  EXPECT_EQ(GetInt(GL_ALPHA_TEST_FUNC), GL_GREATER);
}

// Alpha test "greater than 0": a fragment of alpha 0 is discarded, one of
// 1/255 is drawn (blending off, so it shows at full colour).
TEST_F(RenderStateTest, AlphaZeroIsDiscardedAndTheSmallestAlphaDrawn) {
  engine_->SetRenderState(GEngine::RS_ALPHABLENDENABLE, 0);
  // With no texture the fragment's alpha is the vertex colour's, the top byte of the word: 0x00
  // for the first quad and 0x01 for the second.
  engine_->SetTexture(0, nullptr);
  DrawQuad(0, 0, 16, 16, 0x00FFFFFF);
  DrawQuad(20, 0, 36, 16, 0x01FFFFFF);
  EXPECT_TRUE(ReadPixel(8, 8).IsBlack()) << ReadPixel(8, 8);
  EXPECT_EQ(ReadPixel(28, 8), (Pixel{255, 255, 255, 255}));
  engine_->SetRenderState(GEngine::RS_ALPHABLENDENABLE, 1);
}

TEST_F(RenderStateTest, TextureIsTintedByTheColourWord) {
  // Texture fills are written 0xAARRGGBB, while the quads' colour words below have red in the low
  // byte (0xAABBGGRR). Grey reads the same either way; the second and third quads tint it green
  // and blue.
  OGLTexture* grey = gltest::MakeFilledTexture("grey", 4, 4, 0xFF808080);
  ASSERT_NE(grey, nullptr);
  engine_->SetTexture(0, grey);
  DrawQuad(0, 0, 16, 16, 0xFFFFFFFF);
  DrawQuad(20, 0, 36, 16, 0xFF00FF00);
  DrawQuad(40, 0, 56, 16, 0xFFFF0000);
  // White keeps the grey: 128 * 255 / 255 = 128. The green word keeps that in green and multiplies
  // the other two channels by 0.
  EXPECT_TRUE(Near(ReadPixel(8, 8), Pixel{128, 128, 128, 255}, 1)) << ReadPixel(8, 8);
  EXPECT_TRUE(Near(ReadPixel(28, 8), Pixel{0, 128, 0, 255}, 1)) << ReadPixel(28, 8);
  EXPECT_TRUE(Near(ReadPixel(48, 8), Pixel{0, 0, 128, 255}, 1)) << ReadPixel(48, 8);
  engine_->SetTexture(0, nullptr);
  grey->Release();
}

// Stage 0's colour operations with the texture as argument 1 and the vertex
// colour as argument 2.
TEST_F(RenderStateTest, ColourOperationsCombineAsDesigned) {
  // With blending and the alpha test off, the combiner's colour reaches the frame as it is.
  // Otherwise the texture's alpha of 128 would mix it with the black behind.
  engine_->SetRenderState(GEngine::RS_ALPHABLENDENABLE, 0);
  engine_->SetRenderState(GEngine::RS_ALPHATESTENABLE, 0);
  // Texture (200, 100, 50) at alpha 128; vertex colour (64, 128, 255).
  OGLTexture* texture = gltest::MakeFilledTexture("ops", 4, 4, 0x80C86432);
  ASSERT_NE(texture, nullptr);
  engine_->SetTexture(0, texture);
  engine_->SetTextureStageState(0, GEngine::TSS_COLORARG1, GEngine::TA_TEXTURE);
  engine_->SetTextureStageState(0, GEngine::TSS_COLORARG2, GEngine::TA_DIFFUSE);
  // clang-format off
  const struct { const char* what; int32_t op; Pixel expect; } kCases[] = {
    // what                     operation                        red  green blue
    {"modulate",                GEngine::TOP_MODULATE,          { 50,  50,  50, 0}},
    {"select argument 1",       GEngine::TOP_SELECTARG1,        {200, 100,  50, 0}},
    {"select argument 2",       GEngine::TOP_SELECTARG2,        { 64, 128, 255, 0}},
    {"disable passes previous", GEngine::TOP_DISABLE,           { 64, 128, 255, 0}},
    {"blend by texture alpha",  GEngine::TOP_BLENDTEXTUREALPHA, {132, 114, 152, 0}},
    {"unknown keeps the last",  7,                              {132, 114, 152, 0}},
  };
  // clang-format on
  int x = 0;
  // The order of the rows matters: the unknown operation 7 must give the result of the blend just
  // before it. Each row draws its own quad, 20 pixels further right, so no row covers another's
  // pixels.
  for (const auto& c : kCases) {
    engine_->SetTextureStageState(0, GEngine::TSS_COLOROP, c.op);
    DrawQuad(x, 0, x + 16, 16, 0xFFFF8040);
    // Modulate gives 200 * 64 / 255 = 50 in red. The blend takes 128 / 255 of the texture and the
    // rest of the vertex colour: red 200 * 0.502 + 64 * 0.498 = 132, green 114, blue 152. The
    // expected alpha of 0 is not compared.
    EXPECT_TRUE(Near(ReadPixel(x + 8, 8), c.expect, 2)) << c.what << " " << ReadPixel(x + 8, 8);
    x += 20;
  }
  // The operation and argument 2 are set back to modulate and "current" once the table is done.
  engine_->SetTextureStageState(0, GEngine::TSS_COLOROP, GEngine::TOP_MODULATE);
  engine_->SetTextureStageState(0, GEngine::TSS_COLORARG2, GEngine::TA_CURRENT);
  engine_->SetTexture(0, nullptr);
  texture->Release();
}

TEST_F(RenderStateTest, SecondStageModulatesAndIsUnboundAtTheNextDraw) {
  OGLTexture* red = gltest::MakeFilledTexture("red", 4, 4, 0xFFFF0000);
  OGLTexture* half = gltest::MakeFilledTexture("half", 4, 4, 0xFF808080);
  ASSERT_TRUE(red && half);
  engine_->SetTexture(0, red);
  engine_->SetTexture(1, half);
  DrawQuad(0, 0, 16, 16, 0xFFFFFFFF);
  // Stage 1 multiplies what stage 0 passes on: red 255 * 128 / 255 = 128, with green and blue
  // still 0.
  EXPECT_TRUE(Near(ReadPixel(8, 8), Pixel{128, 0, 0, 255}, 1)) << ReadPixel(8, 8);
  EXPECT_EQ(UnitBinding(GL_TEXTURE1), static_cast<GLint>(half->GetTextureName()));

  engine_->SetTexture(1, nullptr);
  // Recorded only: GL keeps the texture until the next draw.
  EXPECT_EQ(UnitBinding(GL_TEXTURE1), static_cast<GLint>(half->GetTextureName()));
  DrawQuad(20, 0, 36, 16, 0xFFFFFFFF);
  // This draw is what carries the recorded null to GL. The full red below then shows that the grey
  // texture no longer takes part.
  EXPECT_EQ(UnitBinding(GL_TEXTURE1), 0);
  EXPECT_EQ(ReadPixel(28, 8), (Pixel{255, 0, 0, 255}));
  engine_->SetTexture(0, nullptr);
  red->Release();
  half->Release();
}

// Point filtering applies to the texture still requested at the next draw;
// linear comes back at the draw after. Without mip levels the trilinear
// request reaches GL as plain linear, while the cache keeps what was asked.
TEST_F(RenderStateTest, PointThenLinearFiltering) {
  // Two texels, red then blue, stretched over 64 pixels.
  OGLTexture* pair = OGLTexture::CreateBlank("pair", 2, 1, GL_RGBA, GL_RGBA);
  ASSERT_NE(pair, nullptr);
  // The words are 0xAARRGGBB, so the left texel is red and the right one blue.
  const uint32_t texels[2] = {0xFFFF0000, 0xFF0000FF};
  pair->CopyBGRAImageData(0, 0, 2, 1, texels);
  engine_->SetTexture(0, pair);
  DrawQuad(0, 0, 64, 8, 0xFFFFFFFF);
  EXPECT_EQ(TextureParameter(*pair, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
  // Stretched over 64 pixels, the texels have their centres at x = 16 and x = 48. Pixel 28 lies
  // between them, its centre (28.5 - 16) / 32 = 0.39 of the way to blue, so linear filtering
  // leaves some of both colours.
  const Pixel blended = ReadPixel(28, 4);
  EXPECT_GT(blended.r, 0);
  EXPECT_GT(blended.b, 0);

  engine_->SetPointFilter();
  // The request is only recorded so far; the filter on the texture changes with the draw that
  // follows.
  EXPECT_EQ(TextureParameter(*pair, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
  DrawQuad(0, 10, 64, 18, 0xFFFFFFFF);
  EXPECT_EQ(TextureParameter(*pair, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
  EXPECT_EQ(TextureParameter(*pair, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
  // Point filtering takes the nearer texel and the border falls at x = 32, so pixel 28 is pure red
  // and pixel 36 pure blue.
  EXPECT_EQ(ReadPixel(28, 14), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(ReadPixel(36, 14), (Pixel{0, 0, 255, 255}));

  engine_->SetLinearFilter();
  DrawQuad(0, 20, 64, 28, 0xFFFFFFFF);
  EXPECT_EQ(TextureParameter(*pair, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
  EXPECT_EQ(TextureParameter(*pair, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
  // The cache holds the trilinear request although GL was given plain linear, so comparing the
  // cache with GL's own value would show a difference here.
  EXPECT_EQ(pair->GetParams().MinFilter, static_cast<uint32_t>(GL_LINEAR_MIPMAP_LINEAR));
  // Same x and same stretch as the first quad, so the mix has to come out identical.
  EXPECT_EQ(ReadPixel(28, 24), blended);
  engine_->SetTexture(0, nullptr);
  pair->Release();
}

TEST_F(RenderStateTest, IdenticalDrawsIssueNoBindAndNoCombiner) {
  OGLTexture* texture = gltest::MakeFilledTexture("same", 4, 4, 0xFFFFFFFF);
  ASSERT_NE(texture, nullptr);
  engine_->SetTexture(0, texture);
  DrawQuad(0, 0, 16, 16, 0xFFFFFFFF);
  // The first draw has already done the binding and the combiner set-up; from here the counters
  // show what a repeat costs. The quad's position differs, but no texture state does.
  engine_->ResetCounters();
  DrawQuad(20, 0, 36, 16, 0xFFFFFFFF);
  EXPECT_EQ(engine_->GetCounters().DrawCalls, 1);
  EXPECT_EQ(engine_->GetCounters().TextureBinds, 0);
  EXPECT_EQ(engine_->GetCounters().TexEnvIssues, 0);

  // A changed operation is issued once, for that draw only.
  engine_->SetTextureStageState(0, GEngine::TSS_COLOROP, GEngine::TOP_SELECTARG1);
  DrawQuad(40, 0, 56, 16, 0xFFFFFFFF);
  DrawQuad(60, 0, 76, 16, 0xFFFFFFFF);
  // The counters were not reset, so these are totals over three draws. Both stood at 0 before the
  // operation changed, so the single issue and the single bind belong to the two draws after it.
  EXPECT_EQ(engine_->GetCounters().TexEnvIssues, 1);
  EXPECT_EQ(engine_->GetCounters().TextureBinds, 1);
  engine_->SetTextureStageState(0, GEngine::TSS_COLOROP, GEngine::TOP_MODULATE);
  engine_->SetTexture(0, nullptr);
  texture->Release();
}

TEST_F(RenderStateTest, BlendModesSetGLOnlyOnAChange) {
  engine_->SetBurnBlendMode();
  EXPECT_EQ(engine_->GetBlendMode(), GEngine::RENDERMODE_BURN);
  EXPECT_EQ(GetInt(GL_BLEND_SRC), GL_SRC_ALPHA);
  EXPECT_EQ(GetInt(GL_BLEND_DST), GL_ONE);
  // A second burn, and "unchanged", leave GL alone.
  glBlendFunc(GL_ZERO, GL_ZERO);
  engine_->SetBurnBlendMode();
  engine_->SetRenderMode(GEngine::RENDERMODE_UNCHANGED);
  // The zero factors put into GL just before serve as a marker: they survive only if neither call
  // issued a blend function.
  EXPECT_EQ(GetInt(GL_BLEND_DST), GL_ZERO);
  EXPECT_EQ(engine_->GetBlendMode(), GEngine::RENDERMODE_BURN);

  // Burn to normal is a change, so GL is set and the marker goes. Asking for normal a second time,
  // after a fresh marker, must leave it in place.
  engine_->SetRenderMode(GEngine::RENDERMODE_NORMAL);
  EXPECT_EQ(GetInt(GL_BLEND_SRC), GL_SRC_ALPHA);
  EXPECT_EQ(GetInt(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
  glBlendFunc(GL_ZERO, GL_ZERO);
  engine_->SetNormalBlendMode();
  EXPECT_EQ(GetInt(GL_BLEND_DST), GL_ZERO);

  // Burn adds: two quarter-red quads make half red.
  engine_->SetRenderMode(GEngine::RENDERMODE_BURN);
  // Without a texture each quad contributes its vertex colour alone: red 0x40 = 64 at full alpha,
  // added to what is there, so 0 + 64 + 64 = 128.
  engine_->SetTexture(0, nullptr);
  DrawQuad(0, 0, 16, 16, 0xFF000040);
  DrawQuad(0, 0, 16, 16, 0xFF000040);
  EXPECT_TRUE(Near(ReadPixel(8, 8), Pixel{128, 0, 0, 255}, 1)) << ReadPixel(8, 8);
  // A new frame remembers normal without touching GL.
  engine_->BeginRender();
  EXPECT_EQ(engine_->GetBlendMode(), GEngine::RENDERMODE_NORMAL);
  // The remembered mode and GL now differ: normal is on record while the burn factor is still in
  // force. A request for normal would count as no change, so the line below sets the destination
  // factor through the render state, which acts on GL directly.
  EXPECT_EQ(GetInt(GL_BLEND_DST), GL_ONE);
  engine_->SetRenderState(GEngine::RS_DESTBLEND, GEngine::BLEND_INVSRCALPHA);
}

// Window shadows ask for a softer lookup: the bias is one of the texture's
// cached parameters and reaches GL when it differs.
TEST_F(RenderStateTest, MipMapBiasReachesGLOnlyWhenItChanges) {
  OGLTexture* texture = gltest::MakeFilledTexture("shadow", 4, 4, 0xFFFFFFFF);
  ASSERT_NE(texture, nullptr);
  engine_->SetTexture(0, texture);
  DrawQuad(0, 0, 16, 16, 0xFFFFFFFF);
  // Reads the bias from GL itself, as a float, and restores the binding so that the query does not
  // disturb what the engine believes is bound. The initial -1 would show a query that wrote
  // nothing.
  auto bias = [&] {
    GLint previous = GetInt(GL_TEXTURE_BINDING_2D);
    glBindTexture(GL_TEXTURE_2D, texture->GetTextureName());
    GLfloat value = -1.0f;
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, &value);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return value;
  };
  EXPECT_FLOAT_EQ(bias(), 0.0f);

  engine_->SetMipMapBias(1.8f);
  // The bias is on stage 1's record at once, although the texture is drawn through stage 0. GL's
  // own value is looked at after the draw.
  EXPECT_FLOAT_EQ(engine_->GetState()->Stages[1].Params.LodBias, 1.8f);
  engine_->ResetCounters();
  DrawQuad(0, 0, 16, 16, 0xFFFFFFFF);
  EXPECT_FLOAT_EQ(bias(), 1.8f);
  EXPECT_FLOAT_EQ(texture->GetParams().LodBias, 1.8f);
  // Carrying the changed bias to GL costs one bind, and the identical draw that follows costs
  // none.
  EXPECT_EQ(engine_->GetCounters().TextureBinds, 1);
  engine_->ResetCounters();
  DrawQuad(0, 0, 16, 16, 0xFFFFFFFF);
  EXPECT_EQ(engine_->GetCounters().TextureBinds, 0);

  // Going back to 0 is a difference from the cached 1.8 too, so it must also reach GL.
  engine_->SetMipMapBias(0.0f);
  DrawQuad(0, 0, 16, 16, 0xFFFFFFFF);
  EXPECT_FLOAT_EQ(bias(), 0.0f);
  engine_->SetTexture(0, nullptr);
  texture->Release();
}

// Uploads bind on whichever unit is active: the stage must still draw with
// the texture it recorded as bound.
TEST_F(RenderStateTest, MakingAndFillingTexturesBetweenDrawsKeepsTheStagesBinding) {
  OGLTexture* green = gltest::MakeFilledTexture("green", 4, 4, 0xFF00FF00);
  ASSERT_NE(green, nullptr);
  engine_->SetTexture(0, green);
  DrawQuad(0, 0, 16, 16, 0xFFFFFFFF);
  // Filling this texture binds it in GL while stage 0 has green on record. If that binding stayed
  // in place unnoticed, the next draw would find its record unchanged, skip the bind and come out
  // red.
  OGLTexture* other = gltest::MakeFilledTexture("other", 4, 4, 0xFFFF0000);
  ASSERT_NE(other, nullptr);
  DrawQuad(20, 0, 36, 16, 0xFFFFFFFF);
  EXPECT_EQ(ReadPixel(28, 8), (Pixel{0, 255, 0, 255}));
  engine_->SetTexture(0, nullptr);
  other->Release();
  green->Release();
}

// A texture freed while a stage still named it must not let the next
// texture (which the allocator may put at the same address) pass for bound.
TEST_F(RenderStateTest, FreedTextureIsForgottenByTheStages) {
  OGLTexture* first = gltest::MakeFilledTexture("first", 4, 4, 0xFFFF0000);
  ASSERT_NE(first, nullptr);
  engine_->SetTexture(0, first);
  DrawQuad(0, 0, 16, 16, 0xFFFFFFFF);
  first->Release();
  // The release freed the texture although stage 0 still named it, so a stage's pointers do not
  // keep a texture alive. Both have to be cleared: one is compared at the next draw, the other is
  // what that draw would use.
  EXPECT_EQ(engine_->GetState()->Stages[0].Bound, nullptr);
  EXPECT_EQ(engine_->GetState()->Stages[0].Requested, nullptr);

  OGLTexture* second = gltest::MakeFilledTexture("second", 4, 4, 0xFF0000FF);
  ASSERT_NE(second, nullptr);
  engine_->SetTexture(0, second);
  DrawQuad(20, 0, 36, 16, 0xFFFFFFFF);
  // The second texture is blue (0xAARRGGBB). Red here would mean that the bind was skipped.
  EXPECT_EQ(ReadPixel(28, 8), (Pixel{0, 0, 255, 255}));
  engine_->SetTexture(0, nullptr);
  second->Release();
}

TEST_F(RenderStateTest, LiveTexturesAndTheirBytesAreCounted) {
  // A copy taken first, so the checks measure differences and do not depend on how many textures
  // the engine holds already.
  const GEngine::Counters before = engine_->GetCounters();
  OGLTexture* rgba = OGLTexture::CreateBlank("rgba", 16, 8, GL_RGBA, GL_RGBA);
  OGLTexture* rgb = OGLTexture::CreateBlank("rgb", 4, 4, GL_RGB, GL_RGB);
  ASSERT_TRUE(rgba && rgb);
  EXPECT_EQ(engine_->GetCounters().LiveTextures, before.LiveTextures + 2);
  // Bytes are width * height * channels: 16 * 8 * 4 = 512 for the RGBA texture and 4 * 4 * 3 = 48
  // for the RGB one, 560 together.
  EXPECT_EQ(engine_->GetCounters().LiveTextureBytes,
            before.LiveTextureBytes + 16 * 8 * 4 + 4 * 4 * 3);
  engine_->ResetCounters();
  // A reset clears the counts of events but keeps the live figures, which must still match the
  // textures in existence.
  EXPECT_EQ(engine_->GetCounters().LiveTextures, before.LiveTextures + 2);
  rgba->Release();
  rgb->Release();
  EXPECT_EQ(engine_->GetCounters().LiveTextures, before.LiveTextures);
  EXPECT_EQ(engine_->GetCounters().LiveTextureBytes, before.LiveTextureBytes);
  // Counted since the reset: one deletion for each of the two textures.
  EXPECT_EQ(engine_->GetCounters().GLDeletes, 2);
}
