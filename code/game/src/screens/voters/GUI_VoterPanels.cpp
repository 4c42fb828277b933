/*
 * Turns the simulation's ministers, pressure groups and donors into child widgets of three panels
 * and keeps them laid out. In the minister and donor panels, Initialise filters the model's
 * entries by sympathy with the group and Resize centres the survivors as squares along the bottom
 * edge. The pressure-group panel keeps a strip for each match in Rows, but only those that fit
 * from the current scroll position are attached as children, and ArrangeIcons rebuilds that
 * selection. Each panel needs its rectangle before its layout means anything. Panel drawing goes
 * in one order: fill, queued title, children, then the text queue.
 */
#include "GUI_VoterPanels.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Tooltip.h"
#include "SIM_Fundraising.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_VoterType.h"
#include "TextEngineUTF8.h"

#include <algorithm>
#include <cmath>

namespace {

// Passed as the tab argument when a donor card opens the campaign window, so it has to follow that
// window's tab numbering.
constexpr int32_t kFundraisingTab = 3;
const char kProtestTexture[] = "lowthreat.bmp";
const char kThreatTexture[] = "threat.bmp";
const char kExtremistTexture[] = "extremist.dds";
constexpr int32_t kBarRoom = 30;
constexpr int32_t kNameGap = 10;
constexpr float kNameRise = 3.0f;
constexpr float kIntelTitleX = 40.0f;
constexpr int32_t kRowLeft = 10;
constexpr int32_t kRowRightRoom = 25;
constexpr int32_t kBarLeft = 15;
constexpr int32_t kBarRight = 5;
constexpr int32_t kBarTop = 20;

// The right and bottom edges are excluded, so a point on the border between two adjoining squares
// belongs to one of them only.
bool Inside(const RECT& r, float x, float y) {
  return x >= static_cast<float>(r.left) && x < static_cast<float>(r.right) &&
         y >= static_cast<float>(r.top) && y < static_cast<float>(r.bottom);
}

// The title centred over the panel's top edge, in black.
void DrawTitle(const RECT& panel, const std::string& title) {
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  GetTextEngine()->AddQueueString(title, static_cast<float>(panel.left),
                                  static_cast<float>(panel.top), GUI_Host::TextColourBlack,
                                  static_cast<float>(panel.right - panel.left),
                                  LibTextEngine::ALIGN_CENTRE);
}

}  // namespace

// Two squares in a panel from x 0 to 300 and 105 high: the side is 105 - 25 = 80, the first x is
// 150 - 80 = 70, and the squares run 70 to 150 and 150 to 230.
std::vector<RECT> voterpanels::SquaresAlongBottom(const RECT& panel, int32_t n) {
  std::vector<RECT> squares;
  const int32_t side = (panel.bottom - panel.top) - kTitleRoom;
  // A panel no taller than the title's room yields no squares even when n is positive, so callers
  // must check the result's size before indexing.
  if (n <= 0 || side <= 0) return squares;
  int32_t x = (panel.left + panel.right) / 2 - n * side / 2;
  for (int32_t k = 0; k < n; ++k, x += side)
    squares.push_back({x, panel.bottom - side, x + side, panel.bottom});
  return squares;
}

// --- Ministers -------------------------------------------------------------------------

GUI_VoterMinisters::GUI_VoterMinisters(SIM_VoterType* group) : PGroup(group) {}

GUI_VoterMinisters::~GUI_VoterMinisters() = default;

// Call once: the widgets are appended to Widgets, and nothing here empties it first.
void GUI_VoterMinisters::Initialise() {
  for (const std::unique_ptr<SIM_Minister>& minister : SIM_GetMinisters()->GetMinisters()) {
    if (!minister || !minister->GetCurrentJob() || !minister->Sympathises(PGroup)) continue;
    // Without the cabinet's screens no widget is made and the portrait's
    // square stays empty.
    GUI_WindowBase* widget = GUI_Host::OpenWindow(
        GUI_Host::OPENER_MINISTERWIDGET, reinterpret_cast<uintptr_t>(minister.get()), 0, this);
    // The opener is given this panel as parent and may already have attached the widget; the test
    // keeps it from being added twice.
    if (widget && widget->PParent != this) AddChild(widget);
    Widgets.push_back(widget);
  }
  // The squares depend on the final count, so the layout waits until the loop is done.
  Resize();
  Title = GTranslation::GetString("VOTER_SYMPATHETIC_MINISTER");
}

void GUI_VoterMinisters::Resize() {
  Squares = voterpanels::SquaresAlongBottom(Rect, static_cast<int32_t>(Widgets.size()));
  // Squares is shorter than Widgets when the panel is too low for any square, hence the second
  // bound.
  for (size_t k = 0; k < Widgets.size() && k < Squares.size(); ++k)
    screenkit::Place(Widgets[k], Squares[k]);
  GUI_WindowBase::Resize();
}

