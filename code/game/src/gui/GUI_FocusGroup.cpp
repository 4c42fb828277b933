/*
 * Shows a random sample of one voter group as portraits, with details and a graph for the voter
 * picked among them. The panel's layout places its three children, and the portrait strip fills
 * its cells with voters not yet in the sample. The first of them, and later each one clicked, goes
 * through SetCurrentVoter, which passes it on to the data block and the graph. The portraits are
 * not told of a change: they compare their voter with the panel's current one whenever they are
 * drawn. Initialise has to run after the panel has its rectangle, because it ends with the layout
 * that draws the sample.
 */
#include "GUI_FocusGroup.h"

#include "GEngine.h"
#include "GRandom.h"
#include "GTranslation.h"
#include "GUI_FocusGroupGraph.h"
#include "GUI_Host.h"
#include "GUI_Sounds.h"
#include "GUI_WindowManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Party.h"
#include "SIM_PressureGroup.h"
#include "SIM_Voter.h"
#include "SIM_VoterType.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

constexpr const char* kTitleKey = "GUI_FOCUSGROUP_TITLE";
constexpr const char* kNoneKey = "GUI_VOTER_PARTY_NONE";
// Indexed by FIELD, so the order has to match the enum; the same index picks the value and the
// place in kPlaces.
constexpr const char* kLabelKeys[GUI_FocusGroupData::FIELD_COUNT] = {
    "GUI_VOTER_NAME",       "GUI_VOTER_OPINION", "GUI_VOTER_PARTY",
    "GUI_VOTER_VOTECHANCE", "GUI_VOTER_INCOME",  "GUI_VOTER_PRESSUREGROUP"};
// Where each field sits: its line and whether it is in the right-hand pair
// of columns.
constexpr struct {
  // Lines count from 0. FIELD_VOTECHANCE, index 3, has {1, true}: second line, right-hand pair,
  // beside the opinion.
  int32_t line;
  bool right;
} kPlaces[GUI_FocusGroupData::FIELD_COUNT] = {{0, false}, {1, false}, {2, false},
                                              {1, true},  {2, true},  {0, true}};

// A std::string must not be built from a null pointer, so a null text becomes an empty one.
std::string Translated(const char* key) {
  const char* text = GTranslation::GetString(key);
  return text ? std::string(text) : std::string();
}

}  // namespace

// --- The panel ---------------------------------------------------------------

GUI_FocusGroup::GUI_FocusGroup(SIM_VoterType* group) : PGroup(group) {}

GUI_FocusGroup::~GUI_FocusGroup() = default;

void GUI_FocusGroup::Initialise(int32_t rows) {
  Rows = rows < 1 ? 1 : rows;
  PData = new GUI_FocusGroupData();
  AddChild(PData);
  PGraph = new GUI_FocusGroupGraph();
  AddChild(PGraph);
  // Built last of the three children: Resize tests only PPeople and then uses PData and PGraph as
  // well.
  PPeople = new GUI_FocusGroupPeople(PGroup, Rows);
  AddChild(PPeople);
  // The strip needs its owner before the layout below, because each member made there copies the
  // pointer and uses it to report clicks and to find the current voter.
  PPeople->Initialise(this);
  Resize();
}

void GUI_FocusGroup::SetCurrentVoter(SIM_Voter* voter) {
  PCurrentVoter = voter;
  if (PData) PData->SetVoter(voter);
  if (PGraph) PGraph->SetVoter(voter);
}

void GUI_FocusGroup::Draw() {
  if (!BVisible) return;
  DrawChildren();
}

void GUI_FocusGroup::Resize() {
  if (!PPeople) return;
  const float l = static_cast<float>(Rect.left);
  const float r = static_cast<float>(Rect.right);
  const float t = static_cast<float>(Rect.top);
  const float b = static_cast<float>(Rect.bottom);
  PData->SetPosition(l, t + kDataTop, r, t + kDataBottom);
  const float graphTop = static_cast<float>(PData->Rect.bottom + kGap);
  // The graph takes what the portrait rows leave. With a panel from 0 to 500 and 2 rows, the data
  // block spans 40 to 140, the graph 150 to 300 and the strip 310 to 500. In a panel too low for
  // that, the graph shrinks to no height instead of turning upside down.
  PGraph->SetPosition(l, graphTop, r, std::max(graphTop, b - static_cast<float>(kRowRoom * Rows)));
  PPeople->SetPosition(l, static_cast<float>(PGraph->Rect.bottom + kGap), r, b);
  // Once a voter is current, later layouts leave the choice alone, even if that voter's portrait
  // loses its cell.
  if (!PCurrentVoter) {
    // The first layout draws the sample; its first member is shown.
    PPeople->Resize();
    SIM_Voter* first = PPeople->GetFirstVoter();
    if (!first && !reportedEmpty_) {
      reportedEmpty_ = true;
      TalmericAssert(false, __FILE__, __LINE__, "pv");
    }
    // With nobody drawn the strip stays empty, and so do the data block and
    // the graph.
    if (first) SetCurrentVoter(first);
  }
  GUI_WindowBase::Resize();
}

