// The event dialog without a window, on the default game: which grudges of
// a script become rows, how a row writes and colours its value, which icon
// it shows, how tall the dialog grows with its text, how the description is
// filled and cut, and what a row's click does to the dialog and the
// screen transition.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "GUI_Event.h"
#include "GUI_EventEffect.h"
#include "GUI_Game.h"
#include "GUI_Host.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "SIM_Event.h"
#include "SIM_FinanceManager.h"
#include "SIM_Neuron.h"
#include "SIM_VoterType.h"
#include "TestSupport.h"

namespace {

using E = GUI_Event;
using R = GUI_EventEffect;
using N = SIM_Neuron;

// A grudge on the event itself, an instruction of another kind, a target
// that names nothing, a value that is no number, and three real rows.
const char kFixtureEvent[] =
    "[config]\n"
    "Name = FixtureFlood\n"
    "GUIName = The river rises\n"
    "Description = The flood came while the rating stood at <CREDITRATING>.\n"
    "OnImplement = CreateGrudge(\"Flood\",\"flood_a\",\"Wealthy\",0.25,0.8);"
    "SpendAdjusted(10);"
    "CreateGrudge(\"Flood\",\"flood_self\",\"FixtureFlood\",0.5,0.8);"
    "CreateGrudge(\"Flood\",\"flood_none\",\"NoSuchGroupAtAll\",0.1,0.8);"
    "CreateGrudge(\"Flood\",\"flood_b\",\"Traders\",-0.1,0.8);"
    "CreateGrudge(\"Flood\",\"flood_c\",\"Wealthy\",abc,0.8);"
    "CreateGrudge(\"Flood\",\"flood_d\",\"_global_socialism\",0,0.8)\n";

// Each case gets its own fixture object, so dir_ is a new directory and event_ is parsed anew from
// flood.txt, while the game is started once and shared by the suite. A case that changes the
// game's state is therefore seen by the cases after it, but one that changes the event is not.
class EventDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    maptest::SuiteGame::Start();
    // Kept so that SetUp can stop a case with a failed assertion when the game did not start,
    // before anything reads the game's managers.
    started_ = maptest::SuiteGame::started;
  }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }
  void SetUp() override {
    ASSERT_TRUE(started_);
    // The result is not needed: TearDown releases the manager after each case, so it is asked for
    // again before a dialog is made.
    GUI_GetWindowManager();
    ASSERT_TRUE(testsupport::WriteFile(dir_ / "flood.txt", kFixtureEvent));
    event_ = std::make_unique<SIM_Event>();
    event_->Initialise(dir_ / "flood.txt");
  }
  void TearDown() override {
    // Released while event_ still exists, because a dialog that a case left open was built from
    // that event.
    GUI_GetWindowManager()->Release();
    GUI_Host::ClearOpeners();
    event_.reset();
  }

  testsupport::TempDir dir_;
  std::unique_ptr<SIM_Event> event_;
  static inline bool started_ = false;
};

