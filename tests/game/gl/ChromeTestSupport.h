// What the chrome's window tests share: pictures the tests write as grids
// of distinct colours (so a slice showing the wrong cell, or an edge
// blended with its neighbour, shows in the pixels), a bitmap folder holding
// them under the names the widgets ask for, a frame drawn over a known
// background, and, for the pictures of screens, the game's own art and
// texts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DdsPictures.h"
#include "GTranslation.h"
#include "GUITestSupport.h"
#include "GUI_TextureCache.h"
#include "RendererLock.h"
#include "SmartTexture.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace chrometest {

using gltest::Pixel;

// The colour of cell k of a grid: no two cells of up to 32 share a red, a
// green or a blue value.
inline Pixel CellColour(int32_t k) {
  return Pixel{static_cast<uint8_t>(16 + k * 7), static_cast<uint8_t>((40 + k * 53) % 256),
               static_cast<uint8_t>(250 - k * 5), 255};
}

// A picture of columns x rows cells, each `cell` pixels square and of its
// own colour, cells counted row by row from the top left.
inline std::string GridDds(int32_t columns, int32_t rows, int32_t cell) {
  return testsupport::DdsPicture(columns * cell, rows * cell, [&](int32_t x, int32_t y) {
    const Pixel p = CellColour((y / cell) * columns + x / cell);
    return uint32_t{p.a} << 24 | uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b;
  });
}

// One colour all over.
inline std::string SolidDds(const Pixel& colour, int32_t side = 8) {
  return testsupport::DdsImage(side, side, colour.r, colour.g, colour.b, colour.a);
}

inline bool Near(const Pixel& a, const Pixel& b, int tolerance) {
  auto close = [&](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) <= tolerance; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

// A window test that draws a frame of its own over a known background.
class DrawingTest : public guitest::GUIWindowTest {
 protected:
  // One frame's drawing over a background of that colour word, inside the
  // renderer lock; the back buffer keeps it for reading.
  void DrawOver(uint32_t background, const std::function<void()>& draw) {
    gltest::ScopedRendererLock hold;
    engine_->BeginRender();
    engine_->ClearScreen(background);
    draw();
    engine_->EndRender();
  }

  // Loads the picture now, inside the renderer lock as the frame code
  // would, and keeps it loaded for the test: widgets made later find it.
  void Keep(const std::string& name) {
    gltest::ScopedRendererLock hold;
    kept_.emplace_back();
    kept_.back().SetTexture(name);
  }

  // The four shared textures, loaded as the renderer's start loads them.
  void Preload() {
    gltest::ScopedRendererLock hold;
    GUI_GetTextureCache()->Preload();
  }

  void TearDown() override {
    kept_.clear();
    GTranslation::Close();
    GUIWindowTest::TearDown();
  }

 private:
  std::vector<SmartTexture> kept_;
};

class ChromeTest : public DrawingTest {
 protected:
  void SetUp() override {
    GUIWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // The frames' pictures are 4 x 4 grids of 4-pixel cells; the close
    // cross's atlas is 8 x 4.
    for (const char* name : {"window_background.dds", "ui_general_textbutton.dds",
                             "19px_highlight.dds", "19px_grey.dds"})
      ASSERT_TRUE(WriteBitmap(name, GridDds(4, 4, 4)));
    ASSERT_TRUE(WriteBitmap("ui_atlas1.dds", GridDds(8, 4, 4)));
    engine_->AddBitmapDirectories(Bitmaps());
    Preload();
    Keep("ui_atlas1.dds");
  }

  std::string Bitmaps() const { return install_ / "data/bitmaps"; }
  bool WriteBitmap(const std::string& name, const std::string& bytes) const {
    return testsupport::WriteFile(Bitmaps() + "/" + name, bytes);
  }
};

// The game's own art and texts, for the pictures of screens left in the
// build's screens/ folder.
class ScreenTest : public DrawingTest {
 protected:
  void SetUp() override {
    GUIWindowTest::SetUp();
    if (HasFatalFailure()) return;
    engine_->AddBitmapDirectories(std::string(VELMORANT_BUILD_DATA) + "/bitmaps");
    ASSERT_TRUE(testsupport::WriteFile(
        install_ / "data/strings.ini",
        testsupport::ReadFile(std::string(VELMORANT_SOURCE_DIR) + "/data/strings.ini")));
    GTranslation::Close();
    Preload();
  }
};

}  // namespace chrometest
