/*
 * Builds, lays out and draws the small boxes of the policy window: the minister, the popularity,
 * the prices in political capital, the delay and the implementation. Static functions turn plain
 * values into texts and colours; the constructors, or Initialise for the implementation box's
 * figure, store the results, and Draw paints them without asking the simulation again. Text goes
 * through one shared engine: the font must be set on the host before text is measured or queued,
 * and what is queued waits for ProcessTextQueue. The two bar boxes share their layout and text
 * helpers.
 */
#include "GUI_PolicyPanels.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_NameLabel.h"
#include "GUI_ScreenKit.h"
#include "GUI_Tooltip.h"
#include "GUI_ValueBars.h"
#include "GUI_WindowBackground.h"
#include "NonWindowsUtils.h"
#include "SIM_Minister.h"
#include "SIM_Policy.h"
#include "SIM_PoliticalCapital.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <cmath>
#include <cstdio>

namespace {

// --- Texts --------------------------------------------------------------------------

const char kEffectivenessKey[] = "GUI_POLICYSUMMARY_EFFECTIVENESS";
const char kMinisterCostKey[] = "POLICY_MINISTER_COST";
const char kMinisterIncomeKey[] = "POLICY_MINISTER_INCOME";
const char kMinisterKey[] = "GUI_POLICYSUMMARY_MINISTER";
const char kNoMinisterKey[] = "GUI_POLICYSUMMARY_NOMINISTER";
const char kEffectImpactKey[] = "MINISTER_EFFECT_IMPACT";
const char kImplementationImpactKey[] = "MINISTER_IMP_IMPACT";
const char kPopularityKey[] = "POLICY_POPULARITY";
const char kEstimatedPopularityKey[] = "POLICY_POPULARITY_EST";
const char kImplementationKey[] = "POLICY_IMPLEMENTATION";
const char kDelayLine1Key[] = "POLICY_DELAY_LINE1";
const char kDelayLine2Key[] = "POLICY_DELAY_LINE2";
const char kDelayTooltipKey[] = "POLICY_DELAY_TOOLTIP";
const char kRaiseKey[] = "RESTRICTPOWER_RAISE";
const char kLowerKey[] = "RESTRICTPOWER_LOWER";
const char kCancelKey[] = "RESTRICTPOWER_CANCEL";
const char kFreeKey[] = "RESTRICTPOWER_FREE";
const char kCapitalTooltipKey[] = "POLICY_POLITICAL_CAPITAL";

// --- The minister panel -------------------------------------------------------------

const char kBackgroundTexture[] = "window_background.dds";
constexpr float kBackgroundCorner = 32.0f;
constexpr int32_t kPortraitInsetX = 20;
constexpr int32_t kPortraitInsetY = 12;
constexpr int32_t kPortraitSide = 120;
// The minister's label and name stand over the portrait's right edge.
constexpr float kNameBackX = 10.0f;
constexpr float kMinisterLabelDrop = 40.0f;
constexpr float kNameDrop = 60.0f;
constexpr float kRowsGap = 5.0f;
constexpr float kRowStep = 20.0f;
constexpr float kRowInset = 20.0f;

// --- The bar boxes ------------------------------------------------------------------

// The bar spans the box below the text line, short of its bottom edge.
constexpr int32_t kBarTop = 23;
constexpr int32_t kBarBottomGap = 5;
constexpr float kLabelGap = 10.0f;
// Popularity bands: below the first red, above the second green, grey
// between (both edges included).
constexpr float kUnpopularBelow = 0.4f;
constexpr float kPopularAbove = 0.6f;
constexpr GUI_PolicyPopularity::Look kUnpopular = {
    {234, 39, 39, 255}, {157, 32, 32, 255}, {170, 15, 15, 255}};
constexpr GUI_PolicyPopularity::Look kPopular = {
    {39, 234, 39, 255}, {32, 157, 32, 255}, {15, 170, 15, 255}};
constexpr GUI_PolicyPopularity::Look kMiddling = {
    {128, 128, 128, 255}, {88, 88, 88, 255}, {70, 70, 70, 255}};
// The implementation and delay boxes write in this blue (red 26, green
// 124, blue 177).
constexpr uint32_t kBlueText = 0xffb17c1a;

// --- The delay box -------------------------------------------------------------------

constexpr float kDelayInset = 10.0f;
constexpr float kDelayLineStep = 20.0f;

// --- The power panel ---------------------------------------------------------------

const char kAtlas[] = "ui_atlas1.dds";
constexpr float kCapitalIconUV[4] = {0.75f, 0.5f, 0.859375f, 0.7421875f};
constexpr float kCapitalIconWidth = 56.0f;
constexpr float kCapitalIconHeight = 62.0f;
constexpr uint32_t kCapitalIconColour = 0xff000000u;
constexpr float kCapitalIconCentreX = 34.0f;
constexpr float kCapitalIconCentreY = 31.0f;
constexpr float kPowerRowsTop = 3.0f;
constexpr float kPowerRowStep = 24.0f;
constexpr float kPowerLabelGap = 10.0f;
constexpr float kPowerValueInset = 14.0f;

// Long enough for any label that is measured.
constexpr float kMeasureWidth = 1000.0f;

std::string Translated(const char* key) { return GTranslation::GetString(key); }

// The cast suits the variadic call, and the format has to fit the overload: a float goes with the
// %f forms, an int32_t with %d. A text past 31 characters is cut, not written past the buffer.
std::string Formatted(const char* format, float value) {
  char text[32];
  std::snprintf(text, sizeof(text), format, static_cast<double>(value));
  return text;
}

std::string Formatted(const char* format, int32_t value) {
  char text[32];
  std::snprintf(text, sizeof(text), format, static_cast<int>(value));
  return text;
}

// A change in whole per cent: "+12%", "-12%", or "0%" for what rounds to
// neither.
std::string ChangeText(float percent) { return FormatSignedC(percent, 0).text + "%"; }

// A multiplier as a change: above 1 a rise, below a fall.
std::string ChangeOf(float multiplier) { return ChangeText((multiplier - 1.0f) * 100.0f); }

// For right-aligned and centred text, x is the left edge of a box and boxWidth its width;
// left-aligned text needs no box. Empty texts are dropped here, so callers can pass values that
// were never filled in, as the minister panel does when there is no minister.
void Queue(const std::string& text, float x, float y, uint32_t colour,
           LibTextEngine::ALIGNTYPE align = LibTextEngine::ALIGN_LEFT, float boxWidth = 0.0f) {
  if (text.empty()) return;
  GetTextEngine()->AddQueueString(text, x, y, colour, boxWidth, align);
}

void UseBodyFont() { GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12); }

