// A focus group: a strip of small portraits of voters drawn from one voter
// group, and for the voter picked among them a data block (name, opinion of
// the government, party, chance of voting, income, organisations) and the
// graph of what makes that voter like or dislike the government
// (GUI_FocusGroupGraph).
//
// An owner builds the panel with its group, places it and calls Initialise
// with the number of portrait rows; the first layout draws the sample (from
// the interface's random table) and makes its first member current. The
// sample never changes afterwards: a new sample takes a new panel. The
// portraits are revealed one every 10 ms from the panel's first draw, so a
// panel built hidden (the voter-group window's focus-group tab) reveals
// them when it is first shown.
//
// Reads the group, its voters, their parties and organisations, and the
// current mission; the one write into the model is the vote chance of the
// voter shown, worked out afresh when the voter is picked. It holds voters,
// so it closes with its owner before the game's objects go.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBase.h"
#include "TalmericTimer.h"

#include <cstdint>
#include <string>
#include <vector>

class GUI_FocusGroupData;
class GUI_FocusGroupGraph;
class GUI_FocusGroupMember;
class GUI_FocusGroupPeople;
class SIM_Mission;
class SIM_Voter;
class SIM_VoterType;

class GUI_FocusGroup : public GUI_WindowBase {
 public:
  // The data block's band at the top and the room a row of portraits takes
  // at the bottom.
  static constexpr int32_t kDataTop = 40;
  static constexpr int32_t kDataBottom = 140;
  static constexpr int32_t kGap = 10;
  static constexpr int32_t kRowRoom = 100;

  // An empty panel for the group (not owned); nothing shows until
  // Initialise.
  explicit GUI_FocusGroup(SIM_VoterType* group);
  ~GUI_FocusGroup() override;

  // Builds the data block, the graph and the portrait strip for `rows` rows,
  // then lays the panel out inside the rectangle its owner has given it.
  void Initialise(int32_t rows);
  // The voter shown in the data block and the graph; null shows nothing.
  void SetCurrentVoter(SIM_Voter* voter);
  SIM_Voter* GetCurrentVoter() const { return PCurrentVoter; }

  void Draw() override;
  void Resize() override;

  SIM_VoterType* PGroup = nullptr;     // not owned
  SIM_Voter* PCurrentVoter = nullptr;  // not owned
  int32_t Rows = 0;
  GUI_FocusGroupData* PData = nullptr;      // a child
  GUI_FocusGroupGraph* PGraph = nullptr;    // a child
  GUI_FocusGroupPeople* PPeople = nullptr;  // a child

 private:
  // A group that gave no voter is reported once per panel.
  bool reportedEmpty_ = false;
};

// The strip of portraits: rows of 34 x 68 px cells, filled from the left.
class GUI_FocusGroupPeople : public GUI_WindowBase {
 public:
  static constexpr int32_t kCellWidth = 34;
  static constexpr int32_t kRowStep = 68;
  static constexpr int32_t kRowsTop = 30;
  // A new member is sought with at most this many draws from the group.
  static constexpr int32_t kMaxDraws = 10;
  // One more portrait shows every this many milliseconds.
  static constexpr double kRevealStepMs = 10.0;
  static constexpr float kMouseOverVolume = 0.25f;

  GUI_FocusGroupPeople(SIM_VoterType* group, int32_t rows);
  ~GUI_FocusGroupPeople() override;

  void Initialise(GUI_FocusGroup* owner);
  // The first member's voter, or null when there is none.
  SIM_Voter* GetFirstVoter() const;
  // Up to kMaxDraws members of the group drawn from the interface's random
  // table: the first that is no member's voter yet, or null.
  SIM_Voter* GetUniqueRandomVoter();
  // The reveal's step: starts the clock when asked to, and shows every
  // member that its time has come for.
  void UpdateReveal();

  // The sample's reveal, the mouse-over sound, the title and the portraits.
  void Draw() override;
  // Gives every cell its member, drawing new members where the list runs
  // out; members left without a cell go, with their portraits.
  void Resize() override;

  SIM_VoterType* PGroup = nullptr;   // not owned
  GUI_FocusGroup* POwner = nullptr;  // not owned
  int32_t Rows = 1;
  std::vector<GUI_FocusGroupMember*> Members;  // in drawing order; children
  std::string Title;
  const GUI_FocusGroupMember* PLastHovered = nullptr;  // compared only
  TalmericTimer RevealTimer;
  bool BRestartReveal = true;
  bool BAllRevealed = false;
};

// One portrait of the strip: the voter's strongest group's picture, black
// for the voter shown, grey otherwise.
class GUI_FocusGroupMember : public GUI_WindowBase {
 public:
  static constexpr float kPortraitWidth = 32.0f;
  static constexpr float kPortraitHeight = 64.0f;
  static constexpr LibColor kCurrentColour = {0, 0, 0, 255};
  static constexpr LibColor kHoverColour = {128, 128, 128, 255};
  static constexpr LibColor kRestColour = {200, 200, 200, 200};

  // A hidden member for the voter (asserted, "pvoter"), both not owned.
  GUI_FocusGroupMember(SIM_Voter* voter, SIM_VoterType* group, GUI_FocusGroup* owner);
  ~GUI_FocusGroupMember() override;

  // The colour the portrait takes now.
  LibColor CurrentColour() const;

  // A click on the portrait makes the voter the panel's current voter.
  bool CheckClick(float x, float y) override;
  void Draw() override;
  void Resize() override;
  void ProcessInput() override;

  SIM_Voter* PVoter = nullptr;       // not owned
  SIM_VoterType* PGroup = nullptr;   // not owned
  GUI_FocusGroup* POwner = nullptr;  // not owned
  CTexturedSprite Portrait;
  bool BChooseTexture = true;
};

// The voter's particulars in four columns: label, value, label, value.
class GUI_FocusGroupData : public GUI_WindowBase {
 public:
  enum FIELD : int32_t {
    FIELD_NAME = 0,
    FIELD_OPINION = 1,
    FIELD_PARTY = 2,
    FIELD_VOTECHANCE = 3,
    FIELD_INCOME = 4,
    FIELD_ORGANISATIONS = 5,
    FIELD_COUNT = 6
  };
  static constexpr int32_t kLineStep = 25;
  static constexpr int32_t kColumnRoom = 15;
  static constexpr const char* kOpinionSection = "opinion_of_government";

  GUI_FocusGroupData();
  ~GUI_FocusGroupData() override;

  // The six values for the voter (null: none), then the layout.
  void SetVoter(SIM_Voter* voter);

  // The texts as the block writes them.
  static std::string OpinionText(float approval);
  static std::string VoteChanceText(float chance);
  static std::string IncomeText(const SIM_Mission& mission, float position);
  static std::string PartyText(const SIM_Voter& voter);
  static std::string OrganisationsText(const SIM_Voter& voter);

  void Draw() override;
  void Resize() override;

  SIM_Voter* PVoter = nullptr;  // not owned
  std::string Labels[FIELD_COUNT];
  std::string Values[FIELD_COUNT];
  // Label and value alternating, each cropped to its column.
  std::string Shown[2 * FIELD_COUNT];
};
