// The interface on a busy screen at 1920 x 1080, the pointer resting on a
// button so its tooltip shows. BM_WindowDispatch: fifty windows filling
// their rectangles, each with ten buttons that have tooltips; one iteration
// is the window manager's input pass and drawing, the tooltips painted at
// the end of the frame, and a click on the button under the pointer.
// BM_WidgetFrame: the game's own chrome, ten shadowed dialogs with titles
// and forty framed panels holding 500 text buttons (labels cut to fit) and
// picture buttons; one iteration is the input pass, the drawing and the
// tooltips. The GPU is finished inside the timing; the swap is left out.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "APP_Input.h"
#include "BenchWindow.h"
#include "DDSWriter.h"
#include "GEngine.h"
#include "GUIDriver.h"
#include "GUI_ButtonList.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Dialog.h"
#include "GUI_TextureCache.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "GVertexBuffer.h"
#include "SmartTexture.h"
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

// The window made 1920 x 1080 with the batch buffer and the text engine
// started, inside the renderer lock; false (and the benchmark skipped) when
// it cannot be.
bool OpenWideScreen(benchmark::State& state) {
  if (!benchwindow::OpenWide(state)) return false;
  LibTextEngineUTF8* text = GetTextEngine();
  text->Initialise();
  text->SetMaxTextRenderDimensions(1920, 1080);
  return true;
}

// Every window gone, the text engine and the batch let go, the window back
// to 1024 x 768.
void CloseWideScreen() {
  GUI_GetWindowManager()->Release();
  GEngine::GetEngine()->LockRenderer(__FILE__, __LINE__);
  GetTextEngine()->Release();
  benchwindow::CloseWide();
}

// Rests the pointer on the button until its tooltip shows; false when it
// does not.
bool RestOn(const GUI_ButtonBase* button) {
  const bool pointed = guidrive::MoveMouse(button->Rect.left + 10, button->Rect.top + 10);
  guidrive::Frames(20);
  return pointed && button->PTooltip->Alpha > 1.0f;
}

// One timed frame of the interface: the input pass and the drawing with
// the tooltips last (and a click, when asked), the GPU finished; what the
// device did while drawing.
GEngine::Counters TimedFrame(bool click) {
  GEngine* engine = GEngine::GetEngine();
  GetInput()->Process();
  engine->LockRenderer(__FILE__, __LINE__);
  GUI_WindowManager* manager = GUI_GetWindowManager();
  manager->ProcessInput();
  engine->BeginRender();
  engine->ResetCounters();
  manager->Draw();
  GUI_Tooltip::DrawAll(false);
  const GEngine::Counters drawn = engine->GetCounters();
  if (click) manager->CheckClick();
  engine->EndRender();
  glFinish();
  engine->UnlockRenderer();
  return drawn;
}

void BM_WindowDispatch(benchmark::State& state) {
  if (!OpenWideScreen(state)) return;
  GEngine* engine = GEngine::GetEngine();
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
  if (!RestOn(rested)) {
    CloseWideScreen();
    state.SkipWithError("the pointer could not rest on the button");
    return;
  }

  int64_t draws = 0;
  for (auto _ : state) draws = TimedFrame(true).DrawCalls;
  state.counters["draws"] = static_cast<double>(draws);
  state.counters["tooltip"] = rested->PTooltip->Alpha > 1.0f ? 1 : 0;
  CloseWideScreen();
}
BENCHMARK(BM_WindowDispatch)->Unit(benchmark::kMicrosecond);

// --- BM_WidgetFrame ----------------------------------------------------------------

constexpr int32_t kDialogs = 10;
constexpr int32_t kWidgetsPerWindow = 10;

// A picture of 4 x 4 cells of its own colours, as the frames are cut from.
std::string GridPicture(uint8_t shade) {
  std::string pixels;
  for (int32_t i = 0; i < 16 * 16; ++i)
    pixels += {static_cast<char>(shade), static_cast<char>(200 - (i % 16) * 4),
               static_cast<char>(40 + (i / 16) * 8), static_cast<char>(255)};
  return ddswriter::Write(ddswriter::BGRA, 16, 16, 1, {pixels});
}

