#include "GUI_AchievementUnlocked.h"

#include "GEngine.h"
#include "GUI_AchievementProgress.h"
#include "GUI_ButtonTypes.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_Particles.h"
#include "GUI_ScreenKit.h"
#include "GUI_Sounds.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_Gameplay.h"
#include "SIM_Presenter.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <algorithm>

std::vector<GUI_AchievementUnlocked*> GUI_AchievementUnlocked::ActiveWindows;
bool GUI_AchievementUnlocked::BQuitToMain = false;

namespace {

// The close cross, high in the right corner.
constexpr float kCloseInset = 10.0f;
constexpr float kCloseSide = 64.0f;
// The picture sits this far below the client area's top, at its left edge.
constexpr float kPictureTop = 20.0f;
// The texts start this far right of the picture and stop this far short of
// the client area's right edge.
constexpr float kTextGap = 20.0f;
constexpr float kTextRightInset = 10.0f;
constexpr float kNameTop = 15.0f;
constexpr float kDescriptionTop = 38.0f;
// The progress panel is the client area's bottom strip.
constexpr float kProgressHeight = 40.0f;
// Texts are cut to this many bytes before they are fitted.
constexpr size_t kNameBytes = 255;
constexpr float kCheerVolume = 1.0f;
constexpr float kClickVolume = 1.0f;

// The renderer lock for a block, on any thread; nothing once the engine is
// gone (program exit).
class RendererLock {
 public:
  RendererLock() : engine_(GEngine::GetEngine()) {
    if (engine_) engine_->LockRenderer(__FILE__, __LINE__);
  }
  ~RendererLock() {
    if (engine_) engine_->UnlockRenderer();
  }
  RendererLock(const RendererLock&) = delete;
  RendererLock& operator=(const RendererLock&) = delete;

 private:
  GEngine* engine_;
};

}  // namespace

// ---- Opening and closing -----------------------------------------------------

void GUI_AchievementUnlocked::Create(SIM_Achievement* achievement) {
  if (!achievement) return;
  RendererLock hold;
  new GUI_AchievementUnlocked(achievement);
}

// Only the bare dialog, which may be made on the worker: its place, its
// stacks and the list. The rest waits for the main thread's first drawing.
GUI_AchievementUnlocked::GUI_AchievementUnlocked(SIM_Achievement* achievement)
    : GUI_Dialog(false),
      PAchievement(achievement),
      Name(achievement->GetGUIName()),
      Description(achievement->GetDescription()),
      Image(achievement->GetImage()) {
  // Made during a turn: it outlives the turn's autosave read-back on its
  // own copies.
  BCloseOnRestart = false;
  Picture.Width = Picture.Height = kPictureSide;
  BFullScreen = true;
  AddToGUI();
  ActiveWindows.push_back(this);
  SetModal(true);
  Resize();
}

void GUI_AchievementUnlocked::Close(uintptr_t value) {
  auto* popup = reinterpret_cast<GUI_AchievementUnlocked*>(value);
  {
    RendererLock hold;
    if (std::find(ActiveWindows.begin(), ActiveWindows.end(), popup) == ActiveWindows.end()) return;
    if (popup->BKilled == 1) return;
    popup->BClosedByButton = true;
  }
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
  // Late while a dispatch runs: the destructor, and with it the way back
  // to the menu, come once the dispatch has ended.
  GUI_GetWindowManager()->DeleteWindow(popup);
}

GUI_AchievementUnlocked::~GUI_AchievementUnlocked() {
  // A pop-up that never came alive started neither the cheer nor the
  // fireworks, and leaves another one's display alone.
  if (BInitialised) GUI_GetFireworks()->StopDisplay();
  if (CheerSource != -1) GUI_GetSounds()->StopSound(CheerSource);
  CheerSource = -1;
  bool last = false;
  {
    RendererLock hold;
    ActiveWindows.erase(std::remove(ActiveWindows.begin(), ActiveWindows.end(), this),
                        ActiveWindows.end());
    last = ActiveWindows.empty();
  }
  if (BClosedByButton && last) ReturnToMenuIfAsked();
}

void GUI_AchievementUnlocked::QuitToMainMenu() {
  if (!ActiveWindows.empty()) {
    BQuitToMain = true;
    return;
  }
  LeaveForMenu();
}

void GUI_AchievementUnlocked::ReturnToMenuIfAsked() {
  if (!BQuitToMain) return;
  BQuitToMain = false;
  LeaveForMenu();
}

