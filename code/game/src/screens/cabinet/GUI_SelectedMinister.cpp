/*
 * Fills, lays out and draws the panel for one cabinet post, and answers its two buttons. The
 * constructor makes the face and the fixed labels, and Initialise adds the buttons and bars, so it
 * must run before SetGroup, which uses them unchecked. SetGroup copies what the post and its
 * minister report into strings, bars and button states. Draw works from those copies and reads
 * nothing from the simulation. Firing leads back to SetGroup through the cabinet's refresh, while
 * hiring hands the post to the list of free ministers.
 */
#include "GUI_SelectedMinister.h"

#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Cabinet.h"
#include "GUI_Host.h"
#include "GUI_Minister.h"
#include "GUI_PotentialMinisters.h"
#include "GUI_ScreenKit.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_ValueBars.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_VoterType.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <algorithm>
#include <cstdio>

namespace {

const char kBackgroundTexture[] = "window_background.dds";
constexpr float kFrameCorner = 32.0f;

// The face, then the buttons and the bars at the panel's right.
constexpr int32_t kPortraitInset = 30;
// Left and right are distances back from the panel's right edge, so buttons and bars are 220 - 30
// = 190 wide. Tops and bottoms count down from its top edge. Both buttons share one spot, which
// works because SetGroup never shows them together.
constexpr int32_t kButtonLeft = 220;
constexpr int32_t kButtonRight = 30;
constexpr int32_t kButtonTop = 20;
constexpr int32_t kHireBottom = 45;
constexpr int32_t kFireBottom = 50;
constexpr int32_t kBarHeight = 15;
// The bars step by 20 and are 15 high, leaving gaps of 5. Their order must match the labels that
// Draw stacks in column three. The campaign bar comes last, so its absence leaves no hole.
constexpr int32_t kLoyaltyTop = 74;
constexpr int32_t kExperienceTop = 94;
constexpr int32_t kEffectivenessTop = 114;
constexpr int32_t kCampaignTop = 134;

// The texts right of the face: the title, then four columns.
constexpr float kTextGap = 10.0f;
constexpr float kTitleTop = 20.0f;
constexpr float kColumnsTop = 70.0f;
constexpr int32_t kColumnsRoom = 40;
constexpr float kColumnShare = 0.25f;

using cabinet::Cut;
using cabinet::Translated;

// The token of the Dismiss tooltip that names the group a sacking angers.
const char kAngeredToken[] = "<GROUP>";

GUI_ValueBar* NewBar(GUI_WindowBase* parent) {
  auto* bar = new GUI_ValueBar();
  parent->AddChild(bar);
  return bar;
}

}  // namespace

GUI_SelectedMinister::GUI_SelectedMinister()
    : DesiredLabel(Translated("CABSEL_DESIRED")),
      CapitalLabel(Translated("CABSEL_CAPITAL")),
      LoyaltyLabel(Translated("CABSEL_LOYALTY")),
      ExperienceLabel(Translated("CABSEL_EXPERIENCE")),
      SympathiesLabel(Translated("CABSEL_SYMPATHIES")),
      NameLabel(Translated("CABSEL_NAME")),
      EffectivenessLabel(Translated("CABSEL_EFFECTIVENESS")),
      CampaignLabel(Translated("ELECTION_MINISTER_CAMPAIGN")),
      BCapital(cabinet::CapitalInUse()) {
  PPortrait = new GUI_Minister(nullptr);
  AddChild(PPortrait);
  Background.SetTexture(kBackgroundTexture);
}

// Deletes none of the raw pointers: the face and bars were handed to AddChild, the buttons to
// AddButton.
GUI_SelectedMinister::~GUI_SelectedMinister() = default;

void GUI_SelectedMinister::Initialise() {
  // The panel passes itself as the button's value, and the static handlers cast it back.
  PHireButton = new GUI_ButtonText("CABINET_HIRE", Hire, reinterpret_cast<uintptr_t>(this));
  PHireButton->SoundID = SOUND_HEAVYCLICK;
  AddButton(PHireButton);
  PFireButton = new GUI_ButtonText("CABINET_FIRE", Fire, reinterpret_cast<uintptr_t>(this));
  PFireButton->SoundID = SOUND_HEAVYCLICK;
  AddButton(PFireButton);
  PLoyalty = NewBar(this);
  PExperience = NewBar(this);
  PEffectiveness = NewBar(this);
  // Without the campaign content PCampaign stays null, which SetGroup and Draw test before using
  // it.
  if (cabinet::CampaignOn()) PCampaign = NewBar(this);
  // Nothing is shown until a post is picked.
  PHireButton->BVisible = PHireButton->BEnabled = false;
  PFireButton->BVisible = PFireButton->BEnabled = false;
  Resize();
}

