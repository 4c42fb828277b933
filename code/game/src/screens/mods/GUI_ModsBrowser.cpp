/*
 * Lists the host's mods in a scrolling column beside a details panel. Initialise builds the parts,
 * Resize derives their rectangles from the window's own, and Populate makes one entry per
 * description file. ArrangeIcons then makes children of just the entries that have a place in the
 * list from the scroll position on; the others stay in Entries without this parent. It runs again
 * after a resize, a refill or a moved scroll bar.
 */
#include "GUI_ModsBrowser.h"

#include "APP_Input.h"
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GSettings.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_Mod.h"
#include "GUI_ModDetails.h"
#include "GUI_ScreenKit.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_WindowManager.h"
#include "NonWindowsUtils.h"
#include "PlatformUtils.h"
#include "TextEngineUTF8.h"

#include <algorithm>

namespace {

const char kWebsiteKey[] = "MODS_WEBSITE";
const char kFolderKey[] = "OPEN_GAME_FOLDER";

// The list, from the browser's left, top and bottom.
constexpr int32_t kListLeft = 20;
constexpr int32_t kListTop = 10;
constexpr int32_t kListRight = 400;
constexpr int32_t kListBottom = 50;
// The bar inside the list's right edge, clear of its top and bottom.
constexpr int32_t kBarLeft = 20;
constexpr int32_t kBarRight = 5;
constexpr int32_t kBarInset = 10;
// The details beside the list, clear of the browser's right and bottom.
constexpr int32_t kDetailsGap = 10;
constexpr int32_t kDetailsInset = 20;
// The two buttons along the bottom.
constexpr int32_t kButtonTop = 40;
constexpr int32_t kButtonBottom = 10;
constexpr int32_t kWebsiteLeft = 10;
constexpr int32_t kFolderLeft = 220;
constexpr int32_t kButtonWidth = 200;
// An entry stands this far inside its step and clear of the bar.
constexpr int32_t kEntryInset = 5;
constexpr int32_t kEntryBarRoom = 25;

bool MouseIn(const RECT& r) {
  const APP_Input* input = GetInput();
  return PtInRect(&r,
                  POINT{static_cast<int32_t>(input->MouseX), static_cast<int32_t>(input->MouseY)});
}

}  // namespace

// --- Layout -------------------------------------------------------------------------------

GUI_ModsBrowser::Layout GUI_ModsBrowser::LayoutFor(const RECT& b) {
  // In a browser from 0, 0 to 1000, 600 the list is 20, 10 to 400, 550, as its right side too is
  // measured from the browser's left. Its bar is then 380, 20 to 395, 540.
  Layout at;
  at.list = {b.left + kListLeft, b.top + kListTop, b.left + kListRight, b.bottom - kListBottom};
  at.scrollBar = {at.list.right - kBarLeft, at.list.top + kBarInset, at.list.right - kBarRight,
                  at.list.bottom - kBarInset};
  at.clip = {b.left + kListLeft, b.top + kListTop, b.right, b.bottom - kListBottom};
  at.details = {at.list.right + kDetailsGap, at.list.top, b.right - kDetailsInset,
                b.bottom - kDetailsInset};
  at.website = {b.left + kWebsiteLeft, b.bottom - kButtonTop, b.left + kWebsiteLeft + kButtonWidth,
                b.bottom - kButtonBottom};
  at.folder = {b.left + kFolderLeft, b.bottom - kButtonTop, b.left + kFolderLeft + kButtonWidth,
               b.bottom - kButtonBottom};
  return at;
}

// y runs in floating point, as the list always has.
GUI_ModsBrowser::EntryPlaces GUI_ModsBrowser::PlaceEntries(const RECT& list, int32_t shown) {
  EntryPlaces at;
  float y = static_cast<float>(list.top + kEntryInset);
  const float bottom = static_cast<float>(list.bottom);
  // An entry is placed if its step starts above the list's bottom, but is fully visible only if
  // the step also ends by there. With a list from 10 to 300 and, say, a step of 90, y runs 15,
  // 105, 195, 285: four places, three fully visible.
  for (int32_t i = 0; i < shown && y < bottom; ++i) {
    const int32_t top = static_cast<int32_t>(y) + kEntryInset;
    at.places.push_back(
        {list.left + kEntryInset, top, list.right - kEntryBarRoom, top + kEntryHeight});
    if (y + static_cast<float>(kEntryStep) <= bottom) ++at.fullyVisible;
    y += static_cast<float>(kEntryStep);
  }
  return at;
}

// --- The window ---------------------------------------------------------------------------

GUI_ModsBrowser::GUI_ModsBrowser() : GUI_SingleInstance(this) { BCloseOnRestart = false; }

// The entries are owned here, not as children: they leave the children first.
GUI_ModsBrowser::~GUI_ModsBrowser() { DetachEntries(); }

// Entries without a place have no parent here and are skipped. The destructor needs this because
// members go before the base: the entries would be deleted while the base still listed them as
// children.
void GUI_ModsBrowser::DetachEntries() {
  for (const std::unique_ptr<GUI_Mod>& entry : Entries)
    if (entry->PParent == this) RemoveChild(entry.get());
}

