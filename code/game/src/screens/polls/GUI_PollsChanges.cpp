/*
 * Compares the game's inherited statistics with their present values in a scrolling grid of
 * strips. Populate builds one strip for each statistic it finds, and ArrangeIcons attaches only
 * those the scroll position brings into view. Draw calls ArrangeIcons again when the scroll bar
 * reports a change. Strips owns the objects, while Shown lists the ones that are children at the
 * moment, so a strip must leave the child list before it is deleted.
 */
#include "GUI_PollsChanges.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_PollsChangeStrip.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "SIM_Gameplay.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

#include <algorithm>

namespace {

// The scroll bar stands this far in from the right, below the description.
constexpr int32_t kBarLeft = 45;
constexpr int32_t kBarRight = 15;
constexpr int32_t kBarTop = 40;
constexpr int32_t kBarBottom = 10;
constexpr float kTextLeft = 20.0f;
constexpr float kTitleTop = -10.0f;
constexpr float kDescriptionTop = 30.0f;

// A missing translation becomes an empty string, since a std::string must not be built from a null
// pointer.
std::string Translated(const char* key) {
  const char* text = GTranslation::GetString(key);
  return text ? std::string(text) : std::string();
}

// Whole rows of strips that fit in the panel's height from the grid's top.
int32_t RoomFor(const RECT& r) {
  // In a panel 677 high the first row starts at 60 and the last possible one at 582, so (582 - 60)
  // / 95 + 1 gives 6 whole rows.
  const int32_t first = r.top + GUI_PollsChanges::kGridTop;
  const int32_t last = r.bottom - GUI_PollsChanges::kStripHeight;
  return last < first ? 0 : (last - first) / GUI_PollsChanges::kStripHeight + 1;
}

}  // namespace

// The polls window's frame widths of 1024, 1240 and 1500 give three, four and five columns.
int32_t GUI_PollsChanges::ColumnsFor(int32_t width) {
  if (width >= kFiveColumns) return 5;
  if (width >= kFourColumns) return 4;
  return 3;
}

GUI_PollsChanges::GUI_PollsChanges()
    : Title(Translated(kTitleKey)), Description(Translated(kDescriptionKey)) {
  PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
  AddChild(PScrollBar);
}

GUI_PollsChanges::~GUI_PollsChanges() { ClearStrips(); }

// The hover pointer is reset as well, because a new strip could be allocated at an old strip's
// address and would then be taken for the one already hovered.
void GUI_PollsChanges::ClearStrips() {
  for (GUI_PollsChangeStrip* strip : Shown) RemoveChild(strip);
  Shown.clear();
  for (GUI_PollsChangeStrip* strip : Strips) delete strip;
  Strips.clear();
  PLastHovered = nullptr;
}

void GUI_PollsChanges::Initialise() {
  Populate();
  Resize();
}

void GUI_PollsChanges::Refresh() {
  Populate();
  if (PScrollBar) PScrollBar->SetScrollPos(0);
}

// Without a game or a statistics manager the grid ends up empty, but it is still arranged so that
// the bar's range matches.
void GUI_PollsChanges::Populate() {
  ClearStrips();
  const SIM_Gameplay* gameplay = SIM_GetGameplay();
  const SIM_SimValueManager* statistics = SIM_GetSimValueManager();
  if (gameplay && statistics) {
    for (const SIM_Gameplay::InheritedValue& inherited : gameplay->GetInheritedValues()) {
      SIM_SimValue* statistic = statistics->GetSimValue(inherited.name);
      TalmericAssert(statistic != nullptr, __FILE__, __LINE__, "psimvalue");
      if (!statistic) continue;
      Strips.push_back(new GUI_PollsChangeStrip(statistic, inherited.value));
    }
  }
  ArrangeIcons();
}

