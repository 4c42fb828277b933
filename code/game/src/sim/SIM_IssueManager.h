// The items of the quarterly report, gathered during a turn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SIM_Dilemma;
class SIM_Neuron;

// What an item of the report is about.
enum ISSUETYPE : int32_t {
  ISSUE_DILEMMA = 0,           // a dilemma waiting for the player
  ISSUE_SITSTART = 1,          // a situation started
  ISSUE_SITEND = 2,            // a situation ended
  ISSUE_MINISTER_LOYALTY = 3,  // a minister's loyalty has fallen
  ISSUE_EVENT = 4,             // an event happened
  ISSUE_MANIFESTO = 5,         // the campaign's manifesto report
  ISSUE_SPEECH = 6             // the campaign's speech report
};

// One item of the report.
class SIM_Issue {
 public:
  // The picture of the item: the situation's own icon for a situation, a
  // picture of its kind for the rest.
  void ChooseTexture();
  // What names the object in a saved game: the minister's full name, the
  // neuron name of a dilemma, situation or event, nothing for the rest.
  std::string GetSaveName() const;
  // The neuron the item is about (types 0 to 4), or null.
  const SIM_Neuron* GetNeuron() const;
  // Whether the item still says what is so. The campaign's items ask the
  // player to act: the speech's holds only while a speech may be given, the
  // manifesto's only while a pledge may be made. The list and the save keep
  // every item of the turn; the report shows those that hold.
  bool StillHolds() const;

  // The dilemma, situation, minister or event the item is about (not owned);
  // the campaign reports may have none.
  void* object = nullptr;
  ISSUETYPE type = ISSUE_DILEMMA;
  std::string texture;
  // An event whose texts are written when it fires keeps them here.
  std::string dynamicName;
  std::string dynamicDescription;
  std::string text;
  std::string title;
};

class SIM_IssueManager {
 public:
  // A new item about the object, with its picture chosen, at the end of the
  // list.
  SIM_Issue* AddIssue(void* object, ISSUETYPE type);
  // Deletes every issue: each turn starts with none.
  void Initialise();
  // The same, when a game starts, is loaded or ends.
  void Release();
  // Deletes every loyalty warning about a minister who no longer holds a
  // post (fired, or reshuffled out); an open quarterly report is refreshed
  // when one went.
  void PruneInvalidWarnings();
  // Keeps only the warning about the least loyal minister (the earliest among
  // equals); none when no warned minister's loyalty is below 1.
  void PruneDuplicates();

  bool HasIssueOfType(ISSUETYPE type) const;
  // True when a dilemma waits for an answer.
  bool DilemmasPending() const;
  // The dilemma of the first dilemma item, or null.
  SIM_Dilemma* GetFirstDilemma() const;
  // The first item about a neuron (types 0 to 4) of exactly that name.
  SIM_Issue* GetIssue(const std::string& name) const;
  // Takes the first item about the object out of the list; a report still
  // showing it keeps a valid record until the next turn or game.
  void RemoveObject(const void* object);
  // Rebuilds a saved item; an item whose object is gone is reported and not
  // listed. Null when nothing was listed.
  SIM_Issue* LoadIssue(ISSUETYPE type, const std::string& objectName, const std::string& title,
                       const std::string& text, const std::string& dynamicName,
                       const std::string& dynamicDescription);

  // The items in the order they were added.
  const std::vector<std::unique_ptr<SIM_Issue>>& GetIssues() const { return issues_; }

 private:
  // Moves the items the test picks out of the list into the set-aside list.
  template <typename Pick>
  size_t SetAside(Pick pick);

  std::vector<std::unique_ptr<SIM_Issue>> issues_;
  // Items taken out between turns: an open report may still show them, so
  // they are freed only when the next turn or game empties the list.
  std::vector<std::unique_ptr<SIM_Issue>> removed_;
};

// The single SIM_IssueManager, created on first use.
SIM_IssueManager* SIM_GetIssueManager();
