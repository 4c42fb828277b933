// The items of the quarterly report, gathered during a turn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

  // The items in the order they were added.
  const std::vector<std::unique_ptr<SIM_Issue>>& GetIssues() const { return issues_; }

 private:
  std::vector<std::unique_ptr<SIM_Issue>> issues_;
};

// The single SIM_IssueManager, created on first use.
SIM_IssueManager* SIM_GetIssueManager();
