/*
 * Runs the screen where the player browses policies not yet in force, group by group, and picks
 * one for the details pane. A tab's click goes to SetCurrentGroup, which has the list build strips
 * for that group and hand the first policy to the details; a strip's click hands over its own
 * policy. The pieces reach each other through the open screen, GUI_NewPolicies::PTheWindow. The
 * list owns all its strips, but just those in view are also its child windows, and that split has
 * to be respected whenever strips are freed.
 */
#include "GUI_NewPolicies.h"

#include "GEngine.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_NewPolicyDetails.h"
#include "GUI_ScreenKit.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GUI_TextureCache.h"
#include "GUI_WindowManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_PoliticalCapital.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

#include <algorithm>

namespace {

const char kCapitalOption[] = "OPTIONS_POLITICAL_CAPITAL";
const char kTitleKey[] = "NEWPOLICIES_TITLE";
const char kBackgroundTexture[] = "window_background.dds";
const char kTabName[] = "NEWPOLICYTAB";
const char kStripName[] = "NEWPOLICYSTRIP";

// The close cross, in the panel's top right corner.
constexpr int32_t kCloseLeft = 74;
constexpr int32_t kCloseInset = 10;

// The panel's parts, from its edges.
constexpr float kPanelCorner = 32.0f;
constexpr float kTitleTop = 10.0f;
constexpr int32_t kTabsLeft = 20;
constexpr int32_t kTabsRoom = 104;  // what the row of tabs leaves of the width
constexpr int32_t kTabGap = 2;
constexpr int32_t kTabTop = 50;
constexpr int32_t kTabBottom = 80;
constexpr int32_t kColumnsTop = 85;
constexpr int32_t kColumnsInset = 20;
constexpr int32_t kListRight = 400;
constexpr int32_t kColumnsGap = 10;

// A tab.
constexpr float kTabCorner = 8.0f;
constexpr int32_t kTabLabelRoom = 10;
constexpr float kTabLabelTop = 2.0f;

// The list: its scroll bar at the left, the strips right of it.
constexpr int32_t kBarLeft = 5;
constexpr int32_t kBarRight = 30;
constexpr int32_t kBarInset = 15;
constexpr int32_t kAreaLeft = 35;
constexpr int32_t kClipRoom = 10;
constexpr int32_t kStripsTop = 10;
constexpr int32_t kStripInset = 10;
constexpr int32_t kStripTop = 2;
constexpr int32_t kStripBottom = 53;
constexpr int32_t kWholeStripRoom = 65;  // a strip above this counts as visible
constexpr float kMouseOverVolume = 0.25f;
constexpr float kClickVolume = 1.0f;

// A strip.
constexpr float kStripCorner = 16.0f;
constexpr int32_t kIconMargin = 8;
constexpr int32_t kLabelGap = 10;
constexpr float kLabelTop = 15.0f;

const char kAssertSource[] = "code/game/src/GUI_NewPolicies";

bool CapitalInUse() { return GetSettings()->GetBool(kCapitalOption); }

int32_t Points() { return SIM_GetPoliticalCapital()->GetPoints(); }

void PlayClick() { GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume); }

}  // namespace

// --- GUI_NewPolicies ---------------------------------------------------------------

int32_t GUI_NewPolicies::PanelHeightFor(int32_t backHeight) {
  // Candidates are tried in order, and the last one strictly below the screen height less
  // kHeightRoom wins. When none fits, the smallest height is returned.
  int32_t height = kSmallestHeight;
  for (int32_t k = 0; k <= kHeightSteps; ++k) {
    const int32_t candidate = kSmallestHeight + kHeightStep * k;
    if (candidate < backHeight - kHeightRoom) height = candidate;
  }
  return height;
}

// The halves are taken in float so an odd height keeps all its pixels: 601 around a middle of 384
// gives 83 to 684, where integer halves would give 84 to 684.
RECT GUI_NewPolicies::PanelFor(int32_t backWidth, int32_t backHeight) {
  const int32_t h = PanelHeightFor(backHeight);
  const int32_t midX = backWidth / 2;
  const int32_t midY = backHeight / 2;
  const float half = static_cast<float>(h) / 2.0f;
  return {midX - kPanelHalfWidth, static_cast<int32_t>(static_cast<float>(midY) - half),
          midX + kPanelHalfWidth, static_cast<int32_t>(static_cast<float>(midY) + half)};
}

