// The map's effect lines without a window: which effects a connector draws
// (what its neuron causes first, then what causes it; a voter group's strip
// only what reaches it; nothing to or from a neuron that is inactive,
// hidden as a cause or without an icon), the fade, the colours and arrow
// cells by the effect's sign, the arrows' spacing and speed, the rings of
// the icons a lit line reaches, the left-over report of Close, and a
// policy's icon deleted under a lit line on the default game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "APP_Input.h"
#include "BaseSprite.h"
#include "GDebugEngine.h"
#include "GUI_Game.h"
#include "GUI_IconBase.h"
#include "GUI_IconConnector.h"
#include "GUI_IconManager.h"
#include "GUI_PolicyGroupManager.h"
#include "GUI_Tooltip.h"
#include "GUI_VoterTypeCluster.h"
#include "HeadlessGame.h"
#include "MainScreens.h"
#include "MapTestSupport.h"
#include "PlatformCore.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_Simulation.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

using maptest::MouseAt;
using maptest::Place;

// An effect whose output is its input.
constexpr const char* kPassThrough = "0+(1.0*x)";

// What the debug log and the error log of a fresh folder say while it
// lives.
class ErrorLog {
 public:
  ErrorLog() { GetDebug()->Initialise(folder_.Path()); }
  ~ErrorLog() { GetDebug()->Shutdown(); }
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;
  // How many times the error log holds the text.
  int Count(const std::string& text) const {
    const std::string log = testsupport::ReadFile(folder_ / "debug/errors.txt");
    int count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
  }

 private:
  testsupport::TempDir folder_;
};

// The timers read this clock while it lives.
struct TestClock : testsupport::HandClock {
  TestClock() { SetClockSource(this); }
  ~TestClock() override { SetClockSource(nullptr); }
};

// A small network of icons: the test's own neurons, each shown by an icon
// placed on the map, joined by effects of the game's pool whose output is
// what the test gives; the lines fade at one frame a frame.
class LinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(GUI_GetIconManager()->All.empty());
    ASSERT_TRUE(GUI_GetIconConnectionManager()->AllConnectors.empty());
    maptest::ResetMap();
    GUI_GetGame()->FrameFactor = 1.0f;
  }
  void TearDown() override {
    Restart();
    maptest::ResetMap();
    GUI_GetGame()->FrameFactor = 1.0f;
    EXPECT_TRUE(GUI_GetIconConnectionManager()->AllConnectors.empty());
  }

  SIM_Neuron* Neuron(const std::string& name, int32_t type = SIM_Neuron::NEURON_SIMVALUE,
                     bool active = true, bool hidden = false) {
    neurons_.push_back(std::make_unique<SIM_Neuron>());
    SIM_Neuron* neuron = neurons_.back().get();
    neuron->SetName(name);
    neuron->SetType(type);
    neuron->SetActive(active);
    neuron->SetHidden(hidden);
    SIM_GetSimulation()->AddNeuron(neuron);
    return neuron;
  }

  // An icon for the neuron, its centre at (x, y).
  GUI_IconBase* Show(SIM_Neuron* neuron, int32_t x = 100, int32_t y = 100) {
    icons_.push_back(std::make_unique<GUI_IconBase>());
    GUI_IconBase* icon = icons_.back().get();
    icon->SetNeuron(neuron);
    Place(*icon, RECT{x - 30, y - 30, x + 30, y + 30});
    return icon;
  }

  static SIM_NeuralEffect* Effect(SIM_Neuron* host, SIM_Neuron* target, float output) {
    SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
    effect->Initialise(host, target, 1.0f, 0.0f);
    effect->SetFunction(kPassThrough);
    SetOutput(effect, output);
    return effect;
  }

  static void SetOutput(SIM_NeuralEffect* effect, float output) {
    effect->SetDesiredOutputThrottle(output);
    effect->CalculateCurrentEffect();
  }

  // Two neurons, each shown, joined by an effect of that output.
  SIM_NeuralEffect* ShownEffect(float output) {
    SIM_Neuron* cause = Neuron("cause");
    SIM_Neuron* effect = Neuron("effect");
    Show(cause, 100, 100);
    Show(effect, 400, 100);
    return Effect(cause, effect, output);
  }

  // No icon and no neuron left, for the next case: the icons first, then
  // the network as a game's end lets it go.
  void Restart() {
    icons_.clear();
    SIM_GetSimulation()->ReleaseNetwork([this] { neurons_.clear(); });
  }

  // "host>target" for each line, in order.
  static std::vector<std::string> Names(const GUI_IconConnector& connector) {
    std::vector<std::string> names;
    for (const auto& line : connector.Lines)
      names.push_back(line->PEffect->GetHost()->GetName() + ">" +
                      line->PEffect->GetTarget()->GetName());
    return names;
  }

  std::vector<std::unique_ptr<SIM_Neuron>> neurons_;
  std::vector<std::unique_ptr<GUI_IconBase>> icons_;
};

