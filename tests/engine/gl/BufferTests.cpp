// GPU buffers, their locks and the two draw calls on the real driver, with
// the lesser drivers' paths run by lowering the features the engine found.
#include <GL/glew.h>

#include <cstring>
#include <vector>

#include "GEngineOpenGL.h"
#include "GLTestSupport.h"

using gltest::EngineWindowTest;
using gltest::Pixel;
using gltest::ReadPixel;
using gltest::ScopedRendererLock;

namespace {

// Each test body runs with the renderer lock held and a frame open, so it can draw, call GL
// directly and read pixels back without taking the lock itself.
class BufferTest : public EngineWindowTest {
 protected:
  void SetUp() override {
    EngineWindowTest::SetUp();
    engine_->LockRenderer(__FILE__, __LINE__);
    engine_->BeginRender();
  }
  void TearDown() override {
    // The reverse of SetUp: the frame ends while the lock is still held, and the lock is given
    // back before the base takes its part down.
    engine_->EndRender();
    engine_->UnlockRenderer();
    EngineWindowTest::TearDown();
  }

  // The features the driver offers, less the ones named.
  void Lower(bool mapBufferRange, bool baseVertex, bool rangeElements) {
    // Starting from the engine's current features leaves the ones not named here as they are.
    GEngine::DriverFeatures allowed = engine_->GetFeatures();
    allowed.MapBufferRange = mapBufferRange;
    allowed.DrawElementsBaseVertex = baseVertex;
    allowed.DrawRangeElements = rangeElements;
    engine_->LowerFeatures(allowed);
  }
};

GLint64 MappedLength(GLenum target) {
  // GL leaves the value alone when the query fails, for instance with no buffer bound to the
  // target, so -1 stands apart from a real length and from the 0 of an unmapped buffer.
  GLint64 length = -1;
  glGetBufferParameteri64v(target, GL_BUFFER_MAP_LENGTH, &length);
  return length;
}

bool ClientArrayEnabled(GLenum unit) {
  // The coordinate array's switch belongs to the client active unit, which glActiveTexture does
  // not select. Unit 0 is selected on the way out, whichever was selected before.
  glClientActiveTexture(unit);
  const bool on = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
  glClientActiveTexture(GL_TEXTURE0);
  return on;
}

}  // namespace

TEST_F(BufferTest, LockZeroMapsTheWholeBufferAndAnOffsetLockPointsInsideIt) {
  for (bool mapRange : {true, false}) {
    SCOPED_TRACE(mapRange ? "map buffer range" : "plain map");
    if (!mapRange) Lower(false, true, true);
    GEngine::IVertexBuffer* buffer = nullptr;
    ASSERT_EQ(engine_->CreateVertexBuffer(256, 0, GEngine::FVF_TLVERTEX, &buffer), 0);
    ASSERT_NE(buffer, nullptr);
    // Zeroed after the creation, so the count of 2 at the end comes from the two Lock calls below.
    engine_->ResetCounters();

    void* whole = nullptr;
    buffer->Lock(0, 0, &whole, GEngine::LOCK_DISCARD);
    ASSERT_NE(whole, nullptr);
    // Asked before the unlock, because the query needs the buffer bound and mapped. The lock size
    // of 0 must come out as 256 bytes.
    EXPECT_EQ(MappedLength(GL_ARRAY_BUFFER), 256);
    auto* bytes = static_cast<uint8_t*>(whole);
    // Each byte holds its own offset, so a later read shows where a pointer really points.
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<uint8_t>(i);
    buffer->Unlock();
    // The buffer leaves its target with the unlock.
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);

    void* part = nullptr;
    buffer->Lock(64, 128, &part, GEngine::LOCK_READONLY);
    ASSERT_NE(part, nullptr);
    // The lock covers bytes 64 to 191: index 0 reads 64 and index 127 reads 64 + 127 = 191. A
    // pointer to the buffer's start would give 0 and 127.
    EXPECT_EQ(static_cast<uint8_t*>(part)[0], 64);
    EXPECT_EQ(static_cast<uint8_t*>(part)[127], 191);
    buffer->Unlock();
    EXPECT_EQ(engine_->GetCounters().BufferLocks, 2);
    buffer->Release();
  }
}

// The array buffer is unbound by the unlock: a stack-vertex draw right after
// a lock must read its own vertices.
TEST_F(BufferTest, ClientMemoryDrawAfterALockDrawsItsOwnVertices) {
  GEngine::IVertexBuffer* buffer = nullptr;
  ASSERT_EQ(engine_->CreateVertexBuffer(4096, 0, 0, &buffer), 0);
  void* data = nullptr;
  buffer->Lock(0, 0, &data, 0);
  ASSERT_NE(data, nullptr);
  // With an array buffer bound, GL takes vertex pointers as offsets into it. Were this one still
  // bound, the rectangle's stack addresses would be such offsets and no green would be expected at
  // (20, 20).
  std::memset(data, 0, 4096);
  buffer->Unlock();
  const RECT rect = {10, 10, 30, 30};
  engine_->FillRect(&rect, 0xFF00FF00);
  EXPECT_EQ(ReadPixel(20, 20), (Pixel{0, 255, 0, 255}));
  buffer->Release();
}

