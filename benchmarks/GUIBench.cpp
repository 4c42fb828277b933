// The interface's dispatch on a busy screen at 1920 x 1080: fifty windows
// filling their rectangles, each with ten buttons that have tooltips, the
// pointer resting on one of them so its tooltip shows. One iteration is what
// the window manager does in a frame (its input pass and its drawing), the
// tooltips painted at the end of the frame, and a click on the button under
// the pointer. The GPU is finished inside the timing; the swap is left out.
#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "APP_Input.h"
#include "BenchWindow.h"
#include "GEngine.h"
#include "GUIDriver.h"
#include "GUI_ButtonList.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "GVertexBuffer.h"
#include "TextEngineUTF8.h"

namespace {

constexpr int32_t kWindows = 50;
constexpr int32_t kButtonsPerWindow = 10;

// Four corners of a quad in the batch's order.
void Quad(_D3DTLVERTEX* v, const RECT& r, uint32_t colour) {
  const float xs[4] = {float(r.left), float(r.right), float(r.left), float(r.right)};
  const float ys[4] = {float(r.top), float(r.top), float(r.bottom), float(r.bottom)};
  for (int i = 0; i < 4; ++i) v[i] = {xs[i], ys[i], 0.0f, 1.0f, colour, 0.0f, 0.0f};
}

class BenchButton : public GUI_ButtonBase {
 public:
  BenchButton(const RECT& r, Callback callback) : GUI_ButtonBase(callback, 0) {
    SetPosition(float(r.left), float(r.top), float(r.right), float(r.bottom));
  }
  // Its face goes into the window's batch.
  void Draw() override {
    _D3DTLVERTEX v[4];
    Quad(v, Rect, HoverState ? 0xFF40C0FF : 0xFF806040);
    GVertexBuffer::GlobalVB.CopyIn(v, 4);
    GUI_ButtonBase::Draw();
  }
};

// A window whose body and buttons are sprites of one batch, flushed once.
class BenchWindow : public GUI_WindowBase {
 public:
  explicit BenchWindow(const RECT& r) {
    SetPosition(float(r.left), float(r.top), float(r.right), float(r.bottom));
    AddToGUI();
  }
  void Draw() override {
    if (!BVisible) return;
    GEngine::GetEngine()->SetTexture(0, nullptr);
    _D3DTLVERTEX v[4];
    Quad(v, Rect, 0xFF303030);
    GVertexBuffer::GlobalVB.CopyIn(v, 4);
    DrawButtons();
    GVertexBuffer::GlobalVB.DrawCopiedIn();
  }
};

void Clicked(uintptr_t) {}

void BM_WindowDispatch(benchmark::State& state) {
  if (!benchwindow::Open()) {
    state.SkipWithError("no window: run through ./bench");
    return;
  }
  GEngine* engine = GEngine::GetEngine();
  engine->LockRenderer(__FILE__, __LINE__);
  // The whole window on the screen, so the pointer can reach every button.
  SDL_SetWindowPosition(engine->GetWindow(), 0, 0);
  SDL_SetWindowSize(engine->GetWindow(), 1920, 1080);
  engine->NotifyResized();
  if (engine->GetWidth() != 1920 || engine->GetHeight() != 1080) {
    engine->UnlockRenderer();
    state.SkipWithError("the window could not be made 1920 x 1080");
    return;
  }
  GVertexBuffer::GlobalVB.Initialise(GVertexBuffer::kGlobalCapacity, true);
  LibTextEngineUTF8* text = GetTextEngine();
  text->Initialise();
  text->SetMaxTextRenderDimensions(1920, 1080);
  // Ten columns of five rows, each window with two rows of five buttons.
  BenchButton* rested = nullptr;
  for (int32_t w = 0; w < kWindows; ++w) {
    const int32_t left = (w % 10) * 192, top = (w / 10) * 216;
    auto* window = new BenchWindow({left + 2, top + 2, left + 190, top + 214});
    for (int32_t b = 0; b < kButtonsPerWindow; ++b) {
      const int32_t x = left + 8 + (b % 5) * 36, y = top + 20 + (b / 5) * 60;
      auto* button = new BenchButton({x, y, x + 32, y + 40}, Clicked);
      button->SetRawTooltip(("Button " + std::to_string(w * kButtonsPerWindow + b) +
                             ": what it does, in a sentence or two of help text")
                                .c_str(),
                            0);
      window->AddButton(button);
      if (w == kWindows - 1 && b == 0) rested = button;
    }
  }
  engine->UnlockRenderer();
  rested->BSilent = true;  // the sound player has benchmarks of its own
  GetInput()->Initialise();
  const bool pointed = guidrive::MoveMouse(rested->Rect.left + 10, rested->Rect.top + 10);
  guidrive::Frames(20);
  if (!pointed || rested->PTooltip->Alpha <= 1.0f) {
    GUI_GetWindowManager()->Release();
    state.SkipWithError("the pointer could not rest on the button");
  }

  int64_t draws = 0;
  for (auto _ : state) {
    GetInput()->Process();
    engine->LockRenderer(__FILE__, __LINE__);
    GUI_WindowManager* manager = GUI_GetWindowManager();
    manager->ProcessInput();
    engine->BeginRender();
    engine->ResetCounters();
    manager->Draw();
    GUI_Tooltip::DrawAll(false);
    draws = engine->GetCounters().DrawCalls;
    manager->CheckClick();
    engine->EndRender();
    glFinish();
    engine->UnlockRenderer();
  }
  state.counters["draws"] = static_cast<double>(draws);
  state.counters["tooltip"] = rested->PTooltip->Alpha > 1.0f ? 1 : 0;

  GUI_GetWindowManager()->Release();
  engine->LockRenderer(__FILE__, __LINE__);
  text->Release();
  GVertexBuffer::GlobalVB.Release();
  SDL_SetWindowSize(engine->GetWindow(), 1024, 768);
  engine->NotifyResized();
  engine->UnlockRenderer();
}
BENCHMARK(BM_WindowDispatch)->Unit(benchmark::kMicrosecond);

}  // namespace
