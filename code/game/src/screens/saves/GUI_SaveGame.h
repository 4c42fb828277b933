// The save-game dialog: the running game stored under a name the player
// types, over the main screen. A name field, a save button and the list of
// the saves already in the saves folder, each with a delete button. The
// in-game options open it (Create); its cross, Escape (the main screen
// closes the top dialog), a save and the rebuild after a delete close it.
//
// It holds only file names and the dates read from the files, never the
// game's objects, so a change of game leaves it alone (it is a dialog of the
// main screen, which closes it as it goes). Saving hands the name to the
// saved-game writer, which writes the file on the worker behind the loading
// screen; the dialog is gone by then.
#pragma once

#include "GUI_Dialog.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_ButtonText;
class GUI_IconButton;
class GUI_ScrollingWindow;
class GUI_TextEditWindow;

// One save of the folder: its name and date, and a delete button.
class GUI_SaveGameStrip : public GUI_WindowBase {
 public:
  static constexpr const char* kFrameTexture = "window_background.dds";
  static constexpr float kFrameCorner = 16.0f;
  // The delete button: the load screen's bin (GUI_LoadGameStrip's cells).
  // The button's square, in from the strip's right edge, about its middle.
  static constexpr int32_t kDeleteLeftInset = 70;
  static constexpr int32_t kDeleteRightInset = 10;
  static constexpr int32_t kDeleteHalf = 30;
  // The texts: their left, the name's and the date's tops, and the room
  // the strip keeps beside them.
  static constexpr float kTextLeft = 20.0f;
  static constexpr float kNameTop = 6.0f;
  static constexpr float kDateTop = 27.0f;
  static constexpr int32_t kTextRoom = 100;

  // The file as listed (the folder, a slash and the file name). Its name is
  // the file name less its last four characters; its date is read from the
  // file once, here ("" when it has none).
  explicit GUI_SaveGameStrip(const std::string& path);
  ~GUI_SaveGameStrip() override;

  // The file name after the path's last "/" or "\", less its last four
  // characters (".xml").
  static std::string NameOfPath(const std::string& path);

  void Draw() override;
  // The button in place and the texts cut to the strip's width.
  void Resize() override;

  // The delete button's callback; the value is the strip. The file goes at
  // once, without asking, and the dialog is built again in place of the
  // one holding the strip.
  static void Delete(uintptr_t value);

  std::string Path;
  std::string Name;
  std::string ShortName;
  std::string Date;
  std::string ShortDate;
  GUI_IconButton* PDeleteButton = nullptr;  // one of the buttons
  GUI_WindowBackground Frame;
};

// The scrolling list of the saves, one 60-pixel row each from the scroll
// position on. Clicks reach a strip only inside the client rectangle, where
// the strips are drawn.
class GUI_SaveGameList : public GUI_WindowBase {
 public:
  static constexpr int32_t kClientInset = 10;
  static constexpr int32_t kRowHeight = 60;
  // The strips' right edge, in from the list's.
  static constexpr int32_t kStripRightInset = 40;
  // The scroll bar, in from the list's right edge and its top and bottom.
  static constexpr int32_t kBarLeftInset = 35;
  static constexpr int32_t kBarRightInset = 15;
  static constexpr int32_t kBarEndInset = 20;

  GUI_SaveGameList();
  // The strips leave the children before the list lets them go.
  ~GUI_SaveGameList() override;

  // Every strip deleted, then one for each ".xml" file of the saves folder,
  // in the order the folder lists them, whatever its size.
  void Populate();
  // The strips from the scroll position on become children in their rows;
  // the scroll bar learns how many rows there are and how many show whole.
  void ArrangeIcons();

  // The rows again first when the scroll bar moved; the strips clipped to
  // the client rectangle.
  void Draw() override;
  void Resize() override;
  // The scroll bar takes any click; a strip only one inside the client
  // rectangle.
  bool CheckClick(float x, float y) override;
  // Over the list the wheel moves it a row.
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  GUI_ScrollingWindow* PScrollBar = nullptr;  // a child
  // Every strip, in listing order; each is a child only while shown.
  std::vector<std::unique_ptr<GUI_SaveGameStrip>> Strips;
  RECT ClientRect = {0, 0, 0, 0};

 private:
  void DetachStrips();
};

class GUI_SaveGame : public GUI_Dialog, public GUI_SingleInstance<GUI_SaveGame> {
 public:
  static constexpr int32_t kWidth = 550;
  static constexpr int32_t kHeight = 700;
  // The field holds names shorter than this many bytes.
  static constexpr int32_t kNameLimit = 32;
  static constexpr int32_t kTooltipDelay = 60;
  // Drawn under the name field.
  static constexpr uint32_t kFieldShade = 0x40000000;
  // Within the client rectangle (cl, ct, cr, cb): the field, the button
  // (about the dialog's middle, cx) and the list.
  static constexpr int32_t kFieldLeft = 20;
  static constexpr int32_t kFieldTop = 6;
  static constexpr int32_t kFieldRightInset = 84;
  static constexpr int32_t kFieldBottom = 34;
  static constexpr int32_t kButtonHalfWidth = 100;
  static constexpr int32_t kButtonTop = 40;
  static constexpr int32_t kButtonBottom = 70;
  static constexpr int32_t kListTop = 84;
  static constexpr int32_t kListBottomInset = 10;

  // The open dialog goes (late, through the window manager) and a new one
  // opens, its field empty and holding the keyboard, its list read afresh.
  static void Create();
  // The open dialog goes, if any.
  static void Close();

  // The save button's callback. An empty name does nothing; a name the
  // writer would refuse is reported and the dialog stays; the name of a
  // save that exists asks first (OK saves, Cancel leaves the dialog as it
  // was); any other name saves.
  static void AttemptSave(uintptr_t value);
  // Takes the name from the open dialog's field, closes the dialog and
  // starts the save job. Nothing without an open dialog.
  static void Save(uintptr_t value);

  GUI_SaveGame();
  ~GUI_SaveGame() override;

  // The save button is enabled exactly while the field holds a name.
  void Draw() override;
  void Resize() override;

  GUI_ButtonText* PSaveButton = nullptr;     // one of the buttons
  GUI_TextEditWindow* PNameField = nullptr;  // a child
  GUI_SaveGameList* PList = nullptr;         // a child
};