// The frames' and icons' pictures in a folder of their own, found by name.
class BenchPictures {
 public:
  BenchPictures() {
    char pattern[] = "/tmp/velmorant-bench-XXXXXX";
    if (!mkdtemp(pattern)) return;
    folder_ = pattern;
    for (const char* name : {"window_background.dds", "ui_general_textbutton.dds",
                             "19px_highlight.dds", "19px_grey.dds", "ui_atlas1.dds", "icon.dds"})
      std::ofstream(folder_ + "/" + name, std::ios::binary) << GridPicture(uint8_t(name[0] * 2));
  }
  ~BenchPictures() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
};

// A panel in the game's frame, its widgets over it.
class FramedPanel : public GUI_WindowBase {
 public:
  explicit FramedPanel(const RECT& r) {
    SetPosition(float(r.left), float(r.top), float(r.right), float(r.bottom));
    frame_.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
    AddToGUI();
  }
  void Draw() override {
    if (!BVisible) return;
    frame_.SetPosition(Rect, 16.0f, true);
    frame_.Draw();
    DrawButtons();
  }

 private:
  GUI_WindowBackground frame_;
};

// Five text buttons with labels too long for them and five picture
// buttons, in two rows.
void AddWidgets(GUI_WindowBase* window, int32_t index, std::vector<GUI_ButtonBase*>* made) {
  const RECT& r = window->Rect;
  for (int32_t w = 0; w < kWidgetsPerWindow; ++w) {
    GUI_ButtonBase* widget = nullptr;
    if (w < 5) {
      auto* button = new GUI_ButtonText("", Clicked, 0);
      button->SetRawText("Policy " + std::to_string(index * kWidgetsPerWindow + w) +
                         ": raise the duty on imported spirits");
      button->SetPosition(float(r.left + 8), float(r.top + 60 + w * 28), float(r.right - 8),
                          float(r.top + 84 + w * 28));
      widget = button;
    } else {
      auto* icon = new GUI_IconButton("icon.dds", Clicked, 0);
      icon->SetHighlightTexture("icon.dds");
      icon->SetAtlasUVs(16, w, w + 1);
      const float x = float(r.left + 8 + (w - 5) * 36);
      icon->SetPosition(x, float(r.bottom - 44), x + 32.0f, float(r.bottom - 12));
      widget = icon;
    }
    window->AddButton(widget);
    made->push_back(widget);
  }
}

void BM_WidgetFrame(benchmark::State& state) {
  BenchPictures pictures;
  if (pictures.Folder().empty()) {
    state.SkipWithError("no folder for the pictures");
    return;
  }
  if (!OpenWideScreen(state)) return;
  GEngine* engine = GEngine::GetEngine();
  engine->AddBitmapDirectories(pictures.Folder());
  GUI_GetTextureCache()->Preload();
  // Ten columns of five rows; the first row's windows are dialogs.
  std::vector<GUI_ButtonBase*> widgets;
  for (int32_t w = 0; w < kWindows; ++w) {
    const int32_t left = (w % 10) * 192, top = (w / 10) * 216;
    const RECT r = {left + 4, top + 4, left + 180, top + 204};
    GUI_WindowBase* window = nullptr;
    if (w < kDialogs) {
      auto* dialog = new GUI_Dialog(false);
      dialog->SetPosition(float(r.left), float(r.top), float(r.right), float(r.bottom));
      dialog->SetRawTitle("Cabinet meeting " + std::to_string(w));
      window = dialog;
    } else {
      window = new FramedPanel(r);
    }
    AddWidgets(window, w, &widgets);
  }
  GUI_ButtonBase* rested = widgets.back();
  rested->SetRawTooltip("What this button does, in a sentence or two of help text", 0);
  engine->UnlockRenderer();
  GetInput()->Initialise();
  if (!RestOn(rested)) {
    CloseWideScreen();
    state.SkipWithError("the pointer could not rest on the button");
    return;
  }

  int64_t draws = 0, binds = 0;
  for (auto _ : state) {
    const GEngine::Counters drawn = TimedFrame(false);
    draws = drawn.DrawCalls;
    binds = drawn.TextureBinds;
  }
  state.counters["draws"] = static_cast<double>(draws);
  state.counters["binds"] = static_cast<double>(binds);
  state.counters["widgets"] = static_cast<double>(widgets.size());
  state.counters["tooltip"] = rested->PTooltip->Alpha > 1.0f ? 1 : 0;
  CloseWideScreen();
  engine->LockRenderer(__FILE__, __LINE__);
  GUI_GetTextureCache()->Release();
  CLoadedTexture::ResetAll();
  engine->UnlockRenderer();
}
BENCHMARK(BM_WidgetFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
