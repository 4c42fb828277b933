// The tutorial's notes as a new player meets them, in the shipped game with
// its campaign add-on and every tutorial unseen: the new game's walk over
// the briefing and the map, then each window and tab that starts a chain,
// opened by its own button, a turn played to the campaign, the report, and
// a speech given and heard. Every note of every chain is answered by real
// clicks on its Next, and by the click it awaits where it shows no Next.
// Every note must stand alone on the screen (no older one left that no
// click closes), answer its first click over the window it explains, and
// leave that window's controls, list rows and the charts it explains
// uncovered; the speech's worm starts once its note has gone. Pictures of
// the notes over the briefing, the polls, the share's chart, the finance
// window's pie and five-year chart, the campaign office and the speech:
// screens/tutorial-notes-<chain>-<width>.png, and the worm running after its
// note: screens/tutorial-notes-speech-running-<width>.png.
//
// In another run the player presses Quit on the very first note, after
// reading its tooltip (screens/tutorial-quit-tooltip-<width>.png): every
// window and tab of the walk then asks for its chain and shows no note, and
// the speech starts at once; once the main menu's options show the
// tutorials again, the next new game's walk comes back.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "APP_Game.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_BaseElement.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Cabinet.h"
#include "GUI_ControlPanel.h"
#include "GUI_Dilemma.h"
#include "GUI_ElectSpeechesTab.h"
#include "GUI_Finance.h"
#include "GUI_FinanceChart.h"
#include "GUI_FinanceTabs.h"
#include "GUI_InGameOptions.h"
#include "GUI_Intel.h"
#include "GUI_LoadingScreen.h"
#include "GUI_MainMenu.h"
#include "GUI_NewPolicies.h"
#include "GUI_NextTurn.h"
#include "GUI_OptionsDialog.h"
#include "GUI_PieChart.h"
#include "GUI_Polls.h"
#include "GUI_PollsVoterTypes.h"
#include "GUI_SoundByte.h"
#include "GUI_SoundbyteList.h"
#include "GUI_SpeechProgress.h"
#include "GUI_SpeechWorm.h"
#include "GUI_StartScreen.h"
#include "GUI_Stumpora.h"
#include "GUI_Tooltip.h"
#include "GUI_TopStrip.h"
#include "GUI_Tutorial.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_TutorialWindow.h"
#include "GUI_VoterTypeCluster.h"
#include "GUI_VotingIntentions.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "SIM_ElectionManager.h"
#include "SIM_Presenter.h"
#include "SIM_SpeechManager.h"
#include "SIM_TutorialPresenter.h"
#include "SIM_VoterType.h"
#include "WindowedGame.h"

