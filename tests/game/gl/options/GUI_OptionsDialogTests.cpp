// The options dialog in the real shell and a real window, driven by a
// player's events: its size and boxes with and without the campaign mod;
// boxes that change the options in memory while "config.txt" waits for the
// dialog to close; the music slider dragged to its end, the option and the
// music's gain following at once; full screen switched and remembered in
// "prefs.ini"; the tutorial reset deleting the seen list; and the language
// list's pop-up. Leaves screens/options.png and screens/language-list.png.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../ShellTestSupport.h"
#include "../election/ElectionPanelWindow.h"
#include "APP_Game.h"
#include "APP_Main.h"
#include "APP_ModSupport.h"
#include "APP_Options.h"
#include "GCommandLine.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GLanguageSpecificFilenames.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_CheckButton.h"
#include "GUI_LanguageList.h"
#include "GUI_OptionsDialog.h"
#include "GUI_OptionsSlider.h"
#include "GUI_Sounds.h"
#include "GUI_Tutorial.h"
#include "OAL_SoundKit.h"
#include "SIM_Presenter.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

using D = GUI_OptionsDialog;
using gltest::Pixel;

constexpr double kPastTransitionMs = 1000.0;

// The current mode's frame as the shell draws it, read back.
std::vector<Pixel> ModeFrame() {
  GEngine* engine = GEngine::GetEngine();
  gltest::ScopedRendererLock hold;
  engine->BeginRender();
  GetGame()->DrawGameMode();
  engine->EndRender();
  return gltest::ReadPixels(engine->GetWidth(), engine->GetHeight(), engine->GetHeight());
}

// The share, in thousandths, of the box's pixels that differ between two
// frames.
int DifferingPerMille(const std::vector<Pixel>& a, const std::vector<Pixel>& b, const RECT& box) {
  const int32_t width = GEngine::GetEngine()->GetWidth();
  int differing = 0, all = 0;
  for (int32_t y = box.top; y < box.bottom; ++y)
    for (int32_t x = box.left; x < box.right; ++x) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + x;
      ++all;
      differing += std::abs(a[at].r - b[at].r) > 8 || std::abs(a[at].g - b[at].g) > 8 ||
                   std::abs(a[at].b - b[at].b) > 8;
    }
  return all == 0 ? 0 : differing * 1000 / all;
}

// The share, in thousandths, of the box's pixels in the knob's blue.
int BluePerMille(const std::vector<Pixel>& frame, const RECT& box) {
  const int32_t width = GEngine::GetEngine()->GetWidth();
  int blue = 0, all = 0;
  for (int32_t y = box.top; y < box.bottom; ++y)
    for (int32_t x = box.left; x < box.right; ++x) {
      const Pixel& p = frame[static_cast<size_t>(y) * static_cast<size_t>(width) + x];
      ++all;
      blue += p.b > 100 && p.b > p.r + 60;
    }
  return all == 0 ? 0 : blue * 1000 / all;
}

// The value text of a line "key = value" of the options file.
std::string OptionText(const std::string& file, const std::string& key) {
  const std::string start = "\n" + key + " = ";
  const size_t at = file.find(start);
  if (at == std::string::npos) return "(missing)";
  const size_t from = at + start.size();
  return file.substr(from, file.find('\n', from) - from);
}

RECT Around(float x, float y, int32_t half) {
  const auto cx = static_cast<int32_t>(x), cy = static_cast<int32_t>(y);
  return RECT{cx - half, cy - half, cx + half, cy + half};
}

