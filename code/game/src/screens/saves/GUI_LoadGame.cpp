/*
 * Shows the saved games as rows that can be loaded or deleted. The mode draws the panel and offers
 * input to the window manager, which holds the list while the mode is current; the list turns the
 * folder's files into strips, and a strip's buttons pass its address to the static callbacks.
 * Places are worked out by LayoutFor and RowsFor, which touch no window, and are then applied by
 * Resize and ArrangeIcons. A scroll only marks the bar as changed, and the next Draw rearranges
 * the rows. The folder is read again at each activation and after a delete.
 */
#include "GUI_LoadGame.h"

#include "GEngine.h"
#include "GFile.h"
#include "GFileList.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Cursor.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"
#include "SIM_LoadGame.h"
#include "SIM_Presenter.h"
#include "SIM_SaveGame.h"
#include "SmartTexture.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

namespace {

// The strip's two buttons, at its right end, centred on its middle.
constexpr int32_t kButtonSize = 60;
// Both distances run from the strip's right edge to the button's right edge. With 60 wide buttons,
// load covers 140 to 80 from the right and delete 80 to 20, so they touch without overlapping. The
// text starts 20 from the left and is the width less 160, so it ends 140 from the right, just
// where load begins. Change one of these and the others must follow.
constexpr int32_t kLoadRight = 80;
constexpr int32_t kDeleteRight = 20;
constexpr float kStripCorner = 16.0f;
// The name's and the date's places from the strip's top left corner.
constexpr float kTextLeft = 20.0f;
constexpr float kNameTop = 6.0f;
constexpr float kDateTop = 27.0f;
// The title and the texts of the files are cut to this many bytes.
constexpr size_t kTextBytes = 255;

std::string Cut(const std::string& text) { return text.substr(0, Utf8CutBytes(text, kTextBytes)); }

// The strip's address travels as the callback's value and is cast back there. Both states use the
// same atlas, so only the cell tells the lit button from the plain one.
GUI_IconButton* StripButton(GUI_ButtonBase::Callback callback, uintptr_t strip, int32_t cell,
                            int32_t highlightCell) {
  auto* button = new GUI_IconButton(GUI_LoadGameStrip::kAtlas, callback, strip);
  button->SetHighlightTexture(GUI_LoadGameStrip::kAtlas);
  button->SetAtlasUVs(GUI_LoadGameStrip::kAtlasCells, cell, highlightCell);
  button->SoundID = SOUND_HEAVYCLICK;
  return button;
}

}  // namespace

// --- The strip ----------------------------------------------------------------------------

GUI_LoadGameStrip::Layout GUI_LoadGameStrip::LayoutFor(const RECT& strip) {
  // The middle is worked out in floating point, as the buttons are placed.
  const float cy = static_cast<float>(strip.top + strip.bottom) / 2.0f;
  // A strip from 100 to 160 has its middle at 130, so the button runs from 100 to 160 and fills
  // the row's whole height.
  const int32_t top = static_cast<int32_t>(cy - kButtonSize / 2.0f);
  const int32_t bottom = static_cast<int32_t>(cy + kButtonSize / 2.0f);
  Layout at;
  at.load = {strip.right - kLoadRight - kButtonSize, top, strip.right - kLoadRight, bottom};
  at.remove = {strip.right - kDeleteRight - kButtonSize, top, strip.right - kDeleteRight, bottom};
  return at;
}

// Cuts by length alone and does not look at the ending, so it relies on ListSaves having matched
// "*.xml". "autumn.xml" gives "autumn", and ".xml" gives an empty name.
std::string GUI_LoadGameStrip::NameOf(const std::string& fileName) {
  if (fileName.size() < kExtensionBytes) return std::string();
  return fileName.substr(0, fileName.size() - kExtensionBytes);
}

