#include "GUI_AttackDialog.h"

#include "AttackWindows.h"
#include "GEngine.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ScreenKit.h"
#include "GUI_Sounds.h"
#include "SIM_Attack.h"
#include "SIM_PressureGroup.h"
#include "SIM_VoterType.h"
#include "app_assert.h"

#include <thread>

namespace {

constexpr int32_t kTooltipDelay = 60;
// The text's column is the window's less this.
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
  return attackwindows::RectFor(textHeight, screenWidth, screenHeight);
}

void GUI_AttackDialog::Create(SIM_Attack* attack) {
  TalmericAssert(attack != nullptr, __FILE__, __LINE__, "pattack");
  if (!attack) return;
  Replace();
  new GUI_AttackDialog(*attack);
}

void GUI_AttackDialog::Close(uintptr_t) { Replace(); }

// Deleted late, the report is off the screen before its destructor runs:
// the wipe's picture is taken as the player finishes it.
void GUI_AttackDialog::Finish(uintptr_t) { screenkit::CloseFullScreen<GUI_AttackDialog>(); }

GUI_AttackDialog::GUI_AttackDialog(const SIM_Attack& attack)
    : GUI_SingleInstance(this), Title(attack.GetGUIName()), Text(attack.GetSuccessText()) {
  // Made during a turn: it outlives the turn's autosave read-back on its
  // own copies.
  BCloseOnRestart = false;
  const int32_t textHeight = attackwindows::TextHeight(Text, kMeasureWidth);
  const GEngine* engine = GEngine::GetEngine();
  const RECT place = RectFor(textHeight, engine->GetWidth(), engine->GetHeight());
  screenkit::Place(this, place);
  SetModal(true);
  BFullScreen = true;
  AddToGUI();
  PFinishButton = new GUI_ButtonText("ATTACKDIALOG_FINISH", Finish, 0);
  PFinishButton->SetTooltip("ATTACKDIALOG_FINISH_TOOLTIP", kTooltipDelay);
  AddButton(PFinishButton);
  Backdrop.Width = Backdrop.Height = kBackdropSide;
  Backdrop.SetTexture(kBackdrop);
  Frame.SetTexture("window_background.dds");
  const std::string picture = GroupPicture(attack);
  if (!picture.empty()) Picture.SetTexture(picture);
  Resize();
}

// Escape and the finish button took the picture while the report showed,
// and the map's going deletes it behind the game flow's own transition: a
// picture is taken here only when none was.
GUI_AttackDialog::~GUI_AttackDialog() {
  if (std::this_thread::get_id() == gMainThread) screenkit::TransitionUnlessRunning();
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
  attackwindows::PlaceParts(Rect, PFinishButton, &Picture, &Frame);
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
  attackwindows::DrawTexts(Rect, Title, Text, kTextRoom);
}