namespace {

using gltest::Pixel;
using headless::WindowedGame;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

RECT Intersection(const RECT& a, const RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

std::string Text(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

template <class T>
std::string TypeName(const T& object) {
  int status = 0;
  char* readable = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : typeid(object).name();
  std::free(readable);
  return name;
}

// The worm's red, as the chart draws it (0xff0c0cff).
bool IsWorm(const Pixel& p) { return p.r > 200 && p.g < 60 && p.b < 60; }

// Something on screen a note must leave uncovered, and what it is: a
// control the player presses (a button, a named control, the click the
// step awaits), which a note never hides; what a window draws for the
// player to read (a pie, a chart's lines), which a note may hide only where
// the screen has no room for it beside that and the controls; or a list
// row or what the spotlight lights, which a note may hide only where the
// screen has no room for it beside everything.
enum class Kind { kRow, kDrawn, kControl };
struct Spot {
  std::string what;
  RECT rect;
  Kind kind;
};

// What the window under a note offers the player: every visible button, every
// named leaf window (a gauge, a map icon), what each window draws itself,
// and every list row: a child that shares its kind with a visible sibling
// (the report's items, the cabinet's posts, the polls' groups, a tab's
// cards). A window's clip and its own rectangle bound what of it shows.
void CollectSpots(const GUI_WindowBase* window, RECT bounds, std::vector<Spot>* spots) {
  bounds = Intersection(bounds, window->Rect);
  if (window->BClipped) bounds = Intersection(bounds, window->ClipRect);
  auto add = [&](const std::string& what, const RECT& r, Kind kind) {
    const RECT shown = Intersection(r, bounds);
    if (!Empty(shown)) spots->push_back({what, shown, kind});
  };
  for (const std::unique_ptr<GUI_ButtonBase>& button : window->Buttons)
    if (button->BVisible)
      add("the button " + TypeName(*button) + " " + button->Name, button->Rect, Kind::kControl);
  std::vector<RECT> drawn;
  window->AddDrawnContent(&drawn);
  for (const RECT& r : drawn) add("what " + TypeName(*window) + " draws", r, Kind::kDrawn);
  std::map<std::string, int32_t> kinds;
  for (const GUI_WindowBase* child : window->Children)
    if (child->BVisible) ++kinds[TypeName(*child)];
  for (const GUI_WindowBase* child : window->Children) {
    if (!child->BVisible) continue;
    if (kinds[TypeName(*child)] > 1)
      add("a row " + TypeName(*child), child->Rect, Kind::kRow);
    else if (!child->Name.empty() && child->Children.empty())
      add("the control " + child->Name, child->Rect, Kind::kControl);
    CollectSpots(child, bounds, spots);
  }
}

// Where the polls' lines run: from the highest to the lowest value any
// shown group's line reaches, across the chart.
RECT PollsLines(const GUI_PollsVoterTypes& polls) {
  const RECT& graph = polls.Places().graph;
  float top = static_cast<float>(graph.bottom), bottom = static_cast<float>(graph.top);
  for (const GUI_PollsVoterTypes::GUI_PollToggle& toggle : polls.Toggles()) {
    if (!toggle.BShown) continue;
    for (int32_t back = 0; back < GUI_PollsVoterTypes::kHistoryLength; ++back) {
      const float y = GUI_PollsVoterTypes::KeyLineStart(graph, toggle.Group->GetHistory(back)).y;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return {graph.left, static_cast<int32_t>(top), graph.right, static_cast<int32_t>(bottom)};
}

// What a note explains that its window draws rather than names: the pies,
// the five-year chart, the polls' lines, the share's chart, the speech's
// worm chart. The note leaves it in view, but for the five-year chart on a
// screen it fills, with its key beside it (1024 pixels wide): there the
// note may stand over the older half of the quarters, never over the
// newest.
struct Explained {
  std::vector<RECT> rects;
  bool olderHalf = false;
};
Explained ExplainedBy(const std::string& step, int32_t screenWidth) {
  constexpr int32_t kChartFillsBelow = 1366;
  const GUI_Finance* finance = GUI_Finance::PTheWindow;
  const GUI_PollsVoterTypes* polls = GUI_PollsVoterTypes::PTheWindow;
  if (finance && step == "Expenses") return {{finance->PExpenses->PPie->Rect}};
  if (finance && step == "Income") return {{finance->PIncome->PPie->Rect}};
  if (finance && step == "Charts")
    return {{finance->PChart->Places().grid}, screenWidth < kChartFillsBelow};
  if (polls && (step == "Polling" || step == "Polling Groups")) return {{PollsLines(*polls)}};
  if (GUI_VotingIntentions::PTheWindow && step == "Polls")
    return {{GUI_VotingIntentions::PTheWindow->Places.chart}};
  if (GUI_SpeechProgress::PTheWindow && step == "Speech Results")
    return {{GUI_SpeechProgress::PTheWindow->PWorm->ChartRect}};
  return {};
}

// True when a rectangle of that size stands somewhere on the screen (on a
// grid of 8 pixels) hiding none of the spots.
bool RoomFor(int32_t width, int32_t height, POINT screen, const std::vector<Spot>& spots) {
  for (int32_t top = 0; top + height <= screen.y; top += 8) {
    for (int32_t left = 0; left + width <= screen.x; left += 8) {
      const RECT place = {left, top, left + width, top + height};
      if (std::none_of(spots.begin(), spots.end(),
                       [&place](const Spot& spot) { return Overlap(place, spot.rect); }))
        return true;
    }
  }
  return false;
}

// The window a note explains: the top modal window, else the full-screen
// window on show, else the topmost dialog; null over the map.
const GUI_WindowBase* WindowUnderTheNote() {
  const GUI_WindowManager* manager = GUI_GetWindowManager();
  auto isNote = [](const GUI_WindowBase* w) {
    return dynamic_cast<const GUI_TutorialWindow*>(w) != nullptr;
  };
  for (auto it = manager->ModalWindows.rbegin(); it != manager->ModalWindows.rend(); ++it)
    if (!isNote(*it) && (*it)->BKilled == 0) return *it;
  if (!manager->FullScreenWindows.empty()) return manager->FullScreenWindows.back();
  for (auto it = manager->Windows.rbegin(); it != manager->Windows.rend(); ++it)
    if (!isNote(*it) && (*it)->BVisible && (*it)->IsDialog() && (*it)->BKilled == 0) return *it;
  return nullptr;
}

// The notes on the window stack, not waiting for deletion.
int32_t NotesStanding() {
  int32_t notes = 0;
  for (const GUI_WindowBase* window : GUI_GetWindowManager()->Windows)
    notes += dynamic_cast<const GUI_TutorialWindow*>(window) && window->BKilled == 0 ? 1 : 0;
  return notes;
}

enum class Answer { kNext, kQuit };

// The tutorial's presenter as the game installs it, with the names of the
// chains the screens asked for: a window that shows no note after Quit must
// still have asked.
class AskedChains : public SIM_TutorialPresenter {
 public:
  explicit AskedChains(SIM_TutorialPresenter* area) : area_(area) {}
  void StartTutorial(const std::string& name) override {
    asked_.insert(name);
    area_->StartTutorial(name);
  }
  void Highlight(const std::string& text) override { area_->Highlight(text); }
  void ClearHighlights() override { area_->ClearHighlights(); }
  void WaitForAction(const std::string& name) override { area_->WaitForAction(name); }
  void WaitForButton(const std::string& name) override { area_->WaitForButton(name); }
  void QuitTutorial() override { area_->QuitTutorial(); }
  void Notify(const std::string& name) override { area_->Notify(name); }
  bool NoteShown() const override { return area_->NoteShown(); }

  bool Asked(const std::string& name) const { return asked_.count(name) != 0; }
  SIM_TutorialPresenter* Area() const { return area_; }

 private:
  SIM_TutorialPresenter* area_;  // not owned
  std::set<std::string> asked_;
};

struct Run {
  int32_t width;
  int32_t height;
  Answer answer;
};

std::ostream& operator<<(std::ostream& out, const Run& run) {
  return out << run.width << "x" << run.height
             << (run.answer == Answer::kNext ? " by Next" : " by Quit");
}

class TutorialNotesTest : public gltest::EngineStartTest,
                          public ::testing::WithParamInterface<Run> {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    WindowedGame::ResetCaches();
    game_ = std::make_unique<WindowedGame>(false, /*shippedCampaign=*/true);
    ASSERT_TRUE(game_->Started());
    if (game_->Width() != GetParam().width)
      game_->ResizeWindow(GetParam().width, GetParam().height);
    ASSERT_EQ(game_->Width(), GetParam().width);
    ASSERT_EQ(game_->Height(), GetParam().height);
    game_->ShowTutorials();
    asked_ = std::make_unique<AskedChains>(SIM_GetTutorialPresenter());
    SIM_SetTutorialPresenter(asked_.get());
    game_->LeaveBriefingOpen(true);
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(game_->SettleTransition());
  }
  void TearDown() override {
    GUI_GetTutorialHighlighter()->Clear();
    GUI_GetTutorial()->QuitTutorial();
    if (asked_ && SIM_GetTutorialPresenter() == asked_.get())
      SIM_SetTutorialPresenter(asked_->Area());
    game_.reset();
    WindowedGame::ResetCaches();
    EngineStartTest::TearDown();
  }
  bool ByNext() const { return GetParam().answer == Answer::kNext; }
  // The run's own pictures: screens/tutorial-notes-... or tutorial-quit-....
  std::string PictureName(const std::string& what) const {
    return (ByNext() ? "tutorial-notes-" : "tutorial-quit-") + what + "-" +
           std::to_string(game_->Width());
  }

  // Passes until the state holds; false when it did not in the time a
  // turn's job may take.
  bool WaitFor(const std::function<bool()>& state) {
    return game_->FramesUntil(state, kMostSeconds);
  }
  // The pointer onto the point, then a press and a release through SDL's
  // queue in one pass of the main loop, as a player's click comes.
  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame();
    game_->ClickThroughTheLoop();
  }
  void ClickOn(const GUI_BaseElement* element, const std::string& what) {
    ASSERT_NE(element, nullptr) << what;
    ClickAt(Centre(element->Rect));
  }
  // A window opened by its button: false when it did not come.
  bool Open(const GUI_BaseElement* button, const std::string& what,
            const std::function<bool()>& open) {
    ClickOn(button, what + " opens");
    const bool opened = WaitFor(open);
    EXPECT_TRUE(opened) << what << " did not open";
    return opened;
  }
  static GUI_ControlPanelButton* PanelButton(GUI_ControlPanel::BUTTON button) {
    const GUI_TopStrip* strip = GUI_TopStrip::PTheWindow;
    return strip && strip->PControlPanel ? strip->PControlPanel->PButtons[button] : nullptr;
  }

  // The steps of the chain that starts at that name, in the order shown.
  static std::vector<std::string> ChainOf(const std::string& start) {
    std::vector<std::string> steps;
    const GUI_Tutorial* tutorial = GUI_GetTutorial();
    for (const GUI_TutorialEvent* step = tutorial->FindByName(start); step;
         step = tutorial->FindByID(step->ID + 1))
      steps.push_back(step->Name);
    return steps;
  }

  // What the note must leave in view: the controls, rows and drawings of
  // the window it explains, what the spotlight lights and the element the
  // step awaits.
  static std::vector<Spot> SpotsUnder() {
    std::vector<Spot> spots;
    if (const GUI_WindowBase* under = WindowUnderTheNote()) {
      const RECT everywhere = {0, 0, 1 << 16, 1 << 16};
      CollectSpots(under, everywhere, &spots);
    }
    const std::string lit = GUI_GetTutorialHighlighter()->GetText();
    const std::string awaited = GUI_GetTutorial()->PendingNotificationName;
    for (const GUI_BaseElement* element : GUI_BaseElement::GetNamedElements()) {
      const auto* window = dynamic_cast<const GUI_WindowBase*>(element);
      const auto* button = dynamic_cast<const GUI_ButtonBase*>(element);
      if ((window && !window->BVisible) || (button && !button->BVisible)) continue;
      if (element->Name.rfind("TUTORIAL_", 0) == 0 || Empty(element->Rect)) continue;
      if (element->Name == awaited)
        spots.push_back({"the awaited " + element->Name, element->Rect, Kind::kControl});
      else if (!lit.empty() && element->Name.find(lit) != std::string::npos)
        spots.push_back({"the lit " + element->Name, element->Rect, Kind::kRow});
    }
    return spots;
  }

  // The note hides no control and nothing of the drawing it explains (on
  // a screen the chart fills, none of its newest quarters); it hides
  // another drawing only where the screen leaves no room for a note of its
  // size beside the drawings and the controls, and a row or a lit element
  // only where it leaves no room beside everything.
  void CheckWhatTheNoteHides(const GUI_TutorialWindow* note) {
    const Explained explained = ExplainedBy(note->Step.Name, game_->Width());
    for (const RECT& r : explained.rects) {
      if (explained.olderHalf) {
        EXPECT_LE(note->Rect.right, (r.left + r.right) / 2)
            << "the note " << Text(note->Rect) << " hides the newest quarters of " << Text(r);
      } else {
        EXPECT_FALSE(Overlap(note->Rect, r))
            << "the note " << Text(note->Rect) << " hides what it explains " << Text(r);
      }
    }
    const std::vector<Spot> spots = SpotsUnder();
    std::vector<Spot> weighty;
    std::string hidden[3];  // by kind
    for (const Spot& spot : spots) {
      if (spot.kind != Kind::kRow) weighty.push_back(spot);
      if (Overlap(note->Rect, spot.rect))
        hidden[static_cast<int>(spot.kind)] += "\n  " + spot.what + " " + Text(spot.rect);
    }
    const std::string& controls = hidden[static_cast<int>(Kind::kControl)];
    const std::string& drawn = hidden[static_cast<int>(Kind::kDrawn)];
    const std::string& rows = hidden[static_cast<int>(Kind::kRow)];
    const std::string where = "the note " + Text(note->Rect);
    const POINT screen = {game_->Width(), game_->Height()};
    EXPECT_EQ(controls, "") << where << " hides controls";
    if (!drawn.empty()) {
      EXPECT_FALSE(RoomFor(note->Width, note->Height, screen, weighty))
          << where << " hides what is drawn, though there is room beside it," << drawn;
    }
    if (drawn.empty() && rows.empty()) return;
    const bool room = RoomFor(note->Width, note->Height, screen, spots);
    EXPECT_FALSE(room) << where << " hides, though there is room," << drawn << rows;
    if (!room)
      crowded_ +=
          "\n" + note->Step.Name + " at " + std::to_string(game_->Width()) + ":" + drawn + rows;
  }

  // Plays the chain on show, from its first note: each note checked (alone,
  // above every modal window, hiding nothing it explains), then answered by
  // Next, by the click it awaits where it shows no Next, or by Quit in the
  // run that quits. The first note's picture when asked. Returns the steps
  // shown.
  std::vector<std::string> AnswerTheChain(const std::string& start, bool picture = false) {
    std::vector<std::string> shown;
    while (const GUI_TutorialWindow* note = GUI_TutorialWindow::PTheWindow) {
      const std::string step = note->Step.Name;
      SCOPED_TRACE("the note " + step);
      shown.push_back(step);
      if (shown.size() > kLongestChain) {
        ADD_FAILURE() << "the chain " << start << " does not end";
        break;
      }
      game_->Frame();
      EXPECT_EQ(NotesStanding(), 1) << "one note at a time";
      CheckWhatTheNoteHides(note);
      const GUI_WindowManager* manager = GUI_GetWindowManager();
      if (!manager->ModalWindows.empty()) {
        EXPECT_EQ(manager->ModalWindows.back(), note) << "a modal window stands above the note";
      }
      if (picture && shown.size() == 1) {
        std::string name = start;
        std::replace(name.begin(), name.end(), ' ', '-');
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        EXPECT_TRUE(game_->SettleTransition());
        EXPECT_TRUE(game_->SavePicture(PictureName(name), game_->Look()));
      }
      const uint64_t serial = note->Serial;
      auto gone = [serial] {
        return !GUI_TutorialWindow::PTheWindow || GUI_TutorialWindow::PTheWindow->Serial != serial;
      };
      if (!ByNext()) {
        ReadQuitsTooltip(note);
        ClickOn(note->PQuitButton, "Quit");
        EXPECT_TRUE(WaitFor(gone)) << "Quit does not answer";
        EXPECT_EQ(GUI_TutorialWindow::PTheWindow, nullptr) << "Quit ends the chain";
        EXPECT_FALSE(GUI_GetTutorial()->BActive);
        const GUI_Tutorial* tutorial = GUI_GetTutorial();
        for (const std::unique_ptr<GUI_TutorialEvent>& each : tutorial->Events)
          EXPECT_TRUE(tutorial->IsSeen(tutorial->FindByName(each->Name)))
              << each->Name << " is not seen after Quit";
        break;
      }
      if (note->PNextButton->BVisible) {
        ClickOn(note->PNextButton, "Next");
      } else {
        const std::string awaited = GUI_GetTutorial()->PendingNotificationName;
        EXPECT_FALSE(awaited.empty()) << "a note with neither Next nor an awaited click";
        ClickOn(GUI_BaseElement::GetByName(awaited.c_str()), "the awaited " + awaited);
      }
      const bool answered = WaitFor(gone);
      EXPECT_TRUE(answered) << "the note does not answer its first click";
      if (!answered) break;
    }
    EXPECT_EQ(NotesStanding(), 0) << "a note is left after the chain " << start;
    const std::vector<std::string> whole = ChainOf(start);
    EXPECT_EQ(shown, ByNext() ? whole : std::vector<std::string>(whole.begin(), whole.begin() + 1))
        << "the chain " << start;
    answered_.insert(start);
    return shown;
  }

  // A window of the strip: opened, its chain answered, closed by its close
  // cross; the window answers its own button once the notes are gone.
  template <class Window>
  void OpenAnswerClose(GUI_ControlPanel::BUTTON button, const std::string& chain,
                       bool picture = false) {
    SCOPED_TRACE(chain);
    if (!Open(PanelButton(button), chain, [] { return Window::PTheWindow != nullptr; })) return;
    ChainOn(chain, picture);
    CloseByCross<Window>(chain);
  }
  template <class Window>
  void CloseByCross(const std::string& what) {
    if (!Window::PTheWindow) return;
    ClickOn(Window::PTheWindow->PCloseButton, what + " closes");
    EXPECT_TRUE(WaitFor([] { return Window::PTheWindow == nullptr; })) << what << " stays";
  }

  // The chain a window or tab just opened starts: answered while the
  // tutorial runs; after Quit, the window asks for it and no note comes.
  void ChainOn(const std::string& chain, bool picture = false) {
    if (ByNext()) {
      EXPECT_TRUE(WaitFor([] { return GUI_TutorialWindow::PTheWindow != nullptr; }))
          << chain << " shows no note";
      AnswerTheChain(chain, picture);
      return;
    }
    EXPECT_TRUE(WaitFor([this, chain] { return asked_->Asked(chain); }))
        << "nothing asked for the chain " << chain;
    EXPECT_EQ(NotesStanding(), 0) << chain << " shows a note after Quit";
    // Put away by its Quit, so the walk goes on to the next window.
    if (const GUI_TutorialWindow* note = GUI_TutorialWindow::PTheWindow) {
      ClickOn(note->PQuitButton, "Quit");
      EXPECT_TRUE(WaitFor([] { return !GUI_TutorialWindow::PTheWindow; }));
    }
    answered_.insert(chain);
  }

  // The tab's button clicked, the tab's chain answered.
  void TabWithItsChain(GUI_ButtonText* tab, const std::string& chain, bool picture = false) {
    SCOPED_TRACE(chain);
    ClickOn(tab, chain + " tab");
    EXPECT_TRUE(WaitFor([tab] { return tab->Toggled; })) << "the tab " << chain << " stays";
    ChainOn(chain, picture);
  }

  // The pointer rests on Quit until its tooltip shows in full, which says
  // that Quit ends every tutorial; its picture.
  void ReadQuitsTooltip(const GUI_TutorialWindow* note) {
    const GUI_Tooltip* tooltip = note->PQuitButton->PTooltip.get();
    ASSERT_NE(tooltip, nullptr) << "Quit has no tooltip";
    const POINT quit = Centre(note->PQuitButton->Rect);
    ASSERT_TRUE(guidrive::MoveMouse(quit.x, quit.y));
    EXPECT_TRUE(WaitFor([tooltip] { return tooltip->Alpha >= 1.0f; })) << "no tooltip on Quit";
    ASSERT_EQ(tooltip->Lines.size(), 1u);
    EXPECT_EQ(tooltip->Lines[0], GTranslation::GetString("TUTORIAL_QUIT_TT"));
    EXPECT_TRUE(game_->SavePicture(PictureName("tooltip"), game_->Look()));
  }

  // The way a player brings the notes back: the game left for the main
  // menu by the in-game options, the main menu's options, "Show the
  // tutorials again", the options closed.
  void ShowTheTutorialsAgain() {
    for (int32_t press = 0; press < kMostPresses && !GUI_InGameOptions::PTheWindow; ++press) {
      game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
      game_->Frame();
    }
    ASSERT_NE(GUI_InGameOptions::PTheWindow, nullptr) << "Escape opens no options";
    ClickOn(GUI_InGameOptions::PTheWindow->PQuitButton, "to the main menu");
    ASSERT_TRUE(WaitFor([] { return GetGame()->ModeId() == SIM_Presenter::GAMEMODE_MAINMENU; }));
    ASSERT_TRUE(game_->SettleTransition());
    const GUI_MainMenu::Layout menu = GUI_MainMenu::LayoutFor(game_->Width(), game_->Height());
    ClickAt(Centre(menu.Buttons[GUI_MainMenu::BUTTON_OPTIONS]));
    ASSERT_TRUE(WaitFor([] { return GUI_OptionsDialog::PTheWindow != nullptr; }));
    ASSERT_TRUE(game_->SettleTransition());
    ClickOn(GUI_OptionsDialog::PTheWindow->PResetTutorialButton, "show the tutorials again");
    EXPECT_TRUE(GUI_GetTutorial()->SeenList.empty()) << "the reset keeps the seen list";
    ClickOn(GUI_OptionsDialog::PTheWindow->PCloseButton, "the options close");
    ASSERT_TRUE(WaitFor([] { return GetGame()->ModeId() == SIM_Presenter::GAMEMODE_MAINMENU; }));
  }

  // Next turn, each dilemma answered by its first option, the loading
  // screen's click, then the report with its chain, left by Continue.
  void PlayATurn() {
    for (int32_t press = 0; press < kMostPresses; ++press) {
      ClickOn(PanelButton(GUI_ControlPanel::BUTTON_NEXTTURN), "next turn");
      ASSERT_TRUE(WaitFor([] {
        return GUI_Dilemma::PTheWindow || GetGame()->ModeId() == SIM_Presenter::GAMEMODE_LOADING;
      }));
      if (!GUI_Dilemma::PTheWindow) break;
      ClickOn(GUI_Dilemma::PTheWindow->Options.front()->PSelectButton, "a dilemma's answer");
      ASSERT_TRUE(WaitFor([] { return !GUI_Dilemma::PTheWindow; }));
    }
    ASSERT_TRUE(WaitFor([] { return GUI_GetLoadingScreen()->IsReady(); }));
    ClickAt(POINT{game_->Width() / 2, game_->Height() / 2});
    ASSERT_TRUE(WaitFor([] { return GetGame()->ModeId() == SIM_Presenter::GAMEMODE_GAME; }));
    ASSERT_TRUE(WaitFor([] { return GUI_NextTurn::PTheWindow != nullptr; })) << "no report";
    ChainOn("Report", /*picture=*/true);
    ClickOn(GUI_NextTurn::PTheWindow->PContinueButton, "the report continues");
    ASSERT_TRUE(WaitFor([] { return !GUI_NextTurn::PTheWindow; })) << "the report stays";
  }

  // The first four soundbytes ticked and the speech given; the reception's
  // note answered; the worm must then run.
  void GiveASpeech() {
    GUI_SoundbyteList* list = GUI_SoundbyteList::PTheWindow;
    ASSERT_NE(list, nullptr);
    const std::vector<GUI_SoundByte*> cards = list->Shown();
    ASSERT_FALSE(cards.empty());
    for (size_t k = 0; k < std::min<size_t>(cards.size(), 4); ++k) {
      ClickOn(cards[k], "a soundbyte");
      game_->Frame();
    }
    EXPECT_GT(list->CountSelected(), 0);
    GUI_ElectSpeechesTab* tab = GUI_ElectSpeechesTab::PTheWindow;
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->PButton->BEnabled) << "the speech cannot be given";
    ClickOn(tab->PButton, "give the speech");
    ASSERT_TRUE(WaitFor([] { return GUI_SpeechProgress::PTheWindow != nullptr; }));
    GUI_SpeechProgress* reception = GUI_SpeechProgress::PTheWindow;
    if (ByNext()) {
      ASSERT_TRUE(WaitFor([] { return GUI_TutorialWindow::PTheWindow != nullptr; }))
          << "the reception shows no note";
      game_->Frame(2);
      EXPECT_FALSE(reception->BStarted) << "the speech waits while its note stands";
    }
    ChainOn("Speech Results", /*picture=*/true);
    ASSERT_EQ(GUI_SpeechProgress::PTheWindow, reception) << "the note took the reception with it";
    ASSERT_TRUE(WaitFor([reception] { return reception->GetProgress() > kWormShown; }))
        << "the speech does not start once its note has gone";
    const std::vector<Pixel> screen = game_->Look();
    const RECT chart = reception->PWorm->ChartRect;
    int32_t worm = 0;
    for (int32_t y = chart.top + 1; y < chart.bottom; ++y)
      for (int32_t x = chart.left + 1; x < chart.left + (chart.right - chart.left) / 10; ++x)
        worm += IsWorm(screen[static_cast<size_t>(y) * game_->Width() + x]) ? 1 : 0;
    EXPECT_GT(worm, 20) << "the worm is not drawn";
    EXPECT_TRUE(game_->SavePicture(PictureName("speech-running"), screen));
    // The player leaves it early by Escape: the reception goes, no note
    // stands.
    game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(WaitFor([] { return !GUI_SpeechProgress::PTheWindow; }));
  }

  // Chains no window took part in this run.
  std::vector<std::string> Unanswered() const {
    std::vector<std::string> missing;
    for (const std::unique_ptr<GUI_TutorialEvent>& step : GUI_GetTutorial()->Events) {
      if (GUI_GetTutorial()->FindByID(step->ID - 1)) continue;  // not a chain's start
      if (!answered_.count(step->Name)) missing.push_back(step->Name);
    }
    return missing;
  }

  static constexpr int32_t kMostSeconds = 120;
  static constexpr int32_t kMostPresses = 20;
  static constexpr size_t kLongestChain = 20;
  // The share of the speech after which its worm is looked for.
  static constexpr float kWormShown = 0.05f;

  std::unique_ptr<WindowedGame> game_;
  std::unique_ptr<AskedChains> asked_;
  std::set<std::string> answered_;
  // The notes that hide something because their window fills the screen.
  std::string crowded_;
};

TEST_P(TutorialNotesTest, EveryNoteOfEveryChainAnswersOverItsWindowAndCoversNoControl) {
  // The walk: over the briefing first, which the player closes when read.
  ASSERT_NE(GUI_StartScreen::PTheWindow, nullptr);
  ASSERT_NE(GUI_TutorialWindow::PTheWindow, nullptr) << "the new game starts the walk";
  const std::vector<std::string> walk = AnswerTheChain("Welcome", /*picture=*/true);
  if (GUI_StartScreen::PTheWindow) {
    EXPECT_FALSE(ByNext()) << "the walk went on over the briefing";
    ClickOn(GUI_StartScreen::PTheWindow->Dialog->OKButton, "the briefing's OK");
    ASSERT_TRUE(WaitFor([] { return !GUI_StartScreen::PTheWindow; }));
  }
  if (GUI_NewPolicies::PTheWindow) CloseByCross<GUI_NewPolicies>("new policies");

  OpenAnswerClose<GUI_Polls>(GUI_ControlPanel::BUTTON_POLLS, "Polling", /*picture=*/true);
  {
    SCOPED_TRACE("Polls");
    if (Open(GUI_BaseElement::GetByName(GUI_PollsBar::kElementName), "voting intentions",
             [] { return GUI_VotingIntentions::PTheWindow != nullptr; })) {
      ChainOn("Polls", /*picture=*/true);
      CloseByCross<GUI_VotingIntentions>("voting intentions");
    }
  }
  if (Open(PanelButton(GUI_ControlPanel::BUTTON_FINANCE), "finance",
           [] { return GUI_Finance::PTheWindow != nullptr; })) {
    ChainOn("Expenses", /*picture=*/true);
    TabWithItsChain(GUI_Finance::PTheWindow->PTabButtons[GUI_Finance::TAB_INCOME], "Income");
    TabWithItsChain(GUI_Finance::PTheWindow->PTabButtons[GUI_Finance::TAB_CHART], "Charts",
                    /*picture=*/true);
    CloseByCross<GUI_Finance>("finance");
  }
  OpenAnswerClose<GUI_Cabinet>(GUI_ControlPanel::BUTTON_CABINET, "Cabinet");
  OpenAnswerClose<GUI_Intel>(GUI_ControlPanel::BUTTON_INTELLIGENCE, "Intel");

  // A turn into the campaign, where a speech may be given.
  SIM_ElectionManager* elections = SIM_GetElections();
  elections->SetTurnsUntilElection(
      std::min(elections->GetTurnsUntilElection(), SIM_SpeechManager::kSpeechTurns));
  PlayATurn();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SIM_GetSpeechManager()->CanSpeak());

  if (Open(PanelButton(GUI_ControlPanel::BUTTON_PARTIES), "the campaign office",
           [] { return GUI_Stumpora::PTheWindow != nullptr; })) {
    ChainOn("Stumpora", /*picture=*/true);
    GUI_ButtonText* const* tabs = GUI_Stumpora::PTheWindow->PTabButtons;
    TabWithItsChain(tabs[GUI_Stumpora::TAB_MANIFESTO], "Manifestos");
    TabWithItsChain(tabs[GUI_Stumpora::TAB_FUNDRAISING], "Fundraising");
    TabWithItsChain(tabs[GUI_Stumpora::TAB_PERCEPTIONS], "Perceptions");
    TabWithItsChain(tabs[GUI_Stumpora::TAB_SPEECHES], "Speeches");
    GiveASpeech();
  }
  EXPECT_EQ(NotesStanding(), 0);
  // The party dialog's chain belongs to the game without the campaign.
  std::vector<std::string> missing = Unanswered();
  missing.erase(std::remove(missing.begin(), missing.end(), "Parties"), missing.end());
  EXPECT_TRUE(missing.empty()) << "no window of this replay started " << missing.front();
  EXPECT_FALSE(walk.empty());
  if (!crowded_.empty()) std::cout << "Notes over windows that leave no room:" << crowded_ << "\n";
  if (ByNext()) return;

  // The notes come back once the options show the tutorials again: the
  // next new game starts its walk, and every other chain is unseen.
  ShowTheTutorialsAgain();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(game_->NewDefaultGame());
  ASSERT_TRUE(WaitFor([] { return GUI_TutorialWindow::PTheWindow != nullptr; }))
      << "the new game's walk does not come back";
  EXPECT_EQ(GUI_TutorialWindow::PTheWindow->Step.Name, "Welcome");
  EXPECT_EQ(GUI_GetTutorial()->SeenList.size(), 1u) << "more than the walk's first note is seen";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sizes, TutorialNotesTest, ::testing::Values(
    //   width height answer
    Run{1920, 1080, Answer::kNext},
    Run{1366,  768, Answer::kNext},
    Run{1024,  768, Answer::kNext},
    Run{1024,  768, Answer::kQuit}),
    [](const ::testing::TestParamInfo<Run>& info) {
      return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
             (info.param.answer == Answer::kNext ? "ByNext" : "ByQuit");
    });
// clang-format on

}  // namespace
