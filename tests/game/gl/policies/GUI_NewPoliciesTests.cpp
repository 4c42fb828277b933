// The new-policies screen in the real shell at 1920 x 1080, on the default
// game after a turn, driven by events: opened from the control panel (the
// first ministry) and by a right click on a sector (that ministry); its
// tabs and strips clicked, an unaffordable strip shown without the grey of
// the selection; the mouse-over sound once per new strip; the wheel over a
// long description and elsewhere; Implement, after which the policy window
// stands on the new policy and the map shows it with its lines, and a
// policy introduced with the last points, withdrawn there for nothing;
// Escape. Pictures: screens/new-policies.png,
// screens/new-policies-1024x768.png and policy-window-new-no-points.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../../policies/PolicyTestSupport.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GRandom.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUITestSupport.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ControlPanel.h"
#include "GUI_Host.h"
#include "GUI_IconBase.h"
#include "GUI_IconConnector.h"
#include "GUI_IconManager.h"
#include "GUI_IconTextButton.h"
#include "GUI_IconsList.h"
#include "GUI_Message.h"
#include "GUI_NewPolicies.h"
#include "GUI_NewPolicyDetails.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicyGroup.h"
#include "GUI_PolicyGroupManager.h"
#include "GUI_PolicyPanels.h"
#include "GUI_PolicySlider.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GUI_TextContainer.h"
#include "GUI_TopStrip.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_Changelog.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_SimulationConfig.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using S = GUI_NewPolicies;

// The option is switched on by the tests that need costs to count. The fixture saves its value
// before a test and puts it back afterwards.
const char kCapitalOption[] = "OPTIONS_POLITICAL_CAPITAL";
const char kMouseOver[] = "vq_mouseover.ogg";

// These caches are reached through global getters, so they are emptied both before a game is
// created and after it is destroyed. Otherwise one test could read what another had loaded.
void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

uint32_t WindowId() { return SDL_GetWindowID(GEngine::GetEngine()->GetWindow()); }

// The press and the release are queued together, so the next frame finds a whole click. The click
// lands wherever SDL last saw the pointer, so move the pointer and run a frame first; ClickAt does
// both.
void PushClick(uint8_t button) {
  for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event = {};
    event.type = type;
    event.button.timestamp = SDL_GetTicks();
    event.button.windowID = WindowId();
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    SDL_GetMouseState(&event.button.x, &event.button.y);
    SDL_PushEvent(&event);
  }
}

// Only the key-down event is queued. SDL_PushEvent does not change SDL's keyboard state, so the
// key does not count as held afterwards and needs no release.
void PushKey(SDL_Scancode scancode) {
  SDL_Event event = {};
  event.type = SDL_KEYDOWN;
  event.key.timestamp = SDL_GetTicks();
  event.key.windowID = WindowId();
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  SDL_PushEvent(&event);
}

// A negative y turns the wheel towards the user. The event is given no pointer position, so
// callers first move the pointer over the element that should take it.
void PushWheel(int32_t y) {
  SDL_Event event = {};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.timestamp = SDL_GetTicks();
  event.wheel.windowID = WindowId();
  event.wheel.y = y;
  SDL_PushEvent(&event);
}

// Integer division drops the half: edges 10 and 21 give 15, which is still inside the rectangle.
POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Counts the matching sounds that are in the playing list now, not those started since some
// moment. A caller that wants the sounds of one step must empty the list before it.
int32_t MouseOvers() {
  int32_t count = 0;
  for (const GUI_Sounds::GUI_PlayingSound& sound : GUI_GetSounds()->GetPlayingSounds())
    count += sound.Name == kMouseOver ? 1 : 0;
  return count;
}

