/*
 * Gives one slice of a pie chart its key entry, its hover tooltip and the window a click on it
 * opens. Init stores the slice and settles whether it gets a tooltip, and both DrawTooltip and
 * Covers depend on that choice. OpenTarget goes by the neuron's type to pick the window.
 */
#include "GUI_PieSegment.h"

#include "BaseSprite.h"
#include "GEngine.h"
#include "GUI_Host.h"
#include "GUI_Tooltip.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_Situation.h"
#include "TextEngineUTF8.h"

#include <cstdint>

GUI_PieSegment::GUI_PieSegment() = default;

GUI_PieSegment::~GUI_PieSegment() = default;

void GUI_PieSegment::Init(float start, float end, const char* name, const char* tooltipText,
                          SIM_Neuron* neuron, float share) {
  StartAngle = start;
  EndAngle = end;
  Span = end - start;
  Share = share;
  SegmentName = name ? name : "";
  PNeuron = neuron;
  // A slice from 10 to 11.5 degrees spans 1.5, not above 2, so any earlier tooltip is dropped and
  // Covers answers false for it.
  if (Span > kTooltipMinSpan)
    PTooltip = std::make_unique<GUI_Tooltip>(tooltipText ? tooltipText : "", 0);
  else
    PTooltip.reset();
}

void GUI_PieSegment::DrawKey(float x, float y) const {
  const RECT box = {static_cast<int32_t>(x), static_cast<int32_t>(y + kKeyBoxDrop),
                    static_cast<int32_t>(x + kKeyBoxSize),
                    static_cast<int32_t>(y + kKeyBoxDrop + kKeyBoxSize)};
  GEngine* engine = GEngine::GetEngine();
  engine->SetTexture(nullptr);
  engine->FillRect(&box, BaseSprite::PackColour(SegmentColour));
  engine->FrameRect(&box, 0xffffffff);
}

void GUI_PieSegment::DrawLabel(float x, float y) const {
  GetTextEngine()->AddQueueString(SegmentName, x + kLabelGap, y, 0xffffffff, 0.0f,
                                  LibTextEngine::ALIGN_LEFT);
}

void GUI_PieSegment::DrawTooltip() {
  if (!PTooltip) return;
  PTooltip->SetPosition(TooltipX, TooltipY);
  PTooltip->Draw();
}

bool GUI_PieSegment::Covers(float angle) const {
  return PTooltip && StartAngle < angle && angle < EndAngle;
}

bool GUI_PieSegment::OpenTarget() {
  if (!PNeuron) return false;
  switch (PNeuron->GetType()) {
    case SIM_Neuron::NEURON_POLICY:
      // The cast to the derived class comes before the one to an integer: the two classes'
      // addresses may differ, and the integer keeps no type to correct that later.
      GUI_Host::OpenWindow(GUI_Host::OPENER_POLICY,
                           reinterpret_cast<uintptr_t>(static_cast<SIM_Policy*>(PNeuron)));
      break;
    case SIM_Neuron::NEURON_SITUATION:
      GUI_Host::OpenWindow(GUI_Host::OPENER_SITUATION,
                           reinterpret_cast<uintptr_t>(static_cast<SIM_Situation*>(PNeuron)));
      break;
    default:
      // Any other neuron opens nothing, yet the click still counts as handled.
      if (PNeuron->GetName() == kDebtNeuron)
        GUI_Host::OpenWindow(GUI_Host::OPENER_FINANCE, 0, kFinanceChartTab);
      break;
  }
  return true;
}
