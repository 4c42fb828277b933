// The root of every piece of the interface: a rectangle on the screen with a
// size, the virtual protocol of clicks, drawing, resizing and placement, and
// an optional name. Named elements are listed program-wide, so tutorials and
// scripts find them by name and the feature gate checks a button's name
// before it obeys a click.
#pragma once

#include "PlainTypes.h"

#include <string>
#include <vector>

class GUI_BaseElement {
 public:
  // Another element that moves with this one, its top-left corner kept at
  // the offset from this element's top-left corner. The element is not
  // owned.
  struct Relative {
    GUI_BaseElement* Element;
    V2 Offset;
  };

  // The strip at the top of the screen that ForceOnscreen keeps free.
  static constexpr int32_t kTopStripHeight = 30;

  GUI_BaseElement();
  virtual ~GUI_BaseElement();
  GUI_BaseElement(const GUI_BaseElement&) = delete;
  GUI_BaseElement& operator=(const GUI_BaseElement&) = delete;

  virtual bool CheckClick(float x, float y);
  virtual void Draw();
  // Called after the display size changed.
  virtual void Resize();
  // Centres the element on the engine's screen; relatives stay where they are.
  virtual void PlaceCentral();
  // Rect becomes the four values cut towards zero, the size their extent.
  virtual void SetPosition(float left, float top, float right, float bottom);
  // Width and Height alone; Rect follows at the next SetPosition.
  virtual void SetSize(float width, float height);
  virtual bool PtInside(float x, float y) const;

  // Moves the top-left corner, keeping the size. Not virtual: a derived
  // class's own placement (a button's tooltip) is bypassed.
  void SetPosition(float x, float y);

  // Registers the element under the name, at the end of the named list.
  void SetName(const std::string& name);
  // The element named longest ago under exactly this name, or null.
  static GUI_BaseElement* GetByName(const char* name);
  static const std::vector<GUI_BaseElement*>& GetNamedElements() { return NamedElements(); }

  void AddRelative(GUI_BaseElement* other);
  void AddRelative(GUI_BaseElement* other, V2 offset);
  // Deletes the first record naming the element.
  void RemoveRelative(GUI_BaseElement* other);
  void ClearRelatives() { Relatives.clear(); }
  // Moves every relative (and theirs) to its offset from this element.
  void UpdateRelatives();
  // Keeps the element on the engine's screen and below the top strip.
  void ForceOnscreen();

  // The placement rules on a screen of screenW x screenH.
  static RECT CentralRect(int32_t width, int32_t height, int32_t screenW, int32_t screenH);
  static RECT OnscreenRect(RECT rect, int32_t width, int32_t height, int32_t screenW,
                           int32_t screenH);

  RECT Rect = {0, 0, 0, 0};  // right and bottom exclusive
  std::vector<Relative> Relatives;
  int32_t Width = 0;
  int32_t Height = 0;
  std::string Name;

 private:
  // Every named element, in order of naming; not owned. The list outlives
  // every element: windows still open at exit die in other units' static
  // destructors, after a list of this unit's own would have gone.
  static std::vector<GUI_BaseElement*>& NamedElements();
};

// Elements gathered to be drawn in one pass; not owned.
class GUI_BaseElementList {
 public:
  void Add(GUI_BaseElement* element) { Elements.push_back(element); }
  // Draws every element in order, then forgets them.
  void Draw();

  std::vector<GUI_BaseElement*> Elements;
};
