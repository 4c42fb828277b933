// The built art on a real window: every picture of the build's data folder
// loads through the engine without a complaint, and the sheet of them all
// with their names (and a row of ministers' faces stacked from their layers
// and tinted as the portraits tint them) is written to screens/art-sheet.png
// in the build tree, for a person to look over.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "IniLoader.h"
#include "TestPaths.h"
#include "TextTestSupport.h"

namespace fs = std::filesystem;
using gltest::Pixel;

namespace {

const fs::path kData = VELMORANT_BUILD_DATA;

constexpr int32_t kCellW = 128;
constexpr int32_t kCellH = 128;
constexpr int32_t kPicture = 92;
constexpr int32_t kColumns = gltest::kWidth / kCellW;
constexpr int32_t kRows = gltest::kHeight / kCellH;
constexpr uint32_t kBackground = 0xFF2A2E36;
constexpr uint32_t kCellColour = 0xFF6B7380;

// The picture files under the bitmap folder, by name.
std::vector<std::string> PictureNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(kData / "bitmaps")) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".dds" || ext == ".jpg" || ext == ".png" || ext == ".bmp")
      names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The colours of one list of the portraits' colours file, as vertex colour
// words (red in the low byte).
std::vector<uint32_t> Colours(const char* section) {
  IniLoader ini;
  ini.LoadSection(section, (kData / "minister_colors.ini").string());
  std::vector<uint32_t> words;
  for (const auto& entry : ini.GetEntries()) {
    unsigned r = 0, g = 0, b = 0;
    if (std::sscanf(entry->key.c_str(), "%u,%u,%u", &r, &g, &b) == 3)
      words.push_back(0xFF000000u | (b << 16) | (g << 8) | r);
  }
  if (words.empty()) words.push_back(0xFFFFFFFF);
  return words;
}

// A name that may break after each underscore when it is wrapped.
std::string Breakable(const std::string& name) {
  std::string out;
  for (char c : name) {
    out += c;
    if (c == '_') out += "\xE2\x80\x8B";  // zero-width space
  }
  return out;
}

class ArtSheetTest : public texttest::TextEngineTest {
 protected:
  void SetUp() override {
    TextEngineTest::SetUp();
    engine_->AddBitmapDirectories((kData / "bitmaps").string());
    text_->SetCurrentFont("Sans 8");
  }

  // The picture fitted into the box, keeping its shape, centred.
  void DrawFitted(const std::string& name, float left, float top, float size, uint32_t colour,
                  bool mirror = false) {
    GEngine::ITexture* texture = engine_->GetTexture(name);
    float w = size, h = size;
    if (texture != nullptr) {
      const float tw = float(texture->GetWidth()), th = float(texture->GetHeight());
      if (tw > th) h = size * th / tw;
      if (th > tw) w = size * tw / th;
      texture->Release();
    }
    engine_->SetTextureByName(name);
    const float x = left + (size - w) / 2, y = top + (size - h) / 2;
    _D3DTLVERTEX corners[4];
    gltest::MakeQuad(corners, x, y, x + w, y + h, colour);
    if (mirror)
      for (_D3DTLVERTEX& corner : corners) corner.u = 1.0f - corner.u;
    engine_->DrawPrimitiveUP(GEngine::PT_TRIANGLESTRIP, 2, corners, sizeof(_D3DTLVERTEX));
  }

  void DrawCell(int32_t column, int32_t row, const std::string& label) {
    const float left = float(column * kCellW), top = float(row * kCellH);
    engine_->SetTexture(0, nullptr);
    gltest::DrawQuad(left + 4, top + 4, left + kCellW - 4, top + kPicture + 10, kCellColour);
    text_->AddWrappedString(Breakable(label), left + 2, top + kPicture + 10, kCellW - 4, 0xFFFFFFFF,
                            2, LibTextEngine::ALIGN_CENTRE);
  }

  // Draws a page and keeps its pixels under the sheet's earlier pages.
  void EndPage(std::vector<Pixel>* sheet) {
    text_->ProcessTextQueue(-1);
    engine_->FlushVB();
    std::vector<Pixel> page = gltest::ReadPixels(gltest::kWidth, gltest::kHeight);
    for (Pixel& p : page) p.a = 255;
    sheet->insert(sheet->end(), page.begin(), page.end());
  }

  void BeginPage() {
    engine_->ClearScreen(kBackground);
    engine_->SetNormalBlendMode();
  }

