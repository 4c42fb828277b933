// Events: read from the base game's and the mods' files, the quarter's choice
// of the one that fires, firing by name, and what a firing leaves behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GLanguageSpecificFilenames.h"
#include "GSettings.h"
#include "SIM_Changelog.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Gameplay.h"
#include "SIM_GrudgeManager.h"
#include "SIM_IssueManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Script.h"
#include "SimTestSupport.h"
#include "TestSupport.h"

namespace {

// The enabled mods as the shell would list them.
class ModSettings : public GSettings {
 public:
  // A test enables a mod by putting its folder in mods before Load(); the list is handed over in
  // that order.
  std::vector<std::string> ModFolders() const override { return mods; }
  std::vector<std::string> mods;
};

std::string EventFile(const std::string& name, const std::string& extra = "") {
  return "[config]\nName = " + name + "\nGUIName = Title of " + name + "\nDescription = About " +
         name + "\nTexture = " + name + ".jpg\n" + extra;
}

// The managers these tests work on are global and outlive a test, so the fixture empties them on
// the way in and on the way out. A new test that touches another global has to put it back here
// too.
class EventTest : public simtest::NetworkTest {
 protected:
  void SetUp() override {
    SetSettings(&settings_);
    SIM_GetIssueManager()->Release();
    SIM_GetChangelog()->Clear();
    SIM_GetMissionOptions()->Initialise(nullptr);
    // Turn 20 lies beyond the minimum turns used below, and it is the turn the changelog entry of
    // the dock strike is expected to carry.
    SIM_GetGameplay()->SetCurrentTurn(20);
  }
  void TearDown() override {
    SIM_GetEventManager()->Release();
    SIM_GetIssueManager()->Release();
    SIM_GetChangelog()->Clear();
    SIM_GetMissionOptions()->Initialise(nullptr);
    SIM_GetGameplay()->SetCurrentTurn(0);
    // settings_ is a member of the fixture and goes with it, so the global pointer to it must be
    // let go first.
    SetSettings(nullptr);
    // The language ids are global and the language test changes both. Setting them here rather
    // than in that test also covers a run that stops early at a failed ASSERT.
    GLanguageSpecificFilenames::SetDefaultLanguageId("");
    GLanguageSpecificFilenames::SetLanguageId("");
    // The scripts' grudges go before the neurons they push into.
    SIM_GetGrudgeManager()->ClearGrudges();
    NetworkTest::TearDown();
  }
  // The path is taken below root_ as it stands at the call, so a test that changes root_ does so
  // before it writes. A failed ASSERT leaves this helper but not the test that called it.
  void Write(const std::string& relative, const std::string& text) {
    ASSERT_TRUE(testsupport::WriteFile(root_ + "/" + relative, text));
  }
  // Loads the install folder's events as a new game does.
  void Load() {
    // Relative content paths are looked up from the working folder, which is root_ for this scope
    // alone. Files must be written, and the neurons that influences name must be made, before
    // Load(): a name without a neuron gives no link.
    testsupport::ScopedWorkingDir here(root_);
    SIM_GetEventManager()->Initialise();
    SIM_GetEventManager()->ResolveConnections();
  }
  SIM_Event* Event(const std::string& name) { return SIM_GetEventManager()->GetEvent(name); }
  // Turn steps until one fires; the name of what fired, "" for none.
  std::string Step() {
    // One call is one turn step. The issues of the step before are dropped first, so an event
    // issue found below was raised by this step and not left over from an earlier one.
    SIM_GetIssueManager()->Initialise();
    SIM_GetEventManager()->NextTurn();
    for (const auto& issue : SIM_GetIssueManager()->GetIssues())
      if (issue->type == ISSUE_EVENT) return issue->GetSaveName();
    return "";
  }

