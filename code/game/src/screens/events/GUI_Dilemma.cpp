/*
 * Shows a dilemma as a dialog with its description on top and one panel per option below, and
 * carries out the option the player picks. Create replaces an open dialog, and the constructor
 * builds the panels and lays them out from the wrapped heights of their texts. A press on a
 * panel's button reaches Select, which applies and logs the option, closes the dialog and then
 * announces the change. The dialog and its panels hold plain pointers into the dilemma, so it must
 * outlive them.
 */
#include "GUI_Dilemma.h"

#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_Sounds.h"
#include "SIM_Changelog.h"
#include "SIM_Dilemma.h"
#include "TextEngineUTF8.h"

#include <memory>
#include <string>

namespace {

const char kSelectKey[] = "DILEMMA_OPTION_SELECT";
const char kSelectTooltipKey[] = "DILEMMA_OPTION_SELECT_TOOLTIP";

// Every text of the dialog is body text.
int32_t WrappedHeight(const std::string& text, int32_t width) {
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  return static_cast<int32_t>(
      GetTextEngine()->GetWrappedHeight(text.c_str(), static_cast<float>(width)));
}

}  // namespace

// The option must not be null, as it is used unchecked; Select filters that case. The effects are
// applied first, then the choice is logged under its dilemma's name.
void ChooseDilemmaOption(SIM_DilemmaOption* option) {
  option->Implement();
  SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::DILEMMA_OPTION_CHOSEN, option->GetDilemmaName(),
                               option);
}

// --- The dialog ----------------------------------------------------------------------

void GUI_Dilemma::Create(SIM_Dilemma* dilemma) {
  // The dilemma must not be null: the constructor reads its options at once. OpenDilemma turns a
  // null away before it gets here.
  Replace();
  new GUI_Dilemma(dilemma);
}

void GUI_Dilemma::Close() { Replace(); }

// Both texts keep their inset on the right as on the left, so a long word
// never runs into the frame.
int32_t GUI_Dilemma::DescriptionWidth() {
  return kWidth - 2 * static_cast<int32_t>(GUI_Dialog::kSideMargin) -
         2 * static_cast<int32_t>(kTextLeft);
}

// Layout measures before the panels have a size, so this width comes from the constants. The
// panel's Draw wraps at its real width less the same two insets; if the two drift apart, the
// measured heights no longer fit the text.
int32_t GUI_Dilemma::OptionTextWidth() {
  return kWidth - 2 * static_cast<int32_t>(GUI_Dialog::kSideMargin) -
         2 * GUI_DilemmaOption::kTextLeft;
}

int32_t GUI_Dilemma::HeightFor(int32_t descriptionHeight,
                               const std::vector<int32_t>& optionHeights) {
  int32_t height = static_cast<int32_t>(GUI_Dialog::kTopMargin + GUI_Dialog::kBottomMargin) +
                   descriptionHeight + kDescriptionRoom;
  // Options whose texts are 40 and 60 pixels high add 100 plus twice kChromeHeight; with no
  // options only the margins and the description's room remain.
  for (int32_t h : optionHeights) height += h + GUI_DilemmaOption::kChromeHeight;
  return height;
}

GUI_Dilemma::GUI_Dilemma(SIM_Dilemma* dilemma)
    : GUI_Dialog(true), GUI_SingleInstance(this), PDilemma(dilemma) {
  for (const std::unique_ptr<SIM_DilemmaOption>& option : dilemma->GetOptions()) {
    GUI_DilemmaOption* panel = new GUI_DilemmaOption(option.get());
    AddChild(panel);
    Options.push_back(panel);
  }
  // Layout walks Options, so the panels have to exist before this call.
  Resize();
  // The dilemma's name is shown as the content gives it, never looked up.
  SetRawTitle(dilemma->GetGUIName());
}

