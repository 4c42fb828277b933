// The map icons in a real window, on the shipped country's first mission
// (seed 1, a new game through the game flow): the registry draws their
// discs, their pictures from the cache, which holds every picture at the
// icon's own place, and the ring of the lit one; the hover test lights an
// icon on the 51st resting frame and fades the rest; a click reaches the
// icon's window; and with the cache's texture gone nothing is drawn from
// it. The lit state is left in screens/icons.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../main/MapTestSupport.h"
#include "../ChromeTestSupport.h"
#include "APP_Input.h"
#include "GDebugEngine.h"
#include "GEngineOpenGL.h"
#include "GRandom.h"
#include "GUIDriver.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "PlatformCore.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

using gltest::Pixel;

// The icons' side and the row they stand in.
constexpr int32_t kSide = 96;
constexpr int32_t kGap = 40;
constexpr int32_t kTop = 300;
// From the centre to a point of the disc outside the ring (the disc's
// radius is about 56, the ring's about 48).
constexpr int32_t kRimDistance = 52;
// Frames of 16 ms on the test's clock.
constexpr double kFrameMs = 16.0;

// The main screen's answer to a click: the windows first, then the icons.
// The windows the icons ask for through the opener table are written down.
class MapHost : public GUI_Host {
 public:
  bool CheckClick() override {
    if (GUI_Host::CheckClick()) return true;
    return GUI_GetIconManager()->CheckClick();
  }
  std::vector<std::string> opened;
  maptest::OpenerLog openers{&opened};
};

// Dark enough to be a picture tinted on its disc, which no disc colour is.
bool IsInk(const Pixel& p) { return p.r < 70 && p.g < 70 && p.b < 70; }

class MapIconsTest : public chrometest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (HasFatalFailure()) return;
    MakeCache();
    root_.emplace(VELMORANT_SOURCE_DIR);
    game_ = std::make_unique<headless::HeadlessGame>();
    game_->Settings().userFolder = user_.Path();
    game_->Settings().options["OPTIONS_RANDOMSTART"] = 0.0f;
    headless::GameSetup setup;
    setup.mission = "ostreval";
    ASSERT_TRUE(game_->NewGame(setup));
    GUI_SetHost(&host_);
    SetClockSource(&clock_);
    ASSERT_TRUE(GUI_GetIconManager()->All.empty());
    MakeIcons();
  }

  void TearDown() override {
    icons_.clear();
    SetClockSource(nullptr);
    GUI_SetHost(nullptr);
    GUI_GetFeatureManager()->EnableAll();
    game_.reset();
    root_.reset();
    EXPECT_TRUE(GUI_GetIconManager()->All.empty());
    ScreenTest::TearDown();
  }

  // The cache as the shell makes it: screen-sized by the targets' rule.
  void MakeCache() {
    gltest::ScopedRendererLock hold;
    engine_->CreateRenderTarget(GEngine::GetRenderTargetDimension(gltest::kWidth),
                                GEngine::GetRenderTargetDimension(gltest::kHeight),
                                GUI_IconManager::kCacheTarget, true);
  }

  // Two policies, a statistic, a good and a bad situation, in a row; the
  // registry is told to build its cache at the next frame, as a re-layout
  // tells it.
  void MakeIcons() {
    gltest::ScopedRendererLock hold;
    const std::vector<SIM_Policy*>& policies = SIM_GetPolicyManager()->GetPolicies();
    ASSERT_GE(policies.size(), 2u);
    icons_.push_back(std::make_unique<GUI_PolicyIcon>(policies[0]));
    icons_.push_back(std::make_unique<GUI_PolicyIcon>(policies[1]));
    icons_.push_back(
        std::make_unique<GUI_SimValueIcon>(SIM_GetSimValueManager()->GetSimValues().front()));
    SIM_Situation* good = nullptr;
    SIM_Situation* bad = nullptr;
    for (SIM_Situation* situation : SIM_GetSituationsManager()->GetSituations()) {
      if (situation->IsGood() && !good) good = situation;
      if (!situation->IsGood() && !bad) bad = situation;
    }
    ASSERT_TRUE(good && bad);
    icons_.push_back(std::make_unique<GUI_SituationIcon>(good));
    icons_.push_back(std::make_unique<GUI_SituationIcon>(bad));
    const int32_t width = static_cast<int32_t>(icons_.size()) * (kSide + kGap) - kGap;
    int32_t left = (gltest::kWidth - width) / 2;
    for (auto& icon : icons_) {
      icon->SetPosition(static_cast<float>(left), static_cast<float>(kTop),
                        static_cast<float>(left + kSide), static_cast<float>(kTop + kSide));
      left += kSide + kGap;
    }
    GUI_GetIconManager()->BIconsCached = false;
  }

  // A frame of the map: the registry over a light background, every
  // tooltip painted, as the main screen does; the lines' touch of an icon
  // comes first when asked for.
  void MapFrame(GUI_IconBase* touched = nullptr) {
    clock_.AdvanceMs(kFrameMs);
    guidrive::FrameOptions options;
    options.DrawScreen = [this, touched] {
      engine_->ClearScreen(0xFFE8E4DC);
      if (touched) touched->Touch();
      GUI_GetIconManager()->Draw();
    };
    options.AllTooltips = true;
    guidrive::Frame(options);
  }

  // Assertion reports in the error log naming the text.
  int32_t Reports(const std::string& text) const {
    const std::string errors = ErrorLog();
    int32_t count = 0;
    for (size_t at = errors.find("-- " + text); at != std::string::npos;
         at = errors.find("-- " + text, at + 1))
      ++count;
    return count;
  }

  static POINT Centre(const GUI_IconBase& icon) {
    return {(icon.Rect.left + icon.Rect.right) / 2, (icon.Rect.top + icon.Rect.bottom) / 2};
  }

  // Pixels of ink inside the icon's picture box, and on its disc's rim
  // between the picture box and the disc's edge.
  struct Ink {
    int32_t picture = 0, rim = 0;
  };
  Ink InkOf(const std::vector<Pixel>& screen, const GUI_IconBase& icon) const {
    Ink ink;
    const POINT c = Centre(icon);
    const int32_t half = static_cast<int32_t>(kSide * GUI_IconBase::kPictureScale / 2);
    for (int32_t y = icon.Rect.top; y < icon.Rect.bottom; ++y)
      for (int32_t x = icon.Rect.left; x < icon.Rect.right; ++x) {
        if (!IsInk(screen[static_cast<size_t>(y * gltest::kWidth + x)])) continue;
        if (std::abs(x - c.x) <= half && std::abs(y - c.y) <= half)
          ++ink.picture;
        else
          ++ink.rim;
      }
    return ink;
  }

  testsupport::TempDir user_;
  std::optional<testsupport::ScopedWorkingDir> root_;
  std::unique_ptr<headless::HeadlessGame> game_;
  MapHost host_;
  testsupport::HandClock clock_;
  std::vector<std::unique_ptr<GUI_IconBase>> icons_;
};

