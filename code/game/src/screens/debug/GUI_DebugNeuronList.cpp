/*
 * Lists the inactive situations or the untriggered events and shows a clicked one's inputs beside
 * them. Populate builds a strip for each node, and ArrangeIcons makes children of just those that
 * fall within the list at the current scroll position. A strip's click goes back through
 * PTheWindow to ShowInputs, which fills the effects list. Rows owns the strips throughout, so they
 * are detached from the window before being destroyed.
 */
#include "GUI_DebugNeuronList.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Cursor.h"
#include "GUI_EffectsList.h"
#include "GUI_Host.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TextureCache.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

namespace {

// The close cross: a 28-pixel square in from the top-right corner.
constexpr int32_t kCloseRight = 41;
constexpr int32_t kCloseLeftOfRight = 13;
constexpr int32_t kCloseTop = 13;
constexpr int32_t kCloseBottom = 41;
// The rows' list down the left side, the effects list beside it.
constexpr int32_t kListInset = 10;
// The list spans 10 to 450 from the window's left, the effects list 460 to 960, so the latter is
// 500 wide in a window of 1000.
constexpr int32_t kListWidth = 440;
constexpr int32_t kEffectsGap = 10;
constexpr int32_t kEffectsRightRoom = 40;
// The rows inside the list, leaving room for the bar.
constexpr int32_t kRowLeft = 10;
// The bar takes the strip from 35 to 15 pixels in from the list's right edge, so rows ending 50 in
// stay 15 clear of it.
constexpr int32_t kRowRightRoom = 50;
constexpr int32_t kBarLeft = 35;
constexpr int32_t kBarRight = 15;
constexpr const char* kNameKey = "DEBUG_NAME";
constexpr const char* kValueKey = "DEBUG_VALUE";

}  // namespace

// --- The list ----------------------------------------------------------------------------

void GUI_DebugNeuronList::Create(CONTENT_TYPE type) {
  Replace();
  new GUI_DebugNeuronList(type);
}

void GUI_DebugNeuronList::Close(uintptr_t) { Replace(); }

GUI_DebugNeuronList::GUI_DebugNeuronList(CONTENT_TYPE type)
    : GUI_SingleInstance<GUI_DebugNeuronList>(this), ContentType(type) {
  SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
  PCloseButton = new GUI_CloseButton();
  AddButton(PCloseButton);
  AddToGUI();
  auto* bar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
  PScrollBar = bar;
  AddChild(bar);
  PEffectsList = new GUI_EffectsList(nullptr);
  AddChild(PEffectsList);
  PEffectsList->Initialise("", GUI_EffectsList::INPUTS);
  Frame.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
  // Resize comes before Populate because it sets ListRect, which the rows are laid out in; its own
  // call to ArrangeIcons finds no rows yet. The button, bar and effects list must already exist,
  // as Resize places all three.
  Resize();
  Populate();
}

// Members are destroyed before the base class, so rows still listed as children would leave the
// base holding pointers to deleted windows.
GUI_DebugNeuronList::~GUI_DebugNeuronList() { DetachRows(); }

void GUI_DebugNeuronList::DetachRows() {
  for (const auto& row : Rows) RemoveChild(row.get());
}

void GUI_DebugNeuronList::Populate() {
  // Detached before the clear, which deletes the strips.
  DetachRows();
  Rows.clear();
  if (ContentType == CONTENT_SITUATIONS) {
    for (SIM_Situation* situation : SIM_GetSituationsManager()->GetSituations())
      if (situation && !situation->IsActive())
        Rows.push_back(std::make_unique<GUI_DebugNeuronStrip>(situation));
  } else {
    for (const auto& event : SIM_GetEventManager()->GetEvents())
      if (!event->IsTriggered())
        Rows.push_back(std::make_unique<GUI_DebugNeuronStrip>(event.get()));
  }
  ArrangeIcons();
}

// Rebuilds the set of child rows from the scroll position, which counts rows and not pixels. The
// list is 615 - 20 = 595 high: rows start at 0, 55 and so on to 550, so eleven are placed. Only
// the ten that start at 540 or above fit whole and count as visible; the eleventh is cut at the
// edge.
void GUI_DebugNeuronList::ArrangeIcons() {
  DetachRows();
  int32_t y = ListRect.top;
  int32_t visible = 0;
  for (size_t i = static_cast<size_t>(PScrollBar->ScrollPos); i < Rows.size(); ++i) {
    if (y > ListRect.bottom) break;
    GUI_DebugNeuronStrip* row = Rows[i].get();
    row->SetPosition(static_cast<float>(ListRect.left + kRowLeft), static_cast<float>(y),
                     static_cast<float>(ListRect.right - kRowRightRoom),
                     static_cast<float>(y + kRowHeight));
    // Clicks reach a row only inside the list.
    row->SetClipRect(ListRect);
    AddChild(row);
    if (y <= ListRect.bottom - kRowHeight) ++visible;
    y += kRowHeight;
  }
  const auto count = static_cast<int32_t>(Rows.size());
  PScrollBar->Setup(static_cast<float>(count), static_cast<float>(visible));
  // The furthest scroll leaves the last rows whole: 30 rows with 10 visible give 20, and a list
  // that fits entirely gives 0.
  PScrollBar->SetMaxScrollPos(count - visible);
  PScrollBar->SetPosition(
      static_cast<float>(ListRect.right - kBarLeft), static_cast<float>(ListRect.top),
      static_cast<float>(ListRect.right - kBarRight), static_cast<float>(ListRect.bottom));
}

