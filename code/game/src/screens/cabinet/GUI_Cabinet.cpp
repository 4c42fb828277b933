/*
 * Runs the cabinet window and the changes to the game made through it. The widgets copy ministers,
 * names and figures out of the policy groups and the capital store when initialised, so a change
 * to the game shows only after Refresh. A click on a post travels through PTheWindow to SetGroup
 * and on to the selected-minister panel, while the reshuffle button changes the game and then
 * refreshes the whole window. Fire and Hire touch no window, so refreshing is left to their
 * caller. Places come down from LayoutFor through Resize, and text queued by the panels' Draw
 * calls is flushed at the end of the window's own.
 */
#include "GUI_Cabinet.h"

#include "GEngine.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_Minister.h"
#include "GUI_PotentialMinisters.h"
#include "GUI_ScreenKit.h"
#include "GUI_SelectedMinister.h"
#include "GUI_Sounds.h"
#include "GUI_TextContainer.h"
#include "SIM_GameState.h"
#include "SIM_Gameplay.h"
#include "SIM_IssueManager.h"
#include "SIM_Minister.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_Script.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Statistics.h"
#include "SIM_TutorialPresenter.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

#include <cmath>
#include <cstdio>

namespace {

const char kCapitalOption[] = "OPTIONS_POLITICAL_CAPITAL";
const char kReshuffleScript[] = "data/simulation/scripts/reshuffle.txt";
const char kFiredStatistic[] = "MINISTERS_FIRED_PER_TERM";
// What a reshuffle costs in political capital.
const SIM_Tuning kReshuffleCost("CABINET_RESHUFFLE_COST");

// The capital icon: a cell of the shared atlas.
const char kAtlas[] = "ui_atlas1.dds";
constexpr int32_t kAtlasRows = 4;
constexpr int32_t kAtlasColumns = 8;
constexpr int32_t kCapitalCell = 22;

const char kBackgroundTexture[] = "window_background.dds";
constexpr float kFrameCorner = 32.0f;

// The window: the close cross in the panel's top right corner, then the
// row, the selected minister and the capital panel down the panel, the
// free ministers' button between the last two.
constexpr int32_t kCloseLeft = 74;
// The inset is taken from the cross's right edge and its top, and kCloseLeft from its left edge
// and its bottom, which leaves a square of 74 - 10 = 64 pixels.
constexpr int32_t kCloseInset = 10;
constexpr int32_t kInset = 10;
// Two pixels more than kCloseLeft, so the row ends just short of the close cross beside it.
constexpr int32_t kRowRight = 76;
// The height that does not go to the three panels: the inset above (10), the band of the free
// ministers' button (35), the gap under it (5) and the inset below (10). If one of these changes,
// this sum must follow, or the capital panel comes out taller or shorter than the other two.
constexpr int32_t kTitleRoom = 60;
constexpr int32_t kShowPotentialHalfWidth = 200;
constexpr int32_t kShowPotentialTop = 5;
constexpr int32_t kShowPotentialBottom = 35;
constexpr int32_t kCapitalGap = 5;

// The row: seven slots after a margin, the posts a little apart, the
// button along the bottom.
constexpr int32_t kRowMargin = 16;
constexpr int32_t kPostGap = 2;
// The button's 30 pixels and a gap of 10 above it.
constexpr int32_t kPostBottom = 40;
constexpr int32_t kButtonHeight = 30;
constexpr int32_t kButtonPadding = 20;

// A post: the name strip under the face, the capital strip under that.
constexpr int32_t kNameRoom = 10;
constexpr int32_t kStripGap = 5;
constexpr int32_t kStripHeight = 31;
constexpr int32_t kIconLeft = 12;
constexpr int32_t kIconDown = 15;
constexpr float kCapitalTextGap = 5.0f;
constexpr float kCapitalTextDown = 2.0f;

// The capital panel.
constexpr float kCapTitleLeft = 20.0f;
constexpr float kCapTitleTop = 10.0f;
constexpr float kCapLabelX = 50.0f;
constexpr float kCapValueX = 350.0f;
constexpr float kCapMaxLabelX = 500.0f;
constexpr float kCapMaxX = 800.0f;
constexpr int32_t kCapLowerLine = 45;
constexpr int32_t kCapBoxLeft = 20;
constexpr int32_t kCapBoxTop = 45;
constexpr int32_t kCapBoxRight = 40;
// The text box ends 20 pixels above the lower line of figures, and the upper line has to fit into
// that space.
constexpr int32_t kCapBoxBottom = 65;

using cabinet::Cut;
using cabinet::Translated;

}  // namespace

