// The focus group's graph: why the voter shown likes or dislikes the
// government. One row per voter group the voter belongs to (the group's
// name, a blue bar for how strongly the voter belongs and a green or red
// bar for the group's mood); with the campaign content three signed bars
// for the campaign's pull on the voter (perceptions, funding, the
// ministers' campaigning), each opening its screen through the opener
// table. Grey lines lead from every row to a spine, and from the spine to
// a circle with the voter's approval.
//
// The rows, the bars and the approval are fixed when the voter is set and
// do not follow the model until the next voter is picked. Reads the voter,
// its groups, the perceptions, the fundraising, the election manager and
// one option; writes nothing.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBase.h"
#include "SmartTexture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_PlusMinusBar;
class GUI_ScrollingWindow;
class SIM_Voter;

// One group's row: its name, the membership bar and the opinion bar.
class GUI_FG_GraphStrip : public GUI_WindowBase {
 public:
  enum GRAPHSPRITES : int32_t {
    MEMBER_BACK_LEFT = 0,
    MEMBER_BACK_MIDDLE,
    MEMBER_BACK_RIGHT,
    MEMBER_FILL_START,
    MEMBER_FILL_MIDDLE,
    MEMBER_FILL_END,
    OPINION_BACK_LEFT,
    OPINION_BACK_MIDDLE,
    OPINION_BACK_RIGHT,
    OPINION_FILL_START,
    OPINION_FILL_MIDDLE,
    OPINION_FILL_END,
    SPRITE_COUNT
  };
  static constexpr const char* kBackTexture = "ui_effect_bar_bg.dds";
  static constexpr const char* kFillTexture = "ui_effect_bar.dds";
  static constexpr int32_t kNameWidth = 170;
  static constexpr float kSpriteHeight = 26.0f;
  static constexpr LibColor kMemberTop = {44, 158, 255, 255};
  static constexpr LibColor kMemberBottom = {4, 110, 160, 255};
  static constexpr LibColor kGoodTop = {168, 255, 113, 255};
  static constexpr LibColor kGoodBottom = {142, 207, 82, 255};
  static constexpr LibColor kBadTop = {255, 89, 89, 255};
  static constexpr LibColor kBadBottom = {207, 82, 82, 255};

  // The name is cropped to the name column; membership is held to 0..1 and
  // opinion to -1..1.
  GUI_FG_GraphStrip(std::string name, float membership, float opinion);
  ~GUI_FG_GraphStrip() override;

  void Draw() override;
  void Resize() override;

  std::string ShownName;
  float Membership = 0.0f;
  float Opinion = 0.0f;
  RECT MemberArea = {0, 0, 0, 0};
  RECT OpinionArea = {0, 0, 0, 0};
  SmartTexture BackTexture;
  SmartTexture FillTexture;
  BaseSprite Sprites[SPRITE_COUNT];
};

class GUI_FocusGroupGraph : public GUI_WindowBase {
 public:
  static constexpr int32_t kRowHeight = 25;
  static constexpr int32_t kSpineRoom = 180;
  static constexpr int32_t kLabelWidth = 170;
  static constexpr const char* kApprovalTexture = "blue_circicon.dds";
  // The campaign dialog's tabs the perception and funding bars open.
  static constexpr int32_t kFundraisingTab = 3;
  static constexpr int32_t kPerceptionsTab = 4;
  static constexpr LibColor kApprovedColour = {32, 150, 32, 255};
  static constexpr LibColor kDisapprovedColour = {150, 32, 32, 255};
  static constexpr uint32_t kLineColour = 0xff808080;

  enum BAR : int32_t { BAR_PERCEPTION = 0, BAR_FUNDING = 1, BAR_CAMPAIGN = 2, BAR_COUNT = 3 };

  GUI_FocusGroupGraph();
  ~GUI_FocusGroupGraph() override;

  // The rows, the bars and the approval for the voter (null: none), then
  // the layout.
  void SetVoter(SIM_Voter* voter);
  // Places the rows and the bars from the scroll position.
  void ArrangeIcons();
  // The three bars' clicks; the value is not used.
  static void ClickPerceptions(uintptr_t value);
  static void ClickFunding(uintptr_t value);
  static void ClickCampaign(uintptr_t value);

  // The pull of the campaign on a voter of income neuron value `income` in
  // a country of `education`, as the bars show it: weakened for educated,
  // better-off voters when the option links them.
  static float CampaignFactor(float income, float education);
  // The approval as written under the circle.
  static std::string ApprovalText(float approval);
  // Green from an even approval up, else red.
  static LibColor ApprovalColour(float approval);

  void Draw() override;
  void Resize() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  int32_t ShownCount() const { return shown_; }
  int32_t TotalCount() const { return total_; }

  std::vector<std::unique_ptr<GUI_FG_GraphStrip>> Strips;
  std::string InfluencesHeader;
  std::string OpinionsHeader;
  std::string ApprovalLabel;
  std::string ApprovalValueText;
  float Approval = 0.0f;
  RECT ApprovalBox = {0, 0, 0, 0};
  CTexturedSprite ApprovalSprite;
  float RowsTop = 0.0f;
  float RowsBottom = 0.0f;
  std::string BarLabels[BAR_COUNT];
  std::unique_ptr<GUI_PlusMinusBar> Bars[BAR_COUNT];
  bool BBarShown[BAR_COUNT] = {false, false, false};
  GUI_ScrollingWindow* PScrollBar = nullptr;  // a child
  bool BHasVoter = false;

 private:
  // Rows and bars off the child list.
  void DetachAll();
  int32_t shown_ = 0;
  int32_t total_ = 0;
};
