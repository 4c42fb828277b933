/*
 * Keeps one string with its placement and passes both to the shared text engine on each Draw.
 */
#include "GCachedString.h"

#include "TextEngineUTF8.h"

GCachedString::~GCachedString() { Clear(); }

void GCachedString::AddQueueString(const std::string& text, float x, float y, uint32_t colour,
                                   float boxWidth, LibTextEngine::ALIGNTYPE align) {
  text_ = text;
  x_ = x;
  y_ = y;
  colour_ = colour;
  boxWidth_ = boxWidth;
  align_ = align;
}

void GCachedString::Draw() {
  GetTextEngine()->AddQueueString(text_, x_, y_, colour_, boxWidth_, align_, 0.0f, 0.0f, false,
                                  false);
}

// Text and placement survive this, so Draw still queues them.
void GCachedString::Clear() { cachedObject_.reset(); }
