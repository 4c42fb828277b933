/*
 * Turns one voter into rows of bars, joined by lines to an approval circle. SetVoter copies the
 * numbers out of the simulation into Strips, Bars and Approval, then calls Resize, which scrolls
 * to the top and has ArrangeIcons place what fits. Draw works from those copies and runs
 * ArrangeIcons again when the scroll bar has moved. Rows and campaign bars are owned by unique_ptr
 * members and are lent to the child list while on screen, so DetachAll has to run before a row is
 * destroyed or the layout is redone.
 */
#include "GUI_FocusGroupGraph.h"

#include "GEngine.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_ValueBars.h"
#include "SIM_ElectionManager.h"
#include "SIM_Fundraising.h"
#include "SIM_GameState.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Perceptions.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterType.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A row: the two bar areas from the row's left edge, inside its top and
// bottom.
constexpr int32_t kMemberLeft = 170;
constexpr int32_t kMemberRight = 300;
constexpr int32_t kOpinionLeft = 310;
constexpr int32_t kOpinionRight = 440;
constexpr int32_t kBarInset = 4;
constexpr float kBackCap = 32.0f;
constexpr float kFillCap = 16.0f;
// The opinion fill's piece at the centre, and the length it needs.
constexpr float kStartPiece = 8.0f;
// 24 is the 16 pixel end cap plus the 8 pixel start piece, so the start piece appears once both
// fit whole.
constexpr float kStartPieceFrom = 24.0f;
constexpr float kFillDrop = 3.0f;
// A cap is this many texture pixels wide in u: half the texture.
constexpr float kCapTexels = 32.0f;
constexpr float kBottomV = 0.8125f;
constexpr float kNameRise = 2.0f;

// The graph: the rows' left inset, the campaign bars' span, the headers'
// places, the approval box and the scroll bar's width.
constexpr int32_t kRowLeft = 10;
// These line up with the bars in the rows above: the row inset of 10 plus kMemberLeft 170 gives
// 180, and 10 plus kOpinionRight 440 gives 450.
constexpr int32_t kBarLeft = 180;
constexpr int32_t kBarRight = 450;
constexpr float kInfluencesX = 190.0f;
constexpr float kOpinionsX = 330.0f;
constexpr int32_t kBoxLeft = 160;
// Like kBoxLeft, this is a distance back from the graph's right edge, so the box runs from right -
// 160 to right - 30 and is 130 wide.
constexpr int32_t kBoxRight = 30;
constexpr int32_t kBoxHalfHeight = 40;
constexpr float kApprovalLabelRise = 28.0f;
constexpr int32_t kScrollWidth = 10;
constexpr uint32_t kWhite = 0xffffffff;

// The order must follow the BAR enum, because the same index picks the label, the click handler
// and the value of a bar.
constexpr const char* kBarKeys[GUI_FocusGroupGraph::BAR_COUNT] = {
    "FOCUS_GROUP_PERCEPTION", "FOCUS_GROUP_FUNDING", "FOCUS_GROUP_CAMPAIGN"};
constexpr const char* kEducationLink = "EDUCATION_VOTE_LINK";

// A missing text becomes an empty string, since building a std::string from a null pointer is
// undefined.
std::string Translated(const char* key) {
  const char* text = GTranslation::GetString(key);
  return text ? std::string(text) : std::string();
}

// Infinities go to the nearer bound and NaN becomes 0. Without the first test NaN would fall
// through std::max to `low`, and an opinion of NaN would show as a full red bar at -1.
float Held(float value, float low, float high) {
  if (!std::isfinite(value)) return std::isnan(value) ? 0.0f : (value > 0.0f ? high : low);
  return std::min(high, std::max(low, value));
}

// Width has to be stored as well as the corners, because DrawIfWide reads it to decide whether the
// piece is drawn.
void Span(BaseSprite& piece, float left, float right, float centreY) {
  piece.Width = right - left;
  piece.Height = GUI_FG_GraphStrip::kSpriteHeight;
  piece.PlaceVerts(left, centreY - piece.Height / 2.0f, right, centreY + piece.Height / 2.0f);
}

