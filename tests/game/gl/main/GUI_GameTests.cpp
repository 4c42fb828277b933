// The main screen in the real shell at 1920 x 1080, on the default game
// after a turn, driven by events as a player's come: the map drawn, an
// icon lit only after the mouse has rested on it, clicks to the icons under
// the gate, Escape and the right click under dialogs, a full-screen window
// and neither, "j", a resize and back, every icon's disc clear of the
// voter-group panel's frame at 1920 x 1080, 1366 x 768, 1280 x 720 and
// 1024 x 768, a full-screen window hiding the map, and the map of a second
// start in the same process. The pictures go to screens/main-map.png,
// main-map-hover.png, main-map-1024.png, main-map-1920x1080.png,
// main-map-1366x768.png, main-map-1280x720.png, main-map-1024x768.png and
// main-map-again.png.
#include <gtest/gtest.h>

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "APP_Input.h"
#include "BaseSprite.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUITestSupport.h"
#include "GUI_Cursor.h"
#include "GUI_Game.h"
#include "GUI_Host.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_IconsList.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyGroup.h"
#include "GUI_PolicyGroupManager.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_TopStrip.h"
#include "GUI_VoterTypeCluster.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowManager.h"
#include "NonWindowsUtils.h"
#include "SIM_Achievements.h"
#include "SIM_Gameplay.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using gltest::Pixel;
using headless::WindowedGame;

// One window asked for through the table: the entry and its value.
struct Opened {
  GUI_Host::OPENER opener;
  uintptr_t value;
  bool operator==(const Opened& o) const { return opener == o.opener && value == o.value; }
};

std::ostream& operator<<(std::ostream& out, const Opened& o) {
  return out << GUI_Host::kOpenerNames[o.opener] << "(" << o.value << ")";
}

std::vector<Opened> gOpened;

template <int32_t Id>
GUI_WindowBase* Record(uintptr_t value, int32_t, GUI_WindowBase*) {
  gOpened.push_back({static_cast<GUI_Host::OPENER>(Id), value});
  return nullptr;
}

// The map's own entries and the two a key or a right click asks for.
void InstallRecorders() {
  GUI_Host::SetOpener(GUI_Host::OPENER_POLICY, &Record<GUI_Host::OPENER_POLICY>);
  GUI_Host::SetOpener(GUI_Host::OPENER_STATISTIC, &Record<GUI_Host::OPENER_STATISTIC>);
  GUI_Host::SetOpener(GUI_Host::OPENER_SITUATION, &Record<GUI_Host::OPENER_SITUATION>);
  GUI_Host::SetOpener(GUI_Host::OPENER_NEWPOLICIES, &Record<GUI_Host::OPENER_NEWPOLICIES>);
  GUI_Host::SetOpener(GUI_Host::OPENER_INGAMEOPTIONS, &Record<GUI_Host::OPENER_INGAMEOPTIONS>);
  gOpened.clear();
}

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

uint32_t WindowId() { return SDL_GetWindowID(GEngine::GetEngine()->GetWindow()); }

// A press and release where the pointer is, through SDL's queue.
void PushClick(uint8_t button) {
  for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event = {};
    event.type = type;
    event.button.timestamp = SDL_GetTicks();
    event.button.windowID = WindowId();
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    SDL_GetMouseState(&event.button.x, &event.button.y);
    SDL_PushEvent(&event);
  }
}

void PushKey(SDL_Scancode scancode) {
  SDL_Event event = {};
  event.type = SDL_KEYDOWN;
  event.key.timestamp = SDL_GetTicks();
  event.key.windowID = WindowId();
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  SDL_PushEvent(&event);
}

void PushText(const char* text) {
  SDL_Event event = {};
  event.type = SDL_TEXTINPUT;
  event.text.timestamp = SDL_GetTicks();
  event.text.windowID = WindowId();
  SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
  SDL_PushEvent(&event);
}

POINT Centre(const GUI_IconBase& icon) {
  return {(icon.Rect.left + icon.Rect.right) / 2, (icon.Rect.top + icon.Rect.bottom) / 2};
}

