// The loading screen's frame at 1920 x 1080 with the game's own art: the
// backdrop, the two gears and eight lines of messages while a job runs
// (argument 0), and the same with the band asking for a click once the
// job is handed over (1). The clock stands still, so the same eight lines
// show in every frame. One iteration is the screen's Draw with the GPU
// finished; the swap is left out.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "BenchWindow.h"
#include "GEngine.h"
#include "GUI_LoadingScreen.h"
#include "PlatformCore.h"
#include "SIM_ThreadManager.h"
#include "SmartTexture.h"
#include "TestPaths.h"
#include "TextEngineUTF8.h"

namespace {

// Time does not pass: no message comes or goes while the frames are timed.
class StillClock : public GClockSource {
 public:
  void Now(int64_t* seconds, int32_t* nanoseconds) const override {
    *seconds = 1700000000;
    *nanoseconds = 0;
  }
  uint64_t MonotonicNanoseconds() const override { return 1000000000ull; }
};

void BM_LoadingFrame(benchmark::State& state) {
  if (!benchwindow::OpenWide(state)) return;
  GEngine* engine = GEngine::GetEngine();
  engine->AddBitmapDirectories(std::string(VELMORANT_BUILD_DATA) + "/bitmaps");
  LibTextEngineUTF8* text = GetTextEngine();
  text->Initialise();
  text->SetMaxTextRenderDimensions(1920, 1080);
  StillClock clock;
  SetClockSource(&clock);
  {
    GUI_LoadingScreen screen;
    screen.Messages.clear();
    for (int32_t i = 0; i < 12; ++i)
      screen.Messages.push_back("Loading message " + std::to_string(i + 1) +
                                ": the ministers are briefed on what the country thinks today");
    if (screen.Backdrop.Texture.GetTexture() == nullptr ||
        screen.LargeGear.Texture.GetTexture() == nullptr) {
      state.SkipWithError("the built art is missing");
    }
    screen.Resize();
    screen.Initialise(nullptr, nullptr);
    screen.MessagesShown = GUI_LoadingScreen::kMessageLines - 1;
    const bool handedOver = state.range(0) != 0;
    SIM_GetThreadManager()->SetJobReady(handedOver);
    // The first frame lays the texts out; the timed ones draw them.
    engine->BeginRender();
    screen.Draw();
    engine->EndRender();
    glFinish();

    for (auto _ : state) {
      engine->BeginRender();
      screen.Draw();
      engine->EndRender();
      glFinish();
    }
    state.counters["lines"] = static_cast<double>(screen.MessageLines().size());
    SIM_GetThreadManager()->SetJobReady(false);
  }
  SetClockSource(nullptr);
  text->Release();
  CLoadedTexture::ResetAll();
  benchwindow::CloseWide();
}
BENCHMARK(BM_LoadingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
