/*
 * Works out what the panel says about one policy, paints it, and introduces that policy when the
 * button is pressed. SetPolicy gathers the figures into Facts, LinesFor turns them into strings
 * and a button state without touching the panel, and Draw paints the stored results until the next
 * SetPolicy. Resize fixes TextRect, which SetPolicy reads when it fills the description; a policy
 * set earlier is laid out again by the next Resize. The button carries the panel's address to
 * Implement, which introduces the policy through IntroducePolicy, closes the screen and opens the
 * policy's own window.
 */
#include "GUI_NewPolicyDetails.h"

#include "GSettings.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_IconConnector.h"
#include "GUI_NewPolicies.h"
#include "GUI_PolicyGroup.h"
#include "GUI_PolicyGroupManager.h"
#include "GUI_PolicyPanels.h"
#include "GUI_ScreenKit.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GUI_TextContainer.h"
#include "GUI_Transitions.h"
#include "SIM_Changelog.h"
#include "SIM_Cynicism.h"
#include "SIM_Gameplay.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Policy.h"
#include "SIM_PoliticalCapital.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

const char kCapitalOption[] = "OPTIONS_POLITICAL_CAPITAL";
const char kImplementationKey[] = "NEWPOLICY_IMPLEMENTATION";
const char kCapitalKey[] = "NEWPOLICY_CAPITAL";
const char kQuartersKey[] = "NEWPOLICY_QUARTERS";
const char kQuarterKey[] = "NEWPOLICY_QUARTER";
const char kCostsKey[] = "NEWPOLICY_COSTS";
const char kIncomeKey[] = "NEWPOLICY_INCOME";
const char kNoneKey[] = "NEWPOLICY_NONE";
const char kImplementKey[] = "NEWPOLICY_BUTTON_IMPLEMENT";
const char kCantImplementKey[] = "NEWPOLICY_BUTTON_CANTIMPLEMENT";
const char kImplementName[] = "IMPLEMENTPOLICY";
const char kBackgroundTexture[] = "window_background.dds";
const char kAssertSource[] = "code/game/src/GUI_NewPolicyDetails";

constexpr float kFrameCorner = 32.0f;
// The icon's centre from the panel's corner.
constexpr int32_t kIconCentreX = 84;
constexpr int32_t kIconCentreY = 109;
constexpr int32_t kSideInset = 20;
constexpr int32_t kTextGap = 10;
// The icon ends 109 + 64 = 173 below the panel's top, so the description runs from 183 to 373 and
// the first row, kRowsTop below the icon, starts at 393. A text box taller than 210 would run into
// the rows.
constexpr int32_t kTextHeight = 190;
// The name, right-aligned in a box ending this far inside the right edge.
constexpr int32_t kNameBoxLeft = 200;
constexpr float kNameBoxWidth = 180.0f;
constexpr float kNameTop = 20.0f;
// A row's value, right-aligned in a box from this far left of the edge.
constexpr int32_t kValueBoxLeft = 400;
// 400 - 380 leaves 20, as 200 - 180 does for the name: both boxes end kSideInset inside the right
// edge, so an offset and its width change together.
constexpr float kValueBoxWidth = 380.0f;
// The button, from the bottom; its half-width beyond the longer label's.
constexpr int32_t kButtonTop = 50;
constexpr int32_t kButtonBottom = 20;
constexpr int32_t kButtonRoom = 10;
// The popularity box, from the bottom.
constexpr int32_t kPopularityTop = 110;
// The popularity box ends 60 above the bottom and the button starts at 50, which keeps 10 pixels
// between them.
constexpr int32_t kPopularityBottom = 60;

bool CapitalInUse() { return GetSettings()->GetBool(kCapitalOption); }

std::string Translated(const char* key) { return GTranslation::GetString(key); }

// Money in the mission's format; a game without a mission shows the number.
std::string Amount(float amount) {
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
  if (mission) return mission->GetGUIAmount(amount);
  char text[32];
  // RangeText passes amounts already cut to whole numbers, so the cast drops nothing further.
  std::snprintf(text, sizeof(text), "%d", static_cast<int>(amount));
  return text;
}

RECT PopularityRect(const RECT& panel) {
  return {panel.left + kSideInset, panel.bottom - kPopularityTop, panel.right - kSideInset,
          panel.bottom - kPopularityBottom};
}

