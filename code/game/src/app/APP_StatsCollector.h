// Reports an election's outcome to the statistics scripts on the update
// server: the country, the result, the difficulty, the situations in force
// and nine key statistics in one request, the policies in force and the
// events that happened in further ones, queued until the next report goes
// out. Every value is escaped in the path. Nothing in the game starts it.
#pragma once

#include <deque>
#include <string>
#include <vector>

class SIM_Event;
class SIM_Policy;
class SIM_Situation;

class APP_StatsCollector {
 public:
  // Entries per policies or events request.
  static constexpr int kEntriesPerPath = 11;

  void PostElectionStats();
  // Appends "&key=value" (two decimals) of the named neuron; a missing
  // neuron is reported and left out.
  void AddValue(const char* key, const char* neuron);
  // Sends the election path, then whatever the queue holds.
  void PostToServer();
  // Sends the queued paths in order and empties the queue.
  void PostData();
  // Queues the policies and events paths of the current game.
  void SaveData();

  // The election path's start, from what the report gathers.
  void StartElectionPath(const std::string& mission, bool won, float difficulty,
                         const std::vector<SIM_Situation*>& situations);
  void AddKeyStatistics();
  // Queues the paths for these policies (those in force) and events (those
  // triggered).
  void QueuePaths(const std::vector<SIM_Policy*>& policies, const std::vector<SIM_Event*>& events);

  std::string ElectionPath;
  std::deque<std::string> Queue;
};

APP_StatsCollector* APP_GetStatsCollector();
