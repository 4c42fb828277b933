/*
 * Builds, lays out and draws the bar along the top of the map, and keeps its figures current. The
 * strip's constructor makes its child boxes, then Resize hands the engine's width to Layout, which
 * fixes the scale and height first and then chains the boxes from left to right, leaving the time
 * line the room between money box and control panel. The capital box reads that scale back through
 * the open strip. Capital points and election progress are fetched at each draw, while the control
 * panel and money figures change through Refresh, which OnGameChanged calls for the kinds of
 * change they depend on.
 */
#include "GUI_TopStrip.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUI_ControlPanel.h"
#include "GUI_Cursor.h"
#include "GUI_FinanceSummary.h"
#include "GUI_Host.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_ValueBars.h"
#include "SIM_ElectionManager.h"
#include "SIM_PoliticalCapital.h"
#include "TextEngineUTF8.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

const char kCapitalOption[] = "OPTIONS_POLITICAL_CAPITAL";
const char kTimeLineTooltipKey[] = "TOOLTIP_TIMELINE";
const char kTimeLineTurnsKey[] = "TIMELINE_TURNS";
const char kAtlas[] = "ui_atlas1.dds";
constexpr int32_t kAtlasRows = 4;
constexpr int32_t kAtlasColumns = 8;
// The time line's icon: a corner of the atlas's bar cell.
constexpr float kTimeLineIconUV[4] = {0.0625f, 0.75f, 0.125f, 0.875f};
// Icons drawn on the strip are tinted opaque black.
constexpr uint32_t kIconColour = 0xff000000u;
constexpr float kClickVolume = 1.0f;
// Under the capital box while the tutorial's spotlight lights it.
constexpr uint32_t kSpotlightGround = 0xffffffffu;
// The money box's widths by the strip's width, widest first.
constexpr struct {
  // The lowest strip width that gets this row, inclusive. Strip width counts the overhang at both
  // ends, so a back buffer of 1480 makes a strip of 1510 and gets 600 pixels and 3 columns.
  int32_t fromWidth;
  GUI_TopStrip::SummaryLayout layout;
} kSummaryWidths[] = {
    {1680, {800, 4}}, {1600, {700, 4}}, {1480, {600, 3}}, {1280, {400, 2}}, {0, {300, 2}}};

// The capital's texts: at full scale "+" in the body font and the number
// in the large one beside it; the compact strip writes both in one.
constexpr float kPlusRise = 30.0f;
constexpr float kNumberGap = 11.0f;
constexpr float kNumberRise = 34.0f;
// The compact text is raised from the icon's vertical centre, whereas the two full-scale rises
// above count from the icon's bottom edge.
constexpr float kCompactGap = 4.0f;
constexpr float kCompactRise = 15.0f;
// A number too wide for the box moves left so it ends this far inside it,
// clear of the divider on its right edge; a short one stands where it is.
constexpr float kCapitalInset = 4.0f;
// The wrap width given when a capital text is measured: far wider than a few digits need, so the
// text is measured as one line.
constexpr float kMeasureWidth = 1000.0f;

// The sprite on the rectangle, in whole pixels.
void Span(CTexturedSprite& sprite, float left, float top, float right, float bottom) {
  // Width and Height are set along with the corners so that the sprite's size agrees with its
  // placed vertices. The texel step comes last because it works on the vertices just placed.
  sprite.Width = right - left;
  sprite.Height = bottom - top;
  sprite.PlaceVerts(left, top, right, bottom);
  sprite.ClampTexelsToPixels();
}

// The capital box keeps no scale of its own and asks the open strip at each use, so a change in
// Layout reaches it without being passed on. With no strip open the answer is full scale.
float ScaleOfOpenStrip() {
  return GUI_TopStrip::PTheWindow ? GUI_TopStrip::PTheWindow->Scale : 1.0f;
}

}  // namespace

// --- The time line -------------------------------------------------------------------

std::string GUI_TimeLine::TooltipText(int32_t turnsLeft) {
  return std::string(GTranslation::GetString(kTimeLineTooltipKey)) + " (" +
         std::to_string(turnsLeft) + " " + GTranslation::GetString(kTimeLineTurnsKey) + ")";
}

