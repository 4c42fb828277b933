// Ministers' faces at 1920 x 1080 on the engine's real render targets:
// BM_PortraitCompose/1 composes one face of eleven layers, /20 twenty faces
// of the built art (eight to eleven layers each), each into a target made
// anew, as a new game's pre-caching does; the GPU is finished inside the
// timing. BM_PortraitsAfterNewGames plays five new games of the bench
// country with the cabinet's presenter installed and reports the engine's
// live textures and their estimated video memory afterwards: the cached
// faces stay until the engine is released.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "BenchWorlds.h"
#include "CabinetScreens.h"
#include "GEngine.h"
#include "GUI_MinisterPortrait.h"
#include "GUI_ShaderManager.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_MinisterPortrait.h"
#include "TestPaths.h"

namespace {

using P = GUI_MinisterPortrait;

// A face of the built art: female with every layer, or male with or
// without glasses; the variety picks the pictures.
SIM_MinisterPortrait Face(int32_t n) {
  const bool female = n % 2 == 0;
  const int32_t v = n % 4 + 1;
  const std::string d = std::to_string(v) + ".dds";
  const char* tint = ",200,170,140,255,";
  const char* white = ",255,255,255,255,";
  const char* none = ",0,0,0,0,";
  std::string data;
  if (female) {
    data = "f_hairback_" + d + tint + "f_jacket_" + d + tint + "f_skin_" + d + tint + "f_shirt_" +
           d + white + "f_tie_" + d + tint + "f_face_" + d + tint + "f_whites_" + d + white +
           "f_eyes_" + d + tint + "f_hair_" + d + tint + "f_glasses_" + d + white + "f_earrings_" +
           d + white;
  } else {
    data = std::string(none) + "m_jacket_" + d + tint + "m_skin_" + d + tint + "m_shirt_" + d +
           white + "m_tie_" + d + tint + "m_face_" + d + tint + "m_whites_" + d + white +
           "m_eyes_" + d + tint + "m_hair_" + d + tint +
           (n % 3 == 0 ? "m_glasses_" + d + white : std::string(none)) + none;
  }
  data += std::to_string(n % 2) + "," + std::to_string(800000 + n) + ".dds";
  SIM_MinisterPortrait face;
  face.ApplyLoadData(data);
  return face;
}

bool StartComposing(benchmark::State& state) {
  if (!benchwindow::OpenWide(state)) return false;
  benchwindow::StartGameDrawing();
  GEngine* engine = GEngine::GetEngine();
  if (!engine->HasTexture(P::kCompositor))
    engine->CreateRenderTarget(512, 256, P::kCompositor, true);
  GUI_GetShaderManager()->LoadShaders(std::string(VELMORANT_DATA_DIR) + "/shaders/*.fx");
  return true;
}

void BM_PortraitCompose(benchmark::State& state) {
  const int32_t count = static_cast<int32_t>(state.range(0));
  if (!StartComposing(state)) return;
  GEngine* engine = GEngine::GetEngine();
  std::vector<SIM_MinisterPortrait> faces;
  // One face of eleven layers alone; twenty of every kind.
  for (int32_t n = 0; n < count; ++n) faces.push_back(Face(count == 1 ? 0 : n));
  int64_t composed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (SIM_MinisterPortrait& face : faces) {
      engine->ReleaseTexture(face.GetCachedFilename());
      face.SetCached(false);
    }
    glFinish();
    state.ResumeTiming();
    for (SIM_MinisterPortrait& face : faces) {
      P window;
      window.SetMinister(&face);
      composed += face.IsCached();
    }
    glFinish();
  }
  state.counters["faces_composed"] =
      benchmark::Counter(static_cast<double>(composed) / static_cast<double>(state.iterations()));
  for (SIM_MinisterPortrait& face : faces) engine->ReleaseTexture(face.GetCachedFilename());
  benchwindow::CloseGameDrawing();
}
BENCHMARK(BM_PortraitCompose)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_PortraitsAfterNewGames(benchmark::State& state) {
  if (!StartComposing(state)) return;
  GEngine* engine = GEngine::GetEngine();
  RegisterCabinetScreens(nullptr);
  const GEngine::Counters before = engine->GetCounters();
  std::vector<std::string> made;
  for (auto _ : state) {
    benchworld::Game();
    for (int32_t game = 0; game < 5; ++game) {
      if (game > 0) benchworld::NewGameOfTheCountry();
      for (const auto& minister : SIM_GetMinisters()->GetMinisters())
        made.push_back(minister->GetPortrait().GetCachedFilename());
    }
  }
  const GEngine::Counters& after = engine->GetCounters();
  state.counters["live_textures"] = static_cast<double>(after.LiveTextures);
  state.counters["live_texture_MB"] =
      static_cast<double>(after.LiveTextureBytes) / (1024.0 * 1024.0);
  state.counters["added_textures"] = static_cast<double>(after.LiveTextures - before.LiveTextures);
  state.counters["added_MB"] =
      static_cast<double>(after.LiveTextureBytes - before.LiveTextureBytes) / (1024.0 * 1024.0);
  ReleaseCabinetScreens();
  benchworld::ReleaseAll();
  for (const std::string& name : made) engine->ReleaseTexture(name);
  benchwindow::CloseGameDrawing();
}
BENCHMARK(BM_PortraitsAfterNewGames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