// A background of three pieces over the area: the caps at its ends, the
// middle between their centres.
void LayBackground(BaseSprite* pieces, const RECT& area, float centreY) {
  const float l = static_cast<float>(area.left);
  const float r = static_cast<float>(area.right);
  Span(pieces[0], l, l + kBackCap, centreY);
  // For the 130 pixel bar area the middle is 98 wide and runs from l + 16 to r - 16, so it
  // overlaps the inner half of each 32 pixel cap and leaves no gap.
  const float middle = std::max(0.0f, r - l - kBackCap);
  const float cx = (l + r) / 2.0f;
  Span(pieces[1], cx - middle / 2.0f, cx + middle / 2.0f, centreY);
  Span(pieces[2], r - kBackCap, r, centreY);
}

// A fill growing right from `left`, rounded at both ends: the start cap is
// the end cap's art mirrored; a short fill shows what fits of the start.
void LayFromLeft(BaseSprite* pieces, float left, float length, float centreY) {
  // The start cap is served first, then the end cap, and the middle takes the rest. A length of 65
  // splits into 16, 33 and 16; a length of 20 into 16, 0 and 4.
  const float start = std::min(length, kFillCap);
  const float end = std::min(length - start, kFillCap);
  const float middle = std::max(0.0f, length - start - end);
  // A cap narrower than 16 pixels shows a narrower slice of the texture instead of a squeezed one:
  // 16 pixels take u from 0.5 to 1, 4 pixels take u from 0.875 to 1.
  pieces[0].SetUV(1.0f - start / kCapTexels, 0.0f, 1.0f, kBottomV);
  pieces[0].MirrorLeftRight();
  pieces[1].SetUV(0.25f, 0.0f, 0.5f, kBottomV);
  pieces[2].SetUV(1.0f - end / kCapTexels, 0.0f, 1.0f, kBottomV);
  Span(pieces[0], left, left + start, centreY);
  Span(pieces[1], left + start, left + start + middle, centreY);
  Span(pieces[2], left + start + middle, left + start + middle + end, centreY);
}

// A fill growing out of `centre`: right for a good opinion, mirrored left
// otherwise; the end cap at the far end, a start piece at the centre once
// the fill is long enough.
void LayFromCentre(BaseSprite* pieces, float centre, float value, float halfWidth, float centreY) {
  // With halfWidth 65 and value -0.5 the length is 32.5: a start of 8, a middle of 8.5 and an end
  // cap of 16, laid leftwards from the centre. A length of 20 has no start piece, just a middle of
  // 4 and the end cap.
  const float length = std::fabs(halfWidth * value);
  const float end = std::min(length, kFillCap);
  const float start = length >= kStartPieceFrom ? kStartPiece : 0.0f;
  const float middle = std::max(0.0f, length - end - start);
  pieces[0].SetUV(0.0f, 0.0f, 0.25f, kBottomV);
  pieces[1].SetUV(0.25f, 0.0f, 0.5f, kBottomV);
  pieces[2].SetUV(1.0f - end / kCapTexels, 0.0f, 1.0f, kBottomV);
  // Zero takes the negative side, but its length is 0, so the three pieces have no width and are
  // not drawn.
  const float sign = value > 0.0f ? 1.0f : -1.0f;
  const float spans[3][2] = {
      {0.0f, start}, {start, start + middle}, {start + middle, start + middle + end}};
  for (int32_t i = 0; i < 3; ++i) {
    const float a = centre + sign * spans[i][0];
    const float b = centre + sign * spans[i][1];
    // On the negative side `a` lies to the right of `b`. Unless they are put in order Span would
    // store a negative width and DrawIfWide would drop the piece.
    Span(pieces[i], std::min(a, b), std::max(a, b), centreY);
    if (sign < 0.0f) pieces[i].MirrorLeftRight();
  }
}

void DrawIfWide(BaseSprite& piece) {
  if (piece.Width > 0.0f) piece.DrawNoChecks();
}

}  // namespace

// --- A row -------------------------------------------------------------------