// --- The actions ------------------------------------------------------------------------

namespace cabinet {

// Counts bytes, not characters. With a limit of 127, a two-byte character whose first byte is the
// 127th is dropped whole, leaving 126 bytes.
std::string Cut(const std::string& text, size_t bytes) {
  return text.substr(0, Utf8CutBytes(text, bytes));
}

std::string Translated(const char* key) { return Cut(GTranslation::GetString(key)); }

// The actions and the reshuffle button ask this each time, whereas a post and the window keep the
// answer they got when constructed. A change of the option therefore reaches the strips and the
// capital panel only when the window is opened again.
bool CapitalInUse() { return GetSettings()->GetBool(kCapitalOption); }

bool CampaignOn() { return SIM_GameState::IsCampaignOn(); }

// The button's label, its enabled state and the payment all use this one value, so the price shown
// is the price charged.
int32_t ReshuffleCost() { return SIM_PoliticalCapital::WholePoints(kReshuffleCost.Get()); }

// Every post comes free at once; the script may fill some again, and the
// next-turn button sends the player here until the rest are filled.
// The cabinet's campaigners, and a sacking's script on the strength
// perception, pull the voters: each action works their approval out again.
void Reshuffle() {
  // Vacant posts have no minister and are passed over.
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups())
    if (SIM_Minister* minister = group->GetMinister()) minister->Reshuffle();
  // Must follow the loop: the warnings to drop are those of ministers who have just lost their
  // posts.
  SIM_GetIssueManager()->PruneInvalidWarnings();
  SIM_GetScript()->RunScript(kReshuffleScript);
  // Whether the player can afford this is not tested here. The button is disabled while the points
  // held are below the cost, and another caller has to make the same test.
  if (CapitalInUse()) SIM_GetPoliticalCapital()->SpendPoints(ReshuffleCost());
  // Last, so that the count sees both the emptied posts and whatever the script did.
  SIM_GetGameplay()->RecountVoters();
}

bool Fire(SIM_Minister* minister) {
  if (!minister) return false;
  // Read before Fire changes the minister, so the price is that of a minister still in the post.
  // As with a reshuffle, the caller checks that the points suffice.
  const int32_t cost = minister->GetFireCost();
  if (CapitalInUse()) SIM_GetPoliticalCapital()->SpendPoints(cost);
  minister->Fire();
  SIM_GetStatistics()->ChangeStatistic(kFiredStatistic, 1.0f);
  SIM_GetGameplay()->RecountVoters();
  return true;
}

bool Hire(SIM_PolicyGroup* group, SIM_Minister* minister) {
  // The three checks come before the first change, so a refused hire leaves both the group and the
  // minister as they were.
  if (!group || !minister) {
    TalmericAssert(false, __FILE__, __LINE__, "%s", group ? "pmin" : "PHiringGroup");
    return false;
  }
  if (group->GetMinister()) {
    TalmericAssert(false, __FILE__, __LINE__, "%s", "!PHiringGroup->GetMinister()");
    return false;
  }
  if (minister->GetCurrentJob()) {
    TalmericAssert(false, __FILE__, __LINE__, "%s", "!pmin->GetCurrentJob()");
    return false;
  }
  // The tie is kept on both sides, the minister's job and the group's minister. Both must be set
  // together, and before the recount reads the cabinet.
  minister->SetCurrentJob(group);
  group->SetMinister(minister);
  SIM_GetGameplay()->RecountVoters();
  return true;
}

}  // namespace cabinet

// --- A post -----------------------------------------------------------------------------

GUI_CabinetPost::GUI_CabinetPost() : BCapital(cabinet::CapitalInUse()) {
  PMinisterWidget = new GUI_Minister(nullptr);
  AddChild(PMinisterWidget);
  CapitalIcon.SetTexture(kAtlas);
  CapitalIcon.SetUV(kAtlasRows, kAtlasColumns, kCapitalCell);
  CapitalIcon.SetVertexColor(GUI_Host::TextColourDark);
}

GUI_CabinetPost::~GUI_CabinetPost() = default;

