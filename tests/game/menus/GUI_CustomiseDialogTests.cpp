// The customise dialog without a window: what it shows for a mission (the
// term boxes ticked, the sliders' percentages, the options the mission
// switches on), what Play writes into the game (the term in turns, the
// limit, the options that stay on whether ticked or not, the party names as
// typed or the shuffled defaults, "<" and ">" refused), the shuffle drawing
// only from the interface table, the way back, and on the shipped content a
// real Play whose choices are all in the mission options at the switch to
// the loading screen, before the job starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GDebugEngine.h"
#include "GRandom.h"
#include "GUI_ButtonTypes.h"
#include "GUI_CheckBoxGroup.h"
#include "GUI_CheckButton.h"
#include "GUI_CustomiseDialog.h"
#include "GUI_DropDownList.h"
#include "GUI_OptionsSlider.h"
#include "GUI_TextEditWindow.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "RecordingPresenter.h"
#include "SIM_ElectionManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

using D = GUI_CustomiseDialog;

const char kFourNames[] =
    "// Four names.\n"
    "[names]\n"
    "Alder Party\n"
    "Birch League\n"
    "Cedar Union\n"
    "Damson Front\n";

// What a mission file sets that the dialog reads.
struct MissionFile {
  int32_t termLength, maxTerms;
  float apathy;
  std::vector<std::string> options;
};

// The names typed into a field: its text emptied, then each byte as the
// keyboard sends it, the caret at the end (where a window's text engine
// moves it after each character).
void Type(GUI_DropDownList* list, const std::string& text) {
  GUI_TextEditWindow* field = list->PTextEdit;
  field->Text.clear();
  for (char c : text) {
    field->CaretIndex = static_cast<int32_t>(field->Text.size());
    field->CaretTrailing = 0;
    field->HandleCharacter(c);
  }
}

// A box of a group clicked as the player clicks it.
void Choose(GUI_CheckBoxGroup* group, int32_t value) {
  for (GUI_CheckButton* choice : group->Choices) {
    if (static_cast<int32_t>(static_cast<intptr_t>(choice->Value)) != value) continue;
    ASSERT_TRUE(group->CheckClick(choice->Box.GetCenterX(), choice->Box.GetCenterY()));
    return;
  }
  FAIL() << "no box for " << value;
}

void Toggle(GUI_CheckButton* box) {
  ASSERT_TRUE(box->CheckClick(box->Box.GetCenterX(), box->Box.GetCenterY()));
}

// The values of the group's ticked boxes.
std::vector<int32_t> Ticked(const GUI_CheckBoxGroup* group) {
  std::vector<int32_t> ticked;
  for (const GUI_CheckButton* choice : group->Choices)
    if (choice->Ticked)
      ticked.push_back(static_cast<int32_t>(static_cast<intptr_t>(choice->Value)));
  return ticked;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A folder of its own as the install folder, holding the party names; each
// test's missions are files the test writes there and loads itself.
class CustomiseDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
    WriteNames(kFourNames);
    GUI_GetWindowManager();
  }
  void TearDown() override {
    GUI_GetWindowManager()->Release();
    SIM_GetMissions()->SetCurrent(nullptr);
    SIM_GetMissionOptions()->Initialise(nullptr);
    GRandom::Close();
    GetDebug()->Shutdown();
  }

  void WriteNames(const std::string& text) {
    ASSERT_TRUE(testsupport::WriteFile(folder_ / D::kPartyNamesFile, text));
  }
  SIM_Mission* Mission(const MissionFile& file) {
    std::string text = "[config]\nname = testland\nguiname = Testland\n";
    text += "term_length = " + std::to_string(file.termLength) + "\n";
    text += "max_terms = " + std::to_string(file.maxTerms) + "\n";
    text += "apathy = " + std::to_string(file.apathy) + "\n";
    text += "GUID = 7\n\n[options]\n";
    for (const std::string& option : file.options) text += option + "\n";
    const std::string path =
        "missions/testland/testland" + std::to_string(missions_.size()) + ".txt";
    EXPECT_TRUE(testsupport::WriteFile(folder_ / path, text));
    missions_.push_back(std::make_unique<SIM_Mission>());
    missions_.back()->Load(path);
    return missions_.back().get();
  }
  // The dialog opened as its mode opens it, then filled as the browser
  // fills it.
  D* Open(SIM_Mission* mission) {
    D::Create();
    D::SetMissionOfOpen(mission);
    return D::PTheWindow;
  }
  // What Play writes, without starting the job.
  static const SIM_MissionOptions& Written(const D* dialog) {
    D::ApplyChoices(dialog->PMission, dialog->ReadChoices());
    return *SIM_GetMissionOptions();
  }

  testsupport::TempDir logs_;
  testsupport::TempDir folder_;
  testsupport::ScopedWorkingDir here_{folder_.Path()};
  std::vector<std::unique_ptr<SIM_Mission>> missions_;
};

