// The five single-instance windows (message, confirmation, picture message,
// open-file dialog, please-wait) through one script, on a real window: open,
// open again (outside a dispatch and inside one, where the old window only
// waits to be deleted), closed by a button of its own and by its own
// function, and deleted twice. Run under ./test --asan it also proves that
// no window is deleted twice or touched after it is gone.
#include <string>
#include <vector>

#include "ChromeTestSupport.h"
#include "GUI_FilePicker.h"
#include "GUI_Message.h"
#include "GUI_PleaseWait.h"
#include "GUI_WindowManager.h"

using chrometest::ChromeTest;
using gltest::Pixel;

namespace {

// What a window's own function (a confirmation's OK, a picture message's
// action, the file dialog's open) does when it runs.
void (*gInFunction)() = nullptr;
void OwnFunction(uintptr_t) {
  if (gInFunction) gInFunction();
}
void OwnFileFunction(std::string) {
  if (gInFunction) gInFunction();
}
// What a test button added to the open window does.
void (*gOnButton)() = nullptr;
void PressedButton(uintptr_t) {
  if (gOnButton) gOnButton();
}

// One kind of single-instance window, seen through its class's statics.
struct Kind {
  const char* name;
  void (*open)();
  GUI_Dialog* (*open_window)();
  uint64_t (*serial)();
  void (*replace)();
  // The window's own button callback that runs its function (none for the
  // two without one).
  void (*press)();
};

template <class T>
Kind KindOf(const char* name, void (*open)(), void (*press)()) {
  return {name,
          open,
          [] { return static_cast<GUI_Dialog*>(T::PTheWindow); },
          [] { return T::PTheWindow ? T::PTheWindow->Serial : uint64_t{0}; },
          [] { T::Replace(); },
          press};
}

const Kind kKinds[] = {
    KindOf<GUI_Message>(
        "message", [] { GUI_Message::Create("Note", "Not enough political capital."); }, nullptr),
    KindOf<GUI_ConfirmDialog>(
        "confirmation",
        [] { GUI_ConfirmDialog::Create("Cut the fuel duty?", "Fuel duty", OwnFunction, nullptr); },
        [] { GUI_ConfirmDialog::Confirm(0); }),
    KindOf<GUI_ImageMessage>(
        "picture message",
        [] {
          GUI_ImageMessage::Create("event.dds", "General Strike", "Strike!", "CONFIRM_OK",
                                   OwnFunction);
        },
        [] { GUI_ImageMessage::Action(0); }),
    KindOf<GUI_OpenFileDialog>(
        "open-file dialog",
        [] {
          GUI_OpenFileDialog::Create("data/sounds/*.ogg", "FILE_OPEN", OwnFileFunction,
                                     GUI_OpenFileDialog::STYLE_FILES);
        },
        [] { GUI_OpenFileDialog::Open(0); }),
    KindOf<GUI_PleaseWait>(
        "please-wait", [] { GUI_PleaseWait::Create(); }, nullptr),
};

class SingleInstanceTest : public ChromeTest {
 protected:
  void SetUp() override {
    ChromeTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WriteBitmap("event.dds", chrometest::SolidDds(Pixel{200, 40, 40, 255})));
    Keep("event.dds");
  }
  void TearDown() override {
    gInFunction = nullptr;
    gOnButton = nullptr;
    ChromeTest::TearDown();
  }

  static GUI_WindowManager* Manager() { return GUI_GetWindowManager(); }
  static size_t OnStacks() {
    return Manager()->Windows.size() + Manager()->FullScreenWindows.size();
  }
};

}  // namespace

TEST_F(SingleInstanceTest, OpenAgainCloseInsideItsOwnCallbackAndDeleteTwice) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    GUI_WindowManager* manager = Manager();

    // Open, and open again: one window, the new one.
    kind.open();
    GUI_Dialog* first = kind.open_window();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(OnStacks(), 1u);
    EXPECT_EQ(manager->Windows.back(), first);
    const uint64_t firstSerial = kind.serial();
    kind.open();
    ASSERT_NE(kind.open_window(), nullptr);
    EXPECT_NE(kind.serial(), firstSerial) << "a new window, wherever it was made";
    EXPECT_EQ(OnStacks(), 1u);
    guidrive::Frame();

    // Opened again while a dispatch runs: the old window leaves the stacks
    // at once and waits; when it dies, the new one stays the open one.
    {
      GUI_WindowManager::Dispatch dispatch;
      kind.open();
      EXPECT_EQ(manager->DeathList.size(), 1u);
      EXPECT_EQ(OnStacks(), 1u);
    }
    GUI_Dialog* survivor = kind.open_window();
    ASSERT_NE(survivor, nullptr) << "the old window's end forgot the new one";
    EXPECT_TRUE(manager->DeathList.empty());
    EXPECT_EQ(manager->Windows.back(), survivor);
    guidrive::Frame();

    // A button of its own closes it, inside the click's dispatch.
    const RECT c = survivor->ClientRect;
    const RECT button = {c.left + 4, c.top + 4, c.left + 24, c.top + 24};
    survivor->AddButton(new guitest::TestButton("closer", button, PressedButton, 0));
    gOnButton = kind.replace;
    guidrive::Frame();
    ASSERT_TRUE(guidrive::MoveMouse(button.left + 10, button.top + 10));
    guidrive::Frame();
    guidrive::Click();
    EXPECT_EQ(kind.open_window(), nullptr);
    EXPECT_EQ(OnStacks(), 0u);
    EXPECT_TRUE(manager->DeathList.empty());
    guidrive::Frame();

    // Its own function closes it, or opens the next one, which stays.
    if (kind.press) {
      gInFunction = kind.replace;
      kind.open();
      {
        GUI_WindowManager::Dispatch dispatch;
        kind.press();
      }
      EXPECT_EQ(kind.open_window(), nullptr);
      EXPECT_EQ(OnStacks(), 0u);

      gInFunction = kind.open;
      kind.open();
      const uint64_t asked = kind.serial();
      {
        GUI_WindowManager::Dispatch dispatch;
        kind.press();
      }
      ASSERT_NE(kind.open_window(), nullptr) << "the next question stays";
      EXPECT_NE(kind.serial(), asked);
      EXPECT_EQ(OnStacks(), 1u);
      gInFunction = nullptr;
      kind.replace();
    }

    // Deleted twice in one dispatch (by the manager, then by its class,
    // then by the manager again): deleted once, at the end.
    kind.open();
    GUI_Dialog* twice = kind.open_window();
    {
      GUI_WindowManager::Dispatch dispatch;
      manager->DeleteWindow(twice);
      kind.replace();
      manager->DeleteWindow(twice);
      EXPECT_EQ(manager->DeathList.size(), 1u);
      EXPECT_EQ(kind.open_window(), nullptr);
    }
    EXPECT_TRUE(manager->DeathList.empty());
    EXPECT_EQ(OnStacks(), 0u);

    // Deleted at once outside a dispatch: its end forgets it, and the
    // class's own closing finds nothing.
    kind.open();
    manager->DeleteWindow(kind.open_window());
    EXPECT_EQ(kind.open_window(), nullptr);
    kind.replace();
    EXPECT_EQ(OnStacks(), 0u);
    guidrive::Frame();
  }
}
