/*
 * Draws a row whose bar and figure slide together from a start value to a target. While the
 * animation runs, Draw reads the timer, derives the current value from it, and renews the colour,
 * the text and the geometry before painting, so the three agree in each frame. Afterwards the last
 * results are kept and simply painted again. The static functions hold the arithmetic and depend
 * on nothing but their arguments.
 */
#include "GUI_PledgeEffect.h"

#include "GEngine.h"
#include "GUI_Host.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <algorithm>
#include <cmath>

namespace {

std::string Cut(const std::string& text) {
  return text.substr(0, Utf8CutBytes(text, GUI_PledgeEffect::kTextLimit));
}

// The row's figure: the change in whole per cent.
SignedFigure Figure(float current) {
  return FormatSignedC(static_cast<double>(NoNaN(current)) * 100.0, 0);
}

}  // namespace

// A row from 0 to 460 has its track from 170 to 370, so mid is 270 and half is 100. A value of
// 0.25 gives a bar from 270 to 295, and -0.5 one from 220 to 270. Values within -1..1 keep the bar
// inside the track.
GUI_PledgeEffect::Geometry GUI_PledgeEffect::GeometryFor(const RECT& row, float current) {
  Geometry g = {};
  g.track = {row.left + kTrackLeft, row.top + kTrackTop, row.right - kTrackRight,
             row.bottom - kTrackBottom};
  const int32_t mid = (g.track.left + g.track.right) / 2;
  const int32_t half = (g.track.right - g.track.left) / 2;
  const int32_t end = mid + static_cast<int32_t>(static_cast<float>(half) * NoNaN(current));
  // The end lies left of the middle for a loss, so min and max keep left from exceeding right.
  g.bar = {std::min(mid, end), g.track.top, std::max(mid, end), g.track.bottom};
  g.centre = {mid - kCentreHalfWidth, g.track.top - kCentreOverhang, mid + kCentreHalfWidth,
              g.track.bottom + kCentreOverhang};
  return g;
}

std::string GUI_PledgeEffect::ValueText(float current) { return Cut(Figure(current).text + "%"); }

uint32_t GUI_PledgeEffect::ColourFor(float current) {
  const int32_t sign = Figure(current).sign;
  return sign > 0 ? kGainColour : sign < 0 ? kLossColour : kEvenColour;
}

// The clamp holds the result at the target once the time is up: from 0 to 0.2, 1000 ms gives 0.1,
// and 3000 ms still gives 0.2.
float GUI_PledgeEffect::ValueAt(float start, float target, double elapsedMs) {
  const double t = std::min(1.0, std::max(0.0, elapsedMs / kAnimationMs));
  return start + static_cast<float>(t) * (target - start);
}

GUI_PledgeEffect::GUI_PledgeEffect(const std::string& label, float start, float target)
    : Start(NoNaN(start)), Target(NoNaN(target)), Label(Cut(label)) {
  BClaimsMouse = false;
  BConsumesClicks = false;
  BTopOnClick = false;
  Timer.StartTimer();
  // Current is still 0 here, not Start; the first visible Draw replaces it.
  Colour = ColourFor(Current);
  Value = ValueText(Current);
}

GUI_PledgeEffect::~GUI_PledgeEffect() = default;

void GUI_PledgeEffect::Resize() {
  Places = GeometryFor(Rect, Current);
  GUI_WindowBase::Resize();
}

void GUI_PledgeEffect::Draw() {
  if (!BVisible) return;
  if (BAnimating) {
    Timer.Update();
    // Clearing the flag does not skip the lines below, so this last step still sets the final
    // value.
    if (Timer.Total >= kAnimationMs) BAnimating = false;
    Current = ValueAt(Start, Target, Timer.Total);
    Colour = ColourFor(Current);
    Value = ValueText(Current);
    Resize();
  }
  GEngine* engine = GEngine::GetEngine();
  engine->FillRect(&Places.track, kTrackColour);
  if (Places.bar.right > Places.bar.left) engine->FillRect(&Places.bar, Colour);
  engine->FillRect(&Places.centre, kCentreColour);
  LibTextEngineUTF8* text = GetTextEngine();
  const int32_t middle = (Rect.top + Rect.bottom) / 2;
  GUI_GetHost()->SetFont(GUI_Host::FONT_BLACK18);
  text->AddQueueString(Value, static_cast<float>(Places.track.right),
                       static_cast<float>(middle - kValueRise), Colour,
                       static_cast<float>(Rect.right - Places.track.right - kValueRoom),
                       LibTextEngine::ALIGN_CENTRE);
  // The figure's text is processed before the font changes for the label.
  text->ProcessTextQueue(-1);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  text->AddQueueString(Label, static_cast<float>(Rect.left),
                       static_cast<float>(middle - kLabelRise), GUI_Host::TextColourBlack,
                       kLabelBox, LibTextEngine::ALIGN_RIGHT);
  text->ProcessTextQueue(-1);
}
