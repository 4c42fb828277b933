// The whole program played by input alone: the shell started as main starts
// it (its own start-up, a fresh user folder, the shipped content and the
// built art of the build's install folder, full screen on the private
// display), then nothing but the player's pointer and the button, key and
// text events pushed into SDL's queue, which the shell's own main-loop
// passes take and hand on as they take a player's. The game is played as a
// row of stages, each starting where the one before left the program; each
// checks the game mode it must end in and leaves a picture of what the
// player sees, screens/e2e-<stage>.png. A stage that fails ends the game
// there: the stages after it would start from the wrong screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "APP_Main.h"
#include "APP_ModSupport.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GUIDriver.h"
#include "GUI_AchievementUnlocked.h"
#include "GUI_BaseElement.h"
#include "GUI_ButtonTypes.h"
#include "GUI_CheckButton.h"
#include "GUI_CustomiseDialog.h"
#include "GUI_Dilemma.h"
#include "GUI_DonorPortraits.h"
#include "GUI_DropDownList.h"
#include "GUI_ElectionResults.h"
#include "GUI_FrontEndModes.h"
#include "GUI_LoadingScreen.h"
#include "GUI_MainMenu.h"
#include "GUI_Mission.h"
#include "GUI_MissionBrowser.h"
#include "GUI_MissionDetails.h"
#include "GUI_NextTurn.h"
#include "GUI_OptionsSlider.h"
#include "GUI_SplashScreen.h"
#include "GUI_StartScreen.h"
#include "GUI_TextEditWindow.h"
#include "GUI_TopStrip.h"
#include "GUI_Transitions.h"
#include "GUI_Tutorial.h"
#include "GUI_TutorialWindow.h"
#include "HeadlessGame.h"
#include "SIM_CampaignPresenter.h"
#include "SIM_Dilemma.h"
#include "SIM_ElectionResults.h"
#include "SIM_Gameplay.h"
#include "PlatformCore.h"
#include "SIM_IssueManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Presenter.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using Mode = SIM_Presenter::GAMEMODE;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The system clock, held still from its making until Release: a busy
// machine may take longer than the splash's five seconds to start the
// program, and the first stage must still find the splash. Released, it
// runs on from where it stood, so no timer sees time jump.
class HeldClock : public GClockSource {
 public:
  HeldClock() : held_(System().MonotonicNanoseconds()) {}
  void Now(int64_t* seconds, int32_t* nanoseconds) const override {
    System().Now(seconds, nanoseconds);
  }
  uint64_t MonotonicNanoseconds() const override {
    if (holding_.load()) return held_;
    return System().MonotonicNanoseconds() - behind_.load();
  }
  void Release() {
    if (!holding_.load()) return;
    behind_.store(System().MonotonicNanoseconds() - held_);
    holding_.store(false);
  }

 private:
  // The system's own clock: the one in force while no replacement is.
  static const GClockSource& System() {
    static const GClockSource& system = GetClockSource();
    return system;
  }

  const uint64_t held_;
  std::atomic<uint64_t> behind_{0};
  std::atomic<bool> holding_{true};
};