// Sets the body font itself, since Resize can run while the host still holds another font and the
// width would come out wrong.
float TextWidth(const std::string& text) {
  UseBodyFont();
  return GetTextEngine()->GetMaxWrapWidth(text.c_str(), kMeasureWidth);
}

// A tooltip that follows the mouse, as every one of these panels has.
std::unique_ptr<GUI_Tooltip> FollowingTooltip(const char* key) {
  auto tooltip =
      std::make_unique<GUI_Tooltip>(GTranslation::GetString(key), kPolicyPanelTooltipDelay);
  tooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
  return tooltip;
}

void PingWhileInside(const GUI_WindowBase& window, GUI_Tooltip* tooltip) {
  if (window.MouseInside()) tooltip->Ping(false);
}

// The popularity and implementation boxes: a bar under a line with the
// label on the left and the value on the right. The label gives way.
std::string LayOutBarBox(const RECT& rect, GUI_RoundedValueBar* bar, const std::string& label,
                         const std::string& value) {
  // A box from y 100 to 150 gets its bar from 123 to 145, which leaves the 23 pixels above it for
  // the text line.
  bar->SetPosition(static_cast<float>(rect.left), static_cast<float>(rect.top + kBarTop),
                   static_cast<float>(rect.right), static_cast<float>(rect.bottom - kBarBottomGap));
  // The value is measured first and keeps its full width. In a box 200 wide, a value of 40 leaves
  // the label 150 before it is cut.
  const float room = static_cast<float>(rect.right - rect.left) - TextWidth(value) - kLabelGap;
  return AddDotsByLength(label, room);
}

void DrawBarBoxTexts(const RECT& rect, const std::string& label, const std::string& value,
                     uint32_t colour) {
  UseBodyFont();
  const float left = static_cast<float>(rect.left);
  const float top = static_cast<float>(rect.top);
  Queue(label, left, top, colour);
  Queue(value, left, top, colour, LibTextEngine::ALIGN_RIGHT,
        static_cast<float>(rect.right - rect.left));
  GetTextEngine()->ProcessTextQueue(-1);
}

}  // namespace

