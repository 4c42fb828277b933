/*
 * Shows one pledge as an icon, a title and three rows of label and figure on a tinted background.
 * The constructor reads the pledge and its target once and keeps the finished strings, so Draw
 * only writes them out and the figures do not follow later changes. The tint is settled separately
 * in Initialise, which needs the window's rectangle to be set already because it goes on to place
 * the icon.
 */
#include "GUI_PledgeDetails.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_PolicySliderConfig.h"
#include "GUI_PolicySliderManager.h"
#include "SIM_ElectionManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

namespace {

std::string Cut(const std::string& text) {
  return text.substr(0, Utf8CutBytes(text, GUI_PledgeDetails::kTextLimit));
}

std::string Translated(const char* key) { return Cut(GTranslation::GetString(key)); }

}  // namespace

std::string GUI_PledgeDetails::PercentText(float fraction) {
  return FormatFloatC(static_cast<double>(NoNaN(fraction)) * 100.0, 0) + "%";
}

// Falls through to the percentage when the target is null, is no policy, has no slider config or
// gets an empty slider text. Only the slider's path clamps the value to 0..1; a plain 1.2 reads
// "120%".
std::string GUI_PledgeDetails::FigureText(const SIM_Neuron* target, float value) {
  const SIM_Policy* policy = target ? target->GetPolicy() : nullptr;
  if (policy) {
    const std::string& sliderName = policy->GetSliderName();
    if (const GUI_PolicySliderConfig* slider = GUI_GetPolicySliders()->GetConfig(sliderName)) {
      std::string text = slider->GetString(Clamp01(NoNaN(value)));
      if (!text.empty()) return text;
    }
  }
  return PercentText(value);
}

LibColor GUI_PledgeDetails::TintFor(int32_t turnsRemaining, int32_t termLength, bool met) {
  // The comparison is strict: in a term of 16 turns, a pledge with 17 left is white, and one with
  // 16 left is already tinted by whether it is met.
  if (turnsRemaining > termLength) return kWhite;
  return met ? kKept : kBroken;
}

GUI_PledgeDetails::GUI_PledgeDetails(SIM_ManifestoPledge* pledge) : PPledge(pledge) {
  BClaimsMouse = false;
  BConsumesClicks = false;
  BTopOnClick = false;
  Icon.SetTexture(kIconTexture);
  Icon.SetUV(kIconRows, kIconColumns, kIconCell);
  Icon.Width = Icon.Height = kIconSize;
  // The target is found by name and may be null; its current value is then taken as 0, while the
  // promised value still comes from the pledge.
  const SIM_Neuron* target = SIM_Neuron::GetNeuronFromName(pledge->GetTarget());
  CurrentLabel = Translated(kCurrentKey);
  CurrentValue = Cut(FigureText(target, target ? target->GetValue() : 0.0f));
  TargetLabel = Translated(kTargetKey);
  TargetValue = Cut(FigureText(target, pledge->GetTargetValue()));
  TurnsLabel = Translated(kTurnsKey);
  TurnsValue = std::to_string(pledge->GetTurns());
  Title = Translated(kTitleKey);
}

GUI_PledgeDetails::~GUI_PledgeDetails() = default;

void GUI_PledgeDetails::Initialise() {
  const SIM_ElectionManager* elections = SIM_GetElections();
  // Without an election manager the term counts as 0, so a pledge with turns left stays white.
  const int32_t term = elections ? elections->GetTermLength() : 0;
  // The standing is asked only once the election has passed: before that
  // the panel is white whatever the target does.
  const bool due = PPledge->GetTurns() <= term;
  Tint = TintFor(PPledge->GetTurns(), term, due && PPledge->PledgeMet());
  Resize();
}

void GUI_PledgeDetails::Resize() {
  // The point passed is the icon's middle: halfway across the panel and 40 + 32 = 72 below its
  // top.
  Icon.PlaceLocal(static_cast<float>(Rect.left + Rect.right) / 2.0f,
                  static_cast<float>(Rect.top + kIconTop) + kIconSize / 2.0f);
  GUI_WindowBase::Resize();
}

void GUI_PledgeDetails::Draw() {
  if (!BVisible) return;
  GEngine::GetEngine()->FillRect(&Rect, BaseSprite::PackColour(Tint));
  Icon.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  const float left = static_cast<float>(Rect.left);
  const float width = static_cast<float>(Rect.right - Rect.left);
  text->AddQueueString(Title, left, static_cast<float>(Rect.top + kTitleTop),
                       GUI_Host::TextColourBlack, width, LibTextEngine::ALIGN_CENTRE);
  // The rows refer to the member strings without copying them, which holds because the array lives
  // only for this call.
  const struct {
    const std::string& label;
    const std::string& value;
  } kRows[] = {{CurrentLabel, CurrentValue}, {TargetLabel, TargetValue}, {TurnsLabel, TurnsValue}};
  // The rows begin at the icon's lower edge, 40 + 64 = 104 below the panel's top, and follow at
  // 124 and 144.
  float y = static_cast<float>(Rect.top + kIconTop) + kIconSize;
  for (const auto& row : kRows) {
    text->AddQueueString(row.label, left + static_cast<float>(kLabelLeft), y,
                         GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
    text->AddQueueString(row.value, left, y, GUI_Host::TextColourBlack,
                         width - static_cast<float>(kValueRoom), LibTextEngine::ALIGN_RIGHT);
    y += static_cast<float>(kRowGap);
  }
  text->ProcessTextQueue(-1);
}
