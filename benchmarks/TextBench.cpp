// The text engine on a real window at 1920 x 1080: a frame of cached
// strings queued and flushed, a list scrolling through strings never seen
// before, and the first rendering of one string. Counters report the render
// passes, draw calls, wipes and pages made per frame.
#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "GEngine.h"
#include "TextEngineUTF8.h"

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;
const char* const kFonts[] = {"Sans Medium 12", "Sans Black 18", "Sans Bold 12", "Sans Black 14"};

// The engine at 1920 x 1080 with the text engine started on it; false
// without a display.
bool OpenTextEngine() {
  static const bool opened = [] {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    GEngine* engine = GEngine::GetEngine();
    if (engine->GetWindow()) {
      engine->LockRenderer(__FILE__, __LINE__);
      engine->Release();
      engine->UnlockRenderer();
    }
    GEngine::VideoMode mode;
    mode.Width = kWidth;
    mode.Height = kHeight;
    if (!engine->Initialise("velmorant3 text bench", mode, true, nullptr)) return false;
    engine->LockRenderer(__FILE__, __LINE__);
    bool started = engine->Init3D();
    if (started) {
      GetTextEngine()->Initialise();
      int32_t width = 0, height = 0;
      engine->GetBackbufferSize(width, height);
      GetTextEngine()->SetMaxTextRenderDimensions(width, height);
    }
    engine->UnlockRenderer();
    return started;
  }();
  return opened;
}

std::string Words(std::mt19937& random, int length) {
  static const char* const kWords[] = {"tax",   "budget", "voters", "police", "rail",
                                       "farms", "health", "debt",   "growth", "schools"};
  std::string text;
  while (static_cast<int>(text.size()) < length) {
    if (!text.empty()) text += ' ';
    text += kWords[random() % 10];
  }
  return text.substr(0, static_cast<size_t>(length));
}

void ReportPerFrame(benchmark::State& state, const GEngine::Counters& counters) {
  const double frames = static_cast<double>(state.iterations());
  state.counters["passes/frame"] = counters.TextRenderPasses / frames;
  state.counters["draws/frame"] = counters.DrawCalls / frames;
  state.counters["wipes/frame"] = counters.TextAtlasWipes / frames;
  state.counters["pages/frame"] = counters.TextAtlasTexturesMade / frames;
}

// 300 distinct strings of 10 to 40 characters in the four fonts, queued
// and flushed every frame after one warm-up frame.
void BM_TextFrameCached(benchmark::State& state) {
  if (!OpenTextEngine()) {
    state.SkipWithError("no window: run through ./bench");
    return;
  }
  GEngine* engine = GEngine::GetEngine();
  LibTextEngineUTF8* text = GetTextEngine();
  std::mt19937 random(300);
  struct Line {
    std::string text;
    const char* font;
    float x, y;
  };
  std::vector<Line> lines;
  for (int i = 0; i < 300; ++i)
    lines.push_back({Words(random, 10 + static_cast<int>(random() % 31)), kFonts[i % 4],
                     static_cast<float>((i / 60) * 380), static_cast<float>((i % 60) * 18)});
  auto frame = [&] {
    engine->BeginRender();
    for (const Line& line : lines) {
      text->SetCurrentFont(line.font);
      text->AddQueueString(line.text, line.x, line.y, 0xFFFFFFFF, 0, LibTextEngine::ALIGN_LEFT);
    }
    text->ProcessTextQueue(-1);
    engine->EndRender();
  };
  engine->LockRenderer(__FILE__, __LINE__);
  frame();
  glFinish();
  engine->ResetCounters();
  for (auto _ : state) frame();
  glFinish();
  ReportPerFrame(state, engine->GetCounters());
  state.counters["pages"] = static_cast<double>(text->GetTextures().size());
  engine->UnlockRenderer();
}
BENCHMARK(BM_TextFrameCached)->Unit(benchmark::kMicrosecond);

// A list of 2000 unique strings scrolling two pixels a frame, 40 rows of
// 20 pixels visible.
void BM_TextScroll(benchmark::State& state) {
  if (!OpenTextEngine()) {
    state.SkipWithError("no window: run through ./bench");
    return;
  }
  GEngine* engine = GEngine::GetEngine();
  LibTextEngineUTF8* text = GetTextEngine();
  std::mt19937 random(2000);
  std::vector<std::string> rows;
  for (int i = 0; i < 2000; ++i)
    rows.push_back("Row " + std::to_string(i) + ": " + Words(random, 24));
  engine->LockRenderer(__FILE__, __LINE__);
  engine->ResetCounters();
  int scroll = 0;
  for (auto _ : state) {
    engine->BeginRender();
    text->SetCurrentFont(kFonts[0]);
    const int first = scroll / 20;
    for (int i = 0; i <= 40; ++i) {
      const size_t row = static_cast<size_t>(first + i) % rows.size();
      text->AddQueueString(rows[row], 100, 100.0f + i * 20 - scroll % 20, 0xFFFFFFFF, 0,
                           LibTextEngine::ALIGN_LEFT);
    }
    text->ProcessTextQueue(-1);
    engine->EndRender();
    scroll += 2;
  }
  glFinish();
  ReportPerFrame(state, engine->GetCounters());
  engine->UnlockRenderer();
}
BENCHMARK(BM_TextScroll)->Unit(benchmark::kMicrosecond);

// One string queued for the first time: layout, rendering and the copy.
void BM_TextFirstRender(benchmark::State& state) {
  if (!OpenTextEngine()) {
    state.SkipWithError("no window: run through ./bench");
    return;
  }
  GEngine* engine = GEngine::GetEngine();
  LibTextEngineUTF8* text = GetTextEngine();
  engine->LockRenderer(__FILE__, __LINE__);
  text->SetCurrentFont(kFonts[0]);
  int64_t n = 0;
  for (auto _ : state) {
    text->AddQueueString("First sight of string " + std::to_string(n++), 100, 100, 0xFFFFFFFF, 0,
                         LibTextEngine::ALIGN_LEFT);
    if (n % 50 == 0) text->ProcessTextQueue(-1);
  }
  text->ProcessTextQueue(-1);
  glFinish();
  engine->UnlockRenderer();
}
BENCHMARK(BM_TextFirstRender)->Unit(benchmark::kMicrosecond);

}  // namespace