// Reads the election manager at once, so that must exist before a strip is built. The count is
// kept beside the text made from it, which lets ProcessInput tell when the text is out of date.
GUI_TimeLine::GUI_TimeLine() : shownTurns_(SIM_GetElections()->GetTurnsUntilElection()) {
  PTooltip = std::make_unique<GUI_Tooltip>(TooltipText(shownTurns_).c_str(), kTooltipDelay);
  Icon.SetTexture(kAtlas);
  Icon.SetUV(kTimeLineIconUV[0], kTimeLineIconUV[1], kTimeLineIconUV[2], kTimeLineIconUV[3]);
  Icon.SetVertexColor(kIconColour);
  Icon.Width = kIconSize;
  Icon.Height = kIconSize;
  PBar = new GUI_ValueBar();
  AddChild(PBar);
}

// Defined here rather than in the header, where GUI_Tooltip is only declared: the unique_ptr needs
// the complete type to delete it.
GUI_TimeLine::~GUI_TimeLine() = default;

void GUI_TimeLine::Initialise() { PBar->ForceColors(kFillTop, kFillBottom); }

void GUI_TimeLine::Resize() {
  const float middle = static_cast<float>(Rect.top + Rect.bottom) / 2.0f;
  const float centreX = static_cast<float>(Rect.left) + kIconCentre;
  // The icon must be placed before the bar, whose left end is taken from the icon's top right
  // corner. With Rect.left at 895 the icon is centred on 921 and spans about 905 to 937, so the
  // bar starts near 947.
  Span(Icon, centreX - kIconSize / 2.0f, middle - kIconSize / 2.0f, centreX + kIconSize / 2.0f,
       middle + kIconSize / 2.0f);
  PBar->SetPosition(Icon.Verts[BaseSprite::TOP_RIGHT].x + kBarGap, middle - kBarHalfHeight,
                    static_cast<float>(Rect.right) - kBarGap, middle + kBarHalfHeight);
  GUI_WindowBase::Resize();
}

// The blue is forced after the value, which would colour the fill by
// thirds.
void GUI_TimeLine::Draw() {
  if (!BVisible) return;
  GEngine* engine = GEngine::GetEngine();
  // Point filtering is for the icon alone; linear filtering is set again before the bar and other
  // children are drawn.
  engine->SetPointFilter();
  Icon.Draw();
  engine->SetLinearFilter();
  PBar->SetPercentage(SIM_GetElections()->GetProgress(), false);
  PBar->ForceColors(kFillTop, kFillBottom);
  DrawChildren();
}

// Queued every frame, so that the tooltip fades once the mouse has gone.
// The strip outlives the count it was built with: an election turn builds
// it before the vote starts the new term.
void GUI_TimeLine::ProcessInput() {
  // A mouse already taken by something else brings up no tooltip here, even when it lies within
  // the rectangle.
  if (BVisible && !GetInput()->MouseTaken && MouseInside()) {
    const int32_t turnsLeft = SIM_GetElections()->GetTurnsUntilElection();
    // The text is rebuilt when the count differs from the one it was written for, not on each
    // frame the mouse rests here.
    if (turnsLeft != shownTurns_) {
      shownTurns_ = turnsLeft;
      PTooltip->SetText(TooltipText(turnsLeft).c_str());
    }
    const APP_Input* input = GetInput();
    PTooltip->Ping(false);
    PTooltip->ReCalcPosition(input->MouseX + kTooltipOffset, input->MouseY - kTooltipOffset);
  }
  PTooltip->Draw();
  GUI_WindowBase::ProcessInput();
}

// --- The capital box ---------------------------------------------------------------------

GUI_PoliticalCapital::GUI_PoliticalCapital()
    : PTooltip(std::make_unique<GUI_Tooltip>(GTranslation::GetString(kTooltipKey), kTooltipDelay)) {
  PTooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
  SetName(kElementName);
}

GUI_PoliticalCapital::~GUI_PoliticalCapital() = default;

void GUI_PoliticalCapital::Initialise() {
  Icon.SetTexture(kAtlas);
  Icon.SetUV(kAtlasRows, kAtlasColumns, kIconCell);
  Icon.SetVertexColor(kIconColour);
}

// The cabinet opens whatever the feature gate says, as the box is no
// button.
bool GUI_PoliticalCapital::CheckClick(float x, float y) {
  // Returning false leaves the click for others; true reports it as handled. A hidden box must
  // refuse, since its rectangle still covers the same place.
  if (!BVisible || !GUI_BaseElement::PtInside(x, y)) return false;
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
  GUI_Host::OpenWindow(GUI_Host::OPENER_CABINET);
  return true;
}

