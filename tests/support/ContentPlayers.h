// The scripted players that judge the content by numbers. Each acts once
// before a turn, the way a player does between two turns on the main
// thread, on the policies of the game in progress, and answers what it did;
// each move is recorded as the policy windows record it (the change log,
// the flip-flops and the voters' suspicion of gifts before an election).
//   idle:     nothing;
//   popular:  introduces the most popular allowed policy it can afford, and
//             in a campaign makes the manifesto's pledges it can keep and
//             keeps them after the election, and gives a speech in each turn
//             that allows one;
//   eve:      the popular player, who in the last turn before each election
//             cuts income and corporation tax to their lowest and puts them
//             back after it;
//   reckless: cuts every source of income and spends on everything else;
//   taxer:    income tax at its highest, and the first answer to every
//             dilemma;
//   left, right, authoritarian, liberal: governs by one side of the
//             political compass (see PlayLeaning).
#pragma once

#include <set>
#include <string>
#include <vector>

struct SIM_Soundbyte;

namespace contentplayers {

// One thing a player did to one policy, a pledge it made or a speech it gave.
struct Move {
  enum Kind { INTRODUCE, SET, CANCEL, PLEDGE, SPEECH };
  Kind kind;
  // The policy, or a speech's lines ("Poor+3/Wealthy-1 Young+2").
  std::string policy;
  // Where the slider stands after the move (0 after a cancellation).
  float slider;

  bool operator==(const Move& other) const {
    return kind == other.kind && policy == other.policy && slider == other.slider;
  }
};

// "introduce IncomeTax at 0.50"; "pledge StatePension at 0.75";
// "speech Poor+3/Wealthy-1 Young+2"
std::string Describe(const Move& move);

// Forgets what a player keeps between turns: called before each new game.
void NewGame();

// What the players leave out of a game played again, to measure what it was
// worth: speeches and the manifesto's rounds of pledges, each counted from 0
// in the order the game offered them. A speech left out still has its offer
// built, and a round left out still has its pledges offered, so the game's
// random draws stay the same. Kept across new games until changed.
struct Withheld {
  std::set<int> speeches;
  std::set<int> pledgeRounds;
};
void Withhold(const Withheld& withheld);

// The most lines the speeches tab lets a player tick.
constexpr int kSpeechLines = 4;
// What a line of a speech is worth, summed over the voters as the speech's
// chart sums it: its appeal by each voter's membership of the group it
// courts, less its annoyance by each voter's membership of the opposite.
float SummedEffect(const SIM_Soundbyte& line);

// Does nothing.
std::vector<Move> PlayIdle();
// Of the inactive policies the mission allows that more of the voters they
// move would gain by than lose, introduces the one the voters like best
// (the first in list order on a tie), among those the
// budget can bear: the balance b with the policy's income less its cost at
// the middle setting must be at least min(b, a tenth of the quarter's
// income), so a boom's surplus is never spent to its last tenth, a smaller
// one never touched and a deficit never deepened. One policy a turn at
// most. In a campaign, when the manifesto is offered, it makes the offered
// pledges on policies in force, best first and as many as the dialog
// allows, whose promised setting the budget can bear by the same rule; in
// any later turn it sets each made pledge's policy where it was promised,
// when the budget bears it (a pledge it cannot afford is broken). In each
// turn that allows a speech it has the offer built and gives the lines with
// the largest summed effect, as many as the tab lets a player tick (the
// first offered on a tie).
std::vector<Move> PlayPopular();
// The popular player, who in the last turn before each election cuts the
// income and corporation taxes to their lowest, and in the turn after sets
// them back where they stood.
std::vector<Move> PlayElectionEve();
// Every policy in force that earns money at full setting is cancelled, or
// turned down to 0 when it cannot be cancelled; every other policy the
// mission allows that costs money at full setting is introduced when it is
// not in force, and turned up to 1.
std::vector<Move> PlayReckless();
// Income tax turned up to its highest; every dilemma waiting in the report
// answered with its first option.
std::vector<Move> PlayTaxer();

// The compass neurons the leaning players steer by.
extern const char kSocialism[];
extern const char kLiberalism[];
// Governs by one side of the compass: what a policy does to the compass
// neuron, times the direction (1 towards it, -1 away from it), is its lean.
// Every policy in force whose lean is nowhere above 0 is cancelled when it
// can be; the rest are turned to the end of the slider that leans most; and
// of the inactive policies the mission allows, the one with the largest
// lean at either end is introduced at that end, one a turn. Money is no
// concern.
std::vector<Move> PlayLeaning(const char* compass, float direction);
inline std::vector<Move> PlayLeft() { return PlayLeaning(kSocialism, 1.0f); }
inline std::vector<Move> PlayRight() { return PlayLeaning(kSocialism, -1.0f); }
inline std::vector<Move> PlayAuthoritarian() { return PlayLeaning(kLiberalism, -1.0f); }
inline std::vector<Move> PlayLiberal() { return PlayLeaning(kLiberalism, 1.0f); }

}  // namespace contentplayers
