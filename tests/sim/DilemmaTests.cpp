// Dilemmas: their files, the quarter's choice of the one put to the player,
// the answer, the writer and an override's grudge on an option.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GSettings.h"
#include "SIM_Changelog.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_IssueManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Names.h"
#include "SIM_OverrideManager.h"
#include "SimTestSupport.h"
#include "TestSupport.h"

namespace {

// The player's options and the enabled mods.
class DilemmaSettings : public GSettings {
 public:
  // Only the dilemma switch is answered. Any other key reads 0, as does the switch itself while
  // dilemmasOn is false.
  float GetOption(const std::string& key) const override {
    return key == "OPTIONS_DILEMMAS" && dilemmasOn ? 1.0f : 0.0f;
  }
  // Hands out the list as it stands at the call, so a test may fill mods after SetUp has installed
  // these settings, as long as it does so before Load.
  std::vector<std::string> ModFolders() const override { return mods; }
  bool dilemmasOn = true;
  std::vector<std::string> mods;
};

// Builds a dilemma with two options and no influences, so its value is whatever a test sets by
// hand. The extra text lands between the influences and the first option, so it has to be whole
// sections with their own headers. The first option shows only a man's name and the second only a
// woman's, which lets a test tell the draws apart.
std::string DilemmaFile(const std::string& name, const std::string& extra = "") {
  return "[dilemma]\nname = " + name + "\nguiname = Title of " + name + "\ndescription = About " +
         name + "\n\n[influences]\n\n" + extra +
         "[option0]\nName = Yes\nDescription = <MaleName> agrees\nOnImplement = SetValue(x,1)\n\n"
         "[option1]\nName = No\nDescription = <FemaleName> refuses\nOnImplement =\n";
}

// Fixture with an install folder of its own. The managers it fills are shared by the whole test
// program, so what SetUp and the tests put into them is taken out again in TearDown, while the
// mission and settings members they point to are still alive.
class DilemmaTest : public simtest::NetworkTest {
 protected:
  void SetUp() override {
    SetSettings(&settings_);
    ASSERT_TRUE(testsupport::WriteFile(install_ / "mission.txt",
                                       "[config]\nname = testland\ncurrency = Kr\n"));
    mission_.Load(install_ / "mission.txt");
    SIM_GetMissions()->SetCurrent(&mission_);
    // The names have to be loaded before any dilemma, because reading an option draws people from
    // these lists.
    ASSERT_TRUE(testsupport::WriteFile(install_ / "names.ini",
                                       "[maleforenames]\nAdam\nBruno\nCarl\n"
                                       "[femaleforenames]\nAnna\nBea\nCleo\n"
                                       "[surnames]\nKovacs\nLind\nMoreau\nNakata\n"));
    SIM_GetNames()->LoadNames(install_ / "names.ini");
    SIM_GetIssueManager()->Release();
    SIM_GetMissionOptions()->Initialise(nullptr);
  }
  void TearDown() override {
    SIM_GetDilemmaManager()->Release();
    SIM_GetIssueManager()->Release();
    SIM_GetChangelog()->Clear();
    SIM_GetMissions()->Clear();
    SIM_GetMissionOptions()->Initialise(nullptr);
    // The settings are a member of this fixture, so the global pointer to them is dropped before
    // they are destroyed.
    SetSettings(nullptr);
    // The scripts' grudges go before the neurons they push into.
    SIM_GetGrudgeManager()->ClearGrudges();
    NetworkTest::TearDown();
  }
  void Write(const std::string& relative, const std::string& text) {
    // A failed assertion here leaves only this helper. The test that called it carries on without
    // the file.
    ASSERT_TRUE(testsupport::WriteFile(install_ / relative, text));
  }
  // Reads the dilemmas with the install folder as working folder, then links their influences to
  // neurons by name, so neurons named in a file should be made first. The former working folder is
  // back on return. A second call replaces the dilemmas of the first: the table test below loads
  // for each case and still finds two.
  void Load() {
    testsupport::ScopedWorkingDir here(install_.Path());
    SIM_GetDilemmaManager()->Initialise();
    SIM_GetDilemmaManager()->ResolveConnections();
  }
  SIM_Dilemma* Dilemma(const std::string& name) {
    return SIM_GetDilemmaManager()->GetDilemma(name);
  }
  // One turn of the manager; the dilemma raised, "" for none.
  std::string Turn() {
    // Empties the list of pending items first, otherwise a dilemma raised on an earlier turn would
    // be taken for this turn's.
    SIM_GetIssueManager()->Initialise();
    SIM_GetDilemmaManager()->NextTurn();
    SIM_Dilemma* raised = SIM_GetIssueManager()->GetFirstDilemma();
    return raised ? raised->GetName() : "";
  }

