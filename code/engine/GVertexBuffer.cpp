/*
 * Gathers quads in a CPU-side stage and sends them out in one indexed draw when something forces a
 * flush. CopyIn fills PStage; a full stage, a different lazy texture or mode, or a new transform
 * leads through DrawCopiedInLazy to DrawCopiedIn, which uploads, draws and empties the stage.
 * DeferCopyIn bypasses the stage and uploads from the caller's memory. Initialise must come first,
 * as copies and draws do nothing on a buffer that is not ready. AllVBs lists the initialised
 * buffers, so RebuildAll can remake their GPU side at the same sizes.
 */
#include "GVertexBuffer.h"

#include <algorithm>
#include <cstring>

#include "GDebugEngine.h"
#include "SmartTexture.h"

namespace {

// Dynamic and write-only, as the vertex buffer is refilled every frame.
constexpr int32_t kVertexUsage = 0x208;
constexpr int32_t kIndexUsage = 8;

GEngine* Engine() { return GEngine::GetEngine(); }

}  // namespace

// Must stand before GlobalVB: statics of one file are destroyed in reverse order, and GlobalVB's
// destructor still searches this list.
std::vector<GVertexBuffer*> GVertexBuffer::AllVBs;
GVertexBuffer GVertexBuffer::GlobalVB;

GVertexBuffer::GVertexBuffer() { std::memset(Indices, 0, sizeof(Indices)); }

GVertexBuffer::~GVertexBuffer() { Release(); }

void GVertexBuffer::Initialise(int32_t capacity, bool quads) {
  // A second Initialise starts over rather than leaking the first GPU side.
  Release();
  if (capacity > kMaxCapacity) {
    GetDebug()->Error("Vertex buffer of %d vertices cut to %d", capacity, kMaxCapacity);
    capacity = kMaxCapacity;
  }
  Capacity = std::max(capacity, 0);
  BQuads = quads;
  Rebuild();
  // Listed even when Rebuild failed, so a later RebuildAll tries again. The Release above took out
  // any earlier entry, which keeps each buffer in the list once.
  AllVBs.push_back(this);
}

// Remakes the GPU side from Capacity and BQuads, which Release leaves alone. Whatever was staged
// is dropped. A failure at any step returns before PStage is allocated, so IsReady stays false.
void GVertexBuffer::Rebuild() {
  if (PVB) PVB->Release();
  if (PIB) PIB->Release();
  PVB = nullptr;
  PIB = nullptr;
  PStage.reset();
  StagedCount = 0;
  TotalCopied = 0;
  DevicePos = 0;
  GEngine* engine = Engine();
  const uint32_t vertexBytes = static_cast<uint32_t>(Capacity) * sizeof(_D3DTLVERTEX);
  if (engine->CreateVertexBuffer(vertexBytes, kVertexUsage, GEngine::FVF_TLVERTEX, &PVB) != 0 ||
      !PVB) {
    engine->Error(0, "Vertex Buffer creation failure");
    return;
  }
  // Six 16-bit indices make 12 bytes a quad: a capacity of 5000 gives 1250 quads and 15000 bytes.
  const uint32_t indexBytes = static_cast<uint32_t>(Capacity / 4) * 12;
  if (engine->CreateIndexBuffer(indexBytes, kIndexUsage, GEngine::FMT_INDEX16, &PIB) != 0 || !PIB) {
    engine->Error(0, "Index buffer creation failure");
    return;
  }

  PLocked = nullptr;
  std::memset(Indices, 0, sizeof(Indices));
  if (BQuads && Capacity > 3) {
    for (int32_t q = 0; q < Capacity / 4; ++q) {
      // Quad 1 starts at vertex 4 and gets the indices 4, 5, 6, 6, 5, 7. The two triangles run
      // along their shared edge in opposite directions, so both have the same winding.
      const uint16_t e = static_cast<uint16_t>(q * 4);
      uint16_t* quad = Indices + q * 6;
      quad[0] = e;
      quad[1] = e + 1;
      quad[2] = e + 2;
      quad[3] = e + 2;
      quad[4] = e + 1;
      quad[5] = e + 3;
    }
  }
  void* mapped = nullptr;
  if (PIB->Lock(0, indexBytes, &mapped, 0) != 0 || !mapped) {
    engine->Error(0, "Locking IndexBuffer");
    PIB->Unlock();
    PIB->Release();
    PIB = nullptr;
    return;
  }
  std::memcpy(mapped, Indices, indexBytes);
  if (PIB->Unlock() != 0) {
    engine->Error(0, "Unlocking IndexBuffer");
    PIB->Release();
    PIB = nullptr;
    return;
  }
  // Allocated last, as its presence is what marks the whole rebuild as finished. At least one
  // element is made even for a capacity of 0.
  PStage.reset(new _D3DTLVERTEX[static_cast<size_t>(std::max(Capacity, 1))]);
}

