/*
 * Runs a combo box built from a box with an edit field, a pop-up container and the rows that the
 * container owns. A click on the box toggles the container, which lays its rows out beneath the
 * box, joins the GUI and turns modal. A clicked row writes its text into the box, collapses the
 * container and calls the list's callback. The box and the container point at each other, and each
 * destructor clears the other's pointer, so the two can be destroyed in either order.
 */
#include "GUI_DropDownList.h"

#include "GEngine.h"
#include "GFileList.h"
#include "GUI_Host.h"
#include "GUI_Sounds.h"
#include "GUI_TextEditWindow.h"
#include "TextEngineUTF8.h"

// --- Row -------------------------------------------------------------------------

GUI_DropDownListEntry::GUI_DropDownListEntry(const std::string& text, GUI_DropDownList* owner)
    : Text(text), POwner(owner) {}

GUI_DropDownListEntry::~GUI_DropDownListEntry() = default;

// The choice is made before the callback runs, which may delete the list:
// nothing of the row is touched after it.
bool GUI_DropDownListEntry::CheckClick(float, float) {
  if (!MouseInside()) return false;
  GUI_DropDownList* list = POwner;
  list->SetText(Text);
  // The pop-up has left the GUI and is no longer modal by the time the callback runs.
  list->Collapse();
  void (*callback)(uint32_t) = list->PCallback;
  // The argument is 0 whichever row was chosen, so a callback that wants the choice has to read
  // the box's text.
  if (callback) callback(0);
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
  return true;
}

// The row draws in the font selected last and leaves its text for the
// next flush.
void GUI_DropDownListEntry::Draw() {
  GEngine* engine = GEngine::GetEngine();
  engine->FillRect(&Rect,
                   MouseInside() ? GUI_DropDownList::kFillColour : GUI_DropDownList::kRowColour);
  engine->FrameRect(&Rect, GUI_DropDownList::kLineColour);
  // The text keeps 5 pixels free at either side, hence the width less 10.
  GetTextEngine()->AddWrappedString(Text, static_cast<float>(Rect.left + 5),
                                    static_cast<float>(Rect.top - 2),
                                    static_cast<float>(Width - 10), GUI_Host::TextColourBlack, 1,
                                    LibTextEngine::ALIGN_RIGHT, 0.0f, 0.0f, true, true);
}

void GUI_DropDownListEntry::ProcessInput() {
  GUI_WindowBase::ProcessInput();
  if (MouseInside()) SetCursorClickable();
}

// --- Pop-up ----------------------------------------------------------------------

GUI_DropDownListContainer::GUI_DropDownListContainer(GUI_DropDownList* owner) : POwner(owner) {}

GUI_DropDownListContainer::~GUI_DropDownListContainer() {
  // Skipped when the list is being destroyed, since it has cleared POwner by then.
  if (POwner && POwner->PContainer == this) POwner->PContainer = nullptr;
  // Collapse takes the rows out of the children before they are deleted; the other order would
  // leave the base class with pointers to dead rows.
  Collapse();
  Rows.clear();
}

// Does nothing when already open or when the list is gone. For a box from x 100 to 300 with its
// bottom at 50, three rows lie at 50, 70 and 90, indented to 110, and the pop-up covers (110, 50)
// to (300, 110).
void GUI_DropDownListContainer::Expand() {
  if (BOpen || !POwner) return;
  BOpen = true;
  const RECT& list = POwner->Rect;
  int32_t y = list.bottom;
  for (const auto& row : Rows) {
    row->SetPosition(static_cast<float>(list.left + kRowIndent), static_cast<float>(y),
                     static_cast<float>(list.right), static_cast<float>(y + kRowHeight));
    AddChild(row.get());
    y += kRowHeight;
  }
  // Kept before the rectangle is overwritten, because Collapse puts it back.
  SavedRect = Rect;
  // The pop-up's rectangle covers exactly its rows, which is what lets CheckClick recognise a
  // click outside them.
  SetPosition(static_cast<float>(list.left + kRowIndent), static_cast<float>(list.bottom),
              static_cast<float>(list.right), static_cast<float>(y));
  AddToGUI();
  SetModal(true);
}