bool IsBackground(const Pixel& p) { return p.r == 0xe0 && p.g == 0xe0 && p.b == 0xe0; }

bool Inside(float x, float y, const BaseSprite& sprite) {
  const _D3DTLVERTEX* v = sprite.Verts;
  return x >= v[BaseSprite::TOP_LEFT].x && x < v[BaseSprite::BOTTOM_RIGHT].x &&
         y >= v[BaseSprite::TOP_LEFT].y && y < v[BaseSprite::BOTTOM_RIGHT].y;
}

bool Inside(float x, float y, const RECT& r) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The map as drawn with its pictures. An icon's base is a disc: half way
// between the top of its square and the top of its picture, the square's
// left edge shows the map while the middle shows the base. A base drawn
// without its texture fills the square in one colour across each row (and
// its picture, below that row, a square of its own). The cluster's frame
// has rounded corners, which a frame drawn without its texture fills with
// its white. Only points no other icon and no window covers are read.
// Generous: the strip's pictures fade out below its edge.
constexpr int32_t kStripShadow = 24;

void ExpectDrawnWithPictures(const std::vector<Pixel>& map, int32_t width, int32_t height) {
  ASSERT_EQ(map.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
  const RECT cluster = GUI_VoterTypeCluster::PTheWindow->Rect;
  const std::vector<GUI_IconBase*>& icons = GUI_GetIconManager()->All;
  auto covered = [&](float x, float y, const GUI_IconBase* self) {
    if (x < 0 || y < 0 || x >= width || y >= height || Inside(x, y, cluster)) return true;
    // The top strip and the soft shadow under it.
    if (y < static_cast<float>(GUI_TopStrip::TOPSTRIPHEIGHT + kStripShadow)) return true;
    for (const GUI_IconBase* other : icons)
      if (other != self && Inside(x, y, other->Base)) return true;
    return false;
  };
  auto at = [&](float x, float y) {
    return map[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  };
  size_t read = 0;
  for (const GUI_IconBase* icon : icons) {
    if (GUI_IsVoterStrip(icon)) continue;
    const _D3DTLVERTEX* v = icon->Base.Verts;
    const float left = v[BaseSprite::TOP_LEFT].x, top = v[BaseSprite::TOP_LEFT].y;
    const float right = v[BaseSprite::BOTTOM_RIGHT].x;
    const float row = (top + icon->Picture.Verts[BaseSprite::TOP_LEFT].y) / 2.0f;
    const float edge = left + 2.0f, middle = (left + right) / 2.0f;
    if (covered(edge, row, icon) || covered(middle, row, icon)) continue;
    ++read;
    EXPECT_FALSE(at(edge, row) == at(middle, row)) << icon->Name << " at " << left << ", " << top;
  }
  // Enough of the map stands clear for the reading to mean something.
  EXPECT_GE(read, 8u);
  const Pixel corner = map[static_cast<size_t>(cluster.top + 1) * width + cluster.right - 2];
  EXPECT_FALSE(corner.r == 255 && corner.g == 255 && corner.b == 255) << corner;
}

// The default game after a turn, full screen on the 1920 x 1080 display.
class MainScreenTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(game_->NextTurn());
    // The player puts the turn's report away: the map is what is looked at.
    GUI_NextTurn::Close();
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
    ASSERT_EQ(GetGame()->GetCurrentMode(), GUI_GetGame());
    InstallRecorders();
    // Off the map's icons and the cluster, where nothing is lit.
    ParkMouse();
    game_->Frame(3);
  }
  void TearDown() override {
    GUI_GetFeatureManager()->EnableAll();
    GUI_GetFeatureManager()->ClearAllowedButtons();
    game_.reset();
    GUI_Host::ClearOpeners();
    gOpened.clear();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  void ParkMouse() { ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5)); }

  // The window out of full screen at that size, once the engine has heard
  // of it, and three frames drawn there.
  void ResizeTo(int32_t width, int32_t height) {
    SDL_Window* window = GEngine::GetEngine()->GetWindow();
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, width, height);
    const GEngine* engine = GEngine::GetEngine();
    for (int i = 0; i < 200 && (engine->GetWidth() != width || engine->GetHeight() != height);
         ++i) {
      game_->Frame();
      SDL_Delay(5);
    }
    game_->Frame(3);
  }

  // The click that left the loading screen, or a rest before, may have lit
  // an icon: the map fades back in over a second once nothing is.
  void SettleFade() {
    for (int i = 0; i < 200 && GUI_GetIconManager()->FadeMode != GUI_IconManager::FADE_SHOWN; ++i) {
      game_->Frame();
    }
    ASSERT_EQ(GUI_GetIconManager()->FadeMode, GUI_IconManager::FADE_SHOWN);
    EXPECT_EQ(GUI_GetIconManager()->Fade, 1.0f);
  }

  // The first icon of a kind, by its element name.
  GUI_IconBase* FirstIcon(const char* name) const {
    for (GUI_IconBase* icon : GUI_GetIconManager()->All)
      if (icon->Name == name) return icon;
    return nullptr;
  }

  // A point of the map in the middle of a sector's wedge, between the
  // cluster and the icons, and the sector.
  POINT InSector(const GUI_PolicyGroup& sector) const {
    float mid = (sector.StartAngle + sector.EndAngle) / 2.0f;
    if (sector.StartAngle > sector.EndAngle) mid = GUI_PolicyGroup::NormaliseAngle(mid + 180.0f);
    const V2 p = sector.PIconsList->GetPosition(mid, 300.0f);
    return {static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)};
  }

  // A test window of a kind, the window manager's from now on; those
  // still open are deleted by CloseOwn (the map's own windows stay).
  void Open(guitest::TestWindow::Kind kind) {
    auto* window = new guitest::TestWindow("w" + std::to_string(own_.size()), {20, 20, 200, 200},
                                           guitest::kWhite, kind);
    own_.push_back(window);
  }
  void CloseOwn() {
    GUI_WindowManager* windows = GUI_GetWindowManager();
    for (GUI_WindowBase* window : own_) {
      const bool open = std::count(windows->Windows.begin(), windows->Windows.end(), window) +
                            std::count(windows->FullScreenWindows.begin(),
                                       windows->FullScreenWindows.end(), window) >
                        0;
      if (open) windows->DeleteWindow(window);
    }
    own_.clear();
  }

  std::unique_ptr<WindowedGame> game_;
  std::vector<GUI_WindowBase*> own_;  // not owned
};

