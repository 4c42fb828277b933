/*
 * Keeps a list of owned buttons and carries the mouse to them. In a frame, ProcessInput sets each
 * button's hover state and DrawButtons paints the visible ones; a click walks the list until a
 * button contains the point, and that button's Click decides whether its callback runs. Mouse
 * position and the claim on the mouse come from the shared input object, so windows processed
 * earlier can keep these buttons from hovering.
 */
#include "GUI_ButtonList.h"

#include "APP_Input.h"
#include "GTranslation.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_Tooltip.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

#include <algorithm>

GUIButtonList::GUIButtonList() = default;

GUIButtonList::~GUIButtonList() = default;

void GUIButtonList::AddButton(GUI_ButtonBase* button) {
  TalmericAssert(button != nullptr, "code/game/src/GUI_ButtonList", 31, "but");
  if (button) Buttons.emplace_back(button);
}

void GUIButtonList::ProcessInput() {
  for (auto& button : Buttons)
    if (button) button->Process();
}

void GUIButtonList::RemoveButton(GUI_ButtonBase* button) {
  TalmericAssert(button != nullptr, "code/game/src/GUI_ButtonList", 23, "but");
  if (!button) return;
  for (auto& held : Buttons)
    if (held.get() == button) (void)held.release();
  Buttons.erase(std::remove(Buttons.begin(), Buttons.end(), nullptr), Buttons.end());
}

void GUIButtonList::ClearButtons() { Buttons.clear(); }

bool GUIButtonList::CheckClick() {
  const APP_Input* input = GetInput();
  for (auto& button : Buttons) {
    if (!button || !button->BVisible || !button->BEnabled) continue;
    // Returns at once, as the callback may have deleted this list. Where buttons overlap, the
    // earlier one wins.
    if (button->CheckClick(input->MouseX, input->MouseY)) return true;
  }
  return false;
}

void GUIButtonList::DrawButtons() {
  for (auto& button : Buttons)
    if (button && button->BVisible) button->Draw();
  GetTextEngine()->ProcessTextQueue(-1);
}

void GUIButtonList::ClearStates() {
  for (auto& button : Buttons)
    if (button) button->HoverState = 0;
}

GUI_ButtonBase::GUI_ButtonBase(Callback callback, uintptr_t value)
    : PCallback(callback), Value(value) {}

GUI_ButtonBase::~GUI_ButtonBase() = default;

bool GUI_ButtonBase::CheckClick(float x, float y) {
  if (!PtInside(x, y)) return false;
  Click();
  return true;
}

void GUI_ButtonBase::Draw() {
  if (PTooltip) PTooltip->Draw();
  if (HoverState == 1 && !MouseInside()) HoverState = 0;
}

void GUI_ButtonBase::SetPosition(float left, float top, float right, float bottom) {
  GUI_BaseElement::SetPosition(left, top, right, bottom);
  AnchorTooltip();
}

void GUI_ButtonBase::Click() {
  if (!GUI_GetFeatureManager()->IsButtonAllowed(Name) || !BEnabled) return;
  // Heard even from a button without a callback, which then stays silent.
  GUI_GetHost()->NotifyTutorial(Name);
  if (!PCallback) return;
  if (!BSilent) GUI_GetSounds()->PlayGUISound(SoundID, 1.0f);
  PCallback(Value);
}

void GUI_ButtonBase::Process() {
  const APP_Input* input = GetInput();
  if (input->MouseTaken) {
    HoverState = 0;
  } else if (MouseInside()) {
    if (BEnabled) {
      HoverState = 1;
      GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_HAND);
    }
    // Outside the enabled test, so a disabled button still explains itself.
    if (PTooltip) PTooltip->Ping(false);
  } else {
    HoverState = 0;
  }
}

bool GUI_ButtonBase::MouseInside() const {
  const APP_Input* input = GetInput();
  return PtInside(input->MouseX, input->MouseY);
}

void GUI_ButtonBase::SetRawTooltip(const char* text, int32_t delay) {
  PTooltip = std::make_unique<GUI_Tooltip>(text, delay);
  PTooltip->BCalculated = false;
  AnchorTooltip();
}

void GUI_ButtonBase::SetTooltip(const char* key, int32_t delay) {
  SetRawTooltip(GTranslation::GetString(key), delay);
}

// Run on every move and on every new tooltip, so either may come first.
void GUI_ButtonBase::AnchorTooltip() {
  if (!PTooltip) return;
  // With left 100, right 200 and a tooltip 60 wide, its left edge lands at 150 - 30 = 120.
  PTooltip->SetPosition(static_cast<float>((Rect.left + Rect.right) / 2 - PTooltip->Width / 2),
                        static_cast<float>(Rect.bottom));
}
