/*
 * Draws one effect row and handles its click. The value's text, its colour and the icon are
 * settled at construction, while the icon's place and the cropped name depend on the row's
 * rectangle, so the dialog calls Initialise after each placement. Draw only queues text and leaves
 * it to the dialog to process the queue. A click ends the row's own dialog before the target's
 * details open.
 */
#include "GUI_EventEffect.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GUI_EffectStrip.h"
#include "GUI_Event.h"
#include "GUI_Host.h"
#include "GUI_Tooltip.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "SIM_Neuron.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

namespace {

constexpr GUI_Host::FONTS kNameFont = GUI_Host::FONT_MEDIUM12;
constexpr uint32_t kIconColour = 0xff000000u;
const char kSocialism[] = "_global_socialism";
const char kLiberalism[] = "_global_liberalism";

}  // namespace

std::string GUI_EventEffect::ValueText(float value) { return FormatSignedC(value, kDecimals).text; }

// A size that reads as zero is neither a gain nor a loss.
uint32_t GUI_EventEffect::ValueColour(float value) {
  // The sign is that of the rounded text: 0.004 reads as 0.00 and gets kEvenColour.
  const int32_t sign = FormatSignedC(value, kDecimals).sign;
  return sign > 0 ? kGainColour : sign < 0 ? kLossColour : kEvenColour;
}

// The two global items are matched by name because they get the membership icon whatever their
// type.
std::string GUI_EventEffect::IconFor(const SIM_Neuron& target) {
  const int32_t type = target.GetType();
  if (type == SIM_Neuron::NEURON_VOTERTYPE_FREQ || target.GetName() == kSocialism ||
      target.GetName() == kLiberalism)
    return kMembershipIcon;
  if (type == SIM_Neuron::NEURON_VOTERTYPE_INCOME) return kIncomeIcon;
  return std::string();
}

// The target is read at once, so it must not be null. The tooltip is made from the full name,
// before Initialise crops DisplayName.
GUI_EventEffect::GUI_EventEffect(float value, SIM_Neuron* target)
    : ValueString(ValueText(value)),
      DisplayName(target->GetGUIName()),
      PTarget(target),
      ValueColourWord(ValueColour(value)),
      Value(value),
      PTooltip(std::make_unique<GUI_Tooltip>(DisplayName.c_str(), kTooltipDelay)) {
  PTooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
  const std::string icon = IconFor(*target);
  BIcon = !icon.empty();
  if (BIcon) {
    Icon.SetTexture(icon);
    Icon.SetVertexColor(kIconColour);
    Icon.Width = Icon.Height = kIconSize;
    // Only the top-left part of the texture, 0.6875 of each side, is shown.
    Icon.SetUV(0.0f, 0.0f, kIconUV, kIconUV);
  }
}

// Defined here because the header only declares GUI_Tooltip, and unique_ptr needs the whole type
// to delete it.
GUI_EventEffect::~GUI_EventEffect() = default;

void GUI_EventEffect::Initialise() {
  if (BIcon) {
    Icon.PlaceLocal(static_cast<float>(Rect.left + kIconCentreX),
                    static_cast<float>(Rect.top + Rect.bottom) / 2.0f);
    Icon.ClampTexelsToPixels();
  }
  GUI_GetHost()->SetFont(kNameFont);
  // Cropped from the target's full name, not from DisplayName, so a row that grows gets its
  // letters back. In a row 460 wide the name has 280 px; starting at 30 it ends by 310, just where
  // the value's box begins.
  DisplayName = GetTextEngine()->GetRawCroppedString(Width - kValueRoom, PTarget->GetGUIName());
}

void GUI_EventEffect::Resize() { GUI_WindowBase::Resize(); }

void GUI_EventEffect::Draw() {
  if (!BVisible) return;
  GEngine::GetEngine()->FillRect(&Rect, kFill);
  if (BIcon) Icon.Draw();
  GUI_GetHost()->SetFont(kNameFont);
  auto* text = GetTextEngine();
  const float top = static_cast<float>(Rect.top);
  text->AddQueueString(DisplayName, static_cast<float>(Rect.left) + kNameLeft, top,
                       GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  // The box starts 150 px from the right edge and is 140 wide, so the value ends 10 px short of
  // that edge.
  text->AddQueueString(ValueString, static_cast<float>(Rect.right) - kValueBoxLeft, top,
                       ValueColourWord, kValueBoxWidth, LibTextEngine::ALIGN_RIGHT);
  PTooltip->Draw();
}

void GUI_EventEffect::ProcessInput() {
  if (BVisible && MouseInside()) {
    SetCursorClickable();
    PTooltip->Ping(false);
  }
  GUI_WindowBase::ProcessInput();
}

bool GUI_EventEffect::CheckClick(float x, float y) {
  if (!BVisible || !PtInside(x, y)) return false;
  // The dialog goes with this row, and the details may open anything:
  // what the click needs is copied, and nothing of the row is touched after.
  SIM_Neuron* target = PTarget;
  const float value = Value;
  GUI_WindowBase* dialog = PParent;
  GUI_Transition* transition = GUI_GetTransition();
  transition->InitiateTransition();
  // The single instance goes through its own Close, so that PTheWindow does not keep a dead
  // dialog; another parent is deleted directly.
  if (GUI_Event::PTheWindow == dialog)
    GUI_Event::Close();
  else if (dialog)
    GUI_GetWindowManager()->DeleteWindow(dialog);
  transition->BHold = true;
  // The details entry of the opener table: the same window the strips of
  // the other windows lead to for a push of this sign.
  GUI_Host::OpenWindow(GUI_Host::OPENER_DETAILS, reinterpret_cast<uintptr_t>(target),
                       value > 0.0f ? GUI_EffectStrip::kGain : GUI_EffectStrip::kLoss);
  transition->BHold = false;
  return true;
}