TEST_F(MainScreenTest, TheMapIsDrawnAndAnIconLightsOnlyOnceTheMouseHasRested) {
  ASSERT_EQ(game_->Width(), 1920);
  ASSERT_EQ(game_->Height(), 1080);
  ASSERT_NE(GUI_PolicyGroupManager::PTheWindow, nullptr);
  ASSERT_NE(GUI_VoterTypeCluster::PTheWindow, nullptr);
  ASSERT_FALSE(GUI_GetIconManager()->All.empty());
  SettleFade();
  std::vector<Pixel> map = game_->Look();
  EXPECT_TRUE(game_->SavePicture("main-map", map));
  // The light grey behind the map shows at a corner (the top strip covers
  // the top ones).
  EXPECT_TRUE(IsBackground(map.back())) << map.back();
  ExpectDrawnWithPictures(map, 1920, 1080);
  // Every icon stands on the screen and clear of the cluster.
  const RECT cluster = GUI_VoterTypeCluster::PTheWindow->Rect;
  for (const GUI_IconBase* icon : GUI_GetIconManager()->All) {
    if (icon->Name == "VOTERSTRIP" || icon->Name.rfind("VOTERSTRIP", 0) == 0) continue;
    const POINT c = Centre(*icon);
    EXPECT_GE(c.x, 0);
    EXPECT_LT(c.x, 1920);
    EXPECT_GE(c.y, 0);
    EXPECT_LT(c.y, 1080);
    EXPECT_FALSE(c.x > cluster.left && c.x < cluster.right && c.y > cluster.top &&
                 c.y < cluster.bottom)
        << icon->Name;
  }

  GUI_IconBase* policy = FirstIcon("POLICYICON");
  ASSERT_NE(policy, nullptr);
  const POINT c = Centre(*policy);
  ASSERT_TRUE(guidrive::MoveMouse(c.x, c.y));
  // The pointer's move reaches the game a pass or two after the warp; the
  // rest counts from there.
  for (int i = 0; i < 10 && GetInput()->RestCount > 1; ++i) game_->Frame();
  ASSERT_LE(GetInput()->RestCount, 1);
  for (int i = 0; i < 60 && GetInput()->RestCount < GUI_IconBase::kHoverRestFrames; ++i) {
    game_->Frame();
  }
  ASSERT_EQ(GetInput()->RestCount, GUI_IconBase::kHoverRestFrames);
  EXPECT_FALSE(policy->BHighlighted);
  EXPECT_EQ(GUI_GetIconManager()->FadeMode, GUI_IconManager::FADE_SHOWN);
  game_->Frame(1);
  EXPECT_TRUE(policy->BHighlighted);
  // The others fade while it is lit.
  game_->Frame(30);
  EXPECT_TRUE(policy->BHighlighted);
  EXPECT_EQ(GUI_GetIconManager()->FadeMode, GUI_IconManager::FADE_OUT);
  EXPECT_LT(GUI_GetIconManager()->Fade, 1.0f);
  EXPECT_TRUE(game_->SavePicture("main-map-hover", game_->Look()));

  // With mouse-overs off the rest lights nothing.
  ParkMouse();
  game_->Frame(70);
  GUI_GetFeatureManager()->SetFeatureEnabled(GUI_IconBase::kMouseOversFeature, false);
  ASSERT_TRUE(guidrive::MoveMouse(c.x, c.y));
  game_->Frame(60);
  EXPECT_FALSE(policy->BHighlighted);
}

