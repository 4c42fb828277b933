#include "GUI_ElectSpeechesTab.h"

#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_SoundByte.h"
#include "GUI_SoundbyteList.h"
#include "GUI_SpeechProgress.h"
#include "GUI_Stumpora.h"
#include "GUI_WindowManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_SimulationConfig.h"
#include "SIM_SpeechManager.h"
#include "SIM_TutorialPresenter.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <cmath>
#include <cstdio>

namespace {

// The inner rectangle: the tab less this on every side.
constexpr int32_t kInset = 8;
// The list: inside the inner rectangle, below the picture, above the button.
constexpr int32_t kListSide = 8;
constexpr int32_t kListTop = 148;
constexpr int32_t kListBottom = 58;
// The button, centred, this far above the inner rectangle's bottom.
constexpr float kButtonWidth = 300.0f;
constexpr int32_t kButtonTop = 40;
constexpr int32_t kButtonBottom = 10;
// The picture, its centre from the inner rectangle's top-left corner.
constexpr float kPictureWidth = 240.0f;
constexpr float kPictureHeight = 120.0f;
constexpr float kPictureX = 140.0f;
constexpr float kPictureY = 70.0f;
// The texts: beside the picture, or across the panel with no speech.
constexpr float kTextTop = 25.0f;
constexpr float kTextGap = 15.0f;
constexpr float kTextRoom = 30.0f;
constexpr float kUnavailableLeft = 20.0f;
// The capital icon: the button's height less this, this far right of the
// centred label.
constexpr float kIconInset = 4.0f;
constexpr float kIconGap = 10.0f;
constexpr float kFrameCorner = 21.0f;

}  // namespace

GUI_ElectSpeechesTab::Look GUI_ElectSpeechesTab::LookFor(BUTTONSTATUS status) {
  switch (status) {
    case STATUS_NO_CAPITAL:
      return {kCapitalKey, true, false, true, 255};
    case STATUS_NO_SPEECH:
      return {kMadeKey, false, false, true, 0};
    case STATUS_NOTHING:
      return {kSelectKey, false, false, false, 0};
    case STATUS_READY:
      break;
  }
  return {kGiveKey, true, true, false, 255};
}

GUI_ElectSpeechesTab::BUTTONSTATUS GUI_ElectSpeechesTab::StatusFor(int32_t cost, int32_t capital,
                                                                   bool canSpeak,
                                                                   int32_t selected) {
  if (cost > capital) return STATUS_NO_CAPITAL;
  if (!canSpeak) return STATUS_NO_SPEECH;
  return selected > 0 ? STATUS_READY : STATUS_NOTHING;
}

std::string GUI_ElectSpeechesTab::PricedLabel(const std::string& text, int32_t cost) {
  char price[32];
  std::snprintf(price, sizeof(price), "   %d    ", cost);
  // A long translation is cut where its characters end, never the price.
  const std::string suffix = price;
  const size_t room = kLabelBytes - 1 - suffix.size();
  return text.substr(0, Utf8CutBytes(text, room)) + suffix;
}

int32_t GUI_ElectSpeechesTab::SpeechCost() { return SIM_SpeechManager::GetCost(); }

void GUI_ElectSpeechesTab::GiveSpeech(const std::vector<SIM_Soundbyte*>& chosen) {
  SIM_SpeechManager* speeches = SIM_GetSpeechManager();
  for (SIM_Soundbyte* soundbyte : chosen) speeches->Chosen().push_back(soundbyte);
  speeches->GiveSpeech();
}

// The dialog goes at the end of the frame, with this tab and its list; the
// button's click is over by then. Nothing marks it to come back.
void GUI_ElectSpeechesTab::MakeSpeech(uintptr_t /*value*/) {
  std::vector<SIM_Soundbyte*> chosen;
  if (const GUI_SoundbyteList* list = GUI_SoundbyteList::PTheWindow)
    for (const auto& card : list->Cards())
      if (card->BSelected) chosen.push_back(card->PSoundbyte);
  GiveSpeech(chosen);
  GUI_SpeechProgress::Create();
  GUI_GetWindowManager()->KillWindow(GUI_Stumpora::PTheWindow);
}

GUI_ElectSpeechesTab::GUI_ElectSpeechesTab() : GUI_SingleInstance(this) {
  BConsumesClicks = false;
  BTopOnClick = false;
  PList = new GUI_SoundbyteList();
  AddChild(PList);
  Picture.SetTexture(kPictureTexture);
  Picture.Width = kPictureWidth;
  Picture.Height = kPictureHeight;
  Description = GTranslation::GetString(kDescriptionKey);
  Unavailable = GTranslation::GetString(kUnavailableKey);
  Frame.SetTexture(kFrameTexture);
  CapitalIcon.SetTexture(kIconTexture);
  CapitalIcon.SetUV(kIconRows, kIconColumns, kIconCell);
  CapitalIcon.SetVertexColor(0, 0, 0, 255);
  // The quarter's offer built anew for every new tab: the last one's ticks
  // go with it.
  SIM_GetSpeechManager()->GenerateSoundbytes();
}

