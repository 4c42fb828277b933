/*
 * Turns a list of display modes into clickable rows and passes the player's choice to the host.
 * Populate filters the source into Modes, ArrangeIcons builds strips for the part of Modes that
 * fits from the scroll position down, and a clicked strip hands its mode back through SelectMode.
 * The desired and current pairs of mode and windowed flag are the shared state: their difference
 * decides whether Apply is enabled. Strips are built only while drawing, when the scroll bar is
 * marked changed, so Initialise and Resize just prepare the rectangles and the bar.
 */
#include "GUI_ResolutionPicker.h"

#include <cstdio>
#include <memory>

#include "APP_Input.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_CheckButton.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

namespace {

// The list's place inside the panel; the room below it holds the box and
// the button.
constexpr int32_t kListInset = 2;
constexpr int32_t kListBottomRoom = 80;
// The scroll bar inside the list's right edge.
constexpr int32_t kBarLeft = 30;
constexpr int32_t kBarRight = 10;
constexpr int32_t kBarInset = 10;
// The apply button along the bottom, the box above it.
constexpr int32_t kButtonInset = 10;
constexpr int32_t kButtonHeight = 30;
constexpr int32_t kBoxAbove = 45;
constexpr int32_t kBoxGap = 11;
// The rows: the first this far down the list; a row starts only this far
// above the list's bottom; rows end this far left of the bar.
constexpr int32_t kRowsTop = 6;
constexpr int32_t kRowRoomBelow = 22;
constexpr int32_t kRowLeft = 10;
constexpr int32_t kRowBarGap = 5;
constexpr float kCornerSize = 8.0f;
constexpr LibColor kBackgroundColour = {100, 100, 100, 255};
constexpr const char* kBackgroundTexture = "window_background.dds";

GUI_ResolutionPicker::ModeSource gModeSource = nullptr;

// Returns a copy, so Modes does not depend on the engine's list afterwards; a null list becomes an
// empty one, and the panel then has no rows.
std::vector<GEngine::VideoMode> EngineModes() {
  const std::vector<GEngine::VideoMode>* modes = GEngine::GetEngine()->GetDisplayModes();
  return modes ? *modes : std::vector<GEngine::VideoMode>();
}

}  // namespace

// --- The picker --------------------------------------------------------------------------

void GUI_ResolutionPicker::SetModeSource(ModeSource source) { gModeSource = source; }

// Everything is measured from the panel's edges, except that the box hangs from the apply button's
// top. For a panel {0, 0, 400, 500} the list is {2, 2, 398, 420}, the bar {370, 12, 390, 410} and
// the button {10, 460, 390, 490}.
GUI_ResolutionPicker::Layout GUI_ResolutionPicker::LayoutFor(const RECT& r) {
  Layout layout;
  layout.list = RECT{r.left + kListInset, r.top + kListInset, r.right - kListInset,
                     r.bottom - kListBottomRoom};
  layout.scrollBar = RECT{r.right - kBarLeft, layout.list.top + kBarInset, r.right - kBarRight,
                          layout.list.bottom - kBarInset};
  layout.apply = RECT{r.left + kButtonInset, r.bottom - kButtonInset - kButtonHeight,
                      r.right - kButtonInset, r.bottom - kButtonInset};
  layout.fullScreen =
      RECT{r.left, layout.apply.top - kBoxAbove, r.right, layout.apply.top - kBoxGap};
  return layout;
}

// The name takes no part: RefreshDimensions gives a windowed mode a name of its own, and it must
// still match the row of the same size.
bool GUI_ResolutionPicker::SameMode(const GEngine::VideoMode& a, const GEngine::VideoMode& b) {
  return a.Width == b.Width && a.Height == b.Height && a.Display == b.Display;
}

// The first of several equal entries stays, with its name. 800 x 600 falls to the size test; 1920
// x 1080 listed twice for display 0 is kept once, and the same size on display 1 gets a row of its
// own.
std::vector<GEngine::VideoMode> GUI_ResolutionPicker::KeptModes(
    const std::vector<GEngine::VideoMode>& all) {
  std::vector<GEngine::VideoMode> kept;
  for (const GEngine::VideoMode& mode : all) {
    if (mode.Width < kMinimumWidth || mode.Height < kMinimumHeight) continue;
    bool seen = false;
    for (const GEngine::VideoMode& other : kept) seen = seen || SameMode(mode, other);
    if (!seen) kept.push_back(mode);
  }
  return kept;
}

// The bar exists from here on, so the other methods use PScrollBar unchecked; the two buttons come
// with Initialise, which is why Resize tests for them.
GUI_ResolutionPicker::GUI_ResolutionPicker() : GUI_SingleInstance<GUI_ResolutionPicker>(this) {
  // The picker reads only the engine: a new game leaves it standing.
  BCloseOnRestart = false;
  auto bar = std::make_unique<GUI_ScrollingWindow>(GUI_ScrollingWindow::VERTICAL);
  PScrollBar = bar.get();
  AddChild(bar.release());
  const GEngine* engine = GEngine::GetEngine();
  DesiredMode = CurrentMode = engine->GetCurrentMode();
  BDesiredWindowed = BCurrentWindowed = engine->IsWindowed();
  Background.SetTexture(kBackgroundTexture);
  Background.SetColor(kBackgroundColour);
}