void GUI_CabinetPost::Initialise(SIM_PolicyGroup* group) {
  PGroup = group;
  // Kept until the next Refresh. Whatever moves or removes ministers while the window is open must
  // refresh it, or the post goes on showing the former one.
  PMinister = group ? group->GetMinister() : nullptr;
  PMinisterWidget->SetMinister(PMinister);
  if (PMinister) {
    const std::string text = FormatSignedC(PMinister->GetPoliticalCapital(), 1).text;
    CapitalText = text.substr(0, Utf8CutBytes(text, cabinet::kValueBytes));
  } else {
    CapitalText = "+0";
  }
  CapitalIcon.Width = CapitalIcon.Height = static_cast<float>(kIconSize);
}

void GUI_CabinetPost::Refresh() { Initialise(PGroup); }

bool GUI_CabinetPost::CheckClick(float x, float y) {
  if (!BVisible || !PtInside(x, y)) return false;
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
  // The post changes nothing itself; the window hands the group on to the panel below. A vacant
  // post is passed on in the same way, so it can be picked too.
  if (GUI_Cabinet::PTheWindow) GUI_Cabinet::PTheWindow->SetGroup(PGroup);
  return true;
}

void GUI_CabinetPost::Resize() {
  const RECT& r = Rect;
  const int32_t width = r.right - r.left;
  // The face is a square as wide as the post, and everything beneath is measured from its lower
  // edge.
  screenkit::Place(PMinisterWidget, {r.left, r.top, r.right, r.top + width});
  const int32_t widgetBottom = r.top + width;
  // The cropping measures with the current font, so this has to be the font that Draw uses for the
  // name.
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  // Cropped here because it depends on the width: a post 125 pixels wide leaves 115 for the name.
  // Refresh need not repeat it, as the group stays the same. A post not yet given a width would
  // come to -10, which is raised to 0.
  Name = PGroup ? GetTextEngine()->GetCroppedToDots(std::max(0, width - kNameRoom),
                                                    Cut(PGroup->GetGUIName(), cabinet::kLabelBytes))
                : std::string();
  // For a post from 166 down and 125 wide, the face ends at 291, the name strip runs from 296 to
  // 327 and the capital strip from 327 to 358.
  NameStrip = {r.left, widgetBottom + kStripGap, r.right, widgetBottom + kStripGap + kStripHeight};
  CapitalStrip = {r.left, NameStrip.bottom, r.right, NameStrip.bottom + kStripHeight};
  CapitalIcon.Width = CapitalIcon.Height = static_cast<float>(kIconSize);
  CapitalIcon.PlaceLocal(static_cast<float>((r.left + r.right) / 2 - kIconLeft),
                         static_cast<float>(CapitalStrip.top + kIconDown));
  GUI_WindowBase::Resize();
}

void GUI_CabinetPost::Draw() {
  if (!BVisible) return;
  if (MouseInside()) SetCursorClickable();
  DrawChildren();
  GEngine* engine = GEngine::GetEngine();
  engine->FillRect(&NameStrip, kNameStripColour);
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  host->SetFont(GUI_Host::FONT_BOLD12);
  // Only queued here; the window's Draw flushes the queue after all the panels, which puts the
  // text over the strips filled above.
  text->AddQueueString(Name, static_cast<float>(Rect.left), static_cast<float>(NameStrip.top),
                       kNameColour, static_cast<float>(Rect.right - Rect.left),
                       LibTextEngine::ALIGN_CENTRE);
  if (BCapital) {
    engine->FillRect(&CapitalStrip, kCapitalStripColour);
    CapitalIcon.Draw();
    // Placed from the icon's corner, so the figure follows the icon wherever Resize puts it.
    text->AddQueueString(CapitalText, CapitalIcon.Verts[BaseSprite::TOP_RIGHT].x + kCapitalTextGap,
                         CapitalIcon.Verts[BaseSprite::TOP_RIGHT].y + kCapitalTextDown,
                         GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  }
}

// --- The row ----------------------------------------------------------------------------

RECT GUI_CurrentCabinet::PostRect(const RECT& row, int32_t index) {
  // A row 938 pixels wide gives (938 - 32) / 7 = 129 a slot, the remainder of 3 staying at the
  // right. With its left edge at 458 the first post runs from 476 to 601, 125 wide. Fewer than
  // seven groups leave the last slots empty.
  const int32_t step = (row.right - row.left - 2 * kRowMargin) / kSlots;
  return {row.left + kRowMargin + index * step + kPostGap, row.top,
          row.left + kRowMargin + (index + 1) * step - kPostGap, row.bottom - kPostBottom};
}

GUI_CurrentCabinet::GUI_CurrentCabinet() {
  PReshuffleButton = new GUI_ButtonText("CABINET_RESHUFFLE", Reshuffle, 0);
  PReshuffleButton->SetTooltip("CABINET_RESHUFFLE_TT", cabinet::kTooltipDelay);
  PReshuffleButton->SoundID = SOUND_HEAVYCLICK;
  AddButton(PReshuffleButton);
}

GUI_CurrentCabinet::~GUI_CurrentCabinet() = default;

void GUI_CurrentCabinet::Initialise() {
  // Meant to run once for a row: it appends, so a second call would add every post again. Later
  // changes go through Refresh.
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups()) {
    auto* post = new GUI_CabinetPost();
    post->Initialise(group.get());
    AddChild(post);
    // The children list owns the post; this second pointer is for walking the posts in group
    // order.
    Posts.push_back(post);
  }
  InitButton();
}

