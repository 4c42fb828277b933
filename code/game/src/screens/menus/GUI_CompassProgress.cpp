/*
 * Plots positions on a two-axis grid, one marker for each recorded turn. The grid turns a
 * position's two values into a screen point and into tooltip lines; the markers are made once, in
 * Initialise, and have no place until Resize. Resize sets the grid first, because each marker asks
 * it for its point, and then finds the turn numbers that later markers cover. Drawing depends on
 * that result, since text waits in a shared queue and a covered number has to leave it early. For
 * input, the track picks the top marker before its children look at the pointer.
 */
#include "GUI_CompassProgress.h"

#include <cstdio>

#include "APP_Input.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "GUI_Tooltip.h"
#include "SIM_CompassProgress.h"
#include "SIM_Gameplay.h"
#include "TextEngineUTF8.h"

namespace {

const char* const kLabelKeys[GUI_CompassGrid::kLabelCount] = {
    "COMPASS_SOCIALIST", "COMPASS_CAPITALIST", "COMPASS_LIBERAL", "COMPASS_CONSERVATIVE"};
// The top and bottom labels are centred in a box this wide about the
// centre; the left one ends in a box this wide, this far left of the grid.
constexpr float kAcrossBox = 600.0f;
constexpr float kLeftBox = 290.0f;
constexpr float kLeftStart = 300.0f;
// The top label stands this far above the grid, the bottom one this far
// below it, the side ones this far beside it and this far above the centre.
constexpr float kTopLabelRise = 25.0f;
constexpr float kBottomLabelDrop = 10.0f;
constexpr float kSideLabelGap = 10.0f;
constexpr float kSideLabelRise = 10.0f;
// Percent of the half-axis per unit of lean.
constexpr float kPercentPerUnit = 200.0f;
constexpr float kMiddle = 0.5f;
constexpr const char kTurnKey[] = "COMPASS_TURN";

}  // namespace

// --- Grid --------------------------------------------------------------------

int32_t GUI_CompassGrid::SideFor(int32_t height) {
  const int32_t room = height - kSideRoom;
  if (room <= 0) return 0;
  // The whole-number division cuts downwards: a height of 765 leaves 625 and gives a side of 620.
  // Room of less than one step gives 0, as no room does.
  return room / kSideStep * kSideStep;
}

RECT GUI_CompassGrid::GridAt(int32_t left, int32_t middle, int32_t side) {
  // An even side, such as SideFor gives, halves exactly: side 620 about 392 runs from 82 to 702.
  // An odd one would come out a pixel short in height.
  return {left, middle - side / 2, left + side, middle + side / 2};
}

std::string GUI_CompassGrid::PositionLine(const char* key, float percent) {
  char line[512];
  // A translation too long for the buffer is cut, and its percentage is lost first.
  std::snprintf(line, sizeof line, "%s %.2f%%", GTranslation::GetString(key),
                static_cast<double>(percent));
  return line;
}

std::vector<std::string> GUI_CompassGrid::PositionLines(float socialism, float liberalism) {
  std::vector<std::string> lines;
  // Each branch takes the smaller value from the larger, so the percentage is not negative: 0.75
  // gives 50.00% socialism, 0.25 gives 50.00% capitalism. Exactly 0.5 falls to the second branch
  // and reads as 0.00% capitalism; the other axis works the same way.
  if (socialism > kMiddle)
    lines.push_back(PositionLine("COMPASS_SOCIALISM", (socialism - kMiddle) * kPercentPerUnit));
  else
    lines.push_back(PositionLine("COMPASS_CAPITALISM", (kMiddle - socialism) * kPercentPerUnit));
  if (liberalism > kMiddle)
    lines.push_back(PositionLine("COMPASS_LIBERALISM", (liberalism - kMiddle) * kPercentPerUnit));
  else
    lines.push_back(PositionLine("COMPASS_CONSERVATISM", (kMiddle - liberalism) * kPercentPerUnit));
  return lines;
}

GUI_CompassGrid::GUI_CompassGrid() {
  BClaimsMouse = false;
  BConsumesClicks = false;
  // Looked up once, so a grid keeps the texts of the language it was built in.
  for (int32_t k = 0; k < kLabelCount; ++k) Labels[k] = GTranslation::GetString(kLabelKeys[k]);
}

GUI_CompassGrid::~GUI_CompassGrid() = default;

