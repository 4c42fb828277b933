// The screen effects at 1920 x 1080. BM_Fireworks: one frame of the particle
// manager with 1, 10 and 30 emitters of 256 live sparks each (the counter
// draws should equal the emitters). BM_TransitionSnapshot: a screen change's
// snapshot, the game mode drawn once and copied into rt_transition;
// BM_TransitionCircle: one frame of the circle through its effect. The GPU
// is finished inside the timing; the swap is left out.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "BenchWindow.h"
#include "GEngine.h"
#include "GUI_Host.h"
#include "GUI_Particles.h"
#include "GUI_ShaderManager.h"
#include "GUI_Transitions.h"
#include "SmartTexture.h"
#include "TestPaths.h"

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;

// A blank texture of the name (the engine's map holds it), for timing.
void MakeTexture(const char* name, int32_t width, int32_t height) {
  GEngine* engine = GEngine::GetEngine();
  if (!engine->HasTexture(name)) engine->CreateRenderTarget(width, height, name, true);
}

void BM_Fireworks(benchmark::State& state) {
  if (!benchwindow::OpenWide(state)) return;
  GEngine* engine = GEngine::GetEngine();
  MakeTexture("bench_spark.dds", 32, 32);
  GUI_ParticleManager::Close();
  // A kind whose sparks neither fade nor shrink, so every frame draws all.
  auto config = std::make_unique<GUI_ParticleConfig>();
  config->Name = "bench";
  config->TextureName = "bench_spark.dds";
  config->Texture.SetTexture(config->TextureName);
  config->MinXVelocity = 0.2f;
  config->MaxXVelocity = 1.0f;
  config->MinSize = 2.0f;
  config->MaxSize = 6.0f;
  config->XScatter = config->YScatter = 20.0f;
  config->InitialParticles = GUI_ParticleEmmiter::kMaxParticles;
  GUI_ParticleConfig::All.push_back(std::move(config));
  GUI_ParticleConfig::BOpened = true;
  const int64_t emitters = state.range(0);
  for (int64_t i = 0; i < emitters; ++i)
    GUI_ParticleManager::CreateEmmiter("bench", V2{float(100 + (i * 331) % (kWidth - 200)),
                                                   float(100 + (i * 197) % (kHeight - 200))});

  int64_t draws = 0;
  int64_t live = 0;
  for (auto _ : state) {
    engine->BeginRender();
    engine->ResetCounters();
    GUI_ParticleManager::Draw();
    draws = engine->GetCounters().DrawCalls;
    engine->EndRender();
    glFinish();
  }
  for (const auto& emmiter : GUI_ParticleManager::Emmiters) live += emmiter->LiveCount;
  state.counters["draws"] = static_cast<double>(draws);
  state.counters["sparks"] = static_cast<double>(live);
  GUI_ParticleManager::Close();
  CLoadedTexture::ResetAll();
  benchwindow::CloseWide();
}
BENCHMARK(BM_Fireworks)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

// A game mode that fills the screen with a few hundred quads.
class BenchHost : public GUI_Host {
 public:
  void DrawGameMode() override {
    GEngine* engine = GEngine::GetEngine();
    for (int32_t y = 0; y < kHeight; y += 54)
      for (int32_t x = 0; x < kWidth; x += 96) {
        const RECT cell = {x, y, x + 96, y + 54};
        engine->FillRect(&cell, 0xFF000000u | static_cast<uint32_t>(x * 131 + y * 17));
      }
  }
};

// The transition's set-up as the shell makes it: the snapshot's target, the
// effects, the mask.
bool OpenTransition(benchmark::State& state, BenchHost* host) {
  if (!benchwindow::OpenWide(state)) return false;
  GEngine* engine = GEngine::GetEngine();
  GUI_SetHost(host);
  engine->CreateRenderTarget(GEngine::GetRenderTargetDimension(kWidth),
                             GEngine::GetRenderTargetDimension(kHeight),
                             GUI_Transition::kSnapshotTarget, false);
  MakeTexture(GUI_Transition::kMaskTexture, 256, 256);
  GUI_GetShaderManager()->LoadShaders(std::string(VELMORANT_DATA_DIR) + "/shaders/*.fx");
  GUI_ReleaseTransition();
  GUI_GetTransition()->Resize();
  return true;
}

void CloseTransition() {
  GUI_ReleaseTransition();
  GUI_GetShaderManager()->Release();
  GEngine::GetEngine()->ReleaseTexture(GUI_Transition::kSnapshotTarget);
  CLoadedTexture::ResetAll();
  GUI_SetHost(nullptr);
  benchwindow::CloseWide();
}

void BM_TransitionSnapshot(benchmark::State& state) {
  BenchHost host;
  if (!OpenTransition(state, &host)) return;
  GUI_Transition* transition = GUI_GetTransition();
  for (auto _ : state) {
    transition->BArmed = false;
    transition->InitiateTransition();
    glFinish();
  }
  state.counters["armed"] = transition->BArmed ? 1 : 0;
  CloseTransition();
}
BENCHMARK(BM_TransitionSnapshot)->Unit(benchmark::kMicrosecond);

void BM_TransitionCircle(benchmark::State& state) {
  BenchHost host;
  if (!OpenTransition(state, &host)) return;
  GEngine* engine = GEngine::GetEngine();
  GUI_Transition* transition = GUI_GetTransition();
  transition->InitiateTransition();
  int64_t draws = 0;
  for (auto _ : state) {
    engine->BeginRender();
    engine->ResetCounters();
    transition->DrawCircular(0.5f);
    draws = engine->GetCounters().DrawCalls;
    engine->EndRender();
    glFinish();
  }
  state.counters["draws"] = static_cast<double>(draws);
  CloseTransition();
}
BENCHMARK(BM_TransitionCircle)->Unit(benchmark::kMicrosecond);

}  // namespace
