/*
 * Shows how each voter group voted, as a grid of cards with one card per group the voter manager
 * lists. A card holds the group's name, its share and turnout as whole percentages, and a bar
 * split into green for the player, red for the opposition and grey for abstainers. The panel
 * creates the cards once and places them on each resize. On every draw a card reads its group
 * again, works out its texts and bar pieces, and queues its text; the panel flushes that queue
 * after all the cards have drawn.
 */
#include "GUI_ResultsByType.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

namespace {

const char kFrameTexture[] = "window_background.dds";
const char kShareKey[] = "ELECTION_SHAREOFVOTE";
const char kTurnoutKey[] = "POSTELECTION_TURNOUT";
const char kShareToken[] = "<SHARE>";

// A card.
constexpr int32_t kFrameGrow = 6;
constexpr float kFrameCorner = 32.0f;
constexpr float kBarHeight = 20.0f;
constexpr int32_t kBarSide = 10;
constexpr int32_t kBarCentreRise = 15;
constexpr float kNameTop = 4.0f;
constexpr float kTextTop = 25.0f;
constexpr float kTextSide = 20.0f;
// The grid of cards in the panel.
constexpr float kGridSide = 20.0f;
// Taken off every side of a cell, so neighbouring cards stand 10 apart. Each frame grows 6 beyond
// its card, so adjacent frames overlap by about 2.
constexpr float kCardGap = 5.0f;

constexpr LibColor kPlayerTop = {32, 200, 32, 255};
constexpr LibColor kPlayerBottom = {20, 120, 20, 255};
constexpr LibColor kOppositionTop = {200, 32, 32, 255};
constexpr LibColor kOppositionBottom = {120, 20, 20, 255};
constexpr LibColor kAbstainersTop = {160, 160, 160, 255};
constexpr LibColor kAbstainersBottom = {100, 100, 100, 255};

// The translated text with its share token filled by a whole percentage.
std::string WithShare(const char* key, float share) {
  std::string text = GTranslation::GetString(key);
  // The share is a fraction: 0.6 puts "60%" in place of the token.
  GTranslation::ReplaceToken(&text, kShareToken, (FormatFloatC(share * 100.0f, 0) + "%").c_str());
  return text;
}

}  // namespace

// ---- GUI_VoterTypeResults -------------------------------------------------------

GUI_VoterTypeResults::GUI_VoterTypeResults(SIM_VoterType* voterType) : PVoterType(voterType) {
  Frame.SetTexture(kFrameTexture);
  const struct {
    BaseSprite* bar;
    LibColor top, bottom;
  } bars[3] = {{&PlayerBar, kPlayerTop, kPlayerBottom},
               {&OppositionBar, kOppositionTop, kOppositionBottom},
               {&AbstainersBar, kAbstainersTop, kAbstainersBottom}};
  // Only height and colours are fixed here; widths and positions depend on the figures and the
  // card's rectangle, so CalculateData sets them.
  for (const auto& b : bars) {
    b.bar->Height = kBarHeight;
    b.bar->SetColorGradient(b.top, b.bottom);
  }
}

GUI_VoterTypeResults::~GUI_VoterTypeResults() = default;

// The share is the player's part of the votes cast, not of the whole group, so it is scaled by
// turnout. A share of 0.6 at turnout 0.7 gives 0.42 player, 0.28 opposition and 0.30 abstaining.
// Without a group both figures are 0 and the whole bar is grey.
void GUI_VoterTypeResults::CalculateData() {
  const float share = PVoterType ? PVoterType->GetElectionShare() : 0.0f;
  const float turnout = PVoterType ? PVoterType->GetElectionTurnout() : 0.0f;
  const float playerPart = share * turnout;
  const float oppositionPart = turnout * (1.0f - share);
  // Taken as the remainder, so the three parts fill the bar's length.
  const float abstainPart = 1.0f - (playerPart + oppositionPart);
  const bool belowOne = abstainPart <= 1.0f + kRangeTolerance;
  const bool aboveZero = abstainPart >= -kRangeTolerance;
  // The tolerance absorbs float rounding. This runs every frame, so the flag limits a card to one
  // report; a NaN fails both comparisons and is reported too.
  if (!rangeReported_ && !(belowOne && aboveZero)) {
    rangeReported_ = true;
    TalmericAssert(belowOne, __FILE__, __LINE__, "abstainchunk <= 1.0f");
    TalmericAssert(aboveZero, __FILE__, __LINE__, "abstainchunk >= 0");
  }

  ShareText = WithShare(kShareKey, share);
  TurnoutText = WithShare(kTurnoutKey, turnout);

  // Wrong figures still draw as they came out, so the fault shows.
  const float length = static_cast<float>(Width - 2 * kBarSide);
  const float centre = static_cast<float>(Rect.bottom - kBarCentreRise);
  float left = static_cast<float>(Rect.left + kBarSide);
  const struct {
    BaseSprite* bar;
    float part;
  } bars[3] = {
      {&PlayerBar, playerPart}, {&OppositionBar, oppositionPart}, {&AbstainersBar, abstainPart}};
  // The pieces are laid end to end, each starting where the last stopped. With a length of 200,
  // the parts 0.42, 0.28 and 0.30 are 84, 56 and 60 wide.
  for (const auto& b : bars) {
    b.bar->Width = b.part * length;
    b.bar->PlaceVerts(left, centre - kBarHeight / 2.0f, left + b.bar->Width,
                      centre + kBarHeight / 2.0f);
    left += b.bar->Width;
  }
}

