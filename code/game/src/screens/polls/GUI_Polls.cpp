/*
 * Runs a full-screen window of five tabbed panels over the game backdrop. The constructor sets up
 * all five panels at once and leaves only the voter types visible; a tab click then reaches
 * SetCurrentTab, which flips visibility and button toggles without building anything. LayoutFor
 * turns a screen size into rectangles, and Resize applies them to the frame, close cross, panels
 * and tabs. The panel array, the tab buttons and the TAB values share one index, so their orders
 * must agree.
 */
#include "GUI_Polls.h"

#include "GEngine.h"
#include "GUI_ButtonTypes.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_PollsChanges.h"
#include "GUI_PollsFocusGroup.h"
#include "GUI_PollsPolicies.h"
#include "GUI_PollsVoterTypes.h"
#include "GUI_ScreenKit.h"
#include "SIM_TutorialPresenter.h"
#include "TextEngineUTF8.h"

#include <memory>

namespace {

// The close cross, in the panel's top right corner.
const char kCloseName[] = "POLLS_CLOSE";
// Both values are measured from the frame's corner, so the cross is a square of 74 - 10 = 64
// pixels.
constexpr int32_t kCloseLeft = 74;
constexpr int32_t kCloseInset = 10;

// The frame's half sizes, growing with the screen.
constexpr int32_t kHalfWidth = 512;
constexpr int32_t kWideHalfWidth = 620;
constexpr int32_t kWidestFrom = 1600;
constexpr int32_t kWidestHalfWidth = 750;
constexpr int32_t kHalfHeight = 370;
constexpr int32_t kTallFrom = 1000;
constexpr int32_t kTallHalfHeight = 420;
constexpr int32_t kTallestFrom = 1200;
constexpr int32_t kTallestHalfHeight = 520;

// The panels under the tabs, and the tabs, right to left from the close
// cross; below this much room for five the tabs narrow.
constexpr int32_t kPanelTop = 50;
constexpr int32_t kPanelBottom = 13;
constexpr int32_t kTabsRight = 84;
constexpr int32_t kTabsTop = 15;
constexpr int32_t kTabsBottom = 45;
constexpr int32_t kTabWidth = 170;
constexpr int32_t kTabsRoomFrom = 850;
constexpr int32_t kTabsMinimumRoom = 250;

const char kBackgroundTexture[] = "window_background.dds";
constexpr float kFrameCorner = 32.0f;

// Indexed by TAB, like kTabNames below: button k takes key k and passes k to ClickTab, so
// reordering the enum means reordering both arrays. A null name leaves that button unnamed.
const char* const kTabKeys[GUI_Polls::kTabs] = {"POLLS_BUT_VOTERTYPES", "POLLS_BUT_FOCUSGROUP",
                                                "POLLS_BUT_POLICIES", "POLLS_BUT_CHANGES",
                                                "MAINMENU_COMPASS"};
// The names tutorials and the feature gate know the buttons by.
const char* const kTabNames[GUI_Polls::kTabs] = {nullptr, "POLL_FOCUSGROUP", "POLL_POPULARITY",
                                                 nullptr, nullptr};

}  // namespace

