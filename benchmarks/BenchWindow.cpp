#include "BenchWindow.h"

#include <SDL.h>

#include "GEngine.h"

namespace benchwindow {

bool Open() {
  static const bool opened = [] {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    GEngine* engine = GEngine::GetEngine();
    GEngine::VideoMode mode;
    mode.Width = 1024;
    mode.Height = 768;
    if (!engine->Initialise("velmorant3 bench", mode, true, nullptr)) return false;
    engine->LockRenderer(__FILE__, __LINE__);
    const bool started = engine->Init3D();
    engine->UnlockRenderer();
    return started;
  }();
  return opened;
}

}  // namespace benchwindow