TEST_F(LinesTest, ALineJoinsEveryShownCauseAndEffectOutputsFirst) {
  enum Own { kPolicy, kVoterGroup, kPolicyWithoutItsPointer };
  // clang-format off
  const struct { const char* what; Own own; std::vector<std::string> lines; } kCases[] = {
    {"a policy: what it causes (a hidden target too), then what causes it",
                                                  kPolicy,                  {"me>a", "me>h", "a>me"}},
    {"a voter group's strip: only what reaches it", kVoterGroup,            {"a>me"}},
    {"a neuron whose icon pointer names no icon: only what causes it",
                                                  kPolicyWithoutItsPointer, {"a>me"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const int32_t type =
        c.own == kVoterGroup ? SIM_Neuron::NEURON_VOTERTYPE : SIM_Neuron::NEURON_POLICY;
    SIM_Neuron* me = Neuron("me", type);
    SIM_Neuron* a = Neuron("a");
    SIM_Neuron* inactive = Neuron("b", SIM_Neuron::NEURON_POLICY, false);
    SIM_Neuron* unshown = Neuron("c");
    SIM_Neuron* hidden = Neuron("h", SIM_Neuron::NEURON_SIMVALUE, true, true);
    // Causes made before effects, so the order is the rule's, not the
    // network's.
    for (SIM_Neuron* other : {a, inactive, unshown, hidden}) Effect(other, me, 0.5f);
    for (SIM_Neuron* other : {a, inactive, unshown, hidden}) Effect(me, other, 0.5f);
    GUI_IconBase* mine = Show(me);
    for (SIM_Neuron* other : {a, inactive, hidden}) Show(other);
    if (c.own == kPolicyWithoutItsPointer) me->SetMapIcon(nullptr);
    mine->PConnector->CreateTargets();
    EXPECT_EQ(Names(*mine->PConnector), c.lines);
    for (const auto& line : mine->PConnector->Lines) {
      EXPECT_EQ(line->PSourceIcon, line->PEffect->GetHost()->GetMapIcon());
      EXPECT_EQ(line->PTargetIcon, line->PEffect->GetTarget()->GetMapIcon());
      EXPECT_EQ(line->Alpha, 0.0f);
    }
    Restart();
  }
}

TEST_F(LinesTest, AnIconWithoutANeuronIsReportedAndKeepsNoLines) {
  ErrorLog reports;
  SIM_Neuron* me = Neuron("me");
  SIM_Neuron* a = Neuron("a");
  Effect(a, me, 0.5f);
  GUI_IconBase* mine = Show(me);
  Show(a);
  mine->PConnector->CreateTargets();
  ASSERT_EQ(mine->PConnector->Lines.size(), 1u);
  mine->PNeuron = nullptr;
  mine->PConnector->CreateTargets();
  EXPECT_TRUE(mine->PConnector->Lines.empty());
  EXPECT_EQ(reports.Count("pneuron"), 1);
}

TEST_F(LinesTest, AddTargetNeedsTheCausesIconAndReleaseDropsEveryLine) {
  SIM_Neuron* me = Neuron("me");
  SIM_Neuron* shown = Neuron("shown");
  SIM_Neuron* unshown = Neuron("unshown");
  GUI_IconBase* mine = Show(me);
  Show(shown);
  mine->PConnector->AddTarget(Effect(unshown, me, 0.5f));
  EXPECT_TRUE(mine->PConnector->Lines.empty());
  mine->PConnector->AddTarget(Effect(shown, me, 0.5f));
  EXPECT_EQ(Names(*mine->PConnector), std::vector<std::string>{"shown>me"});
  mine->PConnector->Release();
  EXPECT_TRUE(mine->PConnector->Lines.empty());
}

TEST_F(LinesTest, ALineFadesInByTwoHundredthsAndOutByEightHundredthsAFrame) {
  // clang-format off
  const struct { const char* what; float start; bool lit; float frameFactor; int frames; float alpha; } kCases[] = {
    //                                                       start  lit    factor frames alpha
    {"one frame in",                                        0.0f,  true,  1.0f,   1,    0.02f},
    {"one long frame in",                                   0.0f,  true,  2.5f,   1,    0.05f},
    {"fifty frames in reach full strength",                 0.0f,  true,  1.0f,   50,   1.0f },
    {"no further than full",                                0.99f, true,  1.0f,   1,    1.0f },
    {"one frame out",                                       1.0f,  false, 1.0f,   1,    0.92f},
    {"twelve frames out leave a trace",                     1.0f,  false, 1.0f,   12,   0.04f},
    {"the thirteenth frame ends it",                        1.0f,  false, 1.0f,   13,   0.0f },
    {"no lower than nothing",                               0.05f, false, 1.0f,   1,    0.0f },
    {"after a long stay elsewhere one frame ends the fade", 0.0f,  true,  300.0f, 1,    1.0f },
  };
  // clang-format on
  GUI_NeuralEffect line(ShownEffect(0.5f));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_GetGame()->FrameFactor = c.frameFactor;
    line.Alpha = c.start;
    for (int i = 0; i < c.frames; ++i) line.Update(c.lit);
    EXPECT_NEAR(line.Alpha, c.alpha, 1e-5f);
    EXPECT_GE(line.Alpha, 0.0f);
    EXPECT_LE(line.Alpha, 1.0f);
  }
}

TEST_F(LinesTest, TheSignOfTheOutputChoosesTheColourAndTheArrowCell) {
  struct Cell {
    float u0, v0, u1, v1;
  };
  // clang-format off
  const struct { const char* what; float output, alpha; uint32_t colour; Cell arrow; } kCases[] = {
    //                                      output    alpha  colour (0xAABBGGRR)  arrow cell
    {"below 0: red, the first arrow",       -0.5f,    1.0f,  0xff0322c5u,  {0.125f, 0.75f, 0.25f,  1.0f}},
    {"just below 0 is below",               -1e-6f,   1.0f,  0xff0322c5u,  {0.125f, 0.75f, 0.25f,  1.0f}},
    {"above 0: green, the second arrow",     0.3f,    1.0f,  0xff06b54eu,  {0.25f,  0.75f, 0.375f, 1.0f}},
    {"exactly 0: grey, the upright arrow",   0.0f,    1.0f,  0xff505050u,  {0.75f,  0.75f, 0.875f, 1.0f}},
    {"half faded: the level cut to 127",     0.3f,    0.5f,  0x7f06b54eu,  {0.25f,  0.75f, 0.375f, 1.0f}},
    {"nearly gone: level 2",                -0.5f,    0.01f, 0x020322c5u,  {0.125f, 0.75f, 0.25f,  1.0f}},
  };
  // clang-format on
  SIM_NeuralEffect* effect = ShownEffect(0.0f);
  GUI_NeuralEffect line(effect);
  CTexturedSprite& arrow = GUI_NeuralEffect::ArrowSprite;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetOutput(effect, c.output);
    ASSERT_EQ(effect->GetEffect(), c.output);
    line.Alpha = c.alpha;
    line.SetColors();
    EXPECT_EQ(line.Colour, c.colour) << std::hex << line.Colour;
    EXPECT_EQ(arrow.Verts[BaseSprite::TOP_LEFT].u, c.arrow.u0);
    EXPECT_EQ(arrow.Verts[BaseSprite::TOP_LEFT].v, c.arrow.v0);
    EXPECT_EQ(arrow.Verts[BaseSprite::BOTTOM_RIGHT].u, c.arrow.u1);
    EXPECT_EQ(arrow.Verts[BaseSprite::BOTTOM_RIGHT].v, c.arrow.v1);
    // The arrow carries its colour in the picture: drawn white at the level.
    EXPECT_EQ(arrow.Verts[0].colour, (line.Colour & 0xff000000u) | 0x00ffffffu);
  }
}

