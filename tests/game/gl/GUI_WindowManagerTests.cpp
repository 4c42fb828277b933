// Windows under the manager on a real window, driven by events: which
// windows process input, take a left or right click or a wheel step and in
// which order they draw (read back in pixels), with a modal window, a
// full-screen window or neither; the Escape helpers; and windows deleting
// themselves and others in the middle of a dispatch.
#include <SDL.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "APP_Input.h"
#include "GUITestSupport.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"

using guitest::GUIWindowTest;
using guitest::Journal;
using guitest::PixelOf;
using guitest::TestButton;
using guitest::TestWindow;

namespace {

constexpr uint32_t kGrey = 0xFF808080;
constexpr uint32_t kCyan = 0xFFFFFF00;

// The entries of the journal about one kind of event, in order.
Journal Only(const Journal& journal, const std::string& event) {
  Journal picked;
  for (const std::string& entry : journal)
    if (entry.size() > event.size() &&
        entry.compare(entry.size() - event.size() - 1, std::string::npos, ":" + event) == 0)
      picked.push_back(entry);
  return picked;
}

// Closes the window whose address the button carries.
void CloseWindow(uintptr_t window) {
  GUI_GetWindowManager()->DeleteWindow(reinterpret_cast<GUI_WindowBase*>(window));
}

// A hook that acts on the first event of that name only: a window deleted
// by it must not be deleted again by the next frame's event.
std::function<void(const std::string&)> OnceOn(const std::string& name, std::function<void()> act) {
  auto fired = std::make_shared<bool>(false);
  return [name, act, fired](const std::string& event) {
    if (event != name || *fired) return;
    *fired = true;
    act();
  };
}

GUI_WindowManager* Manager() { return GUI_GetWindowManager(); }

// A full-screen window that answers Escape's request to close as told:
// taking it (as a screen that first asks the player) or leaving it to the
// window manager. It counts the requests in the test's counter, which
// outlives it.
struct AskingWindow : TestWindow {
  AskingWindow(const std::string& name, bool takes, int* asked, Journal* journal)
      : TestWindow(name, {0, 0, 1024, 768}, kGrey, kFullScreen, journal),
        takes(takes),
        asked(asked) {}
  bool AskToClose() override {
    ++*asked;
    return takes;
  }
  bool takes;
  int* asked;  // not owned
};

// A window that exists at most once, re-created by its own button.
struct Single : TestWindow {
  Single(const std::string& name, Journal* journal)
      : TestWindow(name, {600, 100, 800, 300}, guitest::kBlue, kPlain, journal) {
    PTheWindow = this;
    AddButton(new TestButton("AGAIN", {600, 100, 700, 200}, Create,
                             reinterpret_cast<uintptr_t>(journal)));
  }
  ~Single() override {
    if (PTheWindow == this) PTheWindow = nullptr;
  }
  static void Create(uintptr_t journal) {
    static int made = 0;
    Manager()->DeleteWindow(PTheWindow);
    new Single("SINGLE" + std::to_string(++made), reinterpret_cast<Journal*>(journal));
  }
  static Single* PTheWindow;
};
Single* Single::PTheWindow = nullptr;

class WindowManagerTest : public GUIWindowTest {
 protected:
  // The pointer to (x, y) and a frame to read it.
  void PointAt(int32_t x, int32_t y) {
    ASSERT_TRUE(guidrive::MoveMouse(x, y));
    guidrive::Frame();
  }

  // Frames until one has run with the pointer at rest: a tooltip without
  // delay was pinged in it, had its control been lit.
  void RestPointer() {
    int32_t frames = 0;
    do {
      guidrive::Frame();
    } while (GetInput()->RestCount < 1 && ++frames < kMostFrames);
    ASSERT_GE(GetInput()->RestCount, 1) << "the pointer never rests";
  }
  static constexpr int32_t kMostFrames = 1000;

  TestWindow* Make(const std::string& name, RECT rect, uint32_t colour,
                   TestWindow::Kind kind = TestWindow::kPlain) {
    return new TestWindow(name, rect, colour, kind, &journal_);
  }

  Journal journal_;
};

}  // namespace

