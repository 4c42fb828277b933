#include "GUI_AttackDialog.h"

#include "GEngine.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_Sounds.h"
#include "GUI_Transitions.h"
#include "SIM_Attack.h"
#include "SIM_PressureGroup.h"
#include "SIM_VoterType.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

#include <thread>

namespace {

// The finish button: this far in from the sides, from this far above the
// bottom to this far above it.
constexpr int32_t kButtonInset = 150;
constexpr int32_t kButtonTopFromBottom = 50;
constexpr int32_t kButtonBottomFromBottom = 20;
constexpr int32_t kTooltipDelay = 60;
constexpr float kPictureWidth = 256.0f;
constexpr float kPictureHeight = 512.0f;
constexpr float kFrameCorner = 32.0f;
constexpr float kTitleTop = 20.0f;
constexpr float kTextLeft = 84.0f;
constexpr float kTextTop = 60.0f;
// The text's width is the window's less this.
constexpr float kTextRoom = 168.0f;

// Static construction runs on the main thread, before any job starts: a
// report replaced or deleted on the worker starts no transition.
const std::thread::id gMainThread = std::this_thread::get_id();

// The picture of the people behind the attack, or none.
std::string GroupPicture(const SIM_Attack& attack) {
  const SIM_PressureGroupBase* group = attack.GetGroup();
  if (!group || !group->GetVoterType()) return std::string();
  return group->GetVoterType()->GetMemberPicture();
}

}  // namespace

RECT GUI_AttackDialog::RectFor(int32_t textHeight, int32_t screenWidth, int32_t screenHeight) {
  const int32_t height = textHeight + kChromeHeight;
  const int32_t left = (screenWidth - kWidth) / 2;
  const int32_t top = (screenHeight - height) / 2;
  return {left, top, left + kWidth, top + height};
}

void GUI_AttackDialog::Create(SIM_Attack* attack) {
  TalmericAssert(attack != nullptr, __FILE__, __LINE__, "pattack");
  if (!attack) return;
  Replace();
  new GUI_AttackDialog(*attack);
}

void GUI_AttackDialog::Close(uintptr_t) { Replace(); }

GUI_AttackDialog::GUI_AttackDialog(const SIM_Attack& attack)
    : GUI_SingleInstance(this), Title(attack.GetGUIName()), Text(attack.GetSuccessText()) {
  // Made during a turn: it outlives the turn's autosave read-back on its
  // own copies.
  BCloseOnRestart = false;
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  const int32_t textHeight =
      static_cast<int32_t>(GetTextEngine()->GetWrappedHeight(Text.c_str(), kMeasureWidth));
  const GEngine* engine = GEngine::GetEngine();
  const RECT place = RectFor(textHeight, engine->GetWidth(), engine->GetHeight());
  SetPosition(static_cast<float>(place.left), static_cast<float>(place.top),
              static_cast<float>(place.right), static_cast<float>(place.bottom));
  SetModal(true);
  BFullScreen = true;
  AddToGUI();
  PFinishButton = new GUI_ButtonText("ATTACKDIALOG_FINISH", Close, 0);
  PFinishButton->SetTooltip("ATTACKDIALOG_FINISH_TOOLTIP", kTooltipDelay);
  AddButton(PFinishButton);
  Backdrop.Width = Backdrop.Height = kBackdropSide;
  Backdrop.SetTexture(kBackdrop);
  Frame.SetTexture("window_background.dds");
  Picture.Width = kPictureWidth;
  Picture.Height = kPictureHeight;
  const std::string picture = GroupPicture(attack);
  if (!picture.empty()) Picture.SetTexture(picture);
  Resize();
}

GUI_AttackDialog::~GUI_AttackDialog() {
  if (std::this_thread::get_id() == gMainThread) GUI_GetTransition()->InitiateTransition();
  Leave();
  if (SoundHandle != -1) GUI_GetSounds()->StopSound(SoundHandle);
}

// The report keeps the size it opened with; only the places follow.
void GUI_AttackDialog::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  const float centreX = static_cast<float>(engine->GetWidth() / 2);
  const float centreY = static_cast<float>(engine->GetHeight() / 2);
  const float half = kBackdropSide / 2.0f;
  Backdrop.PlaceVerts(centreX - half, centreY - half, centreX + half, centreY + half);
  const RECT& r = Rect;
  PFinishButton->SetPosition(static_cast<float>(r.left + kButtonInset),
                             static_cast<float>(r.bottom - kButtonTopFromBottom),
                             static_cast<float>(r.right - kButtonInset),
                             static_cast<float>(r.bottom - kButtonBottomFromBottom));
  const float middle = static_cast<float>(r.top + r.bottom) / 2.0f;
  const float left = static_cast<float>(r.left);
  Picture.PlaceVerts(left - kPictureWidth / 2.0f, middle - kPictureHeight / 2.0f,
                     left + kPictureWidth / 2.0f, middle + kPictureHeight / 2.0f);
  Frame.SetPosition(r, kFrameCorner, true);
  GUI_WindowBase::Resize();
}

void GUI_AttackDialog::Draw() {
  if (!BVisible) return;
  if (BFirstDraw) {
    BFirstDraw = false;
    SoundHandle = GUI_GetSounds()->Play2DSound(kSound, kSoundGain, false, false);
  }
  Backdrop.Draw();
  Frame.Draw();
  GUI_WindowBase::Draw();
  Picture.Draw();
  const float width = static_cast<float>(Rect.right - Rect.left);
  GUI_GetHost()->SetFont(GUI_Host::FONT_BLACK18);
  GetTextEngine()->AddQueueString(Title, static_cast<float>(Rect.left),
                                  static_cast<float>(Rect.top) + kTitleTop,
                                  GUI_Host::TextColourBlack, width, LibTextEngine::ALIGN_CENTRE);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  GetTextEngine()->AddWrappedString(Text, static_cast<float>(Rect.left) + kTextLeft,
                                    static_cast<float>(Rect.top) + kTextTop, width - kTextRoom,
                                    GUI_Host::TextColourBlack, 0);
  GetTextEngine()->ProcessTextQueue(-1);
}