class EndToEndTest : public gltest::EngineStartTest {
 protected:
  // The longest any one screen may take to come after the input that asks
  // for it (a job's loading screen included).
  static constexpr int32_t kScreenSeconds = 300;

  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    WindowedGame::ResetCaches();
    clock_ = std::make_unique<HeldClock>();
    SetClockSource(clock_.get());
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    // A new player: the tutorials show.
    game_->ShowTutorials();
  }
  void TearDown() override {
    if (clock_) clock_->Release();
    game_.reset();
    SetClockSource(nullptr);
    WindowedGame::ResetCaches();
    EngineStartTest::TearDown();
  }

  // ---- The player's input --------------------------------------------------

  // An event of the type for the game's window, as SDL would report it.
  static SDL_Event EventOf(uint32_t type) {
    SDL_Event event = {};
    event.type = type;
    event.common.timestamp = SDL_GetTicks();
    event.window.windowID = SDL_GetWindowID(GEngine::GetEngine()->GetWindow());
    return event;
  }

  // The pointer to the point, and a pass so the screens see it there.
  void MoveTo(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y)) << "the pointer reaches " << at.x << "," << at.y;
    game_->Frame();
  }
  // A press and a release of the left button where the pointer is; the
  // next pass takes both.
  void PushClick() {
    for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) PushButton(type);
  }
  // The left button pressed, or let go, where the pointer is.
  static void PushButton(uint32_t type) {
    SDL_Event event = EventOf(type);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    SDL_GetMouseState(&event.button.x, &event.button.y);
    SDL_PushEvent(&event);
  }
  void ClickAt(POINT at) {
    MoveTo(at);
    if (HasFatalFailure()) return;
    PushClick();
    game_->Frame();
  }
  void ClickOn(const RECT& r) { ClickAt(Centre(r)); }
  // The element the screens registered under the name, clicked in its
  // middle; a failure when no such element stands.
  void ClickNamed(const char* name) {
    const GUI_BaseElement* element = GUI_BaseElement::GetByName(name);
    ASSERT_NE(element, nullptr) << "no element is named " << name;
    ClickOn(element->Rect);
  }
  // Steps of the wheel (positive: away from the player) where the pointer
  // is.
  void Wheel(int32_t steps) {
    SDL_Event event = EventOf(SDL_MOUSEWHEEL);
    event.wheel.y = steps;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
    game_->Frame();
  }
  // A key pressed and let go.
  void Key(SDL_Scancode scancode) {
    for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event event = EventOf(type);
      event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.scancode = scancode;
      event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
      SDL_PushEvent(&event);
    }
    game_->Frame();
  }
  // Text typed into whatever takes the keyboard, one event per character
  // as a keyboard sends it.
  void Type(const std::string& text) {
    size_t at = 0;
    while (at < text.size()) {
      size_t bytes = 1;
      while (at + bytes < text.size() &&
             (static_cast<unsigned char>(text[at + bytes]) & 0xC0) == 0x80)
        ++bytes;
      SDL_Event event = EventOf(SDL_TEXTINPUT);
      std::snprintf(event.text.text, sizeof(event.text.text), "%s", text.substr(at, bytes).c_str());
      SDL_PushEvent(&event);
      at += bytes;
    }
    game_->Frame();
  }
  // The pointer where no screen has anything, so no hover shows in a
  // picture.
  void ParkPointer() { MoveTo(POINT{2, game_->Height() - 2}); }

  // ---- Passes, modes and pictures ----------------------------------------------

  // Passes of the main loop until the condition holds; false when it did
  // not within the seconds.
  bool FramesUntil(const std::function<bool()>& done, int32_t seconds = kScreenSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline || !BActive) return false;
      game_->Frame();
    }
    return true;
  }
  static int32_t CurrentMode() { return GetGame()->ModeId(); }
  // The game mode a step must have reached, with the transition into it
  // played out.
  void ExpectMode(Mode mode) {
    ASSERT_EQ(CurrentMode(), mode);
    ASSERT_TRUE(game_->SettleTransition()) << "the transition into mode " << mode << " ends";
  }
  // What the player sees now, as screens/e2e-<stage>.png.
  void Picture(const char* stage) {
    ParkPointer();
    EXPECT_TRUE(game_->SavePicture(std::string("e2e-") + stage, game_->Look()));
  }

  std::unique_ptr<HeldClock> clock_;
  std::unique_ptr<WindowedGame> game_;

 public:
  // ---- The stages ------------------------------------------------------------------

  // The program starts on the splash; a click leaves it for the main menu
  // at once, long before its five seconds are up.
  void LeaveTheSplash() {
    ASSERT_EQ(CurrentMode(), SIM_Presenter::GAMEMODE_SPLASH);
    ASSERT_EQ(GetGame()->GetCurrentMode(), GUI_GetSplashScreen());
    PushClick();
    game_->Frame();
    clock_->Release();
    ASSERT_EQ(CurrentMode(), SIM_Presenter::GAMEMODE_MAINMENU) << "the click left the splash";
    ExpectMode(SIM_Presenter::GAMEMODE_MAINMENU);
    Picture("menu");
  }

  // New Game leaves the menu for the choice of a mission.
  void AskForANewGame() {
    const GUI_MainMenu::Layout layout = GUI_MainMenu::LayoutFor(game_->Width(), game_->Height());
    ClickOn(layout.Buttons[GUI_MainMenu::BUTTON_NEWGAME]);
    ExpectMode(SIM_Presenter::GAMEMODE_CHOOSEMISSION);
    const auto* mode = dynamic_cast<const GUI_FrontEndMode*>(GetGame()->GetCurrentMode());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->Mode(), SIM_Presenter::GAMEMODE_CHOOSEMISSION);
    Picture("browser");
  }

  // The browser lists the shipped missions by GUID and shows the first;
  // its icon chosen, Play goes on to customising it.
  void ChooseTheFirstMission() {
    GUI_MissionBrowser* browser = GUI_MissionBrowser::PTheWindow;
    ASSERT_NE(browser, nullptr);
    ASSERT_FALSE(browser->ShownIcons.empty());
    const GUI_Mission* first = browser->ShownIcons.front();
    ASSERT_NE(first->PMission, nullptr);
    EXPECT_EQ(first->PMission->GetName(), kMission) << "the smallest GUID comes first";
    ClickOn(first->Rect);
    ASSERT_NE(browser->PDetails->PCurrentMission, nullptr);
    ASSERT_EQ(browser->PDetails->PCurrentMission->GetName(), kMission);
    // The switch deletes the browser behind Play's click.
    ClickOn(browser->PDetails->PPlayButton->Rect);
    ExpectMode(SIM_Presenter::GAMEMODE_CUSTOMISEMISSION);
    EXPECT_EQ(GUI_MissionBrowser::PTheWindow, nullptr);
    ASSERT_NE(GUI_CustomiseDialog::PTheWindow, nullptr);
    ASSERT_NE(GUI_CustomiseDialog::PTheWindow->PMission, nullptr);
    EXPECT_EQ(GUI_CustomiseDialog::PTheWindow->PMission->GetName(), kMission);
  }

  // The player's party typed over the default, an option ticked and the
  // apathy slider dragged; Play starts the game with all of it.
  void CustomiseAndPlay() {
    GUI_CustomiseDialog* dialog = GUI_CustomiseDialog::PTheWindow;
    ASSERT_NE(dialog, nullptr);
    GUI_DropDownList* party = dialog->PPlayerPartyList;
    ClickOn(party->Rect);
    ASSERT_TRUE(party->PTextEdit->BEditing) << "the click put the caret in the field";
    Key(SDL_SCANCODE_END);
    for (size_t i = party->PTextEdit->Text.size(); i > 0; --i) Key(SDL_SCANCODE_BACKSPACE);
    Type(kPlayerParty);
    // A click on the dialog's empty top closes the names the field offered.
    ClickAt(POINT{dialog->Rect.left + kEmptyTopLeft, dialog->Rect.top + kEmptyTopDown});
    EXPECT_EQ(party->GetText(), kPlayerParty);

    GUI_CheckButton* box = dialog->POptionBoxes[kTickedOption];
    ClickAt(POINT{static_cast<int32_t>(box->Box.GetCenterX()),
                  static_cast<int32_t>(box->Box.GetCenterY())});
    EXPECT_TRUE(box->Ticked);

    GUI_OptionsSlider* apathy = dialog->PSliders[GUI_CustomiseDialog::SLIDER_APATHY];
    const float before = apathy->Value;
    const POINT knob = {static_cast<int32_t>(apathy->Knob.GetCenterX()),
                        static_cast<int32_t>(apathy->Knob.GetCenterY())};
    MoveTo(knob);
    PushButton(SDL_MOUSEBUTTONDOWN);
    game_->Frame();
    ASSERT_TRUE(apathy->BDragging) << "the press took the knob";
    for (int32_t dx = kDragStep; dx <= kDragLeft; dx += kDragStep)
      MoveTo(POINT{knob.x - dx, knob.y});
    PushButton(SDL_MOUSEBUTTONUP);
    game_->Frame();
    EXPECT_FALSE(apathy->BDragging);
    EXPECT_LT(apathy->Value, before) << "dragged to the left";
    EXPECT_GT(apathy->Value, 0.0f) << "short of the end";
    Picture("customise");

    choices_.mission = dialog->PMission->GetName();
    choices_.playerParty = kPlayerParty;
    choices_.oppositionParty = dialog->POppositionPartyList->GetText();
    choices_.ticked = {GUI_CustomiseDialog::OptionName(kTickedOption)};
    choices_.apathy = apathy->Value;
    ClickOn(dialog->PPlayButton->Rect);
    ExpectMode(SIM_Presenter::GAMEMODE_LOADING);
    EXPECT_EQ(GUI_CustomiseDialog::PTheWindow, nullptr);
    const SIM_MissionOptions* options = SIM_GetMissionOptions();
    EXPECT_EQ(options->GetPlayerPartyName(), kPlayerParty);
    EXPECT_TRUE(options->IsOptionActive(GUI_CustomiseDialog::OptionName(kTickedOption)));
    EXPECT_EQ(options->GetApathy(), *choices_.apathy);
  }

  // The loading screen works until the job is handed back; the player's
  // click leaves it.
  void ClickThroughTheLoadingScreen(const char* picture) {
    ASSERT_EQ(CurrentMode(), SIM_Presenter::GAMEMODE_LOADING);
    ASSERT_TRUE(FramesUntil([] { return GUI_GetLoadingScreen()->IsReady(); }))
        << "the job is handed back";
    if (picture) Picture(picture);
    PushClick();
    game_->Frame();
    ExpectMode(SIM_Presenter::GAMEMODE_GAME);
  }
  void LeaveTheFirstLoadingScreen() { ClickThroughTheLoadingScreen("loading"); }

  // A new player's first game opens the tutorial's first step above the
  // briefing; its Quit button ends the tutorial and every button answers.
  void QuitTheFirstTutorial() {
    ASSERT_NE(GUI_TutorialWindow::PTheWindow, nullptr) << "the new game starts the tutorial";
    EXPECT_EQ(GUI_TutorialWindow::PTheWindow->Step.Name, "Welcome");
    Picture("tutorial");
    ClickNamed(GUI_Tutorial::kQuitElement);
    EXPECT_EQ(GUI_TutorialWindow::PTheWindow, nullptr);
    EXPECT_FALSE(GUI_GetTutorial()->BActive);
  }
  // A window's own tutorial (the report's, the first time) is quit the
  // same way.
  void QuitAnyTutorial() {
    if (GUI_TutorialWindow::PTheWindow) ClickNamed(GUI_Tutorial::kQuitElement);
  }
  // An achievement the turn unlocked greets the player over the report:
  // each pop-up, the newest first, is put away with its button once it is
  // on show.
  void CloseAnyAchievementPopups() {
    for (int32_t popups = 0; !GUI_AchievementUnlocked::ActiveWindows.empty(); ++popups) {
      ASSERT_LE(popups, kMostPresses) << "a pop-up stays";
      game_->Frame(2);
      const GUI_AchievementUnlocked* popup = GUI_AchievementUnlocked::ActiveWindows.back();
      ASSERT_NE(popup->PCloseIcon, nullptr) << "the newest pop-up is not on show";
      ClickOn(popup->PCloseIcon->Rect);
    }
  }

  // The briefing stands over the map with the mission's figures; its OK
  // puts it away.
  void ReadTheBriefing() {
    ASSERT_NE(GUI_StartScreen::PTheWindow, nullptr);
    const std::string& text = GUI_StartScreen::PTheWindow->Dialog->BriefingText;
    // The office, the population (1200 units of 2000 people) and the term
    // of four years the player left at the mission's own.
    EXPECT_NE(text.find("the new First Warden,"), std::string::npos) << text;
    EXPECT_NE(text.find("answerable to 2,400,000 people"), std::string::npos) << text;
    EXPECT_NE(text.find("lasts 4 years"), std::string::npos) << text;
    EXPECT_EQ(text.find('<'), std::string::npos) << "every blank filled: " << text;
    Picture("briefing");
    ClickNamed("STARTDIALOG_CLOSE");
    EXPECT_EQ(GUI_StartScreen::PTheWindow, nullptr);
    ExpectMode(SIM_Presenter::GAMEMODE_GAME);
    ASSERT_NE(GUI_TopStrip::PTheWindow, nullptr);
    Picture("main");
  }

  // The next-turn button, the loading screen and its click, and the report
  // put away with Continue, turn after turn until a turn ends on election
  // night. A dilemma waiting stops the button short of the turn: it opens
  // the dilemma, answered with its first option's button.
  void PlayToTheElection() {
    int32_t turns = 0;
    for (int32_t press = 1; !GUI_ElectionResults::PTheWindow; ++press) {
      SCOPED_TRACE("next turn pressed " + std::to_string(press) + " times");
      ASSERT_LE(press, kMostPresses) << "no election came";
      ClickNamed("NEXTTURNBUTTON");
      if (GUI_Dilemma::PTheWindow) {
        AnswerTheDilemma();
        continue;
      }
      ASSERT_EQ(CurrentMode(), SIM_Presenter::GAMEMODE_LOADING) << "the turn began";
      ClickThroughTheLoadingScreen(nullptr);
      if (HasFatalFailure()) return;
      QuitAnyTutorial();
      CloseAnyAchievementPopups();
      if (HasFatalFailure()) return;
      ++turns;
      if (GUI_ElectionResults::PTheWindow) break;
      ASSERT_NE(GUI_NextTurn::PTheWindow, nullptr) << "the turn ends on its report";
      if (turns == 1) Picture("report");
      ClickOn(GUI_NextTurn::PTheWindow->PContinueButton->Rect);
      EXPECT_EQ(GUI_NextTurn::PTheWindow, nullptr);
      ExpectMode(SIM_Presenter::GAMEMODE_GAME);
    }
    EXPECT_EQ(turns, kTermTurns) << "the election ends the mission's term";
    EXPECT_GT(dilemmasAnswered_, 0) << "the term brought a dilemma to answer";
  }
  void AnswerTheDilemma() {
    GUI_Dilemma* dialog = GUI_Dilemma::PTheWindow;
    ASSERT_FALSE(dialog->Options.empty());
    const SIM_Dilemma* dilemma = dialog->PDilemma;
    if (dilemmasAnswered_ == 0) Picture("dilemma");
    ClickOn(dialog->Options.front()->PSelectButton->Rect);
    EXPECT_EQ(GUI_Dilemma::PTheWindow, nullptr) << "the choice closed it";
    EXPECT_TRUE(!SIM_GetIssueManager()->DilemmasPending() ||
                SIM_GetIssueManager()->GetFirstDilemma() != dilemma)
        << "the answered dilemma waits no more";
    ExpectMode(SIM_Presenter::GAMEMODE_GAME);
    ++dilemmasAnswered_;
  }

  // The start button opens the ballot boxes; the count runs until a way
  // out shows; the breakdown tab shows who voted how.
  void CountTheVotes() {
    GUI_ElectionResults* night = GUI_ElectionResults::PTheWindow;
    ASSERT_NE(night, nullptr);
    ExpectMode(SIM_Presenter::GAMEMODE_GAME);
    ClickOn(night->PStartButton->Rect);
    ASSERT_EQ(SIM_GetElectionResults()->GetState(), SIM_ElectionResults::STATE_COUNTING);
    ASSERT_TRUE(FramesUntil([] { return SIM_GetElectionResults()->GetPlayerVotes() > 0; }, 60));
    ASSERT_TRUE(FramesUntil(
        [night] { return night->PContinueButton->BVisible || night->PMainMenuButton->BVisible; },
        60))
        << "the count ends";
    EXPECT_EQ(SIM_GetElectionResults()->GetState(), SIM_ElectionResults::STATE_COUNTED);
    // The whole count on its graph, the way out under it.
    Picture("count");
    ClickOn(night->PTabButtons[GUI_ElectionResults::TAB_BREAKDOWN]->Rect);
    EXPECT_EQ(night->CurrentTab, GUI_ElectionResults::TAB_BREAKDOWN);
    Picture("results");
    const SIM_ElectionResults* results = SIM_GetElectionResults();
    votes_ = {results->GetPlayerVotes(), results->GetOppositionVotes(), results->GetAbstentions()};
    ExpectMode(SIM_Presenter::GAMEMODE_GAME);
  }

  // What the player chooses: the first mission by GUID, a party name of
  // the player's own, an option ticked besides the mission's and the
  // apathy slider dragged to the left, part of the way.
  static constexpr const char* kMission = WindowedGame::kDefaultMission;
  static constexpr const char* kPlayerParty = "Harbour Guild";
  static constexpr int32_t kTickedOption = 0;
  static constexpr int32_t kDragStep = 20;
  static constexpr int32_t kDragLeft = 60;
  // A point of the customise dialog where nothing stands, from its corner.
  static constexpr int32_t kEmptyTopLeft = 600;
  static constexpr int32_t kEmptyTopDown = 40;
  // The first mission's term is sixteen turns; each dilemma costs a press
  // of the button besides.
  static constexpr int32_t kTermTurns = 16;
  static constexpr int32_t kMostPresses = 60;

  // What the customise dialog held at Play, for the headless driver.
  headless::GameSetup choices_;
  int32_t dilemmasAnswered_ = 0;

  struct Votes {
    int32_t player = 0, opposition = 0, abstentions = 0;
  };
  Votes votes_;

  struct Stage {
    const char* what;
    void (EndToEndTest::*play)();
  };
  // Plays the stages in order, up to the first that fails.
  void Play(std::initializer_list<Stage> stages) {
    for (const Stage& stage : stages) {
      SCOPED_TRACE(stage.what);
      (this->*stage.play)();
      if (HasFailure()) return;
    }
  }
};

