// The campaign's money: the party's funds, its members' dues and the four
// donors.
#pragma once

class SIM_Fundraising {
 public:
  virtual ~SIM_Fundraising() = default;

  // A new game, with or without the campaign content: no funds, new donors.
  void Initialise();
  // The quarter's dues and donations (campaign content only).
  void NextTurn();
  // After an election won, the funds start again from nothing.
  void ClearFunds();
  // After a saved game is read.
  void PostLoad();
};

// The single SIM_Fundraising, created on first use.
SIM_Fundraising* SIM_GetFundraising();