void GUI_PoliticalCapital::Resize() {
  // A resize can switch between the compact and full-scale fonts, so the cached width no longer
  // holds. Emptying the text forces a new measurement at the next draw, as the text shown is never
  // empty.
  measuredText_.clear();
  // The icon is square and scaled from the box's own height, which does not shrink with the strip:
  // a box 48 high gives a side of 48 at full scale and 40.8 at 0.85.
  const float side = static_cast<float>(Height) * ScaleOfOpenStrip();
  const float middle = static_cast<float>(Rect.top + Rect.bottom) / 2.0f;
  const float left = static_cast<float>(Rect.left);
  Icon.Width = side;
  Icon.Height = side;
  Icon.PlaceVerts(left, middle - side / 2.0f, left + side, middle + side / 2.0f);
  GUI_WindowBase::Resize();
}

// For 12 points the compact form is "+12" with an empty number, and the full form is "+" and "12".
// Draw relies on this split: it measures plus in the compact strip and number otherwise.
GUI_PoliticalCapital::Texts GUI_PoliticalCapital::TextsFor(int32_t points, bool compact) {
  char number[32];
  if (compact) {
    std::snprintf(number, sizeof(number), "+%d", static_cast<int>(points));
    return {number, std::string()};
  }
  std::snprintf(number, sizeof(number), "%d", static_cast<int>(points));
  return {"+", number};
}

void GUI_PoliticalCapital::Draw() {
  if (!BVisible) return;
  // Lit by the tutorial's spotlight, the box stands on white.
  if (GUI_GetTutorialHighlighter()->IsDrawing())
    GEngine::GetEngine()->FillRect(&Rect, kSpotlightGround);
  if (MouseInside()) {
    PTooltip->Ping(false);
    SetCursorClickable();
  }
  Icon.Draw();
  // Any scale below 1 counts as compact, which picks both the wording and the fonts below.
  const bool compact = ScaleOfOpenStrip() < 1.0f;
  const Texts texts = TextsFor(SIM_GetPoliticalCapital()->GetPoints(), compact);
  const float iconRight = Icon.Verts[BaseSprite::TOP_RIGHT].x;
  const float iconBottom = Icon.Verts[BaseSprite::BOTTOM_LEFT].y;
  LibTextEngineUTF8* text = GetTextEngine();
  GUI_Host* host = GUI_GetHost();
  const float limit = static_cast<float>(Rect.right) - kCapitalInset;
  // Gives the offset, zero or negative, that keeps the last text inside the limit. With a box from
  // 5 to 95 the limit is 91 and the number starts at 64; a width of 20 ends at 84 and gives 0,
  // while 36 would end at 100 and gives -9. The caller must set the font of the measured text
  // first, since the width is taken in the current font.
  auto shiftToFit = [&](const std::string& last, float lastLeft) {
    if (last != measuredText_) {
      measuredText_ = last;
      measuredWidth_ = text->GetMaxWrapWidth(last.c_str(), kMeasureWidth);
    }
    return std::min(0.0f, limit - (lastLeft + measuredWidth_));
  };
  if (compact) {
    host->SetFont(GUI_Host::FONT_MEDIUM12);
    const float left = iconRight + kCompactGap;
    text->AddQueueString(texts.plus, left + shiftToFit(texts.plus, left),
                         Icon.GetCenterY() - kCompactRise, kTextColour, 0.0f,
                         LibTextEngine::ALIGN_LEFT);
    text->ProcessTextQueue(-1);
  } else {
    // The number's font is selected just to measure it, because the "+" is drawn first and needs
    // the shift already. Both texts move by the same shift, so the gap between them stays the
    // same.
    host->SetFont(GUI_Host::FONT_BLACK14);
    const float shift = shiftToFit(texts.number, iconRight + kNumberGap);
    host->SetFont(GUI_Host::FONT_MEDIUM12);
    text->AddQueueString(texts.plus, iconRight + shift, iconBottom - kPlusRise, kTextColour, 0.0f,
                         LibTextEngine::ALIGN_LEFT);
    // The queue is emptied before the font changes, so that the "+" is drawn in its own font and
    // not in the number's.
    text->ProcessTextQueue(-1);
    host->SetFont(GUI_Host::FONT_BLACK14);
    text->AddQueueString(texts.number, iconRight + kNumberGap + shift, iconBottom - kNumberRise,
                         kTextColour, 0.0f, LibTextEngine::ALIGN_LEFT);
    text->ProcessTextQueue(-1);
  }
  // Drawn after the texts so that it lies over them, and in frames without the mouse too, so that
  // it can fade out.
  PTooltip->Draw();
}