void GUI_DropDownListContainer::Collapse() {
  if (!BOpen) return;
  // Cleared first, so a second call on the way returns at once.
  BOpen = false;
  for (const auto& row : Rows) RemoveChild(row.get());
  SetPosition(static_cast<float>(SavedRect.left), static_cast<float>(SavedRect.top),
              static_cast<float>(SavedRect.right), static_cast<float>(SavedRect.bottom));
  RemoveFromGUI();
  SetModal(false);
}

void GUI_DropDownListContainer::ToggleState() {
  if (BOpen) {
    Collapse();
  } else {
    Expand();
  }
}

void GUI_DropDownListContainer::ClearContents() {
  // The rows must stop being children before the vector deletes them.
  Collapse();
  Rows.clear();
}

bool GUI_DropDownListContainer::CheckClick(float x, float y) {
  const bool taken = GUI_WindowBase::CheckClick(x, y);
  // A chosen row has closed the pop-up already.
  if (BOpen && !MouseInside()) Collapse();
  return taken;
}

void GUI_DropDownListContainer::Draw() { DrawChildren(); }

// --- Box -------------------------------------------------------------------------

GUI_DropDownList::GUI_DropDownList() : PContainer(new GUI_DropDownListContainer(this)) {
  PTextEdit = new GUI_TextEditWindow("", kTextLimit);
  AddChild(PTextEdit);
}

// The pop-up closes and takes its rows; the edit field goes with the
// children.
GUI_DropDownList::~GUI_DropDownList() {
  GUI_DropDownListContainer* container = PContainer;
  // Both links are cut before the delete, so the container's destructor does not reach back into a
  // list that is half gone. The pointer is already null if the container was deleted earlier.
  PContainer = nullptr;
  if (container) container->POwner = nullptr;
  delete container;
}

// After adding "a", "b" and "c" the box shows "c". Without a container no row is made, but the
// text is still shown. A row added while the pop-up is open gets its place at the next Expand.
void GUI_DropDownList::AddEntry(const std::string& text) {
  if (PContainer) PContainer->Rows.push_back(std::make_unique<GUI_DropDownListEntry>(text, this));
  PTextEdit->SetText(text);
}

// Changes the text without running the callback.
void GUI_DropDownList::SetText(const std::string& text) { PTextEdit->SetText(text); }

std::string GUI_DropDownList::GetText() const { return PTextEdit->Text; }

void GUI_DropDownList::SetTextEditEnabled(bool enabled) { PTextEdit->BEditable = enabled; }

void GUI_DropDownList::Expand() {
  if (PContainer) PContainer->Expand();
}

void GUI_DropDownList::Collapse() {
  if (PContainer) PContainer->Collapse();
}

// Rows do not pass through here; they call PCallback themselves.
void GUI_DropDownList::OnSelectionChange() {
  if (PCallback) PCallback(0);
}

void GUI_DropDownList::ClearContents() {
  if (PContainer) PContainer->ClearContents();
  PTextEdit->SetText("");
}

// Rows already present stay, and the box ends up showing the last name added. If nothing matches,
// its text is unchanged.
void GUI_DropDownList::PopulateFromDirectory(const std::string& pattern) {
  GFileList files;
  files.AddFiles(pattern);
  for (const std::string& name : files.names) AddEntry(name);
}

bool GUI_DropDownList::CheckClick(float x, float y) {
  // The edit field gets the click first, but its answer is dropped: being inside the box decides
  // the result.
  GUI_WindowBase::CheckClick(x, y);
  if (!MouseInside()) return false;
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
  if (PContainer) PContainer->ToggleState();
  return true;
}

void GUI_DropDownList::Draw() {
  if (!BVisible) return;
  // The edit field is fitted to the box at every draw, so it follows a box that has moved.
  PTextEdit->SetPosition(static_cast<float>(Rect.left), static_cast<float>(Rect.top),
                         static_cast<float>(Rect.right), static_cast<float>(Rect.bottom));
  GEngine* engine = GEngine::GetEngine();
  engine->FillRect(&Rect, kFillColour);
  engine->FrameRect(&Rect, kLineColour);
  DrawChildren();
}

void GUI_DropDownList::ProcessInput() {
  GUI_WindowBase::ProcessInput();
  if (MouseInside()) SetCursorClickable();
}
