// The shipped country a new player meets first (the mission first by GUID),
// from the fixed random start, played with the autosave on, so each turn
// ends with the whole game written and read straight back. Played twice in
// one process, the second game reuses what the first one read and built
// (the content, the writer's tables), yet every turn's autosave is the same
// text, date aside, and so is every figure a player watches. With
// VELMORANT_AUTOSAVE_DIGEST set to a file, the games' digest is written
// there, so that two builds of the game can be held against each other.
//
// And a game kept in a save, however it is kept and whatever the player
// does between turns, plays on as the game never saved: an idle player, and
// one who campaigns with the add-on on (stunts, pledges, speeches, a
// minister sacked and another appointed, a reshuffle, a policy raised and
// lowered again) through two elections. A game saved before its first turn
// ends is no exception: it loads onto the briefing a new game opens and
// plays on as the new game would have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "GDebugEngine.h"
#include "GRandom.h"
#include "GUI_Cabinet.h"
#include "GUI_ElectSpeechesTab.h"
#include "GUI_ManifestoPledge.h"
#include "GUI_PolicyDetails.h"
#include "GUI_SpinDialog.h"
#include "HeadlessGame.h"
#include "SIM_ElectionManager.h"
#include "SIM_ElectionResults.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_ManifestoManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Perceptions.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_PollsManager.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"
#include "SIM_SpeechManager.h"
#include "SIM_Spin.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "ShippedGame.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

// The idle player's games; the campaigner's reach two elections.
constexpr int32_t kIdleTurns = 24;
constexpr int32_t kCampaignTurns = 40;
constexpr int32_t kCampaignElections = 2;

std::string WithoutDate(const std::string& bytes) {
  const size_t start = bytes.find("<date>");
  if (start == std::string::npos) return bytes;
  return bytes.substr(0, start) + bytes.substr(bytes.find('\n', start) + 1);
}

