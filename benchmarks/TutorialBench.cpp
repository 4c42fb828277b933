// BM_SpotlightPass: one pass of the tutorial's spotlight at 1920 x 1080 over
// 500 named elements, ten of whose names hold the highlight text: the
// darkening of the whole screen, the walk of the named list and the ten
// drawn again. The GPU is finished inside the timing; the swap is left out.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "GEngine.h"
#include "GUI_BaseElement.h"
#include "GUI_TutorialHighlighter.h"

namespace {

constexpr int32_t kElements = 500;
constexpr int32_t kLitEvery = 50;  // ten of the 500

// A named square that fills itself, as a panel fills its rectangle white in
// the spotlight's pass.
class Square : public GUI_BaseElement {
 public:
  Square(const std::string& name, int32_t k) {
    const float x = static_cast<float>(20 + (k % 40) * 46);
    const float y = static_cast<float>(20 + (k / 40) * 80);
    SetPosition(x, y, x + 40.0f, y + 60.0f);
    SetName(name);
  }
  void Draw() override { GEngine::GetEngine()->FillRect(&Rect, 0xffffffffu); }
};

void BM_SpotlightPass(benchmark::State& state) {
  if (!benchwindow::OpenWide(state)) return;
  GEngine* engine = GEngine::GetEngine();
  std::vector<std::unique_ptr<Square>> squares;
  for (int32_t k = 0; k < kElements; ++k) {
    const std::string name =
        (k % kLitEvery == 0 ? "SPOTLIT_PANEL_" : "PLAIN_PANEL_") + std::to_string(k);
    squares.push_back(std::make_unique<Square>(name, k));
  }
  GUI_TutorialHighlighter* spotlight = GUI_GetTutorialHighlighter();
  spotlight->Highlight("SPOTLIT");
  int64_t draws = 0;
  for (auto _ : state) {
    engine->BeginRender();
    engine->ResetCounters();
    spotlight->Draw();
    draws = engine->GetCounters().DrawCalls;
    engine->EndRender();
    glFinish();
  }
  state.counters["draws"] = static_cast<double>(draws);
  spotlight->Clear();
  squares.clear();
  benchwindow::CloseWide();
}
BENCHMARK(BM_SpotlightPass)->Unit(benchmark::kMicrosecond);

}  // namespace