// --- GUI_PolicyMinister ------------------------------------------------------------

GUI_PolicyMinister::Texts GUI_PolicyMinister::TextsFor(const Facts& facts) {
  Texts texts;
  // Without a minister only the name is filled, with the text that says so. The values stay empty,
  // so ShownRows leaves out income and cost, and Queue skips the other blanks.
  if (!facts.hasMinister) {
    texts.name = Translated(kNoMinisterKey);
    return texts;
  }
  texts.effectivenessValue = Formatted("%.0f%%", facts.competence * 100.0f);
  texts.name = facts.name;
  // Money that is not there gets no value, and the empty text is what ShownRows tests. A
  // multiplier of 1.25 reads +25%, one of 0.75 reads -25%.
  if (facts.cost > 0.0f) texts.costValue = ChangeOf(facts.costMultiplier);
  if (facts.income > 0.0f) texts.incomeValue = ChangeOf(facts.incomeMultiplier);
  // A weak minister waters the policy down but, being slow to act, also
  // takes longer to put it into practice: the two rows move opposite ways.
  const float change = (facts.effect - 1.0f) * 100.0f;
  // An effect of 0.75 gives a change of -25, shown as -25% for the effect and +25% for the
  // implementation.
  texts.effectValue = ChangeText(change);
  texts.implementationValue = ChangeText(-change);
  texts.effectLabel = Translated(kEffectImpactKey);
  texts.implementationLabel = Translated(kImplementationImpactKey);
  return texts;
}

// Gathers what TextsFor needs as plain values, so the texts can be worked out without the
// simulation objects. A null minister leaves the minister's fields at their defaults; the policy
// is a reference, so the caller has to check it first.
GUI_PolicyMinister::Facts GUI_PolicyMinister::FactsOf(const SIM_Minister* minister,
                                                      const SIM_Policy& policy) {
  Facts facts;
  facts.costMultiplier = policy.GetFinance().costMultiplier;
  facts.incomeMultiplier = policy.GetFinance().incomeMultiplier;
  facts.cost = policy.GetCost();
  facts.income = policy.GetIncome();
  if (minister) {
    facts.hasMinister = true;
    facts.competence = minister->GetEffectiveness();
    facts.effect = minister->GetEffectMultiplier();
    facts.name = minister->GetFullName();
  }
  return facts;
}

GUI_PolicyMinister::GUI_PolicyMinister(SIM_Minister* minister, SIM_Policy* policy)
    : PMinister(minister), Background(std::make_unique<GUI_WindowBackground>()) {
  PPortrait = GUI_Host::OpenWindow(GUI_Host::OPENER_MINISTERWIDGET,
                                   reinterpret_cast<uintptr_t>(minister), 0, this);
  EffectivenessLabel = Translated(kEffectivenessKey);
  CostLabel = Translated(kMinisterCostKey);
  IncomeLabel = Translated(kMinisterIncomeKey);
  MinisterLabel = Translated(kMinisterKey);
  Texts texts;
  // Without a policy the texts come from a default Facts, even when there is a minister.
  if (policy) {
    texts = TextsFor(FactsOf(minister, *policy));
  } else {
    texts = TextsFor(Facts());
  }
  // The texts are fixed from here on: Draw reads these members, so a later change to the minister
  // or the policy does not show until the panel is built again.
  EffectivenessValue = texts.effectivenessValue;
  IncomeValue = texts.incomeValue;
  CostValue = texts.costValue;
  EffectLabel = texts.effectLabel;
  EffectValue = texts.effectValue;
  ImplementationLabel = texts.implementationLabel;
  ImplementationValue = texts.implementationValue;
  MinisterName = texts.name;
  PName = new GUI_NameLabel(GUI_Host::FONT_MEDIUM12, GUI_Host::TextColourDark,
                            kPolicyPanelTooltipDelay);
  PName->SetName(MinisterName);
  AddChild(PName);
  Background->SetTexture(kBackgroundTexture);
  Background->AddShadow();
}

GUI_PolicyMinister::~GUI_PolicyMinister() = default;