uint64_t Digest(uint64_t hash, const std::string& text) {
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// How a game is kept between its turns.
enum class Keeping {
  kNeverSaved,     // played on in memory
  kAutosave,       // the turn's autosave written and read straight back
  kLoadJob,        // saved and loaded through the save and load screens' jobs
  kFreshProcess,   // the same, and before each load the process's generators
                   // reseeded with another seed and drawn from
  kElectionNight,  // the autosave, and each election night's autosave loaded
                   // again, after other draws, and counted again
  kSavedAtStart,   // saved and loaded once through the jobs before the first
                   // turn ends, then played on in memory
};

// Who plays.
enum class Player {
  kIdle,        // ends turns, the add-on off
  kCampaigner,  // acts between turns, the add-on on
  kEarlyActor,  // the add-on on: sacks a minister, fills the post and raises
                // a policy before the first turn ends, then ends turns
};

// What the campaigner did, to be sure it did each thing.
struct Acts {
  int32_t stunts = 0, pledges = 0, speeches = 0, sackings = 0, appointments = 0, reshuffles = 0,
          raises = 0, reversals = 0;
};

struct PlayedGame {
  // The figures as the first turn starts (after the load, when kept so).
  std::string start;
  // Each turn's autosave without its date (with the autosave only).
  std::vector<std::string> saves;
  // Each turn's figures: the poll, the debt, every neuron's value, the
  // ministers, the parties, the voters' approvals and the count.
  std::vector<std::string> figures;
  int32_t elections = 0;
  Acts acts;
};

// A float written so that two different floats never read the same.
std::string Bits(float value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
  return text;
}

// The figures a player could watch, to the bit: the poll, the debt, every
// neuron's value, each minister ever drawn (in the order they came), with
// their status, post and contentment, so one who joins or leaves shows as
// well as one whose mood moves; each party's members, activists, strength
// and charts; the perceptions' pull; every voter's approval; whether a
// speech may still be given.
std::string Figures() {
  std::string text;
  char number[64];
  std::snprintf(number, sizeof(number), "poll %.9g debt %.9g\n",
                static_cast<double>(SIM_GetPollsManager()->GetVoteShare()),
                static_cast<double>(SIM_GetFinanceManager()->GetDebt()));
  text += number;
  // Grudges made during play stand elsewhere in the list of a game read
  // back; nothing is worked out in that list's order, so they are held as
  // a set.
  std::vector<std::string> made;
  for (const SIM_Neuron* neuron : SIM_GetSimulation()->GetNeurons()) {
    std::snprintf(number, sizeof(number), "=%.9g,", static_cast<double>(neuron->GetValue()));
    const int32_t type = neuron->GetType();
    if (type == SIM_Neuron::NEURON_MINISTER) continue;
    if (type == SIM_Neuron::NEURON_GRUDGE) {
      made.push_back(neuron->GetName() + number);
    } else {
      text += neuron->GetName();
      text += number;
    }
  }
  std::sort(made.begin(), made.end());
  for (const std::string& entry : made) text += entry;
  for (const auto& minister : SIM_GetMinisters()->GetMinisters()) {
    const SIM_PolicyGroup* post = minister->GetCurrentJob();
    std::snprintf(number, sizeof(number), " %d %.9g,", static_cast<int>(minister->GetStatus()),
                  static_cast<double>(minister->GetValue()));
    text += "minister " + minister->GetFullName() + " " + (post ? post->GetName() : "-") + number;
  }
  for (const auto& party : SIM_GetPartyManager()->GetParties()) {
    text += "party " + party->GetName() + " members " + std::to_string(party->GetMemberCount()) +
            " activists " + std::to_string(party->GetActivists()) + " strength " +
            Bits(party->GetStrength()) + ",";
    text += party->GetName() + " chart";
    for (int32_t k = 0; k < SIM_Party::kHistorySize; ++k)
      text += " " + std::to_string(party->GetHistory(k));
    text += ",";
  }
  text += "impact " + Bits(SIM_GetPerceptions()->GetImpact()) + ",";
  uint64_t approvals = 14695981039346656037ull;
  for (const SIM_Voter* voter : SIM_GetVoterManager()->GetVoters()) {
    const float approval = voter->GetApproval();
    char bytes[sizeof(float)];
    std::memcpy(bytes, &approval, sizeof(bytes));
    approvals = Digest(approvals, std::string(bytes, sizeof(bytes)));
  }
  std::snprintf(number, sizeof(number), "approvals %016" PRIx64 ",", approvals);
  text += number;
  text += std::string("speech ") + (SIM_GetSpeechManager()->CanSpeak() ? "may" : "may not") + ",";
  return text;
}

// The count as the election night ended it.
std::string Count() {
  const SIM_ElectionResults* results = SIM_GetElectionResults();
  return "count for " + std::to_string(results->GetPlayerVotes()) + " against " +
         std::to_string(results->GetOppositionVotes()) + " home " +
         std::to_string(results->GetAbstentions()) + ",";
}

// The figures that differ between two turns' figures, named, the first
// few of them ("" when they are the same).
std::string Differences(const std::string& a, const std::string& b) {
  std::string differences;
  int32_t shown = 0;
  size_t startA = 0, startB = 0;
  while ((startA < a.size() || startB < b.size()) && shown < 12) {
    const size_t endA = std::min(a.find(',', startA), a.size());
    const size_t endB = std::min(b.find(',', startB), b.size());
    const std::string one = a.substr(startA, endA - startA);
    const std::string other = b.substr(startB, endB - startB);
    if (one != other) {
      differences += one + " against " + other + "\n";
      ++shown;
    }
    startA = endA + 1;
    startB = endB + 1;
  }
  return differences;
}

// Another process's numbers: the table and the C library's generator moved
// on from where the game left them; with another seed as well, the tables
// are another process's altogether.
void DrawOtherNumbers(bool reseed) {
  if (reseed) GRandom::Init(GRandom::TABLE_SIZE, 8111);
  for (int i = 0; i < 997; ++i) GRandom::RandUnitFloat();
  for (int i = 0; i < 613; ++i) std::rand();
}

// --- The campaigner ----------------------------------------------------------------------

// The policy window's going as the Apply button makes it after a drag to
// the value: refused for want of capital (the slider goes back), or
// confirmed. False when it was refused.
bool ChangePolicy(SIM_Policy* policy, float value) {
  const float opening = policy->GetInputNeuron()->GetValue();
  policy->SetSlider(value);
  PolicyCloseFacts facts;
  facts.capitalOption = true;
  facts.changesMade = true;
  facts.opening = opening;
  facts.current = policy->GetInputNeuron()->GetValue();
  facts.raiseCost = policy->GetRaiseCost();
  facts.lowerCost = policy->GetLowerCost();
  facts.points = SIM_GetPoliticalCapital()->GetPoints();
  const PolicyCloseStep step = DecidePolicyClose(facts);
  if (step.kind == PolicyCloseStep::REFUSE) {
    policy->SetSlider(opening);
    return false;
  }
  RecordPolicyChange(policy, true, false);
  PolicyWindowEnd end;
  end.changesMade = true;
  end.capitalCost = step.capitalCost;
  FinishPolicyWindow(policy, end);
  JudgePolicyReversals();
  return true;
}

SIM_Minister* FirstFreeMinister() {
  for (const auto& minister : SIM_GetMinisters()->GetMinisters())
    if (minister->GetStatus() == SIM_Minister::STATUS_AVAILABLE) return minister.get();
  return nullptr;
}

// Every vacant post gets the first free minister, as the list of free
// ministers offers them.
int32_t FillPosts() {
  int32_t filled = 0;
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups()) {
    if (group->GetMinister() != nullptr) continue;
    SIM_Minister* minister = FirstFreeMinister();
    if (minister != nullptr && cabinet::Hire(group.get(), minister)) ++filled;
  }
  return filled;
}

