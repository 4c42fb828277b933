// Dialogs on a real window, driven by events: the chrome's drawing order
// and client area, titles (none, too long, on a bar of no width), Escape on
// a dialog without a cross; the message's width and replacement; the
// confirmation's buttons, its cross, and a question asked from its OK
// function; the picture message's height and its sound, stopped however
// the message closes. A picture of the dialogs goes to screens/.
#include <algorithm>
#include <string>
#include <vector>

#include "ChromeTestSupport.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Dialog.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_Message.h"
#include "GUI_Sounds.h"
#include "GUI_WindowManager.h"
#include "SoundTones.h"
#include "TextEngineUTF8.h"

using chrometest::CellColour;
using chrometest::ChromeTest;
using chrometest::ScreenTest;
using gltest::Pixel;

namespace {

// Calls of the dialogs' functions, "ok:0", "cancel:0", "action:0".
std::vector<std::string> gCalls;
void Ok(uintptr_t value) { gCalls.push_back("ok:" + std::to_string(value)); }
void Cancel(uintptr_t value) { gCalls.push_back("cancel:" + std::to_string(value)); }
void Act(uintptr_t value) { gCalls.push_back("action:" + std::to_string(value)); }
// The OK function of a question that leads to another.
void AskAgain(uintptr_t value) {
  gCalls.push_back("ask again:" + std::to_string(value));
  GUI_ConfirmDialog::Create("And are you quite sure?", "Second thoughts", Ok, nullptr);
}

bool ValidUtf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80         ? 1
                          : (c >> 5) == 6  ? 2
                          : (c >> 4) == 14 ? 3
                          : (c >> 3) == 30 ? 4
                                           : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

// A dialog that says when it is deleted.
class NotedDialog : public GUI_Dialog {
 public:
  NotedDialog(bool cross, bool* gone) : GUI_Dialog(cross), gone_(gone) {}
  ~NotedDialog() override { *gone_ = true; }

 private:
  bool* gone_;
};

int32_t CountDialogs() {
  const auto& windows = GUI_GetWindowManager()->Windows;
  return static_cast<int32_t>(std::count_if(windows.begin(), windows.end(),
                                            [](const GUI_WindowBase* w) { return w->IsDialog(); }));
}

class DialogTest : public ChromeTest {
 protected:
  void SetUp() override {
    ChromeTest::SetUp();
    if (HasFatalFailure()) return;
    gCalls.clear();
  }

