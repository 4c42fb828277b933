// The policy slider without a window, on the default game's first policy:
// where a mouse on the track puts the slider (snapped, clamped), the drag
// and its gate, the arrow keys on a clock the test moves, the texts of a
// percentage slider, a slider with no definition, and the pledge marker's
// colours.
#include <gtest/gtest.h>
#include <algorithm>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "APP_Input.h"
#include "GDebugEngine.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_PolicySlider.h"
#include "GUI_PolicySliderConfig.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "PlatformCore.h"
#include "PolicyTestSupport.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "TestSupport.h"

namespace {

using policytest::HeldKey;
using S = GUI_PolicySlider;

const GUI_PolicySliderConfig kFiveNotches("#,test_five,DISCRETE,5,none,low,middle,high,full");
const GUI_PolicySliderConfig kHalfHundred("#,test_percent,PERCENTAGE,0,50");

// The default game, one new game for the suite; each test a slider of its
// own on the first policy at 0.5, laid out 1000 px wide, the clock in the
// test's hand and every change the window hears counted.
class PolicySliderTest : public ::testing::Test {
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
    SetClockSource(&clock_);
    GUI_GetWindowManager();
    policy_ = SIM_GetPolicyManager()->GetPolicies().front();
    setting_ = policy_->GetInputNeuron()->GetBaseValue();
    policy_->SetSlider(0.5f);
    changes_ = 0;
    S::ChangesMade = [](GUI_PolicyDetails*) { ++changes_; };
    input_ = GetInput();
    input_->BLeftDown = false;
    input_->MouseX = 0.0f;
    input_->MouseY = 0.0f;
    Remake();
  }
  void TearDown() override {
    slider_.reset();
    S::ChangesMade = savedHook_;
    GUI_GetFeatureManager()->ClearAllowedButtons();
    input_->BLeftDown = false;
    policy_->SetSlider(setting_);
    SetClockSource(nullptr);
    GUI_GetWindowManager()->Release();
  }

  // A new slider on the policy, laid out.
  void Remake() {
    slider_ = std::make_unique<S>(policy_, nullptr);
    slider_->SetPosition(100.0f, 600.0f, 1100.0f, 900.0f);
    slider_->Initialise();
  }

  // The mouse at a share of the track (outside 0..1 beyond its ends).
  float TrackX(float share) const {
    const RECT& t = slider_->Track;
    return static_cast<float>(t.left) + share * static_cast<float>(t.right - t.left);
  }
  float HandleY() const { return static_cast<float>(slider_->Bar.top) + 4.0f; }
  // One input pass after ms milliseconds.
  void Frame(double ms) {
    clock_.AdvanceMs(ms);
    slider_->Process();
  }
  float Written() const { return policy_->GetInputNeuron()->GetBaseValue(); }

  testsupport::HandClock clock_;
  SIM_Policy* policy_ = nullptr;
  float setting_ = 0.0f;
  APP_Input* input_ = nullptr;
  std::unique_ptr<S> slider_;
  static inline int changes_ = 0;
  const S::ChangeHook savedHook_ = S::ChangesMade;
  static inline headless::HeadlessGame* game_ = nullptr;
  static inline bool started_ = false;
};

// --- Where the mouse puts the slider ----------------------------------------------------

TEST_F(PolicySliderTest, AMouseOnTheTrackGivesItsShareSnappedAndClamped) {
  struct Case {
    const char* name;
    const GUI_PolicySliderConfig* config;
    float share;
    float expected;
  } cases[] = {
      {"five notches, three eighths rounds up", &kFiveNotches, 0.375f, 0.5f},
      {"five notches, just under rounds down", &kFiveNotches, 0.37f, 0.25f},
      {"five notches, near the top", &kFiveNotches, 0.9f, 1.0f},
      {"five notches, left of the track", &kFiveNotches, -0.4f, 0.0f},
      {"five notches, right of the track", &kFiveNotches, 1.6f, 1.0f},
      {"continuous, anywhere", &kHalfHundred, 0.37f, 0.37f},
      {"continuous, left of the track", &kHalfHundred, -2.0f, 0.0f},
      {"continuous, right of the track", &kHalfHundred, 3.0f, 1.0f},
      {"no definition, anywhere", nullptr, 0.62f, 0.62f},
  };
  for (const Case& c : cases) {
    slider_->PConfig = c.config;
    EXPECT_NEAR(slider_->ValueAtMouse(TrackX(c.share)), c.expected, 1e-3f) << c.name;
  }
}

