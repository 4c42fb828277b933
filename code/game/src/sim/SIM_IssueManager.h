// The items of the quarterly report, gathered during a turn.
#pragma once

class SIM_IssueManager {
 public:
  // Deletes every issue: each turn starts with none.
  void Initialise();
  // The same, when a game starts, is loaded or ends.
  void Release();
};

// The single SIM_IssueManager, created on first use.
SIM_IssueManager* SIM_GetIssueManager();