TEST_F(MainScreenTest, ClicksReachTheIconsUnderTheGateAndTheClusterKeepsItsOwn) {
  GUI_IconBase* policy = FirstIcon("POLICYICON");
  GUI_IconBase* statistic = FirstIcon("SIMICON");
  ASSERT_TRUE(policy && statistic);
  const uintptr_t policyValue = reinterpret_cast<uintptr_t>(policy->PNeuron);
  const uintptr_t statisticValue = reinterpret_cast<uintptr_t>(statistic->PNeuron);
  const RECT cluster = GUI_VoterTypeCluster::PTheWindow->Rect;
  // clang-format off
  // The gate keeps a click from an icon only when it refuses the icon's
  // name and the mouse-overs are off as well.
  const struct { const char* what; POINT at; const char* allowed; bool mouseOversOff; std::vector<Opened> expect; } kCases[] = {
    {"a policy",                                   Centre(*policy),    nullptr,   false, {{GUI_Host::OPENER_POLICY, policyValue}}},
    {"a statistic",                                Centre(*statistic), nullptr,   false, {{GUI_Host::OPENER_STATISTIC, statisticValue}}},
    {"a policy the gate refuses, mouse-overs on",  Centre(*policy),    "SIMICON", false, {{GUI_Host::OPENER_POLICY, policyValue}}},
    {"a policy the gate refuses, mouse-overs off",  Centre(*policy),    "SIMICON", true,  {}},
    {"a statistic the gate allows, mouse-overs off", Centre(*statistic), "SIMICON", true, {{GUI_Host::OPENER_STATISTIC, statisticValue}}},
    {"the cluster's gap: kept from the map",       {cluster.right - 3, cluster.top + 3}, nullptr, false, {}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_GetFeatureManager()->EnableAll();
    GUI_GetFeatureManager()->ClearAllowedButtons();
    if (c.allowed) GUI_GetFeatureManager()->AddAllowedButton(c.allowed);
    if (c.mouseOversOff) {
      GUI_GetFeatureManager()->SetFeatureEnabled(GUI_IconBase::kMouseOversFeature, false);
    }
    ASSERT_TRUE(guidrive::MoveMouse(c.at.x, c.at.y));
    game_->Frame(2);
    gOpened.clear();
    PushClick(SDL_BUTTON_LEFT);
    game_->Frame();
    EXPECT_EQ(gOpened, c.expect);
  }
}

TEST_F(MainScreenTest, EscapeAndTheRightClickGoToDialogsThenAFullScreenWindowThenTheMap) {
  const GUI_PolicyGroup* sector = GUI_PolicyGroupManager::PTheWindow->PolicyGroups[0].get();
  const POINT inSector = InSector(*sector);
  const uintptr_t group = reinterpret_cast<uintptr_t>(sector->PGroup);
  GUI_WindowManager* windows = GUI_GetWindowManager();
  using K = guitest::TestWindow::Kind;
  // clang-format off
  const struct { const char* what; std::vector<K> open; size_t dialogsAfterEscape, fullAfterEscape; std::vector<Opened> escape, right; } kCases[] = {
    {"a dialog over a full-screen window", {K::kFullScreen, K::kDialog}, 0, 1, {}, {}},
    {"a full-screen window",               {K::kFullScreen},             0, 0, {}, {}},
    {"neither",                            {},                           0, 0, {{GUI_Host::OPENER_INGAMEOPTIONS, 0}}, {{GUI_Host::OPENER_NEWPOLICIES, group}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(guidrive::MoveMouse(inSector.x, inSector.y));
    for (K kind : c.open) Open(kind);
    game_->Frame();
    gOpened.clear();
    PushClick(SDL_BUTTON_RIGHT);
    game_->Frame();
    EXPECT_EQ(gOpened, c.right);
    gOpened.clear();
    PushKey(SDL_SCANCODE_ESCAPE);
    game_->Frame();
    EXPECT_EQ(gOpened, c.escape);
    size_t dialogs = 0;
    for (const GUI_WindowBase* w : windows->Windows) dialogs += w->IsDialog() ? 1 : 0;
    EXPECT_EQ(dialogs, c.dialogsAfterEscape);
    EXPECT_EQ(windows->FullScreenWindows.size(), c.fullAfterEscape);
    CloseOwn();
    game_->Frame();
  }
}

TEST_F(MainScreenTest, AFullScreenWindowHidesTheMap) {
  Open(guitest::TestWindow::kFullScreen);
  game_->Frame(2);
  const std::vector<Pixel> covered = game_->Look();
  // Nothing of the map is drawn: only the full-screen window's own square
  // is white and the rest is whatever the clear left, never the map's grey.
  size_t grey = 0;
  for (const Pixel& p : covered) grey += IsBackground(p) ? 1 : 0;
  EXPECT_EQ(grey, 0u);
  CloseOwn();
  game_->Frame(2);
  const std::vector<Pixel> map = game_->Look();
  EXPECT_TRUE(IsBackground(map.back()));
}

TEST_F(MainScreenTest, JReLaysTheMapOutAndAResizeAndBackKeepsItOnTheScreen) {
  game_->Frame(2);
  ASSERT_TRUE(GUI_GetIconManager()->BIconsCached);
  std::vector<RECT> before;
  for (const GUI_IconBase* icon : GUI_GetIconManager()->All) before.push_back(icon->Rect);
  PushText("j");
  game_->Frame();
  // The icons stand elsewhere, and the re-layout asked for the picture
  // cache again, which the same frame rebuilt.
  ASSERT_EQ(GUI_GetIconManager()->All.size(), before.size());
  size_t moved = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    const RECT& now = GUI_GetIconManager()->All[i]->Rect;
    moved += now.left != before[i].left || now.top != before[i].top ? 1 : 0;
  }
  EXPECT_GT(moved, 0u);
  EXPECT_TRUE(GUI_GetIconManager()->BIconsCached);
  // Another letter moves nothing.
  for (size_t i = 0; i < before.size(); ++i) before[i] = GUI_GetIconManager()->All[i]->Rect;
  PushText("k");
  game_->Frame();
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(GUI_GetIconManager()->All[i]->Rect.left, before[i].left);
    EXPECT_EQ(GUI_GetIconManager()->All[i]->Rect.top, before[i].top);
  }

  ResizeTo(1024, 768);
  ASSERT_EQ(GEngine::GetEngine()->GetWidth(), 1024);
  ASSERT_EQ(GEngine::GetEngine()->GetHeight(), 768);
  const RECT cluster = GUI_VoterTypeCluster::PTheWindow->Rect;
  EXPECT_EQ((cluster.left + cluster.right) / 2, 512);
  for (const GUI_IconBase* icon : GUI_GetIconManager()->All) {
    if (icon->Name.rfind("VOTERSTRIP", 0) == 0) continue;
    const POINT c = Centre(*icon);
    EXPECT_TRUE(c.x >= 0 && c.x < 1024 && c.y >= 0 && c.y < 768) << icon->Name;
  }
  ParkMouse();
  SettleFade();
  const std::vector<Pixel> small = game_->Look();
  EXPECT_TRUE(game_->SavePicture("main-map-1024", small));
  ExpectDrawnWithPictures(small, 1024, 768);
  ResizeTo(1920, 1080);
  EXPECT_EQ(GEngine::GetEngine()->GetWidth(), 1920);
  EXPECT_EQ(
      (GUI_VoterTypeCluster::PTheWindow->Rect.left + GUI_VoterTypeCluster::PTheWindow->Rect.right) /
          2,
      960);
}

// The rectangle a sprite's four corners span as drawn, and that of several
// (a frame's slices).
struct Drawn {
  float left, top, right, bottom;
};

Drawn DrawnSpan(const BaseSprite* sprites, size_t count) {
  Drawn span = {1e9f, 1e9f, -1e9f, -1e9f};
  for (size_t s = 0; s < count; ++s)
    for (const _D3DTLVERTEX& v : sprites[s].Verts) {
      span.left = std::min(span.left, v.x);
      span.top = std::min(span.top, v.y);
      span.right = std::max(span.right, v.x);
      span.bottom = std::max(span.bottom, v.y);
    }
  return span;
}

// How far the disc stands off the frame: the widest gap between them on
// either axis, below 0 when the disc lies over the frame by that much.
float GapBetween(const Drawn& disc, const Drawn& frame) {
  return std::max({frame.left - disc.right, disc.left - frame.right, frame.top - disc.bottom,
                   disc.top - frame.bottom});
}

// At every size a player plays on, reached from 1920 x 1080, the map is
// laid out again with no icon's drawn disc reaching the voter-group panel's
// drawn frame: the margin a player sees, not one from the panel's inner
// rectangle.
TEST_F(MainScreenTest, AtEverySizeNoIconsDiscReachesTheVoterGroupPanelsFrame) {
  const struct {
    int32_t width, height;
    const char* picture;
  } kSizes[] = {{1920, 1080, "main-map-1920x1080"},
                {1366, 768, "main-map-1366x768"},
                {1280, 720, "main-map-1280x720"},
                {1024, 768, "main-map-1024x768"}};
  for (const auto& size : kSizes) {
    SCOPED_TRACE(size.picture);
    ResizeTo(1920, 1080);
    ResizeTo(size.width, size.height);
    ASSERT_EQ(GEngine::GetEngine()->GetWidth(), size.width);
    ASSERT_EQ(GEngine::GetEngine()->GetHeight(), size.height);
    ParkMouse();
    SettleFade();
    const GUI_VoterTypeCluster* panel = GUI_VoterTypeCluster::PTheWindow;
    // The panel stands at the new size's centre.
    EXPECT_EQ((panel->Rect.left + panel->Rect.right) / 2, size.width / 2);
    const Drawn frame = DrawnSpan(panel->Frame.Slices, GUI_WindowBackground::kSliceCount);
    ASSERT_LT(frame.left, static_cast<float>(panel->Rect.left)) << "the frame lies outside";
    size_t icons = 0;
    for (const GUI_IconBase* icon : GUI_GetIconManager()->All) {
      if (icon->Name.rfind(GUI_VoterTypeStrip::kElementPrefix, 0) == 0) continue;
      ++icons;
      const Drawn disc = DrawnSpan(&icon->Base, 1);
      EXPECT_GE(GapBetween(disc, frame), 0.0f)
          << (icon->PNeuron ? icon->PNeuron->GetName() : icon->Name) << "'s disc " << disc.left
          << ", " << disc.top << ", " << disc.right << ", " << disc.bottom << " over the frame "
          << frame.left << ", " << frame.top << ", " << frame.right << ", " << frame.bottom;
    }
    EXPECT_GT(icons, 0u);
    EXPECT_TRUE(game_->SavePicture(size.picture, game_->Look()));
  }
  ResizeTo(1920, 1080);
}

// The shell started again in the same process, as every test after the
// first in one run does: the handles the first start made stay by name,
// and the pictures they show must be this start's, not the textures of an
// engine that is gone.
TEST_F(MainScreenTest, ASecondStartInTheSameProcessDrawsTheMapWithItsPictures) {
  game_.reset();
  GUI_Host::ClearOpeners();
  ResetCaches();
  game_ = std::make_unique<WindowedGame>(false);
  ASSERT_TRUE(game_->Started());
  ASSERT_TRUE(game_->NewDefaultGame());
  ASSERT_TRUE(game_->NextTurn());
  // The player puts the turn's report away: the map is what is looked at.
  GUI_NextTurn::Close();
  InstallRecorders();
  ParkMouse();
  SettleFade();
  const std::vector<Pixel> map = game_->Look();
  EXPECT_TRUE(game_->SavePicture("main-map-again", map));
  EXPECT_TRUE(IsBackground(map.back())) << map.back();
  ExpectDrawnWithPictures(map, 1920, 1080);
}

TEST_F(MainScreenTest, EndingTheGameEmptiesTheRegistry) {
  ASSERT_FALSE(GUI_GetIconManager()->All.empty());
  SIM_GetGameplay()->Release();
  EXPECT_TRUE(GUI_GetIconManager()->All.empty());
  EXPECT_EQ(GUI_PolicyGroupManager::PTheWindow, nullptr);
  EXPECT_EQ(GUI_VoterTypeCluster::PTheWindow, nullptr);
  // The map draws nothing of a game that is gone.
  game_->Frame(2);
}

// The shell's way out lets the game go: the map's icons, which read their
// neurons as they go, leave first, so none is left pointing into a freed
// game.
TEST_F(MainScreenTest, QuittingClosesTheMapBeforeTheGameGoes) {
  ASSERT_FALSE(GUI_GetIconManager()->All.empty());
  GetGame()->RequestQuit();
  game_->Frame();
  EXPECT_FALSE(SIM_GetSimulation()->IsInitialised());
  EXPECT_TRUE(GUI_GetIconManager()->All.empty());
  EXPECT_EQ(GUI_PolicyGroupManager::PTheWindow, nullptr);
  EXPECT_EQ(GUI_VoterTypeCluster::PTheWindow, nullptr);
}

// A picture asked for while the quarterly report is open waits: it is
// taken by the first frame without the report, and shows the map.
TEST_F(MainScreenTest, APendingScreenshotWaitsForTheFirstFrameWithoutTheReport) {
  const testsupport::TempDir folder;
  const std::string name = folder / "shot.jpg";
  const std::string file = GEngine::ScreenshotFileName(name);
  {
    gltest::ScopedRendererLock hold;
    GUI_NextTurn::Create();
  }
  GUI_GetGame()->PrepareScreenshot(name);
  game_->Frame(2);
  EXPECT_TRUE(GUI_GetGame()->BScreenshotPending) << "taken over the report";
  EXPECT_FALSE(std::filesystem::exists(file));

  GUI_NextTurn::Close();
  for (int i = 0; i < 100 && !std::filesystem::exists(file); ++i) game_->Frame();
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(GUI_GetGame()->BScreenshotPending);
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  // The map's light grey at the bottom right corner, where the report
  // would have covered it.
  const Pixel corner = {rgb[rgb.size() - 3], rgb[rgb.size() - 2], rgb[rgb.size() - 1], 255};
  EXPECT_TRUE(IsBackground(corner)) << corner;
}

}  // namespace