// Members are initialised in the order the class declares them, and Date reads Name, so Name must
// stay declared before Date.
GUI_LoadGameStrip::GUI_LoadGameStrip(const std::string& fileName)
    : FileName(fileName),
      Path(SIM_SaveGame::SaveFolder() + "/" + fileName),
      Name(NameOf(fileName)),
      Date(Cut(SIM_LoadGame::LoadDateFromFile(Name))) {
  // Holds file names only: a change of game leaves it alone.
  BCloseOnRestart = false;
  // The buttons keep this raw address, so a strip must not move. The list holds strips by
  // unique_ptr, and its vector can grow without moving them.
  const uintptr_t self = reinterpret_cast<uintptr_t>(this);
  PLoadButton = StripButton(Load, self, kLoadCell, kLoadHighlightCell);
  AddButton(PLoadButton);
  PDeleteButton = StripButton(Delete, self, kDeleteCell, kDeleteHighlightCell);
  AddButton(PDeleteButton);
  Frame.SetTexture(GUI_LoadGame::kBackgroundTexture);
}

GUI_LoadGameStrip::~GUI_LoadGameStrip() = default;

void GUI_LoadGameStrip::Resize() {
  const Layout at = LayoutFor(Rect);
  screenkit::Place(PLoadButton, at.load);
  screenkit::Place(PDeleteButton, at.remove);
  Frame.SetPosition(Rect, kStripCorner, true);
  // Measuring is the costly part, and a scroll moves rows without changing
  // their width.
  const int32_t room = Width - kTextRoom;
  // Starts at -1, so the first real width always measures. In a 580 wide list a row is 530 wide,
  // which leaves 370 for the text. The font is set first because the cropping measures with it,
  // and it must be the one the list draws with.
  if (room != croppedWidth_) {
    GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
    LibTextEngineUTF8* text = GetTextEngine();
    ShortName = text->GetCroppedToDots(room, Name);
    ShortDate = text->GetCroppedToDots(room, Date);
    croppedWidth_ = room;
  }
  GUI_WindowBase::Resize();
}

void GUI_LoadGameStrip::Draw() {
  if (!BVisible) return;
  Frame.Draw();
  DrawButtons();
  // No font is set here: the list's Draw has chosen it before it draws its children.
  LibTextEngineUTF8* text = GetTextEngine();
  const float left = static_cast<float>(Rect.left) + kTextLeft;
  const float width = static_cast<float>(Width - kTextRoom);
  if (!ShortName.empty())
    text->AddQueueString(ShortName, left, static_cast<float>(Rect.top) + kNameTop,
                         GUI_Host::TextColourBlack, width, LibTextEngine::ALIGN_LEFT);
  if (!ShortDate.empty())
    text->AddQueueString(ShortDate, left, static_cast<float>(Rect.top) + kDateTop,
                         GUI_Host::TextColourBlack, width, LibTextEngine::ALIGN_LEFT);
}

bool GUI_LoadGameStrip::CheckClick(float x, float y) {
  if (!BVisible || !PtInside(x, y)) return false;
  return GUI_WindowBase::CheckClick(x, y);
}

void GUI_LoadGameStrip::ProcessInput() {
  if (!BVisible) return;
  if (!MouseInside()) {
    // The base ProcessInput is skipped for a mouse outside, so a button lit a frame ago has to be
    // cleared here or it would stay lit.
    ClearStates();
    return;
  }
  GUI_WindowBase::ProcessInput();
}

void GUI_LoadGameStrip::Load(uintptr_t strip) {
  // The job's switch to the loading screen takes the list off the stack
  // but keeps the strips: nothing is deleted here.
  const std::string name = reinterpret_cast<GUI_LoadGameStrip*>(strip)->Name;
  LoadSave(name);
}

void GUI_LoadGameStrip::Delete(uintptr_t strip) {
  const std::string fileName = reinterpret_cast<GUI_LoadGameStrip*>(strip)->FileName;
  // The result is not needed: Refresh reads the folder again, so a file that could not be removed
  // turns up as a new strip.
  DeleteSave(fileName);
  // Deletes this strip too, late: nothing of it is touched from here on.
  GUI_GetLoadGame()->Refresh();
}

bool GUI_LoadGameStrip::LoadSave(const std::string& name) {
  if (!SIM_SaveGame::IsValidSaveName(name)) {
    TalmericWarningF(__FILE__, __LINE__, "The file [%s.xml] has no save's name: not loaded",
                     name.c_str());
    return false;
  }
  return SIM_GetLoadGame()->LoadGame(name);
}

