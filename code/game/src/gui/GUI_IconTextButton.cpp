/*
 * Draws the button in layers: background, one of two icons, the label, then whatever the base
 * class's Draw adds. The constructor sizes both icons once, and Draw picks between them from
 * HoverState and BEnabled.
 */
#include "GUI_IconTextButton.h"

#include "GEngine.h"
#include "GUI_Host.h"
#include "TextEngineUTF8.h"

GUI_IconTextButton::GUI_IconTextButton(const char* key, const char* icon, const char* hoverIcon,
                                       Callback callback, uintptr_t value)
    : GUI_ButtonText(key ? key : "", callback, value) {
  Icon.SetTexture(icon ? icon : "");
  HoverIcon.SetTexture(hoverIcon ? hoverIcon : "");
  for (CTexturedSprite* sprite : {&Icon, &HoverIcon}) {
    sprite->SetUV(0.0f, 0.0f, kIconUV, kIconUV);
    sprite->Width = sprite->Height = kIconSize;
  }
}

GUI_IconTextButton::~GUI_IconTextButton() = default;

void GUI_IconTextButton::Draw() {
  UpdateColors();
  DrawBG();
  GEngine* engine = GEngine::GetEngine();
  engine->SetPointFilter();
  CTexturedSprite* icon = &Icon;
  // Hover is tested first, so a hovered button shows HoverIcon in its own colour even while
  // disabled.
  if (HoverState == 1) {
    icon = &HoverIcon;
  } else if (BEnabled) {
    // The colour stays on the sprite, so full white must be set again after a disabled draw left
    // alpha 64.
    Icon.SetVertexColor(0xffffffffu);
  } else {
    Icon.SetVertexColor(255, 255, 255, kDisabledAlpha);
  }
  const float middle = static_cast<float>(Rect.top + Rect.bottom) * 0.5f;
  icon->PlaceLocal(static_cast<float>(Rect.left) + kIconCentreX, middle);
  icon->ClampTexelsToPixels();
  icon->Draw();
  engine->SetLinearFilter();
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  LibTextEngineUTF8* text = GetTextEngine();
  text->AddQueueString(LabelText, static_cast<float>(Rect.left) + kTextLeft, middle - kTextRise,
                       TextColour, static_cast<float>(Width - kTextRoom),
                       LibTextEngine::ALIGN_CENTRE);
  text->ProcessTextQueue(-1);
  GUI_ButtonBase::Draw();
}

void GUI_IconTextButton::Resize() {
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  // The crop is measured in the current font, hence SetFont first. A Width of 200 leaves 143
  // pixels.
  ShownText = GetTextEngine()->GetCroppedToDots(Width - kCropRoom, LabelText,
                                                LibTextEngine::ALIGN_LEFT, false, false);
}
