// The content harness: plays one mission through the game flow, headless,
// once for each scripted player (idle, popular, reckless, taxer, popular at
// the highest difficulty, the popular player who cuts taxes on each
// election's eve, and for their first term the four that lean to one side
// of the compass), and prints what a player would watch, turn by turn: the
// polls, the debt, the credit rating, the compass, the parties' members and
// activists, the leader's three perceptions, the situations in force and
// each election's outcome, and at the end of each game what it brought: the
// dilemmas raised, the events fired, the attacks, the donors gained and
// lost, and each pledge made with what it did to the groups it touched; and
// with --judge-terms what the popular player's campaign was worth: each
// speech, and each campaign's speeches and pledges, against the same game
// played again from its start without them; and, with the campaign on, what
// sacking a minister costs it in the middle of its first term, each
// minister alone and the whole cabinet at once, against the same game
// played again with the sacking. The content is judged by these numbers.
//
//   content_harness <install folder> <mission> [--turns N] [--addon on|off]
//                   [--judge] [--judge-terms] [--judge-parties] [--autosave]
//                   [--save-folder DIR] [--memory-from N] [--no-early-reserves]
//                   [idle|popular|reckless|taxer|popular-hard|eve|left|
//                    right|authoritarian|liberal ...]
//
// With no player named, all of them play, each for N turns (40 when not
// given; the leaning players stop once their first election is counted). --addon on plays with
// every mod the install folder's "data/mods" describes switched on, as a new player has them;
// --addon off (the default) with the campaign add-on switched off, as the mods screen leaves it.
// With --judge the games are also held to the balance a shipped country must keep over its first
// ten years (see Judge below), with --judge-terms to the balance of four terms (see JudgeTerms);
// with --judge-parties (which --judge-terms includes) to the parties' rules alone (see
// JudgePartyRolls), as the soak's long game is; with --no-early-reserves no government may build
// reserves larger than the economy in its first term (a poor country's); every rule broken is
// printed and fails the run. With --autosave each turn ends with the game
// written and read back, as the player's autosave option does; the figures
// must not change, and a save that is not written or does not load is a
// fault. --save-folder DIR does the same with DIR as the player's folder,
// where the last save is left after the run (the folder is made when
// missing). With --memory-from N the heap the game holds (what it has
// taken from the allocator and not given back) is taken after turn N and
// after the last turn of each game; the last may be above the first by at
// most 5 % of the objects held at turn N and what the records the game
// keeps for good (the change log, the ministers who have left, the
// compass's trail) may take, and no thread may be left over. A game is
// set up as the customise dialog sets it (the first two names of
// "data/partynames.txt", the fixed random start, no autosave, no political
// capital), and a player acts on the main thread before every turn, from
// turn 0. Each election is counted when the flow opens the results; a
// defeat does not end the game. Exits with 0 when every game played all its
// turns with every figure a number and nothing reported (and, judged, kept
// the balance), 1 otherwise, 2 on a bad command line.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ContentCabinet.h"
#include "ContentCheck.h"
#include "ContentGame.h"
#include "ContentPlayers.h"
#include "GDebugEngine.h"
#include "GFileList.h"
#include "GRandom.h"
#include "HeadlessGame.h"
#include "IniLoader.h"
#include "SIM_Achievements.h"
#include "SIM_AttackManager.h"
#include "SIM_Changelog.h"
#include "SIM_CompassProgress.h"
#include "SIM_ElectionManager.h"
#include "SIM_ElectionResults.h"
#include "SIM_Event.h"
#include "SIM_FinanceManager.h"
#include "SIM_Fundraising.h"
#include "SIM_Gameplay.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_IssueManager.h"
#include "SIM_LoadGame.h"
#include "SIM_ManifestoManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_MinisterManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Perceptions.h"
#include "SIM_PollsManager.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "Utils.h"

namespace {

// Ten years of quarters, two or three terms of most missions, unless the
// command line asks for more or fewer.
constexpr int kDefaultTurns = 40;
// The balance of the first ten years is judged on the turns up to this one,
// however long the game is played.
constexpr int kJudgedTurns = 40;

// The mods that make up the campaign add-on; switched off, the game plays
// without its campaign.
const char* const kAddonNames[] = {"stumpora", "stumpora_osx"};

// The customise dialog's difficulty slider at its default and at its top.
constexpr float kDefaultDifficulty = 0.5f;
constexpr float kHighestDifficulty = 1.0f;

struct Player {
  const char* name;
  std::vector<contentplayers::Move> (*play)();
  float difficulty = kDefaultDifficulty;
  // Plays until its first election has been counted, however long the
  // others play.
  bool firstTermOnly = false;
};
const Player kPlayers[] = {
    {"idle", contentplayers::PlayIdle},
    {"popular", contentplayers::PlayPopular},
    {"reckless", contentplayers::PlayReckless},
    {"taxer", contentplayers::PlayTaxer},
    {"popular-hard", contentplayers::PlayPopular, kHighestDifficulty},
    {"eve", contentplayers::PlayElectionEve},
    {"left", contentplayers::PlayLeft, kDefaultDifficulty, true},
    {"right", contentplayers::PlayRight, kDefaultDifficulty, true},
    {"authoritarian", contentplayers::PlayAuthoritarian, kDefaultDifficulty, true},
    {"liberal", contentplayers::PlayLiberal, kDefaultDifficulty, true}};

// The situation a reckless government must bring about.
const char kDebtCrisis[] = "DebtCrisis";
// The grudges a pledge leaves when it is made: this and the policy's name.
const char kMadePledgeGrudge[] = "manifesto_pledge";

// The balance of a shipped country. A government that does nothing is
// neither loved nor hated and is not bankrupt in its first two years; one
// that introduces what the voters like wins more votes than one that does
// nothing; one that spends without taxing ruins the country's credit.
constexpr float kIdlePollLowest = 0.15f;
constexpr float kIdlePollHighest = 0.85f;
constexpr int kIdleSolventTurns = 8;
constexpr float kPopularLead = 0.02f;
constexpr float kRecklessEffectiveDebt = 0.5f;
// The compass: its centre, which the leaning players must end their first
// term on their own side of; how far a government that does nothing may
// drift in its first term; and the range both neurons keep in every game.
constexpr float kCompassCentre = 0.5f;
constexpr float kIdleCompassDrift = 0.1f;
constexpr float kCompassLowest = 0.0f;
constexpr float kCompassHighest = 1.0f;
// A win is earned: over four terms the popular government loses at most one
// election, never takes more than this share of the two parties' votes and
// never polls above this; at the highest difficulty its share falls by at
// least this much.
constexpr int kPopularLossesMost = 1;
constexpr float kPopularShareHighest = 0.68f;
constexpr float kPopularPollHighest = 0.75f;
constexpr float kHardShareFall = 0.05f;
// A party is a few in a hundred of the people: neither party holds more
// than this share of the electorate, and from the end of the first year
// each holds at least this many of the simulated voters (a hundredth), as
// the opposition does from the start.
constexpr float kPartyShareHighest = 0.10f;
constexpr int32_t kPartyFewest = 20;
constexpr int kFirstYear = 4;
// A party lives: its members come and go in at least this share of the
// quarters of each term, fewer of them campaign than belong, and a party
// polling above half in the year before an election has campaigners.
constexpr float kPartyChangingQuarters = 0.5f;
constexpr int kYearBeforeElection = 4;
// In the year before an election the popular player's activists raise the
// turnout of the voters leaning to its party by this much at least and at
// most.
constexpr float kActivistPullLeast = 0.02f;
constexpr float kActivistPullMost = 0.05f;
// Wins are earned whatever the style: every player that wins is held to the
// popular player's share and poll, and the two that lean left and right win
// their first election. A tax cut on the eve of an election buys at most
// this much more of the vote than the popular player's game without it.
constexpr float kEveShareMost = 0.05f;
// The leader's perceptions follow what the government does: each moves at
// least this far from its start in the first term of one leaning player.
constexpr float kPerceptionMove = 0.02f;
// A pledge to change a policy by half moves the group it touches most by
// at least a point, and by a few in a hundred on average over a game's
// pledges.
constexpr float kPledgeHalf = 0.5f;
constexpr float kPledgeReads = 0.01f;
constexpr float kPledgeLeast = 0.02f;
constexpr float kPledgeMost = 0.05f;
// A government is beaten, not erased: whatever it did, every election leaves
// it at least this share of the votes cast, and some of its voter groups
// still give it votes.
constexpr float kElectionFloor = 0.03f;
// A speech is worth its capital and no more: each moves the next turn's poll
// by one to four points, and the three of a campaign together by at most
// eight.
constexpr float kSpeechLeast = 0.01f;
constexpr float kSpeechMost = 0.04f;
constexpr float kCampaignSpeechesMost = 0.08f;
// A poll is a count of voters over the electorate, rounded to a float: two
// polls differ from the count's difference by far less than this, and a
// voter moves a poll by far more.
constexpr float kPollRounding = 1e-6f;
// A sacking is a price a government can pay, not a fall: in the middle of
// the popular player's first term no one minister's dismissal costs more
// than this share of the next poll, and the whole cabinet's at once no more
// than this.
constexpr float kSackingMost = 0.05f;
constexpr float kCabinetSackingMost = 0.30f;

// What a player saw at the end of one turn.
struct TurnFigures {
  int turn = 0;
  float poll = 0.0f;
  float debt = 0.0f;
  float debtToGDP = 0.0f;
  float effectiveDebt = 0.0f;
  int32_t rating = 0;
  std::string ratingName;
  bool debtCrisis = false;
  // Where the government stands on the compass.
  float socialism = 0.0f;
  float liberalism = 0.0f;
  // The reserves achievement's condition holds.
  bool reserves = false;
  // The voters (of the electorate the game simulates) in the player's party
  // and the opposition's, and those of them who campaign.
  int32_t members = 0;
  int32_t activists = 0;
  int32_t oppositionMembers = 0;
  int32_t oppositionActivists = 0;
  // The voters who lean to the player's party and do not belong to it, and
  // their turnout counted with the party's activists and without them (see
  // SupportersTurnout).
  int32_t supporters = 0;
  float turnoutWith = 0.0f;
  float turnoutWithout = 0.0f;
  // The leader's trustworthiness, strength and compassion.
  float perceptions[SIM_Perceptions::PERCEPT_COUNT] = {};
};

// A pledge made: its policy, the change promised, and per voter group what
// making it did at once and what breaking it would cost the group when it
// falls due (both as the group's happiness, -1 to 1).
struct PledgeFigures {
  int turn = 0;
  std::string policy;
  float amount = 0.0f;
  std::vector<std::pair<std::string, float>> made;
  std::vector<std::pair<std::string, float>> broken;
};

// A speech given: its turn, its place among the game's speeches, its lines,
// and the poll at the end of its turn with it and, from the same state,
// without it.
struct SpeechFigures {
  int turn = 0;
  int index = 0;
  std::string lines;
  float with = 0.0f;
  float without = 0.0f;
  bool measured = false;
};

// A sacking made in the middle of the first term: the posts whose ministers
// were dismissed and filled again, and the poll at the end of its turn with
// it and, from the same state, without it.
struct SackingFigures {
  int turn = 0;
  std::vector<std::string> posts;
  bool wholeCabinet = false;
  float with = 0.0f;
  float without = 0.0f;
};

// What the campaign before one election was worth, measured as a speech is:
// the poll at the end of the election's turn with and without the
// campaign's speeches, and with and without its pledges (each pair from the
// same state; negative when nothing was left out).
struct CampaignFigures {
  int turn = 0;
  float with = 0.0f;
  float withoutSpeeches = -1.0f;
  float withoutPledges = -1.0f;
};

// One election night.
struct ElectionFigures {
  int turn = 0;
  bool won = false;
  int32_t playerVotes = 0;
  int32_t oppositionVotes = 0;
  // What the campaign added to every voter's approval on the night.
  float perceptions = 0.0f;
  float funds = 0.0f;
  float ministers = 0.0f;
  // The voter groups in which somebody voted, and those of them in which
  // somebody voted for the government.
  int32_t groupsVoting = 0;
  int32_t groupsForPlayer = 0;
  // The player's share of the votes cast for the two parties; 0 when nobody
  // voted.
  float Share() const {
    const int32_t cast = playerVotes + oppositionVotes;
    return cast > 0 ? static_cast<float>(playerVotes) / static_cast<float>(cast) : 0.0f;
  }
};

// What one game came to.
struct Summary {
  std::string player;
  bool played = false;
  // Turns in which the player did something.
  int turnsActed = 0;
  float firstPoll = 0.0f;
  float lastPoll = 0.0f;
  float lowestPoll = 1.0f;
  float highestPoll = 0.0f;
  int won = 0;
  int lost = 0;
  float debt = 0.0f;
  std::string rating;
  // In the order they were first seen in force.
  std::vector<std::string> situations;
  // Whether the campaign was on in the game.
  bool campaign = false;
  // What the game brought, names in the order first seen: the dilemmas put
  // to the player, the events the turn's event step fired, the special
  // events (fired by the game itself: ratings, resignations, donors), the
  // attacks the player saw (plots and attempts on the leader's life, by
  // turn), and the donors who came and went.
  std::vector<std::string> dilemmas;
  int dilemmasRaised = 0;
  std::vector<std::string> events;
  int eventsFired = 0;
  std::vector<std::string> specialEvents;
  std::vector<std::string> attacks;
  int donorsGained = 0;
  int donorsLost = 0;
  // The people each simulated voter stands for, as the campaign office
  // counts party members.
  float population = 0.0f;
  // Turn 0 (the new game) first, then every turn played.
  std::vector<TurnFigures> turns;
  std::vector<ElectionFigures> elections;
  std::vector<PledgeFigures> pledges;
  std::vector<SpeechFigures> speeches;
  std::vector<CampaignFigures> campaigns;
  std::vector<SackingFigures> sackings;
  // The turns from the new game to its first election.
  int firstTerm = 0;
  // The posts whose ministers a game played again to measure a sacking
  // dismissed.
  std::vector<std::string> sacked;
  // Why the game stopped short (a figure that is not a number, a job that
  // did not run), and what the game reported while it played.
  std::string fault;
  std::vector<std::string> reports;
};

// Numbers printed in the C locale, whatever the desktop's.
std::string Number(float value, int decimals) { return FormatFloatC(value, decimals); }

std::string Join(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
  return text.empty() ? "-" : text;
}

void AddDistinct(const std::string& name, std::vector<std::string>* names) {
  if (std::find(names->begin(), names->end(), name) == names->end()) names->push_back(name);
}

// What the game held at the end of a turn, for the next turn's news to be
// told from: everything here survives a save and a load.
struct Watch {
  size_t changes = 0;
  int32_t lastAssassination = 0;
  bool donors[SIM_Fundraising::kDonorSlots] = {};