// The map's sector of the policy's ministry, laid out again with the policy;
// a missing ring or sector is said once each.
void RebuildSector(const SIM_Policy& policy) {
  // These flags last as long as the program and are shared by all policies: once one missing
  // sector has been reported, a different ministry's missing sector stays silent.
  static bool noRing = false;
  static bool noSector = false;
  GUI_PolicyGroupManager* ring = GUI_PolicyGroupManager::PTheWindow;
  if (!ring) {
    if (!noRing)
      TalmericAssert(false, kAssertSource, __LINE__, "GUI_PolicyGroupManager::PTheWindow");
    noRing = true;
    return;
  }
  GUI_PolicyGroup* sector = nullptr;
  for (const std::unique_ptr<GUI_PolicyGroup>& candidate : ring->PolicyGroups)
    if (candidate->PGroup == policy.GetGroup()) sector = candidate.get();
  if (!sector) {
    if (!noSector) TalmericAssert(false, kAssertSource, __LINE__, "pgui");
    noSector = true;
    return;
  }
  sector->Refresh();
  sector->Jiggle();
}

}  // namespace

// Makes no check of its own that the points cover the cost; on the panel's path that is decided
// beforehand, by the button state from LinesFor. A null policy changes nothing.
void IntroducePolicy(SIM_Policy* policy) {
  if (!policy) return;
  policy->Implement();
  SIM_GetPoliticalCapital()->SpendPoints(policy->GetIntroduceCost());
  // Comes after Implement, so the sector is laid out with the policy already in force, and before
  // the connection manager opens, so that the lines meet the new layout.
  RebuildSector(*policy);
  GUI_GetIconConnectionManager()->Open();
  SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::POLICY_INTRODUCED, policy->GetName(), policy);
  // A reversal's script moves trust: the voters see it at once.
  if (SIM_GetCynicism()->CheckPolicyActivation(policy)) SIM_GetGameplay()->RecountVoters();
  // Told last: windows that read the game in answer find the policy, the points, the log and the
  // voters already settled.
  GUI_Host::NotifyChange(GUI_Host::CHANGE_POLICIES);
}

// --- What the panel shows ----------------------------------------------------------

std::string GUI_NewPolicyDetails::RangeText(float low, float high) {
  // Money is in whole millions here: the fraction is cut, not rounded.
  const float lo = std::trunc(low);
  const float hi = std::trunc(high);
  // Without a mission, 12.7 and 30.2 give "12 - 30", and 0.4 and 3.9 give "0 - 3". Only when both
  // ends cut to 0, as 0.4 and 0.9 do, does the none text appear; -0.4 cuts to -0, which compares
  // equal to 0 too.
  if (lo == 0.0f && hi == 0.0f) return Translated(kNoneKey);
  return Amount(lo) + " - " + Amount(hi);
}

GUI_NewPolicyDetails::Lines GUI_NewPolicyDetails::LinesFor(const Facts& facts) {
  Lines lines;
  char text[64];
  // The trailing space separates the number from the word, and a delay of 0 takes the plural. The
  // buffer is copied into lines.delay before the capital text reuses it.
  std::snprintf(text, sizeof(text), "%d ", static_cast<int>(facts.delay));
  // "1 quarters" reads wrong: one quarter takes the singular word.
  lines.delay = text + Translated(facts.delay == 1 ? kQuarterKey : kQuartersKey);
  lines.buttonKey = kImplementKey;
  if (facts.capitalOption) {
    std::snprintf(text, sizeof(text), "%d / %d", static_cast<int>(facts.cost),
                  static_cast<int>(facts.points));
    lines.capital = text;
    lines.rows = 4;
    // Points equal to the cost are enough: 20 against 20 leaves the button enabled, while a cost
    // of 20 with 15 points shows "20 / 15" and disables it. With the option off this is skipped
    // and the defaults stand: three rows, button enabled.
    if (facts.points < facts.cost) {
      lines.implementEnabled = false;
      lines.buttonKey = kCantImplementKey;
    }
  }
  lines.costs = RangeText(facts.costLow, facts.costHigh);
  lines.income = RangeText(facts.incomeLow, facts.incomeHigh);
  return lines;
}

// --- The panel ---------------------------------------------------------------------