// A dilemma with many long options may be taller than the screen: it is
// still centred and not shortened (shipped content is kept fitting).
void GUI_Dilemma::Layout() {
  const int32_t description = WrappedHeight(PDilemma->GetDescription(), DescriptionWidth());
  std::vector<int32_t> heights;
  heights.reserve(Options.size());
  for (const GUI_DilemmaOption* panel : Options)
    heights.push_back(WrappedHeight(panel->POption->GetDescription(), OptionTextWidth()));
  // The order matters: the height needs every text measured, centring needs the size, and the
  // panels below are stacked inside the client area refreshed last.
  SetSize(static_cast<float>(kWidth), static_cast<float>(HeightFor(description, heights)));
  PlaceCentral();
  UpdateClientArea();
  int32_t top = ClientRect.top + description + kOptionsGap;
  for (size_t i = 0; i < Options.size(); ++i) {
    // The same sum HeightFor made for this option, so a change to one must be made to the other.
    // heights runs parallel to Options, and each panel starts where the previous one ended.
    const int32_t bottom = top + heights[i] + GUI_DilemmaOption::kChromeHeight;
    Options[i]->SetPosition(static_cast<float>(ClientRect.left), static_cast<float>(top),
                            static_cast<float>(ClientRect.right), static_cast<float>(bottom));
    top = bottom;
  }
}

void GUI_Dilemma::Resize() {
  Layout();
  GUI_WindowBase::Resize();
}

void GUI_Dilemma::Draw() {
  GUI_Dialog::Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  GetTextEngine()->AddWrappedString(
      PDilemma->GetDescription(), static_cast<float>(ClientRect.left) + kTextLeft,
      static_cast<float>(ClientRect.top) + kTextTop, static_cast<float>(DescriptionWidth()),
      GUI_Host::TextColourGrey, 0);
  DrawChildren();
  GetTextEngine()->ProcessTextQueue(-1);
}

// --- An option ------------------------------------------------------------------------

GUI_DilemmaOption::GUI_DilemmaOption(SIM_DilemmaOption* option) : POption(option) {
  PSelectButton = new GUI_ButtonText(kSelectKey, Select, reinterpret_cast<uintptr_t>(this));
  PSelectButton->SetTooltip(kSelectTooltipKey, kTooltipDelay);
  PSelectButton->SoundID = SOUND_HEAVYCLICK;
  AddButton(PSelectButton);
  Frame.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
}

// What the choice needs is taken before the dialog is handed to the window
// manager; nothing of the panel is touched after.
void GUI_DilemmaOption::Select(uintptr_t value) {
  // The value is the panel's own address, given to the button in the constructor. The option
  // belongs to the dilemma, not to the panel.
  const GUI_DilemmaOption* panel = reinterpret_cast<const GUI_DilemmaOption*>(value);
  SIM_DilemmaOption* option = panel ? panel->POption : nullptr;
  if (!option) return;
  ChooseDilemmaOption(option);
  GUI_Dilemma::Close();
  GUI_Host::NotifyChange(GUI_Host::CHANGE_DILEMMAS);
}

void GUI_DilemmaOption::Resize() {
  InnerRect = {Rect.left + kInnerLeft, Rect.top, Rect.right - kInnerRight,
               Rect.bottom - kInnerBottom};
  Frame.SetPosition(InnerRect, kFrameCorner, true);
  // The button hangs from the top right corner: kButtonLeft and kButtonRight are both distances in
  // from the right edge, so kButtonLeft has to be the larger.
  PSelectButton->SetPosition(
      static_cast<float>(Rect.right - kButtonLeft), static_cast<float>(Rect.top + kButtonTop),
      static_cast<float>(Rect.right - kButtonRight), static_cast<float>(Rect.top + kButtonBottom));
  GUI_WindowBase::Resize();
}

void GUI_DilemmaOption::Draw() {
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  const float left = static_cast<float>(Rect.left + kTextLeft);
  // AddText is given offsets within the panel, while the wrapped description below takes screen
  // positions, hence Rect is added only there.
  AddText(POption->GetName().c_str(), static_cast<float>(kTextLeft), static_cast<float>(kNameTop),
          GUI_Host::TextColourDark);
  GetTextEngine()->AddWrappedString(
      POption->GetDescription(), left, static_cast<float>(Rect.top + kDescriptionTop),
      static_cast<float>(Rect.right - Rect.left - 2 * kTextLeft), GUI_Host::TextColourGrey, 0);
  Frame.Draw();
  GUI_WindowBase::Draw();
}