  testsupport::TempDir install_;
  SIM_Mission mission_;
  DilemmaSettings settings_;
};

TEST_F(DilemmaTest, TheMostPressingViableDilemmaAboveHalfIsRaised) {
  struct Given {
    float first, second;
  };
  struct Expect {
    int raised;  // -1 for none
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                          first  second   raised (in load order)
    {"of two at 0.8 the first loaded",         {0.8f,  0.8f},   {0}},
    {"the higher one",                         {0.6f,  0.7f},   {1}},
    {"exactly 0.5 is never raised",            {0.5f,  0.0f},   {-1}},
    {"0.51 is",                                {0.51f, 0.0f},   {0}},
    {"below zero nothing",                     {-0.9f, -0.2f},  {-1}},
  };
  // clang-format on
  Write("data/simulation/dilemmas/a.txt", DilemmaFile("a"));
  Write("data/simulation/dilemmas/b.txt", DilemmaFile("b"));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A fresh load for each case clears the rest that the previous winner has begun. Without it
    // the first dilemma, raised at 0.8, would still be resting when the 0.51 case needs it.
    Load();
    const auto& all = SIM_GetDilemmaManager()->GetDilemmas();
    ASSERT_EQ(all.size(), 2u);
    all[0]->SetValue(c.given.first);
    all[1]->SetValue(c.given.second);
    const std::string raised = Turn();
    if (c.expect.raised < 0) {
      EXPECT_EQ(raised, "");
    } else {
      SIM_Dilemma* expected = all[static_cast<size_t>(c.expect.raised)].get();
      EXPECT_EQ(raised, expected->GetName());
      // The rest starts at its full length on the turn of the raising. The first countdown comes
      // with the next turn.
      EXPECT_EQ(expected->GetBlocked(), SIM_Dilemma::kBlockedTurns);
    }
  }
}

TEST_F(DilemmaTest, ARaisedDilemmaRestsAndTheRestPausesWithTheSwitchAndEvents) {
  Write("data/simulation/dilemmas/a.txt", DilemmaFile("a"));
  Load();
  SIM_Dilemma* a = Dilemma("a");
  a->SetValue(0.9f);
  int32_t turn = 10;
  ASSERT_EQ(Turn(), "a") << "raised at turn 10";
  // The turn number is only a label for the messages, and the manager never sees it. Turns 11 to
  // 41 make 31 silent ones, although the value stays at 0.9 throughout.
  for (++turn; turn < 42; ++turn) ASSERT_EQ(Turn(), "") << "resting at turn " << turn;
  EXPECT_EQ(Turn(), "a") << "viable again at turn 42";

  // Switched off for five turns: nothing counts down.
  settings_.dilemmasOn = false;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Turn(), "");
  EXPECT_EQ(a->GetBlocked(), SIM_Dilemma::kBlockedTurns);
  settings_.dilemmasOn = true;
  // The first turn after switching back on takes one off the rest but raises nothing, as the
  // dilemma is still blocked.
  EXPECT_EQ(Turn(), "");
  EXPECT_EQ(a->GetBlocked(), SIM_Dilemma::kBlockedTurns - 1) << "the rest resumes";

  // A turn that brought an event raises nothing and counts nothing down.
  a->SetBlocked(0);
  int other = 0;
  // The steps of Turn() are written out here, because Turn() would empty the list and lose the
  // event added before the manager runs.
  SIM_GetIssueManager()->Initialise();
  SIM_GetIssueManager()->AddIssue(&other, ISSUE_EVENT);
  SIM_GetDilemmaManager()->NextTurn();
  EXPECT_FALSE(SIM_GetIssueManager()->DilemmasPending());
  // A raise would have set this to the full rest, so zero confirms that the dilemma was passed
  // over.
  EXPECT_EQ(a->GetBlocked(), 0);
}