void GUI_VoterMinisters::Draw() {
  if (!BVisible) return;
  GEngine::GetEngine()->FillRect(&Rect, voterpanels::kPanelFill);
  DrawTitle(Rect, Title);
  DrawChildren();
  GetTextEngine()->ProcessTextQueue(-1);
}

// --- A pressure group's row ------------------------------------------------------------

GUI_VoterIntelStrip::Layout GUI_VoterIntelStrip::LayoutFor(const RECT& row, float threat) {
  // For a row 300 wide and 20 high with threat 0.25, the bar takes 150 - 30 = 120 and the name 300
  // - 10 - 20 - 120 = 150. The threat part is 30 wide and centred at right - 105, so it starts at
  // right - 120, the bar's own left edge.
  Layout l;
  const float w = static_cast<float>(row.right - row.left);
  const float h = static_cast<float>(row.bottom - row.top);
  l.barWidth = w * 0.5f - kBarRoom;
  l.nameWidth = (w - kNameGap - h) - l.barWidth;
  // A threat past either end fills the bar or leaves it empty; not a number
  // leaves it empty too.
  l.threat = threat > 0.0f ? std::min(threat, 1.0f) : 0.0f;
  l.barCentreX = static_cast<float>(row.right) - l.barWidth / 2.0f;
  l.barCentreY = static_cast<float>(row.top + row.bottom) / 2.0f;
  l.barHeight = h - 4.0f;
  l.threatWidth = l.barWidth * l.threat;
  l.threatCentreX = static_cast<float>(row.right) - l.barWidth + l.threatWidth / 2.0f;
  l.iconSize = h;
  l.iconX = static_cast<float>(row.left) + h / 2.0f;
  return l;
}

// Every kind but protest gets the threat texture, extremists included; those are told apart by the
// extra icon.
const char* GUI_VoterIntelStrip::TextureFor(int32_t kind) {
  return kind == SIM_PressureGroupBase::KIND_PROTEST ? kProtestTexture : kThreatTexture;
}

GUI_VoterIntelStrip::GUI_VoterIntelStrip(SIM_PressureGroupBase* group) : PGroup(group) {}

GUI_VoterIntelStrip::~GUI_VoterIntelStrip() = default;

// Runs again each time ArrangeIcons places the row, after the rectangle is set, so the threat
// level and name are also read afresh then.
void GUI_VoterIntelStrip::Initialise() {
  const Layout l = LayoutFor(Rect, PGroup->GetThreat());
  const int32_t nameWidth = static_cast<int32_t>(l.nameWidth);
  ShownName =
      nameWidth > 0 ? GetTextEngine()->GetCroppedString(nameWidth, PGroup->GetGUIName()) : "";
  const char* texture = TextureFor(PGroup->GetKind());
  Background.SetTexture(texture);
  // The low alpha makes the full-length bar a faint backdrop for the threat part, which uses the
  // same texture.
  Background.SetVertexColor(255, 255, 255, 32);
  Background.Width = l.barWidth;
  Background.Height = l.barHeight;
  Background.PlaceLocal(l.barCentreX, l.barCentreY);
  Threat.SetTexture(texture);
  // The texture is cut to the same fraction as the width, so a threat of 0.25 shows its left
  // quarter at normal scale instead of the whole image squeezed.
  Threat.SetUV(0.0f, 0.0f, l.threat, 1.0f);
  Threat.Width = l.threatWidth;
  Threat.Height = l.barHeight;
  Threat.PlaceLocal(l.threatCentreX, l.barCentreY);
  BExtremist = PGroup->GetKind() == SIM_PressureGroupBase::KIND_EXTREMIST;
  if (BExtremist) {
    Icon.SetTexture(kExtremistTexture);
    Icon.SetVertexColor(22, 22, 22, 255);
    Icon.Width = l.iconSize;
    Icon.Height = l.iconSize;
    Icon.PlaceLocal(l.iconX, l.barCentreY);
  }
}