TEST_F(PolicySliderTest, TheLayoutPutsTheTrackInsideTheBar) {
  struct Case {
    bool pledge;
    std::vector<int32_t> bar;
    std::vector<int32_t> track;
  } cases[] = {
      {false, {120, 642, 900, 650}, {166, 642, 858, 650}},
      {true, {300, 642, 900, 650}, {346, 642, 858, 650}},
  };
  for (const Case& c : cases) {
    slider_->BHasPledge = c.pledge;
    slider_->Resize();
    const RECT& b = slider_->Bar;
    const RECT& t = slider_->Track;
    EXPECT_EQ((std::vector<int32_t>{b.left, b.top, b.right, b.bottom}), c.bar) << c.pledge;
    EXPECT_EQ((std::vector<int32_t>{t.left, t.top, t.right, t.bottom}), c.track) << c.pledge;
  }
}

// --- The drag ---------------------------------------------------------------------------

TEST_F(PolicySliderTest, OnlyAPressOnTheSolidHandleUnderTheGateStartsADrag) {
  struct Case {
    const char* name;
    float share;  // where the press lands on the track
    bool gated;   // the gate admits another element only
    bool drags;
  } cases[] = {
      {"on the solid handle", 0.5f, false, true},
      {"on the bar, off the handle", 0.1f, false, false},
      {"on the solid handle, gate shut", 0.5f, true, false},
  };
  for (const Case& c : cases) {
    GUI_GetFeatureManager()->ClearAllowedButtons();
    if (c.gated) GUI_GetFeatureManager()->AddAllowedButton("SOMETHING_ELSE");
    slider_->PConfig = &kFiveNotches;
    slider_->BSliding = false;
    slider_->SetValue(0.5f);
    policy_->SetSlider(0.5f);
    changes_ = 0;
    input_->MouseX = TrackX(c.share);
    input_->MouseY = HandleY();
    input_->BLeftDown = true;
    Frame(16.0);
    input_->MouseX = TrackX(1.0f);
    Frame(16.0);
    EXPECT_EQ(slider_->BSliding, c.drags) << c.name;
    EXPECT_EQ(changes_, c.drags ? 1 : 0) << c.name;
    EXPECT_FLOAT_EQ(Written(), c.drags ? 1.0f : 0.5f) << c.name;
    input_->BLeftDown = false;
    Frame(16.0);
    EXPECT_FALSE(slider_->BSliding) << c.name;
  }
}