// Depends on its two arguments alone. A 1024 by 768 screen has its centre at (512, 384), which
// gives a frame from (0, 14) to (1024, 754) and a panel from (0, 64) to (1024, 741).
GUI_Polls::Layout GUI_Polls::LayoutFor(int32_t width, int32_t height) {
  Layout l;
  int32_t halfWidth = kHalfWidth;
  // Each step overwrites the one before, so the tests must go from the smaller width to the
  // larger: 1600 passes both and ends with 750.
  if (width >= kWideFrom) halfWidth = kWideHalfWidth;
  if (width >= kWidestFrom) halfWidth = kWidestHalfWidth;
  l.wide = width >= kWideFrom;
  int32_t halfHeight = kHalfHeight;
  if (height >= kTallFrom) halfHeight = kTallHalfHeight;
  if (height >= kTallestFrom) halfHeight = kTallestHalfHeight;
  const int32_t cx = width / 2;
  const int32_t cy = height / 2;
  l.frame = {cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
  const RECT& f = l.frame;
  l.close = {f.right - kCloseLeft, f.top + kCloseInset, f.right - kCloseInset, f.top + kCloseLeft};
  l.panel = {f.left, f.top + kPanelTop, f.right, f.bottom - kPanelBottom};
  // The test holds for widths below 1100. A width of 1024 gives (1024 - 250) / 5 = 154 for each
  // tab, while 1100 gives the full 170.
  l.tabWidth =
      width - kTabsRoomFrom < kTabsMinimumRoom ? (width - kTabsMinimumRoom) / kTabs : kTabWidth;
  const int32_t b = l.tabWidth;
  // Tabs are counted back from the right, so the last one ends 84 pixels inside the frame, 10
  // short of the close cross. With a right edge of 1024 and a width of 154, tab 0 runs from 170 to
  // 324.
  for (int32_t k = 0; k < kTabs; ++k)
    l.tabs[k] = {f.right - kTabsRight - (kTabs - k) * b, f.top + kTabsTop,
                 f.right - kTabsRight - (kTabs - 1 - k) * b, f.top + kTabsBottom};
  return l;
}

void GUI_Polls::Create() { screenkit::OpenFullScreen<GUI_Polls>(); }

void GUI_Polls::Close(uintptr_t /*value*/) { screenkit::CloseFullScreen<GUI_Polls>(); }

void GUI_Polls::ClickTab(uintptr_t tab) {
  if (!PTheWindow) return;
  // SetCurrentTab indexes its arrays without a range test, so the value is brought into range
  // before it gets there.
  PTheWindow->SetCurrentTab(tab < kTabs ? static_cast<TAB>(tab) : TAB_VOTERTYPES);
}

GUI_Polls::GUI_Polls() : GUI_SingleInstance(this) {
  GEngine* engine = GEngine::GetEngine();
  BWideLayout = false;
  screenkit::ShowFullScreen(this);

  PCloseButton = screenkit::AddCloseCross(this, Close, 0, kCloseName);

  // The panels read the layout flag while they build, so it is known first.
  Places = LayoutFor(engine->GetWidth(), engine->GetHeight());
  Frame = Places.frame;
  BWideLayout = Places.wide;

  PVoterTypes = new GUI_PollsVoterTypes();
  AddChild(PVoterTypes);
  PVoterTypes->Initialise();
  PPolicies = new GUI_PollsPolicies();
  AddChild(PPolicies);
  PPolicies->Initialise();
  PFocusGroup = new GUI_PollsFocusGroup();
  AddChild(PFocusGroup);
  PFocusGroup->Initialise();
  PChanges = new GUI_PollsChanges();
  AddChild(PChanges);
  PChanges->Initialise();
  // The compass track is the compass area's panel; until that area
  // installs it the tab shows an empty frame.
  PCompass = GUI_Host::OpenWindow(GUI_Host::OPENER_COMPASS, 0, 0, this);
  // Only the empty panel made here is added as a child here; attaching an opened one is left to
  // the opener, which receives this window as its parent.
  if (!PCompass) {
    PCompass = new GUI_WindowBase();
    AddChild(PCompass);
  }
  panels_[TAB_VOTERTYPES] = PVoterTypes;
  panels_[TAB_FOCUSGROUP] = PFocusGroup;
  panels_[TAB_POLICIES] = PPolicies;
  panels_[TAB_CHANGES] = PChanges;
  panels_[TAB_COMPASS] = PCompass;
  for (GUI_WindowBase* panel : panels_) panel->BVisible = panel == PVoterTypes;
  CurrentTab = TAB_VOTERTYPES;

  for (int32_t k = kTabs - 1; k >= 0; --k) {
    PTabButtons[k] = new GUI_ButtonText(kTabKeys[k], ClickTab, static_cast<uintptr_t>(k));
    AddButton(PTabButtons[k]);
    if (kTabNames[k]) PTabButtons[k]->SetName(kTabNames[k]);
  }
  PTabButtons[TAB_VOTERTYPES]->Toggled = true;

  frame_.AddShadow();
  frame_.SetTexture(kBackgroundTexture);
  // Must follow the creation of the panels and buttons, because it places them all.
  Resize();
  SIM_GetTutorialPresenter()->StartTutorial(kTutorial);
}

GUI_Polls::~GUI_Polls() {
  screenkit::TransitionUnlessRunning();
  Leave();
}

void GUI_Polls::SetCurrentTab(TAB tab) {
  CurrentTab = tab;
  // Everything is cleared first and one tab set afterwards, so exactly one button stays toggled
  // even when the same tab is chosen again.
  for (int32_t k = 0; k < kTabs; ++k) {
    if (panels_[k]) panels_[k]->BVisible = false;
    PTabButtons[k]->Toggled = false;
  }
  if (panels_[tab]) panels_[tab]->BVisible = true;
  PTabButtons[tab]->Toggled = true;
}

void GUI_Polls::OnGameChanged(uint32_t what) {
  if (what & GUI_Host::CHANGE_POLICIES) RefreshPolicies();
}

void GUI_Polls::RefreshPolicies() {
  if (PPolicies) PPolicies->Refresh();
}

void GUI_Polls::Resize() {
  GEngine* engine = GEngine::GetEngine();
  const int32_t width = engine->GetWidth();
  const int32_t height = engine->GetHeight();
  SetPosition(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  Places = LayoutFor(width, height);
  Frame = Places.frame;
  BWideLayout = Places.wide;
  screenkit::Place(PCloseButton, Places.close);
  if (PCloseButton) PCloseButton->PlaceSprite();
  for (GUI_WindowBase* panel : panels_) screenkit::Place(panel, Places.panel);
  // Placing a tab fits its label to the new width, cut with dots.
  for (int32_t k = 0; k < kTabs; ++k) screenkit::Place(PTabButtons[k], Places.tabs[k]);
  frame_.SetPosition(Places.frame, kFrameCorner, true);
  GUI_WindowBase::Resize();
}

// The frame goes over the backdrop, the panels over the frame, and the tabs and close cross last,
// on top of the panels.
void GUI_Polls::Draw() {
  if (!BVisible) return;
  GUI_GetGameBackground()->Draw();
  frame_.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  DrawButtons();
  GetTextEngine()->ProcessTextQueue(-1);
}