// --- What it shows for a mission ---------------------------------------------------------

TEST_F(CustomiseDialogTest, ItOpensOnTheMissionsTermLimitAndApathy) {
  struct Expect {
    std::vector<int32_t> yearsTicked, limitTicked;
    int32_t turnsWritten, limitWritten;
    const char* apathyShown;
  };
  // clang-format off
  const struct { const char* what; MissionFile file; Expect expect; } kCases[] = {
    //                                          term  terms apathy          years  limit  turns limit apathy
    {"16 turns, 2 terms, apathy 0.3",           {16,  2,    0.3f,  {}},    {{4},   {2},   16,   2,    " (30%)"}},
    {"20 turns, no limit",                      {20,  -1,   0.45f, {}},    {{5},   {-1},  20,   -1,   " (45%)"}},
    {"12 turns, 5 terms, no apathy",            {12,  5,    0.0f,  {}},    {{3},   {5},   12,   5,    " (0%)"}},
    // No box matches: none is ticked, and Play writes the values all the same.
    {"10 turns and 7 terms match no box",       {10,  7,    1.0f,  {}},    {{},    {},    8,    7,    " (100%)"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    D* dialog = Open(Mission(c.file));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Ticked(dialog->PTermLengthGroup), c.expect.yearsTicked);
    EXPECT_EQ(Ticked(dialog->PTermLimitGroup), c.expect.limitTicked);
    dialog->UpdateSliderLabels();
    const std::string& apathy = dialog->PSliders[D::SLIDER_APATHY]->Label;
    EXPECT_TRUE(EndsWith(apathy, c.expect.apathyShown)) << apathy;
    // The other three start in the middle, shown as 100%.
    for (int32_t s : {D::SLIDER_DIFFICULTY, D::SLIDER_SOCIALISM, D::SLIDER_LIBERALISM}) {
      EXPECT_FLOAT_EQ(dialog->PSliders[s]->Value, 0.5f);
      EXPECT_TRUE(EndsWith(dialog->PSliders[s]->Label, " (100%)")) << dialog->PSliders[s]->Label;
    }
    const SIM_MissionOptions& written = Written(dialog);
    EXPECT_EQ(written.GetTermLength(), c.expect.turnsWritten);
    EXPECT_EQ(written.GetTermLimit(), c.expect.limitWritten);
    EXPECT_FLOAT_EQ(written.GetApathy(), c.file.apathy);
  }
}

// The labels follow the sliders: the leanings and the difficulty show
// twice their value, apathy its value, as whole percentages.
TEST_F(CustomiseDialogTest, EachSlidersLabelShowsItsPercentage) {
  // clang-format off
  const struct { D::SLIDER slider; float value; const char* shown; } kCases[] = {
    {D::SLIDER_DIFFICULTY, 0.0f,   " (0%)"},
    {D::SLIDER_DIFFICULTY, 1.0f,   " (200%)"},
    {D::SLIDER_APATHY,     0.125f, " (12%)"},
    {D::SLIDER_SOCIALISM,  0.25f,  " (50%)"},
    {D::SLIDER_LIBERALISM, 0.333f, " (67%)"},
  };
  // clang-format on
  D* dialog = Open(Mission({16, 2, 0.3f, {}}));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shown);
    dialog->PSliders[c.slider]->SetValue(c.value);
    dialog->UpdateSliderLabels();
    EXPECT_TRUE(EndsWith(dialog->PSliders[c.slider]->Label, c.shown))
        << dialog->PSliders[c.slider]->Label;
  }
}

// --- What Play writes ------------------------------------------------------------------------