// The bar, the details and the buttons must exist before Resize places them, and Resize must come
// before Populate, which arranges the entries in Places.list and has the details crop a name to
// their width.
void GUI_ModsBrowser::Initialise() {
  PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
  AddChild(PScrollBar);
  PDetails = new GUI_ModDetails();
  AddChild(PDetails);
  PDetails->Initialise();
  auto website = std::make_unique<GUI_ButtonText>(kWebsiteKey, VisitWebsite, 0);
  PWebsiteButton = website.get();
  AddButton(website.release());
  auto folder = std::make_unique<GUI_ButtonText>(kFolderKey, OpenGameFolder, 0);
  PFolderButton = folder.get();
  AddButton(folder.release());
  Resize();
  Populate();
}

// Appends to Entries, so they must be empty on entry, as they are at first and after Refresh. With
// no mods the details stay emptied and hidden; otherwise they show the first description file,
// which is also the first entry.
void GUI_ModsBrowser::Populate() {
  PDetails->SetMod("");
  const std::vector<std::string> configs = GUI_GetHost()->ModConfigFiles();
  for (const std::string& config : configs) Entries.push_back(std::make_unique<GUI_Mod>(config));
  ArrangeIcons();
  PDetails->BVisible = !configs.empty();
  if (!configs.empty()) PDetails->SetMod(configs.front());
}

// Inside a button's callback the old entries may still be on the stack of
// the click: the window manager deletes them once it is done.
void GUI_ModsBrowser::Refresh() {
  DetachEntries();
  GUI_WindowManager* manager = GUI_GetWindowManager();
  for (std::unique_ptr<GUI_Mod>& entry : Entries) manager->DeleteWindow(entry.release());
  Entries.clear();
  if (PScrollBar) PScrollBar->SetScrollPos(0);
  Populate();
}

void GUI_ModsBrowser::RefreshStatus() {
  // Covers entries scrolled out of view too, since ArrangeIcons does not read the state again when
  // it brings them back.
  for (const std::unique_ptr<GUI_Mod>& entry : Entries) entry->RefreshStatus();
}

void GUI_ModsBrowser::ArrangeIcons() {
  DetachEntries();
  const int32_t total = static_cast<int32_t>(Entries.size());
  const int32_t first = std::clamp(PScrollBar->ScrollPos, 0, total);
  const EntryPlaces at = PlaceEntries(Places.list, total - first);
  for (size_t i = 0; i < at.places.size(); ++i) {
    GUI_Mod* entry = Entries[static_cast<size_t>(first) + i].get();
    screenkit::Place(entry, at.places[i]);
    // The part of the last entry below the list takes no clicks.
    entry->SetClipRect(Places.list);
    // Before the details panel, which stays on top of the children.
    AddChild(entry);
    entry->Resize();
  }
  if (total == 0) {
    PScrollBar->Setup(0.0f, 0.0f);
    PScrollBar->SetMaxScrollPos(0);
  } else {
    // The last scroll position is the one that still fills the list: with 10 mods and 3 fully
    // visible it is 7, which shows entries 7, 8 and 9, counted from 0.
    PScrollBar->Setup(static_cast<float>(total), static_cast<float>(at.fullyVisible));
    PScrollBar->SetMaxScrollPos(total - at.fullyVisible);
  }
}

void GUI_ModsBrowser::ShowDetails(const std::string& configPath) { PDetails->SetMod(configPath); }

void GUI_ModsBrowser::Resize() {
  Places = LayoutFor(Rect);
  screenkit::Place(PScrollBar, Places.scrollBar);
  screenkit::Place(PDetails, Places.details);
  screenkit::Place(PWebsiteButton, Places.website);
  screenkit::Place(PFolderButton, Places.folder);
  GUI_WindowBase::Resize();
  if (PScrollBar) ArrangeIcons();
}

void GUI_ModsBrowser::Draw() {
  if (!BVisible || !PScrollBar) return;
  // The wheel handlers only tell the bar to move; the entries follow here, when a draw finds the
  // bar changed.
  if (PScrollBar->Changed) {
    PScrollBar->Changed = false;
    ArrangeIcons();
  }
  GEngine* engine = GEngine::GetEngine();
  engine->FillRect(&Places.list, kListShade);
  engine->ClipViewport(Places.clip);
  PScrollBar->Draw();
  for (GUI_WindowBase* child : Children)
    if (child != PScrollBar && child != PDetails) child->Draw();
  // The queue is flushed here so that the entries' texts are drawn before the details panel, and
  // again after it while the clip still holds.
  GetTextEngine()->ProcessTextQueue(-1);
  PDetails->Draw();
  GetTextEngine()->ProcessTextQueue(-1);
  engine->RestoreViewport();
  DrawButtons();
  GetTextEngine()->ProcessTextQueue(-1);
}

void GUI_ModsBrowser::MouseWheelUp() {
  if (MouseIn(Places.list)) PScrollBar->ScrollUp();
}

void GUI_ModsBrowser::MouseWheelDown() {
  if (MouseIn(Places.list)) PScrollBar->ScrollDown();
}

// As with OpenGameFolder, the button passes 0 and the callback needs no browser. An empty page
// leaves a debug line and opens nothing.
void GUI_ModsBrowser::VisitWebsite(uintptr_t /*value*/) {
  const std::string page = GetSettings()->ModsPage();
  if (page.empty()) {
    GetDebug()->DebugOut("Mods: this build names no mods page");
    return;
  }
  PlatformUtils::LaunchWebPage(page, "");
}

void GUI_ModsBrowser::OpenGameFolder(uintptr_t /*value*/) {
  PlatformUtils::LaunchFile(PlatformUtils::GetResourceDirectory(), false);
}
