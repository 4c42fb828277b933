// The policy window without a screen, on the default game: the decision
// of an attempt to close over the capital option, the slider's direction,
// the player's points and a new policy, acted out on the real window; the
// direction the change log records; the order of the game work as the
// window goes (cancel, new policy, changed), with the top strip's balance
// and the next turn's charge on two countries; the reversals' achievement;
// every way out doing that work once, as the window is asked to close, and
// telling the other windows of a cancellation; the layout either side of
// 1280 px; the Cancel button's state; Escape and the late deletion; and the
// opener entry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "GDebugEngine.h"
#include "GUI_ButtonTypes.h"
#include "GUI_FinanceSummary.h"
#include "GUI_Host.h"
#include "GUI_IconTextButton.h"
#include "GUI_Message.h"
#include "GUI_NewPolicyDetails.h"
#include "GUI_PolicyDetails.h"
#include "GUI_TopStrip.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "PoliciesScreens.h"
#include "SIM_Achievements.h"
#include "SIM_Changelog.h"
#include "SIM_FinanceManager.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_Statistics.h"
#include "TestSupport.h"

namespace {

using W = GUI_PolicyDetails;

const char kCapitalOption[] = "OPTIONS_POLITICAL_CAPITAL";
const char kFlipFlops[] = "FLIPFLOPS";
constexpr float kStep = 0.1f;

std::vector<int32_t> Box(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The default game, one new game for the whole suite. Each test restores
// the policy it changed, the points and the option.
class PolicyDetailsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    maptest::SuiteGame::Start();
    game_ = maptest::SuiteGame::game;
    started_ = maptest::SuiteGame::started;
  }
  static void TearDownTestSuite() {
    maptest::SuiteGame::Stop();
    game_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(started_);
    GUI_GetWindowManager();
    policy_ = PickPolicy();
    ASSERT_NE(policy_, nullptr) << "no cancellable policy in force with two costs";
    ASSERT_NE(policy_->GetInputNeuron(), nullptr);
    slider_ = Slider();
    history_ = policy_->GetHistory(0);
    points_ = SIM_GetPoliticalCapital()->GetPoints();
    flipFlops_ = SIM_GetStatistics()->GetStatistic(kFlipFlops);
  }
  void TearDown() override {
    GUI_GetWindowManager()->Release();
    W::PTheWindow = nullptr;
    GUI_Message::PTheWindow = nullptr;
    GUI_ConfirmDialog::PTheWindow = nullptr;
    if (policy_) {
      if (!policy_->IsActive()) policy_->ForceImplemented(policy_->GetImplementation());
      policy_->ForceSlider(slider_);
      policy_->SetHistory(0, history_);
    }
    SIM_GetPoliticalCapital()->SetPoints(points_);
    SIM_GetStatistics()->SetStatistic(kFlipFlops, flipFlops_);
    game_->Settings().options.erase(kCapitalOption);
  }

  // A policy in force that may be cancelled and whose raise and lower
  // costs differ, so a test tells which one was chosen.
  static SIM_Policy* PickPolicy() {
    for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies())
      if (policy->IsActive() && policy->IsCancellable() && policy->GetInputNeuron() &&
          policy->GetRaiseCost() > 0 && policy->GetLowerCost() > 0 &&
          policy->GetRaiseCost() != policy->GetLowerCost())
        return policy;
    return nullptr;
  }

  float Slider() const { return policy_->GetInputNeuron()->GetValue(); }
  static void Option(bool on) { game_->Settings().options[kCapitalOption] = on ? 1.0f : 0.0f; }
  static void Points(int32_t points) { SIM_GetPoliticalCapital()->SetPoints(points); }

  // A window on the policy with its slider a step away from the middle.
  W* Open(bool newPolicy) {
    policy_->ForceSlider(0.5f);
    W::Create(policy_, newPolicy);
    return W::PTheWindow;
  }

  SIM_Policy* policy_ = nullptr;
  float slider_ = 0.0f;
  float history_ = 0.0f;
  int32_t points_ = 0;
  float flipFlops_ = 0.0f;
  static inline headless::HeadlessGame* game_ = nullptr;
  static inline bool started_ = false;
};

// --- Closing -------------------------------------------------------------------------------