  // A click at the middle of the button, after a frame has placed it and
  // another with the pointer there.
  void ClickOn(const GUI_ButtonBase* button) {
    guidrive::Frame();
    const RECT r = button->Rect;
    ASSERT_TRUE(guidrive::MoveMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    guidrive::Frame();
    guidrive::Click();
  }

  int32_t TitleWidth(const std::string& title) {
    GUI_GetHost()->SetFont(GUI_Host::FONT_BLACK18);
    return GetTextEngine()->GetStringLength(title.c_str());
  }
};

}  // namespace

// The frame first, then the title and the buttons over it; the client area
// is the rectangle less 16, 56, 16 and 16 pixels.
TEST_F(DialogTest, TheChromeDrawsInOrderAroundItsClientArea) {
  auto* dialog = new GUI_Dialog(true);
  dialog->SetPosition(200.0f, 150.0f, 700.0f, 500.0f);
  dialog->SetRawTitle("Budget");
  guidrive::MoveMouse(10, 10);
  guidrive::Frame();
  EXPECT_EQ(dialog->ClientRect.left, 216);
  EXPECT_EQ(dialog->ClientRect.top, 206);
  EXPECT_EQ(dialog->ClientRect.right, 684);
  EXPECT_EQ(dialog->ClientRect.bottom, 484);
  // The cross: 64 pixels square, 10 in from the top-right corner, over the
  // frame.
  EXPECT_EQ(dialog->PCloseButton->Rect.left, 626);
  EXPECT_EQ(dialog->PCloseButton->Rect.top, 160);
  EXPECT_EQ(dialog->PCloseButton->Rect.right, 690);
  EXPECT_EQ(dialog->PCloseButton->Rect.bottom, 224);
  EXPECT_TRUE(chrometest::Near(At(658, 192), CellColour(27), 2)) << At(658, 192);
  EXPECT_EQ(At(400, 300), CellColour(5)) << "the frame's middle";
  // The title, in the dark text colour, over the frame's top edge.
  bool titled = false;
  for (int32_t x = 220; x < 320 && !titled; ++x)
    for (int32_t y = 165; y < 190 && !titled; ++y)
      titled = At(x, y) == (Pixel{0x3d, 0x3d, 0x3d, 255});
  EXPECT_TRUE(titled) << "the title shows in the dark text colour";
  // The shadow lies outside, below and right.
  EXPECT_EQ(At(704, 300), (Pixel{0, 0, 0, 0})) << "black at alpha 160 over the cleared buffer";
}

// The help icon: 32 pixels square, 47 in from the right edge and 15 down
// from the top, left of the cross.
TEST_F(DialogTest, TheHelpIconStandsLeftOfTheCross) {
  auto* dialog = new GUI_Dialog(true);
  dialog->SetPosition(200.0f, 150.0f, 700.0f, 500.0f);
  dialog->AddHelpButton("help_budget");
  ASSERT_NE(dynamic_cast<GUI_HelpButton*>(dialog->Buttons.back().get()), nullptr);
  const RECT help = dialog->Buttons.back()->Rect;
  EXPECT_EQ(help.left, 621);
  EXPECT_EQ(help.top, 165);
  EXPECT_EQ(help.right, 653);
  EXPECT_EQ(help.bottom, 197);
}

TEST_F(DialogTest, ADialogWithoutATitleDrawsNoBar) {
  auto* dialog = new GUI_Dialog(false);
  dialog->SetPosition(200.0f, 150.0f, 700.0f, 500.0f);
  guidrive::Frame();
  EXPECT_EQ(dialog->PCloseButton, nullptr);
  EXPECT_TRUE(dialog->Buttons.empty());
  // The title's strip holds only the top edge and the middle of the frame.
  for (int32_t x = 240; x < 600; x += 7)
    for (int32_t y = 160; y < 190; y += 3) {
      const Pixel seen = At(x, y);
      ASSERT_TRUE(seen == CellColour(1) || seen == CellColour(5))
          << seen << " at " << x << ", " << y;
    }
}

TEST_F(DialogTest, TitlesAreCutToTheDialogsWidth) {
  auto* dialog = new GUI_Dialog(true);
  dialog->SetPosition(300.0f, 200.0f, 600.0f, 400.0f);
  const std::string longTitle = "The Ministry of Transport and the Straits Harbour Authority";
  dialog->SetRawTitle(longTitle);
  const std::string& shown = dialog->TitleBar.Title;
  EXPECT_LT(shown.size(), longTitle.size());
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  EXPECT_EQ(longTitle.compare(0, shown.size() - 3, shown.substr(0, shown.size() - 3)), 0);
  EXPECT_LE(TitleWidth(shown), 300 + 10) << "within the dialog's width, its padding aside";
  EXPECT_EQ(dialog->Title, longTitle) << "the full title is kept";

  // A title past the 2048-byte limit is cut between characters first.
  std::string accents;
  for (int i = 0; i < 1500; ++i) accents += "\xC3\xA9";  // é, two bytes each
  dialog->SetRawTitle(accents);
  EXPECT_TRUE(ValidUtf8(dialog->TitleBar.Title));
  EXPECT_LT(dialog->TitleBar.Title.size(), 2048u);

  // A bar of no width is reported and shows nothing.
  GUI_TitleBar bar;
  bar.SetTitle("Budget");
  EXPECT_EQ(bar.Title, "");
  EXPECT_NE(ErrorLog().find("Width > 0"), std::string::npos) << ErrorLog();
}

// Escape closes the top dialog through the window manager, cross or none.
TEST_F(DialogTest, EscapeClosesADialogWithoutACross) {
  bool gone = false;
  auto* dialog = new NotedDialog(false, &gone);
  dialog->SetPosition(200.0f, 150.0f, 700.0f, 500.0f);
  guidrive::Frame();
  EXPECT_TRUE(GUI_GetWindowManager()->CloseTopDialog());
  EXPECT_TRUE(gone);
  EXPECT_EQ(CountDialogs(), 0);
}

TEST_F(DialogTest, AMessageIsWideEnoughForItsTitleAndReplacesTheLast) {
  const std::string longTitle = "A Very Long Title Indeed For A Message Box";
  // clang-format off
  const struct { const char* what; std::string title; int32_t width; } kCases[] = {
    {"a short title keeps 400",         "Note",    400},
    {"a long title and 104 pixels",     longTitle, TitleWidth(longTitle) + 104},
  };
  // clang-format on
  ASSERT_GT(TitleWidth(longTitle) + 104, 400);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_Message::Create(c.title, "There is not enough political capital for that.");
    ASSERT_NE(GUI_Message::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Message::PTheWindow->Width, c.width);
    GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
    const float text = GetTextEngine()->GetWrappedHeight(
        "There is not enough political capital for that.", float(c.width - 20 - 32));
    EXPECT_EQ(GUI_Message::PTheWindow->Height, int32_t(text + 95.0f));
    EXPECT_TRUE(GUI_Message::PTheWindow->BModal);
  }
  EXPECT_EQ(CountDialogs(), 1) << "the second message replaced the first";
  GUI_Message* open = GUI_Message::PTheWindow;
  ClickOn(open->PCloseButton);
  EXPECT_EQ(GUI_Message::PTheWindow, nullptr);
  EXPECT_EQ(CountDialogs(), 0);
}