// The manager's dispatch: who is offered each kind of input, and who draws
// in which order. Dialogs lie above ordinary windows whatever their place
// in the stack; a modal window swallows every click, even outside itself;
// with two full-screen windows the wheel goes to the one on show.
TEST_F(WindowManagerTest, DispatchByModalFullScreenOrNeither) {
  enum Scene { kNeither, kFullScreen, kModal };
  // clang-format off
  struct Expect { Journal input, left, right, wheel, draw; };
  const struct { const char* what; Scene scene; Expect expect; } kCases[] = {
    {"neither: the stack from the top", kNeither, {
        {"B:input", "A:input", "D:input"}, {"B:click"}, {"B:right"}, {"B:wheelup"},
        {"A:draw", "B:draw", "D:draw"}}},
    {"full-screen: dialogs, then the upper full-screen window", kFullScreen, {
        {"D:input", "F2:input"}, {"D:click", "F2:click"}, {"D:right", "F2:right"}, {"F2:wheelup"},
        {"F2:draw", "D:draw"}}},
    {"modal: only the modal windows", kModal, {
        {"M2:input", "M1:input"}, {"M2:click"}, {"M2:right"}, {"M2:wheelup"},
        {"A:draw", "M1:draw", "M2:draw", "D:draw"}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The pointer rests at (350, 250) in every scene.
    Make("D", {600, 50, 900, 300}, guitest::kBlue, TestWindow::kDialog);
    Make("A", {100, 100, 500, 400}, guitest::kRed);
    if (c.scene == kNeither) Make("B", {300, 200, 700, 500}, guitest::kGreen);
    if (c.scene == kFullScreen) {
      Make("F1", {0, 0, 1024, 768}, kGrey, TestWindow::kFullScreen);
      Make("F2", {200, 0, 1024, 768}, kCyan, TestWindow::kFullScreen);
    }
    if (c.scene == kModal) {
      Make("M1", {300, 200, 700, 500}, guitest::kGreen, TestWindow::kModal);
      Make("M2", {750, 550, 950, 700}, guitest::kYellow, TestWindow::kModal);
    }
    ASSERT_TRUE(guidrive::MoveMouse(350, 250));
    guidrive::Frame();
    journal_.clear();
    guidrive::Frame();
    EXPECT_EQ(Only(journal_, "input"), c.expect.input);
    EXPECT_EQ(Only(journal_, "draw"), c.expect.draw);

    journal_.clear();
    guidrive::Click();
    EXPECT_EQ(Only(journal_, "click"), c.expect.left);
    journal_.clear();
    guidrive::Press(SDL_BUTTON_RIGHT);
    EXPECT_EQ(Only(journal_, "right"), c.expect.right);
    journal_.clear();
    guidrive::Wheel(1);
    EXPECT_EQ(Only(journal_, "wheelup"), c.expect.wheel);

    guidrive::Frame();
    if (c.scene == kNeither) {
      EXPECT_EQ(At(350, 250), PixelOf(guitest::kGreen)) << "the upper window";
      EXPECT_EQ(At(650, 250), PixelOf(guitest::kBlue)) << "the dialog above it";
      EXPECT_EQ(At(150, 150), PixelOf(guitest::kRed));
    }
    if (c.scene == kFullScreen) {
      EXPECT_EQ(At(150, 150), PixelOf(0xFF000000)) << "neither the lower screen nor a window";
      EXPECT_EQ(At(350, 250), PixelOf(kCyan));
      EXPECT_EQ(At(650, 250), PixelOf(guitest::kBlue));
    }
    if (c.scene == kModal) {
      EXPECT_EQ(At(800, 600), PixelOf(guitest::kYellow));
    }
    Manager()->Release();
    journal_.clear();
  }
}

// With two full-screen windows a click the upper one does not take goes on
// to the lower one; a click no window takes, with neither kind open, goes
// back to the game mode.
TEST_F(WindowManagerTest, ClicksNobodyTakes) {
  Make("F1", {0, 0, 1024, 768}, kGrey, TestWindow::kFullScreen);
  Make("F2", {512, 0, 1024, 768}, kCyan, TestWindow::kFullScreen);
  PointAt(100, 100);
  journal_.clear();
  EXPECT_TRUE(Manager()->CheckClick());
  EXPECT_EQ(Only(journal_, "click"), (Journal{"F2:click", "F1:click"}));
  Manager()->Release();

  Make("A", {100, 100, 200, 200}, guitest::kRed);
  PointAt(150, 150);
  EXPECT_TRUE(Manager()->CheckClick()) << "inside, though no button was hit";
  PointAt(600, 600);
  EXPECT_FALSE(Manager()->CheckClick());
}

// An invisible window neither processes, takes clicks nor draws, and nor do
// its children whatever their own flags.
TEST_F(WindowManagerTest, AnInvisibleWindowHidesItsChildren) {
  TestWindow* parent = Make("P", {100, 100, 500, 400}, guitest::kRed);
  auto* child =
      new TestWindow("C", {150, 150, 300, 300}, guitest::kGreen, TestWindow::kPlain, &journal_);
  child->RemoveFromGUI();
  parent->AddChild(child);
  parent->BVisible = false;
  PointAt(200, 200);
  journal_.clear();
  guidrive::Frame();
  EXPECT_FALSE(Manager()->CheckClick());
  EXPECT_EQ(At(200, 200), PixelOf(0xFF000000));
  for (const std::string& entry : journal_)
    EXPECT_EQ(entry.rfind("C:", 0), std::string::npos) << entry;
}

// When a window above has the mouse, a lower window's buttons lose their
// hover (one lit before the upper window opened too) and show no tooltip.
TEST_F(WindowManagerTest, ACoveredButtonKeepsNoHover) {
  TestWindow* lower = Make("L", {100, 100, 500, 400}, guitest::kRed);
  auto* button = new TestButton("LOWBUTTON", {150, 150, 300, 250}, nullptr, 0);
  button->SetRawTooltip("Covered", 0);
  lower->AddButton(button);
  PointAt(200, 200);
  guidrive::Frames(3);
  EXPECT_EQ(button->HoverState, 1);
  const float shown = button->PTooltip->Alpha;
  EXPECT_GT(shown, 0.0f);

  Make("U", {120, 120, 400, 300}, guitest::kGreen);
  guidrive::Frame();
  EXPECT_EQ(button->HoverState, 0);
  EXPECT_LT(button->PTooltip->Alpha, shown) << "no more pings under a window";
  EXPECT_EQ(GetInput()->PWindowUnderMouse, Manager()->Windows.back());
}

// A window that lights by the pointer as it draws, as a picture button or a
// list row does: it asks the pointer itself, not a hover state.
struct PointerLit : TestWindow {
  PointerLit(const std::string& name, RECT rect, Journal* journal)
      : TestWindow(name, rect, guitest::kBlue, kPlain, journal) {
    RemoveFromGUI();
  }
  void Draw() override {
    Colour = MouseInside() ? guitest::kYellow : guitest::kBlue;
    TestWindow::Draw();
  }
};

// Under a higher modal window (a tutorial note over a modal dialog) a
// modal window is out of reach: its buttons neither light nor show their
// tooltips, what lights by the pointer as it draws stays dark, a held
// button lets go, and neither a left nor a right click reaches it. Once
// the higher window goes, all of it answers again.
TEST_F(WindowManagerTest, AModalWindowUnderAnotherLightsNothing) {
  static int gClicks = 0;
  gClicks = 0;
  TestWindow* under = Make("M1", {100, 100, 600, 500}, guitest::kRed, TestWindow::kModal);
  auto* button = new TestButton(
      "UNDER", {150, 150, 300, 250}, [](uintptr_t) { ++gClicks; }, 0);
  button->SetRawTooltip("Under a note", 0);
  under->AddButton(button);
  auto* hold = new GUI_IconHoldButton(
      "", [](uintptr_t) {}, 0);
  hold->SetPosition(400.0f, 150.0f, 500.0f, 250.0f);
  under->AddButton(hold);
  auto* lit = new PointerLit("LIT", {150, 300, 300, 400}, &journal_);
  under->AddChild(lit);

  // The hold begins while the window is on top.
  PointAt(450, 200);
  guidrive::Press(SDL_BUTTON_LEFT);
  guidrive::Frame();
  ASSERT_TRUE(hold->BHolding);
  TestWindow* note = Make("NOTE", {650, 550, 900, 700}, guitest::kGreen, TestWindow::kModal);
  guidrive::Frame();
  EXPECT_FALSE(hold->BHolding) << "a button under the note stays pressed";
  guidrive::Release(SDL_BUTTON_LEFT);

  // clang-format off
  const struct { const char* what; POINT at; } kSpots[] = {
    {"the button",              {200, 200}},
    {"what lights as it draws", {200, 350}},
  };
  // clang-format on
  for (const auto& spot : kSpots) {
    SCOPED_TRACE(spot.what);
    PointAt(spot.at.x, spot.at.y);
    RestPointer();
    EXPECT_EQ(button->HoverState, 0);
    EXPECT_EQ(button->PTooltip->Alpha, 0.0f) << "a tooltip under the note";
    EXPECT_EQ(At(200, 200), PixelOf(guitest::kBlue)) << "the button lit";
    EXPECT_EQ(At(200, 350), PixelOf(guitest::kBlue)) << "the pointer lit a row";
    journal_.clear();
    guidrive::Click();
    guidrive::Press(SDL_BUTTON_RIGHT);
    guidrive::Release(SDL_BUTTON_RIGHT);
    EXPECT_EQ(gClicks, 0);
    EXPECT_EQ(Only(journal_, "click"), (Journal{"NOTE:click"}));
    EXPECT_EQ(Only(journal_, "right"), (Journal{"NOTE:right"}));
  }
  EXPECT_TRUE(SaveScreen("window-manager-modal-under-a-note"));

  // The note goes: the window under it answers again.
  Manager()->DeleteWindow(note);
  PointAt(200, 200);
  RestPointer();
  EXPECT_EQ(button->HoverState, 1);
  EXPECT_GT(button->PTooltip->Alpha, 0.0f);
  EXPECT_EQ(At(200, 200), PixelOf(guitest::kYellow));
  PointAt(200, 350);
  guidrive::Frame();
  EXPECT_EQ(At(200, 350), PixelOf(guitest::kYellow));
  journal_.clear();
  PointAt(200, 200);
  guidrive::Click();
  guidrive::Press(SDL_BUTTON_RIGHT);
  guidrive::Release(SDL_BUTTON_RIGHT);
  EXPECT_EQ(gClicks, 1);
  EXPECT_EQ(Only(journal_, "right"), (Journal{"M1:right", "LIT:right"})) << "offered to its child";
}

// A click on a button raises its window before the button is asked.
TEST_F(WindowManagerTest, AClickRaisesTheWindowFirst) {
  TestWindow* lower = Make("L", {100, 100, 500, 400}, guitest::kRed);
  Make("U", {300, 300, 700, 600}, guitest::kGreen);
  static GUI_WindowBase* gTopAtClick = nullptr;
  lower->AddButton(new TestButton(
      "RAISE", {150, 150, 250, 250}, [](uintptr_t) { gTopAtClick = Manager()->Windows.back(); },
      0));
  PointAt(200, 200);
  guidrive::Click();
  EXPECT_EQ(gTopAtClick, lower);
  EXPECT_EQ(Manager()->Windows.back(), lower);
}

TEST_F(WindowManagerTest, ChildrenClippingAndTheModalStack) {
  TestWindow* first = Make("P1", {0, 0, 400, 400}, guitest::kRed);
  TestWindow* second = Make("P2", {500, 0, 900, 400}, guitest::kRed);
  auto* child =
      new TestWindow("C", {10, 10, 50, 50}, guitest::kGreen, TestWindow::kPlain, &journal_);
  child->RemoveFromGUI();
  first->AddChild(child);
  second->AddChild(child);
  EXPECT_TRUE(first->Children.empty()) << "AddChild moves the child";
  EXPECT_EQ(child->PParent, second);

  child->SetClipRect({0, 0, 30, 30});
  EXPECT_TRUE(child->PtInside(20, 20));
  EXPECT_FALSE(child->PtInside(40, 40)) << "inside the rectangle, outside the clip";

  first->SetModal(true);
  first->SetModal(true);
  EXPECT_EQ(Manager()->ModalWindows.size(), 2u);
  first->SetModal(false);
  EXPECT_TRUE(Manager()->ModalWindows.empty());

  auto* grandchild = new TestWindow("G", {20, 20, 30, 30}, 0, TestWindow::kPlain, &journal_);
  grandchild->RemoveFromGUI();
  child->AddChild(grandchild);
  delete grandchild;
  EXPECT_TRUE(child->Children.empty()) << "a deleted child leaves its parent";
  journal_.clear();
  Manager()->DeleteWindow(second);
  EXPECT_EQ(journal_, (Journal{"P2:deleted", "C:deleted"}));
}

TEST_F(WindowManagerTest, StackOperations) {
  TestWindow* a = Make("A", {0, 0, 10, 10}, 0, TestWindow::kModal);
  TestWindow* b = Make("B", {0, 0, 10, 10}, 0, TestWindow::kModal);
  Manager()->MakeModalTopmost(a);
  EXPECT_EQ(Manager()->ModalWindows, (std::vector<GUI_WindowBase*>{b, a}));
  Manager()->Release();

  TestWindow* shown = Make("F1", {0, 0, 1024, 768}, kGrey, TestWindow::kFullScreen);
  TestWindow* report = Make("F2", {0, 0, 1024, 768}, kCyan, TestWindow::kFullScreen);
  Manager()->MakeBottomFullscreen(report);
  EXPECT_EQ(Manager()->FullScreenWindows, (std::vector<GUI_WindowBase*>{report, shown}));
  guidrive::Frame();
  EXPECT_EQ(At(10, 10), PixelOf(kGrey)) << "the report opens underneath";
}

// Escape: the top dialog first, else the full-screen window, which is asked
// and may take the request itself and stay open.
TEST_F(WindowManagerTest, TheEscapeHelpers) {
  EXPECT_FALSE(Manager()->CloseTopDialog());
  EXPECT_FALSE(Manager()->CloseFullscreen());
  EXPECT_FALSE(Manager()->CloseTopDialogOrFullscreen());

  int asked = 0;
  auto* asking = new AskingWindow("ASKING", true, &asked, &journal_);
  Make("LOWER", {0, 0, 1024, 768}, kGrey, TestWindow::kFullScreen);
  Manager()->MakeBottomFullscreen(Manager()->FullScreenWindows.back());
  Make("D1", {10, 10, 50, 50}, 0, TestWindow::kDialog);
  Make("D2", {10, 10, 50, 50}, 0, TestWindow::kDialog);
  EXPECT_TRUE(Manager()->DialogActive());

  // clang-format off
  const struct { const char* what; bool result; Journal deleted; int asked; } kPresses[] = {
    {"the top dialog",                                true, {"D2:deleted"}, 0},
    {"the other dialog",                              true, {"D1:deleted"}, 0},
    {"the window is asked, takes it and stays",       true, {},             1},
  };
  // clang-format on
  for (const auto& p : kPresses) {
    SCOPED_TRACE(p.what);
    journal_.clear();
    EXPECT_EQ(Manager()->CloseTopDialogOrFullscreen(), p.result);
    EXPECT_EQ(Only(journal_, "deleted"), p.deleted);
    EXPECT_EQ(asked, p.asked);
  }
  asking->takes = false;
  journal_.clear();
  EXPECT_TRUE(Manager()->CloseTopDialogOrFullscreen()) << "leaving it to the manager";
  EXPECT_EQ(Only(journal_, "deleted"), (Journal{"ASKING:deleted"}));
}

// Escape pressed by the player reaches a game mode's key handler, which
// closes the top full-screen window: one that takes the request is still
// open while it waits and may close itself in a later frame; one that
// leaves it to the manager is deleted late, once the key has been handled.
TEST_F(WindowManagerTest, EscapeOnAFullScreenWindowAsksIt) {
  // clang-format off
  const struct { const char* what; bool takes; Journal afterEscape; Journal afterFrame; } kCases[] = {
    //                                          takes  deleted by the key   deleted by the next frame
    {"taken: it stays open while it waits",     true,  {},                  {"ASK:deleted"}},
    {"left to the manager: deleted late",       false, {"ASK:deleted"},     {}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_Host host;
    GUI_SetHost(&host);
    TestWindow* keys = Make("KEYS", {0, 0, 10, 10}, kGrey);
    host.SetKeyboardHandler(keys);
    int asked = 0;
    auto* asking = new AskingWindow("ASK", c.takes, &asked, &journal_);
    Journal deletedWhileHandled{"none yet"};
    keys->OnEvent = OnceOn("key", [this, &deletedWhileHandled] {
      Manager()->CloseTopDialogOrFullscreen();
      deletedWhileHandled = Only(journal_, "deleted");
    });
    journal_.clear();
    guidrive::Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(deletedWhileHandled, Journal{}) << "nothing goes inside the key's handling";
    EXPECT_EQ(Only(journal_, "deleted"), c.afterEscape);
    if (c.takes) {
      EXPECT_EQ(Manager()->FullScreenWindows, (std::vector<GUI_WindowBase*>{asking}));
      // The player confirms: the window closes itself as the next frame
      // processes it.
      asking->OnEvent = OnceOn("input", [asking] { Manager()->DeleteWindow(asking); });
    }
    journal_.clear();
    guidrive::Frame();
    EXPECT_EQ(Only(journal_, "deleted"), c.afterFrame);
    EXPECT_TRUE(Manager()->FullScreenWindows.empty());
    host.FreeKeyboardHandler(keys);
    Manager()->DeleteWindow(keys);
    GUI_SetHost(nullptr);
  }
}

// A window killed during input processing still receives the rest of the
// pass and is deleted at the end of it.
TEST_F(WindowManagerTest, AKilledWindowGoesAtTheEndOfTheInputPass) {
  TestWindow* lower = Make("LOW", {0, 0, 100, 100}, guitest::kRed);
  TestWindow* upper = Make("UP", {500, 500, 600, 600}, guitest::kGreen);
  upper->OnEvent = OnceOn("input", [lower] { Manager()->KillWindow(lower); });
  journal_.clear();
  Manager()->ProcessInput();
  EXPECT_EQ(journal_, (Journal{"UP:input", "LOW:input", "LOW:deleted"}));
}

// A window closing itself, its parent, a lower window or a sibling dialog
// in the middle of a dispatch: each is gone before the frame draws (after
// its draw, for a draw-time close), nothing touches it afterwards (checked
// under AddressSanitizer), and nothing is reported.
TEST_F(WindowManagerTest, LateDeletion) {
  enum Act { kClick, kRight, kWheel, kFrame, kCloseDialogs };
  struct Scene {
    TestWindow* top;
    TestWindow* low;
    TestWindow* kid;
    TestWindow* d1;
    TestWindow* d2;
  };
  using Arrange = std::function<void(Scene&)>;
  auto close = [](GUI_WindowBase* w) { Manager()->DeleteWindow(w); };
  // clang-format off
  const struct { const char* what; Arrange arrange; Act act; POINT at; Journal gone; } kCases[] = {
    {"a button closing its own window",
      [](Scene& s) { s.top->AddButton(new TestButton("X", {100, 100, 150, 150}, CloseWindow, reinterpret_cast<uintptr_t>(s.top))); },
      kClick, {120, 120}, {"TOP:deleted", "KID:deleted"}},
    {"a child's button closing its parent",
      [](Scene& s) { s.kid->AddButton(new TestButton("X", {200, 200, 250, 250}, CloseWindow, reinterpret_cast<uintptr_t>(s.top))); },
      kClick, {210, 210}, {"TOP:deleted", "KID:deleted"}},
    {"a window closing a lower one while input runs",
      [close](Scene& s) { s.top->OnEvent = OnceOn("input", [close, s] { close(s.low); }); },
      kFrame, {120, 120}, {"LOW:deleted"}},
    {"a right click closing its window",
      [close](Scene& s) { s.top->OnEvent = OnceOn("right", [close, s] { close(s.top); }); },
      kRight, {120, 120}, {"TOP:deleted", "KID:deleted"}},
    {"a wheel step closing its window",
      [close](Scene& s) { s.top->OnEvent = OnceOn("wheelup", [close, s] { close(s.top); }); },
      kWheel, {120, 120}, {"TOP:deleted", "KID:deleted"}},
    {"a window closing itself as it draws",
      [close](Scene& s) { s.low->OnEvent = OnceOn("draw", [close, s] { close(s.low); }); },
      kFrame, {120, 120}, {"LOW:deleted"}},
    {"a double kill",
      [close](Scene& s) { s.top->OnEvent = OnceOn("input", [close, s] {
          close(s.low); close(s.low); Manager()->KillWindow(s.low); }); },
      kFrame, {120, 120}, {"LOW:deleted"}},
    {"parent and child killed in one pass",
      [close](Scene& s) { s.top->OnEvent = OnceOn("input", [close, s] { close(s.kid); close(s.top); }); },
      kFrame, {120, 120}, {"KID:deleted", "TOP:deleted"}},
    {"closing all dialogs where one's destructor closes the other",
      [close](Scene& s) { s.d1->OnEvent = OnceOn("deleted", [close, s] { close(s.d2); }); },
      kCloseDialogs, {120, 120}, {"D1:deleted", "D2:deleted"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    scene.d1 = Make("D1", {900, 600, 950, 650}, 0, TestWindow::kDialog);
    scene.d2 = Make("D2", {960, 600, 1000, 650}, 0, TestWindow::kDialog);
    scene.low = Make("LOW", {50, 50, 400, 400}, guitest::kRed);
    scene.top = Make("TOP", {100, 100, 500, 500}, guitest::kGreen);
    scene.kid = new TestWindow("KID", {200, 200, 300, 300}, kCyan, TestWindow::kPlain, &journal_);
    scene.kid->RemoveFromGUI();
    scene.top->AddChild(scene.kid);
    PointAt(c.at.x, c.at.y);
    c.arrange(scene);
    journal_.clear();
    switch (c.act) {
      case kClick:
        guidrive::Click();
        break;
      case kRight:
        guidrive::Press(SDL_BUTTON_RIGHT);
        break;
      case kWheel:
        guidrive::Wheel(1);
        break;
      case kFrame:
        guidrive::Frame();
        break;
      case kCloseDialogs:
        Manager()->CloseAllDialogs();
        break;
    }
    guidrive::Frame();
    EXPECT_EQ(Only(journal_, "deleted"), c.gone);
    // Nothing reaches a window once it is deleted, and a window closed by
    // input never draws again.
    for (const std::string& victim : c.gone) {
      const std::string name = victim.substr(0, victim.find(':'));
      auto at = std::find(journal_.begin(), journal_.end(), victim);
      for (auto later = at + 1; later < journal_.end(); ++later)
        EXPECT_NE(later->rfind(name + ":", 0), 0u) << *later << " after " << victim;
    }
    EXPECT_EQ(ErrorLog(), "");
    EXPECT_TRUE(Manager()->DeathList.empty());
    Manager()->Release();
  }

  // Re-creating a single instance from its own button: the old one goes
  // late, and its destructor leaves the new instance in place.
  new Single("SINGLE0", &journal_);
  PointAt(610, 110);
  journal_.clear();
  guidrive::Click();
  ASSERT_NE(Single::PTheWindow, nullptr);
  EXPECT_EQ(Single::PTheWindow->Name, "SINGLE1");
  EXPECT_EQ(Only(journal_, "deleted"), (Journal{"SINGLE0:deleted"}));
  guidrive::Click();
  EXPECT_EQ(Single::PTheWindow->Name, "SINGLE2");
  EXPECT_EQ(Manager()->Windows.size(), 1u);
}

// A picture of the family: windows stacked with a dialog above them, a
// covered button unlit, and the top window's button lit with its tooltip.
TEST_F(WindowManagerTest, Picture) {
  TestWindow* back = Make("BACK", {60, 60, 560, 460}, 0xFF503C28);
  back->AddButton(new TestButton("COVERED", {300, 200, 420, 240}, nullptr, 0));
  Make("DIALOG", {480, 380, 900, 640}, 0xFF7A6A5A, TestWindow::kDialog);
  TestWindow* front = Make("FRONT", {240, 160, 700, 520}, 0xFF2D5A8C);
  auto* button = new TestButton("NEXTTURNBUTTON", {280, 200, 440, 250}, nullptr, 0);
  button->SetRawTooltip("Next turn: the quarter ends and the voters have their say", 2);
  front->AddButton(button);
  ASSERT_TRUE(guidrive::MoveMouse(330, 220));
  guidrive::Frames(14);
  EXPECT_EQ(At(330, 210), PixelOf(guitest::kYellow));
  EXPECT_EQ(At(600, 600), PixelOf(0xFF7A6A5A)) << "the dialog lies above";
  EXPECT_TRUE(SaveScreen("gui-windows"));
}