TEST_F(DilemmaTest, AnUnmetPrerequisiteKeepsItSilent) {
  Write("data/simulation/dilemmas/a.txt", DilemmaFile("a", "[prereqs]\nMONARCHY\n\n"));
  // Made before Load so that the influence of b finds a neuron of this name to link to.
  SIM_Neuron* pressure = Make("Pressure");
  Write("data/simulation/dilemmas/b.txt",
        "[dilemma]\nname = b\n[influences]\n0 = Pressure,0+(1.0*x)\n[option0]\nName = Ok\n");
  Load();
  pressure->SetValue(0.9f);
  pressure->UpdateOutputs();
  SIM_Dilemma* a = Dilemma("a");
  EXPECT_EQ(a->GetPrerequisites(), std::vector<std::string>{"MONARCHY"});
  ASSERT_EQ(a->GetOptions().size(), 2u);
  EXPECT_TRUE(Dilemma("b")->GetPrerequisites().empty()) << "no [prereqs]";
  a->SetValue(0.0f);
  // The link is added after the first push, so Pressure has to push its outputs again before 0.9
  // arrives here.
  a->AddInputFromString("Pressure,0+(1.0*x)");
  pressure->UpdateOutputs();
  // The input alone would give 1.0 * 0.9 = 0.9. The missing MONARCHY option turns the result into
  // 0.
  EXPECT_EQ(a->CalculateValue(), 0.0f);
  EXPECT_EQ(a->GetValue(), 0.0f) << "the stored value stays";
  SIM_GetMissionOptions()->AddOption("MONARCHY");
  // Nothing but the option has changed since the 0 above, so the prerequisite alone was holding
  // the value down.
  EXPECT_GT(a->CalculateValue(), 0.5f);
}

// The sum shown is the one SpendAdjusted moves for the number: scaled by the
// country's wealth, in whole millions.
TEST_F(DilemmaTest, TheMoneyTokenIsReplacedOnlyWhenWhole) {
  // At this wealth 1500 becomes 2250, and 5 becomes 7.5, which is cut to 7.
  mission_.SetWealthModifier(1.5f);
  // The mission formats the expected sum itself, so the table doesn't depend on how money is
  // written. The replacement brings a space of its own after the sum, hence the two spaces before
  // "now" in the expected texts.
  const std::string amount = mission_.GetGUIAmount(2250.0f);
  struct Expect {
    std::string text;
  };
  // clang-format off
  const struct { const char* what; std::string given; Expect expect; } kCases[] = {
    // what                              given                                        text
    {"1500 at a wealth of 1.5",          "Pay <SPENDADJUST_1500> now",                {"Pay " + amount + "  now"}},
    {"the cents dropped",                "Pay <SPENDADJUST_5> now",                   {"Pay " + mission_.GetGUIAmount(7.0f) + "  now"}},
    {"no closing bracket",               "Pay <SPENDADJUST_1500 now",                 {"Pay <SPENDADJUST_1500 now"}},
    {"the token at the very end",        "Pay <SPENDADJUST",                          {"Pay <SPENDADJUST"}},
    {"the separator only",               "Pay <SPENDADJUST_",                         {"Pay <SPENDADJUST_"}},
    {"not a number is 0",                "Pay <SPENDADJUST_abc>.",                    {"Pay " + mission_.GetGUIAmount(0.0f) + " ."}},
    {"only the first token",             "<SPENDADJUST_1500> and <SPENDADJUST_2>",    {amount + "  and <SPENDADJUST_2>"}},
    {"no token",                         "Nothing to pay",                            {"Nothing to pay"}},
  };
  // clang-format on
  SIM_Dilemma* dilemma = Make<SIM_Dilemma>("d", SIM_Neuron::NEURON_DILEMMA, false);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(dilemma->TokenReplace(c.given), c.expect.text);
  }
}