// Compares all four channels exactly, with no tolerance, which suits the fixed frame colours the
// tests compare against.
bool Same(const LibColor& a, const LibColor& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Gives each test its own running game, one turn in, with the turn's report closed and the pointer
// parked in the bottom left corner. Helpers that use ASSERT return void and end only themselves on
// failure, so a test has to check the state it relies on.
class NewPoliciesWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // here before a game is built on it.
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(game_->NextTurn());
    GUI_NextTurn::Close();
    // Fails here, with a clear cause, if the game has not registered the screen's opener;
    // otherwise every attempt to open the screen would just end in a null window.
    ASSERT_TRUE(GUI_Host::HasOpener(GUI_Host::OPENER_NEWPOLICIES));
    capital_ = GetSettings()->GetOption(kCapitalOption);
    // At a height of 1080 this is the point (5, 1075). Parking the pointer gives every test the
    // same starting hover state.
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->Frame(3);
  }
  // The game goes before the openers and caches it uses are cleared, and the base class is torn
  // down last, in the reverse of the order in SetUp.
  void TearDown() override {
    GetSettings()->SetOption(kCapitalOption, capital_);
    game_.reset();
    GUI_Host::ClearOpeners();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  // The two frames after the move let the pointer's new position reach SDL and the interface
  // before the click reads it. The last frame handles the click; a screen change may need
  // SettleTransition as well.
  void ClickAt(POINT at, uint8_t button = SDL_BUTTON_LEFT) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    PushClick(button);
    game_->Frame();
  }

  // Clicks the real button, then waits for the transition before reading the window pointer.
  // Returns null if the panel is not there or the screen did not open, so callers assert on the
  // result.
  S* OpenFromThePanel() {
    const GUI_TopStrip* strip = GUI_TopStrip::PTheWindow;
    if (!strip || !strip->PControlPanel) return nullptr;
    ClickAt(Centre(strip->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_NEWPOLICIES]->Rect));
    game_->SettleTransition();
    game_->Frame();
    return S::PTheWindow;
  }

  // A ministry with a policy the points pay for and one they do not, with
  // the points set between their costs and the capital option on.
  SIM_PolicyGroup* MixedGroup() {
    GetSettings()->SetOption(kCapitalOption, 1.0f);
    for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups()) {
      const auto all = GUI_PolicyList::IntroduciblePolicies(group.get(), 0);
      // The starting values lie outside any likely cost, so the first policy replaces both. A
      // ministry without policies keeps low above high and is passed over.
      int32_t low = 1 << 30, high = -1;
      for (const SIM_Policy* p : all) {
        low = std::min(low, p->GetIntroduceCost());
        high = std::max(high, p->GetIntroduceCost());
      }
      if (all.size() >= 2 && low < high) {
        // With costs of 5, 12 and 20 the points become 5: exactly enough for the cheapest and too
        // few for the dearest. The points stay set after the return, and the caller's test depends
        // on them.
        SIM_GetPoliticalCapital()->SetPoints(low);
        return group.get();
      }
    }
    return nullptr;
  }

  GUI_PolicyListTab* TabOf(const S& screen, const SIM_PolicyGroup* group) {
    for (GUI_PolicyListTab* tab : screen.Tabs)
      if (tab->PGroup == group) return tab;
    return nullptr;
  }

  std::unique_ptr<WindowedGame> game_;
  float capital_ = 0.0f;
};

TEST_F(NewPoliciesWindowTest, ThePanelOpensTheFirstMinistryAndARightClickTheSectorsOwn) {
  S* screen = OpenFromThePanel();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->PCurrentGroup, SIM_GetPolicyGroupManager()->GetGroups().front().get());
  EXPECT_EQ(GUI_GetWindowManager()->FullScreenWindows.back(), screen);
  PushKey(SDL_SCANCODE_ESCAPE);
  game_->Frame(2);
  EXPECT_EQ(S::PTheWindow, nullptr) << "Escape closes the screen";

  const auto& sectors = GUI_PolicyGroupManager::PTheWindow->PolicyGroups;
  // Takes a sector from the middle of the list: of seven, the one at index 3. With two or more
  // sectors this is not the first, so a screen that merely opened on its default would be told
  // apart.
  const GUI_PolicyGroup* sector = sectors[sectors.size() / 2].get();
  float mid = (sector->StartAngle + sector->EndAngle) / 2.0f;
  // A sector may run across the zero angle. From 340 to 20 the plain mean is 180, on the far side
  // of the circle; adding 180 gives 360, which is the true middle once normalised.
  if (sector->StartAngle > sector->EndAngle) mid = GUI_PolicyGroup::NormaliseAngle(mid + 180.0f);
  const V2 p = sector->PIconsList->GetPosition(mid, 300.0f);
  ClickAt({static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)}, SDL_BUTTON_RIGHT);
  game_->SettleTransition();
  ASSERT_NE(S::PTheWindow, nullptr);
  EXPECT_EQ(S::PTheWindow->PCurrentGroup, sector->PGroup);
}