// The room kept back is the left margin of 20 plus 84 at the right, which ends the row of tabs 10
// short of the close cross. A panel 904 wide with 8 groups gives 800 / 8 = 100.
float GUI_NewPolicies::TabPitch(const RECT& panel, int32_t groups) {
  // With no group there is no tab, and nothing to divide by.
  if (groups <= 0) return 0.0f;
  return static_cast<float>(panel.right - panel.left - kTabsRoom) / static_cast<float>(groups);
}

// The start is multiplied out in float from the index, so rounding does not add up along the row.
// With a pitch of 100 and the panel's left at 0, tab 0 spans 22 to 118 and tab 1 spans 122 to 218.
RECT GUI_NewPolicies::TabFor(const RECT& panel, int32_t groups, int32_t index) {
  const float m = TabPitch(panel, groups);
  const float start = static_cast<float>(panel.left + kTabsLeft) + static_cast<float>(index) * m;
  return {static_cast<int32_t>(start + kTabGap), panel.top + kTabTop,
          static_cast<int32_t>(start + m - kTabGap), panel.top + kTabBottom};
}

RECT GUI_NewPolicies::ListFor(const RECT& panel) {
  return {panel.left + kColumnsInset, panel.top + kColumnsTop, panel.left + kListRight,
          panel.bottom - kColumnsInset};
}

// The height cap counts from the panel's top, not from the pane's own, so on a tall panel the pane
// ends at panel.top + kDetailsTallest while the list runs on to the bottom margin.
RECT GUI_NewPolicies::DetailsFor(const RECT& panel) {
  const RECT list = ListFor(panel);
  const int32_t bottom = std::min(panel.bottom - kColumnsInset, panel.top + kDetailsTallest);
  return {list.right + kColumnsGap, panel.top + kColumnsTop, panel.right - kColumnsInset, bottom};
}

// kCloseLeft is both the left edge's distance from the panel's right and the lower edge's distance
// from its top, which makes a square of 74 - 10 = 64 a side.
RECT GUI_NewPolicies::CloseFor(const RECT& panel) {
  return {panel.right - kCloseLeft, panel.top + kCloseInset, panel.right - kCloseInset,
          panel.top + kCloseLeft};
}

void GUI_NewPolicies::Create() { screenkit::OpenFullScreen<GUI_NewPolicies>(); }

void GUI_NewPolicies::Close(uintptr_t /*value*/) { screenkit::CloseFullScreen<GUI_NewPolicies>(); }

GUI_NewPolicies::GUI_NewPolicies() : GUI_SingleInstance(this) {
  BFullScreen = true;
  SetModal(true);
  AddToGUI();
  Title = GTranslation::GetString(kTitleKey);

  PCloseButton = screenkit::AddCloseCross(this, Close, 0);

  for (const std::unique_ptr<SIM_PolicyGroup>& group : SIM_GetPolicyGroupManager()->GetGroups()) {
    auto tab = std::make_unique<GUI_PolicyListTab>(group.get());
    Tabs.push_back(tab.get());
    AddChild(tab.release());
  }
  auto list = std::make_unique<GUI_PolicyList>();
  PPolicyList = list.get();
  AddChild(list.release());
  PPolicyList->Initialise();
  auto details = std::make_unique<GUI_NewPolicyDetails>();
  PDetails = details.get();
  AddChild(details.release());
  PDetails->Initialise();

  const auto& groups = SIM_GetPolicyGroupManager()->GetGroups();
  PCurrentGroup = groups.empty() ? nullptr : groups.front().get();
  // Must follow the making of PDetails: Populate passes its first policy there, and without the
  // pane it would skip that step. With no groups the argument is null, which Populate accepts.
  PPolicyList->Refresh(PCurrentGroup);

  Frame.AddShadow();
  Frame.SetTexture(kBackgroundTexture);
  Resize();
}

GUI_NewPolicies::~GUI_NewPolicies() { Leave(); }

void GUI_NewPolicies::SetCurrentGroup(SIM_PolicyGroup* group) {
  PCurrentGroup = group;
  if (PPolicyList) PPolicyList->Refresh(group);
}

