#include "GUI_PollsPolicies.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_Polls.h"
#include "GUI_PollsPopularity.h"
#include "GUI_ScreenKit.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "TextEngineUTF8.h"

#include <algorithm>

namespace {

constexpr GUI_Host::FONTS kTitleFont = GUI_Host::FONT_BLACK18;
constexpr GUI_Host::FONTS kBubbleFont = GUI_Host::FONT_MEDIUM12;

}  // namespace

bool SortPoliciesByPopularity(const GUI_PollsPopularity* a, const GUI_PollsPopularity* b) {
  return a->Popularity > b->Popularity;
}

// --- Layout -------------------------------------------------------------------------

int32_t GUI_PollsPolicies::ColumnsFor(bool wideLayout, int32_t windowWidth) {
  if (windowWidth >= kFiveColumnsFrom) return kMostColumns;
  return wideLayout ? kWideColumns : kNarrowColumns;
}

int32_t GUI_PollsPolicies::Columns() const { return ColumnsIn(Ancestor<GUI_Polls>()); }

int32_t GUI_PollsPolicies::ColumnsIn(const GUI_Polls* window) {
  if (!window) return kNarrowColumns;
  return ColumnsFor(window->BWideLayout, window->Width);
}

GUI_PollsPolicies::Arrangement GUI_PollsPolicies::ArrangementFor(const RECT& tab, int32_t columns,
                                                                 int32_t bubbles,
                                                                 int32_t scrollPos) {
  Arrangement a;
  columns = std::max(columns, 1);
  bubbles = std::max(bubbles, 0);
  a.totalRows = (bubbles + columns - 1) / columns;
  a.columnWidth = std::max(0, (tab.right - tab.left - kGridRoom) / columns);
  // A grid that lost rows (a cancelled policy) or grew taller while
  // scrolled down would show empty rows under its last bubbles while
  // earlier ones stay hidden: the position goes back as far as needed.
  int32_t rowsThatFit = 0;
  for (int32_t y = tab.top + kGridTop; y <= tab.bottom - kRowHeight; y += kRowHeight) ++rowsThatFit;
  a.position = std::clamp(scrollPos, 0, std::max(0, a.totalRows - rowsThatFit));
  const int32_t firstShown = columns * a.position;
  int32_t y = tab.top + kGridTop;
  int32_t column = 0;
  for (int32_t i = 0; i < bubbles; ++i) {
    if (i < firstShown || y > tab.bottom) continue;
    const int32_t left = tab.left + kGridLeft + column * a.columnWidth;
    a.bubbles.push_back({i, {left, y, left + a.columnWidth, y + kRowHeight}});
    if (column == 0 && y <= tab.bottom - kRowHeight) ++a.fittingRows;
    if (++column == columns) {
      column = 0;
      y += kRowHeight;
    }
  }
  a.maxScroll = std::max(0, a.totalRows - a.fittingRows);
  return a;
}

RECT GUI_PollsPolicies::BarFor(const RECT& tab) {
  return {tab.right - kBarLeft, tab.top + kBarTop, tab.right - kBarRight, tab.bottom - kBarBottom};
}

// --- The tab ------------------------------------------------------------------------

GUI_PollsPolicies::GUI_PollsPolicies() {
  BConsumesClicks = false;
  BTopOnClick = false;
  auto bar = std::make_unique<GUI_ScrollingWindow>(GUI_ScrollingWindow::VERTICAL);
  PScrollBar = bar.get();
  AddChild(bar.release());
  Title = GTranslation::GetString(kTitleKey);
}

GUI_PollsPolicies::~GUI_PollsPolicies() {
  // The bubbles on screen are children too: they leave before the tab
  // deletes them, so the base does not delete them a second time.
  DetachShown();
}

void GUI_PollsPolicies::Initialise() {
  Populate();
  Resize();
}

void GUI_PollsPolicies::Refresh() { Populate(); }

void GUI_PollsPolicies::Populate() {
  DetachShown();
  bubbles_.clear();
  PLastHovered = nullptr;
  if (const SIM_PolicyManager* manager = SIM_GetPolicyManager())
    for (SIM_Policy* policy : manager->GetPolicies())
      if (policy && policy->IsActive())
        bubbles_.push_back(std::make_unique<GUI_PollsPopularity>(policy));
  // Stable, so policies of equal popularity keep the manager's order.
  std::stable_sort(bubbles_.begin(), bubbles_.end(),
                   [](const std::unique_ptr<GUI_PollsPopularity>& a,
                      const std::unique_ptr<GUI_PollsPopularity>& b) {
                     return SortPoliciesByPopularity(a.get(), b.get());
                   });
  ArrangeIcons();
}

void GUI_PollsPolicies::DetachShown() {
  for (GUI_PollsPopularity* bubble : shown_) RemoveChild(bubble);
  shown_.clear();
}

void GUI_PollsPolicies::ArrangeIcons() {
  DetachShown();
  const int32_t position = PScrollBar ? PScrollBar->ScrollPos : 0;
  const Arrangement a =
      ArrangementFor(Rect, Columns(), static_cast<int32_t>(bubbles_.size()), position);
  for (const Placement& p : a.bubbles) {
    GUI_PollsPopularity* bubble = bubbles_[static_cast<size_t>(p.index)].get();
    AddChild(bubble);
    shown_.push_back(bubble);
    screenkit::Place(bubble, p.rect);
    // A bubble cut by the tab's foot answers the mouse only where it shows.
    bubble->SetClipRect(Rect);
    bubble->Initialise();
  }
  if (!PScrollBar) return;
  PScrollBar->Setup(static_cast<float>(a.totalRows), static_cast<float>(a.fittingRows));
  PScrollBar->SetMaxScrollPos(a.maxScroll);
  PScrollBar->ScrollPos = a.position;
}

void GUI_PollsPolicies::UpdateMouseover() {
  for (const GUI_PollsPopularity* bubble : shown_) {
    if (!bubble->MouseInside()) continue;
    if (bubble != PLastHovered) {
      PLastHovered = bubble;
      GUI_GetSounds()->PlayGUISound(SOUND_MOUSEOVER, kMouseOverVolume);
    }
    return;
  }
}

void GUI_PollsPolicies::Resize() {
  if (PScrollBar) {
    const RECT bar = BarFor(Rect);
    screenkit::Place(PScrollBar, bar);
  }
  // The bar marks itself changed, so the next Draw lays the grid out.
  GUI_WindowBase::Resize();
}

void GUI_PollsPolicies::Draw() {
  if (!BVisible) return;
  if (PScrollBar && PScrollBar->Changed) {
    ArrangeIcons();
    PScrollBar->Changed = false;
  }
  UpdateMouseover();
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  host->SetFont(kTitleFont);
  text->AddQueueString(Title, static_cast<float>(Rect.left + kTitleLeft),
                       static_cast<float>(Rect.top - kTitleRise), GUI_Host::TextColourDark, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  text->ProcessTextQueue(-1);
  host->SetFont(kBubbleFont);
  GEngine* engine = GEngine::GetEngine();
  engine->ClipViewport(Rect);
  DrawChildren();
  // The bubbles' texts are clipped with them: a bubble cut by the tab's
  // foot leaves no words under the frame.
  text->ProcessTextQueue(-1);
  engine->RestoreViewport();
}

void GUI_PollsPolicies::MouseWheelUp() {
  if (PScrollBar) PScrollBar->ScrollUp();
}

void GUI_PollsPolicies::MouseWheelDown() {
  if (PScrollBar) PScrollBar->ScrollDown();
}