  // Has to stay declared above root_: members are initialised in order of declaration, and root_
  // takes its path from this folder.
  testsupport::TempDir install_;
  // The install folder in use.
  std::string root_ = install_.Path();
  ModSettings settings_;
};

TEST_F(EventTest, TheMostPressingEligibleEventFiresAfterTheQuietTurns) {
  // The values belong to e0, e1 and e2 in that order. The other fields shape e0 alone, so where e0
  // is held back an e1 at 0.75 shows that the choice passes on to the next eligible event.
  struct Given {
    std::vector<float> values;
    int32_t turn, minimumTurn;  // of the first event
    const char* type;           // of the first event
    bool prereqActive;          // its [prereqs] option
  };
  struct Expect {
    const char* fired;  // on the third step; "" for none, "?" for one of the 0.9s
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                   values           turn  min  type       prereq   fired
    {"0.69 fires nothing",                              {{0.69f},          20,   0,  "",        true},   {""}},
    {"0.7 fires",                                       {{0.7f},           20,   0,  "",        true},   {"e0"}},
    {"of 0.8, 0.9, 0.9 one 0.9 fires",                  {{0.8f,0.9f,0.9f}, 20,   0,  "",        true},   {"?"}},
    {"MinimumTurn 8 waits at turn 8",                   {{1.0f},           8,    8,  "",        true},   {""}},
    {"MinimumTurn 8 fires from turn 9",                 {{1.0f},           9,    8,  "",        true},   {"e0"}},
    {"a special event never fires at random",           {{1.0f, 0.75f},    20,   0,  "SPECIAL", true},   {"e1"}},
    {"any other type is ignored",                       {{1.0f},           20,   0,  "special", true},   {"e0"}},
    {"an inactive prerequisite keeps it silent",        {{1.0f, 0.75f},    20,   0,  "",        false},  {"e1"}},
  };
// clang-format on
for (const auto& c : kCases) {
  SCOPED_TRACE(c.what);
  // A fresh folder for each case: the third case writes three events, and its e1 and e2 would
  // otherwise be loaded again by the one-event cases after it.
  testsupport::TempDir folder;
  root_ = folder.Path();
  for (size_t i = 0; i < c.given.values.size(); ++i) {
    std::string extra;
    // The prerequisite is written into e0 in all cases; whether the option is added to the mission
    // options below decides if it is met.
    if (i == 0) {
      extra = "MinimumTurn = " + std::to_string(c.given.minimumTurn) + "\nType = " + c.given.type +
              "\n[prereqs]\nCampaignTrail = 1\n";
    }
    Write("data/simulation/events/e" + std::to_string(i) + ".txt",
          EventFile("e" + std::to_string(i), extra));
  }
  // Starts the options anew, so that a CampaignTrail added for an earlier case can't satisfy the
  // prerequisite of this one.
  SIM_GetMissionOptions()->Initialise(nullptr);
  if (c.given.prereqActive) SIM_GetMissionOptions()->AddOption("CampaignTrail");
  Load();
  SIM_GetGameplay()->SetCurrentTurn(c.given.turn);
  // Set once for all three steps: Step() runs the event manager's turn without a neural pass, so
  // the values stay as given.
  for (size_t i = 0; i < c.given.values.size(); ++i)
    Event("e" + std::to_string(i))->SetValue(c.given.values[i]);
  // The gap starts at 0 after a load and grows by one a step: 1 and 2 are too short, and at 3 an
  // event may fire.
  EXPECT_EQ(Step(), "") << "the first step after a load is quiet";
  EXPECT_EQ(Step(), "") << "and the second";
  // Makes the draw between the tied events repeatable. Which of them a seed picks is up to the C
  // library, hence the "?" that accepts either.
  srand(7);
  const std::string fired = Step();
  if (std::string(c.expect.fired) == "?") {
    EXPECT_TRUE(fired == "e1" || fired == "e2") << fired;
  } else {
    EXPECT_EQ(fired, c.expect.fired);
  }
  if (!fired.empty()) {
    EXPECT_TRUE(Event(fired)->IsTriggered());
    EXPECT_EQ(SIM_GetEventManager()->GetTurnsSinceLastEvent(), 0);
    ASSERT_NE(SIM_GetChangelog()->GetLastEvent(SIM_ChangeEvent::EVENT), nullptr);
    EXPECT_EQ(SIM_GetChangelog()->GetLastEvent(SIM_ChangeEvent::EVENT)->name, fired);
  } else {
    // Three steps without a firing leave 3. A step that finds no eligible event doesn't put the
    // counter back to 0.
    EXPECT_EQ(SIM_GetEventManager()->GetTurnsSinceLastEvent(), 3) << "the gap keeps growing";
  }
  // The changelog outlasts the case, and GetLastEvent() would find this entry in the next one.
  SIM_GetChangelog()->Clear();
}
}

TEST_F(EventTest, TiedCandidatesAreDrawnFromTheCLibraryAndEachCanFire) {
  for (int i = 0; i < 3; ++i)
    Write("data/simulation/events/e" + std::to_string(i) + ".txt",
          EventFile("e" + std::to_string(i)));
  Load();
  const float values[] = {0.8f, 0.9f, 0.9f};
  int firedSecond = 0, firedThird = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    // Given again in each round, so that all forty start alike whatever the last firing did to the
    // values.
    for (int i = 0; i < 3; ++i) Event("e" + std::to_string(i))->SetValue(values[i]);
    // Two quiet steps already counted make the next Step() the third, the first that may fire.
    SIM_GetEventManager()->SetTurnsSinceLastEvent(2);
    srand(seed);
    const std::string fired = Step();
    const int after = rand();
    // The same seed is replayed and one number thrown away; the next one matches what followed
    // Step() if Step() took a single draw. The saved sequence of rand() therefore depends on the
    // number of draws staying the same.
    srand(seed);
    rand();
    EXPECT_EQ(after, rand()) << "one draw of the C library, no more";
    if (fired == "e1") ++firedSecond;
    if (fired == "e2") ++firedThird;
    EXPECT_NE(fired, "e0");
  }
  // An even draw gives each about 20 of the 40 rounds. The bound of 5 leaves room for different C
  // libraries, yet fails a choice that sticks to the first or the last of the tied events.
  EXPECT_GT(firedSecond, 5);
  EXPECT_GT(firedThird, 5);

