// The achievements window at 1920 x 1080 as the achievements mode shows it:
// the menu backdrop, the panel with its title and progress, and a grid of
// 100 tiles (every other one locked, its picture through the grey effect)
// scrolled down one row, so five whole rows of three are drawn. One
// iteration is the mode's input pass and its drawing, the GPU finished;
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
#include "GUI_Achievements.h"
#include "GUI_Cursor.h"
#include "GUI_FrontEndModes.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_ShaderManager.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SmartTexture.h"
#include "TestPaths.h"
#include "TextEngineUTF8.h"

namespace {

constexpr int kTiles = 100;
// Pictures of the shipped achievements, taken in turn.
const char* const kPictures[] = {"ach_electoralsuccess.dds", "ach_landslide.dds",
                                 "ach_stability.dds",        "ach_boomtime.dds",
                                 "ach_safestreets.dds",      "ach_greenwave.dds"};

// An install folder of its own, made the working folder while it lives: the
// game's texts and a table of 100 achievements.
class AchievementsInstall {
 public:
  AchievementsInstall() {
    char pattern[] = "/tmp/velmorant-achievements-bench-XXXXXX";
    if (!mkdtemp(pattern)) return;
    folder_ = pattern;
    std::filesystem::create_directories(folder_ + "/data/simulation");
    std::filesystem::copy_file(std::string(VELMORANT_DATA_DIR) + "/strings.ini",
                               folder_ + "/data/strings.ini");
    std::ofstream table(folder_ + "/data/simulation/achievements.csv");
    table << "The bench's achievements.\n";
    for (int k = 0; k < kTiles; ++k) {
      const std::string n = std::to_string(k);
      table << "#,deed" << n << ",Deed number " << n << ","
            << kPictures[k % (sizeof(kPictures) / sizeof(kPictures[0]))]
            << ",Do the deed that carries the number " << n
            << " and keep at it for a year or two.,\"*\"\n";
    }
    table.close();
    char here[4096];
    if (getcwd(here, sizeof(here))) previous_ = here;
    if (chdir(folder_.c_str()) != 0) folder_.clear();
  }
  ~AchievementsInstall() {
    if (!previous_.empty() && chdir(previous_.c_str()) != 0) return;
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  bool Ready() const { return !folder_.empty(); }

 private:
  std::string folder_;
  std::string previous_;
};

void BM_AchievementsFrame(benchmark::State& state) {
  AchievementsInstall install;
  if (!install.Ready()) {
    state.SkipWithError("no install folder");
    return;
  }
  SIM_Achievements* achievements = SIM_GetAchievements();
  achievements->Release();
  achievements->Initialise();
  for (size_t k = 0; k < achievements->GetAchievements().size(); k += 2)
    achievements->GetAchievements()[k]->SetUnlocked(true);
  if (!benchwindow::OpenWide(state)) return;
  GEngine* engine = GEngine::GetEngine();
  benchwindow::StartGameDrawing();
  GTranslation::Close();
  GUI_GetShaderManager()->LoadShaders(std::string(VELMORANT_DATA_DIR) + "/shaders/*.fx");
  GUI_AchievementScreen* mode = GUI_GetAchievementsScreen();
  mode->Resize();
  GUI_Achievements::CreateScreen();
  GUI_Achievements* window = GUI_Achievements::PTheWindow;
  if (window) window->PScrollBar->ScrollDown();
  engine->UnlockRenderer();

  GetInput()->Initialise();
  // The pointer rests on the panel's title, away from the tiles.
  const bool pointed =
      window && guidrive::MoveMouse((window->PanelRect.left + window->PanelRect.right) / 2,
                                    window->PanelRect.top + 30);
  auto frame = [&] {
    GetInput()->Process();
    GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_ARROW);
    engine->LockRenderer(__FILE__, __LINE__);
    mode->ProcessInput();
    engine->BeginRender();
    mode->Draw();
    engine->EndRender();
    glFinish();
    engine->UnlockRenderer();
  };
  frame();
  if (!window || !pointed || window->Tiles.size() != kTiles || window->PScrollBar->ScrollPos != 1 ||
      window->Shown.size() != 15) {
    state.SkipWithError("the window does not show rows 2 to 6 of 100 tiles");
  } else {
    for (auto _ : state) frame();
    state.counters["tiles"] = static_cast<double>(window->Tiles.size());
    state.counters["shown"] = static_cast<double>(window->Shown.size());
  }
  engine->LockRenderer(__FILE__, __LINE__);
  GUI_Achievements::CloseScreen();
  GUI_GetShaderManager()->Release();
  benchwindow::CloseGameDrawing();
  achievements->Release();
}
BENCHMARK(BM_AchievementsFrame)->Unit(benchmark::kMillisecond);

}  // namespace
