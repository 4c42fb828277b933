/*
 * Owns the game's parties in one list and passes each stage of a turn to them in list order. The
 * player and opposition pointers only borrow from that list: they are set as a party is added and
 * nulled when the list is cleared. A new game fills the list through Initialise, a saved one
 * through AddParty.
 */
#include "SIM_PartyManager.h"

#include "SIM_MissionOptions.h"
#include "SIM_Party.h"

SIM_PartyManager::SIM_PartyManager() = default;

SIM_PartyManager::~SIM_PartyManager() = default;

void SIM_PartyManager::Initialise() {
  Release();
  const SIM_MissionOptions* options = SIM_GetMissionOptions();
  auto opposition = std::make_unique<SIM_Party>();
  opposition->SetOpposition(true);
  opposition->SetName(options->GetOppositionPartyName());
  // Taken before the move below, which leaves the local pointer null.
  opposition_ = opposition.get();
  parties_.push_back(std::move(opposition));
  auto player = std::make_unique<SIM_Party>();
  player->SetOpposition(false);
  player->SetName(options->GetPlayerPartyName());
  player_ = player.get();
  parties_.push_back(std::move(player));
}

void SIM_PartyManager::Release() {
  parties_.clear();
  player_ = nullptr;
  opposition_ = nullptr;
}

void SIM_PartyManager::AddParty(std::unique_ptr<SIM_Party> party) {
  if (!party) return;
  // A second party with the same flag takes over the pointer, while the earlier one stays in the
  // list.
  if (party->IsOpposition()) {
    opposition_ = party.get();
  } else {
    player_ = party.get();
  }
  parties_.push_back(std::move(party));
}

SIM_Party* SIM_PartyManager::GetParty(const std::string& name) const {
  for (const auto& party : parties_)
    if (party->GetName() == name) return party.get();
  return nullptr;
}

void SIM_PartyManager::NextTurn() {
  for (const auto& party : parties_) party->NextTurn();
}

void SIM_PartyManager::FormRolls(const std::vector<SIM_Voter*>& voters, int32_t turn) {
  for (const auto& party : parties_) party->FormRoll(voters, turn);
}

void SIM_PartyManager::UpdateHistory() {
  for (const auto& party : parties_) party->UpdateHistory();
}

// Every count of the activists (a turn's end, a load, an action between
// turns) is the chart's newest point: the chart ends on the figure above it.
void SIM_PartyManager::CalculateActivists() {
  for (const auto& party : parties_) {
    party->CalculateActivists();
    // Slot 10 + 0 is overwritten, not shifted, so counting twice in one turn adds no extra point.
    party->SetHistory(SIM_Party::kHistoryTurns, party->GetActivists());
  }
}

void SIM_PartyManager::BackProject() {
  for (const auto& party : parties_) party->BackprojectHistory();
}

SIM_PartyManager* SIM_GetPartyManager() {
  static SIM_PartyManager instance;
  return &instance;
}
