// Quad batching: sprites, frames, particles and text copy their vertices into
// a buffer's stage, and each flush sends them to the GPU in one indexed draw
// through a dynamic vertex buffer (appended behind the last draw while there
// is room, else discarded and refilled from the front) and a fixed index
// buffer that makes every four vertices a quad.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "GEngine.h"

class SmartTexture;

class GVertexBuffer {
 public:
  // The quad pattern takes 6 indices for every 4 vertices.
  static constexpr int32_t kMaxIndices = 12000;
  static constexpr int32_t kMaxCapacity = kMaxIndices / 6 * 4;
  // The shared buffer's size, made while the renderer is set up.
  static constexpr int32_t kGlobalCapacity = 5000;

  GVertexBuffer();
  virtual ~GVertexBuffer();
  GVertexBuffer(const GVertexBuffer&) = delete;
  GVertexBuffer& operator=(const GVertexBuffer&) = delete;

  // Sizes the buffer (at most kMaxCapacity vertices) and makes its GPU side.
  void Initialise(int32_t capacity, bool quads);
  void Rebuild();
  void Release();
  static void RebuildAll();

  // Stages n vertices; a run longer than the buffer goes in chunks of
  // Capacity, each full stage flushed lazily before the next.
  void CopyIn(const _D3DTLVERTEX* vertices, int32_t n);
  // The texture the next lazy flush binds; a different texture flushes
  // what is staged first.
  void SetLazyTexture(SmartTexture* texture);
  void SetLazyRenderMode(GEngine::RENDERMODE mode);
  // Flushes with the texture and state now current.
  void DrawCopiedIn();
  // Flushes after binding the lazy texture and applying the lazy mode.
  void DrawCopiedInLazy();
  void ClearCopiedIn() { TotalCopied = 0; }
  bool HasCopiedIn() const { return TotalCopied > 0; }

  void SetTransform(float x, float y, float scale);
  void ClearTransform() { BTransform = false; }
  void DeferCopyIn(const _D3DTLVERTEX* vertices, int32_t n);
  void Reset();

  // Whether the GPU side and the stage exist; a buffer without them
  // refuses copies and flushes.
  bool IsReady() const { return PVB != nullptr && PIB != nullptr && PStage != nullptr; }

  _D3DTLVERTEX* PLocked = nullptr;
  int32_t DevicePos = 0;
  GEngine::IVertexBuffer* PVB = nullptr;  // one reference
  GEngine::IIndexBuffer* PIB = nullptr;   // one reference
  uint16_t Indices[kMaxIndices];
  std::unique_ptr<_D3DTLVERTEX[]> PStage;
  int32_t TotalCopied = 0;
  int32_t Capacity = 0;
  bool BQuads = false;
  bool BLocked = false;
  SmartTexture* PLazyTexture = nullptr;  // not owned
  GEngine::RENDERMODE LazyRenderMode = GEngine::RENDERMODE_UNCHANGED;
  int32_t StagedCount = 0;
  int32_t BaseVertex = 0;
  float Stride = 28.0f;
  bool BTransform = false;
  float TransformX = 0.0f;
  float TransformY = 0.0f;
  float TransformScale = 1.0f;
  const _D3DTLVERTEX* PDeferred = nullptr;  // caller-held
  int32_t DeferredCount = 0;

  static std::vector<GVertexBuffer*> AllVBs;
  static GVertexBuffer GlobalVB;

 private:
  // Uploads the stage (or the deferred vertices); false when the lock
  // failed and nothing may be drawn.
  bool PrepareToDraw();
  void Draw(int32_t triangles);
  void Transform();
  void PostDraw();
  int32_t UploadCount() const { return PDeferred ? DeferredCount : StagedCount; }
};
