// The icon registry without a window: the fade run frame by frame on a
// clock the test moves, the order icons register in and leave, the icon
// shown for a neuron, the registry's release, which icon a click reaches
// under the feature gate, and the picture cache refusing to build with no
// target to draw into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "APP_Input.h"
#include "GDebugEngine.h"
#include "GUI_Cursor.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "PlatformCore.h"
#include "SIM_Neuron.h"
#include "TestSupport.h"

namespace {

// An icon that writes its clicks down instead of opening a window.
class ClickedIcon : public GUI_IconBase {
 public:
  ClickedIcon(const char* name, RECT rect, std::vector<std::string>* clicks) : clicks_(clicks) {
    SetName(name);
    SetPosition(static_cast<float>(rect.left), static_cast<float>(rect.top),
                static_cast<float>(rect.right), static_cast<float>(rect.bottom));
  }
  void Click() override { clicks_->push_back(Name); }

 private:
  std::vector<std::string>* clicks_;
};

// The registry's and the gate's state every case starts from and leaves.
class IconRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(GUI_GetIconManager()->All.empty());
    GUI_GetFeatureManager()->EnableAll();
    GUI_GetFeatureManager()->ClearAllowedButtons();
  }
  void TearDown() override {
    GUI_GetFeatureManager()->EnableAll();
    GUI_GetFeatureManager()->ClearAllowedButtons();
    EXPECT_TRUE(GUI_GetIconManager()->All.empty());
  }
};

// --- The fade ------------------------------------------------------------------

// One frame of the fade: the time since the last, whether an icon lit
// itself, and the fade and mode the frame ends with.
struct Frame {
  double ms;
  bool lit;
  float fade;
  int32_t mode;
};

constexpr int32_t OUT = GUI_IconManager::FADE_OUT;
constexpr int32_t IN = GUI_IconManager::FADE_IN;
constexpr int32_t SHOWN = GUI_IconManager::FADE_SHOWN;