// The target is the third argument of CreateGrudge and the value the fourth; "Self" stands for the
// event's own name. Names are not looked up at this stage: Zeta and Alpha are kept although they
// name nothing in a game.
TEST(EventEffectsOf, KeepsOtherTargetsInOrderAndSkipsWhatGivesNoRow) {
  struct Case {
    const char* what;
    const char* script;
    std::vector<std::string> targets;
    // Runs parallel to targets, matched by index. Only the size of targets is asserted below, so a
    // new case must give both lists the same length or the loop reads past the end of this one.
    std::vector<float> values;
  } const cases[] = {
      {"empty script", "", {}, {}},
      {"order kept, other commands ignored",
       "CreateGrudge(a,g1,Zeta,0.5,1);SpendAdjusted(3);CreateGrudge(a,g2,Alpha,-2,1)",
       {"Zeta", "Alpha"},
       {0.5f, -2.0f}},
      {"the event itself gets no row",
       "CreateGrudge(a,g1,Self,1,1);CreateGrudge(a,g2,Other,1,1)",
       {"Other"},
       {1.0f}},
      {"a value that is no number gives no row",
       "CreateGrudge(a,g1,One,abc,1);CreateGrudge(a,g2,Two,.5,1)",
       {"Two"},
       {0.5f}},
      {"quoted arguments and a final separator",
       "CreateGrudge(\"a\",\"g\",\"Quoted\",0.125,1);",
       {"Quoted"},
       {0.125f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<E::Effect> effects = E::EffectsOf(c.script, "Self");
    ASSERT_EQ(effects.size(), c.targets.size());
    for (size_t i = 0; i < effects.size(); ++i) {
      EXPECT_EQ(effects[i].target, c.targets[i]);
      EXPECT_FLOAT_EQ(effects[i].value, c.values[i]);
    }
  }
}

// Sign and colour follow the value as rounded to two decimals, not the raw number: 0.004 is above
// zero but is written "0.00", so it takes the even colour and no plus sign. Negative zero and NaN
// end up the same way.
TEST(EventEffectRow, WritesAndColoursTheValue) {
  struct Case {
    float value;
    const char* text;
    uint32_t colour;
  } const cases[] = {
      {0.25f, "+0.25", R::kGainColour}, {-0.1f, "-0.10", R::kLossColour},
      {0.0f, "0.00", R::kEvenColour},   {-0.0f, "0.00", R::kEvenColour},
      {0.004f, "0.00", R::kEvenColour}, {-0.004f, "0.00", R::kEvenColour},
      {1.5f, "+1.50", R::kGainColour},  {std::nanf(""), "0.00", R::kEvenColour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(R::ValueText(c.value), c.text);
    EXPECT_EQ(R::ValueColour(c.value), c.colour);
  }
}

// The type alone does not decide: the two _global_ neurons are NEURON_PLAIN and get the membership
// icon by their names, while the group_ rows get theirs by type. An empty string means no icon.
TEST(EventEffectRow, ChoosesTheIconByTargetKind) {
  struct Case {
    const char* name;
    int32_t type;
    std::string icon;
  } const cases[] = {
      {"group_freq", N::NEURON_VOTERTYPE_FREQ, R::kMembershipIcon},
      {"_global_socialism", N::NEURON_PLAIN, R::kMembershipIcon},
      {"_global_liberalism", N::NEURON_PLAIN, R::kMembershipIcon},
      {"group_income", N::NEURON_VOTERTYPE_INCOME, R::kIncomeIcon},
      {"a_statistic", N::NEURON_SIMVALUE, ""},
      {"a_group", N::NEURON_VOTERTYPE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    N neuron;
    neuron.SetName(c.name);
    neuron.SetType(c.type);
    EXPECT_EQ(R::IconFor(neuron), c.icon);
  }
}

// With the default margins the height is the text plus 24 px a row plus 102, but never under 327.
// For 3 rows, 153 + 72 + 102 = 327 just reaches the minimum, so 154 px of text is the first to add
// a pixel. With no rows, 300 + 102 = 402.
TEST(EventDialogSize, HeightFollowsTheTextPastThePicture) {
  struct Case {
    float text;
    size_t rows;
    int32_t height;
  } const cases[] = {
      {0.0f, 3, 327},   {100.0f, 3, 327}, {153.0f, 3, 327}, {154.0f, 3, 328},
      {200.0f, 3, 374}, {153.0f, 4, 351}, {0.0f, 0, 327},   {300.0f, 0, 402},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " px, " << c.rows << " rows");
    EXPECT_EQ(E::HeightFor(E::kTopMargin, E::kBottomMargin, c.text, c.rows), c.height);
  }
  EXPECT_FLOAT_EQ(E::TextWidthFor(E::kSideMargin), 448.0f);
}

TEST(EventDialogText, FillsTheRatingAndCutsAtACharacterBoundary) {
  EXPECT_EQ(E::TextFor("<CREDITRATING> then <CREDITRATING>.", "AA"), "AA then AA.");
  EXPECT_EQ(E::TextFor("no token", "AA"), "no token");
  // A rating that holds the token is put in once, not again and again.
  EXPECT_EQ(E::TextFor("x<CREDITRATING>", "<CREDITRATING>"), "x<CREDITRATING>");

  // 2046 bytes, then a two-byte character that would end past the limit.
  const std::string head(2046, 'a');
  // The text is limited to 2047 bytes. 2046 + 2 = 2048 is one too many, so both bytes of the
  // character go, not just the second. The hex escape ends at the "t" of "tail"; a following word
  // that began with a to f would be read as part of it.
  const std::string cut = E::TextFor(head + "\xc3\xa9tail", "");
  EXPECT_EQ(cut, head);
  // With one byte less in front, 2045 + 2 = 2047 fits exactly: the character stays whole and only
  // the tail is lost.
  const std::string fits = E::TextFor(std::string(2045, 'a') + "\xc3\xa9tail", "");
  EXPECT_EQ(fits.size(), 2047u);
  EXPECT_EQ(fits.substr(2045), "\xc3\xa9");
}

// Of the script's six grudges three become rows. The event itself and the value "abc" are dropped
// by EffectsOf; NoSuchGroupAtAll passes it and is dropped only when the dialog looks for the
// target.
TEST_F(EventDialogTest, BuildsRowsForTheNamedItemsInScriptOrder) {
  E::Create(event_.get());
  E* dialog = E::PTheWindow;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Title, "The river rises");
  EXPECT_EQ(dialog->SoundHandle, -1);
  // Read from the running game, so the expected text holds whatever rating the default game starts
  // with.
  const std::string rating = SIM_GetFinanceManager()->GetCreditRatingName();
  EXPECT_EQ(dialog->Text, "The flood came while the rating stood at " + rating + ".");

  struct Row {
    const char* target;
    const char* text;
    uint32_t colour;
    std::string icon;
  } const rows[] = {
      {"Wealthy", "+0.25", R::kGainColour, ""},
      {"Traders", "-0.10", R::kLossColour, ""},
      {"_global_socialism", "0.00", R::kEvenColour, R::kMembershipIcon},
  };
  ASSERT_EQ(dialog->Effects.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].target);
    const R* row = dialog->Effects[i];
    ASSERT_NE(row->PTarget, nullptr);
    EXPECT_EQ(row->PTarget->GetName(), rows[i].target);
    EXPECT_EQ(row->ValueString, rows[i].text);
    EXPECT_EQ(row->ValueColourWord, rows[i].colour);
    // Only the presence of an icon is compared; which picture belongs to which target is checked
    // in ChoosesTheIconByTargetKind.
    EXPECT_EQ(row->BIcon, !rows[i].icon.empty());
    EXPECT_EQ(row->PParent, dialog);
  }
}