void GUI_VoterIntelStrip::Draw() {
  if (!BVisible) return;
  Background.Draw();
  if (Threat.Width > 0.0f) Threat.Draw();
  if (BExtremist) Icon.Draw();
  // The icon's square is left free even without an icon, so all names line up. The text is only
  // queued here; the panel's Draw processes the queue after its children.
  GetTextEngine()->AddQueueString(ShownName, static_cast<float>(Rect.left + Height + kNameGap),
                                  static_cast<float>(Rect.top) - kNameRise,
                                  GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
}

// --- Pressure groups -------------------------------------------------------------------

GUI_VoterIntel::Arrangement GUI_VoterIntel::ArrangementFor(const RECT& panel, int32_t rows,
                                                           int32_t scrollPos) {
  // With top 0, bottom 100, five rows and scroll position 1, rows go at y 24, 44 and 64; the next,
  // at 84, is past the limit of 80. Rows 1, 2 and 3 show, maxScroll is 5 - 3 = 2 and the bar is
  // needed.
  Arrangement a;
  int32_t y = panel.top + kRowsTop;
  for (int32_t i = 0; i < rows; ++i) {
    if (i < scrollPos) continue;
    // Once a row fails this test y stops growing, so all later rows fail it too and the shown
    // indexes stay consecutive.
    if (y > panel.bottom - kBottomRoom) continue;
    a.shown.push_back(i);
    a.rects.push_back({panel.left + kRowLeft, y, panel.right - kRowRightRoom, y + kRowHeight});
    y += kRowHeight;
  }
  const int32_t shown = static_cast<int32_t>(a.shown.size());
  a.maxScroll = std::max(rows - shown, 0);
  // Rows scrolled off the top count as not shown, so the bar stays while any row is hidden at
  // either end.
  a.scrollBar = shown < rows;
  return a;
}

GUI_VoterIntel::GUI_VoterIntel(SIM_VoterType* group) : PGroup(group) {
  // Made in the constructor because ArrangeIcons uses the bar unconditionally, and a Resize may
  // come before Initialise. The child list takes ownership; PScrollBar only points at it.
  auto bar = std::make_unique<GUI_ScrollingWindow>(GUI_ScrollingWindow::VERTICAL);
  PScrollBar = bar.get();
  AddChild(bar.release());
  Title = GTranslation::GetString("VOTER_INTEL_TITLE");
}

GUI_VoterIntel::~GUI_VoterIntel() {
  // The rows on screen are children too: they leave before they are
  // deleted with Rows.
  DetachShown();
}

// Takes the strips out of the child list without deleting them, since Rows owns them.
void GUI_VoterIntel::DetachShown() {
  for (GUI_VoterIntelStrip* row : Shown) RemoveChild(row);
  Shown.clear();
}

void GUI_VoterIntel::Populate() {
  // Must come before Rows is cleared, or Shown and the child list would hold pointers to deleted
  // strips.
  DetachShown();
  Rows.clear();
  for (const std::unique_ptr<SIM_PressureGroupBase>& group : SIM_GetPressureGroups()->GetGroups())
    if (group && group->GetVoterType() == PGroup)
      Rows.push_back(std::make_unique<GUI_VoterIntelStrip>(group.get()));
  ArrangeIcons();
}

void GUI_VoterIntel::ArrangeIcons() {
  // Starting from no attached rows keeps a strip that stays in view from being added as a child
  // twice.
  DetachShown();
  // Set before the strips crop their names, and the same font Draw selects, so that the cropped
  // width matches the drawn text.
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  const int32_t rows = static_cast<int32_t>(Rows.size());
  const Arrangement a = ArrangementFor(Rect, rows, PScrollBar->ScrollPos);
  for (size_t k = 0; k < a.shown.size(); ++k) {
    GUI_VoterIntelStrip* row = Rows[static_cast<size_t>(a.shown[k])].get();
    // The rectangle comes first, because the strip's Initialise computes its parts from it.
    screenkit::Place(row, a.rects[k]);
    row->Initialise();
    AddChild(row);
    Shown.push_back(row);
  }
  PScrollBar->Setup(static_cast<float>(rows), static_cast<float>(a.shown.size()));
  PScrollBar->SetMaxScrollPos(a.maxScroll);
  // The bar is 10 wide, from right - 15 to right - 5; rows end at right - 25, which leaves a gap
  // of 10 between them.
  PScrollBar->SetPosition(
      static_cast<float>(Rect.right - kBarLeft), static_cast<float>(Rect.top + kBarTop),
      static_cast<float>(Rect.right - kBarRight), static_cast<float>(Rect.bottom - kBarRight));
  PScrollBar->BVisible = a.scrollBar;
}

void GUI_VoterIntel::Resize() {
  GUI_WindowBase::Resize();
  // The height decides how many rows fit, so the selection is made again rather than the old rows
  // just moved.
  ArrangeIcons();
}

void GUI_VoterIntel::Draw() {
  if (!BVisible) return;
  // Scrolling only marks the bar as changed; the rows follow here, before the children are drawn.
  // While the panel is hidden the flag stays pending.
  if (PScrollBar->Changed) {
    ArrangeIcons();
    PScrollBar->Changed = false;
  }
  GEngine::GetEngine()->FillRect(&Rect, voterpanels::kPanelFill);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  GetTextEngine()->AddQueueString(Title, static_cast<float>(Rect.left) + kIntelTitleX,
                                  static_cast<float>(Rect.top), GUI_Host::TextColourBlack, 0.0f,
                                  LibTextEngine::ALIGN_LEFT);
  DrawChildren();
  GetTextEngine()->ProcessTextQueue(-1);
}

bool GUI_VoterIntel::CheckClick(float x, float y) {
  if (!BVisible || !Inside(Rect, x, y)) return false;
  // Clicks on a visible bar go to it and are used up, so scrolling never opens the intelligence
  // window. With the bar hidden, its area counts as the rest of the panel.
  if (PScrollBar->BVisible && Inside(PScrollBar->Rect, x, y)) {
    PScrollBar->CheckClick(x, y);
    return true;
  }
  GUI_Host::OpenWindow(GUI_Host::OPENER_INTELLIGENCE);
  return true;
}

void GUI_VoterIntel::ProcessInput() {
  if (BVisible && MouseInside()) SetCursorClickable();
}

void GUI_VoterIntel::MouseWheelUp() {
  if (MouseInside()) PScrollBar->ScrollUp();
}

void GUI_VoterIntel::MouseWheelDown() {
  if (MouseInside()) PScrollBar->ScrollDown();
}

// --- Donors ----------------------------------------------------------------------------

GUI_VoterTypeDonor::GUI_VoterTypeDonor(SIM_Donor* donor) : PDonor(donor) {
  Portrait.SetTexture(donor->GetPortrait());
  PTooltip = std::make_unique<GUI_Tooltip>(donor->GetName().c_str(), kTooltipDelay);
  PTooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
}

// Defined here because the header only forward-declares GUI_Tooltip, and the unique_ptr needs the
// complete type to delete it.
GUI_VoterTypeDonor::~GUI_VoterTypeDonor() = default;

void GUI_VoterTypeDonor::Resize() {
  Portrait.Width = static_cast<float>(Width);
  Portrait.Height = static_cast<float>(Height);
  Portrait.PlaceLocal(static_cast<float>(Rect.left + Rect.right) / 2.0f,
                      static_cast<float>(Rect.top + Rect.bottom) / 2.0f);
  GUI_WindowBase::Resize();
}

void GUI_VoterTypeDonor::ProcessInput() {
  if (!BVisible || !MouseInside()) return;
  PTooltip->Ping(false);
  SetCursorClickable();
}

void GUI_VoterTypeDonor::Draw() {
  if (!BVisible) return;
  Portrait.Draw();
  PTooltip->Draw();
}

bool GUI_VoterTypeDonor::CheckClick(float x, float y) {
  if (!BVisible || !Inside(Rect, x, y)) return false;
  GUI_Host::OpenWindow(GUI_Host::OPENER_CAMPAIGN, 0, kFundraisingTab);
  return true;
}

GUI_VoterTypeDonors::GUI_VoterTypeDonors(SIM_VoterType* group) : PGroup(group) {
  Title = GTranslation::GetString("SYMPATHETIC_DONORS");
}

GUI_VoterTypeDonors::~GUI_VoterTypeDonors() = default;

// Call once: a second call would overwrite Cards while the earlier cards remained children.
void GUI_VoterTypeDonors::Initialise() {
  SIM_Fundraising* fundraising = SIM_GetFundraising();
  for (int32_t slot = 0; slot < kSlots; ++slot) {
    SIM_Donor* donor = fundraising->GetDonor(slot);
    // A skipped slot keeps its null entry, so Cards stays indexed by donor slot and its readers
    // must test for null.
    if (!donor || !donor->Sympathises(PGroup)) continue;
    Cards[slot] = new GUI_VoterTypeDonor(donor);
    AddChild(Cards[slot]);
    Cards[slot]->Initialise();
  }
  Resize();
}

void GUI_VoterTypeDonors::Resize() {
  // Present cards are counted first, since centring needs the total. Squares are then handed out
  // by a separate index, so an empty slot between two donors leaves no gap in the row.
  int32_t present = 0;
  for (GUI_VoterTypeDonor* card : Cards)
    if (card) ++present;
  const std::vector<RECT> squares = voterpanels::SquaresAlongBottom(Rect, present);
  size_t next = 0;
  for (GUI_VoterTypeDonor* card : Cards)
    if (card && next < squares.size()) screenkit::Place(card, squares[next++]);
  GUI_WindowBase::Resize();
}

void GUI_VoterTypeDonors::Draw() {
  if (!BVisible) return;
  GEngine::GetEngine()->FillRect(&Rect, voterpanels::kPanelFill);
  DrawTitle(Rect, Title);
  DrawChildren();
  GetTextEngine()->ProcessTextQueue(-1);
}