TEST_F(DialogTest, TheConfirmationsButtonsCallTheirFunctionsOnce) {
  const guitest::SoundClockStopped soundClock;
  enum Press { kOk, kCancel, kCross };
  struct Given {
    Press press;
    bool cancelFunction;
  };
  struct Expect {
    std::vector<std::string> calls;
    const char* sound;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    {"OK calls the OK function with a heavy click", {kOk,     true },  {{"ok:0"},     "vq_heavy_click.ogg"}},
    {"Cancel calls the Cancel function",            {kCancel, true },  {{"cancel:0"}, "vq_gui_click.ogg"  }},
    {"Cancel without a function only closes",       {kCancel, false},  {{},           "vq_gui_click.ogg"  }},
    {"the cross calls neither",                     {kCross,  true },  {{},           "vq_gui_click.ogg"  }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    gCalls.clear();
    GUI_GetSounds()->StopAllSounds();
    GUI_GetSounds()->Process();
    GUI_ConfirmDialog::Create("Cut the fuel duty?", "Fuel duty", Ok,
                              c.given.cancelFunction ? Cancel : nullptr);
    GUI_ConfirmDialog* dialog = GUI_ConfirmDialog::PTheWindow;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Width, 420);
    EXPECT_EQ(dialog->POKButton->Rect.right, dialog->ClientRect.right - 15);
    EXPECT_EQ(dialog->PCancelButton->Rect.left, dialog->ClientRect.left + 15);
    const GUI_ButtonBase* target =
        c.given.press == kOk       ? static_cast<GUI_ButtonBase*>(dialog->POKButton)
        : c.given.press == kCancel ? static_cast<GUI_ButtonBase*>(dialog->PCancelButton)
                                   : static_cast<GUI_ButtonBase*>(dialog->PCloseButton);
    ClickOn(target);
    EXPECT_EQ(gCalls, c.expect.calls);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(CountDialogs(), 0);
    const auto sounds = PlayingSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), c.expect.sound), sounds.end());
  }
}

// A question asked from the OK function stays open: only the confirmation
// whose button was pressed goes.
TEST_F(DialogTest, AConfirmationAskedFromOKSurvives) {
  GUI_ConfirmDialog::Create("Call an early election?", "Election", AskAgain, Cancel);
  GUI_ConfirmDialog* first = GUI_ConfirmDialog::PTheWindow;
  ClickOn(first->POKButton);
  EXPECT_EQ(gCalls, std::vector<std::string>{"ask again:0"});
  GUI_ConfirmDialog* second = GUI_ConfirmDialog::PTheWindow;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(CountDialogs(), 1);
  guidrive::Frame();
  EXPECT_TRUE(second->BVisible);
  ClickOn(second->POKButton);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"ask again:0", "ok:0"}));
  EXPECT_EQ(CountDialogs(), 0);
}

TEST_F(DialogTest, APictureMessageKeepsThePicturesHeight) {
  ASSERT_TRUE(WriteBitmap("event.dds", chrometest::SolidDds(Pixel{200, 40, 40, 255})));
  Keep("event.dds");
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "The harbour workers have walked out again. ";
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  const int32_t wrapped = int32_t(GetTextEngine()->GetWrappedHeight(longText.c_str(), 443.0f));
  ASSERT_GT(wrapped, 200);
  // clang-format off
  const struct { const char* what; const std::string text; bool action; int32_t height; } kCases[] = {
    {"a short text: the picture's 200",   "Strike!", false, 200 + 56 + 16 + 15     },
    {"with an action: 40 more",           "Strike!", true,  200 + 56 + 16 + 15 + 40},
    {"a long text: its own height",       longText,  false, wrapped + 56 + 16 + 15 },
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_ImageMessage::Create("event.dds", "General Strike", c.text, "CONFIRM_OK",
                             c.action ? Act : nullptr);
    GUI_ImageMessage* message = GUI_ImageMessage::PTheWindow;
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Width, 700);
    EXPECT_EQ(message->Height, c.height);
    EXPECT_EQ(message->Title, "General Strike");
    EXPECT_EQ(message->PActionButton != nullptr, c.action);
    guidrive::Frame();
    const int32_t x = message->ClientRect.left + 10, y = message->ClientRect.top + 10;
    EXPECT_EQ(At(x + 100, y + 100), (Pixel{200, 40, 40, 255})) << "the picture";
  }
  EXPECT_EQ(CountDialogs(), 1);
  ClickOn(GUI_ImageMessage::PTheWindow->PCloseButton);
  EXPECT_EQ(CountDialogs(), 0);
}