TEST_F(EventDialogTest, LaysTheRowsOutUnderTheTextRightOfThePicture) {
  E::Create(event_.get());
  E* dialog = E::PTheWindow;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Width, E::kWidth);
  EXPECT_EQ(dialog->Height, E::HeightFor(dialog->TopMargin, dialog->BottomMargin,
                                         dialog->TextHeight, dialog->Effects.size()));
  const RECT& client = dialog->ClientRect;
  EXPECT_FLOAT_EQ(dialog->FirstRowY, static_cast<float>(client.top) + dialog->TextHeight + 35.0f);
  for (size_t i = 0; i < dialog->Effects.size(); ++i) {
    SCOPED_TRACE(i);
    const RECT& r = dialog->Effects[i]->Rect;
    // Rows repeat every 24 px and are about 22 px high, leaving a pixel free above and below.
    // FirstRowY can carry a fraction from the text height, and the 1 px tolerance below absorbs
    // the rounding.
    const int32_t top = static_cast<int32_t>(dialog->FirstRowY) + 24 * static_cast<int32_t>(i);
    EXPECT_EQ(r.left, client.left + 220);
    EXPECT_EQ(r.right, client.right);
    EXPECT_NEAR(r.top, top + 1, 1);
    EXPECT_NEAR(r.bottom, top + 23, 1);
  }
}

