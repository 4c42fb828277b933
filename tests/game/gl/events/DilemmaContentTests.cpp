// Every shipped dilemma laid out in its dialog at 1024 x 768 with the real
// fonts: the dialog is never shortened, so a dilemma taller than the
// screen would hide its last options, and one without options could only
// be closed, keeping the turn waiting for good. The check names the file,
// so content added later is held to it too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../ChromeTestSupport.h"
#include "GEngine.h"
#include "GUI_Dilemma.h"
#include "GUI_WindowManager.h"
#include "SIM_Dilemma.h"
#include "SIM_Names.h"
#include "TestPaths.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FilesIn(const fs::path& folder, const std::string& extension) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == extension) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

using DilemmaContentTest = chrometest::ScreenTest;

// Option texts take their people's names from the mission's list, so each
// dilemma is laid out with every shipped mission's names.
TEST_F(DilemmaContentTest, EveryShippedDilemmaFitsTheSmallestScreenAndHasAnOption) {
  const fs::path data = fs::path(VELMORANT_SOURCE_DIR) / "data";
  const std::vector<std::string> dilemmas = FilesIn(data / "simulation/dilemmas", ".txt");
  const std::vector<std::string> names = FilesIn(data / "names", ".ini");
  ASSERT_FALSE(dilemmas.empty());
  ASSERT_FALSE(names.empty());
  const int32_t screen = GEngine::GetEngine()->GetHeight();
  ASSERT_EQ(screen, 768);
  for (const std::string& namesFile : names) {
    SIM_GetNames()->LoadNames(namesFile);
    for (const std::string& file : dilemmas) {
      auto dilemma = std::make_unique<SIM_Dilemma>();
      dilemma->Initialise(file);
      EXPECT_FALSE(dilemma->GetOptions().empty()) << file << " has no option";
      GUI_Dilemma::Create(dilemma.get());
      const GUI_Dilemma* dialog = GUI_Dilemma::PTheWindow;
      ASSERT_NE(dialog, nullptr);
      // A text engine that measured nothing would pass every file.
      ASSERT_GT(dialog->Height, 102 + 60 * static_cast<int32_t>(dialog->Options.size()))
          << file << ": its texts were not measured";
      EXPECT_LE(dialog->Height, screen)
          << file << " is " << dialog->Height << " px tall with the names of " << namesFile;
      GUI_Dilemma::Close();
    }
  }
}

}  // namespace