void GUI_CompassGrid::Place(const RECT& grid) {
  Grid = grid;
  screenkit::Place(this, grid);
  CentreX = static_cast<float>(grid.left + grid.right) / 2.0f;
  CentreY = static_cast<float>(grid.top + grid.bottom) / 2.0f;
  const auto cx = static_cast<int32_t>(CentreX);
  const auto cy = static_cast<int32_t>(CentreY);
  // Each bar is two pixels thick, one on either side of the centre.
  HorizontalAxis = {grid.left, cy - 1, grid.right, cy + 1};
  VerticalAxis = {cx - 1, grid.top, cx + 1, grid.bottom};
}

float GUI_CompassGrid::PlotX(float socialism) const {
  // Measured back from the right edge because socialism grows to the left: on a grid from 100 to
  // 720, 0.25 falls at 720 - 155 = 565. Nothing is clamped, so a value outside 0 to 1 lands off
  // the grid.
  return static_cast<float>(Grid.right) - static_cast<float>(Side()) * socialism;
}

float GUI_CompassGrid::PlotY(float liberalism) const {
  return static_cast<float>(Grid.top) + static_cast<float>(Side()) * liberalism;
}

void GUI_CompassGrid::Draw() {
  if (!BVisible) return;
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  const uint32_t black = GUI_Host::TextColourBlack;
  const float left = static_cast<float>(Grid.left);
  const float right = static_cast<float>(Grid.right);
  text->AddQueueString(Labels[LABEL_CONSERVATIVE], CentreX - kAcrossBox / 2.0f,
                       static_cast<float>(Grid.top) - kTopLabelRise, black, kAcrossBox,
                       LibTextEngine::ALIGN_CENTRE);
  text->AddQueueString(Labels[LABEL_LIBERAL], CentreX - kAcrossBox / 2.0f,
                       static_cast<float>(Grid.bottom) + kBottomLabelDrop, black, kAcrossBox,
                       LibTextEngine::ALIGN_CENTRE);
  text->AddQueueString(Labels[LABEL_SOCIALIST], left - kLeftStart, CentreY - kSideLabelRise, black,
                       kLeftBox, LibTextEngine::ALIGN_RIGHT);
  text->AddQueueString(Labels[LABEL_CAPITALIST], right + kSideLabelGap, CentreY - kSideLabelRise,
                       black, 0.0f, LibTextEngine::ALIGN_LEFT);
  // The labels are already queued by now, so a grid without a side still shows them.
  if (Side() <= 0) return;
  DrawGrid(Grid, kGridSpacing);
  GEngine* engine = GEngine::GetEngine();
  // The axes and the frame go over the spacing lines, which would otherwise cross them.
  engine->FillRect(&HorizontalAxis, kAxisColour);
  engine->FillRect(&VerticalAxis, kAxisColour);
  engine->FrameRect(&Grid, kAxisColour);
}

// --- Turn marker -------------------------------------------------------------

GUI_CompassTurn::GUI_CompassTurn(int32_t turn, float socialism, float liberalism)
    : Socialism(socialism), Liberalism(liberalism), Turn(turn), TurnText(std::to_string(turn)) {
  // The track claims the pointer: a marker under another still hears it.
  BClaimsMouse = false;
  SIM_Gameplay* gameplay = SIM_GetGameplay();
  // Decided once, here: the marker does not change colour if the game's turn moves on later.
  // Without a game no marker counts as current.
  BCurrent = gameplay && gameplay->GetCurrentTurn() == turn;
  Sprite.SetTexture(kTexture);
  Sprite.Width = static_cast<float>(kMarkerSize);
  Sprite.Height = static_cast<float>(kMarkerSize);
  if (BCurrent)
    Sprite.SetColorGradient(kCurrentTop, kCurrentBottom);
  else
    Sprite.SetColorGradient(kPastTop, kPastBottom);
  const std::string heading =
      std::string(GTranslation::GetString(kTurnKey)) + ": " + std::to_string(turn);
  PTooltip = std::make_unique<GUI_Tooltip>(heading.c_str(), 0);
  for (const std::string& line : GUI_CompassGrid::PositionLines(socialism, liberalism))
    PTooltip->AddText(line);
  PTooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
}

GUI_CompassTurn::~GUI_CompassTurn() = default;

void GUI_CompassTurn::PlaceOn(const GUI_CompassGrid& grid) {
  const float x = grid.PlotX(Socialism);
  const float y = grid.PlotY(Liberalism);
  const float half = static_cast<float>(kMarkerSize) / 2.0f;
  SetPosition(x - half, y - half, x + half, y + half);
}