TEST_F(MapIconsTest, EachPictureIsDrawnFromTheCacheAtItsOwnIcon) {
  // A voter group's strip is in the registry but never in the cache: given
  // a picture, it still draws none from there.
  std::unique_ptr<GUI_IconBase> strip;
  {
    gltest::ScopedRendererLock hold;
    strip = std::make_unique<GUI_IconBase>();
    strip->SetNeuron(SIM_GetVoterManager()->GetVoterType(0));
    strip->Picture.SetTexture(icons_[0]->Picture.Texture.GetTextureName());
    strip->SetPosition(static_cast<float>(icons_[0]->Rect.left), 100.0f,
                       static_cast<float>(icons_[0]->Rect.right), 100.0f + kSide);
  }
  // Drawing the map, cache and all, draws nothing from the simulation's
  // random table nor from the C library's generator.
  const int32_t position = GRandom::GetSimulationPosition();
  srand(7);
  MapFrame();
  const int next = rand();
  srand(7);
  EXPECT_EQ(next, rand());
  EXPECT_EQ(GRandom::GetSimulationPosition(), position);
  EXPECT_TRUE(GUI_GetIconManager()->BIconsCached);
  const std::vector<Pixel> screen = Screen();
  ASSERT_TRUE(SavePicture("icons-shown", screen));
  EXPECT_EQ(InkOf(screen, *strip).picture, 0);
  for (const auto& icon : icons_) {
    SCOPED_TRACE(icon->PNeuron->GetName());
    const Ink ink = InkOf(screen, *icon);
    // Each picture shows on its own disc, and only inside its box: a cache
    // turned over or shifted would put it elsewhere or nowhere.
    EXPECT_GT(ink.picture, kSide * kSide / 40);
    EXPECT_EQ(ink.rim, 0);
    // The disc around it wears the kind's gradient.
    const POINT c = Centre(*icon);
    const Pixel top = At(c.x, icon->Rect.top + 2);
    EXPECT_TRUE(chrometest::Near(
        top,
        Pixel{static_cast<uint8_t>(icon->BaseTop.r), static_cast<uint8_t>(icon->BaseTop.g),
              static_cast<uint8_t>(icon->BaseTop.b), 255},
        40))
        << top;
  }
  // Between the icons the background shows.
  EXPECT_TRUE(chrometest::Near(At(icons_[0]->Rect.right + kGap / 2, kTop + kSide / 2),
                               Pixel{0xDC, 0xE4, 0xE8, 255}, 2));
}

