// The base of the text engine: the 22 operations every text engine answers,
// in their fixed order, and the quad batch its strings are drawn through.
// The bitmap-font text of old is not built here: its operations answer
// empty. The engine in use is LibTextEngineUTF8 (TextEngineUTF8.h).
#pragma once

#include "GEngine.h"
#include "PlainTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

class GVertexCache;
class LibFont;

// Quads of four vertices (top-left, top-right, bottom-left, bottom-right)
// drawn as indexed triangle lists through one dynamic GPU vertex buffer and
// a fixed index buffer, with whatever texture and state are current.
class LibTextQuadBatch {
 public:
  LibTextQuadBatch() = default;
  ~LibTextQuadBatch();
  LibTextQuadBatch(const LibTextQuadBatch&) = delete;
  LibTextQuadBatch& operator=(const LibTextQuadBatch&) = delete;

  // Room for `capacity` vertices (a multiple of 4, at most 8000). The GPU
  // side is made now when a context exists, else at the first draw.
  void Initialise(int32_t capacity);
  void Release();
  // Draws whole quads from the first `count` vertices, at most the
  // capacity; the rest of an incomplete quad is ignored. False when nothing
  // could be drawn.
  bool Draw(const _D3DTLVERTEX* vertices, int32_t count);
  int32_t GetCapacity() const { return capacity_; }

 private:
  bool MakeBuffers();

  GEngine::IVertexBuffer* vertices_ = nullptr;  // one reference
  GEngine::IIndexBuffer* indices_ = nullptr;    // one reference
  int32_t capacity_ = 0;
};

class LibTextEngine {
 public:
  // Horizontal alignment of a string inside its box width.
  enum ALIGNTYPE : int32_t { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTRE = 2 };

  // The vertices of the text's quad batch.
  static constexpr int32_t kTextVertexCapacity = 4000;
  // GetCroppedString's two buffers, as the callers have always had them.
  static constexpr size_t kCropBufferBytes = 2048;

  LibTextEngine() = default;
  LibTextEngine(const LibTextEngine&) = delete;
  LibTextEngine& operator=(const LibTextEngine&) = delete;

  // --- The 22 operations, in their order -------------------------------
  virtual void AddJustifiedString(const char* text, float x, float y, float width, uint32_t colour);
  virtual RECT AddQueueString(const char* text, float x, float y, uint32_t colour, float boxWidth,
                              ALIGNTYPE align);
  virtual RECT AddQueueString(const std::string& text, float x, float y, uint32_t colour,
                              float boxWidth, ALIGNTYPE align);
  virtual bool ProcessTextQueue(int32_t count);
  virtual void ProcessToCache(GVertexCache* cache);
  // Splits the text after its first line that fits in width: the text
  // keeps that line, `rest` (restSize bytes) gets the remainder.
  virtual void TruncateText(int32_t width, char* text, char* rest, size_t restSize);
  virtual std::string GetCroppedToDots(int32_t width, std::string text);
  virtual std::string GetRawCroppedString(int32_t width, std::string text);
  virtual void CropText(int32_t width, char* text);
  virtual int32_t GetStringLength(const char* text);
  virtual float GetCharacterWidth(char c);
  virtual void SetPointsize(float size);
  virtual void SetFixedWidth(bool fixed);
  virtual void Release();
  virtual float AddWrappedString(const char* text, float x, float y, float width, uint32_t colour,
                                 int32_t maxLines);
  virtual float AddWrappedString(const std::string& text, float x, float y, float width,
                                 uint32_t colour, int32_t maxLines);
  virtual float GetWrappedHeight(const char* text, float width);
  virtual float GetMaxWrapWidth(const char* text, float width);
  virtual LibFont* AddFont(const char* widthFile, const char* textureName, int32_t, int32_t,
                           int32_t, int32_t);
  virtual void SetCurrentFont(const char* name);
  virtual void SetCurrentFont(const char* name, float size);
  virtual void SetFontTexture();

  // The part of the text that fits on its first line at that width, broken
  // at a word where possible. A text longer than the buffer is cut first,
  // at a character boundary.
  std::string GetCroppedString(int32_t width, const std::string& text);

  bool IsInitialised() const { return initialised; }

 protected:
  // The single engine is never deleted through this class.
  ~LibTextEngine();

  LibTextQuadBatch textVertexBuffer;
  bool initialised = false;
  float pointSize = 12.0f;
};
