/*
 * Builds and draws the modal dialog that reports a stunt's outcome. Create clears away the open
 * dialog and checks the stunt and its perception; the constructor then makes the text, picture and
 * bar and leaves their placing to Resize. The perception's current value is taken as the result,
 * so the stunt must have changed it before Create is called. Draw puts the picture and the
 * children over the frame, then the label above the bar.
 */
#include "GUI_SpinResultsDialog.h"

#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_PerceptionValue.h"
#include "GUI_ScreenKit.h"
#include "GUI_Sounds.h"
#include "GUI_TextContainer.h"
#include "SIM_Perceptions.h"
#include "SIM_Spin.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

namespace {

constexpr const char* kWorkedTitleKey = "SPINRESULTS_WORKED";
constexpr const char* kFailedTitleKey = "SPINRESULTS_FAILED";
constexpr const char* kWorkedTextKey = "SPINRESULTS_WORKED_DESC";
constexpr const char* kFailedTextKey = "SPINRESULTS_FAILED_DESC";
// Inside the client area: the picture's centre from the left, the gap
// right of it, the room under the description and the bar's height; the
// label stands this far above the bar.
constexpr int32_t kPictureCentre = 100;
constexpr int32_t kGap = 10;
// Leaves space for the bar and its label: the label starts 35 + 24 = 59 pixels above the client
// area's bottom, just under the description, which ends at 60.
constexpr int32_t kTextRoom = 60;
constexpr int32_t kBarHeight = 35;
constexpr int32_t kLabelRise = 24;
constexpr uint32_t kPictureColour = 0xffffffffu;

// The perceptions' names by index.
constexpr const char* kPerceptionKeys[SIM_Perceptions::PERCEPT_COUNT] = {
    "PERCEPT_TRUSTWORTHINESS", "PERCEPT_STRENGTH", "PERCEPT_COMPASSION"};

}  // namespace

// The open dialog goes even when the new one is then refused. The constructor uses both the stunt
// and its perception unchecked, so these tests have to come first.
void GUI_SpinResultsDialog::Create(SIM_SpinEvent* event, bool worked, float oldValue) {
  Replace();
  if (!event) return;
  SIM_Perception* perception = SIM_GetPerceptions()->GetPerception(event->GetTarget());
  TalmericAssert(perception != nullptr, __FILE__, __LINE__, "pperception");
  if (!perception) return;
  new GUI_SpinResultsDialog(event, worked, oldValue);
}

void GUI_SpinResultsDialog::Close(uintptr_t /*value*/) { Replace(); }

GUI_SpinResultsDialog::GUI_SpinResultsDialog(SIM_SpinEvent* event, bool worked, float oldValue)
    : GUI_Dialog(true), GUI_SingleInstance(this), PEvent(event), BWorked(worked) {
  SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
  SetModal(true);
  Description = GTranslation::GetString(worked ? kWorkedTextKey : kFailedTextKey);
  SoundHandle = GUI_GetSounds()->Play2DSound(worked ? kWorkedSound : kFailedSound, kSoundVolume,
                                             false, false);
  const int32_t target = event->GetTarget();
  SIM_Perception* perception = SIM_GetPerceptions()->GetPerception(target);
  Picture.Width = Picture.Height = static_cast<float>(kPictureSide);
  Picture.SetTexture(SIM_Perceptions::ImageName(target));
  PDescription = new GUI_TextContainer();
  PDescription->TextColour = GUI_Host::TextColourGrey;
  AddChild(PDescription);
  // The test keeps the index inside kPerceptionKeys; for any other target the label stays empty.
  if (target >= 0 && target < SIM_Perceptions::PERCEPT_COUNT)
    PerceptionLabel = GTranslation::GetString(kPerceptionKeys[target]);
  PValue = new GUI_PerceptionValue(perception);
  PValue->Initialise(perception->GetValue());
  PValue->ShowChange(oldValue, perception->GetValue());
  AddChild(PValue);
  // Comes last because Resize places PDescription and PValue, which must exist by then.
  Resize();
}

GUI_SpinResultsDialog::~GUI_SpinResultsDialog() = default;

void GUI_SpinResultsDialog::Resize() {
  PlaceCentral();
  UpdateClientArea();
  const RECT& c = ClientRect;
  Picture.PlaceLocalFastAxisAligned(static_cast<float>(c.left + kPictureCentre),
                                    static_cast<float>(c.top + c.bottom) / 2.0f);
  // Taken from the placed picture, so the text follows its size: 200 wide and centred 100 in, it
  // ends 200 in, and the text starts at 210.
  const int32_t left = static_cast<int32_t>(Picture.Verts[BaseSprite::TOP_RIGHT].x) + kGap;
  DescriptionRect = {left, c.top + kGap, c.right, c.bottom - kTextRoom};
  PDescription->Initialise(Description, DescriptionRect);
  screenkit::Place(PValue, {left, c.bottom - kBarHeight, c.right, c.bottom});
  SetTitle(BWorked ? kWorkedTitleKey : kFailedTitleKey);
  GUI_WindowBase::Resize();
}

void GUI_SpinResultsDialog::Draw() {
  if (!BVisible) return;
  GUI_Dialog::Draw();
  Picture.SetVertexColor(kPictureColour);
  Picture.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  // Set again so that the label does not depend on the font the children drew with.
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  const RECT& bar = PValue->Rect;
  LibTextEngineUTF8* text = GetTextEngine();
  text->AddQueueString(PerceptionLabel, static_cast<float>(bar.left),
                       static_cast<float>(bar.top - kLabelRise), GUI_Host::TextColourBlack,
                       static_cast<float>(bar.right - bar.left), LibTextEngine::ALIGN_CENTRE);
  text->ProcessTextQueue(-1);
}