bool GUI_LoadGameStrip::DeleteSave(const std::string& fileName) {
  const std::string folder = SIM_SaveGame::SaveFolder();
  const std::string path = folder + "/" + fileName;
  // Without the folder test an empty folder would turn "a.xml" into "/a.xml", a path at the root.
  // The plain name tests run first, and IsInsideFolder then judges the whole path.
  if (folder.empty() || fileName.empty() || fileName == "." || fileName == ".." ||
      fileName.find('/') != std::string::npos || !GFile::IsInsideFolder(path, folder)) {
    TalmericWarningF(__FILE__, __LINE__, "The file [%s] is no file of the saves folder: kept",
                     fileName.c_str());
    return false;
  }
  GFile::Delete(path);
  // The answer comes from the disk, so a file that was already gone counts as deleted too.
  return !GFile::FileExists(path);
}

// --- The list -----------------------------------------------------------------------------

GUI_LoadGameList::Rows GUI_LoadGameList::RowsFor(const RECT& list, int32_t count,
                                                 int32_t position) {
  Rows at;
  at.client = {list.left + kClientInset, list.top + kClientInset, list.right - kClientInset,
               list.bottom - kClientInset};
  at.scrollBar = {list.right - kBarLeft, list.top + kBarInset, list.right - kBarRight,
                  list.bottom - kBarInset};
  int32_t y = at.client.top;
  for (int32_t i = position < 0 ? 0 : position; i < count; ++i) {
    // In a list from 0 to 646 the client runs from 10 to 636, and a row counts when it starts
    // above 576. Rows start at 10, 70 and so on up to 550, which makes ten; the eleventh, at 610,
    // is placed but not counted, and shows only in part.
    if (y < at.client.bottom - kRowHeight) ++at.visible;
    at.places.push_back({list.left + kRowLeft, y, list.right - kRowRight, y + kRowHeight});
    y += kRowHeight;
  }
  return at;
}

std::vector<std::string> GUI_LoadGameList::ListSaves() {
  std::vector<std::string> names;
  const std::string folder = SIM_SaveGame::SaveFolder();
  if (folder.empty()) return names;
  GFileList files;
  files.AddFiles(folder + "/*.xml");
  // The names come without the folder, so it is put in front to measure each file. A file of 10
  // bytes is left out and one of 11 is listed.
  for (const std::string& name : files.names)
    if (GFile::GetFileLength(folder + "/" + name) > kMinimumBytes) names.push_back(name);
  return names;
}

GUI_LoadGameList* GUI_LoadGameList::Create() {
  Replace();
  return new GUI_LoadGameList();
}

GUI_LoadGameList::GUI_LoadGameList() : GUI_SingleInstance(this) {
  // The mode owns the list and puts it on the stacks while current.
  BCloseOnRestart = false;
  // The bar stays a child for the list's whole life while strips come and go, so ArrangeIcons can
  // read its position at any time.
  PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
  AddChild(PScrollBar);
}

// The strips are owned here, not as children: they leave the children
// first.
GUI_LoadGameList::~GUI_LoadGameList() {
  // Strips is destroyed before the base class, so a strip still among the children would leave the
  // base with a pointer to a deleted window. The parent test picks out those now attached.
  for (const std::unique_ptr<GUI_LoadGameStrip>& strip : Strips)
    if (strip->PParent == this) RemoveChild(strip.get());
}

void GUI_LoadGameList::Initialise() { Populate(); }

// A delete's refill runs inside the strip's own click: the old strips are
// handed to the window manager, which deletes them once the click is over.
void GUI_LoadGameList::Populate() {
  GUI_WindowManager* manager = GUI_GetWindowManager();
  for (std::unique_ptr<GUI_LoadGameStrip>& strip : Strips) {
    if (strip->PParent == this) RemoveChild(strip.get());
    // release gives up the ownership, so the clear below finds only null pointers. With get
    // instead, the strip would be deleted twice, and at once.
    manager->DeleteWindow(strip.release());
  }
  Strips.clear();
  for (const std::string& name : ListSaves())
    Strips.push_back(std::make_unique<GUI_LoadGameStrip>(name));
  // New strips have neither a place nor a parent until this runs.
  ArrangeIcons();
}