  // A single candidate still moves the sequence by one draw.
  Event("e1")->SetValue(0.0f);
  // With e1 and e2 at 0, below the 0.7 an event needs, e0 is the sole candidate.
  Event("e2")->SetValue(0.0f);
  Event("e0")->SetValue(0.95f);
  SIM_GetEventManager()->SetTurnsSinceLastEvent(2);
  srand(3);
  EXPECT_EQ(Step(), "e0");
  const int after = rand();
  srand(3);
  rand();
  EXPECT_EQ(after, rand());
}

TEST_F(EventTest, AfterAFiringTheNextWaitsThreeStepsAndTheEntryCarriesTheTargets) {
  // Gives the first grudge a neuron to act on, while "Unknown" has none. The pointer isn't needed,
  // just the neuron's presence under that name.
  SIM_Neuron* crime = Make("Crime");
  (void)crime;
  Write("data/simulation/events/strike.txt",
        EventFile("DockStrike",
                  "OnImplement = \"CreateGrudge(Dock strike,DockStrike,Crime,0.1,0.5);"
                  "CreateGrudge(Dock strike 2,DockStrike2,Unknown,0.1,0.5)\"\n"));
  Load();
  Event("DockStrike")->SetValue(1.0f);
  SIM_GetEventManager()->SetTurnsSinceLastEvent(2);
  ASSERT_EQ(Step(), "DockStrike");
  const SIM_ChangeEvent* entry = SIM_GetChangelog()->GetLastEvent(SIM_ChangeEvent::EVENT);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->turn, 20);
  // The targets are the third arguments of the script's two CreateGrudge calls, in script order,
  // and a name that matches no neuron is kept as well.
  EXPECT_EQ(entry->targets, (std::vector<std::string>{"Crime", "Unknown"}));
  // The firing put the gap back to 0, so with the value high again the steps count 1, 2, 3 and the
  // third fires.
  Event("DockStrike")->SetValue(1.0f);
  EXPECT_EQ(Step(), "");
  EXPECT_EQ(Step(), "");
  EXPECT_EQ(Step(), "DockStrike") << "the third step after a firing, fired or not before";
}

TEST_F(EventTest, ASpecialEventFiresOnlyByNameWithoutLogOrGap) {
  simtest::Reports reports;
  Write("data/simulation/events/scandal.txt", EventFile("Scandal", "Type = SPECIAL\n"));
  Load();
  Event("Scandal")->SetValue(1.0f);
  // A gap of 5 is more than the 3 needed and the value is at its highest, so the type alone keeps
  // the event silent in the next step.
  SIM_GetEventManager()->SetTurnsSinceLastEvent(5);
  EXPECT_EQ(Step(), "");
  // Read after the step, which moves the gap itself; the comparison below then covers the script's
  // trigger and nothing else.
  const int32_t gap = SIM_GetEventManager()->GetTurnsSinceLastEvent();
  SIM_GetScript()->RunScript("TriggerEvent(Scandal)");
  EXPECT_EQ(SIM_GetIssueManager()->GetIssue("Scandal")->type, ISSUE_EVENT);
  EXPECT_EQ(SIM_GetEventManager()->GetTurnsSinceLastEvent(), gap) << "the gap is untouched";
  EXPECT_EQ(SIM_GetChangelog()->GetLastEvent(SIM_ChangeEvent::EVENT), nullptr) << "no entry";
  SIM_GetScript()->RunScript("TriggerEvent(Nobody)");
  EXPECT_EQ(reports.Errors("pevent"), 1);
}