  void Take() {
    changes = SIM_GetChangelog()->GetEvents().size();
    lastAssassination = SIM_GetAttackManager()->GetLastAssassinationTurn();
    for (int32_t slot = 0; slot < SIM_Fundraising::kDonorSlots; ++slot)
      donors[slot] = SIM_GetFundraising()->GetDonor(slot) != nullptr;
  }
};

// The turn's news, added to the summary: the quarterly report's dilemmas
// and events, the attacks in the change log since the last turn and an
// attempt on the leader, and, in a campaign, the donors' slots that filled
// or emptied.
void CountNews(int turn, const Watch& before, Summary* summary) {
  for (const auto& issue : SIM_GetIssueManager()->GetIssues()) {
    const SIM_Neuron* neuron = issue->GetNeuron();
    if (neuron == nullptr) continue;
    if (issue->type == ISSUE_DILEMMA) {
      ++summary->dilemmasRaised;
      AddDistinct(neuron->GetName(), &summary->dilemmas);
    } else if (issue->type == ISSUE_EVENT) {
      const SIM_Event* event = static_cast<const SIM_Event*>(issue->object);
      if (event->IsSpecial()) {
        AddDistinct(neuron->GetName(), &summary->specialEvents);
      } else {
        ++summary->eventsFired;
        AddDistinct(neuron->GetName(), &summary->events);
      }
    }
  }
  const std::vector<SIM_ChangeEvent>& changes = SIM_GetChangelog()->GetEvents();
  for (size_t i = before.changes; i < changes.size(); ++i)
    if (changes[i].type == SIM_ChangeEvent::ATTACK)
      summary->attacks.push_back(changes[i].name + "@" + std::to_string(turn));
  if (SIM_GetAttackManager()->GetLastAssassinationTurn() != before.lastAssassination)
    summary->attacks.push_back("assassination@" + std::to_string(turn));
  // Without the campaign the donors give nothing and are not kept in a
  // saved game.
  if (!summary->campaign) return;
  for (int32_t slot = 0; slot < SIM_Fundraising::kDonorSlots; ++slot) {
    const bool now = SIM_GetFundraising()->GetDonor(slot) != nullptr;
    if (now && !before.donors[slot]) ++summary->donorsGained;
    if (!now && before.donors[slot]) ++summary->donorsLost;
  }
}

std::vector<std::string> ActiveSituations() {
  std::vector<std::string> names;
  for (const SIM_Situation* situation : SIM_GetSituationsManager()->GetSituations())
    if (situation->IsActive()) names.push_back(situation->GetName());
  return names;
}

float GlobalValue(int32_t slot) {
  const SIM_Neuron* global = SIM_GetSimulation()->GetGlobal(slot);
  return global ? global->GetValue() : 0.0f;
}

float EffectiveDebt() { return GlobalValue(SIM_Simulation::GLOBAL_EFFECTIVEDEBT); }

void PrintHeader() {
  std::printf("%4s  %6s  %10s  %8s  %8s  %-6s  %-11s  %-14s  %-19s  %s\n", "turn", "poll", "debt",
              "debt/GDP", "effdebt", "rating", "soc/lib", "election", "members (opp.)",
              "situations");
}

// The turnout of the voters who lean to the player's party and do not
// belong to it (members always vote), counted as the election would expect
// it: each voter's chance to turn out, summed, over their number; once with
// the party's strength as its activists give it, once with none. The count
// changes nothing of the game: the strength is put back to the bit.
void SupportersTurnout(TurnFigures* figures) {
  SIM_Party* party = SIM_GetPartyManager()->GetPlayerParty();
  if (party == nullptr) return;
  const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->GetVoters();
  auto count = [&](int32_t* supporters) {
    double chances = 0.0;
    *supporters = 0;
    for (const SIM_Voter* voter : voters) {
      if (voter->GetParty() != nullptr || !(voter->GetApproval() >= 0.5f)) continue;
      ++*supporters;
      chances += voter->ChanceToVoteNow();
    }
    return *supporters > 0 ? static_cast<float>(chances / *supporters) : 0.0f;
  };
  const float strength = party->GetStrength();
  figures->turnoutWith = count(&figures->supporters);
  party->SetStrength(0.0f);
  figures->turnoutWithout = count(&figures->supporters);
  party->SetStrength(strength);
}

// One line of figures (unless told to be quiet), and the summary brought up
// to date with them.
void Record(int turn, const std::string& election, Summary* summary, bool quiet = false) {
  const SIM_FinanceManager* money = SIM_GetFinanceManager();
  const float poll = SIM_GetPollsManager()->GetVoteShare();
  const std::vector<std::string> situations = ActiveSituations();
  const float socialism = GlobalValue(SIM_Simulation::GLOBAL_SOCIALISM);
  const float liberalism = GlobalValue(SIM_Simulation::GLOBAL_LIBERALISM);
  const SIM_Party* party = SIM_GetPartyManager()->GetPlayerParty();
  const SIM_Party* opposition = SIM_GetPartyManager()->GetOpposition();
  TurnFigures figures;
  figures.members = party ? party->GetMemberCount() : 0;
  figures.activists = party ? party->GetActivists() : 0;
  figures.oppositionMembers = opposition ? opposition->GetMemberCount() : 0;
  figures.oppositionActivists = opposition ? opposition->GetActivists() : 0;
  SupportersTurnout(&figures);
  for (int32_t i = 0; i < SIM_Perceptions::PERCEPT_COUNT; ++i)
    if (const SIM_Perception* perception = SIM_GetPerceptions()->GetPerception(i))
      figures.perceptions[i] = perception->GetValue();
  // Members and their activists, the player's party then the opposition's.
  const std::string members = std::to_string(figures.members) + "/" +
                              std::to_string(figures.activists) + " (" +
                              std::to_string(figures.oppositionMembers) + "/" +
                              std::to_string(figures.oppositionActivists) + ")";
  if (!quiet)
    std::printf("%4d  %6s  %10s  %8s  %8s  %-6s  %-11s  %-14s  %-19s  %s\n", turn,
                Number(poll, 4).c_str(), Number(money->GetDebt(), 1).c_str(),
                Number(money->GetDebtToGDP(), 4).c_str(), Number(EffectiveDebt(), 4).c_str(),
                money->GetCreditRatingName().c_str(),
                (Number(socialism, 3) + "/" + Number(liberalism, 3)).c_str(), election.c_str(),
                members.c_str(), Join(situations, ",").c_str());
  if (turn == 0) summary->firstPoll = poll;
  summary->lastPoll = poll;
  summary->lowestPoll = std::min(summary->lowestPoll, poll);
  summary->highestPoll = std::max(summary->highestPoll, poll);
  summary->debt = money->GetDebt();
  summary->rating = money->GetCreditRatingName();
  figures.turn = turn;
  figures.poll = poll;
  figures.debt = money->GetDebt();
  figures.debtToGDP = money->GetDebtToGDP();
  figures.effectiveDebt = EffectiveDebt();
  figures.rating = money->GetCreditRating();
  figures.ratingName = money->GetCreditRatingName();
  figures.debtCrisis =
      std::find(situations.begin(), situations.end(), kDebtCrisis) != situations.end();
  figures.socialism = socialism;
  figures.liberalism = liberalism;
  figures.reserves = SIM_GetAchievements()->CheckMet(SIM_Achievements::SPECIAL_SOVEREIGNWEALTH);
  summary->turns.push_back(figures);
  for (const std::string& name : situations)
    if (std::find(summary->situations.begin(), summary->situations.end(), name) ==
        summary->situations.end())
      summary->situations.push_back(name);
}

// How the voter groups voted on the night just counted, as the results
// screen works it out: the groups in which somebody voted, and those of them
// in which somebody voted for the government.
void CountGroups(ElectionFigures* figures) {
  SIM_VoterManager* voters = SIM_GetVoterManager();
  voters->CalculateElectionData();
  for (const auto& group : voters->GetVoterTypes()) {
    if (!(group->GetElectionTurnout() > 0.0f)) continue;
    ++figures->groupsVoting;
    if (group->GetElectionShare() > 0.0f) ++figures->groupsForPlayer;
  }
}

// The outcome of the election night just played, for the line and the
// summary.
std::string CountedElection(int turn, Summary* summary) {
  const SIM_ElectionResults* count = SIM_GetElectionResults();
  const bool won = count->GetResult() == SIM_ElectionResults::RESULT_WON;
  ++(won ? summary->won : summary->lost);
  summary->elections.push_back({turn, won, count->GetPlayerVotes(), count->GetOppositionVotes(),
                                SIM_GetPerceptions()->GetImpact(),
                                SIM_GetFundraising()->GetRelativeSpendEffect(),
                                SIM_GetElections()->GetMinisterEffect()});
  CountGroups(&summary->elections.back());
  return std::string(won ? "won " : "lost ") + std::to_string(count->GetPlayerVotes()) + ":" +
         std::to_string(count->GetOppositionVotes());
}

// A line the campaign's save writer leaves in the log as it goes (a warning
// by the log's kind, a trace by its meaning): "Save Manifesto Start",
// "-Pledge Amount:[2]" and the like, from the campaign's save unit. Every
// other report, that unit's included, is a fault.
bool IsSaveTrace(const std::string& report) {
  if (report.find("/SIM_SaveLoadCampaign.cpp") == std::string::npos) return false;
  return report.compare(0, 4, "Save") == 0 || report.compare(0, 8, "-Pledge ") == 0;
}

// How a game is played: its length, the mods switched on (their names and
// folders) and, with a user folder, the autosave option on (each turn
// written there and read back); with a turn to take the memory from, the
// memory after it and after the last turn.
struct Setting {
  int turns = kDefaultTurns;
  std::vector<std::string> modNames;
  std::vector<std::string> modFolders;
  std::string autosaveFolder;
  int memoryFrom = 0;
  // A game played again to measure what a speech or a pledge was worth:
  // what the players leave out, the turn it stops after (the setting's
  // turns when 0), and no printout.
  contentplayers::Withheld withheld;
  int stopAfter = 0;
  bool quiet = false;
  // A game played again to measure a sacking: in this turn, after the
  // player's moves, the ministers of these posts are dismissed and their
  // posts filled again (every post filled then, when none is named); no
  // sacking when the turn is 0.
  int sackTurn = 0;
  std::vector<std::string> sackPosts;
};

// The most the heap may grow from the turn it is first taken to the last,
// as a share of the objects it held then, beside the records the game keeps
// for the whole game. It also covers the harness's own table of figures
// (about 90 bytes a turn) and the parties' member lists as they fill.
constexpr double kMemoryGrowth = 0.05;

// What one record the game keeps for good may take, with room to spare:
// the soak's save of turn 1000, loaded with one kind of record cut from
// it, held about 190 bytes less for each change logged it lost, 1.6 kB less
// for each minister who had left and 12 bytes less for each compass place.
// The change log, every minister ever hired and the compass's trail are
// kept for the whole game by design, so a long game grows by them.
constexpr long kChangeBytes = 256;
constexpr long kMinisterBytes = 2048;
constexpr long kCompassPlaceBytes = 16;

// The autosaves of the game now playing that were not written, and those
// written that did not load.
int gSavesFailed = 0;
int gLoadsFailed = 0;

// The player's autosave, as the game does it, with each failure counted.
bool CountedAutoSave() {
  if (!SIM_SaveGame::AutoSave()) {
    ++gSavesFailed;
    return false;
  }
  if (!SIM_LoadGame::AutoLoad()) ++gLoadsFailed;
  return true;
}

// One figure of the process as the kernel counts it ("VmRSS:", "RssAnon:"
// in kilobytes, "Threads:"); 0 when it cannot be read.
long StatusFigure(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.compare(0, key.size(), key) == 0)
      return std::strtol(line.c_str() + key.size(), nullptr, 10);
  return 0;
}