TEST_F(NewPoliciesWindowTest, TabsAndStripsAnswerClicksAndTheSoundPlaysOncePerNewStrip) {
  // Sets the points before the screen opens, so that the strips are built against them.
  SIM_PolicyGroup* group = MixedGroup();
  ASSERT_NE(group, nullptr);
  S* screen = OpenFromThePanel();
  ASSERT_NE(screen, nullptr);
  GUI_PolicyListTab* tab = TabOf(*screen, group);
  ASSERT_NE(tab, nullptr);
  ClickAt(Centre(tab->Rect));
  ASSERT_EQ(screen->PCurrentGroup, group);
  const auto& shown = screen->PPolicyList->Shown();
  ASSERT_GE(shown.size(), 2u);
  GUI_NewPolicyStrip* first = shown.front();
  GUI_NewPolicyStrip* dear = shown.back();
  // The steps below need one strip that can be paid for and one that cannot, so the choice of the
  // first and last strips is checked before it is used.
  ASSERT_TRUE(first->BAffordable);
  ASSERT_FALSE(dear->BAffordable);
  // Nothing has been clicked in the list yet: choosing the tab alone selects its first strip and
  // fills the details.
  EXPECT_EQ(screen->PDetails->PPolicy, first->PPolicy);
  EXPECT_TRUE(Same(first->CurrentFrameColour(), GUI_NewPolicyStrip::kSelected));

  // Into the first strip, out, back in, then into the last: a sound for
  // each new strip only.
  const POINT away = Centre(screen->PDetails->Rect);
  const struct {
    POINT at;
    int32_t sounds;
  } kSteps[] = {
      {Centre(first->Rect), 1}, {away, 0}, {Centre(first->Rect), 0}, {Centre(dear->Rect), 1}};
  // A named object, so that it lasts through the whole loop. MouseOvers sees only sounds still in
  // the playing list, and one that ended before the count would be missed.
  const guitest::SoundClockStopped soundClock;
  for (size_t i = 0; i < 4; ++i) {
    // Empties the list so that the count belongs to this step alone.
    GUI_GetSounds()->StopAllSounds();
    ASSERT_TRUE(guidrive::MoveMouse(kSteps[i].at.x, kSteps[i].at.y));
    game_->Frame(2);
    EXPECT_EQ(MouseOvers(), kSteps[i].sounds) << "step " << i;
  }

  ClickAt(Centre(dear->Rect));
  EXPECT_EQ(screen->PDetails->PPolicy, dear->PPolicy) << "an unaffordable strip shows its policy";
  // The pointer still rests on the strip after the click, so the expected colour is the hover one
  // for an unaffordable strip.
  EXPECT_TRUE(Same(dear->CurrentFrameColour(), GUI_NewPolicyStrip::kUnaffordableHover))
      << "but its frame does not turn grey";
  EXPECT_FALSE(screen->PDetails->PImplementButton->BEnabled);
  // A disabled Implement does nothing.
  const size_t logged = SIM_GetChangelog()->GetEvents().size();
  ClickAt(Centre(screen->PDetails->PImplementButton->Rect));
  EXPECT_EQ(S::PTheWindow, screen);
  EXPECT_EQ(SIM_GetChangelog()->GetEvents().size(), logged);
  EXPECT_FALSE(dear->PPolicy->IsActive());

  ClickAt(Centre(first->Rect));
  EXPECT_EQ(screen->PDetails->PPolicy, first->PPolicy);
  // Moves the pointer off the strips so that no hover colour gets into the picture.
  ASSERT_TRUE(guidrive::MoveMouse(away.x, away.y));
  game_->Frame(3);
  EXPECT_TRUE(game_->SavePicture("new-policies", game_->Look()));
}

