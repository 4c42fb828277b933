// Check boxes, their groups, icon-text buttons and chart keys on a real
// window, clicked as a player clicks them; the chart key's bar grows on a
// stepped clock and is read back in pixels. A picture of them goes to
// screens/gui-checks.png.
#include <algorithm>
#include <string>
#include <vector>

#include "GUI_ChartKey.h"
#include "GUI_CheckBoxGroup.h"
#include "GUI_CheckButton.h"
#include "GUI_Host.h"
#include "GUI_IconTextButton.h"
#include "GUI_PieSegment.h"
#include "GUI_WindowManager.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_Situation.h"
#include "Utils.h"
#include "WidgetTestSupport.h"

using gltest::Pixel;
using guitest::TestWindow;

namespace {

std::vector<std::string> gSeen;
// A callback receives only its uintptr_t value, not the button, so OnCheck reads the tick through
// this pointer. A test that passes OnCheck must set it before the first click, since OnCheck does
// not test for null.
GUI_CheckButton* gButton = nullptr;
void OnCheck(uintptr_t value) {
  gSeen.push_back(std::to_string(value) + (gButton->Ticked ? ":ticked" : ":clear"));
}

bool Playing(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// What a chart key asked the table of openers to open.
std::vector<std::string> gOpened;
// An opener's value is a plain integer. Here it carries a SIM_Policy pointer, so this recorder may
// only be registered under the policy entry; under another entry the cast would read the wrong
// type. Returning null stands for no window opened.
GUI_WindowBase* RecordPolicy(uintptr_t value, int32_t tab, GUI_WindowBase*) {
  gOpened.push_back("policy:" + reinterpret_cast<SIM_Policy*>(value)->GetName() + " tab" +
                    std::to_string(tab));
  return nullptr;
}
GUI_WindowBase* RecordSituation(uintptr_t value, int32_t, GUI_WindowBase*) {
  gOpened.push_back("situation:" + reinterpret_cast<SIM_Situation*>(value)->GetName());
  return nullptr;
}
// The value is logged as a number and not cast to a pointer, because the debt's click passes 0
// here along with the tab.
GUI_WindowBase* RecordFinance(uintptr_t value, int32_t tab, GUI_WindowBase*) {
  gOpened.push_back("finance:" + std::to_string(value) + " tab" + std::to_string(tab));
  return nullptr;
}
// Logs neither value nor tab, since under an arbitrary entry the value's meaning is not known.
GUI_WindowBase* RecordOther(uintptr_t, int32_t, GUI_WindowBase*) {
  gOpened.push_back("other");
  return nullptr;
}

class ChecksTest : public widgettest::WidgetTest {
 protected:
  // The base SetUp can end on a failed ASSERT, which returns from that function alone, hence the
  // check before going on. The log and the opener table are static and outlive the fixture, so
  // both are emptied to keep one test's entries out of the next.
  void SetUp() override {
    WidgetTest::SetUp();
    if (HasFatalFailure()) return;
    gSeen.clear();
    GUI_Host::ClearOpeners();
    // Loaded as the frame loads them, before the widgets ask.
    for (const char* name :
         {"chartkey.dds", "ui_policy_apply_button.dds", "ui_policy_apply_button_h.dds"})
      Keep(name);
  }
  void TearDown() override {
    // Recorders set by a test would otherwise stay in the table for whichever test runs next.
    GUI_Host::ClearOpeners();
    WidgetTest::TearDown();
  }
};

}  // namespace

// The box flips before the click runs, so the callback sees the new state;
// the label takes no clicks.
TEST_F(ChecksTest, OnlyTheBoxFlipsTheTick) {
  auto* check = gButton = new GUI_CheckButton("Show the tutorial", OnCheck, 7);
  EXPECT_EQ(check->ShownLabel, "") << "no label before it is placed";
  check->SetPosition(100.0f, 100.0f, 400.0f, 142.0f);
  panel_->AddButton(check);
  EXPECT_EQ(check->ShownLabel, "Show the tutorial");
  // clang-format off
  const struct { const char* what; int32_t x, y; bool ticked; std::vector<std::string> seen; } kCases[] = {
    {"the label",             250, 120, false, {}},
    {"the box",               137, 121, true,  {"7:ticked"}},
    {"beside the box",        119, 121, true,  {"7:ticked"}},
    {"the box again",         130, 110, false, {"7:ticked", "7:clear"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // The rows depend on their order: neither the tick nor gSeen is reset between them, so each
    // row lists every callback so far. The click at x 119 misses, and the row therefore still
    // expects the tick and the single entry left by the click at x 137.
    SCOPED_TRACE(c.what);
    PointAt(c.x, c.y);
    guidrive::Click();
    EXPECT_EQ(check->Ticked, c.ticked);
    EXPECT_EQ(gSeen, c.seen);
  }
  // The label's frame covers (left + 59, top + 5) to (right, bottom - 5).
  EXPECT_EQ(check->LabelFrame.FrameRect.left, 159);
  EXPECT_EQ(check->LabelFrame.FrameRect.top, 105);
  EXPECT_EQ(check->LabelFrame.FrameRect.right, 400);
  EXPECT_EQ(check->LabelFrame.FrameRect.bottom, 137);
}

// A label too long for its area ends in dots; one too long for the shown
// buffer is cut between characters, not inside one.
TEST_F(ChecksTest, LabelsAreCutAtTheirRoomAndBetweenCharacters) {
  GUI_CheckButton check("", nullptr, 0);
  check.SetRawText("Allow the opposition to table motions of no confidence");
  check.SetPosition(100.0f, 100.0f, 260.0f, 142.0f);
  const std::string& shown = check.ShownLabel;
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  check.SetPosition(0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(check.ShownLabel, shown) << "an empty rectangle changes nothing";

  // Each é takes two bytes, so the label is 200 bytes long. The 8000 pixel width below leaves it
  // ample room, which makes the buffer the only limit: 126 bytes are 63 whole characters.
  std::string long_label;
  for (int i = 0; i < 100; ++i) long_label += "é";
  check.SetRawText(long_label.c_str());
  check.SetPosition(0.0f, 0.0f, 8000.0f, 42.0f);
  EXPECT_EQ(check.ShownLabel.size(), 126u);
  EXPECT_EQ(Utf8CutBytes(check.ShownLabel, 126), 126u);
}

TEST_F(ChecksTest, AGroupTicksOneChoiceWithTheHeavyClick) {
  const guitest::SoundClockStopped soundClock;
  auto* group = new GUI_CheckBoxGroup("Term limit");
  for (int32_t value : {2, 3, 4, 5, -1}) group->AddOption(value);
  panel_->AddChild(group);
  group->SetPosition(100.0f, 100.0f, 900.0f, 190.0f);
  group->Resize();
  std::vector<std::string> labels;
  for (GUI_CheckButton* choice : group->Choices) labels.push_back(choice->LabelText);
  EXPECT_EQ(labels,
            (std::vector<std::string>{"2", "3", "4", "5", GTranslation::GetString("NOLIMIT")}));
  // One character per choice in the order added, so a single comparison shows both which choice is
  // ticked and that no other is.
  auto ticks = [&] {
    std::string marks;
    for (GUI_CheckButton* choice : group->Choices) marks += choice->Ticked ? 'x' : '.';
    return marks;
  };
  group->SetValue(3);
  EXPECT_EQ(ticks(), ".x...");
  guidrive::Frame();
  const RECT& last = group->Choices[4]->Rect;
  // The same offset from the corner as the click on the box at (137, 121) in the test above, whose
  // button starts at (100, 100).
  PointAt(last.left + 37, last.top + 21);
  guidrive::Click();
  EXPECT_EQ(ticks(), "....x");
  EXPECT_EQ(group->Value, -1);
  // Checked before the second click, so the sound cannot have come from that one.
  EXPECT_TRUE(Playing(PlayingSounds(), "vq_heavy_click.ogg"));
  guidrive::Click();
  EXPECT_EQ(ticks(), "....x") << "the ticked choice stays ticked";
  // No choice stands for 7, so every tick goes, yet the group still keeps the value it was given.
  group->SetValue(7);
  EXPECT_EQ(ticks(), ".....");
  EXPECT_EQ(group->Value, 7);
}

// A translation longer than a choice's label holds is cut between
// characters.
TEST_F(ChecksTest, AGroupLabelIsCutBetweenCharacters) {
  // Twenty two-byte characters make 40 bytes; the 30 expected below are 15 whole ones.
  std::string nolimit;
  for (int i = 0; i < 20; ++i) nolimit += "ü";
  ASSERT_TRUE(testsupport::WriteFile(install_ / "data/strings.ini",
                                     "[strings]\nNOLIMIT=" + nolimit + "\n"));
  // The order matters: the file is written first, then the loaded strings are dropped, and only
  // then is the option added, so its label is looked up in the new file.
  GTranslation::Close();
  GUI_CheckBoxGroup group("Term limit");
  group.AddOption(-1);
  EXPECT_EQ(group.Choices[0]->LabelText, nolimit.substr(0, 30));
}

// The bar grows to its fraction over half a second from the first Draw;
// hovering lightens the row and darkens the bar.
TEST_F(ChecksTest, AChartKeysBarGrowsOverHalfASecond) {
  GUI_PieSegment segment;
  segment.SegmentColour = {200, 40, 40, 255};
  auto* key = new GUI_ChartKey(&segment, 0.0f, 0.5f);
  key->SetPosition(64.0f, 300.0f, 400.0f, 322.0f);
  panel_->AddButton(key);
  key->Initialise();
  EXPECT_EQ(key->AmountText, "");
  key->ReAnimate();
  // This second passes before anything is drawn and must not count. The frame made by PointAt is
  // the first Draw and starts the growth, which is why the 0 ms step still expects no bar.
  clock_.AdvanceMs(1000.0);
  PointAt(900, 700);
  // The row begins 36 pixels inside the key's left edge at 64 and ends at its right edge, 400. A
  // fraction of 0.5 therefore fills 150 of its 300 pixels, and half of that, 75, after 250 ms.
  EXPECT_EQ(key->Row.left, 100);
  EXPECT_EQ(key->Row.right - key->Row.left, 300);
  // Measures the bar on screen by walking right from the row's start, at half the key's height,
  // until red reaches 200. The bar is drawn darker than that and the bare row is not.
  auto barEnd = [&] {
    int32_t x = key->Row.left;
    while (x < key->Row.right && At(x, 311).r < 200) ++x;
    return x - key->Row.left;
  };
  // clang-format off
  const struct { double ms; int32_t bar; } kSteps[] = {{0.0, 0}, {250.0, 75}, {250.0, 150}, {400.0, 150}};
  // clang-format on
  for (const auto& s : kSteps) {
    SCOPED_TRACE(s.ms);
    clock_.AdvanceMs(s.ms);
    guidrive::Frame();
    EXPECT_EQ(barEnd(), s.bar);
  }
  // The full bar covers x 100 to 250, so 150 lies on it and 300 on the bare row. Both are read
  // before the pointer moves onto the key.
  const Pixel plainBar = At(150, 311), plainRow = At(300, 311);
  PointAt(300, 311);
  EXPECT_LT(At(150, 311).r, plainBar.r) << "the bar darkens";
  EXPECT_GT(At(300, 311).r, plainRow.r) << "the row brightens";
}

// Every entry has a recorder, so a click that reached the wrong one shows.
TEST_F(ChecksTest, AChartKeyOpensWhatItsNeuronStandsFor) {
  const guitest::SoundClockStopped soundClock;
  for (int32_t i = 0; i < GUI_Host::kOpenerCount; ++i)
    GUI_Host::SetOpener(static_cast<GUI_Host::OPENER>(i), RecordOther);
  // These three must follow the loop, which would otherwise overwrite them with RecordOther.
  GUI_Host::SetOpener(GUI_Host::OPENER_POLICY, RecordPolicy);
  GUI_Host::SetOpener(GUI_Host::OPENER_SITUATION, RecordSituation);
  GUI_Host::SetOpener(GUI_Host::OPENER_FINANCE, RecordFinance);
  SIM_Policy policy;
  SIM_Situation situation;
  SIM_Neuron debt, statistic;
  policy.SetName("Income Tax");
  situation.SetName("Crime Wave");
  // Both plain neurons have the same type, so the name alone sends this one to the finance window
  // while the other opens nothing.
  debt.SetName("_effectivedebt_");
  statistic.SetName("Unemployment");
  // clang-format off
  const struct { const char* what; SIM_Neuron* neuron; std::vector<std::string> opened; bool sound; } kCases[] = {
    {"a policy",                &policy,    {"policy:Income Tax tab0"}, true },
    {"a situation",             &situation, {"situation:Crime Wave"},   true },
    {"the debt: the chart tab", &debt,      {"finance:0 tab2"},         true },
    {"a statistic only clicks", &statistic, {},                         true },
    {"no neuron: nothing",      nullptr,    {},                         false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    gOpened.clear();
    // Declared before the key, so it is destroyed after it and the key's pointer stays valid.
    GUI_PieSegment segment;
    segment.PNeuron = c.neuron;
    GUI_ChartKey key(&segment, 0.0f, 0.0f);
    // Sounds from earlier rows may still be playing, so the click is judged by a rise in the
    // count, not by the list being non-empty.
    const size_t before = GUI_GetSounds()->GetPlayingSounds().size();
    key.Click();
    EXPECT_EQ(gOpened, c.opened);
    EXPECT_EQ(GUI_GetSounds()->GetPlayingSounds().size() > before, c.sound);
  }
}

// With the table empty a click opens nothing and only the debug log hears
// of it, once per entry.
TEST_F(ChecksTest, AChartKeyOnAnEmptyEntryOpensNothing) {
  SIM_Policy policy;
  policy.SetName("Income Tax");
  GUI_PieSegment segment;
  segment.PNeuron = &policy;
  GUI_ChartKey key(&segment, 0.0f, 0.0f);
  // SetUp left the table empty and nothing is registered here. The second click meets the same
  // entry, so a count of 1 shows that it adds no line.
  key.Click();
  key.Click();
  EXPECT_EQ(CountDebugLines("No window opens for POLICY yet"), 1);
  EXPECT_EQ(GUI_GetWindowManager()->Windows.size(), 1u) << "only the test's own panel";
}

TEST_F(ChecksTest, AChartKeyWithoutASegmentDrawsNothing) {
  auto* key = new GUI_ChartKey(nullptr, 10.0f, 0.5f);
  // Read straight after construction, so the report comes from the constructor. The key is then
  // placed, initialised, drawn and clicked like any other, which must work without a segment.
  EXPECT_NE(ErrorLog().find("psegment"), std::string::npos) << ErrorLog();
  key->SetPosition(64.0f, 300.0f, 400.0f, 322.0f);
  panel_->AddButton(key);
  key->Initialise();
  PointAt(200, 311);
  guidrive::Click();
  // The point lies inside the key's rectangle, so anything the key drew there would replace this
  // background grey.
  EXPECT_EQ(At(200, 311), (Pixel{240, 240, 240, 255}));
}

// The hover icon under the pointer, a faint icon when disabled, and the
// whole label however long.
TEST_F(ChecksTest, AnIconTextButtonsIconFollowsItsState) {
  auto* button =
      new GUI_IconTextButton("Apply the new rate of income tax", "ui_policy_apply_button.dds",
                             "ui_policy_apply_button_h.dds", nullptr, 0);
  button->SetPosition(100.0f, 400.0f, 260.0f, 450.0f);
  panel_->AddButton(button);
  // Samples every second pixel of the icon's area, 19 by 19, because the two pictures may differ
  // in only part of it.
  auto icon = [&] {
    std::vector<Pixel> pixels;
    for (int32_t y = 406; y < 444; y += 2)
      for (int32_t x = 107; x < 145; x += 2) pixels.push_back(At(x, y));
    return pixels;
  };
  PointAt(900, 700);
  const std::vector<Pixel> plain = icon();
  // This point is on the button but outside the sampled area, so the icon changes for a pointer
  // anywhere on the button, not just on the icon.
  PointAt(200, 425);
  EXPECT_EQ(button->HoverState, 1);
  EXPECT_FALSE(icon() == plain) << "the hover icon";
  button->BEnabled = false;
  PointAt(900, 700);
  // White leaves the picture's colours alone; the top byte, 0x40 or 64 of 255, draws it at about a
  // quarter of its strength.
  EXPECT_EQ(button->Icon.Verts[0].colour, 0x40ffffffu);
  // The label is too long for a button 160 pixels wide, so after Resize the shown text ends in
  // dots.
  button->Resize();
  EXPECT_EQ(button->ShownText.substr(button->ShownText.size() - 3), "...");
}

TEST_F(ChecksTest, PictureOfTheChecks) {
  auto* check = new GUI_CheckButton("", nullptr, 0);
  check->SetRawText("Show tutorial hints");
  check->SetPosition(40.0f, 40.0f, 340.0f, 82.0f);
  check->Ticked = true;
  panel_->AddButton(check);
  auto* plain = new GUI_CheckButton("", nullptr, 0);
  plain->SetRawText("Autosave every turn, and keep the last five saved games of the term");
  plain->SetPosition(40.0f, 90.0f, 340.0f, 132.0f);
  panel_->AddButton(plain);
  auto* group = new GUI_CheckBoxGroup("Term length");
  for (int32_t value : {3, 4, 5}) group->AddOption(value);
  panel_->AddChild(group);
  group->SetPosition(400.0f, 40.0f, 900.0f, 130.0f);
  group->Resize();
  group->SetValue(4);
  auto* apply = new GUI_IconTextButton("Apply", "ui_policy_apply_button.dds",
                                       "ui_policy_apply_button_h.dds", nullptr, 0);
  apply->SetPosition(40.0f, 180.0f, 240.0f, 230.0f);
  panel_->AddButton(apply);
  const char* names[] = {"Health", "Education", "Defence", "Debt interest"};
  const LibColor colours[] = {
      {220, 60, 60, 255}, {60, 140, 220, 255}, {90, 170, 80, 255}, {200, 160, 40, 255}};
  const float shares[] = {0.4f, 0.3f, 0.2f, 0.1f};
  // Static because the keys are given the addresses of these segments and stay on the panel after
  // the test body returns.
  static GUI_PieSegment segments[4];
  for (int i = 0; i < 4; ++i) {
    segments[i].SegmentName = names[i];
    segments[i].SegmentColour = colours[i];
    segments[i].Share = shares[i];
    // Doubling turns the shares into fractions from 0.8 down to 0.2, so the longest bar still fits
    // its row.
    auto* key = new GUI_ChartKey(&segments[i], 0.0f, shares[i] * 2.0f);
    key->SetPosition(400.0f, 200.0f + 22.0f * i, 800.0f, 222.0f + 22.0f * i);
    panel_->AddButton(key);
    key->Initialise();
    key->ReAnimate();
  }
  // This frame starts the bars growing. The 600 ms that follow exceed their half second, so the
  // frame made by PointAt shows them at full length; without this one they would be saved empty.
  // The pointer at y 250 falls on the third key, which spans 244 to 266, and so appears hovered.
  guidrive::Frame();
  clock_.AdvanceMs(600.0);
  PointAt(500, 250);
  EXPECT_TRUE(SaveScreen("gui-checks"));
}
