// Frames, the shared textures, the backdrop and the flag on a real window:
// each slice of a frame shows its own cell in exact colours, the middle
// stays clear without the centre, the shadow is translucent black below and
// right, a tint reaches all nine slices, and a frame costs one flush (two
// with its shadow); the cache loads its textures in order, the flag loads a
// picture once, and a worker may set the flag while the main thread resizes
// it. Pictures of frames, the backdrop and the flag go to screens/.
#include <atomic>
#include <string>
#include <vector>

#include "ChromeTestSupport.h"
#include "GUI_Dialog.h"
#include "GUI_GameBackground.h"
#include "GUI_TextureCache.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowManager.h"
#include "SmartTexture.h"
#include "Thread.h"

using chrometest::CellColour;
using chrometest::ChromeTest;
using chrometest::Near;
using chrometest::ScreenTest;
using gltest::Pixel;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBackground = 0xFF804020;  // (32, 64, 128)
const Pixel kBackgroundPixel{32, 64, 128, 255};

// The frame of the layout tests: slice edges x 100, 132, 268, 300 and
// y 100, 132, 168, 200.
const RECT kFrame = {100, 100, 300, 200};
const int32_t kX[4] = {100, 132, 268, 300};
const int32_t kY[4] = {100, 132, 168, 200};

// The pixels a slice covers at its corners and middle.
std::vector<std::pair<int32_t, int32_t>> SlicePoints(int32_t slice) {
  const int32_t row = slice / 3, column = slice % 3;
  const int32_t l = kX[column], r = kX[column + 1] - 1, t = kY[row], b = kY[row + 1] - 1;
  return {{l, t}, {r, t}, {l, b}, {r, b}, {(l + r) / 2, (t + b) / 2}};
}

}  // namespace

TEST_F(ChromeTest, EachSliceShowsItsCellInExactColours) {
  GUI_WindowBackground frame;
  frame.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
  frame.SetPosition(kFrame, 32.0f, true);
  DrawOver(kBackground, [&] { frame.Draw(); });
  for (int32_t slice = 0; slice < GUI_WindowBackground::kSliceCount; ++slice) {
    const Pixel want = CellColour(GUI_WindowBackground::kSliceCells[slice]);
    for (const auto& point : SlicePoints(slice)) {
      SCOPED_TRACE("slice " + std::to_string(slice) + " at " + std::to_string(point.first) + ", " +
                   std::to_string(point.second));
      EXPECT_EQ(At(point.first, point.second), want);
    }
  }
  EXPECT_EQ(At(99, 150), kBackgroundPixel) << "nothing left of the frame";
  EXPECT_EQ(At(300, 150), kBackgroundPixel) << "nothing right of it";
}

// Without its centre the frame's middle shows what lies below, and a frame
// narrower than two corners still draws its corners where they fall.
TEST_F(ChromeTest, WithoutTheCentreTheMiddleStaysClear) {
  GUI_WindowBackground frame;
  frame.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
  frame.SetPosition(kFrame, 32.0f, false);
  DrawOver(kBackground, [&] { frame.Draw(); });
  for (const auto& point : SlicePoints(GUI_WindowBackground::SLICE_CENTRE))
    EXPECT_EQ(At(point.first, point.second), kBackgroundPixel);
  EXPECT_EQ(At(133, 110), CellColour(1)) << "the top edge is still drawn";

  GUI_WindowBackground narrow;
  narrow.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
  narrow.SetPosition(RECT{400, 100, 440, 200}, 32.0f, true);
  DrawOver(kBackground, [&] { narrow.Draw(); });
  // The right corner (x 408 to 440) is drawn after the left one (400 to 432).
  EXPECT_EQ(At(402, 110), CellColour(0));
  EXPECT_EQ(At(420, 110), CellColour(3));
  EXPECT_EQ(At(420, 190), CellColour(15));
}

TEST_F(ChromeTest, TheShadowIsTranslucentBlackBelowAndRight) {
  GUI_WindowBackground frame;
  frame.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
  frame.AddShadow();
  frame.SetPosition(kFrame, 32.0f, true);
  DrawOver(kWhite, [&] { frame.Draw(); });
  // Black at alpha 160 over white leaves 95 of 255.
  const Pixel shade{95, 95, 95, 255};
  // clang-format off
  const struct { const char* what; int32_t x, y; bool shaded; } kPoints[] = {
    {"right of the frame",           304, 150, true },
    {"below the frame",              150, 204, true },
    {"the shadow's corner",          307, 207, true },
    {"past the shadow on the right", 308, 150, false},
    {"past the shadow below",        150, 208, false},
    {"left of its 8-pixel offset",   104, 204, false},
    {"above its 8-pixel offset",     304, 104, false},
  };
  // clang-format on
  for (const auto& p : kPoints) {
    SCOPED_TRACE(p.what);
    const Pixel seen = At(p.x, p.y);
    if (p.shaded) {
      EXPECT_TRUE(Near(seen, shade, 1)) << seen;
    } else {
      EXPECT_EQ(seen, (Pixel{255, 255, 255, 255}));
    }
  }
  EXPECT_EQ(At(150, 150), CellColour(5)) << "the frame lies above its shadow";
}