TEST_F(EventDialogTest, CreateLeavesOneDialogAndDeletesTheOldOneLate) {
  E::Create(event_.get());
  E* first = E::PTheWindow;
  ASSERT_NE(first, nullptr);
  // Taken before the second Create, since the first dialog must not be read afterwards. The serial
  // is compared, not the pointer, because a new dialog could be given the address of a deleted
  // one.
  const uint64_t serial = first->Serial;
  E::Create(event_.get());
  ASSERT_NE(E::PTheWindow, nullptr);
  EXPECT_NE(E::PTheWindow->Serial, serial);
  // Deleting the old dialog now must not clear PTheWindow, which already points at its successor,
  // nor touch the successor's rows.
  GUI_GetWindowManager()->PruneDeadWindows();
  ASSERT_NE(E::PTheWindow, nullptr);
  EXPECT_EQ(E::PTheWindow->Effects.size(), 3u);
  E::Create(nullptr);
  EXPECT_EQ(E::PTheWindow, nullptr);
}

// What the details saw of the transition when they were asked for.
struct DetailsSeen {
  static inline std::vector<std::string> opened;
  static inline std::vector<bool> held;
  static GUI_WindowBase* Record(const std::string& what) {
    opened.push_back(what);
    // Sampled during the call, because the hold is over again by the time CheckClick returns.
    held.push_back(GUI_GetTransition()->BHold);
    return nullptr;
  }
};

// The click goes from the row to the details opener, through GUI_Game::OpenDetails, to the voter
// group opener, where a recorder stands in place of a window. The transition must be held for that
// whole path and let go after it.
TEST_F(EventDialogTest, ARowClickClosesTheDialogAndOpensTheDetailsWhileHeld) {
  struct Case {
    size_t row;
    const char* opened;
  } const cases[] = {
      {0, "votergroup:Wealthy/0"},
      // No gain on socialism: the other side's members.
      {2, "votergroup:Capitalist/1"},
  };
  GUI_Host::ClearOpeners();
  // The row asks the details entry, as every effect row does; the map's
  // entry picks the window.
  GUI_Host::SetOpener(GUI_Host::OPENER_DETAILS, GUI_Game::OpenDetails);
  GUI_Host::SetOpener(GUI_Host::OPENER_VOTERGROUP, [](uintptr_t value, int32_t tab,
                                                      GUI_WindowBase*) {
    // The opener's value is a plain integer; the cast back is valid because this entry is given a
    // pointer to a voter type.
    return DetailsSeen::Record("votergroup:" + reinterpret_cast<SIM_VoterType*>(value)->GetName() +
                               "/" + std::to_string(tab));
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    DetailsSeen::opened.clear();
    DetailsSeen::held.clear();
    E::Create(event_.get());
    E* dialog = E::PTheWindow;
    ASSERT_NE(dialog, nullptr);
    R* row = dialog->Effects[c.row];
    const float x = static_cast<float>(row->Rect.left + 5);
    const float y = static_cast<float>(row->Rect.top + 5);
    // A point 5 px left of the row misses it: the click is refused and the dialog stays open.
    EXPECT_FALSE(row->CheckClick(static_cast<float>(row->Rect.left - 5), y));
    ASSERT_NE(E::PTheWindow, nullptr);
    // This closes the dialog that owns the row, so neither dialog nor row is used after it.
    EXPECT_TRUE(row->CheckClick(x, y));
    EXPECT_EQ(E::PTheWindow, nullptr);
    EXPECT_EQ(DetailsSeen::opened, std::vector<std::string>{c.opened});
    EXPECT_EQ(DetailsSeen::held, std::vector<bool>{true});
    EXPECT_FALSE(GUI_GetTransition()->BHold);
    // Lets the closed dialog go before the next case creates its own.
    GUI_GetWindowManager()->PruneDeadWindows();
  }
}

// Row 1 is Traders, a real group; it has no details here only because the openers were cleared.
// The hold must still be released, or the transition would stay held with nothing opened.
TEST_F(EventDialogTest, ARowWhoseTargetHasNoDetailsStillClosesTheDialog) {
  GUI_Host::ClearOpeners();
  E::Create(event_.get());
  E* dialog = E::PTheWindow;
  ASSERT_NE(dialog, nullptr);
  R* row = dialog->Effects[1];
  EXPECT_TRUE(row->CheckClick(static_cast<float>(row->Rect.left + 5),
                              static_cast<float>(row->Rect.top + 5)));
  EXPECT_EQ(E::PTheWindow, nullptr);
  EXPECT_FALSE(GUI_GetTransition()->BHold);
}

}  // namespace