void GUI_CurrentCabinet::InitButton() {
  std::string label;
  const std::string name = GTranslation::GetString("CABINET_RESHUFFLE");
  if (cabinet::CapitalInUse()) {
    const int32_t cost = cabinet::ReshuffleCost();
    char text[cabinet::kLabelBytes + 1];
    std::snprintf(text, sizeof text, "%s (%d %s)", name.c_str(), cost,
                  GTranslation::GetString("CABINET_RESHUFFLE_CAPITAL"));
    label = text;
    // Holding exactly the cost is enough.
    PReshuffleButton->BEnabled = SIM_GetPoliticalCapital()->GetPoints() >= cost;
  } else {
    label = name;
    PReshuffleButton->BEnabled = true;
  }
  PReshuffleButton->SetRawText(Cut(label, cabinet::kLabelBytes));
  // The label's width is measured in the current font, so the font comes first.
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  // Half the text rounded up, plus the padding: a label 101 pixels wide gives 51 + 20 = 71 to each
  // side of the row's centre, a button of 142. The width depends on the label, so the button is
  // placed again whenever the cost or the row changes.
  const int32_t halfWidth =
      static_cast<int32_t>(std::ceil(GetTextEngine()->GetStringLength(label.c_str()) * 0.5f)) +
      kButtonPadding;
  if (halfWidth <= 0) return;
  const int32_t centre = (Rect.left + Rect.right) / 2;
  screenkit::Place(PReshuffleButton, {centre - halfWidth, Rect.bottom - kButtonHeight,
                                      centre + halfWidth, Rect.bottom});
}

void GUI_CurrentCabinet::Refresh() {
  for (GUI_CabinetPost* post : Posts) post->Refresh();
  InitButton();
}

void GUI_CurrentCabinet::Resize() {
  for (size_t k = 0; k < Posts.size(); ++k)
    screenkit::Place(Posts[k], PostRect(Rect, static_cast<int32_t>(k)));
  // Needed after a move as well, since the button's place is worked out from the row's own
  // rectangle.
  InitButton();
  GUI_WindowBase::Resize();
}

void GUI_CurrentCabinet::Draw() {
  if (!BVisible) return;
  DrawChildren();
  DrawButtons();
}

void GUI_CurrentCabinet::Reshuffle(uintptr_t /*value*/) {
  cabinet::Reshuffle();
  // Refreshes the whole window and not just the row: the capital panel and the selected minister
  // are out of date too.
  if (GUI_Cabinet::PTheWindow) GUI_Cabinet::PTheWindow->Refresh();
}

// --- The capital panel ------------------------------------------------------------------

GUI_CabinetCapital::GUI_CabinetCapital()
    : Title(Translated("CABCAP_TITLE")),
      Description(GTranslation::GetString("CABCAP_DESC")),
      PerTurnLabel(Translated("CABCAP_PERTURN")),
      CurrentLabel(Translated("CABCAP_CURRENT")),
      MaxLabel(Translated("CABCAP_MAX")) {
  PDescription = new GUI_TextContainer();
  AddChild(PDescription);
}

