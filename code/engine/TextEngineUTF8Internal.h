// What the text engine's units share between themselves: the process-wide
// counts of misses and pages, and the small helpers the queue, the atlases
// and the measures all use. Nothing outside the text engine includes this.
#pragma once

#include "GDebugEngine.h"
#include "TextEngineUTF8.h"

#include <cmath>
#include <cstdint>

namespace text_engine_detail {

// The number the next atlas page is named with.
extern int32_t gTexCount;

// A step's record of its last miss: the same key missing again in a row is
// counted, and the first and the hundredth repeat are reported once a run.
struct MissLog {
  MissLog(const char* firstLine, const char* hundredthLine)
      : first(firstLine), hundredth(hundredthLine) {}
  const char* first;
  const char* hundredth;
  TE_ATLAS_KEY key;
  bool isSet = false;
  int32_t count = 0;
};

extern MissLog gTexMiss;
extern MissLog gSysMiss;
extern MissLog gRenderMiss;

void NoteMiss(MissLog& log, const TE_ATLAS_KEY& key);

inline void Fail(const char* message) { GetDebug()->ErrorOut(message); }

inline GEngine::Counters& Count() { return GEngine::GetEngine()->MutableCounters(); }

// Pages and the surface's page: a power of two from 256 to 8192.
inline int32_t RoundPage(int32_t size) {
  int32_t page = LibTextEngineUTF8::kSmallestPage;
  while (page < size && page < LibTextEngineUTF8::kLargestPage) page *= 2;
  return page;
}

inline void RenderPos(float* outX, float* outY, float x, float y, float anchorX, float anchorY,
                      int32_t width, int32_t height, int32_t align, float boxWidth) {
  float X = x - anchorX * static_cast<float>(width);
  if (boxWidth > 0.0f && align == LibTextEngine::ALIGN_RIGHT)
    X = boxWidth + x - static_cast<float>(width);
  else if (boxWidth > 0.0f && align == LibTextEngine::ALIGN_CENTRE)
    X = x + boxWidth * 0.5f - static_cast<float>(width) * 0.5f;
  const float Y = y - anchorY * static_cast<float>(height);
  *outX = roundf(X);
  *outY = roundf(Y);
}

}  // namespace text_engine_detail
