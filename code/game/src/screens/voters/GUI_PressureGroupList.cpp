/*
 * Shows pressure groups as rows in a scrolling list. A row copies what it needs from its group and
 * the current mission when it is constructed, works out its pixel positions in Resize and draws
 * from those stored values. The list owns the rows in rows_; ArrangeIcons makes those that fit at
 * the scroll position children of the window and notes them in shown_. A scroll reaches the rows
 * through the bar's Changed flag, which the next Draw picks up.
 */
#include "GUI_PressureGroupList.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "GUI_ScrollingWindow.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_SimulationConfig.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// An extremist group's members stand for this many times more people than
// a protest group's: the simulation samples its few radicals coarsely.
const SIM_Tuning kExtremistScalar(GUI_PressureGroup::kScalarKey);

// The rows' text, as the window's headings.
constexpr GUI_Host::FONTS kRowFont = GUI_Host::FONT_MEDIUM12;
// Room kept between the name and the arrow.
constexpr int32_t kNameArrowGap = 6;

// A product held to what a count of people can be: undefined or negative
// gives 0, past the 64-bit range its end.
int64_t Truncated(double people) {
  // Written as a negated comparison because a comparison with NaN is false, so NaN lands here
  // along with zero and negatives.
  if (!(people > 0.0)) return 0;
  // 9.0e18 lies just below the int64_t maximum of about 9.22e18, so the casts stay defined;
  // infinity is caught by the same test.
  constexpr double kLargest = 9.0e18;
  if (people >= kLargest) return static_cast<int64_t>(kLargest);
  return static_cast<int64_t>(std::trunc(people));
}

