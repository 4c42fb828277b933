/*
 * Runs the compass window: one grid on which each stored mission result, or each friend, stands as
 * a marker placed by its socialism and liberalism. Resize works out the rectangles from the
 * screen's size, places the grid and then calls Populate, which loads the stored results and makes
 * their markers. Friends come from one shared list instead, and Draw makes their markers when that
 * list's BChanged flag is set. The button callbacks are static and reach the dialog through
 * PTheWindow.
 */
#include "GUI_CompassDialog.h"

#include <algorithm>

#include "APP_Input.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_CompassProgress.h"
#include "GUI_Host.h"
#include "GUI_Message.h"
#include "GUI_ScreenKit.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "SIM_Compass.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Presenter.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

namespace {

const char kBackgroundTexture[] = "window_background.dds";
// The quit button's corner: its left this far in from the window's right,
// its right kQuitInset in, its top kQuitInset down and its bottom
// kQuitBottom down.
constexpr int32_t kQuitLeftInset = 74;
constexpr int32_t kQuitInset = 10;
constexpr int32_t kQuitBottom = 74;
// The buttons stand this far right of the grid and in from the window's
// right, each this tall.
constexpr int32_t kButtonGap = 20;
constexpr int32_t kButtonHeight = 30;
constexpr int32_t kClearTooltipDelay = 60;
constexpr int32_t kButtonTooltipDelay = 0;
// The title's top below the window's; the description's margins.
constexpr float kTitleDrop = 10.0f;
constexpr float kDescriptionGap = 10.0f;
// Stored names and dates are shown at most this long.
constexpr size_t kMaxTextBytes = 200;

const char kTitleKey[] = "COMPASS_TITLE";
// Indexed by mode: 0 for the local results, 1 for the friends. Draw picks from Descriptions in the
// same order.
const char* const kDescriptionKeys[2] = {"COMPASS_DESCRIPTION", "COMPASS_DESCRIPTION_STEAM"};

std::string Cut(const std::string& text) {
  return text.substr(0, Utf8CutBytes(text, kMaxTextBytes));
}

}  // namespace

// The list is made at the first call and lasts as long as the program, so it outlives any one
// dialog. The result is never null.
GUI_CompassFriends* GUI_GetCompassFriends() {
  static GUI_CompassFriends friends;
  return &friends;
}

// --- Marker ------------------------------------------------------------------

int32_t GUI_CompassEntry::IconSizeFor(int32_t side) {
  // The picture grows with the grid's side but stays between kMinIcon and kMaxIcon.
  return std::clamp(side / kIconDivisor, kMinIcon, kMaxIcon);
}

// One set shared by all markers. It has to outlive them, or each rebuild would report the same
// missing missions again.
std::set<std::string>& GUI_CompassEntry::ReportedMissing() {
  static std::set<std::string> names;
  return names;
}

// The dialog claims the pointer: a marker under another still hears it.
GUI_CompassEntry::GUI_CompassEntry(const SIM_CompassEntry* entry, const GUI_CompassGrid* grid)
    : grid_(grid) {
  BClaimsMouse = false;
  Kind = KIND_RESULT;
  const std::string stored = entry ? entry->missionName : std::string();
  SIM_MissionManager* missions = SIM_GetMissions();
  // FindByName may come back empty. The insert below succeeds only for a name not yet in the set,
  // so GetByName runs once for each missing name and later markers go straight on with no mission.
  const SIM_Mission* mission = missions->FindByName(stored);
  // The markers are made again at every resize: a missing mission is
  // reported the first time its name is met.
  if (!mission && ReportedMissing().insert(stored).second) mission = missions->GetByName(stored);
  const int32_t icon = IconSizeFor(grid_->Side());
  Icon.Width = static_cast<float>(icon);
  Icon.Height = static_cast<float>(icon);
  if (mission) {
    SetName(mission->GetName());
    Heading = Cut(mission->GetGUIName());
    Icon.SetTexture("compass_" + mission->GetName() + ".dds");
  } else {
    // Heading stays empty here, so the tooltip falls back on the stored name.
    BUnknownMission = true;
    SetName(Cut(stored));
    Icon.SetTexture(kUnknownTexture);
    Icon.SetVertexColor(kUnknownColour);
  }
  // Without an entry the marker gets no position and no tooltip.
  if (!entry) return;
  // SetValues makes the tooltip, so it must run before the date is added to it. It also reads Name
  // and Heading, which is why they are set above.
  SetValues(entry->liberalism, entry->socialism);
  DateText = Cut(entry->date);
  PTooltip->AddText(DateText);
}