GUI_CabinetCapital::~GUI_CabinetCapital() = default;

void GUI_CabinetCapital::Initialise() {
  SIM_PoliticalCapital* capital = SIM_GetPoliticalCapital();
  // The figures are kept as text and read again on Refresh, which is how a payment made in this
  // window reaches the panel.
  PerTurn = std::to_string(capital->CalcNewPoints());
  Current = std::to_string(capital->GetPoints());
  Max = std::to_string(capital->GetMaximum());
  PDescription->TextColour = GUI_Host::TextColourGrey;
}

void GUI_CabinetCapital::Draw() {
  if (!BVisible) return;
  const float l = static_cast<float>(Rect.left);
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  host->SetFont(GUI_Host::FONT_BLACK18);
  text->AddQueueString(Title, l + kCapTitleLeft, static_cast<float>(Rect.top) + kCapTitleTop,
                       GUI_Host::TextColourDark, 0.0f, LibTextEngine::ALIGN_LEFT);
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  const float lower = static_cast<float>(Rect.bottom - kCapLowerLine);
  const uint32_t black = GUI_Host::TextColourBlack;
  const auto left = LibTextEngine::ALIGN_LEFT;
  // The figures are laid from the bottom up, so they keep their distance from the panel's lower
  // edge.
  text->AddQueueString(CurrentLabel, l + kCapLabelX, lower, black, 0.0f, left);
  const RECT drawn = text->AddQueueString(Current, l + kCapValueX, lower, black, 0.0f, left);
  const float upper = lower - static_cast<float>(drawn.bottom - drawn.top);
  text->AddQueueString(PerTurnLabel, l + kCapLabelX, upper, black, 0.0f, left);
  text->AddQueueString(PerTurn, l + kCapValueX, upper, black, 0.0f, left);
  text->AddQueueString(MaxLabel, l + kCapMaxLabelX, upper, black, 0.0f, left);
  text->AddQueueString(Max, l + kCapMaxX, upper, black, 0.0f, left);
  // The box follows the panel; its text is wrapped again only when moved.
  const RECT box = {Rect.left + kCapBoxLeft, Rect.top + kCapBoxTop, Rect.right - kCapBoxRight,
                    Rect.bottom - kCapBoxBottom};
  // The panel has no Resize of its own, so a move is noticed here. Comparing the text as well gets
  // the description into its container on the first draw.
  if (box.left != DescriptionRect.left || box.top != DescriptionRect.top ||
      box.right != DescriptionRect.right || box.bottom != DescriptionRect.bottom ||
      PDescription->Text != Description) {
    DescriptionRect = box;
    PDescription->Initialise(Description, box);
  }
  DrawChildren();
}

// --- The window -------------------------------------------------------------------------

GUI_Cabinet::Layout GUI_Cabinet::LayoutFor(int32_t width, int32_t height) {
  Layout l;
  // The panel keeps its size and is only centred: a screen of 1920 by 1080 gives 448, 156 to 1472,
  // 924.
  const RECT p = {width / 2 - kPanelWidth / 2, height / 2 - kPanelHeight / 2,
                  width / 2 + kPanelWidth / 2, height / 2 + kPanelHeight / 2};
  l.panel = p;
  // (768 - 60) / 3 = 236. On that screen the row runs from 166 to 402, the selected minister from
  // 402 to 638, the button from 643 to 673 and the capital panel from 678 to 914, again 236 high.
  const int32_t third = (p.bottom - p.top - kTitleRoom) / 3;
  l.close = {p.right - kCloseLeft, p.top + kCloseInset, p.right - kCloseInset, p.top + kCloseLeft};
  l.row = {p.left + kInset, p.top + kInset, p.right - kRowRight, p.top + kInset + third};
  l.selected = {p.left + kInset, l.row.bottom, p.right - kInset, l.row.bottom + third};
  const int32_t centre = width / 2;
  l.showPotential = {centre - kShowPotentialHalfWidth, l.selected.bottom + kShowPotentialTop,
                     centre + kShowPotentialHalfWidth, l.selected.bottom + kShowPotentialBottom};
  l.capital = {p.left + kInset, l.showPotential.bottom + kCapitalGap, p.right - kInset,
               p.bottom - kInset};
  return l;
}

void GUI_Cabinet::Create() { screenkit::OpenFullScreen<GUI_Cabinet>(); }