GUI_FG_GraphStrip::GUI_FG_GraphStrip(std::string name, float membership, float opinion)
    : Membership(Held(membership, 0.0f, 1.0f)), Opinion(Held(opinion, -1.0f, 1.0f)) {
  // The font must be chosen before the name is cropped, since the crop depends on text width. It
  // is the font GUI_FocusGroupGraph::Draw sets before drawing its children, so the cropped name
  // fits its column when drawn.
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  ShownName = GetTextEngine()->GetCroppedToDots(kNameWidth, std::move(name));
  BackTexture.SetTexture(kBackTexture);
  FillTexture.SetTexture(kFillTexture);
  for (BaseSprite& sprite : Sprites) {
    sprite.Height = kSpriteHeight;
    sprite.Width = 0.0f;
  }
  // Counts on the left, middle and right pieces of a background being consecutive in GRAPHSPRITES.
  for (const int32_t back : {MEMBER_BACK_LEFT, OPINION_BACK_LEFT}) {
    Sprites[back].SetUV(0.0f, 0.0f, 0.25f, kBottomV);
    Sprites[back + 1].SetUV(0.25f, 0.0f, 0.5f, kBottomV);
    Sprites[back + 2].SetUV(0.75f, 0.0f, 1.0f, kBottomV);
  }
  for (int32_t i = MEMBER_BACK_LEFT; i <= MEMBER_BACK_RIGHT; ++i)
    Sprites[i].SetVertexColor(GUI_Host::TextColourDark);
  for (int32_t i = MEMBER_FILL_START; i <= MEMBER_FILL_END; ++i)
    Sprites[i].SetColorGradient(kMemberTop, kMemberBottom);
  // The gradient can be fixed here because Opinion is set in the constructor and the layout does
  // not alter it. A zero opinion gets the red pair but has no length to show it.
  const bool good = Opinion > 0.0f;
  for (int32_t i = OPINION_FILL_START; i <= OPINION_FILL_END; ++i)
    Sprites[i].SetColorGradient(good ? kGoodTop : kBadTop, good ? kGoodBottom : kBadBottom);
}

GUI_FG_GraphStrip::~GUI_FG_GraphStrip() = default;

// Needs Rect to be final, so ArrangeIcons calls SetPosition first. Backgrounds are centred on the
// row and fills sit kFillDrop lower; the membership fill starts at its area's left edge, the
// opinion fill at the middle of its area.
void GUI_FG_GraphStrip::Resize() {
  const int32_t l = Rect.left;
  const float c = static_cast<float>(Rect.top + Rect.bottom) / 2.0f;
  MemberArea = {l + kMemberLeft, Rect.top + kBarInset, l + kMemberRight, Rect.bottom - kBarInset};
  OpinionArea = {l + kOpinionLeft, Rect.top + kBarInset, l + kOpinionRight,
                 Rect.bottom - kBarInset};
  LayBackground(&Sprites[MEMBER_BACK_LEFT], MemberArea, c);
  LayBackground(&Sprites[OPINION_BACK_LEFT], OpinionArea, c);
  const float memberWidth = static_cast<float>(MemberArea.right - MemberArea.left);
  LayFromLeft(&Sprites[MEMBER_FILL_START], static_cast<float>(MemberArea.left),
              memberWidth * Membership, c + kFillDrop);
  const float opinionWidth = static_cast<float>(OpinionArea.right - OpinionArea.left);
  LayFromCentre(&Sprites[OPINION_FILL_START],
                static_cast<float>(OpinionArea.left) + opinionWidth / 2.0f, Opinion,
                opinionWidth / 2.0f, c + kFillDrop);
  for (BaseSprite& sprite : Sprites) sprite.ClampTexelsToPixels();
  GUI_WindowBase::Resize();
}