TEST_F(LinesTest, StrongerEffectsSendArrowsCloserAndFaster) {
  // clang-format off
  const struct { const char* what; float output, start, frameMs; float gap, offset; } kCases[] = {
    //                                                   output  start  ms      gap    offset after
    {"full strength: 24 apart, 4.5 px per 15 ms",         1.0f,  0.0f,  15.0f,  24.0f,  4.5f },
    {"full strength against: the same",                  -1.0f,  0.0f,  15.0f,  24.0f,  4.5f },
    {"half strength: 60 apart, half as fast",             0.5f,  0.0f,  30.0f,  60.0f,  4.5f },
    {"a tenth: 88.8 apart",                               0.1f,  0.0f,  15.0f,  88.8f,  0.45f},
    {"weaker than a tenth moves as a tenth",              0.01f, 0.0f,  15.0f,  88.8f,  0.45f},
    {"none moves as a tenth",                             0.0f,  0.0f,  15.0f,  88.8f,  0.45f},
    {"a frame counts for at most four steps",             1.0f,  0.0f,  100.0f, 24.0f,  18.0f},
    {"past the gap, one gap back",                        1.0f,  22.0f, 15.0f,  24.0f,  2.5f },
    {"exactly at the gap stays",                          1.0f,  19.5f, 15.0f,  24.0f,  24.0f},
  };
  // clang-format on
  SIM_NeuralEffect* effect = ShownEffect(0.0f);
  GUI_NeuralEffect line(effect);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetOutput(effect, c.output);
    EXPECT_NEAR(line.ArrowGap(), c.gap, 1e-4f);
    line.ArrowOffset = c.start;
    line.MoveArrows(c.frameMs);
    EXPECT_NEAR(line.ArrowOffset, c.offset, 1e-4f);
  }
}

