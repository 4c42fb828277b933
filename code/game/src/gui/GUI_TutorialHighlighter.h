// The tutorial's spotlight. While a highlight text is set, the main screen's
// frame ends with the whole screen darkened, every named element whose name
// holds the text drawn again above the darkening, and the newest advisor
// window above all (the tutorial's window names itself PAbove while it
// stands). The main screen's elements read the drawing flag to draw a
// plainer form of themselves during that pass.
#pragma once

#include <cstdint>
#include <string>

class GUI_WindowBase;

class GUI_TutorialHighlighter {
 public:
  // The darkening over the whole screen: red 32, green 32, blue 128, alpha
  // 220.
  static constexpr uint32_t kDarkening = 0xDC802020u;

  virtual ~GUI_TutorialHighlighter() = default;
  // The spotlight pass; nothing at all while the text is empty.
  virtual void Draw();

  // Case-sensitive: "VOTING" picks out "VOTINGINTENTIONS", "voting" does
  // not.
  void Highlight(const std::string& text) { Text = text; }
  void Clear() { Text.clear(); }
  const std::string& GetText() const { return Text; }
  // True only while Draw redraws the picked-out elements.
  bool IsDrawing() const { return BDrawing; }

  std::string Text;
  bool BDrawing = false;
  GUI_WindowBase* PAbove = nullptr;  // not owned; clears itself as it goes
};

// The single spotlight, created on first use with no text.
GUI_TutorialHighlighter* GUI_GetTutorialHighlighter();