// --- The portraits -----------------------------------------------------------

GUI_FocusGroupPeople::GUI_FocusGroupPeople(SIM_VoterType* group, int32_t rows)
    : PGroup(group), Rows(rows), Title(Translated(kTitleKey)) {}

GUI_FocusGroupPeople::~GUI_FocusGroupPeople() = default;

void GUI_FocusGroupPeople::Initialise(GUI_FocusGroup* owner) { POwner = owner; }

SIM_Voter* GUI_FocusGroupPeople::GetFirstVoter() const {
  return Members.empty() ? nullptr : Members.front()->PVoter;
}

// Screens draw from the interface's table: showing a focus group leaves the
// simulation's sequence, and so a seeded game, as it was.
SIM_Voter* GUI_FocusGroupPeople::GetUniqueRandomVoter() {
  if (!PGroup) return nullptr;
  // The limit ends the search when a small group is used up: with 3 members all in the strip, ten
  // draws find nobody new and the result is null. Chance can also give null while unused members
  // remain.
  for (int32_t draw = 0; draw < kMaxDraws; ++draw) {
    const int32_t count = PGroup->GetMemberCount();
    if (count <= 0) return nullptr;
    const std::vector<SIM_Voter*>& all = PGroup->GetMembers();
    const size_t at = static_cast<size_t>(GRandom::UIRandomChoice(count));
    // A negative choice turns into a huge size_t, so this one comparison rejects it along with an
    // index past the end.
    SIM_Voter* voter = at < all.size() ? all[at] : nullptr;
    if (!voter) continue;
    const bool known = std::any_of(Members.begin(), Members.end(),
                                   [voter](const auto* member) { return member->PVoter == voter; });
    if (!known) return voter;
  }
  return nullptr;
}

void GUI_FocusGroupPeople::Resize() {
  const int32_t l = Rect.left;
  const int32_t r = Rect.right;
  // Counts the cells filled so far. Existing members are placed first and in order, so a wider
  // strip keeps its sample and only adds to it.
  size_t next = 0;
  bool stopped = false;
  for (int32_t row = 0; row < Rows && !stopped; ++row) {
    const int32_t y = Rect.top + kRowsTop + row * kRowStep;
    // Only whole cells count: a width of 100 px holds two, at 0 and 34, as a third would end at
    // 102.
    for (int32_t x = l; x <= r - kCellWidth; x += kCellWidth) {
      if (next >= Members.size()) {
        SIM_Voter* voter = GetUniqueRandomVoter();
        if (!voter) {
          // Ends the outer loop too; otherwise each remaining row would search again after the
          // group had nobody new to give.
          stopped = true;
          break;
        }
        auto* member = new GUI_FocusGroupMember(voter, PGroup, POwner);
        Members.push_back(member);
        AddChild(member);
        // A new member starts hidden, so the reveal has to run again. Members already visible stay
        // so, because UpdateReveal never hides one.
        BRestartReveal = true;
        BAllRevealed = false;
      }
      Members[next]->SetPosition(static_cast<float>(x), static_cast<float>(y),
                                 static_cast<float>(x + kCellWidth),
                                 static_cast<float>(y + kRowStep));
      ++next;
    }
  }
  // A narrower strip: the members without a cell go, portraits and all
  // (late, should a layout ever come inside their own dispatch).
  while (Members.size() > next) {
    GUI_FocusGroupMember* member = Members.back();
    Members.pop_back();
    // A member created later could get the same address and would then pass for the one already
    // hovered.
    if (PLastHovered == member) PLastHovered = nullptr;
    RemoveChild(member);
    GUI_GetWindowManager()->DeleteWindow(member);
  }
  GUI_WindowBase::Resize();
}

void GUI_FocusGroupPeople::UpdateReveal() {
  // Checked before BAllRevealed and started from Draw, so the time a strip spends undrawn does not
  // count towards the reveal.
  if (BRestartReveal) {
    RevealTimer.StartTimer();
    BRestartReveal = false;
  }
  if (BAllRevealed) return;
  RevealTimer.Update();
  const double steps = std::floor(RevealTimer.Total / kRevealStepMs);
  // Converting a negative double to size_t is undefined, hence the test.
  const size_t n = steps < 0.0 ? 0 : static_cast<size_t>(steps);
  // The first member shows at once: at 25 ms n is 2 and members 0 to 2 are visible. Starting from
  // 0 each time lets a slow frame catch up on several steps.
  for (size_t i = 0; i <= n && i < Members.size(); ++i) Members[i]->BVisible = true;
  if (n > Members.size()) BAllRevealed = true;
}