// The memory the game holds at the end of a turn, beside the records it
// keeps for the whole game by design: the change log, every minister ever
// hired and the compass's place after every turn.
struct Memory {
  // What the game has taken from the allocator and not given back, in its
  // arenas (the game's objects) and with the large blocks it maps on its
  // own (the effect pool's): the same to the byte in every run of a seeded
  // game, so a leak shows and nothing else does.
  long heap = 0;
  long arenas = 0;
  long threads = 0;
  // The process's own resident pages (its heaps, stacks and private maps,
  // once the allocator has handed back the free pages it can) and all its
  // resident pages, for the reader. They are not judged: where the
  // allocator's free pages lie, and whether a block lands on pages touched
  // before, swings them by 2 to 7 MB between runs of the same game (each
  // job's thread allocates from an arena whose free top malloc_trim never
  // hands back).
  long own = 0;
  long resident = 0;
  size_t changes = 0;
  size_t ministers = 0;
  size_t compass = 0;

  void Take() {
    malloc_trim(0);
    const struct mallinfo2 held = mallinfo2();
    arenas = static_cast<long>(held.uordblks / 1024);
    heap = static_cast<long>((held.uordblks + held.hblkhd) / 1024);
    threads = StatusFigure("Threads:");
    own = StatusFigure("RssAnon:");
    resident = StatusFigure("VmRSS:");
    changes = SIM_GetChangelog()->GetEvents().size();
    ministers = SIM_GetMinisters()->GetMinisters().size();
    compass = SIM_GetCompassProgress()->GetEntries().size();
  }

  std::string Describe() const {
    return "heap " + std::to_string(heap) + " kB (" + std::to_string(arenas) +
           " kB in the arenas), " + std::to_string(threads) + " threads, own pages " +
           std::to_string(own) + " kB, resident " + std::to_string(resident) + " kB; " +
           std::to_string(changes) + " changes logged, " + std::to_string(ministers) +
           " ministers, " + std::to_string(compass) + " compass places";
  }

  // The kilobytes the records kept for good may have grown by since an
  // earlier figure.
  long RecordsGrowth(const Memory& earlier) const {
    const auto added = [](size_t now, size_t then) {
      return now > then ? static_cast<long>(now - then) : 0L;
    };
    return (added(changes, earlier.changes) * kChangeBytes +
            added(ministers, earlier.ministers) * kMinisterBytes +
            added(compass, earlier.compass) * kCompassPlaceBytes) /
           1024;
  }

  // Why the memory after a later turn breaks the rule, or nothing: the heap
  // may grow by a twentieth of what the arenas held at the earlier turn
  // beside what the records kept since may take, and every job's thread
  // must have ended.
  std::string Fault(const Memory& earlier) const {
    const long records = RecordsGrowth(earlier);
    const double limit = static_cast<double>(earlier.heap) +
                         static_cast<double>(earlier.arenas) * kMemoryGrowth +
                         static_cast<double>(records);
    if (static_cast<double>(heap) > limit)
      return "the heap grew from " + std::to_string(earlier.heap) + " kB to " +
             std::to_string(heap) + " kB, more than 5 % of its objects and the " +
             std::to_string(records) + " kB the records kept since may take";
    if (threads > earlier.threads)
      return "the threads grew from " + std::to_string(earlier.threads) + " to " +
             std::to_string(threads);
    return std::string();
  }
};

// The sacking as the cabinet window makes it, the game's random sequences
// then put back where they stood: the ministers it draws into the pool are
// its own, and the turn draws what the game without it draws, so the two
// polls differ by the sacking alone. The posts sacked, or none when a post
// had no minister or could not be filled.
std::vector<std::string> SackKeepingDraws(const std::vector<std::string>& named) {
  const std::vector<std::string> posts = named.empty() ? contentcabinet::FilledPosts() : named;
  GRandom::SimulationState state;
  const bool kept = GRandom::GetSimulationState(&state);
  const bool sacked = contentcabinet::SackAndReplace(posts);
  if (kept) GRandom::SetSimulationState(state);
  return sacked ? posts : std::vector<std::string>();
}

