// The player's budget of authority. Policy changes, firing ministers,
// pledges, speeches and spin cost whole points; the cabinet earns new ones
// every turn, up to a ceiling that follows the cabinet's yield. With the
// option "OPTIONS_POLITICAL_CAPITAL" off nothing costs capital.
#pragma once

#include <cstdint>

class SIM_PoliticalCapital {
 public:
  // What the player holds while the option is off (plus the turn's yield).
  static constexpr int32_t kPointsWithoutCapital = 9999;

  // The capital the cabinet yields per turn: the ministers in post, summed
  // and cut to a whole number.
  int32_t CalcNewPoints() const;
  // Pays n points. Callers check first that the points cover the cost; an
  // overspend is reported and left negative.
  void SpendPoints(int32_t n);
  // A cost read from the tuning as whole points: truncated toward zero, held
  // to the 32-bit range, NaN as 0. The campaign's actions pay this.
  static int32_t WholePoints(double cost);
  // New game: the cabinet's first yield.
  void Initialise();
  // One turn: the new ceiling, then the yield added up to it.
  void NextTurn();

  // Both figures are kept in the saved game.
  int32_t GetPoints() const { return points_; }
  void SetPoints(int32_t points) { points_ = points; }
  int32_t GetMaximum() const { return maximum_; }
  void SetMaximum(int32_t maximum) { maximum_ = maximum; }

 private:
  int32_t points_ = 0;
  int32_t maximum_ = 0;
};

// The single SIM_PoliticalCapital, created on first use.
SIM_PoliticalCapital* SIM_GetPoliticalCapital();