TEST_F(ChromeTest, ATintReachesAllNineSlices) {
  GUI_WindowBackground frame;
  frame.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
  frame.SetColor(LibColor{255, 0, 0, 255});
  frame.SetPosition(kFrame, 32.0f, true);
  DrawOver(kBackground, [&] { frame.Draw(); });
  for (int32_t slice = 0; slice < GUI_WindowBackground::kSliceCount; ++slice) {
    SCOPED_TRACE("slice " + std::to_string(slice));
    const auto point = SlicePoints(slice).back();
    const Pixel cell = CellColour(GUI_WindowBackground::kSliceCells[slice]);
    EXPECT_EQ(At(point.first, point.second), (Pixel{cell.r, 0, 0, 255}));
  }
}

// One texture for the whole frame and one flush of the batch; the shadow
// adds its own flush, with its softer lookup given to the same texture.
TEST_F(ChromeTest, AFrameCostsOneFlushAndItsShadowAnother) {
  GUI_WindowBackground plain, shadowed;
  for (GUI_WindowBackground* frame : {&plain, &shadowed}) {
    frame->SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
    frame->SetPosition(kFrame, 32.0f, true);
  }
  shadowed.AddShadow();
  shadowed.SetPosition(RECT{400, 100, 900, 600}, 32.0f, true);
  // What drawing the frame costs, with no texture bound before it.
  GEngine::Counters plainCost, shadowedCost;
  const auto cost = [&](GUI_WindowBackground& frame) {
    engine_->SetTexture(0, nullptr);
    engine_->ResetCounters();
    frame.Draw();
    return engine_->GetCounters();
  };
  DrawOver(kBackground, [&] {
    plainCost = cost(plain);
    shadowedCost = cost(shadowed);
  });
  EXPECT_EQ(plainCost.DrawCalls, 1);
  EXPECT_EQ(plainCost.TextureBinds, 1);
  EXPECT_EQ(shadowedCost.DrawCalls, 2);
  // GL gives a texture its level-of-detail bias and filter through a bind:
  // the same texture is bound for the shadow and again for the frame.
  EXPECT_EQ(shadowedCost.TextureBinds, 2);
}

// The dialogs' frame is loaded first: the cache's textures stand in the
// named list in the order they were loaded.
TEST_F(ChromeTest, TheCacheLoadsTheDialogFrameFirst) {
  CLoadedTexture::ResetAll();
  GUI_TextureCache* cache = GUI_GetTextureCache();
  {
    gltest::ScopedRendererLock hold;
    cache->Preload();
  }
  std::vector<std::string> names;
  for (const CLoadedTexture* entry : CLoadedTexture::All) names.push_back(entry->TextureName);
  EXPECT_EQ(names, (std::vector<std::string>{"window_background.dds", "19px_highlight.dds",
                                             "19px_grey.dds", "ui_general_textbutton.dds"}));
  for (const SmartTexture& texture : cache->Textures) EXPECT_NE(texture.GetTexture(), nullptr);
  // A frame of the cache's id shares the cache's entry.
  GUI_WindowBackground frame;
  frame.SetTexture(GUI_TextureCache::TEXTURE_TEXTBUTTON);
  EXPECT_EQ(frame.Texture.PEntry, cache->Textures[GUI_TextureCache::TEXTURE_TEXTBUTTON].PEntry);
}