// The arrows' clock counts a long frame as 36 ms, so even a stall moves
// them 2.4 steps; they run from the cause to what it causes.
TEST_F(LinesTest, ArrowsRunFromTheCauseAlongTheLineOnTheirOwnClock) {
  TestClock clock;
  // clang-format off
  const struct { const char* what; POINT from, to; double ms; float offset; float lastX, lastY, angle; } kCases[] = {
    //                                           from        to          ms     offset  last arrow     angle
    {"rightwards, a 15 ms frame",              {100, 100}, {300, 100},  15.0,   4.5f,  296.5f, 100,     90},
    {"rightwards, a stall counts as 36 ms",    {100, 100}, {300, 100},  500.0, 10.8f,  278.8f, 100,     90},
    {"upwards",                                {100, 300}, {100, 100},  15.0,   4.5f,  100,    103.5f,   0},
    {"leftwards",                              {300, 100}, {100, 100},  15.0,   4.5f,  103.5f, 100,    270},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_Neuron* cause = Neuron("cause");
    SIM_Neuron* effect = Neuron("effect");
    Show(cause, c.from.x, c.from.y);
    Show(effect, c.to.x, c.to.y);
    GUI_NeuralEffect line(Effect(cause, effect, 1.0f));
    line.Alpha = 1.0f;
    clock.AdvanceMs(c.ms);
    line.Draw();
    EXPECT_NEAR(line.ArrowOffset, c.offset, 1e-3f);
    EXPECT_NEAR(line.Length, 200.0f, 1e-3f);
    EXPECT_NEAR(line.Angle, c.angle, 1e-3f);
    const CTexturedSprite& arrow = GUI_NeuralEffect::ArrowSprite;
    EXPECT_NEAR(arrow.GetCenterX(), c.lastX, 1e-2f);
    EXPECT_NEAR(arrow.GetCenterY(), c.lastY, 1e-2f);
    EXPECT_NEAR(arrow.Angle, c.angle, 1e-3f);
    Restart();
  }
}

