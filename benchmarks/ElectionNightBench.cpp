// Election night's campaign layout at 1920 x 1080 on the bench country with
// the campaign on, mid-count: the sidebar's nine indicators, the graph's
// three columns with their labels rewritten as the count runs, and the
// queue's 130 figures shuffling and flying. The clock is the bench's own,
// stepped 1/60 s a frame; the night is opened again (untimed) whenever the
// count passes six seconds, so every timed frame lies between two and six
// seconds into a count. One iteration is the mode's input pass and its
// drawing, the GPU finished; the swap is left out. The counters add the
// text pages the text engine made over one whole eight-second count, and
// the strings its atlases gained.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>

#include "APP_Input.h"
#include "BenchWindow.h"
#include "BenchWorlds.h"
#include "GEngine.h"
#include "GUI_ElectionResults.h"
#include "GUI_ElectionSidebar.h"
#include "GUI_ElectionVoterQueue.h"
#include "GUI_ResultsProgress.h"
#include "PlatformCore.h"
#include "SIM_ElectionResults.h"
#include "TextEngineUTF8.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
// The timed frames lie in this part of the count.
constexpr double kFirstMs = 2000.0;
constexpr double kLastMs = 6000.0;

class SteppedClock : public GClockSource {
 public:
  void Now(int64_t* seconds, int32_t* nanoseconds) const override {
    *seconds = 1700000000;
    *nanoseconds = 0;
  }
  uint64_t MonotonicNanoseconds() const override { return nanoseconds_.load(); }
  void AdvanceMs(double ms) { nanoseconds_ += static_cast<uint64_t>(ms * 1e6); }

 private:
  std::atomic<uint64_t> nanoseconds_{5000000000u};
};

// A fresh night, its count started; inside the lock. Null when the night
// did not open in its campaign layout.
GUI_NewElectionScreen* OpenNight() {
  GUI_ElectionResults::Create();
  GUI_ElectionResults* screen = GUI_ElectionResults::PTheWindow;
  if (!screen || !screen->BCampaignLayout) return nullptr;
  GUI_ElectionResults::StartCount(0);
  return dynamic_cast<GUI_NewElectionScreen*>(screen->PCountPanel);
}

void BM_ElectionNightFrame(benchmark::State& state) {
  benchworld::PlayedGame(1);
  if (!benchwindow::OpenWide(state)) return;
  GEngine* engine = GEngine::GetEngine();
  benchwindow::StartGameDrawing();
  engine->UnlockRenderer();
  SteppedClock clock;
  SetClockSource(&clock);
  GetInput()->Initialise();
  benchwindow::Drawn drawn;

  // Frames of the count from where it stands to `ms`.
  double elapsed = 0.0;
  auto runTo = [&](double ms) {
    while (elapsed + 1e-6 < ms) {
      clock.AdvanceMs(kFrameMs);
      elapsed += kFrameMs;
      drawn = benchwindow::GameFrame();
    }
  };
  auto reopen = [&]() -> GUI_NewElectionScreen* {
    engine->LockRenderer(__FILE__, __LINE__);
    GUI_NewElectionScreen* tab = OpenNight();
    engine->UnlockRenderer();
    // The first frame lays the night out; the count runs from the next.
    drawn = benchwindow::GameFrame();
    elapsed = 0.0;
    return tab;
  };

  GUI_NewElectionScreen* tab = reopen();
  if (!tab || !tab->PQueue || !tab->PSidebar) {
    state.SkipWithError("the night did not open in its campaign layout");
  } else {
    // A whole count, for the text pages it makes.
    const int32_t pagesBefore = LibTextEngineUTF8::CreatedTextureCount();
    const size_t stringsBefore = GetTextEngine()->GetTexAtlas().size();
    runTo(SIM_ElectionResults::kCountDuration + 2.0 * kFrameMs);
    const int32_t pagesOverACount = LibTextEngineUTF8::CreatedTextureCount() - pagesBefore;
    const double stringsOverACount = static_cast<double>(GetTextEngine()->GetTexAtlas().size()) -
                                     static_cast<double>(stringsBefore);
    const bool counted = SIM_GetElectionResults()->GetState() == SIM_ElectionResults::STATE_COUNTED;

    tab = reopen();
    runTo(kFirstMs);
    const size_t figures = tab ? tab->PQueue->Icons.size() : 0;
    for (auto _ : state) {
      state.PauseTiming();
      if (elapsed + kFrameMs > kLastMs) {
        tab = reopen();
        runTo(kFirstMs);
      }
      clock.AdvanceMs(kFrameMs);
      elapsed += kFrameMs;
      state.ResumeTiming();
      drawn = benchwindow::GameFrame();
    }
    if (!counted) state.SkipWithError("the whole count did not end");
    state.counters["figures"] = static_cast<double>(figures);
    state.counters["indicators"] = static_cast<double>(GUI_ElectionSidebar::INDICATOR_COUNT);
    state.counters["text_pages_per_count"] = static_cast<double>(pagesOverACount);
    // Strings the atlases gained over the count (new labels and texts).
    state.counters["text_strings_per_count"] = stringsOverACount;
    state.counters["draws"] = static_cast<double>(drawn.draws);
  }
  SetClockSource(nullptr);
  engine->LockRenderer(__FILE__, __LINE__);
  GUI_ElectionResults::Close(0);
  benchwindow::CloseGameDrawing();
}
BENCHMARK(BM_ElectionNightFrame)->Unit(benchmark::kMillisecond);

}  // namespace