TEST_F(NewPoliciesWindowTest, TheWheelScrollsALongDescriptionOverItAndTheListElsewhere) {
  S* screen = OpenFromThePanel();
  ASSERT_NE(screen, nullptr);
  // The ministry with the most policies, and a description that must scroll.
  SIM_PolicyGroup* longest = nullptr;
  size_t most = 0;
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups()) {
    const size_t n = GUI_PolicyList::IntroduciblePolicies(group.get(), 0).size();
    if (n > most) {
      most = n;
      longest = group.get();
    }
  }
  ASSERT_NE(longest, nullptr);
  screen->SetCurrentGroup(longest);
  GUI_TextContainer* description = screen->PDetails->PDescription;
  // Replaces the real text with two unbroken runs of 3000 letters and 40 line breaks, so the test
  // does not depend on how long any policy's description is. The assert below confirms that it
  // overflows.
  description->Initialise(
      std::string(3000, 'w') + " " + std::string(3000, 'x') + std::string(40, '\n') + "end",
      screen->PDetails->TextRect);
  ASSERT_FALSE(description->BFits);
  const POINT text = Centre(screen->PDetails->TextRect);
  ASSERT_TRUE(guidrive::MoveMouse(text.x, text.y));
  game_->Frame(2);
  ASSERT_TRUE(screen->PDetails->HasMouseScrollFocus());
  GUI_ScrollingWindow* list = screen->PPolicyList->PScrollBar;
  const int32_t listAt = list->ScrollPos;
  PushWheel(-1);
  game_->Frame(2);
  EXPECT_GT(description->PScrollBar->ScrollPos, 0);
  EXPECT_EQ(list->ScrollPos, listAt);

  ASSERT_TRUE(guidrive::MoveMouse(Centre(screen->PPolicyList->Rect).x,
                                  Centre(screen->PPolicyList->Rect).y));
  game_->Frame(2);
  // The earlier wheel step left the description away from 0, so this position, not 0, is what must
  // stay unchanged.
  const int32_t described = description->PScrollBar->ScrollPos;
  PushWheel(-1);
  game_->Frame(2);
  EXPECT_EQ(description->PScrollBar->ScrollPos, described);
  // A list whose strips all fit has nowhere to scroll, so the one-step move is expected only when
  // there is a range.
  if (list->MaxScrollPos > 0) {
    EXPECT_EQ(list->ScrollPos, listAt + 1);
  }
}

