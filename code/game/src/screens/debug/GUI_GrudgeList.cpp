/*
 * Shows the grudge manager's list as a scrollable window of text rows. Populate makes one row
 * object per grudge, and ArrangeIcons then attaches as children just the rows that fit from the
 * scroll position down, so owning a row (Rows) and drawing it (the child list) are separate
 * things. When the bar reports a change, the next Draw lays the rows out again before anything is
 * drawn. Rows have to leave the child list before they are destroyed, which is why DetachRows
 * comes first wherever rows are dropped or rearranged.
 */
#include "GUI_GrudgeList.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TextureCache.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

namespace {

// The close cross: a 28-pixel square in from the top-right corner.
constexpr int32_t kCloseRight = 41;
// kCloseRight above places the cross's left edge and this one its right edge, both measured in
// from the window's right: 41 - 13 = 28 pixels wide.
constexpr int32_t kCloseLeftOfRight = 13;
constexpr int32_t kCloseTop = 13;
constexpr int32_t kCloseBottom = 41;
// The rows: the first this far down; from the left edge to this far short
// of the right, leaving room for the bar.
constexpr int32_t kRowsTop = 20;
constexpr int32_t kRowLeft = 10;
constexpr int32_t kRowRightRoom = 50;
// The bar along the right edge.
constexpr int32_t kBarLeft = 35;
constexpr int32_t kBarRight = 15;
constexpr int32_t kBarTop = 50;
constexpr int32_t kBarBottom = 20;
// Drawing, and clicks on rows, stay this far inside the frame (not at the
// left, where the rows start well inside it).
constexpr int32_t kClipInset = 5;

}  // namespace

// --- The list ----------------------------------------------------------------------------

void GUI_GrudgeList::Create() {
  Replace();
  new GUI_GrudgeList();
}

void GUI_GrudgeList::Close(uintptr_t) { Replace(); }

GUI_GrudgeList::GUI_GrudgeList() : GUI_SingleInstance<GUI_GrudgeList>(this) {
  SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
  PCloseButton = new GUI_CloseButton();
  AddButton(PCloseButton);
  AddToGUI();
  auto* bar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
  PScrollBar = bar;
  AddChild(bar);
  Frame.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
  // Rows is still empty here, so Resize places the frame and the cross but skips the rows;
  // Populate then does the first layout. Both need the bar and the button made above.
  Resize();
  Populate();
}

// The rows are owned by Rows, a member, and members are destroyed before the base class. Detaching
// them here keeps the base class from being left with pointers to freed rows.
GUI_GrudgeList::~GUI_GrudgeList() { DetachRows(); }

void GUI_GrudgeList::DetachRows() {
  // Goes through all rows, also those outside the window that were never attached, so it relies on
  // RemoveChild accepting a window that is not a child.
  for (const auto& row : Rows) RemoveChild(row.get());
}

RECT GUI_GrudgeList::ClientRect() const {
  return RECT{Rect.left, Rect.top + kClipInset, Rect.right - kClipInset, Rect.bottom - kClipInset};
}

void GUI_GrudgeList::Populate() {
  DetachRows();
  Rows.clear();
  for (const auto& grudge : SIM_GetGrudgeManager()->GetGrudges())
    Rows.push_back(std::make_unique<GUI_Grudge>(grudge.get()));
  ArrangeIcons();
}

void GUI_GrudgeList::ArrangeIcons() {
  DetachRows();
  const RECT client = ClientRect();
  int32_t y = Rect.top + kRowsTop;
  int32_t visible = 0;
  // The scroll position counts rows, not pixels: at 3 the fourth grudge is the first one shown.
  for (size_t i = static_cast<size_t>(PScrollBar->ScrollPos); i < Rows.size(); ++i) {
    // A row that starts inside the window but ends below it is still attached, and is cut off by
    // the clipping.
    if (y > Rect.bottom) break;
    GUI_Grudge* row = Rows[i].get();
    row->SetPosition(static_cast<float>(Rect.left + kRowLeft), static_cast<float>(y),
                     static_cast<float>(Rect.right - kRowRightRoom),
                     static_cast<float>(y + kRowHeight));
    row->SetClipRect(client);
    AddChild(row);
    // Counts only rows that fit whole. With the window 600 high and its top at 0, rows start at
    // 20, 75, 130 and so on: eleven start inside (the last at 570), but only ten start at 545 or
    // above.
    if (y <= Rect.bottom - kRowHeight) ++visible;
    y += kRowHeight;
  }
  const auto count = static_cast<int32_t>(Rows.size());
  PScrollBar->Setup(static_cast<float>(count), static_cast<float>(visible));
  // Stops the scrolling when the last row is fully in view: 25 rows with 10 visible give 15. When
  // all rows fit, the maximum is 0.
  PScrollBar->SetMaxScrollPos(count - visible);
  PScrollBar->SetPosition(
      static_cast<float>(Rect.right - kBarLeft), static_cast<float>(Rect.top + kBarTop),
      static_cast<float>(Rect.right - kBarRight), static_cast<float>(Rect.bottom - kBarBottom));
}