// Worked out from Rect on each call, so Resize and Draw cannot disagree. A panel at 100, 50 has
// its portrait from 120, 62 to 240, 182.
RECT GUI_PolicyMinister::PortraitRect() const {
  RECT portrait;
  SetRect(&portrait, Rect.left + kPortraitInsetX, Rect.top + kPortraitInsetY,
          Rect.left + kPortraitInsetX + kPortraitSide, Rect.top + kPortraitInsetY + kPortraitSide);
  return portrait;
}

// Three rows are always there, and income and cost join them when they have a value. Draw steps
// down by position in this list, so a missing row leaves no gap.
std::vector<GUI_PolicyMinister::Row> GUI_PolicyMinister::ShownRows() const {
  std::vector<Row> rows;
  rows.push_back({EffectivenessLabel, EffectivenessValue});
  if (!IncomeValue.empty()) rows.push_back({IncomeLabel, IncomeValue});
  if (!CostValue.empty()) rows.push_back({CostLabel, CostValue});
  rows.push_back({EffectLabel, EffectValue});
  rows.push_back({ImplementationLabel, ImplementationValue});
  return rows;
}

// The name runs from over the portrait's edge to the rows' right inset: a
// long one is cut there, whole on hover.
void GUI_PolicyMinister::Resize() {
  Background->SetPosition(Rect, kBackgroundCorner, true);
  const RECT portrait = PortraitRect();
  if (PPortrait) screenkit::Place(PPortrait, portrait);
  // The name goes below the minister label that Draw writes: they start 60 and 40 pixels under the
  // portrait's top. Both begin 10 pixels inside the portrait's right edge.
  const int32_t nameTop = portrait.top + static_cast<int32_t>(kNameDrop);
  screenkit::Place(PName, {portrait.right - static_cast<int32_t>(kNameBackX), nameTop,
                           Rect.right - static_cast<int32_t>(kRowInset),
                           nameTop + static_cast<int32_t>(kRowStep)});
  GUI_WindowBase::Resize();
}

void GUI_PolicyMinister::Draw() {
  if (!BVisible) return;
  Background->Draw();
  DrawChildren();
  const uint32_t colour = GUI_Host::TextColourDark;
  const RECT portrait = PortraitRect();
  // Set after the children, since drawing the name label or the portrait may leave another font on
  // the host.
  UseBodyFont();
  const float nameX = static_cast<float>(portrait.right) - kNameBackX;
  Queue(MinisterLabel, nameX, static_cast<float>(portrait.top) + kMinisterLabelDrop, colour);
  const float labelX = static_cast<float>(Rect.left) + kRowInset;
  const float valueBox = static_cast<float>(Rect.right - Rect.left) - 2.0f * kRowInset;
  // The rows begin 5 pixels under the portrait, 137 below the panel's top. With all five shown,
  // the last one starts at 217.
  float y = static_cast<float>(portrait.bottom) + kRowsGap;
  for (const Row& row : ShownRows()) {
    Queue(row.label, labelX, y, colour);
    Queue(row.value, labelX, y, colour, LibTextEngine::ALIGN_RIGHT, valueBox);
    y += kRowStep;
  }
  GetTextEngine()->ProcessTextQueue(-1);
}

// --- GUI_PolicyPopularity -----------------------------------------------------------

GUI_PolicyPopularity::Look GUI_PolicyPopularity::LookFor(float popularity) {
  if (popularity < kUnpopularBelow) return kUnpopular;
  if (popularity > kPopularAbove) return kPopular;
  return kMiddling;
}

std::string GUI_PolicyPopularity::ValueText(float popularity) {
  // The cast drops the fraction instead of rounding: 0.599 reads 59%. LookFor sees the full value,
  // so 0.605 is already green while the text says 60%.
  return Formatted("%d%%", static_cast<int32_t>(popularity * 100.0f));
}

GUI_PolicyPopularity::GUI_PolicyPopularity(SIM_Policy* policy) : PPolicy(policy) {
  Popularity = policy->GetPopularity();
  Label = Translated(policy->IsActive() ? kPopularityKey : kEstimatedPopularityKey);
  Value = ValueText(Popularity);
  const Look look = LookFor(Popularity);
  PBar = new GUI_RoundedValueBar();
  AddChild(PBar);
  PBar->SetPercentage(Popularity);
  PBar->SetColor(look.barTop, look.barBottom);
  Red = look.text.r;
  Green = look.text.g;
  Blue = look.text.b;
  Alpha = look.text.a;
}