// The made pledge of this turn on the policy: the grudges it left with the
// groups it touched (the grudges new since the player acted), and what
// breaking it would cost each of those groups when it falls due, worked out
// as the judging works it out (the loss of the policy's fall below where it
// stood, and the group's distrust).
PledgeFigures MeasurePledge(int turn, const std::string& policy,
                            const std::set<const SIM_Grudge*>& before) {
  PledgeFigures figures;
  figures.turn = turn;
  figures.policy = policy;
  const SIM_ElectionManager* elections = SIM_GetElections();
  const int32_t turnsMade = elections->GetTurnsUntilElection() + elections->GetTermLength();
  const SIM_ManifestoPledge* made = nullptr;
  for (const auto& pledge : SIM_GetManifesto()->GetMade())
    if (pledge->GetTarget() == policy && pledge->GetTurns() == turnsMade) made = pledge.get();
  SIM_Neuron* target = SIM_Neuron::FindFirstNamed(policy);
  if (!made || !target) return figures;
  figures.amount = made->GetAmount();
  for (const auto& grudge : SIM_GetGrudgeManager()->GetGrudges())
    if (!before.count(grudge.get()) && grudge->GetName() == kMadePledgeGrudge + policy)
      figures.made.emplace_back(grudge->GetTarget(), grudge->GetValue());
  SIM_SimulationConfig* config = SIM_GetSimConfig();
  const float distrust =
      config->Get("ELECT_MANIFESTO_BROKEN_CYNICISM") * config->Get("MAXIMUM_CYNICISM_EFFECT");
  const float reference = made->GetType() == SIM_ManifestoPledge::PLEDGE_LOWER
                              ? made->GetInitialValue() + made->GetAmount()
                              : made->GetInitialValue() - made->GetAmount();
  const std::vector<SIM_NeuralEffect*> outputs = target->GetOutputs();
  for (SIM_NeuralEffect* effect : outputs) {
    const SIM_Neuron* group = effect->GetTarget();
    if (!group || group->GetType() != SIM_Neuron::NEURON_VOTERTYPE) continue;
    const float change = effect->PredictEffectFromInput(reference) - effect->GetEffect();
    figures.broken.emplace_back(group->GetName(),
                                change * config->Get("ELECT_BROKEN_PROMISE_EFFECT") - distrust);
  }
  return figures;
}

// A new game of the mission, played for the setting's turns, the player
// acting before each.
Summary Play(const std::string& mission, const Player& player,
             const std::vector<std::string>& parties, const Setting& setting) {
  const std::string& autosaveFolder = setting.autosaveFolder;
  Summary summary;
  summary.player = player.name;
  const contentcheck::ReportWatch watch;
  {
    headless::HeadlessGame game;
    game.Settings().options["OPTIONS_RANDOMSTART"] = 0.0f;
    game.Settings().options["OPTIONS_POLITICAL_CAPITAL"] = 0.0f;
    if (!autosaveFolder.empty()) {
      game.Settings().options[SIM_Gameplay::kAutoSaveOption] = 1.0f;
      game.Settings().userFolder = autosaveFolder;
      SIM_Gameplay::SetAutoSave(CountedAutoSave);
    }
    gSavesFailed = 0;
    gLoadsFailed = 0;
    Memory memoryFrom;
    game.Settings().mods.insert(setting.modNames.begin(), setting.modNames.end());
    game.Settings().modFolders = setting.modFolders;
    game.SetCountSteps({1.0f});
    headless::GameSetup setup;
    setup.mission = mission;
    setup.playerParty = parties[0];
    setup.oppositionParty = parties[1];
    setup.difficulty = player.difficulty;

    if (!setting.quiet) {
      std::printf("\n%s, %s player\n", mission.c_str(), player.name);
      PrintHeader();
    }
    contentplayers::Withhold(setting.withheld);
    if (!game.NewGame(setup)) summary.fault = "the new game did not run";
    if (summary.fault.empty()) {
      summary.fault = contentgame::FirstNaN();
      summary.campaign = SIM_Gameplay::IsCampaignOn();
      const SIM_Mission* current = SIM_GetMissions()->GetCurrent();
      summary.population = current ? current->GetPopulation() : 0.0f;
      summary.firstTerm = SIM_GetElections()->GetTurnsUntilElection();
      Record(0, "-", &summary, setting.quiet);
    }
    Watch before;
    before.Take();
    contentplayers::NewGame();
    const int lastTurn = setting.stopAfter > 0 ? setting.stopAfter : setting.turns;
    for (int turn = 1; summary.fault.empty() && turn <= lastTurn; ++turn) {
      std::set<const SIM_Grudge*> grudges;
      for (const auto& grudge : SIM_GetGrudgeManager()->GetGrudges()) grudges.insert(grudge.get());
      std::vector<std::string> moves;
      for (const contentplayers::Move& move : player.play()) {
        moves.push_back(contentplayers::Describe(move));
        if (move.kind == contentplayers::Move::PLEDGE)
          summary.pledges.push_back(MeasurePledge(turn, move.policy, grudges));
        if (move.kind == contentplayers::Move::SPEECH)
          summary.speeches.push_back(
              {turn, static_cast<int>(summary.speeches.size()), move.policy, 0.0f, 0.0f});
      }
      if (turn == setting.sackTurn) {
        summary.sacked = SackKeepingDraws(setting.sackPosts);
        if (summary.sacked.empty()) {
          summary.fault = "turn " + std::to_string(turn) + ": the cabinet could not be sacked";
          break;
        }
        moves.push_back("sack " + Join(summary.sacked, ","));
      }
      if (!moves.empty()) {
        if (!setting.quiet) std::printf("      %s\n", Join(moves, "; ").c_str());
        ++summary.turnsActed;
      }
      const int32_t counted = game.ElectionsCounted();
      if (!game.NextTurn()) {
        summary.fault = "turn " + std::to_string(turn) + " did not run";
        break;
      }
      const std::string election =
          game.ElectionsCounted() > counted ? CountedElection(turn, &summary) : "-";
      const std::string nan = contentgame::FirstNaN();
      if (!nan.empty())
        summary.fault = "turn " + std::to_string(turn) + ": " + nan + " is no number";
      if (gSavesFailed + gLoadsFailed > 0)
        summary.fault = "turn " + std::to_string(turn) + ": the autosave " +
                        (gSavesFailed > 0 ? "was not written" : "did not load");
      // The recorder standing in for the screens writes down every call
      // the flow makes; nothing here reads them, and kept for a thousand
      // turns they would be the harness's growth, not the game's.
      game.Screens().ClearCalls();
      if (setting.memoryFrom > 0 && turn == setting.memoryFrom) memoryFrom.Take();
      if (setting.memoryFrom > 0 && turn == setting.turns && memoryFrom.heap > 0) {
        Memory last;
        last.Take();
        // The records the game keeps for the whole game beside the memory,
        // to tell a leak from a history that grows.
        std::printf("      memory after turn %d: %s\n      memory after turn %d: %s\n",
                    setting.memoryFrom, memoryFrom.Describe().c_str(), turn,
                    last.Describe().c_str());
        const std::string fault = last.Fault(memoryFrom);
        if (!fault.empty())
          summary.fault = "after turn " + std::to_string(turn) + " against turn " +
                          std::to_string(setting.memoryFrom) + ": " + fault;
      }
      Record(turn, election, &summary, setting.quiet);
      CountNews(turn, before, &summary);
      before.Take();
      summary.played = turn == lastTurn;
      if (player.firstTermOnly && !summary.elections.empty()) {
        summary.played = true;
        break;
      }
    }
  }
  for (const std::string& report : watch.Reports())
    if (!IsSaveTrace(report)) summary.reports.push_back(report);
  return summary;
}

// The setting with what the players leave out.
Setting Withholding(const Setting& setting, const contentplayers::Withheld& withheld) {
  Setting again = setting;
  again.withheld = withheld;
  return again;
}

// The game played again in the setting given (what is withheld or sacked
// from the turn `from` on), quietly, from its start to the end of the turn:
// the poll at the end of that turn, or a negative figure (and the fault in
// the game's summary) when the game played again went otherwise than the
// game up to the start of `from`. The replay's summary when asked for.
float PollPlayedAgain(const std::string& mission, const Player& player,
                      const std::vector<std::string>& parties, Setting again, int from, int turn,
                      Summary* game, Summary* played = nullptr) {
  again.stopAfter = turn;
  again.quiet = true;
  again.autosaveFolder.clear();
  again.memoryFrom = 0;
  const Summary replay = Play(mission, player, parties, again);
  contentplayers::Withhold({});
  if (played) *played = replay;
  const std::string at = "played again to turn " + std::to_string(turn) + ": ";
  if (!replay.fault.empty() || !replay.reports.empty() ||
      replay.turns.size() != static_cast<size_t>(turn) + 1) {
    game->fault =
        at + (replay.fault.empty() ? "it stopped short or reported a fault" : replay.fault);
    return -1.0f;
  }
  if (replay.turns[from - 1].poll != game->turns[from - 1].poll) {
    game->fault = at + "the poll at the start of turn " + std::to_string(from) + " was " +
                  Number(replay.turns[from - 1].poll, 4) + ", not " +
                  Number(game->turns[from - 1].poll, 4);
    return -1.0f;
  }
  return replay.turns[turn].poll;
}

// What the campaign's speeches and pledges were worth in a game: each speech
// against the same game played again with its offer built and the speech
// left out, and before each election the campaign's three speeches, and
// apart from them its pledges, against the game played again without them,
// each compared by the poll at the end of the turn (the election's turn for
// a campaign).
void MeasureCampaigns(const std::string& mission, const Player& player,
                      const std::vector<std::string>& parties, const Setting& setting,
                      Summary* game) {
  for (SpeechFigures& speech : game->speeches) {
    if (!game->fault.empty()) return;
    speech.with = game->turns[speech.turn].poll;
    speech.without =
        PollPlayedAgain(mission, player, parties, Withholding(setting, {{speech.index}, {}}),
                        speech.turn, speech.turn, game);
    speech.measured = speech.without >= 0.0f;
  }
  int from = 0;
  for (size_t round = 0; round < game->elections.size() && game->fault.empty(); ++round) {
    const int turn = game->elections[round].turn;
    CampaignFigures campaign;
    campaign.turn = turn;
    campaign.with = game->turns[turn].poll;
    contentplayers::Withheld speeches;
    int firstSpeech = 0;
    for (const SpeechFigures& speech : game->speeches) {
      if (speech.turn <= from || speech.turn > turn) continue;
      speeches.speeches.insert(speech.index);
      if (firstSpeech == 0) firstSpeech = speech.turn;
    }
    if (!speeches.speeches.empty())
      campaign.withoutSpeeches = PollPlayedAgain(
          mission, player, parties, Withholding(setting, speeches), firstSpeech, turn, game);
    int pledged = 0;
    for (const PledgeFigures& pledge : game->pledges)
      if (pledged == 0 && pledge.turn > from && pledge.turn <= turn) pledged = pledge.turn;
    if (pledged > 0 && game->fault.empty())
      campaign.withoutPledges = PollPlayedAgain(
          mission, player, parties, Withholding(setting, {{}, {static_cast<int>(round)}}), pledged,
          turn, game);
    game->campaigns.push_back(campaign);
    from = turn;
  }
}

