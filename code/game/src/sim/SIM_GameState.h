// What rules all over the simulation ask about the game in play: the turn it
// has reached, the statistics the player inherited, and whether the
// campaign content is on and where its files are. It depends on foundation
// alone, so the neurons' owners, the change log, the achievements and the
// voters' helpers ask it without reaching up to the controller of the game
// (SIM_Gameplay), which keeps its own names for these and forwards them
// here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SIM_GameState {
 public:
  // A visible statistic as the player found it when the game started.
  struct InheritedValue {
    std::string name;
    float value = 0.0f;
  };

  // Every turn is a quarter of a year: yearly rates are charged by the
  // quarter, terms chosen in years are played in turns, the year moves on
  // by a quarter each turn.
  static constexpr int32_t kTurnsPerYear = 4;

  // 0 after a new game, one more for every turn played; a load sets it.
  static int32_t GetCurrentTurn();
  static void SetCurrentTurn(int32_t turn);

  // The stored value of the first entry with exactly this name; 0 when
  // there is none.
  static float GetInheritedValue(const std::string& name);
  static const std::vector<InheritedValue>& GetInheritedValues();
  // A new game's list, or a saved game's, in its order.
  static void SetInheritedValues(std::vector<InheritedValue> values);

  // The campaign content (manifesto and pledges, speeches, fundraising and
  // donors, the perceptions' pull on approval, spin) is on while its mod is
  // enabled, under either of its two names.
  static bool IsCampaignOn();
  // A file of the campaign content: the first of the enabled mods' folders,
  // in load order, whose path ends in "stumpora" and that holds the folder
  // followed by the relative path ("/data/..."). "" when none does. A folder
  // with a ".." part is never looked in.
  static std::string FindCampaignFile(const std::string& relative);
  // Every file matching the pattern ("/data/spin/*.txt") in the first such
  // folder that has any, in the file list's order; none when no folder has.
  static std::vector<std::string> FindCampaignFiles(const std::string& pattern);
};
