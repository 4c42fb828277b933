// The two parties of every game: the opposition and the player's.
#pragma once

#include <memory>
#include <string>
#include <vector>

class SIM_Party;
class SIM_Voter;

class SIM_PartyManager {
 public:
  SIM_PartyManager();
  virtual ~SIM_PartyManager();
  SIM_PartyManager(const SIM_PartyManager&) = delete;
  SIM_PartyManager& operator=(const SIM_PartyManager&) = delete;

  // Makes the two parties afresh, named from the mission options: the
  // opposition first, then the player's.
  void Initialise();
  // Deletes both parties.
  void Release();
  // A party read from a saved game joins the list; it becomes the
  // opposition or the player's party by its own flag.
  void AddParty(std::unique_ptr<SIM_Party> party);
  // The party with exactly this name, or null.
  SIM_Party* GetParty(const std::string& name) const;
  // Every party's turn, before the voters'.
  void NextTurn();
  // Every party takes in and lets go of members by the voters' sympathies,
  // in array order (see SIM_Party::FormRoll).
  void FormRolls(const std::vector<SIM_Voter*>& voters, int32_t turn);
  // Every party's history, once the voters have joined and left: the
  // membership chart's newest point is the count the party screen shows.
  void UpdateHistory();
  // Every party's activists counted again, each count the newest point of
  // its party's activists chart.
  void CalculateActivists();
  // New game: every party's back-projected history.
  void BackProject();

  const std::vector<std::unique_ptr<SIM_Party>>& GetParties() const { return parties_; }
  SIM_Party* GetPlayerParty() const { return player_; }
  SIM_Party* GetOpposition() const { return opposition_; }

 private:
  std::vector<std::unique_ptr<SIM_Party>> parties_;
  SIM_Party* player_ = nullptr;
  SIM_Party* opposition_ = nullptr;
};

// The single SIM_PartyManager, created on first use.
SIM_PartyManager* SIM_GetPartyManager();