// A friend's values may not have arrived yet, so nothing is plotted here. Draw calls SetValues
// once the friend is ready.
GUI_CompassEntry::GUI_CompassEntry(const GUI_CompassFriend* friendEntry,
                                   const GUI_CompassGrid* grid)
    : PFriend(friendEntry), grid_(grid) {
  BClaimsMouse = false;
  Kind = KIND_FRIEND;
  const int32_t icon = IconSizeFor(grid_->Side());
  Icon.Width = static_cast<float>(icon);
  Icon.Height = static_cast<float>(icon);
  FrameSprite.Width = Icon.Width * kFrameScale;
  FrameSprite.Height = Icon.Height * kFrameScale;
  FrameSprite.SetTexture(kFrameTexture);
  if (!friendEntry) return;
  SetName(Cut(friendEntry->Name));
  Icon.SetTexture(friendEntry->PictureName);
}

GUI_CompassEntry::~GUI_CompassEntry() = default;

// Plots the marker, once in its life: the tooltip doubles as the sign that it has been done, and a
// second call asserts and changes nothing. Liberalism comes first in the arguments here, while
// PositionLines takes socialism first. Both are floats, so the compiler would not notice a swap.
void GUI_CompassEntry::SetValues(float liberalism, float socialism) {
  TalmericAssert(!PTooltip, __FILE__, __LINE__, "!PTooltip");
  if (PTooltip) return;
  PlottedX = grid_->PlotX(socialism);
  PlottedY = grid_->PlotY(liberalism);
  // The division is between integers and the halving between floats: a quotient of 25 gives 12.5
  // on each side of the plotted point.
  const float half = static_cast<float>(grid_->Side() / kIconDivisor) / 2.0f;
  SetPosition(PlottedX - half, PlottedY - half, PlottedX + half, PlottedY + half);
  Icon.PlaceLocal(PlottedX, PlottedY);
  FrameSprite.PlaceLocal(PlottedX, PlottedY);
  PTooltip =
      std::make_unique<GUI_Tooltip>((Heading.empty() ? Name : Heading).c_str(), kTooltipDelay);
  for (const std::string& line : GUI_CompassGrid::PositionLines(socialism, liberalism))
    PTooltip->AddText(line);
  PTooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
}

void GUI_CompassEntry::Draw() {
  if (!BVisible) return;
  if (Kind == KIND_FRIEND) {
    if (!BPositioned) {
      // Until its values are there a friend's marker draws nothing, not even its frame, and asks
      // again at the next frame. Once positioned it no longer reads the friend, so later changes
      // to the values need a new marker.
      if (!PFriend || !PFriend->BReady) return;
      SetValues(PFriend->Liberalism, PFriend->Socialism);
      BPositioned = true;
    }
    FrameSprite.Draw();
  }
  Icon.Draw();
  if (PTooltip) PTooltip->Draw();
}

// The tooltip is null for a friend still waiting for its values, hence the test. BOnTop keeps
// markers that lie over each other from all showing their tooltips.
void GUI_CompassEntry::ProcessInput() {
  if (BVisible && BOnTop && PTooltip && !GetInput()->MouseTaken && MouseInside())
    PTooltip->Ping(false);
  GUI_WindowBase::ProcessInput();
}

// --- Opening and closing -----------------------------------------------------

void GUI_CompassDialog::Create(ORIGIN origin) {
  // The open dialog has to go before the new one registers as the single instance. The constructor
  // hands the new window to the GUI, so the pointer is not kept here.
  Replace();
  new GUI_CompassDialog(origin);
}

void GUI_CompassDialog::Close() { Replace(); }