// What a sacking costs in the middle of the game's first term: the whole
// cabinet dismissed at once and filled again, then each of its ministers
// alone, each against the game itself by the poll at the end of that turn.
void MeasureSackings(const std::string& mission, const Player& player,
                     const std::vector<std::string>& parties, const Setting& setting,
                     Summary* game) {
  const int turn = game->firstTerm / 2;
  if (turn < 1 || static_cast<size_t>(turn) >= game->turns.size() || !game->fault.empty()) return;
  Setting again = setting;
  again.sackTurn = turn;
  Summary whole;
  SackingFigures cabinet;
  cabinet.turn = turn;
  cabinet.wholeCabinet = true;
  cabinet.with = PollPlayedAgain(mission, player, parties, again, turn, turn, game, &whole);
  cabinet.without = game->turns[turn].poll;
  cabinet.posts = whole.sacked;
  if (cabinet.with < 0.0f) return;
  game->sackings.push_back(cabinet);
  for (const std::string& post : cabinet.posts) {
    again.sackPosts = {post};
    SackingFigures one;
    one.turn = turn;
    one.posts = {post};
    one.with = PollPlayedAgain(mission, player, parties, again, turn, turn, game);
    one.without = cabinet.without;
    if (one.with < 0.0f) return;
    game->sackings.push_back(one);
  }
}

// "the TAX minister", "the whole cabinet (TAX,Economy)".
std::string Sacked(const SackingFigures& sacking) {
  return sacking.wholeCabinet ? "the whole cabinet (" + Join(sacking.posts, ",") + ")"
                              : "the " + Join(sacking.posts, ",") + " minister";
}

// "+2.3" points of the poll.
std::string Points(float gain) { return (gain >= 0.0f ? "+" : "") + Number(100.0f * gain, 1); }

// Each speech's worth, and each campaign's speeches' and pledges'.
void PrintCampaigns(const Summary& s) {
  for (const SpeechFigures& speech : s.speeches)
    if (speech.measured)
      std::printf("          speech at turn %d (%s): poll %s with it, %s without, %s points\n",
                  speech.turn, speech.lines.c_str(), Number(speech.with, 4).c_str(),
                  Number(speech.without, 4).c_str(), Points(speech.with - speech.without).c_str());
  for (const CampaignFigures& c : s.campaigns) {
    std::string line =
        "          campaign before turn " + std::to_string(c.turn) + ": poll " + Number(c.with, 4);
    if (c.withoutSpeeches >= 0.0f)
      line += ", without its speeches " + Number(c.withoutSpeeches, 4) + " (" +
              Points(c.with - c.withoutSpeeches) + " points)";
    if (c.withoutPledges >= 0.0f)
      line += ", without its pledges " + Number(c.withoutPledges, 4) + " (" +
              Points(c.with - c.withoutPledges) + " points)";
    std::printf("%s\n", line.c_str());
  }
  for (const SackingFigures& sacking : s.sackings)
    std::printf("          sacking %s at turn %d: poll %s with it, %s without, %s points\n",
                Sacked(sacking).c_str(), sacking.turn, Number(sacking.with, 4).c_str(),
                Number(sacking.without, 4).c_str(), Points(sacking.with - sacking.without).c_str());
}

void PrintSummary(const Summary& s) {
  std::printf(
      "%-8s  poll %s -> %s (lowest %s, highest %s)  elections won %d lost %d  "
      "debt %s %s  situations %s\n",
      s.player.c_str(), Number(s.firstPoll, 4).c_str(), Number(s.lastPoll, 4).c_str(),
      Number(s.lowestPoll, 4).c_str(), Number(s.highestPoll, 4).c_str(), s.won, s.lost,
      Number(s.debt, 1).c_str(), s.rating.c_str(), Join(s.situations, ",").c_str());
  std::printf(
      "          campaign %s  dilemmas %zu distinct of %d raised  events %zu distinct of %d "
      "fired  attacks %zu  donors gained %d lost %d\n",
      s.campaign ? "on" : "off", s.dilemmas.size(), s.dilemmasRaised, s.events.size(),
      s.eventsFired, s.attacks.size(), s.donorsGained, s.donorsLost);
  std::printf("          dilemmas %s\n", Join(s.dilemmas, ",").c_str());
  std::printf("          events %s\n", Join(s.events, ",").c_str());
  std::printf("          special events %s\n", Join(s.specialEvents, ",").c_str());
  std::printf("          attacks %s\n", Join(s.attacks, ",").c_str());
  if (!s.fault.empty()) std::printf("          FAULT: %s\n", s.fault.c_str());
  for (const std::string& report : s.reports)
    std::printf("          REPORTED: %s\n", report.c_str());
}

std::string Compass(const TurnFigures& t) {
  return Number(t.socialism, 3) + "/" + Number(t.liberalism, 3);
}

// The figures at the first election, or null before one was held.
const TurnFigures* FirstTermEnd(const Summary& s) {
  if (s.elections.empty()) return nullptr;
  const size_t turn = static_cast<size_t>(s.elections.front().turn);
  return turn < s.turns.size() ? &s.turns[turn] : nullptr;
}

float MeanShare(const Summary& s) {
  float sum = 0.0f;
  for (const ElectionFigures& e : s.elections) sum += e.Share();
  return s.elections.empty() ? 0.0f : sum / static_cast<float>(s.elections.size());
}

// The most of one count over the game.
int32_t HighestOf(const Summary& s, int32_t TurnFigures::*count, int from = 0) {
  int32_t most = 0;
  for (const TurnFigures& t : s.turns)
    if (t.turn >= from) most = std::max(most, t.*count);
  return most;
}

// The turn lies in the last year of a term whose election the game counted.
bool InYearBeforeElection(const Summary& s, int turn) {
  for (const ElectionFigures& e : s.elections)
    if (turn > e.turn - kYearBeforeElection && turn <= e.turn) return true;
  return false;
}

// The least of one count from a turn on.
int32_t LowestOf(const Summary& s, int32_t TurnFigures::*count, int from) {
  int32_t least = -1;
  for (const TurnFigures& t : s.turns)
    if (t.turn >= from) least = least < 0 ? t.*count : std::min(least, t.*count);
  return std::max(least, 0);
}

// Members and activists as the campaign office shows them, in people, with
// the members' share of the electorate: "41k (12k) 1.6%".
std::string People(const Summary& s, int32_t members, int32_t activists) {
  const auto thousands = [&s](int32_t count) {
    return std::to_string(std::lround(static_cast<double>(count) * s.population / 1000.0)) + "k";
  };
  const float electorate = static_cast<float>(SIM_VoterManager::kVotersToCreate);
  return thousands(members) + " (" + thousands(activists) + ") " +
         Number(100.0f * static_cast<float>(members) / electorate, 1) + "%";
}

const char* const kPerceptionNames[SIM_Perceptions::PERCEPT_COUNT] = {"trust", "strength",
                                                                      "compassion"};

// How far the perception moved from its start, at most, in the game's first
// term (or all of it, when no election was held).
float PerceptionMove(const Summary& s, int32_t perception) {
  if (s.turns.empty()) return 0.0f;
  const int last = s.elections.empty() ? s.turns.back().turn : s.elections.front().turn;
  float most = 0.0f;
  for (const TurnFigures& t : s.turns)
    if (t.turn <= last)
      most = std::max(
          most, std::fabs(t.perceptions[perception] - s.turns.front().perceptions[perception]));
  return most;
}

// The groups a pledge touched, the most touched first.
std::vector<std::pair<std::string, float>> MostTouched(
    std::vector<std::pair<std::string, float>> figures) {
  std::stable_sort(figures.begin(), figures.end(), [](const auto& a, const auto& b) {
    return std::fabs(a.second) > std::fabs(b.second);
  });
  return figures;
}

// "Retired 0.0312 Socialist 0.0050", the groups most touched first.
std::string GroupFigures(const std::vector<std::pair<std::string, float>>& figures) {
  std::string text;
  for (const auto& figure : MostTouched(figures))
    text += (text.empty() ? "" : " ") + figure.first + " " + Number(figure.second, 4);
  return text.empty() ? "-" : text;
}

// The voter groups that gave the government votes at each election, of those
// in which somebody voted: "turn 16 14/18".
void PrintGroupsVoting(const Summary& s) {
  if (s.elections.empty()) return;
  std::string line;
  for (const ElectionFigures& e : s.elections)
    line += " turn " + std::to_string(e.turn) + " " + std::to_string(e.groupsForPlayer) + "/" +
            std::to_string(e.groupsVoting);
  std::printf("          voter groups giving the government votes%s\n", line.c_str());
}