void GUI_NewPolicyDetails::Implement(uintptr_t value) {
  // The value is the panel pointer the constructor gave the button. Before the first SetPolicy
  // there is no policy, and a press does nothing.
  auto* panel = reinterpret_cast<GUI_NewPolicyDetails*>(value);
  if (!panel || !panel->PPolicy) return;
  // Closing the screen hands this panel to the late deletion: only the
  // copy is used afterwards.
  SIM_Policy* const policy = panel->PPolicy;
  IntroducePolicy(policy);
  // One wipe from this screen to the policy window: the picture the close
  // takes stays, instead of the map's between the two.
  GUI_NewPolicies::Close(0);
  GUI_Transition* transition = GUI_GetTransition();
  transition->BHold = true;
  GUI_Host::OpenWindow(GUI_Host::OPENER_POLICY, reinterpret_cast<uintptr_t>(policy), 1);
  // Released straight after the opening, so the hold covers this one change of window and later
  // transitions take their own picture.
  transition->BHold = false;
}

GUI_NewPolicyDetails::GUI_NewPolicyDetails() {
  Icon.Width = static_cast<float>(kIconSide);
  Icon.Height = static_cast<float>(kIconSide);
  Icon.SetVertexColor(0, 0, 0, 255);
  auto description = std::make_unique<GUI_TextContainer>();
  // The plain pointer is kept for use only; release() hands ownership to the child list, and
  // likewise to the button list below, which is why the destructor deletes nothing itself.
  PDescription = description.get();
  AddChild(description.release());
  ImplementationLabel = Translated(kImplementationKey);
  CapitalLabel = Translated(kCapitalKey);
  QuartersWord = Translated(kQuartersKey);
  CostsLabel = Translated(kCostsKey);
  IncomeLabel = Translated(kIncomeKey);
  auto button =
      std::make_unique<GUI_ButtonText>(kImplementKey, Implement, reinterpret_cast<uintptr_t>(this));
  button->SoundID = SOUND_HEAVYCLICK;
  button->SetName(kImplementName);
  PImplementButton = button.get();
  AddButton(button.release());
}

GUI_NewPolicyDetails::~GUI_NewPolicyDetails() = default;

void GUI_NewPolicyDetails::Initialise() { Frame.SetTexture(kBackgroundTexture); }

// Null keeps the policy already shown. A change in points or in the capital option reaches the
// panel only through another call, since the lines are stored as text.
void GUI_NewPolicyDetails::SetPolicy(SIM_Policy* policy) {
  if (!policy) return;
  PPolicy = policy;
  Icon.SetTexture(policy->GetIcon());
  if (PDescription) {
    // Back to the top before the new text goes in, or it would open at the position the last
    // policy was scrolled to.
    if (PDescription->PScrollBar) PDescription->PScrollBar->SetScrollPos(0);
    PDescription->TextColour = GUI_Host::TextColourBlack;
    PDescription->Initialise(policy->GetDescription(), TextRect);
  }
  Facts facts;
  facts.delay = policy->GetImplementationDelay();
  facts.capitalOption = CapitalInUse();
  facts.cost = policy->GetIntroduceCost();
  facts.points = SIM_GetPoliticalCapital()->GetPoints();
  // The estimates below read these neurons: they are brought up to date.
  policy->GetCostNeuron()->CalculateValue();
  policy->GetIncomeNeuron()->CalculateValue();
  facts.costLow = policy->GetCostAtVal(0.0f);
  facts.costHigh = policy->GetCostAtVal(1.0f);
  facts.incomeLow = policy->GetIncomeAtVal(0.0f);
  facts.incomeHigh = policy->GetIncomeAtVal(1.0f);
  const Lines lines = LinesFor(facts);
  ImplementationValue = lines.delay;
  CapitalValue = lines.capital;
  CostsValue = lines.costs;
  IncomeValue = lines.income;
  // Stored with the text it belongs to, so Draw cannot show a capital row that was made under the
  // other setting.
  BShowCapital = facts.capitalOption;
  if (PImplementButton) {
    PImplementButton->BEnabled = lines.implementEnabled;
    PImplementButton->SetText(lines.buttonKey);
    // The label is fitted to the width: placed again with the new one.
    screenkit::Place(PImplementButton, ButtonRectFor(Rect));
  }
  // The popularity widget is built for one policy and so is replaced, not updated. It leaves the
  // child list before the delete, as the list would otherwise hold a dangling pointer.
  if (PPopularity) {
    RemoveChild(PPopularity);
    delete PPopularity;
    PPopularity = nullptr;
  }
  auto popularity = std::make_unique<GUI_PolicyPopularity>(policy);
  PPopularity = popularity.get();
  screenkit::Place(PPopularity, PopularityRect(Rect));
  PPopularity->Resize();
  AddChild(popularity.release());
}