void GUI_FG_GraphStrip::Draw() {
  if (!BVisible) return;
  GetTextEngine()->AddQueueString(
      ShownName, static_cast<float>(Rect.left), static_cast<float>(Rect.top) - kNameRise,
      GUI_Host::TextColourGrey, static_cast<float>(kNameWidth), LibTextEngine::ALIGN_LEFT);
  GEngine* engine = GEngine::GetEngine();
  // Point filtering is for the bar pieces alone; linear filtering is put back below, before the
  // graph goes on to draw the approval circle.
  engine->SetPointFilter();
  // Each background is drawn before its own fill, which lies over it, so the two textures are set
  // in turn for the two bars.
  BackTexture.Set();
  for (int32_t i = MEMBER_BACK_LEFT; i <= MEMBER_BACK_RIGHT; ++i) DrawIfWide(Sprites[i]);
  FillTexture.Set();
  for (int32_t i = MEMBER_FILL_START; i <= MEMBER_FILL_END; ++i) DrawIfWide(Sprites[i]);
  BackTexture.Set();
  for (int32_t i = OPINION_BACK_LEFT; i <= OPINION_BACK_RIGHT; ++i) DrawIfWide(Sprites[i]);
  FillTexture.Set();
  for (int32_t i = OPINION_FILL_START; i <= OPINION_FILL_END; ++i) DrawIfWide(Sprites[i]);
  engine->SetLinearFilter();
  const float c = static_cast<float>(Rect.top + Rect.bottom) / 2.0f;
  // The row's right edge is where ArrangeIcons puts the spine, so this line joins the opinion bar
  // to it.
  engine->RenderLine(static_cast<float>(OpinionArea.right), c, static_cast<float>(Rect.right), c,
                     GUI_FocusGroupGraph::kLineColour);
}

// --- The graph ---------------------------------------------------------------

GUI_FocusGroupGraph::GUI_FocusGroupGraph()
    : InfluencesHeader(Translated("FOCUS_GROUP_INFLUENCES")),
      OpinionsHeader(Translated("FOCUS_GROUP_OPINIONS")),
      ApprovalLabel(Translated("GUI_FOCUSGROUP_APPROVAL")) {
  ApprovalSprite.SetTexture(kApprovalTexture);
  ApprovalSprite.SetUV(0.0f, 0.0f, 1.0f, 1.0f);
  // The campaign's bars are made whatever the content, and shown only while
  // it is on: it is asked anew at every voter. Their labels are cropped in
  // the font they are drawn in.
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  LibTextEngineUTF8* text = GetTextEngine();
  const GUI_ButtonBase::Callback clicks[BAR_COUNT] = {&ClickPerceptions, &ClickFunding,
                                                      &ClickCampaign};
  for (int32_t i = 0; i < BAR_COUNT; ++i) {
    BarLabels[i] = text->GetCroppedToDots(kLabelWidth, Translated(kBarKeys[i]));
    Bars[i] = std::make_unique<GUI_PlusMinusBar>();
    Bars[i]->ClickCallback = clicks[i];
  }
  // Unlike the rows and the campaign bars, the scroll bar is handed over to the child list for
  // good. PScrollBar merely points at it, and DetachAll leaves it in place.
  auto bar = std::make_unique<GUI_ScrollingWindow>(GUI_ScrollingWindow::VERTICAL);
  PScrollBar = bar.get();
  AddChild(bar.release());
  PScrollBar->BVisible = false;
}

GUI_FocusGroupGraph::~GUI_FocusGroupGraph() {
  // Rows and bars on screen are children too: they leave before their
  // owners delete them, so the base does not delete them again.
  DetachAll();
}

// Checking PParent lets this run at any time, whether or not a row is on screen. Clearing
// BBarShown keeps Draw from labelling a bar that is no longer placed.
void GUI_FocusGroupGraph::DetachAll() {
  for (const auto& strip : Strips)
    if (strip->PParent == this) RemoveChild(strip.get());
  for (int32_t i = 0; i < BAR_COUNT; ++i) {
    if (Bars[i] && Bars[i]->PParent == this) RemoveChild(Bars[i].get());
    BBarShown[i] = false;
  }
}

// Income from -1 to 1 is mapped to 0 to 1, then multiplied by education and taken from 1. Income
// 0.6 and education 0.5 give 1 - 0.8 * 0.5 = 0.6; income 1 and education 1 give 0, which removes
// the pull.
float GUI_FocusGroupGraph::CampaignFactor(float income, float education) {
  return Clamp01(1.0f - (NoNaN(income) * 0.5f + 0.5f) * NoNaN(education));
}