void GUI_Cabinet::StaticCreate(uintptr_t /*value*/) { Create(); }

void GUI_Cabinet::Close(uintptr_t /*value*/) {
  // With no window open there is nothing to close and no change is announced, so a repeated call
  // does no harm.
  if (!PTheWindow) return;
  screenkit::CloseFullScreen<GUI_Cabinet>();
  // The capital spent here shows on the strip at once.
  GUI_Host::NotifyChange(GUI_Host::CHANGE_CABINET);
}

void GUI_Cabinet::ShowPotentialMinisters(uintptr_t /*value*/) {
  // This window goes first, so the two screens are not open together. Being static, the function
  // needs nothing of the window afterwards.
  Close(0);
  GUI_PotentialMinisters::Create(nullptr);
}

GUI_Cabinet::GUI_Cabinet() : GUI_SingleInstance(this) {
  screenkit::ShowFullScreen(this);

  PCloseButton = screenkit::AddCloseCross(this, Close, 0);

  PCurrentCabinet = new GUI_CurrentCabinet();
  AddChild(PCurrentCabinet);
  PSelectedMinister = new GUI_SelectedMinister();
  AddChild(PSelectedMinister);
  // The posts have to exist before the Resize at the end, which places them.
  PCurrentCabinet->Initialise();
  PSelectedMinister->Initialise();

  PShowPotential = new GUI_ButtonText("CAB_SHOWPOT", ShowPotentialMinisters, 0);
  AddButton(PShowPotential);

  if (cabinet::CapitalInUse()) {
    PCapital = new GUI_CabinetCapital();
    AddChild(PCapital);
    PCapital->Initialise();
  }
  // A vacancy comes first, as it is what needs the player: with the second of three posts empty,
  // the second is shown. When all are filled the first is shown. Both go through SetGroup, so the
  // selected-minister panel must have been made by now.
  if (!SelectEmpty()) SelectFirst();

  Background.AddShadow();
  Background.SetTexture(kBackgroundTexture);
  SIM_GetTutorialPresenter()->StartTutorial(kTutorial);
  // Last, because it places the children, the buttons and the background made above.
  Resize();
}

// The children and buttons go with the window base. A transition takes the
// screen's picture unless the way out took it already.
GUI_Cabinet::~GUI_Cabinet() {
  Leave();
  screenkit::TransitionUnlessRunning();
}

void GUI_Cabinet::SetGroup(SIM_PolicyGroup* group) { PSelectedMinister->SetGroup(group); }

void GUI_Cabinet::Refresh() {
  PCurrentCabinet->Refresh();
  // Null when capital was not in use as the window opened.
  if (PCapital) PCapital->Refresh();
  PSelectedMinister->Refresh();
}

bool GUI_Cabinet::SelectEmpty() {
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups()) {
    if (!group->GetMinister()) {
      SetGroup(group.get());
      return true;
    }
  }
  return false;
}

void GUI_Cabinet::SelectFirst() {
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups()) {
    if (group->GetMinister()) {
      SetGroup(group.get());
      return;
    }
  }
}

void GUI_Cabinet::Resize() {
  GEngine* engine = GEngine::GetEngine();
  const int32_t width = engine->GetWidth();
  const int32_t height = engine->GetHeight();
  SetPosition(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  const Layout l = LayoutFor(width, height);
  PanelRect = l.panel;
  screenkit::Place(PCloseButton, l.close);
  if (PCloseButton) PCloseButton->PlaceSprite();
  // The row's rectangle is what the posts and the reshuffle button are laid out from.
  screenkit::Place(PCurrentCabinet, l.row);
  screenkit::Place(PSelectedMinister, l.selected);
  screenkit::Place(PShowPotential, l.showPotential);
  screenkit::Place(PCapital, l.capital);
  Background.SetPosition(l.panel, kFrameCorner, true);
  GUI_WindowBase::Resize();
}

void GUI_Cabinet::Draw() {
  if (!BVisible) return;
  GUI_GetFlag()->Draw();
  Background.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  DrawButtons();
  // After everything else, so that the text queued by the panels lies over their strips and
  // backgrounds.
  GetTextEngine()->ProcessTextQueue(-1);
}

// Escape leaves as the close button does.
bool GUI_Cabinet::AskToClose() {
  Close(0);
  return true;
}