GUI_CompassDialog::Layout GUI_CompassDialog::LayoutFor(int32_t width, int32_t height) {
  Layout l;
  const int32_t h = height - kHeightRoom;
  int32_t w = height + kExtraWidth;
  // On a narrow screen the window takes the full width and its left becomes 0.
  if (w >= width) w = width;
  const int32_t left = (width - w) / 2;
  const int32_t top = (height - h) / 2;
  l.window = {left, top, left + w, top + h};
  const int32_t side = GUI_CompassGrid::SideFor(h);
  const int32_t middle = (l.window.top + l.window.bottom) / 2 + GUI_CompassGrid::kCentreDrop;
  l.grid = GUI_CompassGrid::GridAt(l.window.left + kGridInset, middle, side);
  const RECT& g = l.grid;
  const RECT& win = l.window;
  l.quit = {win.right - kQuitLeftInset, win.top + kQuitInset, win.right - kQuitInset,
            win.top + kQuitBottom};
  l.clear = {g.right + kButtonGap, g.bottom - kButtonHeight, win.right - kButtonGap, g.bottom};
  // Clear fills the bottom row beside the grid, and the two mode buttons share the row above it.
  // With the grid's right at 700 and the window's at 1100 the split is 900: local runs from 720 to
  // 900, friends from 900 to 1080, and clear from 720 to 1080.
  const int32_t split = (g.right + win.right) / 2;
  l.local = {g.right + kButtonGap, g.bottom - 2 * kButtonHeight, split, g.bottom - kButtonHeight};
  l.friends = {split, g.bottom - 2 * kButtonHeight, win.right - kButtonGap,
               g.bottom - kButtonHeight};
  return l;
}

// The compass mode owns the dialog; it holds nothing of the game.
GUI_CompassDialog::GUI_CompassDialog(ORIGIN origin) : GUI_SingleInstance(this), Origin(origin) {
  BCloseOnRestart = false;
  AddToGUI();
  Background.AddShadow();
  Background.SetTexture(kBackgroundTexture);
  Title = GTranslation::GetString(kTitleKey);
  for (int32_t k = 0; k < 2; ++k) Descriptions[k] = GTranslation::GetString(kDescriptionKeys[k]);
  // Every marker is given this grid and plots itself by it, so it must exist before Resize makes
  // the first ones.
  PGrid = new GUI_CompassGrid();
  AddChild(PGrid);

  PQuitButton = screenkit::AddCloseCross(this, Quit, 0);
  PQuitButton->SoundID = SOUND_HEAVYCLICK;
  BFriendsMode = false;

  PClearButton = new GUI_ButtonText("COMPASS_CLEAR_BUTTON", Clear, 0);
  PClearButton->SetTooltip("COMPASS_CLEAR_BUTTON_TT", kClearTooltipDelay);
  AddButton(PClearButton);
  PLocalButton = new GUI_ButtonText("COMPASS_LOCAL_BUTTON", ShowLocal, 0);
  PLocalButton->SetTooltip("COMPASS_LOCAL_BUTTON_TT", kButtonTooltipDelay);
  AddButton(PLocalButton);
  PFriendsButton = new GUI_ButtonText("COMPASS_STEAM_BUTTON", ShowSteam, 0);
  PFriendsButton->SetTooltip("COMPASS_STEAM_BUTTON_TT", kButtonTooltipDelay);
  PFriendsButton->BVisible = false;
  PFriendsButton->BEnabled = false;
  AddButton(PFriendsButton);
  // Comes last because it uses the grid and all four buttons without testing them for null.
  Resize();
}

GUI_CompassDialog::~GUI_CompassDialog() = default;

// --- Layout ------------------------------------------------------------------

void GUI_CompassDialog::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  Places = LayoutFor(engine->GetWidth(), engine->GetHeight());
  const RECT& w = Places.window;
  screenkit::Place(this, w);
  Background.SetPosition(w, kCornerSize, true);
  // The grid is placed before Populate: result markers take their size and position from it as
  // they are made and are not moved afterwards, so a resize makes them anew.
  PGrid->Place(Places.grid);
  Populate();
  screenkit::Place(PQuitButton, Places.quit);
  PQuitButton->PlaceSprite();
  screenkit::Place(PClearButton, Places.clear);
  screenkit::Place(PLocalButton, Places.local);
  screenkit::Place(PFriendsButton, Places.friends);
}

// --- Markers -----------------------------------------------------------------

void GUI_CompassDialog::DeleteMarkers() {
  // Each marker takes itself off the children as it goes.
  for (GUI_CompassEntry* marker : Markers) delete marker;
  // ProcessInput hands this list on, so no deleted marker may stay in it.
  Markers.clear();
}

void GUI_CompassDialog::Populate() {
  SIM_CompassManager* compass = SIM_GetCompass();
  compass->Load();
  DeleteMarkers();
  // In friends mode this only empties the grid; AddFriendMarkers fills it from Draw.
  if (BFriendsMode) return;
  for (const SIM_CompassEntry& entry : compass->GetEntries()) {
    // The entry is read only during construction. The marker keeps copies, so the stored list may
    // change later.
    auto* marker = new GUI_CompassEntry(&entry, PGrid);
    Markers.push_back(marker);
    AddChild(marker);
  }
}

