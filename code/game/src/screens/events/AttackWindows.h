// What the attack report and the game-over window share: their size rule,
// the places of their button, picture and frame, and their two texts.
#pragma once

#include "PlainTypes.h"

#include <cstdint>
#include <string>

class BaseSprite;
class GUI_BaseElement;
class GUI_WindowBackground;

namespace attackwindows {

// Both windows are this wide and as tall as their text and this much.
constexpr int32_t kWidth = 550;
constexpr int32_t kChromeHeight = 120;

// Centred on the screen, for a text that wraps to that many pixels.
RECT RectFor(int32_t textHeight, int32_t screenWidth, int32_t screenHeight);
// The body text's wrapped height at that width, in the body font.
int32_t TextHeight(const std::string& text, float width);
// The button low in the middle, the picture astride the left edge and the
// frame over the window.
void PlaceParts(const RECT& window, GUI_BaseElement* button, BaseSprite* picture,
                GUI_WindowBackground* frame);
// The title centred at the top, the text wrapped below it in a column that
// much narrower than the window; then the queue is flushed.
void DrawTexts(const RECT& window, const std::string& title, const std::string& text,
               float textRoom);

}  // namespace attackwindows