// The shell as main starts it, with the built art, the shipped string
// table and two languages in its install folder.
class OptionsDialogTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (HasFatalFailure()) return;
    LinkBuiltData();
    std::filesystem::create_symlink(std::string(VELMORANT_SOURCE_DIR) + "/data/strings.ini",
                                    install_ / "data/strings.ini");
    for (const char* language : {"French", "German"})
      std::filesystem::create_directories(install_ / (std::string("translations/") + language));
    SetClockSource(&clock_);
  }
  void TearDown() override {
    SetClockSource(nullptr);
    ShellTest::TearDown();
  }

  // Start-up, then the options mode as the main menu's button opens it.
  void StartInOptions() {
    ASSERT_TRUE(Start());
    EnterOptions();
  }
  void EnterOptions() {
    GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_OPTIONS);
    PassAndSettle();
    ASSERT_NE(D::PTheWindow, nullptr);
  }
  void PassAndSettle() {
    mainLoop();
    clock_.AdvanceMs(kPastTransitionMs);
    mainLoop();
  }
  // The pointer over the point, a pass so the screen sees it there, then a
  // press and its release, taken by the next pass.
  void ClickAt(int32_t x, int32_t y) {
    ASSERT_TRUE(guidrive::MoveMouse(x, y));
    mainLoop();
    PushButton(SDL_BUTTON_LEFT);
    mainLoop();
  }
  void ClickOn(const RECT& r) { ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  // A check box is clicked in its square.
  void ClickBox(int32_t index) {
    const RECT& r = D::PTheWindow->PCheckBoxes[index]->Rect;
    ClickAt(r.left + static_cast<int32_t>(GUI_CheckButton::kBoxCentreX),
            r.top + static_cast<int32_t>(GUI_CheckButton::kBoxCentreY));
  }
  void PushOne(uint32_t type) {
    SDL_Event event = EventOf(type);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_GetMouseState(&event.button.x, &event.button.y);
    SDL_PushEvent(&event);
  }
  // Escape leaves the mode; its transition run out.
  void Leave() {
    PushKey(SDL_SCANCODE_ESCAPE);
    PassAndSettle();
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
  }
  std::string Config() const { return testsupport::ReadFile(user("config.txt")); }

  testsupport::HandClock clock_;
};

}  // namespace

// With the campaign mod the dialog is taller, for the fifth row holding its
// switch; without it the ninth box, full screen, is the last.
TEST_F(OptionsDialogTest, TheCampaignModAddsTheTenthBoxAndFortyPixels) {
  // clang-format off
  const struct { const char* what; bool campaign; int32_t height; int32_t boxes; } kCases[] = {
    {"without the campaign mod", false, 554, 9},
    {"with the campaign mod",    true,  594, 10},
  };
  // clang-format on
  testsupport::TempDir archives;
  ASSERT_TRUE(Start());
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.campaign) {
      ASSERT_TRUE(electiontest::MakeCampaignArchive(archives / "stumpora.zip"));
      ASSERT_TRUE(APP_GetModSupport()->HotAddMod(archives / "stumpora.zip"));
    }
    GTranslation::ForgetMissingKeys();
    EnterOptions();
    const std::vector<Pixel> frame = ModeFrame();
    // Every label and tooltip has its text in the shipped table.
    EXPECT_EQ(GTranslation::GetMissingKeys(), std::vector<std::string>{});
    const D* dialog = D::PTheWindow;
    EXPECT_EQ(dialog->Width, 724);
    EXPECT_EQ(dialog->Height, c.height);
    int32_t boxes = 0;
    for (const GUI_CheckButton* box : dialog->PCheckBoxes) boxes += box != nullptr;
    EXPECT_EQ(boxes, c.boxes);
    // Centred; the boxes and the reset button inside the frame, none over
    // another (full screen shares the last row with the reset button).
    const GEngine* engine = GEngine::GetEngine();
    EXPECT_EQ(dialog->Rect.left, (engine->GetWidth() - 724) / 2);
    EXPECT_EQ(dialog->Rect.top, (engine->GetHeight() - c.height) / 2);
    std::vector<RECT> placed;
    for (int32_t i = 0; i < c.boxes; ++i) placed.push_back(dialog->PCheckBoxes[i]->Rect);
    placed.push_back(dialog->PResetTutorialButton->Rect);
    for (size_t i = 0; i < placed.size(); ++i) {
      const RECT& a = placed[i];
      EXPECT_TRUE(a.left >= dialog->Rect.left && a.right <= dialog->Rect.right &&
                  a.top >= dialog->Rect.top && a.bottom <= dialog->Rect.bottom)
          << i;
      for (size_t j = i + 1; j < placed.size(); ++j) {
        const RECT& b = placed[j];
        EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
            << i << " over " << j;
      }
    }
    const RECT& last = dialog->PCheckBoxes[c.boxes - 1]->Rect;
    if (c.campaign) {
      EXPECT_EQ(last.top, dialog->Rect.top + 480);
      EXPECT_TRUE(dialog->PCheckBoxes[D::kCampaignBox]->Ticked);
      EXPECT_TRUE(shelltest::SavePicture("options", frame));
    }
    Leave();
  }
}

