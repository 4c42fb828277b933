// The six front-end modes on a real window: Escape over each with and
// without a dialog open, keys through the keyboard-handler window, the
// hosted window opened and closed through the installed opener (again on a
// resize for the options, as the game mode itself for the compass), the
// backdrop alone while none is installed, clicks and the wheel through the
// window manager, and the mods mode's restart only after a change.
#include <SDL.h>

#include <string>
#include <vector>

#include "GUITestSupport.h"
#include "GUI_FrontEndModes.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_WindowManager.h"
#include "RecordingPresenter.h"
#include "RendererLock.h"

using gltest::ScopedRendererLock;
using guitest::TestWindow;

namespace {

constexpr uint32_t kEscape = 41;
constexpr uint32_t kKeyA = 4;

// What reached the hosted windows' openers and closers, "<mode>:open<origin>"
// and "<mode>:close".
std::vector<std::string> gHostedCalls;

template <int32_t Mode>
void RecordOpen(int32_t origin) {
  gHostedCalls.push_back(std::to_string(Mode) + ":open" + std::to_string(origin));
}
template <int32_t Mode>
void RecordClose() {
  gHostedCalls.push_back(std::to_string(Mode) + ":close");
}

struct ModeRow {
  const char* name;
  int32_t id;
  GUI_FrontEndMode* (*get)();
  GUI_HostedWindow::Opener open;
  GUI_HostedWindow::Closer close;
};

template <class Mode, Mode* (*Accessor)()>
GUI_FrontEndMode* Base() {
  return Accessor();
}

// clang-format off
const ModeRow kModes[] = {
  {"achievements",      1, Base<GUI_AchievementScreen, GUI_GetAchievementsScreen>, RecordOpen<1>,  RecordClose<1>},
  {"options",           4, Base<GUI_Options, GUI_GetOptions>,                      RecordOpen<4>,  RecordClose<4>},
  {"choose mission",    5, Base<GUI_ChooseMission, GUI_GetChooseMission>,          RecordOpen<5>,  RecordClose<5>},
  {"customise mission", 6, Base<GUI_CustomiseMission, GUI_GetCustomiseMission>,    RecordOpen<6>,  RecordClose<6>},
  {"mods",              9, Base<GUI_Mods, GUI_GetMods>,                            RecordOpen<9>,  RecordClose<9>},
  {"compass",          10, Base<GUI_Compass, GUI_GetCompass>,                      RecordOpen<10>, RecordClose<10>},
};
// clang-format on

// A host that writes down the restarts the screens ask for.
class RestartHost : public GUI_Host {
 public:
  void ScheduleRestart(RESTARTMODE mode) override { restarts.push_back(mode); }
  std::vector<int32_t> restarts;
};

class FrontEndModeTest : public guitest::GUIWindowTest {
 protected:
  void SetUp() override {
    GUIWindowTest::SetUp();
    if (HasFatalFailure()) return;
    gHostedCalls.clear();
    GUI_SetHost(&host_);
  }
  void TearDown() override {
    GUI_ClearHostedWindows();
    GUI_GetMods()->ModsChanged = false;
    GUIWindowTest::TearDown();
  }

  // What the shell does as the mode becomes current, under the lock.
  static void Enter(GUI_FrontEndMode* mode) {
    ScopedRendererLock hold;
    mode->Resize();
    mode->Activate();
  }
  static void Leave(GUI_FrontEndMode* mode) {
    ScopedRendererLock hold;
    mode->Deactivate();
  }
  static void InstallAll() {
    for (const ModeRow& row : kModes) GUI_SetHostedWindow(row.id, row.open, row.close);
  }

  simtest::RecordingPresenter presenter_;
  RestartHost host_;
};

const RECT kDialogRect{300, 200, 600, 400};

}  // namespace