enum Move { RAISED, LOWERED, UNCHANGED };
enum Result { CLOSED, MESSAGE, CONFIRMATION };

TEST_F(PolicyDetailsTest, AnAttemptToCloseClosesRefusesOrAsksByTheCapitalAndTheMove) {
  // Points are the cost the move chooses (the raise cost when unchanged)
  // plus the offset: 0 is just enough, -1 one short.
  // clang-format off
  const struct { bool option; Move move; int32_t offset; bool isNew; Result result; bool costIsRaise, costIsLower; } kCases[] = {
    // option  move       pts  new    result        raise  lower
    {true,  RAISED,    0,  false, CONFIRMATION, true,  false},
    {true,  RAISED,   -1,  false, MESSAGE,      false, false},
    {true,  LOWERED,   0,  false, CONFIRMATION, false, true },
    {true,  LOWERED,  -1,  false, MESSAGE,      false, false},
    {true,  UNCHANGED, 0,  false, CLOSED,       false, false},
    {true,  UNCHANGED,-1,  false, CLOSED,       false, false},
    {false, RAISED,    0,  false, CONFIRMATION, false, false},
    {false, RAISED,   -1,  false, CONFIRMATION, false, false},
    {false, LOWERED,   0,  false, CONFIRMATION, false, false},
    {false, LOWERED,  -1,  false, CONFIRMATION, false, false},
    {false, UNCHANGED, 0,  false, CLOSED,       false, false},
    {false, UNCHANGED,-1,  false, CLOSED,       false, false},
    {true,  RAISED,    0,  true,  CLOSED,       false, false},
    {true,  RAISED,   -1,  true,  CLOSED,       false, false},
    {true,  LOWERED,   0,  true,  CLOSED,       false, false},
    {true,  LOWERED,  -1,  true,  CLOSED,       false, false},
    {true,  UNCHANGED, 0,  true,  CLOSED,       false, false},
    {true,  UNCHANGED,-1,  true,  CLOSED,       false, false},
    {false, RAISED,    0,  true,  CLOSED,       false, false},
    {false, RAISED,   -1,  true,  CLOSED,       false, false},
    {false, LOWERED,   0,  true,  CLOSED,       false, false},
    {false, LOWERED,  -1,  true,  CLOSED,       false, false},
    {false, UNCHANGED, 0,  true,  CLOSED,       false, false},
    {false, UNCHANGED,-1,  true,  CLOSED,       false, false},
  };
  // clang-format on
  const int32_t raise = policy_->GetRaiseCost();
  const int32_t lower = policy_->GetLowerCost();
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "option " << c.option << " move " << c.move << " offset "
                                    << c.offset << " new " << c.isNew);
    Option(c.option);
    const int32_t cost = c.move == LOWERED ? lower : raise;
    Points(cost + c.offset);
    W* window = Open(c.isNew);
    ASSERT_NE(window, nullptr);
    const float opening = Slider();
    if (c.move != UNCHANGED) {
      policy_->SetSlider(opening + (c.move == RAISED ? kStep : -kStep));
      window->SetChangesMade(true);
    }
    const float moved = Slider();
    const size_t logged = SIM_GetChangelog()->GetEvents().size();

    const int32_t answer = W::AttemptClose(0);

    EXPECT_EQ(answer, c.result == CLOSED ? 1 : 0);
    EXPECT_EQ(W::PTheWindow == nullptr, c.result == CLOSED);
    EXPECT_EQ(GUI_Message::PTheWindow != nullptr, c.result == MESSAGE);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow != nullptr, c.result == CONFIRMATION);
    if (c.result == MESSAGE) {
      EXPECT_FLOAT_EQ(Slider(), opening) << "the slider goes back";
      EXPECT_FALSE(window->BChangesMade);
      EXPECT_FALSE(window->PApplyButton->BEnabled);
      EXPECT_FALSE(window->PRevertButton->BEnabled);
      EXPECT_EQ(window->CapitalCost, 0);
    }
    if (c.result == CONFIRMATION) {
      EXPECT_FLOAT_EQ(Slider(), moved);
      EXPECT_EQ(window->CapitalCost, c.costIsRaise ? raise : c.costIsLower ? lower : 0);
    }
    if (c.result == CLOSED) {
      // Nothing moved or the policy is new: no capital changes hands
      // and, for a policy already in force, nothing is logged.
      EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), cost + c.offset);
      if (!c.isNew) {
        EXPECT_EQ(SIM_GetChangelog()->GetEvents().size(), logged);
      }
    }
    GUI_GetWindowManager()->Release();
    W::PTheWindow = nullptr;
    GUI_Message::PTheWindow = nullptr;
    GUI_ConfirmDialog::PTheWindow = nullptr;
  }
}

