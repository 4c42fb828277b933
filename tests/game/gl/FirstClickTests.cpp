// The first click after a window opens or closes, in a long game of the
// shipped content played as a quick player plays it: every tutorial already
// seen, the achievements new, the pointer moved onto a button and pressed in
// the very next pass after a window came or went (its wipe still running),
// the button let go a pass later, as a hand holds it. Turn after turn, to
// the first election and into the next term, the control strip's windows
// (with a tab of each that has tabs), a policy's, a statistic's, a
// situation's and a voter group's windows, the dilemmas, the achievement
// pop-ups, the quarterly report and one of its items, and election night are
// opened and closed by their buttons; every few turns one window is clicked
// by a patient player, after the wipe and with the hover showing, and every
// other turn a window's close and the next window's button come in one pass
// of the main loop, as they do from a player quicker than a frame. Each click
// is logged with the window the manager handed it to; a click that does not
// do what its button does is swallowed, and there must be none. The picture
// screens/first-click-polls.png is the screen the second click meets.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cxxabi.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "APP_Game.h"
#include "APP_Input.h"
#include "APP_Main.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_AchievementUnlocked.h"
#include "GUI_Achievements.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Cabinet.h"
#include "GUI_ControlPanel.h"
#include "GUI_Dilemma.h"
#include "GUI_ElectionResults.h"
#include "GUI_Event.h"
#include "GUI_Finance.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_Intel.h"
#include "GUI_LoadingScreen.h"
#include "GUI_NewPolicies.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_Polls.h"
#include "GUI_SimValueDetails.h"
#include "GUI_SituationDetails.h"
#include "GUI_Stumpora.h"
#include "GUI_TopStrip.h"
#include "GUI_Transitions.h"
#include "GUI_VoterDetails.h"
#include "GUI_VoterTypeCluster.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "NonWindowsUtils.h"
#include "SIM_Achievements.h"
#include "SIM_ElectionResults.h"
#include "SIM_Presenter.h"
#include "SIM_SimulationConfig.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

std::string TypeName(const GUI_WindowBase* window) {
  const char* raw = typeid(*window).name();
  int status = 0;
  char* readable = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : raw;
  std::free(readable);
  return name;
}

// One click of the replay, as the log keeps it.
struct ClickRecord {
  std::string aim;      // what the click was for
  std::string before;   // the modal and full-screen windows standing, the wipe
  std::string takenBy;  // the window the manager handed it to, or the map
  bool done = false;    // the button did what it does
};

class FirstClickTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(true, /*shippedCampaign=*/true);
    ASSERT_TRUE(game_->Started());
    // A player who has seen every tutorial (the driver's default) but is
    // new to the achievements: their pop-ups come as the game goes.
    game_->HaveEveryAchievement(false);
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(game_->SettleTransition());
  }
  void TearDown() override {
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }
  static void ResetCaches() {
    GUI_GetPolicySliders()->ClearSliderConfigs();
    SIM_GetAchievements()->Release();
    GTranslation::Close();
    SIM_GetSimConfig()->Reset();
  }

  // Every window on the manager's stacks by its address, for the log.
  static std::map<const GUI_WindowBase*, std::string> WindowNames() {
    std::map<const GUI_WindowBase*, std::string> names;
    const GUI_WindowManager* manager = GUI_GetWindowManager();
    for (const auto* stack :
         {&manager->Windows, &manager->ModalWindows, &manager->FullScreenWindows})
      for (const GUI_WindowBase* window : *stack) names[window] = TypeName(window);
    return names;
  }
  static std::string Standing() {
    const GUI_WindowManager* manager = GUI_GetWindowManager();
    std::ostringstream out;
    out << "modal [";
    for (const GUI_WindowBase* window : manager->ModalWindows) out << " " << TypeName(window);
    out << " ] full screen [";
    for (const GUI_WindowBase* window : manager->FullScreenWindows) out << " " << TypeName(window);
    out << " ]" << (GUI_GetTransition()->BArmed ? " wipe running" : "");
    return out.str();
  }

  // The pointer onto the point and the left button pressed in the next
  // pass, let go in the pass after; `done` says whether it did its work.
  bool Click(const std::string& aim, POINT at, const std::function<bool()>& done) {
    EXPECT_TRUE(guidrive::MoveMouse(at.x, at.y)) << aim;
    ClickRecord record;
    record.aim = aim;
    if (patient_ != Patience::kNone) {
      // As a player who waits for the wipe to end, and on the map for the
      // pointer to rest long enough for the hover to show.
      const bool rest = patient_ == Patience::kWipeAndHover;
      EXPECT_TRUE(WaitFor([rest] {
        return !GUI_GetTransition()->BArmed &&
               (!rest || GetInput()->RestCount > GUI_IconBase::kHoverRestFrames);
      })) << aim;
      record.aim += rest ? " (after the wipe and the hover)" : " (after the wipe)";
    }
    record.before = Standing();
    const std::map<const GUI_WindowBase*, std::string> names = WindowNames();
    const int32_t mode = GetGame()->ModeId();
    const bool onTheMap = mode == SIM_Presenter::GAMEMODE_GAME;
    Push(SDL_MOUSEBUTTONDOWN);
    game_->Frame();
    const GUI_WindowBase* taker = GUI_GetWindowManager()->LastClickTaker();
    const auto found = names.find(taker);
    record.takenBy = !onTheMap              ? "the screen of game mode " + std::to_string(mode)
                     : !taker               ? "the map"
                     : found != names.end() ? found->second
                                            : "a window made since";
    Push(SDL_MOUSEBUTTONUP);
    game_->Frame();
    record.done = done();
    log_.push_back(record);
    return record.done;
  }
  bool ClickOn(const std::string& aim, const GUI_BaseElement* element,
               const std::function<bool()>& done) {
    EXPECT_NE(element, nullptr) << aim;
    if (!element) return false;
    return Click(aim, Centre(element->Rect), done);
  }
  void Push(uint32_t type) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    Push(type, POINT{x, y});
  }
  // A press or release made at that point, wherever the pointer is now.
  void Push(uint32_t type, POINT at) {
    SDL_Event event = {};
    event.type = type;
    event.button.timestamp = SDL_GetTicks();
    event.button.windowID = SDL_GetWindowID(GEngine::GetEngine()->GetWindow());
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = at.x;
    event.button.y = at.y;
    SDL_PushEvent(&event);
  }

  static GUI_ControlPanelButton* PanelButton(GUI_ControlPanel::BUTTON button) {
    const GUI_TopStrip* strip = GUI_TopStrip::PTheWindow;
    return strip && strip->PControlPanel ? strip->PControlPanel->PButtons[button] : nullptr;
  }

  // A window of the control strip: opened by its button, closed by its own.
  struct StripWindow {
    const char* name;
    GUI_ControlPanel::BUTTON button;
    std::function<const GUI_WindowBase*()> open;
    std::function<const GUI_BaseElement*()> close;
    // Its tab buttons, lit while their tab shows; none for most.
    std::function<std::vector<GUI_ButtonText*>()> tabs;
  };
  template <class Window>
  static std::function<std::vector<GUI_ButtonText*>()> TabsOf() {
    return [] {
      return std::vector<GUI_ButtonText*>(std::begin(Window::PTheWindow->PTabButtons),
                                          std::end(Window::PTheWindow->PTabButtons));
    };
  }
  static std::vector<StripWindow> StripWindows() {
    return {
        {"polls", GUI_ControlPanel::BUTTON_POLLS, [] { return GUI_Polls::PTheWindow; },
         [] { return GUI_Polls::PTheWindow->PCloseButton; }, TabsOf<GUI_Polls>()},
        {"finance", GUI_ControlPanel::BUTTON_FINANCE, [] { return GUI_Finance::PTheWindow; },
         [] { return GUI_Finance::PTheWindow->PCloseButton; }, TabsOf<GUI_Finance>()},
        {"new policies", GUI_ControlPanel::BUTTON_NEWPOLICIES,
         [] { return GUI_NewPolicies::PTheWindow; },
         [] { return GUI_NewPolicies::PTheWindow->PCloseButton; }, nullptr},
        {"cabinet", GUI_ControlPanel::BUTTON_CABINET, [] { return GUI_Cabinet::PTheWindow; },
         [] { return GUI_Cabinet::PTheWindow->PCloseButton; }, nullptr},
        {"intelligence", GUI_ControlPanel::BUTTON_INTELLIGENCE,
         [] { return GUI_Intel::PTheWindow; }, [] { return GUI_Intel::PTheWindow->PCloseButton; }, nullptr},
        {"achievements", GUI_ControlPanel::BUTTON_ACHIEVEMENTS,
         [] { return GUI_Achievements::PTheWindow; },
         [] { return GUI_Achievements::PTheWindow->PCloseButton; }, nullptr},
        {"parties", GUI_ControlPanel::BUTTON_PARTIES, [] { return GUI_Stumpora::PTheWindow; },
         [] { return GUI_Stumpora::PTheWindow->PCloseButton; }, TabsOf<GUI_Stumpora>()},
        {"report", GUI_ControlPanel::BUTTON_REPORT, [] { return GUI_NextTurn::PTheWindow; },
         [] { return GUI_NextTurn::PTheWindow->PContinueButton; }, nullptr},
    };
  }

  // Each window opened, a tab of it chosen (another each turn), closed.
  // Every few turns one window is opened and closed by a player who waits
  // for the wipe and the hover before each click.
  void OpenAndCloseTheStripWindows(int32_t turn) {
    const std::vector<StripWindow> windows = StripWindows();
    for (size_t k = 0; k < windows.size(); ++k) {
      const StripWindow& window = windows[k];
      const bool patient = turn % kPatientTurns == 0 &&
                           k == static_cast<size_t>(turn / kPatientTurns) % windows.size();
      if (!PanelButton(window.button)->BEnabled) continue;
      const std::string name = window.name;
      patient_ = patient ? Patience::kWipeAndHover : Patience::kNone;
      const bool opened =
          ClickOn(name + " opens", PanelButton(window.button), [&] { return window.open(); });
      patient_ = patient ? Patience::kWipe : Patience::kNone;
      if (!opened) continue;
      if (turn == 0 && k == 0) {
        // What the player sees as the next click comes: the window
        // uncovering under the wipe.
        EXPECT_TRUE(game_->SavePicture("first-click-" + name, game_->Look()));
      }
      if (window.tabs) {
        const std::vector<GUI_ButtonText*> tabs = window.tabs();
        GUI_ButtonText* tab = tabs[static_cast<size_t>(turn + 1) % tabs.size()];
        ClickOn(name + " tab " + std::to_string((turn + 1) % tabs.size()), tab,
                [tab] { return tab->Toggled; });
      }
      ClickOn(name + " closes", window.close(), [&] { return !window.open(); });
    }
    patient_ = Patience::kNone;
  }

  // A player quicker than a frame: the close of one window and the press on
  // the next window's button come in one pass of the main loop, the pointer
  // already on the second button.
  void CloseAndOpenInOnePass(const StripWindow& first, const StripWindow& second) {
    if (!ClickOn(std::string(first.name) + " opens", PanelButton(first.button),
                 [&] { return first.open(); }))
      return;
    const POINT close = Centre(first.close()->Rect);
    const POINT open = Centre(PanelButton(second.button)->Rect);
    EXPECT_TRUE(guidrive::MoveMouse(open.x, open.y));
    const std::string standing = Standing();
    for (const POINT& at : {close, open})
      for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) Push(type, at);
    game_->Frame();
    const bool closed = !first.open();
    const bool opened = second.open() != nullptr;
    log_.push_back({std::string(first.name) + " closes, in one pass with the next", standing,
                    "(one pass)", closed});
    log_.push_back({std::string(second.name) + " opens, in one pass with the last", standing,
                    "(one pass)", opened});
    if (opened)
      ClickOn(std::string(second.name) + " closes", second.close(), [&] { return !second.open(); });
  }

  // One icon of each kind, a different one each turn.
  template <class Icon>
  GUI_IconBase* IconOfTurn(int32_t turn) {
    std::vector<GUI_IconBase*> icons;
    for (GUI_IconBase* icon : GUI_GetIconManager()->All)
      if (dynamic_cast<Icon*>(icon) && icon->BVisible) icons.push_back(icon);
    return icons.empty() ? nullptr : icons[static_cast<size_t>(turn) % icons.size()];
  }
  template <class Icon, class Window>
  void OpenAndCloseAnIcon(const std::string& name, int32_t turn) {
    GUI_IconBase* icon = IconOfTurn<Icon>(turn);
    if (!icon) return;
    if (!ClickOn(name + " icon opens", icon, [] { return Window::PTheWindow != nullptr; })) return;
    ClickOn(name + " closes", Window::PTheWindow->PCloseButton,
            [] { return Window::PTheWindow == nullptr; });
  }

  // Next turn pressed until the turn begins; each dilemma on the way is
  // answered with its first option.
  bool EndTheTurn() {
    for (int32_t press = 0; press < kMostPresses; ++press) {
      const bool began =
          Click("next turn", Centre(PanelButton(GUI_ControlPanel::BUTTON_NEXTTURN)->Rect), [] {
            return GUI_Dilemma::PTheWindow ||
                   GetGame()->ModeId() == SIM_Presenter::GAMEMODE_LOADING;
          });
      if (!began) return false;
      if (!GUI_Dilemma::PTheWindow) return true;
      if (!ClickOn("dilemma answered", GUI_Dilemma::PTheWindow->Options.front()->PSelectButton,
                   [] { return !GUI_Dilemma::PTheWindow; }))
        return false;
    }
    return false;
  }

  // Passes until the state holds; false when it did not within the time a
  // turn's job may take.
  bool WaitFor(const std::function<bool()>& state) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kMostSeconds);
    while (!state()) {
      if (std::chrono::steady_clock::now() > deadline || !BActive) return false;
      game_->Frame();
    }
    return true;
  }

  // The loading screen's click, the pop-ups, election night when it comes,
  // then the report: one of its items (another each turn), and Continue
  // when the item left the report standing.
  bool ReadTheReport(int32_t turn) {
    if (!WaitFor([] { return GUI_GetLoadingScreen()->IsReady(); })) return false;
    if (!Click("loading screen", POINT{game_->Width() / 2, game_->Height() / 2},
               [] { return GetGame()->ModeId() == SIM_Presenter::GAMEMODE_GAME; }))
      return false;
    if (!CloseThePopups()) return false;
    if (GUI_ElectionResults::PTheWindow && !CountTheVotes()) return false;
    if (lost_) return true;
    if (!WaitFor([] { return GUI_NextTurn::PTheWindow != nullptr; })) return false;
    GUI_NextTurn* report = GUI_NextTurn::PTheWindow;
    // The items the report shows, each where it shows (the list clips the
    // last row).
    std::vector<std::pair<GUI_NextTurnItem*, RECT>> shown;
    for (GUI_NextTurnItem* item : report->Items) {
      RECT visible;
      if (IntersectRect(&visible, &item->Rect, &report->ItemArea))
        shown.emplace_back(item, visible);
    }
    if (!shown.empty()) {
      const auto& [item, visible] = shown[static_cast<size_t>(turn) % shown.size()];
      const std::map<const GUI_WindowBase*, std::string> before = WindowNames();
      const bool opened = Click("report item " + TypeName(item) + " " + item->Title + " opens",
                                Centre(visible), [&before] {
                                  if (!GUI_NextTurn::PTheWindow) return true;
                                  for (const auto& window : WindowNames())
                                    if (!before.count(window.first)) return true;
                                  return false;
                                });
      // What it opened goes by Escape, as a player leaves it.
      if (opened) game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
    }
    if (!GUI_NextTurn::PTheWindow) return true;
    return ClickOn("report continues", GUI_NextTurn::PTheWindow->PContinueButton,
                   [] { return !GUI_NextTurn::PTheWindow; });
  }

  // The achievements the turn unlocked, the newest first, each by its
  // button once it has come alive.
  bool CloseThePopups() {
    while (!GUI_AchievementUnlocked::ActiveWindows.empty()) {
      GUI_AchievementUnlocked* popup = GUI_AchievementUnlocked::ActiveWindows.back();
      if (!WaitFor([popup] { return popup->PCloseIcon != nullptr; })) return false;
      const size_t before = GUI_AchievementUnlocked::ActiveWindows.size();
      if (!ClickOn("achievement closes", popup->PCloseIcon,
                   [before] { return GUI_AchievementUnlocked::ActiveWindows.size() < before; }))
        return false;
    }
    return true;
  }

  // Election night: the count started, and Continue once the count shows
  // it; a lost election ends the replay there.
  bool CountTheVotes() {
    ++elections_;
    GUI_ElectionResults* night = GUI_ElectionResults::PTheWindow;
    if (!ClickOn("the count starts", night->PStartButton, [] {
          return SIM_GetElectionResults()->GetState() == SIM_ElectionResults::STATE_COUNTING;
        }))
      return false;
    if (!WaitFor([night] {
          return night->PContinueButton->BVisible || night->PMainMenuButton->BVisible;
        }))
      return false;
    if (!night->PContinueButton->BVisible) {
      lost_ = true;
      return true;
    }
    return ClickOn("election night continues", night->PContinueButton,
                   [] { return !GUI_ElectionResults::PTheWindow; }) &&
           CloseThePopups();
  }

  std::string Log() const {
    std::ostringstream out;
    for (const ClickRecord& record : log_)
      out << (record.done ? "  " : "! ") << record.aim << " -> " << record.takenBy << " ("
          << record.before << ")\n";
    return out.str();
  }
  // How many clicks each window took.
  std::string Takers() const {
    std::map<std::string, int32_t> counts;
    for (const ClickRecord& record : log_) ++counts[record.takenBy];
    std::ostringstream out;
    for (const auto& [taker, count] : counts) out << "  " << count << " " << taker << "\n";
    return out.str();
  }

  static constexpr int32_t kTurns = 18;
  // The first windows of the strip's list, full-screen and always open to
  // the strip's buttons.
  static constexpr int32_t kFullScreenWindows = 6;
  // The turns, one in this many, on which one window is clicked patiently.
  static constexpr int32_t kPatientTurns = 3;
  static constexpr int32_t kMostPresses = 20;
  static constexpr int32_t kMostSeconds = 120;

  std::unique_ptr<WindowedGame> game_;
  std::vector<ClickRecord> log_;
  // How long the player waits before a click.
  enum class Patience { kNone, kWipe, kWipeAndHover };
  Patience patient_ = Patience::kNone;
  int32_t elections_ = 0;
  bool lost_ = false;
};