GUI_PolicyPopularity::~GUI_PolicyPopularity() = default;

void GUI_PolicyPopularity::Resize() {
  // Cut from the full Label each time, so a box that grows wider gets its longer label back.
  ShownLabel = LayOutBarBox(Rect, PBar, Label, Value);
  GUI_WindowBase::Resize();
}

void GUI_PolicyPopularity::Draw() {
  if (!BVisible) return;
  DrawChildren();
  DrawBarBoxTexts(Rect, ShownLabel, Value, PackColourWord(Red, Green, Blue, Alpha));
}

// --- GUI_PolicyPower -----------------------------------------------------------------

GUI_PolicyPower::Rows GUI_PolicyPower::RowsFor(const Costs& costs, bool cancellable, int32_t points,
                                               bool newPolicy, const std::string& freeText) {
  Rows rows;
  // The order has to match ROW_RAISE, ROW_LOWER and ROW_CANCEL, by which the constructor picks the
  // results.
  const int32_t prices[kRowCount] = {costs.raise, costs.lower, costs.cancel};
  for (int32_t row = 0; row < kRowCount; ++row) {
    rows.values[row] = newPolicy ? freeText : Formatted("%d", prices[row]);
    // Points equal to the price are enough: with 12 points a price of 12 is affordable and one of
    // 13 is short. A new policy shows the free text and the affordable colour whatever the points.
    rows.colours[row] = !newPolicy && points < prices[row] ? kShortColour : kAffordColour;
  }
  // Cancel is the last row, so leaving it out only lowers the count; its value and colour are
  // filled all the same.
  rows.shown = cancellable ? kRowCount : kRowCount - 1;
  return rows;
}

GUI_PolicyPower::GUI_PolicyPower(SIM_Policy* policy, bool newPolicy) : PPolicy(policy) {
  RaiseLabel = Translated(kRaiseKey);
  LowerLabel = Translated(kLowerKey);
  CancelLabel = Translated(kCancelKey);
  FreeText = Translated(kFreeKey);
  const int32_t points = SIM_GetPoliticalCapital()->GetPoints();
  BCancellable = policy->IsCancellable();
  const Rows rows =
      RowsFor({policy->GetRaiseCost(), policy->GetLowerCost(), policy->GetCancelCost()},
              BCancellable, points, newPolicy, FreeText);
  RaiseValue = rows.values[ROW_RAISE];
  LowerValue = rows.values[ROW_LOWER];
  CancelValue = rows.values[ROW_CANCEL];
  for (int32_t row = 0; row < kRowCount; ++row) RowColours[row] = rows.colours[row];
  PointsText = Formatted("+%d", points);
  Icon.SetTexture(kAtlas);
  Icon.SetUV(kCapitalIconUV[0], kCapitalIconUV[1], kCapitalIconUV[2], kCapitalIconUV[3]);
  Icon.SetVertexColor(kCapitalIconColour);
  Icon.Width = kCapitalIconWidth;
  Icon.Height = kCapitalIconHeight;
  PTooltip = FollowingTooltip(kCapitalTooltipKey);
}

GUI_PolicyPower::~GUI_PolicyPower() = default;

void GUI_PolicyPower::Resize() {
  // Whole pixels, to suit the point filter used in Draw. The 56 by 62 icon centred on 34, 31
  // starts 6 right of the panel's left edge and level with its top.
  const float left =
      std::floor(static_cast<float>(Rect.left) + kCapitalIconCentreX - kCapitalIconWidth / 2.0f);
  const float top =
      std::floor(static_cast<float>(Rect.top) + kCapitalIconCentreY - kCapitalIconHeight / 2.0f);
  Icon.PlaceVerts(left, top, left + kCapitalIconWidth, top + kCapitalIconHeight);
  GUI_WindowBase::Resize();
}

