/*
 * Drives a game through the simulation's global managers, so there is one game at a time and its
 * state lives in them, not here. NewGame fills the managers in a fixed order, NextTurn advances
 * them, and EndGame empties the network, the changelog and the turn counter but leaves the current
 * mission and its options set. FirstNaN only reads, so it can be asked between turns.
 */
#include "ContentGame.h"

#include "IniLoader.h"
#include "SIM_Changelog.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_IssueManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Neuron.h"
#include "SIM_PartyManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_PollsManager.h"
#include "SIM_Simulation.h"

#include <cmath>
#include <cstdlib>

namespace contentgame {

namespace {
const char kPartyNamesFile[] = "data/partynames.txt";
const char kPartyNamesSection[] = "names";
// The C library's generator draws the names of ministers and donors; a
// replayable run seeds it the same way every time.
constexpr unsigned kNameSeed = 1;
}  // namespace

float HeadlessSettings::GetOption(const std::string& key) const {
  // These three keys answer 0 whatever the player's settings hold; any other key falls through to
  // the base class.
  if (key == "OPTIONS_RANDOMSTART" || key == "OPTIONS_POLITICAL_CAPITAL" ||
      key == "OPTIONS_AUTOSAVE")
    return 0.0f;
  return GSettings::GetOption(key);
}

// The old pointer is taken before the new one is installed. Nested scopes must end in reverse
// order, or a destroyed object's settings would be put back.
ScopedHeadlessSettings::ScopedHeadlessSettings() : previous_(GetSettings()) {
  SetSettings(&settings_);
}
ScopedHeadlessSettings::~ScopedHeadlessSettings() { SetSettings(previous_); }

std::vector<std::string> PartyNames() {
  std::vector<std::string> names;
  IniLoader ini;
  ini.LoadSection(kPartyNamesSection, kPartyNamesFile);
  for (const auto& entry : ini.GetEntries()) names.push_back(entry->key);
  return names;
}

void NewGame(SIM_Mission* mission) {
  SIM_GetMissions()->SetCurrent(mission);
  SIM_MissionOptions* options = SIM_GetMissionOptions();
  options->Initialise(mission);
  // A null mission is accepted: the term, limit and apathy then stay as Initialise left them.
  if (mission) {
    options->SetTermLength(mission->GetTermLength());
    options->SetTermLimit(mission->GetMaxTerms());
    options->SetApathy(mission->GetApathy());
  }
  const std::vector<std::string> parties = PartyNames();
  options->SetPlayerPartyName(parties.size() > 0 ? parties[0] : std::string());
  options->SetOppositionPartyName(parties.size() > 1 ? parties[1] : std::string());

  // Seeded before anything is built, so draws made during the building repeat. The generator is
  // shared by the whole process, and an extra rand() call anywhere shifts every later draw.
  srand(kNameSeed);
  SIM_GetGameplay()->SetCurrentTurn(0);
  SIM_GetFinanceManager()->Initialise();
  SIM_GetSimulation()->Initialise();
  SIM_GetPartyManager()->CalculateActivists();
  SIM_GetPartyManager()->BackProject();
  SIM_GetPoliticalCapital()->Initialise();
  SIM_GetChangelog()->Clear();
  SIM_GetIssueManager()->Release();
}

void NextTurn() {
  SIM_GetSimulation()->NextTurn();
  SIM_GetPoliticalCapital()->NextTurn();
  SIM_GetGameplay()->SetCurrentTurn(SIM_GetGameplay()->GetCurrentTurn() + 1);
}

void EndGame() {
  SIM_GetSimulation()->Release();
  SIM_GetChangelog()->Clear();
  SIM_GetGameplay()->SetCurrentTurn(0);
}

std::string FirstNaN() {
  for (const SIM_Neuron* neuron : SIM_GetSimulation()->GetNeurons()) {
    // isfinite turns down infinities as well as NaN. The suffix keeps the answer non-empty even
    // for a nameless neuron.
    if (!std::isfinite(neuron->GetValue())) return neuron->GetName() + " value";
    for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i)
      if (!std::isfinite(neuron->GetHistory(i))) return neuron->GetName() + " history";
  }
  const SIM_FinanceManager* money = SIM_GetFinanceManager();
  const struct {
    const char* name;
    float value;
  } figures[] = {{"income", money->GetIncome()},
                 {"expenditure", money->GetExpenditure()},
                 {"balance", money->GetBalance()},
                 {"debt", money->GetDebt()},
                 {"debt to GDP", money->GetDebtToGDP()},
                 {"interest rate", money->GetInterestRate()},
                 {"poll", SIM_GetPollsManager()->GetVoteShare()}};
  for (const auto& figure : figures)
    if (!std::isfinite(figure.value)) return figure.name;
  return std::string();
}

}  // namespace contentgame
