#include "SIM_Fundraising.h"

// No funds or donors are kept yet.
void SIM_Fundraising::Initialise() {}
void SIM_Fundraising::NextTurn() {}
void SIM_Fundraising::ClearFunds() {}
void SIM_Fundraising::PostLoad() {}

SIM_Fundraising* SIM_GetFundraising() {
  static SIM_Fundraising instance;
  return &instance;
}