void GUI_FocusGroupPeople::Draw() {
  if (!BVisible) return;
  UpdateReveal();
  for (const GUI_FocusGroupMember* member : Members) {
    // PLastHovered is kept when the pointer leaves, so coming back to the same portrait makes no
    // second sound. The break below limits a draw to one sound.
    if (!member->BVisible || !member->MouseInside() || member == PLastHovered) continue;
    PLastHovered = member;
    GUI_GetSounds()->PlayGUISound(SOUND_MOUSEOVER, kMouseOverVolume);
    break;
  }
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  GetTextEngine()->AddQueueString(Title, static_cast<float>(Rect.left),
                                  static_cast<float>(Rect.top), GUI_Host::TextColourDark,
                                  static_cast<float>(Width), LibTextEngine::ALIGN_LEFT);
  DrawChildren();
  GetTextEngine()->ProcessTextQueue(-1);
}

// --- A portrait --------------------------------------------------------------

GUI_FocusGroupMember::GUI_FocusGroupMember(SIM_Voter* voter, SIM_VoterType* group,
                                           GUI_FocusGroup* owner)
    : PVoter(voter), PGroup(group), POwner(owner) {
  TalmericAssert(voter != nullptr, __FILE__, __LINE__, "pvoter");
  // Hidden until UpdateReveal reaches it; drawing, clicks and the cursor change all test this
  // flag.
  BVisible = false;
  Portrait.Width = kPortraitWidth;
  Portrait.Height = kPortraitHeight;
  Portrait.SetUV(0.0f, 0.0f, 1.0f, 1.0f);
}

GUI_FocusGroupMember::~GUI_FocusGroupMember() = default;

LibColor GUI_FocusGroupMember::CurrentColour() const {
  // Tested before the pointer, so the current voter's portrait keeps its colour while hovered.
  if (POwner && PVoter && POwner->GetCurrentVoter() == PVoter) return kCurrentColour;
  if (MouseInside()) return kHoverColour;
  return kRestColour;
}

bool GUI_FocusGroupMember::CheckClick(float x, float y) {
  // The portrait is tested, not the cell, so a click in the narrow margin around it picks nobody.
  if (!BVisible || !PVoter || !Portrait.IsPointInside(x, y)) return false;
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
  if (POwner) POwner->SetCurrentVoter(PVoter);
  return true;
}

// Centres the portrait in its cell: a cell from 100 to 134 across and 200 to 268 down gives a
// portrait from 101 to 133 and 202 to 266.
void GUI_FocusGroupMember::Resize() {
  const float cx = static_cast<float>(Rect.left + Rect.right) / 2.0f;
  const float cy = static_cast<float>(Rect.top + Rect.bottom) / 2.0f;
  Portrait.PlaceVerts(cx - kPortraitWidth / 2.0f, cy - kPortraitHeight / 2.0f,
                      cx + kPortraitWidth / 2.0f, cy + kPortraitHeight / 2.0f);
  GUI_WindowBase::Resize();
}

void GUI_FocusGroupMember::Draw() {
  if (!BVisible || !PVoter) return;
  if (BChooseTexture) {
    // Chosen once: a tie between strongest groups is not drawn anew.
    BChooseTexture = false;
    const SIM_VoterType* strongest = PVoter->GetStrongestGroup();
    // Without a strongest group, or with an empty picture name, no texture is set, and later draws
    // do not try again.
    if (strongest && !strongest->GetMemberPicture().empty())
      Portrait.SetTexture(strongest->GetMemberPicture());
  }
  // Set on every draw, since both the current voter and the pointer can change between draws.
  Portrait.SetVertexColor(CurrentColour());
  Portrait.Draw();
}

void GUI_FocusGroupMember::ProcessInput() {
  if (BVisible && MouseInside()) SetCursorClickable();
  GUI_WindowBase::ProcessInput();
}

// --- The data block ----------------------------------------------------------

GUI_FocusGroupData::GUI_FocusGroupData() {
  for (int32_t i = 0; i < FIELD_COUNT; ++i) Labels[i] = Translated(kLabelKeys[i]);
}

GUI_FocusGroupData::~GUI_FocusGroupData() = default;

std::string GUI_FocusGroupData::OpinionText(float approval) {
  const char* name = GTranslation::GetValueName(approval, kOpinionSection);
  return name ? std::string(name) : std::string();
}

std::string GUI_FocusGroupData::VoteChanceText(float chance) {
  // A chance of 0.75 becomes 75.0 before formatting; an infinite or NaN chance counts as 0.
  const double percent = std::isfinite(chance) ? static_cast<double>(chance) * 100.0 : 0.0;
  return FormatFloatC(percent, 0) + "%";
}