// The longest run of the text's first characters that the rows' font fits
// in the width: whole characters only, so a cut name stays UTF-8.
std::string CroppedToWidth(const std::string& text, int32_t width) {
  LibTextEngineUTF8* engine = GetTextEngine();
  if (!engine || text.empty() || engine->GetStringLength(text.c_str()) <= width) return text;
  size_t fits = 0;
  size_t low = 1;
  size_t high = Utf8Length(text);
  // Binary search on the character count: fits is the longest prefix known to fit, and low to high
  // is still untested. With 10 characters of which 6 fit, it tries 5, 8, 6 and 7 and ends with
  // fits at 6. It relies on a longer prefix not measuring narrower. As middle is at least 1, high
  // cannot wrap below 0.
  while (low <= high) {
    const size_t middle = (low + high) / 2;
    const std::string head = text.substr(0, Utf8PrefixBytes(text, middle));
    if (engine->GetStringLength(head.c_str()) <= width) {
      fits = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return text.substr(0, Utf8PrefixBytes(text, fits));
}

float CurrentPopulation() {
  const SIM_MissionManager* missions = SIM_GetMissions();
  const SIM_Mission* mission = missions ? missions->GetCurrentOrNull() : nullptr;
  return mission ? mission->GetPopulation() : 0.0f;
}

}  // namespace

// --- A row ----------------------------------------------------------------------

GUI_PressureGroup::Look GUI_PressureGroup::LookFor(int32_t kind, float threat, int32_t trend) {
  const bool extremist = kind == SIM_PressureGroupBase::KIND_EXTREMIST;
  Look look;
  look.threatTexture = extremist ? kExtremistTexture : kProtestTexture;
  look.mark = extremist;
  look.arrow = trend == SIM_PressureGroupBase::TREND_GREW   ? kArrowUp
               : trend == SIM_PressureGroupBase::TREND_FELL ? kArrowDown
                                                            : kArrowBoth;
  look.threat = Clamp01(threat);
  return look;
}

// Measures the bar from the right edge and the other pieces from the left. For a protest row from
// x 0 to 900, the background runs from 530 to 900 and a threat of 0.5 fills it to 715. The arrow
// is centred on 365, so the name has 355 - 6 - 20 = 329 pixels and the membership starts at 385.
// An extremist's name starts at 54, after the mark, and has 295.
GUI_PressureGroup::Geometry GUI_PressureGroup::GeometryFor(const RECT& row, float threat,
                                                           bool extremist) {
  Geometry g = {};
  const int32_t width = row.right - row.left;
  const int32_t barWidth = std::max(0, width - kBarRoom);
  const int32_t barLeft = row.right - barWidth;
  g.background = {barLeft, row.top, row.right, row.bottom};
  const int32_t shown = static_cast<int32_t>(static_cast<float>(barWidth) * Clamp01(threat));
  g.bar = {barLeft, row.top, barLeft + shown, row.bottom};
  g.arrowX = static_cast<float>(row.left + kArrowX);
  g.arrowY = static_cast<float>(row.top + kArrowY);
  g.markX = static_cast<float>(row.left + kMarkLeft) + kMarkSize / 2.0f;
  g.markY = static_cast<float>(row.top + row.bottom) / 2.0f;
  g.nameX = extremist ? static_cast<int32_t>(g.markX + kMarkSize / 2.0f) + kNameGap
                      : row.left + kNameLeft;
  const int32_t arrowLeft = static_cast<int32_t>(g.arrowX - kArrowSize / 2.0f);
  g.nameRoom = std::max(0, arrowLeft - kNameArrowGap - g.nameX);
  g.membershipX = static_cast<int32_t>(g.arrowX + kArrowSize / 2.0f) + kNameGap;
  return g;
}

// Works in double because a float holds whole numbers exactly only up to 2^24. The order of
// truncation matters: 3 members at a population of 0.5 with a scalar of 2 give 1, then 2, where
// truncating once at the end would give 3.
int64_t GUI_PressureGroup::HeadCount(int32_t members, float population, bool extremist,
                                     float scalar) {
  int64_t people = Truncated(static_cast<double>(members) * static_cast<double>(population));
  if (extremist) people = Truncated(static_cast<double>(people) * static_cast<double>(scalar));
  return people;
}

std::string GUI_PressureGroup::MembershipText(int32_t members, float population, bool extremist,
                                              float scalar) {
  if (members <= 0) return GTranslation::GetString(kMinimalKey);
  return NumToDelimitedChar(HeadCount(members, population, extremist, scalar));
}

// Takes a snapshot, so later changes to the group or the population show only in a newly built
// row. The group must not be null, which Populate ensures by skipping null entries.
GUI_PressureGroup::GUI_PressureGroup(SIM_PressureGroupBase* group) : PGroup(group) {
  BClaimsMouse = false;
  BConsumesClicks = false;
  BTopOnClick = false;
  const Look look = LookFor(group->GetKind(), group->GetThreat(), group->GetTrend());
  Threat = look.threat;
  BExtremist = look.mark;
  ThreatBackground.SetTexture(look.threatTexture);
  ThreatBackground.SetVertexColor(kBackgroundTint);
  ThreatBar.SetTexture(look.threatTexture);
  // The texture is cut at the same share as the bar's width, so a low threat shows the left part
  // of the picture instead of a squeezed whole.
  ThreatBar.SetUV(0.0f, 0.0f, Threat, 1.0f);
  TrendArrow.SetTexture(look.arrow);
  TrendArrow.Width = kArrowSize;
  TrendArrow.Height = kArrowSize;
  if (BExtremist) {
    ExtremistMark.SetTexture(kMarkTexture);
    ExtremistMark.SetVertexColor(kMarkTint);
    ExtremistMark.Width = kMarkSize;
    ExtremistMark.Height = kMarkSize;
  }
  Membership = MembershipText(group->GetMembership(), CurrentPopulation(), BExtremist,
                              kExtremistScalar.Get());
  Name = group->GetGUIName();
  ShownName = Name;
}

GUI_PressureGroup::~GUI_PressureGroup() = default;

void GUI_PressureGroup::Resize() {
  Places = GeometryFor(Rect, Threat, BExtremist);
  const RECT& b = Places.background;
  ThreatBackground.PlaceVerts(static_cast<float>(b.left), static_cast<float>(b.top),
                              static_cast<float>(b.right), static_cast<float>(b.bottom));
  const RECT& t = Places.bar;
  ThreatBar.PlaceVerts(static_cast<float>(t.left), static_cast<float>(t.top),
                       static_cast<float>(t.right), static_cast<float>(t.bottom));
  TrendArrow.PlaceLocal(Places.arrowX, Places.arrowY);
  if (BExtremist) ExtremistMark.PlaceLocal(Places.markX, Places.markY);
  // Cut by whole characters to the room before the arrow, in the rows' font.
  GUI_GetHost()->SetFont(kRowFont);
  // Cuts from Name, not from the previous ShownName, so a row that widens gets its lost characters
  // back.
  ShownName = CroppedToWidth(Name, Places.nameRoom);
  GUI_WindowBase::Resize();
}

// Only queues its text; the list sets the font beforehand and flushes the queue after the last
// row.
void GUI_PressureGroup::Draw() {
  if (!BVisible) return;
  GEngine::GetEngine()->FillRect(&Rect, kRowColour);
  if (BExtremist) ExtremistMark.Draw();
  ThreatBackground.Draw();
  if (Places.bar.right > Places.bar.left) ThreatBar.Draw();
  TrendArrow.Draw();
  LibTextEngineUTF8* text = GetTextEngine();
  const float y = static_cast<float>(Rect.top - kTextRise);
  text->AddQueueString(Membership, static_cast<float>(Places.membershipX), y,
                       GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  text->AddQueueString(ShownName, static_cast<float>(Places.nameX), y, GUI_Host::TextColourBlack,
                       0.0f, LibTextEngine::ALIGN_LEFT);
}

// --- The list -------------------------------------------------------------------

GUI_PressureGroupList::Arrangement GUI_PressureGroupList::ArrangementFor(const RECT& list,
                                                                         int32_t rows,
                                                                         int32_t scrollPos) {
  Arrangement a;
  int32_t y = list.top;
  for (int32_t i = 0; i < rows; ++i) {
    // Rows before the scroll position are skipped without moving y, so the first shown row sits at
    // the list's top.
    if (i < scrollPos || y > list.bottom) continue;
    a.rows.push_back(
        {i, {list.left + kRowLeft, y + kRowTop, list.right - kRowRight, y + kRowBottom}});
    // A row counts as whole when its full pitch fits. With top 0, bottom 110, 10 rows and scroll
    // position 3, rows 3 to 7 are placed at y 0 to 100, but only the four up to y 75 are whole
    // (the limit is 110 - 25 = 85), which makes maxScroll 6.
    if (y <= list.bottom - kRowPitch) ++a.whole;
    y += kRowPitch;
  }
  a.maxScroll = std::max(0, rows - a.whole);
  a.bar = {list.right - kBarLeft, list.top, list.right - kBarRight, list.bottom};
  return a;
}

GUI_PressureGroupList::GUI_PressureGroupList() {
  BConsumesClicks = false;
  BTopOnClick = false;
}

GUI_PressureGroupList::~GUI_PressureGroupList() {
  // The rows on screen are children too: they leave before the list
  // deletes them, so the base does not delete them a second time.
  DetachShown();
}

void GUI_PressureGroupList::Initialise() {
  auto bar = std::make_unique<GUI_ScrollingWindow>(GUI_ScrollingWindow::VERTICAL);
  PScrollBar = bar.get();
  AddChild(bar.release());
  Populate();
}

void GUI_PressureGroupList::Populate() {
  std::vector<SIM_PressureGroupBase*> groups;
  if (const SIM_PressureGroupManager* manager = SIM_GetPressureGroups())
    for (const auto& group : manager->GetGroups()) groups.push_back(group.get());
  Populate(groups);
}

void GUI_PressureGroupList::Populate(const std::vector<SIM_PressureGroupBase*>& groups) {
  // The old rows leave the children before rows_ frees them; the other way round, shown_ and the
  // base window would hold dangling pointers.
  DetachShown();
  rows_.clear();
  for (SIM_PressureGroupBase* group : groups)
    if (group) rows_.push_back(std::make_unique<GUI_PressureGroup>(group));
  if (PScrollBar) {
    PScrollBar->SetScrollPos(0);
    PScrollBar->Changed = false;
  }
  ArrangeIcons();
}

void GUI_PressureGroupList::DetachShown() {
  for (GUI_PressureGroup* row : shown_) RemoveChild(row);
  shown_.clear();
}

// Starts by detaching the shown rows, so repeated calls do not add a row twice. Each row gets its
// rectangle before its Resize, which computes the row's geometry from Rect.
void GUI_PressureGroupList::ArrangeIcons() {
  DetachShown();
  const int32_t position = PScrollBar ? PScrollBar->ScrollPos : 0;
  const Arrangement a = ArrangementFor(Rect, static_cast<int32_t>(rows_.size()), position);
  for (const Placement& p : a.rows) {
    GUI_PressureGroup* row = rows_[static_cast<size_t>(p.index)].get();
    screenkit::Place(row, p.rect);
    row->Resize();
    AddChild(row);
    shown_.push_back(row);
  }
  WholeRows = a.whole;
  if (!PScrollBar) return;
  const int32_t total = static_cast<int32_t>(rows_.size());
  PScrollBar->Setup(static_cast<float>(total), static_cast<float>(a.whole));
  PScrollBar->SetMaxScrollPos(a.maxScroll);
  screenkit::Place(PScrollBar, a.bar);
  PScrollBar->Resize();
  // A list that shows every row has nothing to scroll.
  PScrollBar->BVisible = a.maxScroll > 0;
}

void GUI_PressureGroupList::Resize() {
  GUI_WindowBase::Resize();
  ArrangeIcons();
}

void GUI_PressureGroupList::Draw() {
  if (!BVisible) return;
  if (PScrollBar && PScrollBar->Changed) {
    PScrollBar->Changed = false;
    ArrangeIcons();
  }
  GUI_GetHost()->SetFont(kRowFont);
  GEngine* engine = GEngine::GetEngine();
  engine->ClipViewport(Rect);
  for (GUI_PressureGroup* row : shown_) row->Draw();
  // Flushed while the clip is still set, so the text of a partly shown last row is cut at the
  // list's edge like its shapes.
  GetTextEngine()->ProcessTextQueue(-1);
  engine->RestoreViewport();
  if (PScrollBar && PScrollBar->BVisible) PScrollBar->Draw();
}

void GUI_PressureGroupList::MouseWheelUp() {
  if (PScrollBar && PScrollBar->BVisible && MouseInside()) PScrollBar->ScrollUp();
}

void GUI_PressureGroupList::MouseWheelDown() {
  if (PScrollBar && PScrollBar->BVisible && MouseInside()) PScrollBar->ScrollDown();
}
