#include "SIM_ReportManager.h"

#include "GTranslation.h"
#include "SIM_ElectionManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PollsManager.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "Utils.h"

#include <cmath>
#include <cstdio>

namespace {

// A world economy this close to level (and not level) is no news.
const SIM_Tuning kEconomySkipRange("GLOBAL_ECONOMY_REPORT_SKIP_RANGE");

// The translation's texts live in one buffer that every call rewrites, so
// each is copied at once.
std::string Text(const char* key) { return GTranslation::GetString(key); }
std::string ValueName(float value, const char* section) {
  return GTranslation::GetValueName(value, section);
}
std::string RandomVariant(const char* section) { return GTranslation::GetRandomString(section); }

std::string WithToken(std::string text, const char* token, const std::string& value) {
  GTranslation::ReplaceToken(&text, token, value.c_str());
  return text;
}

std::string Money(float amount) {
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
  return mission ? mission->GetGUIAmount(amount) : std::string();
}

// A count of people, whole and in 64 bits: voters times the people each
// stands for, however large the mission's population.
int64_t People(int32_t members, float perVoter) {
  const double people = std::trunc(static_cast<double>(members) * static_cast<double>(perVoter));
  if (!(people == people)) return 0;
  if (people >= 9.0e18) return INT64_MAX;
  if (people <= -9.0e18) return INT64_MIN;
  return static_cast<int64_t>(people);
}

// The group of the kind with the highest threat above 0, the first of equals.
const SIM_PressureGroupBase* MostThreatening(bool extremist) {
  const SIM_PressureGroupBase* found = nullptr;
  for (const auto& group : SIM_GetPressureGroups()->GetGroups()) {
    if (group->IsExtremist() != extremist || !(group->GetThreat() > 0.0f)) continue;
    if (found == nullptr || group->GetThreat() > found->GetThreat()) found = group.get();
  }
  return found;
}

}  // namespace

SIM_ReportManager::SIM_ReportManager() = default;
SIM_ReportManager::~SIM_ReportManager() = default;

void SIM_ReportManager::GenerateReport() {
  Release();
  ReportEconomy();
  ReportBudget();
  ReportPolls();
  ReportElection();
  ReportSecurity();
  ReportCabinet();
}

void SIM_ReportManager::Initialise() { Release(); }

void SIM_ReportManager::Release() { items_.clear(); }

void SIM_ReportManager::AddItem(const std::string& title, const std::string& text,
                                CReportableItem::ITEM_TYPE type) {
  items_.push_back(std::make_unique<CReportableItem>(title, text, type));
}

void SIM_ReportManager::AddItem(const std::string& text, float /*number*/,
                                CReportableItem::ITEM_TYPE type) {
  AddItem(std::string(), text, type);
}

std::string SIM_ReportManager::GetNeuronType(const SIM_Neuron* neuron) {
  if (neuron == nullptr) return std::string();
  if (neuron->GetType() == SIM_Neuron::NEURON_SIMVALUE) return "SIMVALUE";
  if (neuron->GetType() == SIM_Neuron::NEURON_VOTERTYPE) return "VOTERTYPE";
  return std::string();
}

// --- The six areas -----------------------------------------------------------------

// A level economy is news; one that barely moved off level is not.
void SIM_ReportManager::ReportEconomy() {
  const SIM_Neuron* economy = SIM_GetSimulation()->GetGlobal(SIM_Simulation::GLOBAL_ECONOMY);
  const float v = economy ? economy->GetValue() : 0.0f;
  const float r = kEconomySkipRange.Get();
  if ((v > 0.0f && v < r) || (v < 0.0f && v > -r)) return;
  AddItem(Text("REPORT_ECONOMY_TITLE"), ValueName((v + 1.0f) * 0.5f, "report_global_economy"),
          CReportableItem::TYPE_ECONOMY);
}

// A poor rating is all the news; otherwise the balance, small or not next
// to what the country spends. With nothing spent there is no share to
// take: the balance counts as small. The balance is the one the quarter
// just ended carried into the debt: by now the next quarter's budget is
// worked out, and quoting it would tell of money not yet raised or spent.
void SIM_ReportManager::ReportBudget() {
  const SIM_FinanceManager* finance = SIM_GetFinanceManager();
  std::string body;
  if (finance->GetCreditRating() > kLastGoodRating) {
    body = WithToken(RandomVariant("REPORT_SUMMARYCREDITRATING"), "<RATING>",
                     finance->GetCreditRatingName());
  } else {
    const float balance = finance->GetAppliedBalance();
    const float spent = finance->GetAppliedExpenditure();
    float ratio = spent != 0.0f ? std::fabs(balance) / spent : 0.0f;
    if (!(ratio == ratio)) ratio = 0.0f;
    const bool small = ratio < kSmallBalanceRatio;
    if (balance < 0.0f) {
      body = WithToken(
          RandomVariant(small ? "REPORT_SUMMARY_DEFICIT_SMALL" : "REPORT_SUMMARY_DEFICIT"),
          "<DEFICIT>", Money(-balance));
    } else {
      body = WithToken(
          RandomVariant(small ? "REPORT_SUMMARY_SURPLUS_SMALL" : "REPORT_SUMMARY_SURPLUS"),
          "<SURPLUS>", Money(balance));
    }
  }
  AddItem(Text("REPORT_BUDGET_TITLE"), body, CReportableItem::TYPE_BUDGET);
}

