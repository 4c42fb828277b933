/*
 * Lists the files or folders that match one or more wildcard patterns and lets the player choose
 * one. BuildFileList scans into Files, Populate turns the slice at the scroll position into rows,
 * and Draw populates again when the bar reports a change. A clicked row writes its full and its
 * short name into the picker; the dialog reads the short one on each draw and hands the full one
 * to its callback. A dialog is constructed around an existing picker and needs Init before it can
 * be laid out.
 */
#include "GUI_FilePicker.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TextEditWindow.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

#include <algorithm>

namespace {

void SelectFont() { GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12); }

}  // namespace

// --- Row -------------------------------------------------------------------------

GUI_FilePickerItem::GUI_FilePickerItem(const std::string& fullName, GUI_FilePicker* picker)
    : FullName(fullName), PPicker(picker) {
  // Only forward slashes count: "data/saves/one.xml" is shown as "one.xml", and a name that ends
  // in a slash gets an empty DisplayName.
  const size_t slash = fullName.rfind('/');
  DisplayName = slash == std::string::npos ? fullName : fullName.substr(slash + 1);
}

GUI_FilePickerItem::~GUI_FilePickerItem() = default;

// The coordinates are ignored, as MouseInside decides the hit. The row's own buttons are asked
// first, and a click they take leaves the picker's choice as it was.
bool GUI_FilePickerItem::CheckClick(float, float) {
  if (!MouseInside()) return false;
  if (GUIButtonList::CheckClick()) return true;
  TalmericAssert(PPicker != nullptr, __FILE__, __LINE__, "PParent");
  if (PPicker) {
    PPicker->SetCurrentFilename(FullName);
    PPicker->SetCurrentDisplayedName(DisplayName);
  }
  // Set last, because SetCurrentFilename has just cleared the highlight of every row, this one
  // included.
  BHighlighted = true;
  return true;
}

void GUI_FilePickerItem::Draw() {
  if (BHighlighted || MouseInside()) GEngine::GetEngine()->FillRect(&Rect, kHighlightColour);
  DrawButtons();
  SelectFont();
  LibTextEngineUTF8* engine = GetTextEngine();
  engine->AddQueueString(DisplayName, static_cast<float>(Rect.left + 10),
                         static_cast<float>(Rect.top), GUI_Host::TextColourBlack, 0.0f,
                         LibTextEngine::ALIGN_LEFT, 0.0f, 0.0f, false, false);
  engine->ProcessTextQueue(-1);
}

void GUI_FilePickerItem::ProcessInput() {
  if (MouseInside()) SetCursorClickable();
  GUI_WindowBase::ProcessInput();
}

// --- Picker ----------------------------------------------------------------------

GUI_FilePicker::GUI_FilePicker(const char* pattern, GUI_OpenFileDialog::STYLE style)
    : Pattern(pattern ? pattern : ""), Style(style) {
  // The bar has to exist before Populate, Resize or Draw runs, since they use PScrollBar without a
  // null test.
  MakeScrollBar();
  BuildFileList();
}

GUI_FilePicker::GUI_FilePicker(const std::vector<std::string>& patterns,
                               GUI_OpenFileDialog::STYLE style)
    : Patterns(patterns), BUsePatterns(true), Style(style) {
  MakeScrollBar();
  BuildFileList();
}

// The rows go first and leave the children; the bar goes with them.
GUI_FilePicker::~GUI_FilePicker() { Rows.clear(); }

void GUI_FilePicker::MakeScrollBar() {
  PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
  AddChild(PScrollBar);
}

void GUI_FilePicker::BuildFileList() {
  Files.Clear();
  // Set before the scans: the open callback needs the whole path, and each row cuts its own short
  // name from it.
  Files.fullPaths = true;
  // An empty Patterns with BUsePatterns set lists nothing; it does not fall back to Pattern.
  const std::vector<std::string> patterns =
      BUsePatterns ? Patterns : std::vector<std::string>{Pattern};
  for (const std::string& pattern : patterns) {
    if (Style == GUI_OpenFileDialog::STYLE_FOLDERS) {
      Files.AddDirectories(pattern);
    } else {
      Files.AddFiles(pattern);
    }
  }
}