GUI_ResolutionPicker::~GUI_ResolutionPicker() {
  // The strips are children: the base deletes them with the bar.
  Strips.clear();
}

// Can run again: the modes are read afresh, while the buttons are made once, or a second pair
// would join the first. Populate comes first because the bar's range needs the count, Resize last
// because it places the buttons.
void GUI_ResolutionPicker::Initialise() {
  Populate();
  const auto count = static_cast<int32_t>(Modes.size());
  PScrollBar->SetMaxScrollPos(count - kInitialRows);
  PScrollBar->Setup(static_cast<float>(count), static_cast<float>(kInitialRows));
  if (!PApplyButton) {
    PApplyButton = new GUI_ButtonText(kApplyKey, &GUI_ResolutionPicker::ApplyChanges, 0);
    PApplyButton->SetTooltip(kApplyTooltipKey, kTooltipDelay);
    PApplyButton->SoundID = SOUND_HEAVYCLICK;
    AddButton(PApplyButton);
    PFullScreenButton = new GUI_CheckButton(kFullScreenKey, &GUI_ResolutionPicker::Fullscreen, 0);
    PFullScreenButton->SetTooltip(kFullScreenTooltipKey, kTooltipDelay);
    PFullScreenButton->SoundID = SOUND_HEAVYCLICK;
    AddButton(PFullScreenButton);
  }
  PApplyButton->BEnabled = false;
  PFullScreenButton->Ticked = !BCurrentWindowed;
  Resize();
}

// Each strip leaves the child list before it is deleted; otherwise the base would delete it a
// second time.
void GUI_ResolutionPicker::DeleteStrips() {
  for (GUI_ResolutionStrip* strip : Strips) {
    RemoveChild(strip);
    delete strip;
  }
  Strips.clear();
}

void GUI_ResolutionPicker::Populate() {
  Modes.clear();
  DeleteStrips();
  Modes = KeptModes(gModeSource ? gModeSource() : EngineModes());
  RefreshDimensions();
}

void GUI_ResolutionPicker::RefreshDimensions() {
  const GEngine* engine = GEngine::GetEngine();
  CurrentMode = engine->GetCurrentMode();
  if (engine->IsWindowed()) {
    char name[64];
    std::snprintf(name, sizeof name, "%d x %d", static_cast<int>(CurrentMode.Width),
                  static_cast<int>(CurrentMode.Height));
    CurrentMode.Name = name;
  }
  DesiredMode = CurrentMode;
}

void GUI_ResolutionPicker::Resize() {
  const Layout layout = LayoutFor(Rect);
  ListRect = layout.list;
  RefreshDimensions();
  screenkit::Place(PScrollBar, layout.scrollBar);
  if (PApplyButton) {
    screenkit::Place(PApplyButton, layout.apply);
    screenkit::Place(PFullScreenButton, layout.fullScreen);
  }
  // The bar's own resize marks it changed, so the next drawing lays the
  // rows out again.
  GUI_WindowBase::Resize();
}

// Rows before the scroll position are skipped without taking up height, so row ScrollPos sits at
// the top. With the list from 2 to 420, rows start at 8, 32 and so on while y is below 398: the
// seventeenth starts at 392 and ends at 416.
void GUI_ResolutionPicker::ArrangeIcons() {
  DeleteStrips();
  int32_t y = ListRect.top + kRowsTop;
  const int32_t right = PScrollBar->Rect.left - kRowBarGap;
  for (size_t i = 0; i < Modes.size(); ++i) {
    if (static_cast<int32_t>(i) < PScrollBar->ScrollPos) continue;
    if (y >= ListRect.bottom - kRowRoomBelow) break;
    auto* strip = new GUI_ResolutionStrip(Modes[i]);
    strip->SetPosition(static_cast<float>(ListRect.left + kRowLeft), static_cast<float>(y),
                       static_cast<float>(right), static_cast<float>(y + kRowHeight));
    // Clicks reach a row only inside the list.
    strip->SetClipRect(ListRect);
    AddChild(strip);
    Strips.push_back(strip);
    y += kRowHeight;
  }
  // The range follows from what fitted: 20 modes with 17 rows shown give a last scroll position of
  // 3, where rows 3 to 19 fill the list.
  const auto count = static_cast<int32_t>(Modes.size());
  const auto shown = static_cast<int32_t>(Strips.size());
  PScrollBar->Setup(static_cast<float>(count), static_cast<float>(shown));
  PScrollBar->SetMaxScrollPos(count - shown);
}