// A box changes its option in memory at once and the box follows it; the
// options file shows the change only once the dialog is gone.
TEST_F(OptionsDialogTest, BoxesChangeTheOptionAtOnceAndTheFileWhenTheDialogCloses) {
  // clang-format off
  const struct { const char* what; int32_t box; const char* key; float before; int clicks; float after; } kCases[] = {
    //                                 box  key                       before  clicks  after
    {"dilemmas clicked twice",         0,  "OPTIONS_DILEMMAS",        1.0f,   2,      1.0f},
    {"dilemmas clicked once",          0,  "OPTIONS_DILEMMAS",        1.0f,   1,      0.0f},
    {"random start clicked once",      4,  "OPTIONS_RANDOMSTART",     0.0f,   1,      1.0f},
    {"a stored 0.5 counts as on",      7,  "OPTIONS_LEADERBOARDS",    0.5f,   1,      0.0f},
  };
  // clang-format on
  ASSERT_TRUE(Start());
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GetSettings()->SetOption(c.key, c.before);
    ASSERT_TRUE(GetSettings()->SaveOptions());
    EnterOptions();
    const std::string file = Config();
    ASSERT_EQ(OptionText(file, c.key), APP_Options::FormatNumber(c.before));
    const RECT& at = D::PTheWindow->PCheckBoxes[c.box]->Rect;
    const RECT box = Around(static_cast<float>(at.left) + GUI_CheckButton::kBoxCentreX,
                            static_cast<float>(at.top) + GUI_CheckButton::kBoxCentreY, 12);
    const std::vector<Pixel> start = ModeFrame();
    for (int i = 0; i < c.clicks; ++i) ClickBox(c.box);
    EXPECT_EQ(GetSettings()->GetOption(c.key), c.after);
    EXPECT_EQ(D::PTheWindow->PCheckBoxes[c.box]->Ticked, c.after != 0.0f);
    // The tick drawn or gone with a change, as it was without one.
    const int changed = DifferingPerMille(start, ModeFrame(), box);
    if ((c.before != 0.0f) != (c.after != 0.0f)) {
      EXPECT_GT(changed, 100);
    } else {
      EXPECT_LT(changed, 10);
    }
    EXPECT_EQ(Config(), file);
    Leave();
    EXPECT_EQ(OptionText(Config(), c.key), APP_Options::FormatNumber(c.after));
  }
}

// The knob dragged far past the track's right end stops there: the option
// is 1 and the music already plays at the master volume, before the button
// is let go.
TEST_F(OptionsDialogTest, DraggingTheMusicSliderSetsTheOptionAndTheMusicsGainAtOnce) {
  ASSERT_TRUE(Start());
  GetSettings()->SetOption("OPTIONS_MUSIC", 0.25f);
  GetSettings()->SetOption("OPTIONS_MASTERVOLUME", 0.8f);
  GUI_GetSounds()->UpdateVolumes();
  GUI_GetSounds()->StartMusic("vq_theme.ogg", false, true);
  ASSERT_TRUE(GUI_GetSounds()->IsMusicLoaded());
  const auto gain = [] {
    ALfloat value = -1.0f;
    alGetSourcef(OAL_Source_GetALSource(GUI_GetSounds()->GetMusicSource()), AL_GAIN, &value);
    return value;
  };
  EXPECT_NEAR(gain(), 0.2f, 1e-4f);
  EnterOptions();
  GUI_OptionsSlider* slider = D::PTheWindow->PSliders[D::SLIDER_MUSIC];
  ASSERT_FLOAT_EQ(slider->Value, 0.25f);
  const std::vector<Pixel> before = ModeFrame();
  const RECT oldKnob = Around(slider->Knob.GetCenterX(), slider->Knob.GetCenterY(), 10);
  const float endX = static_cast<float>(slider->Track.right) - GUI_OptionsSlider::kKnobWidth / 2;
  const RECT endKnob = Around(endX, slider->Knob.GetCenterY(), 10);
  EXPECT_GT(BluePerMille(before, oldKnob), 300);
  EXPECT_LT(BluePerMille(before, endKnob), 50);

  ASSERT_TRUE(guidrive::MoveMouse(static_cast<int32_t>(slider->Knob.GetCenterX()),
                                  static_cast<int32_t>(slider->Knob.GetCenterY())));
  mainLoop();
  PushOne(SDL_MOUSEBUTTONDOWN);
  mainLoop();
  ASSERT_TRUE(slider->BDragging);
  ASSERT_TRUE(guidrive::MoveMouse(GEngine::GetEngine()->GetWidth() - 2,
                                  static_cast<int32_t>(slider->Knob.GetCenterY())));
  mainLoop();
  EXPECT_TRUE(slider->BDragging);
  EXPECT_EQ(GetSettings()->GetOption("OPTIONS_MUSIC"), 1.0f);
  EXPECT_NEAR(gain(), 0.8f, 1e-4f);
  const std::vector<Pixel> after = ModeFrame();
  EXPECT_LT(BluePerMille(after, oldKnob), 50);
  EXPECT_GT(BluePerMille(after, endKnob), 300);
  PushOne(SDL_MOUSEBUTTONUP);
  mainLoop();
  EXPECT_FALSE(slider->BDragging);
  EXPECT_EQ(slider->Value, 1.0f);
  // The other volumes were not touched.
  EXPECT_EQ(GetSettings()->GetOption("OPTIONS_MASTERVOLUME"), 0.8f);
  EXPECT_EQ(GetSettings()->GetOption("OPTIONS_SFX"), 0.5f);
  Leave();
  EXPECT_EQ(OptionText(Config(), "OPTIONS_MUSIC"), "1");
  GUI_GetSounds()->StopMusic();
}

