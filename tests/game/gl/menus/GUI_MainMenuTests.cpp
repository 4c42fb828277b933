// The main menu on a real window with the game's own art and texts, driven
// by events as a player sends them: where each button and area leads, the
// hover picture only while no modal window is open, Escape closing dialogs
// one at a time before it quits, the add-on bar rebuilt at each activation,
// and the credits (their rows, a second click replacing them, centred after
// a resize). The menu's frames run as the shell runs them; pages and the
// manual reach a recording opener first on the PATH. Pictures of the menu
// and of the credits go to screens/.
#include <SDL.h>
#include <dirent.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "../ChromeTestSupport.h"
#include "APP_Input.h"
#include "GEngine.h"
#include "GSettings.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Credits.h"
#include "GUI_Cursor.h"
#include "GUI_DLCBar.h"
#include "GUI_Host.h"
#include "GUI_MainMenu.h"
#include "GUI_Message.h"
#include "GUI_PleaseWait.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"
#include "NonWindowsUtils.h"
#include "PlatformUtils.h"
#include "RecordingPresenter.h"

using chrometest::ScreenTest;
using gltest::Pixel;

namespace {

// The shell's part for the menu: input goes to the menu, a quit is only
// counted, and the modes a screen serves are the test's to say.
class MenuHost : public GUI_Host {
 public:
  bool CheckClick() override {
    GUI_GetMainMenu()->CheckClick();
    return true;
  }
  void HandleKey(uint32_t scancode) override { GUI_GetMainMenu()->HandleKey(scancode); }
  void RequestQuit() override { ++quits; }
  bool HasMode(int32_t id) const override { return id == servedMode; }

  int quits = 0;
  int32_t servedMode = -1;
};

// A build that names its pages, or one that names none.
class PageSettings : public GSettings {
 public:
  std::string HomePage() const override { return home; }
  std::string SocialPage() const override { return social; }
  std::string home, social;
};

constexpr const char* kHome = "https://talmeric.example/";
constexpr const char* kSocialPage = "https://social.example/velmorant";

POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

int32_t CountDialogs() {
  int32_t dialogs = 0;
  for (GUI_WindowBase* window : GUI_GetWindowManager()->Windows)
    if (window->IsDialog()) ++dialogs;
  return dialogs;
}

int32_t CountBars() {
  int32_t bars = 0;
  for (GUI_WindowBase* window : GUI_GetWindowManager()->Windows)
    if (dynamic_cast<GUI_DLCBar*>(window)) ++bars;
  return bars;
}

class MainMenuTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (HasFatalFailure()) return;
    GUI_SetHost(&host_);
    SetSettings(&settings_);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    setenv("PATH", (bin_.Path() + ":" + oldPath_).c_str(), 1);
    const std::string opener = bin_ / "xdg-open";
    // Each call leaves its own record: the argument count, then every
    // argument, one a line.
    ASSERT_TRUE(testsupport::WriteFile(
        opener, "#!/bin/sh\nf='" + records_.Path() +
                    "/call.'$$\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > "
                    "\"$f.part\" && mv \"$f.part\" \"$f\"\n"));
    chmod(opener.c_str(), 0755);
    menu_ = GUI_GetMainMenu();
    gltest::ScopedRendererLock hold;
    menu_->Resize();
    menu_->Activate();
  }

  void TearDown() override {
    if (menu_) {
      gltest::ScopedRendererLock hold;
      menu_->Deactivate();
    }
    setenv("PATH", oldPath_.c_str(), 1);
    SetSettings(nullptr);
    ScreenTest::TearDown();
  }

  // One frame of the menu as the shell runs it.
  void Frame() {
    GetInput()->Process();
    GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_ARROW);
    {
      gltest::ScopedRendererLock hold;
      menu_->ProcessInput();
      engine_->BeginRender();
      menu_->Draw();
      engine_->EndRender();
    }
    GUI_GetCursor()->UpdateCursor();
  }
  void Frames(int32_t count) {
    for (int32_t i = 0; i < count; ++i) Frame();
  }
  // The pointer to the point, a frame so the menu sees it there, a click.
  void ClickAt(const POINT& at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    Frame();
    guidrive::Click();
  }

  // The finished records of the opener's calls, as their texts.
  std::vector<std::string> Records() const {
    std::vector<std::string> records;
    DIR* dir = opendir(records_.Path().c_str());
    if (!dir) return records;
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.rfind("call.", 0) != 0 || name.find(".part") != std::string::npos) continue;
      records.push_back(testsupport::ReadFile(records_ / name));
      unlink((records_ / name).c_str());
    }
    closedir(dir);
    return records;
  }
  // The next call's record; the opener runs on its own and is given a few
  // seconds at most.
  std::vector<std::string> WaitForRecords() const {
    std::vector<std::string> records;
    for (int i = 0; i < 1000 && records.empty(); ++i) {
      records = Records();
      if (records.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return records;
  }

  simtest::RecordingPresenter presenter_;
  MenuHost host_;
  PageSettings settings_;
  GUI_MainMenu* menu_ = nullptr;
  testsupport::TempDir bin_;
  testsupport::TempDir records_;
  std::string oldPath_;
};

// Spots on the menu a click may land on: the nine buttons, then these.
enum Spot : int32_t { kLogo = 9, kCreditsLine = 10, kSocial = 11 };

POINT SpotCentre(int32_t spot) {
  const GUI_MainMenu::Layout layout = GUI_MainMenu::LayoutFor(gltest::kWidth, gltest::kHeight);
  switch (spot) {
    case kLogo:
      return CentreOf(layout.MakerLogo);
    case kCreditsLine:
      return CentreOf(layout.Credits);
    case kSocial:
      return CentreOf(layout.SocialLink);
    default:
      return CentreOf(layout.Buttons[spot]);
  }
}

}  // namespace