// A notched slider writes once per notch crossed, however many frames the
// mouse takes; past both ends it stops at 0 and 1.
TEST_F(PolicySliderTest, ADragWritesOncePerNotchAndStopsAtTheEnds) {
  slider_->PConfig = &kFiveNotches;
  input_->MouseX = TrackX(0.5f);
  input_->MouseY = HandleY();
  input_->BLeftDown = true;
  Frame(16.0);
  ASSERT_TRUE(slider_->BSliding);
  std::vector<float> writes;
  float last = Written();
  for (float share = 0.5f; share <= 1.5f; share += 0.01f) {
    input_->MouseX = TrackX(share);
    Frame(16.0);
    if (Written() != last) writes.push_back(last = Written());
  }
  for (float share = 1.5f; share >= -0.5f; share -= 0.01f) {
    input_->MouseX = TrackX(share);
    Frame(16.0);
    if (Written() != last) writes.push_back(last = Written());
  }
  EXPECT_EQ(writes, (std::vector<float>{0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
  EXPECT_EQ(changes_, 1);
}

// --- The arrow keys ----------------------------------------------------------------------

TEST_F(PolicySliderTest, HeldArrowsStepBy0_01Every12Ms) {
  struct Case {
    const char* name;
    const GUI_PolicySliderConfig* config;
    int32_t key;
    double frameMs;
    int frames;
    float expected;
  } cases[] = {
      {"right, continuous, 300 ms at 60 Hz", &kHalfHundred, S::kRightKey, 1000.0 / 60.0, 18, 0.75f},
      {"left, continuous, 120 ms", &kHalfHundred, S::kLeftKey, 10.0, 12, 0.4f},
      {"right, five notches, 60 Hz, long enough for one notch", &kFiveNotches, S::kRightKey,
       1000.0 / 60.0, 12, 0.75f},
      {"left, five notches, 144 Hz, two notches", &kFiveNotches, S::kLeftKey, 1000.0 / 144.0, 70,
       0.0f},
      {"right, continuous, held past the end", &kHalfHundred, S::kRightKey, 50.0, 40, 1.0f},
  };
  for (const Case& c : cases) {
    slider_->PConfig = c.config;
    policy_->SetSlider(0.5f);
    slider_->SetValue(0.5f);
    Frame(0.0);
    {
      HeldKey held(c.key);
      for (int f = 0; f < c.frames; ++f) Frame(c.frameMs);
    }
    EXPECT_NEAR(Written(), c.expected, 2e-3f) << c.name;
    EXPECT_NEAR(slider_->Position, c.expected, 2e-3f) << c.name;
  }
}

// One second of the right arrow on a continuous slider is 1000 / 12 steps
// of 0.01, counted from the setting the window opened at.
TEST_F(PolicySliderTest, TheFirstKeyStepStartsFromTheSettingAtOpening) {
  policy_->SetSlider(0.1f);
  Remake();
  slider_->PConfig = &kHalfHundred;
  HeldKey held(S::kRightKey);
  for (int f = 0; f < 60; ++f) Frame(1000.0 / 60.0);
  EXPECT_NEAR(Written(), 0.1f + 0.01f * 1000.0f / 12.0f, 2e-3f);
  EXPECT_GE(changes_, 1);
}

// A notched slider at a high frame rate: each frame moves less than half a
// notch, yet the steps add up and cross the notch.
TEST_F(PolicySliderTest, ShortFramesStillCrossANotch) {
  slider_->PConfig = &kFiveNotches;
  HeldKey held(S::kRightKey);
  std::vector<float> writes;
  float last = Written();
  for (int f = 0; f < 240; ++f) {
    Frame(1000.0 / 240.0);
    if (Written() != last) writes.push_back(last = Written());
  }
  EXPECT_EQ(writes, (std::vector<float>{0.75f, 1.0f}));
  EXPECT_EQ(changes_, 2);
}

TEST_F(PolicySliderTest, TheGateStopsTheKeysToo) {
  GUI_GetFeatureManager()->AddAllowedButton("SOMETHING_ELSE");
  slider_->PConfig = &kHalfHundred;
  HeldKey held(S::kLeftKey);
  for (int f = 0; f < 30; ++f) Frame(16.0);
  EXPECT_FLOAT_EQ(Written(), 0.5f);
  EXPECT_EQ(changes_, 0);
  GUI_GetFeatureManager()->AddAllowedButton(S::kElementName);
  for (int f = 0; f < 30; ++f) Frame(16.0);
  EXPECT_LT(Written(), 0.5f);
  EXPECT_GE(changes_, 1);
}

// --- Texts -------------------------------------------------------------------------------

TEST_F(PolicySliderTest, TheDescriptionFollowsTheDefinition) {
  struct Case {
    const char* name;
    const GUI_PolicySliderConfig* config;
    float value;
    std::string expected;
  } cases[] = {
      {"percentage 0..50 at half", &kHalfHundred, 0.5f, "25%"},
      {"percentage 0..50 at the top", &kHalfHundred, 1.0f, "50%"},
      {"percentage, a value beyond the end reads as the end", &kHalfHundred, 1.4f, "50%"},
      {"five notches at three quarters", &kFiveNotches, 0.75f, "high"},
      {"five notches, nearest notch", &kFiveNotches, 0.3f, "low"},
      {"no definition", nullptr, 0.5f, ""},
  };
  for (const Case& c : cases) {
    slider_->PConfig = c.config;
    EXPECT_EQ(slider_->Description(c.value), c.expected) << c.name;
  }
}

// A policy whose slider name has no definition: a continuous slider with no
// text, and the name reported once however many windows open on it.
TEST_F(PolicySliderTest, AMissingDefinitionIsContinuousSilentAndReportedOnce) {
  const std::string errors = maptest::SuiteGame::logs->Path() + "/debug/errors.txt";
  auto reports = [&errors] {
    const std::string log = testsupport::ReadFile(errors);
    int count = 0;
    const std::string text = "Slider definition missing";
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
  };
  const int before = reports();
  SIM_Policy bare;
  for (int k = 0; k < 2; ++k) {
    S slider(&bare, nullptr);
    slider.SetPosition(100.0f, 600.0f, 1100.0f, 900.0f);
    slider.Initialise();
    EXPECT_EQ(slider.PConfig, nullptr);
    EXPECT_NEAR(
        slider.ValueAtMouse(static_cast<float>(slider.Track.left) +
                            0.37f * static_cast<float>(slider.Track.right - slider.Track.left)),
        0.37f, 1e-3f);
    EXPECT_EQ(slider.Description(0.5f), "");
  }
  EXPECT_EQ(reports() - before, 1);
}

// --- The pledge marker --------------------------------------------------------------------

TEST_F(PolicySliderTest, ThePledgeMarkerIsRedOnTheWrongSideOfItsTarget) {
  const uint32_t before = 0xff123456;
  struct Case {
    int32_t type;
    float target;
    float position;
    uint32_t expected;
  } cases[] = {
      {SIM_ManifestoPledge::PLEDGE_LOWER, 0.4f, 0.6f, S::kPledgeMissed},
      {SIM_ManifestoPledge::PLEDGE_LOWER, 0.4f, 0.41f, S::kPledgeMissed},
      {SIM_ManifestoPledge::PLEDGE_LOWER, 0.4f, 0.4f, S::kPledgeKept},
      {SIM_ManifestoPledge::PLEDGE_LOWER, 0.4f, 0.2f, S::kPledgeKept},
      {SIM_ManifestoPledge::PLEDGE_RAISE, 0.6f, 0.4f, S::kPledgeMissed},
      {SIM_ManifestoPledge::PLEDGE_RAISE, 0.6f, 0.6f, S::kPledgeKept},
      {SIM_ManifestoPledge::PLEDGE_RAISE, 0.6f, 0.9f, S::kPledgeKept},
      {SIM_ManifestoPledge::PLEDGE_DONT_LOWER, 0.4f, 0.1f, before},
      {SIM_ManifestoPledge::PLEDGE_DONT_RAISE, 0.4f, 0.9f, before},
      {SIM_ManifestoPledge::PLEDGE_NONE, 0.4f, 0.9f, before},
  };
  for (const Case& c : cases)
    EXPECT_EQ(S::PledgeColour(c.type, c.target, c.position, before), c.expected)
        << c.type << " " << c.target << " " << c.position;
}

// A pledge on the policy keeps the pledge's room on the left, and the
// marker stands on the track at the pledge's target, with no pledge panel
// while the opener table has no entry for it.
TEST_F(PolicySliderTest, APledgeKeepsItsRoomAndPutsTheMarkerOnTheTarget) {
  SIM_ManifestoPledge pledge;
  pledge.SetType(SIM_ManifestoPledge::PLEDGE_LOWER);
  pledge.SetTargetValue(0.4f);
  SIM_ManifestoPledge* old = policy_->GetPledge();
  policy_->SetPledge(&pledge);
  Remake();
  EXPECT_TRUE(slider_->BHasPledge);
  EXPECT_EQ(slider_->Bar.left, 300);
  EXPECT_EQ(slider_->PPledgePanel, nullptr);
  EXPECT_NEAR(slider_->PledgeMarker.GetCenterX(), TrackX(0.4f), 0.5f);
  EXPECT_NEAR(slider_->PledgeMarker.GetCenterY(), 646.0f, 0.5f);
  slider_.reset();
  policy_->SetPledge(old);
}

// --- The panels it holds ---------------------------------------------------------------

// The money panel is made with the slider, the power panel only while
// political capital is in use; each stands in its room.
TEST_F(PolicySliderTest, ThePowerPanelComesWithTheCapitalOption) {
  struct Case {
    bool capital;
    bool power;
  } cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    game_->Settings().options["OPTIONS_POLITICAL_CAPITAL"] = c.capital ? 1.0f : 0.0f;
    const S::PanelMaker savedFinances = S::MakeFinances;
    const S::PanelMaker savedPower = S::MakePower;
    S::MakeFinances = [](SIM_Policy*, const GUI_PolicyDetails*) -> GUI_WindowBase* {
      return new GUI_WindowBase();
    };
    S::MakePower = [](SIM_Policy*, const GUI_PolicyDetails*) -> GUI_WindowBase* {
      return new GUI_WindowBase();
    };
    Remake();
    S::MakeFinances = savedFinances;
    S::MakePower = savedPower;
    game_->Settings().options.erase("OPTIONS_POLITICAL_CAPITAL");
    ASSERT_NE(slider_->PFinances, nullptr) << c.capital;
    const RECT& f = slider_->PFinances->Rect;
    EXPECT_EQ((std::vector<int32_t>{f.left, f.top, f.right, f.bottom}),
              (std::vector<int32_t>{120, 685, 840, 900}))
        << c.capital;
    EXPECT_EQ(slider_->PPower != nullptr, c.power) << c.capital;
    if (slider_->PPower) {
      const RECT& p = slider_->PPower->Rect;
      EXPECT_EQ((std::vector<int32_t>{p.left, p.top, p.right, p.bottom}),
                (std::vector<int32_t>{840, 800, 1090, 900}));
    }
    EXPECT_EQ(slider_->Children.size(), c.power ? 2u : 1u) << c.capital;
  }
}

// The pledge panel comes from the opener table's entry at the first layout
// and is only moved by later ones.
TEST_F(PolicySliderTest, ThePledgePanelIsAskedForOnceAndMovedAfter) {
  static int asked = 0;
  static uintptr_t value = 0;
  asked = 0;
  GUI_Host::SetOpener(GUI_Host::OPENER_PLEDGE,
                      [](uintptr_t v, int32_t, GUI_WindowBase* parent) -> GUI_WindowBase* {
                        ++asked;
                        value = v;
                        auto* panel = new GUI_WindowBase();
                        parent->AddChild(panel);
                        return panel;
                      });
  SIM_ManifestoPledge pledge;
  pledge.SetType(SIM_ManifestoPledge::PLEDGE_RAISE);
  pledge.SetTargetValue(0.7f);
  SIM_ManifestoPledge* old = policy_->GetPledge();
  policy_->SetPledge(&pledge);
  Remake();
  slider_->SetPosition(200.0f, 500.0f, 1300.0f, 800.0f);
  slider_->Resize();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(value, reinterpret_cast<uintptr_t>(&pledge));
  ASSERT_NE(slider_->PPledgePanel, nullptr);
  // Beside the money and power panels, one pledge panel however many layouts.
  EXPECT_EQ(std::count(slider_->Children.begin(), slider_->Children.end(), slider_->PPledgePanel),
            1);
  const RECT& r = slider_->PPledgePanel->Rect;
  EXPECT_EQ((std::vector<int32_t>{r.left, r.top, r.right, r.bottom}),
            (std::vector<int32_t>{220, 510, 380, 790}));
  slider_.reset();
  policy_->SetPledge(old);
  GUI_Host::SetOpener(GUI_Host::OPENER_PLEDGE, nullptr);
}

}  // namespace
