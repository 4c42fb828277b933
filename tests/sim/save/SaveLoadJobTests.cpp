// The save and load jobs played headless through the game flow on the small
// country of tests/fixtures/game: each behind the loading screen, what the
// screens are asked for, a save that vanished, the countdown read back, and
// the random sequences a load puts back. (A request while a job runs is
// refused with the game flow's others, in GameplayTests.)
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "GRandom.h"
#include "SIM_ElectionManager.h"
#include "SIM_Gameplay.h"
#include "SIM_IssueManager.h"
#include "SIM_LoadGame.h"
#include "SIM_ManifestoManager.h"
#include "SIM_SaveGame.h"
#include "SIM_SaveSections.h"
#include "SIM_Simulation.h"
#include "SIM_Spin.h"
#include "SaveFlowSupport.h"

namespace {

using Calls = std::vector<std::string>;

// What a job asks of the screens when it changes nothing of the game: the
// loading screen, then the click back to the given mode.
Calls LoadingScreenOnly(SIM_Presenter::GAMEMODE back) {
  return {"SetGameMode(8)", "InitialiseLoadingScreen()", "InitiateTransition()",
          "SetGameMode(" + std::to_string(back) + ")"};
}

using SaveLoadJobTest = simtest::SaveFlowTest;

// The heap's bytes in use, as the C library's allocator counts them.
size_t HeapInUse() { return mallinfo2().uordblks; }
// The heap in use after one round of a save and a load and after the next
// differs by a few hundred bytes either way, with no trend; a string kept
// every round goes past it within six.
constexpr size_t kHeapJitter = 1024;

TEST_F(SaveLoadJobTest, ASaveThenALoadRunBehindTheLoadingScreenAndTheGameGoesOn) {
  ASSERT_TRUE(NewGame());
  ASSERT_TRUE(game_.NextTurn());
  simtest::RecordingPresenter& screens = game_.Screens();

  screens.ClearCalls();
  ASSERT_TRUE(game_.SaveGame("first"));
  EXPECT_EQ(screens.Calls(), LoadingScreenOnly(SIM_Presenter::GAMEMODE_GAME))
      << "a save asks nothing else of the screens";
  EXPECT_EQ(screens.LoadingEnd(), nullptr) << "a save has no end function";
  const std::string saved = testsupport::ReadFile(SavePath("first"));
  std::string reason;
  int32_t line = 0;
  EXPECT_TRUE(SIM_LoadGame::CheckFile(saved, &reason, &line)) << reason;
  EXPECT_TRUE(LoggedInOrder({"Debug::Loading Screen Initialised", "Save file buffer set",
                             "Save file writing complete", "Save Game thread Ended OK"}));

  screens.ClearCalls();
  ASSERT_TRUE(game_.LoadGame("first"));
  EXPECT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded());
  std::vector<std::string> order = {"Debug::Loading Screen Initialised", "Debug::ProcessGameLoad",
                                    "Debug::Releasing gameplay...", "Debug::preloading gameplay...",
                                    "Debug::LoadingGameData"};
  size_t count = 0;
  const SIM_SaveSection* sections = SIM_SaveSections(&count);
  for (size_t i = 0; i < count; ++i)
    if (sections[i].loadDebugLine != nullptr) order.push_back(sections[i].loadDebugLine);
  order.insert(order.end(), {"Finishing Load", "Pre-caching minister portraits",
                             "Finished pre-caching minister portraits"});
  EXPECT_TRUE(LoggedInOrder(order));
  EXPECT_EQ(Logged("Finished load game thread..."), 1);
  EXPECT_EQ(Logged("Load Game thread Ended OK"), 1);

  // The worker let the game go and made the faces and the flag under the
  // renderer's lock; the main thread opened the report and the widgets,
  // then the click went back to the main screen.
  const Calls& calls = screens.Calls();
  EXPECT_EQ(screens.Count("SetFlag(flowland_flag.dds)"), 1);
  EXPECT_GT(screens.Count("LockRenderer()"), 0);
  EXPECT_EQ(screens.Count("LockRenderer()"), screens.Count("UnlockRenderer()"));
  EXPECT_EQ(screens.Count("OpenQuarterlyReport()"), 1);
  EXPECT_EQ(screens.Count("OpenElectionResults()"), 0);
  ASSERT_GE(calls.size(), 6u);
  EXPECT_EQ(Calls(calls.end() - 6, calls.end()),
            (Calls{"OpenWidget(topstrip)", "OpenWidget(votertypes)", "OpenWidget(policygroups)",
                   "OpenWidget(connections)", "InitiateTransition()", "SetGameMode(2)"}));
  EXPECT_EQ(reports_.Errors("Failed to load"), 0);
  EXPECT_EQ(reports_.Errors("missing tag"), 0);