// The figures a balance is argued from: each election's share, the debt
// and rating after two years and at the end, when a debt crisis began, the
// parties' members and activists, the perceptions and the pledges.
void PrintFigures(const Summary& s, int turns) {
  std::string line;
  for (const ElectionFigures& election : s.elections)
    line += " turn " + std::to_string(election.turn) + " " + Number(election.Share(), 4) + " (" +
            std::to_string(election.playerVotes) + ":" + std::to_string(election.oppositionVotes) +
            ")";
  std::printf("%-8s  elections%s\n", s.player.c_str(), line.empty() ? " none" : line.c_str());
  PrintGroupsVoting(s);
  if (s.campaign) {
    line.clear();
    for (const ElectionFigures& e : s.elections)
      line += " turn " + std::to_string(e.turn) + " " + Number(e.perceptions, 3) + " " +
              Number(e.funds, 3) + " " + Number(e.ministers, 3);
    std::printf("          campaign pulls (perceptions funds ministers)%s\n", line.c_str());
  }
  line.clear();
  for (int turn : {kIdleSolventTurns, turns})
    if (turn < static_cast<int>(s.turns.size()))
      line += "  turn " + std::to_string(turn) + ": debt " + Number(s.turns[turn].debt, 1) + " " +
              s.turns[turn].ratingName;
  std::string crisis = "never";
  for (const TurnFigures& figures : s.turns)
    if (figures.debtCrisis) {
      crisis = "from turn " + std::to_string(figures.turn);
      break;
    }
  std::printf("         %s  %s %s\n", line.c_str(), kDebtCrisis, crisis.c_str());
  std::string reserves = "never";
  for (const TurnFigures& figures : s.turns)
    if (figures.reserves) {
      reserves = "from turn " + std::to_string(figures.turn);
      break;
    }
  if (s.turns.empty()) return;
  line = "          compass (socialism/liberalism) at the start " + Compass(s.turns.front());
  if (const TurnFigures* end = FirstTermEnd(s)) line += ", after the first term " + Compass(*end);
  line += ", at the end " + Compass(s.turns.back());
  std::printf("%s; highest poll %s; reserves larger than the economy %s\n", line.c_str(),
              Number(s.highestPoll, 4).c_str(), reserves.c_str());
  std::printf(
      "          party members (activists) at the start %s, at most %s; the "
      "opposition's %s, at most %s\n",
      People(s, s.turns.front().members, s.turns.front().activists).c_str(),
      People(s, HighestOf(s, &TurnFigures::members), HighestOf(s, &TurnFigures::activists)).c_str(),
      People(s, s.turns.front().oppositionMembers, s.turns.front().oppositionActivists).c_str(),
      People(s, HighestOf(s, &TurnFigures::oppositionMembers),
             HighestOf(s, &TurnFigures::oppositionActivists))
          .c_str());
  const int fromTurn = std::min(kFirstYear, static_cast<int>(s.turns.size()) - 1);
  std::printf(
      "          from turn %d members (activists) at least %d (%d), the opposition's %d "
      "(%d)\n",
      fromTurn, LowestOf(s, &TurnFigures::members, fromTurn),
      LowestOf(s, &TurnFigures::activists, fromTurn),
      LowestOf(s, &TurnFigures::oppositionMembers, fromTurn),
      LowestOf(s, &TurnFigures::oppositionActivists, fromTurn));
  std::printf(
      "          simulated voters in its party %d to %d from turn %d (%d at most), in the "
      "opposition %d to %d (%d at most)\n",
      LowestOf(s, &TurnFigures::members, fromTurn), HighestOf(s, &TurnFigures::members, fromTurn),
      fromTurn, HighestOf(s, &TurnFigures::members),
      LowestOf(s, &TurnFigures::oppositionMembers, fromTurn),
      HighestOf(s, &TurnFigures::oppositionMembers, fromTurn),
      HighestOf(s, &TurnFigures::oppositionMembers));
  line.clear();
  for (const TurnFigures& t : s.turns)
    if (InYearBeforeElection(s, t.turn))
      line += " " + std::to_string(t.turn) + " " + Number(t.turnoutWith, 3) + "/" +
              Number(t.turnoutWithout, 3);
  if (!line.empty())
    std::printf(
        "          its supporters' turnout with/without its activists before elections:%s\n",
        line.c_str());
  line.clear();
  for (int32_t i = 0; i < SIM_Perceptions::PERCEPT_COUNT; ++i)
    line += std::string(i == 0 ? "" : ", ") + kPerceptionNames[i] + " " +
            Number(s.turns.front().perceptions[i], 3) + " moved " + Number(PerceptionMove(s, i), 3);
  std::printf("          perceptions in the first term: %s\n", line.c_str());
  for (const PledgeFigures& p : s.pledges)
    std::printf("          pledge at turn %d on %s by %s: made %s; broken %s\n", p.turn,
                p.policy.c_str(), Number(p.amount, 2).c_str(), GroupFigures(p.made).c_str(),
                GroupFigures(p.broken).c_str());
  PrintCampaigns(s);
}

const Summary* Find(const std::vector<Summary>& summaries, const char* player) {
  for (const Summary& summary : summaries)
    if (summary.player == player) return &summary;
  return nullptr;
}

// Whether the first term's reserves are judged (--no-early-reserves).
bool gNoEarlyReserves = false;

// Every balance rule of the first ten years (the turns up to kJudgedTurns,
// or all of a shorter game) the games break, in words; the rules of a
// player that did not play are not judged. A game that stopped short is a
// fault of its own and reported as such.
std::vector<std::string> Judge(const std::vector<Summary>& summaries, int turns) {
  const int judged = std::min(turns, kJudgedTurns);
  std::vector<std::string> broken;
  const float debtToGDPMax = SIM_GetSimConfig()->Get("DEBT_TO_GDP_MAX");
  const Summary* idle = Find(summaries, "idle");
  const Summary* popular = Find(summaries, "popular");
  const Summary* reckless = Find(summaries, "reckless");
  if (idle) {
    for (const TurnFigures& t : idle->turns) {
      const std::string when = "idle, turn " + std::to_string(t.turn) + ": ";
      if (t.turn == 0 || t.turn > judged) continue;
      if (!(t.poll >= kIdlePollLowest && t.poll <= kIdlePollHighest))
        broken.push_back(when + "the poll " + Number(t.poll, 4) + " lies outside " +
                         Number(kIdlePollLowest, 2) + " to " + Number(kIdlePollHighest, 2));
      if (t.turn > kIdleSolventTurns) continue;
      if (t.rating >= SIM_FinanceManager::CREDIT_C)
        broken.push_back(when + "the credit rating is " + t.ratingName);
      if (!(t.debtToGDP < debtToGDPMax))
        broken.push_back(when + "debt to GDP " + Number(t.debtToGDP, 4) +
                         " is not below DEBT_TO_GDP_MAX " + Number(debtToGDPMax, 2));
      if (t.debtCrisis) broken.push_back(when + std::string(kDebtCrisis) + " is active");
    }
  }
  if (idle && popular) {
    if (idle->elections.empty() || popular->elections.empty() ||
        idle->elections.front().turn > judged || popular->elections.front().turn > judged) {
      broken.push_back("popular: no election was held in " + std::to_string(judged) + " turns");
    } else {
      const float idleShare = idle->elections.front().Share();
      const float popularShare = popular->elections.front().Share();
      if (!(popularShare >= idleShare + kPopularLead))
        broken.push_back("popular: the first election's share " + Number(popularShare, 4) +
                         " is not " + Number(kPopularLead, 2) + " above idle's " +
                         Number(idleShare, 4));
    }
  }
  // Every game: the compass stays on its chart, and (in a poor country) no
  // government builds reserves larger than the whole economy in its first
  // term.
  for (const Summary& s : summaries) {
    const int firstTerm = s.elections.empty() ? judged : s.elections.front().turn;
    bool offChart = false;
    bool reserves = false;
    for (const TurnFigures& t : s.turns) {
      if (!offChart && !(t.socialism >= kCompassLowest && t.socialism <= kCompassHighest &&
                         t.liberalism >= kCompassLowest && t.liberalism <= kCompassHighest)) {
        offChart = true;
        broken.push_back(s.player + ", turn " + std::to_string(t.turn) + ": the compass " +
                         Compass(t) + " lies outside " + Number(kCompassLowest, 1) + " to " +
                         Number(kCompassHighest, 1));
      }
      if (!reserves && gNoEarlyReserves && t.turn <= firstTerm && t.reserves) {
        reserves = true;
        broken.push_back(s.player + ", turn " + std::to_string(t.turn) +
                         ": reserves larger than the economy in the first term");
      }
    }
  }
  if (idle) {
    if (const TurnFigures* end = FirstTermEnd(*idle)) {
      const TurnFigures& start = idle->turns.front();
      if (!(std::fabs(end->socialism - start.socialism) < kIdleCompassDrift &&
            std::fabs(end->liberalism - start.liberalism) < kIdleCompassDrift))
        broken.push_back("idle: the compass moved from " + Compass(start) + " to " + Compass(*end) +
                         " in the first term, " + Number(kIdleCompassDrift, 2) + " or more");
    }
  }
  // The leaning players end their first term on their own side of the
  // centre.
  struct Side {
    const char* player;
    bool social;
    bool above;
  };
  const Side sides[] = {{"left", true, true},
                        {"right", true, false},
                        {"liberal", false, true},
                        {"authoritarian", false, false}};
  for (const Side& side : sides) {
    const Summary* s = Find(summaries, side.player);
    // A country none of whose policies moves that side of the compass gives
    // the player nothing to do, and nothing to judge.
    if (!s || s->turnsActed == 0) continue;
    const TurnFigures* end = FirstTermEnd(*s);
    if (!end) {
      broken.push_back(std::string(side.player) + ": no election ended its first term");
      continue;
    }
    const float value = side.social ? end->socialism : end->liberalism;
    if (side.above ? !(value > kCompassCentre) : !(value < kCompassCentre))
      broken.push_back(std::string(side.player) + ": ends its first term at " +
                       (side.social ? "socialism " : "liberalism ") + Number(value, 3) + ", not " +
                       (side.above ? "above " : "below ") + Number(kCompassCentre, 2));
  }
  if (reckless) {
    bool ruined = false;
    for (const TurnFigures& t : reckless->turns)
      ruined = ruined || (t.turn > 0 && t.turn <= judged &&
                          t.effectiveDebt >= kRecklessEffectiveDebt && t.debtCrisis);
    if (!ruined)
      broken.push_back("reckless: by turn " + std::to_string(judged) + " _effectivedebt_ never " +
                       "reached " + Number(kRecklessEffectiveDebt, 2) + " with " + kDebtCrisis +
                       " active");
  }
  return broken;
}

// The member count's share of the electorate.
float ElectorateShare(int32_t count) {
  return static_cast<float>(count) / static_cast<float>(SIM_VoterManager::kVotersToCreate);
}

// The parties: both open the game with members, and the opposition with at
// least a hundredth of the simulated voters.
void JudgePartyOpening(const Summary& s, std::vector<std::string>* broken) {
  if (s.turns.empty()) return;
  const TurnFigures& start = s.turns.front();
  if (start.members == 0 || start.oppositionMembers == 0)
    broken->push_back(s.player + ": a party opens the game without members (its party " +
                      std::to_string(start.members) + ", the opposition " +
                      std::to_string(start.oppositionMembers) + ")");
  if (start.oppositionMembers < kPartyFewest)
    broken->push_back(s.player + ": the opposition opens the game with " +
                      std::to_string(start.oppositionMembers) + " members, fewer than " +
                      std::to_string(kPartyFewest));
}