TEST(IconFade, RunsOutWhileLitAndBackInFromTheLevelReached) {
  // clang-format off
  const struct { const char* what; std::vector<Frame> frames; } kCases[] = {
    {"shown with nothing lit stays shown",
     //   ms    lit    fade   mode
     {{  16, false, 1.0f,  SHOWN},
      { 500, false, 1.0f,  SHOWN}}},
    {"a highlight fades the rest out over a second, and they stay out",
     {{  16, true,  1.0f,  OUT},
      { 250, true,  0.75f, OUT},
      { 750, true,  0.0f,  OUT},
      { 400, true,  0.0f,  OUT}}},
    {"from nothing the way back takes the whole second",
     {{  16, true,  1.0f,  OUT},
      {1000, true,  0.0f,  OUT},
      {  16, false, 0.0f,  IN},
      { 500, false, 0.5f,  IN},
      { 499, false, 0.999f, IN},
      {   1, false, 1.0f,  SHOWN},
      { 100, false, 1.0f,  SHOWN}}},
    {"a fade-out broken off turns back from where it was",
     {{  16, true,  1.0f,  OUT},
      { 300, true,  0.7f,  OUT},
      { 100, false, 0.6f,  IN},
      { 100, false, 0.7f,  IN},
      { 300, false, 1.0f,  SHOWN}}},
    {"a fade-in broken off turns back from where it was",
     {{  16, true,  1.0f,  OUT},
      {1000, true,  0.0f,  OUT},
      {  16, false, 0.0f,  IN},
      { 400, true,  0.4f,  OUT},
      { 100, true,  0.3f,  OUT}}},
    {"a highlight of one frame dips and comes back at the same speed",
     {{  16, true,  1.0f,  OUT},
      { 200, false, 0.8f,  IN},
      { 200, false, 1.0f,  SHOWN}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    testsupport::HandClock clock;
    SetClockSource(&clock);
    GUI_IconManager registry;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      const Frame& frame = c.frames[i];
      clock.AdvanceMs(frame.ms);
      registry.PreUpdateFadeMode();
      if (frame.lit) registry.RefreshHighlightTimer();
      registry.PostUpdateFadeMode();
      EXPECT_NEAR(registry.Fade, frame.fade, 1e-4f);
      EXPECT_EQ(registry.FadeMode, frame.mode);
    }
    SetClockSource(nullptr);
  }
}

// --- Registration ----------------------------------------------------------------

TEST_F(IconRegistryTest, IconsJoinInOrderLeaveAsTheyGoAndAreFoundByTheirNeuron) {
  SIM_Neuron first, second, unshown;
  std::vector<std::string> clicks;
  auto a = std::make_unique<ClickedIcon>("A", RECT{0, 0, 10, 10}, &clicks);
  auto b = std::make_unique<ClickedIcon>("B", RECT{0, 0, 10, 10}, &clicks);
  auto c = std::make_unique<ClickedIcon>("C", RECT{0, 0, 10, 10}, &clicks);
  a->SetNeuron(&first);
  b->SetNeuron(&second);
  // A second icon of the same neuron: the first registered is the one found.
  c->SetNeuron(&first);
  GUI_IconManager* registry = GUI_GetIconManager();
  EXPECT_EQ(registry->All, (std::vector<GUI_IconBase*>{a.get(), b.get(), c.get()}));
  EXPECT_EQ(registry->GetIcon(&first), a.get());
  EXPECT_EQ(registry->GetIcon(&second), b.get());
  EXPECT_EQ(registry->GetIcon(&unshown), nullptr);

  b.reset();
  EXPECT_EQ(registry->All, (std::vector<GUI_IconBase*>{a.get(), c.get()}));
  EXPECT_EQ(registry->GetIcon(&second), nullptr);
  a.reset();
  EXPECT_EQ(registry->GetIcon(&first), c.get());
  c.reset();
  EXPECT_TRUE(registry->All.empty());
}

TEST_F(IconRegistryTest, ReleaseDeletesEveryIconAndTheirNeuronsForgetThem) {
  SIM_Neuron neurons[3];
  std::vector<std::string> clicks;
  for (SIM_Neuron& neuron : neurons)
    (new ClickedIcon("R", RECT{0, 0, 10, 10}, &clicks))->SetNeuron(&neuron);
  ASSERT_EQ(GUI_GetIconManager()->All.size(), 3u);
  GUI_GetIconManager()->Release();
  EXPECT_TRUE(GUI_GetIconManager()->All.empty());
  for (const SIM_Neuron& neuron : neurons) EXPECT_EQ(neuron.GetMapIcon(), nullptr);
  // Releasing an empty registry is harmless.
  GUI_GetIconManager()->Release();
}

// --- Clicks ------------------------------------------------------------------------

TEST_F(IconRegistryTest, AClickGoesToTheFirstIconUnderItThatTheGateLetsThrough) {
  // Two overlapping discs of radius 20: A centred on (50, 50), B on (70, 50).
  struct Given {
    float x, y;
    const char* allowed;  // the gate's one allowed name ("" for none set)
    bool noMouseOvers;
  };
  // clang-format off
  const struct { const char* what; Given given; const char* clicked; } kCases[] = {
    //                                                       x     y    allowed  mouse-overs off  clicked
    {"inside A alone",                                     {35,   50,   "",      false},          "A"},
    {"where both hold, the first registered takes it",     {60,   50,   "",      false},          "A"},
    {"inside B alone",                                     {85,   50,   "",      false},          "B"},
    {"outside both discs, in A's square's corner",         {32,   32,   "",      false},          ""},
    {"the gate's list does not matter with mouse-overs",   {60,   50,   "B",     false},          "A"},
    {"without mouse-overs a refused A passes it to B",     {60,   50,   "B",     true},           "B"},
    {"without mouse-overs an allowed A keeps it",          {60,   50,   "A",     true},           "A"},
    {"without mouse-overs and neither allowed: nobody",    {60,   50,   "C",     true},           ""},
    {"with no list every name is allowed",                 {60,   50,   "",      true},           "A"},
  };
  // clang-format on
  std::vector<std::string> clicks;
  ClickedIcon a("A", RECT{30, 30, 70, 70}, &clicks);
  ClickedIcon b("B", RECT{50, 30, 90, 70}, &clicks);
  APP_Input* input = GetInput();
  GUI_FeatureManager* gate = GUI_GetFeatureManager();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    clicks.clear();
    gate->ClearAllowedButtons();
    gate->EnableAll();
    if (c.given.allowed[0] != '\0') gate->AddAllowedButton(c.given.allowed);
    if (c.given.noMouseOvers) gate->SetFeatureEnabled(GUI_IconBase::kMouseOversFeature, false);
    input->MouseX = c.given.x;
    input->MouseY = c.given.y;
    const bool taken = GUI_GetIconManager()->CheckClick();
    EXPECT_EQ(taken, c.clicked[0] != '\0');
    EXPECT_EQ(clicks, c.clicked[0] != '\0' ? std::vector<std::string>{c.clicked}
                                           : std::vector<std::string>{});
  }
}

// --- The picture cache -------------------------------------------------------------

// With no render target bound (no engine at all) the cache is reported
// missing once, nothing is drawn into or from it, and the next frame does
// not try again until a re-layout asks.
TEST_F(IconRegistryTest, WithNothingBoundTheCacheIsNotBuiltAndNotDrawnFrom) {
  testsupport::TempDir logs;
  GetDebug()->Initialise(logs.Path());
  std::vector<std::string> clicks;
  ClickedIcon icon("A", RECT{0, 0, 40, 40}, &clicks);
  GUI_IconManager* registry = GUI_GetIconManager();
  registry->BIconsCached = false;
  registry->CacheIcons();
  registry->NewDraw();
  EXPECT_TRUE(registry->BIconsCached);
  const std::string errors = testsupport::ReadFile(logs / "debug/errors.txt");
  EXPECT_NE(errors.find("pold"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("ptex"), std::string::npos) << errors;
  GetDebug()->Shutdown();
}

}  // namespace
