// The content check: every rule the shipped content must keep, each fault
// named by its file and line so a modder finds it in seconds, and a run of
// every mission that gathers everything the game reported while playing it.
//
// The rules are read from the files themselves, the way the game's readers
// read them, so a fault is found whether or not the game would notice it;
// the run finds what only shows when the network is built and turned.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace contentcheck {

// One broken rule.
struct Fault {
  std::string file;  // as the game opens it, "data/simulation/policies.csv"
  int32_t line;      // counted from 1; 0 for the file as a whole
  std::string text;
};

// "data/simulation/policies.csv:12: <text>"
std::string Describe(const Fault& fault);

// Every rule, over the content under the working folder (which holds
// "data" as the install folder does).
std::vector<Fault> CheckRules();

// The campaign add-on's art, over the install folder under the working
// folder (the build's, where the generated art lies beside the links):
// every picture and sound its stunts and events name is shipped or made,
// and its donors' faces are numbered from 0 without a gap, six or more of
// each gender. Nothing when no description names the add-on.
std::vector<Fault> CheckCampaignArt();

// The tuning keys the game reads from "data/simconfig.txt", spelt as it
// reads them.
const std::vector<std::string>& TuningKeys();
// The keys the code asks the string table for by name; each ministry's
// "POLICY_NAME_" and "GUI_CABINET_" keys come on top.
const std::vector<std::string>& CodeStringKeys();
// The string table's sections of numbered phrases the code draws from.
const std::vector<std::string>& CodePhraseSections();

// The element names the screens give their buttons, windows and icons:
// what the tutorial's scripts may spotlight, wait for and allow. Some are
// a fixed start followed by the name of a voter group or of a neuron.
struct ElementName {
  enum Kind { FIXED, VOTER_GROUP_PREFIX, NEURON_PREFIX };
  const char* name;
  Kind kind;
};
const std::vector<ElementName>& CodeElementNames();
// The names by which the screens start a tutorial: each is the first step
// of a chain.
const std::vector<std::string>& TutorialStartNames();

// What the game reports from the moment the watch is made: every error-log
// line, every warning and the debug-log lines that tell of content the game
// could not find, without their time stamps. The logs must be open: with
// the logs off, an empty list would prove nothing, so that is the one
// report.
class ReportWatch {
 public:
  ReportWatch();
  std::vector<std::string> Reports() const;

 private:
  std::string folder_;
  int64_t debugStart_ = 0;
  int64_t errorStart_ = 0;
};

// What a new game and some turns of every mission left behind.
struct PlayReport {
  int32_t missions = 0;
  // Every error-log line, every warning and the debug-log lines that tell
  // of content the game could not find, without their time stamps.
  std::vector<std::string> reports;
  // The string-table keys asked for that have no text.
  std::vector<std::string> missingStrings;
};

// Plays a new game and `turns` turns of every mission of the working
// folder's content, with the options of a replayable headless game, and
// watches what was reported while they played. The string table and the
// tuning constants are read afresh.
PlayReport PlayEveryMission(int32_t turns);

}  // namespace contentcheck
