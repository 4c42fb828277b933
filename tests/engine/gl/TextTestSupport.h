// What the text engine's window tests share: the engine open at 1024 x 768
// with a frame begun under the renderer lock, the text engine started as
// the shell starts it, Pango's own measure of a text for expectations, and
// the check that every atlas record and every page point at each other.
#pragma once

#include <string>

#include "GLTestSupport.h"
#include "TextEngineUTF8.h"

namespace texttest {

constexpr const char* kFonts[] = {"Sans Medium 12", "Sans Black 18", "Sans Bold 12",
                                  "Sans Black 14"};

class TextEngineTest : public gltest::EngineWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the text engine afresh with a render surface of that size.
  void RestartText(int32_t surfaceW, int32_t surfaceH);
  // Vertices queued on every page.
  size_t QueuedVertices() const;

  LibTextEngineUTF8* text_ = nullptr;
};

// The logical width of the text on one line, in pixels, as Pango itself
// lays it out in that font.
int PangoWidth(const char* font, const std::string& text);

// Empty when each record's links reach their index and each index its
// record; otherwise what is wrong.
std::string CheckAtlasLinks(const LibTextEngineUTF8& engine);

}  // namespace texttest