GUI_ElectSpeechesTab::~GUI_ElectSpeechesTab() = default;

void GUI_ElectSpeechesTab::Initialise() {
  PList->Initialise();
  PButton = new GUI_ButtonText(kGiveKey, MakeSpeech, 0);
  AddButton(PButton);
  const std::string label = PricedLabel(GTranslation::GetString(kGiveKey), SpeechCost());
  PButton->SetRawText(label);
  // Measured once, on the priced label: the icon keeps that place in every
  // state.
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  if (LibTextEngineUTF8* text = GetTextEngine())
    LabelWidth = static_cast<float>(text->GetStringLength(label.c_str()));
  UpdateButtonStatus();
  Resize();
}

void GUI_ElectSpeechesTab::UpdateButtonStatus() {
  const SIM_SpeechManager* speeches = SIM_GetSpeechManager();
  const BUTTONSTATUS status = StatusFor(SpeechCost(), SIM_GetPoliticalCapital()->GetPoints(),
                                        speeches->CanSpeak(), PList->CountSelected());
  SetButtonStatus(status);
  // Lacking capital hides the list every frame, whatever the state was.
  if (status == STATUS_NO_CAPITAL) PList->BVisible = false;
}

void GUI_ElectSpeechesTab::SetButtonStatus(BUTTONSTATUS status) {
  if (status == Status) return;
  Status = status;
  const Look look = LookFor(status);
  if (PButton) {
    if (look.priced) {
      PButton->SetRawText(PricedLabel(GTranslation::GetString(look.key), SpeechCost()));
    } else {
      PButton->SetText(look.key);
    }
    PButton->BEnabled = look.enabled;
  }
  if (look.hidesList) {
    PList->BVisible = false;
  } else if (status == STATUS_READY) {
    PList->BVisible = true;
  }
  CapitalIcon.SetVertexColor(0, 0, 0, look.iconAlpha);
}

void GUI_ElectSpeechesTab::Resize() {
  Inner = {Rect.left + kInset, Rect.top + kInset, Rect.right - kInset, Rect.bottom - kInset};
  PList->SetPosition(
      static_cast<float>(Inner.left + kListSide), static_cast<float>(Inner.top + kListTop),
      static_cast<float>(Inner.right - kListSide), static_cast<float>(Inner.bottom - kListBottom));
  const float centreX = static_cast<float>(Rect.left + Rect.right) / 2.0f;
  if (PButton) {
    PButton->SetPosition(
        centreX - kButtonWidth / 2.0f, static_cast<float>(Inner.bottom - kButtonTop),
        centreX + kButtonWidth / 2.0f, static_cast<float>(Inner.bottom - kButtonBottom));
  }
  Picture.PlaceLocal(static_cast<float>(Inner.left) + kPictureX,
                     static_cast<float>(Inner.top) + kPictureY);
  Frame.SetPosition(Inner, kFrameCorner, true);
  const float side = static_cast<float>(kButtonTop - kButtonBottom) - kIconInset;
  CapitalIcon.Width = side;
  CapitalIcon.Height = side;
  CapitalIcon.PlaceLocal(centreX + LabelWidth / 2.0f + side / 2.0f + kIconGap,
                         static_cast<float>(Inner.bottom - (kButtonTop + kButtonBottom) / 2));
  GUI_WindowBase::Resize();
}

void GUI_ElectSpeechesTab::Draw() {
  if (!BVisible) return;
  if (BFirstDraw) {
    BFirstDraw = false;
    SIM_GetTutorialPresenter()->StartTutorial(kTutorial);
  }
  UpdateButtonStatus();
  Frame.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  const float width = static_cast<float>(Inner.right - Inner.left);
  if (SIM_GetSpeechManager()->CanSpeak()) {
    Picture.Draw();
    const float left = static_cast<float>(Inner.left) + kPictureX + kPictureWidth / 2.0f;
    text->AddWrappedString(Description, left + kTextGap, static_cast<float>(Inner.top) + kTextTop,
                           width - kPictureWidth - kTextRoom, GUI_Host::TextColourBlack, 0);
    text->ProcessTextQueue(-1);
    DrawButtons();
    DrawChildren();
    text->ProcessTextQueue(-1);
    CapitalIcon.Draw();
  } else {
    text->AddWrappedString(Unavailable, static_cast<float>(Inner.left) + kUnavailableLeft,
                           static_cast<float>(Inner.top) + kTextTop,
                           width - 2.0f * kUnavailableLeft, GUI_Host::TextColourBlack, 0);
    text->ProcessTextQueue(-1);
  }
}