TEST_F(LinesTest, ALitLineLightsBothEndsRingedByItsSignNoneCountingAsGood) {
  // clang-format off
  const struct { const char* what; float output; bool negative; } kCases[] = {
    {"a bad effect rings both ends red",    -0.4f, true },
    {"a good effect rings both ends green",  0.4f, false},
    {"no effect still rings them green",     0.0f, false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_Neuron* cause = Neuron("cause");
    SIM_Neuron* effect = Neuron("effect");
    GUI_IconBase* from = Show(cause, 100, 100);
    GUI_IconBase* to = Show(effect, 400, 100);
    Effect(cause, effect, c.output);
    from->PConnector->CreateTargets();
    ASSERT_EQ(from->PConnector->Lines.size(), 1u);
    for (GUI_IconBase* end : {from, to}) end->UnHighlight();
    from->PConnector->Highlight();
    EXPECT_FALSE(to->BHighlighted) << "lit before the mouse has rested";
    GetInput()->RestCount = GUI_IconConnector::kRestFrames;
    from->PConnector->Highlight();
    EXPECT_TRUE(from->PConnector->BHighlighted);
    for (GUI_IconBase* end : {from, to}) {
      EXPECT_TRUE(end->BHighlighted);
      const LibColor ring = c.negative ? end->NegativeRing : end->PositiveRing;
      EXPECT_EQ(end->CurrentRing.r, ring.r);
      EXPECT_EQ(end->CurrentRing.g, ring.g);
      EXPECT_EQ(end->CurrentRing.b, ring.b);
    }
    // The icon the mouse rests on ends with the hover ring.
    for (GUI_IconBase* end : {from, to}) end->UnHighlight();
    MouseAt(100.0f, 100.0f, GUI_IconBase::kHoverRestFrames + 1);
    from->Update();
    EXPECT_EQ(from->CurrentRing.b, from->HoverRing.b);
    EXPECT_EQ(to->CurrentRing.g, (c.negative ? to->NegativeRing : to->PositiveRing).g);
    // Drawn, the line names both ends.
    for (GUI_IconBase* end : {from, to}) end->PTooltip->Alpha = 0.0f;
    from->PConnector->Draw();
    EXPECT_GT(from->PConnector->Lines[0]->Alpha, 0.0f);
    EXPECT_GT(from->PTooltip->Alpha, 0.0f);
    EXPECT_GT(to->PTooltip->Alpha, 0.0f);
    maptest::ResetMap();
    Restart();
  }
}

TEST_F(LinesTest, AFadedLineDrawsAndTouchesNothing) {
  SIM_Neuron* cause = Neuron("cause");
  SIM_Neuron* effect = Neuron("effect");
  GUI_IconBase* from = Show(cause, 100, 100);
  GUI_IconBase* to = Show(effect, 400, 100);
  GUI_NeuralEffect line(Effect(cause, effect, 0.5f));
  for (GUI_IconBase* end : {from, to}) end->PTooltip->Alpha = 0.0f;
  line.Draw();
  EXPECT_EQ(line.Length, 0.0f);
  EXPECT_EQ(from->PTooltip->Alpha, 0.0f);
  EXPECT_EQ(to->PTooltip->Alpha, 0.0f);
}

// Reported once while the same connectors stay; a close that finds none
// makes the next leak worth a report again.
TEST_F(LinesTest, CloseWithConnectorsLeftReportsOnceAndGoesOn) {
  ErrorLog reports;
  GUI_IconConnectionManager* lines = GUI_GetIconConnectionManager();
  lines->Close();
  Show(Neuron("left"));
  lines->Close();
  lines->Close();
  EXPECT_EQ(reports.Count("AllConnectors.empty()"), 1);
  EXPECT_EQ(lines->AllConnectors.size(), 1u) << "Close deletes nothing";
  icons_.clear();
  lines->Close();
  Show(Neuron("again"));
  lines->Close();
  EXPECT_EQ(reports.Count("AllConnectors.empty()"), 2);
}

// The main area's presenter: the flow's refresh builds the lines, and its
// closing reports nothing while no icon is left.
TEST_F(LinesTest, ThePresenterRebuildsAndClosesTheLines) {
  ErrorLog reports;
  RegisterMainScreens(nullptr);
  SIM_MainScreenPresenter* screens = SIM_GetMainScreenPresenter();
  SIM_Neuron* me = Neuron("me");
  SIM_Neuron* a = Neuron("a");
  Effect(a, me, 0.5f);
  GUI_IconBase* mine = Show(me);
  Show(a);
  screens->RefreshIconTargets();
  EXPECT_EQ(Names(*mine->PConnector), std::vector<std::string>{"a>me"});
  mine->PConnector->Release();
  screens->OpenWidget(SIM_MainScreenPresenter::WIDGET_ICONCONNECTIONS);
  EXPECT_EQ(Names(*mine->PConnector), std::vector<std::string>{"a>me"});
  icons_.clear();
  screens->CloseWidget(SIM_MainScreenPresenter::WIDGET_ICONCONNECTIONS);
  EXPECT_EQ(reports.Count("AllConnectors.empty()"), 0);
  ReleaseMainScreens();
}

// The default game with the map as the flow builds it. A policy is
// cancelled and the map laid out again while a strip's lines, one from
// that policy, are lit: the policy's icon is deleted, and the next frame's
// lines (read under the address sanitizer) name only icons that stand.
class DefaultGameLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    game_ = std::make_unique<headless::HeadlessGame>();
    game_->Settings().userFolder = user_.Path();
    // The area's own presenter in place of the driver's recorder.
    RegisterMainScreens(nullptr);
    headless::GameSetup setup;
    setup.mission = "ostreval";
    ASSERT_TRUE(game_->NewGame(setup));
    maptest::ResetMap();
    GUI_GetGame()->FrameFactor = 1.0f;
  }
  void TearDown() override {
    game_.reset();
    ReleaseMainScreens();
    maptest::ResetMap();
    EXPECT_TRUE(GUI_GetIconConnectionManager()->AllConnectors.empty());
    GetDebug()->Shutdown();
  }

  // Every line's ends stand in the registry.
  static void ExpectNoStaleEnd() {
    const std::vector<GUI_IconBase*>& all = GUI_GetIconManager()->All;
    for (const GUI_IconConnector* connector : GUI_GetIconConnectionManager()->AllConnectors) {
      for (const auto& line : connector->Lines) {
        EXPECT_NE(std::find(all.begin(), all.end(), line->PSourceIcon), all.end());
        EXPECT_NE(std::find(all.begin(), all.end(), line->PTargetIcon), all.end());
      }
    }
  }

  testsupport::TempDir logs_;
  testsupport::TempDir user_;
  testsupport::ScopedWorkingDir root_{VELMORANT_SOURCE_DIR};
  std::unique_ptr<headless::HeadlessGame> game_;
};

