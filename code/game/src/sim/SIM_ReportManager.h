// The short items of the quarterly report, one per area of government,
// written on the main thread once a turn's job is over.
#pragma once

class SIM_ReportManager {
 public:
  virtual ~SIM_ReportManager() = default;

  // Empties the report and writes it anew from the state the turn left.
  void GenerateReport();
  // A new game, and after a load: no report yet.
  void Initialise();
  // Deletes every item (also when a game is let go).
  virtual void Release();
};

// The single SIM_ReportManager, created on first use.
SIM_ReportManager* SIM_GetReports();
