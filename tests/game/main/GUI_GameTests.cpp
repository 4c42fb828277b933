// The main screen without a window: which window a clicked effect leads
// to and with what, and what Escape, the right click and "j" do under
// dialogs, a full-screen window, a modal one and none. Every window is
// asked for through the opener table, so one recorder sees them all.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "GDebugEngine.h"
#include "GUI_EffectStrip.h"
#include "GUI_Game.h"
#include "GUI_Host.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "MapTestSupport.h"
#include "SIM_Grudge.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_SimValue.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TestSupport.h"

namespace {

// One window asked for: the entry and its three arguments.
struct Opened {
  GUI_Host::OPENER opener;
  uintptr_t value;
  int32_t tab;
  bool operator==(const Opened& o) const {
    return opener == o.opener && value == o.value && tab == o.tab;
  }
};

std::ostream& operator<<(std::ostream& out, const Opened& o) {
  return out << GUI_Host::kOpenerNames[o.opener] << "(" << o.value << ", " << o.tab << ")";
}

// Every entry of the table writes down what it was asked for. The entries
// are plain functions, one per id, so each knows its own.
std::vector<Opened> gOpened;

template <int32_t Id>
GUI_WindowBase* Record(uintptr_t value, int32_t tab, GUI_WindowBase*) {
  gOpened.push_back({static_cast<GUI_Host::OPENER>(Id), value, tab});
  return nullptr;
}

template <int32_t... Ids>
void InstallAll(std::integer_sequence<int32_t, Ids...>) {
  (GUI_Host::SetOpener(static_cast<GUI_Host::OPENER>(Ids), &Record<Ids>), ...);
}

class Recorders {
 public:
  Recorders() {
    GUI_Host::ClearOpeners();
    InstallAll(std::make_integer_sequence<int32_t, GUI_Host::kOpenerCount>{});
    gOpened.clear();
  }
  ~Recorders() {
    GUI_Host::ClearOpeners();
    gOpened.clear();
  }
};

template <class T>
uintptr_t ValueOf(SIM_Neuron* neuron) {
  return reinterpret_cast<uintptr_t>(static_cast<T*>(neuron));
}

// The first neuron of a type that is none of the globals.
SIM_Neuron* FirstOfType(int32_t type) {
  for (SIM_Neuron* neuron : SIM_Neuron::GetAll()) {
    if (neuron->GetType() != type) continue;
    bool global = false;
    for (int32_t slot = 0; slot < SIM_Simulation::kGlobalNeuronCount; ++slot) {
      global = global || SIM_GetSimulation()->GetGlobal(slot) == neuron;
    }
    if (!global) return neuron;
  }
  return nullptr;
}

uintptr_t Group(const char* name) {
  return reinterpret_cast<uintptr_t>(SIM_GetVoterManager()->GetVoterTypeByName(name));
}

// The default game, its first mission, one new game for the whole suite.
class GameDetailsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { maptest::SuiteGame::Start(); }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }
  void SetUp() override { ASSERT_TRUE(maptest::SuiteGame::started); }

  Recorders recorders_;
};