TEST_F(DilemmaTest, EachOptionDrawsAManThenAWomanFromTheCLibrary) {
  Write("data/simulation/dilemmas/a.txt", DilemmaFile("a"));
  // The expected people are drawn first from a known seed, in the order loading must follow: man
  // and woman of the first option, then man and woman of the second. They sit at indexes 0 to 3.
  srand(99);
  std::vector<std::string> people;
  for (int option = 0; option < 2; ++option) {
    people.push_back(SIM_GetNames()->GetRandomFullName(false));
    people.push_back(SIM_GetNames()->GetRandomFullName(true));
  }
  // The number that follows the names. If loading drew once more or once less than the loop above,
  // the generator would stand elsewhere and give a different one.
  const int next = rand();
  srand(99);
  Load();
  EXPECT_EQ(rand(), next) << "four draws an option, tokens or not";
  const auto& options = Dilemma("a")->GetOptions();
  ASSERT_EQ(options.size(), 2u);
  EXPECT_EQ(options[0]->GetDescription(), people[0] + " agrees");
  // Index 3 is right only if the first option also drew the woman it never shows and the second
  // option drew its man before her.
  EXPECT_EQ(options[1]->GetDescription(), people[3] + " refuses") << "the second option's woman";
  EXPECT_EQ(options[1]->GetDilemmaName(), "a");
  EXPECT_EQ(options[1]->GetDilemmaGUIName(), "Title of a");
}

TEST_F(DilemmaTest, NoFilesIsReportedOnceForAllTheMods) {
  simtest::Reports reports;
  testsupport::TempDir mod;
  // The same empty folder is listed twice, so the base game and two mod entries all come up
  // without files, yet one error is expected.
  settings_.mods = {mod.Path(), mod.Path()};
  Load();
  EXPECT_EQ(reports.Errors("!All.empty()"), 1);
  EXPECT_EQ(Turn(), "") << "the game goes on without dilemmas";
}

