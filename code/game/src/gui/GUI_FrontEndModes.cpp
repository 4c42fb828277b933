/*
 * Runs the front end's menu screens through one shared base mode, which draws the backdrop and
 * offers input to the window manager first. A table indexed by mode id holds the functions that
 * open and close each mode's window; Activate and Deactivate look them up at the moment of use, so
 * an opener has to be installed before its mode is entered. The derived modes differ in their mode
 * id and origin, and some in how they treat Escape, a resize or leaving.
 */
#include "GUI_FrontEndModes.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_Cursor.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"

namespace {

// Static storage starts with null pointers, which stand for a mode with no window. The setter and
// getter check the id before indexing.
GUI_HostedWindow gHosted[SIM_Presenter::kModeCount];

bool IsModeId(int32_t mode) { return mode >= 0 && mode < SIM_Presenter::kModeCount; }

// Each mode is one object, built on first use and kept to the end.
template <class Mode>
Mode* SingleMode() {
  // Each Mode type gets its own static, so the accessors below return the same object on every
  // call and callers must not delete it.
  static Mode mode;
  return &mode;
}

}  // namespace

// --- The hosted windows' table ---------------------------------------------------

void GUI_SetHostedWindow(int32_t mode, GUI_HostedWindow::Opener open,
                         GUI_HostedWindow::Closer close) {
  if (!IsModeId(mode)) return;
  gHosted[mode].Open = open;
  gHosted[mode].Close = close;
}

// Returns a copy. An id out of range gives an empty entry, so callers test the pointers and need
// no separate check of the id.
GUI_HostedWindow GUI_GetHostedWindow(int32_t mode) {
  return IsModeId(mode) ? gHosted[mode] : GUI_HostedWindow();
}

void GUI_ClearHostedWindows() {
  for (GUI_HostedWindow& entry : gHosted) entry = GUI_HostedWindow();
}

// --- What the modes share ----------------------------------------------------------

GUI_FrontEndMode::GUI_FrontEndMode(SIM_Presenter::GAMEMODE mode, int32_t origin)
    : mode_(mode), origin_(origin) {}

GUI_FrontEndMode::~GUI_FrontEndMode() = default;

void GUI_FrontEndMode::Draw() {
  GUI_GetGameBackground()->Draw();
  GUI_GetWindowManager()->Draw();
  GUI_Tooltip::DrawAll(false);
  GUI_GetCursor()->Draw();
}

// The hosted windows are plain windows, not dialogs: only a message or a
// confirmation over them keeps Escape from leaving.
void GUI_FrontEndMode::HandleKey(uint32_t scancode) {
  GUI_GameModeBase::HandleKey(scancode);
  // CloseTopDialog is reached for Escape alone, because of the short circuit. When it reports that
  // it closed a dialog the mode stays, and a further Escape is needed to leave.
  if (scancode == kEscapeScancode && !GUI_GetWindowManager()->CloseTopDialog()) Leave();
}

void GUI_FrontEndMode::ProcessInput() {
  GUI_GetWindowManager()->ProcessInput();
  GUIButtonList::ProcessInput();
}

void GUI_FrontEndMode::CheckClick() {
  // The window manager's result decides here: a click it took must not reach the button list as
  // well.
  if (!GUI_GetWindowManager()->CheckClick()) GUIButtonList::CheckClick();
}

void GUI_FrontEndMode::Activate() { OpenHostedWindow(); }

void GUI_FrontEndMode::Deactivate() {
  CloseHostedWindow();
  GUI_GameModeBase::Deactivate();
}

void GUI_FrontEndMode::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  SetSize(static_cast<float>(engine->GetWidth()), static_cast<float>(engine->GetHeight()));
  SetPosition(0.0f, 0.0f);
}

void GUI_FrontEndMode::MouseWheelUp() { GUI_GetWindowManager()->MouseWheelUp(); }

