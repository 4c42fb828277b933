/*
 * Turns the finance manager's current figures into label and value strings, then draws them either
 * as up to four columns or as two centred halves. Resize is the hub: it picks the form, has
 * Refresh rebuild the strings for that form, and only then places click areas and dividers. Draw
 * uses the stored strings and flags without asking the simulation again, so a changed figure shows
 * after the next Refresh. A click is matched to a column's area and becomes a tab number for the
 * finance window's opener.
 */
#include "GUI_FinanceSummary.h"

#include "APP_Input.h"
#include "GTranslation.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_TopStrip.h"
#include "SIM_FinanceManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "TextEngineUTF8.h"

namespace {

constexpr float kClickVolume = 1.0f;
const char kCompactIncome[] = "Inc: ";
const char kCompactExpenditure[] = "Exp: -";
const char kMinus[] = "-";

// A sum of money as the mission writes it; nothing without a mission.
std::string Money(float amount) {
  // The empty result leaves the fixed text standing alone, so without a mission the expenditure
  // reads just "-".
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
  return mission ? mission->GetGUIAmount(amount) : std::string();
}

}  // namespace

GUI_FinanceSummary::GUI_FinanceSummary(int32_t columns)
    : Columns(columns),
      PTooltip(std::make_unique<GUI_Tooltip>(GTranslation::GetString(kTooltipKey), kTooltipDelay)) {
  // Surplus, deficit, debt and reserves are translated only here; Refresh fetches just the income
  // and expenditure labels again, because the compact form overwrites those two.
  for (int32_t i = 0; i < kLabelCount; ++i) Labels[i] = GTranslation::GetString(kLabelKeys[i]);
  PTooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
  SetName(kElementName);
}

// Defined here, where GUI_Tooltip is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
GUI_FinanceSummary::~GUI_FinanceSummary() = default;

void GUI_FinanceSummary::Initialise() {
  for (CTexturedSprite& divider : Dividers) {
    divider.SetTexture(kSpacerTexture);
    // Only the left half of the spacer picture is used, at its full height.
    divider.SetUV(0.0f, 0.0f, 0.5f, 1.0f);
    divider.Width = kDividerWidth;
  }
  DividerShown[0] = true;
}

// The compact box writes its two figures into the labels; a box that grows
// out of it takes the translated labels back.
void GUI_FinanceSummary::Refresh() {
  const SIM_FinanceManager* finance = SIM_GetFinanceManager();
  const float income = finance->GetIncome();
  const float expenditure = finance->GetExpenditure();
  const float balance = finance->GetBalance();
  const float debt = finance->GetDebt();
  Labels[LABEL_INCOME] = GTranslation::GetString(kLabelKeys[LABEL_INCOME]);
  Labels[LABEL_EXPENDITURE] = GTranslation::GetString(kLabelKeys[LABEL_EXPENDITURE]);
  // Leaving here keeps Values, BSurplus and BDebt as they last were, so a box that leaves the
  // compact form needs another Refresh before it draws its columns.
  if (BCompact) {
    Labels[LABEL_INCOME] = kCompactIncome + Money(income);
    Labels[LABEL_EXPENDITURE] = kCompactExpenditure + Money(expenditure);
    return;
  }
  Values[VALUE_INCOME] = Money(income);
  Values[VALUE_EXPENDITURE] = kMinus + Money(expenditure);
  // A balance of zero counts as a surplus. The sign moves into the label: -250 is written as 250
  // under the deficit label.
  BSurplus = !(balance < 0.0f);
  Values[VALUE_BALANCE] = Money(BSurplus ? balance : -balance);
  // Negative debt means reserves: -300 clears BDebt and is written as 300.
  BDebt = debt > 0.0f;
  // Reserves of nothing read as a plain 0, never as a "-0".
  Values[VALUE_DEBT] = Money(BDebt ? debt : 0.0f - debt);
}

void GUI_FinanceSummary::Resize() {
  // Must be settled before Refresh, which reads it to choose the texts. Without a top strip the
  // box takes the full form.
  BCompact = GUI_TopStrip::PTheWindow && GUI_TopStrip::PTheWindow->Scale < 1.0f;
  Refresh();
  // Whole-pixel columns, with zero columns guarded against division: a width of 403 in 4 columns
  // gives 100 each, and the 3 left over fall to the last click area.
  const int32_t c = Columns > 0 ? Width / Columns : Width;
  ClickRects[0] = {Rect.left, Rect.top, Rect.left + c, Rect.bottom};
  ClickRects[1] = {Rect.left + c, Rect.top, Rect.left + 2 * c, Rect.bottom};
  // Runs to the right edge, so it covers the third and fourth columns together; both lead to the
  // chart.
  ClickRects[2] = {Rect.left + 2 * c, Rect.top, Rect.right, Rect.bottom};
  DividerShown[0] = true;
  // Divider k stands at the right end of column k, so these two appear only when another column
  // follows them.
  DividerShown[1] = Columns > 2;
  DividerShown[2] = Columns > 3;
  const float middle = static_cast<float>(Rect.top + Rect.bottom) / 2.0f - 1.0f;
  const float height = static_cast<float>(Height);
  for (int32_t k = 0; k < kDividerCount; ++k) {
    CTexturedSprite& divider = Dividers[k];
    const float x = static_cast<float>(Rect.left + (k + 1) * c);
    divider.Height = height;
    // Centred on the column boundary: with a width of 4, a boundary at x = 100 gives a divider
    // from 98 to 102.
    divider.PlaceVerts(x - kDividerWidth / 2.0f, middle - height / 2.0f, x + kDividerWidth / 2.0f,
                       middle + height / 2.0f);
    if (DividerShown[k]) divider.ClampTexelsToPixels();
  }
  GUI_WindowBase::Resize();
}