// A quad per colour in the vertex buffer; the indexed draw of the second
// one, through its base vertex, gives the same pixels on every path.
TEST_F(BufferTest, IndexedDrawIsTheSameOnEveryDriverPath) {
  GEngine::IVertexBuffer* vertices = nullptr;
  GEngine::IIndexBuffer* indices = nullptr;
  ASSERT_EQ(engine_->CreateVertexBuffer(8 * sizeof(_D3DTLVERTEX), 0, 0, &vertices), 0);
  ASSERT_EQ(engine_->CreateIndexBuffer(12 * sizeof(uint16_t), 0, GEngine::FMT_INDEX16, &indices),
            0);
  EXPECT_EQ(static_cast<OGLIndexBuffer*>(indices)->GetIndexSize(), 2u);

  _D3DTLVERTEX quads[8];
  // The red quad shares the buffer's first four vertices and reaches (5, 5) and (30, 35), which
  // the blue one does not. A draw that lost its base vertex would light those two points red.
  gltest::MakeQuad(quads, 0, 0, 40, 40, 0xFF0000FF);        // red, never drawn
  gltest::MakeQuad(quads + 4, 10, 10, 50, 30, 0xFFFF0000);  // blue
  void* data = nullptr;
  vertices->Lock(0, 0, &data, GEngine::LOCK_DISCARD);
  ASSERT_NE(data, nullptr);
  std::memcpy(data, quads, sizeof(quads));
  vertices->Unlock();
  // Six indices of junk first: the draw starts at index 6, byte 12.
  const uint16_t list[12] = {7, 7, 7, 7, 7, 7, 0, 1, 2, 1, 3, 2};
  indices->Lock(0, 0, &data, GEngine::LOCK_DISCARD);
  ASSERT_NE(data, nullptr);
  std::memcpy(data, list, sizeof(list));
  indices->Unlock();

  engine_->SetStreamSource(0, vertices, 0, sizeof(_D3DTLVERTEX));
  engine_->SetIndices(indices);
  // Without a texture the pixels show the vertex colour alone.
  engine_->SetTexture(0, nullptr);

  // clang-format off
  const struct { const char* what; bool baseVertex; bool rangeElements; } kPaths[] = {
    {"base vertex",                 true,  true },
    {"base vertex lowered",         false, true },
    {"range elements lowered too",  false, false},
  };
  // clang-format on
  std::vector<Pixel> first;
  // The rows go from most features to fewest, so each pass only takes something away from the one
  // before.
  for (const auto& path : kPaths) {
    Lower(true, path.baseVertex, path.rangeElements);
    engine_->ClearScreen(0xFF000000);
    engine_->ResetCounters();
    // Base vertex 4, vertices 0 to 3 relative to it, two triangles from index 6: 0 1 2 and 1 3 2
    // become vertices 4 5 6 and 5 7 6. Starting at index 0 would ask for vertex 7 + 4 = 11, past
    // the eight in the buffer.
    engine_->DrawIndexedPrimitive(GEngine::PT_TRIANGLELIST, 4, 0, 4, 6, 2);
    EXPECT_EQ(engine_->GetCounters().DrawCalls, 1) << path.what;
    std::vector<Pixel> frame = gltest::ReadPixels(64, 64);
    EXPECT_EQ(frame[20 * 64 + 30], (Pixel{0, 0, 255, 255})) << path.what;
    EXPECT_TRUE(frame[5 * 64 + 5].IsBlack()) << path.what;
    EXPECT_TRUE(frame[35 * 64 + 30].IsBlack()) << path.what;
    // The first path's frame is the reference; the later ones must match it pixel for pixel, with
    // no tolerance.
    if (first.empty())
      first = frame;
    else
      EXPECT_TRUE(frame == first) << path.what;
    GLint bound = -1;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0) << path.what;
  }
  // The stream is emptied before the releases because it holds a reference of its own.
  engine_->SetStreamSource(0, nullptr, 0, 0);
  engine_->SetIndices(nullptr);
  vertices->Release();
  indices->Release();
}

