// The load-game screen, game mode 7: one centred panel over the menu
// backdrop with its title, a close button and the list of the saved games
// in the saves folder, one strip a save with its name, its date, a load
// button and a delete button. The main menu's load button comes here; the
// close button and Escape go back to the main menu behind a transition.
// Load hands the save's name to the saved-game reader, whose job runs
// behind the loading screen; Delete removes the file, without asking, and
// fills the list again.
//
// Reads no simulation data: the list holds only file names, paths and the
// dates read from the files' first bytes, so it clears BCloseOnRestart. The
// mode owns the list and puts it on the window manager's stack only while
// it is current; the strips stay in memory until the next fill.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GUI_ButtonList.h"
#include "GUI_GameModeBase.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

class GUI_IconButton;
class GUI_ScrollingWindow;

// One saved game of the list.
class GUI_LoadGameStrip : public GUI_WindowBase {
 public:
  // The buttons' art: cells of "mainmenu_atlas.dds" read as an 8 x 8 grid.
  static constexpr const char* kAtlas = "mainmenu_atlas.dds";
  static constexpr int32_t kAtlasCells = 64;
  static constexpr int32_t kLoadCell = 36;
  static constexpr int32_t kLoadHighlightCell = 37;
  // The bin, in its own cells: the menu's Quit has the power sign of 44.
  static constexpr int32_t kDeleteCell = 52;
  static constexpr int32_t kDeleteHighlightCell = 53;
  // The name and the date are shortened to the strip's width less this.
  static constexpr int32_t kTextRoom = 160;
  // A listed file's name less these last bytes (".xml") is the save's name.
  static constexpr size_t kExtensionBytes = 4;

  // Where the two buttons lie on a strip of that rectangle.
  struct Layout {
    RECT load = {0, 0, 0, 0};
    RECT remove = {0, 0, 0, 0};
  };
  static Layout LayoutFor(const RECT& strip);

  // The save's name of a listed file name ("" for one too short to have
  // one).
  static std::string NameOf(const std::string& fileName);

  // A file of the saves folder, by its name as the folder lists it; the
  // date is read from the file here, once.
  explicit GUI_LoadGameStrip(const std::string& fileName);
  ~GUI_LoadGameStrip() override;

  // The frame, the buttons, then the name and the date queued for the
  // list's flush.
  void Draw() override;
  // The buttons placed; the name and the date shortened again when the
  // width changed.
  void Resize() override;
  // Outside the list's client rectangle (the strip's clip) the strip takes
  // no click and none of its buttons lights.
  bool CheckClick(float x, float y) override;
  void ProcessInput() override;

  // The buttons' callbacks; the value is the strip. Each takes what it
  // needs from the strip first: Delete's refill deletes the strip (late).
  static void Load(uintptr_t strip);
  static void Delete(uintptr_t strip);

  // Starts the load job of the save of that name; false, with one report,
  // for a name no save can have (it would lead out of the saves folder or
  // to another file), or when the job was refused.
  static bool LoadSave(const std::string& name);
  // Removes the listed file of the saves folder: the path is the folder and
  // the name as the folder listed it, and a name that could lead elsewhere
  // ("", ".", "..", a separator) removes nothing. True when the file is gone.
  static bool DeleteSave(const std::string& fileName);

  std::string FileName;  // as the folder listed it
  std::string Path;      // the saves folder, "/" and the file name
  std::string Name;      // the file name without ".xml"
  std::string Date;      // the save's date text, "" when it has none
  std::string ShortName;
  std::string ShortDate;
  GUI_IconButton* PLoadButton = nullptr;    // one of the buttons
  GUI_IconButton* PDeleteButton = nullptr;  // one of the buttons
  GUI_WindowBackground Frame;

 private:
  int32_t croppedWidth_ = -1;
};

// The scrolling list of the saves. The strips from the scroll position on
// are its children; the rest stay out of the drawing and the clicks.
class GUI_LoadGameList : public GUI_WindowBase, public GUI_SingleInstance<GUI_LoadGameList> {
 public:
  // The client rectangle lies this far inside the list.
  static constexpr int32_t kClientInset = 10;
  static constexpr int32_t kRowHeight = 60;
  // A row starts this far right of the list's left edge and ends this far
  // left of its right edge.
  static constexpr int32_t kRowLeft = 10;
  static constexpr int32_t kRowRight = 40;
  // The scroll bar, from the list's right edge and its top and bottom.
  static constexpr int32_t kBarLeft = 35;
  static constexpr int32_t kBarRight = 15;
  static constexpr int32_t kBarInset = 20;

