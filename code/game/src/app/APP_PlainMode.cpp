/*
 * Draws a bare screen and passes mouse and input calls on to the window manager, keeping no state
 * of its own. APP_RegisterPlainMode enters one accessor function for every mode id, and
 * APP_IsPlainModeAccessor compares against that function's address, which tells the plain mode's
 * accessor from a screen's own.
 */
#include "APP_PlainMode.h"

#include "APP_Game.h"
#include "GEngine.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"
#include "TextEngineUTF8.h"

namespace {

constexpr uint32_t kEscapeScancode = 41;

// Needed because a pointer to a function returning APP_PlainMode* does not convert to the accessor
// type, which returns the base pointer.
GUI_GameModeBase* PlainModeAccessor() { return APP_GetPlainMode(); }

}  // namespace

void APP_PlainMode::Draw() {
  GEngine* engine = GEngine::GetEngine();
  engine->ClearScreen(kBackground);
  APP_Game* game = GetGame();
  game->SetFont(APP_Game::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  const float width = static_cast<float>(engine->GetWidth());
  text->AddQueueString(game->VersionText, width - APP_Game::kVersionBoxRight,
                       APP_Game::kVersionBoxTop, APP_Game::TextColourBlack,
                       APP_Game::kVersionBoxWidth, LibTextEngine::ALIGN_RIGHT);
  // The queued text is handled here, ahead of the windows, so they cover it; the tooltips and then
  // the cursor come last and lie on top.
  text->ProcessTextQueue(-1);
  GUI_GetWindowManager()->Draw();
  GUI_Tooltip::DrawAll(false);
  GUI_GetCursor()->Draw();
}

void APP_PlainMode::HandleKey(uint32_t scancode) {
  GUI_GameModeBase::HandleKey(scancode);
  if (scancode != kEscapeScancode) return;
  GUI_WindowManager* windows = GUI_GetWindowManager();
  if (windows->DialogActive())
    windows->CloseTopDialog();
  else
    GetGame()->ReleaseResources();
}

void APP_PlainMode::ProcessInput() { GUI_GetWindowManager()->ProcessInput(); }

void APP_PlainMode::CheckClick() { GUI_GetWindowManager()->CheckClick(); }

void APP_PlainMode::CheckRightClick() { GUI_GetWindowManager()->CheckRightClick(); }

void APP_PlainMode::MouseWheelUp() { GUI_GetWindowManager()->MouseWheelUp(); }

void APP_PlainMode::MouseWheelDown() { GUI_GetWindowManager()->MouseWheelDown(); }

APP_PlainMode* APP_GetPlainMode() {
  static APP_PlainMode mode;
  return &mode;
}

void APP_RegisterPlainMode(GUI_Host* host) {
  for (int32_t id = 0; id < SIM_Presenter::kModeCount; ++id)
    host->RegisterMode(id, PlainModeAccessor);
}

bool APP_IsPlainModeAccessor(GUI_GameModeBase* (*accessor)()) {
  return accessor == PlainModeAccessor;
}