void GUI_AchievementUnlocked::LeaveForMenu() {
  SIM_GetPresenter()->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
  SIM_GetGameplay()->Release();
}

// ---- Contents ----------------------------------------------------------------

void GUI_AchievementUnlocked::Initialise() {
  BInitialised = true;
  Picture.SetTexture(Image);
  PProgress = new GUI_AchievementProgress();
  AddChild(PProgress);
  PProgress->Initialise();
  PCloseIcon = screenkit::AddCloseCross(this, Close, reinterpret_cast<uintptr_t>(this));
  // Close plays the click itself.
  PCloseIcon->BSilent = true;
  Resize();
  SetTitle("ACHIEVEMENT_UNLOCKED");
  // The name is fitted once, in its own font, to the room right of the
  // picture.
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  std::string name = Name.substr(0, Utf8CutBytes(Name, kNameBytes));
  const float room = static_cast<float>(ClientRect.right) - kTextRightInset -
                     (static_cast<float>(ClientRect.left) + kPictureSide + kTextGap);
  if (room > 0.0f && !name.empty()) {
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    GetTextEngine()->CropText(static_cast<int32_t>(room), buffer.data());
    name = buffer.data();
  }
  Name = name;
  CheerSource = GUI_GetSounds()->Play2DSound(kCheer, kCheerVolume, false, false);
  GUI_GetFireworks()->Start(kFireworksMs);
}

// ---- Input -------------------------------------------------------------------

// A turn's report opens after the turn's pop-ups, full screen, and would
// hide the newest of them while it, being modal, took every click.
void GUI_AchievementUnlocked::ProcessInput() {
  {
    RendererLock hold;
    GUI_WindowManager* manager = GUI_GetWindowManager();
    if (!ActiveWindows.empty() && ActiveWindows.back() == this && BKilled == 0) {
      if (manager->FullScreenWindows.empty() || manager->FullScreenWindows.back() != this) {
        manager->RemoveFullscreen(this);
        manager->AddFullscreen(this);
      }
      if (manager->ModalWindows.empty() || manager->ModalWindows.back() != this)
        manager->MakeModalTopmost(this);
    }
  }
  GUI_Dialog::ProcessInput();
}

// ---- Layout and drawing ------------------------------------------------------

void GUI_AchievementUnlocked::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  const float left = static_cast<float>((engine->GetWidth() - kWidth) / 2);
  const float top = static_cast<float>((engine->GetHeight() - kHeight) / 2);
  SetPosition(left, top, left + static_cast<float>(kWidth), top + static_cast<float>(kHeight));
  UpdateClientArea();
  if (!BInitialised) return;
  const float clientLeft = static_cast<float>(ClientRect.left);
  const float clientTop = static_cast<float>(ClientRect.top);
  Picture.PlaceVerts(clientLeft, clientTop + kPictureTop, clientLeft + kPictureSide,
                     clientTop + kPictureTop + kPictureSide);
  const float right = static_cast<float>(Rect.right);
  PCloseIcon->SetPosition(right - kCloseInset - kCloseSide, top + kCloseInset, right - kCloseInset,
                          top + kCloseInset + kCloseSide);
  PCloseIcon->PlaceSprite();
  const float clientBottom = static_cast<float>(ClientRect.bottom);
  PProgress->SetPosition(clientLeft, clientBottom - kProgressHeight,
                         static_cast<float>(ClientRect.right), clientBottom);
  PProgress->Resize();
}

void GUI_AchievementUnlocked::Draw() {
  if (!BVisible) return;
  if (!BInitialised) Initialise();
  GUI_GetFlag()->Draw();
  GUI_Dialog::Draw();
  DrawChildren();
  Picture.Draw();
  const float textLeft = static_cast<float>(ClientRect.left) + kPictureSide + kTextGap;
  const float clientTop = static_cast<float>(ClientRect.top);
  LibTextEngineUTF8* text = GetTextEngine();
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  text->AddQueueString(Name, textLeft, clientTop + kNameTop, GUI_Host::TextColourBlack, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  const float width = static_cast<float>(ClientRect.right) - kTextRightInset - textLeft;
  if (width > 0.0f)
    text->AddWrappedString(Description, textLeft, clientTop + kDescriptionTop, width,
                           GUI_Host::TextColourBlack, 0);
  text->ProcessTextQueue(-1);
  GUI_GetFireworks()->Draw();
}