void GUI_CompassTurn::Draw() {
  if (!BVisible) return;
  // Taken from Rect, so the picture follows each new layout without keeping a point of its own.
  Sprite.PlaceLocal(static_cast<float>(Rect.left + Rect.right) / 2.0f,
                    static_cast<float>(Rect.top + Rect.bottom) / 2.0f);
  Sprite.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  // Queued after the picture is drawn, so the number lands on top of it.
  text->AddQueueString(TurnText, static_cast<float>(Rect.left),
                       static_cast<float>(Rect.top) + kNumberDrop, GUI_Host::TextColourBlack,
                       static_cast<float>(Rect.right - Rect.left), LibTextEngine::ALIGN_CENTRE);
  // The number goes out before a later marker covers it; otherwise it waits
  // for the track's flush.
  if (BCoveredLater) text->ProcessTextQueue(-1);
  PTooltip->Draw();
}

void GUI_CompassTurn::ProcessInput() {
  // BOnTop is only as fresh as the track's last marking, which is skipped while the track is
  // hidden; the pointer is therefore tested again here.
  if (BVisible && BOnTop && !GetInput()->MouseTaken && MouseInside()) PTooltip->Ping(false);
  GUI_WindowBase::ProcessInput();
}

// --- Track -------------------------------------------------------------------

// The polls window owns the panel and closes it with itself.
GUI_CompassProgress::GUI_CompassProgress() {
  // Added before any marker, so the grid lies beneath them.
  PGrid = new GUI_CompassGrid();
  AddChild(PGrid);
}

GUI_CompassProgress::~GUI_CompassProgress() = default;

void GUI_CompassProgress::Initialise() {
  // Markers and the child list grow in the same order, which both the top-marker search and the
  // covering test in Resize take as the drawing order. A second call would add every marker again.
  for (const SIM_CompassProgress::Entry& entry : SIM_GetCompassProgress()->GetEntries()) {
    auto* marker = new GUI_CompassTurn(entry.turn, entry.socialism, entry.liberalism);
    Markers.push_back(marker);
    AddChild(marker);
  }
}

RECT GUI_CompassProgress::GridFor(const RECT& panel) {
  const int32_t side = GUI_CompassGrid::SideFor(panel.bottom - panel.top);
  // For a panel from 0 to 765 the side is 620 and the middle 382 + 10 = 392, leaving 82 pixels
  // above the grid and 63 below. The top label needs the larger share.
  const int32_t middle = (panel.top + panel.bottom) / 2 + GUI_CompassGrid::kCentreDrop;
  return GUI_CompassGrid::GridAt((panel.left + panel.right) / 2 - side / 2, middle, side);
}

void GUI_CompassProgress::Resize() {
  PGrid->Place(GridFor(Rect));
  for (GUI_CompassTurn* marker : Markers) marker->PlaceOn(*PGrid);
  // Only a later picture over the number's band needs the number out first;
  // one that covers the rest of the disc hides nothing that matters.
  const int32_t drop = static_cast<int32_t>(GUI_CompassTurn::kNumberDrop);
  for (size_t k = 0; k < Markers.size(); ++k) {
    RECT r = Markers[k]->Rect;
    // The rectangle shrinks to the number's band at the marker's full width: a marker whose top is
    // at 200 has its band from 204 to 220.
    r.top += drop;
    r.bottom = r.top + GUI_CompassTurn::kNumberHeight;
    bool covered = false;
    for (size_t later = k + 1; later < Markers.size() && !covered; ++later) {
      const RECT& o = Markers[later]->Rect;
      // Strict comparisons: rectangles that only share an edge do not overlap, so a later marker
      // starting at 220 leaves that band uncovered.
      covered = o.left < r.right && r.left < o.right && o.top < r.bottom && r.top < o.bottom;
    }
    // Written for both outcomes, so a new layout also clears a flag set by the previous one.
    Markers[k]->BCoveredLater = covered;
  }
}

void GUI_CompassProgress::ProcessInput() {
  // Has to come before the base call, through which the markers read BOnTop.
  if (BVisible) GUI_MarkTopMarker(Markers);
  GUI_WindowBase::ProcessInput();
}

void GUI_CompassProgress::Draw() {
  if (!BVisible) return;
  DrawChildren();
  // Sends out the labels and numbers that no marker flushed, so none stay behind in the shared
  // queue.
  GetTextEngine()->ProcessTextQueue(-1);
}