TEST_F(ChromeTest, TheFlagLoadsAPictureOnceAndCoversTheWidth) {
  ASSERT_TRUE(WriteBitmap("flag_a.dds", chrometest::SolidDds(Pixel{200, 30, 30, 255})));
  ASSERT_TRUE(WriteBitmap("flag_b.dds", chrometest::SolidDds(Pixel{30, 30, 200, 255})));
  GUI_Flag* flag = GUI_GetFlag();
  auto loaded = [&] { return engine_->GetCounters().LiveTextures; };
  const int64_t before = loaded();
  flag->SetFlag("flag_a.dds");
  EXPECT_EQ(loaded(), before + 1);
  flag->SetFlag("flag_a.dds");
  EXPECT_EQ(loaded(), before + 1) << "the flag shown is not loaded again";
  flag->SetFlag("flag_b.dds");
  EXPECT_EQ(loaded(), before + 2);

  // 1024 wide on a 1024 x 768 screen, centred: the top and bottom lie off
  // the screen.
  EXPECT_FLOAT_EQ(flag->Verts[BaseSprite::TOP_LEFT].x, 0.0f);
  EXPECT_FLOAT_EQ(flag->Verts[BaseSprite::TOP_LEFT].y, 384.0f - 512.0f);
  EXPECT_FLOAT_EQ(flag->Verts[BaseSprite::BOTTOM_RIGHT].x, 1024.0f);
  EXPECT_FLOAT_EQ(flag->Verts[BaseSprite::BOTTOM_RIGHT].y, 384.0f + 512.0f);
  DrawOver(kBackground, [&] { flag->Draw(); });
  EXPECT_EQ(At(10, 10), (Pixel{30, 30, 200, 255}));
  EXPECT_EQ(At(1013, 757), (Pixel{30, 30, 200, 255}));
}

// A load sets the flag on the worker while the main thread may resize it
// between frames: both touch the flag inside the renderer lock.
TEST_F(ChromeTest, AWorkerSetsTheFlagWhileTheMainThreadResizesIt) {
  ASSERT_TRUE(WriteBitmap("flag_a.dds", chrometest::SolidDds(Pixel{200, 30, 30, 255})));
  ASSERT_TRUE(WriteBitmap("flag_b.dds", chrometest::SolidDds(Pixel{30, 30, 200, 255})));
  GUI_Flag* flag = GUI_GetFlag();
  std::atomic<bool> done{false};
  // A thread of the game's kind, as the load job's worker is.
  Thread worker(
      "load",
      [](void* data) {
        for (int i = 0; i < 200; ++i) GUI_GetFlag()->SetFlag(i % 2 ? "flag_b.dds" : "flag_a.dds");
        static_cast<std::atomic<bool>*>(data)->store(true);
        return 0;
      },
      &done);
  ASSERT_TRUE(worker.HasThread());
  int resizes = 0;
  while (!done) {
    gltest::ScopedRendererLock hold;
    flag->Resize();
    GUI_GetGameBackground()->Resize();
    ++resizes;
  }
  worker.Wait();
  EXPECT_GT(resizes, 0);
  EXPECT_EQ(flag->Texture.GetTextureName(), "flag_b.dds");
  EXPECT_FLOAT_EQ(flag->Verts[BaseSprite::BOTTOM_RIGHT].x, 1024.0f);
}

TEST_F(ScreenTest, PictureOfFrames) {
  std::vector<GUI_WindowBackground> frames(4);
  const RECT rects[4] = {
      {40, 40, 480, 330}, {540, 40, 980, 330}, {40, 400, 480, 720}, {540, 420, 760, 470}};
  for (int i = 0; i < 4; ++i) {
    frames[i].SetTexture(i == 3 ? GUI_TextureCache::TEXTURE_TEXTBUTTON
                                : GUI_TextureCache::TEXTURE_WINDOW);
    if (i < 2) frames[i].AddShadow();
    frames[i].SetPosition(rects[i], i == 3 ? 8.0f : 32.0f, i != 2);
  }
  frames[1].SetColor(LibColor{149, 206, 255, 255});
  DrawOver(0xFF6A5A4A, [&] {
    for (GUI_WindowBackground& frame : frames) frame.Draw();
  });
  EXPECT_TRUE(SaveScreen("gui-frames"));
}

// The backdrop on the left half of the picture, the flag on the right.
TEST_F(ScreenTest, PictureOfBackdropAndFlag) {
  std::vector<Pixel> left, right;
  GUI_GetFlag()->SetFlag("flag_ostreval.png");
  DrawOver(kBackground, [&] { GUI_GetGameBackground()->Draw(); });
  left = Screen();
  EXPECT_FALSE(At(512, 384) == kBackgroundPixel) << "the backdrop covers the screen";
  DrawOver(kBackground, [&] { GUI_GetFlag()->Draw(); });
  right = Screen();
  EXPECT_FALSE(At(512, 384) == kBackgroundPixel) << "the flag covers the screen";
  std::vector<Pixel> picture(left.size());
  for (int32_t y = 0; y < gltest::kHeight; ++y)
    for (int32_t x = 0; x < gltest::kWidth; ++x) {
      const size_t i = static_cast<size_t>(y) * gltest::kWidth + x;
      picture[i] = x < gltest::kWidth / 2 ? left[i] : right[i];
      picture[i].a = 255;
    }
  EXPECT_TRUE(SavePicture("gui-backdrop", picture));
}