TEST_F(GameDetailsTest, AClickedEffectOpensTheWindowOfItsOtherEndThroughTheTable) {
  SIM_Simulation* sim = SIM_GetSimulation();
  for (const char* name : {"Socialist", "Capitalist", "Liberal", "Conservatives"}) {
    ASSERT_NE(Group(name), 0u) << name;
  }
  SIM_Neuron* situation = FirstOfType(SIM_Neuron::NEURON_SITUATION);
  SIM_Neuron* statistic = FirstOfType(SIM_Neuron::NEURON_SIMVALUE);
  SIM_Neuron* voters = FirstOfType(SIM_Neuron::NEURON_VOTERTYPE);
  SIM_Neuron* policy = FirstOfType(SIM_Neuron::NEURON_POLICY);
  SIM_Neuron* perception = FirstOfType(SIM_Neuron::NEURON_PERCEPTION);
  // A neuron of none of the kinds above.
  SIM_Neuron* plain = nullptr;
  for (SIM_Neuron* neuron : SIM_Neuron::GetAll()) {
    const int32_t type = neuron->GetType();
    if (type == SIM_Neuron::NEURON_SITUATION || type == SIM_Neuron::NEURON_SIMVALUE ||
        type == SIM_Neuron::NEURON_VOTERTYPE || type == SIM_Neuron::NEURON_POLICY ||
        type == SIM_Neuron::NEURON_PERCEPTION || neuron == sim->GetGlobal(0) ||
        neuron == sim->GetGlobal(1) || neuron == sim->GetGlobal(6))
      continue;
    plain = neuron;
    break;
  }
  ASSERT_TRUE(situation && statistic && voters && policy && perception && plain);
  using G = GUI_Host;
  // clang-format off
  const struct { const char* what; SIM_Neuron* neuron; float effect; std::vector<Opened> expect; } kCases[] = {
    {"socialism raised: the socialists' membership",   sim->GetGlobal(0),  0.3f, {{G::OPENER_VOTERGROUP, Group("Socialist"), 1}}},
    {"socialism lowered: the capitalists'",            sim->GetGlobal(0), -0.3f, {{G::OPENER_VOTERGROUP, Group("Capitalist"), 1}}},
    {"socialism, effect exactly 0: the capitalists'",  sim->GetGlobal(0),  0.0f, {{G::OPENER_VOTERGROUP, Group("Capitalist"), 1}}},
    {"liberalism raised: the liberals'",               sim->GetGlobal(1),  1e-6f, {{G::OPENER_VOTERGROUP, Group("Liberal"), 1}}},
    {"liberalism, effect exactly 0: the conservatives'", sim->GetGlobal(1), 0.0f, {{G::OPENER_VOTERGROUP, Group("Conservatives"), 1}}},
    {"the economy: the finance window's chart",        sim->GetGlobal(6), -1.0f, {{G::OPENER_FINANCE, 0, 2}}},
    {"a situation",                                    situation,          1.0f, {{G::OPENER_SITUATION, ValueOf<SIM_Situation>(situation), 0}}},
    {"a statistic",                                    statistic,         -1.0f, {{G::OPENER_STATISTIC, ValueOf<SIM_SimValue>(statistic), 0}}},
    {"a voter group, at its first tab",                voters,             1.0f, {{G::OPENER_VOTERGROUP, ValueOf<SIM_VoterType>(voters), 0}}},
    {"a policy",                                       policy,             1.0f, {{G::OPENER_POLICY, ValueOf<SIM_Policy>(policy), 0}}},
    {"a perception: the campaign's perceptions",       perception,         1.0f, {{G::OPENER_CAMPAIGN, 0, 4}}},
    {"another kind: nothing",                           plain,              1.0f, {}},
    {"no neuron: nothing",                             nullptr,            1.0f, {}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    gOpened.clear();
    GUI_GetGame()->ShowDetails(c.neuron, c.effect);
    EXPECT_EQ(gOpened, c.expect);
  }
}

// --- Keys and right clicks ------------------------------------------------------

// A window of a kind, registered as the kind asks; keys and characters it
// receives are written down.
class MapWindow : public GUI_WindowBase {
 public:
  enum Kind { kPlain, kDialog, kFullScreen, kModal };
  explicit MapWindow(Kind kind) : dialog_(kind == kDialog) {
    GUI_WindowBase::SetPosition(100.0f, 100.0f, 300.0f, 300.0f);
    BFullScreen = kind == kFullScreen;
    AddToGUI();
    if (kind == kModal) SetModal(true);
  }
  bool IsDialog() const override { return dialog_; }
  void Draw() override {}
  void HandleKey(uint32_t scancode) override { Keys.push_back(scancode); }
  using GUI_WindowBase::HandleCharacter;
  void HandleCharacter(char c) override { Characters += c; }

  std::vector<uint32_t> Keys;
  std::string Characters;

 private:
  bool dialog_;
};

class GameInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    GUI_GetWindowManager();
  }
  void TearDown() override {
    GUI_GetGame()->SetKeyboardHandler(nullptr);
    CloseEverything();
    GUI_GetWindowManager()->Release();
    GetDebug()->Shutdown();
  }
  // The windows open on the map, by kind.
  void Open(const std::vector<MapWindow::Kind>& kinds) {
    for (MapWindow::Kind kind : kinds) {
      // The window manager owns it from now on.
      new MapWindow(kind);
    }
  }
  // Both stacks emptied.
  static void CloseEverything() {
    GUI_WindowManager* windows = GUI_GetWindowManager();
    windows->CloseAll();
    const std::vector<GUI_WindowBase*> full = windows->FullScreenWindows;
    for (GUI_WindowBase* window : full) windows->DeleteWindow(window);
    windows->PruneDeadWindows();
  }
  size_t Count(bool (*is)(const GUI_WindowBase*)) const {
    size_t n = 0;
    for (const GUI_WindowBase* w : GUI_GetWindowManager()->Windows) n += is(w) ? 1 : 0;
    for (const GUI_WindowBase* w : GUI_GetWindowManager()->FullScreenWindows) n += is(w) ? 1 : 0;
    return n;
  }

  Recorders recorders_;
  testsupport::TempDir logs_;
};