std::string GUI_FocusGroupGraph::ApprovalText(float approval) {
  return FormatFloatC(static_cast<double>(NoNaN(approval)) * 100.0, 2) + "%";
}

// An approval of NaN fails the comparison and is shown red.
LibColor GUI_FocusGroupGraph::ApprovalColour(float approval) {
  return approval >= 0.5f ? kApprovedColour : kDisapprovedColour;
}

void GUI_FocusGroupGraph::SetVoter(SIM_Voter* voter) {
  // Must come before Strips.clear(), or the child list would keep pointers to deleted rows.
  DetachAll();
  Strips.clear();
  BHasVoter = voter != nullptr;
  Approval = 0.0f;
  ApprovalValueText.clear();
  if (voter) {
    // Each group the voter belongs to, in the order the voter hears them.
    for (SIM_NeuralEffect* effect : voter->GetInputs()) {
      SIM_Neuron* host = effect ? effect->GetHost() : nullptr;
      // A voter's inputs can come from other kinds of neuron as well; those are passed over and
      // get no row.
      if (!host || host->GetType() != SIM_Neuron::NEURON_VOTERTYPE) continue;
      SIM_VoterType* group = SIM_VoterType::FromNeuron(host);
      if (!group || !voter->IsInGroup(group)) continue;
      // The effect's multiplier is the whole membership for a derived group. Other groups add
      // their frequency value: 0.3 and 0.2 give 0.5, while 0.9 and 0.3 give 1.2, which is held to
      // 1.
      float membership = effect->GetMultiplier();
      if (!group->IsDerived()) membership += group->GetFrequency()->GetValue();
      Strips.push_back(std::make_unique<GUI_FG_GraphStrip>(
          group->GetGUIName(), Held(membership, 0.0f, 1.0f), Held(group->GetValue(), -1.0f, 1.0f)));
    }
    if (SIM_GameState::IsCampaignOn()) {
      float values[BAR_COUNT] = {SIM_GetPerceptions()->GetImpact(),
                                 SIM_GetFundraising()->GetRelativeSpendEffect(),
                                 SIM_GetElections()->GetMinisterEffect()};
      // When the three values are zero, scaling would change nothing, so the option and the two
      // neurons are not looked up.
      const bool any = values[0] != 0.0f || values[1] != 0.0f || values[2] != 0.0f;
      if (any && GetSettings()->GetBool(kEducationLink)) {
        const SIM_SimValue* education =
            SIM_GetSimValueManager()->GetCachedValue(SIM_SimValueManager::EDUCATION);
        const SIM_Neuron* income = voter->GetIncomeNeuron();
        // A missing income neuron counts as 0, the middle of the scale, and a missing education
        // value as 0, which gives a factor of 1 and leaves the bars at full strength.
        const float f = CampaignFactor(income ? income->GetValue() : 0.0f,
                                       education ? education->GetValue() : 0.0f);
        for (float& value : values) value *= f;
      }
      for (int32_t i = 0; i < BAR_COUNT; ++i) Bars[i]->SetValue(values[i]);
    }
    Approval = voter->GetApproval();
    ApprovalValueText = ApprovalText(Approval);
  }
  // Runs for a null voter too, so the previous voter's rows leave the screen and the scroll
  // position returns to the top.
  Resize();
}

