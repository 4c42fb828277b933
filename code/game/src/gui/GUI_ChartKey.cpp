/*
 * Draws one row of a chart's key and opens the window behind its slice. The constructor builds the
 * amount text from the segment; Initialise must follow once the row has its rectangle, because it
 * places the swatch and frame and cuts the name to the space the amount leaves. Draw relies on
 * those positions and on the timer that ReAnimate resets. Click reads the segment's neuron to
 * choose which window to open.
 */
#include "GUI_ChartKey.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GUI_Host.h"
#include "GUI_PieSegment.h"
#include "GUI_Sounds.h"
#include "NonWindowsUtils.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_Situation.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cstdio>

GUI_ChartKey::GUI_ChartKey(GUI_PieSegment* segment, float amount, float barFraction)
    : GUI_ButtonBase(nullptr, 0), PSegment(segment), BarFraction(barFraction) {
  TalmericAssert(segment != nullptr, __FILE__, __LINE__, "psegment");
  KeyFrame.SetTexture(kFrameTexture);
  KeyFrame.Width = KeyFrame.Height = kFrameSize;
  Swatch.Width = Swatch.Height = kSwatchSize;
  if (!segment) return;
  Swatch.SetVertexColor(BaseSprite::PackColour(segment->SegmentColour));
  if (amount > 0.0f) {
    const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    // Without a current mission there is nothing to format the money, so the plain number with two
    // decimals stands in.
    const std::string money = mission ? mission->GetGUIAmount(amount) : FormatFloatC(amount, 2);
    char text[kAmountBytes];
    // Share is a fraction and is shown as a percentage: 0.253 becomes 25.3. The buffer holds at
    // most 63 bytes of text and the terminator.
    std::snprintf(text, sizeof(text), "%s (%s%%)", money.c_str(),
                  FormatFloatC(segment->Share * 100.0f, 1).c_str());
    AmountText = text;
    AmountText.resize(Utf8CutBytes(AmountText, kAmountBytes - 1));
  }
}

GUI_ChartKey::~GUI_ChartKey() = default;

void GUI_ChartKey::Initialise() {
  if (!PSegment) return;
  const float middle = static_cast<float>(Rect.top + Rect.bottom) * 0.5f;
  Swatch.PlaceLocal(static_cast<float>(Rect.left) + kSwatchCentreX, middle);
  // The frame takes the swatch's centre, so the two stay together; 22 around 20 leaves a border of
  // one on each side.
  KeyFrame.PlaceLocal(Swatch.GetCenterX(), Swatch.GetCenterY());
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* engine = GetTextEngine();
  const int32_t amountWidth =
      engine->GetStringLength(AmountText.c_str(), LibTextEngine::ALIGN_LEFT, false, false);
  const float frameRight = KeyFrame.Verts[BaseSprite::TOP_RIGHT].x;
  // The name starts 10 after the frame and must stop short of the amount. With a row 300 wide, an
  // amount of 80 and the frame's right edge 31 from the row's left, the room is 205 - 41 = 164.
  // The name then ends by 205, and the amount, drawn up to 295, begins at 215.
  const int32_t room = static_cast<int32_t>(static_cast<float>(Width - 15 - amountWidth) -
                                            (frameRight + 10.0f - static_cast<float>(Rect.left)));
  Label = engine->GetCroppedToDots(room, PSegment->SegmentName, LibTextEngine::ALIGN_LEFT, false,
                                   false);
}

// The timer is paused as soon as it starts, so time spent before the row is next drawn does not
// count. Draw releases it, and the growth is seen from its beginning.
void GUI_ChartKey::ReAnimate() {
  AnimationTimer.StartTimer();
  AnimationTimer.PauseTimer();
}

void GUI_ChartKey::Draw() {
  if (!PSegment) return;
  if (AnimationTimer.IsPaused()) AnimationTimer.UnPauseTimer();
  AnimationTimer.Update();
  // After 250 ms the progress is 0.5; the clamp holds it at 1 from 500 ms on, so the bar stops at
  // its fraction.
  const float progress = static_cast<float>(std::clamp(AnimationTimer.Total / kGrowMs, 0.0, 1.0));
  const APP_Input* input = GetInput();
  const bool hovered = PtInside(input->MouseX, input->MouseY);
  GEngine* engine = GEngine::GetEngine();
  const float frameRight = KeyFrame.Verts[BaseSprite::TOP_RIGHT].x;
  Row = {static_cast<int32_t>(frameRight + 5.0f), Rect.top, Rect.right, Rect.bottom};
  engine->FillRect(&Row, hovered ? kRowHoverColour : kRowColour);
  if (BarFraction > 0.0f) {
    // The bar's width is the row's width times its fraction times the progress: a row of 200 with
    // a fraction of 0.5 is 50 wide halfway through the growth and 100 at the end.
    const RECT bar = {Row.left, Row.top,
                      Row.left + static_cast<int32_t>(static_cast<float>(Row.right - Row.left) *
                                                      BarFraction * progress),
                      Row.bottom};
    engine->FillRect(&bar, hovered ? kBarHoverColour : kBarColour);
  }
  // The swatch is a plain sprite with no texture of its own, so any texture left bound must be
  // cleared for it to show its flat colour.
  engine->SetTexture(nullptr);
  Swatch.Draw();
  KeyFrame.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  text->AddQueueString(Label, frameRight + 10.0f, static_cast<float>(Rect.top + 1),
                       GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  if (!AmountText.empty())
    text->AddQueueString(AmountText, static_cast<float>(Rect.left),
                         static_cast<float>(Rect.top + 1), GUI_Host::TextColourBlack,
                         static_cast<float>(Width - 5), LibTextEngine::ALIGN_RIGHT);
  if (hovered) engine->FrameRect(&Row, kOutlineColour);
  text->ProcessTextQueue(-1);
}

void GUI_ChartKey::Click() {
  if (!PSegment) return;
  SIM_Neuron* neuron = PSegment->PNeuron;
  if (!neuron) return;
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
  GUI_Host* host = GUI_GetHost();
  switch (neuron->GetType()) {
    case SIM_Neuron::NEURON_POLICY:
      // The pointer is cast to the derived class before it becomes an integer, so the opener must
      // turn it back into that same class. Passing the neuron's address directly could give a
      // wrong object if the base does not sit at its start.
      host->OpenWindow(GUI_Host::OPENER_POLICY,
                       reinterpret_cast<uintptr_t>(static_cast<SIM_Policy*>(neuron)));
      break;
    case SIM_Neuron::NEURON_SITUATION:
      host->OpenWindow(GUI_Host::OPENER_SITUATION,
                       reinterpret_cast<uintptr_t>(static_cast<SIM_Situation*>(neuron)));
      break;
    default:
      // Other kinds of neuron open nothing, though the click has already sounded; the debt is
      // recognised by its name.
      if (neuron->GetName() == kDebtNeuron)
        host->OpenWindow(GUI_Host::OPENER_FINANCE, 0, kFinanceChartTab);
      break;
  }
}
