// The map icons without a window: the disc that takes the mouse, the hover
// test under the rest counter, a covering window and the feature gate, the
// level an icon draws at under the registry's fade, the three kinds'
// colours and names, what a click on each reaches, and the neuron's icon
// pointer as icons come and go.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "APP_Input.h"
#include "BaseSprite.h"
#include "GDebugEngine.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_IconBase.h"
#include "GUI_IconConnector.h"
#include "GUI_IconManager.h"
#include "GUI_Tooltip.h"
#include "MapTestSupport.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_SimValue.h"
#include "SIM_Situation.h"
#include "TestSupport.h"

namespace {

using maptest::MouseAt;
using maptest::Place;

// The mouse, the rest counter and the covering window as a frame leaves
// them, the gate open and the registry shown; all put back afterwards.
class IconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(GUI_GetIconManager()->All.empty());
    Reset();
  }
  void TearDown() override {
    Reset();
    EXPECT_TRUE(GUI_GetIconManager()->All.empty());
  }
  void Reset() {
    maptest::ResetMap();
    GUI_IconManager* registry = GUI_GetIconManager();
    registry->BaseBatch.Clear();
    registry->RingBatch.Clear();
  }
};

TEST_F(IconTest, TheDiscWithinHalfTheWholeWidthTakesThePoint) {
  // clang-format off
  const struct { const char* what; RECT rect; float x, y; bool inside; } kCases[] = {
    //                                              rect                   x       y      inside
    {"the centre",                                {100, 100, 140, 140},  120.0f, 120.0f, true },
    {"exactly half a width right of the centre",  {100, 100, 140, 140},  140.0f, 120.0f, true },
    {"exactly half a width above the centre",     {100, 100, 140, 140},  120.0f, 100.0f, true },
    {"just beyond half a width",                  {100, 100, 140, 140},  140.01f,120.0f, false},
    {"the square's corner",                       {100, 100, 140, 140},  100.0f, 100.0f, false},
    {"inside the square near its corner",         {100, 100, 140, 140},  137.0f, 137.0f, false},
    // An odd width is halved in whole pixels: 41 gives a radius of 20.
    {"odd width: 20 from the centre",             {0,   0,   41,  41},    40.5f,  20.5f, true },
    {"odd width: 20.5 from the centre",           {0,   0,   41,  41},    41.0f,  20.5f, false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_IconBase icon;
    Place(icon, c.rect);
    EXPECT_EQ(icon.PointInside(c.x, c.y), c.inside);
  }
}

TEST_F(IconTest, TheHoverTestLightsAfterFiftyRestingFramesUnlessCoveredOrSwitchedOff) {
  struct Given {
    float x, y;
    int32_t rest;
    bool taken, noMouseOvers;
  };
  struct Expect {
    bool lit, connectorLit, hand;
    bool hoverRing;  // the ring colour set to the hover colour
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                   x    y    rest taken  off     lit    conn   hand   ring
    {"resting 50 frames is not yet enough",            {120, 120,  50, false, false}, {false, false, true,  false}},
    {"the 51st frame lights icon and lines",           {120, 120,  51, false, false}, {true,  true,  true,  true }},
    {"long resting keeps it lit",                      {120, 120, 500, false, false}, {true,  true,  true,  true }},
    {"on the disc's rim",                              {140, 120, 500, false, false}, {true,  true,  true,  true }},
    {"a window over the icon took the mouse",          {120, 120, 500, true,  false}, {false, false, false, false}},
    {"in the square's corner, off the disc",           {139, 139, 500, false, false}, {false, false, false, false}},
    {"mouse-overs off: the hand and ring colour only", {120, 120, 500, false, true }, {false, false, true,  true }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Reset();
    GUI_IconBase icon;
    Place(icon, {100, 100, 140, 140});
    MouseAt(c.given.x, c.given.y, c.given.rest);
    GetInput()->MouseTaken = c.given.taken;
    if (c.given.noMouseOvers)
      GUI_GetFeatureManager()->SetFeatureEnabled(GUI_IconBase::kMouseOversFeature, false);
    icon.UnHighlight();
    icon.Update();
    EXPECT_EQ(icon.BHighlighted, c.expect.lit);
    EXPECT_EQ(icon.PConnector->BHighlighted, c.expect.connectorLit);
    EXPECT_EQ(GUI_GetIconManager()->BNoHighlight, !c.expect.lit);
    EXPECT_EQ(GUI_GetCursor()->GetCursorStyle() == GUI_Cursor::CURSOR_HAND, c.expect.hand);
    const LibColor& ring = icon.CurrentRing;
    const LibColor& want = c.expect.hoverRing ? icon.HoverRing : icon.NormalRing;
    EXPECT_EQ(std::vector<int32_t>({ring.r, ring.g, ring.b, ring.a}),
              std::vector<int32_t>({want.r, want.g, want.b, want.a}));
    // The next frame's UnHighlight puts everything back.
    icon.UnHighlight();
    EXPECT_FALSE(icon.BHighlighted);
    EXPECT_FALSE(icon.PConnector->BHighlighted);
  }
}

TEST_F(IconTest, AnIconDrawsAtTheFadeUnlessLitAndNothingBelowLevelOne) {
  // clang-format off
  const struct { const char* what; float fade; bool lit; int32_t level; bool base, ring, tooltip; } kCases[] = {
    //                                                 fade    lit    level  base   ring   tooltip
    {"shown: full strength, no ring",                  1.0f,   false, 255,   true,  false, true },
    {"lit: the ring too",                              1.0f,   true,  255,   true,  true,  true },
    {"half faded",                                     0.5f,   false, 127,   true,  false, true },
    {"faded out: nothing at all, not even the name",   0.0f,   false, 0,     false, false, false},
    {"faded out but lit: full strength",               0.0f,   true,  255,   true,  true,  true },
    {"a level that truncates to 0 draws nothing",      0.003f, false, 0,     false, false, false},
    {"a level of exactly 1 draws",                     0.004f, false, 1,     true,  false, true },
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Reset();
    GUI_IconManager* registry = GUI_GetIconManager();
    registry->Fade = c.fade;
    GUI_IconBase icon;
    Place(icon, {0, 0, 40, 40});
    icon.UnHighlight();
    if (c.lit) icon.Highlight();
    icon.Touch();
    icon.Draw();
    EXPECT_EQ(icon.Level(), c.level);
    EXPECT_EQ(registry->BaseBatch.Sprites.size(), c.base ? 1u : 0u);
    EXPECT_EQ(registry->RingBatch.Sprites.size(), c.ring ? 1u : 0u);
    const std::vector<GUI_Tooltip*>& queued = GUI_Tooltip::GetDrawList();
    EXPECT_EQ(std::count(queued.begin(), queued.end(), icon.PTooltip.get()), c.tooltip ? 1 : 0);
    if (c.base) {
      EXPECT_EQ(icon.Base.Verts[BaseSprite::TOP_LEFT].colour >> 24, static_cast<uint32_t>(c.level));
      EXPECT_EQ(icon.Picture.Verts[BaseSprite::TOP_LEFT].colour >> 24,
                static_cast<uint32_t>(c.level));
    }
    registry->BaseBatch.Clear();
    registry->RingBatch.Clear();
  }
}

TEST_F(IconTest, TheSpritesFollowThePlacement) {
  GUI_IconBase icon;
  Place(icon, {100, 200, 160, 260});
  auto box = [](const BaseSprite& sprite) {
    return std::vector<float>{
        sprite.Verts[BaseSprite::TOP_LEFT].x, sprite.Verts[BaseSprite::TOP_LEFT].y,
        sprite.Verts[BaseSprite::BOTTOM_RIGHT].x, sprite.Verts[BaseSprite::BOTTOM_RIGHT].y};
  };
  // Centred on (130, 230): the base 72 across, the ring 63, the picture 45.
  EXPECT_EQ(box(icon.Base), (std::vector<float>{94.0f, 194.0f, 166.0f, 266.0f}));
  EXPECT_EQ(box(icon.Ring), (std::vector<float>{98.5f, 198.5f, 161.5f, 261.5f}));
  EXPECT_EQ(box(icon.Picture), (std::vector<float>{107.5f, 207.5f, 152.5f, 252.5f}));
}

// --- The kinds -----------------------------------------------------------------------

// What the icons' clicks reach: the tutorial's notice through the host, and
// the windows asked for through the opener table, in one list.
class ClickHost : public GUI_Host {
 public:
  void NotifyTutorial(const std::string& name) override { heard.push_back("tutorial:" + name); }
  std::vector<std::string> heard;
  maptest::OpenerLog openers{&heard};
};

// One neuron of each kind, with a good and a bad situation.
struct Neurons {
  Neurons() {
    policy.SetName("Tax");
    policy.SetGUIName("Income Tax");
    value.SetName("Crime");
    value.SetGUIName("Crime Rate");
    // A row of the situations table: the marker, name, display name, text,
    // ministry, icon, detail line, closing text, good flag, thresholds and
    // money.
    good.Initialise("#,Boom,Economic Boom,text,,icons_boom.dds,line,end,1,0.5,0.3,0,0");
    bad.Initialise("#,Riots,Riots,text,,icons_riots.dds,line,end,0,0.5,0.3,0,0");
  }
  SIM_Policy policy;
  SIM_SimValue value;
  SIM_Situation good, bad;
};

TEST_F(IconTest, EachKindWearsItsColoursAndNameAndClickOpensItsWindow) {
  testsupport::TempDir logs;
  GetDebug()->Initialise(logs.Path());
  Neurons neurons;
  using Make = std::unique_ptr<GUI_IconBase> (*)(Neurons&);
  struct Expect {
    const char* name;
    LibColor top, bottom;
    const char* tooltip;
    std::vector<std::string> clickOpen, clickRefused;
  };
  // clang-format off
  const struct { const char* what; Make make; SIM_Neuron* (*neuron)(Neurons&); Expect expect; } kCases[] = {
    {"a policy: white, opens the policy window, tells the tutorial nothing",
     [](Neurons& n) -> std::unique_ptr<GUI_IconBase> { return std::make_unique<GUI_PolicyIcon>(&n.policy); },
     [](Neurons& n) -> SIM_Neuron* { return &n.policy; },
     {"POLICYICON", {255, 255, 255, 255}, {212, 212, 212, 255}, "Income Tax",
      {"policy:Tax"}, {"policy:Tax"}}},
    {"a statistic: blue, opens its window even past the gate, the tutorial hears it while the gate allows it",
     [](Neurons& n) -> std::unique_ptr<GUI_IconBase> { return std::make_unique<GUI_SimValueIcon>(&n.value); },
     [](Neurons& n) -> SIM_Neuron* { return &n.value; },
     {"SIMICON", {94, 193, 255, 255}, {30, 142, 223, 255}, "Crime Rate",
      {"tutorial:SIMICON", "statistic:Crime"}, {"statistic:Crime"}}},
    {"a good situation: green, its window opens even past the gate",
     [](Neurons& n) -> std::unique_ptr<GUI_IconBase> { return std::make_unique<GUI_SituationIcon>(&n.good); },
     [](Neurons& n) -> SIM_Neuron* { return &n.good; },
     {"SITICON", {18, 218, 63, 255}, {82, 157, 32, 255}, "Economic Boom",
      {"tutorial:SITICON", "situation:Boom"}, {"situation:Boom"}}},
    {"a bad situation: red",
     [](Neurons& n) -> std::unique_ptr<GUI_IconBase> { return std::make_unique<GUI_SituationIcon>(&n.bad); },
     [](Neurons& n) -> SIM_Neuron* { return &n.bad; },
     {"SITICON", {234, 39, 39, 255}, {157, 32, 32, 255}, "Riots",
      {"tutorial:SITICON", "situation:Riots"}, {"situation:Riots"}}},
  };
  // clang-format on
  ClickHost host;
  GUI_SetHost(&host);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Reset();
    std::unique_ptr<GUI_IconBase> icon = c.make(neurons);
    SIM_Neuron* neuron = c.neuron(neurons);
    EXPECT_EQ(icon->Name, c.expect.name);
    EXPECT_EQ(icon->PNeuron, neuron);
    EXPECT_EQ(neuron->GetMapIcon(), icon.get());
    EXPECT_EQ(icon->PTooltip->Lines, std::vector<std::string>{c.expect.tooltip});
    auto values = [](const LibColor& c) { return std::vector<int32_t>{c.r, c.g, c.b, c.a}; };
    EXPECT_EQ(values(icon->BaseTop), values(c.expect.top));
    EXPECT_EQ(values(icon->BaseBottom), values(c.expect.bottom));
    // Every kind rings alike.
    EXPECT_EQ(values(icon->HoverRing), (std::vector<int32_t>{48, 128, 180, 255}));
    EXPECT_EQ(values(icon->NegativeRing), (std::vector<int32_t>{197, 34, 3, 255}));
    EXPECT_EQ(values(icon->PositiveRing), (std::vector<int32_t>{78, 181, 6, 255}));
    EXPECT_EQ(values(icon->PictureColour), (std::vector<int32_t>{24, 24, 24, 255}));

    host.heard.clear();
    icon->Click();
    EXPECT_EQ(host.heard, c.expect.clickOpen);
    // The gate refusing the name inside the click stops only the tutorial.
    host.heard.clear();
    GUI_GetFeatureManager()->AddAllowedButton("SOMETHING_ELSE");
    icon->Click();
    EXPECT_EQ(host.heard, c.expect.clickRefused);

    icon.reset();
    EXPECT_EQ(neuron->GetMapIcon(), nullptr);
  }
  GUI_SetHost(nullptr);
  GetDebug()->Shutdown();
}

TEST_F(IconTest, AKindGivenNoNeuronIsReportedAndShowsNothing) {
  testsupport::TempDir logs;
  GetDebug()->Initialise(logs.Path());
  // clang-format off
  const struct { const char* report; std::unique_ptr<GUI_IconBase> (*make)(); } kCases[] = {
    {"ppolicy",    [] () -> std::unique_ptr<GUI_IconBase> { return std::make_unique<GUI_PolicyIcon>(nullptr); }},
    {"psim",       [] () -> std::unique_ptr<GUI_IconBase> { return std::make_unique<GUI_SimValueIcon>(nullptr); }},
    {"psituation", [] () -> std::unique_ptr<GUI_IconBase> { return std::make_unique<GUI_SituationIcon>(nullptr); }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.report);
    std::unique_ptr<GUI_IconBase> icon = c.make();
    EXPECT_EQ(icon->PNeuron, nullptr);
    EXPECT_EQ(GUI_GetIconManager()->All.size(), 1u);
    const std::string errors = testsupport::ReadFile(logs / "debug/errors.txt");
    EXPECT_NE(errors.find(c.report), std::string::npos) << errors;
  }
  GetDebug()->Shutdown();
}

// A neuron shown again by a newer icon keeps naming it when the older one
// goes; the last icon to go leaves the neuron naming none.
TEST_F(IconTest, ADeletedIconClearsItsNeuronsPointerOnlyWhileItIsNamed) {
  SIM_Neuron neuron;
  auto older = std::make_unique<GUI_IconBase>();
  older->SetNeuron(&neuron);
  auto newer = std::make_unique<GUI_IconBase>();
  newer->SetNeuron(&neuron);
  ASSERT_EQ(neuron.GetMapIcon(), newer.get());
  older.reset();
  EXPECT_EQ(neuron.GetMapIcon(), newer.get());
  newer.reset();
  EXPECT_EQ(neuron.GetMapIcon(), nullptr);
}

TEST_F(IconTest, EveryIconHoldsAListedConnectorOfItsOwn) {
  const size_t before = GUI_GetIconConnectionManager()->AllConnectors.size();
  {
    GUI_IconBase a, b;
    ASSERT_TRUE(a.PConnector && b.PConnector);
    EXPECT_EQ(a.PConnector->PIcon, &a);
    EXPECT_EQ(b.PConnector->PIcon, &b);
    const std::vector<GUI_IconConnector*>& all = GUI_GetIconConnectionManager()->AllConnectors;
    EXPECT_EQ(all.size(), before + 2);
    EXPECT_EQ(std::count(all.begin(), all.end(), a.PConnector.get()), 1);
    // A connector lights only once the mouse has rested five frames.
    GetInput()->RestCount = 4;
    a.PConnector->Highlight();
    EXPECT_FALSE(a.PConnector->BHighlighted);
    GetInput()->RestCount = 5;
    a.PConnector->Highlight();
    EXPECT_TRUE(a.PConnector->BHighlighted);
    // Without its connector an icon cannot be lit.
    a.PConnector.reset();
    EXPECT_EQ(all.size(), before + 1);
    a.Highlight();
    EXPECT_FALSE(a.BHighlighted);
  }
  EXPECT_EQ(GUI_GetIconConnectionManager()->AllConnectors.size(), before);
}

}  // namespace