void GUI_CompassDialog::AddFriendMarkers() {
  DeleteMarkers();
  for (const GUI_CompassFriend& one : GUI_GetCompassFriends()->Friends) {
    // Unlike a result's marker, this one keeps the address of the list's element and reads it
    // until it is positioned. The elements must not move or vanish while such a marker can still
    // be drawn.
    auto* marker = new GUI_CompassEntry(&one, PGrid);
    Markers.push_back(marker);
    AddChild(marker);
  }
}

// --- Drawing -----------------------------------------------------------------

void GUI_CompassDialog::Draw() {
  if (!BVisible) return;
  if (BFriendsMode) {
    GUI_CompassFriends* friends = GUI_GetCompassFriends();
    // Handled before the children are drawn, so new markers show in the same frame. In local mode
    // the flag stays set and waits for the switch.
    if (friends->BChanged) {
      AddFriendMarkers();
      friends->BChanged = false;
    }
  }
  // Both buttons follow the mode at every frame, so the callbacks need only set BFriendsMode.
  PFriendsButton->Toggled = BFriendsMode;
  PLocalButton->Toggled = !BFriendsMode;
  Background.Draw();
  DrawButtons();

  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  const RECT& w = Places.window;
  const RECT& g = Places.grid;
  host->SetFont(GUI_Host::FONT_BLACK18);
  text->AddQueueString(Title, static_cast<float>(w.left), static_cast<float>(w.top) + kTitleDrop,
                       GUI_Host::TextColourBlack, static_cast<float>(w.right - w.left),
                       LibTextEngine::ALIGN_CENTRE);
  text->ProcessTextQueue(-1);
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  // With the grid's right at 700 and the window's at 1100, the text starts at 710 and wraps at
  // 1100 - 10 - 710 = 380 px.
  const float descriptionLeft = static_cast<float>(g.right) + kDescriptionGap;
  text->AddWrappedString(
      Descriptions[BFriendsMode ? 1 : 0], descriptionLeft, static_cast<float>(g.top),
      static_cast<float>(w.right) - kDescriptionGap - descriptionLeft, GUI_Host::TextColourGrey, 0);
  // The grid painter comes first of the children: the markers stand on it.
  DrawChildren();
  text->ProcessTextQueue(-1);
}

void GUI_CompassDialog::ProcessInput() {
  // The top marker is chosen before the base class passes the input on, since the markers read
  // BOnTop in their own ProcessInput.
  if (BVisible) GUI_MarkTopMarker(Markers);
  GUI_WindowBase::ProcessInput();
}

// --- Buttons -----------------------------------------------------------------

void GUI_CompassDialog::Quit(uintptr_t /*value*/) {
  GUI_CompassDialog* open = PTheWindow;
  if (!open) return;
  SIM_Presenter* presenter = SIM_GetPresenter();
  // The transition starts while the dialog still exists; both ways out below come after it.
  presenter->InitiateTransition();
  // Leaving the compass mode closes the dialog.
  if (open->Origin == ORIGIN_GAMEMODE)
    presenter->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
  else
    Close();
}

void GUI_CompassDialog::Clear(uintptr_t /*value*/) {
  // Nothing is erased yet: ReallyClear does that when the question is confirmed.
  GUI_ConfirmDialog::Create(GTranslation::GetString("COMPASS_CLEAR_TEXT"),
                            GTranslation::GetString("COMPASS_CLEAR_TITLE"), ReallyClear, nullptr);
}

void GUI_CompassDialog::ReallyClear(uintptr_t /*value*/) {
  SIM_CompassManager* compass = SIM_GetCompass();
  compass->Clear();
  // Saved before the dialog is made again, because its Populate loads the results anew.
  compass->Save();
  // A compass closed while the question was open stays closed.
  if (!PTheWindow) return;
  // Origin is passed by value, so it survives the old window's deletion inside Create. The new
  // dialog starts on the local results.
  Create(PTheWindow->Origin);
}

void GUI_CompassDialog::ShowLocal(uintptr_t /*value*/) {
  if (!PTheWindow) return;
  PTheWindow->BFriendsMode = false;
  PTheWindow->Populate();
}

void GUI_CompassDialog::ShowSteam(uintptr_t /*value*/) {
  if (!PTheWindow) return;
  // Set before Populate, which then removes the local markers and adds none.
  PTheWindow->BFriendsMode = true;
  PTheWindow->Populate();
  // The friends' markers are made at the next draw.
  GUI_GetCompassFriends()->BChanged = true;
}