void GUI_PollsChanges::ArrangeIcons() {
  for (GUI_PollsChangeStrip* strip : Shown) RemoveChild(strip);
  Shown.clear();
  const int32_t width = Rect.right - Rect.left;
  Columns = ColumnsFor(width);
  const int32_t count = static_cast<int32_t>(Strips.size());
  // Rounds up so that a part-filled row counts: 40 strips in 3 columns make 42 / 3 = 14 rows.
  const int32_t totalRows = (count + Columns - 1) / Columns;
  // A panel grown taller would leave a position past the end showing
  // fewer rows than it could: the position comes back to the last full one.
  if (PScrollBar) {
    // With 14 rows and room for 6, the furthest position is 8. Row 8 is then the top one, and
    // first becomes 3 * 8 = 24.
    const int32_t last = std::max(0, totalRows - RoomFor(Rect));
    if (PScrollBar->ScrollPos > last) PScrollBar->ScrollPos = last;
    if (PScrollBar->ScrollPos < 0) PScrollBar->ScrollPos = 0;
  }
  const int32_t first = Columns * (PScrollBar ? PScrollBar->ScrollPos : 0);
  const int32_t w = std::max(0, (width - kGridRoom) / Columns);
  int32_t y = Rect.top + kGridTop;
  int32_t column = 0;
  FittingRows = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (i < first || y > Rect.bottom) continue;
    GUI_PollsChangeStrip* strip = Strips[static_cast<size_t>(i)];
    AddChild(strip);
    Shown.push_back(strip);
    const int32_t left = Rect.left + kGridLeft + column * w;
    strip->SetPosition(static_cast<float>(left), static_cast<float>(y),
                       static_cast<float>(left + w), static_cast<float>(y + kStripHeight));
    // Counted once a row, and only when the whole row fits. In a panel 677 high a seventh row
    // starting at 630 is still laid out but not counted, so the bar's maximum is 14 - 6 = 8, the
    // same limit as above.
    if (column == 0 && y <= Rect.bottom - kStripHeight) ++FittingRows;
    // Reads the rectangle just set, so it has to come after SetPosition.
    strip->Initialise();
    if (++column == Columns) {
      column = 0;
      y += kStripHeight;
    }
  }
  if (PScrollBar) {
    PScrollBar->Setup(static_cast<float>(totalRows), static_cast<float>(FittingRows));
    PScrollBar->SetMaxScrollPos(totalRows - FittingRows);
    // A bar with nothing to scroll would only be clutter.
    PScrollBar->BVisible = PScrollBar->MaxScrollPos > 0;
  }
}

// The last strip is remembered while the pointer is over none, so coming back to the same strip
// makes no sound.
void GUI_PollsChanges::UpdateMouseover() {
  for (const GUI_PollsChangeStrip* strip : Shown) {
    if (!strip->MouseInside()) continue;
    if (strip != PLastHovered) {
      PLastHovered = strip;
      GUI_GetSounds()->PlayGUISound(SOUND_MOUSEOVER, kMouseOverVolume);
    }
    return;
  }
}

void GUI_PollsChanges::Resize() {
  if (PScrollBar)
    PScrollBar->SetPosition(
        static_cast<float>(Rect.right - kBarLeft), static_cast<float>(Rect.top + kBarTop),
        static_cast<float>(Rect.right - kBarRight), static_cast<float>(Rect.bottom - kBarBottom));
  GUI_WindowBase::Resize();
}

void GUI_PollsChanges::Draw() {
  if (!BVisible) return;
  if (PScrollBar && PScrollBar->Changed) {
    ArrangeIcons();
    // Cleared after the layout, so a flag raised by the layout's own calls on the bar does not
    // cause another pass.
    PScrollBar->Changed = false;
  }
  UpdateMouseover();
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  const float left = static_cast<float>(Rect.left) + kTextLeft;
  host->SetFont(GUI_Host::FONT_BLACK18);
  text->AddQueueString(Title, left, static_cast<float>(Rect.top) + kTitleTop,
                       GUI_Host::TextColourDark, 0.0f, LibTextEngine::ALIGN_LEFT);
  text->ProcessTextQueue(-1);
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  text->AddQueueString(Description, left, static_cast<float>(Rect.top) + kDescriptionTop,
                       GUI_Host::TextColourDark, 0.0f, LibTextEngine::ALIGN_LEFT);
  text->ProcessTextQueue(-1);
  GEngine* engine = GEngine::GetEngine();
  // The title sits 10 pixels above the panel's top, so it is flushed before the clip is set; the
  // clip then cuts a partly fitting bottom row.
  engine->ClipViewport(Rect);
  DrawChildren();
  engine->RestoreViewport();
  text->ProcessTextQueue(-1);
}

void GUI_PollsChanges::MouseWheelUp() {
  // Every tab's panel exists at once, so the visibility test keeps the wheel from scrolling a
  // hidden grid.
  if (BVisible && PScrollBar) PScrollBar->ScrollUp();
}

void GUI_PollsChanges::MouseWheelDown() {
  if (BVisible && PScrollBar) PScrollBar->ScrollDown();
}
