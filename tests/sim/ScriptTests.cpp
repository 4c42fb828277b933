// The script language: how a script is read and split, which command an
// instruction runs and what the commands reach, the grudge targets the
// change log reads, where script files may be read from, and what a worker
// job leaves to the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "GSettings.h"
#include "RecordingPresenter.h"
#include "SIM_Changelog.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Script.h"
#include "SIM_Simulation.h"
#include "SIM_ThreadManager.h"
#include "SimTestSupport.h"
#include "TestSupport.h"
#include "app_assert.h"

namespace {

using Calls = std::vector<std::string>;

// The enabled mods as the shell would answer them.
class ModSettings : public GSettings {
 public:
  // Returns whatever the test has put in mods at the time of the call. The list starts empty, so a
  // test without mods need not set anything.
  std::vector<std::string> ModFolders() const override { return mods; }
  std::vector<std::string> mods;
};

// What the script function "Note" reads its instruction from and writes to.
SIM_Script* gScript = nullptr;
// A scriptable function is a plain function that takes one number, so it can't be handed the
// fixture. These two pointers give it the interpreter and the recorder. SetUp fills them, TearDown
// empties them, and NoteArguments uses them without a null check.
simtest::RecordingPresenter* gRecorder = nullptr;

// A function the game lets content call: notes "Note(a|b)" with the
// arguments it was given (empty ones at the end left out), and a "!" when it
// is called with anything but 0.
void NoteArguments(uint32_t value) {
  // Finds the highest argument that is not empty, so that gaps before it stay visible. For
  // "Note(,b)" argument 1 is empty and argument 2 is "b": last becomes 2 and the note reads
  // "Note(|b)".
  int32_t last = 0;
  for (int32_t i = 1; i <= SIM_Script::kMaxArguments; ++i)
    if (!gScript->GetArgument(i).empty()) last = i;
  std::string arguments;
  for (int32_t i = 1; i <= last; ++i) arguments += (i > 1 ? "|" : "") + gScript->GetArgument(i);
  // The name comes from the interpreter, not from a fixed "Note", so the same function registered
  // as "PlaySound" records itself under that name.
  gRecorder->Note(gScript->GetCommand() + "(" + arguments + ")" + (value != 0 ? "!" : ""));
}

void NoteSecond(uint32_t) { gRecorder->Note("second of the name"); }

// The loading screen's poll, bounded so a job that never finishes fails the
// test instead of hanging it.
bool WaitForFinished() {
  // The steady clock never goes backwards, so a change of the system time can't stretch or cut the
  // limit of 30 seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!SIM_GetThreadManager()->IsJobFinished()) {
    // The callers assert on the result, so EndThread is reached only after the job has reported
    // that it finished.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Passed to StartNewThread as the completion callback. Its note marks a place in the recorder's
// list, which lets a test tell what reached the screens before the callback and what came after.
void JobDone() { gRecorder->Note("job ended"); }

// An install folder of its own as the working folder, a recorder in place
// of the screens, and an interpreter of the test's own that knows "Note".
class ScriptTest : public ::testing::Test {
 protected:
  // The settings and the recorder are members, handed over by address. They are built before SetUp
  // runs and destroyed after TearDown, so TearDown has to withdraw every one of these addresses.
  void SetUp() override {
    SetSettings(&settings_);
    gScript = &script_;
    gRecorder = &recorder_;
    script_.AddScriptableFunction(NoteArguments, "Note");
  }
  void TearDown() override {
    gScript = nullptr;
    gRecorder = nullptr;
    SetSettings(nullptr);
  }

  // Returns void because ASSERT_TRUE needs that. A failed write ends only this helper: the failure
  // is recorded, and the calling test goes on.
  void Write(const std::string& relative, const std::string& text) const {
    ASSERT_TRUE(testsupport::WriteFile(install_ / relative, text)) << relative;
  }
  void MakeArchive(const std::string& source, const std::string& archive) const {
    // Changing into the source folder first makes the archive's entries start at "data/" rather
    // than "zipped/data/", which is the layout a script name such as
    // "mods/packed.zip/data/scripts/zipped.txt" counts on. The single quotes keep a path with
    // blanks in one piece.
    const std::string command =
        "cd '" + (install_ / source) + "' && zip -q -r '" + (install_ / archive) + "' .";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  // Every line of the error log.
  int ErrorCount() const { return static_cast<int>(reports_.ErrorLines("").size()); }

  // Has to be declared before workingFolder_, which is initialised from its path. Members are
  // destroyed in reverse order, so the working folder's scope ends before the folder's own object
  // goes.
  testsupport::TempDir install_;
  testsupport::ScopedWorkingDir workingFolder_{install_.Path()};
  simtest::Reports reports_;
  simtest::RecordingPresenter recorder_;
  ModSettings settings_;
  SIM_Script script_;
};

// --- Reading and splitting ---------------------------------------------------

TEST_F(ScriptTest, ScriptsSplitIntoInstructionsAndArgumentsAndFilesAreReadOnlyFromTheirFolders) {
  // Trailing blanks and the CR of a CR LF go; an instruction goes on over
  // the line break.
  Write("data/scripts/lines.txt", "Note(a,\n   b);  \r\nPlaySound(\nx.wav);\n");
  // Lies in the working folder but outside "data". If one of the refused spellings in the table
  // were read after all, "Note(leak)" would turn up among the calls.
  Write("outside.txt", "Note(leak);\n");
  Write("mods/plain/data/scripts/mod.txt", "Note(mod);\n");
  Write("zipped/data/scripts/zipped.txt", "Note(zipped);\n");
  // The unpacked "zipped" folder is not in the list of mods, and the case names its script through
  // the archive's path, so a "Note(zipped)" shows that the archive itself was read.
  MakeArchive("zipped", "mods/packed.zip");
  const std::string mod = install_ / "mods/plain";
  const std::string zip = install_ / "mods/packed.zip";
  settings_.mods = {mod, zip};

  struct Given {
    std::string script;
  };
  struct Expect {
    Calls calls;
    int unknown, missing, refused;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                               script                              calls                                              unknown missing refused
    {"two instructions run in order",               {"PlaySound(a.wav);Note(b)"},       {{"PlaySound2D(a.wav|1.0)", "Note(b)"},               0,      0,      0}},
    {"a \";\" in quotes stays in its instruction",  {"Note(\"a;b\",c);Note(d)"},        {{"Note(a;b|c)", "Note(d)"},                          0,      0,      0}},
    {"a \",\" in quotes stays in its argument",     {"Note(\"x, y\",z)"},               {{"Note(x, y|z)"},                                    0,      0,      0}},
    {"leading blanks stay, trailing ones go",       {"Note( a ,b )"},                   {{"Note( a|b)"},                                      0,      0,      0}},
    {"a seventh argument is ignored",               {"Note(1,2,3,4,5,6,7)"},            {{"Note(1|2|3|4|5|6)"},                               0,      0,      0}},
    {"a missing argument stays empty",              {"Note(,b)"},                       {{"Note(|b)"},                                        0,      0,      0}},
    {"arguments run to the last \")\"",             {"Note(f(x),y)"},                   {{"Note(f(x)|y)"},                                    0,      0,      0}},
    {"a command alone, without parentheses",        {"QuitTutorial"},                   {{"QuitTutorial()"},                                  0,      0,      0}},
    {"an indented instruction is unknown",          {"Note(a); Note(b)"},               {{"Note(a)"},                                         1,      0,      0}},
    {"an unknown command is skipped, not the rest", {"Explode(now);Note(a)"},           {{"Note(a)"},                                         1,      0,      0}},
    {"command names are case-sensitive",            {"playsound(a.wav)"},               {{},                                                  1,      0,      0}},
    {"a final \";\" adds no instruction",           {"Note(a);"},                       {{"Note(a)"},                                         0,      0,      0}},
    {"an empty script does nothing",                {""},                               {{},                                                  0,      0,      0}},
    {"a file's lines joined without separators",    {"data/scripts/lines.txt"},         {{"Note(a|   b)", "PlaySound2D(x.wav|1.0)"},          0,      0,      0}},
    {"a missing file: reported, nothing runs",      {"data/scripts/none.txt"},          {{},                                                  0,      1,      0}},
    {"a file in a mod's folder",                    {mod + "/data/scripts/mod.txt"},    {{"Note(mod)"},                                       0,      0,      0}},
    {"a file in a mod's archive",                   {zip + "/data/scripts/zipped.txt"}, {{"Note(zipped)"},                                    0,      0,      0}},
    {"outside the game's data: refused",            {"outside.txt"},                    {{},                                                  0,      0,      1}},
    {"\"..\" out of the data: refused",             {"data/../outside.txt"},            {{},                                                  0,      0,      1}},
    {"\"..\" behind a backslash: refused",          {"data\\..\\outside.txt"},          {{},                                                  0,      0,      1}},
    {"an absolute name: refused",                   {install_ / "outside.txt"},         {{},                                                  0,      0,      1}},
    {"\"..\" out of a mod's folder: refused",       {mod + "/../../outside.txt"},       {{},                                                  0,      0,      1}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The recorder and the error log keep growing over all the cases, so each case notes where
    // they stood and compares only what its own run added.
    const size_t before = recorder_.Calls().size();
    const int unknown = reports_.Errors("Unknown scripted function");
    const int missing = reports_.Errors("Failed to find " + c.given.script);
    const int refused = reports_.Errors("[" + c.given.script + "] refused");
    const int errors = ErrorCount();

    script_.RunScript(c.given.script);

    // For "data/scripts/lines.txt" the lines join to "Note(a,   b);PlaySound(x.wav);". The three
    // blanks before "b" lead the second argument and stay, while the line break inside PlaySound
    // leaves nothing behind, so its argument is "x.wav".
    const Calls calls(recorder_.Calls().begin() + before, recorder_.Calls().end());
    EXPECT_EQ(calls, c.expect.calls);
    EXPECT_EQ(reports_.Errors("Unknown scripted function") - unknown, c.expect.unknown);
    EXPECT_EQ(reports_.Errors("Failed to find " + c.given.script) - missing, c.expect.missing);
    EXPECT_EQ(reports_.Errors("[" + c.given.script + "] refused") - refused, c.expect.refused);
    // The total has to equal the sum of the three known kinds, so an error of any other wording
    // fails the case as well. The indented instruction, for one, gives 1 + 0 + 0 = 1.
    EXPECT_EQ(ErrorCount() - errors, c.expect.unknown + c.expect.missing + c.expect.refused)
        << "no other report";
  }
  EXPECT_EQ(recorder_.OffMainThread(), 0);
}

TEST_F(ScriptTest, ReportsNameTheContentThatGaveTheScript) {
  Write("data/scripts/broken.txt", "Explode(now);\n");
  {
    // A refused name is reported where the content named it.
    GContentScope where("data/simulation/events/flood.txt", 12);
    script_.RunScript("../secrets.txt");
  }
  const Calls refused = reports_.ErrorLines("refused");
  // An assertion rather than an expectation, because the checks below read the first element.
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NE(refused[0].find("[../secrets.txt]"), std::string::npos) << refused[0];
  EXPECT_TRUE(
      simtest::EndsWith(refused[0], simtest::ContentPlace("data/simulation/events/flood.txt", 12)))
      << refused[0];

  // A file's instructions are reported against the file.
  script_.RunScript("data/scripts/broken.txt");
  const Calls unknown = reports_.ErrorLines("Unknown scripted function");
  ASSERT_EQ(unknown.size(), 1u);
  // The ending holds the file name alone, without a line number: the instructions are split from
  // the joined text, not line by line.
  EXPECT_TRUE(simtest::EndsWith(unknown[0], " (data/scripts/broken.txt)")) << unknown[0];
}

TEST_F(ScriptTest, RawScriptIsTheTextOrTheJoinedFile) {
  Write("data/scripts/two.txt", "Note(a);\nNote(b);\n");
  // Text that is a script comes back unchanged, without a closing ";" being added. In the file
  // case below only the line breaks go, so the final ";" there is the file's own. A missing file
  // gives an empty text.
  EXPECT_EQ(script_.GetRawScript("Note(a);Note(b)"), "Note(a);Note(b)");
  EXPECT_EQ(script_.GetRawScript("data/scripts/two.txt"), "Note(a);Note(b);");
  EXPECT_EQ(script_.GetRawScript("data/scripts/none.txt"), "");
  EXPECT_TRUE(recorder_.Calls().empty()) << "reading runs nothing";
}

TEST_F(ScriptTest, ParsedInstructionIsClearedBeforeTheNext) {
  script_.ParseInstruction("Highlight(a,b,c)");
  EXPECT_EQ(script_.GetCommand(), "Highlight");
  EXPECT_EQ(script_.GetArgument(3), "c");
  EXPECT_EQ(script_.GetArgument(0), "") << "arguments count from 1";
  // One past the last argument gives an empty text, just as 0 does. NoteArguments needs no more
  // than that, since it asks for 1 to kMaxArguments whatever the instruction held.
  EXPECT_EQ(script_.GetArgument(SIM_Script::kMaxArguments + 1), "");
  script_.ParseInstruction("QuitTutorial");
  EXPECT_EQ(script_.GetCommand(), "QuitTutorial");
  // The instruction before this one left "a", "b" and "c" in the arguments. A command without
  // parentheses sets none of its own, so without the clearing it would run with those of its
  // predecessor.
  EXPECT_EQ(script_.GetArgument(1), "");
  EXPECT_EQ(script_.GetArgument(3), "");
  script_.ClearVariables();
  EXPECT_EQ(script_.GetCommand(), "");
}

// --- Commands ----------------------------------------------------------------

TEST_F(ScriptTest, RegisteredFunctionWinsOverTheBuiltInCommandOfItsName) {
  SIM_Script script;
  // NoteArguments reads through this pointer. Left on script_, it would note the command and
  // arguments of an interpreter that is not running. TearDown resets the pointer, so it doesn't
  // outlast the test.
  gScript = &script;
  script.AddScriptableFunction(NoteArguments, "PlaySound");
  script.AddScriptableFunction(NoteSecond, "PlaySound");
  script.RunScript("PlaySound(a.wav);EnableFeature(f)");
  // The first function of the name is called, with 0; the built-in command
  // of the name is not, the others still are.
  EXPECT_EQ(recorder_.Calls(), (Calls{"PlaySound(a.wav)", "SetFeatureEnabled(f|on)"}));
}

TEST_F(ScriptTest, ScreenCommandsReachThePresenter) {
  script_.RunScript(
      "ClearHighlights();Highlight(budget);WaitFor(OPEN_BUDGET);WaitForButton(next_turn);"
      "DisableFeature(cabinet);EnableFeature(polls);AddAllowedButton(next_turn);"
      "ClearAllowedButtons();QuitTutorial()");
  const Calls expected = {
      "ClearHighlights()",
      "Highlight(budget)",
      "WaitForAction(OPEN_BUDGET)",
      "WaitForButton(next_turn)",
      "SetFeatureEnabled(cabinet|off)",
      "SetFeatureEnabled(polls|on)",
      "AddAllowedButton(next_turn)",
      "ClearAllowedButtons()",
      "QuitTutorial()",
  };
  // Comparing the whole list checks the order too, and that no command makes an extra call.
  // EnableFeature and DisableFeature share one presenter call and differ only in its on or off
  // value.
  EXPECT_EQ(recorder_.Calls(), expected);
  EXPECT_EQ(ErrorCount(), 0);
}

class SpendAdjustedTest : public ScriptTest {
 protected:
  // The base fixture goes first, so the settings are in place when the finance manager starts.
  // TearDown runs the other way round: the managers are reset while the settings still stand, and
  // the base fixture withdraws them last.
  void SetUp() override {
    ScriptTest::SetUp();
    SIM_GetFinanceManager()->Initialise();
  }
  void TearDown() override {
    SIM_GetMissions()->Clear();
    SIM_GetFinanceManager()->Initialise();
    ScriptTest::TearDown();
  }
};

TEST_F(SpendAdjustedTest, AmountTimesTheMissionsWealthInWholeMillions) {
  struct Given {
    float wealth;
    const char* amount;
  };
  // clang-format off
  const struct { const char* what; Given given; float debt; } kCases[] = {
    //                                       wealth   amount    debt moves by
    {"a rich country pays half as much again", {1.5f,   "100"},   150.0f},
    {"the cents are dropped",                  {1.333f, "100"},   133.0f},
    {"a gift is made the same way",            {1.5f,   "-100"},  -150.0f},
    {"and dropped towards zero",               {1.333f, "-100"},  -133.0f},
    {"the leading number of the text",         {1.0f,   "40bn"},  40.0f},
    {"no number spends nothing",               {1.5f,   "lots"},  0.0f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_Mission mission;
    mission.SetWealthModifier(c.given.wealth);
    // The manager is given the address of a mission that lives only for this pass of the loop,
    // which is why it is cleared at the end of the pass.
    SIM_GetMissions()->SetCurrent(&mission);
    SIM_GetFinanceManager()->SetDebt(1000.0f);
    script_.RunScript(std::string("SpendAdjusted(") + c.given.amount + ")");
    // With a wealth of 1.333 and an amount of 100 the product is 133.3, cut to 133, so the debt
    // goes from 1000 to 1133. For -100 it is cut to -133, where rounding down would give -134.
    // Whole numbers of this size are exact in a float, so the comparison can be exact.
    EXPECT_EQ(SIM_GetFinanceManager()->GetDebt() - 1000.0f, c.debt);
    SIM_GetMissions()->Clear();
  }
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ScriptTest, UnknownEventOrAttackIsReportedOnceAndNothingElseHappens) {
  // The finance manager is shared by the whole program. Starting it afresh gives the debt check at
  // the end a known value to compare with.
  SIM_GetFinanceManager()->Initialise();
  // clang-format off
  const struct { const char* script; const char* report; } kCases[] = {
    {"TriggerEvent(Flood)", "pevent"},
    {"GameOver(Coup)",      "pattack"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.script);
    const int errors = ErrorCount();
    script_.RunScript(c.script);
    EXPECT_EQ(ErrorCount() - errors, 1);
    // The count needs no starting value, because each report text belongs to one case only. The
    // check above covers the rest: exactly one new error, whatever its wording.
    EXPECT_EQ(reports_.Errors(std::string("-- ") + c.report), 1);
  }
  EXPECT_TRUE(recorder_.Calls().empty()) << "no window, no renderer lock";
  EXPECT_EQ(SIM_GetFinanceManager()->GetDebt(), 0.0f);
}

// --- Grudge targets for the change log ---------------------------------------

TEST_F(ScriptTest, StoreTargetsCollectsGrudgeTargetsAndRunsNothing) {
  // The target is the third argument. The first grudge is broken across two lines just before it,
  // so "Crime" is found only if the lines are joined before the instruction is split.
  Write("data/scripts/grudges.txt",
        "CreateGrudge(Angry,_hidden_,\n"
        "Crime,0.2,0.9);\n"
        "PlaySound(boo.wav);\n"
        "CreateGrudge(Sad,sad,Unemployment,0.1);\n");
  struct Given {
    const char* script;
  };
  // clang-format off
  const struct { const char* what; Given given; std::vector<std::string> targets; } kCases[] = {
    //                                              script                                                        targets
    {"a grudge's target, and no event triggered",  {"CreateGrudge(Angry,_hidden_,Crime,0.2,0.9);TriggerEvent(Flood)"}, {"Crime"}},
    {"every grudge in order, quotes gone",         {"CreateGrudge(\"A, b\",n,\"Poverty\",1);Note(x);CreateGrudge(g,n,Crime)"}, {"Poverty", "Crime"}},
    {"a target argument left empty",               {"CreateGrudge(g,n)"},                                          {""}},
    {"only the exact command",                     {"createGrudge(g,n,Crime);Note(g,n,Crime)"},                    {}},
    {"a file",                                     {"data/scripts/grudges.txt"},                                   {"Crime", "Unemployment"}},
    {"a missing file",                             {"data/scripts/none.txt"},                                      {}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_ChangeEvent entry;
    // An entry already in the list shows that targets are added behind what is there. For a
    // missing file the list has to stay exactly as it was.
    entry.targets = {"Before"};
    script_.StoreTargets(c.given.script, &entry);
    std::vector<std::string> expected = {"Before"};
    expected.insert(expected.end(), c.targets.begin(), c.targets.end());
    // In the quoted case the comma in "A, b" must not split the argument: otherwise "n" would move
    // to third place and be taken for the target instead of "Poverty". A grudge without a third
    // argument still adds an empty entry.
    EXPECT_EQ(entry.targets, expected);
  }
  EXPECT_TRUE(recorder_.Calls().empty()) << "no function, no sound";
  EXPECT_EQ(reports_.Errors("pevent"), 0);
  EXPECT_EQ(reports_.Errors("Unknown scripted function"), 0) << "nothing is executed";
}

// --- The main thread and the worker ------------------------------------------

int ScriptJob(void*) {
  // Mixes Note, which writes to the recorder directly from the worker, with commands for the
  // screens, which have to wait. The job is marked finished only after the script has run, since
  // the main thread reads the recorder as soon as it sees the mark.
  gScript->RunScript("PlaySound(a.wav);Note(x);DisableFeature(f);Highlight(h);AddAllowedButton(b)");
  SIM_GetThreadManager()->SetJobFinished();
  return 0;
}

TEST_F(ScriptTest, InAJobTheScreensAreCalledOnTheMainThreadWhenTheJobEnds) {
  // On the main thread the screens are called as the script goes.
  script_.RunScript("PlaySound(a.wav);Note(x);DisableFeature(f)");
  EXPECT_EQ(recorder_.Calls(),
            (Calls{"PlaySound2D(a.wav|1.0)", "Note(x)", "SetFeatureEnabled(f|off)"}));

  // Noted before the thread starts, so it is the fourth entry, after the three calls above. The
  // slice taken further down skips those three and begins here.
  recorder_.Note("job");
  ASSERT_NE(SIM_GetThreadManager()->StartNewThread(ScriptJob, "Script", JobDone), nullptr);
  ASSERT_TRUE(WaitForFinished());
  // The script has gone on to DisableFeature, Highlight and AddAllowedButton by now, and PlaySound
  // came even before Note, yet none of them is in the list.
  EXPECT_EQ(recorder_.Calls().back(), "Note(x)") << "the screens wait while the job runs";
  // Hands the waiting calls to the presenter on this thread and then runs JobDone, which is why
  // the recorder is compared only after it.
  SIM_GetThreadManager()->EndThread();

  // In order, after the rest of the job and before its completion callback.
  const Calls expected = {"job",
                          "Note(x)",
                          "PlaySound2D(a.wav|1.0)",
                          "SetFeatureEnabled(f|off)",
                          "Highlight(h)",
                          "AddAllowedButton(b)",
                          "job ended"};
  const Calls job(recorder_.Calls().begin() + 3, recorder_.Calls().end());
  EXPECT_EQ(job, expected);
  EXPECT_EQ(recorder_.OffMainThread(), 0);

  // Nothing is left over for the next job.
  ASSERT_NE(SIM_GetThreadManager()->StartNewThread(
                [](void*) {
                  SIM_GetThreadManager()->SetJobFinished();
                  return 0;
                },
                "Empty", JobDone),
            nullptr);
  ASSERT_TRUE(WaitForFinished());
  SIM_GetThreadManager()->EndThread();
  EXPECT_EQ(recorder_.Calls().back(), "job ended");
  // Three calls from the main thread, seven from the first job and one "job ended" from the empty
  // one make 11. A call delivered a second time would raise the count.
  EXPECT_EQ(recorder_.Calls().size(), 3u + expected.size() + 1u);
}

// A new game on the worker runs the mission's scripts.
int NewGameJob(void*) {
  SIM_GetSimulation()->Initialise();
  SIM_GetThreadManager()->SetJobFinished();
  return 0;
}

class NewGameScriptTest : public ScriptTest {
 protected:
  // The mission has to be loaded and made current before the job starts, because Initialise on the
  // worker takes no argument and works from the shared managers. Releasing the simulation makes
  // sure that the new game is set up from nothing.
  void SetUp() override {
    ScriptTest::SetUp();
    Write("data/missions/land/land.txt", "[config]\nname = Land\n");
    mission_.Load("data/missions/land/land.txt");
    SIM_GetMissions()->SetCurrent(&mission_);
    SIM_GetGameplay()->SetCurrentTurn(0);
    SIM_GetSimulation()->Release();
  }
  // The simulation goes first, then the mission it was set up with, and the settings last. All of
  // it happens before mission_ is destroyed, whose address the mission manager was given.
  void TearDown() override {
    SIM_GetSimulation()->Release();
    SIM_GetMissions()->Clear();
    ScriptTest::TearDown();
  }
  SIM_Mission mission_;
};

TEST_F(NewGameScriptTest, MissionScriptOfANewGameReachesTheScreensAfterTheJob) {
  // No call in the test names this script, and neither does land.txt. Starting the game finds it
  // in the "scripts" folder beside the mission's own file.
  Write("data/missions/land/scripts/welcome.txt",
        "PlaySound(welcome.wav);\nDisableFeature(budget);\n");

  ASSERT_NE(SIM_GetThreadManager()->StartNewThread(NewGameJob, "New Game", JobDone), nullptr);
  ASSERT_TRUE(WaitForFinished());
  // Both commands of the script are for the screens, so unlike the job with Note in it this one
  // leaves the recorder empty until EndThread.
  EXPECT_TRUE(recorder_.Calls().empty()) << "nothing reaches the screens during the job";
  SIM_GetThreadManager()->EndThread();

  EXPECT_TRUE(SIM_GetSimulation()->IsInitialised());
  EXPECT_EQ(recorder_.Calls(),
            (Calls{"PlaySound2D(welcome.wav|1.0)", "SetFeatureEnabled(budget|off)", "job ended"}));
  EXPECT_EQ(recorder_.OffMainThread(), 0);
  EXPECT_EQ(reports_.Errors("Unknown scripted function"), 0);
}

}  // namespace