// Escape closes a dialog over the hosted window, one at a time; with none
// it leaves: customise mission straight back to the mission browser, the
// others to the main menu behind a transition. Achievements leave even over
// a dialog.
TEST_F(FrontEndModeTest, EscapeClosesTheDialogOrLeaves) {
  // clang-format off
  struct Expect { bool dialogOpen; std::vector<std::string> calls; };
  // clang-format on
  const std::vector<std::string> kToMenu = {"InitiateTransition()", "SetGameMode(3)"};
  const std::vector<std::string> kToBrowser = {"SetGameMode(5)"};
  const std::vector<std::string> kStay = {};
  // clang-format off
  const struct { const char* mode; int32_t row; bool dialog; Expect expect; } kCases[] = {
    //                                  row  dialog   dialog after  calls
    {"achievements, none",               0,  false,  {false,        kToMenu}},
    {"achievements, over a dialog",      0,  true,   {true,         kToMenu}},
    {"options, none",                    1,  false,  {false,        kToMenu}},
    {"options, dialog",                  1,  true,   {false,        kStay}},
    {"choose mission, none",             2,  false,  {false,        kToMenu}},
    {"choose mission, dialog",           2,  true,   {false,        kStay}},
    {"customise mission, none",          3,  false,  {false,        kToBrowser}},
    {"customise mission, dialog",        3,  true,   {false,        kStay}},
    {"mods, none",                       4,  false,  {false,        kToMenu}},
    {"mods, dialog",                     4,  true,   {false,        kStay}},
    {"compass, none",                    5,  false,  {false,        kToMenu}},
    {"compass, dialog",                  5,  true,   {false,        kStay}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mode);
    GUI_FrontEndMode* mode = kModes[c.row].get();
    Enter(mode);
    if (c.dialog) new TestWindow("dialog", kDialogRect, guitest::kRed, TestWindow::kDialog);
    presenter_.ClearCalls();
    {
      ScopedRendererLock hold;
      mode->HandleKey(kEscape);
    }
    EXPECT_EQ(GUI_GetWindowManager()->DialogActive(), c.expect.dialogOpen);
    EXPECT_EQ(presenter_.Calls(), c.expect.calls);
    Leave(mode);
    GUI_GetWindowManager()->Release();
  }
}

// A second Escape, once the dialog is gone, leaves.
TEST_F(FrontEndModeTest, TwoDialogsNeedTwoEscapesBeforeTheThirdLeaves) {
  GUI_FrontEndMode* mode = GUI_GetChooseMission();
  Enter(mode);
  new TestWindow("first", kDialogRect, guitest::kRed, TestWindow::kDialog);
  new TestWindow("second", RECT{350, 250, 650, 450}, guitest::kBlue, TestWindow::kDialog);
  presenter_.ClearCalls();
  const size_t kCallsAfter[] = {0, 0, 2};
  for (size_t press = 0; press < 3; ++press) {
    SCOPED_TRACE(press);
    {
      ScopedRendererLock hold;
      mode->HandleKey(kEscape);
    }
    EXPECT_EQ(presenter_.Calls().size(), kCallsAfter[press]);
  }
  Leave(mode);
}

// A text field of the hosted window gets the keys it registered for; the
// achievements screen keeps Escape for itself.
TEST_F(FrontEndModeTest, KeysReachTheKeyboardHandlerWindowFirst) {
  // clang-format off
  const struct { int32_t row; std::vector<uint32_t> keys; } kCases[] = {
    {0, {kKeyA}},           // achievements: Escape is not offered
    {1, {kKeyA, kEscape}},  // options
    {3, {kKeyA, kEscape}},  // customise mission
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(kModes[c.row].name);
    GUI_FrontEndMode* mode = kModes[c.row].get();
    Enter(mode);
    auto* field = new TestWindow("field", kDialogRect, guitest::kRed);
    mode->SetKeyboardHandler(field);
    {
      ScopedRendererLock hold;
      mode->HandleKey(kKeyA);
      mode->HandleKey(kEscape);
    }
    EXPECT_EQ(field->Keys, c.keys);
    Leave(mode);
    EXPECT_EQ(mode->GetKeyboardHandler(), nullptr);
    GUI_GetWindowManager()->Release();
  }
}