// Picking the running mode again, or toggling the box twice, turns Apply back off.
void GUI_ResolutionPicker::UpdateApplyButton() {
  if (!PApplyButton) return;
  PApplyButton->BEnabled =
      !SameMode(DesiredMode, CurrentMode) || BDesiredWindowed != BCurrentWindowed;
}

// Runs inside a strip's click, so it must not rebuild the strips: that would delete the one still
// executing. Mode and windowed flag are written together, so a new mode keeps the state the box
// was left in.
void GUI_ResolutionPicker::SelectMode(const GEngine::VideoMode& mode) {
  DesiredMode = mode;
  UpdateApplyButton();
  GUI_GetHost()->WritePrefs(DesiredMode, BDesiredWindowed);
}

void GUI_ResolutionPicker::Draw() {
  if (!BVisible) return;
  Background.SetPosition(Rect, kCornerSize, true);
  Background.Draw();
  // Done before the children are drawn, so a scroll shows in the same frame. The flag is cleared
  // after ArrangeIcons, which adjusts the bar itself, so a mark left by that adjustment causes no
  // further rebuild.
  if (PScrollBar->Changed) {
    ArrangeIcons();
    PScrollBar->Changed = false;
  }
  DrawButtons();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  GetTextEngine()->ProcessTextQueue(-1);
}

void GUI_ResolutionPicker::MouseWheelUp() {
  if (MouseInside()) PScrollBar->ScrollUp();
}

void GUI_ResolutionPicker::MouseWheelDown() {
  if (MouseInside()) PScrollBar->ScrollDown();
}

// The program starts again after the frame, so nothing is let go inside
// this click; the picker goes through the window manager meanwhile.
void GUI_ResolutionPicker::ApplyChanges(uintptr_t) {
  Replace();
  GUI_GetHost()->ScheduleSilentRestart();
}

void GUI_ResolutionPicker::Fullscreen(uintptr_t) {
  GUI_ResolutionPicker* picker = PTheWindow;
  if (!picker) return;
  picker->BDesiredWindowed = !picker->BDesiredWindowed;
  picker->PFullScreenButton->Ticked = !picker->BDesiredWindowed;
  picker->UpdateApplyButton();
  GUI_GetHost()->WritePrefs(picker->DesiredMode, picker->BDesiredWindowed);
}

// --- A row -------------------------------------------------------------------------------

GUI_ResolutionStrip* GUI_ResolutionStrip::PCurrentMouseover = nullptr;

// Copies the mode's fields instead of pointing into Modes, which Populate clears and refills.
GUI_ResolutionStrip::GUI_ResolutionStrip(const GEngine::VideoMode& mode)
    : ModeWidth(mode.Width),
      ModeHeight(mode.Height),
      ModeDisplay(mode.Display),
      ModeName(mode.Name) {
  Background.SetTexture(kBackgroundTexture);
}

GUI_ResolutionStrip::~GUI_ResolutionStrip() {
  if (PCurrentMouseover == this) PCurrentMouseover = nullptr;
}

GEngine::VideoMode GUI_ResolutionStrip::Mode() const {
  GEngine::VideoMode mode;
  mode.Width = ModeWidth;
  mode.Height = ModeHeight;
  mode.Display = ModeDisplay;
  mode.Name = ModeName;
  return mode;
}

bool GUI_ResolutionStrip::CheckClick(float x, float y) {
  if (!BVisible || !PtInside(x, y)) return false;
  if (GUI_ResolutionPicker* picker = GUI_ResolutionPicker::PTheWindow) {
    picker->SelectMode(Mode());
    GUI_GetSounds()->PlayGUISound(SOUND_HEAVYCLICK, 1.0f);
  }
  return true;
}

void GUI_ResolutionStrip::Draw() {
  if (!BVisible) return;
  const GUI_ResolutionPicker* picker = GUI_ResolutionPicker::PTheWindow;
  TalmericAssert(picker != nullptr, __FILE__, __LINE__, "GUI_ResolutionPicker::PTheWindow");
  const bool over = MouseInside();
  const bool chosen = picker && GUI_ResolutionPicker::SameMode(Mode(), picker->DesiredMode);
  if (over) PCurrentMouseover = this;
  Background.SetColor(chosen || over ? kChosen : kPlain);
  Background.SetPosition(Rect, kCornerSize, true);
  Background.Draw();
  // A row in a panel 400 wide is 353 wide, which leaves 333 for the name; a row of 20 or less
  // shows no name.
  const float room = static_cast<float>(Width) - kTextLeft;
  const std::string shown =
      room > 0.0f ? GetTextEngine()->GetCroppedToDots(static_cast<int32_t>(room), ModeName) : "";
  AddText(shown.c_str(), kTextLeft, 0.0f, GUI_Host::TextColourBlack);
}

void GUI_ResolutionStrip::ProcessInput() {
  if (BVisible && MouseInside()) GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_HAND);
  GUI_WindowBase::ProcessInput();
}