TEST_F(FirstClickTest, EveryFirstClickAfterAWindowOpensOrClosesReachesItsButton) {
  for (int32_t turn = 0; turn < kTurns; ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    OpenAndCloseTheStripWindows(turn);
    if (turn % 2 == 0) {
      const std::vector<StripWindow> windows = StripWindows();
      const size_t first = static_cast<size_t>(turn / 2) % kFullScreenWindows;
      CloseAndOpenInOnePass(windows[first], windows[(first + 1) % kFullScreenWindows]);
    }
    OpenAndCloseAnIcon<GUI_PolicyIcon, GUI_PolicyDetails>("policy", turn);
    OpenAndCloseAnIcon<GUI_SimValueIcon, GUI_SimValueDetails>("statistic", turn);
    OpenAndCloseAnIcon<GUI_SituationIcon, GUI_SituationDetails>("situation", turn);
    OpenAndCloseAnIcon<GUI_VoterTypeStrip, GUI_VoterDetails>("voter group", turn);
    ASSERT_TRUE(EndTheTurn()) << Log();
    ASSERT_TRUE(ReadTheReport(turn)) << Log();
    if (lost_) break;
  }
  EXPECT_EQ(elections_, 1) << "the replay went through the first election";
  int32_t swallowed = 0;
  for (const ClickRecord& record : log_) swallowed += record.done ? 0 : 1;
  std::cout << log_.size() << " clicks, " << swallowed << " swallowed; taken by\n"
            << Takers() << Log();
  EXPECT_EQ(swallowed, 0) << Log();
}

}  // namespace
