#include "GUI_PerceptionValue.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GUI_Host.h"
#include "GUI_PerceptionInputs.h"
#include "GUI_Sounds.h"
#include "SIM_Perceptions.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

namespace {

constexpr const char* kFrameTexture = "window_background.dds";
constexpr float kClickVolume = 1.0f;
// The value text's top, from the bar window's middle, and its inset from
// the window's side.
constexpr int32_t kTextRise = 18;
constexpr int32_t kTextInset = 10;

// The figure a value reads: how far from neutral, in whole per cent.
SignedFigure Figure(float value) {
  return FormatSignedC(static_cast<double>((value - GUI_PerceptionValue::kNeutral) * 100.0f), 0);
}

}  // namespace

std::string GUI_PerceptionValue::ValueText(float value) {
  const std::string text = Figure(value).text + "%";
  return text.substr(0, Utf8CutBytes(text, kValueTextBytes - 1));
}

uint32_t GUI_PerceptionValue::ColourFor(float value) {
  const int32_t sign = Figure(value).sign;
  return sign > 0 ? kGreen : sign < 0 ? kRed : kGrey;
}

RECT GUI_PerceptionValue::FillFor(const RECT& trough, float value) {
  const float shown = value - kNeutral;
  const int32_t centre = (trough.left + trough.right) / 2;
  const int32_t half = (trough.right - trough.left) / 2;
  const float end = static_cast<float>(centre) + static_cast<float>(half) * shown;
  RECT fill = {centre, trough.top, centre, trough.bottom};
  if (shown < 0.0f) {
    fill.left = static_cast<int32_t>(end);
  } else {
    fill.right = static_cast<int32_t>(end);
  }
  return fill;
}

GUI_PerceptionValue::GUI_PerceptionValue(SIM_Perception* perception) : PPerception(perception) {
  Frame.SetTexture(kFrameTexture);
}

GUI_PerceptionValue::~GUI_PerceptionValue() = default;

// Every way of showing a value goes through here, so the colour, the text
// and the fill always agree.
void GUI_PerceptionValue::Initialise(float value) {
  Shown = value - kNeutral;
  FillColour = ColourFor(value);
  ValueString = ValueText(value);
  Resize();
}

void GUI_PerceptionValue::Refresh() {
  if (PPerception) Initialise(PPerception->GetValue());
}

void GUI_PerceptionValue::ShowChange(float from, float to) {
  BAnimating = true;
  ChangeFrom = from;
  ChangeTo = to;
  Timer.StartTimer();
}

void GUI_PerceptionValue::UpdateChange() {
  Timer.Update();
  double t = Timer.Total / kChangeMs;
  if (t >= 1.0) {
    t = 1.0;
    BAnimating = false;
  }
  Initialise(ChangeFrom + static_cast<float>(t) * (ChangeTo - ChangeFrom));
}

bool GUI_PerceptionValue::CheckClick(float x, float y) {
  if (!BVisible || !PtInside(x, y)) return false;
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
  // The dialog that opens may replace the one holding this bar: nothing of
  // the bar is touched after.
  GUI_PerceptionInputs::Create(PPerception);
  return true;
}

void GUI_PerceptionValue::Resize() {
  BarRect = {Rect.left + kTextRoom, Rect.top + kTroughTop, Rect.right - kTextRoom,
             Rect.bottom - kTroughBottom};
  Frame.SetPosition(Rect, kFrameCorner, true);
  FillRect = FillFor(BarRect, Shown + kNeutral);
  const int32_t centre = (BarRect.left + BarRect.right) / 2;
  CentreRect = {centre - 1, BarRect.top - kCentreReach, centre + 1, BarRect.bottom + kCentreReach};
  GUI_WindowBase::Resize();
}

void GUI_PerceptionValue::Draw() {
  if (!BVisible) return;
  if (BAnimating) UpdateChange();
  Frame.Draw();
  GEngine* engine = GEngine::GetEngine();
  engine->FillRect(&BarRect, kTroughColour);
  if (FillRect.right > FillRect.left) engine->FillRect(&FillRect, FillColour);
  engine->FillRect(&CentreRect, kCentreColour);
  GUI_GetHost()->SetFont(GUI_Host::FONT_BLACK18);
  const float y = static_cast<float>((Rect.top + Rect.bottom) / 2 - kTextRise);
  // The figure stands on the side of its fill: left of it for a loss as
  // written, so a zero never stands apart from another.
  const bool below = FillColour == kRed;
  const int32_t left = below ? Rect.left + kTextInset : BarRect.right;
  const int32_t right = below ? BarRect.left : Rect.right - kTextInset;
  LibTextEngineUTF8* text = GetTextEngine();
  text->AddQueueString(ValueString, static_cast<float>(left), y, FillColour,
                       static_cast<float>(right - left), LibTextEngine::ALIGN_CENTRE);
  text->ProcessTextQueue(-1);
}

void GUI_PerceptionValue::ProcessInput() {
  if (!BVisible || !MouseInside()) return;
  SetCursorClickable();
  GUI_WindowBase::ProcessInput();
}
