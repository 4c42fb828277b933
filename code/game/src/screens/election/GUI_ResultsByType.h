// The breakdown tab of election night: a card for every voter group, in the
// voter manager's order, three to a row, each with a bar split into the
// group's votes for the player, for the opposition and its abstentions, the
// player's share of the group's votes and the group's turnout. The cards
// read the groups' election figures every frame (the count's end computes
// them); the tab goes with the results screen.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <string>
#include <vector>

class SIM_VoterType;

class GUI_VoterTypeResults : public GUI_WindowBase {
 public:
  // The parts of a group may stray this far outside 0..1 by rounding before
  // they count as wrong.
  static constexpr float kRangeTolerance = 1e-5f;

  explicit GUI_VoterTypeResults(SIM_VoterType* voterType);
  ~GUI_VoterTypeResults() override;

  // The texts and the bars from the group's figures as they stand.
  void CalculateData();
  void Draw() override;
  void Resize() override;

  SIM_VoterType* PVoterType = nullptr;  // not owned
  std::string ShareText;
  std::string TurnoutText;
  BaseSprite PlayerBar;
  BaseSprite OppositionBar;
  BaseSprite AbstainersBar;
  GUI_WindowBackground Frame;

 private:
  // Figures out of range are reported once for the group, not every frame.
  bool rangeReported_ = false;
};

class GUI_ResultsByType : public GUI_WindowBase {
 public:
  static constexpr int32_t kColumns = 3;
  // The panel holds this many rows; a group beyond them takes a row below.
  static constexpr int32_t kRows = 7;

  GUI_ResultsByType();
  ~GUI_ResultsByType() override;

  // A card for every voter group, in the voter manager's order, then the
  // layout.
  void Initialise();
  void Draw() override;
  void Resize() override;

  std::vector<GUI_VoterTypeResults*> Cards;  // children
};