// Shows a post, a vacant post or, for null, nothing but the background. Each call rebuilds the
// whole state, so calling it again with the same group picks up a changed minister or changed
// values.
void GUI_SelectedMinister::SetGroup(SIM_PolicyGroup* group) {
  PGroup = group;
  PMinister = group ? group->GetMinister() : nullptr;
  PPortrait->SetMinister(PMinister);
  Title = group ? Cut(group->GetCabinetName()) : std::string();
  // Cleared first because the loops below write only the entries the minister has; otherwise the
  // previous minister's names would remain.
  for (std::string& desired : Desired) desired.clear();
  for (std::string& sympathy : Sympathies) sympathy.clear();
  int32_t cost = 0;
  if (PMinister) {
    PFireButton->BVisible = PFireButton->BEnabled = true;
    PHireButton->BVisible = PHireButton->BEnabled = false;
    char text[cabinet::kValueBytes + 1];
    std::snprintf(text, sizeof text, "%.1f", PMinister->GetPoliticalCapital());
    Capital = text;
    Name = Cut(PMinister->GetFullName());
    PLoyalty->SetPercentage(PMinister->GetLoyalty(), false);
    PExperience->SetPercentage(PMinister->GetExperience(), false);
    PEffectiveness->SetPercentage(PMinister->GetEffectiveness(), false);
    if (PCampaign) PCampaign->SetPercentage(PMinister->GetCampaignValue(), false);
    for (int32_t k = 0; k < SIM_Minister::kTopSuitabilities; ++k)
      if (SIM_PolicyGroup* wanted = PMinister->GetTopSuitability(k))
        Desired[k] = Cut(wanted->GetGUIName());
    if (SIM_VoterType* first = PMinister->GetSympathyGroup1())
      Sympathies[0] = Cut(first->GetGUIName());
    if (SIM_VoterType* second = PMinister->GetSympathyGroup2())
      Sympathies[1] = Cut(second->GetGUIName());
    cost = PMinister->GetFireCost();
  } else {
    PFireButton->BVisible = PFireButton->BEnabled = false;
    // Hiring needs a post to fill, so with no group both buttons are hidden.
    PHireButton->BVisible = PHireButton->BEnabled = group != nullptr;
    Capital.clear();
    Name.clear();
  }
  std::string label = GTranslation::GetString("CABINET_FIRE");
  // With the capital option on, the button also states the price: a label "Fire", a cost of 5 and
  // a unit "points" give "Fire (5 points)". snprintf cuts whatever exceeds the buffer.
  if (BCapital) {
    char text[cabinet::kLabelBytes + 1];
    std::snprintf(text, sizeof text, "%s (%d %s)", label.c_str(), cost,
                  GTranslation::GetString("CABINET_FIRE_CAPITAL"));
    label = text;
  }
  PFireButton->SetRawText(Cut(label));
  // A sacking is held against the government by the minister's first group
  // (and a little by everyone): the tooltip names that group before the
  // click.
  const SIM_VoterType* angered = PMinister ? PMinister->GetSympathyGroup1() : nullptr;
  if (angered) {
    std::string tooltip = GTranslation::GetString("CABINET_FIRE_TT");
    GTranslation::ReplaceToken(&tooltip, kAngeredToken, angered->GetGUIName().c_str());
    PFireButton->SetRawTooltip(tooltip.c_str(), cabinet::kTooltipDelay);
  } else {
    PFireButton->PTooltip.reset();
  }
  // Must follow the branch above, which enables the button unconditionally. With a cost of 5, 4
  // points leave it visible but disabled, and exactly 5 enable it.
  if (PMinister && BCapital) PFireButton->BEnabled = SIM_GetPoliticalCapital()->GetPoints() >= cost;
}

// Reads the post's minister again as well as the values, so a post emptied by a sacking turns to
// its vacant state.
void GUI_SelectedMinister::Refresh() { SetGroup(PGroup); }

void GUI_SelectedMinister::Resize() {
  const RECT& r = Rect;
  screenkit::Place(
      PPortrait, {r.left + kPortraitInset, r.top + kPortraitInset,
                  r.left + kPortraitInset + kPortraitSize, r.top + kPortraitInset + kPortraitSize});
  screenkit::Place(PHireButton, {r.right - kButtonLeft, r.top + kButtonTop, r.right - kButtonRight,
                                 r.top + kHireBottom});
  screenkit::Place(PFireButton, {r.right - kButtonLeft, r.top + kButtonTop, r.right - kButtonRight,
                                 r.top + kFireBottom});
  const auto barAt = [&](int32_t top) {
    return RECT{r.right - kButtonLeft, r.top + top, r.right - kButtonRight,
                r.top + top + kBarHeight};
  };
  screenkit::Place(PLoyalty, barAt(kLoyaltyTop));
  screenkit::Place(PExperience, barAt(kExperienceTop));
  screenkit::Place(PEffectiveness, barAt(kEffectivenessTop));
  screenkit::Place(PCampaign, barAt(kCampaignTop));
  Background.SetPosition(Rect, kFrameCorner, true);
  GUI_WindowBase::Resize();
}

