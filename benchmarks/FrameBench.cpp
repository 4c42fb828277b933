// The cost of a frame on a real window: the engine opened once on the
// private X server ./bench starts, frames of untextured rectangles drawn
// through the renderer lock as the main loop draws them, and the GPU
// finished before the clock stops.
#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BaseSprite.h"
#include "BenchWindow.h"
#include "GEngine.h"
#include "GEngineOpenGL.h"
#include "GVertexBuffer.h"

namespace {

// A frame of n rectangles in a grid, each a separate direct draw.
void BM_FillRectFrame(benchmark::State& state) {
  if (!benchwindow::Open()) {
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

// F8's hitch: one 1920 x 1080 frame read back and written as a PNG. The
// frame is a busy screen (a thousand rectangles in many colours), so the
// encoder has real work.
void BM_Screenshot(benchmark::State& state) {
  if (!benchwindow::Open()) {
    state.SkipWithError("no window: run through ./bench");
    return;
  }
  GEngine* engine = GEngine::GetEngine();
  engine->LockRenderer(__FILE__, __LINE__);
  SDL_SetWindowSize(engine->GetWindow(), 1920, 1080);
  engine->NotifyResized();
  engine->BeginRender();
  for (int32_t i = 0; i < 1000; ++i) {
    const int32_t x = (i % 40) * 48;
    const int32_t y = (i / 40) * 43;
    const RECT rect = {x, y, x + 40 + i % 7, y + 36 + i % 5};
    engine->FillRect(&rect, 0xFF000000u | (static_cast<uint32_t>(i) * 2654435761u >> 8));
  }
  engine->EndRender();
  char folder[] = "/tmp/velmorant-shot-XXXXXX";
  const bool made = mkdtemp(folder) != nullptr;
  const std::string path = std::string(folder) + "/shot.png";
  int32_t width = 0;
  int32_t height = 0;
  engine->GetBackbufferSize(width, height);
  if (!made || width != 1920 || height != 1080) {
    state.SkipWithError("the window could not be made 1920 x 1080");
  } else {
    for (auto _ : state) {
      if (!engine->WriteScreenshot(path, GEngine::IFF_PNG, nullptr)) {
        state.SkipWithError("the screenshot was not written");
        break;
      }
    }
  }
  std::remove(path.c_str());
  if (made) rmdir(folder);
  SDL_SetWindowSize(engine->GetWindow(), 1024, 768);
  engine->NotifyResized();
  engine->UnlockRenderer();
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond);

// The main screen's icon map at 1920 x 1080: 2000 sprites of 32 x 32 over
// five textures through one textured list, in runs of 400 (range 0: five
// batches) or with the textures interleaved (range 1: every sprite its own
// batch). The counter gives the draw calls of a frame; the GPU is finished
// inside the timing, the swap is left out.
void BM_SpriteFrame(benchmark::State& state) {
  if (!benchwindow::Open()) {
    state.SkipWithError("no window: run through ./bench");
    return;
  }
  GEngine* engine = GEngine::GetEngine();
  engine->LockRenderer(__FILE__, __LINE__);
  SDL_SetWindowSize(engine->GetWindow(), 1920, 1080);
  engine->NotifyResized();
  if (engine->GetWidth() != 1920 || engine->GetHeight() != 1080) {
    engine->UnlockRenderer();
    state.SkipWithError("the window could not be made 1920 x 1080");
    return;
  }
  GVertexBuffer::GlobalVB.Initialise(GVertexBuffer::kGlobalCapacity, true);
  const char* names[5] = {"bench_a", "bench_b", "bench_c", "bench_d", "bench_e"};
  const uint32_t colours[5] = {0xFFFF4040, 0xFF40FF40, 0xFF4040FF, 0xFFFFFF40, 0xFF40FFFF};
  for (int t = 0; t < 5; ++t) {
    if (engine->HasTexture(names[t])) continue;
    OGLTexture* texture = OGLTexture::CreateBlank(names[t], 32, 32, GL_RGBA, GL_RGBA);
    std::vector<uint32_t> pixels(32 * 32, colours[t]);
    texture->CopyBGRAImageData(0, 0, 32, 32, pixels.data());
    engine->AddTexturePointer(texture);
  }
  const bool interleaved = state.range(0) != 0;
  std::vector<std::unique_ptr<CTexturedSprite>> sprites;
  GUI_TexturedSpriteList list;
  for (int i = 0; i < 2000; ++i) {
    auto sprite = std::make_unique<CTexturedSprite>();
    sprite->SetTexture(names[interleaved ? i % 5 : i / 400]);
    sprite->Width = 32.0f;
    sprite->Height = 32.0f;
    sprite->PlaceLocal(16.0f + static_cast<float>(i % 56) * 34.0f,
                       16.0f + static_cast<float>(i / 56) * 29.0f);
    list.Add(sprite.get());
    sprites.push_back(std::move(sprite));
  }
  engine->UnlockRenderer();

  int64_t draws = 0;
  for (auto _ : state) {
    engine->LockRenderer(__FILE__, __LINE__);
    engine->BeginRender();
    engine->ResetCounters();
    list.Draw(false);
    draws = engine->GetCounters().DrawCalls;
    engine->EndRender();
    glFinish();
    engine->UnlockRenderer();
  }
  state.counters["draws"] = static_cast<double>(draws);
  state.SetItemsProcessed(state.iterations() * 2000);

  engine->LockRenderer(__FILE__, __LINE__);
  GVertexBuffer::GlobalVB.Release();
  CLoadedTexture::ResetAll();
  SDL_SetWindowSize(engine->GetWindow(), 1024, 768);
  engine->NotifyResized();
  engine->UnlockRenderer();
}
BENCHMARK(BM_SpriteFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