void GUI_LoadGameList::ArrangeIcons() {
  // Every strip is detached first, so those above the scroll position drop out of drawing and
  // clicks, and none is added twice.
  for (const std::unique_ptr<GUI_LoadGameStrip>& strip : Strips)
    if (strip->PParent == this) RemoveChild(strip.get());
  const int32_t count = static_cast<int32_t>(Strips.size());
  const int32_t position = PScrollBar->ScrollPos;
  const Rows at = RowsFor(Rect, count, position);
  ClientRect = at.client;
  for (size_t k = 0; k < at.places.size(); ++k) {
    // Place k belongs to the k-th strip after the scroll position: at position 3, the first place
    // goes to Strips[3].
    GUI_LoadGameStrip* strip = Strips[static_cast<size_t>(position) + k].get();
    screenkit::Place(strip, at.places[k]);
    // Rows below the client rectangle are clipped away, and so are their
    // clicks.
    strip->SetClipRect(ClientRect);
    // Comes after Place, since the strip lays out its buttons, frame and texts from its own
    // rectangle.
    strip->Resize();
    AddChild(strip);
  }
  PScrollBar->Setup(static_cast<float>(count), static_cast<float>(at.visible));
  // With 15 saves and ten visible the furthest position is 5, where rows 5 to 14 fill the list.
  // When all rows fit it is 0.
  PScrollBar->SetMaxScrollPos(count - at.visible);
}

void GUI_LoadGameList::Resize() {
  // A count of 0 yields just the client and scroll bar rectangles, which do not depend on the
  // rows.
  const Rows at = RowsFor(Rect, 0, 0);
  ClientRect = at.client;
  screenkit::Place(PScrollBar, at.scrollBar);
  // The scroll bar's own resize marks it changed: the next frame arranges
  // the rows in the new place.
  GUI_WindowBase::Resize();
}

void GUI_LoadGameList::Draw() {
  if (!BVisible) return;
  // Must happen before the loop below, because rearranging changes the Children that the loop
  // walks through.
  if (PScrollBar->Changed) {
    PScrollBar->Changed = false;
    ArrangeIcons();
  }
  GEngine* engine = GEngine::GetEngine();
  engine->ClipViewport(ClientRect);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  for (GUI_WindowBase* child : Children) {
    // A row wholly below the client rectangle draws nothing that shows.
    if (child != PScrollBar && child->Rect.top >= ClientRect.bottom) continue;
    if (child->BVisible) child->Draw();
  }
  // The strips only queued their texts. They have to be flushed while the clip is still set, or
  // the name of a half-shown row would spill out below the list.
  GetTextEngine()->ProcessTextQueue(-1);
  engine->RestoreViewport();
}

void GUI_LoadGameList::MouseWheelUp() { PScrollBar->ScrollUp(); }

void GUI_LoadGameList::MouseWheelDown() { PScrollBar->ScrollDown(); }

// --- The mode -----------------------------------------------------------------------------

GUI_LoadGame::Layout GUI_LoadGame::LayoutFor(int32_t width, int32_t height) {
  // On a 1920 x 1080 screen the panel runs from 660 to 1260 across and 170 to 910 down, the close
  // button from 1186 to 1250 and 180 to 244, and the list from 670 to 1250 and 254 to 900.
  Layout at;
  const RECT panel = {width / 2 - kHalfWidth, height / 2 - kHalfHeight, width / 2 + kHalfWidth,
                      height / 2 + kHalfHeight};
  at.panel = panel;
  at.close = {panel.right - kCloseInset - kCloseSize, panel.top + kCloseInset,
              panel.right - kCloseInset, panel.top + kCloseInset + kCloseSize};
  at.list = {panel.left + kListInset, panel.top + kListTop, panel.right - kListInset,
             panel.bottom - kListInset};
  return at;
}

GUI_LoadGame::GUI_LoadGame() {
  PCloseButton = screenkit::AddCloseCross(this, Quit, 0);
  List()->Initialise();
  Background.AddShadow();
  BindArt();
  Title = Cut(GTranslation::GetString(kTitleKey));
  // Places is all zero until this call, so the list made above has no real rectangle before it.
  // The close button must exist by now, as Resize places it.
  Resize();
}

void GUI_LoadGame::BindArt() {
  PCloseButton->SetTexture(GUI_CloseButton::kTexture);
  PCloseButton->SetHighlightTexture(GUI_CloseButton::kTexture);
  Background.SetTexture(kBackgroundTexture);
}

// The mode is a function's static and lives until the program ends, so without this it would hold
// its textures that long. Activate binds them again.
void GUI_LoadGame::ReleaseArt() {
  PCloseButton->Sprite.Texture = SmartTexture();
  PCloseButton->HighlightSprite.Texture = SmartTexture();
  Background.Texture = SmartTexture();
}