TEST_F(NewPoliciesWindowTest, ImplementOpensThePolicyWindowOnTheNewPolicyAndTheMapShowsIt) {
  SIM_PolicyGroup* group = MixedGroup();
  ASSERT_NE(group, nullptr);
  // If the cheapest policy costs 10, this makes 15 points, and introducing it leaves 5. The case
  // where nothing is left has its own test.
  SIM_GetPoliticalCapital()->SetPoints(SIM_GetPoliticalCapital()->GetPoints() + 5);
  // Seeds, notes the first number, then seeds again to rewind. If opening the screen and clicking
  // through the strips never calls rand(), the next call after them returns that same number.
  std::srand(31);
  const int expectedRand = std::rand();
  std::srand(31);
  const int32_t position = GRandom::GetSimulationPosition();
  S* screen = OpenFromThePanel();
  ASSERT_NE(screen, nullptr);
  ClickAt(Centre(TabOf(*screen, group)->Rect));
  for (GUI_NewPolicyStrip* strip : screen->PPolicyList->Shown()) ClickAt(Centre(strip->Rect));
  EXPECT_EQ(GRandom::GetSimulationPosition(), position) << "browsing draws from the interface";
  EXPECT_EQ(std::rand(), expectedRand);
  GUI_NewPolicyStrip* first = screen->PPolicyList->Shown().front();
  ClickAt(Centre(first->Rect));
  // Both are read before Implement is clicked: the screen closes with that click, and the points
  // are charged by it.
  SIM_Policy* policy = first->PPolicy;
  const int32_t points = SIM_GetPoliticalCapital()->GetPoints();
  ClickAt(Centre(screen->PDetails->PImplementButton->Rect));
  game_->SettleTransition();
  game_->Frame(2);
  EXPECT_EQ(S::PTheWindow, nullptr);
  ASSERT_NE(GUI_PolicyDetails::PTheWindow, nullptr);
  EXPECT_EQ(GUI_PolicyDetails::PTheWindow->PPolicy, policy);
  EXPECT_TRUE(GUI_PolicyDetails::PTheWindow->BNewPolicy);
  EXPECT_TRUE(policy->IsActive());
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), points - policy->GetIntroduceCost());
  ASSERT_FALSE(SIM_GetChangelog()->GetEvents().empty());
  EXPECT_EQ(SIM_GetChangelog()->GetEvents().back().type, SIM_ChangeEvent::POLICY_INTRODUCED);
  EXPECT_EQ(SIM_GetChangelog()->GetEvents().back().name, policy->GetName());

  // Apply: no question, and the initial setting takes effect.
  ClickAt(Centre(GUI_PolicyDetails::PTheWindow->PApplyButton->Rect));
  game_->SettleTransition();
  game_->Frame(2);
  EXPECT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);
  EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
  // The cost was taken when the policy was introduced. Apply must not take it again, so 15 points
  // less a cost of 10 are still 5 here.
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), points - policy->GetIntroduceCost());

  const GUI_IconBase* icon = nullptr;
  for (const GUI_IconBase* each : GUI_GetIconManager()->All)
    if (each->PNeuron == policy) icon = each;
  ASSERT_NE(icon, nullptr) << "the new policy stands on the map";
  const GUI_PolicyGroup* sector = GUI_PolicyGroupManager::PTheWindow->GetGroup(group);
  ASSERT_NE(sector, nullptr);
  ASSERT_NE(icon->PConnector, nullptr) << "with its lines";
}