// The full-screen box switches the window at once and keeps its own tick;
// the preferences written as the dialog goes keep the mode the window was
// asked for and the state chosen.
TEST_F(OptionsDialogTest, TheFullScreenBoxSwitchesTheWindowAndThePreferencesFollow) {
  StartInOptions();
  GEngine* engine = GEngine::GetEngine();
  ASSERT_TRUE(engine->IsWindowed());
  // The switch may resize the window, and the mode then builds the dialog
  // again: the box is looked up afresh each time.
  const auto ticked = [] { return D::PTheWindow->PCheckBoxes[D::kFullScreenBox]->Ticked; };
  EXPECT_FALSE(ticked());
  ClickBox(D::kFullScreenBox);
  mainLoop();
  EXPECT_FALSE(engine->IsWindowed());
  EXPECT_TRUE(ticked());
  // No option of its own.
  EXPECT_EQ(OptionText(Config(), "OPTIONS_FULLSCREEN"), "(missing)");
  const GEngine::VideoMode asked = engine->GetRequestedMode();
  Leave();
  EXPECT_EQ(testsupport::ReadFile(user("prefs.ini")),
            APP_Game::PrefsText(asked.Width, asked.Height, asked.Display, false));
  // Built again, the dialog reads the window's state.
  EnterOptions();
  EXPECT_TRUE(ticked());
  ClickBox(D::kFullScreenBox);
  mainLoop();
  EXPECT_TRUE(engine->IsWindowed());
  EXPECT_FALSE(ticked());
  Leave();
  EXPECT_EQ(testsupport::ReadFile(user("prefs.ini")),
            APP_Game::PrefsText(asked.Width, asked.Height, asked.Display, true));
}

// The reset deletes the seen list in the user folder (a second reset finds
// none and goes on) and leaves every other file there; the tutorial reads
// its steps again with nothing seen, so the new game's welcome shows again.
TEST_F(OptionsDialogTest, ResettingTheTutorialDeletesTheSeenList) {
  StartInOptions();
  ASSERT_TRUE(testsupport::WriteFile(user("tut_seen.ini"), "[seen]\nWelcome\n"));
  ASSERT_TRUE(testsupport::WriteFile(user("tut_notes.ini"), "kept\n"));
  GUI_Tutorial* tutorial = GUI_GetTutorial();
  tutorial->Initialise();
  ASSERT_NE(tutorial->FindByName("Welcome"), nullptr) << "the shipped steps are read";
  ASSERT_TRUE(tutorial->IsSeen(tutorial->FindByName("Welcome")));
  for (int reset = 0; reset < 2; ++reset) {
    SCOPED_TRACE(reset == 0 ? "the list there" : "no list left");
    ClickOn(D::PTheWindow->PResetTutorialButton->Rect);
    EXPECT_FALSE(std::filesystem::exists(user("tut_seen.ini")));
    EXPECT_TRUE(std::filesystem::exists(user("tut_notes.ini")));
    EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_OPTIONS);
    EXPECT_TRUE(tutorial->SeenList.empty());
    ASSERT_NE(tutorial->FindByName("Welcome"), nullptr);
    EXPECT_FALSE(tutorial->IsSeen(tutorial->FindByName("Welcome")));
  }
}