// A hidden or absent description never claims the wheel.
bool GUI_NewPolicyDetails::HasMouseScrollFocus() const {
  return PDescription && PDescription->BVisible && PDescription->HasMouseScrollFocus();
}

void GUI_NewPolicyDetails::MouseWheelUp() {
  if (PDescription) PDescription->MouseWheelUp();
}

void GUI_NewPolicyDetails::MouseWheelDown() {
  if (PDescription) PDescription->MouseWheelDown();
}

// Measures both labels, so the button keeps its width when its text changes. If the longer is 141
// wide, half is 70 + 10 = 80; in a panel from 100 to 500 the button spans 220 to 380.
RECT GUI_NewPolicyDetails::ButtonRectFor(const RECT& panel) const {
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  LibTextEngineUTF8* text = GetTextEngine();
  const int32_t widest = std::max(text->GetStringLength(Translated(kImplementKey).c_str()),
                                  text->GetStringLength(Translated(kCantImplementKey).c_str()));
  // The measuring font is replaced by the medium one, not by whatever was set before the call:
  // callers that draw text afterwards must choose their font again.
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  const int32_t half = widest / 2 + kButtonRoom;
  const int32_t middle = (panel.left + panel.right) / 2;
  return {middle - half, panel.bottom - kButtonTop, middle + half, panel.bottom - kButtonBottom};
}

void GUI_NewPolicyDetails::Resize() {
  const float centreX = static_cast<float>(Rect.left + kIconCentreX);
  const float centreY = static_cast<float>(Rect.top + kIconCentreY);
  Icon.Width = static_cast<float>(kIconSide);
  Icon.Height = static_cast<float>(kIconSide);
  Icon.PlaceLocal(centreX, centreY);
  const int32_t iconBottom = Rect.top + kIconCentreY + kIconSide / 2;
  // Set before the description is initialised below, and kept even without a policy because
  // SetPolicy uses it later.
  TextRect = {Rect.left + kSideInset, iconBottom + kTextGap, Rect.right - kSideInset,
              iconBottom + kTextGap + kTextHeight};
  if (PPolicy && PDescription) PDescription->Initialise(PPolicy->GetDescription(), TextRect);
  screenkit::Place(PImplementButton, ButtonRectFor(Rect));
  Frame.SetPosition(Rect, kFrameCorner, true);
  screenkit::Place(PPopularity, PopularityRect(Rect));
  // The base class runs once the button, the frame and the popularity box have their new
  // rectangles.
  GUI_WindowBase::Resize();
}

void GUI_NewPolicyDetails::Draw() {
  if (!BVisible) return;
  Frame.Draw();
  if (!PPolicy) return;
  Icon.Draw();
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  host->SetFont(GUI_Host::FONT_BLACK18);
  text->AddQueueString(PPolicy->GetGUIName(), static_cast<float>(Rect.right - kNameBoxLeft),
                       static_cast<float>(Rect.top) + kNameTop, GUI_Host::TextColourBlack,
                       kNameBoxWidth, LibTextEngine::ALIGN_RIGHT);
  // The name is flushed while its large font is still set; the rows are queued under the next one.
  text->ProcessTextQueue(-1);
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  const int32_t iconBottom = Rect.top + kIconCentreY + kIconSide / 2;
  float y = static_cast<float>(iconBottom + kRowsTop);
  // Captures y by reference, so each call moves the next row down by kRowStep. With the capital
  // row the four lie 393, 423, 453 and 483 below the panel's top; without it costs and income move
  // up one step and leave no gap.
  const auto row = [&](const std::string& label, const std::string& value) {
    text->AddQueueString(label, static_cast<float>(Rect.left + kSideInset), y,
                         GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
    text->AddQueueString(value, static_cast<float>(Rect.right - kValueBoxLeft), y,
                         GUI_Host::TextColourBlack, kValueBoxWidth, LibTextEngine::ALIGN_RIGHT);
    y += static_cast<float>(kRowStep);
  };
  row(ImplementationLabel, ImplementationValue);
  if (BShowCapital) row(CapitalLabel, CapitalValue);
  row(CostsLabel, CostsValue);
  row(IncomeLabel, IncomeValue);
  DrawButtons();
  // Text still queued is drawn before the children, so it cannot end up on top of them.
  text->ProcessTextQueue(-1);
  DrawChildren();
}