void GUI_FinanceSummary::MeasureCompactTexts() {
  const std::string* labels[2] = {&Labels[LABEL_INCOME], &Labels[LABEL_EXPENDITURE]};
  // The width starts at -1, which no laid-out box has, so the first call measures even if both
  // texts are empty.
  if (*labels[0] == measuredIncome_ && *labels[1] == measuredExpenditure_ &&
      Width == measuredWidth_)
    return;
  measuredIncome_ = *labels[0];
  measuredExpenditure_ = *labels[1];
  measuredWidth_ = Width;
  LibTextEngineUTF8* text = GetTextEngine();
  // Half the box less a margin at both sides: a width of 200 leaves 100 - 8 = 92.
  const float room = static_cast<float>(Width / 2) - 2.0f * kCompactMargin;
  const auto fits = [&](const std::string& label) {
    return static_cast<float>(text->GetStringLength(label.c_str(), LibTextEngine::ALIGN_CENTRE)) <=
           room;
  };
  // When no type fits both texts, the loop ends with the smallest one still set, and the fitting
  // and cropping below are measured in it.
  for (const char* font : kCompactFonts) {
    compactFont_ = font;
    text->SetCurrentFont(font);
    if (fits(*labels[0]) && fits(*labels[1])) break;
  }
  // Each text is judged alone, so a long sum can be cropped while its neighbour stays whole.
  for (int32_t k = 0; k < 2; ++k)
    compactTexts_[k] = fits(*labels[k])
                           ? *labels[k]
                           : text->GetCroppedToDots(static_cast<int32_t>(room), *labels[k],
                                                    LibTextEngine::ALIGN_CENTRE);
}

const std::string& GUI_FinanceSummary::BalanceLabel() const {
  return Labels[BSurplus ? LABEL_SURPLUS : LABEL_DEFICIT];
}

const std::string& GUI_FinanceSummary::DebtLabel() const {
  return Labels[BDebt ? LABEL_DEBT : LABEL_RESERVES];
}

void GUI_FinanceSummary::Draw() {
  if (!BVisible) return;
  if (MouseInside()) SetCursorClickable();
  for (int32_t k = 0; k < kDividerCount; ++k)
    if (DividerShown[k]) Dividers[k].Draw();
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  const float left = static_cast<float>(Rect.left);
  const float top = static_cast<float>(Rect.top);
  if (BCompact) {
    const float half = static_cast<float>(Width / 2);
    const float y = static_cast<float>(Rect.top + Rect.bottom) / 2.0f - kCompactRise;
    MeasureCompactTexts();
    // Set after measuring, because a measurement changes the current font and an unchanged box
    // returns early without setting any.
    text->SetCurrentFont(compactFont_);
    for (int32_t k = 0; k < 2; ++k)
      CompactTextRects[k] =
          text->AddQueueString(compactTexts_[k], left + k * half, y, GUI_Host::TextColourGrey, half,
                               LibTextEngine::ALIGN_CENTRE);
    text->ProcessTextQueue(-1);
    return;
  }
  const float c = static_cast<float>(Columns > 0 ? Width / Columns : Width);
  // Ordered to match the VALUE indices, since label k is drawn above Values[k]; the LABEL order
  // differs.
  const std::string* labels[4] = {&Labels[LABEL_INCOME], &Labels[LABEL_EXPENDITURE],
                                  &BalanceLabel(), &DebtLabel()};
  // Capped at the four entries both arrays hold; a larger count would read past their ends.
  const int32_t shown = Columns < 4 ? Columns : 4;
  host->SetFont(GUI_Host::FONT_BOLD12);
  for (int32_t k = 0; k < shown; ++k)
    text->AddQueueString(*labels[k], left + kColumnInset + k * c, top + kLabelTop,
                         GUI_Host::TextColourGrey, 0.0f, LibTextEngine::ALIGN_LEFT);
  // The labels are flushed before the font changes for the values.
  text->ProcessTextQueue(-1);
  host->SetFont(GUI_Host::FONT_BLACK14);
  for (int32_t k = 0; k < shown; ++k)
    text->AddQueueString(Values[k], left + kColumnInset + k * c, top + kValueTop,
                         GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  text->ProcessTextQueue(-1);
}

// Queued every frame, so that the tooltip fades once the mouse has gone.
void GUI_FinanceSummary::ProcessInput() {
  if (BVisible && !GetInput()->MouseTaken && MouseInside()) PTooltip->Ping(false);
  PTooltip->Draw();
  GUI_WindowBase::ProcessInput();
}

// Areas include their left edge but not their right: with areas starting at 0 and 100, x = 100
// belongs to the second. An x outside them all gives the chart.
int32_t GUI_FinanceSummary::TabAt(int32_t x) const {
  const int32_t tabs[kClickColumns] = {kIncomeTab, kExpensesTab, kChartTab};
  for (int32_t k = 0; k < kClickColumns; ++k) {
    const RECT& column = ClickRects[k];
    if (x >= column.left && x < column.right) return tabs[k];
  }
  return kChartTab;
}

bool GUI_FinanceSummary::CheckClick(float x, float y) {
  if (!BVisible || !GUI_BaseElement::PtInside(x, y)) return false;
  // A click on a box that is not allowed is still reported as handled, but makes no sound and
  // opens nothing.
  if (!GUI_GetFeatureManager()->IsButtonAllowed(kElementName)) return true;
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
  const int32_t tab = TabAt(static_cast<int32_t>(GetInput()->MouseX));
  GUI_Host::OpenWindow(GUI_Host::OPENER_FINANCE, 0, tab);
  return true;
}