// --- The strip ---------------------------------------------------------------------------

GUI_TopStrip::SummaryLayout GUI_TopStrip::SummaryFor(int32_t stripWidth) {
  // The first row that fits wins, which is why the table must run from widest to narrowest. A
  // width of 1500 passes over 1680 and 1600 and stops at 1480. The last row starts at 0, so the
  // return after the loop serves negative widths.
  for (const auto& row : kSummaryWidths)
    if (stripWidth >= row.fromWidth) return row.layout;
  return kSummaryWidths[std::size(kSummaryWidths) - 1].layout;
}

float GUI_TopStrip::ScaleFor(int32_t backBufferWidth) {
  // The limit itself is compact: 1024 gives 0.85 and 1025 gives 1. HeightFor splits at the same
  // width, and the two must agree or the boxes would be scaled for the wrong height.
  return backBufferWidth <= kCompactWidth ? kCompactScale : 1.0f;
}

int32_t GUI_TopStrip::HeightFor(int32_t backBufferWidth) {
  return backBufferWidth <= kCompactWidth ? kCompactHeight : kFullHeight;
}

void GUI_TopStrip::Open() {
  Replace();
  // The pointer is not kept here because the constructor adds the strip to the GUI and registers
  // it as the single instance.
  new GUI_TopStrip();
}

void GUI_TopStrip::Close() { Replace(); }

GUI_TopStrip::GUI_TopStrip() : GUI_SingleInstance(this) {
  AddToGUI();
  LeftCap.SetTexture(kBackTexture);
  LeftCap.SetUV(0.0f, 0.0f, 0.25f, 1.0f);
  Middle.SetTexture(kBackTexture);
  Middle.SetUV(0.25f, 0.0f, 0.5f, 1.0f);
  RightEnd.SetTexture(kRightTexture);
  RightEnd.SetUV(kRightEndU, 0.0f, 1.0f, 1.0f);
  // A click on the strip's bare parts is still the strip's (it comes to the
  // top on one), but resting the mouse there claims nothing.
  BClaimsMouse = false;
  BConsumesClicks = false;
  // The game flow closes and builds the strip itself.
  BCloseOnRestart = false;
  // The option is read when the strip is built, so a change to it shows once a new strip is
  // opened. Without it PCapital stays null, and Layout has to allow for that.
  if (GetSettings()->GetBool(kCapitalOption)) {
    PCapital = new GUI_PoliticalCapital();
    AddChild(PCapital);
    PCapital->Initialise();
  }
  PFinanceSummary = new GUI_FinanceSummary(1);
  AddChild(PFinanceSummary);
  PFinanceSummary->Initialise();
  PControlPanel = new GUI_ControlPanel();
  AddChild(PControlPanel);
  PControlPanel->Initialise();
  PTimeLine = new GUI_TimeLine();
  AddChild(PTimeLine);
  PTimeLine->Initialise();
  for (CTexturedSprite& divider : Dividers) {
    divider.SetTexture(kSpacerTexture);
    divider.SetUV(0.0f, 0.0f, 0.5f, 1.0f);
    divider.Width = kDividerWidth;
  }
  DividerShown[DIVIDER_CAPITAL] = PCapital != nullptr;
  DividerShown[DIVIDER_TIMELINE_LEFT] = true;
  DividerShown[DIVIDER_TIMELINE_RIGHT] = true;
  // Must come after all the children exist: Layout tests PCapital for null but uses the money box,
  // control panel and time line unchecked.
  Resize();
}

GUI_TopStrip::~GUI_TopStrip() = default;

void GUI_TopStrip::Resize() { Layout(GEngine::GetEngine()->GetWidth()); }

