// The cost of a frame on a real window: the engine opened once on the
// private X server ./bench starts, frames of untextured rectangles drawn
// through the renderer lock as the main loop draws them, and the GPU
// finished before the clock stops.
#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "GEngine.h"

namespace {

// The engine at 1024 x 768, opened on first use; false without a display.
bool OpenEngine() {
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

// A frame of n rectangles in a grid, each a separate direct draw.
void BM_FillRectFrame(benchmark::State& state) {
  if (!OpenEngine()) {
    state.SkipWithError("no window: run through ./bench");
    return;
  }
  GEngine* engine = GEngine::GetEngine();
  const int64_t count = state.range(0);
  for (auto _ : state) {
    engine->LockRenderer(__FILE__, __LINE__);
    engine->BeginRender();
    for (int64_t i = 0; i < count; ++i) {
      const int32_t x = static_cast<int32_t>(i % 32) * 32;
      const int32_t y = static_cast<int32_t>(i / 32 % 24) * 32;
      const RECT rect = {x, y, x + 30, y + 30};
      engine->FillRect(&rect, 0x80FFFFFF);
    }
    engine->EndRender();
    glFinish();
    engine->UnlockRenderer();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FillRectFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
