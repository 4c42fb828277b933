/*
 * Opens the engine's window, sizes it for the wide benchmarks and runs single frames of the game
 * mode. The renderer lock spans functions: OpenWide returns true still holding it,
 * StartGameDrawing and CloseGameDrawing run under it, and CloseWide gives it back. GameFrame takes
 * the lock itself, so callers unlock before their frames and lock again before closing.
 */
#include "BenchWindow.h"
#include "TestPaths.h"

#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "APP_Input.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Cursor.h"
#include "GUI_Game.h"
#include "GUI_WindowManager.h"
#include "GVertexBuffer.h"
#include "SmartTexture.h"
#include "TextEngineUTF8.h"

namespace benchwindow {

// A world let go between benchmarks may take the engine's window with it:
// the next benchmark that needs one opens it again.
bool Open() {
  GEngine* engine = GEngine::GetEngine();
  // A window already open is kept at whatever size it has; 1024 x 768 applies only to a fresh one.
  if (engine->GetWindow()) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  GEngine::VideoMode mode;
  mode.Width = 1024;
  mode.Height = 768;
  if (!engine->Initialise("velmorant3 bench", mode, true, nullptr)) return false;
  engine->LockRenderer(__FILE__, __LINE__);
  const bool started = engine->Init3D();
  engine->UnlockRenderer();
  return started;
}

bool OpenWide(benchmark::State& state) {
  if (!Open()) {
    state.SkipWithError("no window: run through ./bench");
    return false;
  }
  GEngine* engine = GEngine::GetEngine();
  engine->LockRenderer(__FILE__, __LINE__);
  // The whole window on the screen, so the pointer can reach every corner.
  SDL_SetWindowPosition(engine->GetWindow(), 0, 0);
  SDL_SetWindowSize(engine->GetWindow(), 1920, 1080);
  engine->NotifyResized();
  // The request may not be honoured in full, so the engine's own size decides. The lock is let go
  // here, so a caller that gets false must not call CloseWide.
  if (engine->GetWidth() != 1920 || engine->GetHeight() != 1080) {
    engine->UnlockRenderer();
    state.SkipWithError("the window could not be made 1920 x 1080");
    return false;
  }
  GVertexBuffer::GlobalVB.Initialise(GVertexBuffer::kGlobalCapacity, true);
  return true;
}

void CloseWide() {
  GEngine* engine = GEngine::GetEngine();
  GVertexBuffer::GlobalVB.Release();
  SDL_SetWindowSize(engine->GetWindow(), 1024, 768);
  engine->NotifyResized();
  engine->UnlockRenderer();
}

void StartGameDrawing() {
  GEngine* engine = GEngine::GetEngine();
  LibTextEngineUTF8* text = GetTextEngine();
  text->Initialise();
  text->SetMaxTextRenderDimensions(engine->GetWidth(), engine->GetHeight());
  engine->AddBitmapDirectories(std::string(VELMORANT_BUILD_DATA) + "/bitmaps");
}

void CloseGameDrawing() {
  // Windows go before the textures and text engine, and CloseWide comes last because it ends the
  // lock.
  GUI_GetWindowManager()->Release();
  CLoadedTexture::ResetAll();
  GetTextEngine()->Release();
  GTranslation::Close();
  CloseWide();
}

Drawn GameFrame() {
  GEngine* engine = GEngine::GetEngine();
  GUI_Game* game = GUI_GetGame();
  GetInput()->Process();
  GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_ARROW);
  engine->LockRenderer(__FILE__, __LINE__);
  game->ProcessInput();
  engine->BeginRender();
  // Zeroed after the input pass and read before EndRender, so the counts cover game->Draw() alone.
  engine->ResetCounters();
  game->Draw();
  const GEngine::Counters& counters = engine->GetCounters();
  Drawn drawn;
  drawn.draws = counters.DrawCalls;
  drawn.binds = counters.TextureBinds;
  engine->EndRender();
  // Waits for the GPU, so a timed frame includes the drawing itself and not just the queuing of
  // commands.
  glFinish();
  engine->UnlockRenderer();
  return drawn;
}

}  // namespace benchwindow