void GUI_GrudgeList::Resize() {
  // Has to come first, as everything below is measured from Rect.
  PlaceCentral();
  PCloseButton->SetPosition(static_cast<float>(Rect.right - kCloseRight),
                            static_cast<float>(Rect.top + kCloseTop),
                            static_cast<float>(Rect.right - kCloseLeftOfRight),
                            static_cast<float>(Rect.top + kCloseBottom));
  Frame.SetPosition(Rect, kCornerSize, true);
  GUI_WindowBase::Resize();
  if (!Rows.empty()) ArrangeIcons();
}

void GUI_GrudgeList::Draw() {
  if (!BVisible) return;
  if (PScrollBar->Changed) {
    ArrangeIcons();
    // Cleared after the layout, because ArrangeIcons itself sets the bar up again; a change
    // flagged by that does not cause another layout in the next frame.
    PScrollBar->Changed = false;
  }
  Frame.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  GEngine* engine = GEngine::GetEngine();
  // The frame is drawn before the clipping starts, so its border stays whole. The text queue is
  // processed before the viewport is restored, so the text of a partly visible row is cut with it.
  engine->ClipViewport(ClientRect());
  DrawChildren();
  GetTextEngine()->ProcessTextQueue(-1);
  DrawButtons();
  engine->RestoreViewport();
}

void GUI_GrudgeList::MouseWheelUp() {
  if (MouseInside()) PScrollBar->ScrollUp();
}

void GUI_GrudgeList::MouseWheelDown() {
  if (MouseInside()) PScrollBar->ScrollDown();
}

// --- A row -------------------------------------------------------------------------------

GUI_Grudge::GUI_Grudge(SIM_Grudge* grudge)
    : PGrudge(grudge),
      NameLabel(GTranslation::GetString(kNameKey)),
      TargetLabel(GTranslation::GetString(kTargetKey)),
      DecayLabel(GTranslation::GetString(kDecayKey)),
      ValueLabel(GTranslation::GetString(kValueKey)) {
  // Without a grudge the value, decay, name and target stay empty and the row shows its labels
  // alone.
  if (!grudge) return;
  ValueText = FormatFloatC(grudge->GetValue(), 2);
  DecayText = FormatFloatC(grudge->GetDecay(), 2);
  GrudgeName = grudge->GetGUIName();
  TargetName = grudge->GetTarget();
}

GUI_Grudge::~GUI_Grudge() = default;

// The texts were copied when the row was made: drawing reads no grudge.
void GUI_Grudge::Draw() {
  if (!BVisible) return;
  // Two pixels off each side leave a gap of four between the fills of neighbouring rows.
  const RECT fill{Rect.left + kInset, Rect.top + kInset, Rect.right - kInset, Rect.bottom - kInset};
  GEngine::GetEngine()->FillRect(&fill, kFill);
  LibTextEngineUTF8* text = GetTextEngine();
  // 550 - 150 - 10 = 390: a longer name or target is cropped to end 10 short of the value label.
  const int32_t nameRoom = kValueLabelX - kNameX - kLabelX;
  const std::string name = text->GetCroppedToDots(nameRoom, GrudgeName);
  const std::string target = text->GetCroppedToDots(nameRoom, TargetName);
  const auto line = static_cast<float>(kLineHeight);
  const uint32_t black = GUI_Host::TextColourBlack;
  AddText(NameLabel.c_str(), kLabelX, 0.0f, black);
  AddText(name.c_str(), kNameX, 0.0f, black);
  AddText(ValueLabel.c_str(), kValueLabelX, 0.0f, black);
  AddText(ValueText.c_str(), kValueX, 0.0f, black);
  AddText(TargetLabel.c_str(), kLabelX, line, black);
  AddText(target.c_str(), kNameX, line, black);
  AddText(DecayLabel.c_str(), kValueLabelX, line, black);
  AddText(DecayText.c_str(), kValueX, line, black);
}