void GVertexBuffer::Release() {
  if (PVB) PVB->Release();
  if (PIB) PIB->Release();
  PVB = nullptr;
  PIB = nullptr;
  PLocked = nullptr;
  BLocked = false;
  PStage.reset();
  StagedCount = 0;
  TotalCopied = 0;
  DevicePos = 0;
  PDeferred = nullptr;
  DeferredCount = 0;
  // A buffer that was never initialised is not in the list, so the search may find nothing.
  auto found = std::find(AllVBs.begin(), AllVBs.end(), this);
  if (found != AllVBs.end()) AllVBs.erase(found);
}

void GVertexBuffer::RebuildAll() {
  // Calls Rebuild and not Initialise, which would erase from and append to AllVBs during this
  // loop.
  for (GVertexBuffer* buffer : AllVBs) buffer->Rebuild();
}

void GVertexBuffer::CopyIn(const _D3DTLVERTEX* vertices, int32_t n) {
  if (n < 1 || !vertices || !IsReady() || Capacity < 1) return;
  // More than the stage holds goes in stage-sized chunks, each drawn with
  // the lazy texture before the next is staged.
  while (n > 0) {
    // With a capacity of 5000 and an empty stage, 12000 vertices go in as 5000, 5000 and 2000. The
    // first two chunks are drawn on the way, and the last stays staged for a later flush.
    const int32_t chunk = std::min(n, Capacity);
    if (StagedCount + chunk > Capacity) DrawCopiedInLazy();
    std::memcpy(PStage.get() + StagedCount, vertices,
                static_cast<size_t>(chunk) * sizeof(*vertices));
    StagedCount += chunk;
    TotalCopied += chunk;
    vertices += chunk;
    n -= chunk;
  }
}

void GVertexBuffer::SetLazyTexture(SmartTexture* texture) {
  // With nothing staged no draw depends on the old texture, so the pointer is simply exchanged.
  if (TotalCopied < 1) {
    PLazyTexture = texture;
    return;
  }
  if (texture && PLazyTexture) {
    // Two handles can share one engine texture; the batch then goes on without a flush.
    if (texture->GetTexture() == PLazyTexture->GetTexture()) {
      PLazyTexture = texture;
      return;
    }
  } else if (!texture && !PLazyTexture) {
    return;
  }
  DrawCopiedInLazy();
  PLazyTexture = texture;
}

void GVertexBuffer::SetLazyRenderMode(GEngine::RENDERMODE mode) {
  if (mode == LazyRenderMode) return;
  // The flush comes before the assignment for two reasons: the staged vertices belong to the old
  // mode, and the flush itself sets LazyRenderMode back to unchanged.
  DrawCopiedInLazy();
  LazyRenderMode = mode;
}

bool GVertexBuffer::PrepareToDraw() {
  GEngine* engine = Engine();
  const int32_t count = UploadCount();
  const int32_t stride = static_cast<int32_t>(Stride);
  const uint32_t bytes = static_cast<uint32_t>(static_cast<float>(count) * Stride);
  void* mapped = nullptr;
  int32_t locked = 0;
  // Appends only while room is left over. With a capacity of 5000 and DevicePos at 4000, 900
  // vertices go in at 4000, but 1000 would fill the buffer exactly and so start again at the
  // front. NOOVERWRITE promises to leave alone the vertices earlier draws may still be reading;
  // DISCARD asks for fresh storage instead.
  if (count + DevicePos < Capacity) {
    locked = PVB->Lock(static_cast<uint32_t>(DevicePos * stride), bytes, &mapped,
                       GEngine::LOCK_NOOVERWRITE);
    BaseVertex = DevicePos;
    DevicePos += count;
  } else {
    locked = PVB->Lock(0, bytes, &mapped, GEngine::LOCK_DISCARD);
    BaseVertex = 0;
    DevicePos = count;
  }
  if (locked != 0 || !mapped) {
    // Nothing to copy into: the staged quads are dropped, never written
    // through a null pointer.
    engine->Error(0, "Error locking VB");
    PVB->Unlock();
    return false;
  }
  BLocked = true;
  PLocked = static_cast<_D3DTLVERTEX*>(mapped);
  // Works on the stage in place, so it has to run before the copy into the mapped buffer.
  if (BTransform) Transform();
  std::memcpy(mapped, PDeferred ? PDeferred : PStage.get(),
              static_cast<size_t>(count) * sizeof(_D3DTLVERTEX));
  if (PVB->Unlock() != 0) engine->Error(0, "Unlock VB");
  PLocked = nullptr;
  BLocked = false;
  return true;
}

