// One string remembered with where and how to draw it, so a strip widget
// sets its text once and queues it every frame with one call. The caching
// itself is the text engine's: each Draw is a full queue request.
#pragma once

#include "TextEngine.h"

#include <cstdint>
#include <memory>
#include <string>

// A prepared render object of a string; nothing in the game makes one.
class GCachedRenderObject {
 public:
  virtual ~GCachedRenderObject() = default;
};

class GCachedString {
 public:
  GCachedString() = default;
  virtual ~GCachedString();
  GCachedString(const GCachedString&) = delete;
  GCachedString& operator=(const GCachedString&) = delete;

  // Stores all six values; nothing is queued yet.
  void AddQueueString(const std::string& text, float x, float y, uint32_t colour, float boxWidth,
                      LibTextEngine::ALIGNTYPE align);
  // Queues the stored text (no anchors, ink-box placement, padding); drawn
  // at the caller's next ProcessTextQueue.
  void Draw();
  void Clear();

  const std::string& GetText() const { return text_; }

 private:
  std::unique_ptr<GCachedRenderObject> cachedObject_;
  std::string text_;
  float x_ = 0.0f;
  float y_ = 0.0f;
  uint32_t colour_ = 0;
  float boxWidth_ = 0.0f;
  LibTextEngine::ALIGNTYPE align_ = LibTextEngine::ALIGN_LEFT;
};
