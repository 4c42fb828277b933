/*
 * Shows how far one statistic has moved from a stored value, as a clickable strip with icon, name,
 * arrow and percentage. The constructor takes the difference and has LookFor turn it into text,
 * colour and arrow, so later moves of the statistic do not show. Initialise must run after the
 * strip's rectangle is set and again whenever it changes, because Draw uses the positions and
 * cropped name it leaves behind.
 */
#include "GUI_PollsChangeStrip.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GUI_Host.h"
#include "GUI_Sounds.h"
#include "NonWindowsUtils.h"
#include "SIM_SimValue.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <cmath>

namespace {

// The base's and the icon's sides as shares of the strip's height.
constexpr float kBaseShare = 0.75f * 1.2f;
constexpr float kIconShare = 0.75f * 0.75f;
// The arrow's centre: right of the icon, down from the strip's top.
constexpr float kArrowGap = 36.0f;
constexpr float kArrowTop = 60.0f;
constexpr int32_t kBackgroundInset = 2;
constexpr float kTextGap = 10.0f;
constexpr float kNameTop = 20.0f;
constexpr float kChangeLeft = 42.0f;
constexpr float kChangeTop = 50.0f;
// Tiny float noise on a change of exactly 0.01 is still no change.
constexpr double kTolerance = 1e-6;

}  // namespace

// Orientation 0 means a rise is good, 1 means a fall is good, and other values stay neutral. A
// change of 0.05 is formatted as 5 percent with the arrow unturned, green for orientation 0 and
// red for 1; -0.05 turns the arrow by 180 degrees and swaps those colours. Infinities count as no
// change, like NaN.
GUI_PollsChangeStrip::Look GUI_PollsChangeStrip::LookFor(float change, int32_t orientation) {
  const double d = std::isfinite(change) ? static_cast<double>(change) : 0.0;
  if (std::fabs(d) <= static_cast<double>(kNoChange) + kTolerance)
    return {std::string(), kBothWaysTexture, 0.0f, kNoChangeText, false};
  const bool up = d > 0.0;
  LibColor colour = kNeutral;
  if (orientation == 0) colour = up ? kGood : kBad;
  if (orientation == 1) colour = up ? kBad : kGood;
  return {FormatSignedC(d * 100.0, 2).text + "%", kArrowTexture, up ? 0.0f : 180.0f, colour, true};
}

GUI_PollsChangeStrip::GUI_PollsChangeStrip(SIM_SimValue* statistic, float stored)
    : PStatistic(statistic) {
  // Without a statistic the change is 0, so the strip gets the no-change look and an empty name.
  Change = statistic ? NoNaN(statistic->GetValue()) - NoNaN(stored) : 0.0f;
  Shown = LookFor(Change, statistic ? statistic->GetOrientation() : 2);
  Name = statistic ? statistic->GetGUIName() : std::string();
  Base.SetTexture(kBaseTexture);
  Base.SetColorGradient(kBaseTop, kBaseBottom);
  if (statistic) Icon.SetTexture(statistic->GetIcon());
  Icon.SetVertexColor(kIconColour);
  Arrow.SetTexture(Shown.arrowTexture);
  Arrow.Angle = Shown.angle;
  if (Shown.tinted) Arrow.SetVertexColor(Shown.colour);
}

GUI_PollsChangeStrip::~GUI_PollsChangeStrip() = default;

void GUI_PollsChangeStrip::Initialise() {
  const float left = static_cast<float>(Rect.left);
  const float top = static_cast<float>(Rect.top);
  const float right = static_cast<float>(Rect.right);
  const float h = static_cast<float>(Rect.bottom - Rect.top);
  // For a strip 95 high the base is 85.5 wide and the icon about 53.4. The arrow's centre then
  // lies about 105.5 from the left, so its 32 pixels fit between the base and the change text at
  // 127.5.
  const float baseSide = h * kBaseShare;
  const float iconSide = h * kIconShare;
  const float cx = left + baseSide / 2.0f;
  const float cy = static_cast<float>(Rect.top + Rect.bottom) / 2.0f;
  Base.Width = Base.Height = baseSide;
  Base.PlaceLocal(cx, cy);
  Base.SetColorGradient(kBaseTop, kBaseBottom);
  Icon.Width = Icon.Height = iconSide;
  Icon.PlaceLocal(cx, cy);
  Icon.SetVertexColor(kIconColour);
  Arrow.Width = Arrow.Height = kArrowSize;
  Arrow.PlaceLocal(cx + iconSide / 2.0f + kArrowGap, top + kArrowTop);
  if (Shown.tinted) Arrow.SetVertexColor(Shown.colour);
  Background = {Rect.left + kBackgroundInset, Rect.top + kBackgroundInset,
                Rect.right - kBackgroundInset, Rect.bottom - kBackgroundInset};
  BaseRight = left + baseSide;
  const float room = (right - kTextGap) - (BaseRight + kTextGap);
  // The font is set before the name is cropped and matches the one Draw uses for it, so the fitted
  // width holds on screen.
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  CroppedName = room > 0.0f ? GetTextEngine()->GetCroppedToDots(static_cast<int32_t>(room), Name)
                            : std::string();
}

bool GUI_PollsChangeStrip::CheckClick(float x, float y) {
  if (!BVisible || !PtInside(x, y)) return false;
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
  GUI_Host::OpenWindow(GUI_Host::OPENER_STATISTIC, reinterpret_cast<uintptr_t>(PStatistic));
  return true;
}

void GUI_PollsChangeStrip::Draw() {
  if (!BVisible) return;
  GEngine::GetEngine()->FillRect(&Background, MouseInside() ? kBackgroundHover : kBackground);
  Base.Draw();
  Icon.Draw();
  Arrow.Draw();
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  text->AddQueueString(CroppedName, BaseRight + kTextGap, static_cast<float>(Rect.top) + kNameTop,
                       GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  host->SetFont(GUI_Host::FONT_BLACK18);
  if (!Shown.text.empty())
    text->AddQueueString(Shown.text, BaseRight + kChangeLeft,
                         static_cast<float>(Rect.top) + kChangeTop, PackColourWord(Shown.colour),
                         0.0f, LibTextEngine::ALIGN_LEFT);
  // Flushed inside the strip's own Draw, while the panel's clip is still in force, so that text in
  // a row cut by the panel's bottom edge is cut too.
  text->ProcessTextQueue(-1);
}

void GUI_PollsChangeStrip::ProcessInput() {
  if (BVisible && !GetInput()->MouseTaken && MouseInside()) SetCursorClickable();
  GUI_WindowBase::ProcessInput();
}
