/*
 * A small panel whose three buttons each open one of the developers' lists. The constructor gives
 * each button its index as value, and Select turns that value into a list, so kButtonKeys and
 * SELECTION must keep the same order.
 */
#include "GUI_DebugControls.h"

#include "GEngine.h"
#include "GUI_ButtonTypes.h"
#include "GUI_DebugNeuronList.h"
#include "GUI_GrudgeList.h"
#include "GUI_TextureCache.h"

void GUI_DebugControls::Create() {
  Replace();
  new GUI_DebugControls();
}

void GUI_DebugControls::Close() { Replace(); }

// The two neuron cases share one window class and differ only in the content asked for; the
// grudges have a window of their own.
void GUI_DebugControls::Select(uintptr_t value) {
  switch (value) {
    case SELECT_GRUDGES:
      GUI_GrudgeList::Create();
      break;
    case SELECT_SITUATIONS:
      GUI_DebugNeuronList::Create(GUI_DebugNeuronList::CONTENT_SITUATIONS);
      break;
    case SELECT_EVENTS:
      GUI_DebugNeuronList::Create(GUI_DebugNeuronList::CONTENT_EVENTS);
      break;
    default:
      break;
  }
}

GUI_DebugControls::GUI_DebugControls() : GUI_SingleInstance<GUI_DebugControls>(this) {
  // The panel holds nothing of the game: it stays through turns and loads,
  // while the lists it opened are closed with the game they read.
  BCloseOnRestart = false;
  SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
  AddToGUI();
  Frame.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
  for (int32_t i = 0; i < 3; ++i) {
    auto* button = new GUI_ButtonText("", &GUI_DebugControls::Select, static_cast<uintptr_t>(i));
    button->SetText(kButtonKeys[i]);
    AddButton(button);
  }
  // Needs the buttons already added, since Resize places whatever is in Buttons.
  Resize();
}

GUI_DebugControls::~GUI_DebugControls() = default;

void GUI_DebugControls::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  const float left = static_cast<float>(engine->GetWidth() - kFromRight);
  // Centres the panel vertically: on a screen 1080 high the top is 540 - 250 = 290.
  const float top = static_cast<float>(engine->GetHeight() / 2 - kHeight / 2);
  SetPosition(left, top, left + kWidth, top + kHeight);
  // Buttons stack without gaps, at 20, 40 and 60 pixels below the panel's top. They are measured
  // from Rect, so SetPosition has to run first.
  for (size_t i = 0; i < Buttons.size(); ++i) {
    const auto y =
        static_cast<float>(Rect.top + kButtonsTop + static_cast<int32_t>(i) * kButtonHeight);
    Buttons[i]->SetPosition(static_cast<float>(Rect.left + kButtonInset), y,
                            static_cast<float>(Rect.right - kButtonInset), y + kButtonHeight);
  }
  Frame.SetPosition(Rect, kCornerSize, true);
  GUI_WindowBase::Resize();
}

void GUI_DebugControls::Draw() {
  if (!BVisible) return;
  Frame.Draw();
  DrawButtons();
}