TEST_F(DefaultGameLinesTest, APolicysIconDeletedUnderALitLineLeavesNoLineOnIt) {
  ASSERT_NE(GUI_VoterTypeCluster::PTheWindow, nullptr);
  ASSERT_NE(GUI_PolicyGroupManager::PTheWindow, nullptr);
  // A strip with a line from an active policy's icon.
  GUI_VoterTypeStrip* strip = nullptr;
  SIM_Policy* policy = nullptr;
  for (const auto& candidate : GUI_VoterTypeCluster::PTheWindow->Strips) {
    for (const auto& line : candidate->PConnector->Lines) {
      SIM_Neuron* host = line->PEffect->GetHost();
      if (host->GetType() != SIM_Neuron::NEURON_POLICY) continue;
      strip = candidate.get();
      policy = static_cast<SIM_Policy*>(host);
      break;
    }
    if (strip) break;
  }
  ASSERT_TRUE(strip && policy) << "no strip has a policy's line";
  GUI_IconBase* policyIcon = policy->GetMapIcon();
  ASSERT_NE(policyIcon, nullptr);
  for (const auto& line : strip->PConnector->Lines) line->Alpha = 1.0f;
  ExpectNoStaleEnd();

  // The cancellation rebuilds every line: none comes from the policy now.
  policy->Cancel();
  for (const auto& line : strip->PConnector->Lines) {
    EXPECT_NE(line->PEffect->GetHost(), policy);
    line->Alpha = 1.0f;
  }
  // The re-layout deletes the policy's icon with all the others and
  // builds the lines again; the strip's lines are drawn lit.
  GUI_PolicyGroupManager::PTheWindow->Refresh();
  EXPECT_EQ(policy->GetMapIcon(), nullptr);
  ExpectNoStaleEnd();
  for (const auto& line : strip->PConnector->Lines) line->Alpha = 1.0f;
  GUI_GetIconConnectionManager()->Draw();
  ExpectNoStaleEnd();
}

// The ring and the cluster closed on their own, the other staying on the
// map: the lines left name only icons that stand.
TEST_F(DefaultGameLinesTest, ClosingTheRingOrTheClusterAloneLeavesNoLineOnItsIcons) {
  SIM_MainScreenPresenter* screens = SIM_GetMainScreenPresenter();
  // clang-format off
  const struct { const char* what; SIM_MainScreenPresenter::MAINSCREENWIDGET closed; } kCases[] = {
    {"the ring: the strips keep no line from a policy's icon", SIM_MainScreenPresenter::WIDGET_POLICYGROUPS},
    {"the cluster: the icons keep no line to a strip",         SIM_MainScreenPresenter::WIDGET_VOTERTYPECLUSTER},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    screens->OpenWidget(SIM_MainScreenPresenter::WIDGET_VOTERTYPECLUSTER);
    screens->OpenWidget(SIM_MainScreenPresenter::WIDGET_POLICYGROUPS);
    screens->OpenWidget(SIM_MainScreenPresenter::WIDGET_ICONCONNECTIONS);
    ExpectNoStaleEnd();
    screens->CloseWidget(c.closed);
    ExpectNoStaleEnd();
    for (GUI_IconConnector* connector : GUI_GetIconConnectionManager()->AllConnectors) {
      connector->BHighlighted = true;
      for (const auto& line : connector->Lines) line->Alpha = 1.0f;
    }
    GUI_GetIconConnectionManager()->Draw();
  }
}

}  // namespace
