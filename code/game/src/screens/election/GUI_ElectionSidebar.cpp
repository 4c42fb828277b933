/*
 * Keeps a column of labelled bars that follow the election while it is counted. Initialise creates
 * the cells with their first texts and values; after that each Draw of the sidebar reads the
 * results again and hands turnouts and impacts to the cells. SetValue only stores them: a cell
 * moves the stored value to its text and bar when its own timer has run out. The activists'
 * figures and the spending are set once, by Initialise, and do not change afterwards.
 */
#include "GUI_ElectionSidebar.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ElectionResults.h"
#include "GUI_Host.h"
#include "GUI_Tooltip.h"
#include "GUI_ValueBars.h"
#include "SIM_ElectionResults.h"
#include "SIM_Fundraising.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Voter.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <algorithm>

namespace {

// An indicator's cell.
constexpr int32_t kInset = 2;
constexpr uint32_t kCellColour = 0x10000000;
constexpr float kTextLeft = 10.0f;
constexpr float kTitleTop = 1.0f;
constexpr float kValueRise = 24.0f;
// The bar, inside the cell.
constexpr int32_t kBarSide = 10;
constexpr int32_t kBarTop = 20;
constexpr int32_t kBarBottom = 20;
// The column: each indicator keeps this much room on its left.
constexpr int32_t kSidebarLeft = 10;
constexpr int32_t kTooltipDelay = 0;

// A gain, a loss, and a plain amount.
constexpr LibColor kGainTop = {118, 218, 63, 255};
constexpr LibColor kGainBottom = {82, 157, 32, 255};
constexpr LibColor kLossTop = {234, 39, 39, 255};
constexpr LibColor kLossBottom = {157, 32, 32, 255};
constexpr LibColor kPlainTop = {44, 158, 255, 255};
constexpr LibColor kPlainBottom = {4, 110, 160, 255};

struct IndicatorKeys {
  const char* title;
  const char* tooltip;
};
// In the order of the INDICATOR values, like the table of starting values in Initialise: one index
// reads both.
constexpr IndicatorKeys kKeys[GUI_ElectionSidebar::INDICATOR_COUNT] = {
    {"RESULTS_PLAYER_ACTIVIST", "ELECT_ACT_BOOST_TT"},
    {"RESULTS_OPP_ACTIVIST", "ELECT_OPP_ACT_BOOST_TT"},
    {"RESULTS_PLAYER_TURNOUT", "ELECT_TURNOUT_TT"},
    {"RESULTS_OPPOSITION_TURNOUT", "ELECT_OPP_TURNOUT_TT"},
    {"ELECT_PERC_IMPACT", "ELECT_PERC_IMPACT_TT"},
    {"ELECT_FUND_IMPACT", "ELECT_FUND_IMPACT_TT"},
    {"ELECT_CAMP_IMPACT", "ELECT_CAMP_IMPACT_TT"},
    {"ELECT_SPENDING", "ELECT_SPENDING_TT"},
    {"ELECT_OPP_SPENDING", "ELECT_OPP_SPENDING_TT"},
};

// What the party's activists add to its supporters' chance to vote.
float ActivistPull(const SIM_Party* party) { return party ? party->GetTurnoutPull() : 0.0f; }

// Where everyone votes the activists' cells say why they show nothing.
const char kCompulsoryValueKey[] = "RESULTS_ACTIVIST_COMPULSORY";

std::string MoneyText(float amount) {
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
  // With no mission running, the amount is shown as a plain number with two decimals.
  return mission ? mission->GetGUIAmount(amount) : FormatFloatC(amount, 2);
}

// The net share of the votes cast that one campaign pull won.
float Impact(int32_t won, int32_t lost, int32_t votesCast) {
  // Needs at least one vote cast, which UpdateImpacts checks. 300 won and 100 lost out of 2000
  // give 0.1; more lost than won gives a negative share. The casts keep the division from being
  // cut to a whole number.
  return static_cast<float>(won - lost) / static_cast<float>(votesCast);
}

}  // namespace

// ---- GUI_SidebarIndicator ------------------------------------------------------

GUI_SidebarIndicator::GUI_SidebarIndicator() {
  // Made here and not in Initialise, because SetPlusMinus uses the bar before Initialise is
  // called.
  PBar = new GUI_ValueBar();
  AddChild(PBar);
}

GUI_SidebarIndicator::~GUI_SidebarIndicator() = default;

void GUI_SidebarIndicator::Initialise(const std::string& title, const std::string& tooltip,
                                      const std::string& valueText, float value) {
  PTooltip = std::make_unique<GUI_Tooltip>(tooltip.c_str(), kTooltipDelay);
  PTooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
  Title = title;
  Value = value;
  ValueText = valueText;
  RefreshTimer.StartTimer();
  // Puts the first value on show at once; otherwise the cell would stay blank until the timer ran
  // out.
  UpdateValue();
  Resize();
}