void GUI_NewPolicies::Resize() {
  const int32_t width = GEngine::GetEngine()->GetWidth();
  const int32_t height = GEngine::GetEngine()->GetHeight();
  SetPosition(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  Panel = PanelFor(width, height);
  if (PCloseButton) {
    screenkit::Place(PCloseButton, CloseFor(Panel));
    PCloseButton->PlaceSprite();
  }
  const int32_t count = static_cast<int32_t>(Tabs.size());
  for (int32_t i = 0; i < count; ++i)
    screenkit::Place(Tabs[static_cast<size_t>(i)], TabFor(Panel, count, i));
  screenkit::Place(PPolicyList, ListFor(Panel));
  screenkit::Place(PDetails, DetailsFor(Panel));
  Frame.SetPosition(Panel, kPanelCorner, true);
  GUI_WindowBase::Resize();
}

void GUI_NewPolicies::Draw() {
  if (!BVisible) return;
  GUI_GetGameBackground()->Draw();
  Frame.Draw();
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  host->SetFont(GUI_Host::FONT_BLACK18);
  text->AddQueueString(Title, static_cast<float>(Panel.left),
                       static_cast<float>(Panel.top) + kTitleTop, GUI_Host::TextColourDark,
                       static_cast<float>(Panel.right - Panel.left), LibTextEngine::ALIGN_CENTRE);
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawButtons();
  // The panel's own text is flushed before the children draw, so it lies beneath them and not over
  // them.
  text->ProcessTextQueue(-1);
  DrawChildren();
}

// The details take the wheel only while they have the scroll focus; otherwise it moves the list,
// even with the mouse outside it.
void GUI_NewPolicies::MouseWheelUp() {
  if (PDetails && PDetails->HasMouseScrollFocus())
    PDetails->MouseWheelUp();
  else if (PPolicyList && PPolicyList->PScrollBar)
    PPolicyList->PScrollBar->ScrollUp();
}

void GUI_NewPolicies::MouseWheelDown() {
  if (PDetails && PDetails->HasMouseScrollFocus())
    PDetails->MouseWheelDown();
  else if (PPolicyList && PPolicyList->PScrollBar)
    PPolicyList->PScrollBar->ScrollDown();
}

// --- GUI_PolicyListTab -------------------------------------------------------------

GUI_PolicyListTab::GUI_PolicyListTab(SIM_PolicyGroup* group) : PGroup(group) {
  Frame.SetTexture(GUI_TextureCache::TEXTURE_TEXTBUTTON);
  SetName(kTabName);
}

GUI_PolicyListTab::~GUI_PolicyListTab() = default;

// The name is cropped here and not at each drawing; the font must be selected first because the
// crop is measured in it. A tab 96 wide leaves 86 for its name.
void GUI_PolicyListTab::Resize() {
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  Label = PGroup ? GetTextEngine()->GetCroppedToDots(Width - kTabLabelRoom, PGroup->GetGUIName())
                 : std::string();
  GUI_WindowBase::Resize();
}

void GUI_PolicyListTab::Draw() {
  if (!BVisible) return;
  const bool inside = MouseInside();
  if (inside) SetCursorClickable();
  const GUI_NewPolicies* screen = GUI_NewPolicies::PTheWindow;
  const bool current = screen && screen->PCurrentGroup == PGroup;
  Frame.SetColor(current || inside ? kLit : kPlain);
  Frame.SetPosition(Rect, kTabCorner, true);
  Frame.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  GetTextEngine()->AddQueueString(
      Label, static_cast<float>(Rect.left), static_cast<float>(Rect.top) + kTabLabelTop,
      GUI_Host::TextColourBlack, static_cast<float>(Width), LibTextEngine::ALIGN_CENTRE);
  GetTextEngine()->ProcessTextQueue(-1);
}

bool GUI_PolicyListTab::CheckClick(float /*x*/, float /*y*/) {
  if (!MouseInside()) return false;
  if (GUI_NewPolicies* screen = GUI_NewPolicies::PTheWindow) {
    PlayClick();
    screen->SetCurrentGroup(PGroup);
  }
  return true;
}

// --- GUI_NewPolicyStrip ------------------------------------------------------------

bool GUI_NewPolicyStrip::AffordableFor(bool capitalOption, int32_t points, int32_t cost) {
  // With the option off the cost does not count; with it on, 12 points pay for a cost of 12 but
  // not for 13.
  return !capitalOption || points >= cost;
}

GUI_NewPolicyStrip::Colours GUI_NewPolicyStrip::ColoursFor(bool affordable) {
  if (affordable) return {kAffordable, kAffordableHover};
  return {kUnaffordable, kUnaffordableHover};
}

// Selection shows only on an affordable policy; a selected one that costs too much keeps its
// normal and hover colours. CurrentFrameColour applies the same rule to the cached colours, so the
// two must change together.
LibColor GUI_NewPolicyStrip::FrameColourFor(bool affordable, bool hover, bool selected) {
  if (affordable && selected) return kSelected;
  const Colours colours = ColoursFor(affordable);
  return hover ? colours.hover : colours.normal;
}

GUI_NewPolicyStrip::GUI_NewPolicyStrip(SIM_Policy* policy) : PPolicy(policy) {
  if (policy) Icon.SetTexture(policy->GetIcon());
  Icon.SetVertexColor(0, 0, 0, 255);
  Frame.SetTexture(kBackgroundTexture);
  SetName(kStripName);
}

GUI_NewPolicyStrip::~GUI_NewPolicyStrip() = default;

// Needs the rectangle set first. In the list a strip is 51 high, so the icon is 43 a side, starts
// 4 in and ends at 47, and the name begins at 57. Draw repeats this sum to place the label, so a
// change here belongs there too.
void GUI_NewPolicyStrip::Resize() {
  const float side = static_cast<float>(Height - kIconMargin);
  Icon.Width = side;
  Icon.Height = side;
  Icon.PlaceLocal(static_cast<float>(Rect.left) + side / 2.0f + kIconMargin / 2,
                  static_cast<float>(Rect.top + Rect.bottom) / 2.0f);
  // Affordability and colours are cached, so a change in points or in the option reaches a strip
  // only at its next Resize.
  BAffordable =
      PPolicy ? AffordableFor(CapitalInUse(), Points(), PPolicy->GetIntroduceCost()) : true;
  const Colours colours = ColoursFor(BAffordable);
  NormalColour = colours.normal;
  HoverColour = colours.hover;
  Frame.SetPosition(Rect, kStripCorner, true);
  const int32_t iconRight = Rect.left + kIconMargin / 2 + static_cast<int32_t>(side);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  Label = PPolicy ? GetTextEngine()->GetCroppedToDots(
                        Rect.right - (iconRight + kLabelGap) - kLabelGap, PPolicy->GetGUIName())
                  : std::string();
  GUI_WindowBase::Resize();
}

LibColor GUI_NewPolicyStrip::CurrentFrameColour() const {
  const GUI_NewPolicies* screen = GUI_NewPolicies::PTheWindow;
  // Compares policies, not strips, so the mark survives scrolling and a rebuild of the list.
  const bool selected =
      screen && screen->PDetails && PPolicy && screen->PDetails->PPolicy == PPolicy;
  if (BAffordable && selected) return kSelected;
  return MouseInside() ? HoverColour : NormalColour;
}

void GUI_NewPolicyStrip::Draw() {
  if (!BVisible) return;
  Frame.SetColor(CurrentFrameColour());
  Frame.Draw();
  Icon.Draw();
  const float iconRight = static_cast<float>(Rect.left) + kIconMargin / 2 + Icon.Width;
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  GetTextEngine()->AddQueueString(Label, iconRight + kLabelGap,
                                  static_cast<float>(Rect.top) + kLabelTop,
                                  GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  GetTextEngine()->ProcessTextQueue(-1);
}

void GUI_NewPolicyStrip::ProcessInput() {
  if (MouseInside()) SetCursorClickable();
  GUI_WindowBase::ProcessInput();
}

bool GUI_NewPolicyStrip::CheckClick(float /*x*/, float /*y*/) {
  if (!MouseInside()) return false;
  GUI_NewPolicies* screen = GUI_NewPolicies::PTheWindow;
  if (screen && screen->PDetails) {
    PlayClick();
    screen->PDetails->SetPolicy(PPolicy);
  }
  return true;
}

// --- GUI_PolicyList ----------------------------------------------------------------

std::vector<SIM_Policy*> GUI_PolicyList::IntroduciblePolicies(const SIM_PolicyGroup* group,
                                                              int32_t points) {
  // Policies within the points come first and the dearer ones after, each part in the manager's
  // order. With 10 points and costs of 5, 20, 10 and 12 the result runs 5, 10, 20, 12. Active,
  // disallowed and other groups' policies are left out.
  std::vector<SIM_Policy*> affordable;
  std::vector<SIM_Policy*> dear;
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    if (policy->IsActive() || !policy->IsAllowed() || policy->GetGroup() != group) continue;
    (points >= policy->GetIntroduceCost() ? affordable : dear).push_back(policy);
  }
  affordable.insert(affordable.end(), dear.begin(), dear.end());
  return affordable;
}

GUI_PolicyList::GUI_PolicyList() = default;

GUI_PolicyList::~GUI_PolicyList() {
  // The strips on screen are children too: they leave before the list
  // deletes them, so the base does not delete them a second time.
  DetachShown();
}

void GUI_PolicyList::Initialise() {
  Frame.SetTexture(kBackgroundTexture);
  auto bar = std::make_unique<GUI_ScrollingWindow>(GUI_ScrollingWindow::VERTICAL);
  PScrollBar = bar.get();
  AddChild(bar.release());
}

void GUI_PolicyList::Refresh(SIM_PolicyGroup* group) {
  PGroup = group;
  if (PScrollBar) {
    PScrollBar->SetScrollPos(0);
    PScrollBar->Changed = false;
  }
  Populate();
}

// Only unhooks the strips; strips_ still owns them. It must run before strips_ is cleared or
// shown_ is filled again, or the window would keep children already freed or hold the same one
// twice.
void GUI_PolicyList::DetachShown() {
  for (GUI_NewPolicyStrip* strip : shown_) RemoveChild(strip);
  shown_.clear();
}

void GUI_PolicyList::Populate() {
  DetachShown();
  strips_.clear();
  // With no ministry at all there is nothing to list: said once.
  static bool reported = false;
  if (!PGroup) {
    if (!reported) TalmericAssert(false, kAssertSource, __LINE__, "PGroup");
    reported = true;
    ArrangeIcons();
    return;
  }
  for (SIM_Policy* policy : IntroduciblePolicies(PGroup, Points()))
    strips_.push_back(std::make_unique<GUI_NewPolicyStrip>(policy));
  ArrangeIcons();
  // The top strip's policy becomes the one shown in detail; a group with nothing to introduce
  // leaves the details untouched.
  GUI_NewPolicies* screen = GUI_NewPolicies::PTheWindow;
  if (!strips_.empty() && screen && screen->PDetails)
    screen->PDetails->SetPolicy(strips_.front()->PPolicy);
}

// Strips before the scroll position are skipped without advancing y, so the first wanted one lands
// at the top; once y reaches the bottom it stops growing and the rest are skipped as well.
void GUI_PolicyList::ArrangeIcons() {
  DetachShown();
  const int32_t first = PScrollBar ? PScrollBar->ScrollPos : 0;
  int32_t y = ListArea.top + kStripsTop;
  int32_t visible = 0;
  for (size_t i = 0; i < strips_.size(); ++i) {
    if (static_cast<int32_t>(i) < first || y >= ListArea.bottom) continue;
    GUI_NewPolicyStrip* strip = strips_[i].get();
    strip->SetPosition(
        static_cast<float>(ListArea.left + kStripInset), static_cast<float>(y + kStripTop),
        static_cast<float>(ListArea.right - kStripInset), static_cast<float>(y + kStripBottom));
    strip->Resize();
    AddChild(strip);
    shown_.push_back(strip);
    // Counts only strips seen whole: y + 53 is then more than 12 above the bottom, clear of the 10
    // the clip area cuts off. A strip cut by the edge is still shown but not counted.
    if (y < ListArea.bottom - kWholeStripRoom) ++visible;
    y += kStripPitch;
  }
  if (!PScrollBar) return;
  const int32_t total = static_cast<int32_t>(strips_.size());
  PScrollBar->Setup(static_cast<float>(total), static_cast<float>(visible));
  // With 12 strips and 7 of them whole the last position is 5, which brings the final strip fully
  // into view; when all fit it is 0 and the bar is hidden.
  PScrollBar->SetMaxScrollPos(total - visible);
  PScrollBar->BVisible = PScrollBar->MaxScrollPos > 0;
}

void GUI_PolicyList::Resize() {
  screenkit::Place(PScrollBar, {Rect.left + kBarLeft, Rect.top + kBarInset, Rect.left + kBarRight,
                                Rect.bottom - kBarInset});
  ListArea = {Rect.left + kAreaLeft, Rect.top, Rect.right, Rect.bottom};
  ClipArea = {Rect.left, Rect.top, Rect.right, Rect.bottom - kClipRoom};
  Frame.SetPosition(ListArea, kPanelCorner, true);
  GUI_WindowBase::Resize();
  ArrangeIcons();
}

void GUI_PolicyList::Draw() {
  if (!BVisible) return;
  // Once per strip entered: coming back to the same strip stays quiet.
  for (const GUI_NewPolicyStrip* strip : shown_) {
    if (!strip->MouseInside()) continue;
    if (strip != underMouse_) {
      underMouse_ = strip;
      GUI_GetSounds()->PlayGUISound(SOUND_MOUSEOVER, kMouseOverVolume);
    }
    break;
  }
  Frame.Draw();
  // A scroll only marks the bar; the strips are moved here, before DrawChildren, so the child list
  // does not change while it is being drawn.
  if (PScrollBar && PScrollBar->Changed) {
    PScrollBar->Changed = false;
    ArrangeIcons();
  }
  GEngine* engine = GEngine::GetEngine();
  // Only the children are clipped, which cuts off a strip that runs past the lower edge; without
  // the restore, later drawing would be clipped too.
  engine->ClipViewport(ClipArea);
  DrawChildren();
  engine->RestoreViewport();
}