TEST_F(PolicyDetailsTest, ConfirmingSpendsTheCostChosenAtTheAttemptAndRefusingRevertsFree) {
  Option(true);
  const struct {
    const char* what;
    bool confirm;
    float step;
    int32_t spent;
    bool logged;
  } kCases[] = {
      {"raise, confirmed", true, kStep, policy_->GetRaiseCost(), true},
      {"lower, confirmed", true, -kStep, policy_->GetLowerCost(), true},
      {"raise, refused", false, kStep, 0, false},
      // A drag back to where it began is a change: logged, nothing paid.
      {"back to the start, confirmed", true, 0.0f, 0, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Points(1000);
    W* window = Open(false);
    const float opening = Slider();
    policy_->SetSlider(opening + c.step);
    window->SetChangesMade(true);
    EXPECT_TRUE(window->PApplyButton->BEnabled);
    EXPECT_TRUE(window->PRevertButton->BEnabled);
    const size_t logged = SIM_GetChangelog()->GetEvents().size();
    ASSERT_EQ(W::AttemptClose(0), 0);
    if (c.confirm) {
      W::Close(0);
      EXPECT_EQ(W::PTheWindow, nullptr);
    } else {
      W::RevertChanges(0);
      EXPECT_EQ(W::PTheWindow, window) << "refusing keeps the window";
      EXPECT_FLOAT_EQ(Slider(), opening);
      EXPECT_EQ(window->CapitalCost, 0);
      EXPECT_FALSE(window->PApplyButton->BEnabled);
      // Unchanged now: Apply closes at once.
      EXPECT_EQ(W::AttemptClose(0), 1);
    }
    EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), 1000 - c.spent);
    EXPECT_EQ(SIM_GetChangelog()->GetEvents().size(), logged + (c.logged ? 1 : 0));
    GUI_GetWindowManager()->Release();
    GUI_ConfirmDialog::PTheWindow = nullptr;
  }
}

TEST_F(PolicyDetailsTest, TheLogSaysRaisedOnlyAboveTheLastTurnsValue) {
  Option(false);
  const struct {
    float fromHistory;
    SIM_ChangeEvent::CHANGETYPE type;
  } kCases[] = {
      {kStep, SIM_ChangeEvent::POLICY_RAISED},
      {0.0f, SIM_ChangeEvent::POLICY_LOWERED},
      {-kStep, SIM_ChangeEvent::POLICY_LOWERED},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.fromHistory);
    W* window = Open(false);
    // The last turn's value differs from the opening one: the log follows
    // the last turn.
    policy_->SetHistory(0, 0.3f);
    policy_->SetSlider(0.3f + c.fromHistory);
    window->SetChangesMade(true);
    W::Close(0);
    const SIM_ChangeEvent& last = SIM_GetChangelog()->GetEvents().back();
    EXPECT_EQ(last.type, c.type);
    EXPECT_EQ(last.name, policy_->GetName());
  }
}

// --- The window's going -----------------------------------------------------------------

// What the game looked like when the map was let go during the going.
class SnapshotAtRelease : public SIM_MainScreenPresenter {
 public:
  explicit SnapshotAtRelease(SIM_Policy* policy) : policy_(policy) {}
  void CloseWidget(MAINSCREENWIDGET /*widget*/) override {
    if (released) return;
    released = true;
    activeAtRelease = policy_->IsActive();
    const auto& events = SIM_GetChangelog()->GetEvents();
    lastTypeAtRelease = events.empty() ? -1 : events.back().type;
  }
  void OpenWidget(MAINSCREENWIDGET /*widget*/) override {
    if (released) rebuilt = true;
  }
  bool released = false;
  bool rebuilt = false;
  bool activeAtRelease = true;
  int32_t lastTypeAtRelease = -1;