void GUI_FilePicker::Populate() {
  Rows.clear();
  // The bar is given a negative maximum when the names fit with room to spare (3 entries less 15
  // rows is -12), so the position is held at 0 or above before it indexes the names.
  const int32_t first = std::max(PScrollBar->ScrollPos, 0);
  const int32_t count = static_cast<int32_t>(Files.names.size());
  const float rowLeft = static_cast<float>(Rect.left + 10);
  const float rowRight = static_cast<float>(PScrollBar->Rect.left - 2);
  // VisibleRows is the count from the latest Resize. Until one has run it is 0 and no row is made.
  for (int32_t entry = first; entry < first + VisibleRows && entry < count; ++entry) {
    // Rows step by 24 px: with Rect.top at 100 the first starts at 112 and the second at 136.
    const float top = static_cast<float>(Rect.top) + Padding + 10.0f +
                      static_cast<float>(entry - first) * (ItemHeight + Padding);
    Rows.push_back(
        std::make_unique<GUI_FilePickerItem>(Files.names[static_cast<size_t>(entry)], this));
    GUI_FilePickerItem* row = Rows.back().get();
    row->SetPosition(rowLeft, top, rowRight, top + ItemHeight);
    AddChild(row);
  }
  if (Rows.empty()) return;
  // The fields are written directly, so unlike a click this leaves the text of PTarget alone.
  // After a scroll the choice moves to the top row shown.
  GUI_FilePickerItem* current = Rows.front().get();
  CurrentFilename = current->FullName;
  CurrentDisplayedName = current->DisplayName;
  current->BHighlighted = true;
}

void GUI_FilePicker::Initialise() {
  Populate();
  Resize();
}

void GUI_FilePicker::Refresh() {
  BuildFileList();
  Populate();
  Resize();
}

void GUI_FilePicker::NotifyDeletion(const std::string& name) {
  // The names are scanned again first, so the callback finds the picker already up to date.
  Refresh();
  if (POnDelete) POnDelete(name);
}

void GUI_FilePicker::SetCurrentFilename(const std::string& name) {
  CurrentFilename = name;
  for (const auto& row : Rows) row->BHighlighted = false;
}

void GUI_FilePicker::SetCurrentDisplayedName(const std::string& name) {
  CurrentDisplayedName = name;
  if (PTarget) PTarget->SetText(name);
}

void GUI_FilePicker::Resize() {
  PScrollBar->SetPosition(static_cast<float>(Rect.right - 32), static_cast<float>(Rect.top + 15),
                          static_cast<float>(Rect.right - 12),
                          static_cast<float>(Rect.bottom - 15));
  // A height of 400 leaves 378 px for rows of 24 px, which is 15.75 and is cut to 15 whole rows.
  // The lower limit of 0 keeps a negative height from giving a negative count.
  VisibleRows = std::max(
      static_cast<int32_t>((static_cast<float>(Height) - Padding - 20.0f) / (Padding + ItemHeight)),
      0);
  const int32_t entries = static_cast<int32_t>(Files.names.size());
  PScrollBar->SetMaxScrollPos(entries - VisibleRows);
  PScrollBar->Setup(static_cast<float>(entries), static_cast<float>(VisibleRows));
  GUI_WindowBase::Resize();
}

void GUI_FilePicker::Draw() {
  if (!BVisible) return;
  // The wheel handlers only move the bar; the rows follow here, before the children are drawn, so
  // several steps between two draws cost one rebuild.
  if (PScrollBar->Changed) {
    Populate();
    PScrollBar->Changed = false;
  }
  GEngine::GetEngine()->FillRect(&Rect, kFillColour);
  DrawChildren();
}

void GUI_FilePicker::MouseWheelUp() { PScrollBar->ScrollUp(); }