TEST_F(MapIconsTest, RestingOnAnIconLightsItOnThe51stFrameAndFadesTheRest) {
  MapFrame();
  GUI_IconBase* hovered = icons_[2].get();
  const POINT c = Centre(*hovered);
  ASSERT_TRUE(guidrive::MoveMouse(c.x, c.y));
  // Frames until the icon lights; the rest counter then stands at 51.
  int32_t frames = 0;
  while (!hovered->BHighlighted && frames < 200) {
    MapFrame();
    ++frames;
    if (GetInput()->RestCount <= GUI_IconBase::kHoverRestFrames) {
      ASSERT_FALSE(hovered->BHighlighted) << "rest " << GetInput()->RestCount;
      ASSERT_EQ(GUI_GetIconManager()->FadeMode, GUI_IconManager::FADE_SHOWN);
    }
  }
  ASSERT_TRUE(hovered->BHighlighted);
  EXPECT_EQ(GetInput()->RestCount, GUI_IconBase::kHoverRestFrames + 1);
  EXPECT_EQ(GUI_GetCursor()->GetCursorStyle(), GUI_Cursor::CURSOR_HAND);
  EXPECT_EQ(GUI_GetIconManager()->FadeMode, GUI_IconManager::FADE_OUT);

  // Half a second on, the others stand half faded; the lit one, ringed in
  // the hover colour with its name below, at full strength.
  for (int i = 0; i < 31; ++i) MapFrame(hovered);
  EXPECT_NEAR(GUI_GetIconManager()->Fade, 0.5f, 0.02f);
  const std::vector<Pixel> screen = Screen();
  ASSERT_TRUE(SavePicture("icons", screen));
  // The ring stands just outside the disc's picture, in the hover blue.
  int32_t ring = 0;
  for (int32_t x = hovered->Rect.left - 4; x < c.x; ++x)
    if (chrometest::Near(screen[static_cast<size_t>(c.y * gltest::kWidth + x)],
                         Pixel{48, 128, 180, 255}, 30))
      ++ring;
  EXPECT_GT(ring, 0);
  // The lit disc at full strength, a faded one blended half into the
  // background.
  // Outside the ring, on the disc's rim.
  const Pixel lit = At(c.x, c.y - kRimDistance);
  EXPECT_TRUE(chrometest::Near(lit, Pixel{94, 193, 255, 255}, 30)) << lit;
  const GUI_IconBase* faded = icons_[0].get();
  const Pixel half = At(Centre(*faded).x, Centre(*faded).y - kRimDistance);
  EXPECT_TRUE(chrometest::Near(half, Pixel{0xEE, 0xF2, 0xF4, 255}, 12)) << half;
  // Its name is the only tooltip, centred under the icon, its top an
  // eighth of the icon above the icon's bottom edge.
  EXPECT_EQ(hovered->PTooltip->Lines, std::vector<std::string>{hovered->PNeuron->GetGUIName()});
  const RECT& name = hovered->PTooltip->Rect;
  EXPECT_NEAR((name.left + name.right) / 2, c.x, 1);
  EXPECT_EQ(name.top, hovered->Rect.bottom - kSide / 8);
  EXPECT_GT(hovered->PTooltip->Alpha, 0.0f);
  EXPECT_EQ(icons_[0]->PTooltip->Alpha, 0.0f);

  // The mouse leaves: the fade turns back from where it was.
  ASSERT_TRUE(guidrive::MoveMouse(10, 10));
  MapFrame();
  MapFrame();
  EXPECT_EQ(GUI_GetIconManager()->FadeMode, GUI_IconManager::FADE_IN);
  EXPECT_FALSE(hovered->BHighlighted);
}

TEST_F(MapIconsTest, AClickOnAnIconOpensItsWindowAndAWindowAboveItKeepsTheClick) {
  MapFrame();
  const auto& policy = icons_[0];
  const POINT c = Centre(*policy);
  ASSERT_TRUE(guidrive::MoveMouse(c.x, c.y));
  MapFrame();
  guidrive::Click();
  EXPECT_EQ(host_.opened,
            std::vector<std::string>{
                "policy:" + static_cast<GUI_PolicyIcon*>(policy.get())->PPolicy->GetName()});

  // Between the discs: nothing.
  host_.opened.clear();
  ASSERT_TRUE(guidrive::MoveMouse(policy->Rect.right + kGap / 2, c.y));
  MapFrame();
  guidrive::Click();
  EXPECT_TRUE(host_.opened.empty());

  // A window over the icon takes the click and the hover.
  const GUI_IconBase* situation = icons_[4].get();
  const POINT s = Centre(*situation);
  // The window manager owns it from now on.
  new guitest::TestWindow("cover", {s.x - 60, s.y - 60, s.x + 60, s.y + 60}, guitest::kWhite);
  ASSERT_TRUE(guidrive::MoveMouse(s.x, s.y));
  for (int i = 0; i < 60; ++i) MapFrame();
  EXPECT_FALSE(situation->BHighlighted);
  guidrive::Click();
  EXPECT_TRUE(host_.opened.empty());
}

