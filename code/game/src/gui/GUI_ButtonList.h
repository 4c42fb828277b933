// Every clickable control derives from GUI_ButtonBase, and everything that
// holds controls derives from GUIButtonList, which owns its buttons and
// offers them the frame's hover processing, drawing and left clicks.
//
// A click is obeyed only when the feature gate admits the button's name and
// the button is enabled: then the tutorial hears the name, the button's
// sound plays unless it is silent, and the callback runs with the button's
// value, a pointer-wide number (screens pass pointers through it).
#pragma once

#include "GUI_BaseElement.h"
#include "GUI_Sounds.h"

#include <cstdint>
#include <memory>
#include <vector>

class GUI_Tooltip;
class GUI_WindowBase;

class GUI_ButtonBase;

class GUIButtonList : public GUI_BaseElement {
 public:
  using GUI_BaseElement::CheckClick;

  GUIButtonList();
  ~GUIButtonList() override;

  // The list owns the button from now on. A null button is reported ("but").
  virtual void AddButton(GUI_ButtonBase* button);
  virtual void ProcessInput();

  // Gives the button up without deleting it; the caller owns it again.
  void RemoveButton(GUI_ButtonBase* button);
  void ClearButtons();
  // The mouse offered to every visible, enabled button in list order; true
  // at the first that takes it.
  bool CheckClick();
  // Draws the visible buttons, then flushes the text they queued.
  void DrawButtons();
  void ClearStates();

  std::vector<std::unique_ptr<GUI_ButtonBase>> Buttons;
};

class GUI_ButtonBase : public GUI_BaseElement {
 public:
  using Callback = void (*)(uintptr_t value);
  using GUI_BaseElement::SetPosition;

  GUI_ButtonBase(Callback callback, uintptr_t value);
  ~GUI_ButtonBase() override;

  // Clicks when the point is inside, whatever the click then does.
  bool CheckClick(float x, float y) override;
  // The tooltip's turn to draw; drops the hover once the mouse has left.
  void Draw() override;
  // Places the button and anchors its tooltip centred below it.
  void SetPosition(float left, float top, float right, float bottom) override;
  // The click protocol. The callback may delete the button's window, so
  // nothing of the button is touched after it.
  virtual void Click();
  // Once a frame: hover, the hand cursor and the tooltip's ping.
  virtual void Process();

  bool MouseInside() const;
  // A tooltip of the text (or of the translation of the key), shown once
  // the mouse has rested `delay` frames.
  void SetRawTooltip(const char* text, int32_t delay);
  void SetTooltip(const char* key, int32_t delay);
  void Highlight() {}

  int32_t HoverState = 0;
  Callback PCallback = nullptr;
  uintptr_t Value = 0;
  GUI_WindowBase* POwner = nullptr;  // not owned
  std::unique_ptr<GUI_Tooltip> PTooltip;
  bool BEnabled = true;
  bool BVisible = true;
  bool BSilent = false;
  SOUNDID SoundID = SOUND_CLICK;

 private:
  void AnchorTooltip();
};
