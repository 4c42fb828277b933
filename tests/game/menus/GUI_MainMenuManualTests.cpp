// The manual the main menu's button opens. The button hands the desktop's
// opener the install folder's manual, the install folder being the game
// executable's own; the build lays the manual out there, beside the game.
// Its name says nothing of what it is, so the opener must recognise it by
// its first bytes: it is a whole PDF, and it is the manual of this game,
// with an outline entry for every section of its text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GUI_MainMenu.h"
#include "TestPaths.h"

namespace {

// The game as the build makes it; only this unit is told where.
const char kGame[] = VELMORANT_GAME_EXECUTABLE;

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The section headings of the manual's text, "## " lines.
std::vector<std::string> Sections() {
  std::ifstream in(std::string(VELMORANT_SOURCE_DIR) + "/docs/manual.txt");
  std::vector<std::string> sections;
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, 3, "## ") == 0) sections.push_back(line.substr(3));
  return sections;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST(GUI_MainMenuManual, LiesInTheGamesInstallFolderAsAWholePdf) {
  const std::filesystem::path game(kGame);
  ASSERT_TRUE(std::filesystem::is_regular_file(game)) << kGame;
  const std::string manual = (game.parent_path() / GUI_MainMenu::kManual).string();
  ASSERT_TRUE(std::filesystem::is_regular_file(manual)) << "no manual at " << manual;

  const std::string pdf = ReadWhole(manual);
  // What the opener sniffs, and what a reader needs to find the rest.
  EXPECT_EQ(pdf.compare(0, 7, "%PDF-1."), 0) << pdf.substr(0, 16);
  const size_t end = pdf.find_last_not_of("\r\n");
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(pdf.compare(end + 1 >= 5 ? end + 1 - 5 : 0, 5, "%%EOF"), 0) << "the file is cut short";
  EXPECT_NE(pdf.find("startxref"), std::string::npos);
  EXPECT_NE(pdf.find("/Title (Velmorant 3"), std::string::npos) << "not this game's manual";

  // A section per outline entry; the pages hold them all.
  const std::vector<std::string> sections = Sections();
  ASSERT_FALSE(sections.empty()) << "docs/manual.txt has no section";
  for (const std::string& section : sections)
    EXPECT_NE(pdf.find("/Title (" + section + ")"), std::string::npos)
        << "the manual has no section \"" << section << "\"";
  EXPECT_GE(Count(pdf, "/Type /Page ") + Count(pdf, "/Type /Page\n"), 2u);
}

}  // namespace