  // The rows from the scroll position on, and how many of them count as
  // visible (a row counts when it starts more than a row's height above
  // the client rectangle's bottom).
  struct Rows {
    RECT client = {0, 0, 0, 0};
    RECT scrollBar = {0, 0, 0, 0};
    std::vector<RECT> places;  // for the rows from the position on
    int32_t visible = 0;
  };
  static Rows RowsFor(const RECT& list, int32_t count, int32_t position);

  // The ".xml" files of the saves folder longer than kMinimumBytes, as the
  // folder lists them (unsorted); none without a folder.
  static constexpr int32_t kMinimumBytes = 10;
  static std::vector<std::string> ListSaves();

  // The list exists once; a new one replaces the old.
  static GUI_LoadGameList* Create();

  GUI_LoadGameList();
  ~GUI_LoadGameList() override;

  // Arranges the rows again when the scroll bar moved, then draws the bar
  // and the strips clipped to the client rectangle.
  void Draw() override;
  void Resize() override;
  // The wheel anywhere over the list steps the scroll bar.
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  // The same as Populate.
  void Initialise();
  // Every strip goes (through the window manager, late while a click is
  // being handled) and the folder is read again.
  void Populate();
  // The strips from the scroll position on become children in their rows.
  void ArrangeIcons();

  GUI_ScrollingWindow* PScrollBar = nullptr;  // owned as a child
  // Every strip, in listing order; a strip is also a child while shown.
  std::vector<std::unique_ptr<GUI_LoadGameStrip>> Strips;
  RECT ClientRect = {0, 0, 0, 0};
};

class GUI_LoadGame : public GUI_GameModeBase, public GUIButtonList {
 public:
  static constexpr uint32_t kEscapeScancode = 41;
  // The panel: this far either side of the screen's centre, and above and
  // below it.
  static constexpr int32_t kHalfWidth = 300;
  static constexpr int32_t kHalfHeight = 370;
  // The close button in the panel's top right corner.
  static constexpr int32_t kCloseSize = 64;
  static constexpr int32_t kCloseInset = 10;
  // The list below the title, inset from the panel's other edges.
  static constexpr int32_t kListTop = 84;
  static constexpr int32_t kListInset = 10;
  static constexpr int32_t kTitleTop = 10;
  static constexpr float kCornerSize = 32.0f;
  static constexpr const char* kTitleKey = "MAINMENU_LOADGAME";
  static constexpr const char* kBackgroundTexture = "window_background.dds";

  struct Layout {
    RECT panel = {0, 0, 0, 0};
    RECT close = {0, 0, 0, 0};
    RECT list = {0, 0, 0, 0};
  };
  static Layout LayoutFor(int32_t width, int32_t height);

  GUI_LoadGame();
  ~GUI_LoadGame() override;

  // The backdrop, the panel, the title, the close button, the list and any
  // dialog, the tooltips and the cursor window.
  void Draw() override;
  // The keyboard handler first; Escape then closes the top dialog, or with
  // none open goes back to the main menu.
  void HandleKey(uint32_t scancode) override;
  void ProcessInput() override;
  // The windows first; a click none took goes to the close button.
  void CheckClick() override;
  // The list onto the window manager's stack, then filled again.
  void Activate() override;
  // The keyboard handler goes, then the list leaves the stack.
  void Deactivate() override;
  void Resize() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  // Fills the list again (after a delete).
  void Refresh();
  // The close button: a transition, then the main menu.
  static void Quit(uintptr_t);

  // The list, made anew when the window manager let it go.
  GUI_LoadGameList* List();
  // The pictures are found afresh at each activation (the engine may have
  // started again since), and let go with the screens.
  void BindArt();
  void ReleaseArt();

  Layout Places;
  GUI_IconButton* PCloseButton = nullptr;  // one of the buttons
  GUI_WindowBackground Background;
  std::string Title;
};

// The single load-game mode, made on first use.
GUI_LoadGame* GUI_GetLoadGame();
// As the shell lets go of the screens: the list and its strips go, and
// the mode's pictures (if the mode was ever made; it is not made for this).
void GUI_ReleaseLoadGame();