void GUI_VoterTypeResults::Resize() {
  const RECT around = {Rect.left - kFrameGrow, Rect.top - kFrameGrow, Rect.right + kFrameGrow,
                       Rect.bottom + kFrameGrow};
  Frame.SetPosition(around, kFrameCorner, true);
  GUI_WindowBase::Resize();
}

// The figures are read again every frame, so the card shows the group as it
// stands when the tab is looked at.
void GUI_VoterTypeResults::Draw() {
  if (!BVisible) return;
  // Must come before the drawing below, which uses the bar corners and texts it sets.
  CalculateData();
  Frame.Draw();
  // The bars are plain colour gradients, so the frame's texture must not stay bound for them.
  GEngine::GetEngine()->SetTexture(nullptr);
  PlayerBar.Draw();
  OppositionBar.Draw();
  AbstainersBar.Draw();
  LibTextEngineUTF8* text = GetTextEngine();
  const float left = static_cast<float>(Rect.left);
  const float top = static_cast<float>(Rect.top);
  if (PVoterType) {
    GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
    text->AddQueueString(PVoterType->GetGUIName(), left, top + kNameTop, GUI_Host::TextColourDark,
                         static_cast<float>(Width), LibTextEngine::ALIGN_CENTRE);
  }
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  text->AddQueueString(ShareText, left + kTextSide, top + kTextTop, GUI_Host::TextColourBlack, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  // Right-aligned in a width short by the side margin, so the turnout ends as far from the right
  // edge as the share starts from the left.
  text->AddQueueString(TurnoutText, left, top + kTextTop, GUI_Host::TextColourBlack,
                       static_cast<float>(Width) - kTextSide, LibTextEngine::ALIGN_RIGHT);
}

// ---- GUI_ResultsByType ----------------------------------------------------------

GUI_ResultsByType::GUI_ResultsByType() = default;

GUI_ResultsByType::~GUI_ResultsByType() = default;

// Meant to run once, as each call appends another card for every group.
void GUI_ResultsByType::Initialise() {
  const SIM_VoterManager* voters = SIM_GetVoterManager();
  for (int32_t k = 0; k < voters->GetVoterTypeCount(); ++k) {
    GUI_VoterTypeResults* card = new GUI_VoterTypeResults(voters->GetVoterType(k));
    AddChild(card);
    Cards.push_back(card);
  }
  Resize();
}

// A group past the panel's seven rows is placed in the row below them,
// outside the panel.
void GUI_ResultsByType::Resize() {
  const float columnWidth = static_cast<float>(Width - 2 * kGridSide) / kColumns;
  const float rowHeight = static_cast<float>(Height) / kRows;
  const float left = static_cast<float>(Rect.left) + kGridSide;
  const float top = static_cast<float>(Rect.top);
  for (size_t k = 0; k < Cards.size(); ++k) {
    // Cards fill row by row in the manager's order: with three columns, k = 4 would land in column
    // 1, row 1.
    const float column = static_cast<float>(k % kColumns);
    const float row = static_cast<float>(k / kColumns);
    Cards[k]->SetPosition(left + column * columnWidth + kCardGap, top + row * rowHeight + kCardGap,
                          left + (column + 1.0f) * columnWidth - kCardGap,
                          top + (row + 1.0f) * rowHeight - kCardGap);
  }
  GUI_WindowBase::Resize();
}

void GUI_ResultsByType::Draw() {
  if (!BVisible) return;
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  GetTextEngine()->ProcessTextQueue(-1);
}
