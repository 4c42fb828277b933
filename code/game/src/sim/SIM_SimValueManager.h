// The country's statistics, read from the base table and the mods' tables.
#pragma once

#include <string>
#include <vector>

class SIM_SimValue;

class SIM_SimValueManager {
 public:
  // Slots of the values looked up once and kept.
  enum CACHEDVALUE { EDUCATION = 0, CACHED_COUNT = 1 };

  virtual ~SIM_SimValueManager();

  // Deletes every statistic and reads the tables again.
  void Initialise();
  // Reads one table and its language copy.
  void InitialiseFromFile(const std::string& path);
  // Wires every statistic once all neurons exist.
  void ResolveConnections();
  // The first statistic with exactly this name, or null.
  SIM_SimValue* GetSimValue(const std::string& name) const;
  // A value looked up at load, or null.
  SIM_SimValue* GetCachedValue(CACHEDVALUE slot) const { return PCachedValues[slot]; }
  // Deletes every statistic.
  void Release();

  const std::vector<SIM_SimValue*>& GetSimValues() const { return values_; }

 private:
  std::vector<SIM_SimValue*> values_;  // owned
  SIM_SimValue* PCachedValues[CACHED_COUNT] = {};
};

// The single SIM_SimValueManager, created on first use.
SIM_SimValueManager* SIM_GetSimValueManager();