void GUI_FilePicker::MouseWheelDown() { PScrollBar->ScrollDown(); }

// --- Dialog ----------------------------------------------------------------------

void GUI_OpenFileDialog::Create(const char* pattern, const char* title, Callback callback,
                                STYLE style) {
  // Any open dialog is replaced before the new one hands itself to GUI_SingleInstance in its
  // constructor.
  Replace();
  auto* dialog = new GUI_OpenFileDialog(new GUI_FilePicker(pattern, style));
  dialog->Init(title, callback);
}

void GUI_OpenFileDialog::Create(const std::vector<std::string>& patterns, const char* title,
                                Callback callback, STYLE style) {
  Replace();
  auto* dialog = new GUI_OpenFileDialog(new GUI_FilePicker(patterns, style));
  dialog->Init(title, callback);
}

GUI_OpenFileDialog::GUI_OpenFileDialog(GUI_FilePicker* picker)
    : GUI_Dialog(true), GUI_SingleInstance(this), PPicker(picker) {
  BCloseOnRestart = false;
}

void GUI_OpenFileDialog::Init(const char* title, Callback callback) {
  PCallback = callback;
  SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
  PPicker->Initialise();
  AddChild(PPicker);
  Label = GTranslation::GetString("FILEOPEN_FILENAME");
  POpenButton = new GUI_ButtonText("FILE_OPEN", Open, 0);
  POpenButton->SetTooltip("FILE_OPEN_TOOLTIP", kTooltipDelay);
  AddButton(POpenButton);
  SetModal(true);
  // Resize places POpenButton without a null test, so it has to follow the button's creation.
  Resize();
  SetTitle(title ? title : "");
}

void GUI_OpenFileDialog::Open(uintptr_t) {
  CallThenClose([](const GUI_OpenFileDialog& dialog) {
    // The callback takes its string by value, so it keeps a valid name even if it closes this
    // dialog. A null callback is skipped.
    if (Callback callback = dialog.PCallback) callback(dialog.PPicker->CurrentFilename);
  });
}

void GUI_OpenFileDialog::Resize() {
  // The client area is worked out after the window has been centred, and everything below is
  // measured from it.
  PlaceCentral();
  UpdateClientArea();
  const RECT& client = ClientRect;
  PPicker->SetPosition(static_cast<float>(client.left), static_cast<float>(client.top + 20),
                       static_cast<float>(client.right), static_cast<float>(client.bottom - 40));
  // With a client area from 0 to 600 the box spans 100 to 470 and the button starts at 480,
  // leaving 10 px between them. The box begins 5 px below the picker.
  NameBox = {client.left + 100, client.bottom - 35, client.right - 130, client.bottom - 5};
  POpenButton->SetPosition(static_cast<float>(client.right - 120),
                           static_cast<float>(client.bottom - 35), static_cast<float>(client.right),
                           static_cast<float>(client.bottom - 5));
  GUI_WindowBase::Resize();
}

void GUI_OpenFileDialog::Draw() {
  GUI_Dialog::Draw();
  DrawChildren();
  GEngine::GetEngine()->FillRect(&NameBox, kNameBoxColour);
  SelectFont();
  LibTextEngineUTF8* engine = GetTextEngine();
  engine->AddQueueString(Label, static_cast<float>(ClientRect.left + 10),
                         static_cast<float>(NameBox.top), GUI_Host::TextColourBlack, 0.0f,
                         LibTextEngine::ALIGN_LEFT);
  // The picker does not notify the dialog of a new choice; reading the name on every draw keeps
  // the box current.
  if (!PPicker->CurrentDisplayedName.empty())
    engine->AddQueueString(PPicker->CurrentDisplayedName, static_cast<float>(NameBox.left + 10),
                           static_cast<float>(NameBox.top), kNameColour, 0.0f,
                           LibTextEngine::ALIGN_LEFT);
  engine->ProcessTextQueue(-1);
}
