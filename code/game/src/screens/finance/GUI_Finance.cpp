/*
 * Runs the full-screen finance window, a centred panel with three tabs of which one shows at a
 * time. All tabs are built up front and share one content rectangle; switching only changes
 * visibility and the toggled button. Tab buttons and the finance opener both go through SetTab,
 * which checks the value before ShowTab uses it as an index. Places are worked out by LayoutFor
 * from the screen size alone, and Resize applies them.
 */
#include "GUI_Finance.h"

#include "GEngine.h"
#include "GUI_ButtonTypes.h"
#include "GUI_FinanceChart.h"
#include "GUI_FinanceTabs.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "TextEngineUTF8.h"

#include <memory>

namespace {

const char kCloseName[] = "FINANCE_CLOSE";
// Used for the button's left edge and again for its bottom, which with kCloseInset makes a square
// of 74 - 10 = 64 px.
constexpr int32_t kCloseLeft = 74;
constexpr int32_t kCloseInset = 10;
constexpr int32_t kContentTop = 50;
constexpr int32_t kTabsLeft = 20;
// Of this, 20 px lie left of the tabs and 94 right of them, which keeps them 20 px clear of the
// close button.
constexpr int32_t kTabsRoom = 114;
constexpr int32_t kTabsTop = 15;
constexpr int32_t kTabsBottom = 45;
const char kBackgroundTexture[] = "window_background.dds";
constexpr float kBackgroundCorner = 32.0f;
// The index is also the value each button passes to SetTab, so the order must match the TAB_
// constants.
const char* const kTabKeys[GUI_Finance::kTabs] = {"FINANCE_EXPENSES_TAB", "FINANCE_INCOME_TAB",
                                                  "FINANCE_CHART_TAB"};

}  // namespace

GUI_Finance::Layout GUI_Finance::LayoutFor(int32_t width, int32_t height) {
  Layout l;
  l.wide = width >= kWideFrom;
  const int32_t half = l.wide ? kWideHalfWidth : kNarrowHalfWidth;
  l.panel = {width / 2 - half, height / 2 - kHalfHeight, width / 2 + half,
             height / 2 + kHalfHeight};
  const RECT& p = l.panel;
  l.closeButton = {p.right - kCloseLeft, p.top + kCloseInset, p.right - kCloseInset,
                   p.top + kCloseLeft};
  l.content = {p.left, p.top + kContentTop, p.right, p.bottom};
  // Whole pixels per tab, the remainder staying free on the right: a panel 914 wide gives 800 / 3
  // = 266, and the tabs end at 818 of 820.
  const int32_t m = (p.right - p.left - kTabsRoom) / kTabs;
  for (int32_t k = 0; k < kTabs; ++k)
    l.tabs[k] = {p.left + kTabsLeft + k * m, p.top + kTabsTop, p.left + kTabsLeft + (k + 1) * m,
                 p.top + kTabsBottom};
  return l;
}

GUI_FinanceChart* GUI_Finance::MakeChartTab(const RECT& content) {
  auto* chart = new GUI_FinanceChart();
  chart->Initialise(content);
  return chart;
}

void GUI_Finance::Create() { screenkit::OpenFullScreen<GUI_Finance>(); }

void GUI_Finance::Close(uintptr_t /*value*/) { screenkit::CloseFullScreen<GUI_Finance>(); }

void GUI_Finance::SetTab(uintptr_t tab) {
  if (!PTheWindow) return;
  // The range is tested before the cast, so a large value cannot wrap into a valid tab; it falls
  // back to expenses.
  PTheWindow->ShowTab(tab < kTabs ? static_cast<uint32_t>(tab) : TAB_EXPENSES);
}

GUI_Finance::GUI_Finance() : GUI_SingleInstance(this) {
  BWide = false;
  GEngine* engine = GEngine::GetEngine();
  screenkit::ShowFullScreen(this);

  PCloseButton = screenkit::AddCloseCross(this, Close, 0, kCloseName);

  PExpenses = new GUI_ExpensesTab();
  PExpenses->Initialise();
  PExpenses->Populate();
  AddChild(PExpenses);
  PIncome = new GUI_IncomeTab();
  PIncome->Initialise();
  PIncome->Populate();
  AddChild(PIncome);
  PIncome->BVisible = false;
  // The chart takes its rectangle when it is made, so the layout is needed here, ahead of Resize.
  Places = LayoutFor(engine->GetWidth(), engine->GetHeight());
  PChart = MakeChartTab(Places.content);
  AddChild(PChart);
  PChart->BVisible = false;

  for (int32_t k = 0; k < kTabs; ++k) {
    PTabButtons[k] = new GUI_ButtonText(kTabKeys[k], SetTab, static_cast<uintptr_t>(k));
    AddButton(PTabButtons[k]);
  }
  // Only marks the button; Activate is first called when the opener runs SetTab after Create.
  PTabButtons[TAB_EXPENSES]->Toggled = true;

  frame_.AddShadow();
  frame_.SetTexture(kBackgroundTexture);
  // Comes last because it places the tabs, buttons and frame made above.
  Resize();
}

GUI_Finance::~GUI_Finance() {
  screenkit::TransitionUnlessRunning();
  Leave();
}

// Indexes PTabButtons unchecked, so tab must be below kTabs.
void GUI_Finance::ShowTab(uint32_t tab) {
  Tab = tab;
  for (GUI_ButtonText* button : PTabButtons) button->Toggled = false;
  PExpenses->BVisible = tab == TAB_EXPENSES;
  PIncome->BVisible = tab == TAB_INCOME;
  PChart->BVisible = tab == TAB_CHART;
  if (tab == TAB_EXPENSES) PExpenses->Activate();
  if (tab == TAB_INCOME) PIncome->Activate();
  PTabButtons[tab]->Toggled = true;
}

void GUI_Finance::OnGameChanged(uint32_t what) {
  if (what & GUI_Host::CHANGE_POLICIES) Refresh();
}

void GUI_Finance::Refresh() {
  // Hidden tabs are refreshed too, as ShowTab does not call Refresh when it reveals one.
  PExpenses->Refresh();
  PIncome->Refresh();
  if (PChart) PChart->Refresh();
}

void GUI_Finance::Resize() {
  GEngine* engine = GEngine::GetEngine();
  const int32_t width = engine->GetWidth();
  const int32_t height = engine->GetHeight();
  // The window covers the whole screen; only the frame and its contents keep to the centred panel.
  SetPosition(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  Places = LayoutFor(width, height);
  BWide = Places.wide;
  screenkit::Place(PCloseButton, Places.closeButton);
  if (PCloseButton) PCloseButton->PlaceSprite();
  screenkit::Place(PExpenses, Places.content);
  screenkit::Place(PIncome, Places.content);
  screenkit::Place(PChart, Places.content);
  for (int32_t k = 0; k < kTabs; ++k) screenkit::Place(PTabButtons[k], Places.tabs[k]);
  frame_.SetPosition(Places.panel, kBackgroundCorner, true);
  GUI_WindowBase::Resize();
}

void GUI_Finance::Draw() {
  if (!BVisible) return;
  // Painted from back to front, with the queued text processed last so that it lies over the
  // panel.
  GUI_GetGameBackground()->Draw();
  frame_.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  DrawButtons();
  GetTextEngine()->ProcessTextQueue(-1);
}