  // The game read back plays on.
  for (int turn = 0; turn < 3; ++turn) ASSERT_TRUE(game_.NextTurn()) << turn;
  EXPECT_TRUE(SIM_GetSimulation()->IsInitialised());
}

// The countdown and the turn read from the file decide what the player sees
// first: the count when an election is due, else the quarter's report, or,
// for a game saved before its first turn ended, the briefing a new game
// opens (with no second welcome walk).
TEST_F(SaveLoadJobTest, TheCountdownReadBackOpensTheCountTheQuarterlyReportOrTheBriefing) {
  struct Expect {
    int count, report, briefing, counted;
  };
  // clang-format off
  const struct { const char* what; int32_t turns; int32_t turnsUntilElection; Expect expect; } kCases[] = {
    //                                                turns  to election  count report briefing counted
    {"an election due opens the count",                 1,     0,          {1,    0,     0,       1}},
    {"three turns to go: the report",                   1,     3,          {0,    1,     0,       0}},
    {"saved before the first turn ended: the briefing", 0,     3,          {0,    0,     1,       0}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(NewGame());
    for (int32_t turn = 0; turn < c.turns; ++turn) ASSERT_TRUE(game_.NextTurn());
    SIM_GetElections()->SetTurnsUntilElection(c.turnsUntilElection);
    ASSERT_TRUE(game_.SaveGame("countdown"));
    game_.Screens().ClearCalls();
    const int32_t countedBefore = game_.ElectionsCounted();
    ASSERT_TRUE(game_.LoadGame("countdown"));
    EXPECT_EQ(game_.Screens().Count("OpenElectionResults()"), c.expect.count);
    EXPECT_EQ(game_.Screens().Count("OpenQuarterlyReport()"), c.expect.report);
    EXPECT_EQ(game_.Screens().Count("OpenStartScreen()"), c.expect.briefing);
    EXPECT_EQ(game_.Screens().Count("StartTutorial(Welcome)"), 0);
    EXPECT_EQ(game_.ElectionsCounted() - countedBefore, c.expect.counted);
    EXPECT_EQ(game_.Screens().Count("OpenWidget(topstrip)"), 1) << "the widgets either way";
    EXPECT_EQ(game_.Screens().GetGameMode(), SIM_Presenter::GAMEMODE_GAME);
  }
}

// A save deleted after the list was shown: one report, nothing let go or
// opened, and the click goes back to wherever a game can be played.
TEST_F(SaveLoadJobTest, AVanishedSaveChangesNothingAndTheClickGoesBackToTheGameOrTheMenu) {
  // clang-format off
  const struct { const char* what; bool gameInMemory; SIM_Presenter::GAMEMODE from, back; } kCases[] = {
    //  what                 game   from                                 back
    {"from the main menu",  false, SIM_Presenter::GAMEMODE_LOADGAME,   SIM_Presenter::GAMEMODE_MAINMENU},
    {"over a game",         true,  SIM_Presenter::GAMEMODE_GAME,       SIM_Presenter::GAMEMODE_GAME},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    simtest::Reports reports;
    ASSERT_TRUE(NewGame());
    ASSERT_TRUE(game_.NextTurn());
    if (!c.gameInMemory) SIM_GetGameplay()->Release();
    game_.Screens().SetGameMode(c.from);
    game_.Screens().ClearCalls();
    ASSERT_TRUE(game_.LoadGame("gone"));
    EXPECT_FALSE(SIM_GetLoadGame()->LastLoadSucceeded());
    EXPECT_EQ(game_.Screens().Calls(), LoadingScreenOnly(c.back));
    EXPECT_EQ(reports.ErrorLines("Failed").size(), 1u) << reports.ErrorLog();
    EXPECT_EQ(reports.Errors("Failed to load save game gone: Failed to open save game (line 0)"),
              1);
    EXPECT_EQ(reports.DebugLines("Debug::Releasing gameplay").size(), 0u);
    EXPECT_EQ(SIM_GetSimulation()->IsInitialised(), c.gameInMemory);
    if (c.gameInMemory) {
      EXPECT_EQ(SIM_GetGameplay()->GetCurrentTurn(), 1);
    }
  }
}

// What the game draws next: a few entries of the table and a few of the
// library's generator.
struct NextDraws {
  std::vector<float> table;
  std::vector<int> plain;
  bool operator==(const NextDraws& o) const { return table == o.table && plain == o.plain; }
};

// The draws that follow, the sequences left where they stood.
NextDraws PeekNextDraws() {
  GRandom::SimulationState now;
  EXPECT_TRUE(GRandom::GetSimulationState(&now));
  NextDraws next;
  for (int i = 0; i < 4; ++i) next.table.push_back(GRandom::RandUnitFloat());
  for (int i = 0; i < 4; ++i) next.plain.push_back(rand());
  EXPECT_TRUE(GRandom::SetSimulationState(now));
  return next;
}

// The file's element with its value put in place of what was saved.
std::string WithValue(const std::string& bytes, const std::string& element,
                      const std::string& value) {
  const std::string open = "<" + element + ">";
  const size_t start = bytes.find(open);
  const size_t end = bytes.find("</" + element + ">");
  if (start == std::string::npos || end == std::string::npos) return bytes;
  return bytes.substr(0, start + open.size()) + value + bytes.substr(end);
}

// The generator's state words: the first, then the table's all zero.
std::string StateWords(const std::string& first) {
  std::string words = first + ",";
  for (int32_t i = 1; i < GRandom::kGeneratorWords; ++i) words += "0,";
  return words;
}

// What the file holds of the random sequences.
enum class SavedSequences {
  kAsWritten,
  kNone,        // a save from before they were kept
  kCutShort,    // the generator's state ends early
  kRefused,     // a state no draw could leave (the library's simplest kind)
  kZeroTable,   // a valid first word over a table of zeros
  kNoPosition,  // the table's place missing, the seed and the state there
  kPosition,    // the table's place replaced by the row's text
  kStateWord,   // one of the generator's words replaced by the row's text
};

// After a load both sequences go on from where the save left them, whatever
// the process drew or seeded in between: a game read back in another
// process draws as the game saved. A save from before they were kept leaves
// them where the process has them, as such a save always loaded, with no
// word; so does one whose state is cut short or was edited into one no draw
// could leave, said once and nothing else said. The shipped country's
// report, made again after the load, picks its texts at random and moves
// neither.
TEST_F(SaveLoadJobTest, ALoadPutsTheRandomSequencesBackWhereTheSaveLeftThem) {
  using S = SavedSequences;
  const char* const kRefusedLine = "the saved random state is refused";
  // clang-format off
  const struct { const char* what; bool shipped; S saved; const char* text; const char* report; int errors; } kCases[] = {
    //                                                                       edit       report           the reader's errors
    {"the small country",                          false, S::kAsWritten,  nullptr,   nullptr,          0},
    {"the shipped country",                        true,  S::kAsWritten,  nullptr,   nullptr,          0},
    {"a save from before the sequences were kept", false, S::kNone,       nullptr,   nullptr,          0},
    {"a generator's state cut short",              false, S::kCutShort,   nullptr,   "-- randomstate", 1},
    {"a generator's state no draw could leave",    false, S::kRefused,    nullptr,   kRefusedLine,     0},
    {"a table of zeros behind a valid first word", false, S::kZeroTable,  nullptr,   kRefusedLine,     0},
    {"the table's place missing",                  false, S::kNoPosition, nullptr,   kRefusedLine,     0},
    {"the table's place a fraction",               false, S::kPosition,   "12.5",    kRefusedLine,     0},
    {"the table's place a word",                   false, S::kPosition,   "twelve",  kRefusedLine,     0},
    {"the table's place empty",                    false, S::kPosition,   "",        kRefusedLine,     0},
    {"the table's place past 32 bits",             false, S::kPosition,   "4294967308", kRefusedLine,  0},
    {"the table's place past its end",             false, S::kPosition,   "40000",   kRefusedLine,     0},
    {"the table's place before its start",         false, S::kPosition,   "-1",      kRefusedLine,     0},
    {"a word of the state no number",              false, S::kStateWord,  "abc",     kRefusedLine,     0},
    {"a word of the state a fraction",             false, S::kStateWord,  "7.5",     kRefusedLine,     0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::optional<simtest::ShippedGame> shipped;
    if (c.shipped) shipped.emplace(&game_);
    ASSERT_TRUE(c.shipped ? game_.NewGame(simtest::ShippedGame::Setup()) : NewGame());
    ASSERT_TRUE(game_.NextTurn());
    ASSERT_TRUE(game_.SaveGame("random"));
    const NextDraws afterTheSave = PeekNextDraws();
    std::string bytes = testsupport::ReadFile(SavePath("random"));
    const std::string written = bytes;
    if (c.saved == S::kNone) {
      for (const char* element : {"randomseed", "randomposition", "randomstate"})
        bytes = simtest::DropElement(bytes, element);
    } else if (c.saved == S::kCutShort) {
      bytes = WithValue(bytes, "randomstate", "3,1,2,3,4,5,6,7,8,9,");
    } else if (c.saved == S::kRefused) {
      bytes = WithValue(bytes, "randomstate", StateWords("0"));
    } else if (c.saved == S::kZeroTable) {
      // The first word as written: the place in the generator's table.
      const size_t from = bytes.find("<randomstate>") + std::strlen("<randomstate>");
      bytes = WithValue(bytes, "randomstate",
                        StateWords(bytes.substr(from, bytes.find(',', from) - from)));
    } else if (c.saved == S::kNoPosition) {
      bytes = simtest::DropElement(bytes, "randomposition");
    } else if (c.saved == S::kPosition) {
      bytes = WithValue(bytes, "randomposition", c.text);
    } else if (c.saved == S::kStateWord) {
      // The fifth word, well inside the table.
      size_t at = bytes.find("<randomstate>") + std::strlen("<randomstate>");
      for (int i = 0; i < 4; ++i) at = bytes.find(',', at) + 1;
      bytes.replace(at, bytes.find(',', at) - at, c.text);
    }
    ASSERT_EQ(bytes == written, c.saved == S::kAsWritten) << "the file was edited";
    ASSERT_TRUE(testsupport::WriteFile(SavePath("random"), bytes));
    // Another process's numbers: another seed, drawn on.
    GRandom::Init(GRandom::TABLE_SIZE, 4242);
    for (int i = 0; i < 55; ++i) GRandom::RandUnitFloat();
    for (int i = 0; i < 33; ++i) rand();
    const NextDraws elsewhere = PeekNextDraws();
    const int reportsBefore = c.report ? reports_.Count(c.report) : 0;
    // The reader's own reports; the small country's turns report a
    // dilemma list of their own.
    const char* const kReader = "code/game/src/sim/save/";
    const size_t readerBefore = reports_.ErrorLines(kReader).size();

    game_.Screens().ClearCalls();
    ASSERT_TRUE(game_.LoadGame("random"));
    ASSERT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded());
    EXPECT_EQ(game_.Screens().Count("OpenQuarterlyReport()"), 1) << "the report was made again";
    const bool kept = c.saved == S::kAsWritten;
    EXPECT_EQ(GRandom::GetSeed(), kept ? GRandom::REPLAY_SEED : 4242);
    EXPECT_TRUE(PeekNextDraws() == (kept ? afterTheSave : elsewhere));
    if (c.report != nullptr) {
      EXPECT_EQ(reports_.Count(c.report) - reportsBefore, 1);
    }
    EXPECT_EQ(reports_.ErrorLines(kReader).size() - readerBefore, static_cast<size_t>(c.errors))
        << reports_.ErrorLog();
  }
}

// A save of the shipped game made with its campaign add-on, loaded once the
// mods screen has switched the add-on off, is read as a save made with it
// off: no pledge, no campaign report item, the add-on's events and stunts
// only named in the debug log, one notice to the player, and the game plays
// on. Made without the add-on and loaded with it, a save loads as ever.
TEST_F(SaveLoadJobTest, ASaveLoadedWithItsCampaignAddOnOffLeavesTheCampaignOutWithOneNotice) {
  struct Given {
    bool savedWith, loadedWith;
  };
  struct Expect {
    int notices;
    bool pledges;
    int campaignItems, donorEventLines;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                            saved  loaded   notices pledges items donor lines
    {"made with the add-on, loaded without it",  {true,  false},  {1,     false,  0,    2}},
    {"made and loaded with the add-on",          {true,  true},   {0,     true,   2,    0}},
    {"made without the add-on, loaded with it",  {false, true},   {0,     false,  0,    0}},
  };
  // clang-format on
  constexpr size_t kPledgesMade = 3;
  constexpr size_t kStunts = 3;
  simtest::ShippedGame shipped(&game_);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    shipped.UseAddOn(c.given.savedWith);
    ASSERT_TRUE(game_.NewGame(simtest::ShippedGame::Setup()));
    // The eve of the election: the pledges on offer, the speech open.
    SIM_GetElections()->SetTurnsUntilElection(SIM_ManifestoManager::kOfferTurns + 1);
    ASSERT_TRUE(game_.NextTurn());
    SIM_ManifestoManager* manifesto = SIM_GetManifesto();
    if (c.given.savedWith) {
      ASSERT_GE(manifesto->GetOffered().size(), kPledgesMade);
      for (size_t i = 0; i < kPledgesMade; ++i)
        ASSERT_TRUE(manifesto->MoveToMade(manifesto->GetOffered().front().get()));
      const auto& stunts = SIM_GetSpinManager()->GetEvents();
      ASSERT_GE(stunts.size(), kStunts);
      for (size_t i = 0; i < kStunts; ++i) stunts[i]->Trigger();
    }
    ASSERT_TRUE(game_.SaveGame("campaign"));
    const std::string saved = testsupport::ReadFile(SavePath("campaign"));
    EXPECT_EQ(saved.find("<fundraising>") != std::string::npos, c.given.savedWith);

    shipped.UseAddOn(c.given.loadedWith);
    simtest::Reports reports;
    game_.Screens().ClearCalls();
    ASSERT_TRUE(game_.LoadGame("campaign"));
    ASSERT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded());
    EXPECT_EQ(reports.ErrorLog(), "") << "nothing asserts";
    EXPECT_EQ(game_.Screens().Count("ShowCampaignLeftOut()"), c.expect.notices);
    EXPECT_EQ(manifesto->GetMade().size(), c.expect.pledges ? kPledgesMade : 0u);
    EXPECT_EQ(manifesto->GetOffered().empty(), !c.expect.pledges);
    int campaignItems = 0;
    for (const auto& issue : SIM_GetIssueManager()->GetIssues())
      campaignItems += issue->type == ISSUE_MANIFESTO || issue->type == ISSUE_SPEECH;
    EXPECT_EQ(campaignItems, c.expect.campaignItems);
    EXPECT_EQ(reports.DebugLines("GainNewDonor").size() + reports.DebugLines("LoseDonor").size(),
              static_cast<size_t>(c.expect.donorEventLines))
        << reports.DebugLog();

    game_.Screens().ClearCalls();
    ASSERT_TRUE(game_.NextTurn());
    EXPECT_EQ(reports.ErrorLog(), "") << "the turn after";
    EXPECT_EQ(game_.Screens().Count("ShowCampaignLeftOut()"), 0) << "the notice comes once";
    EXPECT_EQ(manifesto->GetMade().size(), c.expect.pledges ? kPledgesMade : 0u);
  }
}

// The autosave writes the game and reads it straight back every turn, so
// whatever a save or a load keeps beyond the game it rebuilds (a cache that
// only grows, a list nobody empties, a leak) grows with every turn played:
// the same game written and read again and again holds the same memory.
TEST_F(SaveLoadJobTest, SavingAndLoadingTheSameGameAgainHoldsNoMoreMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' allocators keep books of their own";
#endif
  ASSERT_TRUE(NewGame());
  ASSERT_TRUE(game_.NextTurn());
  // What is made once (the content read, buffers grown to their size) is
  // made in the first rounds; the 32-bit build's allocator settles a round
  // later than the 64-bit one's (one step of 375 KiB in the third round,
  // then none).
  auto round = [this] {
    const bool done = game_.SaveGame("again") && game_.LoadGame("again") &&
                      SIM_GetLoadGame()->LastLoadSucceeded();
    game_.Screens().ClearCalls();
    return done;
  };
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(round()) << i;
  const size_t settled = HeapInUse();
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(round()) << i;
  EXPECT_LE(HeapInUse(), settled + kHeapJitter) << "after " << settled << " bytes";
}

}  // namespace