void GUI_TopStrip::Layout(int32_t backBufferWidth) {
  // Scale and height come before any child is placed, since the capital box sizes its icon from
  // the open strip's Scale.
  Scale = ScaleFor(backBufferWidth);
  TOPSTRIPHEIGHT = HeightFor(backBufferWidth);
  GUI_BaseElement::SetPosition(static_cast<float>(-kOverhang), 0.0f,
                               static_cast<float>(backBufferWidth + kOverhang),
                               static_cast<float>(TOPSTRIPHEIGHT));
  const float left = static_cast<float>(Rect.left);
  const float right = static_cast<float>(Rect.right);
  // The backgrounds, centred on half their height less the rise, start
  // above the screen and reach below the strip.
  const float backTop = -kBackRise;
  // Only the height is scaled; the widths of the caps are not. The picture runs from -20 to 108 at
  // full scale and to 88.8 in the compact strip.
  const float backBottom = backTop + kBackHeight * Scale;
  Span(LeftCap, left, backTop, left + kLeftCapWidth, backBottom);
  Span(Middle, left + kLeftCapWidth, backTop, right - kRightEndWidth, backBottom);
  Span(RightEnd, right - kRightEndWidth, backTop, right, backBottom);

  const int32_t middle = (Rect.top + Rect.bottom) / 2;
  const float boxTop = static_cast<float>(middle - kBoxHalfHeight);
  const float boxBottom = static_cast<float>(middle + kBoxHalfHeight);
  // Rect.left is already -15 from the overhang, so the first box starts at 5 on the screen.
  // Without a capital box the money box takes this place.
  float summaryLeft = static_cast<float>(Rect.left + kFirstBoxLeft);
  if (PCapital) {
    PCapital->SetPosition(summaryLeft, boxTop, summaryLeft + kCapitalWidth * Scale, boxBottom);
    // Read back from the box instead of computed again, so that the money box begins exactly where
    // the capital box's stored rectangle ends.
    summaryLeft = static_cast<float>(PCapital->Rect.right);
  }
  const SummaryLayout summary = SummaryFor(Width);
  PFinanceSummary->Columns = summary.columns;
  PFinanceSummary->SetPosition(summaryLeft, boxTop, summaryLeft + static_cast<float>(summary.width),
                               boxBottom);
  // Only the nine buttons' room shrinks with the strip; the next-turn button keeps its 70 pixels.
  // The panel is 556 wide at full scale and 413 + 70 = 483 in the compact strip.
  const int32_t panelWidth = static_cast<int32_t>(kPanelButtonsWidth * Scale) + kPanelEndWidth;
  PControlPanel->SetPosition(static_cast<float>(Rect.right - panelWidth),
                             static_cast<float>(Rect.top), right, static_cast<float>(Rect.bottom));
  // Placed last because it fills what its neighbours leave. On a back buffer of 1920 with the
  // capital box shown, the money box ends at 895 and the panel starts at 1379, so the time line is
  // 484 wide.
  PTimeLine->SetPosition(static_cast<float>(PFinanceSummary->Rect.right),
                         static_cast<float>(middle - kTimeLineHalfHeight),
                         static_cast<float>(PControlPanel->Rect.left),
                         static_cast<float>(middle + kTimeLineHalfHeight));

  const float dividerHeight = kDividerHeightShare * static_cast<float>(Height);
  // The entries follow the order of the DIVIDER enum. The 0 for an absent capital box is a filler
  // that the loop skips.
  const float dividerX[kDividerCount] = {PCapital ? static_cast<float>(PCapital->Rect.right) : 0.0f,
                                         static_cast<float>(PTimeLine->Rect.left),
                                         static_cast<float>(PTimeLine->Rect.right)};
  for (int32_t i = 0; i < kDividerCount; ++i) {
    if (i == DIVIDER_CAPITAL && !PCapital) continue;
    // Each divider is centred on its boundary, two pixels to either side, and hangs from the
    // screen's top edge.
    Span(Dividers[i], dividerX[i] - kDividerWidth / 2.0f, 0.0f, dividerX[i] + kDividerWidth / 2.0f,
         dividerHeight);
  }
  GUI_WindowBase::Resize();
}

void GUI_TopStrip::Draw() {
  if (!BVisible) return;
  GEngine* engine = GEngine::GetEngine();
  // The strip's own pictures use point filtering; linear filtering is set again before the
  // children draw over them.
  engine->SetPointFilter();
  LeftCap.Draw();
  RightEnd.Draw();
  Middle.Draw();
  for (int32_t i = 0; i < kDividerCount; ++i)
    if (DividerShown[i]) Dividers[i].Draw();
  engine->SetLinearFilter();
  DrawChildren();
}

void GUI_TopStrip::OnGameChanged(uint32_t what) {
  constexpr uint32_t kShown = GUI_Host::CHANGE_POLICIES | GUI_Host::CHANGE_BUDGET |
                              GUI_Host::CHANGE_CABINET | GUI_Host::CHANGE_DILEMMAS |
                              GUI_Host::CHANGE_PLEDGES_SEEN;
  // One matching bit is enough. The capital and election progress need no refresh here, as their
  // boxes read them at each draw.
  if (what & kShown) Refresh();
}

void GUI_TopStrip::Refresh() {
  PControlPanel->Refresh();
  PFinanceSummary->Refresh();
}