 private:
  SIM_Policy* policy_;
};

// The first policy of the game's order not in force that may be introduced
// and whose lowest level costs less than the middle one it comes in at.
SIM_Policy* PolicyToIntroduce() {
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies())
    if (!policy->IsActive() && policy->IsAllowed() && policy->GetInputNeuron() &&
        policy->PredictQuarterlyCost(0.0f) <
            policy->PredictQuarterlyCost(SIM_Policy::kIntroducedSetting))
      return policy;
  return nullptr;
}

// What the policy brings the budget in a quarter at that setting.
float MoneyAt(const SIM_Policy& policy, float setting) {
  return policy.PredictQuarterlyIncome(setting) - policy.PredictQuarterlyCost(setting);
}

// A sum as the top strip writes it, a deficit with its sign.
std::string Shown(float amount) {
  const std::string figure = SIM_GetMissions()->GetCurrent()->GetGUIAmount(std::fabs(amount));
  return amount < 0.0f ? "-" + figure : figure;
}

// The balance the top strip shows, signed.
std::string StripBalance() {
  const GUI_FinanceSummary* money = GUI_TopStrip::PTheWindow->PFinanceSummary;
  const std::string& figure = money->Values[GUI_FinanceSummary::VALUE_BALANCE];
  return money->BSurplus ? figure : "-" + figure;
}