// The speeches tab as it is built (a fresh offer), its first three
// soundbytes ticked, and its button pressed when it is enabled.
bool Speak() {
  SIM_SpeechManager* speeches = SIM_GetSpeechManager();
  speeches->GenerateSoundbytes();
  std::vector<SIM_Soundbyte*> chosen;
  for (size_t i = 0; i < 3 && i < speeches->GetSoundbytes().size(); ++i)
    chosen.push_back(speeches->GetSoundbytes()[i].get());
  const auto status = GUI_ElectSpeechesTab::StatusFor(
      GUI_ElectSpeechesTab::SpeechCost(), SIM_GetPoliticalCapital()->GetPoints(),
      speeches->CanSpeak(), static_cast<int32_t>(chosen.size()));
  if (status != GUI_ElectSpeechesTab::STATUS_READY) return false;
  GUI_ElectSpeechesTab::GiveSpeech(chosen);
  return true;
}

// In the last three quarters before an election, each as the windows
// allow it (their buttons are grey for want of capital): two quarters out
// a minister sacked, another appointed and a policy raised; one quarter out
// the policy lowered again (a reversal), the cabinet reshuffled and filled
// again; and in all three a stunt, a pledge and a speech. It governs no
// better than the idle player and loses both counts: the driver plays on
// after a defeat, so the second term is played all the same.
class Campaigner {
 public:
  // The first minister in office sacked, the post filled and the first
  // active policy raised, each as far as the capital allows.
  void SackAndRaise(Acts* acts) {
    for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups()) {
      SIM_Minister* minister = group->GetMinister();
      if (minister == nullptr) continue;
      if (SIM_GetPoliticalCapital()->GetPoints() >= minister->GetFireCost() &&
          cabinet::Fire(minister))
        ++acts->sackings;
      break;
    }
    acts->appointments += FillPosts();
    for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
      const float value = policy->GetInputNeuron()->GetValue();
      if (!policy->IsActive() || value > 0.8f) continue;
      if (ChangePolicy(policy, value + 0.15f)) {
        ++acts->raises;
        raised_ = policy->GetName();
        raisedFrom_ = value;
      }
      break;
    }
  }

  void Act(Acts* acts) {
    const int32_t countdown = SIM_GetElections()->GetTurnsUntilElection();
    if (countdown < 1 || countdown > 3) return;
    const SIM_PoliticalCapital* capital = SIM_GetPoliticalCapital();
    if (countdown == 2) SackAndRaise(acts);
    if (countdown == 1) {
      SIM_Policy* raised = nullptr;
      for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies())
        if (policy->GetName() == raised_) raised = policy;
      if (raised != nullptr && ChangePolicy(raised, raisedFrom_)) ++acts->reversals;
      raised_.clear();
      if (capital->GetPoints() >= cabinet::ReshuffleCost()) {
        cabinet::Reshuffle();
        ++acts->reshuffles;
        acts->appointments += FillPosts();
      }
    }
    for (const auto& stunt : SIM_GetSpinManager()->GetEvents()) {
      if (!GUI_SpinEvent::Launch(stunt.get())) continue;
      ++acts->stunts;
      break;
    }
    for (const auto& pledge : SIM_GetManifesto()->GetOffered()) {
      if (!GUI_ManifestoPledge::Pledge(pledge.get())) continue;
      ++acts->pledges;
      break;
    }
    if (Speak()) ++acts->speeches;
  }

 private:
  // The policy raised last quarter, by name: a load makes the policies anew.
  std::string raised_;
  float raisedFrom_ = 0.0f;
};