TEST_F(CustomiseDialogTest, TheChosenBoxesWriteTheTermInTurnsAndTheLimit) {
  // clang-format off
  const struct { const char* what; int32_t years, limit; int32_t turns, written; } kCases[] = {
    //                                  years limit   turns limit
    {"5 years and no limit",            5,    -1,     20,   -1},
    {"3 years and 2 terms",             3,    2,      12,   2},
    {"4 years and 5 terms",             4,    5,      16,   5},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    D* dialog = Open(Mission({16, 2, 0.3f, {}}));
    Choose(dialog->PTermLengthGroup, c.years);
    Choose(dialog->PTermLimitGroup, c.limit);
    EXPECT_EQ(Ticked(dialog->PTermLengthGroup), std::vector<int32_t>{c.years});
    const SIM_MissionOptions& written = Written(dialog);
    EXPECT_EQ(written.GetTermLength(), c.turns);
    EXPECT_EQ(written.GetTermLimit(), c.written);
  }
}

// Opening resets the options to the mission file's; the boxes show those of
// the four they hold. Play adds the ticked ones; a file's option stays on
// even unticked.
TEST_F(CustomiseDialogTest, TheFilesOptionsStayOnWhenUntickedAndTickedOnesAreAdded) {
  using Names = std::vector<std::string>;
  struct Expect {
    bool shown[D::kOptionCount];
    Names active;
  };
  // clang-format off
  const struct { const char* what; Names file; bool flip[D::kOptionCount]; Expect expect; } kCases[] = {
    //                                                   file options                 flip: hurr  quake  vote   king     shown ticked                  active at Play
    {"MONARCHY from the file, unticked, stays on",      {"MONARCHY"},                 {false, false, false, true},  {{false, false, false, true},  {"MONARCHY"}}},
    {"two ticked on a mission with none",               {},                           {true,  false, true,  false}, {{false, false, false, false}, {"HURRICANES", "COMPULSORY_VOTING"}}},
    {"the file's own name and ticks after it",          {"FLOODS", "EARTHQUAKES"},    {true,  true,  false, true},  {{false, true,  false, false}, {"FLOODS", "EARTHQUAKES", "HURRICANES", "MONARCHY"}}},
    {"nothing ticked, nothing in the file",             {},                           {false, false, false, false}, {{false, false, false, false}, {}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // An option of an earlier game does not carry over.
    SIM_GetMissionOptions()->AddOption("LEFT_OVER");
    D* dialog = Open(Mission({16, 2, 0.3f, c.file}));
    for (int32_t i = 0; i < D::kOptionCount; ++i) {
      SCOPED_TRACE(D::OptionName(i));
      EXPECT_EQ(dialog->POptionBoxes[i]->Ticked, c.expect.shown[i]);
      if (c.flip[i]) Toggle(dialog->POptionBoxes[i]);
    }
    EXPECT_EQ(Written(dialog).GetActiveOptions(), c.expect.active);
  }
}

TEST_F(CustomiseDialogTest, PartyNamesAreWrittenAsTypedWithoutAngleBrackets) {
  const std::string kDefault = "(default)";
  struct Expect {
    std::string player, opposition;
  };
  // clang-format off
  const struct { const char* what; const char* player; const char* opposition; Expect expect; } kCases[] = {
    //                                            typed: player       opposition        written: player        opposition
    {"a typed name becomes the player's party",   "Harbour Guild",    nullptr,          {"Harbour Guild",      kDefault}},
    {"and the opposition's",                      nullptr,            "Salt Union",     {kDefault,             "Salt Union"}},
    {"\"<\" and \">\" are refused as typed",      "A<B>C",            "<Reform>",       {"ABC",                "Reform"}},
    {"an empty field takes its side's default",   "",                 "",               {kDefault,             kDefault}},
    {"a field of refused characters is empty",    "<<>>",             nullptr,          {kDefault,             kDefault}},
    {"the same name for both is allowed",         "Twin Party",       "Twin Party",     {"Twin Party",         "Twin Party"}},
    {"blanks and other signs stay as typed",      "  Left & Right! ", nullptr,          {"  Left & Right! ",   kDefault}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    D* dialog = Open(Mission({16, 2, 0.3f, {}}));
    if (c.player) Type(dialog->PPlayerPartyList, c.player);
    if (c.opposition) Type(dialog->POppositionPartyList, c.opposition);
    const auto expected = [&](const std::string& name, const std::string& fallback) {
      return name == kDefault ? fallback : name;
    };
    const SIM_MissionOptions& written = Written(dialog);
    EXPECT_EQ(written.GetPlayerPartyName(),
              expected(c.expect.player, dialog->DefaultPlayerParty()));
    EXPECT_EQ(written.GetOppositionPartyName(),
              expected(c.expect.opposition, dialog->DefaultOppositionParty()));
  }
}

// The fields start on the shuffled list's first and last names; the list
// comes from the file (a name holding a refused character loses it).
TEST_F(CustomiseDialogTest, TheFieldsStartOnTheShuffledNamesFirstAndLast) {
  struct Expect {
    std::vector<std::string> among;  // empty: both fields empty
    bool same;                       // both fields the same name
  };
  // clang-format off
  const struct { const char* what; const char* file; Expect expect; } kCases[] = {
    {"four names, two different ones",      kFourNames,                                      {{"Alder Party", "Birch League", "Cedar Union", "Damson Front"}, false}},
    {"one name serves both sides",          "[names]\nSolo Party\n",                         {{"Solo Party"}, true}},
    {"a refused character is left out",     "[names]\nThe <Only> Party\n",                   {{"The Only Party"}, true}},
    {"no section: both fields empty",       "[other]\nAlder Party\n",                        {{}, true}},
    {"no file: both fields empty",          nullptr,                                         {{}, true}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::remove(D::kPartyNamesFile);
    if (c.file) WriteNames(c.file);
    D* dialog = Open(Mission({16, 2, 0.3f, {}}));
    const std::string player = dialog->PPlayerPartyList->GetText();
    const std::string opposition = dialog->POppositionPartyList->GetText();
    EXPECT_EQ(player, dialog->DefaultPlayerParty());
    EXPECT_EQ(opposition, dialog->DefaultOppositionParty());
    EXPECT_EQ(player == opposition, c.expect.same);
    if (c.expect.among.empty()) {
      EXPECT_TRUE(player.empty());
      EXPECT_TRUE(opposition.empty());
      continue;
    }
    for (const std::string& name : {player, opposition}) {
      SCOPED_TRACE(name);
      EXPECT_NE(std::find(c.expect.among.begin(), c.expect.among.end(), name),
                c.expect.among.end());
    }
    // Headless the back buffer has no height: the lists offer no names.
    EXPECT_TRUE(dialog->PPlayerPartyList->PContainer->Rows.empty());
  }
}

// The shuffle draws from the interface table: the same table gives the same
// defaults, and neither the C library generator a seeded game draws from
// nor the simulation table moves.
TEST_F(CustomiseDialogTest, TheShuffleLeavesTheGamesRandomNumbersAlone) {
  SIM_Mission* mission = Mission({16, 2, 0.3f, {}});
  std::vector<std::string> defaults[2];
  for (auto& pair : defaults) {
    GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
    srand(12345);
    const int32_t simulation = GRandom::GetSimulationPosition();
    D* dialog = Open(mission);
    pair = {dialog->DefaultPlayerParty(), dialog->DefaultOppositionParty()};
    EXPECT_EQ(GRandom::GetSimulationPosition(), simulation);
    const int next = rand();
    srand(12345);
    EXPECT_EQ(next, rand());
  }
  EXPECT_EQ(defaults[0], defaults[1]);
  // Over many openings the shuffle reaches every name for each side.
  std::set<std::string> players, oppositions;
  for (int i = 0; i < 60; ++i) {
    D* dialog = Open(mission);
    players.insert(dialog->DefaultPlayerParty());
    oppositions.insert(dialog->DefaultOppositionParty());
    EXPECT_NE(dialog->DefaultPlayerParty(), dialog->DefaultOppositionParty());
  }
  EXPECT_EQ(players.size(), 4u);
  EXPECT_EQ(oppositions.size(), 4u);
}

// The fields refuse the characters as they are set, too: a name from the
// list or the file never brings one in.
TEST_F(CustomiseDialogTest, ThePartyFieldsRefuseAngleBracketsHoweverTheTextComes) {
  D* dialog = Open(Mission({16, 2, 0.3f, {}}));
  for (GUI_DropDownList* list : {dialog->PPlayerPartyList, dialog->POppositionPartyList}) {
    list->SetText("<b>Bold</b>");
    EXPECT_EQ(list->GetText(), "bBold/b");
  }
}

// --- Before and after a mission -------------------------------------------------------

TEST_F(CustomiseDialogTest, BeforeItsMissionTheDialogHoldsOnlyItsButtonsAndSliders) {
  D::Create();
  D* dialog = D::PTheWindow;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->PMission, nullptr);
  EXPECT_EQ(dialog->PPlayerPartyList, nullptr);
  EXPECT_EQ(dialog->PTermLengthGroup, nullptr);
  EXPECT_EQ(dialog->Buttons.size(), 2u);
  EXPECT_EQ(dialog->Children.size(), static_cast<size_t>(D::kSliderCount));
  // Filled once: a second mission changes nothing.
  SIM_Mission* first = Mission({16, 2, 0.3f, {}});
  D::SetMissionOfOpen(first);
  D::SetMissionOfOpen(Mission({20, -1, 0.1f, {}}));
  EXPECT_EQ(dialog->PMission, first);
  EXPECT_EQ(dialog->Buttons.size(), 2u + D::kOptionCount);
  EXPECT_EQ(dialog->Children.size(), static_cast<size_t>(D::kSliderCount + 4));
  // With none open, handing a mission over does nothing.
  D::Close();
  GUI_GetWindowManager()->PruneDeadWindows();
  EXPECT_EQ(D::PTheWindow, nullptr);
  D::SetMissionOfOpen(first);
  EXPECT_EQ(D::PTheWindow, nullptr);
}

// Centred at 1024 x 540; at the standard width the term groups split the
// row 369 / 595 and each option box is 246 wide.
TEST_F(CustomiseDialogTest, TheLayoutFollowsTheDialogsRectangle) {
  D* dialog = Open(Mission({16, 2, 0.3f, {}}));
  const RECT& d = dialog->Rect;
  EXPECT_EQ(d.right - d.left, D::kWidth);
  EXPECT_EQ(d.bottom - d.top, D::kHeight);
  const auto box = [](const GUI_BaseElement* e) {
    return std::vector<int32_t>{e->Rect.left, e->Rect.top, e->Rect.right, e->Rect.bottom};
  };
  const int32_t l = d.left, t = d.top, r = d.right, b = d.bottom, c = (l + r) / 2;
  // clang-format off
  const struct { const char* what; const GUI_BaseElement* element; std::vector<int32_t> rect; } kCases[] = {
    {"close",            dialog->PCloseButton,                      {r - 74,   t + 10,  r - 10,   t + 74}},
    {"play",             dialog->PPlayButton,                       {r - 250,  b - 50,  r - 20,   b - 20}},
    {"difficulty",       dialog->PSliders[D::SLIDER_DIFFICULTY],    {l + 20,   t + 292, c - 15,   t + 362}},
    {"apathy",           dialog->PSliders[D::SLIDER_APATHY],        {c + 15,   t + 292, r - 20,   t + 362}},
    {"socialism",        dialog->PSliders[D::SLIDER_SOCIALISM],     {l + 20,   t + 372, c - 15,   t + 442}},
    {"liberalism",       dialog->PSliders[D::SLIDER_LIBERALISM],    {c + 15,   t + 372, r - 20,   t + 442}},
    {"term length",      dialog->PTermLengthGroup,                  {l + 20,   t + 132, l + 389,  t + 227}},
    {"term limit",       dialog->PTermLimitGroup,                   {l + 389,  t + 132, r - 20,   t + 227}},
    {"first option",     dialog->POptionBoxes[0],                   {l + 20,   t + 237, l + 266,  t + 267}},
    {"last option",      dialog->POptionBoxes[3],                   {l + 758,  t + 237, l + 1004, t + 267}},
    {"player list",      dialog->PPlayerPartyList,                  {l + 30,   t + 95,  c - 30,   t + 122}},
    {"opposition list",  dialog->POppositionPartyList,              {c + 30,   t + 95,  r - 30,   t + 122}},
  };
  // clang-format on
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(box(k.element), k.rect);
  }
}

// --- The way back, and a real Play ----------------------------------------------------------

TEST_F(CustomiseDialogTest, TheCrossGoesBackToTheBrowserWithoutATransition) {
  simtest::RecordingPresenter screens;
  D* dialog = Open(Mission({16, 2, 0.3f, {}}));
  dialog->PCloseButton->Click();
  EXPECT_EQ(screens.Calls(), std::vector<std::string>{"SetGameMode(5)"});
}

// The shipped content, as the player meets it: Quenmoor's file switches
// the monarchy and compulsory voting on.
class CustomisePlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    game_ = std::make_unique<headless::HeadlessGame>();
    game_->Settings().userFolder = user_.Path();
    game_->Settings().options["OPTIONS_RANDOMSTART"] = 0.0f;
    GUI_GetWindowManager();
  }
  void TearDown() override {
    GUI_GetWindowManager()->Release();
    game_.reset();
    GetDebug()->Shutdown();
  }

  testsupport::TempDir logs_;
  testsupport::TempDir user_;
  testsupport::ScopedWorkingDir root_{VELMORANT_SOURCE_DIR};
  std::unique_ptr<headless::HeadlessGame> game_;
};