void GUI_PolicyPower::Draw() {
  if (!BVisible) return;
  GEngine* engine = GEngine::GetEngine();
  // The filter is the engine's own setting and would carry over to whatever is drawn next, so
  // linear is put back right after the icon.
  engine->SetPointFilter();
  Icon.Draw();
  engine->SetLinearFilter();
  UseBodyFont();
  // The texts are placed from the icon's corners, so Resize must have set these before the first
  // Draw.
  const float iconLeft = Icon.Verts[BaseSprite::TOP_LEFT].x;
  const float iconRight = Icon.Verts[BaseSprite::TOP_RIGHT].x;
  const float iconBottom = Icon.Verts[BaseSprite::BOTTOM_LEFT].y;
  const std::string* labels[kRowCount] = {&RaiseLabel, &LowerLabel, &CancelLabel};
  const std::string* values[kRowCount] = {&RaiseValue, &LowerValue, &CancelValue};
  const int32_t shown = BCancellable ? kRowCount : kRowCount - 1;
  // Labels start 72 from the panel's left edge. In a panel 300 wide that leaves a box of 214, with
  // the values ending 14 short of the right edge.
  const float labelX = iconRight + kPowerLabelGap;
  const float valueBox = static_cast<float>(Rect.right) - kPowerValueInset - labelX;
  for (int32_t row = 0; row < shown; ++row) {
    const float y = static_cast<float>(Rect.top) + kPowerRowsTop + kPowerRowStep * row;
    const uint32_t colour = PackColourWord(RowColours[row]);
    Queue(*labels[row], labelX, y, colour);
    Queue(*values[row], labelX, y, colour, LibTextEngine::ALIGN_RIGHT, valueBox);
  }
  Queue(PointsText, iconLeft, iconBottom, GUI_Host::TextColourBlack, LibTextEngine::ALIGN_CENTRE,
        iconRight - iconLeft);
  GetTextEngine()->ProcessTextQueue(-1);
  PingWhileInside(*this, PTooltip.get());
  PTooltip->Draw();
}

// --- GUI_PolicyDelay -----------------------------------------------------------------

std::string GUI_PolicyDelay::SecondLine(int32_t turns) {
  // The number follows the translated words after a space. A translation that filled the 256 bytes
  // would be cut, and the number would be the first thing lost.
  char text[256];
  std::snprintf(text, sizeof(text), "%s %d", GTranslation::GetString(kDelayLine2Key),
                static_cast<int>(turns));
  return text;
}

GUI_PolicyDelay::GUI_PolicyDelay(int32_t turns)
    : PTooltip(FollowingTooltip(kDelayTooltipKey)),
      Line1(Translated(kDelayLine1Key)),
      Line2(SecondLine(turns)) {}

GUI_PolicyDelay::~GUI_PolicyDelay() = default;

void GUI_PolicyDelay::Draw() {
  if (!BVisible) return;
  UseBodyFont();
  const float x = static_cast<float>(Rect.left) + kDelayInset;
  const float y = static_cast<float>(Rect.top);
  Queue(Line1, x, y, kBlueText);
  Queue(Line2, x, y + kDelayLineStep, kBlueText);
  GetTextEngine()->ProcessTextQueue(-1);
  PTooltip->Draw();
}

void GUI_PolicyDelay::ProcessInput() {
  // A hidden box does not ping its tooltip, but the base class still gets its turn at the input.
  if (BVisible) PingWhileInside(*this, PTooltip.get());
  GUI_WindowBase::ProcessInput();
}

// --- GUI_Implementation --------------------------------------------------------------

std::string GUI_Implementation::ValueText(float implementation) {
  // Rounded to the nearest whole per cent, unlike the popularity box: 0.996 reads 100%.
  return Formatted("%.0f%%", implementation * 100.0f);
}

GUI_Implementation::GUI_Implementation(SIM_Policy* policy)
    : PPolicy(policy), Label(Translated(kImplementationKey)) {
  PBar = new GUI_RoundedValueBar();
  AddChild(PBar);
  PBar->SetColor(kBarTop, kBarBottom);
  // Only the bar gets its figure here. Value stays empty until Initialise, which has to be called
  // before the box can show the number.
  PBar->SetPercentage(policy->GetImplementation());
}

GUI_Implementation::~GUI_Implementation() = default;

void GUI_Implementation::Initialise() {
  // The value must be there before Resize, which measures it to find how much room the label has.
  Value = ValueText(PPolicy->GetImplementation());
  Resize();
}

void GUI_Implementation::Resize() {
  ShownLabel = LayOutBarBox(Rect, PBar, Label, Value);
  GUI_WindowBase::Resize();
}

void GUI_Implementation::Draw() {
  if (!BVisible) return;
  DrawChildren();
  DrawBarBoxTexts(Rect, ShownLabel, Value, kBlueText);
}