void SIM_ReportManager::ReportPolls() {
  const float share = SIM_GetPollsManager()->GetVoteShare();
  const char* section = "REPORT_SUMMARY_AVERAGEAPPROVAL";
  if (share < kLowApproval) {
    section = "REPORT_SUMMARY_LOWAPPROVAL";
  } else if (share > kHighApproval) {
    section = "REPORT_SUMMARY_HIGHAPPROVAL";
  }
  char percent[32];
  std::snprintf(percent, sizeof(percent), "%.0f%%", static_cast<double>(share) * 100.0);
  AddItem(Text("REPORT_POLLS_TITLE"), WithToken(RandomVariant(section), "<PERCENT>", percent),
          CReportableItem::TYPE_POLLS);
}

// Only in the second half of a term, and never in the election turn itself.
void SIM_ReportManager::ReportElection() {
  const SIM_ElectionManager* elections = SIM_GetElections();
  const float progress = elections->GetProgress();
  if (elections->GetTurnsUntilElection() <= 0 || !(progress >= 0.5f)) return;
  const SIM_PartyManager* parties = SIM_GetPartyManager();
  const SIM_Party* player = parties->GetPlayerParty();
  const SIM_Party* opposition = parties->GetOpposition();
  const int32_t p = player ? player->GetMemberCount() : 0;
  const int32_t o = opposition ? opposition->GetMemberCount() : 0;
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
  const float perVoter = mission ? mission->GetPopulation() : 0.0f;

  const int64_t ours = People(p, perVoter);
  const int64_t theirs = People(o, perVoter);
  std::string first = ValueName(progress, "report_election_time");
  first = WithToken(first, "<PARTYNAME>", player ? player->GetName() : std::string());
  first = WithToken(first, "<PARTYSIZE>", NumToDelimitedChar(ours));
  // The two figures as the line prints them: "as many" only where they read
  // the same.
  const char* second = "REPORT_ELECTION_PARTYS_SIMILAR";
  if (theirs != ours)
    second =
        theirs < ours ? "REPORT_ELECTION_PLAYER_BIGGERPARTY" : "REPORT_ELECTION_OPP_BIGGERPARTY";
  AddItem(Text("REPORT_ELECTION_TITLE"),
          first + " " + WithToken(Text(second), "<RIVALSIZE>", NumToDelimitedChar(theirs)),
          CReportableItem::TYPE_ELECTION);
}

// The extremists first: a protest group is news only while no extremist
// group is.
void SIM_ReportManager::ReportSecurity() {
  const SIM_PressureGroupBase* group = MostThreatening(true);
  if (group == nullptr || !(group->GetThreat() > kThreatNews)) group = MostThreatening(false);
  if (group == nullptr || !(group->GetThreat() > kThreatNews)) return;
  const float threat = group->GetThreat();
  const int32_t text = threat < kThreatMiddling ? 0 : (threat < kThreatHigh ? 1 : 2);
  AddItem(Text("REPORT_INTEL_TITLE"), group->GetText(text), CReportableItem::TYPE_SECURITY);
}

void SIM_ReportManager::ReportCabinet() {
  const SIM_PolicyGroupManager* cabinet = SIM_GetPolicyGroupManager();
  std::string body = WithToken(Text("CABINET_REPORT_LOYALTY"), "<LOYALTY>",
                               ValueName(cabinet->GetCabinetLoyalty(), "minister_loyalty"));
  body += WithToken(Text("CABINET_REPORT_EFFECTIVE"), "<EFFECTIVE>",
                    ValueName(cabinet->GetCabinetEffectiveness(), "minister_effectiveness"));
  if (cabinet->HasAngryMinisters()) body += Text("CABINET_REPORT_ANGRY");
  AddItem(Text("REPORT_CABINET_TITLE"), body, CReportableItem::TYPE_CABINET);
}

SIM_ReportManager* SIM_GetReports() {
  static SIM_ReportManager instance;
  return &instance;
}
