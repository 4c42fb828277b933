#include "GUI_SaveGame.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GFile.h"
#include "GFileList.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_LoadGame.h"
#include "GUI_Message.h"
#include "GUI_ScreenKit.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TextEditWindow.h"
#include "GUI_WindowManager.h"
#include "NonWindowsUtils.h"
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

#include <algorithm>
#include <cstring>

namespace {

// The texts of the dialog and of its question.
const char kTitleKey[] = "GUI_SAVEGAME_TITLE";
const char kSaveKey[] = "OPTIONS_SAVE";
const char kSaveTooltipKey[] = "OPTIONS_SAVE_TT";
const char kOverwriteTextKey[] = "CONFIRM_OVERWRITE_SAVE_TEXT";
const char kOverwriteTitleKey[] = "CONFIRM_OVERWRITE_SAVE";
const char kAutosaveNameTextKey[] = "CONFIRM_AUTOSAVE_NAME_TEXT";
const char kAutosaveNameTitleKey[] = "CONFIRM_AUTOSAVE_NAME";
// The files of the saves folder the list shows.
const char kSavePattern[] = "/*.xml";
// A listed file's name ends in this many characters of extension.
constexpr size_t kExtensionLength = 4;

bool InRect(const RECT& r, float x, float y) {
  return PtInRect(&r, POINT{static_cast<int32_t>(x), static_cast<int32_t>(y)});
}

// True for a name the field let through that the writer would refuse: the
// player hears of it and the dialog stays, so nothing is written and no
// loading screen comes up for nothing.
bool RefusedName(const std::string& name) {
  if (SIM_SaveGame::IsValidSaveName(name)) return false;
  TalmericErrorF(__FILE__, __LINE__, "A save cannot be named \"%s\": nothing was saved",
                 name.c_str());
  return true;
}

// The writer finds a file whatever the case of its name, so a save named
// "Autosave" is the file the end of the next turn writes over.
bool IsAutosaveName(const std::string& name) {
  const char* autosave = SIM_SaveGame::kAutoSaveName;
  const size_t length = std::strlen(autosave);
  if (name.size() != length) return false;
  for (size_t i = 0; i < length; ++i) {
    const char c = name[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != autosave[i]) return false;
  }
  return true;
}

}  // namespace

// --- The strip ----------------------------------------------------------------------

std::string GUI_SaveGameStrip::NameOfPath(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  name.resize(name.size() > kExtensionLength ? name.size() - kExtensionLength : 0);
  return name;
}

GUI_SaveGameStrip::GUI_SaveGameStrip(const std::string& path)
    : Path(path), Name(NameOfPath(path)), Date(SIM_LoadGame::LoadDateFromFile(Name)) {
  BCloseOnRestart = false;
  Frame.SetTexture(kFrameTexture);
  using Bin = GUI_LoadGameStrip;
  auto* button = new GUI_IconButton(Bin::kAtlas, Delete, reinterpret_cast<uintptr_t>(this));
  button->SetHighlightTexture(Bin::kAtlas);
  button->SetAtlasUVs(Bin::kAtlasCells, Bin::kDeleteCell, Bin::kDeleteHighlightCell);
  PDeleteButton = button;
  AddButton(button);
}

GUI_SaveGameStrip::~GUI_SaveGameStrip() = default;

void GUI_SaveGameStrip::Resize() {
  const float cy = static_cast<float>(Rect.top + Rect.bottom) / 2.0f;
  const auto half = static_cast<float>(kDeleteHalf);
  PDeleteButton->SetPosition(static_cast<float>(Rect.right - kDeleteLeftInset), cy - half,
                             static_cast<float>(Rect.right - kDeleteRightInset), cy + half);
  Frame.SetPosition(Rect, kFrameCorner, true);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  const int32_t room = std::max(Width - kTextRoom, 0);
  ShortName = text->GetCroppedToDots(room, Name);
  ShortDate = text->GetCroppedToDots(room, Date);
  GUI_WindowBase::Resize();
}

