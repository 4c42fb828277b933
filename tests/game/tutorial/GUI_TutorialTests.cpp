// The tutorial without a window on screen: the steps read from a small table,
// the seen list and its file, starting, chaining, the awaited click, Next,
// Quit and the script commands, the language copy, the advisor window's
// placement and body, and the commands run by a script on the main thread
// and inside a real worker job.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "APP_Presenter.h"
#include "GDebugEngine.h"
#include "GLanguageSpecificFilenames.h"
#include "GSettings.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_Tutorial.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_TutorialWindow.h"
#include "GUI_WindowManager.h"
#include "PlatformUtils.h"
#include "SIM_Presenter.h"
#include "SIM_Script.h"
#include "SIM_ThreadManager.h"
#include "SIM_TutorialPresenter.h"
#include "TestSupport.h"
#include "TutorialScreens.h"

namespace {

// Each row shows one rule: Alpha awaits a click and restricts the buttons,
// Gamma awaits one and its next step awaits another, Beta has a second row
// of its name and a second row of its next step's ID.
const char kSteps[] =
    "The steps of the tests; this line is a note.\n"
    "#,1,Alpha,\"Alpha, first\",0,10,20,400,1,Highlight(OFF),"
    "Highlight(ALPHA);AddAllowedButton(ALPHA_BUTTON);WaitFor(ALPHA_BUTTON),Alpha body\n"
    "#,2,Alpha Two,Second,0,-300,-10,400,1,,Highlight(TWO),Second body\n"
    "#,5,Gamma,Gamma,0,0,0,400,1,,WaitFor(GAMMA_BUTTON),Gamma body\n"
    "#,6,Gamma Two,Gamma two,0,0,0,400,1,,WaitForButton(OTHER),Gamma two body\n"
    "#,10,Beta,Beta,0,0,0,400,1,,,Beta body\n"
    "#,11,Beta Two,Beta two,0,0,0,400,1,,,Beta two body\n"
    "#,11,Beta Shadow,Shadow,0,0,0,400,1,,,A second row of ID 11\n"
    "#,20,Beta,Beta again,0,0,0,400,1,,,A second row of the name Beta\n";

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ",") + name;
  return out;
}

std::string SeenNames() {
  std::vector<std::string> names;
  for (const GUI_TutorialEvent* step : GUI_GetTutorial()->SeenList) names.push_back(step->Name);
  return Joined(names);
}

std::string ShownTitle() {
  return GUI_TutorialWindow::PTheWindow ? GUI_TutorialWindow::PTheWindow->Step.Title
                                        : std::string("-");
}

int Occurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// A working folder with the steps table, a user folder, the shell's gate
// commands and the tutorial's presenter as the game installs them; the
// logs in the user folder.
class TutorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_DATA_HOME", user_.Path().c_str(), 1);
    PlatformUtils::ResetFolderCache();
    GetDebug()->Initialise(logs_.Path());
    ASSERT_TRUE(testsupport::WriteFile(work_ / "data/tutorial.csv", kSteps));
    std::filesystem::create_directories(GetSettings()->UserFolder());
    previous_ = SIM_GetPresenter();
    SIM_SetPresenter(&shell_);
    Reset();
  }
  void TearDown() override {
    GUI_GetWindowManager()->Release();
    Reset();
    ReleaseTutorialScreens();
    SIM_SetPresenter(previous_);
    GetDebug()->Shutdown();
    PlatformUtils::ResetFolderCache();
  }
  // Nothing seen, nothing shown, the gate open.
  void Reset() {
    GUI_TutorialWindow::Close();
    GUI_GetWindowManager()->Release();
    GUI_Tutorial* tutorial = GUI_GetTutorial();
    tutorial->QuitTutorial();
    tutorial->CurrentID = 0;
    GUI_GetFeatureManager()->EnableAll();
    GUI_GetFeatureManager()->ClearAllowedButtons();
  }
  // The presenter installed and the steps loaded, as the shell starts.
  void Load() { RegisterTutorialScreens(nullptr); }
  std::string SeenPath() const { return GUI_Tutorial::SeenPath(); }
  std::string Errors() const { return testsupport::ReadFile(logs_ / "debug/errors.txt"); }
  std::string DebugLog() const { return testsupport::ReadFile(logs_ / "debug/debug.txt"); }

  testsupport::TempDir user_;
  testsupport::TempDir logs_;
  testsupport::TempDir work_;
  testsupport::ScopedEnv keepData_{"XDG_DATA_HOME"};
  testsupport::ScopedWorkingDir here_{work_.Path()};
  APP_Presenter shell_;
  SIM_Presenter* previous_ = nullptr;
};