// Incomes run from the mission's lowest to its highest by the voter's place.
std::string GUI_FocusGroupData::IncomeText(const SIM_Mission& mission, float position) {
  const double low = mission.GetMinIncome();
  const double high = mission.GetMaxIncome();
  const double place = std::isfinite(position) ? static_cast<double>(position) : 0.0;
  // With incomes from 10000 to 90000, a position of 0.25 gives 10000 + 80000 * 0.25 = 30000. The
  // position is not clamped, so one outside 0 to 1 gives an amount outside the range.
  const double amount = std::round(low + (high - low) * place);
  // Casting a double beyond the range of int64_t is undefined, so amounts past 9.0e18 either way
  // take the type's limit instead.
  const int64_t whole =
      amount > 9.0e18 ? INT64_MAX : (amount < -9.0e18 ? INT64_MIN : static_cast<int64_t>(amount));
  return mission.GetCurrency() + " " + NumToDelimitedChar(whole);
}

std::string GUI_FocusGroupData::PartyText(const SIM_Voter& voter) {
  const SIM_Party* party = voter.GetParty();
  return party ? party->GetName() : Translated(kNoneKey);
}

std::string GUI_FocusGroupData::OrganisationsText(const SIM_Voter& voter) {
  std::string text;
  for (const SIM_PressureGroupBase* group : voter.GetOrganisations()) {
    if (!group) continue;
    // Testing the text rather than an index keeps a skipped null entry from leaving a stray comma.
    if (!text.empty()) text += ", ";
    text += group->GetGUIName();
  }
  return text.empty() ? Translated(kNoneKey) : text;
}

void GUI_FocusGroupData::SetVoter(SIM_Voter* voter) {
  PVoter = voter;
  // Cleared first, so a null voter leaves every value blank and a missing mission leaves the
  // income blank, with nothing of the previous voter showing.
  for (std::string& value : Values) value.clear();
  if (voter) {
    Values[FIELD_OPINION] = OpinionText(Clamp01(voter->GetApproval()));
    // The one write a focus group makes: the chance shown is the voter's own.
    voter->CalculateVoteChance();
    Values[FIELD_VOTECHANCE] = VoteChanceText(voter->GetVoteChance());
    Values[FIELD_PARTY] = PartyText(*voter);
    Values[FIELD_ORGANISATIONS] = OrganisationsText(*voter);
    Values[FIELD_NAME] = voter->GetFullName();
    const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
    if (mission) Values[FIELD_INCOME] = IncomeText(*mission, voter->GetIncomePosition());
  }
  // Draw uses only the cropped copies in Shown, which Resize makes; without this call the old
  // voter's texts would stay on screen.
  Resize();
}

void GUI_FocusGroupData::Resize() {
  // The room keeps neighbouring columns apart: at a width of 400 each quarter is 100 px and its
  // text is cropped to 85.
  const int32_t column = Width / 4 - kColumnRoom;
  // The same font as in Draw, so that the cropping fits the text as it will appear.
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  LibTextEngineUTF8* text = GetTextEngine();
  for (int32_t i = 0; i < FIELD_COUNT; ++i) {
    // Labels take the even slots and values the odd ones: FIELD_PARTY, index 2, uses slots 4 and
    // 5.
    Shown[2 * i] = text->GetCroppedToDots(column, Labels[i]);
    Shown[2 * i + 1] = text->GetCroppedToDots(column, Values[i]);
  }
  GUI_WindowBase::Resize();
}

void GUI_FocusGroupData::Draw() {
  if (!BVisible) return;
  if (PVoter) {
    LibTextEngineUTF8* text = GetTextEngine();
    // Text queued by others is drawn before the clip, so none of it is cut.
    text->ProcessTextQueue(-1);
    GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
    const int32_t quarter = Width / 4;
    for (int32_t i = 0; i < FIELD_COUNT; ++i) {
      const int32_t column = kPlaces[i].right ? 2 : 0;
      const float y = static_cast<float>(Rect.top + kPlaces[i].line * kLineStep);
      for (int32_t half = 0; half < 2; ++half) {
        // At a width of 400 the vote chance has its label 200 px from the left edge and its value
        // at 300, both 25 px below the top.
        const float x = static_cast<float>(Rect.left + (column + half) * quarter);
        text->AddQueueString(Shown[2 * i + half], x, y, GUI_Host::TextColourDark,
                             static_cast<float>(quarter), LibTextEngine::ALIGN_LEFT);
      }
    }
    GEngine* engine = GEngine::GetEngine();
    engine->ClipViewport(Rect);
    // The queue has to be drawn while the clip is set; left until after RestoreViewport, the text
    // would not be cut to the block.
    text->ProcessTextQueue(-1);
    engine->RestoreViewport();
  }
  DrawChildren();
}