  // Ministers' faces made of their layers, each tinted from the colours
  // file as a new portrait is, every other one mirrored.
  void DrawFaces(int32_t row, bool female) {
    const std::vector<uint32_t> skins = Colours("skin"), darker = Colours("blackskin"),
                                hairs = Colours("hair"),
                                jackets = Colours(female ? "femalejacket" : "jacket"),
                                shirts = Colours("shirt"), ties = Colours("tie"),
                                eyes = Colours("eyes");
    const char letter = female ? 'f' : 'm';
    for (int32_t i = 0; i < kColumns; ++i) {
      const int n = i + 1;
      const int suit = female ? n : (n == 4 || n == 11 ? 1 : n);
      const int face = n;
      const int hair = female ? n : (n == 4 ? 4 : suit);
      const uint32_t skin =
          i % 3 == 2 ? darker[size_t(i) % darker.size()] : skins[size_t(i) % skins.size()];
      const uint32_t hairColour = hairs[size_t(i * 3) % hairs.size()];
      auto layer = [&](const char* part, int variety) {
        char name[64];
        std::snprintf(name, sizeof(name), "%c_%s_%d.dds", letter, part, variety);
        return std::string(name);
      };
      struct Layer {
        std::string name;
        uint32_t colour;
      };
      std::vector<Layer> layers;
      if (female) layers.push_back({layer("hairback", hair), hairColour});
      layers.push_back({layer("jacket", suit), jackets[size_t(i) % jackets.size()]});
      layers.push_back({layer("skin", suit), skin});
      layers.push_back({layer("shirt", suit), shirts[size_t(i) % shirts.size()]});
      layers.push_back({layer("tie", suit), female ? 0xFFFFFFFF : ties[size_t(i) % ties.size()]});
      layers.push_back({layer("face", face), skin});
      layers.push_back({layer("whites", face), 0xFFFFFFFF});
      layers.push_back({layer("eyes", face), eyes[size_t(i) % eyes.size()]});
      layers.push_back({layer("hair", hair), hairColour});
      if (i % 3 == 1) layers.push_back({layer("glasses", 1 + i % 4), 0xFFFFFFFF});
      if (female) layers.push_back({layer("earrings", 1 + i % 5), 0xFFFFFFFF});
      const float left = float(i * kCellW), top = float(row * kCellH);
      engine_->SetTexture(0, nullptr);
      gltest::DrawQuad(left + 4, top + 4, left + kCellW - 4, top + kCellH - 4, 0xFFC8C4C0);
      for (const Layer& l : layers)
        if (engine_->TextureFileExists(l.name))
          DrawFitted(l.name, left + 6, top + 6, kCellW - 12, l.colour, i % 2 == 1);
    }
  }
};

TEST_F(ArtSheetTest, EveryPictureLoadsAndTheSheetShowsThemAll) {
  const std::vector<std::string> names = PictureNames();
  ASSERT_FALSE(names.empty()) << "no pictures in " << kData;
  std::vector<Pixel> sheet;
  size_t next = 0;
  int32_t pages = 0;
  // The first page starts with two rows of faces.
  BeginPage();
  DrawFaces(0, false);
  DrawFaces(1, true);
  int32_t row = 2;
  while (next < names.size()) {
    for (; row < kRows && next < names.size(); ++row)
      for (int32_t column = 0; column < kColumns && next < names.size(); ++column, ++next) {
        const std::string& name = names[next];
        EXPECT_TRUE(engine_->TextureFileExists(name)) << name;
        DrawCell(column, row, name);
        DrawFitted(name, column * kCellW + (kCellW - kPicture) / 2.0f, row * kCellH + 9.0f,
                   kPicture, 0xFFFFFFFF);
      }
    EndPage(&sheet);
    ++pages;
    row = 0;
    if (next < names.size()) BeginPage();
  }
  // The engine found fault with none of them (a picture it cannot read
  // is drawn as a checkerboard and logged).
  EXPECT_EQ(ErrorLog().find("Failed to load texture"), std::string::npos) << ErrorLog();
  EXPECT_EQ(ErrorLog().find("Bad DDS"), std::string::npos) << ErrorLog();

  const fs::path screens = fs::path(VELMORANT_SCREENS_DIR);
  fs::create_directories(screens);
  const std::string png = (screens / "art-sheet.png").string();
  ASSERT_TRUE(gltest::WritePng(png, sheet, gltest::kWidth, gltest::kHeight * pages));
  std::printf("The art sheet (%zu pictures) is in %s\n", names.size(), png.c_str());
}

}  // namespace