TEST_F(GameInputTest, EscapeClosesTheTopDialogElseTheFullScreenWindowElseAsksForTheOptions) {
  using K = MapWindow::Kind;
  // clang-format off
  const struct { const char* what; std::vector<K> open; size_t dialogsLeft, fullLeft; std::vector<Opened> expect; } kCases[] = {
    {"two dialogs over a full-screen window: the top dialog", {K::kFullScreen, K::kDialog, K::kDialog}, 1, 1, {}},
    {"a full-screen window alone: it closes",                 {K::kFullScreen},                         0, 0, {}},
    {"a plain window only: the options",                      {K::kPlain},                              0, 0, {{GUI_Host::OPENER_INGAMEOPTIONS, 0, 0}}},
    {"nothing: the options",                                  {},                                       0, 0, {{GUI_Host::OPENER_INGAMEOPTIONS, 0, 0}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Open(c.open);
    gOpened.clear();
    GUI_GetGame()->HandleKey(GUI_Game::kEscapeScancode);
    GUI_GetWindowManager()->PruneDeadWindows();
    EXPECT_EQ(Count([](const GUI_WindowBase* w) { return w->IsDialog() && w->BVisible; }),
              c.dialogsLeft);
    EXPECT_EQ(GUI_GetWindowManager()->FullScreenWindows.size(), c.fullLeft);
    EXPECT_EQ(gOpened, c.expect);
    // Another key asks for nothing.
    gOpened.clear();
    GUI_GetGame()->HandleKey(GUI_Game::kEscapeScancode + 1);
    EXPECT_TRUE(gOpened.empty());
    CloseEverything();
  }
}

TEST_F(GameInputTest, ARightClickAsksForTheNewPoliciesOnlyOnTheBareMap) {
  using K = MapWindow::Kind;
  // clang-format off
  const struct { const char* what; std::vector<K> open; bool newPolicies; } kCases[] = {
    {"a dialog: to the windows",            {K::kDialog},     false},
    {"a modal window: to the windows",      {K::kModal},      false},
    {"a full-screen window: to the windows", {K::kFullScreen}, false},
    {"a plain window: the new policies",    {K::kPlain},      true},
    {"nothing, no ring: the first group",   {},               true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Open(c.open);
    gOpened.clear();
    GUI_GetGame()->CheckRightClick();
    const std::vector<Opened> expect =
        c.newPolicies ? std::vector<Opened>{{GUI_Host::OPENER_NEWPOLICIES, 0, 0}}
                      : std::vector<Opened>{};
    EXPECT_EQ(gOpened, expect);
    CloseEverything();
  }
}

TEST_F(GameInputTest, CharactersReachTheTextFieldAndTheKeyboardHandlerHearsEscapeToo) {
  // The window manager owns it from now on.
  auto* field = new MapWindow(MapWindow::kPlain);
  GUI_GetGame()->SetKeyboardHandler(field);
  // No ring is open: "j" only types.
  GUI_GetGame()->HandleCharacter('j');
  GUI_GetGame()->HandleCharacter(L'k');
  EXPECT_EQ(field->Characters, "jk");
  gOpened.clear();
  GUI_GetGame()->HandleKey(GUI_Game::kEscapeScancode);
  EXPECT_EQ(field->Keys, std::vector<uint32_t>{GUI_Game::kEscapeScancode});
  EXPECT_EQ(gOpened, (std::vector<Opened>{{GUI_Host::OPENER_INGAMEOPTIONS, 0, 0}}));
  // Leaving the map lets the field go.
  GUI_GetGame()->Deactivate();
  EXPECT_EQ(GUI_GetGame()->GetKeyboardHandler(), nullptr);
}

TEST_F(GameInputTest, LeavingTheMapDeletesTheDialogsAndKeepsTheOtherWindows) {
  using K = MapWindow::Kind;
  Open({K::kPlain, K::kDialog, K::kDialog, K::kFullScreen});
  GUI_GetGame()->Deactivate();
  GUI_GetWindowManager()->PruneDeadWindows();
  EXPECT_EQ(Count([](const GUI_WindowBase* w) { return w->IsDialog(); }), 0u);
  EXPECT_EQ(GUI_GetWindowManager()->FullScreenWindows.size(), 1u);
  EXPECT_EQ(Count([](const GUI_WindowBase* w) { return !w->IsDialog(); }), 2u);
}

// A window that comes back after a details window, as the campaign dialog
// does: left, it goes and answers its way back, which writes its value
// down when it runs.
std::vector<uintptr_t> gCameBack;

class ComingBackWindow : public MapWindow {
 public:
  explicit ComingBackWindow(uintptr_t value) : MapWindow(kDialog), value_(value) {}
  GUI_WayBack LeaveForDetails() override {
    GUI_GetWindowManager()->DeleteWindow(this);
    return {CameBack, value_};
  }
  static void CameBack(uintptr_t value) { gCameBack.push_back(value); }

 private:
  uintptr_t value_;
};

// Ways back that wait, or that an open window carries, belong to the game
// being left: nothing comes back over the next one.
TEST_F(GameInputTest, LeavingTheMapForgetsTheWaysBack) {
  gCameBack.clear();
  auto* carrier = new MapWindow(MapWindow::kFullScreen);
  carrier->CarryWayBack({ComingBackWindow::CameBack, 1});
  GUI_GetWindowManager()->ComeBackWhenClear({ComingBackWindow::CameBack, 2});
  GUI_GetGame()->Deactivate();
  CloseEverything();
  GUI_GetWindowManager()->ComeBackIfClear();
  EXPECT_TRUE(gCameBack.empty());
}

// The details entry of an effect row: what is on screen is left, the
// neuron's window opens (here the recorder opens none, so the way back
// waits at once), and the way back runs on the first frame with no dialog
// in the way. A pledge's grudge leads to the manifesto, which is the
// campaign dialog itself: nothing left comes back after it.
TEST_F(GameDetailsTest, TheDetailsEntryLeavesWhatIsOnScreenForTheNeuronsWindow) {
  GUI_WindowManager* windows = GUI_GetWindowManager();
  SIM_Neuron* statistic = FirstOfType(SIM_Neuron::NEURON_SIMVALUE);
  ASSERT_NE(statistic, nullptr);
  SIM_Grudge pledge;
  pledge.SetName("manifesto_pledge_GDP");
  pledge.SetType(SIM_Neuron::NEURON_GRUDGE);
  using G = GUI_Host;
  using S = GUI_EffectStrip;
  // clang-format off
  const struct { const char* what; SIM_Neuron* neuron; int32_t sign; std::vector<Opened> expect; std::vector<uintptr_t> back; } kCases[] = {
    {"a statistic: its window, then back",  statistic, S::kLoss, {{G::OPENER_STATISTIC, ValueOf<SIM_SimValue>(statistic), 0}}, {7}},
    {"a pledge: the manifesto, no way back", &pledge,   S::kGain, {{G::OPENER_CAMPAIGN, 0, 1}},                                  {}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    gOpened.clear();
    gCameBack.clear();
    new ComingBackWindow(7);
    {
      GUI_WindowManager::Dispatch dispatch;
      GUI_Game::OpenDetails(reinterpret_cast<uintptr_t>(c.neuron), c.sign, nullptr);
    }
    EXPECT_EQ(gOpened, c.expect);
    EXPECT_FALSE(windows->DialogActive()) << "the window left has gone";
    // A message over the map holds the way back until it goes.
    auto* message = new MapWindow(MapWindow::kDialog);
    windows->ComeBackIfClear();
    EXPECT_TRUE(gCameBack.empty());
    windows->DeleteWindow(message);
    windows->ComeBackIfClear();
    EXPECT_EQ(gCameBack, c.back);
  }
  windows->Release();
}

TEST(GameScreenshotTest, AScreenshotIsAskedForOnceAndKeptUntilAFrame) {
  GUI_Game* game = GUI_GetGame();
  game->PrepareScreenshot("shot.jpg");
  EXPECT_TRUE(game->BScreenshotPending);
  EXPECT_EQ(game->ScreenshotName, "shot.jpg");
  game->PrepareScreenshot("later.jpg");
  EXPECT_EQ(game->ScreenshotName, "later.jpg");
  game->BScreenshotPending = false;
}

}  // namespace