// Play writes every choice before the job starts: the options are read as
// the flow switches to the loading screen, before the worker runs; the new
// game is then built from them.
TEST_F(CustomisePlayTest, PlayWritesEveryChoiceBeforeTheNewGamesJobStarts) {
  SIM_MissionManager* missions = SIM_GetMissions();
  missions->LoadMissions();
  SIM_Mission* quenmoor = missions->GetByName("quenmoor");
  ASSERT_NE(quenmoor, nullptr);
  D::Create();
  D::SetMissionOfOpen(quenmoor);
  D* dialog = D::PTheWindow;
  ASSERT_NE(dialog, nullptr);

  Type(dialog->PPlayerPartyList, "Harbour <Guild>");
  Type(dialog->POppositionPartyList, "");
  Choose(dialog->PTermLengthGroup, 5);
  Choose(dialog->PTermLimitGroup, -1);
  ASSERT_TRUE(dialog->POptionBoxes[3]->Ticked);  // the monarchy, from the file
  Toggle(dialog->POptionBoxes[3]);
  Toggle(dialog->POptionBoxes[0]);  // hurricanes
  const float sliders[D::kSliderCount] = {0.25f, 0.1f, 0.7f, 0.9f};
  for (int32_t i = 0; i < D::kSliderCount; ++i) dialog->PSliders[i]->SetValue(sliders[i]);
  const std::string opposition = dialog->DefaultOppositionParty();

  struct Seen {
    bool switched = false;
    SIM_Mission* current = nullptr;
    SIM_MissionOptions options;
  } seen;
  game_->Screens().OnSetGameMode = [&](SIM_Presenter::GAMEMODE mode) {
    if (mode != SIM_Presenter::GAMEMODE_LOADING || seen.switched) return;
    seen.switched = true;
    seen.current = SIM_GetMissions()->GetCurrentOrNull();
    seen.options = *SIM_GetMissionOptions();
  };
  dialog->PPlayButton->Click();
  ASSERT_TRUE(seen.switched);
  EXPECT_EQ(seen.current, quenmoor);
  const SIM_MissionOptions& o = seen.options;
  EXPECT_EQ(o.GetPlayerPartyName(), "Harbour Guild");
  EXPECT_EQ(o.GetOppositionPartyName(), opposition);
  EXPECT_EQ(o.GetTermLength(), 20);
  EXPECT_EQ(o.GetTermLimit(), -1);
  EXPECT_EQ(o.GetActiveOptions(),
            (std::vector<std::string>{"MONARCHY", "COMPULSORY_VOTING", "HURRICANES"}));
  EXPECT_FLOAT_EQ(o.GetDifficulty(), 0.25f);
  EXPECT_FLOAT_EQ(o.GetApathy(), 0.1f);
  EXPECT_FLOAT_EQ(o.GetSocialism(), 0.7f);
  EXPECT_FLOAT_EQ(o.GetLiberalism(), 0.9f);

  ASSERT_TRUE(game_->PlayLoadingScreen());
  EXPECT_EQ(SIM_GetPartyManager()->GetPlayerParty()->GetName(), "Harbour Guild");
  EXPECT_EQ(SIM_GetPartyManager()->GetOpposition()->GetName(), opposition);
  EXPECT_EQ(SIM_GetElections()->GetTermLength(), 20);
  EXPECT_EQ(SIM_GetElections()->GetTermLimit(), -1);
}

}  // namespace