// Each going on each country: a policy in force cancelled or changed, or
// one introduced a moment ago and set to its lowest level, then kept or
// cancelled. The top strip shows the balance the next turn charges: the
// one before the window, less what the policy brought in, plus what it
// holds after the going (nothing once cancelled, its lowest level when new,
// and its old money while a change is on its way).
TEST_F(PolicyDetailsTest, TheWindowsGoingCancelsThenLogsThenRebuildsThenSettlesTheSetting) {
  enum Holds { NOTHING, CHOSEN, AS_BEFORE };
  // clang-format off
  const struct { const char* what; bool cancel, isNew, changed; bool active; bool rebuilt; bool paysCancel, paysChange, settles; Holds holds; } kCases[] = {
    // what                 cancel new    changed active rebuilt cancel$ change$ settles holds
    {"cancelled",           true,  false, false,  false, true,   true,   false,  false,  NOTHING  },
    {"new, cancelled",      true,  true,  false,  false, true,   false,  false,  true,   NOTHING  },
    {"new",                 false, true,  false,  true,  false,  false,  false,  true,   CHOSEN   },
    {"changed",             false, false, true,   true,  false,  false,  true,   false,  AS_BEFORE},
  };
  // clang-format on
  // Ostreval last: the suite's other tests play on its new game.
  const char* const kMissions[] = {"kestravia", "ostreval"};
  SIM_MainScreenPresenter* before = SIM_GetMainScreenPresenter();
  constexpr float kUnsettled = -12345.0f;
  constexpr float kCent = 0.005f;
  for (const char* mission : kMissions) {
    SCOPED_TRACE(mission);
    GUI_TopStrip::Close();
    GUI_GetWindowManager()->Release();
    headless::GameSetup setup;
    setup.mission = mission;
    ASSERT_TRUE(game_->NewGame(setup));
    Option(true);
    // A new game: the policy the other tests restore is picked again.
    policy_ = PickPolicy();
    ASSERT_NE(policy_, nullptr);
    slider_ = Slider();
    history_ = policy_->GetHistory(0);
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.what);
      Points(1000);
      SIM_FinanceManager* finance = SIM_GetFinanceManager();
      if (!c.isNew) policy_->ForceSlider(0.5f);
      // As the flow leaves it after a turn: the budget worked out, the strip
      // built afresh.
      finance->CalculateIncomeAndExpenditure();
      GUI_TopStrip::Open();
      GUI_TopStrip::PTheWindow->Layout(1920);
      const float balanceBefore = finance->GetBalance();
      SIM_Policy* policy = policy_;
      float setting = 0.7f;  // desired, not yet reached
      if (c.isNew) {
        policy = PolicyToIntroduce();
        ASSERT_NE(policy, nullptr);
        IntroducePolicy(policy);
        // The strip follows at once, the policy at its middle setting.
        EXPECT_EQ(StripBalance(),
                  Shown(balanceBefore + MoneyAt(*policy, SIM_Policy::kIntroducedSetting)));
        setting = 0.0f;  // the lowest level
      }
      const float broughtBefore = c.isNew ? 0.0f : MoneyAt(*policy, policy->GetValue());
      const float heldAfter = c.holds == NOTHING  ? 0.0f
                              : c.holds == CHOSEN ? MoneyAt(*policy, setting)
                                                  : broughtBefore;
      policy->SetSlider(setting);
      const float cost = policy->GetCostHistory(0);
      policy->SetCostHistory(0, kUnsettled);
      SnapshotAtRelease snapshot(policy);
      SIM_SetMainScreenPresenter(&snapshot);
      PolicyWindowEnd end;
      end.cancelRequested = c.cancel;
      end.newPolicy = c.isNew;
      end.changesMade = c.changed;
      end.capitalCost = 7;
      FinishPolicyWindow(policy, end);
      SIM_SetMainScreenPresenter(before);

      EXPECT_EQ(policy->IsActive(), c.active);
      EXPECT_EQ(snapshot.released, c.rebuilt);
      EXPECT_EQ(snapshot.rebuilt, c.rebuilt);
      if (c.cancel) {
        // The map goes after the policy left and the log heard of it.
        EXPECT_FALSE(snapshot.activeAtRelease);
        EXPECT_EQ(snapshot.lastTypeAtRelease, SIM_ChangeEvent::POLICY_CANCELLED);
      }
      const int32_t introduced = c.isNew ? policy->GetIntroduceCost() : 0;
      const int32_t paid =
          introduced + (c.paysCancel ? policy->GetCancelCost() : 0) + (c.paysChange ? 7 : 0);
      EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), 1000 - paid);
      // Settling writes the quarter's cost afresh over the mark.
      EXPECT_EQ(policy->GetCostHistory(0) != kUnsettled, c.settles);
      if (!c.settles) policy->SetCostHistory(0, cost);

      // The strip shows what the turn is going to charge, and the turn
      // charges it.
      const float charged = balanceBefore - broughtBefore + heldAfter;
      EXPECT_NEAR(finance->GetBalance(), charged, kCent)
          << policy->GetName() << ": before " << balanceBefore << ", the policy brought "
          << broughtBefore << " and holds " << heldAfter;
      const std::string shown = StripBalance();
      EXPECT_EQ(shown, Shown(charged));
      const float debt = finance->GetDebt();
      ASSERT_TRUE(game_->NextTurn());
      EXPECT_EQ(Shown(debt - finance->GetDebt()), shown)
          << policy->GetName() << ": the debt moved from " << debt << " to " << finance->GetDebt();

      GUI_TopStrip::Close();
      if (c.isNew && policy->IsActive()) policy->Cancel();
      if (!policy_->IsActive()) policy_->ForceImplemented(policy_->GetImplementation());
    }
  }
}

TEST_F(PolicyDetailsTest, MoreThanTwelveReversalsUnlockTheAchievementOnce) {
  SIM_Achievement* achievement = SIM_GetAchievements()->GetByName("flipflops");
  ASSERT_NE(achievement, nullptr);
  const bool wasUnlocked = achievement->IsUnlocked();
  achievement->SetUnlocked(false);
  const int before = game_->Screens().Count("ShowAchievementUnlocked(flipflops)");
  const struct {
    float flipFlops;
    bool unlocked;
    int shown;
  } kCases[] = {
      {12.0f, false, 0}, {13.0f, true, 1}, {14.0f, true, 1},  // already unlocked: not shown again
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.flipFlops);
    SIM_GetStatistics()->SetStatistic(kFlipFlops, c.flipFlops);
    JudgePolicyReversals();
    EXPECT_EQ(achievement->IsUnlocked(), c.unlocked);
    EXPECT_EQ(game_->Screens().Count("ShowAchievementUnlocked(flipflops)") - before, c.shown);
  }
  achievement->SetUnlocked(wasUnlocked);
}

