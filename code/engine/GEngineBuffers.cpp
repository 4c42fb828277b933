// Vertex and index buffers on GL buffer objects, the stream they feed and
// the draw calls that read it or client memory.
#include "GEngineOpenGL.h"

#include "GEngineOpenGLInternal.h"

#include <GL/glew.h>

using namespace OGLInternal;

namespace {

GLenum GLPrimitive(GEngine::PRIMITIVETYPE type) {
  switch (type) {
    case GEngine::PT_POINTLIST:
      return GL_POINTS;
    case GEngine::PT_LINELIST:
      return GL_LINES;
    case GEngine::PT_LINESTRIP:
      return GL_LINE_STRIP;
    case GEngine::PT_TRIANGLELIST:
      return GL_TRIANGLES;
    case GEngine::PT_TRIANGLESTRIP:
      return GL_TRIANGLE_STRIP;
    case GEngine::PT_TRIANGLEFAN:
      return GL_TRIANGLE_FAN;
  }
  return GL_POINTS;
}

// Pointers into a bound buffer are offsets: computed as numbers, never as
// arithmetic on a null pointer.
const void* At(uintptr_t base, int32_t offset) {
  return reinterpret_cast<const void*>(base + static_cast<uintptr_t>(offset));
}

// Points the arrays at vertices laid out by the current format from `base`
// (a pointer, or an offset into the bound vertex buffer), then brings the
// stages' textures and combiners up to date.
void SetUpArrays(GEngine::TInternalState& state, uintptr_t base, int32_t stride) {
  const GEngine::VertexLayout& layout = state.Layout;
  if (layout.TexPairs > 0) {
    SetClientTexCoords(state, 0, true);
    glClientActiveTexture(GL_TEXTURE0);
    glTexCoordPointer(2, GL_FLOAT, stride, At(base, layout.TexOffset0));
    if (layout.TexPairs == 1) {
      SetClientTexCoords(state, 1, false);
    } else {
      SetClientTexCoords(state, 1, true);
      glClientActiveTexture(GL_TEXTURE1);
      glTexCoordPointer(2, GL_FLOAT, stride, At(base, layout.TexOffset1));
    }
  } else {
    SetClientTexCoords(state, 0, false);
    SetClientTexCoords(state, 1, false);
  }
  glClientActiveTexture(GL_TEXTURE0);

  uint32_t wanted = GEngine::TInternalState::kVertexArray;
  // A format without a colour draws in GL's current colour.
  if (layout.ColourOffset >= 0) {
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, At(base, layout.ColourOffset));
    wanted |= GEngine::TInternalState::kColourArray;
  }
  glVertexPointer(layout.PositionCount, GL_FLOAT, stride, At(base, 0));
  // Each array is switched only when it changes; both stay on after.
  state.SetClientState(wanted);
  state.SyncSamplers();
}

}  // namespace

// --- Buffers -------------------------------------------------------------

OGLBuffer::OGLBuffer(uint32_t target, uint32_t size)
    : target_(target), usage_(GL_DYNAMIC_DRAW), size_(size) {
  glGenBuffers(1, &bufferName_);
  glBindBuffer(target_, bufferName_);
  glBufferData(target_, size_, nullptr, usage_);
  // Without map-buffer-range, the APPLE path flushes the locked range
  // itself at unlock.
  const GEngine::DriverFeatures& features = Features();
  if (features.AppleFlushBufferRange && !features.MapBufferRange)
    glBufferParameteriAPPLE(target_, GL_BUFFER_FLUSHING_UNMAP_APPLE, GL_FALSE);
  glBindBuffer(target_, 0);
}

OGLBuffer::~OGLBuffer() {
  if (bufferName_ == 0 || !GEngine::IsActive()) return;
  glDeleteBuffers(1, &bufferName_);
  ++Count().GLDeletes;
}

int32_t OGLBuffer::LockBuffer(uint32_t offset, uint32_t size, void** out, int32_t flags) {
  if (size == 0) size = size_;
  lockedOffset_ = offset;
  lockedSize_ = size;
  ++Count().BufferLocks;
  glBindBuffer(target_, bufferName_);
  void* mapped = nullptr;
  if (Features().MapBufferRange) {
    GLbitfield access = (flags & GEngine::LOCK_READONLY) ? GL_MAP_READ_BIT : GL_MAP_WRITE_BIT;
    if (flags & GEngine::LOCK_NOOVERWRITE) access |= GL_MAP_INVALIDATE_RANGE_BIT;
    if (flags & GEngine::LOCK_DISCARD) access |= GL_MAP_INVALIDATE_BUFFER_BIT;
    mapped = glMapBufferRange(target_, offset, size, access);
  } else {
    mapped = glMapBuffer(target_, (flags & GEngine::LOCK_READONLY) ? GL_READ_ONLY : GL_READ_WRITE);
    if (mapped) mapped = static_cast<char*>(mapped) + offset;
  }
  if (out) *out = mapped;
  // A buffer the driver will not map (one already mapped, say) is a
  // failed lock, as Direct3D reports it.
  return mapped ? 0 : -1;
}