TEST_F(MapIconsTest, WithTheCacheTextureGoneTheDiscsDrawButNoPictures) {
  {
    gltest::ScopedRendererLock hold;
    engine_->ReleaseTexture(GUI_IconManager::kCacheTarget);
  }
  MapFrame();
  EXPECT_TRUE(GUI_GetIconManager()->BIconsCached);
  EXPECT_EQ(Reports("ptex"), 1) << ErrorLog();
  std::vector<Pixel> screen = Screen();
  for (const auto& icon : icons_) {
    SCOPED_TRACE(icon->PNeuron->GetName());
    EXPECT_EQ(InkOf(screen, *icon).picture, 0);
    const POINT c = Centre(*icon);
    EXPECT_FALSE(chrometest::Near(At(c.x, c.y), Pixel{0xDC, 0xE4, 0xE8, 255}, 2));
  }
  // Reported once: the next frame tries nothing until a re-layout asks.
  MapFrame();
  EXPECT_EQ(Reports("ptex"), 1);

  // Made again (as after a resize) and asked for, the pictures are back.
  MakeCache();
  GUI_GetIconManager()->BIconsCached = false;
  MapFrame();
  screen = Screen();
  for (const auto& icon : icons_) EXPECT_GT(InkOf(screen, *icon).picture, 0);
}

// While a pass redraws chosen elements over a dimmed screen, each icon
// draws its own picture at once, in its tint, and nothing is batched.
TEST_F(MapIconsTest, DrawnAtOnceEachIconDrawsItsOwnPicture) {
  MapFrame();
  GUI_IconManager* registry = GUI_GetIconManager();
  registry->SetDrawAtOnce(true);
  guidrive::FrameOptions options;
  options.DrawScreen = [this, registry] {
    engine_->ClearScreen(0xFFE8E4DC);
    for (auto& icon : icons_) icon->Draw();
    EXPECT_TRUE(registry->BaseBatch.Sprites.empty());
  };
  guidrive::Frame(options);
  registry->SetDrawAtOnce(false);
  const std::vector<Pixel> screen = Screen();
  for (const auto& icon : icons_) {
    SCOPED_TRACE(icon->PNeuron->GetName());
    const Ink ink = InkOf(screen, *icon);
    EXPECT_GT(ink.picture, kSide * kSide / 40);
    EXPECT_EQ(ink.rim, 0);
  }
}

// A mod may name a picture that no file holds: its icon shows a plain disc
// (once a black square, in the cache and drawn at once alike) and the
// other icons keep theirs.
TEST_F(MapIconsTest, AnIconWhosePictureIsMissingShowsAPlainDisc) {
  std::unique_ptr<GUI_IconBase> missing;
  {
    gltest::ScopedRendererLock hold;
    missing = std::make_unique<GUI_IconBase>();
    missing->SetNeuron(SIM_GetSimValueManager()->GetSimValues().back());
    missing->BaseTop = missing->BaseBottom = icons_[2]->BaseTop;
    missing->Picture.SetTexture("no_such_picture.png");
    missing->SetPosition(static_cast<float>(icons_[0]->Rect.left), 100.0f,
                         static_cast<float>(icons_[0]->Rect.right), 100.0f + kSide);
  }
  EXPECT_FALSE(missing->HasPicture());
  GUI_GetIconManager()->BIconsCached = false;

  for (const bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "drawn at once" : "from the cache");
    GUI_IconManager* registry = GUI_GetIconManager();
    registry->SetDrawAtOnce(atOnce);
    MapFrame();
    registry->SetDrawAtOnce(false);
    const std::vector<Pixel> screen = Screen();
    EXPECT_EQ(InkOf(screen, *missing).picture, 0);
    const POINT c = Centre(*missing);
    EXPECT_FALSE(chrometest::Near(At(c.x, c.y), Pixel{0xDC, 0xE4, 0xE8, 255}, 2)) << "the disc";
    for (const auto& icon : icons_) EXPECT_GT(InkOf(screen, *icon).picture, 0);
  }
}

}  // namespace