// Introduced with the last of the points: the window on it reads every
// change free, in black, and Cancel is there and withdraws the policy for
// nothing.
TEST_F(NewPoliciesWindowTest, APolicyIntroducedWithTheLastPointsIsWithdrawnForNothing) {
  GetSettings()->SetOption(kCapitalOption, 1.0f);
  // A cancellable policy that costs points both ways, its ministry's tab
  // shows it at once.
  SIM_Policy* policy = nullptr;
  S* screen = nullptr;
  GUI_NewPolicyStrip* strip = nullptr;
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups()) {
    for (SIM_Policy* candidate : GUI_PolicyList::IntroduciblePolicies(group.get(), 0)) {
      // Both costs must be above zero, or a row reading free and an unchanged balance would prove
      // nothing.
      if (!candidate->IsCancellable() || candidate->GetCancelCost() <= 0 ||
          candidate->GetIntroduceCost() <= 0)
        continue;
      // The points equal the introduction cost exactly, so Implement is allowed and leaves 0. They
      // are set before the tab is clicked, so that its strips are judged against them.
      SIM_GetPoliticalCapital()->SetPoints(candidate->GetIntroduceCost());
      if (!screen) screen = OpenFromThePanel();
      ASSERT_NE(screen, nullptr);
      ClickAt(Centre(TabOf(*screen, group.get())->Rect));
      // Looks only among the strips on show. A candidate that is not among them is passed over and
      // the next one tried, with the points set anew for it; the screen itself is opened just
      // once.
      for (GUI_NewPolicyStrip* shown : screen->PPolicyList->Shown())
        if (shown->PPolicy == candidate) strip = shown;
      if (strip) {
        policy = candidate;
        break;
      }
    }
    if (policy) break;
  }
  ASSERT_NE(policy, nullptr);
  ClickAt(Centre(strip->Rect));
  ASSERT_TRUE(screen->PDetails->PImplementButton->BEnabled);
  ClickAt(Centre(screen->PDetails->PImplementButton->Rect));
  game_->SettleTransition();
  game_->Frame(2);
  GUI_PolicyDetails* window = GUI_PolicyDetails::PTheWindow;
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->BNewPolicy);
  ASSERT_EQ(SIM_GetPoliticalCapital()->GetPoints(), 0);

  const auto* power = dynamic_cast<const GUI_PolicyPower*>(window->PSlider->PPower);
  ASSERT_NE(power, nullptr);
  // Takes the expected word from the translation table, so the check holds in whichever language
  // is loaded.
  const std::string free = GTranslation::GetString("RESTRICTPOWER_FREE");
  for (const std::string* value : {&power->RaiseValue, &power->LowerValue, &power->CancelValue})
    EXPECT_EQ(*value, free);
  for (const LibColor& colour : power->RowColours)
    EXPECT_TRUE(Same(colour, GUI_PolicyPower::kAffordColour));
  // The balance is 0 and this policy's ordinary cancel cost is above 0, so the button can be on
  // only because the policy is new.
  EXPECT_TRUE(window->PCancelButton->BEnabled);
  ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
  game_->Frame(3);
  EXPECT_TRUE(game_->SavePicture("policy-window-new-no-points", game_->Look()));

  ClickAt(Centre(window->PCancelButton->Rect));
  GUI_ButtonBase* ok = policytest::ConfirmationButton(GUI_ConfirmDialog::Confirm);
  ASSERT_NE(ok, nullptr);
  ClickAt(Centre(ok->Rect));
  game_->SettleTransition();
  game_->Frame(2);
  EXPECT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);
  EXPECT_FALSE(policy->IsActive());
  // Still 0: the withdrawal charges nothing, and the points spent on the introduction do not come
  // back.
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), 0);
  ASSERT_FALSE(SIM_GetChangelog()->GetEvents().empty());
  EXPECT_EQ(SIM_GetChangelog()->GetEvents().back().type, SIM_ChangeEvent::POLICY_CANCELLED);
}

TEST_F(NewPoliciesWindowTest, TheScreenLaysItselfOutAt1024x768) {
  SDL_Window* sdl = GEngine::GetEngine()->GetWindow();
  // The window must leave full screen first, since a full-screen window does not take the new
  // size.
  SDL_SetWindowFullscreen(sdl, 0);
  SDL_SetWindowSize(sdl, 1024, 768);
  // The new size reaches the engine only as frames run, so this polls for up to 200 rounds of at
  // least 5 ms, about a second. The assert after the loop catches a resize that never came.
  for (int i = 0; i < 200 && GEngine::GetEngine()->GetWidth() != 1024; ++i) {
    game_->Frame();
    SDL_Delay(5);
  }
  game_->Frame(3);
  ASSERT_EQ(GEngine::GetEngine()->GetWidth(), 1024);
  SIM_PolicyGroup* group = MixedGroup();
  ASSERT_NE(group, nullptr);
  S* screen = OpenFromThePanel();
  ASSERT_NE(screen, nullptr);
  ClickAt(Centre(TabOf(*screen, group)->Rect));
  EXPECT_EQ(screen->PCurrentGroup, group);
  EXPECT_EQ(screen->Panel.left, 0);
  EXPECT_EQ(screen->Panel.right, 1024);
  // Checks the height alone: 740 of the 768 rows, leaving 28 outside the panel.
  EXPECT_EQ(screen->Panel.bottom - screen->Panel.top, 740);
  ASSERT_TRUE(guidrive::MoveMouse(5, 5));
  game_->Frame(3);
  EXPECT_TRUE(game_->SavePicture("new-policies-1024x768", game_->Look()));
}

}  // namespace
