/*
 * Builds and draws a modal dialog that warns of a minister's low loyalty. Create takes away any
 * open warning before it makes the new one. The constructor makes the text first, then adds the
 * text box, the face and the loyalty bar as children, and calls Resize once all three exist.
 * Resize places them by LayoutFor and keeps the result in Places, from which Draw takes the
 * label's position.
 */
#include "GUI_MinisterWarning.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_MinisterPortrait.h"
#include "GUI_ScreenKit.h"
#include "GUI_TextContainer.h"
#include "GUI_ValueBars.h"
#include "SIM_Minister.h"
#include "SIM_PolicyGroup.h"
#include "SIM_VoterType.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

namespace {

// The face, from the dialog's top-left corner, and its size.
constexpr int32_t kPortraitLeft = 40;
constexpr int32_t kPortraitTop = 60;
constexpr int32_t kPortraitWidth = 124;
constexpr int32_t kPortraitHeight = 116;
// The loyalty bar under the face.
constexpr int32_t kBarTop = 25;
constexpr int32_t kBarBottom = 35;
constexpr int32_t kBarWidth = 120;
// Its label, between the face and the bar.
constexpr float kLabelLeft = 5.0f;
constexpr float kLabelTop = 5.0f;
// The text: right of the face, down from the top, in from the other edges.
constexpr int32_t kTextGap = 20;
constexpr int32_t kTextTop = 80;
constexpr int32_t kTextInset = 20;

constexpr GUI_Host::FONTS kLabelFont = GUI_Host::FONT_MEDIUM12;

bool gReportedNoMinister = false;

std::string Cut(const std::string& text) {
  return text.substr(0, Utf8CutBytes(text, GUI_MinisterWarning::kNameBytes));
}

std::string GroupName(const SIM_VoterType* group) {
  return group ? Cut(group->GetInSentenceName()) : std::string();
}

}  // namespace

// Everything hangs on the face's rectangle, so moving the face moves the bar, the label and the
// text's left edge too. For a dialog from (0, 0) to (640, 280) the face is (40, 60) to (164, 176),
// the bar (40, 201) to (160, 211), the text (184, 80) to (620, 260), and the label starts at (45,
// 181).
GUI_MinisterWarning::Layout GUI_MinisterWarning::LayoutFor(const RECT& d) {
  Layout l;
  l.portrait = {d.left + kPortraitLeft, d.top + kPortraitTop,
                d.left + kPortraitLeft + kPortraitWidth, d.top + kPortraitTop + kPortraitHeight};
  l.loyaltyBar = {l.portrait.left, l.portrait.bottom + kBarTop, l.portrait.left + kBarWidth,
                  l.portrait.bottom + kBarBottom};
  l.text = {l.portrait.right + kTextGap, d.top + kTextTop, d.right - kTextInset,
            d.bottom - kTextInset};
  l.labelX = static_cast<float>(l.portrait.left) + kLabelLeft;
  l.labelY = static_cast<float>(l.portrait.bottom) + kLabelTop;
  return l;
}

void GUI_MinisterWarning::Create(SIM_Minister* minister) {
  if (!minister) {
    if (!gReportedNoMinister) TalmericAssert(false, __FILE__, __LINE__, "pmin");
    gReportedNoMinister = true;
    return;
  }
  Replace();
  new GUI_MinisterWarning(minister);  // the window manager's from now on
}

void GUI_MinisterWarning::ForgetReports() { gReportedNoMinister = false; }

std::string GUI_MinisterWarning::TextFor(const SIM_Minister& minister) {
  std::string text =
      GTranslation::GetString(minister.AreSupportersUnhappy() ? kUnhappyKey : kHappyKey);
  const SIM_PolicyGroup* post = minister.GetCurrentJob();
  GTranslation::ReplaceToken(&text, kNameToken, Cut(minister.GetFullName()).c_str());
  // Without a post the token is replaced by nothing, so the player does not see the raw token.
  // GroupName does the same for a missing group.
  GTranslation::ReplaceToken(&text, kJobToken, post ? Cut(post->GetCabinetName()).c_str() : "");
  GTranslation::ReplaceToken(&text, kGroup1Token, GroupName(minister.GetSympathyGroup1()).c_str());
  GTranslation::ReplaceToken(&text, kGroup2Token, GroupName(minister.GetSympathyGroup2()).c_str());
  return text;
}

GUI_MinisterWarning::GUI_MinisterWarning(SIM_Minister* minister)
    : GUI_Dialog(true), GUI_SingleInstance(this), PMinister(minister) {
  Text = TextFor(*minister);
  auto* box = new GUI_TextContainer();
  box->TextColour = GUI_Host::TextColourDark;
  PTextBox = box;
  AddChild(box);
  SetModal(true);
  auto* portrait = new GUI_MinisterPortrait();
  PPortrait = portrait;
  AddChild(portrait);
  // If the record has no cached texture, the face is composed during this call.
  portrait->SetMinister(&minister->GetPortrait());
  LoyaltyLabel = GTranslation::GetString(kLoyaltyKey);
  auto* bar = new GUI_ValueBar();
  bar->SetPercentage(minister->GetLoyalty(), false);
  PLoyaltyBar = bar;
  AddChild(bar);
  // Must follow the creation of all three children and of Text: Resize uses PTextBox without a
  // check and hands it the text.
  Resize();
  SetTitle(kTitleKey);
}

// The children go with the window; the record of the open warning goes
// with GUI_SingleInstance.
GUI_MinisterWarning::~GUI_MinisterWarning() = default;

void GUI_MinisterWarning::Resize() {
  // The order matters: the size is set, then the dialog is centred, and only then does LayoutFor
  // read Rect.
  SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
  PlaceCentral();
  UpdateClientArea();
  Places = LayoutFor(Rect);
  TextRect = Places.text;
  screenkit::Place(PPortrait, Places.portrait);
  screenkit::Place(PLoyaltyBar, Places.loyaltyBar);
  PTextBox->Initialise(Text, TextRect);
  GUI_WindowBase::Resize();
}

void GUI_MinisterWarning::Draw() {
  if (!BVisible) return;
  GUI_Dialog::Draw();
  DrawChildren();
  // Chosen after the dialog and its children have drawn, so that a font they set does not reach
  // the label.
  GUI_GetHost()->SetFont(kLabelFont);
  LibTextEngineUTF8* text = GetTextEngine();
  text->AddQueueString(LoyaltyLabel, Places.labelX, Places.labelY, GUI_Host::TextColourBlack, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  text->ProcessTextQueue(-1);
}