// The opener's sound lives as long as the message, however it ends.
TEST_F(DialogTest, APictureMessagesSoundStopsHoweverItCloses) {
  ASSERT_TRUE(testsupport::WriteFile(install_ / "data/sounds/evt_strike.ogg",
                                     testsupport::OggTone(5.0, 1)));
  enum Ending { kCross, kEscape, kReplaced, kAction };
  // clang-format off
  const struct { const char* what; Ending ending; std::vector<std::string> calls; } kCases[] = {
    {"the cross",            kCross,    {}          },
    {"Escape",               kEscape,   {}          },
    {"another message",      kReplaced, {}          },
    {"the action button",    kAction,   {"action:0"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    gCalls.clear();
    GUI_ImageMessage::Create("event.dds", "General Strike", "Strike!", "CONFIRM_OK", Act);
    GUI_ImageMessage* message = GUI_ImageMessage::PTheWindow;
    const int32_t sound = GUI_GetSounds()->Play2DSound("evt_strike.ogg", 1.0f, false, false);
    ASSERT_NE(sound, -1);
    message->SoundHandle = sound;
    guidrive::Frame();
    ASSERT_TRUE(GUI_GetSounds()->IsPlaying(sound));
    switch (c.ending) {
      case kCross:
        ClickOn(message->PCloseButton);
        break;
      case kEscape:
        GUI_GetWindowManager()->HandleEscapeKey();
        break;
      case kReplaced:
        GUI_ImageMessage::Create("event.dds", "Another", "Calm again.", "", nullptr);
        break;
      case kAction:
        ClickOn(message->PActionButton);
        break;
    }
    guidrive::Frame();
    EXPECT_FALSE(GUI_GetSounds()->IsPlaying(sound));
    EXPECT_EQ(gCalls, c.calls);
    GUI_GetWindowManager()->Release();
  }
}

// Each dialog moved, with its buttons and picture, to its own place on
// the screen.
void MoveTo(GUI_Dialog* dialog, int32_t left, int32_t top) {
  const int32_t dx = left - dialog->Rect.left, dy = top - dialog->Rect.top;
  for (auto& button : dialog->Buttons) {
    const RECT r = button->Rect;
    button->SetPosition(float(r.left + dx), float(r.top + dy), float(r.right + dx),
                        float(r.bottom + dy));
  }
  dialog->GUI_BaseElement::SetPosition(float(left), float(top));
}

TEST_F(ScreenTest, PictureOfDialogs) {
  {
    gltest::ScopedRendererLock hold;
    GUI_ImageMessage::Create(
        "mission_ostreval.jpg", "An Export Boom",
        "Orders from abroad have never been so plentiful. The harbours of the "
        "strait work through the night, and the yards cannot hire welders fast "
        "enough. Economists warn that the good times will not last for ever.",
        "CONFIRM_OK", Act);
    GUI_ImageMessage* picture = GUI_ImageMessage::PTheWindow;
    const int32_t left = picture->Rect.left, top = picture->Rect.top;
    MoveTo(picture, 162, 24);
    picture->Picture.Move(float(162 - left), float(24 - top));
    GUI_ConfirmDialog::Create(
        "Cut the fuel duty by half? The treasury will lose a tenth of its income.", "Fuel duty", Ok,
        Cancel);
    MoveTo(GUI_ConfirmDialog::PTheWindow, 40, 420);
    GUI_Message::Create("Not Enough Capital",
                        "You need more political capital to bring in this policy.");
    MoveTo(GUI_Message::PTheWindow, 560, 420);
  }
  ASSERT_TRUE(guidrive::MoveMouse(10, 10));
  guidrive::Frames(2, {[] { GUI_GetGameBackground()->Draw(); }, false, nullptr});
  EXPECT_TRUE(SaveScreen("gui-dialogs"));
}
