// The device's rules that need no window: the clip viewport, the display-mode
// list, vertex formats, primitive counts, index offsets, the filter table,
// what the sampler and stage records keep, and the device before a window
// exists.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GDebugEngine.h"
#include "GEngineOpenGL.h"
#include "TestSupport.h"

namespace {

// Checks the engine's rules through tables of inputs and expected results, without opening a
// window. The arithmetic rules are called directly with one independent row after another. The
// sampler and stage tests instead feed their rows to a single TInternalState, so each row expects
// what the rows before it left behind, and their order matters. The last tests go through the
// engine from GetEngine and the log from GetDebug, which outlive a single test; those that log set
// the log root themselves.
GEngine::VideoMode Mode(int32_t width, int32_t height, int32_t display = 0) {
  GEngine::VideoMode mode;
  mode.Width = width;
  mode.Height = height;
  mode.Display = display;
  return mode;
}

}  // namespace

TEST(GEngineRulesTest, ClipViewportScalesUiUnitsToTheDrawable) {
  struct Given {
    // The clip is left, top, right, bottom in UI units with y running down, while the expected box
    // has its y measured from the bottom of the drawable.
    RECT clip;
    int32_t drawableW, drawableH, uiW, uiH;
  };
  struct Expect {
    int32_t x, y, width, height;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                      clip                   drawable      ui           x    y    w    h
    {"the whole screen",                 {{0, 0, 1024, 768},       1024, 768, 1024, 768},  {  0,   0, 1024, 768}},
    {"a list box, y from the bottom",    {{100, 100, 200, 150},    1024, 768, 1024, 768},  {100, 618,  100,  50}},
    {"a drawable twice the window",      {{100, 100, 200, 150},    2048, 1536, 1024, 768}, {200, 1236, 200, 100}},
    {"twice, the whole screen",          {{0, 0, 1024, 768},       2048, 1536, 1024, 768}, {  0,   0, 2048, 1536}},
    {"halves round up",                  {{1, 1, 2, 2},            1536, 1152, 1024, 768}, {  2, 1149,   1,   1}},
    {"off the top and left",             {{-10, -20, 50, 40},      1024, 768, 1024, 768},  {-10, 728,   60,  60}},
    {"a window of no size clips nothing",{{0, 0, 10, 10},          1024, 768,    0,   0},  {  0,   0,    0,   0}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // Edges are scaled and rounded first and the size is taken between them. At 1.5 times, the
    // clip 1, 1, 2, 2 has edges 1.5 and 3, rounded to 2 and 3, so the box is 1 wide; rounding the
    // scaled width would give 2. Its y is 1152 - 3 = 1149. A clip off the screen keeps its
    // negative x, and a UI size of 0 gives an empty box instead of a division by zero.
    const GEngine::Viewport box = GEngine::ClipViewportBox(
        c.given.clip, c.given.drawableW, c.given.drawableH, c.given.uiW, c.given.uiH);
    EXPECT_EQ(box.X, c.expect.x) << c.what;
    EXPECT_EQ(box.Y, c.expect.y) << c.what;
    EXPECT_EQ(box.Width, c.expect.width) << c.what;
    EXPECT_EQ(box.Height, c.expect.height) << c.what;
  }
}

// "Full Desktop" first; smaller modes widest first, then tallest; nothing
// of the desktop's size twice; display numbers named only with two.
TEST(GEngineRulesTest, DisplayModesForOneAndTwoDisplays) {
  GEngine::DisplayInfo first;
  first.Desktop = Mode(1920, 1080, 0);
  // Of these seven, 1920 x 1080 goes as the desktop's own size, the second 1280 x 720 as a
  // duplicate, and 2560 x 1440 and 1920 x 1200 because a side exceeds the desktop. Three are left
  // to follow the desktop entry.
  first.Modes = {Mode(1920, 1080), Mode(1280, 720), Mode(1280, 1024), Mode(2560, 1440),
                 Mode(800, 600),   Mode(1280, 720), Mode(1920, 1200)};
  GEngine::DisplayInfo second;
  second.Desktop = Mode(1280, 1024, 1);
  // These modes carry display 0, Mode's default, yet the list must show 1024 x 768 on display 1.
  // The number therefore cannot be taken from the mode itself.
  second.Modes = {Mode(1280, 1024), Mode(1024, 768)};

  struct Expect {
    const char* name;
    int32_t width, height, display;
  };
  // clang-format off
  const Expect kOne[] = {
    {"Full Desktop", 1920, 1080, 0},
    {"1280 x 1024",  1280, 1024, 0},
    {"1280 x 720",   1280,  720, 0},
    {"800 x 600",     800,  600, 0},
  };
  // Sizes are compared within one display only: 1280 x 1024 stays as a mode of display 0 although
  // it is also the desktop of display 1.
  const Expect kTwo[] = {
    {"Full Desktop Display (0)", 1920, 1080, 0},
    {"1280 x 1024 Display(0)",   1280, 1024, 0},
    {"1280 x 720 Display(0)",    1280,  720, 0},
    {"800 x 600 Display(0)",      800,  600, 0},
    {"Full Desktop Display (1)", 1280, 1024, 1},
    {"1024 x 768 Display(1)",    1024,  768, 1},
  };
  // clang-format on
  auto check = [](const std::vector<GEngine::VideoMode>& got, const Expect* want, size_t count) {
    // A wrong count leaves the lambda here, before the loop could index past the end of either
    // list.
    ASSERT_EQ(got.size(), count);
    for (size_t i = 0; i < count; ++i) {
      EXPECT_EQ(got[i].Name, want[i].name) << i;
      EXPECT_EQ(got[i].Width, want[i].width) << want[i].name;
      EXPECT_EQ(got[i].Height, want[i].height) << want[i].name;
      EXPECT_EQ(got[i].Display, want[i].display) << want[i].name;
    }
  };
  check(GEngine::BuildDisplayModes({first}), kOne, 4);
  check(GEngine::BuildDisplayModes({first, second}), kTwo, 6);
}

TEST(GEngineRulesTest, VertexFormatsDecodeToTheirLayouts) {
  // Stride and offsets are in bytes; -1 marks a part the format does not have.
  struct Expect {
    int32_t position, stride, colour, tex0, tex1, pairs;
  };
  // clang-format off
  const struct { int32_t fvf; Expect expect; } kCases[] = {
    // format   position stride colour tex0 tex1 pairs
    {0x144,    {4,       28,    16,    20,  -1,  1}},
    {0x244,    {4,       36,    16,    20,  28,  2}},
    {0x044,    {4,       20,    16,    -1,  -1,  0}},
    {0x142,    {3,       24,    12,    16,  -1,  1}},
    {0x1D2,    {3,       40,    24,    32,  -1,  1}},  // normal and specular
    {0x344,    {4,       36,    16,    20,  28,  2}},  // a third pair is never read
  };
  // clang-format on
  for (const auto& c : kCases) {
    // The parts lie in a fixed order: position, normal, colour, specular, texture pairs. For 0x144
    // that is four floats (16), a colour (4) and one pair (8), 28 in all. For 0x1D2 it is 12 for
    // the position and 12 for the normal, so the colour is at 24, specular at 28, the pair at 32
    // and the stride is 40. With 0x344 the stride stays at 36, as for two pairs.
    const GEngine::VertexLayout layout = GEngine::DecodeVertexFormat(c.fvf);
    EXPECT_EQ(layout.PositionCount, c.expect.position) << std::hex << c.fvf;
    EXPECT_EQ(layout.Stride, c.expect.stride) << std::hex << c.fvf;
    EXPECT_EQ(layout.ColourOffset, c.expect.colour) << std::hex << c.fvf;
    EXPECT_EQ(layout.TexOffset0, c.expect.tex0) << std::hex << c.fvf;
    EXPECT_EQ(layout.TexOffset1, c.expect.tex1) << std::hex << c.fvf;
    EXPECT_EQ(layout.TexPairs, c.expect.pairs) << std::hex << c.fvf;
  }
  // The struct has to match the stride of 0x144 above, so a field added to it fails here.
  EXPECT_EQ(sizeof(_D3DTLVERTEX), 28u);
}

// Lists multiply and strips and fans share vertices: 3 listed triangles need 9, while a fan of 6
// needs 6 + 2 = 8. A type outside the six known ones gives 0, so there is nothing to draw.
TEST(GEngineRulesTest, PrimitiveCountsAndIndexOffsets) {
  // clang-format off
  const struct { GEngine::PRIMITIVETYPE type; uint32_t primitives, vertices; } kCases[] = {
    {GEngine::PT_POINTLIST,      5,  5},
    {GEngine::PT_LINELIST,       3,  6},
    {GEngine::PT_LINESTRIP,      4,  5},
    {GEngine::PT_TRIANGLELIST,   3,  9},
    {GEngine::PT_TRIANGLESTRIP,  2,  4},
    {GEngine::PT_TRIANGLEFAN,    6,  8},
    {GEngine::PRIMITIVETYPE(0),  3,  0},
    {GEngine::PRIMITIVETYPE(7),  3,  0},
  };
  // clang-format on
  for (const auto& c : kCases)
    EXPECT_EQ(GEngine::PrimitiveVertexCount(c.type, c.primitives), c.vertices) << c.type;

  EXPECT_EQ(OGLIndexBuffer::IndexSizeForFormat(GEngine::FMT_INDEX16), 2u);
  EXPECT_EQ(OGLIndexBuffer::IndexSizeForFormat(GEngine::FMT_INDEX32), 4u);
  // A format that is neither of the two named ones is sized as 32-bit.
  EXPECT_EQ(OGLIndexBuffer::IndexSizeForFormat(21), 4u);
  EXPECT_EQ(IndexByteOffset(2, 6), 12u);
  EXPECT_EQ(IndexByteOffset(4, 6), 24u);
}

TEST(GEngineRulesTest, MinificationFilterTable) {
  // clang-format off
  const struct { int32_t min, mip; GLenum filter; } kCases[] = {
    {0, 0, GL_NEAREST}, {0, 1, GL_NEAREST_MIPMAP_NEAREST}, {0, 2, GL_NEAREST_MIPMAP_LINEAR},
    {1, 0, GL_NEAREST}, {1, 1, GL_NEAREST_MIPMAP_NEAREST}, {1, 2, GL_NEAREST_MIPMAP_LINEAR},
    {2, 0, GL_LINEAR},  {2, 1, GL_LINEAR_MIPMAP_NEAREST},  {2, 2, GL_LINEAR_MIPMAP_LINEAR},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // The table is flat, with three mip codes for each min code: min 2 with mip 1 is entry 2 * 3 +
    // 1 = 7. Min codes 0 and 1 give the same filters.
    EXPECT_EQ(minmipmap[c.min * 3 + c.mip], c.filter) << c.min << "," << c.mip;
    EXPECT_EQ(MinFilterFor(c.min, c.mip), c.filter) << c.min << "," << c.mip;
  }
  // Plain forms for textures without levels.
  EXPECT_EQ(nominmipmap(GL_NEAREST_MIPMAP_NEAREST), static_cast<uint32_t>(GL_NEAREST));
  // What survives is the filter within a level, the first half of the name; the linear half here
  // concerns only the choice between levels.
  EXPECT_EQ(nominmipmap(GL_NEAREST_MIPMAP_LINEAR), static_cast<uint32_t>(GL_NEAREST));
  EXPECT_EQ(nominmipmap(GL_LINEAR_MIPMAP_NEAREST), static_cast<uint32_t>(GL_LINEAR));
  EXPECT_EQ(nominmipmap(GL_LINEAR_MIPMAP_LINEAR), static_cast<uint32_t>(GL_LINEAR));
  EXPECT_EQ(nominmipmap(GL_NEAREST), static_cast<uint32_t>(GL_NEAREST));
}

// Without a device nothing above 4096 is promised (the window tests see
// 8192 where the driver takes it).
TEST(GEngineRulesTest, RenderTargetDimensions) {
  // The cap depends on the device, so the table holds only while none is active. Sizes round up to
  // a power of two from 512 to 4096: 513 becomes 1024, but 5000 comes back as 4096, less than was
  // asked for.
  ASSERT_FALSE(GEngine::IsActive());
  // clang-format off
  const struct { int32_t size, dimension; } kCases[] = {
    {1, 512}, {512, 512}, {513, 1024}, {1024, 1024}, {1025, 2048}, {2048, 2048},
    {2049, 4096}, {4096, 4096}, {5000, 4096}, {8192, 4096}, {20000, 4096},
  };
  // clang-format on
  for (const auto& c : kCases)
    EXPECT_EQ(GEngine::GetRenderTargetDimension(c.size), c.dimension) << c.size;
}

// Sampler states are recorded into the stage, one call after the other;
// values the engine does not know leave the record as the line before.
TEST(GEngineRulesTest, SamplerStatesAreRecordedAndUnknownValuesIgnored) {
  // One state serves the whole table, so a row moved or removed changes what the rows after it
  // must expect.
  GEngine::TInternalState state;
  struct Expect {
    GLenum wrapS, wrapT, mag, min;
  };
  // clang-format off
  const struct { const char* what; uint32_t stage; GEngine::SAMPLERSTATE state; uint32_t value;
                 Expect expect; } kCases[] = {
    // what                        stage  state                       value   wrap S            wrap T            mag         min
    {"defaults",                     0, GEngine::SAMPLERSTATE(0),      0, {GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_LINEAR,  GL_LINEAR}},
    {"address U wraps",              0, GEngine::SAMP_ADDRESSU,        1, {GL_REPEAT,        GL_CLAMP_TO_EDGE, GL_LINEAR,  GL_LINEAR}},
    {"a mirror leaves address U",    0, GEngine::SAMP_ADDRESSU,        2, {GL_REPEAT,        GL_CLAMP_TO_EDGE, GL_LINEAR,  GL_LINEAR}},
    {"address V wraps",              0, GEngine::SAMP_ADDRESSV,        1, {GL_REPEAT,        GL_REPEAT,        GL_LINEAR,  GL_LINEAR}},
    {"address U clamps",             0, GEngine::SAMP_ADDRESSU,        3, {GL_CLAMP_TO_EDGE, GL_REPEAT,        GL_LINEAR,  GL_LINEAR}},
    {"a border leaves address V",    0, GEngine::SAMP_ADDRESSV,        4, {GL_CLAMP_TO_EDGE, GL_REPEAT,        GL_LINEAR,  GL_LINEAR}},
    {"magnify by point",             0, GEngine::SAMP_MAGFILTER,       1, {GL_CLAMP_TO_EDGE, GL_REPEAT,        GL_NEAREST, GL_LINEAR}},
    {"anisotropic is ignored",       0, GEngine::SAMP_MAGFILTER,       3, {GL_CLAMP_TO_EDGE, GL_REPEAT,        GL_NEAREST, GL_LINEAR}},
    {"magnify linear",               0, GEngine::SAMP_MAGFILTER,       2, {GL_CLAMP_TO_EDGE, GL_REPEAT,        GL_LINEAR,  GL_LINEAR}},
    {"magnify none is nearest",      0, GEngine::SAMP_MAGFILTER,       0, {GL_CLAMP_TO_EDGE, GL_REPEAT,        GL_NEAREST, GL_LINEAR}},
    {"minify linear, mip linear",    0, GEngine::SAMP_MINFILTER,       2, {GL_CLAMP_TO_EDGE, GL_REPEAT,        GL_NEAREST, GL_LINEAR_MIPMAP_LINEAR}},
    {"mip point",                    0, GEngine::SAMP_MIPFILTER,       1, {GL_CLAMP_TO_EDGE, GL_REPEAT,        GL_NEAREST, GL_LINEAR_MIPMAP_NEAREST}},
    {"minify point",                 0, GEngine::SAMP_MINFILTER,       1, {GL_CLAMP_TO_EDGE, GL_REPEAT,        GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST}},
    {"a code beyond linear ignored", 0, GEngine::SAMP_MINFILTER,       3, {GL_CLAMP_TO_EDGE, GL_REPEAT,        GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST}},
    {"mip none",                     0, GEngine::SAMP_MIPFILTER,       0, {GL_CLAMP_TO_EDGE, GL_REPEAT,        GL_NEAREST, GL_NEAREST}},
    {"an unknown state is ignored",  0, GEngine::SAMPLERSTATE(8),      2, {GL_CLAMP_TO_EDGE, GL_REPEAT,        GL_NEAREST, GL_NEAREST}},
    {"a third stage does not exist", 2, GEngine::SAMP_ADDRESSV,        3, {GL_CLAMP_TO_EDGE, GL_REPEAT,        GL_NEAREST, GL_NEAREST}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // The min and mip codes are remembered apart and combined at each change. Min 2 gives
    // GL_LINEAR_MIPMAP_LINEAR before any mip code was recorded, so the remembered mip code starts
    // as linear although the filter itself starts as plain GL_LINEAR. Mip 1 then gives
    // GL_LINEAR_MIPMAP_NEAREST, min 1 turns that into GL_NEAREST_MIPMAP_NEAREST, and mip 0 leaves
    // GL_NEAREST.
    state.RecordSamplerState(c.stage, c.state, c.value);
    // Stage 0 is read even for the row that names stage 2. Its value 3 would turn address V back
    // to clamping if the call landed here by mistake.
    const OGLTexParams& params = state.Stages[0].Params;
    EXPECT_EQ(params.WrapS, c.expect.wrapS) << c.what;
    EXPECT_EQ(params.WrapT, c.expect.wrapT) << c.what;
    EXPECT_EQ(params.MagFilter, c.expect.mag) << c.what;
    EXPECT_EQ(params.MinFilter, c.expect.min) << c.what;
  }
  // Stage 1 kept its defaults throughout.
  EXPECT_TRUE(state.Stages[1].Params == OGLTexParams::Defaults());
}

TEST(GEngineRulesTest, StageStatesAreRecordedAndUnknownArgumentsIgnored) {
  GEngine::TInternalState state;
  using Env = GEngine::TInternalState::TexEnvState;
  // clang-format off
  const struct { const char* what; GEngine::TEXTURESTAGESTATE state; uint32_t value; Env expect; } kCases[] = {
    // what                          state                    value   colour 1          colour 2          alpha 1          alpha 2          colour op alpha op
    {"defaults",                     GEngine::TEXTURESTAGESTATE(0), 0, {GL_TEXTURE,       GL_PREVIOUS,      GL_TEXTURE,      GL_PREVIOUS,     4,  4}},
    {"colour 1 from the diffuse",    GEngine::TSS_COLORARG1,   0, {GL_PRIMARY_COLOR, GL_PREVIOUS,      GL_TEXTURE,      GL_PREVIOUS,     4,  4}},
    {"colour 2 texture factor",      GEngine::TSS_COLORARG2,   3, {GL_PRIMARY_COLOR, GL_CONSTANT,      GL_TEXTURE,      GL_PREVIOUS,     4,  4}},
    {"specular is ignored",          GEngine::TSS_COLORARG2,   4, {GL_PRIMARY_COLOR, GL_CONSTANT,      GL_TEXTURE,      GL_PREVIOUS,     4,  4}},
    {"alpha 1 current",              GEngine::TSS_ALPHAARG1,   1, {GL_PRIMARY_COLOR, GL_CONSTANT,      GL_PREVIOUS,     GL_PREVIOUS,     4,  4}},
    {"alpha 2 texture",              GEngine::TSS_ALPHAARG2,   2, {GL_PRIMARY_COLOR, GL_CONSTANT,      GL_PREVIOUS,     GL_TEXTURE,      4,  4}},
    {"colour op kept as given",      GEngine::TSS_COLOROP,    13, {GL_PRIMARY_COLOR, GL_CONSTANT,      GL_PREVIOUS,     GL_TEXTURE,     13,  4}},
    {"alpha op kept even unknown",   GEngine::TSS_ALPHAOP,    25, {GL_PRIMARY_COLOR, GL_CONSTANT,      GL_PREVIOUS,     GL_TEXTURE,     13, 25}},
    {"an unknown state is ignored",  GEngine::TEXTURESTAGESTATE(7), 2, {GL_PRIMARY_COLOR, GL_CONSTANT, GL_PREVIOUS,     GL_TEXTURE,     13, 25}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // Arguments are translated when recorded: 0 to GL_PRIMARY_COLOR, 1 to GL_PREVIOUS, 2 to
    // GL_TEXTURE, 3 to GL_CONSTANT, and 4 leaves the old one. Operations are stored as the raw
    // number, so even 25 is kept.
    state.RecordTextureStageState(0, c.state, c.value);
    EXPECT_TRUE(state.Stages[0].Wanted == c.expect) << c.what;
  }
  // Recording never touches what GL was given, nor the other stage.
  EXPECT_TRUE(state.Stages[0].Applied == Env::Defaults());
  EXPECT_TRUE(state.Stages[1].Wanted == Env::Defaults());
  // A stage out of range has nothing to compare; the call just has to return without harm.
  state.RecordTextureStageState(5, GEngine::TSS_COLOROP, 2);
}

TEST(GEngineRulesTest, DeviceWithoutAWindowMakesNothing) {
  GEngine* engine = GEngine::GetEngine();
  EXPECT_FALSE(GEngine::IsActive());
  EXPECT_EQ(engine->GetWindow(), nullptr);
  EXPECT_FALSE(engine->Init3D());
  // The pointer starts as a value that is not null, so the check below proves that the failed call
  // cleared it. It is never dereferenced.
  GEngine::IVertexBuffer* vertices = reinterpret_cast<GEngine::IVertexBuffer*>(1);
  EXPECT_LT(engine->CreateVertexBuffer(64, 0, 0, &vertices), 0);
  EXPECT_EQ(vertices, nullptr);
  EXPECT_EQ(OGLTexture::CreateBlank("none", 4, 4, GL_RGBA, GL_RGBA), nullptr);
  EXPECT_EQ(engine->GetCurrentRenderTarget(0), nullptr);
  // Lock and unlock with nothing to make current; state calls record nothing.
  engine->LockRenderer(__FILE__, __LINE__);
  engine->SetRenderState(GEngine::RS_ALPHABLENDENABLE, 1);
  engine->SetTexture(0, nullptr);
  engine->BeginRender();
  engine->UnlockRenderer();
  // BeginRender without a device must not leave the engine believing that a frame is open.
  EXPECT_FALSE(engine->IsInFrame());
}

TEST(GEngineRulesTest, DrawingLogSitsBesideTheDebugLog) {
  testsupport::TempDir folder;
  GetDebug()->Initialise(folder.Path());
  // The previous run's log is started afresh by the first line.
  ASSERT_TRUE(testsupport::WriteFile(folder / "debug/drawdebug.txt", "last run\n"));
  GEngine* engine = GEngine::GetEngine();
  testing::internal::CaptureStdout();
  // The old log must already be on disk at this point, because this first line is what replaces
  // it.
  engine->DebugOut("first line");
  engine->Debug("Initialising Render target of %d X %d %s", 512, 256, "rt_minister_compositor");
  // Standard output stays the program's own (the benchmarks write JSON there).
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  const std::string printed =
      "first line\nInitialising Render target of 512 X 256 rt_minister_compositor\n";
  // The drawing log holds the bare text, so the whole file can be compared, which also shows that
  // the old run is gone. Lines in debug.txt carry a prefix before "]- " and are searched for
  // instead.
  EXPECT_EQ(testsupport::ReadFile(folder / "debug/drawdebug.txt"), printed);
  const std::string debug = testsupport::ReadFile(folder / "debug/debug.txt");
  EXPECT_NE(debug.find("]- first line\n"), std::string::npos) << debug;
  EXPECT_NE(debug.find("]- Initialising Render target of 512 X 256 rt_minister_compositor\n"),
            std::string::npos)
      << debug;

  // Long messages are cut to the 512-byte buffer.
  engine->Debug("%s", std::string(600, 'x').c_str());
  const std::string log = testsupport::ReadFile(folder / "debug/drawdebug.txt");
  // One of the 512 bytes is the terminator, so 511 characters remain, and the newline is still
  // added after the cut.
  EXPECT_EQ(log.substr(printed.size()), std::string(511, 'x') + "\n");

  // One error writes two entries: first the text for its code, which for 7 is the untranslated
  // one, then the caller's message.
  engine->Error(7, "Failed to lock vertex buffer");
  const std::string errors = testsupport::ReadFile(folder / "debug/errors.txt");
  EXPECT_NE(errors.find(" - Untranslated error\n"), std::string::npos) << errors;
  EXPECT_NE(errors.find(" - Failed to lock vertex buffer\n"), std::string::npos) << errors;
  EXPECT_LT(errors.find("Untranslated error"), errors.find("Failed to lock"));
  // The log object is shared, so the root is cleared to keep later tests from logging into this
  // folder.
  GetDebug()->Initialise("");
}

// With no log root the line goes nowhere: never to a "debug" folder at the
// root of the file system, nor to standard output.
TEST(GEngineRulesTest, WithoutALogRootTheDrawingLogWritesNothing) {
  // Set here as well, so that the test does not depend on which one ran before it.
  GetDebug()->Initialise("");
  testing::internal::CaptureStdout();
  GEngine::GetEngine()->DebugOut("no root");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // An empty root joined to the usual relative path would give exactly this absolute one.
  EXPECT_TRUE(testsupport::ReadFile("/debug/drawdebug.txt").empty());
}

// The shot is always a PNG beside the name asked for; only the file name's
// own extension goes, so a dot in a folder never moves the file.
TEST(GEngineRulesTest, ScreenshotFileNames) {
  // clang-format off
  const struct { const char* path; const char* file; } kCases[] = {
    {"shots/a.jpg",                          "shots/a.png"},
    {"shots/a",                              "shots/a.png"},
    {"shots.d/a",                            "shots.d/a.png"},
    {"/home/p/.local/share/v/screenshots/s", "/home/p/.local/share/v/screenshots/s.png"},
    {"shots/a.b.jpg",                        "shots/a.b.png"},
    {"shots\\win.d\\a",                      "shots\\win.d\\a.png"},
    {"a.png",                                "a.png"},
    {"",                                     ".png"},
  };
  // clang-format on
  for (const auto& c : kCases) EXPECT_EQ(GEngine::ScreenshotFileName(c.path), c.file) << c.path;
}