void GUI_FocusGroupGraph::ArrangeIcons() {
  DetachAll();
  const int32_t l = Rect.left;
  const int32_t r = Rect.right;
  const int32_t b = Rect.bottom;
  const int32_t position = PScrollBar ? PScrollBar->ScrollPos : 0;
  // The first line's height is left free for the two headers, which Draw writes at Rect.top.
  int32_t y = Rect.top + kRowHeight;
  RowsTop = static_cast<float>(y);
  shown_ = 0;
  total_ = static_cast<int32_t>(Strips.size());
  for (int32_t i = 0; i < total_; ++i) {
    // A row is placed when the whole of it fits. With top 0 and bottom 200, lines start at 25 to
    // 175 in steps of 25, which makes seven.
    if (i < position || y > b - kRowHeight) continue;
    GUI_FG_GraphStrip* strip = Strips[static_cast<size_t>(i)].get();
    strip->SetPosition(static_cast<float>(l + kRowLeft), static_cast<float>(y),
                       static_cast<float>(r - kSpineRoom), static_cast<float>(y + kRowHeight));
    AddChild(strip);
    // The strip computes its bar areas from Rect, so this has to follow SetPosition.
    strip->Resize();
    ++shown_;
    y += kRowHeight;
  }
  // The scroll position skips rows, not bars; the bars come after the last row and gain room as
  // rows scroll off the top. With seven lines, six rows and three bars, position 0 shows six rows
  // and one bar, position 2 shows four rows and three bars.
  if (BHasVoter && SIM_GameState::IsCampaignOn()) {
    for (int32_t i = 0; i < BAR_COUNT; ++i) {
      if (y > b - kRowHeight) break;
      GUI_PlusMinusBar* bar = Bars[i].get();
      bar->SetPosition(static_cast<float>(l + kBarLeft), static_cast<float>(y),
                       static_cast<float>(l + kBarRight), static_cast<float>(y + kRowHeight));
      AddChild(bar);
      BBarShown[i] = true;
      ++shown_;
      y += kRowHeight;
    }
    // Bars that found no room are counted too; otherwise the scroll range would be too short to
    // bring them into view.
    total_ += BAR_COUNT;
    for (const auto& bar : Bars) bar->Initialise();
  }
  RowsBottom = static_cast<float>(y);
  if (PScrollBar) {
    PScrollBar->Setup(static_cast<float>(total_), static_cast<float>(shown_));
    // The range is the number of lines left out: nine lines with seven shown give 2. When
    // everything fits it is 0 and the scroll bar is hidden.
    PScrollBar->SetMaxScrollPos(total_ - shown_);
    PScrollBar->BVisible = PScrollBar->MaxScrollPos > 0;
    PScrollBar->SetPosition(static_cast<float>(r - kScrollWidth), static_cast<float>(Rect.top),
                            static_cast<float>(r), static_cast<float>(b));
  }
}

void GUI_FocusGroupGraph::Resize() {
  // Reset before ArrangeIcons reads the position, so a new voter or size starts from the first
  // row.
  if (PScrollBar) PScrollBar->SetScrollPos(0);
  ArrangeIcons();
  // Centres the box on the lines laid out: RowsTop 25 and RowsBottom 200 give 112.5, rounded to
  // 113, so the box spans 73 to 153. ArrangeIcons does not touch the box, so the circle stays
  // still while the rows scroll.
  const int32_t m = static_cast<int32_t>(std::lround((RowsTop + RowsBottom) / 2.0f));
  ApprovalBox = {Rect.right - kBoxLeft, m - kBoxHalfHeight, Rect.right - kBoxRight,
                 m + kBoxHalfHeight};
  GUI_WindowBase::Resize();
}