// A policy introduced a moment ago is withdrawn for nothing, as its window
// says: with no points left too.
TEST_F(PolicyDetailsTest, CancellingFromTheWindowCancelsThePolicyAsTheWindowGoes) {
  Option(true);
  const int32_t cost = policy_->GetCancelCost();
  ASSERT_GT(cost, 0);
  // clang-format off
  const struct { const char* what; bool isNew; int32_t points, left; } kCases[] = {
    {"in force: the cost is paid",      false, 1000, 1000 - cost},
    {"introduced a moment ago: free",   true,  1000, 1000       },
    {"... with no points left",         true,  0,    0          },
  };
  // clang-format on
  GUI_WindowManager* windows = GUI_GetWindowManager();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Points(c.points);
    W* window = Open(c.isNew);
    ASSERT_TRUE(window->PCancelButton->BEnabled);
    policy_->SetSlider(0.5f + kStep);
    window->SetChangesMade(true);
    {
      // Inside an event's dispatch the policy goes as the window is asked
      // to close; the window itself only waits for deletion, off the screen.
      GUI_WindowManager::Dispatch dispatch;
      W::CancelPolicy(0);
      EXPECT_EQ(W::PTheWindow, nullptr);
      EXPECT_FALSE(policy_->IsActive()) << "cancelled as the window was asked to close";
      ASSERT_EQ(windows->DeathList.size(), 1u);
      EXPECT_EQ(windows->DeathList[0], window);
      EXPECT_FALSE(window->BVisible);
      EXPECT_EQ(W::AttemptClose(0), 0) << "a second attempt meanwhile";
    }
    EXPECT_TRUE(windows->DeathList.empty());
    EXPECT_FALSE(policy_->IsActive());
    EXPECT_FLOAT_EQ(Slider(), 0.5f) << "reverted first";
    EXPECT_EQ(SIM_GetChangelog()->GetEvents().back().type, SIM_ChangeEvent::POLICY_CANCELLED);
    EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), c.left);
    policy_->ForceImplemented(policy_->GetImplementation());
  }
}

TEST_F(PolicyDetailsTest, AWindowDeletedWithTheGameLeavesTheGameAlone) {
  Option(true);
  Points(1000);
  W* window = Open(false);
  policy_->SetSlider(0.5f + kStep);
  window->SetChangesMade(true);
  window->BCancelRequested = true;
  window->CapitalCost = 5;
  const size_t logged = SIM_GetChangelog()->GetEvents().size();
  GUI_GetWindowManager()->CloseOnRestart();
  EXPECT_EQ(W::PTheWindow, nullptr);
  EXPECT_TRUE(policy_->IsActive());
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), 1000);
  EXPECT_EQ(SIM_GetChangelog()->GetEvents().size(), logged);
}

TEST_F(PolicyDetailsTest, EscapeAsksTheWindowWhichStaysWhileItAsks) {
  Option(false);
  W* window = Open(false);
  policy_->SetSlider(0.5f + kStep);
  window->SetChangesMade(true);
  EXPECT_TRUE(GUI_GetWindowManager()->CloseFullscreen());
  EXPECT_EQ(W::PTheWindow, window);
  EXPECT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
  GUI_GetWindowManager()->Release();
  GUI_ConfirmDialog::PTheWindow = nullptr;
  W::PTheWindow = nullptr;

  // Unchanged, Escape is Apply: the window goes.
  Open(false);
  GUI_GetWindowManager()->CloseFullscreen();
  EXPECT_EQ(W::PTheWindow, nullptr);
}

int gHistoryClosed = 0;
bool gOpenWhileClosingHistory = false;
void CloseHistory() {
  ++gHistoryClosed;
  gOpenWhileClosingHistory = W::PTheWindow != nullptr;
}