// The texts wait in the queue for the list's flush, inside its clip.
void GUI_SaveGameStrip::Draw() {
  if (!BVisible) return;
  Frame.Draw();
  DrawButtons();
  AddText(ShortName.c_str(), kTextLeft, kNameTop, GUI_Host::TextColourBlack);
  AddText(ShortDate.c_str(), kTextLeft, kDateTop, GUI_Host::TextColourBlack);
}

// The path is the listed one, taken before anything goes: the dialog that
// holds this strip and its button is replaced and deleted late, and nothing
// here touches either afterwards.
void GUI_SaveGameStrip::Delete(uintptr_t value) {
  const auto* strip = reinterpret_cast<const GUI_SaveGameStrip*>(value);
  if (!strip) return;
  const std::string path = strip->Path;
  GFile::Delete(path);
  GUI_SaveGame::Create();
}

// --- The list -----------------------------------------------------------------------

GUI_SaveGameList::GUI_SaveGameList() {
  BCloseOnRestart = false;
  PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
  AddChild(PScrollBar);
}

GUI_SaveGameList::~GUI_SaveGameList() { DetachStrips(); }

void GUI_SaveGameList::DetachStrips() {
  for (const std::unique_ptr<GUI_SaveGameStrip>& strip : Strips)
    if (strip->PParent == this) RemoveChild(strip.get());
}

void GUI_SaveGameList::Populate() {
  DetachStrips();
  Strips.clear();
  const std::string folder = SIM_SaveGame::SaveFolder();
  if (!folder.empty()) {
    GFileList files;
    files.fullPaths = true;
    files.AddFiles(folder + kSavePattern);
    for (const std::string& path : files.names)
      Strips.push_back(std::make_unique<GUI_SaveGameStrip>(path));
  }
  ArrangeIcons();
}

// Rows before the scroll position are neither placed nor shown; the rest
// are attached from the client top down, those below it clipped away.
void GUI_SaveGameList::ArrangeIcons() {
  DetachStrips();
  const int32_t total = static_cast<int32_t>(Strips.size());
  const int32_t first = std::max(PScrollBar->ScrollPos, 0);
  int32_t y = ClientRect.top;
  int32_t visible = 0;
  for (int32_t i = first; i < total; ++i) {
    GUI_SaveGameStrip* strip = Strips[static_cast<size_t>(i)].get();
    if (y < ClientRect.bottom - kRowHeight) ++visible;
    screenkit::Place(strip,
                     {Rect.left + kClientInset, y, Rect.right - kStripRightInset, y + kRowHeight});
    strip->SetClipRect(ClientRect);
    strip->Resize();
    AddChild(strip);
    y += kRowHeight;
  }
  PScrollBar->Setup(static_cast<float>(total), static_cast<float>(visible));
  PScrollBar->SetMaxScrollPos(total - visible);
}

void GUI_SaveGameList::Resize() {
  ClientRect = RECT{Rect.left + kClientInset, Rect.top + kClientInset, Rect.right - kClientInset,
                    Rect.bottom - kClientInset};
  screenkit::Place(PScrollBar, {Rect.right - kBarLeftInset, Rect.top + kBarEndInset,
                                Rect.right - kBarRightInset, Rect.bottom - kBarEndInset});
  GUI_WindowBase::Resize();
  ArrangeIcons();
}

void GUI_SaveGameList::Draw() {
  if (!BVisible) return;
  if (PScrollBar->Changed) {
    PScrollBar->Changed = false;
    ArrangeIcons();
  }
  GEngine* engine = GEngine::GetEngine();
  engine->ClipViewport(ClientRect);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  GetTextEngine()->ProcessTextQueue(-1);
  engine->RestoreViewport();
}

bool GUI_SaveGameList::CheckClick(float x, float y) {
  if (!BVisible) return false;
  if (InRect(ClientRect, x, y)) return GUI_WindowBase::CheckClick(x, y);
  // Where rows are clipped away only the scroll bar listens.
  return PScrollBar->CheckClick(x, y) || PtInside(x, y);
}

