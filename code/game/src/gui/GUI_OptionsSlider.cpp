/*
 * Turns mouse drags and wheel steps into a value between Minimum and Maximum and shows it as a
 * knob on a track. CheckClick only starts a drag; Draw runs Update, which moves the knob with the
 * mouse, converts its place back to a value and ends the drag. Drags and wheel steps both go
 * through Change, which limits the value and runs the callback. Without a drag the knob follows
 * Value, so what the owner writes there shows at the next Draw.
 */
#include "GUI_OptionsSlider.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_TextureCache.h"
#include "GUI_Tooltip.h"
#include "TextEngineUTF8.h"

#include <algorithm>

namespace {

// Half the knob: its centre keeps this far inside the track's ends.
constexpr float kKnobHalf = GUI_OptionsSlider::kKnobWidth / 2.0f;

// A value with no meaning (NaN) counts as the low end.
float Limit(float value, float low, float high) {
  if (!(value >= low)) return low;
  return std::min(value, high);
}

}  // namespace

GUI_OptionsSlider::GUI_OptionsSlider(float value, const std::string& key, Callback callback)
    : Value(value), PCallback(callback) {
  Knob.SetTexture(kKnobTexture);
  Knob.SetUV(0.0f, 0.0f, kKnobU, kKnobV);
  Knob.Width = kKnobWidth;
  Knob.Height = kKnobHeight;
  Knob.SetColorGradient(kKnobTop, kKnobBottom);
  LabelBackground.SetTexture(GUI_TextureCache::TEXTURE_HIGHLIGHT);
  // An empty key leaves Label empty and PTooltip null, which the drawing and input code checks
  // for.
  if (key.empty()) return;
  Label = GTranslation::GetString(key.c_str());
  const std::string tip = key + "_TT";
  PTooltip = std::make_unique<GUI_Tooltip>(GTranslation::GetString(tip.c_str()), kTooltipDelay);
  PTooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
}

GUI_OptionsSlider::~GUI_OptionsSlider() = default;

void GUI_OptionsSlider::SetValue(float value) { Value = value; }

void GUI_OptionsSlider::PlaceTrack() {
  Track = {Rect.left + kTrackInset, Rect.bottom - kTrackTopRise, Rect.right - kTrackInset,
           Rect.bottom - kTrackBottomRise};
}

// For a track from 10 to 210 the knob's centre has 200 - 57 = 143 pixels to travel, so 0.5 in a
// range of 0 to 1 lands at 10 + 28.5 + 71.5 = 110. An empty range puts it at the low end instead
// of dividing by zero.
float GUI_OptionsSlider::KnobXForValue() const {
  const float usable = static_cast<float>(Track.right - Track.left) - 2.0f * kKnobHalf;
  const float range = Maximum - Minimum;
  const float share = range != 0.0f ? (Value - Minimum) / range : 0.0f;
  return static_cast<float>(Track.left) + kKnobHalf + share * usable;
}

void GUI_OptionsSlider::PlaceKnob(float x) {
  Knob.PlaceLocal(x, static_cast<float>(Track.top + Track.bottom) / 2.0f);
}

// The knob is placed here too, so a press before the first frame finds it.
void GUI_OptionsSlider::Resize() {
  PlaceTrack();
  if (!BDragging) PlaceKnob(KnobXForValue());
  GUI_WindowBase::Resize();
}

void GUI_OptionsSlider::Change(float value) {
  const float limited = Limit(value, Minimum, Maximum);
  // Compared after limiting, so a knob held still or pushed against an end does not run the
  // callback every frame.
  if (limited == Value) return;
  Value = limited;
  if (PCallback) PCallback(0);
}

void GUI_OptionsSlider::Update() {
  GUI_WindowBase::ProcessInput();
  PlaceTrack();
  if (!BDragging) {
    PlaceKnob(KnobXForValue());
    return;
  }
  const APP_Input* input = GetInput();
  if (!input->BLeftDown) BDragging = false;
  const float low = static_cast<float>(Track.left) + kKnobHalf;
  const float high = static_cast<float>(Track.right) - kKnobHalf;
  // The grab offset keeps the knob from jumping to the mouse: pressed 5 pixels left of its centre,
  // it stays 5 pixels ahead.
  const float x = std::max(low, std::min(input->MouseX + GrabOffsetX, high));
  PlaceKnob(x);
  const float usable = high - low;
  // The reverse of KnobXForValue; a track no wider than the knob gives Minimum.
  const float share = usable > 0.0f ? Limit((x - low) / usable, 0.0f, 1.0f) : 0.0f;
  Change(Minimum + share * (Maximum - Minimum));
}

void GUI_OptionsSlider::Draw() {
  if (!BVisible) return;
  Update();
  GEngine* engine = GEngine::GetEngine();
  if (!Label.empty()) {
    LabelBackground.SetPosition(Rect, kLabelCorner, true);
    LabelBackground.Draw();
  }
  engine->FillRect(&Track, kTrackColour);
  Knob.Draw();
  if (!Label.empty()) {
    GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
    LibTextEngineUTF8* text = GetTextEngine();
    text->AddWrappedString(Label, static_cast<float>(Rect.left), static_cast<float>(Rect.top),
                           static_cast<float>(Width), GUI_Host::TextColourBlack, -1,
                           BCentredLabel ? LibTextEngine::ALIGN_CENTRE : LibTextEngine::ALIGN_LEFT);
    text->ProcessTextQueue(-1);
  }
  if (PTooltip) PTooltip->Draw();
}

bool GUI_OptionsSlider::CheckClick(float x, float y) {
  if (BDragging || !BVisible) return false;
  if (!Knob.IsPointInside(x, y)) return false;
  BDragging = true;
  GrabOffsetX = Knob.GetCenterX() - x;
  GrabOffsetY = Knob.GetCenterY() - y;
  return true;
}

void GUI_OptionsSlider::ProcessInput() {
  GUI_WindowBase::ProcessInput();
  if (PTooltip && MouseInside()) PTooltip->Ping(false);
}

void GUI_OptionsSlider::Step(float direction) {
  if (!MouseInside()) return;
  // In a range of 0 to 1 a step is 0.025 at 0.5 but 0.0005 at 0, where the share alone would be 0
  // and the wheel could not leave the low end.
  const float step = std::max((Maximum - Minimum) / kWheelSteps, kWheelShare * Value);
  Change(Value + direction * step);
}

void GUI_OptionsSlider::MouseWheelUp() { Step(-1.0f); }

void GUI_OptionsSlider::MouseWheelDown() { Step(1.0f); }
