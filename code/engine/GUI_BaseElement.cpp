/*
 * Keeps an element's rectangle and size and carries attached elements along when it moves. Both
 * SetPosition forms end in UpdateRelatives, which walks the attached elements recursively, while
 * PlaceCentral, SetSize and ForceOnscreen change the element alone. A program-wide list, which
 * SetName adds to and the destructor removes from, serves lookups by name. Screen placement is
 * worked out by two static functions that take the screen size as numbers.
 */
#include "GUI_BaseElement.h"

#include "GEngine.h"
#include "NonWindowsUtils.h"

#include <algorithm>

std::vector<GUI_BaseElement*>& GUI_BaseElement::NamedElements() {
  static auto* const list = new std::vector<GUI_BaseElement*>();
  return *list;
}

namespace {

void Unlist(std::vector<GUI_BaseElement*>& list, const GUI_BaseElement* element) {
  list.erase(std::remove(list.begin(), list.end(), element), list.end());
}

}  // namespace

GUI_BaseElement::GUI_BaseElement() = default;

GUI_BaseElement::~GUI_BaseElement() { Unlist(NamedElements(), this); }

bool GUI_BaseElement::CheckClick(float, float) { return false; }

void GUI_BaseElement::Draw() {}

void GUI_BaseElement::Resize() {}

void GUI_BaseElement::PlaceCentral() {
  const GEngine* engine = GEngine::GetEngine();
  Rect = CentralRect(Width, Height, engine->GetWidth(), engine->GetHeight());
}

void GUI_BaseElement::SetPosition(float left, float top, float right, float bottom) {
  Rect = {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
          static_cast<int32_t>(bottom)};
  Width = static_cast<int32_t>(right - left);
  Height = static_cast<int32_t>(bottom - top);
  UpdateRelatives();
}

void GUI_BaseElement::SetSize(float width, float height) {
  Width = static_cast<int32_t>(width);
  Height = static_cast<int32_t>(height);
}

bool GUI_BaseElement::PtInside(float x, float y) const {
  return PtInRect(&Rect, POINT{static_cast<int32_t>(x), static_cast<int32_t>(y)});
}

void GUI_BaseElement::SetPosition(float x, float y) {
  Rect = {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + Width),
          static_cast<int32_t>(y + Height)};
  UpdateRelatives();
}

void GUI_BaseElement::SetName(const std::string& name) {
  Name = name;
  // Taking the element out first keeps it in the list once, and renaming moves it to the end,
  // behind others of the same name.
  Unlist(NamedElements(), this);
  NamedElements().push_back(this);
}

GUI_BaseElement* GUI_BaseElement::GetByName(const char* name) {
  if (!name) return nullptr;
  for (GUI_BaseElement* element : NamedElements())
    if (element->Name == name) return element;
  return nullptr;
}

void GUI_BaseElement::AddRelative(GUI_BaseElement* other) {
  AddRelative(other, V2{static_cast<float>(other->Rect.left - Rect.left),
                        static_cast<float>(other->Rect.top - Rect.top)});
}

// The pointer is kept as given, so the other element must be removed here before it is destroyed.
// Adding it twice makes two records.
void GUI_BaseElement::AddRelative(GUI_BaseElement* other, V2 offset) {
  Relatives.push_back({other, offset});
}

void GUI_BaseElement::RemoveRelative(GUI_BaseElement* other) {
  auto found = std::find_if(Relatives.begin(), Relatives.end(),
                            [other](const Relative& r) { return r.Element == other; });
  if (found != Relatives.end()) Relatives.erase(found);
}

void GUI_BaseElement::UpdateRelatives() {
  for (const Relative& relative : Relatives) {
    GUI_BaseElement* other = relative.Element;
    const float x = Rect.left + relative.Offset.x;
    const float y = Rect.top + relative.Offset.y;
    // Rect is written directly, so no virtual SetPosition of the other element runs. The recursion
    // ends where an element has no relatives, so the links must not form a loop.
    other->Rect = {static_cast<int32_t>(x), static_cast<int32_t>(y),
                   static_cast<int32_t>(x + other->Width), static_cast<int32_t>(y + other->Height)};
    other->UpdateRelatives();
  }
}

void GUI_BaseElement::ForceOnscreen() {
  const GEngine* engine = GEngine::GetEngine();
  Rect = OnscreenRect(Rect, Width, Height, engine->GetWidth(), engine->GetHeight());
}

RECT GUI_BaseElement::CentralRect(int32_t width, int32_t height, int32_t screenW, int32_t screenH) {
  // Each half is cut separately: a width of 101 on a screen of 800 gives 400 - 50 = 350.
  const int32_t left = screenW / 2 - width / 2;
  const int32_t top = screenH / 2 - height / 2;
  return {left, top, left + width, top + height};
}

RECT GUI_BaseElement::OnscreenRect(RECT rect, int32_t width, int32_t height, int32_t screenW,
                                   int32_t screenH) {
  if (rect.top < kTopStripHeight) {
    rect.top = kTopStripHeight;
    rect.bottom = height + kTopStripHeight;
  }
  // This check comes after the top one and wins over it: height 600 on a screen of 600 first gets
  // top 30 and bottom 630, then top 0 and bottom 600.
  if (rect.bottom > screenH) {
    rect.bottom = screenH;
    rect.top = screenH - height;
  }
  if (rect.right > screenW) {
    rect.right = screenW;
    rect.left = screenW - width;
  }
  // Checked last, so an element wider than the screen keeps its left edge visible.
  if (rect.left < 0) {
    rect.left = 0;
    rect.right = width;
  }
  return rect;
}

void GUI_BaseElementList::Draw() {
  for (GUI_BaseElement* element : Elements) element->Draw();
  Elements.clear();
}