// The list went with GUI_ReleaseLoadGame, or with the window manager.
GUI_LoadGame::~GUI_LoadGame() = default;

// A list made here gets its place but no strips; the caller has to fill it, as Activate does
// through Initialise.
GUI_LoadGameList* GUI_LoadGame::List() {
  if (GUI_LoadGameList::PTheWindow) return GUI_LoadGameList::PTheWindow;
  GUI_LoadGameList* list = GUI_LoadGameList::Create();
  screenkit::Place(list, Places.list);
  list->Resize();
  return list;
}

void GUI_LoadGame::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  const int32_t width = engine->GetWidth();
  const int32_t height = engine->GetHeight();
  GUI_BaseElement::SetPosition(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  // Set before List is called, because List places a newly made list by it.
  Places = LayoutFor(width, height);
  screenkit::Place(PCloseButton, Places.close);
  GUI_LoadGameList* list = List();
  screenkit::Place(list, Places.list);
  list->Resize();
  Background.SetPosition(Places.panel, kCornerSize, true);
}

// Later drawing lies on top: the windows cover the panel and its close button, and the tooltips
// and the cursor come last.
void GUI_LoadGame::Draw() {
  GUI_GetGameBackground()->Draw();
  Background.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_BLACK18);
  GetTextEngine()->AddQueueString(
      Title, static_cast<float>(Places.panel.left),
      static_cast<float>(Places.panel.top + kTitleTop), GUI_Host::TextColourBlack,
      static_cast<float>(Places.panel.right - Places.panel.left), LibTextEngine::ALIGN_CENTRE);
  DrawButtons();
  GUI_GetWindowManager()->Draw();
  GUI_Tooltip::DrawAll(false);
  GUI_GetCursor()->Draw();
}

void GUI_LoadGame::HandleKey(uint32_t scancode) {
  GUI_GameModeBase::HandleKey(scancode);
  if (scancode != kEscapeScancode) return;
  GUI_WindowManager* windows = GUI_GetWindowManager();
  if (windows->DialogActive())
    windows->CloseTopDialog();
  else
    Quit(0);
}

void GUI_LoadGame::ProcessInput() {
  // Both calls run every frame, unlike in CheckClick, where a click the windows took stops there.
  GUI_GetWindowManager()->ProcessInput();
  GUIButtonList::ProcessInput();
}

void GUI_LoadGame::CheckClick() {
  if (!GUI_GetWindowManager()->CheckClick()) GUIButtonList::CheckClick();
}

void GUI_LoadGame::Activate() {
  BindArt();
  GUI_LoadGameList* list = List();
  list->AddToGUI();
  // Reads the folder again, so saves written or removed since the last visit show correctly.
  list->Initialise();
}

void GUI_LoadGame::Deactivate() {
  GUI_GameModeBase::Deactivate();
  // Asks PTheWindow and not List, which would make a new list only to take it off the stack.
  if (GUI_LoadGameList::PTheWindow) GUI_LoadGameList::PTheWindow->RemoveFromGUI();
}

void GUI_LoadGame::MouseWheelUp() { GUI_GetWindowManager()->MouseWheelUp(); }

void GUI_LoadGame::MouseWheelDown() { GUI_GetWindowManager()->MouseWheelDown(); }

void GUI_LoadGame::Refresh() { List()->Populate(); }

void GUI_LoadGame::Quit(uintptr_t) {
  SIM_Presenter* presenter = SIM_GetPresenter();
  presenter->InitiateTransition();
  presenter->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
}

namespace {
// Tells the release whether the mode exists; calling GUI_GetLoadGame to find out would construct
// it.
GUI_LoadGame* gMade = nullptr;
}  // namespace

GUI_LoadGame* GUI_GetLoadGame() {
  // Constructed at the first call, so nothing the constructor runs may call GUI_GetLoadGame:
  // entering the initialisation again is undefined.
  static GUI_LoadGame mode;
  gMade = &mode;
  return &mode;
}

void GUI_ReleaseLoadGame() {
  // Replace with no new list after it leaves none. A later List call would make one again.
  GUI_LoadGameList::Replace();
  if (gMade) gMade->ReleaseArt();
}
