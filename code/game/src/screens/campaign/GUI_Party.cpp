/*
 * Builds a party's panel from a single reading of the game. The constructor settles the title and
 * the turnout line, Initialise creates the two charts with their counts in people, and Resize
 * shares the panel between them. Draw writes the stored texts and then draws the charts. Without a
 * party the panel still works: its own texts stay empty and both counts are zero.
 */
#include "GUI_Party.h"

#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_PartyGraph.h"
#include "GUI_ScreenKit.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace {

const char kFrameTexture[] = "window_background.dds";

// One byte fewer than asked is kept, so 256 leaves at most 255. The size must be at least 1, as
// zero would wrap round to a huge limit.
std::string Cut(std::string text, size_t bytes) {
  text.resize(Utf8CutBytes(text, bytes - 1));
  return text;
}

// The null test comes first so that no party is never taken for the player's, even when there is
// no player's party.
bool IsPlayers(const SIM_Party* party) {
  return party && party == SIM_GetPartyManager()->GetPlayerParty();
}

}  // namespace

// --- A party's panel -------------------------------------------------------------------

std::string GUI_Party::PeopleText(int32_t count, float population) {
  // A double holds both factors exactly, where a float would round large counts. 1,200 members at
  // 1,000.5 people each make 1,200,600.
  const double people = static_cast<double>(count) * static_cast<double>(population);
  // No number, or past what a count can hold, shows as the nearest bound.
  int64_t whole = 0;
  // As a double the largest int64 rounds up to 2^63, which no longer fits, so the test needs >= to
  // keep the cast in range. A product that is not a number fails both comparisons and stays 0.
  if (people >= static_cast<double>(std::numeric_limits<int64_t>::max()))
    whole = std::numeric_limits<int64_t>::max();
  else if (people <= static_cast<double>(std::numeric_limits<int64_t>::min()))
    whole = std::numeric_limits<int64_t>::min();
  else if (!std::isnan(people))
    whole = static_cast<int64_t>(people);
  return NumToDelimitedChar(whole);
}

// Points of a supporter's chance to vote, to a tenth: a pull of a few
// points would read as nothing in whole percents.
std::string GUI_Party::TurnoutText(float pull) {
  // A pull of 0.042 reads "4.2%"; one that is not a number reads as zero.
  return FormatFloatC(std::isnan(pull) ? 0.0f : pull * 100.0f, 1) + "%";
}

GUI_Party::TurnoutLine GUI_Party::TurnoutLineFor(bool compulsory, float pull) {
  // The pull is ignored here, and the empty value leaves the right-hand side of the line blank.
  if (compulsory) return {Cut(GTranslation::GetString(kCompulsoryKey), kTextBytes), std::string()};
  return {Cut(GTranslation::GetString(kTurnoutKey), kTextBytes), TurnoutText(pull)};
}

bool GUI_Party::VotingIsCompulsory() {
  return SIM_GetMissionOptions()->IsOptionActive(kCompulsoryVoting);
}

GUI_Party::GUI_Party(SIM_Party* party) : PParty(party) {
  Frame.SetTexture(kFrameTexture);
  // The frame has its texture by now, so a panel without a party still draws its background.
  if (!party) return;
  const char* key = IsPlayers(party) ? kPlayerTitleKey : kOppositionTitleKey;
  // Name and title are joined with no space added, so any separator has to come from the
  // translated text.
  TitleText = Cut(party->GetName() + GTranslation::GetString(key), kTextBytes);
  const TurnoutLine line = TurnoutLineFor(VotingIsCompulsory(), party->GetTurnoutPull());
  TurnoutLabel = line.label;
  TurnoutValue = line.value;
}

GUI_Party::~GUI_Party() = default;

// Call this once: each call creates and adds another pair of charts. Without a current mission the
// population is 0 and both counts read zero.
void GUI_Party::Initialise() {
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
  const float population = mission ? mission->GetPopulation() : 0.0f;
  const int32_t members = PParty ? PParty->GetMemberCount() : 0;
  const int32_t activists = PParty ? PParty->GetActivists() : 0;
  // Only the text is scaled to people; the chart reads the party's unscaled history itself.
  PMembers = new GUI_PartyGraph(GUI_PartyGraph::TYPE_MEMBERS, PParty,
                                Cut(GTranslation::GetString(kMembersKey), kTextBytes),
                                PeopleText(members, population));
  AddChild(PMembers);
  PActivists = new GUI_PartyGraph(GUI_PartyGraph::TYPE_ACTIVISTS, PParty,
                                  Cut(GTranslation::GetString(kActivistsKey), kTextBytes),
                                  PeopleText(activists, population));
  AddChild(PActivists);
  Resize();
}

void GUI_Party::Resize() {
  Frame.SetPosition(Rect, kCornerSize, true);
  // In a panel from 0 to 600 the middle is 300, so the charts span 20 to 290 and 310 to 580. The
  // null tests let this run before Initialise has made them.
  const int32_t middle = (Rect.left + Rect.right) / 2;
  if (PMembers) {
    screenkit::Place(PMembers, {Rect.left + kChartSide, Rect.top + kChartTop, middle - kChartGap,
                                Rect.bottom - kChartSide});
  }
  if (PActivists) {
    screenkit::Place(PActivists, {middle + kChartGap, Rect.top + kChartTop, Rect.right - kChartSide,
                                  Rect.bottom - kChartSide});
  }
  GUI_WindowBase::Resize();
}

void GUI_Party::Draw() {
  if (!BVisible) return;
  Frame.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  text->AddQueueString(TitleText, static_cast<float>(Rect.left),
                       static_cast<float>(Rect.top + kTitleTop), GUI_Host::TextColourBlack,
                       static_cast<float>(Rect.right - Rect.left), LibTextEngine::ALIGN_CENTRE);
  text->AddQueueString(TurnoutLabel, static_cast<float>(Rect.left + kTurnoutLeft),
                       static_cast<float>(Rect.top + kTurnoutTop), GUI_Host::TextColourBlack, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  // The box starts 220 from the right edge and is 200 wide, so the figure ends 20 short of the
  // edge.
  text->AddQueueString(TurnoutValue, static_cast<float>(Rect.right - kTurnoutBoxRight),
                       static_cast<float>(Rect.top + kTurnoutTop), GUI_Host::TextColourBlack,
                       static_cast<float>(kTurnoutBoxWidth), LibTextEngine::ALIGN_RIGHT);
  // The panel's texts are written out before the charts draw and queue their own.
  text->ProcessTextQueue(-1);
  DrawChildren();
}