TEST_F(PolicyDetailsTest, EveryWayOutClosesTheHistoryWindowOnce) {
  const auto saved = W::PCloseHistory;
  W::PCloseHistory = CloseHistory;
  const struct {
    const char* what;
    void (*leave)();
  } kCases[] = {
      {"Apply unchanged", [] { W::AttemptClose(0); }},
      {"confirmed change", [] { W::Close(0); }},
      {"the game flow's restart", [] { GUI_GetWindowManager()->CloseOnRestart(); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    gHistoryClosed = 0;
    Open(false);
    EXPECT_EQ(gHistoryClosed, 0);
    c.leave();
    EXPECT_EQ(W::PTheWindow, nullptr);
    EXPECT_EQ(gHistoryClosed, 1);
    EXPECT_FALSE(gOpenWhileClosingHistory) << "the window is forgotten first";
  }
  W::PCloseHistory = saved;
}

// A window of another screen that shows something of the game: what the
// change notices told it.
class Listener : public GUI_WindowBase {
 public:
  explicit Listener(std::vector<uint32_t>* heard) : heard_(heard) { AddToGUI(); }
  void OnGameChanged(uint32_t what) override { heard_->push_back(what); }

 private:
  std::vector<uint32_t>* heard_;
};

void Press(GUI_ButtonBase* button) { button->PCallback(button->Value); }

TEST_F(PolicyDetailsTest, EveryWayOutDoesTheGoingsWorkOnceAsTheWindowIsAskedToClose) {
  Option(true);
  const int32_t raise = policy_->GetRaiseCost();
  const int32_t cancel = policy_->GetCancelCost();
  constexpr uint32_t kPolicies = GUI_Host::CHANGE_POLICIES;
  // Every case raises the slider a step first; each leave runs as one
  // event (inside a dispatch), as a click or a key does.
  // clang-format off
  const struct { const char* what; void (*leave)(); int32_t spent; size_t logged; bool active; std::vector<uint32_t> heard; } kCases[] = {
    // what                                    leave                                                           spent   logged active heard
    {"the close cross, confirmed",             [] { Press(W::PTheWindow->PCloseButton); W::Close(0); },          raise,  1,     true,  {}},
    {"Apply, confirmed",                       [] { Press(W::PTheWindow->PApplyButton); W::Close(0); },          raise,  1,     true,  {}},
    {"Escape, confirmed",                      [] { GUI_GetWindowManager()->CloseFullscreen(); W::Close(0); },   raise,  1,     true,  {}},
    {"an effect's click asking, confirmed",    [] { W::PTheWindow->AttemptToClose(); W::Close(0); },             raise,  1,     true,  {}},
    {"the confirmation's OK pressed twice",    [] { W::AttemptClose(0); W::Close(0); W::Close(0); },              raise,  1,     true,  {}},
    {"Cancel, confirmed",                      [] { Press(W::PTheWindow->PCancelButton); W::CancelPolicy(0); },  cancel, 1,     false, {kPolicies}},
    // A new game, a turn or a load lets the window go unclosed.
    {"the game flow's restart",                [] { GUI_GetWindowManager()->CloseOnRestart(); },                 0,      0,     true,  {}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Points(1000);
    std::vector<uint32_t> heard;
    new Listener(&heard);  // the window manager's from now on
    W* window = Open(false);
    policy_->SetSlider(0.5f + kStep);
    window->SetChangesMade(true);
    const size_t logged = SIM_GetChangelog()->GetEvents().size();
    {
      GUI_WindowManager::Dispatch dispatch;
      c.leave();
      // Done as it was asked, not as the window is deleted.
      EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), 1000 - c.spent);
      EXPECT_EQ(SIM_GetChangelog()->GetEvents().size(), logged + c.logged);
      EXPECT_EQ(policy_->IsActive(), c.active);
    }
    EXPECT_EQ(W::PTheWindow, nullptr);
    EXPECT_TRUE(GUI_GetWindowManager()->DeathList.empty());
    // Nothing more once the window has been deleted.
    EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), 1000 - c.spent);
    EXPECT_EQ(SIM_GetChangelog()->GetEvents().size(), logged + c.logged);
    EXPECT_EQ(heard, c.heard);
    GUI_GetWindowManager()->Release();
    GUI_ConfirmDialog::PTheWindow = nullptr;
    if (!policy_->IsActive()) policy_->ForceImplemented(policy_->GetImplementation());
  }
}

// --- Building -------------------------------------------------------------------------------