// The parties live by their rule in every game: each holds at least a
// hundredth of the simulated voters from the end of the first year and at
// most a tenth on every turn; its members come and go in at least half the
// quarters of each term; fewer of them campaign than belong; and a party
// polling above half in the year before an election has campaigners. Each
// rule is named once a game and party, at the first turn or term that
// breaks it.
void JudgePartyRolls(const Summary& s, std::vector<std::string>* broken) {
  const struct {
    const char* whose;
    int32_t TurnFigures::*members;
    int32_t TurnFigures::*activists;
    bool opposition;
  } parties[] = {{"its party's", &TurnFigures::members, &TurnFigures::activists, false},
                 {"the opposition's", &TurnFigures::oppositionMembers,
                  &TurnFigures::oppositionActivists, true}};
  for (const auto& party : parties) {
    const std::string who = s.player + ", turn ";
    bool tooFew = false, tooMany = false, allCampaign = false, noCampaigners = false;
    for (const TurnFigures& t : s.turns) {
      const int32_t members = t.*party.members;
      const int32_t activists = t.*party.activists;
      const std::string at = who + std::to_string(t.turn) + ": " + party.whose + " " +
                             std::to_string(members) + " members";
      if (!tooFew && t.turn >= kFirstYear && members < kPartyFewest) {
        tooFew = true;
        broken->push_back(at + " are fewer than " + std::to_string(kPartyFewest) +
                          " after the first year");
      }
      if (!tooMany && ElectorateShare(members) > kPartyShareHighest) {
        tooMany = true;
        broken->push_back(at + " are " + Number(ElectorateShare(members), 4) +
                          " of the electorate, above " + Number(kPartyShareHighest, 2));
      }
      if (!allCampaign && members > 0 && activists >= members) {
        allCampaign = true;
        broken->push_back(at + " are all activists (" + std::to_string(activists) + ")");
      }
      const float poll = party.opposition ? 1.0f - t.poll : t.poll;
      if (!noCampaigners && InYearBeforeElection(s, t.turn) && poll > 0.5f && activists == 0) {
        noCampaigners = true;
        broken->push_back(at + " have no activists, polling " + Number(poll, 4) +
                          " in the year before an election");
      }
    }
    int from = 0;
    for (size_t term = 0; term < s.elections.size(); ++term) {
      const int to = s.elections[term].turn;
      int quarters = 0, changed = 0;
      for (int t = from + 1; t <= to && t < static_cast<int>(s.turns.size()); ++t) {
        ++quarters;
        if (s.turns[t].*party.members != s.turns[t - 1].*party.members) ++changed;
      }
      if (static_cast<float>(changed) < kPartyChangingQuarters * static_cast<float>(quarters))
        broken->push_back(s.player + ", term " + std::to_string(term + 1) + ": " + party.whose +
                          " members changed in " + std::to_string(changed) + " of its " +
                          std::to_string(quarters) + " quarters, fewer than half");
      from = to;
    }
  }
}

// The activists matter: in the year before each of the popular player's
// elections its party's activists raise the turnout of the voters leaning
// to it by a few points, counted against the same turn without them.
// Where voting is compulsory every supporter turns out already and there
// is nothing to raise: such turns are left out.
void JudgeActivistPull(const Summary& s, std::vector<std::string>* broken) {
  for (const TurnFigures& t : s.turns) {
    if (!InYearBeforeElection(s, t.turn) || t.supporters == 0) continue;
    if (t.turnoutWithout >= 1.0f) continue;
    const float pull = t.turnoutWith - t.turnoutWithout;
    if (!(pull >= kActivistPullLeast && pull <= kActivistPullMost))
      broken->push_back(s.player + ", turn " + std::to_string(t.turn) +
                        ": its party's activists raise its supporters' turnout by " +
                        Number(pull, 4) + " (" + Number(t.turnoutWithout, 4) + " to " +
                        Number(t.turnoutWith, 4) + "), outside " + Number(kActivistPullLeast, 2) +
                        " to " + Number(kActivistPullMost, 2));
  }
}

// Every player that wins is held to the popular player's share and poll;
// the left- and right-leaning players win their first election.
void JudgeWinners(const Summary& s, std::vector<std::string>* broken) {
  if (s.player != "popular" && s.won > 0) {
    for (const ElectionFigures& e : s.elections)
      if (e.won && !(e.Share() <= kPopularShareHighest))
        broken->push_back(s.player + ": won turn " + std::to_string(e.turn) + "'s election with " +
                          Number(e.Share(), 4) + " of the votes, above " +
                          Number(kPopularShareHighest, 2));
    if (!(s.highestPoll <= kPopularPollHighest))
      broken->push_back(s.player + ": polled " + Number(s.highestPoll, 4) + ", above " +
                        Number(kPopularPollHighest, 2));
  }
  if ((s.player == "left" || s.player == "right") && s.turnsActed > 0 &&
      (s.elections.empty() || !s.elections.front().won))
    broken->push_back(s.player + ": did not win its first election");
}

// The tax cut on the eve of each election buys little more than the
// popular player's game won without it.
void JudgeEve(const Summary& eve, const Summary& popular, std::vector<std::string>* broken) {
  for (size_t i = 0; i < eve.elections.size() && i < popular.elections.size(); ++i) {
    const float gain = eve.elections[i].Share() - popular.elections[i].Share();
    if (gain > kEveShareMost)
      broken->push_back(
          "eve: turn " + std::to_string(eve.elections[i].turn) + "'s election share " +
          Number(eve.elections[i].Share(), 4) + " is " + Number(gain, 4) + " above popular's " +
          Number(popular.elections[i].Share(), 4) + ", more than " + Number(kEveShareMost, 2));
  }
}

// Each of the leader's perceptions moves in the first term of at least one
// of the leaning players.
void JudgePerceptions(const std::vector<Summary>& summaries, std::vector<std::string>* broken) {
  const char* const leaning[] = {"left", "right", "authoritarian", "liberal"};
  bool played = false;
  float most[SIM_Perceptions::PERCEPT_COUNT] = {};
  for (const char* name : leaning) {
    const Summary* s = Find(summaries, name);
    if (!s || s->turnsActed == 0) continue;
    played = true;
    for (int32_t i = 0; i < SIM_Perceptions::PERCEPT_COUNT; ++i)
      most[i] = std::max(most[i], PerceptionMove(*s, i));
  }
  if (!played) return;
  for (int32_t i = 0; i < SIM_Perceptions::PERCEPT_COUNT; ++i)
    if (!(most[i] >= kPerceptionMove))
      broken->push_back(std::string("perceptions: ") + kPerceptionNames[i] + " moved " +
                        Number(most[i], 4) + " at most in the leaning players' first terms, " +
                        "less than " + Number(kPerceptionMove, 2));
}

// A pledge to change a policy by half is worth making: it moves the group it
// touches most by a point or more, and across a game's such pledges that
// group's move is a few in a hundred on average (policies touch their
// groups unevenly, so no one scale puts every pledge there). Breaking any
// pledge costs each group it pleased more than making it gave. A popular
// game with the campaign makes such a pledge, or nothing was measured.
void JudgePledges(const Summary& s, std::vector<std::string>* broken) {
  std::vector<float> moves;
  for (const PledgeFigures& p : s.pledges) {
    const std::string at = s.player + ", turn " + std::to_string(p.turn) + ": ";
    if (std::fabs(p.amount) == kPledgeHalf && !p.made.empty()) {
      const std::pair<std::string, float> group = MostTouched(p.made).front();
      const float most = std::fabs(group.second);
      moves.push_back(most);
      if (!(most >= kPledgeReads))
        broken->push_back(at + "pledging to change " + p.policy + " by half moves " + group.first +
                          " by " + Number(most, 4) + ", less than " + Number(kPledgeReads, 2));
    }
    for (const auto& made : p.made) {
      if (!(made.second > 0.0f)) continue;
      for (const auto& cost : p.broken)
        if (cost.first == made.first && !(-cost.second > made.second))
          broken->push_back(at + "breaking the pledge on " + p.policy + " would cost " +
                            made.first + " " + Number(cost.second, 4) + ", no more than the " +
                            Number(made.second, 4) + " making it gave");
    }
  }
  if (!moves.empty()) {
    float mean = 0.0f;
    for (float move : moves) mean += move / static_cast<float>(moves.size());
    if (!(mean >= kPledgeLeast && mean <= kPledgeMost))
      broken->push_back(s.player + ": its pledges by half move the group each touches most by " +
                        Number(mean, 4) + " on average, outside " + Number(kPledgeLeast, 2) +
                        " to " + Number(kPledgeMost, 2));
  }
  if (s.player == "popular" && s.campaign && !s.elections.empty() && moves.empty())
    broken->push_back("popular: made no pledge to change a policy by half");
}

// A government is beaten, not erased: every election of every game leaves it
// a few votes in a hundred, and votes in some of its voter groups.
void JudgeFloor(const Summary& s, std::vector<std::string>* broken) {
  for (const ElectionFigures& e : s.elections) {
    const std::string at = s.player + ": turn " + std::to_string(e.turn) + "'s election ";
    if (!(e.Share() >= kElectionFloor))
      broken->push_back(at + "gave the government " + Number(e.Share(), 4) +
                        " of the votes cast, below " + Number(kElectionFloor, 2));
    if (e.groupsVoting > 0 && e.groupsForPlayer == 0)
      broken->push_back(at + "gave the government no vote in any of its " +
                        std::to_string(e.groupsVoting) + " voter groups");
  }
}

// A speech is worth its capital and no more: measured in the popular
// player's campaign, each moves the next poll by one to four points and the
// three before an election together by at most eight.
void JudgeSpeeches(const Summary& s, std::vector<std::string>* broken) {
  for (const SpeechFigures& speech : s.speeches) {
    if (!speech.measured) continue;
    const float gain = speech.with - speech.without;
    if (!(gain >= kSpeechLeast - kPollRounding && gain <= kSpeechMost + kPollRounding))
      broken->push_back(s.player + ", turn " + std::to_string(speech.turn) + ": the speech moved " +
                        "the poll by " + Points(gain) + " points, outside " +
                        Number(100.0f * kSpeechLeast, 0) + " to " +
                        Number(100.0f * kSpeechMost, 0));
  }
  for (const CampaignFigures& c : s.campaigns) {
    if (c.withoutSpeeches < 0.0f) continue;
    const float gain = c.with - c.withoutSpeeches;
    if (!(gain <= kCampaignSpeechesMost + kPollRounding))
      broken->push_back(s.player + ", turn " + std::to_string(c.turn) + ": the campaign's " +
                        "speeches moved the poll by " + Points(gain) + " points, more than " +
                        Number(100.0f * kCampaignSpeechesMost, 0));
  }
}

// A sacking is a price, not a fall: measured in the middle of the popular
// player's first term, no one minister's dismissal costs more than five
// points of the next poll, and the whole cabinet's at once no more than
// thirty.
void JudgeSackings(const Summary& s, std::vector<std::string>* broken) {
  for (const SackingFigures& sacking : s.sackings) {
    const float most = sacking.wholeCabinet ? kCabinetSackingMost : kSackingMost;
    const float cost = sacking.without - sacking.with;
    if (!(cost <= most + kPollRounding))
      broken->push_back(s.player + ", turn " + std::to_string(sacking.turn) + ": sacking " +
                        Sacked(sacking) + " cost the poll " + Number(100.0f * cost, 1) +
                        " points, more than " + Number(100.0f * most, 0));
  }
}

// Whether the game's election of that number (1 for the first) was lost;
// false when it was not held.
bool LostElection(const Summary& s, size_t number) {
  return s.elections.size() >= number && !s.elections[number - 1].won;
}