// The buffer leaves its target with the unlock: a client-memory draw that
// followed with the buffer still bound would read its vertex pointers as
// offsets into the buffer.
int32_t OGLBuffer::UnlockBuffer() {
  const GEngine::DriverFeatures& features = Features();
  if (features.AppleFlushBufferRange && !features.MapBufferRange && lockedSize_ != 0)
    glFlushMappedBufferRangeAPPLE(target_, lockedOffset_, lockedSize_);
  glUnmapBuffer(target_);
  glBindBuffer(target_, 0);
  return 0;
}

OGLVertexBuffer::OGLVertexBuffer(uint32_t size) : OGLBuffer(GL_ARRAY_BUFFER, size) {}

int32_t OGLVertexBuffer::Lock(uint32_t offset, uint32_t size, void** out, int32_t flags) {
  return LockBuffer(offset, size, out, flags);
}

int32_t OGLVertexBuffer::Unlock() { return UnlockBuffer(); }

OGLIndexBuffer::OGLIndexBuffer(uint32_t size, int32_t format)
    : OGLBuffer(GL_ELEMENT_ARRAY_BUFFER, size), indexSize_(IndexSizeForFormat(format)) {}

int32_t OGLIndexBuffer::Lock(uint32_t offset, uint32_t size, void** out, int32_t flags) {
  return LockBuffer(offset, size, out, flags);
}

int32_t OGLIndexBuffer::Unlock() { return UnlockBuffer(); }

uint32_t OGLIndexBuffer::IndexSizeForFormat(int32_t format) {
  return format == GEngine::FMT_INDEX16 ? 2 : 4;
}

int32_t GEngine::CreateVertexBuffer(uint32_t size, int32_t, int32_t, IVertexBuffer** out) {
  if (!out) return -1;
  *out = nullptr;
  if (!IsActive()) return -1;
  *out = new OGLVertexBuffer(size);
  return 0;
}

int32_t GEngine::CreateIndexBuffer(uint32_t size, int32_t, int32_t format, IIndexBuffer** out) {
  if (!out) return -1;
  *out = nullptr;
  if (!IsActive()) return -1;
  *out = new OGLIndexBuffer(size, format);
  return 0;
}

int32_t GEngine::SetStreamSource(uint32_t, IVertexBuffer* buffer, uint32_t offset, uint32_t) {
  if (!state_) return 0;
  state_->StreamOffset = offset;
  if (buffer) buffer->AddRef();
  if (state_->StreamVertices) state_->StreamVertices->Release();
  state_->StreamVertices = buffer;
  return 0;
}

int32_t GEngine::SetIndices(IIndexBuffer* buffer) {
  if (!state_) return 0;
  if (buffer) buffer->AddRef();
  if (state_->StreamIndices) state_->StreamIndices->Release();
  state_->StreamIndices = buffer;
  return 0;
}

// --- Draw calls ----------------------------------------------------------

int32_t GEngine::DrawPrimitiveUP(PRIMITIVETYPE type, uint32_t primitiveCount, const void* vertices,
                                 uint32_t stride) {
  if (!state_ || !vertices) return 0;
  const uint32_t count = PrimitiveVertexCount(type, primitiveCount);
  if (count == 0) return 0;
  const int32_t step = stride != 0 ? static_cast<int32_t>(stride) : state_->Layout.Stride;
  SetUpArrays(*state_, reinterpret_cast<uintptr_t>(vertices), step);
  glDrawArrays(GLPrimitive(type), 0, static_cast<GLsizei>(count));
  ++counters_.DrawCalls;
  return 0;
}

int32_t GEngine::DrawIndexedPrimitive(PRIMITIVETYPE type, uint32_t baseVertex, uint32_t minIndex,
                                      uint32_t vertexCount, uint32_t startIndex,
                                      uint32_t primitiveCount) {
  // Without both buffers the offsets below would be read as addresses.
  if (!state_ || !state_->StreamVertices || !state_->StreamIndices) return 0;
  const uint32_t count = PrimitiveVertexCount(type, primitiveCount);
  if (count == 0) return 0;
  TInternalState& s = *state_;
  const auto* vertices = static_cast<const OGLVertexBuffer*>(s.StreamVertices);
  const auto* indices = static_cast<const OGLIndexBuffer*>(s.StreamIndices);
  glBindBuffer(GL_ARRAY_BUFFER, vertices->GetBufferName());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->GetBufferName());

  const int32_t stride = s.Layout.Stride;
  uintptr_t base = s.StreamOffset;
  if (baseVertex != 0 && !features_.DrawElementsBaseVertex)
    base += static_cast<uintptr_t>(baseVertex) * static_cast<uintptr_t>(stride);
  SetUpArrays(s, base, stride);

  const GLenum indexType = indices->GetIndexSize() == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  const void* offset =
      At(0, static_cast<int32_t>(IndexByteOffset(indices->GetIndexSize(), startIndex)));
  const GLenum primitive = GLPrimitive(type);
  if (features_.DrawElementsBaseVertex)
    glDrawRangeElementsBaseVertex(primitive, minIndex, minIndex + vertexCount,
                                  static_cast<GLsizei>(count), indexType, offset,
                                  static_cast<GLint>(baseVertex));
  else if (features_.DrawRangeElements)
    glDrawRangeElements(primitive, minIndex, minIndex + vertexCount, static_cast<GLsizei>(count),
                        indexType, offset);
  else
    glDrawElements(primitive, static_cast<GLsizei>(count), indexType, offset);
  ++counters_.DrawCalls;

  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  return 0;
}