void GUI_FocusGroupGraph::Draw() {
  if (!BVisible || !BHasVoter) return;
  // Scrolling reaches the rows here. The flag is cleared so that one scroll causes one new layout,
  // not one in each frame.
  if (PScrollBar && PScrollBar->Changed) {
    PScrollBar->Changed = false;
    ArrangeIcons();
  }
  const float l = static_cast<float>(Rect.left);
  const float t = static_cast<float>(Rect.top);
  LibTextEngineUTF8* text = GetTextEngine();
  GUI_Host* host = GUI_GetHost();
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  text->AddQueueString(InfluencesHeader, l + kInfluencesX, t, GUI_Host::TextColourDark,
                       kOpinionsX - kInfluencesX, LibTextEngine::ALIGN_LEFT);
  text->AddQueueString(OpinionsHeader, l + kOpinionsX, t, GUI_Host::TextColourDark,
                       kOpinionsX - kInfluencesX, LibTextEngine::ALIGN_LEFT);
  // Set before DrawChildren because the strips queue their names without choosing a font, and the
  // names were cropped for this one.
  host->SetFont(GUI_Host::FONT_BOLD12);
  DrawChildren();

  GEngine* engine = GEngine::GetEngine();
  const float spine = static_cast<float>(Rect.right - kSpineRoom);
  const float half = static_cast<float>(kRowHeight) / 2.0f;
  const float middle = static_cast<float>(ApprovalBox.top + ApprovalBox.bottom) / 2.0f;
  // Runs from the middle of the first line to the middle of the last, where the lines from the
  // rows and bars meet it.
  engine->RenderLine(spine, RowsTop + half, spine, RowsBottom - half, kLineColour);
  engine->RenderLine(spine, middle, static_cast<float>(ApprovalBox.left), middle, kLineColour);

  const float side = static_cast<float>(ApprovalBox.right - ApprovalBox.left);
  const float centreX = static_cast<float>(ApprovalBox.left + ApprovalBox.right) / 2.0f;
  // The circle is a square as wide as the box, 130, although the box is 80 high, so it reaches 25
  // pixels past the box above and below.
  ApprovalSprite.Width = ApprovalSprite.Height = side;
  ApprovalSprite.PlaceVerts(centreX - side / 2.0f, middle - side / 2.0f, centreX + side / 2.0f,
                            middle + side / 2.0f);
  ApprovalSprite.SetVertexColor(ApprovalColour(Approval));
  ApprovalSprite.Draw();
  text->AddQueueString(ApprovalLabel, static_cast<float>(ApprovalBox.left),
                       middle - kApprovalLabelRise, kWhite, side, LibTextEngine::ALIGN_CENTRE);
  text->AddQueueString(ApprovalValueText, static_cast<float>(ApprovalBox.left), middle, kWhite,
                       side, LibTextEngine::ALIGN_CENTRE);

  // The campaign's labels, from the last laid-out line upwards.
  float y = RowsBottom - static_cast<float>(kRowHeight);
  // The bars are the last lines laid out, so walking back from RowsBottom finds each label's line.
  // A bar that was not placed is skipped without moving y: if two fitted, the funding label takes
  // the last line and the perception label the one above.
  for (int32_t i = BAR_COUNT - 1; i >= 0; --i) {
    if (!BBarShown[i]) continue;
    text->AddQueueString(BarLabels[i], l + kRowLeft, y, GUI_Host::TextColourGrey,
                         static_cast<float>(kLabelWidth), LibTextEngine::ALIGN_LEFT);
    const RECT& bar = Bars[i]->Rect;
    const float barMiddle = static_cast<float>(bar.top + bar.bottom) / 2.0f;
    engine->RenderLine(static_cast<float>(bar.right), barMiddle, spine, barMiddle, kLineColour);
    y -= static_cast<float>(kRowHeight);
  }
  // The strips' names and the texts queued above are put out together here, after the shapes, so
  // that they lie on top.
  text->ProcessTextQueue(-1);
}

void GUI_FocusGroupGraph::MouseWheelUp() {
  // The wheel counts only while the mouse is over the graph; the rows themselves move at the next
  // Draw.
  if (PScrollBar && MouseInside()) PScrollBar->ScrollUp();
}

void GUI_FocusGroupGraph::MouseWheelDown() {
  if (PScrollBar && MouseInside()) PScrollBar->ScrollDown();
}

void GUI_FocusGroupGraph::ClickPerceptions(uintptr_t) {
  GUI_Host::OpenWindow(GUI_Host::OPENER_CAMPAIGN, 0, kPerceptionsTab);
}

void GUI_FocusGroupGraph::ClickFunding(uintptr_t) {
  GUI_Host::OpenWindow(GUI_Host::OPENER_CAMPAIGN, 0, kFundraisingTab);
}

// This bar shows the ministers' effect, so it opens the cabinet and not a tab of the campaign
// dialog.
void GUI_FocusGroupGraph::ClickCampaign(uintptr_t) {
  GUI_Host::OpenWindow(GUI_Host::OPENER_CABINET);
}