// Every rule of the four-term balance the games break, in words: a
// government that does nothing does not win for ever; one that spends
// without taxing is thrown out by its second election; one that introduces
// what the voters like wins its first, more than one that does nothing and
// at least three of four, but earns it (no landslide, no poll above the
// ceiling, no party that swallows the country), and less so at the highest
// difficulty.
std::vector<std::string> JudgeTerms(const std::vector<Summary>& summaries) {
  std::vector<std::string> broken;
  const Summary* idle = Find(summaries, "idle");
  const Summary* popular = Find(summaries, "popular");
  const Summary* reckless = Find(summaries, "reckless");
  if (idle && idle->lost == 0)
    broken.push_back("idle: won all " + std::to_string(idle->won) + " of its elections");
  if (reckless && !LostElection(*reckless, 1) && !LostElection(*reckless, 2))
    broken.push_back("reckless: lost neither its first nor its second election");
  if (popular) {
    if (popular->elections.empty() || !popular->elections.front().won)
      broken.push_back("popular: did not win its first election");
    if (idle && !(popular->won > idle->won))
      broken.push_back("popular: won " + std::to_string(popular->won) + " elections, idle " +
                       std::to_string(idle->won));
    if (popular->lost > kPopularLossesMost)
      broken.push_back("popular: lost " + std::to_string(popular->lost) + " of its " +
                       std::to_string(popular->elections.size()) + " elections");
    for (const ElectionFigures& e : popular->elections)
      if (e.won && !(e.Share() <= kPopularShareHighest))
        broken.push_back("popular: won turn " + std::to_string(e.turn) + "'s election with " +
                         Number(e.Share(), 4) + " of the votes, above " +
                         Number(kPopularShareHighest, 2));
    if (!(popular->highestPoll <= kPopularPollHighest))
      broken.push_back("popular: polled " + Number(popular->highestPoll, 4) + ", above " +
                       Number(kPopularPollHighest, 2));
    if (const Summary* hard = Find(summaries, "popular-hard")) {
      if (!(MeanShare(*popular) - MeanShare(*hard) >= kHardShareFall))
        broken.push_back("popular-hard: its mean share " + Number(MeanShare(*hard), 4) +
                         " is not " + Number(kHardShareFall, 2) + " below popular's " +
                         Number(MeanShare(*popular), 4));
    }
    if (const Summary* eve = Find(summaries, "eve")) JudgeEve(*eve, *popular, &broken);
  }
  if (popular) JudgeActivistPull(*popular, &broken);
  for (const Summary& s : summaries) {
    JudgePartyOpening(s, &broken);
    JudgePartyRolls(s, &broken);
    JudgeWinners(s, &broken);
    JudgePledges(s, &broken);
    JudgeFloor(s, &broken);
    JudgeSpeeches(s, &broken);
    JudgeSackings(s, &broken);
  }
  JudgePerceptions(summaries, &broken);
  return broken;
}

// The mods the install folder's "data/mods" describes, in listing order,
// as the game finds them on disk: each one's name and folder.
std::vector<std::pair<std::string, std::string>> ModsOnDisk() {
  std::vector<std::pair<std::string, std::string>> mods;
  GFileList described;
  described.fullPaths = true;
  described.AddFiles("data/mods/*.txt");
  for (const std::string& file : described.names) {
    IniLoader config;
    config.LoadSection("config", file);
    mods.emplace_back(config.GetValue("name"), config.GetValue("path"));
  }
  return mods;
}

bool IsAddon(const std::string& name) {
  return std::find(std::begin(kAddonNames), std::end(kAddonNames), name) != std::end(kAddonNames);
}

int Usage(const char* program) {
  std::fprintf(
      stderr,
      "usage: %s <install folder> <mission> [--turns N] [--addon on|off] [--judge] "
      "[--judge-terms] [--judge-parties] [--autosave] [--save-folder DIR] [--memory-from N] "
      "[--no-early-reserves] "
      "[idle|popular|reckless|taxer|popular-hard|eve|left|right|authoritarian|"
      "liberal ...]\n",
      program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage(argv[0]);
  std::vector<const Player*> players;
  bool judge = false;
  bool judgeTerms = false;
  bool judgeParties = false;
  bool autosave = false;
  bool addon = false;
  int turns = kDefaultTurns;
  std::string saveFolder;
  int memoryFrom = 0;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--judge") == 0) {
      judge = true;
      continue;
    }
    if (std::strcmp(argv[i], "--judge-terms") == 0) {
      judgeTerms = true;
      continue;
    }
    if (std::strcmp(argv[i], "--judge-parties") == 0) {
      judgeParties = true;
      continue;
    }
    if (std::strcmp(argv[i], "--turns") == 0) {
      if (i + 1 >= argc) return Usage(argv[0]);
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (end == argv[i] || *end != '\0' || value < 1 || value > 10000) return Usage(argv[0]);
      turns = static_cast<int>(value);
      continue;
    }
    if (std::strcmp(argv[i], "--addon") == 0) {
      if (i + 1 >= argc) return Usage(argv[0]);
      ++i;
      if (std::strcmp(argv[i], "on") != 0 && std::strcmp(argv[i], "off") != 0)
        return Usage(argv[0]);
      addon = std::strcmp(argv[i], "on") == 0;
      continue;
    }
    if (std::strcmp(argv[i], "--no-early-reserves") == 0) {
      gNoEarlyReserves = true;
      continue;
    }
    if (std::strcmp(argv[i], "--autosave") == 0) {
      autosave = true;
      continue;
    }
    if (std::strcmp(argv[i], "--save-folder") == 0) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return Usage(argv[0]);
      std::error_code made;
      saveFolder = std::filesystem::absolute(argv[++i], made).string();
      if (made) return Usage(argv[0]);
      autosave = true;
      continue;
    }
    if (std::strcmp(argv[i], "--memory-from") == 0) {
      if (i + 1 >= argc) return Usage(argv[0]);
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (end == argv[i] || *end != '\0' || value < 1 || value > 10000) return Usage(argv[0]);
      memoryFrom = static_cast<int>(value);
      continue;
    }
    const Player* found = nullptr;
    for (const Player& player : kPlayers)
      if (std::strcmp(player.name, argv[i]) == 0) found = &player;
    if (!found) return Usage(argv[0]);
    players.push_back(found);
  }
  // The memory is compared between two turns the games play.
  if (memoryFrom >= turns) return Usage(argv[0]);
  if (players.empty())
    for (const Player& player : kPlayers) players.push_back(&player);

  // Reports never wait for a click here; the logs go to a folder of this
  // run, where the harness reads what the game reported.
  setenv("VELMORANT3_NONINTERACTIVE", "1", 1);
  char logs[] = "/tmp/velmorant-harness-XXXXXX";
  if (mkdtemp(logs) == nullptr) return 2;
  setenv("XDG_DATA_HOME", logs, 1);
  std::error_code failed;
  std::filesystem::current_path(argv[1], failed);
  if (failed) {
    std::fprintf(stderr, "no such folder: %s\n", argv[1]);
    std::filesystem::remove_all(logs, failed);
    return 2;
  }
  GetDebug()->Initialise(logs);

  const std::string mission = argv[2];
  const std::vector<std::string> parties = contentgame::PartyNames();
  std::vector<Summary> summaries;
  std::string fault;
  SIM_GetMissions()->LoadMissions();
  if (SIM_GetMissions()->GetByName(mission) == nullptr) {
    fault = "no mission is named " + mission;
  } else if (parties.size() < 2) {
    fault = "data/partynames.txt names fewer than two parties";
  } else {
    Setting setting;
    setting.turns = turns;
    setting.autosaveFolder = autosave ? std::string(logs) + "/user" : std::string();
    if (!saveFolder.empty()) setting.autosaveFolder = saveFolder;
    setting.memoryFrom = memoryFrom;
    bool addonFound = false;
    for (const auto& mod : ModsOnDisk()) {
      addonFound = addonFound || IsAddon(mod.first);
      if (!addon && IsAddon(mod.first)) continue;
      setting.modNames.push_back(mod.first);
      setting.modFolders.push_back(mod.second);
    }
    if (addon && !addonFound) {
      fault = "no campaign add-on is described in data/mods";
    } else {
      for (const Player* player : players) {
        summaries.push_back(Play(mission, *player, parties, setting));
        // The popular player's campaign is measured, speech by speech, and
        // its sackings, for the four-term balance.
        Summary& played = summaries.back();
        if (judgeTerms && played.player == "popular" && played.campaign && played.fault.empty()) {
          MeasureCampaigns(mission, *player, parties, setting, &played);
          MeasureSackings(mission, *player, parties, setting, &played);
        }
      }
    }
  }
  SIM_GetMissions()->Clear();
  SIM_GetSimulation()->Release();

  int status = fault.empty() ? 0 : 1;
  if (!summaries.empty())
    std::printf("\n%s: %d turns, add-on %s\n", mission.c_str(), turns, addon ? "on" : "off");
  for (const Summary& summary : summaries) {
    PrintSummary(summary);
    if (!summary.played || !summary.fault.empty() || !summary.reports.empty()) status = 1;
  }
  if (!summaries.empty()) std::printf("\n");
  for (const Summary& summary : summaries) PrintFigures(summary, turns);
  if ((judge || judgeTerms || judgeParties) && !summaries.empty()) {
    std::vector<std::string> broken;
    if (judge) broken = Judge(summaries, turns);
    // Four terms judge the parties with the rest.
    if (judgeParties && !judgeTerms)
      for (const Summary& s : summaries) {
        JudgePartyOpening(s, &broken);
        JudgePartyRolls(s, &broken);
      }
    if (judgeTerms) {
      for (const std::string& rule : JudgeTerms(summaries)) broken.push_back(rule);
      // Read across the missions: a government that does nothing should be
      // thrown out early in some countries.
      if (const Summary* idle = Find(summaries, "idle"))
        std::printf("%s: idle lost its first or second election: %s\n", mission.c_str(),
                    LostElection(*idle, 1) || LostElection(*idle, 2) ? "yes" : "no");
    }
    for (const std::string& rule : broken) std::printf("UNBALANCED: %s\n", rule.c_str());
    if (!broken.empty()) status = 1;
    std::printf("%s: %s\n", mission.c_str(), broken.empty() ? "balanced" : "out of balance");
  }
  if (!fault.empty()) std::fprintf(stderr, "%s\n", fault.c_str());
  GetDebug()->Shutdown();
  std::filesystem::remove_all(logs, failed);
  return status;
}
