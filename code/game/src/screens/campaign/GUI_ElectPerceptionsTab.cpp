/*
 * Shows an explanation above a column of framed panels, one for each perception the game returns,
 * and lets each panel open a spin dialog. The tab's Initialise creates and fills the panels, then
 * Resize shares out the height left under the explanation. Values travel one way, from the
 * perception to its bar, at build time and on Refresh; a change in the game stays unseen until
 * Refresh is called.
 */
#include "GUI_ElectPerceptionsTab.h"

#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_PerceptionValue.h"
#include "GUI_ScreenKit.h"
#include "GUI_SpinDialog.h"
#include "GUI_TextContainer.h"
#include "SIM_Perceptions.h"
#include "SIM_TutorialPresenter.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

namespace {

constexpr const char* kFrameTexture = "window_background.dds";
constexpr float kFrameCorner = 21.0f;
constexpr int32_t kInset = 8;
// The tab: the explanation's box, inset from the frame, and the room it
// takes above the panels.
constexpr int32_t kTextInset = 10;
constexpr int32_t kTextBottom = 90;
constexpr int32_t kPanelsTop = 100;
// A panel: the name's place, the picture's corner and the room the picture
// leaves below it, the description's inset, the spin button and the bar.
constexpr int32_t kNameLeft = 20;
constexpr int32_t kNameTop = 10;
constexpr int32_t kPictureLeft = 20;
constexpr int32_t kPictureTop = 40;
constexpr int32_t kPictureRoom = 50;
constexpr int32_t kGap = 10;
constexpr int32_t kDescriptionRoom = 50;
constexpr int32_t kSpinLeft = 240;
constexpr int32_t kSpinTop = 45;
constexpr int32_t kSpinInset = 15;
constexpr int32_t kValueGap = 5;
constexpr uint32_t kPictureColour = 0xffffffffu;

RECT Inset(const RECT& r, int32_t by) {
  return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

}  // namespace

// --- One perception ------------------------------------------------------------

GUI_Perception::GUI_Perception() { Frame.SetTexture(kFrameTexture); }

GUI_Perception::~GUI_Perception() = default;

// The perception is read at once and must not be null; the tab skips missing ones before calling
// this.
void GUI_Perception::Initialise(SIM_Perception* perception) {
  PPerception = perception;
  Picture.SetTexture(perception->GetImage());
  PDescription = new GUI_TextContainer();
  AddChild(PDescription);
  // The button carries this panel's address as its value, which Spin turns back into a pointer, so
  // the panel has to exist for as long as the button can be pressed.
  PSpinButton = new GUI_ButtonText(kSpinKey, Spin, reinterpret_cast<uintptr_t>(this));
  PSpinButton->SetTooltip(kSpinTooltipKey, kSpinTooltipDelay);
  AddButton(PSpinButton);
  PValue = new GUI_PerceptionValue(perception);
  PValue->Initialise(perception->GetValue());
  AddChild(PValue);
  Resize();
}

void GUI_Perception::Refresh() {
  // Does nothing on a panel that has not been initialised.
  if (PValue && PPerception) PValue->Initialise(PPerception->GetValue());
}

void GUI_Perception::Resize() {
  InnerRect = Inset(Rect, kInset);
  const RECT& in = InnerRect;
  Frame.SetPosition(in, kFrameCorner, true);
  // The picture is a square sized by the height. A panel {0, 0, 600, 166} has inner {8, 8, 592,
  // 158}, side 150 - 50 = 100 and picture {28, 48, 128, 148}. The description becomes {138, 48,
  // 582, 108}, the spin button {352, 113, 577, 143} and the bar {138, 113, 342, 148}.
  const int32_t side = (in.bottom - in.top) - kPictureRoom;
  const RECT picture = {in.left + kPictureLeft, in.top + kPictureTop, in.left + kPictureLeft + side,
                        in.top + kPictureTop + side};
  Picture.PlaceVerts(static_cast<float>(picture.left), static_cast<float>(picture.top),
                     static_cast<float>(picture.right), static_cast<float>(picture.bottom));
  const RECT description = {picture.right + kGap, in.top + kPictureTop, in.right - kGap,
                            in.bottom - kDescriptionRoom};
  // The text is handed over again with its new rectangle at each layout; the check lets a resize
  // come before Initialise.
  if (PDescription && PPerception)
    PDescription->Initialise(PPerception->GetDescription(), description);
  const RECT spin = {in.right - kSpinLeft, in.bottom - kSpinTop, in.right - kSpinInset,
                     in.bottom - kSpinInset};
  screenkit::Place(PSpinButton, spin);
  screenkit::Place(PValue, {picture.right + kGap, description.bottom + kValueGap, spin.left - kGap,
                            in.bottom - kGap});
  GUI_WindowBase::Resize();
}

void GUI_Perception::Draw() {
  if (!BVisible) return;
  Frame.Draw();
  Picture.SetVertexColor(kPictureColour);
  Picture.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_BLACK18);
  LibTextEngineUTF8* text = GetTextEngine();
  if (PPerception)
    text->AddQueueString(PPerception->GetGUIName(), static_cast<float>(InnerRect.left + kNameLeft),
                         static_cast<float>(InnerRect.top + kNameTop), GUI_Host::TextColourBlack,
                         0.0f, LibTextEngine::ALIGN_LEFT);
  // The name is flushed while the large font is still set, before the children queue their text
  // under the smaller one.
  text->ProcessTextQueue(-1);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  DrawButtons();
}