// The actions of a case, one word each: "start:Name", "next", "quit",
// "notify:Name" (a click reported), "script:Text". Every one runs inside a
// dispatch of the window manager, as a click does, so windows close late.
void Act(const std::string& action) {
  GUI_WindowManager::Dispatch dispatch;
  const size_t colon = action.find(':');
  const std::string verb = action.substr(0, colon);
  const std::string arg = colon == std::string::npos ? std::string() : action.substr(colon + 1);
  if (verb == "start") SIM_GetTutorialPresenter()->StartTutorial(arg);
  if (verb == "next") GUI_TutorialWindow::Next(0);
  if (verb == "quit") GUI_TutorialWindow::Quit(0);
  if (verb == "notify") GUI_GetHost()->NotifyTutorial(arg);
  if (verb == "script") SIM_GetScript()->RunScript(arg);
}

TEST_F(TutorialTest, StepsStartChainEndAndRecordAsTheyAreShownAndClicked) {
  // Every name of the table once, the shown first: what Quit leaves seen.
  static constexpr const char* kEveryName =
      "Alpha,Alpha Two,Gamma,Gamma Two,Beta,Beta Two,Beta Shadow";
  struct Expect {
    const char* shown;  // the newest window's title, "-" for none
    int32_t id;
    bool active;
    const char* pending;
    const char* seen;
    const char* allowed;
    const char* spotlight;
  };
  // clang-format off
  const struct { const char* what; const char* seenBefore; std::vector<std::string> actions; Expect expect; } kCases[] = {
    //                                                                     seen file     actions                                            shown            id  active pending         seen                     allowed         spotlight
    {"a start shows the step and runs its start script",                   "",           {"start:Alpha"},                                   {"Alpha, first",  1, true,  "ALPHA_BUTTON", "Alpha",                 "ALPHA_BUTTON", "ALPHA"}},
    {"a seen name does not start, though its next step is unseen",        "Alpha",      {"start:Alpha"},                                   {"-",             0, false, "",             "Alpha",                 "",             ""}},
    {"an unknown name starts nothing",                                     "",           {"start:Nobody"},                                  {"-",             0, false, "",             "",                      "",             ""}},
    {"two rows of a name: the first starts",                               "",           {"start:Beta"},                                    {"Beta",         10, true,  "",             "Beta",                  "",             ""}},
    {"two rows of an ID: the chain goes to the first",                     "",           {"start:Beta", "next"},                            {"Beta two",     11, true,  "",             "Beta,Beta Two",         "",             ""}},
    {"a chain member shown is seen, so its name starts nothing later",     "",           {"start:Beta", "next", "next", "start:Beta Two"},  {"-",            -1, false, "",             "Beta,Beta Two",         "",             ""}},
    {"a click of another name leaves the step",                            "",           {"start:Alpha", "notify:OTHER_BUTTON"},            {"Alpha, first",  1, true,  "ALPHA_BUTTON", "Alpha",                 "ALPHA_BUTTON", "ALPHA"}},
    {"an empty name never ends a step",                                    "",           {"start:Alpha", "notify:"},                        {"Alpha, first",  1, true,  "ALPHA_BUTTON", "Alpha",                 "ALPHA_BUTTON", "ALPHA"}},
    {"the awaited click ends the step; finish runs before the next start", "",           {"start:Alpha", "notify:ALPHA_BUTTON"},            {"Second",        2, true,  "",             "Alpha,Alpha Two",       "ALPHA_BUTTON", "TWO"}},
    {"Next leaves the awaited name pending",                               "",           {"start:Alpha", "next"},                           {"Second",        2, true,  "ALPHA_BUTTON", "Alpha,Alpha Two",       "ALPHA_BUTTON", "TWO"}},
    {"a chain running out: ID -1, idle, buttons free, spotlight left",     "",           {"start:Alpha", "next", "next"},                   {"-",            -1, false, "ALPHA_BUTTON", "Alpha,Alpha Two",       "",             "TWO"}},
    {"Quit: idle, no spotlight, every button answers, every name seen",    "",           {"start:Alpha", "quit"},                           {"-",             1, false, "",             kEveryName,              "",             ""}},
    {"after Quit no chain starts again",                                   "",           {"start:Alpha", "quit", "start:Beta", "start:Gamma"}, {"-",          1, false, "",             kEveryName,              "",             ""}},
    {"Quit in a later chain keeps the seen order, each name once",         "Beta",       {"start:Gamma", "quit"},                           {"-",             5, false, "",             "Beta,Gamma,Alpha,Alpha Two,Gamma Two,Beta Two,Beta Shadow", "", ""}},
    {"QuitTutorial keeps the window open and sees no more",                "",           {"start:Alpha", "script:QuitTutorial()"},          {"Alpha, first",  1, false, "",             "Alpha",                 "",             ""}},
    {"after QuitTutorial, Next only closes the window",                    "",           {"start:Alpha", "script:QuitTutorial()", "next"},  {"-",             1, false, "",             "Alpha",                 "",             "OFF"}},
    {"a start during a shown step ends its chain, sees no more, moves on", "",           {"start:Alpha", "start:Beta"},                     {"Beta",         10, true,  "",             "Alpha,Beta",            "",             ""}},
    {"a seen name started during a shown step leaves it standing",         "Beta",       {"start:Alpha", "start:Beta"},                     {"Alpha, first",  1, true,  "ALPHA_BUTTON", "Beta,Alpha",            "ALPHA_BUTTON", "ALPHA"}},
    {"an unknown seen name is dropped",                                    "Ghost\nBeta", {"start:Alpha"},                                  {"Alpha, first",  1, true,  "ALPHA_BUTTON", "Beta,Alpha",            "ALPHA_BUTTON", "ALPHA"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Reset();
    GUI_GetTutorialHighlighter()->Clear();
    PlatformUtils::RemoveFile(SeenPath());
    if (*c.seenBefore) {
      ASSERT_TRUE(
          testsupport::WriteFile(SeenPath(), std::string("[seen]\n") + c.seenBefore + "\n"));
    }
    Load();
    for (const std::string& action : c.actions) Act(action);
    EXPECT_EQ(ShownTitle(), c.expect.shown);
    GUI_Tutorial* tutorial = GUI_GetTutorial();
    EXPECT_EQ(tutorial->CurrentID, c.expect.id);
    EXPECT_EQ(tutorial->BActive, c.expect.active);
    EXPECT_EQ(tutorial->PendingNotificationName, c.expect.pending);
    EXPECT_EQ(SeenNames(), c.expect.seen);
    EXPECT_EQ(Joined(GUI_GetFeatureManager()->AllowedButtons), c.expect.allowed);
    EXPECT_EQ(GUI_GetTutorialHighlighter()->GetText(), c.expect.spotlight);
  }
}

// The file holds the whole seen list in the order shown, a name that no
// step has left out, and a name shown twice written twice; after Quit,
// every name.
TEST_F(TutorialTest, TheSeenFileIsRewrittenWholeAtEachStep) {
  ASSERT_TRUE(testsupport::WriteFile(SeenPath(), "[seen]\nGhost\nBeta\n"));
  Load();
  Act("start:Alpha");
  EXPECT_EQ(testsupport::ReadFile(SeenPath()), "[seen]\nBeta\nAlpha\n\n");
  // Appended without a test for duplicates, as a reset of the list in
  // memory would show it again.
  GUI_GetTutorial()->SeeEvent(GUI_GetTutorial()->FindByName("Alpha"));
  EXPECT_EQ(testsupport::ReadFile(SeenPath()), "[seen]\nBeta\nAlpha\nAlpha\n\n");
  // Quit writes every name not yet seen, in the table's order, each once.
  Act("quit");
  EXPECT_EQ(testsupport::ReadFile(SeenPath()),
            "[seen]\nBeta\nAlpha\nAlpha\nAlpha Two\nGamma\nGamma Two\nBeta Two\nBeta Shadow\n\n");
}

// A seen file that cannot be written (a folder stands in its place): the
// step still counts as seen for this run, and nothing is reported as an
// error.
TEST_F(TutorialTest, ASeenFileThatCannotBeWrittenStillCountsTheStep) {
  ASSERT_TRUE(testsupport::WriteFile(SeenPath() + "/blocker", "x"));
  Load();
  Act("start:Beta");
  EXPECT_EQ(SeenNames(), "Beta");
  Act("quit");
  Act("start:Beta");
  EXPECT_EQ(ShownTitle(), "-") << "seen in memory";
  EXPECT_EQ(Occurrences(Errors(), "Assertion failure"), 0);
}

TEST_F(TutorialTest, AMissingTableGivesNoStepsAndStartsNothing) {
  PlatformUtils::RemoveFile(work_ / "data/tutorial.csv");
  Load();
  EXPECT_TRUE(GUI_GetTutorial()->Events.empty());
  Act("start:Alpha");
  EXPECT_EQ(ShownTitle(), "-");
  EXPECT_FALSE(GUI_GetTutorial()->BActive);
  EXPECT_NE(DebugLog().find("Failed to find spreadsheet: data/tutorial.csv"), std::string::npos);
}

// The copy is paired with the base by position and gives only the title and
// the body; a shorter copy leaves the rest in the base's words.
TEST_F(TutorialTest, TheLanguageCopyGivesTitlesAndBodiesByPosition) {
  ASSERT_TRUE(testsupport::WriteFile(work_ / "translations/Testish/data/tutorial.csv",
                                     "#,99,Autre,Alpha traduit,1,0,0,9,0,X(),Y(),Corps traduit\n"));
  GLanguageSpecificFilenames::SetLanguageId("Testish");
  Load();
  GLanguageSpecificFilenames::SetLanguageId(GLanguageSpecificFilenames::GetDefaultLanguageId());
  const GUI_Tutorial* tutorial = GUI_GetTutorial();
  ASSERT_EQ(tutorial->Events.size(), 8u);
  const GUI_TutorialEvent& first = *tutorial->Events[0];
  EXPECT_EQ(first.Title, "Alpha traduit");
  EXPECT_EQ(first.Text, "Corps traduit");
  EXPECT_EQ(first.ID, 1);
  EXPECT_EQ(first.Name, "Alpha");
  EXPECT_FALSE(first.BModal);
  EXPECT_EQ(first.Width, 400);
  EXPECT_EQ(first.FinishScript, "Highlight(OFF)");
  EXPECT_EQ(tutorial->Events[1]->Title, "Second") << "no row of the copy: the base's words";
  EXPECT_EQ(tutorial->Events[1]->Text, "Second body");
}

// A second awaited name over a pending one is reported once per name and
// replaces the old one each time.
TEST_F(TutorialTest, AnAwaitedNameOverAPendingOneIsReportedOncePerName) {
  Load();
  Act("start:Gamma");
  Act("next");
  EXPECT_EQ(GUI_GetTutorial()->PendingNotificationName, "OTHER");
  for (const char* name : {"OTHER", "THIRD", "OTHER", "THIRD"})
    GUI_GetTutorial()->WaitForAction(name);
  EXPECT_EQ(GUI_GetTutorial()->PendingNotificationName, "THIRD");
  EXPECT_EQ(Occurrences(Errors(), "PendingNotificationName.empty()"), 2)
      << "once for OTHER (over GAMMA_BUTTON), once for THIRD";
}

// WaitForButton enables the button it names, so a step can await a button
// the screen had disabled.
TEST_F(TutorialTest, WaitForButtonEnablesTheButtonItNames) {
  Load();
  GUI_ButtonText button("OK", nullptr, 0);
  button.SetName("OTHER");
  button.BEnabled = false;
  Act("start:Gamma");
  Act("notify:GAMMA_BUTTON");
  EXPECT_TRUE(button.BEnabled);
  EXPECT_EQ(GUI_GetTutorial()->PendingNotificationName, "OTHER");
}

// The gate always lets the Quit button through, whatever a step allows.
TEST_F(TutorialTest, TheGateAlwaysLetsTheQuitButtonThrough) {
  GUI_FeatureManager* gate = GUI_GetFeatureManager();
  gate->AddAllowedButton("TUTORIAL_NEXT");
  EXPECT_TRUE(gate->IsButtonAllowed("TUTORIAL_QUIT"));
  EXPECT_TRUE(gate->IsButtonAllowed("TUTORIAL_NEXT"));
  EXPECT_FALSE(gate->IsButtonAllowed("NEXTTURNBUTTON"));
  gate->ClearAllowedButtons();
}

// A window's finish script runs once, whoever closes it: Close first,
// the manager's deletion after it.
TEST_F(TutorialTest, AFinishScriptRunsOnceWhateverClosesTheWindow) {
  Load();
  GUI_TutorialEvent step;
  step.ID = 50;
  step.Name = "Lone";
  step.Width = 400;
  step.FinishScript = "AddAllowedButton(FINISHED)";
  {
    GUI_WindowManager::Dispatch dispatch;
    new GUI_TutorialWindow(&step);
    GUI_TutorialWindow::Close();
    EXPECT_EQ(GUI_TutorialWindow::PTheWindow, nullptr);
    EXPECT_EQ(Joined(GUI_GetFeatureManager()->AllowedButtons), "FINISHED") << "before deletion";
  }
  EXPECT_EQ(Joined(GUI_GetFeatureManager()->AllowedButtons), "FINISHED") << "not again";
  // Escape closes it as a dialog; its destructor runs the script.
  new GUI_TutorialWindow(&step);
  GUI_GetWindowManager()->CloseTopDialog();
  EXPECT_EQ(GUI_TutorialWindow::PTheWindow, nullptr);
  EXPECT_EQ(Joined(GUI_GetFeatureManager()->AllowedButtons), "FINISHED,FINISHED");
}

// One note at a time: a chain started while a note stands closes it (its
// finish script runs once), so the window manager holds the new note alone
// once the click that started it is over.
TEST_F(TutorialTest, AStartDuringAShownStepLeavesOneNote) {
  Load();
  {
    GUI_WindowManager::Dispatch click;
    SIM_GetTutorialPresenter()->StartTutorial("Alpha");
    SIM_GetTutorialPresenter()->StartTutorial("Beta");
  }
  std::vector<const GUI_TutorialWindow*> notes;
  for (const GUI_WindowBase* window : GUI_GetWindowManager()->Windows)
    if (const auto* note = dynamic_cast<const GUI_TutorialWindow*>(window)) notes.push_back(note);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes.front(), GUI_TutorialWindow::PTheWindow);
  EXPECT_EQ(ShownTitle(), "Beta");
  EXPECT_TRUE(SIM_GetTutorialPresenter()->NoteShown());
  Act("next");
  Act("next");
  EXPECT_FALSE(SIM_GetTutorialPresenter()->NoteShown()) << "Beta's chain ran out";
}

TEST(TutorialWindowLayout, PlacementFollowsTheRowAndKeepsTheBottomOnScreen) {
  struct Given {
    float x, y;
    int32_t width, body, screenW, screenH;
  };
  // clang-format off
  const struct { const char* what; Given given; RECT expect; } kCases[] = {
    //                                                         x      y    width body screenW screenH      left  top  right bottom
    {"positive x and y are the corner",                      {  60,   120, 560,  150, 1440,  900},        {  60, 120,  620,  364}},
    {"negative x counts from the right edge",                {-640,    90, 560,  150, 1440,  900},        { 800,  90, 1360,  334}},
    {"negative y counts from the bottom edge",               {  60,   -10, 560,   50, 1440,  900},        {  60, 702,  620,  900}},
    {"y -200 and height 250: bottom on the screen's bottom", {  60,  -200, 560,  156, 1440,  900},        {  60, 650,  620,  900}},
    {"a short body still gives 198 pixels",                  {  60,   120, 560,   10, 1440,  900},        {  60, 120,  620,  318}},
    {"the right edge is not pulled back",                    {1200,   120, 560,  150, 1440,  900},        {1200, 120, 1760,  364}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    GUI_TutorialEvent step;
    step.X = c.given.x;
    step.Y = c.given.y;
    step.Width = c.given.width;
    const RECT r =
        GUI_TutorialWindow::RectFor(step, c.given.body, c.given.screenW, c.given.screenH);
    EXPECT_EQ(r.left, c.expect.left) << c.what;
    EXPECT_EQ(r.top, c.expect.top) << c.what;
    EXPECT_EQ(r.right, c.expect.right) << c.what;
    EXPECT_EQ(r.bottom, c.expect.bottom) << c.what;
  }
}

// A note keeps its row's place while that hides nothing; else it takes the
// nearest place on the grid that hides no control, then as little as it
// can of what a window draws, then the fewest rows.
TEST(TutorialWindowLayout, ANoteStandsWhereItHidesTheLeast) {
  using Obstacle = GUI_TutorialWindow::Obstacle;
  constexpr auto kRow = GUI_TutorialWindow::WEIGHT_ROW;
  constexpr auto kDrawn = GUI_TutorialWindow::WEIGHT_DRAWN;
  constexpr auto kControl = GUI_TutorialWindow::WEIGHT_CONTROL;
  const RECT wanted = {600, 600, 1000, 800};  // 400 x 200 in the bottom right corner
  const Obstacle topRow = {{0, 0, 1000, 560}, kRow};
  const Obstacle leftRow = {{0, 560, 560, 800}, kRow};
  const Obstacle topChart = {{0, 0, 1000, 560}, kDrawn};
  // Every place off the bottom right corner hides two of them.
  const Obstacle twoRows[] = {{{0, 0, 1000, 600}, kRow},
                              {{600, 0, 1000, 600}, kRow},
                              {{0, 0, 600, 800}, kRow},
                              {{0, 600, 600, 800}, kRow}};
  // clang-format off
  const struct { const char* what; std::vector<Obstacle> obstacles; int32_t screenW; RECT expect; } kCases[] = {
    //                                                          obstacles                                              screenW   left top right bottom
    {"nothing in the way: the row's place",                     {},                                                    1000,  {600, 600, 1000, 800}},
    {"something elsewhere: the row's place",                    {{{0, 0, 100, 100}, kControl}},                        1000,  {600, 600, 1000, 800}},
    {"a row under it: the nearest free place on the grid",      {{{600, 550, 1000, 800}, kRow}},                       1000,  {600, 344, 1000, 544}},
    {"a chart under it: the nearest free place on the grid",    {{{600, 550, 1000, 800}, kDrawn}},                     1000,  {600, 344, 1000, 544}},
    {"no free place: a row hidden rather than a control",       {{{650, 650, 700, 700}, kControl}, topRow, leftRow},   1000,  {600, 448, 1000, 648}},
    {"no free place: a row hidden rather than a chart",         {{{650, 650, 700, 700}, kDrawn}, topRow, leftRow},     1000,  {600, 448, 1000, 648}},
    {"no free place: a chart hidden rather than a control",     {{{0, 650, 1000, 700}, kControl}, topChart},           1000,  {600, 448, 1000, 648}},
    {"no free place: two rows hidden rather than a chart",      {{{600, 600, 1000, 800}, kDrawn}, twoRows[0], twoRows[1],
                                                                 twoRows[2], twoRows[3]},                              1000,  {600, 400, 1000, 600}},
    {"a screen narrower than the note: at its left edge",       {{{600, 600, 700, 700}, kRow}},                        300,   {0, 600, 400, 800}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    const RECT r = GUI_TutorialWindow::ClearPlace(wanted, c.screenW, 800, c.obstacles);
    EXPECT_EQ(r.left, c.expect.left) << c.what;
    EXPECT_EQ(r.top, c.expect.top) << c.what;
    EXPECT_EQ(r.right, c.expect.right) << c.what;
    EXPECT_EQ(r.bottom, c.expect.bottom) << c.what;
  }
}

// The body is cut to 2047 bytes before and after the job title goes in,
// never inside a character.
TEST(TutorialWindowLayout, TheBodyIsCutAtACharacterBoundaryBeforeAndAfterTheTitle) {
  const std::string e = "\xc3\xa9";  // two bytes
  std::string accents;
  for (int i = 0; i < 1100; ++i) accents += e;
  // clang-format off
  const struct { const char* what; std::string text, title; size_t bytes; std::string tail; } kCases[] = {
    {"a short body takes the title",               "Hello, <PRESIDENT>.",             "Warden",  14,   "Warden."},
    {"a long body is cut between characters",      accents,                           "Warden",  2046, e},
    {"the title pushing past the end is cut",      std::string(2030, 'a') + "<PRESIDENT>", accents, 2046, e},
    {"a token past the limit is cut before it is filled", std::string(2040, 'a') + "<PRESIDENT>", "Warden", 2047, "a<PRESID"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    const std::string body = GUI_TutorialWindow::BodyFor(c.text, c.title);
    EXPECT_EQ(body.size(), c.bytes) << c.what;
    EXPECT_EQ(body.substr(body.size() - c.tail.size()), c.tail) << c.what;
  }
}

// The nine commands, run by a script on the main thread and by one inside
// a real worker job: inside the job nothing changes; everything happens on
// the main thread when the job is ended.
const char kAllNine[] =
    "Highlight(SPOT);ClearHighlights();Highlight(LIGHT);WaitForButton(WAITED);"
    "DisableFeature(ICON_MOUSEOVERS);DisableFeature(OTHER_FEATURE);EnableFeature(OTHER_FEATURE);"
    "ClearAllowedButtons();AddAllowedButton(KEPT);QuitTutorial();WaitFor(AFTER)";

struct Seen {
  std::string spotlight, pending, disabled, allowed;
  bool active;
};

Seen Look() {
  return {GUI_GetTutorialHighlighter()->GetText(), GUI_GetTutorial()->PendingNotificationName,
          Joined(GUI_GetFeatureManager()->DisabledFeatures),
          Joined(GUI_GetFeatureManager()->AllowedButtons), GUI_GetTutorial()->BActive};
}

void ExpectAfterTheNine(const Seen& seen) {
  // QuitTutorial emptied the spotlight, the features and the allowed
  // buttons; WaitFor came after it.
  EXPECT_EQ(seen.spotlight, "");
  EXPECT_EQ(seen.pending, "AFTER");
  EXPECT_EQ(seen.disabled, "");
  EXPECT_EQ(seen.allowed, "");
  EXPECT_FALSE(seen.active);
}

TEST_F(TutorialTest, TheNineCommandsReachTheTutorialOnTheMainThread) {
  Load();
  // Each command alone, on the main thread.
  struct One {
    const char* script;
    Seen expect;
  };
  // clang-format off
  const One kOne[] = {
    //  script                                spotlight pending   disabled          allowed  active
    {"Highlight(VOTING)",                     {"VOTING", "",      "",               "",      true}},
    {"Highlight(VOTING);ClearHighlights()",   {"",       "",      "",               "",      true}},
    {"WaitFor(ICON_X)",                       {"",       "ICON_X", "",              "",      true}},
    {"WaitForButton(ICON_Y)",                 {"",       "ICON_Y", "",              "",      true}},
    {"DisableFeature(A);DisableFeature(A)",   {"",       "",      "A,A",            "",      true}},
    {"DisableFeature(A);DisableFeature(A);EnableFeature(A)", {"", "", "",           "",      true}},
    {"AddAllowedButton(B)",                   {"",       "",      "",               "B",     true}},
    {"AddAllowedButton(B);ClearAllowedButtons()", {"",   "",      "",               "",      true}},
    {"Highlight(X);DisableFeature(F);AddAllowedButton(B);QuitTutorial()", {"", "",   "",  "",  false}},
  };
  // clang-format on
  for (const One& c : kOne) {
    SCOPED_TRACE(c.script);
    Reset();
    GUI_GetTutorialHighlighter()->Clear();
    GUI_GetTutorial()->BActive = true;
    GUI_GetTutorial()->PendingNotificationName.clear();
    SIM_GetScript()->RunScript(c.script);
    const Seen seen = Look();
    EXPECT_EQ(seen.spotlight, c.expect.spotlight);
    EXPECT_EQ(seen.pending, c.expect.pending);
    EXPECT_EQ(seen.disabled, c.expect.disabled);
    EXPECT_EQ(seen.allowed, c.expect.allowed);
    EXPECT_EQ(seen.active, c.expect.active);
  }

  // All nine inside a real worker job.
  Reset();
  GUI_GetTutorial()->BActive = true;
  Seen duringJob;
  SIM_ThreadManager* threads = SIM_GetThreadManager();
  ASSERT_NE(threads->StartNewThread(
                [](void*) -> int {
                  SIM_GetScript()->RunScript(kAllNine);
                  SIM_GetThreadManager()->SetJobFinished();
                  return 0;
                },
                "tutorial commands", nullptr),
            nullptr);
  while (!threads->IsJobFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  duringJob = Look();
  EXPECT_EQ(duringJob.spotlight, "") << "nothing reached the screens from the worker";
  EXPECT_EQ(duringJob.pending, "");
  EXPECT_EQ(duringJob.disabled, "");
  EXPECT_TRUE(duringJob.active);
  threads->ClearJobFinished();
  threads->EndThread();
  ExpectAfterTheNine(Look());

  // And the same script on the main thread gives the same state.
  Reset();
  GUI_GetTutorial()->BActive = true;
  SIM_GetScript()->RunScript(kAllNine);
  ExpectAfterTheNine(Look());
}

}  // namespace