void GUI_SaveGameList::MouseWheelUp() {
  const APP_Input* input = GetInput();
  if (BVisible && PtInside(input->MouseX, input->MouseY)) PScrollBar->ScrollUp();
}

void GUI_SaveGameList::MouseWheelDown() {
  const APP_Input* input = GetInput();
  if (BVisible && PtInside(input->MouseX, input->MouseY)) PScrollBar->ScrollDown();
}

// --- The dialog ---------------------------------------------------------------------

void GUI_SaveGame::Create() {
  Replace();
  new GUI_SaveGame();  // the window manager's from now on
}

void GUI_SaveGame::Close() { Replace(); }

GUI_SaveGame::GUI_SaveGame() : GUI_Dialog(true), GUI_SingleInstance(this) {
  BCloseOnRestart = false;
  SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
  PSaveButton = new GUI_ButtonText(kSaveKey, AttemptSave, 0);
  PSaveButton->SetTooltip(kSaveTooltipKey, kTooltipDelay);
  PSaveButton->BEnabled = false;  // the field starts empty
  AddButton(PSaveButton);
  PNameField = new GUI_TextEditWindow("", kNameLimit);
  PNameField->BFilenameSafe = true;
  AddChild(PNameField);
  PNameField->SetFocus();
  PList = new GUI_SaveGameList();
  AddChild(PList);
  PList->Populate();
  Resize();
  SetTitle(kTitleKey);
}

GUI_SaveGame::~GUI_SaveGame() = default;

void GUI_SaveGame::Resize() {
  PlaceCentral();
  UpdateClientArea();
  const int32_t cl = ClientRect.left, ct = ClientRect.top, cr = ClientRect.right,
                cb = ClientRect.bottom;
  const int32_t cx = (Rect.left + Rect.right) / 2;
  screenkit::Place(PNameField,
                   {cl + kFieldLeft, ct + kFieldTop, cr - kFieldRightInset, ct + kFieldBottom});
  screenkit::Place(PSaveButton, {cx - kButtonHalfWidth, ct + kButtonTop, cx + kButtonHalfWidth,
                                 ct + kButtonBottom});
  screenkit::Place(PList, {cl, ct + kListTop, cr, cb - kListBottomInset});
  GUI_WindowBase::Resize();
}

void GUI_SaveGame::Draw() {
  if (!BVisible) return;
  PSaveButton->BEnabled = !PNameField->Text.empty();
  GUI_Dialog::Draw();
  GEngine::GetEngine()->FillRect(&PNameField->Rect, kFieldShade);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  GetTextEngine()->ProcessTextQueue(-1);
}

void GUI_SaveGame::AttemptSave(uintptr_t /*value*/) {
  const GUI_SaveGame* open = PTheWindow;
  if (!open) return;
  const std::string name = open->PNameField->Text;
  if (name.empty() || RefusedName(name)) return;
  // The automatic save's name is asked about whether or not its file exists
  // yet: the next turn's autosave would silently replace the player's game.
  if (IsAutosaveName(name)) {
    GUI_ConfirmDialog::Create(GTranslation::GetString(kAutosaveNameTextKey),
                              GTranslation::GetString(kAutosaveNameTitleKey), Save, nullptr);
    return;
  }
  // With no saves folder there is nothing to overwrite: the writer says so.
  if (!SIM_SaveGame::SaveFolder().empty() && GFile::FileExists(SIM_SaveGame::SavePath(name))) {
    GUI_ConfirmDialog::Create(GTranslation::GetString(kOverwriteTextKey),
                              GTranslation::GetString(kOverwriteTitleKey), Save, nullptr);
    return;
  }
  Save(0);
}

// The name is copied before the dialog goes; the dialog holds the pressed
// button (or the question's OK called here), so nothing of it is touched
// after Replace.
void GUI_SaveGame::Save(uintptr_t /*value*/) {
  const GUI_SaveGame* open = PTheWindow;
  if (!open) return;
  const std::string name = open->PNameField->Text;
  if (name.empty() || RefusedName(name)) return;
  Replace();
  SIM_GetSaveGame()->MultithreadSaveGame(name);
}