void GUI_DebugNeuronList::ShowInputs(SIM_Neuron* node) {
  if (!node || !PEffectsList) return;
  // Every input, hidden and empty ones too, for the length of the fill.
  const bool before = GUI_EffectsList::BShowHidden;
  GUI_EffectsList::BShowHidden = true;
  PEffectsList->Type = GUI_EffectsList::INPUTS;
  PEffectsList->SetTitle(node->GetGUIName());
  PEffectsList->SetNeuron(node);
  GUI_EffectsList::BShowHidden = before;
}

void GUI_DebugNeuronList::Resize() {
  PlaceCentral();
  PCloseButton->SetPosition(static_cast<float>(Rect.right - kCloseRight),
                            static_cast<float>(Rect.top + kCloseTop),
                            static_cast<float>(Rect.right - kCloseLeftOfRight),
                            static_cast<float>(Rect.top + kCloseBottom));
  ListRect = RECT{Rect.left + kListInset, Rect.top + kListInset,
                  Rect.left + kListInset + kListWidth, Rect.bottom - kListInset};
  PEffectsList->SetPosition(
      static_cast<float>(ListRect.right + kEffectsGap), static_cast<float>(ListRect.top),
      static_cast<float>(Rect.right - kEffectsRightRoom), static_cast<float>(ListRect.bottom));
  Frame.SetPosition(Rect, kCornerSize, true);
  GUI_WindowBase::Resize();
  // Runs after ListRect has been worked out from the new Rect, since rows and bar are both placed
  // from it.
  ArrangeIcons();
  PEffectsList->RefreshList();
}

// The rows are drawn inside the list: a row only partly in it is cut at
// the list's edge rather than drawn over whatever lies below the window.
void GUI_DebugNeuronList::Draw() {
  if (!BVisible) return;
  // The bar only flags a move; the rows are laid out again here, before they are drawn, and the
  // flag is cleared so that this happens once per move.
  if (PScrollBar->Changed) {
    ArrangeIcons();
    PScrollBar->Changed = false;
  }
  Frame.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  GEngine* engine = GEngine::GetEngine();
  engine->ClipViewport(ListRect);
  for (const auto& row : Rows)
    if (row->PParent == this) row->Draw();
  // Text is queued, not drawn at once: it must be flushed while the clip is in force, or the cut
  // row's words would run past the list.
  GetTextEngine()->ProcessTextQueue(-1);
  engine->RestoreViewport();
  PScrollBar->Draw();
  PEffectsList->Draw();
  GetTextEngine()->ProcessTextQueue(-1);
  DrawButtons();
}

void GUI_DebugNeuronList::MouseWheelUp() {
  // Tests the whole window, so the wheel moves the rows even with the mouse over the effects list.
  if (MouseInside()) PScrollBar->ScrollUp();
}

void GUI_DebugNeuronList::MouseWheelDown() {
  if (MouseInside()) PScrollBar->ScrollDown();
}

// --- A row -------------------------------------------------------------------------------

GUI_DebugNeuronStrip::GUI_DebugNeuronStrip(SIM_Neuron* node)
    : PNeuron(node),
      NameLabel(GTranslation::GetString(kNameKey)),
      ValueLabel(GTranslation::GetString(kValueKey)) {
  // Without a node the name and value stay empty and the row shows just its two labels.
  if (!node) return;
  NodeName = node->GetGUIName();
  ValueText = FormatFloatC(node->GetValue(), 2);
}

GUI_DebugNeuronStrip::~GUI_DebugNeuronStrip() = default;

bool GUI_DebugNeuronStrip::CheckClick(float x, float y) {
  if (!BVisible || !PtInside(x, y)) return false;
  // The list is looked up when clicked, so the strip keeps no pointer to it; the click counts as
  // taken either way.
  if (GUI_DebugNeuronList* list = GUI_DebugNeuronList::PTheWindow) list->ShowInputs(PNeuron);
  return true;
}

void GUI_DebugNeuronStrip::Draw() {
  if (!BVisible) return;
  const RECT inset{Rect.left + kInset, Rect.top + kInset, Rect.right - kInset,
                   Rect.bottom - kInset};
  GEngine::GetEngine()->FillRect(&inset, kFill);
  // Width left for the name: a row 380 wide has 376 inside the inset, and 376 - 100 - 10 = 266,
  // which ends the name 10 pixels short of the fill's right edge.
  const int32_t room = inset.right - inset.left - kNameX - kLabelX;
  const std::string name = room > 0 ? GetTextEngine()->GetCroppedToDots(room, NodeName) : "";
  // AddText is given positions relative to the row, unlike FillRect above, which takes screen
  // coordinates.
  const auto x = static_cast<float>(inset.left - Rect.left);
  const auto y = static_cast<float>(inset.top - Rect.top);
  const uint32_t black = GUI_Host::TextColourBlack;
  AddText(NameLabel.c_str(), x + kLabelX, y, black);
  AddText(name.c_str(), x + kNameX, y, black);
  AddText(ValueLabel.c_str(), x + kLabelX, y + kLineHeight, black);
  AddText(ValueText.c_str(), x + kNameX, y + kLineHeight, black);
}

void GUI_DebugNeuronStrip::ProcessInput() {
  if (BVisible && MouseInside()) GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_HAND);
  GUI_WindowBase::ProcessInput();
}