void GUI_Perception::Spin(uintptr_t value) {
  const auto* panel = reinterpret_cast<const GUI_Perception*>(value);
  // A null panel or one without a perception is ignored. The index is cast straight to the enum,
  // so a perception's index has to match its PERCEPTIONS value.
  if (!panel || !panel->PPerception) return;
  GUI_SpinDialog::Create(static_cast<SIM_Perceptions::PERCEPTIONS>(panel->PPerception->GetIndex()));
}

// --- The tab -------------------------------------------------------------------------

GUI_ElectPerceptionsTab::GUI_ElectPerceptionsTab() : GUI_SingleInstance(this) {
  Frame.SetTexture(kFrameTexture);
  Explanation = GTranslation::GetString(kExplanationKey);
}

GUI_ElectPerceptionsTab::~GUI_ElectPerceptionsTab() = default;

void GUI_ElectPerceptionsTab::Initialise() {
  TalmericAssert(Icons.empty(), __FILE__, __LINE__, "Icons.empty()");
  // Should a second call get past the assert, the panels already built stay and no duplicates are
  // added.
  if (!Icons.empty()) return;
  PExplanation = new GUI_TextContainer();
  AddChild(PExplanation);
  const SIM_Perceptions* perceptions = SIM_GetPerceptions();
  for (int32_t i = 0; i < SIM_Perceptions::PERCEPT_COUNT; ++i) {
    SIM_Perception* perception = perceptions->GetPerception(i);
    // A missing perception gets no panel and no gap: the next one takes its place in the column.
    if (!perception) continue;
    auto* panel = new GUI_Perception();
    AddChild(panel);
    panel->Initialise(perception);
    Icons.push_back(panel);
    // These three point at panels that Icons also holds, and stay null when their perception is
    // missing.
    if (i == SIM_Perceptions::PERCEPT_TRUST) PTrust = panel;
    if (i == SIM_Perceptions::PERCEPT_STRENGTH) PStrength = panel;
    if (i == SIM_Perceptions::PERCEPT_COMPASSION) PCompassion = panel;
  }
  Resize();
}

void GUI_ElectPerceptionsTab::Refresh() {
  for (GUI_Perception* panel : Icons) panel->Refresh();
}

void GUI_ElectPerceptionsTab::Resize() {
  InnerRect = Inset(Rect, kInset);
  const RECT& in = InnerRect;
  Frame.SetPosition(in, kFrameCorner, true);
  if (PExplanation)
    PExplanation->Initialise(Explanation, {in.left + kTextInset, in.top + kTextInset,
                                           in.right - kTextInset, in.top + kTextBottom});
  // The height is split in three however many panels there are. An inner height of 700 gives (700
  // - 100) / 3 = 200 each, with tops at 100, 300 and 500; up to two spare pixels stay at the
  // bottom.
  const int32_t h = ((in.bottom - in.top) - kPanelsTop) / 3;
  for (size_t k = 0; k < Icons.size(); ++k) {
    const int32_t top = in.top + kPanelsTop + static_cast<int32_t>(k) * h;
    screenkit::Place(Icons[k], {in.left, top, in.right, top + h});
  }
  GUI_WindowBase::Resize();
}

// The tutorial hears of the tab the first time it shows; it plays its
// steps once per player.
void GUI_ElectPerceptionsTab::Draw() {
  if (!BVisible) return;
  if (BFirstDraw) {
    BFirstDraw = false;
    SIM_GetTutorialPresenter()->StartTutorial(kTutorial);
  }
  Frame.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  // Flushes the text the children have queued, so that it is drawn as part of this tab.
  GetTextEngine()->ProcessTextQueue(-1);
}