TEST_F(EndToEndTest, TheFrontEndPlayedByInputAlone) {
  Play({
      {"the splash gives way to the menu at a click", &EndToEndTest::LeaveTheSplash},
      {"New Game opens the mission browser", &EndToEndTest::AskForANewGame},
  });
}

// The player's input alone plays the program from its start-up to the
// count of its first election, which must equal the headless driver's for
// the same seed (the replay seed, 1) and the same choices: the customise
// dialog's as Play read them, and each dilemma answered with its first
// option before the turn it held back.
TEST_F(EndToEndTest, FromTheSplashToTheFirstElectionByInputCountingAsTheHeadlessDriver) {
  Play({
      {"the splash gives way to the menu at a click", &EndToEndTest::LeaveTheSplash},
      {"New Game opens the mission browser", &EndToEndTest::AskForANewGame},
      {"the first mission chosen and played", &EndToEndTest::ChooseTheFirstMission},
      {"the game customised and played", &EndToEndTest::CustomiseAndPlay},
      {"the loading screen's click", &EndToEndTest::LeaveTheFirstLoadingScreen},
      {"the first tutorial quit by its Quit button", &EndToEndTest::QuitTheFirstTutorial},
      {"the briefing read and put away", &EndToEndTest::ReadTheBriefing},
      {"next turn, dilemmas and reports, turn after turn", &EndToEndTest::PlayToTheElection},
      {"the count and the results", &EndToEndTest::CountTheVotes},
  });
  if (HasFailure()) return;
  const Votes played = votes_;
  EXPECT_GT(played.player + played.opposition, 0);
  // The shell found the install folder's mods (the campaign add-on among
  // them): the driver plays with the same, its donors' faces from the same
  // pool.
  const std::vector<std::string> modFolders = APP_GetModSupport()->ModFolders;
  const std::vector<std::string> enabled = APP_GetModSupport()->GetEnabledNames();
  game_.reset();
  WindowedGame::ResetCaches();

  testsupport::ScopedWorkingDir install(VELMORANT_BUILD_DIR);
  testsupport::TempDir user;
  headless::HeadlessGame driver;
  driver.Settings().options[SIM_Gameplay::kAutoSaveOption] = 1.0f;
  driver.Settings().userFolder = user.Path();
  driver.Settings().mods = std::set<std::string>(enabled.begin(), enabled.end());
  driver.Settings().modFolders = modFolders;
  struct DonorFaces : SIM_CampaignPresenter {
    std::string GetNewDonorPortrait(int32_t gender) override {
      return GUI_GetDonorPortraits()->GetNewDonorPortrait(gender);
    }
  } faces;
  SIM_SetCampaignPresenter(&faces);
  ASSERT_TRUE(driver.NewGame(choices_));
  int32_t answered = 0;
  for (int32_t turn = 1; driver.ElectionsCounted() == 0; ++turn) {
    ASSERT_LE(turn, kTermTurns);
    SIM_IssueManager* issues = SIM_GetIssueManager();
    for (; issues->DilemmasPending(); ++answered) {
      ASSERT_LT(answered, kMostPresses);
      ChooseDilemmaOption(issues->GetFirstDilemma()->GetOptions().front().get());
    }
    ASSERT_TRUE(driver.NextTurn());
  }
  EXPECT_EQ(answered, dilemmasAnswered_);
  const SIM_ElectionResults* results = SIM_GetElectionResults();
  EXPECT_EQ(played.player, results->GetPlayerVotes());
  EXPECT_EQ(played.opposition, results->GetOppositionVotes());
  EXPECT_EQ(played.abstentions, results->GetAbstentions());
  SIM_SetCampaignPresenter(nullptr);
}

}  // namespace