void GUI_SelectedMinister::Draw() {
  if (!BVisible) return;
  Background.Draw();
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  const float portraitRight = static_cast<float>(Rect.left + kPortraitInset + kPortraitSize);
  const float x0 = portraitRight + kTextGap;
  host->SetFont(GUI_Host::FONT_BLACK18);
  text->AddQueueString(Title, x0, static_cast<float>(Rect.top) + kTitleTop,
                       GUI_Host::TextColourDark, 0.0f, LibTextEngine::ALIGN_LEFT);
  // The bars keep the last minister's values when a post is vacant, so the children are drawn only
  // when someone holds it. The title above and the buttons below are drawn either way.
  if (PMinister) {
    DrawChildren();
    // Four equal columns that end 30 short of the right edge. For a panel from 0 to 1010 the face
    // ends at 210, so cw is (1010 - 210 - 40) / 4 = 190 and the columns start at 220, 410, 600 and
    // 790, the last in line with the bars.
    const float cw = (static_cast<float>(Rect.right) - portraitRight - kColumnsRoom) * kColumnShare;
    const float top = static_cast<float>(Rect.top) + kColumnsTop;
    const auto left = LibTextEngine::ALIGN_LEFT;
    // A label in the label font, and the height it took.
    const auto label = [&](const std::string& s, float x, float y) {
      host->SetFont(GUI_Host::FONT_BOLD12);
      const RECT drawn = text->AddQueueString(s, x, y, GUI_Host::TextColourDark, cw, left);
      return static_cast<float>(drawn.bottom - drawn.top);
    };
    const auto value = [&](const std::string& s, float x, float y) {
      host->SetFont(GUI_Host::FONT_MEDIUM12);
      const RECT drawn = text->AddQueueString(s, x, y, GUI_Host::TextColourGrey, cw, left);
      return static_cast<float>(drawn.bottom - drawn.top);
    };
    // Columns one and two: the name, the posts wanted, the capital.
    float y = top;
    // Both calls draw at the same y, and the taller one sets where the next row starts.
    y += std::max(label(NameLabel, x0, y), value(Name, x0 + cw, y));
    const float desiredLabel = label(DesiredLabel, x0, y);
    float wanted = 0.0f;
    // Each name goes below the heights already summed, so the wanted posts stack beside their
    // single label.
    for (const std::string& desired : Desired) wanted += value(desired, x0 + cw, y + wanted);
    y += std::max(desiredLabel, wanted);
    if (BCapital) {
      label(CapitalLabel, x0, y);
      value(Capital, x0 + cw, y);
    }
    // Column three: the labels of the bars and the sympathies; column four
    // holds the bars and the sympathies' names.
    const float x2 = x0 + 2.0f * cw;
    y = top;
    y += label(LoyaltyLabel, x2, y);
    y += label(ExperienceLabel, x2, y);
    y += label(EffectivenessLabel, x2, y);
    if (PCampaign) y += label(CampaignLabel, x2, y);
    // The height is not added to y, so the first sympathy starts level with this label.
    label(SympathiesLabel, x2, y);
    for (const std::string& sympathy : Sympathies) y += value(sympathy, x0 + 3.0f * cw, y);
  }
  DrawButtons();
}

void GUI_SelectedMinister::Fire(uintptr_t value) {
  auto* panel = reinterpret_cast<GUI_SelectedMinister*>(value);
  SIM_Minister* minister = panel ? panel->PMinister : nullptr;
  if (!minister) return;
  cabinet::Fire(minister);
  // Until the refresh, the panel still points at the minister just fired.
  if (GUI_Cabinet::PTheWindow) GUI_Cabinet::PTheWindow->Refresh();
}

// The list opens for the post; the cabinet, and this panel with it, goes.
void GUI_SelectedMinister::Hire(uintptr_t value) {
  auto* panel = reinterpret_cast<GUI_SelectedMinister*>(value);
  SIM_PolicyGroup* group = panel ? panel->PGroup : nullptr;
  if (!group) return;
  GUI_PotentialMinisters::Create(group);
  // Comes last because the panel goes with the cabinet: nothing after this may use it.
  GUI_Cabinet::Close(0);
}