void GUI_FrontEndMode::MouseWheelDown() { GUI_GetWindowManager()->MouseWheelDown(); }

// HandleKey comes here through the virtual call, so a mode changes where Escape leads by
// overriding this alone.
void GUI_FrontEndMode::Leave() {
  SIM_Presenter* presenter = SIM_GetPresenter();
  presenter->InitiateTransition();
  presenter->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
}

void GUI_FrontEndMode::OpenHostedWindow() const {
  const GUI_HostedWindow hosted = GUI_GetHostedWindow(mode_);
  if (hosted.Open)
    hosted.Open(origin_);
  else
    GetDebug()->Debug("Game mode %d has no window to host yet", static_cast<int>(mode_));
}

void GUI_FrontEndMode::CloseHostedWindow() const {
  const GUI_HostedWindow hosted = GUI_GetHostedWindow(mode_);
  // Tested apart from the opener, since an entry may have one without the other.
  if (hosted.Close) hosted.Close();
}

// --- The six modes ---------------------------------------------------------------------

GUI_AchievementScreen::GUI_AchievementScreen()
    : GUI_FrontEndMode(SIM_Presenter::GAMEMODE_ACHIEVEMENTS, GUI_HostedWindow::kOriginNone) {}

void GUI_AchievementScreen::HandleKey(uint32_t scancode) {
  // Escape is tested first, so neither the base handler nor CloseTopDialog sees it.
  if (scancode == kEscapeScancode)
    Leave();
  else
    GUI_GameModeBase::HandleKey(scancode);
}

GUI_Options::GUI_Options()
    : GUI_FrontEndMode(SIM_Presenter::GAMEMODE_OPTIONS, GUI_HostedWindow::kOriginNone) {}

void GUI_Options::Resize() {
  // The base sets the new size before the window is opened again. This relies on the opener
  // replacing a window that is already there.
  GUI_FrontEndMode::Resize();
  OpenHostedWindow();
}

GUI_ChooseMission::GUI_ChooseMission()
    : GUI_FrontEndMode(SIM_Presenter::GAMEMODE_CHOOSEMISSION, GUI_HostedWindow::kOriginNone) {}

GUI_CustomiseMission::GUI_CustomiseMission()
    : GUI_FrontEndMode(SIM_Presenter::GAMEMODE_CUSTOMISEMISSION, GUI_HostedWindow::kOriginNone) {}

void GUI_CustomiseMission::Leave() {
  SIM_GetPresenter()->SetGameMode(SIM_Presenter::GAMEMODE_CHOOSEMISSION);
}

GUI_Mods::GUI_Mods()
    : GUI_FrontEndMode(SIM_Presenter::GAMEMODE_MODS, GUI_HostedWindow::kOriginNone) {}

void GUI_Mods::Deactivate() {
  GUI_FrontEndMode::Deactivate();
  if (!ModsChanged) return;
  // The object outlives the visit, so a flag left set would schedule another restart each time the
  // mode is left.
  ModsChanged = false;
  GUI_GetHost()->ScheduleRestart(GUI_Host::RESTART_MAINMENU);
}

GUI_Compass::GUI_Compass()
    : GUI_FrontEndMode(SIM_Presenter::GAMEMODE_COMPASS, GUI_HostedWindow::kOriginGameMode) {}

GUI_AchievementScreen* GUI_GetAchievementsScreen() { return SingleMode<GUI_AchievementScreen>(); }
GUI_Options* GUI_GetOptions() { return SingleMode<GUI_Options>(); }
GUI_ChooseMission* GUI_GetChooseMission() { return SingleMode<GUI_ChooseMission>(); }
GUI_CustomiseMission* GUI_GetCustomiseMission() { return SingleMode<GUI_CustomiseMission>(); }
GUI_Mods* GUI_GetMods() { return SingleMode<GUI_Mods>(); }
GUI_Compass* GUI_GetCompass() { return SingleMode<GUI_Compass>(); }