// The stream holds its own reference: a buffer its creator has let go of
// lives until the stream takes another.
TEST_F(BufferTest, ReplacingTheStreamsBufferDeletesOneItsCreatorReleased) {
  GEngine::IVertexBuffer* old = nullptr;
  GEngine::IVertexBuffer* next = nullptr;
  ASSERT_EQ(engine_->CreateVertexBuffer(128, 0, 0, &old), 0);
  ASSERT_EQ(engine_->CreateVertexBuffer(128, 0, 0, &next), 0);
  // Taken while the object is alive: once the stream lets go of it, old points at freed memory and
  // only the GL name can still be asked about.
  const GLuint oldName = static_cast<OGLVertexBuffer*>(old)->GetBufferName();
  engine_->SetStreamSource(0, old, 0, 28);
  EXPECT_EQ(old->RefCount(), 2);
  // Two references, the creator's and the stream's; this gives up the creator's and leaves 1.
  EXPECT_EQ(old->Release(), 1);
  engine_->ResetCounters();
  EXPECT_TRUE(glIsBuffer(oldName));

  engine_->SetStreamSource(0, next, 0, 28);
  EXPECT_EQ(engine_->GetCounters().GLDeletes, 1);
  EXPECT_FALSE(glIsBuffer(oldName));
  EXPECT_EQ(next->RefCount(), 2);
  // Selecting the same buffer again keeps it.
  engine_->SetStreamSource(0, next, 0, 28);
  EXPECT_EQ(next->RefCount(), 2);
  engine_->SetStreamSource(0, nullptr, 0, 0);
  EXPECT_EQ(next->RefCount(), 1);
  next->Release();
}

// Two pairs enable both coordinate arrays, a format with no pair disables
// both, and the next textured draw brings unit 0's back.
TEST_F(BufferTest, TextureCoordinateArraysFollowTheVertexFormat) {
  struct TwoPairs {
    float x, y, z, rhw;
    uint32_t colour;
    float u0, v0, u1, v1;
  };
  // Four position floats, the colour and two pairs: 16 + 4 + 16 = 36 bytes, with no padding, as
  // the stride passed to the draw must match the format.
  static_assert(sizeof(TwoPairs) == 36, "format 0x244");
  TwoPairs strip[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0, 0, 0},
                       {16, 0, 0, 1, 0xFFFFFFFF, 1, 0, 1, 0},
                       {0, 16, 0, 1, 0xFFFFFFFF, 0, 1, 0, 1},
                       {16, 16, 0, 1, 0xFFFFFFFF, 1, 1, 1, 1}};
  engine_->SetVertexFormat(GEngine::FVF_TLVERTEX2);
  engine_->DrawPrimitiveUP(GEngine::PT_TRIANGLESTRIP, 2, strip, sizeof(TwoPairs));
  EXPECT_TRUE(ClientArrayEnabled(GL_TEXTURE0));
  EXPECT_TRUE(ClientArrayEnabled(GL_TEXTURE1));

  struct Plain {
    float x, y, z, rhw;
    uint32_t colour;
  };
  Plain plain[4] = {{20, 0, 0, 1, 0xFF00FF00},
                    {36, 0, 0, 1, 0xFF00FF00},
                    {20, 16, 0, 1, 0xFF00FF00},
                    {36, 16, 0, 1, 0xFF00FF00}};
  engine_->SetVertexFormat(GEngine::FVF_XYZRHW | GEngine::FVF_DIFFUSE);
  EXPECT_EQ(engine_->GetState()->Layout.Stride, 20);
  engine_->DrawPrimitiveUP(GEngine::PT_TRIANGLESTRIP, 2, plain, sizeof(Plain));
  // An array left enabled would have GL fetch coordinates through the pointer set for the earlier
  // strip.
  EXPECT_FALSE(ClientArrayEnabled(GL_TEXTURE0));
  EXPECT_FALSE(ClientArrayEnabled(GL_TEXTURE1));
  EXPECT_EQ(ReadPixel(28, 8), (Pixel{0, 255, 0, 255}));

  engine_->SetVertexFormat(GEngine::FVF_TLVERTEX);
  gltest::DrawQuad(40, 0, 56, 16, 0xFFFFFFFF);
  EXPECT_TRUE(ClientArrayEnabled(GL_TEXTURE0));
  EXPECT_FALSE(ClientArrayEnabled(GL_TEXTURE1));
  EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
}

TEST_F(BufferTest, DrawsWithoutBuffersOrOfUnknownTypesDrawNothing) {
  engine_->ResetCounters();
  engine_->SetStreamSource(0, nullptr, 0, 0);
  engine_->SetIndices(nullptr);
  engine_->DrawIndexedPrimitive(GEngine::PT_TRIANGLELIST, 0, 0, 4, 0, 2);
  _D3DTLVERTEX quad[4];
  gltest::MakeQuad(quad, 0, 0, 16, 16, 0xFFFFFFFF);
  // The quad itself is sound and white, so if the unknown type were drawn as some other one, (8,
  // 8) could light up and the draw count would rise.
  engine_->DrawPrimitiveUP(GEngine::PRIMITIVETYPE(9), 2, quad, sizeof(_D3DTLVERTEX));
  EXPECT_EQ(engine_->GetCounters().DrawCalls, 0);
  EXPECT_TRUE(ReadPixel(8, 8).IsBlack());
}