TEST_F(MainMenuTest, EachButtonAndAreaLeadsWhereItSays) {
  const std::string manual = PlatformUtils::GetResourceDirectory() + "/DUVozidi.zaz";
  struct Given {
    int32_t spot;
    bool loadServed, pages;
  };
  struct Expect {
    std::vector<std::string> calls;
    std::string opened;  // the opener's one argument, or nothing opened
    int quits;
    bool credits;
  };
  const std::vector<std::string> none;
  auto to = [](int mode) {
    return std::vector<std::string>{"InitiateTransition()",
                                    "SetGameMode(" + std::to_string(mode) + ")"};
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                   spot                 load   pages    calls     opened  quits credits
    {"new game: choose a mission",                     {GUI_MainMenu::BUTTON_NEWGAME,      false, false}, {to(5),  "",      0, false}},
    {"load, no screen serves it yet: nothing",         {GUI_MainMenu::BUTTON_LOADGAME,     false, false}, {none,   "",      0, false}},
    {"load, once a screen serves it: load game",       {GUI_MainMenu::BUTTON_LOADGAME,     true,  false}, {to(7),  "",      0, false}},
    {"options",                                        {GUI_MainMenu::BUTTON_OPTIONS,      false, false}, {to(4),  "",      0, false}},
    {"website, a build that names none: nothing",      {GUI_MainMenu::BUTTON_WEB,          false, false}, {none,   "",      0, false}},
    {"website: the home page",                         {GUI_MainMenu::BUTTON_WEB,          false, true},  {none,   kHome,   0, false}},
    {"compass",                                        {GUI_MainMenu::BUTTON_COMPASS,      false, false}, {to(10), "",      0, false}},
    {"achievements",                                   {GUI_MainMenu::BUTTON_ACHIEVEMENTS, false, false}, {to(1),  "",      0, false}},
    {"mods",                                           {GUI_MainMenu::BUTTON_MODS,         false, false}, {to(9),  "",      0, false}},
    {"manual: the install folder's",                   {GUI_MainMenu::BUTTON_HELP,         false, false}, {none,   manual,  0, false}},
    {"quit: only asked of the shell",                  {GUI_MainMenu::BUTTON_QUIT,         false, false}, {none,   "",      1, false}},
    {"the maker's logo: the home page, once",          {kLogo,                             false, true},  {none,   kHome,   0, false}},
    {"the logo, a build that names none: nothing",     {kLogo,                             false, false}, {none,   "",      0, false}},
    {"the credits line: the credits",                  {kCreditsLine,                      false, true},  {none,   "",      0, true}},
    {"the social icon: the social page",               {kSocial,                           false, true},  {none,   kSocialPage, 0, false}},
    {"the social icon, a build that names none",       {kSocial,                           false, false}, {none,   "",      0, false}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    host_.servedMode = c.given.loadServed ? SIM_Presenter::GAMEMODE_LOADGAME : -1;
    host_.quits = 0;
    settings_.home = c.given.pages ? kHome : "";
    settings_.social = c.given.pages ? kSocialPage : "";
    presenter_.ClearCalls();
    ClickAt(SpotCentre(c.given.spot));
    std::vector<std::string> calls;
    for (const std::string& call : presenter_.Calls())
      if (call.rfind("PlaySound2D", 0) != 0) calls.push_back(call);
    EXPECT_EQ(calls, c.expect.calls);
    EXPECT_EQ(host_.quits, c.expect.quits);
    EXPECT_EQ(GUI_Credits::PTheWindow != nullptr, c.expect.credits);
    if (!c.expect.opened.empty()) {
      EXPECT_EQ(WaitForRecords(), std::vector<std::string>{"1\n" + c.expect.opened + "\n"});
    }
    GUI_Credits::Close();
    Frame();
  }
  // No call the table did not expect came late.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(Records().empty());
  EXPECT_NE(DebugLog().find("Main menu: there is no load-game screen yet; nothing opens"),
            std::string::npos);
}

// A button shows its hover picture under the mouse, but not while a modal
// window (the update check's progress) holds the player's attention; that
// window then takes every click.
TEST_F(MainMenuTest, HoverPicturesOnlyWithoutAModalWindow) {
  GUI_MainMenuButton* newGame = menu_->Button(GUI_MainMenu::BUTTON_NEWGAME);
  const POINT centre = CentreOf(newGame->Rect);
  ASSERT_TRUE(guidrive::MoveMouse(centre.x, centre.y));
  Frames(2);
  EXPECT_TRUE(newGame->ShowsHover());
  const Pixel lit = At(centre.x, centre.y);
  // The lit picture is warm orange, the plain one dark blue.
  EXPECT_GT(lit.r, 180) << lit;
  EXPECT_LT(lit.b, 100) << lit;

  GUI_PleaseWait::Create();
  Frames(2);
  EXPECT_FALSE(newGame->ShowsHover());
  const Pixel plain = At(centre.x, centre.y);
  EXPECT_LT(plain.r, 100) << plain;
  EXPECT_GT(plain.b, plain.r) << plain;
  presenter_.ClearCalls();
  guidrive::Click();
  EXPECT_EQ(presenter_.Count("SetGameMode(5)"), 0);
  GUI_PleaseWait::Close();
  Frames(2);
  EXPECT_TRUE(newGame->ShowsHover());
  guidrive::Click();
  EXPECT_EQ(presenter_.Count("SetGameMode(5)"), 1);
}

// The pointer becomes a hand over everything that opens something: the
// buttons, the maker's logo, the credits line and the social icon.
TEST_F(MainMenuTest, TheHandShowsOverWhatOpensSomething) {
  // clang-format off
  const struct { const char* what; POINT at; GUI_Cursor::CURSORSTYLE style; } kCases[] = {
    {"a button",          SpotCentre(GUI_MainMenu::BUTTON_MODS), GUI_Cursor::CURSOR_HAND},
    {"the maker's logo",  SpotCentre(kLogo),                     GUI_Cursor::CURSOR_HAND},
    {"the credits line",  SpotCentre(kCreditsLine),              GUI_Cursor::CURSOR_HAND},
    {"the social icon",   SpotCentre(kSocial),                   GUI_Cursor::CURSOR_HAND},
    {"the sky",           POINT{512, 40},                        GUI_Cursor::CURSOR_ARROW},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(guidrive::MoveMouse(c.at.x, c.at.y));
    Frame();
    EXPECT_EQ(GUI_GetCursor()->Style, c.style);
  }
}

// Escape closes the top dialog, one a press; only with none left does it
// ask the shell to quit, and the menu goes on drawing until the shell ends.
TEST_F(MainMenuTest, EscapeClosesDialogsOneAtATimeThenQuits) {
  GUI_Credits::Create();
  GUI_Message::Create("Note", "A message above the credits.");
  Frame();
  // clang-format off
  const struct { const char* what; int32_t dialogs; int quits; bool credits; } kPresses[] = {
    {"the message goes first",     1, 0, true},
    {"then the credits",           0, 0, false},
    {"then the program is asked",  0, 1, false},
  };
  // clang-format on
  ASSERT_EQ(CountDialogs(), 2);
  for (const auto& press : kPresses) {
    SCOPED_TRACE(press.what);
    guidrive::Key(SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_EQ(CountDialogs(), press.dialogs);
    EXPECT_EQ(host_.quits, press.quits);
    EXPECT_EQ(GUI_Credits::PTheWindow != nullptr, press.credits);
  }
}

// Every activation builds a new bar, so an add-on installed meanwhile shows;
// leaving the menu deletes it, and a bar the window manager deleted with
// every window is forgotten, never deleted twice.
TEST_F(MainMenuTest, EachActivationBuildsOneNewAddOnBar) {
  EXPECT_EQ(CountBars(), 1);
  EXPECT_NE(menu_->DLCBar(), nullptr);
  {
    gltest::ScopedRendererLock hold;
    menu_->Deactivate();
  }
  EXPECT_EQ(CountBars(), 0);
  EXPECT_EQ(menu_->DLCBar(), nullptr);
  {
    gltest::ScopedRendererLock hold;
    menu_->Activate();
    menu_->Activate();
  }
  EXPECT_EQ(CountBars(), 1);
  GUI_GetWindowManager()->Release();
  EXPECT_EQ(menu_->DLCBar(), nullptr);
  {
    gltest::ScopedRendererLock hold;
    menu_->Activate();
  }
  EXPECT_EQ(CountBars(), 1);
  Frame();
}

// The picture of the menu as a player finds it, the pointer resting on a
// button long enough for its tooltip.
TEST_F(MainMenuTest, PictureWithAHoveredButtonAndItsTooltip) {
  GUI_MainMenuButton* options = menu_->Button(GUI_MainMenu::BUTTON_OPTIONS);
  const POINT centre = CentreOf(options->Rect);
  ASSERT_TRUE(guidrive::MoveMouse(centre.x, centre.y));
  Frames(GUI_MainMenu::kTooltipDelay + 12);
  EXPECT_TRUE(options->ShowsHover());
  ASSERT_NE(options->PTooltip, nullptr);
  EXPECT_GT(options->PTooltip->Alpha, 1.0f);
  EXPECT_TRUE(SaveScreen("mainmenu"));
  // The version text stands top right, black on the backdrop.
  int dark = 0;
  for (int32_t y = 10; y < 30; ++y)
    for (int32_t x = gltest::kWidth - 300; x < gltest::kWidth - 10; ++x) {
      const Pixel p = At(x, y);
      if (p.r < 80 && p.g < 80 && p.b < 80) ++dark;
    }
  EXPECT_GT(dark, 10);
}

// --- Credits ---------------------------------------------------------------------

TEST_F(MainMenuTest, CreditsAreElevenRowsTwentyPixelsApartInAFixedDialog) {
  ClickAt(SpotCentre(kCreditsLine));
  GUI_Credits* credits = GUI_Credits::PTheWindow;
  ASSERT_NE(credits, nullptr);
  EXPECT_EQ(credits->Width, 756);
  EXPECT_EQ(credits->Height, 330);
  EXPECT_EQ(credits->Rect.left, (gltest::kWidth - 756) / 2);
  EXPECT_EQ(credits->Rect.top, (gltest::kHeight - 330) / 2);
  EXPECT_EQ(credits->Title, "Credits");
  EXPECT_NE(credits->PCloseButton, nullptr);
  // The roles stand the same in every language; only English ships, so no
  // row thanks a translator.
  const char* kHeadings[GUI_Credits::kRows] = {"Designer:",
                                               "Programmers:",
                                               "",
                                               "GUI Artist:",
                                               "Character/Event Artist:",
                                               "Icon artwork:",
                                               "Music:",
                                               "Linux Version:",
                                               "",
                                               "Proofreading:",
                                               ""};
  for (int32_t row = 0; row < GUI_Credits::kRows; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(credits->Headings[row], kHeadings[row]);
    EXPECT_FALSE(credits->Names[row].empty());
    const POINT heading = credits->HeadingAt(row), names = credits->NamesAt(row);
    EXPECT_EQ(heading.x, credits->Rect.left + 36);
    EXPECT_EQ(heading.y, credits->Rect.top + 56 + 20 + 20 * row);
    EXPECT_EQ(names.x, (credits->Rect.left + credits->Rect.right) / 2);
    EXPECT_EQ(names.y, heading.y);
  }
  // The last row still stands inside the dialog's frame.
  EXPECT_LT(credits->HeadingAt(GUI_Credits::kRows - 1).y + 20, credits->Rect.bottom - 16);
  Frames(2);
  EXPECT_TRUE(SaveScreen("credits"));
  // Text of the first row, dark, left of the middle; the middle column of
  // the dialog between rows is the frame's.
  int dark = 0;
  const POINT first = credits->HeadingAt(0);
  for (int32_t y = first.y; y < first.y + 16; ++y)
    for (int32_t x = first.x; x < first.x + 80; ++x) {
      const Pixel p = At(x, y);
      if (p.r < 90 && p.g < 90 && p.b < 90) ++dark;
    }
  EXPECT_GT(dark, 20);
}

// A second click on the credits line replaces the open credits (inside the
// click, so the old ones go late); the close cross and Close end them.
TEST_F(MainMenuTest, ASecondClickReplacesTheCreditsAndTheCrossClosesThem) {
  ClickAt(SpotCentre(kCreditsLine));
  ASSERT_NE(GUI_Credits::PTheWindow, nullptr);
  const uint64_t first = GUI_Credits::PTheWindow->Serial;
  guidrive::Click();
  ASSERT_NE(GUI_Credits::PTheWindow, nullptr);
  EXPECT_NE(GUI_Credits::PTheWindow->Serial, first);
  EXPECT_EQ(CountDialogs(), 1);
  Frame();

  const RECT& cross = GUI_Credits::PTheWindow->PCloseButton->Rect;
  ClickAt(CentreOf(cross));
  EXPECT_EQ(GUI_Credits::PTheWindow, nullptr);
  EXPECT_EQ(CountDialogs(), 0);
  Frame();

  GUI_Credits::Create();
  GUI_Credits::Close();
  GUI_Credits::Close();
  EXPECT_EQ(GUI_Credits::PTheWindow, nullptr);
  EXPECT_EQ(CountDialogs(), 0);
}

TEST_F(MainMenuTest, TheCreditsStayCentredAfterAResize) {
  GUI_Credits::Create();
  GUI_Credits* credits = GUI_Credits::PTheWindow;
  ASSERT_NE(credits, nullptr);
  const int32_t pitch = credits->HeadingAt(1).y - credits->HeadingAt(0).y;
  // clang-format off
  const struct { int32_t width, height; } kSizes[] = {{800, 600}, {1000, 700}, {gltest::kWidth, gltest::kHeight}};
  // clang-format on
  for (const auto& size : kSizes) {
    SCOPED_TRACE(size.width);
    {
      gltest::ScopedRendererLock hold;
      SDL_SetWindowSize(engine_->GetWindow(), size.width, size.height);
      for (int i = 0; i < 100 && engine_->GetWidth() != size.width; ++i) {
        SDL_Delay(5);
        SDL_PumpEvents();
        engine_->NotifyResized();
      }
      ASSERT_EQ(engine_->GetWidth(), size.width);
      GUI_GetWindowManager()->Resize();
      menu_->Resize();
    }
    EXPECT_EQ(credits->Rect.left, size.width / 2 - 378);
    EXPECT_EQ(credits->Rect.top, size.height / 2 - 165);
    EXPECT_EQ(credits->Width, 756);
    EXPECT_EQ(credits->HeadingAt(1).y - credits->HeadingAt(0).y, pitch);
    // The menu's own areas moved with the screen.
    EXPECT_EQ(menu_->CreditsRect.top, size.height - 30);
  }
}