// The language list's pop-up over the dialog: "English" and the install
// folder's two languages, the current one shown; keys sent to the dialog
// change nothing; the cross returns to the main menu.
TEST_F(OptionsDialogTest, TheLanguageListOffersTheInstalledLanguages) {
  StartInOptions();
  GUI_LanguageList* list = D::PTheWindow->PLanguageList;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetText(), "English");
  std::vector<std::string> rows;
  for (const auto& row : list->PContainer->Rows) rows.push_back(row->Text);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "English");
  std::vector<std::string> languages{rows[1], rows[2]};
  std::sort(languages.begin(), languages.end());
  EXPECT_EQ(languages, (std::vector<std::string>{"French", "German"}));

  for (char c : std::string("xyz")) D::PTheWindow->HandleKey(static_cast<uint32_t>(c));
  PushText("xyz");
  PushKey(SDL_SCANCODE_BACKSPACE);
  mainLoop();
  EXPECT_EQ(list->GetText(), "English");

  ClickOn(list->Rect);
  ASSERT_TRUE(list->PContainer->BOpen);
  const std::vector<Pixel> open = ModeFrame();
  EXPECT_TRUE(shelltest::SavePicture("language-list", open));
  // The rows are drawn below the box, over the sliders.
  const RECT& lastRow = list->PContainer->Rows.back()->Rect;
  EXPECT_EQ(lastRow.top, list->Rect.bottom + 2 * GUI_DropDownListContainer::kRowHeight);
  ClickOn(list->PContainer->Rows.front()->Rect);
  EXPECT_FALSE(list->PContainer->BOpen);
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_OPTIONS);

  ClickOn(D::PTheWindow->PCloseButton->Rect);
  clock_.AdvanceMs(kPastTransitionMs);
  mainLoop();
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
  EXPECT_EQ(D::PTheWindow, nullptr);
}

namespace {

// Runs the restart recorder with the environment's entries added, and
// waits for the program it relaunches to write its record.
int RunRecorder(const std::vector<std::string>& extra, const std::string& record) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  const char* asan = std::getenv("ASAN_OPTIONS");
  env.push_back("ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":detect_leaks=0");
  for (const std::string& entry : extra) env.push_back(entry);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(&entry[0]);
  envp.push_back(nullptr);
  std::string path = VELMORANT_RESTART_RECORDER;
  char* argv[] = {&path[0], nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  for (int i = 0; i < 1000 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return WEXITSTATUS(status);
}

}  // namespace

// The player picks German: the program stores it with "RESTART_MODE" 1 and
// starts itself again with "-silent"; that start opens the options screen
// in German, the list showing it.
TEST_F(OptionsDialogTest, PickingGermanRestartsTheProgramIntoTheOptionsInGerman) {
  const std::string record = data_ / "record.txt";
  ASSERT_EQ(RunRecorder({"XDG_DATA_HOME=" + data_.Path(), "VELMORANT_RESTART_RECORD=" + record,
                         "VELMORANT_RESTART_THROUGH=language-German",
                         "VELMORANT_RESTART_INSTALL=" + install_.Path()},
                        record),
            0);
  EXPECT_EQ(testsupport::ReadFile(record), std::string(VELMORANT_RESTART_RECORDER) + "\n-silent\n");
  const std::string config = Config();
  EXPECT_EQ(OptionText(config, "OPTIONS_LANGUAGE"), "German");
  EXPECT_EQ(OptionText(config, "RESTART_MODE"), "1");

  // The relaunch, as the recorded command line starts it.
  const char* argv[] = {VELMORANT_RESTART_RECORDER, "-silent"};
  GGetCommandLine()->Initialise(2, argv);
  ASSERT_TRUE(Start());
  mainLoop();
  GGetCommandLine()->Initialise(1, argv);
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_OPTIONS);
  EXPECT_EQ(GLanguageSpecificFilenames::GetLanguageId(), "German");
  EXPECT_FALSE(GLanguageSpecificFilenames::IsLanguageDefault());
  ASSERT_NE(D::PTheWindow, nullptr);
  EXPECT_EQ(D::PTheWindow->PLanguageList->GetText(), "German");
}

// A language stored by hand as a path out of the translations folder starts
// in English and shows as English, though a folder of that path exists;
// the stored text stays until the player picks a row.
TEST_F(OptionsDialogTest, AStoredLanguageLeavingTheFolderShowsEnglish) {
  std::filesystem::create_directories(install_ / "x");
  ASSERT_TRUE(testsupport::WriteFile(user("config.txt"), "[config]\nOPTIONS_LANGUAGE = ../x\n"));
  StartInOptions();
  EXPECT_EQ(GLanguageSpecificFilenames::GetLanguageId(), "English");
  EXPECT_EQ(D::PTheWindow->PLanguageList->GetText(), "English");
  Leave();
  EXPECT_EQ(OptionText(Config(), "OPTIONS_LANGUAGE"), "../x");
}