TEST_F(DilemmaTest, AnsweringRunsTheScriptTakesTheItemOutAndLogsTheChoice) {
  // Both are targets of the grudges made below, one by the dilemma's own script and one by the
  // override.
  Make("x");
  Make("Unionists");
  Write("data/simulation/dilemmas/a.txt",
        "[dilemma]\nname = a\nguiname = Dock pay\n[option0]\nName = Pay\n"
        "OnImplement = CreateGrudge(Dock paid,DockPaid,x,0.1,0.5)\n");
  testsupport::TempDir mod;
  ASSERT_TRUE(testsupport::WriteFile(mod / "data/simulation/dilemmas/a.txt", DilemmaFile("a")));
  settings_.mods = {mod.Path()};
  Load();
  ASSERT_EQ(SIM_GetDilemmaManager()->GetDilemmas().size(), 2u) << "a mod's same name stays beside";
  SIM_Dilemma* a = Dilemma("a");
  EXPECT_EQ(a->GetGUIName(), "Dock pay") << "the base game's comes first";

  // An override names the first option; its grudge is made when it is chosen.
  ASSERT_TRUE(testsupport::WriteFile(install_ / "o.ini",
                                     "[override]\nHostName = _dilemma_a_0\nTargetName = Unionists\n"
                                     "Equation = 0.2\n"));
  // Applying the override appends a second CreateGrudge call to the option's script. It carries
  // the dilemma's title, its name, the target and the equation, each in quotes, and a semicolon is
  // put after the original call.
  SIM_Override grudge;
  grudge.Load(install_ / "o.ini");
  grudge.Apply();
  SIM_DilemmaOption* pay = a->GetOptions()[0].get();
  EXPECT_EQ(pay->GetOnImplement(),
            "CreateGrudge(Dock paid,DockPaid,x,0.1,0.5);CreateGrudge(\"Dock "
            "pay\",\"a\",\"Unionists\",\"0.2\");");

  // Puts the dilemma among the pending items, so that there is one for the answer to remove.
  a->Trigger();
  pay->Implement();
  // The choice is logged by a call of its own, under the dilemma's name and with the option as its
  // subject.
  SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::DILEMMA_OPTION_CHOSEN, pay->GetDilemmaName(), pay);
  EXPECT_FALSE(SIM_GetIssueManager()->DilemmasPending()) << "the item is gone";
  std::vector<std::string> made;
  for (const auto& grudge : SIM_GetGrudgeManager()->GetGrudges())
    made.push_back(grudge->GetGUIName());
  EXPECT_EQ(made, (std::vector<std::string>{"Dock paid", "Dock pay"}))
      << "the script ran, and the override's grudge shows the dilemma's title";
  const SIM_ChangeEvent* entry =
      SIM_GetChangelog()->GetLastEvent(SIM_ChangeEvent::DILEMMA_OPTION_CHOSEN);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name, "a");
  // The targets come from both calls in the script, in script order: x from the file, Unionists
  // from the override.
  EXPECT_EQ(entry->targets, (std::vector<std::string>{"x", "Unionists"}));
}

TEST_F(DilemmaTest, TheWriterPutsTheTitleIntoGrudgesAndWritesNothingWhenItCannotOpen) {
  Write("data/simulation/dilemmas/a.txt",
        "[dilemma]\nname = a\nguiname = Dock pay\ndescription = Pay?\n"
        "[influences]\n0 = x,0+(1.0*x)\n"
        "[option0]\nName = Pay\nDescription = Yes\n"
        "OnImplement = CreateGrudge(g,name,Unionists,0.1,0.5);Create;SetValue(x,1)\n");
  Load();
  // Load has already gone back to the former working folder, and Save writes relative to the
  // current one.
  testsupport::ScopedWorkingDir here(install_.Path());
  // Writing a placeholder file brings the newdilemmas folder into being, which Save does not do
  // itself.
  ASSERT_TRUE(testsupport::WriteFile(install_ / "newdilemmas/.keep", ""));
  ASSERT_TRUE(Dilemma("a")->Save("data/simulation/dilemmas/a.txt"));
  // Only the file's own name is kept from the path given to Save. In the script the title becomes
  // the first argument of CreateGrudge, the bare word Create passes through untouched, and the
  // last call gains a closing semicolon.
  EXPECT_EQ(
      testsupport::ReadFile(install_ / "newdilemmas/a.txt"),
      "[dilemma]\nname=a\nguiname=Dock pay\ndescription=Pay?\n\n[influences]\n"
      "0 = x,0+(1.0*x)\n\n[option0]\nName = Pay\nDescription = Yes\n"
      "OnImplement = CreateGrudge(Dock pay,g,name,Unionists,0.1,0.5);Create;SetValue(x,1);\n");
  simtest::Reports reports;
  // This folder exists because the dilemma file was written below it, but it holds no newdilemmas,
  // so opening the output fails.
  testsupport::ScopedWorkingDir elsewhere((install_ / "data").c_str());
  EXPECT_FALSE(Dilemma("a")->Save("b.txt")) << "no newdilemmas folder here";
  EXPECT_EQ(reports.Errors("pfile"), 1);
}

}  // namespace