// Call it before Initialise: the colours are picked in UpdateValue, so a cell switched later would
// keep its plain ones until the next refresh.
void GUI_SidebarIndicator::SetPlusMinus() {
  BPlusMinus = true;
  PBar->TwoSided = 1;
}

void GUI_SidebarIndicator::UpdateValue() {
  // Text and bar change together here, so that the number shown and the length of the bar belong
  // to the same value.
  ShownText = ValueText;
  PBar->SetPercentage(Value, false);
  // Zero counts as a gain, so an impact cell that still waits for its first figure already has the
  // gain colours.
  if (!BPlusMinus)
    PBar->ForceColors(kPlainTop, kPlainBottom);
  else if (Value >= 0.0f)
    PBar->ForceColors(kGainTop, kGainBottom);
  else
    PBar->ForceColors(kLossTop, kLossBottom);
  // Each refresh starts a new interval, so the next one comes only after kRefreshMs has passed
  // again.
  RefreshTimer.StartTimer();
}

// Leaves the display alone. Of several values written within one interval, only the last is ever
// shown.
void GUI_SidebarIndicator::SetValue(const std::string& valueText, float value) {
  ValueText = valueText;
  Value = value;
}

void GUI_SidebarIndicator::Resize() {
  // Kept for Draw, which fills this rectangle and places both texts by it.
  InnerRect = {Rect.left + kInset, Rect.top + kInset, Rect.right - kInset, Rect.bottom - kInset};
  // Insets and margins take 2 x 2 + 20 + 20 = 44 off the height: a cell 70 high has a bar of 26,
  // and one of 44 or less has no room for it.
  PBar->SetPosition(static_cast<float>(InnerRect.left + kBarSide),
                    static_cast<float>(InnerRect.top + kBarTop),
                    static_cast<float>(InnerRect.right - kBarSide),
                    static_cast<float>(InnerRect.bottom - kBarBottom));
  GUI_WindowBase::Resize();
}

