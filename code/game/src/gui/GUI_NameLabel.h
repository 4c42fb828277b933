// A line naming a person, cut to the room it is given: only the name gives
// way (to "..."), the words around it stay whole ("<NAME> is losing faith
// in you"), and while the mouse rests on a line whose name was cut a
// tooltip shows the whole name. A child of the window that shows it, placed
// over the line's box; it takes no clicks and leaves the mouse to its
// parent, so a click on the line is the parent's.
#pragma once

#include "GUI_WindowBase.h"

#include <cstdint>
#include <memory>
#include <string>

class GUI_Tooltip;

class GUI_NameLabel : public GUI_WindowBase {
 public:
  // Where the name stands in a line.
  static constexpr const char* kNameToken = "<NAME>";

  // In one of the host's fonts (GUI_Host::FONTS) and a colour word; the
  // tooltip waits that many frames of a resting mouse.
  GUI_NameLabel(int32_t font, uint32_t colour, int32_t tooltipDelay);
  ~GUI_NameLabel() override;

  // The line: `line` with kNameToken standing for the name; a line without
  // the token is the name alone.
  void SetText(const std::string& line, const std::string& name);
  // The name alone.
  void SetName(const std::string& name) { SetText(kNameToken, name); }

  // The line as drawn, cut to the label's width; worked out again when the
  // text or the width changed.
  const std::string& Shown();
  // True when the name had to be cut, so the tooltip shows it whole.
  bool IsCut();
  const std::string& WholeName() const { return name_; }
  const GUI_Tooltip* Tooltip() const { return tooltip_.get(); }

  // The line at the label's top-left, then the tooltip.
  void Draw() override;
  void ProcessInput() override;
  bool CheckClick(float x, float y) override;

 private:
  void Fit();

  int32_t font_;
  uint32_t colour_;
  std::string line_;
  std::string name_;
  std::string shown_;
  bool cut_ = false;
  // The width the shown line was cut for; -1 until it is.
  int32_t fittedWidth_ = -1;
  std::unique_ptr<GUI_Tooltip> tooltip_;
};