// Entering opens the hosted window, leaving closes it. The options dialog
// is built for the screen's size: entering builds it twice (the shell
// resizes, then activates) and every resize builds it again. The compass
// is opened as the game mode, so its own way out goes to the main menu.
TEST_F(FrontEndModeTest, TheHostedWindowOpensOnEntryAndClosesOnLeaving) {
  InstallAll();
  // clang-format off
  const struct { int32_t row; std::vector<std::string> calls; } kCases[] = {
    {0, {"1:open0",  "1:close"}},
    {1, {"4:open0",  "4:open0",  "4:open0", "4:open0", "4:close"}},
    {2, {"5:open0",  "5:close"}},
    {3, {"6:open0",  "6:close"}},
    {4, {"9:open0",  "9:close"}},
    {5, {"10:open1", "10:close"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(kModes[c.row].name);
    GUI_FrontEndMode* mode = kModes[c.row].get();
    gHostedCalls.clear();
    Enter(mode);
    // Two window resizes while the mode is current.
    for (int i = 0; i < 2; ++i) {
      ScopedRendererLock hold;
      mode->Resize();
    }
    Leave(mode);
    EXPECT_EQ(gHostedCalls, c.calls);
  }
}

// Until its window's area installs an opener, a mode shows the backdrop
// alone and says so once per entry; installing one for another mode does
// not serve this one.
TEST_F(FrontEndModeTest, WithNothingInstalledTheModeShowsTheBackdropAlone) {
  GUI_SetHostedWindow(4, RecordOpen<4>, RecordClose<4>);
  GUI_FrontEndMode* mode = GUI_GetChooseMission();
  Enter(mode);
  EXPECT_TRUE(gHostedCalls.empty());
  EXPECT_EQ(CountDebugLines("Game mode 5 has no window to host yet"), 1);
  EXPECT_TRUE(GUI_GetWindowManager()->Windows.empty());
  guidrive::FrameOptions frame;
  frame.DrawScreen = [mode] { mode->Draw(); };
  guidrive::Frame(frame);
  // The backdrop's picture is missing here, so its white clear shows.
  EXPECT_EQ(At(512, 384), (gltest::Pixel{255, 255, 255, 255}));
  Leave(mode);
  // Ids outside the modes change nothing.
  GUI_SetHostedWindow(-1, RecordOpen<1>, RecordClose<1>);
  GUI_SetHostedWindow(SIM_Presenter::kModeCount, RecordOpen<1>, RecordClose<1>);
  EXPECT_EQ(GUI_GetHostedWindow(-1).Open, nullptr);
  EXPECT_EQ(GUI_GetHostedWindow(SIM_Presenter::kModeCount).Open, nullptr);
}

// A click goes to the windows; the wheel too, except in customise mission,
// where it does nothing.
TEST_F(FrontEndModeTest, ClicksAndTheWheelGoToTheWindows) {
  for (const ModeRow& row : kModes) {
    SCOPED_TRACE(row.name);
    GUI_FrontEndMode* mode = row.get();
    Enter(mode);
    guitest::Journal journal;
    new TestWindow("hosted", RECT{0, 0, 1024, 768}, guitest::kRed, TestWindow::kPlain, &journal);
    ASSERT_TRUE(guidrive::MoveMouse(500, 300));
    {
      ScopedRendererLock hold;
      mode->CheckClick();
      mode->MouseWheelUp();
      mode->MouseWheelDown();
    }
    const bool wheel = row.id != SIM_Presenter::GAMEMODE_CUSTOMISEMISSION;
    std::vector<std::string> expect = {"hosted:click"};
    if (wheel) expect.insert(expect.end(), {"hosted:wheelup", "hosted:wheeldown"});
    EXPECT_EQ(journal, expect);
    Leave(mode);
    GUI_GetWindowManager()->Release();
  }
}

// Mods switched on, off or removed take effect after a restart into the
// main menu; leaving without a change restarts nothing, and the change is
// forgotten once acted on.
TEST_F(FrontEndModeTest, LeavingTheModsAfterAChangeSchedulesOneRestart) {
  // clang-format off
  const struct { const char* what; bool changed; std::vector<int32_t> restarts; } kCases[] = {
    {"no change",         false, {}},
    {"a mod switched on", true,  {GUI_Host::RESTART_MAINMENU}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    host_.restarts.clear();
    GUI_Mods* mods = GUI_GetMods();
    Enter(mods);
    mods->ModsChanged = c.changed;
    Leave(mods);
    EXPECT_EQ(host_.restarts, c.restarts);
    EXPECT_FALSE(mods->ModsChanged);
    // Back in and out again: nothing more.
    Enter(mods);
    Leave(mods);
    EXPECT_EQ(host_.restarts, c.restarts);
  }
}