void Play(PlayedGame* played, Player player, Keeping keeping) {
  testsupport::TempDir user;
  headless::HeadlessGame game;
  simtest::ShippedGame shipped(&game);
  const bool campaigner = player == Player::kCampaigner;
  const bool autosave = keeping == Keeping::kAutosave || keeping == Keeping::kElectionNight;
  const bool loadJob = keeping == Keeping::kLoadJob || keeping == Keeping::kFreshProcess;
  game.Settings().options[SIM_Gameplay::kAutoSaveOption] = autosave ? 1.0f : 0.0f;
  // Who acts plays with the add-on and spends political capital; the idle
  // player has neither.
  const bool acting = player != Player::kIdle;
  ASSERT_TRUE(shipped.NewGame(acting, user.Path(), acting));
  Campaigner campaign;
  if (player == Player::kEarlyActor) campaign.SackAndRaise(&played->acts);
  if (keeping == Keeping::kSavedAtStart) {
    // The load opens what the new game opened, the briefing, and starts no
    // tutorial walk a second time.
    ASSERT_TRUE(game.SaveGame("start"));
    game.Screens().ClearCalls();
    ASSERT_TRUE(game.LoadGame("start"));
    ASSERT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded());
    EXPECT_EQ(game.Screens().Count("OpenStartScreen()"), 1);
    EXPECT_EQ(game.Screens().Count("OpenQuarterlyReport()"), 0);
    EXPECT_EQ(game.Screens().Count("OpenElectionResults()"), 0);
    EXPECT_EQ(game.Screens().Count("StartTutorial(Welcome)"), 0);
  }
  played->start = Figures();
  const int32_t turns = campaigner ? kCampaignTurns : kIdleTurns;
  for (int32_t turn = 1; turn <= turns; ++turn) {
    const int32_t counted = game.ElectionsCounted();
    ASSERT_TRUE(game.NextTurn()) << turn;
    if (autosave) {
      played->saves.push_back(
          WithoutDate(testsupport::ReadFile(SIM_SaveGame::SavePath(SIM_SaveGame::kAutoSaveName))));
      ASSERT_NE(std::string::npos, played->saves.back().find("</load_data>")) << turn;
    }
    std::string count;
    if (game.ElectionsCounted() > counted) {
      ++played->elections;
      count = Count();
      if (keeping == Keeping::kElectionNight) {
        DrawOtherNumbers(false);
        ASSERT_TRUE(game.LoadGame(SIM_SaveGame::kAutoSaveName)) << turn;
        ASSERT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded()) << turn;
        EXPECT_EQ(Count(), count) << "turn " << turn << ": the election night loaded again";
      }
    }
    if (campaigner) campaign.Act(&played->acts);
    if (loadJob) {
      ASSERT_TRUE(game.SaveGame("kept")) << turn;
      if (keeping == Keeping::kFreshProcess) DrawOtherNumbers(true);
      ASSERT_TRUE(game.LoadGame("kept")) << turn;
      ASSERT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded()) << turn;
    }
    played->figures.push_back(count + Figures());
  }
}

class ShippedAutosaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    simtest::ResetContentCaches();
  }
  void TearDown() override {
    simtest::ResetContentCaches();
    SIM_GetMissions()->Clear();
    GetDebug()->Shutdown();
  }
  // What the games reported as errors.
  std::string ErrorLog() const { return testsupport::ReadFile(logs_ / "debug/errors.txt"); }

  testsupport::TempDir logs_;
  testsupport::ScopedWorkingDir root_{VELMORANT_SOURCE_DIR};
};

TEST_F(ShippedAutosaveTest, TwoGamesInOneProcessWriteTheSameAutosaves) {
  PlayedGame first;
  PlayedGame second;
  Play(&first, Player::kIdle, Keeping::kAutosave);
  if (HasFatalFailure()) return;
  Play(&second, Player::kIdle, Keeping::kAutosave);
  if (HasFatalFailure()) return;
  ASSERT_EQ(first.saves.size(), second.saves.size());
  uint64_t digest = 14695981039346656037ull;
  for (size_t turn = 0; turn < first.saves.size(); ++turn) {
    EXPECT_TRUE(first.saves[turn] == second.saves[turn])
        << "turn " << turn + 1 << "'s save differs";
    EXPECT_EQ(first.figures[turn], second.figures[turn]) << "turn " << turn + 1;
    digest = Digest(Digest(digest, first.saves[turn]), first.figures[turn]);
  }
  EXPECT_EQ("", ErrorLog());
  if (const char* out = std::getenv("VELMORANT_AUTOSAVE_DIGEST")) {
    if (FILE* file = std::fopen(out, "w")) {
      std::fprintf(file, "%016" PRIx64 "\n", digest);
      for (size_t turn = 0; turn < first.saves.size(); ++turn)
        std::fprintf(
            file, "turn %zu: %016" PRIx64 "\n", turn + 1,
            Digest(Digest(14695981039346656037ull, first.saves[turn]), first.figures[turn]));
      std::fclose(file);
    }
  }
}

// A game read back every turn, from its autosave or through the load
// screen's job, goes on as the same game never saved: every figure the same
// to the bit, every minister who joins or leaves the same, turn after turn,
// through the elections. The save holds each number in the digits that
// read back as the same float, histories too, each grudge's place among its
// group's inputs (a sum in another order differs in its last bits), each
// dilemma's pressure, the random sequences' places and whether this
// quarter's speech was given; the load job's report draws nothing the game
// draws after it; and what the player does between turns reaches the
// voters at once, as a load would work it out. A load in a process whose
// generators stand elsewhere, and an election night loaded again after
// other draws, count and play on the same.
TEST_F(ShippedAutosaveTest, AGameReadBackEveryTurnPlaysAsTheGameNeverSaved) {
  // clang-format off
  const struct { const char* what; Player player; Keeping keeping; } kCases[] = {
    //                                                                  player                keeping
    {"the autosave read back",                                          Player::kIdle,        Keeping::kAutosave},
    {"saved and loaded through the load job",                           Player::kIdle,        Keeping::kLoadJob},
    {"a campaigner's autosave read back, election nights loaded again", Player::kCampaigner,  Keeping::kElectionNight},
    {"a campaigner saved and loaded through the load job",              Player::kCampaigner,  Keeping::kLoadJob},
    {"a campaigner loaded in a process whose generators stand elsewhere", Player::kCampaigner, Keeping::kFreshProcess},
    {"saved and loaded before the first turn ended",                    Player::kIdle,        Keeping::kSavedAtStart},
    {"a campaigner saved and loaded before the first turn ended",       Player::kCampaigner,  Keeping::kSavedAtStart},
    {"a minister sacked and a policy raised, then saved before the first turn ended", Player::kEarlyActor, Keeping::kSavedAtStart},
  };
  // clang-format on
  // One game never saved for each player, held against all its rows.
  std::map<Player, PlayedGame> unsaved;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (unsaved.count(c.player) == 0) {
      Play(&unsaved[c.player], c.player, Keeping::kNeverSaved);
      if (HasFatalFailure()) return;
      ASSERT_GE(unsaved[c.player].elections, 1) << "the turns reach an election";
      if (c.player == Player::kCampaigner) {
        const Acts& acts = unsaved[c.player].acts;
        EXPECT_EQ(unsaved[c.player].elections, kCampaignElections);
        EXPECT_GT(acts.stunts, 0);
        EXPECT_GT(acts.pledges, 0);
        EXPECT_GT(acts.speeches, 0);
        EXPECT_GT(acts.sackings, 0);
        EXPECT_GT(acts.appointments, 0);
        EXPECT_GT(acts.reshuffles, 0);
        EXPECT_GT(acts.reversals, 0);
      }
      if (c.player == Player::kEarlyActor) {
        const Acts& acts = unsaved[c.player].acts;
        EXPECT_GT(acts.sackings, 0);
        EXPECT_GT(acts.appointments, 0);
        EXPECT_GT(acts.raises, 0);
      }
    }
    const PlayedGame& reference = unsaved[c.player];
    PlayedGame kept;
    Play(&kept, c.player, c.keeping);
    if (HasFatalFailure()) return;
    EXPECT_EQ(kept.elections, reference.elections);
    ASSERT_EQ(kept.figures.size(), reference.figures.size());
    const std::string atStart = Differences(kept.start, reference.start);
    EXPECT_EQ(atStart, "") << "as the first turn starts: " << c.what << " against never saved";
    // The first turn that differs, for each way of keeping the game.
    for (size_t turn = 0; turn < kept.figures.size(); ++turn) {
      const std::string differences = Differences(kept.figures[turn], reference.figures[turn]);
      if (differences.empty()) continue;
      ADD_FAILURE() << "turn " << turn + 1 << ": " << c.what << " against never saved:\n"
                    << differences;
      break;
    }
  }
  EXPECT_EQ("", ErrorLog());
}

