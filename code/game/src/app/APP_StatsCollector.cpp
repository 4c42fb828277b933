/*
 * Builds request paths from the state of the current game and posts them to the server.
 * PostElectionStats drives the rest: it fills ElectionPath, adds the statistics, sends that path
 * with what Queue already holds, and then lets SaveData refill Queue. The policies and events of
 * one report therefore travel with the next one, and until then they live in memory only.
 */
#include "APP_StatsCollector.h"

#include <memory>

#include "InternetCURL.h"
#include "SIM_ElectionResults.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "Utils.h"
#include "app_assert.h"

namespace {

std::unique_ptr<APP_StatsCollector> gCollector;

// The key statistics: query key, then the neuron sent.
const char* const kKeyStatistics[][2] = {
    {"GDP", "GDP"},           {"Unemployment", "Unemployment"},
    {"_effectivedebt_", "_effectivedebt_"}, {"PovertyRate", "PovertyRate"},
    {"hea", "Health"},        {"edu", "Education"},
    {"cri", "CrimeRate"},     {"tec", "Technology"},
    {"equ", "Equality"},
};

std::string TwoDecimals(float value) { return FormatFloatC(value, 2); }

// Paths of `start` and up to kEntriesPerPath entries each, queued.
void QueueInGroups(const std::vector<std::string>& entries, const char* start,
                   std::deque<std::string>* queue) {
  std::string path;
  int count = 0;
  for (const std::string& entry : entries) {
    if (count == 0) path = start;
    path += entry;
    // Starting the count again at 0 makes the next entry open a new path: 25 entries give paths of
    // 11, 11 and 3.
    if (++count == APP_StatsCollector::kEntriesPerPath) {
      queue->push_back(path);
      count = 0;
    }
  }
  // Queues the last, partly filled path; an empty list or an exact multiple of 11 leaves nothing
  // to do here.
  if (count > 0) queue->push_back(path);
}

}  // namespace

void APP_StatsCollector::StartElectionPath(const std::string& mission, bool won, float difficulty,
                                           const std::vector<SIM_Situation*>& situations) {
  // A plain assignment drops the path of any earlier report, so this has to run before AddValue,
  // which only appends.
  ElectionPath = "velmorant3/server/post_election1282.php?";
  ElectionPath += "&country=" + SIM_Internet::Escape(mission);
  ElectionPath += std::string("&victory=") + (won ? "1" : "0");
  ElectionPath += "&difficulty=" + TwoDecimals(difficulty);
  ElectionPath += "&settings=";
  for (SIM_Situation* situation : situations) {
    // Each name brings its own comma, so the list ends in one. Escape is applied to the name
    // alone, which leaves the separating commas as they are.
    if (situation->IsActive()) ElectionPath += SIM_Internet::Escape(situation->GetName()) + ",";
  }
}

void APP_StatsCollector::AddValue(const char* key, const char* neuron) {
  SIM_Neuron* found = SIM_Neuron::GetNeuronFromName(neuron);
  TalmericAssert(found != nullptr, __FILE__, __LINE__, "psim");
  if (!found) return;
  ElectionPath += "&" + SIM_Internet::Escape(key) + "=" + TwoDecimals(found->GetValue());
}

void APP_StatsCollector::AddKeyStatistics() {
  for (const auto& statistic : kKeyStatistics) AddValue(statistic[0], statistic[1]);
}

void APP_StatsCollector::PostElectionStats() {
  SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
  // Without a current mission the country is sent empty.
  StartElectionPath(mission ? mission->GetName() : std::string(),
                    SIM_GetElectionResults()->GetResult() == SIM_ElectionResults::RESULT_WON,
                    SIM_GetMissionOptions()->GetDifficulty(),
                    SIM_GetSituationsManager()->GetSituations());
  AddKeyStatistics();
  PostToServer();
  // Must stay after PostToServer: PostData sends and empties Queue, so paths added earlier would
  // go out with this report.
  SaveData();
}

void APP_StatsCollector::PostToServer() {
  SIM_Server* server = SIM_GetServer();
  server->OpenConnection();
  server->PostURL(ElectionPath);
  PostData();
  server->CloseConnection();
}

void APP_StatsCollector::PostData() {
  for (const std::string& path : Queue) SIM_GetServer()->PostURL(path);
  Queue.clear();
}

void APP_StatsCollector::SaveData() {
  std::vector<SIM_Event*> events;
  // The manager keeps the events; these raw pointers are used only until QueuePaths returns.
  for (const auto& event : SIM_GetEventManager()->GetEvents()) events.push_back(event.get());
  QueuePaths(SIM_GetPolicyManager()->GetPolicies(), events);
}

void APP_StatsCollector::QueuePaths(const std::vector<SIM_Policy*>& policies,
                                    const std::vector<SIM_Event*>& events) {
  std::vector<std::string> entries;
  for (SIM_Policy* policy : policies) {
    if (policy->IsActive()) {
      // A policy is one entry of two fields, "name,value,", so a full path carries 11 pairs.
      entries.push_back(SIM_Internet::Escape(policy->GetName()) + "," +
                        TwoDecimals(policy->GetValue()) + ",");
    }
  }
  QueueInGroups(entries, "velmorant3/server/post_policies1282.php?&policies=", &Queue);
  // The vector is reused, so without this the policies would be queued again as events.
  entries.clear();
  for (SIM_Event* event : events) {
    if (event->IsTriggered()) entries.push_back(SIM_Internet::Escape(event->GetName()) + ",");
  }
  QueueInGroups(entries, "velmorant3/server/post_events1282.php?&events=", &Queue);
}

APP_StatsCollector* APP_GetStatsCollector() {
  if (!gCollector) gCollector = std::make_unique<APP_StatsCollector>();
  return gCollector.get();
}