// Cancelling a policy introduced a moment ago is free, so its window offers
// it whatever the points.
TEST_F(PolicyDetailsTest, CancelIsJudgedOnceByTheOptionAndThePoints) {
  const int32_t cost = policy_->GetCancelCost();
  ASSERT_GT(cost, 0);
  // clang-format off
  const struct { bool option; int32_t points; bool isNew; bool enabled; } kCases[] = {
    // option points    new    enabled
    {true,   cost,      false, true },
    {true,   cost - 1,  false, false},
    {false,  cost - 1,  false, true },
    {true,   cost - 1,  true,  true },
    {true,   0,         true,  true },
    {false,  0,         true,  true },
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.option << " " << c.points << " " << c.isNew);
    Option(c.option);
    Points(c.points);
    W* window = Open(c.isNew);
    EXPECT_EQ(window->PCancelButton->BEnabled, c.enabled);
    Points(c.points + 100);
    EXPECT_EQ(window->PCancelButton->BEnabled, c.enabled) << "not judged again";
    // A new policy's Apply is there from the start; Revert never is.
    EXPECT_EQ(window->PApplyButton->BEnabled, c.isNew);
    EXPECT_FALSE(window->PRevertButton->BEnabled);
    GUI_GetWindowManager()->Release();
    W::PTheWindow = nullptr;
  }
}

TEST_F(PolicyDetailsTest, TheWindowLaysItselfOutLargeFrom1280) {
  const struct {
    int32_t width, height;
    bool large;
    std::vector<int32_t> window, description, popularity;
  } kCases[] = {
      {1280, 800, true, {20, 30, 1260, 770}, {168, 75, 920, 201}, {570, 205, 910, 260}},
      {1279, 800, false, {127, 30, 1151, 770}, {147, 75, 811, 201}, {569, 205, 801, 260}},
      {1920, 1080, true, {340, 170, 1580, 910}, {488, 215, 1240, 341}, {890, 345, 1230, 400}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.width);
    const W::Layout at = W::LayoutFor(c.width, c.height);
    EXPECT_EQ(at.large, c.large);
    EXPECT_EQ(Box(at.window), c.window);
    EXPECT_EQ(Box(at.description), c.description);
    EXPECT_EQ(Box(at.popularity), c.popularity);
    const RECT& w = at.window;
    EXPECT_EQ(Box(at.topPanel), (std::vector<int32_t>{w.left, w.top, w.right - 320, w.top + 245}));
    EXPECT_EQ(Box(at.buttonBox),
              (std::vector<int32_t>{w.right - 260, w.bottom - 190, w.right, w.bottom}));
    // The three buttons share the box: 51.67 px steps, 5 px apart.
    EXPECT_EQ(at.apply.top, at.buttonBox.top + 20);
    EXPECT_EQ(at.cancel.top, at.buttonBox.top + 71);
    EXPECT_EQ(at.revert.top, at.buttonBox.top + 123);
    EXPECT_EQ(at.revert.bottom, at.buttonBox.top + 170);
  }
}

// --- The opener entry -------------------------------------------------------------------

TEST_F(PolicyDetailsTest, TheAreaInstallsThePolicyEntryTabOneForANewPolicy) {
  RegisterPoliciesScreens(nullptr);
  ASSERT_TRUE(GUI_Host::HasOpener(GUI_Host::OPENER_POLICY));
  const struct {
    int32_t tab;
    bool isNew;
  } kCases[] = {{0, false}, {1, true}, {2, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.tab);
    GUI_WindowBase* opened =
        GUI_Host::OpenWindow(GUI_Host::OPENER_POLICY, reinterpret_cast<uintptr_t>(policy_), c.tab);
    ASSERT_NE(W::PTheWindow, nullptr);
    EXPECT_EQ(opened, W::PTheWindow);
    EXPECT_EQ(W::PTheWindow->PPolicy, policy_);
    EXPECT_EQ(W::PTheWindow->BNewPolicy, c.isNew);
    GUI_GetWindowManager()->Release();
    W::PTheWindow = nullptr;
  }
  EXPECT_EQ(GUI_Host::OpenWindow(GUI_Host::OPENER_POLICY, 0, 0), nullptr);
  EXPECT_EQ(W::PTheWindow, nullptr);
  ReleasePoliciesScreens();
  EXPECT_FALSE(GUI_Host::HasOpener(GUI_Host::OPENER_POLICY));
}

}  // namespace
