// One party's panel: its name, how hard its activists push the turnout (or,
// where voting is compulsory, that they add nothing to it), and two charts of the last ten turns,
// its members and its activists. The campaign dialog's parties tab and the plain parties dialog
// each show the player's party above the opposition.
//
// Reads the party (SIM_Party), the party manager (which of the two is the
// player's), the current mission's population and the mission options; it
// changes nothing. The charts keep the histories as they stood when the
// panel was built; nothing is refreshed while it is open. Its owner is
// closed before the game's parties go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

class GUI_PartyGraph;
class SIM_Party;

class GUI_Party : public GUI_WindowBase {
 public:
  static constexpr float kCornerSize = 16.0f;
  static constexpr int32_t kTitleTop = 5;
  static constexpr int32_t kTurnoutLeft = 20;
  static constexpr int32_t kTurnoutTop = 25;
  // The turnout's figure is right-aligned in a box this wide, this far from
  // the right edge.
  static constexpr int32_t kTurnoutBoxWidth = 200;
  static constexpr int32_t kTurnoutBoxRight = 220;
  // The charts: this far in from the sides and the bottom, this far down
  // from the top, and this far apart either side of the middle.
  static constexpr int32_t kChartSide = 20;
  static constexpr int32_t kChartTop = 50;
  static constexpr int32_t kChartGap = 10;
  // Formatted texts are cut to this many bytes (less one, at a character
  // boundary).
  static constexpr size_t kTextBytes = 256;
  static constexpr const char* kPlayerTitleKey = "PARTY_CHART_TITLE_PLAYER";
  static constexpr const char* kOppositionTitleKey = "PARTY_CHART_TITLE_OPPOSITION";
  static constexpr const char* kTurnoutKey = "PARTY_TURNOUT_ENCOURAGEMENT";
  static constexpr const char* kCompulsoryKey = "PARTY_TURNOUT_COMPULSORY";
  static constexpr const char* kMembersKey = "PARTY_MEMBERS";
  static constexpr const char* kActivistsKey = "PARTY_ACTIVISTS";
  // Under this mission option everyone votes: activists add nothing to the
  // turnout, and the line says so.
  static constexpr const char* kCompulsoryVoting = "COMPULSORY_VOTING";

  // "1,234,567": the count times the population each voter stands for,
  // truncated, with thousands separators.
  static std::string PeopleText(int32_t count, float population);
  // "4.2%": what the activists add to a supporter's chance to vote (0 to
  // 1), in points to a tenth.
  static std::string TurnoutText(float pull);
  // The line under the title: what the activists add to the turnout and
  // the figure, or, where voting is compulsory, a sentence saying they add
  // nothing and no figure.
  struct TurnoutLine {
    std::string label;
    std::string value;
  };
  static TurnoutLine TurnoutLineFor(bool compulsory, float pull);
  // Whether voting is compulsory in the current game.
  static bool VotingIsCompulsory();

  explicit GUI_Party(SIM_Party* party);
  ~GUI_Party() override;

  // Builds the two charts from the party as it stands.
  void Initialise();
  void Draw() override;
  void Resize() override;

  SIM_Party* PParty = nullptr;  // not owned
  GUI_WindowBackground Frame;
  std::string TitleText;
  std::string TurnoutLabel;
  std::string TurnoutValue;
  GUI_PartyGraph* PMembers = nullptr;    // a child
  GUI_PartyGraph* PActivists = nullptr;  // a child
};