void GVertexBuffer::Draw(int32_t triangles) {
  if (triangles < 1) return;
  GEngine* engine = Engine();
  if (engine->SetStreamSource(0, PVB, 0, static_cast<uint32_t>(Stride)) != 0)
    engine->Error(0, "SetStreamSource()");
  if (engine->SetIndices(PIB) != 0) engine->Error(0, "SetIndices()");
  // BaseVertex is added to every index, so the same pattern from index 0 serves wherever the
  // upload landed. Four vertices make two triangles, hence triangles * 2 as the vertex count.
  if (engine->DrawIndexedPrimitive(GEngine::PT_TRIANGLELIST, static_cast<uint32_t>(BaseVertex), 0,
                                   static_cast<uint32_t>(triangles * 2), 0,
                                   static_cast<uint32_t>(triangles)) != 0)
    engine->Error(0, "DrawIndexedPrimitive()");
}

void GVertexBuffer::DrawCopiedIn() {
  if (TotalCopied < 1 && !PDeferred) return;
  if (!IsReady()) {
    // Without a GPU side the pending vertices are discarded, not kept for a later flush.
    PostDraw();
    return;
  }
  const int32_t count = UploadCount();
  if (PrepareToDraw()) Draw(count / 2);
  PostDraw();
}

void GVertexBuffer::DrawCopiedInLazy() {
  if (TotalCopied < 1 && !PDeferred) return;
  if (!IsReady()) {
    PostDraw();
    return;
  }
  if (BLocked) {
    if (PVB->Unlock() != 0) Engine()->Error(0, "Unlock VB");
    BLocked = false;
    PLocked = nullptr;
  }
  if (PLazyTexture) PLazyTexture->Set();
  // The lazy mode applies to one flush and is then cleared, while the lazy texture stays set for
  // the following ones.
  if (LazyRenderMode != GEngine::RENDERMODE_UNCHANGED) {
    Engine()->SetRenderMode(LazyRenderMode);
    LazyRenderMode = GEngine::RENDERMODE_UNCHANGED;
  }
  DrawCopiedIn();
}

void GVertexBuffer::PostDraw() {
  StagedCount = 0;
  TotalCopied = 0;
  PDeferred = nullptr;
  DeferredCount = 0;
}

void GVertexBuffer::SetTransform(float x, float y, float scale) {
  // Vertices staged so far are drawn under the previous transform before the new values replace
  // it.
  DrawCopiedInLazy();
  BTransform = true;
  TransformX = x;
  TransformY = y;
  TransformScale = scale;
}

void GVertexBuffer::Transform() {
  if (!PStage) return;
  for (int32_t i = 0; i < TotalCopied && i < StagedCount; ++i) {
    // The offset is taken off before scaling: x = 110 with TransformX = 10 and a scale of 2 gives
    // 200.
    PStage[i].x = (PStage[i].x - TransformX) * TransformScale;
    PStage[i].y = (PStage[i].y - TransformY) * TransformScale;
  }
}

void GVertexBuffer::DeferCopyIn(const _D3DTLVERTEX* vertices, int32_t n) {
  if (n <= 0 || !vertices || !IsReady()) return;
  // The upload takes at most a buffer's worth.
  if (n > Capacity) n = Capacity;
  if (TotalCopied > 0) DrawCopiedInLazy();
  // Only the pointer is kept, so the caller's vertices must stay valid and unchanged until the
  // next flush.
  PDeferred = vertices;
  DeferredCount = n;
}

void GVertexBuffer::Reset() {
  // Clears the CPU copy alone; the GPU index buffer keeps the pattern that Rebuild wrote.
  std::memset(Indices, 0, sizeof(Indices));
  DevicePos = 0;
}