TEST_F(EventTest, ModsFollowTheBaseAndALanguageCopyGivesTheTexts) {
  testsupport::TempDir mod;
  ASSERT_TRUE(testsupport::WriteFile(mod / "data/simulation/events/flood.txt", EventFile("Flood")));
  settings_.mods = {mod.Path()};
  Write("data/simulation/events/drought.txt", EventFile("Drought", "GUISound = dry.ogg\n"));
  // The copy lies under the language's name at the same relative path as the original. It sets
  // Name and Texture to show that they are passed over, and leaves out Description to show that
  // the base text isn't used instead.
  Write("translations/Testish/data/simulation/events/drought.txt",
        "[config]\nGUIName = Torka\nName = Ignored\nTexture = ignored.jpg\n");
  GLanguageSpecificFilenames::SetLanguagesFolder("translations");
  GLanguageSpecificFilenames::SetDefaultLanguageId("English");
  GLanguageSpecificFilenames::SetLanguageId("Testish");
  Load();
  const auto& events = SIM_GetEventManager()->GetEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]->GetName(), "Drought") << "the base game's first";
  EXPECT_EQ(events[1]->GetName(), "Flood");
  EXPECT_EQ(events[0]->GetGUIName(), "Torka");
  EXPECT_EQ(events[0]->GetDescription(), "") << "a text missing from the copy is empty";
  EXPECT_EQ(events[0]->GetTexture(), "Drought.jpg") << "only the texts are translated";
  EXPECT_EQ(events[0]->GetSound(), "dry.ogg");
  EXPECT_EQ(events[0]->GetType(), SIM_Neuron::NEURON_EVENT);
  EXPECT_EQ(events[0]->GetMin(), 0.0f);
  EXPECT_FALSE(events[0]->IsActive());
  EXPECT_TRUE(events[0]->IsHidden());
}

TEST_F(EventTest, InfluencesDriveTheValueAndABadCellNamesItsLine) {
  simtest::Reports reports;
  SIM_Neuron* unrest = Make("Unrest");
  unrest->SetValue(0.8f);
  Write("data/simulation/events/riot.txt",
        EventFile("Riot", "[influences]\n0 = Unrest,0+(1.0*x)\n1 = Nowhere,0+(1.0*x)\n"));
  Load();
  SIM_Event* riot = Event("Riot");
  ASSERT_EQ(riot->GetInputs().size(), 1u);
  EXPECT_EQ(riot->GetInputs()[0]->GetHost(), unrest);
  const std::string place = simtest::ContentPlace("data/simulation/events/riot.txt", 8);
  EXPECT_FALSE(reports.ErrorLines(place).empty()) << reports.ErrorLog();
}

TEST_F(EventTest, ADynamicEventSavedWithItsTextsComesBack) {
  Write("data/simulation/events/resign.txt",
        "[config]\nName = _MinisterialResignation\nGUIName = <dynamic>\nType = SPECIAL\n");
  Load();
  SIM_Issue* issue = SIM_GetIssueManager()->LoadIssue(ISSUE_EVENT, "_MinisterialResignation", "t",
                                                      "x", "Treasurer quits", "Gone fishing");
  ASSERT_NE(issue, nullptr);
  EXPECT_EQ(issue->dynamicName, "Treasurer quits");
  EXPECT_EQ(issue->dynamicDescription, "Gone fishing");
  // The texts go to the event as well as to the issue, replacing the title from the file.
  EXPECT_EQ(Event("_MinisterialResignation")->GetGUIName(), "Treasurer quits");
  EXPECT_EQ(Event("_MinisterialResignation")->GetDescription(), "Gone fishing");
  EXPECT_EQ(issue->texture, "newturn_event.jpg");
}

}  // namespace
