// The main menu's frame at 1920 x 1080 as a player sees it: the backdrop,
// the title art, the nine buttons with their labels, the version text and
// the credits line, the add-on bar read from an install folder listing
// three packages, and the pointer resting on a button so its tooltip shows.
// One iteration is the menu's input pass and its drawing, the GPU finished;
// the swap is left out.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "APP_Input.h"
#include "BenchWindow.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_Cursor.h"
#include "GUI_MainMenu.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"
#include "SmartTexture.h"
#include "TestPaths.h"
#include "TextEngineUTF8.h"

namespace {

// An install folder of its own, made the working folder while it lives: the
// game's texts and an add-on list of three packages, one installed.
class MenuInstall {
 public:
  MenuInstall() {
    char pattern[] = "/tmp/velmorant-menu-bench-XXXXXX";
    if (!mkdtemp(pattern)) return;
    folder_ = pattern;
    std::filesystem::create_directories(folder_ + "/data/installs");
    std::filesystem::copy_file(std::string(VELMORANT_DATA_DIR) + "/strings.ini",
                               folder_ + "/data/strings.ini");
    std::ofstream(folder_ + "/data/dlc.txt")
        << "[dlc]\n"
           "0 = coastal,The Coastal Provinces,dlc_coastal.dds,https://store.example/coastal,,0\n"
           "1 = senate,\"The Senate, Revised\",dlc_senate.dds,https://store.example/senate,,0\n"
           "2 = crisis,Years of Crisis,dlc_crisis.dds,https://store.example/crisis,,0\n";
    std::ofstream(folder_ + "/data/installs/senate.txt") << "installed\n";
    char here[4096];
    if (getcwd(here, sizeof(here))) previous_ = here;
    if (chdir(folder_.c_str()) != 0) folder_.clear();
  }
  ~MenuInstall() {
    if (!previous_.empty() && chdir(previous_.c_str()) != 0) return;
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  bool Ready() const { return !folder_.empty(); }

 private:
  std::string folder_;
  std::string previous_;
};

void BM_MainMenuFrame(benchmark::State& state) {
  MenuInstall install;
  if (!install.Ready()) {
    state.SkipWithError("no install folder");
    return;
  }
  if (!benchwindow::OpenWide(state)) return;
  GEngine* engine = GEngine::GetEngine();
  LibTextEngineUTF8* text = GetTextEngine();
  text->Initialise();
  text->SetMaxTextRenderDimensions(1920, 1080);
  engine->AddBitmapDirectories(std::string(VELMORANT_BUILD_DATA) + "/bitmaps");
  GTranslation::Close();
  GUI_MainMenu* menu = GUI_GetMainMenu();
  menu->Resize();
  menu->Activate();
  engine->UnlockRenderer();

  GetInput()->Initialise();
  GUI_MainMenuButton* rested = menu->Button(GUI_MainMenu::BUTTON_ACHIEVEMENTS);
  const bool pointed =
      guidrive::MoveMouse((rested->Rect.left + rested->Rect.right) / 2, rested->Rect.top + 40);
  auto frame = [&] {
    GetInput()->Process();
    GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_ARROW);
    engine->LockRenderer(__FILE__, __LINE__);
    menu->ProcessInput();
    engine->BeginRender();
    menu->Draw();
    engine->EndRender();
    glFinish();
    engine->UnlockRenderer();
  };
  for (int32_t i = 0; i < GUI_MainMenu::kTooltipDelay + 12; ++i) frame();
  if (!pointed || rested->PTooltip->Alpha <= 1.0f) {
    state.SkipWithError("the pointer could not rest on the button");
  } else {
    for (auto _ : state) frame();
    state.counters["tooltip"] = rested->PTooltip->Alpha > 1.0f ? 1 : 0;
  }
  engine->LockRenderer(__FILE__, __LINE__);
  menu->Deactivate();
  GUI_GetWindowManager()->Release();
  CLoadedTexture::ResetAll();
  text->Release();
  GTranslation::Close();
  benchwindow::CloseWide();
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