// This quarter's speech, given or not, comes back with the save: a speech
// given, saved and loaded cannot be given again that quarter, one not given
// still can; a save from before the game kept it lets the countdown decide,
// as such a save always loaded.
TEST_F(ShippedAutosaveTest, ASpeechGivenSavedAndLoadedCannotBeGivenAgainThatQuarter) {
  testsupport::TempDir user;
  headless::HeadlessGame game;
  simtest::ShippedGame shipped(&game);
  ASSERT_TRUE(shipped.NewGame(true, user.Path(), true));
  while (!SIM_GetSpeechManager()->CanSpeak()) {
    ASSERT_LE(SIM_GetGameplay()->GetCurrentTurn(), kCampaignTurns) << "no speech was ever allowed";
    ASSERT_TRUE(game.NextTurn());
  }
  // A quarter in the run-up to the election.
  EXPECT_LE(SIM_GetElections()->GetTurnsUntilElection(), 3);
  ASSERT_TRUE(game.SaveGame("eve"));
  // clang-format off
  const struct { const char* what; bool speak; bool older; bool mayAgain; } kCases[] = {
    //                                                    speak  older  may speak after the load
    {"a speech given, saved and loaded",                  true,  false, false},
    {"no speech given, saved and loaded",                 false, false, true },
    {"a speech given, in a save without the entry",       true,  true,  true },
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(game.LoadGame("eve"));
    ASSERT_TRUE(SIM_GetSpeechManager()->CanSpeak());
    if (c.speak) {
      ASSERT_TRUE(Speak());
      EXPECT_FALSE(SIM_GetSpeechManager()->CanSpeak());
    }
    ASSERT_TRUE(game.SaveGame("speech"));
    const std::string path = SIM_SaveGame::SavePath("speech");
    if (c.older) {
      ASSERT_TRUE(testsupport::WriteFile(
          path, simtest::DropElement(testsupport::ReadFile(path), "canspeak")));
    }
    ASSERT_TRUE(game.LoadGame("speech"));
    ASSERT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded());
    EXPECT_EQ(SIM_GetSpeechManager()->CanSpeak(), c.mayAgain);
    // The speeches tab offers its button only to a speech that may be given.
    EXPECT_EQ(Speak(), c.mayAgain);
  }
  EXPECT_EQ("", ErrorLog());
}

}  // namespace