// The sidebar may write a new value every frame; the player sees it settle
// four times a second rather than flicker.
void GUI_SidebarIndicator::Draw() {
  if (!BVisible) return;
  GEngine::GetEngine()->FillRect(&InnerRect, kCellColour);
  if (PTooltip) PTooltip->Draw();
  RefreshTimer.Update();
  // Checked before the children are drawn, so that a new value reaches the bar and the text in the
  // same frame.
  if (RefreshTimer.Total > kRefreshMs) UpdateValue();
  DrawChildren();
  LibTextEngineUTF8* text = GetTextEngine();
  const float left = static_cast<float>(InnerRect.left) + kTextLeft;
  // Only queued here; the sidebar processes the queue once all its cells have been drawn.
  text->AddQueueString(Title, left, static_cast<float>(InnerRect.top) + kTitleTop,
                       GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  text->AddQueueString(ShownText, left, static_cast<float>(InnerRect.bottom) - kValueRise,
                       GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
}

void GUI_SidebarIndicator::ProcessInput() {
  // The tooltip exists only after Initialise, and it stays away when something else has already
  // taken the mouse.
  if (BVisible && PTooltip && !GetInput()->MouseTaken && MouseInside()) PTooltip->Ping(false);
  GUI_WindowBase::ProcessInput();
}

// ---- GUI_ElectionSidebar -------------------------------------------------------

GUI_ElectionSidebar::GUI_ElectionSidebar() = default;

GUI_ElectionSidebar::~GUI_ElectionSidebar() = default;

std::string GUI_ElectionSidebar::PercentText(float share, bool plus, int32_t decimals) {
  // The share is a fraction: 0.062 with one decimal becomes "6.2%".
  return FormatSignedC(share * 100.0f, decimals, plus).text + "%";
}

void GUI_ElectionSidebar::Initialise() {
  const SIM_PartyManager* parties = SIM_GetPartyManager();
  const SIM_ElectionResults* results = SIM_GetElectionResults();
  const SIM_Fundraising* funds = SIM_GetFundraising();
  const float playerPull = ActivistPull(parties->GetPlayerParty());
  const float oppositionPull = ActivistPull(parties->GetOpposition());
  const float playerTurnout = results->GetPlayerTurnout();
  const float oppositionTurnout = results->GetOppositionTurnout();
  const float playerFunds = funds->GetPlayerFunds();
  const float opponentFunds = funds->GetOpponentFunds();
  // The larger spender's bar is full; with nothing spent both are empty.
  const float most = std::max({playerFunds, opponentFunds, 1.0f});

  struct Start {
    std::string text;
    float value;
    bool plusMinus;
  };
  // One entry per INDICATOR value, in that order. The impacts start out as unknown, since they can
  // be worked out only once votes have been counted.
  const Start starts[INDICATOR_COUNT] = {
      {PercentText(playerPull, false, 1), playerPull, false},
      {PercentText(oppositionPull, false, 1), oppositionPull, false},
      {PercentText(playerTurnout, false), playerTurnout, false},
      {PercentText(oppositionTurnout, false), oppositionTurnout, false},
      {kUnknownImpact, 0.0f, true},
      {kUnknownImpact, 0.0f, true},
      {kUnknownImpact, 0.0f, true},
      {MoneyText(playerFunds), playerFunds / most, false},
      {MoneyText(opponentFunds), opponentFunds / most, false},
  };
  const bool compulsory =
      SIM_GetMissionOptions()->IsOptionActive(GUI_ElectionResults::kCompulsoryVoting);
  for (int32_t k = 0; k < INDICATOR_COUNT; ++k) {
    GUI_SidebarIndicator* indicator = new GUI_SidebarIndicator();
    Indicators[k] = indicator;
    AddChild(indicator);
    if (starts[k].plusMinus) indicator->SetPlusMinus();
    const bool activists = k == INDICATOR_PLAYER_ACTIVISTS || k == INDICATOR_OPPOSITION_ACTIVISTS;
    // Where voting is compulsory, the two activist cells keep their titles but get an explaining
    // text and tooltip and an empty bar.
    if (compulsory && activists) {
      indicator->Initialise(GTranslation::GetString(kKeys[k].title),
                            GTranslation::GetString(GUI_ElectionResults::kCompulsoryKey),
                            GTranslation::GetString(kCompulsoryValueKey), 0.0f);
    } else {
      indicator->Initialise(GTranslation::GetString(kKeys[k].title),
                            GTranslation::GetString(kKeys[k].tooltip), starts[k].text,
                            starts[k].value);
    }
  }
  Resize();
}

void GUI_ElectionSidebar::UpdateCounts() {
  const SIM_ElectionResults* results = SIM_GetElectionResults();
  // Values and target cells are paired by position, so the two arrays must keep the same order.
  const float turnouts[2] = {results->GetPlayerTurnout(), results->GetOppositionTurnout()};
  const INDICATOR targets[2] = {INDICATOR_PLAYER_TURNOUT, INDICATOR_OPPOSITION_TURNOUT};
  for (int32_t k = 0; k < 2; ++k)
    if (GUI_SidebarIndicator* indicator = Indicators[targets[k]])
      indicator->SetValue(PercentText(turnouts[k], false), turnouts[k]);
}

void GUI_ElectionSidebar::UpdateImpacts() {
  const SIM_ElectionResults* results = SIM_GetElectionResults();
  // Abstentions are no votes: an impact is a share of the votes cast.
  const int32_t votesCast = results->GetPlayerVotes() + results->GetOppositionVotes();
  // Before the first vote there is nothing to divide by, and the cells keep the text for an
  // unknown impact.
  if (votesCast < 1) return;
  const SIM_CampaignInfluence& influence = results->GetInfluence();
  const float impacts[3] = {
      Impact(influence.perceptionsFor, influence.perceptionsAgainst, votesCast),
      Impact(influence.fundsFor, influence.fundsAgainst, votesCast),
      Impact(influence.ministersFor, influence.ministersAgainst, votesCast),
  };
  const INDICATOR targets[3] = {INDICATOR_PERCEPTIONS_IMPACT, INDICATOR_FUNDRAISING_IMPACT,
                                INDICATOR_CAMPAIGN_IMPACT};
  for (int32_t k = 0; k < 3; ++k)
    if (GUI_SidebarIndicator* indicator = Indicators[targets[k]])
      indicator->SetValue(PercentText(impacts[k], true), impacts[k]);
}

void GUI_ElectionSidebar::Resize() {
  // Whole pixels only: a height of 700 over nine cells gives rows of 77 and leaves 7 unused at the
  // bottom.
  const int32_t row = Height / INDICATOR_COUNT;
  for (int32_t k = 0; k < INDICATOR_COUNT; ++k) {
    // Before Initialise there are no cells yet, and a resize then has to pass over them.
    if (!Indicators[k]) continue;
    Indicators[k]->SetPosition(
        static_cast<float>(Rect.left + kSidebarLeft), static_cast<float>(Rect.top + k * row),
        static_cast<float>(Rect.right), static_cast<float>(Rect.top + (k + 1) * row));
  }
  GUI_WindowBase::Resize();
}

void GUI_ElectionSidebar::Draw() {
  if (!BVisible) return;
  // The new figures go in before the cells are drawn, so a cell whose timer runs out in this frame
  // shows the latest ones.
  UpdateCounts();
  UpdateImpacts();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  GetTextEngine()->ProcessTextQueue(-1);
}
