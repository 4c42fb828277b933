/*
 * Draws text quads through a small GPU batch and supplies the default answers of the text engine's
 * operations. LibTextQuadBatch makes its buffers on demand, fills the index buffer once and
 * refills the vertex buffer at each Draw. LibTextEngine owns one such batch, and most of its
 * virtual operations return empty results for a derived engine to override. The std::string
 * overloads and GetCroppedString do their work through those virtual operations, so they follow
 * the overrides.
 */
#include "TextEngine.h"

#include "Utils.h"

#include <cstring>
#include <vector>

namespace {

// The quad batch's index pattern is 16-bit: six indices per four vertices.
constexpr int32_t kLargestBatch = 8000;

}  // namespace

// --- Quad batch ----------------------------------------------------------

LibTextQuadBatch::~LibTextQuadBatch() { Release(); }

void LibTextQuadBatch::Initialise(int32_t capacity) {
  // Needed before the new size is set: MakeBuffers returns at once when both buffers exist, and
  // would keep ones made for the old capacity.
  Release();
  if (capacity > kLargestBatch) capacity = kLargestBatch;
  // Rounds down to whole quads, so 4002 becomes 4000; zero or a negative value gives 0, with which
  // Draw returns false.
  capacity_ = capacity > 0 ? capacity - capacity % 4 : 0;
  MakeBuffers();
}

// capacity_ is kept, so the next Draw can make the buffers again at the same size.
void LibTextQuadBatch::Release() {
  if (vertices_) vertices_->Release();
  if (indices_) indices_->Release();
  vertices_ = nullptr;
  indices_ = nullptr;
}

// Either both buffers exist afterwards or neither does: each failure releases what was made, and
// the next Draw starts over. Returns false without an active engine, which is how creation is put
// off until a context exists.
bool LibTextQuadBatch::MakeBuffers() {
  if (vertices_ && indices_) return true;
  if (capacity_ <= 0 || !GEngine::IsActive()) return false;
  GEngine* engine = GEngine::GetEngine();
  const uint32_t quads = static_cast<uint32_t>(capacity_ / 4);
  if (engine->CreateVertexBuffer(static_cast<uint32_t>(capacity_) * sizeof(_D3DTLVERTEX), 0,
                                 GEngine::FVF_TLVERTEX, &vertices_) != 0 ||
      engine->CreateIndexBuffer(quads * 6 * sizeof(uint16_t), 0, GEngine::FMT_INDEX16, &indices_) !=
          0) {
    Release();
    return false;
  }
  void* mapped = nullptr;
  // A size of 0 asks for the whole buffer, as in Direct3D.
  indices_->Lock(0, 0, &mapped, GEngine::LOCK_DISCARD);
  if (!mapped) {
    indices_->Unlock();
    Release();
    return false;
  }
  auto* index = static_cast<uint16_t*>(mapped);
  for (uint32_t q = 0; q < quads; ++q) {
    const uint16_t base = static_cast<uint16_t>(q * 4);
    // Quad 1 gets 4, 5, 6 and 5, 7, 6: top-left, top-right, bottom-left, then top-right,
    // bottom-right, bottom-left. Both triangles turn the same way.
    const uint16_t pattern[6] = {base,
                                 static_cast<uint16_t>(base + 1),
                                 static_cast<uint16_t>(base + 2),
                                 static_cast<uint16_t>(base + 1),
                                 static_cast<uint16_t>(base + 3),
                                 static_cast<uint16_t>(base + 2)};
    std::memcpy(index + q * 6, pattern, sizeof(pattern));
  }
  indices_->Unlock();
  return true;
}

bool LibTextQuadBatch::Draw(const _D3DTLVERTEX* vertices, int32_t count) {
  // A count above the capacity is refused outright, not cut down to fit.
  if (!vertices || count > capacity_) return false;
  // Ten vertices become eight, drawn as four triangles; fewer than four leave nothing to draw.
  count -= count % 4;
  if (count <= 0 || !MakeBuffers()) return false;
  void* mapped = nullptr;
  const uint32_t bytes = static_cast<uint32_t>(count) * sizeof(_D3DTLVERTEX);
  vertices_->Lock(0, bytes, &mapped, GEngine::LOCK_DISCARD);
  if (!mapped) {
    vertices_->Unlock();
    return false;
  }
  std::memcpy(mapped, vertices, bytes);
  vertices_->Unlock();
  GEngine* engine = GEngine::GetEngine();
  engine->SetVertexFormat(GEngine::FVF_TLVERTEX);
  engine->SetStreamSource(0, vertices_, 0, sizeof(_D3DTLVERTEX));
  engine->SetIndices(indices_);
  engine->DrawIndexedPrimitive(GEngine::PT_TRIANGLELIST, 0, 0, static_cast<uint32_t>(count), 0,
                               static_cast<uint32_t>(count / 2));
  // The engine keeps no hold on the text's buffers between draws.
  engine->SetStreamSource(0, nullptr, 0, 0);
  engine->SetIndices(nullptr);
  return true;
}

// --- The base engine: the bitmap-font operations answer empty -------------

LibTextEngine::~LibTextEngine() = default;

void LibTextEngine::AddJustifiedString(const char*, float, float, float, uint32_t) {}

RECT LibTextEngine::AddQueueString(const char*, float, float, uint32_t, float, ALIGNTYPE) {
  return RECT{0, 0, 0, 0};
}

RECT LibTextEngine::AddQueueString(const std::string& text, float x, float y, uint32_t colour,
                                   float boxWidth, ALIGNTYPE align) {
  // Dispatches virtually, so an engine that overrides only the pointer version also serves this
  // one. The text ends at its first zero byte.
  return AddQueueString(text.c_str(), x, y, colour, boxWidth, align);
}

bool LibTextEngine::ProcessTextQueue(int32_t) { return false; }

void LibTextEngine::ProcessToCache(GVertexCache*) {}

void LibTextEngine::TruncateText(int32_t, char*, char*, size_t) {}

std::string LibTextEngine::GetCroppedToDots(int32_t, std::string) { return std::string(); }

std::string LibTextEngine::GetRawCroppedString(int32_t, std::string) { return std::string(); }

void LibTextEngine::CropText(int32_t, char*) {}

int32_t LibTextEngine::GetStringLength(const char*) { return 0; }

float LibTextEngine::GetCharacterWidth(char) { return 0.0f; }

void LibTextEngine::SetPointsize(float size) { pointSize = size; }

void LibTextEngine::SetFixedWidth(bool) {}

void LibTextEngine::Release() {
  // Frees the GPU buffers but not the batch's capacity.
  textVertexBuffer.Release();
  initialised = false;
}

float LibTextEngine::AddWrappedString(const char*, float, float, float, uint32_t, int32_t) {
  return 0.0f;
}

float LibTextEngine::AddWrappedString(const std::string& text, float x, float y, float width,
                                      uint32_t colour, int32_t maxLines) {
  return AddWrappedString(text.c_str(), x, y, width, colour, maxLines);
}

float LibTextEngine::GetWrappedHeight(const char*, float) { return 0.0f; }

float LibTextEngine::GetMaxWrapWidth(const char*, float) { return 0.0f; }

LibFont* LibTextEngine::AddFont(const char*, const char*, int32_t, int32_t, int32_t, int32_t) {
  return nullptr;
}

void LibTextEngine::SetCurrentFont(const char*) {}

void LibTextEngine::SetCurrentFont(const char*, float) {}

void LibTextEngine::SetFontTexture() {}

// TruncateText edits its text in place, so it works on a copy here and the caller's string is
// untouched. The remainder lands in rest and is dropped. With the base TruncateText, which does
// nothing, the copy comes back uncropped.
std::string LibTextEngine::GetCroppedString(int32_t width, const std::string& text) {
  std::vector<char> buffer(kCropBufferBytes, '\0');
  std::vector<char> rest(kCropBufferBytes, '\0');
  // Cut on a character boundary, so the shortened text stays UTF-8.
  const size_t keep = Utf8CutBytes(text, kCropBufferBytes - 1);
  std::memcpy(buffer.data(), text.data(), keep);
  TruncateText(width, buffer.data(), rest.data(), rest.size());
  return std::string(buffer.data());
}
